// What the data view costs: registering and re-emphasising the curves of
// 2,000 measurements against the bare display calls they make in one batch
// (NeueKurveAnmelden, KurvenFarbeSetzen, KurveInDenVordergrund), the heap
// blocks a new selection takes once the packets exist, and showing 50,000
// single values against filling the same list with the same AddItem and
// SetItemFloatVal calls alone.
#include "AllocationCounter.h"
#include "BenchHarness.h"

#include <framework/framework.h>

#include <dovrane/Formatting.h>
#include <undrava/SigCurveExt.h>
#include <varnholt/index/ArchivKurvenPaket.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <zandrel/curves/SigCurveList.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "lumetra/LumetraDoc.h"
#include "lumetra/LumetraView.h"

namespace {

// Defaults that main replaces from its arguments, which is why they are not constants.
long kKurven = 2000;
long kWerte = 50000;

// Dispatches messages until the queue is empty. Called between the measured steps, it keeps
// messages left by one step from being handled during the next.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

double Nanoseconds(LARGE_INTEGER a, LARGE_INTEGER b) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  // The multiplication is done in double, so a long span cannot overflow the 64-bit tick count. At
  // 10 million ticks a second, 25 ticks give 2,500 ns.
  return static_cast<double>(b.QuadPart - a.QuadPart) * 1e9 / static_cast<double>(f.QuadPart);
}

// Times a single call of f. Whatever the caller does before and after it, such as reading the
// block counter, stays out of the figure.
template <class F>
double Timed(F f) {
  LARGE_INTEGER a, b;
  QueryPerformanceCounter(&a);
  f();
  QueryPerformanceCounter(&b);
  return Nanoseconds(a, b);
}

// Measurements with a reference each in the box; a few marked, one focused,
// some in four groups.
void Fuellen(CMessungReferenzSammlung& sammlung, CDatenReferenzBox& box, long n) {
  std::vector<int> groups;
  for (int i = 0; i < 4; ++i)
    groups.push_back(sammlung.GruppeAnlegen()->Id());
  // Every 50th measurement joins a group, in rotation: 0 goes to the first, 50 to the second, 150
  // to the fourth and 200 to the first again. That makes 40 of 2,000, ten in each group.
  for (long i = 0; i < n; ++i) {
    CMessungReferenz* m = sammlung.NeueMessung();
    CString serial;
    serial.Format(L"SN%07ld", i);
    m->EigenschaftenSetzen(1700000000 + i, serial, L"Type", L"", L"Bench 3", L"");
    if (i % 50 == 0)
      m->GruppeSetzen(groups[static_cast<size_t>((i / 50) % 4)]);
    // Marks indices 1, 701 and 1401 of 2,000. None is a multiple of 50, so no measurement is both
    // marked and grouped.
    m->Markieren(i % 700 == 1);
    // The first value cycles from 0.0 to 9.6 in steps of 0.1 and so falls on both sides of the
    // fixed 8.0.
    box.NeueReferenzEindeutig(m)->FWerteSetzen(static_cast<float>(i % 97) / 10.0f, 8.0f,
                                               static_cast<float>(i) / 3.0f, 0);
  }
  // Set after the loop, when the measurement in the middle exists; n must be at least 1.
  sammlung.FokusMessungSetzen(sammlung.Messung(static_cast<std::uint64_t>(n / 2)));
}

}  // namespace

int main(int argc, char** argv) {
  // The first argument is the number of curves, the second the number of single values. The number
  // of curves must be positive, since the figures per packet divide by it.
  if (argc > 1)
    kKurven = std::atol(argv[1]);
  if (argc > 2)
    kWerte = std::atol(argv[2]);
  InitCommonControls();
  bench::AllocationCounter::Install();
  bench::Goals goals("lumetra_data_view");
  CWinApp app(L"LumetraDataViewBench");
  auto* frame = new CFrameWndEx;
  if (!frame->Create(nullptr, L"Lumetra", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 800))) {
    std::printf("the frame could not be made\n");
    return 1;
  }
  // The frame stays hidden: what is measured is the registration, not the
  // painting of the curves (the display repaints after its batch).
  app.m_pMainWnd = frame;

  // ---- curves
  CMessungReferenzSammlung sammlung;
  // The box keeps company with the collection it is given by pointer. Declared after it, the box
  // is destroyed first.
  CDatenReferenzBox box(&sammlung);
  box.TypSetzen(2, 5);
  Fuellen(sammlung, box, kKurven);
  CSigCurveList messkurven, grenzkurven;
  // The curves are owned by the unique_ptrs in kurven while both lists hold bare pointers to them.
  // A list that deleted its entries too would free them twice.
  messkurven.NichtMeineDaten(1);
  grenzkurven.NichtMeineDaten(1);
  std::vector<std::unique_ptr<CSigCurveExt>> kurven;
  for (long i = 0; i < kKurven; ++i)
    for (CSigCurveList* list : {&messkurven, &grenzkurven}) {
      // Each measurement gets two curves of 64 points: a sawtooth with values from 0 to 39 and a
      // flat limit at 50, which the sawtooth never reaches.
      auto curve = std::make_unique<CSigCurveExt>(64);
      for (int k = 0; k < 64; ++k)
        curve->SetAt(k, list == &grenzkurven ? 50.0f : static_cast<float>((i + k) % 40));
      curve->SetXMinMax(0.0f, 640.0f);
      curve->ResetVMinMax();
      // Both curves of a pass carry the same reference, which ties a measurement curve to its
      // limit.
      curve->SetExtData(box.DReferenz(static_cast<std::uint64_t>(i)));
      // The list takes the pointer before the move, because afterwards curve is empty.
      list->AddTail(curve.get());
      kurven.push_back(std::move(curve));
    }

  auto* view = new CLumetraView;
  if (!view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 980, 760), frame, 1)) {
    std::printf("the view could not be made\n");
    return 1;
  }
  // The callback captures by reference and hands out pointers to the box and the lists, not
  // copies. These locals must therefore outlive the view, which is destroyed near the end of main.
  view->KurvenQuelleSetzen([&](CStringClavis&, CString& name, CDatenReferenzBox*& shown,
                               CSigCurveListContainer& curves) {
    name = L"Bench";
    shown = &box;
    curves.m_pMesskurven = &messkurven;
    curves.m_pGrenzkurven = &grenzkurven;
    return true;
  });
  CViewUpdateInfo info;
  info.box = &box;
  // The first showing makes the packets and is not counted, so that the next one can be judged on
  // reuse alone.
  view->OnUpdate(nullptr, kHintDatenZeigen, &info);
  Pump();
  std::printf("view ready, %ld curves and their limits\n", kKurven);
  std::fflush(stdout);

  // A second selection: the packets come from the pool.
  const std::uint64_t vorher = bench::AllocationCounter::Blocks();
  view->OnUpdate(nullptr, kHintDatenZeigen, &info);
  // Read before the output and before Pump, so the count covers the OnUpdate call and nothing
  // after it.
  const std::uint64_t auswahl = bench::AllocationCounter::Blocks() - vorher;
  std::printf("second selection: %llu heap blocks\n", static_cast<unsigned long long>(auswahl));
  std::fflush(stdout);
  // Reuse shows in two numbers: as many packets in use as there are curves, and none left in the
  // pool. Packets made anew beside the old ones would leave some free.
  if (view->PaketeInBenutzung().GetCount() != kKurven || view->PaketeFrei().GetCount() != 0)
    goals.Fail("a new selection did not take its packets from the pool");
  Pump();

  CnScope& scope = view->Scope();
  // The bare cases walk this copy of the pointers, so their time does not include stepping through
  // the view's own list. No new selection may come between, as the pointers belong to the view's
  // present packets.
  std::vector<CArchivKurvenPaket*> pakete;
  for (POSITION pos = view->PaketeInBenutzung().GetHeadPosition(); pos;)
    pakete.push_back(view->PaketeInBenutzung().GetNext(pos));
  // Filled by the first case and read by the third, so the first has to run before it.
  std::vector<int> vorne;  // the curves the view brings forward
  std::uint64_t registrieren = 0, betonen = 0, bareRegistrieren = 0, bareBetonen = 0;
  bench::Harness harness(3, kKurven);
  const auto kurvenZeiten = harness.RunTimedInTurn({
      {"bare registration in one batch",
       [&] {
         // The counts are assigned, not added up, so the last round's number remains. clear()
         // keeps the capacity of vorne, so in that round its growth no longer adds blocks.
         const std::uint64_t a = bench::AllocationCounter::Blocks();
         const double ns = Timed([&] {
           // Unregistering all curves ends a batch: it comes first.
           scope.AlleKurvenAbmelden();
           scope.KurvenStapelBeginnen();
           vorne.clear();
           for (CArchivKurvenPaket* p : pakete) {
             const int id = scope.NeueKurveAnmelden(&p->VektorMessung(), false, 0, 0, 0);
             scope.NeueKurveAnmelden(&p->VektorGrenze(), false, 2, 0, 0);
             const CMessungReferenz* m = p->DieDRef()->Messung();
             if (m->IstMarkiert() || m->HatFokus() || m->GruppenId() >= 0)
               vorne.push_back(id);
           }
           // The groups' own legend items.
           for (unsigned g = 0; g < sammlung.GruppenAnzahl(); ++g)
             scope.NeueKurveAnmelden(&view->GruppenItem(sammlung.GruppeNr(g)->Id()), false, 0, 0, 0);
           // Brought forward only after all curves and legend items are registered, and still
           // inside the batch.
           for (int id : vorne)
             scope.KurveInDenVordergrund(static_cast<std::uint64_t>(id));
           scope.KurvenStapelAbschliessen();
         });
         bareRegistrieren = bench::AllocationCounter::Blocks() - a;
         return ns;
       }},
      {"RegisterCurves",
       [&] {
         const std::uint64_t a = bench::AllocationCounter::Blocks();
         const double ns = Timed([&] { view->RegisterCurves(); });
         registrieren = bench::AllocationCounter::Blocks() - a;
         return ns;
       }},
      {"bare recolouring in one batch",
       [&] {
         const std::uint64_t a = bench::AllocationCounter::Blocks();
         const double ns = Timed([&] {
           scope.KurvenStapelBeginnen();
           for (CArchivKurvenPaket* p : pakete) {
             // Nothing is registered again here: the curves are addressed by the ids they hold
             // now. The colours 0 and 2 are the numbers the bare registration passes for
             // measurement and limit.
             scope.KurvenFarbeSetzen(static_cast<std::uint64_t>(p->VektorMessung().ItemId()), 0);
             scope.KurvenFarbeSetzen(static_cast<std::uint64_t>(p->VektorGrenze().ItemId()), 2);
           }
           for (int id : vorne)
             scope.KurveInDenVordergrund(static_cast<std::uint64_t>(id));
           scope.KurvenStapelAbschliessen();
         });
         bareBetonen = bench::AllocationCounter::Blocks() - a;
         return ns;
       }},
      {"RefreshCurveEmphasis",
       [&] {
         const std::uint64_t a = bench::AllocationCounter::Blocks();
         const double ns = Timed([&] { view->RefreshCurveEmphasis(); });
         betonen = bench::AllocationCounter::Blocks() - a;
         return ns;
       }},
  });
  harness.Print();
  std::fflush(stdout);
  // The bare cases left the display's own registration behind; the view
  // registers its curves once more before the single values.
  view->RegisterCurves();
  Pump();

  // ---- single values
  CMessungReferenzSammlung werteSammlung;
  // A second collection and box for the other kind of display: type (2, 3) here, where the curves
  // used (2, 5). The view gets it through the same hint.
  CDatenReferenzBox werte(&werteSammlung);
  werte.TypSetzen(2, 3);
  werte.Einheit() = CMeasuringUnit(cuVolt);
  Fuellen(werteSammlung, werte, kWerte);
  CViewUpdateInfo werteInfo;
  werteInfo.box = &werte;
  view->OnUpdate(nullptr, kHintDatenZeigen, &werteInfo);
  Pump();
  CXListCtrl& liste = view->Liste();
  // Taken from the view's list after it has shown the values, so that the bare list gets as many
  // columns.
  const int spalten = liste.GetColumnCount();
  auto* bare = new CXListCtrl;
  bare->Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 600, 500), frame, 200);
  for (int c = 0; c < spalten; ++c)
    bare->AddColumn(L"Column", LVCFMT_LEFT, 60);
  std::printf("single values ready, %ld values\n", kWerte);
  std::fflush(stdout);
  bench::Harness werteHarness(3, kWerte);
  const CMeasuringUnit volt(cuVolt);
  const auto werteZeiten = werteHarness.RunTimedInTurn({
      {"the list's AddItem/SetItemFloatVal calls alone",
       [&] {
         // Emptying the list is part of the timed span: from the second round on, it includes
         // removing the rows of the round before.
         return Timed([&] {
           bare->DeleteAllItems();
           bare->SetBatchInsertMode(true);
           // i is the cursor of the walk: it starts at the first visible index and goes into each
           // call until a null reference ends the loop.
           int i = werte.ErsterSichtbarerIndex();
           for (CDatenReferenz* r = werte.NächsteSichtbareReferenz(i); r; r = werte.NächsteSichtbareReferenz(i)) {
             const CMessungReferenz* m = r->Messung();
             // The row comes from AddItem and is used for all further cells, so nothing here
             // assumes that rows are added at the end.
             const int row = bare->AddItem(m->ZeitText(), m);
             bare->SetItemDatetime(row, 0, m->Zeitstempel());
             bare->SetItemText(row, 1, m->Seriennummer());
             // The list receives the number and its finished text. Formatting with the view's own
             // function puts that cost into the baseline too, so the ratio does not charge it to
             // the view alone.
             bare->SetItemFloatVal(row, 2, r->FWert(), CLumetraView::FormatValueWithPrefix(r->FWert(), volt));
             bare->SetItemColors(row, 2, RGB(0, 0, 0), RGB(255, 255, 255));
             bare->SetItemFloatVal(row, 3, r->FGrenze(), CLumetraView::FormatValueWithPrefix(r->FGrenze(), volt));
             bare->SetItemColors(row, 3, RGB(0, 0, 0), RGB(255, 255, 255));
             bare->SetItemText(row, 4, Formatting::format(r->FPosition(), 2, 6));
           }
           bare->SetBatchInsertMode(false);
         });
       }},
      {"ShowSingleValues",
       [&] {
         // Pump runs after the clock has stopped: the messages of this fill count neither here nor
         // in the next case.
         const double ns = Timed([&] { view->ShowSingleValues(true); });
         Pump();
         return ns;
       }},
  });
  // Guards the ratio below, since a view that left out rows would seem fast.
  if (liste.GetItemCount() != kWerte)
    goals.Fail("the view does not list every value");

  werteHarness.Print();
  // The indices follow the order of the cases above: 0 and 2 are the bare calls, 1 and 3 the
  // view's methods.
  goals.AtMost("RegisterCurves of 2,000 packets / the bare calls in one batch",
               kurvenZeiten[1].medianNs / kurvenZeiten[0].medianNs, 1.5);
  goals.AtMost("RefreshCurveEmphasis of 2,000 packets / the bare calls in one batch",
               kurvenZeiten[3].medianNs / kurvenZeiten[2].medianNs, 1.5);
  goals.Report("heap blocks per packet of a new selection", static_cast<double>(auswahl) / kKurven, "blocks");
  // The display's own calls take what they take; the view adds nothing per
  // packet to them.
  goals.Report("heap blocks per packet of the bare registration", static_cast<double>(bareRegistrieren) / kKurven,
               "blocks");
  goals.Report("heap blocks per packet of the bare recolouring", static_cast<double>(bareBetonen) / kKurven, "blocks");
  // Both counts are converted before the subtraction, because the unsigned difference would wrap
  // if the view took fewer blocks. With 2,000 curves the limit of 0.01 allows 20 extra blocks in
  // all.
  goals.AtMost("heap blocks per packet RegisterCurves adds to the bare calls",
               (static_cast<double>(registrieren) - static_cast<double>(bareRegistrieren)) / kKurven, 0.01, "blocks");
  goals.AtMost("heap blocks per packet RefreshCurveEmphasis adds to the bare calls",
               (static_cast<double>(betonen) - static_cast<double>(bareBetonen)) / kKurven, 0.01, "blocks");
  goals.AtMost("ShowSingleValues of 50,000 / filling the list alone", werteZeiten[1].medianNs / werteZeiten[0].medianNs,
               3.0);

  // The bare list is a child window of the frame, so it goes before the frame, whose destruction
  // would take its window along.
  bare->DestroyWindow();
  delete bare;
  // The view goes while the boxes, lists and curves it was given still exist.
  view->DestroyWindow();
  // Cleared first, so that the application does not keep a pointer to a destroyed frame.
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
  Pump();
  return goals.Finish();
}
