// Speed-pulse and hop lists as they arrive in trains, read with the checked
// read (the first byte picks the list): a refused image leaves the list as
// it was; one that is read fits the input and writes back the same bytes
// (reserved bytes as 0, any filler state as 0 or 1), and the list's queries,
// its carry across blocks and its curves stay inside what it holds. The
// first byte 2 reads the pulse detector's settings text instead, which
// written and read again gives the same text (of finite numbers).
#include <framework/FrameworkCore.h>

#include <cstring>
#include <vector>

#include "undrava/DzPulsDetektor.h"
#include "undrava/DzPulsListe.h"
#include "undrava/FueGroeListe.h"
#include "undrava/VisDataPolygon.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

namespace FuzzPulsList {

std::vector<std::uint8_t> Written(const CSerializable& list) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(list.length()));
  Fuzz::Check(list.write(bytes.data()) == bytes.size(), "a list writes another length than it names");
  return bytes;
}

// The input as the writer gives it back: reserved bytes 0, filler state 0 or 1.
std::vector<std::uint8_t> Normalised(const std::uint8_t* data, std::size_t used, bool pulses) {
  std::vector<std::uint8_t> bytes(data, data + used);
  const std::size_t record = pulses ? 32 : 24;
  const std::size_t trailer = pulses ? 16 : 0;
  for (std::size_t at = 20; at + record <= used - trailer; at += record) {
    if (pulses) {
      std::memset(&bytes[at + 12], 0, 4);
      std::memset(&bytes[at + 27], 0, 5);
    } else {
      std::memset(&bytes[at + 4], 0, 4);
    }
  }
  if (pulses) {
    std::uint8_t* filler = &bytes[used - trailer];
    const bool set = filler[0] || filler[1] || filler[2] || filler[3];
    std::memset(filler, 0, 4);
    filler[0] = set ? 1 : 0;
  }
  return bytes;
}

void HopList(const std::uint8_t* data, std::size_t size) {
  CFueGroeHopListe list;
  list.AddEntry(10, 1.0f);
  const std::vector<std::uint8_t> before = Written(list);
  const unsigned __int64 used = list.read(data, size);
  if (used == 0) {
    Fuzz::Check(Written(list) == before, "a refused hop list changed the list");
    return;
  }
  Fuzz::Check(used <= size && used == list.length(), "a hop list read past its image");
  Fuzz::Check(Written(list) == Normalised(data, static_cast<std::size_t>(used), false),
              "a hop list read writes other bytes");
  const __int64 index = list.Sample2Idx(size);
  Fuzz::Check(index >= -1 && index < static_cast<__int64>(list.size()), "a sample's hop lies outside the list");
  list.WertBei(size);
  list.NewHopFromInterval(size / 2, size);
  list.ListeAbschliessen(static_cast<unsigned>(size * 7));
}

void PulsList(const std::uint8_t* data, std::size_t size) {
  CDzPulsListe list;
  list.AddEntry(10, 1.0f);
  list.CompletePulsList(5);
  const std::vector<std::uint8_t> before = Written(list);
  const unsigned __int64 used = list.read(data, size);
  if (used == 0) {
    Fuzz::Check(Written(list) == before, "a refused pulse list changed the list");
    return;
  }
  Fuzz::Check(used <= size && used == list.length(), "a pulse list read past its image");
  Fuzz::Check(Written(list) == Normalised(data, static_cast<std::size_t>(used), true),
              "a pulse list read writes other bytes");

  size_t index = 0;
  size_t rest = 0;
  const auto found = list.FindPulsForSample(size, &index, &rest);
  Fuzz::Check(found == list.entries().end() || index < list.size(), "a sample's pulse lies outside the list");
  Fuzz::Check(list.NrRealPulses() <= list.size(), "more real pulses than entries");
  list.FindSampleForPuls(size);
  list.LocalSpeed(size / 3, size);
  list.LocalMaxSpeed(size / 3, size);

  CDzPulsListe next(list);
  next.CalcAverPulsF(10000.0f);
  list.AdjustLastPulse(next);
  CDzPulsListe reduced;
  reduced.ReduceToPostGap(next);

  // The curves of a list that covers a small block.
  std::uint64_t samples = 0;
  for (const PulsEntry& e : next.entries())
    samples += e.NrSamples() <= 4096 ? e.NrSamples() : 4097;
  if (samples <= 4096 && next.BlockLength() == samples) {
    std::vector<float> curve(static_cast<std::size_t>(samples) + 1);
    next.AnalogExport(curve.data(), 1, true);
    unsigned carry = static_cast<unsigned>(size);
    next.AnalogPulsExport(curve.data(), 1, carry, 1.0f, 0.0f);
    Fuzz::Check(carry <= 250, "a pulse marker carries more than its width");
    CVisDataPolygon poly;
    next.GenerateVisCurve(&poly, 1.0f, 0.0f, 0, (size & 1) != 0);
    Fuzz::Check(poly.NPoints() <= 3 * next.size() + 4, "a pulse curve holds more points than it made room for");
  }

  // Delaying the stream by a carry of its own.
  CDzPulsListe carry;
  list.ShiftPulses(static_cast<unsigned>(size), 1000, carry);
  list.ShiftPulses(static_cast<unsigned>(size), 1000, carry);
}

void SettingsText(const std::uint8_t* data, std::size_t size) {
  CDzPulsDetektor detector;
  detector.SettingsStringLesen(FuzzSupport::Latin1Text(data, size));
  const CString written = detector.SettingsStringBilden();
  // The runtime writes a value that is not finite as "1.#INF00" or
  // "-1.#IND00", which reads back as its leading number.
  if (written.Find(L'#') >= 0)
    return;
  CDzPulsDetektor again;
  Fuzz::Check(again.SettingsStringLesen(written), "a settings text written does not read back");
  Fuzz::Check(again.SettingsStringBilden() == written, "a settings text written reads back to another text");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  switch (data[0] % 3) {
    case 0:
      HopList(data + 1, size - 1);
      break;
    case 1:
      PulsList(data + 1, size - 1);
      break;
    default:
      SettingsText(data + 1, size - 1);
      break;
  }
  return 0;
}

const Fuzz::CRegistration registration("pulslist", FuzzOne, {"[", "|", "]", "1|", "0.5|", "nan", "-1|"});

}  // namespace FuzzPulsList
