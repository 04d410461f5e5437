// Small chunk stores for the tests of the container: a parent and children
// whose payload is one u32, a tree of them, and the messages of the output
// API collected while a test runs.
#pragma once

#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <fannulo/PrWin.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ArchiveFixture.h"
#include "support/ByteBuilder.h"
#include "varnholt/varnholt.h"

namespace varnholttest {

using testsupport::ByteBuilder;

// A store with a u32 payload behind its header.
class CValueStore : public CStoreModule {
public:
  explicit CValueStore(const char dtype[4]) : CStoreModule(dtype) {}

  int ReadChunk(CFile& file) override {
    if (!ReadChunkInfo(file))
      return 0;
    std::uint8_t bytes[4];
    if (file.GetPosition() + 4 > ChunkEnd() || file.Read(bytes, 4) < 4)
      return Fail(CStorageException::UnexpectedEof, L"Unexpected EOF in ReadChunkData") ? 1 : 0;
    value = LoadU32(bytes);
    reads++;
    HabeDatenErhalten(true);
    AdvanceToSubchunk(file);
    return ReadSubchunks(file);
  }

  int WriteChunk(CFile& file, int withSubchunks) override {
    const int r = CStoreModule::WriteChunk(file, 0);
    std::uint8_t bytes[4];
    StoreU32(bytes, value);
    file.Write(bytes, 4);
    return withSubchunks ? r & WriteSubchunks(file) : r;
  }

  void Set(std::uint32_t v) {
    value = v;
    HabeDatenErhalten(true);
  }

  std::uint32_t value = 0;
  int reads = 0;
};

// Creates a store named instance below parent (or as a root).
inline CValueStore* MakeStore(const char dtype[4], const wchar_t* instance, CStoreModule* parent) {
  auto* store = new CValueStore(dtype);
  store->Create(instance, parent);
  if (parent)
    parent->AddModule(store);
  return store;
}

// A chunk with a u32 payload and the given subchunks, built by hand.
inline ByteBuilder::Bytes Chunk(const char (&dtype)[5], const wchar_t* instance, std::uint32_t value,
                                const std::vector<ByteBuilder::Bytes>& children = {}) {
  ByteBuilder b;
  std::size_t childBytes = 0;
  for (const auto& c : children)
    childBytes += c.size();
  b.U32(static_cast<std::uint32_t>(20 + childBytes)).U32(children.empty() ? 0 : 20).U32(TextToMagic(instance));
  b.DType(dtype).U32(value);
  for (const auto& c : children)
    b.Raw(c);
  return b.Get();
}

// A chunk of the payload with the given subchunks behind it, built by hand.
inline ByteBuilder::Bytes PayloadChunk(const char (&dtype)[5], const wchar_t* instance,
                                       const ByteBuilder::Bytes& payload,
                                       const std::vector<ByteBuilder::Bytes>& children = {}) {
  return archivefixture::Chunk(dtype, instance, payload, children);
}

inline void Load(CMemFile& file, const ByteBuilder::Bytes& bytes) {
  file.SetLength(0);
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
}

inline ByteBuilder::Bytes Contents(CMemFile& file) {
  ByteBuilder::Bytes bytes(static_cast<std::size_t>(file.GetLength()));
  const ULONGLONG at = file.GetPosition();
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  file.Seek(static_cast<LONGLONG>(at), CFile::begin);
  return bytes;
}

// A store's chunk read from bytes; the read ends inside them.
template <class Store>
int ReadFromBytes(Store& store, const ByteBuilder::Bytes& bytes) {
  CMemFile file;
  Load(file, bytes);
  const int result = store.ReadChunk(file);
  EXPECT_LE(file.GetPosition(), bytes.size());
  return result;
}

// The bytes of a store's chunk as it writes it, with its end written.
template <class Store>
ByteBuilder::Bytes WrittenBytes(Store& store) {
  CMemFile file;
  store.WriteChunk(file, 1);
  store.CStoreModule::EndChunk(file);
  return Contents(file);
}

// An index entry with every field set.
inline CGtrChunkInfo SampleEntry() {
  CGtrChunkInfo e;
  e.position = 400;
  e.type = L"T1";
  e.baseType = L"B";
  e.serial = L"S1";
  e.bench = L"P";
  e.line = L"L";
  e.result = 1;
  e.topError = 5;
  e.kind = 3;
  e.testProperties = 0x11;
  e.time = 1700000000;
  e.number = 4;
  return e;
}

class MessageTest : public ::testing::Test {
protected:
  void SetUp() override {
    PrWin::InstallOutputHandler([this](PrWin::Category, PrWin::Style, const wchar_t* text) {
      messages.push_back(text);
    });
    AfxSetMessageBoxSuppressed(true);
  }
  void TearDown() override {
    AfxSetMessageBoxSuppressed(false);
    PrWin::UninstallOutputHandler();
  }
  bool Said(const wchar_t* part) const {
    for (const auto& m : messages)
      if (m.find(part) != std::wstring::npos)
        return true;
    return false;
  }
  std::vector<std::wstring> messages;
};

// Sets the archive compatibility level for one test.
struct CompatibilityLevel {
  explicit CompatibilityLevel(int archiveVersion) { CStoreModule::RückwärtskompatibilitätSetzen(archiveVersion); }
  ~CompatibilityLevel() { CStoreModule::RückwärtskompatibilitätSetzen(1); }
};

// A store created below a main chunk, whose base tables it uses.
template <class Store>
struct UnderMainChunk {
  explicit UnderMainChunk(const wchar_t* instance) {
    main.Create(L"MainChunk", nullptr);
    store = new Store;
    store->Create(instance, &main);
    main.AddModule(store);
  }
  CPalvornTabBaseStore& Tables() { return main.PalvornTabStore(); }
  CGtrChunkStore main;
  Store* store = nullptr;
};

}  // namespace varnholttest
