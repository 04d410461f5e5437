// CTobrekkSequencerDlg: the sheet where an engineer sets how the evaluation
// runs - value history and moving-average learn machines, error list and
// crash prevention, completeness checks, and the terminal lists of
// instruments and test steps with their error codes. Applying any page
// copies every page into the sequencer, writes the settings and pushes them
// into the stores. Everything runs on the GUI thread.
#pragma once

#include <framework/framework.h>

#include <map>

#include "sivrane/ComboBoxX.h"
#include "sivrane/PropertySheet3d.h"
#include "sivrane/XListCtrl.h"
#include "tobrekk/engine/SequencerCompleteness.h"

class CTobrekkSequencer;
class CTobrekkSequencerDlg;

// Learn-procedure id -> name of the machine list's combo cells, one per
// process: (-1, "—") first, then the parameter database's procedures.
TOBREKK_API std::map<int, CString>& SequencerLearnProcedureNames();

// An error-code combo: one item per record of the error-code table, "%d: %s"
// with the code as item data; a code that is no item shows the invalid-code
// text (nothing for -1).
class TOBREKK_API CErrorCodeCombo : public CComboBoxX {
public:
  void Fill();
  // Selects the code, or shows the invalid-code text.
  void ShowCode(int code);
  // The selected item's code; the fallback when nothing is selected.
  int SelectedCode(int fallback) const;
  // Dropped down: an item whose text was typed is selected, else the code.
  void OnDropDown(int currentCode);
  static CString InvalidCodeText(int code);

protected:
  // Items but no selection: the edit part shows that the code is not valid.
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT type);
  DECLARE_MESSAGE_MAP()
};

// What every page shares: the sheet, and an apply that applies them all.
class TOBREKK_API CTobrekkSequencerPage : public CPropertyPage3d {
  DECLARE_DYNAMIC(CTobrekkSequencerPage)

public:
  CTobrekkSequencerPage(CTobrekkSequencerDlg* sheet, UINT templateId, UINT titleId);
  ~CTobrekkSequencerPage() override;
  BOOL OnApply() override;
  // The base apply, for the sheet once everything was applied.
  BOOL BaseApply() { return CPropertyPage3d::OnApply(); }

protected:
  void Changed() { SetModified(TRUE); }
  CTobrekkSequencerDlg* m_sheet;
};

class TOBREKK_API CHistoryPP : public CTobrekkSequencerPage {
  DECLARE_DYNAMIC(CHistoryPP)

public:
  explicit CHistoryPP(CTobrekkSequencerDlg* sheet);
  ~CHistoryPP() override;
  BOOL OnInitDialog() override;
  void UpdateEnableStates();
  void FillMachineList();
  bool ApplyMachines();

  int clearOnInsert = 1;
  int learnSpectrograms = 0;
  int depthScalar = 0;
  int depthCurve = 0;
  int depthScalarTrack = 0;
  int depthCurveTrack = 0;
  int averageMode = 0;
  int movingAverageWidth = 1;
  int averageOnRemove = 1;

  CXListCtrl& MachineList() { return m_machines; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnClearNow();
  void OnAdd();
  void OnRemove();
  void OnAverageMode();
  void OnCheckChanged() { Changed(); }
  void OnListKey(NMHDR* header, LRESULT* result);
  void OnListClick(NMHDR* header, LRESULT* result);
  LRESULT OnCellChanged(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  void AddMachineRow(const CString& name, int procedure, int index);
  CXListCtrl m_machines;
};

class TOBREKK_API CEvalPP : public CTobrekkSequencerPage {
  DECLARE_DYNAMIC(CEvalPP)

public:
  explicit CEvalPP(CTobrekkSequencerDlg* sheet);
  ~CEvalPP() override;
  BOOL OnInitDialog() override;

  int maxErrors = 50;
  int minErrorsPerMode = 1;
  int resultRequestEndsMode = 0;
  int functionModesFirst = 1;
  int repetitionClearsErrors = 1;
  int modeChangeClearsErrors = 0;
  int notEvalInterpretation = 0;
  int sysErrorAsFailed = 1;
  int signalCriticalFault = 0;
  int lowestSeverity = 0;
  int highestSeverity = 10;
  int stopTesting = 1;
  int notOkCode = -1;

  CErrorCodeCombo& NotOkCombo() { return m_notOkCode; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnNotEvalChanged();
  void OnCriticalClicked();
  void OnChanged() { Changed(); }
  void OnCodeDropDown() { m_notOkCode.OnDropDown(notOkCode); }
  DECLARE_MESSAGE_MAP()

private:
  void EnableCriticalRange();
  CErrorCodeCombo m_notOkCode;
  CSpinButtonCtrl m_spinFrom;
  CSpinButtonCtrl m_spinTo;
};

class TOBREKK_API CCompletenessPP : public CTobrekkSequencerPage {
  DECLARE_DYNAMIC(CCompletenessPP)

public:
  explicit CCompletenessPP(CTobrekkSequencerDlg* sheet);
  ~CCompletenessPP() override;
  BOOL OnInitDialog() override;

  int checkManualCandidates = 0;
  int checkAppliedModes = 0;
  int checkEmptyCycles = 0;
  int incompleteCode = -1;

  CErrorCodeCombo& CodeCombo() { return m_code; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnAppliedClicked();
  void OnChanged() { Changed(); }
  void OnCodeDropDown() { m_code.OnDropDown(incompleteCode); }
  DECLARE_MESSAGE_MAP()

private:
  CErrorCodeCombo m_code;
};

// The two check pages: one row per entry of a terminal map, checked when
// active, and the error code of what is absent.
class TOBREKK_API CCheckResultsBasePP : public CTobrekkSequencerPage {
  DECLARE_DYNAMIC(CCheckResultsBasePP)

public:
  CCheckResultsBasePP(CTobrekkSequencerDlg* sheet, UINT titleId);
  ~CCheckResultsBasePP() override;
  BOOL OnInitDialog() override;

  virtual void LoadList();
  virtual bool StoreList();
  virtual int& CurrentErrorCode() = 0;

  CXListCtrl& List() { return m_list; }
  CErrorCodeCombo& CodeCombo() { return m_code; }

protected:
  virtual CSequencerCompleteness::terminal_map_t& Map() = 0;
  virtual CString EntryName(int id) const = 0;
  virtual void AddColumns() = 0;

  void DoDataExchange(CDataExchange* pDX) override;
  void ShowExternalNumber();
  void OnCodeChanged();
  void OnCodeDropDown() { m_code.OnDropDown(CurrentErrorCode()); }
  LRESULT OnCheckbox(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  CXListCtrl m_list;
  CErrorCodeCombo m_code;
  int m_errorCode = -1;
};

class TOBREKK_API CCheckResultsPP : public CCheckResultsBasePP {
  DECLARE_DYNAMIC(CCheckResultsPP)

public:
  explicit CCheckResultsPP(CTobrekkSequencerDlg* sheet);
  int& CurrentErrorCode() override;

protected:
  CSequencerCompleteness::terminal_map_t& Map() override;
  CString EntryName(int id) const override;
  void AddColumns() override;
};

class TOBREKK_API CCheckModePP : public CCheckResultsBasePP {
  DECLARE_DYNAMIC(CCheckModePP)

public:
  explicit CCheckModePP(CTobrekkSequencerDlg* sheet);
  int& CurrentErrorCode() override;

protected:
  CSequencerCompleteness::terminal_map_t& Map() override;
  CString EntryName(int id) const override;
  void AddColumns() override;
};

// The sequencer's sheet made by the factory this library installs, or null.
TOBREKK_API CTobrekkSequencerDlg* SequencerSheetOf(CTobrekkSequencer& sequencer);
// Installs that factory again (tests that replaced it).
TOBREKK_API void InstallSequencerSheet();

class TOBREKK_API CTobrekkSequencerDlg : public CPropertySheet3d {
  DECLARE_DYNAMIC(CTobrekkSequencerDlg)

public:
  static constexpr int kListWidth = 150;

  explicit CTobrekkSequencerDlg(CTobrekkSequencer* sequencer);
  ~CTobrekkSequencerDlg() override;

  BOOL OnInitDialog() override;
  void LoadFromSequencer();
  bool ApplyToSequencer();
  void UpdateEnableStates();
  // A page's apply: its controls, then every page into the sequencer.
  BOOL ApplyPage(CTobrekkSequencerPage& page);
  // The check lists again, unless their page holds edits not applied.
  void ReloadCheckLists();

  CTobrekkSequencer& Sequencer() const { return *m_sequencer; }
  CHistoryPP& History() { return m_history; }
  CEvalPP& Eval() { return m_eval; }
  CCompletenessPP& Completeness() { return m_completeness; }
  CCheckResultsPP& CheckResults() { return m_checkResults; }
  CCheckModePP& CheckModes() { return m_checkModes; }

private:
  CHistoryPP m_history;
  CEvalPP m_eval;
  CCompletenessPP m_completeness;
  CCheckResultsPP m_checkResults;
  CCheckModePP m_checkModes;
  CTobrekkSequencer* m_sequencer;  // not owned
};
