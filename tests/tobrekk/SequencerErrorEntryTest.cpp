// The record other modules send to add an error of their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ResultShopSupport.h"
#include "support/ByteBuilder.h"
#include "tobrekk/engine/SequencerErrorEntry.h"

namespace resultshoptest {

namespace {

TEST_F(ResultShopTest, AnErrorEntryRecordAddsOneEntryWithAGivenPosition) {
  Load(kShopTables);
  CResultShop shop;
  // Fourteen fields of four bytes each: the code is at offset 8, the six key fields at 12 to 32,
  // an unread word at 36, and value, limit, average and position at 40, 44, 48 and 52.
  const auto bytes = testsupport::ByteBuilder()
                         .U32(0xDEADBEEF)
                         .U32(0xDEADBEEF)  // leading word, not read
                         .U32(40)          // code
                         .U32(2)
                         .U32(1001)
                         .U32(3)
                         .U32(4)
                         .U32(11)
                         .U32(0xFFFFFFFF)  // key
                         .U32(0x12345678)  // not read
                         .F32(2.5f)
                         .F32(1.5f)
                         .F32(0.75f)
                         .F32(1234.0f)
                         .Get();
  ASSERT_EQ(bytes.size(), 56u);
  // At an odd address, as a sender's buffer may be.
  std::vector<std::uint8_t> buffer(1, 0);
  // The one byte of padding in front shifts every field off its four-byte boundary, so the reader
  // must not rely on alignment.
  buffer.insert(buffer.end(), bytes.begin(), bytes.end());
  EXPECT_EQ(TobrekkSequencer::AddErrorEntry(shop, buffer.data() + 1), 1);

  ASSERT_EQ(shop.ErrorList().size(), 1u);
  const auto& [key, error] = *shop.ErrorList().begin();
  // The last key field was sent as 0xFFFFFFFF and reads back as the signed value -1.
  EXPECT_EQ(key, QClavis(2, 1001, 3, 4, 11, -1));
  EXPECT_EQ(error.code(), 40);
  EXPECT_EQ(error.value(), 2.5f);
  EXPECT_EQ(error.limit(), 1.5f);
  EXPECT_EQ(error.average(), 0.75f);
  EXPECT_TRUE(error.unit().empty());
  EXPECT_EQ(error.position()[0].value, 1234.0f);
  EXPECT_EQ(error.position()[0].type, MetricData::position_dim::given);
  // The record carries one position only, so the next slot stays free.
  EXPECT_EQ(error.position()[1].type, MetricData::position_dim::free_entry);

  // A null record returns 0 and leaves the earlier entry untouched.
  EXPECT_EQ(TobrekkSequencer::AddErrorEntry(shop, nullptr), 0);
  EXPECT_EQ(shop.ErrorList().size(), 1u);
}

}  // namespace

}  // namespace resultshoptest
