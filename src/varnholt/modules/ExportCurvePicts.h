// The curve picture export module: at the end of a test (or when the test
// object is removed) it takes the curves that a list of export items selects
// from the evaluation's value store and writes them as one PNG picture per
// curve, drawn by a hidden curve display, or as one HTML file for
// spreadsheet programs. Its settings live in the Application sea under the
// instance name and are edited in CExportCurvePictsDlg.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "cadrimo/SpecialModeClient.h"
#include "pellarin/store/ParamInstance.h"
#include "sivrane/StandaloneFrame.h"
#include "undrava/Clavis.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"
#include "varnholt/modules/ExportCurvePictsSettings.h"

class CExportCurvePictsDlg;
class CExcelFileHelper;
class CnScope;
class CnScopeView;
class CTobrekkValueStore;
class CResultShop;

class VARNHOLT_API CExportCurvePicts : public CSpecialModeClient, public CStandaloneFrameUser {
  DECLARE_DYNCREATE(CExportCurvePicts)
public:
  using CExportItem_t = CExportCurvePictsItem;
  using settings_t = CExportCurvePictsSettings;
  enum format_t : int {
    format_png = CExportCurvePictsSettings::format_png,
    format_html = CExportCurvePictsSettings::format_html,
    format_json = CExportCurvePictsSettings::format_json
  };

  // Ids of the file-name components.
  enum name_part_t : int { name_bench = 1, name_type = 2, name_serial = 3, name_time = 4, name_base_type = 6,
                           name_result = 7, name_test_steps = 8 };

  CExportCurvePicts();
  ~CExportCurvePicts() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  void Lookup(lookup::mode mode) override;
  void OnPopupDialog() override;
  void OnDialogNotify(CDialog* dialog, int notification) override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int item) override;
  void BeiFrameAbleben() override;

  // The command handlers; they run on the GUI thread.
  long OnInsertCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnEndOfTest(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnRemoveCandidate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  // Runs the export of the current format once.
  void Export();

  // ---- items
  std::size_t ItemCount() const { return m_itemCount; }
  CExportItem_t& Item(std::size_t i) { return *m_items[i]; }
  const CExportItem_t& Item(std::size_t i) const { return *m_items[i]; }
  std::size_t ItemCapacity() const { return m_items.size(); }
  // A parked item is reused with the given values.
  CExportItem_t& AddItem(const CExportItem_t& values);
  // Parks the item: the last one takes its place.
  void DeleteItem(std::size_t i);
  // Exchanges the items at i and j.
  void SwapItems(std::size_t i, std::size_t j);
  void ComputeCompleteness(CExportItem_t& item) const;
  // The texts of the list's columns "Measurement item" and "Scaling".
  CString ItemText(const CExportItem_t& item) const;
  CString ScalingText(const CExportItem_t& item) const;

  // The file name of this test without folder and extension.
  CString BaseName() const;

  settings_t& Settings() { return m_settings; }
  const settings_t& Settings() const { return m_settings; }
  bool DebugMode() const { return m_debug; }
  void SetDebugMode(bool on) { m_debug = on; }
  bool MixedLocations() const { return m_mixedLocations; }
  CExportCurvePictsDlg& Dialog() { return *m_dialog; }
  CQtParamInstance& Params() { return m_params; }
  CStandaloneFrameWnd* Frame() const { return m_frame; }
  // The display of the export, null before the first export.
  CnScope* Scope() const;

  // Answers the debug mode's question after each saved curve (tests replace
  // the message box): true goes on.
  std::function<bool(const CString&)> m_askContinue;

private:
  void CompleteFolder();
  bool CreateFolderOrSuspend(bool warn);
  void RunExportIfReady();
  bool EnsureDisplay();
  void HideDisplay();
  // The modes and sensors an item stands for.
  std::vector<int> ModesOf(const CExportItem_t& item) const;
  std::vector<int> SensorsOf(const CExportItem_t& item) const;
  // Loads the curves of the key into the display; false without data.
  bool LoadCurves(const CClavis& key);
  bool SavePicture(const CExportItem_t& item, const CClavis& key);
  bool AskContinue(const CString& question);
  CString NoDataKeyText(const CExportItem_t& item) const;
  // Whether an item's curves are exported (single values go to the HTML table).
  bool Exported(const CExportItem_t& item) const;
  // Hands every key of the item whose curves loaded to the work, which says
  // whether it wrote them and returns false to end the export; an item
  // without data is marked and reported for the kind of export.
  bool ExportItem(CExportItem_t& item, const wchar_t* kind, const std::function<bool(const CClavis&, bool&)>& work);
  void ExportPictures();
  void ExportHtml();
  void ExportJson();
  void WriteTestProperties(CExcelFileHelper& writer);
  void WriteDefects(CExcelFileHelper& writer);
  void WriteSingleValues(CExcelFileHelper& writer);
  CString TestStepsText() const;
  void SetSubtitles(const CClavis& key, CString& subtitle1, CString& subtitle2) const;

  CQtParamInstance m_params;
  CTobrekkValueStore* m_store = nullptr;
  CTobrekkValueStore* m_running = nullptr;
  std::unique_ptr<CExportCurvePictsDlg> m_dialog;
  CStandaloneFrameWnd* m_frame = nullptr;
  CnScopeView* m_view = nullptr;
  CVisDataVector m_measuredVector;
  CVisDataVector m_limitVector;
  CVisDataPolygon m_measuredPolygon;
  CVisDataPolygon m_limitPolygon;
  CVisDataArray m_measuredArray;
  CVisDataGrid m_grid;
  bool m_mixedLocations = false;
  bool m_debug = false;
  std::vector<std::unique_ptr<CExportItem_t>> m_items;  // used ones, then parked ones
  std::size_t m_itemCount = 0;
  settings_t m_settings;
};
