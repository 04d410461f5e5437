#include "varnholt/format/RecordIo.h"

#include <algorithm>

#include "varnholt/format/StoreModule.h"

namespace RecordIo {

std::string EncodeCut(const CString& text, unsigned codePage, std::size_t n) {
  if (codePage == CP_UTF8)
    return CutUtf8(EncodeUtf8(text.GetString()), n);
  // Drop characters from the end until the bytes fit: a double-byte code
  // page may need two bytes for one character. No character gives less than
  // one byte for a pair of wide characters.
  int chars = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), 2 * n));
  if (chars > 0 && chars < text.GetLength() && IS_HIGH_SURROGATE(text[chars - 1]))
    --chars;
  while (chars > 0) {
    const int bytes = WideCharToMultiByte(codePage, 0, text.GetString(), chars, nullptr, 0, nullptr, nullptr);
    if (bytes > 0 && static_cast<std::size_t>(bytes) <= n) {
      std::string out(static_cast<std::size_t>(bytes), '\0');
      WideCharToMultiByte(codePage, 0, text.GetString(), chars, out.data(), bytes, nullptr, nullptr);
      return out;
    }
    --chars;
    // Never split a surrogate pair.
    if (chars > 0 && IS_HIGH_SURROGATE(text[chars - 1]))
      --chars;
  }
  return {};
}

}  // namespace RecordIo
