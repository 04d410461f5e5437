// The archive index assistant over archives written through the writer: what
// it files under which service key, the re-load question, forgetting, the
// load filters with their maximum, the spectrogram, and the user's answers
// in the assignment dialogs (driven by pressing their buttons).

#include <gtest/gtest.h>

#include <fannulo/PrWin.h>

#include <string>
#include <vector>

#include "ArchivIndexTestSupport.h"
#include "../../resources/varnholt/IdNameResource.h"
#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataCollection.h"
#include "varnholt/index/ArchivIndexAssistent.h"
#include "varnholt/index/AssignDialogs.h"

namespace indexassistenttest {

using archivindextest::Kurve;
using archivindextest::Messung;
using archivindextest::SpektrumAuf;

constexpr int kRun = 1, kSpectrum = 2500, kTrack = 2001, kSgram = 3500, kMic = 1, kMic2 = 2, kFront = 1,
              kMax = 10, kTrackMax = 11, kSgramMax = 12, kAcc = 1;

Kurve Track() {
  Kurve k;
  k.dataType = archivindextest::kTrack;
  k.texts[1] = L"Track";
  return k;
}

Kurve Sgram() {
  Kurve k;
  k.dataType = archivindextest::kSpektrogramm;
  k.texts[1] = L"Sgram";
  return k;
}

CClavis SpectrumKey(int channel = kMic) { return CClavis(kRun, kSpectrum, channel, kFront, kMax, kAcc); }

class IndexAssistent : public archivindextest::IndexTest {
protected:
  void SetUp() override {
    IndexTest::SetUp();
    a.InitIdNameMap(CArchivIdNameService::catMode, {{kRun, L"Run"}});
    a.InitIdNameMap(CArchivIdNameService::catInstrument,
                    {{kSpectrum, L"Spectrum"}, {kTrack, L"Track"}, {kSgram, L"Sgram"}});
    a.InitIdNameMap(CArchivIdNameService::catChannel, {{kMic, L"Mic"}, {kMic2, L"Mic2"}});
    a.InitIdNameMap(CArchivIdNameService::catLocation, {{kFront, L"Front"}});
    a.InitIdNameMap(CArchivIdNameService::catSensor, {{kAcc, L"ACC"}});
    a.InitIdNameMap(CArchivIdNameService::catType, {{1, L"T1"}, {2, L"T2"}});
    a.InitIdNameMap(CArchivIdNameService::catBench, {{1, L"B1"}, {2, L"B2"}});
    a.InitInstParamMap({{kMax, {kSpectrum, L"Max"}}, {kTrackMax, {kTrack, L"Max"}}, {kSgramMax, {kSgram, L"Max"}}});
  }
  CArchivIndexAssistent a;
};

TEST(ArchivIdxEintrag, ConstructionResetAndOrderFollowTheirOwnFields) {
  const ArchivIdxEintrag empty;
  EXPECT_EQ(empty.messungKey, -1);
  EXPECT_EQ(empty.archivId, -1);
  EXPECT_EQ(empty.filePosition, 0u);
  EXPECT_EQ(empty.datenTyp, 0);
  EXPECT_EQ(empty.typId, -1);
  ArchivIdxEintrag e(7, 2, 4096);
  EXPECT_EQ(e.datenTyp, 0);
  EXPECT_EQ(e.typId, -1);
  e.datenTyp = 5;
  e.SetTypeBench(3, 4);
  e.Set(8, 1, 10);
  EXPECT_EQ(e.messungKey, 8);
  EXPECT_EQ(e.datenTyp, 5);
  EXPECT_EQ(e.benchId, 4);
  // Only the measurement key orders entries.
  EXPECT_TRUE(ArchivIdxEintrag(1, 9, 900) < ArchivIdxEintrag(2, 0, 0));
  EXPECT_FALSE(ArchivIdxEintrag(2, 0, 0) < ArchivIdxEintrag(2, 9, 900));
  e.Reset();
  EXPECT_EQ(e.messungKey, -1);
  EXPECT_EQ(e.filePosition, 0u);
  EXPECT_EQ(e.typId, -1);
}

TEST_F(IndexAssistent, FilesEveryCurveUnderItsServiceKeyWithTypeAndBench) {
  Messung first;
  first.curves = {SpektrumAuf(L"Mic"), Track(), Sgram()};
  Messung second;
  second.curves = {SpektrumAuf(L"Mic"), SpektrumAuf(L"Mic2")};
  Messung third;
  third.type = L"T2";
  third.bench = L"B2";
  third.curves = {SpektrumAuf(L"Mic")};
  const std::wstring path = Write(L"a.rdt", {first, second, third});

  ASSERT_TRUE(a.ArchivIndizieren(path.c_str()));
  EXPECT_EQ(a.AnzahlMessungen(), 3u);
  EXPECT_EQ(a.ArchivId(path.c_str()), 0);
  EXPECT_EQ(a.IndexEintraege().size(), 6u);
  EXPECT_EQ(a.HatDaten(SpectrumKey()), 3u);
  EXPECT_EQ(a.HatDaten(SpectrumKey(kMic2)), 1u);
  EXPECT_EQ(a.HatDaten(CClavis(kRun, kTrack, kMic, kFront, kTrackMax, kAcc)), 1u);
  EXPECT_EQ(a.HatDaten(CClavis(kRun, kSgram, kMic, kFront, kSgramMax, kAcc)), 1u);

  // Type and bench -1 count every entry of the clavis; a type no entry has, none.
  const auto key = [](int type, int bench) { return QIdx8(type, bench, kRun, kSpectrum, kMic, kFront, kMax, kAcc); };
  EXPECT_EQ(a.HatDaten(key(-1, -1)), 3u);
  EXPECT_EQ(a.HatDaten(key(2, -1)), 1u);
  EXPECT_EQ(a.HatDaten(key(1, 1)), 2u);
  EXPECT_EQ(a.HatDaten(key(9, -1)), 0u);

  // Each entry: its measurement, the archive, its chunk behind the main chunk.
  const auto group = a.IndexEintraege().equal_range(SpectrumKey());
  std::int64_t expectedKey = 0;
  for (auto it = group.first; it != group.second; ++it, ++expectedKey) {
    EXPECT_EQ(it->second.messungKey, expectedKey);
    EXPECT_EQ(it->second.archivId, 0);
    EXPECT_EQ(it->second.datenTyp, archivindextest::kSpektrum);
    EXPECT_GT(it->second.filePosition, positions[static_cast<std::size_t>(expectedKey)]);
  }
  EXPECT_EQ(a.ClavisSet().TypeSet(), (std::set<int>{1, 2}));
  EXPECT_EQ(a.ClavisSet().BenchSet(), (std::set<int>{1, 2}));
  EXPECT_EQ(a.ClavisSet().ElementSet(Clavis::qInstrument), (std::set<int>{kTrack, kSpectrum, kSgram}));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), L"3 measurements loaded.\n");

  // The rebuilt set is the same.
  const CQIdx8Set before = a.ClavisSet();
  a.RefreshClavisSet();
  EXPECT_EQ(a.ClavisSet().TypeSet(), before.TypeSet());
  for (unsigned k = 0; k < 6; ++k)
    EXPECT_EQ(a.ClavisSet().ElementSet(k), before.ElementSet(k)) << k;
}

TEST_F(IndexAssistent, TestSystemTextsAreFoundAmongTheirAssignments) {
  Messung m;
  m.softwareVersion = false;
  m.curves = {SpektrumAuf(L"K7")};
  const std::wstring path = Write(L"tamrel.rdt", {m});
  a.IdNameService().AddTamrelClavis(CClavis(-1, kSpectrum, kMic2, kFront, kMax, kAcc), L"", L"Spectrum", L"K7",
                                    L"Front", L"Max", L"ACC");
  ASSERT_TRUE(a.ArchivIndizieren(path.c_str()));
  // The mode text "Run" is known, so the mode id is its own.
  EXPECT_EQ(a.HatDaten(SpectrumKey(kMic2)), 1u);
}

TEST_F(IndexAssistent, AKnownArchiveIsReloadedOnlyWhenTheUserSaysYes) {
  Messung m;
  m.curves = {SpektrumAuf(L"Mic")};
  const std::wstring path = Write(L"a.rdt", {m, m});
  ASSERT_TRUE(a.ArchivIndizieren(path.c_str()));
  AfxSetMessageBoxSuppressed(true, IDNO);
  EXPECT_FALSE(a.ArchivIndizieren(path.c_str()));
  EXPECT_EQ(a.IndexEintraege().size(), 2u);
  EXPECT_EQ(a.ArchivId(path.c_str()), 0);
  AfxSetMessageBoxSuppressed(true, IDYES);
  EXPECT_TRUE(a.ArchivIndizieren(path.c_str()));
  EXPECT_EQ(a.IndexEintraege().size(), 2u);
  EXPECT_EQ(a.AnzahlMessungen(), 2u);
  // The archive comes again under a new id, its measurements under new keys.
  EXPECT_EQ(a.ArchivId(path.c_str()), 1);
  EXPECT_EQ(a.IndexEintraege().begin()->second.messungKey, 2);
}

TEST_F(IndexAssistent, ForgettingDropsOneArchiveAndAfterAllKeysStartAgain) {
  Messung m;
  m.curves = {SpektrumAuf(L"Mic")};
  const std::wstring pathA = Write(L"a.rdt", {m, m});
  const std::wstring pathB = Write(L"b.rdt", {m});
  ASSERT_TRUE(a.ArchivIndizieren(pathA.c_str()));
  ASSERT_TRUE(a.ArchivIndizieren(pathB.c_str()));
  EXPECT_EQ(a.HatDaten(SpectrumKey()), 3u);
  a.ArchivVergessen(0);
  EXPECT_EQ(a.HatDaten(SpectrumKey()), 1u);
  EXPECT_EQ(a.AnzahlMessungen(), 1u);
  EXPECT_EQ(a.ArchivId(pathA.c_str()), -1);
  EXPECT_EQ(a.IndexEintraege().begin()->second.archivId, 1);

  a.AlleMessungenVergessen();
  EXPECT_TRUE(a.IndexEintraege().empty());
  EXPECT_EQ(a.AnzahlMessungen(), 0u);
  ASSERT_TRUE(a.ArchivIndizieren(pathB.c_str()));
  EXPECT_EQ(a.ArchivId(pathB.c_str()), 0);
  EXPECT_EQ(a.IndexEintraege().begin()->second.messungKey, 0);
}

TEST_F(IndexAssistent, TheMaximumPerClavisBoundsTheCurvesOfAGroup) {
  std::vector<Messung> five(5);
  for (int i = 0; i < 5; ++i)
    five[static_cast<std::size_t>(i)].curves = {SpektrumAuf(L"Mic", static_cast<float>(i + 1)), SpektrumAuf(L"Mic2")};
  ASSERT_TRUE(a.ArchivIndizieren(Write(L"five.rdt", five).c_str()));

  struct Case {
    unsigned maximum;
    std::size_t loaded;
  };
  for (const Case c : {Case{2, 2}, Case{0, 5}, Case{9, 5}}) {
    CVisDataVectorCollection vectors;
    a.LadeFilterSetzen(QIdx8(-1, -1, kRun, kSpectrum, kMic, kFront, kMax, kAcc), c.maximum);
    EXPECT_EQ(a.MesskurvenLaden(nullptr, nullptr, &vectors, nullptr), static_cast<int>(c.loaded)) << c.maximum;
    ASSERT_EQ(vectors.Count(), c.loaded);
    // In the group's order: the first measurement's curve first.
    EXPECT_FLOAT_EQ((*vectors[0])[0], 1.0f);
    EXPECT_EQ(vectors[0]->ClavisData()[Clavis::qChannel], kMic);
  }

  // A set filter with -1 takes every channel; a type filter none of them.
  CQIdx8Set set;
  set.insert(QIdx8(-1, -1, kRun, kSpectrum, -1, kFront, kMax, kAcc), true);
  CVisDataVectorCollection all;
  a.LadeFilterSetzen(&set, 0);
  EXPECT_EQ(a.MesskurvenLaden(nullptr, nullptr, &all, nullptr), 10);
  CQIdx8Set otherType = set;
  otherType.TypeSet() = {2};
  a.LadeFilterSetzen(&otherType, 0);
  EXPECT_EQ(a.MesskurvenLaden(nullptr, nullptr, &all, nullptr), 0);
}

TEST_F(IndexAssistent, EntriesOfTwoArchivesInOneGroupAreReadFromBoth) {
  Messung m;
  m.curves = {SpektrumAuf(L"Mic", 1.0f)};
  Messung n;
  n.curves = {SpektrumAuf(L"Mic", 2.0f)};
  ASSERT_TRUE(a.ArchivIndizieren(Write(L"a.rdt", {m}).c_str()));
  ASSERT_TRUE(a.ArchivIndizieren(Write(L"b.rdt", {n}).c_str()));
  ASSERT_TRUE(a.ArchivIndizieren(Write(L"c.rdt", {m}).c_str()));
  CVisDataVectorCollection vectors;
  a.LadeFilterSetzen(QIdx8(-1, -1, kRun, kSpectrum, kMic, kFront, kMax, kAcc), 0);
  ASSERT_EQ(a.MesskurvenLaden(nullptr, nullptr, &vectors, nullptr), 3);
  // A, B, C in the order indexed: B's curve is twice the others'.
  EXPECT_FLOAT_EQ((*vectors[1])[1], 2.0f * (*vectors[0])[1]);
  EXPECT_FLOAT_EQ((*vectors[2])[1], (*vectors[0])[1]);
}

TEST_F(IndexAssistent, TracksLoadWithTheirValuesAndTheSpectrogramIntoTheGrid) {
  Messung m;
  m.curves = {Track(), SpektrumAuf(L"Mic")};
  ASSERT_TRUE(a.ArchivIndizieren(Write(L"a.rdt", {m}).c_str()));
  CVisDataGrid grid;
  a.LadeFilterSetzen(QIdx8(), 0);
  EXPECT_EQ(a.SpektrogrammLaden(&grid), 0);
  EXPECT_EQ(grid.DLen(), 0u);
  CVisDataPolygonCollection polygons;
  EXPECT_EQ(a.MesskurvenLaden(&polygons, nullptr, nullptr, nullptr), 2);
  ASSERT_EQ(polygons.Count(), 1u);
  EXPECT_EQ(polygons[0]->NPoints(), 8u);

  Messung s;
  s.curves = {Sgram()};
  ASSERT_TRUE(a.ArchivIndizieren(Write(L"s.rdt", {s}).c_str()));
  EXPECT_EQ(a.SpektrogrammLaden(&grid), 1);
  EXPECT_GT(grid.DLen(), 0u);
}

TEST_F(IndexAssistent, AnArchiveWithoutMeasurementsGivesFalseAndTheMessage) {
  const std::wstring path = Write(L"empty.rdt", {});
  EXPECT_FALSE(a.ArchivIndizieren(path.c_str()));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), L"does not contain valid measurements.\n");
  EXPECT_EQ(a.ArchivId(path.c_str()), -1);
}

TEST_F(IndexAssistent, OneMeasurementByPositionFromTheLastScan) {
  Messung m;
  m.curves = {SpektrumAuf(L"Mic")};
  Messung other;
  other.curves = {SpektrumAuf(L"Mic2")};
  const std::wstring path = Write(L"a.rdt", {m, other});
  ASSERT_TRUE(a.ArchivIndizieren(path.c_str()));
  a.ArchivVergessen(0);
  EXPECT_FALSE(a.MessungIndizieren(path.c_str(), 12345));
  ASSERT_TRUE(a.MessungIndizieren(path.c_str(), positions[1]));
  EXPECT_EQ(a.HatDaten(SpectrumKey(kMic2)), 1u);
  EXPECT_EQ(a.HatDaten(SpectrumKey()), 0u);
  EXPECT_EQ(a.AnzahlMessungen(), 1u);
}

// ---- the user's answers

TEST_F(IndexAssistent, ACancelledTypeQuestionLeavesTheMeasurementWithoutEntries) {
  Messung known;
  known.curves = {SpektrumAuf(L"Mic")};
  Messung unknown = known;
  unknown.type = L"T9";
  const std::wstring path = Write(L"a.rdt", {unknown, known});
  archivindextest::DialogRunner cancel([](HWND d) { uitest::PressButton(d, IDCANCEL); });
  ASSERT_TRUE(a.ArchivIndizieren(path.c_str()));
  EXPECT_EQ(cancel.Runs(), 1);
  EXPECT_EQ(a.AnzahlMessungen(), 2u);
  ASSERT_EQ(a.IndexEintraege().size(), 1u);
  EXPECT_EQ(a.IndexEintraege().begin()->second.messungKey, 1);
}

TEST_F(IndexAssistent, AnAnsweredTypeQuestionIsRememberedByTheService) {
  Messung m;
  m.type = L"T9";
  m.curves = {SpektrumAuf(L"Mic")};
  const std::wstring path = Write(L"a.rdt", {m, m});
  // Type 2 chosen, the bench preselected (known): asked once only.
  archivindextest::DialogRunner answer([&](HWND d) {
    HWND combo = GetDlgItem(d, IDC_IDNAME_TYPE_ID);
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
      if (SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 2)
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    uitest::PressButton(d, IDOK);
  });
  ASSERT_TRUE(a.ArchivIndizieren(path.c_str()));
  EXPECT_EQ(answer.Runs(), 1);
  EXPECT_EQ(a.IdNameService().GetId(CArchivIdNameService::catType, L"T9"), 2);
  EXPECT_EQ(a.HatDaten(QIdx8(2, 1, kRun, kSpectrum, kMic, kFront, kMax, kAcc)), 2u);
}

TEST_F(IndexAssistent, TheClavisDialogsChoicesSkipOrEndTheArchive) {
  Messung m;
  m.curves = {SpektrumAuf(L"New1"), SpektrumAuf(L"New2"), SpektrumAuf(L"Mic"), Track()};
  const std::wstring path = Write(L"a.rdt", {m, m});
  struct Case {
    int button;
    std::size_t entries;
    std::size_t measurements;
    int asked;
  };
  // "Ignore": each unknown spectrum asked; "Ignore all": the rest of the
  // spectra skipped, tracks still read; "Cancel": the archive ends at once.
  for (const Case c : {Case{IDC_IDNAME_IGNORE, 4, 2, 4}, Case{IDC_IDNAME_IGNORE_ALL, 2, 2, 2},
                       Case{IDC_IDNAME_CANCEL_ARCHIVE, 0, 0, 1}}) {
    a.AlleMessungenVergessen();
    archivindextest::DialogRunner press([&](HWND d) { uitest::PressButton(d, c.button); });
    a.ArchivIndizieren(path.c_str());
    EXPECT_EQ(a.IndexEintraege().size(), c.entries) << c.button;
    EXPECT_EQ(a.AnzahlMessungen(), c.measurements) << c.button;
    EXPECT_EQ(press.Runs(), c.asked) << c.button;
  }
}

}  // namespace indexassistenttest
