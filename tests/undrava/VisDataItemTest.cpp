// Visualisation items, the parts every kind shares: defaults, kind and
// display-mode texts, names and their buffer, ranges, copies, reset and the
// sample buffer's alignment and growth.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cstdint>
#include <memory>
#include <string>

#include "VisDataTestSupport.h"

namespace undravatest {

namespace {

// One row per kind, with a function that makes a new item rather than a stored one, so each test
// pass gets an item nothing has changed yet.
struct KindCase {
  const char* name;
  std::unique_ptr<CVisDataItem> (*make)();
  CVisDataItem::Datatype type;
  CRuntimeClass* runtimeClass;
};

// Returns the base pointer for every T, so that all instances have the one signature
// KindCase::make can hold. The item is later deleted through that base pointer.
template <class T>
std::unique_ptr<CVisDataItem> Make() {
  return std::make_unique<T>();
}

// A further kind needs a row here to be covered by the test of the defaults.
const KindCase kKinds[] = {
    {"vector", Make<CVisDataVector>, CVisDataItem::dtVector, RUNTIME_CLASS(CVisDataVector)},
    {"int vector", Make<CVisDataIntVector>, CVisDataItem::dtIntVector, RUNTIME_CLASS(CVisDataIntVector)},
    {"polygon", Make<CVisDataPolygon>, CVisDataItem::dtPolygon, RUNTIME_CLASS(CVisDataPolygon)},
    {"array", Make<CVisDataArray>, CVisDataItem::dtArray, RUNTIME_CLASS(CVisDataArray)},
    {"grid", Make<CVisDataGrid>, CVisDataItem::dtGrid, RUNTIME_CLASS(CVisDataGrid)},
};

}  // namespace

TEST(VisDataItem, NewItemsOfEveryKindHaveTheDefaults) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    const std::unique_ptr<CVisDataItem> item = k.make();
    EXPECT_EQ(item->DataType(), k.type);
    EXPECT_TRUE(item->IsKindOf(k.runtimeClass));
    EXPECT_TRUE(item->IsKindOf(RUNTIME_CLASS(CVisDataItem)));
    EXPECT_EQ(item->GetRuntimeClass(), k.runtimeClass);
    EXPECT_EQ(k.runtimeClass->CreateObject(), nullptr) << "items are not created by name";
    EXPECT_STREQ(item->Name(), L"");
    // Room for 50 characters and the terminating zero is there before any name has been set.
    EXPECT_EQ(ItemProbe::NameCapacity(*item), 51u);
    EXPECT_TRUE(item->ExtName().IsEmpty());
    EXPECT_EQ(item->ItemId(), -1);
    EXPECT_EQ(item->Timestamp(), 0);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(item->ClavisData()[i], -1);
    EXPECT_EQ(item->DisplayMode(), 0u);
    EXPECT_EQ(item->ColourCode(), 0);
    EXPECT_EQ(item->FileCompressionMode(), CVisDataItem::fcNone);
    EXPECT_EQ(item->XRange(), Range(0.0f, 1.0f));
    EXPECT_EQ(item->YRange(), Range(0.0f, 1.0f));
    EXPECT_EQ(item->ZRange(), Range(0.0f, 1.0f));
    EXPECT_EQ(item->ScaleFactor(), 1.0f);
    EXPECT_EQ(item->InvScaleFactor(), 1.0f);
    // No sample buffer exists until samples are asked for, so a new item gives a null pointer and
    // does not count as valid.
    EXPECT_EQ(item->FData(), nullptr);
    EXPECT_FALSE(item->IsValid());
    EXPECT_EQ(item->XUnit().unit(), cuNone);
    EXPECT_EQ(item->XUnit().power(), 1);
    EXPECT_EQ(item->XUnit().logref(), 1.0f);
  }
  // Only the float vector is a vector by kind.
  EXPECT_TRUE(CVisDataVector().DtIsVector());
  // The Dt queries go by the data type, IsKindOf by inheritance. An int vector derives from the
  // float vector and passes the second test but not the first, so code that must tell the two
  // apart has to ask for the data type.
  EXPECT_FALSE(CVisDataIntVector().DtIsVector());
  EXPECT_TRUE(CVisDataIntVector().IsKindOf(RUNTIME_CLASS(CVisDataVector)));
  EXPECT_TRUE(CVisDataPolygon().DtIsPolygon());
  EXPECT_TRUE(CVisDataArray().DtIsArray());
  EXPECT_TRUE(CVisDataGrid().DtIsGrid());
  EXPECT_TRUE(CVisDataGrid().IsKindOf(RUNTIME_CLASS(CVisData3dObject)));
  EXPECT_FALSE(CVisDataGrid().IsKindOf(RUNTIME_CLASS(CVisDataVector)));
  EXPECT_TRUE(CVisDataArray().DtSameAs(CVisDataArray()));
  EXPECT_FALSE(CVisDataArray().DtSameAs(CVisDataGrid()));
}

TEST(VisDataItem, KindAndDisplayModeTexts) {
  const struct {
    std::int32_t type;
    const wchar_t* text;
  } kinds[] = {{0, L"(unknown)"},    {1, L"Vector"}, {2, L"IntVector"}, {3, L"Polygon"},
               {4, L"Vector-Array"}, {5, L"Grid"},   {6, L"(unknown)"}, {-1, L"(unknown)"}};
  for (const auto& k : kinds)
    EXPECT_STREQ(CVisDataItem::DataTypeName(k.type), k.text) << k.type;

  // The texts come in a fixed order that is not the order of the bits: 16 and 32 stand before 2, 4
  // and 8. Each text but the first brings its own separator, so 16 alone gives a leading bar. Bits
  // without a text, such as 64, are left out, and 127 reads like 63.
  const struct {
    std::int32_t bits;
    const wchar_t* text;
  } modes[] = {{0, L""},
               {64, L""},
               {1, L"Bg"},
               {16, L"|Fg"},
               {9, L"Bg|St"},
               {48, L"|Fg|Th"},
               {2 | 4, L"|Hg|Sb"},
               {63, L"Bg|Fg|Th|Hg|Sb|St"},
               {127, L"Bg|Fg|Th|Hg|Sb|St"}};
  for (const auto& m : modes)
    EXPECT_STREQ(CVisDataItem::DisplayModeName(m.bits), m.text) << m.bits;
}

TEST(VisDataItem, DisplayBitsScaleFactorKeyAndRanges) {
  CVisDataVector v;
  v.SetDisplayMode(CVisDataItem::dmBackground | CVisDataItem::dmStairs);
  v.AddDisplayMode(CVisDataItem::dmThick);
  v.RemoveDisplayMode(CVisDataItem::dmBackground);
  // 1 | 8 plus 32 less 1 leaves 40. HasDisplayMode asks for at least one common bit, not for all:
  // 40 shares the 8 with 1 | 8 and nothing with 1 | 2.
  EXPECT_EQ(v.DisplayMode(), 8u | 32u);
  EXPECT_TRUE(v.HasDisplayMode(1 | 8));
  EXPECT_FALSE(v.HasDisplayMode(1 | 2));

  v.SetScaleFactor(4.0f);
  EXPECT_EQ(v.InvScaleFactor(), 0.25f);
  // Zero is kept as the factor, but its inverse is set to 1 instead of being divided out, so
  // multiplying by the inverse stays finite.
  v.SetScaleFactor(0.0f);
  EXPECT_EQ(v.ScaleFactor(), 0.0f);
  EXPECT_EQ(v.InvScaleFactor(), 1.0f);

  const std::int32_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The short form writes the first six entries and leaves the last two at -1; the long form below
  // fills all eight.
  v.SetClavis6Data(key);
  EXPECT_EQ(v.ClavisData()[5], 6);
  EXPECT_EQ(v.ClavisData()[6], -1);
  v.SetClavis8Data(key);
  EXPECT_EQ(v.ClavisData()[7], 8);

  // The vector is a temporary that ends with this statement. The later checks rely on the item
  // having copied the two samples.
  v.CopyCurve(std::vector<float>{-2.0f, 4.0f}.data(), 2, 10.0f, 5.0f);  // x (10, 20), y (-2, 4)
  EXPECT_EQ(&v.Range(CVisDataItem::daX), &v.XRange());
  EXPECT_EQ(&v.Range(CVisDataItem::daY), &v.YRange());
  EXPECT_EQ(&v.Range(CVisDataItem::daZ), &v.ZRange());
  EXPECT_EQ(&v.Range(static_cast<CVisDataItem::Dataaxis>(3)), &v.ZRange()) << "one axis: anything else is z";

  Range r(12.0f, 30.0f);
  EXPECT_TRUE(v.IntersectRange(r, CVisDataItem::daX));
  EXPECT_EQ(r, Range(12.0f, 20.0f));
  // The result is written even when nothing is common: the larger start 10 and the smaller end 8,
  // a range whose start lies above its end. Callers have to go by the return value before using r.
  r = Range(5.0f, 8.0f);
  EXPECT_FALSE(v.IntersectRange(r, CVisDataItem::daX));
  EXPECT_EQ(r, Range(10.0f, 8.0f));
  r = Range(0.0f, 1.0f);
  EXPECT_TRUE(v.IntersectRange(r, CVisDataItem::daY));
  EXPECT_EQ(r, Range(0.0f, 1.0f));

  EXPECT_TRUE(v.PosInXRange(10.0f));
  // Both ends belong to the range, although the last of the two samples sits at 15.
  EXPECT_TRUE(v.PosInXRange(20.0f));
  EXPECT_FALSE(v.PosInXRange(20.5f));
}

TEST(VisDataItem, NameBufferGrowsToTheTextAndNeverShrinks) {
  CVisDataPolygon p;
  const std::wstring sixty(60, L'n');
  p.SetName(sixty.c_str());
  // 60 characters and the terminating zero.
  EXPECT_EQ(ItemProbe::NameCapacity(p), 61u);
  EXPECT_EQ(std::wstring(p.Name()), sixty);
  p.SetName(L"0123456789");
  EXPECT_EQ(ItemProbe::NameCapacity(p), 61u);
  EXPECT_STREQ(p.Name(), L"0123456789");

  // 50 characters still fit the first buffer of 51.
  CVisDataVector v;
  v.SetName(std::wstring(50, L'a').c_str());
  EXPECT_EQ(ItemProbe::NameCapacity(v), 51u);
  // 50 + 2 characters and the zero need 53. The text already there has to survive the move to the
  // larger buffer.
  v.AppendToName(L"bc");
  EXPECT_EQ(ItemProbe::NameCapacity(v), 53u);
  EXPECT_EQ(std::wstring(v.Name()), std::wstring(50, L'a') + L"bc");
  v.SetName(L"x");
  v.AppendToName(L"yz");
  // Null adds nothing here, whereas in SetName it clears the text.
  v.AppendToName(nullptr);
  EXPECT_STREQ(v.Name(), L"xyz");
  v.SetName(nullptr);
  EXPECT_STREQ(v.Name(), L"") << "no text is the empty text";
  v.SetName(L"xyz");
  EXPECT_EQ(ItemProbe::NameCapacity(v), 53u);

  // The comparison below holds where the system code page maps 0xFC to U+00FC, as code page 1252
  // does.
  v.SetExtName("Drehzahl \xFC");  // from the system code page
  EXPECT_EQ(v.ExtName(), CString(L"Drehzahl \x00FC"));
  v.YUnit() = CMeasuringUnit(cuVolt);
  // Clears the units along with both names.
  v.ClearNames();
  EXPECT_STREQ(v.Name(), L"");
  EXPECT_TRUE(v.ExtName().IsEmpty());
  EXPECT_EQ(v.YUnit().unit(), cuNone);
}

TEST(VisDataItem, CopyInfosTakesEverythingButKindAndSamples) {
  CVisDataVector source = MakeVector({1.0f, 2.0f, 3.0f}, 5.0f, 0.5f);
  source.SetName(L"Pegel");
  source.SetExtName(CString(L"Pegel am Lager"));
  source.SetDisplayMode(CVisDataItem::dmFilled);
  source.SetColourCode(7);
  source.SetFileCompressionMode(static_cast<CVisDataItem::FileCompress>(3));
  source.XUnit() = CMeasuringUnit(cuHertz);
  source.YUnit() = CMeasuringUnit(cuPascal);
  source.ZUnit() = CMeasuringUnit(cuSecond);
  source.SetScaleFactor(2.0f);
  source.SetItemId(42);
  source.SetTimestamp(1234567890123);
  const std::int32_t key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  source.SetClavis8Data(key);

  CVisDataPolygon target;
  target.AddPoint(9.0f, 9.0f);
  // The polygon keeps its kind and its point (9, 9) but takes the vector's ranges. These are (5,
  // 6.5) and (1, 3) and no longer describe the point it holds; 6.5 is 5 + 3 * 0.5.
  target.CopyInfos(source);
  EXPECT_EQ(target.DataType(), CVisDataItem::dtPolygon);
  EXPECT_EQ(target.NPoints(), 1u);
  EXPECT_EQ(target.Value(0), 9.0f);
  EXPECT_STREQ(target.Name(), L"Pegel");
  EXPECT_EQ(target.ExtName(), CString(L"Pegel am Lager"));
  EXPECT_EQ(target.DisplayMode(), 2u);
  EXPECT_EQ(target.ColourCode(), 7);
  EXPECT_EQ(target.FileCompressionMode(), 3u);
  EXPECT_EQ(target.XUnit().unit(), cuHertz);
  EXPECT_EQ(target.YUnit().unit(), cuPascal);
  EXPECT_EQ(target.ZUnit().unit(), cuSecond);
  EXPECT_EQ(target.XRange(), Range(5.0f, 6.5f));
  EXPECT_EQ(target.YRange(), Range(1.0f, 3.0f));
  EXPECT_EQ(target.ScaleFactor(), 2.0f);
  EXPECT_EQ(target.InvScaleFactor(), 0.5f);
  EXPECT_EQ(target.ItemId(), 42);
  EXPECT_EQ(target.Timestamp(), 1234567890123);
  EXPECT_EQ(target.ClavisData()[7], 8);

  // The vector's form also takes the step.
  CVisDataVector other;
  // The step belongs to vectors and so cannot reach the polygon above. The samples are not copied
  // here either, and the length stays 0.
  other.CopyInfos(source);
  EXPECT_EQ(other.XDelta(), 0.5f);
  EXPECT_EQ(other.DLen(), 0u);
}

TEST(VisDataItem, CopiesAreDeep) {
  CVisDataVector v = MakeVector({1.0f, 2.0f, 3.0f});
  v.SetName(L"Original");
  v.SetExtName(CString(L"lang"));
  CVisDataVector copy(v);
  EXPECT_NE(copy.FData(), v.FData());
  EXPECT_EQ(SamplesOf(copy), SamplesOf(v));
  EXPECT_EQ(copy.ExtName(), CString(L"lang"));
  // Compares the pointers, not the texts: each item needs its own name buffer, or renaming the
  // copy would change the original.
  EXPECT_NE(copy.Name(), v.Name());
  copy.SetAt(0, 100.0f);
  copy.SetName(L"Kopie");
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_STREQ(v.Name(), L"Original");

  CVisDataVector assigned;
  assigned = v;
  EXPECT_EQ(SamplesOf(assigned), SamplesOf(v));
  EXPECT_EQ(assigned.ExtName(), CString(L"lang"));
  EXPECT_EQ(assigned.XRange(), v.XRange());
  // Makes the sample differ from its source, so the self-assignment that follows is checked
  // against a value that only this item holds.
  assigned.SetAt(2, -1.0f);
  EXPECT_EQ(v[2], 3.0f);
  assigned = assigned;  // self-assignment changes nothing
  EXPECT_EQ(assigned[2], -1.0f);
  EXPECT_EQ(assigned.DLen(), 3u);

  CVisDataPolygon p = MakePolygon({{0.0f, 1.0f}, {1.0f, 2.0f}});
  CVisDataPolygon pc(p);
  pc.MovePoint(0, 5.0f, 5.0f);
  EXPECT_EQ(p.Point(0), 0.0f);
  EXPECT_EQ(pc.NPoints(), 2u);
}

TEST(VisDataItem, ResetKeepsTheBufferKindAndCompressionMode) {
  CVisDataVector v = MakeVector({1.0f, 2.0f, 3.0f}, 2.0f, 0.5f);
  v.SetName(L"n");
  v.SetItemId(3);
  v.SetDisplayMode(5);
  v.SetFileCompressionMode(static_cast<CVisDataItem::FileCompress>(2));
  v.XUnit() = CMeasuringUnit(cuHertz);
  // The address is kept for comparison only. As long as it is the same after Reset and after both
  // refills, no new buffer was allocated.
  const float* buffer = v.FData();
  const std::uint64_t capacity = ItemProbe::RawCapacity(v);
  v.Reset();
  EXPECT_EQ(v.FData(), buffer);
  EXPECT_EQ(ItemProbe::RawCapacity(v), capacity);
  EXPECT_EQ(v.DataType(), CVisDataItem::dtVector);
  EXPECT_EQ(v.FileCompressionMode(), 2u);
  EXPECT_EQ(v.DLen(), 0u);
  EXPECT_EQ(v.XDelta(), 1.0f);
  EXPECT_STREQ(v.Name(), L"");
  EXPECT_EQ(v.ItemId(), -1);
  EXPECT_EQ(v.DisplayMode(), 0u);
  EXPECT_EQ(v.XUnit().unit(), cuNone);
  EXPECT_EQ(v.XRange(), Range(0.0f, 1.0f));
  EXPECT_EQ(v.YRange(), Range(0.0f, 1.0f));

  // A refill of the same or a smaller size allocates nothing.
  ASSERT_TRUE(v.FormatCurve(3, 0.0f, 1.0f));
  EXPECT_EQ(v.FData(), buffer);
  v.Reset();
  ASSERT_TRUE(v.FormatCurve(2, 0.0f, 1.0f));
  EXPECT_EQ(v.FData(), buffer);
  EXPECT_EQ(ItemProbe::RawCapacity(v), capacity);
  // The buffer is reused, but its contents are not: formatting sets the samples to 0, where the
  // first filling had 1 and 2.
  EXPECT_EQ(v[0], 0.0f);
  EXPECT_EQ(v[1], 0.0f);
}

TEST(VisDataItem, SampleBuffersAreAlignedAndGrowByDoubling) {
  CVisDataVector v;
  // The sizes rise, so each one exceeds the buffer before it and forces an allocation. That is why
  // the capacity can be compared with n itself.
  for (std::uint64_t n : {1u, 7u, 1000u, 4097u}) {
    ASSERT_TRUE(v.FormatCurve(n, 0.0f, 1.0f));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.FData()) % 128, 0u) << n;
    EXPECT_EQ(ItemProbe::RawCapacity(v), n) << "an allocation is of exactly the size asked";
  }
  ASSERT_TRUE(v.FormatCurve(10, 0.0f, 1.0f));
  EXPECT_EQ(ItemProbe::RawCapacity(v), 4097u) << "the buffer never shrinks";
  for (std::uint64_t i = 0; i < 4097; ++i)
    ASSERT_EQ(v.FData()[i], 0.0f) << "the whole buffer is zeroed, " << i;

  // A polygon starts at 64 floats (32 points) and doubles, keeping its points.
  CVisDataPolygon p;
  p.AddPoint(0.0f, 0.5f);
  EXPECT_EQ(ItemProbe::RawCapacity(p), 64u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.FData()) % 128, 0u);
  for (int i = 1; i < 32; ++i)
    p.AddPoint(static_cast<float>(i), i + 0.5f);
  EXPECT_EQ(ItemProbe::RawCapacity(p), 64u);
  // Point 33 needs 66 floats, more than the 64 there are, and the buffer doubles to 128.
  p.AddPoint(32.0f, 32.5f);
  EXPECT_EQ(ItemProbe::RawCapacity(p), 128u);
  // Starts again with no points but keeps the 128 floats, enough for 64 points. The 65th doubles
  // them to 256, and the loop below checks that all values came through the move.
  p.StartPolygon(0);
  for (int i = 0; i < 65; ++i)
    p.AddPoint(static_cast<float>(i), i + 0.5f);
  EXPECT_EQ(ItemProbe::RawCapacity(p), 256u);
  ASSERT_EQ(p.NPoints(), 65u);
  for (int i = 0; i < 65; ++i)
    ASSERT_EQ(p.Value(i), i + 0.5f);
}

TEST(VisDataItem, BuffersThatCannotBeHadLeaveEmptyItems) {
  // As a count of floats this still fits 64 bits, but it stands for 2^62 bytes, which cannot be
  // allocated.
  const std::uint64_t huge = std::uint64_t(1) << 60;
  CVisDataVector v = MakeVector({1.0f, 2.0f});
  EXPECT_FALSE(v.FormatCurve(huge, 0.0f, 1.0f));
  EXPECT_EQ(v.DLen(), 0u);
  // The failed request also gives up the old buffer with its two samples, so the item is empty and
  // consistent rather than half changed.
  EXPECT_EQ(ItemProbe::RawCapacity(v), 0u);
  EXPECT_FALSE(v.Prepare(huge));

  CVisDataPolygon p = MakePolygon({{0.0f, 1.0f}});
  p.StartPolygon(huge);
  EXPECT_EQ(p.NPoints(), 0u);
  // A point takes two floats, and doubling this count overflows 64 bits. The size has to be
  // checked before it is multiplied.
  p.StartPolygon(UINT64_MAX);
  EXPECT_EQ(p.NPoints(), 0u);

  CVisDataGrid g;
  // 2^60 * 4 floats of 4 bytes are 2^64 bytes, which wraps to 0 in 64 bits. In the next call the
  // product of the two lengths itself wraps, to 1. Either would look like a small request if the
  // overflow went unnoticed, so both must fail and leave the lengths at 0.
  EXPECT_FALSE(g.Prepare(huge, 4));
  EXPECT_FALSE(g.Prepare(UINT64_MAX, UINT64_MAX));
  EXPECT_EQ(g.XLen(), 0u);
  EXPECT_EQ(g.YLen(), 0u);
  CVisDataArray a;
  // Twice the largest 64-bit value overflows already in the count, while the next call has a valid
  // count that is too large to allocate.
  EXPECT_FALSE(a.Prepare(UINT64_MAX, 2));
  EXPECT_FALSE(a.Prepare(huge, 1));
  EXPECT_EQ(a.XLen(), 0u);
}

}  // namespace undravatest
