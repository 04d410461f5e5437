// The parameter-database inspector module: it keeps the inspector window's
// object for its whole life, the database file of each instance as a
// setting, and shows the window when its dialog is asked for.
#pragma once

#include <framework/FrameworkCore.h>

#include <cadrimo/SpecialModeClient.h>

#include <memory>

class CParamDbInspectorDlg;

class WESSAMIR_API CParamDbInspector : public CSpecialModeClient {
  DECLARE_DYNCREATE(CParamDbInspector)

public:
  CParamDbInspector();
  ~CParamDbInspector() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  void Lookup(lookup::mode mode) override;

  CParamDbInspectorDlg* Dialog() const { return m_dialog.get(); }

private:
  std::unique_ptr<CParamDbInspectorDlg> m_dialog;
};
