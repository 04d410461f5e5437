// CListBoxX: a list box whose entries carry an integer, with the item-data
// operations of CComboBoxX and a tooltip for lines that do not fit.
#pragma once

#include <framework/framework.h>

#include <map>

class SIVRANE_API CListBoxX : public CListBox {
public:
  CListBoxX() = default;
  ~CListBoxX() override;

  int AddItem(LPCWSTR text, int data);
  void FillItems(const CStringList& texts, int firstData, bool reset);
  void FillItems(const std::map<int, CString>& items);
  int FindItemData(int data) const;
  int SelectItemData(int data);
  int GetSelectedItemData(int defaultData) const;

  // The visible line that contains the client point, or -1; outside is 0
  // when a line was found, 1 otherwise.
  int LbxZeileZumPunkt(CPoint point, int& outside) const;

  INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const override;
  BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

protected:
  void PreSubclassWindow() override;
  DECLARE_MESSAGE_MAP()
};
