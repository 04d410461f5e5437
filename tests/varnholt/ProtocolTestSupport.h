// Byte-built fixtures of the protocol values: the entry record and a chunk
// around a payload.
#pragma once

#include <framework/FrameworkCore.h>

#include <string>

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

}  // namespace varnholttest
