/*
 * Edits a bar's range and state colours in page copies, while the slider acts on the bar directly.
 * RefreshFromBar fills the copies from the module, and OnApply checks them, hands them over and
 * has them stored. Slider positions are converted with the page's range, whereas SetBarValue
 * limits the result to the module's range. Connect must come first, since without a bar these
 * steps do nothing.
 */
#include "zandrel/elements/GColoredBarPP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageColor.h"
#include "zandrel/elements/GColoredBar.h"

IMPLEMENT_DYNAMIC(CGColoredBarPP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGColoredBarPP, CPropertyPage)
  ON_EN_CHANGE(IDC_CB_MIN, OnChanged)
  ON_EN_CHANGE(IDC_CB_MAX, OnChanged)
  ON_COMMAND_RANGE(IDC_CB_COLOR_OK, IDC_CB_COLOR_AUX2, OnColourButton)
  ON_WM_DRAWITEM()
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

// The template is taken from this library, whichever library's resources
// are current when a bar is made.
CGColoredBarPP::CGColoredBarPP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GCOLOREDBAR_PP);
}

CGColoredBarPP::~CGColoredBarPP() = default;

void CGColoredBarPP::RefreshFromBar() {
  if (!m_bar)
    return;
  m_minimum = m_bar->Minimum();
  m_maximum = m_bar->Maximum();
  for (int i = 0; i < 5; ++i)
    m_colours[i] = m_bar->StateColor(i);
  // Before the window exists only the copies change; the dialog's first data exchange shows them.
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
  }
}

// An empty range stands the slider at 0 (a layout may store one).
int CGColoredBarPP::SliderPosition() const {
  if (!m_bar)
    return 0;
  // A value of 20 in a range of 0 to 50 gives position 40; fractions of a step are cut off.
  return static_cast<int>(CGColoredBar::Fraction(m_bar->Value(), m_minimum, m_maximum) * 100);
}

BOOL CGColoredBarPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The base call has to come first: its data exchange attaches m_slider to the control.
  m_slider.SetRange(0, 100);
  m_slider.SetPos(SliderPosition());
  return TRUE;
}

void CGColoredBarPP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_CB_SLIDER, m_slider);
  DDX_Text(exchange, IDC_CB_MIN, m_minimum);
  DDX_Text(exchange, IDC_CB_MAX, m_maximum);
}

void CGColoredBarPP::OnChanged() { SetModified(TRUE); }

// The button ids must be consecutive and in the order of the state colours, as the difference is
// the array index.
void CGColoredBarPP::OnColourButton(UINT id) { PageColor::Choose(*this, m_colours[id - IDC_CB_COLOR_OK]); }

void CGColoredBarPP::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
  if (id >= IDC_CB_COLOR_OK && id <= IDC_CB_COLOR_AUX2 && item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    CBrush brush(m_colours[id - IDC_CB_COLOR_OK]);
    CRect area(item->rcItem);
    dc->FillRect(&area, &brush);
    dc->DrawEdge(&area, item->itemAction == ODA_SELECT ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  CPropertyPage::OnDrawItem(id, item);
}

void CGColoredBarPP::ValueFromSlider() {
  // The reverse of SliderPosition: position 25 in a range of 10 to 50 gives 20.
  if (m_bar && m_slider.GetSafeHwnd())
    m_bar->SetBarValue(m_minimum + (m_maximum - m_minimum) * m_slider.GetPos() / 100.0);
}

void CGColoredBarPP::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar) {
  if (scrollBar && scrollBar->GetSafeHwnd() == m_slider.GetSafeHwnd())
    ValueFromSlider();
  CPropertyPage::OnHScroll(code, position, scrollBar);
}

bool CGColoredBarPP::RangeRefused() {
  if (m_maximum > m_minimum)
    return false;
  RefreshFromBar();
  AfxMessageBox(L"Der Minimalwert muß kleiner als der Maximalwert sein!.", MB_ICONEXCLAMATION);
  return true;
}

BOOL CGColoredBarPP::OnKillActive() {
  // The base class runs UpdateData, so the range tested next is the one in the edit fields.
  if (!CPropertyPage::OnKillActive())
    return FALSE;
  return RangeRefused() ? FALSE : TRUE;
}

BOOL CGColoredBarPP::OnApply() {
  if (m_bar) {
    if (GetSafeHwnd() && !UpdateData(TRUE))
      return FALSE;
    if (RangeRefused())
      return FALSE;
    m_bar->TakePageValues(m_minimum, m_maximum, m_colours);
    m_bar->Invalidate(1);
    m_bar->LookupParams(2);
    // Must follow LookupParams, which sets the value back to the minimum even when it writes; the
    // slider's position restores it.
    ValueFromSlider();
  }
  return CPropertyPage::OnApply();
}

void CGColoredBarPP::OnCancel() {
  RefreshFromBar();
  CPropertyPage::OnCancel();
}
