/*
 * Edits a private copy of one rectangle's values and hands it over on Apply. The numbers exist
 * twice, as floats and as the texts the edit boxes exchange, so whatever sets a float also has to
 * format its text. The rectangle pushes its own changes in through the setters and then decides
 * whether the controls are rewritten. Cancel copies the rectangle's values back over the edits.
 */
#include "zandrel/GRectanglePP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/GRectangle.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageColor.h"
#include "zandrel/PageNumbers.h"

IMPLEMENT_DYNAMIC(CGRectanglePP, CPropertyPage)

BEGIN_MESSAGE_MAP(CGRectanglePP, CPropertyPage)
  ON_EN_CHANGE(IDC_GR_XPOS, OnChanged)
  ON_EN_CHANGE(IDC_GR_YPOS, OnChanged)
  ON_EN_CHANGE(IDC_GR_WIDTH, OnChanged)
  ON_EN_CHANGE(IDC_GR_HEIGHT, OnChanged)
  ON_BN_CLICKED(IDC_GR_TRANSPARENT, OnChanged)
  ON_BN_CLICKED(IDC_GR_NO_BACKGROUND, OnChanged)
  ON_BN_CLICKED(IDC_GR_MOVE_ALONG, OnChanged)
  ON_BN_CLICKED(IDC_GR_CHANGE_COLOR, OnChangeColor)
  ON_BN_CLICKED(IDC_GR_UNDO, OnUndo)
  ON_BN_CLICKED(IDC_GR_ALIGN, OnAlign)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// The template is taken from this library, whichever library's resources
// are current when a rectangle is made.
CGRectanglePP::CGRectanglePP() {
  // The template is named in the body instead of in the base's initializer, so that the switch is
  // already in force; it lasts until the constructor ends.
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GRECTANGLE_PP);
}

CGRectanglePP::~CGRectanglePP() = default;

void CGRectanglePP::FormatTexts() {
  m_xText = PageNumbers::Format(m_x);
  m_yText = PageNumbers::Format(m_y);
  m_widthText = PageNumbers::Format(m_width);
  m_heightText = PageNumbers::Format(m_height);
}

void CGRectanglePP::RefreshFromRectangle() {
  // Until Connect has been called there is nothing to copy, and the defaults stay.
  if (!m_rectangle)
    return;
  m_x = m_rectangle->XPos();
  m_y = m_rectangle->YPos();
  m_width = m_rectangle->Width();
  m_height = m_rectangle->Height();
  m_color = m_rectangle->Color();
  m_transparent = m_rectangle->Transparent();
  m_noBackground = m_rectangle->NoBackground();
  m_moveAlong = m_rectangle->Mitverschieben();
  FormatTexts();
  // This repaints the page, the colour swatch included, but does not rewrite the edit boxes; that
  // takes UpdateData(FALSE).
  if (GetSafeHwnd())
    ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
}

// Changes only the members; the rectangle follows with UpdateData(FALSE) when the change did not
// come from the page.
void CGRectanglePP::SetPosition(float x, float y) {
  m_x = x;
  m_y = y;
  m_xText = PageNumbers::Format(m_x);
  m_yText = PageNumbers::Format(m_y);
}

void CGRectanglePP::SetSizeValues(float width, float height) {
  m_width = width;
  m_height = height;
  m_widthText = PageNumbers::Format(m_width);
  m_heightText = PageNumbers::Format(m_height);
}

void CGRectanglePP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  // The edit boxes exchange plain text, so a half-typed number raises no message here; it is
  // parsed only in OnApply.
  DDX_Text(exchange, IDC_GR_XPOS, m_xText);
  DDX_Text(exchange, IDC_GR_YPOS, m_yText);
  DDX_Text(exchange, IDC_GR_WIDTH, m_widthText);
  DDX_Text(exchange, IDC_GR_HEIGHT, m_heightText);
  DDX_Check(exchange, IDC_GR_TRANSPARENT, m_transparent);
  DDX_Check(exchange, IDC_GR_NO_BACKGROUND, m_noBackground);
  DDX_Check(exchange, IDC_GR_MOVE_ALONG, m_moveAlong);
}

BOOL CGRectanglePP::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  if (m_tooltip.Create(this)) {
    m_tooltip.AddTool(GetDlgItem(IDC_GR_UNDO), LoadZandrelString(IDS_GM_UNDO_TOOLTIP));
    // The text is handed over once, so it has to be set before the window is created, as the
    // rectangle's Create does.
    m_tooltip.AddTool(GetDlgItem(IDC_GR_MODULE_INFO), m_tooltipText);
    m_tooltip.Activate(TRUE);
  }
  return result;
}

BOOL CGRectanglePP::PreTranslateMessage(MSG* message) {
  // The tooltip control has to see the mouse messages before they are dispatched, or it would not
  // know when to appear.
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.RelayEvent(message);
  return CPropertyPage::PreTranslateMessage(message);
}

BOOL CGRectanglePP::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  const struct {
    int id;
    bool on;
  } controls[] = {{IDC_GR_TRANSPARENT, m_enableTransparent}, {IDC_GR_HEIGHT, m_enableHeight},
                  {IDC_GR_WIDTH, m_enableWidth},             {IDC_GR_XPOS, m_enableX},
                  {IDC_GR_YPOS, m_enableY},                  {IDC_GR_MOVE_ALONG, m_enableMoveAlong}};
  // Applied on each activation, since the flags may have changed while the page was hidden; a
  // control that is absent is skipped.
  for (const auto& control : controls) {
    if (CWnd* window = GetDlgItem(control.id))
      window->EnableWindow(control.on);
  }
  return result;
}

void CGRectanglePP::OnChanged() { SetModified(TRUE); }

// Works on the page's colour; the rectangle receives it in OnApply.
void CGRectanglePP::OnChangeColor() { PageColor::Choose(*this, m_color); }

// The button stays hidden; the undo is reached through the layout view.
void CGRectanglePP::OnUndo() {
  if (m_rectangle)
    m_rectangle->Revert();
  // Revert has refreshed the page from the rectangle, so no edit is left to apply.
  SetModified(FALSE);
}

void CGRectanglePP::OnAlign() {
  if (m_rectangle)
    m_rectangle->DoAlign();
}

HBRUSH CGRectanglePP::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  if (HBRUSH swatch = PageColor::SwatchBrush(m_swatchBrush, dc, window, IDC_GR_COLOR, m_color))
    return swatch;
  return CPropertyPage::OnCtlColor(dc, window, kind);
}

BOOL CGRectanglePP::OnApply() {
  if (m_rectangle) {
    // Without a window the texts already held in the members are applied.
    if (GetSafeHwnd())
      UpdateData(TRUE);
    // The flags go first because ShiftPos reads the move-along flag to decide whether children
    // follow. The explicit Invalidate is needed for a pure colour or flag change, where neither
    // ShiftPos nor SetSize repaints.
    m_rectangle->TakePageAppearance(m_noBackground, m_moveAlong, m_transparent, m_color);
    m_rectangle->Invalidate(1);
    const float x = static_cast<float>(PageNumbers::Parse(m_xText));
    const float y = static_cast<float>(PageNumbers::Parse(m_yText));
    const float width = static_cast<float>(PageNumbers::Parse(m_widthText));
    const float height = static_cast<float>(PageNumbers::Parse(m_heightText));
    // Writing the parsed numbers back shows the user what was actually understood.
    m_xText = PageNumbers::Format(x);
    m_yText = PageNumbers::Format(y);
    m_widthText = PageNumbers::Format(width);
    m_heightText = PageNumbers::Format(height);
    if (GetSafeHwnd())
      UpdateData(FALSE);
    // Passing true keeps the rectangle from rewriting the controls. The keys are written last,
    // once the members hold the new geometry.
    m_rectangle->ShiftPos(x - m_rectangle->XPos(), y - m_rectangle->YPos(), true);
    m_rectangle->SetSize(width, height, true);
    m_rectangle->LookupParams(2);
  }
  return CPropertyPage::OnApply();
}

void CGRectanglePP::OnCancel() {
  // Discards the edits, so the page does not offer them again later.
  RefreshFromRectangle();
  CPropertyPage::OnCancel();
}
