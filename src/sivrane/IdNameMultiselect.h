// Id/name multi-selection: a check list of entries known by an integer id
// and shown by a name, with buttons that tick all or none (and OK/Cancel in
// the dialog form). CIdNameMultiselectCtrl sits in any dialog;
// CIdNameMultiselectDlg is the small borderless pop-up that holds only it.
// The chosen set holds -1 in addition when every entry was ticked.
#pragma once

#include <framework/framework.h>

#include <map>
#include <set>

// Registered window message "WM_IDNAME_MULTISELECT_EVENT", posted by the
// control to its parent (or owner): 1 OK pressed, 2 Cancel pressed, 6 a
// mouse click on an entry (second parameter: the entry's id).
SIVRANE_API extern UINT WM_IDNAME_MULTISELECT_EVENT;

// The check list inside the control: a click on an entry's text toggles
// its check mark.
class SIVRANE_API CIdNameMultiselectListCtlr : public CListCtrl {
  DECLARE_DYNAMIC(CIdNameMultiselectListCtlr)
public:
  CIdNameMultiselectListCtlr() = default;
  ~CIdNameMultiselectListCtlr() override = default;

  void OnLButtonDown(UINT nFlags, CPoint point);

protected:
  void PreSubclassWindow() override;
  DECLARE_MESSAGE_MAP()
};

class SIVRANE_API CIdNameMultiselectCtrl : public CButton {
  DECLARE_DYNAMIC(CIdNameMultiselectCtrl)
public:
  using IdNameMap = std::map<int, CString>;
  using Selection = std::set<int>;

  // Event codes of WM_IDNAME_MULTISELECT_EVENT.
  enum : int { EventOk = 1, EventCancel = 2, EventEntryClicked = 6 };

  CIdNameMultiselectCtrl() = default;
  ~CIdNameMultiselectCtrl() override;

  // ---- The entries ---------------------------------------------------------
  void AddItem(int id, CString name);
  void SetTheMap(const IdNameMap& map) { m_map = map; }
  const IdNameMap& TheMap() const { return m_map; }
  void ResetTheMap() { m_map.clear(); }
  const CString& GetName(int id) const;

  // ---- The selection (the list follows at RefreshSelection) ---------------
  void SetSelection(const Selection& selection) { m_selection = selection; }
  void SetSelection(int id) { m_selection = {id}; }
  void SetSelectionAll() { m_selection = {-1}; }
  void SetSelectionNone() { m_selection.clear(); }
  const Selection& TheSelection() const { return m_selection; }
  bool SelectionRetrieved() const { return m_bSelectionRetrieved; }

  // ---- Presentation (effective at the next RefreshContent) ----------------
  void SetEmptyMapMessage(CString message) { m_emptyMapMessage = message; }
  void ShowGroupedSelection(bool grouped) { m_bGrouped = grouped; }
  void ShowIds(bool showIds) { m_bShowIds = showIds; }
  void SortAlphabetically(bool sort) { m_bSortAlphabetically = sort; }
  void EnableOkCancel() { m_bOkCancel = true; }

  void RefreshContent();
  void RefreshSelection();
  void RetrieveSelection();

  // The check list (for callers that look at its lines).
  CIdNameMultiselectListCtlr& List() { return m_list; }
  bool ControlsCreated() const { return m_bControlsCreated; }

  // ---- Handlers ------------------------------------------------------------
  void OnSelectAll();
  void OnSelectNone();
  void OnCancelButton();
  void OnOkButton();
  LRESULT OnListCtrlMessageMessage(WPARAM wParam, LPARAM lParam);
  void OnSize(UINT nType, int cx, int cy);
  void OnDestroy();
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Ids of the child windows and the list's message to the control.
  enum : UINT {
    IdList = 32802,
    IdSelectAll = 32803,
    IdSelectNone = 32804,
    IdCancel = 32805,
    IdOk = 32806,
    ListMessage = 0x8022,
  };

protected:
  void PreSubclassWindow() override;
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void CreateControls(CRect& rect);
  void ItemEintragen(int id, const wchar_t* name, int firstIndex);
  void SendMessageToParent(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

private:
  void PlaceControls(const CRect& rect);

  IdNameMap m_map;
  Selection m_selection;
  bool m_bSelectionRetrieved = false;
  bool m_bOkCancel = false;
  bool m_bGrouped = true;
  bool m_bSortAlphabetically = false;
  bool m_bShowIds = false;
  CString m_emptyMapMessage;
  bool m_bControlsCreated = false;
  CIdNameMultiselectListCtlr m_list;
  CButton m_selectAll;
  CButton m_selectNone;
  CButton m_cancel;
  CButton m_ok;
  LVITEMW m_insertItem{};
  CToolTipCtrl m_tooltip;
};

class SIVRANE_API CIdNameMultiselectDlg : public CDialogEx {
  DECLARE_DYNAMIC(CIdNameMultiselectDlg)
public:
  explicit CIdNameMultiselectDlg(CWnd* pParent = nullptr);
  ~CIdNameMultiselectDlg() override = default;

  // Screen rectangle the dialog takes when it opens; empty: the template's place.
  CRect m_initialRect;
  CIdNameMultiselectCtrl m_ctrl;

  // Runs with this library's resources selected; IDOK or IDCANCEL.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  LRESULT OnIdNameMultiselectEvent(WPARAM code, LPARAM lParam);
  void OnSize(UINT nType, int cx, int cy);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};
