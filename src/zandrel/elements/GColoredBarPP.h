// The bar page: range, the five state colours and a slider that moves the
// bar's value at once. It holds its own copy of range and colours; Apply
// hands them to the module.
#pragma once

#include <framework/FrameworkWindows.h>

class CGColoredBar;

class ZANDREL_API CGColoredBarPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGColoredBarPP)

public:
  CGColoredBarPP();
  ~CGColoredBarPP() override;
  CGColoredBarPP(const CGColoredBarPP&) = delete;
  CGColoredBarPP& operator=(const CGColoredBarPP&) = delete;

  void Connect(CGColoredBar* bar) { m_bar = bar; }
  // Range and colours from the module.
  void RefreshFromBar();

  double PageMinimum() const { return m_minimum; }
  double PageMaximum() const { return m_maximum; }
  COLORREF PageColor(int index) const { return m_colours[index]; }
  // The slider's position for the module's value in the page's range.
  int SliderPosition() const;

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnColourButton(UINT id);
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
  DECLARE_MESSAGE_MAP()

private:
  // Refuses an empty or reversed range: the module's values come back and
  // the message is shown.
  bool RangeRefused();
  void ValueFromSlider();

  CGColoredBar* m_bar = nullptr;
  COLORREF m_colours[5] = {};
  CSliderCtrl m_slider;
  double m_maximum = 100;
  double m_minimum = 0;
};
