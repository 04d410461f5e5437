// A drop-down list of the SI prefixes from femto to tera, for dialogs that let
// the user choose the power of ten of a unit.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <map>

#include "undrava/MeasuringUnit.h"

class UNDRAVA_API CSiPrefixComboBox : public CComboBox {
  DECLARE_DYNAMIC(CSiPrefixComboBox)
public:
  CSiPrefixComboBox();
  ~CSiPrefixComboBox() override;

  // Fills the ten prefixes (item data: the power of ten) and selects one.
  void Prepare(std::int16_t exponent);
  void Prepare(const CMeasuringUnit& unit);
  // Keeps the exponent; false for an empty list or an exponent without an item.
  bool SetSelection(std::int16_t exponent);
  bool SetSelection(const CMeasuringUnit& unit);
  // The selected power of ten, 0 when nothing is selected.
  std::int16_t Retrieve();
  // Retrieve, then the unit takes it as its exponent.
  void RetrieveExponent(CMeasuringUnit& unit);

  static void FillIdNameMap(std::map<int, CString>& map);

protected:
  DECLARE_MESSAGE_MAP()

private:
  std::int16_t m_exponent = 0;
};
