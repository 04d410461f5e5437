// Layout sea files: any bytes read as a layout sea, a page (or, for inputs
// of odd length, a layout page with its view keys) built from it
// with every module class the process has registered (so modules that later
// libraries and issues register are built too), drawn into a memory DC (one
// input in four: a page of scale grids draws for tens of milliseconds under
// Wine, and the drawing runs from the DLLs without coverage) and saved into
// an emptied sea. What it saved builds the same module tree
// again, when the tree's instance names are unique as the editing commands
// keep them.
#include <framework/FrameworkCore.h>
#include <framework/FrameworkWindows.h>

#include <string>
#include <vector>

#include "cadrimo/ModuleMaker.h"
#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "support/FileRound.h"
#include "support/ScratchStream.h"
#include "zandrel/OutputWndContainer.h"
#include "zandrel/tables/GTextBoxGrid.h"
#include "zandrel/view/LayoutViewContainer.h"

namespace FuzzLayout {

// The tree as lines: depth, class name and instance name of every module,
// depth first in list order.
// The row and column groups of a text-box grid are rebuilt from the cells'
// positions whenever the grid is created: groups are reused in the order of
// their numbers (each with its own stored tolerance), created and deleted as
// needed and renumbered by position, so their number, names and order may
// change when a saved grid is read again. They are left out of the tree.
void Describe(CModule* module, int depth, std::vector<std::wstring>& out) {
  if (module->ContainerModule() && module->ContainerModule()->IsKindOf(RUNTIME_CLASS(CGTextBoxGrid)) &&
      module != static_cast<CGTextBoxGrid*>(module->ContainerModule())->BoxesContainer())
    return;
  for (POSITION position = module->SubModules().GetHeadPosition(); position;) {
    auto* sub = static_cast<CModule*>(module->SubModules().GetNext(position));
    out.push_back(std::to_wstring(depth) + L" " + CString(sub->GetRuntimeClass()->m_lpszClassName).GetString() + L" " +
                  sub->InstanceName().GetString());
    Describe(sub, depth + 1, out);
  }
}

// Instance names name keys and module lists: a tree that uses one twice, or
// uses the page's own list name, writes one list over another.
bool NamesAreUnique(CModule* module, std::vector<CString>& seen) {
  for (POSITION position = module->SubModules().GetHeadPosition(); position;) {
    auto* sub = static_cast<CModule*>(module->SubModules().GetNext(position));
    const CString& name = sub->InstanceName();
    if (name.IsEmpty() || name == L"Page")
      return false;
    for (const CString& other : seen)
      if (other.CompareNoCase(name) == 0)
        return false;
    seen.push_back(name);
    if (!NamesAreUnique(sub, seen))
      return false;
  }
  return true;
}

// The page is deleted as the module tree deletes it: told first.
struct PageDeleter {
  void operator()(CGOutputWndContainer* page) const {
    page->PreDestroy();
    delete page;
  }
};
using PagePtr = std::unique_ptr<CGOutputWndContainer, PageDeleter>;

// A layout page reads its view keys too; one that asks to be open at start
// tries its frame, which cannot be made without a main window.
PagePtr BuildPage(CResourceSea& sea, bool layout) {
  PagePtr page(layout ? new CLayoutViewContainer : new CGOutputWndContainer);
  page->SetUserIfName(L"Page");
  page->TheSea(&sea);
  page->TheProjectSea(CSeaBase::ApplicationSea());
  page->Create(L"Page", nullptr);
  page->PostCreate();
  return page;
}

void Draw(CGOutputWndContainer& page) {
  static CDC dc;
  static CBitmap bitmap;
  static const bool made = [] {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(64, 64, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    return true;
  }();
  (void)made;
  const int saved = dc.SaveDC();
  page.SetupDC(&dc, CRect(0, 0, 64, 64));
  page.OnDraw(&dc);
  dc.RestoreDC(saved);
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  static const bool seas = [] {
    CSeaBase::InitMemoryOnly();
    AfxSetMessageBoxSuppressed(true);
    return true;
  }();
  (void)seas;
  CResourceSea sea(4001);
  {
    CUnicodeFile file;
    if (!sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)), false))
      return 0;
  }
  const bool layout = size % 2 == 1;
  PagePtr page = BuildPage(sea, layout);
  if (FuzzSupport::TakesFileRound(data, size, 4))
    Draw(*page);
  std::vector<std::wstring> tree;
  Describe(page.get(), 0, tree);

  CResourceSea saved(4001);
  page->TheSea(&saved);
  page->LoadSettings(&saved);
  page->SaveAll(true);
  std::vector<CString> names;
  if (!NamesAreUnique(page.get(), names))
    return 0;
  PagePtr again = BuildPage(saved, layout);
  std::vector<std::wstring> treeAgain;
  Describe(again.get(), 0, treeAgain);
  Fuzz::Check(treeAgain == tree, "a saved page reads back to another module tree");
  Fuzz::Check(CString(again->LayoutName()) == page->LayoutName(), "a saved page reads back to another layout name");
  if (layout) {
    auto* first = static_cast<CLayoutViewContainer*>(page.get());
    auto* second = static_cast<CLayoutViewContainer*>(again.get());
    Fuzz::Check(first->Zoom() == second->Zoom() && first->MarginX() == second->MarginX() &&
                    first->MarginY() == second->MarginY() && first->AutoDrucken() == second->AutoDrucken(),
                "a saved layout reads back to other view keys");
  }
  return 0;
}

const Fuzz::CRegistration registration("layout", FuzzOne,
                                       {"Page.Modules:", "Page:", ".Modules:", "LayoutName:", "LayoutUnitMode:",
                                        "PageBackground_RGB:", "PageFormat:", "Page.CarbonCopyList:",
                                        "CGOutputWndContainer", "CLayoutViewContainer", "BeimStartOffen:", "-BeimStartOffen:",
                                        "Zoom:", "AutoDrucken:", "Gitterweite:", "Druckrand:", "EditMode:",
                                        "CGRectangle", "CGFrame", "_CGRectangle:",
                                        "_CGRectangle_RGB:", "_CGFrame_Frame:", "_CGFrame_RGB:", "{", "}", "\n",
                                        " ", "\t", ";"});

}  // namespace FuzzLayout
