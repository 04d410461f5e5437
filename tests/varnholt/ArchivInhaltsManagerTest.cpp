// The archive content manager: the boxes that indexing the whole archive
// built from the layouts gives, re-indexing without duplicates, the
// measurements it drops, the time zone of one measurement, the progress
// window from 10 measurements, the load filter from service ids, the loading
// with its maximum per box, its archive order and its one spectrogram, and
// the order by archive against the literal rule.

#include <gtest/gtest.h>

#include <fannulo/PrWin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ArchivIndexTestSupport.h"
#include "support/ByteBuilder.h"
#include "support/TextBytes.h"
#include "support/ArchiveFixture.h"
#include "support/TempFolder.h"
#include "undrava/VisData3dObject.h"
#include "varnholt/format/CurrentReportStore.h"
#include "varnholt/format/EzakeweStore.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/index/ArchivFehlerberichte.h"
#include "varnholt/index/ArchivIdNameService.h"
#include "varnholt/index/ArchivInhaltsManager.h"
#include "varnholt/index/AssignDialogs.h"
#include "varnholt/index/DatenReferenz.h"
#include "varnholt/index/MessungReferenzSammlung.h"
#include "varnholt/index/StringClavis.h"

namespace archivindextest {

void InfoSetzen(CGtrExtraktor& writer, bool softwareVersion) {
  writer.InfoChunk()->ZusatzInfoSetzen(L"Comment", L"written");
  if (softwareVersion)
    writer.InfoChunk()->ZusatzInfoSetzen(L"{SoftwareVersion}", L"Almerik 9.1 [-64bit-]");
}

}  // namespace archivindextest

namespace inhaltsmanagertest {

using archivefixture::Bytes;
using archivindextest::Kurve;
using archivindextest::Messung;
using archivindextest::SpektrumAuf;


// The info store of an archive of this program: the version info and the
// time zone of the test site.
Bytes InfoWithVersion(const wchar_t* zone) {
  CGtrInfoStore store;
  store.Create(L"InfoStore", nullptr);
  store.ZusatzInfoSetzen(L"{SoftwareVersion}", L"Almerik 9.1 [-64bit-]");
  if (zone)
    store.ZusatzInfoSetzen(L"{LocalTimeZone}", zone);
  CMemFile file;
  store.WriteChunk(file, 1);
  store.EndChunk(file);
  return archivefixture::FileBytes(file);
}

class InhaltsManager : public archivindextest::IndexTest {
protected:
  // The box of that kind, data type and the six element names; null if none.
  CDatenReferenzBox* Box(int kind, int type, const CStringClavis& texts, const wchar_t* ident = nullptr) {
    CClavis clavis;
    for (int k = 0; k < 6; ++k)
      clavis[k] = texts[k].IsEmpty() ? -1 : c.ClavisNameId(static_cast<Clavis::qOrder>(k), texts[k]);
    return c.DRefBoxenContainer().FindeBoxExakt(kind, type, clavis, ident);
  }
  CDatenReferenzBox* Box(int kind, int type, const CClavis& clavis, const wchar_t* ident = nullptr) {
    return c.DRefBoxenContainer().FindeBoxExakt(kind, type, clavis, ident);
  }
  static CStringClavis Texts(const wchar_t* mode, const wchar_t* instrument, const wchar_t* channel,
                             const wchar_t* location, const wchar_t* parameter, const wchar_t* sensor) {
    CStringClavis texts;
    texts.Assign(mode, instrument, channel, location, parameter, sensor);
    return texts;
  }
  // The serials of a box's measurements, in its order.
  static std::vector<std::wstring> Serials(const CDatenReferenzBox* box) {
    std::vector<std::wstring> serials;
    for (std::uint64_t i = 0; box && i < box->Anzahl(); ++i)
      serials.push_back(box->DReferenz(i)->Messung()->Seriennummer().GetString());
    return serials;
  }
  std::uint64_t References() const {
    std::uint64_t n = 0;
    for (std::uint64_t i = 0; i < c.DRefBoxenContainer().Anzahl(); ++i)
      n += c.DRefBoxenContainer().Box(i)->Anzahl();
    return n;
  }

  CMessungReferenzSammlung c;
  CArchivInhaltsManager m{c, false};
};

TEST_F(InhaltsManager, TheWholeArchiveGivesTheBoxesOfEachDataItem) {
  const archivefixture::FullArchive full = archivefixture::BuildFullArchive();
  const std::wstring path = folder / L"full.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, full.bytes));
  CArchivFehlerberichtsContainer reports;
  m.NichtStatischInstanzieren();
  m.FehlerberichteEinlesen(&reports);
  ASSERT_TRUE(m.ArchivIndizieren(path.c_str()));
  // Four measurements: the deleted one is not listed.
  ASSERT_EQ(c.Anzahl(), 4u);

  // Without the version info the older report store is the report: under
  // pseudo-instrument 4, for the one measurement that holds it.
  EXPECT_EQ(Serials(Box(1, 2, CClavis(-1, 4, -1, -1, 0, -1))), (std::vector<std::wstring>{L"SERIAL-0123456789-ABCDEF"}));
  EXPECT_EQ(Box(1, 2, CClavis(-1, 6, -1, -1, 0, -1)), nullptr);
  // One box per additional info, keyed by its name, for every info store.
  EXPECT_EQ(Serials(Box(1, 1, CClavis(-1, 15, -1, -1, 0, -1), L"K")),
            (std::vector<std::wstring>{L"SERIAL-0123456789-ABCDEF", L"S4", L"S5"}));
  CDatenReferenzBox* comment = Box(1, 1, CClavis(-1, 15, -1, -1, 0, -1), L"Comment");
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->DReferenz(2)->TextWert().Left(8), CString(L"last one"));
  // The single value with its four numbers and its unit.
  CDatenReferenzBox* value = Box(2, 3, Texts(L"Run-up", L"Level", L"Mic", L"Front", L"Peak", L""));
  ASSERT_NE(value, nullptr);
  // The measurement of the older form has no base tables of its own: its
  // value takes the names the reader holds.
  EXPECT_EQ(Serials(value), (std::vector<std::wstring>{L"SERIAL-0123456789-ABCDEF", L"S3", L"S4", L"S5"}));
  EXPECT_FLOAT_EQ(value->DReferenz(0)->FWert(), 1.5f);
  EXPECT_FLOAT_EQ(value->DReferenz(0)->FGrenze(), 2.0f);
  EXPECT_FLOAT_EQ(value->DReferenz(0)->FPosition(), 100.0f);
  EXPECT_FLOAT_EQ(value->DReferenz(0)->FLernMW(), 1.25f);
  // Curves: only the end spectrum that holds its curve, and the spectrogram
  // (the track holds no curve).
  EXPECT_EQ(Serials(Box(3, 5, Texts(L"M2", L"I2", L"C2", L"L2", L"P2", L"ACC"))),
            (std::vector<std::wstring>{L"SERIAL-0123456789-ABCDEF", L"S4"}));
  EXPECT_EQ(Box(3, 5, Texts(L"M1", L"I1", L"C1", L"L1", L"P1", L"ACC")), nullptr);
  std::uint32_t tracks = 0, spectrograms = 0;
  for (std::uint64_t i = 0; i < c.DRefBoxenContainer().Anzahl(); ++i) {
    tracks += c.DRefBoxenContainer().Box(i)->DatenTyp() == 4;
    spectrograms += c.DRefBoxenContainer().Box(i)->DatenTyp() == 6;
  }
  EXPECT_EQ(tracks, 0u);
  EXPECT_EQ(spectrograms, 1u);
  // The reference records where its data lies.
  EXPECT_GT(value->DReferenz(0)->StartImFile(), full.measurements[0]);
  EXPECT_LT(value->DReferenz(0)->StartImFile(), full.measurements[1]);
  // Base types and lines are entered.
  EXPECT_GE(c.BTypNameId(L"Base4"), 0);
  EXPECT_GE(c.LinienNameId(L"Line5"), 0);

  // Indexing every measurement again adds no reference.
  const std::uint64_t before = References();
  const std::uint64_t boxes = c.DRefBoxenContainer().Anzahl();
  for (std::uint64_t i = 0; i < c.Anzahl(); ++i)
    EXPECT_TRUE(m.MessungIndizieren(c.Messung(i)));
  EXPECT_EQ(References(), before);
  EXPECT_EQ(c.DRefBoxenContainer().Anzahl(), boxes);
}

// One measurement of the archive below: its parameter names (by table id),
// its single values (parameter table ids) and its curves (channel and
// instrument; a track behind them where given).
struct Gemischt {
  std::vector<const wchar_t*> parameters;
  std::vector<std::uint32_t> values;
  std::vector<std::pair<const wchar_t*, const wchar_t*>> spectra;
  const wchar_t* track = nullptr;
};

std::vector<std::uint64_t> GemischtSchreiben(const std::wstring& path, const std::vector<Gemischt>& measurements) {
  CGtrExtraktor writer;
  writer.Initialisieren(true);
  CPalvornTabBaseStore& tables = writer.MainChunk()->PalvornTabStore();
  tables.ModeMap().insert(1, L"Run");
  tables.InstrumentMap().insert(2500, L"Level");
  tables.ChannelMap().insert(1, L"Mic");
  tables.LocationMap().insert(1, L"Front");
  tables.SensorMap().insert(1, L"ACC");
  tables.UnitNameMap().insert(0, L"Pa");
  CSigCurveExt curve(8);
  for (int i = 0; i < 8; ++i)
    curve.SetAt(i, static_cast<float>(i + 1));
  curve.SetXMinMax(0.0f, 100.0f);
  curve.ResetVMinMax();
  CSigPairs pairs;
  for (int i = 0; i < 8; ++i)
    pairs.NeuesPaar(static_cast<float>(i), static_cast<float>(i + 1));
  CFile file;
  if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite))
    return {};
  std::int64_t time = 1700000000;
  int serial = 0;
  for (const Gemischt& m : measurements) {
    writer.MainChunk()->ResetContent();
    writer.KurvendatenSollenGelesenWerden(true, true, true);
    writer.MainChunk()->MessungDatenSetzen(time++, L"T1", L"Base", L"B1",
                                           CString(L"S") + std::to_wstring(serial++).c_str());
    tables.ParameterMap().reset();
    for (std::size_t i = 0; i < m.parameters.size(); ++i)
      tables.ParameterMap().insert(static_cast<int>(i), m.parameters[i]);
    testsupport::ByteBuilder values;
    values.U32(2).U32(static_cast<std::uint32_t>(m.values.size()));
    for (std::uint32_t parameter : m.values)
      values.U32(1).U32(2500).U32(1).U32(1).U32(parameter).U32(1).U32(0).F32(1.5f + static_cast<float>(parameter))
          .F32(2.0f).F32(100.0f).F32(1.25f).U32(0).U32(1);
    const Bytes chunk = archivefixture::Chunk("Ezkw", L"EzakeweStore", values.Get());
    CMemFile memory;
    memory.Write(chunk.data(), static_cast<UINT>(chunk.size()));
    memory.SeekToBegin();
    writer.EzakeweChunk()->ReadChunk(memory);
    for (const auto& [channel, instrument] : m.spectra)
      writer.CurveChunk()->LiefereMccZu(L"Run", channel, L"Front", instrument, L"Max", L"ACC")->FillDataContent(&curve,
                                                                                                             nullptr);
    if (m.track)
      writer.TracksChunk()
          ->LiefereVmcZu(L"Run", m.track, L"Front", L"Speed", L"Max", L"ACC")
          ->FillDataContent(&pairs, nullptr, nullptr, nullptr, nullptr);
    writer.MainChunk()->WriteChunk(file, 1);
    writer.MainChunk()->EndChunk(file);
  }
  file.Close();
  return archivindextest::MainChunkPositionen(path);
}

// Every box in the container's order with its key, its unit and its
// references.
std::vector<std::wstring> BoxenAuflisten(const CMessungReferenzSammlung& collection) {
  std::vector<std::wstring> lines;
  const CDatenReferenzBoxContainer& boxes = collection.DRefBoxenContainer();
  for (std::uint64_t i = 0; i < boxes.Anzahl(); ++i) {
    const CDatenReferenzBox* box = boxes.Box(i);
    std::wstring line = std::to_wstring(box->BoxTyp()) + L"/" + std::to_wstring(box->DatenTyp()) + L" " +
                        box->IdentName().GetString() + L" [" + box->Einheit().prefixunit(false).GetString() + L"]";
    for (int k = 0; k < Clavis::KeySize; ++k)
      line += L" " + std::to_wstring(box->Clavis()[k]) + L"=" +
              collection.ClavisName(static_cast<Clavis::qOrder>(k), box->Clavis()[k]).GetString();
    for (std::uint64_t r = 0; r < box->Anzahl(); ++r) {
      const CDatenReferenz* reference = box->DReferenz(r);
      line += L" | " + std::wstring(reference->Messung()->Seriennummer().GetString()) + L" " +
              std::to_wstring(reference->StartImFile()) + L" " + std::to_wstring(reference->FWert()) + L" " +
              reference->TextWert().GetString();
    }
    lines.push_back(line);
  }
  return lines;
}

// Indexing a whole archive takes over texts and boxes from the measurement
// before; measurements whose curves move, come and go, whose parameter
// names change under the same table ids and whose values change order
// give what indexing each measurement on its own gives.
TEST_F(InhaltsManager, AWholeArchiveFilesWhatItsMeasurementsFiledOneByOneGive) {
  const std::vector<Gemischt> measurements = {
      {{L"P0", L"P1", L"P2"}, {0, 1, 2}, {{L"C0", L"Level"}, {L"C1", L"Level"}, {L"C2", L"Level"}}, nullptr},
      {{L"P0", L"P1", L"P2"}, {0, 1, 2}, {{L"C1", L"Level"}, {L"C0", L"Level"}, {L"C2", L"Level"}, {L"C3", L"Level"}}, L"V1"},
      {{L"P0", L"Q1", L"P2"}, {0, 1, 2}, {{L"C0", L"Level"}, {L"C2", L"Level"}}, L"V1"},
      {{L"P0", L"Q1", L"P2"}, {2, 1, 0}, {{L"C0", L"Peak"}, {L"C2", L"Level"}}, L"V2"},
      {{L"P2", L"P1", L"P0"}, {0, 1, 2, 2}, {{L"C0", L"Level"}, {L"C1", L"Level"}, {L"C2", L"Level"}}, nullptr},
      {{L"P0", L"P1", L"P2"}, {0, 1, 2}, {{L"C0", L"Level"}, {L"C1", L"Level"}, {L"C2", L"Level"}}, nullptr},
  };
  const std::wstring path = folder / L"mixed.rdt";
  const std::vector<std::uint64_t> at = GemischtSchreiben(path, measurements);
  ASSERT_EQ(at.size(), measurements.size());

  m.NichtStatischInstanzieren();
  ASSERT_TRUE(m.ArchivIndizieren(path.c_str()));
  CMessungReferenzSammlung alone;
  CArchivInhaltsManager single(alone, false);
  single.NichtStatischInstanzieren();
  for (std::uint64_t position : at)
    ASSERT_TRUE(single.ArchivMessungIndizieren(path.c_str(), position));

  ASSERT_EQ(c.Anzahl(), measurements.size());
  const std::vector<std::wstring> whole = BoxenAuflisten(c);
  EXPECT_EQ(whole, BoxenAuflisten(alone));
  // The renamed parameter and the second instrument have boxes of their own.
  EXPECT_EQ(Serials(Box(2, 3, Texts(L"Run", L"Level", L"Mic", L"Front", L"Q1", L"ACC"))),
            (std::vector<std::wstring>{L"S2", L"S3"}));
  EXPECT_EQ(Serials(Box(3, 5, Texts(L"Run", L"Peak", L"C0", L"Front", L"Max", L"ACC"))),
            (std::vector<std::wstring>{L"S3"}));
  EXPECT_EQ(Serials(Box(3, 4, Texts(L"Run", L"Speed", L"V1", L"Front", L"Max", L"ACC"))),
            (std::vector<std::wstring>{L"S1", L"S2"}));
  EXPECT_EQ(Serials(Box(3, 5, Texts(L"Run", L"Level", L"C1", L"Front", L"Max", L"ACC"))),
            (std::vector<std::wstring>{L"S0", L"S1", L"S4", L"S5"}));
}

TEST_F(InhaltsManager, AnArchiveOfThisProgramFilesTheReportStoreAndItsModeResults) {
  archivefixture::Identity t = archivefixture::T(1);
  const Bytes bytes = archivefixture::Measurement(t, {InfoWithVersion(nullptr), archivefixture::CurrentReports(),
                                                      archivefixture::OlderReports()});
  const std::wstring path = folder / L"current.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
  CArchivFehlerberichtsContainer reports;
  m.NichtStatischInstanzieren();
  m.FehlerberichteEinlesen(&reports);
  ASSERT_TRUE(m.ArchivIndizieren(path.c_str())) << (messages.empty() ? L"" : messages[0]);
  ASSERT_EQ(c.Anzahl(), 1u);
  CDatenReferenzBox* report = Box(1, 2, CClavis(-1, 6, -1, -1, 0, -1));
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(Box(1, 2, CClavis(-1, 4, -1, -1, 0, -1)), nullptr);
  EXPECT_FALSE(report->DReferenz(0)->TextWert().IsEmpty());
  // The defect 4711 went into the container with its text under its code.
  CArchivFehlerberichtsListe* list = reports.LiefereFehlerlisteZu(c.Messung(0));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 1);
  const CArchivFehlerberichtsEintrag* defect = list->GetHead();
  EXPECT_EQ(defect->code, 4711);
  EXPECT_FLOAT_EQ(defect->value, 3.0f);
  EXPECT_EQ(defect->textId, 4711);
  EXPECT_EQ(reports.FehlertextZu(4711), CString(L"Defect code 4711 undefined."));
  // Every per-mode result is a box under 9090 with the mode of its name.
  std::uint32_t modeBoxes = 0;
  for (std::uint64_t i = 0; i < c.DRefBoxenContainer().Anzahl(); ++i)
    modeBoxes += c.DRefBoxenContainer().Box(i)->Clavis().Instrument() == 9090;
  EXPECT_EQ(modeBoxes, Box(1, 3, CClavis(c.ClavisNameId(Clavis::qMode, L"Run-up"), 9090, -1, -1, 0, -1)) ? 1u : 0u);
}

// A spectrogram chunk that stores no curves files no spectrogram box: only
// the measurement whose spectrogram holds curves is in the box, and one
// holding nothing else is dropped.
TEST_F(InhaltsManager, OnlyASpectrogramThatHoldsCurvesIsFiled) {
  using archivefixture::T;
  using archivefixture::TracksAndSpectrograms;
  testsupport::ByteBuilder b;
  b.Raw(archivefixture::Measurement(T(1), {TracksAndSpectrograms(true)}));
  b.Raw(archivefixture::Measurement(T(2), {TracksAndSpectrograms(false)}));
  const std::wstring path = folder / L"spectrograms.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, b.Get()));
  m.NichtStatischInstanzieren();
  m.AddInfosEinlesen(false);
  // The second measurement yields nothing and is removed again.
  EXPECT_FALSE(m.ArchivIndizieren(path.c_str()));
  ASSERT_EQ(c.Anzahl(), 1u);
  std::vector<const CDatenReferenzBox*> spectrograms;
  for (std::uint64_t i = 0; i < c.DRefBoxenContainer().Anzahl(); ++i)
    if (c.DRefBoxenContainer().Box(i)->DatenTyp() == archivindextest::kSpektrogramm)
      spectrograms.push_back(c.DRefBoxenContainer().Box(i));
  ASSERT_EQ(spectrograms.size(), 1u);
  EXPECT_EQ(Serials(spectrograms[0]), (std::vector<std::wstring>{L"S1"}));
}

TEST_F(InhaltsManager, AnArchiveWithoutMeasurementsGivesFalseAndTheMessage) {
  const std::wstring path = folder / L"empty.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, {}));
  m.NichtStatischInstanzieren();
  EXPECT_FALSE(m.ArchivIndizieren(path.c_str()));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], L"'" + path + L"' does not contain valid measurements.\n");
}

TEST_F(InhaltsManager, AMeasurementThatYieldsNothingIsRemovedButItsNamesStay) {
  Messung empty;
  empty.curves = {};
  const std::wstring path = Write(L"empty.rdt", {empty});
  m.NichtStatischInstanzieren();
  m.AddInfosEinlesen(false);
  EXPECT_FALSE(m.ArchivIndizieren(path.c_str()));
  EXPECT_EQ(c.Anzahl(), 0u);
  EXPECT_GE(c.BTypNameId(L"Base"), 0);
}

TEST_F(InhaltsManager, OneMeasurementByPositionTakesTheTimeZoneOfItsSite) {
  struct Case {
    const wchar_t* zone;
    int correction;
  };
  m.NichtStatischInstanzieren();
  for (const Case z : {Case{L"60", -60}, Case{L"-120 (CEST)", 120}, Case{L"abc", 0}}) {
    c.Neustart(true);
    const Bytes bytes =
        archivefixture::Measurement(archivefixture::T(1), {InfoWithVersion(z.zone), archivefixture::SingleValues()});
    const std::wstring path = folder / L"zone.rdt";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes));
    ASSERT_TRUE(m.ArchivMessungIndizieren(path.c_str(), 0)) << (messages.empty() ? L"" : messages.back());
    ASSERT_EQ(c.Anzahl(), 1u) << z.zone;
    EXPECT_EQ(c.Messung(0)->ZeitzonenKorrektur(), z.correction) << z.zone;
    const CMessungReferenz copy = m.ArchivMessungIndizierenExport(path.c_str(), 0);
    EXPECT_EQ(copy.Seriennummer(), CString(L"S1"));
  }
  // A position where no measurement begins.
  EXPECT_FALSE(m.ArchivMessungIndizieren((folder / L"zone.rdt").c_str(), 3));
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::wstring& t) {
    return t == L"ArchivInhaltsManager: Fehler beim Einlesen der Messung!\n";
  }));
}

// ---- the progress window

// Whether a visible progress window of this process says it builds the
// index (it runs in a thread of its own), waiting a little for it to show.
BOOL CALLBACK ProgressCaption(HWND w, LPARAM found) {
  wchar_t text[200] = {};
  GetWindowTextW(w, text, 200);
  if (wcsstr(text, L"Building archive index"))
    *reinterpret_cast<bool*>(found) = true;
  return TRUE;
}

BOOL CALLBACK ProgressWindow(HWND w, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(w, &process);
  if (process == GetCurrentProcessId() && IsWindowVisible(w))
    EnumChildWindows(w, ProgressCaption, found);
  return TRUE;
}

bool ProgressShown() {
  bool found = false;
  const ULONGLONG until = GetTickCount64() + 1500;
  while (!found && GetTickCount64() < until) {
    EnumWindows(ProgressWindow, reinterpret_cast<LPARAM>(&found));
    if (!found)
      Sleep(20);
  }
  return found;
}

TEST_F(InhaltsManager, ProgressIsShownFromTenMeasurements) {
  for (const int count : {9, 10}) {
    // The last measurement holds a chunk of an unknown version: its failed
    // read is reported while the indicator is up.
    std::vector<Messung> ms(static_cast<std::size_t>(count - 1));
    for (Messung& one : ms)
      one.curves = {SpektrumAuf(L"Mic")};
    const std::wstring path = Write(L"n" + std::to_wstring(count) + L".rdt", ms);
    testsupport::ByteBuilder unknown;
    unknown.U32(99).U32(0);
    const Bytes last = archivefixture::Measurement(
        archivefixture::T(1), {archivefixture::Chunk("Ezkw", L"EzakeweStore", unknown.Get())});
    HANDLE h = CreateFileW(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, last.data(), static_cast<DWORD>(last.size()), &written, nullptr);
    CloseHandle(h);

    CMessungReferenzSammlung collection;
    CArchivInhaltsManager withProgress(collection, true);
    bool shown = false;
    bool asked = false;
    onMessage = [&] {
      if (!asked) {
        asked = true;
        shown = ProgressShown();
      }
    };
    withProgress.ArchivIndizieren(path.c_str());
    onMessage = nullptr;
    ASSERT_TRUE(asked) << count;
    EXPECT_EQ(shown, count >= 10) << count;
  }
}

// ---- the service ids and the load filter

class MitDienst : public InhaltsManager {
protected:
  void SetUp() override {
    InhaltsManager::SetUp();
    m.NichtStatischInstanzieren();
    CArchivIdNameService& s = *m.IdNameService();
    s.InitIdNameMap(CArchivIdNameService::catMode, {{1, L"Run"}});
    s.InitIdNameMap(CArchivIdNameService::catInstrument, {{2500, L"Spectrum"}, {3500, L"Sgram"}});
    s.InitIdNameMap(CArchivIdNameService::catChannel, {{1, L"Mic"}, {2, L"Mic2"}, {3, L"Unused"}});
    s.InitIdNameMap(CArchivIdNameService::catLocation, {{1, L"Front"}});
    s.InitIdNameMap(CArchivIdNameService::catSensor, {{1, L"ACC"}});
    s.InitInstParamMap({{10, {2500, L"Max"}}, {12, {3500, L"Max"}}});
  }
};

TEST_F(MitDienst, ServiceKeysCountTheReferencesOfTheirNames) {
  // Only curve boxes, whose names the service knows.
  m.AddInfosEinlesen(false);
  Messung one;
  one.curves = {SpektrumAuf(L"Mic"), SpektrumAuf(L"Mic2")};
  ASSERT_TRUE(m.ArchivIndizieren(Write(L"a.rdt", {one, one, one}).c_str()));
  EXPECT_EQ(m.HatDatenRefIds(QIdx8(-1, -1, 1, 2500, 1, 1, 10, 1)), 3u);
  // A service id that no name of the archives maps to.
  EXPECT_EQ(m.HatDatenRefIds(QIdx8(-1, -1, 1, 2500, 3, 1, 10, 1)), 0u);

  ASSERT_TRUE(m.ReferenzIdsAbgleichen());
  const CQIdx8Set loaded = m.GeladeneReferenzIds();
  EXPECT_EQ(loaded.ElementSet(Clavis::qChannel), (std::set<int>{1, 2}));
  EXPECT_EQ(loaded.ElementSet(Clavis::qParameter), (std::set<int>{10}));
}

TEST_F(MitDienst, ASecondFullInstantiationReplacesServiceAndDialog) {
  const CArchivIdNameService* first = m.IdNameService();
  ASSERT_EQ(first->GetId(CArchivIdNameService::catMode, L"Run"), 1);
  m.NichtStatischInstanzieren();
  ASSERT_NE(m.IdNameService(), nullptr);
  ASSERT_NE(m.ClavisDialog(), nullptr);
  // The new service starts empty; the old one and its dialog are gone.
  EXPECT_EQ(m.IdNameService()->GetId(CArchivIdNameService::catMode, L"Run"), -1);
  EXPECT_NE(m.IdNameService(), first);
}

TEST_F(MitDienst, MinusOneAmongTheIdsOfAnElementAcceptsAnyId) {
  Messung one;
  one.curves = {SpektrumAuf(L"Mic"), SpektrumAuf(L"Mic2")};
  ASSERT_TRUE(m.ArchivIndizieren(Write(L"a.rdt", {one}).c_str()));
  CQIdx8Set ids;
  ids.insert(QIdx8(-1, -1, 1, 2500, -1, 1, 10, 1), true);
  m.LadeFilterSetzenMitReferenzIds(ids);
  EXPECT_EQ(m.LadeFilter().ElementSet(Clavis::qChannel), (std::set<int>{-1}));
  EXPECT_EQ(m.LadeFilter().ElementSet(Clavis::qInstrument),
            (std::set<int>{c.ClavisNameId(Clavis::qInstrument, L"Spectrum")}));
  m.LadeFilterMaxKurvenSetzen(0);
  EXPECT_EQ(m.MesskurvenLaden(nullptr, nullptr, nullptr, nullptr, nullptr), 2);
  // Only Mic2.
  ids.ElementSet(Clavis::qChannel) = {2};
  m.LadeFilterSetzenMitReferenzIds(ids);
  EXPECT_EQ(m.MesskurvenLaden(nullptr, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST_F(MitDienst, AnUnknownNameAsksAndIgnoringItFailsTheReconciling) {
  m.AddInfosEinlesen(false);
  Messung one;
  one.curves = {SpektrumAuf(L"Nobody")};
  ASSERT_TRUE(m.ArchivIndizieren(Write(L"a.rdt", {one}).c_str()));
  archivindextest::DialogRunner ignore([](HWND d) { uitest::PressButton(d, 1130); });
  EXPECT_FALSE(m.ReferenzIdsAbgleichen());
  EXPECT_EQ(ignore.Runs(), 1);
  EXPECT_TRUE(m.GeladeneReferenzIds().ElementSet(Clavis::qChannel).empty());
}

// ---- loading

TEST_F(InhaltsManager, TheMaximumPerBoxBoundsTheReferencesLoaded) {
  std::vector<Messung> five(5);
  for (Messung& one : five)
    one.curves = {SpektrumAuf(L"Mic")};
  m.NichtStatischInstanzieren();
  ASSERT_TRUE(m.ArchivIndizieren(Write(L"five.rdt", five).c_str()));
  struct Case {
    unsigned maximum;
    int loaded;
  };
  for (const Case k : {Case{3, 3}, Case{0, 5}, Case{10, 5}}) {
    m.LadeFilterLeeren();
    m.LadeFilterSetzen(Texts(L"Run", L"Spectrum", L"Mic", L"Front", L"Max", L"ACC"));
    m.LadeFilterMaxKurvenSetzen(k.maximum);
    EXPECT_EQ(m.MesskurvenLaden(nullptr, nullptr, nullptr, nullptr, nullptr), k.loaded) << k.maximum;
  }
  // A filter of names: the type set is filled but not consulted.
  m.LadeFilterLeeren();
  for (const auto& [kind, name] : std::vector<std::pair<int, const wchar_t*>>{
           {0, L"Run"}, {1, L"Spectrum"}, {2, L"Mic"}, {3, L"Front"}, {4, L"Max"}, {5, L"ACC"}, {6, L"T1"}})
    m.LadeFilterSetzen(kind, name);
  m.LadeFilterMaxKurvenSetzen(0);
  EXPECT_EQ(m.MesskurvenLaden(nullptr, nullptr, nullptr, nullptr, nullptr), 5);
}

TEST_F(InhaltsManager, ReferencesOfArchivesABAAreReadAsAABWithTwoOpens) {
  Messung one;
  one.curves = {SpektrumAuf(L"Mic")};
  m.NichtStatischInstanzieren();
  const std::wstring a = Write(L"a.rdt", {one, one});
  const std::vector<std::uint64_t> inA = positions;
  const std::wstring b = Write(L"b.rdt", {one});
  // The collection in the order A, B, A.
  ASSERT_TRUE(m.ArchivMessungIndizieren(a.c_str(), inA[0]));
  ASSERT_TRUE(m.ArchivMessungIndizieren(b.c_str(), positions[0]));
  ASSERT_TRUE(m.ArchivMessungIndizieren(a.c_str(), inA[1]));
  m.LadeFilterLeeren();
  m.LadeFilterSetzen(Texts(L"Run", L"Spectrum", L"Mic", L"Front", L"Max", L"ACC"));
  m.LadeFilterMaxKurvenSetzen(0);
  EXPECT_EQ(m.MesskurvenLaden(nullptr, nullptr, nullptr, nullptr, nullptr), 3);
  EXPECT_EQ(m.ArchivOeffnungen(), 2u);
}

TEST_F(InhaltsManager, OnlyTheFirstSpectrogramOfACallGoesIntoTheGrid) {
  Kurve first;
  first.dataType = archivindextest::kSpektrogramm;
  first.texts[1] = L"Sgram";
  Kurve second = first;
  second.texts[2] = L"Mic2";
  second.scale = 5.0f;
  Messung one;
  one.curves = {first, second};
  m.NichtStatischInstanzieren();
  ASSERT_TRUE(m.ArchivIndizieren(Write(L"s.rdt", {one}).c_str()));
  m.LadeFilterLeeren();
  m.LadeFilterSetzen(Texts(L"Run", L"Sgram", L"Mic", L"Front", L"Max", L"ACC"));
  m.LadeFilterSetzen(Texts(L"Run", L"Sgram", L"Mic2", L"Front", L"Max", L"ACC"));
  CVisDataGrid grid;
  EXPECT_EQ(m.MesskurvenLaden(nullptr, nullptr, nullptr, nullptr, &grid), 2);
  ASSERT_GT(grid.DLen(), 0u);
  EXPECT_EQ(grid.ClavisData()[Clavis::qChannel], c.ClavisNameId(Clavis::qChannel, L"Mic"));
  // The single-object form returns the data type of the last reference.
  CVisDataArray array;
  EXPECT_EQ(m.MesswertLaden(nullptr, nullptr, &array, nullptr, nullptr, nullptr), 6);
  EXPECT_EQ(array.ClavisData()[Clavis::qChannel], c.ClavisNameId(Clavis::qChannel, L"Mic2"));
}

// ---- the order by archive

// The rule as it reads: take the first element smaller than its
// predecessor and insert it before the first element that is not smaller.
void LiteralRule(std::vector<std::pair<int, std::size_t>>& list) {
  if (list.size() < 2)
    return;
  for (;;) {
    std::size_t i = 1;
    while (i < list.size() && !(list[i].first < list[i - 1].first))
      ++i;
    if (i == list.size())
      return;
    std::size_t j = 0;
    while (list[j].first < list[i].first)
      ++j;
    const auto element = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), element);
  }
}

TEST(ArchivSortierung, GivesTheOrderOfTheLiteralRuleOnRandomLists) {
  std::mt19937 random(99);
  for (int round = 0; round < 400; ++round) {
    const std::size_t n = random() % 60;
    const int ids = 1 + static_cast<int>(random() % 6);
    std::vector<std::pair<int, std::size_t>> list;
    for (std::size_t i = 0; i < n; ++i)
      list.emplace_back(static_cast<int>(random() % static_cast<unsigned>(ids)) - 1, i);
    auto expected = list;
    LiteralRule(expected);
    CArchivInhaltsManager::NachArchivIdSortieren(list);
    ASSERT_EQ(list, expected) << "round " << round;
  }
}

TEST(ArchivSortierung, SortsReferencesByTheArchiveOfTheirMeasurement) {
  CMessungReferenzSammlung c;
  CDatenReferenzBox* box = c.DRefBoxenContainer().LiefereBox(3, 5, CClavis(1, 1, 1, 1, 1, 1));
  std::vector<CDatenReferenz*> list;
  for (const int archive : {2, 0, 2, 1, 0}) {
    CMessungReferenz* m = c.NeueMessung();
    m->HerkunftSetzen(-1, -1, archive, static_cast<std::uint64_t>(list.size()));
    list.push_back(box->NeueReferenzEindeutig(m));
  }
  CArchivInhaltsManager::DRefsNachArchivSortieren(list);
  std::vector<std::pair<int, std::uint64_t>> order;
  for (const CDatenReferenz* r : list)
    order.emplace_back(r->Messung()->ArchivId(), r->Messung()->StartImFile());
  EXPECT_EQ(order, (std::vector<std::pair<int, std::uint64_t>>{{0, 4}, {0, 1}, {1, 3}, {2, 0}, {2, 2}}));
}

// ---- the scan of the end spectra against their curve stores

// An end-spectrum container built byte by byte: its labels, its curve
// chunks, and what may be wrong with them.
struct SpektrumForm {
  struct Label {
    std::string mode, channel, location, instrument, parameter, sensor;
  };
  struct Kurve {
    Label label;
    std::uint32_t word = 0x01 | 1u << 8;
    // -1: the old form without the zero byte and version.
    std::int32_t version = 1;
    bool info = true;
    const wchar_t* infoInstance = L"MCC-ChannelInfo";
    std::uint16_t infoVersion = 2;
    float ratio = 1.0f;
    // Added to the chunk's length field.
    std::uint32_t lengthExtra = 0;
  };
  std::uint32_t version = 1;
  std::vector<Label> labels;
  std::vector<Kurve> curves;
  // The label count written, when not the number of labels.
  std::int64_t count = -1;
  Bytes behind;
};

archivefixture::ByteBuilder& LabelBytes(archivefixture::ByteBuilder& b, const SpektrumForm::Label& l, bool container) {
  if (container)
    b.Label(l.channel, 12).Label(l.mode, 12);
  else
    b.Label(l.mode, 12).Label(l.channel, 12);
  b.Label(l.location, 40);
  std::string field(40, '\0');
  field.replace(0, l.instrument.size(), l.instrument);
  if (!l.sensor.empty()) {
    field.replace(26, l.sensor.size(), l.sensor);
    field[39] = 0x01;
  }
  return b.Raw(field).Label(l.parameter, 40);
}

Bytes SpektrumBytes(const SpektrumForm& form) {
  archivefixture::ByteBuilder container;
  container.U32(form.count >= 0 ? static_cast<std::uint32_t>(form.count) : static_cast<std::uint32_t>(form.labels.size()))
      .U32(form.version);
  for (const SpektrumForm::Label& label : form.labels)
    LabelBytes(container, label, true);
  std::vector<Bytes> curves;
  for (const SpektrumForm::Kurve& k : form.curves) {
    archivefixture::ByteBuilder p;
    if (k.version >= 0)
      p.U8(0).U32(static_cast<std::uint32_t>(k.version));
    LabelBytes(p, k.label, false).U32(k.word);
    if (k.word & 0xFF)
      p.Fixed("Hz", 10).Fixed("V", 10).Raw(archivefixture::CurveRecord(archivefixture::Spectrum(4, 1.0f)));
    archivefixture::ByteBuilder info;
    // The location ids only from version 2.
    const bool ids = k.infoVersion >= 2;
    info.U16(k.infoVersion).U16(0).U16(2).F32(k.ratio).F32(0.0f).U8('?').Text("Front");
    if (ids)
      info.U32(7);
    info.U16(1).Text("Wheel").F32(2.0f);
    if (ids)
      info.U32(3);
    std::vector<Bytes> children;
    if (k.info)
      children.push_back(archivefixture::Chunk("ChnI", k.infoInstance, info.Get()));
    Bytes chunk = archivefixture::Chunk("GtMC", L"MCC", p.Get(), children);
    StoreU32(chunk.data(), LoadU32(chunk.data()) + k.lengthExtra);
    curves.push_back(chunk);
  }
  Bytes payload = container.Get();
  Bytes chunk = archivefixture::Chunk("GtCS", L"MesskurvenStore", payload, curves);
  if (!form.behind.empty()) {
    chunk.insert(chunk.end(), form.behind.begin(), form.behind.end());
    StoreU32(chunk.data(), static_cast<std::uint32_t>(chunk.size()));
  }
  return chunk;
}

SpektrumForm SpektrumSchlicht() {
  SpektrumForm form;
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    SpektrumForm::Label label{"M", "C" + n, "L" + n, "I" + n, "P" + n, i == 3 ? "S3" : ""};
    form.labels.push_back(label);
    SpektrumForm::Kurve curve;
    curve.label = label;
    // The second holds no curve.
    if (i == 2)
      curve.word = 0x200;
    form.curves.push_back(curve);
  }
  return form;
}

// What indexing gives: the result, the measurements, every box with its
// references, and what was reported.
struct Gefiltert {
  bool indexed = false;
  std::vector<std::wstring> measurements;
  std::vector<std::wstring> boxes;
  std::vector<std::wstring> messages;
  std::uint64_t scanned = 0;
};

Gefiltert Indizieren(const std::wstring& path, bool scan, std::vector<std::wstring>& messages) {
  messages.clear();
  CMessungReferenzSammlung collection;
  CArchivInhaltsManager manager(collection, false);
  manager.NichtStatischInstanzieren();
  manager.KurvenScannen(scan);
  Gefiltert out;
  out.indexed = manager.ArchivIndizieren(path.c_str());
  for (std::uint64_t i = 0; i < collection.Anzahl(); ++i) {
    const CMessungReferenz* m = collection.Messung(i);
    out.measurements.push_back(std::wstring(m->Seriennummer().GetString()) + L" " + std::to_wstring(m->StartImFile()));
  }
  out.boxes = BoxenAuflisten(collection);
  out.messages = messages;
  out.scanned = manager.GescannteContainer();
  return out;
}

void ExpectSame(const Gefiltert& scanned, const Gefiltert& stores) {
  EXPECT_EQ(scanned.indexed, stores.indexed);
  EXPECT_EQ(scanned.measurements, stores.measurements);
  EXPECT_EQ(scanned.boxes, stores.boxes);
  EXPECT_EQ(scanned.messages, stores.messages);
  EXPECT_EQ(stores.scanned, 0u);
}

// Indexing with the scan of the end-spectrum containers files exactly what
// reading them through their curve stores files: for containers of the
// plain form (which the scan takes) and for every unusual or damaged one
// between two plain ones (which it leaves to the stores).
TEST_F(InhaltsManager, TheScanOfTheSpectraFilesWhatTheirCurveStoresFile) {
  struct Case {
    const char* name;
    std::function<void(SpektrumForm&)> change;
    // The middle container is taken by the scan.
    bool scanned;
  };
  const auto curve = [](int i) {
    SpektrumForm::Kurve k;
    k.label = {"M", "C" + std::to_string(i), "L", "I", "P", ""};
    return k;
  };
  const std::vector<Case> cases = {
      {"plain", [](SpektrumForm&) {}, true},
      {"a curve chunk names its store otherwise", [](SpektrumForm& f) { f.curves[1].label.channel = "C9"; }, true},
      {"a track location is numbered", [](SpektrumForm& f) { f.labels[0].location = "Track"; }, true},
      {"no parameter in the labels", [](SpektrumForm& f) { f.labels[1].parameter = f.curves[1].label.parameter = ""; }, true},
      {"no channel info", [](SpektrumForm& f) { f.curves[0].info = false; }, true},
      {"a channel info of version 0", [](SpektrumForm& f) { f.curves[2].infoVersion = 0; }, true},
      {"texts beyond ASCII", [](SpektrumForm& f) { f.labels[0].channel = f.curves[0].label.channel = "C\xC3\xA4"; }, true},
      {"long labels", [](SpektrumForm& f) { f.labels[2].channel = f.curves[2].label.location = std::string(60, 'x'); }, true},
      {"labels differing by their sensors only",
       [](SpektrumForm& f) {
         for (int i = 0; i < 3; ++i) {
           f.labels[i] = {"M", "C", "L", "I", "P", "S" + std::to_string(i)};
           f.curves[i].label = f.labels[i];
         }
       },
       true},
      {"many labels of one mode and channel",
       [&](SpektrumForm& f) {
         f.labels.clear();
         f.curves.clear();
         for (int i = 0; i < 300; ++i) {
           SpektrumForm::Kurve k = curve(0);
           k.label.instrument = "I" + std::to_string(i);
           f.labels.push_back(k.label);
           f.curves.push_back(k);
         }
       },
       true},
      {"two labels of one key", [](SpektrumForm& f) { f.labels[2] = f.labels[0]; }, false},
      {"a label without a sensor after one with it",
       [](SpektrumForm& f) {
         f.labels[0] = {"M", "C", "L", "I", "P", "S"};
         f.labels[2] = {"M", "C", "L", "I", "P", ""};
       },
       false},
      {"a label without an instrument", [](SpektrumForm& f) { f.labels[1].instrument = ""; }, false},
      {"a label matching an earlier one where it names nothing",
       [](SpektrumForm& f) { f.labels[1] = {"M", "C1", "", "I1", "P1", ""}; }, false},
      {"fewer curve chunks than labels", [](SpektrumForm& f) { f.curves.pop_back(); }, false},
      {"more curve chunks than labels", [&](SpektrumForm& f) { f.curves.push_back(curve(4)); }, false},
      {"a curve chunk of version 2", [](SpektrumForm& f) { f.curves[1].version = 2; }, false},
      {"a curve chunk of the old form", [](SpektrumForm& f) { f.curves[0].version = -1; }, false},
      {"a container of version 0", [](SpektrumForm& f) { f.version = 0; }, false},
      {"a container of version 2", [](SpektrumForm& f) { f.version = 2; }, false},
      {"no labels and no curves", [](SpektrumForm& f) { f.labels.clear(); f.curves.clear(); }, false},
      {"a NaN in a channel info", [](SpektrumForm& f) { f.curves[2].ratio = std::nanf(""); }, false},
      {"a channel info of version 3", [](SpektrumForm& f) { f.curves[0].infoVersion = 3; }, false},
      {"a subchunk of another store", [](SpektrumForm& f) { f.curves[1].infoInstance = L"Other"; }, false},
      {"bytes behind the last curve chunk", [](SpektrumForm& f) { f.behind = Bytes(40, 0); }, false},
      {"an analyser chunk behind the curves", [](SpektrumForm& f) { f.behind = archivefixture::AnalyserChunk(); }, false},
      {"more labels than the payload holds", [](SpektrumForm& f) { f.count = 1000; }, false},
      {"a curve chunk reaching past the container", [](SpektrumForm& f) { f.curves[2].lengthExtra = 100; }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SpektrumForm middle = SpektrumSchlicht();
    test.change(middle);
    const Bytes plain = SpektrumBytes(SpektrumSchlicht());
    archivefixture::ByteBuilder archive;
    archive.Raw(archivefixture::Measurement(archivefixture::T(1), {archivefixture::InfoStore("S1"), plain}))
        .Raw(archivefixture::Measurement(archivefixture::T(2), {SpektrumBytes(middle)}))
        .Raw(archivefixture::Measurement(archivefixture::T(3), {plain, archivefixture::SingleValues()}));
    const std::wstring path = folder / L"spectra.rdt";
    ASSERT_TRUE(testsupport::WriteFileBytes(path, archive.Get()));
    const Gefiltert scanned = Indizieren(path, true, messages);
    const Gefiltert stores = Indizieren(path, false, messages);
    ExpectSame(scanned, stores);
    EXPECT_EQ(scanned.scanned, test.scanned ? 3u : 2u);
  }
}

// A curve chunk equal to the one at its place in the measurement before is
// taken as the scan found it then: measurements that change one chunk at a
// time, back and forth, file what the stores file.
TEST_F(InhaltsManager, TheScanTakesAChunkLikeTheOneBeforeOnlyWhereItIsEqual) {
  const std::vector<std::function<void(SpektrumForm&)>> changes = {
      [](SpektrumForm&) {},
      [](SpektrumForm& f) { f.labels[1].channel = f.curves[1].label.channel = "C9"; },
      [](SpektrumForm& f) { f.curves[0].ratio = 3.0f; },
      [](SpektrumForm&) {},
      [](SpektrumForm& f) { f.curves[2].word = 0x200; },
      [](SpektrumForm& f) { f.curves[1].word = 0x01; },
      [](SpektrumForm& f) { f.curves[1].info = false; },
      [](SpektrumForm& f) { f.curves[0].ratio = std::nanf(""); },
      [](SpektrumForm&) {},
      [](SpektrumForm& f) { f.curves[2].version = 2; },
      [](SpektrumForm& f) { f.curves[0].infoVersion = 1; },
      [](SpektrumForm& f) { f.curves[1].label.parameter = "Q2"; },
      [](SpektrumForm& f) { f.curves[2].label.location = std::string(39, 'y'); },
      [](SpektrumForm&) {},
  };
  archivefixture::ByteBuilder archive;
  int t = 1;
  for (const auto& change : changes) {
    SpektrumForm form = SpektrumSchlicht();
    change(form);
    archive.Raw(archivefixture::Measurement(archivefixture::T(t++), {SpektrumBytes(form)}));
  }
  const std::wstring path = folder / L"steps.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, archive.Get()));
  const Gefiltert scanned = Indizieren(path, true, messages);
  const Gefiltert stores = Indizieren(path, false, messages);
  ExpectSame(scanned, stores);
  // All but the measurements with a NaN and a curve chunk of version 2.
  EXPECT_EQ(scanned.scanned, changes.size() - 2);
}

// A box takes the unit that setting its text gives, and every report that
// setting it gives, also where many boxes of a measurement share the unit's
// table id, plain names and others alike.
TEST_F(InhaltsManager, EveryBoxHasTheUnitItsTextGivesAndReportsAsOften) {
  const std::vector<std::pair<std::int32_t, std::string>> units = {
      {0, "Pa"}, {1, "V"}, {2, "m/s^2"}, {3, "dB(Pa)"}, {4, "kPa"}, {5, "Zorgs"}, {6, "x"}, {7, "mph"}, {8, "1"}};
  constexpr int kValues = 60;
  std::vector<std::pair<std::int32_t, std::string>> parameters;
  archivefixture::ByteBuilder values;
  values.U32(2).U32(kValues);
  std::vector<std::int32_t> unitOf;
  for (int i = 0; i < kValues; ++i) {
    parameters.emplace_back(i, "P" + std::to_string(i));
    // Runs of one unit and single ones, each id more than once.
    const std::int32_t unit = i < 45 ? i / 5 : (i * 7) % 9;
    unitOf.push_back(unit);
    values.U32(1).U32(2001).U32(1).U32(2).U32(static_cast<std::uint32_t>(i)).U32(0xFFFFFFFF).U32(0);
    values.F32(1.5f).F32(2.0f).F32(100.0f).F32(1.25f).U32(static_cast<std::uint32_t>(unit)).U32(1);
  }
  const archivefixture::Identity m = archivefixture::T(1);
  const Bytes block = archivefixture::DataBlock(m, m.type);
  archivefixture::ByteBuilder main;
  main.U8(0).U32(3).Fixed(m.type, 40).U32(m.time).U32(static_cast<std::uint32_t>(block.size())).Raw(block);
  main.U32(2).IdNameMap({{1, "Run-up"}}).IdNameMap({{2001, "Level"}}).IdNameMap({{1, "Mic"}}).IdNameMap({{2, "Front"}});
  main.IdNameMap(parameters).IdNameMap({{4, "Left"}}).IdNameMap(units);
  main.Fixed(m.serial, 20).Fixed(m.bench, 20).U32(m.result);
  const Bytes archive = archivefixture::Chunk("Gtr ", L"MainChunkStore", main.Get(),
                                              {archivefixture::Chunk("Ezkw", L"EzakeweStore", values.Get())});
  const std::wstring path = folder / L"units.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, archive));

  // What setting each value's unit text once gives, and reports; unknown
  // names are rejected (and reported) each time.
  CMeasuringUnit::CUnitStrings& list = CMeasuringUnit::UnitStrings();
  const bool registering = list.Registering();
  list.Registering(false);
  std::vector<SMeasuringUnitPOD> expected;
  std::vector<std::wstring> reports;
  for (const std::int32_t unit : unitOf) {
    messages.clear();
    CMeasuringUnit set;
    set.set(CString(units[static_cast<std::size_t>(unit)].second.c_str()).GetString());
    expected.push_back(*set.pod_ptr());
    reports.insert(reports.end(), messages.begin(), messages.end());
  }
  messages.clear();
  CArchivInhaltsManager manager(c, false);
  manager.NichtStatischInstanzieren();
  const bool indexed = manager.ArchivIndizieren(path.c_str());
  list.Registering(registering);
  ASSERT_TRUE(indexed);
  EXPECT_EQ(messages, reports);
  EXPECT_FALSE(reports.empty());
  for (int i = 0; i < kValues; ++i) {
    SCOPED_TRACE(i);
    const CDatenReferenzBox* box =
        Box(CArchivInhaltsManager::kBoxWerte, CArchivInhaltsManager::kWert, Texts(L"Run-up", L"Level", L"Mic", L"Front", (L"P" + std::to_wstring(i)).c_str(), L""));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::memcmp(box->Einheit().pod_ptr(), &expected[static_cast<std::size_t>(i)], sizeof(SMeasuringUnitPOD)),
              0);
  }
}

// The same for the whole fixture archive and for measurements whose curves
// move, come and go.
TEST_F(InhaltsManager, TheScanFilesWhatTheStoresFileForWholeArchives) {
  const std::wstring full = folder / L"full.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(full, archivefixture::BuildFullArchive().bytes));
  const std::wstring mixed = folder / L"mixed.rdt";
  ASSERT_FALSE(GemischtSchreiben(mixed, {{{L"P0"}, {0}, {{L"C0", L"Level"}, {L"C1", L"Level"}}, nullptr},
                                         {{L"P0"}, {0}, {{L"C1", L"Level"}, {L"C0", L"Level"}, {L"C2", L"Peak"}}, L"V1"},
                                         {{L"P0"}, {0}, {{L"C2", L"Level"}}, nullptr},
                                         {{L"P0"}, {0}, {}, L"V1"},
                                         {{L"P0"}, {0}, {{L"C2", L"Level"}}, nullptr}})
                   .empty());
  for (const std::wstring& path : {full, mixed}) {
    const Gefiltert scanned = Indizieren(path, true, messages);
    const Gefiltert stores = Indizieren(path, false, messages);
    ExpectSame(scanned, stores);
    EXPECT_GE(scanned.scanned, 2u);
    EXPECT_FALSE(scanned.boxes.empty());
  }
}


}  // namespace inhaltsmanagertest
