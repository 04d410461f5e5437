#include "pellarin/RecordTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using recordtest::Lines;
using SystemRecordsTest = recordtest::RecordTest;

using SrModeTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVModeProps>>;
using SrChannelTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVChannelProperty>>;
using SrRef1Table = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVRefIdx>>;
using SrRef2Table = CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRefIdx>>;
using SrLocationTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVLocationProperty>>;
using SrRotorTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx2, QVRotorSpeeds>>;
using SrBaseOrderTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVBaseOrder>>;
using SrDiameterTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVGearDiameter>>;
using SrParamTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVInstrumentParam>>;
using SrShadowTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVShadowGroupProperty>>;
using SrUserNameTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx5, QVClavisUserNames>>;
using SrAuxTable = CQParamSeaTypedTable<CDbUniqueMap<QIdxName, QVAuxStrings>>;

TEST_F(SystemRecordsTest, EveryFieldOfALineLandsInItsMember) {
  const QVModeProps mode = ReadOne<SrModeTable>(L"1 3 1280 -7 9");
  EXPECT_EQ(mode.phys_mode, 3);
  EXPECT_EQ(mode.flags, 1280u);
  EXPECT_EQ(mode.param_3, -7);
  EXPECT_EQ(mode.param_4, 9);
  EXPECT_NE(mode.flags & QVModeProps::hidden, 0u);
  EXPECT_NE(mode.flags & QVModeProps::system_mode, 0u);

  const QVChannelProperty channel = ReadOne<SrChannelTable>(L"2 4 6");
  EXPECT_EQ(channel.resampling_type, static_cast<unsigned>(QVChannelProperty::fixed));
  EXPECT_EQ(channel.param_2, 6);

  EXPECT_EQ(ReadOne<SrRef1Table>(L"3 12").ref, 12);
  EXPECT_EQ(ReadOne<SrRef2Table>(L"3 4 13").ref, 13);

  const QVLocationProperty location = ReadOne<SrLocationTable>(L"4 5 6 7");
  EXPECT_EQ(location.flags, 5);
  EXPECT_EQ(location.param_2, 6);
  EXPECT_EQ(location.param_3, 7);

  const QVRotorSpeeds rotor = ReadOne<SrRotorTable>(L"1 2 1.5 3 2");
  EXPECT_EQ(rotor.speed_factor, 1.5);
  EXPECT_EQ(rotor.numerator, 3);
  EXPECT_EQ(rotor.denominator, 2);

  EXPECT_EQ(ReadOne<SrBaseOrderTable>(L"5 17.5").base_order, 17.5f);
  EXPECT_EQ(ReadOne<SrDiameterTable>(L"5 0.25").diameter, 0.25f);

  const QVInstrumentParam param = ReadOne<SrParamTable>(L"17 1001 Peak 2 4294967295 8");
  EXPECT_EQ(param.instrument, 1001);
  EXPECT_STREQ(param.name, L"Peak");
  EXPECT_EQ(param.limit_type, 2);
  EXPECT_EQ(param.param_4, 4294967295u);
  EXPECT_EQ(param.param_5, 8u);

  EXPECT_EQ(ReadOne<SrShadowTable>(L"3 31").shadow_mask, 31);

  const QVClavisUserNames user = ReadOne<SrUserNameTable>(L"1001 2 6 4 17 Torque 8 9");
  EXPECT_STREQ(user.user_name, L"Torque");
  EXPECT_EQ(user.param_2, 8);
  EXPECT_EQ(user.param_3, 9);

  EXPECT_STREQ(ReadOne<SrAuxTable>(L"Customer \"Gear Works\"").text, L"Gear Works");
}

TEST_F(SystemRecordsTest, AFirstLineWithTheKeyAloneGivesTheDefaults) {
  EXPECT_EQ(ReadSea<SrModeTable>(L"<TModeProperty>", {L"3"}), Lines{L"3 | -1 0 -1 0"});
  EXPECT_EQ(ReadSea<SrChannelTable>(L"<TChannelProperty>", {L"3"}), Lines{L"3 | 0 -1"});
  EXPECT_EQ(ReadSea<SrRef1Table>(L"<TSpeedSource>", {L"3"}), Lines{L"3 | -1"});
  EXPECT_EQ(ReadSea<SrRef2Table>(L"<TOrderSource2Rotor>", {L"3"}), Lines{L"3 -1 | -1"});
  EXPECT_EQ(ReadSea<SrLocationTable>(L"<TLocationProperty>", {L"3"}), Lines{L"3 | 0 0 0"});
  EXPECT_EQ(ReadSea<SrRotorTable>(L"<TRotorSpeed>", {L"3"}), Lines{L"3 -1 | 0 0 0"});
  EXPECT_EQ(ReadSea<SrBaseOrderTable>(L"<TBaseOrder>", {L"3"}), Lines{L"3 | 0"});
  EXPECT_EQ(ReadSea<SrDiameterTable>(L"<TGearDiameter>", {L"3"}), Lines{L"3 | 0"});
  EXPECT_EQ(ReadSea<SrParamTable>(L"<TInstrumentParam>", {L"3"}), Lines{L"3 | -1  0 0 0"});
  EXPECT_EQ(ReadSea<SrShadowTable>(L"<TShadowGroupProperty>", {L"3"}), Lines{L"3 | 0"});
  EXPECT_EQ(ReadSea<SrUserNameTable>(L"<TClavisUserNames>", {L"3"}), Lines{L"3 -1 -1 -1 -1 |  0 1"});
  EXPECT_EQ(ReadSea<SrAuxTable>(L"<TAuxStrings>", {L"Key"}), Lines{L"Key | "});
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(SystemRecordsTest, ModePropertyLinesThatStopShortKeepTheLineBefore) {
  EXPECT_EQ(ReadSea<SrModeTable>(L"<TModeProperty>", {L"1 10 4 20 30", L"2 5"}),
            (Lines{L"1 | 10 4 20 30", L"2 | 5 4 20 30"}));
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(SystemRecordsTest, EveryTableReadsAlikeFromEverySourceAndWritesItsLinesBack) {
  ExpectEverySource<SrModeTable>(L"<TModeProperty>", {L"1 10 1024 20 30", L"2 5 0 -1 0"},
                                 {L"1 | 10 1024 20 30", L"2 | 5 0 -1 0"});
  ExpectEverySource<SrChannelTable>(L"<TChannelProperty>", {L"1 4 -1", L"7 3 2"}, {L"1 | 4 -1", L"7 | 3 2"});
  ExpectEverySource<SrRef1Table>(L"<TSpeedSource>", {L"4 40", L"2 20"}, {L"2 | 20", L"4 | 40"}, {L"2 20", L"4 40"});
  // Keyed (order source, physical mode), in the order of the columns.
  ExpectEverySource<SrRef2Table>(L"<TOrderSource2Rotor>", {L"5 1 3", L"5 -1 2", L"4 7 1"},
                                 {L"4 7 | 1", L"5 -1 | 2", L"5 1 | 3"}, {L"4 7 1", L"5 -1 2", L"5 1 3"});
  ExpectEverySource<SrLocationTable>(L"<TLocationProperty>", {L"0 4 0 1"}, {L"0 | 4 0 1"});
  ExpectEverySource<SrRotorTable>(L"<TRotorSpeed>", {L"1 2 1.5 3 2", L"1 3 0.333333 0 0"},
                                  {L"1 2 | 1.5 3 2", L"1 3 | 0.333333 0 0"});
  ExpectEverySource<SrBaseOrderTable>(L"<TBaseOrder>", {L"8 17.5"}, {L"8 | 17.5"});
  ExpectEverySource<SrDiameterTable>(L"<TGearDiameter>", {L"8 0.125"}, {L"8 | 0.125"});
  ExpectEverySource<SrParamTable>(L"<TInstrumentParam>", {L"17 1001 Peak 2 3 4", L"18 1001 Rms 1 0 0"},
                                  {L"17 | 1001 Peak 2 3 4", L"18 | 1001 Rms 1 0 0"});
  ExpectEverySource<SrShadowTable>(L"<TShadowGroupProperty>", {L"3 31", L"4 -1"}, {L"3 | 31", L"4 | -1"});
  ExpectEverySource<SrUserNameTable>(L"<TClavisUserNames>", {L"1001 2 6 4 17 Torque 0 1"},
                                     {L"1001 2 6 4 17 | Torque 0 1"});
  ExpectEverySource<SrAuxTable>(L"<TAuxStrings>", {L"abc lower", L"Abc upper"}, {L"Abc | upper", L"abc | lower"},
                                {L"Abc upper", L"abc lower"});
}

TEST_F(SystemRecordsTest, CopiesKeepEveryMemberAndCutATextWithoutEnd) {
  QVInstrumentParam param = ReadOne<SrParamTable>(L"17 1001 Peak 2 3 4");
  const QVInstrumentParam copy(param);
  QVInstrumentParam assigned;
  assigned = param;
  for (const QVInstrumentParam* p : std::vector<const QVInstrumentParam*>{&copy, &assigned}) {
    std::wstring text;
    TableType::AppendFields(text, *p);
    EXPECT_EQ(text, L"1001 Peak 2 3 4");
  }
  QVClavisUserNames user;
  user.param_2 = 5;
  TableType::strcopy(user.user_name, L"Speed", 200);
  QVClavisUserNames userCopy(user);
  EXPECT_STREQ(userCopy.user_name, L"Speed");
  EXPECT_EQ(userCopy.param_2, 5);
  EXPECT_EQ(userCopy.param_3, 1);
  QVAuxStrings aux;
  TableType::strcopy(aux.text, L"text", 200);
  EXPECT_STREQ(QVAuxStrings(aux).text, L"text");
  EXPECT_TRUE(m_messages.empty());

  // A field filled to its end, without a terminator: the copy stops at 199.
  std::wmemset(param.name, L'x', 200);
  const QVInstrumentParam cut(param);
  EXPECT_EQ(std::wcslen(cut.name), 199u);
  EXPECT_EQ(cut.limit_type, 2);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].text.rfind(L"TableType::strcopy(): copy truncated because destination string with length 200 "
                                     L"can't take '",
                                     0),
            0u);
}

TEST_F(SystemRecordsTest, UserNameKeysGoIntoAClavisInTheirOwnOrder) {
  QClavis clavis(9, -1, -1, -1, -1, -1);
  QVClavisUserNames::Clavis(QIdx5(1001, 2, 6, 4, 17), clavis);
  EXPECT_EQ(clavis, QClavis(9, 1001, 2, 4, 17, 6));
}

TEST_F(SystemRecordsTest, TheBaseChannelTableDumpsItsReferenceAndFlags) {
  CQParamTypedTable<CUniqueTreeMap<QIdx2, QVRefFlag>> channels(L"<PiBaseChannelId>");
  QVRefFlag flag;
  flag.ref = 3;
  flag.flag = 5;
  channels.insert({QIdx2(7, 5), flag});
  channels.Dump(0);
  EXPECT_EQ(Texts(), (Lines{L"<-\t<PiBaseChannelId>\n", L"   1:\t7 5 | 3 5\n", L"->\t<PiBaseChannelId>\n"}));
}

}  // namespace
