// The password rule of the dialogs that change the result database for
// good, the list of measurements both of them show, and the confirmation of
// a deletion.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

#include "orvanel/archive/ListControlAssistant.h"

class CTemporaryTable;

// The committing button is usable only while the password edit holds the
// expected password exactly; an empty expected password enables nothing.
class ORVANEL_API CPasswordSecuredDialog {
public:
  CPasswordSecuredDialog(const CString& expected, CEdit* passwordEdit, CWnd* securedButton);
  virtual ~CPasswordSecuredDialog();

  bool IsPasswordCorrect() const;
  void UpdateButton();

private:
  CString m_expected;
  CEdit* m_passwordEdit;
  CWnd* m_securedButton;
};

// Time, test bench and type of every measurement of the table, in the
// order of time, then ident; every item's data is its ident.
ORVANEL_API void MessungslisteFuellen(CTemporaryTable& table, CListControlAssistant& list);

class ORVANEL_API CMeasurementDeletionDialog : public CDialog3d, public CPasswordSecuredDialog {
  DECLARE_DYNAMIC(CMeasurementDeletionDialog)
public:
  CMeasurementDeletionDialog(CTemporaryTable& table, const CString& expectedPassword, CWnd* parent = nullptr);
  ~CMeasurementDeletionDialog() override;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnPasswordChanged();
  DECLARE_MESSAGE_MAP()

private:
  CButton m_delete;
  CListCtrl m_list;
  CEdit m_password;
  CTemporaryTable& m_table;
  CListControlAssistant m_listAssi;
};
