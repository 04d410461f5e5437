// CClavisListCtrl: a check list for picking a set of elements of a key (modes,
// instruments, channels, locations, parameters or sensors) by name. One
// column with a check box in each row and in the header; each row carries the
// element's id. A set of {-1} stands for every element.
#pragma once

#include "pellarin/store/ParamInstance.h"

#include "sivrane/XListCtrl.h"
#include "undrava/Clavis.h"

#include <set>

class PELLARIN_API CClavisListCtrl : public CXListCtrl {
  DECLARE_DYNAMIC(CClavisListCtrl)
public:
  CClavisListCtrl();
  ~CClavisListCtrl() override;

  // The column of the kind, with the header text that names all its elements.
  void Init(Clavis::qOrder kind);
  // The elements of the process-wide store, the ones in checked checked
  // (every one when it holds -1); a mask other than 0 keeps only the elements
  // with that property.
  void Fill(const std::set<int>& checked, int mask);
  // The checked ids and their count; {-1} and the number of rows when every
  // row is checked.
  unsigned __int64 Retrieve(std::set<int>& ids);
  // Whether a check changed since the last Fill or Retrieve.
  bool Changes() const { return m_changed; }
  void HideVirtualModes(bool hide) { m_hideVirtualModes = hide; }

  void OnItemStateChange(int item, int subItem, UINT message) override;

private:
  void AddRow(const CString& text, int id, bool checked);

  Clavis::qOrder m_kind = Clavis::qSensor;
  bool m_changed = false;
  bool m_hideVirtualModes = true;
};
