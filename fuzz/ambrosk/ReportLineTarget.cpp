// A defect report line with any field texts and numbers, formatted in fixed
// columns and in any layout: the line stays under its 500 characters and the
// value texts inside the caller's length.
#include <framework/FrameworkCore.h>

#include "ambrosk/results/RdbFehlerBerichtEintrag.h"
#include "driver/FuzzTarget.h"

#include <cstring>
#include <cwchar>

namespace FuzzReportLine {

// Reads the input in order: numbers as raw bits, texts as a length byte and
// UTF-16 units.
class CLineBytes {
public:
  // Only the pointer is kept, so the input bytes must outlive the reader.
  CLineBytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  // Past the end every read gives 0 and the position stays put, so short input still fills all
  // fields, with zeros and empty texts.
  std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  // Lowest byte first: the bytes 01 02 00 00 give 0x0201, which is 513.
  std::uint32_t Word() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
  }
  // The bits are copied, not converted, so NaN, infinities and denormal numbers reach the report
  // line as well.
  float Float() {
    const std::uint32_t bits = Word();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // Each character takes a flag byte, then two bytes if the flag is odd, else one. The bytes 01 00
  // 41 01 42 00 give "AB": length 2, a one-byte 0x41, a two-byte 0x0042. Zero characters are
  // dropped, so a text can be shorter than n and holds no terminator inside.
  CString Text() {
    const std::size_t n = Byte() * 2u;  // up to 510 characters
    CString text;
    for (std::size_t i = 0; i < n && m_at < m_size; ++i) {
      wchar_t c = 0;
      if (Byte() & 1) {
        // The low byte is taken in a statement of its own, because the operands of | have no fixed
        // order of evaluation.
        const std::uint8_t low = Byte();
        c = static_cast<wchar_t>(low | (Byte() << 8));
      } else {
        c = static_cast<wchar_t>(Byte());
      }
      if (c)
        text += c;
    }
    return text;
  }

private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  CLineBytes in(data, size);
  CRdbFehlerBerichtEintrag line;
  line.Reset(in.Word());
  // Declarators are initialised from left to right, which fixes the order of the reads; as
  // arguments of one call their order would be open. Moving a read changes what every later field
  // gets from the same input.
  const int code = static_cast<int>(in.Word()), external = static_cast<int>(in.Word());
  const float value = in.Float(), limit = in.Float(), place = in.Float(), extra = in.Float();
  const bool flag = (in.Byte() & 1) != 0;
  const CString text = in.Text(), unit = in.Text();
  line.SetData(code, external, text, value, limit, place, extra, flag, unit);
  const CString mode = in.Text(), instrument = in.Text(), location = in.Text(), channel = in.Text(),
                parameter = in.Text(), sensor = in.Text();
  line.SetClavis(mode, instrument, location, channel, parameter, sensor);
  const CString layout = in.Text();

  CString out;
  line.FehlerberichtsZeileErstellen(out, nullptr);
  Fuzz::Check(out.GetLength() < 500, "a fixed-column line longer than its buffer");
  line.FehlerberichtsZeileErstellen(out, layout);
  Fuzz::Check(out.GetLength() < 500, "a layout line longer than its buffer");

  // The length runs from 1 to 100: a byte of 99 gives 100, a byte of 255 gives 56. With 101
  // characters in each array, index length is always a valid place for the marker.
  const unsigned length = 1 + in.Byte() % 100;
  wchar_t values[101], places[101];
  wmemset(values, L'#', 101);
  wmemset(places, L'#', 101);
  line.FehlerberichtsWerteTexte(values, places, length);
  // wcsnlen returns length itself when it meets no terminator, so a smaller result proves one lies
  // inside the allowed part.
  Fuzz::Check(wcsnlen(values, length) < length && wcsnlen(places, length) < length, "a value text not terminated");
  // The '#' filled in beforehand must still stand directly behind the allowed part.
  Fuzz::Check(values[length] == L'#' && places[length] == L'#', "a value text written past its length");
  return 0;
}

const Fuzz::CRegistration registration("reportline", FuzzOne, {"CDELMNPSTV", ";CNT"});

}  // namespace FuzzReportLine
