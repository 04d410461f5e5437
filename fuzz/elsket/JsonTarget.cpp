// JSON documents read from a text file: a refusal names its place, what was
// read can be walked, and a document read and written reads back to the
// same text. Two kinds of document are exceptions the form allows: a map
// with a member "Key" (written first in key order, it makes the map read as
// a "Key"/"Value" pair), and texts holding a zero character (written up to
// the zero; a key is even stored only up to it, so a key of zeros is empty).
// Numbers beyond the float range are infinite and write as the runtime
// writes them ("1.#INF"), which reads back as another number. The files are
// streams kept open for the run (the reader reads an open file).
#include <framework/FrameworkCore.h>

#include <cmath>
#include <string>
#include <vector>

#include "elsket/JsonData.h"
#include "elsket/UnicodeFile.h"
#include "driver/FuzzTarget.h"
#include "support/ScratchStream.h"

namespace FuzzJson {

void Walk(const CJsonDataItem* item, unsigned depth) {
  Fuzz::Check(item != nullptr, "a document holds a null item");
  Fuzz::Check(depth < 2000, "the items nest deeper than the reader allows");
  item->ValueAsString(true);
  item->ValueAsInt();
  item->ValueAsFloat();
  const unsigned count = item->ElementArraySize();
  for (unsigned i = 0; i < count; ++i)
    Walk(item->GetArrayElement(i), depth + 1);
  Fuzz::Check(item->GetArrayElement(count) == nullptr, "an element past the end exists");
  const int* ints = item->ValueIntegerArray();
  for (unsigned i = 0; i < item->IntegerArraySize(); ++i)
    (void)ints[i];
  const float* floats = item->ValueFloatArray();
  for (unsigned i = 0; i < item->FloatArraySize(); ++i)
    (void)floats[i];
  for (const auto& [key, child] : item->ValueElementMap())
    Walk(child, depth + 1);
}

bool HasZero(const CString& text) { return static_cast<int>(wcslen(text)) != text.GetLength(); }

bool RoundTripsExactly(const CJsonDataItem* item) {
  if (HasZero(item->ValueString()) || HasZero(item->ValueName()))
    return false;
  if (item->DataType() == CJsonDataItem::TypeMap && item->GetValueFromMap(L"Key"))
    return false;
  if (item->DataType() == CJsonDataItem::TypeNumber && !item->IsInteger() && !std::isfinite(item->ValueFloat()))
    return false;
  for (unsigned i = 0; i < item->FloatArraySize(); ++i)
    if (!std::isfinite(item->ValueFloatArray()[i]))
      return false;
  for (unsigned i = 0; i < item->ElementArraySize(); ++i)
    if (!RoundTripsExactly(item->GetArrayElement(i)))
      return false;
  for (const auto& [key, child] : item->ValueElementMap())
    if (key.IsEmpty() || HasZero(key) || !RoundTripsExactly(child))
      return false;
  return true;
}

void Prepare(CJsonDataContainer& document) {
  document.AddFileIntegerItemName(L"k");
  document.AddFileFloatArrayItemName(L"l");
}

bool Read(CJsonDataContainer& document, FILE* stream) {
  CUnicodeFile file;
  const bool ok = document.ReadFromFile(FuzzSupport::AttachForRead(file, stream));
  Fuzz::Check(ok == document.ReadError().IsEmpty(), "the read error does not match the result");
  return ok;
}

std::vector<std::uint8_t> Written(CJsonDataContainer& document, FuzzSupport::CScratchStream& output) {
  {
    CUnicodeFile file;
    document.WriteToFile(FuzzSupport::AttachForWrite(file, output.Empty()));
  }
  return output.Bytes();
}

// The same bytes as a text in memory (UTF-8, as the REST answers arrive).
void ReadFromMemory(const std::uint8_t* data, std::size_t size) {
  std::wstring text(size, L'\0');
  const int length = size ? MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(data),
                                                static_cast<int>(size), text.data(), static_cast<int>(size))
                          : 0;
  text.resize(static_cast<size_t>(length));
  CJsonDataContainer document;
  Prepare(document);
  const bool ok = document.ReadFromText(text.data(), text.size());
  Fuzz::Check(ok == document.ReadError().IsEmpty(), "the read error does not match the result");
  for (const CJsonDataItem* item : document.TopLevelItems())
    Walk(item, 0);
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.json");
  static FuzzSupport::CScratchStream output(L".out.json");
  ReadFromMemory(data, size);
  CJsonDataContainer document;
  Prepare(document);
  const bool ok = Read(document, input.Fill(data, size));
  for (const CJsonDataItem* item : document.TopLevelItems())
    Walk(item, 0);
  if (!ok || document.IsEmpty() || !RoundTripsExactly(document.FirstTopLevelItem()))
    return 0;

  const std::vector<std::uint8_t> first = Written(document, output);
  CJsonDataContainer again;
  Prepare(again);
  Fuzz::Check(Read(again, output.Rewind()), "a document written does not read back");
  Fuzz::Check(Written(again, output) == first, "a document written reads back to another text");
  return 0;
}

const Fuzz::CRegistration registration("json", FuzzOne,
                                       {"{", "}", "[", "]", "\"", ":", ",", "true", "false", "null", "\"Key\"",
                                        "\"Value\"", "\\u00fc", "\\\"", "1e+07", "-0.5", "\"k\": [", "\"l\": ["});

}  // namespace FuzzJson
