// The base tables of the parameter database against images built byte by
// byte: what the translator writes of the current database, how stored
// ids translate by their names, the dump, and images that end early or
// break their limits, which leave the translator as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ServerLoading.h"
#include "TobrekkTestSupport.h"
#include "support/ByteBuilder.h"
#include "tobrekk/tobrekk.h"

namespace palvorntranslatortest {

using Bytes = std::vector<std::uint8_t>;
using testsupport::ByteBuilder;

// One stored entry: the id (parameter id for table 4), the instrument
// (table 4 only) and the name, written with its terminating zero.
struct Entry {
  std::uint32_t id;
  // Image writes this field for table 4 alone; entries of the other tables pass 0 here and it
  // never reaches the bytes.
  std::uint32_t instrument;
  std::wstring name;
};

// The length counts the terminating zero: M1 is written as 3, then two characters and the zero, 4
// + 6 = 10 bytes.
void AddName(ByteBuilder& b, const std::wstring& name) {
  b.U32(static_cast<std::uint32_t>(name.size() + 1));
  for (const wchar_t c : name)
    b.U16(static_cast<std::uint16_t>(c));
  b.U16(0);
}

// The image of the given tables, in the order given.
Bytes Image(const std::vector<std::pair<std::uint32_t, std::vector<Entry>>>& tables) {
  ByteBuilder b;
  // Four words, 16 bytes, with the number of tables last. The offsets worked out in the tests
  // below rest on this size.
  b.U32(1953).U32(16).U32(1).U32(static_cast<std::uint32_t>(tables.size()));
  for (const auto& [index, entries] : tables) {
    // Each table begins with two groups of three words, the first ending in the table index and
    // the second in the number of entries. That makes 24 bytes before the first entry, also for an
    // empty table.
    b.U32(12).U32(1).U32(index);
    b.U32(12).U32(1).U32(static_cast<std::uint32_t>(entries.size()));
    for (const Entry& e : entries) {
      b.U32(e.id);
      if (index == 4)
        b.U32(e.instrument);
      AddName(b, e.name);
    }
  }
  return b.Get();
}

bool ReadImage(CPalvornTranslator& translator, const Bytes& bytes) {
  // CMemFile attaches to the given buffer instead of copying it, so the bytes must outlive the
  // file. The const_cast serves the constructor's parameter type; the file is used for reading
  // here.
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  return translator.Read(file);
}

// Everything a read can change, for comparisons.
struct Snapshot {
  std::vector<std::map<int, std::wstring>> stored;
  std::vector<std::map<int, int>> translations;
  std::map<int, std::pair<int, std::wstring>> parameters;

  // Compares stored names, translations and parameters together, so a failed read that changed
  // just one of them is noticed.
  bool operator==(const Snapshot& other) const {
    return stored == other.stored && translations == other.translations && parameters == other.parameters;
  }
};

// Copies the names out of the translator into strings of its own, so a snapshot keeps its content
// when a later read changes the tables.
Snapshot Take(const CPalvornTranslator& translator) {
  Snapshot s;
  // Tables 0 to 3 hold plain id and name pairs. Table 4 holds parameters, which also carry an
  // instrument, and is taken separately below.
  for (unsigned i = 0; i < 4; ++i) {
    std::map<int, std::wstring> names;
    for (const auto& [id, name] : translator.IdNameTable(i).StoredTable())
      names.emplace(id, name.name);
    s.stored.push_back(names);
  }
  for (unsigned i = 0; i < CPalvornTranslator::NrQTables; ++i)
    s.translations.push_back(translator.Table(i).Translation());
  for (const auto& [id, param] : translator.InstrumentParamTable().StoredTable())
    s.parameters.emplace(id, std::pair(param.instrument, std::wstring(param.name.name)));
  return s;
}

// Modes 1 M1 and 2 M2, instrument 3 named I with its parameter 11 named P.
const char kTables[] =
    "<TMode>: {\r\n\t1 M1\r\n\t2 M2\r\n}\r\n"
    "<TInstrument>: {\r\n\t3 I\r\n\t4 J\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t11 3 P 0 0 0\r\n\t12 4 P 0 0 0\r\n}\r\n";

// Stored modes 5 M2 and 6 MX; stored instrument 7 named I and 8 named K,
// each with a parameter named P.
const Bytes kStoredImage = Image({{0, {{5, 0, L"M2"}, {6, 0, L"MX"}}},
                                  {1, {{7, 0, L"I"}, {8, 0, L"K"}}},
                                  {2, {}},
                                  {3, {}},
                                  {4, {{20, 7, L"P"}, {21, 8, L"P"}}}});

class PalvornTranslator : public tobrekktest::ServerLoadingTest {};

TEST_F(PalvornTranslator, WritesTheCurrentTablesWithTerminatedNames) {
  ASSERT_TRUE(LoadServer("<TMode>: {\r\n\t1 M1\r\n\t2 M2\r\n}\r\n"));
  ByteBuilder expected;
  expected.U32(1953).U32(16).U32(1).U32(5);
  expected.U32(12).U32(1).U32(0).U32(12).U32(1).U32(2);
  expected.U32(1).U32(3).U16('M').U16('1').U16(0);
  expected.U32(2).U32(3).U16('M').U16('2').U16(0);
  // The tables without entries are written as well, each with its index and an entry count of 0.
  for (std::uint32_t i = 1; i < 5; ++i)
    expected.U32(12).U32(1).U32(i).U32(12).U32(1).U32(0);
  // 16 for the header, 24 for the start of table 0, 2 * 14 for its entries and 4 * 24 for the
  // empty tables make 164. An entry takes 14 bytes: 4 for the id, 4 for the length and 6 for two
  // characters and the zero.
  ASSERT_EQ(expected.Size(), 164u);

  const CPalvornTranslator translator;
  const Bytes written = tobrekktest::WrittenBytes([&](CFile& file) {
    translator.Write(file);
    return true;
  });
  EXPECT_EQ(written, expected.Get());

  // The learn store must write the same bytes as a translator used directly, even with an empty
  // value store.
  CTobrekkValueStore values;
  const CTobrekkLearnStore learn(values, -1);
  EXPECT_EQ(tobrekktest::WrittenBytes([&](CFile& file) {
              learn.WritePalvornBaseTables(file);
              return true;
            }),
            expected.Get());
}

TEST_F(PalvornTranslator, StoredIdsTranslateByTheirNames) {
  ASSERT_TRUE(LoadServer(kTables));
  CPalvornTranslator translator;
  ASSERT_TRUE(ReadImage(translator, kStoredImage));
  // Stored mode 5 is named M2, which is mode 2 in the current database. MX does not exist there,
  // so 6 translates to 0.
  EXPECT_EQ(translator.Table(0).Translation(), (std::map<int, int>{{5, 2}, {6, 0}}));
  EXPECT_EQ(translator.Table(1).Translation(), (std::map<int, int>{{7, 3}, {8, 0}}));
  // Parameter 20 belongs to stored instrument 7, named I, which is 3 today, and P under 3 is 11.
  // Parameter 21 belongs to K, which is unknown today, so it gives 0 although two parameters named
  // P exist.
  EXPECT_EQ(translator.Table(4).Translation(), (std::map<int, int>{{20, 11}, {21, 0}}))
      << "a parameter is found under the instrument of the same name only";
  EXPECT_EQ(translator.Table(0).Translate(5), 2);
  // An id that the image never held gives 0 too, the same answer as for a name that is not found.
  EXPECT_EQ(translator.Table(0).Translate(99), 0);
  // The stored table keeps the instrument id as it was in the image, 7, and not its translation 3.
  // The name index below works the other way round, with the ids of the current database.
  EXPECT_EQ(translator.InstrumentParamTable().StoredTable().at(20).instrument, 7);
  EXPECT_EQ(translator.InstrumentParamTable().NameIndex().at(std::pair(QIdxName(L"P"), 4)), 12);
}

TEST_F(PalvornTranslator, TheLowestIdOfANameAndTheFirstEntryOfAnIdWin) {
  ASSERT_TRUE(LoadServer("<TMode>: {\r\n\t3 Same\r\n\t4 Same\r\n\t2 M2\r\n}\r\n"));
  CPalvornTranslator translator;
  // Id 5 comes twice; the entry M2 stays and the later Same is dropped, so 5 translates to 2. Same
  // belongs to the current modes 3 and 4, and the lower one is taken for 9.
  ASSERT_TRUE(ReadImage(translator, Image({{0, {{9, 0, L"Same"}, {5, 0, L"M2"}, {5, 0, L"Same"}}}})));
  EXPECT_EQ(translator.IdNameTable(0).NameIndex().at(QIdxName(L"Same")), 3);
  EXPECT_EQ(translator.Table(0).Translation(), (std::map<int, int>{{5, 2}, {9, 3}}));
  EXPECT_EQ(std::wstring(translator.IdNameTable(0).StoredTable().at(5).name), L"M2");
}

TEST_F(PalvornTranslator, TablesTheImageLacksKeepWhatTheyHeld) {
  ASSERT_TRUE(LoadServer(kTables));
  CPalvornTranslator translator;
  ASSERT_TRUE(ReadImage(translator, kStoredImage));
  // A table that is in the image is replaced as a whole: the former ids 5 and 6 are gone from
  // table 0. Table 1 is not in it and keeps its translations.
  ASSERT_TRUE(ReadImage(translator, Image({{0, {{1, 0, L"M1"}}}})));
  EXPECT_EQ(translator.Table(0).Translation(), (std::map<int, int>{{1, 1}}));
  EXPECT_EQ(translator.Table(1).Translation(), (std::map<int, int>{{7, 3}, {8, 0}}));
  const Snapshot before = Take(translator);
  // An image with no tables is valid, so the read succeeds and changes nothing.
  EXPECT_TRUE(ReadImage(translator, Image({})));
  EXPECT_TRUE(Take(translator) == before);
}

TEST_F(PalvornTranslator, TheDumpListsTheStoredEntriesBetweenFrameLines) {
  ASSERT_TRUE(LoadServer(kTables));
  CPalvornTranslator translator;
  ASSERT_TRUE(ReadImage(translator, kStoredImage));
  // Drops what loading and reading reported, so that the list below holds the messages of the two
  // dumps alone.
  m_messages.clear();
  translator.IdNameTable(0).Dump();
  translator.InstrumentParamTable().Dump();
  // Both dumps ran, yet one frame with the two modes is expected: the dump of the parameter table
  // adds no message.
  EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"\n <<------------ Table ------------->>\n", L"id: 5, Name: M2\n",
                                                L"id: 6, Name: MX\n",
                                                L"\n <<------------ End Table ------------->>\n"}));
  for (const auto& m : m_messages)
    EXPECT_EQ(m.category, PrWin::Configuration);
}

TEST_F(PalvornTranslator, AnImageThatBreaksOffOrItsLimitsChangesNothing) {
  ASSERT_TRUE(LoadServer(kTables));
  CPalvornTranslator translator;
  // Gives the translator content that differs from kStoredImage in tables 0 and 4, so that a
  // partly applied read would show in the snapshot.
  ASSERT_TRUE(ReadImage(translator, Image({{0, {{1, 0, L"M1"}}}, {4, {{30, 3, L"P"}}}})));
  const Snapshot before = Take(translator);

  // Tries each shorter length from 0 up. In the late cuts the first tables are already complete
  // and must still not be taken over, so a reader may change the translator only after the whole
  // image has been read.
  for (std::size_t n = 0; n < kStoredImage.size(); ++n) {
    const Bytes cut(kStoredImage.begin(), kStoredImage.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(ReadImage(translator, cut)) << "cut at " << n;
    ASSERT_TRUE(Take(translator) == before) << "cut at " << n;
  }

  Bytes badIndex = Image({{0, {{5, 0, L"M2"}}}, {1, {}}});
  ByteBuilder patched;
  patched.Raw(badIndex);
  // 16 for the header, 12 + 12 for the start of the first table and 14 for its entry lead to the
  // second table at 54. Two more words lead to its index at 62. The value 7 lies outside the
  // tables 0 to 4.
  patched.PatchU32(16 + 12 + 12 + 14 + 8, 7);  // the second table's index
  EXPECT_FALSE(ReadImage(translator, patched.Get()));
  EXPECT_TRUE(Take(translator) == before);

  ByteBuilder longName;
  // The name announces 201 characters and all of them follow, so the read fails because of the
  // length and not because the image ends early. A length of 200 is still accepted, as the last
  // test shows.
  longName.U32(1953).U32(16).U32(1).U32(1).U32(12).U32(1).U32(0).U32(12).U32(1).U32(1).U32(5).U32(201);
  for (int i = 0; i < 201; ++i)
    longName.U16('A');
  EXPECT_FALSE(ReadImage(translator, longName.Get()));
  EXPECT_TRUE(Take(translator) == before);

  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  CMemFile file(const_cast<BYTE*>(longName.Get().data()), static_cast<UINT>(longName.Size()));
  // The learn store passes the failure on, and a failed read must not keep the same store from
  // reading a good image afterwards.
  EXPECT_FALSE(learn.ReadPalvornBaseTables(file));
  CMemFile good(const_cast<BYTE*>(kStoredImage.data()), static_cast<UINT>(kStoredImage.size()));
  EXPECT_TRUE(learn.ReadPalvornBaseTables(good));
  EXPECT_EQ(learn.Translator().Table(0).Translate(5), 2);
}

TEST_F(PalvornTranslator, EveryNameReadEndsWithItsZero) {
  ASSERT_TRUE(LoadServer(kTables));
  ByteBuilder b;
  b.U32(1953).U32(16).U32(1).U32(1).U32(12).U32(1).U32(0).U32(12).U32(1).U32(2);
  b.U32(5).U32(2).U16('M').U16('2');  // no zero
  // Here the length is at its limit and again no zero is stored. The reader gives the last place
  // to the zero, so 199 of the 200 characters remain.
  b.U32(6).U32(200);
  for (int i = 0; i < 200; ++i)
    b.U16('A');
  CPalvornTranslator translator;
  ASSERT_TRUE(ReadImage(translator, b.Get()));
  const auto& stored = translator.IdNameTable(0).StoredTable();
  EXPECT_EQ(std::wstring(stored.at(5).name), L"M2");
  EXPECT_EQ(std::wstring(stored.at(6).name), std::wstring(199, L'A'));
  // The name that came without its zero must still match the current M2, so the ending has to be
  // set before names are compared.
  EXPECT_EQ(translator.Table(0).Translate(5), 2);
}

}  // namespace palvorntranslatortest
