#include "varnholt/modules/LearnDataChunks.h"

#include "tobrekk/learn/LearnStore.h"
#include "varnholt/format/ChunkFields.h"
#include "varnholt/format/CurveIo.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/RecordIo.h"

IMPLEMENT_DYNCREATE(CQTableChunk, CStoreModule)
IMPLEMENT_DYNCREATE(CQLearnDataChunk, CStoreModule)

std::uint32_t CQTableChunk::m_maxVersion = 0;
std::uint32_t CQLearnDataChunk::m_maxVersion = 0;

namespace {

constexpr wchar_t kNoLearnStore[] = L"CTobrekkLearnStore not initialized";

// Reads the data version and refuses newer ones whatever the switch says.
// False for a chunk too short to hold it.
bool ReadDataVersion(CFile& file, std::uint64_t end, std::uint32_t& version,
                     std::uint32_t maxVersion, const CString& where) {
  if (!ChunkFields::ReadU32(file, end, version))
    return false;
  if (version > maxVersion)
    throw CStorageException(CStorageException::UnknownVersion, CurveIo::kUnknownVersion, where);
  return true;
}

CString LearnInfo(const CString& userName, std::uint32_t length, std::uint64_t start, std::uint32_t version) {
  CString text;
  text.Format(L"%s Info:\nChunkl\u00E4nge: %s, Start im File: %I64u\nDaten-Version: %d\n", userName.GetString(),
              CMainChunkStore::LengthText(length).GetString(), static_cast<unsigned long long>(start), static_cast<int>(version));
  return text;
}

}  // namespace

// ------------------------------------------------------------ base tables

CQTableChunk::CQTableChunk() : CStoreModule("QTSt") { m_maxVersion = 0; }

// The learn store belongs to whoever connected it.
CQTableChunk::~CQTableChunk() = default;

int CQTableChunk::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  if (!ReadDataVersion(file, ChunkEnd(), m_dataVersion, m_maxVersion, Where()))
    return Fail(CStorageException::UnexpectedEof, CurveIo::kShortPayload) ? 1 : 0;
  if (!m_learnStore) {
    MoveToEnd(file);
    return ReadSubchunks(file);
  }
  m_learnStore->ReadPalvornBaseTables(file);
  return ReadSubchunks(file);
}

int CQTableChunk::WriteChunk(CFile& file, int withSubchunks) {
  if (!m_learnStore)
    throw CStorageException(CStorageException::NothingToWrite, kNoLearnStore, Where());
  CStoreModule::WriteChunk(file, 0);
  m_dataVersion = 0;
  RecordIo::WriteU32(file, m_dataVersion);
  m_learnStore->WritePalvornBaseTables(file);
  return withSubchunks ? WriteSubchunks(file) : 1;
}

CString CQTableChunk::PopupText() const { return LearnInfo(UserIfName(), ChunkLength(), StartImFile(), m_dataVersion); }

void CQTableChunk::OnPopupDialog() { AfxMessageBox(PopupText(), MB_OK | MB_ICONINFORMATION); }

// ------------------------------------------------------------ learn data

CQLearnDataChunk::CQLearnDataChunk() : CStoreModule("QLDC") { m_maxVersion = 0; }

CQLearnDataChunk::~CQLearnDataChunk() = default;

int CQLearnDataChunk::ReadChunk(CFile& file) {
  if (!ReadChunkInfo(file))
    return 0;
  if (!ReadDataVersion(file, ChunkEnd(), m_dataVersion, m_maxVersion, Where()))
    return Fail(CStorageException::UnexpectedEof, CurveIo::kShortPayload) ? 1 : 0;
  if (!m_learnStore) {
    MoveToEnd(file);
    return ReadSubchunks(file);
  }
  if (!m_learnStore->ReadAndTranslateLearnTables(file))
    return 0;
  return ReadSubchunks(file);
}

int CQLearnDataChunk::WriteChunk(CFile& file, int withSubchunks) {
  if (!m_learnStore)
    throw CStorageException(CStorageException::NothingToWrite, kNoLearnStore, Where());
  CStoreModule::WriteChunk(file, 0);
  m_dataVersion = 0;
  RecordIo::WriteU32(file, m_dataVersion);
  m_learnStore->WriteLearnTables(file);
  return withSubchunks ? WriteSubchunks(file) : 1;
}

const CString& CQLearnDataChunk::InfoText() const {
  m_infoText = LearnInfo(UserIfName(), ChunkLength(), StartImFile(), m_dataVersion);
  return m_infoText;
}
