// The layout fixture: an application with an MDI main frame (the layouts'
// frames are its children), a printer that is a memory canvas, the seas in
// memory, and layouts made below one parent module that carries a command
// dispatcher, as the layout code makes them.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <cadrimo/cadrimo.h>
#include <fannulo/fannulo.h>
#include <zandrel/zandrel.h>

#include <memory>
#include <string>
#include <vector>

#include "support/GraphModSupport.h"
#include "support/PrintSupport.h"
#include "support/TestMainFrame.h"
#include "support/UiTestHelpers.h"

namespace layouttest {

using graphmodtest::CMemoryLayoutSeas;

// A rectangle that asks for a number of sheets and records what it is told.
class CSheetModule : public CGRectangle {
public:
  std::size_t sheets = 1;
  std::vector<std::size_t> sheetsPrinted;
  int wheelAnswer = 0;
  int wheelCalls = 0;
  int buttonDowns = 0;

  std::size_t PrintCountPages() override { return sheets; }
  void PrintGotoPage(std::size_t page) override { sheetsPrinted.push_back(page); }
  int OnMouseWheel(UINT, short, CPoint) override {
    ++wheelCalls;
    return wheelAnswer;
  }
  void OnBtnDown(UINT, CPoint) override { ++buttonDowns; }
  void SetSpecialText(unsigned int id) { m_specialMenuTextId = id; }
};

class LayoutFixture : public testing::Test {
protected:
  void SetUp() override {
    parent = std::make_unique<CModule>(L"Layouts", 12);
    parent->ConnectCommandDispatcher(&dispatcher);
    frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 1000, 760)));
    uitest::PumpPending();
  }
  void TearDown() override {
    CLayoutViewContainer::SetStatusReaderForTests(nullptr);
    CSeaBase::SetGlobalWriteProtectionStatus(0);
    while (!parent->SubModules().IsEmpty()) {
      auto* module = static_cast<CModule*>(parent->SubModules().GetHead());
      if (auto* page = dynamic_cast<CGraphMod*>(module))
        page->PreDestroy();
      parent->RemoveModule(module);
      delete module;
    }
    uitest::PumpPending();
    uitest::CTestMainFrame::DestroyWithChildren(frame, app, [] { uitest::PumpPending(); });
    parent.reset();
  }

  // A layout as the layout code makes it: names, seas, Create, PostCreate.
  CLayoutViewContainer* MakeLayout(const wchar_t* name, CResourceSea& sea, bool postCreate = true) {
    auto* layout = new CLayoutViewContainer;
    layout->SetUserIfName(name);
    layout->TheSea(&sea);
    layout->TheProjectSea(&seas.Application());
    layout->Create(name, parent.get());
    parent->AddModule(layout);
    if (postCreate)
      layout->PostCreate();
    return layout;
  }

  void DeleteLayout(CLayoutViewContainer* layout) {
    layout->PreDestroy();
    parent->RemoveModule(layout);
    delete layout;
    uitest::PumpPending();
  }

  // A module of a registered class on the layout at (x, y) with the size.
  template <class T = CGRectangle>
  T* AddModule(CLayoutViewContainer* layout, const wchar_t* className, const wchar_t* name, float x, float y,
               float width, float height, COLORREF colour) {
    CModule* module = CModuleMaker::CreateModule(className, name, name, L"", 12, layout, &dispatcher);
    auto* rectangle = dynamic_cast<CGRectangle*>(module);
    if (!rectangle)
      return nullptr;
    layout->AddModule(rectangle);
    rectangle->SetPos(x, y, false);
    rectangle->SetSize(width, height, false);
    rectangle->SetColor(colour);
    return dynamic_cast<T*>(rectangle);
  }

  // A sheet module below the layout (not a registered class).
  // Unplaced, it keeps its first place and size (0.5, 0.5; 1.5 by 1.5).
  CSheetModule* AddSheetModule(CLayoutViewContainer* layout, const wchar_t* name, float x, float y, float w, float h,
                               bool place = true) {
    auto* module = new CSheetModule;
    module->SetUserIfName(name);
    module->Create(name, layout);
    layout->AddModule(module);
    if (place) {
      module->SetPos(x, y, false);
      module->SetSize(w, h, false);
    }
    module->SetColor(RGB(200, 60, 40));
    return module;
  }

  // The application's printer settings, changed in place.
  template <class Change>
  void ChangePrinterSettings(Change change) {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&pd));
    auto* mode = static_cast<DEVMODEW*>(::GlobalLock(pd.hDevMode));
    change(*mode);
    ::GlobalUnlock(pd.hDevMode);
  }

  CMemoryLayoutSeas seas;
  CWinApp app{L"ZandrelLayouts"};
  CCanvasPrintSource printer;
  CCommandDispatcher dispatcher;
  std::unique_ptr<CModule> parent;
  uitest::CTestMainFrame* frame = nullptr;
};

}  // namespace layouttest
