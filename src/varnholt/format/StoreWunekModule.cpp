/*
 * Recognises an analyser-format chunk by its header, then reads its key and value texts or skips
 * it. TestForWunekChunk has to succeed first: it stores the header and start position from which
 * ChunkEnd, SkipThisChunk and LeseProjektInfo work out where the chunk stops. Reads are bounded by
 * that end and by the file's length, so a damaged count cannot lead past either.
 */
#include "varnholt/format/StoreWunekModule.h"

#include <algorithm>
#include <string>

#include "cadrimo/ModuleMaker.h"

IMPLEMENT_DYNAMIC(CStoreWunekModule, CStoreModuleBase)

namespace {

// The bitmap of an analyser store created without one.
constexpr int kDefaultBitmap = 53;

bool IsProjectInfo(const CWunekHeader& h) {
  return h.dtype == DTypeFromText("PInf") && h.subtype == DTypeFromText("LIST");
}

// Cutting at a character boundary before decoding keeps a multi-byte character from being split at
// the limit.
CString CutInfo(const std::string& bytes, std::size_t n) {
  const std::string cut = CutUtf8(bytes, n);
  return DecodeText(cut.data(), cut.size(), CP_UTF8);
}

}  // namespace

CStoreWunekModule::CStoreWunekModule(const char dtype[4]) : m_expectedDType(DTypeFromText(dtype)) {}

// Null sets 0, which makes TestForWunekChunk accept any subtype.
void CStoreWunekModule::SetSubtype(const char subtype[4]) { m_expectedSubtype = subtype ? DTypeFromText(subtype) : 0; }

// The reference points to a member that the next call overwrites, so copy the text to keep it.
const CString& CStoreWunekModule::InfoText() const {
  m_infoCache.Format(L"%s (%s):\n\nClass: %s\nInstance: %s\n\nD-Type: %s\nSubType: %s\nChunk length: %lu\nStart "
                     L"subchunks: %u\nStart in file: %I64u",
                     UserIfName().GetString(), UserIfNameNL().GetString(), ClassName().GetString(),
                     InstanceName().GetString(), DTypeText(m_header.dtype).GetString(),
                     DTypeText(m_header.subtype).GetString(), static_cast<unsigned long>(m_header.length),
                     m_header.subchunkStart, static_cast<unsigned long long>(StartImFile()));
  return m_infoCache;
}

// On success the file stands behind the header; on failure it is back at the start and the stored
// header is unchanged.
bool CStoreWunekModule::TestForWunekChunk(CFile& file) {
  const std::uint64_t start = file.GetPosition();
  std::uint8_t bytes[CWunekHeader::kSize];
  const UINT got = file.Read(bytes, sizeof bytes);
  const CWunekHeader h = CWunekHeader::FromBytes(bytes);
  if (got < sizeof bytes || !h.IsRecognised() || h.dtype != m_expectedDType ||
      (m_expectedSubtype && h.subtype != m_expectedSubtype)) {
    file.Seek(static_cast<LONGLONG>(start), CFile::begin);
    return false;
  }
  m_header = h;
  SetStartImFile(start);
  // ChunkEnd uses the header and the start, so both must be set before this line.
  SetReadEnd(std::min<std::uint64_t>(ChunkEnd(), file.GetLength()));
  return true;
}

// The length of a project info chunk leaves out its header, that of other chunks includes it. With
// start 1000 and length 200 the end is 1200, or 1200 plus kSize for project info.
std::uint64_t CStoreWunekModule::ChunkEnd() const {
  return StartImFile() + m_header.length + (IsProjectInfo(m_header) ? CWunekHeader::kSize : 0);
}

// False means the file ends before the chunk does; the position is then the end of the file.
bool CStoreWunekModule::SkipThisChunk(CFile& file) {
  const std::uint64_t end = std::min<std::uint64_t>(ChunkEnd(), file.GetLength());
  file.Seek(static_cast<LONGLONG>(end), CFile::begin);
  return end == ChunkEnd();
}

bool CStoreWunekModule::LeseProjektInfo(CFile& file, InfoList& pairs) {
  const std::uint64_t end = std::min<std::uint64_t>(ChunkEnd(), file.GetLength());
  const auto take = [&](std::string& out) {
    std::uint8_t count[4];
    const std::uint64_t pos = file.GetPosition();
    // Testing pos > end first keeps the unsigned subtraction from wrapping to a huge value.
    if (pos > end || end - pos < 4 || file.Read(count, 4) < 4)
      return false;
    const std::uint32_t n = LoadU32(count);
    // With 10 bytes left, 4 go to the count and n may be at most 6; checking before assign also
    // avoids a huge allocation.
    if (n > end - pos - 4)
      return false;
    out.assign(n, '\0');
    return n == 0 || file.Read(out.data(), n) == n;
  };
  bool complete = false;
  for (;;) {
    std::string key, value;
    if (!take(key))
      break;
    // An empty key ends the list and is the only way to a true result; an empty value is an
    // ordinary entry.
    if (key.empty()) {
      complete = true;
      break;
    }
    // A key whose value cannot be read is dropped, while pairs added earlier stay in the list.
    if (!take(value))
      break;
    pairs.emplace_back(CutInfo(key, kMaxInfoBytes), CutInfo(value, kMaxInfoBytes));
  }
  SkipThisChunk(file);
  return complete;
}

CStoreWunekModule* CStoreWunekModule::UntermodulErzeugen(const wchar_t* className, const wchar_t* instance,
                                                         const wchar_t* userIfName, const wchar_t* description,
                                                         int bitmap) {
  CModule* module = CModuleMaker::CreateModule(className, instance, userIfName, description,
                                               bitmap ? bitmap : kDefaultBitmap, this, CommandDispatcher());
  auto* store = dynamic_cast<CStoreWunekModule*>(module);
  // A module of another class is deleted here, before it joins the tree; deleting null does
  // nothing.
  if (!store) {
    delete module;
    return nullptr;
  }
  AddModule(store);
  store->PostCreate();
  return store;
}
