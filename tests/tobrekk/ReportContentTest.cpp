// The defect report's content: the header in its forms, the order of test
// steps and errors, the texts of error rows and of the text lines, position
// texts, colours by severity group, the pooled rows, and the handles of the
// report texts.
#include <gtest/gtest.h>

#include <dovrane/Formatting.h>

#include <set>
#include <string>
#include <vector>

#include "WindowsTestSupport.h"

namespace reportcontenttest {

using windowstest::WindowsTest;

// The rule under the header line; BuildHeader has to produce exactly this many hyphens.
const CString kHyphens(L'-', 58);

// Gives each test a content object tied to the shop of the base fixture, so errors added through
// the fixture's helpers show up at the next Rebuild.
class ReportContent : public WindowsTest {
protected:
  void SetUp() override {
    WindowsTest::SetUp();
    content.shop = m_shop;
    content.platform = L"WUNEK";
    content.columnHeader = L"COLUMNS";
    // Indexed by result code: failed, OK, not evaluated, system error. The header tests find these
    // names behind the >> mark.
    content.resultNames[0] = L"Test n.O.K.";
    content.resultNames[1] = L"Test O.K.";
    content.resultNames[2] = L"no evaluation";
    content.resultNames[3] = L"System error";
  }

  // Flattens the rows to strings, M: for a step row and E: for an error row, so that one
  // comparison checks the order, the kind and the text of the rows.
  std::vector<std::wstring> Titles() const {
    std::vector<std::wstring> titles;
    for (const auto* row : content.rows)
      titles.push_back(std::wstring(row->ModeZeile ? L"M:" : L"E:") + row->Text.GetString());
    return titles;
  }

  // The expected instrument and location texts come from the parameter store's own formatters. The
  // tests thus check how the report puts the pieces together and do not depend on the wording in
  // the tables.
  CString Instrument(const QClavis& key) const {
    CString text;
    CQtParamInstance().FormatInstrParamText(text, key);
    return text;
  }
  CString Location(const QClavis& key) const {
    CString text;
    CQtParamInstance().FormatLocaChanText(text, key, false);
    return text;
  }

  CReportContent content;
};

TEST_F(ReportContent, HeaderWithAndWithoutResult) {
  Measure(1);
  content.BuildHeader(false);
  EXPECT_EQ(content.headerText, L"2024-03-05.07:08:09 WUNEK T [B] -x-\n" + kHyphens + L"\n");
  EXPECT_TRUE(content.resultText.IsEmpty());
  // Step 1 has been measured, yet without a request for the result the content stays at not
  // evaluated and the result text stays empty.
  EXPECT_EQ(content.result, TamrelDefs::result_not_evaluated);

  content.BuildHeader(true);
  EXPECT_EQ(content.headerText, L"2024-03-05.07:08:09 WUNEK T [B] -x- >> Test O.K.\n" + kHyphens + L"\n");
  EXPECT_EQ(content.result, TamrelDefs::result_ok);
  EXPECT_EQ(content.color, TamrelDefs::color_green);

  // A base type equal to the type is not repeated; a serial is shown.
  McSetBaseType(L"T");
  // Two parts of the line change at once: [B] drops out, and -x-, shown while there is no serial,
  // gives way to 4711.
  McSetSerial(L"4711");
  content.BuildHeader(false);
  EXPECT_EQ(content.headerText, L"2024-03-05.07:08:09 WUNEK T 4711\n" + kHyphens + L"\n");

  // Without a shop the header has no result even when asked for one.
  content.shop = nullptr;
  content.BuildHeader(true);
  EXPECT_EQ(content.headerText, L"2024-03-05.07:08:09 WUNEK T 4711\n" + kHyphens + L"\n");
}

TEST_F(ReportContent, SeverityGroupIsAppendedToTheResult) {
  Measure(1);
  AddError(1, 40);
  content.BuildHeader(true);
  EXPECT_EQ(content.result, TamrelDefs::result_failed);
  const std::wstring plain = content.headerText.GetString();
  content.options.severityGroup = true;
  content.BuildHeader(true);
  // The suffix has to begin at the very place where the first line ended before, which proves that
  // it is appended and that nothing ahead of it moved.
  EXPECT_EQ(std::wstring(content.headerText.GetString()).find(L" {9}\n"), plain.find(L"\n")) << plain;
}

TEST_F(ReportContent, PrioritySortingListsAllErrorsWithoutModeRows) {
  Measure(1);
  Measure(3);
  AddError(3, 12);
  AddError(1, 40);
  content.options.sortByPriority = true;
  content.Rebuild();
  // As no step row stands above them, the error rows carry the step name in front of the defect
  // text.
  EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"E:Alpha Noise", L"E:Gamma Overheat"}));
  // The description then starts with the instrument text.
  EXPECT_EQ(content.rows.front()->Spezifikation, Instrument(Key(1)) + L" " + Location(Key(1)));
  EXPECT_EQ(content.keys.size(), 2u);
  // The keys follow the order of the error rows: the second row is the error of step 3, so keys[1]
  // has mode 3.
  EXPECT_EQ(content.keys[1].Mode(), 3);
}

TEST_F(ReportContent, FunctionStepsComeFirstInReverseTableOrder) {
  for (int mode = 1; mode <= 5; ++mode)
    Measure(mode);
  content.options.allModes = true;
  content.Rebuild();
  // Steps 2 and 4 are the function steps. They lead with the later one first, then 1, 3 and 5
  // follow in ascending order. With FunctionModesFirst(false) below, the order is plainly 1 to 5.
  EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"M:Delta", L"M:Beta", L"M:Alpha", L"M:Gamma", L"M:Epsilon"}));
  // No errors: the line text is only the closing line feed.
  EXPECT_EQ(content.lineText, L"\n");

  m_shop->FunctionModesFirst(false);
  content.Rebuild();
  EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"M:Alpha", L"M:Beta", L"M:Gamma", L"M:Delta", L"M:Epsilon"}));

  // Without the option a measured step without errors has no row.
  content.options.allModes = false;
  AddError(2, 40);
  content.Rebuild();
  EXPECT_EQ(Titles(), (std::vector<std::wstring>{L"M:Beta", L"E:Noise"}));
}

TEST_F(ReportContent, CodeZeroIsReportedAndListedAndUnknownCodesSayUndefined) {
  Measure(1);
  AddError(1, 0);
  AddError(1, 99);
  content.Rebuild();
  ASSERT_EQ(content.rows.size(), 3u);
  auto row = content.rows.begin();
  EXPECT_TRUE((*row)->ModeZeile);
  ++row;
  EXPECT_EQ((*row)->Text, L"Zero");
  // CodeNummer holds the external number by default, here 1000 for code 0. With internalCodes set
  // further down it holds the internal one, so error 40 shows 40 and not 1040.
  EXPECT_EQ((*row)->CodeNummer, 1000);
  ++row;
  EXPECT_EQ((*row)->Text, L"99: defect code undefined!");
  EXPECT_EQ((*row)->Code, L"99");
  const auto details = OutputOf(PrWin::Detail);
  // Code 0 alone causes a detail message; the undefined code 99 shows up in its row text only.
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0], L"Defect code 0 emerged! (Alpha Value Front)\n");

  content.options.internalCodes = true;
  AddError(1, 40);
  content.Rebuild();
  EXPECT_EQ(content.rows.size(), 4u);
  // The error added last stands directly below the step row, ahead of codes 0 and 99, so rows do
  // not follow the order of adding.
  EXPECT_EQ((*std::next(content.rows.begin()))->CodeNummer, 40);
}

TEST_F(ReportContent, TextLineLayout) {
  Measure(1);
  AddError(1, 40, 2.0f, 1.0f, 7);
  content.Rebuild();
  const QClavis key = Key(1, 7);
  // The format is worked out once, for the value 2.0, and then used for the limit and the average
  // as well, so the three numbers share their width and precision.
  const std::wstring f = Formatting::format_string(2.0, 3, 6);
  CString value, limit, average;
  value.Format(f.c_str(), 2.0);
  limit.Format(f.c_str(), 1.0);
  // 0.5 is the average that AddError enters when the test gives none.
  average.Format(f.c_str(), 0.5);
  CString start;
  // 1040 is the external number of code 40. The defect text is padded to 40 characters so that the
  // values line up below each other.
  start.Format(L"%4d %5s %-40s ", 1040, L"Alpha", L"Noise");
  const CString position = Formatting::format(100.0, 3, 6) + L" Hz";
  // The text line names the sensor (Speed) even with sensorInfo off; the option affects only the
  // row's description. Of the two line feeds at the end one closes the row and the other the whole
  // text, as in the report without errors.
  const CString expected = L"COLUMNS\n" + start + value + L"/" + limit + L" [" + average + L"] " + m_store->GetMeasuringUnit(key).prefixunit(false) + L" @" + position +
                           L" " + Instrument(key) + L" " + Location(key) + L" Speed\n\n";
  EXPECT_EQ(std::wstring(content.lineText.GetString()), std::wstring(expected.GetString()));
  // The sensor is in the row's description only with its option.
  const auto* row = content.rows.back();
  EXPECT_EQ(row->Spezifikation, L"Alpha " + Instrument(key) + L" " + Location(key));
  EXPECT_EQ(row->Position, position);
  content.options.sensorInfo = true;
  content.Rebuild();
  EXPECT_EQ(content.rows.back()->Spezifikation, L"Alpha " + Instrument(key) + L" " + Location(key) + L" Speed");
  EXPECT_EQ(content.rows.back()->Wert, 2.0f);
  // Part 5 is the last part of the key, the 7 given to AddError.
  EXPECT_EQ(content.rows.back()->Clavis[5], 7);
}

TEST(ReportPositions, GroupsAndTheirOrder) {
  using MetricData::position_dim;
  auto dim = [](float v, int type) {
    return position_dim(v, CMeasuringUnit(cuHertz), static_cast<position_dim::position_type>(type));
  };
  const CString a = Formatting::format(1.0, 3, 6) + L" Hz";
  const CString b = Formatting::format(2.0, 3, 6) + L" Hz";
  const CString c = Formatting::format(3.0, 3, 6) + L" Hz";
  struct Fall {
    std::vector<position_dim> dims;
    CString text;
  };
  // Positions of one group are joined by commas and groups by bars, with brackets once more than
  // one text remains. In the sixth case 1, 2 and 3 Hz come in with the types 5, 2 and 4 and leave
  // as 3, 2, 1: the type decides the order, not the slot.
  const Fall faelle[] = {
      {{}, L""},
      {{dim(1, 1)}, a},
      {{dim(1, 2), dim(2, 3)}, b},                        // a trigger position replaces the set point
      {{dim(1, 3), dim(2, 3)}, L"(" + a + L", " + b + L")"},
      {{dim(1, 1), dim(2, 4)}, L"(" + b + L" | " + a + L")"},  // type 4 first
      {{dim(1, 5), dim(2, 2), dim(3, 4)}, L"(" + c + L" | " + b + L" | " + a + L")"},
      {{dim(1, 0), dim(2, 6), dim(3, 1)}, c},             // empty and unknown types give nothing
  };
  for (const Fall& f : faelle) {
    MetricData::positions_t positions;
    for (std::size_t i = 0; i < f.dims.size(); ++i)
      positions[i] = f.dims[i];
    EXPECT_EQ(CReportContent::PositionText(positions), f.text) << f.text.GetString();
  }
}

// Adds a table with a single severity row: 9 has colour 6 and a dash where a result text could
// stand. Severity 5 stays without a row, which lets the test reach the fallback colour.
class ReportContentGroups : public ReportContent {
protected:
  std::string Tables() const override {
    return windowstest::kWindowTables + "<TErrorGroup>: {\r\n\t9 0 6 - Failing\r\n}\r\n";
  }
};

TEST_F(ReportContentGroups, ADashResultTextBecomesTheLongNameAndGroupsColourTheRows) {
  Measure(1);
  AddError(1, 40);
  AddError(1, 12);
  content.BuildHeader(true);
  EXPECT_EQ(content.resultText, L"Test n.O.K.");
  content.options.severityGroup = true;
  content.Rebuild();
  ASSERT_EQ(content.rows.size(), 3u);
  EXPECT_EQ((*std::next(content.rows.begin()))->Farbe, 6);  // severity 9: its row's colour
  EXPECT_EQ(content.rows.back()->Farbe, 4);                  // severity 5 has no row
  content.options.severityGroup = false;
  content.Rebuild();
  // With the option off a row carries -1 in place of any severity colour, even for a severity that
  // lacks a row.
  EXPECT_EQ(content.rows.back()->Farbe, -1);
}

// Tolerances of limit 100: -10 % for Alpha, +10 % for Beta.
class ReportContentTolerances : public ReportContent {
protected:
  std::string Tables() const override {
    return windowstest::kWindowTables +
           "<TRelativeLimit>: {\r\n\t1 -1 -1 -1 -1 -1 0 -10\r\n\t2 -1 -1 -1 -1 -1 0 10\r\n}\r\n";
  }
};

TEST_F(ReportContentTolerances, TheHeaderAndStepRowsShowTheColoursOfTheTolerancesSeverities) {
  content.options.severityGroup = true;
  Measure(1);
  Measure(2);
  AddError(1, 40, 95.0f, 100.0f);  // down to 90: tolerated
  content.Rebuild();
  // A tolerated error keeps its row but does not fail the run, and no severity is appended to the
  // result text although the option is on.
  EXPECT_EQ(content.result, TamrelDefs::result_ok);
  EXPECT_EQ(content.color, TamrelDefs::color_green);
  EXPECT_EQ(content.resultText, L"Test O.K.");
  ASSERT_EQ(Titles(), (std::vector<std::wstring>{L"M:Alpha", L"E:Noise"}));
  EXPECT_EQ(content.rows.front()->Farbe, TamrelDefs::color_green);

  AddError(2, 40, 95.0f, 100.0f);  // +10 % reaches up only: severity 9
  content.Rebuild();
  EXPECT_EQ(content.result, TamrelDefs::result_failed);
  EXPECT_EQ(content.color, TamrelDefs::color_red);
  EXPECT_EQ(content.resultText, L"Test n.O.K. {9}");
  // Beta, a function step, comes first.
  ASSERT_EQ(Titles(), (std::vector<std::wstring>{L"M:Beta", L"E:Noise", L"M:Alpha", L"E:Noise"}));
  EXPECT_EQ(content.rows.front()->Farbe, TamrelDefs::color_red);
  // The colour belongs to the step: Alpha's row stays green while Beta and the whole run are red.
  EXPECT_EQ((*std::next(content.rows.begin(), 2))->Farbe, TamrelDefs::color_green);
}

TEST_F(ReportContent, RowsArePooledAndReused) {
  Measure(1);
  AddError(1, 40);
  content.Rebuild();
  // Addresses are compared here, not contents: a second Rebuild must hand out the same row objects
  // in the same order.
  const std::vector<const CBerichtsView::Tabellenzeile_t*> first(content.rows.begin(), content.rows.end());
  content.Rebuild();
  EXPECT_EQ(std::vector<const CBerichtsView::Tabellenzeile_t*>(content.rows.begin(), content.rows.end()), first);
  EXPECT_EQ(content.PoolCapacity(), 16u);
  // The entries differ only in the last key part, 100 to 119. Together with the first error and
  // the step row they make 22 rows, more than the 16 in the pool, which then grows to 32.
  for (int i = 0; i < 20; ++i)
    m_shop->AddErrorEntry(QClavis(1, 1001, 2, 4, 11, 100 + i), 12, CMeasuringUnit(cuVolt), 2.0f, 1.0f, 0.5f,
                          CMeasuringUnit(cuHertz), 0.0f, MetricData::position_dim::given);
  content.Rebuild();
  EXPECT_EQ(content.rows.size(), 22u);
  EXPECT_EQ(content.PoolCapacity(), 32u);
  // A set of addresses drops duplicates, so 22 entries prove that no pooled row is in use twice.
  const std::set<const void*> distinct(content.rows.begin(), content.rows.end());
  EXPECT_EQ(distinct.size(), 22u);
}

TEST(ReportTexts, HandlesNameLivingTextsOfThisRunOnly) {
  CString header = L"header";
  const std::int64_t handle = ReportTexts::Register(&header);
  CString read;
  ASSERT_TRUE(ReportTexts::Read(handle, read));
  EXPECT_EQ(read, L"header");
  // The handle names the CString object and not a copy of its text, so a later change is visible
  // through it. The object must therefore stay alive until Forget.
  header = L"changed";
  ASSERT_TRUE(ReportTexts::Read(handle, read));
  EXPECT_EQ(read, L"changed");
  // An address, or a handle of another run, names nothing.
  EXPECT_FALSE(ReportTexts::Read(reinterpret_cast<std::intptr_t>(&header), read));
  EXPECT_FALSE(ReportTexts::Read(handle ^ (std::int64_t(1) << 40), read));
  ReportTexts::Forget(handle);
  EXPECT_FALSE(ReportTexts::Read(handle, read));
  const std::int64_t next = ReportTexts::Register(&header);
  // The same object gets a new handle, so a handle kept from before Forget cannot come to name the
  // later registration.
  EXPECT_NE(next, handle);
  ReportTexts::Forget(next);
}

}  // namespace reportcontenttest
