// Appending to archives: the old bytes never change, a failure at any step
// cuts the file back, a torn last chunk is cut off before the first append
// and other damage is left alone, the file is held exclusively, and taking
// back an append cuts it off the same way.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <string>

#include "FailingAppend.h"
#include "support/ArchiveFixture.h"
#include "support/ByteBuilder.h"
#include "support/TempFolder.h"
#include "varnholt/varnholt.h"

namespace {

using archivefixture::Chunk;
using testsupport::ByteBuilder;
using Bytes = ByteBuilder::Bytes;
using Schritt = CArchivAnhaengen::Schritt;

using FailingAppendStep = varnholttest::FailingAppend;

// The strings may hold zero bytes; building them from iterators keeps these, where a C string
// would end at the first.
std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The fill character tells the chunks of a test apart. A payload of 40 bytes makes a chunk of 56,
// which the damage case further down counts on.
Bytes Measurement(char fill, std::size_t payload) {
  return Chunk("Gtr ", L"MainChunkStore", Bytes(payload, static_cast<std::uint8_t>(fill)));
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  // The empty file has to exist first, because CFile::modeWrite without modeCreate opens only
  // existing files. A failed assertion here ends just this helper, not the test that called it.
  ASSERT_TRUE(testsupport::MakeFile(path, 0));
  CFile file(path.c_str(), CFile::modeWrite);
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.Close();
}

// GoogleTest builds a new fixture for each test, so each one has its own folder and no target file
// to begin with.
class ArchivAnhaengenTest : public testing::Test {
protected:
  std::wstring Path() const { return m_folder / L"target.rdt"; }
  // Two whole measurements.
  std::string TwoMeasurements() const { return AsText(Measurement('a', 40)) + AsText(Measurement('b', 24)); }

  testsupport::TempFolder m_folder;
};

TEST_F(ArchivAnhaengenTest, AppendsBehindTheOldEndAndCountsOnlyFlushedPieces) {
  const std::string old = TwoMeasurements();
  WriteBytes(Path(), old);
  const std::string piece = AsText(Measurement('c', 8));
  {
    CArchivAnhaengen anhaengen;
    ASSERT_TRUE(anhaengen.Oeffnen(Path().c_str()));
    EXPECT_EQ(anhaengen.Ende(), old.size());
    EXPECT_EQ(anhaengen.Abgeschnitten(), 0u);
    // The piece goes in as two parts. Angehaengt counts both straight away, but Ende moves only
    // once Festschreiben has succeeded.
    anhaengen.Anhaengen(piece.data(), 10);
    anhaengen.Anhaengen(piece.data() + 10, static_cast<UINT>(piece.size() - 10));
    EXPECT_EQ(anhaengen.Angehaengt(), piece.size());
    ASSERT_TRUE(anhaengen.Festschreiben());
    EXPECT_EQ(anhaengen.Ende(), old.size() + piece.size());
    // A piece never flushed is dropped when the file is closed.
    anhaengen.Anhaengen("unflushed", 9);
  }
  // The file is read after the block because it cannot be opened by others while anhaengen holds
  // it.
  EXPECT_EQ(testsupport::ReadAll(Path()), old + piece);
}

TEST_F(ArchivAnhaengenTest, AMissingFileIsCreatedAndLeerenEmptiesAnExistingOne) {
  {
    // This object must be gone before the second one opens the same path, since an open file is
    // held exclusively.
    CArchivAnhaengen anhaengen;
    ASSERT_TRUE(anhaengen.Oeffnen(Path().c_str()));
    EXPECT_EQ(anhaengen.Ende(), 0u);
    anhaengen.Anhaengen("abc", 3);
    ASSERT_TRUE(anhaengen.Festschreiben());
  }
  EXPECT_EQ(testsupport::ReadAll(Path()), "abc");
  CArchivAnhaengen anhaengen;
  // Leeren drops the three bytes already on opening; nothing has to be appended for that.
  ASSERT_TRUE(anhaengen.Oeffnen(Path().c_str(), CArchivAnhaengen::Leeren));
  EXPECT_EQ(anhaengen.Ende(), 0u);
  anhaengen.Schliessen();
  EXPECT_EQ(testsupport::ReadAll(Path()), "");
}

TEST_F(ArchivAnhaengenTest, AFailureAtAnyStepLeavesTheOldBytes) {
  const std::string old = TwoMeasurements();
  // Five writes of 1000 bytes let a later write fail when part of the piece has already gone out,
  // so the cut back has something to remove.
  const std::string piece(5000, 'p');
  // The number k picks which occurrence of the step fails: 1 is the first, 3 one in the middle of
  // the piece.
  struct Case {
    const char* what;
    Schritt schritt;
    int k;
  } cases[] = {{"first write", Schritt::Schreiben, 1},
               {"write half-way", Schritt::Schreiben, 3},
               {"flush", Schritt::Flush, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(Path(), old);
    CArchivAnhaengen anhaengen;
    ASSERT_TRUE(anhaengen.Oeffnen(Path().c_str()));
    bool failed = false;
    {
      // The failure lasts only as long as this object. The block ends before the checks, so the
      // append after them runs undisturbed.
      FailingAppendStep fail(c.schritt, c.k);
      try {
        for (std::size_t at = 0; at < piece.size(); at += 1000)
          anhaengen.Anhaengen(piece.data() + at, 1000);
        // A failure can show itself in two ways, as a false result here or as an exception from
        // MFC; the test accepts both.
        failed = !anhaengen.Festschreiben();
      } catch (CFileException* e) {
        EXPECT_EQ(e->m_lOsError, static_cast<LONG>(ERROR_DISK_FULL));
        // MFC exceptions are caught by pointer and have to be released with Delete.
        e->Delete();
        failed = true;
      }
    }
    EXPECT_TRUE(failed);
    EXPECT_NE(anhaengen.Fehler(), static_cast<DWORD>(ERROR_SUCCESS));
    // Ende is back at the old size, so a caller can go on with the same object and need not open
    // the file again.
    EXPECT_EQ(anhaengen.Ende(), old.size());
    // The file stays usable: the next piece goes where the failed one began,
    // with nothing of the failed one in between.
    anhaengen.Anhaengen("next", 4);
    ASSERT_TRUE(anhaengen.Festschreiben());
    anhaengen.Schliessen();
    EXPECT_EQ(testsupport::ReadAll(Path()), old + "next");
  }
}

TEST_F(ArchivAnhaengenTest, ATornLastChunkIsCutOffAndOtherDamageLeftAlone) {
  const std::string whole = TwoMeasurements();
  const std::string third = AsText(Measurement('c', 30));
  const std::string wunek = AsText(ByteBuilder().DType("PInf").DType("LIST").U32(0).U32(20).U32(24).U32(0).Get());
  // The first kept bytes must survive and the rest must be reported by Abgeschnitten. Cutting the
  // third chunk at 25 bytes leaves its header and a little payload, cutting it at 9 not even the
  // header. In the last case 56 + 16 + 25 = 97 bytes all stay: the end is torn there too, but the
  // damage before it keeps the chunks from being followed that far.
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t kept;
  } cases[] = {
      {"whole chunks", whole, whole.size()},
      {"last chunk cut short", whole + third.substr(0, 25), whole.size()},
      {"last header cut short", whole + third.substr(0, 9), whole.size()},
      {"analyser chunk in front", wunek + whole + third.substr(0, 20), wunek.size() + whole.size()},
      {"a torn analyser chunk", whole + wunek.substr(0, 22), whole.size()},
      // No chunk's header: not ours to judge, kept.
      {"garbage behind the chunks", whole + std::string(20, '\0'), whole.size() + 20},
      {"damage in the middle", AsText(Measurement('a', 40)) + std::string(16, '\xff') + third.substr(0, 25),
       56 + 16 + 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(Path(), c.bytes);
    CArchivAnhaengen anhaengen;
    ASSERT_TRUE(anhaengen.Oeffnen(Path().c_str()));
    EXPECT_EQ(anhaengen.Ende(), c.kept);
    EXPECT_EQ(anhaengen.Abgeschnitten(), c.bytes.size() - c.kept);
    // One byte appended directly behind the kept part shows that the file itself was shortened and
    // that writing goes on at the new end.
    anhaengen.Anhaengen("X", 1);
    ASSERT_TRUE(anhaengen.Festschreiben());
    anhaengen.Schliessen();
    EXPECT_EQ(testsupport::ReadAll(Path()), c.bytes.substr(0, c.kept) + "X");
  }
}

TEST_F(ArchivAnhaengenTest, UnbesehenKeepsWhateverTheFileHolds) {
  // This is the same torn end, 25 bytes of a third chunk, that an ordinary opening cuts off.
  const std::string bytes = TwoMeasurements() + AsText(Measurement('c', 30)).substr(0, 25);
  WriteBytes(Path(), bytes);
  CArchivAnhaengen anhaengen;
  ASSERT_TRUE(anhaengen.Oeffnen(Path().c_str(), CArchivAnhaengen::Unbesehen));
  EXPECT_EQ(anhaengen.Ende(), bytes.size());
  anhaengen.Schliessen();
  EXPECT_EQ(testsupport::ReadAll(Path()), bytes);
}

TEST_F(ArchivAnhaengenTest, AFailedCutOfATornEndFailsTheOpening) {
  const std::string bytes = TwoMeasurements() + "torn";
  WriteBytes(Path(), bytes);
  // The failure must be set up before Oeffnen, because the torn end is cut during the opening.
  FailingAppendStep fail(Schritt::Abschneiden);
  CArchivAnhaengen anhaengen;
  EXPECT_FALSE(anhaengen.Oeffnen(Path().c_str()));
  EXPECT_FALSE(anhaengen.IstOffen());
  // Reading works although anhaengen still exists: after the failed opening it no longer holds the
  // file, and the torn bytes are all still there.
  EXPECT_EQ(testsupport::ReadAll(Path()), bytes);
}

TEST_F(ArchivAnhaengenTest, TheFileIsHeldExclusivelyUntilClosed) {
  WriteBytes(Path(), TwoMeasurements());
  CArchivAnhaengen first;
  ASSERT_TRUE(first.Oeffnen(Path().c_str()));
  CArchivAnhaengen second;
  EXPECT_FALSE(second.Oeffnen(Path().c_str()));
  EXPECT_EQ(second.Fehler(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CFile reader;
  // Even a reader that itself denies nothing is turned away, because the sharing granted by the
  // first holder decides.
  EXPECT_FALSE(reader.Open(Path().c_str(), CFile::modeRead | CFile::shareDenyNone));
  first.Schliessen();
  // An object whose opening failed can be used again as soon as the file is free.
  EXPECT_TRUE(second.Oeffnen(Path().c_str()));
}

TEST_F(ArchivAnhaengenTest, AbschneidenTakesBackAnEarlierAppend) {
  const std::string old = TwoMeasurements();
  WriteBytes(Path(), old + "glued");
  CArchivAnhaengen anhaengen;
  // Unbesehen is needed here: an ordinary opening could remove the five extra bytes itself and
  // leave nothing for Abschneiden to do.
  ASSERT_TRUE(anhaengen.Oeffnen(Path().c_str(), CArchivAnhaengen::Unbesehen));
  // The file ends at old.size() + 5, so this is one byte too far. Abschneiden only shortens and
  // must not lengthen the file.
  EXPECT_FALSE(anhaengen.Abschneiden(old.size() + 6)) << "behind the end";
  {
    FailingAppendStep fail(Schritt::Abschneiden);
    EXPECT_FALSE(anhaengen.Abschneiden(old.size()));
  }
  // After a failed cut Ende still gives the real end, so the same call can simply be repeated.
  EXPECT_EQ(anhaengen.Ende(), old.size() + 5);
  ASSERT_TRUE(anhaengen.Abschneiden(old.size()));
  EXPECT_EQ(anhaengen.Ende(), old.size());
  anhaengen.Schliessen();
  EXPECT_EQ(testsupport::ReadAll(Path()), old);
}

TEST_F(ArchivAnhaengenTest, DateiAnhaengenCopiesTheRestOfTheSource) {
  const std::wstring source = m_folder / L"source.rdt";
  // An empty source, one of 8192 bytes and one of 1 MiB and 3 bytes: the last cannot be copied in
  // even blocks without a short one at the end.
  for (std::uint64_t size : {0ull, 8192ull, (1ull << 20) + 3}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(testsupport::MakeFile(source, size, 0, 's'));
    // The target of the previous round must go, or the copy would be appended behind it. In the
    // first round there is nothing to delete.
    DeleteFileW(Path().c_str());
    CArchivAnhaengen anhaengen;
    ASSERT_TRUE(anhaengen.Oeffnen(Path().c_str()));
    CFile input(source.c_str(), CFile::modeRead);
    EXPECT_EQ(anhaengen.DateiAnhaengen(input), size);
    ASSERT_TRUE(anhaengen.Festschreiben());
    anhaengen.Schliessen();
    EXPECT_EQ(testsupport::ReadAll(Path()), std::string(static_cast<std::size_t>(size), 's'));
  }
}

TEST_F(ArchivAnhaengenTest, AFileChangedByAnotherWriterIsCheckedAgain) {
  const std::string old = TwoMeasurements();
  WriteBytes(Path(), old);
  {
    CArchivAnhaengen anhaengen;
    ASSERT_TRUE(anhaengen.Oeffnen(Path().c_str()));
  }
  // Someone else tears an append after the walk was remembered.
  {
    CFile file(Path().c_str(), CFile::modeWrite);
    file.SeekToEnd();
    // The length is given explicitly because the text contains zero bytes. Four bytes are too few
    // for a chunk header, so they count as a torn end.
    file.Write("\x40\0\0\0", 4);
    file.Close();
  }
  CArchivAnhaengen anhaengen;
  ASSERT_TRUE(anhaengen.Oeffnen(Path().c_str()));
  // Had the remembered walk been trusted, Ende would be four bytes larger and nothing would have
  // been cut.
  EXPECT_EQ(anhaengen.Ende(), old.size());
  EXPECT_EQ(anhaengen.Abgeschnitten(), 4u);
}

}  // namespace
