// The page: the top graphic module of one printable page. It owns the
// modules placed on the page, knows the paper format, colour and length
// unit, keeps the windows that show it, reads and writes its part of the
// layout sea and can show sibling pages beneath its own modules as carbon
// copies.
#pragma once

#include "zandrel/GraphMod.h"

class CCarbonCopyPP;
class CPageFormatPP;

class ZANDREL_API CGOutputWndContainer : public CGraphMod, public CGraphModUser {
  DECLARE_DYNCREATE(CGOutputWndContainer)

public:
  CGOutputWndContainer();
  ~CGOutputWndContainer() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void LoadSettings(CResourceSea* sea) override;
  void Save() override;
  void RemoveParams() override;
  void SetDialogData() override;
  CString ModuleName() override { return L"Output Window"; }
  long HelpId() override { return 0; }
  void OnPopupDialog() override;
  void OnUserIfCommand(int id) override;
  void OnUpdateUserIfCommand(int /*id*/, CCmdUI* /*commandUi*/) override {}
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int item) override;

  void Invalidate(int erase) override;
  void InvalidateRect(const RECT* rect, int erase) override;
  void UpdateGraphMod(CGraphMod* module) override;
  void OnDraw(CDC* dc) override;
  void OnDrawPlus(Gdiplus::Graphics* graphics, float scale) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;

  // As the user of the pages it shows as carbon copies.
  void OnGraphModDestruction(CGraphMod* module) override;

  // Added behind the graphic module's operations.
  virtual int WaitCursor(int on);
  virtual int RegisterOutputWnd(CWnd* wnd);
  virtual int UnRegisterOutputWnd(CWnd* wnd);
  virtual void SetupDC(CDC* dc, CRect rect);
  virtual void SetPaperColor(COLORREF colour);
  virtual void DrawOnWindow(CDC* dc, CWnd* wnd);

  void LookupData(int mode);

  // Page values.
  const wchar_t* LayoutName() const { return m_layoutName; }
  void SetLayoutName(const wchar_t* name);
  int TheUnitMode() const { return m_unitMode; }
  void SetUnitMode(int mode) { m_unitMode = mode; }
  COLORREF GetPaperColor() const { return m_paperColor; }
  bool IsLandscape() const { return m_pageWidth > m_pageHeight; }
  bool MultipagePrintOK() const { return m_multiPage == 1; }
  float PageWidth() const { return m_pageWidth; }
  float PageHeight() const { return m_pageHeight; }
  void SetPageSize(float width, float height) {
    m_pageWidth = width;
    m_pageHeight = height;
  }
  int ShowPageBorders() const { return m_showBorders; }
  void ShowPageBorders(int show) { m_showBorders = show; }
  int MultiPagePrinting() const { return m_multiPage; }
  void MultiPagePrinting(int on) { m_multiPage = on; }
  int PrintScale() const { return m_printScale; }
  void PrintScale(int percent) { m_printScale = percent; }
  int EditMode() const { return m_editMode; }
  void EditMode(int mode) { m_editMode = mode; }
  int HideCarbonCopies() const { return m_hideCarbonCopies; }
  void HideCarbonCopies(int hide) { m_hideCarbonCopies = hide; }

  // Windows and carbon copies.
  const CPtrList& OutputWindows() const { return m_outputWindows; }
  const CPtrList& CarbonCopies() const { return m_carbonCopies; }
  CRect BoundingRect();
  CGOutputWndContainer* FindSiblingPage(const wchar_t* instanceName);
  int FindSiblingPages(CObList* out);
  void DurchschlagLayoutAnbinden(CGOutputWndContainer* page, bool bind);

  CPageFormatPP* PageFormatPage() const { return m_pageFormatPage; }
  CCarbonCopyPP* CarbonCopyPage() const { return m_carbonCopyPage; }

protected:
  // The tree under the fixed name "Page" ("Page" and "Page.Modules" with
  // all sub-lists), whatever the page's instance name is.
  void WriteModuleTree();

  // The property pages, made in Create and owned by the page.
  CPageFormatPP* m_pageFormatPage = nullptr;
  CCarbonCopyPP* m_carbonCopyPage = nullptr;
  int m_editMode = 0;

private:
  long LoadCarbonCopies();
  void ForgetCarbonCopies();
  void PrepareWindowDC(CWnd* wnd, CDC* dc);
  template <class Visit>
  void ForEachOutputWindow(Visit visit);

  wchar_t m_layoutName[80] = {};
  CPtrList m_outputWindows;
  CPtrList m_carbonCopies;
  int m_hideCarbonCopies = 0;
  int m_unitMode = 2;
  float m_pageWidth = 21.0f;
  float m_pageHeight = 29.7f;
  COLORREF m_paperColor = 0xFFFFFF;
  int m_showBorders = 0;
  int m_multiPage = 0;
  int m_printScale = 100;
  // A page shown as carbon copy of a page it shows itself must not draw
  // round the circle for ever.
  bool m_drawingCopies = false;
};
