// The archive export over byte-built archives in a folder of the test's
// own: the raw copy against the fixture's bytes, the archives it opens, its
// progress indicator, the refusal of a source archive as the target, a
// failing write that leaves the old file, and the file question with its
// default-folder box.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <framework/MessageBox.h>
#include <framework/Resources.h>

#include <fannulo/ResourceSea.h>
#include <orvanel/archive/ArchivExport.h>
#include <orvanel/archive/LumetraExportFileDialog.h>
#include <varnholt/index/MessungReferenz.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../resources/orvanel/resource.h"
#include "ArchivLumetraFixture.h"
#include "support/ArchiveFixture.h"
#include "support/DibCanvas.h"
#include "support/FailingStep.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "ArchivInhalt.h"

namespace exporttest {

using archivefixture::Bytes;

// Seven tables with one entry each. The first six use id 1 and the last one id 0, and all archives
// of these tests share them.
archivefixture::BaseNames Namen() {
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

// Measurement n: one main chunk (type Tn, serial Sn) with the info "K" = "vn".
Bytes Messung(int n) {
  // The bytes depend on n alone, so the same number gives the same chunk each time. The raw copy
  // can therefore be compared byte for byte with chunks built anew.
  return archivefixture::MeasurementNames(
      archivefixture::T(n), Namen(),
      {archivefixture::InfoStoreWith("S" + std::to_string(n), {{"K", "v" + std::to_string(n)}})});
}

// Puts the chunks one behind the other with nothing before, between or after them. The result
// serves both as a source archive and as the exact content expected of an export.
Bytes Zusammen(const std::vector<int>& numbers) {
  Bytes all;
  for (int n : numbers) {
    const Bytes one = Messung(n);
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

// Watches the export through two callbacks and keeps its files in a folder of its own, where
// leftover temporary files can be counted.
class ArchivExportTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    // Boxes are recorded instead of shown, since a real one would hold up the test run.
    AfxSetMessageBoxSuppressed(true);
    CFileDialogSeam::Reset();
    SArchivExportBeobachter watch;
    // Both callbacks capture this, so they must not stay registered beyond the test; TearDown
    // replaces them with empty ones.
    watch.archivGeoeffnet = [this](const CString& archive) { geoeffnet.push_back(archive.GetString()); };
    watch.fortschrittGezeigt = [this](int range) { fortschritte.push_back(range); };
    ArchivExportBeobachten(std::move(watch));
  }
  void TearDown() override {
    // Taken away first, so that nothing done while the base fixture is torn down reaches the
    // vectors of this test.
    ArchivExportBeobachten({});
    ArchivLumetraFixture::TearDown();
    AfxSetMessageBoxSuppressed(false);
    CFileDialogSeam::Reset();
    // Goes back to US English, because one test switches the language and later ones compare
    // English texts.
    AfxSetResourceLanguage(0x0409);
  }

  // Creates the file or empties an existing one, then writes bytes and returns the full path. With
  // no bytes an empty file remains, which is enough for a target that only has to exist.
  std::wstring Schreiben(const std::wstring& name, const Bytes& bytes) {
    const std::wstring path = ordner / name;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    if (!bytes.empty())
      WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(h);
    return path;
  }
  static Bytes Lesen(const std::wstring& path) {
    CFile file;
    // A file that cannot be opened gives the same empty result as an empty file, so comparing with
    // empty bytes would not prove that the file is there.
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone))
      return {};
    return archivefixture::FileBytes(file);
  }
  std::vector<std::wstring> Dateien() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((ordner / L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
      return names;
    do {
      // Subfolders are left out, and with them the entries "." and "..", so the size of the list
      // is the number of files.
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
  }
  // The reference id of the measurement with serial "S<n>".
  int Id(CGtrArchivLumetra& m, int n) const {
    const CString serial = (L"S" + std::to_wstring(n)).c_str();
    for (std::uint64_t i = 0; i < m.Messungen().Anzahl(); ++i)
      if (m.Messungen().Messung(i)->Seriennummer() == serial)
        return m.Messungen().Messung(i)->MRefId();
    // The test is marked as failed but goes on with -1, which names no measurement.
    ADD_FAILURE() << "no measurement S" << n;
    return -1;
  }
  // The ids land in a set and are therefore ascending; the order in which a test lists its numbers
  // has no effect on the export.
  std::set<int> Ids(CGtrArchivLumetra& m, const std::vector<int>& numbers) const {
    std::set<int> ids;
    for (int n : numbers)
      ids.insert(Id(m, n));
    return ids;
  }
  std::vector<std::wstring> Boxen() const {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& r : AfxGetMessageBoxRecord())
      texts.push_back(r.text.GetString());
    return texts;
  }

  testsupport::TempFolder ordner;
  std::vector<std::wstring> geoeffnet;
  std::vector<int> fortschritte;
};

TEST_F(ArchivExportTest, AnEmptySetAsksNothingAndFails) {
  CGtrArchivLumetra& m = Anlegen();
  // An answer is armed although none should be needed. That it is still armed afterwards shows
  // that the dialog was never opened.
  CFileDialogSeam::AnswerNext((ordner / L"x.rdt").c_str());
  EXPECT_FALSE(m.ArchivExport({}, 1));
  EXPECT_TRUE(CFileDialogSeam::IsArmed()) << "no file was asked for";
}

TEST_F(ArchivExportTest, ACancelledQuestionWritesNothing) {
  CGtrArchivLumetra& m = Anlegen();
  ASSERT_TRUE(m.ArchivLaden(Schreiben(L"A.rdt", Zusammen({1, 2})).c_str(), true));
  const std::wstring target = Schreiben(L"export.rdt", Bytes{1, 2, 3});
  CFileDialogSeam::CancelNext();
  EXPECT_FALSE(m.ArchivExport(Ids(m, {1, 2}), 1));
  EXPECT_EQ(Lesen(target), (Bytes{1, 2, 3}));
  // Not only the target stays untouched: no source archive is opened before the user has confirmed
  // a file.
  EXPECT_TRUE(geoeffnet.empty());
}

// The new file holds the main chunks of the chosen measurements as they
// stand in their archives, in ascending id order, whatever file was there.
TEST_F(ArchivExportTest, TheRawCopyIsTheMainChunksInIdOrder) {
  CGtrArchivLumetra& m = Anlegen();
  const std::wstring a = Schreiben(L"A.rdt", Zusammen({1, 2, 3}));
  const std::wstring b = Schreiben(L"B.rdt", Zusammen({4, 5}));
  ASSERT_TRUE(m.ArchivLaden(a.c_str(), true));
  ASSERT_TRUE(m.ArchivLaden(b.c_str(), true));
  // The old file is 100000 bytes of one value, so an export that wrote over it without cutting it
  // off would leave a tail behind the three chunks.
  const std::wstring target = Schreiben(L"export.rdt", Bytes(100000, 0x55));
  CFileDialogSeam::AnswerNext(target.c_str());
  ASSERT_TRUE(m.ArchivExport(Ids(m, {5, 1, 3}), 1));
  EXPECT_EQ(Lesen(target), Zusammen({1, 3, 5}));
  EXPECT_EQ(Lesen(a), Zusammen({1, 2, 3})) << "the sources are only read";
  EXPECT_TRUE(Boxen().empty());
  // The three files are A, B and the export itself; a fourth would be a leftover of the writing.
  EXPECT_EQ(Dateien().size(), 3u) << "no temporary file is left";

  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  // The export asks with an open dialog although it writes, so only a file that already exists can
  // be chosen.
  EXPECT_TRUE(request.bOpenFileDialog);
  EXPECT_EQ(request.strTitle, L"Export Filename");
  EXPECT_EQ(request.strFileName, L"export.rdt");
  EXPECT_EQ(request.strDefExt, L"rdt");
  EXPECT_EQ(request.strFilter, L"Measm. archives (*.rdt)|*.rdt|All Files (*.*)|*.*||");
  EXPECT_TRUE(request.dwFlags & OFN_FILEMUSTEXIST);
}

// The structured copy reads each measurement into the reader's tree and
// writes the tree: the file reads back as the same measurements.
TEST_F(ArchivExportTest, TheStructuredCopyReadsBackAsTheSameMeasurements) {
  CGtrArchivLumetra& m = Anlegen();
  ASSERT_TRUE(m.ArchivLaden(Schreiben(L"A.rdt", Zusammen({1, 2, 3})).c_str(), true));
  const std::wstring target = Schreiben(L"export.rdt", {});
  CFileDialogSeam::AnswerNext(target.c_str());
  // The second argument selects the kind of copy: 0 goes through the reader's tree, while the 1 of
  // the other tests copies raw bytes.
  ASSERT_TRUE(m.ArchivExport(Ids(m, {1, 3}), 0));

  // Compared by serial and info instead of by bytes, because the written tree has to mean the same
  // but need not repeat the source's bytes.
  EXPECT_EQ(orvaneltest::ArchivInhalt(target), (std::vector<std::wstring>{L"S1 K=v1", L"S3 K=v3"}));
}

// Each archive is opened once per change of archive along the ids.
TEST_F(ArchivExportTest, ArchivesAreOpenedOncePerChange) {
  CGtrArchivLumetra& m = Anlegen();
  const std::wstring a = Schreiben(L"A.rdt", Zusammen({1, 2}));
  const std::wstring b = Schreiben(L"B.rdt", Zusammen({3, 4}));
  ASSERT_TRUE(m.ArchivLaden(a.c_str(), true));
  ASSERT_TRUE(m.ArchivLaden(b.c_str(), true));
  const std::wstring target = Schreiben(L"export.rdt", {});
  CFileDialogSeam::AnswerNext(target.c_str());
  ASSERT_TRUE(m.ArchivExport(Ids(m, {1, 2, 3, 4}), 1));
  EXPECT_EQ(geoeffnet, (std::vector<std::wstring>{a, b})) << "grouped ids";

  // A measurement added to A later gets the next id: A, B, A.
  Schreiben(L"A.rdt", Zusammen({1, 2, 5}));
  // S5 gets a higher id than S3 of archive B. Following the ids 1, 3, 5 thus leads from A to B and
  // back to A.
  ASSERT_TRUE(m.ArchivLaden(a.c_str(), true));
  // Drops the two archives noted for the first export, so the list compared below belongs to the
  // second one alone.
  geoeffnet.clear();
  CFileDialogSeam::AnswerNext(target.c_str());
  ASSERT_TRUE(m.ArchivExport(Ids(m, {1, 3, 5}), 1));
  EXPECT_EQ(geoeffnet, (std::vector<std::wstring>{a, b, a})) << "interleaved ids";
  EXPECT_EQ(Lesen(target), Zusammen({1, 3, 5}));
}

TEST_F(ArchivExportTest, MoreThanFiveIdsShowTheProgressIndicator) {
  CGtrArchivLumetra& m = Anlegen();
  ASSERT_TRUE(m.ArchivLaden(Schreiben(L"A.rdt", Zusammen({1, 2, 3, 4, 5, 6})).c_str(), true));
  const std::wstring target = Schreiben(L"export.rdt", {});
  // The limit is tested from both sides: five ids show no indicator, six show exactly one with the
  // range 6.
  struct {
    std::vector<int> numbers;
    std::vector<int> shown;
  } cases[] = {{{1, 2, 3, 4, 5}, {}}, {{1, 2, 3, 4, 5, 6}, {6}}};
  for (const auto& c : cases) {
    fortschritte.clear();
    CFileDialogSeam::AnswerNext(target.c_str());
    ASSERT_TRUE(m.ArchivExport(Ids(m, c.numbers), 1));
    EXPECT_EQ(fortschritte, c.shown) << c.numbers.size() << " ids";
    EXPECT_EQ(Lesen(target), Zusammen(c.numbers));
  }
}

// Ids without a measurement are passed over without a word.
TEST_F(ArchivExportTest, IdsWithoutAMeasurementArePassedOver) {
  CGtrArchivLumetra& m = Anlegen();
  ASSERT_TRUE(m.ArchivLaden(Schreiben(L"A.rdt", Zusammen({1, 2})).c_str(), true));
  const std::wstring target = Schreiben(L"export.rdt", {});
  CFileDialogSeam::AnswerNext(target.c_str());
  std::set<int> ids = Ids(m, {2});
  // No measurement has this id. It must neither make the export fail nor leave a trace in the
  // file.
  ids.insert(99999);
  ASSERT_TRUE(m.ArchivExport(ids, 1));
  EXPECT_EQ(Lesen(target), Zusammen({2}));
  EXPECT_TRUE(Boxen().empty());
}

// The open dialog offers existing files only, and the archives the
// measurements come from are among them: such a choice is refused before
// anything is written, however the name is spelt.
TEST_F(ArchivExportTest, ASourceArchiveIsRefusedAsTheTarget) {
  CGtrArchivLumetra& m = Anlegen();
  const std::wstring a = Schreiben(L"A.rdt", Zusammen({1, 2}));
  const std::wstring b = Schreiben(L"B.rdt", Zusammen({3}));
  ASSERT_TRUE(m.ArchivLaden(a.c_str(), true));
  ASSERT_TRUE(m.ArchivLaden(b.c_str(), true));
  // Becomes sub/../b.RDT below the test folder, which leads to B.rdt although the folder sub does
  // not exist. Slashes, the detour and the letter case all differ from the loaded path, so
  // comparing the plain texts would not recognise it.
  std::wstring spelt = ordner / L"sub\\..\\b.RDT";
  for (wchar_t& c : spelt)
    if (c == L'\\')
      c = L'/';
  CFileDialogSeam::AnswerNext(spelt.c_str());
  EXPECT_FALSE(m.ArchivExport(Ids(m, {1, 3}), 1));
  EXPECT_EQ(Lesen(b), Zusammen({3}));
  EXPECT_EQ(Lesen(a), Zusammen({1, 2}));
  ASSERT_EQ(Boxen().size(), 1u);
  // The message repeats the name as it was chosen and not the resolved path.
  EXPECT_EQ(Boxen()[0], L"The export file '" + spelt +
                            L"' is an archive the measurements are read from.\nPlease choose another file.");
  // The refusal comes before the first archive is opened, although S1 from A could have been
  // copied already.
  EXPECT_TRUE(geoeffnet.empty());
  EXPECT_EQ(Dateien().size(), 2u);
}

// A write, flush or replace that fails leaves the old file as it was, no
// temporary file, and the export reports the failure.
TEST_F(ArchivExportTest, AFailingStepLeavesTheOldFile) {
  CGtrArchivLumetra& m = Anlegen();
  ASSERT_TRUE(m.ArchivLaden(Schreiben(L"A.rdt", Zusammen({1, 2, 3})).c_str(), true));
  const Bytes old(5000, 0x77);
  const std::wstring target = Schreiben(L"export.rdt", old);
  using Step = testsupport::CFailingStep::Step;
  // Writing is made to fail with two different values of k, since a failure after some output has
  // to leave the old file just as one at the start does.
  struct {
    Step step;
    int k;
  } cases[] = {{Step::Write, 1}, {Step::Write, 3}, {Step::Flush, 0}, {Step::Replace, 0}};
  for (const auto& c : cases) {
    // Called again in each round to begin a new record; otherwise the boxes would add up and the
    // expected single box would hold only for the first case.
    AfxSetMessageBoxSuppressed(true);
    testsupport::CFailingStep failing(c.step, c.k);
    CFileDialogSeam::AnswerNext(target.c_str());
    EXPECT_FALSE(m.ArchivExport(Ids(m, {1, 2, 3}), 1)) << static_cast<int>(c.step) << "/" << c.k;
    EXPECT_EQ(Lesen(target), old);
    // The source archive and the old target are the two files.
    EXPECT_EQ(Dateien().size(), 2u) << "no temporary file";
    EXPECT_EQ(Boxen().size(), 1u) << "the failure is shown";
  }
}

// ---- the file question

struct SFrageFall {
  const wchar_t* folder;  // below the test folder, where the chosen file lies
  bool checked;
  // Whether the stored workspace folder and the project's modified mark are expected to change.
  // Both follow the same condition.
  bool rewritten;
};

TEST_F(ArchivExportTest, TheCheckedBoxMakesAnotherFolderTheWorkspaceFolder) {
  CGtrArchivLumetra& m = Anlegen();
  CreateDirectoryW((ordner / L"W").c_str(), nullptr);
  CreateDirectoryW((ordner / L"X").c_str(), nullptr);
  const std::wstring workspace = ordner / L"W\\";
  // The folder is rewritten only if the box is ticked and the chosen folder differs from the
  // stored one. A ticked box on W leaves the project unmodified.
  const SFrageFall cases[] = {
      {L"X\\", true, true},
      {L"W\\", true, false},
      {L"X\\", false, false},
  };
  for (const SFrageFall& c : cases) {
    CString folder = workspace.c_str();
    // Every round starts from W, because the first one leaves X behind when the box does its work.
    Application().LookupFilename(lookup::write, L"WorkspaceFolder", folder, m.ProjectPath());
    // Clears the mark after the folder has been written, so that a modification seen later can
    // only come from the file question.
    m.GruppenVerwalter()->SetModified(false);
    ASSERT_FALSE(m.GetProjectModified());
    const std::wstring chosen = ordner / c.folder + L"a.rdt";
    Schreiben(std::wstring(c.folder) + L"a.rdt", {});
    CFileDialogSeam::AnswerNext(chosen.c_str(), {{CLumetraExportFileDialog::kStandardOrdnerBox, c.checked}});
    CString path = L"unchanged";
    ASSERT_TRUE(m.ArchivSpeichernDateinamenFragen(IDS_EXPORT_DATEI, path, L"export.rdt"));
    EXPECT_EQ(std::wstring(path.GetString()), chosen);
    CString now;
    Application().LookupFilename(lookup::read, L"WorkspaceFolder", now, m.ProjectPath());
    EXPECT_EQ(std::wstring(now.GetString()), c.rewritten ? ordner / c.folder : workspace) << c.folder << c.checked;
    EXPECT_EQ(m.GetProjectModified(), c.rewritten) << c.folder << c.checked;

    CFileDialogSeam::Request request;
    ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
    // The dialog starts in the folder valid before the question, also in the round that changes
    // it.
    EXPECT_EQ(std::wstring(request.strInitialDir.GetString()), workspace);
  }
  CFileDialogSeam::CancelNext();
  // The path starts with a recognisable text, because a cancelled question must leave the caller's
  // variable alone and not empty it.
  CString path = L"unchanged";
  EXPECT_FALSE(m.ArchivSpeichernDateinamenFragen(IDS_EXPORT_DATEI, path, L"export.rdt"));
  EXPECT_EQ(path, L"unchanged");
}

TEST_F(ArchivExportTest, TheBoxSpeaksTheInterfaceLanguage) {
  CGtrArchivLumetra& m = Anlegen();
  const std::wstring chosen = Schreiben(L"a.rdt", {});
  // 1031 is German and 0x0409 US English. Box label and dialog title are both compared, as each
  // has to follow the language set just before the question.
  struct {
    LANGID language;
    const wchar_t* box;
    const wchar_t* title;
  } cases[] = {
      {1031, L"Diesen Ordner als Standard-Ordner f\x00FCr Workspaces und Exporte verwenden", L"Export-Datei"},
      {0x0409, L"Use this folder as default folder for workspaces and exports", L"Export Filename"},
  };
  for (const auto& c : cases) {
    AfxSetResourceLanguage(c.language);
    CFileDialogSeam::AnswerNext(chosen.c_str());
    CString path;
    ASSERT_TRUE(m.ArchivSpeichernDateinamenFragen(IDS_EXPORT_DATEI, path, L"export.rdt"));
    CFileDialogSeam::Request request;
    ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
    ASSERT_EQ(request.checks.size(), 1u);
    EXPECT_EQ(request.checks[0].nID, 1005u);
    EXPECT_EQ(request.checks[0].strLabel, c.box);
    // The box starts unticked, so a user who ignores it keeps the stored folder.
    EXPECT_FALSE(request.checks[0].bChecked);
    EXPECT_EQ(request.strTitle, c.title);
  }
}

// The dialog's buffers hold what fits of long texts, and confirming keeps
// the chosen file's folder.
TEST(LumetraExportFileDialog, CutsItsTextsAndKeepsTheChosenFolder) {
  const std::wstring longName(400, L'n');
  // The name of 400 letters is cut to 259 and the extension of 26 letters to 19. The first
  // argument false asks for a save dialog, which is why the overwrite question is set and the
  // must-exist flag is not.
  CLumetraExportFileDialog dialog(false, L"T", longName.c_str(), L"C:\\start\\", L"A|*.a||", L"abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(std::wstring(dialog.GetOFN().lpstrFile).size(), 259u);
  EXPECT_EQ(std::wstring(dialog.GetOFN().lpstrDefExt ? dialog.GetOFN().lpstrDefExt : L"").size(), 19u);
  EXPECT_FALSE(dialog.GetOFN().Flags & OFN_FILEMUSTEXIST);
  EXPECT_TRUE(dialog.GetOFN().Flags & OFN_OVERWRITEPROMPT);
  // Before the dialog has been confirmed the final folder is the one it was started with.
  EXPECT_EQ(std::wstring(dialog.GetFinalFolder()), L"C:\\start\\");
  CFileDialogSeam::AnswerNext(L"C:\\elsewhere\\f.a", {{1005, TRUE}});
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.SetDefaultExportFolder());
  EXPECT_EQ(std::wstring(dialog.GetFinalFolder()), L"C:\\elsewhere\\");
  // This test has no fixture to clean up after it, so it clears the dialog answers itself.
  CFileDialogSeam::Reset();
}

// The shell's own dialog as the user sees it, with the default-folder box
// among its controls; closed with Cancel.
TEST(LumetraExportFileDialog, TheShellDialogShowsTheDefaultFolderBox) {
  // The shell's dialog is a COM object and needs an apartment on this thread. The result is kept
  // because only a successful call may be balanced with CoUninitialize.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  testsupport::TempFolder folder;
  {
    // Lives in a block of its own so that the dialog is gone before COM is closed.
    CLumetraExportFileDialog dialog(true, L"Export Filename", L"export.rdt", folder.Path().c_str(),
                                    L"Measm. archives (*.rdt)|*.rdt|All Files (*.*)|*.*||", L"rdt");
    ASSERT_TRUE(dialog.IsVistaStyle()) << "the shell's dialog could not be made";
    HWND box = nullptr;
    bool saved = false;
    bool dark = false;
    // Has to be set up before DoModal, which does not return until the dialog closes. The callback
    // looks at the window from inside that call and then ends it.
    uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND window) {
      // Gives the dialog time to create and draw its controls; searched at once, the box might not
      // be there yet.
      uitest::PumpFor(300);
      // EnumChildWindows takes a plain function, so the lambda cannot capture. The wanted text and
      // the result travel through the LPARAM in this struct instead.
      struct SSuche {
        CString text;
        HWND found = nullptr;
      } search{CLumetraExportFileDialog::StandardOrdnerText()};
      EnumChildWindows(window, [](HWND child, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<SSuche*>(p);
        if (uitest::WindowText(child) == s->text.GetString() && IsWindowVisible(child)) {
          s->found = child;
          // FALSE ends the enumeration at the first visible match.
          return FALSE;
        }
        return TRUE;
      }, reinterpret_cast<LPARAM>(&search));
      box = search.found;
      RECT outer{};
      GetWindowRect(window, &outer);
      DibCanvas canvas(outer.right - outer.left, outer.bottom - outer.top);
      PrintWindowWithChildren(window, canvas.dc.GetSafeHdc());
      if (box) {
        RECT r{};
        GetWindowRect(box, &r);
        // The label's letters are drawn dark on the face of the box.
        for (int y = r.top; y < r.bottom && !dark; ++y)
          for (int x = r.left; x < r.right && !dark; ++x) {
            // The box's rectangle is in screen coordinates and the canvas begins at the window's
            // corner. With the window at x = 100, a screen position of 130 is column 30 of the
            // canvas.
            const COLORREF pixel = canvas.Pixel(x - outer.left, y - outer.top);
            dark = GetRValue(pixel) < 80 && GetGValue(pixel) < 80 && GetBValue(pixel) < 80;
          }
      }
      saved = SaveTestPicture(canvas.Bitmap(), L"orvanel-export-file-dialog.png");
      // Posted and not sent, so the callback can return before the dialog handles its Cancel.
      PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }, 20000);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Guards the expectations below: if the callback never ran, their values would say nothing
    // about the dialog.
    EXPECT_TRUE(watcher.Fired());
    EXPECT_NE(box, nullptr) << "the check box is among the dialog's controls";
    EXPECT_TRUE(dark) << "its text is drawn";
    EXPECT_TRUE(saved);
  }
  if (SUCCEEDED(com))
    CoUninitialize();
}

}  // namespace exporttest
