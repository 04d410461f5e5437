// The additional-information editor of the database page: one key/value
// pair set for every chosen measurement at once, keys and values created on
// the spot, behind the password. Every change goes to the database at once.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>
#include <wessamir/tables/IdNamePair.h>

#include <memory>

#include "orvanel/archive/ListControlAssistant.h"
#include "orvanel/db/IdNameAssistants.h"
#include "orvanel/db/MeasurementDeletionDialog.h"

class CMainDataTable;
class CTemporaryTable;

class ORVANEL_API CAddInfoEditorDialog : public CDialog3d, public CPasswordSecuredDialog {
  DECLARE_DYNAMIC(CAddInfoEditorDialog)
public:
  // The name of the key chosen last (global Application sea).
  static const wchar_t kKeySetting[];

  CAddInfoEditorDialog(CTemporaryTable& table, const CString& expectedPassword, CWnd* parent = nullptr);
  ~CAddInfoEditorDialog() override;

  int BaseColumns() const { return m_baseColumns; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnKeyChanged();
  void OnKeyEdited();
  void OnValueChanged();
  void OnValueEdited();
  void OnPasswordChanged();
  void OnNewKey();
  void OnNewValue();
  void OnWrite();
  void CreateEntry(CMember member);
  void ShowKeyColumn(const CIdNamePair& key);
  DECLARE_MESSAGE_MAP()

private:
  CIdNamePair ChosenKey() const;
  CIdNamePair ChosenValue() const;

  CEdit m_valueEdit;
  CEdit m_password;
  CButton m_newKey;
  CButton m_newValue;
  CListCtrl m_list;
  CButton m_write;
  CComboBox m_keyBox;
  CComboBox m_valueBox;
  CListControlAssistant m_listAssi;
  CComboBoxAssistant m_keyAssi;
  CComboBoxAssistant m_valueAssi;
  int m_baseColumns = -1;
  CTemporaryTable& m_table;
  std::unique_ptr<CMainDataTable> m_mainData;
};
