// The lake text file: one byte per character (ISO 8859-1), lines ending in
// line feeds, written with CR LF and one tab per depth level.
#include "pellarin/tables/Lake.h"

#include "dovrane/LifetimeAction.h"
#include "elsket/AtomicFile.h"
#include "fannulo/PrWin.h"
#include "pellarin/tables/TextSpace.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kLakeChunk = 64 * 1024;
constexpr unsigned char kLakeEndOfFile = 26;

template <class Char>
bool LakeIsSpace(Char c) {
  return TextSpace::IsSpace(c);
}

// The first colon or semicolon outside double quotes: what a line holds
// before it and what it is decide how the line reads.
template <class Char>
const Char* LakeFindMark(const Char* begin, const Char* end) {
  bool quoted = false;
  for (const Char* it = begin; it != end; ++it) {
    if (*it == '"')
      quoted = !quoted;
    else if (!quoted && (*it == ':' || *it == ';'))
      return it;
  }
  return end;
}

template <class Char>
const Char* LakeSkipSpace(const Char* begin, const Char* end) {
  while (begin != end && LakeIsSpace(*begin))
    ++begin;
  return begin;
}

// The text between begin and end without the white space around it, into a
// string that keeps its storage: a file line is widened in place, without a
// string in between.
template <class Char>
void LakeAssignTrimmed(std::wstring& text, const Char* begin, const Char* end) {
  begin = LakeSkipSpace(begin, end);
  while (end != begin && LakeIsSpace(end[-1]))
    --end;
  if constexpr (sizeof(Char) == sizeof(wchar_t)) {
    text.assign(begin, end);
  } else {
    text.resize(static_cast<std::size_t>(end - begin));
    wchar_t* out = text.data();
    for (; begin != end; ++begin)
      *out++ = static_cast<wchar_t>(*begin);
  }
}

// One scan finds the first colon or semicolon outside double quotes; what
// it finds decides between a keyed line, a keyless line with a comment and
// a plain keyless line.
template <class Char>
void LakeSplitLine(const Char* begin, const Char* end, std::wstring& key, std::wstring& value,
                   std::wstring& comment) {
  const Char* mark = LakeFindMark(begin, end);
  key.clear();
  comment.clear();
  if (mark != end && *mark == ':') {
    LakeAssignTrimmed(key, begin, mark);
    LakeAssignTrimmed(value, mark + 1, end);
  } else if (mark != end) {
    const Char* first = LakeSkipSpace(begin, end);
    if (first == mark || *first == '}') {
      LakeAssignTrimmed(value, begin, mark);
      LakeAssignTrimmed(comment, mark + 1, end);
    } else {
      LakeAssignTrimmed(value, begin, end);
    }
  } else {
    LakeAssignTrimmed(value, begin, end);
  }
}

// A line without a key whose value would read as a key, or as a value and a
// comment, is written with the empty key it was read with (": a: b").
bool LakeValueNeedsEmptyKey(const std::wstring& value) {
  const wchar_t* begin = value.data();
  const wchar_t* end = begin + value.size();
  const wchar_t* mark = LakeFindMark(begin, end);
  if (mark == end)
    return false;
  const wchar_t* first = LakeSkipSpace(begin, end);
  return *mark == L':' || first == mark || *first == L'}';
}

// Closes a file handle on every way out.
class LakeHandle {
public:
  explicit LakeHandle(HANDLE handle) : m_handle(handle) {}
  LakeHandle(const LakeHandle&) = delete;
  LakeHandle& operator=(const LakeHandle&) = delete;
  ~LakeHandle() { close(); }
  HANDLE get() const { return m_handle; }
  bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }
  bool close() {
    if (!valid())
      return true;
    const bool closed = CloseHandle(m_handle) != FALSE;
    m_handle = INVALID_HANDLE_VALUE;
    return closed;
  }

private:
  HANDLE m_handle;
};

// Writes a file through an atomic file: a failure on the way leaves the old
// file as it was and no temporary file behind. fill writes the content into
// the file it is given (a failed write throws the framework's file exception).
template <class Fill>
bool LakeReplaceFile(const CString& target, Fill fill) {
  // A file that could not be opened for writing stays as it is: the
  // replacing move would not ask (Wine replaces even a read-only file).
  const DWORD attributes = GetFileAttributesW(target);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  FileIO::CAtomicFile file;
  if (target.IsEmpty() || !file.Open(target))
    return false;
  try {
    fill(file);
  } catch (CFileException* error) {
    error->Delete();
    return false;
  }
  return file.Commit();
}

// Collects the bytes of the written lines and hands them to the file in
// large blocks; characters above U+00FF become '?' and are counted.
class LakeByteWriter {
public:
  explicit LakeByteWriter(CFile& file) : m_file(file), m_buffer(kLakeChunk) {}

  void put(wchar_t c) {
    if (c > 0xFF) {
      c = L'?';
      ++m_replaced;
    }
    m_buffer[m_used++] = static_cast<char>(static_cast<unsigned char>(c));
    if (m_used == m_buffer.size())
      flush();
  }
  void put(const std::wstring& text) {
    for (wchar_t c : text)
      put(c);
  }
  void flush() {
    if (m_used > 0)
      m_file.Write(m_buffer.data(), static_cast<UINT>(m_used));
    m_used = 0;
  }
  std::size_t replaced() const { return m_replaced; }

private:
  CFile& m_file;
  std::vector<char> m_buffer;
  std::size_t m_used = 0;
  std::size_t m_replaced = 0;
};

}  // namespace

void CLake::CNode::set_line(const std::wstring& line) {
  LakeSplitLine(line.data(), line.data() + line.size(), m_key, m_value, m_comment);
  m_section = m_value == L"{";
}

void CLake::CNode::set_line(const unsigned char* begin, const unsigned char* end) {
  LakeSplitLine(begin, end, m_key, m_value, m_comment);
  m_section = m_value == L"{";
}

bool CLake::read(const CString& fileName) {
  if (!fileName.IsEmpty())
    m_filename = fileName;
  LakeHandle file(CreateFileW(m_filename, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) {
    // The lines stay as they were, under a new root.
    m_lines.pop_front();
    m_lines.emplace_front();
    link_root();
    return true;
  }
  std::vector<unsigned char> buffer(kLakeChunk);
  return read_blocks([&](const unsigned char*& block, std::size_t& size) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer.data(), kLakeChunk, &got, nullptr))
      return false;
    block = buffer.data();
    size = got;
    return true;
  });
}

// In blocks of the size a file is read in, so that lines run on from block
// to block as they do in a file.
bool CLake::read(const unsigned char* bytes, std::size_t size) {
  std::size_t at = 0;
  return read_blocks([&](const unsigned char*& block, std::size_t& got) {
    block = bytes + at;
    got = std::min<std::size_t>(size - at, kLakeChunk);
    at += got;
    return true;
  });
}

// One pass over the bytes: each byte is the character of the same code, a
// line ends at a line feed (a carriage return right before it belongs to
// the line end), byte 26 ends the file. A line is read from the block that
// holds it; only one that runs on into the next block is gathered apart.
bool CLake::read_blocks(const std::function<bool(const unsigned char*& block, std::size_t& size)>& nextBlock) {
  // The lines are gathered apart, so that running out of memory leaves the
  // lake as it was.
  lines_t fresh(1);
  std::vector<unsigned char> carried;
  bool ok = true;
  bool ended = false;
  auto take = [&](const unsigned char* begin, const unsigned char* end) {
    CNode& node = fresh.emplace_back();
    node.m_collection = &m_lines;
    node.set_line(begin, end);
  };
  while (!ended) {
    const unsigned char* from = nullptr;
    std::size_t got = 0;
    if (!nextBlock(from, got)) {
      ok = false;
      break;
    }
    if (got == 0)
      break;
    const unsigned char* const stop = from + got;
    while (from != stop) {
      const unsigned char* next = from;
      while (next != stop && *next != '\n' && *next != kLakeEndOfFile)
        ++next;
      if (next == stop) {
        carried.insert(carried.end(), from, next);
        break;
      }
      const unsigned char* begin = from;
      const unsigned char* end = next;
      if (!carried.empty()) {
        carried.insert(carried.end(), from, next);
        begin = carried.data();
        end = begin + carried.size();
      }
      if (*next == kLakeEndOfFile) {
        // What stands before the end mark is taken below, as a last line.
        if (begin == from)
          carried.assign(from, next);
        ended = true;
        break;
      }
      if (end != begin && end[-1] == '\r')
        --end;
      take(begin, end);
      carried.clear();
      from = next + 1;
    }
  }
  if (ok && !carried.empty())
    take(carried.data(), carried.data() + carried.size());
  m_lines.swap(fresh);
  link_root();
  return ok;
}

bool CLake::write(const CString& fileName) const {
  if (!fileName.IsEmpty())
    m_filename = fileName;
  std::size_t replaced = 0;
  const bool written = LakeReplaceFile(m_filename, [this, &replaced](CFile& file) {
    LakeByteWriter out(file);
    for (auto it = std::next(m_lines.begin()); it != m_lines.end(); ++it) {
      for (std::int32_t level = 0; level < it->m_depth; ++level)
        out.put(L'\t');
      if (!it->m_key.empty() || LakeValueNeedsEmptyKey(it->m_value)) {
        out.put(it->m_key);
        out.put(L": ");
      }
      out.put(it->m_value);
      if (!it->m_comment.empty()) {
        out.put(L"\t; ");
        out.put(it->m_comment);
      }
      out.put(L"\r\n");
    }
    out.flush();
    replaced = out.replaced();
  });
  if (written && replaced > 0) {
    PrWin::Output(PrWin::Detail, PrWin::Warning,
                  L"CLake::write(): characters above U+00FF written as '?' into '%s'\n",
                  m_filename);
  }
  return written;
}
