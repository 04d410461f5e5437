/*
 * Shows a key as rows and reads it back from them. The row data holds the selected id, which
 * apply_combo and control_modified_callback write and retrieve reads. Hidden elements have no row,
 * so get_row_from_qEntry and get_qEntry_from_row derive positions from m_visible_mask, and after a
 * mask change a fill is needed before rows and mask agree again. PreSubclassWindow creates the
 * columns, so fill has to wait until the control has its window.
 */
#include "pellarin/controls/PalvornCtrl.h"

#include "pellarin/controls/ClavisEntries.h"
#include "pellarin/tables/LibraryTexts.h"

#include "undrava/ClavisNames.h"

#include "resource.h"

#include <stdexcept>

IMPLEMENT_DYNCREATE(CPalvornCtrl, CXListCtrl)

namespace {

constexpr int kPalvornElements = 6;
constexpr int kPalvornValueColumn = 1;
constexpr int kPalvornIdColumn = 2;
// Extra rows carry 100 to 105 as row data, apart from the element numbers 0 to 5 that fill first
// gives the element rows.
constexpr __int64 kPalvornExtraRowData = 100;

// The text of an id the store does not know: kept, so no key is lost.
CString PalvornUnknownIdText(Clavis::qOrder element, int id) {
  CString text;
  text.Format(L"(%s %d)", Clavis::ElementName(element, 1).GetString(), id);
  return text;
}

[[noreturn]] void PalvornInvalidPosition() { throw std::out_of_range("invalid bitset position"); }

}  // namespace

CPalvornCtrl::CPalvornCtrl() = default;

CPalvornCtrl::~CPalvornCtrl() = default;

// The values are stored here and shown by the next fill, which skips an entry with an empty name.
// A second call with the same index replaces the first.
void CPalvornCtrl::add_extra_row(const CString& name, const CString& value, unsigned index, int id) {
  if (index >= kPalvornElements)
    return;
  m_extra_names[index] = name;
  m_extra_values[index] = value;
  m_extra_ids[index] = id;
}

void CPalvornCtrl::PreSubclassWindow() {
  m_show_ids = CQtParamInstance::ShowIdsInDialogs();
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  InsertColumn(0, PellarinTexts::Load(IDS_PALVORN_SECTION), LVCFMT_LEFT, 90);
  InsertColumn(kPalvornValueColumn, PellarinTexts::Load(IDS_PALVORN_VALUE), LVCFMT_LEFT, 90);
  if (m_show_ids)
    InsertColumn(kPalvornIdColumn, L"Id", LVCFMT_RIGHT, 35);
  CXListCtrl::PreSubclassWindow();
}

// Counts the shown elements up to row. With elements 0, 2 and 5 shown, row 1 gives element 2, and
// row 3, the first extra row, throws.
int CPalvornCtrl::get_qEntry_from_row(int row) const {
  if (row < 0)
    return -1;
  int visible = 0;
  for (int e = 0; e < kPalvornElements; ++e) {
    if (m_visible_mask.test(e) && visible++ == row)
      return e;
  }
  PalvornInvalidPosition();
}

// Counts the shown elements before this one: with 0, 2 and 5 shown, element 5 is in row 2.
int CPalvornCtrl::get_row_from_qEntry(int element) const {
  if (element < 0 || element >= kPalvornElements)
    PalvornInvalidPosition();
  if (!m_visible_mask.test(element))
    return -1;
  int row = 0;
  for (int e = 0; e < element; ++e)
    row += m_visible_mask.test(e) ? 1 : 0;
  return row;
}

void CPalvornCtrl::fill(const CClavis& key) {
  m_fnOnItemStateChange = [this](int row, int column) { control_modified_callback(row, column); };
  // The rows go before set_palvorn_combo clears the lists that their cells point into.
  DeleteAllItems();
  if (m_ttnil_text.IsEmpty())
    m_ttnil_text = m_none_is_any ? L"(*)" : L"\u2014";
  for (int e = 0; e < kPalvornElements; ++e) {
    if (m_visible_mask.test(e))
      InsertItem(GetItemCount(), Clavis::ElementName(static_cast<Clavis::qOrder>(e), 1), nullptr, e);
  }
  set_palvorn_combo(key, Clavis::qMode);
  // The instrument comes before the parameter because its selection decides which parameters are
  // listed.
  const int instrument = set_palvorn_combo(key, Clavis::qInstrument);
  set_palvorn_combo(key, Clavis::qChannel);
  set_palvorn_combo(key, Clavis::qLocation);
  set_instrumentparam_combo(instrument, key[Clavis::qParameter]);
  set_palvorn_combo(key, Clavis::qSensor);
  for (int i = 0; i < kPalvornElements; ++i) {
    if (m_extra_names[i].IsEmpty())
      continue;
    const int row = InsertItem(GetItemCount(), m_extra_names[i], nullptr, kPalvornExtraRowData + i);
    SetItemText(row, kPalvornValueColumn, m_extra_values[i]);
    if (m_show_ids)
      show_id(row, m_extra_ids[i]);
    SetRowColors(row, RGB(100, 100, 100), RGB(230, 234, 255));
  }
  AutosizeColumnWidth(-1);
}

CClavis CPalvornCtrl::retrieve() const {
  CClavis key;
  auto* self = const_cast<CPalvornCtrl*>(this);  // the list's getters are not const
  for (int e = 0; e < kPalvornElements; ++e) {
    const int row = get_row_from_qEntry(e);
    key[e] = row < 0 ? -1 : static_cast<int>(self->GetItemData64(row));
  }
  return key;
}

int CPalvornCtrl::set_palvorn_combo(const CClavis& key, Clavis::qOrder element) {
  if (!m_visible_mask.test(element))
    return -1;
  std::map<int, CString>& list = m_lists[element];
  list.clear();
  list.emplace(-1, m_ttnil_text);
  const int wanted = key[element];
  int selection = -1;
  const CQtParamInstance facade;
  for (const auto& [entry, name] : facade.IdNameMap(static_cast<unsigned>(element))) {
    const int id = entry.idx[0];
    if (!ClavisEntries::Offered(facade, element, id, 0, m_hide_virtual_modes))
      continue;
    list.emplace(id, name.name);
    if (id == wanted)
      selection = id;
  }
  // This covers an unknown id as well as one that Offered turned down. A hidden mode 12 in the key
  // gets an entry of its own, so retrieve still returns 12.
  if (wanted != -1 && selection != wanted) {
    list[wanted] = PalvornUnknownIdText(element, wanted);
    selection = wanted;
  }
  apply_combo(element, selection);
  return selection;
}

// Without an instrument (-1) the list holds just the none entry and parameter is not selected. The
// callback passes -1 as parameter, so a new instrument drops the old choice.
void CPalvornCtrl::set_instrumentparam_combo(int instrument, int parameter) {
  if (!m_visible_mask.test(Clavis::qParameter))
    return;
  std::map<int, CString>& list = m_lists[Clavis::qParameter];
  list.clear();
  list.emplace(-1, m_ttnil_text);
  int selection = -1;
  if (instrument != -1) {
    for (const auto& [id, entry] : CQtParamInstance().InstrumentParam()) {
      if (entry.instrument != instrument)
        continue;
      list.emplace(id, entry.name);
      if (id == parameter)
        selection = id;
    }
    if (parameter != -1 && selection != parameter) {
      list[parameter] = PalvornUnknownIdText(Clavis::qParameter, parameter);
      selection = parameter;
    }
  }
  apply_combo(Clavis::qParameter, selection);
}

// The element must be shown, or row would be -1; both callers return early for a hidden one.
void CPalvornCtrl::apply_combo(Clavis::qOrder element, int selection) {
  const int row = get_row_from_qEntry(element);
  SetComboBox(row, kPalvornValueColumn, &m_lists[element], selection, -1);
  SetItemData(row, static_cast<__int64>(selection));
  if (m_show_ids)
    show_id(row, selection);
  SetEnabled(row, !m_readonly_mask.test(element));
}

void CPalvornCtrl::show_id(int row, int id) {
  CString text;
  text.Format(L"%d", id);
  SetItemText(row, kPalvornIdColumn, text);
}

void CPalvornCtrl::control_modified_callback(int row, int column) {
  if (column != kPalvornValueColumn)
    return;
  const int element = get_qEntry_from_row(row);
  const int id = GetComboCurSel(row, kPalvornValueColumn);
  // The parameter list is rebuilt before anything is posted, so a parent that responds by calling
  // retrieve gets the new instrument with parameter -1. No separate message is posted here for
  // that reset.
  if (element == Clavis::qInstrument)
    set_instrumentparam_combo(id, -1);
  SetItemData(row, static_cast<__int64>(id));
  if (m_show_ids)
    show_id(row, id);
  // GetParent returns null for a top-level window that is not a popup, so the owner is tried next.
  HWND parent = ::GetParent(m_hWnd);
  if (!parent)
    parent = ::GetWindow(m_hWnd, GW_OWNER);
  if (!parent || !::IsWindow(parent))
    return;
  ::PostMessageW(parent, WM_PALVORNCTRL_SELCHANGED, static_cast<WPARAM>(element), static_cast<LPARAM>(id));
  if (m_on_change_message != 0)
    ::PostMessageW(parent, m_on_change_message, static_cast<WPARAM>(element), static_cast<LPARAM>(id));
}
