// The gauge manager's id list lines: every line of the input (split at line
// feeds, one character per byte) goes to the line rule. A line it accepts
// must give the same element again when written and read back.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "scope/gauges/DataSource.h"
#include "support/TextInput.h"

namespace FuzzGaugeIds {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzSupport::ForEachLine(FuzzSupport::Latin1Text(data, size), [](const CString& zeile) {
    std::pair<int, std::size_t> element{7, 7};
    if (DataSource::IdPositionLesen(zeile.GetString(), element)) {
      std::pair<int, std::size_t> wieder{0, 0};
      Fuzz::Check(DataSource::IdPositionLesen(DataSource::IdPositionText(element).GetString(), wieder),
                  "a written line is not read back");
      Fuzz::Check(wieder == element, "a line read back gives another element");
    } else {
      Fuzz::Check(element.first == 7 && element.second == 7, "a refused line changed the element");
    }
  });
  return 0;
}

const Fuzz::CRegistration registration("gaugeids", FuzzOne, {" ", "-", "\n", "2147483647", "18446744073709551615"},
                                       1024);

}  // namespace FuzzGaugeIds
