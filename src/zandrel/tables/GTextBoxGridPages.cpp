/*
 * Connects the property pages, the name dialog and their tool tips to a text-box grid or one of
 * its groups. A command on the grid, arrange or group page goes through that page's Run: it reads
 * the controls into members, hands the settings to the connected object, calls the operation and
 * redraws. The grid and group pages then show the new counts. Pages may exist without a window, in
 * which case the member values are used as they are, and without a connected object, in which case
 * commands do nothing.
 */
#include "zandrel/tables/GTextBoxGridPages.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageColor.h"
#include "zandrel/ZandrelModule.h"
#include "zandrel/tables/GTextBoxGrid.h"
#include "zandrel/tables/GTextBoxGridGroup.h"

// Each entry of tools pairs a control id with the id of its tip string. The page window and its
// controls must exist, so the pages call this after the base OnInitDialog; a control that is not
// found is passed over.
void CGridPageTips::Make(CWnd& page, const UINT (*tools)[2], int count) {
  if (!m_tips.Create(&page))
    return;
  for (int i = 0; i < count; ++i)
    if (CWnd* control = page.GetDlgItem(static_cast<int>(tools[i][0])))
      m_tips.AddTool(control, LoadZandrelString(tools[i][1]));
  m_tips.Activate(TRUE);
}

void CGridPageTips::Relay(MSG* message) {
  // Messages can arrive before the tip window exists or after its creation failed, so the handle
  // is tested first.
  if (m_tips.GetSafeHwnd())
    m_tips.RelayEvent(message);
}

// The grid page.

IMPLEMENT_DYNAMIC(CGTextBoxGridPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGTextBoxGridPP, CPropertyPage)
  ON_BN_CLICKED(IDC_TBG_RESORT, OnResort)
  ON_BN_CLICKED(IDC_TBG_NEW_COLUMN, OnNewColumn)
  ON_BN_CLICKED(IDC_TBG_DELETE_COLUMN, OnDeleteColumn)
  ON_BN_CLICKED(IDC_TBG_NEW_ROW, OnNewRow)
  ON_BN_CLICKED(IDC_TBG_DELETE_ROW, OnDeleteRow)
END_MESSAGE_MAP()

CGTextBoxGridPP::CGTextBoxGridPP() {
  // Construct takes the dialog template and caption from the default resource module, so the
  // switch to the library has to stand before it and last until the constructor ends.
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_TBGRID_PP, IDS_TBG_CAPTION_GRID);
  // An empty string stands for no name: Cancel and OK with an empty field both give it, and the
  // callers then create nothing.
  m_askName = [this]() -> CString {
    CTextGridGruppeNeuDialog dialog(this);
    return dialog.DoModal() == IDOK ? dialog.Name() : CString();
  };
}

CGTextBoxGridPP::~CGTextBoxGridPP() {
  // The icons are loaded without LR_SHARED, so they belong to the page; the buttons only show them
  // and do not free them.
  if (m_newIcon)
    DestroyIcon(m_newIcon);
  if (m_deleteIcon)
    DestroyIcon(m_deleteIcon);
}

// The members are set even without a window, so that a later UpdateData(FALSE) shows the right
// counts. With a window only the two count fields are written, which leaves entries being typed
// elsewhere on the page alone.
void CGTextBoxGridPP::ShowCounts(int rows, int columns) {
  m_rows = rows;
  m_columns = columns;
  if (GetSafeHwnd()) {
    SetDlgItemInt(IDC_TBG_ROWS, static_cast<UINT>(rows));
    SetDlgItemInt(IDC_TBG_COLUMNS, static_cast<UINT>(columns));
  }
}

BOOL CGTextBoxGridPP::OnInitDialog() {
  // The tolerances must be in the members before the base call, which fills the controls from
  // them.
  if (m_grid) {
    m_rowTolerance = m_grid->RowTolerance();
    m_columnTolerance = m_grid->ColumnTolerance();
  }
  const BOOL result = CPropertyPage::OnInitDialog();
  HINSTANCE library = ZandrelInstanceHandle();
  m_newIcon = static_cast<HICON>(LoadImageW(library, MAKEINTRESOURCEW(IDI_TBGRID_NEW), IMAGE_ICON, 16, 16, 0));
  m_deleteIcon = static_cast<HICON>(LoadImageW(library, MAKEINTRESOURCEW(IDI_TBGRID_DELETE), IMAGE_ICON, 16, 16, 0));
  for (int id : {IDC_TBG_NEW_COLUMN, IDC_TBG_NEW_ROW})
    SendDlgItemMessageW(id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_newIcon));
  for (int id : {IDC_TBG_DELETE_COLUMN, IDC_TBG_DELETE_ROW})
    SendDlgItemMessageW(id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_deleteIcon));
  static const UINT tools[][2] = {
      {IDC_TBG_RESORT, IDS_TBG_TIP_RESORT},        {IDC_TBG_ROW_TOLERANCE, IDS_TBG_TIP_TOLERANCE},
      {IDC_TBG_COLUMN_TOLERANCE, IDS_TBG_TIP_TOLERANCE}, {IDC_TBG_NEW_COLUMN, IDS_TBG_TIP_CREATE},
      {IDC_TBG_NEW_ROW, IDS_TBG_TIP_CREATE},       {IDC_TBG_DELETE_COLUMN, IDS_TBG_TIP_DELETE},
      {IDC_TBG_DELETE_ROW, IDS_TBG_TIP_DELETE},    {IDC_TBG_COLUMN_POS, IDS_TBG_TIP_POSITIONS},
      {IDC_TBG_ROW_POS, IDS_TBG_TIP_POSITIONS}};
  m_tips.Make(*this, tools, static_cast<int>(sizeof tools / sizeof tools[0]));
  return result;
}

BOOL CGTextBoxGridPP::PreTranslateMessage(MSG* message) {
  m_tips.Relay(message);
  return CPropertyPage::PreTranslateMessage(message);
}

void CGTextBoxGridPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_TBG_COLUMNS, m_columns);
  DDX_Text(exchange, IDC_TBG_ROWS, m_rows);
  DDX_Text(exchange, IDC_TBG_ROW_TOLERANCE, m_rowTolerance);
  DDX_Text(exchange, IDC_TBG_COLUMN_TOLERANCE, m_columnTolerance);
  DDX_Text(exchange, IDC_TBG_COLUMN_POS, m_columnPosition);
  DDX_Text(exchange, IDC_TBG_ROW_POS, m_rowPosition);
}

// Handlers pass their work in as action and need not test m_grid themselves. A field that cannot
// be read as a number makes UpdateData fail, and nothing is changed.
void CGTextBoxGridPP::Run(const std::function<void()>& action) {
  if (!m_grid)
    return;
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return;
  // Set before the action, so that a rebuild groups the boxes by the tolerances now on the page
  // and not by the earlier ones.
  m_grid->SetTolerances(m_rowTolerance, m_columnTolerance);
  action();
  // Counted only after the action, since resorting, inserting and deleting all can change the
  // numbers.
  m_rows = m_grid->NrZeilen();
  m_columns = m_grid->NrSpalten();
  if (GetSafeHwnd())
    UpdateData(FALSE);
  m_grid->Invalidate(1);
}

void CGTextBoxGridPP::OnResort() {
  Run([this] {
    m_grid->NeuAufbauen();
    m_grid->LookupParams(2);
  });
}

void CGTextBoxGridPP::OnNewColumn() {
  Run([this] {
    // The dialog opens after the fields have been read, so the position is already settled.
    // Without a name no column is made, but Run still refreshes the counts and redraws.
    const CString name = m_askName();
    if (!name.IsEmpty())
      m_grid->NeueSpalte(m_columnPosition, name);
  });
}

void CGTextBoxGridPP::OnNewRow() {
  Run([this] {
    const CString name = m_askName();
    if (!name.IsEmpty())
      m_grid->NeueZeile(m_rowPosition, name);
  });
}

void CGTextBoxGridPP::OnDeleteColumn() {
  Run([this] { m_grid->SpalteLoeschen(m_columnPosition); });
}

void CGTextBoxGridPP::OnDeleteRow() {
  Run([this] { m_grid->ZeileLoeschen(m_rowPosition); });
}

BOOL CGTextBoxGridPP::OnApply() {
  if (m_grid) {
    // Returning FALSE tells the property sheet that the page did not accept its values, so the
    // sheet stays open with the entry to be corrected.
    if (GetSafeHwnd() && !UpdateData(TRUE))
      return FALSE;
    // Applying hands over the tolerances but calls no NeuAufbauen; regrouping is the work of
    // OnResort.
    m_grid->SetTolerances(m_rowTolerance, m_columnTolerance);
    m_grid->Invalidate(1);
    m_grid->LookupParams(2);
    m_grid->Informieren(2);
  }
  return CPropertyPage::OnApply();
}

// The arrange page.

IMPLEMENT_DYNAMIC(CGTextBoxGridOrdnenPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGTextBoxGridOrdnenPP, CPropertyPage)
  ON_BN_CLICKED(IDC_TBG_ALIGN, OnAlign)
  ON_BN_CLICKED(IDC_TBG_EQUAL_SIZE, OnEqualSize)
  ON_BN_CLICKED(IDC_TBG_DISTRIBUTE, OnDistribute)
  ON_BN_CLICKED(IDC_TBG_MAX_SIZE, OnMaxSize)
END_MESSAGE_MAP()

CGTextBoxGridOrdnenPP::CGTextBoxGridOrdnenPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_TBGRID_ORDNEN_PP, IDS_TBG_CAPTION_ORDNEN);
}

CGTextBoxGridOrdnenPP::~CGTextBoxGridOrdnenPP() = default;

BOOL CGTextBoxGridOrdnenPP::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  static const UINT tools[][2] = {{IDC_TBG_ALIGN, IDS_TBG_TIP_ALIGN},         {IDC_TBG_EQUAL_SIZE, IDS_TBG_TIP_EQUAL_SIZE},
                                  {IDC_TBG_DISTRIBUTE, IDS_TBG_TIP_DISTRIBUTE}, {IDC_TBG_MAX_SIZE, IDS_TBG_TIP_MAX_SIZE},
                                  {IDC_TBG_FROM, IDS_TBG_TIP_POSITIONS},        {IDC_TBG_TO, IDS_TBG_TIP_POSITIONS}};
  m_tips.Make(*this, tools, static_cast<int>(sizeof tools / sizeof tools[0]));
  return result;
}

BOOL CGTextBoxGridOrdnenPP::PreTranslateMessage(MSG* message) {
  m_tips.Relay(message);
  return CPropertyPage::PreTranslateMessage(message);
}

void CGTextBoxGridOrdnenPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  // The radio index counts from IDC_TBG_KIND_ROWS: 0 means rows, 1 columns and -1 that neither is
  // chosen. Run relies on this order when it passes m_kind == 1 as the columns flag.
  DDX_Radio(exchange, IDC_TBG_KIND_ROWS, m_kind);
  DDX_Text(exchange, IDC_TBG_FROM, m_from);
  DDX_Text(exchange, IDC_TBG_TO, m_to);
}

// Checks the kind and the interval before the grid is touched, so a refused command changes
// nothing in it. The operation is a grid method whose bool selects columns.
void CGTextBoxGridOrdnenPP::Run(bool distribute, void (CGTextBoxGrid::*operation)(bool)) {
  if (!m_grid)
    return;
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return;
  if (m_kind < 0) {
    AfxMessageBox(LoadZandrelString(IDS_TBG_CHOOSE_KIND), MB_ICONINFORMATION);
    return;
  }
  // A negative end is replaced by the last index: with four rows it becomes 3. The number is kept
  // in the member and the field, so the next command starts from 3 and not from the open end.
  if (m_to < 0) {
    m_to = (m_kind == 1 ? m_grid->NrSpalten() : m_grid->NrZeilen()) - 1;
    // The signed form is needed because a grid without groups gives -1 here, which the interval
    // test below then refuses.
    if (GetSafeHwnd())
      SetDlgItemInt(IDC_TBG_TO, static_cast<UINT>(m_to), TRUE);
  }
  // Distributing needs at least two groups: from 2 to 2 is accepted for aligning but not for
  // distributing.
  if (m_from < 0 || m_to < m_from || (distribute && m_to <= m_from)) {
    AfxMessageBox(LoadZandrelString(IDS_TBG_BAD_INTERVAL), MB_OK);
    return;
  }
  // The operations receive only the bool, so the range has to be stored in the grid before the
  // call.
  m_grid->SetArrangeRange(m_from, m_to);
  (m_grid->*operation)(m_kind == 1);
  m_grid->Invalidate(1);
  m_grid->SaveAll(false);
}

void CGTextBoxGridOrdnenPP::OnAlign() { Run(false, &CGTextBoxGrid::Ausrichten); }
void CGTextBoxGridOrdnenPP::OnEqualSize() { Run(false, &CGTextBoxGrid::GleicheGroesse); }
void CGTextBoxGridOrdnenPP::OnDistribute() { Run(true, &CGTextBoxGrid::Verteilen); }
void CGTextBoxGridOrdnenPP::OnMaxSize() { Run(false, &CGTextBoxGrid::MaxGroesse); }

// Arranges nothing; the buttons have already done their work on the grid by the time this runs.
BOOL CGTextBoxGridOrdnenPP::OnApply() {
  if (m_grid) {
    if (GetSafeHwnd() && !UpdateData(TRUE))
      return FALSE;
    m_grid->Invalidate(1);
    m_grid->LookupParams(2);
  }
  return CPropertyPage::OnApply();
}

// The style page.

IMPLEMENT_DYNAMIC(CGTextBoxGridStylePP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGTextBoxGridStylePP, CPropertyPage)
  ON_BN_CLICKED(IDC_TBG_STYLE_FONT, OnFont)
  ON_BN_CLICKED(IDC_TBG_STYLE_ALIGNMENT, OnAlignment)
  ON_BN_CLICKED(IDC_TBG_STYLE_TEXT_COLOR, OnTextColour)
  ON_BN_CLICKED(IDC_TBG_STYLE_BACK_COLOR, OnBackColour)
  ON_BN_CLICKED(IDC_TBG_LINES, OnChanged)
  ON_BN_CLICKED(IDC_TBG_HEADER_LINE, OnChanged)
  ON_BN_CLICKED(IDC_TBG_FIRST_COLUMN_LINE, OnChanged)
  ON_EN_CHANGE(IDC_TBG_LINE_WIDTH, OnChanged)
  ON_BN_CLICKED(IDC_TBG_LINE_COLOR, OnColour)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGTextBoxGridStylePP::CGTextBoxGridStylePP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_TBGRID_STYLE_PP, IDS_TBG_CAPTION_STYLE);
}

CGTextBoxGridStylePP::~CGTextBoxGridStylePP() = default;

void CGTextBoxGridStylePP::Connect(CGTextBoxGrid* grid) {
  m_grid = grid;
  RefreshFromGrid();
}

void CGTextBoxGridStylePP::RefreshFromGrid() {
  if (!m_grid)
    return;
  m_color = m_grid->LineColor();
  m_width = m_grid->LineWidth();
  const int flags = m_grid->LineFlags();
  m_lines = (flags & CGTextBoxGrid::kLines) ? 1 : 0;
  m_headerLine = (flags & CGTextBoxGrid::kHeaderLine) ? 1 : 0;
  m_firstColumnLine = (flags & CGTextBoxGrid::kFirstColumnLine) ? 1 : 0;
}

BOOL CGTextBoxGridStylePP::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  static const UINT tools[][2] = {{IDC_TBG_STYLE_FONT, IDS_TBG_TIP_STYLE},
                                  {IDC_TBG_STYLE_ALIGNMENT, IDS_TBG_TIP_STYLE},
                                  {IDC_TBG_STYLE_TEXT_COLOR, IDS_TBG_TIP_STYLE},
                                  {IDC_TBG_STYLE_BACK_COLOR, IDS_TBG_TIP_STYLE}};
  m_tips.Make(*this, tools, static_cast<int>(sizeof tools / sizeof tools[0]));
  return result;
}

BOOL CGTextBoxGridStylePP::PreTranslateMessage(MSG* message) {
  m_tips.Relay(message);
  return CPropertyPage::PreTranslateMessage(message);
}

void CGTextBoxGridStylePP::DoDataExchange(CDataExchange* exchange) {
  // The colour has no entry below: OnColour changes m_color directly, and OnCtlColor shows it.
  CPropertyPage::DoDataExchange(exchange);
  DDX_Check(exchange, IDC_TBG_LINES, m_lines);
  DDX_Check(exchange, IDC_TBG_HEADER_LINE, m_headerLine);
  DDX_Check(exchange, IDC_TBG_FIRST_COLUMN_LINE, m_firstColumnLine);
  DDX_Text(exchange, IDC_TBG_LINE_WIDTH, m_width);
}

// Copying a style to the cells has no behaviour of its own yet: the grid
// redraws and saves.
void CGTextBoxGridStylePP::Transfer(int kind) {
  if (!m_grid)
    return;
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return;
  // Reading the page above fills only its members; line flags, width and colour reach the grid
  // through SetLines in OnApply.
  m_grid->EigenschaftenUebertragen(kind);
  m_grid->Invalidate(1);
  m_grid->SaveAll(false);
}

// Marks the page as changed, which enables the sheet's Apply button; the values themselves are
// read later, in OnApply.
void CGTextBoxGridStylePP::OnChanged() { SetModified(TRUE); }
void CGTextBoxGridStylePP::OnColour() { PageColor::Choose(*this, m_color); }

HBRUSH CGTextBoxGridStylePP::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  // A null brush means that the control is not the colour sample, and the base class then chooses
  // the brush.
  if (HBRUSH swatch = PageColor::SwatchBrush(m_swatch, dc, window, IDC_TBG_LINE_SAMPLE, m_color))
    return swatch;
  return CPropertyPage::OnCtlColor(dc, window, kind);
}

BOOL CGTextBoxGridStylePP::OnApply() {
  if (m_grid) {
    if (GetSafeHwnd() && !UpdateData(TRUE))
      return FALSE;
    // The reverse of RefreshFromGrid: lines and first column line checked give 1 | 4, that is 5. A
    // new flag has to be added in both places.
    const int flags = (m_lines ? CGTextBoxGrid::kLines : 0) | (m_headerLine ? CGTextBoxGrid::kHeaderLine : 0) |
                      (m_firstColumnLine ? CGTextBoxGrid::kFirstColumnLine : 0);
    m_grid->SetLines(flags, m_width, m_color);
    m_grid->Save();
    m_grid->Invalidate(1);
  }
  return CPropertyPage::OnApply();
}

void CGTextBoxGridStylePP::OnCancel() {
  // Puts the grid's values back into the members, so a colour or width that was never applied does
  // not turn up when the page is shown again.
  RefreshFromGrid();
  CPropertyPage::OnCancel();
}

// The group page.

IMPLEMENT_DYNAMIC(CGTextBoxGridGroupPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGTextBoxGridGroupPP, CPropertyPage)
  ON_BN_CLICKED(IDC_TBG_RESORT, OnRebuild)
  ON_BN_CLICKED(IDC_TBG_ALIGN, OnAlign)
  ON_BN_CLICKED(IDC_TBG_EQUAL_SIZE, OnEqualSize)
  ON_BN_CLICKED(IDC_TBG_DISTRIBUTE, OnDistribute)
  ON_BN_CLICKED(IDC_TBG_MAX_SIZE, OnMaxSize)
  ON_BN_CLICKED(IDC_TBG_FIRST_HALF, OnFirstHalf)
  ON_BN_CLICKED(IDC_TBG_SECOND_HALF, OnSecondHalf)
END_MESSAGE_MAP()

CGTextBoxGridGroupPP::CGTextBoxGridGroupPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_TBGRID_GROUP_PP, IDS_TBG_CAPTION_GROUP);
}

CGTextBoxGridGroupPP::~CGTextBoxGridGroupPP() = default;

// The group also calls this from SetDependent, possibly before the page is connected or has a
// window. Without a group it returns at once; without a window it updates the members alone.
void CGTextBoxGridGroupPP::Refresh() {
  if (!m_group)
    return;
  // Index 0 is the column button, the first of the radio group; Run translates it back the same
  // way.
  m_orientation = m_group->Orientierung() == CGTextBoxGridGroup::kColumn ? 0 : 1;
  m_number = m_group->Nummer();
  m_count = m_group->Anzahl();
  m_tolerance = m_group->Toleranz();
  m_from = m_group->RangeFrom();
  m_to = m_group->RangeTo();
  if (!GetSafeHwnd())
    return;
  UpdateData(FALSE);
  // In a dependent group the grid sets orientation and number, so these controls are disabled;
  // tolerance and range stay open to the user.
  const BOOL independent = m_group->Independent() ? TRUE : FALSE;
  for (int id : {IDC_TBG_GROUP_COLUMN, IDC_TBG_GROUP_ROW, IDC_TBG_GROUP_NUMBER})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(independent);
}

// Read anew each time the page comes to the front, since the group may have changed while another
// page was showing.
BOOL CGTextBoxGridGroupPP::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  Refresh();
  return result;
}

void CGTextBoxGridGroupPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Radio(exchange, IDC_TBG_GROUP_COLUMN, m_orientation);
  DDX_Text(exchange, IDC_TBG_GROUP_NUMBER, m_number);
  DDX_Text(exchange, IDC_TBG_GROUP_COUNT, m_count);
  DDX_Text(exchange, IDC_TBG_GROUP_TOLERANCE, m_tolerance);
  DDX_Text(exchange, IDC_TBG_FROM, m_from);
  DDX_Text(exchange, IDC_TBG_TO, m_to);
}

void CGTextBoxGridGroupPP::Run(const std::function<void()>& action) {
  if (!m_group)
    return;
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return;
  // Everything on the page goes to the group before the action, because gathering uses orientation
  // and tolerance and Range() uses the interval. The count is not handed over: it is derived from
  // the group's list.
  m_group->SetOrientierung(m_orientation == 0 ? CGTextBoxGridGroup::kColumn : CGTextBoxGridGroup::kRow);
  m_group->SetNummer(m_number);
  m_group->SetToleranz(m_tolerance);
  m_group->SetRange(m_from, m_to);
  action();
  m_group->Invalidate(1);
  // Shows the count after the action, which a rebuild may have changed.
  Refresh();
}

void CGTextBoxGridGroupPP::OnRebuild() {
  Run([this] { m_group->NeuAufbauen(); });
}
void CGTextBoxGridGroupPP::OnAlign() {
  // Range() is called inside the action, after Run has stored the interval; evaluated earlier, it
  // would cut the list by the former limits.
  Run([this] { m_group->AusrichtenListe(m_group->Range()); });
}
void CGTextBoxGridGroupPP::OnEqualSize() {
  Run([this] { m_group->GleicheGroesseListe(m_group->Range()); });
}
void CGTextBoxGridGroupPP::OnDistribute() {
  Run([this] { m_group->VerteilenListe(m_group->Range()); });
}
void CGTextBoxGridGroupPP::OnMaxSize() {
  Run([this] { m_group->MaxGroesseListe(m_group->Range()); });
}
void CGTextBoxGridGroupPP::OnFirstHalf() {
  // Halbieren fetches the range itself, so none is passed.
  Run([this] { m_group->Halbieren(false); });
}
void CGTextBoxGridGroupPP::OnSecondHalf() {
  // Keeps the lower half of a row's boxes or the right half of a column's, where OnFirstHalf keeps
  // the upper or left one.
  Run([this] { m_group->Halbieren(true); });
}

// The new-row dialog.

CTextGridGruppeNeuDialog::CTextGridGruppeNeuDialog(CWnd* parent)
    : CDialog3d(ZandrelDLL, IDD_TBGRID_NEW_GROUP, parent) {}

BOOL CTextGridGruppeNeuDialog::OnInitDialog() {
  const BOOL result = CDialog3d::OnInitDialog();
  SetWindowText(LoadZandrelString(IDS_TBG_CAPTION_NEW_GROUP));
  return result;
}

void CTextGridGruppeNeuDialog::DoDataExchange(CDataExchange* exchange) {
  CDialog3d::DoDataExchange(exchange);
  // OK moves the field into m_name while the window still exists, so the name can be read after
  // DoModal has returned.
  DDX_Text(exchange, IDC_TBG_NEW_NAME, m_name);
}
