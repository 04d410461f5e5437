/*
 * Checks the spreadsheet export in HTML form byte for byte and works its dialogs through real
 * windows. The writing tests put a helper over an atomic text file, write, commit or close, and
 * compare what is read back from a temporary folder. The tests that show a window start a driver
 * thread first and then make the blocking call, so that the thread can press the button that ends
 * it. Leaving the driver's scope joins the thread, and values it stored are read after that. Tests
 * that change the resource language or the C runtime locale put it back, because both outlive a
 * test.
 */
#include <gtest/gtest.h>

#include <elsket/elsket.h>

#include "elsket/ExcelFileHelper.h"
#include "elsket/ExcelFileSaveAsDialog.h"
#include "support/FailingStep.h"
#include "support/TempFolder.h"

#include <atomic>
#include <clocale>
#include <functional>
#include <string>
#include <thread>

using testsupport::TempFolder;

namespace {

using testsupport::W;

using testsupport::ReadAll;

// Acts from a second thread on the first visible dialog window that the
// calling thread shows (a file dialog or a message box), after it settled.
class DialogDriver {
public:
  // The capture of the thread id is evaluated in the constructor, not in the new thread. The
  // driver must therefore be created on the thread that will show the dialog, and before the
  // blocking call.
  explicit DialogDriver(std::function<void(HWND)> action)
      : m_thread([this, action, owner = GetCurrentThreadId()] {
          // 200 turns of 50 ms give a dialog about ten seconds to appear. After that the thread
          // ends without calling the action, and Found() stays false.
          for (int i = 0; i < 200 && !m_found; ++i) {
            Sleep(50);
            HWND dialog = nullptr;
            EnumThreadWindows(
                owner,
                [](HWND hWnd, LPARAM found) -> BOOL {
                  wchar_t name[16] = {};
                  GetClassNameW(hWnd, name, 16);
                  // #32770 is the window class the system gives its dialogs, message boxes
                  // included. An invisible one is passed over, as it may still be under
                  // construction.
                  if (wcscmp(name, L"#32770") == 0 && IsWindowVisible(hWnd)) {
                    *reinterpret_cast<HWND*>(found) = hWnd;
                    return FALSE;
                  }
                  return TRUE;
                },
                reinterpret_cast<LPARAM>(&dialog));
            if (dialog) {
              Sleep(300);
              // Set before the action runs, because the action usually closes the dialog: once the
              // blocking call has returned, Found() is then already true. It also ends the search
              // loop, so the action runs at most once.
              m_found = true;
              action(dialog);
            }
          }
        }) {}
  // Waits for the action to finish, so locals it captured by reference stay alive long enough and
  // can be read without a lock afterwards. If no dialog comes, this takes the rest of the ten
  // seconds.
  ~DialogDriver() { m_thread.join(); }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  bool Found() const { return m_found; }

private:
  // Must stay declared before m_thread: members are initialized in this order, and the thread
  // reads the flag as soon as it starts.
  std::atomic<bool> m_found{false};
  std::thread m_thread;
};

// Reads by message, which also gives the contents of edit fields. Called from the driver's thread,
// it blocks until the dialog's thread handles the message. Text beyond 511 characters is cut off.
std::wstring Text(HWND hWnd) {
  wchar_t text[512] = {};
  SendMessageW(hWnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
  return text;
}

// A descendant of the dialog of that class whose text is the given one.
HWND FindControl(HWND dialog, const wchar_t* className, const std::wstring& text) {
  // Carries the search terms in and the result out through the one LPARAM; the callback must be a
  // lambda without captures to convert to a plain function pointer.
  struct Query {
    const wchar_t* className;
    const std::wstring* text;
    HWND found;
  } query{className, &text, nullptr};
  EnumChildWindows(
      dialog,
      [](HWND hWnd, LPARAM context) -> BOOL {
        auto* q = reinterpret_cast<Query*>(context);
        wchar_t name[64] = {};
        GetClassNameW(hWnd, name, 64);
        // Window class names ignore case, so "Edit" and "EDIT" are the same; the text has to match
        // exactly. The first match ends the enumeration.
        if (_wcsicmp(name, q->className) == 0 && Text(hWnd) == *q->text) {
          q->found = hWnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&query));
  // Null if no control matched.
  return query.found;
}

// The texts of all the dialog's controls, one after the other.
std::wstring AllTexts(HWND dialog) {
  std::wstring texts;
  EnumChildWindows(
      dialog,
      [](HWND hWnd, LPARAM context) -> BOOL {
        *reinterpret_cast<std::wstring*>(context) += Text(hWnd) + L"|";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

class ExcelExportTest : public testing::Test {
protected:
  // The expected captions and messages are the English ones, whatever language the machine uses.
  void SetUp() override { AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL)); }
  void TearDown() override { AfxSetResourceLanguage(0); }

  // Writes through a helper in a German user locale and returns the bytes
  // without the UTF-8 mark.
  std::string Written(const std::function<void(CExcelFileHelper&)>& write) {
    const std::wstring path = m_folder / L"cells.htm";
    FileIO::CAtomicTextFile file;
    EXPECT_TRUE(file.Open(path.c_str()));
    {
      // The inner scope ends the helper before the commit, so nothing can be written through it
      // afterwards.
      CExcelFileHelper helper(file, "German_Germany.1252");
      write(helper);
    }
    EXPECT_TRUE(file.Commit());
    const std::string bytes = ReadAll(path);
    // rfind with position 0 tests the start alone: it gives 0 if the mark is there and npos
    // otherwise, without searching the rest.
    EXPECT_EQ(0u, bytes.rfind("\xEF\xBB\xBF", 0));
    // substr(3) throws on a string shorter than three bytes; the check lets a failed write show up
    // as a plain mismatch.
    return bytes.size() >= 3 ? bytes.substr(3) : bytes;
  }

  // A new fixture object, and so a new folder, for each test. Repeated calls of Written() within
  // one test replace the same cells.htm.
  TempFolder m_folder;
};

// The fixed header text is cut where the worksheet name goes in. Its mix of \n and \r\n is part of
// the expected bytes, so line ends must not be evened out here.
const char kHeaderStart[] =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
    "xmlns=\"http://www.w3.org/TR/REC-html40\">\r\n"
    "\r\n"
    "<head>\n"
    "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\n"
    "<meta name=ProgId content=Excel.Sheet>\n"
    "<meta name=Generator content=\"Microsoft Excel 9\">\n"
    "<!--[if gte mso 9]><xml>\n"
    " <x:ExcelWorkbook>\n"
    "  <x:ExcelWorksheets>\n"
    "   <x:ExcelWorksheet>\n"
    "    <x:Name>";
const char kHeaderMiddle[] =
    "</x:Name>\n"
    "    <x:WorksheetOptions>\n"
    "     <x:DefaultColWidth>10</x:DefaultColWidth>\n"
    "    </x:WorksheetOptions>\n"
    "   </x:ExcelWorksheet>\n"
    "  </x:ExcelWorksheets>\n"
    " </x:ExcelWorkbook>\n"
    "</xml><![endif]-->\r\n"
    "<title>";

// The name appears twice, as worksheet name and in <title>, while the title goes into the <h1>.
std::string Header(const std::string& title, const std::string& name) {
  return kHeaderStart + name + kHeaderMiddle + name + "</title>\n</head>\r\n\r\n<body>\n\n<h1>" + title +
         "</h1>\r\n\r\n";
}

// A whole small export: header, chapter, table with a header row and a row
// of text, number and integer cells, footer.
TEST_F(ExcelExportTest, WorksheetFileHasTheOfficeHeaderTablesAndFooter) {
  const std::wstring path = m_folder / L"export.htm";
  FileIO::CAtomicTextFile file;
  CExcelFileHelper helper(file, "German_Germany.1252");
  // Opens the file itself, so the file is handed over unopened. The literal is split because a hex
  // escape takes in every hex digit that follows: unsplit, the f of "fstand" would become part of
  // the character code.
  ASSERT_TRUE(helper.CreateExcelFile(path.c_str(), L"Pr\x00FC" L"fstand 3", L"Kennwerte"));
  helper.WriteChapterHeader(L"Ergebnisse", 2);
  helper.WriteTableStart();
  helper.WriteText(L"<tr>");
  helper.WriteTableHeadCell(L"Name");
  helper.WriteTableHeadCell(L"Wert", L"width=80");
  helper.WriteLine(L"</tr>");
  helper.WriteText(L"<tr>");
  helper.WriteTableCell(L"Drehzahl");
  // The number is written twice: 1234.500000 with a point for the spreadsheet, and 1234,5 with the
  // German comma as the visible text.
  helper.WriteTableCell(1234.5f);
  helper.WriteTableCellInt(-42);
  helper.WriteLine(L"</tr>");
  helper.WriteTableEnd();
  helper.WriteHtmlTag(L"p", L"Ende");
  // Writes the footer and commits; the target can be read back complete from here on.
  EXPECT_TRUE(helper.CloseExcelFile());

  const std::string expected =
      "\xEF\xBB\xBF" + Header("Pr\xC3\xBC" "fstand 3", "Kennwerte") +
      "\r\n<h2>Ergebnisse</h2>\r\n\r\n"
      "<table x:str border=0 cellpadding=0 cellspacing=0 width=240 "
      "style='border-collapse:collapse;table-layout:fixed;width:180pt'>\r\n"
      "<tr><th>Name</th><th width=80>Wert</th></tr>\r\n"
      "<tr><td>Drehzahl</td><td align=right x:num=\"1234.500000\">1234,5</td>"
      "<td align=right x:num=\"-42\">-42</td></tr>\r\n"
      "</table>\r\n\r\n"
      "<p>Ende</p>\r\n"
      "\r\n</body>\r\n</html>\r\n";
  EXPECT_EQ(expected, ReadAll(path));
}

// An export that fails at the flush or the replacing move, or whose footer
// cannot be written, reports it and leaves the old file and no temporary one.
TEST_F(ExcelExportTest, AFailedCloseKeepsTheOldFile) {
  using Step = FileIO::CAtomicFile::Step;
  const std::wstring path = m_folder / L"export.htm";
  for (Step step : {Step::Write, Step::Flush, Step::Replace}) {
    // Each step starts from the same old file of ten bytes, which the checks below look for.
    ASSERT_TRUE(testsupport::MakeFile(path, 10, 0, 'o'));
    FileIO::CAtomicTextFile file;
    CExcelFileHelper helper(file, "German_Germany.1252");
    ASSERT_TRUE(helper.CreateExcelFile(path.c_str(), L"Report"));
    helper.WriteTableStart();
    // Armed after the header and the table start are written, so the failure falls into
    // CloseExcelFile() and not into the set-up.
    testsupport::CFailingStep failing(step);
    EXPECT_FALSE(helper.CloseExcelFile()) << static_cast<int>(step);
    EXPECT_EQ(ReadAll(path), "oooooooooo") << static_cast<int>(step);
    // Checked while file and helper still exist: the failed close itself has to remove the
    // temporary file, not a destructor.
    EXPECT_EQ(testsupport::FileNames(m_folder), std::vector<std::wstring>{L"export.htm"}) << static_cast<int>(step);
  }
}

// A worksheet name left out and an empty one are treated alike.
TEST_F(ExcelExportTest, HeaderWithoutWorksheetNameUsesTheTitle) {
  EXPECT_EQ(Header("Report", "Report"), Written([](CExcelFileHelper& h) { h.WriteStandardHeader(L"Report"); }));
  EXPECT_EQ(Header("Report", "Report"), Written([](CExcelFileHelper& h) { h.WriteStandardHeader(L"Report", L""); }));
}

// The visible text has six significant digits: 12345678 becomes 1,23457e+07, while x:num keeps
// 12345678.000000. Integer cells do not take this short form, in which 1000000 would read 1e+06.
// Extra attributes follow x:num inside the tag.
TEST_F(ExcelExportTest, CellsCarryTheExactValueAndTheLocalText) {
  const struct {
    std::function<void(CExcelFileHelper&)> write;
    const char* text;
  } cases[] = {
      {[](CExcelFileHelper& h) { h.WriteTableCell(1234.5f); },
       "<td align=right x:num=\"1234.500000\">1234,5</td>"},
      {[](CExcelFileHelper& h) { h.WriteTableCell(1234.5f, L"bgcolor=#FF0000"); },
       "<td align=right x:num=\"1234.500000\" bgcolor=#FF0000>1234,5</td>"},
      {[](CExcelFileHelper& h) { h.WriteTableCell(-0.00125f); },
       "<td align=right x:num=\"-0.001250\">-0,00125</td>"},
      {[](CExcelFileHelper& h) { h.WriteTableCell(12345678.0f); },
       "<td align=right x:num=\"12345678.000000\">1,23457e+07</td>"},
      {[](CExcelFileHelper& h) { h.WriteTableCellInt(1000000); },
       "<td align=right x:num=\"1000000\">1000000</td>"},
      {[](CExcelFileHelper& h) { h.WriteTableCell(L"a"); h.WriteTableCell(L"b", L"colspan=2"); },
       "<td>a</td><td colspan=2>b</td>"},
      {[](CExcelFileHelper& h) { h.WriteTableHeadCell(L"h"); }, "<th>h</th>"},
      {[](CExcelFileHelper& h) { h.WriteChapterHeader(L"T", 2); }, "\r\n<h2>T</h2>\r\n\r\n"},
      {[](CExcelFileHelper& h) { h.WriteHtmlTag(L"b", L"bold"); }, "<b>bold</b>\r\n"},
      {[](CExcelFileHelper& h) { h.WriteStandardFooter(); }, "\r\n</body>\r\n</html>\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.text, Written(c.write));
}

// The value for the spreadsheet stays in the "C" form whatever the C
// runtime's own locale is.
TEST_F(ExcelExportTest, SpreadsheetValueIgnoresTheRuntimeLocale) {
  // Copied into a string, because a later setlocale call may overwrite the buffer behind the
  // returned pointer.
  const std::string saved = setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(nullptr, setlocale(LC_NUMERIC, "German_Germany.1252"));
  const std::string text = Written([](CExcelFileHelper& h) { h.WriteTableCell(0.5f); });
  // Put back before the comparison, so the rest of the test runs in the former locale.
  setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ("<td align=right x:num=\"0.500000\">0,5</td>", text);

  // The user's default locale of this process (not German here) for the text.
  const std::wstring path = m_folder / L"default.htm";
  FileIO::CAtomicTextFile file;
  ASSERT_TRUE(file.Open(path.c_str()));
  {
    CExcelFileHelper helper(file);
    helper.WriteTableCell(0.5f);
  }
  ASSERT_TRUE(file.Commit());
  const std::string bytes = ReadAll(path);
  // Looks at x:num alone, since the visible text depends on the user's locale on the machine.
  EXPECT_NE(std::string::npos, bytes.find("x:num=\"0.500000\"")) << bytes;
}

// A Windows colour value holds red in its lowest byte, so the bytes are turned round for HTML:
// RGB(0x12, 0x34, 0x56) is the number 0x563412 and gives #123456.
TEST_F(ExcelExportTest, HexColorCodeIsRedGreenBlue) {
  FileIO::CAtomicTextFile file;
  CExcelFileHelper helper(file);
  EXPECT_STREQ(L"#FF0000", helper.HexColorCode(0x0000FF));
  EXPECT_STREQ(L"#123456", helper.HexColorCode(RGB(0x12, 0x34, 0x56)));
  EXPECT_STREQ(L"#000000", helper.HexColorCode(0));
}

TEST_F(ExcelExportTest, FileOfOtherCodePageGetsItsMark) {
  const std::wstring path = m_folder / L"wide.htm";
  FileIO::CAtomicTextFile file(CUnicodeFile::CodePageUtf16);
  CExcelFileHelper helper(file);
  ASSERT_TRUE(helper.CreateExcelFile(path.c_str(), L"T"));
  ASSERT_TRUE(helper.CloseExcelFile());
  const std::string bytes = ReadAll(path);
  ASSERT_GE(bytes.size(), 12u);
  // Two bytes of mark and five characters of two bytes make 12. The length is passed explicitly,
  // as the literal would otherwise end at its first zero byte.
  EXPECT_EQ(std::string("\xFF\xFE<\0h\0t\0m\0l\0", 12), bytes.substr(0, 12));
}

// A file that cannot be created is reported in a box and gives false.
TEST_F(ExcelExportTest, FileThatCannotBeCreatedGivesFalse) {
  const std::wstring path = m_folder / L"missing-folder\\export.htm";
  FileIO::CAtomicTextFile file;
  CExcelFileHelper helper(file);
  std::wstring shown;
  {
    // Has to exist before CreateExcelFile() is called, which does not return until the box is
    // closed.
    DialogDriver driver([&](HWND box) {
      shown = AllTexts(box);
      // Posted, not sent: the driver does not wait while the box closes.
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(helper.CreateExcelFile(path.c_str(), L"T"));
  }
  EXPECT_FALSE(testsupport::Exists(path));
  EXPECT_NE(std::wstring::npos, shown.find(L"Error when opening file " + path)) << shown;
}

// ---------------------------------------------------------- save dialog

TEST_F(ExcelExportTest, DialogStartsWithItsDefaults) {
  CExcelFileSaveAsDialog dialog(L"Kurven: 1/2.htm");
  CString cleaned(L"Kurven: 1/2.htm");
  FileIO::sanitizeFileName(cleaned);
  EXPECT_EQ(W(cleaned), W(dialog.FileName()));
  // Makes sure the cleaning changed the name at all; the comparison above would also hold if it
  // did nothing.
  EXPECT_NE(L"Kurven: 1/2.htm", W(dialog.FileName()));
  EXPECT_EQ(L"Save export file as", W(dialog.Title()));
  EXPECT_EQ(L"C:\\tmp", W(dialog.InitialFolder()));
  EXPECT_EQ(L"htm", W(dialog.DefaultExtension()));
  EXPECT_EQ(CExcelFileSaveAsDialog::FormatHtml, dialog.ExportFormat());
  EXPECT_TRUE(dialog.IncludeColumnHeaders());
  EXPECT_EQ(L"; ", W(dialog.CsvSeparator()));

  CExcelFileSaveAsDialog given(L"default.htm", L"D:\\out", L"given.csv", L"Export");
  EXPECT_EQ(L"given.csv", W(given.FileName()));
  EXPECT_EQ(L"Export", W(given.Title()));
  EXPECT_EQ(L"D:\\out", W(given.InitialFolder()));
  // Empty strings count as not given: the default name and the default folder take their place.
  CExcelFileSaveAsDialog empty(L"default.htm", L"", L"", L"");
  EXPECT_EQ(L"default.htm", W(empty.FileName()));
  EXPECT_EQ(L"C:\\tmp", W(empty.InitialFolder()));

  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  CExcelFileSaveAsDialog german(L"x.htm");
  EXPECT_EQ(L"Export-Datei speichern unter", W(german.Title()));
}

TEST_F(ExcelExportTest, FormatFollowsTheFileNameAndTheChoice) {
  // The ending is compared without case. Unknown, missing, empty and null names give 0, and so
  // does a dot in a folder name, as in C:\a.csv\file.
  const struct {
    const wchar_t* name;
    int format;
  } names[] = {
      {L"report.csv", 2}, {L"REPORT.CSV", 2}, {L"notes.txt", 1}, {L"sheet.htm", 0}, {L"sheet.xls", 0},
      {L"noextension", 0}, {L"C:\\a.csv\\file", 0}, {L"", 0}, {nullptr, 0},
  };
  for (const auto& n : names)
    EXPECT_EQ(n.format, CExcelFileSaveAsDialog::FormatOfFileName(n.name)) << (n.name ? n.name : L"null");

  CExcelFileSaveAsDialog dialog(L"x.htm");
  dialog.TakeFileName(L"report.csv");
  EXPECT_EQ(CExcelFileSaveAsDialog::FormatCsv, dialog.ExportFormat());
  // Choosing a type overrides the format taken from the file name and changes the default
  // extension with it.
  dialog.OnItemSelected(CExcelFileSaveAsDialog::IdFormatChoice, 1003);
  EXPECT_EQ(CExcelFileSaveAsDialog::FormatText, dialog.ExportFormat());
  EXPECT_EQ(L"txt", W(dialog.DefaultExtension()));
  dialog.OnItemSelected(CExcelFileSaveAsDialog::IdFormatChoice, 1004);
  EXPECT_EQ(L"csv", W(dialog.DefaultExtension()));
  dialog.OnItemSelected(CExcelFileSaveAsDialog::IdFormatChoice, 1002);
  EXPECT_EQ(CExcelFileSaveAsDialog::FormatHtml, dialog.ExportFormat());
  EXPECT_EQ(L"htm", W(dialog.DefaultExtension()));
  dialog.OnItemSelected(1005, 1004);  // another control
  EXPECT_EQ(CExcelFileSaveAsDialog::FormatHtml, dialog.ExportFormat());
  // Without a shown dialog the handlers read nothing and accept.
  dialog.OnTypeChange();
  EXPECT_FALSE(dialog.OnFileNameOK());

  dialog.TakeControlValues(false, L"");
  EXPECT_FALSE(dialog.IncludeColumnHeaders());
  EXPECT_EQ(L"; ", W(dialog.CsvSeparator()));
  dialog.TakeControlValues(true, L"\t");
  EXPECT_TRUE(dialog.IncludeColumnHeaders());
  EXPECT_EQ(L"\t", W(dialog.CsvSeparator()));
  // The separator before this was a tab, so the result shows that null brings back the default and
  // does not keep the last value.
  dialog.TakeControlValues(true, nullptr);
  EXPECT_EQ(L"; ", W(dialog.CsvSeparator()));
}

// The real dialog, headless: the type, the name, the check box and the
// separator are set through the controls' messages, then Save is pressed.
TEST_F(ExcelExportTest, DialogReturnsTheChoiceMadeInItsControls) {
  const std::wstring folder = m_folder.Path();
  CExcelFileSaveAsDialog dialog(L"Export.htm", folder.c_str());
  std::wstring caption;
  bool controlsFound = false;
  const std::string saved = setlocale(LC_NUMERIC, nullptr);
  // A numeric locale other than "C" is set first, so that the check for "C" at the end shows an
  // effect of the dialog and not the state it started in.
  ASSERT_NE(nullptr, setlocale(LC_NUMERIC, "German_Germany.1252"));
  INT_PTR result;
  {
    DialogDriver driver([&](HWND window) {
      caption = Text(window);
      // The controls are found by the texts they show at the start, so all four must be looked up
      // before any is changed.
      HWND name = FindControl(window, L"Edit", L"Export.htm");
      HWND type = FindControl(window, L"ComboBox", L"Html files");
      HWND headers = FindControl(window, L"Button", L"Include column headers in text/csv export:");
      HWND separator = FindControl(window, L"Edit", L"; ");
      controlsFound = name && type && headers && separator;
      if (controlsFound) {
        // Without extension: the chosen type gives it.
        SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"report"));
        SendMessageW(type, CB_SETCURSEL, 2, 0);
        // CB_SETCURSEL does not notify the parent window, so the message a user's choice would
        // cause is sent by hand.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(type), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(type));
        SendMessageW(headers, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageW(separator, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L","));
      }
      // If a control is missing, the dialog is cancelled, so that DoModal() returns and the test
      // fails instead of hanging.
      PostMessageW(window, WM_COMMAND, MAKEWPARAM(controlsFound ? IDOK : IDCANCEL, BN_CLICKED), 0);
    });
    result = dialog.DoModal();
    EXPECT_TRUE(driver.Found());
  }
  // Read before the locale is restored, and both come before the first ASSERT, which would leave
  // the test early with the German locale still set.
  const std::string after = setlocale(LC_NUMERIC, nullptr);
  setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(L"Save export file as", caption);
  ASSERT_TRUE(controlsFound);
  ASSERT_EQ(IDOK, result);
  // The typed name "report" has no extension; the csv type adds it. The folder path already ends
  // with its separator.
  EXPECT_EQ(folder + L"report.csv", W(dialog.GetPathName()));
  EXPECT_EQ(CExcelFileSaveAsDialog::FormatCsv, dialog.ExportFormat());
  EXPECT_FALSE(dialog.IncludeColumnHeaders());
  EXPECT_EQ(L",", W(dialog.CsvSeparator()));
  EXPECT_EQ("C", after);
}

TEST_F(ExcelExportTest, CancelledDialogsGiveNoName) {
  const std::wstring folder = m_folder.Path();
  {
    CExcelFileSaveAsDialog dialog(L"Export.htm", folder.c_str());
    DialogDriver driver([](HWND window) { PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(dialog.GetPathName().IsEmpty());
  }
  // Filled beforehand to show that cancelling leaves the caller's string alone.
  CString result(L"unchanged");
  std::wstring caption;
  {
    DialogDriver driver([&](HWND window) {
      caption = Text(window);
      PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    // Null for the title gives the default caption checked below.
    EXPECT_FALSE(CExcelFileHelper::AskForHtmlFilename(result, nullptr, nullptr, folder.c_str()));
  }
  EXPECT_EQ(L"Save Html file as", caption);
  EXPECT_EQ(L"unchanged", W(result));
}

TEST_F(ExcelExportTest, HtmlFileNameDialogGivesTheFullPath) {
  const std::wstring folder = m_folder.Path();
  CString result;
  std::wstring caption;
  std::wstring shownName;
  {
    DialogDriver driver([&](HWND window) {
      caption = Text(window);
      // Found by its text, so shownName stays empty if the suggested name did not reach the edit
      // field. OK is pressed either way, and the dialog closes.
      if (HWND name = FindControl(window, L"Edit", L"Kennwerte.htm"))
        shownName = Text(name);
      PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    ASSERT_TRUE(CExcelFileHelper::AskForHtmlFilename(result, L"Kennwerte.htm", L"Tabelle speichern", folder.c_str()));
  }
  EXPECT_EQ(L"Tabelle speichern", caption);
  EXPECT_EQ(L"Kennwerte.htm", shownName);
  EXPECT_EQ(folder + L"Kennwerte.htm", W(result));
}

}  // namespace
