// CClavisComboBox: a drop-down list for picking one element of a key (a
// mode, instrument, channel, location, parameter or sensor) by name. Each
// item carries the element's id; the first item stands for none (-1).
#pragma once

#include "pellarin/store/ParamInstance.h"

#include "sivrane/ComboBoxX.h"
#include "undrava/Clavis.h"

class PELLARIN_API CClavisComboBox : public CComboBoxX {
  DECLARE_DYNAMIC(CClavisComboBox)
public:
  CClavisComboBox();
  ~CClavisComboBox() override;

  // The elements of the kind from the process-wide store, selected selects
  // one (-1: the first item). For kind 4 the filter is the instrument whose
  // parameters are listed (-1: all), for the other kinds a property mask
  // (0: no filter).
  void Fill(Clavis::qOrder kind, int selected, int filter);
  // The id of the selected item; -1 without a selection.
  int Retrieve();
  void HideVirtualModes(bool hide) { m_hideVirtualModes = hide; }

private:
  Clavis::qOrder m_kind = Clavis::qSensor;
  bool m_hideVirtualModes = true;
};
