// CPalvornRangeSelectCtrl: the range grid whose six columns are the six key
// elements, filled with the (id, name) sets its user hands over.
#pragma once

#include "pellarin/controls/RangeSelectCtrl.h"

class PELLARIN_API CPalvornRangeSelectCtrl : public CRangeSelectCtrl<6> {
  DECLARE_DYNCREATE(CPalvornRangeSelectCtrl)
public:
  CPalvornRangeSelectCtrl();
  ~CPalvornRangeSelectCtrl() override;

  using CRangeSelectCtrl<6>::fill;
  // The grid from the sets last handed over.
  void fill() override;
  // The plural name of the element.
  CString col_head_names(unsigned column) override;

  // Keeps the sets; the caller fills afterwards.
  void send_palvorn_list(const column_set_t (&columns)[6]);
  // The selection from one map per displayed column: a cell is selected when
  // its id maps to true.
  void send_active_list(const std::map<int, bool> (&active)[6]);

private:
  column_set_t m_palvorn[6];
};
