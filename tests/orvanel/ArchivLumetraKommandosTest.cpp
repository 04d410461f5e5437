// How the main program and the Rapports drive the root module: the numbered
// commands of "ArchivLumetraControl" (unknown codes, the flags read from a
// text's first letter, the limit option carried in the data pointer, marks,
// focus and refreshes, Rapport starts), the "ArchivLumetra:" page commands,
// the menu hooks, the Rapport start's sheet handling and the callbacks.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DatenSeiteSonde.h"
#include "LayoutsFixture.h"
#include "RapportLaufHelpers.h"
#include "DialogRunner.h"
#include "support/ArchiveFixture.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TempFolder.h"

namespace kommandostest {

using orvaneltest::ArchivLumetraFixture;
using orvaneltest::CDatenBoxSonde;
using rapporttest::CSkriptSeiten;
using rapporttest::Zeilen;

// Sends numbered commands, page commands and menu calls into the root module and checks both the
// answer and the state left behind. Numbered commands go through the dispatcher to the name in
// kControl, page commands through CFernbedienung; some tests call the module's own entry points
// directly, where an argument has no place in those helpers. Anlegen must run before a helper that
// uses root, which is empty until then. Results that arrive through the message queue are checked
// after Pumpen. The archive tests add files written to a temporary folder, and the layout tests
// stand on a fixture of their own with a recording printer.
constexpr std::int64_t kT0 = 1700000000;
const wchar_t* const kControl = L"ArchivLumetraControl";

// Carries a plain number in the place of a data pointer, as the limit option of command 31 and the
// mask of command 59 expect. The result is not an address and must not be read through.
const void* Wert(std::intptr_t value) { return reinterpret_cast<const void*>(value); }

// Sets the resource language for one block. The destructor sets it to 0 and not to the language in
// force before, so code after the block that needs a certain language has to set it again.
class ResourceLanguage {
public:
  explicit ResourceLanguage(LANGID language) { AfxSetResourceLanguage(language); }
  ResourceLanguage(const ResourceLanguage&) = delete;
  ResourceLanguage& operator=(const ResourceLanguage&) = delete;
  ~ResourceLanguage() { AfxSetResourceLanguage(0); }
};

// The check state an update handler gives the element; -1 while untouched.
struct CCheckSonde : CCmdUI {
  // Starts at -1 because 0 is a real answer: the update handler gives 0 for a closed sheet.
  int check = -1;
  // Only records the value and leaves out the base method, so the probe needs no menu behind it.
  void SetCheck(int nCheck) override { check = nCheck; }
};

// The module's "Rapport begins" and "Rapport ended" calls, in order, and
// what the test looks at when the run begins.
struct CLaufFolge {
  // Holds 1 for a begun run and 2 for an ended one; a complete run adds 1 and then 2. Tests that
  // start several runs clear it in between.
  std::vector<int> folge;
  // Runs inside the "begins" call, after its code was recorded, and may stay empty.
  std::function<void()> beimBeginn;
  // Points back to the CLaufFolge that holds it. A copied CLaufFolge would still report to the
  // first one, so the object has to stay where it was made.
  struct CRuf {
    CLaufFolge* lauf;
    int code;
    void Ruf() {
      lauf->folge.push_back(code);
      if (code == 1 && lauf->beimBeginn)
        lauf->beimBeginn();
    }
  } beginnt{this, 1}, beendet{this, 2};
  // The delegates keep the addresses of the two members, so no run may begin or end once this
  // object is gone.
  void Binden(CGtrArchivLumetra& m) {
    m.RapportBeginnt = CVoidDelegate(new CClientVoidDelegate_Imp<CRuf>(&beginnt, &CRuf::Ruf));
    m.RapportBeendet = CVoidDelegate(new CClientVoidDelegate_Imp<CRuf>(&beendet, &CRuf::Ruf));
  }
};

// Adds the ways into the module that the command tests share; the archive tests derive from it
// once more.
class ArchivLumetraKommandosTest : public ArchivLumetraFixture {
protected:
  // Does not pump messages. A test that expects a window to open or close, or wants to prove that
  // none does, calls Pumpen itself.
  long Kommando(std::uint32_t code, const void* data = nullptr, const wchar_t* text = nullptr) {
    return dispatcher.ProcessCommand(kControl, code, data, text);
  }
  // The result starts at -1, so an expected 0 proves that an answer was written. Messages are
  // pumped before returning, so the sheet can be checked at once.
  long Seitenbefehl(const wchar_t* text, FernbedienArgumente args = {}) {
    long result = -1;
    CFernbedienung::Senden(&dispatcher, text, args, {}, &result);
    Pumpen();
    return result;
  }
  // Pumps after showing and again after the page change, so that neither leaves messages behind
  // for the step under test.
  void Oeffnen(CPropertyPage* page) {
    root->DialogZeigen();
    Pumpen();
    root->Sheet()->SetActivePage(page);
    Pumpen();
  }
  CPropertyPage* Aktiv() const { return root->Sheet()->GetActivePage(); }
  // A Rapport of the module with one line of its own.
  CRapport& Rapport(const wchar_t* name, const wchar_t* line) {
    // The Rapport stays in the page's store and only a reference is handed out, so tests can
    // compare its address with the page's selected Rapport. The root is entered by hand here.
    CRapport* r = root->RapportSeite()->Speicher().m_Liste.NeuerRapport(name);
    r->m_Wurzel = root.get();
    Zeilen(*r, {{line}});
    return *r;
  }
  // Counts the write entries in the log of the seas; a comparison adds 1 or 0. ClearLog sets the
  // point from which it counts.
  std::size_t Schreibzugriffe() const {
    std::size_t n = 0;
    for (const orvaneltest::SeaAccess& a : seas.Log())
      n += a.access == SeaAccessLog::Access::Write;
    return n;
  }
};

// ---------------------------------------------------------------------------
// Numbered commands

TEST_F(ArchivLumetraKommandosTest, CodesWithoutAMeaningAnswer0AndChangeNothing) {
  CGtrArchivLumetra& m = Anlegen();
  CDatenBoxSonde& sonde = CDatenBoxSonde::Einhaengen(*m.DatenSeite());
  testsupport::CMessungSammlungBuilder(m.Messungen()).Messung(kT0, L"1").Messung(kT0 + 1, L"S2");
  // Together with the loops below, this fills gaps between the commands used in the other tests,
  // such as 14 to 20 between 13 and 21, and adds the largest 32-bit value.
  std::vector<std::uint32_t> codes = {0, 1, 2, 3, 4, 10, 29, 30, 1000, 0xFFFFFFFFu};
  for (std::uint32_t c = 14; c <= 20; ++c)
    codes.push_back(c);
  for (std::uint32_t c = 33; c <= 40; ++c)
    codes.push_back(c);
  for (std::uint32_t c = 46; c <= 50; ++c)
    codes.push_back(c);
  for (std::uint32_t c = 54; c <= 58; ++c)
    codes.push_back(c);
  for (std::uint32_t c = 62; c <= 70; ++c)
    codes.push_back(c);
  // The counters and options are read before the loop and compared afterwards, so the test holds
  // whatever their defaults are.
  const int filled = m.ListenSeite()->FuellAnzahl();
  const int limits = m.DatenSeite()->GrenzenZeigen();
  const int print = m.RapportSeite()->OptionWert(CGtrArLuRapport::kNichtDrucken);
  // Cleared last, so that writes made while the module was created do not count.
  seas.ClearLog();
  sonde.Vergessen();
  // Texts and data that the commands next to them would act on.
  int two = 2;
  for (std::uint32_t code : codes) {
    SCOPED_TRACE(code);
    // The text "1" is also the first measurement's serial. A code taken for 21 would mark that
    // measurement, and one taken for 7 would switch the complete layouts on.
    EXPECT_EQ(Kommando(code, &two, L"1"), 0);
    // The direct call adds a fourth argument and hands over a real measurement with an existing
    // serial, so a code taken for 24 would open the list page.
    EXPECT_EQ(m.OnExternesKommando(code, m.Messungen().Messung(0), L"S2", Wert(1)), 0);
  }
  // Anything a code had only queued has to happen before the state is compared.
  Pumpen();
  EXPECT_FALSE(m.DialogIstOffen());
  EXPECT_FALSE(m.SaveCompleteLayouts());
  EXPECT_TRUE(m.DatenbankSeiteSichtbar());
  EXPECT_EQ(m.Sheet()->GetPageCount(), 7);
  EXPECT_EQ(m.ListenSeite()->FuellAnzahl(), filled);
  EXPECT_EQ(m.DatenSeite()->GrenzenZeigen(), limits);
  EXPECT_EQ(m.RapportSeite()->OptionWert(CGtrArLuRapport::kNichtDrucken), print);
  EXPECT_EQ(m.ArchivSeite()->AnzahlArchive(), 0);
  EXPECT_FALSE(m.Messungen().Messung(0)->IstMarkiert() || m.Messungen().Messung(1)->IstMarkiert());
  EXPECT_TRUE(sonde.Flags().empty());
  EXPECT_TRUE(sonde.codes.empty());
  EXPECT_EQ(Schreibzugriffe(), 0u);
}

// The option travels in the data pointer as a value; only "Get" and "Set",
// as written, answer.
TEST_F(ArchivLumetraKommandosTest, TheLimitOptionIsReadAndSetOnlyByGetAndSet) {
  CGtrArchivLumetra& m = Anlegen();
  CDatenBoxSonde& sonde = CDatenBoxSonde::Einhaengen(*m.DatenSeite());
  // The answer to "Set" is the option now in force. Option 2 reads back as two switches, limits
  // shown and only the last limit, both 1.
  EXPECT_EQ(Kommando(31, Wert(2), L"Set"), 2);
  EXPECT_EQ(m.DatenSeite()->GrenzenAnzeigen(), 1);
  EXPECT_EQ(m.DatenSeite()->NurLetzteGrenze(), 1);
  EXPECT_EQ(sonde.Flags(), std::vector<std::uint32_t>{m.DatenSeite()->DarstellungsFlags() | 32});
  EXPECT_EQ(sonde.codes, std::vector<int>{64});
  // From here on the probe must stay empty: reading the option, or sending a word that isn't
  // understood, causes no redraw.
  sonde.Vergessen();
  // The 0 in the data pointer is ignored by "Get"; the answer is still the stored 2.
  EXPECT_EQ(Kommando(31, Wert(0), L"Get"), 2);
  for (const wchar_t* other : {L"get", L"SET", L"Set ", L"", static_cast<const wchar_t*>(nullptr)}) {
    SCOPED_TRACE(other ? other : L"(null)");
    // The option is 2 at this point, so the 0 means that the word was refused and is not the
    // stored value.
    EXPECT_EQ(Kommando(31, Wert(0), other), 0);
  }
  EXPECT_EQ(m.DatenSeite()->GrenzenZeigen(), 2);
  EXPECT_TRUE(sonde.Flags().empty());
  EXPECT_TRUE(sonde.codes.empty());

  struct Fall {
    std::intptr_t value;
    int option;
  };
  // The order makes each "Set" a real change, from 2 to 1, to 0 and back to 2.
  for (const Fall& f : {Fall{1, 1}, Fall{0, 0}, Fall{2, 2}}) {
    SCOPED_TRACE(f.value);
    EXPECT_EQ(Kommando(31, Wert(f.value), L"Set"), f.option);
    EXPECT_EQ(Kommando(31, nullptr, L"Get"), f.option);
  }
}

// A null text starts with no letter: 7 and 9 read false, 52 true.
TEST_F(ArchivLumetraKommandosTest, FlagsAreReadFromTheTextsFirstLetter) {
  CGtrArchivLumetra& m = Anlegen();
  struct Fall {
    std::uint32_t code;
    const wchar_t* text;
    bool expected;
  };
  // One reader for each of the codes 7, 9 and 52, in that order. The last is negated, because the
  // page stores "do not print": a true flag in command 52 clears that option.
  const std::function<bool()> read[] = {
      [&] { return m.SaveCompleteLayouts(); },
      [&] { return m.DatenbankSeiteSichtbar(); },
      [&] { return m.RapportSeite()->OptionWert(CGtrArLuRapport::kNichtDrucken) == 0; },
  };
  // The cases run in order on one module, so the null text for 7 has to switch off what "10"
  // switched on. For 7 and 9 only a leading "1" counts, and " 1" starts with a blank. For 52 only
  // a small "n" reads as false, so "No" and the empty text are true.
  const Fall faelle[] = {
      {7, L"1", true},   {7, L"0", false},  {7, L"10", true},  {7, nullptr, false}, {7, L"1", true},
      {7, L"", false},   {9, L"0", false},  {9, L"1", true},   {9, nullptr, false}, {9, L" 1", false},
      {9, L"12", true}, {52, L"no", false}, {52, nullptr, true}, {52, L"n", false}, {52, L"No", true},
      {52, L"", true},   {52, L"nein", false}, {52, L"yes", true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.code << " " << (f.text ? CStringA(f.text).GetString() : "(null)"));
    EXPECT_EQ(Kommando(f.code, nullptr, f.text), 0);
    EXPECT_EQ(read[f.code == 7 ? 0 : f.code == 9 ? 1 : 2](), f.expected);
  }
  // The last case for 9 was "12", so the page is in the sheet again; index 6 is the last of seven.
  EXPECT_EQ(m.Sheet()->GetPageIndex(m.SQLSeite()), 6) << "the database page is back as the last page";
}

TEST_F(ArchivLumetraKommandosTest, HidingAndShowingReachAnOpenSheetAndOpenNone) {
  CGtrArchivLumetra& m = Anlegen();
  Kommando(5);
  Kommando(6);
  Pumpen();
  EXPECT_FALSE(m.DialogIstOffen()) << "a closed sheet stays closed";
  m.DialogZeigen();
  Pumpen();
  // Command 5 hides the sheet but keeps its window, which is why it is still open afterwards and 6
  // can show it again.
  Kommando(5);
  EXPECT_TRUE(m.DialogIstOffen());
  EXPECT_FALSE(m.DialogIstSichtbar());
  Kommando(6);
  EXPECT_TRUE(m.DialogIstSichtbar());
}

TEST_F(ArchivLumetraKommandosTest, ALanguageChangeReloadsTheCollectionsTexts) {
  CGtrArchivLumetra& m = Anlegen();
  m.Messungen().ExtraInfoTitelSetzen(1, L"Torque");
  // Extra title 1 is read back as info title 16. Without this check, the empty title at the end
  // would prove nothing.
  ASSERT_EQ(m.Messungen().InfoTitel(16), CString(L"Torque"));
  EXPECT_EQ(Kommando(8), 0);
  EXPECT_EQ(m.Messungen().InfoTitel(16), CString());
}

TEST_F(ArchivLumetraKommandosTest, TheWaveSettingsAreReadAgain) {
  CGtrArchivLumetra& m = Anlegen();
  ASSERT_FALSE(m.WavesImEditor());
  // Both values are stored under one name, the switch at index 0 and the folder at index 2. They
  // are set after the module was created, so only command 60 can bring them in.
  Application().LookupSetBool(L"OpenWavesInWWE", true, 0);
  Application().LookupSetString(L"OpenWavesInWWE", L"E:\\Sounds\\", 2);
  EXPECT_EQ(Kommando(60), 0);
  EXPECT_TRUE(m.WavesImEditor());
  EXPECT_EQ(m.SoundOrdner(), L"E:\\Sounds\\");
}

// Each refresh with the sheet closed and open: the list is refilled only
// while the sheet's window exists.
TEST_F(ArchivLumetraKommandosTest, RefreshesUpdateTheDisplayWithTheirFlagsAndTreeCodes) {
  CGtrArchivLumetra& m = Anlegen();
  CDatenBoxSonde& sonde = CDatenBoxSonde::Einhaengen(*m.DatenSeite());
  const std::uint32_t basis = m.DatenSeite()->DarstellungsFlags();
  struct Fall {
    std::uint32_t code;
    std::uint32_t flag;
    std::vector<int> tree;
    bool refills;
  };
  // Commands 25, 26 and 28 send bit 32 with a tree code, 27 and 32 send bit 128 without one.
  // Command 32 is the one that leaves the list alone.
  const Fall faelle[] = {
      {25, 32, {2}, true}, {26, 32, {2}, true}, {27, 128, {}, true}, {28, 32, {8}, true}, {32, 128, {}, false},
  };
  for (bool open : {false, true}) {
    // The sheet is opened once and stays open for the whole second pass.
    if (open) {
      m.DialogZeigen();
      Pumpen();
    }
    for (const Fall& f : faelle) {
      SCOPED_TRACE(testing::Message() << f.code << (open ? " open" : " closed"));
      sonde.Vergessen();
      // Read anew for each case, because opening the sheet and the cases before can raise the
      // count. Code 25 adds 0 while the sheet is closed and 1 while it is open; code 32 adds 0
      // both times.
      const int filled = m.ListenSeite()->FuellAnzahl();
      EXPECT_EQ(Kommando(f.code), 0);
      EXPECT_EQ(sonde.Flags(), std::vector<std::uint32_t>{basis | f.flag});
      EXPECT_EQ(sonde.codes, f.tree);
      EXPECT_EQ(m.ListenSeite()->FuellAnzahl(), filled + (open && f.refills ? 1 : 0));
    }
  }
}

// Exact, case-sensitive comparison; marks set before stay.
TEST_F(ArchivLumetraKommandosTest, MeasurementsAreMarkedBySerialArchiveOrTypeAndTheListPageShown) {
  CGtrArchivLumetra& m = Anlegen();
  testsupport::CMessungSammlungBuilder(m.Messungen())
      .Messung(kT0, L"S1", L"Gear")
      .Archiv(L"C:\\Archive\\a.rdt", 0)
      .Messung(kT0 + 1, L"S2", L"Axle")
      .Markiert()
      .Messung(kT0 + 2, L"S3", L"Gear")
      .Archiv(L"C:\\Archive\\b.rdt", 0)
      .Messung(kT0 + 3, L"S1", L"Axle");
  // One character for each measurement in the order of the collection, "x" for marked.
  auto marks = [&] {
    std::wstring out;
    for (std::uint64_t i = 0; i < m.Messungen().Anzahl(); ++i)
      out += m.Messungen().Messung(i)->IstMarkiert() ? L'x' : L'-';
    return out;
  };
  EXPECT_EQ(Kommando(21, nullptr, nullptr), 0);
  Pumpen();
  EXPECT_FALSE(m.DialogIstOffen()) << "a null text does nothing";

  struct Fall {
    std::uint32_t code;
    const wchar_t* text;
    const wchar_t* marks;
  };
  // The start is "-x--", from the mark set on S2. "s1" matches nothing; "S1" adds the first and
  // fourth measurements and gives "xx-x"; "Gear" adds the first and third, which leaves all four
  // marked.
  const Fall faelle[] = {
      {21, L"s1", L"-x--"},
      {21, L"S1", L"xx-x"},
      {23, L"Gear", L"xxxx"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.code << " " << CStringA(f.text).GetString());
    EXPECT_EQ(Kommando(f.code, nullptr, f.text), 0);
    EXPECT_EQ(marks(), f.marks);
  }
  EXPECT_TRUE(m.DialogIstOffen());
  EXPECT_EQ(m.Sheet()->GetActivePage(), m.ListenSeite());

  // Measurements without an archive are skipped.
  m.ListeAlleMarkenLoeschen();
  // Moves away from the list page, so that finding it active afterwards is the work of command 22.
  Oeffnen(m.ArchivSeite());
  EXPECT_EQ(Kommando(22, nullptr, L"C:\\Archive\\b.rdt"), 0);
  EXPECT_EQ(marks(), L"--x-");
  EXPECT_EQ(m.Sheet()->GetActivePage(), m.ListenSeite());
  // The second and fourth measurements have no archive name. They must not count as a match for
  // the empty text.
  EXPECT_EQ(Kommando(22, nullptr, L""), 0);
  EXPECT_EQ(marks(), L"--x-");
}

// The pointer comes from outside: only a measurement of the collection is
// taken.
TEST_F(ArchivLumetraKommandosTest, TheFocusCommandTakesOnlyAMeasurementOfTheCollection) {
  CGtrArchivLumetra& m = Anlegen();
  testsupport::CMessungSammlungBuilder(m.Messungen()).Messung(kT0, L"S1").Messung(kT0 + 1, L"S2");
  // Its measurement has the same time and serial as the first one in the module's collection, so a
  // comparison by content would wrongly accept it. Only the address tells them apart.
  CMessungReferenzSammlung fremde;
  testsupport::CMessungSammlungBuilder(fremde).Messung(kT0, L"S1");
  // Stands for a pointer to something that is no measurement at all. Its address has to be refused
  // without being read as one.
  int kein = 7;
  for (const void* foreign : {static_cast<const void*>(fremde.Messung(0)), static_cast<const void*>(&kein),
                              static_cast<const void*>(nullptr)}) {
    EXPECT_EQ(Kommando(24, foreign), 0);
    Pumpen();
    EXPECT_FALSE(m.DialogIstOffen());
  }
  EXPECT_EQ(Kommando(24, m.Messungen().Messung(1)), 0);
  Pumpen();
  EXPECT_TRUE(m.DialogIstOffen());
  EXPECT_EQ(m.Sheet()->GetActivePage(), m.ListenSeite());
}

// Archives in a folder of the test's own, each of measurements with type
// Tn and serial Sn.
class ArchivLumetraArchivKommandosTest : public ArchivLumetraKommandosTest {
protected:
  // Writes an archive of count measurements, numbered from first, and returns its full path.
  // Archiv(L"A.rdt", 1, 2) holds the serials S1 and S2. Tests choose ranges that do not overlap,
  // so a serial tells which file it came from.
  std::wstring Archiv(const wchar_t* name, int first, int count) {
    archivefixture::BaseNames names;
    names.tables[0] = {{1, "M1"}};
    names.tables[1] = {{1, "I1"}};
    names.tables[2] = {{1, "C1"}};
    names.tables[3] = {{1, "L1"}};
    names.tables[4] = {{1, "P1"}};
    names.tables[5] = {{1, "S1"}};
    names.tables[6] = {{0, "dB"}};
    archivefixture::Bytes bytes;
    for (int n = first; n < first + count; ++n) {
      const archivefixture::Bytes one = archivefixture::MeasurementNames(
          archivefixture::T(n), names, {archivefixture::InfoStoreWith("S" + std::to_string(n), {})});
      // The measurements simply follow one another in the file.
      bytes.insert(bytes.end(), one.begin(), one.end());
    }
    const std::wstring path = ordner / name;
    // A file of the same name is replaced. The share mode is 0, so the handle must be closed
    // before the module can open the archive.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    EXPECT_TRUE(WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr));
    CloseHandle(h);
    return path;
  }
  // Sorted, so that the expectations do not depend on the order in which archives are loaded. As
  // text, S10 would come before S2.
  std::vector<std::wstring> Serien() {
    std::vector<std::wstring> serials;
    for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
      serials.push_back(root->Messungen().Messung(i)->Seriennummer().GetString());
    std::sort(serials.begin(), serials.end());
    return serials;
  }
  testsupport::TempFolder ordner;
  orvaneltest::SuppressedBoxes boxes;
};

TEST_F(ArchivLumetraArchivKommandosTest, ArchivesAreAddedAndRemovedWithTheirMeasurements) {
  CGtrArchivLumetra& m = Anlegen();
  const std::wstring a = Archiv(L"A.rdt", 1, 2);
  const std::wstring b = Archiv(L"B.rdt", 3, 1);
  EXPECT_EQ(Kommando(11, nullptr, a.c_str()), 0);
  EXPECT_EQ(Kommando(11, nullptr, b.c_str()), 0);
  // A missing name adds nothing here, while the same text given to command 12 removes everything.
  EXPECT_EQ(Kommando(11, nullptr, nullptr), 0);
  EXPECT_EQ(Kommando(11, nullptr, L""), 0);
  EXPECT_EQ(m.ArchivSeite()->AnzahlArchive(), 2);
  EXPECT_EQ(Serien(), (std::vector<std::wstring>{L"S1", L"S2", L"S3"}));

  // Takes S1 and S2 out together with their archive and leaves S3 from the other file.
  EXPECT_EQ(Kommando(12, nullptr, a.c_str()), 0);
  EXPECT_EQ(m.ArchivSeite()->AnzahlArchive(), 1);
  EXPECT_EQ(Serien(), std::vector<std::wstring>{L"S3"});
  EXPECT_EQ(Kommando(12, nullptr, (ordner / L"Other.rdt").c_str()), 0);
  EXPECT_EQ(m.ArchivSeite()->AnzahlArchive(), 1) << "an archive not in the list";

  // A null or empty name removes all, as 13 does.
  for (const wchar_t* all : {static_cast<const wchar_t*>(nullptr), L""}) {
    SCOPED_TRACE(all ? "empty" : "null");
    // Clears what the step or pass before left over, so that each pass starts with exactly two
    // archives and three measurements.
    m.ArchivSeite()->AlleEntfernen();
    Kommando(11, nullptr, a.c_str());
    Kommando(11, nullptr, b.c_str());
    ASSERT_EQ(m.ArchivSeite()->AnzahlArchive(), 2);
    ASSERT_EQ(m.Messungen().Anzahl(), 3u);
    EXPECT_EQ(Kommando(12, nullptr, all), 0);
    EXPECT_EQ(m.ArchivSeite()->AnzahlArchive(), 0);
    EXPECT_TRUE(m.Messungen().IsEmpty());
  }
  Kommando(11, nullptr, a.c_str());
  Kommando(11, nullptr, b.c_str());
  // The name is ignored by 13: the archive B goes as well, although only A is given.
  EXPECT_EQ(Kommando(13, nullptr, a.c_str()), 0);
  EXPECT_EQ(m.ArchivSeite()->AnzahlArchive(), 0);
  EXPECT_TRUE(m.Messungen().IsEmpty());
}

// ---------------------------------------------------------------------------
// Rapport starts

TEST_F(ArchivLumetraKommandosTest, TheMainProgramStartsARapportByNameWhateverTheDataHolds) {
  CGtrArchivLumetra& m = Anlegen();
  m.Messungen().NeueMessung();
  CRapport& x = Rapport(L"X", L"Probe:X");
  CRapport& y = Rapport(L"Y", L"Probe:Y");
  CSkriptSeiten pages(dispatcher);
  // True if the line was sent since the last clear, compared as a whole and with case.
  auto ran = [&](const wchar_t* line) {
    for (const std::wstring& sent : pages.sent)
      if (sent == line)
        return true;
    return false;
  };
  // The number belongs to Y while the text says X, so the next call shows that a name goes before
  // a number.
  int number = y.m_Nummer;
  EXPECT_EQ(Kommando(51, &number, L"X"), 1);
  EXPECT_TRUE(ran(L"Probe:X"));
  EXPECT_FALSE(ran(L"Probe:Y"));
  EXPECT_EQ(m.RapportSeite()->SelektierterRapport(), &x);
  Pumpen();

  // An empty text takes the number.
  pages.sent.clear();
  EXPECT_EQ(Kommando(51, &number, L""), 1);
  EXPECT_TRUE(ran(L"Probe:Y"));
  // A null text counts as empty, so the number decides here too.
  EXPECT_EQ(Kommando(51, &number, nullptr), 1);
  Pumpen();
  ASSERT_FALSE(m.DialogIstOffen());

  // Nothing to go by, an unknown number or name: nothing is shown.
  pages.sent.clear();
  // Neither of the two Rapports has this number.
  number = 999;
  EXPECT_EQ(Kommando(51, nullptr, L""), 0);
  EXPECT_EQ(Kommando(51, nullptr, nullptr), 0);
  EXPECT_EQ(Kommando(51, &number, nullptr), 0);
  Pumpen();
  // Checked after pumping, so that a sheet opened through the queue would be seen as well.
  EXPECT_FALSE(m.DialogIstOffen());
  EXPECT_EQ(Kommando(51, nullptr, L"Z"), 0);
  EXPECT_TRUE(pages.sent.empty());
}

// The main program's start asks the page not to show a sheet hidden for
// the run again; the negated second flag says so.
TEST_F(ArchivLumetraKommandosTest, TheSecondFlagReachesTheRapportPageNegated) {
  CGtrArchivLumetra& m = Anlegen();
  m.Messungen().NeueMessung();
  Rapport(L"X", L"Probe:X");
  CSkriptSeiten pages(dispatcher);
  // With this option the sheet is hidden for the run. Without it, the two starts below could not
  // differ in whether it comes back.
  m.RapportSeite()->OptionSetzen(CGtrArLuRapport::kUnsichtbar, 1);
  Oeffnen(m.GruppenSeite());
  // The command's start leaves the sheet hidden, but still gives back the page that was active
  // before.
  EXPECT_EQ(Kommando(51, nullptr, L"X"), 1);
  Pumpen();
  EXPECT_TRUE(m.DialogIstOffen());
  EXPECT_FALSE(m.DialogIstSichtbar());
  EXPECT_EQ(Aktiv(), m.GruppenSeite());

  // The first run left the sheet hidden; it has to be visible again before the second run can show
  // a difference.
  m.UnsichtbarMachen(false);
  // The third argument is false here, where command 51 behaves as if it were true. This is the
  // case in which the page shows the sheet again itself.
  EXPECT_TRUE(m.StarteRapport(L"X", false, false, 0));
  Pumpen();
  EXPECT_TRUE(m.DialogIstSichtbar()) << "shown again after the run";
  EXPECT_EQ(Aktiv(), m.GruppenSeite());
}

TEST_F(ArchivLumetraKommandosTest, AStartWithTheSheetClosedMakesItForTheRunAndClosesItAfterwards) {
  CGtrArchivLumetra& m = Anlegen();
  m.Messungen().NeueMessung();
  Rapport(L"X", L"Probe:X");
  m.RapportSeite()->OptionSetzen(CGtrArLuRapport::kUnsichtbar, 1);
  CLaufFolge lauf;
  lauf.Binden(m);
  CSkriptSeiten pages(dispatcher);
  // The pages' own commands activate their pages during the run.
  std::vector<bool> rapportSeiteAktiv;
  // Called from within StarteRapport. It notes the state in the middle of the run, which can no
  // longer be seen when the call returns: the window exists and the Rapport page is active.
  lauf.beimBeginn = [&] {
    rapportSeiteAktiv.push_back(m.DialogIstOffen());
    rapportSeiteAktiv.push_back(m.Sheet()->GetActivePage() == m.RapportSeite());
  };
  // Only a rise is checked later, so the test does not fix how often the editor is closed during
  // one start.
  const int closings = m.RapportSeite()->EditorSchliessenAnzahl();
  ASSERT_FALSE(m.DialogIstOffen());
  EXPECT_TRUE(m.StarteRapport(L"X", false, true, 0));
  EXPECT_EQ(rapportSeiteAktiv, (std::vector<bool>{true, true}));
  EXPECT_EQ(lauf.folge, (std::vector<int>{1, 2}));
  // The start has returned but its request to close is still waiting in the queue, so the page
  // given back can be checked before Pumpen closes the window.
  ASSERT_TRUE(m.DialogIstOffen()) << "closed through the message queue";
  EXPECT_EQ(Aktiv(), m.ListenSeite()) << "the page the sheet opened on";
  EXPECT_GT(m.RapportSeite()->EditorSchliessenAnzahl(), closings);
  Pumpen();
  EXPECT_FALSE(m.DialogIstOffen());

  // An open sheet stays open on the user's page.
  Oeffnen(m.DatenSeite());
  // Without this the codes of the first run would stand before those of the second.
  lauf.folge.clear();
  EXPECT_TRUE(m.StarteRapport(L"X", false, true, 0));
  Pumpen();
  EXPECT_TRUE(m.DialogIstOffen());
  EXPECT_EQ(Aktiv(), m.DatenSeite());
  EXPECT_EQ(lauf.folge, (std::vector<int>{1, 2}));
  // A Rapport the page does not know still gives the sheet back.
  EXPECT_FALSE(m.StarteRapport(L"Unknown", false, true, 0));
  EXPECT_EQ(Aktiv(), m.DatenSeite());
}

TEST_F(ArchivLumetraKommandosTest, AnotherRapportStoreIsLoadedFromItsFile) {
  CGtrArchivLumetra& m = Anlegen();
  testsupport::TempFolder folder;
  const std::wstring path = folder / L"Other.sea";
  {
    // The sea lives only in this block, so the object is gone before command 53 opens the file by
    // its path.
    CResourceSea sea;
    ASSERT_TRUE(sea.Create(path.c_str()));
    CResourceList list(&sea, L"Rapports");
    list.AddLineTail()->SetText(L"Borrowed", 0);
    ASSERT_TRUE(sea.UpdateFile());
  }
  // A null path still answers 0, as the valid path does, so the answer does not tell whether a
  // store was loaded. The check of Rapport 1 does.
  EXPECT_EQ(Kommando(53, nullptr, nullptr), 0);
  EXPECT_EQ(Kommando(53, nullptr, path.c_str()), 0);
  ASSERT_NE(m.RapportSeite()->RapportZuNummer(1), nullptr);
  EXPECT_EQ(m.RapportSeite()->RapportZuNummer(1)->m_Name, L"Borrowed");
}

// The main program fills its combo box with the Rapports whose flags hold
// the mask (all when none does) and selects the name.
TEST_F(ArchivLumetraKommandosTest, AComboBoxIsFilledWithTheRapportsOfTheMask) {
  CGtrArchivLumetra& m = Anlegen();
  // The flags are bits: 6 is 2 and 4 together. Mask 2 therefore finds A and B, mask 4 finds only
  // B, and C with 0 fits neither.
  Rapport(L"A", L"Probe:A").m_Flags = 2;
  Rapport(L"B", L"Probe:B").m_Flags = 6;
  Rapport(L"C", L"Probe:C").m_Flags = 0;
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &hauptfenster, 1));
  // Called directly, because the mask travels in the fourth argument, for which Kommando has no
  // place.
  EXPECT_EQ(m.OnExternesKommando(59, &combo, L"B", Wert(2)), 0);
  ASSERT_EQ(combo.GetCount(), 2);
  CString selected;
  combo.GetLBText(combo.GetCurSel(), selected);
  EXPECT_EQ(selected, L"B");
  // The box held two entries and now holds one, so it is emptied before each filling. An empty
  // name selects nothing.
  EXPECT_EQ(m.OnExternesKommando(59, &combo, L"", Wert(4)), 0);
  ASSERT_EQ(combo.GetCount(), 1);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  // A null box is passed over and still answers 0.
  EXPECT_EQ(m.OnExternesKommando(59, nullptr, L"B", Wert(2)), 0);
  combo.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Page commands

TEST_F(ArchivLumetraKommandosTest, ShowDialogOpensTheSheetAndChoosesAPageByTheFirstLetter) {
  CGtrArchivLumetra& m = Anlegen();
  EXPECT_EQ(Seitenbefehl(L"ArchivLumetra:ShowDialog", FernbedienArgumente(L"Liste")), 1);
  EXPECT_TRUE(m.DialogIstSichtbar());
  EXPECT_EQ(Aktiv(), m.ListenSeite());

  struct Fall {
    const wchar_t* word;
    const wchar_t* argument;
    CPropertyPage* page;
  };
  // The first letter alone decides, and only as a capital: "A" is enough for the archive page.
  // "Xyz", "liste" and the empty text name no page, so the one active before stays. Both command
  // words are used in turn.
  const Fall faelle[] = {
      {L"ArchivLumetra:ShowDialog", L"Liste", m.ListenSeite()},
      {L"ArchivLumetra:DialogZeigen", L"Gruppen", m.GruppenSeite()},
      {L"ArchivLumetra:ShowDialog", L"A", m.ArchivSeite()},
      {L"ArchivLumetra:DialogZeigen", L"Rapport", m.RapportSeite()},
      {L"ArchivLumetra:ShowDialog", L"Xyz", m.DatenSeite()},
      {L"ArchivLumetra:ShowDialog", L"liste", m.DatenSeite()},
      {L"ArchivLumetra:ShowDialog", L"", m.DatenSeite()},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << CStringA(f.word).GetString() << " " << CStringA(f.argument).GetString());
    // Going back to the data page before each case makes a change of page visible, and a missing
    // one too.
    Oeffnen(m.DatenSeite());
    EXPECT_EQ(Seitenbefehl(f.word, FernbedienArgumente(f.argument)), 1);
    EXPECT_EQ(Aktiv(), f.page);
  }

  // A closed sheet opens on the page asked for; a hidden one is shown.
  m.DialogSchliessen();
  Pumpen();
  ASSERT_FALSE(m.DialogIstOffen());
  EXPECT_EQ(Seitenbefehl(L"ArchivLumetra:DialogZeigen", FernbedienArgumente(L"Gruppen")), 1);
  EXPECT_TRUE(m.DialogIstSichtbar());
  EXPECT_EQ(Aktiv(), m.GruppenSeite());
  // Hides the sheet on the group page, so the next call has to show it without choosing another
  // page.
  m.UnsichtbarMachen(true);
  EXPECT_EQ(m.OnFernbedienung(0, nullptr, L"ArchivLumetra:ShowDialog", nullptr), 1) << "no blocks at all";
  EXPECT_TRUE(m.DialogIstSichtbar());
  EXPECT_EQ(Aktiv(), m.GruppenSeite());
}

TEST_F(ArchivLumetraKommandosTest, OtherPageCommandsAnswer0AndOpenNothing) {
  CGtrArchivLumetra& m = Anlegen();
  // Each text misses a valid command in its own way: case, an added letter, no word after the
  // colon, an unknown word, no colon, another module's name, a leading blank, nothing at all.
  for (const wchar_t* text : {L"archivlumetra:showdialog", L"ArchivLumetra:ShowDialogs", L"ArchivLumetra:",
                              L"ArchivLumetra:Foo", L"ArchivLumetra", L"Other:ShowDialog", L" ArchivLumetra:ShowDialog",
                              L""}) {
    SCOPED_TRACE(CStringA(text).GetString());
    // The argument would be valid for ShowDialog, so the 0 comes from the command text alone.
    EXPECT_EQ(Seitenbefehl(text, FernbedienArgumente(L"Liste")), 0);
    EXPECT_EQ(m.OnFernbedienung(0, nullptr, text, nullptr), 0);
  }
  EXPECT_EQ(m.OnFernbedienung(0, nullptr, nullptr, nullptr), 0);
  Pumpen();
  EXPECT_FALSE(m.DialogIstOffen());
}

// ---------------------------------------------------------------------------
// Menu hooks

TEST_F(ArchivLumetraKommandosTest, TheModuleMenuShowsAndHidesTheSheetAndChecksItWhileOpen) {
  CGtrArchivLumetra& m = Anlegen();
  CCheckSonde closed;
  m.OnUpdateUserIfCommand(1, &closed);
  EXPECT_EQ(closed.check, 0);
  // An update without an element to write to has to pass without effect.
  m.OnUpdateUserIfCommand(1, nullptr);

  m.OnUserIfCommand(1);
  Pumpen();
  EXPECT_TRUE(m.DialogIstSichtbar());
  // Item 2 only hides. The window lives on, and the check mark of item 1 follows the window and
  // not its visibility.
  m.OnUserIfCommand(2);
  EXPECT_TRUE(m.DialogIstOffen());
  EXPECT_FALSE(m.DialogIstSichtbar());
  CCheckSonde hidden;
  m.OnUpdateUserIfCommand(1, &hidden);
  EXPECT_EQ(hidden.check, 1) << "its window exists";
  // These ids belong to no item while no layout page is loaded: the handler leaves the element at
  // -1 and the command does nothing.
  for (int id : {0, 3, 4, 9, -1}) {
    SCOPED_TRACE(id);
    m.OnUserIfCommand(id);
    CCheckSonde other;
    m.OnUpdateUserIfCommand(id, &other);
    EXPECT_EQ(other.check, -1);
  }
  // The sheet was hidden before the loop, so this shows that none of those ids brought it back.
  EXPECT_FALSE(m.DialogIstSichtbar());
  m.OnUserIfCommand(1);
  EXPECT_TRUE(m.DialogIstSichtbar());
}

TEST_F(ArchivLumetraKommandosTest, TheContextMenuOffersFourItemsFromTheFirstItemsId) {
  CGtrArchivLumetra& m = Anlegen();
  // The item texts come from the resources of the current language, so it is fixed before they are
  // compared.
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  // Hands over a menu with one placeholder item of id 700. Its id is the base for the new ones,
  // and the placeholder itself is gone afterwards, which is why four items are counted and not
  // five.
  auto bauen = [&](CMenu& menu) {
    EXPECT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 700, L"-");
    return m.BuildContextMenu(&menu);
  };
  CMenu menu;
  EXPECT_EQ(bauen(menu), 4);
  ASSERT_EQ(menu.GetMenuItemCount(), 4);
  const wchar_t* texts[] = {L"Show SQL page", L"Show graphics module tree", L"Show archive structure",
                            L"Database connection..."};
  for (int i = 0; i < 4; ++i) {
    // Built on 700, the items get the ids 701 to 704.
    EXPECT_EQ(menu.GetMenuItemID(i), static_cast<UINT>(701 + i));
    CString text;
    menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    EXPECT_EQ(text, texts[i]);
    // Only the first item has a check mark at the start, because the database page is in the
    // sheet.
    EXPECT_EQ((menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0, i == 0) << i;
  }
  EXPECT_EQ(m.BuildContextMenu(nullptr), 0);

  // Item 1 takes the database page out of the sheet and puts it back.
  m.ProcessContextMenu(1);
  EXPECT_FALSE(m.DatenbankSeiteSichtbar());
  EXPECT_EQ(m.Sheet()->GetPageCount(), 6);
  {
    // Bound to the block, so the language is reset even if an assertion leaves the test early.
    const ResourceLanguage german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    CMenu again;
    EXPECT_EQ(bauen(again), 4);
    CString text;
    again.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, L"SQL-Seite zeigen");
    // The page was taken out just before, so its mark is gone in a newly built menu.
    EXPECT_EQ(again.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, 0u);
    again.GetMenuString(3, text, MF_BYPOSITION);
    EXPECT_EQ(text, L"Datenbank-Anbindung...");
  }
  m.ProcessContextMenu(1);
  EXPECT_TRUE(m.DatenbankSeiteSichtbar());
  EXPECT_EQ(m.Sheet()->GetPageIndex(m.SQLSeite()), 6);
  for (int item : {0, 5, -1})
    m.ProcessContextMenu(item);
  EXPECT_EQ(m.Sheet()->GetPageCount(), 7);
}

// ---------------------------------------------------------------------------
// Callbacks

TEST_F(ArchivLumetraKommandosTest, EachOfTheFiveInstallsGivesBackThePreviousCallback) {
  CGtrArchivLumetra& m = Anlegen();
  std::vector<std::wstring> calls;
  // Writes the callback's tag and its two numbers as one text, such as "F1:3,4". Callbacks with
  // one number pass 0 as the second.
  auto note = [&](const wchar_t* who, int a, int b) { calls.push_back(who + std::to_wstring(a) + L"," + std::to_wstring(b)); };
  EXPECT_FALSE(m.InstallMessungenGeladenCallback(
      [&](int code, CMessungReferenzSammlung* s) { note(s == &m.Messungen() ? L"L1:" : L"L?:", code, 0); }));
  // The first installation has nothing to give back, so the returned function is empty and tests
  // as false.
  EXPECT_FALSE(m.InstallMessungenFokusNeuCallback([&](int a, int b) { note(L"F1:", a, b); }));
  EXPECT_FALSE(m.InstallMessungenGruppenCallback([&](int a, int b) { note(L"G1:", a, b); }));
  EXPECT_FALSE(m.InstallDatenSchnellansichtCallback([&](int a) { note(L"S1:", a, 0); }));
  m.CallMessungenGeladenHandler(2);
  m.CallNeuerFokusHandler(3, 4);
  m.CallNeueGruppenHandler(5, 6);
  m.CallDatenSchnellansichtHandler(1);

  // The second installation hands out the first callback, which lets a caller chain to it. The
  // calls below show that it is still usable.
  auto loaded = m.InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { note(L"L2:", code, 0); });
  auto focus = m.InstallMessungenFokusNeuCallback([&](int a, int b) { note(L"F2:", a, b); });
  auto groups = m.InstallMessungenGruppenCallback([&](int a, int b) { note(L"G2:", a, b); });
  auto quick = m.InstallDatenSchnellansichtCallback([&](int a) { note(L"S2:", a, 0); });
  ASSERT_TRUE(loaded && focus && groups && quick);
  loaded(0, &m.Messungen());
  focus(7, 8);
  groups(9, 10);
  quick(11);
  // Reaches only the new callback: the expected list holds one L2 entry for this call and no
  // further L1.
  m.CallMessungenGeladenHandler(0);
  m.CallNeuerFokusHandler(1, 1);
  m.CallNeueGruppenHandler(2, 2);
  m.CallDatenSchnellansichtHandler(3);
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"L1:2,0", L"F1:3,4", L"G1:5,6", L"S1:1,0", L"L1:0,0", L"F1:7,8",
                                              L"G1:9,10", L"S1:11,0", L"L2:0,0", L"F2:1,1", L"G2:2,2", L"S2:3,0"}));
  // Emptied again, nothing is called.
  m.InstallMessungenGeladenCallback({});
  // With an empty callback installed the call has to do nothing; calling an empty std::function
  // would throw.
  m.CallMessungenGeladenHandler(1);
  EXPECT_EQ(calls.size(), 12u);
}

// ---------------------------------------------------------------------------
// Layout commands and the layout entries of the module menu

class ArchivLumetraLayoutKommandosTest : public orvaneltest::LayoutsFixture {
protected:
  // Writes both layout files before the module is created and loads them in a fixed order. Index 0
  // is P1, reached by menu id 11, and index 1 is P2, reached by 12. The pointers are only
  // borrowed.
  std::vector<CLayoutViewContainer*> ZweiSeiten() {
    LayoutDatei(L"P1.sea", L"P1");
    LayoutDatei(L"P2.sea", L"P2");
    Anlegen();
    std::vector<CLayoutViewContainer*> pages = {Seite().LayoutLaden(L"P1.sea"), Seite().LayoutLaden(L"P2.sea")};
    EXPECT_TRUE(pages[0] && pages[1]);
    return pages;
  }
  // Differs from the helper of the other fixture by pumping after each command, so the frames can
  // be checked at once.
  long Kommando(std::uint32_t code, const wchar_t* text) {
    const long result = dispatcher.ProcessCommand(kControl, code, nullptr, text);
    uitest::PumpPending();
    return result;
  }
};

TEST_F(ArchivLumetraLayoutKommandosTest, MenuIdsFrom11ToggleTheLayoutPagesBy10Less) {
  std::vector<CLayoutViewContainer*> pages = ZweiSeiten();
  auto check = [&](int id) {
    CCheckSonde ui;
    root->OnUpdateUserIfCommand(id, &ui);
    return ui.check;
  };
  // The answer is 0 and not -1: id 10 already counts as a layout entry although no page belongs to
  // it.
  EXPECT_EQ(check(10), 0);
  root->OnUserIfCommand(10);
  uitest::PumpPending();
  EXPECT_FALSE(pages[0]->FrameLebt() || pages[1]->FrameLebt()) << "10 stands for no page";
  root->OnUserIfCommand(11);
  uitest::PumpPending();
  EXPECT_TRUE(pages[0]->FrameLebt());
  EXPECT_FALSE(pages[1]->FrameLebt());
  EXPECT_EQ(check(11), 1);
  EXPECT_EQ(check(12), 0);
  EXPECT_EQ(check(10), 0);
  // P2 is closed and opens, while P1 is open and closes, so the same call works in both
  // directions.
  root->OnUserIfCommand(12);
  root->OnUserIfCommand(11);
  uitest::PumpPending();
  EXPECT_FALSE(pages[0]->FrameLebt());
  EXPECT_TRUE(pages[1]->FrameLebt());
  EXPECT_EQ(check(11), 0);
  EXPECT_EQ(check(12), 1);
}

TEST_F(ArchivLumetraLayoutKommandosTest, LayoutPagesOpenCloseAndPrintByName) {
  std::vector<CLayoutViewContainer*> pages = ZweiSeiten();
  EXPECT_EQ(Kommando(42, L"P2"), 0);
  EXPECT_TRUE(pages[1]->FrameLebt());
  // An unknown name and a null text open nothing; P1 is still closed afterwards.
  EXPECT_EQ(Kommando(42, L"P3"), 0);
  EXPECT_EQ(Kommando(42, nullptr), 0);
  EXPECT_FALSE(pages[0]->FrameLebt());
  // Closes the one page named, where 45 below closes both without a name.
  EXPECT_EQ(Kommando(43, L"P2"), 0);
  EXPECT_FALSE(pages[1]->FrameLebt());
  Kommando(42, L"P1");
  Kommando(42, L"P2");
  EXPECT_EQ(Kommando(45, nullptr), 0);
  EXPECT_FALSE(pages[0]->FrameLebt() || pages[1]->FrameLebt());

  // One page printed directly: it must be open and print on its own.
  Kommando(42, L"P1");
  // Lets the page print on its own, which command 41 asks for besides an open frame.
  pages[0]->AutoDrucken(1);
  EXPECT_EQ(Kommando(41, L"P9"), 0);
  EXPECT_EQ(printer.Count("StartDoc"), 0);
  EXPECT_EQ(Kommando(41, L"P1"), 0);
  EXPECT_EQ(printer.Count("StartDoc"), 1);
  // The number of printed pages for P1 alone, kept as the measure for the joint job.
  const int pagesPrinted = printer.Count("StartPage");

  // All open pages as one job, titled by the text or the main window.
  Seite().Druckoption(0);
  Kommando(42, L"P2");
  EXPECT_EQ(Kommando(44, L"Job"), 0);
  EXPECT_EQ(printer.Count("StartDoc"), 2);
  // The printer's count runs on: P1 was printed once alone, then P1 and P2 in one job, three times
  // the same number of pages. This holds because both layouts print equally many pages. One
  // StartDoc more shows that it was a single job.
  EXPECT_EQ(printer.Count("StartPage"), 3 * pagesPrinted);
  EXPECT_EQ(printer.docName, L"Job");
  EXPECT_EQ(Kommando(44, nullptr), 0);
  CString title;
  // The title is read from the window at run time, so the test doesn't depend on what the fixture
  // calls it.
  frame->GetWindowText(title);
  EXPECT_EQ(printer.docName, std::wstring(title.GetString()));
}

}  // namespace kommandostest
