/*
 * Reads, holds and writes a chunk made of a short and a long report text and a table of defects.
 * ReadChunk has the base class check the header, takes the payload version, lets ReadPacked unpack
 * the two texts and then fills the codes, numbers and texts which that version provides.
 * WriteChunk puts out the newest layout, whatever version was read. The payload version is shared
 * state: it must be set before TextDekomprimieren runs, because it decides whether runs are
 * expanded. FehlerBerichtErstellen turns the table into readable text.
 */
#include "varnholt/format/ReportStore.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "resource.h"
#include "varnholt/format/RecordIo.h"

IMPLEMENT_DYNCREATE(CGtrReportStore, CStoreModule)

namespace ReportStoreFile {

const wchar_t kUnexpectedEof[] = L"Unexpected EOF in ReadChunkData";

// The fewest bytes a defect takes in a payload of the version.
std::uint64_t DefectBytes(std::uint32_t version) {
  switch (version) {
    case 0: return 0;
    // Three 32-bit integers: code, external code and group.
    case 1: return 12;
    // Adds three floats and the length fields of three texts: 12 + 12 + 12 = 36. A text may be
    // empty, so only its length counts.
    case 2: return 36;
    case 3: return 40;
    // Version 3 adds one text length, version 4 three more: 40 + 12 = 52. Version 5 has the same
    // table.
    default: return 52;
  }
}

// Own text up to its cut point, the first blank after the last colon before
// the first line feed; the other's from its cut point on. Without a cut
// point the own text is taken whole and the other's from its start.
std::size_t CutPoint(const std::string& text, std::size_t none) {
  const std::size_t feed = text.find('\n');
  if (feed == std::string::npos)
    return none;
  const std::size_t colon = text.rfind(':', feed);
  if (colon == std::string::npos)
    return none;
  const std::size_t blank = text.find(' ', colon);
  return blank == std::string::npos || blank > feed ? none : blank;
}

// With own "Run: 7\nA" and other "Test: 9\nB" the cut points are 4 and 5, which gives "Run: 9\nB".
// Only the first 120 bytes of the own text are looked at, so a line feed behind them counts as no
// cut point.
std::string Manipulate(const std::string& own, const std::string& other) {
  const std::string head = own.substr(0, 120);
  return head.substr(0, CutPoint(head, head.size())) + other.substr(CutPoint(other, 0));
}

// Allows two bytes per character and two more. Whatever follows the first zero byte is dropped,
// since the stored texts are zero-terminated and would end there on reading.
std::string Ansi(const CString& text) {
  const std::string all = RecordIo::EncodeCut(text, CP_ACP, static_cast<std::size_t>(text.GetLength()) * 2 + 2);
  return all.substr(0, all.find('\0'));
}

}  // namespace ReportStoreFile

using RecordIo::Have;

CGtrReportStore::CGtrReportStore() : CStoreModule("GtRS") {
  m_noDefects = LoadStorageString(IDS_NO_DEFECT_REPORTS);
  m_defectCount = LoadStorageString(IDS_DEFECT_REPORT_COUNT);
  m_codes.reserve(3 * 50);
  m_numbers.reserve(3 * 50);
}

CGtrReportStore::~CGtrReportStore() = default;

void CGtrReportStore::Create(const CString& instanceName, CModule* parent) {
  CStoreModule::Create(instanceName, parent);
  m_short.clear();
  m_long.clear();
  m_packed.clear();
  // Room for one character and its terminator, just enough for the "-" that BerichtEintragen puts
  // in place of a long text.
  m_shortCapacity = m_longCapacity = m_packCapacity = 2;
}

const wchar_t* CGtrReportStore::WText(const char* text) {
  thread_local wchar_t g_wConfText[CGtrReportStore::kDefectTextBytes];
  AnsiZuWideChar(text ? text : "", g_wConfText, kDefectTextBytes);
  return g_wConfText;
}

// Codes lie in threes per defect, so defect 2 has its group (k = 2) at index 8. An index outside
// the table gives 0, which is also what an unset code holds.
int CGtrReportStore::Int(int i, int k) const {
  return i >= 0 && i < FehlerAnzahl() ? m_codes[static_cast<std::size_t>(3 * i + k)] : 0;
}

float CGtrReportStore::Float(int i, int k) const {
  return i >= 0 && i < FehlerAnzahl() ? m_numbers[static_cast<std::size_t>(3 * i + k)] : 0.0f;
}

// An index outside the table gives an empty text, not a null pointer. The result is WText's buffer
// and lasts only until the next such call on this thread.
const wchar_t* CGtrReportStore::DefectText(int i, Text kind) const {
  return WText(i >= 0 && i < FehlerAnzahl() ? m_texts[kind][static_cast<std::size_t>(i)].c_str() : "");
}

// Copies the text out of the shared buffer. FehlerBerichtErstellen needs six texts in one format
// call, and plain pointers would all show the last one converted.
CString CGtrReportStore::DefectWide(int i, Text kind) const { return DefectText(i, kind); }

// Drops the old contents as well: assign overwrites every entry, so a defect whose texts are not
// read later shows empty ones.
void CGtrReportStore::ResizeDefects(std::size_t n) {
  m_codes.assign(3 * n, 0);
  m_numbers.assign(3 * n, 0.0f);
  for (auto& texts : m_texts)
    texts.assign(n, std::string());
}

void CGtrReportStore::BerichtEintragen(const CString& text, bool longText) {
  std::string bytes = ReportStoreFile::Ansi(text);
  if (longText) {
    // The long text is kept only if the application's setting is there and not 0; otherwise "-"
    // stands in for it.
    CResourceSea* application = CSeaBase::ApplicationSea();
    if (!application || application->LookupGetInt(L"ArchiveStoreLongReportText", 0, 0) == 0)
      bytes = "-";
  }
  std::string& target = longText ? m_long : m_short;
  std::uint32_t& capacity = longText ? m_longCapacity : m_shortCapacity;
  target = std::move(bytes);
  // A capacity only grows: 10 bytes raise it from 2 to 11, and a later text of 4 bytes leaves it
  // at 11.
  capacity = std::max<std::uint32_t>(capacity, static_cast<std::uint32_t>(target.size() + 1));
}

void CGtrReportStore::BerichteManipulieren(const CGtrReportStore& other) {
  m_short = ReportStoreFile::Manipulate(m_short, other.m_short);
  // At most 120 bytes come from the own text and the rest from the other's, hence the other
  // capacity plus 120.
  m_shortCapacity = std::max<std::uint32_t>({m_shortCapacity, other.m_shortCapacity + 120,
                                             static_cast<std::uint32_t>(m_short.size() + 1)});
  m_long = ReportStoreFile::Manipulate(m_long, other.m_long);
  m_longCapacity = std::max<std::uint32_t>({m_longCapacity, other.m_longCapacity + 120,
                                            static_cast<std::uint32_t>(m_long.size() + 1)});
}

void CGtrReportStore::FehlerBerichtErstellen() {
  const int n = FehlerAnzahl();
  if (n == 0) {
    m_report = m_noDefects;
    return;
  }
  m_report.Format(m_defectCount, n);
  m_report += L"\r\n";
  for (int i = 0; i < n; ++i) {
    // A defect with code 0 gets no entry, though it is counted in the heading.
    if (Fehlercode(i) == 0)
      continue;
    m_report.AppendFormat(L"%3d (%3d): %5s %5s %5s %5s %5s\r\n           %5.2f/%5.2f  [%4.0f]: %s\r\n",
                          Fehlercode(i), FehlerExtern(i), DefectWide(i, kMode), DefectWide(i, kChannel),
                          DefectWide(i, kInstrument), DefectWide(i, kLocation), DefectWide(i, kParameter),
                          static_cast<double>(FehlerWert(i)), static_cast<double>(FehlerGrenze(i)),
                          static_cast<double>(FehlerPosition(i)), DefectWide(i, kDefectText));
    // Tested after the entry is added, so entries stay whole and the report may end somewhat past
    // the limit.
    if (static_cast<std::size_t>(m_report.GetLength()) > kReportLimit) {
      m_report += L"...\r\n";
      break;
    }
  }
}

std::size_t CGtrReportStore::TextDekomprimieren(std::string& target, const std::uint8_t* source, std::size_t size,
                                                std::uint32_t capacity) const {
  target.clear();
  // One byte of the capacity is left for the terminator; capacity 0 keeps no text at all.
  const std::size_t room = capacity > 0 ? capacity - 1 : 0;
  const bool packed = m_payloadVersion < 5;
  std::size_t at = 0;
  while (at < size) {
    const auto c = static_cast<char>(source[at++]);
    if (c == '\0')
      break;
    std::size_t copies = 1;
    // In packed payloads a blank or dash is followed by its repeat count: '-' and 5 give "-----".
    // The count is consumed even if it is 0, so it does not end the text.
    if (packed && (c == ' ' || c == '-') && at < size) {
      // Read as signed: runs reach 127 at most, and bytes from 128 up turn negative and give a
      // single character.
      const auto count = static_cast<std::int8_t>(source[at++]);
      if (count >= 2)
        copies = static_cast<std::size_t>(count);
    }
    // Past the capacity the text is read to its end but not kept.
    target.append(std::min(copies, room - std::min(room, target.size())), c);
  }
  // ReadPacked starts the second text at this offset. Without a terminator it equals size, which
  // leaves nothing for that text.
  return at;
}

std::size_t CGtrReportStore::TextKomprimieren(std::string& target, const std::string& source) const {
  target += source;
  target += '\0';
  return source.size() + 1;
}

bool CGtrReportStore::ReadPacked(CFile& file) {
  std::uint32_t s = 0, l = 0, t = 0;
  // Short capacity, long capacity and packed length. The length is tested against the chunk's end
  // before m_packed is sized by it.
  if (!Have(file, ChunkEnd(), 12) || !RecordIo::ReadU32(file, s) || !RecordIo::ReadU32(file, l) ||
      !RecordIo::ReadU32(file, t) || !Have(file, ChunkEnd(), t))
    return false;
  // The capacities are numbers only: the texts take what unpacking gives,
  // at most what the capacities allow.
  m_shortCapacity = std::max(m_shortCapacity, s);
  m_longCapacity = std::max(m_longCapacity, l);
  m_packCapacity = std::max(m_packCapacity, t);
  m_packed.assign(t, '\0');
  if (!RecordIo::ReadExact(file, m_packed.data(), t))
    return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_packed.data());
  // Bounded by the file's own s and l, not by the kept capacities, which may be larger from
  // earlier use.
  const std::size_t used = TextDekomprimieren(m_short, bytes, t, s);
  TextDekomprimieren(m_long, bytes + used, t - used, l);
  return true;
}

// Reports no failure: a text that cannot be read stays empty and ReadChunk goes on with the next.
void CGtrReportStore::ReadDefectText(CFile& file, std::string& out) {
  out.clear();
  std::uint32_t n = 0;
  if (!Have(file, ChunkEnd(), 4) || !RecordIo::ReadU32(file, n))
    return;
  if (!Have(file, ChunkEnd(), n)) {
    // Its bytes end with the chunk: nothing after it can be read.
    MoveToEnd(file);
    return;
  }
  char bytes[kDefectTextBytes - 1];
  // Of 100 bytes 79 are kept, and the seek below passes the other 21, so that the next length
  // field is found.
  const std::uint32_t kept = std::min<std::uint32_t>(n, sizeof bytes);
  if (!RecordIo::ReadExact(file, bytes, kept))
    return;
  out.assign(bytes, std::find(bytes, bytes + kept, '\0'));
  file.Seek(static_cast<LONGLONG>(n - kept), CFile::current);
}

int CGtrReportStore::ReadChunk(CFile& file) {
  // Cleared first, so that a read that fails on the way does not leave the store marked as holding
  // data.
  HabeDatenErhalten(false);
  if (!ReadChunkInfo(file))
    return 0;
  std::uint32_t version = 0;
  if (!Have(file, ChunkEnd(), 4) || !RecordIo::ReadU32(file, version))
    return Fail(CStorageException::UnexpectedEof, ReportStoreFile::kUnexpectedEof);
  // Thrown directly and not through Fail, so the exception switch has no influence here.
  if (version >= 6)
    throw CStorageException(CStorageException::UnknownVersion, L"Unbekannte Daten-Version", Where());
  // TextDekomprimieren goes by this version, so it must be set before ReadPacked.
  m_payloadVersion = version;
  ResizeDefects(0);
  if (!ReadPacked(file))
    return Fail(CStorageException::UnexpectedEof, ReportStoreFile::kUnexpectedEof);
  std::uint32_t n = 0;
  if (version >= 1) {
    // The count is checked against the bytes left before the table is sized by it. The product is
    // formed in 64 bits and cannot wrap for a 32-bit n.
    if (!Have(file, ChunkEnd(), 4) || !RecordIo::ReadU32(file, n) ||
        !Have(file, ChunkEnd(), n * ReportStoreFile::DefectBytes(version)))
      return Fail(CStorageException::UnexpectedEof, ReportStoreFile::kUnexpectedEof);
    ResizeDefects(n);
    for (std::int32_t& v : m_codes)
      if (!RecordIo::ReadI32(file, v))
        return Fail(CStorageException::UnexpectedEof, ReportStoreFile::kUnexpectedEof);
  }
  if (version >= 2) {
    for (std::size_t i = 0; i < m_numbers.size(); ++i) {
      if (!RecordIo::ReadF32(file, m_numbers[i]))
        return Fail(CStorageException::UnexpectedEof, ReportStoreFile::kUnexpectedEof);
      if (std::isnan(m_numbers[i])) {
        // Number i belongs to defect i / 3, whose code is at i / 3 * 3: number 7 is defect 2 with
        // its code at index 6.
        PrWin::Output(PrWin::General, L"Defect %d (code %d) has an illegal number; 0 is taken.\n",
                      static_cast<int>(i / 3), m_codes[i / 3 * 3]);
        m_numbers[i] = 0;
      }
    }
    const auto readTexts = [&](std::initializer_list<Text> kinds) {
      for (std::size_t i = 0; i < n; ++i)
        for (const Text kind : kinds)
          ReadDefectText(file, m_texts[kind][i]);
    };
    // Stored defect by defect, three texts each. Texts of later versions follow as blocks of their
    // own, so the order of these calls is the file layout.
    readTexts({kMode, kChannel, kLocation});
    if (version >= 3)
      readTexts({kDefectText});
    if (version >= 4)
      readTexts({kInstrument, kParameter, kUnit});
  }
  // A long text alone does not count as data.
  HabeDatenErhalten(n > 0 || !m_short.empty());
  AdvanceToSubchunk(file);
  return ReadSubchunks(file);
}

int CGtrReportStore::WriteChunk(CFile& file, int withSubchunks) {
  // Puts out the header only. Its length is entered by NoteWritten once the payload and the
  // subchunks are behind it.
  const int result = CStoreModule::WriteChunk(file, 0);
  // From here on the store counts as the newest version, even if its contents came from an older
  // payload.
  m_payloadVersion = kPayloadVersion;
  RecordIo::WriteU32(file, m_payloadVersion);
  RecordIo::WriteU32(file, m_shortCapacity);
  RecordIo::WriteU32(file, m_longCapacity);
  m_packed.clear();
  m_packCapacity = std::max(m_packCapacity, m_shortCapacity + m_longCapacity);
  TextKomprimieren(m_packed, m_short);
  TextKomprimieren(m_packed, m_long);
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(m_packed.size()));
  file.Write(m_packed.data(), static_cast<UINT>(m_packed.size()));
  const std::size_t n = static_cast<std::size_t>(FehlerAnzahl());
  RecordIo::WriteU32(file, static_cast<std::uint32_t>(n));
  for (const std::int32_t v : m_codes)
    RecordIo::WriteU32(file, static_cast<std::uint32_t>(v));
  for (const float v : m_numbers)
    RecordIo::WriteF32(file, v);
  const auto writeTexts = [&](std::initializer_list<Text> kinds) {
    for (std::size_t i = 0; i < n; ++i)
      for (const Text kind : kinds) {
        const std::string& text = m_texts[kind][i];
        RecordIo::WriteU32(file, static_cast<std::uint32_t>(text.size()));
        if (!text.empty())
          file.Write(text.data(), static_cast<UINT>(text.size()));
      }
  };
  writeTexts({kMode, kChannel, kLocation});
  writeTexts({kDefectText});
  writeTexts({kInstrument, kParameter, kUnit});
  // Subchunks come last, because their offset is taken from the file position behind the payload.
  return withSubchunks ? result & WriteSubchunks(file) : result;
}

void CGtrReportStore::ChunkInfoSetzen(CGtrDataChunkInfo* info) const {
  StoreChunkInfoSetzen(info, StartImFile(), 4, HasData(), UserIfName());
}

void CGtrReportStore::ResetContent() {
  CStoreModule::ResetContent();
  m_short.clear();
  m_long.clear();
  m_packed.clear();
  ResizeDefects(0);
}

