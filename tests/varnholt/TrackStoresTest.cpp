// The track and spectrogram container with its tracks, spectrograms and
// n-dimensional placeholder against fixtures built from the layout.

#include <gtest/gtest.h>

#include <string>

#include "StoreTestSupport.h"

namespace trackstorestest {

using varnholttest::ByteBuilder;
using varnholttest::PayloadChunk;
using varnholttest::MessageTest;
using varnholttest::ReadFromBytes;
using varnholttest::WrittenBytes;
using Bytes = ByteBuilder::Bytes;

// A track info of the defaults as version 3 writes it, with the trigger id.
Bytes DefaultTrackInfo(const wchar_t* instance, std::int32_t trigger = -1) {
  ByteBuilder p;
  p.U16(3).U16(0).Text("-").F32(1.0f).Text("").U8(0).Text("").Text("").Text("").F32(0.0f).F32(0.0f);
  // The cast stores the default trigger of -1 as 0xFFFFFFFF; the spectrogram fixture passes 5
  // instead.
  p.U32(static_cast<std::uint32_t>(trigger)).F32(1.0f).U32(0xFFFFFFFF).Text("").U32(0xFFFFFFFF).F32(0.0f).Text("");
  return PayloadChunk("ChnI", instance, p.Get());
}

// Pads text with zero bytes to width. The text must fit: a longer one makes the field longer than
// width and shifts what follows it.
std::string Field(const std::string& text, std::size_t width) {
  std::string field(width, '\0');
  field.replace(0, text.size(), text);
  return field;
}

// One track without curve data whose sensor is packed into the instrument
// field, in a container with flag 0x2.
Bytes TrackContainer() {
  // The 40 bytes hold the name from byte 0, the sensor at bytes 26 and 27, and a 1 in the last
  // byte. Reading has to split them again into "Ordnung" and "S1".
  std::string instrument = Field("Ordnung", 40);
  instrument.replace(26, 2, "S1");
  instrument[39] = 1;
  const Bytes track = archivefixture::TrackPayload(instrument);
  ByteBuilder payload;
  // One track, then the flags, then the track's labels. With flag 0x2 the label M stands before C;
  // without it the order is reversed, as a test below checks.
  payload.U32(1).U32(0x2).Label("M", 12).Label("C", 12).Label("L", 40).Raw(instrument).Label("P", 40);
  // A word other than 0 is followed by the spectrogram count.
  payload.U32(0);
  return PayloadChunk("GtVS", L"ValMonStore", payload.Get(),
               {PayloadChunk("GtVC", L"VMC", track, {DefaultTrackInfo(L"VMC-TrackInfo")})});
}

// Three points of scale, 2 * scale and 3 * scale over the x range 0 to 30, with t as the curve's T
// position. Different scales and T positions keep the curves of one array distinguishable.
CSigCurveExt Spectrum(float scale, float t) {
  CSigCurveExt curve(3);
  for (int i = 0; i < 3; ++i)
    curve.SetAt(i, scale * (i + 1));
  curve.SetXMinMax(0.0f, 30.0f);
  curve.ResetVMinMax();
  curve.Date(t);
  return curve;
}

Bytes ArrayExport(CSigCurveArray& array) {
  CMemFile file;
  array.DateiExport(file);
  return varnholttest::Contents(file);
}

// Spectrograms of the container (flags 0x3), with or without stored arrays.
Bytes SpectrogramContainer(bool withArrays, CSigCurveArray* curves, CSigCurveArray* limits) {
  ByteBuilder vms;
  // Limits are stored only together with curves, and only if the array has any; an empty limit
  // array gives the same bytes as none.
  const bool withLimits = withArrays && limits && limits->ALen() > 0;
  // The low byte carries version 2, and 0x80 in it announces the limits. 0x82 taken as a signed
  // byte and widened to 32 bits gives 0xFFFFFF82.
  vms.U32(0xFEDC).U32(withLimits ? 0xFFFFFF82 : 2);
  for (const char* text : {"M", "C", "", "0", "", ""})
    vms.Fixed(text, 40);
  // This word tells whether curve arrays follow; KurvenVorhanden returns it after reading.
  vms.U32(withArrays ? 1 : 0);
  if (withArrays) {
    vms.Raw(ArrayExport(*curves));
    if (withLimits)
      vms.Raw(ArrayExport(*limits));
  }
  ByteBuilder payload;
  // No tracks, flags 0x1 and 0x2, one spectrogram. Its channel stands before its mode even though
  // 0x2 is set, unlike the labels of a track.
  payload.U32(0).U32(0x3).U32(1).Fixed("C", 12).Fixed("M", 12);
  return PayloadChunk("GtVS", L"ValMonStore", payload.Get(),
               {PayloadChunk("GtVs", L"VMS", vms.Get(), {DefaultTrackInfo(L"VMS-TrackInfo", 5)})});
}

class Tracks : public MessageTest {
protected:
  void SetUp() override {
    // The base installs the handler that collects the messages; without this call Said would find
    // nothing.
    MessageTest::SetUp();
    container.Create(L"ValMonStore", nullptr);
  }
  CGtrValMonStore container;
};

TEST_F(Tracks, ATrackPacksItsSensorAndWritesByteForByte) {
  // Makes the container write flag 0x2 and put the mode label first, as TrackContainer has it.
  container.IstWunekMessung(true);
  CGtrVMCStore* track = container.LiefereVmcZu(L"M", L"C", L"L", L"Ordnung", L"P", L"S1");
  // The initialiser sets the first entry only; the other 23 are zero, and all 24 are written.
  float orders[24] = {1.5f};
  int ids[24] = {7};
  track->OrdnungenEingeben(11, 12, orders, ids);
  // Five null pointers give a track without any curve data.
  track->FillDataContent(nullptr, nullptr, nullptr, nullptr, nullptr);
  // The fixture contains a track info of plain defaults, so the info is reset before the bytes are
  // compared.
  track->TrackInfo()->ResetContent();
  EXPECT_EQ(WrittenBytes(container), TrackContainer());

  CGtrValMonStore back;
  back.Create(L"ValMonStore", nullptr);
  ASSERT_EQ(ReadFromBytes(back, TrackContainer()), 1);
  ASSERT_EQ(back.KurvenAnzahl(), 1u);
  auto* read = static_cast<CGtrVMCStore*>(back.KurveAt(0));
  EXPECT_STREQ(read->Instrument(), L"Ordnung");
  EXPECT_STREQ(read->Sensor(), L"S1");
  EXPECT_EQ(read->DataVersion(), 3u);
  EXPECT_EQ(read->Ordnungen()[0], 1.5f);
  EXPECT_EQ(read->OrdnungsIds()[0], 7);
  EXPECT_EQ(read->ErsterWert(), 11);
  EXPECT_EQ(read->ZweiterWert(), 12);
  EXPECT_TRUE(back.IstWunekMessung());
  // Writing what was read must give the same bytes, so a value lost in reading shows here even
  // without a check of its own.
  EXPECT_EQ(WrittenBytes(back), TrackContainer());
}

TEST_F(Tracks, LabelsWithoutTheWunekFlagPutTheChannelFirst) {
  container.LiefereVmcZu(L"M", L"C", L"L");
  const Bytes written = WrittenBytes(container);
  ByteBuilder labels;
  labels.U32(1).U32(0).Label("C", 12).Label("M", 12).Label("L", 40);
  // 16 is the size of the chunk header: length, offset of the subchunks, instance code and type,
  // four bytes each. The assertion also keeps std::equal from running past the end of written.
  ASSERT_GT(written.size(), 16 + labels.Size());
  EXPECT_TRUE(std::equal(labels.Get().begin(), labels.Get().end(), written.begin() + 16));
}

TEST_F(Tracks, KindFlagsOfTheMasks) {
  struct {
    // The two mappings are not plain copies. Mask 0x0C is stored as 0x0F and comes back as 0x0C;
    // 0x23 is stored as 0x20 and comes back as 0x23. An empty mask is stored as 0, but flags of 0
    // read as 0x03, so that case does not return to its start.
    std::uint32_t mask, flags, back;
  } const cases[] = {{0x05, 0x05, 0x05}, {0x02, 0x02, 0x02}, {0x0C, 0x0F, 0x0C}, {0x23, 0x20, 0x23}, {0, 0, 0x03}};
  for (const auto& c : cases) {
    EXPECT_EQ(CGtrVMCStore::KindFlags(c.mask, 3), c.flags) << c.mask;
    EXPECT_EQ(CGtrVMCStore::MaskOfKindFlags(c.flags), c.back) << c.mask;
  }
  EXPECT_EQ(CGtrVMCStore::KindFlags(0x21, 2), 0x04u) << "version 2 has no reference polygon";

  // Written and read: a curve with its polygon.
  CGtrVMCStore* track = container.LiefereVmcZu(L"M", L"C", L"L", L"I", L"P", L"");
  CSigPairs polygon;
  // The pairs are chosen for the trigger checks below: x runs from 1 to 3, and the distance of the
  // two points gives the step 2.
  polygon.NeuesPaar(1.0f, 2.0f);
  polygon.NeuesPaar(3.0f, 4.0f);
  const CSigCurveExt curve = Spectrum(1.0f, 5.0f);
  track->FillDataContent(&polygon, nullptr, nullptr, &curve, nullptr);
  // 0x04 stands for the polygon and 0x01 for the curve; together they give 0x05.
  EXPECT_EQ(track->ContentMask(), 0x05u);
  CGtrVMCStore back;
  back.Create(L"VMC", nullptr);
  const Bytes trackBytes = WrittenBytes(*track);
  ASSERT_EQ(ReadFromBytes(back, trackBytes), 1);
  EXPECT_EQ(back.KurvenArt(), 0x05u);
  EXPECT_EQ(back.ContentMask(), 0x05u);
  EXPECT_EQ(back.DieDaten()->NPaare(), 2u);
  EXPECT_EQ(back.TrackInfo()->TriggerStart(), 1.0f) << "the trigger range comes from the data";
  EXPECT_EQ(back.TrackInfo()->TriggerEnd(), 3.0f);
  EXPECT_EQ(back.TrackInfo()->TriggerStep(), 2.0f);
}

TEST_F(Tracks, CompatibilityLevelZeroDropsTheReferencePolygon) {
  // The level is static and so shared by all tests. It must be 0 when the track is filled and
  // written, and is put back to 1 before reading, so that the version 2 found below comes from the
  // bytes.
  CStoreModule::RückwärtskompatibilitätSetzen(0);
  CGtrVMCStore* track = container.LiefereVmcZu(L"M", L"C", L"L", L"I", L"P", L"");
  CSigPairs polygon;
  polygon.NeuesPaar(1.0f, 2.0f);
  // The same polygon is passed as data and as reference; only the data part, 0x04, remains in the
  // mask.
  track->FillDataContent(&polygon, nullptr, &polygon, nullptr, nullptr);
  EXPECT_EQ(track->ContentMask(), 0x04u);
  const Bytes written = WrittenBytes(*track);
  CStoreModule::RückwärtskompatibilitätSetzen(1);
  CGtrVMCStore back;
  back.Create(L"VMC", nullptr);
  ASSERT_EQ(ReadFromBytes(back, written), 1);
  EXPECT_EQ(back.DataVersion(), 2u);
  EXPECT_EQ(back.TrackInfo()->Version(), 2u);
  // The info of version 2 brings no trigger id, so the reader has to leave it at -1.
  EXPECT_EQ(back.TrackInfo()->TriggerId(), -1);
}

TEST_F(Tracks, NewerTrackVersionsAreRefused) {
  ByteBuilder v4;
  // Nothing follows the version word, so the refusal must come from the version itself, before any
  // further field is read.
  v4.U8(0).U32(4);
  CGtrVMCStore track;
  track.Create(L"VMC", nullptr);
  try {
    ReadFromBytes(track, PayloadChunk("GtVC", L"VMC", v4.Get()));
    // Reached only if no exception was thrown; the test would otherwise pass silently.
    ADD_FAILURE() << "version 4 read";
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.Code(), 7u);
    EXPECT_EQ(e.Text(), L"Unknown file version");
  }
}

TEST_F(Tracks, OldTrackTakesItsFlagsFromTheChannelField) {
  // Version 1: the kind flags are the twelfth byte of the channel field.
  std::string channel = Field("C", 12);
  // The text ends at the zero byte behind "C", so the flags in the last byte do not show up in the
  // channel name.
  channel[11] = 0x05;
  ByteBuilder track;
  track.U8(0).U32(1).Label("M", 12).Raw(channel).Label("L", 40).Raw(Field("I", 40)).Label("P", 40);
  // The zeros cover 24 orders, 24 ids and the two values, four bytes each. The word after them is
  // 0x0201, which differs from the 0x05 expected below, so the flags must come from the channel
  // field.
  track.Zeros(24 * 4 + 24 * 4 + 8).U32(0x01 | 2 << 8);
  CSigPairs polygon;
  polygon.NeuesPaar(1.0f, 2.0f);
  const CSigCurveExt curve = Spectrum(1.0f, 0.0f);
  ByteBuilder trailer;
  // The x range 0 to 30 and the T position 9. The curve itself is made with a T position of 0, so
  // a 9 after reading can only stem from here.
  trailer.F32(0.0f).F32(30.0f).F32(9.0f);
  CMemFile curveOnly;
  curve.WriteToFile(curveOnly, 2);
  const Bytes curveRecord = varnholttest::Contents(curveOnly);
  CMemFile polygonOnly;
  polygon.WriteToFile(polygonOnly, 2);
  // The order is fixed: two ten-byte fields, the curve, its trailer, then the polygon. Curve and
  // polygon are each written to a file of their own so that the trailer can be put between them.
  track.Fixed("", 10).Fixed("", 10).Raw(curveRecord).Raw(trailer.Get()).Raw(varnholttest::Contents(polygonOnly));
  CGtrVMCStore store;
  store.Create(L"VMC", nullptr);
  ASSERT_EQ(ReadFromBytes(store, PayloadChunk("GtVC", L"VMC", track.Get())), 1);
  EXPECT_EQ(store.KurvenArt(), 0x05u);
  EXPECT_EQ(store.ContentMask(), 0x05u);
  EXPECT_STREQ(store.Chan(), L"C");
  EXPECT_EQ(store.Kurve()->Date(), 9.0f) << "the trailer's T position";
}

TEST_F(Tracks, SpectrogramsWithAndWithoutArrays) {
  CSigCurveArray curves(2);
  const CSigCurveExt c0 = Spectrum(1.0f, 0.0f), c1 = Spectrum(2.0f, 10.0f);
  curves.KurveSetzen(size_t{0}, &c0);
  curves.KurveSetzen(size_t{1}, &c1);
  curves.Expandieren(2);
  CSigCurveArray limits(1);
  const CSigCurveExt l = Spectrum(9.0f, 0.0f);
  limits.KurveSetzen(size_t{0}, &l);
  limits.Expandieren(1);
  // The fixture decides by ALen whether it writes limits; with an unexpected count the cases below
  // would test something else.
  ASSERT_EQ(curves.ALen(), 2u);
  ASSERT_EQ(limits.ALen(), 1u);
  // An empty array stands for "no limits", which leaves the version word at a plain 2.
  CSigCurveArray none;
  for (CSigCurveArray* withLimits : {&limits, &none}) {
    for (bool withArrays : {true, false}) {
      const Bytes bytes = SpectrogramContainer(withArrays, &curves, withLimits);
      CGtrValMonStore store;
      store.Create(L"ValMonStore", nullptr);
      ASSERT_EQ(ReadFromBytes(store, bytes), 1);
      ASSERT_EQ(store.VmsAnzahl(), 1u);
      CGtrVMSStore* vms = store.VmsAt(0);
      EXPECT_STREQ(vms->Mode(), L"M");
      EXPECT_STREQ(vms->Location(), L"0");
      EXPECT_EQ(vms->KurvenVorhanden(), withArrays ? 1u : 0u);
      EXPECT_EQ(vms->HasData(), withArrays);
      if (withArrays) {
        EXPECT_EQ(vms->Kurven()->ALen(), 2u);
        EXPECT_EQ(vms->Grenzen()->ALen(), withLimits == &limits ? 1u : 0u);
        EXPECT_EQ(vms->TInfoTriggerId(), 5) << "a trigger named keeps its range";
      }
      EXPECT_EQ(vms->HaeltKurven(), withArrays);
      // Written again, the bytes stay.
      EXPECT_EQ(WrittenBytes(store), SpectrogramContainer(withArrays, &curves, withLimits));

      // Read without the spectrograms' curve data, as the index reads: no
      // data, but the store still tells whether its chunk stores curves.
      CGtrValMonStore skipping;
      skipping.Create(L"ValMonStore", nullptr);
      // Has to be set before the chunk is read, since it decides what the reading takes in.
      skipping.SpektrogrammeAuslesen(false);
      ASSERT_EQ(ReadFromBytes(skipping, bytes), 1);
      ASSERT_EQ(skipping.VmsAnzahl(), 1u);
      EXPECT_FALSE(skipping.VmsAt(0)->HasData());
      EXPECT_EQ(skipping.VmsAt(0)->HaeltKurven(), withArrays);
    }
  }
}

TEST_F(Tracks, ThreeSpectrogramsAndNoTracks) {
  // The container has no flag 0x2 here, so the expected flags are 0x1 alone, and the spectrograms
  // are listed in the order they were created.
  for (const wchar_t* channel : {L"A", L"B", L"C"})
    container.LiefereVmsZu(L"M", channel, L"", nullptr, nullptr, nullptr);
  const Bytes written = WrittenBytes(container);
  ByteBuilder head;
  head.U32(0).U32(0x1).U32(3).Fixed("A", 12).Fixed("M", 12).Fixed("B", 12).Fixed("M", 12).Fixed("C", 12).Fixed("M", 12);
  EXPECT_TRUE(std::equal(head.Get().begin(), head.Get().end(), written.begin() + 16));
  // The container's own payload prepares the spectrograms, numbered.
  Bytes payloadOnly(written.begin(), written.begin() + 16 + head.Size());
  // Rewrites the first two header words for a chunk without children. The size is 16 + 3 * 4 + 6 *
  // 12 = 100, which fits into the lowest byte; the other length bytes and the offset of the
  // subchunks become 0.
  for (std::size_t i = 0; i < 8; ++i)
    payloadOnly[i] = i == 0 ? static_cast<std::uint8_t>(payloadOnly.size()) : 0;
  CGtrValMonStore back;
  back.Create(L"ValMonStore", nullptr);
  ASSERT_EQ(ReadFromBytes(back, payloadOnly), 1);
  ASSERT_EQ(back.VmsAnzahl(), 3u);
  // The locations are numbered from 0, so the third spectrogram gets "2".
  EXPECT_STREQ(back.VmsAt(2)->Location(), L"2");
  EXPECT_STREQ(back.VmsAt(2)->Chan(), L"C");
  EXPECT_EQ(container.FindeVms(L"M", L"A", L"7", nullptr, nullptr, nullptr), container.VmsAt(0))
      << "a location is compared only where the store has one";
}

TEST_F(Tracks, SpectrogramVersionBytes) {
  // 0x03 is version 3 and is refused; 0x42 is 0x40 + 2 and is accepted in spite of the extra bit.
  for (std::uint32_t word : {0x03u, 0x42u}) {
    ByteBuilder vms;
    vms.U32(0xFEDC).U32(word);
    for (int i = 0; i < 6; ++i)
      vms.Fixed("M", 40);
    vms.U32(0);
    CGtrVMSStore store;
    store.Create(L"VMS", nullptr);
    for (bool exceptions : {false, true}) {
      // A version that is too new throws with either setting; switching exceptions off does not
      // turn it into a return value.
      store.ExceptionsWerfen(exceptions);
      if (word == 0x03u) {
        try {
          ReadFromBytes(store, PayloadChunk("GtVs", L"VMS", vms.Get()));
          ADD_FAILURE() << "version 3 read";
        } catch (const CStorageException& e) {
          EXPECT_EQ(e.Code(), 7u);
        }
      } else {
        EXPECT_EQ(ReadFromBytes(store, PayloadChunk("GtVs", L"VMS", vms.Get())), 1);
      }
    }
  }
}

TEST_F(Tracks, NDimensionalDataIsSkippedAndWritesABareHeader) {
  CSigNDChunkStore nd;
  nd.Create(L"SNDC", nullptr);
  ByteBuilder payload;
  payload.U32(1).U32(2);
  // The chunk counts as read although its data is skipped, so a container with such a chunk can go
  // on; the message is the only sign.
  EXPECT_EQ(ReadFromBytes(nd, PayloadChunk("SNDC", L"SNDC", payload.Get())), 1);
  EXPECT_TRUE(Said(L"ND data not supported"));
  CMemFile file;
  // Writing returns 0 and leaves just the 16 header bytes, without a payload.
  EXPECT_EQ(nd.WriteChunk(file, 1), 0);
  EXPECT_EQ(file.GetLength(), 16u);
}

TEST_F(Tracks, CutInputsFail) {
  const Bytes whole = TrackContainer();
  const std::size_t trackEnd = whole.size();
  // Takes each length from the empty file to one byte short of the whole.
  for (std::size_t n = 0; n < trackEnd; ++n) {
    Bytes cut(whole.begin(), whole.begin() + n);
    // The length word is set to the cut size, lowest byte first, so that header and file agree and
    // the cut must be noticed in the contents. Below four bytes only those present are set.
    for (std::size_t i = 0; i < 4 && i < n; ++i)
      cut[i] = static_cast<std::uint8_t>(n >> (8 * i));
    CGtrValMonStore store;
    store.Create(L"ValMonStore", nullptr);
    // Cut right behind the payload the header still names children.
    EXPECT_NE(ReadFromBytes(store, cut), 1) << n;
  }
}

}  // namespace trackstorestest
