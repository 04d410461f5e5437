// Which data of the value store the storage module puts into the archive's
// stores: the test-step filter, the storage strategy and external values,
// the history entries, and the references and limits of tracks built from
// the parameter tables.

#include <gtest/gtest.h>

#include "StorageModuleFixture.h"

#include <undrava/SigCurveExt.h>
#include <undrava/VisDataHelper.h>
#include <undrava/VisDataVector.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace datakindtest {

// Spectra 2500/11 archived under strategy bit 1, 2500/12 and 2500/13 under
// bit 4 only, 2500/13 external. Intervals 51 and 52 belong to track
// parameter 70, as polygon 7 does through parameter 90 (instrument 10001)
// at the locations 2 and 3.
class DataKindArchivingTest : public storagetest::StorageModuleTest {
protected:
  // A TIpParamAndStore row starts with its key in the order of QClavis: mode, instrument, channel,
  // location, parameter, sensor. The last number but one is the storage mask, 1 for parameter 11
  // and 4 for 12 and 13. Parameter 14 has no row there. The points and keys expected in several
  // tests come straight from these rows.
  std::string MoreTables() const override {
    return "<TLocation>: {\r\n\t2 L2\r\n\t3 L3\r\n}\r\n"
           "<TInstrumentParam>: {\r\n\t11 2500 S11 2 0 0\r\n\t12 2500 S12 2 0 0\r\n\t13 2500 S13 2 0 0\r\n"
           "\t14 2500 S14 2 0 0\r\n}\r\n"
           "<TIpParamAndStore>: {\r\n"
           "\t1 2500 3 -1 11 -1 0 0 0 1 0\r\n\t3 2500 3 -1 11 -1 0 0 0 1 0\r\n"
           "\t1 2500 3 -1 12 -1 0 0 0 4 0\r\n\t1 2500 3 -1 13 -1 0 0 0 4 0\r\n"
           "\t1 10000 3 -1 51 -1 0 0 0 1 0\r\n\t1 10000 3 -1 52 -1 0 0 0 1 0\r\n"
           "\t1 10001 3 2 90 -1 0 0 0 1 0\r\n\t1 10001 3 3 90 -1 0 0 0 1 0\r\n}\r\n"
           "<TClavisUserNames>: {\r\n\t2500 3 -1 -1 13 Outside 0 0\r\n}\r\n"
           "<TIpTrackInterval>: {\r\n\t51 0 5001 70 10.0 20.0 0\r\n\t52 0 5001 70 30.0 40.0 0\r\n}\r\n"
           "<TIpTrackPolygon>: {\r\n\t1 10001 3 -1 90 -1 0 0 70 7 0.0 0 0.0 0.0 0.0 0.0\r\n}\r\n"
           "<TIpPolygonValue>: {\r\n\t7 1.0 5.0\r\n\t7 2.0 6.0\r\n}\r\n"
           // Spectrum parameter 11's trigger varies over the speed: the cells of its tracks.
           "<TIpSpectrum>: {\r\n\t11 7 0 1000 0\r\n}\r\n"
           "<TTriggerParam>: {\r\n\t1 7 1 11 0 1000 3000 100 0 2 0 -1 0\r\n}\r\n"
           "<TApplicationSignal>: {\r\n\t11 Speed\r\n}\r\n"
           "<TAppSignalProperty>: {\r\n\t11 0 x 1 5 3\r\n}\r\n";
  }

  // The level ends up as the curve's first sample, so a test can tell from an archived curve which
  // insertion it came from.
  void InsertSpectrum(const QClavis& key, float level) { m_values.InsertSigCurve(key, Spectrum(key, level), 1); }

  // The key has to be written into the scalar, since Insert is not given one. The limit matters
  // for the interval pulses, whose height it sets when it is not 0.
  void InsertSingle(const QClavis& key, float value, float limit) {
    CMeasuringResultLimitScalar s(value);
    s.clavis() = key.idx;
    s.SetStdLimit(limit);
    s.Unit() = CMeasuringUnit(cuVolt);
    m_values.Insert(s, 1);
  }

  // The end-spectrum store the module filled for the key, under its own or
  // the given test-step text; null when there is none with data.
  CCurveStore* Filled(const QClavis& key, const wchar_t* mode = nullptr) {
    CQtParamInstance& p = m_module->ParamInstance();
    // The archive's stores are found by names, so each element of the key is translated first.
    // Only the mode can be replaced, because history entries stand under names such as "M1 [1]".
    CCurveStore* store = m_module->Extraktor()->CurveChunk()->FindeKurve(
        mode ? mode : p.ModeName(key.Mode()), p.ChannelName(key.Channel()), p.LocationName(key.Location()),
        p.InstrumentName(key.Instrument()), p.InstrumentParamName(key.Parameter()),
        p.ApplicationSignalName(key.ApplicationSignal()));
    return store && store->HasData() ? store : nullptr;
  }

  // Runs the spectrum step without the rest of the archiving. The keys are collected beforehand,
  // with false so that no ended test step narrows them; depth is an upper bound on the history
  // entries taken.
  void Archive(int depth) {
    m_module->VorhandeneClavisseSammeln(false);
    m_module->SpektrenArchivieren(&m_values, depth);
  }

  // A plain vector lets a test compare a whole list of points at once, order included.
  static std::vector<std::pair<float, float>> Points(const CSigPairs& pairs) {
    std::vector<std::pair<float, float>> points;
    for (std::size_t i = 0; i < pairs.NPaare(); ++i)
      points.push_back(pairs.Point(i));
    return points;
  }
};

// The elements are mode, instrument, channel, location, parameter and sensor, with -1 for an unset
// one. The first two keys differ only in the mode, the others from the first only in the
// parameter.
const QClavis kStored(1, 2500, 3, -1, 11, -1);
const QClavis kStoredThree(3, 2500, 3, -1, 11, -1);
const QClavis kMaskFour(1, 2500, 3, -1, 12, -1);
const QClavis kExternal(1, 2500, 3, -1, 13, -1);
const QClavis kUnlisted(1, 2500, 3, -1, 14, -1);

// A spectrum is taken when its mask shares a bit with the strategy: 1 & 3 is 1, so kStored goes
// in, but 4 & 3 is 0, so kMaskFour stays out. kExternal has mask 4 as well and still goes in under
// strategies 1 and 3, while kUnlisted needs the option to store everything.
TEST_F(DataKindArchivingTest, WhichSpectraAreTaken) {
  struct Case {
    const char* what;
    unsigned strategy;
    bool storeAll;
    std::vector<QClavis> taken, skipped;
  } cases[] = {
      {"strategy 1", 1, false, {kStored, kExternal}, {kMaskFour, kUnlisted}},
      {"store mask 4 under strategy 3: only the external one", 3, false, {kStored, kExternal}, {kMaskFour, kUnlisted}},
      {"strategy 4", 4, false, {kMaskFour, kExternal}, {kStored, kUnlisted}},
      {"store all measured data", 1, true, {kStored, kMaskFour, kExternal, kUnlisted}, {}},
  };
  for (const QClavis& key : {kStored, kMaskFour, kExternal, kUnlisted})
    InsertSpectrum(key, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Curves left from the case before would still be found and could hide a spectrum that was not
    // taken this time.
    m_module->ResetContent();
    McSetSpeicherstrategie(c.strategy);
    m_module->Optionen().storeAllMeasuredData = c.storeAll ? 1 : 0;
    m_module->Extraktor()->ArchivOeffnenLS(CString((m_directory + L"a.rdt").c_str()), true, true);
    // The module takes strategy and options when it archives.
    m_module->AlleDatenArchivieren(false);
    for (const QClavis& key : c.taken)
      EXPECT_NE(Filled(key), nullptr) << key.Parameter();
    for (const QClavis& key : c.skipped)
      EXPECT_EQ(Filled(key), nullptr) << key.Parameter();
  }
}

// The names of keys in turn are looked up only where an element changed:
// every store and curve carries the names of its own key, whichever
// elements changed from the key before and whichever keys were passed over.
TEST_F(DataKindArchivingTest, SpectraInTurnCarryTheNamesOfTheirOwnKeys) {
  // Makes 2 * 2 * 3 * 3 * 2 = 72 keys. The sensor changes with every key and the mode only once,
  // so neighbours differ in one to five elements.
  std::vector<QClavis> keys;
  for (int mode : {1, 3})
    for (int channel : {-1, 3})
      for (int location : {-1, 2, 3})
        for (int parameter : {11, 13, 14})
          for (int sensor : {-1, 11})
            keys.emplace_back(mode, 2500, channel, location, parameter, sensor);
  for (const QClavis& key : keys)
    InsertSpectrum(key, 1.0f);
  CQtParamInstance& p = m_module->ParamInstance();
  for (const bool storeAll : {true, false}) {
    SCOPED_TRACE(storeAll ? "all stored" : "some passed over");
    m_module->ResetContent();
    McSetSpeicherstrategie(1);
    m_module->Optionen().storeAllMeasuredData = storeAll ? 1 : 0;
    m_module->Extraktor()->ArchivOeffnenLS(CString((m_directory + L"a.rdt").c_str()), true, true);
    m_module->AlleDatenArchivieren(false);
    int filled = 0;
    for (const QClavis& key : keys) {
      CCurveStore* store = Filled(key);
      // Keys with parameter 14, for example, are passed over under strategy 1. A name wrongly kept
      // from such a key would show in the next store that is filled.
      if (!store)
        continue;
      ++filled;
      const CString name = CString(p.LocationName(key.Location())) + L" " + p.ChannelName(key.Channel());
      EXPECT_EQ(CString(store->Kurve()->Name()), name) << key.Mode() << key.Location() << key.Parameter();
      EXPECT_EQ(store->UserIfName(), store->Bezeichnung());
      EXPECT_EQ(store->UserIfNameNL(), store->Bezeichnung());
    }
    // All 72 are found exactly when everything is stored, so the second round is sure to have
    // gaps; the check after it makes sure that the round compared at least one store.
    EXPECT_EQ(filled == static_cast<int>(keys.size()), storeAll);
    EXPECT_GT(filled, 0);
  }
}

TEST_F(DataKindArchivingTest, AMilestoneTakesTheEndedTestStepAndTheHistoryOfAll) {
  m_values.SetHistoryDepth(3);
  InsertSpectrum(kStored, 1.0f);
  // Puts level 1 into the history, so that mode 1 has both a history entry and, after the next
  // insertion, a current value of 2.
  m_values.CopyToHistoryStore();
  InsertSpectrum(kStored, 2.0f);
  InsertSpectrum(kStoredThree, 3.0f);
  m_module->Optionen().history = 1;
  m_module->Optionen().historyDepth = 3;
  m_module->Verbose(true);
  // Mode 3 becomes the ended test step. The true given to AlleDatenArchivieren limits the current
  // values to that step, yet the history entry of mode 1 is still taken.
  m_module->OnEndNormalMode(3, nullptr, nullptr, nullptr);
  m_module->Extraktor()->ArchivOeffnenLS(CString((m_directory + L"a.rdt").c_str()), true, true);
  m_module->AlleDatenArchivieren(true);
  EXPECT_EQ(Filled(kStored), nullptr);
  EXPECT_NE(Filled(kStoredThree), nullptr);
  EXPECT_NE(Filled(kStored, L"M1 [1]"), nullptr);
  // Verbose: the skipped current value is named.
  const std::wstring text = L"' not stored in archive because test step was not measured.\n";
  int skipped = 0;
  // The messages are told apart by their ending. The sizes are compared first because the unsigned
  // difference would wrap for a shorter message and make compare throw.
  for (const auto& m : m_messages)
    skipped += m.text.size() > text.size() && m.text.compare(m.text.size() - text.size(), text.size(), text) == 0;
  EXPECT_EQ(skipped, 1);
}

TEST_F(DataKindArchivingTest, HistoryDepthThreeWithTwoEntriesGivesTwo) {
  m_values.SetHistoryDepth(3);
  for (float level : {1.0f, 2.0f}) {
    InsertSpectrum(kStored, level);
    m_values.CopyToHistoryStore();
  }
  // This value is never copied to the history, so the newest history entry remains the one with
  // level 2.
  InsertSpectrum(kStored, 3.0f);
  struct Case {
    const char* what;
    int byCounter;
    std::vector<std::wstring> modes;
  } cases[] = {
      {"numbered from the newest", 0, {L"M1 [1]", L"M1 [2]"}},
      {"numbered by their counters", 1, {L"M1 [0]", L"M1 [1]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_module->ResetContent();
    m_module->Optionen().internalHistoryIndex = c.byCounter;
    Archive(3);
    for (const std::wstring& mode : c.modes)
      EXPECT_NE(Filled(kStored, mode.c_str()), nullptr) << std::string(CStringA(mode.c_str()));
    // Only two entries exist, so a depth of 3 must not produce a third under either way of
    // numbering.
    EXPECT_EQ(Filled(kStored, L"M1 [3]"), nullptr);
  }
  // The newest history entry under [1] holds the second spectrum.
  m_module->ResetContent();
  // The last case left the numbering by counters switched on; here [1] has to mean the newest
  // entry.
  m_module->Optionen().internalHistoryIndex = 0;
  Archive(3);
  const CCurveStore* newest = Filled(kStored, L"M1 [1]");
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->Kurve()->FData()[0], 2.0f);
}

TEST_F(DataKindArchivingTest, IntervalPulsesFollowTheReferencePolygon) {
  const QClavis track(1, 5001, 3, 2, 70, -1);
  struct Case {
    const char* what;
    float limit;
    bool withValue;
    float height;
  } cases[] = {
      {"a limit of 0 gives 60", 0.0f, true, 60.0f},
      {"a limit of 25 gives 25", 25.0f, true, 25.0f},
      {"no single value gives 40", 0.0f, false, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the value of interval 51 from the case before would remain, and the last case
    // would get a height of 25, not 40.
    m_values.DismissValues();
    // The single values that announce intervals and polygons of this key.
    InsertSingle(QClavis(1, 10000, 3, -1, 59, -1), 1.0f, 0.0f);
    // The polygon needs a value of its own parameter, 90, at the track's location. For the
    // intervals a value of parameter 59 is enough, though it is neither 51 nor 52: a value of 51
    // itself only decides the height of that pulse.
    InsertSingle(QClavis(1, 10001, 3, 2, 90, -1), 1.0f, 0.0f);
    if (c.withValue)
      InsertSingle(QClavis(1, 10000, 3, -1, 51, -1), 1.0f, c.limit);
    m_module->VorhandeneClavisseSammeln(false);
    CSigPairs pairs;
    EXPECT_EQ(m_module->TrackPolygonReferenzBilden(track, pairs), 2u);
    // The intervals are added behind the polygon's points, and the result counts them all: 2 of
    // the polygon, a drop to 0 at x = 2, and 4 for each interval. Interval 52 has no single value
    // in any case, so its pulse stays at 40.
    EXPECT_EQ(m_module->TrackIntervallReferenzBilden(track, pairs, true), 11u);
    const float h = c.height;
    EXPECT_EQ(Points(pairs), (std::vector<std::pair<float, float>>{{1, 5}, {2, 6}, {2, 0}, {10, 0}, {10, h}, {20, h},
                                                                    {20, 0}, {30, 0}, {30, 40}, {40, 40}, {40, 0}}));
  }
  // Without the announcing single values nothing is built.
  m_values.DismissValues();
  // The keys are collected again after the values are dismissed, because the two builders go by
  // the collected keys and those of the last case would still announce the track.
  m_module->VorhandeneClavisseSammeln(false);
  CSigPairs pairs;
  EXPECT_EQ(m_module->TrackPolygonReferenzBilden(track, pairs), 0u);
  EXPECT_EQ(m_module->TrackIntervallReferenzBilden(track, pairs, false), 0u);
}

TEST_F(DataKindArchivingTest, ShiftForceLimitsAreMirroredAtOddLocations) {
  // Polygon 7 runs from (1, 5) to (2, 6) and gets a point at 0 on either side, which makes 4
  // points. Location 3 is odd, so its heights become -5 and -6; location 2 keeps them.
  struct Case {
    int location;
    float sign;
  } cases[] = {{3, -1.0f}, {2, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    CSigPairs pairs;
    EXPECT_EQ(m_module->SchaltkraftGrenzeBilden(QClavis(1, 5000, 3, c.location, 70, -1), pairs, &m_values), 4u);
    const float s = c.sign;
    EXPECT_EQ(Points(pairs), (std::vector<std::pair<float, float>>{{1, 0}, {1, 5 * s}, {2, 6 * s}, {2, 0}}));
  }
  // A location without parameter polygon: nothing.
  CSigPairs pairs;
  EXPECT_EQ(m_module->SchaltkraftGrenzeBilden(QClavis(1, 5000, 3, 4, 70, -1), pairs, &m_values), 0u);
}

TEST_F(DataKindArchivingTest, CollectedKeysFollowTheEndedTestStep) {
  InsertSpectrum(kStored, 1.0f);
  InsertSpectrum(kStoredThree, 1.0f);
  InsertSingle(QClavis(1, 10000, 3, -1, 51, -1), 1.0f, 0.0f);
  m_module->OnEndNormalMode(3, nullptr, nullptr, nullptr);
  // With true only values of mode 3 are collected. The single value belongs to mode 1, so
  // instrument 10000 has an empty reference set until the keys are collected with false.
  m_module->VorhandeneClavisseSammeln(true);
  EXPECT_EQ(m_module->MeasuredModes(), (std::set<int>{3}));
  EXPECT_TRUE(m_module->ReferenceSet(10000, 0).empty());
  m_module->VorhandeneClavisseSammeln(false);
  EXPECT_EQ(m_module->MeasuredModes(), (std::set<int>{1, 3}));
  // The second argument picks the element: 0 gives the modes and 1 the channels in which the
  // instrument has values, here 1 and 3 from the single value's key.
  EXPECT_EQ(m_module->ReferenceSet(10000, 0), (std::set<int>{1}));
  EXPECT_EQ(m_module->ReferenceSet(10000, 1), (std::set<int>{3}));
  // No value was inserted for kExternal; the answer comes from its row in the parameter tables.
  EXPECT_TRUE(m_module->IstExternerWert(kExternal));
  EXPECT_FALSE(m_module->IstExternerWert(kStored));
}

TEST_F(DataKindArchivingTest, CollectedKeysHoldEveryElementAndPairOfTheValues) {
  // Parameters repeating per channel, channels and locations coming back
  // out of order, unset elements, spectra and single values mixed.
  std::vector<QClavis> keys;
  // Makes 72 keys. Parameter 14 belongs to instrument 10000 and goes in as a single value, so 18
  // single values lie between 54 spectra; only channel 5 carries a sensor.
  for (int mode : {3, 1})
    for (int channel : {7, 3, 5})
      for (int location : {-1, 2, 3})
        for (int parameter : {14, 11, 13, 12})
          keys.push_back(QClavis(mode, parameter == 14 ? 10000 : 2500, channel, location, parameter,
                                 channel == 5 ? 11 : -1));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].Instrument() == 2500)
      InsertSpectrum(keys[i], static_cast<float>(i));
    else
      InsertSingle(keys[i], static_cast<float>(i), 0.0f);
  }
  // The expected sets are worked out key by key, apart from the module. Unset elements are left
  // out, and a location and channel count as a pair only when the location is set, whereas
  // instrument and parameter always do.
  CClavisSet expected;
  for (const QClavis& key : keys) {
    for (unsigned e = 0; e < Clavis::KeySize; ++e)
      if (key.idx[e] != Clavis::Any)
        expected[e].insert(key.idx[e]);
    if (key.Location() != Clavis::Any)
      expected.LocaChanSet().insert({key.Location(), key.Channel()});
    expected.InstrParamSet().insert({key.Instrument(), key.Parameter()});
  }
  m_module->VorhandeneClavisseSammeln(false);
  const CClavisSet& collected = m_module->CollectedKeys();
  for (unsigned e = 0; e < Clavis::KeySize; ++e)
    EXPECT_EQ(collected[e], expected[e]) << "element " << e;
  EXPECT_EQ(collected.LocaChanSet(), expected.LocaChanSet());
  EXPECT_EQ(collected.InstrParamSet(), expected.InstrParamSet());
}

TEST_F(DataKindArchivingTest, AScalarTrackBecomesATrackOfAWunekMeasurement) {
  // The five points share one key and differ in their cell, so they form a single track with the
  // values 10 to 14; cell 4 has to come back as 14.
  for (int cell = 0; cell < 5; ++cell) {
    CMeasuringResultLimitScalar point(static_cast<float>(10 + cell));
    point.clavis() = kStored.idx;
    point.cell() = cell;
    point.Unit() = CMeasuringUnit(cuVolt);
    m_values.InsertTrackScalarPoint(point, 1);
  }
  // The strategy is taken when the module archives.
  McSetSpeicherstrategie(1);
  const CString path((m_directory + L"a.rdt").c_str());
  m_module->Extraktor()->ArchivOeffnenLS(path, true, true);
  m_module->AlleDatenArchivieren(false);
  CGtrValMonStore* tracks = m_module->Extraktor()->TracksChunk();
  EXPECT_TRUE(tracks->IstWunekMessung());
  CQtParamInstance& p = m_module->ParamInstance();
  const CGtrVMCStore* track = tracks->FindeVmc(p.ModeName(1), p.ChannelName(3), p.LocationName(-1),
                                               p.InstrumentName(2500), p.InstrumentParamName(11));
  ASSERT_NE(track, nullptr);
  ASSERT_EQ(track->DieDaten()->NPaare(), 5u);
  EXPECT_EQ(track->DieDaten()->Wert(4), 14.0f);
  // Without a record that stores it, a track is left out, and said so when verbose.
  McSetSpeicherstrategie(4);
  m_module->Verbose(true);
  // Only the messages of the second run may count. The track's mask is 1, and 1 & 4 is 0, so that
  // run leaves it out.
  m_messages.clear();
  m_module->Extraktor()->ArchivOeffnenLS(path, true, true);
  m_module->AlleDatenArchivieren(false);
  const std::wstring text = L"' not written into archive: storing switched off in parameter database.\n";
  int said = 0;
  // The size comparison has to stand before substr, whose start would otherwise wrap for a short
  // message and make it throw.
  for (const auto& m : m_messages)
    said += m.text.rfind(L"Track '", 0) == 0 && m.text.size() > text.size() &&
            m.text.substr(m.text.size() - text.size()) == text;
  EXPECT_EQ(said, 1);
}

// A spectrum goes into its curve without a copy: the curve, and a store's
// curve assigned from it, must be left as the copy into a vector and the
// vector's transfer leave them, also for a curve that held a longer, named
// curve before and an extended one.
TEST(DataKindSpectrumCopy, TheOneCopyLeavesTheCurveAsTheTransferThroughAVector) {
  struct Case {
    std::uint32_t samples;
    float delta;
    commonUnits x, y;
    bool extended;
    bool heldBefore;
    bool compression;
  };
  const Case cases[] = {
      {8, 0.5f, cuHertz, cuVolt, false, false, 1},   {1024, 0.25f, cuHertz, cuVolt, false, true, 1},
      {3, 2.0f, cuSecond, cuNewton, true, true, 0},  {1, 1.0f, cuHertz, cuNewton, true, false, 1},
      {700, 0.1f, cuSecond, cuVolt, false, true, 0},
  };
  // Puts the bytes a curve writes and the values its getters return into one comparable pair, so a
  // difference in either shows.
  auto state = [](const CSigCurve& c) {
    CMemFile file;
    c.WriteToFile(file, 2);
    const auto n = static_cast<std::size_t>(file.GetLength());
    std::string bytes(n, '\0');
    // Writing leaves the position at the end. Without going back Read would get nothing, and two
    // files of equal length would compare as equal whatever they hold.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(n));
    std::wstring text = std::wstring(c.Name()) + L"|" + c.ExtName().GetString() + L"|" +
                        std::to_wstring(c.ScaleFactor()) + L"|" + std::to_wstring(c.XMin()) + L"|" +
                        std::to_wstring(c.XMax()) + L"|" + std::to_wstring(c.DLen()) + L"|";
    for (std::size_t i = 0; i < c.DLen(); ++i)
      text += std::to_wstring(c.FData()[i]) + L" ";
    return std::make_pair(bytes, text);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.samples);
    CDescription d;
    d.XDims(1);
    d.YDims(1);
    // Length, step and units are set before the signal is made from the description, as the loop
    // below writes that many samples into it.
    d.X(0).Len(k.samples);
    d.X(0).Delta(k.delta);
    d.X(0).Unit() = CMeasuringUnit(k.x);
    d.Y(0).Unit() = CMeasuringUnit(k.y);
    CSignalieee32 signal(d);
    // The values lie between 0.5 and 1.5, and as 101 is prime, 101 samples in a row all differ:
    // sample 3 has 111 % 101 = 10 and becomes 0.6.
    for (std::uint32_t i = 0; i < k.samples; ++i)
      signal.begin()[i] = 0.5f + static_cast<float>((i * 37u) % 101u) * 0.01f;
    // Called once for each way of copying, so that both start from equal curves. The earlier
    // content has 2000 samples, more than any case, with its own names, scale and range, so that
    // leftovers take part in the comparison.
    auto make = [&] {
      std::unique_ptr<CSigCurve> c(k.extended ? new CSigCurveExt : new CSigCurve);
      c->SetFileCompression(k.compression);
      if (k.heldBefore) {
        c->Resize(2000);
        for (std::size_t i = 0; i < 2000; ++i)
          c->SetAt(i, 9.0f);
        c->SetName(L"before");
        c->SetExtName(CString(L"ext"));
        c->SetScaleFactor(2.0f);
        c->SetXMinMax(5.0f, 6.0f);
      }
      return c;
    };
    std::unique_ptr<CSigCurve> plain = make();
    CVisDataVector vector;
    // This is the way to compare with. CopyCurve is given only the samples, their number, the
    // start and the step, so the units are set separately before the transfer.
    vector.CopyCurve(static_cast<const float*>(signal.data()), k.samples, 0.0f, d.X(0).Delta());
    vector.XUnit() = CMeasuringUnit(d.X(0).Unit());
    vector.YUnit() = CMeasuringUnit(d.Y(0).Unit());
    CVisDataHelper::TransferToSigCurve(&vector, plain.get(), true);
    std::unique_ptr<CSigCurve> direct = make();
    ASSERT_TRUE(CStorageModule::SpektrumUebernehmen(signal, *direct));
    EXPECT_EQ(state(*direct), state(*plain));
    // Assigning both curves to fresh ones also compares what an assignment passes on, which a look
    // at the two sources alone would not cover.
    CSigCurveExt fromPlain;
    CSigCurveExt fromDirect;
    fromPlain = *plain;
    fromDirect = *direct;
    EXPECT_EQ(state(fromDirect), state(fromPlain));
    // The store's copy holds the samples of its own.
    EXPECT_NE(fromDirect.FData(), static_cast<const float*>(signal.data()));
  }
  // A signal without samples leaves the curve as it was.
  CSigCurve untouched;
  untouched.SetName(L"kept");
  EXPECT_FALSE(CStorageModule::SpektrumUebernehmen(CSignalieee32(), untouched));
  EXPECT_STREQ(untouched.Name(), L"kept");
}

}  // namespace datakindtest
