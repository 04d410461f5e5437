// The touch gestures of a pane: the input is a run of touch messages, each
// a count byte (1 … 12 inputs) and 13 bytes per input (x and y in
// hundredths of a pixel, a flag byte, a time). The first bytes choose the
// pane's scale. Every answer must name only steps, zooms, a double tap or
// the dialog that the message's number of fingers allows.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <vector>

#include "driver/FuzzTarget.h"
#include "scope/TouchGesten.h"

namespace FuzzTouchGestures {

std::uint32_t Wort(const std::uint8_t* p) {
  std::uint32_t w = 0;
  std::memcpy(&w, p, 4);
  return w;
}

DWORD Flags(std::uint8_t b) {
  DWORD f = 0;
  if (b & 1)
    f |= TOUCHEVENTF_DOWN;
  if (b & 2)
    f |= TOUCHEVENTF_UP;
  if (b & 4)
    f |= TOUCHEVENTF_MOVE;
  if (b & 8)
    f |= TOUCHEVENTF_PRIMARY;
  return f;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size < 4)
    return 0;
  CnTouchSkala skala;
  skala.xProPixel = (data[0] + 1) / 64.0;
  skala.yProPixel = (data[1] + 1) / 64.0;
  skala.xSchritt = (data[2] % 16 + 1) * 0.25;
  skala.ySchritt = (data[3] % 16 + 1) * 0.25;
  skala.doppeltippErlaubt = (data[3] & 0x80) != 0;
  CnTouchGesten gesten;
  std::vector<TOUCHINPUT> eingaben;
  for (std::size_t pos = 4; pos < size;) {
    const std::size_t anzahl = data[pos++] % 12 + 1;
    eingaben.assign(anzahl, TOUCHINPUT{});
    bool primaerLos = false;
    std::size_t primaer = 0;
    for (std::size_t i = 0; i < anzahl; ++i) {
      if (size - pos < 13)
        return 0;
      TOUCHINPUT& t = eingaben[i];
      t.x = static_cast<LONG>(Wort(data + pos));
      t.y = static_cast<LONG>(Wort(data + pos + 4));
      t.dwFlags = Flags(data[pos + 8]);
      t.dwTime = Wort(data + pos + 9);
      if (t.dwFlags & TOUCHEVENTF_PRIMARY)
        primaer = i;
      pos += 13;
    }
    primaerLos = (eingaben[primaer].dwFlags & TOUCHEVENTF_UP) != 0;
    const CnTouchAktion a = gesten.Auswerten(eingaben.data(), anzahl, skala);
    Fuzz::Check(a.schrittX >= -1 && a.schrittX <= 1 && a.schrittY >= -1 && a.schrittY <= 1, "a step beyond one");
    Fuzz::Check(a.zoomX >= -1 && a.zoomX <= 1 && a.zoomY >= -1 && a.zoomY <= 1, "an unknown zoom mode");
    Fuzz::Check(!(a.schrittX || a.schrittY) || anzahl == 1, "a step without exactly one finger");
    Fuzz::Check((a.zoomX < 0 && a.zoomY < 0) || anzahl == 2, "a zoom without two fingers");
    Fuzz::Check(!a.autoscale || (anzahl == 1 && skala.doppeltippErlaubt), "a double tap that is not allowed");
    Fuzz::Check(a.dialog == (anzahl >= 3 && primaerLos), "the dialog without a lifted three-finger touch");
  }
  return 0;
}

const Fuzz::CRegistration registration("touchgestures", FuzzOne, {}, 2048);

}  // namespace FuzzTouchGestures
