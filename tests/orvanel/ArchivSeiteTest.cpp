// The archive page over byte-built archives in a folder of the test's own:
// registering and the list, reading with duplicates, the load filter and the
// progress indicator, removing, re-reading the remembered list, loading one
// measurement, deleting empty archive files, the file and folder loads with
// their minimum size, the page commands, the buttons and the group pop-up.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <framework/MessageBox.h>

#include <shlobj.h>

#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <orvanel/archive/ArchivFilterFileDialog.h>
#include <orvanel/archive/DllStrings.h>
#include <orvanel/archive/Fernbedienung.h>
#include <orvanel/archive/GtrArLuArchive.h>
#include <orvanel/archive/OrvanelUhr.h>
#include <varnholt/index/MessungReferenz.h>

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../../resources/orvanel/resource.h"
#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "FernbedienRecorder.h"
#include "support/ArchiveFixture.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace {

using archivefixture::Bytes;

// Six of the tables know only id 1 and the last only id 0, so an entry of a measurement must use
// these ids to find a name. The filter case that asks for mode "M1" relies on the first table.
archivefixture::BaseNames SeiteNamen() {
  archivefixture::BaseNames names;
  names.tables[0] = {{1, "M1"}};
  names.tables[1] = {{1, "I1"}};
  names.tables[2] = {{1, "C1"}};
  names.tables[3] = {{1, "L1"}};
  names.tables[4] = {{1, "P1"}};
  names.tables[5] = {{1, "S1"}};
  names.tables[6] = {{0, "dB"}};
  return names;
}

// Measurement n (type Tn, serial Sn, result n % 2) with the additional
// info "K" = "vn".
Bytes Messung(int n) {
  // The number goes into type, serial and info value alike, so 12 gives T12, S12 and "v12". Tests
  // choose separate number ranges per archive, because a measurement already loaded is counted as
  // a duplicate and not added again.
  const std::string value = "v" + std::to_string(n);
  return archivefixture::MeasurementNames(
      archivefixture::T(n), SeiteNamen(),
      {archivefixture::InfoStoreWith("S" + std::to_string(n), {{"K", value}})});
}

// The same with 2,000 single values: its reading takes long enough for the
// progress indicator to be seen.
Bytes SchwereMessung(int n) {
  const std::string value = "v" + std::to_string(n);
  std::vector<archivefixture::SingleValueEntry> values(2000);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Each id is 1 because that is the entry the first six name tables of SeiteNamen() hold.
    values[i].ids[0] = values[i].ids[1] = values[i].ids[2] = values[i].ids[3] = values[i].ids[4] = 1;
    values[i].ids[5] = 1;
    values[i].value = static_cast<float>(i);
  }
  return archivefixture::MeasurementNames(
      archivefixture::T(n), SeiteNamen(),
      {archivefixture::InfoStoreWith("S" + std::to_string(n), {{"K", value}}), archivefixture::SingleValuesOf(values)});
}

// The last argument marks the measurement as deleted. It still takes up room in the file but is
// not loaded, which the clean-up and file deletion tests build on.
Bytes Geloescht(int n) { return archivefixture::Measurement(archivefixture::T(n), {}, true); }

// Forty equal bytes in which the reader finds no measurement. Put alone, between or behind
// measurements, they show how reading and file deletion deal with damage.
Bytes Schaden() { return Bytes(40, 0xEE); }

// The parts follow one another without a gap, so a part starts at the sum of the sizes before it.
// In {first, second} the second lies at first.size(), which the test of loading by file position
// uses.
Bytes Zusammen(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& p : parts)
    all.insert(all.end(), p.begin(), p.end());
  return all;
}

// One captured output. The text is copied into a string of its own, so it can be compared after
// the handler's pointer has gone.
struct SAusgabe {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

// Watches, from a thread of its own, for windows (top-level windows and
// their controls) whose text begins with the prefix: the progress indicator
// runs in a thread of its own while the page's thread reads, and shows its
// caption in a label. The texts in the order first seen.
class CFensterBeobachter {
public:
  // The thread starts in the constructor's body, when all members exist, and not in the
  // initializer list. It uses the prefix, the flag, the mutex and the list at once.
  explicit CFensterBeobachter(std::wstring prefix) : m_prefix(std::move(prefix)) {
    m_thread = std::thread([this] {
      while (!m_stop) {
        ::EnumWindows(&CFensterBeobachter::Oben, reinterpret_cast<LPARAM>(this));
        // The loop polls without sleeping, as the window looked for may stand only for a short
        // time; yielding leaves the processor to the threads being watched.
        std::this_thread::yield();
      }
    });
  }
  ~CFensterBeobachter() { Stop(); }
  // Ends the watch and hands out a copy of the texts. The join lets a pass already begun run to
  // its end, so nothing is added afterwards. A second call, such as the destructor's, finds the
  // thread no longer joinable and just returns the same list.
  std::vector<std::wstring> Stop() {
    m_stop = true;
    if (m_thread.joinable())
      m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
  }

private:
  // Checks the top-level window itself and then its descendants, since the wanted caption may
  // stand in a label inside a dialog. TRUE keeps the enumeration going to the next window.
  static BOOL CALLBACK Oben(HWND window, LPARAM self) {
    Eines(window, self);
    ::EnumChildWindows(window, &CFensterBeobachter::Eines, self);
    return TRUE;
  }
  // Serves both as the callback for child windows and as a plain call from Oben(). Being static it
  // has no object, so the watcher travels in the LPARAM.
  static BOOL CALLBACK Eines(HWND window, LPARAM self) {
    auto* me = reinterpret_cast<CFensterBeobachter*>(self);
    // Reads the caption without a message to the window's thread, which
    // may be the one waiting for this watcher.
    wchar_t text[300] = {};
    ::InternalGetWindowText(window, text, 300);
    // The buffer takes 299 characters and the terminator; a longer caption is compared and kept in
    // its cut form.
    const std::wstring caption(text);
    // A caption shorter than the prefix compares as different, so no length check is needed first.
    if (caption.compare(0, me->m_prefix.size(), me->m_prefix) == 0) {
      std::lock_guard<std::mutex> lock(me->m_mutex);
      // The same window is met again in pass after pass. Searching the list first keeps one entry
      // per text, while a changed text gets an entry of its own.
      bool known = false;
      for (const std::wstring& s : me->m_seen)
        known = known || s == caption;
      if (!known)
        me->m_seen.push_back(caption);
    }
    return TRUE;
  }

  std::wstring m_prefix;
  // Atomic because Stop() sets it in the test's thread while the watcher's loop reads it.
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::vector<std::wstring> m_seen;
  std::thread m_thread;
};

class ArchivSeiteTest : public orvaneltest::ArchivLumetraFixture {
protected:
  // Suppressed message boxes are recorded and answered without waiting for a user, so a test
  // cannot hang on one. The handler found here is kept for TearDown(). Some tests call TearDown()
  // and SetUp() themselves for each case, so the two must stay an exact pair.
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    AfxSetMessageBoxSuppressed(true);
    ausgaben.clear();
    m_vorher = PrWin::InstallOutputHandler([this](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
      // A null text is stored as an empty string, because a std::wstring cannot be built from a
      // null pointer.
      ausgaben.push_back({c, s, text ? text : L""});
    });
  }
  // The base goes first, so output made while it shuts down still finds this fixture's handler.
  // That handler captures this object and therefore has to be replaced before the object ends. The
  // file dialog seam is reset so that an unused answer does not reach the next test.
  void TearDown() override {
    ArchivLumetraFixture::TearDown();
    PrWin::InstallOutputHandler(m_vorher);
    AfxSetMessageBoxSuppressed(false);
    CFileDialogSeam::Reset();
  }

  // Dereferences the page without a check, so Anlegen() has to come first.
  CGtrArLuArchive& Seite() { return *root->ArchivSeite(); }

  // Writes the bytes as a file in the test's folder and returns its full path. An existing file of
  // that name is replaced, which the case loops need as they write the same name again. Empty
  // bytes leave a file of length zero.
  std::wstring Schreiben(const std::wstring& name, const Bytes& bytes) {
    const std::wstring path = ordner / name;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    if (!bytes.empty())
      WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    // The file was opened without sharing, so it must be closed before the page can read it.
    CloseHandle(h);
    return path;
  }
  // An archive of the measurements first .. first + count - 1.
  std::wstring Archiv(const std::wstring& name, int first, int count, bool heavy = false) {
    std::vector<Bytes> parts;
    // For example first 11 and count 3 give the measurements 11, 12 and 13 in this order.
    for (int n = first; n < first + count; ++n)
      parts.push_back(heavy ? SchwereMessung(n) : Messung(n));
    return Schreiben(name, Zusammen(parts));
  }
  // Opens the sheet on the archive page.
  void SeiteZeigen() {
    root->DialogZeigen();
    Pumpen();
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(root->Sheet()->SetActivePage(root->ArchivSeite()));
    Pumpen();
  }
  // The whole text must match, including the line break at its end, and so must the style. A
  // warning is therefore not found with the default Plain.
  bool Ausgegeben(const std::wstring& text, PrWin::Style style = PrWin::Plain) const {
    for (const SAusgabe& a : ausgaben)
      if (a.text == text && a.category == PrWin::General && a.style == style)
        return true;
    return false;
  }
  // The texts of the recorded message boxes in the order they came up, so that back() is the
  // latest.
  std::vector<std::wstring> Boxen() const {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& r : AfxGetMessageBoxRecord())
      texts.push_back(r.text.GetString());
    return texts;
  }
  // Reads the lines from the control itself, whereas Namen() and Ids() read the page's entries.
  // The two can differ, as a line may also carry the count.
  std::vector<std::wstring> ListBoxZeilen() {
    std::vector<std::wstring> lines;
    CListBoxX& box = Seite().ListBox();
    for (int i = 0; i < box.GetCount(); ++i) {
      CString text;
      box.GetText(i, text);
      lines.push_back(text.GetString());
    }
    return lines;
  }
  // Ids in list order. After a removal this is not the order of registering, as the last entry
  // moves into the gap.
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (int i = 0; i < root->ArchivSeite()->AnzahlArchive(); ++i)
      ids.push_back(root->ArchivSeite()->Eintrag(i)->id);
    return ids;
  }
  std::vector<std::wstring> Namen() const {
    std::vector<std::wstring> names;
    for (int i = 0; i < root->ArchivSeite()->AnzahlArchive(); ++i)
      names.push_back(root->ArchivSeite()->Eintrag(i)->dateiName.GetString());
    return names;
  }
  // A click on the page's button, handled at once.
  void Druecken(int id) {
    // Sent, not posted, so the handler and any modal dialog it opens are finished on return. Only
    // the notification is sent: a check box does not change its state through it.
    Seite().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(::GetDlgItem(Seite().m_hWnd, id)));
  }
  // Expected texts come from the same string resources the page uses, so the tests do not depend
  // on the wording.
  static std::wstring Text(UINT id) { return LoadDllString(id).GetString(); }

  // Belongs to the fixture object, so the folder and its files outlive a TearDown() and SetUp()
  // called inside a test.
  testsupport::TempFolder ordner;
  std::vector<SAusgabe> ausgaben;
  PrWin::OutputHandler m_vorher;
};

// ------------------------------------------------------------ the list

TEST_F(ArchivSeiteTest, RegisteringGivesIdsFromZeroAndTheListGrowsAndFillsGaps) {
  Anlegen();
  CGtrArLuArchive& page = Seite();
  // Sixteen places at first: the ids 0 to 15 fill them without growth, and the next one makes it
  // 32.
  EXPECT_EQ(page.Kapazitaet(), 16);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(page.ArchivAnmelden(CString((ordner / (L"R" + std::to_wstring(i) + L".rdt")).c_str())), i);
  EXPECT_EQ(page.Kapazitaet(), 16);
  EXPECT_EQ(page.ArchivAnmelden(CString((ordner / L"R16.rdt").c_str())), 16);
  EXPECT_EQ(page.Kapazitaet(), 32) << "the 17th doubles";
  EXPECT_EQ(page.ArchivAnmelden(CString((ordner / L"R3.rdt").c_str())), 3) << "a known path keeps its id";
  // Sixteen in the loop and R16 make 17; R3 was known and added nothing.
  EXPECT_EQ(page.AnzahlArchive(), 17);

  // False leaves the measurements alone. The list is emptied but the table of paths and ids is
  // not, which is why the next new path gets 17 and not 0.
  page.AlleEntfernen(false);
  EXPECT_EQ(page.AnzahlArchive(), 0);
  // The table keeps its ids; the list takes them in again.
  const CString a((ordner / L"A.rdt").c_str()), b((ordner / L"B.rdt").c_str()), c((ordner / L"C.rdt").c_str());
  const int ia = page.ArchivAnmelden(a), ib = page.ArchivAnmelden(b), ic = page.ArchivAnmelden(c);
  EXPECT_EQ(ia, 17);
  // The three are the only entries, since the earlier ones left the list with AlleEntfernen().
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  EXPECT_TRUE(page.ArchivEntfernen(ia, false));
  // From the ids {17, 18, 19} the first is removed; 19 moves into its place, which gives {19, 18}
  // and not {18, 19}.
  EXPECT_EQ(Ids(), (std::vector<int>{ic, ib})) << "the last takes the place of the removed";
  EXPECT_FALSE(page.ArchivEntfernen(ia, false));
  // The entry object beyond the count is reused with its texts emptied.
  EXPECT_EQ(page.ArchivAnmelden(L"D:\\x\\D.rdt", L"ext"), 20);
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"C", L"B", L"D"}));
  // A name extension is shown in quotes behind the name. The entry for C has none and shows the
  // bare name, so an extension must not linger in a reused entry.
  EXPECT_EQ(std::wstring(CGtrArLuArchive::ZeilenText(*page.Eintrag(2))), L"D \"ext\"");
  EXPECT_EQ(std::wstring(CGtrArLuArchive::ZeilenText(*page.Eintrag(0))), L"C");
  EXPECT_EQ(page.ArchivIdZu(L"D:\\x\\D.rdt"), 20);
  // An unknown path gives -1, as 0 is a valid id; an unknown id gives an empty name.
  EXPECT_EQ(page.ArchivIdZu(L"D:\\x\\E.rdt"), -1);
  EXPECT_EQ(std::wstring(page.ArchivNameZu(20)), L"D:\\x\\D.rdt");
  EXPECT_TRUE(page.ArchivNameZu(99).IsEmpty());
}

TEST_F(ArchivSeiteTest, ListBoxLinesCarryTheCountWhileThePageIsShown) {
  Anlegen();
  const std::wstring a = Archiv(L"A.rdt", 1, 3);
  const std::wstring b = Archiv(L"B.rdt", 11, 2);
  SeiteZeigen();
  ASSERT_TRUE(Seite().ArchivHinzufuegen(a.c_str(), true, nullptr));
  ASSERT_TRUE(Seite().ArchivHinzufuegen(b.c_str(), true, L"ext"));
  // The number in brackets is the count of measurements read from that archive, placed behind the
  // extension if there is one.
  EXPECT_EQ(ListBoxZeilen(), (std::vector<std::wstring>{L"A [3]", L"B \"ext\" [2]"}));
  // The item data of a line is the archive's id, which ties the line to its entry whatever its
  // position.
  EXPECT_EQ(static_cast<int>(Seite().ListBox().GetItemData(1)), Seite().ArchivIdZu(CString(b.c_str())));
  EXPECT_GT(Seite().ListBox().GetHorizontalExtent(), 0);
  // The next activation shows the names.
  root->Sheet()->SetActivePage(root->ListenSeite());
  root->Sheet()->SetActivePage(root->ArchivSeite());
  Pumpen();
  // Activating the page fills the list box anew, without the counts of the last reading. The
  // entries and their five measurements are not touched by this.
  EXPECT_EQ(ListBoxZeilen(), (std::vector<std::wstring>{L"A", L"B \"ext\""}));
  EXPECT_EQ(root->Messungen().Anzahl(), 5u);
  CStringList listed;
  root->ArchiveAuflisten(listed);
  ASSERT_EQ(listed.GetCount(), 2);
  EXPECT_EQ(std::wstring(listed.GetHead()), a);

  // The picture takes the size of the whole sheet, frame included, and is saved for looking at;
  // only the saving is checked.
  CRect outer;
  root->Sheet()->GetWindowRect(&outer);
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(root->Sheet()->m_hWnd, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-archive-page.png"));
  // The list fills the left of the page, the buttons stand right of it and
  // the check box below both.
  CRect list, add, reread;
  Seite().ListBox().GetWindowRect(&list);
  ::GetWindowRect(::GetDlgItem(Seite().m_hWnd, IDC_ARCHIVE_HINZU), &add);
  ::GetWindowRect(::GetDlgItem(Seite().m_hWnd, IDC_ARCHIVE_PERSISTENZ), &reread);
  EXPECT_LT(list.right, add.left);
  // Allows the check box to begin one pixel above the list's lower edge.
  EXPECT_GT(reread.top, list.bottom - 2);
  EXPECT_GT(list.Width(), add.Width());
}

// ------------------------------------------------------------ reading

TEST_F(ArchivSeiteTest, ReAddingALoadedArchiveCountsDuplicatesAndDropsItFromTheList) {
  Anlegen();
  std::vector<int> codes;
  // Collects the code of each call to the main program, to check that it is told and how often.
  root->InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { codes.push_back(code); });
  const std::wstring a = Archiv(L"A.rdt", 1, 3);
  ASSERT_TRUE(Seite().ArchivHinzufuegen(a.c_str(), true, nullptr));
  EXPECT_EQ(root->Messungen().Anzahl(), 3u);
  const CMessungReferenz* first = root->Messungen().Messung(0);
  EXPECT_EQ(first->ArchivId(), 0);
  ausgaben.clear();
  codes.clear();
  // All three measurements are loaded already, so nothing is added and the result is false. The
  // archive also leaves the list, although the measurements from its first loading stay.
  EXPECT_FALSE(Seite().ArchivHinzufuegen(a.c_str(), true, nullptr));
  EXPECT_TRUE(Ausgegeben(L"3 doppelte Messungen ignoriert.\n"));
  EXPECT_EQ(Seite().AnzahlArchive(), 0);
  EXPECT_EQ(root->Messungen().Anzahl(), 3u) << "its measurements stay";
  // The main program is told once, even though the load brought nothing new.
  EXPECT_EQ(codes, std::vector<int>{2});
  EXPECT_EQ(Seite().ArchivIdZu(CString(a.c_str())), 0) << "the id stays in the table";
}

TEST_F(ArchivSeiteTest, TheLoadFilterDecidesWhatIsAdded) {
  struct Case {
    const char* name;
    // Changes just the fields the case is about; the rest keeps the page's own values.
    std::function<void(CGtrArLuArchive::Filter&)> set;
    bool filterOn;
    std::vector<std::wstring> serials;  // loaded, in file order
  };
  // The result of measurement n is n % 2, so 1 and 3 are OK and 2 is not. The first case has a
  // type no measurement bears but the filter off, and must load all three.
  const std::vector<Case> cases{
      {"filter off", [](CGtrArLuArchive::Filter& f) { f.typ = L"X"; }, false, {L"S1", L"S2", L"S3"}},
      {"type", [](CGtrArLuArchive::Filter& f) { f.typ = L"T2"; }, true, {L"S2"}},
      {"no type passes", [](CGtrArLuArchive::Filter& f) { f.typ = L"X"; }, true, {}},
      {"serial and bench", [](CGtrArLuArchive::Filter& f) { f.serNr = L"S3"; f.prfst = L"Bench3"; }, true, {L"S3"}},
      {"only OK", [](CGtrArLuArchive::Filter& f) { f.ergebnis = 1; }, true, {L"S1", L"S3"}},
      {"only not OK", [](CGtrArLuArchive::Filter& f) { f.ergebnis = 0; }, true, {L"S2"}},
      {"time used",
       [](CGtrArLuArchive::Filter& f) {
         // The interval runs from 120 to 180 seconds after the base time; it lets measurements 2
         // and 3 through and keeps 1 out.
         f.zeitBenutzen = 1;
         f.von = 1700000000 + 120;
         f.bis = 1700000000 + 180;
       },
       true, {L"S2", L"S3"}},
      // With "use time" off the interval lets everything through.
      {"time not used",
       [](CGtrArLuArchive::Filter& f) {
         // None of the measurements lies between second 1 and 2, so loading all three shows that
         // the interval is not looked at.
         f.von = 1;
         f.bis = 2;
       },
       true, {L"S1", L"S2", L"S3"}},
      {"additional info", [](CGtrArLuArchive::Filter& f) { f.infoName[1] = L"K"; f.infoWert[1] = L"v2"; }, true,
       {L"S2"}},
      {"additional info nobody has", [](CGtrArLuArchive::Filter& f) { f.infoName[0] = L"K"; f.infoWert[0] = L"w"; },
       true, {}},
      {"data in a mode of kind 3", [](CGtrArLuArchive::Filter& f) { f.mode = L"M1"; f.datenArt = 3; }, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh page, or the measurements left from the case before would count as
    // duplicates. The framework's own SetUp() and TearDown() stand around the loop, so the calls
    // stay in pairs.
    TearDown();
    SetUp();
    Anlegen();
    const std::wstring a = Archiv(L"A.rdt", 1, 3);
    CGtrArLuArchive::Filter f = Seite().FilterWerte();
    c.set(f);
    Seite().FilterSetzen(f);
    Seite().FilterAn(c.filterOn);
    // The load succeeds only if at least one measurement passes the filter.
    EXPECT_EQ(Seite().ArchivHinzufuegen(a.c_str(), true, nullptr), !c.serials.empty());
    std::vector<std::wstring> serials;
    for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
      serials.push_back(root->Messungen().Messung(i)->Seriennummer().GetString());
    // Sorted so that the comparison does not depend on the order in which the collection holds
    // them.
    std::sort(serials.begin(), serials.end());
    EXPECT_EQ(serials, c.serials);
    EXPECT_EQ(Seite().AnzahlArchive(), c.serials.empty() ? 0 : 1);
    // The message must appear when nothing passed and must be missing otherwise, so both
    // directions are checked.
    EXPECT_EQ(Ausgegeben(L"No measurements passing the filter\nfound in '" + a + L"'.\n"), c.serials.empty());
  }
}

TEST_F(ArchivSeiteTest, OnlyAnArchiveOfMoreThanTwoEntriesShowsAProgressIndicator) {
  Anlegen();
  // The heavy measurements make an indicator stay long enough to be caught. Without them the empty
  // result for two entries would prove little.
  const std::wstring zwei = Archiv(L"Zwei.rdt", 1, 2, true);
  const std::wstring drei = Archiv(L"Drei.rdt", 11, 3, true);
  const std::wstring caption = Text(IDS_DATEN_LESEN);
  {
    // The first watcher is stopped before the second starts, so each sees only its own reading.
    CFensterBeobachter watch(caption);
    // Reading goes by id, so the path is registered first. The result is the number of
    // measurements read.
    EXPECT_EQ(Seite().ArchivEinlesen(Seite().ArchivAnmelden(CString(zwei.c_str())), L" x", nullptr), 2);
    EXPECT_TRUE(watch.Stop().empty());
  }
  CFensterBeobachter watch(caption);
  EXPECT_EQ(Seite().ArchivEinlesen(Seite().ArchivAnmelden(CString(drei.c_str())), L" (1/1)", nullptr), 3);
  // The caption joins the string, two blanks, the file name and the addition passed to the
  // reading. It is expected once, however often the watcher met it.
  EXPECT_EQ(watch.Stop(), std::vector<std::wstring>{caption + L"  Drei.rdt (1/1)"});
}

TEST_F(ArchivSeiteTest, ArchivesThatCannotBeReadAreReportedAndNotKept) {
  Anlegen();
  CGtrArLuArchive& page = Seite();
  // No archive has been registered, so id 7 is unknown. The reading reports this as an error and
  // returns 0.
  EXPECT_EQ(page.ArchivEinlesen(7, L"", nullptr), 0);
  EXPECT_TRUE(Ausgegeben(L"No archive file for id 7 in collection!\n", PrWin::Error));

  // A missing file: the reader's exception, then string 11.
  const std::wstring missing = ordner / L"Fehlt.rdt";
  EXPECT_FALSE(page.ArchivHinzufuegen(missing.c_str(), true, nullptr));
  EXPECT_TRUE(Ausgegeben(FormatDllString1(IDS_ARCHIV_BEARBEITEN_FEHLER, missing.c_str()).GetString() +
                             std::wstring(L"\n"),
                         PrWin::Warning));
  // The missing file brings one message box in addition to the output; the unknown id before it
  // brought none.
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(page.AnzahlArchive(), 0);

  // A file without a measurement: string 305.
  const std::wstring leer = Schreiben(L"Leer.rdt", Schaden());
  EXPECT_FALSE(page.ArchivHinzufuegen(leer.c_str(), true, nullptr));
  EXPECT_TRUE(Ausgegeben(FormatDllString1(IDS_ARCHIV_KEINE_MESSUNGEN, leer.c_str()).GetString() + std::wstring(L"\n"),
                         PrWin::Warning));
  // Only deleted measurements: nothing said.
  const std::wstring geloescht = Schreiben(L"Geloescht.rdt", Zusammen({Geloescht(1), Geloescht(2)}));
  // Emptied so that the loop below looks only at output of this load.
  ausgaben.clear();
  EXPECT_FALSE(page.ArchivHinzufuegen(geloescht.c_str(), true, nullptr));
  for (const SAusgabe& a : ausgaben)
    EXPECT_EQ(a.text.find(L"Geloescht"), std::wstring::npos) << a.text;
  EXPECT_EQ(page.AnzahlArchive(), 0);
}

// ------------------------------------------------------------ removing

TEST_F(ArchivSeiteTest, RemovingByIdPathOrAllTakesTheMeasurementsAlong) {
  Anlegen();
  std::vector<int> codes;
  root->InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { codes.push_back(code); });
  const std::wstring a = Archiv(L"A.rdt", 1, 2);
  const std::wstring b = Archiv(L"B.rdt", 11, 3);
  const std::wstring c = Archiv(L"C.rdt", 21, 1);
  // With false as the second argument the adds do not call back to the main program. That is why
  // the codes further down hold just the one 2 of the removal.
  for (const std::wstring& p : {a, b, c})
    ASSERT_TRUE(Seite().ArchivHinzufuegen(p.c_str(), false, nullptr));
  EXPECT_EQ(root->Messungen().Anzahl(), 6u);
  EXPECT_TRUE(Seite().ArchivEntfernen(1, true));
  // The archives have the ids 0, 1 and 2. Removing id 1 takes the three measurements of B from the
  // six.
  EXPECT_EQ(root->Messungen().Anzahl(), 3u);
  for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
    EXPECT_NE(root->Messungen().Messung(i)->ArchivId(), 1);
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"A", L"C"}));
  EXPECT_EQ(codes, std::vector<int>{2});

  // Without measurements they stay; an unknown id still tells the main program.
  codes.clear();
  EXPECT_FALSE(Seite().ArchivEntfernen(9, false));
  EXPECT_EQ(codes, std::vector<int>{2});
  // Removing by path takes the measurements along without being asked to: the one of C goes and
  // the two of A remain. An unregistered path gives false.
  EXPECT_TRUE(Seite().ArchivEntfernen(c.c_str()));
  EXPECT_EQ(root->Messungen().Anzahl(), 2u);
  EXPECT_FALSE(Seite().ArchivEntfernen((ordner / L"X.rdt").c_str()));

  // Without an argument the measurements go too, unlike AlleEntfernen(false).
  Seite().AlleEntfernen();
  EXPECT_EQ(root->Messungen().Anzahl(), 0u);
  EXPECT_EQ(Seite().AnzahlArchive(), 0);
  EXPECT_TRUE(root->ArchivLaden(a.c_str(), true));
  EXPECT_EQ(root->Messungen().Anzahl(), 2u);
  // A null path with false removes all archives and their measurements and counts as a success.
  EXPECT_TRUE(root->ArchivLaden(nullptr, false));
  EXPECT_EQ(root->Messungen().Anzahl(), 0u);
}

TEST_F(ArchivSeiteTest, OnlyAnArchiveFileWithoutLiveMeasurementsUpToItsEndIsDeleted) {
  struct Case {
    const char* name;
    std::vector<Bytes> parts;
    bool deleted;
  };
  // A file goes only if it holds deleted measurements, no live one, and can be followed to its
  // end. Damage behind a deleted measurement keeps it, and so does damage alone, since something
  // readable could lie beyond.
  const std::vector<Case> cases{
      {"only deleted measurements", {Geloescht(1), Geloescht(2)}, true},
      {"deleted, damage, a live one", {Geloescht(1), Schaden(), Messung(3)}, false},
      {"deleted, then damage to the end", {Geloescht(1), Schaden()}, false},
      {"a live one", {Messung(1)}, false},
      {"nothing but damage", {Schaden()}, false},
  };
  Anlegen();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new name per case gives each its own id and leaves all cases in the list for the count at
    // the end.
    const std::wstring path = Schreiben(L"Del" + std::to_wstring(++n) + L".rdt", Zusammen(c.parts));
    const int id = Seite().ArchivAnmelden(CString(path.c_str()));
    EXPECT_EQ(Seite().ArchivDateiLoeschenFallsLeer(id), c.deleted);
    // Asks the file system as well, so the returned value cannot claim a deletion that did not
    // happen.
    EXPECT_EQ(::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES, c.deleted);
  }
  // The module's clean-up drops the entry either way.
  const std::wstring path = Schreiben(L"Del9.rdt", Zusammen({Geloescht(4)}));
  const int id = Seite().ArchivAnmelden(CString(path.c_str()));
  root->ArchivListeBereinigen(id);
  EXPECT_EQ(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
  // The n files of the cases are still listed, also the one deleted from disk; only Del9 was taken
  // out again.
  EXPECT_EQ(Seite().AnzahlArchive(), n);
}

// ------------------------------------------------------------ the remembered list

TEST_F(ArchivSeiteTest, TheRememberedListIsReadOnceEachAlsoBehindAFailure) {
  const std::wstring a = ordner / L"A.rdt";  // missing
  const std::wstring b = Archiv(L"B.rdt", 11, 3, true);
  const std::wstring c = Archiv(L"C.rdt", 21, 3, true);
  // Set before Anlegen(), because the stored list is read while the page is being created.
  seas.Preset(Application(), L"ArchivLumetra-Persistenz", L"1");
  {
    // The block ends this list object before Anlegen() opens the same entry.
    CResourceList list(&Application(), L"ArchivLumetra-ArchivListe");
    for (const std::wstring& p : {a, b, c})
      list.AddLineTail()->SetText(p.c_str(), 0);
  }
  // The answers are used in order: OK for the failure message of the missing A, then Yes to going
  // on.
  AfxSetMessageBoxAnswers({IDOK, IDYES});
  const std::wstring caption = Text(IDS_DATEN_LESEN);
  // Has to run before Anlegen(), as the reading happens inside that call.
  CFensterBeobachter watch(caption);
  Anlegen();
  // A fails as number 1 and leaves the list, and C, the last, moves into its place. So C is read
  // as 2 of 3 and B as 3 of 3; the total stays the one from the start.
  EXPECT_EQ(watch.Stop(), (std::vector<std::wstring>{caption + L"  C.rdt (2/3)", caption + L"  B.rdt (3/3)"}));
  int asked = 0;
  // Counts only the question whether to go on, as the failure message is recorded too.
  for (const std::wstring& box : Boxen())
    asked += box == Text(IDS_WEITER_LADEN) ? 1 : 0;
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"C", L"B"}));
  EXPECT_EQ(root->Messungen().Anzahl(), 6u);
  EXPECT_TRUE(Seite().NeuEinlesenBeimStart());

  // The save writes the list as it is now.
  Seite().SeaLookup(2, L"ArchivLumetra", &Application());
  CResourceList list(&Application(), L"ArchivLumetra-ArchivListe");
  std::vector<std::wstring> lines;
  for (bool more = list.GotoHead(); more; more = list.GotoNext())
    lines.push_back(list.GetCurrentLine()->GetString(0).GetString());
  // The full paths are stored in the present order, C before B, and the missing A is gone.
  EXPECT_EQ(lines, (std::vector<std::wstring>{c, b}));
}

TEST_F(ArchivSeiteTest, ANoToTheQuestionEndsTheReading) {
  const std::wstring b = Archiv(L"B.rdt", 11, 1);
  seas.Preset(Application(), L"ArchivLumetra-Persistenz", L"1");
  {
    CResourceList list(&Application(), L"ArchivLumetra-ArchivListe");
    for (const std::wstring& p : {ordner / L"A.rdt", ordner / L"X.rdt", b})
      list.AddLineTail()->SetText(p.c_str(), 0);
  }
  // OK for the failure of A, then No. The third path in the list is never tried, although B could
  // be read.
  AfxSetMessageBoxAnswers({IDOK, IDNO});
  Anlegen();
  EXPECT_EQ(root->Messungen().Anzahl(), 0u);
  // From {A, X, B} the failed A is removed and B takes its place, which gives {B, X}.
  EXPECT_EQ(Namen(), (std::vector<std::wstring>{L"B", L"X"})) << "what was not read stays listed";
}

TEST_F(ArchivSeiteTest, WithoutRereadingTheStoredListIsIgnoredAndOverwritten) {
  // The setting for reading again is not made here, so the entry exists but Anlegen() must pass
  // over it.
  const std::wstring b = Archiv(L"B.rdt", 11, 1);
  {
    CResourceList list(&Application(), L"ArchivLumetra-ArchivListe");
    list.AddLineTail()->SetText(b.c_str(), 0);
  }
  Anlegen();
  EXPECT_EQ(Seite().AnzahlArchive(), 0);
  EXPECT_EQ(root->Messungen().Anzahl(), 0u);
  Seite().SeaLookup(2, L"ArchivLumetra", &Application());
  // The save writes the page's empty list over the stored path of B.
  EXPECT_EQ(CResourceList(&Application(), L"ArchivLumetra-ArchivListe").NrElements(), 0);
}

// ------------------------------------------------------------ one measurement

TEST_F(ArchivSeiteTest, OneMeasurementIsLoadedByItsFilePositionOnce) {
  Anlegen();
  const Bytes first = Messung(1);
  const std::wstring a = Schreiben(L"A.rdt", Zusammen({first, Messung(2)}));
  // The second measurement begins where the first ends, so the size of the first is its file
  // position.
  CMessungReferenz* m = root->ArchivMessungLaden(a.c_str(), first.size());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(std::wstring(m->Seriennummer()), L"S2");
  EXPECT_EQ(m->StartImFile(), first.size());
  EXPECT_EQ(root->Messungen().Anzahl(), 1u);
  // A repeated call returns the same object and adds nothing, as the measurement is already there.
  EXPECT_EQ(root->ArchivMessungLaden(a.c_str(), first.size()), m);
  EXPECT_EQ(root->Messungen().Anzahl(), 1u);
  // Position 5 lies inside the first measurement, not at the start of one, so nothing is loaded.
  EXPECT_EQ(root->ArchivMessungLaden(a.c_str(), 5), nullptr);
  EXPECT_EQ(root->ArchivMessungLaden((ordner / L"Fehlt.rdt").c_str(), 0), nullptr);
  ASSERT_FALSE(Boxen().empty());
  EXPECT_EQ(Boxen().back(), FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, (ordner / L"Fehlt.rdt").c_str()).GetString());
}

// ------------------------------------------------------------ the file dialog

TEST_F(ArchivSeiteTest, TheFileDialogLoadsOnlyFilesAboveTheMinimumSize) {
  struct Case {
    const char* name;
    int minimum;
    std::size_t size;
    bool loaded;
  };
  // The minimum is in units of 1024 bytes and must be exceeded: with 10, a file of 10240 bytes is
  // refused and one of 10241 is taken. Zero and negative values switch the check off.
  const std::vector<Case> cases{
      {"exactly 10 kB", 10, 10240, false},
      {"one byte more", 10, 10241, true},
      {"no limit", 0, 400, true},
      {"below 1 is no limit", -5, 400, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Anlegen();
    orvaneltest::CFernbedienRecorder recorder(dispatcher);
    Bytes bytes = Messung(1);
    // The measurement must fit into the wanted size, so that the resize only adds zero bytes
    // behind it and never cuts it.
    ASSERT_LE(bytes.size(), c.size);
    bytes.resize(c.size, 0);
    const std::wstring path = Schreiben(L"Gross.rdt", bytes);
    Seite().Mindestgroesse(c.minimum);
    Seite().Arbeitsverzeichnis(L"C:\\Start\\");
    // Prepares the answer of the next file dialog, so none is shown and the load gets this path.
    // It must be set before the load is called.
    CFileDialogSeam::AnswerNext(path.c_str());
    Seite().ArchiveLadenMitDialog();
    CFileDialogSeam::Request request;
    ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
    EXPECT_EQ(std::wstring(request.strTitle), Text(IDS_ARCHIV_DATEI_LADEN));
    EXPECT_EQ(std::wstring(request.strFilter), Text(IDS_ARCHIV_FILTER_DATEIEN));
    EXPECT_EQ(std::wstring(request.strInitialDir), L"C:\\Start\\");
    EXPECT_TRUE(request.dwFlags & OFN_ALLOWMULTISELECT);
    EXPECT_EQ(root->Messungen().Anzahl(), c.loaded ? 1u : 0u);
    // The message names the full path here, whereas the folder load names only the title.
    const std::wstring tooSmall =
        FormatDllString2(IDS_ARCHIV_ZU_KLEIN, path.c_str(), std::to_wstring(c.minimum).c_str()).GetString() +
        std::wstring(L"\n");
    EXPECT_EQ(Ausgegeben(tooSmall), !c.loaded);
    const std::vector<AFX_MESSAGEBOX_RECORD> boxes = AfxGetMessageBoxRecord();
    if (c.loaded) {
      EXPECT_TRUE(boxes.empty());
      // The load is announced for recording, the folder remembered.
      ASSERT_EQ(recorder.Commands().size(), 1u);
      EXPECT_EQ(recorder.Commands()[0].name, L"LumetraTutEtwas");
      EXPECT_EQ(recorder.Commands()[0].text, L"Archive:LoadArchive");
      EXPECT_EQ(std::wstring(recorder.Commands()[0].arguments->m_Arg1), path);
      EXPECT_FALSE(recorder.Commands()[0].keys.has_value());
      EXPECT_EQ(std::wstring(Seite().Arbeitsverzeichnis()), ordner.Path());
    } else {
      // A refused file gives one box at the end and is not announced as a command.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(std::wstring(boxes[0].text), Text(IDS_NICHT_ALLE_GELADEN));
      EXPECT_TRUE(boxes[0].type & MB_ICONERROR);
      EXPECT_TRUE(recorder.Commands().empty());
    }
  }
}

TEST_F(ArchivSeiteTest, AGermanUserHearsTheGermanCommandWordAndCancelLoadsNothing) {
  Anlegen();
  orvaneltest::CFernbedienRecorder recorder(dispatcher);
  const std::wstring a = Archiv(L"A.rdt", 1, 1);
  Seite().Mindestgroesse(0);
  // A cancelled dialog is no failure, so neither a box nor a recorded command may follow; the
  // single command below comes from the second load.
  CFileDialogSeam::CancelNext();
  Seite().ArchiveLadenMitDialog();
  EXPECT_EQ(root->Messungen().Anzahl(), 0u);
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());

  const LANGID before = AfxGetUserDefaultLanguage();
  // The Austrian variant is used, so the German word must follow for more than the variant of
  // Germany. The former language is put back before the checks, as the setting reaches beyond this
  // test.
  AfxSetUserDefaultLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN));
  CFileDialogSeam::AnswerNext(a.c_str());
  Seite().ArchiveLadenMitDialog(L"abc_1");
  AfxSetUserDefaultLanguage(before);
  ASSERT_EQ(recorder.Commands().size(), 1u);
  EXPECT_EQ(recorder.Commands()[0].text, L"Archive:ArchivLaden");
  // The text passed to the load ends up as the name extension of the new entry.
  EXPECT_EQ(std::wstring(Seite().Eintrag(0)->namenszusatz), L"abc_1");
}

// ------------------------------------------------------------ the folder load

class ArchivOrdnerTest : public ArchivSeiteTest {
protected:
  // Runs the folder load; the folder browser, which starts in the working
  // folder, is confirmed as it shows.
  void OrdnerLaden() {
    Seite().Arbeitsverzeichnis(ordner.Path().c_str());
    // The browser selects the start folder in its tree only once it has
    // filled it; OK before that chooses another folder.
    std::wstring wanted = ordner.Path();
    // The tree shows only the last part of a path, so trailing backslashes go first and then all
    // up to the last one left. "C:\Tmp\ab\" becomes "ab".
    while (!wanted.empty() && wanted.back() == L'\\')
      wanted.pop_back();
    wanted = wanted.substr(wanted.find_last_of(L'\\') + 1);
    // Wine's browser at times does not take the start folder at all; the
    // user then picks it in the tree.
    const std::wstring start = ordner.Path();
    // Set up before OrdnerLaden(), which returns only after the browser is closed. The watcher
    // then acts from inside the dialog's message loop.
    uitest::WhenShown watch(uitest::kDialogClass, [wanted, start](HWND browser) {
      // Waits at most 400 times 25 ms, about ten seconds, pumping messages so that the tree can
      // fill.
      for (int i = 0; i < 400 && AuswahlImBaum(browser) != wanted; ++i) {
        // After about one second the start folder is set by message, once. TRUE says that the
        // parameter is a path and not an item list.
        if (i == 40)
          ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(start.c_str()));
        uitest::PumpFor(25);
      }
      uitest::PressButton(browser, IDOK);
    });
    Seite().OrdnerLaden();
    // Fails the test if the browser never came up, as the load would then have proved nothing.
    EXPECT_TRUE(watch.Fired());
  }
  // The text of the item selected in the browser's folder tree.
  static std::wstring AuswahlImBaum(HWND browser) {
    HWND tree = nullptr;
    ::EnumChildWindows(
        browser,
        [](HWND child, LPARAM found) -> BOOL {
          // Longer class names are cut, which does no harm as only the short one compared below
          // matters.
          wchar_t name[32] = {};
          ::GetClassNameW(child, name, 32);
          if (lstrcmpiW(name, L"SysTreeView32") != 0)
            return TRUE;
          *reinterpret_cast<HWND*>(found) = child;
          // FALSE ends the search at the first tree, so a later one cannot replace it.
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&tree));
    if (!tree)
      return {};
    // Gives an empty text if nothing is selected or the item cannot be read. The caller then
    // simply goes on waiting.
    TVITEMW item{};
    wchar_t text[MAX_PATH] = {};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (!item.hItem || !::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
      return {};
    return text;
  }
  // The folder-load progress dialog of this thread, or null.
  static HWND Fortschritt() {
    // Other dialogs share the window class, so the progress dialog is known by a control that
    // belongs to it.
    for (HWND w : uitest::WindowsOfClass(uitest::kDialogClass))
      if (::GetDlgItem(w, IDC_ORDNER_GELADEN))
        return w;
    return nullptr;
  }
};

TEST_F(ArchivOrdnerTest, AFolderLoadTakesItsArchiveFilesButNoDirectories) {
  Anlegen();
  Archiv(L"A.rdt", 1, 2);
  Archiv(L"B.rdt", 11, 1);
  Schreiben(L"C.txt", Messung(21));
  // A directory whose name fits the archive pattern; it must neither be opened nor count as a file
  // that was refused.
  ASSERT_TRUE(::CreateDirectoryW((ordner / L"x.rdt").c_str(), nullptr));
  Seite().Mindestgroesse(0);
  OrdnerLaden();
  // Two from A and one from B. C.txt holds a valid measurement but is left out for its extension.
  EXPECT_EQ(root->Messungen().Anzahl(), 3u);
  std::vector<std::wstring> names = Namen();
  // The order in which a folder lists its files is not fixed, so the names are sorted before
  // comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty()) << "the directory is passed over without counting";
  EXPECT_EQ(std::wstring(Seite().Arbeitsverzeichnis()), ordner.Path());
  EXPECT_EQ(Fortschritt(), nullptr);
  ::RemoveDirectoryW((ordner / L"x.rdt").c_str());
}

TEST_F(ArchivOrdnerTest, SmallFilesAreRejectedAndNamedByTheirTitle) {
  Anlegen();
  Archiv(L"A.rdt", 1, 1);
  // One light measurement stays below 10 kB, so the folder's only file is refused.
  Seite().Mindestgroesse(10);
  OrdnerLaden();
  EXPECT_EQ(root->Messungen().Anzahl(), 0u);
  EXPECT_TRUE(Ausgegeben(FormatDllString2(IDS_ARCHIV_ZU_KLEIN, L"A", L"10").GetString() + std::wstring(L"\n")));
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0], Text(IDS_NICHT_ALLE_GELADEN));
  // The folder load reports refused files as information, while the file dialog's load uses the
  // error icon.
  EXPECT_TRUE(AfxGetMessageBoxRecord()[0].type & MB_ICONINFORMATION);
}

TEST_F(ArchivOrdnerTest, AFolderWithoutArchivesSaysSo) {
  Anlegen();
  // The folder is empty at this point, and the one box has to name it.
  OrdnerLaden();
  ASSERT_EQ(Boxen().size(), 1u);
  EXPECT_EQ(Boxen()[0], FormatDllString1(IDS_DATENBOX_KEINE_DATEN, ordner.Path().c_str()).GetString());
}

TEST_F(ArchivOrdnerTest, StopEndsTheLoadAfterTheCurrentFile) {
  Anlegen();
  // Every file ends in damage, which the reader reports while the file is
  // read: the user presses "Stop!" then.
  for (int i = 0; i < 3; ++i)
    Schreiben(L"F" + std::to_wstring(i) + L".rdt", Zusammen({Messung(10 * i + 1), Schaden()}));
  // The files are tiny, so a minimum size would refuse them before the reader could report their
  // damage.
  Seite().Mindestgroesse(0);
  // Keeps the button to one press, as further output can arrive while the dialog still stands.
  bool pressed = false;
  // Takes the place of the recording handler for the rest of this test, so ausgaben gets nothing
  // here. It runs in the middle of the reading, which makes it the moment to press the button.
  PrWin::InstallOutputHandler([&](PrWin::Category, PrWin::Style, const wchar_t*) {
    if (HWND progress = Fortschritt(); progress && !pressed) {
      pressed = true;
      EXPECT_NE(uitest::WindowText(::GetDlgItem(progress, IDC_ORDNER_AKTUELL)), L"");
      ::SendMessageW(progress, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
  });
  OrdnerLaden();
  EXPECT_TRUE(pressed);
  // The file being read is finished and its measurement kept; the other two are not begun.
  EXPECT_EQ(root->Messungen().Anzahl(), 1u);
  EXPECT_EQ(Seite().AnzahlArchive(), 1);
  EXPECT_EQ(Fortschritt(), nullptr);
}

// ------------------------------------------------------------ page commands

TEST_F(ArchivSeiteTest, PageCommandsLoadAndRemoveArchives) {
  Anlegen();
  const std::wstring a = Archiv(L"A.rdt", 1, 2);
  const auto send = [&](const wchar_t* command, const std::wstring& arg1, const wchar_t* arg2 = L"") {
    // Starts at -1, a value none of the commands is expected to give, so a result that was not set
    // would show.
    long result = -1;
    CFernbedienung::Senden(&dispatcher, command, FernbedienArgumente(arg1.c_str(), arg2), FernbedienClavis(), &result);
    return result;
  };
  // The results seen here are 1 for done, 0 for a command the page does not know, and 16 for a
  // known command that failed.
  EXPECT_EQ(send(L"Archive:LoadArchive", a), 1);
  EXPECT_EQ(root->Messungen().Anzahl(), 2u);
  EXPECT_TRUE(Seite().Eintrag(0)->namenszusatz.IsEmpty());
  EXPECT_EQ(send(L"Archive:Foo", a), 0);
  EXPECT_EQ(send(L"Other:Foo", a), 0);
  // The command is known but the path is not registered, hence 16 and not 0.
  EXPECT_EQ(send(L"Archive:RemoveArchive", (ordner / L"X.rdt")), 16);
  EXPECT_EQ(send(L"Archive:RemoveArchive", std::wstring(Seite().ArchivNameZu(0))), 1);
  EXPECT_EQ(root->Messungen().Anzahl(), 0u);
  EXPECT_EQ(send(L"Archive:LoadArchive", a), 1);
  EXPECT_EQ(send(L"Archive:ArchivLaden", a), 16) << "only duplicates";
  EXPECT_EQ(root->Messungen().Anzahl(), 2u);
  EXPECT_EQ(send(L"Archive:RemoveArchive", a), 16) << "the duplicates dropped it from the list";
  // The archive has left the list but its two measurements are still loaded. They must go first,
  // or the next load would again find only duplicates.
  Seite().AlleEntfernen();
  EXPECT_EQ(send(L"Archive:ArchivLaden", a, L"zus"), 1);
  EXPECT_EQ(std::wstring(Seite().Eintrag(0)->namenszusatz), L"zus");
  // The German command words work beside the English ones in the same session.
  EXPECT_EQ(send(L"Archive:ArchivEntfernen", a), 1);
  EXPECT_EQ(Seite().AnzahlArchive(), 0);
}

// ------------------------------------------------------------ buttons and the group pop-up

TEST_F(ArchivSeiteTest, ButtonsNeedASelectedLine) {
  Anlegen();
  const std::wstring a = Archiv(L"A.rdt", 1, 2);
  const std::wstring b = Archiv(L"B.rdt", 11, 2);
  SeiteZeigen();
  ASSERT_TRUE(Seite().ArchivHinzufuegen(a.c_str(), true, nullptr));
  ASSERT_TRUE(Seite().ArchivHinzufuegen(b.c_str(), true, nullptr));
  for (int id : {IDC_ARCHIVE_ENTFERNEN, IDC_ARCHIVE_NEU_LESEN, IDC_ARCHIVE_MARKIEREN, IDC_ARCHIVE_AUFRAEUMEN})
    Druecken(id);
  // One box for each of the four buttons, and none from the two loads before.
  EXPECT_EQ(Boxen(), std::vector<std::wstring>(4, Text(IDS_LAYOUT_AUSWAHL_FEHLT)));
  EXPECT_EQ(root->Messungen().Anzahl(), 4u);

  // Mark the content of B, re-read it, remove it.
  Seite().ListBox().SetCurSel(1);
  Druecken(IDC_ARCHIVE_MARKIEREN);
  int marked = 0;
  for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
    marked += root->Messungen().Messung(i)->IstMarkiert() ? 1 : 0;
  // The two measurements of B, and not those of A.
  EXPECT_EQ(marked, 2);
  Druecken(IDC_ARCHIVE_NEU_LESEN);
  // Reading again replaces the measurements of B. Were the old ones still there, the new ones
  // would be duplicates and B would drop out of the list.
  EXPECT_EQ(root->Messungen().Anzahl(), 4u);
  EXPECT_EQ(ListBoxZeilen(), (std::vector<std::wstring>{L"A [2]", L"B [2]"}));
  Seite().ListBox().SetCurSel(1);
  Druecken(IDC_ARCHIVE_ENTFERNEN);
  EXPECT_EQ(ListBoxZeilen(), std::vector<std::wstring>{L"A [2]"});
  EXPECT_EQ(Namen(), std::vector<std::wstring>{L"A"});
  EXPECT_EQ(root->Messungen().Anzahl(), 2u);

  // A re-read that fails asks whether to drop the archive from the list.
  ::DeleteFileW(a.c_str());
  Seite().ListBox().SetCurSel(0);
  // Two boxes follow: the reader's failure message, answered with OK, and the question about the
  // list, answered with Yes.
  AfxSetMessageBoxAnswers({IDOK, IDYES});
  Druecken(IDC_ARCHIVE_NEU_LESEN);
  EXPECT_EQ(Boxen().back(), FormatDllString1(IDS_ARCHIV_NEU_LESEN_FEHLER, a.c_str()).GetString());
  EXPECT_EQ(Seite().AnzahlArchive(), 0);
  // The measurements of A went along with the archive, though its file could not be read again.
  EXPECT_EQ(root->Messungen().Anzahl(), 0u);

  CFileDialogSeam::CancelNext();
  Druecken(IDC_ARCHIVE_HINZU);
  // The prepared answer is used up, which shows that the button really asked for a file.
  EXPECT_FALSE(CFileDialogSeam::IsArmed());
  Druecken(IDC_ARCHIVE_ALLE_ENTFERNEN);
  EXPECT_EQ(Seite().ListBox().GetCount(), 0);
}

TEST_F(ArchivSeiteTest, CleanupCompactsTheSelectedArchiveFile) {
  Anlegen();
  const Bytes live = Messung(1);
  // The deleted measurement stands between two live ones, so the clean-up has to move what follows
  // and cannot just shorten the file.
  const std::wstring a = Schreiben(L"A.rdt", Zusammen({live, Geloescht(2), Messung(3)}));
  SeiteZeigen();
  ASSERT_TRUE(Seite().ArchivHinzufuegen(a.c_str(), true, nullptr));
  Seite().ListBox().SetCurSel(0);
  Druecken(IDC_ARCHIVE_AUFRAEUMEN);
  EXPECT_EQ(Seite().ListBox().GetCount(), 0);
  EXPECT_EQ(Seite().AnzahlArchive(), 0);
  // The page gives up the archive with its measurements, whose file positions would no longer fit
  // the rewritten file.
  EXPECT_EQ(root->Messungen().Anzahl(), 0u);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(::GetFileAttributesExW(a.c_str(), GetFileExInfoStandard, &data));
  // What is left is exactly the size of the two live measurements.
  EXPECT_EQ(data.nFileSizeLow, live.size() + Messung(3).size());
}

TEST_F(ArchivSeiteTest, TheGroupPopupPutsTheArchiveIntoAGroup) {
  Anlegen();
  const std::wstring a = Archiv(L"A.rdt", 1, 2);
  const std::wstring b = Archiv(L"B.rdt", 11, 1);
  SeiteZeigen();
  ASSERT_TRUE(Seite().ArchivHinzufuegen(a.c_str(), true, nullptr));
  ASSERT_TRUE(Seite().ArchivHinzufuegen(b.c_str(), true, nullptr));
  CMessungGruppenInfo* erste = root->Messungen().GruppeAnlegen();
  erste->NameSetzen(L"Erste");
  CMessungGruppenInfo* zweite = root->Messungen().GruppeAnlegen();
  zweite->NameSetzen(L"Zweite");
  CMenu menu;
  ASSERT_TRUE(Seite().GruppenMenueBauen(menu));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  // One item for a new group and one for each of the two groups, which follow in the order of
  // their creation with ascending command numbers.
  ASSERT_EQ(popup->GetMenuItemCount(), 3);
  EXPECT_EQ(popup->GetMenuItemID(0), UINT{CGtrArLuArchive::kNeueGruppe});
  EXPECT_EQ(popup->GetMenuItemID(2), UINT{CGtrArLuArchive::kErsteGruppe + 1});
  CString text;
  popup->GetMenuString(2, text, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(text), L"Zweite");

  // The group ids of one archive's measurements; -1 stands for no group.
  const auto groupsOf = [&](int archive) {
    std::vector<int> groups;
    for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
      if (root->Messungen().Messung(i)->ArchivId() == archive)
        groups.push_back(root->Messungen().Messung(i)->GruppenId());
    return groups;
  };
  // Without a selection nothing happens.
  Seite().SendMessage(WM_COMMAND, CGtrArLuArchive::kErsteGruppe, 0);
  EXPECT_EQ(groupsOf(0), (std::vector<int>{-1, -1}));
  // The selected line decides which archive is meant: both measurements of A go into the group,
  // those of B are not touched.
  Seite().ListBox().SetCurSel(0);
  Seite().SendMessage(WM_COMMAND, CGtrArLuArchive::kErsteGruppe, 0);
  EXPECT_EQ(groupsOf(0), (std::vector<int>{erste->Id(), erste->Id()}));
  // A number beyond the groups takes the last one.
  Seite().ListBox().SetCurSel(1);
  Seite().SendMessage(WM_COMMAND, CGtrArLuArchive::kLetzteGruppe, 0);
  EXPECT_EQ(groupsOf(1), std::vector<int>{zweite->Id()});
}

TEST_F(ArchivSeiteTest, TheFilterIsHandedToTheDialogAndTakenBack) {
  Anlegen();
  struct Case {
    int choice;
    int index;
  };
  for (const Case c : {Case{0, 2}, Case{1, 1}, Case{2, 0}, Case{7, 0}}) {
    CGtrArLuArchive::Filter f = Seite().FilterWerte();
    f.ergebnis = c.choice;
    Seite().FilterSetzen(f);
    CArchivFilterFileDialog dialog(nullptr);
    Seite().FilterInDialog(dialog);
    EXPECT_EQ(dialog.m_ergebnisIndex, c.index) << c.choice;
  }
  // The way back uses the same pairs, and an unknown line such as 5 gives choice 2.
  for (const Case c : {Case{2, 0}, Case{1, 1}, Case{0, 2}, Case{2, 5}}) {
    CArchivFilterFileDialog dialog(nullptr);
    dialog.m_ergebnisIndex = c.index;
    // Longer than the filter takes: of 100 characters 79 are kept, and of the 250 in the info
    // value 199.
    dialog.m_nurTyp = CString(L'T', 100);
    dialog.m_infoWert[2] = CString(L'W', 250);
    dialog.m_infoName[0] = L"Kunde";
    dialog.m_mode = L"M1";
    dialog.m_datenArt = 2;
    dialog.m_zeitBenutzen = 1;
    Seite().FilterAusDialog(dialog);
    const CGtrArLuArchive::Filter f = Seite().FilterWerte();
    EXPECT_EQ(f.ergebnis, c.choice) << c.index;
    EXPECT_EQ(f.typ.GetLength(), 79);
    EXPECT_EQ(f.infoWert[2].GetLength(), 199);
    EXPECT_EQ(std::wstring(f.infoName[0]), L"Kunde");
    EXPECT_EQ(std::wstring(f.mode), L"M1");
    EXPECT_EQ(f.datenArt, 2);
    EXPECT_EQ(f.zeitBenutzen, 1);
    std::int64_t von = 0, bis = 0;
    // The page must arrive at the same interval as the dialog itself builds from its date and time
    // fields.
    dialog.ZeitraumBilden(von, bis);
    EXPECT_EQ(f.von, von);
    EXPECT_EQ(f.bis, bis);
  }
}

TEST_F(ArchivSeiteTest, TheDefaultIntervalIsTheDayBeforeTheClocksNow) {
  // The fixed clock has to be in place before Anlegen(), as the page takes its default interval
  // when it is created.
  OrvanelUhr::QuelleSetzen([]() -> std::int64_t { return 1800000000; });
  Anlegen();
  const CGtrArLuArchive::Filter f = Seite().FilterWerte();
  OrvanelUhr::QuelleSetzen(nullptr);
  EXPECT_EQ(f.bis, 1800000000);
  // One day is 86400 seconds.
  EXPECT_EQ(f.von, 1800000000 - 86400);
  // Choice 2 lets both results through, which is why the filter cases start from it.
  EXPECT_EQ(f.ergebnis, 2);
  EXPECT_EQ(Seite().Mindestgroesse(), 10);
  EXPECT_FALSE(Seite().FilterAn());
  EXPECT_EQ(std::wstring(Seite().Arbeitsverzeichnis()), L"C:\\Korvan\\Measurement\\Dessoly\\");
}

}  // namespace

namespace {

TEST_F(ArchivSeiteTest, TheNameExtensionButtonAsksForItThenLoadsWithIt) {
  Anlegen();
  const std::wstring a = Archiv(L"A.rdt", 1, 1);
  SeiteZeigen();
  ::SetDlgItemInt(Seite().m_hWnd, IDC_ARCHIVE_MINDESTGROESSE, 0, TRUE);
  // The answer is prepared before the button is pressed, because the press returns only after the
  // dialog has closed.
  orvaneltest::CDialogRunner runner;
  runner.Then([](HWND dialog) {
    ::SetDlgItemTextW(dialog, IDC_NAMENSZUSATZ, L"abc_1");
    uitest::PressButton(dialog, IDOK);
  });
  CFileDialogSeam::AnswerNext(a.c_str());
  Druecken(IDC_ARCHIVE_NAMENSZUSATZ);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(Seite().Mindestgroesse(), 0) << "the page's values are taken over first";
  // Two dialogs follow each other here: the first gives the extension, the second the file. The
  // default minimum of 10 kB would have refused this small archive.
  EXPECT_EQ(ListBoxZeilen(), std::vector<std::wstring>{L"A \"abc_1\" [1]"});
  EXPECT_EQ(std::wstring(Seite().Eintrag(0)->namenszusatz), L"abc_1");

  // Cancel loads nothing.
  orvaneltest::CDialogRunner cancel;
  cancel.Cancel();
  Druecken(IDC_ARCHIVE_NAMENSZUSATZ);
  EXPECT_TRUE(cancel.AllAnswered());
  EXPECT_FALSE(CFileDialogSeam::IsArmed());
}

TEST_F(ArchivSeiteTest, TheFilterButtonEditsThePagesFilterWhileTheFilterIsOn) {
  OrvanelUhr::QuelleSetzen([]() -> std::int64_t { return 1800000000; });
  Anlegen();
  // The interval was fixed when the page was created, so the real clock can return at once without
  // changing the values checked at the end.
  OrvanelUhr::QuelleSetzen(nullptr);
  SeiteZeigen();
  HWND button = ::GetDlgItem(Seite().m_hWnd, IDC_ARCHIVE_FILTER_DIALOG);
  EXPECT_FALSE(::IsWindowEnabled(button));
  ::CheckDlgButton(Seite().m_hWnd, IDC_ARCHIVE_FILTER, BST_CHECKED);
  // The box was checked by hand just before, since Druecken() only tells the page of a click.
  Druecken(IDC_ARCHIVE_FILTER);
  EXPECT_TRUE(::IsWindowEnabled(button));
  EXPECT_TRUE(Seite().FilterAn());

  CGtrArLuArchive::Filter f = Seite().FilterWerte();
  f.typ = L"T2";
  f.ergebnis = 0;
  Seite().FilterSetzen(f);
  // Filled inside the dialog's callback and checked afterwards, when the dialog is closed and its
  // controls are gone.
  std::wstring typ;
  LRESULT index = -1;
  orvaneltest::CDialogRunner runner;
  runner.Then([&](HWND dialog) {
    typ = uitest::WindowText(::GetDlgItem(dialog, IDC_FILTER_NUR_TYP));
    index = ::SendDlgItemMessageW(dialog, IDC_FILTER_ERGEBNIS, CB_GETCURSEL, 0, 0);
    ::SetDlgItemTextW(dialog, IDC_FILTER_NUR_SERNR, L"S9");
    uitest::PressButton(dialog, IDOK);
  });
  Druecken(IDC_ARCHIVE_FILTER_DIALOG);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(typ, L"T2");
  EXPECT_EQ(index, 2) << "only not OK";
  const CGtrArLuArchive::Filter back = Seite().FilterWerte();
  EXPECT_EQ(std::wstring(back.typ), L"T2");
  EXPECT_EQ(std::wstring(back.serNr), L"S9");
  EXPECT_EQ(back.ergebnis, 0);
  // The interval comes back to the second, although it went through the dialog's fields and was
  // built anew from them.
  EXPECT_EQ(back.bis, 1800000000);
  EXPECT_EQ(back.von, 1800000000 - 86400);

  // Cancel changes nothing.
  orvaneltest::CDialogRunner cancel;
  cancel.Then([](HWND dialog) {
    ::SetDlgItemTextW(dialog, IDC_FILTER_NUR_TYP, L"X");
    uitest::PressButton(dialog, IDCANCEL);
  });
  Druecken(IDC_ARCHIVE_FILTER_DIALOG);
  // The "X" typed before Cancel is dropped and the type from the confirmed dialog stays.
  EXPECT_EQ(std::wstring(Seite().FilterWerte().typ), L"T2");
}

}  // namespace
