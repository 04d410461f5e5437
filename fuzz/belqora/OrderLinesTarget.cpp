// The order-line text form of the spectrogram: any text (one byte a
// character) read into the list. Every line read lies above 0 and is
// finite, there are no more lines than text lines, and once read the list
// is written and read again without change.
#include <framework/FrameworkCore.h>

#include <cmath>

#include "belqora/spectrogram/SpektroLinien.h"
#include "driver/FuzzTarget.h"

namespace FuzzOrderLines {

bool SameLines(const CSpektroLinienListe& a, const CSpektroLinienListe& b) {
  if (a.Count() != b.Count())
    return false;
  for (std::size_t i = 0; i < a.Count(); ++i) {
    const SSpektroLinie& x = *a.Line(i);
    const SSpektroLinie& y = *b.Line(i);
    if (x.isOrder != y.isOrder || x.value != y.value || x.colour != y.colour)
      return false;
  }
  return true;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  CString text;
  std::size_t textLines = 1;
  for (std::size_t i = 0; i < size; ++i) {
    text += static_cast<wchar_t>(data[i]);
    if (data[i] == '\n')
      ++textLines;
  }
  static CSpektroLinienListe first, second, third;
  first.FromText(text);
  Fuzz::Check(first.Count() <= textLines, "more lines than text lines");
  for (std::size_t i = 0; i < first.Count(); ++i) {
    const float value = first.Line(i)->value;
    Fuzz::Check(value > 0 && std::isfinite(value), "a line's value is not above 0");
    Fuzz::Check((first.Line(i)->colour & 0xFF000000u) == 0, "a colour beyond its three bytes");
  }
  const CString written = first.ToText();
  second.FromText(written);
  Fuzz::Check(second.Count() == first.Count(), "the written list reads as another number of lines");
  const CString again = second.ToText();
  Fuzz::Check(again == written, "the text form changes when it is read and written again");
  third.FromText(again);
  Fuzz::Check(SameLines(second, third), "list, text, list is not stable");
  return 0;
}

const Fuzz::CRegistration registration("orderlines", FuzzOne,
                                       {"O 2.5 255 0 0\n", "F 50\r\n", ".5", "O -2", "e", "\t"});

}  // namespace FuzzOrderLines
