/*
 * Keeps a copy of six (id, name) sets as the source of the fill without arguments, which the base
 * also calls while it attaches to a window. send_active_list colours cells of existing rows, so it
 * has to follow a fill.
 */
#include "pellarin/controls/PalvornRangeSelectCtrl.h"

#include "undrava/ClavisNames.h"

IMPLEMENT_DYNCREATE(CPalvornRangeSelectCtrl, CRangeSelectCtrl<6>)

CPalvornRangeSelectCtrl::CPalvornRangeSelectCtrl() = default;

CPalvornRangeSelectCtrl::~CPalvornRangeSelectCtrl() = default;

void CPalvornRangeSelectCtrl::fill() { CRangeSelectCtrl<6>::fill(m_palvorn); }

CString CPalvornRangeSelectCtrl::col_head_names(unsigned column) {
  return Clavis::ElementName(static_cast<Clavis::qOrder>(column), 2);
}

void CPalvornRangeSelectCtrl::send_palvorn_list(const column_set_t (&columns)[6]) {
  if (&columns == &m_palvorn)
    return;
  for (unsigned c = 0; c < 6; ++c)
    m_palvorn[c] = columns[c];
}

void CPalvornRangeSelectCtrl::send_active_list(const std::map<int, bool> (&active)[6]) {
  const int columns = std::min(GetColumnCount(), 6);
  // Here k counts displayed columns, not elements: with element 0 masked out, active[0] belongs to
  // element 1.
  for (int k = 0; k < columns; ++k) {
    deselect_all(static_cast<unsigned>(k));
    m_anchors[k] = -1;
  }
  for (size_t r = 0; r < m_rows.size(); ++r) {
    for (int k = 0; k < columns; ++k) {
      // A negative id marks the padding below a column shorter than the longest one.
      const int id = m_rows[r][k];
      if (id < 0)
        continue;
      const auto found = active[k].find(id);
      if (found != active[k].end() && found->second)
        select_cell(static_cast<int>(r), k);
    }
  }
}
