// The learn-table image: what the default and the full selection write,
// fixtures built byte by byte, the three messages, the header and chunk
// checks, reading all or nothing (cut at every byte), older records, the
// curve flag and the renumbering of the bound track stores.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/ByteBuilder.h"
#include "support/MessageCapture.h"
#include "TobrekkTestSupport.h"
#include "tobrekk/tobrekk.h"

namespace learnfiletest {

using Bytes = std::vector<std::uint8_t>;
using testsupport::ByteBuilder;

// Later than the 1700000000 that the fixture image holds, so a time taken from the clock can't be
// mistaken for one read from the file.
constexpr std::int64_t kNow = 1800000000;
std::int64_t FixedNow() { return kNow; }

// The two keys differ in their fifth index alone, 4 against 9, so code that dropped that index
// would merge their entries.
const QClavis kKey(1, 1000, 2, 3, 4, 5);
const QClavis kOther(1, 1000, 2, 3, 9, 5);

// Low word first. The shift works on the unsigned value, so a negative number gives its two's
// complement halves: 5 becomes 5, 0 and -1 becomes 0xffffffff twice.
ByteBuilder& I64(ByteBuilder& b, std::int64_t v) {
  return b.U32(static_cast<std::uint32_t>(v)).U32(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32));
}

// The size 28 counts itself: 4 bytes of size, 8 marks and four words of 4. valueVersion picks the
// record layout: in a value table, 2 has the two learn times and 1 lacks them.
ByteBuilder& TableHeader(ByteBuilder& b, std::uint32_t valueVersion, std::uint32_t count) {
  return b.U32(28).Raw(std::string("++++++++")).U32(2).U32(1).U32(valueVersion).U32(count);
}

// Six words, 24 bytes; an index of -1 goes out as 0xffffffff.
ByteBuilder& Key(ByteBuilder& b, const QClavis& key) {
  for (const int i : key.idx)
    b.U32(static_cast<std::uint32_t>(i));
  return b;
}

// The size 16 covers these four words, the magic included. The defaults form a header the reader
// accepts, so a test passes only the field it spoils.
ByteBuilder& ImageHeader(ByteBuilder& b, std::uint32_t tables, std::uint32_t version = 1, std::uint32_t magic = 1954) {
  return b.U32(magic).U32(16).U32(version).U32(tables);
}

// The size covers these three words only, not the table behind them; it stays 12 however many
// records follow.
ByteBuilder& Chunk(ByteBuilder& b, std::uint32_t id, std::uint32_t size = 12, std::uint32_t version = 1) {
  return b.U32(size).U32(version).U32(id);
}

// The 224-byte image: one learned value, an empty scalar-track table behind
// an empty key map, an empty curve table.
Bytes Fixture() {
  // The sum is 16 for the header, 12 + 28 + 60 for the learned value, 12 + 28 + 28 for the scalar
  // tracks and 12 + 28 for the curves, which makes 224.
  ByteBuilder b;
  ImageHeader(b, 3);
  Chunk(b, 2000);
  TableHeader(b, 2, 1);
  Key(b, kKey);
  // To learn, count and learning, in this order; the two times follow, first learn time before
  // last, then mean and square mean.
  b.U32(0).U32(1).U32(0);
  I64(b, 1700000000);
  I64(b, 1700000000);
  b.F32(2.0f).F32(5.0f);
  Chunk(b, 2001);
  TableHeader(b, 1, 0);  // the key map
  TableHeader(b, 2, 0);
  Chunk(b, 2002);
  TableHeader(b, 2, 0);
  return b.Get();
}

TobrekkSigCurve SigCurve(std::vector<float> samples, float delta = 0.5f) {
  TobrekkSigCurve curve;
  curve.ImportData(samples.data(), static_cast<std::uint32_t>(samples.size()), delta, CMeasuringUnit(cuHertz),
                   CMeasuringUnit(cuVolt));
  return curve;
}

// The sizes are fixed at 2 by 2, so samples must hold at least four values; a shorter vector would
// be read past its end.
QMatrix Matrix(std::vector<float> samples) {
  QMatrix m;
  m.ImportData(samples.data(), 2, 1.0f, CMeasuringUnit(cuNone), 2, 0.5f, CMeasuringUnit(cuNone),
               CMeasuringUnit(cuNone));
  return m;
}

// A unit in its file form, for curve blocks built by hand.
Bytes UnitBytes(const CMeasuringUnit& unit) {
  // The bytes come from the value writer itself, so the hand-built blocks needn't know how a unit
  // is laid out. The flush must come before the lambda returns, or bytes still held by the writer
  // could be missing.
  return tobrekktest::WrittenBytes([&](CFile& file) {
    CValueFileWriter writer(file);
    writer.Unit(unit);
    writer.Flush();
    return true;
  });
}

// A file that raises the disk-full exception at its n-th write.
class CFailingFile : public CMemFile {
public:
  explicit CFailingFile(int n) : m_n(n) {}
  void Write(const void* source, UINT count) override {
    // Counted from 1 and compared for equality: with n = 2 the first write is stored, the second
    // throws before it stores anything, and a third would pass again.
    if (++m_writes == m_n)
      AfxThrowFileException(CFileException::diskFull, -1, L"full");
    CMemFile::Write(source, count);
  }

private:
  int m_n;
  int m_writes = 0;
};

class LearnFile : public pellarintest::MessageTest {
protected:
  void TearDown() override {
    // The clock is set through a free function and outlasts the test object, so a fixed time left
    // in place would reach the tests that run later.
    TobrekkSetLearnClock(nullptr);
    pellarintest::MessageTest::TearDown();
  }

  // The file is laid over the caller's bytes without a copy, hence the const_cast; it may only be
  // read from, and the bytes must live until the call ends.
  static bool Read(CTobrekkLearnStore& learn, const Bytes& bytes, ULONGLONG* stopped = nullptr) {
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    const bool read = learn.ReadAndTranslateLearnTables(file);
    // Taken for a refused image too; it tells how far the reader got.
    if (stopped)
      *stopped = file.GetPosition();
    return read;
  }

  // The answer is checked with EXPECT because ASSERT returns without a value and can't be used in
  // a function that returns bytes.
  static Bytes Written(const CTobrekkLearnStore& learn) {
    bool answered = false;
    Bytes bytes = tobrekktest::WrittenBytes([&](CFile& file) { return learn.WriteLearnTables(file); }, &answered);
    EXPECT_TRUE(answered);
    return bytes;
  }

  // Every table and both key maps, as the full selection writes them.
  static Bytes Everything(CTobrekkLearnStore& learn) {
    // The switch turns on curve tracks and matrices together, so the curve_tracks bit is enough to
    // restore both. Without the restore, a later Written on the same store would give five tables
    // instead of three.
    const auto selection = learn.LearnTableSelection();
    learn.LearnSpectrograms(true);
    Bytes bytes = Written(learn);
    learn.LearnSpectrograms(selection.test(CTobrekkLearnStore::curve_tracks));
    return bytes;
  }

  // Something in every table and both key maps.
  static void Fill(CTobrekkValueStore& values, CTobrekkLearnStore& learn, float offset) {
    // offset sets the learned numbers, so two stores filled with different offsets give different
    // images and a partly read table shows up in a comparison.
    learn.LearnedSingleValue()[kKey] = TobrekkLearnSValue(-1, 4, 1, offset, offset * offset);
    learn.LearnedSingleValue()[kOther] = TobrekkLearnSValue(3, 1, 1, offset + 1, 2);
    // Learned tracks are filed under the number the track store gives the key, not under the key
    // itself. In a fresh store kOther gets 0; if kKey was registered before, it gets 1.
    const unsigned track = values.TrackScalarStore().GenerateKeyOfPalvorn(kOther);
    learn.LearnedScalarTrack()[QIdx1(static_cast<int>(track))][7] = TobrekkLearnSValue(2, 2, 1, offset, 9);
    TobrekkLearnCurve curve;
    curve.Average() = SigCurve({offset, 2});
    curve.SqAverage() = SigCurve({offset * offset, 5});
    curve.Count() = 3;
    learn.LearnedSigCurveMap()[kKey] = curve;
    // A curve never learned, so that the image also holds a record without samples.
    learn.LearnedSigCurveMap()[kOther] = TobrekkLearnCurve();
    // Curve tracks are numbered by their own store, independently of the scalar tracks.
    const unsigned curveTrack = values.TrackCurveStore().GenerateKeyOfPalvorn(kKey);
    learn.LearnedCurveTrack()[QIdx1(static_cast<int>(curveTrack))][1] = curve;
    QLearnMatrix matrix;
    matrix.Average() = Matrix({offset, 2, 3, 4});
    matrix.SqAverage() = Matrix({1, 4, 9, 16});
    learn.LearnedMatrixMap()[kKey] = matrix;
  }
};

// ------------------------------------------------------------- writing

TEST_F(LearnFile, TheSelectionDecidesTheTablesWritten) {
  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  const Bytes three = Written(learn);
  // Little-endian words: 0x07a2 is the magic 1954, then header size 16, version 1 and three
  // tables.
  const Bytes header = {0xa2, 0x07, 0, 0, 0x10, 0, 0, 0, 0x01, 0, 0, 0, 0x03, 0, 0, 0};
  ASSERT_GE(three.size(), 16u);
  EXPECT_EQ(Bytes(three.begin(), three.begin() + 16), header);
  // Empty tables: 12 + 28 bytes, the track tables 28 more for their key map.
  const auto idAt = [](const Bytes& bytes, std::size_t at) {
    // Checks the chunk's size and version before it returns the id. Two bytes of the id are
    // enough, as the ids here are 2000 to 2004.
    ByteBuilder b;
    b.U32(12).U32(1);
    EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + 8), b.Get()) << at;
    return bytes[at + 8] | bytes[at + 9] << 8;
  };
  // Each chunk starts where the one before ends: 16, 16 + 40 = 56, 56 + 68 = 124, and the end is
  // at 164.
  EXPECT_EQ(three.size(), 16u + 40 + 68 + 40);
  EXPECT_EQ(idAt(three, 16), 2000);
  EXPECT_EQ(idAt(three, 56), 2001);
  EXPECT_EQ(idAt(three, 124), 2002);

  learn.LearnSpectrograms(true);
  const Bytes five = Written(learn);
  ASSERT_EQ(five.size(), 16u + 40 + 68 + 40 + 68 + 40);
  // Byte 12 is the low byte of the table count. The two further chunks are appended at 164 and 164
  // + 68 = 232; the first three keep their places.
  EXPECT_EQ(five[12], 5);
  EXPECT_EQ(idAt(five, 164), 2003);
  EXPECT_EQ(idAt(five, 232), 2004);
}

TEST_F(LearnFile, AFileThatFailsAtItsThirdWriteGivesFalse) {
  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  // Each of the first three writes fails in turn, on a new file. The exception must end inside
  // WriteLearnTables and come out as false.
  for (int n = 1; n <= 3; ++n) {
    CFailingFile file(n);
    EXPECT_FALSE(learn.WriteLearnTables(file)) << n;
  }
  // Counter-check: the empty tables need fewer than 100 writes, so this file never throws and the
  // same store writes successfully.
  CFailingFile late(100);
  EXPECT_TRUE(learn.WriteLearnTables(late));
}

// ------------------------------------------------------------- reading

TEST_F(LearnFile, TheFixtureReadsWithItsFields) {
  const Bytes image = Fixture();
  ASSERT_EQ(image.size(), 224u);
  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  ULONGLONG stopped = 0;
  ASSERT_TRUE(Read(learn, image, &stopped));
  // The reader stops exactly behind the last table, with nothing left over and nothing read beyond
  // it.
  EXPECT_EQ(stopped, 224u);
  ASSERT_EQ(learn.LearnedSingleValue().size(), 1u);
  const auto& [key, item] = *learn.LearnedSingleValue().begin();
  EXPECT_EQ(key, kKey);
  EXPECT_EQ(item.ToLearn(), 0);
  EXPECT_EQ(item.Count(), 1u);
  EXPECT_EQ(item.Learning(), 0);
  EXPECT_EQ(item.FirstLearnTime(), 1700000000);
  EXPECT_EQ(item.LastLearnTime(), 1700000000);
  // 2 and 5 are exact as floats, so plain equality holds here.
  EXPECT_EQ(item.Mean(), 2.0f);
  EXPECT_EQ(item.SquareMean(), 5.0f);
  EXPECT_TRUE(learn.LearnedScalarTrack().empty());
  EXPECT_TRUE(learn.LearnedSigCurveMap().empty());
  EXPECT_TRUE(m_messages.empty());
  // Written again, the image is the fixture.
  EXPECT_EQ(Written(learn), image);
}

TEST_F(LearnFile, WrongMagicAndVersionsAreRefusedWithTheirMessages) {
  const struct {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t tableVersion;
    const wchar_t* message;
  } cases[] = {
      {1954, 2, 1, L"Read learnfile version 2, doesn't match expected version 1\n"},
      {1953, 1, 1, L"Learnfile has no Learndata chunk, read magic 1953 not equal magic 1954\n"},
      {1954, 1, 2, L"Read learnfile table version 2 newer then expected version 1\n"},
  };
  for (const auto& c : cases) {
    // The messages gather over the whole test; without this the count of one would fail from the
    // second case on.
    m_messages.clear();
    ByteBuilder b;
    // A version 2 is refused before its header size (here wrong) is looked at.
    b.U32(c.magic).U32(c.version == 2 ? 99 : 16).U32(c.version).U32(1);
    Chunk(b, 2000, 12, c.tableVersion);
    TableHeader(b, 2, 0);
    CTobrekkValueStore values;
    CTobrekkLearnStore learn(values, -1);
    EXPECT_FALSE(Read(learn, b.Get())) << c.magic;
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, c.message);
    EXPECT_EQ(m_messages[0].category, PrWin::General);
    EXPECT_EQ(m_messages[0].style, PrWin::Warning);
  }
}

TEST_F(LearnFile, WrongSizesAndIdsAreRefusedWithoutMessage) {
  const struct {
    std::uint32_t headerSize;
    std::uint32_t chunkSize;
    std::uint32_t id;
  } cases[] = {{15, 12, 2000}, {16, 11, 2000}, {16, 13, 2000}, {16, 12, 2005}, {16, 12, 1999}};
  // One field is wrong in each case: the header size, the chunk size on either side of 12, or an
  // id just outside 2000 to 2004.
  for (const auto& c : cases) {
    ByteBuilder b;
    b.U32(1954).U32(c.headerSize).U32(1).U32(1);
    Chunk(b, c.id, c.chunkSize);
    TableHeader(b, 2, 0);
    CTobrekkValueStore values;
    CTobrekkLearnStore learn(values, -1);
    // The image's own table is empty, so had it been taken over, this entry would be gone and the
    // size 0.
    learn.LearnedSingleValue()[kKey] = TobrekkLearnSValue(1, 1, 1, 1, 1);
    EXPECT_FALSE(Read(learn, b.Get())) << c.chunkSize << " " << c.id;
    EXPECT_EQ(learn.LearnedSingleValue().size(), 1u);
  }
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(LearnFile, NoTablesReadsAsTrueAndChangesNothing) {
  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  // Every table is filled, so the comparison shows that a table absent from the image is left
  // alone and not emptied.
  Fill(values, learn, 1.5f);
  const Bytes before = Everything(learn);
  ByteBuilder b;
  ImageHeader(b, 0);
  EXPECT_TRUE(Read(learn, b.Get()));
  EXPECT_EQ(Everything(learn), before);
}

// A refused image changes nothing: not the tables read before the fault,
// not the one that failed, not the track stores' numbering.
TEST_F(LearnFile, AnImageCutAtAnyByteChangesNothing) {
  CTobrekkValueStore sourceValues;
  CTobrekkLearnStore source(sourceValues, -1);
  Fill(sourceValues, source, 2.5f);
  const Bytes image = Everything(source);

  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  // kKey takes number 0 here, so kOther becomes 1, while it is 0 in the source. A numbering taken
  // over from a refused image would therefore change the key map bytes.
  values.TrackScalarStore().GenerateKeyOfPalvorn(kKey);
  Fill(values, learn, 7.0f);
  const Bytes before = Everything(learn);
  // From the empty file up to one byte short of the whole. Cuts at a chunk border matter most:
  // complete tables have been read by then, yet none may be kept.
  for (std::size_t n = 0; n < image.size(); ++n) {
    const Bytes cut(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(n));
    ASSERT_FALSE(Read(learn, cut)) << n;
    // The same store serves all cuts, so the loop stops at the first change; later comparisons
    // would only repeat it.
    ASSERT_EQ(Everything(learn), before) << n;
  }
  ASSERT_TRUE(Read(learn, image));
  // The whole image replaces the old contents completely, the track numbers included: nothing of
  // offset 7 is left.
  EXPECT_EQ(Everything(learn), image);
}

TEST_F(LearnFile, AnOlderRecordTakesTheTimeReadingBegan) {
  TobrekkSetLearnClock(&FixedNow);
  ByteBuilder b;
  ImageHeader(b, 1);
  Chunk(b, 2000);
  // Value version 1 has no times, so a record is 24 + 12 + 8 = 44 bytes where version 2 has 60.
  // Read with the wrong layout, the second record would start in the wrong place.
  TableHeader(b, 1, 2);
  Key(b, kKey);
  b.U32(3).U32(2).U32(1).F32(2.5f).F32(7.0f);
  Key(b, kKey);  // the same key again: the first record stays
  // All nines, so any field taken from the duplicate would show in the checks below.
  b.U32(9).U32(9).U32(9).F32(9.0f).F32(9.0f);
  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  ASSERT_TRUE(Read(learn, b.Get()));
  ASSERT_EQ(learn.LearnedSingleValue().size(), 1u);
  const TobrekkLearnSValue& item = learn.LearnedSingleValue().at(kKey);
  EXPECT_EQ(item.ToLearn(), 3);
  EXPECT_EQ(item.Count(), 2u);
  EXPECT_EQ(item.Learning(), 1);
  EXPECT_EQ(item.Mean(), 2.5f);
  EXPECT_EQ(item.SquareMean(), 7.0f);
  EXPECT_EQ(item.FirstLearnTime(), kNow);
  EXPECT_EQ(item.LastLearnTime(), kNow);
}

TEST_F(LearnFile, AMatrixTableIsReadUnderTheDefaultSelection) {
  CTobrekkValueStore sourceValues;
  CTobrekkLearnStore source(sourceValues, -1);
  Fill(sourceValues, source, 1.0f);
  const Bytes image = Everything(source);
  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  // The selection decides what is written, not what is read: the matrix and curve-track chunks are
  // taken in although this store wouldn't write them.
  ASSERT_FALSE(learn.LearnTableSelection().test(CTobrekkLearnStore::matrices));
  ASSERT_TRUE(Read(learn, image));
  ASSERT_EQ(learn.LearnedMatrixMap().size(), 1u);
  EXPECT_EQ(tobrekktest::Values(learn.LearnedMatrixMap().at(kKey).SqAverage().data(), 4),
            (std::vector<float>{1, 4, 9, 16}));
  EXPECT_EQ(learn.LearnedCurveTrack().size(), 1u);
}

TEST_F(LearnFile, ANeverLearnedCurveGoesOutWithFlagZeroAndComesBackEmpty) {
  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  TobrekkLearnCurve never;
  // Times other than zero show that a record without samples still carries its times.
  never.FirstLearnTime() = never.LastLearnTime() = 5;
  learn.LearnedSigCurveMap()[kKey] = never;
  const Bytes image = Written(learn);
  // The curve chunk is the last: its record is 24 + 28 bytes, the flag last.
  ByteBuilder expected;
  Chunk(expected, 2002);
  TableHeader(expected, 2, 1);
  Key(expected, kKey);
  // To learn 0, count 0, learning 1: the state of a default-constructed curve.
  expected.U32(0).U32(0).U32(1);
  I64(expected, 5);
  I64(expected, 5);
  // With flag 0 the record ends here; with flag 1 two curve blocks would follow, average first and
  // square average second.
  expected.U32(0);
  const Bytes tail = expected.Get();
  // Guards the iterator arithmetic below, which would leave the vector if the image were shorter
  // than the tail.
  ASSERT_GE(image.size(), tail.size());
  EXPECT_EQ(Bytes(image.end() - static_cast<std::ptrdiff_t>(tail.size()), image.end()), tail);

  CTobrekkValueStore otherValues;
  CTobrekkLearnStore other(otherValues, -1);
  ASSERT_TRUE(Read(other, image));
  const TobrekkLearnCurve& read = other.LearnedSigCurveMap().at(kKey);
  EXPECT_EQ(read.Average().size(), 0u);
  EXPECT_EQ(read.SqAverage().size(), 0u);
  EXPECT_EQ(read.Learning(), 1);
}

// Curve blocks by hand: mark, reserved word, count, step, two units, samples.
TEST_F(LearnFile, CurvesOfDifferentLengthsFailTheImage) {
  const auto block = [](ByteBuilder& b, std::uint32_t n) {
    b.U16(0).U16(0).U32(n).F32(0.5f).Raw(UnitBytes(CMeasuringUnit(cuHertz))).Raw(UnitBytes(CMeasuringUnit(cuVolt)));
    for (std::uint32_t i = 0; i < n; ++i)
      b.F32(static_cast<float>(i));
  };
  const auto image = [&](std::uint32_t a, std::uint32_t q) {
    ByteBuilder b;
    ImageHeader(b, 1);
    Chunk(b, 2002);
    TableHeader(b, 2, 1);
    Key(b, kKey);
    b.U32(0).U32(1).U32(0);
    I64(b, 1);
    I64(b, 2);
    b.U32(1);
    block(b, a);
    block(b, q);
    return b.Get();
  };
  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  EXPECT_FALSE(Read(learn, image(4, 5)));
  // Equal lengths aren't enough: with flag 1 the curves must have samples, as an empty curve is
  // written with flag 0.
  EXPECT_FALSE(Read(learn, image(0, 0)));
  EXPECT_TRUE(learn.LearnedSigCurveMap().empty());
  // The same builder with equal lengths is accepted, so the refusals above come from the lengths
  // and not from a fault in the hand-built layout.
  ASSERT_TRUE(Read(learn, image(4, 4)));
  const TobrekkLearnCurve& read = learn.LearnedSigCurveMap().at(kKey);
  EXPECT_EQ(tobrekktest::Values(read.Average().data(), read.Average().size()), (std::vector<float>{0, 1, 2, 3}));
  EXPECT_EQ(read.Average().delta(0), 0.5f);
}

// The owner purges the track stores before it reads; a whole image then
// gives them the numbering of the learned tracks.
TEST_F(LearnFile, AWholeImageRenumbersTheBoundTrackStores) {
  CTobrekkValueStore sourceValues;
  CTobrekkLearnStore source(sourceValues, -1);
  Fill(sourceValues, source, 1.0f);  // kOther is scalar track 0
  const Bytes image = Written(source);

  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  // Registered first, kKey holds 0 and kOther 1, the opposite of what the image will bring for
  // kOther.
  values.TrackScalarStore().GenerateKeyOfPalvorn(kKey);
  values.TrackScalarStore().GenerateKeyOfPalvorn(kOther);
  ASSERT_EQ(learn.ScalarTrackLearnMachine().KeyOfPalvorn(kOther), 1);
  values.PurgeStore();
  ASSERT_TRUE(Read(learn, image));
  EXPECT_EQ(learn.ScalarTrackLearnMachine().KeyOfPalvorn(kOther), 0);
  // -1 means the key has no number: the image doesn't name kKey as a scalar track, and its earlier
  // number doesn't return.
  EXPECT_EQ(learn.ScalarTrackLearnMachine().KeyOfPalvorn(kKey), -1);
  EXPECT_EQ(learn.ScalarTrackLearnMachine().PalvornOfKey(QIdx1(0)), kOther);
  EXPECT_EQ(learn.LearnedScalarTrack().at(QIdx1(0)).at(7).Mean(), 1.0f);
  // The curve tracks' numbering came along in the full selection only.
  EXPECT_EQ(learn.CurveTrackLearnMachine().KeyOfPalvorn(kKey), -1);
}

TEST_F(LearnFile, AFailingKeyMapChangesNothing) {
  ByteBuilder b;
  ImageHeader(b, 1);
  Chunk(b, 2001);
  // The key map's header, the same as TableHeader(b, 1, 0) but for the fourth mark, so the marks
  // alone cause the refusal. The value table behind it is valid.
  b.U32(28).Raw(std::string("+++-++++")).U32(2).U32(1).U32(1).U32(0);
  TableHeader(b, 2, 0);
  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  // Fill registers a scalar track and a learned value for it, so emptying either the numbering or
  // the table would show in the comparison.
  Fill(values, learn, 3.0f);
  const Bytes before = Everything(learn);
  EXPECT_FALSE(Read(learn, b.Get()));
  EXPECT_EQ(Everything(learn), before);
}

}  // namespace learnfiletest
