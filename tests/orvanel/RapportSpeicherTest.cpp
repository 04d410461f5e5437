// The Rapport store: numbers that are never given twice, spare Rapports,
// reading and writing the Rapport sea's list, global definitions, the
// version check against the build date, and opening, loading and writing the
// sea's file with write protection and read-only files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DialogRunner.h"
#include "MemorySeas.h"
#include "RapportTestHelpers.h"
#include "support/TempFolder.h"
#include "dovrane/BuildInfo.h"
#include "dovrane/DateTimeFormat.h"
#include "elsket/FileOperations.h"

namespace rapportspeichertest {

using orvaneltest::CMemorySeas;
using orvaneltest::SuppressedBoxes;
using rapporttest::AddLine;
using rapporttest::CRapportSee;
using rapporttest::Lines;

namespace {

// Keeps the order of the list, so one comparison checks both the numbers and their order.
std::vector<int> Nummern(const CRapportListe& store) {
  std::vector<int> numbers;
  for (const CRapport* r : store.Rapports())
    numbers.push_back(r->m_Nummer);
  return numbers;
}

// Reads in binary mode, so line ends stay as they are on disk and a comparison with kZweiRapports
// is exact to the byte. A file that cannot be opened gives an empty string.
std::string Bytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode keeps "\r\n" from becoming "\r\r\n" on Windows. The stream closes on return, so the
// file is complete before a store opens it.
void Schreiben(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out << bytes;
}

// The build date the version check reads, for one test.
struct Baudatum {
  // The text is set before the source that reads it. The lambda captures nothing and goes through
  // the static text, so two of these objects alive at once would share one date.
  explicit Baudatum(const wchar_t* date) {
    Text() = date;
    BuildInfo::DatumQuelleSetzen([] { return CString(Text().c_str()); });
  }
  // A copy would take the date source away at its own end, while the first object still needed it.
  Baudatum(const Baudatum&) = delete;
  Baudatum& operator=(const Baudatum&) = delete;
  // Drops the source even when an ASSERT leaves the test early, so the date does not reach later
  // tests.
  ~Baudatum() { BuildInfo::DatumQuelleSetzen(nullptr); }
  static std::wstring& Text() {
    static std::wstring text;
    return text;
  }
};

// The protection status is global to the seas, so the old value is put back at the end of the
// scope, also after a failed ASSERT.
struct Schreibschutz {
  explicit Schreibschutz(int status) : m_before(CSeaBase::GlobalWriteProtectionStatus()) {
    CSeaBase::SetGlobalWriteProtectionStatus(status);
  }
  ~Schreibschutz() { CSeaBase::SetGlobalWriteProtectionStatus(m_before); }
  int m_before;
};

// R1 has an entry with one command, while R2 stands in the list without an entry of its own and is
// still read as a Rapport. Fields are separated by tabs and lines end in CR LF.
const char kZweiRapports[] =
    "Rapports: {\r\n"
    "\tR1\tR1\r\n"
    "\tR2\tR2\r\n"
    "}\r\n"
    "R1: {\r\n"
    "\tLayouts:OnPrint\t1\r\n"
    "}\r\n";

}  // namespace

TEST(RapportListe, NumbersContinueAndSpareRapportsAreReused) {
  CRapportSee sea;
  for (const wchar_t* name : {L"R1", L"R2", L"R3"})
    AddLine(*sea, L"Rapports", {name, name});
  // The entry named after a Rapport holds its commands, so R2 is read with one command.
  AddLine(*sea, L"R2", {L"P:X", L"1"});
  CRapportListe store;
  CParameterListe globals;
  CRapportSpeicher::Lesen(*sea, store, globals, nullptr);
  EXPECT_EQ(Nummern(store), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(store.RapportFinden(L"R2")->m_Befehle.size(), 1u);
  EXPECT_EQ(store.RapportFinden(L"R2")->m_Liste, &store);
  EXPECT_EQ(store.RapportZuNummer(3)->m_Name, L"R3");
  EXPECT_EQ(store.RapportZuNummer(9), nullptr);

  CRapport* fresh = store.NeuerRapport(L"New one");
  EXPECT_EQ(fresh->m_Nummer, 4);
  // The name in the sea is derived from the Rapport's name, with the space turned into an
  // underscore.
  EXPECT_EQ(fresh->m_SeeName, L"New_one");
  store.RapportEntfernen(L"R2");
  EXPECT_EQ(store.ReserveAnzahl(), 1u);
  // The object comes from the reserve, but its number does not: 2 was removed and 4 was the last
  // one given, so this one gets 5. The commands of its earlier use are gone.
  CRapport* reused = store.NeuerRapport(L"Again");
  EXPECT_EQ(reused->m_Nummer, 5);
  EXPECT_EQ(reused->m_SeeName, L"Again");
  EXPECT_TRUE(reused->m_Befehle.empty());
  EXPECT_EQ(store.ReserveAnzahl(), 0u);

  // Another sea numbers on.
  CRapportSee other;
  AddLine(*other, L"Rapports", {L"A"});
  AddLine(*other, L"Rapports", {L"B"});
  // Reading replaces the whole list but does not restart the count. After 5 the two new Rapports
  // get 6 and 7, and R1 can no longer be found.
  CRapportSpeicher::Lesen(*other, store, globals, nullptr);
  EXPECT_EQ(Nummern(store), (std::vector<int>{6, 7}));
  EXPECT_EQ(store.RapportFinden(L"R1"), nullptr);
}

TEST(RapportListe, ReusedRapportsKeepTheirWordsAndParameters) {
  CRapportListe store;
  CRapport* r = store.NeuerRapport(L"R");
  r->m_Optionen = 1;
  r->m_Flags = 4;
  r->m_TraceLevel = 2;
  r->m_Aufruftiefe = 3;
  r->m_Parameter.emplace_back(L"p");
  r->m_EigeneParameter.emplace_back(L"n");
  r->NeuerBefehl()->Setzen(L"P:X", L"");
  store.Leeren();
  CRapport* again = store.NeuerRapport();
  // The same pointer proves that the spare object was reused; without that the checks below would
  // say nothing about what survives.
  ASSERT_EQ(again, r);
  EXPECT_TRUE(again->m_Name.IsEmpty());
  EXPECT_TRUE(again->m_Befehle.empty());
  // The old command is not lost but waits in the Rapport's own reserve.
  EXPECT_EQ(again->m_Reserve.size(), 1u);
  // Reuse clears the name and the commands but none of the values from here on. Code that takes a
  // Rapport from NeuerRapport() can therefore meet the flags, options and parameters of its
  // earlier use.
  EXPECT_EQ(again->m_Optionen, 1);
  EXPECT_EQ(again->m_Flags, 4);
  EXPECT_EQ(again->m_TraceLevel, 2);
  EXPECT_EQ(again->m_Aufruftiefe, 3);
  EXPECT_EQ(again->m_Parameter.size(), 1u);
  EXPECT_EQ(again->m_EigeneParameter.size(), 1u);
}

TEST(RapportListe, TwoRapportsOfOneName) {
  CRapportSee sea;
  AddLine(*sea, L"Rapports", {L"Dup", L"ignored"});
  AddLine(*sea, L"Rapports", {L"Other"});
  AddLine(*sea, L"Rapports", {L"Dup"});
  CRapportListe store;
  CParameterListe globals;
  CRapportSpeicher::Lesen(*sea, store, globals, nullptr);
  ASSERT_EQ(store.Rapports().size(), 3u);
  // Both Rapports named Dup are kept, and the search returns the first in list order. It is
  // case-sensitive, so "dup" finds nothing.
  EXPECT_EQ(store.RapportFinden(L"Dup"), store.Rapports()[0]);
  EXPECT_EQ(store.RapportFinden(L"dup"), nullptr);
  // Removal by name takes every match, not just the one the search would return: of three Rapports
  // one stays and two go to the reserve.
  store.RapportEntfernen(L"Dup");
  ASSERT_EQ(store.Rapports().size(), 1u);
  EXPECT_EQ(store.Rapports()[0]->m_Name, L"Other");
  EXPECT_EQ(store.ReserveAnzahl(), 2u);
}

TEST(RapportSpeicher, GlobalDefinitions) {
  CRapportSee sea;
  AddLine(*sea, L"GlobalDefs", {L"OnlyName"});
  AddLine(*sea, L"GlobalDefs", {L"", L"ignored", L"x"});
  AddLine(*sea, L"GlobalDefs", {L"Station", L"7", L"Station number"});
  AddLine(*sea, L"GlobalDefs", {L"Station", L"8", L"Number"});
  // A name that the brackets' removal empties is no name.
  AddLine(*sea, L"GlobalDefs", {L"[a", L"9"});
  CRapportListe store;
  CParameterListe globals;
  // A definition from before the reading, which must be gone afterwards because reading replaces
  // the list.
  ParameterSetzen(globals, L"old", L"1");
  CRapportSpeicher::Lesen(*sea, store, globals, nullptr);
  // Five lines leave two definitions: the one without a name and "[a" are dropped, and the second
  // Station overwrites the value and label of the first.
  ASSERT_EQ(globals.size(), 2u);
  EXPECT_EQ(globals[0].m_Name, L"OnlyName");
  EXPECT_EQ(globals[0].Ersatzwert(), L"");
  EXPECT_EQ(globals[1].m_Name, L"Station");
  EXPECT_EQ(globals[1].Ersatzwert(), L"8");
  EXPECT_EQ(globals[1].m_Label, L"Number");

  // Written back in order; with no definitions the sea's own stay.
  CRapportSee written;
  CRapportSpeicher::Schreiben(*written, store, globals);
  // The fields are name, value and label. OnlyName had no label in the sea and is written with its
  // own name as label.
  EXPECT_EQ(Lines(*written, L"GlobalDefs"),
            (std::vector<rapporttest::Fields>{{L"OnlyName", L"", L"OnlyName"}, {L"Station", L"8", L"Number"}}));
  CRapportSpeicher::Schreiben(*written, store, CParameterListe());
  EXPECT_EQ(Lines(*written, L"GlobalDefs").size(), 2u);

  // A name beginning with "[" reads back as it is.
  CParameterListe bracketed;
  // The constructor removes one pair of brackets, so "[[x]]" gives the name "[x]". Writing and
  // reading must not remove another pair.
  CParameter odd(L"[[x]]", L"");
  odd.Waehlen(CParameterWert(L"1", L"1"), true);
  bracketed.push_back(odd);
  ASSERT_EQ(bracketed[0].m_Name, L"[x]");
  CRapportSee round;
  CRapportSpeicher::Schreiben(*round, store, bracketed);
  CRapportSpeicher::Lesen(*round, store, globals, nullptr);
  ASSERT_EQ(globals.size(), 1u);
  EXPECT_EQ(globals[0].m_Name, L"[x]");

  // A sea without the entry leaves no definitions.
  CRapportSee empty;
  CRapportSpeicher::Lesen(*empty, store, globals, nullptr);
  EXPECT_TRUE(globals.empty());
}

TEST(RapportSpeicher, WritesEveryRapportAndTheList) {
  CRapportListe store;
  CRapport* a = store.NeuerRapport(L"First one");
  a->NeuerBefehl()->Setzen(L"Layouts:OnPrint", L"1");
  store.NeuerRapport(L"B:2");
  CRapportSee sea;
  // A line left from earlier, which must not survive: the list is written anew, not appended to.
  AddLine(*sea, L"Rapports", {L"Gone", L"Gone"});
  CRapportSpeicher::Schreiben(*sea, store, CParameterListe());
  // The first field keeps the name as given; the second is the entry name, where a space becomes
  // an underscore and a colon a hyphen.
  EXPECT_EQ(Lines(*sea, L"Rapports"),
            (std::vector<rapporttest::Fields>{{L"First one", L"First_one"}, {L"B:2", L"B-2"}}));
  EXPECT_EQ(Lines(*sea, L"First_one"), (std::vector<rapporttest::Fields>{{L"Layouts:OnPrint", L"1"}}));
  // Writing also clears the mark for changes, which is what Geaendert() reads.
  EXPECT_FALSE(a->m_Geaendert);
}

TEST(RapportSpeicher, ListsAndSelections) {
  CRapportSpeicher speicher;
  CRapport* standard = speicher.m_Liste.NeuerRapport(L"Standard");
  CRapport* hidden = speicher.m_Liste.NeuerRapport(L"Hidden");
  // Bit 1 hides a Rapport and wins over the others: this one also has bit 4 but is missing from
  // Auswahl(4) below.
  hidden->m_Flags = 1 | 4;
  CRapport* evaluation = speicher.m_Liste.NeuerRapport(L"Evaluation");
  evaluation->m_Flags = 4;
  // The stale entry shows that the list is emptied before it is filled.
  std::vector<std::pair<CString, int>> list{{L"stale", 9}};
  speicher.Auflisten(list);
  // The second value is the Rapport's number, not its position: Evaluation is second in the list
  // but has number 3, as Hidden holds 2.
  EXPECT_EQ(list, (std::vector<std::pair<CString, int>>{{L"Standard", 1}, {L"Evaluation", 3}}));
  std::vector<CString> names{L"stale"};
  EXPECT_EQ(speicher.NamenAuflisten(names), 2);
  EXPECT_EQ(names, (std::vector<CString>{L"Standard", L"Evaluation"}));
  EXPECT_EQ(speicher.Auswahl(4), (std::vector<CRapport*>{evaluation}));
  EXPECT_EQ(speicher.Auswahl(0), (std::vector<CRapport*>{standard, evaluation}));
  // Bits that match none: every non-auxiliary Rapport.
  EXPECT_EQ(speicher.Auswahl(8), (std::vector<CRapport*>{standard, evaluation}));

  // Creating the Rapports left them marked as changed, so the marks are cleared first. After that
  // one mark is enough for the whole store, even on a hidden Rapport.
  for (CRapport* r : speicher.m_Liste.Rapports())
    r->m_Geaendert = false;
  EXPECT_FALSE(speicher.Geaendert());
  hidden->m_Geaendert = true;
  EXPECT_TRUE(speicher.Geaendert());
}

// A warning comes only when the required date is later than the build date. For a build of Sep 25
// 2024, "2024, 9, 26" warns and "2024, 9, 25" does not; "2023, 12, 31" does not either, since the
// year decides before month and day. "2025" alone warns by its year.
TEST(RapportSpeicher, VersionCheckAgainstTheBuildDate) {
  const CString address = L"https://example.invalid/lumetra";
  struct Case {
    const wchar_t* build;
    const wchar_t* required;  // null: no entry
    bool warned;
  };
  const Case cases[] = {
      {L"Sep 25 2024", L"2024, 9, 26", true},  {L"Sep 25 2024", L"2024, 9, 25", false},
      {L"Sep 25 2024", nullptr, false},        {L"Sep  5 2024", L"2024, 9, 6", true},
      {L"Sep  5 2024", L"2024, 9, 5", false},  {L"Sep 25 2024", L"2023, 12, 31", false},
      {L"Sep 25 2024", L"2025", true},         {L"Dec 31 2024", L"2024, 12, 31", false},
  };
  for (const Case& c : cases) {
    // Made anew in each round, so the source is dropped before the next date is set. The form is
    // that of __DATE__, which pads a one-digit day with a space, hence the two spaces in "Sep  5
    // 2024".
    Baudatum date(c.build);
    CRapportSee sea;
    if (c.required)
      sea->SetLine(L"RequiresRapportVersion", c.required);
    SuppressedBoxes boxes;
    EXPECT_EQ(CRapportSpeicher::VersionPruefen(*sea, address), c.warned) << c.build << " " << c.required;
    EXPECT_EQ(AfxGetMessageBoxRecord().size(), c.warned ? 1u : 0u);
    // The check only reads: it neither adds the entry where there was none nor removes it after a
    // warning.
    EXPECT_EQ(sea->HasEntry(L"RequiresRapportVersion"), c.required != nullptr);
  }
  Baudatum date(L"Sep 25 2024");
  CRapportSee sea;
  sea->SetLine(L"RequiresRapportVersion", L"2024, 9, 26");
  SuppressedBoxes boxes;
  CRapportSpeicher::VersionPruefen(*sea, address);
  const auto record = AfxGetMessageBoxRecord();
  ASSERT_EQ(record.size(), 1u);
  // Both dates appear as plain numbers without leading zeros, so month 9 is "9" and not "09".
  EXPECT_EQ(record[0].text,
            L"Warning: requested version 2024-9-26 in Rapport.sea is newer than current version 2024-9-25 of "
            L"rapport processing. Some macros might not work.\r\n\r\nConsider updating Lumetra at "
            L"https://example.invalid/lumetra");
  EXPECT_EQ(record[0].type, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK));
}

TEST(RapportSpeicher, TheBuildDateIsTheCompilersForm) {
  int year = 0;
  int month = 0;
  int day = 0;
  const CString date = BuildInfo::Datum();
  // No test source is set here, so this is the program's own date. "Mmm dd yyyy" has 11 characters
  // whatever the day, because of the padding.
  ASSERT_EQ(date.GetLength(), 11) << date.GetString();
  EXPECT_TRUE(DateTimeFormat::GetDateFromTimeString(date, year, month, day)) << date.GetString();
  EXPECT_GE(year, 2024);
  EXPECT_GE(BuildInfo::Revision(), 0);
}

TEST(RapportSpeicher, OpensTheDefaultSeaInTheProjectFolder) {
  CMemorySeas seas;
  testsupport::TempFolder folder;
  seas.Preset(seas.Application(), CRapportSpeicher::kPfadSchluessel, L"\"\"");
  CRapportSpeicher speicher;
  int resets = 0;
  speicher.m_EditorZuruecksetzen = [&] { ++resets; };
  // The store needs the application sea, which holds the path, and the project folder before it
  // can open anything.
  speicher.Binden(&seas.Application(), folder.Path().c_str(), nullptr);
  ASSERT_TRUE(speicher.Oeffnen());
  // Opening resets the editor once, and a file that was not there is created. The new store is
  // empty and counts as unchanged.
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(FileIO::FileExists((folder / L"Rapports.sea").c_str()));
  EXPECT_TRUE(speicher.m_Liste.Rapports().empty());
  EXPECT_FALSE(speicher.Geaendert());

  // A Rapport added and written reads back in a second store.
  speicher.m_Liste.NeuerRapport(L"R")->NeuerBefehl()->Setzen(L"Layouts:OnPrint", L"1");
  EXPECT_TRUE(speicher.Speichern(false, false));
  // A second store with the same binding has nothing in its list until it opens, so what it shows
  // was read back.
  CRapportSpeicher second;
  second.Binden(&seas.Application(), folder.Path().c_str(), nullptr);
  ASSERT_TRUE(second.Oeffnen());
  ASSERT_EQ(second.m_Liste.Rapports().size(), 1u);
  EXPECT_EQ(second.m_Liste.Rapports()[0]->m_Befehle.size(), 1u);
}

TEST(RapportSpeicher, AnInvalidPathGivesAWarningAndNoWrite) {
  CMemorySeas seas;
  testsupport::TempFolder folder;
  // The folder in this path does not exist, so the file can be neither opened nor created.
  const std::wstring invalid = folder / L"no such folder\\Rapports.sea";
  seas.Preset(seas.Application(), CRapportSpeicher::kPfadSchluessel, (L"\"" + invalid + L"\"").c_str());
  CRapportSpeicher speicher;
  speicher.Binden(&seas.Application(), folder.Path().c_str(), nullptr);
  std::vector<std::pair<int, std::wstring>> warnings;
  // The handler holds a reference to the local vector, so it must be uninstalled before the test
  // ends; this is done right after the one call it watches. Other categories are left out of the
  // count.
  PrWin::InstallOutputHandler([&](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
    if (category == PrWin::General)
      warnings.emplace_back(static_cast<int>(style), text);
  });
  EXPECT_FALSE(speicher.Oeffnen());
  PrWin::UninstallOutputHandler();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].first, 3);
  EXPECT_EQ(warnings[0].second, L"GtrRapportSeePfad im Applikationssee ung\u00FCltig oder defekt!\n");
  EXPECT_EQ(speicher.m_See, nullptr);
  speicher.m_Liste.NeuerRapport(L"R");
  // Without a sea there is nothing to write to, and this counts as success even with an unsaved
  // Rapport in the list. No file appears at the invalid path.
  EXPECT_TRUE(speicher.Speichern(false, false));
  EXPECT_FALSE(FileIO::FileExists(invalid.c_str()));
}

TEST(RapportSpeicher, WriteProtectionAndReadOnlyFiles) {
  CMemorySeas seas;
  testsupport::TempFolder folder;
  const std::wstring file = folder / L"Rapports.sea";
  Schreiben(file, kZweiRapports);
  CRapportSpeicher speicher;
  speicher.Binden(&seas.Application(), folder.Path().c_str(), nullptr);
  ASSERT_TRUE(speicher.Oeffnen());
  ASSERT_EQ(speicher.m_Liste.Rapports().size(), 2u);
  // This unsaved Rapport gives each of the following saves something to write, and a written file
  // then differs from kZweiRapports.
  speicher.m_Liste.NeuerRapport(L"R3");

  {
    Schreibschutz protection(2);
    // Under this protection the save reports success but leaves the file as it was, so the return
    // value alone does not tell that something was written.
    EXPECT_TRUE(speicher.Speichern(false, false));
    EXPECT_EQ(Bytes(file), kZweiRapports);
  }
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
  {
    // Answering No makes the save fail: the file keeps its bytes and the store stays changed, so a
    // later save can try again.
    SuppressedBoxes boxes(IDNO);
    EXPECT_FALSE(speicher.Speichern(false, false));
    ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxRecord()[0].text,
              L"Rapport file\n" + CString(file.c_str()) + L"\nhas read-only attribute. Overwrite anyway?");
    EXPECT_EQ(AfxGetMessageBoxRecord()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(Bytes(file), kZweiRapports);
    EXPECT_TRUE(speicher.Geaendert());
  }
  {
    // Answering Yes writes the file and leaves it read-only afterwards. Only now is the change
    // mark cleared.
    SuppressedBoxes boxes(IDYES);
    EXPECT_TRUE(speicher.Speichern(false, false));
    EXPECT_NE(Bytes(file), kZweiRapports);
    EXPECT_TRUE(FileIO::GetFileReadOnly(file.c_str()));
    EXPECT_FALSE(speicher.Geaendert());
  }
  CRapportSee check;
  {
    CRapportSpeicher again;
    again.Binden(&seas.Application(), folder.Path().c_str(), nullptr);
    ASSERT_TRUE(again.Oeffnen());
    // Reading needs no write access, so a read-only file opens normally, and the third Rapport
    // proves that the write was complete.
    EXPECT_EQ(again.m_Liste.Rapports().size(), 3u);
  }
  // Windows does not delete a file with the read-only attribute, so it is taken off before the
  // temporary folder ends.
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(RapportSpeicher, LoadingAnotherSea) {
  CMemorySeas seas;
  testsupport::TempFolder folder;
  Schreiben(folder / L"Rapports.sea", kZweiRapports);
  Schreiben(folder / L"Other.sea", "Rapports: {\r\n\tX\r\n}\r\nGlobalDefs: {\r\n\tg\t1\tG\r\n}\r\n");
  CRapportSpeicher speicher;
  speicher.Binden(&seas.Application(), folder.Path().c_str(), nullptr);
  ASSERT_TRUE(speicher.Oeffnen());

  // A missing file: string 10, nothing changed.
  {
    SuppressedBoxes boxes;
    const std::wstring missing = folder / L"Missing.sea";
    // A failed load leaves the store fully usable: the list, the open sea, the path and the
    // application's entry all stay those of Rapports.sea.
    EXPECT_FALSE(speicher.Laden(missing.c_str(), false, false));
    ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, L"Error opening " + CString(missing.c_str()));
    EXPECT_EQ(AfxGetMessageBoxRecord()[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(speicher.m_Liste.Rapports().size(), 2u);
    EXPECT_NE(speicher.m_See, nullptr);
    EXPECT_EQ(speicher.m_Pfad, L"Rapports.sea");
    EXPECT_EQ(seas.Application().LookupGetString(CRapportSpeicher::kPfadSchluessel, 0, L""), L"Rapports.sea");
  }

  int resets = 0;
  // Set only now, so the count covers the successful load and neither the first opening nor the
  // failed one.
  speicher.m_EditorZuruecksetzen = [&] { ++resets; };
  EXPECT_TRUE(speicher.Laden((folder / L"Other.sea").c_str(), false, false));
  EXPECT_EQ(resets, 1);
  ASSERT_EQ(speicher.m_Liste.Rapports().size(), 1u);
  // The numbers go on across seas: the first sea used 1 and 2, so X gets 3 although it is alone in
  // the list.
  EXPECT_EQ(speicher.m_Liste.Rapports()[0]->m_Nummer, 3);
  ASSERT_EQ(speicher.m_GlobaleDefinitionen.size(), 1u);
  // The load got a full path, but for a file in the project folder only its name is kept, here and
  // in the application sea.
  EXPECT_EQ(speicher.m_Pfad, L"Other.sea");
  EXPECT_EQ(seas.Application().LookupGetString(CRapportSpeicher::kPfadSchluessel, 0, L""), L"Other.sea");
  // After loading another sea the store counts as changed, unlike after a plain Oeffnen(),
  // although no Rapport was edited.
  EXPECT_TRUE(speicher.Geaendert());
}

}  // namespace rapportspeichertest
