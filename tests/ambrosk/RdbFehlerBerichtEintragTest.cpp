// Defect report lines: the fixed columns, the value texts, the column
// layouts with their separators, and the limits of the line's buffers.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace rdbfehlerberichteintragtest {

CRdbFehlerBerichtEintrag TooLoud() {
  CRdbFehlerBerichtEintrag line;
  line.Reset(0);
  line.SetData(12, 120, L"Too loud", 1.5f, 1.2f, 3000.0f, 0.0f, false, L"dB");
  line.SetClavis(L"M1", L"FFT", L"Left", L"AK4", L"Lev", L"-");
  return line;
}

std::wstring Line(const CRdbFehlerBerichtEintrag& line, const wchar_t* layout) {
  CString text = L"old";
  line.FehlerberichtsZeileErstellen(text, layout);
  return text.GetString();
}

TEST(RdbFehlerBerichtEintrag, FixedColumns) {
  const CRdbFehlerBerichtEintrag line = TooLoud();
  const std::wstring expected =
      L"  12    M1 Too loud                                   1.50/  1.20   dB @  3000 AK4 Left FFT Lev -";
  EXPECT_EQ(expected.size(), 97u);
  EXPECT_EQ(Line(line, nullptr), expected);
  EXPECT_EQ(Line(line, L""), expected);

  wchar_t value[100], place[100];
  line.FehlerberichtsWerteTexte(value, place, 100);
  EXPECT_STREQ(value, L"  1.50 /   1.20");
  EXPECT_STREQ(place, L"  3000");
  line.FehlerberichtsWerteTexte(value, place, 5);  // the caller's length holds
  EXPECT_STREQ(value, L"  1.");
  EXPECT_STREQ(place, L"  30");

  CRdbFehlerBerichtEintrag extra = line;
  extra.SetData(12, 120, L"Too loud", 1.5f, 1.2f, 3000.0f, 2.0f, true, L"dB");
  EXPECT_EQ(Line(extra, nullptr),
            L"  12    M1 Too loud                                   1.50/  1.20 [  2.00]   dB @  3000 AK4 Left FFT "
            L"Lev -");
}

TEST(RdbFehlerBerichtEintrag, Layouts) {
  const CRdbFehlerBerichtEintrag line = TooLoud();
  const std::wstring text40 = L"Too loud" + std::wstring(32, L' ');
  const std::vector<std::pair<const wchar_t*, std::wstring>> cases = {
      {L"CT", L"  12  " + text40},
      {L";CNT", L"  12; 1;" + text40},
      {L"CXT", L"  12    " + text40},
      {L"XC", L"  12"},
      {L"V", L"1.50 / 1.20"},
      {L"D", L"0.300"},
      {L"E", L" 120"},
      {L"M", L"    M1"},
      {L"P", L"3000"},
      {L"S", L"FFT Lev Left AK4 -"},
      {L"L", L"0"},
      {L";", L""},
      {L"|C|T", L"  12||" + text40},
  };
  for (const auto& [layout, expected] : cases)
    EXPECT_EQ(Line(line, layout), expected) << testing::PrintToString(std::wstring(layout));
}

TEST(RdbFehlerBerichtEintrag, BuffersCutNeverOverrun) {
  CRdbFehlerBerichtEintrag line = TooLoud();
  EXPECT_EQ(Line(line, std::wstring(300, L'T').c_str()).size(), 499u);
  // A field longer than its scratch text is cut, and so is the line.
  line.SetClavis(std::wstring(300, L'm').c_str(), L"FFT", L"Left", L"AK4", L"Lev", L"-");
  EXPECT_EQ(Line(line, L"M"), std::wstring(99, L'm'));
  line.SetData(12, 120, std::wstring(1000, L'x').c_str(), 1.5f, 1.2f, 3000.0f, 0.0f, false, L"dB");
  EXPECT_EQ(Line(line, nullptr).size(), 499u);
  // Never half a surrogate pair at the end.
  std::wstring pairs;
  for (int i = 0; i < 300; ++i)
    pairs += L"\xD83D\xDE00";
  line.SetClavis(L"M1", L"FFT", L"Left", L"AK4", L"Lev", L"-");
  line.SetData(12345, 120, pairs.c_str(), 1.5f, 1.2f, 3000.0f, 0.0f, false, L"dB");
  EXPECT_EQ(Line(line, L"T").size(), 98u);
  // The text starts at column 12 here: character 499 would be a pair's first half.
  EXPECT_EQ(Line(line, nullptr).size(), 498u);
}

TEST(RdbFehlerBerichtEintrag, ResetAndCopies) {
  CRdbFehlerBerichtEintrag line = TooLoud();
  line.SetExtras(5, 2);
  line.Reset(3);
  EXPECT_EQ(line.Nr, 3);
  EXPECT_EQ(line.ErrorCode, 0);
  EXPECT_EQ(line.ExternalCode, 0);
  EXPECT_TRUE(line.Text.IsEmpty());
  EXPECT_EQ(std::wstring(line.Channel), L"AK4");
  EXPECT_FLOAT_EQ(line.Value, 1.5f);
  EXPECT_FLOAT_EQ(line.Limit, 1.2f);
  EXPECT_EQ(std::wstring(line.Unit), L"dB");
  EXPECT_EQ(line.Group, 5);
  EXPECT_EQ(Line(line, L"N"), L" 4");

  const CRdbFehlerBerichtEintrag fresh;
  EXPECT_EQ(fresh.Group, -1);
  EXPECT_EQ(fresh.ResultCode, 0);
  EXPECT_STREQ(fresh.GetRuntimeClass()->m_lpszClassName, "CRdbFehlerBerichtEintrag");
  CRdbFehlerBerichtEintrag copy(line);
  EXPECT_EQ(copy.Nr, 3);
  EXPECT_EQ(std::wstring(copy.Sensor), L"-");
  copy = copy;
  EXPECT_EQ(std::wstring(copy.Mode), L"M1");
}

}  // namespace rdbfehlerberichteintragtest
