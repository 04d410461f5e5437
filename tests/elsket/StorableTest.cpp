// Storable objects: the 4-byte little-endian version at the head of their
// binary file.
#include <gtest/gtest.h>

#include <elsket/elsket.h>

#include <vector>

#include "elsket/Storable.h"
#include "support/TempFolder.h"

namespace {

// Rewinds first, because a write leaves the position behind its last byte.
std::vector<unsigned char> Contents(CMemFile& file) {
  const auto length = static_cast<size_t>(file.GetLength());
  std::vector<unsigned char> bytes(length);
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(length));
  return bytes;
}

TEST(Storable, WritesItsVersionLittleEndian) {
  CMemFile file;
  const CStorable storable(0x01020304u);
  EXPECT_TRUE(storable.WriteToFile(file));
  EXPECT_EQ((std::vector<unsigned char>{0x04, 0x03, 0x02, 0x01}), Contents(file));

  CStorable copy(storable);
  EXPECT_EQ(0x01020304u, copy.Version());
  // Starts from a different version, so an assignment that did nothing would show.
  CStorable assigned(7);
  assigned = storable;
  EXPECT_EQ(0x01020304u, assigned.Version());
}

TEST(Storable, ReadsTheVersionFromFourBytes) {
  // Lowest byte first, FE FF 00 80 gives 0x8000FFFE, with the top bit set. The fifth byte stands
  // for following data and must stay unread.
  unsigned char bytes[] = {0xFE, 0xFF, 0x00, 0x80, 0x55};
  CMemFile file(bytes, sizeof bytes);
  CStorable storable(1);
  EXPECT_TRUE(storable.ReadFromFile(file));
  EXPECT_EQ(0x8000FFFEu, storable.Version());
  EXPECT_EQ(4u, file.GetPosition()) << "the derived data starts behind the version";
}

TEST(Storable, ShortFileIsRefusedAndTheVersionKept) {
  // No byte, one byte and one byte too few. Taking over a part, such as 09 09 09, would change the
  // version from 2.
  for (UINT length : {0u, 1u, 3u}) {
    unsigned char bytes[] = {0x09, 0x09, 0x09};
    CMemFile file(bytes, length);
    CStorable storable(2);
    EXPECT_FALSE(storable.ReadFromFile(file)) << length << " bytes";
    EXPECT_EQ(2u, storable.Version());
  }
}

TEST(Storable, FailedWriteIsFalse) {
  testsupport::TempFolder folder;
  const std::wstring path = folder / L"v.bin";
  ASSERT_TRUE(testsupport::MakeFile(path, 0));
  // Opened for reading, so the write fails inside CFile, and WriteToFile must turn that into
  // false.
  CFile file(path.c_str(), CFile::modeRead);
  EXPECT_FALSE(CStorable(3).WriteToFile(file));
}

}  // namespace
