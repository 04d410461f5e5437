// The info store with its two children against fixtures built from the
// layouts: the additional infos with their reserved widths, the comment key,
// the test-run set-up with its records and the bill of material.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/SeaBase.h"

#include <memory>
#include <string>

namespace infostoretest {

using varnholttest::ByteBuilder;
using varnholttest::PayloadChunk;
using varnholttest::ReadFromBytes;
using varnholttest::WrittenBytes;
using Bytes = ByteBuilder::Bytes;

using Level = varnholttest::CompatibilityLevel;

// Test-run payload with every list empty: 52 bytes, 12 of them the length-prefixed "EOL-Test". It
// has to match what a freshly created child writes, since FillSample sets nothing in that child.
// The record sizes 56 and 300 are stored even though their record counts are 0.
Bytes EmptyTestRunPayload() {
  ByteBuilder p;
  p.U16(1).U16(0).U32(0).U32(0).U32(0).U16(56).U16(0).U32(0).U32(0).Text("EOL-Test").U32(0).U16(300).U16(0).U32(0);
  return p.Get();
}

Bytes ComponentPayload() {
  ByteBuilder p;
  p.U32(1).U32(0).U32(1).Text("Gear").Text("SN-7").Text("Housing");
  return p.Get();
}

// Order: serial, count of free data bytes, a zero word, number of infos, then key and value pairs.
// The second argument of Text appends spaces, so "abc" with 17 is stored as 20 characters. An
// empty commentName leaves the last field out altogether instead of storing an empty text.
Bytes InfoPayload(const std::string& commentName) {
  ByteBuilder p;
  p.Text("S1").U32(0).U32(0).U32(1).Text("K").Text("abc", 17);
  if (!commentName.empty())
    p.Text(commentName);
  return p.Get();
}

// withChildren false gives the form for level 0, and also what a direct WriteChunk on the store
// produces. With children, the test-run chunk comes before the component chunk, and the byte
// comparisons depend on that order.
Bytes InfoStoreBytes(bool withChildren, const std::string& commentName = "Comment") {
  if (!withChildren)
    return PayloadChunk("GtIS", L"InfoStore", InfoPayload(commentName));
  return PayloadChunk("GtIS", L"InfoStore", InfoPayload(commentName),
                      {PayloadChunk("PrlI", L"PrueflaufInfo", EmptyTestRunPayload()),
                       PayloadChunk("CmpI", L"ComponentInfo", ComponentPayload())});
}

std::unique_ptr<CGtrInfoStore> NewStore() {
  auto store = std::make_unique<CGtrInfoStore>();
  store->Create(L"InfoStore", nullptr);
  return store;
}

// Gives the store the content that InfoStoreBytes(true) describes. The value is set before its
// width because setting a value longer than a width already there resets that width to 0.
void FillSample(CGtrInfoStore& store) {
  store.SetSerial(L"S1");
  store.ZusatzInfoSetzen(L"K", L"abc");
  store.SetZusatzInfoLen(L"K", 20);
  store.SetKommentarName(L"Comment");
  store.ComponentInfoChunkM()->AddEntry(L"Gear", L"SN-7", L"Housing");
}

TEST(InfoStore, WritesTheLayoutsAtBothLevels) {
  auto store = NewStore();
  FillSample(*store);
  const Bytes written = WrittenBytes(*store);
  // Three chunk headers of 16 bytes plus payloads of 58, 52 and 39 bytes: 48 + 149 = 197.
  EXPECT_EQ(written.size(), 197u);
  EXPECT_EQ(written, InfoStoreBytes(true));
  EXPECT_EQ(store->Version(), 2u);
  // The object works through its constructor alone and needs a name to live on to the end of the
  // test. The same filled store now writes itself without children, but still with the comment
  // name at the end.
  const Level level0(0);
  EXPECT_EQ(WrittenBytes(*store), InfoStoreBytes(false));
}

TEST(InfoStore, ReadsBackValuesWithTheirWidthsAndTheChildren) {
  auto store = NewStore();
  ASSERT_EQ(ReadFromBytes(*store, InfoStoreBytes(true)), 1);
  EXPECT_EQ(store->Serial(), L"S1");
  // The padding belongs to the value after reading: three characters and 17 spaces come back. The
  // width of 20 is not a field of its own, it follows from the stored text length.
  EXPECT_EQ(store->ZusatzInfo(L"K", L"-"), CString(L"abc") + CString(L' ', 17));
  EXPECT_EQ(store->ZusatzInfoLen(L"K"), 20);
  EXPECT_EQ(store->KommentarName(), L"Comment");
  EXPECT_TRUE(store->HasData());
  ASSERT_EQ(store->ComponentInfoChunk()->Count(), 1u);
  EXPECT_STREQ(store->ComponentInfoChunk()->Entry(0).serial, L"SN-7");
  EXPECT_EQ(store->PrueflaufInfoChunk()->MarathonName(), L"EOL-Test");
}

TEST(InfoStore, KeepsTheStoredCommentNameAndFallsBackToTheResource) {
  auto store = NewStore();
  ASSERT_EQ(ReadFromBytes(*store, InfoStoreBytes(true, "Kommentar")), 1);
  EXPECT_EQ(store->KommentarName(), L"Kommentar");
  // Rewriting keeps the key the comment was stored under.
  CMemFile file;
  // Called directly, WriteChunk writes the store's own data without the children, so the expected
  // bytes have none although no lower level is set. The comparison is made after EndChunk has
  // finished the chunk.
  store->WriteChunk(file, 0);
  store->EndChunk(file);
  const Bytes again = varnholttest::Contents(file);
  const Bytes expected = InfoStoreBytes(false, "Kommentar");
  EXPECT_EQ(again, expected);

  auto older = NewStore();
  // Set beforehand to show that reading a payload without the comment name replaces the current
  // name with resource text 1115 and does not simply leave "x" standing.
  older->SetKommentarName(L"x");
  ASSERT_EQ(ReadFromBytes(*older, InfoStoreBytes(false, "")), 1);
  EXPECT_EQ(older->KommentarName(), LoadStorageString(1115));
}

TEST(InfoStore, ReadsTheSerialOnlyWithoutReadAll) {
  auto store = NewStore();
  // Has to come before the read. The read still reports 1 and delivers the serial, but the info
  // "K" from the same bytes is not taken over.
  store->AllesAuslesen(0);
  ASSERT_EQ(ReadFromBytes(*store, InfoStoreBytes(true)), 1);
  EXPECT_EQ(store->Serial(), L"S1");
  EXPECT_FALSE(store->HatZusatzInfo(L"K"));
}

TEST(InfoStore, InfoPairsAsTheEdgeCasesSay) {
  auto store = NewStore();
  // An info and a width from before the read: both must be gone afterwards, because a read with at
  // least one pair replaces the infos together with their widths.
  store->ZusatzInfoSetzen(L"Old", L"v");
  store->SetZusatzInfoLen(L"Old", 7);
  ByteBuilder p;
  // Two free data bytes, then three pairs. "Key:" loses its trailing colon, while a key that is
  // just ":" stays as it is. The tab in "a\tb" becomes the visible sign U+25A1, one character for
  // one, so the width remains 3. "Z" shows that an empty value still counts as an existing info.
  // The payload ends without a comment name.
  p.Text("S").U32(2).U8(1).U8(2).U32(0).U32(3).Text("Key:").Text("a\tb").Text(":").Text("x").Text("Z").Text("");
  ASSERT_EQ(ReadFromBytes(*store, PayloadChunk("GtIS", L"InfoStore", p.Get())), 1);
  EXPECT_EQ(store->FreeData(), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(store->ZusatzInfo(L"Key", L"-"), L"a\u25A1b");
  EXPECT_EQ(store->ZusatzInfoLen(L"Key"), 3);
  EXPECT_TRUE(store->HatZusatzInfo(L":"));
  EXPECT_EQ(store->ZusatzInfo(L"Z", L"-"), L"");
  EXPECT_FALSE(store->HatZusatzInfo(L"Old"));
  EXPECT_EQ(store->ZusatzInfoLen(L"Old"), 0);

  // A count of 0 empties the infos but keeps the widths.
  ByteBuilder none;
  none.Text("S").U32(0).U32(0).U32(0);
  ASSERT_EQ(ReadFromBytes(*store, PayloadChunk("GtIS", L"InfoStore", none.Get())), 1);
  EXPECT_FALSE(store->HatZusatzInfo(L"Key"));
  EXPECT_EQ(store->ZusatzInfoLen(L"Key"), 3);
}

TEST(InfoStore, ChangesValuesWithinTheirWidths) {
  auto store = NewStore();
  // An unknown key is refused, not created: changing needs an info that exists already.
  EXPECT_FALSE(store->ZusatzInfoAendern(L"missing", L"v", true));
  store->ZusatzInfoSetzen(L"C", L"");
  store->SetZusatzInfoLen(L"C", 10);
  // Eleven characters against a width of 10. With true as the last argument the value is cut to
  // "0123456789" and accepted, with false the same value is refused.
  EXPECT_TRUE(store->ZusatzInfoAendern(L"C", L"0123456789A", true));
  EXPECT_EQ(store->ZusatzInfo(L"C", L""), L"0123456789");
  EXPECT_FALSE(store->ZusatzInfoAendern(L"C", L"0123456789A", false));
  store->SetZusatzInfoLen(L"C", 0);
  // Width 0 means that the value cannot be changed here, even though cutting is allowed and the
  // new value has a single character.
  EXPECT_FALSE(store->ZusatzInfoAendern(L"C", L"v", true));
  // A longer value than the width drops the width: nothing is padded.
  store->SetZusatzInfoLen(L"C", 2);
  store->ZusatzInfoSetzen(L"C", L"long");
  EXPECT_EQ(store->ZusatzInfoLen(L"C"), 0);
}

// The bias is in minutes and counts against the UTC offset, so the sign turns: -330 becomes +5½
// hours and 210 becomes -3½. The untouched bias stands at the front of the text, and a bias of 0
// is shown as +0h.
TEST(InfoStore, TimeZoneTextsThroughTheSeam) {
  struct Case {
    int bias;
    bool daylight;
    const wchar_t* text;
  };
  // Static because the lambda below has no captures and can reach the case only through a variable
  // with static storage. It reads the values when it is called, so current must be assigned before
  // CurrentTimeZone runs.
  static Case current;
  for (const Case& c : {Case{-330, false, L"-330 (Zone = UTC +5\u00BDh) STD"}, Case{210, true, L"210 (Zone = UTC -3\u00BDh) DST"},
                        Case{0, false, L"0 (Zone = UTC +0h) STD"}, Case{-120, true, L"-120 (Zone = UTC +2h) DST"}}) {
    current = c;
    CGtrInfoStore::SetTimeZoneSource([] {
      CGtrInfoStore::TimeZone zone;
      zone.bias = current.bias;
      zone.daylight = current.daylight;
      zone.name = L"Zone";
      return zone;
    });
    EXPECT_EQ(CGtrInfoStore::LocalTimeZoneText(CGtrInfoStore::CurrentTimeZone()), c.text);
  }
  // The source belongs to the class, not to a store, so it is taken out again for the tests that
  // follow. The loop uses EXPECT, which lets a failed case still get here.
  CGtrInfoStore::SetTimeZoneSource(nullptr);
}

// ------------------------------------------------------------ test-run info

std::unique_ptr<CPrueflaufInfoChunk> NewTestRun() {
  auto chunk = std::make_unique<CPrueflaufInfoChunk>();
  chunk->Create(L"PrueflaufInfo", nullptr);
  return chunk;
}

// One of every list, the trigger record and the mode info record laid out
// field by field; triggerSize and modeSize the stored record sizes.
Bytes TestRunPayload(std::uint16_t triggerSize = 56, std::uint16_t modeSize = 300, std::uint32_t dimensions = 1) {
  ByteBuilder p;
  p.U16(1).U16(0);
  p.U32(1).U32(3).Text("Phys");
  // Unlike the other two lists, an entry here has a further word behind its text, making it 20
  // bytes with the count where the others take 16. The offsets in the version test rely on this.
  p.U32(1).U32(10).Text("Step").U32(3);
  p.U32(1).U32(5).Text("Trig");
  p.U16(triggerSize).U16(0).U32(1);
  ByteBuilder t;
  // Ten fields of four bytes here and four more below make the full 56 bytes. The fifth word, 42,
  // is the trigger value and the fourth, at offset 12, reads as -1.
  t.U32(5).U32(10).U32(0).U32(0xFFFFFFFF).U32(42).U32(0).F32(1.0f).F32(2.0f).F32(3.0f).F32(4.0f);
  t.U32(6).U32(7).U32(8).U32(9);
  Bytes trigger = t.Get();
  // A larger size appends 0xEE bytes that no field may pick up, a smaller one cuts fields off the
  // end: 12 leaves just the first three words.
  trigger.resize(triggerSize, 0xEE);
  p.Raw(trigger);
  p.U32(1).Text("Run").U32(dimensions);
  // Each dimension takes 24 bytes: the signal id, three floats with the step last, the flag byte
  // with three filler bytes, and the cell bits. Ids count up from 100 so that a test can tell
  // which dimensions were kept.
  for (std::uint32_t d = 0; d < dimensions; ++d)
    p.U32(100 + d).F32(0.0f).F32(4.0f).F32(0.5f).U8(1).Zeros(3).U32(3);
  p.U16(modeSize).U16(0).U32(1);
  ByteBuilder m;
  m.U32(1000);
  const std::u16string name = u"V\u00E4";
  for (char16_t c : name)
    m.U16(c);
  // The name field is 256 bytes of UTF-16 whatever the length of the name: two characters take 4,
  // so 252 zeros follow. With 4 bytes before it and 40 behind it the record comes to 300.
  m.Zeros(256 - 2 * name.size()).U32(10).U32(3);
  m.U32(2).U32(0xFFFFFFFF).U32(0).U32(0).U32(0).U32(0).U8(1).Zeros(5).Zeros(2);
  Bytes mode = m.Get();
  mode.resize(modeSize, 0xEE);
  p.Raw(mode);
  return p.Get();
}

TEST(TestRunInfo, ReadsAndWritesTheRecordsFieldByField) {
  auto chunk = NewTestRun();
  const Bytes fixture = PayloadChunk("PrlI", L"PrueflaufInfo", TestRunPayload());
  ASSERT_EQ(ReadFromBytes(*chunk, fixture), 1);
  EXPECT_STREQ(chunk->GetPhysModeName(3), L"Phys");
  EXPECT_STREQ(chunk->GetParamModeName(10), L"Step");
  EXPECT_STREQ(chunk->GetTriggerName(5), L"Trig");
  ASSERT_EQ(chunk->TriggerSettings().Count(), 1u);
  const TriggerSettings_s& t = *chunk->TriggerSettings()[0];
  EXPECT_EQ(t.triggerValue, 42);
  EXPECT_EQ(t.values[3], 4.0f);
  EXPECT_EQ(t.ints[3], 9);
  EXPECT_EQ(chunk->MarathonName(), L"Run");
  ASSERT_EQ(chunk->DimensionCount(), 1u);
  EXPECT_EQ(chunk->Dimension(0).step, 0.5f);
  EXPECT_EQ(chunk->Dimension(0).cellBits, 3u);
  ASSERT_EQ(chunk->MarathonModeInfos().Count(), 1u);
  const MarathonModeInfo_s& m = *chunk->MarathonModeInfos()[0];
  EXPECT_STREQ(m.name, L"V\u00E4");
  EXPECT_EQ(m.physModeId, 3);
  EXPECT_EQ(m.cells[0], 2);
  // The stored 0xFFFFFFFF comes back as a signed -1, so cells has to remain a signed type.
  EXPECT_EQ(m.cells[1], -1);
  EXPECT_EQ(m.ramps[0], 1);
  EXPECT_EQ(WrittenBytes(*chunk), fixture);
}

TEST(TestRunInfo, LongerRecordsAndMoreDimensionsAreSkipped) {
  auto chunk = NewTestRun();
  // Both records are 4 bytes longer than the known layout and there is one dimension more than the
  // six that are kept. The reader must step over the surplus by the stored sizes and counts,
  // otherwise the mode id 1000 behind it would be read from the wrong place.
  const Bytes fixture = PayloadChunk("PrlI", L"PrueflaufInfo", TestRunPayload(60, 304, 7));
  ASSERT_EQ(ReadFromBytes(*chunk, fixture), 1);
  EXPECT_EQ(chunk->TriggerSettings()[0]->ints[3], 9);
  EXPECT_EQ(chunk->DimensionCount(), 6u);
  EXPECT_EQ(chunk->Dimension(5).signalId, 105);
  EXPECT_EQ(chunk->MarathonModeInfos()[0]->modeId, 1000);
  // A shorter record keeps the defaults behind what it holds.
  ASSERT_EQ(ReadFromBytes(*chunk, PayloadChunk("PrlI", L"PrueflaufInfo", TestRunPayload(12, 300, 1))), 1);
  EXPECT_EQ(chunk->TriggerSettings()[0]->reserved12, -1);
  // The first read left 42 here, so 0 also shows that a new read replaces the old records instead
  // of adding to them.
  EXPECT_EQ(chunk->TriggerSettings()[0]->triggerValue, 0);
}

TEST(TestRunInfo, RefusesUnknownVersionsWithTheirTexts) {
  struct Case {
    std::size_t at;
    const wchar_t* text;
  };
  const Bytes good = PayloadChunk("PrlI", L"PrueflaufInfo", TestRunPayload());
  // Header, version word, then the three lists of one entry each.
  const std::size_t triggerVersion = 16 + 4 + (4 + 4 + 8) + (4 + 4 + 8 + 4) + (4 + 4 + 8) + 2;
  // From 74 on: the version word, the count, the 56-byte record, a word, "Run" with its length,
  // the dimension count, one dimension and the mode record size lead to 177.
  const std::size_t modeVersion = triggerVersion + 2 + 4 + 56 + 4 + 7 + 4 + 24 + 2;
  for (const Case& c : {Case{16, L"Unbekannte Daten-Version"}, Case{triggerVersion, L"Unbekannte Daten-Version (TriggerSettings_s)"},
                        Case{modeVersion, L"Unbekannte Daten-Version (MarathonModeInfo_s)"}}) {
    Bytes bad = good;
    // The chunk itself is at version 1, so 2 is the unknown one; the records are at version 0, so
    // 1 is enough.
    bad[c.at] = c.at == 16 ? 2 : 1;
    auto chunk = NewTestRun();
    try {
      ReadFromBytes(*chunk, bad);
      // Reached only if the read did not throw. The offset in the message tells which version word
      // was let through.
      ADD_FAILURE() << c.at;
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.Code(), CStorageException::UnknownVersion);
      EXPECT_EQ(e.Text(), c.text);
    }
  }
}

TEST(TestRunInfo, DecodesTheExtensionAndNamesUnknownIds) {
  MarathonDimension_s dims[2];
  dims[0].canRamp = 0;
  dims[0].cellBits = 2;
  dims[1].canRamp = 1;
  dims[1].cellBits = 3;
  MarathonModeInfo_s info;
  // The expected values fit a reading from the low end with the last dimension first. The lowest
  // bits 01 are the ramp flags, 1 for dims[1] and 0 for dims[0]. Then come three bits 101 for
  // dims[1] and two bits 10 for dims[0]. A cell is one less than its bits: 5 gives 4 and 2 gives
  // 1.
  CPrueflaufInfoChunk::DecodeExtension(0b10'101'01, dims, 2, info);
  EXPECT_EQ(info.ramps[1], 1);
  EXPECT_EQ(info.ramps[0], 0);
  EXPECT_EQ(info.cells[1], 4);
  EXPECT_EQ(info.cells[0], 1);

  auto chunk = NewTestRun();
  EXPECT_STREQ(chunk->GetPhysModeName(7), L"\u2014 #7? \u2014");
  ASSERT_EQ(ReadFromBytes(*chunk, PayloadChunk("PrlI", L"PrueflaufInfo", TestRunPayload())), 1);
  // Resetting drops the mode infos and puts the marathon name back to "EOL-Test", but the names of
  // the physical and parameter modes stay available.
  chunk->ResetContent();
  EXPECT_STREQ(chunk->GetPhysModeName(3), L"Phys");
  EXPECT_STREQ(chunk->GetParamModeName(10), L"Step");
  EXPECT_EQ(chunk->MarathonName(), L"EOL-Test");
  EXPECT_EQ(chunk->MarathonModeInfos().Count(), 0u);
}

// ------------------------------------------------------------ component info

TEST(ComponentInfo, ANonZeroReservedWordEndsTheReadBehindTheChunk) {
  CComponentInfoChunk chunk;
  chunk.Create(L"ComponentInfo", nullptr);
  ByteBuilder p;
  // The second word is the reserved one. With 5 in it the entry is still read, and the six bytes
  // of "future" behind it are passed over as unknown content.
  p.U32(1).U32(5).U32(1).Text("Gear").Text("").Text("").Raw(std::string("future"));
  Bytes bytes = PayloadChunk("CmpI", L"ComponentInfo", p.Get());
  const std::size_t chunkEnd = bytes.size();
  // A byte behind the chunk makes the chunk end differ from the file end, so the position check
  // below proves that the read stops at the chunk's own size.
  bytes.push_back(0x55);
  CMemFile file;
  varnholttest::Load(file, bytes);
  ASSERT_EQ(chunk.ReadChunk(file), 1);
  EXPECT_EQ(file.GetPosition(), chunkEnd);
  ASSERT_EQ(chunk.Count(), 1u);
  EXPECT_STREQ(chunk.Entry(0).name, L"Gear");
  EXPECT_STREQ(chunk.Entry(0).serial, L"");
}

TEST(ComponentInfo, RefusesVersionTwoAndCutsLongTexts) {
  CComponentInfoChunk chunk;
  chunk.Create(L"ComponentInfo", nullptr);
  ByteBuilder bad;
  bad.U32(2).U32(0).U32(0);
  EXPECT_THROW(ReadFromBytes(chunk, PayloadChunk("CmpI", L"ComponentInfo", bad.Get())), CStorageException);
  ByteBuilder p;
  p.U32(1).U32(0).U32(1).Text(std::string(200, 'n')).Text("s").Text("d");
  ASSERT_EQ(ReadFromBytes(chunk, PayloadChunk("CmpI", L"ComponentInfo", p.Get())), 1);
  // Of the 200 characters 127 are kept and the text stays terminated. The read still returns 1, so
  // an overlong text is cut and not treated as an error.
  EXPECT_EQ(std::wcslen(chunk.Entry(0).name), 127u);
}

TEST(ComponentInfo, FillsFromTheMessagesSeaList) {
  // Remembers whether this test had to set up the seas itself. Seas that were already there belong
  // to someone else and must not be cleaned up at the end.
  const bool ownSeas = CSeaBase::MessagesSea() == nullptr;
  if (ownSeas) {
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  }
  CComponentInfoChunk chunk;
  chunk.Create(L"ComponentInfo", nullptr);
  chunk.FillDataContent();
  EXPECT_EQ(chunk.Count(), 0u);
  CResourceList list(CSeaBase::MessagesSea(), L"ComponentInfos");
  // One line per component, with the name in column 0, the serial in 1 and the description in 2.
  // This line has the name alone, and its missing columns must come out as empty texts.
  list.AddLineTail()->WertNeuSetzen(L"Shaft", 0);
  CResourceEntry* full = list.AddLineTail();
  full->WertNeuSetzen(L"Gear", 0);
  full->WertNeuSetzen(L"SN-7", 1);
  full->WertNeuSetzen(std::wstring(200, L'd').c_str(), 2);
  chunk.FillDataContent();
  ASSERT_EQ(chunk.Count(), 2u);
  EXPECT_STREQ(chunk.Entry(0).name, L"Shaft");
  EXPECT_STREQ(chunk.Entry(0).serial, L"");
  EXPECT_STREQ(chunk.Entry(0).description, L"");
  EXPECT_STREQ(chunk.Entry(1).serial, L"SN-7");
  EXPECT_EQ(std::wcslen(chunk.Entry(1).description), 127u);
  // The sea is shared, so the lines are removed again; otherwise another test filling from the
  // same list would find two components.
  list.RemoveAll();
  if (ownSeas)
    CSeaBase::Cleanup();
}

// Every cut of the fixtures and huge counts: refused, nothing read past.
TEST(InfoStore, CutFixturesAndHugeCountsAreRefused) {
  const Bytes whole = InfoStoreBytes(true);
  for (std::size_t n = 0; n < whole.size(); ++n) {
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    auto store = NewStore();
    // The stored sizes still describe the whole fixture while the file ends early. The result may
    // be 0 or 1 depending on where the cut falls; what counts is that each cut returns without an
    // exception.
    EXPECT_LE(ReadFromBytes(*store, cut), 1) << n;
  }
  const Bytes run = PayloadChunk("PrlI", L"PrueflaufInfo", TestRunPayload());
  for (std::size_t n = 16; n < run.size(); ++n) {
    Bytes cut(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(n));
    varnholttest::ByteBuilder fix;
    // Here the size at offset 0 is corrected to the cut length, so the header is consistent and
    // the lack shows only inside the payload. Starting at 16 keeps the header complete, and every
    // cut must give 0.
    fix.Raw(cut).PatchU32(0, static_cast<std::uint32_t>(n));
    const Bytes b = fix.Get();
    auto chunk = NewTestRun();
    EXPECT_EQ(ReadFromBytes(*chunk, b), 0) << n;
  }
  ByteBuilder huge;
  // A free data count just below the 32-bit limit: adding 16 to it would wrap to 0, so a check
  // that adds before comparing could let it pass.
  huge.Text("S").U32(0xFFFFFFF0).U32(0);
  auto store = NewStore();
  EXPECT_EQ(ReadFromBytes(*store, PayloadChunk("GtIS", L"InfoStore", huge.Get())), 0);
  ByteBuilder many;
  many.Text("S").U32(0).U32(0).U32(0x7FFFFFFF);
  EXPECT_EQ(ReadFromBytes(*store, PayloadChunk("GtIS", L"InfoStore", many.Get())), 0);
  ByteBuilder zeroSize;
  // With a record size of 0, size times count is 0 and always fits into the remaining bytes. The
  // read has to refuse this by other means than that product, or it would go through 0xFFFFFFFF
  // records.
  zeroSize.U16(1).U16(0).U32(0).U32(0).U32(0).U16(0).U16(0).U32(0xFFFFFFFF);
  auto chunk = NewTestRun();
  EXPECT_EQ(ReadFromBytes(*chunk, PayloadChunk("PrlI", L"PrueflaufInfo", zeroSize.Get())), 0);
}

}  // namespace infostoretest
