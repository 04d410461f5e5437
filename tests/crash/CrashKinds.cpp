/*
 * Builds, writes and recognises the files that the crash test leaves behind when it kills a
 * writer. Each kind lays down state 0 in Prepare, moves the file to state n in Write, and has
 * Identify read the file back and return its state, or -1 with a reason. The content of a state
 * follows from its number alone, so Identify can take the number from the file, build the expected
 * content again and compare. Kinds that override SetUpWriter need it before Write, because it
 * makes the objects that Write uses. MakeKind turns a name from KindNames into a fresh kind.
 */
#include "CrashKinds.h"

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/Module.h>
#include <cadrimo/ModuleMaker.h>
#include <cadrimo/TestState.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <pellarin/pellarin.h>
#include <tobrekk/tobrekk.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "support/ArchiveFixture.h"
#include "support/ResultSpectrum.h"
#include "support/TextBytes.h"
#include "varnholt/varnholt.h"

namespace crash {

namespace {

using archivefixture::Bytes;
using archivefixture::Identity;
using testsupport::ByteBuilder;

// Narrows character by character without a code page, which is enough for the ASCII serials, ids
// and values handled here.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The archive at path opened by a reader of its own and listed; false when
// it does not open.
bool OpenedAndListed(CGtrExtraktor& reader, const std::wstring& path) {
  reader.Initialisieren(true);
  if (!reader.ArchivOeffnen(CString(path.c_str())))
    return false;
  // Callers count entries or fetch them by index only after this listing.
  reader.ArchivBesichtigen();
  return true;
}

// The seams of the planted fault: nothing fails, the target is written in
// place.
class CInPlaceSeam : public FileIO::CAtomicFile::IFaultSeam {
public:
  bool Fails(FileIO::CAtomicFile::Step) override { return false; }
  bool WritesInPlace() override { return true; }
};

// The appender has a seam interface of its own. The glue kind plants this one, the sea and learn
// kinds plant the one above.
class CInPlaceAppend : public CArchivAnhaengen::IFehlerNaht {
public:
  bool Scheitert(CArchivAnhaengen::Schritt) override { return false; }
  bool SchreibtNeuAmOrt() override { return true; }
};

// The setters get the addresses of these objects, so they have static lifetime and stay valid for
// every write that follows the planting.
CInPlaceSeam g_inPlace;
CInPlaceAppend g_inPlaceAppend;

// ---------------------------------------------------------------- a sea

// A sea of many entries, every one of them telling the state it belongs to.
class CSeaKind : public CKind {
public:
  // With "Round" and "End" a complete sea has 1502 entries, the number that Identify asks for.
  static constexpr int kEntries = 1500;

  const char* Name() const override { return "sea"; }
  std::wstring Target(const std::wstring& folder) const override { return folder + L"Bench.sea"; }
  // Every write sets all entries anew and needs no particular state before it, so the states can
  // count on for practically as long as the writer lives.
  int Cycle() const override { return 1 << 30; }
  int KillWindowMs() const override { return 200; }
  bool Plantable() const override { return true; }
  // The child calls this after SetUpWriter and before its first write, so no round of a planted
  // run is written the normal way.
  bool PlantFault() override {
    FileIO::CAtomicFile::SetFaultSeam(&g_inPlace);
    return true;
  }

  // Round and entry number both go into the text, so an entry left from another round or put under
  // a wrong id does not compare equal. Value(2, 20) gives: 2 20 "Kanal 3" 82.5, from 20 % 17 = 3
  // and 2 * 31 + 20 = 82.
  static CString Value(int n, int i) {
    CString text;
    text.Format(L"%d %d \"Kanal %d\" %d.5", n, i, i % 17, n * 31 + i);
    return text;
  }
  // Each round sets the same ids, so the number of entries stays the same. "Round" is set first
  // and "End" last, both with the number of the round.
  static void Fill(CResourceSea& sea, int n) {
    CString round;
    round.Format(L"%d", n);
    sea.SetLine(L"Round", round);
    for (int i = 0; i < kEntries; ++i) {
      CString id;
      id.Format(L"Value%04d", i);
      sea.SetLine(id, Value(n, i));
    }
    sea.SetLine(L"End", round);
  }

  bool Prepare(const std::wstring& folder) override {
    // An old target would bring its own entries into the new sea, so it is removed first.
    DeleteFileW(Target(folder).c_str());
    CResourceSea sea;
    if (!sea.Create(Target(folder).c_str()))
      return false;
    Fill(sea, 0);
    return sea.UpdateFile();
  }

  bool SetUpWriter(const std::wstring& folder) override {
    m_sea = std::make_unique<CResourceSea>();
    return m_sea->Create(Target(folder).c_str());
  }

  // The sea stays open from round to round. All entries are changed before the single UpdateFile,
  // whose result tells whether the round counts as done.
  bool Write(const std::wstring&, int n) override {
    Fill(*m_sea, n);
    return m_sea->UpdateFile();
  }

  int Identify(const std::wstring& folder, std::string& why) override {
    CResourceSea sea;
    if (!sea.Create(Target(folder).c_str(), true)) {
      why = "the sea does not open";
      return -1;
    }
    CString text;
    if (sea.GetLine(L"Round", text) < 0) {
      why = "no entry Round";
      return -1;
    }
    // The number found here is only a claim: the entry count, each value and "End" are then
    // checked against it. A file with "Round" 8 and one value of round 7 is refused.
    const int n = _wtoi(text);
    // Checked separately because the loop below asks only for known ids and would not notice extra
    // entries.
    if (sea.NrEntries() != static_cast<std::size_t>(kEntries + 2)) {
      why = "entries: " + std::to_string(sea.NrEntries());
      return -1;
    }
    for (int i = 0; i < kEntries; ++i) {
      CString id;
      id.Format(L"Value%04d", i);
      if (sea.GetLine(id, text) < 0 || text != Value(n, i)) {
        why = "entry " + Narrow(id.GetString()) + " is '" + Narrow(text.GetString()) + "'";
        return -1;
      }
    }
    if (sea.GetLine(L"End", text) < 0 || _wtoi(text) != n) {
      why = "the entry End is not of round " + std::to_string(n);
      return -1;
    }
    return n;
  }

private:
  // Made by SetUpWriter and used by Write without a check. Prepare and Identify work with local
  // seas instead.
  std::unique_ptr<CResourceSea> m_sea;
};

// ---------------------------------------------------------------- a learn file

std::int64_t CrashLearnNow() { return 1800000000; }

// A history file of learned values and curves. It is checked by filling a second store for the
// same round and comparing the written form of both.
class CLearnKind : public CKind {
public:
  const char* Name() const override { return "learn"; }
  std::wstring Target(const std::wstring& folder) const override { return folder + L"History\\Gearbox.ma"; }
  int Cycle() const override { return 1 << 30; }
  int KillWindowMs() const override { return 200; }
  bool Plantable() const override { return true; }
  bool PlantFault() override {
    FileIO::CAtomicFile::SetFaultSeam(&g_inPlace);
    return true;
  }

  // Learned single values and curves whose numbers tell the state.
  static void Fill(CTobrekkLearnStore& learn, int n) {
    // The tables are emptied first, so the result depends on n alone and not on what the store
    // held before.
    learn.LearnedSingleValue().clear();
    learn.LearnedSigCurveMap().clear();
    for (int i = 0; i < 400; ++i)
      learn.LearnedSingleValue()[QClavis(1, 1000, 2, 3, i + 1, 5)] =
          TobrekkLearnSValue(-1, static_cast<std::uint32_t>(n + 1), 1, static_cast<float>(n) + 0.25f * i,
                             static_cast<float>(n) * i);
    // Curve and sample number are mixed into each sample: in round 3, sample 5 of curve 2 is 3 +
    // 20005 = 20008. A swapped curve or a shifted sample therefore changes the bytes.
    std::vector<float> samples(2048);
    for (int c = 0; c < 6; ++c) {
      for (std::size_t s = 0; s < samples.size(); ++s)
        samples[s] = static_cast<float>(n) + static_cast<float>(c * 10000 + s);
      TobrekkLearnCurve curve;
      curve.Average().ImportData(samples.data(), static_cast<std::uint32_t>(samples.size()), 0.5f,
                                 CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
      curve.SqAverage().ImportData(samples.data(), static_cast<std::uint32_t>(samples.size()), 0.5f,
                                   CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
      // The count is one above the round, so that round 0 still has a count of 1. Identify takes
      // the 1 off again, using the count of the first single value.
      curve.Count() = static_cast<std::uint32_t>(n + 1);
      learn.LearnedSigCurveMap()[QClavis(1, 1000, 2, 3, c + 1, 6)] = curve;
    }
  }

  // Writes the tables into memory with the same routine that fills the file, so two stores can be
  // compared byte by byte without going through their members.
  static Bytes Image(const CTobrekkLearnStore& learn) {
    CMemFile file;
    learn.WriteLearnTables(file);
    return archivefixture::FileBytes(file);
  }

  bool WriteState(const std::wstring& folder, int n) {
    Fill(*m_learn, n);
    // The history file is opened and finished by WriteHistoryFile; the callback only supplies the
    // tables.
    return TobrekkSequencer::WriteHistoryFile(CString(Target(folder).c_str()),
                                              [this](CFile& file) { return m_learn->WriteLearnTables(file); });
  }

  // The setup comes first because WriteState needs the learn store. The seas it opened are cleaned
  // up again at the end, while the learn store is kept for the next call.
  bool Prepare(const std::wstring& folder) override {
    if (!SetUpWriter(folder))
      return false;
    DeleteFileW(Target(folder).c_str());
    const bool written = WriteState(folder, 0);
    CSeaBase::Cleanup();
    return written;
  }

  bool SetUpWriter(const std::wstring& folder) override {
    // A fixed clock keeps any time in the tables the same in the writer and in the process that
    // compares them.
    TobrekkSetLearnClock(CrashLearnNow);
    // The history folder lies below the folder of the seas, the working
    // folder of seas in memory.
    SetCurrentDirectoryW(folder.c_str());
    // Seas left from an earlier setup in this process are dropped before new ones are opened, so
    // Prepare can be called again for each run.
    CSeaBase::Cleanup();
    if (!CSeaBase::InitMemoryOnly())
      return false;
    if (!m_learn)
      m_learn = std::make_unique<CTobrekkLearnStore>(m_values, -1);
    return true;
  }

  bool Write(const std::wstring& folder, int n) override { return WriteState(folder, n); }

  int Identify(const std::wstring& folder, std::string& why) override {
    CFile file;
    if (!file.Open(Target(folder).c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
      why = "the learn file does not open";
      return -1;
    }
    CTobrekkValueStore values;
    CTobrekkLearnStore read(values, -1);
    if (!TobrekkSequencer::ReadLearnHistory(file, {&read})) {
      why = "the learn file does not read";
      return -1;
    }
    // Reading the tables alone would not notice a rest behind them, such as the tail of a longer
    // file that was overwritten in place.
    if (file.GetPosition() != file.GetLength()) {
      why = "bytes behind the learn tables";
      return -1;
    }
    file.Close();
    auto first = read.LearnedSingleValue().find(QClavis(1, 1000, 2, 3, 1, 5));
    if (first == read.LearnedSingleValue().end()) {
      why = "the first learned value is missing";
      return -1;
    }
    // The inverse of the count written by Fill: a count of 8 means round 7. The comparison of the
    // images below then decides whether the whole file belongs to it.
    const int n = static_cast<int>(first->second.Count()) - 1;
    CTobrekkValueStore expectedValues;
    CTobrekkLearnStore expected(expectedValues, -1);
    Fill(expected, n);
    if (Image(read) != Image(expected)) {
      why = "the learn tables differ from those of round " + std::to_string(n);
      return -1;
    }
    return n;
  }

private:
  // Declared before the learn store that is built on it, so the learn store is destroyed first.
  CTobrekkValueStore m_values;
  std::unique_ptr<CTobrekkLearnStore> m_learn;
};

// ---------------------------------------------------------------- archives

// Measurements of a spectrum each, large enough that a rewrite takes many
// writes.
Identity Unit(int i, const std::string& serial) {
  // Starts from the fixture's measurement i and replaces what the states must control: the serial
  // is given by the caller and the properties are cleared.
  Identity m = archivefixture::T(i);
  m.serial = serial;
  m.properties = 0;
  return m;
}

// Gives the prefix and four digits, so Serial('P', 7) is "P0007" and all serials have the same
// length. Numbers repeat after 9999: 10000 would give "P0000" again.
std::string Serial(char prefix, int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%04d", prefix, n % 10000);
  return text;
}

// Kept from one kill to the next: the spectra are large.
Bytes UnitBytes(int i, const std::string& serial, int samples, bool deleted = false) {
  // The key must hold every argument that changes the bytes. Without the deleted flag, a marked
  // measurement could be answered with the unmarked one.
  static std::map<std::tuple<int, std::string, int, bool>, Bytes> made;
  const auto key = std::make_tuple(i, serial, samples, deleted);
  auto found = made.find(key);
  if (found != made.end())
    return found->second;
  // Keeps the memory bounded as new serials keep coming. Emptying happens before the new entry is
  // made, so the entry returned below is not lost.
  if (made.size() > 200)
    made.clear();
  const Identity m = Unit(i, serial);
  return made[key] = archivefixture::Measurement(
             m, {archivefixture::InfoStore(Serial('S', i)), archivefixture::OneSpectrum(samples, false)}, deleted);
}

// The serials the archive reader lists, each measurement loaded.
bool ListSerials(const std::wstring& path, std::vector<std::string>& serials, std::string& why) {
  CGtrExtraktor reader;
  if (!OpenedAndListed(reader, path)) {
    why = "the archive does not open";
    return false;
  }
  for (POSITION at = reader.StartEintraege(); at;) {
    CGtrChunkInfo* entry = reader.NaechsterEintrag(at);
    // Loading the content finds damage inside a measurement that the listing alone could pass
    // over.
    if (!reader.ChunkExtrahieren(entry)) {
      why = "measurement " + Narrow(entry->serial.GetString()) + " does not load";
      // The archive is closed on this way out too, since callers go on to read the same file. The
      // serials collected so far stay in the list.
      reader.ArchivSchliessen();
      return false;
    }
    serials.push_back(Narrow(entry->serial.GetString()));
  }
  reader.ArchivSchliessen();
  return true;
}

// Compaction: state n is the archive without its first n measurements.
// Each round marks the first one left deleted and compacts.
class CCompactKind : public CKind {
public:
  static constexpr int kUnits = 40;
  static constexpr int kSamples = 30000;

  const char* Name() const override { return "compact"; }
  std::wstring Target(const std::wstring& folder) const override { return folder + L"Compact.rdt"; }
  // The last state is 38, which still leaves the measurements 39 and 40. The archive is thus not
  // emptied, and Identify can rely on a first serial.
  int Cycle() const override { return kUnits - 2; }
  int KillWindowMs() const override { return 400; }

  // Holds the measurements n + 1 to 40. With marked given, that one is written as deleted:
  // State(3, 4) starts with a marked C0004, while the default -1 matches none.
  static Bytes State(int n, int marked = -1) {
    ByteBuilder b;
    for (int i = n + 1; i <= kUnits; ++i)
      b.Raw(UnitBytes(i, Serial('C', i), kSamples, i == marked));
    return b.Get();
  }

  bool Prepare(const std::wstring& folder) override { return WriteFileBytes(Target(folder), State(0)); }

  // The state number is not needed: each call removes the first measurement left, so state n is
  // reached only by n writes starting from state 0.
  bool Write(const std::wstring& folder, int) override {
    CGtrExtraktor reader;
    if (!OpenedAndListed(reader, Target(folder)) || reader.AnzahlEintraege() <= 0)
      return false;
    // Works on a copy, so the deletion does not depend on an entry inside the reader's own list.
    CGtrChunkInfo first = *reader.EintragBeiIndex(0);
    return reader.ChunkLoeschen(&first, 1);
  }

  int Identify(const std::wstring& folder, std::string& why) override {
    std::vector<std::string> serials;
    if (!ListSerials(Target(folder), serials, why))
      return -1;
    if (serials.empty()) {
      why = "no measurement left";
      return -1;
    }
    // The number behind the prefix is that of the first measurement left, so C0005 means that four
    // are gone. Two files give this result: the compacted State(4), and State(3, 4), where the
    // kill came after the mark and before the compaction. Both are valid; n = 0 has no mark before
    // it.
    const int n = std::atoi(serials.front().c_str() + 1) - 1;
    const Bytes bytes = ReadFileBytes(Target(folder));
    // Marked and not yet compacted lists as compacted.
    if (bytes == State(n) || (n > 0 && bytes == State(n - 1, n)))
      return n;
    why = "the archive is neither state " + std::to_string(n) + " nor its mark (" + std::to_string(bytes.size()) +
          " bytes)";
    return -1;
  }
};

// A property edit: state n gives the last measurement the serial n.
class CPropertyKind : public CKind {
public:
  static constexpr int kUnits = 12;
  static constexpr int kSamples = 60000;

  const char* Name() const override { return "property"; }
  std::wstring Target(const std::wstring& folder) const override { return folder + L"Property.rdt"; }
  // The serial has four digits, so this is the last state with a number of its own. State 10000
  // would look like state 0.
  int Cycle() const override { return 9999; }
  int KillWindowMs() const override { return 300; }

  // The first eleven measurements carry P0000 in every state and only the twelfth changes. An edit
  // that touches one of the others is found by the byte comparison.
  static Bytes State(int n) {
    ByteBuilder b;
    for (int i = 1; i < kUnits; ++i)
      b.Raw(UnitBytes(i, Serial('P', 0), kSamples));
    return b.Raw(UnitBytes(kUnits, Serial('P', n), kSamples)).Get();
  }

  bool Prepare(const std::wstring& folder) override { return WriteFileBytes(Target(folder), State(0)); }

  bool Write(const std::wstring& folder, int n) override {
    CGtrExtraktor reader;
    if (!OpenedAndListed(reader, Target(folder)) || reader.AnzahlEintraege() != kUnits)
      return false;
    // The serial is changed in a copy, which then tells the extractor both which measurement is
    // meant and what it should become.
    CGtrChunkInfo last = *reader.EintragBeiIndex(kUnits - 1);
    last.serial = CString(Serial('P', n).c_str());
    return reader.ChunkEigenschaftenManipulieren(&last);
  }

  int Identify(const std::wstring& folder, std::string& why) override {
    std::vector<std::string> serials;
    if (!ListSerials(Target(folder), serials, why))
      return -1;
    if (serials.size() != static_cast<std::size_t>(kUnits)) {
      why = "measurements: " + std::to_string(serials.size());
      return -1;
    }
    // The last serial names the state, P0042 giving 42. The whole file must then equal that state,
    // so a new serial in an otherwise damaged archive does not pass.
    const int n = std::atoi(serials.back().c_str() + 1);
    if (ReadFileBytes(Target(folder)) != State(n)) {
      why = "the archive is not that of serial " + serials.back();
      return -1;
    }
    return n;
  }
};

// Gluing: state n is the target with n archives glued, the sources taken in
// turn. Each source spans several pieces of the copy, so that a kill can
// tear an append.
class CGlueKind : public CKind {
public:
  static constexpr int kSources = 3;
  static constexpr int kSamples = 600000;

  const char* Name() const override { return "glue"; }
  std::wstring Target(const std::wstring& folder) const override { return folder + L"T\\M_.rdt"; }
  // Each state is longer than the one before by a whole source, so the cycle is kept short: 12
  // states use each of the three sources four times.
  int Cycle() const override { return 12; }
  int KillWindowMs() const override { return 60; }
  bool Plantable() const override { return true; }
  bool PlantFault() override {
    CArchivAnhaengen::SetFehlerNaht(&g_inPlaceAppend);
    return true;
  }

  // States count from 1 and sources from 0: states 1, 4, 7 and 10 take source0, states 2, 5, 8 and
  // 11 take source1.
  static std::wstring Source(const std::wstring& folder, int n) {
    return folder + L"in\\source" + std::to_wstring((n - 1) % kSources) + L".rdt";
  }
  // The sources differ in measurement number, serial and length (600000, 600001 and 600002
  // samples), so one glued twice or out of turn changes the bytes.
  static Bytes SourceBytes(int n) {
    const int s = (n - 1) % kSources;
    return UnitBytes(s + 1, Serial('G', s), kSamples + s);
  }
  static Bytes State(int n) {
    ByteBuilder b;
    for (int i = 1; i <= n; ++i)
      b.Raw(SourceBytes(i));
    return b.Get();
  }

  bool Prepare(const std::wstring& folder) override {
    // The results are not looked at, because the folders may be there from an earlier run. A
    // folder that is really missing shows when the sources are written.
    CreateDirectoryW((folder + L"T").c_str(), nullptr);
    CreateDirectoryW((folder + L"in").c_str(), nullptr);
    for (int n = 1; n <= kSources; ++n)
      if (!WriteFileBytes(Source(folder, n), SourceBytes(n)))
        return false;
    // State 0 is the missing target, not an empty file: the first glue creates it.
    DeleteFileW(Target(folder).c_str());
    return true;
  }

  bool SetUpWriter(const std::wstring& folder) override {
    // No one is there to answer a message box in the child, and an open one would hold up the
    // writer.
    AfxSetMessageBoxSuppressed(true);
    if (!CSeaBase::InitMemoryOnly())
      return false;
    m_module.reset(CModuleMaker::CreateModule(L"CDialogModule", L"CGtrFilerModuleDialog=Filer", L"Filer", L"", 3,
                                              nullptr, &m_dispatcher));
    auto* dialogModule = dynamic_cast<CDialogModule*>(m_module.get());
    if (!dialogModule || !dialogModule->Dialog())
      return false;
    // The cast is unchecked and relies on the dialog class named in the CreateModule call above.
    // If one is changed, the other must follow.
    m_filer = static_cast<CGtrFilerModuleDialog*>(dialogModule->Dialog());
    m_filer->m_zielVerzeichnis = CString((folder + L"T\\").c_str());
    // Everything goes into one file, so all sources end up in the single target that Identify
    // reads.
    m_filer->m_sortierung = CGtrFilerModuleDialog::AllesInEineDatei;
    m_filer->m_aktiv = true;
    return true;
  }

  bool Write(const std::wstring& folder, int n) override {
    return m_filer->EineDateiKleben(CString(Source(folder, n).c_str()), false) == 1;
  }

  int Identify(const std::wstring& folder, std::string& why) override {
    const std::wstring target = Target(folder);
    // A kill before the first append leaves no target, which is a valid state 0 and not an error.
    if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES)
      return 0;
    std::uint64_t cut = 0;
    {
      // The next writer's open: a torn tail is cut off.
      CArchivAnhaengen next;
      if (!next.Oeffnen(CString(target.c_str()))) {
        why = "the target does not open for appending";
        return -1;
      }
      // Must be read before the close. A cut is no failure: it is counted, and the file must then
      // equal a whole number of glued sources.
      cut = next.Abgeschnitten();
      if (cut > 0)
        ++repaired;
      next.Schliessen();
    }
    std::vector<std::string> serials;
    if (!ListSerials(target, serials, why))
      return -1;
    // The number of measurements gives the state: with 5 listed, the file must hold the sources 0,
    // 1, 2, 0, 1 in this order. The bytes are read after the repair, so a torn tail no longer
    // counts.
    const int n = static_cast<int>(serials.size());
    const Bytes bytes = ReadFileBytes(target);
    if (bytes != State(n)) {
      // Sixteen bytes take three characters each, 48 in all, and fit with the closing zero. Each
      // call may write four: two digits, a blank and the zero that the next call overwrites.
      char head[64] = "";
      for (std::size_t i = 0; i < 16 && i < bytes.size(); ++i)
        std::snprintf(head + 3 * i, 4, "%02x ", bytes[i]);
      why = "the " + std::to_string(n) + " measurements of the target are not those glued (" +
            std::to_string(bytes.size()) + " bytes, " + std::to_string(cut) + " cut off at the open, first bytes " +
            head + ")";
      return -1;
    }
    return n;
  }

private:
  // Declared before the module that is connected to it, so it is destroyed later.
  CCommandDispatcher m_dispatcher;
  std::unique_ptr<CModule> m_module;
  // Belongs to the dialog module in m_module and is null until SetUpWriter has succeeded.
  CGtrFilerModuleDialog* m_filer = nullptr;
};

// The storage module: state n is the archive of the test object S1 written
// by it, with the single value n + 0.5 and a spectrum of level n. The parent
// writes the same measurement with a module of its own to know its bytes.
class CStorageKind : public CKind {
public:
  static constexpr std::uint32_t kSamples = 100000;

  const char* Name() const override { return "storage"; }
  std::wstring Target(const std::wstring& folder) const override { return folder + L"Archive S1.rdt"; }
  int Cycle() const override { return 1 << 30; }
  int KillWindowMs() const override { return 300; }

  // The archive is closed while its module still exists, since the next call deletes it together
  // with the root's other modules. The disk space check is set for the whole class and is
  // therefore taken back even without a module.
  ~CStorageKind() override {
    if (m_module) {
      m_module->Extraktor()->ArchivSchliessen();
      m_root.SubModules().DeleteAllModules();
    }
    CStorageModule::SetDiskSpaceCheck(nullptr);
  }

  bool Prepare(const std::wstring& folder) override {
    DeleteFileW(Target(folder).c_str());
    // The setup is done once per object. Later calls keep the module and only write state 0 again.
    if (!m_module && !SetUpWriter(folder))
      return false;
    return Write(folder, 0);
  }

  bool SetUpWriter(const std::wstring& folder) override {
    AfxSetMessageBoxSuppressed(true);
    CSeaBase::Cleanup();
    if (!CSeaBase::InitMemoryOnly())
      return false;
    // The names of modes, instruments and channels, and what is archived.
    const std::string tables =
        "<DbDesign.CacheVersion>: 216\r\n<DbDesign.CacheMinorVersion>: 1\r\n"
        "<TMode>: {\r\n\t1 M1\r\n}\r\n<TInstrument>: {\r\n\t1001 Value\r\n\t2500 Spectrum\r\n}\r\n"
        "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
        "<TIpParamAndStore>: {\r\n\t1 1001 3 -1 11 -1 0 0 0 1 0\r\n}\r\n";
    CLake lake;
    if (!lake.read(reinterpret_cast<const unsigned char*>(tables.data()), tables.size()))
      return false;
    // The tables must be in place before the parameter server reads them in the next step.
    CParameterLake::Lake() = lake;
    if (!CQtParamServer::Object().ReadTablesFromCandidateLake())
      return false;
    m_folder = folder;
    CSeaBase::ApplicationSea()->LookupSetString(L"Store-Directory", CString(folder.c_str()));
    // A spectrum stored as it is and kept: the archive takes many writes.
    CSeaBase::ApplicationSea()->LookupSetBool(L"Storage-VectorCompression", false);
    CSeaBase::ApplicationSea()->LookupSetInt(L"Store-Optionen", 1, 0);
    // The module takes its results from the registered store, so what Write inserts into m_values
    // is what gets archived.
    CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &m_values);
    McSetSerial(L"S1");
    McSetType(L"T1");
    McSetBaseType(L"B1");
    McSetSpeicherstrategie(1);
    // Fixed, like the serial and types above, because child and parent write at different moments
    // and their archives are compared byte by byte.
    McSetInsertCandidateTime(CTime(2024, 3, 5, 7, 8, 9));
    // Makes the writing independent of how much room the disk of the test machine has.
    CStorageModule::SetDiskSpaceCheck([](const wchar_t*, std::uint32_t) { return true; });
    m_root.ConnectCommandDispatcher(&m_dispatcher);
    m_root.Create(L"Root", nullptr);
    m_module = new CStorageModule;
    m_module->SetUserIfName(L"Storage");
    m_module->Create(L"Store", &m_root);
    // From here on the root owns the module, and m_module is only a pointer to it.
    m_root.AddModule(m_module);
    m_module->PostCreate();
    return true;
  }

  bool Write(const std::wstring& folder, int n) override {
    // The child stays in one folder, but the parent switches between the target folder and the
    // reference folder, so the setting follows each change.
    if (folder != m_folder)
      CSeaBase::ApplicationSea()->LookupSetString(L"Store-Directory", CString(folder.c_str()));
    m_folder = folder;
    // Instrument and channel numbers here and below must be among those in the tables of
    // SetUpWriter: 2500 for the spectrum, 1001 for the single value, 3 for the channel.
    const QClavis spectrum(1, 2500, 3, -1, 11, -1);
    const CMeasuringResultLimitCurve curve = testsupport::LevelSpectrum(spectrum, static_cast<float>(n), kSamples);
    m_values.InsertSigCurve(spectrum, curve, 1);
    CMeasuringResultLimitScalar value(static_cast<float>(n) + 0.5f);
    value.clavis() = QClavis(1, 1001, 3, -1, 11, -1).idx;
    value.Unit() = CMeasuringUnit(cuVolt);
    m_values.Insert(value, 1);
    // The results must be in the store before these commands run. The archive name is checked only
    // after the candidate has been removed, and it shows whether the file went to the expected
    // target.
    m_dispatcher.ProcessCommand(mcInsertCandidate, 0, nullptr, L"T1");
    m_dispatcher.ProcessCommand(mcRemoveCandidate, 0, nullptr, nullptr);
    return CSeaBase::MessagesSea()->LookupGetString(L"ArchiveName", 0, CString()) == CString(Target(folder).c_str());
  }

  int Identify(const std::wstring& folder, std::string& why) override {
    CGtrExtraktor reader;
    if (!OpenedAndListed(reader, Target(folder)) || reader.AnzahlEintraege() != 1 ||
        !reader.ChunkExtrahieren(reader.EintragBeiIndex(0))) {
      why = "the archive does not read as one measurement";
      return -1;
    }
    CEzakeweStore* values = reader.EzakeweChunk();
    if (!values || values->Anzahl() != 1) {
      why = "the single values are missing";
      reader.ArchivSchliessen();
      return -1;
    }
    // The half is cut off by the conversion: 7.5 gives round 7.
    const int n = static_cast<int>(values->EintragWert(0));
    reader.ArchivSchliessen();
    // The same measurement written by the parent's own module.
    const std::wstring reference = folder + L"reference\\";
    CreateDirectoryW(reference.c_str(), nullptr);
    // A process that identifies without having prepared has no module yet and makes one here,
    // already set to the reference folder.
    if (!m_module)
      SetUpWriter(reference);
    // This write leaves the store directory at the reference folder. The next Prepare sets it
    // back, because its folder then differs from m_folder.
    if (!Write(reference, n)) {
      why = "the reference archive could not be written";
      return -1;
    }
    if (ReadFileBytes(Target(folder)) != ReadFileBytes(Target(reference))) {
      why = "the archive differs from that of round " + std::to_string(n);
      return -1;
    }
    return n;
  }

private:
  std::wstring m_folder;
  // The order of these members matters: the root goes first at the end, then the dispatcher it is
  // connected to, then the values.
  CTobrekkValueStore m_values;
  CCommandDispatcher m_dispatcher;
  CModule m_root;
  CStorageModule* m_module = nullptr;
};

}  // namespace

// Each name must also be known to MakeKind, so a new kind has to be entered in both places.
std::vector<std::string> KindNames() { return {"sea", "learn", "compact", "property", "storage", "glue"}; }

// An unknown name gives null, which the child answers by ending with exit code 2 before it touches
// any file.
std::unique_ptr<CKind> MakeKind(const std::string& name) {
  if (name == "sea")
    return std::make_unique<CSeaKind>();
  if (name == "learn")
    return std::make_unique<CLearnKind>();
  if (name == "compact")
    return std::make_unique<CCompactKind>();
  if (name == "property")
    return std::make_unique<CPropertyKind>();
  if (name == "storage")
    return std::make_unique<CStorageKind>();
  if (name == "glue")
    return std::make_unique<CGlueKind>();
  return nullptr;
}

}  // namespace crash
