// Binds a drop-down list or a multi-selection list box to the id/name pairs
// it shows: every item's data is a pair object the assistant owns, so that
// an item leads back to its pair while the control sorts the items itself.
#pragma once

#include <framework/framework.h>
#include <wessamir/tables/IdNamePair.h>

#include <map>
#include <memory>
#include <vector>

class ORVANEL_API CComboBoxAssistant {
public:
  // The combo box is not owned; it must exist when pairs are added.
  explicit CComboBoxAssistant(CComboBox& combo) : m_combo(combo) {}
  CComboBoxAssistant(const CComboBoxAssistant&) = delete;
  CComboBoxAssistant& operator=(const CComboBoxAssistant&) = delete;

  void AddPair(const CIdNamePair& pair);
  void Fill(const CIdNamePairList& pairs);
  void Clear();
  // The selected item's pair; (-1, "-", ANY) without a selection.
  CIdNamePair GetSelection() const;
  // Selects the first item that carries the name of the pair with that id
  // (the first of a duplicated name); unchanged when no pair has the id.
  void SelectId(int id);
  // The same for the pair of that id and member kind.
  void SelectIdAndValue(int id, CMember member);

private:
  void SelectName(const CString& name);

  CComboBox& m_combo;
  std::map<const CIdNamePair*, std::shared_ptr<CIdNamePair>> m_pairs;
};

class ORVANEL_API CListBoxAssistant {
public:
  using PairPtr = std::shared_ptr<CIdNamePair>;

  explicit CListBoxAssistant(CListBox& list) : m_list(list) {}
  CListBoxAssistant(const CListBoxAssistant&) = delete;
  CListBoxAssistant& operator=(const CListBoxAssistant&) = delete;

  void AddPair(const CIdNamePair& pair);
  void Fill(const CIdNamePairList& pairs);
  void Clear();
  // Deletes the first item whose pair has the pair's id and name.
  void RemovePair(const CIdNamePair& pair);
  // The pairs of the selected items in item order; they stay valid after
  // their items are removed.
  std::vector<PairPtr> GetSelectedPairs() const;

  // Walks the selected items: the first position (-1 when none is
  // selected); GetNextSelectedPair gives the pair there and steps to the
  // next selected item, -1 after the last.
  int GetFirstSelectedPosition() const;
  CIdNamePair GetNextSelectedPair(int& position) const;

private:
  std::vector<int> SelectedItems() const;
  PairPtr PairOfItem(int item) const;

  CListBox& m_list;
  std::map<const CIdNamePair*, PairPtr> m_pairs;
};
