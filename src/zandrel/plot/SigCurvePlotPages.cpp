/*
 * Lets the user edit a connected CGSigCurvePlot through three property pages: curve style, caption
 * boxes and cursor readout. Connect hands a page its plot, the page's members hold copies of
 * settings, and OnApply writes them back. While a page fills its own controls, m_filling keeps the
 * resulting notifications from counting as user edits. The cursor page also works live:
 * PositionSetzen stores a position and posts kCursorMessage, whose handler refills an outdated
 * list, computes the values and passes them to the chosen text box. Two pages share the combo
 * helpers, which store module pointers as item data.
 */
#include "zandrel/plot/SigCurvePlotPages.h"

#include <algorithm>

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "undrava/Signal.h"
#include "zandrel/LibResources.h"
#include "zandrel/ZandrelModule.h"
#include "zandrel/plot/SigCurvePlot.h"
#include "zandrel/text/GKeysTextBox.h"
#include "zandrel/text/GTextBox.h"

namespace {

// Passed to both FindGraphMods and VerifyGraphMod, so a box offered in a combo is checked against
// the same mask when it is applied.
constexpr unsigned kPpTextBoxMask = 1;
// Shown in the value column for a curve whose range does not include the cursor's x.
const wchar_t kPpNoValue[] = L"\u2014";

// The box combo: "(no text box)" first, then the candidates; the current
// box is selected (the first entry when it is not among them).
void PpFillBoxCombo(CComboBox& combo, CGraphMod* searcher, CGraphMod* top, bool fromTop, CGraphMod* current) {
  // The empty entry is added and selected before the early return, so a page without a plot or top
  // module still has a valid choice.
  combo.ResetContent();
  const int none = combo.AddString(LoadZandrelString(IDS_CP_NO_TEXT_BOX));
  combo.SetItemDataPtr(none, nullptr);
  combo.SetCurSel(0);
  if (!top || !searcher)
    return;
  CObList modules;
  searcher->FindGraphMods(kPpTextBoxMask, &modules, fromTop ? 1 : 0, nullptr);
  CGraphMod::FillCombo(combo, &modules, current);
  // Starts at 1 because entry 0 is the empty choice. Pointers are compared, not texts, so boxes
  // with equal names stay distinct.
  for (int i = 1; i < combo.GetCount(); ++i)
    if (current && combo.GetItemDataPtr(i) == current)
      combo.SetCurSel(i);
}

// Returns null for entry 0 and for CB_ERR (-1) alike. The item data is cast back to CGraphMod
// first, the type it was compared as during the fill; the downcast after that relies on
// kPpTextBoxMask having found text boxes.
CGTextBox* PpSelectedBox(CComboBox& combo) {
  const int selected = combo.GetCurSel();
  if (selected <= 0)
    return nullptr;
  return static_cast<CGTextBox*>(static_cast<CGraphMod*>(combo.GetItemDataPtr(selected)));
}

// The curve's text in the list: its name, its extended name alone when the
// name is empty, else both.
CString PpCurveText(const CSignal* curve) {
  // Name "Speed" with extended name "n1" gives "Speed (n1)"; an empty name gives "n1"; two empty
  // names give an empty text.
  CString text = curve->Name();
  if (!curve->ExtName().IsEmpty())
    text = text.IsEmpty() ? curve->ExtName() : text + L" (" + curve->ExtName() + L")";
  return text.Left(500);
}

}  // namespace

// ---------------------------------------------------------------------------
// "Curves"

IMPLEMENT_DYNAMIC(CGSigCurvePlotPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGSigCurvePlotPP, CPropertyPage)
  ON_CBN_SELCHANGE(IDC_CP_PLOT_TYPE, OnPlotType)
  ON_EN_CHANGE(IDC_CP_POINT_SIZE, OnChanged)
  ON_BN_CLICKED(IDC_CP_SYMBOL_X, OnChanged)
  ON_BN_CLICKED(IDC_CP_SYMBOL_O, OnChanged)
  ON_BN_CLICKED(IDC_CP_SYMBOL_SQUARE, OnChanged)
END_MESSAGE_MAP()

CGSigCurvePlotPP::CGSigCurvePlotPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_CURVEPLOT_PP);
  // Without PSP_HASHELP the sheet's Help button is not enabled for this page.
  m_psp.dwFlags &= ~PSP_HASHELP;
}

CGSigCurvePlotPP::~CGSigCurvePlotPP() = default;

void CGSigCurvePlotPP::Connect(CGSigCurvePlot* plot) {
  m_plot = plot;
  RefreshFromPlot();
}

// Before the window exists this just copies the values; the base's OnInitDialog shows them later.
// Without a plot the members stay as they are.
void CGSigCurvePlotPP::RefreshFromPlot() {
  if (!m_plot)
    return;
  m_plotType = m_plot->m_plotStyle;
  m_pointSize = m_plot->m_pointSize;
  m_pointSymbol = m_plot->m_pointSymbol;
  if (GetSafeHwnd()) {
    // UpdateData sets the edit's text, which raises EN_CHANGE. The flag makes OnChanged ignore it,
    // so a mere refresh does not enable Apply.
    m_filling = true;
    UpdateData(FALSE);
    EnableSymbolControls();
    m_filling = false;
  }
}

void CGSigCurvePlotPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  // The combo index is stored directly as the plot style, so the order of the items added in
  // OnInitDialog must match the style values. The exchange comes before the point size, so the
  // type is already read when an invalid size ends the exchange.
  DDX_CBIndex(exchange, IDC_CP_PLOT_TYPE, m_plotType);
  DDX_Text(exchange, IDC_CP_POINT_SIZE, m_pointSize);
  // Exchanges the zero-based position within the radio group that starts at IDC_CP_SYMBOL_X, or -1
  // when no button is checked.
  DDX_Radio(exchange, IDC_CP_SYMBOL_X, m_pointSymbol);
}

BOOL CGSigCurvePlotPP::OnInitDialog() {
  m_filling = true;
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CP_PLOT_TYPE))) {
    // Filled before the base's exchange selects the plot type.
    for (const wchar_t* item : {L"Curve plot", L"Points", L"Curve + points", L"Histogram"})
      combo->AddString(item);
  }
  const BOOL result = CPropertyPage::OnInitDialog();
  EnableSymbolControls();
  m_filling = false;
  return result;
}

// Works from m_plotType, not from the combo, so the member must be current before the call. Size
// and symbol matter for the two styles that draw points; for the others the controls are greyed
// but keep their values.
void CGSigCurvePlotPP::EnableSymbolControls() {
  const bool symbols = m_plotType == CGSigCurvePlot::kPoints || m_plotType == CGSigCurvePlot::kLinesAndPoints;
  for (int id : {IDC_CP_POINT_SIZE, IDC_CP_SYMBOL_X, IDC_CP_SYMBOL_O, IDC_CP_SYMBOL_SQUARE})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(symbols);
}

void CGSigCurvePlotPP::OnPlotType() {
  SetModified(TRUE);
  // Brings m_plotType up to date; EnableSymbolControls would otherwise act on the previous type.
  UpdateData(TRUE);
  EnableSymbolControls();
}

void CGSigCurvePlotPP::OnChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

BOOL CGSigCurvePlotPP::OnApply() {
  // A page that was not opened has no controls to read; its members still hold what Connect
  // copied.
  if (GetSafeHwnd())
    UpdateData(TRUE);
  if (m_plot) {
    // Compared before the three assignments below, which would make both sides equal. The layout
    // is marked modified just for a real difference, while the parameter lookup and redraw run on
    // every apply with a plot.
    const bool changed = m_plotType != m_plot->m_plotStyle || m_pointSize != m_plot->m_pointSize ||
                         m_pointSymbol != m_plot->m_pointSymbol;
    m_plot->m_plotStyle = m_plotType;
    m_plot->m_pointSize = m_pointSize;
    m_plot->m_pointSymbol = m_pointSymbol;
    if (changed)
      m_plot->SetLayoutModified();
    m_plot->LookupParams(2);
    m_plot->Invalidate(1);
  }
  return CPropertyPage::OnApply();
}

void CGSigCurvePlotPP::OnCancel() {
  // Overwrites unapplied edits with the plot's present values, in the members and in the controls
  // if they exist.
  RefreshFromPlot();
  CPropertyPage::OnCancel();
}

// ---------------------------------------------------------------------------
// "Caption"

IMPLEMENT_DYNAMIC(CGLegendePP, CPropertyPage3d)

BEGIN_MESSAGE_MAP(CGLegendePP, CPropertyPage3d)
  ON_BN_CLICKED(IDC_CP_LEGEND_SHOW, OnShowCaptions)
  ON_BN_CLICKED(IDC_CP_TITLE_AUTO, OnChanged)
  ON_BN_CLICKED(IDC_CP_LEGEND_CONDENSED, OnChanged)
  ON_CBN_SELCHANGE(IDC_CP_TITLE_BOX, OnChanged)
  ON_CBN_SELCHANGE(IDC_CP_LEGEND_BOX, OnChanged)
END_MESSAGE_MAP()

CGLegendePP::CGLegendePP() : CPropertyPage3d(ZandrelDLL, IDD_LEGENDE_PP) {}

CGLegendePP::~CGLegendePP() = default;

void CGLegendePP::Connect(CGSigCurvePlot* plot) {
  m_plot = plot;
  m_top = plot ? plot->TopGraphModule() : nullptr;
  RefreshFromPlot();
}

void CGLegendePP::RefreshFromPlot() {
  if (!m_plot)
    return;
  // Fetched again at each refresh instead of relying on the module found in Connect.
  m_top = m_plot->TopGraphModule();
  m_titleEnabled = m_plot->m_titleEnabled;
  m_legendEnabled = m_plot->m_legendEnabled;
  m_condensed = m_plot->m_condensedLegend;
  if (GetSafeHwnd()) {
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
  }
}

void CGLegendePP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage3d::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_CP_TITLE_BOX, m_titleCombo);
  DDX_Control(exchange, IDC_CP_LEGEND_BOX, m_legendCombo);
  DDX_Check(exchange, IDC_CP_TITLE_AUTO, m_titleEnabled);
  DDX_Check(exchange, IDC_CP_LEGEND_SHOW, m_legendEnabled);
  DDX_Check(exchange, IDC_CP_LEGEND_CONDENSED, m_condensed);
}

BOOL CGLegendePP::OnInitDialog() {
  m_filling = true;
  // The base call must come first: its data exchange attaches m_titleCombo and m_legendCombo to
  // their windows, and filling them needs those windows.
  const BOOL result = CPropertyPage3d::OnInitDialog();
  {
    const CSwitchResourceDefault switched(ZandrelInstanceHandle());
    if (m_plot) {
      m_top = m_plot->TopGraphModule();
      // The search flag is false for the title and true for the legend, matching the 0 and 1 that
      // OnApply passes to VerifyGraphMod. Change them together, or the page may offer boxes that
      // applying rejects.
      PpFillBoxCombo(m_titleCombo, m_plot, m_top, false, m_plot->TitleBox());
      PpFillBoxCombo(m_legendCombo, m_plot, m_top, true, m_plot->LegendBox());
    }
  }
  if (CWnd* condensed = GetDlgItem(IDC_CP_LEGEND_CONDENSED))
    condensed->EnableWindow(m_legendEnabled != 0);
  m_filling = false;
  return result;
}

void CGLegendePP::OnShowCaptions() {
  SetModified(TRUE);
  // Reads the check box into m_legendEnabled, which then decides whether the condensed option is
  // available.
  UpdateData(TRUE);
  if (CWnd* condensed = GetDlgItem(IDC_CP_LEGEND_CONDENSED))
    condensed->EnableWindow(m_legendEnabled != 0);
}

void CGLegendePP::OnChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

BOOL CGLegendePP::OnApply() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  if (!m_plot)
    return CPropertyPage3d::OnApply();
  CGSigCurvePlot& plot = *m_plot;
  bool changed = m_titleEnabled != plot.m_titleEnabled || m_legendEnabled != plot.m_legendEnabled ||
                 m_condensed != plot.m_condensedLegend;
  // Without a window the combo has no selection to read, so the plot's current box is kept.
  CGTextBox* title = GetSafeHwnd() ? PpSelectedBox(m_titleCombo) : plot.TitleBox();
  // The pointer dates from the filling of the combo, so it is verified before use. If there is no
  // box or it is rejected, the title is switched off and detached, so it cannot stay enabled
  // without a box.
  if (title && plot.VerifyGraphMod(kPpTextBoxMask, title, 0)) {
    plot.m_titleEnabled = m_titleEnabled;
    // Must precede SetTitleBox, after which the comparison could no longer show the difference.
    changed = changed || title != plot.TitleBox();
    plot.SetTitleBox(title);
  } else {
    plot.m_titleEnabled = 0;
    plot.SetTitleBox(nullptr);
  }
  CGTextBox* legend = GetSafeHwnd() ? PpSelectedBox(m_legendCombo) : plot.LegendBox();
  // Same scheme as for the title, but verified with the wider flag used to fill the legend's
  // combo.
  if (legend && plot.VerifyGraphMod(kPpTextBoxMask, legend, 1)) {
    plot.m_legendEnabled = m_legendEnabled;
    changed = changed || legend != plot.LegendBox();
    plot.SetLegendenBox(legend);
  } else {
    plot.m_legendEnabled = 0;
    plot.SetLegendenBox(nullptr);
  }
  plot.m_condensedLegend = m_condensed;
  plot.LookupParams(2);
  // Runs after the flags and both boxes are stored, so the legend update starts from the new
  // settings.
  plot.LegendeAktualisieren();
  if (changed)
    plot.SetLayoutModified();
  return CPropertyPage3d::OnApply();
}

void CGLegendePP::OnCancel() {
  RefreshFromPlot();
  CPropertyPage3d::OnCancel();
}

// ---------------------------------------------------------------------------
// "Values"

IMPLEMENT_DYNAMIC(CGPlotCursorPP, CPropertyPage3d)

BEGIN_MESSAGE_MAP(CGPlotCursorPP, CPropertyPage3d)
  ON_MESSAGE(CGPlotCursorPP::kCursorMessage, OnCursorMessage)
  ON_EN_KILLFOCUS(IDC_CP_CURSOR_X, OnXKillFocus)
  ON_BN_CLICKED(IDC_CP_READOUT, OnReadout)
  ON_BN_CLICKED(IDC_CP_X_BY_HAND, OnXByHand)
  ON_BN_CLICKED(IDC_CP_HARMONICS, OnHarmonics)
  ON_CBN_SELCHANGE(IDC_CP_READOUT_BOX, OnBoxChanged)
END_MESSAGE_MAP()

CGPlotCursorPP::CGPlotCursorPP() : CPropertyPage3d(ZandrelDLL, IDD_PLOT_CURSOR_PP) {
  m_label = LoadZandrelString(IDS_CP_POSITION);
}

CGPlotCursorPP::~CGPlotCursorPP() = default;

void CGPlotCursorPP::Connect(CGSigCurvePlot* plot) {
  m_plot = plot;
  m_top = plot ? plot->TopGraphModule() : nullptr;
  if (plot)
    m_readout = plot->m_cursorReadout;
}

void CGPlotCursorPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage3d::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_CP_VALUE_LIST, m_list);
  DDX_Control(exchange, IDC_CP_READOUT_BOX, m_boxCombo);
  DDX_Text(exchange, IDC_CP_CURSOR_X, m_cursorX);
  DDX_Text(exchange, IDC_CP_CURSOR_Y, m_cursorY);
  DDX_Check(exchange, IDC_CP_READOUT, m_readout);
  DDX_Check(exchange, IDC_CP_X_BY_HAND, m_xByHand);
  DDX_Check(exchange, IDC_CP_HARMONICS, m_harmonics);
}

BOOL CGPlotCursorPP::OnInitDialog() {
  m_filling = true;
  const BOOL result = CPropertyPage3d::OnInitDialog();
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  if (m_plot) {
    m_top = m_plot->TopGraphModule();
    // When the plot sits in a graph module, candidates are searched from that parent; otherwise
    // from the plot itself with the from-top flag set.
    CModule* parent = m_plot->ContainerModule();
    auto* graphParent = parent && parent->IsKindOf(RUNTIME_CLASS(CGraphMod)) ? static_cast<CGraphMod*>(parent) : nullptr;
    if (graphParent)
      PpFillBoxCombo(m_boxCombo, graphParent, m_top, false, m_plot->CursorTextBox());
    else
      PpFillBoxCombo(m_boxCombo, m_plot, m_top, true, m_plot->CursorTextBox());
  }
  m_boxCombo.EnableWindow(m_readout != 0);
  // The x edit accepts typing just in by-hand mode; otherwise the mouse position supplies it.
  SendDlgItemMessage(IDC_CP_CURSOR_X, EM_SETREADONLY, m_xByHand ? FALSE : TRUE, 0);
  m_listOutdated = 1;
  // Posted, not sent, so the handler runs after this function has created the columns that
  // KurvenListeFuellen sizes. The 1 asks for the edits and the list alone, without values or
  // readout.
  PostMessage(kCursorMessage, 1, 0);
  m_list.InsertColumn(0, L"Kurve", LVCFMT_LEFT, 170);
  m_list.InsertColumn(1, L"Farbe", LVCFMT_CENTER, 15);
  m_list.InsertColumn(2, L"Wert", LVCFMT_RIGHT, 40);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  if (m_tips.Create(this)) {
    if (CWnd* button = GetDlgItem(IDC_CP_X_BY_HAND))
      m_tips.AddTool(button, LoadZandrelString(IDS_CP_X_BY_HAND));
    m_tips.Activate(TRUE);
  }
  m_filling = false;
  return result;
}

BOOL CGPlotCursorPP::PreTranslateMessage(MSG* message) {
  // Messages can arrive before OnInitDialog has created the tooltip window, hence the handle
  // check.
  if (m_tips.GetSafeHwnd())
    m_tips.RelayEvent(message);
  return CPropertyPage3d::PreTranslateMessage(message);
}

BOOL CGPlotCursorPP::OnSetActive() {
  m_pageActive = 1;
  return CPropertyPage3d::OnSetActive();
}

BOOL CGPlotCursorPP::OnKillActive() {
  // Leaving the page also takes the cursor marks off the plot.
  m_pageActive = 0;
  if (m_plot)
    m_plot->RemoveCursorMarks();
  return CPropertyPage3d::OnKillActive();
}

// In by-hand mode the typed x wins: with 2.5 entered and the mouse at 7, m_cursorX stays 2.5 while
// y still follows the mouse. Without a window there are no list rows, so the text box gets the
// header line directly.
void CGPlotCursorPP::PositionSetzen(float x, float y) {
  m_cursorY = y;
  if (!m_xByHand)
    m_cursorX = x;
  if (GetSafeHwnd())
    PostMessage(kCursorMessage, 0, 0);
  else if (m_readout && m_plot && m_plot->CursorTextBox())
    ListeInTextbox(true);
}

// Reads the position from the members, not from the message, so several queued messages all show
// the latest one. The list is refilled before ComputeValues, which addresses rows through
// m_rowCurves.
LRESULT CGPlotCursorPP::OnCursorMessage(WPARAM wParam, LPARAM) {
  m_filling = true;
  // Only the two edits: the check boxes keep what the user clicked.
  CString text;
  text.Format(L"%g", m_cursorX);
  SetDlgItemText(IDC_CP_CURSOR_X, text);
  text.Format(L"%g", m_cursorY);
  SetDlgItemText(IDC_CP_CURSOR_Y, text);
  m_filling = false;
  if (m_listOutdated)
    KurvenListeFuellen();
  if (wParam != 0)
    return 0;
  ComputeValues();
  if (m_readout)
    ListeInTextbox(false);
  return 0;
}

// Keeps m_rowCurves parallel to the list: entry i belongs to row i. Null curves are skipped in
// both, and the closing null entry stands for "[Max - Min]".
void CGPlotCursorPP::KurvenListeFuellen() {
  m_list.DeleteAllItems();
  m_rowCurves.clear();
  if (m_plot) {
    for (CSignal* curve : m_plot->GetMergedCurveList()) {
      if (!curve)
        continue;
      const int row = m_list.InsertItem(m_list.GetItemCount(), PpCurveText(curve), curve);
      COLORREF colour = 0;
      float width = 0;
      m_plot->GetCurveColor(curve, colour, width);
      m_list.SetItemColors(row, 1, 0, colour, 0xffffff);
      m_rowCurves.push_back(curve);
    }
  }
  const int row = m_list.InsertItem(m_list.GetItemCount(), L"[Max - Min]", 0x505050, 0xdcdcdc, nullptr,
                                    kMaxMinRowData);
  m_list.SetItemData(row, kMaxMinRowData);
  m_rowCurves.push_back(nullptr);
  for (int column = 0; column < 3; ++column)
    m_list.AutosizeColumnWidth(column);
  m_listOutdated = 0;
}

void CGPlotCursorPP::ComputeValues() {
  bool any = false;
  float low = 0;
  float high = 0;
  CString text;
  for (std::size_t row = 0; row < m_rowCurves.size(); ++row) {
    const auto* curve = static_cast<const CSignal*>(m_rowCurves[row]);
    if (!curve) {
      text.Format(L"%5.2f", any ? high - low : 0.0f);
    } else if (curve->IsInRange(m_cursorX)) {
      const float value = curve->GetValue(m_cursorX);
      text.Format(L"%5.2f", value);
      low = any ? std::min(low, value) : value;
      high = any ? std::max(high, value) : value;
      any = true;
    } else {
      text = kPpNoValue;
    }
    m_list.SetItemText(static_cast<int>(row), 2, text);
  }
}

// Needs a plot, which ListeInTextbox checks beforehand. Label "Pos", x 12.5 and unit "s" give
// "Pos: 12.50 s".
CString CGPlotCursorPP::HeaderText() const {
  CString header;
  header.Format(L"%s: %5.2f %s", m_label.GetString(), m_cursorX, m_plot->XUnit().GetString());
  return header;
}

void CGPlotCursorPP::ListeInTextbox(bool headerOnly) {
  if (!m_plot)
    return;
  CGTextBox* box = m_plot->CursorTextBox();
  if (!box || !m_plot->VerifyGraphMod(kPpTextBoxMask, box, 1))
    return;
  const CString header = HeaderText();
  const int rows = headerOnly || !m_list.GetSafeHwnd() ? 0 : m_list.GetItemCount();
  // Bit 0x2 decides whether the box is handled as a CGKeysTextBox; the cast below depends on it.
  // Other boxes get one text with a line per row.
  if (box->SupportedDataSource() & 0x2) {
    auto* keys = static_cast<CGKeysTextBox*>(box);
    keys->ClearKeys(nullptr);
    keys->AddColorIndexKey(header, 0, nullptr, false);
    int colourIndex = 0;
    for (int row = 0; row < rows; ++row) {
      const auto* curve = row < static_cast<int>(m_rowCurves.size()) ? static_cast<const CSignal*>(m_rowCurves[row])
                                                                      : nullptr;
      // The "[Max - Min]" row has no curve and so takes the colour index of the curve before it,
      // or 0 when there is none.
      if (curve)
        colourIndex = curve->Color();
      CString key;
      key.Format(L"%s %s", m_list.GetItemText(row, 2).GetString(), m_list.GetItemText(row, 0).GetString());
      keys->AddColorIndexKey(key, colourIndex, nullptr, false);
    }
    keys->AddKeysCompleted();
  } else {
    CString text = header;
    for (int row = 0; row < rows; ++row) {
      CString line;
      line.Format(L"\r\n%s %s", m_list.GetItemText(row, 2).GetString(), m_list.GetItemText(row, 0).GetString());
      text += line;
    }
    box->SetTextStr(text);
  }
  box->Invalidate(1);
}

void CGPlotCursorPP::OnXKillFocus() {
  if (m_filling)
    return;
  CString text;
  GetDlgItemText(IDC_CP_CURSOR_X, text);
  // Accepts a decimal comma: "2,5" becomes 2.5. Text that does not begin with a number yields 0,
  // and the posted message then rewrites the edit with the parsed value.
  text.Replace(L',', L'.');
  m_cursorX = static_cast<float>(_wtof(text));
  PostMessage(kCursorMessage, 0, 0);
}

void CGPlotCursorPP::OnReadout() {
  // Reads this one check box; UpdateData would also parse the position edits.
  m_readout = IsDlgButtonChecked(IDC_CP_READOUT) ? 1 : 0;
  m_boxCombo.EnableWindow(m_readout != 0);
  SetModified(TRUE);
}

void CGPlotCursorPP::OnXByHand() {
  // By-hand mode belongs to the page and is not stored in the plot, so Apply is not enabled.
  m_xByHand = IsDlgButtonChecked(IDC_CP_X_BY_HAND) ? 1 : 0;
  SendDlgItemMessage(IDC_CP_CURSOR_X, EM_SETREADONLY, m_xByHand ? FALSE : TRUE, 0);
}

void CGPlotCursorPP::OnHarmonics() {
  m_harmonics = IsDlgButtonChecked(IDC_CP_HARMONICS) ? 1 : 0;
  SetModified(TRUE);
}

void CGPlotCursorPP::OnBoxChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

BOOL CGPlotCursorPP::OnApply() {
  if (!m_plot)
    return CPropertyPage3d::OnApply();
  CGTextBox* box = nullptr;
  if (GetSafeHwnd()) {
    m_readout = IsDlgButtonChecked(IDC_CP_READOUT) ? 1 : 0;
    box = PpSelectedBox(m_boxCombo);
  } else {
    box = m_plot->CursorTextBox();
  }
  // A readout needs a target, so choosing no box switches it off before the plot receives the
  // setting.
  if (!box)
    m_readout = 0;
  m_plot->m_cursorReadout = m_readout;
  m_plot->SetCursorBox(box);
  return CPropertyPage3d::OnApply();
}

void CGPlotCursorPP::OnCancel() {
  if (m_plot)
    m_readout = m_plot->m_cursorReadout;
  CPropertyPage3d::OnCancel();
}
