// The learn-archive chunks: with a learn store connected, its tables written
// and read back through them; without one, newer data versions refused, both
// chunks skipped by their length so that the next chunk reads, writing
// refused before a byte is written, and the grouped length texts.

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "tobrekk/tobrekk.h"
#include "varnholt/modules/LearnDataChunks.h"

namespace learndatatest {

using varnholttest::ByteBuilder;
using varnholttest::PayloadChunk;
using varnholttest::ReadFromBytes;
using Bytes = ByteBuilder::Bytes;

// Builds a learn chunk whose payload is a four-byte version followed by 32 bytes of text. The text
// is no table image, so a chunk can refuse it or step over it, but not read it as tables.
Bytes LearnChunk(const char (&dtype)[5], const wchar_t* instance, std::uint32_t version) {
  ByteBuilder p;
  p.U32(version).Raw(std::string("opaque tables of the learn store"));
  return PayloadChunk(dtype, instance, p.Get());
}

// Both chunks get version 1, while the other tests here use version 0 as the accepted one. The
// refusal reaches the caller as an exception, not as the 0 that ReadFromBytes gives for unreadable
// tables.
TEST(LearnDataChunks, NewerDataVersionsAreRefusedWithTheSwitchOff) {
  CQTableChunk tables;
  tables.Create(L"QTableStore", nullptr);
  CQLearnDataChunk data;
  data.Create(L"QLearnDataStore", nullptr);
  EXPECT_EQ(tables.Magic(), 109581u);
  EXPECT_EQ(data.Magic(), 1699341u);
  // The casts give both list entries one type; with two different pointer types the braced list
  // could not be deduced.
  for (CStoreModule* chunk : {static_cast<CStoreModule*>(&tables), static_cast<CStoreModule*>(&data)}) {
    const bool isTables = chunk == &tables;
    const Bytes bytes = isTables ? LearnChunk("QTSt", L"QTableStore", 1) : LearnChunk("QLDC", L"QLearnDataStore", 1);
    try {
      ReadFromBytes(*chunk, bytes);
      ADD_FAILURE();
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.Code(), CStorageException::UnknownVersion);
      EXPECT_EQ(e.Text(), L"Unbekannte Daten-Version");
    }
  }
}

TEST(LearnDataChunks, WithoutALearnStoreBothAreSkippedAndTheNextChunkReads) {
  auto* root = varnholttest::MakeStore("GtCS", L"Root", nullptr);
  // The root owns the stores put under it, so this one pointer frees the whole tree, also when an
  // assertion leaves the test early.
  std::unique_ptr<CStoreModule> owner(root);
  auto* tables = new CQTableChunk;
  tables->Create(L"QTableStore", root);
  root->AddModule(tables);
  auto* data = new CQLearnDataChunk;
  data->Create(L"QLearnDataStore", root);
  root->AddModule(data);
  // This store stands last in the tree and carries the proof: its 77 is read only if both chunks
  // before it move the file on by exactly their own length.
  auto* next = varnholttest::MakeStore("Next", L"Next", root);
  const Bytes bytes = PayloadChunk("GtCS", L"Root", ByteBuilder().U32(1).Get(),
                                   {LearnChunk("QTSt", L"QTableStore", 0), LearnChunk("QLDC", L"QLearnDataStore", 0),
                                    varnholttest::Chunk("Next", L"Next", 77)});
  ASSERT_EQ(ReadFromBytes(*root, bytes), 1);
  EXPECT_EQ(next->value, 77u);
  EXPECT_TRUE(tables->DatenErhalten());
  EXPECT_EQ(data->DataVersion(), 0u);
}

TEST(LearnDataChunks, WritingWithoutALearnStoreThrowsBeforeAnyByte) {
  CQTableChunk tables;
  tables.Create(L"QTableStore", nullptr);
  CQLearnDataChunk data;
  data.Create(L"QLearnDataStore", nullptr);
  for (CStoreModule* chunk : {static_cast<CStoreModule*>(&tables), static_cast<CStoreModule*>(&data)}) {
    CMemFile file;
    try {
      chunk->WriteChunk(file, 1);
      ADD_FAILURE();
    } catch (const CStorageException& e) {
      EXPECT_EQ(e.Code(), CStorageException::NothingToWrite);
      EXPECT_EQ(e.Text(), L"CTobrekkLearnStore not initialized");
    }
    // Checked after the throw, outside the try block: a header written before the check for a
    // learn store would leave a length above 0.
    EXPECT_EQ(file.GetLength(), 0u);
  }
}

TEST(LearnDataChunks, LengthsAreShownInGroupsOfThree) {
  EXPECT_EQ(CMainChunkStore::LengthText(1234567), L"1.234.567");
  EXPECT_EQ(CMainChunkStore::LengthText(532), L"0.532");
  CQLearnDataChunk data;
  data.Create(L"QLearnDataStore", nullptr);
  data.SetUserIfName(L"Palvorn Learn Data");
  ASSERT_EQ(ReadFromBytes(data, LearnChunk("QLDC", L"QLearnDataStore", 0)), 1);
  // The chunk is 52 bytes long, 16 for the header, 4 for the version and 32 for the text, and is
  // shown as 0.052. Its start is 0 because it is the first thing in the bytes.
  EXPECT_EQ(data.InfoText(), L"Palvorn Learn Data Info:\nChunkl\u00E4nge: 0.052, Start im File: 0\nDaten-Version: 0\n");
}

// A learn archive's tree: a root with both chunks connected to the store.
struct LearnTree {
  // Both chunks work on the learn store given here by its address, so it has to outlive the tree;
  // the tests declare the store before the tree.
  explicit LearnTree(CTobrekkLearnStore& learn) : root(varnholttest::MakeStore("GtCS", L"Root", nullptr)) {
    tables = new CQTableChunk;
    tables->Create(L"QTableStore", root.get());
    root->AddModule(tables);
    tables->ConnectLearnStore(&learn);
    data = new CQLearnDataChunk;
    data->Create(L"QLearnDataStore", root.get());
    root->AddModule(data);
    data->ConnectLearnStore(&learn);
    next = varnholttest::MakeStore("Next", L"Next", root.get());
  }
  std::unique_ptr<CStoreModule> root;
  // These pointers lead into the tree and end with root; they are not to be deleted.
  CQTableChunk* tables = nullptr;
  CQLearnDataChunk* data = nullptr;
  varnholttest::CValueStore* next = nullptr;
};

TEST(LearnDataChunks, ALearnStoreWritesAndReadsItsTablesThroughThem) {
  const QClavis key(1, 1000, 2, 3, 4, 5);
  CTobrekkValueStore values;
  CTobrekkLearnStore source(values, -1);
  // 2.5 and 6.25 are exact in binary, so the mean can be compared without a tolerance after the
  // round trip.
  source.LearnedSingleValue()[key] = TobrekkLearnSValue(-1, 4, 1, 2.5f, 6.25f);
  LearnTree written(source);
  written.next->Set(77);
  const Bytes bytes = varnholttest::WrittenBytes(*written.root);

  // A second store is read into, so the entry checked below is not the one put in by hand.
  CTobrekkLearnStore target(values, -1);
  LearnTree read(target);
  ASSERT_EQ(ReadFromBytes(*read.root, bytes), 1);
  ASSERT_EQ(target.LearnedSingleValue().count(key), 1u);
  EXPECT_EQ(target.LearnedSingleValue().find(key)->second.Mean(), 2.5f);
  EXPECT_EQ(read.next->value, 77u);
  EXPECT_EQ(read.data->DataVersion(), 0u);
}

TEST(LearnDataChunks, UnreadableLearnTablesFailTheChunkWithoutItsSubchunks) {
  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  CQLearnDataChunk data;
  data.Create(L"QLearnDataStore", nullptr);
  data.ConnectLearnStore(&learn);
  auto* child = varnholttest::MakeStore("Next", L"Next", &data);
  ByteBuilder p;
  // Version 0 passes the version check, so the failure asserted below comes from the text behind
  // it.
  p.U32(0).Raw(std::string("no learn-table image"));
  const Bytes bytes = PayloadChunk("QLDC", L"QLearnDataStore", p.Get(), {varnholttest::Chunk("Next", L"Next", 5)});
  EXPECT_EQ(ReadFromBytes(data, bytes), 0);
  EXPECT_EQ(child->reads, 0);

  // The base tables' result is not looked at: the chunk reads on.
  CQTableChunk tables;
  tables.Create(L"QTableStore", nullptr);
  tables.ConnectLearnStore(&learn);
  auto* after = varnholttest::MakeStore("Next", L"Next", &tables);
  EXPECT_EQ(ReadFromBytes(tables, PayloadChunk("QTSt", L"QTableStore", p.Get(), {varnholttest::Chunk("Next", L"Next", 5)})), 1);
  EXPECT_EQ(after->value, 5u);
}

}  // namespace learndatatest
