// The query dialog's set-up for either data source (its id/name tables and
// selection controls) and its preview list.
#include "ambrosk/querydialog/ResultDbQueryDialog.h"

#include "ambrosk/AmbroskModule.h"
#include "ambrosk/results/ResultDbIdNameService.h"
#include "ambrosk/results/ResultDbMainTable.h"
#include "resource.h"

#include <dovrane/DateTimeFormat.h>
#include <irvesko/QevraClient.h>
#include <undrava/ClavisNames.h>
#include <undrava/TamrelStrings.h>

namespace {

constexpr int kTestKindsAfterTable[] = {5, 6, 7, 8, 10};

CString FormattedTime(__time64_t time) {
  return DateTimeFormat_Imp::UserDefaultFormat(CTime(time), DateTimeFormat_Imp::dtf_DateTime);
}

CString RepetitionText(int ordinal, bool last) {
  CString text;
  text.Format(L"%d%s%s", ordinal, AmbroskString(IDS_QD_TH_MEASUREMENT).GetString(), last ? L"" : L" \u00BB+");
  return text;
}

}  // namespace

void CResultDbQueryDialog::GiveTypeEditItsNames() {
  m_typeEdit.SetTheMap(m_queryByBaseTypes ? m_baseTypeTable.TheMap() : m_typeTable.TheMap());
  m_benchEdit.SetTheMap(m_benchTable.TheMap());
}

void CResultDbQueryDialog::FillPropertyEdit() {
  m_propertyEdit.ResetTheMap();
  m_propertyEdit.AddItem(0, TamrelStrings::MessArtName(1));
  for (int bit = 1; bit <= 9; ++bit) {
    CString name;
    name.Format(L"%s [%c]", TamrelStrings::TestPropBitName(bit).GetString(),
                TamrelStrings::TestPropBitChar(static_cast<unsigned>(bit)));
    m_propertyEdit.AddItem(bit, name);
  }
}

bool CResultDbQueryDialog::InitIdNameTables(const CResultDbConnectionInfo& settings) {
  if (IdNameTablesOK())
    return true;
  CWunekDbConnection connection;
  if (!settings.OpenConnection(connection))
    return false;
  if (!connection.StartSession()) {
    connection.CloseConnection();
    return false;
  }
  m_settings = settings;
  m_connectionReady = m_tablesReady = true;
  m_dataServerMode = false;

  m_typeTable.ReadData(&connection, L"dbo.TypeID", 1, 2, 0);
  m_baseTypeTable.ReadData(&connection, L"dbo.BaseTypeID", 1, 2, 0);
  m_benchTable.ReadData(&connection, L"dbo.BenchID", 1, 2, 0);
  GiveTypeEditItsNames();

  // A table that cannot be read keeps its contents, and its control too.
  if (m_resultTable.ReadData(&connection, L"dbo.ResultID", 1, 2, 0) == 0)
    m_resultEdit.SetTheMap(m_resultTable.TheMap());
  if (m_modeTable.ReadData(&connection, L"dbo.ModeId", 1, 2, 0) == 0)
    m_modeEdit.SetTheMap(m_modeTable.TheMap());

  m_testKindEdit.ResetTheMap();
  m_testKindTable.Reset();
  CWunekDbIdNameTable scratch;
  const bool kindsRead = scratch.ReadData(&connection, L"dbo.TestKindID", 1, 2, 0) == 0;
  for (int kind = 1; kind <= 4; ++kind) {
    const CString name = kindsRead ? scratch.GetName(kind) : TamrelStrings::MessArtName(kind);
    m_testKindEdit.AddItem(kind, name);
    m_testKindTable.AddEntry(name, kind);
  }
  for (int kind : kTestKindsAfterTable) {
    m_testKindEdit.AddItem(kind, TamrelStrings::MessArtName(kind));
    m_testKindTable.AddEntry(TamrelStrings::MessArtName(kind), kind);
  }
  FillPropertyEdit();

  CWunekDbIdNameTable keys;
  if (keys.ReadData(&connection, L"dbo.AdditionalKeys", 1, 2, 0) == 0)
    m_additionalKeys = keys.TheMap();
  connection.EndSession();
  connection.CloseConnection();
  AttachTables();
  return true;
}

bool CResultDbQueryDialog::InitIdNameTables(const COstrelConnectionInfo& connection) {
  if (IdNameTablesOK())
    return true;
  m_ostrel = connection;
  {
    CWaitCursor wait;
    m_connectionReady = m_ostrel.TestConnection(true);
  }
  if (!m_connectionReady)
    return false;
  m_tablesReady = true;
  m_dataServerMode = true;
  try {
    QevraClient client(std::wstring(m_ostrel.ServerUrl.GetString()), std::wstring());
    const QevraClient::IdNameTableStore store = client.QueryResultDbIdNameTables(
        std::wstring(m_ostrel.Factory.GetString()), std::wstring(m_ostrel.Line.GetString()));
    if (store.tables.empty()) {
      m_tablesReady = false;
      return false;
    }
    for (const QevraClient::IdNameTable& table : store.tables) {
      auto fill = [&table](CWunekDbIdNameTable& target, CXEditBrowseCtrl* edit) {
        target.Reset();
        if (edit)
          edit->ResetTheMap();
        for (const QevraClient::IdNameRow& row : table.rows) {
          target.AddEntry(row.name.c_str(), row.id);
          if (edit)
            edit->AddItem(row.id, row.name.c_str());
        }
      };
      if (table.name == L"TypeId") {
        fill(m_typeTable, nullptr);
      } else if (table.name == L"BaseTypeId") {
        fill(m_baseTypeTable, nullptr);
      } else if (table.name == L"BenchId") {
        fill(m_benchTable, nullptr);
      } else if (table.name == L"ResultId") {
        fill(m_resultTable, &m_resultEdit);
      } else if (table.name == L"ModeId") {
        fill(m_modeTable, &m_modeEdit);
      } else if (table.name == L"TestKindId") {
        // The built-in names, whatever the server's rows say.
        m_testKindEdit.ResetTheMap();
        m_testKindTable.Reset();
        for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 10}) {
          m_testKindEdit.AddItem(kind, TamrelStrings::MessArtName(kind));
          m_testKindTable.AddEntry(TamrelStrings::MessArtName(kind), kind);
        }
      } else if (table.name == L"AdditionalKeys") {
        m_additionalKeys.clear();
        for (const QevraClient::IdNameRow& row : table.rows)
          m_additionalKeys[row.id] = row.name.c_str();
      }
    }
  } catch (const QevraClient::Exception& e) {
    AfxMessageBox(e.Message().c_str(), MB_ICONERROR);
    m_tablesReady = false;
    return false;
  } catch (const std::exception& e) {  // what a transport let through
    AfxMessageBox(CString(e.what()), MB_ICONERROR);
    m_tablesReady = false;
    return false;
  }
  GiveTypeEditItsNames();
  FillPropertyEdit();
  AttachTables();
  return true;
}

void CResultDbQueryDialog::RebuildColumns(std::initializer_list<std::pair<const wchar_t*, int>> columns) {
  m_list.DeleteAllItems();
  m_list.DeleteAllColumns();
  for (const auto& [title, width] : columns)
    m_list.AddColumn(title, LVCFMT_LEFT, width);
}

void CResultDbQueryDialog::ErgebnisListeFuellen(bool fullList, bool rebuildColumns) {
  if (!m_list.GetSafeHwnd())
    return;
  const unsigned n = m_dataServerMode ? static_cast<unsigned>(m_items.Count()) : m_previewTable.Count();
  m_countText.Format(L"%d", static_cast<int>(n));
  SetDlgItemText(IDC_QD_MATCHES, m_countText);

  if (n == 0) {
    if (m_list.GetColumnCount() != 1)
      RebuildColumns({{m_queryResult, 100}});
    else
      m_list.DeleteAllItems();
    m_list.AddItem(m_noMatches);
    m_list.AutosizeColumnWidth(-1);
    return;
  }
  if (static_cast<long long>(n) > m_listLimit && !fullList) {
    if (m_list.GetColumnCount() != 2 || rebuildColumns)
      RebuildColumns({{m_queryResult, 100}, {L" ", 100}});
    else
      m_list.DeleteAllItems();
    CString text;
    text.Format(L"%d %s", static_cast<int>(n), m_matchesText.GetString());
    const int row = m_list.AddItem(text);
    m_list.SetItemText(row, 1, m_fullListLink);
    m_list.SetHyperlink(row, 1, true, true);
    m_list.AutosizeColumnWidth(-1);
    return;
  }

  if (m_list.GetColumnCount() >= 3 && !rebuildColumns) {
    m_list.DeleteAllItems();
  } else {
    m_list.DeleteAllItems();
    m_list.DeleteAllColumns();
    m_list.AddColumn(AmbroskString(IDS_QD_DATE_TIME), LVCFMT_LEFT, 100);
    m_list.AddColumn(AmbroskString(IDS_QD_SERIAL_NUMBER), LVCFMT_LEFT, 66);
    if (m_listColumns & ColType)
      m_list.AddColumn(Clavis::TypeName(), LVCFMT_LEFT, 50);
    if (m_listColumns & ColBaseType)
      m_list.AddColumn(AmbroskString(IDS_QD_BASE_TYPE), LVCFMT_LEFT, 50);
    if (m_listColumns & ColBench)
      m_list.AddColumn(Clavis::BenchName(), LVCFMT_LEFT, 50);
    if (m_listColumns & ColResult)
      m_list.AddColumn(TamrelStrings::ResultName(-1), LVCFMT_LEFT, 50);
    if (m_listColumns & ColRepetition)
      m_list.AddColumn(AmbroskString(IDS_QD_REPETITION), LVCFMT_LEFT, 66);
    if (m_listColumns & ColTestKind)
      m_list.AddColumn(TamrelStrings::MessArtName(-1), LVCFMT_LEFT, 66);
  }

  m_list.SetBatchInsertMode(true);
  // One row: time and ident, serial, then the chosen columns in order.
  auto addRow = [this](__time64_t time, int ident, const CString& serial, const CString& type,
                       const CString& baseType, const CString& bench, int result, int ordinal, bool last,
                       int testKind, int testProps) {
    const int row = m_list.AddItem(FormattedTime(time), nullptr, ident);
    int column = 1;
    m_list.SetItemText(row, column++, serial);
    if (m_listColumns & ColType)
      m_list.SetItemText(row, column++, type);
    if (m_listColumns & ColBaseType)
      m_list.SetItemText(row, column++, baseType);
    if (m_listColumns & ColBench)
      m_list.SetItemText(row, column++, bench);
    if (m_listColumns & ColResult)
      m_list.SetItemText(row, column++, TamrelStrings::ResultName(CResultDbIdNameService::ResultIdRDb2Wunek(result)));
    if (m_listColumns & ColRepetition)
      m_list.SetItemText(row, column++, RepetitionText(ordinal, last));
    if (m_listColumns & ColTestKind) {
      CString kind = TamrelStrings::MessArtName(testKind);
      if (testProps >= 2) {
        CString both;
        both.Format(L"%s (%s)", kind.GetString(),
                    TamrelStrings::TestPropsSymbolForm(static_cast<unsigned>(testProps)));
        kind = both;
      }
      m_list.SetItemText(row, column++, kind);
    }
  };
  if (m_dataServerMode) {
    for (std::uint64_t i = 0; i < m_items.Count(); ++i) {
      const CYmbraMeasurementInfoItem& item = *m_items[i];
      addRow(item.Time, item.Ident, item.Serial, item.TypeName, item.BaseTypeName, item.BenchName, item.Result,
             item.Ordinal, item.ThisLast, item.TestKind, item.TestProps);
    }
  } else {
    CResultDbMainTable main;
    main.ReadData(m_previewTable);
    for (unsigned i = 0; i < main.Count(); ++i) {
      const CResultDbMainTableEntry& entry = *main.Entry(i);
      addRow(entry.Time, entry.PkIdent, entry.Serial, m_typeTable.GetName(entry.Type),
             m_baseTypeTable.GetName(entry.BaseType), m_benchTable.GetName(entry.TestBench), entry.Result,
             entry.Ordinal, entry.ThisLast != 0, entry.TestKind, entry.Property);
    }
  }
  m_list.SetBatchInsertMode(false);
  m_list.AutosizeColumnWidth(-1);
}
