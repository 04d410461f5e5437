// A dockable pane that hosts one query dialog as a child filling the pane,
// so that the query can live in a docking frame. The hosted dialog hides OK
// and Cancel, and neither closes it.
#pragma once

#include <framework/framework.h>

#include "ambrosk/querydialog/ResultDbQueryDialog.h"

class AMBROSK_API CResultDbQueryPane : public CDockablePane {
  DECLARE_DYNAMIC(CResultDbQueryPane)
public:
  CResultDbQueryPane();
  ~CResultDbQueryPane() override;

  void SetQueryInfo(const CResultDbQueryInfo& query) { m_dialog.SetQueryInfo(query); }
  const CResultDbQueryInfo& GetQueryInfo() const { return m_dialog.GetQueryInfo(); }
  CResultDbQueryDialog& Dialog() { return m_dialog; }

protected:
  int OnCreate(LPCREATESTRUCT createStruct);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  CResultDbQueryDialog m_dialog;
};
