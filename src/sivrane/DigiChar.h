// Characters of the segment displays: each text character becomes one
// character object that holds the outlines of its segments on a fixed grid
// (83 units high, 49 wide, the colon/dot character 18 wide) and the mask of
// its lit segments. CDigiStatic and CLedTextAnzeiger draw them.
#pragma once

#include <framework/framework.h>

namespace DigiStatic {

// Style bits shared by both displays and passed to every character.
enum : DWORD {
  kStyleSmooth = 0x01,         // segments with rounded ends
  kStyleAlways14 = 0x02,       // digits and their signs as fourteen-segment characters
  kStyleProportional = 0x04,   // one scale for x and y, text centred (CDigiStatic)
  kStyleHideOff = 0x08,        // unlit segments are not drawn
  kStyleSoftEdges = 0x10,      // outline pens mixed with the background (CDigiStatic)
  kStyleButtonRect = 0x20,     // a button rectangle stays free (CDigiStatic)
  kStyleAlignLeft = 0x40,      // CLedTextAnzeiger
  kStyleAlignRight = 0x80,     // CLedTextAnzeiger; neither bit: centred
};

inline constexpr int kCellHeight = 83;
inline constexpr int kCharWidth = 49;
inline constexpr int kColonDotWidth = 18;
inline constexpr int kMaxSegments = 14;
// The longest outline: the smooth top bar of the fourteen-segment characters.
inline constexpr int kMaxOutlinePoints = 17;

// Point types of an outline, as GDI's path calls name them.
enum : BYTE { kPointStart = PT_MOVETO, kPointLine = PT_LINETO, kPointCurve = PT_BEZIERTO };

// One segment's outline in grid units.
struct SIVRANE_API SegmentOutline {
  POINT points[kMaxOutlinePoints];
  BYTE types[kMaxOutlinePoints];
  int count;
};

class SIVRANE_API CDigiChar {
public:
  CDigiChar();
  virtual ~CDigiChar();
  CDigiChar(const CDigiChar&) = default;
  CDigiChar& operator=(const CDigiChar&) = default;

  // Stores the lit-segment mask and the hidden flag of the style; the kinds
  // of characters build their outlines first.
  virtual void SetPattern(WORD mask, DWORD style);

  int GetWidth() const { return m_nWidth; }
  WORD GetMask() const { return m_wMask; }
  int GetSegmentCount() const { return m_nSegments; }
  const SegmentOutline& GetOutline(int segment) const { return m_outlines[segment]; }
  bool IsSegmentLit(int segment) const { return (m_wMask >> segment) & 1; }
  bool OffSegmentsHidden() const { return m_bHideOff; }

protected:
  int m_nWidth = kCharWidth;
  WORD m_wMask = 0;
  SegmentOutline m_outlines[kMaxSegments];
  int m_nSegments = 0;
  bool m_bHideOff = false;
};

class SIVRANE_API CDigi7Segment : public CDigiChar {
public:
  CDigi7Segment();
  void SetPattern(WORD mask, DWORD style) override;
};

class SIVRANE_API CDigi14Segment : public CDigiChar {
public:
  CDigi14Segment();
  void SetPattern(WORD mask, DWORD style) override;
};

// Two colon dots and a decimal point in a narrow cell.
class SIVRANE_API CDigiColonDotChar : public CDigiChar {
public:
  CDigiColonDotChar();
  void SetPattern(WORD mask, DWORD style) override;
};

// A new character for the text character in the style; the caller deletes it.
SIVRANE_API CDigiChar* CreateDigiChar(wchar_t ch, DWORD style);

// The lit-segment patterns of the character kinds.
SIVRANE_API WORD Pattern14Segment(wchar_t ch);
SIVRANE_API WORD Pattern7Segment(wchar_t ch);
SIVRANE_API WORD PatternColonDot(wchar_t ch);

// A point in device coordinates before rounding.
struct DevicePoint {
  double x;
  double y;
};

// The two inner control points of a cubic Bezier from points[0] to
// points[count - 1] that runs close to the points between them (count >= 3).
SIVRANE_API void FitBezierControlPoints(const DevicePoint* points, int count, DevicePoint& c1,
                                        DevicePoint& c2);

// Adds the outline to the context's open path: cell is the character's cell
// in device units, sx and sy the scale from grid units. Curve runs become
// fitted Bezier curves.
SIVRANE_API void AddOutlineToPath(HDC hDC, const SegmentOutline& outline, double left, double top,
                                  double sx, double sy);

}  // namespace DigiStatic
