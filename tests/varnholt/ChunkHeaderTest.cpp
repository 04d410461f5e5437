// The chunk header read from bytes built by hand, its checks, the analyser
// header, and the instance codes of names.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include "support/ByteBuilder.h"
#include "varnholt/varnholt.h"

namespace {

using testsupport::ByteBuilder;

TEST(TextToMagic, GivesTheCodesOfTheNamesInUse) {
  struct Case {
    const wchar_t* name;
    std::uint32_t code;
  } cases[] = {{L"MCC", 497},          {L"VMC", 385},   {L"VMS", 401},          {L"MainChunkStore", 886221},
               {L"InfoStore", 28109},  {L"ReportStore", 118829}, {L"\u00fc", 58}, {L"", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(TextToMagic(c.name), c.code) << testing::PrintToString(std::wstring(c.name));
  EXPECT_EQ(TextToMagic("MainChunkStore"), 886221u);
  EXPECT_EQ(TextToMagic(static_cast<const char*>(nullptr)), 0u);
}

TEST(TextToMagic, OnlyTheLast32BytesOfAnAsciiNameCount) {
  const std::wstring tail = L"abcdefghijklmnopqrstuvwxyz012345";
  EXPECT_EQ(TextToMagic((L"one" + tail).c_str()), TextToMagic((L"another prefix" + tail).c_str()));
  EXPECT_NE(TextToMagic((L"one" + tail).c_str()), TextToMagic((L"one" + tail.substr(1) + L"!").c_str()));
}

TEST(ChunkHeader, ReadsItsFieldsLittleEndian) {
  const auto bytes = ByteBuilder().U32(0x01020304).U32(16).U32(886221).DType("Gtr ").Get();
  ASSERT_EQ(bytes.size(), 16u);
  const CChunkHeader h = CChunkHeader::FromBytes(bytes.data());
  EXPECT_EQ(h.length, 0x01020304u);
  EXPECT_EQ(h.subchunkOffset, 16u);
  EXPECT_EQ(h.magic, 886221u);
  EXPECT_EQ(h.dtype, DTypeFromText("Gtr "));
  EXPECT_EQ(DTypeText(h.dtype), CString(L"Gtr "));
  std::uint8_t written[CChunkHeader::kSize];
  h.ToBytes(written);
  EXPECT_EQ(std::vector<std::uint8_t>(written, written + 16), bytes);
}

TEST(ChunkHeader, WellFormedAndPlausible) {
  struct Case {
    const char* what;
    std::uint32_t length, offset, magic;
    const char* dtype;
    bool wellFormed, plausible;
  } cases[] = {
      {"main chunk", 297, 0, 886221, "Gtr ", true, true},
      {"with subchunks", 400, 297, 886221, "Gtr ", true, true},
      {"shortest code in use", 16, 0, 385, "GtVC", true, true},
      {"code 384", 16, 0, 384, "GtVC", false, false},
      {"length 0", 0, 0, 886221, "Gtr ", false, false},
      {"D-type 0", 16, 0, 886221, "\0\0\0\0", false, false},
      {"offset equal to the length", 16, 16, 886221, "Gtr ", false, false},
      {"offset beyond the length", 16, 17, 886221, "Gtr ", false, false},
      {"D-type with a control byte", 16, 0, 886221, "Gt\x01 ", true, false},
      {"D-type with '-', '.', '/'", 16, 0, 886221, "-./9", true, true},
      {"D-type with '_'", 16, 0, 886221, "Gt_S", true, false},
  };
  for (const auto& c : cases) {
    const auto bytes = ByteBuilder().U32(c.length).U32(c.offset).U32(c.magic).Raw(std::string(c.dtype, 4)).Get();
    const CChunkHeader h = CChunkHeader::FromBytes(bytes.data());
    EXPECT_EQ(h.IsWellFormed(), c.wellFormed) << c.what;
    EXPECT_EQ(h.IsPlausible(), c.plausible) << c.what;
  }
}

TEST(WunekHeader, RecognisedByLengthAndCharacters) {
  struct Case {
    const char* what;
    const char* dtype;
    const char* subtype;
    std::uint32_t start, length;
    bool recognised;
  } cases[] = {
      {"project info", "PInf", "LIST", 0, 40, true},
      {"length 0", "PInf", "LIST", 0, 0, false},
      {"length equal to the subchunk start", "PInf", "LIST", 40, 40, false},
      {"sub-type with a zero byte", "PInf", "LI\0T", 0, 40, false},
      {"D-type with a control byte", "P\x02nf", "LIST", 0, 40, false},
  };
  for (const auto& c : cases) {
    const auto bytes = ByteBuilder()
                           .Raw(std::string(c.dtype, 4))
                           .Raw(std::string(c.subtype, 4))
                           .U32(0xDEADBEEF)
                           .U32(c.start)
                           .U32(c.length)
                           .Get();
    const CWunekHeader h = CWunekHeader::FromBytes(bytes.data());
    EXPECT_EQ(h.IsRecognised(), c.recognised) << c.what;
    if (c.recognised) {
      EXPECT_EQ(h.dtype, DTypeFromText(c.dtype));
      EXPECT_EQ(h.subtype, DTypeFromText(c.subtype));
      EXPECT_EQ(h.length, c.length);
    }
  }
}

TEST(StorageException, KeepsCodeTextAndPlace) {
  try {
    throw CStorageException(CStorageException::UnknownVersion, L"Unbekannte Daten-Version", L"CGtrExtraktor");
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.Code(), 7u);
    EXPECT_EQ(e.Text(), CString(L"Unbekannte Daten-Version"));
    EXPECT_EQ(e.Where(), CString(L"CGtrExtraktor"));
  }
}

}  // namespace
