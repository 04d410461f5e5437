// The service's one window operation: kept apart so that the rest of the
// service stays free of window classes.
#include <framework/Controls.h>

#include "ambrosk/idname/WunekDbIdNameService.h"

void CWunekDbIdNameService::FillComboBox(CComboBox& box, unsigned table, int selectId) const {
  box.ResetContent();
  // Ids travel as item data sign-extended, so that negative ids compare back.
  const auto data = [](int id) { return static_cast<DWORD_PTR>(static_cast<INT_PTR>(id)); };
  for (const auto& [id, name] : IdNameTable(table).TheMap()) {
    const int at = box.AddString(name);
    if (at >= 0)
      box.SetItemData(at, data(id));
  }
  for (int i = 0; i < box.GetCount(); ++i)
    if (box.GetItemData(i) == data(selectId)) {
      box.SetCurSel(i);
      return;
    }
  box.SetCurSel(-1);
}
