// The curve data box: its key text and name, loading spectra, tracks and
// spectrograms of one key from archives built byte by byte, the drawing
// passes in a curve plot, picking curves, the focus limit test, and the
// limits built over the loaded curves.
#include <gtest/gtest.h>

#include <belqora/array/GArrayVisualizer.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <orvanel/archive/GtrArLuGruppen.h>
#include <orvanel/data/DatenBoxZKT.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <orvanel/layouts/GtrArLuLayouts.h>
#include <orvanel/wizards/AuswLinearkombiParametersatz.h>
#include <varnholt/format/CurveStore.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/scale/ScaleGrid.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "support/ArchiveFixture.h"
#include "support/DibCanvas.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"

namespace {

using archivefixture::CurveKey;
using archivefixture::KeyedArchive;

const CurveKey kKey{"M1", "C1", "L1", "I1", "P1", "S1"};
// Differs from kKey only in the empty sensor. The track tests need a box with exactly this key,
// since their archives are written under it.
const CurveKey kTrackKey{"M1", "C1", "L1", "I1", "P1", ""};

// Widens each part and passes the six by position: mode, channel, location, instrument, parameter,
// sensor. They all have the same type, so a swapped pair would still compile and only show up as
// wrong key texts or curves not found.
CPalvornMFC ZktSchluessel(const CurveKey& k) {
  CPalvornMFC key;
  key.Assign(CString(k.mode.c_str()), CString(k.channel.c_str()), CString(k.location.c_str()),
             CString(k.instrument.c_str()), CString(k.parameter.c_str()), CString(k.sensor.c_str()));
  return key;
}

// The x axis runs from 0 to xmax whatever the number of samples, so three values with the default
// of 400 lie far apart. The value range is reset after the loop, once all samples are in.
CSigCurveExt ZktKurve(std::vector<float> values, float xmax = 400.0f) {
  CSigCurveExt curve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    curve.SetAt(i, values[i]);
  curve.SetXMinMax(0.0f, xmax);
  curve.ResetVMinMax();
  curve.SetXUnit(L"Hz");
  curve.SetYUnit(L"V");
  return curve;
}

// Copies the samples so that EXPECT_EQ compares the length and all values at once. The comparison
// is exact, so it suits only results that floats hold without rounding, such as small whole
// numbers and halves.
std::vector<float> ZktWerte(const CSigCurve& curve) {
  return std::vector<float>(curve.FData(), curve.FData() + curve.DLen());
}

// Builds a box tree with one curve box, to which a test adds an archive and, for drawing, a layout
// page. The subtype decides what a box loads: 7 spectra, 8 tracks, 9 spectrograms. Archiv() ties
// the references to whatever `box` points to at that moment, so a test that needs another subtype
// must replace `box` before calling it.
class DatenBoxZKTTest : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    modul = &Anlegen();
    wurzel = std::make_unique<CDatenBoxWurzel>(modul, modul->LayoutWurzel());
    drb = std::make_unique<CDatenReferenzBox>(&modul->Messungen());
    box = Box(7, kKey);
  }
  // The order matters. Plots are detached while the tree still exists, then the tree goes, and
  // only then the reference box, because the curve boxes hold a plain pointer to it. The base
  // comes last, as both were built on its module.
  void TearDown() override {
    if (seite)
      wurzel->AlleGraphZuordnungenLoesen();
    wurzel.reset();
    drb.reset();
    ArchivLumetraFixture::TearDown();
  }
  // The new box is handed to the tree, under the given parent or else the root, and the test never
  // deletes it. The type 4 and the subtype come back as the prefix "4-7_" of the key text.
  CDatenBoxZKT* Box(int subtype, const CurveKey& key, CDatenBox* parent = nullptr) {
    auto* b = new CDatenBoxZKT;
    b->Init(4, subtype);
    b->SubtypSetzen(subtype);
    b->SchluesselSetzen(ZktSchluessel(key));
    b->NameSetzen(L"Box");
    (parent ? parent : wurzel.get())->KindEinfuegen(b);
    wurzel->BoxAnmelden(b);
    return b;
  }
  // The archive written to a file; each measurement gets its data reference.
  void Archiv(const KeyedArchive& archive) {
    // Serials S1, S2 and so on and start times 60 seconds apart keep the measurements distinct and
    // in the order of the archive.
    path = folder / L"Curves.rdt";
    std::ofstream(std::wstring(path.begin(), path.end()).c_str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.bytes.data()), static_cast<std::streamsize>(archive.bytes.size()));
    testsupport::CMessungSammlungBuilder builder(modul->Messungen());
    for (std::size_t i = 0; i < archive.dataChunks.size(); ++i) {
      const std::wstring serial = L"S" + std::to_wstring(i + 1);
      builder.Messung(1700000000 + static_cast<std::int64_t>(i) * 60, serial.c_str())
          .Archiv(path.c_str(), archive.dataChunks[i]);
      // The index follows the archive order, so messungen[n - 1] belongs to the data added with
      // T(n).
      messungen.push_back(builder.Letzte());
      CDatenReferenz* reference = drb->NeueReferenzEindeutig(builder.Letzte());
      // The reference must carry the same chunk offset as the measurement's archive entry above;
      // this is the place where the measurement's data starts in the file.
      reference->StartImFile(archive.dataChunks[i]);
    }
    // Only a pointer is passed: the fixture keeps the ownership, so drb has to outlive the box or
    // be replaced after the box is gone.
    box->DatenReferenzBoxSetzen(drb.get());
  }
  // Three measurements of a 4,096-point spectrum, the second with a limit.
  void DreiSpektren() {
    // Sample i of curve n is n * (i + 1), so curve 2 runs from 2 to 8192 and its limit from 10 to
    // 40960. The first sample alone therefore tells which curve or limit was loaded.
    KeyedArchive archive;
    for (int n = 1; n <= 3; ++n) {
      const CSigCurveExt curve = archivefixture::Spectrum(4096, static_cast<float>(n));
      const CSigCurveExt limit = archivefixture::Spectrum(4096, 10.0f);
      archive.Add(archivefixture::T(n), archivefixture::KeyedSpectrum(kKey, curve, n == 2 ? &limit : nullptr));
    }
    Archiv(archive);
  }
  // The result is the number of measurements prepared, or -1 when the flags leave none. The tests
  // use 0 for a full load, 1 for marked measurements only, 16 for recolouring and 32 for a redraw
  // from the curves already loaded.
  int Aufbereiten(int flags = 0) { return box->DatenAufbereiten(modul->Extraktor2(), flags); }
  // Must run before Modul(), which needs the page. It returns void because ASSERT_NE demands that,
  // and a failure there ends only this helper, not the calling test. "Plot" covers the area of the
  // other three rectangles, so a test creates either it or the visualizer with its two section
  // plots.
  void Seite() {
    auto* sea = new CResourceSea;
    sea->LookupSetString(L"LayoutName", L"A");
    // x, y, height and width in inches.
    sea->SetLine(L"Plot_CGRectangle", L"0.6 0.3 5 6.3 0");
    sea->SetLine(L"Vis_CGRectangle", L"0.6 0.3 2.4 3.0 0");
    sea->SetLine(L"XPlot_CGRectangle", L"3.9 0.3 2.4 3.0 0");
    sea->SetLine(L"ZPlot_CGRectangle", L"0.6 3.1 2.3 6.3 0");
    seite = modul->LayoutSeite()->SeiteAusSeeAnlegen(sea);
    ASSERT_NE(seite, nullptr);
  }
  template <class T>
  T* Modul(const wchar_t* name) {
    // The name has to match the part before "_CGRectangle" of a line set in Seite(), because that
    // line gives the module its place on the page.
    auto* module = new T;
    module->Create(name, seite);
    seite->AddModule(module);
    return module;
  }
  // The weights of the evaluation: result = w0 + w1 * mean + w2 * deviation + w3 * minimum + w4 *
  // maximum. With (5, 1, 3, 0, 0), a mean of 2 and a deviation of 1 the result is 5 + 2 + 3 = 10.
  static CAuswLinearkombiParametersatz Satz(float w0, float w1, float w2, float w3, float w4) {
    CAuswLinearkombiParametersatz set(L"Test");
    set.m_konstante = w0;
    set.m_mittelwert = w1;
    set.m_standardabweichung = w2;
    set.m_minimum = w3;
    set.m_maximum = w4;
    set.m_aufweitung = 0;
    return set;
  }

  CGtrArchivLumetra* modul = nullptr;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  std::unique_ptr<CDatenReferenzBox> drb;
  // Owned by the tree. It dangles after AlleBoxenLoeschen() until a new box is assigned.
  CDatenBoxZKT* box = nullptr;
  testsupport::TempFolder folder;
  std::wstring path;
  std::vector<CMessungReferenz*> messungen;
  // Null until Seite() has run; TearDown() uses this to tell whether there are plots to detach.
  CLayoutViewContainer* seite = nullptr;
};

}  // namespace

// Blanks within a part become underscores too. The separator after the channel stays even when the
// location is empty, while an empty parameter adds nothing, so "C_" ends the first text and
// "C__P_1" the second. The instrument "I" appears in neither.
TEST_F(DatenBoxZKTTest, KeyTextJoinsModeChannelLocationAndParameterWithUnderscores) {
  struct Case {
    CurveKey key;
    const wchar_t* expected;
  } cases[] = {
      {{"A B", "C", "", "I", "", ""}, L"4-7_A_B_C_"},
      {{"A B", "C", "", "I", "P 1", ""}, L"4-7_A_B_C__P_1"},
  };
  for (const Case& c : cases) {
    box->SchluesselSetzen(ZktSchluessel(c.key));
    CString text;
    box->SchluesselText(text, 0, false);
    EXPECT_STREQ(text, c.expected);
  }
  // Mode and channel alone come to 300 characters. The text is cut at 200, and the return value is
  // the length after the cut.
  box->SchluesselSetzen(ZktSchluessel({std::string(150, 'm'), std::string(150, 'c'), "", "", "", ""}));
  CString text;
  EXPECT_EQ(box->SchluesselText(text, 0, false), 200);
  EXPECT_EQ(text.GetLength(), 200);
}

// The full name puts the parts in the order instrument, mode, location, parameter, channel,
// sensor, which is not the order of the key.
TEST_F(DatenBoxZKTTest, NameStartsWithInstrumentOrContainerAndFallsBackOnTheBaseName) {
  CString name;
  box->Name(name);
  EXPECT_STREQ(name, L"I1 M1 L1 P1 C1 S1");

  auto* shift = new CDatenBox;
  shift->Init(2, 23);
  wurzel->KindEinfuegen(shift);
  wurzel->BoxAnmelden(shift);
  // With an empty key the parent decides: below this container of type 2 and subtype 23 the name
  // is the container's own text, although Box() has set the base name "Box".
  CDatenBoxZKT* leer = Box(10, {"", "", "", "", "", ""}, shift);
  leer->Name(name);
  EXPECT_STREQ(name, L"Gear Shift Force");

  CDatenBoxZKT* ohne = Box(7, {"", "", "", "", "", ""});
  ohne->NameSetzen(L"Base name");
  ohne->Name(name);
  EXPECT_STREQ(name, L"Base name");
}

TEST_F(DatenBoxZKTTest, PreparingLoadsEveryVisibleSpectrumWithColoursAndLimits) {
  // Runs before any archive exists. No references at all gives 0, in contrast to the -1 further
  // down, where there are references but the flag excludes them all.
  EXPECT_EQ(Aufbereiten(), 0) << "an empty reference box";
  DreiSpektren();
  ASSERT_EQ(Aufbereiten(), 3);
  ASSERT_EQ(box->Messkurven().Anzahl(), 3);
  ASSERT_EQ(box->Grenzkurven().Anzahl(), 1);
  EXPECT_TRUE(box->GrenzenVorhanden());
  // Every sample as the quantised records give them back (the archive's
  // spectra are stored in 8 bits).
  auto samplesRight = [](const CSigCurveExt* curve, float scale) {
    std::vector<float> y(4096);
    for (std::size_t i = 0; i < y.size(); ++i)
      y[i] = scale * static_cast<float>(i + 1);
    const std::vector<float> expected = archivefixture::Dequantised(y);
    // A wrong length counts as the first error and keeps the loop from running, so the shorter
    // array is never read past its end. The loop also stops at the first bad sample.
    int wrong = curve->DLen() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; !wrong && i < expected.size(); ++i)
      wrong += std::fabs(curve->FData()[i] - expected[i]) > 1e-5f * expected[i];
    return wrong == 0;
  };
  int n = 1;
  for (POSITION pos = box->Messkurven().GetHeadPosition(); pos; ++n) {
    const CSigCurveExt* curve = box->Messkurven().GetNext(pos);
    EXPECT_EQ(curve->DLen(), 4096u);
    EXPECT_EQ(curve->Color(), box->KurvenFarbe(messungen[n - 1], 0, n)) << n;
    EXPECT_FLOAT_EQ((*curve)[0], static_cast<float>(n));
    EXPECT_FLOAT_EQ((*curve)[4095], static_cast<float>(n) * 4096.0f);
    EXPECT_TRUE(samplesRight(curve, static_cast<float>(n))) << n;
  }
  const CSigCurveExt* limit = box->Grenzkurven().GetAt(box->Grenzkurven().GetHeadPosition());
  // 128 is the state of a limit curve. It combines with the state of the measurement, so the limit
  // of the focus measurement (state 2) has 130 in the drawing test.
  EXPECT_EQ(limit->ViewValue(), 128);
  EXPECT_EQ(static_cast<const CDatenReferenz*>(limit->ExtData())->Messung(), messungen[1]);
  EXPECT_FLOAT_EQ((*limit)[0], 10.0f);
  // The limit spans 10 to 40960 in 255 steps of about 160.6. Sample 8 is 90, which is 80 above the
  // minimum and just under the half step of 80.3, so it falls back to 10; sample 9 with 100 would
  // already round up.
  EXPECT_FLOAT_EQ((*limit)[8], 10.0f) << "the first nine samples lie below half a step of the bytes";
  EXPECT_FLOAT_EQ((*limit)[4095], 40960.0f);
  EXPECT_TRUE(samplesRight(limit, 10.0f));
  EXPECT_TRUE(box->GemerktesArchiv().IsEmpty()) << "the archive is closed at the end";
  ASSERT_NE(box->Messarray(), nullptr);
  EXPECT_EQ(box->Messarray()->ALen(), 3u);
  EXPECT_EQ(box->Grenzarray()->ALen(), 3u);
  // The limit array has one slot per measurement, like the curve array, so one index fits both. A
  // slot whose measurement has no limit is filled with the curve itself.
  EXPECT_FLOAT_EQ(box->Grenzarray()->Kurve(1)->FData()[0], 10.0f) << "the second measurement's limit";
  EXPECT_FLOAT_EQ(box->Grenzarray()->Kurve(0)->FData()[0], 1.0f) << "no limit: the curve itself";
  for (std::size_t slot = 0; slot < 3; ++slot) {
    EXPECT_TRUE(samplesRight(box->Messarray()->Kurve(slot), static_cast<float>(slot + 1))) << slot;
    EXPECT_TRUE(samplesRight(box->Grenzarray()->Kurve(slot), slot == 1 ? 10.0f : static_cast<float>(slot + 1))) << slot;
  }

  // Loading again takes the reader's samples in exchange for the curves
  // the lists kept: the same values, and no curve of the lists shares its
  // samples with the reader's store.
  ASSERT_EQ(Aufbereiten(), 3);
  CCurveStore* store = modul->Extraktor2()->CurveChunk()->LiefereKurveZu(box->Schluessel());
  ASSERT_NE(store, nullptr);
  // An empty curve here shows that the samples moved into the box's lists and that the exchange
  // left none of the previous load behind.
  EXPECT_EQ(store->Kurve()->DLen(), 0u) << "the store's curve holds no samples of an earlier curve";
  EXPECT_FALSE(store->KurvenWirklichVorhanden());
  n = 1;
  for (POSITION pos = box->Messkurven().GetHeadPosition(); pos; ++n) {
    const CSigCurveExt* curve = box->Messkurven().GetNext(pos);
    EXPECT_TRUE(samplesRight(curve, static_cast<float>(n))) << "again " << n;
    // Two curves without samples may both have a null buffer, which is not sharing; only a buffer
    // that exists is compared.
    for (const CSigCurveExt* own : {store->Kurve(), store->Grenze()})
      EXPECT_TRUE(own->Data() == nullptr || own->Data() != curve->Data());
  }
  EXPECT_TRUE(samplesRight(box->Grenzkurven().GetAt(box->Grenzkurven().GetHeadPosition()), 10.0f));
  for (std::size_t slot = 0; slot < 3; ++slot)
    EXPECT_TRUE(samplesRight(box->Messarray()->Kurve(slot), static_cast<float>(slot + 1))) << "again " << slot;

  EXPECT_EQ(Aufbereiten(1), -1) << "only marked measurements, none marked";
  messungen[2]->Markieren(true);
  EXPECT_EQ(Aufbereiten(1), 1);
  EXPECT_EQ(box->Messkurven().Anzahl(), 1);
  const CSigCurveExt* marked = box->Messkurven().GetAt(box->Messkurven().GetHeadPosition());
  EXPECT_EQ(marked->ViewValue(), 1);
}

TEST_F(DatenBoxZKTTest, RedrawingRecoloursAndReordersWithoutReading) {
  DreiSpektren();
  ASSERT_EQ(Aufbereiten(), 3);
  // The archive is gone: a redraw that read anything would lose curves.
  DeleteFileW(path.c_str());
  // Setting the focus after loading changes the state of curve 1 from 0 to 2. The redraw has to
  // carry this over to the curves in memory, their colours and the arrays.
  modul->Messungen().FokusMessungSetzen(messungen[0]);
  EXPECT_EQ(Aufbereiten(32), 3);
  const CSigCurveExt* first = box->Messkurven().GetAt(box->Messkurven().GetHeadPosition());
  EXPECT_EQ(first->ViewValue(), 2);
  EXPECT_EQ(first->Color(), modul->LayoutSeite()->FarbeFokus());
  EXPECT_EQ(box->Messarray()->Kurve(0)->ViewValue(), 2) << "the arrays are rebuilt";
  EXPECT_EQ(Aufbereiten(16), 3) << "recolouring keeps the loaded curves";
  EXPECT_EQ(box->Messkurven().Anzahl(), 3);
}

TEST_F(DatenBoxZKTTest, ShortTracksBecomePolygonsLongOnesStayCurves) {
  // Replaces the spectrum box from SetUp() before Archiv() runs, so that the references go to the
  // track box.
  box = Box(8, kTrackKey);
  std::vector<float> shortValues(9000), longValues(12000);
  for (std::size_t i = 0; i < longValues.size(); ++i)
    (i < shortValues.size() ? shortValues[i] : longValues[i]) = static_cast<float>(i % 7);
  for (std::size_t i = 0; i < longValues.size(); ++i)
    longValues[i] = static_cast<float>(i % 5);
  KeyedArchive archive;
  archive.Add(archivefixture::T(1), archivefixture::KeyedTrack(kTrackKey, ZktKurve(shortValues, 9000.0f)));
  archive.Add(archivefixture::T(2), archivefixture::KeyedTrack(kTrackKey, ZktKurve(longValues, 12000.0f)));
  Archiv(archive);
  ASSERT_EQ(Aufbereiten(), 2);
  // 9,000 points are turned into pairs and 12,000 stay samples, so the switch lies somewhere
  // between the two. Code that walks the measurements of a track box has to look at both lists.
  ASSERT_EQ(box->Messpolygone().Anzahl(), 1u);
  ASSERT_EQ(box->Messkurven().Anzahl(), 1);
  const CSigPairs* polygon = box->Messpolygone().GetAt(box->Messpolygone().GetHeadPosition());
  EXPECT_EQ(polygon->NPaare(), 9000u);
  EXPECT_EQ(static_cast<const CDatenReferenz*>(polygon->ExtData())->Messung(), messungen[0]);
  EXPECT_EQ(box->Messkurven().GetAt(box->Messkurven().GetHeadPosition())->DLen(), 12000u);
  // The arrays are built from the polygons, at the export column limit.
  ASSERT_NE(box->Messarray(), nullptr);
  // Only the polygon gets a slot; the long track, which stayed a curve, is not in the array.
  EXPECT_EQ(box->Messarray()->ALen(), 1u);
  EXPECT_LE(box->Messarray()->Kurve(0)->DLen(), 16000u);
}

TEST_F(DatenBoxZKTTest, SpectrogramsLoadTheFocusMeasurementOnly) {
  box = Box(9, kKey);
  CSigCurveArray curves(2);
  CSigCurveExt c0 = ZktKurve({1, 2, 3}, 30.0f), c1 = ZktKurve({4, 5, 6}, 30.0f);
  // Sets the second curve 10 apart from the first, which keeps its default, so the two do not
  // coincide along the array's axis.
  c1.Date(10.0f);
  curves.KurveSetzen(size_t{0}, &c0);
  curves.KurveSetzen(size_t{1}, &c1);
  curves.Expandieren(2);
  KeyedArchive archive;
  archive.Add(archivefixture::T(1), archivefixture::KeyedSpectrogram(kKey, curves));
  archive.Add(archivefixture::T(2), archivefixture::KeyedSpectrogram(kKey, curves));
  Archiv(archive);
  // The return value is 1 although nothing was loaded, so a caller can't take a positive result as
  // proof that the arrays hold data.
  EXPECT_EQ(Aufbereiten(), 1) << "no focus measurement";
  EXPECT_TRUE(!box->Messarray() || box->Messarray()->ALen() == 0);
  EXPECT_TRUE(!box->Grenzarray() || box->Grenzarray()->ALen() == 0);

  modul->Messungen().FokusMessungSetzen(messungen[1]);
  // Must exist before the load below, which raises a message box for the two-curve spectrogram.
  // The box is recorded instead of shown and is checked at the end.
  orvaneltest::SuppressedBoxes boxes;
  ASSERT_EQ(Aufbereiten(), 1);
  ASSERT_NE(box->Messarray(), nullptr);
  EXPECT_EQ(box->Messarray()->ALen(), 2u);
  EXPECT_EQ(box->Messarray()->ViewValue(), 2);
  EXPECT_EQ(box->AktuelleReferenz()->Messung(), messungen[1]);
  const auto shown = AfxGetMessageBoxRecord();
  ASSERT_EQ(shown.size(), 1u) << "two curves: the note";
  EXPECT_STREQ(shown[0].text, L"Note:\nless than 5 curves contained in extracted data.");
}

TEST_F(DatenBoxZKTTest, FocusViolatesItsLimitWhenTheCurveRisesAboveIt) {
  // The curve is 1, 2, 3. Against a limit of 2 the last sample is above it; against 3 it only
  // touches the limit, which is no violation; without a limit there is nothing to violate.
  struct Case {
    std::vector<float> limit;
    bool violated;
  } cases[] = {{{2, 2, 2}, true}, {{3, 3, 3}, false}, {{}, false}};
  for (const Case& c : cases) {
    // Each case starts from nothing, taken down from the user to the used: boxes first, since they
    // point to the reference box, then the reference box, then the measurements its references
    // point to. After that `box` has to be created anew.
    wurzel->AlleBoxenLoeschen();
    drb = std::make_unique<CDatenReferenzBox>(&modul->Messungen());
    for (CMessungReferenz* m : messungen)
      modul->Messungen().MessungEntfernen(m);
    messungen.clear();
    box = Box(7, kKey);
    const CSigCurveExt curve = ZktKurve({1, 2, 3}), limit = ZktKurve(c.limit.empty() ? std::vector<float>{0} : c.limit);
    KeyedArchive archive;
    archive.Add(archivefixture::T(1), archivefixture::KeyedSpectrum(kKey, curve, c.limit.empty() ? nullptr : &limit));
    Archiv(archive);
    modul->Messungen().FokusMessungSetzen(messungen[0]);
    ASSERT_EQ(Aufbereiten(), 1);
    EXPECT_EQ(box->FokusVerletztGrenze(), c.violated) << c.limit.size();
  }
}

TEST_F(DatenBoxZKTTest, CurvesAreDrawnUngroupedGroupedMarkedFocusThenLimits) {
  KeyedArchive archive;
  for (int n = 1; n <= 4; ++n) {
    const CSigCurveExt curve = archivefixture::Spectrum(64, static_cast<float>(n));
    const CSigCurveExt limit = archivefixture::Spectrum(64, static_cast<float>(n) + 10.0f);
    archive.Add(archivefixture::T(n), archivefixture::KeyedSpectrum(kKey, curve, &limit));
  }
  Archiv(archive);
  // Listed m4, m3, m2, m1: the passes, not the list, give the order.
  CMessungGruppenInfo* group = modul->GruppenSeite()->GruppeNeuAnlegen(L"G", 3, 4, 5);
  ASSERT_NE(group, nullptr);
  // Each measurement gets one standing of its own: m1 none, m2 a group, m3 marked, m4 focus. Every
  // drawing pass then has exactly one curve, and the order in the plot shows the order of the
  // passes.
  messungen[1]->GruppeSetzen(group->Id());
  messungen[2]->Markieren(true);
  modul->Messungen().FokusMessungSetzen(messungen[3]);
  ASSERT_EQ(Aufbereiten(), 4);
  Seite();
  CGSigCurvePlot* plot = Modul<CGSigCurvePlot>(L"Plot");
  // A redraw for a plot that was never filled succeeds but registers no source, hence the index of
  // -1 after it.
  EXPECT_TRUE(box->SigCurvePlotFuellen(plot, 32, L"AA")) << "flag 32 without a source";
  EXPECT_EQ(box->QuellIndex(L"AA"), -1);
  ASSERT_TRUE(box->SigCurvePlotFuellen(plot, 4 | 256, L"AA"));
  const int source = box->QuellIndex(L"AA");
  ASSERT_GT(source, 0);
  std::vector<const CMessungReferenz*> order;
  std::vector<int> states;
  for (const CSignal* curve : plot->Curves(source)) {
    order.push_back(static_cast<const CDatenReferenz*>(curve->ExtData())->Messung());
    states.push_back(curve->ViewValue());
  }
  // Six entries for four measurements: the four curves, then the limit of m4 twice. Of the four
  // limits loaded only this one is drawn, once as the last limit and once as the focus limit.
  const std::vector<const CMessungReferenz*> expected{messungen[0], messungen[1], messungen[2], messungen[3],
                                                      messungen[3], messungen[3]};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(states, (std::vector<int>{0, 0, 1, 2, 130, 130})) << "the last limit, then the focus limit";

  // Picking: a limit marks nothing, m1's curve marks m1.
  messungen[2]->Markieren(false);
  box->GraphModZuordnen(plot);
  const CString code = modul->LayoutWurzel()->SubModules().ModulePositionCode(plot);
  // Stores the source index under the plot's position code, so that the messages sent below with
  // this source find the box's own curves.
  box->QuellIndexSetzen(code, source);
  // Entries 0 to 3 are the curves, so 4 is the first limit.
  CSignal* limit = plot->Curves(source)[4];
  box->OnMessageFromGraphMod(static_cast<unsigned long>(source), limit, L"KurvenPlotSelektion", plot);
  for (CMessungReferenz* m : messungen)
    EXPECT_FALSE(m->IstMarkiert());
  CSignal* first = plot->Curves(source)[0];
  box->OnMessageFromGraphMod(static_cast<unsigned long>(source), first, L"KurvenPlotSelektion", plot);
  EXPECT_TRUE(messungen[0]->IstMarkiert());
  // The picked curve gets its new state and colour in place, without the plot being filled again.
  EXPECT_EQ(first->ViewValue(), 1);
  EXPECT_EQ(first->Color(), modul->LayoutSeite()->FarbeMarkiert());

  std::vector<std::pair<int, int>> marks;
  modul->InstallMessungenMarkenCallback([&](int a, int b) { marks.emplace_back(a, b); });
  // The begin and end messages bracket a selection. The begin message clears the existing marks,
  // and across the whole bracket the callback is called once only.
  box->OnMessageFromGraphMod(0, nullptr, L"BeginnKurvenPlotSelektion", plot);
  EXPECT_FALSE(messungen[0]->IstMarkiert()) << "the list's marks are cleared";
  box->OnMessageFromGraphMod(0, nullptr, L"EndeKurvenPlotSelektion", plot);
  EXPECT_EQ(marks, (std::vector<std::pair<int, int>>{{1, 0}}));

  // The picture: the four passes and the limits on white.
  ASSERT_EQ(Aufbereiten(), 4);
  ASSERT_TRUE(box->SigCurvePlotFuellen(plot, 4, L"AA"));
  plot->SetColor(RGB(255, 255, 255));
  plot->SetXAutoscale(1);
  plot->SetYAutoscale(1);
  // Autoscaling has to follow the filling, because it takes its range from the curves in the plot.
  plot->PerformAutoscale();
  DibCanvas canvas(700, 560);
  seite->OnDraw(&canvas.dc);
  // Counts only pixels that match the focus colour exactly. The low threshold of 20 proves that
  // the curve is there without depending on its exact shape.
  int coloured = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      coloured += canvas.Pixel(x, y) == modul->FarbeZuIndex(modul->LayoutSeite()->FarbeFokus());
  EXPECT_GT(coloured, 20) << "the focus curve is drawn in the highlighted colour";
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"orvanel-curvebox-plot.png"));
  plot->CancelSource(const_cast<int&>(source));
}

TEST_F(DatenBoxZKTTest, ArrayVisualizerReceivesTheWaterfall) {
  KeyedArchive archive;
  for (int n = 1; n <= 6; ++n) {
    std::vector<float> values(200);
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i] = static_cast<float>(n) * std::sin(static_cast<float>(i) * 0.05f * static_cast<float>(n)) + 10.0f;
    archive.Add(archivefixture::T(n), archivefixture::KeyedSpectrum(kKey, ZktKurve(values)));
  }
  Archiv(archive);
  // messungen[4] is the fifth measurement and so slot 4 of the array, which is where the
  // visualizer places its section.
  modul->Messungen().FokusMessungSetzen(messungen[4]);
  ASSERT_EQ(Aufbereiten(), 6);
  Seite();
  auto* visualizer = Modul<CGArrayVisualizer>(L"Vis");
  CGSigCurvePlot* xPlot = Modul<CGSigCurvePlot>(L"XPlot");
  CGSigCurvePlot* zPlot = Modul<CGSigCurvePlot>(L"ZPlot");
  ASSERT_TRUE(box->ArrayVisualizerFuellen(visualizer, 4, L"AA"));
  // The section at the focus measurement (slot 4), and across the curves at 200 Hz.
  EXPECT_FLOAT_EQ(visualizer->ZPosition(), 4.0f);
  // 200 Hz is the middle of the default range of 0 to 400 that ZktKurve() gives the curves.
  visualizer->SetXPosition(200);
  visualizer->NeueSchnitte(xPlot, zPlot, CGArraySectionExporter::kSectionsAll);
  visualizer->SetColor(RGB(255, 255, 255));
  if (CGScaleGrid* grid = visualizer->ScaleGrid()) {
    grid->SetAxisProperties(0.03f, 0.1f);
    grid->SetColors(RGB(0, 0, 0), RGB(200, 200, 200));
  }
  for (CGSigCurvePlot* plot : {xPlot, zPlot}) {
    plot->SetColor(RGB(255, 255, 255));
    plot->SetXAutoscale(1);
    plot->SetYAutoscale(1);
    plot->PerformAutoscale();
  }
  DibCanvas canvas(700, 560);
  seite->OnDraw(&canvas.dc);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"orvanel-curvebox-array.png"));
  // The positions along the array are slot numbers 0 to 5, not start times, although the
  // measurements are 60 seconds apart.
  ASSERT_EQ(box->Messarray()->ALen(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(box->Messarray()->TPos(i), static_cast<float>(i));
}

TEST_F(DatenBoxZKTTest, CurveEvaluationSumsTheWeightedStatistics) {
  // Two equal curves have themselves as mean and a deviation of 0, so the weight of 3 on the
  // deviation adds nothing and the result is again 1, 2, 3. The keys start at 1 so that none of
  // them is null.
  for (int n = 0; n < 2; ++n)
    box->Messkurven().NeueKurve(&static_cast<const CSigCurve&>(ZktKurve({1, 2, 3})), reinterpret_cast<void*>(n + 1));
  CAuswLinearkombiParametersatz set = Satz(0, 1, 3, 0, 0);
  EXPECT_TRUE(box->Auswerten(&set, 255, CPalvornMFC::TheAsterisks()));
  EXPECT_TRUE(box->Ausgewertet());
  EXPECT_EQ(ZktWerte(box->Auswertekurve()), (std::vector<float>{1, 2, 3}));

  // One curve: no deviation, minimum and maximum are the curve.
  box->Messkurven().AllesInDenVorrat();
  // The earlier curves went back to the pool first, otherwise they would count in the statistics.
  // Minimum and maximum are both 4, 5, 6, so their sum is 8, 10, 12.
  box->Messkurven().NeueKurve(&static_cast<const CSigCurve&>(ZktKurve({4, 5, 6})), reinterpret_cast<void*>(1));
  set = Satz(0, 0, 1, 1, 1);
  EXPECT_TRUE(box->Auswerten(&set, 255, CPalvornMFC::TheAsterisks()));
  EXPECT_EQ(ZktWerte(box->Streuungskurve()), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(ZktWerte(box->Minimumkurve()), (std::vector<float>{4, 5, 6}));
  EXPECT_EQ(ZktWerte(box->Maximumkurve()), (std::vector<float>{4, 5, 6}));
  EXPECT_EQ(ZktWerte(box->Auswertekurve()), (std::vector<float>{8, 10, 12}));

  // Values whose mean of squares rounds below the squared mean: no NaN.
  box->Messkurven().AllesInDenVorrat();
  // The square of 1e7 is 1e14, more digits than a float holds. The mean of the squares minus the
  // squared mean can then come out slightly below zero, and the square root of that would be NaN;
  // the variance has to be kept from going negative.
  for (float v : {0.1f, 0.1f, 0.1f})
    box->Messkurven().NeueKurve(&static_cast<const CSigCurve&>(ZktKurve({v, 3.3f, 1e7f})), reinterpret_cast<void*>(&v));
  set = Satz(0, 0, 1, 0, 0);
  EXPECT_TRUE(box->Auswerten(&set, 255, CPalvornMFC::TheAsterisks()));
  for (float d : ZktWerte(box->Auswertekurve()))
    EXPECT_FALSE(std::isnan(d));
}

TEST_F(DatenBoxZKTTest, PolygonEvaluationNeedsSortedPolygonsWithACommonRange) {
  box = Box(8, kTrackKey);
  auto polygon = [&](std::initializer_list<std::pair<float, float>> pairs, std::uintptr_t key) {
    CSigPairs p;
    for (const auto& [x, y] : pairs)
      p.NeuesPaar(x, y);
    box->Messpolygone().NeuesObjekt(&p, key);
  };
  // These two polygons break both rules: their x values are unsorted, and the ranges 1 to 3 and 4
  // to 5 don't meet. With only the offset weighted no statistics are needed, so the evaluation
  // succeeds and leaves the result polygon empty.
  polygon({{3, 1}, {1, 2}, {2, 3}}, 1);
  polygon({{5, 1}, {4, 2}}, 2);
  CAuswLinearkombiParametersatz set = Satz(2, 0, 0, 0, 0);
  EXPECT_TRUE(box->Auswerten(&set, 255, CPalvornMFC::TheAsterisks())) << "only the offset: unsorted is fine";
  EXPECT_EQ(box->Auswertepolygon().NPaare(), 0u);
  EXPECT_TRUE(box->Ausgewertet());

  box->Messpolygone().AllesInDenVorrat();
  // Both are sorted now, but 0 to 1 and 5 to 6 have no x in common, and a weight on the mean needs
  // a common range.
  polygon({{0, 1}, {1, 1}}, 1);
  polygon({{5, 1}, {6, 1}}, 2);
  std::vector<std::tuple<PrWin::Category, PrWin::Style, std::wstring>> output;
  PrWin::InstallOutputHandler([&](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
    output.emplace_back(c, s, text);
  });
  set = Satz(0, 1, 0, 0, 0);
  // -1 stands for "no exception", so the check for code 1 also fails when nothing is thrown.
  int code = -1;
  try {
    box->Auswerten(&set, 255, CPalvornMFC::TheAsterisks());
  } catch (const CDatenBoxException& e) {
    code = e.Code();
  }
  // Stands after the catch so that it runs in both cases; the handler writes to the local `output`
  // and must not outlive it.
  PrWin::UninstallOutputHandler();
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(box->Ausgewertet());
  CString boxPath;
  box->PfadName(boxPath);
  ASSERT_EQ(output.size(), 1u);
  EXPECT_EQ(std::get<0>(output[0]), PrWin::General);
  EXPECT_EQ(std::get<1>(output[0]), PrWin::Warning);
  EXPECT_EQ(std::get<2>(output[0]),
            std::wstring(boxPath) + L": \nevaluation not processed because of range or sorting problems.\n");

  box->Messpolygone().AllesInDenVorrat();
  // Values 1 and 3 have the mean 2 and, dividing by the count of 2, the deviation 1. Dividing by
  // the count less one would give about 1.41 and miss the expected 3.
  polygon({{0, 1}, {10, 1}}, 1);
  polygon({{0, 3}, {10, 3}}, 2);
  set = Satz(0, 1, 1, 0, 0);
  EXPECT_TRUE(box->Auswerten(&set, 255, CPalvornMFC::TheAsterisks()));
  ASSERT_GT(box->Auswertepolygon().NPaare(), 0u);
  for (std::size_t i = 0; i < box->Auswertepolygon().NPaare(); ++i)
    EXPECT_NEAR(box->Auswertepolygon().Wert(i), 3.0f, 1e-4f) << "mean 2 plus deviation 1";
}

// The statistics of tracks are taken on the tracks' common grid (the midpoints
// of their pair intervals between the common start and end), where the tracks
// are read by interpolation; so the result's inner pairs lie between the
// tracks' points, and read at the tracks' own x it is the line the linear
// tracks give. a(x) = 1 + x/100 and b = 3a: mean 2a, deviation a, minimum a,
// maximum 3a.
TEST_F(DatenBoxZKTTest, PolygonEvaluationFollowsTheTracksBetweenTheirPoints) {
  box = Box(8, kTrackKey);
  auto track = [&](float step, float factor, std::uintptr_t key) {
    CSigPairs p;
    for (int i = 0; i * step <= 300.0f; ++i)
      p.NeuesPaar(i * step, factor * (1.0f + i * step / 100.0f));
    box->Messpolygone().NeuesObjekt(&p, key);
  };
  // The expected line follows from mean 2a, deviation a, minimum a and maximum 3a. Weights (5, 1,
  // 3, 0, 0) give 5 + 5a = 10 + 0.05x, (0, 0, 0, 1, 1) give 4a = 4 + 0.04x, and (5, 1, 3, 1, 1)
  // give 5 + 9a = 14 + 0.09x.
  struct Fall {
    const char* name;
    float stepA, stepB;
    float w[5];
    float at0, slope;  // the expected line
  };
  for (const Fall& f : {
           Fall{"equal points", 100.0f, 100.0f, {5, 1, 3, 0, 0}, 10.0f, 0.05f},
           Fall{"unequal points", 100.0f, 150.0f, {5, 1, 3, 0, 0}, 10.0f, 0.05f},
           Fall{"unequal points, minimum and maximum", 100.0f, 150.0f, {0, 0, 0, 1, 1}, 4.0f, 0.04f},
           // Pairs closer than the tolerance of 300/300: no pair is merged or lost.
           Fall{"points closer than the tolerance", 0.5f, 0.75f, {5, 1, 3, 0, 0}, 10.0f, 0.05f},
           Fall{"points at the tolerance", 1.0f, 1.0f, {5, 1, 3, 1, 1}, 14.0f, 0.09f},
       }) {
    SCOPED_TRACE(f.name);
    box->Messpolygone().AllesInDenVorrat();
    track(f.stepA, 1.0f, 1);
    track(f.stepB, 3.0f, 2);
    CAuswLinearkombiParametersatz set = Satz(f.w[0], f.w[1], f.w[2], f.w[3], f.w[4]);
    ASSERT_TRUE(box->Auswerten(&set, 255, CPalvornMFC::TheAsterisks()));
    const CSigPairs& result = box->Auswertepolygon();
    ASSERT_EQ(result.NPaare(), box->Messpolygone().Intervalle().NPaare()) << "one pair per grid x";
    // Both ends must be exact: the result covers the whole common range, although the grid between
    // them consists of midpoints.
    EXPECT_EQ(result.Punkt(0), 0.0f);
    EXPECT_EQ(result.Punkt(result.NPaare() - 1), 300.0f);
    for (std::size_t i = 0; i < result.NPaare(); ++i)
      ASSERT_NEAR(result.Wert(i), f.at0 + f.slope * result.Punkt(i), 2e-3f) << "at x " << result.Punkt(i);
    for (float x = 0.0f; x <= 300.0f; x += f.stepA)
      ASSERT_NEAR(result.WertBei(x), f.at0 + f.slope * x, 2e-3f) << "at the track's x " << x;
  }

  // The reported case: the inner pairs sit at 50 and 150, the midpoints of
  // the tracks' first and second intervals, with the values the tracks have
  // there; the last interval ends at the common end and adds no midpoint.
  box->Messpolygone().AllesInDenVorrat();
  track(100.0f, 1.0f, 1);
  track(100.0f, 3.0f, 2);
  CAuswLinearkombiParametersatz set = Satz(5, 1, 3, 0, 0);
  ASSERT_TRUE(box->Auswerten(&set, 255, CPalvornMFC::TheAsterisks()));
  const CSigPairs& result = box->Auswertepolygon();
  ASSERT_EQ(result.NPaare(), 4u);
  const float x[] = {0, 50, 150, 300}, y[] = {10, 12.5f, 17.5f, 25};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(result.Punkt(i), x[i]);
    EXPECT_NEAR(result.Wert(i), y[i], 1e-4f);
  }
  // Reads between the result's own pairs: 100 is halfway from 50 to 150, so (12.5 + 17.5) / 2 =
  // 15, and 200 is a third of the way from 150 to 300, so 17.5 + 7.5 / 3 = 20.
  EXPECT_NEAR(result.WertBei(100.0f), 15.0f, 1e-4f);
  EXPECT_NEAR(result.WertBei(200.0f), 20.0f, 1e-4f);
}

TEST_F(DatenBoxZKTTest, SpectrogramEvaluationAddsMinimumMaximumAndOffset) {
  box = Box(9, kKey);
  KeyedArchive archive;
  for (float scale : {1.0f, 3.0f}) {
    CSigCurveArray curves(2);
    CSigCurveExt c0 = ZktKurve({scale, 2 * scale}, 30.0f), c1 = ZktKurve({3 * scale, 4 * scale}, 30.0f);
    c1.Date(10.0f);
    curves.KurveSetzen(size_t{0}, &c0);
    curves.KurveSetzen(size_t{1}, &c1);
    curves.Expandieren(2);
    archive.Add(archivefixture::T(static_cast<int>(scale)), archivefixture::KeyedSpectrogram(kKey, curves));
  }
  Archiv(archive);
  CAuswLinearkombiParametersatz set = Satz(0.5f, 0, 0, 1, 1);
  // There is no Aufbereiten() before this: the evaluation gets the spectrograms of all references
  // from the archive itself, where preparing would load the focus measurement only.
  ASSERT_TRUE(box->Auswerten(&set, 255, CPalvornMFC::TheAsterisks()));
  const CSigCurveArray* result = box->SpektrogrammAuswertung();
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->ALen(), 2u);
  // The second spectrogram is three times the first, so the first is the minimum and the second
  // the maximum. The first sample is 0.5 + 1 + 3 = 4.5, and the last one of curve 1 is 0.5 + 4 +
  // 12 = 16.5.
  EXPECT_EQ(ZktWerte(*result->Kurve(0)), (std::vector<float>{4.5f, 8.5f}));
  EXPECT_EQ(ZktWerte(*result->Kurve(1)), (std::vector<float>{12.5f, 16.5f}));
}

TEST_F(DatenBoxZKTTest, LearningALimitFromMarkedCurvesWithoutMarksChangesNothing) {
  DreiSpektren();
  ASSERT_EQ(Aufbereiten(), 3);
  // The last argument chooses the curves: 1 takes only marked ones, 0 takes all. With none marked
  // the call returns false and leaves no mean curve and no evaluated state behind.
  EXPECT_FALSE(box->GrenzeLernen(3.0f, 1.0f, 5, 6, 1));
  EXPECT_FALSE(box->Ausgewertet());
  EXPECT_EQ(box->LernMittelwert(), nullptr);
  EXPECT_TRUE(box->GrenzeLernen(3.0f, 1.0f, 5, 6, 0));
  EXPECT_TRUE(box->Ausgewertet());
  ASSERT_NE(box->LernMittelwert(), nullptr);
  EXPECT_EQ(box->LernMittelwert()->Color(), 5);
  EXPECT_EQ(box->Auswertekurve().DLen(), 4096u);
}

TEST_F(DatenBoxZKTTest, ContextMenuOffersExportExtractClipboardAndQuickView) {
  DreiSpektren();
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, L"placeholder");
  // The return value is the number of entries added. The placeholder is gone afterwards, so the
  // menu is refilled and not extended, and the ids are checked in the order shown.
  EXPECT_EQ(box->KontextMenue(&menu), 4);
  std::vector<UINT> ids;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i)
    ids.push_back(menu.GetMenuItemID(i));
  EXPECT_EQ(ids, (std::vector<UINT>{6002, 6001, 6006, 6008}));
}

TEST_F(DatenBoxZKTTest, CurveBoxesGrowTheTreeByLevel) {
  auto* container = new CDatenBox;
  container->Init(2, 20);
  wurzel->KindEinfuegen(container);
  wurzel->BoxAnmelden(container);
  CDatenBoxZKT* mode = container->KurvenBoxAnlegen(ZktSchluessel({"M1", "", "", "", "", ""}), 11, nullptr);
  ASSERT_NE(mode, nullptr);
  EXPECT_STREQ(mode->NameText(), L"M1");
  // Asking again for the same key and subtype returns the existing box, so callers may ask for
  // every curve they meet without creating duplicates.
  EXPECT_EQ(container->KurvenBoxAnlegen(ZktSchluessel({"M1", "", "", "", "", ""}), 11, nullptr), mode);
  CDatenBoxZKT* place = mode->KurvenBoxAnlegen(ZktSchluessel({"M1", "C1", "L1", "", "", "S1"}), 11, L" (2)");
  // The name shows the level: the location, then channel and sensor in brackets, then the given
  // suffix as it stands.
  EXPECT_STREQ(place->NameText(), L"L1 (C1,S1) (2)");
  EXPECT_FALSE(place->SchluesselGebunden());
  // A new box without a bound key points to the collection's shared dummy reference box, not to
  // null.
  EXPECT_EQ(place->DatenReferenzBox(), &modul->Messungen().DRefBoxenContainer().DummyBox());
}


// Measurements of two archives in turn: each curve comes from its own
// archive although the reader keeps the last one open between them.
TEST_F(DatenBoxZKTTest, MeasurementsOfTwoArchivesInTurnReadEachFromItsOwn) {
  const std::wstring paths[2] = {folder / L"A.rdt", folder / L"B.rdt"};
  KeyedArchive archives[2];
  for (int a = 0; a < 2; ++a) {
    for (int n = 0; n < 2; ++n) {
      // The first sample is 10 or 11 for archive A and 20 or 21 for archive B, so one value names
      // both the archive and the measurement in it.
      const CSigCurveExt curve = archivefixture::Spectrum(64, static_cast<float>(10 * (a + 1) + n));
      archives[a].Add(archivefixture::T(n + 1), archivefixture::KeyedSpectrum(kKey, curve));
    }
    std::ofstream(std::wstring(paths[a].begin(), paths[a].end()).c_str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(archives[a].bytes.data()),
               static_cast<std::streamsize>(archives[a].bytes.size()));
  }
  testsupport::CMessungSammlungBuilder builder(modul->Messungen());
  // In time order: A1, B1, A2, B2.
  for (int n = 0; n < 2; ++n)
    for (int a = 0; a < 2; ++a) {
      const std::wstring serial = L"S" + std::to_wstring(a) + std::to_wstring(n);
      builder.Messung(1700000000 + static_cast<std::int64_t>(2 * n + a) * 60, serial.c_str())
          .Archiv(paths[a].c_str(), archives[a].dataChunks[n]);
      messungen.push_back(builder.Letzte());
      drb->NeueReferenzEindeutig(builder.Letzte())->StartImFile(archives[a].dataChunks[n]);
    }
  box->DatenReferenzBoxSetzen(drb.get());
  // The second round starts with what the first has left in the reader and the lists, which a
  // single load would not test.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(Aufbereiten(), 4) << round;
    std::vector<float> first;
    for (POSITION pos = box->Messkurven().GetHeadPosition(); pos;) {
      const CSigCurveExt* curve = box->Messkurven().GetNext(pos);
      const auto* measurement = static_cast<const CDatenReferenz*>(curve->ExtData())->Messung();
      // The measurements stand as A1, B1, A2, B2, so at % 2 is the archive and at / 2 the number
      // within it. For B2 at is 3, which gives 10 * 2 + 1 = 21. Looking the measurement up through
      // the curve keeps the check independent of the order of the list.
      const auto at = std::find(messungen.begin(), messungen.end(), measurement) - messungen.begin();
      const float expected = static_cast<float>(10 * (at % 2 + 1) + at / 2);
      EXPECT_FLOAT_EQ((*curve)[0], expected) << "measurement " << at << ", round " << round;
      first.push_back((*curve)[0]);
    }
    EXPECT_EQ(first.size(), 4u);
    EXPECT_TRUE(box->GemerktesArchiv().IsEmpty());
  }
}
