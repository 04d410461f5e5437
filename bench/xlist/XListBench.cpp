// The extended list against the plain list view of the common controls with
// the same rows of 10 columns: filling 100,000 rows, how the time per row
// grows from 1,000 to 100,000 rows and where it goes, sorting by a numeric
// column, and repainting a full page. The plain list is filled the plain
// way for many rows: its drawing switched off while it fills (without that,
// this platform's list view updates itself after every row and 100,000 rows
// take more than a minute). It keeps each row's number as its item data and
// sorts by it; the extended list keeps it as the cell's integer value and is
// filled as the system's dialogs fill it. The lists sit in a hidden window
// while they fill and sort, and are shown one at a time to be repainted.
#include "BenchHarness.h"

#include <sivrane/sivrane.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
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
    values.resize(static_cast<size_t>(kRows));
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
  void Fill(const Rows& rows, int count) {
    wchar_t text[32];
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (int r = 0; r < count; ++r) {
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
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  }
  void Sort() { SendMessageW(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareNumbers)); }
  void Clear() { SendMessageW(list, LVM_DELETEALLITEMS, 0, 0); }
  HWND Window() const { return list; }
  HWND list;
};

// Where the time of a fill of the extended list goes.
struct Breakdown {
  double add = 0, number = 0, texts = 0;
};

// The extended list, filled as the system's dialogs fill it; every third
// row has a bold cell.
struct Extended {
  explicit Extended(CWnd* parent) {
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 600, 400), parent, 2);
    for (int c = 0; c < kColumns; ++c)
      list.InsertColumn(c, L"Column", LVCFMT_LEFT, 60);
  }
  void Fill(const Rows& rows, int count, Breakdown* breakdown = nullptr) {
    wchar_t text[32];
    list.SetBatchInsertMode(true);
    for (int r = 0; r < count; ++r) {
      Clock::time_point t0, t1, t2;
      if (breakdown)
        t0 = Clock::now();
      CellText(text, r, 0);
      const int index = list.AddItem(text);
      if (breakdown)
        t1 = Clock::now();
      list.SetItemText(index, 1, rows.values[static_cast<size_t>(r)]);
      if (breakdown)
        t2 = Clock::now();
      for (int c = 2; c < kColumns; ++c) {
        CellText(text, r, c);
        list.SetItemText(index, c, text);
      }
      if (r % 3 == 0)
        list.SetBold(index, 2, true);
      if (breakdown) {
        const Clock::time_point t3 = Clock::now();
        breakdown->add += std::chrono::duration<double>(t1 - t0).count();
        breakdown->number += std::chrono::duration<double>(t2 - t1).count();
        breakdown->texts += std::chrono::duration<double>(t3 - t2).count();
      }
    }
    list.SetBatchInsertMode(false);
  }
  void Sort() { list.SortByColumn(1, true, true); }
  void Clear() { list.DeleteAllItems(); }
  HWND Window() const { return list.m_hWnd; }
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

// Fill and sort times of each round (round 0 only warms up).
template <class List>
void Measure(List& list, const Rows& rows, std::vector<double>& fill, std::vector<double>& sort) {
  list.Clear();
  auto start = Clock::now();
  list.Fill(rows, kRows);
  // The list view is asked for its count, so that work the list leaves for
  // later is counted in the fill.
  SendMessageW(list.Window(), LVM_GETITEMCOUNT, 0, 0);
  fill.push_back(Seconds(start));
  start = Clock::now();
  list.Sort();
  sort.push_back(Seconds(start));
}

// Microseconds per row of the fastest of some fills of count rows, after a
// first fill of as many rows (which lets the extended list make the records
// it reuses from then on).
template <class List>
double MicrosecondsPerRow(List& list, const Rows& rows, int count, int runs) {
  double best = 1e300;
  for (int run = -1; run < runs; ++run) {
    list.Clear();
    const auto start = Clock::now();
    list.Fill(rows, count);
    SendMessageW(list.Window(), LVM_GETITEMCOUNT, 0, 0);
    if (run >= 0)
      best = std::min(best, Seconds(start));
  }
  return best * 1e6 / count;
}

// Microseconds of one repaint of the visible page, the fastest of some
// rounds of repaints.
double RepaintMicroseconds(HWND list) {
  ShowWindow(list, SW_SHOW);
  SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
  UpdateWindow(list);
  bench::Harness harness(9, 20);
  const double ns = harness.Run("repaint", [&] {
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }).minNs;
  ShowWindow(list, SW_HIDE);
  return ns / 1000.0;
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
  host.CreateEx(0, AfxRegisterWndClass(0), L"Bench", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr);
  const Rows rows;
  Plain plain(host.m_hWnd);
  Extended extended(&host);
  bench::Goals goals("xlist");

  // Growth of the time per row, and where the time of the extended list's
  // fill goes.
  std::printf("%-34s %12s %12s\n", "fill, microseconds per row", "plain", "extended");
  double perRowSmall = 0, perRowLarge = 0;
  for (int count : {1000, 10000, kRows}) {
    if (count > kRows)
      continue;
    const int runs = count <= 10000 ? 5 : 2;
    const double p = count <= 10000 ? MicrosecondsPerRow(plain, rows, count, runs) : 0.0;
    const double e = MicrosecondsPerRow(extended, rows, count, runs);
    if (p > 0)
      std::printf("%-34d %12.2f %12.2f\n", count, p, e);
    else
      std::printf("%-34d %12s %12.2f\n", count, "(below)", e);
    if (count == 1000)
      perRowSmall = e;
    perRowLarge = e;
  }
  // The first fill of a new list: its row records are made, in memory fresh
  // from the system.
  double firstFill = 0;
  {
    Extended fresh(&host);
    const auto begin = Clock::now();
    fresh.Fill(rows, kRows);
    SendMessageW(fresh.Window(), LVM_GETITEMCOUNT, 0, 0);
    firstFill = Seconds(begin);
    fresh.list.DestroyWindow();
  }
  extended.Clear();
  Breakdown parts;
  auto start = Clock::now();
  extended.Fill(rows, kRows, &parts);
  const double filled = Seconds(start);
  start = Clock::now();
  SendMessageW(extended.Window(), LVM_GETITEMCOUNT, 0, 0);
  const double told = Seconds(start);
  std::printf("first fill of %d rows into a new extended list (its records made): %.3f s\n", kRows, firstFill);
  std::printf("\nextended fill of %d rows, microseconds per row: AddItem %.2f, SetItemText(int) %.2f, "
              "8 texts and a bold cell %.2f; the list view told of the rows afterwards %.2f ms "
              "(whole fill %.3f s, clock reads included)\n\n",
              kRows, parts.add * 1e6 / kRows, parts.number * 1e6 / kRows, parts.texts * 1e6 / kRows, told * 1e3,
              filled);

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

  host.ShowWindow(SW_SHOWNOACTIVATE);
  ShowWindow(extended.Window(), SW_HIDE);
  const double plainPaint = RepaintMicroseconds(plain.Window());
  const double extendedPaint = RepaintMicroseconds(extended.Window());

  std::printf("%d rows x %d columns, median of %d rounds\n", kRows, kColumns, kRounds);
  std::printf("%-34s %10s %10s %8s\n", "case", "plain s", "extended s", "ratio");
  const double pf = Median(plainFill), ef = Median(extendedFill);
  const double ps = Median(plainSort), es = Median(extendedSort);
  std::printf("%-34s %10.3f %10.3f %8.2f\n", "fill", pf, ef, ef / pf);
  std::printf("%-34s %10.3f %10.3f %8.2f\n", "sort by the numeric column", ps, es, es / ps);
  std::printf("%-34s %10.6f %10.6f %8.2f\n", "repaint of a page", plainPaint / 1e6, extendedPaint / 1e6,
              extendedPaint / plainPaint);
  std::printf("same order after sorting: %s\n\n", same ? "yes" : "NO");

  char figure[96];
  std::snprintf(figure, sizeof figure, "fill of %d rows: seconds", kRows);
  goals.AtMost(figure, ef, 3.0 * kRows / 100000.0, "s");
  goals.AtMost("fill: time per row at the largest count / at 1,000 rows", perRowLarge / perRowSmall, 2.0);
  // A list shown for the first time makes its records too: the same goal.
  goals.AtMost("first fill into a new list: seconds", firstFill, 3.0 * kRows / 100000.0, "s");
  goals.AtMost("fill / plain list", ef / pf, 3.0);
  goals.AtMost("sort by a numeric column / plain list", es / ps, 3.0);
  goals.AtMost("repaint of a page / plain list", extendedPaint / plainPaint, 1.5);
  if (!same)
    goals.AtLeast("same order after sorting", 0.0, 1.0, "");
  extended.list.DestroyWindow();
  DestroyWindow(plain.list);
  host.DestroyWindow();
  return goals.Finish();
}
