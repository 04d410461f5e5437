// The filers' two heavy paths, each against CopyFileW of the same bytes in
// the same run: gluing a 100 MB archive into a target archive (the archive
// filer's post-processing step) and joining 1,000 small archives into one
// file (the simple storage filer). Both flush what they append before it
// counts, as an archive that survives a crash must, so their baseline is the
// copy flushed to the disc (goals: gluing at most 1.5 times, joining at most
// twice); the copy left in the cache is shown beside.
#include <framework/FrameworkCore.h>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/ModuleDialog.h>
#include <cadrimo/ModuleMaker.h>
#include <fannulo/PrWin.h>
#include <fannulo/SeaBase.h>
#include <varnholt/modules/GtrFiler.h>
#include <varnholt/modules/SimpleStorageFiler.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "../../tests/support/ArchiveFixture.h"

namespace {

using archivefixture::Bytes;
using bench::Goals;
using bench::Harness;
using Clock = std::chrono::steady_clock;

// Set once at the top of main, before any PathOf call, and ends in a backslash, since PathOf only
// joins the two strings.
std::wstring g_folder;

std::wstring PathOf(const std::wstring& name) { return g_folder + name; }

// Writes the same block repeat times back to back, so a 100 MB archive needs only one unit in
// memory. CREATE_ALWAYS empties a file left by an earlier run. The block's size has to fit a
// DWORD.
void WriteFileBytes(const std::wstring& path, const Bytes& part, int repeat = 1) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  for (int r = 0; r < repeat; ++r) {
    DWORD put = 0;
    WriteFile(h, part.data(), static_cast<DWORD>(part.size()), &put, nullptr);
  }
  CloseHandle(h);
}

double Nanoseconds(Clock::time_point from) {
  return std::chrono::duration<double, std::nano>(Clock::now() - from).count();
}

// Gives 0 for a file that can't be queried, so a missing result fails the size comparisons in main
// instead of passing unnoticed.
std::uint64_t SizeOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
    return 0;
  // The high half is widened before the shift, as a 32-bit value can't be shifted by 32. High 1
  // and low 0 give 4,294,967,296 bytes.
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Opens the finished file again because CopyFileW leaves no handle to flush. FlushFileBuffers
// needs write access, and OPEN_EXISTING keeps the contents.
void Flush(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  FlushFileBuffers(h);
  CloseHandle(h);
}

}  // namespace

int main() {
  Goals goals("varnholt_filer");
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  g_folder = std::wstring(temp) + L"varnholt-filer-bench\\";
  CreateDirectoryW(g_folder.c_str(), nullptr);
  AfxSetMessageBoxSuppressed(true);
  // The handler drops the text it receives, so none of it lands between the printed figures. It
  // stays installed until the end of main.
  PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t*) {});
  CSeaBase::InitMemoryOnly();

  // Gluing a 100 MB archive.
  {
    using namespace archivefixture;
    const Bytes unit = Measurement(T(1), {OneSpectrum(256 * 1024, false)});
    // The division rounds down: a unit slightly over 1 MiB gives 99 units, not 100. That is why
    // the expected size is read back from the file below.
    const int units = static_cast<int>((100u << 20) / unit.size());
    WriteFileBytes(PathOf(L"source.rdt"), unit, units);
    const std::uint64_t bytes = SizeOf(PathOf(L"source.rdt"));
    CreateDirectoryW(PathOf(L"target").c_str(), nullptr);
    // Declared before the module, which is given its address, so the dispatcher outlives it.
    CCommandDispatcher dispatcher;
    std::unique_ptr<CModule> module(CModuleMaker::CreateModule(L"CDialogModule", L"CGtrFilerModuleDialog=Filer",
                                                               L"Filer", L"", 3, nullptr, &dispatcher));
    // Both casts are unchecked and hold only while the two class names passed to CreateModule
    // match them.
    auto* filer = static_cast<CGtrFilerModuleDialog*>(static_cast<CDialogModule*>(module.get())->Dialog());
    filer->m_zielVerzeichnis = PathOf(L"target\\").c_str();
    filer->m_sortierung = CGtrFilerModuleDialog::AllesInEineDatei;
    filer->m_aktiv = true;
    // The file the filer produces under the settings above. A change to the folder or the sorting
    // has to be followed here, or the delete and the size check look at the wrong file.
    const std::wstring glued = PathOf(L"target\\M_.rdt");
    int result = 0;
    Harness harness(5, 1);
    // Each case returns its own time, which keeps the deletes out of it. The results follow the
    // order of this list: 0 is the cached copy, 1 the flushed copy, 2 the gluing.
    const auto results = harness.RunTimedInTurn({
        {"CopyFileW of the archive",
         [&] {
           DeleteFileW(PathOf(L"copy.rdt").c_str());
           const auto start = Clock::now();
           CopyFileW(PathOf(L"source.rdt").c_str(), PathOf(L"copy.rdt").c_str(), FALSE);
           return Nanoseconds(start);
         }},
        {"CopyFileW of the archive, flushed to the disc",
         [&] {
           DeleteFileW(PathOf(L"copy.rdt").c_str());
           const auto start = Clock::now();
           CopyFileW(PathOf(L"source.rdt").c_str(), PathOf(L"copy.rdt").c_str(), FALSE);
           Flush(PathOf(L"copy.rdt"));
           return Nanoseconds(start);
         }},
        {"gluing the archive",
         [&] {
           // Without this, a later round would append to the previous result, and two rounds would
           // leave twice the source's bytes.
           DeleteFileW(glued.c_str());
           const auto start = Clock::now();
           result = filer->EineDateiKleben(PathOf(L"source.rdt").c_str(), false);
           return Nanoseconds(start);
         }},
    });
    harness.Print();
    // Checks the last round only, by return value and size; the contents are not compared.
    if (result != 1 || SizeOf(glued) != bytes)
      goals.Fail("the glued archive is not the source's bytes");
    goals.AtMost("gluing a 100 MB archive / CopyFileW flushed", results[2].medianNs / results[1].medianNs, 1.5);
    goals.Report("gluing a 100 MB archive / CopyFileW", results[2].medianNs / results[0].medianNs);
    // The module goes before its target folder is cleared and while the dispatcher still exists.
    module.reset();
    for (const std::wstring name : {L"source.rdt", L"copy.rdt", L"target\\M_.rdt"})
      DeleteFileW(PathOf(name).c_str());
    RemoveDirectoryW(PathOf(L"target").c_str());
  }

  // Joining 1,000 small archives.
  {
    using namespace archivefixture;
    constexpr int kFiles = 1000;
    CreateDirectoryW(PathOf(L"small").c_str(), nullptr);
    CreateDirectoryW(PathOf(L"copies").c_str(), nullptr);
    std::uint64_t bytes = 0;
    for (int i = 0; i < kFiles; ++i) {
      // The argument of T cycles through 1 to 5: i = 4 gives 5 and i = 5 gives 1 again. The text
      // grows from "S0" to "S999", so the sizes are summed per file rather than multiplied by
      // kFiles.
      const Bytes unit = Measurement(T(1 + i % 5), {InfoStore("S" + std::to_string(i)), SingleValues()});
      WriteFileBytes(PathOf(L"small\\" + std::to_wstring(i) + L".rdt"), unit);
      bytes += unit.size();
    }
    CSimpleStorageFiler joiner;
    joiner.Create(L"Joiner", nullptr);
    joiner.m_quelle = PathOf(L"small\\").c_str();
    joiner.m_zielVerzeichnis = g_folder.c_str();
    // Lies beside the small folder, not in it, so every round finds the same 1,000 inputs.
    joiner.m_zielDatei = PathOf(L"joined.rdt").c_str();
    int joined = 0;
    Harness harness(5, 1);
    // Passing FALSE lets later rounds overwrite the copies of earlier ones. With flushed set,
    // every file is flushed by itself, 1,000 times a round, and all of it is timed.
    const auto copyAll = [&](bool flushed) {
      const auto start = Clock::now();
      for (int i = 0; i < kFiles; ++i) {
        const std::wstring name = std::to_wstring(i) + L".rdt";
        CopyFileW(PathOf(L"small\\" + name).c_str(), PathOf(L"copies\\" + name).c_str(), FALSE);
        if (flushed)
          Flush(PathOf(L"copies\\" + name));
      }
      return Nanoseconds(start);
    };
    const auto results = harness.RunTimedInTurn({
        {"CopyFileW of each archive", [&] { return copyAll(false); }},
        {"CopyFileW of each archive, flushed to the disc", [&] { return copyAll(true); }},
        {"joining the archives",
         [&] {
           // Each round starts without a joined file, so the size checked below is that of one
           // join.
           DeleteFileW(PathOf(L"joined.rdt").c_str());
           const auto start = Clock::now();
           joined = joiner.DateienVereinigen();
           return Nanoseconds(start);
         }},
    });
    harness.Print();
    if (joined != kFiles || SizeOf(PathOf(L"joined.rdt")) != bytes)
      goals.Fail("the joined file is not the archives' bytes");
    goals.AtMost("joining 1,000 small archives / CopyFileW of each flushed", results[2].medianNs / results[1].medianNs,
                 2.0);
    goals.Report("joining 1,000 small archives / CopyFileW of each", results[2].medianNs / results[0].medianNs);
    for (int i = 0; i < kFiles; ++i) {
      const std::wstring name = std::to_wstring(i) + L".rdt";
      DeleteFileW(PathOf(L"small\\" + name).c_str());
      DeleteFileW(PathOf(L"copies\\" + name).c_str());
    }
    DeleteFileW(PathOf(L"joined.rdt").c_str());
    // RemoveDirectoryW removes only empty folders, hence the files go first and g_folder last.
    RemoveDirectoryW(PathOf(L"small").c_str());
    RemoveDirectoryW(PathOf(L"copies").c_str());
  }
  // Runs after both blocks, when the module and the joiner are already destroyed.
  CSeaBase::Cleanup();
  PrWin::UninstallOutputHandler();
  RemoveDirectoryW(g_folder.c_str());
  return goals.Finish();
}
