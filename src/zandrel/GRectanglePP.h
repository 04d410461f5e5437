// The position/size page of every rectangle: position, size, colour and the
// transparency, background and move-along boxes. It holds its own copy of
// the values; Apply hands them to the rectangle and writes its keys.
#pragma once

#include <framework/FrameworkWindows.h>

class CGRectangle;

class ZANDREL_API CGRectanglePP : public CPropertyPage {
  DECLARE_DYNAMIC(CGRectanglePP)

public:
  CGRectanglePP();
  ~CGRectanglePP() override;
  CGRectanglePP(const CGRectanglePP&) = delete;
  CGRectanglePP& operator=(const CGRectanglePP&) = delete;

  void Connect(CGRectangle* rectangle) { m_rectangle = rectangle; }
  CGRectangle* Rectangle() const { return m_rectangle; }
  // The values, colour and boxes copied from the rectangle.
  void RefreshFromRectangle();
  void SetTooltipText(const CString& text) { m_tooltipText = text; }
  const CString& TooltipText() const { return m_tooltipText; }

  // The rectangle's changes that the page shows.
  void SetPosition(float x, float y);
  void SetSizeValues(float width, float height);
  void SetTransparentBox(int on) { m_transparent = on; }
  void SetMoveAlongBox(int on) { m_moveAlong = on; }
  // Take effect when the page is next activated.
  void EnableTransparent(bool on) { m_enableTransparent = on; }
  void EnablePosition(bool on) { m_enableX = m_enableY = on; }
  void EnableSize(bool on) { m_enableWidth = m_enableHeight = on; }
  // For modules whose width follows their content.
  void EnableWidth(bool on) { m_enableWidth = on; }

  COLORREF PageColor() const { return m_color; }
  const CString& XText() const { return m_xText; }
  const CString& YText() const { return m_yText; }
  const CString& WidthText() const { return m_widthText; }
  const CString& HeightText() const { return m_heightText; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL OnSetActive() override;
  BOOL PreTranslateMessage(MSG* message) override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnChangeColor();
  void OnUndo();
  void OnAlign();
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  void FormatTexts();

  CGRectangle* m_rectangle = nullptr;
  COLORREF m_color = 0x808080;
  bool m_enableTransparent = true;
  bool m_enableHeight = true;
  bool m_enableWidth = true;
  bool m_enableX = true;
  bool m_enableY = true;
  bool m_enableMoveAlong = true;
  float m_x = 0;
  float m_y = 0;
  float m_width = 0;
  float m_height = 0;
  CString m_xText;
  CString m_yText;
  CString m_widthText;
  CString m_heightText;
  int m_transparent = 0;
  int m_noBackground = 0;
  int m_moveAlong = 1;
  CToolTipCtrl m_tooltip;
  CString m_tooltipText;
  CBrush m_swatchBrush;
};
