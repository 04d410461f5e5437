#include "belqora/cover/AreaFile.h"

#include <cmath>
#include <cwchar>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"

namespace CoverAreas {

namespace {
constexpr std::size_t kPointsKeyChars = 80;
}

CString PointsKey(const CString& name) {
  wchar_t key[kPointsKeyChars];
  std::swprintf(key, kPointsKeyChars, L"%ls-Punkte", name.GetString());
  key[kPointsKeyChars - 1] = L'\0';
  return key;
}

void InsertPoint(CSigPairs& points, CSigPairs& halfWidths, float x, float y, float d) {
  if (points.NPaare() > 0) {
    const std::int64_t nearest = points.IndexZu(x, 2);
    if (nearest >= 0 && std::fabs(points.Punkt(static_cast<std::size_t>(nearest)) - x) < 0.01f)
      x += 0.05f;
  }
  points.NeuesPaarEinsortieren(x, y);
  halfWidths.NeuesPaarEinsortieren(x, d);
}

bool ReadArea(CResourceSea& sea, const CString& name, bool create, CSigPairs& points, CSigPairs& halfWidths) {
  points.Neustart();
  halfWidths.Neustart();
  const CString key = PointsKey(name);
  if (!sea.HasEntry(key) && !create)
    return false;
  CResourceList list(&sea, key);
  for (bool at = list.GotoHead(); at; at = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line || line->IsComment())
      continue;
    InsertPoint(points, halfWidths, line->GetFloat(0), line->GetFloat(1), line->GetFloat(2));
  }
  return true;
}

}  // namespace CoverAreas
