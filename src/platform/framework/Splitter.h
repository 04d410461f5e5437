// CSplitterWnd: a static splitter that divides its window into rows and
// columns of panes, each a view made by run-time class; the bars between
// them can be dragged.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/Frame.h"
#include "framework/Wnd.h"

class FRAMEWORK_API CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)
public:
  CSplitterWnd() = default;
  ~CSplitterWnd() override;

  static constexpr int kMaxPanes = 16;  // rows and columns each

  // Makes the splitter window; the panes come with CreateView.
  BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols,
                    DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_PANE_FIRST);
  // Makes the view of one pane; sizeInit is its ideal width and height.
  // FALSE when the pane exists already, the position is outside the grid,
  // or the view cannot be made (nothing is left of it then).
  virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                          CCreateContext* pContext);

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
  // The pane's window, or null for a pane not made or outside the grid.
  CWnd* GetPane(int row, int col) const;
  int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
  BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const;

  void SetRowInfo(int row, int cyIdeal, int cyMin);
  void SetColumnInfo(int col, int cxIdeal, int cxMin);
  void GetRowInfo(int row, int& cyCur, int& cyMin) const;
  void GetColumnInfo(int col, int& cxCur, int& cxMin) const;

  // Places the panes: every row and column at its ideal size, the last
  // ones take what remains.
  virtual void RecalcLayout();

protected:
  struct Track {
    int ideal = 0;
    int min = 0;
    int current = 0;
  };

  void OnSize(UINT nType, int cx, int cy);
  void OnPaint();
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

  // The bar under the point: a column bar (index >= 0 in *pCol) or a row bar.
  bool HitBar(CPoint point, int* pRowBar, int* pColBar) const;
  static void Distribute(std::vector<Track>& tracks, int total, int bar);

  std::vector<Track> m_rows;
  std::vector<Track> m_cols;
  int m_cxBar = 5;
  int m_dragRow = -1;  // bar below that row being dragged
  int m_dragCol = -1;
  CPoint m_grab;  // the mouse's offset from the bar's start

  DECLARE_MESSAGE_MAP()
};
