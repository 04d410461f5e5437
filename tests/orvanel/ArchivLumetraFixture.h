// The root module of the archive evaluation module as the main program
// creates it: the project's seas in memory (with their access log), the
// module tree's dispatcher, an application with a main window whose
// accelerators turn F1 to F12 into commands and which keeps the messages
// posted to it, and the module "ArchivLumetra" created on them.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cadrimo/cadrimo.h>
#include <orvanel/orvanel.h>

#include <memory>
#include <vector>

#include "MemorySeas.h"
#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"

namespace orvaneltest {

// The main window: keys F1 to F12 become the commands kErsteTaste + n, and
// the connection message of the module is kept with its text.
class CArchivHauptfenster : public CWnd {
public:
  static constexpr UINT kErsteTaste = 41100;
  HACCEL accel = nullptr;
  std::vector<UINT> tasten;
  std::vector<std::pair<WPARAM, std::wstring>> verbindungsMeldungen;

  ~CArchivHauptfenster() override {
    if (accel)
      DestroyAcceleratorTable(accel);
  }
  bool Anlegen() {
    if (!CreateEx(0, AfxRegisterWndClass(0), L"Lumetra", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr))
      return false;
    ACCEL table[12];
    for (int i = 0; i < 12; ++i)
      table[i] = ACCEL{FVIRTKEY, static_cast<WORD>(VK_F1 + i), static_cast<WORD>(kErsteTaste + i)};
    accel = CreateAcceleratorTableW(table, 12);
    return accel != nullptr;
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (accel && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        ::TranslateAcceleratorW(m_hWnd, accel, pMsg))
      return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
  }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT id = LOWORD(wParam);
    if (id >= kErsteTaste && id < kErsteTaste + 12) {
      tasten.push_back(id - kErsteTaste + VK_F1);
      return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CGtrArchivLumetra::kVerbindungsInfoMeldung) {
      verbindungsMeldungen.emplace_back(wParam, reinterpret_cast<const wchar_t*>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class ArchivLumetraFixture : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(hauptfenster.Anlegen());
    app.m_pMainWnd = &hauptfenster;
    // The module's Rapport store opens its sea at once: in a folder of the
    // test's own, not in the working folder.
    seas.Preset(Application(), CRapportSpeicher::kPfadSchluessel,
                (L"\"" + rapportOrdner / L"Rapports.sea" + L"\"").c_str());
  }
  void TearDown() override {
    root.reset();
    uitest::PumpPending();
    app.m_pMainWnd = nullptr;
    hauptfenster.DestroyWindow();
    uitest::PumpPending();
  }

  // The module as the main program makes it; the log starts empty.
  CGtrArchivLumetra& Anlegen() {
    root = std::make_unique<CGtrArchivLumetra>();
    // The project folder (where the data page keeps its graph associations)
    // is the test's own.
    root->AttachApplicationSea(&Application(), projektOrdner.Path().c_str());
    root->ConnectCommandDispatcher(&dispatcher);
    root->Create(L"ArchivLumetra", nullptr);
    return *root;
  }
  void Pumpen() { uitest::PumpThroughApp(app); }
  CResourceSea& Application() { return seas.Application(); }

  CWinApp app{L"OrvanelArchivLumetra"};
  CMemorySeas seas;
  CCommandDispatcher dispatcher;
  testsupport::TempFolder rapportOrdner;
  testsupport::TempFolder projektOrdner;
  CArchivHauptfenster hauptfenster;
  std::unique_ptr<CGtrArchivLumetra> root;
};

}  // namespace orvaneltest
