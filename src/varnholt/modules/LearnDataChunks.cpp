/*
 * Reads and writes the two chunks of a learn archive: header, data-version word, the learn store's
 * tables, then the subchunks. The shared base class keeps that order in two templates, and each
 * chunk class passes in a lambda that makes its own call on the store. The store is borrowed and
 * has to be connected before reading or writing. An unknown data version and a write without a
 * store are reported by exception, other failures by a result of 0.
 */
#include "varnholt/modules/LearnDataChunks.h"

#include "tobrekk/learn/LearnStore.h"
#include "varnholt/format/ChunkFields.h"
#include "varnholt/format/CurveIo.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/RecordIo.h"

// The base has no default constructor and is therefore only dynamic. The two chunk classes can be
// created at run time, and the learn file dialog asks for them by class name.
IMPLEMENT_DYNAMIC(CLearnArchiveChunk, CStoreModule)
IMPLEMENT_DYNCREATE(CQTableChunk, CLearnArchiveChunk)
IMPLEMENT_DYNCREATE(CQLearnDataChunk, CLearnArchiveChunk)

std::uint32_t CQTableChunk::m_maxVersion = 0;
std::uint32_t CQLearnDataChunk::m_maxVersion = 0;

// ------------------------------------------------------------ shared part

bool CLearnArchiveChunk::ReadDataVersion(CFile& file, std::uint32_t maxVersion) {
  // Too few bytes give false, which the caller turns into a failure report; a version too high
  // throws instead. With a limit of 0, a word of 0 passes and a word of 1 is refused.
  if (!ChunkFields::ReadU32(file, ChunkEnd(), m_dataVersion))
    return false;
  // Refused whatever the switch says.
  if (m_dataVersion > maxVersion)
    throw CStorageException(CStorageException::UnknownVersion, CurveIo::kUnknownVersion, Where());
  return true;
}

template <class ReadTables>
int CLearnArchiveChunk::ReadLearnChunk(CFile& file, std::uint32_t maxVersion, ReadTables readTables) {
  if (!ReadChunkInfo(file))
    return 0;
  // Fail decides whether a payload cut short ends the chunk with 0 or lets it count as read with
  // 1. In both cases tables and subchunks are left unread.
  if (!ReadDataVersion(file, maxVersion))
    return Fail(CStorageException::UnexpectedEof, CurveIo::kShortPayload) ? 1 : 0;
  // Skipping still leads on to the subchunks, while a failed table read returns before them.
  if (!m_learnStore)
    MoveToEnd(file);
  else if (!readTables(*m_learnStore))
    return 0;
  return ReadSubchunks(file);
}

void CLearnArchiveChunk::BeginWrite(CFile& file) {
  // Checked before a byte is written.
  if (!m_learnStore)
    throw CStorageException(CStorageException::NothingToWrite, L"CTobrekkLearnStore not initialized", Where());
  // The 0 holds the subchunks back, because the version word and the tables must come before them;
  // WriteLearnChunk appends them at the end.
  CStoreModule::WriteChunk(file, 0);
  m_dataVersion = 0;
  RecordIo::WriteU32(file, m_dataVersion);
}

template <class WriteTables>
int CLearnArchiveChunk::WriteLearnChunk(CFile& file, int withSubchunks, WriteTables writeTables) {
  BeginWrite(file);
  writeTables(*m_learnStore);
  return withSubchunks ? WriteSubchunks(file) : 1;
}

CString CLearnArchiveChunk::LearnInfo() const {
  CString text;
  text.Format(L"%s Info:\nChunkl\u00E4nge: %s, Start im File: %I64u\nDaten-Version: %d\n", UserIfName().GetString(),
              CMainChunkStore::LengthText(ChunkLength()).GetString(), static_cast<unsigned long long>(StartImFile()),
              static_cast<int>(m_dataVersion));
  return text;
}

// ------------------------------------------------------------ base tables

CQTableChunk::CQTableChunk() : CLearnArchiveChunk("QTSt") { m_maxVersion = 0; }

// The learn store belongs to whoever connected it.
CQTableChunk::~CQTableChunk() = default;

int CQTableChunk::ReadChunk(CFile& file) {
  // The base tables' result is not looked at: the chunk reads on.
  return ReadLearnChunk(file, m_maxVersion, [&file](CTobrekkLearnStore& store) {
    store.ReadPalvornBaseTables(file);
    return true;
  });
}

int CQTableChunk::WriteChunk(CFile& file, int withSubchunks) {
  return WriteLearnChunk(file, withSubchunks,
                         [&file](const CTobrekkLearnStore& store) { store.WritePalvornBaseTables(file); });
}

void CQTableChunk::OnPopupDialog() { AfxMessageBox(PopupText(), MB_OK | MB_ICONINFORMATION); }

// ------------------------------------------------------------ learn data

CQLearnDataChunk::CQLearnDataChunk() : CLearnArchiveChunk("QLDC") { m_maxVersion = 0; }

CQLearnDataChunk::~CQLearnDataChunk() = default;

// Unlike the base tables, a false from the store makes this chunk fail.
int CQLearnDataChunk::ReadChunk(CFile& file) {
  return ReadLearnChunk(file, m_maxVersion,
                        [&file](CTobrekkLearnStore& store) { return store.ReadAndTranslateLearnTables(file); });
}

int CQLearnDataChunk::WriteChunk(CFile& file, int withSubchunks) {
  return WriteLearnChunk(file, withSubchunks,
                         [&file](const CTobrekkLearnStore& store) { store.WriteLearnTables(file); });
}

// The text is built anew on each call into one member, so a reference kept from an earlier call
// shows the newer text.
const CString& CQLearnDataChunk::InfoText() const {
  m_infoText = LearnInfo();
  return m_infoText;
}
