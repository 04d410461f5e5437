#include "orvanel/db/IdNameAssistants.h"

#include <algorithm>

namespace {

// The owned pair behind an item's data, or null for an item of another
// writer.
template <class PairMap>
std::shared_ptr<CIdNamePair> AssistantPairOf(const PairMap& pairs, void* data) {
  const auto found = pairs.find(static_cast<const CIdNamePair*>(data));
  return found == pairs.end() ? nullptr : found->second;
}

// Both controls add, fill and empty alike: an item per pair, whose data is
// the owned copy.
template <class Control, class PairMap>
void AssistantAdd(Control& control, PairMap& pairs, const CIdNamePair& pair) {
  auto owned = std::make_shared<CIdNamePair>(pair);
  const int item = control.AddString(owned->Name());
  if (item < 0)
    return;
  control.SetItemDataPtr(item, owned.get());
  pairs[owned.get()] = std::move(owned);
}

template <class Control, class PairMap>
void AssistantClear(Control& control, PairMap& pairs) {
  control.ResetContent();
  pairs.clear();
}

template <class Control, class PairMap>
void AssistantFill(Control& control, PairMap& pairs, const CIdNamePairList& list) {
  AssistantClear(control, pairs);
  for (const CIdNamePair& pair : list)
    AssistantAdd(control, pairs, pair);
}

}  // namespace

// --- CComboBoxAssistant

void CComboBoxAssistant::AddPair(const CIdNamePair& pair) { AssistantAdd(m_combo, m_pairs, pair); }

void CComboBoxAssistant::Fill(const CIdNamePairList& pairs) { AssistantFill(m_combo, m_pairs, pairs); }

void CComboBoxAssistant::Clear() { AssistantClear(m_combo, m_pairs); }

CIdNamePair CComboBoxAssistant::GetSelection() const {
  const int item = m_combo.GetCurSel();
  if (item >= 0)
    if (auto pair = AssistantPairOf(m_pairs, m_combo.GetItemDataPtr(item)))
      return *pair;
  return CIdNamePair(-1, L"-", CMember::Any());
}

// The item is found by its text, compared exactly (the control's own search
// ignores case), so the first item of a name wins.
void CComboBoxAssistant::SelectName(const CString& name) {
  const int count = m_combo.GetCount();
  for (int item = 0; item < count; ++item) {
    CString text;
    m_combo.GetLBText(item, text);
    if (text == name) {
      m_combo.SetCurSel(item);
      return;
    }
  }
}

void CComboBoxAssistant::SelectId(int id) {
  const int count = m_combo.GetCount();
  for (int item = 0; item < count; ++item)
    if (auto pair = AssistantPairOf(m_pairs, m_combo.GetItemDataPtr(item)); pair && pair->ID() == id)
      return SelectName(pair->Name());
}

void CComboBoxAssistant::SelectIdAndValue(int id, CMember member) {
  const int count = m_combo.GetCount();
  for (int item = 0; item < count; ++item)
    if (auto pair = AssistantPairOf(m_pairs, m_combo.GetItemDataPtr(item));
        pair && pair->ID() == id && pair->Member() == member)
      return SelectName(pair->Name());
}

// --- CListBoxAssistant

void CListBoxAssistant::AddPair(const CIdNamePair& pair) { AssistantAdd(m_list, m_pairs, pair); }

void CListBoxAssistant::Fill(const CIdNamePairList& pairs) { AssistantFill(m_list, m_pairs, pairs); }

void CListBoxAssistant::Clear() { AssistantClear(m_list, m_pairs); }

CListBoxAssistant::PairPtr CListBoxAssistant::PairOfItem(int item) const {
  return AssistantPairOf(m_pairs, m_list.GetItemDataPtr(item));
}

void CListBoxAssistant::RemovePair(const CIdNamePair& pair) {
  const CIdNamePair::HasIdAndName same(pair.ID(), pair.Name());
  const int count = m_list.GetCount();
  for (int item = 0; item < count; ++item) {
    PairPtr owned = PairOfItem(item);
    if (owned && same(*owned)) {
      m_list.DeleteString(static_cast<UINT>(item));
      m_pairs.erase(owned.get());
      return;
    }
  }
}

std::vector<int> CListBoxAssistant::SelectedItems() const {
  const int count = m_list.GetSelCount();
  if (count <= 0)
    return {};
  std::vector<int> items(static_cast<std::size_t>(count));
  const int got = m_list.GetSelItems(count, items.data());
  items.resize(static_cast<std::size_t>(std::max(got, 0)));
  std::sort(items.begin(), items.end());
  return items;
}

std::vector<CListBoxAssistant::PairPtr> CListBoxAssistant::GetSelectedPairs() const {
  std::vector<PairPtr> pairs;
  for (int item : SelectedItems())
    if (PairPtr pair = PairOfItem(item))
      pairs.push_back(std::move(pair));
  return pairs;
}

int CListBoxAssistant::GetFirstSelectedPosition() const {
  const std::vector<int> items = SelectedItems();
  return items.empty() ? -1 : items.front();
}

CIdNamePair CListBoxAssistant::GetNextSelectedPair(int& position) const {
  PairPtr pair = position >= 0 ? PairOfItem(position) : nullptr;
  const std::vector<int> items = SelectedItems();
  const auto next = std::upper_bound(items.begin(), items.end(), position);
  position = next == items.end() ? -1 : *next;
  return pair ? *pair : CIdNamePair(-1, L"-", CMember::Any());
}
