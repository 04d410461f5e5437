/*
 * Provides two property pages for a layout: one for zoom, grid, margins, name and edit mode, the
 * other for line widths, export format and the indexed colour table. Each page copies values from
 * the connected layout, shows them, and reads the controls back in OnApply before passing them on.
 * Some controls do not wait for Apply: the zoom buttons, the edit mode box and the width choices
 * of the colour table reach the layout at once. On both pages m_filling keeps the page's own
 * writes to its edits from counting as changes.
 */
#include "zandrel/view/LayoutPages.h"

#include <framework/framework.h>

#include <cstdlib>

#include "fannulo/ResourceSea.h"
#include "dovrane/LibMgr.h"
#include "resource.h"
#include "sivrane/Farbtabellen.h"
#include "zandrel/GRectangle.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageNumbers.h"
#include "zandrel/view/LayoutViewContainer.h"

IMPLEMENT_DYNAMIC(CLayoutViewPP, CPropertyPage)
IMPLEMENT_DYNAMIC(CLayoutFarbenPP, CPropertyPage)

namespace {
// Ties a button's command id to the zoom it sets; zoom 0 is the automatic one, fit to window.
struct ZoomButton {
  UINT id;
  int zoom;
};
constexpr ZoomButton kZoomButtons[] = {
    {IDC_LV_AUTO, 0},       {IDC_LV_ZOOM25, 25},   {IDC_LV_ZOOM50, 50},   {IDC_LV_ZOOM75, 75},
    {IDC_LV_ZOOM100, 100},  {IDC_LV_ZOOM150, 150}, {IDC_LV_ZOOM200, 200}, {IDC_LV_ZOOM300, 300},
    {IDC_LV_ZOOM500, 500},  {IDC_LV_ZOOM700, 700}, {IDC_LV_ZOOM1000, 1000},
};

// Numbers typed on the pages: "," counts as the decimal point, whatever
// the numeric locale is (an empty edit keeps the value).
float ReadFloat(CWnd* page, int id, float fallback) {
  CWnd* edit = page->GetDlgItem(id);
  if (!edit)
    return fallback;
  // Blanks are trimmed first, so an edit holding only spaces also keeps the value.
  CString text;
  edit->GetWindowText(text);
  text.Trim();
  if (text.IsEmpty())
    return fallback;
  return static_cast<float>(PageNumbers::Parse(text));
}

void ShowFloat(CWnd* page, int id, float value, const wchar_t* format) {
  if (CWnd* edit = page->GetDlgItem(id)) {
    CString text;
    text.Format(format, value);
    edit->SetWindowText(text);
  }
}

// Works like ReadFloat but for whole numbers. _wtoi stops at the first character that is not part
// of a number, so "12,7" gives 12, and text without a leading number gives 0, not the fallback.
int ReadInt(CWnd* page, int id, int fallback) {
  CWnd* edit = page->GetDlgItem(id);
  if (!edit)
    return fallback;
  CString text;
  edit->GetWindowText(text);
  text.Trim();
  if (text.IsEmpty())
    return fallback;
  return _wtoi(text);
}

void ShowInt(CWnd* page, int id, int value) {
  if (CWnd* edit = page->GetDlgItem(id)) {
    CString text;
    text.Format(L"%d", value);
    edit->SetWindowText(text);
  }
}

void EnableItem(CWnd* page, int id, bool enable) {
  if (CWnd* item = page->GetDlgItem(id))
    item->EnableWindow(enable ? TRUE : FALSE);
}
}  // namespace

// ---------------------------------------------------------------------------
// The view page

BEGIN_MESSAGE_MAP(CLayoutViewPP, CPropertyPage)
  ON_COMMAND_RANGE(IDC_LV_AUTO, IDC_LV_ZOOM1000, OnZoomButton)
  ON_BN_CLICKED(IDC_LV_EDIT_MODE, OnEditMode)
  ON_EN_CHANGE(IDC_LV_NAME, OnChanged)
  ON_EN_CHANGE(IDC_LV_GRID, OnChanged)
  ON_EN_CHANGE(IDC_LV_MARGIN_X, OnChanged)
  ON_EN_CHANGE(IDC_LV_MARGIN_Y, OnChanged)
  ON_CBN_SELCHANGE(IDC_LV_ZOOM_COMBO, OnChanged)
END_MESSAGE_MAP()

CLayoutViewPP::CLayoutViewPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_LAYOUT_VIEW_PP);
}

CLayoutViewPP::~CLayoutViewPP() = default;

void CLayoutViewPP::Connect(CLayoutViewContainer* layout) {
  m_layout = layout;
  // OnInitDialog hands this text to the tooltip, so the layout has to be connected before the page
  // is first shown.
  if (layout)
    m_tooltipText = FormatZandrelString(IDS_GM_MODULE_INSTANCE, layout->InstanceName());
  RefreshFromLayout();
}

// A zoom the buttons do not offer counts as fit to window here; the layout
// keeps it until Apply.
void CLayoutViewPP::RefreshFromLayout() {
  if (!m_layout)
    return;
  const int zoom = m_layout->Zoom();
  // Both limits are allowed: 25 and 1000 stay, while 24 and 1200 become 0. A value between two
  // buttons, such as 60, is kept as it is.
  m_zoom = zoom < 25 || zoom > 1000 ? 0 : zoom;
  m_gridWidth = m_layout->GridWidth();
  m_marginX = m_layout->MarginX();
  m_marginY = m_layout->MarginY();
  m_editMode = m_layout->EditMode() ? 1 : 0;
  // The layout's user name as a graphic-module user: its layout name.
  m_layoutName = m_layout->LayoutName();
  if (GetSafeHwnd())
    ShowValues();
}

// Only updates the page's copy, with the same limits as RefreshFromLayout, so that the next Apply
// does not send an older zoom back to the layout.
void CLayoutViewPP::ShowZoom(int zoom) {
  m_zoom = zoom < 25 || zoom > 1000 ? 0 : zoom;
}

void CLayoutViewPP::ShowPosition(float x, float y) {
  // The text is kept even without a window; ShowValues puts it into the control later.
  m_positionText.Format(L"%4.1f / %4.1f", x, y);
  if (GetSafeHwnd())
    SetDlgItemText(IDC_LV_POSITION, m_positionText);
}

BOOL CLayoutViewPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_autoButton.SubclassDlgItem(IDC_LV_AUTO, this);
  m_autoButton.SetColors(RGB(50, 150, 20), ::GetSysColor(COLOR_BTNFACE));
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LV_ZOOM_COMBO))) {
    for (const wchar_t* item : {L"1000", L"750", L"500", L"200", L"150", L"100", L"75", L"50", L"25", L"auto"})
      combo->AddString(item);
  }
  if (m_tooltip.Create(this)) {
    m_tooltip.AddTool(GetDlgItem(IDC_LV_MODULE_INFO), m_tooltipText);
    m_tooltip.Activate(TRUE);
  }
  ShowValues();
  return TRUE;
}

void CLayoutViewPP::ShowValues() {
  // Writing to an edit sends its change notification before the call returns, so the flag has to
  // cover all of these lines; otherwise showing values would enable Apply.
  m_filling = true;
  SetDlgItemText(IDC_LV_NAME, m_layoutName);
  ShowFloat(this, IDC_LV_GRID, m_gridWidth, L"%.2f");
  ShowInt(this, IDC_LV_MARGIN_X, m_marginX);
  ShowInt(this, IDC_LV_MARGIN_Y, m_marginY);
  CheckDlgButton(IDC_LV_EDIT_MODE, m_editMode ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(IDC_LV_POSITION, m_positionText);
  if (CWnd* position = GetDlgItem(IDC_LV_POSITION))
    position->ShowWindow(m_editMode ? SW_SHOW : SW_HIDE);
  m_filling = false;
}

void CLayoutViewPP::ReadValues() {
  m_gridWidth = ReadFloat(this, IDC_LV_GRID, m_gridWidth);
  // Keeps the grid width above zero: a typed 0 or a negative number becomes 0.01.
  if (m_gridWidth < 0.01f)
    m_gridWidth = 0.01f;
  m_marginX = ReadInt(this, IDC_LV_MARGIN_X, m_marginX);
  m_marginY = ReadInt(this, IDC_LV_MARGIN_Y, m_marginY);
  m_editMode = IsDlgButtonChecked(IDC_LV_EDIT_MODE) ? 1 : 0;
  GetDlgItemText(IDC_LV_NAME, m_layoutName);
}

// Applies the zoom immediately. The message map sends the whole id range here, and an id that is
// not in the table changes nothing. Without a layout the choice stays in m_zoom.
void CLayoutViewPP::OnZoomButton(UINT id) {
  for (const ZoomButton& button : kZoomButtons) {
    if (button.id != id)
      continue;
    m_zoom = button.zoom;
    if (m_layout) {
      m_layout->SetZoom(button.zoom);
      m_layout->UpdateView();
      m_layout->LookupData(2);
    }
  }
}

void CLayoutViewPP::OnEditMode() {
  m_editMode = IsDlgButtonChecked(IDC_LV_EDIT_MODE) ? 1 : 0;
  if (CWnd* position = GetDlgItem(IDC_LV_POSITION))
    position->ShowWindow(m_editMode ? SW_SHOW : SW_HIDE);
  if (!m_layout)
    return;
  // The layout refills this page; the typed values stay as they are.
  const int editMode = m_editMode;
  // The overload with an argument sets the mode; the one without, used in RefreshFromLayout, reads
  // it.
  m_layout->EditMode(editMode);
  m_layout->UpdateView();
  m_layout->LookupData(2);
}

void CLayoutViewPP::OnChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

BOOL CLayoutViewPP::OnApply() {
  if (GetSafeHwnd())
    ReadValues();
  if (m_layout) {
    m_layout->SetZoom(m_zoom);
    // The limit is repeated here because ReadValues, which also enforces it, runs only when the
    // page has a window.
    m_layout->SetGridWidth(m_gridWidth < 0.01f ? 0.01f : m_gridWidth);
    m_layout->SetMargins(m_marginX, m_marginY);
    m_layout->EditMode(m_editMode);
    m_layout->ChangeLayoutName(m_layoutName);
    m_layout->LookupData(2);
    m_layout->UpdateView();
  }
  // Shows the values as they were taken over, so a grid width typed as 0 now reads 0.01.
  if (GetSafeHwnd())
    ShowValues();
  return CPropertyPage::OnApply();
}

void CLayoutViewPP::OnCancel() {
  // A zoom button or the edit mode box has already changed the layout, so this reads those
  // settings back and does not undo them.
  RefreshFromLayout();
  CPropertyPage::OnCancel();
}

BOOL CLayoutViewPP::PreTranslateMessage(MSG* message) {
  // Mouse messages go to the controls under the pointer, so the tooltip sees them only if they are
  // relayed. The window test covers messages that arrive before OnInitDialog has created it.
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.RelayEvent(message);
  return CPropertyPage::PreTranslateMessage(message);
}

// ---------------------------------------------------------------------------
// The colours page

BEGIN_MESSAGE_MAP(CLayoutFarbenPP, CPropertyPage)
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_CBN_SELCHANGE(IDC_LF_COLOUR, OnColourSelected)
  ON_NOTIFY(UDN_DELTAPOS, IDC_LF_SPIN, OnSpin)
  ON_COMMAND_RANGE(IDC_LF_WIDTH1, IDC_LF_WIDTH3, OnWidthRadio)
  ON_BN_CLICKED(IDC_LF_SET_ALL, OnSetAll)
  ON_BN_CLICKED(IDC_LF_NEW, OnNew)
  ON_BN_CLICKED(IDC_LF_CHANGE, OnChange)
  ON_BN_CLICKED(IDC_LF_DELETE, OnDelete)
  ON_BN_CLICKED(IDC_LF_STANDARD, OnStandard)
  ON_EN_CHANGE(IDC_LF_THIN, OnChanged)
  ON_EN_CHANGE(IDC_LF_MIDDLE, OnChanged)
  ON_EN_CHANGE(IDC_LF_THICK, OnChanged)
  ON_EN_CHANGE(IDC_LF_POINT_LIMIT, OnChanged)
  ON_BN_CLICKED(IDC_LF_WMF, OnChanged)
  ON_BN_CLICKED(IDC_LF_PNG, OnChanged)
END_MESSAGE_MAP()

CLayoutFarbenPP::CLayoutFarbenPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_LAYOUT_COLOURS_PP);
  // Width numbers run from 1 to 3, so each slot starts with a valid one, even before a table is
  // loaded.
  for (int& number : m_widthNumbers)
    number = 1;
}

CLayoutFarbenPP::~CLayoutFarbenPP() = default;

void CLayoutFarbenPP::Connect(CLayoutViewContainer* layout) {
  m_layout = layout;
  RefreshFromLayout();
}

void CLayoutFarbenPP::RefreshFromLayout() {
  if (!m_layout)
    return;
  CResourceSea* project = m_layout->TheProjectSea();
  CGRectangle::LookupLinewidthValues(project, m_widths, &m_pointLimit, 3);
  for (int i = 0; i < 3; ++i)
    m_writtenWidths[i] = m_widths[i];
  if (project)
    project->LookupInt(lookup::read, L"GraphicsExportFormat2", m_exportFormat, 0);
  if (GetSafeHwnd())
    ShowWidths();
}

void CLayoutFarbenPP::ShowWidths() {
  m_filling = true;
  ShowFloat(this, IDC_LF_THIN, m_widths[0], L"%.2f");
  ShowFloat(this, IDC_LF_MIDDLE, m_widths[1], L"%.2f");
  ShowFloat(this, IDC_LF_THICK, m_widths[2], L"%.2f");
  ShowInt(this, IDC_LF_POINT_LIMIT, m_pointLimit);
  // 0 selects WMF and any other stored value shows as PNG; OnApply writes back only 0 or 1.
  CheckRadioButton(IDC_LF_WMF, IDC_LF_PNG, m_exportFormat == 0 ? IDC_LF_WMF : IDC_LF_PNG);
  m_filling = false;
}

BOOL CLayoutFarbenPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CResourceSea* project = m_layout ? m_layout->TheProjectSea() : nullptr;
  m_count = 0;
  // Loads the table into the page's fixed arrays, with kMaxColours as their capacity. A page
  // without a layout passes a null project.
  CGRectangle::LookupColorTable(project, m_colours, m_widthNumbers, m_count, kMaxColours, 3);
  RefreshFromLayout();
  // The page now matches the loaded table. ApplyToPage writes the table only after an edit has set
  // this flag.
  m_changed = false;
  const UINT icons[] = {IDI_LV_WIDTH1, IDI_LV_WIDTH2, IDI_LV_WIDTH3};
  for (int i = 0; i < 3; ++i) {
    auto icon = static_cast<HICON>(::LoadImageW(ZandrelInstanceHandle(), MAKEINTRESOURCEW(icons[i]), IMAGE_ICON,
                                                16, 16, 0));
    SendDlgItemMessage(IDC_LF_WIDTH1 + i, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  }
  FillCombo();
  if (m_tooltip.Create(this)) {
    m_tooltip.AddTool(GetDlgItem(IDC_LF_WIDTH1), LoadZandrelString(IDS_LV_THIN_WIDTH));
    m_tooltip.AddTool(GetDlgItem(IDC_LF_THIN), LoadZandrelString(IDS_LV_THIN_WIDTH));
    m_tooltip.AddTool(GetDlgItem(IDC_LF_WIDTH2), LoadZandrelString(IDS_LV_MEDIUM_WIDTH));
    m_tooltip.AddTool(GetDlgItem(IDC_LF_MIDDLE), LoadZandrelString(IDS_LV_MEDIUM_WIDTH));
    m_tooltip.AddTool(GetDlgItem(IDC_LF_WIDTH3), LoadZandrelString(IDS_LV_THICK_WIDTH));
    m_tooltip.AddTool(GetDlgItem(IDC_LF_THICK), LoadZandrelString(IDS_LV_THICK_WIDTH));
    m_tooltip.AddTool(GetDlgItem(IDC_LF_SET_ALL), LoadZandrelString(IDS_LV_SET_ALL));
    m_tooltip.AddTool(GetDlgItem(IDC_LF_POINT_LIMIT), L"Curves with more points will always be drawn with thin lines.");
    m_tooltip.Activate(TRUE);
  }
  // Starts at 1 so that editing stays enabled when there is no project to ask.
  int saveLayouts = 1;
  if (project)
    project->LookupInt(lookup::read, L"SaveLayouts", saveLayouts, 0);
  if (saveLayouts == 0) {
    for (int id : {IDC_LF_NEW, IDC_LF_CHANGE, IDC_LF_DELETE, IDC_LF_WIDTH1, IDC_LF_WIDTH2, IDC_LF_WIDTH3,
                   IDC_LF_SET_ALL})
      EnableItem(this, id, false);
  }
  // RefreshFromLayout returns early without a layout, so this call is what fills the edits in that
  // case.
  ShowWidths();
  return TRUE;
}

void CLayoutFarbenPP::FillCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LF_COLOUR));
  if (!combo)
    return;
  combo->ResetContent();
  for (UINT i = 0; i < m_count; ++i) {
    CString text;
    // The items are drawn from the colour table by their index; the text is only the padded
    // number, such as 007, which sorts in the same order as the index.
    text.Format(L"%03d", i);
    combo->AddString(text);
  }
  if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_LF_SPIN)))
    spin->SetRange(0, static_cast<short>(m_count > 0 ? m_count - 1 : 0));
  // A reloaded table may be shorter: with 5 colours left, a selection of 7 moves to 4.
  if (m_selected >= static_cast<int>(m_count))
    m_selected = m_count > 0 ? static_cast<int>(m_count) - 1 : 0;
  Select(m_selected);
}

// Brings combo box, index display and width buttons to one entry. The index is clamped, so callers
// may pass one step beyond either end; with an empty table nothing happens.
void CLayoutFarbenPP::Select(int index) {
  if (m_count == 0)
    return;
  if (index < 0)
    index = 0;
  if (index >= static_cast<int>(m_count))
    index = static_cast<int>(m_count) - 1;
  m_selected = index;
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LF_COLOUR)))
    combo->SetCurSel(index);
  ShowInt(this, IDC_LF_INDEX, index);
  // Stored numbers count from 1 and the choice counts from 0, so number 3 checks the third button.
  // A number outside 1 to 3 shows as the first button, but the stored number is not altered.
  m_widthChoice = m_widthNumbers[index] - 1;
  if (m_widthChoice < 0 || m_widthChoice > 2)
    m_widthChoice = 0;
  CheckRadioButton(IDC_LF_WIDTH1, IDC_LF_WIDTH3, IDC_LF_WIDTH1 + m_widthChoice);
}

void CLayoutFarbenPP::DrawColourItem(CDC* dc, CRect rect, COLORREF colour, int n) {
  rect.DeflateRect(1, 1);
  if (n < 1)
    n = 1;
  if (n > 3)
    n = 3;
  CBrush brush(colour);
  // Draws two full-height bands at the sides, joined by a bar that grows with the width number. In
  // the 12 pixels left of a 14 pixel item, n = 1 gives bands of 3 and a bar 4 high; n = 3 gives
  // bands of 9 and a bar of the full 12.
  const int band = 3 * n;
  dc->FillRect(CRect(rect.left, rect.top, rect.left + band, rect.bottom), &brush);
  dc->FillRect(CRect(rect.right - band, rect.top, rect.right, rect.bottom), &brush);
  const int inset = 6 - 2 * n;
  dc->FillRect(CRect(rect.left, rect.top + inset, rect.right, rect.bottom - inset), &brush);
}

void CLayoutFarbenPP::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item) {
  if (id == IDC_LF_COLOUR && item) {
    // Uses constants only, because Windows can ask for the size before OnInitDialog has loaded the
    // table.
    item->itemHeight = 14;
    item->itemWidth = 30;
    return;
  }
  CPropertyPage::OnMeasureItem(id, item);
}

void CLayoutFarbenPP::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (id != IDC_LF_COLOUR || !item) {
    CPropertyPage::OnDrawItem(id, item);
    return;
  }
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect(item->rcItem);
  CBrush background(::GetSysColor(COLOR_WINDOW));
  dc->FillRect(rect, &background);
  // Windows passes -1 when there is no item to draw, as in an empty combo box; then only the
  // background and focus frame are painted.
  if (item->itemID != static_cast<UINT>(-1) && item->itemID < m_count)
    DrawColourItem(dc, rect, m_colours[item->itemID], m_widthNumbers[item->itemID]);
  if (item->itemState & ODS_FOCUS)
    dc->DrawFocusRect(rect);
}

void CLayoutFarbenPP::OnColourSelected() {
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LF_COLOUR))) {
    const int index = combo->GetCurSel();
    if (index >= 0)
      Select(index);
  }
}

void CLayoutFarbenPP::OnSpin(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
  // Select clamps the sum, so stepping down from entry 0 stays at 0.
  Select(m_selected + change->iDelta);
  *result = 1;  // the page keeps the index itself
}

void CLayoutFarbenPP::OnWidthRadio(UINT id) {
  m_widthChoice = static_cast<int>(id - IDC_LF_WIDTH1);
  if (m_count == 0 || m_selected < 0 || m_selected >= static_cast<int>(m_count))
    return;
  // Clicking the button that already applies changes nothing and must not mark the table as
  // edited.
  if (m_widthNumbers[m_selected] == m_widthChoice + 1)
    return;
  m_widthNumbers[m_selected] = m_widthChoice + 1;
  m_changed = true;
  SetModified(TRUE);
  // The width number decides the shape of the drawn item, so the combo box has to be repainted.
  if (CWnd* combo = GetDlgItem(IDC_LF_COLOUR))
    combo->Invalidate();
  ApplyToPage();
}

void CLayoutFarbenPP::OnSetAll() {
  // Gives every colour the width of the currently checked button, and like a single width change
  // it goes to the layout at once.
  for (UINT i = 0; i < m_count; ++i)
    m_widthNumbers[i] = m_widthChoice + 1;
  m_changed = true;
  SetModified(TRUE);
  if (CWnd* combo = GetDlgItem(IDC_LF_COLOUR))
    combo->Invalidate();
  ApplyToPage();
}

// The index must lie within the table; both callers see to that. The new colour stays on the page
// until ApplyToPage next writes the table, whereas a cancelled dialog changes nothing.
bool CLayoutFarbenPP::ChooseColour(int index) {
  CColorDialog dialog(m_colours[index], CC_FULLOPEN, this);
  if (dialog.DoModal() != IDOK)
    return false;
  m_colours[index] = dialog.GetColor();
  if (CWnd* combo = GetDlgItem(IDC_LF_COLOUR))
    combo->Invalidate();
  SetModified(TRUE);
  m_changed = true;
  return true;
}

void CLayoutFarbenPP::OnNew() {
  // Tested before the arrays are written, since the new entry goes to position m_count.
  if (m_count >= static_cast<UINT>(kMaxColours)) {
    CString text;
    text.Format(L"No more than %d colors can be entered.\nCancelled.", kMaxColours);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return;
  }
  const UINT index = m_count;
  // Entries 0 to 32 start with the standard colour of the same index, later ones with black.
  m_colours[index] = index < 33 ? Farbtabellen::PersoltFarbe(static_cast<int>(index)) : RGB(0, 0, 0);
  m_widthNumbers[index] = 1;
  // The count has to grow before Select runs, which would otherwise clamp the new index to the
  // previous entry.
  ++m_count;
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LF_COLOUR)))
    combo->AddString(L"Neu");
  if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_LF_SPIN)))
    spin->SetRange(0, static_cast<short>(m_count - 1));
  m_changed = true;
  SetModified(TRUE);
  // The radio buttons show the new colour's own number, the first one.
  Select(static_cast<int>(index));
  // Cancelling this dialog keeps the new entry with its starting colour.
  ChooseColour(static_cast<int>(index));
}

void CLayoutFarbenPP::OnChange() {
  if (m_count == 0 || m_selected < 0 || m_selected >= static_cast<int>(m_count))
    return;
  ChooseColour(m_selected);
}

void CLayoutFarbenPP::OnDelete() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LF_COLOUR));
  const int selected = combo ? combo->GetCurSel() : m_selected;
  if (m_count == 0 || selected < 0 || selected >= static_cast<int>(m_count))
    return;
  // Closes the gap and moves each width number along with its colour: deleting entry 1 of 4 moves
  // 2 to 1 and 3 to 2. Writing the test as i + 1 < m_count avoids reading past the last entry.
  for (UINT i = static_cast<UINT>(selected); i + 1 < m_count; ++i) {
    m_colours[i] = m_colours[i + 1];
    m_widthNumbers[i] = m_widthNumbers[i + 1];
  }
  --m_count;
  if (combo)
    combo->DeleteString(m_count);
  if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_LF_SPIN)))
    spin->SetRange(0, static_cast<short>(m_count > 0 ? m_count - 1 : 0));
  SetModified(TRUE);
  m_changed = true;
  // If the last entry was deleted, Select moves to the new last one: removing 3 of 0 to 3 selects
  // 2.
  Select(selected);
  if (combo)
    combo->Invalidate();
}

void CLayoutFarbenPP::OnStandard() {
  const int answer = AfxMessageBox(L"The global color table will be changed to the Persolt standard table. Colors which "
                                   L"are referring to indices may change.\r\nContinue?",
                                   MB_OKCANCEL | MB_ICONQUESTION);
  if (answer != IDOK)
    return;
  CGRectangle::GetPersoltColorTable(m_colours, m_count, kMaxColours);
  for (UINT i = 0; i < m_count; ++i)
    m_widthNumbers[i] = 1;
  // Set before FillCombo, which ends by selecting this entry.
  m_selected = 0;
  FillCombo();
  SetModified(TRUE);
  m_changed = true;
}

void CLayoutFarbenPP::OnChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

// Shared by Apply and the width choices, which is why those show at once. The colour table is
// written only if it was edited, so applying line widths alone does not rewrite it.
void CLayoutFarbenPP::ApplyToPage() {
  if (!m_layout)
    return;
  CGraphModCommand command(L"SetPlotLineWidths");
  m_layout->ProcessGMCommand(&command);
  if (m_changed)
    CGRectangle::LookupColorTable(m_layout->TheProjectSea(), m_colours, m_widthNumbers, m_count, kMaxColours, 2);
  m_layout->Invalidate(TRUE);
}

BOOL CLayoutFarbenPP::OnApply() {
  if (GetSafeHwnd()) {
    m_widths[0] = ReadFloat(this, IDC_LF_THIN, m_widths[0]);
    m_widths[1] = ReadFloat(this, IDC_LF_MIDDLE, m_widths[1]);
    m_widths[2] = ReadFloat(this, IDC_LF_THICK, m_widths[2]);
    m_pointLimit = ReadInt(this, IDC_LF_POINT_LIMIT, m_pointLimit);
    m_exportFormat = IsDlgButtonChecked(IDC_LF_WMF) ? 0 : 1;
  }
  if (m_layout) {
    for (int i = 0; i < 3; ++i)
      m_writtenWidths[i] = m_widths[i];
    // The widths and the point limit are handed to the project before ApplyToPage sends the line
    // width command and redraws the layout.
    CGRectangle::LookupLinewidthValues(m_layout->TheProjectSea(), m_writtenWidths, &m_pointLimit, 2);
    m_layout->LookupData(2);
    if (CResourceSea* project = m_layout->TheProjectSea())
      project->LookupInt(lookup::write, L"GraphicsExportFormat2", m_exportFormat, 0);
    ApplyToPage();
  }
  return CPropertyPage::OnApply();
}

void CLayoutFarbenPP::OnCancel() {
  // Replaces typed widths, point limit and export format with the project's values and shows them
  // again if the window exists.
  RefreshFromLayout();
  CPropertyPage::OnCancel();
}

BOOL CLayoutFarbenPP::PreTranslateMessage(MSG* message) {
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.RelayEvent(message);
  return CPropertyPage::PreTranslateMessage(message);
}
