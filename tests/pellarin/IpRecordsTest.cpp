// The records of the instrument-parameter tables: every table's line read
// from a sea list, the lake and the table set and written back unchanged,
// the defaults a first short row leaves, tables of one record kept apart,
// and the tuple accessors in line order.
#include "support/LakeTestSupport.h"
#include "support/TableTestSupport.h"

#include <fannulo/fannulo.h>

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

class IpRecordsTest;

namespace {

using IrCell = ParamDb::CDbTable::cell_t;
using IrRow = ParamDb::CDbTable::row_t;
using IrLines = std::vector<std::wstring>;

template <class K, class R>
using IrTable = CQParamSeaTypedTable<CDbUniqueMap<K, R>>;

// One table type: its list name, the letters of its line after the key as
// the line formats give them, a full line, the key of a row that holds
// nothing else and the record's defaults.
struct IrCase {
  const wchar_t* list;
  const char* letters;
  std::wstring line;
  std::wstring defaults;
  void (*check)(IpRecordsTest&, const IrCase&);
};

// The letters of a field list, in line order.
template <class T>
std::string IrLetters() {
  std::string letters;
  std::apply([&](const auto&... fields) { ((letters += std::decay_t<decltype(fields)>::letter), ...); },
             TableType::Fields<T>::list);
  return letters;
}

std::vector<std::wstring> IrSplit(const std::wstring& line) {
  std::vector<std::wstring> tokens;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t blank = line.find(L' ', start);
    const std::size_t end = blank == std::wstring::npos ? line.size() : blank;
    tokens.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

// The cells of a table-set row holding the values of the line, each of the
// kind its letter names.
IrRow IrCells(const std::wstring& line, const std::string& letters) {
  const std::vector<std::wstring> tokens = IrSplit(line);
  EXPECT_EQ(tokens.size(), letters.size());
  IrRow row;
  for (std::size_t i = 0; i < tokens.size() && i < letters.size(); ++i) {
    if (letters[i] == 'i')
      row.emplace_back(std::in_place_type<int>, std::stoi(tokens[i]));
    else if (letters[i] == 'f')
      row.emplace_back(std::in_place_type<float>, std::stof(tokens[i]));
    else
      row.emplace_back(std::in_place_type<std::wstring>, tokens[i]);
  }
  return row;
}

std::string IrNarrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

template <class Table>
IrLines IrSeaLines(const Table& table) {
  IrLines lines;
  for (const auto& row : table)
    lines.push_back(TableType::SeaLine(row.first, row.second));
  return lines;
}

class IrSea : public CResourceSea {
public:
  IrSea() { Create(); }
};

}  // namespace

class IpRecordsTest : public laketest::LakeFileTest {
public:
  CLake LakeText(const std::string& text) { return ReadLake(text); }

  template <class K, class R>
  void Check(const IrCase& c) {
    SCOPED_TRACE(IrNarrow(c.list));
    const std::string keyLetters = IrLetters<K>();
    EXPECT_EQ(IrLetters<R>(), c.letters);
    const std::vector<std::wstring> tokens = IrSplit(c.line);
    std::wstring key;
    for (std::size_t i = 0; i < keyLetters.size(); ++i)
      key += (i ? L" " : L"") + tokens[i];

    // Sea list, then written back into another sea.
    IrSea sea;
    sea.AddListLine(c.list, c.line.c_str());
    IrTable<K, R> table(c.list);
    EXPECT_TRUE(table.ReadTable(&sea));
    EXPECT_EQ(IrSeaLines(table), IrLines{c.line});
    IrSea written;
    EXPECT_TRUE(table.WriteTable(&written));
    EXPECT_EQ(pellarintest::ListLines(written, c.list), IrLines{c.line});

    // Lake.
    CLake lake = ReadLake(IrNarrow(c.list) + ": {\r\n\t" + IrNarrow(c.line) + "\r\n}\r\n");
    IrTable<K, R> fromLake(c.list);
    EXPECT_TRUE(fromLake.ReadTable(lake));
    EXPECT_EQ(IrSeaLines(fromLake), IrLines{c.line});

    // Table set.
    ParamDb::CDbTableSet set;
    set[c.list].rows = {IrCells(c.line, keyLetters + c.letters)};
    IrTable<K, R> fromSet(c.list);
    EXPECT_TRUE(fromSet.ReadTable(set));
    EXPECT_EQ(IrSeaLines(fromSet), IrLines{c.line});

    // A first row of the key alone, in each source, leaves the defaults,
    // which are also those of a new record.
    std::wstring defaults;
    TableType::AppendFields(defaults, R());
    EXPECT_EQ(defaults, c.defaults);
    const std::wstring expected = key + L" " + c.defaults;
    IrSea shortSea;
    shortSea.AddListLine(c.list, key.c_str());
    EXPECT_TRUE(table.ReadTable(&shortSea));
    EXPECT_EQ(IrSeaLines(table), IrLines{expected});
    EXPECT_TRUE(fromLake.ReadTable(ReadLake(IrNarrow(c.list) + ": {\r\n\t" + IrNarrow(key) + "\r\n}\r\n")));
    EXPECT_EQ(IrSeaLines(fromLake), IrLines{expected});
    if (std::string(c.letters).find('S') == std::string::npos) {
      // A text needs a cell of its own; numbers beyond the row keep theirs.
      set[c.list].rows = {IrCells(key, keyLetters)};
      EXPECT_TRUE(fromSet.ReadTable(set));
      EXPECT_EQ(IrSeaLines(fromSet), IrLines{expected});
    }
    EXPECT_TRUE(m_messages.empty());
  }
};

namespace {

template <class K, class R>
void IrCheck(IpRecordsTest& test, const IrCase& c) {
  test.template Check<K, R>(c);
}

}  // namespace

TEST_F(IpRecordsTest, EveryTableReadsAndWritesItsLineAndAShortFirstRowLeavesTheDefaults) {
  const std::vector<IrCase> cases = {
      {L"<TIpCrest>", "iif", L"7 3 2 0.5", L"-1 0 0", IrCheck<QIdx1, QVIpTimeCalcVal>},
      {L"<TIpHoelder>", "iifi", L"7 5 3 0.5 6", L"-1 0 0 0", IrCheck<QIdx1, QVIpHoelder>},
      {L"<TIpHoelderTrack>", "iii", L"7 1 4 2", L"0 -1 0", IrCheck<QIdx1, QVIpHoelderTrack>},
      {L"<TIpSP>", "i", L"7 4", L"0", IrCheck<QIdx1, QVIpSP>},
      {L"<TIpRatioTest>", "i", L"7 4", L"-1", IrCheck<QIdx1, QVIpSimpleTrack>},
      {L"<TIpCrestTrack>", "ii", L"7 4 2", L"-1 0", IrCheck<QIdx1, QVIpCalcTrack>},
      {L"<TIpCvValue>", "ii", L"7 4 5", L"-1 0", IrCheck<QIdx1, QVDbIpCalcVal>},
      {L"<TIpSignalGuard>", "ii", L"7 2 3", L"-1 0", IrCheck<QIdx1, QVIpSignalGuard>},
      {L"<TIpVarAreaTrack>", "iiiiiii", L"7 3 4 12 2003 55 8 9", L"0 -1 -1 -1 -1 -1 -1",
       IrCheck<QIdx1, QVIpSchlauchTrack>},
      {L"<TIpRunTest>", "i", L"7 0", L"1", IrCheck<QIdx1, QVIpRunTest>},
      {L"<TIpTrackInterval>", "iiiffi", L"7 2 2003 55 1.5 -2.25 6", L"0 -1 -1 0 0 0",
       IrCheck<QIdx1, QVIpTrackInterval>},
      {L"<TIpTrackPolygon>", "iiiififfff", L"1 10001 3 4 5 -1 9 -1 55 12 0.5 1 100 2000 -2.25 1.5",
       L"0 -1 -1 -1 0 0 0 0 0 0", IrCheck<QClavis, QVIpTrackPolygon>},
      {L"<TIpTrackRegression>", "iiiiii", L"7 55 1 2 3 4 5", L"-1 -1 -1 -1 -1 -1",
       IrCheck<QIdx1, QVIpTrackRegression>},
      {L"<TIpTrackTransform>", "iiii", L"7 2 2003 55 4", L"0 -1 -1 -1", IrCheck<QIdx1, QVIpTrackTransform>},
      {L"<TIpSvTrend>", "iiiiff", L"7 55 1 3 4 0.5 -2.25", L"-1 0 -1 -1 0 0", IrCheck<QIdx1, QVIpTrend>},
      {L"<TIpSvBinOp>", "iiiiii", L"7 5 1001 55 1002 56 4", L"0 -1 -1 -1 -1 -1", IrCheck<QIdx1, QVIpBinOp>},
      {L"<TIpCurveMax>", "ii", L"7 55 2", L"-1 -1", IrCheck<QIdx1, QVIpSimple2ndLevel>},
      {L"<TIpParamAndStore>", "iffif", L"1 2 3 4 5 6 17 0.5 3 5 12.5", L"0 0 0 0 0",
       IrCheck<QClavis, QVIpParamAndStore>},
      {L"<TIpSpectrum>", "iifi", L"12 4 21 1500 7", L"-1 0 0 -1", IrCheck<QIdx1, QVIpSpectrum>},
      {L"<TIpSpectralDev>", "iiffff", L"7 55 1 0.5 2 100 2000", L"-1 0 0 0 0 0",
       IrCheck<QIdx1, QVIpSpectrogramDeviation>},
      // An empty text leaves two blanks.
      {L"<TIpSpectralValue>", "iiiSii", L"7 4 3 6 O1.5-2.5 2500 55", L"-1 -1 0  -1 -1",
       IrCheck<QIdx1, QVIpSvOfSpec>},
      {L"<TIpSgArea>", "iSiifii", L"7 5 F100-200 2500 55 0.5 4 20", L"0  -1 -1 0 -1 0", IrCheck<QIdx1, QVIpSgArea>},
      {L"<TIpSgAreaTrack>", "iiSii", L"7 4 2 F100-200 2500 55", L"-1 -1  -1 -1", IrCheck<QIdx1, QVIpSgAreaTrack>},
      {L"<TIpSgSection>", "iSiiii", L"7 1 O2 2500 55 4 21", L"0  -1 -1 -1 0", IrCheck<QIdx1, QVIpSgSection>},
      {L"<TIpCatCurve>", "ii", L"7 1 5", L"-1 -1", IrCheck<QIdx1, QVIpCatCurve>},
      {L"<TIpCurvePolygon>", "iiiiff", L"7 5 -1 55 12 0.5 1.5", L"0 -1 -1 -1 0 0", IrCheck<QIdx1, QVIpCurvePolygon>},
      {L"<TIpSvCurve>", "ii", L"7 3 55", L"0 0", IrCheck<QIdx1, QVIpSvCurve>},
  };
  for (const IrCase& c : cases)
    c.check(*this, c);
}

TEST_F(IpRecordsTest, WordsBeyondTheLineStayOutOfTheTrackIntervalAndTheCatCurve) {
  static_assert(!std::is_polymorphic_v<QVIpTrackInterval>);
  static_assert(sizeof(QVIpTrackInterval) == 7 * 4);
  IrSea sea;
  sea.AddListLine(L"<TIpTrackInterval>", L"7 2 2003 55 1.5 -2.25 6 9");
  sea.AddListLine(L"<TIpCatCurve>", L"7 1 5 9");
  IrTable<QIdx1, QVIpTrackInterval> intervals(L"<TIpTrackInterval>");
  ASSERT_TRUE(intervals.ReadTable(&sea));
  EXPECT_EQ(intervals.begin()->second.aux_int1, 0);
  EXPECT_EQ(IrSeaLines(intervals), IrLines{L"7 2 2003 55 1.5 -2.25 6"});

  IrTable<QIdx1, QVIpCatCurve> curves(L"<TIpCatCurve>");
  ASSERT_TRUE(curves.ReadTable(&sea));
  const QVIpCatCurve& curve = curves.begin()->second;
  EXPECT_EQ(curve.field_1, 1);
  EXPECT_EQ(curve.calculation, ParamDb::cm_sum);
  EXPECT_EQ(curve.field_3, 0);
  // Held in the record, the third word is still not written.
  curves.begin()->second.field_3 = 4;
  IrSea written;
  EXPECT_TRUE(curves.WriteTable(&written));
  EXPECT_EQ(pellarintest::ListLines(written, L"<TIpCatCurve>"), IrLines{L"7 1 5"});
}

TEST_F(IpRecordsTest, TablesOfOneRecordReadTheirOwnListsOnly) {
  // Each list gets one line keyed by its position, so a mix-up shows.
  auto check = [](auto record, IpRecordsTest& test, const std::wstring& fields, const char* letters,
                  const std::vector<const wchar_t*>& lists) {
    using R = decltype(record);
    IrSea sea;
    std::string lakeText;
    ParamDb::CDbTableSet set;
    IrLines lines;
    for (std::size_t i = 0; i < lists.size(); ++i) {
      lines.push_back(std::to_wstring(i + 1) + L" " + fields);
      sea.AddListLine(lists[i], lines[i].c_str());
      lakeText += IrNarrow(lists[i]) + ": {\r\n\t" + IrNarrow(lines[i]) + "\r\n}\r\n";
      set[lists[i]].rows = {IrCells(lines[i], std::string("i") + letters)};
    }
    CLake lake = test.LakeText(lakeText);
    IrSea written;
    for (std::size_t i = 0; i < lists.size(); ++i) {
      SCOPED_TRACE(IrNarrow(lists[i]));
      IrTable<QIdx1, R> table(lists[i]);
      EXPECT_TRUE(table.ReadTable(&sea));
      EXPECT_EQ(IrSeaLines(table), IrLines{lines[i]});
      EXPECT_TRUE(table.WriteTable(&written));
      IrTable<QIdx1, R> fromLake(lists[i]);
      EXPECT_TRUE(fromLake.ReadTable(lake));
      EXPECT_EQ(IrSeaLines(fromLake), IrLines{lines[i]});
      IrTable<QIdx1, R> fromSet(lists[i]);
      EXPECT_TRUE(fromSet.ReadTable(set));
      EXPECT_EQ(IrSeaLines(fromSet), IrLines{lines[i]});
    }
    for (std::size_t i = 0; i < lists.size(); ++i)
      EXPECT_EQ(pellarintest::ListLines(written, lists[i]), IrLines{lines[i]});
  };
  check(QVIpSpectrum(), *this, L"4 21 1500 7", "iifi", {L"<TIpSpectrum>", L"<TIpModSpectrogram>"});
  check(QVIpTrend(), *this, L"55 1 3 4 0.5 -2.25", "iiiiff",
        {L"<TIpSvTrend>", L"<TIpCurveTrend>", L"<TIpCurveTrackTrend>"});
  check(QVIpSvOfSpec(), *this, L"4 3 6 O1 2500 55", "iiiSii",
        {L"<TIpSpectralValue>", L"<TIpSpectralTrack>", L"<TIpResidualTrack>"});
  check(QVIpSimpleTrack(), *this, L"4", "i",
        {L"<TIpRatioTest>", L"<TIpDiffTest>", L"<TIpTimeSignal>", L"<TIpCepstrum>", L"<TIpSpectrogram>",
         L"<TIpSFTrack>", L"<TIpSFTimeSignal>", L"<TIpCvTrack>"});
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(IpRecordsTest, TuplesReachEveryFieldInLineOrder) {
  // Values 1, 2, 3, ... set through the tuple read back as a line in order.
  auto numbered = [](auto record) {
    std::apply(
        [](auto&... fields) {
          int n = 0;
          ((fields = static_cast<std::remove_reference_t<decltype(fields)>>(++n)), ...);
        },
        record.tuple());
    std::wstring line;
    TableType::AppendFields(line, record);
    const auto& constant = record;
    EXPECT_EQ(&std::get<0>(constant.tuple()), &std::get<0>(record.tuple()));
    return line;
  };
  EXPECT_EQ(numbered(QVIpTrackPolygon()), L"1 2 3 4 5 6 7 8 9 10");
  EXPECT_EQ(numbered(QVIpTrackRegression()), L"1 2 3 4 5 6");
  EXPECT_EQ(numbered(QVIpTrackTransform()), L"1 2 3 4");
  EXPECT_EQ(numbered(QVIpCurvePolygon()), L"1 2 3 4 5 6");
  EXPECT_EQ(numbered(QVIpSvCurve()), L"1 2");

  QVIpTrackTransform transform;
  EXPECT_EQ(transform.trigger(), -1);
  std::get<3>(transform.tuple()) = 8;
  EXPECT_EQ(transform.trigger(), 8);

  QVIpSvCurve curve;
  EXPECT_EQ(curve.interpretation(), ParamDb::cm_not_defined);
  EXPECT_EQ(curve.src_instrument_param(), 0);
  SeaToken token(L"3 55");
  ASSERT_TRUE(ReadSeaFields(curve, token));
  EXPECT_EQ(curve.interpretation(), ParamDb::cm_average);
  EXPECT_EQ(curve.src_instrument_param(), 55);

  // Copies take every field; the versions are those of the line formats.
  QVIpTrackPolygon polygon;
  polygon.polygon_mode = 1;
  polygon.y_end = 2.5f;
  const QVIpTrackPolygon copy = polygon;
  EXPECT_EQ(copy.tuple(), polygon.tuple());
  EXPECT_EQ(QVIpTrackPolygon::s_version, 1u);
  EXPECT_EQ(QVIpTrackRegression::s_version, 1u);
  EXPECT_EQ(QVIpTrackTransform::s_version, 1u);
  EXPECT_EQ(QVIpCurvePolygon::s_version, 1u);
  EXPECT_EQ(QVIpSvCurve::s_version, 1u);
}

TEST_F(IpRecordsTest, AccumulationCodesKeepTheirValuesThroughTheLine) {
  // Read as stored: codes that no enumerator names are kept too.
  IrSea sea;
  sea.AddListLine(L"<TIpSgSection>", L"1 0 O2 -1 -1 -1 3");
  sea.AddListLine(L"<TIpSgSection>", L"2 0 O2 -1 -1 -1 24");
  sea.AddListLine(L"<TIpSgSection>", L"3 0 O2 -1 -1 -1 99");
  IrTable<QIdx1, QVIpSgSection> sections(L"<TIpSgSection>");
  ASSERT_TRUE(sections.ReadTable(&sea));
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections.begin()->second.accumulation, 3);
  EXPECT_EQ(std::next(sections.begin())->second.accumulation, ParamDb::tda_slope);
  EXPECT_EQ(std::next(sections.begin(), 2)->second.accumulation, 99);
}

TEST_F(IpRecordsTest, ABandDefinitionWithBlanksIsOneFieldOnlyInQuotes) {
  IrSea sea;
  sea.AddListLine(L"<TIpSpectralValue>", L"7 4 3 6 \"O1 O2\" 2500 55");
  sea.AddListLine(L"<TIpSpectralValue>", L"8 4 3 6 F100 200 2500 55");
  IrTable<QIdx1, QVIpSvOfSpec> values(L"<TIpSpectralValue>");
  ASSERT_TRUE(values.ReadTable(&sea));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_STREQ(values.begin()->second.definition, L"O1 O2");
  // Unquoted, the words after the blank move into the source fields.
  const QVIpSvOfSpec& shifted = std::next(values.begin())->second;
  EXPECT_STREQ(shifted.definition, L"F100");
  EXPECT_EQ(shifted.src_instrument, 200);
  EXPECT_EQ(shifted.src_instrument_param, 2500);
  // Texts are written as they stand, without quotes.
  IrSea written;
  EXPECT_TRUE(values.WriteTable(&written));
  EXPECT_EQ(pellarintest::ListLines(written, L"<TIpSpectralValue>"),
            (IrLines{L"7 4 3 6 O1 O2 2500 55", L"8 4 3 6 F100 200 2500"}));
  EXPECT_TRUE(m_messages.empty());
}
