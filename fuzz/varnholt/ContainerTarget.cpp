// The chunk container read from memory: a parent with two children, each
// with a u32 payload, once with the exception switch off and once on. A read
// ends inside the input, and no child reads past its parent's end.
#include <framework/FrameworkCore.h>

#include <memory>

#include "varnholt/format/StoreModule.h"
#include "driver/FuzzTarget.h"

namespace FuzzContainer {

class CProbeStore : public CStoreModule {
public:
  explicit CProbeStore(const char dtype[4]) : CStoreModule(dtype) {}

  int ReadChunk(CFile& file) override {
    if (!ReadChunkInfo(file))
      return 0;
    Fuzz::Check(ChunkEnd() <= file.GetLength(), "chunk end beyond the input");
    std::uint8_t bytes[4];
    if (file.GetPosition() + 4 > ChunkEnd() || file.Read(bytes, 4) < 4)
      return Fail(CStorageException::UnexpectedEof, L"Unexpected EOF in ReadChunkData");
    CString text;
    TextLesen(text, file, CP_UTF8);
    Fuzz::Check(file.GetPosition() <= ChunkEnd() || text.IsEmpty(), "text read past its chunk");
    AdvanceToSubchunk(file);
    return ReadSubchunks(file);
  }
};

CProbeStore* Make(const char dtype[4], const wchar_t* instance, CStoreModule* parent) {
  auto* store = new CProbeStore(dtype);
  store->Create(instance, parent);
  if (parent)
    parent->AddModule(store);
  return store;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  // With the switch on, a header that is not well-formed is shown in a box.
  AfxSetMessageBoxSuppressed(true);
  for (bool exceptions : {false, true}) {
    std::unique_ptr<CProbeStore> root(Make("Prnt", L"Root", nullptr));
    CProbeStore* a = Make("Chld", L"ChildA", root.get());
    Make("Chld", L"ChildB", a);
    Make("Chld", L"ChildB", root.get());
    root->ExceptionsWerfen(exceptions);
    CMemFile file;
    file.Write(data, static_cast<UINT>(size));
    file.SeekToBegin();
    try {
      while (file.GetPosition() < file.GetLength()) {
        const ULONGLONG before = file.GetPosition();
        if (!root->ReadChunk(file) && file.GetPosition() == before)
          break;
        Fuzz::Check(file.GetPosition() > before, "no progress");
        Fuzz::Check(file.GetPosition() <= file.GetLength(), "position beyond the input");
      }
    } catch (const CStorageException&) {
    }
  }
  return 0;
}

const Fuzz::CRegistration registration("container", FuzzOne, {"Prnt", "Chld", "PInf", "LIST"}, 512);

}  // namespace FuzzContainer
