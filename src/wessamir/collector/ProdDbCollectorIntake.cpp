// One measurement of an inbox archive into the production database: glued
// into the filer's dated archive first, so that the rows can point to its
// permanent place; on a database failure the archive rows are removed and
// the glue is taken back.
#include "wessamir/collector/ProdDbCollectorModule.h"

#include <cadrimo/CommandDispatcher.h>
#include <dovrane/IdNameDoubleMap.h>
#include <fannulo/PrWin.h>
#include <framework/WaitCursor.h>
#include <varnholt/format/ChunkStore.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/CurrentReportStore.h>
#include <varnholt/format/EzakeweStore.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/InfoStore.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/ProtocolStore.h>
#include <varnholt/format/ReportStore.h>
#include <varnholt/modules/GtrFilerProtokoll.h>

#include <map>
#include <optional>

#include "resource.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/access/DatabaseAccessor.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/access/FixedSqlBuffer.h"
#include "wessamir/collector/ProdDbCollectorDialog.h"
#include "wessamir/errors/ErrorDataTable.h"
#include "wessamir/maindata/AdditionalInfoTable.h"
#include "wessamir/maindata/ArchiveDataTable.h"
#include "wessamir/maindata/MarathonTableManager.h"
#include "wessamir/maindata/ModesPerMeasurementTable.h"
#include "wessamir/module/DatabaseSettingsModule.h"
#include "wessamir/protocol/ProtocolTable.h"
#include "wessamir/tables/ProtocolCrossReferenceTable.h"

namespace {

// The command dispatcher finds the glue operation and its reversal by these texts. Gluing takes
// the reader, a protocol to fill and the source path; the reversal takes only that protocol.
const wchar_t kGlueCommand[] = L"DieseMessungKleben";
const wchar_t kUndoGlueCommand[] = L"KlebevorgangR\x00FC" L"ckg\x00E4ngig";

// Translates the rating in the archive's main chunk into the number stored in the database. The
// two scales order their values differently, so passing the rating through would mix up results: 0
// becomes 2, 1 stays 1, 2 becomes 3, and an unlisted rating such as 7 becomes 0.
int DatabaseResult(std::uint32_t result) {
  switch (result) {
    case 0:
      return 2;
    case 1:
      return 1;
    case 2:
      return 3;
    case 3:
      return 4;
    default:
      return 0;
  }
}

// A chunk store can be absent or present without data; both count as not received.
bool Received(const CStoreModule* store) { return store && store->DatenErhalten(); }

}  // namespace

bool CProdDbCollectorModule::HasRowsForIdent(CDatabaseTableAccessor& table, long ident) {
  CDatabaseColumnLong fkIdent(L"FkIdent");
  fkIdent = ident;
  CDatabaseColumnLong count(L"count");
  CFixedSqlBuffer<1024> sql;
  // The count is selected under the name of the column object handed to the reader below, so that
  // the result can be matched to it.
  sql += L"SELECT COUNT(*) AS ";
  sql += count.ColumnName();
  sql += L" FROM ";
  sql += table.TableName();
  sql += L" WHERE ";
  sql += fkIdent.WhereExpression();
  CDatabaseReader reader = table.GetDatabaseReader(sql.Statement(), {&count});
  return !reader->Empty() && count.m_value > 0;
}

// Works in a fixed order: open the connection, glue, enter the measurement, then the dependent
// rows, and the archive pointer near the end. NextMeasurement acts on the result: 0 makes it
// repeat the same entry, while 1 and -1 move on.
int CProdDbCollectorModule::StoreMeasurement(CGtrExtraktor& reader) {
  if (!m_connected || !m_settingsModule)
    return -1;
  CWaitCursor wait;
  CChunkStore* curves = reader.CurveChunk();
  bool opened = true;
  // Declared outside the try block so that the connection stays open until the function returns.
  // It therefore also covers the removal of archive rows in the catch block further down.
  std::optional<COpenConnection> connection;
  try {
    connection.emplace(m_settingsModule->GetOpenConnection(opened));
  } catch (const CDatabaseAccessorException& error) {
    CDatabaseAccessor::LogError(error, Name(), L"Fehler beim Schreiben in die Datenbank");
    return -1;
  }

  // Ties the stages together: the glue command receives it, the archive row takes target file and
  // offset from it, and the reversal is given the same object.
  CKleberProtokoll glue;
  const CString source = m_package.empty() ? CString() : m_package.front();
  SDieseMessungKleben order{&reader, &glue, source.GetString()};
  CCommandDispatcher* dispatcher = CommandDispatcher();
  if (!dispatcher || dispatcher->ProcessCommand(kGlueCommand, 0, &order, nullptr) == 0) {
    PrWin::Output(PrWin::General, PrWin::Notice,
                  L"Kleber-Modul konnte die aktuelle Messung nicht verkleben. Messung deshalb nicht verarbeitet.\n");
    return 0;
  }

  CGtrChunkStore& main = *reader.MainChunk();
  std::map<int, int> databaseModes;
  bool archiveRowsBegun = false;
  long ident = -1;
  try {
    CPalvornTabBaseStore& names = main.PalvornTabStore();
    EnterIdNames(Mode, names.ModeNames());
    EnterIdNames(Instrument, names.InstrumentNames());
    EnterIdNames(Location, names.LocationNames());

    // An archive without a base type leaves the type's base type alone.
    std::optional<CString> baseType;
    if (!main.Basistyp().IsEmpty())
      baseType = main.Basistyp();
    std::optional<int> flags;
    if (m_testProperties)
      flags = static_cast<int>(main.TestProperties());
    const auto [newIdent, existed] =
        EnterMeasurement(main.TeilName(), main.Pruefstand(), main.SerienNr(), DatabaseResult(main.Bewertung()),
                         main.Zeitpunkt(), baseType, static_cast<int>(main.MessungArt()), flags,
                         main.Prueflinie().GetString());
    ident = newIdent;
    // The new archive row replaces those of the earlier entry, so the measurement points to the
    // freshly glued copy.
    if (existed) {
      m_archiveData->DeleteRows(ident);
      if (m_verbose)
        PrWin::Output(PrWin::General, L"Collector: Bereits existierende Messung wird ersetzt.\n");
    }
    // For a measurement that already existed, protocol and info rows are written only if the table
    // holds none for this ident, which avoids duplicates. A new measurement skips the query
    // altogether.
    const bool writeProtocol = !m_noSingleValues && (!existed || !HasRowsForIdent(*m_protocol, ident));
    const bool writeInfos = !existed || !HasRowsForIdent(*m_additionalInfo, ident);

    if (Received(reader.BerichtsChunk()))
      m_errorData->AddNewRows(ident, reader.BerichtsChunk());
    CReportStore* reports = reader.ReportChunk();
    const bool withReports = Received(reports);
    if (withReports) {
      m_errorData->AddNewRows(ident, reports);
      std::map<int, int> archiveModes;
      reports->GenerateModeResultMap(archiveModes);
      if (CEzakeweStore* singles = reader.EzakeweChunk())
        singles->ModeListeFiltern(archiveModes);
      // Mode numbers are translated by name: the archive's number gives the name, and the name
      // gives the database's number. If two archive modes lead to the same database number,
      // emplace keeps the result entered first.
      for (const auto& [archiveMode, result] : archiveModes) {
        const CString name = names.ModeNames().get_name(archiveMode);
        int id = -1;
        if (m_modeTable && m_modeTable->GetID(name, id, true))
          databaseModes.emplace(id, result);
      }
    }
    if (curves)
      curves->LadeAllesUnbesehen(withReports);

    if (writeProtocol) {
      if (CGtrProtocolStore* protocol = reader.ProtokollChunk()) {
        // The protocol's cross-reference rows are ensured before the protocol rows are added; the
        // single values below follow the same order.
        m_crossReference->EnsureRowsExist(*protocol);
        m_protocol->AddNewRows(ident, protocol);
      }
      if (CEzakeweStore* singles = reader.EzakeweChunk()) {
        m_crossReference->EnsureRowsExist(*singles);
        m_protocol->AddNewRows(ident, singles);
      }
    }
    if (writeInfos)
      m_additionalInfo->AddNewRows(ident, reader.InfoChunk());

    // Set before the call, not after it, so that an exception halfway through still leads to the
    // removal of rows already written.
    archiveRowsBegun = true;
    m_archiveData->ArchivVerzeigern(&main, glue.ZieldateiRelativ(), ident, glue.Offset(), main.StartImFile(), true);

    // Without modes from a report, CollectModes is called with the still empty map. The same map
    // goes on to the marathon tables below, so this step has to come first.
    if (!databaseModes.empty())
      m_modesPerMeasurement->AddNewRows(ident, databaseModes);
    else
      m_modesPerMeasurement->CollectModes(ident, databaseModes);
    CGtrInfoStore* info = reader.InfoChunk();
    m_marathon->StoreMarathonInfos(info ? info->PrueflaufInfoChunk() : nullptr, static_cast<int>(ident),
                                   databaseModes);
  } catch (const CDatabaseAccessorException& error) {
    CDatabaseAccessor::LogError(error, Name(), L"Fehler beim Schreiben in die Datenbank");
    PrWin::Output(PrWin::Detail, PrWin::Warning, L"%s\n", WessamirString(IDS_WESSAMIR_MEASUREMENT_NOT_STORED));
    if (m_dialog)
      m_dialog->WriteLog(error.ErrorMessage());
    if (archiveRowsBegun) {
      // This removal has its own handler because the database may still be failing. A second
      // exception is only logged, and the glue is taken back all the same.
      try {
        m_archiveData->DeleteRows(ident);
      } catch (const CDatabaseAccessorException& second) {
        PrWin::Output(PrWin::Communication, PrWin::Error, L"%s\n", second.ErrorMessage());
      }
    }
    // Comes after the removal of the archive rows, since these refer to the place in the glued
    // file that is now given up.
    dispatcher->ProcessCommand(kUndoGlueCommand, 0, &glue, L"");
    if (curves)
      curves->ListeLeeren();
    return -1;
  }
  if (curves)
    curves->ListeLeeren();
  return 1;
}
