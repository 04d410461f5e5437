// The wizards' colour combo: a fixed drop-down list whose items are swatches
// of a colour table, one per index; the statistics wizard's variant shows
// its first item as an X (no colour).
#pragma once

#include <framework/framework.h>

class ORVANEL_API CWizardFarbCombo : public CComboBox {
public:
  static constexpr int kItemHoehe = 14;
  static constexpr int kItemBreite = 30;

  CWizardFarbCombo() = default;
  explicit CWizardFarbCombo(bool firstAsX) : m_erstesAlsX(firstAsX) {}

  // The table stays the caller's.
  void FarbenSetzen(const COLORREF* colours, unsigned count) {
    m_farben = colours;
    m_anzahl = count;
  }
  void ErstesAlsX(bool on) { m_erstesAlsX = on; }
  // Empties the list and adds the numbers 0 .. count-1 as "%03d".
  void NummernFuellen(unsigned count);

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

private:
  const COLORREF* m_farben = nullptr;
  unsigned m_anzahl = 0;
  bool m_erstesAlsX = false;
};
