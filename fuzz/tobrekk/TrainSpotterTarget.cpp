// The train dump of a flat train read from the input with its size: a dump
// is empty or framed by "<train>" lines, and is the lines of its wagons
// dumped one by one: no wagon's bytes are read beyond its own.
#include <framework/FrameworkCore.h>

#include <vector>

#include "tobrekk/engine/TrainSpotter.h"
#include "yrvenne/Train.h"
#include "driver/FuzzTarget.h"

namespace FuzzTrainSpotter {

// The text between the frame lines.
CString Body(const CString& dump) {
  if (dump.IsEmpty())
    return dump;
  Fuzz::Check(dump.Find(L"<train>\n") == 0, "a dump without its opening line");
  Fuzz::Check(dump.Right(9) == L"</train>\n", "a dump without its closing line");
  return dump.Mid(8, dump.GetLength() - 17);
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  CTrain train;
  if (!train.read(bytes.data(), bytes.size()))
    return 0;
  for (int mask : {-1, 0x55}) {
    // A wagon's line depends on the wagon alone (and the states seen before).
    CTrainSpotter whole;
    CTrainSpotter single;
    const CString body = Body(whole.Dump(train, mask));
    CString pieces;
    for (const CTrain::SWagon& wagon : train) {
      CTrain one;
      one.append(&wagon);
      pieces += Body(single.Dump(one, mask));
    }
    Fuzz::Check(body == pieces, "a wagon's line depends on the other wagons");
  }
  return 0;
}

const Fuzz::CRegistration registration("trainspotter", FuzzOne, {"MTRN", "TSO ", "Sf32", "TrgI", "DzPL"});

}  // namespace FuzzTrainSpotter
