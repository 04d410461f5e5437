// CRangeSelectCtrl<N>: a grid of N columns of names in which the user picks
// cells column by column: a click selects one cell, Ctrl+click toggles one,
// Shift+click selects the rows from the column's anchor, a header click the
// whole column. The selection lives only in the cell colours and is read
// back as one map (id -> selected) per column.
#pragma once

#include "pellarin/store/ParamInstance.h"

#include "sivrane/XListCtrl.h"

#include <array>
#include <bitset>
#include <map>
#include <set>
#include <utility>
#include <vector>

// The interface base of every range grid.
class PELLARIN_API CRangeSelectCtrlBasics {
public:
  virtual ~CRangeSelectCtrlBasics();
};

template <unsigned N>
class CRangeSelectCtrl : public CXListCtrl, public CRangeSelectCtrlBasics {
  DECLARE_DYNAMIC(CRangeSelectCtrl)
public:
  static constexpr unsigned m_size = N;
  using column_set_t = std::set<std::pair<int, CString>>;

  CRangeSelectCtrl();
  ~CRangeSelectCtrl() override;

  // Fills the grid from what the subclass holds.
  virtual void fill() = 0;
  virtual void l_button_down(UINT flags, CPoint point);
  // The header text of a column.
  virtual CString col_head_names(unsigned column) = 0;

  // One set per column, shown in ascending (id, name) order.
  void fill(const column_set_t (&columns)[N]);
  std::bitset<N> mask() const { return m_mask; }
  // Takes effect at the next fill.
  void set_mask(std::bitset<N> mask) { m_mask = mask; }
  void full_selection();
  void invert_selection();
  // Per displayed column: the id of each row and whether its cell is
  // selected; the first row of an id wins.
  void retrieve(std::map<int, bool> (&out)[N]) const;

  void PreSubclassWindow() override;

protected:
  void fill_header();
  // The cell under a point as (row, column), -1 where there is none.
  std::pair<int, int> get_cell(CPoint point);
  void select_cell(int row, int column);
  void deselect_cell(int row, int column);
  void toggle_cell(int row, int column);
  bool selected(int row, int column) const;
  void select_col(int column);
  void deselect_all(unsigned column);
  void set_selection_colors();
  bool has_text(int row, int column) const;
  template <class Visit>
  void for_each_cell(Visit visit);

  void OnLButtonDown(UINT flags, CPoint point);
  void OnSetFocus(CWnd* oldWnd);
  void OnKillFocus(CWnd* newWnd);
  BOOL OnColumnClick(NMHDR* header, LRESULT* result);

  COLORREF m_selection_back;
  COLORREF m_selection_text;
  bool m_show_ids = false;
  // Per list row, the id shown in each displayed column, -1 where empty.
  std::vector<std::array<int, N>> m_rows;
  std::array<int, N> m_anchors;
  std::bitset<N> m_mask;

  DECLARE_MESSAGE_MAP()
};

extern template class PELLARIN_API CRangeSelectCtrl<6>;
extern template class PELLARIN_API CRangeSelectCtrl<7>;
