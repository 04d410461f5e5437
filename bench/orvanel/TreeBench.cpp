// The data page's tree against plain baselines in the same run: reading 200
// measurements, each with 1,000 single values, 200 spectra and 50 tracks,
// into a fresh tree with DatenInhaltEinlesen (goal: at most twice Varnholt's
// reader doing the same ChunkExtrahieren calls with keys only), and filling
// the page's tree control from about 20,000 boxes with BaumAufbauen (goal:
// at most 1.5 times inserting the same items into a plain tree view with
// its redrawing off).
#include <framework/framework.h>

#include <orvanel/orvanel.h>
#include <orvanel/archive/GtrArchivLumetraPSheet.h>
#include <orvanel/data/DatenBox.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/TrackStores.h>
#include <varnholt/index/MessungReferenz.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "BenchModul.h"
#include "../../tests/support/ArchiveFixture.h"
#include "../../tests/support/MessungSammlungBuilder.h"
#include "../../tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using archivefixture::Bytes;

constexpr int kMessungen = 200;
// Modes times channels give 50 different keys for each instrument; the counts of instruments below
// are derived from this.
constexpr int kModes = 5;
constexpr int kKanaele = 10;

double TreeNsSeit(Clock::time_point start) {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
}

std::string TreeName(const char* prefix, int i) { return prefix + std::to_string(i); }

// The names of the base tables: modes M1.., instruments I1.., channels C1..,
// one location, parameter and sensor, the unit dB.
archivefixture::BaseNames TreeNamen(int instruments) {
  // The IDs count from 1 and must cover those that TreeEinzelwerte gives out; only the unit has ID
  // 0. Table 0 holds the modes, 1 the instruments and 2 the channels, the same order as in the
  // entries' ids.
  archivefixture::BaseNames names;
  for (int i = 1; i <= kModes; ++i)
    names.tables[0].push_back({i, TreeName("M", i)});
  for (int i = 1; i <= instruments; ++i)
    names.tables[1].push_back({i, TreeName("I", i)});
  for (int i = 1; i <= kKanaele; ++i)
    names.tables[2].push_back({i, TreeName("C", i)});
  names.tables[3] = {{1, "L1"}};
  names.tables[4] = {{1, "P1"}};
  names.tables[5] = {{1, "S1"}};
  names.tables[6] = {{0, "dB"}};
  return names;
}

// Single values over modes, channels and instruments (each key once).
Bytes TreeEinzelwerte(int instruments, int count) {
  std::vector<archivefixture::SingleValueEntry> values;
  for (int i = 0; i < count; ++i) {
    archivefixture::SingleValueEntry e;
    // The index is split like a number with mixed digits: mode fastest, then channel, then
    // instrument. For i = 123 this gives mode 4, channel 5 and instrument 3. Keys stay unique as
    // long as count is at most 50 times the instruments.
    e.ids[0] = 1 + i % kModes;
    e.ids[1] = 1 + (i / (kModes * kKanaele)) % instruments;
    e.ids[2] = 1 + (i / kModes) % kKanaele;
    e.ids[3] = 1;
    e.ids[4] = 1;
    e.ids[5] = 1;
    e.value = static_cast<float>(i);
    values.push_back(e);
  }
  return archivefixture::SingleValuesOf(values);
}

// Builds the bytes of one measurement: an info store and the single values in every case, spectra
// and tracks only when their count is above zero.
Bytes TreeMessung(int n, int singleValues, int spectra, int tracks) {
  // Rounds up, so that there are enough instruments for unique keys: 1,000 values need 20 and
  // 2,850 need 57.
  const int instruments = (singleValues + kModes * kKanaele - 1) / (kModes * kKanaele);
  std::vector<Bytes> children{archivefixture::InfoStoreWith(TreeName("SN", n), {{"{SoftwareVersion}", "7.1"}})};
  children.push_back(TreeEinzelwerte(instruments, singleValues));
  std::vector<archivefixture::SpectrumItem> spectrumItems;
  // Two modes, ten channels, then the next instrument: spectrum 45 is M2, C3, I3. With 200 spectra
  // the instruments reach I10.
  for (int i = 0; i < spectra; ++i)
    spectrumItems.push_back({{TreeName("M", 1 + i % 2), TreeName("C", 1 + (i / 2) % kKanaele), "L1",
                              TreeName("I", 1 + i / (2 * kKanaele)), "", "S1"}});
  if (spectra)
    children.push_back(archivefixture::SpectraOf(spectrumItems));
  std::vector<archivefixture::TrackItem> trackItems;
  // Five channels to an instrument: track 17 is C3 on I4, and 50 tracks also end at I10.
  for (int i = 0; i < tracks; ++i)
    trackItems.push_back({{"M1", TreeName("C", 1 + i % 5), "L1", TreeName("I", 1 + i / 5), "", "S1"}, {}});
  if (tracks)
    children.push_back(archivefixture::TracksOf(trackItems));
  archivefixture::Identity id = archivefixture::T(n);
  // At least 20 instrument names are written, which covers the spectra and tracks even when there
  // are few single values.
  return archivefixture::MeasurementNames(id, TreeNamen(std::max(instruments, 20)), children);
}

// Entry n of positions is the byte offset in the file at which measurement n starts.
struct SArchiv {
  std::wstring path;
  std::vector<std::uint64_t> positions;
};

// Writes the measurements one after another without gaps. The offset is noted before each write,
// so sizes of 300 and 200 bytes give positions 0 and 300.
SArchiv TreeArchivSchreiben(const std::wstring& path, const std::vector<Bytes>& measurements) {
  SArchiv archive{path, {}};
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  std::uint64_t at = 0;
  for (const Bytes& m : measurements) {
    archive.positions.push_back(at);
    DWORD put = 0;
    WriteFile(h, m.data(), static_cast<DWORD>(m.size()), &put, nullptr);
    at += m.size();
  }
  CloseHandle(h);
  return archive;
}

void TreePumpen() {
  MSG msg;
  // The limit of 2,000 messages ends the loop even when the handling of messages keeps producing
  // new ones.
  for (int i = 0; i < 2000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// One item of the tree control: its parent's index in the list (-1 the
// root level), text and pictures.
struct SEintrag {
  // A parent always stands before its children in the list, so its index is smaller than theirs.
  // The plain tree below is built in one pass on the strength of that.
  int parent;
  std::wstring text;
  int image, selected;
  LPARAM param;
};

// Walks the siblings and goes down into each item's children before the next sibling. A root with
// child A, its child B and a second child C gives the parents -1, 0, 1 and 0. A null item ends the
// walk, so an empty tree adds nothing.
void TreeEintraegeSammeln(HWND tree, HTREEITEM item, int parent, std::vector<SEintrag>& out) {
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    wchar_t text[512] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 512;
    TreeView_GetItem(tree, &tv);
    // The text is copied into the list here, as the buffer lasts only for this step of the loop.
    // The new entry's index is the size minus one, which the recursive call passes on as parent.
    out.push_back({parent, text, tv.iImage, tv.iSelectedImage, tv.lParam});
    TreeEintraegeSammeln(tree, TreeView_GetChild(tree, item), static_cast<int>(out.size()) - 1, out);
  }
}

}  // namespace

int main() {
  CBenchModul modul(L"OrvanelTreeBench");
  testsupport::TempFolder& folder = modul.Ordner();

  bench::Goals goals("orvanel_tree");
  bench::Harness harness(5, 1);

  // ---- Reading 200 measurements into a fresh tree.
  std::vector<Bytes> measurements;
  for (int n = 0; n < kMessungen; ++n)
    measurements.push_back(TreeMessung(n + 1, 1000, 200, 50));
  std::size_t bytes = 0;
  for (const Bytes& m : measurements)
    bytes += m.size();
  const SArchiv archive = TreeArchivSchreiben(folder / L"Tree.rdt", measurements);
  std::printf("%d measurements of 1,000 single values, 200 spectra and 50 tracks, archive %.1f MB\n", kMessungen,
              static_cast<double>(bytes) / 1e6);
  CGtrExtraktor* reader = modul->Extraktor();
  reader->ArchivOeffnen(archive.path.c_str());
  testsupport::CMessungSammlungBuilder builder(modul->Messungen());
  std::vector<CMessungReferenz*> refs;
  for (int n = 0; n < kMessungen; ++n) {
    const std::wstring serial = L"SN" + std::to_wstring(n + 1);
    // Ties each reference to its bytes by path and offset. The serial matches the one written into
    // the archive, SN1 for n = 0.
    builder.Messung(1700000000 + n * 60LL, serial.c_str()).Archiv(archive.path.c_str(), archive.positions[n]);
    refs.push_back(builder.Letzte());
  }
  // The baseline has a reader of its own, opened once before the timing, so opening the file does
  // not count.
  CGtrExtraktor plain;
  plain.Initialisieren(true);
  plain.ArchivOeffnen(archive.path.c_str());
  std::size_t boxes = 0;
  const std::vector<std::pair<std::string, std::function<double()>>> reads{
      {"reader: ChunkExtrahieren with keys only", [&] {
         const Clock::time_point start = Clock::now();
         for (int n = 0; n < kMessungen; ++n) {
           // Clears what the previous measurement left, so the store does not grow over the 200
           // reads.
           plain.MainChunk()->ResetContent();
           plain.KurvendatenSollenGelesenWerden(false, true, true);
           plain.ValMonChunk()->SpektrogrammeAuslesen(false);
           CGtrChunkInfo entry;
           // The reader is given a copy, so the reference that the other side reads from is left
           // as it is.
           entry = *refs[static_cast<std::size_t>(n)];
           if (!plain.ChunkExtrahieren(&entry))
             goals.Fail("the reader read no measurement");
         }
         return TreeNsSeit(start);
       }},
      {"DatenInhaltEinlesen into a fresh tree", [&] {
         // Every round starts with a new page and an empty tree, both made before the clock
         // starts.
         auto page = std::make_unique<CGtrArLuDaten>(nullptr);
         page->DatenbaumAnlegen(modul.get());
         const Clock::time_point start = Clock::now();
         for (CMessungReferenz* m : refs)
           if (page->DatenInhaltEinlesen(m, archive.path.c_str(), nullptr) != 1)
             goals.Fail("a measurement was not read");
         // The time is taken before counting and removal, so neither belongs to the result.
         const double ns = TreeNsSeit(start);
         boxes = page->Wurzel().BoxAnzahl();
         // The references outlive this page and are read again in the next round, so each one is
         // taken off the page before it is destroyed.
         for (CMessungReferenz* m : refs)
           page->MessungEntfernen(m);
         return ns;
       }},
  };
  // With the variable set to "read", only the page's reading runs, ten times, and the program ends
  // without checking a goal. This gives a profiler one kind of work to look at.
  if (const char* profile = std::getenv("LUMETRA_TREE_PROFILE"); profile && std::strcmp(profile, "read") == 0) {
    for (int round = 0; round < 10; ++round)
      reads[1].second();
    return 0;
  }
  const std::vector<bench::Result> readResults = harness.RunTimedInTurn(reads);
  std::printf("%zu boxes in the tree\n", boxes);
  plain.ArchivSchliessen();
  reader->ArchivSchliessen();

  // ---- BaumAufbauen of about 20,000 boxes.
  const SArchiv big = TreeArchivSchreiben(folder / L"Big.rdt", {TreeMessung(1000, 2850, 0, 0)});
  // The module's reader was closed above and is now opened on the second archive, whose only
  // measurement starts at 0.
  reader->ArchivOeffnen(big.path.c_str());
  builder.Messung(1800000000, L"SN-big").Archiv(big.path.c_str(), big.positions[0]);
  CGtrArLuDaten& page = *modul->DatenSeite();
  page.DatenInhaltEinlesen(builder.Letzte(), big.path.c_str(), nullptr);
  reader->ArchivSchliessen();
  modul->DialogZeigen();
  TreePumpen();
  // A property page gets its window when it is first activated, so the tree control can be looked
  // up only after this.
  modul->Sheet()->SetActivePage(&page);
  TreePumpen();
  HWND tree = page.GetSafeHwnd() ? ::GetDlgItem(page.GetSafeHwnd(), 1002) : nullptr;
  if (!tree) {
    goals.Fail("the data page has no tree control");
    return goals.Finish();
  }
  // Fills the control once before the timing; the items collected next are the pattern that the
  // plain tree has to copy.
  page.BaumAufbauen();
  std::vector<SEintrag> items;
  TreeEintraegeSammeln(tree, TreeView_GetRoot(tree), -1, items);
  std::printf("%zu items in the tree control\n", items.size());

  // The plain tree view: the same styles, pictures and place.
  RECT place{};
  ::GetWindowRect(tree, &place);
  ::MapWindowPoints(nullptr, page.GetSafeHwnd(), reinterpret_cast<POINT*>(&place), 2);
  // Without WS_VISIBLE the second tree stays hidden and does not cover the page's own.
  const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(tree, GWL_STYLE)) & ~WS_VISIBLE;
  HWND other = ::CreateWindowExW(0, WC_TREEVIEWW, L"", style, place.left, place.top, place.right - place.left,
                                 place.bottom - place.top, page.GetSafeHwnd(), nullptr, nullptr, nullptr);
  // A tree view does not destroy its normal image list, so both can share one and the second
  // window can be destroyed on its own.
  TreeView_SetImageList(other, TreeView_GetImageList(tree, TVSIL_NORMAL), TVSIL_NORMAL);
  std::vector<HTREEITEM> handles(items.size());
  const std::vector<std::pair<std::string, std::function<double()>>> builds{
      {"plain tree view: the same items, redrawing off", [&] {
         const Clock::time_point start = Clock::now();
         ::SendMessageW(other, WM_SETREDRAW, FALSE, 0);
         TreeView_DeleteAllItems(other);
         for (std::size_t i = 0; i < items.size(); ++i) {
           const SEintrag& e = items[i];
           TVINSERTSTRUCTW insert{};
           // The parent's handle is already from this round, because parents come first in the
           // list. Handles of an earlier round are overwritten before they are read.
           insert.hParent = e.parent < 0 ? TVI_ROOT : handles[static_cast<std::size_t>(e.parent)];
           insert.hInsertAfter = TVI_LAST;
           insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
           insert.item.pszText = const_cast<wchar_t*>(e.text.c_str());
           insert.item.iImage = e.image;
           insert.item.iSelectedImage = e.selected;
           insert.item.lParam = e.param;
           // The state itself stays 0 from the initialisation, so the item is inserted explicitly
           // without a state picture.
           insert.item.stateMask = TVIS_STATEIMAGEMASK;
           handles[i] = TreeView_InsertItem(other, &insert);
         }
         // Opens the first item of the root level; the levels below stay closed.
         TreeView_Expand(other, TreeView_GetRoot(other), TVE_EXPAND);
         ::SendMessageW(other, WM_SETREDRAW, TRUE, 0);
         ::InvalidateRect(other, nullptr, TRUE);
         // InvalidateRect only marks the area, so no painting is in this time.
         return TreeNsSeit(start);
       }},
      {"BaumAufbauen", [&] {
         const Clock::time_point start = Clock::now();
         page.BaumAufbauen();
         return TreeNsSeit(start);
       }},
  };
  // The counterpart of the switch above: "baum" runs only BaumAufbauen, twenty times, and skips
  // the goals.
  if (const char* profile = std::getenv("LUMETRA_TREE_PROFILE"); profile && std::strcmp(profile, "baum") == 0) {
    for (int round = 0; round < 20; ++round)
      builds[1].second();
    return 0;
  }
  const std::vector<bench::Result> buildResults = harness.RunTimedInTurn(builds);
  // Compared with the list collected before the timing, so a rebuild that added to the old items
  // or lost some would show here.
  if (TreeView_GetCount(tree) != items.size() || TreeView_GetCount(other) != items.size())
    goals.Fail("the trees hold different items");
  harness.Print();
  goals.AtMost("DatenInhaltEinlesen / ChunkExtrahieren", readResults[1].medianNs / readResults[0].medianNs, 2.0);
  goals.AtMost("BaumAufbauen / plain tree view", buildResults[1].medianNs / buildResults[0].medianNs, 1.5);
  ::DestroyWindow(other);
  // The second tree is a child of the page's window and is destroyed first, before the module
  // closes its windows.
  modul.Schliessen();
  return goals.Finish();
}
