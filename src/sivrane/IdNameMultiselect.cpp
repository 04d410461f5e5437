#include "sivrane/IdNameMultiselect.h"

#include "sivrane/sivrane.h"

#include <cwchar>

#include <dovrane/dovrane.h>

#include "resource.h"
#include "sivrane/SivraneModule.h"

UINT WM_IDNAME_MULTISELECT_EVENT = ::RegisterWindowMessageW(L"WM_IDNAME_MULTISELECT_EVENT");

namespace {

// Line texts and the comparison buffer: 499 characters and the terminator.
constexpr int kLineChars = 500;
// Check boxes, one-click activation, flat scroll bars.
constexpr DWORD kListExStyles = LVS_EX_CHECKBOXES | LVS_EX_ONECLICKACTIVATE | LVS_EX_FLATSB;
constexpr int kButtonRowHeight = 22;

// The parent of a child window, else its owner; null when that is no window.
HWND EventTarget(const CWnd& wnd) {
  HWND target = ::GetParent(wnd.m_hWnd);
  if (!target)
    target = ::GetWindow(wnd.m_hWnd, GW_OWNER);
  return target && ::IsWindow(target) ? target : nullptr;
}

}  // namespace

// ---- CIdNameMultiselectListCtlr ------------------------------------------------------------

IMPLEMENT_DYNAMIC(CIdNameMultiselectListCtlr, CListCtrl)

BEGIN_MESSAGE_MAP(CIdNameMultiselectListCtlr, CListCtrl)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CIdNameMultiselectListCtlr::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  SetExtendedStyle(GetExtendedStyle() | kListExStyles);
}

// A click on an entry's text toggles its check mark and neither selects nor
// focuses the entry; elsewhere the list handles the click (on the check box
// it toggles there). The control hears of every click on an entry.
void CIdNameMultiselectListCtlr::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int item = HitTest(&hit);
  if (item >= 0 && (hit.flags & LVHT_ONITEMLABEL))
    SetCheck(item, !GetCheck(item));
  else
    Default();
  if (item >= 0) {
    if (HWND target = EventTarget(*this))
      ::PostMessageW(target, CIdNameMultiselectCtrl::ListMessage,
                     CIdNameMultiselectCtrl::EventEntryClicked,
                     static_cast<LPARAM>(static_cast<int>(GetItemData(item))));
  }
}

// ---- CIdNameMultiselectCtrl ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CIdNameMultiselectCtrl, CButton)

BEGIN_MESSAGE_MAP(CIdNameMultiselectCtrl, CButton)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_COMMAND(IdSelectAll, OnSelectAll)
  ON_COMMAND(IdSelectNone, OnSelectNone)
  ON_COMMAND(IdCancel, OnCancelButton)
  ON_COMMAND(IdOk, OnOkButton)
  ON_MESSAGE(ListMessage, OnListCtrlMessageMessage)
END_MESSAGE_MAP()

CIdNameMultiselectCtrl::~CIdNameMultiselectCtrl() = default;

// An id already in the map keeps its first name.
void CIdNameMultiselectCtrl::AddItem(int id, CString name) { m_map.emplace(id, name); }

const CString& CIdNameMultiselectCtrl::GetName(int id) const {
  static const CString unknown(L"?");
  auto found = m_map.find(id);
  return found != m_map.end() ? found->second : unknown;
}

// The button window is only a frame for the children: it is drawn by its
// owner (DrawItem, which draws nothing) and has a thin sunken edge.
void CIdNameMultiselectCtrl::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
  ModifyStyleEx(0, WS_EX_STATICEDGE);
}

// A control made with Create gets the same styles; the system sets the
// extended style of a new window from the creation record after the object
// is bound, so it is given there.
BOOL CIdNameMultiselectCtrl::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.style = (cs.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
  cs.dwExStyle |= WS_EX_STATICEDGE;
  return CButton::PreCreateWindow(cs);
}

BOOL CIdNameMultiselectCtrl::PreTranslateMessage(MSG* pMsg) {
  if (m_tooltip.m_hWnd)
    m_tooltip.RelayEvent(pMsg);
  return CButton::PreTranslateMessage(pMsg);
}

// The list fills the rectangle but a button row of 22 pixels at the bottom:
// select all takes two units, OK and Cancel one each (when shown), select
// none the rest.
void CIdNameMultiselectCtrl::PlaceControls(const CRect& rect) {
  CRect list = rect;
  list.bottom -= kButtonRowHeight;
  const int top = rect.bottom - (kButtonRowHeight - 1);
  const int unit = rect.Width() / (m_bOkCancel ? 6 : 4);
  const int selectAllRight = rect.left + 2 * unit;
  const int selectNoneRight = m_bOkCancel ? rect.right - 2 * unit : rect.right;
  const CRect rects[] = {
      list,
      CRect(rect.left, top, selectAllRight, rect.bottom),
      CRect(selectAllRight, top, selectNoneRight, rect.bottom),
      CRect(selectNoneRight, top, selectNoneRight + unit, rect.bottom),
      CRect(selectNoneRight + unit, top, rect.right, rect.bottom),
  };
  CWnd* windows[] = {&m_list, &m_selectAll, &m_selectNone, &m_cancel, &m_ok};
  for (int i = 0; i < 5; ++i)
    windows[i]->MoveWindow(&rects[i]);
  m_cancel.ShowWindow(m_bOkCancel ? SW_SHOW : SW_HIDE);
  m_ok.ShowWindow(m_bOkCancel ? SW_SHOW : SW_HIDE);
}

void CIdNameMultiselectCtrl::CreateControls(CRect& rect) {
  CSwitchResourceDefault resources(SivraneDLL.hResource);
  if (m_emptyMapMessage.IsEmpty() && resources.HasString(IDS_IDNAME_NO_ENTRIES))
    m_emptyMapMessage = resources.LoadStringW(IDS_IDNAME_NO_ENTRIES);

  CRect listRect = rect;
  listRect.bottom -= kButtonRowHeight;
  m_list.Create(WS_CHILD | WS_VISIBLE | LVS_LIST | LVS_NOCOLUMNHEADER, listRect, this, IdList);
  m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, -1);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | kListExStyles);

  const struct {
    CButton& button;
    UINT id;
    LPCWSTR text;
    UINT icon;
    UINT tip;
    bool alwaysVisible;
  } buttons[] = {
      {m_selectAll, IdSelectAll, L"Alle w\u00E4hlen", IDI_IDNAME_SELECT_ALL, IDS_IDNAME_SELECT_ALL, true},
      {m_selectNone, IdSelectNone, L"Alle abw\u00E4hlen", IDI_IDNAME_SELECT_NONE, IDS_IDNAME_SELECT_NONE, true},
      {m_cancel, IdCancel, L"Abbruch", IDI_IDNAME_CANCEL, IDS_IDNAME_CANCEL, false},
      {m_ok, IdOk, L"OK", IDI_IDNAME_OK, IDS_IDNAME_OK, false},
  };
  for (const auto& b : buttons) {
    const DWORD visible = (b.alwaysVisible || m_bOkCancel) ? WS_VISIBLE : 0;
    b.button.Create(b.text, WS_CHILD | visible | BS_PUSHBUTTON | BS_ICON, CRect(), this, b.id);
    // Shared icons of the library: the system frees them with the library.
    auto icon = static_cast<HICON>(::LoadImageW(SivraneDLL.hResource, MAKEINTRESOURCEW(b.icon),
                                                IMAGE_ICON, 16, 16, LR_SHARED));
    if (icon)
      b.button.SetIcon(icon);
  }
  PlaceControls(rect);

  if (m_tooltip.Create(this)) {
    m_tooltip.Activate(TRUE);
    for (const auto& b : buttons)
      m_tooltip.AddTool(&b.button, b.tip);
  }
  m_bControlsCreated = true;
  RefreshContent();
}

// One line: sorted by name (when ids are not shown) within the group that
// begins at firstIndex, after equal names; otherwise at the end.
void CIdNameMultiselectCtrl::ItemEintragen(int id, const wchar_t* name, int firstIndex) {
  const int count = m_list.GetItemCount();
  int position = count;
  if (m_bSortAlphabetically && !m_bShowIds) {
    wchar_t line[kLineChars];
    for (position = firstIndex; position < count; ++position) {
      line[0] = 0;
      m_list.GetItemText(position, 0, line, kLineChars);
      if (std::wcscmp(line, name) > 0)
        break;
    }
  }
  // Longer names are cut to what a line holds.
  wchar_t text[kLineChars];
  if (m_bShowIds)
    _snwprintf(text, kLineChars - 1, L"%d: %s", id, name);
  else
    wcsncpy(text, name, kLineChars - 1);
  text[kLineChars - 1] = 0;

  m_insertItem = LVITEMW{};
  m_insertItem.mask = LVIF_TEXT | LVIF_PARAM;
  m_insertItem.iItem = position;
  m_insertItem.pszText = text;
  m_insertItem.lParam = id;
  m_list.InsertItem(&m_insertItem);
}

void CIdNameMultiselectCtrl::RefreshContent() {
  if (!m_hWnd || !m_list.m_hWnd)
    return;
  m_bSelectionRetrieved = false;
  m_list.DeleteAllItems();
  if (m_map.empty()) {
    m_insertItem = LVITEMW{};
    m_insertItem.mask = LVIF_TEXT | LVIF_PARAM;
    m_insertItem.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_emptyMapMessage));
    m_insertItem.lParam = -1;
    m_list.InsertItem(&m_insertItem);
    return;
  }
  if (m_bGrouped) {
    for (const auto& [id, name] : m_map)
      if (m_selection.count(id))
        ItemEintragen(id, name, 0);
    const int grouped = m_list.GetItemCount();
    for (const auto& [id, name] : m_map)
      if (!m_selection.count(id))
        ItemEintragen(id, name, grouped);
  } else {
    for (const auto& [id, name] : m_map)
      ItemEintragen(id, name, 0);
  }
  RefreshSelection();
}

// The empty-map line is never ticked.
void CIdNameMultiselectCtrl::RefreshSelection() {
  m_bSelectionRetrieved = false;
  if (!m_list.m_hWnd || m_map.empty())
    return;
  const bool all = m_selection.count(-1) != 0;
  const int count = m_list.GetItemCount();
  for (int i = 0; i < count; ++i) {
    const int id = static_cast<int>(m_list.GetItemData(i));
    m_list.SetCheck(i, all || m_selection.count(id) != 0);
  }
}

// The ticked ids, and -1 as well when no line was left unticked. Before the
// list exists there is nothing to read: the selection stays as it is.
void CIdNameMultiselectCtrl::RetrieveSelection() {
  m_bSelectionRetrieved = true;
  if (!m_list.m_hWnd)
    return;
  m_selection.clear();
  if (m_map.empty())
    return;
  bool allTicked = true;
  const int count = m_list.GetItemCount();
  for (int i = 0; i < count; ++i) {
    if (m_list.GetCheck(i))
      m_selection.insert(static_cast<int>(m_list.GetItemData(i)));
    else
      allTicked = false;
  }
  if (allTicked)
    m_selection.insert(-1);
}

void CIdNameMultiselectCtrl::OnSelectAll() {
  m_selection = {-1};
  for (const auto& entry : m_map)
    m_selection.insert(entry.first);
  RefreshSelection();
}

void CIdNameMultiselectCtrl::OnSelectNone() {
  m_selection.clear();
  RefreshSelection();
}

void CIdNameMultiselectCtrl::OnCancelButton() { SendMessageToParent(EventCancel, 0); }

void CIdNameMultiselectCtrl::OnOkButton() {
  RetrieveSelection();
  SendMessageToParent(EventOk, 0);
}

LRESULT CIdNameMultiselectCtrl::OnListCtrlMessageMessage(WPARAM wParam, LPARAM lParam) {
  SendMessageToParent(wParam, lParam);
  return 1;
}

// Posted, so the receiver may end a dialog from its handler.
void CIdNameMultiselectCtrl::SendMessageToParent(WPARAM wParam, LPARAM lParam) {
  if (HWND target = EventTarget(*this))
    ::PostMessageW(target, WM_IDNAME_MULTISELECT_EVENT, wParam, lParam);
}

void CIdNameMultiselectCtrl::OnSize(UINT nType, int cx, int cy) {
  CButton::OnSize(nType, cx, cy);
  CRect rect;
  GetClientRect(&rect);
  rect.DeflateRect(1, 1);
  if (!m_bControlsCreated)
    CreateControls(rect);
  else
    PlaceControls(rect);
}

// The children come with the first drawing when no size message came first.
void CIdNameMultiselectCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (m_bControlsCreated)
    return;
  CRect rect = lpDrawItemStruct->rcItem;
  CreateControls(rect);
  Invalidate();
}

void CIdNameMultiselectCtrl::OnDestroy() {
  CButton::OnDestroy();
  if (!m_bControlsCreated)
    return;
  m_list.DestroyWindow();
  m_selectAll.DestroyWindow();
  m_selectNone.DestroyWindow();
  m_cancel.DestroyWindow();
  m_ok.DestroyWindow();
  m_tooltip.DestroyWindow();
  m_bControlsCreated = false;
}

// ---- CIdNameMultiselectDlg -------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CIdNameMultiselectDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CIdNameMultiselectDlg, CDialogEx)
  ON_REGISTERED_MESSAGE(WM_IDNAME_MULTISELECT_EVENT, OnIdNameMultiselectEvent)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CIdNameMultiselectDlg::CIdNameMultiselectDlg(CWnd* pParent)
    : CDialogEx(IDD_IDNAME_MULTISELECT, pParent) {
  m_ctrl.EnableOkCancel();
}

void CIdNameMultiselectDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_IDNAME_MULTISELECT, m_ctrl);
}

INT_PTR CIdNameMultiselectDlg::DoModal() {
  CSwitchResourceDefault resources(SivraneDLL.hResource);
  return CDialogEx::DoModal();
}

BOOL CIdNameMultiselectDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (!m_initialRect.IsRectEmpty())
    MoveWindow(&m_initialRect);
  return TRUE;
}

// Too small a client area leaves the control where it is.
void CIdNameMultiselectDlg::OnSize(UINT nType, int cx, int cy) {
  CDialogEx::OnSize(nType, cx, cy);
  if (cx >= 100 && cy >= 70 && m_ctrl.m_hWnd)
    m_ctrl.MoveWindow(0, 0, cx, cy);
}

LRESULT CIdNameMultiselectDlg::OnIdNameMultiselectEvent(WPARAM code, LPARAM /*lParam*/) {
  if (code == CIdNameMultiselectCtrl::EventOk)
    OnOK();
  else if (code == CIdNameMultiselectCtrl::EventCancel)
    OnCancel();
  return 0;
}

// Enter and the OK button both end with the ticked ids.
void CIdNameMultiselectDlg::OnOK() {
  if (!m_ctrl.SelectionRetrieved())
    m_ctrl.RetrieveSelection();
  EndDialog(IDOK);
}
