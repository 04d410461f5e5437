// The small dialog that asks for the name of a new, copied or renamed
// connection configuration; after OK m_name holds the name entered.
#pragma once

#include <framework/framework.h>

class WESSAMIR_API CNameDialog : public CDialog {
public:
  explicit CNameDialog(const CString& name, CWnd* parent = nullptr);

  // The template and the prompt come from this library's resources,
  // whichever module the caller's resources are in.
  INT_PTR DoModal() override;

  CString m_prompt;
  CString m_name;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
