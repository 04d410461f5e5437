// A drop-down list of the 31 built-in measuring units, shown by their texts
// in the interface language, for dialogs that let the user choose a unit.
#pragma once

#include <framework/framework.h>

#include <map>

#include "undrava/MeasuringUnit.h"

class UNDRAVA_API CMeasuringUnitComboBox : public CComboBox {
  DECLARE_DYNAMIC(CMeasuringUnitComboBox)
public:
  CMeasuringUnitComboBox();
  ~CMeasuringUnitComboBox() override;

  // Fills the list with units 0..30 (item data: the id) and selects the unit.
  void Prepare(const CMeasuringUnit& unit);
  // Keeps the unit; false for an empty list or an id without an item.
  bool SetSelection(const CMeasuringUnit& unit);
  // The selected unit, plain (exponent 0, power 1, no flags); the cleared
  // unit when nothing is selected.
  const CMeasuringUnit& Retrieve();

  static void FillIdNameMap(std::map<int, CString>& map);

protected:
  DECLARE_MESSAGE_MAP()

private:
  CMeasuringUnit m_unit;
};
