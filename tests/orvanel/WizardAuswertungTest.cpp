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
#include <orvanel/db/GtrArLuSQL.h>
#include <orvanel/rapport/GtrArLuRapport.h>
#include <orvanel/rapport/Rapport.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/InfoStore.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/ReportStore.h>
#include <varnholt/format/TrackStores.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/format/CurveStore.h>
#include <varnholt/format/ProtocolItem.h>
#include <varnholt/format/ProtocolStore.h>
#include <fannulo/PrWin.h>

#include <cmath>
#include <ctime>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../resources/orvanel/resource.h"
#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "RapportLaufHelpers.h"
#include "support/DbTestSupport.h"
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

// The six parts stand in the order mode, channel, location, instrument, parameter, sensor, the
// same order in which the tests later call FindeKurve, FindeVmc and FindeVms. The spectrum and the
// spectrogram sit on instrument I1, the track on I2, so a result filed under the wrong instrument
// is not found.
const CurveKey kSpektrum{"M1", "C1", "L1", "I1", "", "S1"};
const CurveKey kSpur{"M1", "C1", "L1", "I2", "P1", ""};
const CurveKey kKarte{"M1", "C1", "L1", "I1", "P1", "S1"};

// Makes a curve of evenly spaced samples. x1 is the end behind the last sample, not its position:
// four values from 0 to 400 lie 100 apart, at 0, 100, 200 and 300, which is where the track tests
// read them back.
CSigCurveExt Verlauf(const std::vector<float>& y, float x0, float x1) {
  CSigCurveExt curve(y.size());
  for (std::size_t i = 0; i < y.size(); ++i)
    curve.SetAt(i, y[i]);
  curve.SetXMinMax(x0, x1);
  // Comes after the values are set, since SpurUndKarte writes VMin and VMax of this curve into the
  // track's record.
  curve.ResetVMinMax();
  curve.SetXUnit(L"rpm");
  curve.SetYUnit(L"V");
  return curve;
}

// A track container of one track and one spectrogram with its stored
// array, laid out as the track store writes them.
Bytes SpurUndKarte(const CurveKey& track, const CSigCurveExt& curve, const CurveKey& map, CSigCurveArray& spectra) {
  using archivefixture::Chunk;
  // The bytes are appended strictly one after another, with no names or tags for the fields, so
  // the order and width of every call below is the format itself. Leaving one out would shift
  // everything behind it.
  testsupport::ByteBuilder payload;
  payload.U32(1).U32(0x3).Label(track.mode, 12).Label(track.channel, 12).Label(track.location, 40);
  archivefixture::InstrumentWithSensor(payload, track.instrument, track.sensor).Label(track.parameter, 40);
  // The head names the spectrogram by channel and then mode, the reverse of the track's entry just
  // before. Swapping the two would still give a payload of the same length, so only a failing
  // lookup would tell.
  payload.U32(1).Fixed(map.channel, 12).Fixed(map.mode, 12);
  testsupport::ByteBuilder t;
  t.U8(0).U32(3).Label(track.mode, 12).Label(track.channel, 12).Label(track.location, 40);
  archivefixture::InstrumentWithSensor(t, track.instrument, track.sensor).Label(track.parameter, 40);
  // Both tables of 24 slots are written in full although only the first slot of each holds
  // something (1.5 and 7). The zeros keep the fields behind them in place.
  for (int i = 0; i < 24; ++i)
    t.F32(i == 0 ? 1.5f : 0.0f);
  for (int i = 0; i < 24; ++i)
    t.U32(i == 0 ? 7 : 0);
  // First and second order, the kind flags (no limit curve), the content word.
  t.U32(11).U32(12).U32(0x04).U32(0x01u | 1u << 8);
  t.Fixed("rpm", 10).Fixed("V", 10).Raw(archivefixture::CurveRecord(curve));
  t.F32(curve.VMin()).F32(curve.VMax()).F32(0.0f);
  testsupport::ByteBuilder vms;
  vms.U32(0xFEDC).U32(2);
  // Here the instrument comes before the location, unlike in the track's labels and in CurveKey.
  // Each name fills a fixed field of 40, whatever its length.
  for (const std::string* text : {&map.mode, &map.channel, &map.instrument, &map.location, &map.parameter, &map.sensor})
    vms.Fixed(*text, 40);
  vms.U32(1).Raw(archivefixture::ArrayExport(spectra));
  // The store is one outer chunk with the shared head as its payload and two children, the track
  // and the spectrogram. Each child carries a track info chunk of its own below it.
  return Chunk("GtVS", L"ValMonStore", payload.Get(),
               {Chunk("GtVC", L"VMC", t.Get(), {archivefixture::TrackInfoOf(L"VMC-TrackInfo", {})}),
                Chunk("GtVs", L"VMS", vms.Get(), {archivefixture::TrackInfo(L"VMS-TrackInfo", 5)})});
}

// Every data kind of one measurement, its values s times the first's: a
// spectrum, a track rising from s to 4s (x from x0 to x1), a spectrogram and a
// single value.
std::vector<Bytes> AlleArten(float s, float x0 = 0.0f, float x1 = 400.0f) {
  // The spectrogram has two spectra of two samples, s and 2s, then 3s and 4s. With s = 3 that
  // gives {3, 6} and {9, 12} against {1, 2} and {3, 4} for s = 1, so each sample of the pair of
  // measurements has the form v and 3v that Standard expects.
  CSigCurveArray spectra(2);
  CSigCurveExt c0 = Verlauf({s, 2 * s}, 0.0f, 30.0f), c1 = Verlauf({3 * s, 4 * s}, 0.0f, 30.0f);
  c1.Date(10.0f);
  spectra.KurveSetzen(std::size_t{0}, &c0);
  spectra.KurveSetzen(std::size_t{1}, &c1);
  spectra.Expandieren(2);
  archivefixture::SingleValueEntry value;
  // Id 1 is the number under which Namen lists M1, I1, C1, L1, P1 and S1. The single value
  // therefore ends up under exactly these six names, and the tests look it up by them.
  for (std::int32_t& id : value.ids)
    id = 1;
  value.value = s;
  return {archivefixture::KeyedSpectrum(kSpektrum, archivefixture::Spectrum(4, s)),
          SpurUndKarte(kSpur, Verlauf({s, 2 * s, 3 * s, 4 * s}, x0, x1), kKarte, spectra),
          archivefixture::SingleValuesOf({value})};
}

// Copies the samples only; the x range is lost, so a comparison on it says nothing about where the
// values lie.
std::vector<float> Werte(const CSigCurve& curve) { return std::vector<float>(curve.FData(), curve.FData() + curve.DLen()); }
// Takes the y of each stored pair. The number of values is the number of pairs, which need not be
// the number of samples the track had, and their x is not part of the result; WerteBei is the way
// to check the position as well.
std::vector<float> Werte(const CSigPairs& polygon) {
  std::vector<float> values;
  for (std::size_t i = 0; i < polygon.NPaare(); ++i)
    values.push_back(polygon.Wert(i));
  return values;
}
// A polygon read at the given x, between its pairs.
std::vector<float> WerteBei(const CSigPairs& polygon, std::initializer_list<float> xs) {
  std::vector<float> values;
  for (float x : xs)
    values.push_back(polygon.WertBei(x));
  return values;
}

// Equal up to the rounding of mean and deviation.
testing::AssertionResult Nahe(const std::vector<float>& actual, const std::vector<float>& expected) {
  // A different count fails before an element is read, so the loop never runs past the shorter
  // list. The tolerance grows with the expected value: about 0.0011 at 10 and 0.0026 at 25. A NaN
  // fails too, because its comparison is false.
  bool same = actual.size() == expected.size();
  for (std::size_t i = 0; same && i < actual.size(); ++i)
    same = std::fabs(actual[i] - expected[i]) <= 1e-4f * (1.0f + std::fabs(expected[i]));
  if (same)
    return testing::AssertionSuccess();
  // Both lists are printed in full, since a bare false would not show which sample is off or
  // whether only the count differs.
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << "got";
  for (float v : actual)
    failure << " " << v;
  failure << ", expected";
  for (float v : expected)
    failure << " " << v;
  return failure;
}

// "5 + Mean + 3 Std.dev." over the values v and 3v of two measurements.
std::vector<float> Standard(std::vector<float> v) {
  // The mean of v and 3v is 2v and their deviation v, taken over both values and not over one
  // less, which would give about 1.41v. The sum is 5 + 5v, so 1 becomes 10 and {1, 2, 3, 4}
  // becomes {10, 15, 20, 25}.
  for (float& y : v)
    y = 5.0f + 2.0f * y + 3.0f * y;
  return v;
}

// The time the program sees during a test. It stands still unless a test adds to it, so two
// evaluations get different stamps only where the test moved it in between. It is global because
// Uhr is handed over as a plain function pointer.
std::int64_t g_jetzt = 0;
std::int64_t Uhr() { return g_jetzt; }

// Translates the numeric ids in the archive into names. The table order is mode, instrument,
// channel, location, parameter, sensor, which is not the order of CurveKey; a name put into the
// wrong table would change the key of the single value.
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

// Turns the text into a std::wstring so that it can be compared with literals and other wide
// strings in the expectations.
std::wstring W(const CString& text) { return text.GetString(); }

std::wstring Text(HWND window, int id) { return uitest::WindowText(GetDlgItem(window, id)); }

// Reads the entries in the order the list box holds them, so the tests can check the place of the
// star as well as its presence. CB_GETLBTEXT is given no buffer size; the entries must stay below
// 256 characters.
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

// Gives the zero-based index of the selected entry, or -1 (CB_ERR) when nothing is selected.
int ComboAuswahl(HWND window, int id) {
  return static_cast<int>(SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0));
}

// Binary mode keeps line ends as they are, which a comparison byte for byte needs. A file that
// cannot be opened gives an empty string, so a lost file also differs from the expected text.
std::string DateiInhalt(const std::wstring& path) {
  std::ifstream in(std::wstring(path.begin(), path.end()).c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The star is appended directly, so the folder has to end with its separator. The names come in
// the order the file system gives them and are not sorted; the tests compare with one name or with
// none.
std::vector<std::wstring> OrdnerInhalt(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileW((folder + L"*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE)
    return names;
  // FindFirstFileW has already filled in the first entry, hence the check of the loop at its end.
  // The entries "." and ".." are skipped by their first character, as is any other name that
  // starts with a dot.
  do {
    if (data.cFileName[0] != L'.')
      names.emplace_back(data.cFileName);
  } while (FindNextFileW(h, &data));
  FindClose(h);
  return names;
}

// Base of the wizard tests. A test reads measurements in, shows the wizard through root and then
// moves from page to page with Druecken, in the order data, method, information and save page. The
// fields at the end are settings for Einlesen and have to be changed before it is called.
class WizardAuswertungTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    // Message boxes are recorded instead of shown, so no test hangs waiting for a click. Calling
    // this again starts an empty record; tests do so before a step when they want to count just
    // that step's boxes.
    AfxSetMessageBoxSuppressed(true);
    g_jetzt = 1715760900;  // 15.05.24 10:15 in Central European summer time
    OrvanelUhr::QuelleSetzen(&Uhr);
  }
  void TearDown() override {
    // A test may end without a root, without a wizard or with the window already closed, so all
    // three are checked. The window goes first, while the data tree it looks at still exists.
    if (root && root->Wizard() && root->Wizard()->GetSafeHwnd())
      root->Wizard()->DestroyWindow();
    // Handles what the closing window left in the message queue before the base class clears up.
    Pumpen();
    OrvanelUhr::QuelleSetzen(nullptr);
    ArchivLumetraFixture::TearDown();
    AfxSetMessageBoxSuppressed(false);
  }
  // The measurements as one archive, read into the data page, each with
  // the type and bench of its identity.
  void Einlesen(const std::vector<archivefixture::Identity>& identities, const std::vector<Bytes>& data) {
    // Gives every measurement the same data chunks. The measurements then differ only in their
    // identity, such as time, type and bench.
    Einlesen(identities, std::vector<std::vector<Bytes>>(identities.size(), data));
  }
  // The same with the data chunks of each measurement.
  void Einlesen(const std::vector<archivefixture::Identity>& identities, const std::vector<std::vector<Bytes>>& data) {
    // The root is made only once. WizardAuswertungDbTest creates it earlier, in Verbinden, and its
    // open connection has to survive the reading.
    if (!root)
      Anlegen();
    Bytes bytes;
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < identities.size(); ++i) {
      // Remembers where the measurement begins, before its bytes are added: the first at 0, the
      // second at the length of the first. The builder needs this offset below to point its
      // measurement at the right place in the archive.
      positions.push_back(bytes.size());
      std::vector<Bytes> children(data[i].begin(), data[i].end());
      // The serial number and the additional infos travel in an extra chunk behind the data
      // chunks. The copy in children leaves the caller's list unchanged.
      children.push_back(archivefixture::InfoStoreWith(identities[i].serial, zusatzInfos));
      const Bytes m = archivefixture::MeasurementNames(identities[i], Namen(), children);
      bytes.insert(bytes.end(), m.begin(), m.end());
    }
    archiv = ordner / L"Inhalt.rdt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. The
    // archive is complete on disk before the reader opens it.
    std::ofstream(std::wstring(archiv.begin(), archiv.end()).c_str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    CGtrExtraktor* reader = root->Extraktor();
    // A failed assertion leaves only this helper, not the test that called it; the test goes on
    // and fails at its own checks.
    ASSERT_TRUE(reader->ArchivOeffnen(archiv.c_str()));
    testsupport::CMessungSammlungBuilder builder(root->Messungen());
    for (std::size_t i = 0; i < identities.size(); ++i) {
      const archivefixture::Identity& id = identities[i];
      builder.Messung(id.time, CString(id.serial.c_str()), CString(id.type.c_str()), CString(id.bench.c_str()))
          .Archiv(archiv.c_str(), positions[i]);
      // Without an id of zero or more the measurement counts as read from a file, which keeps the
      // information page's All buttons disabled.
      if (datenbankIdent >= 0)
        builder.DatenbankId(datenbankIdent);
      // Reads the content of the measurement just built into the data tree. The archive has to be
      // open for this, so it is closed only after the loop.
      root->DatenSeite()->DatenInhaltEinlesen(builder.Letzte(), archiv.c_str(), nullptr);
    }
    reader->ArchivSchliessen();
  }
  // Both measurements hold the same spectrum and differ in time, bench and, if asked for, type.
  // These are enough for tests about pages and texts, where the computed values do not matter.
  void ZweiSpektren(const char* type1 = "T1", const char* type2 = "T1") {
    archivefixture::Identity a = archivefixture::T(1), b = archivefixture::T(2);
    a.type = type1;
    b.type = type2;
    Einlesen({a, b}, {archivefixture::KeyedSpectrum(kSpektrum, archivefixture::Spectrum(8, 1.0f))});
  }
  // Two measurements of every data kind, the second's values three times
  // the first's; its track runs from x0 to x1.
  void AlleArtenEinlesen(float x0 = 0.0f, float x1 = 400.0f) {
    // Only the second measurement takes the given range; the first stays at 0 to 400. With 500 and
    // 900 the two tracks have no x in common and their evaluation must fail.
    Einlesen({archivefixture::T(1), archivefixture::T(2)}, {AlleArten(1.0f), AlleArten(3.0f, x0, x1)});
  }
  // The data page with every data kind checked.
  void AlleArtenWaehlen(CWizardAuswertungPS& wizard) {
    // Sets the boxes without a click, so the page hears nothing of it. The choice counts once Next
    // is pressed; the flags are then 1 + 2 + 4 + 8 = 15.
    HWND page = wizard.DatenSeite().GetSafeHwnd();
    for (int box : {IDC_WA_BERICHTSWERTE, IDC_WA_SPUREN, IDC_WA_SPEKTREN, IDC_WA_SPEKTROGRAMME})
      CheckDlgButton(page, box, BST_CHECKED);
  }
  template <class Box>
  Box* EinzigeBox(CDatenBox& container, int type, int subtype) {
    // Gives the box only if exactly one matches type and subtype and it is of the class asked for.
    // None, several or another class all give null, which the callers catch with ASSERT_NE.
    CObList boxes;
    container.BoxenSammeln(boxes, type, subtype, false, nullptr);
    return boxes.GetCount() == 1 ? dynamic_cast<Box*>(static_cast<CDatenBox*>(boxes.GetHead())) : nullptr;
  }
  CWizardAuswertungPS& Zeigen(bool database = false) {
    // Starts the wizard modelessly, so control comes back and the test can work on its pages. The
    // measurements must have been read in before, since root has to exist and the pages are filled
    // from its tree.
    root->AuswerteAssistentStarten(database);
    Pumpen();
    return *root->Wizard();
  }
  void Druecken(CWizardAuswertungPS& wizard, int button) {
    // The pumping lets the page change finish, along with an evaluation it may start, before the
    // caller looks at the pages.
    wizard.PressButton(button);
    Pumpen();
  }
  HWND Aktiv(CWizardAuswertungPS& wizard) {
    CPropertyPage* page = wizard.GetActivePage();
    return page ? page->GetSafeHwnd() : nullptr;
  }
  void Bild(CWizardAuswertungPS& wizard, const wchar_t* name) {
    // Takes the outer rectangle, so that the picture includes the frame and the title bar. A
    // picture that cannot be saved marks the test as failed but lets it run on.
    RECT outer;
    wizard.GetWindowRect(&outer);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
    PrintWindowWithChildren(wizard.GetSafeHwnd(), picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
  }

  // Holds the archive that is read in. Its name is fixed, so a second Einlesen in the same test
  // overwrites the first file.
  testsupport::TempFolder ordner;
  std::wstring archiv;
  // Database id for the measurements read in; -1 means that they do not come from a database. Set
  // it before Einlesen.
  int datenbankIdent = -1;
  // The additional infos of every measurement read in.
  std::vector<std::pair<std::string, std::string>> zusatzInfos{{"Comment", "c"}};
};

// ---------------------------------------------------------------------------
// Data page

TEST_F(WizardAuswertungTest, ASingleTestStepIsSelectedAndTheComboDisabled) {
  // Both measurements know only mode M1. With a single test step there is nothing to choose: the
  // entry behind "(all)" is selected and the combo locked, while channel and parameter start with
  // the star.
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
  // The filter and the flags are taken from the controls when the page is left, so they are
  // checked only after Next. 6 is 2 for the tracks plus 4 for the spectra.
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
  // One box at a time shows that each kind has a bit of its own, and the last row that the bits
  // add up: 1 + 2 + 4 + 8 = 15. The last row also leaves all kinds checked for the evaluation
  // below.
  for (const Fall& f : {Fall{true, false, false, false, 1}, Fall{false, true, false, false, 2},
                        Fall{false, false, true, false, 4}, Fall{false, false, false, true, 8},
                        Fall{true, true, true, true, 15}}) {
    CheckDlgButton(page, IDC_WA_BERICHTSWERTE, f.berichte);
    CheckDlgButton(page, IDC_WA_SPUREN, f.spuren);
    CheckDlgButton(page, IDC_WA_SPEKTREN, f.spektren);
    CheckDlgButton(page, IDC_WA_SPEKTROGRAMME, f.spektrogramme);
    Druecken(wizard, PSBTN_NEXT);
    EXPECT_EQ(wizard.DatenSeite().Flags(), f.flags);
    // Returns to the data page, because the next round sets its boxes there and needs Next to
    // leave it again.
    Druecken(wizard, PSBTN_BACK);
  }
  // The first Next only leaves the data page, the second leaves the method page and so starts the
  // evaluation.
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);  // evaluates
  EXPECT_TRUE(wizard.VerfahrenSeite().Berechnet());
  // Two steps back reach the data page. Leaving it again with the same filter and boxes must not
  // throw the result away; only the new channel further down does.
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
  // 4 is the index used when no other was stored; the later tests read the same number from the
  // settings as long as nothing has been written.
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
  // Sets serial, type and bench before the evaluation, because the report text is made when the
  // method page is left and the information page has not been seen yet.
  wizard.MessungDatenSetzen(L"SN1", L"T1", L"B", L"PS7");
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  const std::int64_t first = wizard.Zeitstempel();
  EXPECT_EQ(first, g_jetzt);
  // Moves the clock an hour on. If the second Next evaluated again, the time stamp would show it.
  g_jetzt += 3600;
  // Going back commits the information page: it names the same data.
  HWND info = wizard.InfoSeite().GetSafeHwnd();
  SetDlgItemTextW(info, IDC_WA_SERIE, L"SN1");
  SetDlgItemTextW(info, IDC_WA_TYP, L"T1");
  SetDlgItemTextW(info, IDC_WA_PRUEFSTAND, L"PS7");
  Druecken(wizard, PSBTN_BACK);
  Druecken(wizard, PSBTN_NEXT);
  EXPECT_EQ(wizard.Zeitstempel(), first) << "evaluated once";
  // The expected stamp is formatted in the time zone of the machine that runs the test, so the
  // text agrees wherever it runs.
  std::tm local{};
  const std::time_t t = static_cast<std::time_t>(first);
  ASSERT_EQ(localtime_s(&local, &t), 0);
  char stamp[32];
  strftime(stamp, sizeof stamp, "%d.%m.%y %H:%M", &local);
  const std::string one = "Evaluation: 5 + Mean value + 3 Std. deviation\nType T1,  Serial SN1,  PS7\n" +
                          std::string(stamp) + "\n" + std::string(80, '-') + "\n";
  // Each time the method page is left a text is appended, even if nothing is computed. Both are
  // identical, down to the time, because the stamp belongs to the one evaluation.
  EXPECT_EQ(std::string(wizard.Ergebnis().BerichtsChunk()->KurzBericht()), one + one);
}

// Each box's result goes into the store of its key, found by the six parts'
// names; a box without its result flag files nothing. The results are the
// boxes' own evaluation of the two measurements, in the method page's colour.
TEST_F(WizardAuswertungTest, TheEvaluatedResultsAreFiledUnderTheKeyPartsByName) {
  AlleArtenEinlesen();
  CWizardAuswertungPS& wizard = Zeigen();
  // Called before the evaluation, when no box has a result yet. The two lookups after it must find
  // nothing, which also shows that the hits further down come from the evaluation and were not
  // there from the start.
  wizard.ErgebnisseEintragen();
  CGtrCurveStore* curves = wizard.Ergebnis().CurveChunk();
  EXPECT_EQ(curves->FindeKurve(L"M1", L"C1", L"L1", L"I1", L"Max", L"S1"), nullptr) << "no result flag";
  EXPECT_EQ(wizard.Ergebnis().TracksChunk()->FindeVmc(L"M1", L"C1", L"L1", L"I2", L"P1"), nullptr);
  AlleArtenWaehlen(wizard);
  Druecken(wizard, PSBTN_NEXT);
  EXPECT_EQ(wizard.DatenSeite().Flags(), 15);
  // The colour is chosen after the page was entered and before Next evaluates, so that it can be
  // found again in the results of the boxes.
  wizard.VerfahrenSeite().FarbIndexSetzen(2);
  Druecken(wizard, PSBTN_NEXT);  // evaluates
  ASSERT_TRUE(wizard.VerfahrenSeite().Berechnet());
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());

  struct Teile {
    const wchar_t* p[6];
    bool da;
  };
  // The first row is the right key. Every other row swaps two neighbouring parts of it: mode and
  // channel, channel and location, location and instrument, instrument and parameter, parameter
  // and sensor. If the filing mixed up two neighbours, one of these would be found.
  for (const Teile& k : {Teile{{L"M1", L"C1", L"L1", L"I1", L"Max", L"S1"}, true},
                         Teile{{L"C1", L"M1", L"L1", L"I1", L"Max", L"S1"}, false},
                         Teile{{L"M1", L"L1", L"C1", L"I1", L"Max", L"S1"}, false},
                         Teile{{L"M1", L"C1", L"I1", L"L1", L"Max", L"S1"}, false},
                         Teile{{L"M1", L"C1", L"L1", L"Max", L"I1", L"S1"}, false},
                         Teile{{L"M1", L"C1", L"L1", L"I1", L"S1", L"Max"}, false}})
    EXPECT_EQ(curves->FindeKurve(k.p[0], k.p[1], k.p[2], k.p[3], k.p[4], k.p[5]) != nullptr, k.da)
        << k.p[0] << k.p[1] << k.p[2] << k.p[3] << k.p[4] << k.p[5];
  CCurveStore* spectrum = curves->FindeKurve(L"M1", L"C1", L"L1", L"I1", L"Max", L"S1");
  ASSERT_NE(spectrum, nullptr);
  // The two spectra are {1, 2, 3, 4} and three times that, so the filed curve must read {10, 15,
  // 20, 25}.
  EXPECT_TRUE(Nahe(Werte(*spectrum->Kurve()), Standard({1, 2, 3, 4})));
  // The method page's colour reached the boxes' results.
  auto* spectrumBox = EinzigeBox<CDatenBoxZKT>(root->DatenSeite()->SpektrenContainer(), 4, 7);
  ASSERT_NE(spectrumBox, nullptr);
  EXPECT_EQ(spectrumBox->Auswertekurve().Color(), 2);
  auto* trackBox = EinzigeBox<CDatenBoxZKT>(root->DatenSeite()->KurvenContainer(), 4, 8);
  ASSERT_NE(trackBox, nullptr);
  EXPECT_EQ(trackBox->Auswertepolygon().Color(), 2);

  CGtrValMonStore* tracks = wizard.Ergebnis().TracksChunk();
  EXPECT_TRUE(tracks->IstWunekMessung()) << "the container flag 2";
  CGtrVMCStore* track = tracks->FindeVmc(L"M1", L"C1", L"L1", L"I2", L"P1");
  ASSERT_NE(track, nullptr);
  // The tracks' statistics are taken at the midpoints 50 and 150 of their
  // intervals; read at the tracks' own x the result follows them.
  EXPECT_TRUE(Nahe(Werte(*track->DieDaten()), Standard({1, 1.5f, 2.5f, 4})));
  // Between the pairs the polygon is read along a straight line. At 100, halfway between 1.5 at 50
  // and 2.5 at 150, the plain value is 2; at 200 it is 3, on the line from 2.5 at 150 to 4 at 300.
  // With the method applied these become 15 and 20.
  EXPECT_TRUE(Nahe(WerteBei(*track->DieDaten(), {0, 100, 200, 300}), Standard({1, 2, 3, 4})));
  EXPECT_EQ(tracks->FindeVmc(L"M1", L"C1", L"I2", L"L1", L"P1"), nullptr) << "location and instrument apart";

  CGtrVMSStore* map = tracks->FindeVms(L"M1", L"C1", L"L1", L"I1", L"P1", L"S1");
  ASSERT_NE(map, nullptr);
  // Asserted, not just expected, because the next lines reach into the array by index.
  ASSERT_EQ(map->Kurven()->ALen(), 2u);
  EXPECT_TRUE(Nahe(Werte(*map->Kurven()->Kurve(0)), Standard({1, 2})));
  EXPECT_TRUE(Nahe(Werte(*map->Kurven()->Kurve(1)), Standard({3, 4})));

  CProtocolItem item;
  // The item is the search key and the answer in one: before the call it holds only the six names,
  // after a hit it also has the value, limit, position and unit that are checked below.
  item.Palvorn(CPalvornMFC(L"M1", L"C1", L"L1", L"I1", L"P1", L"S1"));
  ASSERT_TRUE(wizard.Ergebnis().ProtokollChunk()->FindeProtokollEintrag(item));
  EXPECT_FLOAT_EQ(item.Value(), 10.0f) << "5 + mean 2 + 3 * deviation 1";
  EXPECT_FLOAT_EQ(item.Limit(), 2.0f);
  EXPECT_FLOAT_EQ(item.Position(), 100.0f);
  EXPECT_EQ(W(item.Unit()), L"dB");
}

// ---------------------------------------------------------------------------
// Information page

TEST_F(WizardAuswertungTest, OneTypeIsSelectedWithAStarBehindItAndTwoSelectTheStar) {
  // Both cases run in one test, so the fixture is taken down and set up again by hand for each.
  // Otherwise the second case would find the first one's measurements still in the tree. The last
  // SetUp is undone by the normal TearDown.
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
      // The star stands behind the types. With two types none fits all measurements, so the star
      // at index 2 is selected; a single type is selected itself, at index 0.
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
    // Going back stores what the information page shows. The text therefore has to be set after
    // Back; set before, it would be overwritten by the page's own content.
    Druecken(wizard, PSBTN_BACK);
    // Slot 2 is the serial number; slots 3 and 5, used in other tests, are type and bench.
    wizard.InfoTextSetzen(2, f.box);
    Druecken(wizard, PSBTN_NEXT);  // computed already: the box keeps its text
    EXPECT_EQ(Text(wizard.InfoSeite().GetSafeHwnd(), IDC_WA_SERIE), f.shown) << f.box;
  }
}

TEST_F(WizardAuswertungTest, TheAllButtonsNeedDatabaseMeasurementsAndDisableThemselves) {
  // Must come before the reading, which passes the id on to each measurement.
  datenbankIdent = 7;
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen(true);
  EXPECT_TRUE(wizard.HatDatenbankMessungen());
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  HWND page = wizard.InfoSeite().GetSafeHwnd();
  for (int button : {IDC_WA_TYP_ALLE, IDC_WA_PRUEFSTAND_ALLE}) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, button))) << button;
    // The click is sent and not posted, so the page has dealt with it when the call returns and
    // the button's state can be checked at once.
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
  // Empties one of the two combos per round while the other stays filled, so each is shown to hold
  // the page back by itself.
  for (int combo : {IDC_WA_TYP, IDC_WA_PRUEFSTAND}) {
    AfxSetMessageBoxSuppressed(true);
    // Both are filled anew in every round, since the round before left one of them empty.
    SetDlgItemTextW(page, IDC_WA_TYP, L"T1");
    SetDlgItemTextW(page, IDC_WA_PRUEFSTAND, L"PS7");
    // The selection is removed as well as the text, so that the page cannot fall back on a
    // selected entry.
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
  // With both filled in, Next gets through. The texts then have to be in the wizard's own infos
  // and in the result that is going to be saved.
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
  // The remaining members are zero, so the date is midnight of 2 March 1965, well before the
  // earliest day a time stamp accepts.
  SYSTEMTIME old{};
  old.wYear = 1965;
  old.wMonth = 3;
  old.wDay = 2;
  SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&old));
  // Stores the page directly, without a page change, so that the picker can be read afterwards on
  // the same page.
  wizard.InfoSeite().DatenUebernehmen();
  EXPECT_EQ(wizard.Zeitstempel(), before);
  SYSTEMTIME shown{};
  SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
  // The picker was put back to the date of the stamp that was kept; the test clock stands in 2024.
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
  // The rows cover the rules one by one. An empty bench or type becomes x, and a star becomes x
  // also inside a name. A mode that is a star or empty is left out together with its underscore.
  // Characters not allowed in file names become a hyphen, so T/1:2 turns into T-1-2.
  for (const Fall& f : {Fall{L"", L"A*B", L"*", L"Evaluation_x_AxB.rdt"},
                        Fall{L"", L"A*B", L"Run1", L"Evaluation_x_AxB_Run1.rdt"},
                        Fall{L"*", L"", L"", L"Evaluation_x_x.rdt"},
                        Fall{L"PS7", L"T/1:2", L"M1", L"Evaluation_PS7_T-1-2_M1.rdt"}}) {
    wizard.InfoTextSetzen(5, f.bench);
    wizard.InfoTextSetzen(3, f.type);
    // Starts from a filter of stars, so that only the mode differs between the rows.
    CPalvornMFC filter = CPalvornMFC::TheAsterisks();
    filter.Mode(f.mode);
    wizard.DatenSeite().FilterSetzen(filter);
    CString expected = f.name;
    EXPECT_EQ(W(wizard.ArchivSeite().DateinameBilden()), W(expected)) << f.type << L" " << f.mode;
  }
}

// Adds the way to the save page and a folder to save into. The wizard returned by BisZumSpeichern
// is already evaluated and stands on its last page.
class WizardSpeichernTest : public WizardAuswertungTest {
protected:
  // Through the pages to the save page, with type T1 and bench PS7.
  CWizardAuswertungPS& BisZumSpeichern(bool alleArten = false) {
    if (alleArten)
      AlleArtenEinlesen();
    else
      ZweiSpektren();
    CWizardAuswertungPS& wizard = Zeigen();
    if (alleArten)
      AlleArtenWaehlen(wizard);
    Druecken(wizard, PSBTN_NEXT);
    Druecken(wizard, PSBTN_NEXT);
    HWND page = wizard.InfoSeite().GetSafeHwnd();
    // The information page does not let go while type or bench is empty, and both go into the
    // proposed file name. Setting them makes that name predictable.
    SetDlgItemTextW(page, IDC_WA_TYP, L"T1");
    SetDlgItemTextW(page, IDC_WA_PRUEFSTAND, L"PS7");
    Druecken(wizard, PSBTN_NEXT);
    EXPECT_EQ(wizard.GetActivePage(), &wizard.ArchivSeite());
    return wizard;
  }
  // Separate from the folder of the archive that was read in, so a listing shows only what the
  // save left behind.
  testsupport::TempFolder ziel;
};

TEST_F(WizardSpeichernTest, TheSavedResultReadsBackAsOneEvaluatedMeasurement) {
  CWizardAuswertungPS& wizard = BisZumSpeichern(true);
  HWND page = wizard.ArchivSeite().GetSafeHwnd();
  EXPECT_EQ(Text(page, IDC_WA_DATEINAME), L"Evaluation_PS7_T1_M1.rdt");
  Bild(wizard, L"evaluation-save.png");
  const std::wstring path = ziel / L"Result.rdt";
  ASSERT_TRUE(wizard.ArchivSpeichern(path.c_str()));
  // Only the finished file may remain; a temporary file left by the save would show up here.
  EXPECT_EQ(OrdnerInhalt(ziel.Path()), std::vector<std::wstring>{L"Result.rdt"});

  // A second reader that shares nothing with the wizard. What it finds must really have been
  // written to the file and cannot come from the wizard's memory.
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
  // Which kinds of data are read is fixed before the extraction. These calls have to stay ahead of
  // MainChunkExtrahieren, which fills the stores that are searched below.
  reader.KurvendatenSollenGelesenWerden(true, true, true);
  reader.InfoChunk()->AllesAuslesen(1);
  ASSERT_TRUE(reader.MainChunkExtrahieren(entry->position));
  const CCurveStore* spectrum = reader.CurveChunk()->FindeKurve(L"M1", L"C1", L"L1", L"I1", L"Max", L"S1");
  ASSERT_NE(spectrum, nullptr);
  EXPECT_TRUE(Nahe(Werte(*spectrum->Kurve()), Standard({1, 2, 3, 4})));
  const CGtrVMCStore* track = reader.TracksChunk()->FindeVmc(L"M1", L"C1", L"L1", L"I2", L"P1");
  ASSERT_NE(track, nullptr);
  // The tracks' statistics are taken at the midpoints 50 and 150 of their
  // intervals; read at the tracks' own x the result follows them.
  EXPECT_TRUE(Nahe(Werte(*track->DieDaten()), Standard({1, 1.5f, 2.5f, 4})));
  EXPECT_TRUE(Nahe(WerteBei(*track->DieDaten(), {0, 100, 200, 300}), Standard({1, 2, 3, 4})));
  const CGtrVMSStore* map = reader.TracksChunk()->FindeVms(L"M1", L"C1", L"L1", L"I1", L"P1", L"S1");
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->Kurven()->ALen(), 2u);
  EXPECT_TRUE(Nahe(Werte(*map->Kurven()->Kurve(1)), Standard({3, 4})));
  CProtocolItem item;
  item.Palvorn(CPalvornMFC(L"M1", L"C1", L"L1", L"I1", L"P1", L"S1"));
  ASSERT_TRUE(reader.ProtokollChunk()->FindeProtokollEintrag(item));
  EXPECT_FLOAT_EQ(item.Value(), 10.0f);
  EXPECT_EQ(W(reader.InfoChunk()->ZusatzInfo(L"Evaluation", L"?")), L"5 + Mean value + 3 Std. deviation");
  reader.ArchivSchliessen();
}

TEST_F(WizardSpeichernTest, AFailedSaveKeepsTheOlderFileByteForByteAndLeavesNoTemporaryFile) {
  CWizardAuswertungPS& wizard = BisZumSpeichern();
  const std::wstring path = ziel / L"Result.rdt";
  // The temporary stream closes at the end of the statement, so the older file is complete and not
  // held open when the save tries to replace it.
  std::ofstream(std::wstring(path.begin(), path.end()).c_str(), std::ios::binary) << "older result";
  // The save is made to fail at two points, while writing the new content and while putting it in
  // the old file's place. Both must leave the same picture: old content, no further file, one
  // message.
  for (const auto step : {testsupport::CFailingStep::Step::Write, testsupport::CFailingStep::Step::Replace}) {
    AfxSetMessageBoxSuppressed(true);
    {
      // Limits the forced failure to the save. The checks behind the block run with file access
      // working normally.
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
  // The folder "none" does not exist, so here the failure is a real one and not forced.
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
  // No has to come first, because Yes closes the wizard and there would be no page left for a
  // second round.
  for (const int answer : {IDNO, IDYES}) {
    // The second argument is the answer given in place of the user when the question comes up.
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
      // Still the starting value, although the page already holds 9: staying in the wizard writes
      // no settings.
      EXPECT_EQ(Application().LookupGetInt(L"AuswerteWizardOptionen", 0, -1), 4);
    }
  }
  Pumpen();
  // Closing destroys the window but not the wizard object, which is why it can still be asked
  // here.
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
  // Built by the test itself and not by root, so it has to be given the data root and put into
  // wizard mode by hand before it runs.
  CWizardAuswertungPS wizard(root.get(), L"Auswerte-Assistent");
  wizard.AuswerteWurzelSetzen(root->DatenSeite()->DatenWurzel());
  wizard.SetWizardMode();
  // Collects what was seen during the modal run. Each start value is the opposite of what is
  // expected, so the test fails if the step below never ran.
  struct {
    bool verfahrenOffen = false, neuBerechnenSichtbar = true, modal = false;
  } g;
  CDialogRunner runner;
  // Has to be prepared beforehand, because DoModal returns only after the window has closed. The
  // step ends with Cancel, without which the run would go on.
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
  // The run was ended with Cancel and the settings are written all the same. A modeless run
  // differs here: its Cancel leaves them alone.
  EXPECT_EQ(Application().LookupGetInt(L"AuswerteWizardOptionen", 0, -1), 7) << "written after the run";
  EXPECT_EQ(Application().LookupGetString(L"AuswerteWizard-AuswerteZusatzInfoName", 0, L"?"), L"Evaluation");
  EXPECT_FALSE(wizard.FensterExistiert());
}

// Closing a modeless run with Cancel writes no settings.
TEST_F(WizardAuswertungTest, CancelInAModelessRunClosesWithoutWritingTheSettings) {
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  // Puts a value different from the stored 4 on the page, so that writing it by mistake would be
  // noticed.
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
    // Two named parameter sets, each with ten numbers. In Standard the first three give 5, one
    // times the mean and three times the deviation. In Breit the three numbers that are not zero
    // give the three parts of the text expected below: mean, maximum and a widening of 2.
    CResourceList list(&Application(), L"AuswertungLinearkobiParametersätze");
    *list.AddLineTail() = L"Standard 5 1 3 0 0 0 0 0 0 0";
    *list.AddLineTail() = L"Breit 0 1 0 0 1 0 0 0 0 2";
  }
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  // Back on the method page with a result present, so that the flag cleared later is known to have
  // been set.
  Druecken(wizard, PSBTN_BACK);
  ASSERT_TRUE(wizard.VerfahrenSeite().Berechnet());
  HWND page = wizard.VerfahrenSeite().GetSafeHwnd();
  std::wstring vorgewaehlt;
  CDialogRunner runner;
  // Runs inside the dialog while the click on Select is still waiting for it. The name of the
  // preselected set is noted first, before the click on the list changes it.
  runner.Then([&vorgewaehlt](HWND dialog) {
    vorgewaehlt = Text(dialog, 1052);
    HWND list = GetDlgItem(dialog, 1024);
    RECT rect{};
    // LVM_GETITEMRECT reads from rect.left which rectangle is wanted and then overwrites the whole
    // structure with it. Row 1 is the second set, Breit.
    rect.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect));
    const LPARAM at = MAKELPARAM(rect.left + 8, (rect.top + rect.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    uitest::PressButton(dialog, IDOK);
  });
  // Returns only when the dialog is closed, so the runner has to be ready before and the result
  // can be checked right after.
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_WA_WAEHLEN, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_WA_WAEHLEN)));
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(vorgewaehlt, L"Standard");
  EXPECT_EQ(Text(page, IDC_WA_VERFAHREN_NAME), L"Breit");
  EXPECT_EQ(Text(page, IDC_WA_VERFAHREN_TEXT), L"Mean + maximum  <widening 2>");
  EXPECT_FALSE(wizard.VerfahrenSeite().Berechnet());
  // The choice is stored at once; neither an evaluation nor the end of the wizard is needed for
  // it.
  EXPECT_EQ(Application().LookupGetString(L"AuswertungLinearkobiParameterAuswahl", 0, L"?"), L"Breit");
}

}  // namespace wizardauswertungtest

namespace wizardauswertungtest {

// The progress bar's Cancel, pressed from outside: the bar lives on a
// thread of its own and shows once its message came.
int FortschrittAbbrechen() {
  int pressed = 0;
  // Looks for the bar up to 150 times with 20 ms in between, so for about three seconds, and then
  // gives up. The result is 1 for a press and 0 for none, which the caller checks.
  for (int wait = 0; wait < 150 && !pressed; ++wait) {
    EnumWindows(
        [](HWND window, LPARAM count) -> BOOL {
          DWORD process = 0;
          GetWindowThreadProcessId(window, &process);
          HWND cancel = GetDlgItem(window, 1059);
          // Other programs' windows and those without the control 1059 are passed over, and so is
          // a bar that is not yet visible or whose button is still locked.
          if (process != GetCurrentProcessId() || !cancel || !IsWindowVisible(window) || !IsWindowVisible(cancel) ||
              !IsWindowEnabled(cancel))
            return TRUE;
          // Sent to the thread of the bar, so the call comes back only after the click was
          // handled. The evaluation cannot go on before the cancel is known. Returning FALSE then
          // ends the search, so that there is no second press.
          SendMessageW(window, WM_COMMAND, MAKEWPARAM(1059, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
          ++*reinterpret_cast<int*>(count);
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&pressed));
    if (!pressed)
      Sleep(20);
  }
  return pressed;
}

// Counts the report texts by their heading, with the colon. The search goes on one character
// behind each hit.
std::size_t BerichtTexte(CWizardAuswertungPS& wizard) {
  const std::string text = wizard.Ergebnis().BerichtsChunk()->KurzBericht();
  std::size_t count = 0;
  for (std::size_t at = text.find("Evaluation: "); at != std::string::npos; at = text.find("Evaluation: ", at + 1))
    ++count;
  return count;
}

// Cancel on the progress bar mid-run (pressed when the track's range
// message comes, after the single values and spectra were evaluated): no
// message, the computed flag stays clear, and the report text and the
// transfer run with what was computed. The next Next evaluates again and
// reports the track's error.
TEST_F(WizardAuswertungTest, CancellingTheProgressBarMidRunKeepsWhatWasComputed) {
  AlleArtenEinlesen(500.0f, 900.0f);  // the two tracks share no x range
  CWizardAuswertungPS& wizard = Zeigen();
  AlleArtenWaehlen(wizard);
  Druecken(wizard, PSBTN_NEXT);
  int pressed = 0;
  std::vector<std::wstring> output;
  // The handler is called in the middle of the evaluation, as soon as a line is put out. That
  // makes the moment of the cancel exact: it does not depend on time but on the message about the
  // track.
  PrWin::InstallOutputHandler([&](PrWin::Category, PrWin::Style, const wchar_t* text) {
    const std::wstring line = text;
    if (line.find(L"range or sorting problems") == std::wstring::npos)
      return;
    output.push_back(line);
    // Once only, so a second message would be noted but would not start another search for the
    // bar.
    if (!pressed)
      pressed = FortschrittAbbrechen();
  });
  Druecken(wizard, PSBTN_NEXT);
  // The handler refers to local variables and must be gone before they are. The second evaluation
  // below also has to run without being cancelled.
  PrWin::UninstallOutputHandler();
  ASSERT_EQ(pressed, 1);
  ASSERT_EQ(output.size(), 1u);
  EXPECT_NE(output[0].find(L"evaluation not processed because of range or sorting problems."), std::wstring::npos);
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty()) << "silently";
  // The clear flag is what makes the later Next compute again, even though the wizard moved on to
  // the information page.
  EXPECT_FALSE(wizard.VerfahrenSeite().Berechnet());
  EXPECT_EQ(wizard.GetActivePage(), &wizard.InfoSeite()) << "the wizard proceeds";
  EXPECT_EQ(BerichtTexte(wizard), 1u);
  CGtrExtraktor& result = wizard.Ergebnis();
  EXPECT_NE(result.CurveChunk()->FindeKurve(L"M1", L"C1", L"L1", L"I1", L"Max", L"S1"), nullptr) << "before the cancel";
  CProtocolItem item;
  item.Palvorn(CPalvornMFC(L"M1", L"C1", L"L1", L"I1", L"P1", L"S1"));
  EXPECT_TRUE(result.ProtokollChunk()->FindeProtokollEintrag(item));
  EXPECT_EQ(result.TracksChunk()->FindeVmc(L"M1", L"C1", L"L1", L"I2", L"P1"), nullptr);
  EXPECT_EQ(result.TracksChunk()->FindeVms(L"M1", L"C1", L"L1", L"I1", L"P1", L"S1"), nullptr) << "after the cancel";

  AfxSetMessageBoxSuppressed(true);
  // This time nothing interrupts. The flag is set in spite of the failed track, the error is
  // reported in one box at the end, and the spectrogram that the cancel had cut off is there.
  Druecken(wizard, PSBTN_BACK);
  Druecken(wizard, PSBTN_NEXT);
  EXPECT_TRUE(wizard.VerfahrenSeite().Berechnet());
  const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(W(record[0].text), L"Errors occured while calculation evaluation\n(see Stdout window for details).");
  EXPECT_EQ(record[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(BerichtTexte(wizard), 2u);
  EXPECT_NE(result.TracksChunk()->FindeVms(L"M1", L"C1", L"L1", L"I1", L"P1", L"S1"), nullptr);
  EXPECT_EQ(result.TracksChunk()->FindeVmc(L"M1", L"C1", L"L1", L"I2", L"P1"), nullptr) << "the track failed";
}

// Display starts the chosen Rapport with the evaluation and the method's
// short description after all groups were dissolved; outside a database
// run the Rapport page's extra replacements join. A result computed
// before is computed again afterwards.
TEST_F(WizardAuswertungTest, DisplayStartsTheRapportWithTheMethodAndComputesAgain) {
  ZweiSpektren();
  CRapport* rapport = root->RapportSeite()->Speicher().m_Liste.NeuerRapport(L"RapAusw");
  rapport->m_Wurzel = root.get();
  rapport->m_Flags = 4;
  // The line carries three placeholders as its arguments. The first two are to be filled by the
  // wizard, the third only by the extra replacement set in the next line.
  rapporttest::Zeilen(*rapport, {{L"Probe:Zeile", L"[Auswertung]", L"[Auswerte-Verfahren]", L"[x]"}});
  root->RapportSeite()->ZusatzErsetzungSetzen(1, true, L"[x]=1");
  rapporttest::CSkriptSeiten pages(dispatcher);
  std::vector<int> groups;
  std::wstring parameter;
  // Looks at the state at the moment the line is sent. After the run it would be too late to tell
  // whether the groups had been dissolved before it or only later.
  pages.beimSenden = [&](const std::wstring& text) {
    if (text != L"Probe:Zeile")
      return;
    parameter = root->RapportSeite()->StartParameter().GetString();
    for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
      groups.push_back(root->Messungen().Messung(i)->GruppenId());
  };
  for (const bool database : {false, true}) {
    SCOPED_TRACE(database ? "database" : "data page");
    // All measurements are put into group 3, so that the -1 found later can only come from the
    // dissolving.
    for (std::uint64_t i = 0; i < root->Messungen().Anzahl(); ++i)
      root->Messungen().Messung(i)->GruppeSetzen(3);
    // Both lists are cleared together, because the arguments are looked up below by the position
    // of the line among the texts sent.
    pages.sent.clear();
    pages.arguments.clear();
    groups.clear();
    CWizardAuswertungPS& wizard = Zeigen(database);
    // In the second round the wizard may not stand on its first page, and the two Next that follow
    // count from there.
    wizard.SetActivePage(&wizard.DatenSeite());
    Pumpen();
    Druecken(wizard, PSBTN_NEXT);
    Druecken(wizard, PSBTN_NEXT);
    Druecken(wizard, PSBTN_BACK);
    ASSERT_TRUE(wizard.VerfahrenSeite().Berechnet());
    ASSERT_EQ(BerichtTexte(wizard), 1u);
    HWND page = wizard.VerfahrenSeite().GetSafeHwnd();
    ASSERT_EQ(ComboTexte(page, IDC_WA_RAPPORT), std::vector<std::wstring>{L"RapAusw"});
    SendDlgItemMessageW(page, IDC_WA_RAPPORT, CB_SETCURSEL, 0, 0);
    // A minute later, so that a stamp equal to the clock proves the new computation after the
    // Rapport.
    g_jetzt += 60;
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_WA_ANZEIGEN, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_WA_ANZEIGEN)));
    Pumpen();
    const auto line = std::find(pages.sent.begin(), pages.sent.end(), L"Probe:Zeile");
    ASSERT_NE(line, pages.sent.end());
    const FernbedienArgumente& a = pages.arguments[static_cast<std::size_t>(line - pages.sent.begin())];
    EXPECT_EQ(parameter, L"[Auswertung]=true, [Auswerte-Verfahren]=5 + Mean + 3 Std.dev.");
    EXPECT_EQ(W(a.m_Arg1), L"true");
    EXPECT_EQ(W(a.m_Arg2), L"5 + Mean + 3 Std.dev.");
    // In a database run the extra replacement is not applied and the placeholder arrives as it was
    // written.
    EXPECT_EQ(W(a.m_Arg3), database ? L"[x]" : L"1") << "the extra replacements";
    EXPECT_EQ(groups, (std::vector<int>{-1, -1})) << "the groups dissolved before the run";
    EXPECT_TRUE(wizard.VerfahrenSeite().Berechnet());
    EXPECT_EQ(wizard.Zeitstempel(), g_jetzt) << "computed again";
    EXPECT_EQ(BerichtTexte(wizard), 2u);
  }
}

// Browse... offers the built name; Cancel keeps folder and name, a chosen
// path gives both. Save now writes there, and without a name asks for one.
TEST_F(WizardSpeichernTest, BrowseTakesTheChosenFolderAndNameAndSaveNowWritesThere) {
  CWizardAuswertungPS& wizard = BisZumSpeichern();
  HWND page = wizard.ArchivSeite().GetSafeHwnd();
  auto klick = [&](int id) {
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
    Pumpen();
  };
  const std::wstring folder = Text(page, IDC_WA_ORDNER);
  CFileDialogSeam::Reset();
  // The answer to the file dialog is laid down before the click, because the click opens the
  // dialog and waits for it.
  CFileDialogSeam::CancelNext();
  klick(IDC_WA_DURCHSUCHEN);
  EXPECT_EQ(Text(page, IDC_WA_ORDNER), folder);
  EXPECT_EQ(Text(page, IDC_WA_DATEINAME), L"Evaluation_PS7_T1_M1.rdt");
  CFileDialogSeam::Request request;
  // Even a cancelled dialog leaves its request behind. It shows the name, title and extension the
  // user would have been offered.
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_EQ(request.strTitle, L"Export Filename");
  EXPECT_EQ(request.strFileName, L"Evaluation_PS7_T1_M1.rdt");
  EXPECT_EQ(request.strDefExt, L"rdt");

  const std::wstring chosen = ziel / L"Chosen.rdt";
  CFileDialogSeam::AnswerNext(chosen.c_str());
  klick(IDC_WA_DURCHSUCHEN);
  EXPECT_EQ(Text(page, IDC_WA_ORDNER), ziel.Path());
  EXPECT_EQ(Text(page, IDC_WA_DATEINAME), L"Chosen.rdt");
  klick(IDC_WA_JETZT_SPEICHERN);
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
  EXPECT_EQ(OrdnerInhalt(ziel.Path()), std::vector<std::wstring>{L"Chosen.rdt"});
  EXPECT_TRUE(wizard.GetSafeHwnd()) << "Save now keeps the wizard";

  // Without a name Save now asks for one and writes nothing. The record was still empty before, so
  // the one box comes from this click.
  SetDlgItemTextW(page, IDC_WA_DATEINAME, L"");
  klick(IDC_WA_JETZT_SPEICHERN);
  const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(W(record[0].text), L"Please choose a file.");
  EXPECT_EQ(record[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  // Leaves no prepared answer or old request to a later test.
  CFileDialogSeam::Reset();
}

HWND InfoListe(HWND dialog) { return GetDlgItem(dialog, 1209); }

// Reads the first column, which holds the names of the infos, in the order shown. The position in
// the result is the line number that InfoKlicken takes.
std::vector<std::wstring> InfoNamen(HWND dialog) {
  std::vector<std::wstring> names;
  const int n = static_cast<int>(SendMessageW(InfoListe(dialog), LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    wchar_t text[256] = {};
    LVITEMW info{};
    info.pszText = text;
    info.cchTextMax = 256;
    SendMessageW(InfoListe(dialog), LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
    names.emplace_back(text);
  }
  return names;
}

// A line of the editor's list clicked: selected, then the click reported.
void InfoKlicken(HWND dialog, int item) {
  // No mouse is involved: the line is selected by message and the dialog then gets the
  // notification the list would send for a click. Both are needed, the selection for the list's
  // state and the notification for the editor to take up the line.
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(InfoListe(dialog), LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&state));
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = InfoListe(dialog);
  click.hdr.idFrom = 1209;
  click.hdr.code = NM_CLICK;
  click.iItem = item;
  SendMessageW(dialog, WM_NOTIFY, 1209, reinterpret_cast<LPARAM>(&click));
}

// Finds the box of an additional info by its name, below the group of type 2 and subtype 17.
// Without a root, a group or a box of that name it gives null, so a test can also check that there
// is no such box.
CDatenBoxInfo* ZusatzBox(CDatenBox* root, const wchar_t* name) {
  CDatenBox* group = root ? root->BoxZuTyp(2, 17) : nullptr;
  if (!group)
    return nullptr;
  for (POSITION pos = group->Kinder().GetHeadPosition(); pos;) {
    auto* box = dynamic_cast<CDatenBoxInfo*>(static_cast<CDatenBox*>(group->Kinder().GetNext(pos)));
    if (box && box->NameText() == name)
      return box;
  }
  return nullptr;
}

// Edit... commits the page first, then runs the editor on the result's
// additional infos (the method's and the boxes' of subtype 6); Cancel
// changes neither them nor the boxes.
TEST_F(WizardAuswertungTest, EditRunsTheEditorOnTheResultsAdditionalInfos) {
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  HWND page = wizard.InfoSeite().GetSafeHwnd();
  SetDlgItemTextW(page, IDC_WA_TYP, L"T1");
  SetDlgItemTextW(page, IDC_WA_PRUEFSTAND, L"PS7");
  CDatenBoxInfo* comment = ZusatzBox(root->DatenSeite()->DatenWurzel(), L"Comment");
  ASSERT_NE(comment, nullptr);
  ASSERT_EQ(W(comment->WertText()), L"c");
  auto bearbeiten = [&] {
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_WA_BEARBEITEN, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_WA_BEARBEITEN)));
    Pumpen();
  };
  std::vector<std::wstring> names;
  {
    CDialogRunner runner;
    // Types a new value for Comment and then cancels, so that there is a change to be thrown away.
    // If the line were missing, the check of the names below would fail.
    runner.Then([&names](HWND dialog) {
      names = InfoNamen(dialog);
      const auto at = std::find(names.begin(), names.end(), L"Comment");
      if (at != names.end()) {
        InfoKlicken(dialog, static_cast<int>(at - names.begin()));
        SetDlgItemTextW(dialog, 1211, L"e");
      }
      uitest::PressButton(dialog, IDCANCEL);
    });
    bearbeiten();
    EXPECT_TRUE(runner.AllAnswered());
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Comment", L"Evaluation"}));
  EXPECT_EQ(W(wizard.InfoText(3)), L"T1") << "the page was committed first";
  EXPECT_EQ(W(comment->WertText()), L"c") << "Cancel";
  EXPECT_EQ(W(wizard.Ergebnis().InfoChunk()->ZusatzInfo(L"Comment", L"?")), L"c");
  EXPECT_EQ(W(wizard.Ergebnis().InfoChunk()->ZusatzInfo(L"Evaluation", L"?")), L"5 + Mean value + 3 Std. deviation");
}

// OK in the editor: the wizard forbids "in place" (its result was never
// read from an archive, so no stored length would fit), a changed info sets
// the text of the box of its name, an unchanged one leaves its box.
TEST_F(WizardAuswertungTest, EditOkSetsTheBoxesOfTheChangedInfos) {
  // Changed before the reading, since the infos are written into the archive there. The second
  // info is the one that stays untouched.
  zusatzInfos = {{"Comment", "c"}, {"Operator", "op"}};
  ZweiSpektren();
  CWizardAuswertungPS& wizard = Zeigen();
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  HWND page = wizard.InfoSeite().GetSafeHwnd();
  SetDlgItemTextW(page, IDC_WA_TYP, L"T1");
  SetDlgItemTextW(page, IDC_WA_PRUEFSTAND, L"PS7");
  CDatenBox* data = root->DatenSeite()->DatenWurzel();
  CDatenBoxInfo* comment = ZusatzBox(data, L"Comment");
  CDatenBoxInfo* op = ZusatzBox(data, L"Operator");
  ASSERT_NE(comment, nullptr);
  ASSERT_NE(op, nullptr);
  ASSERT_EQ(W(op->WertText()), L"op");

  HWND editor = nullptr;
  // Start values that contradict the expectations, so that an editor that never opened cannot
  // pass.
  bool copyChecked = false, inPlaceEnabled = true;
  std::vector<std::wstring> names;
  {
    CDialogRunner runner;
    runner.Then([&](HWND dialog) {
      editor = dialog;
      copyChecked = IsDlgButtonChecked(dialog, 1208) == BST_CHECKED;
      inPlaceEnabled = IsWindowEnabled(GetDlgItem(dialog, 1207)) != FALSE;
      names = InfoNamen(dialog);
      const auto at = std::find(names.begin(), names.end(), L"Comment");
      if (at != names.end()) {
        InfoKlicken(dialog, static_cast<int>(at - names.begin()));
        SetDlgItemTextW(dialog, 1211, L"a longer comment");
      }
      // Sent, not posted: an OK refused by a question must fail the test,
      // not hang it.
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
      // If a question came up instead of the editor closing, Cancel ends the dialog and the checks
      // below report the failure.
      if (!AfxGetMessageBoxRecord().empty())
        uitest::PressButton(dialog, IDCANCEL);
    });
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_WA_BEARBEITEN, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_WA_BEARBEITEN)));
    Pumpen();
    EXPECT_TRUE(runner.AllAnswered());
  }
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(IsWindow(editor)) << "OK closed the editor";
  EXPECT_TRUE(copyChecked) << "archive copy from the start";
  EXPECT_FALSE(inPlaceEnabled);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Comment", L"Evaluation", L"Operator"}));
  for (const AFX_MESSAGEBOX_RECORD& box : AfxGetMessageBoxRecord())
    ADD_FAILURE() << "no value is too long for a copy, yet asked: " << W(box.text);
  const CGtrInfoStore& infos = *wizard.Ergebnis().InfoChunk();
  EXPECT_EQ(W(infos.ZusatzInfo(L"Comment", L"?")), L"a longer comment");
  EXPECT_EQ(W(infos.ZusatzInfo(L"Operator", L"?")), L"op");
  EXPECT_EQ(W(infos.ZusatzInfo(L"Evaluation", L"?")), L"5 + Mean value + 3 Std. deviation");
  EXPECT_EQ(W(comment->WertText()), L"a longer comment") << "the changed info";
  EXPECT_EQ(W(op->WertText()), L"op") << "the unchanged info";
  EXPECT_EQ(ZusatzBox(data, L"Evaluation"), nullptr) << "an info without a box adds none";
}

// The information page's All buttons on the database page's lists: each
// name the combo lacks is added once, then the button is disabled.
class WizardAuswertungDbTest : public WizardAuswertungTest {
protected:
  // Puts names into the database that overlap with those of the measurements: T1 and Bench1 are in
  // both, T9, GX and B4 only in the database. A failed assertion here keeps the test body from
  // running.
  void SetUp() override {
    WizardAuswertungTest::SetUp();
    // Redirects the provider name the program uses to the SQLite driver of the tests. Verbinden
    // allows just this provider, so the connection goes to the test database.
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
    db::CDataSource source;
    ASSERT_EQ(S_OK, produktion.OpenRaw(source));
    db::CSession session;
    ASSERT_EQ(S_OK, session.Open(source));
    ASSERT_TRUE(testsupport::RunScript(
        session, {L"INSERT INTO TypeId (ID, Name) VALUES (1, 'T9')", L"INSERT INTO TypeId (ID, Name) VALUES (2, 'T1')",
                  L"INSERT INTO TypeId (ID, Name) VALUES (3, 'GX')", L"INSERT INTO BenchId (ID, Name) VALUES (4, 'B4')",
                  L"INSERT INTO BenchId (ID, Name) VALUES (5, 'Bench1')"}));
  }
  void TearDown() override {
    // The wizard and the base fixture are taken down first, while the redirected driver entry is
    // still in place.
    WizardAuswertungTest::TearDown();
    db::CDriverTable::Reset();
  }
  void Verbinden() {
    // Creates the root, so it has to be called before the measurements are read in; Einlesen then
    // keeps this root and its connection.
    CGtrArLuSQL& page = *Anlegen().SQLSeite();
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    active->Set(L"SQL01", produktion.Path().c_str(), L"tester", L"secret", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    page.VerbindungUebernehmen(true);
    ASSERT_TRUE(page.VerbindungInOrdnung());
  }
  testsupport::SqliteDb produktion{L"proddb-sqlite.sql"};
};

TEST_F(WizardAuswertungDbTest, TheAllButtonsAddTheDatabasesNamesOnceAndDisableThemselves) {
  Verbinden();
  datenbankIdent = 7;
  ZweiSpektren("T1", "T2");
  CWizardAuswertungPS& wizard = Zeigen(true);
  Druecken(wizard, PSBTN_NEXT);
  Druecken(wizard, PSBTN_NEXT);
  HWND page = wizard.InfoSeite().GetSafeHwnd();
  ASSERT_EQ(ComboTexte(page, IDC_WA_TYP), (std::vector<std::wstring>{L"T1", L"T2", L"*"}));
  ASSERT_EQ(ComboTexte(page, IDC_WA_PRUEFSTAND), (std::vector<std::wstring>{L"Bench1", L"Bench2", L"*"}));
  struct Fall {
    int button, combo;
    std::vector<std::wstring> texts;
  };
  // The first three entries are those the page had before, in their old order with the star.
  // Behind them come only the names that were missing: T1 and Bench1 are not added a second time.
  for (const Fall& f : {Fall{IDC_WA_TYP_ALLE, IDC_WA_TYP, {L"T1", L"T2", L"*", L"GX", L"T9"}},
                        Fall{IDC_WA_PRUEFSTAND_ALLE, IDC_WA_PRUEFSTAND, {L"Bench1", L"Bench2", L"*", L"B4"}}}) {
    HWND button = GetDlgItem(page, f.button);
    ASSERT_TRUE(IsWindowEnabled(button)) << f.button;
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(f.button, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    EXPECT_FALSE(IsWindowEnabled(button)) << f.button;
    HWND combo = GetDlgItem(page, f.combo);
    // The focus may be on the edit field inside the combo and not on the combo itself; both count.
    EXPECT_TRUE(GetFocus() == combo || IsChild(combo, GetFocus())) << "the combo has the focus";
    std::vector<std::wstring> texts = ComboTexte(page, f.combo);
    // The database's order is its own: the names added follow the page's.
    std::sort(texts.begin() + 3, texts.end());
    EXPECT_EQ(texts, f.texts) << f.button;
  }
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
}

}  // namespace wizardauswertungtest
