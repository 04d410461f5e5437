/*
 * Edits a table's size, colours, fonts and grid lines on a copy held by the page. RefreshFromTable
 * fills the copy, and the controls and choosers change it while the table stays as it is. OnApply
 * validates the copy and hands it over in one go; OnCancel loads the table's values again, which
 * drops what was chosen.
 */
#include "zandrel/tables/GTabellenPP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageColor.h"
#include "zandrel/tables/GTabelle.h"

IMPLEMENT_DYNAMIC(CGTabellenPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGTabellenPP, CPropertyPage)
  ON_EN_CHANGE(IDC_TAB_ROWS, OnChanged)
  ON_EN_CHANGE(IDC_TAB_COLUMNS, OnChanged)
  ON_EN_CHANGE(IDC_TAB_LINE_WIDTH, OnChanged)
  ON_BN_CLICKED(IDC_TAB_DRAW_GRID, OnChanged)
  ON_BN_CLICKED(IDC_TAB_SEPARATE_HEADLINE, OnChanged)
  ON_BN_CLICKED(IDC_TAB_SEPARATE_FIRST_COLUMN, OnChanged)
  ON_BN_CLICKED(IDC_TAB_TEXT_COLOR, OnTextColor)
  ON_BN_CLICKED(IDC_TAB_GRID_COLOR, OnGridColor)
  ON_BN_CLICKED(IDC_TAB_MARK_COLOR, OnMarkColor)
  ON_BN_CLICKED(IDC_TAB_NORMAL_FONT, OnNormalFont)
  ON_BN_CLICKED(IDC_TAB_HEADING_FONT, OnHeadingFont)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGTabellenPP::CGTabellenPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GTABELLE_PP);
}

CGTabellenPP::~CGTabellenPP() = default;

// Fills the members and leaves the controls alone; they take the values with the next
// UpdateData(FALSE).
void CGTabellenPP::RefreshFromTable() {
  if (!m_table)
    return;
  m_rows = m_table->NrZeilen();
  m_columns = m_table->NrSpalten();
  const int flags = m_table->GridFlags();
  m_drawGrid = (flags & CGTabelle::kInnerLines) ? 1 : 0;
  m_separateHeadline = (flags & CGTabelle::kHeadingLine) ? 1 : 0;
  m_separateFirstColumn = (flags & CGTabelle::kFirstColumnLine) ? 1 : 0;
  m_lineWidth = m_table->GridLineWidth();
  m_gridColor = m_table->GridColor();
  m_textColor = m_table->TextColor();
  m_markColor = m_table->MarkColor();
  m_normalFont = m_table->NormalFont();
  m_headingFont = m_table->HeaderFont();
}

// Rows and columns are checked by the fields (1 to 1000) before Apply's own
// check sees them.
void CGTabellenPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_TAB_ROWS, m_rows);
  // The range check has to follow its own DDX call directly, because on failure it puts the focus
  // on the control exchanged last.
  DDV_MinMaxInt(exchange, m_rows, 1, 1000);
  DDX_Text(exchange, IDC_TAB_COLUMNS, m_columns);
  DDV_MinMaxInt(exchange, m_columns, 1, 1000);
  DDX_Check(exchange, IDC_TAB_DRAW_GRID, m_drawGrid);
  DDX_Check(exchange, IDC_TAB_SEPARATE_HEADLINE, m_separateHeadline);
  DDX_Check(exchange, IDC_TAB_SEPARATE_FIRST_COLUMN, m_separateFirstColumn);
  DDX_Text(exchange, IDC_TAB_LINE_WIDTH, m_lineWidth);
}

void CGTabellenPP::OnChanged() { SetModified(TRUE); }
void CGTabellenPP::OnTextColor() { PageColor::Choose(*this, m_textColor); }
void CGTabellenPP::OnGridColor() { PageColor::Choose(*this, m_gridColor); }
void CGTabellenPP::OnMarkColor() { PageColor::Choose(*this, m_markColor); }
void CGTabellenPP::OnNormalFont() { ChooseFont(m_normalFont); }
void CGTabellenPP::OnHeadingFont() { ChooseFont(m_headingFont); }

// The dialog opens on the size in points as the screen shows it; the page
// keeps the chosen size in points.
void CGTabellenPP::ChooseFont(LOGFONTW& font) {
  // Kept so that Cancel can undo the conversion below, which writes into the caller's font.
  const LONG before = font.lfHeight;
  CFont arial;
  // CreatePointFont takes tenths of a point: 12 points are passed as 120 and come back as a height
  // of -16 on a 96 dpi screen.
  if (arial.CreatePointFont(font.lfHeight * 10, L"Arial")) {
    LOGFONTW logical{};
    arial.GetLogFont(&logical);
    font.lfHeight = logical.lfHeight;
  }
  CFontDialog dialog(&font, 0x43, nullptr, this);
  if (dialog.DoModal() == IDOK && GetSafeHwnd()) {
    SetModified(TRUE);
    font = dialog.m_lf;
    // GetSize also counts in tenths, so 120 is kept as 12. This must follow the copy of m_lf,
    // which overwrites the height with logical units.
    font.lfHeight = dialog.GetSize() / 10;
  } else {
    font.lfHeight = before;
  }
}

// The first swatch that answers wins, and other controls fall through to the base class. The
// brushes are members because the control still paints with the returned handle after this handler
// has ended.
HBRUSH CGTabellenPP::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (HBRUSH swatch = PageColor::SwatchBrush(m_gridBrush, dc, window, IDC_TAB_GRID_SAMPLE, m_gridColor))
    return swatch;
  if (HBRUSH swatch = PageColor::SwatchBrush(m_textBrush, dc, window, IDC_TAB_TEXT_SAMPLE, m_textColor))
    return swatch;
  if (HBRUSH swatch = PageColor::SwatchBrush(m_markBrush, dc, window, IDC_TAB_MARK_SAMPLE, m_markColor))
    return swatch;
  return CPropertyPage::OnCtlColor(dc, window, kind);
}

BOOL CGTabellenPP::OnApply() {
  if (!m_table)
    return CPropertyPage::OnApply();
  // Returning FALSE keeps the sheet open with the failed field, and the table is unchanged.
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  // Covers a page that has no window, where the exchange and its range checks did not run.
  if (m_rows < 1 || m_columns < 1) {
    AfxMessageBox(L"Zeilen, Spalten > 0!", MB_ICONERROR);
    return FALSE;
  }
  m_table->SetForm(m_rows, m_columns);
  m_table->SetGridLineWidth(m_lineWidth);
  m_table->SetColors(m_textColor, m_gridColor, m_markColor);
  m_table->SetFonts(m_normalFont, m_headingFont);
  // Starts from the table's present flags, so that bits other than the three edited here survive.
  int flags = m_table->GridFlags();
  const int bits[3] = {CGTabelle::kInnerLines, CGTabelle::kHeadingLine, CGTabelle::kFirstColumnLine};
  const int on[3] = {m_drawGrid, m_separateHeadline, m_separateFirstColumn};
  for (int i = 0; i < 3; ++i)
    flags = on[i] ? (flags | bits[i]) : (flags & ~bits[i]);
  m_table->SetGridFlags(flags);
  m_table->Invalidate(1);
  m_table->LookupParams(2);
  return CPropertyPage::OnApply();
}

// Reloads the copy so that rejected choices do not reach the table with a later OnApply.
void CGTabellenPP::OnCancel() {
  RefreshFromTable();
  CPropertyPage::OnCancel();
}
