#include <gtest/gtest.h>

#include <pellarin/pellarin.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using DtBytes = std::vector<std::uint8_t>;

// Byte builders for the fixtures, little-endian as the file is.
void DtU32(DtBytes& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void DtText(DtBytes& bytes, std::uint32_t count, const std::wstring& text, std::uint32_t units) {
  DtU32(bytes, count);
  for (std::uint32_t i = 0; i < units; ++i) {
    const wchar_t c = i < text.size() ? text[i] : L'\0';
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
}

DtBytes DtMagic(const char* magic = "++++++++") { return DtBytes(magic, magic + 8); }

DtBytes DtConcat(std::initializer_list<DtBytes> parts) {
  DtBytes all;
  for (const DtBytes& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

DtBytes DtU32s(std::initializer_list<std::uint32_t> values) {
  DtBytes bytes;
  for (std::uint32_t v : values)
    DtU32(bytes, v);
  return bytes;
}

// A file in memory over a copy of the bytes.
class DtFile {
public:
  explicit DtFile(const DtBytes& bytes) : m_bytes(bytes) {
    m_file.Attach(m_bytes.empty() ? m_dummy : m_bytes.data(), static_cast<UINT>(m_bytes.size()));
  }
  CFile& file() { return m_file; }
  ULONGLONG position() const { return m_file.GetPosition(); }

private:
  DtBytes m_bytes;
  BYTE m_dummy[1] = {};
  CMemFile m_file;
};

DtBytes DtWritten(const std::function<void(CFile&)>& write) {
  CMemFile file;
  write(file);
  const auto length = static_cast<std::size_t>(file.GetLength());
  BYTE* data = file.Detach();
  DtBytes bytes(data, data + length);
  free(data);
  return bytes;
}

// A record as a learn table keeps one: two ints, a double and a text.
struct DtRecord {
  int mode = -1;
  unsigned count = 0;
  double value = 0.0;
  wchar_t name[200] = {};
};

const int kDtSizes[] = {4, 4, 8, -200};

std::vector<void*> DtFields(DtRecord& r) { return {&r.mode, &r.count, &r.value, r.name}; }

TEST(DynTables, AHeaderIsItsTwentyEightBytes) {
  DynTables::QtTableHeader header;
  DynTables::FillHeader(header, 2, 1, 2, 5);
  const DtBytes expected = DtConcat({DtU32s({28}), DtMagic(), DtU32s({2, 1, 2, 5})});
  ASSERT_EQ(expected.size(), 28u);
  EXPECT_EQ(expected[0], 0x1C);
  EXPECT_EQ(DtWritten([&](CFile& f) { DynTables::WriteToFile(f, header); }), expected);

  DtFile file(expected);
  DynTables::QtTableHeader read;
  std::memset(&read, 0xEE, sizeof read);
  ASSERT_TRUE(DynTables::ReadFromFile(file.file(), read));
  EXPECT_EQ(std::memcmp(&read, &header, sizeof header), 0);
  EXPECT_EQ(file.position(), 28u);
}

// Counts one call of Write, as the header must reach the file in one piece.
class DtCountingFile : public CMemFile {
public:
  void Write(const void* buffer, UINT count) override {
    sizes.push_back(count);
    CMemFile::Write(buffer, count);
  }
  std::vector<UINT> sizes;
};

TEST(DynTables, TheHeaderIsWrittenInOneWrite) {
  DynTables::QtTableHeader header;
  DynTables::FillHeader(header, 1, 1, 1, 0);
  DtCountingFile file;
  DynTables::WriteToFile(file, header);
  EXPECT_EQ(file.sizes, (std::vector<UINT>{28}));
}

TEST(DynTables, AVersionOneHeaderIsTwentyBytesWithLayoutVersionsOne) {
  const DtBytes bytes = DtConcat({DtU32s({20}), DtMagic(), DtU32s({1, 7, 0xAABBCCDD})});
  DtFile file(bytes);
  DynTables::QtTableHeader header;
  ASSERT_TRUE(DynTables::ReadFromFile(file.file(), header));
  EXPECT_EQ(header.size, 20u);
  EXPECT_EQ(header.version, 1u);
  EXPECT_EQ(header.keyVersion, 1u);
  EXPECT_EQ(header.recordVersion, 1u);
  EXPECT_EQ(header.count, 7u);
  // The next bytes belong to the first record.
  EXPECT_EQ(file.position(), 20u);
}

TEST(DynTables, RefusesAWrongMagicAndAHeaderThatEndsEarly) {
  DynTables::QtTableHeader header;
  // The size is not checked; the magic is.
  for (const char* magic : {"+++++++-", "-+++++++", "********"}) {
    DtFile file(DtConcat({DtU32s({28}), DtMagic(magic), DtU32s({2, 1, 1, 0})}));
    EXPECT_FALSE(DynTables::ReadFromFile(file.file(), header)) << magic;
  }
  DtFile oddSize(DtConcat({DtU32s({99}), DtMagic(), DtU32s({2, 1, 1, 0})}));
  EXPECT_TRUE(DynTables::ReadFromFile(oddSize.file(), header));

  const DtBytes version2 = DtConcat({DtU32s({28}), DtMagic(), DtU32s({2, 1, 1, 3})});
  const DtBytes version1 = DtConcat({DtU32s({20}), DtMagic(), DtU32s({0, 3})});
  for (std::size_t length = 0; length < version2.size(); ++length) {
    DtFile file(DtBytes(version2.begin(), version2.begin() + length));
    EXPECT_FALSE(DynTables::ReadFromFile(file.file(), header)) << length;
  }
  for (std::size_t length = 0; length < version1.size(); ++length) {
    DtFile file(DtBytes(version1.begin(), version1.begin() + length));
    EXPECT_FALSE(DynTables::ReadFromFile(file.file(), header)) << length;
  }
}

TEST(DynTables, AFieldGroupIsItsFieldsOneAfterTheOther) {
  DtRecord record;
  record.mode = -2;
  record.count = 0x01020304;
  record.value = 1.5;
  wcscpy(record.name, L"abc");
  // What happens to lie after the terminator does not reach the file.
  record.name[10] = L'z';
  const std::vector<void*> fields = DtFields(record);
  const DtBytes written = DtWritten([&](CFile& f) {
    DynTables::WriteToFile(f, kDtSizes, const_cast<const void* const*>(fields.data()), 4);
  });

  DtBytes expected = DtU32s({0xFFFFFFFE, 0x01020304});
  const std::uint8_t onePointFive[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
  expected.insert(expected.end(), onePointFive, onePointFive + 8);
  DtText(expected, 200, L"abc", 200);
  ASSERT_EQ(expected.size(), 420u);
  EXPECT_EQ(expected[16], 0xC8);
  EXPECT_EQ(written, expected);

  DtFile file(expected);
  DtRecord read;
  const std::vector<void*> readFields = DtFields(read);
  ASSERT_TRUE(DynTables::ReadFromFile(file.file(), kDtSizes, readFields.data(), 4));
  EXPECT_EQ(read.mode, -2);
  EXPECT_EQ(read.count, 0x01020304u);
  EXPECT_EQ(read.value, 1.5);
  EXPECT_STREQ(read.name, L"abc");
  EXPECT_EQ(file.position(), 420u);
}

TEST(DynTables, SizesOfZeroAndAnEmptyGroupMoveNothing) {
  int a = 5;
  const int sizes[] = {0, 4, 0};
  void* fields[] = {nullptr, &a, nullptr};
  const DtBytes written =
      DtWritten([&](CFile& f) { DynTables::WriteToFile(f, sizes, const_cast<const void* const*>(fields), 3); });
  EXPECT_EQ(written, DtU32s({5}));

  DtFile file(DtU32s({9}));
  EXPECT_TRUE(DynTables::ReadFromFile(file.file(), sizes, nullptr, 0));
  EXPECT_EQ(file.position(), 0u);
  EXPECT_TRUE(DynTables::ReadFromFile(file.file(), sizes, fields, 3));
  EXPECT_EQ(a, 9);
}

TEST(DynTables, AStoredTextCountAbove200IsRefused) {
  // The caller's buffer would take 250 units; the file may hold 200 at most.
  std::vector<wchar_t> wide(250, L'q');
  const int sizes[] = {-250};
  void* fields[] = {wide.data()};
  for (std::uint32_t count : {201u, 0xFFFFFFFFu}) {
    DtBytes bytes;
    DtText(bytes, count, L"abc", 250);
    DtFile file(bytes);
    EXPECT_FALSE(DynTables::ReadFromFile(file.file(), sizes, fields, 1)) << count;
    EXPECT_EQ(wide[0], L'q');
  }
  // 200 is read, with the caller's 250 units.
  DtBytes bytes;
  DtText(bytes, 200, L"abc", 250);
  DtFile file(bytes);
  EXPECT_TRUE(DynTables::ReadFromFile(file.file(), sizes, fields, 1));
  EXPECT_STREQ(wide.data(), L"abc");
}

TEST(DynTables, AShortReadKeepsTheFieldsBeforeIt) {
  DtRecord source;
  source.mode = 11;
  source.count = 22;
  source.value = 3.25;
  wcscpy(source.name, L"name");
  const std::vector<void*> sourceFields = DtFields(source);
  const DtBytes whole = DtWritten([&](CFile& f) {
    DynTables::WriteToFile(f, kDtSizes, const_cast<const void* const*>(sourceFields.data()), 4);
  });
  struct Case {
    std::size_t length;
    int fieldsRead;
  };
  // Ends inside the second field, inside the double, inside the text count,
  // inside the text.
  const std::vector<Case> cases = {{0, 0}, {6, 1}, {12, 2}, {18, 3}, {419, 3}};
  for (const Case& c : cases) {
    DtFile file(DtBytes(whole.begin(), whole.begin() + c.length));
    DtRecord read;
    read.count = 99;
    read.value = -1.0;
    wcscpy(read.name, L"old");
    const std::vector<void*> fields = DtFields(read);
    EXPECT_FALSE(DynTables::ReadFromFile(file.file(), kDtSizes, fields.data(), 4)) << c.length;
    EXPECT_EQ(read.mode, c.fieldsRead >= 1 ? 11 : -1) << c.length;
    if (c.fieldsRead >= 2) {
      EXPECT_EQ(read.count, 22u);
    }
    if (c.fieldsRead >= 3) {
      EXPECT_EQ(read.value, 3.25);
    } else {
      EXPECT_EQ(read.value, -1.0) << "a field after the short one stays";
    }
  }
}

TEST(DynTables, ATextWithoutTerminatorIsCutAtTheEndOfItsBuffer) {
  DtBytes bytes;
  DtText(bytes, 3, L"abc", 3);
  DtFile file(bytes);
  wchar_t text[3] = {L'x', L'x', L'x'};
  const int sizes[] = {-3};
  void* fields[] = {text};
  ASSERT_TRUE(DynTables::ReadFromFile(file.file(), sizes, fields, 1));
  EXPECT_EQ(text[0], L'a');
  EXPECT_EQ(text[1], L'b');
  EXPECT_EQ(text[2], L'\0');
}

TEST(DynTables, RecordsFollowTheHeaderAndReadBack) {
  std::vector<DtRecord> records(3);
  for (int i = 0; i < 3; ++i) {
    records[i].mode = i;
    records[i].count = 10u * i;
    records[i].value = i / 4.0;
    swprintf(records[i].name, 200, L"row %d", i);
  }
  const DtBytes bytes = DtWritten([&](CFile& f) {
    DynTables::QtTableHeader header;
    DynTables::FillHeader(header, 2, 1, 1, 3);
    DynTables::WriteToFile(f, header);
    for (DtRecord& r : records) {
      const std::vector<void*> fields = DtFields(r);
      DynTables::WriteToFile(f, kDtSizes, const_cast<const void* const*>(fields.data()), 4);
    }
  });
  ASSERT_EQ(bytes.size(), 28u + 3 * 420u);

  DtFile file(bytes);
  DynTables::QtTableHeader header;
  ASSERT_TRUE(DynTables::ReadFromFile(file.file(), header));
  ASSERT_EQ(header.count, 3u);
  for (std::uint32_t i = 0; i < header.count; ++i) {
    DtRecord r;
    const std::vector<void*> fields = DtFields(r);
    ASSERT_TRUE(DynTables::ReadFromFile(file.file(), kDtSizes, fields.data(), 4));
    EXPECT_EQ(r.mode, records[i].mode);
    EXPECT_EQ(r.count, records[i].count);
    EXPECT_EQ(r.value, records[i].value);
    EXPECT_STREQ(r.name, records[i].name);
  }
  DtRecord beyond;
  const std::vector<void*> fields = DtFields(beyond);
  EXPECT_FALSE(DynTables::ReadFromFile(file.file(), kDtSizes, fields.data(), 4));
}

}  // namespace
