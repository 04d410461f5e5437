/*
 * Derives two sorted tables from the store's order-source rows and answers rotor queries from them
 * and from the store itself. Build has to run before OrderSourceRange can find entries, and again
 * after the store's rows change, since the derived tables are copies. The single-value lookups
 * read the store at each call and need no Build. The store, lookup and base channel table are held
 * as plain pointers and must outlive the object.
 */
#include "pellarin/store/RotorInfo.h"

#include "fannulo/PrWin.h"

#include <limits>

CQtRotorInfo::CQtRotorInfo(const CQtParamStore& store, const CQtStoreLookup* lookup,
                           const CQtChannelInfo::table_t* baseChannels)
    : m_store(&store),
      m_lookup(lookup),
      m_baseChannels(baseChannels),
      m_rotor2OrderSources(L"<PiRotor2OrderSources>"),
      m_rotor2OrderReferences(L"<PiRotor2OrderReferences>") {}

void CQtRotorInfo::Build() {
  // Entries are keyed by a running number, so refilling without emptying could leave old rows
  // behind when the new set is shorter.
  Clear();
  BuildRotor2OrderSourcesLookup();
}

void CQtRotorInfo::Clear() {
  m_rotor2OrderSources.Clear();
  m_rotor2OrderReferences.Clear();
}

// One running number for both tables, raised only by an entry made, keeps
// every key unique and the sources of a rotor in the order of their rows.
void CQtRotorInfo::BuildRotor2OrderSourcesLookup() {
  int number = 0;
  for (const auto& [key, row] : m_store->m_TOrderSource2Rotor) {
    const int source = key.idx[0];
    const int physMode = key.idx[1];
    const int rotor = row.ref;
    const int gear = m_lookup->PhysicalGearInPhysMode(physMode, source);
    int speedSource = m_lookup->RotorSpeedSource(physMode, rotor, false);
    bool reference = false;
    // The reference is tried only when the rotor has no speed source of its own. If both fail, the
    // entry goes into the sources table under speed source -1.
    if (speedSource == -1) {
      speedSource = m_lookup->RotorSpeedSource(physMode, rotor, true);
      reference = speedSource != -1;
    }
    if (m_store->m_TBaseOrder.find(QIdx1(gear)) == m_store->m_TBaseOrder.end()) {
      PrWin::Output(PrWin::Detail, PrWin::Plain,
                    L"CQtRotorInfo::BuildRotor2OrderSourcesLookup(): Parameter database: No base order for RotorId %d "
                    L"in PhysMode %d, skipping entry into m_rotor2OrderSources\n",
                    rotor, physMode);
      continue;
    }
    table_t& table = reference ? m_rotor2OrderReferences : m_rotor2OrderSources;
    // A row (source 7, physical mode 2) for rotor 3 with speed source 5, met first, becomes key
    // (2, 5, 3, 0) with value 7.
    table.insert_or_assign(QIdx4(physMode, speedSource, rotor, number), QVRefIdx(source));
    ++number;
  }
}

float CQtRotorInfo::BaseOrder(int mode, int rotor) const {
  const auto row = m_store->m_TBaseOrder.find(QIdx1(m_lookup->PhysicalGear(mode, rotor)));
  return row != m_store->m_TBaseOrder.end() ? row->second.base_order : 0.0f;
}

float CQtRotorInfo::GearDiameter(int mode, int rotor) const {
  const auto row = m_store->m_TGearDiameter.find(QIdx1(m_lookup->PhysicalGear(mode, rotor)));
  return row != m_store->m_TGearDiameter.end() ? row->second.diameter : 0.0f;
}

// The rotor as given: no gear translation.
int CQtRotorInfo::SpeedInfoOfRotor(int mode, int rotor, bool withReference) const {
  return SpeedInfoOfSource(m_lookup->RotorSpeedSource(m_lookup->PhysModeOf(mode), rotor, withReference));
}

int CQtRotorInfo::SpeedInfoOfSource(int speedSource) const {
  const auto row = m_store->m_TSpeedSource.find(QIdx1(speedSource));
  return row != m_store->m_TSpeedSource.end() ? row->second.ref : -1;
}

CQtRotorInfo::range_t CQtRotorInfo::OrderSourceRange(int mode, int channel, int rotor, bool references) const {
  const table_t& table = references ? m_rotor2OrderReferences : m_rotor2OrderSources;
  const int physMode = m_lookup->PhysModeOf(mode);
  // The same flag must pick both table and speed source, because reference entries are keyed by
  // the reference's speed source.
  const int source = m_lookup->RotorSpeedSource(physMode, rotor, references);
  const auto entry = m_baseChannels->find(QIdx2(mode, channel));
  const int flags = (entry != m_baseChannels->end() ? entry->second.flag : 0) & 3;
  // The ends are taken after the last possible key of the rotor or of the
  // speed source, which is where the next one begins, without an id + 1
  // that could overflow.
  constexpr int last = std::numeric_limits<int>::max();
  // The exact match comes first; another value sharing a bit with mixed widens the range to all
  // rotors numbered from 0.
  if (flags == QVChannelProperty::synchronous)
    return {table.lower_bound(QIdx4(physMode, source, rotor, 0)), table.upper_bound(QIdx4(physMode, source, rotor, last))};
  if (flags & QVChannelProperty::mixed)
    return {table.lower_bound(QIdx4(physMode, source, 0, 0)), table.upper_bound(QIdx4(physMode, source, last, last))};
  return {table.end(), table.end()};
}
