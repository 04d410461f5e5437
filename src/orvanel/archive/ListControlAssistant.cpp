#include "orvanel/archive/ListControlAssistant.h"

#include <map>

CNoSelection::~CNoSelection() = default;

namespace {

int ListAssistantTextWidth(CListCtrl& list, const CString& text) {
  HWND window = list.GetSafeHwnd();
  HDC dc = ::GetDC(window);
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(window, dc);
  return size.cx;
}

int CALLBACK ListAssistantCompareTexts(LPARAM first, LPARAM second, LPARAM texts) {
  const auto& map = *reinterpret_cast<const std::map<int, CString>*>(texts);
  const auto a = map.find(static_cast<int>(first));
  const auto b = map.find(static_cast<int>(second));
  const int c = wcscmp(a == map.end() ? L"" : a->second.GetString(), b == map.end() ? L"" : b->second.GetString());
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

void CListControlAssistant::AddColumn(const CString& header, int format, const CString& sizingText) {
  const int width = ListAssistantTextWidth(*m_list, (sizingText.IsEmpty() ? header : sizingText) + L" ");
  ++m_columns;
  m_list->InsertColumn(m_columns, header, format, width);
}

void CListControlAssistant::DeleteColumn(int column) {
  m_list->DeleteColumn(column);
  --m_columns;
}

void CListControlAssistant::DeleteAll() {
  m_list->DeleteAllItems();
  for (int column = m_columns; column >= 0; --column)
    m_list->DeleteColumn(column);
  m_columns = 0;
}

int CListControlAssistant::AddItem(int itemData, const CString& text, int image) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
  item.iItem = m_list->GetItemCount();
  item.pszText = const_cast<wchar_t*>(text.GetString());
  item.lParam = itemData;
  item.iImage = image;
  return m_list->InsertItem(&item);
}

int CListControlAssistant::GetSelectedItemData() const {
  const int item = m_list->GetNextItem(-1, LVNI_SELECTED);
  if (item < 0)
    throw CNoSelection();
  return GetItemData(item);
}

int CListControlAssistant::GetSelectedItemDataOrZero() const {
  const int item = m_list->GetNextItem(-1, LVNI_SELECTED);
  return item < 0 ? 0 : GetItemData(item);
}

// Longer texts are cut at the buffer.
CString CListControlAssistant::GetItemText(int item, int subItem) const {
  wchar_t buffer[500] = {};
  m_list->GetItemText(item, subItem, buffer, 500);
  return buffer;
}

CString CListControlAssistant::GetColumnText(int column) const {
  wchar_t buffer[999] = {};
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = buffer;
  info.cchTextMax = 999;
  m_list->GetColumn(column, &info);
  return buffer;
}

void CListControlAssistant::SetColumnWidthForText(int column, const CString& text) {
  if (column >= m_columns)
    return;
  m_list->SetColumnWidth(column, ListAssistantTextWidth(*m_list, text) + 12);
}

void CListControlAssistant::SetFullRowSelect() {
  m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
}

void CListControlAssistant::SetCheckboxes() {
  m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_CHECKBOXES);
}

// Items are found by their data: of two items with the same data the later
// text counts for both.
void CListControlAssistant::SortByColumn(int column) {
  if (column >= m_columns)
    return;
  std::map<int, CString> texts;
  const int count = m_list->GetItemCount();
  for (int item = 0; item < count; ++item)
    texts[GetItemData(item)] = GetItemText(item, column);
  m_list->SortItems(ListAssistantCompareTexts, reinterpret_cast<DWORD_PTR>(&texts));
}
