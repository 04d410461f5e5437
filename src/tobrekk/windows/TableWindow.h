// The measured value list: one row per declared measure of the parameter
// database that passes the user's filters, with its key texts and, from the
// default value store, its value, limit, learned mean, unit and position;
// rows with an error of the result shop are marked. The list is copied to
// the clipboard or exported as an HTML table for a spreadsheet.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <memory>
#include <set>

#include "cadrimo/SpecialModeClient.h"
#include "pellarin/store/ParamInstance.h"
#include "sivrane/StandaloneFrame.h"
#include "sivrane/StandaloneFrameMigrationHelper.h"

class CDockableViewPane;
class CResultShop;
class CTableWindowSettingsDlg;
class CTobrekkValueStore;
class CXListView;
class QClavis;

namespace FileIO {
class CAtomicTextFile;
}

class TOBREKK_API CTableWindowModule : public CSpecialModeClient,
                                       public CStandaloneFrameUser,
                                       protected CStandaloneFrameMigrationHelper {
  DECLARE_DYNCREATE(CTableWindowModule)

public:
  // The filter sets, in key-element order.
  enum filter_t : unsigned { filter_mode, filter_instrument, filter_channel, filter_location, filter_parameter,
                             filter_sensor, filter_count };
  // Images of the list.
  static constexpr int kImageEmpty = 0;
  static constexpr int kImageError = 4;
  static constexpr COLORREF kErrorColour = RGB(255, 120, 120);
  static constexpr COLORREF kStripeColour = RGB(240, 240, 240);

  CTableWindowModule();
  ~CTableWindowModule() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  long OnSpecialCreate() override;
  long OnSpecialFileSave() override;
  void Lookup(lookup::mode mode) override;
  void OnPopupDialog() override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int id) override;

  void BeiFrameAbleben() override;
  void MenueKommando(int a, int b) override;

  void OpenView();
  void ShowSettingsDialog();
  void BuildColumns();
  // The key texts of a new row at the end of the list; its index.
  int AddKeyRow(const QClavis& key);
  void RefreshTable();
  void MarkErrorRows();
  // The table as an HTML worksheet into the open file.
  void ExportHtml(FileIO::CAtomicTextFile& file);

  std::set<int>& FilterSet(filter_t filter) { return m_filters[filter]; }
  CTableWindowSettingsDlg& SettingsDialog() { return *m_settings; }
  CXListView* View() const { return m_view; }
  CStandaloneFrameWnd* Frame() const { return m_frame; }
  int CurrentMode() const { return m_currentMode; }
  const CString& ListInfoText() const { return m_infoText; }
  // The position of the instrument, value, limit, mean, unit and position
  // columns; -1 for a column that is not shown.
  int InstrumentColumn() const { return m_instrumentColumn; }
  int ValueColumn() const { return m_valueColumn; }
  int LimitColumn() const { return m_limitColumn; }
  int MeanColumn() const { return m_meanColumn; }
  int UnitColumn() const { return m_unitColumn; }
  int PositionColumn() const { return m_positionColumn; }
  // The colour of an instrument's kind.
  static COLORREF KindColour(int instrument);

private:
  long OnInsertCandidateCommand(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnRefreshReport(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnPreferencesChangingCommand(std::uint32_t code, const void* data, const wchar_t* text,
                                    const void* parameter);
  void OnPreferencesChanging(std::uint32_t code);
  void LookupPaneId(lookup::mode mode);
  bool Passes(const QClavis& key, bool currentStepOnly, int mode, bool skipHidden) const;
  void FillValueCells(int row, const QClavis& key);
  CString KeyText(int element, const QClavis& key) const;
  bool Column(int column) const;
  bool Option(int option) const;

  CStandaloneFrameWnd* m_frame = nullptr;
  CXListView* m_view = nullptr;
  CDockableViewPane* m_pane = nullptr;
  int m_paneId = -1;
  bool m_globalDockViews = false;
  std::unique_ptr<CTableWindowSettingsDlg> m_settings;
  CQtParamInstance m_params;
  CTobrekkValueStore* m_values = nullptr;
  CResultShop* m_results = nullptr;
  std::set<int> m_filters[filter_count];
  int m_currentMode = -1;
  CString m_infoText;
  int m_instrumentColumn = -1;
  int m_valueColumn = -1;
  int m_limitColumn = -1;
  int m_meanColumn = -1;
  int m_unitColumn = -1;
  int m_positionColumn = -1;
  CImageList m_images;
  bool m_showIds = false;
};
