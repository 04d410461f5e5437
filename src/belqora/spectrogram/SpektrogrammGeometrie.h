// What the spectrogram module computes around its image, apart from any
// window: where the colour-scale strip and the two section areas go, the
// two texts that label the strip, and where an order or frequency line
// crosses the abscissa for one curve.
#pragma once

#include <framework/FrameworkCore.h>
#include <framework/Geometry.h>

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

// What the data-point text is formed of, once the module has exchanged a
// and b for a left-right window and looked the curve up.
struct SDatenpunkt {
  float a = 0;      // the array-axis coordinate (speed, time, mode)
  float b = 0;      // the abscissa coordinate
  float value = 0;
  bool curveKnown = false;  // an array and a curve at the index
  bool timeAxis = false;    // the array's axis is a time axis
  CString timeText;         // the curve's time stamp, formatted
  bool modes = false;       // a mode array: the curve's name is shown
  CString curveName;
  float axisStep = 0;       // the array's step between curves
  float resolution = 0;     // the curve's x step; 0 without points
  bool hasPoints = false;
};

// "( 1.2,   300):   0.5" and its finer or coarser forms; texts taken from
// the curve are cut to 119 characters.
BELQORA_API CString DatenpunktText(const SDatenpunkt& point);

}  // namespace SpektrogrammGeometrie
