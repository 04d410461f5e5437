// CPalvornCtrl: a list that edits one key element by element. One row per
// shown element with a drop-down list of the names the parameter store knows
// for it, then up to six read-only extra rows. Every change the user makes is
// posted to the parent as WM_PALVORNCTRL_SELCHANGED (element, id).
#pragma once

#include "pellarin/store/ParamInstance.h"

#include "sivrane/XListCtrl.h"
#include "undrava/Clavis.h"

#include <bitset>
#include <map>

// Registered under its own name when the library loads.
PELLARIN_API extern UINT WM_PALVORNCTRL_SELCHANGED;

class PELLARIN_API CPalvornCtrl : public CXListCtrl {
  DECLARE_DYNCREATE(CPalvornCtrl)
public:
  CPalvornCtrl();
  ~CPalvornCtrl() override;

  // Options and masks take effect at the next fill.
  void set_none_is_any(bool any) { m_none_is_any = any; }
  CString& TtNilText() { return m_ttnil_text; }
  void set_ttnil_text(const CString& text) { m_ttnil_text = text; }
  void set_on_change_message(unsigned message) { m_on_change_message = message; }
  void hide_virtual_modes(bool hide) { m_hide_virtual_modes = hide; }
  void set_visible_mask(std::bitset<6> mask) { m_visible_mask = mask; }
  std::bitset<6> get_visible_mask() const { return m_visible_mask; }
  void set_readonly_mask(std::bitset<6> mask) { m_readonly_mask = mask; }
  std::bitset<6> get_readonly_mask() const { return m_readonly_mask; }
  // Extra row index (0 to 5) after the element rows; a higher index is ignored.
  void add_extra_row(const CString& name, const CString& value, unsigned index, int id);

  void PreSubclassWindow() override;
  // Rebuilds every row and list for the key.
  void fill(const CClavis& key);
  // The selected id of each shown element, -1 for the hidden ones.
  CClavis retrieve() const;

  // The element of an element row (-1 for a negative row) and the row of an
  // element (-1 when hidden); std::out_of_range beyond the element rows.
  int get_qEntry_from_row(int row) const;
  int get_row_from_qEntry(int element) const;

private:
  void control_modified_callback(int row, int column);
  int set_palvorn_combo(const CClavis& key, Clavis::qOrder element);
  void set_instrumentparam_combo(int instrument, int parameter);
  // Hands the element's list to its row's cell, selects selection and sets
  // the row's id and enabled state.
  void apply_combo(Clavis::qOrder element, int selection);
  void show_id(int row, int id);

  bool m_none_is_any = false;
  CString m_ttnil_text;
  bool m_show_ids = false;
  unsigned m_on_change_message = 0;
  bool m_hide_virtual_modes = true;
  std::bitset<6> m_readonly_mask;
  std::bitset<6> m_visible_mask{0x3F};
  CString m_extra_names[6];
  CString m_extra_values[6];
  int m_extra_ids[6] = {-1, -1, -1, -1, -1, -1};
  // The drop-down lists per element: the cells point into these texts, so
  // they live with the control until the next rebuild of their row.
  std::map<int, CString> m_lists[6];
};
