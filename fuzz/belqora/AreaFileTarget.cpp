// Areas of curve-definition seas: any bytes read as a sea, then the area "A"
// (and, as the area cover asks for it, the first name "AlleFlächen" lists)
// taken from the open sea as the cover does after opening the file. Points
// stay sorted by x, each half-width lies at its point's x, and there are
// never more points than the entry has lines.
#include <framework/FrameworkCore.h>

#include "belqora/cover/AreaFile.h"
#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "support/ScratchStream.h"
#include "undrava/SigPairs.h"

namespace FuzzAreaFile {

void CheckArea(CResourceSea& sea, const CString& name) {
  CSigPairs points(20);
  CSigPairs halfWidths(20);
  const bool held = sea.HasEntry(CoverAreas::PointsKey(name));
  const bool read = CoverAreas::ReadArea(sea, name, false, points, halfWidths);
  Fuzz::Check(read == held, "an area read without its entry, or refused with it");
  if (!read) {
    Fuzz::Check(points.NPaare() == 0 && halfWidths.NPaare() == 0, "a refused area left points");
    return;
  }
  const std::size_t lines = CResourceList(&sea, CoverAreas::PointsKey(name)).NrElements();
  Fuzz::Check(points.NPaare() <= lines, "more points than lines");
  Fuzz::Check(points.NPaare() == halfWidths.NPaare(), "points and half-widths differ in number");
  for (std::size_t i = 0; i < points.NPaare(); ++i) {
    const float x = points.Punkt(i);
    const float w = halfWidths.Punkt(i);
    Fuzz::Check(x == w || (x != x && w != w), "a half-width lies at another x than its point");
    if (i > 0 && x == x && points.Punkt(i - 1) == points.Punkt(i - 1))
      Fuzz::Check(points.Punkt(i - 1) <= x, "points out of order");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  static const bool seas = [] {
    CSeaBase::InitMemoryOnly();
    return true;
  }();
  (void)seas;
  CResourceSea sea(4001);
  {
    CUnicodeFile file;
    if (!sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)), true))
      return 0;
  }
  CheckArea(sea, L"A");
  CResourceList areas(&sea, CoverAreas::kAllAreasList);
  if (areas.GotoHead())
    if (CResourceEntry* line = areas.GetCurrentLine())
      CheckArea(sea, line->GetString(0));
  return 0;
}

const Fuzz::CRegistration registration("areafile", FuzzOne,
                                       {"A-Punkte:",
                                        "AlleFl\xC3\xA4"
                                        "chen:",
                                        "{", "}", "\t", " ", "\r\n", "10.000000", "nan", "inf", "-0", "1e38", ";",
                                        "\""});

}  // namespace FuzzAreaFile
