#include "sivrane/ListBoxX.h"

#include "sivrane/sivrane.h"

#include "sivrane/ItemDataEntries.h"

namespace {
// The tooltip's text buffer holds 80 characters; longer texts keep their end.
constexpr int kTipChars = 80;
constexpr int kTailChars = 76;
}  // namespace

BEGIN_MESSAGE_MAP(CListBoxX, CListBox)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CListBoxX::~CListBoxX() = default;

void CListBoxX::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  EnableToolTips(TRUE);
}

int CListBoxX::AddItem(LPCWSTR text, int data) { return ItemDataEntries::AddItem(*this, text, data); }

void CListBoxX::FillItems(const CStringList& texts, int firstData, bool reset) {
  ItemDataEntries::FillItems(*this, texts, firstData, reset);
}

void CListBoxX::FillItems(const std::map<int, CString>& items) {
  ItemDataEntries::FillItems(*this, items);
}

int CListBoxX::FindItemData(int data) const { return ItemDataEntries::FindItemData(*this, data); }

int CListBoxX::SelectItemData(int data) { return ItemDataEntries::SelectItemData(*this, data); }

int CListBoxX::GetSelectedItemData(int defaultData) const {
  return ItemDataEntries::GetSelectedItemData(*this, defaultData);
}

// Scans the lines from the top visible one on.
int CListBoxX::LbxZeileZumPunkt(CPoint point, int& outside) const {
  const int count = GetCount();
  const int top = GetTopIndex();
  for (int line = std::max(top, 0); line < top + count && line < count; ++line) {
    CRect rect;
    if (GetItemRect(line, &rect) != LB_ERR && rect.PtInRect(point)) {
      outside = 0;
      return line;
    }
  }
  outside = 1;
  return -1;
}

// Only lines whose text does not fit get a tip; the line index is the tool's id.
INT_PTR CListBoxX::OnToolHitTest(CPoint point, TOOLINFOW* pTI) const {
  int outside = 1;
  const int line = LbxZeileZumPunkt(point, outside);
  if (line < 0)
    return -1;
  CString text;
  GetText(line, text);
  CRect rect;
  GetItemRect(line, &rect);
  if (ItemDataEntries::TextWidth(m_hWnd, text, text.GetLength()) <= rect.Width() - 6)
    return -1;
  if (pTI) {
    pTI->rect = rect;
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(line);
    pTI->lpszText = LPSTR_TEXTCALLBACKW;
    pTI->uFlags |= TTF_CENTERTIP;
  }
  return line;
}

BOOL CListBoxX::OnToolTipText(UINT /*id*/, NMHDR* pNMHDR, LRESULT* pResult) {
  const int line = static_cast<int>(pNMHDR->idFrom);
  CString text;
  if (line >= 0 && line < GetCount())
    GetText(line, text);
  if (text.GetLength() > kTipChars - 1)
    text = CString(L"...") + text.Right(kTailChars);
  if (pNMHDR->code == TTN_NEEDTEXTW) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    lstrcpynW(info->szText, text, kTipChars);
    info->lpszText = info->szText;
  } else {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    const int written = ::WideCharToMultiByte(CP_THREAD_ACP, 0, text, text.GetLength(), info->szText,
                                              kTipChars - 1, nullptr, nullptr);
    info->szText[written > 0 ? written : 0] = 0;
    info->lpszText = info->szText;
  }
  *pResult = 0;
  return TRUE;
}
