// The curve's comma-separated text file against bytes built by hand (UTF-8
// with its mark, CR LF, the units line, the integer and index forms), reading
// it back, windows-1252 files of spreadsheets, the failing lines, numbers in
// the "C" convention under another locale, and the listing on the output.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <windows.h>

#include <clocale>
#include <string>
#include <vector>

#include "CurveTestSupport.h"
#include "support/FailingStep.h"
#include "UndravaTestSupport.h"

namespace undravatest {
namespace sigcurvetexttest {

using A = CSigCurveAssistent;

// Each test gets a folder named after the process id, so parallel test processes stay apart. Files
// must be named through Path, directly or by ReadBytes and WriteBytes: it records the names that
// TearDown deletes, and RemoveDirectoryW removes a folder only once it is empty.
class SigCurveText : public ::testing::Test {
protected:
  void SetUp() override {
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    m_folder = std::wstring(folder) + L"lumetra-curvetext-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(m_folder.c_str(), nullptr);
  }
  void TearDown() override {
    // The list may hold a name twice, a file never created or a search pattern; DeleteFileW just
    // fails for those and the loop goes on.
    for (const std::wstring& name : m_names)
      DeleteFileW((m_folder + L"\\" + name).c_str());
    RemoveDirectoryW(m_folder.c_str());
  }
  CString Path(const wchar_t* name) {
    m_names.push_back(name);
    return CString((m_folder + L"\\" + name).c_str());
  }
  // A plain CFile does not translate line ends, so CR LF and the mark are compared as they stand
  // in the file. A file that cannot be opened makes the constructor throw, which fails the test.
  std::string ReadBytes(const wchar_t* name) {
    CFile file(Path(name), CFile::modeRead);
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
  }
  void WriteBytes(const wchar_t* name, const std::string& bytes) {
    CFile file(Path(name), CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }

private:
  std::wstring m_folder;
  std::vector<std::wstring> m_names;
};

const std::string kMark = "\xEF\xBB\xBF";

TEST_F(SigCurveText, ExportWritesTheMarkUnitsAndDataLines) {
  // Four samples over 0 to 4 give a step of 1, so the data lines run from x 0 to 3 and the upper
  // bound 4 is not written.
  const CSigCurve c = CurveOf({1, 2, 3, 4}, 0.0f, 4.0f);
  ASSERT_EQ(A::ExcelExport(&c, Path(L"flags0.csv"), 0), 1);
  EXPECT_EQ(ReadBytes(L"flags0.csv"), kMark +
                                          "-,-\r\n"
                                          "0.000000,1.000000\r\n"
                                          "1.000000,2.000000\r\n"
                                          "2.000000,3.000000\r\n"
                                          "3.000000,4.000000\r\n");
  // No temporary file is left beside it.
  WIN32_FIND_DATAW found;
  const CString pattern = Path(L"*.~tmp");
  EXPECT_EQ(FindFirstFileW(pattern, &found), INVALID_HANDLE_VALUE);
}

TEST_F(SigCurveText, ExportFlags) {
  CSigCurve c = CurveOf({-1.7f, 2.5f}, -1.7f, 0.3f);  // x -1.7 and -0.7
  c.SetName(L"Drehmoment");
  // The cases show what the bits do: 1 writes the index as x, 2 and 4 write x and y as integers, 8
  // puts a name line first and 16 leaves out the units line. Integers come from adding 0.5 and
  // truncating towards zero: -0.7 gives -0.2 and so 0, 2.5 gives 3.
  struct Case {
    std::uint32_t flags;
    std::string lines;
  } cases[] = {
      {2, "-,-\r\n-1,-1.700000\r\n0,2.500000\r\n"},  // -1.7 + 0.5 truncated: -1
      {4, "-,-\r\n-1.700000,-1\r\n-0.700000,3\r\n"},
      {6, "-,-\r\n-1,-1\r\n0,3\r\n"},
      {1 | 16, "0.000000,-1.700000\r\n1.000000,2.500000\r\n"},
      {8 | 16 | 6, "Drehmoment\r\n-1,-1\r\n0,3\r\n"},
  };
  for (const Case& k : cases) {
    ASSERT_EQ(A::ExcelExport(&c, Path(L"flags.csv"), k.flags), 1);
    EXPECT_EQ(ReadBytes(L"flags.csv"), kMark + k.lines) << k.flags;
  }
}

TEST_F(SigCurveText, ExportCoversTheValidPartAndLongNames) {
  CSigCurveExt e = CurveOf<CSigCurveExt>({1, 2, 3, 4}, 0.0f, 4.0f);
  // Both ends of the valid part count: indices 1 and 2 are x 1 and 2 with y 2 and 3.
  e.SetVIMinMax(1, 2);
  const std::wstring name(300, L'N');
  e.SetName(name.c_str());
  ASSERT_EQ(A::ExcelExport(&e, Path(L"ext.csv"), 8 | 16 | 2 | 4), 1);
  EXPECT_EQ(ReadBytes(L"ext.csv"), kMark + std::string(300, 'N') + "\r\n1,2\r\n2,3\r\n");
  // A folder that does not exist: nothing written.
  EXPECT_EQ(A::ExcelExport(&e, Path(L"no-such-folder\\x.csv"), 0), 0);
}

// A file that cannot be flushed or put in place leaves the old file byte for
// byte and no temporary file beside it.
TEST_F(SigCurveText, AFailedExportLeavesTheOldFile) {
  const CSigCurve old = CurveOf({1, 2}, 0.0f, 2.0f);
  const CString path = Path(L"kept.csv");
  ASSERT_EQ(A::ExcelExport(&old, path, 0), 1);
  const std::string before = ReadBytes(L"kept.csv");
  const CSigCurve other = CurveOf({7, 8, 9}, 0.0f, 3.0f);
  for (const auto step : {testsupport::CFailingStep::Step::Flush, testsupport::CFailingStep::Step::Replace}) {
    testsupport::CFailingStep failing(step);
    EXPECT_EQ(A::ExcelExport(&other, path, 0), 0);
    EXPECT_EQ(ReadBytes(L"kept.csv"), before);
    WIN32_FIND_DATAW found;
    // The pattern matches kept.csv itself and names that start with it, so the old file alone
    // gives a count of 1 and a temporary file named after it would give 2.
    const HANDLE search = FindFirstFileW((std::wstring(path.GetString()) + L"*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    int files = 0;
    do
      ++files;
    while (FindNextFileW(search, &found));
    FindClose(search);
    EXPECT_EQ(files, 1) << "a temporary file was left";
  }
}

TEST_F(SigCurveText, ReadingBackTakesTheLastXAsXMax) {
  const CSigCurve c = CurveOf({1, 2, 3, 4}, 0.0f, 4.0f);
  ASSERT_EQ(A::ExcelExport(&c, Path(L"back.csv"), 0), 1);
  CSigCurve read;
  ASSERT_EQ(A::ExcelImport(&read, Path(L"back.csv"), 0), 4);
  EXPECT_EQ(Samples(read), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(read.XMin(), 0.0f);
  // The file does not hold the old bound 4; its last x is 3, and the four samples now share the
  // span from 0 to 3.
  EXPECT_EQ(read.XMax(), 3.0f);  // the step becomes 0.75

  // An extended curve is whole afterwards; a name line is taken with flag 8.
  WriteBytes(L"named.csv", "Kurve A\r\n-,-\r\n5,7\r\n");
  CSigCurveExt ext;
  ASSERT_EQ(A::ExcelImport(&ext, Path(L"named.csv"), 8), 1);
  EXPECT_EQ(std::wstring(ext.Name()), L"Kurve A");
  EXPECT_EQ(ext.DLen(), 1u);
  EXPECT_EQ(ext[0], 7.0f);
  EXPECT_EQ(ext.IMin(), 0);
  EXPECT_EQ(ext.IMax(), 0);
}

TEST_F(SigCurveText, UnitTextsSurviveInUtf8AndReadFromWindows1252) {
  CSigCurve c = CurveOf({1, 2});
  // The literal is split because C is a hex digit: in one piece it would be taken into the escape
  // before it.
  c.SetXUnit(CString(L"\x00B0" L"C"));
  c.SetYUnit(CString(L"m/s\x00B2"));
  const CString x = c.XUnit().prefixunit(true), y = c.YUnit().prefixunit(true);
  ASSERT_EQ(A::ExcelExport(&c, Path(L"units.csv"), 0), 1);
  EXPECT_EQ(x, CString(L"\x00B0" L"C"));
  EXPECT_EQ(y, CString(L"m/s\x00B2"));
  // The 14 bytes are the mark (3), the degree sign (2), C and the comma (2), m/s (3), the raised
  // two (2) and CR LF (2).
  EXPECT_EQ(ReadBytes(L"units.csv").substr(0, 14), kMark + "\xC2\xB0" "C,m/s\xC2\xB2\r\n");
  CSigCurve read;
  ASSERT_EQ(A::ExcelImport(&read, Path(L"units.csv"), 0), 2);
  EXPECT_EQ(read.XUnit().prefixunit(true), x);
  EXPECT_EQ(read.YUnit().prefixunit(true), y);

  // A file saved by a spreadsheet in windows-1252, without a mark.
  WriteBytes(L"ansi.csv", "\xB0" "C,m/s\xB2\r\n0,1\r\n1,2\r\n");
  CSigCurve ansi;
  // B0 and B2 are whole characters in windows-1252 but not valid UTF-8 on their own, so decoding
  // the bytes as UTF-8 would lose the units.
  ASSERT_EQ(A::ExcelImport(&ansi, Path(L"ansi.csv"), 0), 2);
  EXPECT_EQ(ansi.XUnit().prefixunit(true), x);
  EXPECT_EQ(ansi.YUnit().prefixunit(true), y);
}

TEST_F(SigCurveText, ImportFailures) {
  CSigCurve c;
  EXPECT_EQ(A::ExcelImport(&c, Path(L"missing.csv"), 0), 0);
  WriteBytes(L"nounits.csv", "no comma here\r\n0,1\r\n");
  EXPECT_EQ(A::ExcelImport(&c, Path(L"nounits.csv"), 0), 0);
  WriteBytes(L"empty.csv", "");
  // Flag 16 expects no units line, so here the data lines themselves are absent, and a count of 0
  // looks the same as a failure.
  EXPECT_EQ(A::ExcelImport(&c, Path(L"empty.csv"), 16), 0);

  // A data line without a comma: 0, the points before it kept.
  WriteBytes(L"broken.csv", "-,-\r\n0,1\r\n1,2\r\nbroken\r\n3,4\r\n");
  CSigCurve partial;
  EXPECT_EQ(A::ExcelImport(&partial, Path(L"broken.csv"), 0), 0);
  // A result of 0 does not mean an unchanged curve. The length is checked first because the two
  // accesses below need it.
  ASSERT_GE(partial.DLen(), 2u);
  EXPECT_EQ(partial[0], 1.0f);
  EXPECT_EQ(partial[1], 2.0f);
}

TEST_F(SigCurveText, ImportReadsAtMost199CharactersALine) {
  // The rest of a longer line is read as the next line.
  const std::string first = "0,1" + std::string(196, ' ');  // 199 characters
  WriteBytes(L"long.csv", first + "5,6\r\n");
  CSigCurve c;
  // The pieces are x 0, y 1 and x 5, y 6. Flag 16 keeps the first from being taken as the units
  // line.
  ASSERT_EQ(A::ExcelImport(&c, Path(L"long.csv"), 16), 2);
  EXPECT_EQ(Samples(c), (std::vector<float>{1, 6}));
  EXPECT_EQ(c.XMax(), 5.0f);
}

TEST_F(SigCurveText, NumbersInTheCConventionUnderAnotherLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The string behind the pointer may be overwritten by the next setlocale, so the name is copied
  // before the locale changes.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "German_Germany.1252"))
    GTEST_SKIP() << "no German locale";
  const CSigCurve c = CurveOf({1.5f, 2.25f}, 0.0f, 2.0f);
  const int written = A::ExcelExport(&c, Path(L"locale.csv"), 16);
  CSigCurve read;
  const int count = A::ExcelImport(&read, Path(L"locale.csv"), 16);
  // Restored before the first assertion: a failed ASSERT leaves the test at once, and later tests
  // would run under the German locale.
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_EQ(written, 1);
  EXPECT_EQ(ReadBytes(L"locale.csv"), kMark + "0.000000,1.500000\r\n1.000000,2.250000\r\n");
  ASSERT_EQ(count, 2);
  EXPECT_EQ(Samples(read), (std::vector<float>{1.5f, 2.25f}));
}

TEST(SigCurveListing, RowsOfFourValues) {
  MessageRecorder recorder;
  CSigCurve c = CurveOf({1, 2, 3, 4, 5}, 0.0f, 5.0f);
  c.SetName(L"K");
  A::PrWinAusgabe(&c);
  std::wstring text;
  // The listing may arrive in several messages, so their texts are joined and compared as one,
  // while the category is checked message by message.
  for (const Message& m : recorder.messages) {
    EXPECT_EQ(m.category, PrWin::Configuration);
    text += m.text;
  }
  EXPECT_EQ(text, L"K  (5):\n"
                  L"[ 0.00,  5.00] -\n"
                  L"y = -; scale < 1.00>\n"
                  L"  0:\t 1.00 \t\t 2.00 \t\t 3.00 \t\t 4.00 \t\n"
                  L"  4:\t 5.00 \t\n"
                  L"\n");

  MessageRecorder again;
  CSigCurveExt e = CurveOf<CSigCurveExt>({1, 2}, 0.0f, 2.0f);
  e.Date(3.0f);
  e.CurveId(7);
  A::PrWinAusgabe(&e);
  std::wstring ext;
  for (const Message& m : again.messages)
    ext += m.text;
  // Only the part peculiar to an extended curve is compared: date and ID, then the valid indices 0
  // to 1 with their x range.
  EXPECT_NE(ext.find(L"y = [ 1.00,  2.00] -;   Date:  3.00, ID: 7\n[0, 1] = [ 0.00,  2.00]scale"), std::wstring::npos)
      << ext;
}

}  // namespace sigcurvetexttest
}  // namespace undravatest
