#include "varnholt/format/MainChunkStore.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cwchar>
#include <ctime>
#include <string>

#include "cadrimo/CommandNames.h"
#include "dovrane/DateTimeFormat.h"
#include "varnholt/format/ChunkInfo.h"
#include "varnholt/format/StoreQueries.h"
#include "cadrimo/TestState.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CMainChunkStore, CStoreModule)
IMPLEMENT_DYNCREATE(CGtrChunkStore, CMainChunkStore)

namespace {

const wchar_t kDeletedMark[] = L"@@@ GELOESCHT @@@ ";
constexpr int kDeletedMarkChars = 17;
// Where the time stands behind the header: version marker, version, type.
constexpr unsigned kTimeOffset = CChunkHeader::kSize + 1 + 4 + CMainChunkStore::kTypeField;

void PutU32(CFile& file, std::uint32_t v) {
  std::uint8_t bytes[4];
  StoreU32(bytes, v);
  file.Write(bytes, 4);
}

void PutU32(std::vector<std::uint8_t>& block, std::uint32_t v) {
  std::uint8_t bytes[4];
  StoreU32(bytes, v);
  block.insert(block.end(), bytes, bytes + 4);
}

// The UTF-8 form cut to at most n bytes, at a character boundary.
std::string CutText(const CString& text, std::size_t n) { return CutUtf8(EncodeUtf8(text), n); }

// A fixed field: the text, zero-filled up to width.
void PutFixed(std::vector<std::uint8_t>& out, const std::string& bytes, std::size_t width) {
  out.insert(out.end(), bytes.begin(), bytes.end());
  out.insert(out.end(), width - bytes.size(), 0);
}

void PutFixed(CFile& file, const std::string& bytes, std::size_t width) {
  std::vector<std::uint8_t> field;
  PutFixed(field, bytes, width);
  file.Write(field.data(), static_cast<UINT>(field.size()));
}

}  // namespace

// ------------------------------------------------------------ CMainChunkStore

CMainChunkStore::CMainChunkStore(const char dtype[4]) : CStoreModule(dtype) {}

CMainChunkStore::~CMainChunkStore() = default;

void CMainChunkStore::Create(const CString& instanceName, CModule* parent) {
  CStoreModule::Create(instanceName, parent);
  m_time = static_cast<std::int64_t>(std::time(nullptr));
}

void CMainChunkStore::PufferAufblasen(std::size_t size) {
  if (m_data.size() < size)
    m_data.assign(size, 0);
}

bool CMainChunkStore::ReadWithin(CFile& file, void* bytes, std::uint32_t n) {
  const std::uint64_t pos = file.GetPosition();
  const std::uint64_t end = ChunkEnd();
  if (pos > end || n > end - pos || file.Read(bytes, n) < n)
    return Fail(CStorageException::UnexpectedEof, L"Unexpected EOF in ReadChunkData");
  return true;
}

int CMainChunkStore::ReadChunkData(CFile& file) {
  m_headerRead = ReadChunkInfo(file);
  if (!m_headerRead)
    return 0;
  m_payloadVersion = 0;
  std::uint8_t marker = 0;
  if (!ReadWithin(file, &marker, 1))
    return 0;
  if (marker != 0) {
    file.Seek(-1, CFile::current);
  } else {
    std::uint8_t bytes[4];
    if (!ReadWithin(file, bytes, 4))
      return 0;
    m_payloadVersion = LoadU32(bytes);
  }
  if (m_payloadVersion >= 4)
    throw CStorageException(CStorageException::UnknownVersion, L"Archive file version beyond this software version!",
                            Where());
  const std::uint32_t codePage = m_payloadVersion < 3 ? m_ansiCodepage : CP_UTF8;
  SetArchiveCodepage(codePage);

  std::uint8_t fixed[kTypeField + 8];
  if (!ReadWithin(file, fixed, sizeof fixed))
    return 0;
  m_type = DecodeText(reinterpret_cast<const char*>(fixed), kTypeField, codePage);
  m_time = LoadU32(fixed + kTypeField);
  const std::uint32_t length = LoadU32(fixed + kTypeField + 4);
  m_data.clear();
  if (length > 0) {
    const std::uint64_t pos = file.GetPosition();
    if (pos > ChunkEnd() || length > ChunkEnd() - pos)
      return Fail(CStorageException::UnexpectedEof, L"Unexpected EOF in ReadChunkData");
    m_data.resize(length);
    if (!ReadWithin(file, m_data.data(), length))
      return 0;
  }
  if (m_payloadVersion == 1) {
    std::uint8_t bytes[4];
    if (!ReadWithin(file, bytes, 4))
      return 0;
    const std::uint32_t skipped = LoadU32(bytes);
    const std::uint64_t pos = file.GetPosition();
    if (pos > ChunkEnd() || skipped > ChunkEnd() - pos)
      return Fail(CStorageException::UnexpectedEof, L"Unexpected EOF in ReadChunkData");
    file.Seek(static_cast<LONGLONG>(skipped), CFile::current);
  }
  m_baseTables.ResetContent();
  if (m_payloadVersion >= 2) {
    try {
      m_baseTables.ReadData(file);
    } catch (CFileException* e) {
      // A short or broken table is a short payload.
      e->Delete();
      return Fail(CStorageException::UnexpectedEof, L"Unexpected EOF in ReadChunkData");
    }
    if (file.GetPosition() > ChunkEnd())
      return Fail(CStorageException::UnexpectedEof, L"Unexpected EOF in ReadChunkData");
  }
  HabeDatenErhalten(true);
  return 1;
}

int CMainChunkStore::ReadChunk(CFile& file) {
  try {
    if (!ReadChunkData(file)) {
      HabeDatenErhalten(false);
      if (m_headerRead)
        MoveToEnd(file);
      return 0;
    }
    AdvanceToSubchunk(file);
    return ReadSubchunks(file);
  } catch (const CStorageException& e) {
    if (e.Code() != CStorageException::UnknownVersion)
      throw;
    PrWin::Output(FormatStorageString1(IDS_NEWER_ARCHIVE_VERSION, e.Where()), PrWin::General, PrWin::Warning);
    return 0;
  }
}

int CMainChunkStore::WriteChunkData(CFile& file) {
  m_payloadVersion = kPayloadVersion;
  SetArchiveCodepage(CP_UTF8);
  const std::uint8_t marker = 0;
  file.Write(&marker, 1);
  PutU32(file, kPayloadVersion);
  PutFixed(file, CutText(m_type, kTypeField - 1), kTypeField);
  PutU32(file, static_cast<std::uint32_t>(m_time));
  PutU32(file, static_cast<std::uint32_t>(m_data.size()));
  if (!m_data.empty())
    file.Write(m_data.data(), static_cast<UINT>(m_data.size()));
  m_baseTables.WriteData(file);
  return 1;
}

int CMainChunkStore::WriteChunk(CFile& file, int withSubchunks) {
  int result = CStoreModule::WriteChunk(file, 0);
  result &= WriteChunkData(file);
  return withSubchunks ? result & WriteSubchunks(file) : result;
}

void CMainChunkStore::EndChunk(CFile& file) {
  m_time = McGetInsertCandidateTimeX();
  CStoreModule::EndChunk(file);
  // Only the time may differ from the payload written: rewriting the whole
  // payload after the base tables grew would overwrite the first subchunk.
  const ULONGLONG end = file.GetPosition();
  file.Seek(static_cast<LONGLONG>(StartImFile() + kTimeOffset), CFile::begin);
  PutU32(file, static_cast<std::uint32_t>(m_time));
  file.Seek(static_cast<LONGLONG>(end), CFile::begin);
}

void CMainChunkStore::FillMainDataContent(const wchar_t* type) {
  HabeDatenErhalten(true);
  m_type = type ? CString(type) : McGetType();
  m_time = McGetInsertCandidateTimeX();
  m_data.clear();
  m_baseTables.CopyBaseTables();
}

CString CMainChunkStore::ZeitText() const {
  return DateTimeFormat_Imp::UserDefaultFormat(CTime(m_time), DateTimeFormat_Imp::dtf_DateTimeNoSeconds);
}

void CMainChunkStore::ZeitText(const CString& text) {
  int hour = 12, minute = 0, day = 1, month = 1, year = 1980;
  std::swscanf(text.GetString(), L"%d:%d, %d.%d.%d", &hour, &minute, &day, &month, &year);
  if (year < 1900)
    year += 2000;
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour >= 24 || minute < 0 ||
      minute >= 60)
    AfxThrowInvalidArgException();
  std::int64_t time = 0;
  try {
    time = CTime(year, month, day, hour, minute, 0).GetTime();
  } catch (COleException* e) {
    e->Delete();
    AfxThrowInvalidArgException();
  }
  m_time = time;
}

namespace {

bool AnyModeData(const CModule& module, int modeId, const CString& modeName) {
  const CModuleList& children = module.SubModules();
  for (POSITION p = children.GetHeadPosition(); p;) {
    const CModule* child = children.GetNextModule(p);
    if (const auto* source = dynamic_cast<const CModeDataSource*>(child);
        source && source->HatDatenFuerMode(modeId, modeName))
      return true;
    if (AnyModeData(*child, modeId, modeName))
      return true;
  }
  return false;
}

}  // namespace

bool CMainChunkStore::HatDatenFuerMode(int modeId, const CString& modeName) const {
  return AnyModeData(*this, modeId, modeName);
}

CString CMainChunkStore::LengthText(std::uint32_t length) {
  CString text;
  if (length < 1000000)
    text.Format(L"%d.%03d", static_cast<int>(length / 1000), static_cast<int>(length % 1000));
  else
    text.Format(L"%d.%03d.%03d", static_cast<int>(length / 1000000), static_cast<int>(length / 1000 % 1000),
                static_cast<int>(length % 1000));
  return text;
}

CString CMainChunkStore::LengthVersionLine() const {
  CString text;
  text.Format(L"\n\nChunkl\u00e4nge: %s, Start im File: %I64u\nDaten-Version: %d\n", LengthText(ChunkLength()).GetString(),
              static_cast<unsigned long long>(StartImFile()), static_cast<int>(m_payloadVersion));
  return text;
}

CString CMainChunkStore::PopupText() const {
  CString text = InfoText();
  text.AppendFormat(L"\nMainChunkStore\n\nTyp: %s\nZeit: %s\nDaten: %u", m_type.GetString(), ZeitText().GetString(),
                    static_cast<unsigned>(m_data.size()));
  return text + LengthVersionLine();
}

void CMainChunkStore::ResetContent() {
  CStoreModule::ResetContent();
  m_type.Empty();
  m_baseTables.ResetContent();
  CModuleList& children = SubModules();
  for (POSITION p = children.GetHeadPosition(); p;)
    if (auto* child = dynamic_cast<CStoreModule*>(children.GetNextModule(p)))
      child->ResetContent();
}

bool CMainChunkStore::IstGeloescht() const { return m_type.Left(kDeletedMarkChars) == CString(kDeletedMark).Left(kDeletedMarkChars); }

void CMainChunkStore::SetzeGeloescht() { m_type = CString(kDeletedMark) + m_type; }

void CMainChunkStore::GeloeschtZurueck() { m_type = m_type.Mid(kDeletedMarkChars + 1); }

// ------------------------------------------------------------ CGtrChunkStore

CGtrChunkStore::CGtrChunkStore() : CMainChunkStore("Gtr ") {}

void CGtrChunkStore::Create(const CString& instanceName, CModule* parent) {
  CMainChunkStore::Create(instanceName, parent);
  m_serial = mcNeutralSerialIdent;
}

CString CGtrChunkStore::BewertungTextLaden(std::uint32_t result) {
  if (result <= 3)
    return LoadStorageString(IDS_RESULT_FIRST + result);
  CString text;
  text.Format(LoadStorageString(IDS_RESULT_OTHER), static_cast<int>(result));
  return text;
}

void CGtrChunkStore::BewertungSetzen(std::uint32_t result) {
  m_result = result;
  m_resultText = BewertungTextLaden(result);
}

void CGtrChunkStore::MessungDatenSetzen(std::int64_t time, const CString& type, const CString& baseType,
                                        const CString& bench, const CString& serial) {
  SetZeitpunkt(time);
  SetTyp(type);
  m_baseType = baseType;
  m_bench = bench;
  m_serial = serial;
}

void CGtrChunkStore::FillMainDataContent(const wchar_t* type) {
  CMainChunkStore::FillMainDataContent(type);
  HabeDatenErhalten(false);
  m_serial = McGetSerial();
  m_baseType = McGetBaseType();
  m_bench = McGetPlatformName();
  m_line = CSeaBase::ProjectName();
  m_kind = static_cast<std::uint32_t>(McGetArtDerMessung());
  m_testProperties = static_cast<std::uint32_t>(McGetTestPropertyFlags());
  m_testCounter = 0;
  BewertungSetzen(static_cast<std::uint32_t>(McGetGlobalResult()));
  CResourceSea* application = CSeaBase::ApplicationSea();
  const CString passage =
      application ? application->LookupGetString(L"CandidatePassage", 0, CString()) : CString();
  if (!passage.IsEmpty()) {
    m_serial += L" (#" + passage + L")";
    m_testCounter = static_cast<std::uint32_t>(std::wcstoul(passage.GetString(), nullptr, 10));
  }
}

void CGtrChunkStore::MessungDatenSetzen(const CGtrChunkInfo* entry) {
  if (!entry)
    return;
  SetZeitpunkt(entry->time);
  SetTyp(entry->type);
  m_serial = entry->serial;
  m_baseType = entry->baseType;
  m_bench = entry->bench;
  m_line = entry->line;
  m_kind = entry->kind;
  m_testProperties = entry->testProperties;
  BewertungSetzen(entry->result);
}

CAdditionalInfoSource* CGtrChunkStore::InfoStore() {
  // The cached child may have left the list (a swap of the sub-stores).
  if (!m_infoStore || !SubModules().Find(m_infoStore))
    m_infoStore = GetStoreSubmodule("GtIS");
  return dynamic_cast<CAdditionalInfoSource*>(m_infoStore);
}

CString CGtrChunkStore::GetAdditionalInfo(const CString& key) {
  const CAdditionalInfoSource* info = InfoStore();
  return info ? info->ZusatzInfo(key, CString()) : CString();
}

CString CGtrChunkStore::PopupText() const {
  CString text = InfoText() + L"\n";
  text.AppendFormat(L"%s Info:\n%s [%s]\n%s\nBewertung: %s (%u)", UserIfName().GetString(), Typ().GetString(),
                    m_serial.GetString(), ZeitText().GetString(), m_resultText.GetString(),
                    static_cast<unsigned>(m_result));
  return text + LengthVersionLine();
}

namespace {

// A module of exactly the class anywhere below the module.
CModule* FindOfClass(CModule& module, const CRuntimeClass* runtimeClass) {
  CModuleList& children = module.SubModules();
  for (POSITION p = children.GetHeadPosition(); p;) {
    CModule* child = children.GetNextModule(p);
    if (child->GetRuntimeClass() == runtimeClass)
      return child;
  }
  for (POSITION p = children.GetHeadPosition(); p;)
    if (CModule* found = FindOfClass(*children.GetNextModule(p), runtimeClass))
      return found;
  return nullptr;
}

}  // namespace

void CGtrChunkStore::SubChunksTauschen(CMainChunkStore& other, CModuleList& saved) {
  CModuleList& own = SubModules();
  saved.RemoveAll();
  for (POSITION p = own.GetHeadPosition(); p;)
    saved.AddTail(own.GetNextModule(p));
  for (POSITION p = saved.GetHeadPosition(); p;) {
    CModule* mine = saved.GetNextModule(p);
    const CRuntimeClass* runtimeClass = mine->GetRuntimeClass();
    // The defect reports were merged into the own store before.
    if (CString(runtimeClass->m_lpszClassName) == L"CGtrReportStore")
      continue;
    if (CModule* theirs = FindOfClass(other, runtimeClass)) {
      own.RemoveModule(mine);
      own.AddHead(theirs);
    }
  }
}

void CGtrChunkStore::SubChunksZurueck(CModuleList& saved) {
  CModuleList& own = SubModules();
  own.RemoveAll();
  for (POSITION p = saved.GetHeadPosition(); p;)
    own.AddTail(saved.GetNextModule(p));
  saved.RemoveAll();
}

int CGtrChunkStore::ReadChunkData(CFile& file) {
  if (!CMainChunkStore::ReadChunkData(file))
    return 0;
  const unsigned codePage = ArchiveCodepage();
  std::uint8_t tail[2 * kFixedField + 4];
  if (!ReadWithin(file, tail, sizeof tail)) {
    HabeDatenErhalten(false);
    return 0;
  }
  m_serial = DecodeText(reinterpret_cast<const char*>(tail), kFixedField, codePage);
  m_bench = DecodeText(reinterpret_cast<const char*>(tail + kFixedField), kFixedField, codePage);
  BewertungSetzen(LoadU32(tail + 2 * kFixedField));
  m_baseType.Empty();
  m_line.Empty();
  m_kind = 1;
  m_testProperties = 0;
  m_testCounter = 0;
  m_blockVersion = 0;
  if (m_data.empty())
    return 1;
  if (!ParseBlock(codePage)) {
    HabeDatenErhalten(false);
    return 0;
  }
  return 1;
}

bool CGtrChunkStore::ParseBlock(unsigned codePage) {
  const std::uint8_t* block = m_data.data();
  const std::size_t size = m_data.size();
  auto shortBlock = [this] { return Fail(CStorageException::UnexpectedEof, L"Unexpected EOF in ReadChunkData"); };
  const auto text = [&](std::size_t at, std::size_t n) {
    return DecodeText(reinterpret_cast<const char*>(block + at), n, codePage);
  };
  if (size < 24)
    return shortBlock();
  m_blockVersion = LoadU32(block);
  if (m_blockVersion > 2)
    throw CStorageException(CStorageException::UnknownVersion, L"Unbekannte Daten-Version", Where());
  m_line = text(4, kFixedField);
  if (m_blockVersion == 0)
    return true;
  if (size < 56)
    return shortBlock();
  m_baseType = text(24, kFixedField);
  m_testCounter = LoadU32(block + 44);
  m_kind = LoadU32(block + 48);
  std::size_t at = 56;
  if (static_cast<std::int32_t>(LoadU32(block + 52)) >= static_cast<std::int32_t>(kFixedField)) {
    if (size < 56 + kSerialField)
      return shortBlock();
    m_serial = text(56, kSerialField - 1);
    at = 56 + kSerialField;
  }
  if (m_blockVersion == 1)
    return true;
  if (size - at < 8)
    return shortBlock();
  m_testProperties = LoadU32(block + at);
  at += 8;
  CString texts[5];
  for (CString& t : texts) {
    if (size - at < 4)
      return shortBlock();
    const std::uint32_t n = LoadU32(block + at);
    at += 4;
    if (n > size - at)
      return shortBlock();
    t = text(at, n);
    at += n;
  }
  // The deletion mark lives only in the fixed type field.
  const bool deleted = IstGeloescht();
  SetTyp(texts[0]);
  if (deleted && !IstGeloescht())
    SetzeGeloescht();
  m_serial = texts[1];
  m_bench = texts[2];
  m_line = texts[3];
  m_baseType = texts[4];
  return true;
}

void CGtrChunkStore::BuildBlock() {
  std::vector<std::uint8_t> block;
  block.reserve(8192);
  PutU32(block, 2);
  PutFixed(block, CutText(m_line, kFixedField), kFixedField);
  PutFixed(block, CutText(m_baseType, kFixedField), kFixedField);
  PutU32(block, m_testCounter);
  PutU32(block, m_kind);
  const std::string serial = EncodeUtf8(m_serial);
  const std::uint32_t serialCount = serial.size() + 1 <= kSerialField ? static_cast<std::uint32_t>(serial.size() + 1) : 0;
  PutU32(block, serialCount);
  if (serialCount >= kFixedField)
    PutFixed(block, serial, kSerialField);
  PutU32(block, m_testProperties);
  PutU32(block, 0);
  // The type without the deletion mark: the mark goes only into the fixed field.
  CString type = Typ();
  if (IstGeloescht())
    type = type.Mid(kDeletedMarkChars + 1);
  for (const CString* t : {&type, &m_serial, &m_bench, &m_line, &m_baseType}) {
    const std::string utf8 = EncodeUtf8(*t);
    if (utf8.size() > kMaxBlockText) {
      PutU32(block, 0);
      continue;
    }
    PutU32(block, static_cast<std::uint32_t>(utf8.size() + 1));
    block.insert(block.end(), utf8.begin(), utf8.end());
    block.push_back(0);
  }
  m_data = std::move(block);
  m_blockVersion = 2;
}

int CGtrChunkStore::WriteChunkData(CFile& file) {
  BuildBlock();
  const int result = CMainChunkStore::WriteChunkData(file);
  PutFixed(file, CutText(m_serial, kFixedField - 1), kFixedField);
  PutFixed(file, CutText(m_bench, kFixedField), kFixedField);
  PutU32(file, m_result);
  return result;
}
