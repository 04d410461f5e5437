#include "pellarin/controls/ClavisComboBox.h"

#include "pellarin/controls/ClavisEntries.h"
#include "pellarin/tables/LibraryTexts.h"

#include "undrava/ClavisNames.h"

#include "resource.h"

IMPLEMENT_DYNAMIC(CClavisComboBox, CComboBox)

CClavisComboBox::CClavisComboBox() = default;

CClavisComboBox::~CClavisComboBox() = default;

// An element left out that is the selected one selects the first item; a
// selected id that the store does not know gets an item of its own at the
// end, so that the dialog still shows and returns it.
void CClavisComboBox::Fill(Clavis::qOrder kind, int selected, int filter) {
  m_kind = kind;
  ResetContent();
  const CQtParamInstance facade;
  const bool showIds = CQtParamInstance::ShowIdsInDialogs();
  int chosen = AddItem(PellarinTexts::Load(IDS_NOT_ASSIGNED), -1);
  if (selected != -1)
    chosen = -1;
  bool matched = false;
  auto add = [&](const wchar_t* name, int id) {
    CString text(name);
    if (showIds)
      text.AppendFormat(L" [%d]", id);
    const int item = AddItem(text, id);
    if (id == selected) {
      chosen = item;
      matched = true;
    }
  };
  if (kind == Clavis::qParameter) {
    for (const auto& [id, entry] : facade.InstrumentParam()) {
      if (filter == -1 || entry.instrument == filter)
        add(entry.name, id);
    }
  } else {
    for (const auto& [key, name] : facade.IdNameMap(static_cast<unsigned>(kind))) {
      const int id = key.idx[0];
      if (ClavisEntries::Offered(facade, kind, id, filter, m_hideVirtualModes)) {
        add(name.name, id);
      } else if (id == selected) {
        chosen = 0;
        matched = true;
      }
    }
  }
  if (selected >= 0 && !matched) {
    CString text;
    text.Format(L"(%s %d)", Clavis::ElementName(kind, 1).GetString(), selected);
    chosen = AddItem(text, selected);
  }
  SetCurSel(chosen);
}

int CClavisComboBox::Retrieve() {
  const int item = GetCurSel();
  return item == CB_ERR ? -1 : static_cast<int>(GetItemData(item));
}
