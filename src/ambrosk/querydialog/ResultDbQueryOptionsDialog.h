// The query dialog's options: types by base type, how quickly the preview
// refreshes, when its list is filled, which columns it shows, and the time
// shift in hours.
#pragma once

#include <framework/framework.h>

class AMBROSK_API CResultDbQueryOptionsDialog : public CDialogEx {
  DECLARE_DYNAMIC(CResultDbQueryOptionsDialog)
public:
  explicit CResultDbQueryOptionsDialog(CWnd* parent = nullptr);

  INT_PTR DoModal() override;

  bool m_queryByBaseTypes = false;
  float m_requeryDelay = 0.0f;  // seconds
  int m_listLimit = 200;
  bool m_typeColumn = true;
  bool m_baseTypeColumn = false;
  bool m_benchColumn = true;
  bool m_resultColumn = true;
  bool m_repetitionColumn = true;
  bool m_testKindColumn = false;
  int m_timeShift = 0;  // hours

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
