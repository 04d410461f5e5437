/*
 * Lists the elements of one kind as rows with check boxes and turns the checks back into a set of
 * ids. Init has to run before Fill, because it sets the kind that Fill reads and creates the
 * column. Each row carries its id as item data, which Retrieve collects. The changed flag is
 * raised by OnItemStateChange and lowered by Fill and Retrieve.
 */
#include "pellarin/controls/ClavisListCtrl.h"

#include "pellarin/controls/ClavisEntries.h"
#include "pellarin/tables/LibraryTexts.h"

#include "resource.h"

IMPLEMENT_DYNAMIC(CClavisListCtrl, CXListCtrl)

namespace {

// The header texts "all ..." are there for the kinds 0 to 6.
constexpr int kClavisHeaderKinds = 7;

}  // namespace

CClavisListCtrl::CClavisListCtrl() = default;

CClavisListCtrl::~CClavisListCtrl() = default;

void CClavisListCtrl::Init(Clavis::qOrder kind) {
  m_kind = kind;
  DeleteAllColumns();
  // A kind without a header text of its own would show a text of the
  // settings display.
  CString header;
  if (kind >= 0 && kind < kClavisHeaderKinds)
    header = PellarinTexts::Load(IDS_ALL_ELEMENTS_FIRST + static_cast<UINT>(kind));
  InsertColumn(0, header, LVCFMT_LEFT, 100, -1);
  SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE);
  AutosizeColumnWidth(-1);
  SetHeaderAutoCheckbox(true);
}

void CClavisListCtrl::AddRow(const CString& text, int id, bool checked) {
  const int row = AddItem(text);
  SetItemData(row, id);
  SetCheckbox(row, 0, checked ? 1 : 0);
}

// An id in checked that gets no row, such as a hidden mode, is dropped without notice, so a later
// Retrieve does not return it.
void CClavisListCtrl::Fill(const std::set<int>& checked, int mask) {
  DeleteAllItems();
  SetBatchInsertMode(true);
  SetHeaderCheckedState(0, XHEADER_MIXED);
  const bool all = checked.count(-1) != 0;
  auto isChecked = [&](int id) { return all || checked.count(id) != 0; };
  const CQtParamInstance facade;
  const bool showIds = CQtParamInstance::ShowIdsInDialogs();
  CString text;
  if (m_kind == Clavis::qParameter) {
    for (const auto& [id, entry] : facade.InstrumentParam()) {
      if (mask != 0 && !ClavisEntries::Offered(facade, m_kind, id, mask, m_hideVirtualModes))
        continue;
      if (showIds)
        text.Format(L"%s %s  [%d]", facade.InstrumentName(entry.instrument), facade.InstrumentParamName(id), id);
      else
        facade.FormatInstrParamText(text, -1, id);
      AddRow(text, id, isChecked(id));
    }
  } else {
    for (const auto& [key, name] : facade.IdNameMap(static_cast<unsigned>(m_kind))) {
      const int id = key.idx[0];
      if (!ClavisEntries::Offered(facade, m_kind, id, mask, m_hideVirtualModes))
        continue;
      text = name.name;
      if (showIds)
        text.AppendFormat(L"  [%d]", id);
      AddRow(text, id, isChecked(id));
    }
  }
  SetBatchInsertMode(false);
  // Cleared last, so that state changes reported while the rows were being added do not count as
  // changes.
  m_changed = false;
}

unsigned __int64 CClavisListCtrl::Retrieve(std::set<int>& ids) {
  m_changed = false;
  ids.clear();
  const int rows = RowCount();
  // With 3 of 5 rows checked the set gets those 3 ids; with 5 of 5 it becomes {-1} and the result
  // is 5. An empty list also counts as fully checked (0 equals 0) and gives {-1} with the result
  // 0. After a Fill with a mask, {-1} stands for the listed rows.
  if (CountCheckedItems(0, 1) != static_cast<unsigned __int64>(rows)) {
    for (int row = 0; row < rows; ++row) {
      if (GetCheckbox(row, 0) == 1)
        ids.insert(static_cast<int>(GetItemData(row)));
    }
    return ids.size();
  }
  ids.insert(-1);
  return static_cast<unsigned __int64>(rows);
}

void CClavisListCtrl::OnItemStateChange(int item, int subItem, UINT message) {
  m_changed = true;
  CXListCtrl::OnItemStateChange(item, subItem, message);
}
