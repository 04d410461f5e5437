// The layout page's tests: the module "ArchivLumetra" created on seas in
// memory with a project folder of its own (where the layout files lie), an
// MDI main window for the layouts' frames, a printer that is a memory
// canvas, message boxes kept instead of shown, and the messages of the
// output window kept with their category and style.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cadrimo/cadrimo.h>
#include <fannulo/PrWin.h>
#include <orvanel/orvanel.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <memory>
#include <string>
#include <vector>

#include "MemorySeas.h"
#include "support/PrintSupport.h"
#include "support/TempFolder.h"
#include "support/TestMainFrame.h"
#include "support/UiTestHelpers.h"

namespace orvaneltest {

struct LayoutMeldung {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

class LayoutsFixture : public testing::Test {
protected:
  void SetUp() override {
    frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 1000, 760)));
    uitest::PumpPending();
    seas.Preset(seas.Application(), CRapportSpeicher::kPfadSchluessel,
                (L"\"" + rapportOrdner / L"Rapports.sea" + L"\"").c_str());
    PrWin::InstallOutputHandler([this](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
      meldungen.push_back({c, s, text ? text : L""});
    });
    AfxSetMessageBoxSuppressed(true, IDOK);
  }
  void TearDown() override {
    root.reset();
    uitest::PumpPending();
    AfxSetMessageBoxSuppressed(false);
    AfxSetUserDefaultLanguage(0);
    PrWin::UninstallOutputHandler();
    CSeaBase::SetGlobalWriteProtectionStatus(0);
    uitest::CTestMainFrame::DestroyWithChildren(frame, app, [] { uitest::PumpPending(); });
  }

  CGtrArchivLumetra& Anlegen() {
    root = std::make_unique<CGtrArchivLumetra>();
    root->AttachApplicationSea(&seas.Application(), projekt.Path().c_str());
    root->ConnectCommandDispatcher(&dispatcher);
    root->Create(L"ArchivLumetra", nullptr);
    return *root;
  }
  CGtrArLuLayouts& Seite() { return *root->LayoutSeite(); }

  // A layout file in the project folder (or a path below it) with its title
  // and the lines given; its path.
  std::wstring LayoutDatei(const std::wstring& file, const wchar_t* title,
                           const std::vector<std::pair<std::wstring, std::wstring>>& lines = {}) {
    const std::wstring path = projekt / file;
    const std::wstring folder = path.substr(0, path.find_last_of(L'\\'));
    ::CreateDirectoryW(folder.c_str(), nullptr);
    CResourceSea sea(4001);
    sea.Create();
    if (title)
      sea.LookupSetString(L"LayoutName", title, 0);
    for (const auto& [id, value] : lines)
      sea.SetLine(id.c_str(), value.c_str());
    EXPECT_TRUE(sea.SaveAs(path.c_str())) << testsupport::W(CString(path.c_str()));
    return path;
  }

  // The window of the layout page, as the sheet shows it.
  void FensterZeigen() {
    root->DialogZeigen();
    root->ZeigeLayoutSeite(true);
    uitest::PumpPending();
  }

  long Befehl(const wchar_t* text, FernbedienArgumente args = {}, FernbedienClavis keys = {}) {
    long result = -1;
    CFernbedienung::Senden(&dispatcher, text, args, keys, &result);
    uitest::PumpPending();
    return result;
  }

  std::vector<std::wstring> Texte() const {
    std::vector<std::wstring> texts;
    for (const LayoutMeldung& m : meldungen)
      texts.push_back(m.text);
    return texts;
  }
  std::vector<std::wstring> Boxen() const {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& r : AfxGetMessageBoxRecord())
      texts.push_back(std::wstring(r.text.GetString()));
    return texts;
  }

  CWinApp app{L"OrvanelLayouts"};
  uitest::CTestMainFrame* frame = nullptr;
  CCanvasPrintSource printer;
  CMemorySeas seas;
  CCommandDispatcher dispatcher;
  testsupport::TempFolder rapportOrdner;
  testsupport::TempFolder projekt;
  std::vector<LayoutMeldung> meldungen;
  std::unique_ptr<CGtrArchivLumetra> root;
};

}  // namespace orvaneltest
