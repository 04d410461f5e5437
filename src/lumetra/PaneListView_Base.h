// The base of the list panes (measurement list, measurement information): a
// dockable pane holding a list, optionally a toolbar above it and a second
// list between the two, laid out again at every size change.
#pragma once

#include <framework/framework.h>

#include <sivrane/XListCtrl.h>
#include <sivrane/XTreeCtrl.h>

// The toolbar of the list panes: its buttons follow the pane's update
// handlers, not the frame's, and it is not offered among the frame's toolbars.
class CPaneListView_Toolbar : public CMFCToolBar {
  DECLARE_DYNCREATE(CPaneListView_Toolbar)
public:
  CPaneListView_Toolbar() = default;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  BOOL AllowShowOnList() const override { return FALSE; }
};

class CPaneListView_Base : public CDockablePane {
  DECLARE_DYNAMIC(CPaneListView_Base)
public:
  CPaneListView_Base() = default;
  ~CPaneListView_Base() override;

  void AdjustLayout() override;
  // Reloads the pane's language-dependent texts.
  virtual void TexteLaden() {}

  CXListCtrl& Liste() { return m_wndList; }
  // The second list's share of the height in percent, and its bounds in
  // pixels (0: none).
  void ZweiteListeAufteilung(int percent, int lowerBound, int upperBound) {
    m_nZweiteListeProzent = percent;
    m_nZweiteListeMin = lowerBound;
    m_nZweiteListeMax = upperBound;
  }

  // Where AdjustLayout puts the toolbar, the second list and the list in a
  // client rectangle (toolbarHeight 0: no toolbar; percent < 0: no second
  // list). Heights never fall below 0.
  struct Layout {
    CRect toolbar;
    CRect zweiteListe;
    CRect liste;
  };
  static Layout LayoutBerechnen(const CRect& client, int toolbarHeight, int percent, int lowerBound,
                                int upperBound);
  // The second list's height S of the usable height H.
  static int ZweiteListeHoehe(int usableHeight, int percent, int lowerBound, int upperBound);

protected:
  // Toolbar images from bitmap 196 (when there is a toolbar), the list's
  // small images from bitmap 197, magenta transparent.
  void BilderLaden();

  CXListCtrl m_wndList;
  UINT m_nListBitmapId = 197;
  CImageList m_listImages;
  UINT m_nToolbarBitmapId = 196;
  CMFCToolBar* m_pToolBar = nullptr;
  CXListCtrl* m_pZweiteListe = nullptr;
  int m_nZweiteListeProzent = 50;
  int m_nZweiteListeMin = 0;
  int m_nZweiteListeMax = 0;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()
};

// The tree of the content tree pane: its tool tips come to the top so that
// docked panes do not hide them.
class CPaneTreeCtrl : public CXTreeCtrl {
  DECLARE_DYNAMIC(CPaneTreeCtrl)
public:
  CPaneTreeCtrl() = default;
  ~CPaneTreeCtrl() override;

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()
};
