// The index entries: what their comparisons look at, what a merge of two
// entries keeps, what emptying keeps, and copies of data-chunk entries.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "undrava/TamrelStrings.h"

namespace chunkinfotest {
namespace {

CGtrChunkInfo Entry() { return varnholttest::SampleEntry(); }

TEST(GtrChunkInfo, StartsAsNotEvaluatedAndCopiesEveryField) {
  const CGtrChunkInfo fresh;
  EXPECT_EQ(fresh.result, 2u);
  EXPECT_EQ(fresh.topError, -1);
  EXPECT_EQ(fresh.kind, 0u);
  EXPECT_EQ(fresh.number, -1);

  const CGtrChunkInfo e = Entry();
  CGtrChunkInfo copy(e);
  EXPECT_EQ(copy.position, 400u);
  EXPECT_EQ(copy.bench, CString(L"P"));
  EXPECT_EQ(copy.number, 4);
  EXPECT_TRUE(copy == e);
  CGtrChunkInfo assigned;
  assigned = e;
  EXPECT_EQ(assigned.testProperties, 0x11u);
  EXPECT_EQ(assigned.line, CString(L"L"));
}

TEST(GtrChunkInfo, EqualityLeavesOutTheBenchAndThePlace) {
  struct Case {
    const char* what;
    void (*change)(CGtrChunkInfo&);
    bool equal;
  } cases[] = {
      {"bench", [](CGtrChunkInfo& e) { e.bench = L"other"; }, true},
      {"position", [](CGtrChunkInfo& e) { e.position = 1; }, true},
      {"number", [](CGtrChunkInfo& e) { e.number = 9; }, true},
      {"time", [](CGtrChunkInfo& e) { e.time += 1; }, false},
      {"result", [](CGtrChunkInfo& e) { e.result = 0; }, false},
      {"top error", [](CGtrChunkInfo& e) { e.topError = 6; }, false},
      {"kind", [](CGtrChunkInfo& e) { e.kind = 1; }, false},
      {"test properties", [](CGtrChunkInfo& e) { e.testProperties = 0; }, false},
      {"type", [](CGtrChunkInfo& e) { e.type = L"t1"; }, false},
      {"base type", [](CGtrChunkInfo& e) { e.baseType.Empty(); }, false},
      {"serial", [](CGtrChunkInfo& e) { e.serial = L"S2"; }, false},
      {"line", [](CGtrChunkInfo& e) { e.line = L"L2"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGtrChunkInfo changed = Entry();
    c.change(changed);
    EXPECT_EQ(changed == Entry(), c.equal);
    EXPECT_EQ(changed != Entry(), !c.equal);
  }
}

TEST(GtrChunkInfo, MergeKeepsWhatBothShare) {
  CGtrChunkInfo a = Entry();
  CGtrChunkInfo b = Entry();
  b.serial = L"S2";
  b.line = L"L2";
  b.result = 0;
  b.kind = 1;
  a &= b;
  EXPECT_TRUE(a.serial.IsEmpty());
  EXPECT_TRUE(a.line.IsEmpty());
  EXPECT_EQ(a.type, CString(L"T1"));
  EXPECT_EQ(a.bench, CString(L"P"));
  EXPECT_EQ(a.result, 2u);
  EXPECT_EQ(a.kind, 0u);
  EXPECT_EQ(a.topError, 5);
  EXPECT_EQ(a.testProperties, 0x11u);

  b.topError = 7;
  b.testProperties = 0x10;
  a &= b;
  EXPECT_EQ(a.topError, -1);
  EXPECT_EQ(a.testProperties, 0u);
}

TEST(GtrChunkInfo, EmptyKeepsOnlyTheBaseTypeAndTheTime) {
  CGtrChunkInfo e = Entry();
  e.Empty();
  EXPECT_TRUE(e.type.IsEmpty());
  EXPECT_TRUE(e.serial.IsEmpty());
  EXPECT_TRUE(e.bench.IsEmpty());
  EXPECT_TRUE(e.line.IsEmpty());
  EXPECT_EQ(e.baseType, CString(L"B"));
  EXPECT_EQ(e.result, 2u);
  EXPECT_EQ(e.position, 0u);
  EXPECT_EQ(e.kind, 0u);
  EXPECT_EQ(e.testProperties, 0u);
  EXPECT_EQ(e.topError, -1);
  EXPECT_EQ(e.number, -1);
}

TEST(GtrChunkInfo, TimeTexts) {
  CGtrChunkInfo e;
  e.time = CTime(2024, 3, 5, 6, 7, 8).GetTime();
  EXPECT_EQ(e.ZeitTextIso(), CString(L"2024-03-05.06:07:08"));
  EXPECT_EQ(e.ZeitTextIso(60), CString(L"2024-03-05.06:08:08"));
  EXPECT_FALSE(e.ZeitText().IsEmpty());
  EXPECT_EQ(CGtrChunkInfo::BewertungName(1), TamrelStrings::ResultName(1));
}

TEST(GtrDataChunkInfo, EqualByValueAndTextsNotByPlace) {
  CGtrDataChunkInfo a;
  a.position = 10;
  a.value = 3;
  for (int i = 0; i < CGtrDataChunkInfo::kTexts; ++i)
    a.texts[i].Format(L"part %d", i);
  CGtrDataChunkInfo b(a);
  EXPECT_EQ(b.position, 10u);
  EXPECT_TRUE(b == a);
  b.position = 99;
  EXPECT_TRUE(b == a);
  for (int i = 0; i < CGtrDataChunkInfo::kTexts; ++i) {
    CGtrDataChunkInfo c;
    c = a;
    c.texts[i] += L"x";
    EXPECT_TRUE(c != a) << "text " << i;
  }
  CGtrDataChunkInfo d;
  d = a;
  d.value = 4;
  EXPECT_FALSE(d == a);
}

}  // namespace
}  // namespace chunkinfotest
