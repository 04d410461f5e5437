// Deleting measurements with every row that refers to them, under the
// progress display of the query pages; and removing the rows of an id/name
// table that no measurement uses any more.
#include "wessamir/maindata/MainDataTable.h"

#include "wessamir/WessamirAssert.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/errors/ErrorDataTable.h"
#include "wessamir/maindata/ModesPerMeasurementTable.h"
#include "wessamir/protocol/ProtocolTable.h"
#include "wessamir/tables/IdentityTable.h"
#include "wessamir/tables/TemporaryTable.h"

#include <gervanti/Progress.h>

#include <memory>
#include <vector>

namespace {

const wchar_t kDeletionIdentColumn[] = L"FkIdent";

// The deletion accessors of one measurement's tables, dependent rows first
// and the main-data row last, so that no row ever refers to a deleted
// measurement.
struct CMeasurementDeleters {
  // The order of the entries is the order of deletion, so a new dependent table has to be added
  // before the main data.
  std::vector<std::unique_ptr<CIdentBasedTable>> tables;

  // If a table throws, the loop stops and the main-data row, being last, is still there; the
  // measurement can then be found and deleted again.
  void Delete(long ident) {
    for (const auto& table : tables)
      table->RemoveRow(ident);
  }
};

}  // namespace

// Builds the eight accessors; "ModesPerMeasurement" only when it exists.
static CMeasurementDeleters MakeMeasurementDeleters(const CDatabaseConnectionData& settings,
                                                    const CString& additionalInfo, const CString& archiveData,
                                                    const CString& mainData, const CString& mainIdent) {
  CMeasurementDeleters deleters;
  // Each entry keeps its own accessor built from the settings, a table name and the column that
  // holds the ident.
  auto add = [&](const CString& table, const CString& column) {
    deleters.tables.push_back(std::make_unique<CIdentBasedTable>(settings, table, column));
  };
  CString modesTable;
  bool modesExist = false;
  {
    // The accessors in these blocks live just long enough to supply their table and column names.
    CProtocolTable protocol(settings);
    add(protocol.TableName(), protocol.FkIdent().ColumnName());
  }
  {
    CErrorDataTable errors(settings);
    add(errors.TableName(), errors.FkIdent().ColumnName());
  }
  add(archiveData, kDeletionIdentColumn);
  add(additionalInfo, kDeletionIdentColumn);
  add(L"BlobData", kDeletionIdentColumn);
  add(L"BlobInfo", kDeletionIdentColumn);
  {
    CModesPerMeasurementTable modes(settings);
    // The name is copied because the accessor ends with the block, while the entry is added after
    // it.
    modesTable = modes.TableName();
    modesExist = modes.TableExists();
  }
  if (modesExist)
    add(modesTable, kDeletionIdentColumn);
  // Has to stay the last entry. Its ident column has a name of its own, which the caller passes
  // in.
  add(mainData, mainIdent);
  return deleters;
}

void CMainDataTable::DeleteMeasurements(const CTemporaryTable& measurements, CContainerProgress* progress) {
  // Built once for the whole loop, so the test for the modes table is not repeated per
  // measurement.
  CMeasurementDeleters deleters = MakeMeasurementDeleters(
      Settings(), m_additionalInfo.TableName(), m_archiveData.TableName(), TableName(), m_pkIdent.ColumnName());
  // Both branches are cast to the common base so that the conditional yields a reference; a null
  // pointer selects the silent progress.
  _ProgressContainer& container = progress ? static_cast<_ProgressContainer&>(*progress)
                                           : static_cast<_ProgressContainer&>(CContainerProgress::Silent);
  CNumberProgress number(container, 1.0f);
  CDatabaseColumnLong ident(L"Ident");
  // The empty condition selects every row. The loop reads the temporary table, which none of the
  // deletions touches.
  CDatabaseReader reader = measurements.GetTableReader(CString(), {&ident});
  // A float, so that the division below gives a fraction: row 3 of 120 shows "3 / 120" and reports
  // 0.025. An empty table skips the loop and with it the division.
  const float total = static_cast<float>(reader->Rows());
  int i = 0;
  for (; !reader->Empty(); reader->MoveNext()) {
    ++i;
    CString text;
    text.Format(L"%d / %g", i, static_cast<double>(total));
    container.Info(text);
    deleters.Delete(ident.m_value);
    number.SetProgress(static_cast<float>(i) / total);
  }
  // Reports completion for an empty table as well.
  number.SetProgress(1.0f);
}

void CMainDataTable::DeleteOneMeasurement(long ident) {
  // The accessors are built anew on each call, so for many measurements DeleteMeasurements does
  // less work.
  CMeasurementDeleters deleters = MakeMeasurementDeleters(
      Settings(), m_additionalInfo.TableName(), m_archiveData.TableName(), TableName(), m_pkIdent.ColumnName());
  deleters.Delete(ident);
}

void CMainDataTable::DeleteUnused(CMember member) {
  // Only these six members are accepted; for any other the function returns after the assertion
  // without running a statement.
  const bool hasColumn = member == CMember::Type() || member == CMember::BaseType() || member == CMember::Bench() ||
                         member == CMember::Factory() || member == CMember::TestKind() ||
                         member == CMember::Result();
  if (!hasColumn) {
    WESSAMIR_ASSERT(hasColumn);
    return;
  }
  CFixedSqlBuffer<1023> sql;
  sql += L"DELETE FROM ";
  sql += member.GetTableName();
  // Keeps every id that some measurement uses. A NULL among the selected ids would make NOT IN
  // true for no row, and nothing would be deleted.
  sql += L" WHERE Id NOT IN (";
  sql += L" SELECT ";
  sql += member.GetColumnName();
  sql += L" FROM ";
  sql += TableName();
  sql += L")";
  // Types are also used by a second table. With types 1, 2 and 3, measurements using 1 and
  // Referenzgetriebe using 3, only type 2 is deleted.
  if (member == CMember::Type()) {
    sql += L" AND Id NOT IN (";
    sql += L" SELECT ";
    sql += L"Type";
    sql += L" FROM ";
    sql += L"Referenzgetriebe";
    sql += L")";
  }
  ExecuteSqlCommand(sql.Statement());
}
