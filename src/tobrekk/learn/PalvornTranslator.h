// The base tables: the id/name tables of the parameter database (modes,
// instruments, channels, locations, instrument parameters) saved beside
// learned data. Read back, every stored id is related to the id that
// carries the same name in the current database (0: no such name).
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "pellarin/store/ParamInstance.h"

class CValueFileReader;
class CValueFileWriter;

class TOBREKK_API CPalvornTableTranslator {
public:
  using translation_t = std::map<int, int>;  // stored id -> current id

  struct STableHeader {
    std::uint32_t size = 12;
    std::uint32_t version = 1;
    std::uint32_t count = 0;
  };

  virtual ~CPalvornTableTranslator();
  CPalvornTableTranslator(const CPalvornTableTranslator&) = delete;
  CPalvornTableTranslator& operator=(const CPalvornTableTranslator&) = delete;

  // One table at the file's position: whole, or false with nothing changed.
  bool Read(CFile& file);
  // The current database's table; failures are the file's exceptions.
  void Write(CFile& file) const;
  virtual void Dump() const;

  const translation_t& Translation() const { return m_translation; }
  // The current id of a stored one; 0 when there is none.
  int Translate(int storedId) const;

  // For a translator that reads whole images: the table read into a copy
  // that is taken over only when every table was read.
  virtual bool Read(CValueFileReader& reader) = 0;
  virtual void Write(CValueFileWriter& writer) const = 0;
  // This table's stored state becomes a copy of the other's (same class).
  virtual void CopyStored(const CPalvornTableTranslator& other) = 0;
  virtual void SwapStored(CPalvornTableTranslator& other) = 0;

protected:
  CPalvornTableTranslator() = default;

  // The header read (count unchecked); false on a short read.
  static bool ReadHeader(CValueFileReader& reader, STableHeader& header);
  void WriteHeader(CValueFileWriter& writer, std::uint32_t count) const;

  STableHeader m_header;
  translation_t m_translation;
};

// What both kinds of table keep: the stored entries as last read and the
// index of the current names.
template <class StoredMap, class IndexMap>
class CPalvornTableTranslatorOf : public CPalvornTableTranslator {
public:
  using stored_t = StoredMap;
  using name_index_t = IndexMap;

  using CPalvornTableTranslator::Read;
  using CPalvornTableTranslator::Write;

  const name_index_t& NameIndex() const { return m_nameIndex; }
  const stored_t& StoredTable() const { return m_stored; }

  void CopyStored(const CPalvornTableTranslator& other) override {
    const auto& table = static_cast<const CPalvornTableTranslatorOf&>(other);
    m_header = table.m_header;
    m_translation = table.m_translation;
    m_nameIndex = table.m_nameIndex;
    m_stored = table.m_stored;
  }
  void SwapStored(CPalvornTableTranslator& other) override {
    auto& table = static_cast<CPalvornTableTranslatorOf&>(other);
    std::swap(m_header, table.m_header);
    m_translation.swap(table.m_translation);
    m_nameIndex.swap(table.m_nameIndex);
    m_stored.swap(table.m_stored);
  }

protected:
  // A table read whole replaces what the last read left.
  void TakeOver(const STableHeader& header, stored_t& stored, name_index_t& index, translation_t& translation) {
    m_header = header;
    m_stored.swap(stored);
    m_nameIndex.swap(index);
    m_translation.swap(translation);
  }

  name_index_t m_nameIndex;
  stored_t m_stored;
};

// Modes, instruments, channels and locations: id and name.
class TOBREKK_API CPalvornIdNameTableTranslator final
    : public CPalvornTableTranslatorOf<std::map<int, QIdxName>, std::map<QIdxName, int>> {
public:
  using current_t = CQtParamInstance::name_map_t;

  explicit CPalvornIdNameTableTranslator(const current_t& current);
  ~CPalvornIdNameTableTranslator() override;

  bool Read(CValueFileReader& reader) override;
  void Write(CValueFileWriter& writer) const override;
  // The stored entries between frame lines (configuration output).
  void Dump() const override;

private:
  const current_t& m_current;
};

// Instrument parameters: id, instrument and name. A parameter finds its
// counterpart by its name under the instrument of the same name.
struct SPalvornStoredParam {
  int instrument = -1;
  QIdxName name;
  unsigned value_4 = 0;  // not in the image: 0
  unsigned value_5 = 0;
};

class TOBREKK_API CInstrumentParamTableTranslator final
    : public CPalvornTableTranslatorOf<std::map<int, SPalvornStoredParam>,
                                       std::map<std::pair<QIdxName, int>, int>> {  // (name, instrument) -> id
public:
  using current_t = CQtParamInstance::instrument_param_map_t;
  using SStoredParam = SPalvornStoredParam;

  CInstrumentParamTableTranslator(const current_t& current, const CPalvornTableTranslator& instruments);
  ~CInstrumentParamTableTranslator() override;

  bool Read(CValueFileReader& reader) override;
  void Write(CValueFileWriter& writer) const override;

private:
  const current_t& m_current;
  const CPalvornTableTranslator& m_instruments;
};

class TOBREKK_API CPalvornTranslator {
public:
  static constexpr unsigned NrQTables = 5;

  struct SImageHeader {
    std::uint32_t magic = 1953;
    std::uint32_t size = 16;
    std::uint32_t version = 1;
    std::uint32_t tables = NrQTables;
  };

  // Null: the process-wide parameter store.
  explicit CPalvornTranslator(CQtParamDistillery* distillery = nullptr);
  ~CPalvornTranslator();
  CPalvornTranslator(const CPalvornTranslator&) = delete;
  CPalvornTranslator& operator=(const CPalvornTranslator&) = delete;

  // The current database's tables; failures are the file's exceptions.
  void Write(CFile& file) const;
  // A whole image, or false with every table as it was: at a short read,
  // a table index outside 0 to 4 or a name longer than 200 code units.
  bool Read(CFile& file);

  const CPalvornTableTranslator& Table(unsigned index) const { return *m_tables[index]; }
  // Index 0 to 3; others throw std::out_of_range.
  const CPalvornIdNameTableTranslator& IdNameTable(unsigned index) const;
  const CInstrumentParamTableTranslator& InstrumentParamTable() const;

private:
  using tables_t = std::unique_ptr<CPalvornTableTranslator>[NrQTables];
  static void MakeTables(tables_t& tables, const CQtParamInstance& instance);

  CQtParamInstance m_instance;
  tables_t m_tables;
  SImageHeader m_header;
};
