#include "pellarin/store/GrexInfo.h"

#include "fannulo/PrWin.h"

#include <algorithm>
#include <utility>
#include <vector>

bool CGrexInfo::Matches(const QClavis& a, const QClavis& b) {
  for (int i = 0; i < 6; ++i) {
    if (a.idx[i] != b.idx[i] && a.idx[i] != -1 && b.idx[i] != -1)
      return false;
  }
  return true;
}

void CGrexInfo::Init() {
  m_polygonValues.clear();
  int previous = 0;
  int number = -1;
  bool first = true;
  for (const auto& [key, value] : m_store->m_TIpPolygonValue) {
    number = !first && key.idx == previous ? number + 1 : 0;
    previous = key.idx;
    first = false;
    m_polygonValues.emplace(std::pair(key.idx, number), CVPoint{key.value, value.y});
  }

  m_trackPolygons.clear();
  // Any id above those in use; 0 when there are no points.
  int nextId = m_polygonValues.empty() ? 0 : m_polygonValues.rbegin()->first.first + 1;

  // The rows by parameter element, each in key order: a stored key with a
  // parameter meets only the rows of that parameter and those without one,
  // instead of every row.
  const auto& rows = m_store->m_TIpTrackPolygon;
  std::vector<std::pair<int, std::size_t>> byParameter;
  byParameter.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    byParameter.emplace_back(rows.begin()[i].first.Parameter(), i);
  std::sort(byParameter.begin(), byParameter.end());
  auto rowsOf = [&byParameter](int parameter) {
    return std::equal_range(byParameter.begin(), byParameter.end(), std::pair(parameter, std::size_t(0)),
                            [](const auto& a, const auto& b) { return a.first < b.first; });
  };
  const auto unset = rowsOf(-1);
  std::vector<std::size_t> candidates;

  for (const auto& stored : m_store->m_TIpParamAndStore) {
    const QClavis& key = stored.first;
    candidates.clear();
    if (key.Parameter() == -1) {
      for (std::size_t i = 0; i < rows.size(); ++i)
        candidates.push_back(i);
    } else {
      // Both lists in key order, merged into one.
      auto own = rowsOf(key.Parameter()).first;
      const auto ownEnd = rowsOf(key.Parameter()).second;
      auto wild = unset.first;
      while (own != ownEnd || wild != unset.second) {
        if (wild == unset.second || (own != ownEnd && own->second < wild->second))
          candidates.push_back((own++)->second);
        else
          candidates.push_back((wild++)->second);
      }
    }
    for (std::size_t i : candidates) {
      const auto& [pattern, row] = rows.begin()[i];
      if (!Matches(key, pattern))
        continue;
      CVIpTrackPolygon polygon{row.area_interpretation, row.src_instrument_param, row.polygon};
      if (row.polygon_mode == 1) {
        // A straight band: two points, shifted by the offset.
        polygon.polygon = nextId++;
        m_polygonValues.insert_or_assign(std::pair(polygon.polygon, 0), CVPoint{row.x_start, row.y_start + row.offset});
        m_polygonValues.insert_or_assign(std::pair(polygon.polygon, 1), CVPoint{row.x_end, row.y_end + row.offset});
      }
      if (!m_trackPolygons.emplace(key, polygon).second)
        PrWin::Output(L"CGrexInfo::Init(): ambiguous keys while trying to expand wildcards\n", PrWin::Detail,
                      PrWin::Plain);
    }
  }
}
