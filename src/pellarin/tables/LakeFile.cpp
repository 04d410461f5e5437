// The lake text file: one byte per character (ISO 8859-1), lines ending in
// line feeds, written with CR LF and one tab per depth level.
#include "pellarin/tables/Lake.h"

#include "dovrane/LifetimeAction.h"
#include "elsket/AtomicFile.h"
#include "fannulo/PrWin.h"
#include "pellarin/tables/TextSpace.h"

#include <emmintrin.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <string>

namespace {

constexpr DWORD kLakeChunk = 64 * 1024;
// Written bytes go to the system in blocks of this size.
constexpr std::size_t kLakeWriteBlock = std::size_t(1) << 24;
constexpr unsigned char kLakeEndOfFile = 26;

template <class Char>
bool LakeIsSpace(Char c) {
  return TextSpace::IsSpace(c);
}

// The first of the bytes a, b or c (b and c may repeat a) from begin on, or
// end: sixteen bytes are compared at a time, since every byte of a lake file
// passes here twice.
inline const unsigned char* LakeFindByte(const unsigned char* begin, const unsigned char* end, unsigned char a,
                                         unsigned char b, unsigned char c) {
  const __m128i wantA = _mm_set1_epi8(static_cast<char>(a));
  const __m128i wantB = _mm_set1_epi8(static_cast<char>(b));
  const __m128i wantC = _mm_set1_epi8(static_cast<char>(c));
  while (end - begin >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, wantA), _mm_cmpeq_epi8(bytes, wantB)),
                                      _mm_cmpeq_epi8(bytes, wantC));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0)
      return begin + __builtin_ctz(static_cast<unsigned>(mask));
    begin += 16;
  }
  while (begin != end && *begin != a && *begin != b && *begin != c)
    ++begin;
  return begin;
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

// The same over the bytes of a file line.
inline const unsigned char* LakeFindMark(const unsigned char* begin, const unsigned char* end) {
  const unsigned char* it = begin;
  for (;;) {
    it = LakeFindByte(it, end, '"', ':', ';');
    if (it == end || *it != '"')
      return it;
    // Inside double quotes only the closing quote counts.
    it = LakeFindByte(it + 1, end, '"', '"', '"');
    if (it == end)
      return end;
    ++it;
  }
}

template <class Char>
const Char* LakeSkipSpace(const Char* begin, const Char* end) {
  while (begin != end && LakeIsSpace(*begin))
    ++begin;
  return begin;
}

// The part of a line between two places.
template <class Char>
struct LakePart {
  const Char* begin = nullptr;
  const Char* end = nullptr;
};

// The text between begin and end without the white space around it.
template <class Char>
LakePart<Char> LakeTrimmed(const Char* begin, const Char* end) {
  begin = LakeSkipSpace(begin, end);
  while (end != begin && LakeIsSpace(end[-1]))
    --end;
  return {begin, end};
}

// The key, value and comment of a line, each trimmed.
template <class Char>
struct LakeParts {
  LakePart<Char> key, value, comment;
};

// One scan finds the first colon or semicolon outside double quotes; what
// it finds decides between a keyed line, a keyless line with a comment and
// a plain keyless line.
template <class Char>
LakeParts<Char> LakeSplitLine(const Char* begin, const Char* end) {
  const Char* mark = LakeFindMark(begin, end);
  LakeParts<Char> parts;
  if (mark != end && *mark == ':') {
    parts.key = LakeTrimmed(begin, mark);
    parts.value = LakeTrimmed(mark + 1, end);
  } else if (mark != end) {
    const Char* first = LakeSkipSpace(begin, end);
    if (first == mark || *first == '}') {
      parts.value = LakeTrimmed(begin, mark);
      parts.comment = LakeTrimmed(mark + 1, end);
    } else {
      parts.value = LakeTrimmed(begin, end);
    }
  } else {
    parts.value = LakeTrimmed(begin, end);
  }
  return parts;
}

// A line without a key whose value would read as a key, or as a value and a
// comment, is written with the empty key it was read with (": a: b").
bool LakeValueNeedsEmptyKey(std::wstring_view value) {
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

// Collects the bytes of the written lines in memory, so that the same bytes
// can go into a second file when the first way fails; characters above
// U+00FF become '?' and are counted.
class LakeByteWriter {
public:
  void put(wchar_t c) {
    if (c > 0xFF) {
      c = L'?';
      ++m_replaced;
    }
    m_bytes.push_back(static_cast<char>(static_cast<unsigned char>(c)));
  }
  void put(std::wstring_view text) {
    for (wchar_t c : text)
      put(c);
  }
  const std::string& bytes() const { return m_bytes; }
  std::size_t replaced() const { return m_replaced; }

private:
  std::string m_bytes;
  std::size_t m_replaced = 0;
};

std::atomic<bool (*)()> g_lakeInPlaceFault{nullptr};

// The bytes as the file path, through an atomic file: complete and flushed
// in its place, or the old file as it was and no temporary file left. error
// gets the system's code of a failure.
bool LakeCommitFile(const CString& path, const std::string& bytes, DWORD& error) {
  FileIO::CAtomicFile file;
  if (!file.Open(path)) {
    error = file.Error();
    return false;
  }
  try {
    for (std::size_t at = 0; at < bytes.size(); at += kLakeWriteBlock) {
      const std::size_t size = std::min(bytes.size() - at, kLakeWriteBlock);
      file.Write(bytes.data() + at, static_cast<UINT>(size));
    }
  } catch (CFileException* exception) {
    exception->Delete();
    error = file.Error();
    return false;
  }
  const bool committed = file.Commit();
  error = file.Error();
  return committed;
}

// True when another handle keeps the file from being opened exclusively,
// which is what stops a replace; false for a failure of any other kind.
bool LakeHeldOpen(const CString& path) {
  HANDLE probe = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

// A name beside the target that no file has yet, in the form the atomic file
// gives its temporary files, so that a user knows it for one.
CString LakeKeptName(const CString& target) {
  const DWORD seed = (GetCurrentProcessId() * 2654435761u) ^ static_cast<DWORD>(GetTickCount64()) ^ 0x1a4ec0deu;
  for (DWORD attempt = 0; attempt < 100; ++attempt) {
    CString name;
    name.Format(L"%s.%08lx.tmp", target.GetString(), static_cast<unsigned long>(seed + attempt * 7919u));
    if (GetFileAttributesW(name) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND)
      return name;
  }
  return CString();
}

// The bytes over the old ones from the start, then the file cut to their
// length and flushed. Writing over and cutting last leaves a reader no
// emptier a file than truncating first would.
bool LakeWriteInPlace(HANDLE file, const std::string& bytes, DWORD& error) {
  bool (*fails)() = g_lakeInPlaceFault.load();
  if (fails && fails()) {
    error = ERROR_WRITE_FAULT;
    return false;
  }
  for (std::size_t at = 0; at < bytes.size();) {
    const DWORD size = static_cast<DWORD>(std::min(bytes.size() - at, kLakeWriteBlock));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + at, size, &written, nullptr) || written != size) {
      error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
      return false;
    }
    at += size;
  }
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(bytes.size());
  if (!SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !SetEndOfFile(file) || !FlushFileBuffers(file)) {
    error = GetLastError();
    return false;
  }
  return true;
}

// Writes the bytes as the target: atomically, as every file. Another program
// may keep the lake file open while it is written, and a file held open
// cannot be replaced; when it is held with read and write sharing, the bytes
// are first put complete and flushed into a temporary file beside it, then
// written into the target itself, and only then is the temporary file
// removed. When that writing fails the temporary file stays, named in the
// message, so that the new content is not lost.
bool LakeWriteFile(const CString& target, const std::string& bytes) {
  // A file that could not be opened for writing stays as it is: the
  // replacing move would not ask (Wine replaces even a read-only file).
  const DWORD attributes = GetFileAttributesW(target);
  if (target.IsEmpty() ||
      (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))))
    return false;
  DWORD error = ERROR_SUCCESS;
  if (LakeCommitFile(target, bytes, error))
    return true;
  if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || !LakeHeldOpen(target))
    return false;
  // A holder that shares less than reading and writing keeps the file as it
  // is; then nothing is left behind either.
  LakeHandle file(CreateFileW(target, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid())
    return false;
  const CString kept = LakeKeptName(target);
  if (kept.IsEmpty() || !LakeCommitFile(kept, bytes, error))
    return false;
  bool written = LakeWriteInPlace(file.get(), bytes, error);
  if (!file.close() && written) {
    error = GetLastError();
    written = false;
  }
  if (!written) {
    PrWin::Output(PrWin::Detail, PrWin::Error,
                  L"CLake::write(): '%s', held open by another program, could not be written (error %lu); "
                  L"the new content is in '%s'\n",
                  target, static_cast<unsigned long>(error), kept);
    return false;
  }
  if (!DeleteFileW(kept))
    PrWin::Output(PrWin::Detail, PrWin::Warning, L"CLake::write(): the temporary file '%s' could not be removed\n",
                  kept);
  return true;
}

}  // namespace

void CLake::CNode::set_line(const std::wstring& line) {
  const LakeParts<wchar_t> parts = LakeSplitLine(line.data(), line.data() + line.size());
  Owned& texts = owned();
  texts.key.assign(parts.key.begin, parts.key.end);
  texts.value.assign(parts.value.begin, parts.value.end);
  texts.comment.assign(parts.comment.begin, parts.comment.end);
  m_key = texts.key;
  m_value = texts.value;
  m_comment = texts.comment;
  m_section = m_value.size() == 1 && m_value.front() == L'{';
}

void CLake::CNode::set_line(const unsigned char* begin, const unsigned char* end, CTextBlocks& texts) {
  const LakeParts<unsigned char> parts = LakeSplitLine(begin, end);
  m_key = texts.put(parts.key.begin, parts.key.end);
  m_value = texts.put(parts.value.begin, parts.value.end);
  m_comment = texts.put(parts.comment.begin, parts.comment.end);
  m_section = m_value.size() == 1 && m_value.front() == L'{';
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
  lines_t fresh(1, CNode(), m_lines.get_allocator());
  CTextBlocks texts;
  std::vector<unsigned char> carried;
  bool ok = true;
  bool ended = false;
  auto take = [&](const unsigned char* begin, const unsigned char* end) {
    CNode& node = fresh.emplace_back();
    node.m_collection = &m_lines;
    node.set_line(begin, end, texts);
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
      next = LakeFindByte(next, stop, '\n', kLakeEndOfFile, kLakeEndOfFile);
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
  m_texts.swap(texts);
  link_root();
  return ok;
}

bool CLake::write(const CString& fileName) const {
  if (!fileName.IsEmpty())
    m_filename = fileName;
  LakeByteWriter out;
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
  const bool written = LakeWriteFile(m_filename, out.bytes());
  if (written && out.replaced() > 0) {
    PrWin::Output(PrWin::Detail, PrWin::Warning,
                  L"CLake::write(): characters above U+00FF written as '?' into '%s'\n",
                  m_filename);
  }
  return written;
}

void CLake::SetInPlaceFault(bool (*fails)()) { g_lakeInPlaceFault.store(fails); }
