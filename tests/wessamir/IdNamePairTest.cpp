// Member kinds with their columns and tables, id/name pairs, the built-in
// value tables in the interface language, channel-key tuples and their sea
// list.
#include <wessamir/wessamir.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/SeaBase.h>
#include <framework/Resources.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WessamirTestFixture.h"

namespace idnamepairtest {

using wessamirtest::W;

class IdNamePairs : public wessamirtest::SeasAndOutput {
protected:
  void SetUp() override {
    SeasAndOutput::SetUp();
    Wessamir::SetAssertionHandler([this](const wchar_t* text) { assertions.push_back(text); });
  }
  void TearDown() override {
    Wessamir::SetAssertionHandler(nullptr);
    SeasAndOutput::TearDown();
  }
  std::vector<std::wstring> assertions;
};

CIdNamePalvorn Tuple(int mode, int channel, const wchar_t* channelName = L"c") {
  return CIdNamePalvorn(CIdNamePair(mode, L"m", CMember::Mode()), CIdNamePair(channel, channelName, CMember::Channel()),
                        CIdNamePair(7, L"loc", CMember::Location()), CIdNamePair(8, L"ins", CMember::Instrument()),
                        CIdNamePair(9, L"par", CMember::Parameter()));
}

TEST_F(IdNamePairs, TheSeventeenKindsWithTheirColumnsAndTables) {
  struct Row {
    CMember member;
    const CMember& constant;
    int value;
    const wchar_t* column;
    const wchar_t* table;
  };
  const Row rows[] = {
      {CMember::Type(), CMember::TYPE, 2347890, L"Type", L"TypeId"},
      {CMember::BaseType(), CMember::BASE_TYPE, 2347891, L"BaseType", L"BaseTypeId"},
      {CMember::Bench(), CMember::BENCH, 2347892, L"TestBench", L"BenchId"},
      {CMember::StoreModule(), CMember::STORE_MODULE, 2347893, L"StoreModule", L"StoreModuleId"},
      {CMember::AdditionalKey(), CMember::ADDITIONAL_KEY, 2347894, nullptr, nullptr},
      {CMember::AdditionalValue(), CMember::ADDITIONAL_VALUE, 2347895, nullptr, nullptr},
      {CMember::Result(), CMember::RESULT, 2347896, L"Result", L"ResultID"},
      {CMember::TestKind(), CMember::TEST_KIND, 2347897, L"TestKind", L"TestKindID"},
      {CMember::Mode(), CMember::MODE, 2347898, L"FkMode", L"ModeId"},
      {CMember::Any(), CMember::ANY, 2347899, nullptr, nullptr},
      {CMember::Channel(), CMember::CHANNEL, 2347900, L"FkChannel", L"InstanceId"},
      {CMember::Location(), CMember::LOCATION, 2347901, L"FkLocation", L"LocationId"},
      {CMember::Instrument(), CMember::INSTRUMENT, 2347902, L"FkInstrument", L"InstrumentId"},
      {CMember::Parameter(), CMember::PARAMETER, 2347903, L"FkParameter", L"InstrParamId"},
      {CMember::ThisLast(), CMember::THIS_LAST, 2347904, L"ThisLast", L""},
      {CMember::Ordinal(), CMember::ORDINAL, 2347905, L"Ordinal", L""},
      {CMember::Factory(), CMember::FACTORY, 2347906, L"Factory", L"FactoryID"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(row.member.Int(), row.value);
    EXPECT_TRUE(row.member == row.constant);
    assertions.clear();
    if (row.column) {
      EXPECT_EQ(W(row.member.GetColumnName()), row.column);
      EXPECT_EQ(W(row.member.GetTableName()), row.table);
      EXPECT_TRUE(assertions.empty());
    } else {
      EXPECT_EQ(W(row.member.GetColumnName()), L"");
      EXPECT_EQ(assertions, std::vector<std::wstring>{L"false"});
    }
    EXPECT_EQ(row.member.HasFakeTable(), row.value == 2347904 || row.value == 2347905);
  }
  EXPECT_TRUE(CMember::Ordinal() < CMember::Factory());
  EXPECT_TRUE(CMember::Type() != CMember::Bench());
}

TEST_F(IdNamePairs, WildcardsPatternsOrderAndTheKindAssertion) {
  const CIdNamePair wildcard = CIdNamePair::CreateWildcard(CMember::Mode());
  EXPECT_EQ(wildcard.ID(), -1);
  EXPECT_EQ(W(wildcard.Name()), L"*");
  EXPECT_TRUE(wildcard.IsWildcard());
  EXPECT_FALSE(wildcard.IsPattern());
  const CIdNamePair pattern = CIdNamePair::CreatePattern(CMember::Type(), L"A*");
  EXPECT_EQ(pattern.ID(), -2);
  EXPECT_TRUE(pattern.IsPattern());

  const CIdNamePair a(3, L"a", CMember::Type()), b(3, L"b", CMember::Type());
  const CIdNamePair any = CIdNamePair::CreateWildcard(CMember::Type());
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(any < a);
  EXPECT_TRUE(CIdNamePair(3, L"B", CMember::Type()) < a);  // by character code
  EXPECT_FALSE(a == CIdNamePair(3, L"A", CMember::Type()));
  EXPECT_TRUE(CIdNamePair::HasId(3)(b));
  EXPECT_TRUE(CIdNamePair::HasIdAndName(3, L"b")(b));
  EXPECT_FALSE(CIdNamePair::HasIdAndName(3, L"B")(b));
  EXPECT_TRUE(assertions.empty());

  CIdNamePair spaced(1, L"  x y \t", CMember::Type());
  spaced.TrimSpaces();
  EXPECT_EQ(W(spaced.Name()), L"x y");

  const CIdNamePair bench(3, L"a", CMember::Bench());
  (void)(a == bench);
  EXPECT_EQ(assertions, std::vector<std::wstring>{L"m_member == other.m_member"});
  CIdNamePair target = a;
  target = b;
  EXPECT_EQ(W(target.Name()), L"b");
}

TEST_F(IdNamePairs, BuiltInTablesInTheInterfaceLanguageOfTheFirstUse) {
  // The tables are built once: the language set here holds when this is the
  // first use in the program.
  const LANGID before = AfxGetResourceLanguage();
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  const CFakeTable& ordinals = CMember::Ordinal().GetFakeTable();
  const CFakeTable& thisLast = CMember::ThisLast().GetFakeTable();
  ASSERT_EQ(ordinals.size(), 12u);
  std::vector<std::wstring> names;
  int id = 0;
  for (const CIdNamePair& pair : ordinals) {
    EXPECT_EQ(pair.ID(), ++id);
    EXPECT_TRUE(pair.Member() == CMember::Ordinal());
    names.push_back(W(pair.Name()));
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"erste", L"zweite", L"dritte", L"04", L"05", L"06", L"07", L"08",
                                               L"09", L"10", L"11", L"12"}));
  ASSERT_EQ(thisLast.size(), 2u);
  EXPECT_EQ(thisLast.front().ID(), 0);
  EXPECT_EQ(W(thisLast.front().Name()), L"frühere");
  EXPECT_EQ(W(thisLast.back().Name()), L"jüngste");

  // The string table answers in English when that is the language.
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
  CString text;
  HMODULE module = GetModuleHandleW(L"wessamir.dll");
  ASSERT_NE(module, nullptr);
  text.LoadString(module, 44);
  EXPECT_EQ(W(text), L"latest");
  text.LoadString(module, 51);
  EXPECT_EQ(W(text), L"first");
  EXPECT_EQ(W(CMember::Ordinal().GetFakeTable().front().Name()), L"erste");  // built once
  AfxSetResourceLanguage(before);

  EXPECT_TRUE(assertions.empty());
  CMember::Type().GetFakeTable();
  EXPECT_EQ(assertions, std::vector<std::wstring>{L"it != theMap.end()"});

  CIdNamePairList copy{CIdNamePair(5, L"x", CMember::Ordinal())};
  CopyIdNamePairList(ordinals, copy, CMember::Ordinal(), true);
  ASSERT_EQ(copy.size(), 13u);
  EXPECT_TRUE(copy.front().IsWildcard());
  CopyIdNamePairList(copy, copy, CMember::Ordinal(), false);
  EXPECT_EQ(copy.size(), 13u);
}

TEST_F(IdNamePairs, TuplesOrderAndAnswerByKind) {
  const CIdNamePalvorn any;
  EXPECT_TRUE(any.GetMember(CMember::Location()).IsWildcard());
  EXPECT_TRUE(any.GetMember(CMember::Location()).Member() == CMember::Location());
  EXPECT_TRUE(Tuple(1, 9) < Tuple(2, 1));
  EXPECT_FALSE(Tuple(2, 1) < Tuple(1, 9));
  EXPECT_TRUE(Tuple(1, 9) == Tuple(1, 9));
  EXPECT_EQ(Tuple(1, 9).GetMember(CMember::Channel()).ID(), 9);
  EXPECT_TRUE(assertions.empty());
  EXPECT_EQ(Tuple(4, 9).GetMember(CMember::Type()).ID(), 4);  // the mode after the assertion
  EXPECT_EQ(assertions, std::vector<std::wstring>{L"false"});
}

TEST_F(IdNamePairs, TheSeaListRoundTripsTenFields) {
  CIdNamePalvornList list{Tuple(1, 9, L"Kanal, mit Komma"), Tuple(2, 1), CIdNamePalvorn()};
  list.WriteToSea(L"ChannelKeys");
  CResourceList lines(CSeaBase::ApplicationSea(), L"ChannelKeys");
  ASSERT_TRUE(lines.GotoHead());
  CResourceEntry* first = lines.GetCurrentLine();
  EXPECT_EQ(first->GetInt(2), 9);
  EXPECT_EQ(W(first->GetString(3)), L"Kanal, mit Komma");
  EXPECT_EQ(W(first->GetString(9)), L"par");

  CIdNamePalvornList read{Tuple(5, 5)};
  read.ReadFromSea(L"ChannelKeys");
  EXPECT_EQ(read, list);
  EXPECT_TRUE(read.back().GetMember(CMember::Parameter()).Member() == CMember::Parameter());

  CIdNamePalvornList().WriteToSea(L"ChannelKeys");
  read.ReadFromSea(L"ChannelKeys");
  EXPECT_TRUE(read.empty());
  read.push_back(Tuple(1, 1));
  read.ReadFromSea(L"Missing");
  EXPECT_TRUE(read.empty());
  EXPECT_TRUE(assertions.empty());
}

TEST_F(IdNamePairs, MemberListsOfTheMatchingTuples) {
  const CIdNamePalvornList list{Tuple(5, 9), Tuple(3, 4), Tuple(5, 2), Tuple(5, 9), Tuple(5, 2, L"other")};
  CIdNamePairList out{CIdNamePair(1, L"old", CMember::Channel())};
  const CIdNamePairList mode5{CIdNamePair(5, L"name ignored", CMember::Mode())};
  list.GetMemberList(out, CMember::Channel(), mode5, false);
  std::vector<std::pair<int, std::wstring>> got;
  for (const CIdNamePair& p : out)
    got.emplace_back(p.ID(), W(p.Name()));
  EXPECT_EQ(got, (std::vector<std::pair<int, std::wstring>>{{2, L"c"}, {2, L"other"}, {9, L"c"}}));

  list.GetMemberList(out, CMember::Channel(), mode5, true);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_TRUE(out.front().IsWildcard());

  list.GetMemberList(out, CMember::Channel(), {}, false);
  EXPECT_EQ(out.size(), 4u);  // every tuple

  const CIdNamePairList none{CIdNamePair(6, L"", CMember::Mode())};
  list.GetMemberList(out, CMember::Channel(), none, false);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(assertions.empty());
}

}  // namespace idnamepairtest
