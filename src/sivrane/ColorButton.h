// Owner-drawn push buttons with colours of their own: CColorControl holds the
// colours of the normal, mouse-over (hot) and disabled states, CColorButton
// draws a button with them, an optional icon and an optional frame.
#pragma once

#include <framework/framework.h>

class SIVRANE_API CColorControl {
public:
  // Names of the colour table's entries; the last four are system colours
  // read when the object is made.
  enum Color_e {
    Black = 0,
    White = 1,
    Red = 2,
    Green = 3,
    Yellow = 4,
    Blue = 5,
    DarkGrey = 6,
    LightGrey = 7,
    ButtonText = 8,
    GreyText = 9,
    ButtonFace = 10,
    WindowBackground = 11,
  };
  static constexpr int kTableSize = 12;

  CColorControl();
  virtual ~CColorControl();
  CColorControl(const CColorControl&) = delete;
  CColorControl& operator=(const CColorControl&) = delete;

  COLORREF RgbColor(Color_e color) const;

  void SetColors(COLORREF fg, COLORREF bg, COLORREF hotFg, COLORREF hotBg);
  void SetColors(Color_e fg, Color_e bg, Color_e hotFg, Color_e hotBg);
  // The hot state shows the normal colours.
  void SetColors(COLORREF fg, COLORREF bg);
  void SetColors(Color_e fg, Color_e bg);
  void SetFgColor(COLORREF fg) { m_crFg = fg; }
  void SetFgColor(Color_e fg) { m_crFg = RgbColor(fg); }
  void SetBgColor(COLORREF bg) { m_crBg = bg; }
  void SetBgColor(Color_e bg) { m_crBg = RgbColor(bg); }
  void SetDisabledFgColor(COLORREF fg) { m_crDisabledFg = fg; }
  void SetDisabledBgColor(COLORREF bg) { m_crDisabledBg = bg; }
  void SetDisabledColors(COLORREF fg, COLORREF bg);
  void SetHotFgColor(COLORREF fg);
  void SetHotBgColor(COLORREF bg);
  void SetRolloverDelay(UINT ms) { m_nRolloverDelay = ms; }

  COLORREF GetFgColor() const { return m_crFg; }
  COLORREF GetBgColor() const { return m_crBg; }
  COLORREF GetDisabledFgColor() const { return m_crDisabledFg; }
  COLORREF GetDisabledBgColor() const { return m_crDisabledBg; }
  COLORREF GetHotFgColor() const { return m_crHotFg; }
  COLORREF GetHotBgColor() const { return m_crHotBg; }
  UINT GetRolloverDelay() const { return m_nRolloverDelay; }
  bool IsHot() const { return m_bHot; }
  // The pen of the focus frame (the hot foreground's).
  CPen* GetHotFgPen() const { return m_pHotFgPen; }
  CBrush* GetHotFgBrush() const { return m_pHotFgBrush; }
  CBrush* GetHotBgBrush() const { return m_pHotBgBrush; }

protected:
  COLORREF m_colorTable[kTableSize];
  COLORREF m_crFg;
  COLORREF m_crBg;
  COLORREF m_crDisabledFg;
  COLORREF m_crDisabledBg;
  COLORREF m_crHotFg;
  COLORREF m_crHotBg;
  UINT m_nTimerId = 1;
  UINT m_nRolloverDelay = 10;
  bool m_bHot = false;
  CBrush* m_pHotFgBrush = nullptr;
  CBrush* m_pHotBgBrush = nullptr;
  CPen* m_pHotFgPen = nullptr;
};

class SIVRANE_API CColorButton : public CButton, public CColorControl {
public:
  CColorButton();
  ~CColorButton() override;

  // Button text on button face in both states, dark grey on button face
  // when disabled.
  void ResetColors();
  // The icon becomes the button's image; the disabled icon replaces it while
  // the button is disabled.
  void SetIcons(HICON hIcon, HICON hDisabledIcon, int nIconSize);
  void DrawFrame(bool bFrame) { m_bDrawFrame = bFrame; }
  void DrawFocusFrame(bool bFocusFrame) { m_bDrawFocusFrame = bFocusFrame; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
  void PreSubclassWindow() override;
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnTimer(UINT_PTR nIDEvent);

  bool m_bDrawFrame = true;
  bool m_bDrawFocusFrame = false;
  HICON m_hIcon = nullptr;
  HICON m_hDisabledIcon = nullptr;
  int m_nIconSize = 32;

  DECLARE_MESSAGE_MAP()
};
