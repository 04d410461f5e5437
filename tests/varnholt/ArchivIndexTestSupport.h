// Archives for the tests of the archive index assistant and the archive
// content manager, written through the archive writer: measurements with
// chosen type, bench and curves (end spectra, tracks, spectrograms) and
// optionally the version info the program writes into its own archives.
#pragma once

#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <fannulo/PrWin.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"

#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"
#include "varnholt/format/ChunkStore.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/TrackStores.h"

class CGtrInfoStore;

namespace archivindextest {

// Data types as the index files them.
constexpr int kTrack = 4;
constexpr int kSpektrum = 5;
constexpr int kSpektrogramm = 6;

struct Kurve {
  int dataType = kSpektrum;
  // Clavis order: mode, instrument, channel, location, parameter, sensor.
  const wchar_t* texts[6] = {L"Run", L"Spectrum", L"Mic", L"Front", L"Max", L"ACC"};
  float scale = 1.0f;
};

struct Messung {
  CString type = L"T1";
  CString bench = L"B1";
  CString serial = L"S1";
  std::vector<Kurve> curves;
  // The additional info "{SoftwareVersion}": archives of this program.
  bool softwareVersion = true;
  int samples = 8;
};

inline Kurve SpektrumAuf(const wchar_t* channel, float scale = 1.0f) {
  Kurve k;
  k.texts[2] = channel;
  k.scale = scale;
  return k;
}

// The additional info is set through a function of the test's own, so that
// files that write archives need not include the info store's header.
using InfoSetzer = void (*)(CGtrExtraktor& writer, bool softwareVersion);

// The positions of the archive's main chunks in file order (empty when it
// does not open).
inline std::vector<std::uint64_t> MainChunkPositionen(const std::wstring& path) {
  CGtrExtraktor reader;
  reader.Initialisieren(true);
  std::vector<std::uint64_t> positions;
  if (!reader.ArchivOeffnen(path.c_str()))
    return {};
  reader.ArchivBesichtigen();
  for (POSITION p = reader.StartEintraege(); p;)
    positions.push_back(reader.NaechsterEintrag(p)->position);
  reader.ArchivSchliessen();
  return positions;
}

// Writes the measurements into a new archive; the positions of their main
// chunks in file order (empty when the writing failed).
inline std::vector<std::uint64_t> Schreiben(const std::wstring& path, const std::vector<Messung>& measurements,
                                            InfoSetzer info) {
  CGtrExtraktor writer;
  writer.Initialisieren(true);
  CFile file;
  if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite))
    return {};
  std::int64_t time = 1700000000;
  for (const Messung& m : measurements) {
    writer.MainChunk()->ResetContent();
    writer.KurvendatenSollenGelesenWerden(true, true, true);
    writer.MainChunk()->MessungDatenSetzen(time++, m.type, L"Base", m.bench, m.serial);
    info(writer, m.softwareVersion);
    for (const Kurve& k : m.curves) {
      CSigCurveExt curve(m.samples);
      for (int i = 0; i < m.samples; ++i)
        curve.SetAt(i, k.scale * static_cast<float>(i + 1));
      curve.SetXMinMax(0.0f, 100.0f);
      curve.ResetVMinMax();
      if (k.dataType == kSpektrum) {
        writer.CurveChunk()
            ->LiefereMccZu(k.texts[0], k.texts[2], k.texts[3], k.texts[1], k.texts[4], k.texts[5])
            ->FillDataContent(&curve, nullptr);
      } else if (k.dataType == kTrack) {
        CSigPairs pairs;
        for (int i = 0; i < m.samples; ++i)
          pairs.NeuesPaar(static_cast<float>(i), k.scale * static_cast<float>(i + 1));
        writer.TracksChunk()
            ->LiefereVmcZu(k.texts[0], k.texts[2], k.texts[3], k.texts[1], k.texts[4], k.texts[5])
            ->FillDataContent(&pairs, nullptr, nullptr, nullptr, nullptr);
      } else {
        CSigCurveArray array(2);
        CSigCurveExt second = curve;
        array.KurveSetzen(size_t{0}, &curve);
        array.KurveSetzen(size_t{1}, &second);
        array.Expandieren(2);
        writer.TracksChunk()
            ->LiefereVmsZu(k.texts[0], k.texts[2], k.texts[3], k.texts[1], k.texts[4], k.texts[5])
            ->FillDataContent(&array, nullptr);
      }
    }
    // The store tree writes each measurement behind the last.
    writer.MainChunk()->WriteChunk(file, 1);
    writer.MainChunk()->EndChunk(file);
  }
  file.Close();
  return MainChunkPositionen(path);
}

// Answers every dialog that the code under test runs modally on this thread
// (found by a thread timer its modal loop dispatches), once per dialog
// window: the mark is a property of the window itself, so a new dialog that
// gets the handle of a closed one is answered again.
// Defined beside the content manager's tests, which include the info store.
void InfoSetzen(CGtrExtraktor& writer, bool softwareVersion);

// Messages collected (onMessage called on each), question boxes answered
// Yes, archives written into a folder of the test's own.
class IndexTest : public ::testing::Test {
protected:
  void SetUp() override {
    PrWin::InstallOutputHandler([this](PrWin::Category, PrWin::Style, const wchar_t* text) {
      messages.push_back(text);
      if (onMessage)
        onMessage();
    });
    AfxSetMessageBoxSuppressed(true, IDYES);
  }
  void TearDown() override {
    AfxSetMessageBoxSuppressed(false);
    PrWin::UninstallOutputHandler();
  }

  std::wstring Write(const std::wstring& name, const std::vector<Messung>& measurements) {
    const std::wstring path = folder / name;
    positions = Schreiben(path, measurements, InfoSetzen);
    EXPECT_EQ(positions.size(), measurements.size());
    return path;
  }

  testsupport::TempFolder folder;
  std::vector<std::uint64_t> positions;
  std::vector<std::wstring> messages;
  std::function<void()> onMessage;
};

class DialogRunner {
public:
  explicit DialogRunner(std::function<void(HWND)> action) : m_action(std::move(action)) {
    s_active = this;
    m_timer = SetTimer(nullptr, 0, 10, &DialogRunner::OnTimer);
  }
  ~DialogRunner() {
    KillTimer(nullptr, m_timer);
    s_active = nullptr;
  }
  DialogRunner(const DialogRunner&) = delete;
  DialogRunner& operator=(const DialogRunner&) = delete;

  int Runs() const { return m_runs; }

private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (s_active)
      s_active->Check();
  }
  void Check() {
    for (HWND dialog : uitest::WindowsOfClass(uitest::kDialogClass)) {
      if (!IsWindowVisible(dialog) || GetPropW(dialog, L"ArchivIndexTestAnswered"))
        continue;
      SetPropW(dialog, L"ArchivIndexTestAnswered", reinterpret_cast<HANDLE>(1));
      ++m_runs;
      m_action(dialog);
    }
  }

  static inline DialogRunner* s_active = nullptr;
  std::function<void(HWND)> m_action;
  UINT_PTR m_timer = 0;
  int m_runs = 0;
};

}  // namespace archivindextest
