#include "support/LakeTestSupport.h"
#include "support/TableTestSupport.h"

#include <fannulo/fannulo.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using NameIdTableTest = laketest::LakeFileTest;
using Cell = ParamDb::CDbTable::cell_t;

const wchar_t kNiModes[] = L"<TMode>";

// A sea holding the list of mode names.
class NiSea : public CResourceSea {
public:
  explicit NiSea(std::initializer_list<const wchar_t*> lines) {
    Create();
    CResourceList list(this, kNiModes);
    for (const wchar_t* line : lines)
      AddListLine(kNiModes, line);
  }
};

TEST_F(NameIdTableTest, NamesFindTheLowestIdThatCarriesThem) {
  NiSea sea{L"3 Alpha", L"1 Beta", L"2 Alpha", L"4 \"Run up\""};
  CDynNameIdTable modes(kNiModes);
  EXPECT_TRUE(modes.ReadTable(&sea));
  EXPECT_EQ(modes.Idx(L"Alpha"), 2);
  EXPECT_EQ(modes.Idx(L"Beta"), 1);
  EXPECT_EQ(modes.Idx(L"Run up"), 4);
  EXPECT_EQ(modes.Idx(L"alpha"), -1);
  EXPECT_EQ(modes.Idx(L"Gamma"), -1);
  EXPECT_EQ(modes.Idx(nullptr), -1);
  EXPECT_STREQ(modes.Name(3), L"Alpha");
  EXPECT_TRUE(modes.IsValidId(3));
  EXPECT_FALSE(modes.IsValidId(9));
  const wchar_t* unknown = modes.Name(9);
  ASSERT_NE(unknown, nullptr);
  EXPECT_STREQ(unknown, L"");
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(NameIdTableTest, OnlyASuccessfulReadRebuildsTheIndex) {
  CDynNameIdTable modes(kNiModes);
  NiSea first{L"1 Alpha", L"2 Beta"};
  ASSERT_TRUE(modes.ReadTable(&first));

  // A read that fails keeps its good rows but answers from the last index.
  NiSea failing{L"3 Gamma", L"x Delta"};
  EXPECT_FALSE(modes.ReadTable(&failing));
  EXPECT_STREQ(modes.Name(3), L"Gamma");
  EXPECT_EQ(modes.Idx(L"Gamma"), -1);
  EXPECT_EQ(modes.Idx(L"Beta"), 2);

  // A successful read without a name leaves it unfound.
  NiSea second{L"1 Alpha"};
  EXPECT_TRUE(modes.ReadTable(&second));
  EXPECT_EQ(modes.Idx(L"Beta"), -1);
  EXPECT_EQ(modes.Idx(L"Alpha"), 1);

  // The lake and the table set index the same way.
  CLake lake = ReadLake("<TMode>: {\r\n\t7 Seven\r\n\t5 Seven\r\n}\r\n");
  EXPECT_TRUE(modes.ReadTable(lake));
  EXPECT_EQ(modes.Idx(L"Seven"), 5);
  ParamDb::CDbTableSet set;
  set[kNiModes].rows = {{Cell(8), Cell(L"Eight")}, {Cell(9)}};
  EXPECT_FALSE(modes.ReadTable(set));
  EXPECT_EQ(modes.Idx(L"Eight"), -1);
  EXPECT_EQ(modes.Idx(L"Seven"), 5);
  set[kNiModes].rows.pop_back();
  EXPECT_TRUE(modes.ReadTable(set));
  EXPECT_EQ(modes.Idx(L"Eight"), 8);
  EXPECT_EQ(modes.Idx(L"Seven"), -1);
}

TEST_F(NameIdTableTest, ClearAndPurgeEmptyTheIndexToo) {
  NiSea sea{L"1 Alpha"};
  CDynNameIdTable purged(kNiModes);
  ASSERT_TRUE(purged.ReadTable(&sea));
  purged.Purge();
  EXPECT_EQ(purged.Idx(L"Alpha"), -1);
  EXPECT_STREQ(purged.Name(1), L"");
  EXPECT_FALSE(purged.IsValidId(1));

  CDynNameIdTable cleared(kNiModes);
  ASSERT_TRUE(cleared.ReadTable(&sea));
  CQParamBaseTableInterface& table = cleared;
  table.Clear();
  EXPECT_EQ(cleared.Idx(L"Alpha"), -1);
  EXPECT_FALSE(cleared.IsValidId(1));
}

TEST_F(NameIdTableTest, AddKeepsAnIdsNameAndNoOtherIdsIndexEntry) {
  CDynNameIdTable modes(kNiModes);
  NiSea sea{L"2 Alpha", L"5 Alpha", L"6 Beta"};
  ASSERT_TRUE(modes.ReadTable(&sea));

  auto added = modes.Add(6, L"Other");
  EXPECT_FALSE(added.second);
  EXPECT_STREQ(added.first->second.name, L"Beta");
  added = modes.Add(1, L"Beta");
  EXPECT_TRUE(added.second);
  EXPECT_STREQ(modes.Name(1), L"Beta");
  EXPECT_EQ(modes.Idx(L"Beta"), 6);
  modes.Add(7, L"Gamma");
  EXPECT_EQ(modes.Idx(L"Gamma"), 7);

  // Renaming the id that the index does not hold for a shared name leaves
  // the other id's entry.
  auto renamed = modes.SetName(5, L"Delta");
  EXPECT_TRUE(renamed.second);
  EXPECT_EQ(renamed.first->first.idx[0], 5);
  EXPECT_EQ(modes.Idx(L"Alpha"), 2);
  EXPECT_EQ(modes.Idx(L"Delta"), 5);
  // Renaming the id it does hold passes the name to the lowest id still
  // holding it, or drops it.
  modes.SetName(5, L"Alpha");
  EXPECT_TRUE(modes.SetName(2, L"Epsilon").second);
  EXPECT_EQ(modes.Idx(L"Alpha"), 5);
  EXPECT_EQ(modes.Idx(L"Delta"), -1);
  modes.SetName(5, L"Zeta");
  EXPECT_EQ(modes.Idx(L"Alpha"), -1);
  // A name another id holds stays with it.
  EXPECT_FALSE(modes.SetName(5, L"Gamma").second);
  EXPECT_STREQ(modes.Name(5), L"Gamma");
  EXPECT_EQ(modes.Idx(L"Gamma"), 7);
  EXPECT_EQ(modes.Idx(L"Zeta"), -1);
  // An unknown id is added.
  renamed = modes.SetName(9, L"Eta");
  EXPECT_TRUE(renamed.second);
  EXPECT_STREQ(modes.Name(9), L"Eta");
  EXPECT_EQ(modes.Idx(L"Eta"), 9);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(NameIdTableTest, LongNamesAreCutTo199CharactersWithAMessage) {
  CDynNameIdTable modes(kNiModes);
  const std::wstring name199(199, L'n');
  EXPECT_TRUE(modes.Add(4, name199.c_str()).second);
  EXPECT_TRUE(m_messages.empty());
  const std::wstring name250(250, L'n');
  EXPECT_EQ(modes.Idx(name250.c_str()), 4);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].text, L"TableType::strcopy(): copy truncated because destination string with length 200 "
                                L"can't take '" + name250 + L"'\n");
}

TEST_F(NameIdTableTest, WriteTableGivesTheIdAndTheNameAsHeld) {
  CDynNameIdTable modes(kNiModes);
  modes.Add(3, L"Run up");
  modes.Add(1, L"");
  modes.Add(2, L"Coast");
  NiSea sea{L"9 stale"};
  EXPECT_TRUE(modes.WriteTable(&sea));
  // The sea trims the blank after the empty name.
  EXPECT_EQ(pellarintest::ListLines(sea, kNiModes), (std::vector<std::wstring>{L"1", L"2 Coast", L"3 Run up"}));

  // Written into a sea without the list, it is created; without a sea
  // nothing is written.
  NiSea other{};
  other.Delete(kNiModes);
  EXPECT_TRUE(modes.WriteTable(&other));
  EXPECT_TRUE(other.IsListEntry(kNiModes));
  EXPECT_FALSE(modes.WriteTable(nullptr));
}

}  // namespace
