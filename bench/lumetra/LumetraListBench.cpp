// What filling and recolouring the measurement list costs: 20,000
// measurements in 8 columns. The fill is compared with a plain loop of
// LVM_INSERTITEMW and LVM_SETITEMTEXTW with the same texts on a bare report
// list with redraw off, the recolouring with the same SetItemColors calls on
// the pane's own list in batch mode.
#include "BenchHarness.h"

#include <framework/framework.h>

#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lumetra/MessungenListePane.h"

namespace {

// The first argument replaces this count. The goal texts further down name 20,000 in any case.
long kMessungen = 20000;
// Column ids by position: the last column, at position 7, shows id 9. The recolouring loop depends
// on this pairing through groupColumn and InfoWert(9).
const std::vector<int> kSpaltenIds = {0, 1, 2, 3, 4, 5, 6, 9};

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Lets the pane run without the application around it: the overrides hand it the benchmark's
// collection, no window to send messages to, and computed group colours.
class CBenchListePane : public CMessungenListePane {
public:
  // Borrowed, not owned. It points to a local of main that is declared before the pane and so
  // outlives it.
  CMessungReferenzSammlung* sammlung = nullptr;

protected:
  CMessungReferenzSammlung* AktuelleSammlung() const override { return sammlung; }
  CWnd* MeldungsZiel() const override { return nullptr; }
  // Both components stay within 0 to 255: red runs from 0 to 200, green from 75 to 255. Index 7
  // gives RGB(40, 115, 60), from 7 % 6 = 1 and 7 % 10 = 7.
  bool GruppenFarbenHolen(std::array<COLORREF, kGruppenFarben>& colours) const override {
    for (int i = 0; i < kGruppenFarben; ++i)
      colours[i] = RGB(40 * (i % 6), 255 - 20 * (i % 10), 60);
    return true;
  }
};

// Takes the start first and the end second. The frequency is queried after both readings were
// made, so that call is not part of the measured span.
double Nanoseconds(LARGE_INTEGER a, LARGE_INTEGER b) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return double(b.QuadPart - a.QuadPart) * 1e9 / double(f.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1)
    kMessungen = std::atol(argv[1]);
  InitCommonControls();
  bench::Goals goals("lumetra_list");
  CWinApp app(L"LumetraListBench");
  auto* frame = new CFrameWndEx;
  if (!frame->Create(nullptr, L"Lumetra", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 700))) {
    std::printf("the frame could not be made\n");
    return 1;
  }
  app.m_pMainWnd = frame;

  CMessungReferenzSammlung sammlung;
  std::vector<int> groups;
  for (int i = 0; i < 8; ++i)
    groups.push_back(sammlung.GruppeAnlegen()->Id());
  for (long i = 0; i < kMessungen; ++i) {
    CMessungReferenz* m = sammlung.NeueMessung();
    CString serial, type;
    serial.Format(L"SN%07ld", i);
    type.Format(L"Type %ld", i % 17);
    m->EigenschaftenSetzen(1700000000 + i, serial, type, L"Base", L"Bench 3", L"Line 1");
    m->ErgebnisSetzen(static_cast<int>(i % 4), 1, 0);
    // Every third measurement gets a group, and since 3 and 8 have no common divisor the indices
    // run through all eight: 0, 3, 6, then 9 % 8 = 1 and so on. The index stays valid only while
    // at least eight groups were created above.
    if (i % 3 == 0)
      m->GruppeSetzen(groups[static_cast<size_t>(i % 8)]);
    // Every fifth measurement is marked, independently of the groups: 5 is only marked, 3 only
    // grouped, 15 both. The recolouring therefore meets each combination.
    m->Markieren(i % 5 == 0);
  }

  CBenchListePane pane;
  // Collection and columns are set before Create, so they are already in place for whatever the
  // pane does while its window is made.
  pane.sammlung = &sammlung;
  pane.SpaltenSetzen(kSpaltenIds);
  if (!pane.Create(L"List of Measurements", frame, CRect(0, 0, 600, 500), TRUE, 110,
                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_RIGHT)) {
    std::printf("the pane could not be made\n");
    return 1;
  }
  frame->ShowWindow(SW_SHOW);
  Pump();

  // The same texts the pane shows, taken beforehand.
  std::vector<std::vector<CString>> texts(static_cast<size_t>(kMessungen));
  // Fetching the texts here keeps the InfoWert calls out of the plain loop's time. With the
  // default count this makes 20,000 rows of eight strings, in the column order of kSpaltenIds.
  for (long i = 0; i < kMessungen; ++i)
    for (int id : kSpaltenIds)
      texts[static_cast<size_t>(i)].push_back(sammlung.Messung(static_cast<std::uint64_t>(i))->InfoWert(id));

  CListCtrl bare;
  // Created without WS_VISIBLE, so this list never shows beside the pane. The report style is
  // needed for the sub-item texts in columns 1 to 7.
  bare.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 600, 500), frame, 200);
  for (size_t c = 0; c < kSpaltenIds.size(); ++c)
    bare.InsertColumn(static_cast<int>(c), L"Column", LVCFMT_LEFT, 60);

  std::printf("pane ready, %ld measurements in %zu columns\n", kMessungen, kSpaltenIds.size());
  std::fflush(stdout);
  bench::Harness harness(3, kMessungen);
  const auto fill = harness.RunTimedInTurn({
      {"plain LVM_INSERTITEMW/LVM_SETITEMTEXTW",
       [&] {
         LARGE_INTEGER a, b;
         // The clock starts before the old items are deleted, so from the second round on the time
         // includes emptying the list, not only filling it.
         QueryPerformanceCounter(&a);
         ::SendMessageW(bare.GetSafeHwnd(), WM_SETREDRAW, FALSE, 0);
         ::SendMessageW(bare.GetSafeHwnd(), LVM_DELETEALLITEMS, 0, 0);
         for (long i = 0; i < kMessungen; ++i) {
           const std::vector<CString>& row = texts[static_cast<size_t>(i)];
           LVITEMW item{};
           item.mask = LVIF_TEXT;
           item.iItem = static_cast<int>(i);
           // The message structure wants a non-const pointer, but inserting only reads the text,
           // so casting away const does not change the string.
           item.pszText = const_cast<LPWSTR>(row[0].GetString());
           // The control returns the index at which the item really landed, and the sub-item texts
           // below are addressed with it.
           const int at = static_cast<int>(::SendMessageW(bare.GetSafeHwnd(), LVM_INSERTITEMW, 0,
                                                          reinterpret_cast<LPARAM>(&item)));
           // Starts at 1 because the text of column 0 was already set by the insertion itself.
           for (size_t c = 1; c < row.size(); ++c) {
             LVITEMW sub{};
             sub.iSubItem = static_cast<int>(c);
             sub.pszText = const_cast<LPWSTR>(row[c].GetString());
             ::SendMessageW(bare.GetSafeHwnd(), LVM_SETITEMTEXTW, at, reinterpret_cast<LPARAM>(&sub));
           }
         }
         ::SendMessageW(bare.GetSafeHwnd(), WM_SETREDRAW, TRUE, 0);
         QueryPerformanceCounter(&b);
         return Nanoseconds(a, b);
       }},
      {"ListeFuellen",
       [&] {
         LARGE_INTEGER a, b;
         QueryPerformanceCounter(&a);
         pane.ListeFuellen();
         QueryPerformanceCounter(&b);
         // Pending messages are handled after the second reading, so work that the fill left to
         // the message loop is not counted.
         Pump();
         return Nanoseconds(a, b);
       }},
  });
  if (pane.Liste().GetItemCount() != kMessungen)
    goals.Fail("the pane does not show every measurement");

  CXListCtrl& list = pane.Liste();
  const int rows = list.GetItemCount();
  // A position in the list, not a column id. It must stay the index of id 9 in kSpaltenIds.
  const int groupColumn = 7;
  const auto colours = harness.RunTimedInTurn({
      {"SetItemColors in batch mode",
       [&] {
         LARGE_INTEGER a, b;
         QueryPerformanceCounter(&a);
         // Batch mode is switched on and off inside the timed span, so whatever leaving it costs
         // belongs to the baseline.
         list.SetBatchInsertMode(true);
         for (int row = 0; row < rows; ++row) {
           // Relies on the pane having stored the measurement's pointer as item data, so the list
           // must be filled before this loop runs. Going through the row's own pointer also keeps
           // the loop independent of the order of the rows.
           const auto* m = static_cast<const CMessungReferenz*>(list.GetItemDataPtr(row));
           list.SetItemColors(row, 0, RGB(0, 0, 0), RGB(255, 255, 255),
                              m->IstMarkiert() ? RGB(0, 255, 0) : RGB(255, 255, 255));
           list.SetItemText(row, groupColumn, m->InfoWert(9));
           list.SetItemColors(row, groupColumn, RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255));
         }
         list.SetBatchInsertMode(false);
         QueryPerformanceCounter(&b);
         return Nanoseconds(a, b);
       }},
      {"FarbenAktualisieren",
       [&] {
         LARGE_INTEGER a, b;
         QueryPerformanceCounter(&a);
         pane.FarbenAktualisieren();
         QueryPerformanceCounter(&b);
         Pump();
         return Nanoseconds(a, b);
       }},
  });
  harness.Print();
  // Index 1 is the pane and index 0 the baseline, in the order of the entries above, so a ratio of
  // 2.0 means the pane took twice as long.
  goals.AtMost("ListeFuellen of 20,000 x 8 / plain insertion loop", fill[1].medianNs / fill[0].medianNs, 2.0);
  goals.AtMost("FarbenAktualisieren of 20,000 / the same SetItemColors calls", colours[1].medianNs / colours[0].medianNs,
               1.5);

  // Pane and bare list are children of the frame but live on the stack, so their windows are ended
  // explicitly before the frame is destroyed.
  pane.DestroyWindow();
  bare.DestroyWindow();
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
  Pump();
  return goals.Finish();
}
