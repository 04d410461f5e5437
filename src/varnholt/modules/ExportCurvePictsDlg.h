// The dialogs of the curve picture export: the modeless settings dialog with
// the list of export items, and the item dialog that edits one item's key
// and axis ranges.
#pragma once

#include <framework/framework.h>

#include <functional>

#include "pellarin/controls/PalvornCtrl.h"
#include "sivrane/ComboBoxX.h"
#include "sivrane/Dialog3d.h"
#include "sivrane/XEditBrowseCtrl.h"
#include "sivrane/XListCtrl.h"
#include "varnholt/modules/ExportCurvePicts.h"

class VARNHOLT_API CExportCurvePictsItemDlg : public CDialog3d {
public:
  // format: the export format, which decides whether the ranges apply.
  CExportCurvePictsItemDlg(CExportCurvePicts::CExportItem_t& item, int format, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  bool ScalingEnabled() const;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnAutoScale();
  DECLARE_MESSAGE_MAP()

private:
  void EnableRanges();

  CExportCurvePicts::CExportItem_t& m_item;
  int m_format;
  CPalvornCtrl m_clavis;
  BOOL m_autoScale = TRUE;
  double m_range[6] = {};
};

class VARNHOLT_API CExportCurvePictsDlg : public CDialog3d {
public:
  explicit CExportCurvePictsDlg(CExportCurvePicts* module);
  ~CExportCurvePictsDlg() override;

  // Shows the dialog modeless, or brings it to the top.
  void Open();
  // The module read its settings: the open dialog shows them.
  void SettingsChanged();
  // The items' texts and colours again (after an export found no data).
  void RefillItems();
  // The item dialog in place of the modal one (tests): edits the item and
  // answers OK or not.
  std::function<bool(CExportCurvePicts::CExportItem_t&)> m_editItem;

  CXListCtrl& ItemList() { return m_list; }
  int SelectedItem();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The commands, callable by tests as by the buttons.
  void OnNew();
  void OnDuplicate();
  void OnEdit();
  void OnUp();
  void OnDown();
  void OnDelete();
  void OnExportTest();
  void OnApply();
  void OnFormatChanged();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()

private:
  class CFolderEdit : public CMFCEditBrowseCtrl {
  public:
    void OnBrowse() override;
  };

  // The dialog's values into the settings; false when a value was refused.
  bool Take();
  void ShowSettings();
  void ShowFormatControls();
  void FillItems(int select);
  void ItemCellClicked(int row, int column);
  bool EditItem(CExportCurvePicts::CExportItem_t& item);
  void EditSelectedCopy(bool append);

  CExportCurvePicts* m_module;
  CExportCurvePicts::CExportItem_t m_working;
  CXListCtrl m_list;
  CComboBoxX m_format;
  CFolderEdit m_folder;
  CXEditBrowseCtrl m_names;
  BOOL m_active = FALSE;
  int m_maxSize = 100;
  BOOL m_withInfos = TRUE;
  BOOL m_withDefects = FALSE;
  BOOL m_onRemove = FALSE;
  CString m_folderText;
};
