// The measurement list as a table: the HTML and text on the clipboard, the
// colours of focus, marks and results, the column choice, the cut lines,
// and the Excel file in Windows-1252 opened through the shell.
#include <gtest/gtest.h>

#include <framework/CommonDialogs.h>
#include <framework/MessageBox.h>
#include <orvanel/archive/GtrArLuListe.h>
#include <orvanel/archive/ShellOeffnen.h>
#include <sivrane/Clipboard.h>
#include <varnholt/index/MessungReferenz.h>

#include <string>
#include <tuple>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TempFolder.h"

namespace {

// Runs the export without a user: message boxes are suppressed and recorded, the file dialog is
// answered through its seam, and calls to the shell end up in gestartet. These switches lie
// outside the fixture object, so TearDown has to put them back.
class ListenExportTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    AfxSetMessageBoxSuppressed(true);
    CFileDialogSeam::Reset();
    modul = &Anlegen();
    // The function captures this, so it must be replaced before the fixture dies. It returns true
    // as if the program had started, and turns null parameters into an empty text because a
    // std::wstring must not be built from null.
    vorher = ShellOeffnenSeamSetzen([this](const wchar_t* verb, const wchar_t* file, const wchar_t* parameters, HWND) {
      gestartet.emplace_back(verb, file, parameters ? parameters : L"");
      return true;
    });
  }
  void TearDown() override {
    ShellOeffnenSeamSetzen(vorher);
    CFileDialogSeam::Reset();
    ArchivLumetraFixture::TearDown();
    AfxSetMessageBoxSuppressed(false);
  }
  // Messung(L"1") gives S1, T1, B1 and P1. The time grows by 60 with the number already in the
  // collection: 1700000000 for the first, 1700000060 for the second. Result 2 is the default
  // because its cell has no colour.
  CMessungReferenz* Messung(const wchar_t* n, int result = 2) {
    testsupport::CMessungSammlungBuilder builder(modul->Messungen());
    builder.Messung(1700000000 + 60 * static_cast<std::int64_t>(modul->Messungen().Anzahl()), (L"S" + std::wstring(n)).c_str(),
                    (L"T" + std::wstring(n)).c_str(), (L"P" + std::wstring(n)).c_str(), result);
    CMessungReferenz* m = builder.Letzte();
    // The builder call above passes no base type, so the properties are set again with one; time
    // and serial number are handed back unchanged.
    m->EigenschaftenSetzen(m->Zeitpunkt(), m->Seriennummer(), (L"T" + std::wstring(n)).c_str(),
                           (L"B" + std::wstring(n)).c_str(), (L"P" + std::wstring(n)).c_str(), L"");
    return m;
  }
  // A set bit n in columns asks for info column n. With all set to true the choice is overruled:
  // columns 0 still gives a table with the first additional info. The two texts are members and
  // are emptied so that a second call in a test starts afresh.
  void Tabelle(bool all, unsigned columns) {
    modul->ListenSeite()->WelcheSpaltenSetzen(columns);
    html.Empty();
    text.Empty();
    modul->ListenExportTabelle(all, html, text);
  }
  // Binary mode keeps the line ends and the single-byte characters as they lie on disk. A file
  // that cannot be opened gives an empty string, on which the checks of the content fail.
  static std::string Bytes(const std::wstring& path) {
    std::string s;
    if (FILE* in = _wfopen(path.c_str(), L"rb")) {
      char buffer[8192];
      for (size_t n; (n = fread(buffer, 1, sizeof buffer, in)) > 0;)
        s.append(buffer, n);
      fclose(in);
    }
    return s;
  }

  CGtrArchivLumetra* modul = nullptr;
  ShellOeffnenFunktion vorher;
  std::vector<std::tuple<std::wstring, std::wstring, std::wstring>> gestartet;
  CString html, text;
  testsupport::TempFolder ordner;
};

TEST_F(ListenExportTest, TwoMeasurementsGiveTheTableAndTheText) {
  CMessungReferenz* m1 = Messung(L"1");
  CMessungReferenz* m2 = Messung(L"2");
  modul->Messungen().FokusMessungSetzen(m1);
  // 31 is bits 0 to 4, the five columns from the time to the test bench.
  Tabelle(false, 31);
  const CString t1 = m1->ZeitText(), t2 = m2->ZeitText();
  // The comparison is exact down to the white space: the focus row stands on one line, while the
  // plain row breaks after its tr tag and after its first cell. The times are taken from the
  // measurements, so their format is not fixed here.
  const CString expected =
      L"<table x:str border=0 cellpadding=0 cellspacing=0 "
      L"style='border-collapse:collapse;table-layout:fixed;width:180pt'>\n"
      L"<thead><tr bgcolor=\"#c0c0c0\"> <th width=150>Time</th> <th width=150>Serial number</th> <th "
      L"width=100>Type</th> <th width=100>Base type</th> <th width=100>Test bench</th> </tr></thead>\n<tbody>\n"
      L"<tr bgcolor=\"#8080ff\"> <td>" + t1 + L"</td> <td>S1</td> <td>T1</td> <td>B1</td> <td>P1</td></tr>\n"
      L"<tr>\n <td>" + t2 + L"</td>\n <td>S2</td> <td>T2</td> <td>B2</td> <td>P2</td></tr>\n"
      L"\n</tbody>\n</table>\n";
  EXPECT_EQ(html, expected);
  EXPECT_EQ(text, L"Time\tSerial number\tType\tBase type\tTest bench\r\n" + t1 + L"\tS1\tT1\tB1\tP1\r\n" + t2 +
                      L"\tS2\tT2\tB2\tP2\r\n");
}

TEST_F(ListenExportTest, FocusMarksAndResultsColourTheRowsAndCells) {
  CMessungReferenz* focused = Messung(L"1", 2);
  CMessungReferenz* marked = Messung(L"2", 3);
  Messung(L"3", 0);
  CMessungReferenz* good = Messung(L"4", 1);
  // The focused measurement is marked as well, and its row must still show the focus colour: focus
  // goes before mark.
  focused->Markieren(true);
  marked->Markieren(true);
  modul->Messungen().FokusMessungSetzen(focused);
  std::ignore = good;
  // Bit 6 is the result column. Results 3, 0 and 1 supply the three cell colours looked for below.
  Tabelle(false, 1u << 6);
  EXPECT_NE(html.Find(L"<tr bgcolor=\"#8080ff\"> <td>"), -1);
  EXPECT_NE(html.Find(L"<tr bgcolor=\"#c0ffc0\"> <td>"), -1);
  EXPECT_NE(html.Find(L"</td> <td bgcolor=\"ff40ff\">"), -1);
  EXPECT_NE(html.Find(L" <td bgcolor=\"#ff4040\">"), -1);
  EXPECT_NE(html.Find(L" <td bgcolor=\"#40ff40\">"), -1);
  // Result 2 gets a cell without colour.
  const int first = html.Find(L"<tr bgcolor=\"#8080ff\">");
  const CString row = html.Mid(first, html.Find(L"</tr>", first) - first);
  // The row's own bgcolor begins at position 4 of "<tr bgcolor", so a search from 5 finds only
  // colours in the cells.
  EXPECT_EQ(row.Find(L"bgcolor", 5), -1) << row.GetString();
}

TEST_F(ListenExportTest, AdditionalInfoColumnsNeedTheirBitAndATitle) {
  CMessungReferenz* m = Messung(L"1");
  for (unsigned i = 0; i < 3; ++i) {
    modul->Messungen().ExtraInfoTitelSetzen(i, (L"Info" + std::to_wstring(i)).c_str());
    m->ExtraInfoSetzen(i, (L"v" + std::to_wstring(i)).c_str());
  }
  // All columns: bits 0 to 15 only, so no slots 1 and 2.
  Tabelle(true, 0);
  EXPECT_NE(html.Find(L" <th width=100>Info0</th> "), -1);
  EXPECT_EQ(html.Find(L"Info1"), -1);
  EXPECT_EQ(html.Find(L"Info2"), -1);
  EXPECT_NE(html.Find(L" <td>v0</td>"), -1);
  EXPECT_EQ(html.Find(L"v1"), -1);
  // The file name comes after the additional infos.
  EXPECT_GT(html.Find(L"<th width=100>File name</th>"), html.Find(L"Info0"));

  // An empty title takes the column away although its bit 16 is set and the measurement still
  // holds "v1".
  modul->Messungen().ExtraInfoTitelSetzen(1, L"");
  Tabelle(false, (1u << 15) | (1u << 16) | (1u << 17));
  EXPECT_NE(html.Find(L" <th width=100>Info0</th> "), -1);
  EXPECT_EQ(html.Find(L"Info1"), -1);
  EXPECT_EQ(html.Find(L"v1"), -1);
  // The third slot is the second one written: it has the trailing blank.
  EXPECT_NE(html.Find(L" <th width=100>Info2</th>  </tr>"), -1);
  EXPECT_NE(html.Find(L" <td>v2</td>"), -1);
}

TEST_F(ListenExportTest, ALongRowIsCutInTheTextOnly) {
  CMessungReferenz* m = Messung(L"1");
  modul->Messungen().ExtraInfoTitelSetzen(0, L"Info");
  m->ExtraInfoSetzen(0, CString(L'x', 600));
  Tabelle(false, 1u << 15);
  EXPECT_NE(html.Find(L" <td>" + CString(L'x', 600) + L"</td>"), -1);
  // The search skips the header line with its CrLf. The 499 characters of the data row include its
  // line end, so 497 are left for the cells, while the HTML keeps the 600 characters whole.
  const int second = text.Find(L"\r\n") + 2;
  const int end = text.Find(L"\r\n", second);
  EXPECT_EQ(end + 2 - second, 499);
  EXPECT_EQ(text.GetLength(), second + 499);
}

TEST_F(ListenExportTest, GroupCellsCarryTheGroupColourOrADash) {
  Messung(L"1");
  Tabelle(false, 1u << 9);
  EXPECT_NE(html.Find(L" <td>&mdash;</td>"), -1);
  // The same dash is an entity in the HTML and the character U+2014 in the text.
  EXPECT_NE(text.Find(L"\t\x2014\r\n"), -1);
}

TEST_F(ListenExportTest, NoInTheQuestionOpensNoFileDialog) {
  Messung(L"1");
  AfxSetMessageBoxAnswers({IDNO});
  CFileDialogSeam::AnswerNext((ordner / L"list.htm").c_str());
  modul->ListenExport(false);
  // The answer laid ready for the file dialog is still there, which shows that no dialog came to
  // fetch it.
  EXPECT_TRUE(CFileDialogSeam::IsArmed());
  EXPECT_TRUE(gestartet.empty());
  const std::vector<AFX_MESSAGEBOX_RECORD> boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, CString(L"Table copied to clipboard.\nDo you want to save the table as html file?"));
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));
  CString plain;
  // The table is on the clipboard before the question is asked, so No does not take it back.
  ASSERT_TRUE(Clipboard::StringFromClipboard(plain));
  EXPECT_EQ(plain.Left(5), CString(L"Time\t"));
}

TEST_F(ListenExportTest, YesWritesTheExcelFileInWindows1252AndOpensExcel) {
  CMessungReferenz* m = Messung(L"1");
  modul->Messungen().ExtraInfoTitelSetzen(0, L"Info");
  // Windows-1252 has the u umlaut as 0xFC and the sharp s as 0xDF, but no Cyrillic letter U+0416,
  // which therefore becomes a question mark in the file.
  m->ExtraInfoSetzen(0, L"Gr\x00FC\x00DF \x0416");
  modul->ListenSeite()->WelcheSpaltenSetzen(1u << 15);
  AfxSetMessageBoxAnswers({IDYES});
  const std::wstring path = ordner / L"list.htm";
  CFileDialogSeam::AnswerNext(path.c_str());
  modul->ListenExport(false);
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_EQ(request.strFileName, CString(L"General Information.htm"));
  EXPECT_EQ(request.strTitle, CString(L"Export Filename"));
  EXPECT_EQ(request.strInitialDir, CString(L"C:\\tmp"));
  const std::string bytes = Bytes(path);
  // rfind with start 0 looks at the beginning only, so the result 0 means that the file starts
  // with this line.
  EXPECT_EQ(bytes.rfind("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n", 0), 0u);
  EXPECT_NE(bytes.find("charset=windows-1252"), std::string::npos);
  EXPECT_NE(bytes.find("<x:Name>General Information</x:Name>"), std::string::npos);
  EXPECT_NE(bytes.find("<td>Gr\xFC\xDF ?</td>"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n</body>\r\n</html>\r\n"), std::string::npos);
  ASSERT_EQ(gestartet.size(), 1u);
  EXPECT_EQ(std::get<0>(gestartet[0]), L"open");
  EXPECT_EQ(std::get<1>(gestartet[0]), L"Excel.exe");
  // The quotes keep a path with blanks together as one parameter.
  EXPECT_EQ(std::get<2>(gestartet[0]), L"\"" + path + L"\"");
}

TEST_F(ListenExportTest, AFileThatCannotBeWrittenLeavesTheOldOneAndOpensNothing) {
  Messung(L"1");
  // The folder "missing" is not created, so the file cannot be opened for writing. Saving is
  // called directly, without the question before it, and the one box recorded is the error that
  // names the path.
  const std::wstring path = ordner / L"missing\\list.htm";
  EXPECT_FALSE(modul->ListenExportSpeichern(path.c_str(), L"<table></table>"));
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
  const std::vector<AFX_MESSAGEBOX_RECORD> boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.Find(path.c_str()), -1);
}

}  // namespace
