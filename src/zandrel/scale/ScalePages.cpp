/*
 * Four property pages that edit one CGScaleGrid: its ranges and steps, its attachment to other
 * plots, its grid lines and its labels. Each page works on its own copies of the settings:
 * RefreshFromGrid loads them, DoDataExchange moves them to and from the controls, and OnApply
 * writes them back, has the grid repaint and calls LookupParams. OnCancel reloads the copies.
 * Setting a control from code raises the same notifications as typing, so m_filling is set around
 * fills to keep the page from counting them as edits. The attachment page also sets the lock flags
 * that decide what the scaling page offers.
 */
#include "zandrel/scale/ScalePages.h"

#include <clocale>
#include <cstdlib>

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageColor.h"
#include "zandrel/PageFont.h"
#include "zandrel/ZandrelModule.h"
#include "zandrel/format/FormatDialogs.h"
#include "zandrel/scale/Autoscaler.h"
#include "zandrel/scale/ScaleAttachPP.h"
#include "zandrel/scale/ScaleGrid.h"

namespace {

// "%g" keeps six significant digits, so 1234567 becomes "1.23457e+06", and a value that goes
// through the text and back has no more than that.
CString PageNumber(double value) {
  CString text;
  text.Format(L"%g", value);
  return text;
}

// A typed number as the scaling page reads it: "," is a decimal point, the
// value is single precision.
double ScalingNumber(CString& text) {
  // The caller's string is changed as well: "2,50" becomes "2.50", is read as 2.5 and comes back
  // as "2.5". A text that does not start with a number, an empty one included, reads as 0. The
  // single precision result is widened again, so "0.1" gives 0.10000000149 while the text still
  // shows 0.1.
  text.Replace(L',', L'.');
  const double value = static_cast<float>(_wtof(text.GetString()));
  text = PageNumber(value);
  return value;
}

// An id that the page has no control for is passed over, since GetDlgItem then returns null.
void Enable(CWnd& page, int id, bool on) {
  if (CWnd* control = page.GetDlgItem(id))
    control->EnableWindow(on ? TRUE : FALSE);
}

void Show(CWnd& page, int id, bool on) {
  if (CWnd* control = page.GetDlgItem(id))
    control->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// The item data is the power of a thousand: -3 for n is 10^-9, 2 for M is 10^6, and 0, shown as a
// dash, means no prefix. The current entry is selected by this number, not by its place in the
// list, so the order of the table can change without touching stored prefixes.
void FillPrefixes(CComboBoxX& combo, int current) {
  combo.ResetContent();
  static const struct {
    const wchar_t* text;
    int prefix;
  } prefixes[] = {{L"n", -3}, {L"\u00b5", -2}, {L"m", -1}, {L"\u2014", 0}, {L"k", 1}, {L"M", 2}, {L"G", 3}};
  for (const auto& prefix : prefixes)
    combo.AddItem(prefix.text, prefix.prefix);
  combo.SelectItemData(current);
}

// LR_SHARED leaves the icon with the system: callers must not destroy it, and loading it twice, as
// for the two propose buttons, yields the same handle.
HICON PageIcon(int id) {
  return static_cast<HICON>(
      ::LoadImageW(ZandrelInstanceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace

// ---------------------------------------------------------------------------
// CGScalePP

IMPLEMENT_DYNAMIC(CGScalePP, CPropertyPage3d)

BEGIN_MESSAGE_MAP(CGScalePP, CPropertyPage3d)
  ON_EN_CHANGE(IDC_SP_XSTART, OnChanged)
  ON_EN_CHANGE(IDC_SP_XEND, OnChanged)
  ON_EN_CHANGE(IDC_SP_XSTEP, OnChanged)
  ON_EN_CHANGE(IDC_SP_YSTART, OnChanged)
  ON_EN_CHANGE(IDC_SP_YEND, OnChanged)
  ON_EN_CHANGE(IDC_SP_YSTEP, OnChanged)
  ON_CBN_SELCHANGE(IDC_SP_XPREFIX, OnChanged)
  ON_CBN_SELCHANGE(IDC_SP_YPREFIX, OnChanged)
  ON_BN_CLICKED(IDC_SP_XAUTO, OnXAutoscale)
  ON_BN_CLICKED(IDC_SP_YAUTO, OnYAutoscale)
  ON_BN_CLICKED(IDC_SP_XPROPOSE, OnProposeX)
  ON_BN_CLICKED(IDC_SP_YPROPOSE, OnProposeY)
END_MESSAGE_MAP()

CGScalePP::CGScalePP() : CPropertyPage3d(ZandrelDLL, IDD_SCALE_PP) {}

CGScalePP::~CGScalePP() = default;

// A null grid leaves the page unconnected: refreshing does nothing and OnApply goes straight to
// the base class.
void CGScalePP::Connect(CGScaleGrid* grid) {
  m_grid = grid;
  RefreshFromGrid();
}

void CGScalePP::RefreshFromGrid() {
  if (!m_grid)
    return;
  // The grid keeps an ordered range plus a direction flag, while the page shows where the axis
  // starts and ends. Minimum 0, maximum 10 and the flag set give start 10 and end 0; OnApply
  // undoes this.
  const bool reversed = m_grid->XReversed() != 0;
  m_xStart = reversed ? m_grid->XMax() : m_grid->XMin();
  m_xEnd = reversed ? m_grid->XMin() : m_grid->XMax();
  m_xStep = m_grid->XStep();
  m_yStart = m_grid->YMin();
  m_yEnd = m_grid->YMax();
  m_yStep = m_grid->YStep();
  m_xPrefix = m_grid->XPrefix();
  m_yPrefix = m_grid->YPrefix();
  m_xAutoscale = m_grid->XAutoscale();
  m_yAutoscale = m_grid->YAutoscale();
  // The controls exchange these texts, not the numbers, so both have to be set together.
  m_xStartText = PageNumber(m_xStart);
  m_xEndText = PageNumber(m_xEnd);
  m_xStepText = PageNumber(m_xStep);
  m_yStartText = PageNumber(m_yStart);
  m_yEndText = PageNumber(m_yEnd);
  m_yStepText = PageNumber(m_yStep);
}

// Shows the page's copies as they stand; it does not read the grid, so RefreshFromGrid has to run
// first if the grid has changed.
void CGScalePP::ShowIfOpen() {
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

// The process's numeric locale is left at "C": the conversions of the
// other pages and the drawing expect it.
void CGScalePP::ReadTexts() {
  // _wtof takes its decimal point from this locale, so it must be set before the first conversion.
  // Under a locale with a decimal comma, "2.5" would stop at the point and give 2.
  std::setlocale(LC_NUMERIC, "C");
  m_xStart = ScalingNumber(m_xStartText);
  m_xEnd = ScalingNumber(m_xEndText);
  m_xStep = ScalingNumber(m_xStepText);
  m_yStart = ScalingNumber(m_yStartText);
  m_yEnd = ScalingNumber(m_yEndText);
  m_yStep = ScalingNumber(m_yStepText);
  if (!GetSafeHwnd())
    return;
  // The flag is put back to its earlier value, not cleared, so a call made during a larger fill
  // does not end that fill's protection. Without the flag, each SetDlgItemText would reach
  // OnChanged and mark the page modified.
  const bool wasFilling = m_filling;
  m_filling = true;
  SetDlgItemText(IDC_SP_XSTART, m_xStartText);
  SetDlgItemText(IDC_SP_XEND, m_xEndText);
  SetDlgItemText(IDC_SP_XSTEP, m_xStepText);
  SetDlgItemText(IDC_SP_YSTART, m_yStartText);
  SetDlgItemText(IDC_SP_YEND, m_yEndText);
  SetDlgItemText(IDC_SP_YSTEP, m_yStepText);
  m_filling = wasFilling;
}

// The six numbers travel as plain strings, so a decimal comma passes without a validation message.
// After UpdateData(TRUE) only the texts are current; m_xStart and the others follow when ReadTexts
// runs.
void CGScalePP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage3d::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_SP_XPREFIX, m_xPrefixCombo);
  DDX_Control(exchange, IDC_SP_YPREFIX, m_yPrefixCombo);
  DDX_Text(exchange, IDC_SP_XSTART, m_xStartText);
  DDX_Text(exchange, IDC_SP_XEND, m_xEndText);
  DDX_Text(exchange, IDC_SP_XSTEP, m_xStepText);
  DDX_Text(exchange, IDC_SP_YSTART, m_yStartText);
  DDX_Text(exchange, IDC_SP_YEND, m_yEndText);
  DDX_Text(exchange, IDC_SP_YSTEP, m_yStepText);
  DDX_Check(exchange, IDC_SP_XAUTO, m_xAutoscale);
  DDX_Check(exchange, IDC_SP_YAUTO, m_yAutoscale);
  if (exchange->m_bSaveAndValidate) {
    m_xPrefix = m_xPrefixCombo.GetSelectedItemData(m_xPrefix);
    m_yPrefix = m_yPrefixCombo.GetSelectedItemData(m_yPrefix);
  } else if (m_xPrefixCombo.GetCount() > 0) {
    // The base class already exchanges data while the dialog is being set up, when the lists are
    // still empty. There is nothing to select then, and FillPrefixes makes the first selection.
    m_xPrefixCombo.SelectItemData(m_xPrefix);
    m_yPrefixCombo.SelectItemData(m_yPrefix);
  }
}

BOOL CGScalePP::OnInitDialog() {
  // The base OnInitDialog runs UpdateData(FALSE), whose edit notifications must not mark a freshly
  // opened page as modified.
  m_filling = true;
  const BOOL result = CPropertyPage3d::OnInitDialog();
  SendDlgItemMessage(IDC_SP_XPROPOSE, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(PageIcon(IDI_SG_PROPOSE)));
  SendDlgItemMessage(IDC_SP_YPROPOSE, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(PageIcon(IDI_SG_PROPOSE)));
  if (m_tips.Create(this)) {
    m_tips.AddTool(GetDlgItem(IDC_SP_XPROPOSE), L"calculate value");
    m_tips.AddTool(GetDlgItem(IDC_SP_YPROPOSE), L"calculate value");
    m_tips.AddTool(GetDlgItem(IDC_SP_XLOCKED), L"Scaling is attached to another plot");
    m_tips.AddTool(GetDlgItem(IDC_SP_YLOCKED), L"Scaling is attached to another plot");
    m_tips.Activate(TRUE);
  }
  // Has to follow the base OnInitDialog, because DDX_Control attaches the combo objects to their
  // windows there.
  FillPrefixes(m_xPrefixCombo, m_xPrefix);
  FillPrefixes(m_yPrefixCombo, m_yPrefix);
  m_filling = false;
  return result;
}

// The tooltip window learns of mouse moves only through RelayEvent. The handle is tested because
// messages can arrive before the tips are created, or after creating them has failed.
BOOL CGScalePP::PreTranslateMessage(MSG* message) {
  if (m_tips.GetSafeHwnd())
    m_tips.RelayEvent(message);
  return CPropertyPage3d::PreTranslateMessage(message);
}

// An axis that follows another plot offers neither automatic scaling nor a
// proposal of its own.
BOOL CGScalePP::OnSetActive() {
  const BOOL result = CPropertyPage3d::OnSetActive();
  // Reloading on each activation picks up what another page has applied to the grid in the
  // meantime.
  RefreshFromGrid();
  m_filling = true;
  UpdateData(FALSE);
  m_filling = false;
  // The lock flags come from CGScaleAttachPP::SetLocks. A locked axis shows its lock mark in place
  // of the automatic box; with m_autoscaleBoxesEnabled off, an unlocked axis shows neither.
  Show(*this, IDC_SP_XAUTO, m_autoscaleBoxesEnabled && !m_xLocked);
  Show(*this, IDC_SP_YAUTO, m_autoscaleBoxesEnabled && !m_yLocked);
  Show(*this, IDC_SP_XLOCKED, m_xLocked != 0);
  Show(*this, IDC_SP_YLOCKED, m_yLocked != 0);
  // EnableAxis reads the check boxes themselves, so it must come after UpdateData(FALSE) has set
  // them.
  EnableAxis(true);
  EnableAxis(false);
  Enable(*this, IDC_SP_XPROPOSE, !m_xLocked);
  Enable(*this, IDC_SP_YPROPOSE, !m_yLocked);
  return result;
}

// The state is taken from the box, not from m_xAutoscale or m_yAutoscale, because the click
// handlers call this without an UpdateData and the members still hold the old state. Only start
// and end are greyed out; the step stays editable.
void CGScalePP::EnableAxis(bool x) {
  const bool automatic = IsDlgButtonChecked(x ? IDC_SP_XAUTO : IDC_SP_YAUTO) == BST_CHECKED;
  Enable(*this, x ? IDC_SP_XSTART : IDC_SP_YSTART, !automatic);
  Enable(*this, x ? IDC_SP_XEND : IDC_SP_YEND, !automatic);
}

void CGScalePP::OnChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

void CGScalePP::OnXAutoscale() {
  SetModified(TRUE);
  EnableAxis(true);
}

void CGScalePP::OnYAutoscale() {
  SetModified(TRUE);
  EnableAxis(false);
}

// Works out a step for the range as typed, applied or not: UpdateData fetches the texts, ReadTexts
// turns them into numbers, and only then can the range be passed on. Start and end are kept, and
// the grid sees the new step only in OnApply.
void CGScalePP::OnProposeX() {
  UpdateData(TRUE);
  ReadTexts();
  // The autoscaler works in single precision and leaves its result in this variable, which starts
  // as the current step.
  float step = static_cast<float>(m_xStep);
  CGAutoscaler::SetFinerScaling(static_cast<float>(m_xStart), static_cast<float>(m_xEnd), step);
  m_xStep = step;
  m_xStepText = PageNumber(m_xStep);
  SetDlgItemText(IDC_SP_XSTEP, m_xStepText);
  SetModified(TRUE);
}

void CGScalePP::OnProposeY() {
  UpdateData(TRUE);
  ReadTexts();
  float step = static_cast<float>(m_yStep);
  CGAutoscaler::SetFinerScaling(static_cast<float>(m_yStart), static_cast<float>(m_yEnd), step);
  m_yStep = step;
  m_yStepText = PageNumber(m_yStep);
  SetDlgItemText(IDC_SP_YSTEP, m_yStepText);
  SetModified(TRUE);
}

// The x axis may run either way (start above end reverses it); the y axis
// only upwards.
BOOL CGScalePP::OnApply() {
  if (!m_grid)
    return CPropertyPage3d::OnApply();
  if (GetSafeHwnd())
    UpdateData(TRUE);
  ReadTexts();
  // Tested before anything is written, so a refused page leaves the grid untouched. X from 10 to 0
  // passes, x from 5 to 5 does not; y from 10 to 0 fails, and so does a step of 0, which is also
  // what an empty step field gives. Returning FALSE tells the sheet that the page was not applied.
  if (!(m_xStart != m_xEnd) || !(m_yStart < m_yEnd) || !(m_xStep > 0) || !(m_yStep > 0)) {
    AfxMessageBox(LoadZandrelString(IDS_SG_INVALID_SCALING), MB_ICONEXCLAMATION | MB_OK);
    if (GetSafeHwnd())
      SetFocus();
    return FALSE;
  }
  CGScaleGrid& grid = *m_grid;
  // Start 10 and end 0 are stored as minimum 0 and maximum 10, with m_xReversed set to 1 below.
  const double xMin = m_xStart < m_xEnd ? m_xStart : m_xEnd;
  const double xMax = m_xStart < m_xEnd ? m_xEnd : m_xStart;
  // Compared before the grid is overwritten, since afterwards nothing would differ. It covers only
  // the limits and steps: turning 0 to 10 into 10 to 0 keeps both limits and leaves this at 0, as
  // does a new prefix or automatic setting alone.
  m_changed = 0;
  if (xMin != grid.m_xMin || xMax != grid.m_xMax || m_yStart != grid.m_yMin || m_yEnd != grid.m_yMax ||
      m_xStep != grid.m_xStep || m_yStep != grid.m_yStep)
    m_changed = 1;
  grid.m_xReversed = m_xStart > m_xEnd ? 1 : 0;
  grid.m_xMax = xMax;
  grid.m_xMin = xMin;
  grid.m_yMax = m_yEnd;
  grid.m_yMin = m_yStart;
  grid.m_xStep = m_xStep;
  grid.m_yStep = m_yStep;
  grid.m_xPrefix = m_xPrefix;
  grid.m_yPrefix = m_yPrefix;
  grid.m_xAutoscale = m_xAutoscale;
  grid.m_yAutoscale = m_yAutoscale;
  // These calls come after the last assignment so that they see the whole new range;
  // CallUpdateAttachedScales in between would pass on a half changed one.
  grid.LookupParams(2);
  grid.Invalidate(1);
  grid.CallUpdateAttachedScales();
  return CPropertyPage3d::OnApply();
}

// Drops the typed values from the members, which would otherwise keep them after the sheet is
// cancelled.
void CGScalePP::OnCancel() {
  RefreshFromGrid();
  CPropertyPage3d::OnCancel();
}

// ---------------------------------------------------------------------------
// CGScaleAttachPP

IMPLEMENT_DYNAMIC(CGScaleAttachPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGScaleAttachPP, CPropertyPage)
  ON_CBN_SELENDOK(IDC_SA_XPARTNER, OnXPartner)
  ON_CBN_SELENDOK(IDC_SA_YPARTNER, OnYPartner)
  ON_BN_CLICKED(IDC_SA_XAXIS_X, OnChanged)
  ON_BN_CLICKED(IDC_SA_XAXIS_Y, OnChanged)
  ON_BN_CLICKED(IDC_SA_XAXIS_Z, OnChanged)
  ON_BN_CLICKED(IDC_SA_YAXIS_X, OnChanged)
  ON_BN_CLICKED(IDC_SA_YAXIS_Y, OnChanged)
  ON_BN_CLICKED(IDC_SA_YAXIS_Z, OnChanged)
  ON_BN_CLICKED(IDC_SA_XAUTOPOS, OnChanged)
  ON_BN_CLICKED(IDC_SA_YAUTOPOS, OnChanged)
  ON_EN_CHANGE(IDC_SA_XFACTOR, OnChanged)
  ON_EN_CHANGE(IDC_SA_XOFFSET, OnChanged)
  ON_EN_CHANGE(IDC_SA_YFACTOR, OnChanged)
  ON_EN_CHANGE(IDC_SA_YOFFSET, OnChanged)
  ON_BN_CLICKED(IDC_SA_XDRAW, OnXDraw)
  ON_BN_CLICKED(IDC_SA_YDRAW, OnYDraw)
END_MESSAGE_MAP()

CGScaleAttachPP::CGScaleAttachPP() {
  // The dialog template is looked up through the current resource default, so Construct has to run
  // while this object is alive. Passing the id to the base class constructor would do the lookup
  // before the switch.
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_SCALE_ATTACH_PP);
}

CGScaleAttachPP::~CGScaleAttachPP() = default;

// Both pointers are set before refreshing because RefreshFromGrid also sets the locks on the
// scaling page. That page may be null; the locks are then skipped.
void CGScaleAttachPP::Connect(CGScaleGrid* grid, CGScalePP* scalePage) {
  m_grid = grid;
  m_scalePage = scalePage;
  RefreshFromGrid();
}

void CGScaleAttachPP::RefreshFromGrid() {
  if (!m_grid)
    return;
  m_twoDimensional = m_grid->m_twoDimensional;
  m_xAxisDrawn = m_grid->m_xAxisVisible;
  m_yAxisDrawn = m_grid->m_yAxisVisible;
  m_xPartner = m_grid->m_xPartner;
  m_yPartner = m_grid->m_yPartner;
  m_xPartnerAxis = m_grid->m_xPartnerAxis;
  m_yPartnerAxis = m_grid->m_yPartnerAxis;
  m_xFactor = m_grid->m_xFactor;
  m_xOffset = m_grid->m_xOffset;
  m_yFactor = m_grid->m_yFactor;
  m_yOffset = m_grid->m_yOffset;
  m_xAutoPosition = m_grid->m_xAutoPosition;
  m_yAutoPosition = m_grid->m_yAutoPosition;
  // Done even without a window, so the scaling page has correct locks although this page may never
  // have been opened.
  SetLocks();
  if (GetSafeHwnd()) {
    // OnChanged reads all controls back into the members, so a notification in the middle of the
    // fill could overwrite values not yet shown. The flag makes it return at once.
    m_filling = true;
    UpdateData(FALSE);
    FillCombos();
    EnableControls();
    m_filling = false;
  }
}

// An axis that follows a partner or is not drawn has no range of its own to
// edit.
void CGScaleAttachPP::SetLocks() {
  if (!m_scalePage)
    return;
  // The scaling page looks at these flags in OnSetActive, so a change shows there the next time it
  // is activated.
  m_scalePage->m_xLocked = (m_xPartner || !m_xAxisDrawn) ? 1 : 0;
  m_scalePage->m_yLocked = (m_yPartner || !m_yAxisDrawn) ? 1 : 0;
}

void CGScaleAttachPP::ShowIfOpen() {
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

// The radio groups give the index of the chosen button: 0 for the X button that starts the group,
// then 1 and 2. The partners and the draw boxes are missing here on purpose of order: their own
// click handlers keep those members current.
void CGScaleAttachPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Radio(exchange, IDC_SA_XAXIS_X, m_xPartnerAxis);
  DDX_Text(exchange, IDC_SA_XFACTOR, m_xFactor);
  DDX_Text(exchange, IDC_SA_XOFFSET, m_xOffset);
  DDX_Check(exchange, IDC_SA_XAUTOPOS, m_xAutoPosition);
  DDX_Radio(exchange, IDC_SA_YAXIS_X, m_yPartnerAxis);
  DDX_Text(exchange, IDC_SA_YFACTOR, m_yFactor);
  DDX_Text(exchange, IDC_SA_YOFFSET, m_yOffset);
  DDX_Check(exchange, IDC_SA_YAUTOPOS, m_yAutoPosition);
}

// The x axis can follow any scale grid of the page, the y axis also the
// modules of the 0x400 kind; never this grid itself.
void CGScaleAttachPP::FillCombos() {
  if (!m_grid)
    return;
  const struct {
    int id;
    unsigned mask;
    CGraphMod* partner;
  } combos[] = {{IDC_SA_XPARTNER, 0x2000, m_xPartner}, {IDC_SA_YPARTNER, 0x2400, m_yPartner}};
  for (const auto& entry : combos) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(entry.id));
    if (!combo)
      continue;
    combo->ResetContent();
    // The entry for no plot goes in while the list is empty; OnXPartner and OnYPartner count index
    // 0 as no partner.
    const int none = combo->AddString(LoadZandrelString(IDS_SG_NO_PLOT));
    combo->SetItemDataPtr(none, nullptr);
    // The list holds bare pointers, and a CObList does not delete its elements, so the modules
    // outlive it.
    CObList modules;
    m_grid->FindGraphMods(entry.mask, &modules, 1, m_grid);
    combo->SetCurSel(CGraphMod::FillCombo(*combo, &modules, entry.partner));
  }
}

// Decides from the members, not from the controls, so handlers must bring the members up to date
// before calling it.
void CGScaleAttachPP::EnableControls() {
  if (!GetSafeHwnd())
    return;
  const bool xAttached = m_xPartner != nullptr;
  const bool yAttached = m_yPartner != nullptr;
  // Axis choice, factor and offset need both a partner and a drawn axis; automatic position needs
  // only the partner.
  for (int id : {IDC_SA_XAXIS_X, IDC_SA_XAXIS_Y, IDC_SA_XAXIS_Z, IDC_SA_XFACTOR, IDC_SA_XOFFSET})
    Enable(*this, id, xAttached && m_xAxisDrawn);
  for (int id : {IDC_SA_YAXIS_X, IDC_SA_YAXIS_Y, IDC_SA_YAXIS_Z, IDC_SA_YFACTOR, IDC_SA_YOFFSET})
    Enable(*this, id, yAttached && m_yAxisDrawn);
  Enable(*this, IDC_SA_XAUTOPOS, xAttached);
  Enable(*this, IDC_SA_YAUTOPOS, yAttached);
  Enable(*this, IDC_SA_XPARTNER, m_xAxisDrawn != 0);
  Enable(*this, IDC_SA_YPARTNER, m_yAxisDrawn != 0);
  // The boxes follow the members here, which also restores the tick when OnXDraw or OnYDraw
  // refuses to switch off the last axis. CheckDlgButton sends no click, so those handlers are not
  // entered again.
  CheckDlgButton(IDC_SA_XDRAW, m_xAxisDrawn ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SA_YDRAW, m_yAxisDrawn ? BST_CHECKED : BST_UNCHECKED);
  if (m_twoDimensional) {
    // A two-dimensional grid offers to hide an axis only when it follows the same axis of another
    // scale grid: index 0 for x, index 1 for y. With x attached to a partner's y axis, to another
    // kind of module or to nothing, the box is hidden; dynamic_cast on a null partner simply
    // yields null.
    Show(*this, IDC_SA_XDRAW, m_xPartnerAxis == 0 && dynamic_cast<CGScaleGrid*>(m_xPartner));
    Show(*this, IDC_SA_YDRAW, m_yPartnerAxis == 1 && dynamic_cast<CGScaleGrid*>(m_yPartner));
  } else {
    Show(*this, IDC_SA_XDRAW, true);
    Show(*this, IDC_SA_YDRAW, true);
  }
  // Keeps the scaling page in step with choices that are not applied yet; OnCancel takes them back
  // through RefreshFromGrid.
  SetLocks();
}

BOOL CGScaleAttachPP::OnInitDialog() {
  // Covers the base call as well as the lists, since the base class fills the edit fields and
  // thereby raises OnChanged.
  m_filling = true;
  const BOOL result = CPropertyPage::OnInitDialog();
  FillCombos();
  EnableControls();
  m_filling = false;
  return result;
}

BOOL CGScaleAttachPP::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  RefreshFromGrid();
  return result;
}

void CGScaleAttachPP::OnChanged() {
  if (m_filling)
    return;
  // The members are read back at once because EnableControls depends on them: the chosen partner
  // axis, for one, decides whether a draw box is shown.
  UpdateData(TRUE);
  SetModified(TRUE);
  EnableControls();
}

void CGScaleAttachPP::OnXPartner() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SA_XPARTNER));
  const int index = combo->GetCurSel();
  // No selection is -1 and the entry for no plot is 0, so both give null. The cast from the
  // untyped item data checks nothing: each further entry must hold a CGraphMod pointer.
  m_xPartner = index > 0 ? static_cast<CGraphMod*>(combo->GetItemDataPtr(index)) : nullptr;
  SetModified(TRUE);
  EnableControls();
}

void CGScaleAttachPP::OnYPartner() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SA_YPARTNER));
  const int index = combo->GetCurSel();
  m_yPartner = index > 0 ? static_cast<CGraphMod*>(combo->GetItemDataPtr(index)) : nullptr;
  SetModified(TRUE);
  EnableControls();
}

// One axis is always drawn.
void CGScaleAttachPP::OnXDraw() {
  // With both axes drawn, a click hides x. With only x drawn, neither branch applies, m_xAxisDrawn
  // stays 1 and EnableControls ticks the box again.
  if (!m_xAxisDrawn)
    m_xAxisDrawn = 1;
  else if (m_yAxisDrawn)
    m_xAxisDrawn = 0;
  SetModified(TRUE);
  EnableControls();
}

void CGScaleAttachPP::OnYDraw() {
  if (!m_yAxisDrawn)
    m_yAxisDrawn = 1;
  else if (m_xAxisDrawn)
    m_yAxisDrawn = 0;
  SetModified(TRUE);
  EnableControls();
}

BOOL CGScaleAttachPP::OnApply() {
  if (!m_grid)
    return CPropertyPage::OnApply();
  // UpdateData fails when a factor or offset is not a number; the grid is then left as it was.
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  // A factor of 0 counts as 1. These corrections come before the comparison below, so typing 0
  // where the grid already has 1 is not a change.
  if (m_xFactor == 0)
    m_xFactor = 1.0f;
  if (m_yFactor == 0)
    m_yFactor = 1.0f;
  // Only one axis can place the grid automatically; if both boxes are ticked, y wins.
  if (m_yAutoPosition)
    m_xAutoPosition = 0;
  // An attached axis that is not drawn follows its partner with factor 1 and offset 0. Its fields
  // are disabled in that state, so numbers left in them from before must not take effect.
  if (m_xPartner && !m_xAxisDrawn) {
    m_xFactor = 1.0f;
    m_xOffset = 0;
  }
  if (m_yPartner && !m_yAxisDrawn) {
    m_yFactor = 1.0f;
    m_yOffset = 0;
  }
  CGScaleGrid& grid = *m_grid;
  // Has to be worked out before the assignments below make both sides equal.
  const bool changed = m_xPartner != grid.m_xPartner || m_yPartner != grid.m_yPartner ||
                       m_xPartnerAxis != grid.m_xPartnerAxis || m_yPartnerAxis != grid.m_yPartnerAxis ||
                       m_xOffset != grid.m_xOffset || m_yOffset != grid.m_yOffset || m_xFactor != grid.m_xFactor ||
                       m_yFactor != grid.m_yFactor || m_xAutoPosition != grid.m_xAutoPosition ||
                       m_yAutoPosition != grid.m_yAutoPosition || m_xAxisDrawn != grid.m_xAxisVisible ||
                       m_yAxisDrawn != grid.m_yAxisVisible;
  grid.m_xPartner = m_xPartner;
  grid.m_yPartner = m_yPartner;
  grid.m_xPartnerAxis = m_xPartnerAxis;
  grid.m_yPartnerAxis = m_yPartnerAxis;
  grid.m_xOffset = m_xOffset;
  grid.m_yOffset = m_yOffset;
  grid.m_xFactor = m_xFactor;
  grid.m_yFactor = m_yFactor;
  grid.m_xAutoPosition = m_xAutoPosition;
  grid.m_yAutoPosition = m_yAutoPosition;
  grid.m_xAxisVisible = m_xAxisDrawn;
  grid.m_yAxisVisible = m_yAxisDrawn;
  grid.UpdatePropPages();
  // The scaling page is given its locks and then reloaded from the grid, which by now holds the
  // new attachment.
  SetLocks();
  if (m_scalePage)
    m_scalePage->RefreshFromGrid();
  if (GetSafeHwnd()) {
    // Shows the corrected values, such as a 0 that became 1, without marking the page modified
    // again.
    m_filling = true;
    UpdateData(FALSE);
    m_filling = false;
  }
  grid.Invalidate(1);
  // The layout is marked modified only for a real change, whereas the repaint and the parameter
  // calls run on every apply.
  if (changed)
    grid.SetLayoutModified();
  grid.LookupParams(2);
  grid.LookupScaleAttachParams(2);
  return CPropertyPage::OnApply();
}

void CGScaleAttachPP::OnCancel() {
  // Besides the members, this puts back the scaling page's locks, which EnableControls had changed
  // with each choice.
  RefreshFromGrid();
  CPropertyPage::OnCancel();
}

// ---------------------------------------------------------------------------
// CGGridPP

IMPLEMENT_DYNAMIC(CGGridPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGGridPP, CPropertyPage)
  ON_EN_CHANGE(IDC_GP_AXIS_WIDTH, OnChanged)
  ON_EN_CHANGE(IDC_GP_TICK_LENGTH, OnChanged)
  ON_EN_CHANGE(IDC_GP_EXTRA_X_VALUE, OnChanged)
  ON_EN_CHANGE(IDC_GP_EXTRA_Y_VALUE, OnChanged)
  ON_EN_CHANGE(IDC_GP_GRID_WIDTH, OnChanged)
  ON_BN_CLICKED(IDC_GP_GRID_FRONT, OnChanged)
  ON_BN_CLICKED(IDC_GP_SHOW_GRID, OnShowGrid)
  ON_BN_CLICKED(IDC_GP_EXTRA_X, OnExtraX)
  ON_BN_CLICKED(IDC_GP_EXTRA_Y, OnExtraY)
  ON_BN_CLICKED(IDC_GP_AXIS_COLOR, OnAxisColour)
  ON_BN_CLICKED(IDC_GP_GRID_COLOR, OnGridColour)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGGridPP::CGGridPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GRID_PP);
}

CGGridPP::~CGGridPP() = default;

// Loads the members only. To show them in an open page, ShowIfOpen must follow, as in OnSetActive.
void CGGridPP::RefreshFromGrid() {
  if (!m_grid)
    return;
  m_axisColour = m_grid->m_axisColour;
  m_gridColour = m_grid->m_gridColour;
  m_showGrid = m_grid->m_showGrid;
  m_gridLineWidth = m_grid->m_gridLineWidth;
  m_gridInFront = m_grid->m_gridInFront;
  m_axisLineWidth = m_grid->m_axisLineWidth;
  m_tickLength = m_grid->m_tickLength;
  m_extraXOn = m_grid->m_extraXOn;
  m_extraYOn = m_grid->m_extraYOn;
  m_extraXValue = static_cast<float>(m_grid->m_extraX);
  m_extraYValue = static_cast<float>(m_grid->m_extraY);
}

void CGGridPP::ShowIfOpen() {
  if (GetSafeHwnd()) {
    // The boxes must be set before EnableGridControls, which reads them. The repaint makes the
    // colour swatches ask OnCtlColor again and so take the current colours.
    UpdateData(FALSE);
    EnableGridControls();
    Invalidate(TRUE);
  }
}

void CGGridPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_GP_AXIS_WIDTH, m_axisLineWidth);
  DDX_Text(exchange, IDC_GP_TICK_LENGTH, m_tickLength);
  DDX_Check(exchange, IDC_GP_EXTRA_X, m_extraXOn);
  DDX_Text(exchange, IDC_GP_EXTRA_X_VALUE, m_extraXValue);
  DDX_Check(exchange, IDC_GP_EXTRA_Y, m_extraYOn);
  DDX_Text(exchange, IDC_GP_EXTRA_Y_VALUE, m_extraYValue);
  DDX_Check(exchange, IDC_GP_SHOW_GRID, m_showGrid);
  DDX_Check(exchange, IDC_GP_GRID_FRONT, m_gridInFront);
  DDX_Text(exchange, IDC_GP_GRID_WIDTH, m_gridLineWidth);
}

// Grid lines replace the tick marks: the tick length matters only without
// them.
void CGGridPP::EnableGridControls() {
  // Read from the box because OnShowGrid calls this without updating m_showGrid.
  const bool grid = IsDlgButtonChecked(IDC_GP_SHOW_GRID) == BST_CHECKED;
  Enable(*this, IDC_GP_GRID_FRONT, grid);
  Enable(*this, IDC_GP_GRID_WIDTH, grid);
  Enable(*this, IDC_GP_GRID_COLOR, grid);
  Enable(*this, IDC_GP_TICK_LENGTH, !grid);
  Enable(*this, IDC_GP_EXTRA_X, m_extraXAllowed != 0);
  Enable(*this, IDC_GP_EXTRA_Y, m_extraYAllowed != 0);
  // A value field needs both the permission for the extra line and its ticked box; with either
  // missing it stays grey.
  Enable(*this, IDC_GP_EXTRA_X_VALUE, m_extraXAllowed && IsDlgButtonChecked(IDC_GP_EXTRA_X) == BST_CHECKED);
  Enable(*this, IDC_GP_EXTRA_Y_VALUE, m_extraYAllowed && IsDlgButtonChecked(IDC_GP_EXTRA_Y) == BST_CHECKED);
}

BOOL CGGridPP::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  RefreshFromGrid();
  // ShowIfOpen does not set the flag itself, so it is set around the call to keep OnChanged quiet.
  m_filling = true;
  ShowIfOpen();
  m_filling = false;
  return result;
}

void CGGridPP::OnChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

void CGGridPP::OnShowGrid() {
  SetModified(TRUE);
  EnableGridControls();
}

void CGGridPP::OnExtraX() {
  // Fetches the new state of the box into m_extraXOn, which the next line depends on.
  UpdateData(TRUE);
  Enable(*this, IDC_GP_EXTRA_X_VALUE, m_extraXOn != 0);
  SetModified(TRUE);
}

void CGGridPP::OnExtraY() {
  UpdateData(TRUE);
  Enable(*this, IDC_GP_EXTRA_Y_VALUE, m_extraYOn != 0);
  SetModified(TRUE);
}

// The page's copy of the colour is handed over, not the grid's; the grid takes it over in OnApply.
void CGGridPP::OnAxisColour() { PageColor::Choose(*this, m_axisColour); }

void CGGridPP::OnGridColour() { PageColor::Choose(*this, m_gridColour); }

// A non-null brush means the control was one of the swatches; other controls fall through to the
// base class. The brushes are members because Windows uses the returned handle after this handler
// has ended and does not take ownership of it.
HBRUSH CGGridPP::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (HBRUSH swatch = PageColor::SwatchBrush(m_axisBrush, dc, window, IDC_GP_AXIS_SWATCH, m_axisColour))
    return swatch;
  if (HBRUSH swatch = PageColor::SwatchBrush(m_gridBrush, dc, window, IDC_GP_GRID_SWATCH, m_gridColour))
    return swatch;
  return CPropertyPage::OnCtlColor(dc, window, kind);
}

BOOL CGGridPP::OnApply() {
  if (!m_grid)
    return CPropertyPage::OnApply();
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  CGScaleGrid& grid = *m_grid;
  grid.m_axisLineWidth = m_axisLineWidth;
  grid.m_gridLineWidth = m_gridLineWidth;
  grid.m_tickLength = m_tickLength;
  // The sign of the tick length carries the direction: -5 sets the flag to 1, while 0 and 5 set it
  // to 0. The length itself is stored with its sign.
  grid.m_ticksOutward = m_tickLength < 0 ? 1 : 0;
  grid.m_showGrid = m_showGrid;
  grid.m_gridInFront = m_gridInFront;
  grid.m_axisColour = m_axisColour;
  grid.m_gridColour = m_gridColour;
  grid.m_extraXOn = m_extraXOn;
  grid.m_extraYOn = m_extraYOn;
  grid.m_extraX = m_extraXValue;
  grid.m_extraY = m_extraYValue;
  grid.Invalidate(1);
  grid.LookupParams(2);
  return CPropertyPage::OnApply();
}

void CGGridPP::OnCancel() {
  RefreshFromGrid();
  CPropertyPage::OnCancel();
}

// ---------------------------------------------------------------------------
// CGTicksNLabelsPP

IMPLEMENT_DYNAMIC(CGTicksNLabelsPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGTicksNLabelsPP, CPropertyPage)
  ON_BN_CLICKED(IDC_TL_BELOW, OnChanged)
  ON_BN_CLICKED(IDC_TL_ABOVE, OnChanged)
  ON_BN_CLICKED(IDC_TL_LEFT, OnChanged)
  ON_BN_CLICKED(IDC_TL_RIGHT, OnChanged)
  ON_BN_CLICKED(IDC_TL_X_ALL, OnChanged)
  ON_BN_CLICKED(IDC_TL_X_HALF, OnChanged)
  ON_BN_CLICKED(IDC_TL_X_QUARTER, OnChanged)
  ON_BN_CLICKED(IDC_TL_Y_ALL, OnChanged)
  ON_BN_CLICKED(IDC_TL_Y_HALF, OnChanged)
  ON_BN_CLICKED(IDC_TL_Y_QUARTER, OnChanged)
  ON_EN_CHANGE(IDC_TL_XNAME, OnChanged)
  ON_EN_CHANGE(IDC_TL_YNAME, OnChanged)
  ON_BN_CLICKED(IDC_TL_FONT, OnFont)
  ON_BN_CLICKED(IDC_TL_FORMAT, OnFormat)
  ON_BN_CLICKED(IDC_TL_LABEL_COLOR, OnLabelColour)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// The font until the page is filled from its grid.
CGTicksNLabelsPP::CGTicksNLabelsPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_TICKS_PP);
  // A negative height asks for the height of the characters, a positive one for that of the whole
  // cell.
  m_font.lfHeight = -10;
  m_font.lfWeight = FW_NORMAL;
  lstrcpynW(m_font.lfFaceName, L"Courier New", LF_FACESIZE);
}

CGTicksNLabelsPP::~CGTicksNLabelsPP() = default;

void CGTicksNLabelsPP::RefreshFromGrid() {
  if (!m_grid)
    return;
  m_xLabelsBelow = m_grid->m_xLabelsBelow;
  m_xLabelsAbove = m_grid->m_xLabelsAbove;
  m_yLabelsLeft = m_grid->m_yLabelsLeft;
  m_yLabelsRight = m_grid->m_yLabelsRight;
  m_labelColour = m_grid->m_labelColour;
  m_font = m_grid->m_labelFont;
  m_xLabelStyle = m_grid->m_xLabelStyle;
  m_xDecimals = m_grid->m_xDecimals;
  m_yLabelStyle = m_grid->m_yLabelStyle;
  m_yDecimals = m_grid->m_yDecimals;
  m_xName = m_grid->m_xName;
  m_yName = m_grid->m_yName;
  m_xThinning = m_grid->m_xThinning;
  m_yThinning = m_grid->m_yThinning;
}

void CGTicksNLabelsPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Check(exchange, IDC_TL_BELOW, m_xLabelsBelow);
  DDX_Check(exchange, IDC_TL_ABOVE, m_xLabelsAbove);
  // The index within the group is the stored value: 0 for the button of all labels, 1 for half, 2
  // for a quarter.
  DDX_Radio(exchange, IDC_TL_X_ALL, m_xThinning);
  DDX_Check(exchange, IDC_TL_LEFT, m_yLabelsLeft);
  DDX_Check(exchange, IDC_TL_RIGHT, m_yLabelsRight);
  DDX_Radio(exchange, IDC_TL_Y_ALL, m_yThinning);
  DDX_Text(exchange, IDC_TL_XNAME, m_xName);
  DDX_Text(exchange, IDC_TL_YNAME, m_yName);
}

BOOL CGTicksNLabelsPP::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  RefreshFromGrid();
  m_filling = true;
  UpdateData(FALSE);
  m_filling = false;
  // Only greyed out, not cleared: a disabled box keeps its tick, so applying the page preserves
  // the label settings of an axis that is not drawn.
  Enable(*this, IDC_TL_LEFT, m_yAxisVisible != 0);
  Enable(*this, IDC_TL_RIGHT, m_yAxisVisible != 0);
  Enable(*this, IDC_TL_BELOW, m_xAxisVisible != 0);
  Enable(*this, IDC_TL_ABOVE, m_xAxisVisible != 0);
  Invalidate(TRUE);
  return result;
}

void CGTicksNLabelsPP::OnChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

// Without a grid there is no label font to pass along, so the page's own font takes its place.
void CGTicksNLabelsPP::OnFont() { PageFont::Choose(*this, m_font, m_grid ? m_grid->m_labelFont : m_font); }

// The size comes in tenths of a point, 120 for a 12 point font. Only the page's copy changes until
// OnApply.
void CGTicksNLabelsPP::TakeChosenFont(const LOGFONTW& chosen, int tenthsOfPoints) {
  SetModified(TRUE);
  m_font = PageFont::InPoints(chosen, tenthsOfPoints);
}

// The dialog starts from the page's copies, so formats chosen earlier and not yet applied show up
// again. Any answer but OK leaves them unchanged.
void CGTicksNLabelsPP::OnFormat() {
  CLabelFormatDlg dialog;
  dialog.m_xFormat = m_xLabelStyle;
  dialog.m_xPrecision = m_xDecimals;
  dialog.m_yFormat = m_yLabelStyle;
  dialog.m_yPrecision = m_yDecimals;
  INT_PTR answer;
  {
    // The inner block ends the resource switch as soon as the dialog closes, so nothing after it
    // runs with the switched default.
    const CSwitchResourceDefault switched(ZandrelInstanceHandle());
    answer = dialog.DoModal();
  }
  // DoModal runs a message loop of its own, in which the page's window can go away, so the handle
  // is tested again before it is used.
  if (answer == IDOK && GetSafeHwnd()) {
    SetModified(TRUE);
    m_xLabelStyle = dialog.m_xFormat;
    m_xDecimals = dialog.m_xPrecision;
    m_yLabelStyle = dialog.m_yFormat;
    m_yDecimals = dialog.m_yPrecision;
  }
  if (GetSafeHwnd())
    SetFocus();
}

void CGTicksNLabelsPP::OnLabelColour() { PageColor::Choose(*this, m_labelColour); }

HBRUSH CGTicksNLabelsPP::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (HBRUSH swatch = PageColor::SwatchBrush(m_labelBrush, dc, window, IDC_TL_LABEL_SWATCH, m_labelColour))
    return swatch;
  return CPropertyPage::OnCtlColor(dc, window, kind);
}

BOOL CGTicksNLabelsPP::OnApply() {
  if (!m_grid)
    return CPropertyPage::OnApply();
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  CGScaleGrid& grid = *m_grid;
  grid.m_xLabelsBelow = m_xLabelsBelow;
  grid.m_xLabelsAbove = m_xLabelsAbove;
  grid.m_yLabelsLeft = m_yLabelsLeft;
  grid.m_yLabelsRight = m_yLabelsRight;
  grid.m_labelColour = m_labelColour;
  grid.m_labelFont = m_font;
  grid.m_xLabelStyle = m_xLabelStyle;
  grid.m_xDecimals = m_xDecimals;
  grid.m_yLabelStyle = m_yLabelStyle;
  grid.m_yDecimals = m_yDecimals;
  grid.m_xThinning = m_xThinning;
  grid.m_yThinning = m_yThinning;
  grid.m_xName = m_xName;
  grid.m_yName = m_yName;
  grid.InvalidateMore();
  grid.LookupParams(2);
  return CPropertyPage::OnApply();
}

void CGTicksNLabelsPP::OnCancel() {
  // The colour, font and formats picked in their dialogs live only in the members; reloading is
  // what discards them.
  RefreshFromGrid();
  CPropertyPage::OnCancel();
}
