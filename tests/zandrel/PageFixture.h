// The page fixture: pages below one plain parent module, each with a layout
// sea of its own, and a real window to register with them.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <memory>
#include <string>
#include <vector>

#include "support/GraphModSupport.h"

namespace pagetest {

using graphmodtest::CMemoryLayoutSeas;

inline std::wstring PageLine(CResourceSea& sea, const wchar_t* key) { return CMemoryLayoutSeas::FileLine(sea, key); }

// The lines of a list entry, each as its value part.
inline std::vector<std::wstring> ListLines(CResourceSea& sea, const wchar_t* key) {
  std::vector<std::wstring> lines;
  if (!sea.IsListEntry(key))
    return lines;
  CResourceList list(&sea, key);
  for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
    CString text;
    list.GetCurrentLine()->GetLineValuePart(text);
    lines.push_back(text.GetString());
  }
  return lines;
}

class PageFixture : public testing::Test {
protected:
  void SetUp() override {
    parent = std::make_unique<CModule>(L"Layouts", 12);
    window.CreateEx(0, AfxRegisterWndClass(0), L"Page window", WS_POPUP | WS_VISIBLE, 0, 0, 200, 300, nullptr,
                    nullptr);
  }
  void TearDown() override {
    // The pages go before the parent, each told first, as the module tree
    // deletes them.
    while (!parent->SubModules().IsEmpty()) {
      auto* module = static_cast<CModule*>(parent->SubModules().GetHead());
      if (auto* page = dynamic_cast<CGraphMod*>(module))
        page->PreDestroy();
      parent->RemoveModule(module);
      delete module;
    }
    parent.reset();
    if (window.GetSafeHwnd())
      window.DestroyWindow();
  }

  CGOutputWndContainer* MakePage(const wchar_t* name, CResourceSea& sea, CModule* below = nullptr) {
    auto* page = new CGOutputWndContainer;
    page->SetUserIfName(name);
    page->TheSea(&sea);
    page->TheProjectSea(&seas.Application());
    CModule* owner = below ? below : parent.get();
    page->Create(name, owner);
    owner->AddModule(page);
    return page;
  }

  void DeletePage(CGOutputWndContainer* page) {
    page->PreDestroy();
    parent->RemoveModule(page);
    delete page;
  }

  CMemoryLayoutSeas seas;
  std::unique_ptr<CModule> parent;
  CWnd window;
};

}  // namespace pagetest
