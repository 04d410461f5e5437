// The channel and track info chunks against fixtures built from the layout,
// in both versions each, the channel info taken from the process-wide
// parameter set for each kind of channel, and the order values of order
// definitions.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/tables/DbTableSet.h"
#include "pellarin/tables/Lake.h"

#include <map>
#include <string>

namespace infochunkstest {

using varnholttest::ByteBuilder;
using varnholttest::ReadFromBytes;
using varnholttest::WrittenBytes;
using Bytes = ByteBuilder::Bytes;

// Builds the 16-byte header and appends the payload. The size field counts the header too, so an
// empty payload gives 16. Channel and track infos share the type "ChnI" and are told apart by the
// magic made from the instance name.
Bytes InfoChunk(const wchar_t* instance, const Bytes& payload) {
  ByteBuilder b;
  b.U32(static_cast<std::uint32_t>(16 + payload.size())).U32(0).U32(TextToMagic(instance)).DType("ChnI").Raw(payload);
  return b.Get();
}

using Level = varnholttest::CompatibilityLevel;

// Version 2 differs from version 1 by the location ids, each placed directly after the item it
// belongs to: the rotor's after its name, a wheel's after its order. The U16 of 2 before 2.5 and
// 0.0 counts the ratios, the later one counts the wheels.
Bytes ChannelInfoBytes(bool withIds) {
  ByteBuilder p;
  p.U16(withIds ? 2 : 1).U16(0).U16(2).F32(2.5f).F32(0.0f).U8('M').Text("Welle");
  if (withIds)
    p.U32(12);
  p.U16(2).Text("Rad A").F32(1.5f);
  if (withIds)
    p.U32(21);
  p.Text("Rad B").F32(3.0f);
  if (withIds)
    p.U32(22);
  return InfoChunk(L"MCC-ChannelInfo", p.Get());
}

// Sets the same values as ChannelInfoBytes, so the two must be changed together. The number of
// wheels is announced before SetRad fills them by index.
void FillChannel(CChannelInfoChunk& info) {
  info.SetRotor('M', 2.5f, L"Welle", 12);
  info.RadInfosVorbereiten(2);
  info.SetRad(0, L"Rad A", 1.5f, 21);
  info.SetRad(1, L"Rad B", 3.0f, 22);
}

TEST(ChannelInfo, WritesAndReadsBothVersions) {
  CChannelInfoChunk info;
  info.Create(L"MCC-ChannelInfo", nullptr);
  FillChannel(info);
  EXPECT_EQ(WrittenBytes(info), ChannelInfoBytes(true));
  {
    // The enclosing block ends the level's lifetime, so that the reading below does not run under
    // it.
    const Level level0(0);
    EXPECT_EQ(WrittenBytes(info), ChannelInfoBytes(false));
  }
  for (bool withIds : {true, false}) {
    CChannelInfoChunk back;
    back.Create(L"MCC-ChannelInfo", nullptr);
    ASSERT_EQ(ReadFromBytes(back, ChannelInfoBytes(withIds)), 1);
    EXPECT_EQ(back.Ratio(), 2.5f);
    // The inverse comes from the ratio, 1 / 2.5 = 0.4; the fixture carries 0.0 next to the 2.5.
    EXPECT_EQ(back.InvRatio(), 0.4f);
    EXPECT_TRUE(back.IsMix());
    EXPECT_EQ(back.RotorName(), L"Welle");
    ASSERT_EQ(back.NumRaeder(), 2u);
    EXPECT_STREQ(back.RadName(1), L"Rad B");
    EXPECT_EQ(back.RadOrdnung(1), 3.0f);
    // Version 1 carries no ids, so they read as -1, not as 0.
    EXPECT_EQ(back.RadLocationId(1), withIds ? 22 : -1);
    EXPECT_EQ(back.LocationId(), withIds ? 12 : -1);
    EXPECT_EQ(back.BitmapId(), 66);
  }
}

// The process-wide parameter set loaded from a table set for one test:
// mode 1 runs in physical mode 6; rotor 100 has speed source 50 and the
// order sources 10, 11 and 17 (17 a virtual gear of 30), rotor 101 the
// source 13, rotor 102 no speed source. Channels 1 to 5 are synchronous,
// mixed, -, fixed and neither.
class ServerTables {
public:
  using Row = ParamDb::CDbTable::row_t;
  // The rows travel from a local set through the process-wide table set into the parameter server.
  // The test then works with the server alone.
  ServerTables() {
    std::map<std::wstring, ParamDb::CDbTable::rows_t> tables = {
        {L"<DbDesign.CacheVersion>", {{216}}},
        {L"<DbDesign.CacheMinorVersion>", {{1}}},
        {L"<TMode>", {Row{1, std::wstring(L"Run")}}},
        {L"<TPhysMode>", {Row{6, std::wstring(L"Drive")}}},
        {L"<TModeProperty>", {Row{1, 6, 0, -1, 0}}},
        {L"<TChannel>",
         {Row{1, std::wstring(L"Sync")}, Row{2, std::wstring(L"Mix")}, Row{4, std::wstring(L"Fix")},
          Row{5, std::wstring(L"Plain")}}},
        {L"<TChannelProperty>", {Row{1, 1, -1}, Row{2, 2, -1}, Row{4, 4, -1}, Row{5, 0, -1}}},
        {L"<TLocation>",
         {Row{10, std::wstring(L"G10")}, Row{11, std::wstring(L"G11")}, Row{13, std::wstring(L"G13")},
          Row{17, std::wstring(L"G17")}, Row{100, std::wstring(L"Shaft")}, Row{101, std::wstring(L"Second")},
          Row{102, std::wstring(L"Loose")}}},
        {L"<TOrderSource2Rotor>", {Row{10, 6, 100}, Row{11, 6, 100}, Row{13, 6, 101}, Row{17, 6, 100}}},
        {L"<TVirtual2PhysGear>", {Row{6, 17, 30}}},
        {L"<TRotorSpeedSource>", {Row{6, 100, 50}, Row{6, 101, 50}}},
        {L"<TBaseOrder>", {Row{10, 1.5}, Row{11, 2.5}, Row{13, 3.0}, Row{30, 7.0}}},
        {L"<TSpeedSource>", {Row{50, 900}}},
        {L"<TRotorSpeed>",
         {Row{6, 100, 3.0, 0, 0}, Row{6, 50, 2.0, 0, 0}, Row{6, 10, 6.0, 0, 0}, Row{6, 11, 6.0, 0, 0},
          Row{6, 30, 6.0, 0, 0}, Row{6, 101, 1.0, 0, 0}}},
    };
    ParamDb::CDbTableSet set;
    for (const auto& [name, rows] : tables)
      set[name].rows = rows;
    // The server is given no table set directly; it reads from this process-wide one, which
    // therefore has to be filled before the call below.
    ParamDb::CParameterTableSet::TableSet() = set;
    loaded = CQtParamServer::Object().ReadTablesFromCandidateLake();
    // The table set and the lake are emptied once the server has read them, so no rows are left
    // for a later test.
    ParamDb::CParameterTableSet::TableSet().clear();
    CParameterLake::Lake() = CLake();
  }
  // The server outlives the test, so its contents have to be cleared here.
  ~ServerTables() { CQtParamServer::Object().Clear(); }
  // The constructor keeps the result here so that the test can stop with an ASSERT before it asks
  // an unloaded server.
  bool loaded = false;
};

// Asks the parameter set as the chunk's parent would.
class AskedChannelInfo : public CChannelInfoChunk {
public:
  using CChannelInfoChunk::KanalInfosBeschaffen;
};

TEST(ChannelInfo, TheKindRatioAndWheelsComeFromTheParameterSet) {
  // Needs a name: a temporary would be destroyed at the end of the statement and clear the server
  // before the first question.
  const ServerTables tables;
  ASSERT_TRUE(tables.loaded);
  AskedChannelInfo info;
  info.Create(L"MCC-ChannelInfo", nullptr);

  info.KanalInfosBeschaffen(L"Sync", L"Run", L"Shaft");
  EXPECT_EQ(info.RotorTyp(), 'S');
  // Speed 3.0 of rotor 100 divided by speed 2.0 of source 50 gives 1.5.
  EXPECT_FLOAT_EQ(info.Ratio(), 1.5f) << "rotor 100 against its speed source 50";
  EXPECT_FLOAT_EQ(info.InvRatio(), 1.0f / 1.5f);
  EXPECT_EQ(info.RotorName(), L"Shaft");
  EXPECT_EQ(info.LocationId(), 100);
  // A synchronous channel takes the order sources of its own rotor: 10, 11 and 17. Source 13 turns
  // on rotor 101 and is left out.
  ASSERT_EQ(info.NumRaeder(), 3u);
  // Source 17 has no base order of its own; its 7.0 is that of gear 30, to which it is mapped.
  const struct {
    const wchar_t* name;
    float order;
    int id;
  } sync[] = {{L"G10", 1.5f, 10}, {L"G11", 2.5f, 11}, {L"G17", 7.0f, 17}};
  for (unsigned i = 0; i < 3; ++i) {
    EXPECT_STREQ(info.RadName(i), sync[i].name);
    EXPECT_FLOAT_EQ(info.RadOrdnung(i), sync[i].order) << i;
    EXPECT_EQ(info.RadLocationId(i), sync[i].id);
  }

  // Mixed: every order source of the speed source, its base order scaled by
  // its speed against the rotor's; a source turns as its rotor (10, 11 on
  // 100: as given; 13 on 101: a third) unless it has a gear of its own (17
  // through gear 30: twice).
  info.KanalInfosBeschaffen(L"Mix", L"Run", L"Shaft");
  EXPECT_EQ(info.RotorTyp(), 'M');
  ASSERT_EQ(info.NumRaeder(), 4u);
  // Source 17 gives 7.0 * 6.0 / 3.0 = 14 and source 13 gives 3.0 * 1.0 / 3.0 = 1. The wheels go
  // rotor by rotor, so 13 comes after 17 and not in the order of the ids.
  const float mixed[] = {1.5f, 2.5f, 14.0f, 1.0f};
  for (unsigned i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(info.RadOrdnung(i), mixed[i]) << i;
  EXPECT_STREQ(info.RadName(3), L"G13");

  info.KanalInfosBeschaffen(L"Fix", L"Run", L"Shaft");
  EXPECT_EQ(info.RotorTyp(), 'F');
  // The ratio is 1 although the same shaft gave 1.5 above; a fixed channel ignores the speeds.
  EXPECT_FLOAT_EQ(info.Ratio(), 1.0f);
  EXPECT_EQ(info.NumRaeder(), 0u);

  info.KanalInfosBeschaffen(L"Plain", L"Run", L"Shaft");
  EXPECT_EQ(info.RotorTyp(), '?');
  EXPECT_EQ(info.LocationId(), 100);
  EXPECT_EQ(info.NumRaeder(), 0u);

  // No speed source: ratio 1, no wheels; unknown names leave '?'.
  info.KanalInfosBeschaffen(L"Sync", L"Run", L"Loose");
  // The kind comes from the channel, so it stays 'S' even though rotor 102 has no speed source.
  EXPECT_EQ(info.RotorTyp(), 'S');
  EXPECT_FLOAT_EQ(info.Ratio(), 1.0f);
  EXPECT_EQ(info.NumRaeder(), 0u);
  info.KanalInfosBeschaffen(L"Nobody", L"Run", L"Shaft");
  // The same object answered 'S' just before, so an unknown channel has to reset the kind and not
  // merely leave it alone.
  EXPECT_EQ(info.RotorTyp(), '?');
  EXPECT_EQ(info.RotorName(), L"Shaft");
  EXPECT_EQ(info.LocationId(), 100) << "the location's id is kept even so";
}

TEST(ChannelInfo, NoRatiosLeaveOneAndVersionThreeIsRefused) {
  ByteBuilder p;
  // Zero ratios and zero wheels; the id 0xFFFFFFFF is -1 when taken as a signed number.
  p.U16(2).U16(0).U16(0).U8('?').Text("").U32(0xFFFFFFFF).U16(0);
  CChannelInfoChunk info;
  info.Create(L"MCC-ChannelInfo", nullptr);
  ASSERT_EQ(ReadFromBytes(info, InfoChunk(L"MCC-ChannelInfo", p.Get())), 1);
  EXPECT_EQ(info.Ratio(), 1.0f);
  EXPECT_EQ(info.BitmapId(), 39);
  ByteBuilder v3;
  v3.U16(3).U16(0);
  try {
    ReadFromBytes(info, InfoChunk(L"MCC-ChannelInfo", v3.Get()));
    // Reached when nothing is thrown; without it a version 3 that reads quietly would pass the
    // test.
    ADD_FAILURE() << "version 3 read";
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.Code(), 7u);
  }
}

// Version 3 is the version 2 layout with a tail appended, so the common part is written once and
// only the version number in front differs.
Bytes TrackInfoBytes(bool version3) {
  ByteBuilder p;
  p.U16(version3 ? 3 : 2).U16(0).Text("Welle").F32(10.0f).Text("H1-F2;H1+F2").U8(1);
  p.Text("[ 8.00; 12.00] ").Text("10.00; ").Text("C1 P1").F32(100.0f).F32(3000.0f);
  if (version3)
    p.U32(5).F32(50.0f).U32(9).Text("Drehzahl").U32(12).F32(20.0f).Text("Antrieb");
  return InfoChunk(L"VMC-TrackInfo", p.Get());
}

// Sets the values of TrackInfoBytes, though grouped differently: of the trigger, 100 and 3000 lie
// in the common part, while id, step, 9 and name lie in the version 3 tail.
void FillTrack(CTrackInfoChunk& info) {
  info.SetBaseOrder(L"Welle", 12, 10.0f, 20.0f, L"Antrieb");
  info.SetOrders(L"H1-F2;H1+F2", true, L"[ 8.00; 12.00] ", L"10.00; ");
  info.SetDataName(L"C1 P1");
  info.SetTrigger(5, L"Drehzahl", 100.0f, 3000.0f, 50.0f, 9);
}

TEST(TrackInfo, WritesAndReadsBothVersions) {
  CTrackInfoChunk info;
  info.Create(L"VMC-TrackInfo", nullptr);
  FillTrack(info);
  EXPECT_EQ(WrittenBytes(info), TrackInfoBytes(true));
  {
    const Level level0(0);
    // Level 0 means version 2 here, whereas it means version 1 for the channel info.
    EXPECT_EQ(WrittenBytes(info), TrackInfoBytes(false));
  }
  CTrackInfoChunk back;
  back.Create(L"VMC-TrackInfo", nullptr);
  ASSERT_EQ(ReadFromBytes(back, TrackInfoBytes(true)), 1);
  EXPECT_EQ(back.TriggerId(), 5);
  EXPECT_EQ(back.TriggerName(), L"Drehzahl");
  EXPECT_EQ(back.TriggerStep(), 50.0f);
  EXPECT_EQ(back.RefRotor(), L"Antrieb");
  EXPECT_EQ(back.BaseOrderLocationId(), 12);
  EXPECT_TRUE(back.AlsIntervalle());
  // Read into the same object on purpose: the tail fields of the first reading must fall back to
  // their defaults, id 5 to -1 and step 50 to 1, or an old info would show values of the one
  // before.
  ASSERT_EQ(ReadFromBytes(back, TrackInfoBytes(false)), 1);
  EXPECT_EQ(back.TriggerId(), -1) << "an old info names no trigger";
  EXPECT_EQ(back.TriggerStart(), 100.0f);
  EXPECT_EQ(back.TriggerStep(), 1.0f);
  EXPECT_EQ(back.RefRotor(), L"");
  EXPECT_EQ(back.OrderValues(), L"[ 8.00; 12.00] ");
  EXPECT_EQ(back.BitmapId(), 66);

  CSigPairs polygon;
  for (float x : {100.0f, 110.0f, 125.0f, 130.0f})
    polygon.NeuesPaar(x, 1.0f);
  // Start and end become the first and last x, replacing the 3000 read from the chunk. The gaps
  // are 10, 15 and 5, and the step becomes 5, the smallest.
  back.CheckTriggerInfos(&polygon);
  EXPECT_EQ(back.TriggerStart(), 100.0f);
  EXPECT_EQ(back.TriggerEnd(), 130.0f);
  EXPECT_EQ(back.TriggerStep(), 5.0f);
}

TEST(TrackInfo, VersionFourIsRefusedAndCutsFail) {
  ByteBuilder v4;
  v4.U16(4).U16(0);
  CTrackInfoChunk info;
  info.Create(L"VMC-TrackInfo", nullptr);
  EXPECT_THROW(ReadFromBytes(info, InfoChunk(L"VMC-TrackInfo", v4.Get())), CStorageException);
  const Bytes whole = TrackInfoBytes(true);
  // Starts at 16 so that the header is whole and the cut falls into the payload. A cut chunk
  // returns 0, while an unknown version throws.
  for (std::size_t n = 16; n < whole.size(); ++n) {
    Bytes cut(whole.begin(), whole.begin() + n);
    // Makes the size field agree with the shortened data, so that the payload itself ends too
    // early. Setting the lowest byte is enough while the chunk is shorter than 256 bytes.
    cut[0] = static_cast<std::uint8_t>(n);
    EXPECT_EQ(ReadFromBytes(info, cut), 0) << n;
  }
}

TEST(TrackInfo, OrderValuesOfOrderDefinitions) {
  // Items are paired into intervals, and valuesIk holds their middles: with base 10, H1-F2 and
  // H1+F2 give 8 and 12, middle 10. HX alone runs over the multiples 0 to 5, the pair with HX over
  // 1 to 6. A third item without a partner is dropped, and an empty definition gives the base
  // order as text.
  struct {
    const wchar_t* definition;
    float base;
    const wchar_t* values;
    const wchar_t* valuesIk;
  } const cases[] = {
      {L"H1-F2;H1+F2", 10.0f, L"[ 8.00; 12.00] ", L"10.00; "},
      {L"HX", 2.0f, L" 0.00;  2.00;  4.00;  6.00;  8.00; 10.00; ", L" 0.00;  2.00;  4.00;  6.00;  8.00; 10.00; "},
      {L"H2.5", 4.0f, L"10.00", L"10.00"},
      {L"  H1 ; H2", 1.0f, L"[ 1.00;  2.00] ", L" 1.50; "},
      {L"H1;H2;H3", 1.0f, L"[ 1.00;  2.00] ", L" 1.50; "},
      {L"", 10.0f, L"H1 = 10.0", L"H1 = 10.0"},
      {L"HX-F1;HX+F1", 2.0f,
       L"[ 1.00;  3.00] [ 3.00;  5.00] [ 5.00;  7.00] [ 7.00;  9.00] [ 9.00; 11.00] [11.00; 13.00] ",
       L" 2.00;  4.00;  6.00;  8.00; 10.00; 12.00; "},
  };
  for (const auto& c : cases) {
    CString values, valuesIk;
    CTrackInfoChunk::OrdnungsWerteBilden(c.definition, c.base, values, valuesIk);
    EXPECT_EQ(values, c.values) << CStringA(c.definition).GetString();
    EXPECT_EQ(valuesIk, c.valuesIk) << CStringA(c.definition).GetString();
  }
  // Of 25 items the first 24 make 12 intervals.
  CString definition;
  // Builds "H1;H2;...;H25", with the separator before each item but the first.
  for (int i = 1; i <= 25; ++i)
    definition.AppendFormat(i == 1 ? L"H%d" : L";H%d", i);
  CString values, valuesIk;
  CTrackInfoChunk::OrdnungsWerteBilden(definition, 1.0f, values, valuesIk);
  // Replacing the bracket by itself leaves the text as it is and returns how many there are, one
  // for each interval.
  EXPECT_EQ(values.Replace(L"[", L"["), 12);
  EXPECT_NE(values.Find(L"[23.00; 24.00] "), -1);
  // Item 25 has no partner and must not show up as a single value either.
  EXPECT_EQ(values.Find(L"25.00"), -1);
}

}  // namespace infochunkstest
