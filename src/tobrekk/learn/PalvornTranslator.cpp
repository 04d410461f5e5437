#include "tobrekk/learn/PalvornTranslator.h"

#include <cstring>
#include <cwchar>
#include <stdexcept>

#include "fannulo/PrWin.h"
#include "tobrekk/values/ValueFile.h"

namespace palvorntranslator {

constexpr std::uint32_t kChunkHeaderSize = 12;
constexpr std::uint32_t kVersion = 1;
constexpr unsigned kInstrumentTable = 1;
constexpr unsigned kParameterTable = 4;

// A name of the image: its length in code units (the terminating zero
// included), then the units. Longer names than a name holds are refused,
// and every name read ends with its zero.
bool ReadName(CValueFileReader& reader, QIdxName& name) {
  std::uint32_t length = 0;
  if (!reader.Value(length) || length > QIdxName::capacity)
    return false;
  std::memset(name.name, 0, sizeof name.name);
  if (!reader.Read(name.name, static_cast<std::uint64_t>(length) * sizeof(wchar_t)))
    return false;
  name.name[QIdxName::capacity - 1] = L'\0';
  return true;
}

// The name with its terminating zero, whatever the buffer holds after it.
void WriteName(CValueFileWriter& writer, const wchar_t* name, std::size_t capacity) {
  const std::size_t length = wcsnlen(name, capacity - 1);
  writer.Value(static_cast<std::uint32_t>(length + 1));
  writer.Write(name, length * sizeof(wchar_t));
  writer.Value(static_cast<std::uint16_t>(0));
}

}  // namespace palvorntranslator

// ---- CPalvornTableTranslator

CPalvornTableTranslator::~CPalvornTableTranslator() = default;

bool CPalvornTableTranslator::Read(CFile& file) {
  CValueFileReader reader(file);
  return Read(reader);
}

void CPalvornTableTranslator::Write(CFile& file) const {
  CValueFileWriter writer(file);
  Write(writer);
  writer.Flush();
}

void CPalvornTableTranslator::Dump() const {}

int CPalvornTableTranslator::Translate(int storedId) const {
  const auto found = m_translation.find(storedId);
  return found != m_translation.end() ? found->second : 0;
}

bool CPalvornTableTranslator::ReadHeader(CValueFileReader& reader, STableHeader& header) {
  return reader.Value(header.size) && reader.Value(header.version) && reader.Value(header.count);
}

void CPalvornTableTranslator::WriteHeader(CValueFileWriter& writer, std::uint32_t count) const {
  writer.Value(palvorntranslator::kChunkHeaderSize);
  writer.Value(palvorntranslator::kVersion);
  writer.Value(count);
}

// ---- CPalvornIdNameTableTranslator

CPalvornIdNameTableTranslator::CPalvornIdNameTableTranslator(const current_t& current) : m_current(current) {}

CPalvornIdNameTableTranslator::~CPalvornIdNameTableTranslator() = default;

bool CPalvornIdNameTableTranslator::Read(CValueFileReader& reader) {
  STableHeader header;
  if (!ReadHeader(reader, header))
    return false;
  stored_t stored;
  for (std::uint32_t n = 0; n < header.count; ++n) {
    std::uint32_t id = 0;
    QIdxName name;
    if (!reader.Value(id) || !palvorntranslator::ReadName(reader, name))
      return false;
    stored.emplace(static_cast<int>(id), name);  // the first entry of an id stays
  }

  name_index_t index;
  for (const auto& [id, name] : m_current)
    index.emplace(name, id.idx[0]);  // the lowest id of a name wins
  translation_t translation;
  for (const auto& [id, name] : stored) {
    const auto found = index.find(name);
    translation.emplace(id, found != index.end() ? found->second : 0);
  }

  TakeOver(header, stored, index, translation);
  return true;
}

void CPalvornIdNameTableTranslator::Write(CValueFileWriter& writer) const {
  WriteHeader(writer, static_cast<std::uint32_t>(m_current.size()));
  for (const auto& [id, name] : m_current) {
    writer.Value(static_cast<std::uint32_t>(id.idx[0]));
    palvorntranslator::WriteName(writer, name.name, QIdxName::capacity);
  }
}

void CPalvornIdNameTableTranslator::Dump() const {
  PrWin::Output(L"\n <<------------ Table ------------->>\n", PrWin::Configuration, PrWin::Plain);
  for (const auto& [id, name] : m_stored)
    PrWin::Output(PrWin::Configuration, L"id: %d, Name: %s\n", id, name.name);
  PrWin::Output(L"\n <<------------ End Table ------------->>\n", PrWin::Configuration, PrWin::Plain);
}

// ---- CInstrumentParamTableTranslator

CInstrumentParamTableTranslator::CInstrumentParamTableTranslator(const current_t& current,
                                                                 const CPalvornTableTranslator& instruments)
    : m_current(current), m_instruments(instruments) {}

CInstrumentParamTableTranslator::~CInstrumentParamTableTranslator() = default;

bool CInstrumentParamTableTranslator::Read(CValueFileReader& reader) {
  STableHeader header;
  if (!ReadHeader(reader, header))
    return false;
  stored_t stored;
  for (std::uint32_t n = 0; n < header.count; ++n) {
    std::uint32_t id = 0;
    std::uint32_t instrument = 0;
    SStoredParam param;
    if (!reader.Value(id) || !reader.Value(instrument) || !palvorntranslator::ReadName(reader, param.name))
      return false;
    param.instrument = static_cast<int>(instrument);
    stored.emplace(static_cast<int>(id), param);
  }

  name_index_t index;
  for (const auto& [id, param] : m_current)
    index.emplace(std::pair(QIdxName(param.name), param.instrument), id);
  translation_t translation;
  for (const auto& [id, param] : stored) {
    const int instrument = m_instruments.Translate(param.instrument);
    const auto found = index.find(std::pair(param.name, instrument));
    translation.emplace(id, found != index.end() ? found->second : 0);
  }

  TakeOver(header, stored, index, translation);
  return true;
}

void CInstrumentParamTableTranslator::Write(CValueFileWriter& writer) const {
  WriteHeader(writer, static_cast<std::uint32_t>(m_current.size()));
  for (const auto& [id, param] : m_current) {
    writer.Value(static_cast<std::uint32_t>(id));
    writer.Value(static_cast<std::uint32_t>(param.instrument));
    palvorntranslator::WriteName(writer, param.name, sizeof param.name / sizeof param.name[0]);
  }
}

// ---- CPalvornTranslator

CPalvornTranslator::CPalvornTranslator(CQtParamDistillery* distillery) : m_instance(distillery) {
  MakeTables(m_tables, m_instance);
}

CPalvornTranslator::~CPalvornTranslator() = default;

void CPalvornTranslator::MakeTables(tables_t& tables, const CQtParamInstance& instance) {
  tables[0] = std::make_unique<CPalvornIdNameTableTranslator>(instance.Mode());
  tables[1] = std::make_unique<CPalvornIdNameTableTranslator>(instance.Instrument());
  tables[2] = std::make_unique<CPalvornIdNameTableTranslator>(instance.Channel());
  tables[3] = std::make_unique<CPalvornIdNameTableTranslator>(instance.Location());
  tables[4] = std::make_unique<CInstrumentParamTableTranslator>(instance.InstrumentParam(),
                                                                *tables[palvorntranslator::kInstrumentTable]);
}

const CPalvornIdNameTableTranslator& CPalvornTranslator::IdNameTable(unsigned index) const {
  if (index >= palvorntranslator::kParameterTable)
    throw std::out_of_range("CPalvornTranslator::IdNameTable: index outside 0 to 3");
  return static_cast<const CPalvornIdNameTableTranslator&>(*m_tables[index]);
}

const CInstrumentParamTableTranslator& CPalvornTranslator::InstrumentParamTable() const {
  return static_cast<const CInstrumentParamTableTranslator&>(*m_tables[palvorntranslator::kParameterTable]);
}

void CPalvornTranslator::Write(CFile& file) const {
  CValueFileWriter writer(file);
  writer.Value(m_header.magic);
  writer.Value(m_header.size);
  writer.Value(m_header.version);
  writer.Value(m_header.tables);
  for (std::uint32_t i = 0; i < NrQTables; ++i) {
    writer.Value(palvorntranslator::kChunkHeaderSize);
    writer.Value(palvorntranslator::kVersion);
    writer.Value(i);
    m_tables[i]->Write(writer);
  }
  writer.Flush();
}

// Into copies of the tables, so that an image that breaks off changes
// nothing; the tables the image lacks keep what they held, and the
// parameters translate their instruments through the instrument table as
// it stands when they are read.
bool CPalvornTranslator::Read(CFile& file) {
  tables_t scratch;
  MakeTables(scratch, m_instance);
  for (unsigned i = 0; i < NrQTables; ++i)
    scratch[i]->CopyStored(*m_tables[i]);

  CValueFileReader reader(file);
  SImageHeader header;
  if (!reader.Value(header.magic) || !reader.Value(header.size) || !reader.Value(header.version) ||
      !reader.Value(header.tables))
    return false;
  for (std::uint32_t n = 0; n < header.tables; ++n) {
    std::uint32_t size = 0;
    std::uint32_t version = 0;
    std::uint32_t index = 0;
    if (!reader.Value(size) || !reader.Value(version) || !reader.Value(index) || index >= NrQTables)
      return false;
    if (!scratch[index]->Read(reader))
      return false;
  }
  for (unsigned i = 0; i < NrQTables; ++i)
    m_tables[i]->SwapStored(*scratch[i]);
  return true;
}
