// The instruments that make tracks from tracks: point-by-point operations of
// two tracks, integration of acceleration order tracks, and the reference
// tracks of a track interval and of a track polygon.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "InstrumentTestSupport.h"
#include "tobrekk/learn/LearnStore.h"

namespace trackcalctest {

using instrumenttest::track_values_t;

// Parameters 40 to 42 are tracks of instrument 2008 over trigger 5 (x from
// 0 to 3000 in steps of 100 by speed signal 11, in rpm, so cell c lies at
// 100·(c + 1)); 90 and 91 combine them. Parameter 70 is an acceleration
// order track of band O1.9 .. O2.1 on location 41, whose speed source is
// signal 11; 95 and 96 integrate it once and twice. 55 is a track interval
// of 40 over cells 5 to 10, 80 a track polygon of 40 with polygon 7; 98 and
// 99 are their reference tracks.
using tables_t = std::map<std::string, std::string>;  // table name -> its rows

// Returns a fresh map on each call, so a test can change or add rows in its own copy before
// handing it to Lake. The rows refer to one another by number: parameter 90, for instance, needs
// its row in TInstrumentParam, its operation in TIpTrackBinOp and its source tracks in
// TIpHoelderTrack.
tables_t Tables() {
  return {
      {"TMode", "\t1 Run\r\n"},
      {"TPhysMode", "\t6 Drive\r\n"},
      {"TModeProperty", "\t1 6 0 -1 0\r\n"},
      {"TRotorSpeedSource", "\t6 41 50\r\n"},
      {"TSpeedSource", "\t50 11\r\n"},
      {"TInstrument",
       "\t2001 SpecTrack\r\n\t2008 Hoelder\r\n\t10000 Interval\r\n\t10001 Polygon\r\n\t11000 Transform\r\n"
       "\t11201 Calc\r\n"},
      {"TChannel", "\t3 Ch3\r\n"},
      {"TLocation", "\t41 Input\r\n"},
      {"TInstrumentParam",
       "\t40 2008 T40 1 0 0\r\n\t41 2008 T41 1 0 0\r\n\t42 2008 T42 1 0 0\r\n\t55 10000 I55 1 0 0\r\n\t70 2001 T70 1 0 0\r\n"
       "\t80 10001 P80 1 0 0\r\n\t90 11201 C90 1 0 0\r\n\t91 11201 C91 1 0 0\r\n\t95 11000 V95 1 0 0\r\n"
       "\t96 11000 D96 1 0 0\r\n\t97 11000 X97 1 0 0\r\n\t98 11000 R98 1 0 0\r\n\t99 11000 R99 1 0 0\r\n"},
      {"TIpHoelderTrack", "\t40 0 5 0\r\n\t41 0 5 0\r\n\t42 0 5 0\r\n"},
      {"TIpSpectralTrack", "\t70 5 -1 5 \"O1.9;O2.1\" -1 -1\r\n"},
      {"TTriggerParam", "\t1 5 1 11 0 0 3000 100 0 2 0 -1 0\r\n"},
      {"TApplicationSignal", "\t11 Speed\r\n"},
      {"TAppSignalProperty", "\t11 0 rpm 1 9 0\r\n"},
      {"TIpTrackBinOp", "\t90 2 2008 40 2008 41 5\r\n\t91 1 2008 41 2008 42 5\r\n"},
      {"TIpTrackTransform", "\t95 1 2001 70 5\r\n\t96 2 2001 70 5\r\n\t98 4 10000 55 5\r\n\t99 4 10001 80 5\r\n"},
      {"TIpTrackInterval", "\t55 3 2008 40 550.0 1050.0 0\r\n"},
      {"TIpPolygonValue", "\t7 50.0 0.0\r\n\t7 550.0 10.0\r\n\t7 560.0 20.0\r\n\t7 1050.0 20.0\r\n"},
      {"TIpTrackPolygon", "\t1 10001 3 -1 80 -1 2 0 40 7 0.0 0 0.0 0.0 0.0 0.0\r\n"},
  };
}

// Has to agree with the trigger number in the track rows of Tables(), because Points stamps it on
// the points it inserts.
constexpr int kTrigger = 5;
// The six numbers are mode, instrument, channel, location, parameter and a last one unused here;
// -1 leaves a place open and appears as "(Nil)" in messages. kA, kB and kC differ just in the
// parameter.
const QClavis kA(1, 2008, 3, -1, 40, -1);
const QClavis kB(1, 2008, 3, -1, 41, -1);
const QClavis kC(1, 2008, 3, -1, 42, -1);
const QClavis kOrder(1, 2001, 3, 41, 70, -1);

// Builds the key of a result in mode 1 and channel 3, the same as the source keys. A track that
// comes from a located source needs that location here too, as with 41 for the integrated order
// track.
QClavis Output(int instrument, int parameter, int location = -1) {
  return QClavis(1, instrument, 3, location, parameter, -1);
}

// The tables with the output keys' rows of <TIpParamAndStore>.
std::string Lake(const std::vector<QClavis>& keys, tables_t tables = Tables()) {
  // The indexing creates the table, since Tables() has no rows of this name. The map was taken by
  // value, so the caller's tables stay as they were.
  std::string& rows = tables["TIpParamAndStore"];
  for (const QClavis& k : keys) {
    rows += "\t";
    for (int e : k.idx) rows += std::to_string(e) + " ";
    // Five zeros complete the row after the six key numbers: Output(11201, 90) gives "1 11201 3 -1
    // 90 -1 0 0 0 0 0".
    rows += "0 0 0 0 0\r\n";
  }
  std::string lake;
  // The map hands out the tables sorted by name, so the text does not keep the order in which
  // Tables() lists them.
  for (const auto& [name, body] : tables) lake += "<" + name + ">: {\r\n" + body + "}\r\n";
  return lake;
}

// Fixture that puts source tracks into m_values and runs one instrument over them. The server has
// to be loaded first, because the output keys and the definitions come from its tables.
class TrackCalc : public instrumenttest::InstrumentTest {
protected:
  // The generation tells in which pass a track counts as new. Sources get 1 by default, which
  // makes them input of pass 1; what that pass stores carries generation 2.
  void Points(const QClavis& key, const track_values_t& points, const CMeasuringUnit& unit = CMeasuringUnit(cuVolt),
              std::uint32_t generation = 1) {
    for (const auto& [cell, value] : points) TrackPoint(key, cell, value, kTrigger, unit, generation);
  }
  // Builds the learn store and the instrument set anew for each call, so nothing but m_values
  // carries over between runs. The keys must be collected before process, which works through
  // them; the answer is that of process.
  bool Run(int instrument, unsigned pass = 1) {
    CTobrekkLearnStore learn(m_values, -1);
    C2ndLevelInstrumentSet set(m_values, learn);
    set.CollectOutputKeys();
    return Instrument(set, instrument).process(pass);
  }
};

// One pair of operand tracks with their generations. An empty expected list means that the run
// must answer false and store nothing.
struct CalcCase {
  const char* what;
  track_values_t a;
  track_values_t b;
  std::uint32_t generationA;
  std::uint32_t generationB;
  track_values_t expected;
};

// Row 90 subtracts operand 2 from operand 1, so {5, 7} less {1, 2} gives {4, 5}. Points are
// matched by rank and not by cell: operand 2 at cells 7 and 8 still gives results at cells 2 and
// 3. Unequal point counts give no track, and at least one operand has to be of generation 1 in
// pass 1.
TEST_F(TrackCalc, PairsThePointsByTheirOrder) {
  ASSERT_TRUE(LoadServer(Lake({Output(11201, 90)})));
  const CalcCase cases[] = {
      {"same cells", {{2, 5}, {3, 7}}, {{2, 1}, {3, 2}}, 1, 1, {{2, 4}, {3, 5}}},
      {"other cells: operand 1's", {{2, 5}, {3, 7}}, {{7, 1}, {8, 2}}, 1, 1, {{2, 4}, {3, 5}}},
      {"one operand of this pass", {{2, 5}, {3, 7}}, {{2, 1}, {3, 2}}, 2, 1, {{2, 4}, {3, 5}}},
      {"operand 2 not listed (generation 0)", {{2, 5}, {3, 7}}, {{2, 1}, {3, 2}}, 1, 0, {{2, 4}, {3, 5}}},
      {"three and four points", {{1, 1}, {2, 2}, {3, 3}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, 1, 1, {}},
      {"neither of this pass", {{2, 5}}, {{2, 1}}, 2, 2, {}},
  };
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The server stays loaded for all cases, so the tracks of the case before have to go, or an
    // old result could satisfy this one.
    m_values.DismissValues();
    // The operands get different units on purpose, so that the unit check below can tell whose
    // unit the result takes.
    Points(kA, c.a, CMeasuringUnit(cuNewton), c.generationA);
    Points(kB, c.b, CMeasuringUnit(cuVolt), c.generationB);
    EXPECT_EQ(Run(11201), !c.expected.empty());
    EXPECT_EQ(TrackValues(Output(11201, 90)), c.expected);
    if (c.expected.empty()) continue;
    const auto* track = FindTrack(Output(11201, 90));
    EXPECT_EQ(track->ValueUnit().unit(), static_cast<std::uint32_t>(cuNewton)) << "operand 1's unit";
    EXPECT_EQ(TrackGeneration(Output(11201, 90)), 2u);
    EXPECT_EQ(track->Points().begin()->second.trigger(), kTrigger);
    EXPECT_EQ(track->context(), 3u);
  }
}

// The answer of process follows the last key that has a combination row, not the sum of all keys.
// Key 92 without a row leaves it alone, and a failure of 91 turns it false although 90 was stored.
TEST_F(TrackCalc, AnswersItsLastCombination) {
  // 90 is 40 - 41, 91 is 41 + 42; 92 has no row.
  ASSERT_TRUE(LoadServer(Lake({Output(11201, 90), Output(11201, 91), Output(11201, 92)})));
  Points(kA, {{2, 5}, {3, 7}});
  Points(kB, {{2, 1}, {3, 2}});
  Points(kC, {{2, 10}, {3, 20}});
  EXPECT_TRUE(Run(11201)) << "a key skipped after the last combination";
  EXPECT_EQ(TrackValues(Output(11201, 91)), (track_values_t{{2, 11}, {3, 22}}));
  m_values.DismissValues();
  Points(kA, {{2, 5}, {3, 7}});
  Points(kB, {{2, 1}, {3, 2}});
  // Three points against the two of track 41 make 91 fail, while 90 keeps its two matching
  // operands.
  Points(kC, {{2, 10}, {3, 20}, {4, 30}});
  EXPECT_FALSE(Run(11201)) << "the last combination failed";
  EXPECT_EQ(TrackValues(Output(11201, 90)), (track_values_t{{2, 4}, {3, 5}})) << "stored all the same";
  EXPECT_TRUE(TrackValues(Output(11201, 91)).empty());
}

// Integration divides by the angular frequency, which follows from the speed at the cell and the
// centre order 2 of the band. Row 95 does it once and row 96 twice, and the unit steps from m/s²
// to m/s to m accordingly.
TEST_F(TrackCalc, IntegratesOrderTracks) {
  ASSERT_TRUE(LoadServer(Lake({Output(11000, 95, 41), Output(11000, 96, 41)})));
  // 600 rpm at cell 5; E = 60 / (2π·2 orders).
  const float once = 60.0f / (2.0f * 3.14159265f * 2.0f) / 600.0f;
  EXPECT_NEAR(once, 0.00796f, 1e-5f);
  Points(kOrder, {{5, 2.0f}}, CMeasuringUnit(cuMetrePerSecond2));
  EXPECT_TRUE(Run(11000));
  ASSERT_EQ(TrackValues(Output(11000, 95, 41)).size(), 1u);
  EXPECT_NEAR(TrackValues(Output(11000, 95, 41))[0].second, 2.0f * once, 1e-6f);
  EXPECT_EQ(FindTrack(Output(11000, 95, 41))->ValueUnit().unit(), static_cast<std::uint32_t>(cuMetrePerSecond));
  // Two integrations give 2 · 0.00796² ≈ 1.27e-4, hence the much tighter tolerance than for one.
  EXPECT_NEAR(TrackValues(Output(11000, 96, 41))[0].second, 2.0f * once * once, 1e-8f);
  EXPECT_EQ(FindTrack(Output(11000, 96, 41))->ValueUnit().unit(), static_cast<std::uint32_t>(cuMetre));
  EXPECT_EQ(TrackGeneration(Output(11000, 96, 41)), 2u);
  // Both rows read track 70, which is of generation 1, so pass 2 finds no new source.
  EXPECT_FALSE(Run(11000, 2));

  // In dB the level falls by 20·log10(1 / E·x) per integration.
  m_values.DismissValues();
  Points(kOrder, {{5, 100.0f}}, CMeasuringUnit(cuMetrePerSecond2, 0, 1, 1e-6f, ufDb));
  EXPECT_TRUE(Run(11000));
  // 1 / 0.00796 is about 125.7, and 20·log10 of that is 41.98 dB, so 100 dB becomes 58.02 and
  // after the second integration 16.03.
  EXPECT_NEAR(TrackValues(Output(11000, 95, 41))[0].second, 100.0f - 41.98f, 0.01f);
  EXPECT_NEAR(TrackValues(Output(11000, 96, 41))[0].second, 100.0f - 2 * 41.98f, 0.02f);
  const auto* metres = FindTrack(Output(11000, 96, 41));
  EXPECT_TRUE(metres->ValueUnit().is_db());
  EXPECT_EQ(metres->ValueUnit().unit(), static_cast<std::uint32_t>(cuMetre));
  EXPECT_TRUE(m_messages.empty());
}

// Two refusals, each with a message and the answer false: a track whose unit is not m/s², and a
// speed source on another signal than the trigger's.
TEST_F(TrackCalc, IntegrationRefusesWhatItCannotIntegrate) {
  ASSERT_TRUE(LoadServer(Lake({Output(11000, 95, 41)})));
  Points(kOrder, {{5, 2.0f}}, CMeasuringUnit(cuGravity));
  EXPECT_FALSE(Run(11000));
  EXPECT_TRUE(TrackValues(Output(11000, 95, 41)).empty());
  EXPECT_EQ(m_messages, (std::vector<std::wstring>{L"CTrackTracks::Integration(): Can only process tracks in "
                                                   L"'m/s\u00B2' for Clavis Run / Transform / Ch3 / Input / V95 / "
                                                   L"(Nil)\n"}));
  // Another speed signal drives the grid than the order source's.
  m_messages.clear();
  tables_t otherSignal = Tables();
  // The trigger row runs on signal 11, so naming signal 12 here breaks the match that the speed at
  // a cell relies on.
  otherSignal["TSpeedSource"] = "\t50 12\r\n";
  ASSERT_TRUE(LoadServer(Lake({Output(11000, 95, 41)}, otherSignal)));
  m_values.DismissValues();
  Points(kOrder, {{5, 2.0f}}, CMeasuringUnit(cuMetrePerSecond2));
  EXPECT_FALSE(Run(11000));
  ASSERT_EQ(m_messages.size(), 1u);
  // rfind from position 0 tests the beginning of the message alone; the key's names after it are
  // left open.
  EXPECT_EQ(m_messages[0].rfind(L"CTrackTracks::Integration(): Speed source doesn't fit trigger source for Clavis", 0),
            0u);
}

// Interval 55 need not be an output key: its row in TIpTrackInterval is enough for the
// transformation. The points reach beyond the interval on both sides, so a mean over the whole
// track would be 6 and not (5 + ... + 10) / 6 = 7.5.
TEST_F(TrackCalc, ReferenceOfATrackInterval) {
  ASSERT_TRUE(LoadServer(Lake({Output(11000, 98)})));
  track_values_t points;
  for (std::int64_t cell = 0; cell <= 12; ++cell) points.emplace_back(cell, static_cast<float>(cell));
  Points(kA, points);
  EXPECT_TRUE(Run(11000));
  // The mean of cells 5 to 10, one cell before each end.
  EXPECT_EQ(TrackValues(Output(11000, 98)), (track_values_t{{4, 7.5f}, {9, 7.5f}}));
  EXPECT_EQ(FindTrack(Output(11000, 98))->ValueUnit().unit(), static_cast<std::uint32_t>(cuVolt));
  EXPECT_TRUE(m_messages.empty());
}

// The reference comes from the polygon's corners, not from the track's values, which are all 1.
// The corners at 50, 550, 560 and 1050 rpm fall into cells 0, 5, 5 and 10, so the first segment
// climbs from 0 to 10 over five cells.
TEST_F(TrackCalc, ReferenceOfATrackPolygon) {
  ASSERT_TRUE(LoadServer(Lake({Output(10001, 80), Output(11000, 99)})));
  track_values_t points;
  for (std::int64_t cell = 0; cell <= 10; ++cell) points.emplace_back(cell, 1.0f);
  Points(kA, points);
  EXPECT_TRUE(Run(11000));
  // Cells 0 to 5 rise by 2; the segments from cell 5 to 5 and 5 to 10 store
  // cell 5 again, the last one staying.
  const track_values_t reference{{0, 0},  {1, 2},  {2, 4},  {3, 6},  {4, 8}, {5, 20},
                                 {6, 20}, {7, 20}, {8, 20}, {9, 20}, {10, 20}};
  EXPECT_EQ(TrackValues(Output(11000, 99)), reference);
  EXPECT_TRUE(m_messages.empty());

  // The polygon value stored for every channel: its entry matches the
  // source key by its -1.
  ASSERT_TRUE(LoadServer(Lake({QClavis(1, 10001, -1, -1, 80, -1), Output(11000, 99)})));
  // Makes sure that a lookup by the exact key finds nothing; otherwise the run below could succeed
  // without the match by -1.
  ASSERT_EQ(CQtParamInstance().IpTrackPolygon().count(Output(10001, 80)), 0u);
  m_values.DismissValues();
  Points(kA, points);
  EXPECT_TRUE(Run(11000));
  EXPECT_EQ(TrackValues(Output(11000, 99)), reference);
  EXPECT_TRUE(m_messages.empty());
}

// Runs the whole set through RunPasses instead of one instrument, because this is about the order
// in which the instruments follow each other.
TEST_F(TrackCalc, DerivedTracksAreSourcesOfTheNextInstruments) {
  // 93 takes 40 less its reference track 99, which the transformation makes
  // earlier in the same pass.
  tables_t tables = Tables();
  tables["TInstrumentParam"] += "\t93 11201 C93 1 0 0\r\n";
  tables["TIpTrackBinOp"] += "\t93 2 2008 40 11000 99 5\r\n";
  ASSERT_TRUE(LoadServer(Lake({Output(10001, 80), Output(11000, 99), Output(11201, 93)}, tables)));
  track_values_t points;
  for (std::int64_t cell = 0; cell <= 10; ++cell) points.emplace_back(cell, 1.0f);
  Points(kA, points);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  set.RunPasses();
  // Track 40 is 1 everywhere, so the result is 1 less the reference: 1 - 2 = -1 at cell 1 and 1 -
  // 20 = -19 from cell 5 on.
  EXPECT_EQ(TrackValues(Output(11201, 93)), (track_values_t{{0, 1}, {1, -1}, {2, -3}, {3, -5}, {4, -7}, {5, -19},
                                                            {6, -19}, {7, -19}, {8, -19}, {9, -19}, {10, -19}}));
  // The polygon value of 80 is there too: the largest deviation above.
  ASSERT_NE(Single(Output(10001, 80)), nullptr);
  EXPECT_TRUE(m_messages.empty());
}

// Three keys fail for three reasons: an unknown transformation 3, an interval without a row, and a
// reference asked of a plain track of instrument 2008. The messages come in key order, so one
// failing key does not stop those after it.
TEST_F(TrackCalc, TransformsReportWhatTheyCannotRead) {
  tables_t tables = Tables();
  tables["TIpTrackTransform"] = "\t97 3 2008 40 5\r\n\t98 4 10000 55 5\r\n\t99 4 2008 40 5\r\n";
  // The table is still written, but without rows, so loading succeeds and the gap shows up when
  // the transformation looks for interval 55.
  tables["TIpTrackInterval"] = "";
  ASSERT_TRUE(LoadServer(Lake({Output(11000, 97), Output(11000, 98), Output(11000, 99)}, tables)));
  Points(kA, {{1, 1}});
  EXPECT_FALSE(Run(11000));
  EXPECT_EQ(m_messages, (std::vector<std::wstring>{
                            L"QSvTrackEval::TracksFromTrack(): Invalid transformation '3' for Clavis Run / Transform / "
                            L"Ch3 / (Nil) / X97 / (Nil)\n",
                            L"CTrackTracks::TrackTable(): No IpSvTrackInterval for Clavis Run / Transform / Ch3 / "
                            L"(Nil) / R98 / (Nil)\n",
                            L"CTrackTracks::TrackTable(): Mode 'Reference' not supported for Clavis Run / Transform / "
                            L"Ch3 / (Nil) / R99 / (Nil)\n"}));
}

}  // namespace trackcalctest
