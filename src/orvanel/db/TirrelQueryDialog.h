// The result-database query dialog of the database page: criteria (time
// span, types, benches, serial number, modes, six further rows), the chain
// of query steps that fills its temporary result table, the automatic query
// after a quiet spell, and the check-box list of the result.
#pragma once

#include <framework/framework.h>
#include <sivrane/ColorButton.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/PopupConfig.h>
#include <wessamir/maindata/MainDataTable.h>
#include <wessamir/tables/TemporaryTable.h>
#include <yrvenne/CentralMessageService.h>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "orvanel/archive/Delegates.h"
#include "orvanel/archive/ListControlAssistant.h"
#include "orvanel/db/IdNameAssistants.h"
#include "orvanel/db/IdNamePairSelection.h"
#include "orvanel/db/TirrelColumnConfig.h"
#include "orvanel/db/TirrelQuerySettings.h"

class CDatabaseConnectionData;
class CMessungReferenzSammlung;

// A button or wizard entry of the query dialog: what the database page does
// with the chosen measurements.
struct CQueryDialogAction {
  CArgDelegate<CTemporaryTable&> callback;
  CString caption;
  CString tooltip;
  int disabled = 0;
};

class ORVANEL_API CTirrelQueryDialog : public CDialog3d {
public:
  using CActionList = std::list<CQueryDialogAction>;
  using CDisplayCallback = CArgArgDelegate<const CString&, CTemporaryTable&>;

  enum : int { kCriteriaRows = 6, kValueRows = 4, kColumns = 8, kSerialQuestionLength = 300 };
  enum : UINT { kCountdownPeriod = 200 };

  CTirrelQueryDialog(const CDatabaseConnectionData& connection, CActionList wizardActions,
                     const std::list<CString>& rapportNames, CDisplayCallback displayCallback,
                     CQueryDialogAction button1, CQueryDialogAction button2, CQueryDialogAction button3,
                     CWnd* parent = nullptr);
  ~CTirrelQueryDialog() override;

  // Creates the window hidden; the page shows it.
  bool CreateHidden();

  // The query chain into the result table and the list refreshed.
  void ExecuteQuery();
  // The first query into the target; 0 when the user declined the long
  // serial-number text.
  virtual long RunBaseQuery(CTemporaryTable& target);
  // The criteria of the first rows (all rows for a negative count).
  void CollectAdditionalCriteria(CMainDataTable::CAdditionalCriteria& out, int rows);
  void CollectCategoryCriteria(CMainDataTable::CMainDataCriteria& out, int rows);
  // The values of one row that still occur in the base under the rows above
  // it. Raises CNoSelection for a wildcard key.
  void UpdateRowValues(CIdNamePairSelection& out, CTemporaryTable& base, int row, CTemporaryTable* scratch1 = nullptr,
                       CTemporaryTable* scratch2 = nullptr);
  void OnRowKeyChanged(int row);
  void EditRowValues(int row);
  void EditSelection(CButton& button, CIdNamePairSelection& selection);

  // The result list.
  void ShowResults();
  void FillResultList();
  void FitColumnsToWidth();
  void SortByColumn(int column);

  // The countdown.
  void OnAutoQueryTimer();
  void RestartCountdown();
  void DisarmCountdown() { m_armed = false; }
  bool CountdownArmed() const { return m_armed; }
  void ApplyQuerySettings();

  // Query controls enabled or locked after a hand edit of the list.
  void EnableQueryControls(bool enable, bool runQuery = true);
  void UpdateTimespanControls();
  void NormalizeTimespan();
  // Store (true) or restore the dialog state.
  void ExchangeSettings(bool store);
  void PreselectRapport(long measurementId);
  CString GetRapportForMeasurement(long measurementId);

  // Operations of the database page. Without a window the list is empty.
  // The result becomes a copy of the table (within the list in list mode);
  // the query controls are locked.
  void SetResultList(CTemporaryTable& table);
  // The ids of the items whose check state equals the flag; for the flag
  // and no checked item the whole result. Also takes the group chosen.
  int FillTableFromList(CTemporaryTable& target, bool checked);
  int ReadListFile(CTemporaryTable& target, const CString& path, bool add);
  void CheckMeasurement(long measurementId);
  void UncheckAll();
  void SetGroups(const CMessungReferenzSammlung& collection);

  // Check marks: modes 0 and 1 check, 2 inverts, 3 unchecks.
  void SetChecks(int mode);
  void SetChecksOfSelected(int mode);
  void RemoveSelectedFromList();
  void CondenseList();
  // The chosen measurements (all when none is checked) to the action. The
  // callback may delete the dialog: nothing of it is touched afterwards.
  void DeliverSelection(const CQueryDialogAction& action);
  void ShowWithRapport();

  // Menus: the list's context menu for a cell, the wizard actions, and the
  // "Lists..." and "Settings..." menus (opened below their buttons).
  CPopupConfig BuildContextMenu(int item, int column);
  CPopupConfig BuildWizardMenu();
  void ShowContextMenu(int item, int column, CPoint screen);
  void ShowWizardMenu();
  bool LoadListsMenu(CMenu& menu);
  void ShowListsMenu();
  void ShowSettingsMenu();
  // The commands of the two menus.
  void ListCommand(UINT id);
  void SettingsCommand(UINT id);

  // Title and colours of database or list mode.
  void UpdateTitle();
  void SetRestrictedLook();
  // The texts of the language (code as string 32822 gives it) on the
  // controls; English and unknown codes keep the template.
  void ApplyTranslations(const CString& code);
  // The translation of a control's text; null when the language has none.
  static const wchar_t* Translation(const CString& code, int controlId);
  static CString UiLanguage();

  bool QueryControlsEnabled() const { return m_controlsEnabled; }
  bool ListMode() const { return m_restrictionTable != nullptr; }
  CTemporaryTable* RestrictionTable() { return m_restrictionTable.get(); }
  const CString& DefaultRapportName() const { return m_defaultRapport; }
  const std::vector<CString>& GroupNames() const { return m_groupNames; }
  HWND ToolTipWindow() const { return m_toolTip.GetSafeHwnd(); }

  // Seams: the millisecond tick of the countdown, the "now" of the current
  // span and the long-serial question's language. Empty functions restore
  // GetTickCount, the clock and the layer's UI language.
  void SetTickSource(std::function<DWORD()> tick);
  void SetClock(std::function<CTime()> clock);
  // The fit's cursor and sign back to their start (they are process-wide).
  static void ResetFitState();

  CTemporaryTable& ResultTable() { return *m_resultTable; }
  CTirrelQuerySettings& Settings() { return m_settings; }
  CTirrelColumnConfig& ColumnConfig() { return m_columnConfig; }
  CIdNamePairSelection& RowSelection(int row) { return *m_rowSelections[row - 1]; }
  CIdNamePairSelection& TypeSelection() { return *m_types; }
  CIdNamePairSelection& BaseTypeSelection() { return *m_baseTypes; }
  CIdNamePairSelection& BenchSelection() { return *m_benches; }
  CIdNamePairSelection& ModeSelection() { return *m_modes; }
  CComboBoxAssistant& KeyCombo(int row) { return *m_keyAssis[row]; }
  const CIdNamePairList& AdditionalKeys() const { return m_additionalKeys; }
  bool NoticeShown() const { return m_notice; }
  UINT CountdownTimeout() const { return m_timeout; }

  // Criteria (exchanged with the controls).
  int m_timespanKind = 0;
  CTime m_fromDate;
  CTime m_fromTime;
  CTime m_toDate;
  CTime m_toTime;
  UINT m_fromCount = 50;
  UINT m_toCount = 50;
  CString m_serial;
  int m_useSerial = 1;
  ULONGLONG m_matchCount = 0;
  // The group chosen for loading (read and emptied by the page).
  CString m_directGroup;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnSize(UINT type, int cx, int cy);

  DECLARE_MESSAGE_MAP()

private:
  struct CFitState;
  bool RowHasSelection(int row) const { return row >= 1 && row <= kValueRows; }
  int RowValueControl(int row) const;
  static int RowKeyControl(int row);
  void ShowSummary(int controlId, const CIdNamePairSelection& selection);
  void ShowTypeSummary();
  bool AskLongSerial();
  CTime Now() const;
  DWORD Tick() const;
  void FillKeyCombos();
  void ReadLists();
  void ShowDatabaseError(const CDatabaseAccessorException& error);
  void ShowListNotice(UINT stringId, const CString& argument);
  int ListColumnOfConfig(unsigned column) const { return static_cast<int>(column) + 1; }
  void SetToolText(int controlId, const CString& text);
  void FillGroupCombo();
  CString ChosenGroup();
  void OnListKey(UINT key);
  void OnItemChanged();
  void ShowMissing(const CString& path, long missing);
  // A file dialog of the list commands; false when it was cancelled.
  bool AskListFile(bool open, DWORD flags, CString& path);
  CString TypeLabel() const;

  const CDatabaseConnectionData& m_connection;
  std::unique_ptr<CMainDataTable> m_mainData;
  std::unique_ptr<CTemporaryTable> m_resultTable;
  std::unique_ptr<CTemporaryTable> m_restrictionTable;
  CTirrelQuerySettings m_settings;
  CTirrelColumnConfig m_columnConfig;

  CListCtrl m_list;
  CColorButton m_listsButton;
  CColorButton m_newQueryButton;
  CToolTipCtrl m_toolTip;
  CButton m_typeButton;
  CButton m_benchButton;
  CButton m_modeButton;
  CListControlAssistant m_listAssi;
  CComboBox m_keyCombos[kCriteriaRows];
  std::unique_ptr<CComboBoxAssistant> m_keyAssis[kCriteriaRows];
  std::unique_ptr<CIdNamePairSelection> m_types;
  std::unique_ptr<CIdNamePairSelection> m_baseTypes;
  std::unique_ptr<CIdNamePairSelection> m_benches;
  std::unique_ptr<CIdNamePairSelection> m_modes;
  std::unique_ptr<CIdNamePairSelection> m_rowSelections[kValueRows];
  CIdNamePairList m_additionalKeys;
  CIdNamePairList m_readerColumns;

  CActionList m_wizardActions;
  std::list<CString> m_rapportNames;
  CDisplayCallback m_displayCallback;
  std::vector<CQueryDialogAction> m_confCallbacks;
  // The configurable buttons' ids, in the order of m_confCallbacks.
  std::vector<int> m_confButtons;
  // Command id of a configurable button whose action has a callback.
  std::map<UINT, CQueryDialogAction> m_commandTable;
  CString m_defaultRapport;
  std::vector<CString> m_groupNames;

  // Countdown.
  CCentralMessageService m_messageService;
  unsigned int m_countdownId = 0;
  bool m_armed = false;
  DWORD m_startTick = 0;
  UINT m_timeout = 1500;
  std::function<DWORD()> m_tick;
  std::function<CTime()> m_clock;

  bool m_controlsEnabled = true;
  bool m_notice = false;
  bool m_showing = false;
  bool m_normalizing = false;
  std::vector<CString> m_sizingTexts;
};
