/*
 * Edits a line element's width, colour and line set on a property page that works on its own copy.
 * RefreshFromLine fills the copy from the connected line, the data exchange moves width and checks
 * between members and controls, and OnApply hands the values back and redraws the line. The colour
 * has no part in the exchange: it shows through the swatch, which is repainted when m_color
 * changes.
 */
#include "zandrel/elements/GLinePP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageColor.h"
#include "zandrel/elements/GLine.h"

IMPLEMENT_DYNAMIC(CGLinePP, CPropertyPage)

namespace {

// The six checks in the page's order, with their controls, icons and bits.
struct LineButton {
  int control;
  int icon;
  unsigned int bit;
};
// A row's index is also the index into m_checks and m_icons, so the three must stay in step. Row
// order is not bit order: row 0 carries bit 16, row 3 carries bit 1.
constexpr LineButton kLineButtons[6] = {
    {IDC_GL_FALLING, IDI_LINE_FALLING, CGLine::FallingDiagonal},
    {IDC_GL_RISING, IDI_LINE_RISING, CGLine::RisingDiagonal},
    {IDC_GL_LEFT, IDI_LINE_LEFT, CGLine::LeftEdge},
    {IDC_GL_TOP, IDI_LINE_TOP, CGLine::TopEdge},
    {IDC_GL_RIGHT, IDI_LINE_RIGHT, CGLine::RightEdge},
    {IDC_GL_BOTTOM, IDI_LINE_BOTTOM, CGLine::BottomEdge},
};

}  // namespace

BEGIN_MESSAGE_MAP(CGLinePP, CPropertyPage)
  ON_EN_CHANGE(IDC_GL_WIDTH, OnChanged)
  ON_BN_CLICKED(IDC_GL_TOP, OnChanged)
  ON_BN_CLICKED(IDC_GL_BOTTOM, OnChanged)
  ON_BN_CLICKED(IDC_GL_LEFT, OnChanged)
  ON_BN_CLICKED(IDC_GL_RIGHT, OnChanged)
  ON_BN_CLICKED(IDC_GL_FALLING, OnChanged)
  ON_BN_CLICKED(IDC_GL_RISING, OnChanged)
  ON_BN_CLICKED(IDC_GL_CHANGE_COLOR, OnChangeColor)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// The template is taken from this library, whichever library's resources
// are current when a line is made.
CGLinePP::CGLinePP() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  Construct(IDD_GLINE_PP);
}

CGLinePP::~CGLinePP() {
  // The icons are loaded without LR_SHARED and the buttons do not own them, so the page must
  // destroy them. Entries are null if the dialog was never shown.
  for (HICON icon : m_icons) {
    if (icon)
      DestroyIcon(icon);
  }
}

void CGLinePP::RefreshFromLine() {
  if (!m_line)
    return;
  m_width = m_line->LineWidth();
  m_color = m_line->LineColor();
  const unsigned int lines = m_line->LineSet();
  // A line set of 17 (16 + 1) checks rows 0 and 3 and clears the rest.
  for (int i = 0; i < 6; ++i)
    m_checks[i] = (lines & kLineButtons[i].bit) ? 1 : 0;
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
  }
}

void CGLinePP::SetWidthValue(float width) {
  m_width = width;
  if (GetSafeHwnd()) {
    // Only the width edit is written. A full UpdateData(FALSE) would also reset the checks from
    // m_checks and lose clicks not yet applied.
    CDataExchange exchange(this, FALSE);
    DDX_Text(&exchange, IDC_GL_WIDTH, m_width);
  }
}

void CGLinePP::SetColorValue(COLORREF color) {
  m_color = color;
  if (GetSafeHwnd()) {
    if (CWnd* swatch = GetDlgItem(IDC_GL_COLOR))
      swatch->Invalidate(TRUE);
  }
}

// Reads m_checks, not the buttons, so with an open window UpdateData(TRUE) has to come first. Rows
// 1 and 4 checked give 32 + 8 = 40.
unsigned int CGLinePP::CheckedLines() const {
  unsigned int lines = 0;
  for (int i = 0; i < 6; ++i) {
    if (m_checks[i])
      lines |= kLineButtons[i].bit;
  }
  return lines;
}

BOOL CGLinePP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const HINSTANCE library = ZandrelInstanceHandle();
  for (int i = 0; i < 6; ++i) {
    if (!m_icons[i])
      m_icons[i] = static_cast<HICON>(LoadImageW(library, MAKEINTRESOURCEW(kLineButtons[i].icon), IMAGE_ICON, 16, 16, 0));
    SendDlgItemMessageW(kLineButtons[i].control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icons[i]));
  }
  return TRUE;
}

void CGLinePP::DoDataExchange(CDataExchange* exchange) {
  CPropertyPage::DoDataExchange(exchange);
  DDX_Text(exchange, IDC_GL_WIDTH, m_width);
  // Must directly follow the width's DDX_Text, because a failed check returns the focus to the
  // control exchanged last.
  DDV_MinMaxFloat(exchange, m_width, 0.0f, 1000.0f);
  for (int i = 0; i < 6; ++i)
    DDX_Check(exchange, kLineButtons[i].control, m_checks[i]);
}

void CGLinePP::OnChanged() { SetModified(TRUE); }

void CGLinePP::OnChangeColor() { PageColor::Choose(*this, m_color); }

HBRUSH CGLinePP::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  // The system paints with the brush after this handler has returned, so it lives in a member
  // rather than in a local.
  if (HBRUSH swatch = PageColor::SwatchBrush(m_swatchBrush, dc, window, IDC_GL_COLOR, m_color))
    return swatch;
  return CPropertyPage::OnCtlColor(dc, window, kind);
}

// A width outside 0 to 1000 has been reported by the exchange; the page
// stays open with it rather than handing it on. The layout's modified flag
// is left to the sheet.
BOOL CGLinePP::OnApply() {
  if (m_line) {
    if (GetSafeHwnd() && !UpdateData(TRUE))
      return FALSE;
    m_line->TakePageValues(m_width, m_color, CheckedLines());
    m_line->Invalidate(1);
    m_line->LookupParams(2);
  }
  return CPropertyPage::OnApply();
}

void CGLinePP::OnCancel() {
  RefreshFromLine();
  CPropertyPage::OnCancel();
}
