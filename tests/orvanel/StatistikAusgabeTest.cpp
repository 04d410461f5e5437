// The statistics wizard's output side: the spreadsheet export against a
// golden file (bytes, CR LF, code page 1252), its limits and its failures;
// the table text and the key boxes; the caption; the display page's texts,
// labels and buttons, and the pictures of the display page and the two
// dialogs.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <elsket/AtomicFile.h>
#include <framework/MessageBox.h>
#include <undrava/SigPairsTm.h>
#include <varnholt/format/Palvorn.h>

#include <orvanel/wizards/StatistikEintrag.h>
#include <orvanel/wizards/StatistikExport.h>
#include <orvanel/wizards/StatistikTabelle.h>
#include <orvanel/wizards/WizardStatistikPS.h>
#include <orvanel/wizards/WizardStatistikPpDarstellung.h>
#include <orvanel/wizards/WizardStatistikPpGrafik.h>
#include <orvanel/wizards/WizardStatistikPpTabelle.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "support/DibCanvas.h"
#include "support/FailingStep.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "support/TempFolder.h"
#include "support/TextBytes.h"

namespace {

using SaZeit = CSigPairsTm::Zeit;

// A whole minute, so that the minute texts such as 10:15 lose no seconds. Every other time in
// these tests is an offset from it: kSaT0 + 3600 is shown as 11:15, kSaT0 + 600 as 10:25.
constexpr SaZeit kSaT0 = 1715768100;  // 2024-05-15 10:15:00 UTC

// Local time is UTC while it lives, so that the time cells are fixed.
class SaUtc {
public:
  SaUtc() {
    // The old zone is copied into a string at once, because the pointer from getenv leads into the
    // environment and may no longer hold after the _putenv below.
    if (const char* old = std::getenv("TZ"))
      m_alt = old, m_hatte = true;
    _putenv("TZ=UTC0");
    // The runtime keeps the zone it has read. Without this call, conversions to local time would
    // go on using the zone from before the _putenv.
    _tzset();
  }
  ~SaUtc() {
    // If TZ was not set before, m_alt is empty and the call becomes "TZ=", which in the Windows
    // runtime removes the variable. Both starting states are therefore restored by the same line.
    _putenv(("TZ=" + m_alt).c_str());
    _tzset();
  }
  // A copy would put the old zone back when it goes, while the first object still needs UTC.
  SaUtc(const SaUtc&) = delete;
  SaUtc& operator=(const SaUtc&) = delete;

private:
  std::string m_alt;
  bool m_hatte = false;
};

// Holds a resource language for one scope. The end sets language 0 and not the one found at the
// start, so these objects do not nest: after an inner one ends, the outer one's language is no
// longer in force.
class SaSprache {
public:
  explicit SaSprache(LANGID language) { AfxSetResourceLanguage(language); }
  ~SaSprache() { AfxSetResourceLanguage(0); }
  SaSprache(const SaSprache&) = delete;
  SaSprache& operator=(const SaSprache&) = delete;
};

// Mean and deviation are stored as given and not derived from the values. Alpha of the golden file
// has a mean of 1.5 although its values 1.5 and 2.0 average 1.75, so a mean in an expected text
// comes from this argument.
std::unique_ptr<CStatistikEintrag> SaEintrag(const wchar_t* name, const CPalvornMFC& key, float mean, float sd,
                                             const std::vector<std::pair<SaZeit, float>>& values = {}) {
  auto item = std::make_unique<CStatistikEintrag>(key);
  item->m_name = name;
  item->m_mittelwert = mean;
  item->m_abweichung = sd;
  // Without values no curves are created here, which gives the tests an item that has key and
  // statistics but no series. With values, KurvenAnlegen has to come first, since the next lines
  // write through m_pWerteZeit.
  if (!values.empty()) {
    item->KurvenAnlegen();
    // The window reaches from one hour before kSaT0 to two hours after it, 09:15 to 12:15. The
    // offsets used by the tests, at most 3602 seconds, lie well inside it.
    item->m_pWerteZeit->Neustart(kSaT0 - 3600, kSaT0 + 7200, 1.0);
    for (const auto& [when, value] : values)
      item->m_pWerteZeit->NeuesPaar(when, value);
  }
  return item;
}

// An axis for the export. Only its times count there: the zeros stored with them do not show up in
// the golden file, whose cells come from the items' own series.
CSigPairsTm SaAchse(const std::vector<SaZeit>& times) {
  CSigPairsTm axis;
  axis.Neustart(kSaT0 - 3600, kSaT0 + 7200, 1.0);
  for (SaZeit when : times)
    axis.NeuesPaar(when, 0.0f);
  return axis;
}

// The pointers are borrowed, so the items must outlive the list. The order is kept, and with it
// the order of the columns in the exported table.
std::vector<const CStatistikEintrag*> SaListe(const std::vector<std::unique_ptr<CStatistikEintrag>>& items) {
  std::vector<const CStatistikEintrag*> list;
  for (const auto& item : items)
    list.push_back(item.get());
  return list;
}

// Turns the bytes into a string for find and substr. Built from the range and not from a pointer,
// it keeps zero bytes and the full length, so a comparison covers the whole file.
std::string SaAlsBytes(const testsupport::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Counts matches that do not overlap, going on behind each one. The text searched for must not be
// empty: an empty match would be found at the same place again and the loop would not end.
size_t SaZaehlen(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++n;
  return n;
}

// The three items of the golden file: one with a value at each point, one
// with a unit and a value only near the second point, one without values.
std::vector<std::unique_ptr<CStatistikEintrag>> SaDreiEintraege() {
  std::vector<std::unique_ptr<CStatistikEintrag>> items;
  items.push_back(SaEintrag(L"Alpha", CPalvornMFC(L"Run-up", L"Mic", L"Front", L"Level", L"Peak", L""), 1.5f, 0.25f,
                            {{kSaT0, 1.5f}, {kSaT0 + 3600, 2.0f}}));
  items.back()->m_typ = L"Gearbox";
  items.back()->m_pruefstand = L"B4";
  // The offsets probe how near a value must be to an axis point. 8.0 lies 5 seconds after the
  // first point and its cell stays empty; 12.0 lies 2 seconds after the second point and is shown
  // there.
  items.push_back(SaEintrag(L"B\x00E4r", CPalvornMFC(L"Coast", L"Acc", L"Rear", L"Order", L"RMS", L""), 10.0f, 2.0f,
                            {{kSaT0 + 5, 8.0f}, {kSaT0 + 3602, 12.0f}}));
  // This is the one item with a unit, yet the golden file has m/s² over all three columns. The
  // type and test bench left unset here and for Gamma come out as "*".
  items.back()->m_einheit = L"m/s\x00B2";
  // Empty key and no series: the key cells and time cells stay empty, while mean and deviation are
  // still written as 0.
  items.push_back(SaEintrag(L"Gamma", CPalvornMFC(), 0.0f, 0.0f));
  return items;
}

// Built by hand from the layout: code page 1252, CR LF, no mark.
const char kSaGolden[] =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\r\n"
    "xmlns=\"http://www.w3.org/TR/REC-html40\">\r\n"
    "\r\n"
    "<head>\r\n"
    "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\r\n"
    "<meta name=ProgId content=Excel.Sheet>\r\n"
    "<meta name=Generator content=\"Microsoft Excel 9\">\r\n"
    "<!--[if gte mso 9]><xml>\r\n"
    " <x:ExcelWorkbook>\r\n"
    "  <x:ExcelWorksheets>\r\n"
    "   <x:ExcelWorksheet>\r\n"
    "    <x:Name>Statistics</x:Name>\r\n"
    "    <x:WorksheetOptions>\r\n"
    "     <x:DefaultColWidth>10</x:DefaultColWidth>\r\n"
    "    </x:WorksheetOptions>\r\n"
    "   </x:ExcelWorksheet>\r\n"
    "  </x:ExcelWorksheets>\r\n"
    " </x:ExcelWorkbook>\r\n"
    "</xml><![endif]-->\r\n"
    "<title>Statistics</title>\r\n"
    "</head>\r\n"
    "\r\n"
    "<body>\r\n"
    "\r\n"
    "<h1>Statistics</h1>\r\n"
    "\r\n"
    "<table x:str border=0 cellpadding=0 cellspacing=0 "
    "style='border-collapse:collapse;table-layout:fixed;width:180pt'>\r\n"
    "<tr><td bgcolor=\"#d8d8d8\">State</td><td></td>\r\n"
    "  <td>Run-up</td>\r\n"
    "  <td>Coast</td>\r\n"
    "  <td></td>\r\n"
    "</tr>\r\n"
    "<tr><td bgcolor=\"#d8d8d8\">Channel</td><td></td>\r\n"
    "  <td>Mic</td>\r\n"
    "  <td>Acc</td>\r\n"
    "  <td></td>\r\n"
    "</tr>\r\n"
    "<tr><td bgcolor=\"#d8d8d8\">Location</td><td></td>\r\n"
    "  <td>Front</td>\r\n"
    "  <td>Rear</td>\r\n"
    "  <td></td>\r\n"
    "</tr>\r\n"
    "<tr><td bgcolor=\"#d8d8d8\">Instrument</td><td></td>\r\n"
    "  <td>Level</td>\r\n"
    "  <td>Order</td>\r\n"
    "  <td></td>\r\n"
    "</tr>\r\n"
    "<tr><td bgcolor=\"#d8d8d8\">Parameter</td><td></td>\r\n"
    "  <td width=100>Peak</td>\r\n"
    "  <td width=100>RMS</td>\r\n"
    "  <td width=100></td>\r\n"
    "</tr>\r\n"
    "<tr><td bgcolor=\"#d8d8d8\">Type</td><td></td>\r\n"
    "  <td>Gearbox</td>\r\n"
    "  <td>*</td>\r\n"
    "  <td>*</td>\r\n"
    "</tr>\r\n"
    "<tr><td bgcolor=\"#d8d8d8\">Test bench</td><td></td>\r\n"
    "  <td>B4</td>\r\n"
    "  <td>*</td>\r\n"
    "  <td>*</td>\r\n"
    "</tr>\r\n"
    "<tr bgcolor=\"#d8d8d8\"><td>Name</td><td></td>\r\n"
    "  <td>Alpha</td>\r\n"
    "  <td>B\xE4r</td>\r\n"
    "  <td>Gamma</td>\r\n"
    "</tr>\r\n"
    "<tr><td>Mean value</td><td></td>\r\n"
    "  <td align=right x:num=\"1.5\">1.5</td>\r\n"
    "  <td align=right x:num=\"10\">10</td>\r\n"
    "  <td align=right x:num=\"0\">0</td>\r\n"
    "</tr>\r\n"
    "<tr><td>Std. deviation</td><td></td>\r\n"
    "  <td align=right x:num=\"0.25\">0.25</td>\r\n"
    "  <td align=right x:num=\"2\">2</td>\r\n"
    "  <td align=right x:num=\"0\">0</td>\r\n"
    "</tr>\r\n"
    "<tr bgcolor=\"#d8d8d8\"><td></td><td align=center>Time</td>\r\n"
    " <td align=right>m/s\xB2</td> <td align=right>m/s\xB2</td> <td align=right>m/s\xB2</td></tr>\r\n"
    "<tr><td align=right>1</td><td align=center width=100>24-05-15\r\n10:15</td>\r\n"
    "  <td align=right x:num=\"1.5\">1.5</td>\r\n"
    "  <td></td>\r\n"
    "  <td></td>\r\n"
    "</tr>\r\n"
    "<tr><td align=right>2</td><td align=center width=100>24-05-15\r\n11:15</td>\r\n"
    "  <td align=right x:num=\"2\">2</td>\r\n"
    "  <td align=right x:num=\"12\">12</td>\r\n"
    "  <td></td>\r\n"
    "</tr>\r\n"
    "</table>\r\n"
    "\r\n"
    "</body>\r\n"
    "\r\n"
    "</html>\r\n";

// Gives each export test its own folder and a fixed time zone, and collects the message boxes so
// that their number, text and type can be checked afterwards.
class StatistikAusgabeExport : public ::testing::Test {
protected:
  // While suppressed, a box is recorded and does not wait for a user. The record is read back with
  // AfxGetMessageBoxRecord.
  void SetUp() override { AfxSetMessageBoxSuppressed(true); }
  void TearDown() override { AfxSetMessageBoxSuppressed(false); }
  std::wstring Pfad(const wchar_t* name) { return folder / name; }
  // Files of the folder other than the target.
  size_t Andere(const wchar_t* target) {
    // Tells whether an export left a temporary file beside its target. The search pattern is the
    // folder path with "*" directly behind it, so Path() has to end with a separator.
    size_t n = 0;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder.Path() + L"*").c_str(), &data);
    // A folder that cannot be listed counts as holding no other files.
    if (find == INVALID_HANDLE_VALUE)
      return 0;
    do {
      const std::wstring name = data.cFileName;
      // The search also delivers the folder itself and its parent as "." and "..", which are no
      // leftovers.
      if (name != L"." && name != L".." && name != target)
        ++n;
    } while (FindNextFileW(find, &data));
    // An open search handle would keep the folder in use and get in the way of removing it.
    FindClose(find);
    return n;
  }
  testsupport::TempFolder folder;
  // As a member it is in force before SetUp and until after TearDown, so the whole of a test body
  // sees UTC.
  SaUtc utc;
};

TEST_F(StatistikAusgabeExport, WritesTheGoldenFileByteForByte) {
  const auto items = SaDreiEintraege();
  const std::wstring path = Pfad(L"Statistics.htm");
  const SaSprache english(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  // The axis has two points, which give the two numbered rows at the end of the golden file. The
  // language is set before the call because the row labels and the title are taken from the
  // resources.
  ASSERT_TRUE(StatistikExport::SchreibenNach(path.c_str(), SaListe(items), SaAchse({kSaT0, kSaT0 + 3600})));
  const std::string written = SaAlsBytes(testsupport::ReadFileBytes(path));
  // One comparison of the whole text covers the order of the rows, the line ends and the single
  // bytes \xE4 and \xB2 for ä and ².
  EXPECT_EQ(written, std::string(kSaGolden));
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
  // Also on success nothing but the target may remain in the folder.
  EXPECT_EQ(Andere(L"Statistics.htm"), 0u);
}

TEST_F(StatistikAusgabeExport, GermanRowsAreWindows1252Bytes) {
  const auto items = SaDreiEintraege();
  const std::wstring path = Pfad(L"Statistik.htm");
  const SaSprache german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  ASSERT_TRUE(StatistikExport::SchreibenNach(path.c_str(), SaListe(items), SaAchse({kSaT0})));
  const std::string written = SaAlsBytes(testsupport::ReadFileBytes(path));
  // The rows are looked up one by one, as only the labels differ from the English file. The
  // literal for "Prüfstand" is split after \xFC because the following f is a hex digit and would
  // otherwise be read as part of the escape.
  for (const char* row : {"<x:Name>Statistik</x:Name>\r\n", "<h1>Statistik</h1>",
                          "<tr><td bgcolor=\"#d8d8d8\">Zustand</td><td></td>\r\n",
                          "<tr><td bgcolor=\"#d8d8d8\">Kanal</td><td></td>\r\n",
                          "<tr><td bgcolor=\"#d8d8d8\">Typ</td><td></td>\r\n",
                          "<tr><td bgcolor=\"#d8d8d8\">Pr\xFC" "fstand</td><td></td>\r\n",
                          "<tr><td>Mittelwert</td><td></td>\r\n", "<tr><td>Standardabw.</td><td></td>\r\n",
                          "<td align=center>Zeitpunkt</td>\r\n", "  <td>B\xE4r</td>\r\n"})
    EXPECT_NE(written.find(row), std::string::npos) << row;
  // No mark, and no byte that is not single-byte text.
  ASSERT_GE(written.size(), 6u);
  // A byte order mark would stand before the first tag and push "<html " away from position 0.
  EXPECT_EQ(written.substr(0, 6), "<html ");
  // \xC3 is the first byte of ä, ö, ü and ß in UTF-8: "Bär" would hold \xC3\xA4 there in place of
  // the single byte \xE4.
  EXPECT_EQ(written.find("\xC3"), std::string::npos);
  // Equal counts mean that no LF stands without a CR before it.
  EXPECT_EQ(SaZaehlen(written, "\n"), SaZaehlen(written, "\r\n"));
}

// One item more than the table takes. Each item has its own name and its own value, from N1 with 1
// to N252 with 252, so the texts show exactly which columns were written.
TEST_F(StatistikAusgabeExport, EveryRowEndsAfterThe251stItem) {
  std::vector<std::unique_ptr<CStatistikEintrag>> items;
  for (int i = 1; i <= 252; ++i) {
    const std::wstring name = L"N" + std::to_wstring(i);
    items.push_back(SaEintrag(name.c_str(), CPalvornMFC(L"M", L"C", L"L", L"I", L"P", L""), 1.0f, 0.0f,
                              {{kSaT0, static_cast<float>(i)}}));
  }
  const std::wstring path = Pfad(L"many.htm");
  ASSERT_TRUE(StatistikExport::SchreibenNach(path.c_str(), SaListe(items), SaAchse({kSaT0})));
  const std::string written = SaAlsBytes(testsupport::ReadFileBytes(path));
  // The row has to be closed right behind item 251; merely finding N251 would not show that the
  // row ends there.
  EXPECT_NE(written.find("  <td>N251</td>\r\n</tr>\r\n"), std::string::npos);
  EXPECT_EQ(written.find("N252"), std::string::npos);
  EXPECT_NE(written.find("  <td align=right x:num=\"251\">251</td>\r\n</tr>\r\n"), std::string::npos);
  // Item 252 must be missing from the value rows as well as from the name row, or the columns
  // would no longer stand under their names.
  EXPECT_EQ(written.find("x:num=\"252\""), std::string::npos);
  // Seven key rows, the name row and the header of units: 251 cells each.
  EXPECT_EQ(SaZaehlen(written, "  <td>M</td>\r\n"), 251u);
  EXPECT_EQ(SaZaehlen(written, "  <td width=100>P</td>\r\n"), 251u);
  // No item has a unit here, so the cells of the unit header are empty. The number cells carry
  // x:num and are not counted by this text.
  EXPECT_EQ(SaZaehlen(written, " <td align=right></td>"), 251u);
  EXPECT_EQ(SaZaehlen(written, "x:num=\"1\">1</td>"), 251u + 1u);  // the means and item 1's value
}

TEST_F(StatistikAusgabeExport, AnEmptyAxisEndsTheTableAfterTheTimeHeader) {
  const auto items = SaDreiEintraege();
  const std::wstring path = Pfad(L"empty.htm");
  // A default-constructed axis has no points. The table then stops after the header of units, but
  // the closing tags must still follow.
  ASSERT_TRUE(StatistikExport::SchreibenNach(path.c_str(), SaListe(items), CSigPairsTm()));
  const std::string written = SaAlsBytes(testsupport::ReadFileBytes(path));
  const std::string tail =
      " <td align=right>m/s\xB2</td></tr>\r\n</table>\r\n\r\n</body>\r\n\r\n</html>\r\n";
  // Without this check a file that is too short would make the subtraction below wrap round, and
  // substr would throw instead of the test reporting the size.
  ASSERT_GE(written.size(), tail.size());
  EXPECT_EQ(written.substr(written.size() - tail.size()), tail);
  // "1" as a plain cell is the running number of the first time row. The means cannot be mistaken
  // for it, as their cells have x:num in the tag.
  EXPECT_EQ(written.find("<td align=right>1</td>"), std::string::npos);
}

TEST_F(StatistikAusgabeExport, MarkupInNamesAndKeysIsEscaped) {
  std::vector<std::unique_ptr<CStatistikEintrag>> items;
  // The name holds all three characters to be escaped. The order of replacement matters: if & were
  // replaced after <, "T<5" would turn into "T&amp;lt;5" and not into "T&lt;5".
  items.push_back(SaEintrag(L"T<5 & >2", CPalvornMFC(L"<b>", L"C", L"L", L"I", L"P", L""), 1.0f, 0.0f));
  const std::wstring path = Pfad(L"markup.htm");
  ASSERT_TRUE(StatistikExport::SchreibenNach(path.c_str(), SaListe(items), CSigPairsTm()));
  const std::string written = SaAlsBytes(testsupport::ReadFileBytes(path));
  EXPECT_NE(written.find("  <td>T&lt;5 &amp; &gt;2</td>\r\n"), std::string::npos);
  EXPECT_NE(written.find("  <td>&lt;b&gt;</td>\r\n"), std::string::npos);
}

// A failed write, flush or replace, or a folder that takes no file: string
// 10 with the path in an error box, the older file byte for byte, nothing
// left beside it.
TEST_F(StatistikAusgabeExport, AFailureKeepsTheOlderFileAndShowsString10) {
  const auto items = SaDreiEintraege();
  const std::wstring path = Pfad(L"kept.htm");
  const testsupport::Bytes older = {'o', 'l', 'd', '\r', '\n'};
  const SaSprache english(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  using Step = testsupport::CFailingStep::Step;
  // The three steps are taken one after the other on the same path, so each round lays down the
  // older file anew and checks it by itself.
  for (const Step step : {Step::Write, Step::Flush, Step::Replace}) {
    ASSERT_TRUE(testsupport::WriteFileBytes(path, older));
    // Setting the suppression again also starts the record afresh. The count of exactly one box in
    // each round depends on it.
    AfxSetMessageBoxSuppressed(true);
    {
      // The failure is limited to this block. The older file is written before it and read back
      // after it, so only the export meets the failing step.
      const testsupport::CFailingStep failing(step);
      EXPECT_FALSE(StatistikExport::SchreibenNach(path.c_str(), SaListe(items), SaAchse({kSaT0})));
    }
    EXPECT_EQ(testsupport::ReadFileBytes(path), older) << static_cast<int>(step);
    // A new file written beside the target has to be removed again, whichever step failed.
    EXPECT_EQ(Andere(L"kept.htm"), 0u) << static_cast<int>(step);
    const auto boxes = AfxGetMessageBoxRecord();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::wstring(boxes[0].text.GetString()), L"Error opening " + path);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
  }
  AfxSetMessageBoxSuppressed(true);
  // The folder "missing" does not exist, so the export fails without a failing step being set. The
  // box must name the full path that was asked for.
  const std::wstring nowhere = Pfad(L"missing\\x.htm");
  EXPECT_FALSE(StatistikExport::SchreibenNach(nowhere.c_str(), SaListe(items), SaAchse({kSaT0})));
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(std::wstring(AfxGetMessageBoxRecord()[0].text.GetString()), L"Error opening " + nowhere);
}

// ---------------------------------------------------------------- table

std::vector<CStatistikEintrag*> SaZeiger(const std::vector<std::unique_ptr<CStatistikEintrag>>& items) {
  // The same borrowing as in SaListe, but with pointers that are not const, because
  // StatistikTabelle::Bauen writes each item's line into its m_tabellenZeile.
  std::vector<CStatistikEintrag*> list;
  for (const auto& item : items)
    list.push_back(item.get());
  return list;
}

std::vector<std::unique_ptr<CStatistikEintrag>> SaAlphaUndB() {
  std::vector<std::unique_ptr<CStatistikEintrag>> items;
  items.push_back(SaEintrag(L"Alpha", CPalvornMFC(L"Run-up", L"Mic", L"Front", L"Level", L"Peak", L""), 1.5f, 0.25f));
  // "Accelerometer" is longer than the heading "Channel" and sets the width of that column: 13
  // characters and one blank, so "Mic" is followed by 11 blanks with and without heading.
  items.push_back(SaEintrag(L"B", CPalvornMFC(L"Coast", L"Accelerometer", L"Rear", L"Order", L"RMS", L""), 10.0f,
                            2.0f));
  // The limits are set by hand, like mean and deviation, so that columns 10 and 11 have known
  // values without any series.
  items[0]->m_minimum = -0.5f;
  items[0]->m_maximum = 3.0f;
  items[1]->m_minimum = 4.0f;
  items[1]->m_maximum = 16.0f;
  return items;
}

TEST(StatistikAusgabeTabelle, ColumnsOfTheMaskWithTheirWidths) {
  const SaSprache english(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  auto items = SaAlphaUndB();
  CString header;
  // Bit n of the mask switches column n on: 769 = 512 + 256 + 1 gives the columns 9, 8 and 0.
  // Bauen returns the whole text and also hands out the parts, the heading in header and each line
  // in its item.
  const CString whole = StatistikTabelle::Bauen(SaZeiger(items), 769, true, header);
  EXPECT_EQ(std::wstring(header.GetString()), L"Label Mean value Std. deviation ");
  // Text stands left in its column, numbers stand right in 10 characters followed by a blank. The
  // heading "Std. deviation " is 15 characters long and does not widen its number column of 11.
  EXPECT_EQ(std::wstring(items[0]->m_tabellenZeile.GetString()), L"Alpha        1.5       0.25 ");
  EXPECT_EQ(std::wstring(items[1]->m_tabellenZeile.GetString()), L"B             10          2 ");
  EXPECT_EQ(std::wstring(whole.GetString()),
            L"Label Mean value Std. deviation \nAlpha        1.5       0.25 \nB             10          2 \n");

  struct Case {
    unsigned mask;
    bool heading;
    const wchar_t* header;
    const wchar_t* alpha;
  };
  // The cases share the items and the header variable. The second one therefore also shows that a
  // heading left by the first is cleared when none is wanted.
  const Case cases[] = {
      // The deviation without the mean, in the header and in every line.
      {1u << 9, true, L"Std. deviation ", L"      0.25 "},
      {1u << 9, false, L"", L"      0.25 "},
      // Without heading the text columns are as wide as their longest text.
      {1u | (1u << 4), false, L"", L"Alpha Mic           "},
      {(1u << 3) | (1u << 4), true, L"Test mode Channel       ", L"Run-up    Mic           "},
      {(1u << 10) | (1u << 11), true, L"minimum    maximum    ", L"      -0.5          3 "},
      {(1u << 1) | (1u << 2) | (1u << 5) | (1u << 6) | (1u << 7), true,
       L"Type Test bench Location Instrument Parameter ", L"*    *          Front    Level      Peak      "},
  };
  for (const Case& c : cases) {
    const CString text = StatistikTabelle::Bauen(SaZeiger(items), c.mask, c.heading, header);
    EXPECT_EQ(std::wstring(header.GetString()), c.header) << c.mask;
    EXPECT_EQ(std::wstring(items[0]->m_tabellenZeile.GetString()), c.alpha) << c.mask;
    // The line of B is taken from the item as Bauen has just left it. The comparison is thus about
    // how heading and lines are joined: each ends with a line feed, and without heading there is
    // no empty first line.
    const std::wstring expected = (c.heading ? std::wstring(c.header) + L"\n" : std::wstring()) +
                                  c.alpha + L"\n" + items[1]->m_tabellenZeile.GetString() + L"\n";
    EXPECT_EQ(std::wstring(text.GetString()), expected) << c.mask;
  }
}

TEST(StatistikAusgabeTabelle, DisabledItemsGetNoLineButWidenTheColumns) {
  const SaSprache english(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  auto items = SaAlphaUndB();
  // Switched off after it was built, the item still counts for the width: "A much longer name" has
  // 18 characters, so the column is 19 wide and "B" is followed by 18 blanks.
  items[0]->m_aktiv = 0;
  items[0]->m_name = L"A much longer name";
  CString header;
  const CString text = StatistikTabelle::Bauen(SaZeiger(items), 1, false, header);
  EXPECT_EQ(std::wstring(text.GetString()), L"B                  \n");
}

TEST(StatistikAusgabeTabelle, GermanHeadersComeFromTheLibrary) {
  const SaSprache german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  // Listed by column number, which is also the bit number in the mask. The loop runs to kSpalten,
  // so a new column needs its entry here too, or the loop would read past the end.
  const wchar_t* expected[] = {L"Bezeichnung", L"Typ",        L"Prüfstand", L"Prüfzustand",
                               L"Kanal",       L"Location",   L"Instrument", L"Parameter",
                               L"Mittelwert",  L"Standardabw.", L"Minimum",  L"Maximum"};
  for (int i = 0; i < StatistikTabelle::kSpalten; ++i)
    EXPECT_EQ(std::wstring(StatistikTabelle::KopfText(i).GetString()), expected[i]) << i;
}


// ------------------------------------------------------ through the sheet

// The sheet with its items set up directly, and modules assigned to its
// boxes (taken out again before the modules go).
class StatistikAusgabeBlatt : public ::testing::Test {
protected:
  // Language and suppression are set here and not in each test. The sheet is a member and already
  // exists by then, so only what it loads later is in English.
  void SetUp() override {
    AfxSetMessageBoxSuppressed(true);
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  }
  void TearDown() override {
    for (int i = 0; i < CWizardStatistikPS::kBoxen; ++i)
      sheet.Box(i).GraphModsZumAendern().RemoveAll();
    AfxSetResourceLanguage(0);
    AfxSetMessageBoxSuppressed(false);
  }
  // The sheet becomes the owner. The reference returned lets a test go on setting colours and
  // switches on the item.
  CStatistikEintrag& Hinzu(std::unique_ptr<CStatistikEintrag> item) { return *sheet.EintragAnhaengen(std::move(item)); }
  // The box gets a bare pointer under the given code. The module stays a local object of the test,
  // and the same code later finds its source number through QuellIndex.
  void Zuordnen(CStatistikBox& box, const wchar_t* code, CGraphMod* module) {
    box.GraphModsZumAendern().SetAt(code, module);
  }
  // The overall axis as the computation leaves it.
  CSigPairsTm& Achse() { return const_cast<CSigPairsTm&>(sheet.Zeitachse()); }
  CWizardStatistikPpDarstellung& Seite() { return sheet.SeiteDarstellung(); }

  // Declared before the sheet, so that UTC is in force while the sheet is built and until it has
  // gone.
  SaUtc utc;
  CWizardStatistikPS sheet{nullptr, nullptr, L"Statistics"};
};

TEST_F(StatistikAusgabeBlatt, TheTableGoesIntoKeyAndTextBoxes) {
  for (auto& item : SaAlphaUndB())
    Hinzu(std::move(item));
  sheet.EintragListe()[0]->m_wertFarbe = 4;
  sheet.EintragListe()[1]->m_wertFarbe = 7;
  CGKeysTextBox keys;
  CGTextBox text;
  CGSigCurvePlot wrong;
  Zuordnen(sheet.BoxTabelle(), L"1.1", &keys);
  Zuordnen(sheet.BoxTabelle(), L"1.2", &text);
  // The box takes any module at first. Whether one can show a table is only decided in
  // TabelleAnzeigen, which drops this one.
  Zuordnen(sheet.BoxTabelle(), L"1.3", &wrong);
  CWizardStatistikPpTabelle& table = sheet.DialogTabelle();
  table.m_tabellenKopf = 1;
  table.m_spaltenMaske = 769;
  // TabelleAnzeigen builds the mask from the column switches. Setting only the mask would not be
  // enough: it would be overwritten from switches that do not match it.
  table.SchalterAusMaske();
  table.TabelleAnzeigen();
  EXPECT_TRUE(table.m_tabelleGebaut);
  // The heading takes the first key, followed by one key for each of the two items.
  ASSERT_EQ(keys.KeyCount(), 3u);
  // The key box keeps its keys without the trailing blank.
  EXPECT_EQ(std::wstring(keys.KeyAt(0).text.GetString()), L"Label Mean value Std. deviation");
  // The heading has colour 0, while the items keep their value colours 4 and 7. The separation of
  // 1 sets one heading key apart from the rest.
  EXPECT_EQ(keys.KeyAt(0).colourIndex, 0);
  EXPECT_EQ(keys.Separation(), 1);
  EXPECT_EQ(std::wstring(keys.KeyAt(1).text.GetString()), L"Alpha        1.5       0.25");
  EXPECT_EQ(keys.KeyAt(1).colourIndex, 4);
  EXPECT_EQ(keys.KeyAt(2).colourIndex, 7);
  EXPECT_EQ(std::wstring(text.GetTextStr().GetString()),
            L"Label Mean value Std. deviation \nAlpha        1.5       0.25 \nB             10          2 \n");
  // A curve plot cannot show a table: it leaves the box.
  EXPECT_EQ(sheet.BoxTabelle().ModulAnzahl(), 2);

  // Without heading only the item lines; the mask follows the switches.
  table.m_tabellenKopf = 0;
  // Only the switches are changed here, not the mask. After the call the mask must read 1 << 9,
  // which shows the direction in which the two are brought into line.
  for (int& on : table.m_spalten)
    on = 0;
  table.m_spalten[9] = 1;
  table.TabelleAnzeigen();
  EXPECT_EQ(table.m_spaltenMaske, 1 << 9);
  ASSERT_EQ(keys.KeyCount(), 2u);
  EXPECT_EQ(keys.Separation(), 0);
  // Only the trailing blank is cut from a key. The leading ones stay, as they keep the numbers
  // right-aligned under each other.
  EXPECT_EQ(std::wstring(keys.KeyAt(0).text.GetString()), L"      0.25");
}

TEST_F(StatistikAusgabeBlatt, TheLegendAddsTheLimitCaptions) {
  CStatistikEintrag& a = Hinzu(SaEintrag(L"Alpha", CPalvornMFC(L"Run-up", L"Mic", L"", L"", L"", L""), 1, 0));
  a.m_wertFarbe = 2;
  a.m_grenzFarbe = 5;
  CStatistikEintrag& b = Hinzu(SaEintrag(L"B", CPalvornMFC(L"Coast", L"Acc", L"", L"", L"", L""), 1, 0));
  b.m_wertFarbe = 3;
  // Limit colour 0 means no key for the limits. The legend thus has three keys: two for Alpha, one
  // for B and none for the item switched off.
  b.m_grenzFarbe = 0;
  CStatistikEintrag& off = Hinzu(SaEintrag(L"Off", CPalvornMFC(), 1, 0));
  off.m_aktiv = 0;
  CGKeysTextBox keys;
  CGTextBox plain;
  Zuordnen(sheet.BoxLegende(), L"2.1", &keys);
  Zuordnen(sheet.BoxLegende(), L"2.2", &plain);
  CWizardStatistikPpTabelle& table = sheet.DialogTabelle();
  // The caption column uses the same numbering as the table columns, so 0 takes the item's name.
  table.m_beschriftungsSpalte = 0;
  table.LegendeAnzeigen();
  EXPECT_TRUE(table.m_legendeGebaut);
  ASSERT_EQ(keys.KeyCount(), 3u);
  EXPECT_EQ(std::wstring(keys.KeyAt(0).text.GetString()), L"Alpha");
  EXPECT_EQ(keys.KeyAt(0).colourIndex, 2);
  EXPECT_EQ(std::wstring(keys.KeyAt(1).text.GetString()), L"Alpha (lim)");
  EXPECT_EQ(keys.KeyAt(1).colourIndex, 5);
  EXPECT_EQ(std::wstring(keys.KeyAt(2).text.GetString()), L"B");
  // The legend takes key text boxes only.
  EXPECT_EQ(sheet.BoxLegende().ModulAnzahl(), 1);
  // Caption column 4 is the channel; column 5, the empty location, gives " (lim)".
  table.m_beschriftungsSpalte = 4;
  table.LegendeAnzeigen();
  ASSERT_EQ(keys.KeyCount(), 3u);
  EXPECT_EQ(std::wstring(keys.KeyAt(1).text.GetString()), L"Mic (lim)");
  table.m_beschriftungsSpalte = 5;
  table.LegendeAnzeigen();
  // An empty caption does not drop the key. The key still carries the colour, and the number of
  // keys does not depend on the column chosen.
  EXPECT_EQ(std::wstring(keys.KeyAt(0).text.GetString()), L"");
  EXPECT_EQ(std::wstring(keys.KeyAt(1).text.GetString()), L" (lim)");
}

TEST_F(StatistikAusgabeBlatt, TheTimeTextNamesStartEndAndPoints) {
  CSigPairsTm axis;
  // The window and the outer points coincide, so start and end are the same by either reading. The
  // number in brackets is the count of points, here 3.
  axis.Neustart(kSaT0, kSaT0 + 3600, 1.0);
  for (SaZeit t : {kSaT0, kSaT0 + 1800, kSaT0 + 3600})
    axis.NeuesPaar(t, 1.0f);
  EXPECT_EQ(std::wstring(CWizardStatistikPpDarstellung::ZeitText(axis).GetString()),
            L"2024-05-15 10:15  ...  2024-05-15 11:15  [3]");
  EXPECT_EQ(std::wstring(CWizardStatistikPpDarstellung::LabelText(kSaT0).GetString()), L"05-15\n10:15");
}

TEST_F(StatistikAusgabeBlatt, SequenceLabelsStandAtEveryAxisPointAndNoFurther) {
  Hinzu(SaEintrag(L"Alpha", CPalvornMFC(L"M", L"C", L"", L"", L"", L""), 1.5f, 0.5f,
                  {{kSaT0, 1.0f}, {kSaT0 + 600, 2.0f}, {kSaT0 + 1200, 1.5f}}));
  // The item's series serves as the overall axis. Its window still has the margins from SaEintrag,
  // so the next line narrows it to the first and last point.
  Achse() = *sheet.EintragListe()[0]->m_pWerteZeit;
  Achse().ZeitraumAendern(kSaT0, kSaT0 + 1200);
  sheet.EintragListe()[0]->StatistikAusReihen();
  CGSigCurvePlot plot;
  Zuordnen(sheet.BoxZeitreihe(), L"3.1", &plot);
  CWizardStatistikPpDarstellung& page = Seite();
  // Mode 2 spaces the points by their number and not by their time. The plot then gets the item's
  // m_pWerteIndex, and the times appear only as labels at 0, 1 and 2.
  page.m_achsenModus = 2;
  // Date and time of day are separate fields of the page that are joined into one moment. Filling
  // both from the same CTime makes the joined value that time.
  page.m_vonDatum = page.m_vonZeit = CTime(kSaT0);
  page.m_bisDatum = page.m_bisZeit = CTime(kSaT0 + 1200);
  page.ZeitreiheAnzeigen(false);
  EXPECT_TRUE(page.m_zeitreiheGezeigt);
  // A plot that has been given its source has an index of at least 1; before that QuellIndex
  // returns -1.
  const int source = sheet.BoxZeitreihe().QuellIndex(L"3.1");
  ASSERT_GE(source, 1);
  ASSERT_EQ(plot.Curves(source).size(), 1u);
  EXPECT_EQ(plot.Curves(source)[0], sheet.EintragListe()[0]->m_pWerteIndex.get());
  EXPECT_EQ(std::wstring(plot.TheXLabelStr(0).GetString()), L"05-15\n10:15");
  EXPECT_EQ(std::wstring(plot.TheXLabelStr(1).GetString()), L"05-15\n10:25");
  EXPECT_EQ(std::wstring(plot.TheXLabelStr(2).GetString()), L"05-15\n10:35");
  // With three points the labels end at index 2. The empty text shows that no label is made up for
  // a place without a point.
  EXPECT_EQ(std::wstring(plot.TheXLabelStr(3).GetString()), L"");
  // Shown again, the plot keeps its source and gets the curves anew.
  page.ZeitreiheAnzeigen(false);
  EXPECT_EQ(sheet.BoxZeitreihe().QuellIndex(L"3.1"), source);
  // The old curves must be taken out before the new ones are added, otherwise the second call
  // would leave two here.
  EXPECT_EQ(plot.Curves(source).size(), 1u);
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
}

TEST_F(StatistikAusgabeBlatt, AnInvalidSpanShows222AndLeavesThePlot) {
  Hinzu(SaEintrag(L"Alpha", CPalvornMFC(), 1.5f, 0.5f, {{kSaT0, 1.0f}, {kSaT0 + 600, 2.0f}}));
  CGSigCurvePlot plot;
  Zuordnen(sheet.BoxZeitreihe(), L"3.1", &plot);
  CWizardStatistikPpDarstellung& page = Seite();
  // Start and end are the same moment, which is not a valid span although neither date is wrong by
  // itself.
  page.m_vonDatum = page.m_vonZeit = CTime(kSaT0 + 600);
  page.m_bisDatum = page.m_bisZeit = CTime(kSaT0 + 600);
  page.ZeitreiheAnzeigen(false);
  EXPECT_FALSE(page.m_zeitreiheGezeigt);
  // The span is checked before the plot is touched, so the plot has not been given a source and
  // there is no half-finished display to undo.
  EXPECT_EQ(sheet.BoxZeitreihe().QuellIndex(L"3.1"), -1);
  const auto boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::wstring(boxes[0].text.GetString()), L"The time span is not valid.\nPlease change your settings.");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

TEST_F(StatistikAusgabeBlatt, AfterShowingTheDistributionsOver0To10WithWidth3TheClassCountIs3) {
  Hinzu(SaEintrag(L"Alpha", CPalvornMFC(), 5.0f, 1.0f, {{kSaT0, 1.0f}, {kSaT0 + 60, 4.0f}, {kSaT0 + 120, 9.0f}}));
  CGSigCurvePlot distribution, sums;
  Zuordnen(sheet.BoxVerteilung(), L"4.1", &distribution);
  Zuordnen(sheet.BoxSummenhaeufigkeit(), L"4.2", &sums);
  CWizardStatistikPpDarstellung& page = Seite();
  page.m_von = 0.0f;
  page.m_bis = 10.0f;
  page.m_klassenBreite = 3.0f;
  // One call serves both boxes, the distribution and the cumulative frequency.
  page.VerteilungAnzeigen(false);
  EXPECT_TRUE(page.m_verteilungGezeigt);
  // 10 / 3 is 3.33, and the count comes out as 3 and not rounded up to 4.
  EXPECT_EQ(page.m_klassenAnzahl, 3u);
  const int source = sheet.BoxVerteilung().QuellIndex(L"4.1");
  ASSERT_GE(source, 1);
  ASSERT_EQ(distribution.Curves(source).size(), 1u);
  // The addresses are compared: the plot shows the item's own curve and not a copy, so the item
  // has to live as long as the plot displays it.
  EXPECT_EQ(distribution.Curves(source)[0], sheet.EintragListe()[0]->m_pWerteVerteilung.get());
  const int sumSource = sheet.BoxSummenhaeufigkeit().QuellIndex(L"4.2");
  ASSERT_GE(sumSource, 1);
  ASSERT_EQ(sums.Curves(sumSource).size(), 1u);
  EXPECT_EQ(sums.Curves(sumSource)[0], sheet.EintragListe()[0]->m_pSummenhaeufigkeit.get());
}

TEST_F(StatistikAusgabeBlatt, AnyGraphicCountsTheSwitchedOnOutputsButNotTheCaption) {
  CGSigCurvePlot plot;
  CGKeysTextBox keys;
  CWizardStatistikPpGrafik& dialog = sheet.DialogGrafik();
  EXPECT_FALSE(dialog.IrgendeineGrafik());
  Zuordnen(sheet.BoxLegende(), L"5.1", &keys);
  // The legend only explains other output, so a module in its box alone does not count as a
  // graphic.
  EXPECT_FALSE(dialog.IrgendeineGrafik());
  Zuordnen(sheet.BoxSummenhaeufigkeit(), L"5.2", &plot);
  EXPECT_TRUE(dialog.IrgendeineGrafik());
  // The cumulative frequency has no switch of its own here: turning the distribution off also
  // takes away the only output that counted.
  dialog.m_verteilung = 0;
  EXPECT_FALSE(dialog.IrgendeineGrafik());
  // The same key box counts here because it stands in the table box. The box decides, not the kind
  // of module.
  Zuordnen(sheet.BoxTabelle(), L"5.3", &keys);
  EXPECT_TRUE(dialog.IrgendeineGrafik());
  dialog.m_tabelle = 0;
  EXPECT_FALSE(dialog.IrgendeineGrafik());
}


// ------------------------------------------------------- the real windows

void SaBild(HWND window, const wchar_t* name) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  // The canvas is as large as the whole window with its frame and title, not just the client area.
  DibCanvas canvas(rect.right - rect.left, rect.bottom - rect.top);
  PrintWindowWithChildren(window, canvas.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), name));
}

CString SaText(HWND dialog, int id) {
  // Starts empty, so a control that is not there yields an empty text. Texts longer than 511
  // characters are cut.
  wchar_t text[512] = L"";
  ::GetDlgItemTextW(dialog, id, text, 512);
  return text;
}

// The display page in the modeless wizard: its texts at activation, its
// class buttons, a refused class width, Back to the values page.
TEST_F(StatistikAusgabeBlatt, TheDisplayPageShowsItsTextsAndItsButtonsSetTheClasses) {
  Hinzu(SaEintrag(L"Alpha", CPalvornMFC(L"M", L"C", L"", L"", L"", L""), 5.0f, 1.0f,
                  {{kSaT0, 1.0f}, {kSaT0 + 600, 4.0f}, {kSaT0 + 1200, 9.0f}}));
  // Axis and modules are set up before the sheet is created, since the page fills its time text
  // and enables its buttons when it is activated.
  Achse() = *sheet.EintragListe()[0]->m_pWerteZeit;
  Achse().ZeitraumAendern(kSaT0, kSaT0 + 1200);
  CGSigCurvePlot series, distribution;
  Zuordnen(sheet.BoxZeitreihe(), L"6.1", &series);
  Zuordnen(sheet.BoxVerteilung(), L"6.2", &distribution);
  CWizardStatistikPpDarstellung& page = Seite();
  // Wizard mode has to be set before Create, because it decides how the sheet's window is built.
  sheet.SetWizardMode();
  ASSERT_TRUE(sheet.Create(nullptr));
  uitest::PumpPending();
  // A property page gets its window only when it is first activated. The handle is therefore
  // fetched after this step and not right after Create.
  sheet.SetActivePage(2);
  uitest::PumpPending();
  ASSERT_NE(page.GetSafeHwnd(), nullptr);
  const HWND dialog = page.m_hWnd;
  EXPECT_EQ(std::wstring(SaText(dialog, 1461).GetString()), L"2024-05-15 10:15  ...  2024-05-15 10:35  [3]");
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, 1198)));
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, 1199)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, 1470))) << "no module for the cumulative frequency";
  SaBild(sheet.m_hWnd, L"statistics-display.png");

  struct Case {
    int button;
    unsigned count;
  };
  for (const Case c : {Case{1467, 20}, Case{1468, 100}, Case{1469, 500}}) {
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
    // Both the member and the edit field are checked, since a later click reads its numbers from
    // the fields.
    EXPECT_EQ(page.m_klassenAnzahl, c.count) << c.button;
    EXPECT_EQ(std::wstring(SaText(dialog, 1496).GetString()), std::to_wstring(c.count));
  }
  // 1/n with 4 classes: a round width over the interval.
  ::SetDlgItemTextW(dialog, 1496, L"4");
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1473, BN_CLICKED), 0);
  EXPECT_EQ(page.m_klassenAnzahl, 4u);
  EXPECT_GT(page.m_klassenBreite, 0.0f);
  // m/m and opt. take the sheet's value range and ±3σ interval.
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1507, BN_CLICKED), 0);
  // Compared with <= and >= and not for equality, as the limits may be rounded outwards as long as
  // the range still holds all values.
  EXPECT_LE(page.m_von, sheet.WertMinimum());
  EXPECT_GE(page.m_bis, sheet.WertMaximum());
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1508, BN_CLICKED), 0);
  EXPECT_LE(page.m_von, sheet.SigmaVon());
  // A width of 0, -1 or one making too many classes is not taken.
  page.m_von = 0.0f;
  page.m_bis = 10.0f;
  page.m_klassenBreite = 2.0f;
  // Brings the members into the fields. Without it the next click would read the old texts back
  // and overwrite the interval 0 to 10 and the width 2.
  page.UpdateData(FALSE);
  // 1e-9 is a positive number but would give 10 / 1e-9 = 10,000,000,000 classes, more than 32 bits
  // can count. So testing for width > 0 alone would not be enough.
  for (const wchar_t* width : {L"0", L"-1", L"1e-9"}) {
    ::SetDlgItemTextW(dialog, 1466, width);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1199, BN_CLICKED), 0);
    EXPECT_EQ(page.m_klassenBreite, 2.0f) << width;
    // The refused text must also vanish from the field, so that the page shows the width it really
    // uses.
    EXPECT_EQ(std::wstring(SaText(dialog, 1466).GetString()), L"2") << width;
  }
  // "<- 00:00" and "<- 23:59" set only the times of day.
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1502, BN_CLICKED), 0);
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1503, BN_CLICKED), 0);
  EXPECT_EQ(std::wstring(page.Von().Format(L"%Y-%m-%d %H:%M:%S").GetString()), L"2024-05-15 00:00:00");
  // The button names only 23:59, but the end includes the seconds up to 59, so values from the
  // last minute of the day still belong to the span.
  EXPECT_EQ(std::wstring(page.Bis().Format(L"%Y-%m-%d %H:%M:%S").GetString()), L"2024-05-15 23:59:59");

  // Back is the normal step to the page before (the values page), never
  // to the graphic dialog's template.
  EXPECT_EQ(page.OnWizardBack(), 0);
  sheet.PressButton(PSBTN_BACK);
  uitest::PumpPending();
  EXPECT_LT(sheet.GetActiveIndex(), 2);
  // The sheet's window is destroyed inside the test, while the plots it refers to still exist.
  sheet.DestroyWindow();
  uitest::PumpPending();
}

TEST_F(StatistikAusgabeBlatt, TheGraphicAndTableDialogsShowTheirSwitches) {
  CGKeysTextBox keys;
  keys.SetUserIfName(L"Legend");
  Zuordnen(sheet.BoxLegende(), L"7.1", &keys);
  CWizardStatistikPpGrafik& graphics = sheet.DialogGrafik();
  // Set before the dialog is shown, so the check box and the disabled controls follow from the
  // member and not from a click.
  graphics.m_verteilung = 0;
  ASSERT_TRUE(graphics.DisplayDialog());
  uitest::PumpPending();
  EXPECT_EQ(::IsDlgButtonChecked(graphics.m_hWnd, 1447), BST_CHECKED);
  EXPECT_EQ(::IsDlgButtonChecked(graphics.m_hWnd, 1451), BST_UNCHECKED);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(graphics.m_hWnd, 1199)));
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(graphics.m_hWnd, 1202)));
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(graphics.m_hWnd, 1198)));
  // The legend's name is given to the module by SetUserIfName above; the text puts " / " before
  // it.
  EXPECT_EQ(std::wstring(SaText(graphics.m_hWnd, 1456).GetString()), L" / Legend");
  SaBild(graphics.m_hWnd, L"statistics-graphics.png");
  // A switch click enables its output's controls.
  ::CheckDlgButton(graphics.m_hWnd, 1451, BST_CHECKED);
  ::SendMessageW(graphics.m_hWnd, WM_COMMAND, MAKEWPARAM(1451, BN_CLICKED), 0);
  // CheckDlgButton changes the mark but sends no notification. The WM_COMMAND after it is what
  // runs the handler, which takes the new state into m_verteilung.
  EXPECT_EQ(graphics.m_verteilung, 1);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(graphics.m_hWnd, 1202)));
  graphics.DestroyWindow();

  CWizardStatistikPpTabelle& table = sheet.DialogTabelle();
  table.m_spaltenMaske = 769;
  ASSERT_TRUE(table.DisplayDialog());
  uitest::PumpPending();
  // The three boxes belong to mask 769, the columns 0, 8 and 9. Here showing the dialog sets the
  // switches from the mask; no call of SchalterAusMaske is needed beforehand.
  for (const int id : {1471, 1477, 1478})
    EXPECT_EQ(::IsDlgButtonChecked(table.m_hWnd, id), BST_CHECKED) << id;
  EXPECT_EQ(::IsDlgButtonChecked(table.m_hWnd, 1480), BST_UNCHECKED);
  // Fewer entries than table columns: the eight text columns from name to parameter can serve as a
  // caption, the four number columns cannot.
  EXPECT_EQ(table.m_spaltenCombo.GetCount(), 8);
  SaBild(table.m_hWnd, L"statistics-table.png");
  // A column click rebuilds the mask.
  ::CheckDlgButton(table.m_hWnd, 1480, BST_CHECKED);
  ::SendMessageW(table.m_hWnd, WM_COMMAND, MAKEWPARAM(1480, BN_CLICKED), 0);
  // The click adds column 1 to the mask, 769 | 2 = 771, and leaves the three others on.
  EXPECT_EQ(table.m_spaltenMaske, 769 | 2);
  // A table built with the old mask no longer fits, so a change of columns has to clear this mark.
  EXPECT_FALSE(table.m_tabelleGebaut);
  table.DestroyWindow();
  uitest::PumpPending();
}

}  // namespace
