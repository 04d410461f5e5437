// The result browser: a stand-alone frame split into a tool pane with a
// Home and a Settings button (top left), a list of results (top right), a
// navigation tree (bottom left) and the mosaic of result tiles (bottom
// right). It passes the user's actions in its panes to its owner as menu
// commands and frame events and keeps the splitter's sizes under its title.
#pragma once

#include <framework/framework.h>
#include <sivrane/StandaloneFrame.h>

class CMosaicView;
class CXListView;
class CXTreeView;

class GERVANTI_API CDiggerFrameWnd : public CStandaloneFrameWnd {
  DECLARE_DYNCREATE(CDiggerFrameWnd)
public:
  CDiggerFrameWnd();
  ~CDiggerFrameWnd() override;

  // A size below 1 takes the one stored under "<title>-SplitterSizes".
  bool Erzeugen(const CString& title, int columnWidth, int rowHeight);

  CXListView* GetListView();
  CXTreeView* GetTreeView();
  CMosaicView* GetMoasicView();
  void GetSplitterSize(int& columnWidth, int& rowHeight) const;

  void OnToolPaneButton(int button);
  void OnTreeItemChanged(HTREEITEM item);
  void ListViewDblcClickHandler(int row, int column);

  // The Preference-sea key of the splitter's sizes for the title.
  static CString SplitterSchluessel(const CString& title);

protected:
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

private:
  CFont m_listenSchrift;
  CString m_titel;
};

// The tool pane: two buttons side by side that share its width.
class GERVANTI_API CDiggerToolView : public CView {
  DECLARE_DYNCREATE(CDiggerToolView)
public:
  static constexpr UINT kHomeId = 1324;
  static constexpr UINT kSettingsId = 1325;

  CDiggerToolView();
  ~CDiggerToolView() override;

  void FrameSetzen(CDiggerFrameWnd* frame) { m_frame = frame; }
  void OnDraw(CDC* pDC) override;

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSize(UINT nType, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnHome();
  void OnSettings();

  DECLARE_MESSAGE_MAP()

private:
  CMFCButton m_home;
  CMFCButton m_settings;
  CDiggerFrameWnd* m_frame = nullptr;
};
