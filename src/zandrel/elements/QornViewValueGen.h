// The continuous value generator: a small module dialog for trying out
// displays. A slider between a minimum and a maximum makes a value, which
// goes into the bars and text boxes named by the Application sea list
// "QornView-ValueReceivers" and out over the wires "floatOut" and
// "doubleOut". The user is the data source.
#pragma once

#include <framework/FrameworkWindows.h>

#include "cadrimo/ModuleDialog.h"

class CModuleOutputWire;

class ZANDREL_API CQornViewValueGen : public CModuleDialog {
  DECLARE_DYNCREATE(CQornViewValueGen)

public:
  static constexpr int kMaxReceivers = 32;

  CQornViewValueGen();
  ~CQornViewValueGen() override;

  // Looks up the receivers and the two wires, once.
  void PostCreate() override;
  void OpenDialog() override;

  // Computes the value from the slider position (0…100) and the limits of
  // the last Apply, and sends it to the receivers and the wires.
  void SendValue();

  double Minimum() const { return m_minimum; }
  double Maximum() const { return m_maximum; }
  CModule* Receiver(int index) const { return m_receivers[index]; }
  CModuleOutputWire* FloatWire() const { return m_floatWire; }
  CModuleOutputWire* DoubleWire() const { return m_doubleWire; }
  CSliderCtrl& Slider() { return m_slider; }

  // The value for a slider position with the given limits.
  static double ValueAt(double minimum, double maximum, int position);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
  void OnApply();
  DECLARE_MESSAGE_MAP()

private:
  CSliderCtrl m_slider;
  double m_maximum = 100.0;
  double m_minimum = 0.0;
  CModule* m_receivers[kMaxReceivers] = {};
  CModuleOutputWire* m_floatWire = nullptr;
  CModuleOutputWire* m_doubleWire = nullptr;
};
