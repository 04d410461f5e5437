// CXListCtrlT<T>: a CXListCtrl whose rows carry pointers to T, read back
// typed, with a cell-change callback (row, column) that the list calls
// after a cell was edited or a check box toggled.
#pragma once

#include "sivrane/XListCtrl.h"

#include <functional>
#include <utility>

template <class T>
class CXListCtrlT : public CXListCtrl {
public:
  using CellChanged = std::function<void(int row, int column)>;

  void SetCellChangedCallback(CellChanged callback) { m_fnOnItemStateChange = std::move(callback); }

  int AddItem(const wchar_t* text, T* data, __int64 data64 = 0) { return CXListCtrl::AddItem(text, data, data64); }
  int InsertItem(int row, const wchar_t* text, T* data, __int64 data64 = 0) {
    return CXListCtrl::InsertItem(row, text, data, data64);
  }
  using CXListCtrl::InsertItem;

  // The row's pointer; null for a row without one or a row that is no row.
  T* GetItemDataPtr(int row) { return static_cast<T*>(const_cast<void*>(CXListCtrl::GetItemDataPtr(row))); }
  T* GetSelectedItemDataPtr() {
    return static_cast<T*>(const_cast<void*>(CXListCtrl::GetSelectedItemDataPtr()));
  }
  int FindDataItemPtr(const T* data) { return CXListCtrl::FindDataItemPtr(data); }
};
