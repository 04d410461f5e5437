/*
 * Builds the four-pane browser frame and the tool view with its two buttons, and links them to the
 * frame's user. Erzeugen fetches the pane sizes, creates the split and then gives the panes their
 * way back to the frame: a frame pointer for the tool view and the tree, a handler for the list.
 * Actions travel from a pane to the frame and from there to m_user, and are dropped while no user
 * is set. OnDestroy writes the sizes back under the key that Erzeugen reads.
 */
#include "gervanti/DiggerFrame.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include "gervanti/GervantiModule.h"
#include "gervanti/MosaicView.h"
#include "gervanti/XListView.h"
#include "gervanti/XTreeView.h"

#include "resource.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// CDiggerFrameWnd

IMPLEMENT_DYNCREATE(CDiggerFrameWnd, CStandaloneFrameWnd)

BEGIN_MESSAGE_MAP(CDiggerFrameWnd, CStandaloneFrameWnd)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CDiggerFrameWnd::CDiggerFrameWnd() = default;
CDiggerFrameWnd::~CDiggerFrameWnd() = default;

// The title "Results" gives "Results-SplitterSizes". Frames with the same title therefore share
// their stored sizes.
CString CDiggerFrameWnd::SplitterSchluessel(const CString& title) {
  CString schluessel;
  schluessel.Format(L"%s-SplitterSizes", title.GetString());
  return schluessel;
}

bool CDiggerFrameWnd::Erzeugen(const CString& title, int columnWidth, int rowHeight) {
  int breite = 100;
  int hoehe = 100;
  // Index 0 under the key is the column width and index 1 the row height, the same order OnDestroy
  // writes. Without a preference sea both stay at 100.
  if (CResourceSea* sea = CSeaBase::PreferenceSea()) {
    const CString schluessel = SplitterSchluessel(title);
    sea->LookupInt(lookup::read, schluessel, breite, 0);
    sea->LookupInt(lookup::read, schluessel, hoehe, 1);
  }
  // Each size is decided by itself: a columnWidth of 0 with a rowHeight of 250 takes the stored
  // width but the given height.
  m_paneHeight = rowHeight >= 1 ? rowHeight : hoehe;
  m_paneWidth = columnWidth >= 1 ? columnWidth : breite;
  m_titel = title;

  // The classes are listed row by row and must match the positions in the getters below, whose
  // casts give null for a pane of another class.
  CRuntimeClass* panes[4] = {RUNTIME_CLASS(CDiggerToolView), RUNTIME_CLASS(CXListView), RUNTIME_CLASS(CXTreeView),
                             RUNTIME_CLASS(CMosaicView)};
  // A frame that fails has deleted itself: nothing of it may be touched then.
  if (!SplitFrameErzeugen(title, 2, 2, panes))
    return false;

  if (auto* werkzeug = dynamic_cast<CDiggerToolView*>(GetSplitPane(0, 0)))
    werkzeug->FrameSetzen(this);
  if (CXTreeView* baum = GetTreeView())
    baum->FrameSetzen(this);

  LOGFONTW schrift{};
  // A positive lfHeight is the height of the character cell, so 18 fits into the text field height
  // of 20 set below.
  schrift.lfHeight = 18;
  schrift.lfWeight = FW_BOLD;
  schrift.lfItalic = TRUE;
  schrift.lfCharSet = DEFAULT_CHARSET;
  schrift.lfQuality = CLEARTYPE_QUALITY;
  wcscpy(schrift.lfFaceName, L"Times New Roman");
  // The font is a member because the list is handed its address; a local font would be gone when
  // this method returns.
  m_listenSchrift.CreateFontIndirect(&schrift);
  if (CXListView* liste = GetListView()) {
    liste->SetTextFieldHeight(20);
    liste->SetTextFieldFont(&m_listenSchrift);
    liste->RemoveButton(true);
    liste->SetAutosizeColumns(true);
    // The handler captures this frame, so it must not be called once the frame object is gone.
    liste->DoppelklickHandler = [this](int row, int column) { ListViewDblcClickHandler(row, column); };
  }
  return true;
}

CXListView* CDiggerFrameWnd::GetListView() { return dynamic_cast<CXListView*>(GetSplitPane(0, 1)); }
CXTreeView* CDiggerFrameWnd::GetTreeView() { return dynamic_cast<CXTreeView*>(GetSplitPane(1, 0)); }
CMosaicView* CDiggerFrameWnd::GetMoasicView() { return dynamic_cast<CMosaicView*>(GetSplitPane(1, 1)); }

// Gives the current sizes of the first column and the first row; the minimum that MFC also returns
// is discarded. The splitter must have its window, which OnDestroy checks before calling.
void CDiggerFrameWnd::GetSplitterSize(int& columnWidth, int& rowHeight) const {
  int minimum = 0;
  m_splitter.GetColumnInfo(0, columnWidth, minimum);
  m_splitter.GetRowInfo(0, rowHeight, minimum);
}

void CDiggerFrameWnd::OnToolPaneButton(int button) {
  if (m_user)
    m_user->MenueKommando(button, -1);
}

void CDiggerFrameWnd::OnTreeItemChanged(HTREEITEM item) {
  if (m_user)
    m_user->FrameEreignis(0, 0, item, nullptr);
}

// The data point to {column, row}, valid during the call.
void CDiggerFrameWnd::ListViewDblcClickHandler(int row, int column) {
  if (!m_user)
    return;
  // The order is turned round: a double click on row 3, column 1 sends {1, 3}, with the row 3 also
  // as the event's number.
  const int zelle[2] = {column, row};
  m_user->FrameEreignis(1, static_cast<unsigned long>(row), zelle, nullptr);
}

// The sizes are read while the splitter stands and written after the base
// has taken the frame down.
void CDiggerFrameWnd::OnDestroy() {
  int breite = 100;
  int hoehe = 100;
  if (m_splitter.GetSafeHwnd())
    GetSplitterSize(breite, hoehe);
  const bool stand = m_named;  // a frame whose creation failed stores nothing
  CStandaloneFrameWnd::OnDestroy();
  // The title can still be read here, because an MFC frame deletes itself in PostNcDestroy, after
  // WM_DESTROY has been handled.
  if (CResourceSea* sea = stand ? CSeaBase::PreferenceSea() : nullptr) {
    const CString schluessel = SplitterSchluessel(m_titel);
    sea->LookupSetInt(schluessel, breite, 0);
    sea->LookupSetInt(schluessel, hoehe, 1);
  }
}

// ---------------------------------------------------------------------------
// CDiggerToolView

IMPLEMENT_DYNCREATE(CDiggerToolView, CView)

BEGIN_MESSAGE_MAP(CDiggerToolView, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_BN_CLICKED(CDiggerToolView::kHomeId, OnHome)
  ON_BN_CLICKED(CDiggerToolView::kSettingsId, OnSettings)
END_MESSAGE_MAP()

CDiggerToolView::CDiggerToolView() = default;
CDiggerToolView::~CDiggerToolView() = default;

// Returning -1 makes the creation of the window fail, so the pane does not exist without both
// buttons. Their rectangles here are provisional; OnSize places them.
int CDiggerToolView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1)
    return -1;
  CSwitchResourceDefault quelle(GervantiDLL.hResource);
  const int hoehe = ::GetSystemMetrics(SM_CYSIZE);
  if (!m_home.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 80, hoehe), this, kHomeId) ||
      !m_settings.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(80, 0, 160, hoehe), this, kSettingsId))
    return -1;
  // Loads a new icon on each call, without LR_SHARED, because CMFCButton::SetImage by default
  // takes over the icon and destroys it.
  auto symbol = [](UINT id) {
    return static_cast<HICON>(
        ::LoadImageW(GervantiDLL.hResource, MAKEINTRESOURCEW(id), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  };
  m_home.SetImage(symbol(IDI_GERVANTI_HOME));
  m_home.SetTooltip(L"Home View");
  m_settings.SetImage(symbol(IDI_GERVANTI_EINSTELLUNGEN));
  CString einstellungen;
  einstellungen.LoadString(IDS_BERICHT_EINSTELLUNGEN);
  m_settings.SetTooltip(einstellungen);
  return 0;
}

// Each button takes half the width and is as high as it is wide, at most
// the pane's height; both one pixel inside their halves.
void CDiggerToolView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // WM_SIZE can arrive before the buttons have windows, and MoveWindow needs one.
  if (!m_home.GetSafeHwnd())
    return;
  // A pane of 161 by 60 gives halb 80 and hoehe 60: the buttons span 1 to 79 and 81 to 159, and
  // the odd pixel column at the right stays free.
  const int halb = cx / 2;
  const int hoehe = std::min(halb, cy);
  CRect links(0, 0, halb, hoehe);
  links.DeflateRect(1, 1);
  CRect rechts(halb, 0, 2 * halb, hoehe);
  rechts.DeflateRect(1, 1);
  m_home.MoveWindow(&links);
  m_settings.MoveWindow(&rechts);
}

// Fills the pane itself and returns TRUE, which tells Windows that the background needs no further
// erasing.
BOOL CDiggerToolView::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CDiggerToolView::OnDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
}

// Until FrameSetzen has been called there is no frame and a click does nothing. Home reports
// button 0 and Settings button 1.
void CDiggerToolView::OnHome() {
  if (m_frame)
    m_frame->OnToolPaneButton(0);
}

void CDiggerToolView::OnSettings() {
  if (m_frame)
    m_frame->OnToolPaneButton(1);
}
