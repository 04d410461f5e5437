// CQLearnFileDlg: keeps the learning state of the evaluation across program
// runs in a learn archive (one entry whose main chunk carries the learn
// chunks), and shows the learned keys of every learn store through a
// six-column filter with their learning state, for re-learning and for
// suspending learning. The evaluation sequencer finds it by its class name
// and tells it when to load and when to write the archive.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <map>
#include <memory>

#include "cadrimo/ModuleDialog.h"
#include "pellarin/controls/PalvornRangeSelectCtrl.h"
#include "pellarin/store/ParamInstance.h"
#include "scope/ScopeBalloon.h"
#include "sivrane/ComboBoxX.h"
#include "sivrane/StandaloneFrame.h"
#include "sivrane/XListCtrl.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataVector.h"
#include "varnholt/format/GtrExtraktor.h"

class CQLearnDataChunk;
class CQTableChunk;
class CTobrekkLearnStore;
class TobrekkLearnItemBase;

class VARNHOLT_API CQLearnFileDlg : public CModuleDialog, public CStandaloneFrameUser {
  DECLARE_DYNCREATE(CQLearnFileDlg)

public:
  struct SKeyState {
    bool inSelection = false;
    bool marked = false;
  };
  using key_map_t = std::map<QClavis, SKeyState>;

  // The row colours (text, background) of the learning states.
  enum learn_state_t { state_finished, state_base_learning, state_past_base, state_learning, state_no_procedure };

  static constexpr int kMaxListedKeys = 500;

  CQLearnFileDlg();
  ~CQLearnFileDlg() override;

  // ---- the module's side
  void PostCreate() override;
  void OnUserIfCommand(int id) override;
  long OnProject(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnInsertCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  // ---- the learn archive
  // The folder of the learn archives with a trailing backslash.
  CString GetLearnArchivePath() const;
  // The archive's full path; empty when the name sanitises to nothing.
  CString LearnArchiveFilePath() const;
  // The name with the characters a file name cannot hold replaced; empty
  // when nothing but blanks and dots is left.
  static CString SanitisedArchiveName(CString name);
  void LoadLearnFile();
  // False when the archive could not be written (reported).
  bool WriteLearnFile();
  // Re-learns what loaded non-finite, applies the learn parameters' times.
  void process_updates();

  // ---- the lists
  void BuildKeyMap();
  void FillFilterList();
  void ApplyFilter();
  void FillSelectionList();
  void BuildColumns();
  void RefreshRows();
  void UpdateLatestRelearn();
  // Asks, re-learns the keys in selection and says how many; their number.
  int RelearnSelected();
  void OnSuspendLearning();
  void OnLearnStoreChanged();

  // ---- state, for the window and for tests
  const CString& LearnFilePath() const { return m_learnFilePath; }
  bool LearnFileActive() const { return m_learnFileActive; }
  bool DecayShown() const { return m_decayShown; }
  const key_map_t& KeyMap() const { return m_keyMap; }
  key_map_t& KeyMap() { return m_keyMap; }
  __time64_t LatestRelearn() const { return m_latestRelearn; }
  CTobrekkLearnStore* DefaultLearnStore() const { return m_learnStore; }
  CTobrekkLearnStore* SelectedStore() const;
  int SelectedStoreIndex() const { return m_selectedStore; }
  bool SilentNonFinite() const { return m_silentNan; }
  CXListCtrl& SelectionList() { return m_selectionList; }
  CnScopeBalloon& FloatingScope() { return m_scope; }
  const CVisDataVector& ShownCurve() const { return m_scopeItem; }
  // Curve tracks and matrices come up as arrays, a matrix's average as a grid.
  const CVisDataArray& ShownArray() const { return m_scopeArray; }
  const CVisDataGrid& ShownGrid() const { return m_scopeGrid; }
  // What the floating scope shows from the last click; null when nothing.
  const CVisDataItem* ShownItem() const { return m_shownItem; }
  // Shows the learned item of the row's key as a link of the column asks
  // (the list's own column).
  void ShowLearned(int row, int column);
  CPalvornRangeSelectCtrl& FilterList() { return m_filterList; }
  CWnd& SelectionHint() { return m_selectionHint; }
  // The colours of a state.
  static std::pair<COLORREF, COLORREF> StateColours(learn_state_t state);
  // The learning state of the key's item in the store.
  static learn_state_t LearnState(const CTobrekkLearnStore& store, const QClavis& key);
  // The text of one key element in the lists.
  CString FormatElementText(int element, const QClavis& key) const;

protected:
  // The message boxes of the re-learn; the answer (IDYES, ...).
  virtual int MessageUser(const CString& text, UINT type);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnSize(UINT type, int cx, int cy);
  void OnSuspendClicked();
  void OnFilterClick(NMHDR* header, LRESULT* result);
  void OnSelectionClick(NMHDR* header, LRESULT* result);
  LRESULT OnLinkClicked(WPARAM item, LPARAM subItem);
  void OnSelectAll();
  void OnRelearnClicked();
  void OnStoreSelChange();
  DECLARE_MESSAGE_MAP()

private:
  void ReadSettings();
  std::unique_ptr<CGtrExtraktor> MakeLearnArchiveTree(CQTableChunk*& tables, CQLearnDataChunk*& data);
  template <class Visit>
  static void ForEachLearnedKey(const CTobrekkLearnStore& store, Visit&& visit);
  template <class Items, class Relearn>
  void UpdateLoaded(const QClavis& stored, bool nonFinite, Items& items, Relearn&& relearn);
  // False when the key's item or track is not in the table of its type.
  bool RelearnKey(const QClavis& key, int resultType, int n);
  void ShowSuspendState();
  // Each by the column (as with decay columns) whose link was clicked.
  void ShowLearnedCurve(const CTobrekkLearnStore& store, const QClavis& key, int column);
  void ShowLearnedScalarTrack(const CTobrekkLearnStore& store, const QClavis& key, int column);
  void ShowLearnedCurveTrack(const CTobrekkLearnStore& store, const QClavis& key, int column);
  void ShowLearnedMatrix(const CTobrekkLearnStore& store, const QClavis& key, int column);
  // A new curve of colour 3 in pane 0, remembered for the next click.
  void ShowItem(const CVisDataItem& item, bool stairs);
  // Both lists, the "No data" hint, the buttons and the latest re-learn, as
  // commands 1 and 5 and a store change leave them.
  void RefreshFilterAndSelection(bool refillFilter);
  void UpdateNoDataHint();
  void UpdateButtons();
  void FillRowValues(int row, const QClavis& key);
  // The mark of a list row after a click: plain, Ctrl or Shift.
  void MarkRows(int row, bool control, bool shift);
  void MarkAllRows();
  bool FilterHasRows() const;

  CString m_learnFilePath;
  CString m_lastLoadedPath;
  std::unique_ptr<CGtrExtraktor> m_reader;
  std::unique_ptr<CGtrExtraktor> m_writer;
  CQTableChunk* m_tableChunk = nullptr;
  CQLearnDataChunk* m_learnDataChunk = nullptr;
  CTobrekkLearnStore* m_learnStore = nullptr;
  CCommandDispatcher* m_commandSource = nullptr;  // where the handlers are registered
  int m_selectedStore = 0;
  bool m_decayShown = false;
  CComboBoxX m_storeCombo;
  CStatic m_noDataHint;
  CPalvornRangeSelectCtrl m_filterList;
  CStatic m_selectionHint;
  CXListCtrl m_selectionList;
  CQtParamInstance m_params;
  bool m_learnFileActive = false;
  key_map_t m_keyMap;
  int m_anchorRow = -1;
  CnScopeBalloon m_scope;
  CVisDataVector m_scopeItem;  // the curve the floating scope shows
  CVisDataArray m_scopeArray;
  CVisDataGrid m_scopeGrid;
  const CVisDataItem* m_shownItem = nullptr;  // one of the three
  std::int64_t m_scopeCurve = -1;
  __time64_t m_latestRelearn = 0;
  bool m_silentNan = false;
};
