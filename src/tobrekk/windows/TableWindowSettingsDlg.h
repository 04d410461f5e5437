// The settings of the measured value list: the filters of the six key
// elements, the visible columns and the options, kept in the Application
// sea, and the HTML export of the list.
#pragma once

#include <framework/framework.h>

#include <functional>
#include <set>

#include "fannulo/SeaLookup.h"
#include "pellarin/controls/ClavisListCtrl.h"
#include "sivrane/Dialog3d.h"

class CTableWindowModule;

class TOBREKK_API CTableWindowSettingsDlg : public CDialog3d {
public:
  // The visible columns and the icons, in the order of "-Spalten".
  enum column_t : int { column_step, column_instrument, column_parameter, column_channel, column_sensor,
                        column_value, column_limit, column_position, column_mean, column_evaluation,
                        column_count };
  // The options, in the order of "-Optionen".
  enum option_t : int { option_only_measured, option_kind_colours, option_current_step, option_with_parameters,
                        option_count };

  // sets: the module's six filter sets, in key-element order.
  CTableWindowSettingsDlg(CTableWindowModule* module, std::set<int>* sets);
  ~CTableWindowSettingsDlg() override;

  BOOL OnInitDialog() override;
  int DisplayDialog() override;
  // Reads (mode 1, missing keys created) or writes (mode 2) the settings
  // under the instance name.
  void LookupParams(const CString& instance, lookup::mode mode);
  // The controls from the settings (after a change made elsewhere).
  void UpdateControls();

  bool IsDialogOpen() const { return m_open; }
  int Column(int column) const { return m_columns[column]; }
  void SetColumn(int column, bool on) { m_columns[column] = on ? 1 : 0; }
  int Option(int option) const { return m_options[option]; }
  void SetOption(int option, bool on) { m_options[option] = on ? 1 : 0; }
  const wchar_t* ExportFolder() const { return m_exportFolder; }

  // The export: asks for the file and writes the table into it.
  void OnExport();

  // Chooses the export file in place of the save dialog (for tests; an
  // empty function restores the dialog): proposed name, start folder, path.
  using path_chooser_t = std::function<bool(const CString&, const wchar_t*, CString&)>;
  static void SetPathChooser(path_chooser_t chooser);

protected:
  // The save dialog; true with the chosen path on OK.
  virtual bool AskForExportPath(const CString& proposedName, CString& path);

  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;
  void OnCurrentStep();
  void OnColumnClicked();
  void OnWithParameters();
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  void FillParameterList();
  void FitLists();
  void EnableModeList();

  bool m_open = false;
  std::set<int>* m_sets;
  CTableWindowModule* m_module;
  bool m_columnsChanged = false;
  wchar_t m_exportFolder[260];
  CClavisListCtrl m_lists[5];  // modes, instruments or parameters, locations, channels, sensors
  int m_columns[column_count] = {0, 1, 1, 1, 0, 1, 1, 0, 0, 1};
  int m_options[option_count] = {1, 1, 1, 0};
};
