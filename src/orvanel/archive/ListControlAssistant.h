// A plain report list view with column bookkeeping, typed item access, an
// iterator over the items' data, in-place editing of any cell, sorting by
// the text of a column, copying cells to the clipboard, and the exception
// raised where a selection is required and none was made.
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
  // Walks the items in list order; dereferenced it gives the item data.
  class ORVANEL_API iterator {
  public:
    iterator(int item, const CListControlAssistant* assistant) : m_item(item), m_assistant(assistant) {}
    int operator*() const { return m_assistant->GetItemData(m_item); }
    iterator& operator++();
    bool operator==(const iterator& other) const {
      return m_item == other.m_item && m_assistant == other.m_assistant;
    }
    bool operator!=(const iterator& other) const { return !(*this == other); }
    // -1 at the end.
    int Item() const { return m_item; }

  private:
    int m_item;
    const CListControlAssistant* m_assistant;
  };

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
  int AddItem(int itemData, const wchar_t* text, int image = -1);
  void DeleteItem(int item) { m_list->DeleteItem(item); }
  void DeleteSelectedItems();
  int GetItemCount() const { return m_list->GetItemCount(); }
  int GetItemData(int item) const { return static_cast<int>(m_list->GetItemData(item)); }
  void SetItemData(int item, int data) { m_list->SetItemData(item, static_cast<DWORD_PTR>(data)); }
  // Throws CNoSelection when no item is selected.
  int GetSelectedItemData() const;
  int GetSelectedItemDataOrZero() const;
  // At most 499 characters.
  CString GetItemText(int item, int subItem) const;
  void SetItemText(int item, int subItem, const CString& text) { m_list->SetItemText(item, subItem, text); }
  void SetItemText(int item, int subItem, const wchar_t* text) { m_list->SetItemText(item, subItem, text); }
  void SetItemImage(int item, int image);
  // At most 998 characters.
  CString GetColumnText(int column) const;
  // The text's width in the list's font plus 12; only counted columns.
  void SetColumnWidthForText(int column, const CString& text);
  // The wider of the longest cell and of cells with the header; only
  // counted columns.
  void AutoFitColumn(int column);

  // One of LVS_ICON, LVS_REPORT, LVS_SMALLICON, LVS_LIST.
  void SetViewStyle(DWORD style);
  void SetFullRowSelect();
  void SetGridLines();
  void SetCheckboxes();
  void SetTwoClickActivate();

  // Ascending by the column's texts, compared case-sensitively.
  void SortByColumn(int column);
  // Opens the list's label editor over the cell; EditColumn tells the
  // caller's end-of-editing handler which column it was.
  void EditSubItem(int item, int column);
  int EditColumn() const { return m_editColumn; }
  // The columns first to end - 1 of every item (or of the selected ones),
  // tab-separated, every line ended by CR LF.
  CString CopyText(int firstColumn, int endColumn, bool onlySelected) const;
  bool CopyToClipboard(int firstColumn, int endColumn, bool onlySelected) const;

  iterator begin() const { return iterator(GetItemCount() > 0 ? 0 : -1, this); }
  iterator end() const { return iterator(-1, this); }

private:
  int m_columns = 0;
  int m_editColumn = 0;
  CListCtrl* m_list;
};
