/*
 * Paints a header control entirely by itself and can report a column press early. WM_PAINT,
 * usually through a memory bitmap, and WM_PRINTCLIENT both lead to PaintTo, which walks the items
 * in display order and hands them to DrawOwnerItem or DrawHeaderItem. Within an item the mark
 * takes its space from the left, the bitmap from the right, and the text gets what remains. The
 * colours are cached members, so they must be read again when the system colours change.
 */
#include "sivrane/XHeaderCtrl.h"

#include <framework/framework.h>

#include "sivrane/XListCtrl.h"

#include <vector>

#include "sivrane/MarkDrawing.h"

IMPLEMENT_DYNCREATE(CXHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CXHeaderCtrl, CHeaderCtrl)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(HDM_SETIMAGELIST, OnSetImageList)
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

using MarkDrawing::FillSolid;
using MarkDrawing::Line;

namespace {

constexpr COLORREF kBoxFrame = RGB(51, 102, 153);
constexpr COLORREF kCheckMark = RGB(51, 153, 51);
constexpr COLORREF kMixedFill = RGB(90, 192, 90);
constexpr COLORREF kHeaderCross = RGB(153, 51, 51);
constexpr int kHeaderBox = 13;

void Frame(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
}

// A polyline in one colour, moved by (dx, dy).
void Outline(HDC dc, const POINT* points, int count, int dx, int dy, COLORREF colour) {
  // Works on a copy because DrawMark draws the same points several times with different offsets.
  std::vector<POINT> moved(points, points + count);
  for (POINT& p : moved) {
    p.x += dx;
    p.y += dy;
  }
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  Polyline(dc, moved.data(), count);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

CXHeaderCtrl::CXHeaderCtrl() { ReadColors(); }

CXHeaderCtrl::~CXHeaderCtrl() = default;

void CXHeaderCtrl::ReadColors() {
  m_crHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  m_crShadow = GetSysColor(COLOR_BTNSHADOW);
  m_crFace = GetSysColor(COLOR_BTNFACE);
  m_crButtonText = GetSysColor(COLOR_BTNTEXT);
  m_crText = m_crButtonText;
}

LRESULT CXHeaderCtrl::OnSysColorChange(WPARAM, LPARAM) {
  // Must be decided before ReadColors, which overwrites both colours. A text colour that differs
  // from the button text was set by the user of the class and survives the change; one that equals
  // it follows the system.
  const bool defaultText = m_crText == m_crButtonText;
  const COLORREF text = m_crText;
  ReadColors();
  if (!defaultText)
    m_crText = text;
  return Default();
}

void CXHeaderCtrl::DrawOwnerItem(LPDRAWITEMSTRUCT) {}

// Claims the background as erased, since PaintTo fills the clip area itself; erasing first would
// flicker.
BOOL CXHeaderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CXHeaderCtrl::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  CDC* pDC = CDC::FromHandle(dc);
  if (m_bDoubleBuffer) {
    CRect client;
    GetClientRect(&client);
    HDC memory = CreateCompatibleDC(dc);
    // The bitmap has the size of the client area, so painting uses the same coordinates as on
    // screen. An empty client area still gets one pixel by one.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1, client.Width()), std::max(1, client.Height()));
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The clip box of the memory context is the whole bitmap; only the
    // update area is copied back.
    PaintTo(CDC::FromHandle(memory));
    BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
           ps.rcPaint.bottom - ps.rcPaint.top, memory, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
  } else {
    PaintTo(pDC);
  }
  ::EndPaint(m_hWnd, &ps);
}

LRESULT CXHeaderCtrl::OnPrintClient(WPARAM wParam, LPARAM) {
  PaintTo(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
  return 0;
}

// Flat background, then the items in display order, separators between
// them and a 3-D frame around the part the items cover.
void CXHeaderCtrl::PaintTo(CDC* pDC) {
  HDC dc = pDC->m_hDC;
  CRect clip;
  if (GetClipBox(dc, &clip) == NULLREGION || clip.IsRectEmpty())
    return;
  FillSolid(dc, clip, m_crFace);
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
  ::SetBkColor(dc, m_crFace);
  ::SetTextColor(dc, m_crButtonText);

  const int count = GetItemCount();
  // Maps display position to item index: if the third column was dragged to the front, it holds 2,
  // 0, 1. If the control does not deliver the order, index order is used.
  std::vector<int> order(static_cast<size_t>(std::max(count, 0)));
  if (count > 0 && !GetOrderArray(order.data(), count))
    for (int i = 0; i < count; ++i)
      order[static_cast<size_t>(i)] = i;

  int totalWidth = 0;
  for (int position = 0; position < count; ++position) {
    const int index = order[static_cast<size_t>(position)];
    wchar_t text[160] = {};
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_BITMAP | HDI_IMAGE | HDI_LPARAM;
    item.pszText = text;
    item.cchTextMax = 160;
    if (!GetItem(index, &item))
      continue;
    CRect rect;
    GetItemRect(index, &rect);
    totalWidth += item.cxy;

    if (item.fmt & HDF_OWNERDRAW) {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_HEADER;
      dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
      dis.itemID = static_cast<UINT>(index);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = 0;
      dis.hwndItem = m_hWnd;
      dis.hDC = dc;
      dis.rcItem = rect;
      dis.itemData = static_cast<ULONG_PTR>(item.lParam);
      DrawOwnerItem(&dis);
    } else {
      // An owner-drawn item gets its full rectangle, the others lose the spacing on both sides:
      // 100 to 200 becomes 106 to 194 with the default of 6.
      CRect inner = rect;
      inner.DeflateRect(m_nSpacing, 0);
      DrawHeaderItem(pDC, inner, &item);
    }

    // The dark line takes the item's last pixel column and the light one the first column of its
    // right neighbour: for a right edge of 200, x is 199 and 200. The neighbour is painted later,
    // but its content starts further in by the spacing. The last item displayed has no separator.
    if (m_bDividers && position < count - 1) {
      HPEN shadow = CreatePen(PS_SOLID, 1, m_crShadow);
      HPEN highlight = CreatePen(PS_SOLID, 1, m_crHighlight);
      HGDIOBJ oldPen = SelectObject(dc, shadow);
      Line(dc, rect.right - 1, rect.top + 2, rect.right - 1, rect.bottom - 2);
      SelectObject(dc, highlight);
      Line(dc, rect.right, rect.top + 2, rect.right, rect.bottom - 2);
      SelectObject(dc, oldPen);
      DeleteObject(shadow);
      DeleteObject(highlight);
    }
  }

  if (totalWidth > 0) {
    CRect client;
    GetClientRect(&client);
    client.right = client.left + totalWidth;
    pDC->Draw3dRect(&client, m_crHighlight, m_crShadow);
  }
  SelectObject(dc, oldFont);
}

// The rectangle is a copy that shrinks step by step, so mark, bitmap and text must keep this
// order. An item flagged as a bitmap but without a handle is left out completely, mark and text
// included.
void CXHeaderCtrl::DrawHeaderItem(CDC* pDC, CRect rect, LPHDITEMW pItem) {
  if (!pItem || !(pItem->mask & HDI_FORMAT))
    return;
  HDC dc = pDC->m_hDC;
  HBITMAP bitmap = nullptr;
  if (pItem->fmt & HDF_BITMAP) {
    if (!(pItem->mask & HDI_BITMAP) || !pItem->hbm)
      return;
    bitmap = pItem->hbm;
  }

  const int used = DrawMark(pDC, rect, (pItem->mask & HDI_IMAGE) ? pItem->iImage : 0);
  // A check box in 106 to 194 uses 13 pixels, so the rest starts at 106 + 6 + 13 = 125.
  if (used > 0)
    rect.left += m_nSpacing + used;

  if (bitmap)
    DrawBitmap(pDC, rect, bitmap);

  if ((pItem->mask & HDI_TEXT) && (pItem->fmt & HDF_STRING) && pItem->pszText &&
      *pItem->pszText && !rect.IsRectEmpty()) {
    UINT align = DT_LEFT;
    if (m_nTextAlign != -1)
      align = static_cast<UINT>(m_nTextAlign);
    else if ((pItem->fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
      align = DT_CENTER;
    else if ((pItem->fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
      align = DT_RIGHT;
    const COLORREF oldText = ::SetTextColor(dc, m_crText);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, pItem->pszText, -1, &rect, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldText);
  }
}

// The bitmap at the right edge, vertically centred, when it fits.
int CXHeaderCtrl::DrawBitmap(CDC* pDC, CRect& rect, HBITMAP bitmap) {
  BITMAP bm{};
  // A bitmap wider than the space left is skipped and the text keeps the full width. Otherwise a
  // bitmap of 20 in 125 to 194 is drawn from 174, and the text must end at 194 - 26 = 168.
  if (!GetObjectW(bitmap, sizeof bm, &bm) || bm.bmWidth > rect.Width())
    return 0;
  HDC dc = pDC->m_hDC;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const int top = rect.top + (rect.Height() - bm.bmHeight) / 2;
  BitBlt(dc, rect.right - bm.bmWidth, top, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  rect.right -= m_nSpacing + bm.bmWidth;
  return bm.bmWidth;
}

int CXHeaderCtrl::DrawMark(CDC* pDC, const CRect& rect, int image) {
  // Zero means no mark with an image list too, so drawing from a list starts at index 1.
  if (image == 0 || rect.IsRectEmpty())
    return 0;
  HDC dc = pDC->m_hDC;

  if (m_bUseImageList) {
    CImageList* images = GetImageList();
    if (!images || !images->GetSafeHandle())
      return 0;
    IMAGEINFO info{};
    if (!images->GetImageInfo(image, &info))
      return 0;
    const int width = info.rcImage.right - info.rcImage.left;
    const int height = info.rcImage.bottom - info.rcImage.top;
    // CLR_DEFAULT below makes the images use the list's own background colour, so it is set to
    // that of the device context for the drawing and then put back for other users of the list.
    const COLORREF oldBk = images->SetBkColor(GetBkColor(dc));
    const int top = rect.top + (rect.Height() - height) / 2;
    ImageList_DrawEx(images->GetSafeHandle(), image, dc, rect.left, top,
                     std::min(width, rect.Width()), height, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL);
    images->SetBkColor(oldBk);
    return width;
  }

  if (image < XHEADER_UNCHECKED || image > XHEADER_SORT_UP)
    return 0;
  CRect box(rect.left, rect.top + (rect.Height() - kHeaderBox) / 2, 0, 0);
  box.right = box.left + kHeaderBox;
  box.bottom = box.top + kHeaderBox;

  // Relies on the order of XHeaderMark: the check boxes come first, and both arrows follow
  // XHEADER_CROSSED.
  if (image <= XHEADER_CROSSED) {
    FillSolid(dc, box, GetSysColor(COLOR_WINDOW));
    Frame(dc, box, kBoxFrame);
    if (image == XHEADER_CHECKED) {
      MarkDrawing::Tick(dc, box, kCheckMark);
    } else if (image == XHEADER_MIXED) {
      CRect inner = box;
      inner.DeflateRect(3, 3);
      FillSolid(dc, inner, kMixedFill);
    } else if (image == XHEADER_CROSSED && box.left + 3 < box.right - 4) {
      HPEN pen = CreatePen(PS_SOLID, 1, kHeaderCross);
      HGDIOBJ old = SelectObject(dc, pen);
      // Each diagonal is drawn twice, shifted by one pixel, which makes the cross two pixels wide.
      Line(dc, box.left + 3, box.top + 3, box.right - 4, box.bottom - 3);
      Line(dc, box.left + 4, box.top + 3, box.right - 3, box.bottom - 3);
      Line(dc, box.right - 4, box.top + 3, box.left + 3, box.bottom - 3);
      Line(dc, box.right - 3, box.top + 3, box.left + 4, box.bottom - 3);
      SelectObject(dc, old);
      DeleteObject(pen);
    }
    return kHeaderBox;
  }

  const int l = box.left, t = box.top, r = box.right, b = box.bottom, w = box.Width();
  // Both arrows repeat their first point at the end because Polyline does not close a figure. With
  // the box at 0, 0 the down arrow has its shaft from x 3 to 10, its shoulders at y 8 and its tip
  // at 6, 13.
  POINT down[] = {{l + 3, t}, {l + 3, b - 5}, {l, b - 5}, {l + w / 2, b},
                  {r, b - 5}, {r - 3, b - 5}, {r - 3, t}, {l + 3, t}};
  POINT up[] = {{l, t + 5}, {l + 3, t + 5}, {l + 3, b}, {r - 3, b},
                {r - 3, t + 5}, {r, t + 5}, {l + w / 2, t}, {l, t + 5}};
  const POINT* arrow = image == XHEADER_SORT_DOWN ? down : up;
  Outline(dc, arrow, 8, -1, -1, m_crHighlight);
  Outline(dc, arrow, 8, 1, 0, m_crShadow);
  Outline(dc, arrow, 8, 0, 1, m_crShadow);
  // The frame colour comes last, so that it covers the light and dark outlines where they overlap
  // it.
  Outline(dc, arrow, 8, 0, 0, kBoxFrame);
  // With the default spacing the text starts 9 + 6 = 15 pixels from the left, just past the arrow,
  // whose shadow reaches 14.
  return 9;
}

void CXHeaderCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // The list control gets the item index, not the display position, and gets it before the base
  // class handles the press. The base call follows in either case, so dragging and resizing
  // columns still work.
  if (m_bDirectColumnClick && m_pListCtrl) {
    const int count = GetItemCount();
    std::vector<int> order(static_cast<size_t>(std::max(count, 0)));
    if (count > 0 && !GetOrderArray(order.data(), count))
      for (int i = 0; i < count; ++i)
        order[static_cast<size_t>(i)] = i;
    for (int index : order) {
      CRect rect;
      if (GetItemRect(index, &rect) && rect.PtInRect(point)) {
        m_pListCtrl->OnHeaderColumnClick(index);
        break;
      }
    }
  }
  CHeaderCtrl::OnLButtonDown(nFlags, point);
}

// A double click counts as a second press.
void CXHeaderCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The message goes through OnLButtonDown, so fast clicking reports a column once per press; the
  // base class gets no double click.
  SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

LRESULT CXHeaderCtrl::OnSetImageList(WPARAM wParam, LPARAM lParam) {
  // Stays zero when the list is removed or has no first image. The message then goes on to the
  // control, which keeps the list itself.
  m_sizeImage = CSize(0, 0);
  if (HIMAGELIST images = reinterpret_cast<HIMAGELIST>(lParam)) {
    IMAGEINFO info{};
    if (ImageList_GetImageInfo(images, 0, &info))
      m_sizeImage = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
  }
  (void)wParam;
  return Default();
}
