// Learned-value and history tables in their binary form: the header, then
// records field by field in one of a few layouts (numbers, texts of the
// largest and the smallest size, empty fields). A field read stays inside
// its buffer, a text ends inside it, and records read write back to bytes
// that read again to the same records.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "pellarin/tables/DynTables.h"
#include "driver/FuzzTarget.h"

namespace FuzzDynTables {

struct SLayout {
  std::vector<int> sizes;
};

// The first byte of the input chooses the layout.
const SLayout kLayouts[] = {
    {{4, 4, 8, -200}},        // a learn record: two ints, a double and a text
    {{8, 0, -1, 2}},          // a text of one unit, which holds only its terminator
    {{-3, -3, 4}},            // two short texts in a row
    {{1, 16, -static_cast<int>(DynTables::max_text_units), -20, 4}},
};

constexpr std::size_t kGuard = 16;
constexpr std::uint8_t kGuardByte = 0xA5;

// The fields of one record, each followed by guard bytes that no read may touch.
class CRecord {
public:
  explicit CRecord(const SLayout& layout) : m_layout(layout) {
    for (int size : layout.sizes)
      m_fields.emplace_back(Bytes(size) + kGuard, kGuardByte);
    for (auto& field : m_fields)
      m_pointers.push_back(field.data());
  }

  static std::size_t Bytes(int size) {
    return size >= 0 ? static_cast<std::size_t>(size) : static_cast<std::size_t>(-size) * sizeof(wchar_t);
  }

  bool Read(CFile& file) {
    return DynTables::ReadFromFile(file, m_layout.sizes.data(), m_pointers.data(),
                                   static_cast<unsigned>(m_layout.sizes.size()));
  }
  void Write(CFile& file) const {
    std::vector<const void*> fields(m_pointers.begin(), m_pointers.end());
    DynTables::WriteToFile(file, m_layout.sizes.data(), fields.data(), static_cast<unsigned>(fields.size()));
  }

  void CheckGuards() const {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
      const std::size_t bytes = Bytes(m_layout.sizes[i]);
      for (std::size_t k = bytes; k < bytes + kGuard; ++k)
        Fuzz::Check(m_fields[i][k] == kGuardByte, "a field was read past its end");
    }
  }
  // Texts end inside their buffers once read.
  void CheckTexts(std::size_t fieldsRead) const {
    for (std::size_t i = 0; i < fieldsRead && i < m_fields.size(); ++i) {
      const int size = m_layout.sizes[i];
      if (size >= 0)
        continue;
      const auto* text = reinterpret_cast<const wchar_t*>(m_fields[i].data());
      Fuzz::Check(wmemchr(text, L'\0', static_cast<std::size_t>(-size)) != nullptr, "a text runs past its buffer");
    }
  }
  // What a read and a write of the record would carry: numbers as they are,
  // texts up to their terminator.
  bool SameAs(const CRecord& other) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
      const int size = m_layout.sizes[i];
      if (size > 0 && std::memcmp(m_fields[i].data(), other.m_fields[i].data(), Bytes(size)) != 0)
        return false;
      if (size < 0 && std::wcscmp(reinterpret_cast<const wchar_t*>(m_fields[i].data()),
                                  reinterpret_cast<const wchar_t*>(other.m_fields[i].data())) != 0)
        return false;
    }
    return true;
  }

private:
  const SLayout& m_layout;
  std::vector<std::vector<std::uint8_t>> m_fields;
  std::vector<void*> m_pointers;
};

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const SLayout& layout = kLayouts[data[0] % (sizeof kLayouts / sizeof kLayouts[0])];
  CMemFile file(const_cast<BYTE*>(data + 1), static_cast<UINT>(size - 1));

  DynTables::QtTableHeader header;
  std::memset(&header, 0, sizeof header);
  if (!DynTables::ReadFromFile(file, header))
    return 0;
  Fuzz::Check(file.GetPosition() <= size - 1, "the header was read past the end");

  // Records as the header counts them, while they can be read whole.
  std::vector<CRecord> records;
  for (std::uint32_t i = 0; i < header.count && records.size() < 64; ++i) {
    CRecord record(layout);
    const bool whole = record.Read(file);
    record.CheckGuards();
    if (!whole)
      break;
    record.CheckTexts(layout.sizes.size());
    records.push_back(std::move(record));
  }

  CMemFile written;
  DynTables::QtTableHeader out;
  // Every header is written whole, so it is written as version 2 at least.
  DynTables::FillHeader(out, header.version < 2 ? 2 : header.version, header.keyVersion, header.recordVersion,
                        static_cast<unsigned>(records.size()));
  DynTables::WriteToFile(written, out);
  for (const CRecord& record : records)
    record.Write(written);
  written.SeekToBegin();

  DynTables::QtTableHeader again;
  Fuzz::Check(DynTables::ReadFromFile(written, again) && again.count == records.size(),
              "a header written does not read back");
  for (const CRecord& record : records) {
    CRecord copy(layout);
    Fuzz::Check(copy.Read(written) && copy.SameAs(record), "a record written does not read back");
  }
  return 0;
}

const Fuzz::CRegistration registration("dyntables", FuzzOne, {"++++++++", "\x1C\0\0\0", "\xC8\0\0\0", "\xC9\0\0\0"},
                                       2048);

}  // namespace FuzzDynTables
