// Dockable view panes: a docking pane of the main frame that hosts one view
// of a library module and keeps it sized to the pane; the alternative to a
// stand-alone frame when the main window implements CMainFrmInterface.
#pragma once

#include <framework/framework.h>

class SIVRANE_API CDockableViewPane : public CDockablePane {
  DECLARE_DYNCREATE(CDockableViewPane)
public:
  CDockableViewPane() = default;
  ~CDockableViewPane() override;

  bool Connect(CView& view, const wchar_t* title);
  bool Float(CRect rect);
  CView* View() const { return m_view; }

protected:
  void OnSize(UINT nType, int cx, int cy);

  CView* m_view = nullptr;

  DECLARE_MESSAGE_MAP()
};
