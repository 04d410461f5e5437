// CParamDbArchivator: stores values of the parameter database as measured
// single values, so they are evaluated, shown and archived with the
// measurement: at the end of a test step (and at the end of the test for
// flagged steps) the signal properties of the rows of instruments 9650 and
// 9651, and through its page the frequency ratios of selected rotors.
#pragma once

#include <framework/framework.h>

#include <set>
#include <vector>

#include "cadrimo/SpecialModeClient.h"
#include "pellarin/controls/PalvornCtrl.h"
#include "pellarin/store/ParamInstance.h"
#include "sivrane/PropertySheet3d.h"
#include "sivrane/XListCtrl.h"
#include "tobrekk/values/LimitResults.h"
#include "undrava/Clavis.h"

class CParamDbArchivator;
class CParamDbArchivatorDlg;
class CTobrekkValueStore;

// A page of the archivator's sheet: it follows the test run through the
// operations the module calls for every page.
class TOBREKK_API CParamDbArchivatorPPBase : public CPropertyPage3d {
  DECLARE_DYNAMIC(CParamDbArchivatorPPBase)

public:
  CParamDbArchivatorPPBase(CParamDbArchivatorDlg* sheet, UINT templateId);
  ~CParamDbArchivatorPPBase() override;

  virtual void LookupParams(int mode);
  virtual void OnInsertCandidate(int code);
  virtual void OnSetNormalMode(int mode);
  virtual void OnEndNormalMode(int mode);
  virtual void OnEndOfTest();

  CTobrekkValueStore* ValueStore() const { return m_valueStore; }

protected:
  CParamDbArchivatorDlg* m_sheet;
  CQtParamInstance m_params;
  CTobrekkValueStore* m_valueStore = nullptr;  // not owned; bound at "InsertCandidate"
  CString m_keyPrefix;
  int m_currentCode = -1;
  int m_currentMode = -1;
  CMeasuringResultLimitScalar m_value;  // reused for every insert
};

// "Übersetzungen": the ratio of each selected rotor's frequency to that of
// the rotor that gives the speed signal, stored with the rotor's base order.
class TOBREKK_API CParamDbArchivatorPPRatios : public CParamDbArchivatorPPBase {
  DECLARE_DYNAMIC(CParamDbArchivatorPPRatios)

public:
  static constexpr int kArchiveInstrument = 9600;

  explicit CParamDbArchivatorPPRatios(CParamDbArchivatorDlg* sheet);
  ~CParamDbArchivatorPPRatios() override;

  void LookupParams(int mode) override;
  void OnInsertCandidate(int code) override;
  void OnSetNormalMode(int mode) override;
  void OnEndNormalMode(int mode) override;

  BOOL OnInitDialog() override;
  BOOL OnApply() override;

  const CClavis& ArchiveKey() const { return m_archiveKey; }
  std::set<int>& SelectedRotors() { return m_selectedRotors; }
  int& Reciprocal() { return m_reciprocal; }
  CXListCtrl& RotorList() { return m_rotorList; }
  CPalvornCtrl& KeyControl() { return m_keyControl; }

  // The three Application-sea keys of the page.
  CString KeyName(const wchar_t* suffix) const;

protected:
  // The parameter database's answers for the rotor, seams for the tests.
  virtual float RotorRatio(int mode, int rotor);
  virtual float RotorBaseOrder(int mode, int rotor);

  void DoDataExchange(CDataExchange* pDX) override;
  void FillRotorList();
  LRESULT OnRotorChecked(WPARAM item, LPARAM subItem);
  LRESULT OnKeyChanged(WPARAM, LPARAM);
  void OnReciprocalClicked();

  DECLARE_MESSAGE_MAP()

private:
  // The ratio with the reciprocal option.
  float Ratio(int mode, int rotor);

  CClavis m_archiveKey{-1, kArchiveInstrument, -1, -1, kArchiveInstrument, -1};
  std::set<int> m_selectedRotors;
  CXListCtrl m_rotorList;
  CPalvornCtrl m_keyControl;
  int m_reciprocal = 0;
};

class TOBREKK_API CParamDbArchivatorDlg : public CPropertySheet3d {
  DECLARE_DYNAMIC(CParamDbArchivatorDlg)

public:
  explicit CParamDbArchivatorDlg(CParamDbArchivator* module);
  ~CParamDbArchivatorDlg() override;

  CParamDbArchivator* Module() const { return m_module; }
  // Takes the page (owned from now on) into the sheet.
  void AddArchivatorPage(CParamDbArchivatorPPBase* page);
  const std::vector<CParamDbArchivatorPPBase*>& Pages() const { return m_pages; }

  template <class Call>
  void ForEachPage(Call&& call) {
    for (CParamDbArchivatorPPBase* page : m_pages)
      call(*page);
  }

private:
  CParamDbArchivator* m_module;
  std::vector<CParamDbArchivatorPPBase*> m_pages;
};

class TOBREKK_API CParamDbArchivator : public CSpecialModeClient {
  DECLARE_DYNCREATE(CParamDbArchivator)

public:
  // The instruments whose rows archive a property of their application signal.
  static constexpr int kPropertyInstrumentFirst = 9650;
  static constexpr int kPropertyInstrumentThird = 9651;
  // Mode-property flag of test steps archived again at the end of the test.
  static constexpr unsigned kArchiveAtEndOfTest = 0x100;

  CParamDbArchivator();
  ~CParamDbArchivator() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  void Lookup(lookup::mode mode) override;

  long OnInsertCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnEndOfTest(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnSetNormalMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnEndNormalMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  // One value per row of the instrument in the test step: the first (9650)
  // or third (9651) property value of the row's application signal.
  static void ArchiveSignalProperties(int mode, int instrument);

  CParamDbArchivatorDlg* Sheet() const { return m_sheet; }

protected:
  // The ratio page of the sheet; tests answer the rotor questions themselves.
  virtual CParamDbArchivatorPPBase* NewRatiosPage(CParamDbArchivatorDlg* sheet);

private:
  CParamDbArchivatorDlg* m_sheet = nullptr;
};
