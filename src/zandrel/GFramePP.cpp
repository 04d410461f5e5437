/*
 * Shows and edits a frame's width, inner border and colour on a copy of the values.
 * RefreshFromFrame and the Set...Value methods carry the module's values to the page, and OnApply
 * carries edited ones back. The numbers exist twice, as float and as text, and the edit fields
 * exchange only the text. The page can be filled before its window exists, so each access to a
 * control first checks for the window.
 */
#include "zandrel/GFramePP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/GFrame.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageColor.h"
#include "zandrel/PageNumbers.h"

IMPLEMENT_DYNAMIC(CGFramePP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGFramePP, CPropertyPage)
  ON_EN_CHANGE(IDC_GF_WIDTH, OnChanged)
  ON_EN_CHANGE(IDC_GF_DISTANCE, OnChanged)
  ON_BN_CLICKED(IDC_GF_CHANGE_COLOR, OnChangeColor)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// The template is taken from this library, whichever library's resources
// are current when a frame is made.
CGFramePP::CGFramePP() {
  // Construct is called in the body because a base-class initialiser would run before the resource
  // switch takes effect.
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GFRAME_PP);
}

CGFramePP::~CGFramePP() = default;

void CGFramePP::RefreshFromFrame() {
  if (!m_frame)
    return;
  m_color = m_frame->FrameColor();
  m_width = m_frame->FrameWidth();
  m_border = m_frame->Border();
  m_widthText = PageNumbers::Format(m_width);
  m_borderText = PageNumbers::Format(m_border);
  // Without a window only the members are set; the first data exchange puts them into the controls
  // when the page is created.
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
  }
}

void CGFramePP::SetFrameWidthValue(float width) {
  m_width = width;
  m_widthText = PageNumbers::Format(width);
  if (GetSafeHwnd())
    SetDlgItemText(IDC_GF_WIDTH, m_widthText);
}

void CGFramePP::SetBorderValue(float border) {
  m_border = border;
  m_borderText = PageNumbers::Format(border);
  if (GetSafeHwnd())
    SetDlgItemText(IDC_GF_DISTANCE, m_borderText);
}

void CGFramePP::SetColorValue(COLORREF color) {
  m_color = color;
  if (GetSafeHwnd()) {
    if (CWnd* swatch = GetDlgItem(IDC_GF_COLOR))
      swatch->Invalidate(TRUE);
  }
}

void CGFramePP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_GF_WIDTH, m_widthText);
  DDX_Text(exchange, IDC_GF_DISTANCE, m_borderText);
}

void CGFramePP::OnChanged() { SetModified(TRUE); }

void CGFramePP::OnChangeColor() { PageColor::Choose(*this, m_color); }

HBRUSH CGFramePP::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  // A null brush means that the control is not the colour swatch, and the base class then chooses
  // its colours.
  if (HBRUSH swatch = PageColor::SwatchBrush(m_swatchBrush, dc, window, IDC_GF_COLOR, m_color))
    return swatch;
  return CPropertyPage::OnCtlColor(dc, window, kind);
}

// Nothing is written and nothing marked when the values are the module's.
BOOL CGFramePP::OnApply() {
  if (m_frame) {
    if (GetSafeHwnd())
      UpdateData(TRUE);
    // The typed text is parsed and formatted again, so the fields show the values as they were
    // understood.
    m_width = static_cast<float>(PageNumbers::Parse(m_widthText));
    m_border = static_cast<float>(PageNumbers::Parse(m_borderText));
    m_widthText = PageNumbers::Format(m_width);
    m_borderText = PageNumbers::Format(m_border);
    if (GetSafeHwnd())
      UpdateData(FALSE);
    if (m_color != m_frame->FrameColor() || m_width != m_frame->FrameWidth() || m_border != m_frame->Border()) {
      // All three values are taken at once instead of through the frame's setters, which would
      // write each one back to this page. Marking the layout, redrawing and storing therefore
      // follow explicitly, and the new values must be in place before LookupParams(2) stores them.
      m_frame->TakePageValues(m_width, m_border, m_color);
      m_frame->SetLayoutModified();
      m_frame->Invalidate(1);
      m_frame->LookupParams(2);
    }
  }
  return CPropertyPage::OnApply();
}

void CGFramePP::OnCancel() {
  // The page object outlives the sheet's window, so discarded edits would reappear at the next
  // opening if the module's values were not copied back.
  RefreshFromFrame();
  CPropertyPage::OnCancel();
}
