// Byte-built fixtures of the value stores: the key, the entry record, a
// chunk around a payload, the fixture cut at every byte, and the read of a
// broken fixture with the exception switch off and on.
#pragma once

#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ByteBuilder.h"
#include "varnholt/varnholt.h"

namespace varnholttest {

// A key of exactly these parts (no channel split).
inline CPalvornMFC PalvornKey(const wchar_t* m, const wchar_t* c, const wchar_t* l, const wchar_t* i,
                              const wchar_t* p, const wchar_t* s = L"") {
  CPalvornMFC key;
  key.Assign(m, c, l, i, p, s);
  return key;
}

// The entry record with the texts L1 I1 P1 M1 C1, entry 3, type 1, the
// label, long name "long", measured (form 0) or evaluation mode 2 (form 1),
// the four numbers, "dB", "spec", defect values 4 5 6 7.
inline testsupport::ByteBuilder::Bytes Record(int form, const std::string& label = "lab", float value = 1.5f,
                                              float limit = 2.0f, float average = 0.5f, float position = 100.0f) {
  testsupport::ByteBuilder b;
  b.Text("L1").Text("I1").Text("P1").Text("M1").Text("C1").U32(3).U32(1);
  if (form == 0)
    b.U32(0).U32(0).U32(0).U32(0);
  b.Text(label).Text("long");
  if (form == 0)
    b.U32(1).U32(1);
  else
    b.U32(2);
  b.F32(value).F32(limit).F32(average).F32(position).Text("dB").Text("spec").U32(4).U32(5).U32(6).U32(7);
  return b.Get();
}

// A chunk of the D-type and instance around the payload, no subchunks.
inline testsupport::ByteBuilder::Bytes ChunkAround(const char (&dtype)[5], const wchar_t* instance,
                                                   const testsupport::ByteBuilder& payload) {
  testsupport::ByteBuilder b;
  b.U32(static_cast<std::uint32_t>(16 + payload.Size())).U32(0).U32(TextToMagic(instance)).DType(dtype);
  return b.Raw(payload.Get()).Get();
}

// The fixture cut at every byte, each cut as it is and, from the end of the
// header on, with the header's length set to the cut.
inline std::vector<testsupport::ByteBuilder::Bytes> CutFixtures(const testsupport::ByteBuilder::Bytes& whole) {
  std::vector<testsupport::ByteBuilder::Bytes> cuts;
  for (std::size_t n = 0; n < whole.size(); ++n) {
    testsupport::ByteBuilder::Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    cuts.push_back(cut);
    if (n >= 16) {
      StoreU32(cut.data(), static_cast<std::uint32_t>(n));
      cuts.push_back(cut);
    }
  }
  return cuts;
}

// Reads the bytes into a fresh store with the switch off and on: an
// exception comes only with the switch on, with code 3, 4 or 5; otherwise
// the read ends inside the bytes and check(store, result) follows.
template <class Store, class Check>
void ReadBroken(const testsupport::ByteBuilder::Bytes& bytes, const wchar_t* instance, Check check) {
  for (bool exceptions : {false, true}) {
    Store store;
    store.Create(instance, nullptr);
    store.ExceptionsWerfen(exceptions);
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    int result = -1;
    try {
      result = store.ReadChunk(file);
    } catch (const CStorageException& e) {
      EXPECT_TRUE(exceptions) << "code " << e.Code();
      EXPECT_TRUE(e.Code() == 3 || e.Code() == 4 || e.Code() == 5) << e.Code();
      continue;
    }
    EXPECT_LE(file.GetPosition(), bytes.size());
    check(store, result);
  }
}

}  // namespace varnholttest
