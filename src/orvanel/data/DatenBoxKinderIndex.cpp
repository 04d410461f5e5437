// The children of a data box found by key without going through the list:
// a box below a content container may have thousands of children (one per
// channel, instrument or single value), and reading a measurement looks up
// one child per data item. Every answer is the one the walk through the
// ordered list gives, so the tree grows exactly as it would without it.
#include "orvanel/data/DatenBox.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvanel/data/DatenBoxEzakewe.h"
#include "orvanel/data/DatenBoxZKT.h"

namespace {

// Few children are quicker to walk than to index.
constexpr INT_PTR kIndexAbKindern = 8;

constexpr int kTeile = 6;

const CString& KindTeil(const CPalvornMFC& key, int i) {
  switch (i) {
  case 0: return key.Mode();
  case 1: return key.Channel();
  case 2: return key.Location();
  case 3: return key.Instrument();
  case 4: return key.Parameter();
  default: return key.Sensor();
  }
}

// The parts that are empty: the compatibility of two keys ignores them.
unsigned LeereTeile(const CPalvornMFC& key) {
  unsigned mask = 0;
  for (int i = 0; i < kTeile; ++i)
    if (KindTeil(key, i).IsEmpty())
      mask |= 1u << i;
  return mask;
}

// The parts outside the mask joined by a separator no key text holds
// between its parts (each part carries its length).
void ProjektionBilden(std::wstring& out, const CPalvornMFC& key, unsigned ignored) {
  out.clear();
  for (int i = 0; i < kTeile; ++i) {
    if (ignored & (1u << i))
      continue;
    const CString& part = KindTeil(key, i);
    out += static_cast<wchar_t>(part.GetLength() + 1);
    out.append(part.GetString(), static_cast<std::size_t>(part.GetLength()));
  }
}

bool IstWildcard(const CString& part) { return part.GetLength() == 1 && part[0] == L'*'; }

// The parts a query leaves open: empty ones, and those still the working
// key's wildcards (a bound leaf has its data's text there).
unsigned OffeneTeile(const CPalvornMFC& key) {
  unsigned mask = 0;
  for (int i = 0; i < kTeile; ++i)
    if (KindTeil(key, i).IsEmpty() || IstWildcard(KindTeil(key, i)))
      mask |= 1u << i;
  return mask;
}

bool KurvenSchluesselPasst(const CPalvornMFC& child, const CPalvornMFC& query) {
  for (int i = 0; i < kTeile; ++i) {
    const CString& own = KindTeil(child, i);
    const CString& asked = KindTeil(query, i);
    if (!own.IsEmpty() && !asked.IsEmpty() && !IstWildcard(asked) && own != asked)
      return false;
  }
  return true;
}

bool IstKurvenKind(const CDatenBox* box) {
  return box->Typ() == 4 && box->IsKindOf(RUNTIME_CLASS(CDatenBoxZKT));
}

bool IstEzakeweKind(const CDatenBox* box) {
  return box->Typ() == 5 && box->IsKindOf(RUNTIME_CLASS(CDatenBoxEzakewe));
}

std::wstring InfoSchluessel(const CString& name, int subtype) {
  std::wstring key(1, static_cast<wchar_t>(subtype & 0xFFFF));
  key += static_cast<wchar_t>((static_cast<unsigned>(subtype) >> 16) & 0xFFFF);
  key.append(name.GetString(), static_cast<std::size_t>(name.GetLength()));
  return key;
}

std::uint64_t g_baumStand = 1;

}  // namespace

std::uint64_t CDatenBox::BaumStand() { return g_baumStand; }

// The first child of every key (for the insertion place), of every
// single-value key and info name, and the curve children by the
// projections of their keys: a curve child with the empty parts m answers a
// query with the empty parts q when both agree outside m | q, so the
// children of each m are kept by their projection on the parts outside
// m | q, for every q asked so far.
struct CDatenBox::SKinderIndex {
  struct SProjektion {
    unsigned kindMaske = 0;
    unsigned ohne = 0;
    std::unordered_map<std::wstring, CDatenBoxZKT*> erste;
  };
  bool veraltet = true;
  // The children stand in ascending key order: the first child greater than
  // a key is then the first of the next greater key.
  bool sortiert = true;
  INT_PTR anzahl = 0;
  std::map<CPalvornMFC, CDatenBox*> erstePerSchluessel;
  std::unordered_map<std::wstring, CDatenBoxEzakewe*> ezakewe;
  std::unordered_map<std::wstring, CDatenBox*> infos;
  std::vector<std::pair<CDatenBoxZKT*, unsigned>> kurven;
  // The curve children stand in list order (after a rebuild) or in the
  // order they came.
  bool kurvenInListenfolge = true;
  std::uint64_t maskenVorhanden = 0;  // bit m set: a curve child with empty parts m (m < 64)
  std::vector<SProjektion> projektionen;
  std::wstring puffer;

  void Leeren() {
    sortiert = true;
    anzahl = 0;
    erstePerSchluessel.clear();
    ezakewe.clear();
    infos.clear();
    kurven.clear();
    kurvenInListenfolge = true;
    maskenVorhanden = 0;
    projektionen.clear();
  }
};

CDatenBox* CDatenBox::EinfuegePosition(const CDatenBox* newBox) const {
  SKinderIndex* index = const_cast<CDatenBox*>(this)->KinderIndex();
  if (index && index->sortiert) {
    const auto next = index->erstePerSchluessel.upper_bound(newBox->m_schluessel);
    return next == index->erstePerSchluessel.end() ? nullptr : next->second;
  }
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(m_kinder.GetNext(pos));
    if (child->m_schluessel > newBox->m_schluessel)
      return child;
  }
  return nullptr;
}

void CDatenBox::KinderIndexLoeschen() {
  ++g_baumStand;
  delete m_pKinderIndex;
  m_pKinderIndex = nullptr;
}

void CDatenBox::ElternIndexVeraltet() {
  ++g_baumStand;
  if (m_pEltern && m_pEltern->m_pKinderIndex)
    m_pEltern->m_pKinderIndex->veraltet = true;
}

// Built from the list in its order, each entry taking the first child.
CDatenBox::SKinderIndex* CDatenBox::KinderIndex() {
  if (m_kinder.GetCount() < kIndexAbKindern)
    return nullptr;
  if (!m_pKinderIndex)
    m_pKinderIndex = new SKinderIndex;
  SKinderIndex& index = *m_pKinderIndex;
  if (!index.veraltet && index.anzahl == m_kinder.GetCount())
    return &index;
  index.Leeren();
  const CDatenBox* previous = nullptr;
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(m_kinder.GetNext(pos));
    if (previous && child->m_schluessel < previous->m_schluessel)
      index.sortiert = false;
    previous = child;
    index.erstePerSchluessel.try_emplace(child->m_schluessel, child);
    if (IstEzakeweKind(child)) {
      ProjektionBilden(index.puffer, child->m_schluessel, 0);
      index.ezakewe.try_emplace(index.puffer, static_cast<CDatenBoxEzakewe*>(child));
    }
    if (child->m_typ == 3)
      index.infos.try_emplace(InfoSchluessel(child->m_name, child->m_subtyp), child);
    if (IstKurvenKind(child)) {
      const unsigned mask = LeereTeile(child->m_schluessel);
      index.kurven.emplace_back(static_cast<CDatenBoxZKT*>(child), mask);
      index.maskenVorhanden |= std::uint64_t{1} << mask;
    }
  }
  index.anzahl = m_kinder.GetCount();
  index.veraltet = false;
  return &index;
}

// A child just put at its place: added to a clean index where it is
// plainly the only or the first of its entries, else the index is rebuilt
// when next asked.
void CDatenBox::KindIndexieren(CDatenBox* child, POSITION at) {
  ++g_baumStand;
  SKinderIndex* index = m_pKinderIndex;
  if (!index || index->veraltet || index->anzahl + 1 != m_kinder.GetCount()) {
    if (index)
      index->veraltet = true;
    return;
  }
  POSITION before = at;
  POSITION after = at;
  m_kinder.GetPrev(before);
  m_kinder.GetNext(after);
  const CDatenBox* previous = before ? static_cast<const CDatenBox*>(m_kinder.GetAt(before)) : nullptr;
  const CDatenBox* next = after ? static_cast<const CDatenBox*>(m_kinder.GetAt(after)) : nullptr;
  if ((previous && child->m_schluessel < previous->m_schluessel) ||
      (next && next->m_schluessel < child->m_schluessel))
    index->sortiert = false;
  if (!index->sortiert) {
    index->veraltet = true;
    return;
  }
  // In key order an equal key before the child keeps its place as first.
  auto [first, added] = index->erstePerSchluessel.try_emplace(child->m_schluessel, child);
  if (!added && !(previous && previous->m_schluessel == child->m_schluessel))
    first->second = child;
  bool conflict = false;
  if (IstEzakeweKind(child)) {
    ProjektionBilden(index->puffer, child->m_schluessel, 0);
    conflict |= !index->ezakewe.try_emplace(index->puffer, static_cast<CDatenBoxEzakewe*>(child)).second;
  }
  if (child->m_typ == 3)
    conflict |= !index->infos.try_emplace(InfoSchluessel(child->m_name, child->m_subtyp), child).second;
  if (IstKurvenKind(child)) {
    auto* curve = static_cast<CDatenBoxZKT*>(child);
    const unsigned mask = LeereTeile(child->m_schluessel);
    index->kurven.emplace_back(curve, mask);
    index->kurvenInListenfolge = false;
    index->maskenVorhanden |= std::uint64_t{1} << mask;
    for (SKinderIndex::SProjektion& projection : index->projektionen) {
      if (projection.kindMaske != mask)
        continue;
      ProjektionBilden(index->puffer, child->m_schluessel, projection.ohne);
      auto [entry, fresh] = projection.erste.try_emplace(index->puffer, curve);
      // Sorted children: the smaller key stands first; equal keys are left
      // to the rebuild.
      if (!fresh) {
        if (child->m_schluessel < entry->second->m_schluessel)
          entry->second = curve;
        else if (!(entry->second->m_schluessel < child->m_schluessel))
          conflict = true;
      }
    }
  }
  index->anzahl = m_kinder.GetCount();
  if (conflict)
    index->veraltet = true;
}

CDatenBoxZKT* CDatenBox::KurvenKindSuchen(const CPalvornMFC& key) {
  const auto walk = [&]() -> CDatenBoxZKT* {
    for (POSITION pos = m_kinder.GetHeadPosition(); pos;) {
      auto* child = static_cast<CDatenBox*>(m_kinder.GetNext(pos));
      if (IstKurvenKind(child) && KurvenSchluesselPasst(child->Schluessel(), key))
        return static_cast<CDatenBoxZKT*>(child);
    }
    return nullptr;
  };
  SKinderIndex* index = KinderIndex();
  if (!index || !index->sortiert)
    return walk();
  const unsigned query = OffeneTeile(key);
  CDatenBoxZKT* best = nullptr;
  for (unsigned mask = 0; mask < 64; ++mask) {
    if (!(index->maskenVorhanden & (std::uint64_t{1} << mask)))
      continue;
    const unsigned ohne = mask | query;
    SKinderIndex::SProjektion* projection = nullptr;
    for (SKinderIndex::SProjektion& p : index->projektionen)
      if (p.kindMaske == mask && p.ohne == ohne)
        projection = &p;
    if (!projection) {
      SKinderIndex::SProjektion& made = index->projektionen.emplace_back();
      made.kindMaske = mask;
      made.ohne = ohne;
      bool equalKeys = false;
      for (const auto& [curve, m] : index->kurven) {
        if (m != mask)
          continue;
        ProjektionBilden(index->puffer, curve->Schluessel(), ohne);
        auto [entry, fresh] = made.erste.try_emplace(index->puffer, curve);
        // Out of list order the smaller key stood first; equal keys need
        // the list's order.
        if (!fresh && !index->kurvenInListenfolge) {
          if (curve->Schluessel() < entry->second->Schluessel())
            entry->second = curve;
          else if (!(entry->second->Schluessel() < curve->Schluessel()))
            equalKeys = true;
        }
      }
      if (equalKeys) {
        index->veraltet = true;
        return walk();
      }
      projection = &made;
    }
    ProjektionBilden(index->puffer, key, ohne);
    const auto found = projection->erste.find(index->puffer);
    if (found == projection->erste.end())
      continue;
    // The children stand in key order: the smallest key came first.
    if (!best || found->second->Schluessel() < best->Schluessel())
      best = found->second;
  }
  return best;
}

CDatenBoxEzakewe* CDatenBox::EzakeweKindSuchen(const CPalvornMFC& key) {
  SKinderIndex* index = KinderIndex();
  if (!index) {
    for (POSITION pos = m_kinder.GetHeadPosition(); pos;) {
      auto* child = static_cast<CDatenBox*>(m_kinder.GetNext(pos));
      if (IstEzakeweKind(child) && static_cast<CDatenBoxEzakewe*>(child)->SchluesselGleich(key))
        return static_cast<CDatenBoxEzakewe*>(child);
    }
    return nullptr;
  }
  ProjektionBilden(index->puffer, key, 0);
  const auto found = index->ezakewe.find(index->puffer);
  return found == index->ezakewe.end() ? nullptr : found->second;
}

CDatenBox* CDatenBox::InfoKindSuchen(const CString& name, int subtype) {
  SKinderIndex* index = KinderIndex();
  if (!index) {
    for (POSITION pos = m_kinder.GetHeadPosition(); pos;) {
      auto* child = static_cast<CDatenBox*>(m_kinder.GetNext(pos));
      if (child->IstTyp(3, subtype) && child->NameText() == name)
        return child;
    }
    return nullptr;
  }
  const auto found = index->infos.find(InfoSchluessel(name, subtype));
  return found == index->infos.end() ? nullptr : found->second;
}
