#include "orvanel/archive/ListControlAssistant.h"

#include <dovrane/Clipboard.h>

#include <algorithm>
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

CListControlAssistant::iterator& CListControlAssistant::iterator::operator++() {
  if (m_item >= 0 && ++m_item >= m_assistant->GetItemCount())
    m_item = -1;
  return *this;
}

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

int CListControlAssistant::AddItem(int itemData, const wchar_t* text, int image) {
  return AddItem(itemData, CString(text ? text : L""), image);
}

void CListControlAssistant::DeleteSelectedItems() {
  for (int item = m_list->GetNextItem(-1, LVNI_SELECTED); item >= 0; item = m_list->GetNextItem(-1, LVNI_SELECTED))
    if (!m_list->DeleteItem(item))
      break;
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

void CListControlAssistant::SetItemImage(int item, int image) {
  m_list->SetItem(item, 0, LVIF_IMAGE, nullptr, image, 0, 0, 0);
}

void CListControlAssistant::SetColumnWidthForText(int column, const CString& text) {
  if (column >= m_columns)
    return;
  m_list->SetColumnWidth(column, ListAssistantTextWidth(*m_list, text) + 12);
}

void CListControlAssistant::AutoFitColumn(int column) {
  if (column >= m_columns)
    return;
  m_list->SetColumnWidth(column, LVSCW_AUTOSIZE);
  const int cells = m_list->GetColumnWidth(column);
  m_list->SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
  const int withHeader = m_list->GetColumnWidth(column);
  m_list->SetColumnWidth(column, std::max(cells, withHeader));
}

void CListControlAssistant::SetViewStyle(DWORD style) {
  m_list->ModifyStyle(LVS_TYPEMASK, style & LVS_TYPEMASK);
}

void CListControlAssistant::SetFullRowSelect() {
  m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
}

void CListControlAssistant::SetGridLines() {
  m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_GRIDLINES);
}

void CListControlAssistant::SetCheckboxes() {
  m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_CHECKBOXES);
}

void CListControlAssistant::SetTwoClickActivate() {
  m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_TWOCLICKACTIVATE);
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

// The list's own label editor is moved over the cell: its left edge is the
// sum of the widths of the columns before it (and the check box's 15 pixels).
void CListControlAssistant::EditSubItem(int item, int column) {
  CEdit* edit = m_list->EditLabel(item);
  if (!edit)
    return;
  m_editColumn = column;
  edit->SetWindowText(GetItemText(item, column));
  edit->SetSel(0, -1);
  int left = 0;
  for (int c = 0; c < column; ++c)
    left += m_list->GetColumnWidth(c);
  if (m_list->GetExtendedStyle() & LVS_EX_CHECKBOXES)
    left += 15;
  CRect rect;
  edit->GetWindowRect(&rect);
  m_list->ScreenToClient(&rect);
  edit->MoveWindow(left, rect.top, m_list->GetColumnWidth(column), rect.Height());
}

CString CListControlAssistant::CopyText(int firstColumn, int endColumn, bool onlySelected) const {
  CString text;
  const int count = m_list->GetItemCount();
  for (int item = 0; item < count; ++item) {
    if (onlySelected && !(m_list->GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED))
      continue;
    for (int column = firstColumn; column < endColumn; ++column) {
      if (column > firstColumn)
        text += L'\t';
      text += GetItemText(item, column);
    }
    text += L"\r\n";
  }
  return text;
}

bool CListControlAssistant::CopyToClipboard(int firstColumn, int endColumn, bool onlySelected) const {
  return Clipboard::StringToClipboard(CopyText(firstColumn, endColumn, onlySelected));
}
