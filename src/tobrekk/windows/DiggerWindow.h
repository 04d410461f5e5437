// The result browser: a module whose stand-alone frame shows the measured
// quantities of the project as a navigation tree, the level below the
// selection as a mosaic of tiles coloured by how close their worst value lies
// to its limit, the value or curve of a selected leaf, and the errors of the
// running test. Its options are edited in a modeless dialog.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "cadrimo/SpecialModeClient.h"
#include "gervanti/MosaicView.h"
#include "pellarin/controls/ClavisListCtrl.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/tables/ParamKeys.h"
#include "sivrane/Dialog3d.h"
#include "sivrane/StandaloneFrame.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

class CDiggerFrameWnd;
class CDiggerWindowModule;
class CMeasuringResultLimitScalar;
class CTobrekkValueStore;
class CXListView;
class CXTreeView;
class TobrekkStoreError;

class TOBREKK_API CDiggerWindowDialog : public CDialog3d {
  DECLARE_DYNAMIC(CDiggerWindowDialog)
public:
  static constexpr UINT kTemplate = 10025;
  static constexpr UINT kDragBitmap = 10027;

  // The selection sets are the module's: modes, instruments, locations.
  CDiggerWindowDialog(CDiggerWindowModule* module, std::set<int>* selections);
  ~CDiggerWindowDialog() override;

  void Show();
  void LookupSettings(const CString& instanceName, lookup::mode mode);
  void FillLevelList();
  // Moves the level entry before the target (-1: to the end) and writes the
  // order into the module; false when nothing moves.
  bool MoveLevelEntry(int dragged, int target);

  bool m_shown = false;
  CDiggerWindowModule* m_module;
  int m_dragged = -1;
  int m_dropTarget = -1;
  CWnd* m_underCursor = nullptr;
  CImageList m_dragImages;
  std::set<int>* m_selections;
  CListCtrl m_levelList;
  CClavisListCtrl m_selectionLists[3];
  CComboBox m_sortCombo;
  int m_layout = 0;
  int m_colourAtEnd = 0;
  int m_showValues = 0;
  float m_sensitivity = 10.0f;
  int m_sensorColumn = 0;

  void OnApply();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnBeginDragLevel(NMHDR* notification, LRESULT* result);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);

  DECLARE_MESSAGE_MAP()

private:
  int LevelEntryAt(CPoint screenPoint) const;
  void Close();
};

class TOBREKK_API CDiggerWindowModule : public CSpecialModeClient, public CStandaloneFrameUser {
  DECLARE_DYNCREATE(CDiggerWindowModule)
public:
  static constexpr unsigned kLevels = 10;
  static constexpr UINT kTreeBitmap = 10029;

  // The kinds of tree levels; the strip index of a kind's icon is the kind.
  enum level_kind_t : int {
    level_separator = 2,
    level_mode = 4,
    level_phys_mode = 6,
    level_control_1 = 8,
    level_control_2 = 10,
    level_control_3 = 12,
    level_rotor = 14,
    level_instrument = 16,
    level_sensor = 18,
  };
  enum refresh_t : int { refresh_none = 0, refresh_full = 1, refresh_incremental = 2 };
  // Tile states beyond the colour scale.
  enum tile_state_t : int { state_header = 32, state_empty = 34, state_title = 35, state_reference = 38 };

  CDiggerWindowModule();
  ~CDiggerWindowModule() override;

  // ---- module slots
  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  long OnSpecialCreate() override;
  long OnSpecialShutdown() override;
  void Lookup(lookup::mode mode) override;
  void OnPopupDialog() override;
  void OnUserIfCommand(int id) override;
  void OnUpdateUserIfCommand(int id, CCmdUI* commandUi) override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int item) override;

  // ---- frame-user slots
  void BeiFrameAbleben() override;
  void MenueKommando(int command, int extra) override;
  void FrameEreignis(int code, unsigned long value, const void* data, const wchar_t* text) override;

  // ---- commands
  long OnInsertCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnRefreshReport(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnPreferencesChanging(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  void OnRefreshTimer();

  // ---- refresh and the error list
  void Refresh(bool full);
  void SetupListColumns();
  void FillErrorList();
  void AddErrorRow(const QClavis& key, const TobrekkStoreError& error);

  // ---- tree and mosaic
  bool BuildTree(bool full);
  int LevelKeyAndText(int kind, const QClavis& key, CString* text) const;
  HTREEITEM FindTreeChild(int kind, const QClavis& key, HTREEITEM parent) const;
  HTREEITEM FindTreeItem(int kind, const QClavis& key) const;
  void SelectTreeItem(HTREEITEM item);
  void ShowTreeSelection();
  void ShowLeafDetails();
  void UpdateMosaicTiles();
  bool ScalarTileValue(CMosaicView::Mosaikstein& tile, QClavis& shown);
  bool CurveTileValue(CMosaicView::Mosaikstein& tile, QClavis& shown);
  bool TrackTileValue(CMosaicView::Mosaikstein& tile, QClavis& shown);
  CString ClavisTooltipText(const QClavis& key) const;
  void OnMosaiksteinEvent(CMosaicView::Mosaikstein* tile, unsigned event, unsigned flags);

  // The levels in use: the entries before the first separator.
  std::vector<int> LevelsInUse() const;
  // The normalised distance of a scalar to its limit (1 at the mean, 0 at
  // the limit, negative beyond) and the tile state of a distance.
  static double ScalarDistance(const CMeasuringResultLimitScalar& value);
  static int TileState(double distance);
  static bool ClavisMatches(const QClavis& a, const QClavis& b);
  // The elements a level of the kind takes from a key.
  static void TakeLevelElements(int kind, const QClavis& from, QClavis& to);

  // ---- state, read by the options dialog and the tests
  CDiggerWindowDialog& Dialog() { return *m_dialog; }
  CDiggerFrameWnd* Frame() const { return m_frame; }
  CMosaicView* Mosaic() const { return m_mosaic; }
  CXTreeView* Tree() const { return m_tree; }
  CXListView* List() const { return m_list; }
  CImageList& TreeImages() { return m_treeImages; }
  int CurrentMode() const { return m_mode; }
  int BaseMode() const { return m_baseMode; }
  int PendingRefresh() const { return m_pending; }
  unsigned RefreshCallback() const { return m_callback; }
  int ArmedDelay() const { return m_armedDelay; }
  bool TimingWarned() const { return m_timingWarned; }
  bool ModeRestricted() const { return m_modeRestricted; }

  QClavis m_focus;
  int m_levels[kLevels] = {4, 16, 14, 18, 2, 6, 8, 10, 12, -1};
  unsigned m_levelCount = 9;
  bool m_colourAtEnd = false;
  int m_warningTimeout = 350;
  std::set<int> m_selections[3];  // modes, instruments, locations
  int m_sortOrder = 0;
  // Milliseconds since start; a seam for the refresh timing.
  std::function<ULONGLONG()> TickCount = [] { return ::GetTickCount64(); };

private:
  void Arm(int milliseconds);
  void FillWindow();
  bool InstrumentPasses(int instrument) const;
  void ResetToTop();
  void PlaceTileText(CMosaicView::Mosaikstein& tile, const CString& text, bool notOk);
  int TitleDepth(HTREEITEM item, CString& path) const;
  CString UnitText(const QClavis& key) const;

  CDiggerFrameWnd* m_frame = nullptr;
  CMosaicView* m_mosaic = nullptr;
  CXTreeView* m_tree = nullptr;
  CXListView* m_list = nullptr;
  int m_mode = -1;
  int m_baseMode = -1;
  CQtParamInstance m_params;
  CTobrekkValueStore* m_values = nullptr;
  unsigned m_callback = 0;
  int m_pending = refresh_none;
  int m_armedDelay = 0;
  bool m_timingWarned = false;
  bool m_modeRestricted = false;
  int m_modeColumn = 2;
  int m_instrumentColumn = 3;
  int m_locationColumn = 4;
  int m_sensorColumn = -1;
  int m_valueColumn = 5;
  CImageList m_treeImages;
  CVisDataVector m_measuredCurve;
  CVisDataVector m_limitCurve;
  CVisDataPolygon m_trackValues;
  CVisDataPolygon m_trackLimits;
  std::unique_ptr<CDiggerWindowDialog> m_dialog;
};
