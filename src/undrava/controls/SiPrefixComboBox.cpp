/*
 * Offers a fixed table of SI prefixes in a combo box and translates between the selected item and
 * a power of ten. The power travels as item data, so list positions do not matter. m_exponent
 * keeps the last value set or retrieved.
 */
#include "undrava/controls/SiPrefixComboBox.h"

namespace {

struct SiPrefixChoice {
  const wchar_t* text;
  std::int16_t power;
};

constexpr SiPrefixChoice kSiPrefixChoices[] = {
    {L"f", -15}, {L"p", -12}, {L"n", -9}, {L"\u00B5", -6}, {L"m", -3},
    {L"(1)", 0}, {L"k", 3},   {L"M", 6},  {L"G", 9},       {L"T", 12},
};

}  // namespace

IMPLEMENT_DYNAMIC(CSiPrefixComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CSiPrefixComboBox, CComboBox)
END_MESSAGE_MAP()

CSiPrefixComboBox::CSiPrefixComboBox() = default;
CSiPrefixComboBox::~CSiPrefixComboBox() = default;

void CSiPrefixComboBox::Prepare(std::int16_t exponent) {
  ResetContent();
  for (const SiPrefixChoice& choice : kSiPrefixChoices) {
    const int item = AddString(choice.text);
    if (item >= 0)
      SetItemData(item, static_cast<DWORD_PTR>(static_cast<std::intptr_t>(choice.power)));
  }
  SetSelection(exponent);
}

void CSiPrefixComboBox::Prepare(const CMeasuringUnit& unit) {
  m_exponent = unit.exponent();
  Prepare(m_exponent);
}

bool CSiPrefixComboBox::SetSelection(std::int16_t exponent) {
  m_exponent = exponent;
  const int count = GetCount();
  if (count <= 0)
    return false;
  for (int item = count - 1; item >= 0; --item) {
    // Item data is unsigned and pointer-sized; narrowing it to 16 bits restores the sign, so the
    // stored -3 compares equal to -3 again.
    if (static_cast<std::int16_t>(GetItemData(item)) == exponent) {
      SetCurSel(item);
      return true;
    }
  }
  return false;
}

bool CSiPrefixComboBox::SetSelection(const CMeasuringUnit& unit) { return SetSelection(unit.exponent()); }

std::int16_t CSiPrefixComboBox::Retrieve() {
  // The result 0 can mean either no selection or the chosen \"(1)\" item.
  m_exponent = 0;
  const int item = GetCurSel();
  if (item >= 0)
    m_exponent = static_cast<std::int16_t>(GetItemData(item));
  return m_exponent;
}

void CSiPrefixComboBox::RetrieveExponent(CMeasuringUnit& unit) { unit.exponent(Retrieve()); }

// The map orders its keys by value, so iteration runs from -15 to 12.
void CSiPrefixComboBox::FillIdNameMap(std::map<int, CString>& map) {
  map.clear();
  for (const SiPrefixChoice& choice : kSiPrefixChoices)
    map[choice.power] = choice.text;
}
