// The layout: a page that shows itself in a stand-alone frame of its own
// with a layout view. It keeps the view settings of the layout file (zoom,
// drag grid, margins, edit mode, open at start, automatic printing), adds
// the view and colour pages, prints the page on request and writes the
// layout file to disk with the project's write protection honoured.
#pragma once

#include <framework/FrameworkWindows.h>

#include <sivrane/StandaloneFrame.h>

#include <cstdint>
#include <functional>

#include "zandrel/OutputWndContainer.h"

class CCommandDispatcher;
class CGRectangle;
class CLayoutFarbenPP;
class CLayoutView;
class CLayoutViewPP;

class ZANDREL_API CLayoutViewContainer : public CGOutputWndContainer, public CStandaloneFrameUser {
  DECLARE_DYNCREATE(CLayoutViewContainer)

public:
  CLayoutViewContainer();
  ~CLayoutViewContainer() override;
  CLayoutViewContainer(const CLayoutViewContainer&) = delete;
  CLayoutViewContainer& operator=(const CLayoutViewContainer&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  void LoadSettings(CResourceSea* sea) override;
  void Save() override;
  void RemoveParams() override;
  void SetDialogData() override;
  CString ModuleName() override { return L"Layout View"; }
  CWnd* PageWindow() override;
  void OnPopupDialog() override;
  void OnUserIfCommand(int command) override;
  void OnUpdateUserIfCommand(int command, CCmdUI* commandUi) override;
  int BuildContextMenu(CMenu* menu) override { return CGraphMod::BuildContextMenu(menu); }
  void ProcessContextMenu(int item) override { CGraphMod::ProcessContextMenu(item); }

  int WaitCursor(int on) override;
  void SetPaperColor(COLORREF colour) override;

  // Behind the page's operations.
  virtual void ShowView();
  virtual void CloseView();

  // As the frame's user: the frame is being destroyed.
  void BeiFrameAbleben() override;

  void LookupData(int mode);

  // Window.
  CLayoutView* View() const { return m_view; }
  CStandaloneFrameWnd* Frame() const { return FrameLebt() ? m_frame : nullptr; }
  void OpenIfWasOpen();
  void MaximizeView();
  void MinimizeView();
  void UpdateView();
  void ChangeLayoutName(const CString& name);
  void Mausbewegung(UINT flags, CPoint screenPoint);
  bool ObjectLeaves(const CGRectangle* module);

  // Zoom, edit mode and flags.
  void ZoomInOut(int direction);
  bool CanZoomInOut(int direction) const;
  // The next zoom step from zoom in the direction (0: fit to window).
  static int NextZoomStep(int zoom, int direction);
  void SetEditMode(int mode);
  int Zoom() const { return m_zoom; }
  void SetZoom(int zoom) { m_zoom = zoom; }
  float GridWidth() const { return m_gridWidth; }
  void SetGridWidth(float width) { m_gridWidth = width; }
  int MarginX() const { return m_marginX; }
  int MarginY() const { return m_marginY; }
  void SetMargins(int x, int y) {
    m_marginX = x;
    m_marginY = y;
  }
  bool OpenAtStart() const { return m_openAtStart; }
  void AllowEditMode(bool allow) { m_allowEditMode = allow; }
  bool EditModeAllowed() const { return m_allowEditMode; }
  int AutoDrucken() const { return m_autoPrint; }
  void AutoDrucken(int on) { m_autoPrint = on; }
  bool AutoDruckMoeglich() const { return m_autoPrintPossible; }
  void AutoDruckMoeglich(bool possible) { m_autoPrintPossible = possible; }
  bool LayoutModified() const { return m_layoutModified; }
  using CGraphMod::SetLayoutModified;
  void SetLayoutModified(bool modified) { m_layoutModified = modified; }
  bool SaveScalingPrefs() const { return m_saveScalingPrefs; }
  void SetSaveScalingPrefs(bool save) { m_saveScalingPrefs = save; }

  // Printing and saving.
  void DirektDrucken(bool showDialog);
  long OnPrintLayoutView(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  void SaveCompletePage(bool purge, bool takeOpenState);
  // False when nothing was written or the write failed; the file is then
  // as it was and the layout stays modified.
  bool SaveSeaFileToDisk();
  static void CreateDefaultPaperSizeList(CResourceSea* sea);

  // The file-status calls of the saving, replaceable by tests (the
  // read-only attribute cannot be kept by an administrator under Wine).
  using StatusReader = std::function<BOOL(const wchar_t* path, CFileStatus& status)>;
  static void SetStatusReaderForTests(StatusReader reader);

  CLayoutViewPP* ViewPage() const { return m_viewPage; }
  CLayoutFarbenPP* ColoursPage() const { return m_coloursPage; }

  // Used by the view: the module under a logical point.
  CGRectangle* HitTest(CPoint logicalPoint);
  int HitTestFindAll(CPoint logicalPoint, CObList* out);

private:
  bool WriteSea();

  CLayoutViewPP* m_viewPage = nullptr;
  CLayoutFarbenPP* m_coloursPage = nullptr;
  CLayoutView* m_view = nullptr;
  CStandaloneFrameWnd* m_frame = nullptr;
  bool m_openAtStart = false;
  int m_zoom = 100;
  int m_marginX = 0;
  int m_marginY = 0;
  float m_gridWidth = 0.1f;
  bool m_allowEditMode = true;
  int m_autoPrint = 0;
  bool m_autoPrintPossible = false;
  bool m_saveScalingPrefs = true;
  bool m_layoutModified = false;
  CCommandDispatcher* m_printDispatcher = nullptr;
};
