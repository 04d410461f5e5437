// What the spectrogram module computes around its image, apart from any
// window: where the colour-scale strip and the two section areas go, the
// two texts that label the strip, and where an order or frequency line
// crosses the abscissa for one curve.
#pragma once

#include <framework/FrameworkCore.h>

namespace SpektrogrammGeometrie {

struct SLayout {
  CRect image;
  CRect scale;         // the colour-scale strip
  CRect scaleLabels;   // the strip, to be widened by its labels
  CRect hSection;      // curve through the horizontal section cursor
  CRect vSection;      // curve through the vertical section cursor
};

// r is the image rectangle in logical units; the distances are already in
// logical units. A negative scale distance puts the strip left of the
// image; for the section areas 0 already means below or left.
BELQORA_API SLayout LayoutBerechnen(const CRect& r, int scaleDistance, int hSectionDistance, int vSectionDistance);

// The label value as shown: two decimals below 2, one below 20, else none.
BELQORA_API double SkalaRunden(double value);

// The lower and upper label of the strip for the value window. siIndex 0..4
// stands for "µ", "m", none, "k", "M"; factor is the display factor of that
// prefix. Values that round alike are shown unrounded.
BELQORA_API void SkalaTexte(double lower, double upper, int siIndex, double factor, const CString& unit,
                            CString& lowerText, CString& upperText);

// The abscissa position of a line for a curve at array-axis value speed.
// xRangeEnd is where a frequency line goes on an order axis at speed 0.
BELQORA_API double HilfslinienPosition(bool ordersOnAbscissa, bool isOrder, double value, double speed,
                                       double xRangeEnd);

}  // namespace SpektrogrammGeometrie
