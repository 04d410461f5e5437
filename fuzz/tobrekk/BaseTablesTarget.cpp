// The base-tables image read from memory into a translator over a small
// database (modes and instruments, two of them sharing a name). A refused
// image leaves the translator as it was; an image that is read gives every
// stored id a translation to 0 or a current id of its table, ends every
// name inside its buffer, and reads again to the same state.
#include <framework/FrameworkCore.h>

#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "driver/FuzzTarget.h"
#include "tobrekk/learn/PalvornTranslator.h"

namespace FuzzBaseTables {

CQtParamDistillery& Database() {
  static CQtParamDistillery* database = [] {
    auto* d = new CQtParamDistillery();
    d->m_TMode.insert_or_assign(QIdx1(1), QIdxName(L"M1"));
    d->m_TMode.insert_or_assign(QIdx1(2), QIdxName(L"M2"));
    d->m_TMode.insert_or_assign(QIdx1(3), QIdxName(L"M2"));
    d->m_TInstrument.insert_or_assign(QIdx1(1001), QIdxName(L"I"));
    return d;
  }();
  return *database;
}

struct Snapshot {
  std::vector<std::map<int, std::wstring>> stored;
  std::vector<std::map<int, int>> translations;
  std::map<int, std::pair<int, std::wstring>> parameters;

  bool operator==(const Snapshot& other) const {
    return stored == other.stored && translations == other.translations && parameters == other.parameters;
  }
};

bool Terminated(const QIdxName& name) { return wcsnlen(name.name, QIdxName::capacity) < QIdxName::capacity; }

Snapshot Take(const CPalvornTranslator& translator) {
  Snapshot s;
  for (unsigned i = 0; i < 4; ++i) {
    std::map<int, std::wstring> names;
    for (const auto& [id, name] : translator.IdNameTable(i).StoredTable()) {
      Fuzz::Check(Terminated(name), "a stored name runs past its buffer");
      names.emplace(id, name.name);
    }
    s.stored.push_back(names);
  }
  for (unsigned i = 0; i < CPalvornTranslator::NrQTables; ++i)
    s.translations.push_back(translator.Table(i).Translation());
  for (const auto& [id, param] : translator.InstrumentParamTable().StoredTable()) {
    Fuzz::Check(Terminated(param.name), "a stored parameter name runs past its buffer");
    s.parameters.emplace(id, std::pair(param.instrument, std::wstring(param.name.name)));
  }
  return s;
}

bool Read(CPalvornTranslator& translator, const std::uint8_t* data, std::size_t size) {
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  const bool read = translator.Read(file);
  Fuzz::Check(file.GetPosition() <= size, "the image was read past its end");
  return read;
}

int FuzzBaseTables(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t kFirst[] = {0xA1, 0x07, 0, 0, 16, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 12, 0, 0, 0,
                                        1,    0,    0, 0, 0,  0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0, 1,  0, 0, 0,
                                        9,    0,    0, 0, 3,  0, 0, 0, 'M', 0, '2', 0, 0, 0};
  CPalvornTranslator translator(&Database());
  Fuzz::Check(Read(translator, kFirst, sizeof kFirst), "the starting image does not read");
  const Snapshot before = Take(translator);
  if (!Read(translator, data, size)) {
    Fuzz::Check(Take(translator) == before, "a refused image changed the translator");
    return 0;
  }
  const Snapshot read = Take(translator);
  const CQtParamInstance facade(&Database());
  const CQtParamInstance::name_map_t* const tables[] = {&facade.Mode(), &facade.Instrument(), &facade.Channel(),
                                                        &facade.Location()};
  for (unsigned i = 0; i < 4; ++i) {
    const auto& current = *tables[i];
    for (const auto& [stored, now] : read.translations[i]) {
      Fuzz::Check(read.stored[i].count(stored) == 1, "a translation without its stored entry");
      Fuzz::Check(now == 0 || current.count(QIdx1(now)) == 1, "a translation to an id the database lacks");
    }
  }
  for (const auto& [stored, now] : read.translations[4])
    Fuzz::Check(read.parameters.count(stored) == 1 && now == 0, "a parameter translated without parameters");
  Fuzz::Check(Read(translator, data, size), "an image read once is refused the second time");
  Fuzz::Check(Take(translator) == read, "an image read twice gives another state");
  return 0;
}

// Dictionary tokens (texts, so without zero bytes): the magic with a large
// table count, and a name length above the limit.
const Fuzz::CRegistration baseTables("basetables", FuzzBaseTables, {"\xA1\x07\x01\x01", "\xC9\x01\x01\x01", "M\x01"},
                                     1024);

}  // namespace FuzzBaseTables
