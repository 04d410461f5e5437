// The train dump of a flat train read from the input with its size: a dump
// is empty or framed by "<train>" lines, and holds at most one line per
// wagon; wagon bytes that do not hold their object write no object data.
#include <framework/FrameworkCore.h>

#include <vector>

#include "tobrekk/engine/TrainSpotter.h"
#include "yrvenne/Train.h"
#include "driver/FuzzTarget.h"

namespace FuzzTrainSpotter {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  CTrain train;
  if (!train.read(bytes.data(), bytes.size()))
    return 0;
  static CTrainSpotter spotter;  // keeps the states it saw, as a tracing caller does
  for (int mask : {-1, 0x55}) {
    const CString dump = spotter.Dump(train, mask);
    if (dump.IsEmpty())
      continue;
    Fuzz::Check(dump.Find(L"<train>\n") == 0, "a dump without its opening line");
    Fuzz::Check(dump.Right(9) == L"</train>\n", "a dump without its closing line");
    int lines = 0;
    for (int i = 0; i < dump.GetLength(); ++i)
      lines += dump[i] == L'\n';
    Fuzz::Check(static_cast<unsigned __int64>(lines) <= train.count() + 2, "more lines than wagons");
  }
  return 0;
}

const Fuzz::CRegistration registration("trainspotter", FuzzOne, {"MTRN", "TSO ", "Sf32", "TrgI", "DzPL"});

}  // namespace FuzzTrainSpotter
