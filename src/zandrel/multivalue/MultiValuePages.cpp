/*
 * Two property pages hold editable copies of a multi-value display's settings and hand them back
 * when applied. Connect stores the display pointer and RefreshFromDisplay fills the copies; once a
 * page has a window, dialog data exchange moves values between copies and controls. OnApply pushes
 * the result to the display, then invalidates it and calls its LookupParams, while OnCancel
 * reloads the copies. A page can exist without a window or a display, so the methods test for both
 * before using them.
 */
#include "zandrel/multivalue/MultiValuePages.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageFont.h"
#include "zandrel/format/FormatDialogs.h"
#include "zandrel/multivalue/MultiValueDisplay.h"

namespace {

// LR_SHARED leaves the icon with the system, so nothing here destroys it and loading the same icon
// for several buttons costs no further handle.
void MvSetIcon(CWnd& page, int id, int icon) {
  auto handle = static_cast<HICON>(
      ::LoadImageW(ZandrelInstanceHandle(), MAKEINTRESOURCEW(icon), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR | LR_SHARED));
  page.SendDlgItemMessage(id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(handle));
}

void MvAddTip(CToolTipCtrl& tips, CWnd& page, int id, const wchar_t* text) {
  if (CWnd* control = page.GetDlgItem(id))
    tips.AddTool(control, text);
}

}  // namespace

// ---------------------------------------------------------------------------
// CGMultiValuePP

IMPLEMENT_DYNAMIC(CGMultiValuePP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGMultiValuePP, CPropertyPage)
  ON_BN_CLICKED(IDC_MV_VERTICAL, OnChanged)
  ON_BN_CLICKED(IDC_MV_FLUSH_LEFT, OnChanged)
  ON_BN_CLICKED(IDC_MV_FLUSH_RIGHT, OnChanged)
  ON_BN_CLICKED(IDC_MV_AUTOMATIC, OnScalingMode)
  ON_BN_CLICKED(IDC_MV_FIXED, OnScalingMode)
  ON_BN_CLICKED(IDC_MV_INTERVAL, OnScalingMode)
  ON_BN_CLICKED(IDC_MV_BARS, OnChanged)
  ON_BN_CLICKED(IDC_MV_VALUES, OnChanged)
  ON_BN_CLICKED(IDC_MV_LABELS, OnChanged)
  ON_BN_CLICKED(IDC_MV_LIMITS, OnChanged)
  ON_BN_CLICKED(IDC_MV_SEPARATOR, OnChanged)
  ON_BN_CLICKED(IDC_MV_GRID, OnChanged)
  ON_EN_CHANGE(IDC_MV_FACTOR, OnChanged)
  ON_EN_CHANGE(IDC_MV_MIN, OnChanged)
  ON_EN_CHANGE(IDC_MV_MAX, OnChanged)
  ON_EN_CHANGE(IDC_MV_MIN_BARS, OnChanged)
  ON_BN_CLICKED(IDC_MV_FONT, OnFont)
  ON_BN_CLICKED(IDC_MV_FORMAT, OnFormat)
END_MESSAGE_MAP()

CGMultiValuePP::CGMultiValuePP() {
  // The switch has to be in force before Construct so that the template ID is resolved against
  // this library's resources and not those of the host program.
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_MULTIVALUE_PP);
}

CGMultiValuePP::~CGMultiValuePP() = default;

// The page keeps the bare pointer and does not own the display. With null the copies stay as they
// were, and OnApply then has nothing to write to.
void CGMultiValuePP::Connect(CGMultiValueDisplay* display) {
  m_display = display;
  RefreshFromDisplay();
}

void CGMultiValuePP::RefreshFromDisplay() {
  if (!m_display)
    return;
  const CGMultiValueDisplay& d = *m_display;
  m_font = d.m_font;
  m_arrangement = d.m_arrangement;
  m_scalingMode = d.ScalingMode();
  m_factor = d.Factor();
  m_rangeMin = d.RangeMin();
  m_rangeMax = d.RangeMax();
  m_showBars = d.m_showBars;
  m_showValues = d.m_showValues;
  m_showLimits = d.m_showLimits;
  m_showNames = d.m_showNames;
  m_separatorLine = d.m_separatorLine;
  m_gridLines = d.m_gridLines;
  m_numberFormat = d.m_numberFormat;
  m_precision = d.m_precision;
  m_minNumBars = d.m_minNumBars;
  // A property page gets its window when it is first shown. Before that only the copies are set,
  // and the exchange in OnInitDialog brings them to the controls.
  if (GetSafeHwnd()) {
    // While the flag is set OnChanged ignores notifications, so values filled in by the program do
    // not mark the page as modified.
    m_filling = true;
    UpdateData(FALSE);
    EnableScalingEdits();
    m_filling = false;
  }
}

void CGMultiValuePP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  // The edits are attached on the first exchange; EnableScalingEdits tests their handles because
  // it has nothing to switch before that.
  DDX_Control(exchange, IDC_MV_MAX, m_maxEdit);
  DDX_Control(exchange, IDC_MV_MIN, m_minEdit);
  DDX_Control(exchange, IDC_MV_FACTOR, m_factorEdit);
  DDX_Check(exchange, IDC_MV_BARS, m_showBars);
  DDX_Check(exchange, IDC_MV_LABELS, m_showNames);
  DDX_Check(exchange, IDC_MV_VALUES, m_showValues);
  DDX_Check(exchange, IDC_MV_LIMITS, m_showLimits);
  DDX_Radio(exchange, IDC_MV_VERTICAL, m_arrangement);
  // DDX_Radio stores the zero-based position within the button group. The two scaling buttons
  // after the first thus give 1 and 2, the values EnableScalingEdits compares with.
  DDX_Radio(exchange, IDC_MV_AUTOMATIC, m_scalingMode);
  // Text that is not a number ends the exchange at this point: members above already hold the new
  // input, those below keep their old values.
  DDX_Text(exchange, IDC_MV_FACTOR, m_factor);
  DDX_Check(exchange, IDC_MV_GRID, m_gridLines);
  DDX_Check(exchange, IDC_MV_SEPARATOR, m_separatorLine);
  DDX_Text(exchange, IDC_MV_MAX, m_rangeMax);
  DDX_Text(exchange, IDC_MV_MIN, m_rangeMin);
  DDX_Text(exchange, IDC_MV_MIN_BARS, m_minNumBars);
}

BOOL CGMultiValuePP::OnInitDialog() {
  m_filling = true;
  // The base call runs the first exchange, which attaches the edits and fills them. It therefore
  // comes after the flag is set and before EnableScalingEdits.
  const BOOL result = CPropertyPage::OnInitDialog();
  {
    const CSwitchResourceDefault switched(ZandrelInstanceHandle());
    MvSetIcon(*this, IDC_MV_VERTICAL, IDI_MV_VERTICAL);
    MvSetIcon(*this, IDC_MV_FLUSH_LEFT, IDI_MV_LEFT);
    MvSetIcon(*this, IDC_MV_FLUSH_RIGHT, IDI_MV_RIGHT);
    if (m_tips.Create(this)) {
      MvAddTip(m_tips, *this, IDC_MV_VERTICAL, L"vertical");
      MvAddTip(m_tips, *this, IDC_MV_FLUSH_LEFT, L"flush left");
      MvAddTip(m_tips, *this, IDC_MV_FLUSH_RIGHT, L"flush right");
      m_tips.Activate(TRUE);
    }
  }
  EnableScalingEdits();
  m_filling = false;
  return result;
}

// A tooltip control sees the mouse only through relayed messages. They are relayed before the base
// class, which may consume the message.
BOOL CGMultiValuePP::PreTranslateMessage(MSG* message) {
  if (m_tips.GetSafeHwnd())
    m_tips.RelayEvent(message);
  return CPropertyPage::PreTranslateMessage(message);
}

// Mode 1 opens the factor, mode 2 opens both limits, and mode 0 closes all three edits. A closed
// edit still takes part in the data exchange.
void CGMultiValuePP::EnableScalingEdits() {
  if (m_factorEdit.GetSafeHwnd())
    m_factorEdit.EnableWindow(m_scalingMode == 1);
  if (m_minEdit.GetSafeHwnd())
    m_minEdit.EnableWindow(m_scalingMode == 2);
  if (m_maxEdit.GetSafeHwnd())
    m_maxEdit.EnableWindow(m_scalingMode == 2);
}

void CGMultiValuePP::OnChanged() {
  if (!m_filling)
    SetModified(TRUE);
}

void CGMultiValuePP::OnScalingMode() {
  // This reads the whole page to get the new mode. The mode is exchanged ahead of the first
  // number, so the edits follow the click even when a number cannot be read.
  UpdateData(TRUE);
  EnableScalingEdits();
  SetModified(TRUE);
}

void CGMultiValuePP::OnFont() { PageFont::Choose(*this, m_font, m_display ? m_display->m_font : m_font); }

// The dialog works on its own values, and cancelling it leaves the page's copies alone. Accepted
// values stay in the page until OnApply.
void CGMultiValuePP::OnFormat() {
  CZahlenFormatDlg dialog;
  dialog.m_precision = m_precision;
  dialog.m_format = m_numberFormat;
  INT_PTR answer;
  {
    const CSwitchResourceDefault switched(ZandrelInstanceHandle());
    answer = dialog.DoModal();
  }
  // DoModal runs a message loop in which the page's window can disappear, hence the handle test
  // before the page is touched again.
  if (answer == IDOK && GetSafeHwnd()) {
    SetModified(TRUE);
    m_precision = dialog.m_precision;
    m_numberFormat = dialog.m_format;
  }
  if (GetSafeHwnd())
    SetFocus();
}

// The range is checked in every mode: in automatic mode the last drawing
// has stored its range.
BOOL CGMultiValuePP::OnApply() {
  if (!m_display)
    return CPropertyPage::OnApply();
  // Returning FALSE keeps the property sheet open. A number that cannot be read is reported by the
  // exchange itself.
  if (GetSafeHwnd() && !UpdateData(TRUE))
    return FALSE;
  // The negated comparison refuses equal limits as well as reversed ones, for example 5 and 5, and
  // also a limit that is not a number. The display has not been touched at this point.
  if (!(m_rangeMin < m_rangeMax)) {
    AfxMessageBox(L"Scaling interval invalid;\nplease change.", MB_ICONINFORMATION | MB_OK);
    return FALSE;
  }
  m_display->TakeDisplayPage(*this);
  m_display->Invalidate(1);
  m_display->LookupParams(2);
  return CPropertyPage::OnApply();
}

void CGMultiValuePP::OnCancel() {
  // The page object outlives its window, so discarded input is overwritten here and does not show
  // up when the page is opened again.
  RefreshFromDisplay();
  CPropertyPage::OnCancel();
}

// ---------------------------------------------------------------------------
// CGMultiValuePP2

IMPLEMENT_DYNAMIC(CGMultiValuePP2, CPropertyPage)

BEGIN_MESSAGE_MAP(CGMultiValuePP2, CPropertyPage)
  ON_BN_CLICKED(IDC_MV2_NAMES_LEFT, OnChanged)
  ON_BN_CLICKED(IDC_MV2_NAMES_CENTRED, OnChanged)
  ON_BN_CLICKED(IDC_MV2_NAMES_RIGHT, OnChanged)
  ON_BN_CLICKED(IDC_MV2_NAMES_ADAPTED, OnChanged)
  ON_BN_CLICKED(IDC_MV2_VALUES_LEFT, OnChanged)
  ON_BN_CLICKED(IDC_MV2_VALUES_CENTRED, OnChanged)
  ON_BN_CLICKED(IDC_MV2_VALUES_RIGHT, OnChanged)
  ON_BN_CLICKED(IDC_MV2_VALUES_ADAPTED, OnChanged)
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

CGMultiValuePP2::CGMultiValuePP2() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_MULTIVALUE_PP2);
}

CGMultiValuePP2::~CGMultiValuePP2() = default;

void CGMultiValuePP2::Connect(CGMultiValueDisplay* display) {
  m_display = display;
  RefreshFromDisplay();
}

// Only the two alignments have copies in this page. The slider positions go straight from the
// display to the controls in OnInitDialog and back in OnApply.
void CGMultiValuePP2::RefreshFromDisplay() {
  if (!m_display)
    return;
  m_namesAlignment = m_display->m_namesAlignment;
  m_valuesAlignment = m_display->m_valuesAlignment;
}

void CGMultiValuePP2::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_MV2_THICKNESS, m_thickness);
  DDX_Control(exchange, IDC_MV2_NAME_SHARE, m_nameShare);
  DDX_Control(exchange, IDC_MV2_BAR_AREA, m_barArea);
  DDX_Radio(exchange, IDC_MV2_NAMES_LEFT, m_namesAlignment);
  DDX_Radio(exchange, IDC_MV2_VALUES_LEFT, m_valuesAlignment);
}

BOOL CGMultiValuePP2::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  // The range comes before SetPos because a slider clips its position to the range: 120 would end
  // up as 100.
  for (CSliderCtrl* slider : {&m_thickness, &m_nameShare, &m_barArea})
    slider->SetRange(0, 100);
  {
    const CSwitchResourceDefault switched(ZandrelInstanceHandle());
    // The four arrays run in parallel: index i picks the icon and the tip for both the names
    // button and the values button. Another alignment needs an entry in each array and a higher
    // loop bound.
    const int icons[] = {IDI_MV_LEFT, IDI_MV_CENTRED, IDI_MV_RIGHT, IDI_MV_ADAPTED};
    const wchar_t* tips[] = {L"flush left", L"centered", L"flush right", L"adapted to orientation"};
    const int names[] = {IDC_MV2_NAMES_LEFT, IDC_MV2_NAMES_CENTRED, IDC_MV2_NAMES_RIGHT, IDC_MV2_NAMES_ADAPTED};
    const int values[] = {IDC_MV2_VALUES_LEFT, IDC_MV2_VALUES_CENTRED, IDC_MV2_VALUES_RIGHT, IDC_MV2_VALUES_ADAPTED};
    const bool tipsMade = m_tips.Create(this) != FALSE;
    for (int i = 0; i < 4; ++i) {
      MvSetIcon(*this, names[i], icons[i]);
      MvSetIcon(*this, values[i], icons[i]);
      if (tipsMade) {
        MvAddTip(m_tips, *this, names[i], tips[i]);
        MvAddTip(m_tips, *this, values[i], tips[i]);
      }
    }
    if (tipsMade)
      m_tips.Activate(TRUE);
  }
  if (m_display) {
    m_barArea.SetPos(m_display->m_barAreaShare);
    m_nameShare.SetPos(m_display->m_nameShare);
    m_thickness.SetPos(m_display->m_barThickness);
    for (CSliderCtrl* slider : {&m_thickness, &m_nameShare, &m_barArea})
      slider->Invalidate(TRUE);
  }
  return result;
}

BOOL CGMultiValuePP2::PreTranslateMessage(MSG* message) {
  if (m_tips.GetSafeHwnd())
    m_tips.RelayEvent(message);
  return CPropertyPage::PreTranslateMessage(message);
}

void CGMultiValuePP2::OnChanged() { SetModified(TRUE); }

// A slider counts as changed once the mouse lets it go.
void CGMultiValuePP2::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  // Dragging sends a stream of TB_THUMBTRACK codes that are passed over here. Moves made with the
  // keyboard finish with TB_ENDTRACK and so count as well.
  if (code == TB_ENDTRACK || code == TB_THUMBPOSITION)
    SetModified(TRUE);
  CPropertyPage::OnHScroll(code, position, bar);
}

BOOL CGMultiValuePP2::OnApply() {
  if (!m_display)
    return CPropertyPage::OnApply();
  // If the page was never shown there are no sliders to ask, and the display keeps its shares and
  // bar thickness.
  if (GetSafeHwnd()) {
    UpdateData(TRUE);
    m_display->m_barAreaShare = m_barArea.GetPos();
    m_display->m_nameShare = m_nameShare.GetPos();
    m_display->m_barThickness = m_thickness.GetPos();
  }
  m_display->m_namesAlignment = m_namesAlignment;
  m_display->m_valuesAlignment = m_valuesAlignment;
  m_display->Invalidate(1);
  m_display->LookupParams(2);
  return CPropertyPage::OnApply();
}

void CGMultiValuePP2::OnCancel() {
  RefreshFromDisplay();
  CPropertyPage::OnCancel();
}
