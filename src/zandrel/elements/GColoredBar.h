// The coloured bars: level indicators that show a value between a minimum
// and a maximum as a filled bar or a pointer stripe, in one of five state
// colours, with up to 16 marker lines. The four classes share data, keys,
// commands and page and differ only in how they draw.
#pragma once

#include <framework/FrameworkWindows.h>

#include "zandrel/GFrame.h"

class CGColoredBarPP;

class ZANDREL_API CGColoredBar : public CGFrame {
  DECLARE_DYNCREATE(CGColoredBar)

public:
  static constexpr int kStateColours = 5;
  static constexpr int kMaxMarkers = 16;

  CGColoredBar();
  ~CGColoredBar() override;
  CGColoredBar(const CGColoredBar&) = delete;
  CGColoredBar& operator=(const CGColoredBar&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;

  void LookupParams(int mode);

  // Limited to the range; redrawn (without erasing) when it changed.
  void SetBarValue(double value);
  void SetValue(double value) { SetBarValue(value); }
  // 1 and the state colour for 0 to 4, else 0. No redraw.
  int SetBarColor(int index);
  // 1 when maximum > minimum, else 0 and nothing changes. No redraw.
  int SetRange(double minimum, double maximum);
  // Takes at most 16; 1 when all were taken. No redraw.
  int SetMarkers(int count, const double* values);

  double Minimum() const { return m_minimum; }
  double Maximum() const { return m_maximum; }
  double Value() const { return m_value; }
  COLORREF BarColor() const { return m_barColor; }
  COLORREF StateColor(int index) const { return m_stateColours[index]; }
  int MarkerCount() const { return m_markerCount; }
  double Marker(int index) const { return m_markers[index]; }
  float MarkerWidth() const { return m_markerWidth; }
  // The page's values, taken as they are (the bar colour stays).
  void TakePageValues(double minimum, double maximum, const COLORREF* colours);

  CGColoredBarPP* BarPage() const { return m_barPage; }

  // The value's place in the range, 0 to 1 inside it; 0 for an empty range
  // (a layout may store maximum = minimum).
  static double Fraction(double value, double minimum, double maximum);

protected:
  // Saves the DC, moves the origin to the module and draws the markers;
  // the rectangle R the class draws into, or false when nothing is drawn.
  bool BeginDrawing(CDC* dc, CRect& area, bool clipToArea, bool vertical);
  void EndDrawing(CDC* dc) { dc->RestoreDC(-1); }
  static void Fill(CDC* dc, int left, int top, int right, int bottom, COLORREF colour);
  double CurrentFraction() const { return Fraction(m_value, m_minimum, m_maximum); }
  // The pointer classes' width, read at Create only.
  void LookupPointerWidth(float& width);

private:
  CString ColourKey(int index) const;

  CGColoredBarPP* m_barPage;
  double m_minimum = 0;
  double m_maximum = 100;
  double m_value = 0;
  COLORREF m_stateColours[kStateColours] = {RGB(0, 255, 0), RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 0, 255),
                                            RGB(0, 0, 0)};
  COLORREF m_barColor = RGB(0, 255, 0);
  int m_markerCount = 0;
  double m_markers[kMaxMarkers] = {};
  float m_markerWidth = 0.05f;
};

// Filled from the left.
class ZANDREL_API CGColoredHBar : public CGColoredBar {
  DECLARE_DYNCREATE(CGColoredHBar)

public:
  CGColoredHBar() = default;
  ~CGColoredHBar() override = default;
  void DrawMe(CDC* dc) override;
};

// A vertical pointer stripe moving from left to right.
class ZANDREL_API CGColoredLRBar : public CGColoredBar {
  DECLARE_DYNCREATE(CGColoredLRBar)

public:
  CGColoredLRBar() = default;
  ~CGColoredLRBar() override = default;
  void Create(const CString& instanceName, CModule* parent) override;
  void DrawMe(CDC* dc) override;
  float PointerWidth() const { return m_pointerWidth; }

private:
  float m_pointerWidth = 0.1f;
};

// A horizontal pointer stripe moving from bottom to top.
class ZANDREL_API CGColoredUDBar : public CGColoredBar {
  DECLARE_DYNCREATE(CGColoredUDBar)

public:
  CGColoredUDBar() = default;
  ~CGColoredUDBar() override = default;
  void Create(const CString& instanceName, CModule* parent) override;
  void DrawMe(CDC* dc) override;
  float PointerWidth() const { return m_pointerWidth; }

private:
  float m_pointerWidth = 0.1f;
};
