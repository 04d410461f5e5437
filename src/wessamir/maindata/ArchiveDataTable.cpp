/*
 * Records where the parts of measurements lie in their archives and finds these places again.
 * Store module names, channel keys and file names are first turned into ids; the ids go into
 * column members that inserts, conditions and readers share, so each lookup or insert replaces
 * what the previous one left there. Recording a store tree deletes the old rows, walks the tree
 * and collects the new rows in a batch scope, all inside one transaction. The part reader at the
 * end covers a whole set of measurements with columns of its own.
 */
#include "wessamir/maindata/ArchiveDataTable.h"

#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/access/FixedSqlBuffer.h"
#include "wessamir/tables/TemporaryTable.h"

#include <cadrimo/Module.h>
#include <varnholt/format/PalvornStore.h>
#include <varnholt/format/StoreModule.h>

namespace {

const wchar_t kArchiveTable[] = L"ArchiveData";
const wchar_t kArchiveOffsetTooLarge[] = L"offset does not fit the column";
// The first offset refused: 4294967295 still passes, 4294967296 does not.
constexpr std::uint64_t kArchiveOffsetLimit = std::uint64_t{1} << 32;

}  // namespace

CArchiveDataTable::CModeReader_Obj::CModeReader_Obj() : m_mode(L"Mode") {}
CArchiveDataTable::CModeReader_Obj::~CModeReader_Obj() = default;

// The column list keeps the addresses of this object's five members and is declared after them.
CArchiveDataTable::CArchiveDataTable(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, kArchiveTable), m_fkIdent(L"FkIdent"), m_fkStoreModule(L"FkStoreModule"),
      m_fkPalvorn(L"FkPalvorn"), m_fkFilename(L"FkFilename"), m_offset(L"Offset"), m_files(settings, L"Files"),
      m_storeModules(settings, L"StoreModules"), m_palvorns(settings),
      m_columns{&m_fkIdent, &m_fkStoreModule, &m_fkPalvorn, &m_fkFilename, &m_offset} {}

CArchiveDataTable::~CArchiveDataTable() = default;

// There is no test for an existing row here, which is why ArchivVerzeigern deletes the old rows
// before it adds new ones.
void CArchiveDataTable::AddNewRow() { CDatabaseTableAccessor::AddNewRow(m_columns, BatchScopeOpen()); }

void CArchiveDataTable::SetOffset(std::uint64_t offset) {
  // The column keeps 32 bits: anything wider would come back as another
  // place of the archive.
  if (offset >= kArchiveOffsetLimit)
    throw CDatabaseAccessorException(kArchiveOffsetTooLarge);
  // Large offsets turn negative in the 32-bit long: 3000000000 is stored as -1294967296, and
  // FilePosition widens it back to 3000000000.
  m_offset = static_cast<long>(static_cast<std::uint32_t>(offset));
}

void CArchiveDataTable::AddNewRow(long ident, const CString& storeModule, const CPalvornMFC& key,
                                  const CString& archive, std::uint64_t offset) {
  // Comes first so that a refused offset throws before any name or key is added to the id tables.
  SetOffset(offset);
  COpenConnection open = GetOpenConnection();
  int storeModuleId = -1;
  if (!m_storeModules.GetID(storeModule, storeModuleId, true) || storeModuleId == -1)
    return;
  long palvorn = 0;
  if (!m_palvorns.GetIndex(key, palvorn, true))
    return;
  int file = -1;
  if (!m_files.GetID(archive, file, true) || file == -1)
    return;
  m_fkIdent = ident;
  m_fkStoreModule = storeModuleId;
  m_fkPalvorn = palvorn;
  m_fkFilename = file;
  AddNewRow();
}

void CArchiveDataTable::AddNewRow(long ident, const CString& archive, std::uint64_t offset) {
  SetOffset(offset);
  COpenConnection open = GetOpenConnection();
  int file = -1;
  if (!m_files.GetID(archive, file, true) || file == -1)
    return;
  m_fkIdent = ident;
  // Store module 0 marks the row of the whole measurement; DeleteInnerRows relies on it to spare
  // this row.
  m_fkStoreModule = 0;
  m_fkPalvorn = 0;
  m_fkFilename = file;
  AddNewRow();
}

int CArchiveDataTable::AddStoreModule(const CString& name) {
  int id = -1;
  if (!m_storeModules.GetID(name, id, true))
    return -1;
  return id;
}

// Only looks up, so asking never adds the name, unlike AddStoreModule.
bool CArchiveDataTable::HasStoreModule(const CString& name) {
  int id = -1;
  return m_storeModules.GetID(name, id, false) && id != -1;
}

void CArchiveDataTable::ArchivVerzeigern(CStoreModule* root, const CString& archive, long ident,
                                         std::uint64_t mainChunkOffset, std::uint64_t rootStart, bool replace) {
  // Declared before the batch scope so that it is still open when the scope closes and its rows
  // run.
  CSqlTransaction transaction(this);
  {
    CBatchInserter scope = GetBatchInserter();
    // With replace, all rows of the measurement go and its main row is written anew. Without it
    // the main row stays as it is and only the part rows are renewed. A null root leaves the
    // measurement without part rows in both cases.
    if (replace) {
      DeleteRows(ident);
      AddNewRow(ident, archive, mainChunkOffset);
    } else {
      DeleteInnerRows(ident);
    }
    if (root)
      ArchivTeilReferenzieren({archive, ident, mainChunkOffset, rootStart}, root);
  }  // the collected rows run here; a failure leaves through the rollback
  // Has to stand after the scope's closing brace; any earlier and the collected rows would run
  // after the commit.
  transaction.Commit();
}

void CArchiveDataTable::ArchivTeilReferenzieren(const CNameIdentOffsets& data, CModule* module) {
  // The type test also accepts derived classes and is what makes the cast below valid.
  if (module->IsKindOf(RUNTIME_CLASS(CPalvornStore))) {
    CPalvornStore* store = static_cast<CPalvornStore*>(module);
    if (store->DatenErhalten() && store->DatenErhaltenIntern()) {
      const CPalvornMFC key(store->Mode(), store->Chan(), store->Location(), store->Instrument(), store->Parameter(),
                            store->Sensor());
      // Unsigned arithmetic: a start before the root wraps to a position
      // the writer refuses rather than to another place of the archive.
      const std::uint64_t offset = data.mainChunkOffset - data.rootStart + store->StartImFile();
      // With the main chunk at 5000, the root at 200 and the store at 260, the row gets 5060. A
      // store start of 150 with the main chunk at 0 wraps to just below 2^64, so SetOffset throws
      // and the whole recording is rolled back.
      AddNewRow(data.ident, store->InstanceName(), key, data.archive, offset);
    }
  }
  // The children are visited whether or not this module got a row, since a store without data may
  // contain others that have some.
  const CModuleList& children = module->SubModules();
  for (POSITION p = children.GetHeadPosition(); p;)
    ArchivTeilReferenzieren(data, children.GetNextModule(p));
}

void CArchiveDataTable::DeleteRows(long ident) {
  m_fkIdent = ident;
  ClearTable(m_fkIdent.WhereExpression());
}

void CArchiveDataTable::DeleteInnerRows(long ident) {
  m_fkIdent = ident;
  // The value the condition compares with: rows with store module 4 or 7 go, the row with 0 stays.
  m_fkStoreModule = 0;
  ClearTable(m_fkIdent.WhereExpression() + L" AND " + m_fkStoreModule.WhereExpression(L"!="));
}

bool CArchiveDataTable::GetArchiveAndOffset(std::pair<CString, std::uint64_t>& archiveAndOffset, long ident,
                                            const CPalvornMFC& key, const CString& storeModule) {
  COpenConnection open = GetOpenConnection();
  int storeModuleId = -1;
  // Both lookups pass false, so a search never adds names or keys; an unknown one means that no
  // such part is recorded.
  if (!m_storeModules.GetID(storeModule, storeModuleId, false) || storeModuleId == -1)
    return false;
  long palvorn = 0;
  if (!m_palvorns.GetIndex(key, palvorn, false))
    return false;
  m_fkIdent = ident;
  m_fkStoreModule = storeModuleId;
  m_fkPalvorn = palvorn;
  CDatabaseReader reader = GetTableReader(CreateWhereString({&m_fkIdent, &m_fkStoreModule, &m_fkPalvorn}),
                                          {&m_fkFilename, &m_offset});
  if (reader->Empty())
    return false;
  // Both values are taken out before the reader is released, and the reader is released before the
  // file name is looked up. The caller's pair is written only after that last step has succeeded.
  const long file = m_fkFilename.m_value;
  const long offset = m_offset.m_value;
  reader.reset();
  CString name;
  if (!m_files.GetName(file, name))
    return false;
  archiveAndOffset.first = name;
  archiveAndOffset.second = FilePosition(offset);
  return true;
}

std::shared_ptr<CArchiveDataTable::CModeReader_Obj> CArchiveDataTable::GetModeReader(long ident) {
  // The column the reader fills lives in the same object as the reader, so neither outlives the
  // other in the caller's hands. Plain new is used because the constructor is private and
  // make_shared could not reach it.
  std::shared_ptr<CModeReader_Obj> modes(new CModeReader_Obj());
  m_fkIdent = ident;
  CFixedSqlBuffer<512> sql;
  sql += L"SELECT Mode AS ";
  sql += modes->m_mode.ColumnName();
  sql += L" FROM ";
  sql += TableName();
  sql += L" INNER JOIN Palvorns ON FkPalvorn=Id WHERE ";
  sql += m_fkIdent.WhereExpression();
  // The grouping returns each mode once, however many parts share it.
  sql += L" AND Mode != N'' GROUP BY Mode";
  modes->m_reader = GetDatabaseReader(sql.Statement(), {&modes->m_mode});
  return modes;
}

int CArchiveDataTable::GetPalvornList(CPalvornMFCList& list, long ident) {
  COpenConnection open = GetOpenConnection();
  m_fkIdent = ident;
  // A column of its own under the same name, so reading the rows leaves m_fkPalvorn alone.
  CDatabaseColumnLong index(m_fkPalvorn.ColumnName());
  // The indices are collected first so that the reader is closed before the key lookups begin.
  // Rows that share an index put its key into the list once per row.
  std::vector<long> indices;
  {
    CDatabaseReader reader = GetTableReader(m_fkIdent.WhereExpression(), {&index});
    for (; !reader->Empty(); reader->MoveNext())
      indices.push_back(index.m_value);
  }
  for (long i : indices) {
    CPalvornMFC key;
    if (!m_palvorns.GetPalvorn(i, key)) {
      list.clear();
      return 0;
    }
    list.push_back(key);
  }
  return static_cast<int>(list.size());
}

CMeasurementPartReader::CMeasurementPartReader(const CTemporaryTable& measurements,
                                               const CArchiveDataTable& archiveData)
    : m_fkIdent(L"FkIdent"), m_offset(L"Offset"), m_fkStoreModule(L"FkStoreModule"), m_fkPalvorn(L"FkPalvorn"),
      m_palvorns(measurements.Settings()), m_storeModules(measurements.Settings(), L"StoreModules") {
  CFixedSqlBuffer<1024> sql;
  sql += L"SELECT FkIdent,Offset,FkStoreModule,FkPalvorn FROM ";
  sql += archiveData.TableName();
  sql += L" INNER JOIN ";
  sql += measurements.TableName();
  sql += L" ON ";
  sql += measurements.TableName();
  sql += L".Ident=FkIdent";
  // The SELECT and this list name the same four columns in the same order. They belong to this
  // object, so calls on the archive table during the loop do not disturb the current row.
  m_reader = archiveData.GetDatabaseReader(sql.Statement(), {&m_fkIdent, &m_offset, &m_fkStoreModule, &m_fkPalvorn});
}

CMeasurementPartReader::~CMeasurementPartReader() = default;

// Resolves the id of the current row anew on each call, so it has to be called before MoveNext.
CString CMeasurementPartReader::StoreModule() {
  CString name;
  m_storeModules.GetName(m_fkStoreModule.m_value, name);
  return name;
}

CPalvornMFC CMeasurementPartReader::Palvorn() {
  CPalvornMFC key;
  m_palvorns.GetPalvorn(m_fkPalvorn.m_value, key);
  return key;
}
