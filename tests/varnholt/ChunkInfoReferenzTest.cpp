// Index entries of an archive together with measurement references: the
// entry handed to a reference, a reference taken into an entry, and their
// comparison.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include "varnholt/format/ChunkInfo.h"
#include "varnholt/index/MessungReferenzSammlung.h"

namespace chunkinfomreftest {
namespace {

TEST(GtrChunkInfoWithReference, TransferAssignmentAndComparison) {
  CMessungReferenzSammlung collection;
  CGtrChunkInfo entry;
  entry.time = 1700000000;
  entry.serial = L"SN 1";
  entry.type = L"Gear";
  entry.baseType = L"Base";
  entry.bench = L"P3";
  entry.line = L"";
  entry.result = 0;
  entry.kind = 1;
  entry.testProperties = 0x80000004u;  // bit 31 cannot pass through the result setter
  entry.topError = 0;
  entry.position = 4096;

  CMessungReferenz* m = collection.NeueMessung();
  m->HerkunftSetzen(-1, -1, 2, 4096);
  entry.MRefTransfer(m);
  EXPECT_EQ(m->Seriennummer(), CString(L"SN 1"));
  EXPECT_EQ(m->TypName(), CString(L"Gear"));
  EXPECT_EQ(m->LinienName(), CString(L"(not set)"));
  EXPECT_EQ(m->BewertungCode(), 0);
  EXPECT_EQ(m->TestPropsFlags(), 0u);
  EXPECT_EQ(m->TopErrorText(), CString(L"\u2013"));
  EXPECT_TRUE(entry == *m);
  entry.bench = L"P4";
  EXPECT_TRUE(entry != *m);

  entry.topError = -1;
  entry.testProperties = 4;
  entry.MRefTransfer(m);
  EXPECT_EQ(m->TopErrorCode(), 0);  // a negative top error is not handed over
  EXPECT_EQ(m->TestPropsFlags(), 4u);

  CGtrChunkInfo back;
  back = *m;
  EXPECT_EQ(back.serial, CString(L"SN 1"));
  EXPECT_EQ(back.bench, CString(L"P4"));
  EXPECT_EQ(back.line, CString());  // no line: empty, not the placeholder
  EXPECT_EQ(back.position, 4096u);
  EXPECT_EQ(back.number, m->MRefId());
  EXPECT_EQ(back.result, 0u);
  EXPECT_EQ(back.kind, 1u);
  EXPECT_TRUE(back == *m);
}

}  // namespace
}  // namespace chunkinfomreftest
