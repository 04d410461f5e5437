// The analyser-format chunks: recognised, skipped by their length, and the
// project-info list read with its long texts cut.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"

namespace varnholttest {
namespace {

using Bytes = ByteBuilder::Bytes;

// Builds an 8-byte tag, two zero words, the list's length in bytes and then the list itself,
// optionally closed by a zero word. The length counts that closing word too.
Bytes ProjectInfo(const std::vector<std::pair<std::string, std::string>>& pairs, bool terminated = true) {
  ByteBuilder list;
  for (const auto& [k, v] : pairs)
    list.Text(k).Text(v);
  if (terminated)
    list.U32(0);
  ByteBuilder b;
  // The header takes 8 + 3 * 4 = 20 bytes, which is the position expected once the chunk is
  // recognised.
  b.Raw(std::string("PInfLIST")).U32(0).U32(0).U32(static_cast<std::uint32_t>(list.Size())).Raw(list.Get());
  return b.Get();
}

TEST(StoreWunekModule, ReadsTheProjectInfoList) {
  const std::string longKey(150, 'k');
  std::string longValue(198, 'v');
  longValue += "\xC3\xA4\xC3\xA4";  // 202 bytes, cut before the second character
  Bytes bytes = ProjectInfo({{"Project", "P1"}, {longKey + longKey, longValue}});
  // A further chunk follows the list, so the last check shows that reading stops at the list's
  // end, not at the end of the file.
  const Bytes behind = Chunk("Chld", L"ChildA", 1);
  bytes.insert(bytes.end(), behind.begin(), behind.end());
  CMemFile file;
  Load(file, bytes);
  CStoreWunekModule store("PInf");
  store.SetSubtype("LIST");
  ASSERT_TRUE(store.TestForWunekChunk(file));
  EXPECT_EQ(file.GetPosition(), 20u);
  CStoreWunekModule::InfoList pairs;
  EXPECT_TRUE(store.LeseProjektInfo(file, pairs));
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, CString(L"Project"));
  EXPECT_EQ(pairs[0].second, CString(L"P1"));
  // The key of 300 letters keeps 199. Cut at 199 bytes, the value would end inside its first
  // two-byte letter, so only the 198 whole letters before it remain.
  EXPECT_EQ(pairs[1].first.GetLength(), 199);
  EXPECT_EQ(pairs[1].second, CString(std::wstring(198, L'v').c_str()));
  EXPECT_EQ(file.GetPosition(), bytes.size() - behind.size());
}

TEST(StoreWunekModule, RefusesWhatIsNoAnalyserChunk) {
  CStoreWunekModule store("PInf");
  store.SetSubtype("LIST");
  CMemFile file;
  Load(file, Chunk("Chld", L"ChildA", 1));
  EXPECT_FALSE(store.TestForWunekChunk(file));
  // A refused chunk leaves the file where it was, so another reader can try it.
  EXPECT_EQ(file.GetPosition(), 0u);
  Bytes other = ProjectInfo({});
  // Turns LIST into XIST: the type still fits and only the subtype differs.
  other[4] = 'X';
  Load(file, other);
  EXPECT_FALSE(store.TestForWunekChunk(file));
}

TEST(StoreWunekModule, CutOrOverlongListsEndInsideTheFile) {
  const Bytes whole = ProjectInfo({{"Key", "Value"}});
  // Starting at 20 keeps the header whole, so each cut falls into the list.
  for (std::size_t n = 20; n <= whole.size(); ++n)
    for (std::uint32_t count : {0u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
      Bytes b(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      // Bytes 24 to 27 lie inside the list and exist only from a size of 28 on; they get count,
      // lowest byte first.
      if (b.size() >= 28)
        for (int i = 0; i < 4; ++i)
          b[24 + i] = static_cast<std::uint8_t>(count >> (8 * i));
      CMemFile file;
      Load(file, b);
      CStoreWunekModule store("PInf");
      if (!store.TestForWunekChunk(file))
        continue;
      CStoreWunekModule::InfoList pairs;
      // The result is ignored: only the file position matters here.
      store.LeseProjektInfo(file, pairs);
      EXPECT_LE(file.GetPosition(), b.size());
    }
}

}  // namespace
}  // namespace varnholttest
