// The unit file record against records built byte by byte: versions 0, 1 and
// 2, registered names, and records cut at every field.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <initializer_list>

#include "UndravaTestSupport.h"

namespace undravatest {

namespace {

const Bytes kVoltExponent3 = {0x02, 0x01, 0x56, 0x0C, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01,
                              0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00};

Bytes WrittenRecord(const CMeasuringUnit& unit) {
  CMemFile file;
  EXPECT_TRUE(unit.WriteToFile(file));
  const ULONGLONG length = file.GetLength();
  Bytes bytes(static_cast<size_t>(length));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(length));
  return bytes;
}

}  // namespace

TEST(UnitFileRecord, WritesVersion2) {
  EXPECT_EQ(WrittenRecord(CMeasuringUnit(cuVolt, 3)), kVoltExponent3);

  // The name is the list text alone, without prefix, power or dB form.
  const Bytes level = RecordBytes{}
                          .u8(2).u8(2).text("Pa")
                          .u32(13).u16(0xFFFD).u16(2).f32(2e-5f).u32(1)
                          .bytes;
  EXPECT_EQ(WrittenRecord(CMeasuringUnit(cuPascal, -3, 2, 2e-5f, ufDb)), level);
}

TEST(UnitFileRecord, ReadsVersion2) {
  MemoryFile in(kVoltExponent3);
  CMeasuringUnit unit;
  ASSERT_TRUE(unit.ReadFromFile(in.file()));
  EXPECT_TRUE(SameUnit(unit, Record(cuVolt, 3, 1, 1.0f, ufNone)));
  EXPECT_EQ(in.Position(), kVoltExponent3.size());

  // Built-in ids are taken as stored; the name is not looked at.
  const Bytes renamed = RecordBytes{}.u8(12).u8(3).text("zzz").u32(5).u16(0).u16(1).f32(1.0f).u32(2).bytes;
  MemoryFile in2(renamed);
  ASSERT_TRUE(unit.ReadFromFile(in2.file()));
  EXPECT_TRUE(SameUnit(unit, Record(cuNewton, 0, 1, 1.0f, ufLog)));
}

TEST(UnitFileRecord, Version1TakesTheDbFlagFromTheLogref) {
  struct Case {
    float logref;
    std::uint32_t flags;
  };
  for (const Case c : {Case{1.0f, ufDb}, Case{0.0f, ufNone}, Case{2e-5f, ufDb}}) {
    const Bytes record = RecordBytes{}.u8(1).u8(1).text("V").u32(12).u16(0).u16(1).f32(c.logref).u8(0xEE).bytes;
    MemoryFile in(record);
    CMeasuringUnit unit;
    ASSERT_TRUE(unit.ReadFromFile(in.file()));
    EXPECT_TRUE(SameUnit(unit, Record(cuVolt, 0, 1, c.logref, c.flags)));
    EXPECT_EQ(in.Position(), record.size() - 1) << "no flags in version 1";
  }
}

TEST(UnitFileRecord, Version0) {
  // Without a name: ten bytes, the cleared unit.
  const Bytes empty = RecordBytes{}.u8(0).u8(0).u16(3).u16(2).f32(1.0f).u8(0xAA).u8(0xBB).bytes;
  MemoryFile in(empty);
  CMeasuringUnit unit(cuBar, 3);
  ASSERT_TRUE(unit.ReadFromFile(in.file()));
  EXPECT_TRUE(SameUnit(unit, Record(cuNone, 0, 1, 1.0f, ufNone)));
  EXPECT_EQ(in.Position(), 10u);

  // With a name: no id, found by name.
  const Bytes named = RecordBytes{}.u8(0).u8(2).text("Pa").u16(0xFFFF).u16(1).f32(0.0f).bytes;
  MemoryFile in2(named);
  ASSERT_TRUE(unit.ReadFromFile(in2.file()));
  EXPECT_TRUE(SameUnit(unit, Record(cuPascal, -1, 1, 0.0f, ufNone)));
  EXPECT_EQ(in2.Position(), named.size());
}

TEST(UnitFileRecord, RegisteredNameIsRegisteredOncePerProcess) {
  CMeasuringUnit::CUnitStrings& list = CMeasuringUnit::UnitStrings();
  ASSERT_EQ(list.Find(L"kg"), -1) << "no other test registers kg";
  const Bytes record = RecordBytes{}.u8(2).u8(2).text("kg").u32(40).u16(3).u16(1).f32(1.0f).u32(0).bytes;

  MessageRecorder recorder;
  CMeasuringUnit first;
  MemoryFile in(record);
  ASSERT_TRUE(first.ReadFromFile(in.file()));
  const std::uint32_t id = first.unit();
  EXPECT_GE(id, 31u);
  EXPECT_EQ(first.exponent(), 3);
  EXPECT_EQ(first.baseunit(), L"kg");
  const std::size_t count = list.Count();
  EXPECT_EQ(id, count - 1);
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0].text,
            L"CMeasuringUnit::UnitStrings: Uncommon measuring unit \u2018kg\u2019 registered as #" +
                std::to_wstring(id) +
                L". This may cause compatibility issues. Please check for a newer version of the Lumetra app.\n");
  EXPECT_EQ(recorder.messages[0].category, PrWin::Configuration);
  EXPECT_EQ(recorder.messages[0].style, PrWin::Warning);

  CMeasuringUnit second;
  MemoryFile again(record);
  ASSERT_TRUE(second.ReadFromFile(again.file()));
  EXPECT_EQ(second.unit(), id);
  EXPECT_EQ(list.Count(), count);
  EXPECT_EQ(recorder.messages.size(), 1u);

  // The registered name reads as itself, not as kilo-"g"; it is written with its name.
  CMeasuringUnit text(CString(L"kg"));
  EXPECT_TRUE(SameUnit(text, Record(id, 0, 1, 1.0f, ufNone)));
  EXPECT_EQ(text.prefixunit(true), L"kg");
  EXPECT_EQ(WrittenRecord(first),
            RecordBytes{}.u8(2).u8(2).text("kg").u32(id).u16(3).u16(1).f32(1.0f).u32(0).bytes);
  EXPECT_FALSE(list.Registering()) << "the switch is left as it was";
}

TEST(UnitFileRecord, UnknownNamesStayRejectedOutsideFiles) {
  MessageRecorder recorder;
  CMeasuringUnit unit;
  EXPECT_TRUE(unit.set(L"lbf"));
  EXPECT_EQ(unit.unit(), cuNone);
  EXPECT_EQ(CMeasuringUnit::UnitStrings().Find(L"lbf"), -1);
  EXPECT_EQ(recorder.With(L"\u2018lbf\u2019 rejected").size(), 1u);
}

TEST(UnitFileRecord, ShortOrTooNewRecordsLeaveTheUnitUnchanged) {
  const SMeasuringUnitPOD before = Record(cuMetre, -6, 2, 3.0f, ufLog);
  const Bytes version0 = RecordBytes{}.u8(0).u8(2).text("qa").u16(0).u16(1).f32(0.0f).bytes;
  const Bytes version1 = RecordBytes{}.u8(1).u8(2).text("qb").u32(41).u16(0).u16(1).f32(0.0f).bytes;
  const Bytes version2 = RecordBytes{}.u8(2).u8(2).text("qc").u32(42).u16(0).u16(1).f32(1.0f).u32(0).bytes;
  const Bytes emptyName = RecordBytes{}.u8(0).u8(0).u16(0).u16(1).f32(0.0f).bytes;
  MessageRecorder recorder;
  for (const Bytes* full : {&kVoltExponent3, &version0, &version1, &version2, &emptyName}) {
    for (size_t cut = 0; cut < full->size(); ++cut) {
      MemoryFile in(Bytes(full->begin(), full->begin() + static_cast<std::ptrdiff_t>(cut)));
      CMeasuringUnit unit(before);
      EXPECT_FALSE(unit.ReadFromFile(in.file())) << "cut at " << cut;
      EXPECT_TRUE(SameUnit(unit, before)) << "cut at " << cut;
    }
  }
  for (const wchar_t* name : {L"qa", L"qb", L"qc"})
    EXPECT_EQ(CMeasuringUnit::UnitStrings().Find(name), -1) << "a cut record registers nothing";
  EXPECT_TRUE(recorder.messages.empty());

  for (unsigned version : {13u, 200u, 255u}) {
    Bytes record = kVoltExponent3;
    record[0] = static_cast<unsigned char>(version);
    MemoryFile in(record);
    CMeasuringUnit unit(before);
    EXPECT_FALSE(unit.ReadFromFile(in.file()));
    EXPECT_TRUE(SameUnit(unit, before));
  }
}

}  // namespace undravatest
