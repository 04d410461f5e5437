// The defect-report collector: its line scanner on reports built byte by
// byte in UTF-8 and UTF-16 with their marks and in ANSI without one, and the
// collector on SQLite with the procedures' stand-ins (the measurement, its
// defects and blob, priorities, the bench translation, a report dropped
// twice, packages, held and damaged reports, the procedure call, a
// collector that connects late, database failures); the library's
// registration table.
#include <wessamir/wessamir.h>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleMaker.h>
#include <cadrimo/SpecialModeClient.h>
#include <db/ado/Ado.h>
#include <elsket/UnicodeFile.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <yrvenne/CentralMessageService.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "WessamirDialogSupport.h"
#include "support/DbTestSupport.h"
#include "support/TempFolder.h"
#include "support/TextBytes.h"
#include "support/UiTestHelpers.h"

namespace xmlcollectortest {

using testsupport::Bytes;
using wessamirtest::W;

// Picks the byte form in which a report is written. The XML declaration in ReportLines says utf-8
// whatever is picked, so a UTF-16 or ANSI report carries a declaration that does not fit its
// bytes, and the tests expect the same values all the same.
enum class Coding { Utf8, Utf16, Ansi };

// The ANSI case leaves the switch and is served by the return below it, so a value outside the
// enumeration would also come out as code page 1252.
Bytes Encoded(const std::wstring& text, Coding coding) {
  switch (coding) {
    case Coding::Utf8:
      return testsupport::Utf8(text);
    case Coding::Utf16:
      return testsupport::Utf16(text);
    case Coding::Ansi:
      break;
  }
  return testsupport::Cp1252(text);
}

// The last line gets its line break too. A test that needs a file ending in the middle of a line
// has to cut two characters off the result.
std::wstring Joined(const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (const std::wstring& line : lines)
    text += line + L"\r\n";
  return text;
}

// The lines of a report of SN1, T1 at PS7 on 15 May 2024 at 10:15:00, then
// the extra lines before its closing tag.
std::vector<std::wstring> ReportLines(const std::vector<std::wstring>& extra = {}, const std::wstring& serial = L"SN1") {
  // The positions matter: index 5 is the date line, which the damaged-report test erases by
  // number. Date and time must also agree with kReportTime. The serial is put in as it stands,
  // without XML escaping.
  std::vector<std::wstring> lines{L"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
                                  L"<DefectReport>",
                                  L"  <Serial>" + serial + L"</Serial>",
                                  L"  <Type>T1</Type>",
                                  L"  <TestStand>PS7</TestStand>",
                                  L"  <Date d=\"15\" m=\"5\" y=\"2024\"/>",
                                  L"  <Time h=\"10\" m=\"15\" s=\"0\"/>"};
  // The extra lines come after the standard ones, so a tag repeated among them is read later than
  // its first occurrence. An error at their end still has the closing tag as its following line.
  lines.insert(lines.end(), extra.begin(), extra.end());
  lines.push_back(L"</DefectReport>");
  return lines;
}

// Two defects with their texts, after result code 0.
std::vector<std::wstring> TwoDefects(const std::wstring& firstClass = L"Mechanik",
                                     const std::wstring& secondClass = L"Mechanik") {
  // An nr of -1 leaves the report without a designated error. The class decides the priority:
  // "Abrechnung" gives 100000, while "Mechanik" or a lower-case "abrechnung" gives 255.
  return {L"  <ResultCode>0</ResultCode>",
          L"  <Error code=\"4711\" class=\"" + firstClass + L"\" nr=\"-1\">",
          L"    <Text>Lagerger\x00E4usch</Text>",
          L"  </Error>",
          L"  <Error code=\"815\" class=\"" + secondClass + L"\" nr=\"-1\">",
          L"    <Text>Dichtung undicht</Text>",
          L"  </Error>"};
}

// The statement with its N'…' literals (doubled quotes inside) taken out.
std::wstring WithoutLiterals(const std::wstring& sql) {
  // Copies the statement and shortens literals on the way: VALUES (N'O''Brien', 3) becomes VALUES
  // (N'', 3). What is left is the text the database reads as SQL. Quoted text without the leading
  // N is kept.
  std::wstring out;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] == L'N' && i + 1 < sql.size() && sql[i + 1] == L'\'') {
      // Starts behind the opening quote and stops on the closing one, which the outer loop's
      // increment then steps over. A literal that is never closed swallows the rest of the
      // statement.
      for (i += 2; i < sql.size(); ++i) {
        // Two quotes in a row stand for one quote inside the value, so the pair is skipped
        // together. Otherwise N'O''Brien' would end after the O and Brien would be taken for SQL.
        if (sql[i] == L'\'' && i + 1 < sql.size() && sql[i + 1] == L'\'')
          ++i;
        else if (sql[i] == L'\'')
          break;
      }
      out += L"N''";
      continue;
    }
    out += sql[i];
  }
  return out;
}

// The same moment as the date and time in ReportLines, taken as local time. A change to one needs
// a change to the other.
const std::int64_t kReportTime = wessamirtest::LocalSeconds(2024, 5, 15, 10, 15, 0);

// ------------------------------------------------------------------ scanner

class XmlReportScanner : public ::testing::Test {
protected:
  // The report read from a file of exactly these bytes.
  CXmlDefectReport Read(const Bytes& bytes) {
    // The file name is the same at each call, so a test that reads in a loop replaces its previous
    // report.
    const std::wstring path = m_folder / L"report.xml";
    EXPECT_TRUE(testsupport::WriteFileBytes(path, bytes));
    CXmlDefectReport report;
    // Reset comes before the scan because the tests also check members for which the report has no
    // tag, such as a test kind of -1.
    report.Reset();
    CUnicodeFile file;
    EXPECT_TRUE(file.OpenForRead(path.c_str()));
    report.Read(file);
    file.Close();
    return report;
  }
  // Goes through Joined, so the file ends with a line break. A test that needs other line ends
  // builds its bytes itself and calls the overload above.
  CXmlDefectReport Read(const std::vector<std::wstring>& lines, Coding coding = Coding::Utf8) {
    return Read(Encoded(Joined(lines), coding));
  }
  testsupport::TempFolder m_folder;
};

// The umlaut in the first text is what tells the encodings apart: U+00E4 is the single byte E4 in
// code page 1252, the two bytes C3 A4 in UTF-8 and one 16-bit unit in UTF-16.
TEST_F(XmlReportScanner, EachEncodingGivesTheSameReport) {
  for (const Coding coding : {Coding::Utf8, Coding::Utf16, Coding::Ansi}) {
    SCOPED_TRACE(static_cast<int>(coding));
    const CXmlDefectReport report = Read(ReportLines(TwoDefects(L"Abrechnung", L"abrechnung")), coding);
    EXPECT_TRUE(report.m_valid);
    EXPECT_EQ(W(report.m_serial), L"SN1");
    EXPECT_EQ(W(report.m_type), L"T1");
    EXPECT_EQ(W(report.m_testStand), L"PS7");
    EXPECT_EQ(report.m_testTime, kReportTime);
    EXPECT_TRUE(report.m_hasResultCode);
    EXPECT_EQ(report.m_resultCode, 0);
    ASSERT_EQ(report.m_errors.size(), 2u);
    EXPECT_EQ(report.m_errors[0].code, 4711);
    EXPECT_EQ(W(report.m_errors[0].text), L"Lagerger\x00E4usch");
    // The two classes differ in the case of their first letter alone. The capital one gets 100000
    // and the other 255, so the comparison is case-sensitive.
    EXPECT_EQ(report.m_errors[0].priority, 100000);
    EXPECT_EQ(report.m_errors[1].code, 815);
    EXPECT_EQ(W(report.m_errors[1].text), L"Dichtung undicht");
    EXPECT_EQ(report.m_errors[1].priority, 255);
    EXPECT_EQ(report.m_errors[1].fourth, -1);
    // Both errors carry nr="-1", which does not count as a designation. Test kind and product type
    // have no tag in this report, and -1 marks them as not given.
    EXPECT_EQ(report.m_designatedNr, -1);
    EXPECT_EQ(report.m_testKind, -1);
    EXPECT_EQ(report.m_productTypeFlags, -1);
  }
}

TEST_F(XmlReportScanner, ValidityNeedsSerialTypeAndADateAndTimeInRange) {
  // A case replaces the first occurrence of one piece of the complete report, so a refusal can be
  // put down to that piece alone. The serial split over two lines shows that a value must open and
  // close on one line.
  struct Case {
    const wchar_t* what;
    const wchar_t* from;
    const wchar_t* to;
    bool valid;
  } cases[] = {
      {L"complete", L"", L"", true},
      {L"no serial", L"<Serial>SN1</Serial>", L"<Serial></Serial>", false},
      {L"no type", L"<Type>T1</Type>", L"", false},
      {L"serial tags split over two lines", L"<Serial>SN1</Serial>", L"<Serial>SN1\r\n</Serial>", false},
      {L"no date", L"<Date d=\"15\" m=\"5\" y=\"2024\"/>", L"", false},
      {L"no time", L"<Time h=\"10\" m=\"15\" s=\"0\"/>", L"", false},
      {L"a date of two values", L"<Date d=\"15\" m=\"5\" y=\"2024\"/>", L"<Date d=\"15\" m=\"5\"/>", false},
      {L"a quote the line leaves open", L"y=\"2024\"", L"y=\"2024", false},
      {L"month 13", L"m=\"5\" y", L"m=\"13\" y", false},
      {L"day 0", L"d=\"15\"", L"d=\"0\"", false},
      {L"day 32", L"d=\"15\"", L"d=\"32\"", false},
      {L"year 1969", L"y=\"2024\"", L"y=\"1969\"", false},
      {L"hour 24", L"h=\"10\"", L"h=\"24\"", false},
      {L"minute 60", L"m=\"15\" s", L"m=\"60\" s", false},
      {L"second 60", L"s=\"0\"", L"s=\"60\"", false},
      {L"a year of many digits", L"y=\"2024\"", L"y=\"99999999999999999999\"", false},
      {L"names of the attributes do not matter", L"d=\"15\" m=\"5\" y=\"2024\"", L"a=\"15\" b=\"5\" c=\"2024\"", true},
      {L"digits end at a letter", L"d=\"15\"", L"d=\"15th\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.what)));
    std::wstring text = Joined(ReportLines());
    if (*c.from) {
      const std::size_t at = text.find(c.from);
      // Catches a pattern that no longer occurs in ReportLines. Without it the replacement would
      // be asked for at npos and throw, which ends the test without naming the case.
      ASSERT_NE(at, std::wstring::npos);
      text.replace(at, wcslen(c.from), c.to);
    }
    const CXmlDefectReport report = Read(Encoded(text, Coding::Utf8));
    EXPECT_EQ(report.m_valid, c.valid);
    // The time is compared for accepted reports alone. Renamed attributes and "15th" must still
    // give 15 May 2024, so the values are taken by their place in the tag and a number ends at its
    // first letter.
    if (c.valid) {
      EXPECT_EQ(report.m_testTime, kReportTime);
    }
  }
}

TEST_F(XmlReportScanner, NumbersSaturateAndStopAtTheFirstOtherCharacter) {
  // Blanks and one sign may lead, so "  +7" gives 7, and "12ab" stops after 12. 2147483648 is one
  // more than an int holds and becomes INT_MAX. Text without a leading number gives 0, so the
  // result cannot tell a missing number from a zero.
  struct Case {
    const wchar_t* text;
    int value;
  } cases[] = {{L"42", 42},
               {L"  +7", 7},
               {L"-12", -12},
               {L"12ab", 12},
               {L"ab", 0},
               {L"", 0},
               {L"2147483647", INT_MAX},
               {L"2147483648", INT_MAX},
               {L"99999999999999999999999", INT_MAX},
               {L"-2147483648", INT_MIN},
               {L"-99999999999999999999999", INT_MIN}};
  for (const Case& c : cases)
    EXPECT_EQ(CXmlDefectReport::Number(c.text), c.value) << testing::PrintToString(std::wstring(c.text));
}

TEST_F(XmlReportScanner, TheLineAfterAnErrorIsReadForItsTextOnly) {
  // The lines are meant to be followed in order. Error 7 uses up the line behind it, so the serial
  // there is not taken. Error 8 does the same with a line that has no text and is still added,
  // with an empty one.
  const CXmlDefectReport report =
      Read(ReportLines({L"<ResultCode>1</ResultCode><TestKind>12</TestKind><CandidateProdType>R</CandidateProdType>",
                        L"<Error code=\"7\">",
                        // searched for nothing but its text
                        L"<Serial>OTHER</Serial><Text>first</Text>",
                        L"<Error >",
                        L"<TestStand>PS9</TestStand>",
                        L"<Error code=\"8\" class=\"Abrech\" nr=\"3\">",
                        L"no text here",
                        L"<CandidateProdType>X</CandidateProdType>",
                        L"<Error code=\"9\" class=\"x\" nr=\"5\">"}));
  EXPECT_TRUE(report.m_valid);
  EXPECT_EQ(W(report.m_serial), L"SN1");
  // The "<Error " without a quoted text adds nothing and takes no line.
  EXPECT_EQ(W(report.m_testStand), L"PS9");
  EXPECT_EQ(report.m_resultCode, 1);
  EXPECT_EQ(report.m_testKind, 12);
  // R gives 2, and the unknown letter X further down leaves that value as it is.
  EXPECT_EQ(report.m_productTypeFlags, 2);
  ASSERT_EQ(report.m_errors.size(), 3u);
  EXPECT_EQ(report.m_errors[0].code, 7);
  EXPECT_EQ(W(report.m_errors[0].text), L"first");
  EXPECT_EQ(report.m_errors[0].priority, 255);
  EXPECT_EQ(report.m_errors[1].code, 8);
  EXPECT_EQ(W(report.m_errors[1].text), L"");
  // The class here is exactly "Abrech", so those six letters are enough for the high priority.
  EXPECT_EQ(report.m_errors[1].priority, 100000);
  // The last one is followed by the closing tag, which holds no text.
  EXPECT_EQ(report.m_errors[2].code, 9);
  // Errors 8 and 9 both carry an nr that is not negative, 3 and 5. The later one replaces the
  // earlier, so number and code come from error 9.
  EXPECT_EQ(report.m_designatedNr, 5);
  EXPECT_EQ(report.m_designatedCode, 9);
  EXPECT_EQ(report.m_designatedThird, -1);
}

TEST_F(XmlReportScanner, AnErrorOnTheLastLineAddsNothing) {
  std::vector<std::wstring> lines = ReportLines();
  // Stands behind the closing tag, so once the final line break is cut off nothing follows it.
  lines.push_back(L"<Error code=\"7\" class=\"Abrechnung\" nr=\"2\">");
  // The last two characters are the line break that Joined appends. An error is added after the
  // line behind it has been read, and here there is no such line.
  const CXmlDefectReport report = Read(Encoded(Joined(lines).substr(0, Joined(lines).size() - 2), Coding::Utf8));
  EXPECT_TRUE(report.m_errors.empty());
  // Its designated error was taken before the text was looked for.
  EXPECT_EQ(report.m_designatedNr, 2);
}

TEST_F(XmlReportScanner, ValuesKeep511CharactersAndLines1024) {
  // 600 characters are more than a value keeps, so the expected serial is its first 511.
  const std::wstring longSerial(600, L'S');
  // A line of 1,100 characters: its closing tag lies beyond 1,024, and the
  // rest of it is no line of its own.
  const std::wstring padding(1000, L' ');
  // The first TestStand ends at character 1,023 (11 + 1,000 + 12), so it is still found and its
  // blanks are cut to 511. The Type behind it starts at character 1,089. Were it read, on this
  // line or as a line of its own, the type would be CUT instead of T1.
  const std::vector<std::wstring> lines =
      ReportLines({L"<TestStand>" + padding + L"</TestStand><TestStand>x</TestStand>" + std::wstring(40, L' ') +
                       L"\x00E4<Type>CUT</Type>",
                   L"<Error code=\"1\" class=\"" + std::wstring(700, L'c') + L"\">",
                   L"<Text>" + std::wstring(520, L't') + L"</Text>"},
                  longSerial);
  // These characters take two bytes in UTF-16 and mostly one in UTF-8. The same expectations for
  // both mean that the limits count characters, not bytes.
  for (const Coding coding : {Coding::Utf8, Coding::Utf16}) {
    const CXmlDefectReport report = Read(lines, coding);
    EXPECT_EQ(W(report.m_serial), longSerial.substr(0, 511));
    EXPECT_EQ(report.m_testStand.GetLength(), 511);
    EXPECT_EQ(W(report.m_type), L"T1");
    ASSERT_EQ(report.m_errors.size(), 1u);
    EXPECT_EQ(report.m_errors[0].text.GetLength(), 511);
  }
  // Room for four characters holds three and the terminator, so "abcdef" becomes "abc". A
  // shortened value still counts as found. A missing opening or closing tag gives false.
  wchar_t small[4];
  EXPECT_TRUE(CXmlDefectReport::ExtractTagValue(L"<A>abcdef</A>", L"A", small, 4));
  EXPECT_EQ(std::wstring(small), L"abc");
  EXPECT_FALSE(CXmlDefectReport::ExtractTagValue(L"<A>abc", L"A", small, 4));
  EXPECT_FALSE(CXmlDefectReport::ExtractTagValue(L"abc</A>", L"A", small, 4));
}

// ---------------------------------------------------------------- collector

class XmlCollector : public wessamirdialogs::DialogFixture {
protected:
  // The order counts. The root has its dispatcher before it is created, the settings module is
  // created under the root, and the connection string and driver table are set before the first
  // statement runs.
  void SetUp() override {
    DialogFixture::SetUp();
    db::CStatementLog::Clear();
    root.ConnectCommandDispatcher(&dispatcher);
    root.Create(L"Root", nullptr);
    settingsModule.Create(L"Db", &root);
    Settings().ConnectionString(wessamirtest::TestConnectionString(testsupport::kSqliteProgId, m_file.Path()));
    // Puts the SQLite driver's entries under the SQL Server provider's name, so a lookup of that
    // name finds what fits the test database. The table outlives the test, and TearDown resets it.
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
    // The lookup tables get one row apiece before a test starts. They are filled through the
    // accessor, so the connection has to be set by now.
    Run(L"INSERT INTO TypeClassId (ID, Text) VALUES (1, 'Std')");
    Run(L"INSERT INTO BaseTypeId (ID, Text, TypeClass) VALUES (0, 'Ohne', 1)");
    Run(L"INSERT INTO ResultID (ID, Text) VALUES (1, 'i.O.')");
    Run(L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Serie')");
    // The tests append file names straight to this path, so it has to end in a backslash.
    inbox = m_inbox.Path();
  }
  // The collector goes first, while its parent modules, the driver table and the database still
  // exist.
  void TearDown() override {
    collector.reset();
    // This switch belongs to the class and not to one accessor, so left on it would carry over
    // into the next test.
    CDatabaseAccessor::ActivateSqlCommandDebug(false);
    DialogFixture::TearDown();
    db::CDriverTable::Reset();
    // Drops the COM error object that a refused statement may have left on this thread, so a later
    // test cannot pick up its text.
    SetErrorInfo(0, nullptr);
  }

  CDatabaseConnectionData& Settings() { return settingsModule.GetSettings(); }
  // The statement has to name its column v. Without a row the result is -999, so a missing row is
  // not mistaken for a count or a value of 0.
  long Query(const std::wstring& sql) {
    CDatabaseAccessor accessor(Settings());
    CDatabaseColumnLong value(L"v");
    CDatabaseReader reader = accessor.GetDatabaseReader(sql.c_str(), {&value});
    return reader->Empty() ? -999 : value.m_value;
  }
  std::wstring QueryText(const std::wstring& sql) {
    CDatabaseAccessor accessor(Settings());
    CDatabaseColumnString value(L"v");
    CDatabaseReader reader = accessor.GetDatabaseReader(sql.c_str(), {&value});
    return reader->Empty() ? L"<none>" : W(value.m_value);
  }
  // The connection string is taken at the time of the call. After a test or a derived fixture has
  // changed it, Run and Query work on the new database.
  void Run(const std::wstring& sql) {
    CDatabaseAccessor accessor(Settings());
    accessor.ExecuteSqlCommand(sql.c_str());
  }
  // SQLite's own SQL on the test database (triggers).
  void RunRaw(const std::wstring& sql) {
    // Goes past the collector's accessor and opens the SQLite file directly, whatever the settings
    // say. A failed assertion in here ends this helper but not the test that called it.
    db::CDataSource raw;
    db::CSession session;
    ASSERT_EQ(S_OK, m_file.OpenRaw(raw));
    ASSERT_EQ(S_OK, session.Open(raw));
    db::CCommand<db::CNoAccessor> command;
    ASSERT_TRUE(SUCCEEDED(command.Open(session, sql.c_str())));
  }
  long Measurements() { return Query(L"SELECT COUNT(*) AS v FROM MainData"); }
  // Gives -999 when the serial has no measurement. The serial is put into the literal as it
  // stands, so one with an apostrophe cannot be looked up this way.
  long Ident(const std::wstring& serial = L"SN1") {
    return Query(L"SELECT PkIdent AS v FROM MainData WHERE Serial = '" + serial + L"'");
  }
  // The bytes of the measurement's blobs of kind 77, one entry per row.
  std::vector<Bytes> Blobs(long ident) {
    std::vector<Bytes> blobs;
    // Reads through ADO, which hands the blob over as a byte array, on a connection of its own
    // that is closed again before the return.
    db::ado::ConnectionPtr connection;
    connection.CreateInstance(L"ADODB.Connection");
    connection->Open(Settings().ConnectionString().GetString(), L"", L"", db::ado::adOptionUnspecified);
    const std::wstring sql =
        L"SELECT BlobLen, BlobData FROM BlobData WHERE BlobType = 77 AND FkIdent = " + std::to_wstring(ident);
    db::ado::RecordsetPtr rows = connection->Execute(sql.c_str(), nullptr, db::ado::adCmdText);
    for (; !rows->GetEOF(); rows->MoveNext()) {
      const long length = static_cast<long>(rows->GetFields()->GetItem(_variant_t(0L))->GetValue());
      const _variant_t data = rows->GetFields()->GetItem(_variant_t(1L))->GetValue();
      Bytes bytes;
      // A value that is not a byte array, such as NULL, leaves the entry empty. The length check
      // below then fails unless the row also claims a length of 0.
      if (data.vt == (VT_ARRAY | VT_UI1)) {
        // The bound is the last index, so the number of bytes is one more. Starting at -1 gives
        // zero bytes if the bound cannot be read.
        LONG upper = -1;
        SafeArrayGetUBound(data.parray, 1, &upper);
        void* raw = nullptr;
        SafeArrayAccessData(data.parray, &raw);
        bytes.assign(static_cast<unsigned char*>(raw), static_cast<unsigned char*>(raw) + upper + 1);
        // The array stays locked between access and this call, so the bytes are copied out before
        // it.
        SafeArrayUnaccessData(data.parray);
      }
      // The stored length has to agree with the bytes actually stored.
      EXPECT_EQ(static_cast<std::size_t>(length), bytes.size());
      blobs.push_back(bytes);
    }
    connection->Close();
    return blobs;
  }

  // The collector as "$Create" leaves it, its inbox the test's folder.
  void MakeCollector() {
    // Settings a test wants the collector to start with must be in the store before this call,
    // because "$Create" reads them. Changes made through Dialog() belong after it.
    collector = std::make_unique<CProdDbXmlCollector>();
    collector->SetUserIfName(L"Defect reports");
    collector->Create(L"Xml", &settingsModule);
    // The inbox is stored before "$Create" for the same reason. Set later, it would not be the
    // folder the collector starts with.
    CSeaBase::ApplicationSea()->LookupSetString(L"Xml-Inbox", CString(inbox.c_str()), 0);
    collector->OnSpecialMode(CSpecialModeClient::modeCreate, nullptr, mcCreate, nullptr);
    ASSERT_TRUE(collector->Connected());
    // Messages and statements from the start-up are thrown away, so a test can count exactly what
    // its own ticks produce.
    messages.clear();
    db::CStatementLog::Clear();
  }
  CProdDbCollectorDialog& Dialog() { return *collector->m_dialog; }
  // Fires the timer once and returns how many reports are still in the inbox. 0 means that the
  // pass took them all, whether they were deleted or moved to a subfolder.
  int Tick() {
    collector->OnTimerInput(0, nullptr, nullptr, nullptr);
    return Count(L"*.xml");
  }

  // Returns the bytes as written, so that a test can compare them with the stored blob. The name
  // decides whether the collector looks at the file.
  Bytes Drop(const std::wstring& name, const std::vector<std::wstring>& lines, Coding coding = Coding::Utf8) {
    const Bytes bytes = Encoded(Joined(lines), coding);
    EXPECT_TRUE(testsupport::WriteFileBytes(inbox + name, bytes));
    return bytes;
  }
  // Takes a path relative to the inbox, so it serves for files in the backup and garbage folders
  // too.
  bool Exists(const std::wstring& relative) const {
    return GetFileAttributesW((inbox + relative).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // Looks at the inbox alone and not at its subfolders, so a report moved to backup no longer
  // counts.
  int Count(const std::wstring& pattern) const {
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((inbox + pattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
      return 0;
    int n = 0;
    // The first match has already been delivered by FindFirstFileW, so it is counted before the
    // next one is asked for.
    do
      ++n;
    while (FindNextFileW(search, &data));
    FindClose(search);
    return n;
  }
  // Searching backwards from position 0 can match at the very start alone, which makes this a test
  // for the beginning of the text. The order of output is kept.
  std::vector<wessamirtest::Message> Starting(const std::wstring& head) const {
    std::vector<wessamirtest::Message> found;
    for (const wessamirtest::Message& m : messages)
      if (m.text.rfind(head, 0) == 0)
        found.push_back(m);
    return found;
  }
  // Works like Starting, but on the statement log, which MakeCollector empties.
  std::vector<std::wstring> Statements(const std::wstring& head) const {
    std::vector<std::wstring> found;
    for (const std::wstring& text : db::CStatementLog::Texts())
      if (text.rfind(head, 0) == 0)
        found.push_back(text);
    return found;
  }

  // Members are destroyed in reverse order, so the collector, declared last, goes before the
  // modules above it, and the database file goes after them.
  testsupport::SqliteDb m_file{L"proddb-sqlite.sql"};
  testsupport::ProductionProcedures procedures;
  testsupport::TempFolder m_inbox;
  std::wstring inbox;
  CCommandDispatcher dispatcher;
  CModule root;
  CDatabaseSettingsModule settingsModule;
  std::unique_ptr<CProdDbXmlCollector> collector;
};

TEST_F(XmlCollector, CreateReadsItsSettingsAndShutdownWritesThem) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  // The index selects the setting: 1 is the move to backup, 2 the package size, 3 the log files
  // and 4 the move to garbage. Entry 0 has no check of its own after loading.
  const int given[] = {1, 1, 7, 0, 1};
  for (int i = 0; i < 5; ++i)
    sea->LookupSetInt(L"Xml-Verbose", given[i], i);
  sea->LookupSetBool(L"CollectorModule-TestPropsEintragen", false, 0);
  MakeCollector();
  EXPECT_FALSE(collector->m_testProperties);
  EXPECT_EQ(Dialog().m_moveToBackup, 1);
  EXPECT_EQ(Dialog().m_archivesPerBatch, 7);
  EXPECT_EQ(Dialog().m_writeLogFiles, 0);
  EXPECT_EQ(Dialog().m_moveToGarbage, 1);
  // The test does not set this path, and a missing entry would come back as "?". Finding the
  // folder name means that the start-up stores its default.
  EXPECT_EQ(W(sea->LookupGetString(L"Xml-LogbuchPfad", 0, L"?")), L"Logbuch\\");
  ASSERT_NE(collector->ErrorTable(), nullptr);
  EXPECT_TRUE(collector->ErrorTable()->m_hasXmlRejectSort);

  Dialog().m_archivesPerBatch = 9;
  collector->OnSpecialMode(CSpecialModeClient::modeShutdown, nullptr, mcShutdown, nullptr);
  // Entry 2 is the 9 set just before the shutdown and not the 7 that was read. Entry 0 is expected
  // as 0 although 1 was given.
  const int saved[] = {0, 1, 9, 0, 1};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(sea->LookupGetInt(L"Xml-Verbose", i, -1), saved[i]) << i;
}

TEST_F(XmlCollector, AReportBecomesAMeasurementWithItsFileAsBlob) {
  // Both runs use one database, so the second takes another serial. With the same one it would
  // find the first measurement and store no blob.
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    MakeCollector();
    // Set after the collector is created, since creating it reads this setting from the store and
    // would overwrite the value.
    Dialog().m_moveToBackup = keep ? 1 : 0;
    const std::wstring serial = keep ? L"SN2" : L"SN1";
    const Bytes bytes = Drop(L"report.xml", ReportLines({}, serial));
    EXPECT_EQ(Tick(), 0);
    const long ident = Ident(serial);
    ASSERT_GT(ident, 0);
    // A report without a result code gives 3. Code 0 gives 2 and code 1 gives 1, as other tests
    // here show.
    EXPECT_EQ(Query(L"SELECT Result AS v FROM MainData WHERE PkIdent = " + std::to_wstring(ident)), 3);
    // 0x100 stands alone here, because the report has no result code, no product type and no
    // defects to add a bit.
    EXPECT_EQ(Query(L"SELECT Property AS v FROM MainData WHERE PkIdent = " + std::to_wstring(ident)), 0x100);
    EXPECT_EQ(Blobs(ident), std::vector<Bytes>{bytes});
    EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM BlobInfo WHERE FkIdent = " + std::to_wstring(ident) +
                    L" AND BlobType = 77 AND BackupStatus = 0 AND BackupMedium = 0"),
              1);
    EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData"), 0);
    const auto done = Starting(L"XML-file \"" + inbox + L"report.xml\" processed without errors.");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].category, PrWin::Communication);
    EXPECT_EQ(done[0].style, PrWin::Plain);
    EXPECT_EQ(Starting(L"XML-BLOB eintragen...\n").size(), 1u);
    EXPECT_TRUE(Starting(L"XML-Fehlerberichte").empty());
    EXPECT_EQ(Exists(L"backup\\report.xml"), keep);
    EXPECT_FALSE(Exists(L"report.xml"));
    // The collector of this run is gone before the next one is created under the same name and
    // parent.
    collector.reset();
  }
}

TEST_F(XmlCollector, TheDefectsAreNumberedOnInFileOrderAtTheTestStand) {
  MakeCollector();
  Drop(L"r.xml", ReportLines(TwoDefects()), Coding::Utf16);
  Tick();
  const std::wstring ident = std::to_wstring(Ident());
  EXPECT_EQ(Query(L"SELECT Result AS v FROM MainData WHERE PkIdent = " + ident), 2);
  // 0x100 as in a plain report, plus 0x40 for this one with result code 0 and two defects.
  EXPECT_EQ(Query(L"SELECT Property AS v FROM MainData WHERE PkIdent = " + ident), 0x140);
  EXPECT_EQ(Starting(L"XML-Fehlerberichte eintragen...\n").size(), 1u);
  EXPECT_EQ(Query(L"SELECT FkInternCode AS v FROM ErrorData WHERE Nr = 0 AND FkIdent = " + ident), 4711);
  EXPECT_EQ(Query(L"SELECT FkInternCode AS v FROM ErrorData WHERE Nr = 1 AND FkIdent = " + ident), 815);
  // The location is the fixed word TestStand and not the stand's name PS7 from the report.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData e JOIN LocationId l ON l.ID = e.FkLocation "
                  L"WHERE l.Text = 'TestStand'"),
            2);
  EXPECT_EQ(QueryText(L"SELECT Text AS v FROM ErrorCodes WHERE PkInternCode = 4711"), L"Lagerger\x00E4usch");
  // Neither class begins with "Abrech": no priority row.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorPriorityInfo"), 0);
  const auto defects = Starting(L"Defect code: ");
  ASSERT_EQ(defects.size(), 2u);
  EXPECT_EQ(defects[0].text, L"Defect code: 4711, Text: Lagerger\x00E4usch.\n");
  EXPECT_EQ(defects[1].text, L"Defect code: 815, Text: Dichtung undicht.\n");
  EXPECT_EQ(defects[0].category, PrWin::Communication);
  EXPECT_EQ(defects[0].style, PrWin::Plain);
}

TEST_F(XmlCollector, PrioritiesFlagsAndTheDesignatedError) {
  MakeCollector();
  // The flags are sums: code 1 adds 0x20 to 0x100, R adds 2 and N adds 1, so A3 gives 0x122. Code
  // 7 is none of the known ones and ends as result 3, like a report without a code.
  struct Case {
    const wchar_t* serial;
    std::vector<std::wstring> lines;
    int result;
    int flags;
  } cases[] = {
      {L"A1", TwoDefects(L"Abrechnung", L"abrechnung"), 2, 0x140},
      {L"A2", {L"<ResultCode>1</ResultCode>"}, 1, 0x120},
      {L"A3", {L"<ResultCode>1</ResultCode>", L"<CandidateProdType>R</CandidateProdType>"}, 1, 0x122},
      {L"A4", {L"<ResultCode>7</ResultCode>", L"<CandidateProdType>N</CandidateProdType>"}, 3, 0x101},
  };
  for (const Case& c : cases) {
    Drop(std::wstring(c.serial) + L".xml", ReportLines(c.lines, c.serial));
    Tick();
    const std::wstring ident = std::to_wstring(Ident(c.serial));
    EXPECT_EQ(Query(L"SELECT Result AS v FROM MainData WHERE PkIdent = " + ident), c.result) << W(c.serial);
    EXPECT_EQ(Query(L"SELECT Property AS v FROM MainData WHERE PkIdent = " + ident), c.flags) << W(c.serial);
  }
  const std::wstring first = std::to_wstring(Ident(L"A1"));
  // Only the high priority gets a row. The second error's 255 is the ordinary value and is not
  // stored, which the next check confirms.
  EXPECT_EQ(Query(L"SELECT Priority AS v FROM ErrorPriorityInfo WHERE Nr = 0 AND FkIdent = " + first), 100000);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorPriorityInfo WHERE Nr = 1 AND FkIdent = " + first), 0);

  // The designated error's row stays when the earlier defect-report rows go,
  // and the report's own rows are numbered on behind it.
  Drop(L"d.xml", ReportLines({L"<ResultCode>0</ResultCode>", L"<Error code=\"99\" class=\"x\" nr=\"4\">",
                              L"<Text>designated</Text>"},
                             L"D1"));
  Tick();
  const std::wstring designated = std::to_wstring(Ident(L"D1"));
  // One error of the file leads to two rows: number 4 as the designated error, and number 5, one
  // behind it, as the report's own entry with the same code.
  EXPECT_EQ(Query(L"SELECT FkInternCode AS v FROM ErrorData WHERE Nr = 4 AND FkIdent = " + designated), 99);
  EXPECT_EQ(Query(L"SELECT FkInternCode AS v FROM ErrorData WHERE Nr = 5 AND FkIdent = " + designated), 99);
  // The class x would give 255. The high priority here comes from the designation.
  EXPECT_EQ(Query(L"SELECT Priority AS v FROM ErrorPriorityInfo WHERE Nr = 4 AND FkIdent = " + designated), 100000);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData WHERE FkIdent = " + designated), 2);
}

TEST_F(XmlCollector, ATestStandOfTheBenchListIsEnteredUnderItsNewName) {
  // A list line is a pair of quoted names with a tab between them. PS7 is listed twice, and the
  // expected Bench7 shows that the first match counts.
  CSeaBase::ApplicationSea()->AddListLine(L"Xml-TestBench", L"\"PS1\"\t\"Bench1\"");
  CSeaBase::ApplicationSea()->AddListLine(L"Xml-TestBench", L"\"PS7\"\t\"Bench7\"");
  CSeaBase::ApplicationSea()->AddListLine(L"Xml-TestBench", L"\"PS7\"\t\"Later\"");
  MakeCollector();
  Drop(L"r.xml", ReportLines());
  Tick();
  EXPECT_EQ(QueryText(L"SELECT b.Name AS v FROM MainData m JOIN BenchId b ON b.ID = m.TestBench"), L"Bench7");
  // The literal is split after the escape because f is a hexadecimal digit and would otherwise be
  // read as part of the character number.
  const auto translated = Starting(L"Umwandlung Pr\x00FC" L"fstandsname");
  ASSERT_EQ(translated.size(), 1u);
  EXPECT_EQ(translated[0].text, L"Umwandlung Pr\x00FC" L"fstandsname: \"PS7\" -> \"Bench7\"\n");
  EXPECT_EQ(translated[0].category, PrWin::Detail);
}

TEST_F(XmlCollector, TheSameReportTwiceKeepsOneBlobAndReplacesItsDefects) {
  MakeCollector();
  // The first file is UTF-8 and the second ANSI. With the umlaut in the text their bytes differ,
  // so the blob check shows which of the two was kept.
  const Bytes first = Drop(L"r.xml", ReportLines(TwoDefects()));
  Tick();
  // Without this the blob message of the first report would still be there, and the check that the
  // second wrote none would fail.
  messages.clear();
  Drop(L"again.xml", ReportLines(TwoDefects()), Coding::Ansi);
  Tick();
  EXPECT_EQ(Measurements(), 1);
  const long ident = Ident();
  EXPECT_EQ(Blobs(ident), std::vector<Bytes>{first});
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM BlobInfo"), 1);
  EXPECT_TRUE(Starting(L"XML-BLOB").empty());
  EXPECT_EQ(Starting(L"XML-file \"" + inbox + L"again.xml\" processed without errors.").size(), 1u);
  // Two rows with a highest number of 1 mean that the earlier defects were replaced. Adding to
  // them would give four rows numbered up to 3.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData WHERE FkIdent = " + std::to_wstring(ident)), 2);
  EXPECT_EQ(Query(L"SELECT MAX(Nr) AS v FROM ErrorData WHERE FkIdent = " + std::to_wstring(ident)), 1);
  EXPECT_EQ(Count(L"*.xml"), 0);
}

TEST_F(XmlCollector, TenReportsAtThreeAPackageGoThreeATick) {
  MakeCollector();
  Dialog().m_archivesPerBatch = 3;
  for (int n = 0; n < 10; ++n)
    Drop(L"r" + std::to_wstring(n) + L".xml", ReportLines({}, L"S" + std::to_wstring(n)));
  // Neither a damaged report nor one in use counts.
  Drop(L"damaged.xml", {L"<Type>T1</Type>"});
  Drop(L"held.xml", ReportLines({}, L"HELD"));
  // A share mode of 0 keeps others from opening the file while this handle is open, so the report
  // counts as in use during the five ticks below.
  HANDLE held = CreateFileW((inbox + L"held.xml").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // Ten readable reports at three a tick give 3, 6, 9 and then the one that is left. The fifth
  // tick finds the held report alone and adds nothing.
  const long expected[] = {3, 6, 9, 10, 10};
  for (long total : expected) {
    Tick();
    EXPECT_EQ(Measurements(), total);
  }
  EXPECT_FALSE(Exists(L"damaged.xml"));
  EXPECT_TRUE(Exists(L"held.xml"));
  EXPECT_EQ(Count(L"*.xml"), 1);
  CloseHandle(held);
  // The report was left in place while it was held, so the next tick takes it as the eleventh
  // without any further step.
  Tick();
  EXPECT_EQ(Measurements(), 11);
  EXPECT_EQ(Count(L"*.xml"), 0);
}

TEST_F(XmlCollector, AnInvalidReportIsReportedLoggedAndFiledAsDamaged) {
  MakeCollector();
  const std::wstring logFolder = inbox + L"log\\";
  // The folder is made beforehand and its path ends in a backslash, to which the log file's name
  // is appended.
  CreateDirectoryW(logFolder.c_str(), nullptr);
  Dialog().m_logFolder = logFolder.c_str();
  Dialog().m_writeLogFiles = 1;
  std::vector<std::wstring> noDate = ReportLines({}, L"ND");
  // Index 5 is the date line of ReportLines. The serial and type stay, so this report fails for
  // its missing date alone.
  noDate.erase(noDate.begin() + 5);
  // The flag covers both ways of removing a damaged report: it is moved to the garbage folder, or
  // it just disappears from the inbox.
  struct Case {
    const wchar_t* name;
    std::vector<std::wstring> lines;
    bool keep;
  } cases[] = {{L"noserial.xml", ReportLines({}, L""), false}, {L"nodate.xml", noDate, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    messages.clear();
    Dialog().m_moveToGarbage = c.keep ? 1 : 0;
    Drop(c.name, c.lines);
    Tick();
    const std::wstring text = L"File \"" + inbox + c.name + L"\" is no valid XML file: Manual Parse error";
    const auto refused = Starting(text);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].text, text + L"\n");
    EXPECT_EQ(refused[0].category, PrWin::Communication);
    EXPECT_EQ(refused[0].style, PrWin::Warning);
    EXPECT_FALSE(Exists(c.name));
    EXPECT_EQ(Exists(std::wstring(L"garbage\\") + c.name), c.keep);
  }
  EXPECT_EQ(Measurements(), 0);
  WIN32_FIND_DATAW data;
  HANDLE log = FindFirstFileW((logFolder + L"Log_*.txt").c_str(), &data);
  ASSERT_NE(log, INVALID_HANDLE_VALUE);
  FindClose(log);
  // Read as raw bytes, so the search below works only if the log holds these characters as single
  // bytes. Both messages are expected in the one file found first.
  std::ifstream in((logFolder + data.cFileName).c_str(), std::ios::binary);
  const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("noserial.xml\" is no valid XML file: Manual Parse error"), std::string::npos) << logged;
  EXPECT_NE(logged.find("nodate.xml\" is no valid XML file: Manual Parse error"), std::string::npos) << logged;
}

TEST_F(XmlCollector, TheProcedureIsCalledWithTheIdentOnlyWhereTheDatabaseHasIt) {
  // The run with the procedure has to come first, since the other one takes its hook away and
  // nothing in this test puts it back.
  for (const bool present : {true, false}) {
    SCOPED_TRACE(present);
    if (!present)
      db::CProcedureHooks::Register(L"spXmlRejectSort", nullptr);
    // The collector is created after the hook is changed, because it looks for the procedure when
    // it connects and keeps the answer in its error table.
    MakeCollector();
    EXPECT_EQ(collector->ErrorTable()->m_hasXmlRejectSort, present);
    const std::wstring serial = present ? L"P1" : L"P2";
    Drop(L"r.xml", ReportLines(TwoDefects(), serial));
    Tick();
    const long ident = Ident(serial);
    if (present) {
      EXPECT_EQ(Statements(L"EXEC spXmlRejectSort"),
                std::vector<std::wstring>{L"EXEC spXmlRejectSort " + std::to_wstring(ident)});
      EXPECT_EQ(procedures.RejectSorts(), std::vector<std::int64_t>{ident});
    } else {
      EXPECT_TRUE(Statements(L"EXEC").empty());
    }
    collector.reset();
  }
}

TEST_F(XmlCollector, ReportTextsReachTheDatabaseOnlyAsValues) {
  MakeCollector();
  // The quote would end the literal if it were copied in undoubled, and the rest would then run as
  // a statement that empties the measurements.
  const std::wstring text = L"Ger\x00E4usch'); DELETE FROM MainData; --";
  Drop(L"r.xml", ReportLines({L"<ResultCode>0</ResultCode>", L"<Error code=\"12\" class=\"x\">",
                              L"<Text>" + text + L"</Text>"},
                             L"O'Brien"));
  Tick();
  EXPECT_EQ(Measurements(), 1);
  EXPECT_EQ(QueryText(L"SELECT Serial AS v FROM MainData"), L"O'Brien");
  // The error tables keep apostrophes as U+2032.
  EXPECT_EQ(QueryText(L"SELECT Text AS v FROM ErrorCodes WHERE PkInternCode = 12"),
            L"Ger\x00E4usch\x2032); DELETE FROM MainData; --");
  // The words may occur in a statement, but just inside a literal. With the literals taken out
  // they must be gone.
  for (const std::wstring& statement : db::CStatementLog::Texts())
    EXPECT_EQ(WithoutLiterals(statement).find(L"DELETE FROM MainData"), std::wstring::npos)
        << testsupport::Narrow(statement);
}

TEST_F(XmlCollector, ACollectorNotConnectedAtCreateWaitsForATickThatConnects) {
  const CString good = Settings().ConnectionString();
  // The folder in this path does not exist, so the database cannot be opened, whatever the driver.
  Settings().ConnectionString(
      wessamirtest::TestConnectionString(testsupport::kSqliteProgId, inbox + L"missing\\none.db"));
  CSeaBase::ApplicationSea()->LookupSetString(L"Xml-Inbox", CString(inbox.c_str()), 0);
  // Index 2 is the package size of 2, index 3 turns the log files on, and the rest is off.
  const int verbose[] = {0, 0, 2, 1, 0};
  for (int i = 0; i < 5; ++i)
    CSeaBase::ApplicationSea()->LookupSetInt(L"Xml-Verbose", verbose[i], i);
  // Built by hand because MakeCollector demands a connection after "$Create", which is what has to
  // fail here.
  collector = std::make_unique<CProdDbXmlCollector>();
  collector->Create(L"Xml", &settingsModule);
  {
    // The settings module offers its dialog once; the user cancels it.
    uitest::WhenShown cancel(uitest::kDialogClass, [](HWND dialog) { wessamirdialogs::Click(dialog, IDCANCEL); });
    collector->OnSpecialMode(CSpecialModeClient::modeCreate, nullptr, mcCreate, nullptr);
    EXPECT_TRUE(cancel.Fired());
  }
  EXPECT_FALSE(collector->Connected());
  EXPECT_EQ(collector->ErrorTable(), nullptr);
  for (int n = 0; n < 3; ++n)
    Drop(L"r" + std::to_wstring(n) + L".xml", ReportLines(TwoDefects(), L"L" + std::to_wstring(n)));
  // All three reports stay, since without a connection nothing is taken from the inbox or lost.
  EXPECT_EQ(Tick(), 3);
  EXPECT_EQ(collector->ErrorTable(), nullptr);

  Settings().ConnectionString(good);
  // The tick connects and works in the same pass. Three reports at two a package leave one.
  EXPECT_EQ(Tick(), 1);
  EXPECT_TRUE(collector->Connected());
  ASSERT_NE(collector->ErrorTable(), nullptr);
  EXPECT_TRUE(collector->ErrorTable()->m_hasXmlRejectSort);
  // The package size read at "$Create" still holds.
  EXPECT_EQ(Measurements(), 2);
  // Two reports with two defects each.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData"), 4);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM BlobData"), 2);
}

TEST_F(XmlCollector, ADatabaseFailureEndsThePassAndLeavesTheReport) {
  MakeCollector();
  // Refuses each new defect row, so the failure comes after the measurement has been entered.
  RunRaw(L"CREATE TRIGGER refuse_defects BEFORE INSERT ON ErrorData BEGIN SELECT RAISE(ABORT, 'defects refused'); "
         L"END");
  Drop(L"a.xml", ReportLines(TwoDefects(), L"F1"));
  Drop(L"b.xml", ReportLines(TwoDefects(), L"F2"));
  EXPECT_EQ(Tick(), 2);
  // The pass ended at the first report; its main row stays.
  EXPECT_EQ(Measurements(), 1);
  // The blob is written after the defects, so a failure there leaves none behind.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM BlobData"), 0);
  // Looks for both the fixed beginning and the trigger's own words, so the message has to pass on
  // what the database said.
  bool logged = false;
  for (const wessamirtest::Message& m : messages)
    logged = logged || (m.text.rfind(L"Database-Error: ", 0) == 0 && m.text.find(L"defects refused") != std::wstring::npos);
  EXPECT_TRUE(logged);
  EXPECT_TRUE(Starting(L"XML-file").empty());

  RunRaw(L"DROP TRIGGER refuse_defects");
  EXPECT_EQ(Tick(), 0);
  // The measurement left by the failed pass is found again and used. A new one would make three.
  EXPECT_EQ(Measurements(), 2);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData"), 4);
}

// Mended: a blob the database refuses keeps the report in the inbox.
TEST_F(XmlCollector, ARefusedBlobKeepsTheReport) {
  MakeCollector();
  // Lets the measurement in and refuses the blob alone.
  RunRaw(L"CREATE TRIGGER refuse_blobs BEFORE INSERT ON BlobData BEGIN SELECT RAISE(ABORT, 'blob refused'); END");
  const Bytes bytes = Drop(L"a.xml", ReportLines());
  EXPECT_EQ(Tick(), 1);
  EXPECT_TRUE(Exists(L"a.xml"));
  EXPECT_TRUE(Starting(L"XML-file").empty());
  // The blob message must not appear for a blob that was refused, just like the one that reports
  // the file as processed.
  EXPECT_TRUE(Starting(L"XML-BLOB").empty());
  // No row may describe a blob that does not exist.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM BlobInfo"), 0);
  RunRaw(L"DROP TRIGGER refuse_blobs");
  EXPECT_EQ(Tick(), 0);
  // The second attempt stores the file's bytes unchanged and once, although the measurement was
  // already there.
  EXPECT_EQ(Blobs(Ident()), std::vector<Bytes>{bytes});
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM BlobInfo"), 1);
}

TEST_F(XmlCollector, ATickDuringAPassOrWithoutReportsDoesNothing) {
  MakeCollector();
  EXPECT_EQ(collector->ScanInbox(), 0);
  // The name contains .xml but does not end in it, so the file is not taken for a report.
  Drop(L"r.xml.bak", ReportLines());
  Tick();
  EXPECT_EQ(Measurements(), 0);
  EXPECT_TRUE(Exists(L"r.xml.bak"));

  // A tick that arrives while a pass runs (here from inside its output).
  Dialog().m_archivesPerBatch = 1;
  Drop(L"a.xml", ReportLines({}, L"B1"));
  Drop(L"b.xml", ReportLines({}, L"B2"));
  bool busyInside = false;
  // Takes the place of the fixture's own handler, so it has to collect the messages itself for the
  // checks that use them.
  PrWin::InstallOutputHandler([&](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
    messages.push_back({c, s, text ? text : L""});
    // The blob message is written in the middle of a pass, which makes it the point from which to
    // start a second tick.
    if (text && std::wstring(text).rfind(L"XML-BLOB", 0) == 0) {
      busyInside = collector->Busy();
      collector->OnTimerInput(0, nullptr, nullptr, nullptr);
    }
  });
  // With a package size of 1 the inner tick, had it started a pass, would have taken the other
  // report. One file and one measurement show that it did nothing.
  EXPECT_EQ(Tick(), 1);
  EXPECT_TRUE(busyInside);
  EXPECT_FALSE(collector->Busy());
  EXPECT_EQ(Measurements(), 1);
}

// ---------------------------------------------------------------- PostgreSQL

// ErrorData's key on (FkIdent, Nr) checked at commit as on the server, and
// the blob as the server's bytes.
class XmlCollectorPostgres : public XmlCollector {
protected:
  // The base sets up its modules and a SQLite database first, and this then turns the same
  // settings to PostgreSQL. Where no cluster is found the test is skipped at that point.
  void SetUp() override {
    XmlCollector::SetUp();
    if (!m_db.Create(L"lumetra_proddb"))
      GTEST_SKIP() << "no PostgreSQL cluster of the test command: run the wessamir_postgres entry through CTest";
    // From here on Run, Query and the collector use the new database, because they take the
    // connection string from the settings.
    Settings().ConnectionString(wessamirtest::TestConnectionString(testsupport::PostgresDb::kProgId, m_db.Name()));
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::PostgresDb::kProgId));
    // The base has put the same rows into the SQLite file, so the new database needs its own.
    Run(L"INSERT INTO TypeClassId (ID, Text) VALUES (1, 'Std')");
    Run(L"INSERT INTO BaseTypeId (ID, Text, TypeClass) VALUES (0, 'Ohne', 1)");
    Run(L"INSERT INTO ResultID (ID, Text) VALUES (1, 'i.O.')");
    Run(L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Serie')");
  }
  // Destroyed before the members of the base class, so the collector must have let go of its
  // connection by then, which TearDown sees to.
  testsupport::PostgresDb m_db;
};

TEST_F(XmlCollectorPostgres, TheSameReportTwiceKeepsItsRowsUnderTheKeyAndItsBytes) {
  MakeCollector();
  std::vector<std::wstring> lines = TwoDefects(L"Abrechnung");
  // Put in behind the result code, so the designated error is the first of three in the file and
  // takes number 0.
  lines.insert(lines.begin() + 1, {L"<Error code=\"99\" class=\"x\" nr=\"0\">", L"<Text>designated</Text>"});
  const Bytes bytes = Drop(L"r.xml", ReportLines(lines), Coding::Utf16);
  EXPECT_EQ(Tick(), 0);
  Drop(L"again.xml", ReportLines(lines));
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(Measurements(), 1);
  const long ident = Ident();
  // Begins with AND so that it can be added to a condition. The count without one of its own
  // therefore starts from 1 = 1.
  const std::wstring of = L" AND FkIdent = " + std::to_wstring(ident);
  // The first file was UTF-16 and the second UTF-8, so equal bytes mean that the first blob was
  // kept.
  EXPECT_EQ(Blobs(ident), std::vector<Bytes>{bytes});
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM BlobInfo WHERE BlobType = 77" + of), 1);
  // The designated row 0, then the three defects of the report behind it.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData WHERE 1 = 1" + of), 4);
  // By row number: 99 as the designated error, 99 again as the first of the report's own rows,
  // then 4711 and 815.
  const int codes[] = {99, 99, 4711, 815};
  for (int nr = 0; nr < 4; ++nr)
    EXPECT_EQ(Query(L"SELECT FkInternCode AS v FROM ErrorData WHERE Nr = " + std::to_wstring(nr) + of), codes[nr])
        << nr;
  EXPECT_EQ(Query(L"SELECT Priority AS v FROM ErrorPriorityInfo WHERE Nr = 0" + of), 100000);
  // Row 2 is error 4711 with the class "Abrechnung", which has the high priority by its class and
  // not by designation.
  EXPECT_EQ(Query(L"SELECT Priority AS v FROM ErrorPriorityInfo WHERE Nr = 2" + of), 100000);
  EXPECT_EQ(Count(L"*.xml"), 0);
}

// ---------------------------------------------------------------- registration

TEST_F(XmlCollector, TheLibraryRegistersItsSevenNamesInOrderEachCreatable) {
  CCentralMessageService service;  // the archive collector's synchroniser needs one
  // The order is part of the expectation, since the names found are compared as a list and not as
  // a set.
  const std::vector<std::wstring> names{L"CDatabaseSettingsModule", L"CErrorcodeCollector",
                                        L"CParamDbInspector",       L"CPriorityModule",
                                        L"CProdDbCollectorModule",  L"CProdDbCollectorModule_Service",
                                        L"CProdDbXmlCollector"};
  std::vector<std::wstring> registered;
  // Walks the chain of registrations and keeps the names looked for, so entries of other libraries
  // do not disturb. A name registered twice would appear twice and fail the comparison.
  for (const CModuleRegister* entry = CModuleRegister::Head(); entry; entry = entry->Next())
    for (const std::wstring& name : names)
      if (name == entry->Name())
        registered.push_back(name);
  EXPECT_EQ(registered, names);
  for (const std::wstring& name : names) {
    CRuntimeClass* runtimeClass = CModuleRegister().SearchModule(name.c_str());
    ASSERT_NE(runtimeClass, nullptr) << testsupport::Narrow(name);
    // CreateObject returns a new object as its MFC base class. The cast holds for classes derived
    // from CModule, and the pointer deletes the object at the end of the round.
    std::unique_ptr<CModule> made(static_cast<CModule*>(runtimeClass->CreateObject()));
    EXPECT_NE(made, nullptr) << testsupport::Narrow(name);
  }
  CModuleRegister search;
  // The two names lead to one class. The loop above has already ruled out that both lookups are
  // merely null.
  EXPECT_EQ(search.SearchModule(L"CProdDbCollectorModule"), search.SearchModule(L"CProdDbCollectorModule_Service"));
  EXPECT_EQ(search.SearchModule(L"CProdDbXmlCollector"), RUNTIME_CLASS(CProdDbXmlCollector));
}

}  // namespace xmlcollectortest
