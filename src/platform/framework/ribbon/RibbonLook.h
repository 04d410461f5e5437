// The ribbon's one look (light grey, "silver") and its measures, shared by
// the bar, its panels and elements.
// Internal: only this library's own files include it.
#pragma once

#include <windows.h>

namespace RibbonLook {

// Measures in pixels.
inline constexpr int kTabsHeight = 24;       // the row of category tabs
inline constexpr int kTabPadding = 10;       // left and right of a tab's name
inline constexpr int kRowHeight = 22;        // one small element
inline constexpr int kRows = 3;              // small elements to a column
inline constexpr int kContentHeight = kRows * kRowHeight;
inline constexpr int kPanelPadding = 4;      // inside a panel, left, right and top
inline constexpr int kCaptionHeight = 17;    // the panel's name below its elements
inline constexpr int kPanelHeight = kPanelPadding + kContentHeight + 2 + kCaptionHeight;
inline constexpr int kAreaMargin = 3;        // around the panels of a category
inline constexpr int kPanelGap = 2;
inline constexpr int kColumnGap = 2;
inline constexpr int kBarHeight = kTabsHeight + 2 * kAreaMargin + kPanelHeight;
inline constexpr int kSmallImage = 16;
inline constexpr int kLargeImage = 32;
inline constexpr int kSeparatorWidth = 7;
inline constexpr int kCheckBoxSize = 13;
inline constexpr int kCollapsedMinWidth = 52;

// Colours.
inline constexpr COLORREF kTabsBack = RGB(214, 219, 226);
inline constexpr COLORREF kAreaBack = RGB(240, 242, 245);
inline constexpr COLORREF kBorder = RGB(170, 178, 189);
inline constexpr COLORREF kPanelBack = RGB(232, 235, 240);
inline constexpr COLORREF kCaptionBack = RGB(212, 217, 224);
inline constexpr COLORREF kText = RGB(33, 33, 33);
inline constexpr COLORREF kDisabledText = RGB(150, 150, 150);
inline constexpr COLORREF kHighlight = RGB(255, 231, 162);
inline constexpr COLORREF kHighlightBorder = RGB(219, 178, 82);
inline constexpr COLORREF kPressed = RGB(251, 199, 117);
inline constexpr COLORREF kChecked = RGB(253, 214, 140);
inline constexpr COLORREF kCheckBoxBack = RGB(255, 255, 255);

// Drawing helpers (raw GDI on the device context; every object they make
// is deleted before they return).
void FillBox(HDC dc, const RECT& rect, COLORREF colour);
void FrameBox(HDC dc, const RECT& rect, COLORREF colour);
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);
// The text in the rectangle with the DrawText format, in the colour.
void Text(HDC dc, LPCWSTR text, const RECT& rect, UINT format, COLORREF colour);
SIZE TextSize(HDC dc, LPCWSTR text);
// The face of a button: highlighted, pressed or checked, or nothing.
void ButtonFace(HDC dc, const RECT& rect, bool highlighted, bool pressed, bool checked);

// A window's paint into a bitmap of the client's size first, copied to the
// target at the end, so that repaints do not flicker; the font is selected.
class BufferedPaint {
public:
  BufferedPaint(HDC target, const RECT& client, HFONT font);
  ~BufferedPaint();
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;
  HDC Dc() const { return m_dc; }

private:
  HDC m_target;
  RECT m_client;
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_oldBitmap;
  HGDIOBJ m_oldFont = nullptr;
};

// A panel's background, its frame and its name in the caption below.
void PanelFrame(HDC dc, const RECT& rect, LPCWSTR name);

}  // namespace RibbonLook
