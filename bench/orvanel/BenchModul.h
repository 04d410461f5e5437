// The root module as the program makes it, for the benchmarks that read
// archives into its data tree: memory seas, a temporary folder for the
// Rapport store and the archives, a main window and a command dispatcher.
#pragma once

#include <framework/framework.h>

#include <cadrimo/CommandDispatcher.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <orvanel/rapport/RapportSpeicher.h>

#include <memory>
#include <string>

#include "../../tests/orvanel/MemorySeas.h"
#include "../../tests/support/TempFolder.h"

class CBenchModul {
public:
  explicit CBenchModul(const wchar_t* appName) : m_app(appName) {
    m_seas.Preset(m_seas.Application(), CRapportSpeicher::kPfadSchluessel,
                  (L"\"" + m_folder / L"Rapports.sea" + L"\"").c_str());
    // The association sea stays in memory: its file name is too long to open.
    m_seas.Preset(m_seas.Application(), L"GraphAssociateSeaFile", (L"\"" + std::wstring(300, L'a') + L"\"").c_str());
    m_frame.CreateEx(0, AfxRegisterWndClass(0), L"Lumetra", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr);
    m_app.m_pMainWnd = &m_frame;
    m_modul = std::make_unique<CGtrArchivLumetra>();
    m_modul->ConnectCommandDispatcher(&m_dispatcher);
    m_modul->Create(L"ArchivLumetra", nullptr);
  }
  ~CBenchModul() { Schliessen(); }
  CBenchModul(const CBenchModul&) = delete;
  CBenchModul& operator=(const CBenchModul&) = delete;

  CGtrArchivLumetra* operator->() const { return m_modul.get(); }
  CGtrArchivLumetra* get() const { return m_modul.get(); }
  testsupport::TempFolder& Ordner() { return m_folder; }

  // The module goes before the main window it was made under.
  void Schliessen() {
    if (!m_modul)
      return;
    m_modul.reset();
    m_app.m_pMainWnd = nullptr;
    m_frame.DestroyWindow();
  }

private:
  CWinApp m_app;
  orvaneltest::CMemorySeas m_seas;
  testsupport::TempFolder m_folder;
  CWnd m_frame;
  CCommandDispatcher m_dispatcher;
  std::unique_ptr<CGtrArchivLumetra> m_modul;
};
