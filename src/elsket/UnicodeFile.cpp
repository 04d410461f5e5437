#include "elsket/UnicodeFile.h"

#include <framework/FrameworkCore.h>

#include <emmintrin.h>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <vector>

#include "elsket/FileErrorText.h"

IMPLEMENT_DYNAMIC(CUnicodeFile, CStdioFile)

namespace {

constexpr size_t kNoLimit = static_cast<size_t>(-1);
constexpr size_t kWriteBlock = 4096;     // wide characters converted at once
constexpr UINT kAppendBlock = 16384;     // bytes copied at once by AppendFile
constexpr size_t kStreamBuffer = 65536;  // bytes the stream reads from the file at once

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Number of bytes of the UTF-8 sequence a lead byte opens; 1 for ASCII and
// for bytes that cannot open a sequence (they decode to one character each).
int Utf8SequenceLength(unsigned byte) {
  if (byte >= 0xF0 && byte <= 0xF4)
    return 4;
  if (byte >= 0xE0 && byte <= 0xEF)
    return 3;
  if (byte >= 0xC2 && byte <= 0xDF)
    return 2;
  return 1;
}

}  // namespace

CUnicodeFile::CUnicodeFile() : m_codePage(CodePageUtf8) {}

CUnicodeFile::CUnicodeFile(unsigned codePage) : m_codePage(codePage) {}

CUnicodeFile::~CUnicodeFile() = default;

// Text files are always opened untranslated: the line ends and the encoding
// are handled here, not by the C runtime.
BOOL CUnicodeFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (!(nOpenFlags & (typeText | typeBinary)))
    nOpenFlags |= typeBinary;
  if (!CStdioFile::Open(lpszFileName, nOpenFlags, pError))
    return FALSE;
  UseReadBlocks();
  return TRUE;
}

BOOL CUnicodeFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CAtlTransactionManager* pTM,
                        CFileException* pError) {
  if (!(nOpenFlags & (typeText | typeBinary)))
    nOpenFlags |= typeBinary;
  if (!CStdioFile::Open(lpszFileName, nOpenFlags, pTM, pError))
    return FALSE;
  UseReadBlocks();
  return TRUE;
}

// The stream reads the file in blocks of 64 KiB (instead of the runtime's
// 4 KiB), and lines are found and decoded inside its buffer. Set before the
// first transfer, as the runtime requires.
void CUnicodeFile::UseReadBlocks() {
  if (m_pStream)
    setvbuf(m_pStream, nullptr, _IOFBF, kStreamBuffer);
}

namespace {

void ShowOpenError(const wchar_t* path) {
  CString text;
  text.Format(L"%s %s", FileIO::CFileErrorText::GetText(FileIO::CFileErrorText::ErrorOpen).GetString(),
              path ? path : L"");
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

}  // namespace

bool CUnicodeFile::OpenForRead(const wchar_t* path, bool showError, bool forceUtf8) {
  if (!path || !Open(path, modeRead | shareDenyWrite | typeBinary)) {
    if (showError)
      ShowOpenError(path);
    return false;
  }
  ReadBOM();
  if (forceUtf8)
    m_codePage = CodePageUtf8;
  m_lineNumber = 1;
  return true;
}

bool CUnicodeFile::CreateForWrite(const wchar_t* path, bool showError) {
  if (!path || !Open(path, modeCreate | modeWrite | shareDenyWrite | typeBinary)) {
    if (showError)
      ShowOpenError(path);
    return false;
  }
  WriteBOM();
  m_lineNumber = 0;
  return true;
}

// Bytes a short file lacks count as bytes that are neither zero nor part of
// a mark, so an empty file reads as 1252 and a file of just FF FE as UTF-16.
unsigned CUnicodeFile::ReadBOM() {
  unsigned char head[4] = {1, 1, 1, 1};
  SeekToBegin();
  Read(head, sizeof head);
  SeekToBegin();
  if (head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
    m_codePage = CodePageUtf8;
    Seek(3, begin);
  } else if (head[0] == 0xFF && head[1] == 0xFE && head[2] != 0) {
    m_codePage = CodePageUtf16;
    Seek(2, begin);
  } else if (head[0] == 0 && head[1] == 0 && head[2] == 0 && head[3] == 0) {
    m_codePage = CodePageAnsi;
  } else {
    m_codePage = CodePage1252;
  }
  return m_codePage;
}

void CUnicodeFile::WriteBOM() {
  static const unsigned char utf16[] = {0xFF, 0xFE};
  static const unsigned char utf8[] = {0xEF, 0xBB, 0xBF};
  if (m_codePage == CodePageUtf16)
    Write(utf16, sizeof utf16);
  else if (m_codePage == CodePageUtf8)
    Write(utf8, sizeof utf8);
}

// ------------------------------------------------------------- unit reading

// Bytes come straight from the stream's buffer: the object is used by one
// thread at a time, so the stream's lock is not needed for every byte.
int CUnicodeFile::GetByte() {
#ifdef _UCRT
  return fgetc(m_pStream);
#else
  return _fgetc_nolock(m_pStream);
#endif
}

// The unread bytes in the stream's buffer, refilled from the file when none
// are left; false at the end of the file. The bytes stay valid until the
// next refill. Everything else (Read, Seek, GetPosition, the unit reading)
// goes through the same stream, so positions always agree.
bool CUnicodeFile::NextBlock(const char*& bytes, size_t& count) {
#ifdef _UCRT
  (void)bytes;
  (void)count;
  return false;
#else
  if (m_pStream->_cnt <= 0) {
    const int first = _fgetc_nolock(m_pStream);  // refills the buffer
    if (first == EOF) {
      ThrowIfReadFailed();
      return false;
    }
    // The byte just taken is still in the buffer: give it back.
    --m_pStream->_ptr;
    ++m_pStream->_cnt;
  }
  bytes = m_pStream->_ptr;
  count = static_cast<size_t>(m_pStream->_cnt);
  return true;
#endif
}

void CUnicodeFile::Consume(size_t count) {
#ifndef _UCRT
  m_pStream->_ptr += count;
  m_pStream->_cnt -= static_cast<int>(count);
#else
  (void)count;
#endif
}

int CUnicodeFile::PeekByte() {
  const char* bytes = nullptr;
  size_t count = 0;
  return NextBlock(bytes, count) ? static_cast<unsigned char>(*bytes) : EOF;
}

// One unit: a byte, or a 16-bit character in UTF-16 files (half a character
// at the end of the file is dropped). Read errors throw.
bool CUnicodeFile::GetUnit(unsigned& unit) {
  int lo = GetByte();
  if (lo != EOF && IsWide()) {
    int hi = GetByte();
    if (hi != EOF) {
      unit = static_cast<unsigned>(lo) | static_cast<unsigned>(hi) << 8;
      return true;
    }
    lo = EOF;
  }
  if (lo == EOF) {
    ThrowIfReadFailed();
    return false;
  }
  unit = static_cast<unsigned>(lo);
  return true;
}

// The end of the stream is the end of the file unless reading failed.
void CUnicodeFile::ThrowIfReadFailed() {
  if (!ferror(m_pStream))
    return;
  clearerr(m_pStream);
  AfxThrowFileException(CFileException::genericException, _doserrno ? static_cast<LONG>(_doserrno) : -1,
                        m_strFileName);
}

// Puts the unit just read back. A byte always fits back into the stream's
// buffer; the two bytes of a UTF-16 unit do unless the unit straddled a
// buffer refill, and then the position is moved back instead.
void CUnicodeFile::UnreadUnit(unsigned unit) {
  if (!IsWide()) {
    ungetc(static_cast<int>(unit), m_pStream);
    return;
  }
#ifndef _UCRT
  if (m_pStream->_base && m_pStream->_ptr - m_pStream->_base >= 2) {
    ungetc(static_cast<int>(unit >> 8), m_pStream);
    ungetc(static_cast<int>(unit & 0xFF), m_pStream);
    return;
  }
#endif
  _fseeki64(m_pStream, -2, SEEK_CUR);
}

// LF ends a line and takes one CR behind it along; CR LF ends a line (and
// takes a further CR along); a lone CR ends a line by itself.
void CUnicodeFile::SwallowLineEnd(unsigned first) {
  unsigned next;
  if (first == '\r') {
    if (!GetUnit(next))
      return;
    if (next != '\n') {
      UnreadUnit(next);
      return;
    }
  }
  if (GetUnit(next) && next != '\r')
    UnreadUnit(next);
}

bool CUnicodeFile::IsDoubleByteCodePage() {
  if (m_dbcsCodePage != m_codePage) {
    CPINFO info = {};
    m_dbcs = m_codePage != CodePageUtf8 && GetCPInfo(m_codePage, &info) && info.MaxCharSize == 2;
    m_dbcsCodePage = m_codePage;
  }
  return m_dbcs;
}

// Stores a unit of the line unless the character it opens no longer fits the
// caller's limit (units of the wide result, or bytes when narrow). Characters
// are never cut: a multi-byte or surrogate character is counted whole at its
// first unit, and its further units follow without counting.
bool CUnicodeFile::TakeUnit(unsigned unit, size_t limit, bool narrow) {
  if (limit != kNoLimit) {
    size_t need;
    if (m_pendingTrail > 0 &&
        (IsWide() ? IsLowSurrogate(unit)
                  : (m_codePage == CodePageUtf8 ? (unit & 0xC0) == 0x80 : true))) {
      --m_pendingTrail;
      need = 0;
    } else if (IsWide()) {
      m_pendingTrail = IsHighSurrogate(unit) ? 1 : 0;
      need = m_pendingTrail ? 2 : 1;
    } else if (m_codePage == CodePageUtf8) {
      int length = Utf8SequenceLength(unit);
      m_pendingTrail = length - 1;
      need = narrow ? static_cast<size_t>(length) : (length == 4 ? 2 : 1);
    } else if (IsDoubleByteCodePage() && IsDBCSLeadByteEx(m_codePage, static_cast<BYTE>(unit))) {
      m_pendingTrail = 1;
      need = narrow ? 2 : 1;
    } else {
      m_pendingTrail = 0;
      need = 1;
    }
    if (need > limit - m_used)
      return false;
    m_used += need;
  }
  if (IsWide())
    m_units.push_back(static_cast<wchar_t>(unit));
  else
    m_bytes.push_back(static_cast<char>(unit));
  return true;
}

// Collects the next line (or JSON item) into m_bytes or m_units. A line that
// does not fit the limit is cut before the first character that does not fit,
// the overflow flag is set and the rest stays unread. False at the end of the
// file.
bool CUnicodeFile::CollectLine(size_t limit, Stop stop, bool narrow) {
  m_overflow = false;
  m_bytes.clear();
  m_units.clear();
  m_used = 0;
  m_pendingTrail = 0;
  ++m_lineNumber;
  unsigned unit;
  if (!GetUnit(unit))
    return false;
  for (;;) {
    if (unit == '\n' || unit == '\r') {
      SwallowLineEnd(unit);
      break;
    }
    if (stop == Stop::JsonItem && (unit == ',' || unit == ']' || unit == '}')) {
      UnreadUnit(unit);
      break;
    }
    if (!TakeUnit(unit, limit, narrow)) {
      UnreadUnit(unit);
      m_overflow = true;
      break;
    }
    if (!GetUnit(unit))
      break;
  }
  return true;
}

// Decodes what CollectLine gathered into the caller's buffer. Only bytes that
// are no valid text can decode to more characters than were counted; the
// text is then cut to the buffer and the overflow flag set.
bool CUnicodeFile::CopyCollected(wchar_t* buffer, size_t capacity) {
  const wchar_t* text;
  size_t length;
  if (IsWide()) {
    text = m_units.data();
    length = m_units.size();
  } else {
    length = KonvertiereNachWChar(m_bytes.data(), m_codePage, m_bytes.size());
    text = m_wcharConvert.data();
  }
  if (length > capacity - 1) {
    length = capacity - 1;
    m_overflow = true;
  }
  if (length)
    wmemcpy(buffer, text, length);
  buffer[length] = L'\0';
  return true;
}

bool CUnicodeFile::ReadNextLine(wchar_t* buffer, size_t capacity) {
  if (!buffer || capacity == 0)
    return false;
  buffer[0] = L'\0';
  if (!CollectLine(capacity - 1, Stop::LineEnd, false))
    return false;
  return CopyCollected(buffer, capacity);
}

namespace {

// Index of the first CR or LF of the bytes, or count when there is none.
size_t FindLineEnd(const char* bytes, size_t count) {
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, lf), _mm_cmpeq_epi8(x, cr)));
    if (hits)
      return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
  }
  for (; i < count; ++i)
    if (bytes[i] == '\n' || bytes[i] == '\r')
      return i;
  return count;
}

// Widens the leading ASCII bytes, 16 at a time; returns how many there were.
size_t WidenAscii(const char* bytes, size_t count, wchar_t* out) {
  const __m128i zero = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    if (_mm_movemask_epi8(x))
      break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(x, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(x, zero));
  }
  for (; i < count && !(bytes[i] & 0x80); ++i)
    out[i] = static_cast<wchar_t>(bytes[i]);
  return i;
}

// A byte never decodes to more than one wide character, so the string is
// sized by the byte count and one conversion does. In UTF-8 and 1252 an
// ASCII byte is its own character and never part of a longer sequence, so
// the ASCII start of a line (mostly all of it) is widened here and only the
// rest goes through the system's conversion, with the same result.
void DecodeLine(unsigned codePage, const char* bytes, size_t count, CString& line) {
  const int n = static_cast<int>(count);
  wchar_t* out = line.GetBufferSetLength(n);
  const bool asciiSame = codePage == CUnicodeFile::CodePageUtf8 || codePage == CUnicodeFile::CodePage1252;
  const size_t ascii = asciiSame ? WidenAscii(bytes, count, out) : 0;
  int length = static_cast<int>(ascii);
  if (ascii < count) {
    const int rest = n - length;
    const int converted = MultiByteToWideChar(codePage, 0, bytes + ascii, rest, out + ascii, rest);
    length = converted > 0 ? length + converted : 0;
  }
  line.ReleaseBuffer(length);
}

}  // namespace

// The whole line, whatever its length, found in the stream's buffer and
// decoded from there straight into the string's own buffer, which keeps its
// size from line to line. Only a line that runs over the end of the buffer
// is gathered first.
bool CUnicodeFile::ReadNextLine(CString& line) {
#ifdef _UCRT
  if (!CollectLine(kNoLimit, Stop::LineEnd, false)) {
    line.Empty();
    return false;
  }
  if (IsWide()) {
    line = CString(m_units.data(), static_cast<int>(m_units.size()));
    return true;
  }
  DecodeLine(m_codePage, m_bytes.data(), m_bytes.size(), line);
  return true;
#else
  m_overflow = false;
  ++m_lineNumber;
  const bool read = IsWide() ? ReadWideLine(line) : ReadByteLine(line);
  if (!read)
    line.Empty();
  return read;
#endif
}

// Line ends as SwallowLineEnd takes them: LF with one CR behind it, CR LF
// with one further CR, or a lone CR.
bool CUnicodeFile::ReadByteLine(CString& line) {
  m_bytes.clear();
  const char* bytes = nullptr;
  size_t count = 0;
  if (!NextBlock(bytes, count))
    return false;
  for (;;) {
    const size_t end = FindLineEnd(bytes, count);
    if (end < count) {
      const unsigned first = static_cast<unsigned char>(bytes[end]);
      if (m_bytes.empty()) {
        DecodeLine(m_codePage, bytes, end, line);
      } else {
        m_bytes.insert(m_bytes.end(), bytes, bytes + end);
        DecodeLine(m_codePage, m_bytes.data(), m_bytes.size(), line);
      }
      Consume(end + 1);
      if (first == '\r') {
        if (PeekByte() != '\n')
          return true;
        Consume(1);
      }
      if (PeekByte() == '\r')
        Consume(1);
      return true;
    }
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
    Consume(count);
    if (!NextBlock(bytes, count))
      break;
  }
  DecodeLine(m_codePage, m_bytes.data(), m_bytes.size(), line);
  return true;
}

// UTF-16 units in the buffer are taken two bytes at a time; a unit split by
// the end of the buffer goes through GetUnit, which also drops half a unit
// at the end of the file.
bool CUnicodeFile::ReadWideLine(CString& line) {
  m_units.clear();
  bool any = false;
  const char* bytes = nullptr;
  size_t count = 0;
  unsigned first = 0;
  bool ended = false;
  while (!ended && NextBlock(bytes, count)) {
    if (count < 2) {
      unsigned unit;
      if (!GetUnit(unit))
        break;
      any = true;
      if (unit == '\n' || unit == '\r') {
        first = unit;
        ended = true;
      } else {
        m_units.push_back(static_cast<wchar_t>(unit));
      }
      continue;
    }
    any = true;
    size_t k = 0;
    for (; k + 1 < count; k += 2) {
      const unsigned unit = static_cast<unsigned char>(bytes[k]) | static_cast<unsigned>(static_cast<unsigned char>(bytes[k + 1])) << 8;
      if (unit == '\n' || unit == '\r') {
        first = unit;
        ended = true;
        break;
      }
    }
    const size_t units = k / 2;
    const size_t used = m_units.size();
    m_units.resize(used + units);
    if (units)
      std::memcpy(m_units.data() + used, bytes, units * sizeof(wchar_t));
    Consume(ended ? k + 2 : k);
  }
  if (!any)
    return false;
  if (ended)
    SwallowLineEnd(first);
  const int length = static_cast<int>(m_units.size());
  wchar_t* out = line.GetBufferSetLength(length);
  if (length)
    wmemcpy(out, m_units.data(), static_cast<size_t>(length));
  line.ReleaseBuffer(length);
  return true;
}

// Byte files give their bytes unchanged; UTF-16 files give the line in the
// ANSI code page, cut after the last whole character that fits.
bool CUnicodeFile::ReadNextLine(char* buffer, size_t capacity) {
  if (!buffer || capacity == 0)
    return false;
  buffer[0] = '\0';
  if (!IsWide()) {
    if (!CollectLine(capacity - 1, Stop::LineEnd, true))
      return false;
    if (!m_bytes.empty())
      memcpy(buffer, m_bytes.data(), m_bytes.size());
    buffer[m_bytes.size()] = '\0';
    return true;
  }
  ULONGLONG start = GetPosition();
  if (!CollectLine(kNoLimit, Stop::LineEnd, false))
    return false;
  size_t taken = 0;  // wide units converted
  size_t bytes = 0;
  while (taken < m_units.size()) {
    size_t step = IsHighSurrogate(m_units[taken]) && taken + 1 < m_units.size() ? 2 : 1;
    int n = WideCharToMultiByte(CP_ACP, 0, m_units.data() + taken, static_cast<int>(step), nullptr, 0,
                                nullptr, nullptr);
    if (bytes + static_cast<size_t>(n) > capacity - 1) {
      m_overflow = true;
      Seek(static_cast<LONGLONG>(start + 2 * taken), begin);
      break;
    }
    WideCharToMultiByte(CP_ACP, 0, m_units.data() + taken, static_cast<int>(step), buffer + bytes, n,
                        nullptr, nullptr);
    bytes += static_cast<size_t>(n);
    taken += step;
  }
  buffer[bytes] = '\0';
  return true;
}

bool CUnicodeFile::ReadNextJsonItem(wchar_t* buffer, size_t capacity) {
  if (!buffer || capacity == 0)
    return false;
  buffer[0] = L'\0';
  if (!CollectLine(capacity - 1, Stop::JsonItem, false))
    return false;
  return CopyCollected(buffer, capacity);
}

// The delimiter in the file's encoding: the wide character itself in UTF-16
// files, else its bytes in the file's code page (at most 10).
int CUnicodeFile::EncodeDelimiter(wchar_t delimiter, char* encoded) {
  if (IsWide())
    return 1;
  int n = WideCharToMultiByte(m_codePage, 0, &delimiter, 1, encoded, 10, nullptr, nullptr);
  if (n <= 0) {
    encoded[0] = static_cast<char>(delimiter);
    n = 1;
  }
  return n;
}

// Whether the unit just read begins the delimiter. A delimiter of several
// bytes is compared byte by byte; when a later byte differs the position goes
// back to just behind the first byte, which then counts as ordinary.
bool CUnicodeFile::IsDelimiter(unsigned unit, const char* encoded, int encodedLength) {
  if (unit != static_cast<unsigned char>(encoded[0]))
    return false;
  if (encodedLength == 1)
    return true;
  ULONGLONG behindFirst = GetPosition();
  for (int i = 1; i < encodedLength; ++i) {
    unsigned next;
    if (!GetUnit(next) || next != static_cast<unsigned char>(encoded[i])) {
      Seek(static_cast<LONGLONG>(behindFirst), begin);
      return false;
    }
  }
  return true;
}

bool CUnicodeFile::ReadUntilNext(wchar_t delimiter, wchar_t* buffer, size_t capacity,
                                 bool skipLeadingWhiteSpace, bool crossLines) {
  m_overflow = false;
  if (!buffer || capacity == 0)
    return false;
  buffer[0] = L'\0';
  m_bytes.clear();
  m_units.clear();
  m_used = 0;
  m_pendingTrail = 0;
  char encoded[10];
  const unsigned wideDelimiter = static_cast<unsigned>(delimiter);
  int encodedLength = EncodeDelimiter(delimiter, encoded);
  unsigned unit;
  unsigned previous = 0;
  if (!GetUnit(unit))
    return false;
  for (;;) {
    if (unit == '\n') {
      ++m_lineNumber;
      if (!crossLines)
        return false;
    }
    // A delimiter right behind a backslash is an ordinary character.
    if (previous != '\\' &&
        (IsWide() ? unit == wideDelimiter : IsDelimiter(unit, encoded, encodedLength)))
      break;
    if (skipLeadingWhiteSpace && (unit == '\t' || unit == '\n' || unit == '\r' || unit == ' ')) {
      previous = unit;
    } else {
      skipLeadingWhiteSpace = false;
      if (!TakeUnit(unit, capacity - 1, false)) {
        UnreadUnit(unit);
        m_overflow = true;
        break;
      }
      previous = unit;
    }
    if (!GetUnit(unit))
      break;
  }
  return CopyCollected(buffer, capacity);
}

bool CUnicodeFile::AdvanceUntilNext(wchar_t delimiter, bool crossLines) {
  char encoded[10];
  const unsigned wideDelimiter = static_cast<unsigned>(delimiter);
  int encodedLength = EncodeDelimiter(delimiter, encoded);
  unsigned unit;
  while (GetUnit(unit)) {
    if (unit == '\n') {
      ++m_lineNumber;
      if (!crossLines && wideDelimiter != '\n')
        return false;
    }
    if (IsWide() ? unit == wideDelimiter : IsDelimiter(unit, encoded, encodedLength))
      return true;
  }
  return false;
}

bool CUnicodeFile::AdvanceUntilNextNonSpace(wchar_t* found) {
  unsigned unit;
  while (GetUnit(unit)) {
    if (unit == '\n') {
      ++m_lineNumber;
      continue;
    }
    if (unit == '\t' || unit == '\r' || unit == ' ')
      continue;
    if (found)
      *found = static_cast<wchar_t>(unit);
    return true;
  }
  return false;
}

bool CUnicodeFile::AppendFile(CUnicodeFile& source) {
  std::vector<char> block(kAppendBlock);
  UINT n = source.Read(block.data(), kAppendBlock);
  if (n == 0)
    return false;
  do {
    Write(block.data(), n);
    n = source.Read(block.data(), kAppendBlock);
  } while (n > 0);
  return true;
}

// --------------------------------------------------------------- conversion

size_t CUnicodeFile::KonvertiereNachChar(const wchar_t* text, unsigned codePage, size_t count) {
  if (count == 0)
    return 0;
  int n = WideCharToMultiByte(codePage, 0, text, static_cast<int>(count), nullptr, 0, nullptr, nullptr);
  if (n <= 0)
    return 0;
  if (m_charConvert.size() < static_cast<size_t>(n))
    m_charConvert.resize(static_cast<size_t>(n));
  return static_cast<size_t>(WideCharToMultiByte(codePage, 0, text, static_cast<int>(count),
                                                 m_charConvert.data(), n, nullptr, nullptr));
}

// A byte never decodes to more than one wide character, so the buffer is
// sized by the byte count and one call does.
size_t CUnicodeFile::KonvertiereNachWChar(const char* text, unsigned codePage, size_t count) {
  if (m_wcharConvert.size() < count + 1)
    m_wcharConvert.resize(count + 1);
  if (count == 0)
    return 0;
  int n = MultiByteToWideChar(codePage, 0, text, static_cast<int>(count), m_wcharConvert.data(),
                              static_cast<int>(m_wcharConvert.size()));
  return n > 0 ? static_cast<size_t>(n) : 0;
}

// ------------------------------------------------------------------ writing

// UTF-16 files take the units as they are; byte files get the text converted
// block by block, a block never ending between the halves of a surrogate pair.
void CUnicodeFile::WriteWide(const wchar_t* text, size_t length) {
  if (length == 0)
    return;
  if (IsWide()) {
    Write(text, static_cast<UINT>(length * sizeof(wchar_t)));
    return;
  }
  size_t done = 0;
  while (done < length) {
    size_t end = length - done > kWriteBlock ? done + kWriteBlock : length;
    if (end < length && IsHighSurrogate(text[end - 1]))
      --end;
    size_t n = KonvertiereNachChar(text + done, m_codePage, end - done);
    if (n)
      Write(m_charConvert.data(), static_cast<UINT>(n));
    done = end;
  }
}

void CUnicodeFile::WriteLineEnd() {
  static const wchar_t wide[] = {L'\r', L'\n'};
  static const char bytes[] = {'\r', '\n'};
  if (IsWide())
    Write(wide, sizeof wide);
  else
    Write(bytes, sizeof bytes);
}

void CUnicodeFile::WriteLine(const wchar_t* text) {
  size_t length = text ? wcslen(text) : 0;
  if (length > 0 && text[length - 1] == L'\n')
    --length;
  WriteWide(text, length);
  WriteLineEnd();
  ++m_lineNumber;
}

void CUnicodeFile::WriteText(const wchar_t* text) {
  if (text)
    WriteWide(text, wcslen(text));
}

// Narrow text is in the file's code page for byte files; UTF-16 files get it
// converted from the ANSI code page.
void CUnicodeFile::WriteText(const char* text) {
  size_t length = text ? strlen(text) : 0;
  if (length == 0)
    return;
  if (!IsWide()) {
    Write(text, static_cast<UINT>(length));
    return;
  }
  size_t n = KonvertiereNachWChar(text, CP_ACP, length);
  Write(m_wcharConvert.data(), static_cast<UINT>(n * sizeof(wchar_t)));
}

void CUnicodeFile::WriteLine(const char* text) {
  size_t length = text ? strlen(text) : 0;
  if (length > 0 && text[length - 1] == '\n')
    --length;
  if (length > 0) {
    if (!IsWide()) {
      Write(text, static_cast<UINT>(length));
    } else {
      size_t n = KonvertiereNachWChar(text, CP_ACP, length);
      Write(m_wcharConvert.data(), static_cast<UINT>(n * sizeof(wchar_t)));
    }
  }
  WriteLineEnd();
  ++m_lineNumber;
}

void CUnicodeFile::WriteCrLf() {
  WriteLineEnd();
  ++m_lineNumber;
}

void CUnicodeFile::WriteSpaces(unsigned count) {
  static const wchar_t wide[20] = {L' ', L' ', L' ', L' ', L' ', L' ', L' ', L' ', L' ', L' ',
                                   L' ', L' ', L' ', L' ', L' ', L' ', L' ', L' ', L' ', L' '};
  static const char bytes[21] = "                    ";
  while (count > 0) {
    unsigned piece = count > 20 ? 20 : count;
    if (IsWide())
      Write(wide, piece * sizeof(wchar_t));
    else
      Write(bytes, piece);
    count -= piece;
  }
}
