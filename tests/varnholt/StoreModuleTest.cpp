// The chunk container read from chunks built by hand: subchunks handed to the
// children that claim them, the others skipped, the faults of the format with
// the exception switch on and off; written headers and the counted text
// fields.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"

namespace varnholttest {
namespace {

using Bytes = ByteBuilder::Bytes;

// As long as a chunk header, which is four fields of 4 bytes: length, subchunk offset, instance
// code and D-type. Read as a header it claims length 0.
Bytes Zeros16() { return Bytes(16, 0); }

// Begins with letters where a classic chunk has its length; 8 letters and four numbers make 24
// bytes.
Bytes Analyser() { return ByteBuilder().Raw(std::string("PInfLIST")).U32(0).U32(0).U32(24).U32(0).Get(); }

// A root with two children of the same D-type, told apart by their instance names. The root has an
// owner here; a and b are plain pointers into its tree, to be used no longer than the Tree lives.
struct Tree {
  Tree() {
    root.reset(MakeStore("Prnt", L"Root", nullptr));
    a = MakeStore("Chld", L"ChildA", root.get());
    b = MakeStore("Chld", L"ChildB", root.get());
  }
  std::unique_ptr<CValueStore> root;
  CValueStore* a;
  CValueStore* b;
};

// One file and what reading it gives in both settings of the exception switch. A result of 0
// together with code 0 is a file that is refused without an exception.
struct Case {
  const char* what;
  Bytes bytes;
  int result;            // switch off
  std::uint32_t code;    // switch on: the code thrown, 0 for none
  int readsA, readsB;    // switch off
  std::uint64_t endAt;   // switch off: position after the read
};

std::vector<Case> Cases() {
  // Each store writes a 16-byte header and a 4-byte value. With two children the parent therefore
  // has 60 bytes: its own 20, ChildA from 20 and ChildB from 40.
  const Bytes a = Chunk("Chld", L"ChildA", 1), b = Chunk("Chld", L"ChildB", 2);
  std::vector<Case> cases;
  Bytes both = Chunk("Prnt", L"Root", 7, {a, b});
  cases.push_back({"both children", both, 1, 0, 1, 1, both.size()});
  Bytes swapped = Chunk("Prnt", L"Root", 7, {b, a});
  cases.push_back({"children in the other order", swapped, 1, 0, 1, 1, swapped.size()});
  Bytes noOffset = both;
  // Bytes 4 to 7 hold the subchunk offset, lowest byte first; it is 20 here, so clearing one byte
  // makes it 0. The parent then counts as childless, yet the read still ends behind all its 60
  // bytes.
  noOffset[4] = 0;
  cases.push_back({"subchunk offset 0", noOffset, 1, 0, 0, 0, noOffset.size()});
  Bytes unknown = Chunk("Prnt", L"Root", 7, {Chunk("Chld", L"Stranger", 9), b});
  cases.push_back({"unknown instance skipped", unknown, 1, 0, 0, 1, unknown.size()});
  // ChildA is read before the zero header and ChildB behind it is not. The position still moves to
  // the parent's end, at 20 + 20 + 16 + 20 = 76.
  Bytes zeros = Chunk("Prnt", L"Root", 7, {a, Zeros16(), b});
  cases.push_back({"16 zero bytes end the parent", zeros, 0, 5, 1, 0, zeros.size()});
  Bytes analyser = Chunk("Prnt", L"Root", 7, {Analyser(), a});
  cases.push_back({"analyser chunk in a classic place", analyser, 0, 7, 0, 0, analyser.size()});
  Bytes beyond = both;
  // The length is 60, so its low byte alone can take 61, one more than the file holds. The read
  // gives up behind the 16-byte header.
  beyond[0] = static_cast<std::uint8_t>(beyond.size() + 1);
  cases.push_back({"length beyond the file", beyond, 0, 4, 0, 0, 16});
  Bytes childBeyond = Chunk("Prnt", L"Root", 7, {a, b});
  // Byte 20 is the low byte of the first child's length. From there the parent has 60 - 20 = 40
  // bytes left, so 41 is one too many.
  childBeyond[20] = 41;  // the first child claims more than its parent holds
  cases.push_back({"child beyond its parent", childBeyond, 0, 4, 0, 0, childBeyond.size()});
  // The instance name matches ChildA but the D-type does not. With the switch off the fault costs
  // that child alone: ChildB is still read, though the result is 0.
  Bytes mismatch = Chunk("Prnt", L"Root", 7, {Chunk("Xxxx", L"ChildA", 1), b});
  cases.push_back({"child of another D-type", mismatch, 0, 6, 0, 1, mismatch.size()});
  // A length of 18 leaves 2 bytes of payload where the child's value takes 4. The chunk's own
  // bounds are intact, so ChildB behind it can still be read.
  Bytes shortPayload = Chunk("Prnt", L"Root", 7, {ByteBuilder().U32(18).U32(0).U32(TextToMagic(L"ChildA"))
                                                      .DType("Chld").U16(1).Get(), b});
  cases.push_back({"child payload beyond its chunk", shortPayload, 0, 3, 0, 1, shortPayload.size()});
  // Not well-formed: false, and no exception even with the switch on.
  Bytes lowCode = both;
  // Bytes 8 to 11 are the instance code, lowest byte first: 0x80 and 0x01 with two zeros give
  // 0x180, which is 384.
  lowCode[8] = 0x80;
  lowCode[9] = 0x01;
  lowCode[10] = lowCode[11] = 0;
  cases.push_back({"instance code 384", lowCode, 0, 0, 0, 0, 16});
  // Ten of the 16 header bytes: the read stops at the end of the file, and with the switch on this
  // case does throw code 3.
  Bytes cut(both.begin(), both.begin() + 10);
  cases.push_back({"header cut short", cut, 0, 3, 0, 0, 10});
  cases.push_back({"empty file", Bytes{}, 0, 0, 0, 0, 0});
  return cases;
}

class StoreModuleRead : public MessageTest {};

TEST_F(StoreModuleRead, EdgeCasesWithTheSwitchOffAndOn) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    {
      // Each pass gets a tree and a file of its own, because the read counts and values would
      // otherwise carry over from the pass before.
      Tree t;
      CMemFile file;
      Load(file, c.bytes);
      EXPECT_EQ(t.root->ReadChunk(file), c.result);
      EXPECT_EQ(t.a->reads, c.readsA);
      EXPECT_EQ(t.b->reads, c.readsB);
      EXPECT_EQ(file.GetPosition(), c.endAt);
      if (c.readsA)
        EXPECT_EQ(t.a->value, 1u);
      if (c.readsB)
        EXPECT_EQ(t.b->value, 2u);
    }
    {
      Tree t;
      t.root->ExceptionsWerfen(true);
      CMemFile file;
      Load(file, c.bytes);
      // Stays 0 if nothing is thrown, so the comparison also catches an exception in a case that
      // expects none.
      std::uint32_t code = 0;
      try {
        t.root->ReadChunk(file);
      } catch (const CStorageException& e) {
        code = e.Code();
      }
      EXPECT_EQ(code, c.code);
    }
  }
}

TEST_F(StoreModuleRead, CutOrBrokenContainersGiveTheirCode) {
  const Bytes whole = Chunk("Prnt", L"Root", 7, {Chunk("Chld", L"ChildA", 1), Chunk("Chld", L"ChildB", 2)});
  std::vector<Bytes> broken;
  // Every proper beginning of the file, from no bytes to 59 of its 60.
  for (std::size_t n = 0; n < whole.size(); ++n)
    broken.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
  // The parent's length and subchunk offset, each child's length and offset.
  for (std::size_t at : {0u, 4u, 20u, 24u, 40u, 44u})
    for (std::uint32_t v : {0u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
      Bytes b = whole;
      for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
      broken.push_back(b);
    }
  for (const Bytes& b : broken)
    for (bool exceptions : {false, true}) {
      Tree t;
      t.root->ExceptionsWerfen(exceptions);
      CMemFile file;
      Load(file, b);
      try {
        const int result = t.root->ReadChunk(file);
        // Success is allowed too, since some changes leave a readable container, such as a parent
        // whose subchunk offset is 0.
        EXPECT_TRUE(result == 0 || result == 1);
      } catch (const CStorageException& e) {
        // An exception is acceptable only with the switch on, and its code must be one of the
        // format faults 3 to 7.
        EXPECT_TRUE(exceptions);
        EXPECT_TRUE(e.Code() >= 3 && e.Code() <= 7) << e.Code();
        continue;
      }
      EXPECT_LE(file.GetPosition(), b.size());
    }
}

// A subchunk that runs past the end of the file names the file's length; one
// that stays in the file but runs past its parent names what the parent has
// left behind the subchunk's start.
TEST_F(StoreModuleRead, ASubchunkBeyondItsEndSaysHowLongTheFileIs) {
  // The child starts at 16 and claims to end at 64. Without padding the file has 32 bytes and the
  // text says 32. With 64 bytes of padding the file has 96, so the child fits in it but not in its
  // parent, which has 32 - 16 = 16 left.
  const struct {
    const char* what;
    std::uint32_t childLength;
    std::size_t padding;
    const wchar_t* text;
  } cases[] = {
      {"past the file", 48, 0, L"File corrupted:\nsubchunk of length 48 expected;\nfile length is only 32!"},
      {"past the parent only", 48, 64, L"File corrupted:\nsubchunk of length 48 expected;\nfile length is only 16!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A parent of 32 bytes: its header and one child header claiming more.
    Bytes bytes = ByteBuilder().U32(32).U32(16).U32(TextToMagic(L"Root")).DType("Prnt").Get();
    const Bytes child = ByteBuilder().U32(c.childLength).U32(0).U32(TextToMagic(L"ChildA")).DType("Chld").Get();
    bytes.insert(bytes.end(), child.begin(), child.end());
    bytes.resize(bytes.size() + c.padding, 0);
    Tree t;
    t.root->ExceptionsWerfen(true);
    CMemFile file;
    Load(file, bytes);
    try {
      t.root->ReadChunk(file);
      // Without this line a read that returns normally would skip the checks in the handler and
      // pass.
      ADD_FAILURE() << "no exception";
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.Code(), CStorageException::BeyondFile);
      EXPECT_EQ(e.Text(), CString(c.text));
    }
    EXPECT_EQ(t.a->reads, 0);
  }
}

TEST_F(StoreModuleRead, ZeroHeaderSaysSoOnce) {
  Tree t;
  CMemFile file;
  // The zero header follows a good child, so it is met while the subchunks are walked; it must be
  // reported by one message and not by a second, more general one as well.
  Load(file, Chunk("Prnt", L"Root", 7, {Chunk("Chld", L"ChildA", 1), Zeros16()}));
  EXPECT_EQ(t.root->ReadChunk(file), 0);
  EXPECT_TRUE(Said(L"Sub-chunk with lenght 0 detected in SkipChunk()"));
  EXPECT_FALSE(Said(L"Zero data portion"));
}

// Both children would accept either subchunk. A child that has been served must not take the next
// one too, or the second twin would stay empty and the first end up with 2.
TEST_F(StoreModuleRead, EqualInstanceCodesTakeConsecutiveSubchunks) {
  std::unique_ptr<CValueStore> root(MakeStore("Prnt", L"Root", nullptr));
  CValueStore* first = MakeStore("Chld", L"Twin", root.get());
  CValueStore* second = MakeStore("Chld", L"Twin", root.get());
  CMemFile file;
  Load(file, Chunk("Prnt", L"Root", 7, {Chunk("Chld", L"Twin", 1), Chunk("Chld", L"Twin", 2)}));
  EXPECT_EQ(root->ReadChunk(file), 1);
  EXPECT_EQ(first->value, 1u);
  EXPECT_EQ(second->value, 2u);
}

TEST_F(StoreModuleRead, ChildrenOutOfUseAreSkipped) {
  Tree t;
  // A child out of use claims nothing, so its subchunk is passed over like that of a stranger and
  // the read still succeeds.
  t.a->SetInUse(false);
  CMemFile file;
  Load(file, Chunk("Prnt", L"Root", 7, {Chunk("Chld", L"ChildA", 1), Chunk("Chld", L"ChildB", 2)}));
  EXPECT_EQ(t.root->ReadChunk(file), 1);
  EXPECT_EQ(t.a->reads, 0);
  EXPECT_EQ(t.b->value, 2u);
}

TEST(StoreModuleWrite, HeadersHoldTheLengthsOfTheirBytes) {
  Tree t;
  t.root->Set(7);
  t.a->Set(1);
  t.b->Set(2);
  CMemFile file;
  EXPECT_EQ(t.root->WriteChunk(file, 1), 1);
  // The file is compared only after EndChunk has followed WriteChunk on the root; the second write
  // below keeps the same order.
  t.root->EndChunk(file);
  EXPECT_EQ(Contents(file), Chunk("Prnt", L"Root", 7, {Chunk("Chld", L"ChildA", 1), Chunk("Chld", L"ChildB", 2)}));
  // 20 bytes for each of the three stores make 60, and ChildB starts behind the root and ChildA,
  // at 40.
  EXPECT_EQ(t.root->ChunkLength(), 60u);
  EXPECT_EQ(t.b->StartImFile(), 40u);

  // Written again with every child out of use: no stale subchunk offset.
  t.a->SetInUse(false);
  t.b->SetInUse(false);
  CMemFile again;
  t.root->WriteChunk(again, 1);
  t.root->EndChunk(again);
  EXPECT_EQ(Contents(again), Chunk("Prnt", L"Root", 7));
}

TEST(StoreModuleWrite, DataToStoreLooksThroughTheTree) {
  Tree t;
  // Sits two levels below the root, so a search through the direct children alone would miss its
  // data.
  CValueStore* grandchild = MakeStore("Chld", L"Grand", t.b);
  EXPECT_FALSE(t.root->DataToStore());
  grandchild->Set(3);
  EXPECT_TRUE(t.root->DataToStore());
  grandchild->ResetContent();
  t.root->Set(1);
  EXPECT_TRUE(t.root->DataToStore());
  t.root->ResetContent();
  EXPECT_FALSE(t.root->DataToStore());
  EXPECT_EQ(grandchild->MainChunkStore(), t.root.get());
  // Both children have this D-type and the first one made is returned; a type that no child has
  // gives null.
  EXPECT_EQ(t.root->GetStoreSubmodule("Chld"), t.a);
  EXPECT_EQ(t.root->GetStoreSubmodule("Gtr "), nullptr);
}

// The reserve counts characters, not bytes: the umlaut takes 2 bytes in UTF-8 but one place, so a
// reserve of 5 adds 4 blanks. A text longer than its reserve is written whole, and reading keeps
// the blanks.
TEST(TextField, WritesTheCountTheBytesAndTheReserve) {
  struct Case {
    const wchar_t* text;
    unsigned reserve;
    Bytes bytes;
    const wchar_t* readBack;
  } cases[] = {
      {L"abc", 10, ByteBuilder().Text("abc", 7).Get(), L"abc       "},
      {L"", 3, ByteBuilder().Text("", 3).Get(), L"   "},
      {L"\u00e4", 5, ByteBuilder().Text("\xC3\xA4", 4).Get(), L"\u00e4    "},
      {L"longer than reserve", 4, ByteBuilder().Text("longer than reserve").Get(), L"longer than reserve"},
      {L"", 0, ByteBuilder().U32(0).Get(), L""},
  };
  for (const auto& c : cases) {
    CValueStore store("Chld");
    CMemFile file;
    store.TextSchreiben(c.text, file, c.reserve);
    EXPECT_EQ(Contents(file), c.bytes);
    file.SeekToBegin();
    CString back;
    store.TextLesen(back, file, CP_UTF8);
    EXPECT_EQ(back, CString(c.readBack));
  }
}

// Labels encode ASCII names in place and others through the strings: both
// give the bytes of the whole text cut at a character boundary.
TEST(TextField, TheCutInPlaceGivesTheBytesOfTheCutString) {
  const wchar_t* const texts[] = {nullptr,       L"",           L"Ch1",           L"ABCDEFGHIJKLMNOP",
                                  L"\u00e4",     L"ab\u00e4",    L"abc\u20ac",     L"\U0001F600x",
                                  L"\u00e4bcdef", L"abcdefghij\u00e4", L"\x01mark"};
  for (const wchar_t* text : texts) {
    const std::string full = EncodeUtf8(text);
    // Runs from a limit of 0 to one byte more than the text needs. The text of "abc" and the euro
    // sign has 3 + 3 = 6 bytes, so limits 3 to 5 all give "abc" and report a cut, while 6 and 7
    // give the whole.
    for (std::size_t n = 0; n <= full.size() + 1; ++n) {
      const std::string want = CutUtf8(full, n);
      std::uint8_t out[32] = {};
      bool cut = false;
      const std::size_t got = EncodeUtf8Cut(text, n, out, &cut);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(out), got), want) << full << " cut to " << n;
      EXPECT_EQ(cut, want.size() < full.size()) << full << " cut to " << n;
      // The cut flag is optional; leaving it out must not change the number of bytes.
      EXPECT_EQ(EncodeUtf8Cut(text, n, out), got);
    }
  }
}

// The memory image of a chunk behaves as a file whose bytes before the start
// are not its own: the same writes and seeks into a memory file, the bytes
// before the start aside, leave the same bytes, and the image carries them
// to their place in the file.
TEST(MemoryImage, LeavesTheBytesAMemoryFileWouldHoldAndCarriesThemToTheirPlace) {
  CSpeicherAbbild image;
  // One image serves all starts, going up to 3,000,000 and back to 20, so Beginnen has to drop
  // what the round before left behind.
  for (const std::uint64_t start : {0ull, 7ull, 3000000ull, 20ull}) {
    image.Beginnen(start);
    CMemFile plain;
    plain.SetLength(start);
    plain.Seek(static_cast<LONGLONG>(start), CFile::begin);
    // Takes each step through the CFile interface on both files and compares position and length
    // at once, so a difference shows at the step that causes it.
    auto both = [&](auto&& step) {
      step(static_cast<CFile&>(image));
      step(static_cast<CFile&>(plain));
      EXPECT_EQ(image.GetPosition(), plain.GetPosition()) << start;
      EXPECT_EQ(image.GetLength(), plain.GetLength()) << start;
    };
    std::vector<std::uint8_t> big(1500000);
    for (std::size_t i = 0; i < big.size(); ++i)
      big[i] = static_cast<std::uint8_t>(i * 7 + start);
    both([](CFile& f) { f.Write("head", 4); });
    both([&](CFile& f) { f.Write(big.data(), static_cast<UINT>(big.size())); });
    both([](CFile& f) { f.Write("", 0); });
    // Goes back into the first write: "head" becomes "heXY", and the length must not shrink to the
    // new position.
    both([&](CFile& f) { f.Seek(static_cast<LONGLONG>(start + 2), CFile::begin); });
    both([](CFile& f) { f.Write("XY", 2); });
    // Writing 9 bytes behind the end opens a gap that both files have to fill alike.
    both([](CFile& f) { f.Seek(9, CFile::end); });
    both([](CFile& f) { f.Write("gap", 3); });
    // From start + 1,500,016 back to start + 1,500,011. The next write thus overlaps the gap and
    // its 3 letters and runs on past the old end.
    both([](CFile& f) { f.Seek(-5, CFile::current); });
    both([&](CFile& f) { f.Write(big.data(), 1200000); });
    both([](CFile& f) { f.Seek(0, CFile::end); });
    bool refused = false;
    try {
      image.Seek(static_cast<LONGLONG>(start) - 1, CFile::begin);
    } catch (CFileException* e) {
      // MFC throws its exceptions as pointers, and whoever catches one has to delete it.
      e->Delete();
      refused = true;
    }
    EXPECT_TRUE(refused) << "a seek before the start, " << start;
    image.Seek(0, CFile::end);
    CMemFile target;
    // The target is given the bytes before the start first, so that the image can be put behind
    // them and the whole files compared.
    target.SetLength(start);
    image.Uebertragen(target);
    const Bytes want = Contents(plain);
    EXPECT_TRUE(Contents(target) == want) << start;
    // The image can still be read after the transfer, at positions of the file and not of its own
    // buffer: start + 1 gives "eXY".
    image.Seek(static_cast<LONGLONG>(start + 1), CFile::begin);
    char read[3] = {};
    EXPECT_EQ(image.Read(read, 3), 3u);
    EXPECT_EQ(std::string(read, 3), std::string(reinterpret_cast<const char*>(want.data()) + start + 1, 3));
  }
}

TEST(TextField, RefusesCountsBeyondTheLimitOrTheFile) {
  CValueStore store("Chld");
  CMemFile file;
  // The file really holds 16,384 bytes of text, so it is the limit on the count that refuses them.
  // It throws although the store's exception switch is off.
  Load(file, ByteBuilder().U32(16384).Zeros(16384).Get());
  EXPECT_FALSE(store.Exceptions());
  try {
    CString text;
    store.TextLesen(text, file, CP_UTF8);
    ADD_FAILURE() << "no exception";
  } catch (const CStorageException& e) {
    EXPECT_EQ(e.Code(), 4u);
  }
  // Four bytes follow the count, so 5 is just one too many. Either an exception with code 4 or a
  // return of 0 will do, but on a return the old text "before" must be gone.
  for (std::uint32_t count : {5u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    Load(file, ByteBuilder().U32(count).Raw(std::string("abcd")).Get());
    CString text = L"before";
    int n = -1;
    try {
      n = store.TextLesen(text, file, CP_UTF8);
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.Code(), 4u);
      continue;
    }
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(text.IsEmpty());
  }
  // With a buffer of fixed size the text is shortened instead of refused: three places take "ab"
  // and the closing zero.
  wchar_t small[3];
  Load(file, ByteBuilder().Text("abcd").Get());
  EXPECT_EQ(store.TextLesen(small, file, 3, CP_UTF8), 3);
  EXPECT_STREQ(small, L"ab");
}

}  // namespace
}  // namespace varnholttest
