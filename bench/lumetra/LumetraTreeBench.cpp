// What building and showing the content tree costs: 20,000 single-value
// boxes in the classic style, 2,000 instruments of ten sensors each under
// one place. The node tree's build (releasing the last one included) is
// compared with building a tree of std::map nodes over the same keys (read
// from the same boxes), the
// transfer into the tree control with inserting the same items with
// TVI_LAST into a bare tree view, both with drawing switched off.
#include "BenchHarness.h"

#include <framework/framework.h>

#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "lumetra/InhaltsbaumPane.h"

namespace {

// Number of instruments, replaced by the first argument. The boxes are this times kSensoren, while
// the goal texts keep naming 20,000.
long kInstrumente = 2000;
constexpr int kSensoren = 10;

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Feeds the pane from the benchmark's own collection and gives it no window to report to, so it
// runs without the application's main frame.
class CBenchInhaltsbaum : public CInhaltsbaumPane {
public:
  CMessungReferenzSammlung* sammlung = nullptr;

protected:
  CMessungReferenzSammlung* AktuelleSammlung() const override { return sammlung; }
  CWnd* MeldungsZiel() const override { return nullptr; }
};

double Nanoseconds(LARGE_INTEGER a, LARGE_INTEGER b) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return double(b.QuadPart - a.QuadPart) * 1e9 / double(f.QuadPart);
}

// The baseline's tree: a node of std::map children keyed by the level's ids.
struct MapKnoten {
  // Each node owns its children by value, so clearing the root's map releases the whole tree
  // beneath it.
  std::map<long long, MapKnoten> children;
};

// The items of the pane's tree, in order, to insert them again.
struct Eintrag {
  // Entries are stored with the parent before its children, so a parent's index is always smaller
  // than the child's and its handle exists when the child is inserted.
  CString text;
  int image;
  int parent;  // index of the parent entry, -1 for the top
};

// Walks the siblings in a loop and recurses only into children, so the depth of the calls follows
// the depth of the tree and not its width. If A has the children B and C, and B has the child D,
// the entries are A, B, D, C with the parents -1, 0, 1, 0.
void Sammeln(CTreeCtrl& tree, HTREEITEM item, int parent, std::vector<Eintrag>& entries) {
  for (; item; item = tree.GetNextSiblingItem(item)) {
    int image = 0, selected = 0;
    tree.GetItemImage(item, image, selected);
    entries.push_back({tree.GetItemText(item), image, parent});
    // The parent index is taken right after the push, when the last entry is still this item. The
    // recursion appends more entries, so it could not be computed afterwards.
    Sammeln(tree, tree.GetChildItem(item), static_cast<int>(entries.size()) - 1, entries);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1)
    kInstrumente = std::atol(argv[1]);
  InitCommonControls();
  bench::Goals goals("lumetra_tree");
  CWinApp app(L"LumetraTreeBench");
  auto* frame = new CFrameWndEx;
  if (!frame->Create(nullptr, L"Lumetra", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 700))) {
    std::printf("the frame could not be made\n");
    return 1;
  }
  app.m_pMainWnd = frame;

  CMessungReferenzSammlung sammlung;
  CMessungReferenz* m = sammlung.NeueMessung();
  m->EigenschaftenSetzen(1700000000, L"SN1", L"Type", L"Base", L"Bench 3", L"Line 1");
  // One key is reused for every box. Mode, location, channel and parameter are set once here, and
  // the loops below change only instrument and sensor, which puts the instruments under one place.
  CClavis key;
  key.Mode(sammlung.NamenEintragenClavis(Clavis::qMode, L"Run-up"));
  key.Location(sammlung.NamenEintragenClavis(Clavis::qLocation, L"Gearbox"));
  key.Channel(sammlung.NamenEintragenClavis(Clavis::qChannel, L"X"));
  key.Parameter(sammlung.NamenEintragenClavis(Clavis::qParameter, L"Max"));
  std::vector<int> sensors;
  // The sensor names are entered once and their ids reused under each instrument, so ten names
  // serve for 20,000 boxes.
  for (int s = 0; s < kSensoren; ++s) {
    CString name;
    name.Format(L"Sensor %d", s);
    sensors.push_back(sammlung.NamenEintragenClavis(Clavis::qSensor, name));
  }
  for (long i = 0; i < kInstrumente; ++i) {
    CString name;
    // Spreads the names so that they do not arrive sorted: i = 1 gives 7919 % 2000 = 1919 and i =
    // 2 gives 1838. As 7919 is prime, no number repeats unless the count is a multiple of it, so
    // each instrument has its own name.
    name.Format(L"Order %ld level", (i * 7919) % kInstrumente);
    key.Instrument(sammlung.NamenEintragenClavis(Clavis::qInstrument, name));
    for (int s = 0; s < kSensoren; ++s) {
      key.Sensor(sensors[static_cast<std::size_t>(s)]);
      CDatenReferenzBox* box = sammlung.DRefBoxenContainer().LiefereBox(2, 3, key);
      // Each box gets one reference to the single measurement, with the instrument's number as its
      // first value.
      box->NeueReferenzEindeutig(m)->FWerteSetzen(static_cast<float>(i), 1, 0, 0);
    }
  }

  CBenchInhaltsbaum pane;
  // Set before Create, so the pane finds its collection from the start.
  pane.sammlung = &sammlung;
  if (!pane.Create(L"Data content", frame, CRect(0, 0, 300, 600), TRUE, 3100,
                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT)) {
    std::printf("the pane could not be made\n");
    return 1;
  }
  frame->ShowWindow(SW_SHOW);
  Pump();
  const long boxes = kInstrumente * kSensoren;
  std::printf("pane ready, %ld boxes, %u items in the tree\n", boxes, pane.Baum().GetCount());
  std::fflush(stdout);

  bench::Harness harness(5, boxes);
  // Lives outside the lambda, so a round's tree survives until the next round releases it within
  // its timed span, matching what is measured for the pane. The first round has nothing to
  // release.
  MapKnoten mapRoot;
  const auto build = harness.RunTimedInTurn({
      {"std::map tree of the same keys",
       [&] {
         LARGE_INTEGER a, b;
         QueryPerformanceCounter(&a);
         mapRoot.children.clear();
         const CDatenReferenzBoxContainer& container = sammlung.DRefBoxenContainer();
         for (std::uint64_t i = 0; i < container.Anzahl(); ++i) {
           const CDatenReferenzBox* box = container.Box(i);
           // Boxes of a lower type and empty ones get no node, so they cost the baseline only the
           // loop step.
           if (box->BoxTyp() < 2 || box->IsEmpty())
             continue;
           const CClavis& k = box->Clavis();
           // The operator [] creates a missing child or finds the one already there, so boxes with
           // a common prefix share their nodes. The references stay valid as further children are
           // added, because a std::map does not move its elements.
           MapKnoten& category = mapRoot.children[box->DatenTyp()];
           MapKnoten& step = category.children[k.Mode()];
           // Two ids form one level's key, the location in the upper 32 bits and the channel in
           // the lower: 3 and 5 give 3 * 4294967296 + 5 = 12884901893. The cast comes before the
           // shift, since shifting a 32-bit value by 32 is undefined.
           MapKnoten& place = step.children[static_cast<long long>(k.Location()) << 32 | k.Channel()];
           MapKnoten& instrument = place.children[static_cast<long long>(k.Instrument()) << 32 | k.Parameter()];
           // Creates the sensor's leaf, and passing its address on keeps the compiler from
           // treating the result as unused.
           bench::DoNotOptimize(&instrument.children[k.Sensor()]);
         }
         QueryPerformanceCounter(&b);
         return Nanoseconds(a, b);
       }},
      {"KnotenbaumAufbauen",
       [&] {
         LARGE_INTEGER a, b;
         QueryPerformanceCounter(&a);
         pane.KnotenbaumAufbauen(&sammlung);
         QueryPerformanceCounter(&b);
         return Nanoseconds(a, b);
       }},
  });

  // The same items, in the order and with the texts and images of the pane.
  pane.BaumFuellen();
  // A copy of what the pane shows after the fill just above, so the bare tree gets the same texts,
  // images and nesting without reading the pane during the timing.
  std::vector<Eintrag> entries;
  Sammeln(pane.Baum(), pane.Baum().GetRootItem(), -1, entries);
  CTreeCtrl bare;
  bare.Create(WS_CHILD | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, CRect(0, 0, 300, 600), frame, 200);
  // Both trees draw from the pane's image list, so the image indices copied into the entries mean
  // the same in each. A tree view does not destroy its image list, which therefore has to outlive
  // the bare tree's use of it.
  bare.SetImageList(&pane.Bilder(), TVSIL_NORMAL);
  // One slot for each entry, under the same index. The handles are overwritten in every round,
  // because the deletion at its start makes the old ones invalid.
  std::vector<HTREEITEM> handles(entries.size());
  const auto fill = harness.RunTimedInTurn({
      {"TVI_LAST into a bare tree view",
       [&] {
         LARGE_INTEGER a, b;
         QueryPerformanceCounter(&a);
         const HWND tree = bare.GetSafeHwnd();
         ::SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
         ::SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
         for (std::size_t i = 0; i < entries.size(); ++i) {
           const Eintrag& e = entries[i];
           TVINSERTSTRUCTW insert{};
           // The parent's slot was filled earlier in this same round, as parents come first in the
           // entries. An index of -1 puts the item at the top.
           insert.hParent = e.parent < 0 ? TVI_ROOT : handles[static_cast<std::size_t>(e.parent)];
           // Appending is enough to reproduce the pane's order, since siblings were collected from
           // first to last. The control neither sorts nor compares texts here.
           insert.hInsertAfter = TVI_LAST;
           insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
           insert.item.pszText = const_cast<LPWSTR>(e.text.GetString());
           insert.item.iImage = insert.item.iSelectedImage = e.image;
           insert.item.lParam = static_cast<LPARAM>(i);
           handles[i] = reinterpret_cast<HTREEITEM>(
               ::SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
         }
         // Opens the first top-level item while redraw is still off. The test keeps an empty list
         // of entries from reading slot 0.
         if (!handles.empty())
           ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(handles[0]));
         ::SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
         QueryPerformanceCounter(&b);
         // Painting caused by switching redraw on again happens after the second reading, here as
         // in the pane's entry below.
         Pump();
         return Nanoseconds(a, b);
       }},
      {"BaumFuellen",
       [&] {
         LARGE_INTEGER a, b;
         QueryPerformanceCounter(&a);
         pane.BaumFuellen();
         QueryPerformanceCounter(&b);
         Pump();
         return Nanoseconds(a, b);
       }},
  });
  harness.Print();

  // Both counts are compared with the copied entries, so the time ratio is only accepted for trees
  // of equal size.
  if (pane.Baum().GetCount() != entries.size() || bare.GetCount() != entries.size())
    goals.Fail("the trees do not hold the same items");
  // 2,000 instruments, ten sensors each, under one place, in the order of
  // their texts.
  const std::size_t expected = static_cast<std::size_t>(boxes + kInstrumente) + 4 + 1 + 12;
  if (entries.size() != expected)
    goals.Fail("the tree does not hold every box");
  // The divisor is the std::map baseline at index 0, so swapping the two entries of the run would
  // turn the ratio round.
  goals.AtMost("node tree of 20,000 boxes / std::map tree of the same keys", build[1].medianNs / build[0].medianNs,
               3.0);
  goals.AtMost("BaumFuellen of 20,000 boxes / TVI_LAST into a bare tree view", fill[1].medianNs / fill[0].medianNs,
               3.0);

  // The two child windows go first, as their objects are locals of main, and the frame follows
  // once the application no longer refers to it.
  pane.DestroyWindow();
  bare.DestroyWindow();
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
  Pump();
  return goals.Finish();
}
