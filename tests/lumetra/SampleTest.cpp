// The bundled sample as the program starts on it: the same application
// object and command line as "lumetra.exe <base file> <archive>", what the
// window shows printed and compared with GearboxBench.expected.txt, and the
// picture of the main window with the root's sheet.
#include <gtest/gtest.h>

#include <fannulo/SeaBase.h>
#include <orvanel/archive/GtrArLuArchive.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <orvanel/archive/GtrArchivLumetraPSheet.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cstdio>

#include "LumetraTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace lumetratest {

namespace {

std::wstring FileName(const CString& path) {
  const int slash = path.ReverseFind(L'\\');
  return std::wstring(slash >= 0 ? path.Mid(slash + 1).GetString() : path.GetString());
}

// What the window shows.
std::wstring Shown(CLumetraApp& app) {
  CMainFrame* frame = app.MainFrame();
  std::wstring text = L"Lumetra\n";
  text += L"  window title: " + uitest::WindowText(frame->GetSafeHwnd()) + L"\n";
  text += L"  status bar: " + std::wstring(frame->StatusText().GetString()) + L" | " +
          frame->StatusExtendedText().GetString() + L"\n";
  wchar_t line[200];
  _snwprintf(line, 200, L"  project: %ls (write protection %d)\n", CSeaBase::ProjectName().GetString(),
             app.WriteProtectionStatus());
  text += line;
  CGtrArchivLumetra* root = app.Root();
  CStringList loaded;
  root->ArchiveAuflisten(loaded);
  for (POSITION pos = loaded.GetHeadPosition(); pos;)
    text += L"  archive loaded: " + FileName(loaded.GetNext(pos)) + L"\n";
  const CMessungReferenzSammlung& measurements = root->Messungen();
  _snwprintf(line, 200, L"  measurements of the root: %u\n", static_cast<unsigned>(measurements.Anzahl()));
  text += line;
  for (std::uint64_t i = 0; i < measurements.Anzahl(); ++i) {
    const CMessungReferenz* m = measurements.Messung(i);
    _snwprintf(line, 200, L"    %-8ls %-12ls %-14ls %ls\n", m->Seriennummer().GetString(), m->TypName().GetString(),
               m->MessArtText().GetString(), m->BewertungText().GetString());
    text += line;
  }
  // The list pane's rows, its shown columns as the list shows them.
  CMessungenListePane& pane = frame->MessungenListe();
  text += L"  measurement list: " + std::wstring(pane.AnzahlText().GetString()) + L"\n";
  CXListCtrl& list = pane.Liste();
  const int columns = list.GetColumnCount();
  for (int row = 0; row < list.GetItemCount(); ++row) {
    text += L"   ";
    for (int column = 0; column < columns; ++column)
      text += L" " + std::wstring(list.GetItemText(row, column).GetString()) + (column + 1 < columns ? L" |" : L"");
    text += L"\n";
  }
  return text;
}

void SaveMainWindow(CLumetraApp& app) {
  HWND frame = app.MainFrame()->GetSafeHwnd();
  RECT outer{};
  ::GetWindowRect(frame, &outer);
  DibCanvas canvas(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(frame, canvas.dc.GetSafeHdc());
  // The root's sheet, opened for the named archive, in its place over the frame.
  if (CGtrArchivLumetraPSheet* sheet = app.Root()->Sheet(); sheet && ::IsWindow(sheet->GetSafeHwnd())) {
    RECT inner{};
    ::GetWindowRect(sheet->GetSafeHwnd(), &inner);
    POINT old{};
    ::SetViewportOrgEx(canvas.dc.GetSafeHdc(), inner.left - outer.left, inner.top - outer.top, &old);
    PrintWindowWithChildren(sheet->GetSafeHwnd(), canvas.dc.GetSafeHdc());
    ::SetViewportOrgEx(canvas.dc.GetSafeHdc(), old.x, old.y, nullptr);
  }
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"lumetra-main-window.png"));
}

}  // namespace

// LUMETRA_SAMPLE_PROJECT names the copy scripts/run-sample.sh made; without
// it the test copies the sample itself.
TEST(LumetraSampleTest, TheSampleStartsAndShowsWhatIsExpected) {
  CProfileGuard profile;
  CSampleCopy own;
  wchar_t given[MAX_PATH] = {};
  const std::wstring base = ::GetEnvironmentVariableW(L"LUMETRA_SAMPLE_PROJECT", given, MAX_PATH)
                                ? std::wstring(given) + L"\\GearboxBench.bse"
                                : own.Base();
  const std::wstring archive = SamplesFolder() + L"archive\\GearboxBench.rdt";
  std::wstring shown;
  {
    CAppRun<> run(Quoted(base) + L" " + Quoted(archive));
    ASSERT_TRUE(run.started);
    uitest::PumpFor(200);
    shown = Shown(run.app);
    SaveMainWindow(run.app);
  }
  std::wprintf(L"%ls", shown.c_str());
  std::fflush(stdout);
  std::wstring expected = ReadText(SamplesFolder() + L"..\\tests\\lumetra\\GearboxBench.expected.txt");
  for (size_t at; (at = expected.find(L"\r\n")) != std::wstring::npos;)
    expected.erase(at, 1);
  EXPECT_EQ(shown, expected);
}

}  // namespace lumetratest
