// The quick statistics of a single-value box: rebuilding the list of 10,000
// measurements in three groups (time, serial, bench, value, limit and
// position cells with their colours, the summary rows, the series of every
// group and their distributions), against a plain report list view beside
// it filled with the same texts, prepared beforehand, with its redrawing off,
// plus one histogram pass over the values.
#include "BenchHarness.h"

#include <orvanel/archive/GtrArLuGruppen.h>
#include <orvanel/data/DatenBoxEzakewe.h>
#include <orvanel/data/EzakeweAuswertungDlg.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <commctrl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchModul.h"

namespace {

// Not constexpr, because main may replace it with the first argument; the expected row count
// follows it.
int kMessungen = 10000;

double Ns(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// Handles what is waiting and returns as soon as the queue is empty; it does not wait for new
// messages.
void Pumpen() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A smaller count for a quick look: bench_orvanel_statistics.exe [rows]
  if (argc > 1)
    kMessungen = std::atoi(argv[1]);
  // Registers the list view class, which has to exist before the plain list is created with
  // WC_LISTVIEWW.
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  bench::Goals goals("orvanel_statistics");
  CBenchModul modul(L"OrvanelStatisticsBench");
  std::vector<int> gruppen;
  // The size of the vector before the push serves as the group's number, so the three groups get
  // 0, 1 and 2.
  for (const wchar_t* name : {L"Line 1", L"Line 2", L"Line 3"})
    gruppen.push_back(modul->GruppenSeite()->GruppeNeuAnlegen(name, static_cast<int>(gruppen.size()), 1, 4)->Id());
  auto wurzel = std::make_unique<CDatenBoxWurzel>(modul.get(), modul->LayoutWurzel());
  auto* container = new CDatenBox;
  container->Init(2, 19);
  container->NameSetzen(L"Single values");
  wurzel->KindEinfuegen(container);
  wurzel->BoxAnmelden(container);
  CDatenBoxEzakewe* box = container->EzakeweBoxAnlegen(CPalvornMFC(L"Run", L"C", L"L", L"Torque", L"Max", L"S"), 0);
  std::vector<float> werte;
  // Groups take turns, so 10,000 measurements split into 3,334, 3,333 and 3,333. The values repeat
  // after 97 steps and run from 10.0 to 45.52, on both sides of the 40.0 entered beside them.
  for (int i = 0; i < kMessungen; ++i) {
    CMessungReferenz* m = modul->Messungen().NeueMessung();
    CString serial;
    serial.Format(L"SN%06d", i);
    m->EigenschaftenSetzen(1790000000 + 7 * i, serial, L"GX7", L"GX", i % 2 ? L"Bench 1" : L"Bench 2", L"L1");
    m->GruppeSetzen(gruppen[static_cast<std::size_t>(i) % 3]);
    const float v = 10.0f + static_cast<float>(i % 97) * 0.37f;
    // Kept in a list of its own for the baseline's histogram pass, which then needs no access to
    // the box.
    werte.push_back(v);
    box->WertEintragen(box->NeueReferenz(m, 0), v, 40.0f, static_cast<float>(i % 13), 12.5f, L"Nm", L"");
  }
  CEzakeweAuswertungDlg* dlg = box->AuswertungZeigen();
  // Lets the messages of the dialog's opening run out before its list is read and anything is
  // timed.
  Pumpen();
  CXListCtrl& liste = dlg->Liste();
  const int zeilen = liste.GetItemCount();
  const int spalten = liste.GetColumnCount();
  // Three rows come on top of the measurements, 10,003 at the full count. Stopping here keeps a
  // half-built list from being timed as a fast one.
  if (zeilen != kMessungen + 3 || spalten != 7) {
    goals.Fail("the quick statistics were not built with every row and column");
    return goals.Finish();
  }
  // One flat array, row after row: with seven columns, row 2 and column 3 are at 2 * 7 + 3 = 17.
  // Reading the texts here keeps that cost out of the baseline's time.
  std::vector<std::wstring> texte(static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten));
  for (int row = 0; row < zeilen; ++row)
    for (int c = 0; c < spalten; ++c)
      texte[static_cast<std::size_t>(row * spalten + c)] = liste.GetItemText(row, c).GetString();

  // A child window is placed in its parent's client coordinates, so the screen rectangle is
  // converted first. The plain list then has the size and place of the real one.
  CRect rect;
  liste.GetWindowRect(&rect);
  dlg->ScreenToClient(&rect);
  const HWND plain = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS,
                                       rect.left, rect.top, rect.Width(), rect.Height(), dlg->GetSafeHwnd(), nullptr,
                                       nullptr, nullptr);
  ::SendMessageW(plain, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  // The columns have to be there before the rows, as a report list shows a subitem's text only in
  // an existing column.
  for (int c = 0; c < spalten; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 55;
    column.pszText = const_cast<wchar_t*>(L"Column");
    ::SendMessageW(plain, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  std::vector<float> klassen(64);

  bench::Harness harness(9, 1);
  const std::vector<bench::Result> results = harness.RunTimedInTurn(
      {{"a plain list view filled with the same texts, redrawing off, and one histogram pass",
        [&] {
          // Switching the redrawing off and deleting the old rows belong to the measured time,
          // since a rebuild has to clear its list as well.
          const auto start = std::chrono::steady_clock::now();
          ::SendMessageW(plain, WM_SETREDRAW, FALSE, 0);
          ::SendMessageW(plain, LVM_DELETEALLITEMS, 0, 0);
          for (int item = 0; item < zeilen; ++item) {
            const std::wstring* cells = &texte[static_cast<std::size_t>(item * spalten)];
            LVITEMW row{};
            row.mask = LVIF_TEXT | LVIF_PARAM;
            row.iItem = item;
            row.pszText = const_cast<wchar_t*>(cells[0].c_str());
            row.lParam = item + 1;
            // The control returns the index at which the row really went in, and the cell texts
            // below are set by that index.
            const int at = static_cast<int>(::SendMessageW(plain, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)));
            // Starts at 1 because the insertion has already set the text of column 0.
            for (int c = 1; c < spalten; ++c) {
              LVITEMW cell{};
              cell.iSubItem = c;
              cell.pszText = const_cast<wchar_t*>(cells[c].c_str());
              ::SendMessageW(plain, LVM_SETITEMTEXTW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&cell));
            }
          }
          ::SendMessageW(plain, WM_SETREDRAW, TRUE, 0);
          // The classes outlive the round, so without this the counts of earlier rounds would add
          // up.
          std::fill(klassen.begin(), klassen.end(), 0.0f);
          // The cast cuts off the fraction: 45.52 counts in class 45. The remainder by 64 keeps
          // the index inside the 64 classes for these positive values.
          for (float v : werte)
            klassen[static_cast<std::size_t>(std::fmod(v, 64.0f))] += 1.0f;
          bench::DoNotOptimize(klassen.data());
          return Ns(start);
        }},
       {"rebuilding the quick statistics of 10,000 measurements", [&] {
          const auto start = std::chrono::steady_clock::now();
          // Works on the dialog that is already open, so neither creating the window nor filling
          // the box is in the time.
          dlg->ListeAufbauen();
          return Ns(start);
        }}});
  harness.Print();
  // Checked after the timing: both lists must still hold the full number of rows, or the two times
  // would not be for the same work.
  if (liste.GetItemCount() != zeilen || static_cast<int>(::SendMessageW(plain, LVM_GETITEMCOUNT, 0, 0)) != zeilen)
    goals.Fail("a list lost rows while timed");
  ::DestroyWindow(plain);
  goals.AtMost("quick statistics rebuild / plain list view and a histogram pass",
               results[1].medianNs / results[0].medianNs, 2.0);
  // The tree goes while the module it was built on still exists. The box, the dialog and its list
  // are reached through this tree and must not be used from here on. The pump then handles
  // messages left over from the closing.
  wurzel.reset();
  Pumpen();
  return goals.Finish();
}
