// The end-spectrum container and its curve chunks against fixtures built
// from the layout: labels, curve chunks with and without data, channel
// infos, old version-0 archives, the refused versions and cut inputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "StoreTestSupport.h"

namespace endspectratest {

using varnholttest::ByteBuilder;
using varnholttest::PayloadChunk;
using varnholttest::MessageTest;
using varnholttest::ReadFromBytes;
using varnholttest::WrittenBytes;
using Bytes = ByteBuilder::Bytes;

// The 40-byte instrument field, with the sensor packed in when given.
ByteBuilder& Instrument(ByteBuilder& b, const std::string& instrument, const std::string& sensor = "") {
  std::string field(40, '\0');
  field.replace(0, instrument.size(), instrument);
  if (!sensor.empty()) {
    field[25] = 0;
    field.replace(26, sensor.size(), sensor);
    field[39] = 1;
  }
  return b.Raw(field);
}

// A channel info of the defaults, version 2.
Bytes DefaultChannelInfo(const std::string& rotor = "") {
  ByteBuilder p;
  p.U16(2).U16(0).U16(2).F32(1.0f).F32(0.0f).U8('?').Text(rotor).U32(0xFFFFFFFF).U16(0);
  return PayloadChunk("ChnI", L"MCC-ChannelInfo", p.Get());
}

Bytes CurveRecord(const CSigCurveExt& curve, unsigned version) {
  CMemFile file;
  curve.WriteToFile(file, version);
  return varnholttest::Contents(file);
}

CSigCurveExt Spectrum(float scale) {
  CSigCurveExt curve(4);
  for (int i = 0; i < 4; ++i)
    curve.SetAt(i, scale * (i + 1));
  curve.SetXMinMax(0.0f, 400.0f);
  curve.ResetVMinMax();
  curve.SetXUnit(L"Hz");
  curve.SetYUnit(L"V");
  return curve;
}

// Spectrum 1 without curve data, spectrum 2 with its limit in the given
// curve record version.
Bytes SpectraFixture(unsigned recordVersion) {
  ByteBuilder curve1;
  curve1.U8(0).U32(1).Label("M1", 12).Label("C1", 12).Label("L1", 40);
  Instrument(curve1, "I1").Label("P1", 40).U32(0x200);
  ByteBuilder curve2;
  curve2.U8(0).U32(1).Label("M2", 12).Label("C2", 12).Label("L2", 40);
  Instrument(curve2, "I2").Label("P2", 40).U32(0x03 | recordVersion << 8);
  curve2.Fixed("Hz", 10).Fixed("V", 10).Raw(CurveRecord(Spectrum(1.0f), recordVersion));
  curve2.Raw(CurveRecord(Spectrum(2.0f), recordVersion));
  ByteBuilder container;
  container.U32(2).U32(1);
  container.Label("C1", 12).Label("M1", 12).Label("L1", 40);
  Instrument(container, "I1").Label("P1", 40);
  container.Label("C2", 12).Label("M2", 12).Label("L2", 40);
  Instrument(container, "I2").Label("P2", 40);
  return PayloadChunk("GtCS", L"MesskurvenStore", container.Get(),
               {PayloadChunk("GtMC", L"MCC", curve1.Get(), {DefaultChannelInfo()}),
                PayloadChunk("GtMC", L"MCC", curve2.Get(), {DefaultChannelInfo()})});
}

class EndSpectra : public MessageTest {
protected:
  void SetUp() override {
    MessageTest::SetUp();
    container.Create(L"MesskurvenStore", nullptr);
  }
  CGtrCurveStore container;
};

TEST_F(EndSpectra, ReadsTwoSpectraByTheirLabels) {
  ASSERT_EQ(ReadFromBytes(container, SpectraFixture(1)), 1);
  ASSERT_EQ(container.KurvenAnzahl(), 2u);
  auto* first = static_cast<CGtrMCCStore*>(container.KurveAt(0));
  auto* second = static_cast<CGtrMCCStore*>(container.KurveAt(1));
  EXPECT_STREQ(first->Mode(), L"M1");
  EXPECT_STREQ(first->Chan(), L"C1");
  EXPECT_STREQ(first->Location(), L"L1");
  EXPECT_STREQ(first->Instrument(), L"I1");
  EXPECT_STREQ(first->Parameter(), L"P1");
  EXPECT_STREQ(first->Sensor(), L"ACC") << "an empty sensor is read as the default";
  EXPECT_EQ(first->ContentMask(), 0u);
  EXPECT_FALSE(first->KurveVorhanden(0));
  EXPECT_TRUE(first->HatChannelInfo());
  EXPECT_EQ(first->ChanRatio(), 1.0f);
  EXPECT_EQ(first->ChanRotorLocId(), -1);

  EXPECT_STREQ(second->Parameter(), L"P2");
  EXPECT_EQ(second->ContentMask(), 0x03u);
  EXPECT_EQ(second->ReadMask(), 0x03u);
  EXPECT_EQ(second->CurveRecordVersion(), 1);
  ASSERT_EQ(second->Kurve()->DLen(), 4u);
  EXPECT_EQ((*second->Kurve())[3], 4.0f);
  EXPECT_EQ((*second->Grenze())[3], 8.0f);
  EXPECT_TRUE(second->KurvenWirklichVorhanden());
  EXPECT_TRUE(second->HasData());
}

// Filling finds stores through an index by mode and channel: it must give
// the store a walk through the list gives, the first of equal labels, with
// texts left empty matching any, stores attached during the fill, and after
// stores went to the reuse list.
TEST_F(EndSpectra, TheIndexOfAFillFindsWhatTheListWould) {
  CCurveStore* first = container.NeueKurve(L"M1", L"C1", L"L1", L"I1", L"P1", L"");
  container.NeueKurve(L"M1", L"C1", L"L1", L"I1", L"P1", L"");  // the same label again
  CCurveStore* other = container.NeueKurve(L"M1", L"C2", L"L2", L"I1", L"P1", L"");
  CCurveStore* mode2 = container.NeueKurve(L"M2", L"C1", L"L1", L"I1", L"P1", L"");
  struct Query {
    const wchar_t* texts[6];
  };
  const Query queries[] = {
      {{L"M1", L"C1", L"L1", L"I1", L"P1", L""}}, {{L"M1", L"C1", L"", L"", L"", L""}},
      {{L"M1", L"C2", nullptr, nullptr, nullptr, nullptr}}, {{L"M2", L"C1", L"L1", L"I1", L"P1", L""}},
      {{L"M1", L"C1", L"L9", L"I1", L"P1", L""}}, {{L"M3", L"C1", L"", L"", L"", L""}},
  };
  auto find = [&](const Query& q) {
    return container.FindeKurve(q.texts[0], q.texts[1], q.texts[2], q.texts[3], q.texts[4], q.texts[5]);
  };
  std::vector<CCurveStore*> walked;
  for (const Query& q : queries)
    walked.push_back(find(q));
  EXPECT_EQ(walked, (std::vector<CCurveStore*>{first, first, other, mode2, nullptr, nullptr}));
  {
    const CChunkStore::CIndexedFinding indexed(&container);
    for (std::size_t i = 0; i < std::size(queries); ++i)
      EXPECT_EQ(find(queries[i]), walked[i]) << i;
    CCurveStore* added = container.LiefereKurveZu(L"M3", L"C1", L"L1", L"I1", L"P1", L"");
    EXPECT_EQ(container.LiefereKurveZu(L"M3", L"C1", L"L1", L"I1", L"P1", L""), added);
    EXPECT_EQ(container.KurvenAnzahl(), 5u);
    // No store holds data: all go to the reuse list, and none is found.
    container.InhaltBereinigen();
    EXPECT_EQ(container.FindeKurve(L"M1", L"C1", L"", L"", L"", L""), nullptr);
  }
  EXPECT_EQ(container.FindeKurve(L"M1", L"C1", L"", L"", L"", L""), nullptr);
}

TEST_F(EndSpectra, WritesTheLayoutByteForByte) {
  CGtrMCCStore* first = container.LiefereMccZu(L"M1", L"C1", L"L1", L"I1", L"P1", L"");
  first->FillDataContent(nullptr, nullptr);
  CGtrMCCStore* second = container.LiefereMccZu(L"M2", L"C2", L"L2", L"I2", L"P2", L"");
  const CSigCurveExt spectrum = Spectrum(1.0f);
  const CSigCurveExt limit = Spectrum(2.0f);
  second->FillDataContent(&spectrum, &limit);
  // A channel the parameter set does not know leaves the info at its defaults.
  first->ChannelInfo()->ResetContent();
  second->ChannelInfo()->ResetContent();
  EXPECT_EQ(WrittenBytes(container), SpectraFixture(2));

  CGtrCurveStore back;
  back.Create(L"MesskurvenStore", nullptr);
  ASSERT_EQ(ReadFromBytes(back, SpectraFixture(2)), 1);
  static_cast<CGtrMCCStore*>(back.KurveAt(0))->SetSensor(L"");
  static_cast<CGtrMCCStore*>(back.KurveAt(1))->SetSensor(L"");
  EXPECT_EQ(WrittenBytes(back), SpectraFixture(2)) << "read and written again, nothing changes";
}

TEST_F(EndSpectra, VersionZeroTakesChannelFromContainerAndLocationFromCurve) {
  ByteBuilder curve;
  curve.Label("M1", 12).Label("Loc", 12).U32(0x80 | 1 << 8);
  curve.Fixed("Hz", 10).Fixed("V", 10).Raw(CurveRecord(Spectrum(1.0f), 1)).Raw(CurveRecord(Spectrum(3.0f), 1));
  ByteBuilder payload;
  payload.U32(1).U32(0).Label("Chan", 12).Label("M1", 12);
  const Bytes bytes =
      PayloadChunk("GtCS", L"MesskurvenStore", payload.Get(), {PayloadChunk("GtMC", L"MCC", curve.Get())});
  ASSERT_EQ(ReadFromBytes(container, bytes), 1);
  ASSERT_EQ(container.KurvenAnzahl(), 1u);
  const CCurveStore* store = container.KurveAt(0);
  EXPECT_STREQ(store->Chan(), L"Chan");
  EXPECT_STREQ(store->Location(), L"Loc");
  EXPECT_STREQ(store->Parameter(), L"Max");
  EXPECT_STREQ(store->Sensor(), L"");
  EXPECT_EQ(store->ContentMask(), 0x03u) << "the mask of an old curve is forced to spectrum and limit";
  EXPECT_EQ(container.Version(), 0u);
  // Written back, the container keeps version 0 and two fields per label.
  const Bytes written = WrittenBytes(container);
  ByteBuilder head;
  head.U32(1).U32(0).Label("Chan", 12).Label("M1", 12);
  EXPECT_TRUE(std::equal(head.Get().begin(), head.Get().end(), written.begin() + 16));
}

TEST_F(EndSpectra, RefusesNewerVersionsWhateverTheSwitch) {
  ByteBuilder payload;
  payload.U32(0).U32(2);
  const Bytes container2 = PayloadChunk("GtCS", L"MesskurvenStore", payload.Get());
  ByteBuilder curve;
  curve.U8(0).U32(2).Label("M", 12);
  const Bytes curve2 = PayloadChunk("GtMC", L"MCC", curve.Get());
  for (bool exceptions : {false, true}) {
    container.ExceptionsWerfen(exceptions);
    try {
      ReadFromBytes(container, container2);
      ADD_FAILURE() << "container version 2 read";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.Code(), 7u);
      EXPECT_EQ(e.Text(), L"Unbekannte Daten-Version");
    }
    CGtrMCCStore store;
    store.Create(L"MCC", nullptr);
    store.ExceptionsWerfen(exceptions);
    try {
      ReadFromBytes(store, curve2);
      ADD_FAILURE() << "curve version 2 read";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.Code(), 7u);
      EXPECT_EQ(e.Text(), L"Unknown file version");
    }
  }
}

TEST_F(EndSpectra, EqualLabelsShareAStoreUnlessLoadedUnseen) {
  ByteBuilder payload;
  payload.U32(2).U32(1);
  for (int i = 0; i < 2; ++i) {
    payload.Label("C", 12).Label("M", 12).Label("", 40);
    Instrument(payload, "").Label("", 40);
  }
  const Bytes bytes = PayloadChunk("GtCS", L"MesskurvenStore", payload.Get());
  ASSERT_EQ(ReadFromBytes(container, bytes), 1);
  EXPECT_EQ(container.KurvenAnzahl(), 1u);
  EXPECT_STREQ(container.KurveAt(0)->Parameter(), L"Max");

  CGtrCurveStore unseen;
  unseen.Create(L"MesskurvenStore", nullptr);
  unseen.LadeAllesUnbesehen(true);
  ASSERT_EQ(ReadFromBytes(unseen, bytes), 1);
  EXPECT_EQ(unseen.KurvenAnzahl(), 2u);
}

// Key number key of channels with the given number of locations each:
// channel "C<key / locations>", location "L<key % locations>".
void ExpectChannelAndLocation(const CCurveStore& store, int key, int locations) {
  EXPECT_EQ(CString(store.Chan()), CString(L"C") + std::to_wstring(key / locations).c_str()) << key;
  EXPECT_EQ(CString(store.Location()), CString(L"L") + std::to_wstring(key % locations).c_str()) << key;
}

// Reads the container twice, its list emptied in between; each read holds the
// keys of channels and locations in order, and check(read, key, store) looks
// at each store.
template <class Check>
void ReadTwiceAndCheckStores(CGtrCurveStore& container, const Bytes& bytes, int keys, int locations, Check check) {
  for (int read = 0; read < 2; ++read) {
    if (read == 1)
      container.ListeLeeren();
    ASSERT_EQ(ReadFromBytes(container, bytes), 1) << read;
    ASSERT_EQ(container.KurvenAnzahl(), static_cast<std::size_t>(keys)) << read;
    for (int key = 0; key < keys; ++key) {
      const CCurveStore* store = container.KurveAt(static_cast<std::size_t>(key));
      ExpectChannelAndLocation(*store, key, locations);
      check(read, key, store);
    }
  }
}

// Stores attached during a read are found by mode and channel: keys that
// share both (here four locations per channel) stay apart, and a label met
// again finds the store attached first for it, however many were attached
// in between. The same after the list was emptied: each store comes back.
TEST_F(EndSpectra, LabelsMetAgainInOneReadFindTheStoreAttachedFirst) {
  constexpr int kChannels = 10;
  constexpr int kLocations = 4;
  ByteBuilder payload;
  payload.U32(2 * kChannels * kLocations).U32(1);
  const auto label = [&](int key) {
    payload.Label("C" + std::to_string(key / kLocations), 12).Label("M", 12);
    payload.Label("L" + std::to_string(key % kLocations), 40);
    Instrument(payload, "I").Label("P", 40);
  };
  for (int key = 0; key < kChannels * kLocations; ++key)
    label(key);
  for (int key = kChannels * kLocations - 1; key >= 0; --key)
    label(key);
  const Bytes bytes = PayloadChunk("GtCS", L"MesskurvenStore", payload.Get());
  std::vector<const CCurveStore*> first;
  ReadTwiceAndCheckStores(container, bytes, kChannels * kLocations, kLocations,
                          [&](int read, int key, const CCurveStore* store) {
                            if (read == 0)
                              first.push_back(store);
                            else
                              EXPECT_EQ(store, first[static_cast<std::size_t>(key)]) << key;
                            EXPECT_EQ(container.ReuseCount(), 0u) << read;
                          });
}

// Many keys attached in one read (more mode and channel pairs than the
// look-up first has room for), then labels naming no location, which any
// store of their mode and channel answers: each finds the first store
// attached for its channel, as a walk through the list would, and adds none.
TEST_F(EndSpectra, ManyStoresAttachedInOneReadAreFoundAsTheListWouldFindThem) {
  constexpr int kChannels = 150;
  constexpr int kLocations = 3;
  ByteBuilder payload;
  payload.U32(kChannels * kLocations + 2 * kChannels).U32(1);
  const auto label = [&](int channel, const std::string& location) {
    payload.Label("C" + std::to_string(channel), 12).Label("M", 12).Label(location, 40);
    Instrument(payload, "I").Label("P", 40);
  };
  for (int key = 0; key < kChannels * kLocations; ++key)
    label(key / kLocations, "L" + std::to_string(key % kLocations));
  for (int channel = kChannels - 1; channel >= 0; --channel)
    label(channel, "");
  for (int channel = 0; channel < kChannels; ++channel)
    label(channel, "L" + std::to_string(kLocations - 1));
  const Bytes bytes = PayloadChunk("GtCS", L"MesskurvenStore", payload.Get());
  ReadTwiceAndCheckStores(container, bytes, kChannels * kLocations, kLocations,
                          [&](int, int key, const CCurveStore* store) {
                            EXPECT_EQ(container.FindeKurve(L"M", store->Chan(), L"", nullptr, nullptr, nullptr),
                                      container.KurveAt(static_cast<std::size_t>(key - key % kLocations)))
                                << key;
                          });
}

TEST_F(EndSpectra, ZeroLabelsKeepTheChildrenFromBeforeInOrder) {
  CGtrMCCStore* a = container.NeuesMcc(L"M", L"A");
  CGtrMCCStore* b = container.NeuesMcc(L"M", L"B");
  ByteBuilder payload;
  payload.U32(0).U32(1);
  ASSERT_EQ(ReadFromBytes(container, PayloadChunk("GtCS", L"MesskurvenStore", payload.Get())), 1);
  POSITION p = container.SubModules().GetHeadPosition();
  EXPECT_EQ(container.SubModules().GetNextModule(p), a);
  EXPECT_EQ(container.SubModules().GetNextModule(p), b);
}

// A curve chunk that names itself otherwise than its label: each read of
// the same container makes a store for the label that the chunk renames.
// The empty twins from earlier reads go to the reuse list, so that reading
// it again and again keeps the number of stores where it was.
TEST_F(EndSpectra, ACurveChunkRenamingItsStoreKeepsTheStoreCountOverReads) {
  ByteBuilder curve;
  curve.U8(0).U32(1).Label("M9", 12).Label("C9", 12).Label("L9", 40);
  Instrument(curve, "I9").Label("P9", 40).U32(0x200);
  ByteBuilder payload;
  payload.U32(1).U32(1).Label("C1", 12).Label("M1", 12).Label("L1", 40);
  Instrument(payload, "I1").Label("P1", 40);
  const Bytes bytes = PayloadChunk("GtCS", L"MesskurvenStore", payload.Get(),
                                   {PayloadChunk("GtMC", L"MCC", curve.Get(), {DefaultChannelInfo()})});
  std::vector<std::size_t> stores, children;
  for (int read = 0; read < 6; ++read) {
    // As the reader loads a measurement: the content from before is reset.
    container.ResetContent();
    ASSERT_EQ(ReadFromBytes(container, bytes), 1) << read;
    EXPECT_STREQ(container.KurveAt(0)->Mode(), L"M9") << "the chunk's own key is kept";
    EXPECT_EQ(container.FindeKurve(L"M1", L"C1", L"L1", L"I1", L"P1", nullptr), nullptr);
    stores.push_back(container.KurvenAnzahl() + container.ReuseCount());
    children.push_back(static_cast<std::size_t>(container.SubModules().GetCount()));
  }
  // The first read makes the one store; each later one makes a store for
  // the label again, and takes back the twin of the read before.
  EXPECT_EQ(stores, (std::vector<std::size_t>{1, 2, 2, 2, 2, 2})) << "stores in the list and waiting for reuse";
  EXPECT_EQ(children.back(), children[1]);
}

// A store read again or given its key again mostly carries its name
// already, which is then left; whatever it was called before, both names are
// afterwards the joined key, as Bezeichnung gives it.
TEST_F(EndSpectra, ACurveChunkNamesItsStoreAfterItsKeyWhateverItWasCalled) {
  ASSERT_EQ(ReadFromBytes(container, SpectraFixture(1)), 1);
  CCurveStore* store = container.KurveAt(0);
  const CString joined = store->Bezeichnung();
  ASSERT_EQ(joined, L"I1 for M1, L1, C1, P1 @ ACC");
  const CString cut = joined.Left(joined.GetLength() - 1);
  const CString longer = joined + L"C";
  CString changed = joined;
  changed.SetAt(3, L'x');
  const struct {
    const wchar_t* name;
    const wchar_t* neutral;
  } cases[] = {
      {joined, joined},  {cut, cut},       {longer, longer}, {changed, changed}, {joined, cut},
      {cut, joined},     {joined, longer}, {L"", L""},       {joined, L""},
  };
  for (const auto& c : cases) {
    store->SetUserIfName(c.name, c.neutral);
    container.ResetContent();
    ASSERT_EQ(ReadFromBytes(container, SpectraFixture(1)), 1);
    ASSERT_EQ(container.KurveAt(0), store) << "the same store is read again";
    EXPECT_EQ(store->UserIfName(), joined) << c.name << " / " << c.neutral;
    EXPECT_EQ(store->UserIfNameNL(), joined) << c.name << " / " << c.neutral;
    // Assigning the key names the store the same way.
    store->SetUserIfName(c.name, c.neutral);
    store->Zuordnen(L"M1", L"C1", L"L1", L"I1", L"P1", L"ACC");
    EXPECT_EQ(store->UserIfName(), joined) << "assigned, " << c.name << " / " << c.neutral;
    EXPECT_EQ(store->UserIfNameNL(), joined) << "assigned, " << c.name << " / " << c.neutral;
  }
}

TEST_F(EndSpectra, LabelsFollowTheLabelOrderAndLocationTrackIsNumbered) {
  container.LiefereMccZu(L"M", L"B", L"", L"", L"Max", L"");
  CCurveStore* a = container.LiefereMccZu(L"M", L"A", L"", L"", L"Max", L"");
  ByteBuilder payload;
  payload.U32(2).U32(1);
  payload.Label("A", 12).Label("M", 12).Label("", 40);
  Instrument(payload, "").Label("", 40);
  payload.Label("C", 12).Label("M", 12).Label("Track", 40);
  Instrument(payload, "").Label("", 40);
  ASSERT_EQ(ReadFromBytes(container, PayloadChunk("GtCS", L"MesskurvenStore", payload.Get())), 1);
  ASSERT_EQ(container.KurvenAnzahl(), 3u);
  EXPECT_EQ(container.KurveAt(0), a) << "the store of the first label comes first";
  EXPECT_STREQ(container.KurveAt(1)->Location(), L"1");
  EXPECT_EQ(container.SubModules().GetHead(), a);
}

struct LabelCase {
  const wchar_t* mode;
  const wchar_t* sensor;
  std::string modeBytes;
  std::string sensorStored;
  bool warned;
};

TEST_F(EndSpectra, LabelFieldsShortLongAndPackedSensor) {
  const LabelCase cases[] = {
      {L"ABCDEFGHIJKL", L"S1", std::string("\x01\x0D", 2) + "ABCDEFGHIJKL" + std::string(1, '\0'), "S1", false},
      {L"ABCDEFGHIJK", L"ABCDEFGHIJKLM", "ABCDEFGHIJK" + std::string(1, '\0'), "ABCDEFGHIJKLM", false},
      {L"M", L"ABCDEFGHIJKLMN", std::string("M") + std::string(11, '\0'), "ABCDEFGHIJKLM", true},
      // A text beginning with the long form's mark is written long.
      {L"\x01", L"", std::string("\x01\x02\x01", 3) + std::string(1, '\0'), "", false},
  };
  for (const LabelCase& c : cases) {
    messages.clear();
    CGtrMCCStore store;
    store.Create(L"MCC", nullptr);
    store.Zuordnen(c.mode, L"C", L"L", L"Instr", L"P", c.sensor);
    const Bytes written = WrittenBytes(store);
    ByteBuilder expected;
    expected.Raw(c.modeBytes).Label("C", 12).Label("L", 40);
    Instrument(expected, "Instr", c.sensorStored).Label("P", 40);
    const Bytes& e = expected.Get();
    ASSERT_GE(written.size(), 21 + e.size());
    EXPECT_TRUE(std::equal(e.begin(), e.end(), written.begin() + 21)) << CStringA(c.mode).GetString();
    EXPECT_EQ(Said(L"truncated to"), c.warned);
    if (c.warned) {
      ASSERT_FALSE(messages.empty());
      EXPECT_NE(messages.back().find(L"\u201CABCDEFGHIJKLMN\u201D truncated to \u201C" L"ABCDEFGHIJKLM\u201D"),
                std::wstring::npos);
    }
    CGtrMCCStore back;
    back.Create(L"MCC", nullptr);
    ASSERT_EQ(ReadFromBytes(back, written), 1);
    EXPECT_STREQ(back.Mode(), c.mode);
    EXPECT_EQ(CString(back.Sensor()), c.sensorStored.empty() ? CString(L"ACC") : CString(c.sensorStored.c_str()));
  }
}

TEST_F(EndSpectra, LongUnitTextsGoThroughTheUnitsTable) {
  CGtrChunkStore main;
  main.Create(L"Main", nullptr);
  auto* spectra = new CGtrCurveStore;
  spectra->Create(L"MesskurvenStore", &main);
  main.AddModule(spectra);
  CGtrMCCStore* store = spectra->LiefereMccZu(L"M", L"C", L"L", L"I", L"P", L"S");
  CMeasuringUnit::UnitStrings().Registering(true);
  CSigCurveExt spectrum = Spectrum(1.0f);
  spectrum.SetXUnit(L"123456789");
  spectrum.SetYUnit(L"dB(A) re 20\u00B5Pa");
  const CString longUnit = spectrum.YUnit().prefixunit(false);
  store->FillDataContent(&spectrum, nullptr);
  CIdNameDoubleMap& units = main.PalvornTabStore().UnitNameMap();
  const int id = units.get_id(longUnit);
  CMeasuringUnit::UnitStrings().Registering(false);
  ASSERT_GE(id, 0) << "entered when filled, before the tables are written";
  const Bytes written = WrittenBytes(*store);
  const std::string reference = "$" + std::to_string(id);
  const std::size_t at = 16 + 5 + 12 + 12 + 40 + 40 + 40 + 4;
  ASSERT_GT(written.size(), at + 20);
  EXPECT_EQ(std::string(written.begin() + at, written.begin() + at + 9), "123456789");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.data()) + at + 10), reference);

  CGtrMCCStore back;
  back.Create(L"MCC", spectra);
  spectra->AddModule(&back);
  const int read = ReadFromBytes(back, written);
  spectra->RemoveModule(&back);
  ASSERT_EQ(read, 1);
  EXPECT_EQ(back.Kurve()->YUnit().prefixunit(false), longUnit);

  CGtrMCCStore alone;
  alone.Create(L"MCC", nullptr);
  alone.FillDataContent(&spectrum, nullptr);
  const Bytes cut = WrittenBytes(alone);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(cut.data()) + at + 10),
            std::string(CStringA(longUnit).Left(9).GetString()))
      << "without a table the text is cut to 9 bytes";
}

TEST_F(EndSpectra, AStoreWhoseModeBeginsWithAStopIsParked) {
  CGtrMCCStore* hidden = container.LiefereMccZu(L".M", L"C", L"L", L"I", L"P", L"");
  CGtrMCCStore* shown = container.LiefereMccZu(L"M", L"C", L"L", L"I", L"P", L"");
  const CSigCurveExt spectrum = Spectrum(1.0f);
  hidden->FillDataContent(&spectrum, nullptr);
  shown->FillDataContent(&spectrum, nullptr);
  EXPECT_EQ(hidden->ContentMask(), 0x01u) << "it receives its curves";
  container.InhaltBereinigen();
  ASSERT_EQ(container.KurvenAnzahl(), 1u);
  EXPECT_EQ(container.KurveAt(0), shown);
  EXPECT_EQ(container.ReuseCount(), 1u);
  EXPECT_EQ(container.NeuesMcc(L"X", L"Y"), hidden) << "taken back from the reuse list";
}

TEST_F(EndSpectra, CutInputsFailWithoutReadingBeyond) {
  const Bytes whole = SpectraFixture(1);
  // Cut right behind the first spectrum, the container holds one whole
  // child and reads; the second store then gets nothing.
  const std::size_t firstChildEnd = 16 + 8 + 2 * 144 + 16 + 5 + 144 + 4 + 41;
  for (bool exceptions : {false, true})
    for (std::size_t n = 0; n < whole.size(); ++n) {
      Bytes cut(whole.begin(), whole.begin() + n);
      // The container's length says where it ends; its children's lengths
      // may still reach beyond.
      for (std::size_t i = 0; i < 4 && i < n; ++i)
        cut[i] = static_cast<std::uint8_t>(n >> (8 * i));
      CGtrCurveStore store;
      store.Create(L"MesskurvenStore", nullptr);
      store.ExceptionsWerfen(exceptions);
      try {
        EXPECT_EQ(ReadFromBytes(store, cut) == 1, n == firstChildEnd) << n;
      } catch (const CStorageException& e) {
        EXPECT_TRUE(exceptions) << n;
        EXPECT_NE(e.Code(), 7u) << n;
      }
    }
}

// A file that keeps its bytes to itself, as a file on disk does: the label
// records are then read into the reader's own room instead of in place.
class CKeptFile : public CFile {
public:
  explicit CKeptFile(const Bytes& bytes) : m_bytes(bytes) {}
  ULONGLONG GetPosition() const override { return m_position; }
  ULONGLONG GetLength() const override { return m_bytes.size(); }
  ULONGLONG Seek(LONGLONG offset, UINT from) override {
    const LONGLONG base = from == begin ? 0 : from == current ? static_cast<LONGLONG>(m_position)
                                                              : static_cast<LONGLONG>(m_bytes.size());
    m_position = static_cast<std::size_t>(base + offset);
    return m_position;
  }
  UINT Read(void* out, UINT count) override {
    const std::size_t n = m_position < m_bytes.size() ? std::min<std::size_t>(count, m_bytes.size() - m_position) : 0;
    std::memcpy(out, m_bytes.data() + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
  }

private:
  Bytes m_bytes;
  std::size_t m_position = 0;
};

// What a read leaves: the result, where the file stands and each store's key
// and curves.
std::wstring ReadOutcome(CFile& file) {
  CGtrCurveStore store;
  store.Create(L"MesskurvenStore", nullptr);
  const int result = store.ReadChunk(file);
  CString text;
  text.Format(L"%d@%I64u", result, static_cast<unsigned long long>(file.GetPosition()));
  for (std::size_t i = 0; i < store.KurvenAnzahl(); ++i) {
    const CCurveStore* s = store.KurveAt(i);
    text.AppendFormat(L"|%s,%s,%s,%s,%s,%s,%x,%x,%u", s->Mode(), s->Chan(), s->Location(), s->Instrument(),
                      s->Parameter(), s->Sensor(), s->ContentMask(), s->ReadMask(),
                      static_cast<unsigned>(s->Kurve()->DLen()));
  }
  return text.GetString();
}

TEST_F(EndSpectra, AFileThatLendsNothingReadsTheSameAtEveryCut) {
  const Bytes whole = SpectraFixture(1);
  for (std::size_t n = 0; n <= whole.size(); ++n) {
    Bytes cut(whole.begin(), whole.begin() + n);
    for (std::size_t i = 0; i < 4 && i < n; ++i)
      cut[i] = static_cast<std::uint8_t>(n >> (8 * i));
    CMemFile memory;
    varnholttest::Load(memory, cut);
    CKeptFile kept(cut);
    EXPECT_EQ(ReadOutcome(kept), ReadOutcome(memory)) << n;
  }
  CMemFile memory;
  varnholttest::Load(memory, whole);
  EXPECT_NE(ReadOutcome(memory).find(L"|M2,C2,L2,I2,P2,ACC,3,3,4"), std::wstring::npos);
}

TEST_F(EndSpectra, HugeCountsAllocateNothing) {
  ByteBuilder payload;
  payload.U32(0xFFFFFFFF).U32(1).Label("C", 12);
  EXPECT_EQ(ReadFromBytes(container, PayloadChunk("GtCS", L"MesskurvenStore", payload.Get())), 0);
  EXPECT_EQ(container.KurvenAnzahl(), 0u);
  ByteBuilder info;
  info.U16(2).U16(0).U16(0xFFFF).F32(1.0f);
  CChannelInfoChunk channel;
  channel.Create(L"MCC-ChannelInfo", nullptr);
  EXPECT_EQ(ReadFromBytes(channel, PayloadChunk("ChnI", L"MCC-ChannelInfo", info.Get())), 0);
  ByteBuilder wheels;
  wheels.U16(2).U16(0).U16(0).U8('S').Text("R").U32(3).U16(0xFFFF);
  EXPECT_EQ(ReadFromBytes(channel, PayloadChunk("ChnI", L"MCC-ChannelInfo", wheels.Get())), 0);
  EXPECT_EQ(channel.NumRaeder(), 0u);
}

}  // namespace endspectratest
