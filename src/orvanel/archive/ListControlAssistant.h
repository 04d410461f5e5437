// A plain report list view with column bookkeeping, typed item access,
// sorting by the text of a column and the exception raised where a
// selection is required and none was made.
#pragma once

#include <framework/framework.h>

// Raised where a selection is required: no selected list item, or a
// criteria row whose key is the wildcard.
class ORVANEL_API CNoSelection {
public:
  CNoSelection() = default;
  virtual ~CNoSelection();
};

class ORVANEL_API CListControlAssistant {
public:
  // The list is not owned.
  explicit CListControlAssistant(CListCtrl& list) : m_list(&list) {}

  // Appended; sized to the sizing text (the header when that is empty)
  // plus one blank.
  void AddColumn(const CString& header, int format, const CString& sizingText);
  void DeleteColumn(int column);
  // Items, then every counted column.
  void DeleteAll();
  int Columns() const { return m_columns; }

  int AddItem(int itemData, const CString& text, int image = -1);
  void DeleteItem(int item) { m_list->DeleteItem(item); }
  int GetItemCount() const { return m_list->GetItemCount(); }
  int GetItemData(int item) const { return static_cast<int>(m_list->GetItemData(item)); }
  void SetItemData(int item, int data) { m_list->SetItemData(item, static_cast<DWORD_PTR>(data)); }
  // Throws CNoSelection when no item is selected.
  int GetSelectedItemData() const;
  int GetSelectedItemDataOrZero() const;
  CString GetItemText(int item, int subItem) const;
  void SetItemText(int item, int subItem, const wchar_t* text) { m_list->SetItemText(item, subItem, text); }
  CString GetColumnText(int column) const;
  // The text's width in the list's font plus 12.
  void SetColumnWidthForText(int column, const CString& text);

  void SetFullRowSelect();
  void SetCheckboxes();

  // Ascending by the column's texts, compared case-sensitively.
  void SortByColumn(int column);

private:
  int m_columns = 0;
  int m_editColumn = 0;
  CListCtrl* m_list;
};
