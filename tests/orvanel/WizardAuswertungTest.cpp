// The evaluation wizard as a window on the module's data tree, read from
// byte-built archives: the data page's test steps and flags, the method
// page's colours, the report texts, the information page's combos and
// serial, the file name, and the saved result read back (a failed save
// keeps the older file).
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <framework/MessageBox.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <orvanel/archive/OrvanelUhr.h>
#include <orvanel/data/DatenBox.h>
#include <orvanel/data/DatenBoxInfo.h>
#include <orvanel/data/DatenBoxZKT.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <orvanel/wizards/AuswLinearkombiParameterDialog.h>
#include <orvanel/wizards/WizardAuswertungPS.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/InfoStore.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/ReportStore.h>
#include <varnholt/format/TrackStores.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/format/CurveStore.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../resources/orvanel/resource.h"
#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "support/ArchiveFixture.h"
#include "support/DibCanvas.h"
#include "support/FailingStep.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"

namespace wizardauswertungtest {

using archivefixture::Bytes;
using archivefixture::CurveKey;
using orvaneltest::CDialogRunner;

const CurveKey kSpektrum{"M1", "C1", "L1", "I1", "", "S1"};

std::int64_t g_jetzt = 0;
std::int64_t Uhr() { return g_jetzt; }

archivefixture::BaseNames Namen() {
  archivefixture::BaseNames names;
  names.tables[0] = {{1, "M1"}, {2, "M2"}};
  names.tables[1] = {{1, "I1"}, {2, "I2"}};
  names.tables[2] = {{1, "C1"}};
  names.tables[3] = {{1, "L1"}};
  names.tables[4] = {{1, "P1"}};
  names.tables[5] = {{1, "S1"}};
  names.tables[6] = {{0, "dB"}};
  return names;
}

std::wstring W(const CString& text) { return text.GetString(); }

std::wstring Text(HWND window, int id) { return uitest::WindowText(GetDlgItem(window, id)); }

std::vector<std::wstring> ComboTexte(HWND window, int id) {
  std::vector<std::wstring> texts;
  const int n = static_cast<int>(SendDlgItemMessageW(window, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    wchar_t text[256] = {};
    SendDlgItemMessageW(window, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    texts.emplace_back(text);
  }
  return texts;
}

int ComboAuswahl(HWND window, int id) {
  return static_cast<int>(SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0));
}

std::string DateiInhalt(const std::wstring& path) {
  std::ifstream in(std::wstring(path.begin(), path.end()).c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::wstring> OrdnerInhalt(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileW((folder + L"*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE)
    return names;
  do {
    if (data.cFileName[0] != L'.')
      names.emplace_back(data.cFileName);
  } while (FindNextFileW(h, &data));
  FindClose(h);
  return names;
}

class WizardAuswertungTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    AfxSetMessageBoxSuppressed(true);
    g_jetzt = 1715760900;  // 15.05.24 10:15 in Central European summer time
    OrvanelUhr::QuelleSetzen(&Uhr);
  }
  void TearDown() override {
    if (root && root->Wizard() && root->Wizard()->GetSafeHwnd())
      root->Wizard()->DestroyWindow();
    Pumpen();
    OrvanelUhr::QuelleSetzen(nullptr);
    ArchivLumetraFixture::TearDown();
    AfxSetMessageBoxSuppressed(false);
  }
  // The measurements as one archive, read into the data page, each with
  // the type and bench of its identity.
  void Einlesen(const std::vector<archivefixture::Identity>& identities, const std::vector<Bytes>& data) {
    if (!root)
      Anlegen();
    Bytes bytes;
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < identities.size(); ++i) {
      positions.push_back(bytes.size());
      std::vector<Bytes> children(data.begin(), data.end());
      children.push_back(archivefixture::InfoStoreWith(identities[i].serial, {{"Comment", "c"}}));
      const Bytes m = archivefixture::MeasurementNames(identities[i], Namen(), children);
      bytes.insert(bytes.end(), m.begin(), m.end());
    }
    archiv = ordner / L"Inhalt.rdt";
    std::ofstream(std::wstring(archiv.begin(), archiv.end()).c_str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    CGtrExtraktor* reader = root->Extraktor();
    ASSERT_TRUE(reader->ArchivOeffnen(archiv.c_str()));
    testsupport::CMessungSammlungBuilder builder(root->Messungen());
    for (std::size_t i = 0; i < identities.size(); ++i) {
      const archivefixture::Identity& id = identities[i];
      builder.Messung(id.time, CString(id.serial.c_str()), CString(id.type.c_str()), CString(id.bench.c_str()))
          .Archiv(archiv.c_str(), positions[i]);
      if (datenbankIdent >= 0)
        builder.DatenbankId(datenbankIdent);
      root->DatenSeite()->DatenInhaltEinlesen(builder.Letzte(), archiv.c_str(), nullptr);
    }
    reader->ArchivSchliessen();
  }
  void ZweiSpektren(const char* type1 = "T1", const char* type2 = "T1") {
    archivefixture::Identity a = archivefixture::T(1), b = archivefixture::T(2);
    a.type = type1;
    b.type = type2;
    Einlesen({a, b}, {archivefixture::KeyedSpectrum(kSpektrum, archivefixture::Spectrum(8, 1.0f))});
  }
  CWizardAuswertungPS& Zeigen(bool database = false) {
    root->AuswerteAssistentStarten(database);
    Pumpen();
    return *root->Wizard();
  }
  void Druecken(CWizardAuswertungPS& wizard, int button) {
    wizard.PressButton(button);
    Pumpen();
  }
  HWND Aktiv(CWizardAuswertungPS& wizard) {
    CPropertyPage* page = wizard.GetActivePage();
    return page ? page->GetSafeHwnd() : nullptr;
  }
  void Bild(CWizardAuswertungPS& wizard, const wchar_t* name) {
    RECT outer;
    wizard.GetWindowRect(&outer);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
    PrintWindowWithChildren(wizard.GetSafeHwnd(), picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
  }

  testsupport::TempFolder ordner;
  std::wstring archiv;
  int datenbankIdent = -1;
};

// ---------------------------------------------------------------------------
// Data page

TEST_F(WizardAuswertungTest, ASingleTestStepIsSelectedAndTheComboDisabled) {
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  HWND page = wizard.DatenSeite().GetSafeHwnd();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(ComboTexte(page, IDC_WA_PRUEFSCHRITT), (std::vector<std::wstring>{L"(all)", L"M1"}));
  EXPECT_EQ(ComboAuswahl(page, IDC_WA_PRUEFSCHRITT), 1);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_WA_PRUEFSCHRITT)));
  EXPECT_EQ(Text(page, IDC_WA_KANAL), L"*");
  EXPECT_EQ(Text(page, IDC_WA_PARAMETER), L"*");
  Bild(wizard, L"evaluation-data.png");
  Druecken(wizard, PSBTN_NEXT);
  EXPECT_EQ(W(wizard.DatenSeite().Filter().Mode()), L"M1");
  EXPECT_EQ(wizard.DatenSeite().Flags(), 6) << "tracks and spectra at the start";
}

TEST_F(WizardAuswertungTest, TheFlagsFollowTheCheckBoxesAndAChangedFilterClearsTheComputedFlag) {
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  HWND page = wizard.DatenSeite().GetSafeHwnd();
  struct Fall {
    bool berichte, spuren, spektren, spektrogramme;
    int flags;
  };
  for (const Fall& f : {Fall{true, false, false, false, 1}, Fall{false, true, false, false, 2},
                        Fall{false, false, true, false, 4}, Fall{false, false, false, true, 8},
                        Fall{true, true, true, true, 15}}) {
    CheckDlgButton(page, IDC_WA_BERICHTSWERTE, f.berichte);
    CheckDlgButton(page, IDC_WA_SPUREN, f.spuren);
    CheckDlgButton(page, IDC_WA_SPEKTREN, f.spektren);
    CheckDlgButton(page, IDC_WA_SPEKTROGRAMME, f.spektrogramme);
    Druecken(wizard, PSBTN_NEXT);
    EXPECT_EQ(wizard.DatenSeite().Flags(), f.flags);
    Druecken(wizard, PSBTN_BACK);
  }
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);  // evaluates
  EXPECT_TRUE(wizard.VerfahrenSeite().Berechnet());
  Druecken(wizard, PSBTN_BACK);
  Druecken(wizard, PSBTN_BACK);
  Druecken(wizard, PSBTN_NEXT);
  EXPECT_TRUE(wizard.VerfahrenSeite().Berechnet()) << "nothing changed";
  Druecken(wizard, PSBTN_BACK);
  SetDlgItemTextW(page, IDC_WA_KANAL, L"C1");
  Druecken(wizard, PSBTN_NEXT);
  EXPECT_FALSE(wizard.VerfahrenSeite().Berechnet());
  EXPECT_EQ(W(wizard.DatenSeite().Filter().Channel()), L"C1");
}

// ---------------------------------------------------------------------------
// Method page and report texts

TEST_F(WizardAuswertungTest, TheColourComboOffersTheCurveColours) {
  {
    CResourceList list(&Application(), L"CurveColors");
    for (int i = 0; i < 120; ++i)
      *list.AddLineTail() = (std::to_wstring(i) + L" 0 " + std::to_wstring(255 - i)).c_str();
  }
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  Druecken(wizard, PSBTN_NEXT);
  HWND page = wizard.VerfahrenSeite().GetSafeHwnd();
  ASSERT_NE(page, nullptr);
  const std::vector<std::wstring> texts = ComboTexte(page, IDC_WA_FARBE);
  ASSERT_EQ(texts.size(), 100u) << "at most 100 colours";
  EXPECT_EQ(texts[0], L"000");
  EXPECT_EQ(texts[99], L"099");
  EXPECT_EQ(ComboAuswahl(page, IDC_WA_FARBE), 4);
  EXPECT_EQ(wizard.VerfahrenSeite().Farben()[3], RGB(3, 0, 252));
  EXPECT_EQ(Text(page, IDC_WA_VERFAHREN_NAME), L"Standard");
  EXPECT_EQ(Text(page, IDC_WA_VERFAHREN_TEXT), L"5 + Mean + 3 Std.dev.");
  EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_WA_NEU_BERECHNEN)));
  Bild(wizard, L"evaluation-method.png");
}

TEST_F(WizardAuswertungTest, LeavingTheMethodPageTwiceEvaluatesOnceAndAppendsTwoTexts) {
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  wizard.MessungDatenSetzen(L"SN1", L"T1", L"B", L"PS7");
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  const std::int64_t first = wizard.Zeitstempel();
  EXPECT_EQ(first, g_jetzt);
  g_jetzt += 3600;
  // Going back commits the information page: it names the same data.
  HWND info = wizard.InfoSeite().GetSafeHwnd();
  SetDlgItemTextW(info, IDC_WA_SERIE, L"SN1");
  SetDlgItemTextW(info, IDC_WA_TYP, L"T1");
  SetDlgItemTextW(info, IDC_WA_PRUEFSTAND, L"PS7");
  Druecken(wizard, PSBTN_BACK);
  Druecken(wizard, PSBTN_NEXT);
  EXPECT_EQ(wizard.Zeitstempel(), first) << "evaluated once";
  std::tm local{};
  const std::time_t t = static_cast<std::time_t>(first);
  ASSERT_EQ(localtime_s(&local, &t), 0);
  char stamp[32];
  strftime(stamp, sizeof stamp, "%d.%m.%y %H:%M", &local);
  const std::string one = "Evaluation: 5 + Mean value + 3 Std. deviation\nType T1,  Serial SN1,  PS7\n" +
                          std::string(stamp) + "\n" + std::string(80, '-') + "\n";
  EXPECT_EQ(std::string(wizard.Ergebnis().BerichtsChunk()->KurzBericht()), one + one);
}

// Each box's result goes into the store of its key, found by the six parts'
// names; a box without its result flag files nothing.
TEST_F(WizardAuswertungTest, TheResultsAreFiledUnderTheKeyPartsByName) {
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  CObList boxes;
  root->DatenSeite()->SpektrenContainer().BoxenSammeln(boxes, 4, 7, false, nullptr);
  ASSERT_EQ(boxes.GetCount(), 1);
  auto* box = static_cast<CDatenBoxZKT*>(boxes.GetHead());
  box->Auswertekurve() = archivefixture::Spectrum(8, 2.0f);
  wizard.ErgebnisseEintragen();
  CGtrCurveStore* curves = wizard.Ergebnis().CurveChunk();
  EXPECT_EQ(curves->FindeKurve(L"M1", L"C1", L"L1", L"I1", L"Max", L"S1"), nullptr) << "no result flag";
  box->AusgewertetSetzen(true);
  wizard.ErgebnisseEintragen();
  struct Teile {
    const wchar_t* p[6];
    bool da;
  };
  for (const Teile& k : {Teile{{L"M1", L"C1", L"L1", L"I1", L"Max", L"S1"}, true},
                         Teile{{L"C1", L"M1", L"L1", L"I1", L"Max", L"S1"}, false},
                         Teile{{L"M1", L"L1", L"C1", L"I1", L"Max", L"S1"}, false},
                         Teile{{L"M1", L"C1", L"I1", L"L1", L"Max", L"S1"}, false},
                         Teile{{L"M1", L"C1", L"L1", L"Max", L"I1", L"S1"}, false},
                         Teile{{L"M1", L"C1", L"L1", L"I1", L"S1", L"Max"}, false}})
    EXPECT_EQ(curves->FindeKurve(k.p[0], k.p[1], k.p[2], k.p[3], k.p[4], k.p[5]) != nullptr, k.da)
        << k.p[0] << k.p[1] << k.p[2] << k.p[3] << k.p[4] << k.p[5];
  CCurveStore* store = curves->FindeKurve(L"M1", L"C1", L"L1", L"I1", L"Max", L"S1");
  ASSERT_NE(store, nullptr);
  ASSERT_NE(store->Kurve(), nullptr);
  EXPECT_EQ(store->Kurve()->DLen(), 8u);
  EXPECT_TRUE(wizard.Ergebnis().TracksChunk()->IstWunekMessung()) << "the container flag 2";
}

// ---------------------------------------------------------------------------
// Information page

TEST_F(WizardAuswertungTest, OneTypeIsSelectedWithAStarBehindItAndTwoSelectTheStar) {
  for (const bool zwei : {false, true}) {
    SCOPED_TRACE(zwei ? "two types" : "one type");
    TearDown();
    SetUp();
    ZweiSpektren("T1", zwei ? "T2" : "T1");
    CWizardAuswertungPS& wizard = Zeigen();
    Druecken(wizard, PSBTN_NEXT);
    Druecken(wizard, PSBTN_NEXT);
    HWND page = wizard.InfoSeite().GetSafeHwnd();
    ASSERT_NE(page, nullptr);
    const std::vector<std::wstring> texts = ComboTexte(page, IDC_WA_TYP);
    if (zwei) {
      EXPECT_EQ(texts, (std::vector<std::wstring>{L"T1", L"T2", L"*"}));
      EXPECT_EQ(ComboAuswahl(page, IDC_WA_TYP), 2);
    } else {
      EXPECT_EQ(texts, (std::vector<std::wstring>{L"T1", L"*"}));
      EXPECT_EQ(ComboAuswahl(page, IDC_WA_TYP), 0);
      Bild(wizard, L"evaluation-info.png");
    }
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_WA_TYP_ALLE))) << "no database measurements";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_WA_PRUEFSTAND_ALLE)));
  }
}

TEST_F(WizardAuswertungTest, AnEmptyOrPlaceholderSerialShowsEvaluation) {
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  struct Fall {
    const wchar_t* box;
    const wchar_t* shown;
  };
  for (const Fall& f : {Fall{L"", L"Evaluation"}, Fall{L"*", L"Evaluation"}, Fall{L"xxx", L"Evaluation"},
                        Fall{L"SN9", L"SN9"}}) {
    Druecken(wizard, PSBTN_BACK);
    wizard.InfoTextSetzen(2, f.box);
    Druecken(wizard, PSBTN_NEXT);  // computed already: the box keeps its text
    EXPECT_EQ(Text(wizard.InfoSeite().GetSafeHwnd(), IDC_WA_SERIE), f.shown) << f.box;
  }
}

TEST_F(WizardAuswertungTest, TheAllButtonsNeedDatabaseMeasurementsAndDisableThemselves) {
  datenbankIdent = 7;
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen(true);
  EXPECT_TRUE(wizard.HatDatenbankMessungen());
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  HWND page = wizard.InfoSeite().GetSafeHwnd();
  for (int button : {IDC_WA_TYP_ALLE, IDC_WA_PRUEFSTAND_ALLE}) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, button))) << button;
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, button)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, button))) << button;
  }
  EXPECT_EQ(ComboTexte(page, IDC_WA_TYP), (std::vector<std::wstring>{L"T1", L"*"})) << "no database to ask";
}

TEST_F(WizardAuswertungTest, AnEmptyTypeOrBenchKeepsTheInformationPage) {
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  HWND page = wizard.InfoSeite().GetSafeHwnd();
  for (int combo : {IDC_WA_TYP, IDC_WA_PRUEFSTAND}) {
    AfxSetMessageBoxSuppressed(true);
    SetDlgItemTextW(page, IDC_WA_TYP, L"T1");
    SetDlgItemTextW(page, IDC_WA_PRUEFSTAND, L"PS7");
    SendDlgItemMessageW(page, combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetDlgItemTextW(page, combo, L"");
    Druecken(wizard, PSBTN_NEXT);
    EXPECT_EQ(wizard.GetActivePage(), &wizard.InfoSeite()) << combo;
    const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
    ASSERT_EQ(record.size(), 1u) << combo;
    EXPECT_EQ(record[0].text, L"Do not leave 'type' and 'test bench' empty.\n(Enter * if you do not want to name a "
                              L"specific\ntype or test bench.)");
    EXPECT_EQ(record[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  }
  SetDlgItemTextW(page, IDC_WA_TYP, L"T1");
  SetDlgItemTextW(page, IDC_WA_PRUEFSTAND, L"PS7");
  Druecken(wizard, PSBTN_NEXT);
  EXPECT_EQ(wizard.GetActivePage(), &wizard.ArchivSeite());
  EXPECT_EQ(W(wizard.InfoText(3)), L"T1");
  EXPECT_EQ(W(wizard.InfoText(5)), L"PS7");
  EXPECT_EQ(W(wizard.Ergebnis().MainChunk()->Pruefstand()), L"PS7");
  EXPECT_EQ(wizard.Ergebnis().MainChunk()->Bewertung(), 2u);
  EXPECT_EQ(W(wizard.Ergebnis().InfoChunk()->ZusatzInfo(L"Evaluation", L"?")), L"5 + Mean value + 3 Std. deviation");
}

// A date before 1970 makes no time stamp: the previous one stays and is shown.
TEST_F(WizardAuswertungTest, ADateBefore1970KeepsThePreviousTimeStamp) {
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  const std::int64_t before = wizard.Zeitstempel();
  HWND picker = GetDlgItem(wizard.InfoSeite().GetSafeHwnd(), IDC_WA_DATUM);
  SYSTEMTIME old{};
  old.wYear = 1965;
  old.wMonth = 3;
  old.wDay = 2;
  SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&old));
  wizard.InfoSeite().DatenUebernehmen();
  EXPECT_EQ(wizard.Zeitstempel(), before);
  SYSTEMTIME shown{};
  SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
  EXPECT_GE(shown.wYear, 2024);
}

// ---------------------------------------------------------------------------
// File name and saving

TEST_F(WizardAuswertungTest, TheFileNameTakesBenchTypeAndModeWithStarsAsX) {
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  struct Fall {
    const wchar_t* bench;
    const wchar_t* type;
    const wchar_t* mode;
    const wchar_t* name;
  };
  for (const Fall& f : {Fall{L"", L"A*B", L"*", L"Evaluation_x_AxB.rdt"},
                        Fall{L"", L"A*B", L"Run1", L"Evaluation_x_AxB_Run1.rdt"},
                        Fall{L"*", L"", L"", L"Evaluation_x_x.rdt"},
                        Fall{L"PS7", L"T/1:2", L"M1", L"Evaluation_PS7_T-1-2_M1.rdt"}}) {
    wizard.InfoTextSetzen(5, f.bench);
    wizard.InfoTextSetzen(3, f.type);
    CPalvornMFC filter = CPalvornMFC::TheAsterisks();
    filter.Mode(f.mode);
    wizard.DatenSeite().FilterSetzen(filter);
    CString expected = f.name;
    EXPECT_EQ(W(wizard.ArchivSeite().DateinameBilden()), W(expected)) << f.type << L" " << f.mode;
  }
}

class WizardSpeichernTest : public WizardAuswertungTest {
protected:
  // Through the pages to the save page, with type T1 and bench PS7.
  CWizardAuswertungPS& BisZumSpeichern() {
    ZweiSpektren();
    CWizardAuswertungPS& wizard = Zeigen();
    Druecken(wizard, PSBTN_NEXT);
    Druecken(wizard, PSBTN_NEXT);
    HWND page = wizard.InfoSeite().GetSafeHwnd();
    SetDlgItemTextW(page, IDC_WA_TYP, L"T1");
    SetDlgItemTextW(page, IDC_WA_PRUEFSTAND, L"PS7");
    Druecken(wizard, PSBTN_NEXT);
    EXPECT_EQ(wizard.GetActivePage(), &wizard.ArchivSeite());
    return wizard;
  }
  testsupport::TempFolder ziel;
};

TEST_F(WizardSpeichernTest, TheSavedResultReadsBackAsOneEvaluatedMeasurement) {
  CWizardAuswertungPS& wizard = BisZumSpeichern();
  HWND page = wizard.ArchivSeite().GetSafeHwnd();
  EXPECT_EQ(Text(page, IDC_WA_DATEINAME), L"Evaluation_PS7_T1_M1.rdt");
  Bild(wizard, L"evaluation-save.png");
  CObList boxes;
  root->DatenSeite()->SpektrenContainer().BoxenSammeln(boxes, 4, 7, false, nullptr);
  ASSERT_EQ(boxes.GetCount(), 1);
  auto* box = static_cast<CDatenBoxZKT*>(boxes.GetHead());
  box->Auswertekurve() = archivefixture::Spectrum(8, 2.0f);
  box->AusgewertetSetzen(true);
  wizard.ErgebnisseEintragen();
  const std::wstring path = ziel / L"Result.rdt";
  ASSERT_TRUE(wizard.ArchivSpeichern(path.c_str()));
  EXPECT_EQ(OrdnerInhalt(ziel.Path()), std::vector<std::wstring>{L"Result.rdt"});

  CGtrExtraktor reader;
  reader.Initialisieren(true);
  ASSERT_TRUE(reader.ArchivOeffnen(path.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 1);
  const CGtrChunkInfo* entry = reader.EintragBeiIndex(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, 10u);
  EXPECT_EQ(entry->result, 2u);
  EXPECT_EQ(W(entry->type), L"T1");
  EXPECT_EQ(W(entry->bench), L"PS7");
  EXPECT_EQ(entry->time, g_jetzt);
  reader.KurvendatenSollenGelesenWerden(true, true, true);
  reader.InfoChunk()->AllesAuslesen(1);
  ASSERT_TRUE(reader.MainChunkExtrahieren(entry->position));
  EXPECT_NE(reader.CurveChunk()->FindeKurve(L"M1", L"C1", L"L1", L"I1", L"Max", L"S1"), nullptr);
  EXPECT_EQ(W(reader.InfoChunk()->ZusatzInfo(L"Evaluation", L"?")), L"5 + Mean value + 3 Std. deviation");
  reader.ArchivSchliessen();
}

TEST_F(WizardSpeichernTest, AFailedSaveKeepsTheOlderFileByteForByteAndLeavesNoTemporaryFile) {
  CWizardAuswertungPS& wizard = BisZumSpeichern();
  const std::wstring path = ziel / L"Result.rdt";
  std::ofstream(std::wstring(path.begin(), path.end()).c_str(), std::ios::binary) << "older result";
  for (const auto step : {testsupport::CFailingStep::Step::Write, testsupport::CFailingStep::Step::Replace}) {
    AfxSetMessageBoxSuppressed(true);
    {
      testsupport::CFailingStep failing(step);
      EXPECT_FALSE(wizard.ArchivSpeichern(path.c_str()));
    }
    EXPECT_EQ(DateiInhalt(path), "older result");
    EXPECT_EQ(OrdnerInhalt(ziel.Path()), std::vector<std::wstring>{L"Result.rdt"});
    const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(W(record[0].text), L"Error opening " + path);
    EXPECT_EQ(record[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  }
  AfxSetMessageBoxSuppressed(true);
  const std::wstring missing = ziel / L"none\\Result.rdt";
  EXPECT_FALSE(wizard.ArchivSpeichern(missing.c_str()));
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(W(AfxGetMessageBoxRecord()[0].text), L"Error opening " + missing);
  EXPECT_TRUE(wizard.GetSafeHwnd()) << "the wizard stays";
}

TEST_F(WizardSpeichernTest, FinishWithoutAFileNameAsksAndYesClosesAndWritesTheSettings) {
  CWizardAuswertungPS& wizard = BisZumSpeichern();
  HWND page = wizard.ArchivSeite().GetSafeHwnd();
  wizard.VerfahrenSeite().FarbIndexSetzen(9);
  for (const int answer : {IDNO, IDYES}) {
    AfxSetMessageBoxSuppressed(true, answer);
    SetDlgItemTextW(page, IDC_WA_DATEINAME, L"");
    Druecken(wizard, PSBTN_FINISH);
    const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(W(record[0].text),
              L"You have not entered a filename. Do you want to skip saving the evaluation result?");
    EXPECT_EQ(record[0].type & (MB_ICONMASK | MB_TYPEMASK), static_cast<UINT>(MB_ICONQUESTION | MB_YESNO));
    if (answer == IDNO) {
      EXPECT_TRUE(wizard.GetSafeHwnd()) << "No stays";
      EXPECT_EQ(Application().LookupGetInt(L"AuswerteWizardOptionen", 0, -1), 4);
    }
  }
  Pumpen();
  EXPECT_EQ(wizard.GetSafeHwnd(), nullptr);
  EXPECT_EQ(Application().LookupGetInt(L"AuswerteWizardOptionen", 0, -1), 9);
  EXPECT_TRUE(OrdnerInhalt(ziel.Path()).empty());
}

}  // namespace wizardauswertungtest

namespace wizardauswertungtest {

// A modal run hides Recalculate and writes the settings afterwards; the
// window's placement is kept under "WizardAuswertung".
TEST_F(WizardAuswertungTest, AModalRunHidesRecalculateAndWritesTheSettingsAfterwards) {
  ZweiSpektren();
  CWizardAuswertungPS wizard(root.get(), L"Auswerte-Assistent");
  wizard.AuswerteWurzelSetzen(root->DatenSeite()->DatenWurzel());
  wizard.SetWizardMode();
  struct {
    bool verfahrenOffen = false, neuBerechnenSichtbar = true, modal = false;
  } g;
  CDialogRunner runner;
  runner.Then([&](HWND) {
    g.modal = wizard.Modal();
    wizard.VerfahrenSeite().FarbIndexSetzen(7);
    wizard.PressButton(PSBTN_NEXT);
    uitest::PumpPending();
    HWND page = wizard.VerfahrenSeite().GetSafeHwnd();
    g.verfahrenOffen = page != nullptr;
    g.neuBerechnenSichtbar = page && IsWindowVisible(GetDlgItem(page, IDC_WA_NEU_BERECHNEN));
    wizard.PressButton(PSBTN_CANCEL);
  });
  wizard.DoModal();
  EXPECT_TRUE(g.modal);
  EXPECT_TRUE(g.verfahrenOffen);
  EXPECT_FALSE(g.neuBerechnenSichtbar);
  EXPECT_FALSE(wizard.Modal());
  EXPECT_EQ(Application().LookupGetInt(L"AuswerteWizardOptionen", 0, -1), 7) << "written after the run";
  EXPECT_EQ(Application().LookupGetString(L"AuswerteWizard-AuswerteZusatzInfoName", 0, L"?"), L"Evaluation");
  EXPECT_FALSE(wizard.FensterExistiert());
}

// Closing a modeless run with Cancel writes no settings.
TEST_F(WizardAuswertungTest, CancelInAModelessRunClosesWithoutWritingTheSettings) {
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  wizard.VerfahrenSeite().FarbIndexSetzen(11);
  Druecken(wizard, PSBTN_CANCEL);
  EXPECT_EQ(wizard.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(wizard.FensterExistiert());
  EXPECT_EQ(Application().LookupGetInt(L"AuswerteWizardOptionen", 0, -1), 4) << "only read at the start";
}

}  // namespace wizardauswertungtest

namespace wizardauswertungtest {

// Select... runs the parameter sets with the current method preselected;
// the chosen set is shown and the result must be computed again.
TEST_F(WizardAuswertungTest, SelectChoosesAnotherMethodAndClearsTheComputedFlag) {
  {
    CResourceList list(&Application(), L"AuswertungLinearkobiParametersätze");
    *list.AddLineTail() = L"Standard 5 1 3 0 0 0 0 0 0 0";
    *list.AddLineTail() = L"Breit 0 1 0 0 1 0 0 0 0 2";
  }
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_BACK);
  ASSERT_TRUE(wizard.VerfahrenSeite().Berechnet());
  HWND page = wizard.VerfahrenSeite().GetSafeHwnd();
  std::wstring vorgewaehlt;
  CDialogRunner runner;
  runner.Then([&vorgewaehlt](HWND dialog) {
    vorgewaehlt = Text(dialog, 1052);
    HWND list = GetDlgItem(dialog, 1024);
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
    const LPARAM at = MAKELPARAM(rect.left + 8, (rect.top + rect.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    uitest::PressButton(dialog, IDOK);
  });
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_WA_WAEHLEN, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_WA_WAEHLEN)));
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(vorgewaehlt, L"Standard");
  EXPECT_EQ(Text(page, IDC_WA_VERFAHREN_NAME), L"Breit");
  EXPECT_EQ(Text(page, IDC_WA_VERFAHREN_TEXT), L"Mean + maximum  <widening 2>");
  EXPECT_FALSE(wizard.VerfahrenSeite().Berechnet());
  EXPECT_EQ(Application().LookupGetString(L"AuswertungLinearkobiParameterAuswahl", 0, L"?"), L"Breit");
}

}  // namespace wizardauswertungtest
