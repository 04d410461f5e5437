#include "varnholt/format/GtrExtraktor.h"

#include <algorithm>
#include <cstring>

#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "varnholt/format/ChunkStore.h"
#include "varnholt/format/CurveStore.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/ProtocolStore.h"
#include "varnholt/format/ReportStore.h"
#include "varnholt/format/StoreWunekModule.h"
#include "varnholt/format/TrackStores.h"

namespace {

constexpr INT_PTR kFirstPoolSize = 16;
constexpr std::uint32_t kMainInstanceCode = 886221;
const wchar_t kWhere[] = L"CGtrExtraktor";

std::uint32_t MainDType() { return DTypeFromText("Gtr "); }

// The header at the position, the position kept; false for a short read.
bool PeekHeader(CFile& file, CChunkHeader& header, UINT& got) {
  std::uint8_t bytes[CChunkHeader::kSize] = {};
  got = file.Read(bytes, sizeof bytes);
  if (got)
    file.Seek(-static_cast<LONGLONG>(got), CFile::current);
  header = CChunkHeader::FromBytes(bytes);
  return got == sizeof bytes;
}

}  // namespace

// ------------------------------------------------------------ index

CGtrChunkInfo* CGtrExtraktor::NeuerEintrag() {
  if (m_poolUsed == m_poolCapacity) {
    const INT_PTR capacity = m_poolCapacity ? 2 * m_poolCapacity : kFirstPoolSize;
    auto** pool = new CGtrChunkInfo*[static_cast<std::size_t>(capacity)]();
    std::copy(m_pool, m_pool + m_poolUsed, pool);
    delete[] m_pool;
    m_pool = pool;
    m_poolCapacity = capacity;
  }
  CGtrChunkInfo*& slot = m_pool[m_poolUsed++];
  if (!slot)
    slot = new CGtrChunkInfo;
  // The base type stays, as Empty keeps it.
  slot->Empty();
  slot->time = 0;
  return slot;
}

void CGtrExtraktor::InhaltLeeren() {
  m_entries.RemoveAll();
  m_poolUsed = 0;
}

CGtrChunkInfo* CGtrExtraktor::NaechsterEintrag(POSITION& position) const {
  if (!position)
    AfxThrowInvalidArgException();
  return m_entries.GetNext(position);
}

CGtrChunkInfo* CGtrExtraktor::ErsterEintrag() const { return m_entries.IsEmpty() ? nullptr : m_entries.GetHead(); }

CGtrChunkInfo* CGtrExtraktor::EintragBeiIndex(unsigned i) const {
  const POSITION at = m_entries.FindIndex(static_cast<INT_PTR>(i));
  return at ? m_entries.GetAt(at) : nullptr;
}

std::int64_t CGtrExtraktor::ChunksDurchnummerieren(std::int64_t first) {
  const std::int64_t found = ArchivBesichtigen();
  if (found >= 1) {
    std::int64_t number = first;
    for (POSITION p = m_entries.GetHeadPosition(); p;)
      m_entries.GetNext(p)->number = number++;
  }
  return found;
}

bool CGtrExtraktor::FilterPasst(const CGtrChunkInfo& entry, const CGtrChunkInfo& filter, std::int64_t until,
                                bool useTime) {
  if (filter.result != 2 && filter.result != entry.result)
    return false;
  if (filter.kind != 0 && filter.kind != entry.kind)
    return false;
  if (filter.testProperties != 0 && (filter.testProperties & entry.testProperties) == 0)
    return false;
  for (auto [f, e] : {std::pair{&filter.type, &entry.type}, std::pair{&filter.baseType, &entry.baseType},
                      std::pair{&filter.serial, &entry.serial}, std::pair{&filter.bench, &entry.bench},
                      std::pair{&filter.line, &entry.line}})
    if (!f->IsEmpty() && *f != *e)
      return false;
  return !useTime || (filter.time <= entry.time && entry.time <= until);
}

void CGtrExtraktor::FillEntry(CGtrChunkInfo& entry) const {
  entry.position = m_main->StartImFile();
  entry.type = m_main->Typ();
  entry.baseType = m_main->Basistyp();
  entry.serial = m_main->SerienNr();
  entry.bench = m_main->Pruefstand();
  entry.line = m_main->Prueflinie();
  entry.result = m_main->Bewertung();
  entry.kind = m_main->MessungArt();
  entry.testProperties = m_main->TestProperties();
  entry.time = m_main->Zeitpunkt();
}

void CGtrExtraktor::HandOverSwitch() {
  if (m_main)
    m_main->ExceptionsWerfen(m_exceptions);
}

std::uint32_t CGtrExtraktor::CodepageIni() const {
  const std::uint32_t current = m_main->AnsiCodepage();
  CResourceSea* application = CSeaBase::ApplicationSea();
  if (!application)
    return current;
  return static_cast<std::uint32_t>(
      application->LookupGetInt(L"UseAnsiCodepage", 0, static_cast<int>(current)));
}

// ------------------------------------------------------------ opening

bool CGtrExtraktor::ArchivSetzen(const CString& path) {
  ArchivSchliessen();
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
    return false;
  m_path = path;
  return true;
}

bool CGtrExtraktor::ArchivOeffnenWennNichtOffen(CString path) {
  if (m_open && m_path == path)
    return true;
  return ArchivOeffnen(path);
}

bool CGtrExtraktor::ArchivOeffnen(CString path, CGtrChunkInfo* first) {
  ArchivSchliessen();
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
    if (m_exceptions)
      throw CStorageException(CStorageException::FileMissing, L"File not found: " + path, kWhere);
    return false;
  }
  m_path = path;
  DWORD error = ERROR_SUCCESS;
  if (!m_file.Oeffnen(path, CGtrArchivDatei::Zugriff::Lesen, error)) {
    m_path.Empty();
    if (m_exceptions) {
      wchar_t system[1000] = {};
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, system, 1000,
                     nullptr);
      CString text;
      text.Format(L"Couldn't open file \"%s\": %s (%d)", path.GetString(), system, static_cast<int>(error));
      throw CStorageException(CStorageException::FileMissing, text, kWhere);
    }
    return false;
  }
  m_open = true;
  m_editing = false;
  CheckForProjectInfoChunk();
  if (!first)
    return true;
  if (!m_main || !m_probe) {
    if (m_exceptions)
      throw CStorageException(CStorageException::NotInitialised, L"MainChunk not initialized", kWhere);
    return false;
  }
  m_main->SetAnsiCodepage(CodepageIni());
  return ErstenEintragLesen(*first);
}

// The first measurement's entry; the archive is closed when it cannot be read.
bool CGtrExtraktor::ErstenEintragLesen(CGtrChunkInfo& first) {
  HandOverSwitch();
  SkipAnalyserChunks();
  if (m_main->ReadChunkData(m_file) != 1) {
    ArchivSchliessen();
    return false;
  }
  FillEntry(first);
  m_file.Seek(0, CFile::begin);
  return true;
}

bool CGtrExtraktor::ArchivOeffnenAusSpeicher(const std::uint8_t* bytes, std::size_t size, CGtrChunkInfo* first) {
  ArchivSchliessen();
  m_file.AusSpeicher(bytes, size);
  m_open = true;
  m_editing = false;
  m_path = L"(memory)";
  CheckForProjectInfoChunk();
  if (!first)
    return true;
  return m_main && ErstenEintragLesen(*first);
}

bool CGtrExtraktor::CheckForProjectInfoChunk() {
  if (!m_projectInfo || !m_projectProbe)
    return false;
  m_projectInfo->ResetZusatzinfos();
  const ULONGLONG start = m_file.GetPosition();
  m_firstChunk = start;
  if (!m_projectProbe->TestForWunekChunk(m_file))
    return false;
  CStoreWunekModule::InfoList pairs;
  m_projectProbe->LeseProjektInfo(m_file, pairs);
  for (const auto& [key, value] : pairs)
    m_projectInfo->ZusatzInfoSetzen(key, value);
  // The project info ends 20 bytes behind its length.
  m_file.Seek(static_cast<LONGLONG>(start + 20 + m_projectProbe->Header().length), CFile::begin);
  m_firstChunk = m_file.GetPosition();
  return true;
}

// Any analyser chunk is passed over, whatever its types: the probe only
// recognises the header.
void CGtrExtraktor::SkipAnalyserChunks() {
  for (;;) {
    const std::uint64_t start = m_file.GetPosition();
    std::uint8_t bytes[CWunekHeader::kSize];
    const UINT got = m_file.Read(bytes, sizeof bytes);
    m_file.Seek(static_cast<LONGLONG>(start), CFile::begin);
    const CWunekHeader h = CWunekHeader::FromBytes(bytes);
    if (got < sizeof bytes || !h.IsRecognised())
      return;
    PrWin::Output(PrWin::General, m_exceptions ? PrWin::Plain : PrWin::Notice,
                  L"Skipping WUNEK chunk at %d in archive %s\n", static_cast<int>(start), m_path);
    const bool projectInfo = h.dtype == DTypeFromText("PInf") && h.subtype == DTypeFromText("LIST");
    const std::uint64_t end = start + h.length + (projectInfo ? CWunekHeader::kSize : 0);
    m_file.Seek(static_cast<LONGLONG>(std::min<std::uint64_t>(end, m_file.GetLength())), CFile::begin);
    if (end >= m_file.GetLength())
      return;
  }
}

// ------------------------------------------------------------ scanning

std::int64_t CGtrExtraktor::ArchivBesichtigen() {
  if (!m_main) {
    if (m_exceptions)
      throw CStorageException(CStorageException::NotInitialised, L"MainChunk not initialized", kWhere);
    return 0;
  }
  HandOverSwitch();
  if (!m_open)
    return 0;
  InhaltLeeren();
  m_main->SetAnsiCodepage(CodepageIni());
  // Every scan lists the whole archive, from its first chunk.
  m_file.Seek(static_cast<LONGLONG>(m_firstChunk), CFile::begin);
  int deletedCount = 0;
  // The list resynchronises behind damage: what stands after it is listed.
  while (FindeNaechstenMainChunk(deletedCount, true)) {
    CGtrChunkInfo* entry = NeuerEintrag();
    FillEntry(*entry);
    m_entries.AddTail(entry);
    m_main->MoveToEnd(m_file);
  }
  const INT_PTR count = m_entries.GetCount();
  return count > 0 ? count : deletedCount;
}

bool CGtrExtraktor::FindeNaechstenMainChunk(int& deletedCount, bool resync) {
  if (!m_main || !m_open)
    return false;
  for (;;) {
    SkipAnalyserChunks();
    const std::uint64_t pos = m_file.GetPosition();
    CChunkHeader header;
    UINT got = 0;
    const bool whole = PeekHeader(m_file, header, got);
    if (got == 0)
      return false;
    bool damaged = false;
    if (whole && header.IsPlausible()) {
      if (header.dtype != MainDType()) {
        // A chunk that reaches past the end is damage, not a chunk to skip.
        if (header.length > m_file.GetLength() - pos) {
          damaged = true;
        } else {
          PrWin::Output(PrWin::General, PrWin::Warning,
                        L"CGtrExtraktor::FindeNaechstenMainChunk(): unexpected chunk '%s' at file position %d in "
                        L"\u2018%s\u2019.\n",
                        DTypeText(header.dtype), static_cast<int>(pos), m_path);
          m_file.Seek(static_cast<LONGLONG>(pos + header.length), CFile::begin);
          continue;
        }
      } else if (m_main->ReadChunkData(m_file) == 1) {
        if (!m_main->IstGeloescht())
          return true;
        m_main->MoveToEnd(m_file);
        --deletedCount;
        continue;
      } else {
        // A main header whose payload cannot be read is damage too.
        damaged = true;
      }
    } else {
      damaged = true;
    }
    if (damaged)
      PrWin::Output(PrWin::General, PrWin::Warning,
                    L"CGtrExtraktor::FindeNaechstenMainChunk(): chunk structure corrupted at file position %d in "
                    L"\u2018%s\u2019.\n",
                    static_cast<int>(pos), m_path);
    if (!resync)
      return false;
    m_file.Seek(static_cast<LONGLONG>(pos), CFile::begin);
    if (!SeekNextChunk(kMainInstanceCode, MainDType(), m_file))
      return false;
  }
}

// The search starts one byte behind the position and accepts only a header
// that starts behind it, so that a damaged header is never found again.
bool CGtrExtraktor::SeekNextChunk(std::uint32_t instanceCode, std::uint32_t dtype, CFile& file) {
  const std::uint64_t start = file.GetPosition();
  std::uint8_t pattern[8];
  StoreU32(pattern, instanceCode);
  StoreU32(pattern + 4, dtype);
  // The pattern stands 8 bytes into the header.
  constexpr std::size_t kPiece = 256 * 1024;
  std::vector<std::uint8_t> window(kPiece + 8);
  std::uint64_t at = start + 1 + 8;
  std::size_t carried = 0;
  file.Seek(static_cast<LONGLONG>(at), CFile::begin);
  for (;;) {
    const UINT got = file.Read(window.data() + carried, static_cast<UINT>(kPiece));
    const std::size_t filled = carried + got;
    if (filled < sizeof pattern)
      break;
    const std::uint8_t* first = window.data();
    const std::uint8_t* last = window.data() + filled - sizeof pattern;
    for (const std::uint8_t* p = first; p <= last;) {
      p = static_cast<const std::uint8_t*>(std::memchr(p, pattern[0], static_cast<std::size_t>(last - p) + 1));
      if (!p)
        break;
      if (std::memcmp(p, pattern, sizeof pattern) == 0) {
        const std::uint64_t headerStart = at + static_cast<std::uint64_t>(p - first) - 8;
        file.Seek(static_cast<LONGLONG>(headerStart), CFile::begin);
        return true;
      }
      ++p;
    }
    if (got == 0)
      break;
    // The last 7 bytes may begin a pattern that the next piece completes.
    const std::size_t keep = std::min<std::size_t>(filled, sizeof pattern - 1);
    std::memmove(window.data(), window.data() + filled - keep, keep);
    at += filled - keep;
    carried = keep;
  }
  file.Seek(static_cast<LONGLONG>(start), CFile::begin);
  return false;
}

// ------------------------------------------------------------ loading

bool CGtrExtraktor::ReadMainPayload(std::uint64_t position) {
  m_file.Seek(static_cast<LONGLONG>(position), CFile::begin);
  HandOverSwitch();
  return m_main->ReadChunkData(m_file) == 1;
}

bool CGtrExtraktor::ChunkExtrahieren(const CGtrChunkInfo* entry) {
  if (!m_main || !m_open || !entry)
    return false;
  m_file.Seek(static_cast<LONGLONG>(entry->position), CFile::begin);
  HandOverSwitch();
  // A store whose chunk this measurement lacks must not show the previous
  // measurement's data.
  m_main->ResetContent();
  return m_main->ReadChunk(m_file) == 1;
}

bool CGtrExtraktor::ChunkExtrahierenAusFile(CString path, const CGtrChunkInfo* entry) {
  if (!ArchivOeffnen(path))
    return false;
  const bool done = ChunkExtrahieren(entry);
  ArchivSchliessen();
  return done;
}

bool CGtrExtraktor::MainChunkExtrahieren(std::uint64_t position, CGtrChunkInfo* out) {
  if (!m_main || !m_open)
    return false;
  m_file.Seek(static_cast<LONGLONG>(position), CFile::begin);
  if (!CStoreModuleBase::IsClassicChunk(m_file, "Gtr "))
    return false;
  HandOverSwitch();
  if (m_main->ReadChunk(m_file) != 1)
    return false;
  if (out) {
    FillEntry(*out);
    out->position = position;
  }
  return true;
}

bool CGtrExtraktor::MainChunkExtrahierenAusFile(CString path, std::uint64_t position, CGtrChunkInfo* out) {
  if (!ArchivOeffnen(path))
    return false;
  const bool done = MainChunkExtrahieren(position, out);
  ArchivSchliessen();
  return done;
}

bool CGtrExtraktor::DatenChunkExtrahieren(CStoreModule* store, std::uint64_t position) {
  if (!store || !m_open)
    return false;
  m_file.Seek(static_cast<LONGLONG>(position), CFile::begin);
  store->ExceptionsWerfen(m_exceptions);
  if (!store->CheckAcceptChunk(m_file))
    return false;
  return store->ReadChunk(m_file) == 1;
}

bool CGtrExtraktor::DatenChunkExtrahierenAusFile(CString path, CStoreModule* store, std::uint64_t position) {
  if (!ArchivOeffnen(path))
    return false;
  const bool done = DatenChunkExtrahieren(store, position);
  ArchivSchliessen();
  return done;
}

int CGtrExtraktor::KurvenChunkExtrahieren(CGtrDataChunkInfo* info, CCurveStore* curve, CString containerName) {
  if (!m_main || !info || !curve || !ChunkStoreByName(containerName) || !m_open)
    return 0;
  m_file.Seek(static_cast<LONGLONG>(info->position), CFile::begin);
  curve->ExceptionsWerfen(m_exceptions);
  return curve->ReadChunk(m_file);
}

int CGtrExtraktor::KurvenChunkExtrahierenAusFile(CString path, CGtrDataChunkInfo* info, CCurveStore* curve,
                                                 CString containerName) {
  if (!ArchivOeffnen(path))
    return 0;
  const int done = KurvenChunkExtrahieren(info, curve, containerName);
  ArchivSchliessen();
  return done;
}

int CGtrExtraktor::ProtokollChunkExtrahieren(CGtrDataChunkInfo* info) {
  if (!m_main || !m_protocol || !info || !m_open)
    return 0;
  m_file.Seek(static_cast<LONGLONG>(info->position), CFile::begin);
  m_protocol->ExceptionsWerfen(m_exceptions);
  return m_protocol->ReadChunk(m_file);
}

int CGtrExtraktor::ReportChunkExtrahieren(CGtrDataChunkInfo* info) {
  if (!m_main || !m_defectReports || !info || !m_open)
    return 0;
  m_file.Seek(static_cast<LONGLONG>(info->position), CFile::begin);
  m_defectReports->ExceptionsWerfen(m_exceptions);
  return m_defectReports->ReadChunk(m_file);
}

int CGtrExtraktor::ProtokollChunkExtrahierenAusFile(CString path, CGtrDataChunkInfo* info) {
  if (!ArchivOeffnen(path))
    return 0;
  const int done = ProtokollChunkExtrahieren(info);
  ArchivSchliessen();
  return done;
}

int CGtrExtraktor::ReportChunkExtrahierenAusFile(CString path, CGtrDataChunkInfo* info) {
  if (!ArchivOeffnen(path))
    return 0;
  const int done = ReportChunkExtrahieren(info);
  ArchivSchliessen();
  return done;
}

// ------------------------------------------------------------ the stores

bool CGtrExtraktor::ExceptionsWerfen(bool on) {
  const bool before = m_exceptions;
  m_exceptions = on;
  return before;
}

void CGtrExtraktor::SetStorageDebugVerbose(bool on) { CChunkStore::StorageDebugVerbose = on; }

bool CGtrExtraktor::StorageDebugVerbose() { return CChunkStore::StorageDebugVerbose; }

CStoreModule* CGtrExtraktor::EinzelDatenChunk(int kind) const {
  switch (kind) {
    case 4:
      return m_vmc;
    case 5:
      return m_mcc;
    case 6:
      return m_vms;
    default:
      return nullptr;
  }
}

CModule* CGtrExtraktor::FindStoreModule(const wchar_t* className) const {
  if (!m_main || !className)
    return nullptr;
  if (CString(m_main->GetRuntimeClass()->m_lpszClassName) == className)
    return m_main;
  return m_main->SubModules().FindModuleByClassName(className);
}

CChunkStore* CGtrExtraktor::ChunkStoreByName(const wchar_t* instance) const {
  for (POSITION p = m_curveContainers.GetHeadPosition(); p;) {
    CModule* module = m_curveContainers.GetNextModule(p);
    if (module->InstanceName() == instance)
      return StoreCast<CChunkStore>(module);
  }
  return nullptr;
}

void CGtrExtraktor::ValidateCCListe() {
  if (!m_main)
    return;
  CModuleList& children = m_main->SubModules();
  for (POSITION p = children.GetHeadPosition(); p;) {
    CModule* child = children.GetNextModule(p);
    if (StoreCast<CChunkStore>(child) && !ChunkStoreByName(child->InstanceName()))
      m_curveContainers.AddModule(child);
  }
}

void CGtrExtraktor::KurvendatenSollenGelesenWerden(bool read, bool emptyLists, bool spectrograms) {
  for (POSITION p = m_curveContainers.GetHeadPosition(); p;) {
    auto* container = StoreCast<CChunkStore>(m_curveContainers.GetNextModule(p));
    if (!container)
      continue;
    container->SollKurvenDatenLesen(read);
    if (emptyLists)
      container->ListeLeeren();
  }
  if (m_tracks) {
    m_tracks->SpektrogrammeAuslesen(read && spectrograms);
    if (emptyLists)
      m_tracks->VmsListeLeeren();
  }
}
