// The bundled sample as the program starts on it: the same application
// object and command line as "lumetra.exe <base file> <archive>", what the
// window shows printed and compared with GearboxBench.expected.txt, and the
// picture of the main window with the root's sheet.
#include <gtest/gtest.h>

#include <fannulo/SeaBase.h>
#include <orvanel/archive/GtrArLuArchive.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <orvanel/archive/GtrArchivLumetraPSheet.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cstdio>

#include "LumetraTestSupport.h"
#include "lumetra/LumetraDoc.h"
#include "lumetra/LumetraView.h"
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

// Quick views of the sample's spectrum and of its single value: the curves of
// its three measurements from the data tree, and their values in the list.
TEST(LumetraSampleTest, QuickViewsShowTheSamplesSpectrumAndSingleValue) {
  CProfileGuard profile;
  CSampleCopy own;
  CAppRun<> run(Quoted(own.Base()) + L" " + Quoted(own.Archive()));
  ASSERT_TRUE(run.started);
  uitest::PumpFor(200);
  CLumetraApp& app = run.app;
  CDatenReferenzBoxContainer& boxes = app.Root()->Messungen().DRefBoxenContainer();
  CDatenReferenzBox* spectrum = nullptr;
  CDatenReferenzBox* value = nullptr;
  for (std::uint64_t i = 0; i < boxes.Anzahl(); ++i) {
    CDatenReferenzBox* box = boxes.Box(i);
    if (!box || box->BoxTyp() < 2)
      continue;
    if (!spectrum && box->DatenTyp() == 5)
      spectrum = box;
    if (!value && box->DatenTyp() == 3)
      value = box;
  }
  ASSERT_NE(spectrum, nullptr);
  ASSERT_NE(value, nullptr);
  auto viewOf = [&app](CDatenReferenzBox* box) -> CLumetraView* {
    app.OpenQuickView(box);
    uitest::PumpPending();
    CDocTemplate* docTemplate = app.FindDocTemplate(CLumetraApp::kDataViewTypeName);
    for (POSITION pos = docTemplate->GetFirstDocPosition(); pos;) {
      auto* document = static_cast<CLumetraDoc*>(docTemplate->GetNextDoc(pos));
      if (document->updateInfo.box == box) {
        POSITION viewPos = document->GetFirstViewPosition();
        return static_cast<CLumetraView*>(document->GetNextView(viewPos));
      }
    }
    return nullptr;
  };
  app.MainFrame()->MoveWindow(0, 0, 1100, 800);
  CLumetraView* curves = viewOf(spectrum);
  ASSERT_NE(curves, nullptr);
  // The key comes from the data tree (the collection has no names for the
  // box's key ids); the display holds a curve for every packet.
  EXPECT_EQ(curves->Modus(), CLumetraView::kKurven);
  EXPECT_EQ(std::wstring(curves->KeyText().GetString()), L"Run  Ch3 ACC");
  int registered = 0;
  CnScopeCurveList& list = curves->Scope().DieKurvenListe();
  for (POSITION pos = list.GetHeadPosition(); pos; list.GetNext(pos))
    ++registered;
  EXPECT_GE(registered, static_cast<int>(curves->PaketeInBenutzung().GetCount()));
  EXPECT_GE(registered, 1) << "the sample's spectrum is drawn";
  CLumetraView* values = viewOf(value);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->Modus(), CLumetraView::kEinzelwerte);
  EXPECT_EQ(values->Liste().GetItemCount(), 3);
  EXPECT_FALSE(values->ScopeSichtbar());
  for (const auto& box : run.Boxes())
    ADD_FAILURE() << "message box: " << std::string(box.begin(), box.end());
  // The spectrum's window in front for the frame's picture.
  app.MainFrame()->MDIActivate(curves->GetParentFrame());
  uitest::PumpFor(200);
  HWND frame = app.MainFrame()->GetSafeHwnd();
  RECT outer{};
  ::GetWindowRect(frame, &outer);
  DibCanvas canvas(outer.right - outer.left, outer.bottom - outer.top);
  PrintWindowWithChildren(frame, canvas.dc.GetSafeHdc());
  CRect r = curves->ScopeRect();
  curves->ClientToScreen(&r);
  r.OffsetRect(-outer.left, -outer.top);
  CBrush white(RGB(255, 255, 255));
  canvas.dc.FillRect(&r, &white);
  curves->Scope().DruckExport(&canvas.dc, r, false);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"lumetra-sample-data-view.png"));
}

}  // namespace lumetratest
