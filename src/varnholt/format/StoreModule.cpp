/*
 * Gives the stores of an archive a common way to read and write nested chunks, with the text
 * conversion this needs. On reading, ReadChunkInfo tests a header and ReadSubchunks walks the
 * chunks inside, handing each to the first free child that accepts it or skipping it. On writing,
 * WriteChunk puts out a provisional header, WriteSubchunks lets the children follow, and
 * NoteWritten goes back to enter the final length and offset. Limits from the file and the parent
 * bound what a chunk may claim. Fail throws or returns false, depending on the exception switch.
 */
#include "varnholt/format/StoreModule.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "dovrane/LibMgr.h"
#include "fannulo/PrWin.h"
#include "resource.h"

// Supplied by the linker. Its address is the handle of the binary this code is linked into, which
// LoadStorageString uses to find its own resources.
extern "C" IMAGE_DOS_HEADER __ImageBase;

IMPLEMENT_DYNAMIC(CStoreModuleBase, CModule)
IMPLEMENT_DYNAMIC(CStoreModule, CStoreModuleBase)

namespace {

// Bitmap ids of the module-tree view.
constexpr int kBitmapData = 54;
// Shown by HabeDatenErhalten when a store holds no data.
constexpr int kBitmapEmpty = 39;
// Shown when ReadChunkInfo rejects a header.
constexpr int kBitmapFailed = 86;

// The archive code page (m_codepage) and the compatibility level, one pair
// per thread.
struct ThreadState {
  // Windows-1252 holds until SetArchiveCodepage is called on the same thread.
  std::uint32_t m_codepage = 1252;
  int compatibility = 1;
};

// Each thread gets its own pair on first use, so a code page set on one thread does not change how
// another decodes.
ThreadState& State() {
  thread_local ThreadState state;
  return state;
}

// An end of UINT64_MAX means no limit by a parent; the file's length then decides.
std::uint64_t Bound(CFile& file, std::uint64_t end) { return std::min<std::uint64_t>(file.GetLength(), end); }

// The text of a chunk at pos whose length reaches past end, the nearer of
// the file's end and its parent's. Past the file it names the file's
// length, as the reader's message says; inside the file but past the parent
// the bytes the parent has left from pos.
CString BeyondEndText(std::uint32_t length, CFile& file, std::uint64_t pos, std::uint64_t end) {
  const std::uint64_t fileLength = file.GetLength();
  // In a file of 1000 bytes with pos 900 and end 950, a length of 80 fits the file but not the
  // parent, and the text names 50. A length of 200 leaves the file, and it names 1000.
  const bool pastFile = pos > fileLength || length > fileLength - pos;
  const std::uint64_t only = pastFile ? fileLength : (pos > end ? 0 : end - pos);
  CString text;
  text.Format(LoadStorageString(IDS_FILE_CORRUPTED_LENGTH), static_cast<int>(length), static_cast<int>(only));
  return text;
}

// Leaves the file position as it was. Near the end of the file fewer than n bytes come back, so
// callers must look at the count.
UINT Peek(CFile& file, void* bytes, UINT n) {
  const UINT got = file.Read(bytes, n);
  if (got)
    file.Seek(-static_cast<LONGLONG>(got), CFile::current);
  return got;
}

// Takes over the exception and deletes it; the caller must not touch it afterwards.
CString FileErrorText(CFileException* e) {
  wchar_t text[256] = {};
  e->GetErrorMessage(text, 256);
  e->Delete();
  return text;
}

}  // namespace

// Text ends at the first zero byte or after n bytes, whichever comes first, so the source needs no
// terminator.
CString DecodeText(const char* bytes, std::size_t n, unsigned codePage) {
  const std::size_t used = std::find(bytes, bytes + n, '\0') - bytes;
  if (used == 0)
    return CString();
  // ASCII is itself in UTF-8 and 1252: the labels and names of every chunk
  // read are, and a conversion call costs more than widening them here.
  if ((codePage == CP_UTF8 || codePage == 1252) &&
      std::all_of(bytes, bytes + used, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    CString out;
    wchar_t* buffer = out.GetBuffer(static_cast<int>(used));
    std::copy(bytes, bytes + used, buffer);
    out.ReleaseBuffer(static_cast<int>(used));
    return out;
  }
  // The first call only asks for the length. Because the byte count is passed in, no terminator is
  // counted or written, and ReleaseBuffer gets the length explicitly.
  const int wide = MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(used), nullptr, 0);
  if (wide <= 0)
    return CString();
  CString out;
  wchar_t* buffer = out.GetBuffer(wide);
  MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(used), buffer, wide);
  out.ReleaseBuffer(wide);
  return out;
}

std::string EncodeUtf8(const wchar_t* text) {
  if (!text || !*text)
    return {};
  // Names are mostly ASCII, whose UTF-8 is the text itself: no conversion
  // call for them.
  const wchar_t* end = text;
  while (*end && *end < 0x80)
    ++end;
  if (!*end) {
    std::string out(static_cast<std::size_t>(end - text), '\0');
    std::transform(text, end, out.begin(), [](wchar_t c) { return static_cast<char>(c); });
    return out;
  }
  // With -1 the count includes the terminator, which the resize at the end takes off again. After
  // a failed call the single placeholder byte goes the same way, leaving an empty text.
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? static_cast<std::size_t>(n) : 1, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(out.size() - 1);
  return out;
}

// Writes at most n bytes to out, without a terminator, and returns how many. If cut is given, it
// tells whether some of the text was left off.
std::size_t EncodeUtf8Cut(const wchar_t* text, std::size_t n, std::uint8_t* out, bool* cut) {
  if (cut)
    *cut = false;
  if (!text)
    return 0;
  // Labels are written thousands of times per archive, and their names are
  // mostly ASCII: an ASCII byte is never cut through.
  std::size_t k = 0;
  const wchar_t* at = text;
  while (*at && *at < 0x80 && k < n)
    out[k++] = static_cast<std::uint8_t>(*at++);
  if (!*at)
    return k;
  // The room is used up while text remains, so the rest is lost even though no character was
  // split.
  if (k == n) {
    if (cut)
      *cut = true;
    return k;
  }
  // A character beyond ASCII was met with room left. The whole text is converted anew and
  // overwrites the bytes already put out.
  const std::string full = EncodeUtf8(text);
  const std::string bytes = CutUtf8(full, n);
  std::memcpy(out, bytes.data(), bytes.size());
  if (cut)
    *cut = bytes.size() < full.size();
  return bytes.size();
}

// Steps back over continuation bytes so that no character is split: for the bytes 61 C3 A9 and n =
// 2, position 2 holds a continuation byte, the cut moves to 1, and only 61 remains.
std::string CutUtf8(std::string bytes, std::size_t n) {
  if (bytes.size() > n) {
    std::size_t cut = n;
    while (cut > 0 && (static_cast<std::uint8_t>(bytes[cut]) & 0xC0) == 0x80)
      --cut;
    bytes.resize(cut);
  }
  return bytes;
}

// Looks in the binary this code belongs to first, then in the loaded library. A text found in
// neither comes back empty.
CString LoadStorageString(UINT id) {
  // Code compiled into another program (the fuzz program) finds the texts in
  // the library's DLL.
  static const CLibMgr own(reinterpret_cast<HINSTANCE>(&__ImageBase));
  if (own.HasString(id))
    return own.LoadStringW(id);
  if (HMODULE dll = GetModuleHandleW(L"varnholt.dll")) {
    const CLibMgr texts(dll);
    if (texts.HasString(id))
      return texts.LoadStringW(id);
  }
  return CString();
}

CString FormatStorageString1(UINT id, const wchar_t* argument) {
  CString text = LoadStorageString(id);
  text.Replace(L"%1", argument);
  return text;
}

// ------------------------------------------------------------ CStoreModuleBase

CStoreModuleBase::CStoreModuleBase() : CModule(L"", 12) {}

CStoreModuleBase::~CStoreModuleBase() = default;

CString CStoreModuleBase::Where() const {
  CString where;
  where.Format(L"%s %s '%s'", ClassName().GetString(), InstanceName().GetString(), UserIfName().GetString());
  return where;
}

// Only peeks, so the chunk can still be read from the same position. Without a dtype any plausible
// header will do.
bool CStoreModuleBase::IsClassicChunk(CFile& file, const char* dtype) {
  std::uint8_t bytes[CChunkHeader::kSize];
  if (Peek(file, bytes, sizeof bytes) != sizeof bytes)
    return false;
  const CChunkHeader h = CChunkHeader::FromBytes(bytes);
  return h.IsPlausible() && (!dtype || h.dtype == DTypeFromText(dtype));
}

// Works like IsClassicChunk on the other header layout; dtype and subtype are each tested only if
// given.
bool CStoreModuleBase::IsAlmerikChunk(CFile& file, const char* dtype, const char* subtype) {
  std::uint8_t bytes[CWunekHeader::kSize];
  if (Peek(file, bytes, sizeof bytes) != sizeof bytes)
    return false;
  const CWunekHeader h = CWunekHeader::FromBytes(bytes);
  return h.IsRecognised() && (!dtype || h.dtype == DTypeFromText(dtype)) &&
         (!subtype || h.subtype == DTypeFromText(subtype));
}

// Leaves the raw bytes in m_textBytes for TextLesen. A result of 0 stands for an empty text as
// well as for one that could not be read.
std::uint32_t CStoreModuleBase::TextEinlesenIntern(CFile& file) {
  std::uint8_t countBytes[4];
  if (file.Read(countBytes, 4) < 4)
    return 0;
  const std::uint32_t count = LoadU32(countBytes);
  if (count == 0)
    return 0;
  // Thrown whatever the exception switch says, and before any buffer is sized by the count.
  if (count > kMaxTextBytes) {
    CString text;
    text.Format(L"Text in archive file has length %u, exceeding 16K limit.", count);
    throw CStorageException(CStorageException::BeyondFile, text, Where());
  }
  const std::uint64_t pos = file.GetPosition();
  const std::uint64_t end = Bound(file, m_readEnd);
  // The first test keeps end - pos from wrapping below zero when the position is already past the
  // end.
  if (pos > end || count > end - pos)
    return 0;
  m_textBytes.assign(count, '\0');
  if (file.Read(m_textBytes.data(), count) < count)
    return 0;
  return count;
}

int CStoreModuleBase::TextLesen(CString& out, CFile& file, unsigned codePage) {
  const std::uint32_t n = TextEinlesenIntern(file);
  out = n ? DecodeText(m_textBytes.data(), n, codePage) : CString();
  return out.GetLength();
}

int CStoreModuleBase::TextLesen(wchar_t* out, CFile& file, unsigned maxChars, unsigned codePage) {
  CString text;
  // Read before the buffer is looked at, so the file moves past the text even if the caller has no
  // room for it.
  const int length = TextLesen(text, file, codePage);
  if (!out || maxChars == 0)
    return 0;
  const unsigned copied = std::min<unsigned>(static_cast<unsigned>(length), maxChars - 1);
  std::wmemcpy(out, text.GetString(), copied);
  out[copied] = 0;
  // A result equal to maxChars tells that the text was cut: with maxChars 8 a text of 10 gives 7
  // characters and returns 8, while one of 7 fits and returns 7.
  return static_cast<int>(std::min<unsigned>(static_cast<unsigned>(length), maxChars));
}

// Reuses the caller's buffer if the text and its terminator fit, otherwise replaces it and updates
// capacity. The buffer must be null or come from new[], and it stays the caller's to free.
int CStoreModuleBase::TextLesenXp(wchar_t*& buffer, CFile& file, unsigned& capacity) {
  CString text;
  const int length = TextLesen(text, file, CP_UTF8);
  if (!buffer || capacity < static_cast<unsigned>(length) + 1) {
    delete[] buffer;
    capacity = static_cast<unsigned>(length) + 1;
    buffer = new wchar_t[capacity];
  }
  std::wmemcpy(buffer, text.GetString(), static_cast<std::size_t>(length));
  buffer[length] = 0;
  return length;
}

void CStoreModuleBase::TextSchreiben(const wchar_t* text, CFile& file, unsigned reserve) {
  const std::size_t units = text ? std::wcslen(text) : 0;
  const std::string utf8 = EncodeUtf8(text);
  // Padding is counted in characters, not bytes: "abc" with reserve 10 gets 7 blanks. The stored
  // count includes them, so readers get the blanks as part of the text.
  const std::size_t pad = units == 0 ? reserve : (reserve > units ? reserve - units : 0);
  std::uint8_t count[4];
  StoreU32(count, static_cast<std::uint32_t>(utf8.size() + pad));
  file.Write(count, 4);
  if (!utf8.empty())
    file.Write(utf8.data(), static_cast<UINT>(utf8.size()));
  static const char blanks[60 + 1] = "                                                            ";
  // Written in pieces of at most 60 blanks: 130 go out as 60, 60 and 10.
  for (std::size_t left = pad; left > 0;) {
    const std::size_t piece = std::min<std::size_t>(left, 60);
    file.Write(blanks, static_cast<UINT>(piece));
    left -= piece;
  }
}

// ------------------------------------------------------------ CStoreModule

CStoreModule::CStoreModule(const char dtype[4]) : m_expectedDType(DTypeFromText(dtype)) {
  // Expected type and header type must agree, since the one is tested on reading and the other is
  // written.
  m_header.dtype = m_expectedDType;
  SetBitmapId(kBitmapData);
}

void CStoreModule::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  // The magic is derived from the instance name. A parent compares it with a chunk's header to
  // find the child the chunk belongs to, so renaming an instance changes which chunks it accepts.
  m_header.magic = TextToMagic(instanceName.GetString());
}

const CString& CStoreModule::InfoText() const {
  // What was last written takes precedence, then a text the base class holds, and only then the
  // current header. The result refers to a member that the next call may overwrite.
  if (m_written.written) {
    m_infoCache.Format(
        L"%s:\n\nKlasse: %s\nInstanz: %s\n\nMagic: %lu\nD-Type: %s\nChunkl\u00E4nge: %lu\nStart im File: %I64u",
        UserIfName().GetString(), ClassName().GetString(), InstanceName().GetString(),
        static_cast<unsigned long>(m_written.magic), DTypeText(m_expectedDType).GetString(),
        static_cast<unsigned long>(m_written.length), static_cast<unsigned long long>(m_written.start));
    return m_infoCache;
  }
  if (!CStoreModuleBase::InfoText().IsEmpty())
    return CStoreModuleBase::InfoText();
  m_infoCache.Format(
      L"%s (%s):\n\nClass: %s\nInstance: %s\n\nMagic: %x\nD-Type: %s\nChunk length: %lu\nStart in file: %I64u",
      UserIfName().GetString(), UserIfNameNL().GetString(), ClassName().GetString(), InstanceName().GetString(),
      m_header.magic, DTypeText(m_expectedDType).GetString(), static_cast<unsigned long>(m_header.length),
      static_cast<unsigned long long>(StartImFile()));
  return m_infoCache;
}

void CStoreModule::InitDType(const char dtype[4]) {
  m_expectedDType = DTypeFromText(dtype);
  m_header.dtype = m_expectedDType;
}

// Keeps the flag and the bitmap of the tree view in step; changing m_hasData alone would leave the
// old picture.
void CStoreModule::HabeDatenErhalten(bool received) {
  m_hasData = received;
  SetBitmapId(received ? kBitmapData : kBitmapEmpty);
}

// Callers write "return Fail(...)": with the switch on this throws, otherwise the false becomes
// their own failure result.
bool CStoreModule::Fail(std::uint32_t code, const CString& text) const {
  if (m_exceptions)
    throw CStorageException(code, text, Where());
  return false;
}

// The nearer of the length in the header and the limit a parent sets for the time of its read.
std::uint64_t CStoreModule::ChunkEnd() const {
  return std::min<std::uint64_t>(StartImFile() + m_header.length, m_limit);
}

// On success the file stands right behind the header. The start must be noted before the read,
// because offsets and lengths count from it.
bool CStoreModule::ReadChunkInfo(CFile& file) {
  SetStartImFile(file.GetPosition());
  std::uint8_t bytes[CChunkHeader::kSize];
  const UINT got = file.Read(bytes, sizeof bytes);
  // Nothing left to read is not treated as an error: false comes back without an exception and the
  // bitmap stays.
  if (got == 0)
    return false;
  if (got < sizeof bytes) {
    SetBitmapId(kBitmapFailed);
    return Fail(CStorageException::UnexpectedEof, L"Unexpected End of File in ReadChunkInfo");
  }
  const CChunkHeader found = CChunkHeader::FromBytes(bytes);
  if (!found.IsWellFormed()) {
    SetBitmapId(kBitmapFailed);
    // No exception is thrown for such a header; the switch decides only whether a message box
    // appears.
    if (m_exceptions) {
      CString text;
      text.Format(L"Invalid chunk '%s' (NULL data) at %I64u", UserIfName().GetString(),
                  static_cast<unsigned long long>(StartImFile()));
      AfxMessageBox(text, MB_OK | MB_ICONERROR);
    }
    return false;
  }
  if (found.dtype != m_expectedDType) {
    SetBitmapId(kBitmapFailed);
    CString text;
    text.Format(L"DType mismatch (%s != %s) or general format error in ReadChunkInfo",
                DTypeText(m_expectedDType).GetString(), DTypeText(found.dtype).GetString());
    return Fail(CStorageException::DTypeMismatch, text);
  }
  // Nothing in the chunk may reach past the file or the parent's end.
  const std::uint64_t end = Bound(file, m_limit);
  // The start is compared first, so that end - StartImFile() cannot wrap. A chunk at 900 with end
  // 1000 may be 100 bytes long, not 101.
  if (StartImFile() > end || found.length > end - StartImFile()) {
    SetBitmapId(kBitmapFailed);
    return Fail(CStorageException::BeyondFile, BeyondEndText(found.length, file, StartImFile(), end));
  }
  // A chunk shorter than its own header would end before its payload starts.
  if (found.length < CChunkHeader::kSize) {
    SetBitmapId(kBitmapFailed);
    CString text;
    text.Format(L"Chunk with length %u shorter than its header\r\n(file position %I64u)", found.length,
                static_cast<unsigned long long>(StartImFile()));
    return Fail(CStorageException::ChunkTooShort, text);
  }
  // Taken over only after all tests, so a rejected chunk leaves the previous header in place.
  m_header = found;
  // Bounds the texts read later: TextEinlesenIntern refuses one that runs past this position.
  SetReadEnd(StartImFile() + found.length);
  SetBitmapId(kBitmapData);
  return true;
}

// For stores without a payload of their own. A store with one overrides this and reads it between
// the header and the subchunks, as CGtrReportStore does.
int CStoreModule::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  AdvanceToSubchunk(file);
  return ReadSubchunks(file);
}

void CStoreModule::AdvanceToSubchunk(CFile& file) {
  // Offset 0 means that there are no subchunks. Others count from the chunk's start and are held
  // to its end: start 1000, length 500 and offset 600 lead to 1500.
  const std::uint64_t target = m_header.subchunkOffset == 0 ? ChunkEnd() : StartImFile() + m_header.subchunkOffset;
  file.Seek(static_cast<LONGLONG>(std::min(target, ChunkEnd())), CFile::begin);
}

void CStoreModule::MoveToEnd(CFile& file) { file.Seek(static_cast<LONGLONG>(ChunkEnd()), CFile::begin); }

// Returns 1 if each child that was given a chunk read it well, else 0. A store without children,
// or a chunk without subchunks, counts as success.
int CStoreModule::ReadSubchunks(CFile& file) {
  CModuleList& children = SubModules();
  if (children.IsEmpty() || m_header.subchunkOffset == 0) {
    MoveToEnd(file);
    return 1;
  }
  const std::uint64_t end = ChunkEnd();
  // While this chunk's subchunks are read, none may reach past its end.
  struct ScanScope {
    std::uint64_t& end;
    // Runs on an exception too, so that a later check outside this read is not held to the old
    // end.
    ~ScanScope() { end = UINT64_MAX; }
  } scope{m_scanEnd};
  m_scanEnd = end;
  try {
    AdvanceToSubchunk(file);
    // Without a candidate only the form and bounds of the first subchunk are tested, not whom it
    // belongs to.
    if (!CheckAcceptChunk(nullptr, file)) {
      MoveToEnd(file);
      return 0;
    }
    // A child takes one chunk per pass. Without this reset a second read of the same store would
    // find its children already served.
    for (POSITION p = children.GetHeadPosition(); p;)
      if (auto* child = StoreCast<CStoreModule>(children.GetNextModule(p)))
        child->m_readDone = false;
    int result = 1;
    while (file.GetPosition() < end) {
      int found = 0;
      // One failed child turns the result to 0, but the chunks after it are still read.
      result &= ScanSubModules(file, children, &found);
      // A chunk that no child claims is stepped over. If that fails, the start of the next one is
      // unknown and the scan ends.
      if (!found && file.GetPosition() < end && !SkipChunk(file)) {
        MoveToEnd(file);
        return 0;
      }
    }
    MoveToEnd(file);
    return result;
  } catch (CFileException* e) {
    // Only file errors end here. A CStorageException passes through to the caller.
    PrWin::Output(PrWin::General, PrWin::Warning, L"%s\n", FileErrorText(e));
    MoveToEnd(file);
    return 0;
  }
}

UINT CStoreModule::PeekBytes(CFile& file, void* bytes, UINT n) { return Peek(file, bytes, n); }

int CStoreModule::ScanSubModules(CFile& file, CModuleList& children, int* found) {
  *found = 0;
  // The candidates are checked against the same bytes: peeked once, when
  // there is a candidate at all.
  std::uint8_t bytes[CWunekHeader::kSize] = {};
  UINT seen = 0;
  bool peeked = false;
  for (POSITION p = children.GetHeadPosition(); p;) {
    auto* child = StoreCast<CStoreModule>(children.GetNextModule(p));
    // Children that already have their chunk or are not in use are passed over, so two children
    // with the same magic are served in list order.
    if (!child || child->m_readDone || !child->InUse())
      continue;
    if (!peeked) {
      seen = Peek(file, bytes, sizeof bytes);
      peeked = true;
    }
    if (!CheckAcceptPeeked(child, file, bytes, seen))
      continue;
    // One chunk per call: the first child that accepts it gets it, and ReadSubchunks calls again
    // for the next.
    return ReadChildChunk(file, child, found, CChunkHeader::FromBytes(bytes).length);
  }
  return 1;
}

int CStoreModule::ReadChildChunk(CFile& file, CStoreModule* child, int* found) {
  std::uint8_t bytes[CChunkHeader::kSize];
  Peek(file, bytes, sizeof bytes);
  return ReadChildChunk(file, child, found, CChunkHeader::FromBytes(bytes).length);
}

int CStoreModule::ReadChildChunk(CFile& file, CStoreModule* child, int* found, std::uint32_t length) {
  // CheckAcceptChunk has bounded the length by this chunk's end.
  const std::uint64_t start = file.GetPosition();
  const std::uint64_t childEnd = start + length;
  // The child's ChunkEnd is held to this while it reads.
  child->m_limit = childEnd;
  int result;
  try {
    result = child->ReadChunk(file);
  } catch (CFileException* e) {
    CString text = FileErrorText(e);
    text.AppendFormat(L" in %s (%s)", child->UserIfName().GetString(), child->InstanceName().GetString());
    // Turned into the other exception type, so the handler for file errors in ReadSubchunks does
    // not take it and the failure reaches the outer caller.
    throw CStorageException(CStorageException::BeyondFile, text, child->Where());
  }
  // A failed child is only reported. Its chunk still counts as found, so that it is neither
  // offered to another child nor skipped a second time.
  if (result != 1)
    PrWin::Output(PrWin::General, L"Fehler beim Einlesen von %s (%s)\n", child->UserIfName(),
                  child->InstanceName());
  *found = 1;
  child->m_readDone = true;
  // The parent's end bounds the child only while the parent reads it: a
  // later read of the child on its own (at a position the result database
  // names) must not be held to another measurement's end.
  child->m_limit = UINT64_MAX;
  // Whatever the child made of its chunk, the next one starts behind it.
  file.Seek(static_cast<LONGLONG>(childEnd), CFile::begin);
  return result;
}

bool CStoreModule::CheckAcceptChunk(const CStoreModule* candidate, CFile& file) {
  // One look at the bytes serves both headers: every child read asks twice.
  static_assert(CWunekHeader::kSize >= CChunkHeader::kSize);
  std::uint8_t bytes[CWunekHeader::kSize] = {};
  const UINT seen = Peek(file, bytes, sizeof bytes);
  return CheckAcceptPeeked(candidate, file, bytes, seen);
}

bool CStoreModule::CheckAcceptPeeked(const CStoreModule* candidate, CFile& file, const std::uint8_t* bytes,
                                     UINT seen) {
  // Needs the full header of that format; with fewer bytes the test is left out and the classic
  // checks below decide.
  if (seen == CWunekHeader::kSize && CWunekHeader::FromBytes(bytes).IsRecognised())
    return Fail(CStorageException::UnknownVersion, L"Trying to read Almerik chunk into classic container");
  const UINT got = std::min<UINT>(seen, CChunkHeader::kSize);
  // At the end of the file there is nothing to object to, but also nothing a candidate could read.
  if (got == 0)
    return candidate == nullptr;
  const CChunkHeader h = CChunkHeader::FromBytes(bytes);
  if (got < CChunkHeader::kSize || !h.IsPlausible()) {
    PrWin::Output(PrWin::General, PrWin::Error,
                  L"CheckAcceptChunk failed for %s, chunk length = %d, subchunk offset = %d, instance code = %x.\n",
                  DTypeText(h.dtype), static_cast<int>(h.length), static_cast<int>(h.subchunkOffset), h.magic);
    return false;
  }
  // Inside a chunk being read, a subchunk may not reach past its parent.
  const std::uint64_t pos = file.GetPosition();
  // Outside a scan m_scanEnd is UINT64_MAX, and only the file's length counts.
  const std::uint64_t end = Bound(file, m_scanEnd);
  if (pos > end || h.length > end - pos)
    return Fail(CStorageException::BeyondFile, BeyondEndText(h.length, file, pos, end));
  return candidate == nullptr || h.magic == candidate->Magic();
}

// Returns true with the file behind the chunk. On false the file stands at this chunk's end and
// the scan is over.
bool CStoreModule::SkipChunk(CFile& file) {
  const std::uint64_t pos = file.GetPosition();
  const std::uint64_t end = ChunkEnd();
  std::uint8_t bytes[CChunkHeader::kSize] = {};
  const UINT got = file.Read(bytes, sizeof bytes);
  const CChunkHeader h = CChunkHeader::FromBytes(bytes);
  // A length below the header size gives no usable step; with 0 the scan would stay on the same
  // spot for ever.
  if (got == sizeof bytes && h.length >= CChunkHeader::kSize) {
    if (pos > end || h.length > end - pos) {
      MoveToEnd(file);
      return Fail(CStorageException::BeyondFile, BeyondEndText(h.length, file, pos, end));
    }
    file.Seek(static_cast<LONGLONG>(pos + h.length), CFile::begin);
    return true;
  }
  const bool allZero = std::all_of(bytes, bytes + sizeof bytes, [](std::uint8_t b) { return b == 0; });
  if (allZero)
    PrWin::Output(PrWin::General, PrWin::Notice,
                  L"Sub-chunk with lenght %d detected in SkipChunk(), Type %d, file position %d. Skipping rest of "
                  L"super-chunk.\n",
                  static_cast<int>(h.length), static_cast<int>(h.dtype), static_cast<int>(pos));
  else
    PrWin::Output(PrWin::General, PrWin::Notice,
                  L"Zero data portion found in SkipChunk() at file position %d. Skipping rest of file.\n",
                  static_cast<int>(pos));
  // Done before Fail, which may throw, so the position is the same in both modes.
  MoveToEnd(file);
  CString text;
  if (allZero)
    text.Format(L"Sub-Chunk with length %u, in SkipChunk() Type %u\r\n(file position %I64u)", h.length, h.dtype,
                static_cast<unsigned long long>(pos));
  else
    text.Format(L"Zero data portion found in SkipChunk()\r\n(file position %I64u)",
                static_cast<unsigned long long>(pos));
  return Fail(CStorageException::ChunkTooShort, text);
}

void CStoreModule::WriteChunkInfo(CFile& file) {
  std::uint8_t bytes[CChunkHeader::kSize];
  m_header.ToBytes(bytes);
  file.Write(bytes, sizeof bytes);
}

// The length in this header is provisional. NoteWritten, or EndChunk which calls it, must follow
// once the contents are written and the file stands at their end.
int CStoreModule::WriteChunk(CFile& file, int withSubchunks) {
  SetStartImFile(file.GetPosition());
  // A stale offset of an earlier write must not reach this header.
  m_header.subchunkOffset = 0;
  m_header.dtype = m_expectedDType;
  WriteChunkInfo(file);
  if (!withSubchunks)
    return 1;
  return WriteSubchunks(file);
}

// The labels and curve heads of a store lie in the first few kilobytes.
void CStoreModule::PrefetchStore(const CModule* store) {
  constexpr std::size_t kStoreAheadBytes = 4096;
  const auto* at = reinterpret_cast<const char*>(store);
  // One request per 64 bytes, 64 in all. These are only hints to the processor and change no data.
  for (std::size_t line = 0; line < kStoreAheadBytes; line += 64)
    __builtin_prefetch(at + line);
}

int CStoreModule::WriteSubchunks(CFile& file) {
  m_header.subchunkOffset = 0;
  CModuleList& children = SubModules();
  int result = 1;
  // A container's stores lie all over the heap, and each read of one of them
  // waits for memory: the one after next is asked for while one is written.
  POSITION ahead = children.GetHeadPosition();
  // Moves two children ahead, so the loop asks for the one after next while it writes the current
  // one.
  for (int i = 0; i < 2 && ahead; ++i)
    children.GetNextModule(ahead);
  for (POSITION p = children.GetHeadPosition(); p;) {
    if (ahead)
      PrefetchStore(children.GetNextModule(ahead));
    auto* child = StoreCast<CStoreModule>(children.GetNextModule(p));
    if (!child || !child->InUse())
      continue;
    // Set from the first child that is written, before it writes. With none it stays 0, which
    // readers take as no subchunks. It reaches the file only with this store's own NoteWritten.
    if (m_header.subchunkOffset == 0)
      m_header.subchunkOffset = static_cast<std::uint32_t>(file.GetPosition() - StartImFile());
    result &= child->WriteChunk(file, 1);
    // Must come directly after the child's write, because the file position is taken as the
    // child's end.
    child->NoteWritten(file);
  }
  return result;
}

void CStoreModule::NoteWritten(CFile& file) {
  const std::uint64_t end = file.GetPosition();
  // A chunk from 1000 to 1500 gets the length 500. The header is then written again over the
  // provisional one.
  m_header.length = static_cast<std::uint32_t>(end - StartImFile());
  file.Seek(static_cast<LONGLONG>(StartImFile()), CFile::begin);
  WriteChunkInfo(file);
  // Back to the end, where the next sibling is appended.
  file.Seek(static_cast<LONGLONG>(end), CFile::begin);
  m_written = {true, m_header.magic, m_header.length, StartImFile()};
}

void CStoreModule::EndChunk(CFile& file) { NoteWritten(file); }

// Stores with contents of their own override this, call it and clear their data, as
// CGtrReportStore does.
void CStoreModule::ResetContent() { HabeDatenErhalten(false); }

// True as soon as this store or one below it in use holds data; a branch not in use is ignored
// with all its children.
bool CStoreModule::DataToStore() const {
  if (m_hasData)
    return true;
  const CModuleList& children = SubModules();
  for (POSITION p = children.GetHeadPosition(); p;) {
    const auto* child = StoreCast<CStoreModule>(children.GetNextModule(p));
    if (child && child->InUse() && child->DataToStore())
      return true;
  }
  return false;
}

// Searches the direct children only and returns the first with that type, in use or not, or null.
CStoreModule* CStoreModule::GetStoreSubmodule(const char dtype[4]) {
  const std::uint32_t wanted = DTypeFromText(dtype);
  CModuleList& children = SubModules();
  for (POSITION p = children.GetHeadPosition(); p;) {
    auto* child = StoreCast<CStoreModule>(children.GetNextModule(p));
    if (child && child->m_expectedDType == wanted)
      return child;
  }
  return nullptr;
}

// Climbs to the top and keeps the last store met. Modules of other kinds in between do not stop
// the search, and a store without a store above it returns itself.
CStoreModule* CStoreModule::MainChunkStore() {
  CStoreModule* root = this;
  for (CModule* up = ContainerModule(); up; up = up->ContainerModule())
    if (auto* store = StoreCast<CStoreModule>(up))
      root = store;
  return root;
}

// Passed down to the children present now; a store added later keeps its own setting until the
// next call.
void CStoreModule::ExceptionsWerfen(bool on) {
  m_exceptions = on;
  CModuleList& children = SubModules();
  for (POSITION p = children.GetHeadPosition(); p;)
    if (auto* child = StoreCast<CStoreModule>(children.GetNextModule(p)))
      child->ExceptionsWerfen(on);
}

std::uint32_t CStoreModule::ArchiveCodepage() { return State().m_codepage; }

void CStoreModule::SetArchiveCodepage(std::uint32_t codePage) { State().m_codepage = codePage; }

int CStoreModule::CompatibilityLevel() { return State().compatibility; }

void CStoreModule::RückwärtskompatibilitätSetzen(int archiveVersion) {
  // Versions 1, 2, 3 and 4 give the levels 1, 2, 2 and 3, so versions 2 and 3 share one.
  State().compatibility = archiveVersion < 3 ? archiveVersion : archiveVersion - 1;
}

// Decodes with the code page of the calling thread, so that must be set before the texts of an
// archive are converted. Null gives an empty text.
void CStoreModule::AnsiZuWideChar(const char* text, CString& out) {
  out = text ? DecodeText(text, std::char_traits<char>::length(text), ArchiveCodepage()) : CString();
}

void CStoreModule::AnsiZuWideChar(const char* text, wchar_t* out, unsigned maxChars) {
  if (!out || maxChars == 0)
    return;
  CString wide;
  AnsiZuWideChar(text, wide);
  // One place is kept for the terminator: with maxChars 80 at most 79 characters are copied.
  const unsigned n = std::min<unsigned>(static_cast<unsigned>(wide.GetLength()), maxChars - 1);
  std::wmemcpy(out, wide.GetString(), n);
  out[n] = 0;
}
