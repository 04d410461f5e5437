#include "framework/EditBrowse.h"

#include "framework/framework.h"

#include "framework/CommonDialogs.h"

#include <algorithm>

namespace {
// Asks a subclassed control to compute its frame once its procedure is ours.
const UINT WM_FX_EDITBROWSE_LAYOUT = ::RegisterWindowMessageW(L"FxEditBrowseLayout");
}  // namespace

IMPLEMENT_DYNAMIC(CMFCEditBrowseCtrl, CEdit)

void CMFCEditBrowseCtrl::PreSubclassWindow() {
  CEdit::PreSubclassWindow();
  if (m_Mode != BrowseMode_None)
    PostMessage(WM_FX_EDITBROWSE_LAYOUT);
}

CMFCEditBrowseCtrl::~CMFCEditBrowseCtrl() { FreeImage(); }

void CMFCEditBrowseCtrl::FreeImage() {
  if (m_bAutoDestroyImage) {
    if (m_hIcon)
      ::DestroyIcon(m_hIcon);
    if (m_hBitmap)
      ::DeleteObject(m_hBitmap);
  }
  m_hIcon = nullptr;
  m_hBitmap = nullptr;
  m_bAutoDestroyImage = FALSE;
  m_sizeImage = CSize(0, 0);
}

void CMFCEditBrowseCtrl::EnableBrowseButton(BOOL bEnable, LPCWSTR szLabel) {
  m_Mode = bEnable ? BrowseMode_Default : BrowseMode_None;
  m_strLabel = szLabel ? szLabel : L"...";
  OnChangeLayout();
}

void CMFCEditBrowseCtrl::EnableFileBrowseButton(LPCWSTR lpszDefExt, LPCWSTR lpszFilter,
                                                DWORD dwFlags) {
  m_Mode = BrowseMode_File;
  m_strDefFileExt = lpszDefExt;
  m_strFileFilter = lpszFilter;
  m_dwFileDialogFlags = dwFlags;
  OnChangeLayout();
}

void CMFCEditBrowseCtrl::EnableFolderBrowseButton() {
  m_Mode = BrowseMode_Folder;
  OnChangeLayout();
}

void CMFCEditBrowseCtrl::SetBrowseButtonImage(HICON hIcon, BOOL bAutoDestroy) {
  FreeImage();
  m_hIcon = hIcon;
  m_bAutoDestroyImage = bAutoDestroy;
  ICONINFO info{};
  if (hIcon && ::GetIconInfo(hIcon, &info)) {
    BITMAP bm{};
    HBITMAP measured = info.hbmColor ? info.hbmColor : info.hbmMask;
    ::GetObjectW(measured, sizeof(bm), &bm);
    m_sizeImage = CSize(bm.bmWidth, info.hbmColor ? bm.bmHeight : bm.bmHeight / 2);
    if (info.hbmColor)
      ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
      ::DeleteObject(info.hbmMask);
  }
  OnChangeLayout();
}

void CMFCEditBrowseCtrl::SetBrowseButtonImage(HBITMAP hBitmap, BOOL bAutoDestroy) {
  FreeImage();
  m_hBitmap = hBitmap;
  m_bAutoDestroyImage = bAutoDestroy;
  BITMAP bm{};
  if (hBitmap && ::GetObjectW(hBitmap, sizeof(bm), &bm))
    m_sizeImage = CSize(bm.bmWidth, bm.bmHeight);
  OnChangeLayout();
}

void CMFCEditBrowseCtrl::SetBrowseButtonImage(UINT uiBmpResId) {
  CBitmap bitmap;
  if (bitmap.LoadBitmap(uiBmpResId))
    SetBrowseButtonImage(static_cast<HBITMAP>(bitmap.Detach()), TRUE);
}

// Wide enough for the picture or the label, at least a scroll bar's width.
int CMFCEditBrowseCtrl::ButtonWidth() const {
  int width = ::GetSystemMetrics(SM_CXVSCROLL);
  if (m_hIcon || m_hBitmap) {
    width = std::max(width, static_cast<int>(m_sizeImage.cx) + 8);
  } else if (m_hWnd) {
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
    SIZE extent{0, 0};
    ::GetTextExtentPoint32W(dc, m_strLabel, m_strLabel.GetLength(), &extent);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    width = std::max(width, static_cast<int>(extent.cx) + 10);
  }
  return width;
}

// The frame is computed anew, which moves the client area's right edge.
void CMFCEditBrowseCtrl::OnChangeLayout() {
  if (m_hWnd)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMFCEditBrowseCtrl::RedrawButton() {
  if (m_hWnd)
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

// The button lies right of the client area, as high as it.
CRect CMFCEditBrowseCtrl::GetBrowseButtonRect() const {
  if (m_Mode == BrowseMode_None || !m_hWnd)
    return CRect();
  CRect client;
  ::GetClientRect(m_hWnd, &client);
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(&client), 2);
  return CRect(client.right, client.top, client.right + ButtonWidth(), client.bottom);
}

void CMFCEditBrowseCtrl::OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed,
                                            BOOL /*bIsButtonHot*/) {
  const BOOL enabled = ::IsWindowEnabled(m_hWnd);
  pDC->DrawFrameControl(&rect, DFC_BUTTON,
                        DFCS_BUTTONPUSH | (bIsButtonPressed ? DFCS_PUSHED : 0) |
                            (enabled ? 0 : DFCS_INACTIVE));
  if (bIsButtonPressed)
    rect.OffsetRect(1, 1);
  if (m_hIcon || m_hBitmap) {
    const CPoint at(rect.left + (rect.Width() - m_sizeImage.cx) / 2,
                    rect.top + (rect.Height() - m_sizeImage.cy) / 2);
    const UINT state = enabled ? DSS_NORMAL : DSS_DISABLED;
    if (m_hIcon)
      pDC->DrawState(at, m_sizeImage, m_hIcon, state, static_cast<HBRUSH>(nullptr));
    else
      pDC->DrawState(at, m_sizeImage, m_hBitmap, state, nullptr);
    return;
  }
  CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
  CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor =
      pDC->SetTextColor(::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  pDC->DrawText(m_strLabel, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
  if (oldFont)
    pDC->SelectObject(oldFont);
}

// The plain browse mode does nothing: derived classes give it a meaning.
void CMFCEditBrowseCtrl::OnBrowse() {
  CString current;
  GetWindowText(current);
  CString chosen;
  bool ok = false;
  if (m_Mode == BrowseMode_File) {
    CFileDialog dialog(TRUE, m_strDefFileExt.IsEmpty() ? nullptr : m_strDefFileExt.GetString(),
                       current, m_dwFileDialogFlags,
                       m_strFileFilter.IsEmpty() ? nullptr : m_strFileFilter.GetString(),
                       GetParent());
    ok = dialog.DoModal() == IDOK;
    if (ok)
      chosen = dialog.GetPathName();
  } else if (m_Mode == BrowseMode_Folder) {
    CFolderPickerDialog dialog(current, 0, GetParent());
    ok = dialog.DoModal() == IDOK;
    if (ok)
      chosen = dialog.GetPathName();
  }
  if (ok) {
    SetWindowText(chosen);
    SetModify(TRUE);
    OnAfterUpdate();
  }
  if (m_hWnd && ::IsWindow(m_hWnd))
    SetFocus();
}

void CMFCEditBrowseCtrl::OnAfterUpdate() {}

// The button lives in the non-client area: the frame calculation makes room
// for it, painting draws it, the hit test names it and the mouse is tracked
// from the press to the release.
LRESULT CMFCEditBrowseCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_FX_EDITBROWSE_LAYOUT) {
    OnChangeLayout();
    return 0;
  }
  if (m_Mode != BrowseMode_None) {
    switch (message) {
      case WM_NCCALCSIZE: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        RECT* client = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                              : reinterpret_cast<RECT*>(lParam);
        client->right = std::max(client->left, client->right - ButtonWidth());
        return result;
      }
      case WM_NCPAINT: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        CRect window;
        ::GetWindowRect(m_hWnd, &window);
        CRect button = GetBrowseButtonRect();
        button.OffsetRect(-window.left, -window.top);
        CWindowDC dc(this);
        OnDrawBrowseButton(&dc, button, m_bPressed, FALSE);
        return result;
      }
      case WM_NCHITTEST:
        if (GetBrowseButtonRect().PtInRect(CPoint(lParam)))
          return HTBORDER;
        break;
      case WM_NCLBUTTONDOWN:
      case WM_NCLBUTTONDBLCLK:
        if (wParam == HTBORDER && GetBrowseButtonRect().PtInRect(CPoint(lParam))) {
          if (::IsWindowEnabled(m_hWnd)) {
            SetFocus();
            m_bPressed = m_bTracking = TRUE;
            SetCapture();
            RedrawButton();
          }
          return 0;
        }
        break;
      case WM_MOUSEMOVE:
        if (m_bTracking) {
          CPoint point(lParam);
          ::ClientToScreen(m_hWnd, &point);
          const BOOL inside = GetBrowseButtonRect().PtInRect(point);
          if (inside != m_bPressed) {
            m_bPressed = inside;
            RedrawButton();
          }
          return 0;
        }
        break;
      case WM_LBUTTONUP:
        if (m_bTracking) {
          CPoint point(lParam);
          ::ClientToScreen(m_hWnd, &point);
          const BOOL inside = GetBrowseButtonRect().PtInRect(point);
          m_bTracking = m_bPressed = FALSE;
          ::ReleaseCapture();
          RedrawButton();
          if (inside)
            OnBrowse();
          return 0;
        }
        break;
      case WM_CAPTURECHANGED:
      case WM_CANCELMODE:
        if (m_bTracking) {
          m_bTracking = m_bPressed = FALSE;
          RedrawButton();
        }
        break;
      case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN && ::IsWindowEnabled(m_hWnd)) {
          OnBrowse();
          return 0;
        }
        break;
      case WM_ENABLE: {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        RedrawButton();
        return result;
      }
      default:
        break;
    }
  }
  return CEdit::WindowProc(message, wParam, lParam);
}
