// Drawing of the extended list's cells, its cell kinds and their setters,
// the in-place editors and the tooltips.
#include <framework/framework.h>

#include "sivrane/XListCtrl.h"

#include <listcells/listcells.h>

#include <windowsx.h>
#include <gdiplus.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "sivrane/MarkDrawing.h"

using MarkDrawing::FillSolid;
using MarkDrawing::Line;

namespace {

// Bits that outlive a change of cell kind: XLCD_ENABLED and the whole upper byte with bold,
// underline, modified and sort position. The kind bits 0x0002 to 0x0020 are dropped. A bold,
// enabled, modified combo cell, 0x0511, becomes 0x0501. A new kind bit has to stay below 0x0100,
// or ClearKind would leave it set.
constexpr DWORD kDrawKeepWhenKindCleared = 0xFF01;
constexpr int kBox = 13;
constexpr int kBoxLeft = 9;
constexpr int kBoxTextGap = 4;
constexpr int kComboArrow = 13;
constexpr COLORREF kProgressBackground = RGB(224, 224, 224);
constexpr COLORREF kCross = RGB(153, 51, 51);
constexpr COLORREF kRadioCentre = RGB(150, 255, 150);
constexpr COLORREF kHyperlink = RGB(0, 0, 255);
constexpr UINT kEditId = 99;
// The combo is opened and closed through one-shot timers. Its escape and complete handlers only
// start a timer, and OnTimer deletes the window later, so the combo is not destroyed while one of
// those messages is still being handled.
constexpr UINT_PTR kTimerComboOpened = 1;
constexpr UINT_PTR kTimerComboEscape = 2;
constexpr UINT_PTR kTimerComboComplete = 3;
constexpr UINT kEditorTimerMs = 50;

Gdiplus::Color ToColor(COLORREF colour, BYTE alpha = 255) {
  return Gdiplus::Color(alpha, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Turns the cell back into plain text without touching its data: combo strings, progress numbers
// and the draw callback stay in the record and are merely no longer selected by a flag. Setters
// call this before they store a new check state, because it resets that state to -1.
void ClearKind(XLISTCTRLDATA& cell) {
  cell.dwFlags &= kDrawKeepWhenKindCleared;
  cell.nCheckedState = -1;
}

// Asks the list view for the column's format on each call, which is why a paint caches the
// answers. A column that cannot be read counts as left aligned, and the mask strips format bits
// that have nothing to do with alignment.
UINT ColumnAlignment(const CListCtrl& list, int subItem) {
  LVCOLUMNW column{};
  column.mask = LVCF_FMT;
  if (!list.GetColumn(subItem, &column))
    return DT_LEFT;
  switch (column.fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_CENTER: return DT_CENTER;
    case LVCFMT_RIGHT: return DT_RIGHT;
    default: return DT_LEFT;
  }
}

// Stands in for a cell without text, so that the drawing methods can bind a reference either to
// the stored string or to this one and need not copy the text for each cell.
const CString kNoText;

}  // namespace

// ---- one paint ------------------------------------------------------------------------------------------------

// Read once when a paint begins: the styles, the focus and the columns'
// alignments are the same for every cell of it.
void CXListCtrl::BeginPaintState() {
  // From here until the flag is cleared, the drawing methods trust this snapshot instead of asking
  // the list view. Row -1 matches no row, so the record and selection are not used until an item
  // stage has filled them in.
  m_paint.active = true;
  m_paint.item = -1;
  m_paint.record = nullptr;
  m_paint.fullRowSelect = (GetExtendedStyle() & LVS_EX_FULLROWSELECT) != 0;
  m_paint.showSelectionAlways = (GetStyle() & LVS_SHOWSELALWAYS) != 0;
  m_paint.focused = ::GetFocus() == m_hWnd;
  m_paint.alignment.resize(static_cast<size_t>(std::max(m_nColumns, 0)));
  for (int c = 0; c < m_nColumns; ++c)
    m_paint.alignment[static_cast<size_t>(c)] = ColumnAlignment(*this, c);
}

// The snapshot answers only during a paint and only for columns it holds. Calls from elsewhere,
// such as placing the in-place editor, go to the list view.
UINT CXListCtrl::ColumnTextAlignment(int subItem) const {
  if (m_paint.active && subItem >= 0 && static_cast<size_t>(subItem) < m_paint.alignment.size())
    return m_paint.alignment[static_cast<size_t>(subItem)];
  return ColumnAlignment(*this, subItem);
}

// The bold and underlined forms of the device context's font, made once and
// kept while that font stays the same.
HFONT CXListCtrl::StyledFont(HDC dc, DWORD flags) {
  // The base is whatever font is selected in the device context, so callers must put the old font
  // back after drawing. Otherwise the next call would take a styled font for the base and rebuild
  // the cache.
  HFONT base = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
  LOGFONTW lf{};
  GetObjectW(base, sizeof lf, &lf);
  // The handle alone is not enough, because GDI can reuse the value of a deleted font for a
  // different one. The font's description is therefore compared as well.
  if (base != m_hStyledBase || memcmp(&lf, &m_styledBaseFont, sizeof lf) != 0) {
    DeleteStyledFonts();
    m_hStyledBase = base;
    m_styledBaseFont = lf;
  }
  const bool bold = (flags & XLCD_BOLD) != 0, underline = (flags & XLCD_UNDERLINE) != 0;
  // Slot 0 is bold, 1 underlined and 2 both. At least one of the two bits must be set in flags,
  // since a call with neither would also land in slot 0.
  HFONT& font = m_hStyledFonts[bold && underline ? 2 : underline ? 1 : 0];
  if (!font) {
    if (bold)
      lf.lfWeight = FW_BOLD;
    if (underline)
      lf.lfUnderline = TRUE;
    font = CreateFontIndirectW(&lf);
  }
  return font;
}

// None of these fonts may be selected in a device context at this moment, as GDI does not delete a
// selected object properly. The base font is only forgotten, not deleted, because the control
// merely borrowed it from the device context. With the base null, the next StyledFont call starts
// afresh.
void CXListCtrl::DeleteStyledFonts() {
  for (HFONT& font : m_hStyledFonts) {
    if (font)
      DeleteObject(font);
    font = nullptr;
  }
  m_hStyledBase = nullptr;
}

// ---- cell drawing --------------------------------------------------------------------------------------

// A paint asks for every row and every cell; what the cells share is read
// when the paint begins, the row's record and selection when its row begins.
void CXListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
  *pResult = CDRF_DODEFAULT;
  // Each stage's result asks for the next one: the list view sends item stages only if the paint
  // stage requests them, and sub-item stages only if the item stage does. Dropping a CDRF_NOTIFY
  // flag would silently end the control's own cell drawing or leave the snapshot active.
  switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      BeginPaintState();
      *pResult = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      break;
    case CDDS_POSTPAINT:
      m_paint.active = false;
      break;
    case CDDS_ITEMPREPAINT: {
      const int item = static_cast<int>(cd->nmcd.dwItemSpec);
      m_paint.item = item;
      // An owner-data list view stores no item data, so the record of a kept row is looked up by
      // index. In the other mode the row's item data is the record pointer itself.
      m_paint.record =
          m_bOwnRows ? GetRowRecord(item) : reinterpret_cast<const XLISTROWDATA*>(cd->nmcd.lItemlParam);
      m_paint.selected = (CListCtrl::GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
      *pResult = CDRF_NOTIFYSUBITEMDRAW;
      break;
    }
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const int item = static_cast<int>(cd->nmcd.dwItemSpec);
      // The cached record is used only if this sub-item belongs to the row announced last.
      // Otherwise the record is found again in the same way as in the item stage.
      const XLISTROWDATA* record =
          m_paint.active && item == m_paint.item
              ? m_paint.record
              : (m_bOwnRows ? GetRowRecord(item) : reinterpret_cast<const XLISTROWDATA*>(cd->nmcd.lItemlParam));
      // Leaving here keeps CDRF_DODEFAULT, so a row without a record is drawn by the list view
      // itself.
      if (!record || !record->pCells)
        break;
      // The list view hands over the cell's rectangle; only the first
      // cell's needs the correction GetSubItemRect makes.
      CRect rect = cd->nmcd.rc;
      if (cd->iSubItem == 0 && !GetSubItemRect(item, 0, LVIR_BOUNDS, rect))
        break;
      DrawCellIn(CDC::FromHandle(cd->nmcd.hdc), item, cd->iSubItem, rect);
      *pResult = CDRF_SKIPDEFAULT;
      break;
    }
    default:
      break;
  }
}

void CXListCtrl::DrawCell(CDC* pDC, int item, int subItem) {
  CRect rect;
  if (!GetRowItemData(item, subItem) || !GetSubItemRect(item, subItem, LVIR_BOUNDS, rect))
    return;
  DrawCellIn(pDC, item, subItem, rect);
}

// The first matching case draws the cell: progress bar, check box or radio
// button, combo, the caller's callback, else image and text.
void CXListCtrl::DrawCellIn(CDC* pDC, int item, int subItem, CRect rect) {
  // Works inside and outside a paint: the cached record serves the row being painted, and any
  // other call looks the row up. The sub-item is checked against both the column count and the
  // record's own cell count, because it indexes the cell array directly.
  const XLISTROWDATA* record =
      m_paint.active && item == m_paint.item && m_paint.record ? m_paint.record : GetRowRecord(item);
  if (!record || !record->pCells || subItem < 0 || subItem >= m_nColumns || subItem >= record->nCells)
    return;
  XLISTCTRLDATA* cells = record->pCells;
  XLISTCTRLDATA* cell = &cells[subItem];
  COLORREF crText = cell->crText;
  COLORREF crBackground = cell->crBackground;
  // A disabled cell always gets grey text, but its background changes only if it is the plain
  // window colour. A background the caller chose stays visible.
  if (!(cell->dwFlags & XLCD_ENABLED)) {
    crText = m_crGrayText;
    if (crBackground == m_crWindow)
      crBackground = m_cr3DFace;
  }

  // For a progress cell the background colour is the colour of the bar. The selection colours
  // therefore go into separate variables and reach only the image, so that selecting the row does
  // not recolour the bar.
  if (cell->dwFlags & XLCD_PROGRESS) {
    COLORREF selText = crText, selBackground = crBackground;
    GetDrawColors(item, subItem, selText, selBackground);
    rect.left += DrawImage(item, subItem, pDC, selText, selBackground, rect, cells);
    DrawProgress(item, subItem, pDC, crText, crBackground, rect, cells);
    return;
  }
  // A callback draws only if the cell has neither a check state nor a combo. It gets the bare
  // rectangle: no background has been filled and no selection colours are passed. With the flag
  // set but no callback stored, nothing is drawn.
  if (cell->dwFlags & XLCD_CUSTOMDRAW && cell->nCheckedState < 0 && !(cell->dwFlags & XLCD_COMBO)) {
    if (cell->fnCustomDraw)
      cell->fnCustomDraw(item, subItem, pDC, rect);
    return;
  }
  // Runs after the adjustment for disabled cells, so on a selected row the highlight colours
  // replace the grey ones.
  GetDrawColors(item, subItem, crText, crBackground);
  if (cell->nCheckedState >= 0) {
    DrawCheckbox(item, subItem, pDC, crText, crBackground, rect, cells);
  } else if (cell->dwFlags & XLCD_COMBO) {
    rect.left += DrawImage(item, subItem, pDC, crText, crBackground, rect, cells);
    DrawComboBox(item, subItem, pDC, crText, crBackground, rect, cells);
  } else {
    // DrawImage returns the width it took up, and the text gets what remains to the right. Without
    // an image it returns 0 and the text has the whole cell.
    rect.left += DrawImage(item, subItem, pDC, crText, crBackground, rect, cells);
    DrawTextW(item, subItem, pDC, crText, crBackground, rect, cells);
  }
}

// Selected rows (all cells with full-row selection, else the first) take
// the highlight colours while the list has the focus.
void CXListCtrl::GetDrawColors(int item, int subItem, COLORREF& crText, COLORREF& crBackground) {
  // The cached selection, styles and focus hold only for the row now being painted. For any other
  // row they are read from the list view.
  const bool painting = m_paint.active && item == m_paint.item;
  const bool selected =
      painting ? m_paint.selected : (CListCtrl::GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
  if (!selected)
    return;
  const bool fullRow = painting ? m_paint.fullRowSelect : (GetExtendedStyle() & LVS_EX_FULLROWSELECT) != 0;
  if (!fullRow && subItem != 0)
    return;
  const bool showAlways = painting ? m_paint.showSelectionAlways : (GetStyle() & LVS_SHOWSELALWAYS) != 0;
  // Without the focus a selected cell takes the muted face colour if the list has
  // LVS_SHOWSELALWAYS. Without that style the colours passed in stay unchanged, so the selection
  // does not show.
  if (painting ? m_paint.focused : ::GetFocus() == m_hWnd) {
    crText = m_crHighLightText;
    crBackground = m_crHighLight;
  } else if (showAlways) {
    crText = m_crWindowText;
    crBackground = m_cr3DFace;
  }
}

// The background, and over it the fading band of the cell's gradient colour.
void CXListCtrl::FillCellBackground(CDC* pDC, const CRect& rect, COLORREF crBackground,
                                    COLORREF crGradient) {
  FillSolid(pDC->m_hDC, rect, crBackground);
  // White means that the cell has no gradient, and it is also the default of SetItemColors. A
  // white gradient can therefore not be asked for.
  if (crGradient == RGB(255, 255, 255))
    return;
  CRect band = rect;
  band.DeflateRect(1, 2);
  if (band.IsRectEmpty())
    return;
  Gdiplus::Graphics graphics(pDC->m_hDC);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const Gdiplus::PointF from(static_cast<float>(band.left), 0.0f);
  // The brush ends 5 % beyond the band, because a GDI+ linear brush repeats its pattern past its
  // end and could show the opaque start colour again at the right edge. A band 100 wide starting
  // at 10 gets a brush from 10 to 115.
  const Gdiplus::PointF to(static_cast<float>(band.left) + 1.05f * static_cast<float>(band.Width()), 0.0f);
  Gdiplus::LinearGradientBrush brush(from, to, ToColor(crGradient), ToColor(crGradient, 0));
  const Gdiplus::Color colours[] = {ToColor(crGradient, 255), ToColor(crGradient, 240),
                                    ToColor(crGradient, 0)};
  // The colour is opaque at the left, still nearly so at 30 % of the way and fully transparent at
  // the end, where the cell's background shows. GDI+ requires the first position to be 0 and the
  // last to be 1.
  const Gdiplus::REAL positions[] = {0.0f, 0.3f, 1.0f};
  brush.SetInterpolationColors(colours, positions, 3);
  graphics.FillRectangle(&brush, band.left, band.top, band.Width(), band.Height());
}

void CXListCtrl::DrawTextW(int item, int subItem, CDC* pDC, COLORREF crText, COLORREF crBackground,
                           CRect& rect, XLISTCTRLDATA* pCells) {
  const XLISTCTRLDATA& cell = pCells[subItem];
  // The background comes before the test for empty text: OnCustomDraw tells the list view to skip
  // its own drawing, so an empty cell must be painted here too.
  FillCellBackground(pDC, rect, crBackground, cell.crGradient);
  const CString* found = CellText(item, subItem);
  const CString& text = found ? *found : kNoText;
  if (text.IsEmpty())
    return;
  HDC dc = pDC->m_hDC;
  HGDIOBJ oldFont = nullptr;
  if (cell.dwFlags & (XLCD_BOLD | XLCD_UNDERLINE)) {
    // If the styled font cannot be created, the text is drawn in the current font and oldFont
    // stays null, so nothing is restored at the end.
    if (HFONT font = StyledFont(dc, cell.dwFlags))
      oldFont = SelectObject(dc, font);
  }
  CRect textRect = rect;
  textRect.DeflateRect(m_nCellPadding, 0);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = ::SetTextColor(dc, crText);
  // DT_NOPREFIX shows an ampersand in the text as it is instead of underlining the character after
  // it.
  UINT flags = ColumnTextAlignment(subItem) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  if (m_bEllipsis)
    flags |= DT_END_ELLIPSIS;
  ::DrawTextW(dc, text, text.GetLength(), &textRect, flags);
  ::SetTextColor(dc, oldColour);
  ::SetBkMode(dc, oldMode);
  // Puts the base font back, which StyledFont relies on to recognise it for the next cell and
  // which leaves the cached fonts free to be deleted.
  if (oldFont)
    SelectObject(dc, oldFont);
}

int CXListCtrl::DrawImage(int item, int subItem, CDC* pDC, COLORREF /*crText*/, COLORREF crBackground,
                          CRect rect, XLISTCTRLDATA* pCells) {
  (void)item;
  const XLISTCTRLDATA& cell = pCells[subItem];
  CImageList* images = GetImageList(LVSIL_SMALL);
  // Zero tells the caller that no room was used. The negative index is the mark of a cell without
  // an image.
  if (rect.IsRectEmpty() || cell.nImage < 0 || !images || !images->GetSafeHandle())
    return 0;
  FillCellBackground(pDC, rect, crBackground, cell.crGradient);
  IMAGEINFO info{};
  if (!images->GetImageInfo(cell.nImage, &info))
    return 0;
  const int width = info.rcImage.right - info.rcImage.left;
  const int height = info.rcImage.bottom - info.rcImage.top;
  const int spacing = m_xHeader.m_nSpacing;
  const int left = rect.left + spacing;
  // The image is centred vertically and cut to the cell. A 16 pixel image in a 20 pixel row starts
  // 2 pixels down. In a 12 pixel row it starts at the top and only 12 pixels of its height are
  // drawn.
  const int top = rect.top + std::max(0, (rect.Height() - height) / 2);
  const int drawWidth = std::max(0, std::min(width, static_cast<int>(rect.right - left)));
  const int drawHeight = std::min(height, rect.Height());
  // CLR_DEFAULT in the draw call makes the image list use its own background colour, so that
  // colour is set to the cell's for this one image and then put back for the other users of the
  // list.
  const COLORREF oldBk = images->SetBkColor(crBackground);
  ImageList_DrawEx(images->GetSafeHandle(), cell.nImage, pDC->m_hDC, left, top, drawWidth,
                   drawHeight, CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL);
  images->SetBkColor(oldBk);
  // The full width is reported even if less of the image was drawn. In a cell narrower than this
  // the caller is left with an empty rectangle for the text.
  return spacing + width;
}

void CXListCtrl::DrawCheckbox(int item, int subItem, CDC* pDC, COLORREF crText, COLORREF crBackground,
                              CRect& rect, XLISTCTRLDATA* pCells) {
  const XLISTCTRLDATA& cell = pCells[subItem];
  FillCellBackground(pDC, rect, crBackground, cell.crGradient);
  const CString* found = CellText(item, subItem);
  const CString& text = found ? *found : kNoText;
  CRect box;
  // A box without text is centred and a box with text sits at a fixed indent. In a cell 40 wide
  // starting at 100 the box begins at 113 without text. With text it begins at 109 and the text at
  // 109 + 13 + 4 = 126. The column's alignment plays no part here.
  box.left = text.IsEmpty() ? rect.left + rect.Width() / 2 - 7 : rect.left + kBoxLeft;
  box.top = rect.top + (rect.Height() - kBox) / 2;
  box.right = box.left + kBox;
  box.bottom = box.top + kBox;
  const bool enabled = (cell.dwFlags & XLCD_ENABLED) != 0;
  // States 0 to 2 belong to check boxes, 3 and 4 to radio buttons. The cell has no other record of
  // which of the two it is.
  if (cell.nCheckedState <= 2)
    DrawCheckboxBox(box, cell.nCheckedState, enabled, pDC);
  else
    DrawRadioBox(box, cell.nCheckedState, enabled, pDC);

  if (text.IsEmpty())
    return;
  HDC dc = pDC->m_hDC;
  CRect textRect = rect;
  textRect.left = box.right + kBoxTextGap;
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = ::SetTextColor(dc, crText);
  UINT flags = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  if (m_bEllipsis)
    flags |= DT_END_ELLIPSIS;
  ::DrawTextW(dc, text, text.GetLength(), &textRect, flags);
  ::SetTextColor(dc, oldColour);
  ::SetBkMode(dc, oldMode);
}

void CXListCtrl::DrawCheckboxBox(const CRect& box, int state, bool enabled, CDC* pDC) {
  HDC dc = pDC->m_hDC;
  HBRUSH frame = CreateSolidBrush(enabled ? m_crBoxFrame : m_crGrayText);
  FrameRect(dc, &box, frame);
  DeleteObject(frame);
  // The width tests keep marks out of a box too small for them. With the 13 pixel box used here
  // both hold. State 0 draws nothing but the frame.
  if (state == 1 && box.left + 9 < box.right) {
    MarkDrawing::Tick(dc, box, enabled ? m_crCheckMark : m_crGrayText);
  } else if (state == 2 && box.left + 3 < box.right - 3) {
    HPEN pen = CreatePen(PS_SOLID, 1, enabled ? kCross : m_crGrayText);
    HGDIOBJ old = SelectObject(dc, pen);
    // Each diagonal of the cross is drawn as two lines close together, because a single one-pixel
    // line would look thin beside the tick.
    Line(dc, box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
    Line(dc, box.left + 4, box.top + 3, box.right - 2, box.bottom - 3);
    Line(dc, box.right - 4, box.top + 3, box.left + 2, box.bottom - 3);
    Line(dc, box.right - 5, box.top + 3, box.left + 3, box.bottom - 3);
    // The pen has to leave the device context before it is deleted, since GDI does not delete a
    // selected object properly.
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

void CXListCtrl::DrawRadioBox(const CRect& box, int state, bool enabled, CDC* pDC) {
  CRect circle = box;
  // The box shrinks by one pixel on each side, which gives a circle of diameter 11 inside the 13
  // pixel box.
  circle.DeflateRect(1, 1);
  const float x = static_cast<float>(circle.left);
  const float y = static_cast<float>(circle.top);
  const float size = static_cast<float>(circle.Width());
  Gdiplus::Graphics graphics(pDC->m_hDC);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  // Only an enabled button gets a filling, shaded for on and white for off. A disabled one is just
  // a grey ring over the cell's background.
  if (enabled) {
    if (state == 3) {
      Gdiplus::GraphicsPath path;
      path.AddEllipse(x, y, size, size);
      Gdiplus::PathGradientBrush brush(&path);
      // The bright centre lies a third of the way in from the top left rather than in the middle,
      // which makes the button look raised. One surround colour is enough for the whole edge of
      // the path.
      brush.SetCenterPoint(Gdiplus::PointF(x + size / 3.0f, y + size / 3.0f));
      brush.SetCenterColor(ToColor(kRadioCentre));
      Gdiplus::Color edge = ToColor(m_crCheckMark);
      int count = 1;
      brush.SetSurroundColors(&edge, &count);
      graphics.FillPath(&brush, &path);
    } else {
      Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
      graphics.FillEllipse(&white, x, y, size, size);
    }
  }
  Gdiplus::Pen pen(ToColor(enabled ? m_crBoxFrame : m_crGrayText));
  graphics.DrawEllipse(&pen, x, y, size, size);
}

void CXListCtrl::DrawComboBox(int item, int subItem, CDC* pDC, COLORREF crText, COLORREF crBackground,
                              CRect& rect, XLISTCTRLDATA* pCells) {
  const XLISTCTRLDATA& cell = pCells[subItem];
  FillCellBackground(pDC, rect, crBackground, cell.crGradient);
  HDC dc = pDC->m_hDC;
  CRect textRect = rect;
  textRect.DeflateRect(m_nCellPadding, 0);
  // The arrow is drawn only for an enabled cell and takes 13 pixels off the text's right side. A
  // disabled combo looks like plain text and its text keeps the full width.
  if (cell.dwFlags & XLCD_ENABLED) {
    const int x = textRect.right - kComboArrow;
    // The arrow occupies a square 11 pixels high, centred in the row: in a 21 pixel row it begins
    // 5 pixels down.
    const int y = textRect.top + (textRect.Height() - 11) / 2;
    textRect.right = x;
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const Gdiplus::PointF triangle[] = {{static_cast<float>(x + 3), static_cast<float>(y + 3)},
                                        {static_cast<float>(x + 7), static_cast<float>(y + 10)},
                                        {static_cast<float>(x + 11), static_cast<float>(y + 3)}};
    const Gdiplus::Color green(180, 51, 153, 51);
    Gdiplus::LinearGradientBrush fill(Gdiplus::PointF(0.0f, static_cast<float>(y + 3)),
                                      Gdiplus::PointF(0.0f, static_cast<float>(y + 10)),
                                      Gdiplus::Color(0, 255, 255, 255), green);
    graphics.FillPolygon(&fill, triangle, 3);
    Gdiplus::Pen pen(green, 0.7f);
    graphics.DrawPolygon(&pen, triangle, 3);
  }
  const CString* found = CellText(item, subItem);
  const CString& text = found ? *found : kNoText;
  if (text.IsEmpty())
    return;
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = ::SetTextColor(dc, crText);
  UINT flags = ColumnTextAlignment(subItem) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  if (m_bEllipsis)
    flags |= DT_END_ELLIPSIS;
  ::DrawTextW(dc, text, text.GetLength(), &textRect, flags);
  ::SetTextColor(dc, oldColour);
  ::SetBkMode(dc, oldMode);
}

void CXListCtrl::DrawProgress(int /*item*/, int subItem, CDC* pDC, COLORREF crText, COLORREF crBackground,
                              CRect& rect, XLISTCTRLDATA* pCells) {
  const XLISTCTRLDATA& cell = pCells[subItem];
  HDC dc = pDC->m_hDC;
  CRect frame = rect;
  frame.bottom -= 1;
  frame.left += 1;
  if (frame.IsRectEmpty())
    return;
  FillSolid(dc, frame, kProgressBackground);
  pDC->Draw3dRect(&frame, RGB(0, 0, 0), m_cr3DShadow);
  // At 0 the method ends here, so an empty bar shows its frame and no text, whatever
  // bProgressShowText says.
  if (cell.nProgressComplete <= 0)
    return;

  CRect bar(frame.left + 1, frame.top + 1, frame.left + 1, frame.bottom - 1);
  const int inner = frame.Width() - 2;
  // The division truncates, and one pixel is left off at the end. A frame 102 wide has an inner
  // width of 100, so 50 % gives a bar of 49 pixels and 1 % gives none.
  bar.right = bar.left + inner * cell.nProgressComplete / 100 - 1;
  // Percentages above 100 are stored as they come in, so this limit is what keeps the bar inside
  // its frame.
  bar.right = std::min<LONG>(bar.right, frame.right - 1);
  if (bar.right > bar.left)
    FillSolid(dc, bar, crBackground);
  if (!cell.bProgressShowText)
    return;

  // A format supplied for the cell receives exactly one int, the progress value, and must contain
  // a conversion that fits it. _snwprintf adds no terminator when the output fills the limit, so
  // the last element is set to zero afterwards.
  wchar_t text[100];
  if (cell.strProgressFormat.IsEmpty())
    _snwprintf(text, 99, L"%d%%", cell.nProgressComplete);
  else
    _snwprintf(text, 99, cell.strProgressFormat, cell.nProgressValue);
  text[99] = 0;
  CRect textRect = frame;
  textRect.DeflateRect(1, 1);
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = ::GetTextColor(dc);
  const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  // The same text is drawn twice in the same place, first clipped to the bar in a light colour,
  // then clipped to the rest in the cell's text colour. The letters thus change colour exactly at
  // the bar's end. Restoring the saved state removes the first clip region, without which the
  // second pass would show nothing.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
  ::SetTextColor(dc, kProgressBackground);
  ::DrawTextW(dc, text, -1, &textRect, flags);
  RestoreDC(dc, saved);
  const int saved2 = SaveDC(dc);
  IntersectClipRect(dc, bar.right, textRect.top, textRect.right, textRect.bottom);
  ::SetTextColor(dc, crText);
  ::DrawTextW(dc, text, -1, &textRect, flags);
  RestoreDC(dc, saved2);
  ::SetTextColor(dc, oldColour);
  ::SetBkMode(dc, oldMode);
}

// ---- painting the whole list ----------------------------------------------------------------------------------

void CXListCtrl::OnPaint() {
  // The list view paints first, and the custom-draw stages run inside this call. The snapshot is
  // ended here as well, so that it cannot stay active if no post-paint stage arrived.
  Default();
  m_paint.active = false;
  if (RowCount() != 0 || m_strEmptyListText.IsEmpty())
    return;
  // A fresh device context is needed because the default painting has already validated the update
  // region. One from BeginPaint would be clipped to nothing.
  HDC dc = ::GetDC(m_hWnd);
  DrawEmptyListText(CDC::FromHandle(dc));
  ::ReleaseDC(m_hWnd, dc);
}

// Below the header and 10 pixels more, centred and wrapped.
void CXListCtrl::DrawEmptyListText(CDC* pDC) {
  if (RowCount() != 0 || m_strEmptyListText.IsEmpty())
    return;
  CRect rect;
  GetClientRect(&rect);
  if (CHeaderCtrl* header = HeaderWindow()) {
    CRect headerRect;
    header->GetWindowRect(&headerRect);
    // The header is a child window lying over the top of the client area, so its height has to be
    // skipped by hand.
    rect.top += headerRect.Height();
  }
  rect.top += 10;
  HDC dc = pDC->m_hDC;
  FillSolid(dc, rect, m_crWindow);
  // A stock font belongs to the system and must not be deleted, only deselected.
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  const COLORREF oldText = ::SetTextColor(dc, m_crWindowText);
  const COLORREF oldBk = ::SetBkColor(dc, m_crWindow);
  ::DrawTextW(dc, m_strEmptyListText, m_strEmptyListText.GetLength(), &rect,
              DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
  ::SetBkColor(dc, oldBk);
  ::SetTextColor(dc, oldText);
  SelectObject(dc, oldFont);
}

// The rows draw themselves; only what lies around them is erased.
BOOL CXListCtrl::OnEraseBkgnd(CDC* pDC) {
  // The list view must know the current number of rows before it is asked for its top index and
  // row rectangles below.
  TellRowCount();
  const int count = RowCount();
  if (count == 0)
    return static_cast<BOOL>(Default());
  CRect clip;
  pDC->GetClipBox(&clip);
  const int top = GetTopIndex();
  // GetCountPerPage counts only rows that fit completely, so the sum names the row cut off at the
  // bottom. With top row 10 and 20 rows per page this is row 30, limited to the last row that
  // exists.
  const int last = std::min(count - 1, top + GetCountPerPage());
  CRect first, end;
  CListCtrl::GetItemRect(top, &first, LVIR_BOUNDS);
  CListCtrl::GetItemRect(last, &end, LVIR_BOUNDS);
  HDC dc = pDC->m_hDC;
  if (clip.top < first.top)
    FillSolid(dc, CRect(clip.left, clip.top, clip.right, first.top), m_crWindow);
  if (clip.bottom > end.bottom)
    FillSolid(dc, CRect(clip.left, end.bottom, clip.right, clip.bottom), m_crWindow);
  if (clip.right > first.right)
    FillSolid(dc, CRect(first.right, clip.top, clip.right, clip.bottom), m_crWindow);
  // Reports the background as erased, so that the list view does not clear the area under the rows
  // before they are redrawn, which would make them flicker.
  return TRUE;
}

LRESULT CXListCtrl::OnSysColorChange(WPARAM wParam, LPARAM lParam) {
  GetColors();
  // Windows sends this message to top-level windows only and expects it to be passed on, so the
  // header would otherwise keep its old colours.
  if (m_xHeader.m_hWnd)
    m_xHeader.SendMessage(WM_SYSCOLORCHANGE, wParam, lParam);
  return Default();
}

// ---- cell kinds -----------------------------------------------------------------------------------------------

bool CXListCtrl::SetCheckbox(int item, int subItem, int state) {
  // A state of -1 is accepted and removes the box. The radio states 3 and 4 are refused and belong
  // to SetRadioButton.
  if (!IsValidItem(item, subItem) || state < -1 || state > 2)
    return false;
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  ClearKind(*cell);
  cell->nCheckedState = state;
  UpdateSubItem(item, subItem);
  // Must follow the storing of the new state, as the header's mark is worked out by counting the
  // cells of the column.
  UpdateHeaderCheckbox(subItem);
  return true;
}

bool CXListCtrl::SetRadioButton(int item, int subItem, int state) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell || (state != 3 && state != 4 && state != -1))
    return false;
  // Keeps at most one button on per column: the one found on is switched off first. If that is
  // this very cell, it goes to 4 for a moment and gets 3 again below, so the order of the two
  // steps matters.
  if (state == 3) {
    const int active = GetActiveRadioItem(subItem);
    if (active >= 0) {
      GetRowItemData(active, subItem)->nCheckedState = 4;
      UpdateSubItem(active, subItem);
    }
  }
  ClearKind(*cell);
  cell->nCheckedState = state;
  UpdateSubItem(item, subItem);
  return true;
}

void CXListCtrl::SetItemCheckedState(int item, int subItem, int state) {
  if (!IsValidItem(item, subItem))
    return;
  if (XLISTCTRLDATA* cell = GetRowItemData(item, subItem)) {
    // Stores the state as given. Unlike SetCheckbox and SetRadioButton it keeps the cell's flags,
    // checks no range, does not switch off another radio button and does not refresh the header's
    // mark.
    cell->nCheckedState = state;
    UpdateSubItem(item, subItem);
  }
}

int CXListCtrl::GetCheckbox(int item, int subItem) {
  const XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  return cell ? cell->nCheckedState : -1;
}

int CXListCtrl::GetActiveRadioItem(int subItem) {
  if (!m_hWnd || subItem < 0 || subItem >= m_nColumns)
    return -1;
  const int count = RowCount();
  for (int i = 0; i < count; ++i) {
    const XLISTCTRLDATA* cell = GetRowItemData(i, subItem);
    if (cell && cell->nCheckedState == 3)
      return i;
  }
  return -1;
}

// A state of 0 or more counts the cells in it; -2 and below count the cells
// with a box; -1 counts every row with a record.
unsigned __int64 CXListCtrl::CountCheckedItems(int subItem, int state) {
  if (!m_hWnd || subItem < 0 || subItem >= m_nColumns)
    return 0;
  unsigned __int64 n = 0;
  const int count = RowCount();
  for (int i = 0; i < count; ++i) {
    const XLISTCTRLDATA* cell = GetRowItemData(i, subItem);
    if (!cell)
      continue;
    // With three rows in states 1, 0 and -1, asking for 1 gives 1, asking for -2 gives 2 and
    // asking for -1 gives 3.
    if (state >= 0)
      n += cell->nCheckedState == state;
    else if (cell->nCheckedState != -1 || state == -1)
      ++n;
  }
  return n;
}

bool CXListCtrl::SetEdit(int item, int subItem, bool on) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  if (on) {
    // The flags are replaced, not added to: the cell becomes enabled and loses bold, modified and
    // sort bits set earlier. Set such properties after this call.
    cell->dwFlags = XLCD_ENABLED | XLCD_EDIT;
    cell->nCheckedState = -1;
  } else {
    ClearKind(*cell);
  }
  UpdateSubItem(item, subItem);
  return true;
}

bool CXListCtrl::SetHyperlink(int item, int subItem, bool on, bool setColor) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  if (on) {
    // Replaces all flags, as SetEdit does, so other properties have to be set after the link. The
    // underline is an ordinary property bit here, and the text drawing needs no special case for
    // links.
    cell->dwFlags = XLCD_ENABLED | XLCD_HYPERLINK | XLCD_UNDERLINE;
    cell->nCheckedState = -1;
  } else {
    ClearKind(*cell);
  }
  if (setColor)
    cell->crText = on ? kHyperlink : RGB(0, 0, 0);
  UpdateSubItem(item, subItem);
  return true;
}

bool CXListCtrl::SetProgress(int item, int subItem, bool showText, const wchar_t* format) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  // Replaces the earlier flags and restarts the bar at 0. The cell's background colour becomes the
  // bar's colour, so a caller who wants a different bar sets the colour after this call.
  cell->dwFlags = XLCD_ENABLED | XLCD_PROGRESS;
  cell->nCheckedState = -1;
  cell->nProgressComplete = 0;
  cell->nProgressValue = 0;
  cell->bProgressShowText = showText;
  cell->strProgressFormat = format ? format : L"";
  cell->crBackground = m_crHighLight;
  UpdateSubItem(item, subItem);
  return true;
}

void CXListCtrl::UpdateProgress(int item, int subItem, int complete, int value) {
  if (!IsValidItem(item, subItem))
    return;
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return;
  // Only the lower end is limited here, and DrawProgress deals with values above 100. Without a
  // format the text is a percentage, so the stored value follows the completed part and the value
  // argument is ignored.
  if (complete < 0)
    complete = 0;
  cell->nProgressComplete = complete;
  cell->nProgressValue = cell->strProgressFormat.IsEmpty() ? complete : value;
  UpdateSubItem(item, subItem);
}

void CXListCtrl::DeleteProgress(int item, int subItem) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return;
  ClearKind(*cell);
  cell->nProgressComplete = 0;
  cell->nProgressValue = 0;
  UpdateSubItem(item, subItem);
}

bool CXListCtrl::SetCustomDraw(int item, int subItem, XListCustomDraw callback) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  // The flag is added to whatever kind the cell already has. DrawCellIn lets progress, check state
  // and combo go first, so the callback runs only on a cell with none of them.
  cell->dwFlags |= XLCD_CUSTOMDRAW;
  cell->fnCustomDraw = std::move(callback);
  UpdateSubItem(item, subItem);
  return true;
}

void CXListCtrl::RemoveCustomDraw(int item, int subItem) {
  if (XLISTCTRLDATA* cell = GetRowItemData(item, subItem)) {
    cell->dwFlags &= ~static_cast<DWORD>(XLCD_CUSTOMDRAW);
    // Emptying the function also frees whatever the callback had captured.
    cell->fnCustomDraw = nullptr;
  }
}

bool CXListCtrl::SetItemImage(int item, int subItem, int image) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  cell->nImage = image;
  // The first column's image is given to the list view's own item too. Images of the other columns
  // live only in the cell records.
  if (subItem == 0)
    CListCtrl::SetItem(item, 0, LVIF_IMAGE, nullptr, image, 0, 0, 0);
  UpdateSubItem(item, subItem);
  return true;
}

// The structure's item data would replace the row's record in the list
// view; it is kept as the row's caller pointer instead.
int CXListCtrl::SetItem(const LVITEMW* pItem) {
  if (!pItem || pItem->iItem < 0)
    return -1;
  LVITEMW lvi = *pItem;
  // Works on a copy, so the caller's structure stays unchanged. If item data was all it asked for,
  // the mask is now empty and the list view is not called. The method returns -1 for a null
  // structure or negative row, 0 on failure and 1 on success.
  lvi.mask &= ~static_cast<UINT>(LVIF_PARAM);
  if (lvi.mask && !CListCtrl::SetItem(&lvi))
    return 0;
  XLISTROWDATA* record = GetRowRecord(pItem->iItem);
  if (!record)
    return 0;
  if ((pItem->mask & LVIF_PARAM) && record->pCells && record->nCells > 0)
    record->pCells[0].pData = reinterpret_cast<const void*>(pItem->lParam);
  if (XLISTCTRLDATA* cell = GetRowItemData(pItem->iItem, pItem->iSubItem)) {
    cell->nImage = pItem->iImage;
    UpdateSubItem(pItem->iItem, pItem->iSubItem);
  }
  return 1;
}

// ---- combo cells ----------------------------------------------------------------------------------------------

void CXListCtrl::SetComboBoxStrings(XLISTCTRLDATA& cell, const std::map<int, CString>* strings) {
  cell.mapComboStrings.clear();
  if (!strings)
    return;
  // The cell stores pointers to the characters, not copies. The strings of the source map must
  // stay alive and unchanged for as long as the cell refers to them.
  for (const auto& [id, text] : *strings)
    cell.mapComboStrings.emplace(id, text.GetString());
}

void CXListCtrl::SetComboBoxStrings(XLISTCTRLDATA& cell, const std::map<int, const wchar_t*>& strings) {
  // Copies the map but not the characters behind its pointers, so the caller keeps the strings
  // alive here as well.
  cell.mapComboStrings = strings;
}

// Shows the entry of the id, or the default id's when the id is not in the
// list, or nothing when neither is.
void CXListCtrl::ApplyComboChoice(int item, int subItem, int id) {
  // The cell is not checked, so callers make sure that it exists. With entries 1, 2 and 3 and
  // default 2, asking for 9 selects 2 and shows its text. If the default is not in the list
  // either, its id is still stored and the text is empty.
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  const wchar_t* text = L"";
  auto found = cell->mapComboStrings.find(id);
  if (found == cell->mapComboStrings.end()) {
    id = cell->nComboDefaultId;
    found = cell->mapComboStrings.find(id);
  }
  if (found != cell->mapComboStrings.end() && found->second)
    text = found->second;
  cell->nComboSelId = id;
  StoreCellText(item, subItem, text);
  UpdateSubItem(item, subItem);
}

bool CXListCtrl::InitializeComboBox(int item, int subItem, int selId, int defaultId) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  // An empty list is no error: the cell becomes a plain one, keeps its text and the call succeeds.
  if (cell->mapComboStrings.empty()) {
    ClearKind(*cell);
    UpdateSubItem(item, subItem);
    return true;
  }
  cell->dwFlags = XLCD_ENABLED | XLCD_COMBO;
  cell->nCheckedState = -1;
  cell->nComboDefaultId = defaultId;
  cell->nComboSelId = defaultId;
  ApplyComboChoice(item, subItem, selId);
  return true;
}

bool CXListCtrl::SetComboBox(int item, int subItem, const std::map<int, CString>* strings, int selId,
                             int defaultId) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  SetComboBoxStrings(*cell, strings);
  return InitializeComboBox(item, subItem, selId, defaultId);
}

bool CXListCtrl::SetComboBox(int item, int subItem, const std::map<int, const wchar_t*>& strings,
                             int selId, int defaultId) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  SetComboBoxStrings(*cell, strings);
  return InitializeComboBox(item, subItem, selId, defaultId);
}

bool CXListCtrl::SetComboSelection(int item, int subItem, int id) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell || !(cell->dwFlags & XLCD_COMBO))
    return false;
  ApplyComboChoice(item, subItem, id);
  return true;
}

bool CXListCtrl::SetComboSelection(int item, int subItem, const CString& text) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell || !(cell->dwFlags & XLCD_COMBO))
    return false;
  // The comparison is exact, including case. Entries are tried in ascending order of id, so the
  // lowest id wins among equal texts, and a text not found selects the default.
  int id = cell->nComboDefaultId;
  for (const auto& [key, entry] : cell->mapComboStrings) {
    if (entry && text == entry) {
      id = key;
      break;
    }
  }
  ApplyComboChoice(item, subItem, id);
  return true;
}

int CXListCtrl::GetComboCurSel(int item, int subItem) {
  const XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  // This is the caller's id of the choice, not its position in the drop-down list. -1 is returned
  // for a missing cell.
  return cell ? cell->nComboSelId : -1;
}

CString CXListCtrl::GetComboText(int item, int subItem) {
  if (!IsValidItem(item, subItem))
    return CString();
  return CellTextOrEmpty(item, subItem);
}

bool CXListCtrl::SetComboStyle(int item, int subItem, bool sort, int extent) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  // Nothing is redrawn, because both values are read only when the drop-down is next opened.
  cell->bComboSort = sort;
  cell->nComboExtent = extent;
  return true;
}

void CXListCtrl::GlobalComboStringsInsert(int id, const CString& text) {
  // An id already present keeps its first text. Insertion does not move existing map entries, so
  // cells pointing to their characters are not disturbed.
  m_mapComboGlobalStrings.emplace(id, text);
}

bool CXListCtrl::SetComboBoxGlobalStrings(int item, int subItem, int selId, int defaultId) {
  // The cells filled from this list point into the control's own map. Its strings must therefore
  // not be reset while such cells can still be shown or opened.
  return SetComboBox(item, subItem, &m_mapComboGlobalStrings, selId, defaultId);
}

int CXListCtrl::GlobalComboStringsGetId(const CString& text, int defaultId) const {
  for (const auto& [id, entry] : m_mapComboGlobalStrings)
    if (entry == text)
      return id;
  return defaultId;
}

CString CXListCtrl::GlobalComboStringsGetText(int id) const {
  const auto found = m_mapComboGlobalStrings.find(id);
  return found == m_mapComboGlobalStrings.end() ? CString() : found->second;
}

// ---- header mark of a check-box column -------------------------------------------------------------------------

void CXListCtrl::UpdateHeaderCheckbox(int subItem) {
  if (!m_bHeaderAutoCheckbox)
    return;
  const int mark = GetHeaderCheckedState(subItem);
  // Only a column whose header already carries a mark takes part. The test relies on the mark
  // values from unchecked to crossed being consecutive.
  if (mark < XHEADER_UNCHECKED || mark > XHEADER_CROSSED)
    return;
  const unsigned __int64 rows = static_cast<unsigned __int64>(RowCount());
  // Mixed holds unless every row is in the same state. With five rows, five ticked ones give a
  // checked header and four give a mixed one. A row without a box matches no state and so also
  // leads to mixed.
  int next = XHEADER_MIXED;
  if (CountCheckedItems(subItem, 2) == rows)
    next = XHEADER_CROSSED;
  else if (CountCheckedItems(subItem, 0) == rows)
    next = XHEADER_UNCHECKED;
  else if (CountCheckedItems(subItem, 1) == rows)
    next = XHEADER_CHECKED;
  SetHeaderCheckedState(subItem, next);
}

// ---- in-place edit --------------------------------------------------------------------------------------------

void CXListCtrl::DrawEditControl(int item, int subItem) {
  // The editor is made 4 pixels narrower than its column, so a column of 4 pixels or less has no
  // room for it.
  if (!IsValidItem(item, subItem) || GetColumnWidth(subItem) <= 4)
    return;
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell || !(cell->dwFlags & XLCD_ENABLED))
    return;
  if (!EnsureVisible(item, TRUE))
    return;

  // The cell's left edge is found by adding up the widths of the columns before it by index,
  // starting from the row's left edge, which already includes horizontal scrolling.
  int offset = 0;
  for (int c = 0; c < subItem; ++c)
    offset += GetColumnWidth(c);
  CRect row;
  CListCtrl::GetItemRect(item, &row, LVIR_BOUNDS);
  CRect client;
  GetClientRect(&client);
  const int cellLeft = row.left + offset;
  // Scrolls only if the cell's left edge lies outside the client area, and by the position of that
  // edge. With the edge at 900 it scrolls by 900, and row.left moves by the same amount instead of
  // being read again.
  if (cellLeft < client.left || cellLeft > client.right) {
    Scroll(CSize(cellLeft, 0));
    row.left -= cellLeft;
  }

  DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
  const UINT align = ColumnTextAlignment(subItem);
  if (align == DT_RIGHT)
    style |= ES_RIGHT;
  else if (align == DT_CENTER)
    style |= ES_CENTER;
  // Leaves 2 pixels free on each side: a cell at 100 that is 80 wide gets an editor from 102 to
  // 178. The right edge is limited to the visible area, so the caret stays in view in a wide
  // column.
  CRect rect(row.left + offset + 2, row.top, 0, row.bottom + 1);
  rect.right = std::min<LONG>(rect.left + GetColumnWidth(subItem) - 4, client.right);

  m_strEditInitialText = CellTextOrEmpty(item, subItem);
  if (m_pEdit) {
    delete m_pEdit;
    m_pEdit = nullptr;
  }
  auto* edit = new XListCtrl::CXEdit(this, m_strEditInitialText);
  if (!edit->Create(style, rect, this, kEditId)) {
    delete edit;
    return;
  }
  // The members are set before the focus moves, because the focus and escape handlers compare
  // their sender with m_pEdit.
  m_pEdit = edit;
  m_nEditItem = item;
  m_nEditSubItem = subItem;
  m_pEdit->SetFocus();
}

// The text goes into the cell; only a changed text marks the cell and the
// list modified and tells the parent.
void CXListCtrl::CommitEdit() {
  if (!m_pEdit)
    return;
  CString text;
  m_pEdit->GetWindowText(text);
  XListCtrl::CXEdit* edit = m_pEdit;
  // The pointer is cleared before the window is destroyed. Destroying a focused window makes it
  // lose the focus, and the kill-focus handler would otherwise commit the same edit again.
  m_pEdit = nullptr;
  delete edit;
  const int item = m_nEditItem, subItem = m_nEditSubItem;
  m_nEditItem = m_nEditSubItem = -1;
  SetItemText(item, subItem, text);
  if (text != m_strEditInitialText) {
    if (XLISTCTRLDATA* cell = GetRowItemData(item, subItem))
      cell->dwFlags |= XLCD_MODIFIED;
    m_bAnyCellChanged = true;
    UpdateSubItem(item, subItem);
    // The notification comes last, when the text, the modified flag and the editor members are in
    // their final state, so a callback may read the cell or begin another edit.
    OnItemStateChange(item, subItem, WM_XLISTCTRL_EDIT_END);
  }
}

LRESULT CXListCtrl::OnXEditKillFocus(WPARAM, LPARAM lParam) {
  // The window handle in the message has to match the open editor, so a late message from an
  // editor already replaced does not end the new one.
  if (m_pEdit && reinterpret_cast<HWND>(lParam) == m_pEdit->m_hWnd)
    CommitEdit();
  return 0;
}

LRESULT CXListCtrl::OnXEditEscape(WPARAM, LPARAM lParam) {
  if (!m_pEdit || reinterpret_cast<HWND>(lParam) != m_pEdit->m_hWnd)
    return 0;
  XListCtrl::CXEdit* edit = m_pEdit;
  m_pEdit = nullptr;
  delete edit;
  // Writes the text from before the edit back into the cell. The cell is not marked modified and
  // the parent is not told.
  StoreCellText(m_nEditItem, m_nEditSubItem, m_strEditInitialText);
  UpdateSubItem(m_nEditItem, m_nEditSubItem);
  m_nEditItem = m_nEditSubItem = -1;
  return 0;
}

LRESULT CXListCtrl::OnNcLButtonDown(WPARAM, LPARAM) {
  // Closes the editor first, since the default handling may scroll the list and move the cell away
  // from under it.
  CommitEdit();
  return Default();
}

// ---- drop-down combo ------------------------------------------------------------------------------------------

void CXListCtrl::DrawComboBoxControl(int item, int subItem) {
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return;
  CRect rect;
  if (!GetSubItemRect(item, subItem, LVIR_BOUNDS, rect))
    return;
  rect.top -= 1;
  if (rect.Width() < 20)
    return;
  if (m_pCombo) {
    delete m_pCombo;
    m_pCombo = nullptr;
  }
  DWORD style = WS_POPUP | WS_VISIBLE | CBS_DROPDOWNLIST;
  if (cell->bComboSort)
    style |= CBS_SORT;
  // The combo is a popup window, not a child, so its rectangle has to be in screen coordinates.
  CRect screen = rect;
  ClientToScreen(&screen);
  screen.left += 1;
  auto* combo = new XListCtrl::CXCombo(this);
  if (!combo->CreateEx(WS_EX_CONTROLPARENT, XListCtrl::CXCombo::kClassName, L"", style, screen, this, 0)) {
    delete combo;
    return;
  }
  m_pCombo = combo;
  m_nComboItem = item;
  m_nComboSubItem = subItem;
  m_rectComboList = screen;
  // Holds back the list's painting while the combo is being filled and opened. Only one window in
  // the system can be locked at a time, so the result is remembered and OnTimer unlocks only if
  // this call succeeded.
  m_bUpdatesLocked = ::LockWindowUpdate(m_hWnd) != FALSE;

  CString current;
  for (const auto& [id, text] : cell->mapComboStrings) {
    if (!text || !*text)
      continue;
    const int index = m_pCombo->AddString(text);
    // Positions in the list differ from the ids, the more so with CBS_SORT, so each entry carries
    // its id as item data. The cast through INT_PTR keeps the sign, so an id of -5 is read back as
    // -5.
    if (index >= 0)
      m_pCombo->SetItemData(index, static_cast<DWORD_PTR>(static_cast<INT_PTR>(id)));
    if (id == cell->nComboSelId)
      current = text;
  }
  m_pCombo->SetExtent(cell->nComboExtent);
  // Sorting may have put the current choice anywhere, so it is searched for by its text. If it is
  // not there, the first entry is selected.
  int index = m_pCombo->FindStringExact(-1, current);
  if (index < 0)
    index = 0;
  m_pCombo->SetCurSel(index);
  m_pCombo->GetLBText(index, m_strEditInitialText);

  SetTimer(kTimerComboOpened, kEditorTimerMs);
  m_pCombo->Invalidate();
  m_pCombo->ShowWindow(SW_SHOW);
  m_pCombo->BringWindowToTop();
}

LRESULT CXListCtrl::OnComboEscape(WPARAM, LPARAM) {
  // Deletion is left to the timer. Its handler checks m_pCombo again, since the combo may be gone
  // by the time the timer fires.
  if (m_pCombo)
    SetTimer(kTimerComboEscape, kEditorTimerMs);
  return 0;
}

LRESULT CXListCtrl::OnComboComplete(WPARAM, LPARAM) {
  if (m_pCombo)
    SetTimer(kTimerComboComplete, kEditorTimerMs);
  return 0;
}

void CXListCtrl::CloseComboAsEscape() {
  if (m_pCombo)
    SetTimer(kTimerComboEscape, kEditorTimerMs);
}

void CXListCtrl::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case kTimerComboOpened:
      // Windows timers repeat until they are killed, so each case stops its own timer before doing
      // anything else.
      KillTimer(kTimerComboOpened);
      if (m_bUpdatesLocked)
        ::LockWindowUpdate(nullptr);
      m_bUpdatesLocked = false;
      break;
    case kTimerComboEscape:
      KillTimer(kTimerComboEscape);
      UpdateSubItem(m_nComboItem, m_nComboSubItem);
      if (m_pCombo) {
        XListCtrl::CXCombo* combo = m_pCombo;
        // Cleared before the deletion, so that messages sent while the window is being destroyed
        // find no open combo.
        m_pCombo = nullptr;
        delete combo;
      }
      break;
    case kTimerComboComplete: {
      KillTimer(kTimerComboComplete);
      XListCtrl::CXCombo* combo = m_pCombo;
      // From here the local pointer owns the window. It stays alive until the end of the case,
      // because the selected text and id are still read from it. A null pointer, left by an escape
      // that came first, gives selection -1 and a harmless delete.
      m_pCombo = nullptr;
      XLISTCTRLDATA* cell = GetRowItemData(m_nComboItem, m_nComboSubItem);
      const int selected = combo ? combo->GetCurSel() : -1;
      if (cell && selected >= 0) {
        CString text;
        combo->GetLBText(selected, text);
        StoreCellText(m_nComboItem, m_nComboSubItem, text);
        UpdateSubItem(m_nComboItem, m_nComboSubItem);
        const int id = static_cast<int>(static_cast<INT_PTR>(combo->GetItemData(selected)));
        // The text is stored in any case, but only a different id marks the cell and the list
        // modified and tells the parent. Picking the same entry again counts as no change.
        if (id != cell->nComboSelId) {
          m_bAnyCellChanged = true;
          cell->nComboSelId = id;
          cell->dwFlags |= XLCD_MODIFIED;
          OnItemStateChange(m_nComboItem, m_nComboSubItem, WM_XLISTCTRL_COMBO_SELECTION);
        }
      }
      delete combo;
      break;
    }
    default:
      CListCtrl::OnTimer(nIDEvent);
      break;
  }
}

// ---- tooltips ---------------------------------------------------------------------------------------------------

bool CXListCtrl::SetItemToolTipText(int item, int subItem, const wchar_t* text) {
  if (!IsValidItem(item, subItem))
    return false;
  XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  if (!cell)
    return false;
  cell->strToolTip = text ? text : L"";
  return true;
}

CString CXListCtrl::GetItemToolTipText(int item, int subItem) {
  const XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
  return cell ? cell->strToolTip : CString();
}

int CXListCtrl::DeleteAllToolTips() {
  const int count = RowCount();
  for (int i = 0; i < count; ++i) {
    XLISTROWDATA* record = GetRowRecord(i);
    if (!record || !record->pCells)
      continue;
    for (int c = 0; c < record->nCells; ++c)
      record->pCells[c].strToolTip.Empty();
  }
  // This is the number of rows gone through, not of tooltips removed. The default tooltip text is
  // kept.
  return count;
}

INT_PTR CXListCtrl::OnToolHitTest(CPoint point, TOOLINFOW* pTI) const {
  auto* self = const_cast<CXListCtrl*>(this);
  const auto [item, subItem] = self->GetItem(point);
  if (item < 0 || subItem < 0 || !pTI)
    return -1;
  pTI->hwnd = m_hWnd;
  // Each cell needs its own id, as a changed id is what makes the framework replace the tooltip
  // when the mouse moves on. Row 2, column 3 gives 516, and the added 1 keeps the id from being 0.
  // Ids are distinct for up to 256 columns: column 256 of row 0 would share 257 with the first
  // cell of row 1.
  pTI->uId = static_cast<UINT_PTR>(item * 256 + subItem + 1);
  // No text is supplied yet. The tooltip asks for it when it is about to show, and OnToolTipText
  // answers.
  pTI->lpszText = LPSTR_TEXTCALLBACKW;
  GetClientRect(&pTI->rect);
  return static_cast<INT_PTR>(pTI->uId);
}

// A cell's own tooltip text, else the default one. Wide requests get a
// pointer to texts too long for the 80-character buffer.
BOOL CXListCtrl::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!m_bItemToolTips || !pNMHDR)
    return FALSE;
  const CString* source = &m_strDefaultToolTip;
  // The request does not use the id to find the cell but looks again under the position of the
  // last message. The signed macros matter on several monitors, where screen coordinates can be
  // negative.
  const DWORD pos = GetMessagePos();
  CPoint point(GET_X_LPARAM(pos), GET_Y_LPARAM(pos));
  ScreenToClient(&point);
  const auto [item, subItem] = GetItem(point);
  if (item >= 0 && subItem >= 0) {
    const XLISTCTRLDATA* cell = GetRowItemData(item, subItem);
    if (cell && !cell->strToolTip.IsEmpty())
      source = &cell->strToolTip;
  }
  if (source->IsEmpty())
    return FALSE;
  if (pNMHDR->code == TTN_NEEDTEXTA) {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    const int n = WideCharToMultiByte(CP_ACP, 0, *source, source->GetLength(), info->szText, 79,
                                      nullptr, nullptr);
    // With an explicit source length the conversion writes no terminator, so it is added here. The
    // limits keep the index inside the 80-byte buffer.
    info->szText[std::max(0, std::min(n, 79))] = 0;
    info->lpszText = info->szText;
  } else {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    if (source->GetLength() > 78) {
      // The tooltip gets the address of the stored string itself, so that string must not change
      // while the tooltip is using it.
      info->lpszText = const_cast<LPWSTR>(source->GetString());
    } else {
      wcsncpy(info->szText, *source, 79);
      info->szText[79] = 0;
      info->lpszText = info->szText;
    }
  }
  if (pResult)
    *pResult = 0;
  return TRUE;
}
