// The curve file records against records built byte by byte: the signal
// header, the sample block in both modes, the tail of extended curves, record
// versions, records cut at every byte, bad counts and modes, large records
// through memory, stream and disk files, and write failures.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "CurveTestSupport.h"
#include "UndravaTestSupport.h"

namespace undravatest {

namespace {

// The unit record of a cleared unit as curves write it (reference 0.0).
const Bytes kClearedUnit = RecordBytes{}.unit("-", cuNone, 1, 0.0f, ufNone).bytes;

// The 78-byte header of a curve named "A" with cleared units.
Bytes HeaderA() { return RecordBytes{}.name40("A").append(kClearedUnit).append(kClearedUnit).bytes; }

// The sample block of the samples 0 and 1 over 0 ... 1.
const Bytes kBlockMode1 = {0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x1E, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x80, 0x3F, 0x00, 0xFF};
// The fields are mode, number of data bytes, block size, x minimum and maximum, y minimum and
// maximum, then the data. Two floats make 8 data bytes, and the 28 bytes of fields bring the size
// to 36. In mode 1 the same samples take 2 bytes and the size is 30.
const Bytes kBlockMode0 = RecordBytes{}
                              .u32(0).u32(8).u32(36).f32(0.0f).f32(1.0f).f32(0.0f).f32(1.0f)
                              .f32(0.0f).f32(1.0f)
                              .bytes;

Bytes Concat(const Bytes& a, const Bytes& b) { return RecordBytes{a}.append(b).bytes; }

Bytes WrittenCurve(const CSignal& signal, unsigned version) {
  CMemFile file;
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value. A failed write therefore still returns whatever the file holds.
  EXPECT_TRUE(signal.WriteToFile(file, version));
  Bytes bytes(static_cast<size_t>(file.GetLength()));
  // Writing leaves the position at the end, so without the seek the read would deliver nothing.
  file.SeekToBegin();
  if (!bytes.empty())
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

CSigCurve CurveA(bool quantised) {
  CSigCurve c = CurveOf({0.0f, 1.0f});
  c.SetName(L"A");
  c.SetFileCompression(quantised);
  return c;
}

// A byte as the writer forms it, computed here independently (64-bit truncation).
unsigned char QuantisedByte(float y, float minimum, float maximum) {
  // A constant curve has no range to divide by. With the factor 0 every finite sample gives 0 +
  // 0.5, truncated to byte 0.
  const float k = maximum == minimum ? 0.0f : 1.0f / (maximum - minimum);
  const float t = (y - minimum) * k * 255.0f;
  // Adding 0.5 before the truncation rounds to the nearest step: sample 1 in the range 0 to 9
  // gives 28.33, then 28.83, then byte 28.
  const double d = static_cast<double>(t) + 0.5;
  // Written as a negation so that NaN, which fails both comparisons, ends here as well. The limits
  // also keep the cast to long long defined.
  if (!(d > -9.2e18 && d < 9.2e18))
    return 0;
  return static_cast<unsigned char>(static_cast<long long>(d) & 0xFF);
}

float DecodedSample(unsigned char byte, float minimum, float maximum) {
  // The factor is about 1 / 255. It is multiplied by the range first, because the tests compare
  // decoded floats exactly and another order of operations could round differently.
  const float f = (maximum - minimum) * 0.003921569f;
  return static_cast<float>(byte) * f + minimum;
}

// A file that delivers its bytes but cannot tell its length, as a pipe.
class StreamFile : public CFile {
public:
  explicit StreamFile(Bytes bytes) : m_bytes(std::move(bytes)) {}
  UINT Read(void* buffer, UINT count) override {
    // At the end of the data the count shrinks, down to 0, which is how CFile reports a short
    // read. The position never passes the size, so the subtraction cannot wrap.
    const size_t n = std::min<size_t>(count, m_bytes.size() - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
  }
  void Write(const void*, UINT) override { AfxThrowFileException(CFileException::accessDenied); }
  // A reader that needs the length has to cope with this exception and fall back on reading until
  // the bytes run out.
  ULONGLONG GetLength() const override { AfxThrowFileException(CFileException::badSeek); }
  ULONGLONG GetPosition() const override { return m_position; }

private:
  Bytes m_bytes;
  size_t m_position = 0;
};

// A file that keeps what is written to it and cannot seek.
class CaptureFile : public CFile {
public:
  void Write(const void* data, UINT count) override {
    const auto* p = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), p, p + count);
  }
  ULONGLONG GetPosition() const override { return bytes.size(); }
  // A writer that went back to fill in a field afterwards would fail here, so the record has to be
  // produced strictly front to back.
  ULONGLONG Seek(LONGLONG, UINT) override { AfxThrowFileException(CFileException::badSeek); }
  Bytes bytes;
};

// A file whose every write fails.
class FullDiskFile : public CFile {
public:
  void Write(const void*, UINT) override { AfxThrowFileException(CFileException::diskFull); }
};

// A curve with content of its own, to see that a failed read leaves it.
template <class Curve>
Curve Occupied() {
  // Name, range, units, mode and number of samples all differ from the two-sample fixtures, so a
  // partly applied read shows in any of them. Three samples also leave room for the two of a
  // fixture.
  Curve c = CurveOf<Curve>({7.0f, 8.0f, 9.0f}, 5.0f, 6.0f);
  c.SetName(L"old");
  c.SetXUnit(CMeasuringUnit(cuSecond));
  c.SetYUnit(CMeasuringUnit(cuVolt, -3));
  c.SetFileCompression(false);
  if constexpr (std::is_same_v<Curve, CSigCurveExt>) {
    c.SetVIMinMax(1, 2);
    c.Date(3.0f);
  }
  return c;
}

// What the tail of an extended curve gave, or what a version-1 read set.
void ExpectTail(const CSigCurveExt& c, float date, float vmin, float vmax, std::int64_t imin, std::int64_t imax) {
  EXPECT_EQ(c.Date(), date);
  EXPECT_EQ(c.VMin(), vmin);
  EXPECT_EQ(c.VMax(), vmax);
  EXPECT_EQ(c.IMin(), imin);
  EXPECT_EQ(c.IMax(), imax);
}

struct TempFile {
  TempFile() {
    wchar_t folder[MAX_PATH + 1], name[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    // With the number 0 the call picks a unique name and creates the empty file at once, so the
    // name is taken; the test later opens it with modeCreate.
    GetTempFileNameW(folder, L"crv", 0, name);
    path = name;
  }
  // Deleting needs the file to be closed. A CFile declared after the TempFile in the same scope is
  // destroyed, and so closed, before this runs.
  ~TempFile() { DeleteFileW(path.c_str()); }
  std::wstring path;
};

}  // namespace

// ---- Writing -------------------------------------------------------------------

TEST(CurveFileRecord, WritesTheHeaderAndTheSampleBlockByteForByte) {
  // The name takes 40 bytes and each cleared unit 19. The offsets 78 in these tests hold only
  // while both unit texts have one character.
  ASSERT_EQ(HeaderA().size(), 78u);
  EXPECT_EQ(WrittenCurve(CurveA(true), 2), Concat(HeaderA(), kBlockMode1));
  EXPECT_EQ(WrittenCurve(CurveA(false), 2), Concat(HeaderA(), kBlockMode0));
  // Versions 1 and 2 give the same record for a plain curve; the difference lies in the tail of
  // the extended one.
  EXPECT_EQ(WrittenCurve(CurveA(true), 1), Concat(HeaderA(), kBlockMode1));
  // Version 0 has no header; the sample block is still written.
  EXPECT_EQ(WrittenCurve(CurveA(true), 0), kBlockMode1);
  EXPECT_EQ(WrittenCurve(static_cast<const CSignal&>(CurveA(true)), 0), kBlockMode1);
}

TEST(CurveFileRecord, QuantisesTenSamplesAsTheFormulaSays) {
  CSigCurve c = Ramp(10);
  const Bytes record = WrittenCurve(c, 2);
  const Bytes block(record.begin() + 78, record.end());
  const Bytes expected = RecordBytes{}
                             .u32(1).u32(10).u32(38).f32(0.0f).f32(1.0f).f32(0.0f).f32(9.0f)
                             .u8(0).u8(28).u8(57).u8(85).u8(113).u8(142).u8(170).u8(198).u8(227).u8(255)
                             .bytes;
  // Sample i becomes i * 255 / 9, rounded: 3 gives 85 and 5 gives 141.67, hence 142. The block
  // size 38 is 28 plus ten data bytes.
  EXPECT_EQ(block, expected);

  MemoryFile in(record);
  CSigCurve back;
  ASSERT_TRUE(back.ReadFromFile(in.file(), 2));
  EXPECT_NEAR(back[1], 0.988f, 0.001f);  // 28 * 9 / 255, not 1
  // Compared with the decoded value and not with 9, since the rounded factor need not bring byte
  // 255 back to exactly the maximum.
  EXPECT_EQ(back[9], DecodedSample(255, 0.0f, 9.0f));
  EXPECT_TRUE(back.FileCompression());
}

TEST(CurveFileRecord, QuantisesLongCurvesLikeEverySampleAlone) {
  // Long enough for the wide path and its tail; NaN falls out of the range.
  std::mt19937 rng(5);
  // The seed is fixed, so each run checks the same samples.
  std::uniform_real_distribution<float> uni(-3.0f, 7.0f);
  CSigCurve c(1000 + 13);
  for (size_t i = 0; i < c.DLen(); ++i)
    c.SetAt(i, uni(rng));
  c.SetAt(17, std::numeric_limits<float>::quiet_NaN());
  // The two values set by hand fix the range at -3 to 7, so that the bytes 0 and 255 both occur.
  c.SetAt(40, -3.0f);
  c.SetAt(41, 7.0f);
  float lo, hi;
  // The range comes from the curve and passes over the NaN; the expected bytes below depend on the
  // very same two floats.
  c.GetYRange(lo, hi);
  const Bytes record = WrittenCurve(c, 2);
  ASSERT_EQ(record.size(), 78u + 28u + c.DLen());
  for (size_t i = 0; i < c.DLen(); ++i)
    ASSERT_EQ(record[78 + 28 + i], QuantisedByte(c[static_cast<std::int64_t>(i)], lo, hi)) << i;
  // NaN does not survive this mode: byte 0 reads back as the minimum, here -3.
  EXPECT_EQ(record[78 + 28 + 17], 0);

  MemoryFile in(record);
  CSigCurve back;
  ASSERT_TRUE(back.ReadFromFile(in.file(), 2));
  for (size_t i = 0; i < c.DLen(); ++i)
    ASSERT_EQ(back[static_cast<std::int64_t>(i)], DecodedSample(record[78 + 28 + i], lo, hi)) << i;
}

TEST(CurveFileRecord, LongFloatBlocksGoOutAlikeToEveryKindOfFile) {
  // Longer than the pieces in which a memory file is written; a NaN that
  // starts a piece hides neither the minimum nor the maximum behind it.
  const size_t n = 3 * 16384 + 77;
  // Three pieces of 16384 samples and a remainder of 77, so that the last piece is a short one.
  CSigCurve c(n);
  for (size_t i = 0; i < n; ++i)
    c.SetAt(i, static_cast<float>(i % 1000) * 0.5f);
  // This is the first sample of the second piece, the minimum follows directly behind it and the
  // maximum stands in the third. The ramp itself stays between 0 and 499.5.
  c.SetAt(16384, std::numeric_limits<float>::quiet_NaN());
  c.SetAt(16385, -40.0f);
  c.SetAt(2 * 16384 + 3, 9000.0f);
  c.SetFileCompression(false);

  CaptureFile capture;
  ASSERT_TRUE(c.WriteToFile(capture, 2));
  ASSERT_EQ(capture.bytes.size(), 78u + 28u + 4 * n);
  // The y range stands 20 bytes into the block, before the samples. As this file cannot seek, the
  // range must be known before the first sample goes out.
  EXPECT_EQ(Bytes(capture.bytes.begin() + 78 + 20, capture.bytes.begin() + 78 + 28),
            RecordBytes{}.f32(-40.0f).f32(9000.0f).bytes);

  // Into a memory file behind other bytes, and on behind the record.
  CMemFile memory;
  // With six bytes in front, a writer that counted from the start of the file instead of the
  // current position would damage them or misplace the record.
  memory.Write("prefix", 6);
  ASSERT_TRUE(c.WriteToFile(memory, 2));
  EXPECT_EQ(memory.GetPosition(), 6 + capture.bytes.size());
  // Lands directly behind the record only if the writer left the position at the record's end.
  memory.Write("!", 1);
  Bytes written(static_cast<size_t>(memory.GetLength()));
  memory.SeekToBegin();
  memory.Read(written.data(), static_cast<UINT>(written.size()));
  EXPECT_EQ(Bytes(written.begin(), written.begin() + 6), (Bytes{'p', 'r', 'e', 'f', 'i', 'x'}));
  EXPECT_TRUE(Bytes(written.begin() + 6, written.end() - 1) == capture.bytes);
  EXPECT_EQ(written.back(), '!');
}

TEST(CurveFileRecord, ConstantEmptyAndFloatBlocks) {
  // A constant curve gives bytes 0 and reads back exactly.
  CSigCurve constant = CurveOf({2.5f, 2.5f, 2.5f});
  Bytes record = WrittenCurve(constant, 2);
  EXPECT_EQ(Bytes(record.end() - 3, record.end()), Bytes(3, 0));
  MemoryFile in(record);
  CSigCurve back;
  ASSERT_TRUE(back.ReadFromFile(in.file(), 2));
  // Exact equality is possible because the range is 0: each byte decodes to 0 * 0 + 2.5.
  EXPECT_EQ(Samples(back), (std::vector<float>{2.5f, 2.5f, 2.5f}));

  // An empty curve: no data bytes, the x range as stored.
  CSigCurve empty;
  empty.SetXMinMax(-2.0f, 3.0f);
  record = WrittenCurve(empty, 2);
  EXPECT_EQ(Bytes(record.begin() + 78, record.end()),
            RecordBytes{}.u32(1).u32(0).u32(28).f32(-2.0f).f32(3.0f).f32(0.0f).f32(0.0f).bytes);
  MemoryFile in2(record);
  // Starts with four samples, so the length 0 below shows that reading an empty record really
  // empties the curve.
  CSigCurve backEmpty = Ramp(4);
  ASSERT_TRUE(backEmpty.ReadFromFile(in2.file(), 2));
  EXPECT_EQ(backEmpty.DLen(), 0u);
  EXPECT_EQ(backEmpty.XMin(), -2.0f);
  EXPECT_EQ(backEmpty.XMax(), 3.0f);

  // Floats pass bit for bit, whatever they hold.
  CSigCurve floats = CurveOf({-0.0f, 1e-42f, std::numeric_limits<float>::quiet_NaN(), -7.25f});
  floats.SetFileCompression(false);
  record = WrittenCurve(floats, 2);
  EXPECT_EQ(record.size(), 78u + 28u + 16u);
  MemoryFile in3(record);
  CSigCurve backFloats;
  ASSERT_TRUE(backFloats.ReadFromFile(in3.file(), 2));
  // The bytes are compared because float comparison would miss changes: NaN is unequal to itself,
  // and -0.0 equals 0.0.
  EXPECT_EQ(std::memcmp(backFloats.FData(), floats.FData(), 16), 0);
  EXPECT_FALSE(backFloats.FileCompression());
}

TEST(CurveFileRecord, UnitsGoOutWithoutTheReferenceOfPlainUnits) {
  CSigCurve c;
  // The two units differ in the flag alone: with ufNone the reference is written as 0.0, with ufDb
  // the 2e-5 is kept.
  c.SetXUnit(CMeasuringUnit(cuPascal, 0, 1, 2e-5f, ufNone));
  c.SetYUnit(CMeasuringUnit(cuPascal, 0, 1, 2e-5f, ufDb));
  const Bytes expected = RecordBytes{}
                             .name40("")
                             .unit("Pa", cuPascal, 1, 0.0f, ufNone)
                             .unit("Pa", cuPascal, 1, 2e-5f, ufDb)
                             .bytes;
  const Bytes record = WrittenCurve(c, 2);
  // The unit text has two characters, so this header is 80 bytes long and not 78; the comparison
  // takes its length from the expected bytes.
  EXPECT_EQ(Bytes(record.begin(), record.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(c.XUnit().logref(), 2e-5f);  // the curve's unit stays

  MemoryFile in(record);
  CSigCurve back;
  ASSERT_TRUE(back.ReadFromFile(in.file(), 2));
  // The reference of the plain unit is lost on the way through the file and reads back as 0.
  EXPECT_TRUE(SameUnit(back.XUnit(), Record(cuPascal, 0, 1, 0.0f, ufNone)));
  EXPECT_TRUE(SameUnit(back.YUnit(), Record(cuPascal, 0, 1, 2e-5f, ufDb)));
}

TEST(CurveFileRecord, NamesAreStoredAsTheirFirst39Utf8Bytes) {
  CSigCurve c;
  c.SetName(std::wstring(45, L'n').c_str());
  Bytes record = WrittenCurve(c, 2);
  // The fortieth byte stays zero, so of the 45 characters 39 are kept.
  EXPECT_EQ(Bytes(record.begin(), record.begin() + 40), RecordBytes{}.name40(std::string(39, 'n')).bytes);
  MemoryFile in(record);
  CSigCurve back;
  ASSERT_TRUE(back.ReadFromFile(in.file(), 2));
  EXPECT_EQ(std::wstring(back.Name()), std::wstring(39, L'n'));

  // A character across the border is cut and reads back as U+FFFD.
  c.SetName((std::wstring(38, L'a') + L"\u00FCb").c_str());
  record = WrittenCurve(c, 2);
  // The umlaut needs two bytes, 38 and 39, but byte 39 is the closing zero. Only its first byte is
  // stored and the "b" behind it is lost.
  EXPECT_EQ(record[38], 0xC3);
  EXPECT_EQ(record[39], 0x00);
  MemoryFile in2(record);
  ASSERT_TRUE(back.ReadFromFile(in2.file(), 2));
  EXPECT_EQ(std::wstring(back.Name()), std::wstring(38, L'a') + L"\uFFFD");

  // A field without a zero byte is read whole.
  const Bytes full = RecordBytes{}.name40(std::string(40, 'z')).append(kClearedUnit).append(kClearedUnit).append(kBlockMode1).bytes;
  MemoryFile in3(full);
  ASSERT_TRUE(back.ReadFromFile(in3.file(), 1));
  // The writer never fills the last byte, but the reader has to accept such a field and must stop
  // at its 40 bytes instead of searching on for a zero.
  EXPECT_EQ(std::wstring(back.Name()), std::wstring(40, L'z'));
  EXPECT_EQ(in3.Position(), full.size());
}

// ---- Reading -------------------------------------------------------------------

TEST(CurveFileRecord, ReadsTheFixturesOfBothModes) {
  struct Case {
    Bytes record;
    bool quantised;
  };
  for (const Case& t : {Case{Concat(HeaderA(), kBlockMode1), true}, Case{Concat(HeaderA(), kBlockMode0), false}}) {
    MemoryFile in(t.record);
    CSigCurve c = Occupied<CSigCurve>();
    // The occupied curve holds three samples, so its block has room for the two that are read.
    const void* block = c.Data();
    ASSERT_TRUE(c.ReadFromFile(in.file(), 2));
    EXPECT_EQ(c.Data(), block);  // the own block is large enough and kept
    EXPECT_EQ(in.Position(), t.record.size());
    EXPECT_STREQ(c.Name(), L"A");
    EXPECT_TRUE(SameUnit(c.XUnit(), Record(cuNone, 0, 1, 0.0f, ufNone)));
    EXPECT_TRUE(SameUnit(c.YUnit(), Record(cuNone, 0, 1, 0.0f, ufNone)));
    ASSERT_EQ(c.DLen(), 2u);
    EXPECT_EQ(c[0], 0.0f);
    // In mode 1 the maximum passes through byte 255 and its rounded factor; in mode 0 it comes
    // back as the stored float.
    EXPECT_EQ(c[1], t.quantised ? DecodedSample(255, 0.0f, 1.0f) : 1.0f);
    EXPECT_EQ(c.XMin(), 0.0f);
    EXPECT_EQ(c.XMax(), 1.0f);
    EXPECT_EQ(c.XLen(), 2u);
    // The mode of the record becomes the mode of the curve, so writing it again keeps the form.
    // The occupied curve started with the float mode.
    EXPECT_EQ(c.FileCompression(), t.quantised);
  }
}

TEST(CurveFileRecord, NameFieldsAreDecodedUpToTheirFirstZeroByte) {
  struct Case {
    const char* what;
    Bytes field;
    std::wstring name;
  };
  const std::string cutUmlaut = std::string(38, 'a') + "\xC3";  // "ü" cut by the writer at 39 bytes
  const Case cases[] = {
      {"two-byte character", RecordBytes{}.name40("Gang \xC3\xBC").bytes, L"Gang \u00FC"},
      {"character cut at the border", RecordBytes{}.name40(cutUmlaut).bytes, std::wstring(38, L'a') + L"\uFFFD"},
      {"broken sequence inside", RecordBytes{}.name40("A\xC3(").bytes, L"A\uFFFD("},
      {"bytes behind the first zero", RecordBytes{}.name40(std::string("ab\0junk", 7)).bytes, L"ab"},
      {"empty", RecordBytes{}.name40("").bytes, L""},
  };
  for (const Case& t : cases) {
    const Bytes record = RecordBytes{t.field}.append(kClearedUnit).append(kClearedUnit).append(kBlockMode1).bytes;
    MemoryFile in(record);
    CSigCurve c = Occupied<CSigCurve>();
    ASSERT_TRUE(c.ReadFromFile(in.file(), 2)) << t.what;
    EXPECT_EQ(std::wstring(c.Name()), t.name) << t.what;
    // The full record is consumed in each case: the field is always 40 bytes wide, wherever its
    // first zero stands.
    EXPECT_EQ(in.Position(), record.size()) << t.what;
  }
}

TEST(CurveFileRecord, AUnitRecordThatFailsLeavesTheCurve) {
  // Unit records go up to version 12.
  const Bytes badUnit = RecordBytes{}.u8(13).u8(1).text("V").u32(cuVolt).u16(0).u16(1).f32(0.0f).u32(0).bytes;
  const Bytes records[] = {
      RecordBytes{}.name40("A").append(badUnit).append(kClearedUnit).append(kBlockMode1).bytes,
      RecordBytes{}.name40("A").append(kClearedUnit).append(badUnit).append(kBlockMode1).bytes,
  };
  // In the first record the x unit is bad, in the second the y unit. By then a good name, and in
  // the second case a good x unit, have been read and must not have been stored yet.
  for (size_t r = 0; r < std::size(records); ++r) {
    MemoryFile in(records[r]);
    CSigCurveExt c = Occupied<CSigCurveExt>();
    const CurveState before(c);
    EXPECT_FALSE(c.ReadFromFile(in.file(), 2)) << r;
    EXPECT_TRUE(CurveState(c) == before) << r;  // not even the name is taken
    MemoryFile header(records[r]);
    CSigCurve plain = Occupied<CSigCurve>();
    // The qualified call runs only the header reader of CSignal, which must keep the same rule on
    // its own.
    EXPECT_FALSE(plain.CSignal::ReadFromFile(header.file(), 2)) << r;
    EXPECT_STREQ(plain.Name(), L"old") << r;
  }
}

TEST(CurveFileRecord, ReadingNeverWritesIntoAnAttachedBuffer) {
  unsigned long buffer[4] = {11, 12, 13, 14};
  const Bytes record = Concat(HeaderA(), kBlockMode0);

  // A failed read leaves the buffer attached.
  CSigCurve c;
  c.SetBuffer(buffer, 4);
  // One byte is missing from the last float, so the failure comes as late as the record allows.
  MemoryFile cut(Bytes(record.begin(), record.end() - 1));
  EXPECT_FALSE(c.ReadFromFile(cut.file(), 2));
  EXPECT_EQ(c.Data(), buffer);
  EXPECT_EQ(c.DLen(), 4u);

  // A read that succeeds puts the samples into an own block.
  MemoryFile in(record);
  ASSERT_TRUE(c.ReadFromFile(in.file(), 2));
  // The buffer has four places, enough for the two samples; it is passed over because the curve
  // does not own it, not for want of room.
  EXPECT_NE(c.Data(), buffer);
  EXPECT_TRUE(c.OwnsData());
  EXPECT_EQ(Samples(c), (std::vector<float>{0.0f, 1.0f}));
  // Checks the caller's memory itself: no sample was placed there on the way to the own block.
  EXPECT_EQ(std::vector<unsigned long>(buffer, buffer + 4), (std::vector<unsigned long>{11, 12, 13, 14}));
}

TEST(CurveFileRecord, OnlyVersionsOneAndTwoAreRead) {
  const Bytes record = Concat(HeaderA(), kBlockMode1);
  // Version 0 can be written but not read back, as it has no header.
  for (unsigned version : {0u, 3u, 17u}) {
    MemoryFile in(record);
    CSigCurveExt c = Occupied<CSigCurveExt>();
    const CurveState before(c);
    EXPECT_FALSE(c.ReadFromFile(in.file(), version)) << version;
    // The version is refused before the first byte is read, so the caller can still do something
    // else with the file.
    EXPECT_EQ(in.Position(), 0u) << version;
    EXPECT_TRUE(CurveState(c) == before) << version;
    CSigCurve plain;
    EXPECT_FALSE(static_cast<CSignal&>(plain).ReadFromFile(in.file(), version));
    EXPECT_EQ(in.Position(), 0u);
  }
  // The header alone, through the signal's own reader.
  MemoryFile in(record);
  CSigCurve header;
  // Called by its qualified name, the signal's reader takes the header only and leaves the file at
  // the start of the sample block.
  ASSERT_TRUE(header.CSignal::ReadFromFile(in.file(), 1));
  EXPECT_EQ(in.Position(), 78u);
  EXPECT_STREQ(header.Name(), L"A");
}

TEST(CurveFileRecord, ExtendedCurvesHaveTheirTailFromVersionTwo) {
  CSigCurveExt c = Ramp<CSigCurveExt>(10);
  c.SetName(L"A");
  c.SetVMinMax(0.25f, 0.62f);
  c.Date(1.5f);
  c.CurveId(7);

  const Bytes v1 = WrittenCurve(c, 1);
  EXPECT_EQ(v1.size(), 78u + 28u + 10u);
  const Bytes v2 = WrittenCurve(c, 2);
  // Version 2 is the version 1 record followed by 12 bytes: date, view minimum and view maximum.
  EXPECT_EQ(Bytes(v2.begin(), v2.end() - 12), v1);
  EXPECT_EQ(Bytes(v2.end() - 12, v2.end()), RecordBytes{}.f32(1.5f).f32(0.25f).f32(0.62f).bytes);

  MemoryFile in1(v1);
  CSigCurveExt back1 = Occupied<CSigCurveExt>();
  back1.CurveId(3);
  ASSERT_TRUE(back1.ReadFromFile(in1.file(), 1));
  // Without a tail the values are reset and not kept: the date goes from 3 to 0 and the view
  // covers the whole x range, samples 0 to 9.
  ExpectTail(back1, 0.0f, 0.0f, 1.0f, 0, 9);
  EXPECT_EQ(back1.XLen(), 10u);
  EXPECT_EQ(back1.CurveId(), 3);  // not stored

  MemoryFile in2(v2);
  CSigCurveExt back2;
  ASSERT_TRUE(back2.ReadFromFile(in2.file(), 2));
  EXPECT_EQ(in2.Position(), v2.size());
  // Ten samples over 0 to 1 lie 1/9 apart, so 0.25 and 0.62 fall at the positions 2.25 and 5.58
  // and give the indices 3 and 6. XLen then counts 6 - 3 + 1 = 4 samples.
  ExpectTail(back2, 1.5f, 0.25f, 0.62f, 3, 6);
  EXPECT_EQ(back2.XLen(), 4u);

  // A hand-built tail whose range reaches beyond the x range.
  const Bytes fixture = RecordBytes{HeaderA()}.append(kBlockMode1).f32(4.0f).f32(-1.0f).f32(0.5f).bytes;
  MemoryFile in3(fixture);
  CSigCurveExt back3;
  ASSERT_TRUE(back3.ReadFromFile(in3.file(), 2));
  // The minimum -1 is brought up to the x range's 0. With two samples the maximum 0.5 falls
  // halfway between them and gives index 1.
  ExpectTail(back3, 4.0f, 0.0f, 0.5f, 0, 1);
}

TEST(CurveFileRecord, ARecordCutAtAnyByteReadsAsFalseAndLeavesTheCurve) {
  CSigCurveExt ext = Ramp<CSigCurveExt>(10);
  ext.SetVMinMax(0.25f, 0.62f);
  const Bytes fixtures[] = {
      Concat(HeaderA(), kBlockMode1),
      Concat(HeaderA(), kBlockMode0),
      WrittenCurve(Ramp(10), 2),
      RecordBytes{HeaderA()}.append(kBlockMode1).f32(4.0f).f32(0.0f).f32(0.5f).bytes,
  };
  for (size_t f = 0; f < std::size(fixtures); ++f) {
    const Bytes& whole = fixtures[f];
    // Stops one short of the full length, since the uncut record would be read successfully.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      const Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
      // The plain curve is left out for the last fixture: it reads no tail, so a cut inside the
      // tail would not make it fail.
      if (f < 3) {
        MemoryFile in(part);
        CSigCurve c = Occupied<CSigCurve>();
        const CurveState before(c);
        ASSERT_FALSE(c.ReadFromFile(in.file(), 2)) << "fixture " << f << " cut " << cut;
        ASSERT_TRUE(CurveState(c) == before) << "fixture " << f << " cut " << cut;
      }
      MemoryFile in(part);
      CSigCurveExt c = Occupied<CSigCurveExt>();
      const CurveState before(c);
      // The first three fixtures have no tail and are read as version 1. As version 2 the extended
      // curve would miss the tail at every cut, and the test would no longer show where the cut
      // matters.
      ASSERT_FALSE(c.ReadFromFile(in.file(), f < 3 ? 1 : 2)) << "fixture " << f << " cut " << cut;
      ASSERT_TRUE(CurveState(c) == before) << "fixture " << f << " cut " << cut;
    }
  }
}

TEST(CurveFileRecord, BadModesAndCountsAreRefused) {
  // The count is what the record claims, dataBytes is what really follows. 0x80000000 is negative
  // once it is taken as a signed number.
  struct Case {
    const char* what;
    std::uint32_t mode;
    std::uint32_t count;
    size_t dataBytes;
  };
  const Case cases[] = {
      {"mode 2", 2, 2, 2},
      {"mode -1", 0xFFFFFFFF, 2, 2},
      {"negative count", 1, 0x80000000u, 8},
      {"count beyond the data", 1, 1000, 10},
      {"largest count, few bytes", 1, 0x7FFFFFFF, 10},
      {"large float count, few bytes", 0, 0x7FFFFFF0, 4000},
      {"large count, 1 MiB short", 1, 3 * 1024 * 1024, 2 * 1024 * 1024},
  };
  for (const Case& t : cases) {
    const Bytes record = RecordBytes{HeaderA()}
                             .u32(t.mode).u32(t.count).u32(28 + t.count).f32(0.0f).f32(1.0f).f32(0.0f).f32(1.0f)
                             .append(Bytes(t.dataBytes, 0x55))
                             .bytes;
    {
      // A memory file knows its length, so a count can be checked against the bytes that remain
      // before anything is allocated for it.
      MemoryFile in(record);
      CSigCurve c = Occupied<CSigCurve>();
      const CurveState before(c);
      EXPECT_FALSE(c.ReadFromFile(in.file(), 2)) << t.what;
      EXPECT_TRUE(CurveState(c) == before) << t.what;
    }
    // Here the length cannot be asked, so a count that is too large can show only when the data
    // runs out. The curve must still be unchanged at that point.
    StreamFile stream(record);
    CSigCurve c = Occupied<CSigCurve>();
    const CurveState before(c);
    EXPECT_FALSE(c.ReadFromFile(stream, 2)) << t.what << " (stream)";
    EXPECT_TRUE(CurveState(c) == before) << t.what << " (stream)";
  }

  // A float count that is not a multiple of 4 reads its whole data and takes B / 4 samples.
  const Bytes odd = RecordBytes{HeaderA()}.u32(0).u32(6).u32(34).f32(0).f32(1).f32(0).f32(1)
                        .f32(2.0f).u16(0xAAAA).bytes;
  MemoryFile in(odd);
  CSigCurve c;
  ASSERT_TRUE(c.ReadFromFile(in.file(), 2));
  EXPECT_EQ(Samples(c), (std::vector<float>{2.0f}));
  // The two spare bytes are consumed too; left unread, they would shift whatever follows in the
  // file by two bytes.
  EXPECT_EQ(in.Position(), odd.size());
}

TEST(CurveFileRecord, LargeRecordsThroughMemoryStreamAndDiskFiles) {
  // 2097157 samples: about 2 MiB of data as bytes and 8 MiB as floats.
  const size_t n = 2 * 1024 * 1024 + 5;  // more than 1 MiB of data in both modes
  CSigCurveExt source(n);
  for (size_t i = 0; i < n; ++i)
    source.SetAt(i, std::sin(static_cast<float>(i) * 0.001f) * 100.0f);
  source.SetXMinMax(0.0f, 10.0f);
  source.SetVMinMax(1.0f, 9.0f);
  source.Date(2.0f);
  source.SetName(L"large");

  for (bool quantised : {true, false}) {
    source.SetFileCompression(quantised);
    const Bytes record = WrittenCurve(source, 2);
    // What the small-record path gives for every sample.
    float lo, hi;
    // The decoding needs the range that the writer stored, taken over all samples and not only
    // over the view set above.
    source.GetYRangeXI(lo, hi, size_t{0}, n - 1);
    // A fatal assertion in here leaves just the lambda; the test goes on with the next kind of
    // file.
    auto expectSamples = [&](const CSigCurveExt& back, const char* how) {
      ASSERT_EQ(back.DLen(), n) << how;
      // Looks at every 997th sample to limit the number of checks; the last sample is compared
      // separately below.
      for (size_t i = 0; i < n; i += 997) {
        const float expected = quantised ? DecodedSample(record[78 + 28 + i], lo, hi) : source[static_cast<std::int64_t>(i)];
        ASSERT_EQ(back[static_cast<std::int64_t>(i)], expected) << how << " " << i;
      }
      // The last data byte stands before the 12-byte tail, hence 13 from the end of the record.
      EXPECT_EQ(back[static_cast<std::int64_t>(n - 1)],
                quantised ? DecodedSample(record[record.size() - 13], lo, hi) : source[static_cast<std::int64_t>(n - 1)])
          << how;
      EXPECT_EQ(back.VMin(), 1.0f) << how;
      EXPECT_EQ(back.Date(), 2.0f) << how;
      EXPECT_STREQ(back.Name(), L"large") << how;
    };

    // A memory file reads into the curve's own block when it is large enough.
    CSigCurveExt roomy(n + 10);
    const void* block = roomy.Data();
    MemoryFile memory(record);
    ASSERT_TRUE(roomy.ReadFromFile(memory.file(), 2));
    EXPECT_EQ(roomy.Data(), block);
    expectSamples(roomy, "memory, in place");

    // Three samples of room force the reader to allocate a new block.
    CSigCurveExt small(3);
    MemoryFile memory2(record);
    ASSERT_TRUE(small.ReadFromFile(memory2.file(), 2));
    expectSamples(small, "memory, new block");

    StreamFile stream(record);
    CSigCurveExt fromStream(n);
    ASSERT_TRUE(fromStream.ReadFromFile(stream, 2));
    expectSamples(fromStream, "stream");

    TempFile temp;
    {
      // The inner scope closes the file, so that its data is written out before the file is opened
      // again for reading.
      CFile out(temp.path.c_str(), CFile::modeCreate | CFile::modeWrite);
      ASSERT_TRUE(source.WriteToFile(out, 2));
    }
    CFile disk(temp.path.c_str(), CFile::modeRead);
    CSigCurveExt fromDisk(n + 1);
    ASSERT_TRUE(fromDisk.ReadFromFile(disk, 2));
    expectSamples(fromDisk, "disk");

    // Cut inside the data or the tail: refused before a byte of the data is taken.
    for (size_t missing : {size_t{1}, size_t{12}, size_t{5000}}) {
      // One byte less cuts into the tail, 12 bytes remove it whole, and 5000 reach into the
      // samples as well.
      const Bytes cut(record.begin(), record.end() - static_cast<long>(missing));
      // The curve has room for the whole record, so a reader that filled this block before
      // noticing the cut would be caught by the comparison.
      CSigCurveExt c(n + 10);
      c.SetAt(0, 42.0f);
      const CurveState before(c);
      MemoryFile in(cut);
      EXPECT_FALSE(c.ReadFromFile(in.file(), 2)) << missing;
      EXPECT_TRUE(CurveState(c) == before) << missing;
      // The same curve is used again; its snapshot still holds because the read before must not
      // have changed it.
      StreamFile cutStream(cut);
      EXPECT_FALSE(c.ReadFromFile(cutStream, 2)) << missing;
      EXPECT_TRUE(CurveState(c) == before) << missing;
    }
  }
}

// ---- Write failures ------------------------------------------------------------

TEST(CurveFileRecord, FileExceptionsOfWritesPassThrough) {
  FullDiskFile file;
  CSigCurve c = Ramp(4);
  bool thrown = false;
  // MFC throws exceptions as pointers, so the handler has to look at the cause and then free the
  // object.
  try {
    c.WriteToFile(file, 2);
  } catch (CFileException* e) {
    thrown = e->m_cause == CFileException::diskFull;
    // Frees the exception object; m_cause must be read before this call.
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

TEST(CurveFileRecord, CurvesTooLongForTheRecordWriteNothing) {
  // 2^30 floats are 4 GiB: more than the signed count of the record holds.
  unsigned long word = 0;
  CSigCurve c;
  // The curve claims 2^30 samples over a single word. This works only as long as the writer checks
  // the length before it touches any sample, including for the y range.
  c.SetBuffer(&word, 1L << 30);
  // The float mode is needed to reach the limit: as single bytes, 2^30 samples would still fit the
  // signed count.
  c.SetFileCompression(false);
  CMemFile file;
  EXPECT_FALSE(c.WriteToFile(file, 2));
  // Not even the header may go out, as the file would otherwise end in an incomplete record.
  EXPECT_EQ(file.GetLength(), 0u);
}

}  // namespace undravatest
