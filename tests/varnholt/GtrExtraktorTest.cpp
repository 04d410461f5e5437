// The archive reader over the whole archive built from the layouts: opening,
// the index with its project info, analyser and foreign chunks, loading
// every measurement, damaged archives, and the edits with failures
// injected into their writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "support/TextBytes.h"
#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/StoreModuleTree.h"
#include "varnholt/format/TrackStores.h"

namespace gtrextraktortest {

using archivefixture::Bytes;
using archivefixture::FullArchive;
using testsupport::TempFolder;

// Opened with full sharing, so the bytes can be read while a reader still has the archive open for
// reading. A file that cannot be opened gives an empty result, the same as an empty file.
Bytes ReadAll(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return {};
  LARGE_INTEGER size{};
  GetFileSizeEx(h, &size);
  Bytes bytes(static_cast<std::size_t>(size.QuadPart));
  DWORD got = 0;
  if (!bytes.empty())
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(h);
  return bytes;
}


// Files in the folder other than the archive: a left temporary file.
int OtherFiles(const TempFolder& folder, const std::wstring& archive) {
  WIN32_FIND_DATAW data;
  int count = 0;
  // The pattern is the folder's path with a star directly behind it, so Path() has to end in a
  // separator.
  HANDLE find = FindFirstFileW((folder.Path() + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return 0;
  do {
    const std::wstring name = data.cFileName;
    // Names are compared as whole path strings. The archive's path was joined with the same
    // operator, so the two are spelled alike; an archive path written any other way would be
    // counted as a foreign file.
    if (name != L"." && name != L".." && folder / name != archive)
      ++count;
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return count;
}

// Changes the u32 at the offset by delta.
void AddToU32(Bytes& b, std::size_t at, int delta) {
  // The sum is formed in 64 bits, so a negative delta works on the unsigned field: 500 with -100
  // gives 400. A result outside 32 bits wraps when it is cast back.
  std::uint32_t v = LoadU32(b.data() + at);
  v = static_cast<std::uint32_t>(static_cast<std::int64_t>(v) + delta);
  StoreU32(b.data() + at, v);
}

std::wstring Text(const CString& s) { return s.GetString(); }

// Widens char by char, which is right for ASCII text alone. A character of several bytes would
// turn into several characters.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Base of the archive tests: each test gets a folder of its own, a reader that has opened nothing
// and the bytes of the full archive. A test puts bytes at the archive's path with Put, lets the
// reader work on them and judges by the listed entries, the collected messages and the bytes on
// disk.
class Extraktor : public varnholttest::MessageTest {
protected:
  // Only the path is made here. The file does not exist until a test calls Put.
  void SetUp() override {
    MessageTest::SetUp();
    reader.Initialisieren(true);
    archive = folder / L"archive.rdt";
  }

  // The ASSERT needs a function returning void, and it leaves this function alone: after a failed
  // write the test itself goes on, with the failure recorded.
  void Put(const Bytes& bytes) { ASSERT_TRUE(testsupport::WriteFileBytes(archive, bytes)); }

  // The types the scan lists.
  std::vector<std::wstring> Listed() {
    std::vector<std::wstring> types;
    // NaechsterEintrag moves p to the following entry, as the MFC lists do, so the loop has no
    // step of its own.
    for (POSITION p = reader.StartEintraege(); p;)
      types.push_back(Text(reader.NaechsterEintrag(p)->type));
    return types;
  }

  // Counts messages, not occurrences: a message that holds the part twice adds one.
  int Count(const wchar_t* part) const {
    int n = 0;
    for (const auto& m : messages)
      n += m.find(part) != std::wstring::npos;
    return n;
  }

  // Declared in front of the reader and so destroyed after it: the reader is gone before the
  // folder is.
  TempFolder folder;
  std::wstring archive;
  CGtrExtraktor reader;
  FullArchive full = archivefixture::BuildFullArchive();
};

TEST_F(Extraktor, TheFullArchiveIsListedWithEveryField) {
  Put(full.bytes);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  EXPECT_EQ(Text(reader.ProjectInfoChunk()->ZusatzInfo(L"Project", L"")), L"Gearbox 7");
  EXPECT_EQ(Text(reader.ProjectInfoChunk()->ZusatzInfo(L"Site", L"")), L"Hall \u00e4");
  // The archive holds five measurements, but T2 is stored as deleted. It is neither counted nor
  // listed.
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"T1", L"T3", L"T4", L"T5"}));
  EXPECT_EQ(Count(L"Skipping WUNEK chunk at"), 1);
  EXPECT_EQ(Count(L"unexpected chunk 'GtIS'"), 1);
  EXPECT_EQ(Count(L"corrupted"), 0);

  // Maps the place in the list to the place in the fixture, stepping over the deleted T2 at 1:
  // list entry 1 is compared with fixture entry 2, which is T3.
  const std::size_t order[] = {0, 2, 3, 4};
  for (unsigned i = 0; i < 4; ++i) {
    const CGtrChunkInfo* e = reader.EintragBeiIndex(i);
    const archivefixture::Identity& m = full.identities[order[i]];
    SCOPED_TRACE(m.type);
    EXPECT_EQ(e->position, full.measurements[order[i]]);
    EXPECT_EQ(Text(e->serial), Wide(m.serial));
    EXPECT_EQ(Text(e->bench), Wide(m.bench));
    EXPECT_EQ(Text(e->line), Wide(m.line));
    EXPECT_EQ(Text(e->baseType), Wide(m.baseType));
    EXPECT_EQ(e->time, m.time);
    EXPECT_EQ(e->result, m.result);
    EXPECT_EQ(e->kind, m.kind);
    // Version 1 knows no test properties.
    EXPECT_EQ(e->testProperties, m.type == "T3" ? 0u : m.properties);
    // An entry has no number until ChunksDurchnummerieren is called below.
    EXPECT_EQ(e->number, -1);
  }
  // One past the last entry gives null instead of an entry.
  EXPECT_EQ(reader.EintragBeiIndex(4), nullptr);
  // Numbering starts at the given value and returns how many entries it numbered: from 10, the
  // entries 0 to 3 get 10 to 13.
  EXPECT_EQ(reader.ChunksDurchnummerieren(10), 4);
  EXPECT_EQ(reader.EintragBeiIndex(3)->number, 13);
}

TEST_F(Extraktor, EveryMeasurementLoadsWithAllItsChunks) {
  Put(full.bytes);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  // Drops what indexing reported about the foreign chunks, so the count at the end speaks of
  // loading alone.
  messages.clear();
  ASSERT_TRUE(reader.ChunkExtrahieren(reader.EintragBeiIndex(0)));
  EXPECT_EQ(Text(reader.MainChunk()->SerienNr()), L"SERIAL-0123456789-ABCDEF");
  EXPECT_EQ(Text(reader.InfoChunk()->Serial()), L"SERIAL-0123456789-ABCDEF");
  // The text comes back with the padding it is stored with: three letters and 17 blanks, 20
  // characters in all. Nothing trims it on reading.
  EXPECT_EQ(Text(reader.InfoChunk()->ZusatzInfo(L"K", L"")), L"abc" + std::wstring(17, L' '));
  EXPECT_EQ(Text(reader.InfoChunk()->KommentarName()), L"Comment");
  EXPECT_EQ(reader.InfoChunk()->ComponentInfoChunk()->Count(), 1u);
  EXPECT_EQ(reader.ReportChunk()->Anzahl(), 1);
  EXPECT_EQ(reader.ReportChunk()->NumFGruppen(), 1);
  EXPECT_EQ(reader.EzakeweChunk()->Anzahl(), 1u);
  EXPECT_TRUE(reader.ProtokollChunk()->HasData());
  EXPECT_EQ(reader.BerichtsChunk()->FehlerAnzahl(), 2);
  ASSERT_EQ(reader.CurveChunk()->KurvenAnzahl(), 2u);
  EXPECT_EQ(reader.CurveChunk()->KurveAt(1)->Kurve()->ILen(), 4);
  EXPECT_EQ(reader.TracksChunk()->KurvenAnzahl(), 1u);
  ASSERT_EQ(reader.TracksChunk()->VmsAnzahl(), 1u);
  EXPECT_EQ(reader.TracksChunk()->VmsAt(0)->Kurven()->ALen(), 2u);
  // Each extraction fills the same chunks of the reader again, so the expectations about the first
  // measurement have to stand in front of this loop. Afterwards the main chunk holds the last one
  // loaded, T5.
  for (unsigned i = 1; i < 4; ++i)
    EXPECT_TRUE(reader.ChunkExtrahieren(reader.EintragBeiIndex(i))) << i;
  EXPECT_EQ(Count(L"Fehler"), 0);
  // Loading reads the main chunk's fields as the index has them.
  EXPECT_EQ(Text(reader.MainChunk()->Typ()), L"T5");
}

// The curve stores of one measurement, by kind: spectra, tracks, spectrograms,
// and those waiting for reuse.
std::vector<std::size_t> StoreCounts(const CGtrExtraktor& reader) {
  // The fourth number adds three unsigned counts, so a zero there means that each of them is zero.
  return {reader.CurveChunk()->KurvenAnzahl(), reader.TracksChunk()->KurvenAnzahl(),
          reader.TracksChunk()->VmsAnzahl(),
          reader.CurveChunk()->ReuseCount() + reader.TracksChunk()->ReuseCount() +
              reader.TracksChunk()->VmsReuseCount()};
}

// Gathers the module itself and, through the recursion, everything below it. GetNextModule moves p
// on. The set serves to look up addresses.
void CollectModules(CModule* module, std::set<const CModule*>& into) {
  into.insert(module);
  for (POSITION p = module->SubModules().GetHeadPosition(); p;)
    CollectModules(module->SubModules().GetNextModule(p), into);
}

// A window of the store tree as the program's: a tree control whose items
// carry their modules.
class CStoreTreeWindow : public CModuleTreeViewWindow {
public:
  CStoreTreeWindow() {
    // The tree control needs a parent window. The frame is a popup without WS_VISIBLE, so nothing
    // appears on the screen while the tests run.
    m_frame.CreateEx(0, AfxRegisterWndClass(0), L"Store tree", WS_POPUP, 0, 0, 200, 300, nullptr, nullptr);
    m_control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &m_frame, 1);
  }
  // Destroying the frame takes its child, the tree control, with it while both C++ objects still
  // exist. The check covers a frame whose window has already gone.
  ~CStoreTreeWindow() override {
    if (::IsWindow(m_frame.GetSafeHwnd()))
      m_frame.DestroyWindow();
  }
  CWnd* FrameWindow() override { return &m_frame; }
  CTreeCtrl* TreeControl() override { return &m_control; }
  void ShowTree(CModule* root, CModuleTree* /*tree*/) override {
    // The root is kept because RebuildTree is called without one. Before the first ShowTree it is
    // null, and rebuilding then leaves an empty tree.
    m_root = root;
    RebuildTree();
  }
  void RebuildTree() override {
    // The items carry plain module addresses. Clearing them before the tree is walked again makes
    // sure that no item keeps the address of a module that has been deleted since.
    m_control.DeleteAllItems();
    if (m_root)
      Insert(TVI_ROOT, m_root);
  }
  // The modules the items name.
  std::vector<const CModule*> Shown() {
    // Gives the addresses as the items hold them, without looking at the modules. They may name
    // deleted ones, which is what the test wants to find out, so a caller must compare them and
    // not follow them.
    std::vector<const CModule*> shown;
    Gather(m_control.GetRootItem(), shown);
    return shown;
  }

  // The view maker is handed over as a plain function and can capture nothing, so the window to
  // return is passed through this static. It has to be set before the tree asks for its view, and
  // it does not own the window.
  static CStoreTreeWindow* s_window;
  static CModuleTreeViewWindow* Make(CModuleTree&, const CString&, DWORD) { return s_window; }

private:
  void Insert(HTREEITEM parent, CModule* module) {
    // The module's address travels as the item's data, where Gather reads it back. TVI_LAST keeps
    // the children in the order of the module list.
    HTREEITEM item = m_control.InsertItem(TVIF_TEXT | TVIF_PARAM, module->Name(), 0, 0, 0, 0,
                                          reinterpret_cast<LPARAM>(module), parent, TVI_LAST);
    for (POSITION p = module->SubModules().GetHeadPosition(); p;)
      Insert(item, module->SubModules().GetNextModule(p));
  }
  void Gather(HTREEITEM item, std::vector<const CModule*>& shown) {
    // Siblings are walked by the loop and children by the recursion. A null item ends both, so an
    // empty tree adds nothing.
    for (; item; item = m_control.GetNextSiblingItem(item)) {
      shown.push_back(reinterpret_cast<const CModule*>(m_control.GetItemData(item)));
      Gather(m_control.GetChildItem(item), shown);
    }
  }

  CWnd m_frame;
  CTreeCtrl m_control;
  CModule* m_root = nullptr;
};

CStoreTreeWindow* CStoreTreeWindow::s_window = nullptr;

// Loads a measurement, shows its stores in a window, frees the curve stores and then checks three
// things: the counts are zero, the window names no module that has left the tree, and loading
// again gives the counts of the first time.
TEST_F(Extraktor, FreedCurveStoresAreGoneAndTheNextReadMakesThemAgain) {
  Put(full.bytes);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  ASSERT_TRUE(reader.ChunkExtrahieren(reader.EintragBeiIndex(0)));
  const std::vector<std::size_t> loaded = StoreCounts(reader);
  // Two spectra, one track, one spectrogram and none waiting. Without stores to free, the rest of
  // the test would show nothing.
  ASSERT_EQ(loaded, (std::vector<std::size_t>{2, 1, 1, 0}));

  // The program's window of the tree is open while the stores go.
  CStoreTreeWindow window;
  CStoreTreeWindow::s_window = &window;
  CModuleTree::SetViewMaker(&CStoreTreeWindow::Make);
  // Undoes the registration even when an ASSERT leaves the test early. Being declared after the
  // window, it runs before the window is destroyed, so the tree closes its view while the window
  // still exists.
  struct Closing {
    CGtrExtraktor& reader;
    ~Closing() {
      reader.StoreModuleTree()->CloseView();
      CModuleTree::SetViewMaker(nullptr);
      CStoreTreeWindow::s_window = nullptr;
    }
  } closing{reader};
  reader.ModulBaumZeigen();
  // The loop over the shown items further down would pass on an empty window, so the tree has to
  // be filled first.
  ASSERT_GT(window.Shown().size(), 10u) << "the main chunk, its stores and the curve stores";

  reader.KurvenSpeicherFreigeben();
  EXPECT_EQ(StoreCounts(reader), (std::vector<std::size_t>{0, 0, 0, 0})) << "none waits for reuse either";
  // Collected after the stores were freed, starting at the main chunk: what is still reachable
  // from there is alive. The addresses from the window are only looked up in this set, because
  // following one that names a deleted module would be undefined.
  std::set<const CModule*> live;
  CollectModules(reader.MainChunk(), live);
  for (const CModule* shown : window.Shown())
    EXPECT_TRUE(live.count(shown)) << "an item of the window names a deleted store";
  for (const CModule* module : live)
    EXPECT_FALSE(module->IsKindOf(RUNTIME_CLASS(CPalvornStore))) << "a deleted store is still a child";

  // The same measurement reads as before, and so does the next one.
  ASSERT_TRUE(reader.ChunkExtrahieren(reader.EintragBeiIndex(0)));
  // The second load has to make the stores anew, as none was left waiting for reuse. The same four
  // numbers show that none is missing or doubled.
  EXPECT_EQ(StoreCounts(reader), loaded);
  EXPECT_EQ(reader.CurveChunk()->KurveAt(1)->Kurve()->ILen(), 4);
  EXPECT_EQ(reader.TracksChunk()->VmsAt(0)->Kurven()->ALen(), 2u);
  // Freed once more, so that the other measurements also start without curve stores.
  reader.KurvenSpeicherFreigeben();
  for (unsigned i = 1; i < 4; ++i)
    EXPECT_TRUE(reader.ChunkExtrahieren(reader.EintragBeiIndex(i))) << i;
  EXPECT_EQ(Count(L"Fehler"), 0);
}

TEST_F(Extraktor, AnArchiveInMemoryReadsAsTheFile) {
  ASSERT_TRUE(reader.ArchivOeffnenAusSpeicher(full.bytes.data(), full.bytes.size()));
  EXPECT_EQ(reader.ArchivBesichtigen(), 4);
  CGtrChunkInfo first;
  // With a third argument, opening also fills in the first measurement's fields; ArchivBesichtigen
  // is not called after this second opening.
  ASSERT_TRUE(reader.ArchivOeffnenAusSpeicher(full.bytes.data(), full.bytes.size(), &first));
  EXPECT_EQ(Text(first.type), L"T1");
  EXPECT_EQ(first.position, full.measurements[0]);
}

// An end spectrum of 4,096 samples 1, 2, 3 ... stored as floats and its
// limit 10, 20, 30 ... stored quantised, both records built from the layout
// (name field, cleared units, sample block): read from the archive file and
// from memory, every sample is what the layout's decoding gives. Samples 0
// to 8 of the limit read 10: one step of the bytes is 40,950 / 255, and the
// samples below the first half step round to the minimum.
TEST_F(Extraktor, LongSpectraAndLimitsReadBackSampleBySample) {
  const std::size_t n = 4096;
  std::vector<float> curve(n), limit(n);
  for (std::size_t i = 0; i < n; ++i) {
    curve[i] = static_cast<float>(i + 1);
    limit[i] = 10.0f * static_cast<float>(i + 1);
  }
  auto record = [](const std::vector<float>& y, bool quantised) {
    archivefixture::ByteBuilder b;
    // The 40 bytes of the name field, left empty: the curve is found by the key of its archive
    // entry further down.
    b.Zeros(40);
    for (int unit = 0; unit < 2; ++unit)
      b.U8(2).U8(1).Raw(std::string("-")).U32(0).U16(0).U16(1).F32(0.0f).U32(0);
    float lo, hi;
    const std::vector<unsigned char> bytes = archivefixture::QuantisedBytes(y, lo, hi);
    // The count is in bytes, not in samples: 4,096 quantised samples take 4,096 bytes, the same
    // number of floats takes 16,384.
    const auto count = static_cast<std::uint32_t>(quantised ? y.size() : 4 * y.size());
    // Seven fields of four bytes, 28 in all, stand in front of the samples, and the third one
    // gives the length including them: 4,124 for the quantised limit, 16,412 for the floats.
    b.U32(quantised ? 1 : 0).U32(count).U32(28 + count).F32(0.0f).F32(400.0f).F32(lo).F32(hi);
    if (quantised)
      b.Raw(Bytes(bytes.begin(), bytes.end()));
    else
      for (float v : y)
        b.F32(v);
    return b.Get();
  };
  const Bytes curveRecord = record(curve, false), limitRecord = record(limit, true);
  // The archives of the curve box's tests write the same sample block.
  const Bytes written = archivefixture::CurveRecord(archivefixture::Spectrum(static_cast<int>(n), 10.0f));
  // Guards the iterator arithmetic below: a shorter record would have no 28 + n bytes to step back
  // over.
  ASSERT_GE(written.size(), 28 + n);
  // Compares the tail of both records, the 28 bytes in front of the samples and one byte for each
  // sample. The fields before that may differ.
  EXPECT_TRUE(std::equal(limitRecord.end() - static_cast<std::ptrdiff_t>(28 + n), limitRecord.end(),
                         written.end() - static_cast<std::ptrdiff_t>(28 + n)));

  const archivefixture::CurveKey k{"Run-up", "Mic", "Front", "Level", "Peak", "Left"};
  archivefixture::KeyedArchive keyed;
  keyed.Add(archivefixture::T(1), archivefixture::KeyedSpectrumRecords(k, curveRecord, &limitRecord));
  Put(keyed.bytes);
  const std::vector<float> expected = archivefixture::Dequantised(limit);
  // Sample 8 is 90, which lies 80 above the minimum and under half a step of 80.3, so it becomes
  // byte 0 and reads as 10. Sample 9 is 90 above, becomes byte 1 and reads as about 170.6. The
  // last sample is byte 255 and gives the maximum again.
  EXPECT_EQ(expected[8], 10.0f);
  EXPECT_GT(expected[9], 10.0f);
  EXPECT_FLOAT_EQ(expected[n - 1], 40960.0f);
  CPalvornMFC key;
  key.Assign(L"Run-up", L"Mic", L"Front", L"Level", L"Peak", L"Left");
  // The two ways of opening share the expectations, so a difference between file and memory shows
  // up as a failure of one pass.
  for (const bool fromMemory : {false, true}) {
    ASSERT_TRUE(fromMemory ? reader.ArchivOeffnenAusSpeicher(keyed.bytes.data(), keyed.bytes.size())
                           : reader.ArchivOeffnen(archive.c_str()));
    // The order matters to the test: the store is fetched by its key and told to read its curves,
    // and the data chunk is extracted after that.
    CCurveStore* store = reader.CurveChunk()->LiefereKurveZu(key);
    ASSERT_NE(store, nullptr);
    store->SollKurvenAuslesen(true);
    ASSERT_TRUE(reader.DatenChunkExtrahieren(reader.CurveChunk(), keyed.dataChunks[0]));
    ASSERT_EQ(store->ContentMask(), 0x03u);
    ASSERT_EQ(store->Kurve()->DLen(), n);
    ASSERT_EQ(store->Grenze()->DLen(), n);
    // Wrong samples are counted and reported once, where an expectation for each of them could
    // print thousands of lines.
    int wrong = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // Samples stored as floats have to come back exactly; whole numbers up to 4,096 lose nothing
      // in a float. The quantised ones are compared with the decoded value, not the original,
      // within one part in 100,000.
      wrong += (*store->Kurve())[static_cast<std::int64_t>(i)] != curve[i];
      wrong += std::fabs((*store->Grenze())[static_cast<std::int64_t>(i)] - expected[i]) > 1e-5f * expected[i];
    }
    EXPECT_EQ(wrong, 0) << (fromMemory ? "from memory" : "from the file");
    EXPECT_FLOAT_EQ((*store->Grenze())[4095], 40960.0f);
    // The reader goes into the next pass closed, so the opening from memory does not lean on the
    // open file.
    reader.ArchivSchliessen();
  }
}

TEST_F(Extraktor, DeletedAndEmptyArchives) {
  using namespace archivefixture;
  ByteBuilder deleted;
  deleted.Raw(Measurement(T(2), {}, true)).Raw(Measurement(T(3), {SingleValues()}, true));
  // Two measurements that are both deleted give -2, which tells such an archive from one without
  // measurements. An empty file and a project info alone give 0. In each case opening succeeds and
  // there is no first entry.
  const struct {
    Bytes bytes;
    std::int64_t found;
  } cases[] = {{deleted.Get(), -2}, {Bytes{}, 0}, {ProjectInfo({{"a", "b"}}), 0}};
  for (const auto& c : cases) {
    Put(c.bytes);
    ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
    EXPECT_EQ(reader.ArchivBesichtigen(), c.found);
    EXPECT_EQ(reader.ErsterEintrag(), nullptr);
    reader.ArchivSchliessen();
  }
  EXPECT_EQ(Count(L"corrupted"), 0);
  EXPECT_FALSE(reader.ArchivOeffnen((folder / L"missing.rdt").c_str()));
}

// Records are lent from the archive's buffer in place: at the buffer's edge
// (256 KB) and at the end of the file they hold what a plain read gives.
TEST(ArchivDatei, LendsBytesAsAReadGivesThem) {
  constexpr std::size_t kBuffer = 256 * 1024;
  Bytes bytes(kBuffer + 300);
  // The term i / 251 keeps the pattern from repeating every 256 bytes. Byte 262,144 is 20 where
  // byte 0 is 0, so bytes taken from the wrong end of the buffer are noticed.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  TempFolder folder;
  const std::wstring path = folder / L"lent.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
  CGtrArchivDatei file;
  DWORD error = 0;
  ASSERT_TRUE(file.Oeffnen(path.c_str(), CGtrArchivDatei::Zugriff::Lesen, error));
  // CFile's way of asking whether GetBufferPtr may be used for direct access. A file without
  // lending would answer otherwise.
  EXPECT_EQ(file.GetBufferPtr(CFile::bufferCheck), static_cast<UINT>(CFile::bufferDirect));
  const struct {
    std::uint64_t at;
    UINT wanted;
    UINT lent;
  } cases[] = {{0, 100, 100},          {kBuffer - 10, 20, 20}, {kBuffer - 1, 1, 1}, {kBuffer, 1, 1},
               {kBuffer - 200, 150, 150}, {bytes.size() - 5, 20, 5}, {bytes.size(), 20, 0}, {10, 0, 0}};
  for (const auto& c : cases) {
    // A read first, so that the buffer stands elsewhere each time.
    std::uint8_t first = 0;
    // Starts beyond 4,096 are approached from the first byte of the file, the others from its last
    // byte.
    file.Seek(static_cast<LONGLONG>(c.at > 4096 ? 0 : bytes.size() - 1), CFile::begin);
    file.Read(&first, 1);
    file.Seek(static_cast<LONGLONG>(c.at), CFile::begin);
    void* start = nullptr;
    void* max = nullptr;
    ASSERT_EQ(file.GetBufferPtr(CFile::bufferRead, c.wanted, &start, &max), c.lent) << c.at;
    EXPECT_EQ(static_cast<std::uint8_t*>(max) - static_cast<std::uint8_t*>(start), static_cast<std::ptrdiff_t>(c.lent));
    // Lending moves the position as reading does, by the bytes lent and not by the bytes wanted.
    EXPECT_EQ(file.GetPosition(), c.at + c.lent);
    // With nothing lent there are no bytes to compare. The distance of the two pointers has been
    // checked above for that case too.
    if (c.lent) {
      EXPECT_TRUE(std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(c.at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(c.at + c.lent),
                             static_cast<std::uint8_t*>(start)))
          << c.at;
    }
  }
  file.Close();
  void* start = nullptr;
  EXPECT_EQ(file.GetBufferPtr(CFile::bufferRead, 10, &start), 0u) << "a closed file lends nothing";
}

// A reader going through a large archive gets its blocks from the thread
// reading ahead. Whatever it does meanwhile - lending records across block
// ends, stepping back to a header, skipping forward, jumping elsewhere,
// reading large pieces, reading past the end - it sees the bytes a reader
// of the same bytes in memory sees.
TEST(ArchivDatei, ReadingAheadGivesTheBytesOfThePlainRead) {
  // The odd 777 bytes make the file end away from a round block boundary.
  Bytes bytes(13 * 1024 * 1024 + 777);
  std::uint32_t x = 12345;
  for (auto& b : bytes) {
    x = x * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat after a few steps. The
    // bytes are the same in each run.
    b = static_cast<std::uint8_t>(x >> 24);
  }
  TempFolder folder;
  const std::wstring path = folder / L"ahead.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
  CGtrArchivDatei file;
  CGtrArchivDatei plain;
  DWORD error = 0;
  ASSERT_TRUE(file.Oeffnen(path.c_str(), CGtrArchivDatei::Zugriff::Lesen, error));
  // The reference reads the same bytes from memory. It goes through the same calls as the file,
  // step by step.
  plain.AusSpeicher(bytes.data(), bytes.size());

  // A fixed seed and a plain remainder give the same steps on each run and with each library,
  // which the standard distributions do not promise. A failure names its pass and step and can be
  // repeated.
  std::mt19937 random(99);
  const auto pick = [&](std::uint32_t n) { return static_cast<std::uint32_t>(random() % n); };
  bool aheadSeen = false;
  // Has to hold the largest read drawn below: 200 KB and up to 2 MB more, about 2.2 MB.
  std::vector<std::uint8_t> got(3 * 1024 * 1024), expected(got.size());
  for (int pass = 0; pass < 3; ++pass) {
    file.SeekToBegin();
    plain.SeekToBegin();
    // Ends when a move or read has brought the position to the end or past it. The next pass
    // starts again at the beginning.
    for (int step = 0; step < 6000 && plain.GetPosition() < bytes.size(); ++step) {
      LONGLONG move = 0;
      // Out of 1,000 draws, 700 go forward by less than 8 KB, 150 go back, one jumps anywhere and
      // two skip 900 KB or more. The remaining 147 stay in place, so the next bytes follow
      // directly on the last.
      const std::uint32_t kind = pick(1000);
      if (kind < 700)
        move = pick(8 * 1024);  // over a curve
      else if (kind < 850)
        move = -static_cast<LONGLONG>(std::min<ULONGLONG>(plain.GetPosition(), pick(12 * 1024)));  // back to a header
      else if (kind < 851)
        move = static_cast<LONGLONG>(pick(static_cast<std::uint32_t>(bytes.size()))) -
               static_cast<LONGLONG>(plain.GetPosition());  // elsewhere
      else if (kind < 853)
        move = 900 * 1024 + pick(2 * 1024 * 1024);  // past a block or more
      plain.Seek(move, CFile::current);
      file.Seek(move, CFile::current);
      if (pick(2) == 0) {
        // About one read in 500 is a large piece of 200 KB or more; the others stay within 2,000
        // bytes.
        const UINT n = pick(500) == 0 ? 200 * 1024 + pick(2 * 1024 * 1024) : 1 + pick(2000);
        const UINT a = file.Read(got.data(), n);
        const UINT b = plain.Read(expected.data(), n);
        ASSERT_EQ(a, b) << pass << " " << step;
        ASSERT_TRUE(std::equal(got.begin(), got.begin() + a, expected.begin())) << pass << " " << step;
      } else {
        const UINT n = 1 + pick(3000);
        void* a = nullptr;
        void* b = nullptr;
        // Both pointers belong to the buffers of their files, so they are compared before either
        // file is moved again.
        const UINT lentA = file.GetBufferPtr(CFile::bufferRead, n, &a);
        const UINT lentB = plain.GetBufferPtr(CFile::bufferRead, n, &b);
        ASSERT_EQ(lentA, lentB) << pass << " " << step;
        ASSERT_TRUE(std::equal(static_cast<std::uint8_t*>(a), static_cast<std::uint8_t*>(a) + lentA,
                               static_cast<std::uint8_t*>(b)))
            << pass << " " << step;
      }
      // A wrong position would show up only in the bytes of the next step; checked here, the step
      // that caused it is named.
      ASSERT_EQ(file.GetPosition(), plain.GetPosition()) << pass << " " << step;
      // The thread need not be at work after each step, so one sighting in the three passes is
      // enough.
      aheadSeen = aheadSeen || file.LiestVoraus();
    }
  }
  EXPECT_TRUE(aheadSeen) << "going through the file, a thread reads ahead";
  // Straight through to the end, as indexing goes.
  file.SeekToBegin();
  plain.SeekToBegin();
  for (;;) {
    // Each round moves on by 5,300 bytes, 5,000 skipped and up to 300 lent, until a skip lands at
    // or behind the end and nothing is lent.
    file.Seek(5000, CFile::current);
    plain.Seek(5000, CFile::current);
    void* a = nullptr;
    void* b = nullptr;
    const UINT lentA = file.GetBufferPtr(CFile::bufferRead, 300, &a);
    const UINT lentB = plain.GetBufferPtr(CFile::bufferRead, 300, &b);
    ASSERT_EQ(lentA, lentB);
    if (lentA == 0)
      break;
    ASSERT_TRUE(std::equal(static_cast<std::uint8_t*>(a), static_cast<std::uint8_t*>(a) + lentA,
                           static_cast<std::uint8_t*>(b)));
  }
  file.Close();
  // Once the file is closed, no reading ahead is reported any more.
  EXPECT_FALSE(file.LiestVoraus());
}

// Reading ahead opens the file again for its thread. Opened by a relative
// name, the file is not the one that name gives after the folder changed:
// the reader then reads alone, and still the bytes of its own file.
TEST(ArchivDatei, ReadingAheadNeverReadsAnotherFileOfTheSameName) {
  Bytes first(6 * 1024 * 1024), second(first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    first[i] = static_cast<std::uint8_t>(i * 13 + i / 4093);
    // The complement differs from the first file in each byte, so a single byte taken from the
    // wrong file makes the comparison fail.
    second[i] = static_cast<std::uint8_t>(~first[i]);
  }
  TempFolder one, two;
  ASSERT_TRUE(testsupport::WriteFileBytes(one / L"same.rdt", first));
  ASSERT_TRUE(testsupport::WriteFileBytes(two / L"same.rdt", second));
  wchar_t before[MAX_PATH + 1];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH + 1, before), 0u);
  // Sets the working folder back even when an ASSERT leaves the test. Declared after the two
  // temporary folders, it runs before they are destroyed, and Windows does not remove a folder
  // that is the current one of a process.
  struct Back {
    const wchar_t* folder;
    ~Back() { SetCurrentDirectoryW(folder); }
  } back{before};
  ASSERT_TRUE(SetCurrentDirectoryW((one / L"").c_str()));
  CGtrArchivDatei file;
  DWORD error = 0;
  ASSERT_TRUE(file.Oeffnen(L"same.rdt", CGtrArchivDatei::Zugriff::Lesen, error));
  // From here on the name the file was opened by leads to the second file, while the open handle
  // still belongs to the first.
  ASSERT_TRUE(SetCurrentDirectoryW((two / L"").c_str()));
  // Goes forward in steps of 5,000 bytes with 300 read at each, over 6 MB: long enough that
  // reading ahead would have reason to start.
  for (std::uint64_t at = 0; at < first.size(); at += 5000) {
    file.Seek(static_cast<LONGLONG>(at), CFile::begin);
    std::uint8_t got[300];
    const UINT n = file.Read(got, sizeof got);
    ASSERT_EQ(n, std::min<std::uint64_t>(sizeof got, first.size() - at));
    ASSERT_TRUE(std::equal(got, got + n, first.begin() + static_cast<std::ptrdiff_t>(at))) << at;
  }
  EXPECT_FALSE(file.LiestVoraus());
}

TEST(ExtraktorSeek, FindsTheNextHeaderBehindThePositionOnly) {
  archivefixture::ByteBuilder b;
  // Seven bytes in front put the header at an odd offset, so a search that moves in steps of two
  // or four from an even place would miss it.
  b.Zeros(7).U32(64).U32(0).U32(886221).DType("Gtr ").Zeros(20);
  CMemFile file;
  file.Write(b.Get().data(), static_cast<UINT>(b.Size()));
  // The search starts four bytes in front of the header and has to leave the file standing at the
  // header's first byte.
  file.Seek(3, CFile::begin);
  ASSERT_TRUE(CGtrExtraktor::SeekNextChunk(886221, DTypeFromText("Gtr "), file));
  EXPECT_EQ(file.GetPosition(), 7u) << "a header at an odd offset";
  // From the header's own place it is not found again.
  EXPECT_FALSE(CGtrExtraktor::SeekNextChunk(886221, DTypeFromText("Gtr "), file));
  EXPECT_EQ(file.GetPosition(), 7u);
  // One byte inside the header, the search finds nothing more and puts the position back where it
  // was.
  file.Seek(8, CFile::begin);
  EXPECT_FALSE(CGtrExtraktor::SeekNextChunk(886221, DTypeFromText("Gtr "), file));
  EXPECT_EQ(file.GetPosition(), 8u);
}

// The first call leaves the time out, the later ones take it in: the entry's time of 100 fails
// against 50 and passes against 100.
TEST(ExtraktorFilter, AJustConstructedFilterPassesEverything) {
  CGtrChunkInfo filter;
  CGtrChunkInfo entry;
  entry.type = L"T";
  entry.result = 1;
  entry.kind = 4;
  entry.testProperties = 8;
  entry.time = 100;
  EXPECT_TRUE(CGtrExtraktor::FilterPasst(entry, filter, 0, false));
  EXPECT_FALSE(CGtrExtraktor::FilterPasst(entry, filter, 50, true));
  // The entry's 8 differs from the filter's 9, which is 8 + 1, and still passes: the filter does
  // not ask for equal properties.
  filter.testProperties = 9;
  filter.type = L"T";
  EXPECT_TRUE(CGtrExtraktor::FilterPasst(entry, filter, 100, true));
  // The type is compared with case: T does not pass for t.
  filter.type = L"t";
  EXPECT_FALSE(CGtrExtraktor::FilterPasst(entry, filter, 100, true));
}

// ---- damaged archives

TEST_F(Extraktor, DamageIsReportedOnceAndWhatFollowsIsListed) {
  // The fixture counts from 0, so T3 stands at 2.
  const std::size_t t3 = full.measurements[2], t4 = full.measurements[3], t5 = full.measurements[4];
  // The damage works on a copy of the full archive. Listed are the types the index still has to
  // find, failing those among them whose loading has to return false.
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    std::vector<std::wstring> listed;
    std::vector<std::wstring> failing;
  };
  // Two kinds of damage: a main chunk that is cut off or whose header is overwritten drops out of
  // the list, while a wrong length further on leaves the entry listed and makes its loading fail.
  // The measurements behind it are found in both.
  const Case cases[] = {
      {"cut inside the last payload", [&](Bytes& b) { b.resize(t5 + 16 + 30); }, {L"T1", L"T3", L"T4"}, {}},
      {"garbage over a main header",
       [&](Bytes& b) { std::fill(b.begin() + t3, b.begin() + t3 + 40, 0xEE); },
       {L"T1", L"T4", L"T5"},
       {}},
      {"a main chunk 100 bytes short",
       [&](Bytes& b) { AddToU32(b, t4, -100); },
       {L"T1", L"T3", L"T4", L"T5"},
       {L"T4"}},
      {"a subchunk past its parent",
       [&](Bytes& b) { AddToU32(b, full.curveInT4, 1000); },
       {L"T1", L"T3", L"T4", L"T5"},
       {L"T4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = full.bytes;
    c.damage(bytes);
    Put(bytes);
    // The messages are counted for each case separately.
    messages.clear();
    ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
    reader.ArchivBesichtigen();
    EXPECT_EQ(Listed(), c.listed);
    for (unsigned i = 0; i < reader.AnzahlEintraege(); ++i) {
      const CGtrChunkInfo* e = reader.EintragBeiIndex(i);
      const bool fails = std::find(c.failing.begin(), c.failing.end(), Text(e->type)) != c.failing.end();
      EXPECT_EQ(reader.ChunkExtrahieren(e), !fails) << Text(e->type);
    }
    // Indexing and loading together complain once, whichever of the two meets the damage, so both
    // wordings go into one sum.
    EXPECT_EQ(Count(L"corrupted") + Count(L"Fehler beim Einlesen"), 1);
    reader.ArchivSchliessen();
  }
}

// ---- editing

// An archive of measurements T1 to T5 of single values, those named deleted.
Bytes PlainArchive(const std::vector<int>& deleted, const Bytes& behindT3 = {}) {
  using namespace archivefixture;
  ByteBuilder b;
  for (int n = 1; n <= 5; ++n) {
    const bool gone = std::find(deleted.begin(), deleted.end(), n) != deleted.end();
    // The last argument writes the measurement as deleted. It keeps its place in the archive.
    b.Raw(Measurement(T(n), {SingleValues()}, gone));
    if (n == 3)
      b.Raw(behindT3);
  }
  return b.Get();
}

// The chunks of PlainArchive that are kept, back to back.
Bytes Kept(const std::vector<int>& kept) {
  using namespace archivefixture;
  ByteBuilder b;
  for (int n : kept)
    b.Raw(Measurement(T(n), {SingleValues()}));
  return b.Get();
}

// Fails the k-th write (or flush) of an atomic file, and tells whether it
// was asked that often.
class FailingAt : public FileIO::CAtomicFile::IFaultSeam {
public:
  using Step = FileIO::CAtomicFile::Step;
  // The seam is one global pointer. The destructor sets it to null and does not restore an earlier
  // one.
  FailingAt(Step step, int k) : m_step(step), m_k(k) { FileIO::CAtomicFile::SetFaultSeam(this); }
  ~FailingAt() override { FileIO::CAtomicFile::SetFaultSeam(nullptr); }
  // Other steps are not counted, because the increment is reached only when the step matches. With
  // k = 3 the first two calls pass, the third fails and the fourth passes again: one failure, not
  // a lasting one.
  bool Fails(Step step) override { return step == m_step && ++m_seen == m_k; }
  bool Hit() const { return m_seen >= m_k; }

private:
  Step m_step;
  int m_k;
  int m_seen = 0;
};

TEST_F(Extraktor, AMarkKeepsTheLengthAndAnUndoGivesTheCount) {
  Put(full.bytes);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  // A copy, because the entry is handed to an edit that closes the archive it was listed from.
  CGtrChunkInfo t3 = *reader.EintragBeiIndex(1);
  ASSERT_EQ(Text(t3.type), L"T3");
  ASSERT_TRUE(reader.ChunkLoeschen(&t3, 0)) << (messages.empty() ? std::string() : std::string(messages.back().begin(), messages.back().end()));
  EXPECT_FALSE(reader.IstOffen());
  const Bytes marked = ReadAll(archive);
  ASSERT_EQ(marked.size(), full.bytes.size());
  // Only the 40-byte type field of the version-1 payload changed.
  const std::size_t field = full.measurements[2] + 21;
  for (std::size_t i = 0; i < marked.size(); ++i)
    if (marked[i] != full.bytes[i])
      EXPECT_TRUE(i >= field && i < field + 40) << i;
  // The mark goes in front of the type within the same field: 17 characters, a blank and the two
  // of T3 make the 20 compared here. The type stays readable behind it, which lets undeleting
  // bring it back.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(marked.data() + field), 20), "@@@ GELOESCHT @@@ T3");
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  EXPECT_EQ(reader.ArchivBesichtigen(), 3);
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"T1", L"T4", L"T5"}));
  reader.ArchivSchliessen();

  // T2 came deleted, T3 was marked now; the project info stands in front.
  ASSERT_TRUE(reader.ArchivSetzen(archive.c_str()));
  EXPECT_EQ(reader.ChunksExhumieren(), 2);
  EXPECT_EQ(reader.ChunksExhumieren(), -1) << "the path went with the closing";
  ASSERT_TRUE(reader.ArchivSetzen(archive.c_str()));
  // An archive without deleted measurements gives 0, unlike the -1 for a missing path.
  EXPECT_EQ(reader.ChunksExhumieren(), 0);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  EXPECT_EQ(reader.ArchivBesichtigen(), 5);
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"T1", L"T2", L"T3", L"T4", L"T5"}));
  reader.ArchivSchliessen();
  EXPECT_EQ(OtherFiles(folder, archive), 0);
}

// On an archive the caller holds open, undeleting goes on from where the
// last read stopped, and leaves the archive open.
TEST_F(Extraktor, UndeletingAnOpenArchiveStartsAtTheCurrentPosition) {
  Put(full.bytes);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  CGtrChunkInfo t3 = *reader.EintragBeiIndex(1);
  // Now T2 and T3 are both deleted, one in front of the position set below and one behind it.
  ASSERT_TRUE(reader.ChunkLoeschen(&t3, 0));

  ASSERT_TRUE(reader.ArchivOeffnenLS(archive.c_str(), false, false));
  // Reading T2 (deleted) leaves the position behind it: only T3 comes back.
  ASSERT_TRUE(reader.MainChunkExtrahieren(full.measurements[1]));
  // With the archive already open, the call neither starts from the beginning nor closes it,
  // unlike the one that is given a path.
  EXPECT_EQ(reader.ChunksExhumieren(), 1);
  EXPECT_TRUE(reader.IstOffen());
  reader.ArchivSchliessen();
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  EXPECT_EQ(reader.ArchivBesichtigen(), 4);
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"T1", L"T3", L"T4", L"T5"}));
  reader.ArchivSchliessen();
  EXPECT_EQ(OtherFiles(folder, archive), 0);
}

TEST_F(Extraktor, CompactionLeavesExactlyTheKeptChunks) {
  using namespace archivefixture;
  const Bytes lone = InfoStore("lone");
  // The lambda returns the bytes by value, so they outlive the builder inside it.
  const Bytes withProjectInfo = [] {
    ByteBuilder b;
    return b.Raw(ProjectInfo({{"a", "b"}})).Raw(PlainArchive({2})).Get();
  }();
  const Bytes withForeignFirst = [&] {
    ByteBuilder b;
    return b.Raw(lone).Raw(PlainArchive({2})).Get();
  }();
  // Measurements smaller and larger than the pieces the copy reads and
  // writes, the first one kept in front; every third one deleted.
  const int samples[] = {300'000, 20'000, 17'000, 5, 262'144, 262'144, 100'000, 3'000};
  // The measurements with i = 1, 4 and 7 are the deleted ones, T2, T5 and T8. With keptOnly they
  // are left out, which gives the file that compaction has to produce.
  const auto sized = [&](bool keptOnly) {
    ByteBuilder b;
    for (int i = 0; i < 8; ++i)
      if (!keptOnly || i % 3 != 1)
        b.Raw(Measurement(T(i + 1), {OneSpectrum(samples[i], false)}, !keptOnly && i % 3 == 1));
    return b.Get();
  };
  const struct {
    const char* name;
    Bytes before;
    Bytes after;
  } cases[] = {
      {"one deleted", PlainArchive({2}), Kept({1, 3, 4, 5})},
      {"the last ones deleted", PlainArchive({4, 5}), Kept({1, 2, 3})},
      {"none deleted", PlainArchive({}), PlainArchive({})},
      {"a foreign chunk behind the deleted one", PlainArchive({2, 5}, lone),
       [&] {
         ByteBuilder b;
         b.Raw(Kept({1, 3})).Raw(lone).Raw(Measurement(T(4), {SingleValues()}));
         // T5 stays in the file with its mark: behind the first deleted measurement, a foreign
         // chunk and what follows it are carried over as they are.
         return b.Raw(Measurement(T(5), {SingleValues()}, true)).Get();
       }()},
      // Its first chunk is no measurement: the deleted one stays.
      {"a project info in front", withProjectInfo, withProjectInfo},
      {"a foreign chunk first", withForeignFirst, withForeignFirst},
      {"a foreign chunk in front of the deleted one", [&] {
         ByteBuilder b;
         return b.Raw(Measurement(T(1), {SingleValues()})).Raw(lone).Raw(PlainArchive({1, 2})).Get();
       }(),
       [&] {
         ByteBuilder b;
         // Here the foreign chunk stands in front of the first deleted measurement, and both
         // deleted ones behind it go.
         return b.Raw(Measurement(T(1), {SingleValues()})).Raw(lone).Raw(Kept({3, 4, 5})).Get();
       }()},
      {"measurements of many sizes", sized(false), sized(true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.before);
    ASSERT_TRUE(reader.ArchivSetzen(archive.c_str()));
    reader.ChunksAufraeumen();
    // The whole file is compared, so a lost, doubled or shifted byte counts, not just a wrong
    // list.
    EXPECT_EQ(ReadAll(archive), c.after);
    EXPECT_EQ(OtherFiles(folder, archive), 0);
  }
  // Marking with compaction asked for.
  Put(PlainArchive({}));
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 5);
  CGtrChunkInfo t4 = *reader.EintragBeiIndex(3);
  // The 1 asks for compaction: the marked T4 is taken out of the file in the same call.
  ASSERT_TRUE(reader.ChunkLoeschen(&t4, 1));
  EXPECT_EQ(ReadAll(archive), Kept({1, 2, 3, 5}));
}

// An archive that starts with a project info is not compacted: with the
// switch off quietly, with it on the read of the first chunk says that it
// is no measurement. Marking with compaction asked for writes the mark alone.
TEST_F(Extraktor, AnArchiveThatStartsWithAProjectInfoIsNotCompacted) {
  using namespace archivefixture;
  ByteBuilder b;
  const Bytes before = b.Raw(ProjectInfo({{"a", "b"}})).Raw(PlainArchive({2})).Get();
  Put(before);
  ASSERT_TRUE(reader.ArchivSetzen(archive.c_str()));
  reader.ChunksAufraeumen();
  EXPECT_EQ(ReadAll(archive), before);
  EXPECT_FALSE(reader.IstOffen());

  // The report would otherwise wait for someone to close a box. Its text is kept and read below.
  AfxSetMessageBoxSuppressed(true);
  reader.ExceptionsWerfen(true);
  ASSERT_TRUE(reader.ArchivSetzen(archive.c_str()));
  reader.ChunksAufraeumen();
  // Both switches are set back before the edits that follow, which are judged by their results.
  reader.ExceptionsWerfen(false);
  AfxSetMessageBoxSuppressed(false);
  EXPECT_EQ(ReadAll(archive), before);
  EXPECT_EQ(Text(AfxGetLastMessageBoxText()), L"Invalid chunk 'All measurements' (NULL data) at 0");
  reader.ArchivSchliessen();
  EXPECT_EQ(OtherFiles(folder, archive), 0);

  // T4 is marked in place; T2 and T4 stay in the file.
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  // T2 is deleted, so the list is T1, T3, T4, T5 and T4 stands at 2.
  CGtrChunkInfo t4 = *reader.EintragBeiIndex(2);
  ASSERT_TRUE(reader.ChunkLoeschen(&t4, 1));
  const Bytes marked = ReadAll(archive);
  EXPECT_EQ(marked.size(), before.size());
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  EXPECT_EQ(reader.ArchivBesichtigen(), 3);
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"T1", L"T3", L"T5"}));
  reader.ArchivSchliessen();
  EXPECT_EQ(OtherFiles(folder, archive), 0);
}

TEST_F(Extraktor, APropertyEditOfEqualLengthChangesOnlyItsBytes) {
  Put(full.bytes);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  CGtrChunkInfo t5 = *reader.EintragBeiIndex(3);
  // Three characters where the stored serial S5 has two: the edit is refused and the file stays
  // untouched.
  t5.serial = L"S10";
  EXPECT_FALSE(reader.ChunkEigenschaftenManipulieren(&t5)) << "a longer serial does not fit";
  EXPECT_EQ(ReadAll(archive), full.bytes);
  // Every edit closes the archive: the path is given again.
  ASSERT_TRUE(reader.ArchivSetzen(archive.c_str()));
  t5.serial = L"S9";
  ASSERT_TRUE(reader.ChunkEigenschaftenManipulieren(&t5));
  const Bytes edited = ReadAll(archive);
  ASSERT_EQ(edited.size(), full.bytes.size());
  // Each changed byte has to be the digit of S5 turned into that of S9 and lie behind the start of
  // T5. The number of such bytes then shows that no copy of the serial was missed.
  int changed = 0;
  for (std::size_t i = 0; i < edited.size(); ++i)
    if (edited[i] != full.bytes[i]) {
      ++changed;
      EXPECT_EQ(full.bytes[i], '5');
      EXPECT_EQ(edited[i], '9');
      EXPECT_GT(i, full.measurements[4]);
    }
  // The fixed serial field and the serial of the data block.
  EXPECT_EQ(changed, 2);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  reader.ArchivBesichtigen();
  EXPECT_EQ(Text(reader.EintragBeiIndex(3)->serial), L"S9");
}

TEST_F(Extraktor, TheCommentIsCutToTheBytesTheFileReserves) {
  struct Case {
    const wchar_t* name;
    std::wstring comment;
    std::wstring stored;
  };
  const std::wstring ae(40, L'\u00e4');
  const Case cases[] = {
      {L"short", L"second", L"second" + std::wstring(24, L' ')},
      {L"long", std::wstring(40, L'x'), std::wstring(30, L'x')},
      // Two bytes a character: the 30 reserved bytes hold 15 of them.
      {L"two-byte characters", ae, std::wstring(15, L'\u00e4')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(full.bytes);
    ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
    ASSERT_EQ(reader.ArchivBesichtigen(), 4);
    CGtrChunkInfo t1 = *reader.EintragBeiIndex(0);
    // The edit below is given the path and opens the archive itself, so the reader's own hold on
    // it is let go first.
    reader.ArchivSchliessen();
    ASSERT_TRUE(reader.MessKommentarAendernInDatei(archive.c_str(), &t1, c.comment.c_str()));
    const Bytes changed = ReadAll(archive);
    EXPECT_EQ(changed.size(), full.bytes.size());
    ASSERT_TRUE(reader.ChunkExtrahierenAusFile(archive.c_str(), &t1));
    const std::wstring value = Text(reader.InfoChunk()->ZusatzInfo(L"Comment", L""));
    EXPECT_EQ(value, c.stored);
    EXPECT_EQ(OtherFiles(folder, archive), 0);
  }
  // T3 has no info store.
  Put(full.bytes);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  reader.ArchivBesichtigen();
  CGtrChunkInfo t3 = *reader.EintragBeiIndex(1);
  reader.ArchivSchliessen();
  EXPECT_FALSE(reader.MessKommentarAendernInDatei(archive.c_str(), &t3, L"x"));
  EXPECT_EQ(ReadAll(archive), full.bytes);
}

TEST_F(Extraktor, AFailedWriteLeavesTheArchiveAsItWas) {
  using Step = FileIO::CAtomicFile::Step;
  // An edit that is run again and again with a failure at another write each time. It says whether
  // it succeeded; an empty archive stands for writing a new file beside the full one.
  struct Operation {
    const char* name;
    Bytes archive;
    std::function<bool(CGtrExtraktor&, const std::wstring&)> run;
  };
  // Opens and indexes afresh for each run, as the edits before it closed the archive. It returns a
  // copy, and the index has to hold an entry i.
  const auto entry = [](CGtrExtraktor& r, const std::wstring& path, unsigned i) {
    r.ArchivOeffnen(path.c_str());
    r.ArchivBesichtigen();
    CGtrChunkInfo e = *r.EintragBeiIndex(i);
    return e;
  };
  const Operation operations[] = {
      {"mark", full.bytes,
       [&](CGtrExtraktor& r, const std::wstring& p) {
         CGtrChunkInfo e = entry(r, p, 1);
         return r.ChunkLoeschen(&e, 0);
       }},
      {"mark and compact", PlainArchive({}),
       [&](CGtrExtraktor& r, const std::wstring& p) {
         CGtrChunkInfo e = entry(r, p, 1);
         r.ChunkLoeschen(&e, 1);
         // Judged by the bytes on disk, since the mark alone would not be the whole edit. A failed
         // write has to leave out both the mark and the compaction.
         return ReadAll(p) == Kept({1, 3, 4, 5});
       }},
      {"undelete", full.bytes,
       [](CGtrExtraktor& r, const std::wstring& p) {
         r.ArchivSetzen(p.c_str());
         // T2 is the one deleted measurement of the full archive.
         return r.ChunksExhumieren() == 1;
       }},
      {"properties", full.bytes,
       [&](CGtrExtraktor& r, const std::wstring& p) {
         CGtrChunkInfo e = entry(r, p, 3);
         e.serial = L"S9";
         return r.ChunkEigenschaftenManipulieren(&e);
       }},
      {"comment", full.bytes,
       [&](CGtrExtraktor& r, const std::wstring& p) {
         CGtrChunkInfo e = entry(r, p, 0);
         return r.MessKommentarAendernInDatei(p.c_str(), &e, L"changed");
       }},
      {"data chunk", full.bytes,
       [&](CGtrExtraktor& r, const std::wstring& p) {
         CGtrChunkInfo e = entry(r, p, 0);
         r.ChunkExtrahieren(&e);
         r.InfoChunk()->ZusatzInfoAendern(L"K", L"xyz", true);
         const bool written = r.DatenChunkSchreibenInFile(p.c_str(), r.InfoChunk());
         // Closed before the bytes are read back, so that a rewrite still pending is in place.
         r.ArchivSchliessen();
         return written && ReadAll(p) != Bytes{};
       }},
  };
  const std::wstring fresh = folder / L"new.rdt";
  CGtrExtraktor other;
  other.Initialisieren(true);
  const std::wstring source = folder / L"source.rdt";
  // The source stays in the folder for the whole test, which is why one other file is expected
  // beside the archive below.
  ASSERT_TRUE(testsupport::WriteFileBytes(source, full.bytes));
  const Operation more[] = {
      {"a new archive", Bytes{},
       [&](CGtrExtraktor& r, const std::wstring& p) {
         CGtrChunkInfo e = entry(r, p, 1);
         r.ChunkExtrahieren(&e);
         DeleteFileW(fresh.c_str());
         if (!r.ArchivOeffnenLS(fresh.c_str(), true, true))
           return false;
         const bool written = r.DatenChunkSchreiben(r.MainChunk());
         // The new file takes its place on closing, so the write's own success is not enough.
         const bool closed = r.ArchivSchliessen();
         return written && closed && GetFileAttributesW(fresh.c_str()) != INVALID_FILE_ATTRIBUTES;
       }},
      {"data taken over", full.bytes,
       [&](CGtrExtraktor& r, const std::wstring& p) {
         other.ArchivOeffnen(source.c_str());
         other.ArchivBesichtigen();
         other.ChunkExtrahieren(other.EintragBeiIndex(1));
         CGtrChunkInfo e = entry(r, p, 1);
         r.ArchivOeffnenLS(p.c_str(), false, false);
         return r.ChunkDatenUebernehmen(&e, &other);
       }},
  };
  std::vector<const Operation*> all;
  for (const Operation& op : operations)
    all.push_back(&op);
  for (const Operation& op : more)
    all.push_back(&op);
  for (const Operation* each : all) {
    const Operation& op = *each;
    SCOPED_TRACE(op.name);
    // A new archive is written beside the full one, which it leaves alone.
    const Bytes& before = op.archive.empty() ? full.bytes : op.archive;
    bool succeeded = false;
    // Every write call counts; a measurement of many stores takes hundreds.
    for (int k = 1; k < 1000 && !succeeded; ++k) {
      Put(before);
      bool hit = false;
      {
        FailingAt seam(Step::Write, k);
        succeeded = op.run(reader, archive);
        hit = seam.Hit();
      }
      // Some edits leave the archive open. Closing it here, with the seam gone, must not put a
      // half-written file in place.
      reader.ArchivSchliessen();
      if (!hit)
        break;
      EXPECT_EQ(ReadAll(archive), before) << "write " << k;
      EXPECT_EQ(OtherFiles(folder, archive), 1) << "write " << k << ": only the source beside it";
      EXPECT_EQ(GetFileAttributesW(fresh.c_str()), INVALID_FILE_ATTRIBUTES) << "write " << k;
      // A run that met the failure does not count as a success, whatever it returned; otherwise
      // the loop would stop early.
      succeeded = false;
    }
    EXPECT_TRUE(succeeded) << "the edit without a failure";
    EXPECT_TRUE(op.archive.empty() ? GetFileAttributesW(fresh.c_str()) != INVALID_FILE_ATTRIBUTES
                                   : ReadAll(archive) != op.archive)
        << "the edit without a failure";
    DeleteFileW(fresh.c_str());
    Put(before);
    {
      FailingAt seam(Step::Flush, 1);
      op.run(reader, archive);
      // Closed inside the block this time, because an edit that leaves the archive open is flushed
      // when it closes.
      reader.ArchivSchliessen();
      EXPECT_TRUE(seam.Hit());
    }
    EXPECT_EQ(ReadAll(archive), before) << "the flush";
    EXPECT_EQ(OtherFiles(folder, archive), 1) << "the flush";
    EXPECT_EQ(GetFileAttributesW(fresh.c_str()), INVALID_FILE_ATTRIBUTES) << "the flush";
  }
}

// Closing puts the pending rewrite in place and says whether that worked:
// a writer that takes the close's word never reports a lost archive as written.
TEST_F(Extraktor, ClosingSaysWhetherThePendingRewriteTookTheArchivesPlace) {
  Put(full.bytes);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  // Closing an archive opened for reading counts as success, so false is left to mean a rewrite
  // that failed.
  EXPECT_TRUE(reader.ArchivSchliessen()) << "nothing pending";
  const std::wstring fresh = folder / L"new.rdt";
  struct Case {
    const char* what;
    bool failing;
    FailingAt::Step step;
    bool closes;
  } cases[] = {
      {"no failure", false, FailingAt::Step::Write, true},
      {"the flush", true, FailingAt::Step::Flush, false},
      {"the replace", true, FailingAt::Step::Replace, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
    ASSERT_EQ(reader.ArchivBesichtigen(), 4);
    ASSERT_TRUE(reader.ChunkExtrahieren(reader.EintragBeiIndex(1)));
    ASSERT_TRUE(reader.ArchivOeffnenLS(fresh.c_str(), true, true));
    ASSERT_TRUE(reader.DatenChunkSchreiben(reader.MainChunk()));
    bool closed = false;
    {
      // The seam is set after the chunk has been written and just before closing, so its first
      // flush or replace is the one closing makes. In the case without a failure none is
      // installed.
      std::optional<FailingAt> seam;
      if (c.failing)
        seam.emplace(c.step, 1);
      closed = reader.ArchivSchliessen();
    }
    EXPECT_EQ(closed, c.closes);
    // The new file exists exactly when closing said so, and the temporary one is gone either way.
    EXPECT_EQ(GetFileAttributesW(fresh.c_str()) != INVALID_FILE_ATTRIBUTES, c.closes);
    EXPECT_EQ(OtherFiles(folder, archive), c.closes ? 1 : 0) << "no temporary file left";
    if (c.closes) {
      ASSERT_TRUE(reader.ArchivOeffnen(fresh.c_str()));
      EXPECT_EQ(reader.ArchivBesichtigen(), 1);
      EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"T3"}));
      reader.ArchivSchliessen();
    }
    DeleteFileW(fresh.c_str());
  }
  EXPECT_EQ(ReadAll(archive), full.bytes);
}

TEST_F(Extraktor, DataTakenOverAreAppendedAndTheOldMeasurementMarked) {
  Put(full.bytes);
  const std::wstring source = folder / L"source.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(source, full.bytes));
  CGtrExtraktor other;
  other.Initialisieren(true);
  ASSERT_TRUE(other.ArchivOeffnen(source.c_str()));
  ASSERT_EQ(other.ArchivBesichtigen(), 4);
  ASSERT_TRUE(other.ChunkExtrahieren(other.EintragBeiIndex(3)));
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  // The entry is changed by the call: its position and result are those of the appended
  // measurement afterwards.
  CGtrChunkInfo t3 = *reader.EintragBeiIndex(1);
  ASSERT_TRUE(reader.ArchivOeffnenLS(archive.c_str(), false, false));
  ASSERT_TRUE(reader.ChunkDatenUebernehmen(&t3, &other));
  EXPECT_EQ(t3.position, full.bytes.size()) << "appended at the end";
  EXPECT_EQ(t3.result, 1u) << "the other's result";
  reader.ArchivSchliessen();
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  // Still four entries: the old T3 is marked and drops out, the appended one is listed last, under
  // its own type T3 but with the result and the info store taken from T5.
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"T1", L"T4", L"T5", L"T3"}));
  ASSERT_TRUE(reader.ChunkExtrahieren(reader.EintragBeiIndex(3)));
  EXPECT_EQ(reader.MainChunk()->Bewertung(), 1u);
  EXPECT_EQ(Text(reader.InfoChunk()->Serial()), L"S5") << "the other's info store";
  EXPECT_EQ(Count(L"Fehler"), 0);
}

TEST_F(Extraktor, AnArchiveHeldOpenByAnotherReaderIsNotEdited) {
  Put(full.bytes);
  CGtrExtraktor other;
  other.Initialisieren(true);
  ASSERT_TRUE(other.ArchivOeffnen(archive.c_str()));
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str())) << "two readers share the archive";
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  CGtrChunkInfo t1 = *reader.EintragBeiIndex(0);
  // Reading is shared, changing is not: while another reader has the file open, neither the edit
  // nor an opening for writing goes through.
  EXPECT_FALSE(reader.ChunkLoeschen(&t1, 1));
  EXPECT_FALSE(reader.ArchivOeffnenLS(archive.c_str(), false, false));
  other.ArchivSchliessen();
  EXPECT_EQ(ReadAll(archive), full.bytes);
  EXPECT_EQ(OtherFiles(folder, archive), 0);
  // While one edits, a second writer fails too.
  ASSERT_TRUE(reader.ArchivOeffnenLS(archive.c_str(), false, false));
  EXPECT_FALSE(other.ArchivOeffnenLS(archive.c_str(), false, false));
  EXPECT_FALSE(other.ArchivOeffnen(archive.c_str()));
  reader.ArchivSchliessen();
  // Fills the folder's path up to 260 characters, with which the terminating null goes beyond
  // MAX_PATH, and expects the opening to be refused. The folder's own path has to be shorter than
  // that.
  EXPECT_FALSE(reader.ArchivOeffnenLS((std::wstring(260 - folder.Path().size(), L'a').insert(0, folder.Path())).c_str(), true, true));
}

TEST_F(Extraktor, RawCopiesKeepALargeEnoughBufferAndRefuseALengthBeyondTheFile) {
  Put(full.bytes);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  ASSERT_EQ(reader.ArchivBesichtigen(), 4);
  const CGtrChunkInfo* t5 = reader.EintragBeiIndex(3);
  // T5 is the last chunk, so its length is what is left of the file behind its start.
  const int length = static_cast<int>(full.bytes.size() - t5->position);
  int capacity = length + 10;
  std::uint8_t* buffer = new std::uint8_t[capacity];
  std::uint8_t* const given = buffer;
  EXPECT_EQ(reader.InSpeicherKopieren(t5->position, &buffer, capacity), length);
  EXPECT_EQ(buffer, given);
  EXPECT_EQ(capacity, length + 10);
  EXPECT_TRUE(std::equal(buffer, buffer + length, full.bytes.begin() + static_cast<std::ptrdiff_t>(t5->position)));
  delete[] buffer;
  reader.ArchivSchliessen();
  Bytes cut = full.bytes;
  // One byte less makes the length in T5's header reach beyond the file.
  cut.resize(cut.size() - 1);
  Put(cut);
  ASSERT_TRUE(reader.ArchivOeffnen(archive.c_str()));
  buffer = nullptr;
  capacity = 0;
  // The length is refused before a buffer is made: the null pointer stays null and there is
  // nothing to release.
  EXPECT_THROW(reader.InSpeicherKopieren(full.measurements[4], &buffer, capacity), int);
  EXPECT_EQ(buffer, nullptr);
  reader.ArchivSchliessen();
  // With no archive open the call throws as well.
  EXPECT_THROW(reader.InSpeicherKopieren(0, &buffer, capacity), int);
}

}  // namespace gtrextraktortest
