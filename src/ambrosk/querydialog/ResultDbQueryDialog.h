// The dialog in which the user edits one result-database query and watches
// a live preview of the measurements it finds: against a result database
// (an ident scratch table, the main data read back) or against the
// measurement data server (the pool of items). A change of a filter asks
// for a refresh; a check every 200 ms of the central message service runs
// it once the changes have been quiet for the requery delay.
#pragma once

#include <framework/framework.h>
#include <sivrane/ComboBoxX.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/XEditBrowseCtrl.h>
#include <sivrane/XListCtrl.h>

#include <cstdint>
#include <functional>
#include <map>

#include "ambrosk/connection/WunekDbConnection.h"
#include "ambrosk/ident/IdentCollectionTable.h"
#include "ambrosk/idname/WunekDbIdNameTable.h"
#include "ambrosk/measurements/ResultDbTableInfo.h"
#include "ambrosk/measurements/YmbraMeasurementInfo.h"
#include "ambrosk/query/ResultDbQueryInfo.h"
#include "ambrosk/settings/OstrelConnectionInfo.h"
#include "ambrosk/settings/ResultDbConnectionInfo.h"

class AMBROSK_API CResultDbQueryDialog : public CDialog3d {
  DECLARE_DYNAMIC(CResultDbQueryDialog)
public:
  // Optional preview columns besides time and serial number.
  enum ListColumn : unsigned {
    ColType = 1u << 0,
    ColBaseType = 1u << 1,
    ColBench = 1u << 2,
    ColResult = 1u << 3,
    ColRepetition = 1u << 4,
    ColTestKind = 1u << 5,
  };
  static constexpr int kCheckIntervalMs = 200;

  explicit CResultDbQueryDialog(CWnd* parent = nullptr);
  ~CResultDbQueryDialog() override;

  bool InitIdNameTables(const CResultDbConnectionInfo& settings);
  bool InitIdNameTables(const COstrelConnectionInfo& connection);
  bool IdNameTablesOK() const { return m_connectionReady && m_tablesReady; }

  void SetQueryInfo(const CResultDbQueryInfo& query);
  const CResultDbQueryInfo& GetQueryInfo() const { return m_query; }
  CYmbraMeasurementInfoItemContainer& GetYmbraItemCollection() { return m_items; }
  void RegisterOnApplyCallback(std::function<int()> callback) { m_onApply = std::move(callback); }
  void ResetDbConnection();
  void LookupSettings(const wchar_t* prefix, int mode);

  INT_PTR DoModal() override;
  void AufDenSchirm();
  void Schliessen();

  void OnApply();
  void OnOK() override;
  void OnCancel() override;
  void QueryInfoAktualisieren();
  void OnBnClickedUpdateAnzahl();

  // The refresh check of the central message service.
  void CmsCallback();
  // The tick count the debounce reads (GetTickCount by default); tests set
  // their own clock, null restores the system's.
  static void SetTickSource(std::function<std::uint32_t()> source);

  // The options, as the options dialog edits them.
  bool m_queryByBaseTypes = false;
  int m_listLimit = 200;
  unsigned m_listColumns = ColType | ColBaseType | ColBench | ColResult;
  int m_requeryDelayMs = 700;

  // For the dialog's owner and tests.
  bool RequeryPending() const { return m_requeryPending; }
  bool DataServerMode() const { return m_dataServerMode; }
  bool SlotNoMatch(int slot) const { return slot == 1 ? m_noMatch1 : m_noMatch2; }
  const std::map<int, CString>& AdditionalKeys() const { return m_additionalKeys; }
  CIdentCollectionTable& PreviewTable() { return m_previewTable; }
  CXListCtrl& PreviewList() { return m_list; }
  CXEditBrowseCtrl& BrowseEdit(UINT id);
  CWunekDbIdNameTable& TypeTable() { return m_typeTable; }
  CWunekDbIdNameTable& BaseTypeTable() { return m_baseTypeTable; }
  CWunekDbIdNameTable& BenchTable() { return m_benchTable; }
  CWunekDbIdNameTable& ResultTable() { return m_resultTable; }
  CWunekDbIdNameTable& TestKindTable() { return m_testKindTable; }
  CWunekDbIdNameTable& ModeTable() { return m_modeTable; }
  void SetEmbedded(bool embedded) { SetPaneChildMode(embedded); }
  bool Embedded() const { return GetPaneChildMode(); }
  // The summary texts as the last FilterInfoTexteAnpassen made them.
  const CString& StandardSummary() const { return m_standardSummary; }
  const CString& AdditionalSummary() const { return m_additionalSummary; }

  // Exposed for the owner: the preview list filled again.
  void ErgebnisListeFuellen(bool fullList, bool rebuildColumns);
  void FilterInfoTexteAnpassen();
  void RequeryAnfordern();
  // What OK in the options dialog hands over.
  void TakeOptions(const class CResultDbQueryOptionsDialog& options);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  void OnSize(UINT type, int cx, int cy);
  LRESULT OnListHyperlinkEvent(WPARAM item, LPARAM subItem);
  void OnFilterAnzeigen();
  void OnSelchangeZeitauswahlCombo();
  void OnOptionen();
  void OnChangeResultAuswahl() { OnChangeFilterSelection(m_resultEdit); }
  void OnChangeModesAuswahl() { OnChangeFilterSelection(m_modeEdit); }
  void OnChangeMessArtAuswahl() { OnChangeFilterSelection(m_testKindEdit); }
  void OnChangeTestPropsAuswahl() { OnChangeFilterSelection(m_propertyEdit); }
  void OnEnChangeTypenAuswahl() { OnChangeFilterSelection(m_typeEdit); }
  void OnEnChangeBenchAuswahl() { OnChangeFilterSelection(m_benchEdit); }
  void OnChangeFilterSelection(CXEditBrowseCtrl& edit);
  void OnSelchangeOrdinalCombo();
  void OnEnKillfocusFilterEdit();
  void OnDatetimechange(NMHDR* header, LRESULT* result);
  void OnCbnSelchangeZusatzinfoCombo1() { OnZusatzinfoCombo(1); }
  void OnCbnSelchangeZusatzinfoCombo2() { OnZusatzinfoCombo(2); }
  void OnEnKillfocusZusatzinfoText1() { OnZusatzinfoText(1); }
  void OnEnKillfocusZusatzinfoText2() { OnZusatzinfoText(2); }
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  void OnDestroy();

  void StringRessourcenLaden();
  void UpdateDateTimeControls();
  void FilterControlsAusblenden();
  void FillAddInfoCombo(CComboBoxX& combo, int key);
  void GiveTypeEditItsNames();
  void FillPropertyEdit();
  void ClosePreview();

  DECLARE_MESSAGE_MAP()

private:
  void OnZusatzinfoCombo(int slot);
  void OnZusatzinfoText(int slot);
  void AttachTables();
  void FillSlotValueIds(int slot, int key, const CString& text);
  void TakeTimeBounds(unsigned mode);
  void RebuildColumns(std::initializer_list<std::pair<const wchar_t*, int>> columns);
  static std::uint32_t Now();

  CIdentCollectionTable m_previewTable{L"TmpQueryPreview"};
  CYmbraMeasurementInfoItemContainer m_items;
  bool m_shown = false;
  bool m_modal = false;
  std::function<int()> m_onApply;
  CResultDbQueryInfo m_query;
  bool m_dataServerMode = false;
  COstrelConnectionInfo m_ostrel;
  CResultDbConnectionInfo m_settings;
  CWunekDbConnection m_connection;
  CWunekDbIdNameTable m_typeTable, m_baseTypeTable, m_benchTable, m_resultTable, m_testKindTable, m_modeTable;
  bool m_connectionReady = false;
  bool m_tablesReady = false;
  std::map<int, CString> m_additionalKeys;
  CBrush m_highlightBrush;
  bool m_requeryPending = false;
  std::uint32_t m_requestTick = 0;
  bool m_detailsShown = true;
  int m_collapseHeight = 0;
  unsigned m_callbackId = 0;
  bool m_noMatch1 = false;
  bool m_noMatch2 = false;

  // Texts of the string table.
  CString m_firstDay, m_startDateTime, m_lastDay, m_endDateTime, m_dateTime, m_noOfDays, m_noOfWeeks,
      m_noOfMeasurements, m_showDetails, m_hideDetails, m_noFilter, m_only, m_queryResult, m_noMatches,
      m_matchesText, m_fullListLink;
  CString m_modeTexts[14];

  // Exchanged with the controls.
  CString m_countText;
  CTime m_fromDate, m_toDate, m_fromTime, m_toTime;
  CString m_serialText, m_standardSummary, m_additionalSummary, m_sqlText, m_valueText1, m_valueText2;
  int m_count = 10;
  int m_detailsCheck = 0;

  CComboBoxX m_timeModeCombo, m_repetitionCombo, m_keyCombo1, m_keyCombo2;
  CDateTimeCtrl m_fromDateCtrl, m_toDateCtrl, m_fromTimeCtrl, m_toTimeCtrl;
  CXEditBrowseCtrl m_typeEdit, m_benchEdit, m_resultEdit, m_modeEdit, m_testKindEdit, m_propertyEdit;
  CMFCButton m_detailsButton;
  CXListCtrl m_list;
  CToolTipCtrl m_toolTip;
};
