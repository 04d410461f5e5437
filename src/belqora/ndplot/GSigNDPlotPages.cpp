/*
 * Lets the user edit an N-dimensional plot through two property pages, one for display settings
 * and one for cell style. Each page works on its own copies: FillFromPlot takes the plot's
 * settings into the members and, once the window exists, on into the controls; OnApply goes the
 * opposite way and then invalidates the plot. Edits therefore reach the plot only on apply, and
 * OnCancel drops them by filling again. While a fill runs, m_filling is set so that notifications
 * caused by the page's own writes don't count as edits. Without a plot the pages neither fill nor
 * write anything.
 */
#include "belqora/ndplot/GSigNDPlotPages.h"

#include "belqora/LibResources.h"
#include "belqora/ndplot/DialogInit.h"
#include "belqora/ndplot/GSigNDPlot.h"
#include "dovrane/LibMgr.h"
#include "resource.h"
#include "undrava/SigCurveArray.h"

namespace {

// Schemes 0 to 6, the range that ColourTable tells apart. A new scheme needs a case there, a
// string in the dialog's initial data and a higher count here, or OnApply will ignore it.
const int kSchemeCount = 7;

// A missing button or an icon that fails to load leaves the page as it was, without an error.
void SetButtonIcon(CWnd* page, int id, int iconId, int size) {
  CWnd* button = page->GetDlgItem(id);
  if (!button)
    return;
  HANDLE icon = ::LoadImageW(BelqoraInstanceHandle(), MAKEINTRESOURCEW(iconId), IMAGE_ICON, size, size, 0);
  if (icon)
    button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

}  // namespace

// ---------------------------------------------------------------------------
// Display page

IMPLEMENT_DYNAMIC(CGSigNDPlotPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGSigNDPlotPP, CPropertyPage)
  ON_BN_CLICKED(IDC_ND_SCALE_X, OnScaleAlongX)
  ON_BN_CLICKED(IDC_ND_SCALE_Y, OnScaleAlongY)
  ON_BN_CLICKED(IDC_ND_Z_AUTO, OnZScaling)
  ON_BN_CLICKED(IDC_ND_Z_FIXED, OnZScaling)
  ON_CBN_SELCHANGE(IDC_ND_COLOR_SCHEME, OnColourScheme)
  ON_EN_CHANGE(IDC_ND_TITLE_BOX, OnTitleChanged)
  ON_CBN_SELCHANGE(IDC_ND_X_DIM, OnDimensionChosen)
  ON_CBN_SELCHANGE(IDC_ND_Y_DIM, OnDimensionChosen)
  ON_BN_CLICKED(IDC_ND_INFO, OnInfo)
END_MESSAGE_MAP()

// The templates come from this library, whichever library's resources are
// current when a plot is made.
CGSigNDPlotPP::CGSigNDPlotPP() {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(IDD_ND_DISPLAY_PP);
}

CGSigNDPlotPP::~CGSigNDPlotPP() = default;

// Also called by DatenMalen after it has found an automatic z range, so the open page follows the
// range being drawn. Before the window exists only the members are set; OnInitDialog calls this
// again to show them.
void CGSigNDPlotPP::FillFromPlot() {
  if (!m_plot)
    return;
  m_xDimension = m_plot->m_xDimension;
  m_yDimension = m_plot->m_yDimension;
  m_zDimension = m_plot->m_zDimension;
  m_colourScheme = m_plot->m_colourScheme;
  m_titleBoxName = m_plot->TitleBoxName();
  m_zFixed = m_plot->m_zFixed;
  m_zMin = m_plot->m_zMin;
  m_zMax = m_plot->m_zMax;
  // One mode becomes two check buttons: 1 presses x, 2 presses y, 0 leaves both up. OnApply folds
  // them back.
  m_scaleAlongX = m_plot->m_colourScaleMode == 1 ? 1 : 0;
  m_scaleAlongY = m_plot->m_colourScaleMode == 2 ? 1 : 0;
  if (GetSafeHwnd()) {
    // Writing the title box raises its change notification, which would enable Apply without the
    // flag. EnableControls comes after UpdateData because it reads the button states just written.
    m_filling = true;
    FillDimensionCombos();
    UpdateData(FALSE);
    EnableControls();
    m_filling = false;
  }
}

BOOL CGSigNDPlotPP::OnInitDialog() {
  // The base class already transfers the members to the controls here, so the flag must be up
  // first. The colour scheme is selected properly by the FillFromPlot at the end, when its list
  // has been filled.
  m_filling = true;
  CPropertyPage::OnInitDialog();
  // The colour schemes are the dialog's initial data.
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  if (HRSRC found = ::FindResourceW(BelqoraInstanceHandle(), MAKEINTRESOURCEW(IDD_ND_DISPLAY_PP),
                                    MAKEINTRESOURCEW(240))) {
    // The bytes belong to the loaded module, so nothing is released here.
    HGLOBAL loaded = ::LoadResource(BelqoraInstanceHandle(), found);
    const auto* bytes = static_cast<const unsigned char*>(::LockResource(loaded));
    const DWORD size = ::SizeofResource(BelqoraInstanceHandle(), found);
    // The position of a string in the list becomes the scheme number through DDX_CBIndex, so the
    // order has to match ColourTable: 0 standard, 1 gold, 6 the last grey.
    for (const std::wstring& text : DialogInitStrings(bytes, size, IDC_ND_COLOR_SCHEME))
      SendDlgItemMessage(IDC_ND_COLOR_SCHEME, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  SetButtonIcon(this, IDC_ND_SCALE_X, IDI_ND_SCALE_X, 16);
  SetButtonIcon(this, IDC_ND_SCALE_Y, IDI_ND_SCALE_Y, 16);
  // If the tip window can't be made, the page works without tips; PreTranslateMessage checks for
  // that.
  if (m_tips.Create(this)) {
    m_tips.AddTool(GetDlgItem(IDC_ND_INFO), LoadModuleString(IDS_BQ_ND_DATA_INFO));
    m_tips.AddTool(GetDlgItem(IDC_ND_SCALE_X), LoadModuleString(IDS_BQ_ND_SHOW_COLOR_SCALE));
    m_tips.AddTool(GetDlgItem(IDC_ND_SCALE_Y), LoadModuleString(IDS_BQ_ND_SHOW_COLOR_SCALE));
    m_tips.Activate(TRUE);
  }
  m_filling = false;
  FillFromPlot();
  return TRUE;
}

// The tips see mouse messages meant for the buttons only when these are relayed, and that must
// happen before the base class handles the message.
BOOL CGSigNDPlotPP::PreTranslateMessage(MSG* message) {
  if (m_tips.GetSafeHwnd())
    m_tips.RelayEvent(message);
  return CPropertyPage::PreTranslateMessage(message);
}

// The dimension lists are not exchanged here; FillDimensionCombos and ReadDimensions do that. Text
// that is no number in a z field makes UpdateData return FALSE.
void CGSigNDPlotPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_ND_TITLE_BOX, m_titleBoxName);
  DDX_CBIndex(exchange, IDC_ND_COLOR_SCHEME, m_colourScheme);
  // The radio index serves as the flag: 0 is the automatic button, 1 the next one in its group.
  DDX_Radio(exchange, IDC_ND_Z_AUTO, m_zFixed);
  DDX_Text(exchange, IDC_ND_Z_MIN, m_zMin);
  DDX_Text(exchange, IDC_ND_Z_MAX, m_zMax);
  DDX_Check(exchange, IDC_ND_SCALE_X, m_scaleAlongX);
  DDX_Check(exchange, IDC_ND_SCALE_Y, m_scaleAlongY);
}

// Offers dimensions 0 and 1 for x and y and only 2 for z, each entry carrying its number as item
// data. When NDim() is 0 the lists stay empty, nothing can be selected, and ReadDimensions keeps
// the old numbers.
void CGSigNDPlotPP::FillDimensionCombos() {
  CComboBox* combos[3] = {static_cast<CComboBox*>(GetDlgItem(IDC_ND_X_DIM)),
                          static_cast<CComboBox*>(GetDlgItem(IDC_ND_Y_DIM)),
                          static_cast<CComboBox*>(GetDlgItem(IDC_ND_Z_DIM))};
  for (CComboBox* combo : combos)
    if (combo)
      combo->ResetContent();
  if (!combos[0] || !combos[1] || !combos[2])
    return;
  if (m_plot && m_plot->NDim() > 0) {
    auto add = [this](CComboBox* combo, std::uint64_t d) {
      CString text;
      text.Format(L"%s  [%s]", m_plot->DimEinheit(d).GetString(), CGSigNDPlot::DimName(d).GetString());
      const int index = combo->AddString(text);
      combo->SetItemData(index, static_cast<DWORD_PTR>(d));
    };
    for (std::uint64_t d = 0; d < 2; ++d) {
      add(combos[0], d);
      add(combos[1], d);
    }
    add(combos[2], 2);
    // The lists open wide enough for the widest text of the x list.
    CClientDC dc(combos[0]);
    // Text is measured in the list's own font; with the default font of the device context the
    // widths would be off. The old font goes back before the context is released.
    CFont* old = dc.SelectObject(combos[0]->GetFont());
    int widest = 0;
    for (int i = 0; i < combos[0]->GetCount(); ++i) {
      CString text;
      combos[0]->GetLBText(i, text);
      // Eight pixels of margin: a text 92 wide asks for 100, and a list that opens only 80 wide is
      // widened to that.
      widest = std::max<int>(widest, dc.GetTextExtent(text).cx + 8);
    }
    if (old)
      dc.SelectObject(old);
    for (CComboBox* combo : combos)
      if (combo->GetDroppedWidth() < widest)
        combo->SetDroppedWidth(widest);
  }
  // Entries were added in the order of their dimensions, so the number also serves as the index.
  combos[0]->SetCurSel(static_cast<int>(m_xDimension));
  combos[1]->SetCurSel(static_cast<int>(m_yDimension));
  combos[2]->SetCurSel(0);
}

// Takes the number from the item data of the selected entry. A list without a selection, or a
// missing one, leaves the member unchanged.
void CGSigNDPlotPP::ReadDimensions() {
  auto selected = [this](int id, std::uint64_t fallback) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
    const int index = combo ? combo->GetCurSel() : CB_ERR;
    return index == CB_ERR ? fallback : static_cast<std::uint64_t>(combo->GetItemData(index));
  };
  m_xDimension = selected(IDC_ND_X_DIM, m_xDimension);
  m_yDimension = selected(IDC_ND_Y_DIM, m_yDimension);
  m_zDimension = selected(IDC_ND_Z_DIM, m_zDimension);
}

void CGSigNDPlotPP::Enable(int id, bool on) {
  if (CWnd* control = GetDlgItem(id))
    control->EnableWindow(on ? TRUE : FALSE);
}

bool CGSigNDPlotPP::Pressed(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

// Goes by the controls and not the members, so click handlers can call it before any transfer. The
// z limits are open only for a fixed range. The x and y lists are locked in colour-scale mode,
// where DemoDatenAnpassen sets the dimensions itself; the z list has a single entry and stays
// locked.
void CGSigNDPlotPP::EnableControls() {
  const bool fixed = IsDlgButtonChecked(IDC_ND_Z_FIXED) == BST_CHECKED;
  Enable(IDC_ND_Z_MIN, fixed);
  Enable(IDC_ND_Z_MAX, fixed);
  const bool scale = Pressed(IDC_ND_SCALE_X) || Pressed(IDC_ND_SCALE_Y);
  Enable(IDC_ND_X_DIM, !scale);
  Enable(IDC_ND_Y_DIM, !scale);
  Enable(IDC_ND_Z_DIM, false);
}

// Pressing one scale button releases the other, so the two don't stay pressed together; releasing
// both means mode 0. CheckDlgButton sends no click, so the handlers don't call each other.
void CGSigNDPlotPP::OnScaleAlongX() {
  if (Pressed(IDC_ND_SCALE_X))
    CheckDlgButton(IDC_ND_SCALE_Y, BST_UNCHECKED);
  EnableControls();
  SetModified(TRUE);
}

void CGSigNDPlotPP::OnScaleAlongY() {
  if (Pressed(IDC_ND_SCALE_Y))
    CheckDlgButton(IDC_ND_SCALE_X, BST_UNCHECKED);
  EnableControls();
  SetModified(TRUE);
}

void CGSigNDPlotPP::OnZScaling() {
  EnableControls();
  SetModified(TRUE);
}

void CGSigNDPlotPP::OnColourScheme() {
  EnableControls();
  SetModified(TRUE);
}

void CGSigNDPlotPP::OnTitleChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

void CGSigNDPlotPP::OnDimensionChosen() {
  ReadDimensions();
  SetModified(TRUE);
}

void CGSigNDPlotPP::OnInfo() {
  if (m_plot)
    m_plot->DatenInfoAnzeigen();
}

// A page that was not opened has no window and writes back the members from its last fill. With a
// window, a failed transfer returns FALSE before the plot is touched, which keeps the sheet open.
BOOL CGSigNDPlotPP::OnApply() {
  if (!m_plot)
    return CPropertyPage::OnApply();
  if (GetSafeHwnd()) {
    if (!UpdateData(TRUE))
      return FALSE;
    ReadDimensions();
  }
  if (m_xDimension == m_yDimension) {
    m_xDimension = 1;
    m_yDimension = 2;
  }
  m_plot->m_xDimension = m_xDimension;
  m_plot->m_yDimension = m_yDimension;
  m_plot->m_zDimension = m_zDimension;
  // With nothing selected the index is -1, and the plot keeps its scheme.
  if (m_colourScheme >= 0 && m_colourScheme < kSchemeCount)
    m_plot->m_colourScheme = m_colourScheme;
  m_plot->m_zFixed = m_zFixed;
  m_plot->m_zMin = m_zMin;
  m_plot->m_zMax = m_zMax;
  m_plot->m_colourScaleMode = m_scaleAlongX ? 1 : (m_scaleAlongY ? 2 : 0);
  m_plot->SetTitleBoxName(m_titleBoxName);
  // DrawData refills an existing ramp only when an axis partner is present, so a new fixed range
  // has to be put into it here. Limits 0 and 31 give 32 samples one apart. With a partner, the
  // next drawing replaces them by the partner's axis range and clears the fixed flag.
  if (m_plot->m_colourScaleMode && m_plot->m_zFixed)
    m_plot->DemoDatenAnpassen(m_plot->m_zMin, m_plot->m_zMax);
  m_plot->Invalidate(1);
  m_plot->LookupParams(2);
  return CPropertyPage::OnApply();
}

// Settings that were applied earlier stay, since the plot already holds them.
void CGSigNDPlotPP::OnCancel() {
  FillFromPlot();
  CPropertyPage::OnCancel();
}

// ---------------------------------------------------------------------------
// Style page

IMPLEMENT_DYNAMIC(CGSigNDStylePP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGSigNDStylePP, CPropertyPage)
  ON_BN_CLICKED(IDC_NS_SHAPE0, OnClicked)
  ON_BN_CLICKED(IDC_NS_SHAPE1, OnClicked)
  ON_BN_CLICKED(IDC_NS_SHAPE2, OnClicked)
  ON_BN_CLICKED(IDC_NS_SHAPE3, OnClicked)
  ON_BN_CLICKED(IDC_NS_X_FIXED, OnClicked)
  ON_BN_CLICKED(IDC_NS_X_MEAN, OnClicked)
  ON_BN_CLICKED(IDC_NS_X_INDIVIDUAL, OnClicked)
  ON_BN_CLICKED(IDC_NS_Y_FIXED, OnClicked)
  ON_BN_CLICKED(IDC_NS_Y_MEAN, OnClicked)
  ON_BN_CLICKED(IDC_NS_Y_INDIVIDUAL, OnClicked)
  ON_BN_CLICKED(IDC_NS_BY_VALUE, OnClicked)
  ON_BN_CLICKED(IDC_NS_SQUARE, OnClicked)
  ON_BN_CLICKED(IDC_NS_SMALL_FRONT, OnClicked)
  ON_EN_CHANGE(IDC_NS_X_SIZE, OnEdited)
  ON_EN_CHANGE(IDC_NS_X_FACTOR, OnEdited)
  ON_EN_CHANGE(IDC_NS_Y_SIZE, OnEdited)
  ON_EN_CHANGE(IDC_NS_Y_FACTOR, OnEdited)
END_MESSAGE_MAP()

CGSigNDStylePP::CGSigNDStylePP() {
  const CSwitchResourceDefault switched(BelqoraInstanceHandle());
  Construct(IDD_ND_STYLE_PP);
}

CGSigNDStylePP::~CGSigNDStylePP() = default;

void CGSigNDStylePP::FillFromPlot() {
  if (!m_plot)
    return;
  m_cellShape = m_plot->m_cellShape;
  m_tCellMode = m_plot->m_tCellMode;
  m_tCellFixed = m_plot->m_tCellFixed;
  m_tCellFactor = m_plot->m_tCellFactor;
  m_pointCellMode = m_plot->m_pointCellMode;
  m_pointCellFixed = m_plot->m_pointCellFixed;
  m_pointCellFactor = m_plot->m_pointCellFactor;
  m_sizeByValue = m_plot->m_sizeByValue;
  m_squareCells = m_plot->m_squareCells;
  m_smallCellsInFront = m_plot->m_smallCellsInFront;
  if (GetSafeHwnd()) {
    // Filling the four size fields raises their change notifications; OnEdited ignores them while
    // the flag is up.
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
  }
}

BOOL CGSigNDStylePP::OnInitDialog() {
  m_filling = true;
  CPropertyPage::OnInitDialog();
  const int shapes[4][2] = {
      {IDC_NS_SHAPE0, IDI_ND_SHAPE0}, {IDC_NS_SHAPE1, IDI_ND_SHAPE1}, {IDC_NS_SHAPE2, IDI_ND_SHAPE2},
      {IDC_NS_SHAPE3, IDI_ND_SHAPE3}};
  for (const auto& shape : shapes)
    SetButtonIcon(this, shape[0], shape[1], 32);
  m_filling = false;
  FillFromPlot();
  return TRUE;
}

void CGSigNDStylePP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  // The index is the shape CCellPainter draws: 1 and 3 are ellipses, 0 and 2 rectangles, and 2 and
  // 3 are outlined in the cell's own colour.
  DDX_Radio(exchange, IDC_NS_SHAPE0, m_cellShape);
  // Mode 0 takes the fixed size, of which FeldgroessenFinden uses half to each side: 3 gives 1.5.
  // Modes 1 and 2 both use the mean spacing times the factor.
  DDX_Radio(exchange, IDC_NS_X_FIXED, m_tCellMode);
  DDX_Text(exchange, IDC_NS_X_SIZE, m_tCellFixed);
  DDX_Text(exchange, IDC_NS_X_FACTOR, m_tCellFactor);
  DDX_Radio(exchange, IDC_NS_Y_FIXED, m_pointCellMode);
  DDX_Text(exchange, IDC_NS_Y_SIZE, m_pointCellFixed);
  DDX_Text(exchange, IDC_NS_Y_FACTOR, m_pointCellFactor);
  DDX_Check(exchange, IDC_NS_BY_VALUE, m_sizeByValue);
  DDX_Check(exchange, IDC_NS_SQUARE, m_squareCells);
  DDX_Check(exchange, IDC_NS_SMALL_FRONT, m_smallCellsInFront);
}

// Takes the whole page into the members, text fields included; the plot still waits for OnApply.
void CGSigNDStylePP::OnClicked() {
  if (m_filling)
    return;
  UpdateData(TRUE);
  SetModified(TRUE);
}

// No transfer while typing: a half-typed number such as a lone minus sign would fail and bring up
// a message at each key.
void CGSigNDStylePP::OnEdited() {
  if (!m_filling)
    SetModified(TRUE);
}

BOOL CGSigNDStylePP::OnApply() {
  if (!m_plot)
    return CPropertyPage::OnApply();
  // Checked before the first assignment, so a number that can't be read leaves the plot with its
  // complete old style.
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  m_plot->m_cellShape = m_cellShape;
  m_plot->m_tCellMode = m_tCellMode;
  m_plot->m_tCellFixed = m_tCellFixed;
  m_plot->m_tCellFactor = m_tCellFactor;
  m_plot->m_pointCellMode = m_pointCellMode;
  m_plot->m_pointCellFixed = m_pointCellFixed;
  m_plot->m_pointCellFactor = m_pointCellFactor;
  m_plot->m_sizeByValue = m_sizeByValue;
  m_plot->m_squareCells = m_squareCells;
  m_plot->m_smallCellsInFront = m_smallCellsInFront;
  m_plot->Invalidate(1);
  m_plot->LookupParams(2);
  return CPropertyPage::OnApply();
}

void CGSigNDStylePP::OnCancel() {
  FillFromPlot();
  CPropertyPage::OnCancel();
}
