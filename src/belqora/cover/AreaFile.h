// The areas of a curve-definition sea: each area a list "<name>-Punkte" of
// lines x, y, half-width, all names in the list "AlleFlächen". Reading an
// area keeps its points sorted by x, each half-width paired with its point.
#pragma once

#include <framework/FrameworkCore.h>

#include "undrava/SigPairs.h"

class CResourceSea;

namespace CoverAreas {

// The list of every area's name.
inline constexpr const wchar_t* kAllAreasList = L"AlleFl\u00e4chen";

// "<name>-Punkte", cut to 79 characters.
BELQORA_API CString PointsKey(const CString& name);

// Inserts (x, y) and (x, d) sorted by x; an x within 0.01 of the nearest
// point's moves by 0.05 first.
BELQORA_API void InsertPoint(CSigPairs& points, CSigPairs& halfWidths, float x, float y, float d);

// The area's points from an open sea into the two lists (emptied first);
// false when the sea holds no such entry and it is not to be made (made, it
// is an empty list).
BELQORA_API bool ReadArea(CResourceSea& sea, const CString& name, bool create, CSigPairs& points,
                          CSigPairs& halfWidths);

}  // namespace CoverAreas
