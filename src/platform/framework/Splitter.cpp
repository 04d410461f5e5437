/*
 * Keeps a grid of panes as two lists of tracks, one for the rows and one for the columns, and
 * derives the pane places, the painted bars and the hit test from the tracks' current sizes.
 * CreateStatic fills the lists and makes the window, and CreateView must follow it to make the
 * panes. A drag changes only the ideal size of the track before the bar; RecalcLayout then turns
 * ideal sizes into current ones and moves the panes. Painting and hit testing walk the same sums,
 * so a change to the bar geometry has to be made in both.
 */
#include "framework/Splitter.h"

#include <algorithm>

#include "framework/Dc.h"
#include "framework/View.h"
#include "framework/FrameworkInternal.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
  // IdFromRowCol gives each row 16 ids, so more than 16 columns would make ids collide: column 16
  // of row 0 would equal column 0 of row 1.
  if (!pParentWnd || nRows < 1 || nCols < 1 || nRows > kMaxPanes || nCols > kMaxPanes || m_hWnd)
    return FALSE;
  // The lists' sizes are the row and column counts, so they are set before CreateEx can cause
  // messages that read them.
  m_rows.assign(static_cast<size_t>(nRows), Track{});
  m_cols.assign(static_cast<size_t>(nCols), Track{});
  const LPCWSTR cls = AfxPaneWndClass();
  if (!cls)
    return FALSE;
  CRect rect;
  pParentWnd->GetClientRect(&rect);
  return CreateEx(0, cls, nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext) {
  if (!m_hWnd || row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount() ||
      GetPane(row, col) || !pViewClass || !pViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
    return FALSE;
  // The ideal size belongs to the whole row or column, so the pane made last decides: heights 100
  // and then 60 in one row leave 60.
  m_rows[static_cast<size_t>(row)].ideal = sizeInit.cy;
  m_cols[static_cast<size_t>(col)].ideal = sizeInit.cx;

  // Works on a copy, so the caller's context keeps its own view class; only m_pLastView is handed
  // back, after success.
  CCreateContext context;
  if (pContext)
    context = *pContext;
  context.m_pNewViewClass = pViewClass;
  CObject* object = pViewClass->CreateObject();
  if (!object)
    return FALSE;
  auto* view = static_cast<CWnd*>(object);
  // A view deletes itself when its creation fails; other windows do not.
  const bool deletesItself = view->IsKindOf(RUNTIME_CLASS(CView));
  // The pane starts empty and gets its place from RecalcLayout below. The id passed here is what
  // GetPane later finds it by.
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                    static_cast<UINT>(IdFromRowCol(row, col)), &context)) {
    if (!deletesItself)
      delete view;
    return FALSE;
  }
  if (pContext)
    pContext->m_pLastView = context.m_pLastView;
  RecalcLayout();
  return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
  if (!m_hWnd || row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount())
    return nullptr;
  // No pane pointers are stored. The lookup by child id means that a destroyed pane drops out by
  // itself and its cell can be filled again.
  return FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

BOOL CSplitterWnd::IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const {
  for (int row = 0; row < GetRowCount(); ++row) {
    for (int col = 0; col < GetColumnCount(); ++col) {
      // The outputs are written only on a match; otherwise they keep the caller's values.
      if (pWnd && GetPane(row, col) == pWnd) {
        if (pRow)
          *pRow = row;
        if (pCol)
          *pCol = col;
        return TRUE;
      }
    }
  }
  return FALSE;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
  // The current size is carried over, since the panes still stand there until the next
  // RecalcLayout. The minimum is applied when a bar is dragged.
  if (row >= 0 && row < GetRowCount())
    m_rows[static_cast<size_t>(row)] = Track{cyIdeal, cyMin, m_rows[static_cast<size_t>(row)].current};
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
  if (col >= 0 && col < GetColumnCount())
    m_cols[static_cast<size_t>(col)] = Track{cxIdeal, cxMin, m_cols[static_cast<size_t>(col)].current};
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
  // An index outside the grid yields zeros.
  cyCur = cyMin = 0;
  if (row >= 0 && row < GetRowCount()) {
    cyCur = m_rows[static_cast<size_t>(row)].current;
    cyMin = m_rows[static_cast<size_t>(row)].min;
  }
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
  cxCur = cxMin = 0;
  if (col >= 0 && col < GetColumnCount()) {
    cxCur = m_cols[static_cast<size_t>(col)].current;
    cxMin = m_cols[static_cast<size_t>(col)].min;
  }
}

// Tracks before the last get their ideal size while it fits; the last one
// takes the rest.
void CSplitterWnd::Distribute(std::vector<Track>& tracks, int total, int bar) {
  // The bars' width comes off first: 300 pixels with three tracks and 5-pixel bars leave 290, so
  // ideals of 100 and 80 give the last track 110.
  int left = total - bar * static_cast<int>(tracks.size() - 1);
  for (size_t i = 0; i < tracks.size(); ++i) {
    const bool last = i + 1 == tracks.size();
    // When space runs out, earlier tracks win: with 80 left, ideals of 100 and 80 become 80 and 0,
    // and the last gets 0. The clamps keep sizes from going negative when even the bars do not
    // fit.
    int size = last ? left : std::min(std::max(tracks[i].ideal, 0), std::max(left, 0));
    tracks[i].current = std::max(size, 0);
    left -= tracks[i].current;
  }
}

void CSplitterWnd::RecalcLayout() {
  if (!m_hWnd)
    return;
  CRect client;
  GetClientRect(&client);
  Distribute(m_rows, client.Height(), m_cxBar);
  Distribute(m_cols, client.Width(), m_cxBar);
  int y = 0;
  for (int row = 0; row < GetRowCount(); ++row) {
    int x = 0;
    const int cy = m_rows[static_cast<size_t>(row)].current;
    for (int col = 0; col < GetColumnCount(); ++col) {
      const int cx = m_cols[static_cast<size_t>(col)].current;
      // A cell without a pane is skipped but keeps its space.
      if (CWnd* pane = GetPane(row, col))
        pane->SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
      x += cx + m_cxBar;
    }
    y += cy + m_cxBar;
  }
  // The bars are painted by this window, so they must be redrawn at their new places.
  Invalidate();
}

void CSplitterWnd::OnSize(UINT nType, int, int) {
  if (nType != SIZE_MINIMIZED)
    RecalcLayout();
}

void CSplitterWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
  int x = 0;
  // No bar follows the last column. Widths of 100, 80 and 110 put bars at 100 to 104 and 185 to
  // 189.
  for (int col = 0; col + 1 < GetColumnCount(); ++col) {
    x += m_cols[static_cast<size_t>(col)].current;
    RECT bar{x, 0, x + m_cxBar, client.bottom};
    ::FillRect(dc.m_hDC, &bar, face);
    x += m_cxBar;
  }
  int y = 0;
  for (int row = 0; row + 1 < GetRowCount(); ++row) {
    y += m_rows[static_cast<size_t>(row)].current;
    RECT bar{0, y, client.right, y + m_cxBar};
    ::FillRect(dc.m_hDC, &bar, face);
    y += m_cxBar;
  }
}

// Both indexes are set where a row bar crosses a column bar, which lets one drag move both.
bool CSplitterWnd::HitBar(CPoint point, int* pRowBar, int* pColBar) const {
  *pRowBar = *pColBar = -1;
  int x = 0;
  for (int col = 0; col + 1 < GetColumnCount(); ++col) {
    x += m_cols[static_cast<size_t>(col)].current;
    if (point.x >= x && point.x < x + m_cxBar)
      *pColBar = col;
    x += m_cxBar;
  }
  int y = 0;
  for (int row = 0; row + 1 < GetRowCount(); ++row) {
    y += m_rows[static_cast<size_t>(row)].current;
    if (point.y >= y && point.y < y + m_cxBar)
      *pRowBar = row;
    y += m_cxBar;
  }
  return *pRowBar >= 0 || *pColBar >= 0;
}

// The bar keeps the place where it was taken hold of under the mouse.
void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
  // HitBar writes straight into the drag state, so a miss also resets it to -1.
  if (!HitBar(point, &m_dragRow, &m_dragCol))
    return;
  m_grab = CPoint(0, 0);
  if (m_dragCol >= 0) {
    // Sums up to the bar's left edge, leaving out its own width: 100 + 5 + 80 = 185 for bar 1, so
    // a press at 187 gives a grab offset of 2.
    int bar = 0;
    for (int col = 0; col <= m_dragCol; ++col)
      bar += m_cols[static_cast<size_t>(col)].current + (col < m_dragCol ? m_cxBar : 0);
    m_grab.x = point.x - bar;
  }
  if (m_dragRow >= 0) {
    int bar = 0;
    for (int row = 0; row <= m_dragRow; ++row)
      bar += m_rows[static_cast<size_t>(row)].current + (row < m_dragRow ? m_cxBar : 0);
    m_grab.y = point.y - bar;
  }
  // Without capture the moves would go to the panes as soon as the mouse left the bar.
  SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point) {
  // If capture was lost without a button release, the drag indexes are still set; this test stops
  // the drag then.
  if (GetCapture() != this || (m_dragRow < 0 && m_dragCol < 0))
    return;
  // The dragged bar sets the ideal size of the track before it.
  if (m_dragCol >= 0) {
    int start = 0;
    for (int col = 0; col < m_dragCol; ++col)
      start += m_cols[static_cast<size_t>(col)].current + m_cxBar;
    Track& track = m_cols[static_cast<size_t>(m_dragCol)];
    // Continuing that example, a move to 217 gives 217 - 2 - 105 = 110 as the new ideal width.
    track.ideal = std::max(static_cast<int>(point.x - m_grab.x) - start, track.min);
  }
  if (m_dragRow >= 0) {
    int start = 0;
    for (int row = 0; row < m_dragRow; ++row)
      start += m_rows[static_cast<size_t>(row)].current + m_cxBar;
    Track& track = m_rows[static_cast<size_t>(m_dragRow)];
    track.ideal = std::max(static_cast<int>(point.y - m_grab.y) - start, track.min);
  }
  RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint) {
  if (GetCapture() == this)
    ::ReleaseCapture();
  m_dragRow = m_dragCol = -1;
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // Over a pane pWnd is the pane, so its cursor is left to the default handling.
  if (nHitTest == HTCLIENT && pWnd == this) {
    POINT point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    int rowBar = -1;
    int colBar = -1;
    // HitBar expects client coordinates, hence the conversion. At a crossing the column bar's
    // cursor wins.
    if (HitBar(point, &rowBar, &colBar)) {
      ::SetCursor(::LoadCursorW(nullptr, colBar >= 0 ? IDC_SIZEWE : IDC_SIZENS));
      return TRUE;
    }
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
