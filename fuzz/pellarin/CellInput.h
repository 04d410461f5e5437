// Table-set rows decoded from fuzz input, for the targets of the readers
// that take typed cells: each cell a kind byte and its value's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "pellarin/tables/DbTableSet.h"

namespace FuzzPellarin {

// Takes bytes from the front of the input; zeros once it is used up.
class CCellInput {
public:
  CCellInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool Empty() const { return m_used >= m_size; }
  std::uint8_t Byte() { return m_used < m_size ? m_data[m_used++] : 0; }
  template <class T>
  T Value() {
    unsigned char bytes[sizeof(T)] = {};
    for (auto& b : bytes)
      b = Byte();
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  ParamDb::CDbTable::cell_t Cell() {
    switch (Byte() % 7) {
      case 0: return Value<int>();
      case 1: return Value<unsigned int>();
      case 2: return Value<__int64>();
      case 3: return Value<unsigned __int64>();
      case 4: return Value<float>();
      case 5: return Value<double>();
      default: {
        // Mostly short texts; now and then one near the 200 of a text field.
        const std::size_t length = Byte() % 16 == 15 ? 190 + Byte() % 16 : Byte() % 24;
        std::wstring text(length, L'\0');
        for (wchar_t& c : text)
          c = static_cast<wchar_t>(Byte());
        return text;
      }
    }
  }
  // Rows of up to cap cells each, a count byte before each row.
  ParamDb::CDbTable::row_t Row(std::size_t cap) {
    ParamDb::CDbTable::row_t row;
    for (std::size_t cells = Byte() % (cap + 1); cells > 0 && !Empty(); --cells)
      row.push_back(Cell());
    return row;
  }

private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_used = 0;
};

}  // namespace FuzzPellarin
