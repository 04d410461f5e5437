// File records of curves, matrices and limit matrices against fixtures built
// byte by byte, and readers that trust nothing they read.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "tobrekk/tobrekk.h"
#include "TobrekkTestSupport.h"

namespace valuerecordtest {

using Bytes = std::vector<unsigned char>;

void Put(Bytes& b, std::initializer_list<unsigned char> bytes) { b.insert(b.end(), bytes); }
void U16(Bytes& b, std::uint16_t v) { Put(b, {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)}); }
void U32(Bytes& b, std::uint32_t v) {
  // Shifts of 0, 8, 16 and 24 put the lowest byte first: 0x7FFFFFFF becomes FF FF FF 7F.
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void F32(Bytes& b, float f) {
  std::uint32_t v;
  // Copies the bit pattern instead of converting the number: 0.5f goes through as 0x3F000000 and
  // lands as 00 00 00 3F.
  std::memcpy(&v, &f, 4);
  U32(b, v);
}
// The record of the unit-less unit "-": version 2, name, id 0, exponent 0,
// power 1, reference 1.0, flags 0.
void Unitless(Bytes& b) {
  Put(b, {0x02, 0x01, 0x2D, 0, 0, 0, 0, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0});
}

// The count is separate from the samples, so a test can announce more than it supplies. Everything
// ahead of the samples takes 2 + 2 + 4 + 4 bytes and two units of 19, 50 in all.
Bytes CurveBlock(std::uint16_t mark, std::uint32_t count, std::initializer_list<float> samples) {
  Bytes b;
  U16(b, mark);
  U16(b, 0);
  U32(b, count);
  F32(b, 0.5f);
  Unitless(b);
  Unitless(b);
  for (float f : samples)
    F32(b, f);
  return b;
}

// The common start of both matrix records, 77 bytes: 4 of version, then length, step and unit for
// each axis (27 bytes per axis), and a third unit of 19.
Bytes Axes(std::uint32_t version, std::uint32_t length0, std::uint32_t length1) {
  Bytes b;
  U32(b, version);
  U32(b, length0);
  F32(b, 0.5f);
  Unitless(b);
  U32(b, length1);
  F32(b, 0.25f);
  Unitless(b);
  Unitless(b);
  return b;
}

// The number of samples is not derived from the lengths, so a record can claim a huge matrix and
// carry nothing.
Bytes MatrixRecord(std::uint32_t version, std::uint32_t length0, std::uint32_t length1, int samples) {
  Bytes b = Axes(version, length0, length1);
  for (int i = 0; i < samples; ++i)
    F32(b, static_cast<float>(i + 1));
  return b;
}

// The limits follow the whole block of matrix samples instead of alternating with them. Each is
// ten times its sample, so two samples give 1, 2, 10, 20 and a mix-up of the blocks shows.
Bytes LimitRecord(std::uint32_t version, std::uint32_t length0, std::uint32_t length1, int samples) {
  Bytes b = Axes(version, length0, length1);
  U32(b, 2);  // upper limit
  for (int i = 0; i < samples; ++i)
    F32(b, static_cast<float>(i + 1));
  for (int i = 0; i < samples; ++i)
    F32(b, static_cast<float>(10 * (i + 1)));
  return b;
}

template <class T>
Bytes Written(const T& value) {
  CMemFile file;
  value.WriteToFile(file);
  // The length has to be taken before Detach, which leaves the file without its buffer and with
  // length zero.
  const auto n = static_cast<std::size_t>(file.GetLength());
  BYTE* bytes = file.Detach();
  Bytes out(bytes, bytes + n);
  // Detach passes ownership to the caller, and CMemFile allocates with the malloc family, so free
  // is the match and not delete.
  free(bytes);
  return out;
}

// Reads the value from the bytes; the position the reader left behind.
template <class T>
bool ReadBack(T& value, Bytes bytes, ULONGLONG* position = nullptr) {
  // An empty vector may return a null data pointer. Reserving one byte gives the cut at 0 a real
  // address while its size stays 0.
  if (bytes.empty())
    bytes.reserve(1);
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  const bool ok = value.ReadFromFile(file);
  if (position)
    *position = file.GetPosition();
  return ok;
}

TobrekkSigCurve Curve12() {
  const float samples[] = {1, 2};
  TobrekkSigCurve curve;
  curve.ImportData(samples, 2, 0.5f, CMeasuringUnit(cuNone), CMeasuringUnit(cuNone));
  return curve;
}

using tobrekktest::Values;

}  // namespace valuerecordtest

using namespace valuerecordtest;

TEST(TobrekkCurveBlock, WritesTheFixtureByteForByte) {
  const Bytes fixture = CurveBlock(0, 2, {1.0f, 2.0f});
  ASSERT_EQ(fixture.size(), 58u);
  EXPECT_EQ(Written(Curve12()), fixture);
}

TEST(TobrekkCurveBlock, ReadsTheFixtureAndStopsBehindIt) {
  Bytes bytes = CurveBlock(0, 2, {1.0f, 2.0f});
  Put(bytes, {0xAA, 0xBB});
  TobrekkSigCurve curve;
  ULONGLONG position = 0;
  ASSERT_TRUE(ReadBack(curve, bytes, &position));
  EXPECT_EQ(position, 58u);
  EXPECT_EQ(curve.size(), 2u);
  EXPECT_EQ(curve.dlen(0), 2u);
  EXPECT_EQ(curve.delta(0), 0.5f);
  EXPECT_EQ(Values(curve.begin(), 2), (std::vector<float>{1, 2}));
  EXPECT_TRUE(curve.XUnit(0) == CMeasuringUnit(cuNone));
  EXPECT_TRUE(curve.YUnit() == CMeasuringUnit(cuNone));
}

// Tables hold thousands of curves of one axis: those read in a row share one
// description until one of them changes it.
TEST(TobrekkCurveBlock, CurvesReadInARowShareTheirDescriptionUntilOneChanges) {
  const Bytes bytes = CurveBlock(0, 2, {1.0f, 2.0f});
  TobrekkSigCurve first;
  TobrekkSigCurve second;
  ASSERT_TRUE(ReadBack(first, bytes));
  ASSERT_TRUE(ReadBack(second, bytes));
  EXPECT_EQ(&first.description(), &second.description());
  EXPECT_TRUE(first.description() == Curve12().description());

  // Setting units on one of the sharers must split it off first; written into the shared
  // description, they would turn the first curve to hertz as well.
  second.SetUnits(CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
  EXPECT_NE(&first.description(), &second.description());
  EXPECT_TRUE(first.XUnit(0) == CMeasuringUnit(cuNone));
  EXPECT_TRUE(second.XUnit(0) == CMeasuringUnit(cuHertz));
  EXPECT_TRUE(second.YUnit() == CMeasuringUnit(cuVolt));

  // Another axis gets a description of its own.
  TobrekkSigCurve third;
  ASSERT_TRUE(ReadBack(third, CurveBlock(0, 3, {1.0f, 2.0f, 3.0f})));
  EXPECT_EQ(third.dlen(0), 3u);
  EXPECT_EQ(first.dlen(0), 2u);
}

TEST(TobrekkCurveBlock, BadBlocksFailAndLeaveTheCurve) {
  const Bytes good = CurveBlock(0, 2, {1.0f, 2.0f});
  // 0x7FFFFFFF samples are 0x1FFFFFFFC bytes, which no longer fits in 32 bits. The reader has to
  // refuse the count, not believe a wrapped size.
  std::vector<std::pair<std::string, Bytes>> bad = {
      {"mark 1", CurveBlock(1, 2, {1.0f, 2.0f})},
      {"count 0x7FFFFFFF without samples", CurveBlock(0, 0x7FFFFFFF, {})},
  };
  // Takes each proper prefix, from 0 to 57 of the 58 bytes, so cuts fall between fields as well as
  // inside them. The whole block is left out because it is valid.
  for (std::size_t cut = 0; cut < good.size(); ++cut)
    bad.push_back({"cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + cut)});
  for (const auto& [what, bytes] : bad) {
    TobrekkSigCurve curve;
    const float kept[] = {9};
    // Starts from a step and a sample that none of the bad blocks contain, so a reader that fills
    // the curve before it has checked everything is caught.
    curve.ImportData(kept, 1, 3.0f, CMeasuringUnit(cuNone), CMeasuringUnit(cuNone));
    EXPECT_FALSE(ReadBack(curve, bytes)) << what;
    EXPECT_EQ(curve.size(), 1u) << what;
    EXPECT_EQ(curve.delta(0), 3.0f) << what;
    EXPECT_EQ(Values(curve.begin(), 1), (std::vector<float>{9})) << what;
  }
}

TEST(QMatrixRecord, WritesAndReadsTheFixture) {
  const Bytes fixture = MatrixRecord(1, 2, 3, 6);
  ASSERT_EQ(fixture.size(), 101u);
  QMatrix m;
  ASSERT_TRUE(ReadBack(m, fixture));
  EXPECT_EQ(m.dlen(0), 2u);
  EXPECT_EQ(m.dlen(1), 3u);
  EXPECT_EQ(m.delta(0), 0.5f);
  EXPECT_EQ(m.delta(1), 0.25f);
  EXPECT_EQ(m.description().YDims(), 1u);
  EXPECT_EQ(Values(m.begin(), 6), (std::vector<float>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Written(m), fixture);
}

TEST(QMatrixRecord, ZeroByFiveCarriesNoSamples) {
  const Bytes fixture = MatrixRecord(1, 0, 5, 0);
  ASSERT_EQ(fixture.size(), 77u);
  QMatrix m = QMatrix();
  m.Resize(1, 1);
  ASSERT_TRUE(ReadBack(m, fixture));
  EXPECT_EQ(m.size(), 0u);
  EXPECT_EQ(m.dlen(0), 0u);
  // The second length survives although 0 times 5 makes an empty matrix; without it the rewritten
  // record would differ from the fixture.
  EXPECT_EQ(m.dlen(1), 5u);
  EXPECT_EQ(Written(m), fixture);
}

TEST(QMatrixRecord, BadRecordsFailAndLeaveTheMatrix) {
  const Bytes good = MatrixRecord(1, 2, 3, 6);
  // 0x7FFFFFFF squared is 0x3FFFFFFF00000001, whose low 32 bits are 1: a 32-bit product would take
  // it for a single sample. In the third entry the product still fits, but its size in bytes does
  // not.
  std::vector<std::pair<std::string, Bytes>> bad = {
      {"version 2", MatrixRecord(2, 2, 3, 6)},
      {"0x7FFFFFFF squared without samples", MatrixRecord(1, 0x7FFFFFFF, 0x7FFFFFFF, 0)},
      {"0x7FFFFFFF by 1 without samples", MatrixRecord(1, 0x7FFFFFFF, 1, 0)},
  };
  for (std::size_t cut = 0; cut < good.size(); ++cut)
    bad.push_back({"cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + cut)});
  for (const auto& [what, bytes] : bad) {
    QMatrix m;
    const float kept[] = {9};
    m.ImportData(kept, 1, 3.0f, CMeasuringUnit(cuNone), 1, 3.0f, CMeasuringUnit(cuNone), CMeasuringUnit(cuNone));
    EXPECT_FALSE(ReadBack(m, bytes)) << what;
    EXPECT_EQ(m.dlen(0), 1u) << what;
    EXPECT_EQ(m.delta(1), 3.0f) << what;
    EXPECT_EQ(Values(m.begin(), m.size()), (std::vector<float>{9})) << what;
  }
}

TEST(QLimitMatrixRecord, WritesAndReadsTheFixtureOfAnyVersion) {
  const Bytes fixture = LimitRecord(1, 2, 3, 6);
  ASSERT_EQ(fixture.size(), 129u);
  // Both versions are read, yet the comparison at the end of the loop is with the version 1
  // fixture each time: a record read as version 2 goes out as version 1.
  for (std::uint32_t version : {1u, 2u}) {
    QLimitMatrix l;
    ASSERT_TRUE(ReadBack(l, LimitRecord(version, 2, 3, 6))) << version;
    EXPECT_EQ(l.dlen(0), 2u);
    EXPECT_EQ(l.dlen(1), 3u);
    EXPECT_EQ(l.LimitState(), QVLimitBase::upper_limit);
    EXPECT_EQ(Values(l.MatrixData(), 6), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Values(std::as_const(l).LimitData(), 6), (std::vector<float>{10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(Written(l), fixture);
  }
}

TEST(QLimitMatrixRecord, AZeroLengthEndsTheRecord) {
  Bytes bytes = LimitRecord(1, 0, 5, 0);
  Put(bytes, {0xAA});
  QLimitMatrix l;
  ULONGLONG position = 0;
  ASSERT_TRUE(ReadBack(l, bytes, &position));
  // The limit state still belongs to the record: 77 bytes of axes and 4 of state make 81, and the
  // reader stops there, ahead of the 0xAA.
  EXPECT_EQ(position, bytes.size() - 1);
  EXPECT_EQ(l.size(), 0u);
  EXPECT_EQ(l.dlen(1), 5u);
}

TEST(QLimitMatrixRecord, BadRecordsFailAndLeaveTheValue) {
  const Bytes good = LimitRecord(1, 2, 3, 6);
  std::vector<std::pair<std::string, Bytes>> bad = {
      {"0x7FFFFFFF squared without samples", LimitRecord(1, 0x7FFFFFFF, 0x7FFFFFFF, 0)},
      {"matrix samples only", Bytes(good.begin(), good.end() - 24)},
  };
  for (std::size_t cut = 0; cut < good.size(); ++cut)
    bad.push_back({"cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + cut)});
  for (const auto& [what, bytes] : bad) {
    const float kept[] = {9};
    // The records carry the upper limit, so starting from the lower one shows a state that was
    // taken over too early.
    QLimitMatrix l(kept, 1, 3.0f, 1, 3.0f, QVLimitBase::lower_limit);
    EXPECT_FALSE(ReadBack(l, bytes)) << what;
    EXPECT_EQ(l.dlen(0), 1u) << what;
    EXPECT_EQ(l.LimitState(), QVLimitBase::lower_limit) << what;
    EXPECT_EQ(Values(l.MatrixData(), l.size()), (std::vector<float>{9})) << what;
  }
}

namespace valuerecordtest {

// A file whose disk is full: every write raises the file's exception.
class CFullFile : public CMemFile {
public:
  int writes = 0;
  void Write(const void* /*source*/, UINT /*count*/) override {
    ++writes;
    AfxThrowFileException(CFileException::diskFull, -1, L"full");
  }
};

}  // namespace valuerecordtest

TEST(TobrekkValueFile, WritingFailuresReachTheCallerFromOneWrite) {
  CFullFile full;
  int cause = CFileException::none;
  try {
    Curve12().WriteToFile(full);
  } catch (CFileException* e) {
    // MFC throws a pointer to an exception object that the catcher must release, so the cause is
    // copied out before Delete.
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CFileException::diskFull);
  EXPECT_EQ(full.writes, 1);  // the whole block at once, not field by field
}

// A reader that is done hands its buffer on to the next one: what the next
// one reads, and where it leaves its file, are its own.
TEST(TobrekkValueFile, ReadersInARowEachStopBehindTheirOwnRecords) {
  TobrekkLearnSValueTable table(L"learned");
  for (int i = 0; i < 30000; ++i)
    table[QClavis(1, 2, 3, 4, i, 6)] = TobrekkLearnSValue(-1, 2, 1, static_cast<float>(i), 1.0f);
  CMemFile tableFile;
  table.Write(tableFile);
  const ULONGLONG tableSize = tableFile.GetLength();
  tableFile.Write("\xAA\xBB", 2);
  Bytes smallBytes = CurveBlock(0, 2, {1.0f, 2.0f});
  Put(smallBytes, {0xAA});

  // In the second round the big table is read after the small curve, so both orders of a large and
  // a small reader are covered.
  for (int round = 0; round < 2; ++round) {
    tableFile.SeekToBegin();
    TobrekkLearnSValueTable read(L"learned");
    ASSERT_TRUE(read.Read(tableFile));  // grows its buffer while it reads
    EXPECT_EQ(tableFile.GetPosition(), tableSize);
    ASSERT_EQ(read.size(), 30000u);
    EXPECT_EQ(read.rbegin()->second.Mean(), 29999.0f);

    TobrekkSigCurve small;
    ULONGLONG position = 0;
    ASSERT_TRUE(ReadBack(small, smallBytes, &position));
    EXPECT_EQ(position, 58u);
    EXPECT_EQ(Values(small.begin(), 2), (std::vector<float>{1, 2}));
  }
}
