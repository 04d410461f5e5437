// The facade's one window operation: a combo box filled with the type alias
// names, their ids as item data.
#include "pellarin/store/ParamInstance.h"

#include "framework/Controls.h"

// The text to select is the one given, else the combo's current selection.
// Without names the text becomes the only item, so that the combo still
// shows it; the count of names is 0 then all the same.
int CQtParamInstance::FillTypeNameCombo(CComboBox& combo, const wchar_t* select) const {
  CString selection;
  if (select && *select) {
    selection = select;
  } else {
    const int current = combo.GetCurSel();
    if (current >= 0)
      combo.GetLBText(current, selection);
  }
  combo.ResetContent();
  int count = 0;
  for (const auto& [key, name] : TypeNames()) {
    const int item = combo.AddString(name.name);
    combo.SetItemData(item, static_cast<DWORD_PTR>(key.idx[0]));
    ++count;
  }
  if (selection.IsEmpty())
    return count;
  if (count > 0) {
    const int found = combo.FindStringExact(-1, selection);
    if (found != CB_ERR)
      combo.SetCurSel(found);
  } else {
    combo.AddString(selection);
    combo.SetCurSel(0);
  }
  return count;
}
