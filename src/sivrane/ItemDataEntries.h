// Internal: the item-data operations that CComboBoxX and CListBoxX share.
// Both controls answer the same calls (AddString, SetItemData, GetCount ...),
// so one template serves either.
// Internal: only this library's own files include it.
#pragma once

#include <framework/framework.h>

#include <map>

namespace ItemDataEntries {

template <class Control>
int AddItem(Control& control, LPCWSTR text, int data) {
  const int index = control.AddString(text);
  if (index >= 0)
    control.SetItemData(index, static_cast<DWORD_PTR>(static_cast<INT_PTR>(data)));
  return index;
}

template <class Control>
void FillItems(Control& control, const CStringList& texts, int firstData, bool reset) {
  if (reset)
    control.ResetContent();
  int data = firstData;
  for (POSITION pos = texts.GetHeadPosition(); pos;)
    AddItem(control, texts.GetNext(pos), data++);
}

template <class Control>
void FillItems(Control& control, const std::map<int, CString>& items) {
  control.ResetContent();
  for (const auto& [data, text] : items)
    AddItem(control, text, data);
}

template <class Control>
int FindItemData(const Control& control, int data) {
  const int count = control.GetCount();
  for (int i = 0; i < count; ++i)
    if (static_cast<int>(control.GetItemData(i)) == data)
      return i;
  return -1;
}

// An unknown value leaves the selection as it is.
template <class Control>
int SelectItemData(Control& control, int data) {
  const int index = FindItemData(control, data);
  if (index >= 0)
    control.SetCurSel(index);
  return index;
}

template <class Control>
int GetSelectedItemData(const Control& control, int defaultData) {
  const int index = control.GetCurSel();
  return index < 0 ? defaultData : static_cast<int>(control.GetItemData(index));
}

// Width of a text in the control's font.
inline int TextWidth(HWND hWnd, LPCWSTR text, int length) {
  HDC dc = ::GetDC(hWnd);
  if (!dc)
    return 0;
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)));
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text, length, &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(hWnd, dc);
  return size.cx;
}

}  // namespace ItemDataEntries
