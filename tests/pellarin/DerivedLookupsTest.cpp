// The lookups a load derives from the tables: channel inheritance, track
// polygons, the trigger of each instrument parameter and the order sources
// of the rotors, asked through the facade and the distillate.

#include "support/StoreLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace derivedlookupstest {

namespace {

using pellarintest::StoreLoadingTest;
using Source = StoreLoadingTest::Source;
using Facade = CQtParamInstance;
using Lines = std::vector<std::wstring>;

class DerivedLookups : public StoreLoadingTest {
protected:
  Facade Loaded(const std::string& text, Source source = Source::lake) {
    EXPECT_TRUE(Load(source, text));
    return Facade(m_store.get());
  }
  const CQtDistillate& Derived() const { return m_store->Distillate(); }
  int Said(const std::wstring& text, PrWin::Category category, PrWin::Style style) const {
    int count = 0;
    for (const auto& m : m_messages)
      count += m.text == text && m.category == category && m.style == style;
    return count;
  }
};

// ----------------------------------------------------------- channels

// Channel 5 inherits from 3 in mode 7 and from 2 elsewhere, 2 from 1;
// 8 and 9 inherit from each other.
const char kDlChannels[] =
    "<TMode>: {\r\n\t1 Run\r\n\t7 Coast\r\n}\r\n"
    "<TChannel>: {\r\n\t1 A\r\n\t2 B\r\n\t3 C\r\n\t5 E\r\n\t8 H\r\n\t9 I\r\n}\r\n"
    "<TChannelInheritance>: {\r\n\t2 -1 1\r\n\t5 -1 2\r\n\t5 7 3\r\n\t8 -1 9\r\n\t9 -1 8\r\n}\r\n"
    "<TChannelProperty>: {\r\n\t1 0 -1\r\n\t2 4 -1\r\n\t3 2 -1\r\n\t5 1 -1\r\n\t8 1 -1\r\n\t9 2 -1\r\n}\r\n";

TEST_F(DerivedLookups, ChannelsInheritPerModeUpToTheirBaseChannel) {
  const Facade facade = Loaded(kDlChannels);
  struct {
    int mode, channel, parent, base, flags;
  } const cases[] = {
      {7, 5, 3, 3, 1 | 2},      // the mode's own row wins
      {1, 5, 2, 1, 1 | 4 | 0},  // the row for every mode: 5 -> 2 -> 1
      {1, 1, -1, 1, 0},         // no parent: its own base
      {7, 2, 1, 1, 4},
      {1, 8, 9, 9, 1 | 2},      // a cycle stops at the channel met again
      {1, 9, 8, 8, 2 | 1},
      {1, 99, -1, 0, 0},        // unknown to "<TChannel>": no entry
      {3, 5, 2, 0, 0},          // unknown mode: the parent still, no entry
  };
  for (const auto& c : cases) {
    EXPECT_EQ(facade.ParentChannel(c.mode, c.channel), c.parent) << c.mode << " " << c.channel;
    EXPECT_EQ(facade.BaseChannel(c.mode, c.channel), c.base) << c.mode << " " << c.channel;
    EXPECT_EQ(facade.ChannelFlags(c.mode, c.channel), c.flags) << c.mode << " " << c.channel;
  }
  // One entry per (mode, channel) pair of the tables.
  EXPECT_EQ(Derived().ChannelInfo().BaseChannels().size(), 2u * 6u);
  unsigned flags = 0x100;
  EXPECT_EQ(Derived().ChannelInfo().ResolveBaseChannel(1, 5, flags), 1);
  EXPECT_EQ(flags, 0x105u) << "the flags met are ORed in";
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(DerivedLookups, AVirtualModeAsksForItsBaseMode) {
  const Facade facade = Loaded(std::string(kDlChannels) + "<TAutoModeParamOrder>: {\r\n\t0 21\r\n}\r\n"
                               "<TAutoModeParam>: {\r\n\t21 1000 3000 500 1 0 1 0 1 1\r\n}\r\n");
  const int coasting = facade.VirtModeGenerateId(7, 2);
  ASSERT_TRUE(facade.IsVirtualMode(coasting));
  EXPECT_EQ(facade.ParentChannel(coasting, 5), 3);
  EXPECT_EQ(facade.BaseChannel(coasting, 5), 3);
  EXPECT_EQ(facade.ChannelFlags(coasting, 5), 3);
}

TEST_F(DerivedLookups, TheDumpListsTheChannelTableThenTheSpectralIntervals) {
  Loaded("<TMode>: {\r\n\t2 Run\r\n}\r\n<TChannel>: {\r\n\t5 E\r\n}\r\n"
         "<TChannelInheritance>: {\r\n\t5 -1 1\r\n}\r\n<TChannelProperty>: {\r\n\t5 5 -1\r\n}\r\n");
  m_messages.clear();
  Facade(m_store.get()).DumpTables(0);
  Lines tail;
  for (const auto& m : m_messages) {
    if (m.text.find(L"<Pi") != std::wstring::npos || !tail.empty()) {
      EXPECT_EQ(m.category, PrWin::Detail);
      EXPECT_EQ(m.style, PrWin::Plain);
      tail.push_back(m.text);
    }
  }
  EXPECT_EQ(tail, (Lines{L"<-\t<PiBaseChannelId>\n", L"   1:\t2 5 | 1 5\n", L"->\t<PiBaseChannelId>\n",
                         L"<-\t<PiSpecIntervalStore>\n", L"->\t<PiSpecIntervalStore>\n"}));
}

TEST_F(DerivedLookups, AFlagWordWithItsTopBitListsSigned) {
  Loaded("<TMode>: {\r\n\t1 Run\r\n}\r\n<TChannel>: {\r\n\t4 D\r\n}\r\n"
         "<TChannelProperty>: {\r\n\t4 4294967295 -1\r\n}\r\n");
  m_messages.clear();
  Derived().Dump(0);
  ASSERT_GE(m_messages.size(), 2u);
  EXPECT_EQ(m_messages[1].text, L"   1:\t1 4 | 4 -1\n");
}

// ----------------------------------------------------------- track polygons

// Stored keys (mode, instrument, channel, location, parameter, signal) in key
// order K1 to K4; row A serves instrument 3 and every key without one, rows B
// and C are straight bands.
const char kDlPolygons[] =
    "<TIpPolygonValue>: {\r\n\t7 0.5 1\r\n\t7 2 2\r\n\t9 1 3\r\n\t12 0 0\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n"
    "\t1 -1 2 1 11 -1 0 0 0 0 0\r\n"  // K1
    "\t1 3 1 1 10 -1 0 0 0 0 0\r\n"   // K2
    "\t1 4 1 1 12 -1 0 0 0 0 0\r\n"   // K3
    "\t1 4 1 7 -1 -1 0 0 0 0 0\r\n"   // K4, no parameter
    "}\r\n"
    "<TIpTrackPolygon>: {\r\n"
    "\t-1 3 -1 -1 -1 -1 1 -1 5 7 0 0 0 0 0 0\r\n"      // A
    "\t1 3 1 -1 10 -1 2 -1 6 -1 0.5 1 0 10 1 2\r\n"    // B
    "\t1 4 1 -1 12 -1 3 -1 8 -1 0 1 5 6 3 4\r\n"       // C
    "}\r\n";

TEST_F(DerivedLookups, TrackPolygonsExpandTheirWildcardsToTheStoredKeys) {
  const Facade facade = Loaded(kDlPolygons);
  struct {
    QClavis key;
    int area, source, polygon;
  } const expected[] = {
      {QClavis(1, -1, 2, 1, 11, -1), 1, 5, 7},
      {QClavis(1, 3, 1, 1, 10, -1), 1, 5, 7},  // A first; B ambiguous
      {QClavis(1, 4, 1, 1, 12, -1), 3, 8, 14},
      {QClavis(1, 4, 1, 7, -1, -1), 3, 8, 15},  // C again: a band of its own
  };
  const auto& polygons = facade.IpTrackPolygon();
  ASSERT_EQ(polygons.size(), std::size(expected));
  for (const auto& e : expected) {
    const auto found = polygons.find(e.key);
    ASSERT_NE(found, polygons.end()) << e.key.Instrument() << "/" << e.key.Location();
    EXPECT_EQ(found->second.area_interpretation, e.area) << e.key.Instrument() << "/" << e.key.Location();
    EXPECT_EQ(found->second.src_instrument_param, e.source) << e.key.Instrument() << "/" << e.key.Location();
    EXPECT_EQ(found->second.polygon, e.polygon) << e.key.Instrument() << "/" << e.key.Location();
  }

  struct {
    int polygon, number;
    float x, y;
  } const points[] = {
      {7, 0, 0.5f, 1.0f}, {7, 1, 2.0f, 2.0f}, {9, 0, 1.0f, 3.0f}, {12, 0, 0.0f, 0.0f},
      // the bands after the largest id 12, shifted by their offset
      {13, 0, 0.0f, 1.5f}, {13, 1, 10.0f, 2.5f}, {14, 0, 5.0f, 3.0f}, {14, 1, 6.0f, 4.0f},
      {15, 0, 5.0f, 3.0f}, {15, 1, 6.0f, 4.0f},
  };
  const auto& values = facade.IpPolygonValues();
  ASSERT_EQ(values.size(), std::size(points));
  for (const auto& p : points) {
    const auto found = values.find({p.polygon, p.number});
    ASSERT_NE(found, values.end()) << p.polygon << " " << p.number;
    EXPECT_EQ(found->second.x, p.x) << p.polygon << " " << p.number;
    EXPECT_EQ(found->second.y, p.y) << p.polygon << " " << p.number;
  }
  EXPECT_EQ(Said(L"CGrexInfo::Init(): ambiguous keys while trying to expand wildcards\n", PrWin::Detail,
                 PrWin::Plain),
            1);
  EXPECT_EQ(m_messages.size(), 1u);
}

TEST_F(DerivedLookups, WithoutPolygonPointsTheFirstBandIsPolygonZero) {
  const Facade facade = Loaded("<TIpParamAndStore>: {\r\n\t1 2 3 4 5 6 0 0 0 0 0\r\n}\r\n"
                               "<TIpTrackPolygon>: {\r\n\t1 2 3 4 5 6 0 -1 -1 -1 0 1 0 1 0 1\r\n}\r\n");
  ASSERT_EQ(facade.IpTrackPolygon().size(), 1u);
  EXPECT_EQ(facade.IpTrackPolygon().begin()->second.polygon, 0);
  EXPECT_EQ(facade.IpPolygonValues().size(), 2u);
  EXPECT_EQ(facade.IpPolygonValues().begin()->first, std::make_pair(0, 0));
}

TEST_F(DerivedLookups, AReloadRebuildsThePolygonsFromScratch) {
  Loaded(kDlPolygons);
  ASSERT_TRUE(Reload(Source::lake, "<TIpPolygonValue>: {\r\n\t3 1 1\r\n}\r\n"));
  const Facade facade(m_store.get());
  EXPECT_TRUE(facade.IpTrackPolygon().empty());
  ASSERT_EQ(facade.IpPolygonValues().size(), 1u);
  EXPECT_EQ(facade.IpPolygonValues().begin()->first, std::make_pair(3, 0));
}

// ----------------------------------------------------------- triggers

const char kDlTriggers[] =
    "<TInstrument>: {\r\n\t1002 Crest\r\n\t1008 Other\r\n\t2008 Hoelder\r\n\t2500 Spectrum\r\n"
    "\t10201 Binop\r\n\t11000 Transform\r\n\t13202 Trend\r\n}\r\n"
    "<TInstrumentParam>: {\r\n"
    "\t11 2500 S11 1 0 0\r\n\t12 2500 S12 1 0 0\r\n\t13 3333 Unknown 1 0 0\r\n\t14 10201 B14 1 0 0\r\n"
    "\t15 13202 T15 1 0 0\r\n\t16 13202 T16 1 0 0\r\n\t17 13202 T17 1 0 0\r\n\t18 1002 C18 1 0 0\r\n"
    "\t19 11000 X19 1 0 0\r\n\t20 2008 H20 1 0 0\r\n\t22 1008 O22 1 0 0\r\n"
    "}\r\n"
    "<TIpSpectrum>: {\r\n\t11 7 0 1000 0\r\n}\r\n"
    "<TIpSvBinOp>: {\r\n\t14 0 1 2 3 4 9\r\n}\r\n"
    "<TIpCurveTrackTrend>: {\r\n\t15 11 0 -1 -1 0 0\r\n\t16 13 0 -1 -1 0 0\r\n}\r\n"
    "<TIpCrest>: {\r\n\t18 5 0 0\r\n}\r\n"
    "<TIpTrackTransform>: {\r\n\t19 0 -1 -1 8\r\n}\r\n"
    "<TIpHoelderTrack>: {\r\n\t20 0 6 0\r\n}\r\n";

TEST_F(DerivedLookups, EachParameterTakesTheTriggerOfItsInstrumentTable) {
  for (const Source source : {Source::lake, Source::table_set}) {
    const Facade facade = Loaded(kDlTriggers, source);
    struct {
      int parameter, trigger;
    } const cases[] = {
        {11, 7},   // field 1 of its spectrum row
        {12, -1},  // no spectrum row: an entry of -1
        {13, -1},  // an instrument not in "<TInstrument>": no entry
        {14, -1},  // 10201 has no trigger field
        {15, 7},   // a curve-track trend takes its source's trigger
        {16, -1},  // its source has none
        {17, -1},  // no trend row
        {18, 5},   // a per-instrument table
        {19, 8},   // field 4
        {20, 6},   // field 2
        {22, -1},  // 1008 has no table
        {99, -1},
    };
    for (const auto& c : cases)
      EXPECT_EQ(facade.TriggerId(c.parameter), c.trigger) << c.parameter;
    EXPECT_EQ(Derived().Triggers(),
              (CQtDistillate::trigger_map_t{{11, 7}, {12, -1}, {15, 7}, {16, -1}, {17, -1}, {18, 5}, {19, 8}, {20, 6}}));
  }
}

// ----------------------------------------------------------- rotors

// Physical mode 6: order sources 10, 11 and 17 (a virtual gear of 30) run on
// rotor 100, 12 and 13 on 101 (12 without base order), 14 on 102 (only a
// speed reference), 15 on 103 (neither), 16 on 104 (both). Channels 1 to 5
// are synchronous, mixed, both, fixed and neither.
const char kDlRotors[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n<TModeProperty>: {\r\n\t1 6 0 -1 0\r\n}\r\n"
    "<TChannel>: {\r\n\t1 A\r\n\t2 B\r\n\t3 C\r\n\t4 D\r\n\t5 E\r\n}\r\n"
    "<TChannelProperty>: {\r\n\t1 1 -1\r\n\t2 2 -1\r\n\t3 3 -1\r\n\t4 4 -1\r\n\t5 0 -1\r\n}\r\n"
    "<TOrderSource2Rotor>: {\r\n\t10 6 100\r\n\t11 6 100\r\n\t12 6 101\r\n\t13 6 101\r\n\t14 6 102\r\n"
    "\t15 6 103\r\n\t16 6 104\r\n\t17 6 100\r\n}\r\n"
    "<TVirtual2PhysGear>: {\r\n\t6 17 30\r\n}\r\n"
    "<TRotorSpeedSource>: {\r\n\t6 100 50\r\n\t6 101 50\r\n\t6 104 51\r\n}\r\n"
    "<TRotorSpeedReference>: {\r\n\t6 102 52\r\n\t6 104 53\r\n}\r\n"
    "<TBaseOrder>: {\r\n\t10 1.5\r\n\t11 2.5\r\n\t13 3\r\n\t14 4\r\n\t15 5\r\n\t16 6\r\n\t30 7\r\n}\r\n"
    "<TGearDiameter>: {\r\n\t10 0.25\r\n\t30 0.75\r\n}\r\n"
    "<TSpeedSource>: {\r\n\t50 900\r\n\t51 901\r\n\t52 902\r\n}\r\n";

TEST_F(DerivedLookups, OrderSourcesGoToTheTableOfTheirSpeedSource) {
  Loaded(kDlRotors);
  const CQtRotorInfo& rotors = Derived().RotorInfo();
  EXPECT_EQ(pellarintest::Rows(rotors.OrderSources()),
            (Lines{L"6 -1 103 4 | 15", L"6 50 100 0 | 10", L"6 50 100 1 | 11", L"6 50 100 6 | 17",
                   L"6 50 101 2 | 13", L"6 51 104 5 | 16"}));
  EXPECT_EQ(pellarintest::Rows(rotors.OrderReferences()), (Lines{L"6 52 102 3 | 14"}));
  EXPECT_EQ(Said(L"CQtRotorInfo::BuildRotor2OrderSourcesLookup(): Parameter database: No base order for RotorId 101 "
                 L"in PhysMode 6, skipping entry into m_rotor2OrderSources\n",
                 PrWin::Detail, PrWin::Plain),
            1);
  EXPECT_EQ(m_messages.size(), 1u);
}

TEST_F(DerivedLookups, OrderSourceRangesFollowTheChannelsResampling) {
  const Facade facade = Loaded(kDlRotors);
  auto sources = [&](int channel, int rotor, bool references) {
    std::vector<int> found;
    const auto range = facade.OrderSourceRange(1, channel, rotor, references);
    for (auto entry = range.first; entry != range.second; ++entry)
      found.push_back(entry->second.ref);
    return found;
  };
  using V = std::vector<int>;
  EXPECT_EQ(sources(1, 100, false), (V{10, 11, 17})) << "synchronous: the rotor";
  EXPECT_EQ(sources(2, 100, false), (V{10, 11, 17, 13})) << "mixed: every rotor of its speed source";
  EXPECT_EQ(sources(3, 100, false), (V{10, 11, 17, 13})) << "both bits: as mixed";
  EXPECT_EQ(sources(1, 102, true), (V{14})) << "by its reference";
  EXPECT_EQ(sources(1, 102, false), V{}) << "no own speed source";
  EXPECT_EQ(sources(1, 103, false), (V{15})) << "neither table: speed source -1";
  EXPECT_EQ(sources(1, 104, false), (V{16}));
  const auto& table = Derived().RotorInfo().OrderSources();
  for (const int channel : {4, 5, 99}) {
    const auto range = facade.OrderSourceRange(1, channel, 100, false);
    EXPECT_TRUE(range.first == table.end() && range.second == table.end()) << channel;
  }
}

TEST_F(DerivedLookups, RotorValuesComeFromThePhysicalGear) {
  const Facade facade = Loaded(kDlRotors);
  struct {
    int mode, rotor;
    float order, diameter;
  } const gears[] = {
      {1, 10, 1.5f, 0.25f}, {1, 17, 7.0f, 0.75f},  // a virtual gear: its physical gear's values
      {1, 11, 2.5f, 0.0f},  {1, 99, 0.0f, 0.0f},  {2, 10, 0.0f, 0.0f},  // no physical mode: gear -1
  };
  for (const auto& g : gears) {
    EXPECT_EQ(facade.BaseOrder(g.mode, g.rotor), g.order) << g.mode << " " << g.rotor;
    EXPECT_EQ(facade.GearDiameter(g.mode, g.rotor), g.diameter) << g.mode << " " << g.rotor;
  }
  struct {
    int rotor;
    bool reference;
    int info;
  } const speeds[] = {{100, false, 900}, {102, false, -1}, {102, true, 902}, {104, true, 901}, {17, false, -1}};
  for (const auto& s : speeds)
    EXPECT_EQ(facade.SpeedInfoOfRotor(1, s.rotor, s.reference), s.info) << s.rotor << " " << s.reference;
  EXPECT_EQ(Derived().RotorInfo().SpeedInfoOfSource(52), 902);
  EXPECT_EQ(Derived().RotorInfo().SpeedInfoOfSource(53), -1);
  EXPECT_EQ(Derived().RotorInfo().SpeedInfoOfSource(-1), -1);
}

}  // namespace

}  // namespace derivedlookupstest
