// The value inspector: a module dialog in which the user picks one key and
// reads what the parameter database and the evaluation's value store know
// of it, in a text coloured by what was found, with the key's data in a
// floating scope on request. Other modules show it a key with the command
// "HalloInspektorQ"; it keeps the seven keys searched last.
#pragma once

#include <framework/framework.h>

#include <cstdint>

#include "cadrimo/ModuleDialog.h"
#include "pellarin/controls/PalvornCtrl.h"
#include "pellarin/store/ParamInstance.h"
#include "scope/ScopeBalloon.h"
#include "undrava/Clavis.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

class CTobrekkValueStore;

class TOBREKK_API CTobrekkValueInspector : public CModuleDialog {
  DECLARE_DYNCREATE(CTobrekkValueInspector)

public:
  // What the search found, the index of the brush of the result text.
  enum status_t : unsigned {
    status_nothing = 0,           // not parametrized, nothing found (or not searched yet)
    status_no_data = 1,           // parametrized, but not measured or empty
    status_found = 2,             // parametrized and data found
    status_not_displayable = 3,   // parametrized; the result type cannot be shown
    status_not_parametrized = 4,  // data found, but the key is not parametrized
    status_parameter_fault = 5,   // the parameter is missing or belongs to another instrument
  };
  static constexpr unsigned kStatusCount = 6;
  static constexpr UINT kSearchMessage = WM_USER + 5;
  static constexpr int kRecentKeys = 7;
  // The result text holds at most this many characters.
  static constexpr int kTextLimit = 999;

  CTobrekkValueInspector();
  ~CTobrekkValueInspector() override;

  void Create(CModule* module) override;
  void PostCreate() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  // The search of the current key: writes the result text, the status and
  // the result type, draws the curves; true when the key is parametrized or
  // data was found.
  bool Search();
  // The two closing sections of the result text.
  CString CalculationParametersSection() const;
  CString EvaluationLimitSection();

  // The key is taken as the current one and searched (through the posted
  // search message while the dialog is open).
  void ShowKey(const CClavis& key);

  const CClavis& CurrentKey() const { return m_key; }
  const CClavis& RecentKey(int index) const { return m_recent[index]; }
  unsigned Status() const { return m_status; }
  int ResultType() const { return m_resultType; }
  const CString& ResultText() const { return m_resultText; }
  CnScopeBalloon& Scope() { return m_scope; }
  HMENU RecentMenu() const;
  static COLORREF StatusColour(unsigned status);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // The result type of the instrument's values (the parameter database's
  // kinds, 1 to 6).
  virtual int ResultTypeOf(int instrument) const;

  LRESULT OnSearchMessage(WPARAM wParam, LPARAM lParam);
  void OnSearchData();
  void OnRecent();
  void OnShowCurves();
  void OnOptionClicked();
  void OnClose();
  void OnSize(UINT type, int cx, int cy);
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

private:
  long OnInsertCandidateCommand(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnHalloInspektorQ(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnMeasureFinishedCommand(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  void PostSearch();
  void FillKeyControl();
  void TakeKeyFromControl();
  void CompleteParameter();
  void RememberKey();
  void WriteRecentMenu();
  void LookupKeys(lookup::mode mode);
  void ShowResultText();

  // The parts of the search by result type (InspectorSearch.cpp); each
  // appends to the text and answers whether the sections follow.
  bool SearchSingleValue(const CTobrekkValueStore& store, bool parametrized, bool& found);
  bool NoMeasuredData(bool parametrized);
  bool TrackWithoutPoints(int points, bool parametrized, UINT notMeasured, UINT empty, bool& sections);
  bool SearchScalarTrack(const CTobrekkValueStore& store, bool parametrized, bool& found);
  bool SearchSpectrogram(const CTobrekkValueStore& store, bool parametrized, bool& found);
  bool SearchMatrix(const CTobrekkValueStore& store, bool parametrized, bool& found);
  bool SearchCurve(const CTobrekkValueStore& store, bool parametrized, bool& found);
  void Append(const CString& part);
  void SetScopeTexts();

  CQtParamInstance m_params;
  CPalvornCtrl m_keyCtrl;
  CClavis m_key;
  CClavis m_recent[kRecentKeys];
  int m_resultType = -1;
  CBrush m_brushes[kStatusCount];
  unsigned m_status = status_nothing;
  CMenu m_recentMenu;
  CnScopeBalloon m_scope;
  CVisDataVector m_measuredCurve;
  CVisDataVector m_limitCurve;
  CVisDataPolygon m_measuredTrack;
  CVisDataPolygon m_limitTrack;
  CVisDataArray m_spectrogram;
  CVisDataGrid m_grid;
  CString m_resultText;
  CMFCMenuButton m_recentButton;
  BOOL m_showCurves = TRUE;
  BOOL m_autoScale = TRUE;
  BOOL m_searchOnMeasureEnd = FALSE;
  int m_menuEntry = -1;  // the main frame's menu entry, -1 without one
};
