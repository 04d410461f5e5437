/*
 * Lets the user edit a cover's value range and its points on two property pages. Refresh copies
 * values from the cover into page members, the data exchange carries them between members and
 * controls, and the handlers hand them to the cover and have it recalculate and redraw. The range
 * page does that on Apply, after checking the limits; the point buttons do it at the click. Both
 * pages borrow the cover pointer, which may be null, and ask their lock flag before changing the
 * cover.
 */
#include "belqora/cover/GCoverSpektroPages.h"

#include <commctrl.h>

#include <cwchar>

#include "belqora/LibResources.h"
#include "belqora/cover/GCoverSpektro.h"
#include "dovrane/LibMgr.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "resource.h"

namespace {

const int kRangeEdits[] = {IDC_CR_X_MIN, IDC_CR_X_MAX, IDC_CR_Y_MIN, IDC_CR_Y_MAX};

// %g keeps six significant digits, so 1234.5678 is listed as 1234.57. The text is for show:
// ShowPoint takes its values from the cover, not from the list.
CString Number(double value) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%g", value);
  return text;
}

}  // namespace

void ShowCoverLockedMessage() { AfxMessageBox(LoadModuleString(IDS_BQ_COVER_LOCKED), MB_ICONINFORMATION); }

// ---- Range page ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGCoverSpekBereichPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGCoverSpekBereichPP, CPropertyPage)
  ON_BN_CLICKED(IDC_CR_AUTO, OnAuto)
  ON_BN_CLICKED(IDC_CR_DB, OnChanged)
  ON_EN_CHANGE(IDC_CR_X_MIN, OnChanged)
  ON_EN_CHANGE(IDC_CR_X_MAX, OnChanged)
  ON_EN_CHANGE(IDC_CR_Y_MIN, OnChanged)
  ON_EN_CHANGE(IDC_CR_Y_MAX, OnChanged)
END_MESSAGE_MAP()

CGCoverSpekBereichPP::CGCoverSpekBereichPP() {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(IDD_COVER_RANGE_PP);
}

CGCoverSpekBereichPP::~CGCoverSpekBereichPP() = default;

// Without a window just the members are loaded; the first data exchange, in OnInitDialog, then
// shows them. With a window, text typed but not applied is overwritten.
void CGCoverSpekBereichPP::Refresh() {
  if (!m_cover)
    return;
  m_autoRange = m_cover->AutoRange();
  m_xMin = m_cover->XMin();
  m_xMax = m_cover->XMax();
  m_yMin = m_cover->YMin();
  m_yMax = m_cover->YMax();
  m_dB = m_cover->DB();
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    EnableEdits();
  }
}

BOOL CGCoverSpekBereichPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  EnableEdits();
  return TRUE;
}

void CGCoverSpekBereichPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_CR_X_MIN, m_xMin);
  DDX_Text(exchange, IDC_CR_X_MAX, m_xMax);
  DDX_Text(exchange, IDC_CR_Y_MIN, m_yMin);
  DDX_Text(exchange, IDC_CR_Y_MAX, m_yMax);
  DDX_Check(exchange, IDC_CR_AUTO, m_autoRange);
  DDX_Check(exchange, IDC_CR_DB, m_dB);
}

// Kept as the cover's users know it: the edits are closed only while the
// range is not automatic and the lock is set.
void CGCoverSpekBereichPP::EnableEdits() {
  if (!GetSafeHwnd())
    return;
  // Open edits do not lift the lock: OnApply refuses while m_locked is set, whatever they hold.
  const bool closed = !m_autoRange && m_locked;
  for (int id : kRangeEdits)
    if (CWnd* edit = GetDlgItem(id))
      edit->EnableWindow(closed ? FALSE : TRUE);
}

void CGCoverSpekBereichPP::OnAuto() {
  // The check box has to reach m_autoRange first, since EnableEdits decides by the member, not by
  // the control.
  UpdateData(TRUE);
  EnableEdits();
  SetModified(TRUE);
}

void CGCoverSpekBereichPP::OnChanged() { SetModified(TRUE); }

BOOL CGCoverSpekBereichPP::OnApply() {
  if (m_locked) {
    ShowCoverLockedMessage();
    Refresh();
    return FALSE;
  }
  // UpdateData fails on text that is no number; returning FALSE then keeps the sheet open and the
  // cover as it was.
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  // Each lower limit must be strictly below its upper one, also with the automatic range on: x 0
  // to 1000 with y 5 to 5 is refused. The negated form turns away NaN too.
  if (!(m_xMin < m_xMax && m_yMin < m_yMax)) {
    AfxMessageBox(LoadModuleString(IDS_BQ_COVER_INVALID_RANGE), MB_ICONSTOP);
    return FALSE;
  }
  if (m_cover) {
    // Range and flags are set before the recalculation and the redraw, so that both work with the
    // new values.
    m_cover->SetRange(m_xMin, m_xMax, m_yMin, m_yMax);
    m_cover->SetAutoRange(m_autoRange ? 1 : 0);
    m_cover->SetDB(m_dB ? 1 : 0);
    m_cover->SkalierungUebernehmen();
    m_cover->ErgebnisBerechnen();
    m_cover->Informieren(2);
    m_cover->Invalidate(1);
  }
  return CPropertyPage::OnApply();
}

void CGCoverSpekBereichPP::OnCancel() {
  // Puts the cover's values back, so abandoned input does not show up when the page is opened
  // again.
  Refresh();
  CPropertyPage::OnCancel();
}

// ---- Points page --------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGCoverPointsPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGCoverPointsPP, CPropertyPage)
  ON_BN_CLICKED(IDC_CP_NEW, OnNewPoint)
  ON_BN_CLICKED(IDC_CP_CHANGE, OnChangePoint)
  ON_BN_CLICKED(IDC_CP_DELETE, OnDeletePoint)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_CP_LIST, OnItemChanged)
END_MESSAGE_MAP()

CGCoverPointsPP::CGCoverPointsPP() {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(IDD_COVER_POINTS_PP);
}

CGCoverPointsPP::~CGCoverPointsPP() = default;

HWND CGCoverPointsPP::List() const { return GetSafeHwnd() ? ::GetDlgItem(GetSafeHwnd(), IDC_CP_LIST) : nullptr; }

BOOL CGCoverPointsPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const struct {
    int id;
    int icon;
    UINT tip;
  } buttons[] = {{IDC_CP_NEW, IDI_CP_NEW_POINT, IDS_BQ_COVER_TIP_NEW_POINT},
                 {IDC_CP_CHANGE, IDI_CP_CHANGE_POINT, IDS_BQ_COVER_TIP_CHANGE_POINT},
                 {IDC_CP_DELETE, IDI_CP_DELETE_POINT, IDS_BQ_COVER_TIP_DELETE_POINT}};
  m_tooltip.Create(this);
  for (const auto& button : buttons) {
    // LR_SHARED leaves the icon to the system, so the page must not destroy it.
    HICON icon = static_cast<HICON>(
        ::LoadImageW(BelqoraInstanceHandle(), MAKEINTRESOURCEW(button.icon), IMAGE_ICON, 16, 16, LR_SHARED));
    ::SendDlgItemMessageW(GetSafeHwnd(), button.id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    if (CWnd* control = GetDlgItem(button.id))
      m_tooltip.AddTool(control, LoadModuleString(button.tip).GetString());
  }
  m_tooltip.Activate(TRUE);
  HWND list = List();
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  const wchar_t* titles[] = {L"x", L"y", L"<-->"};
  for (int column = 0; column < 3; ++column) {
    LVCOLUMNW info{};
    info.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    info.fmt = LVCFMT_RIGHT;
    info.cx = 46;
    info.pszText = const_cast<wchar_t*>(titles[column]);
    ListView_InsertColumn(list, column, &info);
  }
  // On the last column this width fills the rest of the list, so it has to follow the inserts.
  ListView_SetColumnWidth(list, 2, LVSCW_AUTOSIZE_USEHEADER);
  EnableEditing();
  FillList();
  return TRUE;
}

BOOL CGCoverPointsPP::PreTranslateMessage(MSG* message) {
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.RelayEvent(message);
  return CPropertyPage::PreTranslateMessage(message);
}

void CGCoverPointsPP::EnableEditing() {
  // The button handlers ask for the lock again, so one set after this ran still holds.
  for (int id : {IDC_CP_NEW, IDC_CP_CHANGE, IDC_CP_DELETE, IDC_CP_LIST})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(m_locked ? FALSE : TRUE);
}

void CGCoverPointsPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_CP_X, m_x);
  DDX_Text(exchange, IDC_CP_Y, m_y);
  DDX_Text(exchange, IDC_CP_WIDTH, m_width);
  DDX_Text(exchange, IDC_CP_SUM, m_result);
}

void CGCoverPointsPP::FillList() {
  HWND list = List();
  if (!list || !m_cover)
    return;
  ListView_DeleteAllItems(list);
  const CSigPairs& points = m_cover->Points();
  const CSigPairs& widths = m_cover->HalfWidths();
  for (std::size_t i = 0; i < points.NPaare(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(i);
    CString x = Number(points.Punkt(i));
    item.pszText = const_cast<wchar_t*>(x.GetString());
    // The point's index travels with the row; SelectedPoint and OnItemChanged read it back from
    // here.
    item.lParam = static_cast<LPARAM>(i);
    const int row = ListView_InsertItem(list, &item);
    CString y = Number(points.Wert(i));
    // The cover keeps half widths, the page shows full ones: 2.5 is listed as 5. A point without a
    // width entry gets 0.
    CString width = Number(i < widths.NPaare() ? 2.0 * widths.Wert(i) : 0.0);
    ListView_SetItemText(list, row, 1, const_cast<wchar_t*>(y.GetString()));
    ListView_SetItemText(list, row, 2, const_cast<wchar_t*>(width.GetString()));
  }
}

void CGCoverPointsPP::Refresh() {
  if (!m_cover)
    return;
  m_result = m_cover->Ergebnis();
  if (GetSafeHwnd()) {
    FillList();
    UpdateData(FALSE);
  }
}

BOOL CGCoverPointsPP::OnSetActive() {
  FillList();
  return CPropertyPage::OnSetActive();
}

int CGCoverPointsPP::SelectedPoint() const {
  HWND list = List();
  if (!list)
    return -1;
  const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  if (row < 0)
    return -1;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  ListView_GetItem(list, &item);
  return static_cast<int>(item.lParam);
}

void CGCoverPointsPP::ShowPoint(int index) {
  // The sign is tested before the cast, which would turn -1 into a huge index. With three points,
  // 0 to 2 pass; other values leave the edits alone.
  if (!m_cover || index < 0 || static_cast<std::size_t>(index) >= m_cover->Points().NPaare())
    return;
  const auto i = static_cast<std::size_t>(index);
  m_x = m_cover->Points().Punkt(i);
  m_y = m_cover->Points().Wert(i);
  m_width = i < m_cover->HalfWidths().NPaare() ? 2.0f * m_cover->HalfWidths().Wert(i) : 0.0f;
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

void CGCoverPointsPP::SelectPoint(int index) {
  HWND list = List();
  if (list) {
    ListView_SetItemState(list, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, index, FALSE);
  }
  // Selecting a row already shows its point through OnItemChanged; this call serves a page without
  // a window or a row that was selected before.
  ShowPoint(index);
}

void CGCoverPointsPP::OnItemChanged(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  // Moving the selection from row 2 to row 5 reports both rows; the new state lets just the newly
  // selected one through.
  if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED))
    ShowPoint(static_cast<int>(change->lParam));
  *result = 0;
}

bool CGCoverPointsPP::RefusedWhileLocked() {
  if (!m_locked)
    return false;
  ShowCoverLockedMessage();
  Refresh();
  return true;
}

void CGCoverPointsPP::OnNewPoint() {
  if (RefusedWhileLocked())
    return;
  if (!UpdateData(TRUE) || !m_cover)
    return;
  // The edit holds the full width, so 5 typed goes to the cover as 2.5. The point is added at
  // once, and OnCancel does not take it back.
  m_cover->NeuerPunkt(m_x, m_y, m_width / 2);
  m_cover->Invalidate(1);
  m_cover->ErgebnisBerechnen();
}

void CGCoverPointsPP::OnChangePoint() {
  if (RefusedWhileLocked())
    return;
  const int index = SelectedPoint();
  // The selection is tested before the edits are read, so a click without a selected row brings up
  // no complaint about a number.
  if (!m_cover || index < 0 || !UpdateData(TRUE))
    return;
  m_cover->PunktAendern(index, m_x, m_y, m_width / 2);
  m_cover->Invalidate(1);
  m_cover->ErgebnisBerechnen();
}

void CGCoverPointsPP::OnDeletePoint() {
  if (RefusedWhileLocked())
    return;
  // The edits are not read here: unfinished text in them does not stop a deletion.
  const int index = SelectedPoint();
  if (!m_cover || index < 0)
    return;
  m_cover->PunktLoeschen(index);
  m_cover->Invalidate(1);
  m_cover->ErgebnisBerechnen();
}

BOOL CGCoverPointsPP::OnApply() {
  if (RefusedWhileLocked())
    return FALSE;
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  // No point goes to the cover here, since the buttons have done that already.
  return CPropertyPage::OnApply();
}

void CGCoverPointsPP::OnCancel() {
  if (m_cover)
    m_result = m_cover->Ergebnis();
  CPropertyPage::OnCancel();
}
