#include "framework/MFCButton.h"

#include <algorithm>

#include "framework/ControlsInternal.h"
#include "framework/Dc.h"
#include "framework/Gdi.h"

IMPLEMENT_DYNAMIC(CMFCButton, CButton)

BEGIN_MESSAGE_MAP(CMFCButton, CButton)
  ON_MESSAGE(BM_GETCHECK, OnGetCheck)
  ON_MESSAGE(BM_SETCHECK, OnSetCheck)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

namespace {

// Room between the picture and the text, and around both.
const int kMfcButtonGap = 4;

}  // namespace

void AfxDrawDropDownMark(HDC hDC, const RECT& area, bool disabled) {
  CDC* dc = CDC::FromHandle(hDC);
  const CPoint centre = CRect(area).CenterPoint();
  const POINT triangle[3] = {{centre.x - 3, centre.y - 1}, {centre.x + 4, centre.y - 1}, {centre.x, centre.y + 3}};
  CBrush brush(::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  CBrush* oldBrush = dc->SelectObject(&brush);
  CPen* oldPen = static_cast<CPen*>(dc->SelectStockObject(NULL_PEN));
  dc->Polygon(triangle, 3);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void CMFCButton::Picture::Clear() {
  if (owned) {
    for (HICON h : {icon, iconDisabled})
      if (h)
        ::DestroyIcon(h);
    for (HBITMAP h : {bitmap, bitmapDisabled})
      if (h)
        ::DeleteObject(h);
  }
  *this = Picture{};
}

CSize CMFCButton::Picture::Size() const {
  if (bitmap) {
    BITMAP info{};
    if (::GetObjectW(bitmap, sizeof info, &info))
      return CSize(info.bmWidth, info.bmHeight);
  }
  if (icon) {
    ICONINFO info{};
    if (::GetIconInfo(icon, &info)) {
      BITMAP mask{};
      ::GetObjectW(info.hbmMask, sizeof mask, &mask);
      const CSize size(mask.bmWidth, info.hbmColor ? mask.bmHeight : mask.bmHeight / 2);
      if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
      ::DeleteObject(info.hbmMask);
      return size;
    }
  }
  return CSize(0, 0);
}

CMFCButton::CMFCButton() = default;

CMFCButton::~CMFCButton() {
  m_image.Clear();
  m_checkedImage.Clear();
}

// The button draws itself: the system's own kinds of button become owner
// drawn, and the check box or radio button it was is remembered.
void CMFCButton::TakeButtonType(DWORD style) {
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
      m_bCheckButton = TRUE;
      break;
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      m_bCheckButton = m_bAutoCheck = TRUE;
      break;
    case BS_RADIOBUTTON:
      m_bRadioButton = TRUE;
      break;
    case BS_AUTORADIOBUTTON:
      m_bRadioButton = m_bAutoCheck = TRUE;
      break;
    default:
      break;
  }
}

BOOL CMFCButton::PreCreateWindow(CREATESTRUCTW& cs) {
  if ((cs.style & BS_TYPEMASK) != BS_OWNERDRAW) {
    TakeButtonType(static_cast<DWORD>(cs.style));
    cs.style = (cs.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
  }
  return CButton::PreCreateWindow(cs);
}

// A control of a dialog template: its state is taken before it becomes
// owner drawn (an owner-drawn button keeps no check state).
void CMFCButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  const DWORD style = GetStyle();
  if ((style & BS_TYPEMASK) == BS_OWNERDRAW)
    return;
  TakeButtonType(style);
  if (m_bCheckButton || m_bRadioButton)
    m_bChecked = ::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
  ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | BS_OWNERDRAW));
}

void CMFCButton::Picture::Set(HICON hIcon, HICON hIconDisabled, HBITMAP hBitmap,
                              HBITMAP hBitmapDisabled, BOOL bOwned) {
  Clear();
  icon = hIcon;
  iconDisabled = hIconDisabled;
  bitmap = hBitmap;
  bitmapDisabled = hBitmapDisabled;
  owned = bOwned != FALSE;
}

// Bitmaps of the resource chain, owned by the picture.
void CMFCButton::Picture::Load(UINT normalId, UINT disabledId) {
  CBitmap normal;
  CBitmap disabled;
  if (normalId)
    normal.LoadBitmap(normalId);
  if (disabledId)
    disabled.LoadBitmap(disabledId);
  Set(nullptr, nullptr, static_cast<HBITMAP>(normal.Detach()), static_cast<HBITMAP>(disabled.Detach()), TRUE);
}

void CMFCButton::PictureChanged() {
  if (m_hWnd)
    Invalidate();
}

void CMFCButton::SetImage(HICON hIcon, BOOL bAutoDestroy, HICON, HICON hIconDisabled, BOOL) {
  m_image.Set(hIcon, hIconDisabled, nullptr, nullptr, bAutoDestroy);
  PictureChanged();
}

void CMFCButton::SetImage(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP, BOOL, HBITMAP hBitmapDisabled) {
  m_image.Set(nullptr, nullptr, hBitmap, hBitmapDisabled, bAutoDestroy);
  PictureChanged();
}

void CMFCButton::SetImage(UINT uiBmpResId, UINT, UINT uiBmpDsblResID) {
  m_image.Load(uiBmpResId, uiBmpDsblResID);
  PictureChanged();
}

void CMFCButton::SetCheckedImage(HICON hIcon, BOOL bAutoDestroy, HICON, HICON hIconDisabled, BOOL) {
  m_checkedImage.Set(hIcon, hIconDisabled, nullptr, nullptr, bAutoDestroy);
  PictureChanged();
}

void CMFCButton::SetCheckedImage(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP, BOOL,
                                 HBITMAP hBitmapDisabled) {
  m_checkedImage.Set(nullptr, nullptr, hBitmap, hBitmapDisabled, bAutoDestroy);
  PictureChanged();
}

void CMFCButton::SetCheckedImage(UINT uiBmpResId, UINT, UINT uiBmpDsblResID) {
  m_checkedImage.Load(uiBmpResId, uiBmpDsblResID);
  PictureChanged();
}

void CMFCButton::SetTooltip(LPCWSTR lpszToolTipText) {
  if (!m_hWnd)
    return;
  const bool empty = !lpszToolTipText || !*lpszToolTipText;
  if (!m_toolTip.m_hWnd) {
    if (empty || !m_toolTip.Create(this, TTS_ALWAYSTIP))
      return;
    m_toolTip.AddTool(this, lpszToolTipText);
    m_toolTip.Activate(TRUE);
    return;
  }
  if (empty)
    m_toolTip.DelTool(this);
  else if (m_toolTip.GetToolCount() == 0)
    m_toolTip.AddTool(this, lpszToolTipText);
  else
    m_toolTip.UpdateTipText(lpszToolTipText, this);
}

LRESULT CMFCButton::OnGetCheck(WPARAM, LPARAM) {
  if (!m_bCheckButton && !m_bRadioButton)
    return Default();
  return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT CMFCButton::OnSetCheck(WPARAM wParam, LPARAM) {
  if (!m_bCheckButton && !m_bRadioButton)
    return Default();
  const BOOL checked = wParam == BST_CHECKED;
  if (checked != m_bChecked) {
    m_bChecked = checked;
    Invalidate();
  }
  return 0;
}

// The state changes before the parent hears of the click, so the parent
// reads the new one; an automatic radio button clears the others of its
// group.
BOOL CMFCButton::OnClicked() {
  if (!m_bAutoCheck)
    return FALSE;
  if (m_bCheckButton) {
    m_bChecked = !m_bChecked;
    Invalidate();
  } else if (m_bRadioButton && !m_bChecked) {
    m_bChecked = TRUE;
    Invalidate();
    HWND parent = ::GetParent(m_hWnd);
    for (HWND other = ::GetNextDlgGroupItem(parent, m_hWnd, FALSE); other && other != m_hWnd;
         other = ::GetNextDlgGroupItem(parent, other, FALSE)) {
      if ((::SendMessageW(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) ||
          dynamic_cast<CMFCButton*>(CWnd::FromHandlePermanent(other)))
        ::SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
  return FALSE;  // the parent handles the click as well
}

void CMFCButton::Draw(CDC& dc, const Picture& picture, bool disabled, const CRect& rect) const {
  HICON icon = disabled && picture.iconDisabled ? picture.iconDisabled : picture.icon;
  HBITMAP bitmap = disabled && picture.bitmapDisabled ? picture.bitmapDisabled : picture.bitmap;
  if (bitmap) {
    CDC source;
    source.CreateCompatibleDC(&dc);
    HGDIOBJ old = source.SelectObject(static_cast<HGDIOBJ>(bitmap));
    dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
  } else if (icon) {
    ::DrawIconEx(dc, rect.left, rect.top, icon, rect.Width(), rect.Height(), 0, nullptr,
                 disabled && !picture.iconDisabled ? DI_NORMAL | DI_COMPAT : DI_NORMAL);
  }
}

// A raised face (sunken while pressed or checked), the picture and the text
// centred together, the picture of the checked state while checked.
void CMFCButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  CRect rect = lpDrawItemStruct->rcItem;
  const UINT state = lpDrawItemStruct->itemState;
  const bool disabled = (state & ODS_DISABLED) != 0;
  const bool checked = (m_bCheckButton || m_bRadioButton) && m_bChecked;
  const bool pressed = (state & ODS_SELECTED) || checked;

  dc->FillSolidRect(&rect, ::GetSysColor(checked ? COLOR_3DLIGHT : COLOR_BTNFACE));
  CRect face = rect;
  dc->DrawEdge(&face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
  if (pressed)
    face.OffsetRect(1, 1);

  const Picture& picture = checked && !m_checkedImage.Empty() ? m_checkedImage : m_image;
  const CSize pictureSize = picture.Size();
  CString text;
  GetWindowText(text);

  CFont* font = GetFont();
  if (!font || !font->m_hObject) {
    CWnd* parent = GetParent();
    font = parent ? parent->GetFont() : nullptr;
  }
  CFont* oldFont = font && font->m_hObject ? dc->SelectObject(font) : nullptr;
  CRect textRect(0, 0, 0, 0);
  if (!text.IsEmpty())
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_CALCRECT);
  const int gap = pictureSize.cx && !text.IsEmpty() ? kMfcButtonGap : 0;
  const int width = std::min<int>(pictureSize.cx + gap + textRect.Width(), face.Width());
  int x = face.left + (face.Width() - width) / 2;
  if (pictureSize.cx) {
    const CRect place(CPoint(x, face.top + (face.Height() - pictureSize.cy) / 2), pictureSize);
    Draw(*dc, picture, disabled, place);
    x += pictureSize.cx + gap;
  }
  if (!text.IsEmpty()) {
    CRect place(x, face.top, face.right, face.bottom);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    dc->DrawText(text, &place, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
  }
  if (oldFont)
    dc->SelectObject(oldFont);
  if (state & ODS_FOCUS) {
    CRect focus = face;
    focus.DeflateRect(2, 2);
    dc->DrawFocusRect(&focus);
  }
}
