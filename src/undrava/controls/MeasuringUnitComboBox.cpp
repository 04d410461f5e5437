/*
 * Fills a combo box with the built-in units and translates between the selected item and a unit.
 * Each item carries its unit id as item data, so selecting and retrieving do not depend on list
 * positions. m_unit keeps the last unit set or retrieved.
 */
#include "undrava/controls/MeasuringUnitComboBox.h"

IMPLEMENT_DYNAMIC(CMeasuringUnitComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CMeasuringUnitComboBox, CComboBox)
END_MESSAGE_MAP()

CMeasuringUnitComboBox::CMeasuringUnitComboBox() = default;
CMeasuringUnitComboBox::~CMeasuringUnitComboBox() = default;

void CMeasuringUnitComboBox::Prepare(const CMeasuringUnit& unit) {
  ResetContent();
  for (std::uint32_t id = 0; id < cuBuiltInCount; ++id) {
    const int item = AddString(CMeasuringUnit::UnitString(id));
    if (item >= 0)
      SetItemData(item, id);
  }
  SetSelection(unit);
}

bool CMeasuringUnitComboBox::SetSelection(const CMeasuringUnit& unit) {
  // The argument may be the reference that Retrieve returned, which is m_unit itself.
  if (&unit != &m_unit)
    m_unit = unit;
  const int count = GetCount();
  if (count <= 0)
    return false;
  for (int item = count - 1; item >= 0; --item) {
    if (GetItemData(item) == m_unit.unit()) {
      SetCurSel(item);
      return true;
    }
  }
  return false;
}

const CMeasuringUnit& CMeasuringUnitComboBox::Retrieve() {
  // Callers hold a reference to this member, so each call changes what they see.
  m_unit.clear();
  const int item = GetCurSel();
  if (item >= 0)
    m_unit.set(static_cast<std::uint32_t>(GetItemData(item)), 0, 1, 1.0f, ufNone);
  return m_unit;
}

void CMeasuringUnitComboBox::FillIdNameMap(std::map<int, CString>& map) {
  map.clear();
  for (std::uint32_t id = 0; id < cuBuiltInCount; ++id)
    map[static_cast<int>(id)] = CMeasuringUnit::UnitString(id);
}
