// The dialog of the main-thread priority module: five thread priorities to
// choose from, the choice reported through the module's callback.
#pragma once

#include <framework/FrameworkCore.h>

#include <framework/Controls.h>
#include <framework/Dialog.h>

#include "wessamir/collector/PriorityModule.h"

// The modeless dialog that offers the five priorities; it owns itself and is
// deleted after its window is gone.
class WESSAMIR_API CPriorityDialog : public CDialog {
public:
  CPriorityDialog(int priority, IntCallback* callback, CWnd* parent = nullptr);

  // Creates the window from this library's template and shows it; false
  // when the window cannot be made (the caller then deletes the object).
  BOOL CreateAndShow();

  int m_priority;
  CComboBox m_combo;
  IntCallback* m_callback;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;
};
