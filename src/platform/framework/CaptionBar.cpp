#include "framework/CaptionBar.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/Dc.h"
#include "framework/Frame.h"
#include "framework/MessageMap.h"
#include "framework/Resources.h"

IMPLEMENT_DYNAMIC(CMFCCaptionBar, CPane)

BEGIN_MESSAGE_MAP(CMFCCaptionBar, CPane)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

namespace {

const int kCaptionMargin = 6;
const int kCaptionGap = 8;
const int kCaptionCloseSize = 16;
const COLORREF kCaptionBack = RGB(255, 242, 180);
const COLORREF kCaptionBorder = RGB(190, 170, 110);
const COLORREF kCaptionText = RGB(0, 0, 0);
const COLORREF kCaptionButtonBack = RGB(250, 250, 250);
const UINT_PTR kCaptionButtonTool = 1;
const UINT_PTR kCaptionImageTool = 2;

// A tooltip's text: the title, and the description under it.
CString CaptionTipText(const CString& title, const CString& description) {
  return description.IsEmpty() ? title : title + L"\n" + description;
}

}  // namespace

COLORREF CMFCCaptionBar::GetBackgroundColor() { return kCaptionBack; }

CMFCCaptionBar::~CMFCCaptionBar() {
  if (m_hWnd)
    DestroyWindow();
  RemoveBitmap();
}

BOOL CMFCCaptionBar::Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight, BOOL bIsMessageBarMode) {
  if (m_hWnd || !pParentWnd)
    return FALSE;
  m_bIsMessageBarMode = bIsMessageBarMode;
  m_nHeightWanted = nHeight;
  const LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
  return CreatePane(cls, nullptr, (dwStyle & ~CBRS_ALIGN_ANY) | CBRS_TOP | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                    pParentWnd, uID, 0);
}

int CMFCCaptionBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    m_hFont = ::CreateFontIndirectW(&metrics.lfMessageFont);
  if (CBasePane::OnCreate(lpCreateStruct) == -1)
    return -1;
  m_hWndToolTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                    0, 0, 0, 0, m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
  if (m_hWndToolTip)
    ::SendMessageW(m_hWndToolTip, TTM_SETMAXTIPWIDTH, 0, 400);
  RecalcLayout();
  return 0;
}

void CMFCCaptionBar::OnDestroy() {
  if (m_hWndToolTip)
    ::DestroyWindow(m_hWndToolTip);
  m_hWndToolTip = nullptr;
  if (m_hFont)
    ::DeleteObject(m_hFont);
  m_hFont = nullptr;
  CBasePane::OnDestroy();
}

void CMFCCaptionBar::SetButton(LPCWSTR lpszLabel, UINT uiCmdUI, BarElementAlignment btnAlignment,
                               BOOL bHasDropDownArrow) {
  m_strButton = lpszLabel ? lpszLabel : L"";
  m_uiBtnID = uiCmdUI;
  m_btnAlignment = btnAlignment;
  m_bBtnHasDropDownArrow = bHasDropDownArrow;
  RecalcLayout();
}

void CMFCCaptionBar::SetButtonToolTip(LPCWSTR lpszToolTip, LPCWSTR lpszDescription) {
  m_strButtonToolTip = lpszToolTip ? lpszToolTip : L"";
  m_strButtonDescription = lpszDescription ? lpszDescription : L"";
  UpdateToolTips();
}

void CMFCCaptionBar::RemoveButton() {
  m_strButton.Empty();
  m_uiBtnID = 0;
  RecalcLayout();
}

void CMFCCaptionBar::SetText(const CString& strText, BarElementAlignment textAlignment) {
  m_strText = strText;
  m_textAlignment = textAlignment;
  RecalcLayout();
}

void CMFCCaptionBar::RemoveText() { SetText(CString(), m_textAlignment); }

void CMFCCaptionBar::SetBitmap(UINT uiBmpResID, COLORREF clrTransparent, BOOL bStretch,
                               BarElementAlignment bmpAlignment) {
  const LPCWSTR name = MAKEINTRESOURCEW(uiBmpResID);
  HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
  HBITMAP bitmap = module ? static_cast<HBITMAP>(::LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
                          : nullptr;
  SetBitmap(bitmap, clrTransparent, bStretch, bmpAlignment);
  if (bitmap)
    ::DeleteObject(bitmap);
}

void CMFCCaptionBar::SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch,
                               BarElementAlignment bmpAlignment) {
  RemoveBitmap();
  if (hBitmap)
    m_hBitmap = static_cast<HBITMAP>(::CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  BITMAP info{};
  if (m_hBitmap && ::GetObjectW(m_hBitmap, sizeof info, &info))
    m_sizeBitmap = CSize(info.bmWidth, info.bmHeight);
  m_clrTransparent = clrTransparent;
  m_bStretch = bStretch;
  m_bmpAlignment = bmpAlignment;
  RecalcLayout();
}

void CMFCCaptionBar::RemoveBitmap() {
  if (m_hBitmap)
    ::DeleteObject(m_hBitmap);
  m_hBitmap = nullptr;
  m_sizeBitmap = CSize();
  if (m_hWnd)
    RecalcLayout();
}

void CMFCCaptionBar::SetImageToolTip(LPCWSTR lpszToolTip, LPCWSTR lpszDescription) {
  m_strImageToolTip = lpszToolTip ? lpszToolTip : L"";
  m_strImageDescription = lpszDescription ? lpszDescription : L"";
  UpdateToolTips();
}

int CMFCCaptionBar::TextWidth(const CString& text) const {
  if (!m_hWnd || text.IsEmpty())
    return 0;
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = m_hFont ? ::SelectObject(dc, m_hFont) : nullptr;
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
  if (old)
    ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  return size.cx;
}

// The font's line with margins, or the picture's height when that is more
// (unless the picture stretches to the bar).
CSize CMFCCaptionBar::CalcFixedLayout(BOOL, BOOL) {
  if (m_nHeightWanted > 0)
    return CSize(0, m_nHeightWanted);
  int line = 16;
  if (m_hWnd) {
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = m_hFont ? ::SelectObject(dc, m_hFont) : nullptr;
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    line = metrics.tmHeight;
    if (old)
      ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
  }
  int height = line + 2 * kCaptionMargin + 4;
  if (m_hBitmap && !m_bStretch)
    height = std::max<int>(height, m_sizeBitmap.cy + 2 * kCaptionMargin);
  return CSize(0, height);
}

void CMFCCaptionBar::AdjustLayout() { RecalcLayout(); }

// The close box at the right end; left-aligned parts from the left in the
// order picture, text, button; right-aligned ones from the close box
// leftwards in the order button, text, picture. Centred parts go left.
void CMFCCaptionBar::RecalcLayout() {
  m_rectButton = m_rectImage = m_rectText = m_rectClose = CRect();
  if (!m_hWnd)
    return;
  CRect client;
  GetClientRect(&client);
  client.bottom -= 1;  // the line under the bar
  const int midY = client.top + client.Height() / 2;
  m_rectClose = CRect(client.right - kCaptionMargin - kCaptionCloseSize, midY - kCaptionCloseSize / 2,
                      client.right - kCaptionMargin, midY + kCaptionCloseSize / 2);
  int left = client.left + kCaptionMargin;
  int right = m_rectClose.left - kCaptionGap;

  CSize image = m_sizeBitmap;
  if (m_hBitmap && m_bStretch && image.cy > 0) {
    const int height = std::max<int>(client.Height() - 2, 1);
    image = CSize(MulDiv(image.cx, height, image.cy), height);
  }
  const int buttonWidth = m_strButton.IsEmpty() ? 0
                                                : TextWidth(m_strButton) + 16 + (m_bBtnHasDropDownArrow ? 10 : 0);
  const int buttonHeight = std::min<int>(client.Height() - 4, 22);
  const int textWidth = TextWidth(m_strText);
  const auto place = [&](bool atRight, int width, int height) {
    CRect rect;
    if (atRight) {
      rect = CRect(right - width, midY - height / 2, right, midY - height / 2 + height);
      right = rect.left - kCaptionGap;
    } else {
      rect = CRect(left, midY - height / 2, left + width, midY - height / 2 + height);
      left = rect.right + kCaptionGap;
    }
    return rect;
  };
  // Right-aligned parts first, so that a left text is cut at what they leave.
  if (!m_strButton.IsEmpty() && m_btnAlignment == ALIGN_RIGHT)
    m_rectButton = place(true, buttonWidth, buttonHeight);
  if (!m_strText.IsEmpty() && m_textAlignment == ALIGN_RIGHT)
    m_rectText = place(true, textWidth, client.Height());
  if (m_hBitmap && m_bmpAlignment == ALIGN_RIGHT)
    m_rectImage = place(true, image.cx, image.cy);
  if (m_hBitmap && m_bmpAlignment != ALIGN_RIGHT)
    m_rectImage = place(false, image.cx, image.cy);
  if (!m_strText.IsEmpty() && m_textAlignment != ALIGN_RIGHT)
    m_rectText = place(false, textWidth, client.Height());
  if (!m_strButton.IsEmpty() && m_btnAlignment != ALIGN_RIGHT)
    m_rectButton = place(false, buttonWidth, buttonHeight);
  if (m_rectText.right > m_rectClose.left - kCaptionGap && m_textAlignment != ALIGN_RIGHT)
    m_rectText.right = std::max<int>(m_rectText.left, (m_rectButton.IsRectEmpty() || m_btnAlignment != ALIGN_RIGHT
                                                           ? m_rectClose.left
                                                           : m_rectButton.left) -
                                                          kCaptionGap);
  UpdateToolTips();
  Invalidate();
}

// One tool over the button and one over the picture, each with its text.
void CMFCCaptionBar::UpdateToolTips() {
  if (!m_hWndToolTip)
    return;
  const struct {
    UINT_PTR id;
    CRect rect;
    CString text;
  } tools[] = {{kCaptionButtonTool, m_rectButton, CaptionTipText(m_strButtonToolTip, m_strButtonDescription)},
               {kCaptionImageTool, m_rectImage, CaptionTipText(m_strImageToolTip, m_strImageDescription)}};
  for (const auto& tool : tools) {
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = m_hWnd;
    info.uId = tool.id;
    ::SendMessageW(m_hWndToolTip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    if (tool.rect.IsRectEmpty() || tool.text.IsEmpty())
      continue;
    info.uFlags = TTF_SUBCLASS;
    info.rect = tool.rect;
    info.lpszText = const_cast<LPWSTR>(tool.text.GetString());
    ::SendMessageW(m_hWndToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

BOOL CMFCCaptionBar::OnEraseBkgnd(CDC*) { return TRUE; }  // the paint covers everything

void CMFCCaptionBar::OnPaint() {
  CPaintDC dc(this);
  Draw(dc.m_hDC);
}

LRESULT CMFCCaptionBar::OnPrintClient(WPARAM wParam, LPARAM) {
  Draw(reinterpret_cast<HDC>(wParam));
  return 0;
}

void CMFCCaptionBar::Draw(HDC target) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty())
    return;
  // Drawn into a buffer first, so the bar does not flicker.
  HDC dc = ::CreateCompatibleDC(target);
  HBITMAP buffer = ::CreateCompatibleBitmap(target, client.Width(), client.Height());
  HGDIOBJ oldBuffer = ::SelectObject(dc, buffer);
  HGDIOBJ oldFont = m_hFont ? ::SelectObject(dc, m_hFont) : nullptr;

  HBRUSH back = ::CreateSolidBrush(kCaptionBack);
  ::FillRect(dc, &client, back);
  ::DeleteObject(back);
  HPEN border = ::CreatePen(PS_SOLID, 1, kCaptionBorder);
  HGDIOBJ oldPen = ::SelectObject(dc, border);
  ::MoveToEx(dc, client.left, client.bottom - 1, nullptr);
  ::LineTo(dc, client.right, client.bottom - 1);

  if (m_hBitmap && !m_rectImage.IsRectEmpty()) {
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = ::SelectObject(source, m_hBitmap);
    ::GdiTransparentBlt(dc, m_rectImage.left, m_rectImage.top, m_rectImage.Width(), m_rectImage.Height(), source, 0,
                        0, m_sizeBitmap.cx, m_sizeBitmap.cy, m_clrTransparent);
    ::SelectObject(source, oldBitmap);
    ::DeleteDC(source);
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, kCaptionText);
  if (!m_rectText.IsRectEmpty()) {
    CRect rect = m_rectText;
    ::DrawTextW(dc, m_strText, m_strText.GetLength(), &rect,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if (!m_rectButton.IsRectEmpty()) {
    CRect rect = m_rectButton;
    HBRUSH face = ::CreateSolidBrush(m_nPressed == 1 ? kCaptionBack : kCaptionButtonBack);
    HGDIOBJ oldBrush = ::SelectObject(dc, face);
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(face);
    if (m_bBtnHasDropDownArrow) {
      const int x = rect.right - 10;
      const int y = rect.top + rect.Height() / 2 - 1;
      const POINT arrow[] = {{x - 3, y}, {x + 3, y}, {x, y + 3}};
      HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
      HGDIOBJ oldArrowBrush = ::SelectObject(dc, black);
      ::Polygon(dc, arrow, 3);
      ::SelectObject(dc, oldArrowBrush);
      rect.right -= 10;
    }
    ::DrawTextW(dc, m_strButton, m_strButton.GetLength(), &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
  }
  // The close box: a cross.
  HPEN cross = ::CreatePen(PS_SOLID, 2, RGB(80, 80, 80));
  ::SelectObject(dc, cross);
  const CRect box = m_rectClose;
  ::MoveToEx(dc, box.left + 4, box.top + 4, nullptr);
  ::LineTo(dc, box.right - 4, box.bottom - 4);
  ::MoveToEx(dc, box.right - 4, box.top + 4, nullptr);
  ::LineTo(dc, box.left + 4, box.bottom - 4);
  ::SelectObject(dc, oldPen);
  ::DeleteObject(cross);
  ::DeleteObject(border);

  ::BitBlt(target, 0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
  if (oldFont)
    ::SelectObject(dc, oldFont);
  ::SelectObject(dc, oldBuffer);
  ::DeleteObject(buffer);
  ::DeleteDC(dc);
}

void CMFCCaptionBar::OnLButtonDown(UINT, CPoint point) {
  m_nPressed = m_rectButton.PtInRect(point) ? 1 : m_rectClose.PtInRect(point) ? 2 : 0;
  if (m_nPressed) {
    SetCapture();
    Invalidate();
  }
}

// A click is a press and a release on the same part: the button sends its
// command to the frame, the close box hides the bar.
void CMFCCaptionBar::OnLButtonUp(UINT, CPoint point) {
  const int pressed = m_nPressed;
  m_nPressed = 0;
  if (::GetCapture() == m_hWnd)
    ::ReleaseCapture();
  Invalidate();
  if (pressed == 1 && m_rectButton.PtInRect(point) && m_uiBtnID) {
    if (CFrameWnd* frame = GetDockSiteFrameWnd() ? GetDockSiteFrameWnd() : GetParentFrame())
      frame->PostMessage(WM_COMMAND, MAKEWPARAM(m_uiBtnID, 0), reinterpret_cast<LPARAM>(m_hWnd));
  } else if (pressed == 2 && m_rectClose.PtInRect(point)) {
    ShowWindow(SW_HIDE);
    if (CFrameWnd* frame = GetDockSiteFrameWnd() ? GetDockSiteFrameWnd() : GetParentFrame())
      frame->RecalcLayout(FALSE);
  }
}

void CMFCCaptionBar::OnCaptureChanged(CWnd*) {
  if (m_nPressed) {
    m_nPressed = 0;
    Invalidate();
  }
}
