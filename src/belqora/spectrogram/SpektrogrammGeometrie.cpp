/*
 * Computes rectangles, positions and label texts from plain arguments and keeps no state between
 * calls. The layout and the line position are independent calculations. The strip labels are
 * rounded first and formatted again from the raw values when both come out the same. The
 * data-point text picks its decimals from the steps of the array and the curve.
 */
#include "belqora/spectrogram/SpektrogrammGeometrie.h"

#include <cmath>
#include <cstdint>

#include "belqora/array/GArrayVisualizer.h"

namespace SpektrogrammGeometrie {

// Every thickness derives from the image width, even the height of the horizontal section. An
// image from x = 100 to 600 gives a = 35 and s = 30; scale distance 10 puts the strip at 610 to
// 640, and -10 puts it at 60 to 90.
SLayout LayoutBerechnen(const CRect& r, int scaleDistance, int hSectionDistance, int vSectionDistance) {
  SLayout layout;
  const int w = r.right - r.left;
  // The products are 32-bit like the drawing code's; division rounds
  // toward zero.
  const int a = static_cast<int>(static_cast<std::int32_t>(w * 7) / 100);
  const int s = static_cast<int>(static_cast<std::int32_t>(w * 6) / 100);
  layout.image = r;

  CRect& strip = layout.scale;
  strip.top = r.top;
  strip.bottom = r.bottom;
  if (scaleDistance < 0) {
    strip.right = r.left + scaleDistance;
    strip.left = strip.right - s;
  } else {
    strip.left = r.right + scaleDistance;
    strip.right = strip.left + s;
  }
  layout.scaleLabels = strip;

  CRect& h = layout.hSection;
  h.left = r.left;
  h.right = r.right;
  // The sign picks the side and the size is the gap: with the image bottom at 400 and a = 35, -10
  // gives 410 to 445. A positive distance goes above the image.
  if (hSectionDistance <= 0) {
    h.top = r.bottom - hSectionDistance;
    h.bottom = h.top + a;
  } else {
    h.bottom = r.top - hSectionDistance;
    h.top = h.bottom - a;
  }

  CRect& v = layout.vSection;
  v.top = r.top;
  v.bottom = r.bottom;
  if (vSectionDistance <= 0) {
    v.right = r.left + vSectionDistance;
    v.left = v.right - a;
  } else {
    v.left = r.right + vSectionDistance;
    v.right = v.left + a;
  }
  return layout;
}

// Half a step is added to the magnitude: adding it to a negative value
// would show -25.4 as "-24".
double SkalaRunden(double value) {
  // The magnitude picks the decimals, so both signs round alike: 25.4 gives 25, 2.46 gives 2.5 and
  // 1.234 gives 1.23.
  const double magnitude = std::fabs(value);
  double rounded = 0;
  if (magnitude >= 20)
    rounded = std::trunc(magnitude + 0.5);
  else if (magnitude >= 2)
    rounded = std::trunc(10 * magnitude + 0.5) / 10;
  else
    rounded = std::trunc(100 * magnitude + 0.5) / 100;
  return value < 0 ? -rounded : rounded;
}

void SkalaTexte(double lower, double upper, int siIndex, double factor, const CString& unit, CString& lowerText,
                CString& upperText) {
  const bool withPrefix = siIndex != 2;
  const wchar_t prefix =
      siIndex >= 0 && siIndex < 5 ? CGArrayVisualizer::m_siEinheitPraefix[siIndex] : L' ';
  // Index 2 ignores factor. Using 1 here lets the unrounded texts below share one formula for both
  // cases.
  const double scale = withPrefix ? factor : 1.0;
  if (withPrefix) {
    lowerText.Format(L"%g %c%s", SkalaRunden(scale * lower), prefix, unit.GetString());
    upperText.Format(L"%g %c%s", SkalaRunden(scale * upper), prefix, unit.GetString());
  } else {
    lowerText.Format(L"%g %s", SkalaRunden(lower), unit.GetString());
    upperText.Format(L"%g %s", SkalaRunden(upper), unit.GetString());
  }
  // A narrow window such as 100.1 to 100.3 would read "100" at both ends.
  if (lowerText != upperText)
    return;
  const wchar_t shown = withPrefix ? prefix : L' ';
  lowerText.Format(L"%g %c%s", scale * lower, shown, unit.GetString());
  upperText.Format(L"%g %c%s", scale * upper, shown, unit.GetString());
}

// The two conversions are inverse: at speed 3000, order 2 lies at 3000 * 2 / 60 = 100 on a
// frequency axis, and frequency 100 lies at order 2. The speed test prevents a division by zero.
double HilfslinienPosition(bool ordersOnAbscissa, bool isOrder, double value, double speed, double xRangeEnd) {
  if (!ordersOnAbscissa)
    return isOrder ? speed * value / 60 : value;
  if (isOrder)
    return value;
  return speed > 0 ? value * 60 / speed : xRangeEnd;
}

CString DatenpunktText(const SDatenpunkt& point) {
  CString text;
  if (!point.curveKnown) {
    text.Format(L"(%4.1f, %5.0f): %5g", point.a, point.b, point.value);
    return text;
  }
  constexpr int kLongestName = 119;
  CString first;
  // The time stamp takes precedence over the curve name, and both over the number.
  if (point.timeAxis)
    first = point.timeText.Left(kLongestName);
  else if (point.modes)
    first = point.curveName.Left(kLongestName);
  else if (point.axisStep >= 1)
    first.Format(L"%5.0f", point.a);
  else if (point.resolution >= 0.5f)
    first.Format(L"%4.1f", point.a);
  else
    first.Format(L"%4.2f", point.a);
  CString second;
  if (point.hasPoints && point.resolution >= 1)
    second.Format(L"%5.0f", point.b);
  else if (point.hasPoints && point.resolution >= 0.5f)
    second.Format(L"%4.1f", point.b);
  else
    second.Format(L"%4.2f", point.b);
  text.Format(L"(%s, %s): %5g", first.GetString(), second.GetString(), point.value);
  return text;
}

}  // namespace SpektrogrammGeometrie
