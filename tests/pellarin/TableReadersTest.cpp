#include "support/LakeTestSupport.h"
#include "support/TableTestSupport.h"

#include <fannulo/fannulo.h>

#include <clocale>
#include <string>
#include <vector>

// Records of the tests with the line layouts of parameter tables, each with
// the defaults a read starts from.

// "<TModeProperty>": i u i i.
struct RtModeProps : QValueBase {
  int phys_mode = -1;
  unsigned flags = 0;
  int gear = -1;
  int order = 0;
};
template <>
struct TableType::Fields<RtModeProps> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&RtModeProps::phys_mode), TableType::field<'u'>(&RtModeProps::flags),
                      TableType::field<'i'>(&RtModeProps::gear), TableType::field<'i'>(&RtModeProps::order));
};

// "<TSignalDispatch>": i.
struct RtRef : QValueBase {
  int ref = -1;
};
template <>
struct TableType::Fields<RtRef> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&RtRef::ref));
};

// "<TTrigger>": S i.
struct RtTrigger : QValueBase {
  wchar_t name[200] = {};
  int kind = 0;
};
template <>
struct TableType::Fields<RtTrigger> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'S'>(&RtTrigger::name), TableType::field<'i'>(&RtTrigger::kind));
};

// "<TAuxStrings>": S.
struct RtAux : QValueBase {
  wchar_t text[200] = {};
};
template <>
struct TableType::Fields<RtAux> {
  static constexpr auto list = std::make_tuple(TableType::field<'S'>(&RtAux::text));
};

// "<TAutoModeParam>": f f f f f f i f u; the int between the floats is on no line.
struct RtAutoMode : QValueBase {
  float start = 0.0f, stop = 10.0f, step = 1.0f, scale = 1.0f, offset = 0.0f, factor = 1.0f;
  int width = 5;
  int direction = 1;
  float weight = 1.0f;
  unsigned bits = 1;
};
template <>
struct TableType::Fields<RtAutoMode> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'f'>(&RtAutoMode::start), TableType::field<'f'>(&RtAutoMode::stop),
      TableType::field<'f'>(&RtAutoMode::step), TableType::field<'f'>(&RtAutoMode::scale),
      TableType::field<'f'>(&RtAutoMode::offset), TableType::field<'f'>(&RtAutoMode::factor),
      TableType::field<'i'>(&RtAutoMode::direction), TableType::field<'f'>(&RtAutoMode::weight),
      TableType::field<'u'>(&RtAutoMode::bits));
};

// "<TSensorGroupList>": i i; "<TRotorSpeed>"-like d L l for the wider letters.
struct RtWide : QValueBase {
  int first = -1;
  int second = -1;
  double factor = 0.0;
  __int64 big = 0;
  long count = 0;
};
template <>
struct TableType::Fields<RtWide> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&RtWide::first), TableType::field<'i'>(&RtWide::second),
                      TableType::field<'d'>(&RtWide::factor), TableType::field<'L'>(&RtWide::big),
                      TableType::field<'l'>(&RtWide::count));
};

// "<TIpPolygonValue>": f under an (int, float) key.
struct RtY : QValueBase {
  float y = 0.0f;
};
template <>
struct TableType::Fields<RtY> {
  static constexpr auto list = std::make_tuple(TableType::field<'f'>(&RtY::y));
};

namespace {

using RtModeTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, RtModeProps>>;
using RtDispatchTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, RtRef>>;
using RtTriggerTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, RtTrigger>>;
using RtAuxTable = CQParamSeaTypedTable<CDbUniqueMap<QIdxName, RtAux>>;
using RtTranslateTable = CQParamSeaTypedTable<CDbUniqueMap<QIdxName, QIdx1>>;
using RtAutoModeTable = CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, RtAutoMode>>;
using RtLimitTable = CQParamSeaTypedTable<CDbUniqueMap<QClavis, PtLimit>>;
using RtGroupTable = CQParamSeaTypedTable<CDbMultiMap<QIdx1, RtWide>>;
using RtPolygonTable = CQParamSeaTypedTable<CDbUniqueMap<QIdxIF, RtY>>;

using Cell = ParamDb::CDbTable::cell_t;
using Row = ParamDb::CDbTable::row_t;
using RtLines = std::vector<std::wstring>;

const wchar_t kRtDispatch[] = L"<TSignalDispatch>";


std::wstring RtConversion(const wchar_t* reason, const std::wstring& rest) {
  return std::wstring(L"Error converting parameter sea to parameter tables: '") + reason + L"' for substring '" +
         rest + L"'\n";
}

std::wstring RtBadLine(const std::wstring& line, const wchar_t* table) {
  return L"CQParamSeaTypedTable< T >::ReadTable(): Error reading line '" + line + L"' of table '" + table +
         L"'\n";
}

std::wstring RtBadCell(int row, const wchar_t* table) {
  return L"CQParamSeaTypedTable< T >::ReadTable(): No data or incompatible data type in some field of line " +
         std::to_wstring(row) + L"' of table '" + table + L"'\n";
}

// A sea of its own holding lists (an empty initializer list makes an empty list).
class RtSea : public CResourceSea {
public:
  RtSea() { Create(); }
  RtSea& List(const wchar_t* name, const std::vector<const wchar_t*>& lines) {
    CResourceList list(this, name);
    for (const wchar_t* line : lines)
      AddListLine(name, line);
    return *this;
  }
};

class TableReadersTest : public laketest::LakeFileTest {
protected:
  // The lake of a file whose only section is the table's, holding the lines.
  CLake LakeOf(const char* table, const std::vector<const char*>& lines) {
    laketest::Bytes bytes = std::string(table) + ": {\r\n";
    for (const char* line : lines)
      bytes += std::string("\t") + line + "\r\n";
    bytes += "}\r\n";
    return ReadLake(bytes);
  }

  static ParamDb::CDbTableSet SetOf(const wchar_t* table, std::vector<Row> rows) {
    ParamDb::CDbTableSet set;
    set[table].rows = std::move(rows);
    return set;
  }
};

// ------------------------------------------------------------------- seas

TEST_F(TableReadersTest, SeaReadsTheListOfTheSeaGivenElseOfItsOwnSea) {
  RtSea given;
  given.List(kRtDispatch, {L"1 10"});
  RtSea own;
  own.List(kRtDispatch, {L"2 20"});
  RtSea elsewhere;
  elsewhere.List(L"<TOther>", {L"3 30"});
  elsewhere.SetLine(L"<TSignalDispatch>", L"4 40");  // no list: as good as none

  RtDispatchTable bound(kRtDispatch, &own);
  EXPECT_TRUE(bound.ReadTable(&given));
  EXPECT_EQ(pellarintest::Rows(bound), RtLines{L"1 | 10"});
  EXPECT_TRUE(bound.ReadTable(&elsewhere));
  EXPECT_EQ(pellarintest::Rows(bound), RtLines{L"2 | 20"});
  EXPECT_TRUE(bound.ReadTable(static_cast<const CResourceSea*>(nullptr)));
  EXPECT_EQ(pellarintest::Rows(bound), RtLines{L"2 | 20"});

  // Without a list anywhere the table ends empty, silently.
  RtDispatchTable unbound(kRtDispatch);
  unbound.insert({QIdx1(9), RtRef()});
  EXPECT_FALSE(unbound.ReadTable(&elsewhere));
  EXPECT_TRUE(unbound.empty());
  EXPECT_FALSE(unbound.ReadTable(static_cast<const CResourceSea*>(nullptr)));
  RtSea empty;
  empty.List(kRtDispatch, {});
  EXPECT_TRUE(unbound.ReadTable(&empty));
  EXPECT_TRUE(unbound.empty());
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TableReadersTest, SeaLinesThatStopShortKeepTheValuesOfTheLineBefore) {
  struct Case {
    std::vector<const wchar_t*> lines;
    RtLines rows;
  };
  const std::vector<Case> cases = {
      {{L"1 10 4 20 30", L"2 5"}, {L"1 | 10 4 20 30", L"2 | 5 4 20 30"}},
      {{L"3"}, {L"3 | -1 0 -1 0"}},
      // Extra tokens are ignored, whatever they are; -1 in the u field wraps.
      {{L"4 1 -1 3 4 x y"}, {L"4 | 1 4294967295 3 4"}},
      // The last field takes 12 of 12abc and leaves the rest unread.
      {{L"5 1 2 3 12abc"}, {L"5 | 1 2 3 12"}},
      // Keys out of order end up in order; the first line of a key wins, yet
      // a dropped line still leaves its values to the next.
      {{L"9 1", L"7 2", L"9 3", L"8"}, {L"7 | 2 0 -1 0", L"8 | 3 0 -1 0", L"9 | 1 0 -1 0"}},
  };
  for (const Case& c : cases) {
    RtSea sea;
    sea.List(L"<TModeProperty>", c.lines);
    RtModeTable table(L"<TModeProperty>");
    EXPECT_TRUE(table.ReadTable(&sea));
    EXPECT_EQ(pellarintest::Rows(table), c.rows);
  }
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TableReadersTest, SeaLinesThatFailAreReportedAndStoredWithWhatWasRead) {
  struct Case {
    std::vector<const wchar_t*> lines;
    RtLines rows;
    RtLines messages;
  };
  const std::vector<Case> cases = {
      // The rest from the failing field on, with the blank before it.
      {{L"7 x"}, {L"7 | -1"}, {RtConversion(L"invalid stoi argument", L" x"), RtBadLine(L" x", kRtDispatch)}},
      {{L"6 60", L"7 x"}, {L"6 | 60", L"7 | 60"},
       {RtConversion(L"invalid stoi argument", L" x"), RtBadLine(L" x", kRtDispatch)}},
      // A bad key quotes the whole line and stores under the key before.
      {{L"6 60", L"x 5", L"8 80"}, {L"6 | 60", L"8 | 80"},
       {RtConversion(L"invalid stoi argument", L"x 5"), RtBadLine(L"x 5", kRtDispatch)}},
      {{L"x 5"}, {L"-1 | -1"}, {RtConversion(L"invalid stoi argument", L"x 5"), RtBadLine(L"x 5", kRtDispatch)}},
      {{L"1,2"}, {L"1 | -1"}, {RtConversion(L"invalid stoi argument", L",2"), RtBadLine(L",2", kRtDispatch)}},
      {{L"2147483648 1", L"3 2147483648"}, {L"-1 | -1", L"3 | -1"},
       {RtConversion(L"stoi argument out of range", L"2147483648 1"), RtBadLine(L"2147483648 1", kRtDispatch),
        RtConversion(L"stoi argument out of range", L" 2147483648"), RtBadLine(L" 2147483648", kRtDispatch)}},
      // A repeated key that fails is still reported.
      {{L"5 1", L"5 2", L"5 y"}, {L"5 | 1"},
       {RtConversion(L"invalid stoi argument", L" y"), RtBadLine(L" y", kRtDispatch)}},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    RtSea sea;
    sea.List(kRtDispatch, c.lines);
    RtDispatchTable table(kRtDispatch);
    EXPECT_FALSE(table.ReadTable(&sea));
    EXPECT_EQ(pellarintest::Rows(table), c.rows);
    EXPECT_EQ(Texts(), c.messages);
    ASSERT_EQ(m_messages.size() % 2, 0u);
    for (std::size_t i = 0; i < m_messages.size(); i += 2) {
      EXPECT_EQ(m_messages[i].category, PrWin::Detail);
      EXPECT_EQ(m_messages[i].style, PrWin::Plain);
      EXPECT_EQ(m_messages[i + 1].category, PrWin::Detail);
      EXPECT_EQ(m_messages[i + 1].style, PrWin::Warning);
    }
  }
}

TEST_F(TableReadersTest, SeaTextsAreWordsOrQuotedAndAnEmptyRestEmptiesThem) {
  const std::wstring rest198 = L" " + std::wstring(197, L'n');
  const std::wstring rest199 = L" " + std::wstring(198, L'n');
  const std::wstring line198 = L"6" + rest198;
  const std::wstring line199 = L"7" + rest199;
  RtSea sea;
  sea.List(L"<TTrigger>", {L"1 \"two words\" 9", L"2 one 8", L"4", line198.c_str(), line199.c_str()});
  RtTriggerTable table(L"<TTrigger>");
  EXPECT_FALSE(table.ReadTable(&sea));
  // The text that failed keeps the earlier text, so the line is stored with
  // the 197 characters of the line before.
  EXPECT_EQ(pellarintest::Rows(table), (RtLines{L"1 | two words 9", L"2 | one 8", L"4 |  8",
                                  L"6 | " + std::wstring(197, L'n') + L" 8",
                                  L"7 | " + std::wstring(197, L'n') + L" 8"}));
  EXPECT_EQ(Texts(), RtLines{RtBadLine(rest199, L"<TTrigger>")});
}

TEST_F(TableReadersTest, SeaKeysOfEveryKind) {
  RtSea sea;
  sea.List(L"<TAuxStrings>", {L"abc lower", L"Abc upper", L"Ab \"short one\"", L"Abc again"});
  sea.List(L"<TModeTranslate>", {L"\"Run up\" 3", L"Coast"});
  sea.List(L"<TIpPolygonValue>", {L"3 0.5 1", L"3 0.25 2", L"2 9 3", L"3 0.5 4", L"3 0.50001 5"});
  sea.List(L"<TLimSValue>", {L"1 2 3", L"1 2 3 4 5 6 1 0.5 1.5 2"});
  sea.List(L"<TSensorGroupList>", {L"5 1 1 0.125 -9223372036854775808 -2147483648", L"4 0 0", L"5 2 2", L"5"});

  RtAuxTable aux(L"<TAuxStrings>");
  EXPECT_TRUE(aux.ReadTable(&sea));
  EXPECT_EQ(pellarintest::Rows(aux), (RtLines{L"Ab | short one", L"Abc | upper", L"abc | lower"}));
  RtTranslateTable translate(L"<TModeTranslate>");
  EXPECT_TRUE(translate.ReadTable(&sea));
  EXPECT_EQ(pellarintest::Rows(translate), (RtLines{L"Coast | 3", L"Run up | 3"}));
  RtPolygonTable polygon(L"<TIpPolygonValue>");
  EXPECT_TRUE(polygon.ReadTable(&sea));
  EXPECT_EQ(pellarintest::Rows(polygon), (RtLines{L"2 9 | 3", L"3 0.25 | 2", L"3 0.5 | 1", L"3 0.50001 | 5"}));
  // Key elements a line leaves out stay -1, the value for any.
  RtLimitTable limits(L"<TLimSValue>");
  EXPECT_TRUE(limits.ReadTable(&sea));
  EXPECT_EQ(pellarintest::Rows(limits), (RtLines{L"1 2 3 -1 -1 -1 | 0 0 0 0", L"1 2 3 4 5 6 | 1 0.5 1.5 2"}));
  // A multimap keeps every line, one key's lines in their order.
  RtGroupTable groups(L"<TSensorGroupList>");
  EXPECT_TRUE(groups.ReadTable(&sea));
  EXPECT_EQ(pellarintest::Rows(groups), (RtLines{L"4 | 0 0 0.125 -9223372036854775808 -2147483648",
                                   L"5 | 1 1 0.125 -9223372036854775808 -2147483648",
                                   L"5 | 2 2 0.125 -9223372036854775808 -2147483648",
                                   L"5 | 2 2 0.125 -9223372036854775808 -2147483648"}));
  // Written back, a key's lines keep their order.
  RtSea written;
  EXPECT_TRUE(groups.WriteTable(&written));
  EXPECT_EQ(pellarintest::ListLines(written, L"<TSensorGroupList>"),
            (RtLines{L"4 0 0 0.125 -9223372036854775808 -2147483648", L"5 1 1 0.125 -9223372036854775808 -2147483648",
                     L"5 2 2 0.125 -9223372036854775808 -2147483648",
                     L"5 2 2 0.125 -9223372036854775808 -2147483648"}));
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TableReadersTest, SeaFileWithCommentsAndTheTablesOwnSeaAsFallback) {
  const CString path = Path(L"tables.sea");
  WriteBytes(path,
             "\xEF\xBB\xBF<TTrigger>: {\r\n"
             "\t4 \"Gear box 1\" 9\r\n"
             "; a comment line\r\n"
             "\t5 \xC3\xA4rger 3\r\n"
             "}\r\n"
             "<TAutoModeParam>: {\r\n"
             "\t1 0 100 2.5 1 0 1 -1 0.5 3\r\n"
             "\t2 1\r\n"
             "}\r\n");
  CResourceSea sea;
  ASSERT_TRUE(sea.Create(path));
  RtTriggerTable triggers(L"<TTrigger>");
  EXPECT_TRUE(triggers.ReadTable(&sea));
  EXPECT_EQ(pellarintest::Rows(triggers), (RtLines{L"4 | Gear box 1 9", L"5 | \u00E4rger 3"}));

  // A table bound to the sea reads it when given none; the member that no
  // line holds keeps its 5.
  RtAutoModeTable autoMode(L"<TAutoModeParam>", &sea);
  EXPECT_TRUE(autoMode.ReadTable(static_cast<const CResourceSea*>(nullptr)));
  EXPECT_EQ(pellarintest::Rows(autoMode), (RtLines{L"1 | 0 100 2.5 1 0 1 -1 0.5 3", L"2 | 1 100 2.5 1 0 1 -1 0.5 3"}));
  for (const auto& row : autoMode)
    EXPECT_EQ(row.second.width, 5);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TableReadersTest, NumbersReadAndWriteWithAPointInAGermanLocale) {
  const std::string previous = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, "German_Germany.1252"), nullptr);
  RtSea sea;
  sea.List(L"<TIpPolygonValue>", {L"1 0.5 1.25", L"2 1e-05 -0.5"});
  RtPolygonTable table(L"<TIpPolygonValue>");
  EXPECT_TRUE(table.ReadTable(&sea));
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.begin()->first.value, 0.5f);
  EXPECT_EQ(table.begin()->second.y, 1.25f);
  RtSea out;
  EXPECT_TRUE(table.WriteTable(&out));
  EXPECT_EQ(pellarintest::ListLines(out, L"<TIpPolygonValue>"), (RtLines{L"1 0.5 1.25", L"2 1e-05 -0.5"}));
  setlocale(LC_ALL, previous.c_str());
}

// ------------------------------------------------------------------- lake

TEST_F(TableReadersTest, LakeWithoutTheSectionFallsBackToTheTablesOwnSea) {
  CLake lake = LakeOf("<TOther>", {"1 1"});
  RtSea own;
  own.List(kRtDispatch, {L"2 20"});
  RtDispatchTable bound(kRtDispatch, &own);
  EXPECT_TRUE(bound.ReadTable(lake));
  EXPECT_EQ(pellarintest::Rows(bound), RtLines{L"2 | 20"});
  RtDispatchTable unbound(kRtDispatch);
  unbound.insert({QIdx1(1), RtRef()});
  EXPECT_FALSE(unbound.ReadTable(lake));
  EXPECT_TRUE(unbound.empty());

  // A keyed line of the name opens no section: false, even with a sea.
  CLake keyed = ReadLake("<TSignalDispatch>: 5\r\n");
  EXPECT_FALSE(bound.ReadTable(keyed));
  EXPECT_TRUE(bound.empty());
  EXPECT_TRUE(bound.ReadTable(LakeOf("<TSignalDispatch>", {})));
  EXPECT_TRUE(bound.empty());
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TableReadersTest, LakeLinesThatFailAreReportedWholeAndLeftOut) {
  struct Case {
    std::vector<const char*> lines;
    RtLines rows;
    RtLines messages;
  };
  const std::vector<Case> cases = {
      {{"3 30", "1 10", "2 x"}, {L"1 | 10", L"3 | 30"},
       {RtConversion(L"invalid stoi argument", L" x"), RtBadLine(L"2 x", kRtDispatch)}},
      // A comment or empty line has an empty value, which repeats the working
      // row: the defaults first, then what a failed line had read.
      {{"; note", "2 x", "", "2 7"}, {L"-1 | -1", L"2 | -1"},
       {RtConversion(L"invalid stoi argument", L" x"), RtBadLine(L"2 x", kRtDispatch)}},
      // A comment after the fields is ignored; before a missing field it fails.
      {{"5 1 ; note", "6 ; note"}, {L"5 | 1"},
       {RtConversion(L"invalid stoi argument", L" ; note"), RtBadLine(L"6 ; note", kRtDispatch)}},
      // Lines with a colon outside quotes are named children, not rows.
      {{"4 a:b", "8 80"}, {L"8 | 80"}, {}},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    CLake lake = LakeOf("<TSignalDispatch>", c.lines);
    RtDispatchTable table(kRtDispatch);
    EXPECT_EQ(table.ReadTable(lake), c.messages.empty());
    EXPECT_EQ(pellarintest::Rows(table), c.rows);
    EXPECT_EQ(Texts(), c.messages);
  }
}

TEST_F(TableReadersTest, LakeSectionsOfTextsKeysAndTheRowCountReserved) {
  CLake lake = ReadLake(
      "<TTrigger>: {\r\n"
      "\t4 \"a:b; c\" 9\r\n"
      "\t5 \xE4rger\r\n"
      "\t6 name: 1\r\n"
      "\t7\r\n"
      "\t8 \"open: 3\r\n"
      "}\r\n"
      "<TSignalDispatch>: {\r\n"
      "\t1 1\r\n\t2 2\r\n\t3 3\r\n\t4 4\r\n\t5 5\r\n"
      "}\r\n");
  RtTriggerTable triggers(L"<TTrigger>");
  EXPECT_TRUE(triggers.ReadTable(lake));
  EXPECT_EQ(pellarintest::Rows(triggers), (RtLines{L"4 | a:b; c 9", L"5 | \u00E4rger 9", L"7 |  9", L"8 | open: 3 9"}));

  // The vector takes the five rows in one block of exactly that size; it
  // would grow 1, 2, 3, 4, 6 row by row.
  RtDispatchTable table(kRtDispatch);
  EXPECT_TRUE(table.ReadTable(lake));
  EXPECT_EQ(table.size(), 5u);
  EXPECT_EQ(table.capacity(), 5u);
  EXPECT_TRUE(m_messages.empty());
}

// -------------------------------------------------------------- table set

TEST_F(TableReadersTest, TableSetWithoutTheTableFallsBackToTheTablesOwnSea) {
  RtSea own;
  own.List(L"<TAutoModeParam>", {L"1 2"});
  RtAutoModeTable bound(L"<TAutoModeParam>", &own);
  const ParamDb::CDbTableSet other = SetOf(L"<TOther>", {{Cell(1)}});
  EXPECT_TRUE(bound.ReadTable(other));
  EXPECT_EQ(pellarintest::Rows(bound), RtLines{L"1 | 2 10 1 1 0 1 1 1 1"});
  // Names are exact.
  EXPECT_TRUE(bound.ReadTable(SetOf(L"<TAutoModeParam>", {})));
  EXPECT_TRUE(bound.empty());
  EXPECT_TRUE(bound.ReadTable(SetOf(L"<tautomodeparam>", {})));
  EXPECT_EQ(bound.size(), 1u);

  RtModeTable unbound(L"<TModeProperty>");
  unbound.insert({QIdx1(1), RtModeProps()});
  EXPECT_FALSE(unbound.ReadTable(other));
  EXPECT_TRUE(unbound.empty());
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TableReadersTest, TableSetRowsThatRunOutOfCellsKeepTheValuesOfTheRowBefore) {
  RtModeTable table(L"<TModeProperty>");
  EXPECT_TRUE(table.ReadTable(SetOf(L"<TModeProperty>",
                                    {{Cell(1), Cell(10), Cell(4), Cell(20), Cell(30)},
                                     {Cell(2), Cell(5)},
                                     {},
                                     {Cell(9), Cell(2.0), Cell(-1), Cell(4294967295u), Cell(0), Cell(L"extra")},
                                     {Cell(8)}})));
  EXPECT_EQ(pellarintest::Rows(table), (RtLines{L"1 | 10 4 20 30", L"2 | 5 4 20 30", L"8 | 2 4294967295 -1 0",
                                  L"9 | 2 4294967295 -1 0"}));
  // A first row without cells is the defaults under the key -1; a multimap
  // takes an empty row as a copy of the row before.
  EXPECT_TRUE(table.ReadTable(SetOf(L"<TModeProperty>", {{}})));
  EXPECT_EQ(pellarintest::Rows(table), RtLines{L"-1 | -1 0 -1 0"});
  RtGroupTable groups(L"<TSensorGroupList>");
  EXPECT_TRUE(groups.ReadTable(SetOf(L"<TSensorGroupList>",
                                     {{Cell(5), Cell(1), Cell(2), Cell(0.5f), Cell(static_cast<__int64>(-3)), Cell(7u)},
                                      {},
                                      {Cell(5), Cell(3)}})));
  EXPECT_EQ(pellarintest::Rows(groups), (RtLines{L"5 | 1 2 0.5 -3 7", L"5 | 1 2 0.5 -3 7", L"5 | 3 2 0.5 -3 7"}));
  RtAutoModeTable autoMode(L"<TAutoModeParam>");
  EXPECT_TRUE(autoMode.ReadTable(SetOf(L"<TAutoModeParam>", {{Cell(1), Cell(0.5f), Cell(2.0)}})));
  EXPECT_EQ(autoMode.begin()->second.width, 5);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TableReadersTest, ATableSetCellOfTheWrongKindEndsTheRead) {
  const std::vector<Cell> badCells = {Cell(2.5), Cell(std::wstring(L"3")), Cell(static_cast<__int64>(4294967296LL))};
  for (const Cell& bad : badCells) {
    m_messages.clear();
    RtDispatchTable table(kRtDispatch);
    EXPECT_FALSE(table.ReadTable(SetOf(kRtDispatch, {{Cell(1), Cell(1)}, {Cell(2), bad}, {Cell(3), Cell(3)}})));
    EXPECT_EQ(pellarintest::Rows(table), RtLines{L"1 | 1"});
    EXPECT_EQ(Texts(), RtLines{RtBadCell(2, kRtDispatch)});
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].category, PrWin::Detail);
    EXPECT_EQ(m_messages[0].style, PrWin::Warning);
  }

  // The rows before the bad cell are put in order even so, the first of a
  // key winning, so that lookups find them.
  m_messages.clear();
  RtDispatchTable unordered(kRtDispatch);
  EXPECT_FALSE(unordered.ReadTable(SetOf(
      kRtDispatch, {{Cell(3), Cell(3)}, {Cell(1), Cell(1)}, {Cell(3), Cell(9)}, {Cell(2), Cell(2.5)}, {Cell(0)}})));
  EXPECT_EQ(pellarintest::Rows(unordered), (RtLines{L"1 | 1", L"3 | 3"}));
  EXPECT_EQ(unordered.find(QIdx1(3))->second.ref, 3);
  EXPECT_EQ(Texts(), RtLines{RtBadCell(4, kRtDispatch)});

  // A number where the text belongs.
  m_messages.clear();
  RtTriggerTable triggers(L"<TTrigger>");
  EXPECT_FALSE(triggers.ReadTable(SetOf(L"<TTrigger>", {{Cell(4), Cell(5), Cell(9)}})));
  EXPECT_TRUE(triggers.empty());
  EXPECT_EQ(Texts(), RtLines{RtBadCell(1, L"<TTrigger>")});
}

TEST_F(TableReadersTest, TableSetRowsWithoutAFittingTextAreLeftOutAndTheReadGoesOn) {
  RtTriggerTable triggers(L"<TTrigger>");
  EXPECT_FALSE(triggers.ReadTable(SetOf(L"<TTrigger>", {{Cell(4)},
                                                        {Cell(5), Cell(std::wstring(198, L'a')), Cell(9)},
                                                        {Cell(6), Cell(std::wstring(199, L'b')), Cell(8)},
                                                        {Cell(7), Cell(std::wstring(L"short\0tail", 10))}})));
  EXPECT_EQ(pellarintest::Rows(triggers), (RtLines{L"5 | " + std::wstring(198, L'a') + L" 9", L"7 | short 9"}));
  EXPECT_EQ(Texts(), (RtLines{RtBadLine(L"<variants>", L"<TTrigger>"), RtBadLine(L"<variants>", L"<TTrigger>")}));

  // Text keys: a row without one fails; case makes different keys.
  m_messages.clear();
  RtTranslateTable translate(L"<TModeTranslate>");
  EXPECT_FALSE(translate.ReadTable(
      SetOf(L"<TModeTranslate>", {{}, {Cell(L"abc"), Cell(1)}, {Cell(L"Abc"), Cell(2)}, {Cell(L"Abc"), Cell(3)}})));
  EXPECT_EQ(pellarintest::Rows(translate), (RtLines{L"Abc | 2", L"abc | 1"}));
  EXPECT_EQ(Texts(), RtLines{RtBadLine(L"<variants>", L"<TModeTranslate>")});
}

// ----------------------------------------------------------- the manager

TEST_F(TableReadersTest, ABadRowOfOneTableLeavesTheOthersAlone) {
  // The process-wide lake takes the lines; its file name stays empty.
  CLake& lake = CParameterLake::Lake();
  lake = ReadLake(
      "<DbDesign.CacheVersion>: 216\r\n"
      "<DbDesign.CacheMinorVersion>: 1\r\n"
      "<TSignalDispatch>: {\r\n\t1 1\r\n\t2 zwei\r\n\t3 3\r\n}\r\n"
      "<TTrigger>: {\r\n\t1 one 1\r\n}\r\n");
  RtDispatchTable dispatch(kRtDispatch);
  RtTriggerTable triggers(L"<TTrigger>");
  CQTableManager manager;
  manager.RegisterTable(dispatch);
  manager.RegisterTable(triggers);
  EXPECT_TRUE(manager.ReadTablesFromCandidateLake());
  EXPECT_EQ(pellarintest::Rows(dispatch), (RtLines{L"1 | 1", L"3 | 3"}));
  EXPECT_EQ(pellarintest::Rows(triggers), RtLines{L"1 | one 1"});
  EXPECT_EQ(Texts(), (RtLines{RtConversion(L"invalid stoi argument", L" zwei"), RtBadLine(L"2 zwei", kRtDispatch)}));
  lake = CLake();
}

}  // namespace
