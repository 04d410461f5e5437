// The root module's reach outside the loaded data, over byte-built archives
// in a folder of the test's own: the wave editor started through the shell
// seam, the data of one measurement copied into another's archive entry, and
// the additional infos edited in place or into an archive copy.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <framework/MessageBox.h>

#include <fannulo/ResourceSea.h>
#include <orvanel/archive/ShellOeffnen.h>
#include <varnholt/index/MessungReferenz.h>

#include <string>
#include <tuple>
#include <vector>

#include "ArchivInhalt.h"
#include "ArchivLumetraFixture.h"
#include "support/ArchiveFixture.h"
#include "support/UiTestHelpers.h"

namespace datentransfertest {

using archivefixture::Bytes;

// Each of the first six tables holds one name under number 1, while the last one starts at 0.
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

// Measurement n with the infos "K" = "vn" and "Lang" = the given value.
Bytes Messung(int n, const std::string& lang = "x") {
  // For n = 2 this gives the serial S2 and the infos K = v2 and Lang = x. The bytes depend on the
  // arguments alone, so a test can build them again to compare a file with them.
  return archivefixture::MeasurementNames(
      archivefixture::T(n), Namen(),
      {archivefixture::InfoStoreWith("S" + std::to_string(n), {{"K", "v" + std::to_string(n)}, {"Lang", lang}}),
       archivefixture::SingleValues()});
}

// An archive is its measurements back to back, without anything around them; the same function
// serves to write a file and to state what it should contain.
Bytes Zusammen(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& p : parts)
    all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Controls of the info dialog: the list, the field for the value of the chosen line, the button
// that adds an entry, and the field for that entry's name.
constexpr int kListe = 1209;
constexpr int kWert = 1211;
constexpr int kNeu = 1198;
constexpr int kNeuerName = 1411;

// Sends what a button sends to its dialog when clicked. SendMessage returns after the dialog has
// dealt with it, so several steps can follow one another without pumping.
void Press(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// Setting the item state selects the line, but a list reports a click only for a real mouse. The
// NM_CLICK is therefore sent to the dialog by hand, after the selection, so that both agree on the
// item.
void Klicken(HWND dialog, int item) {
  HWND list = GetDlgItem(dialog, kListe);
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = list;
  click.hdr.idFrom = kListe;
  click.hdr.code = NM_CLICK;
  click.iItem = item;
  SendMessageW(dialog, WM_NOTIFY, kListe, reinterpret_cast<LPARAM>(&click));
}

class DatenTransferTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    AfxSetMessageBoxSuppressed(true);
    CFileDialogSeam::Reset();
    // Nothing is really started: the call is noted and answered with success. Null arguments are
    // noted as empty texts, and the previous function is kept to be put back.
    m_vorher = ShellOeffnenSeamSetzen([this](const wchar_t* verb, const wchar_t* file, const wchar_t* parameters, HWND) {
      shell.emplace_back(verb ? verb : L"", file ? file : L"", parameters ? parameters : L"");
      return true;
    });
  }
  void TearDown() override {
    // The installed function captures this fixture, so it is replaced before the rest is torn
    // down.
    ShellOeffnenSeamSetzen(m_vorher);
    ArchivLumetraFixture::TearDown();
    AfxSetMessageBoxSuppressed(false);
    CFileDialogSeam::Reset();
  }

  // An existing file is replaced. Empty bytes leave an empty file, which is enough where only its
  // existence counts. A subfolder in the name has to exist already.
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
    // Sharing is left open so that the read does not depend on who else has the file open. A file
    // that cannot be opened gives no bytes and so differs from any archive a test expects.
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone))
      return {};
    return archivefixture::FileBytes(file);
  }
  CMessungReferenz* Geladen(CGtrArchivLumetra& m, int n) const {
    // Looks for the serial "S" and n, so tests need not rely on the order in the collection. If it
    // is not found the failure is noted and null returned.
    const CString serial = (L"S" + std::to_wstring(n)).c_str();
    for (std::uint64_t i = 0; i < m.Messungen().Anzahl(); ++i)
      if (m.Messungen().Messung(i)->Seriennummer() == serial)
        return m.Messungen().Messung(i);
    ADD_FAILURE() << "no measurement S" << n;
    return nullptr;
  }
  std::vector<std::wstring> Boxen() const {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& r : AfxGetMessageBoxRecord())
      texts.push_back(r.text.GetString());
    return texts;
  }
  // The wave settings: on, the editor folder (with the program when asked)
  // and the sound folder.
  void WaveEinstellungen(CGtrArchivLumetra& m, bool program) {
    // The folders come first, since the program file is written into one of them.
    CreateDirectoryW(editor.c_str(), nullptr);
    CreateDirectoryW(sound.c_str(), nullptr);
    if (program)
      Schreiben(L"Editor\\WunekWavEditor.exe", {});
    // One entry holds all three settings: the switch in column 0, the editor folder in 1 and the
    // sound folder in 2. The module takes them over when told to update.
    Application().LookupSetBool(L"OpenWavesInWWE", true, 0);
    Application().LookupSetString(L"OpenWavesInWWE", editor.c_str(), 1);
    Application().LookupSetString(L"OpenWavesInWWE", sound.c_str(), 2);
    m.WaveFilesUpdateSettings();
  }

  // Has to stay above the two paths, which are built from it: members are initialized in the order
  // of their declaration.
  testsupport::TempFolder ordner;
  std::wstring editor = ordner / L"Editor\\";
  std::wstring sound = ordner / L"Sound\\";
  // One entry per start, made of verb, file and parameters.
  std::vector<std::tuple<std::wstring, std::wstring, std::wstring>> shell;
  ShellOeffnenFunktion m_vorher;
};

// ---- wave files

TEST_F(DatenTransferTest, AnExistingWaveFileIsOpenedInTheEditor) {
  CGtrArchivLumetra& m = Anlegen();
  WaveEinstellungen(m, true);
  Schreiben(L"Sound\\x.wav", {1, 2});
  EXPECT_TRUE(m.OpenInWunekWavEditor(L"x.wav"));
  ASSERT_EQ(shell.size(), 1u);
  EXPECT_EQ(std::get<0>(shell[0]), L"open");
  EXPECT_EQ(std::get<1>(shell[0]), editor + L"WunekWavEditor.exe");
  // The path is passed in quotation marks, which keeps a folder with blanks in its name together
  // as one argument.
  EXPECT_EQ(std::get<2>(shell[0]), L"\"" + sound + L"x.wav\"");
  EXPECT_TRUE(Boxen().empty());
}

TEST_F(DatenTransferTest, AMissingWaveFileOrEditorStartsNothing) {
  CGtrArchivLumetra& m = Anlegen();
  WaveEinstellungen(m, false);
  Schreiben(L"Sound\\x.wav", {1, 2});
  // Each call lacks one thing: first the editor while the wave file is there, then the wave file
  // after the editor has been added. The settings are not updated in between, so the program is
  // looked for at the time of the call.
  EXPECT_FALSE(m.OpenInWunekWavEditor(L"x.wav"));
  Schreiben(L"Editor\\WunekWavEditor.exe", {});
  EXPECT_FALSE(m.OpenInWunekWavEditor(L"y.wav"));
  EXPECT_TRUE(shell.empty());
  const std::vector<AFX_MESSAGEBOX_RECORD> boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, L"WunekWavEditor.exe not found at specified path. Please check settings.");
  EXPECT_EQ(boxes[1].text,
            L"Wave file not found in the specified Sound folder. You might need to check the folder settings.");
  EXPECT_TRUE(boxes[1].type & MB_ICONERROR);
}

// ---- data transfer

// Source and target in one archive: the second reader reads the source and
// lets the file go before the first opens it for writing, which others may
// not share.
TEST_F(DatenTransferTest, TheTargetTakesTheSourcesDataInOneArchive) {
  CGtrArchivLumetra& m = Anlegen();
  const std::wstring a = Schreiben(L"A.rdt", Zusammen({Messung(1), Messung(2)}));
  ASSERT_TRUE(m.ArchivLaden(a.c_str(), true));
  std::vector<int> codes;
  // Installed after loading, so the codes contain what the transfer reports and not the loading
  // itself.
  m.InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { codes.push_back(code); });
  CMessungReferenz* target = Geladen(m, 2);
  const std::uint64_t before = target->StartImFile();
  // The target comes first, the source second. S2 keeps its serial but takes K=v1 from S1, and
  // both readers have to be closed at the end.
  m.SpezialDatenTransfer(target, Geladen(m, 1));
  EXPECT_TRUE(Boxen().empty());
  EXPECT_EQ(codes, std::vector<int>{1});
  EXPECT_NE(target->StartImFile(), before) << "the measurement follows its new entry";
  EXPECT_EQ(orvaneltest::ArchivInhalt(a), (std::vector<std::wstring>{L"S1 K=v1 Lang=x", L"S2 K=v1 Lang=x"}));
  EXPECT_FALSE(m.Extraktor()->IstOffen());
  EXPECT_FALSE(m.Extraktor2()->IstOffen());
}

TEST_F(DatenTransferTest, MeasurementsWithoutAnArchiveAreRefused) {
  CGtrArchivLumetra& m = Anlegen();
  const std::wstring a = Schreiben(L"A.rdt", Zusammen({Messung(1)}));
  ASSERT_TRUE(m.ArchivLaden(a.c_str(), true));
  // A measurement made in memory, which belongs to no archive. It serves as the source in the
  // first call and as the target in the second, each giving its own message.
  CMessungReferenz* loose = m.Messungen().NeueMessung();
  std::vector<int> codes;
  m.InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { codes.push_back(code); });
  m.SpezialDatenTransfer(Geladen(m, 1), loose);
  m.SpezialDatenTransfer(loose, Geladen(m, 1));
  const std::vector<AFX_MESSAGEBOX_RECORD> boxes = AfxGetMessageBoxRecord();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, L"Fehler: Quelle kommt nicht aus einem Archiv.");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
  EXPECT_EQ(boxes[1].text, L"Fehler: Ziel kommt nicht aus einem Archiv.");
  EXPECT_TRUE(codes.empty());
  EXPECT_FALSE(m.Extraktor2()->IstOffen());
  // A refusal must come before anything is written, so the file is compared byte for byte.
  EXPECT_EQ(Lesen(a), Zusammen({Messung(1)}));
}

// ---- additional infos

TEST_F(DatenTransferTest, EditingAMeasurementWithoutAnArchiveIsRefused) {
  CGtrArchivLumetra& m = Anlegen();
  EXPECT_FALSE(m.ZusatzInfosEditieren(m.Messungen().NeueMessung()));
  ASSERT_EQ(Boxen().size(), 1u);
  // The hex escape stops at the h, which is no hex digit, and so gives a single ü.
  EXPECT_EQ(Boxen()[0],
            L"Diese Messung stammt nicht aus einer Archiv-Datei.\nDie Operation kann nicht durchgef\x00FChrt werden.");
}

TEST_F(DatenTransferTest, OkInPlaceWithoutAChangeWritesNothing) {
  CGtrArchivLumetra& m = Anlegen();
  const std::wstring a = Schreiben(L"A.rdt", Zusammen({Messung(1), Messung(2)}));
  ASSERT_TRUE(m.ArchivLaden(a.c_str(), true));
  // The edit runs a modal dialog and returns when that is closed, so the watcher that will press
  // its buttons has to be set up beforehand.
  uitest::WhenShown watcher(uitest::kDialogClass, [](HWND dialog) { Press(dialog, IDOK); }, 20000);
  // False covers this case too: it means that nothing was written, not that an error occurred.
  EXPECT_FALSE(m.ZusatzInfosEditieren(Geladen(m, 2)));
  EXPECT_TRUE(watcher.Fired());
  EXPECT_EQ(Lesen(a), Zusammen({Messung(1), Messung(2)}));
}

// The fixture's info store keeps a place of 20 characters for "K".
TEST_F(DatenTransferTest, AChangedValueIsWrittenInPlace) {
  CGtrArchivLumetra& m = Anlegen();
  const Bytes zwei = archivefixture::MeasurementNames(archivefixture::T(2), Namen(), {archivefixture::InfoStore("S2")});
  const std::wstring a = Schreiben(L"A.rdt", Zusammen({Messung(1), zwei}));
  ASSERT_TRUE(m.ArchivLaden(a.c_str(), true));
  uitest::WhenShown watcher(uitest::kDialogClass, [](HWND dialog) {
    Klicken(dialog, 1);  // "K", behind "Comment" in ascending name
    // Three characters fit into the place kept for the value, so neither the entry nor the archive
    // has to grow.
    SetDlgItemTextW(dialog, kWert, L"new");
    Press(dialog, IDOK);
  }, 20000);
  EXPECT_TRUE(m.ZusatzInfosEditieren(Geladen(m, 2)));
  EXPECT_TRUE(watcher.Fired());
  const std::vector<std::wstring> inhalt = orvaneltest::ArchivInhalt(a);
  ASSERT_EQ(inhalt.size(), 2u);
  EXPECT_EQ(inhalt[0], L"S1 K=v1 Lang=x");
  EXPECT_NE(inhalt[1].find(L" K=new"), std::wstring::npos) << inhalt[1];
  EXPECT_EQ(Lesen(a).size(), Zusammen({Messung(1), zwei}).size()) << "changed in its place";
  EXPECT_FALSE(m.Extraktor()->IstOffen());
}

// An info store that the writer would write longer than it stands in the
// archive cannot be changed in place: the archive stays as it was and the
// edit reports the failure.
TEST_F(DatenTransferTest, AnInPlaceWriteTheArchiveRefusesIsAFailure) {
  CGtrArchivLumetra& m = Anlegen();
  // The old value has 14 characters and the new one 3, so the refusal does not come from the
  // length of the value itself.
  const Bytes source = Zusammen({Messung(1), Messung(2, "long old value")});
  const std::wstring a = Schreiben(L"A.rdt", source);
  ASSERT_TRUE(m.ArchivLaden(a.c_str(), true));
  uitest::WhenShown watcher(uitest::kDialogClass, [](HWND dialog) {
    Klicken(dialog, 1);  // "Lang"
    SetDlgItemTextW(dialog, kWert, L"new");
    Press(dialog, IDOK);
  }, 20000);
  EXPECT_FALSE(m.ZusatzInfosEditieren(Geladen(m, 2)));
  EXPECT_TRUE(watcher.Fired());
  EXPECT_EQ(Lesen(a), source);
  EXPECT_FALSE(m.Extraktor()->IstOffen());
}

// A new entry switches to the archive copy: the measurement with the edited
// infos goes to the end of the chosen file; its own archive stays.
TEST_F(DatenTransferTest, ANewEntryGoesIntoTheArchiveCopy) {
  CGtrArchivLumetra& m = Anlegen();
  const Bytes source = Zusammen({Messung(1), Messung(2)});
  const std::wstring a = Schreiben(L"A.rdt", source);
  ASSERT_TRUE(m.ArchivLaden(a.c_str(), true));
  // The chosen file already holds a measurement, which shows that the edited one is appended and
  // the file not replaced.
  const std::wstring copy = Schreiben(L"Kopie.rdt", Zusammen({Messung(7)}));
  // The file question is asked inside the edit call, so its answer is laid down in advance.
  CFileDialogSeam::AnswerNext(copy.c_str());
  uitest::WhenShown watcher(uitest::kDialogClass, [](HWND dialog) {
    // The name goes in before the button is pressed, because the button takes it from the field.
    // The blank becomes an underscore and the colon a hyphen, so the entry arrives as a_b-c; with
    // no value given it reads as a question mark.
    SetDlgItemTextW(dialog, kNeuerName, L"a b:c");
    Press(dialog, kNeu);
    Press(dialog, IDOK);
  }, 20000);
  EXPECT_TRUE(m.ZusatzInfosEditieren(Geladen(m, 2)));
  EXPECT_TRUE(watcher.Fired());
  EXPECT_EQ(Lesen(a), source);
  EXPECT_EQ(orvaneltest::ArchivInhalt(copy),
            (std::vector<std::wstring>{L"S7 K=v7 Lang=x", L"S2 K=v2 Lang=x a_b-c=?"}));
  EXPECT_FALSE(m.Extraktor()->IstOffen());
}

TEST_F(DatenTransferTest, ACancelledCopyQuestionWritesNothing) {
  CGtrArchivLumetra& m = Anlegen();
  const Bytes source = Zusammen({Messung(1)});
  const std::wstring a = Schreiben(L"A.rdt", source);
  ASSERT_TRUE(m.ArchivLaden(a.c_str(), true));
  // The new entry again leads to the copy, but the file question is cancelled, so the edit returns
  // false and its own archive keeps its bytes.
  CFileDialogSeam::CancelNext();
  uitest::WhenShown watcher(uitest::kDialogClass, [](HWND dialog) {
    SetDlgItemTextW(dialog, kNeuerName, L"n");
    Press(dialog, kNeu);
    Press(dialog, IDOK);
  }, 20000);
  EXPECT_FALSE(m.ZusatzInfosEditieren(Geladen(m, 1)));
  EXPECT_EQ(Lesen(a), source);
}

}  // namespace datentransfertest
