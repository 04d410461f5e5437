#include "varnholt/format/RecordIo.h"

#include <algorithm>

#include "varnholt/format/StoreModule.h"

namespace RecordIo {

Window::Window(CFile& file, std::uint64_t end, std::size_t most) : m_file(file), m_start(file.GetPosition()) {
  const std::uint64_t wanted = m_start <= end ? std::min<std::uint64_t>(end - m_start, std::min(most, kRoom)) : 0;
  std::size_t got = 0;
  if (wanted == 0) {
    m_begin = m_room;
  } else if (file.GetBufferPtr(CFile::bufferCheck) & CFile::bufferDirect) {
    void* start = nullptr;
    void* max = nullptr;
    got = file.GetBufferPtr(CFile::bufferRead, static_cast<UINT>(wanted), &start, &max);
    m_begin = got ? static_cast<const std::uint8_t*>(start) : m_room;
  } else {
    m_begin = m_room;
    try {
      got = file.Read(m_room, static_cast<UINT>(wanted));
    } catch (CFileException* e) {
      // A file error counts as a short record.
      e->Delete();
      got = 0;
    }
  }
  m_at = m_begin;
  m_limit = m_begin + got;
}

void Window::Done() { m_file.Seek(static_cast<LONGLONG>(m_start + Taken()), CFile::begin); }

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
