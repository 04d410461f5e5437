// Filling 100,000 rows of 10 columns and sorting them by a numeric column,
// in the extended list against the plain list view of the common controls
// with the same rows. The plain list keeps each row's number as its item
// data and sorts by it; the extended list keeps it as the cell's integer
// value. Each round fills an emptied list (emptying is not timed) and then
// sorts it; the median of the rounds is shown with the ratio to the plain
// list. The lists sit in a hidden window: a shown list view of this
// platform repaints part of itself on every change, which only adds the
// same cost to both.
#include "BenchHarness.h"

#include <sivrane/sivrane.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

int kRows = 100000;  // a first argument sets another count
constexpr int kColumns = 10;
int kRounds = 3;  // a second argument sets another count

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Rows {
  Rows() {
    std::mt19937 random(12345);
    values.resize(kRows);
    for (int& v : values)
      v = static_cast<int>(random() % 1000000) - 500000;
  }
  std::vector<int> values;
};

void CellText(wchar_t* buffer, int row, int column) {
  _snwprintf(buffer, 31, L"cell %d/%d", row, column);
  buffer[31] = 0;
}

int CALLBACK CompareNumbers(LPARAM a, LPARAM b, LPARAM) {
  const int x = static_cast<int>(a), y = static_cast<int>(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// The plain list view, driven by its messages.
struct Plain {
  explicit Plain(HWND parent) {
    list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 600, 400,
                           parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    for (int c = 0; c < kColumns; ++c) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.cx = 60;
      column.pszText = const_cast<LPWSTR>(L"Column");
      SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
    }
  }
  void Fill(const Rows& rows) {
    wchar_t text[32];
    for (int r = 0; r < kRows; ++r) {
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = r;
      CellText(text, r, 0);
      item.pszText = text;
      item.lParam = rows.values[static_cast<size_t>(r)];
      const int index = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
      LVITEMW sub{};
      sub.pszText = text;
      sub.iSubItem = 1;
      _snwprintf(text, 31, L"%d", rows.values[static_cast<size_t>(r)]);
      SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&sub));
      for (int c = 2; c < kColumns; ++c) {
        sub.iSubItem = c;
        CellText(text, r, c);
        SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&sub));
      }
    }
  }
  void Sort() { SendMessageW(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareNumbers)); }
  void Clear() { SendMessageW(list, LVM_DELETEALLITEMS, 0, 0); }
  HWND list;
};

// The extended list, filled as the system's dialogs fill it.
struct Extended {
  explicit Extended(CWnd* parent) {
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 600, 400), parent, 2);
    for (int c = 0; c < kColumns; ++c)
      list.InsertColumn(c, L"Column", LVCFMT_LEFT, 60);
  }
  void Fill(const Rows& rows) {
    wchar_t text[32];
    list.SetBatchInsertMode(true);
    for (int r = 0; r < kRows; ++r) {
      CellText(text, r, 0);
      const int index = list.AddItem(text);
      list.SetItemText(index, 1, rows.values[static_cast<size_t>(r)]);
      for (int c = 2; c < kColumns; ++c) {
        CellText(text, r, c);
        list.SetItemText(index, c, text);
      }
    }
    list.SetBatchInsertMode(false);
  }
  void Sort() { list.SortByColumn(1, true, true); }
  void Clear() { list.DeleteAllItems(); }
  CXListCtrl list;
};

// Checks that both lists ended in the same order.
bool SameOrder(const Plain& plain, CXListCtrl& extended) {
  for (int r = 0; r < kRows; r += 997) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = r;
    SendMessageW(plain.list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    if (static_cast<int>(item.lParam) != extended.GetRowItemDataDirect(r, 1)->nValue)
      return false;
  }
  return true;
}

template <class List>
void Measure(List& list, const Rows& rows, std::vector<double>& fill, std::vector<double>& sort) {
  list.Clear();
  auto start = Clock::now();
  list.Fill(rows);
  fill.push_back(Seconds(start));
  start = Clock::now();
  list.Sort();
  sort.push_back(Seconds(start));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1)
    kRows = std::max(1000, std::atoi(argv[1]));
  if (argc > 2)
    kRounds = std::max(1, std::atoi(argv[2]));
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  CWnd host;
  host.CreateEx(0, AfxRegisterWndClass(0), L"Bench", WS_POPUP, 0, 0, 640, 480, nullptr,
                nullptr);
  const Rows rows;
  Plain plain(host.m_hWnd);
  Extended extended(&host);

  std::vector<double> plainFill, plainSort, extendedFill, extendedSort;
  for (int round = 0; round <= kRounds; ++round) {  // round 0 warms up
    Measure(plain, rows, plainFill, plainSort);
    Measure(extended, rows, extendedFill, extendedSort);
    if (round == 0) {
      plainFill.clear();
      plainSort.clear();
      extendedFill.clear();
      extendedSort.clear();
    }
  }
  const bool same = SameOrder(plain, extended.list);

  std::printf("%d rows x %d columns, median of %d rounds\n", kRows, kColumns, kRounds);
  std::printf("%-34s %10s %10s %8s\n", "case", "plain s", "extended s", "ratio");
  const double pf = Median(plainFill), ef = Median(extendedFill);
  const double ps = Median(plainSort), es = Median(extendedSort);
  std::printf("%-34s %10.3f %10.3f %8.2f\n", "fill", pf, ef, ef / pf);
  std::printf("%-34s %10.3f %10.3f %8.2f\n", "sort by the numeric column", ps, es, es / ps);
  std::printf("same order after sorting: %s\n", same ? "yes" : "NO");
  extended.list.DestroyWindow();
  DestroyWindow(plain.list);
  host.DestroyWindow();
  return same ? 0 : 1;
}
