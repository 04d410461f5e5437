// The measurement short information as the module's window: the rows of
// the data tree's information boxes for the measurement, its report read
// from the archive (the older store first), the wave-file row as a link only
// while wave files can be opened, the link's question and copy, opening and
// refreshing with the focus measurement.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <framework/MessageBox.h>

#include <dovrane/Clipboard.h>
#include <sivrane/Clipboard.h>
#include <fannulo/ResourceSea.h>
#include <orvanel/archive/ShellOeffnen.h>
#include <varnholt/format/CurrentReportStore.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/ReportStore.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "support/ArchiveFixture.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace kurzinfotest {

using archivefixture::Bytes;
using orvaneltest::SuppressedBoxes;

constexpr int kBericht = 1553;

// The older report store with these packed short and long texts and the
// fixture's two defects.
Bytes AeltereBerichte(const std::string& packed) {
  testsupport::ByteBuilder b;
  b.U32(4).U32(40).U32(40).U32(static_cast<std::uint32_t>(packed.size())).Raw(packed);
  b.U32(2).U32(0).U32(20).U32(1).U32(5).U32(50).U32(3);
  b.F32(1).F32(2).F32(3).F32(4).F32(5).F32(6);
  b.Text("M0").Text("C0").Text("L0").Text("M1").Text("C1").Text("L1");
  b.Text("code zero").Text("Grenze");
  b.Text("I0").Text("P0").Text("dB").Text("I1").Text("P1").Text("mm");
  return archivefixture::Chunk("GtRS", L"BerichtsStore", b.Get());
}

// S1: a wave file and the current report store; S2: the older report
// store with a long text; S3: no report; S5: the older store without a
// long text ("-").
Bytes KurzinfoArchiv() {
  Bytes all;
  const auto add = [&all](const Bytes& part) { all.insert(all.end(), part.begin(), part.end()); };
  add(archivefixture::Measurement(
      archivefixture::T(1),
      {archivefixture::InfoStoreWith("S1", {{"WaveFileName", "S1.wav"}, {"K", "v1"}}), archivefixture::CurrentReports()}));
  add(archivefixture::Measurement(archivefixture::T(2), {archivefixture::InfoStoreWith("S2", {{"K", "v2"}}),
                                                         archivefixture::OlderReports()}));
  add(archivefixture::Measurement(archivefixture::T(3), {archivefixture::InfoStoreWith("S3", {{"K", "v3"}})}));
  add(archivefixture::Measurement(archivefixture::T(5), {archivefixture::InfoStoreWith("S5", {{"K", "v5"}}),
                                                         AeltereBerichte(std::string("kurz\0-\0", 7))}));
  return all;
}

class KurzinfoTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    m_vorher = ShellOeffnenSeamSetzen([this](const wchar_t* verb, const wchar_t* file, const wchar_t* parameters, HWND) {
      shell.emplace_back(verb ? verb : L"", file ? file : L"", parameters ? parameters : L"");
      return true;
    });
  }
  void TearDown() override {
    dialog.reset();
    ShellOeffnenSeamSetzen(m_vorher);
    ArchivLumetraFixture::TearDown();
  }

  std::wstring Schreiben(const std::wstring& name, const Bytes& bytes) {
    const std::wstring path = ordner / name;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    if (!bytes.empty())
      WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(h);
    return path;
  }
  // The module with the archive loaded and a dialog of its own.
  CGtrArchivLumetra& Laden() {
    CGtrArchivLumetra& m = Anlegen();
    archiv = Schreiben(L"kurz.rdt", KurzinfoArchiv());
    EXPECT_TRUE(m.ArchivLaden(archiv.c_str(), true));
    dialog = std::make_unique<CMessungKurzinfoDialog>(&m);
    return m;
  }
  CMessungReferenz* Geladen(int n) {
    const CString serial = (L"S" + std::to_wstring(n)).c_str();
    for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
      if (root->Messungen().Messung(i)->Seriennummer() == serial)
        return root->Messungen().Messung(i);
    ADD_FAILURE() << "no measurement S" << n;
    return nullptr;
  }
  // The rows as name -> value text.
  std::map<std::wstring, std::wstring> Zeilen() {
    std::map<std::wstring, std::wstring> rows;
    CXListCtrl& list = dialog->Liste();
    for (int i = 0; i < list.GetItemCount(); ++i)
      rows[list.GetItemText(i, 0).GetString()] = list.GetItemText(i, 1).GetString();
    return rows;
  }
  int WaveZeile() { return dialog->Liste().FindDataItem(static_cast<__int64>(CMessungKurzinfoDialog::kWaveName)); }
  std::wstring Editfeld() {
    wchar_t text[4096] = {};
    GetDlgItemTextW(dialog->GetSafeHwnd(), kBericht, text, 4096);
    return text;
  }
  // The wave settings: on, with the editor program and the sound folder.
  void WaveEinstellungen() {
    const std::wstring editor = ordner / L"Editor\\";
    const std::wstring sound = ordner / L"Sound\\";
    CreateDirectoryW(editor.c_str(), nullptr);
    CreateDirectoryW(sound.c_str(), nullptr);
    Schreiben(L"Editor\\WunekWavEditor.exe", {});
    Application().LookupSetBool(L"OpenWavesInWWE", true, 0);
    Application().LookupSetString(L"OpenWavesInWWE", editor.c_str(), 1);
    Application().LookupSetString(L"OpenWavesInWWE", sound.c_str(), 2);
    root->WaveFilesUpdateSettings();
    ASSERT_TRUE(root->WaveFilesCanOpen());
  }
  // What a reader of its own finds in the archive's n-th entry.
  void Lesen(int index, const std::function<void(CGtrExtraktor&)>& look) {
    CGtrExtraktor reader;
    reader.Initialisieren(true);
    ASSERT_TRUE(reader.ArchivOeffnen(archiv.c_str()));
    ASSERT_GT(reader.ArchivBesichtigen(), 0);
    ASSERT_TRUE(reader.ChunkExtrahieren(reader.EintragBeiIndex(static_cast<unsigned>(index))));
    look(reader);
    reader.ArchivSchliessen();
  }

  testsupport::TempFolder ordner;
  std::wstring archiv;
  std::unique_ptr<CMessungKurzinfoDialog> dialog;
  std::vector<std::tuple<std::wstring, std::wstring, std::wstring>> shell;
  ShellOeffnenFunktion m_vorher;
};

TEST_F(KurzinfoTest, TheInfoBoxesOfTheMeasurementAndItsReport) {
  Laden();
  CMessungReferenz* m = Geladen(1);
  ASSERT_TRUE(m);
  dialog->Anzeigen(m);
  Pumpen();
  ASSERT_TRUE(dialog->GetSafeHwnd());
  EXPECT_TRUE(dialog->AufDemSchirm());
  EXPECT_TRUE(IsWindowVisible(dialog->GetSafeHwnd()));

  // One row per info box that knows the measurement, with the reference's
  // text; the additional infos come after the fixed ones.
  const std::map<std::wstring, std::wstring> rows = Zeilen();
  CGtrArLuDaten* page = root->DatenSeite();
  for (CGtrArLuDaten::FesteInfo which : {CGtrArLuDaten::InfoSeriennummer, CGtrArLuDaten::InfoTyp,
                                         CGtrArLuDaten::InfoPruefstand, CGtrArLuDaten::InfoZeitpunkt}) {
    CDatenBoxInfo* box = page->FesteInfoBox(which);
    ASSERT_TRUE(box);
    CString name;
    box->Name(name);
    ASSERT_TRUE(rows.count(name.GetString())) << name.GetString();
    EXPECT_EQ(rows.at(name.GetString()), box->DRefZurMessung(m)->TextWert().GetString()) << name.GetString();
  }
  EXPECT_EQ(rows.at(L"K"), L"v1");
  EXPECT_EQ(rows.at(L"WaveFileName"), L"S1.wav");
  CXListCtrl& list = dialog->Liste();
  const int wave = WaveZeile();
  ASSERT_GE(wave, 0);
  EXPECT_GT(wave, list.FindDataItemPtr(page->FesteInfoBox(CGtrArLuDaten::InfoSeriennummer)->DRefZurMessung(m)));
  EXPECT_EQ(list.GetItemText(wave, 0), L"WaveFileName");
  EXPECT_EQ(list.GetItemDataPtr(wave), page->WeitereInfos()->InfoKindSuchen(L"WaveFileName", CMessungKurzinfoDialog::kWaveName)->DRefZurMessung(m));
  // Wave files cannot be opened here: an edit cell like every other row.
  EXPECT_TRUE(list.GetItemProperty(wave, 1, XLCD_EDIT));
  EXPECT_FALSE(list.GetItemProperty(wave, 1, XLCD_HYPERLINK));

  // The current report store's text, built without a format.
  std::wstring expected;
  Lesen(0, [&](CGtrExtraktor& reader) {
    ASSERT_FALSE(reader.BerichtsChunk()->HasData());
    reader.ReportChunk()->BerichtstextBilden(nullptr);
    expected = reader.ReportChunk()->Berichtstext().GetString();
  });
  EXPECT_NE(expected.find(L"Defect code 4711 undefined."), std::wstring::npos);
  EXPECT_EQ(dialog->Berichtstext().GetString(), expected);
  EXPECT_EQ(Editfeld(), expected);

  RECT outer;
  dialog->GetWindowRect(&outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(dialog->GetSafeHwnd(), picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-short-info.png"));
}

TEST_F(KurzinfoTest, TheReportShowsInCourierNewOfElevenPixels) {
  Laden();
  dialog->Anzeigen(Geladen(1));
  HFONT font = reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog->GetSafeHwnd(), kBericht, WM_GETFONT, 0, 0));
  ASSERT_TRUE(font);
  EXPECT_EQ(font, static_cast<HFONT>(dialog->BerichtsSchrift().GetSafeHandle())) << "the dialog's own font";
  LOGFONTW logical{};
  ASSERT_TRUE(GetObjectW(font, sizeof logical, &logical));
  EXPECT_STREQ(logical.lfFaceName, L"Courier New");
  EXPECT_EQ(logical.lfHeight, 11);
  EXPECT_EQ(logical.lfWeight, FW_NORMAL);
}

TEST_F(KurzinfoTest, TheOlderReportStoreComesFirstAndNoReportLeavesTheTextEmpty) {
  Laden();
  // The long text when the bench stored one, else the short one.
  Lesen(1, [&](CGtrExtraktor& reader) {
    ASSERT_TRUE(reader.BerichtsChunk()->HasData());
    EXPECT_STREQ(reader.BerichtsChunk()->KurzBericht(), "a     -");
    EXPECT_STREQ(reader.BerichtsChunk()->LangBericht(), "x   y");
  });
  dialog->Anzeigen(Geladen(2));
  EXPECT_EQ(dialog->Berichtstext(), L"x   y");
  dialog->MessungSetzen(Geladen(5));
  EXPECT_EQ(dialog->Berichtstext(), L"kurz");
  EXPECT_EQ(Editfeld(), L"kurz");
  dialog->MessungSetzen(Geladen(2));
  EXPECT_EQ(Zeilen().at(L"K"), L"v2");

  // The next measurement in the open window: its rows, no report.
  dialog->MessungSetzen(Geladen(3));
  EXPECT_EQ(dialog->Messung(), Geladen(3));
  EXPECT_TRUE(dialog->Berichtstext().IsEmpty());
  EXPECT_EQ(Editfeld(), L"");
  EXPECT_EQ(Zeilen().at(L"K"), L"v3");
  EXPECT_EQ(Zeilen().count(L"WaveFileName"), 0u) << "S3 has no wave file";
}

TEST_F(KurzinfoTest, AMeasurementWithoutArchiveShowsItsInfosAndNoReport) {
  Laden();
  CMessungReferenz* m = root->Messungen().NeueMessung();
  m->EigenschaftenSetzen(1700000999, L"DB-1", L"Typ", L"Basis", L"Stand", L"Linie");
  CGtrArLuDaten* page = root->DatenSeite();
  for (CGtrArLuDaten::FesteInfo which : {CGtrArLuDaten::InfoSeriennummer, CGtrArLuDaten::InfoTyp})
    page->FesteInfoBox(which)->NeueReferenz(m, 0);
  CString archive;
  ASSERT_FALSE(root->ArchivNamenNennen(m, archive) && !archive.IsEmpty());
  dialog->Anzeigen(m);
  EXPECT_TRUE(dialog->Berichtstext().IsEmpty());
  const std::map<std::wstring, std::wstring> rows = Zeilen();
  EXPECT_EQ(rows.size(), 2u);
  CString serial;
  page->FesteInfoBox(CGtrArLuDaten::InfoSeriennummer)->Name(serial);
  EXPECT_EQ(rows.at(serial.GetString()), page->FesteInfoBox(CGtrArLuDaten::InfoSeriennummer)->DRefZurMessung(m)->TextWert().GetString());
}

// The archive went away after loading: nothing to read, an empty report.
TEST_F(KurzinfoTest, AnArchiveThatCannotBeOpenedGivesAnEmptyReport) {
  Laden();
  CMessungReferenz* m = Geladen(1);
  root->Extraktor()->ArchivSchliessen();
  ASSERT_TRUE(DeleteFileW(archiv.c_str()));
  dialog->Anzeigen(m);
  EXPECT_TRUE(dialog->Berichtstext().IsEmpty());
  EXPECT_FALSE(Zeilen().empty());
}

TEST_F(KurzinfoTest, AFocusChangeWhileClosedDoesNotOpenTheDialog) {
  Laden();
  dialog->MessungSetzen(Geladen(1));
  EXPECT_FALSE(dialog->GetSafeHwnd());
  EXPECT_FALSE(dialog->AufDemSchirm());
  EXPECT_EQ(dialog->Messung(), Geladen(1));

  dialog->Anzeigen(Geladen(2));
  HWND first = dialog->GetSafeHwnd();
  ASSERT_TRUE(first);
  // Shown again: the same window, refreshed.
  dialog->Anzeigen(Geladen(1));
  EXPECT_EQ(dialog->GetSafeHwnd(), first);
  EXPECT_EQ(Zeilen().at(L"K"), L"v1");

  // OK closes the window; the object lives on and is told of the focus
  // without opening.
  uitest::PressButton(first, IDOK);
  Pumpen();
  EXPECT_FALSE(dialog->GetSafeHwnd());
  EXPECT_FALSE(dialog->AufDemSchirm());
  dialog->MessungSetzen(Geladen(3));
  EXPECT_FALSE(dialog->GetSafeHwnd());
  dialog->Anzeigen(Geladen(3));
  EXPECT_TRUE(dialog->GetSafeHwnd());
  EXPECT_EQ(Zeilen().at(L"K"), L"v3");
  SendMessageW(dialog->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(dialog->GetSafeHwnd());
}

TEST_F(KurzinfoTest, WithoutTheWaveEditorTheLinkCopiesItsText) {
  SuppressedBoxes boxes(IDYES);
  Laden();
  dialog->Anzeigen(Geladen(1));
  const int wave = WaveZeile();
  ASSERT_GE(wave, 0);
  dialog->LinkGeklickt(wave);
  CString copied;
  ASSERT_TRUE(Clipboard::StringFromClipboard(copied));
  EXPECT_EQ(copied, L"S1.wav");
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u) << "no question";
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, L"\x201CS1.wav\x201D\r\ncopied to clipboard.");
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_TRUE(shell.empty());
}

TEST_F(KurzinfoTest, WithTheWaveEditorTheRowIsALinkThatAsks) {
  Laden();
  WaveEinstellungen();
  Schreiben(L"Sound\\S1.wav", {});
  dialog->Anzeigen(Geladen(1));
  const int wave = WaveZeile();
  ASSERT_GE(wave, 0);
  CXListCtrl& list = dialog->Liste();
  EXPECT_TRUE(list.GetItemProperty(wave, 1, XLCD_HYPERLINK));
  EXPECT_FALSE(list.GetItemProperty(wave, 1, XLCD_EDIT));
  for (int i = 0; i < list.GetItemCount(); ++i)
    if (i != wave)
      EXPECT_TRUE(list.GetItemProperty(i, 1, XLCD_EDIT)) << i;

  const CString question = FormatDllString1(319, L"S1.wav");
  EXPECT_EQ(question, L"\x201CS1.wav\x201D\r\nopen in WunekWavEditor?");
  {
    // Yes: the editor with the file in the sound folder.
    SuppressedBoxes yes(IDYES);
    Clipboard::StringToClipboard(L"before");
    // The list's own message, as a click on the link sends it.
    SendMessageW(dialog->GetSafeHwnd(), WM_XLISTCTRL_LINK_CLICKED, static_cast<WPARAM>(wave), 1);
    ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
    EXPECT_EQ(AfxGetMessageBoxRecord()[0].text, question);
    EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(std::get<2>(shell[0]), L"\"" + ordner / L"Sound\\S1.wav" + L"\"");
    CString clip;
    Clipboard::StringFromClipboard(clip);
    EXPECT_EQ(clip, L"before");
  }
  {
    // No: copied as without the editor.
    SuppressedBoxes no(IDNO);
    dialog->LinkGeklickt(wave);
    ASSERT_EQ(AfxGetMessageBoxRecord().size(), 2u);
    EXPECT_EQ(AfxGetMessageBoxRecord()[1].text, FormatDllString1(320, L"S1.wav"));
    EXPECT_EQ(shell.size(), 1u);
    CString clip;
    Clipboard::StringFromClipboard(clip);
    EXPECT_EQ(clip, L"S1.wav");
  }
}

}  // namespace kurzinfotest
