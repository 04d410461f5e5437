/*
 * Checks how the channels of a description become display names. The fixture fills the
 * process-wide parameter store with two named signals and opens a messages sea in memory. Names
 * are worked out when a description is handed over, by the constructor or by set(), so a switch
 * changed in between shows only after the next set(). names() lists them in channel order, and
 * map() finds them by channel number, with -1 for the invalid entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerLoading.h"
#include "tobrekk/tobrekk.h"
#include "undrava/Description.h"
#include <fannulo/ResourceSea.h>

namespace {

class SignalNamesTest : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    ASSERT_TRUE(LoadServer("<TApplicationSignal>: {\r\n\t12 Torque\r\n\t13 Speed\r\n}\r\n"
                           "<TAppSignalProperty>: {\r\n\t12 0 Nm 1 14 0\r\n\t13 0 rpm 1 9 0\r\n}\r\n"));
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());  // the switch lives in the messages sea
  }
  void TearDown() override {
    CSeaBase::Cleanup();
    tobrekktest::ServerLoadingTest::TearDown();
  }
};

std::vector<std::wstring> Names(const CSignalNames& names) {
  std::vector<std::wstring> out;
  for (const CString& n : names.names())
    out.emplace_back(n.GetString());
  return out;
}

TEST_F(SignalNamesTest, NoChannelsGiveNothingButTheInvalidEntryWhenAsked) {
  CDescription empty;
  empty.YDims(0);
  CSignalNames names(empty);
  EXPECT_TRUE(names.names().empty());
  EXPECT_TRUE(names.map().empty());
  names.add_invalid(true);
  EXPECT_TRUE(names.map().empty()) << "the switch acts at the next set";
  names.set(empty);
  ASSERT_EQ(1u, names.map().size());
  EXPECT_STREQ(L"\x2014", names.map().at(-1).GetString());
}

TEST_F(SignalNamesTest, ChannelKinds) {
  CDescription d;
  d.YDims(4);
  d.Y(0).AppSigId(12);
  d.Y(1).AppSigId(99);  // no name
  d.Y(2).AppSigId(13);
  // Signal 13 has a name, but the CAN flag takes precedence and the channel reads CAN.
  d.Y(2).SetCodingFlag(CYChannelDescriptionInterface::cfCanbus, true);
  d.Y(3).SetCodingFlag(CYChannelDescriptionInterface::cfSubChans, true);
  // With sub-channels the name joins the high and the low signal, in that order, each with its own
  // id when ids are shown.
  d.Y(3).AppSigIdHwChan(12);
  d.Y(3).AppSigIdLwChan(13);

  CQtParamInstance::ShowIdsInDialogs(true);
  CSignalNames shown(d);
  EXPECT_EQ((std::vector<std::wstring>{L"Torque (12)", L"\x2014 (99)", L"CAN", L"Torque (12) | Speed (13)"}),
            Names(shown));
  ASSERT_EQ(4u, shown.map().size());
  EXPECT_STREQ(L"CAN", shown.map().at(2).GetString());

  CQtParamInstance::ShowIdsInDialogs(false);
  shown.set(d);
  EXPECT_EQ((std::vector<std::wstring>{L"Torque", L"\x2014", L"CAN", L"Torque | Speed"}), Names(shown));
  CSignalNames moved(std::move(shown));
  EXPECT_EQ(4u, moved.map().size());
}

TEST_F(SignalNamesTest, ChannelCountBeyondTheSlotsStopsAtTheLastSlot) {
  CDescription d;
  // YDims() may claim more channels than there are slots, so the loop over them has to be bounded
  // by YSlots().
  d.YDims(100000);
  CSignalNames names(d);
  EXPECT_EQ(d.YSlots(), names.names().size());
}

}  // namespace
