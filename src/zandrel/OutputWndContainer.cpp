/*
 * Joins a page's module tree, its entries in the resource sea, the windows that show it and the
 * sibling pages drawn beneath it. Create reads the stored values, makes the two property pages
 * and, for a top module, builds the sub-modules; Save writes the tree back under "Page" and then
 * the page values. Repaint requests reach the registered windows through ForEachOutputWindow. An
 * entry in the carbon copy list goes with a registration at that page. Stored copies are loaded by
 * command, not by Create, so the sibling pages must exist before that command is sent.
 */
#include "zandrel/OutputWndContainer.h"

#include <cwchar>
#include <vector>

#include "cadrimo/ModuleMaker.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "resource.h"
#include "zandrel/CarbonCopyPP.h"
#include "zandrel/GRectangle.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageFormatPP.h"

// Runtime class checks follow the CGraphMod chain alone; the second base, CGraphModUser, does not
// show in IsKindOf.
IMPLEMENT_DYNCREATE(CGOutputWndContainer, CGraphMod)

namespace {
// Command names as the layout code and other pages send them.
const wchar_t kLoadCarbonCopies[] = L"Durchschl\u00e4geLaden";
const wchar_t kRemoveCarbonCopy[] = L"DurchschlagL\u00f6schen";
// Not a command: the sea list with the instance names of the pages shown as carbon copies.
const wchar_t kCarbonCopyList[] = L"Page.CarbonCopyList";
}  // namespace

// The 10 is the allocation block size of the two pointer lists, not a limit on their length.
CGOutputWndContainer::CGOutputWndContainer()
    : CGraphModUser(CString(L"OutputWndContainer")), m_outputWindows(10), m_carbonCopies(10) {
  SetLayoutName(L"Page");
}

// The property pages leave the module's list before they are deleted, so that list never holds a
// pointer to a deleted page. The windows are not owned and are just dropped from the list.
CGOutputWndContainer::~CGOutputWndContainer() {
  RemovePropPage(m_pageFormatPage);
  RemovePropPage(m_carbonCopyPage);
  delete m_pageFormatPage;
  delete m_carbonCopyPage;
  m_pageFormatPage = nullptr;
  m_carbonCopyPage = nullptr;
  ForgetCarbonCopies();
  m_outputWindows.RemoveAll();
}

// The pages still in the list learn that this page no longer uses them, so
// none of them calls back into a deleted page.
void CGOutputWndContainer::ForgetCarbonCopies() {
  for (POSITION position = m_carbonCopies.GetHeadPosition(); position;) {
    auto* page = static_cast<CGOutputWndContainer*>(m_carbonCopies.GetNext(position));
    page->UnRegisterGraphModUser(this);
  }
  m_carbonCopies.RemoveAll();
}

// At most 79 characters are copied into the cleared 80, so the last one stays zero even where
// wcsncpy adds no terminator: a name of 100 characters keeps its first 79. Null gives an empty
// name.
void CGOutputWndContainer::SetLayoutName(const wchar_t* name) {
  std::wmemset(m_layoutName, 0, 80);
  if (name)
    std::wcsncpy(m_layoutName, name, 79);
}

void CGOutputWndContainer::Create(const CString& instanceName, CModule* parent) {
  CGraphMod::Create(instanceName, parent);
  // The values must be read before the property pages are made, because Connect copies them from
  // this page at once.
  LookupData(1);
  if (!m_pageFormatPage) {
    m_pageFormatPage = new CPageFormatPP;
    m_pageFormatPage->Connect(this);
    AddPropPage(m_pageFormatPage);
  }
  if (!m_carbonCopyPage) {
    m_carbonCopyPage = new CCarbonCopyPP;
    m_carbonCopyPage->Connect(this);
    AddPropPage(m_carbonCopyPage);
  }
  CResourceSea* sea = TheSea();
  // A page placed below another graphic module is a module of that page's
  // tree: its sub-modules come from the list it was made through, and
  // reading "Page.Modules" again would build the outer page into itself
  // without end.
  if (sea && TopGraphModule() == this) {
    // The fixed name comes first, as Save writes it. If that list is empty, the list under the
    // page's own name is used: an instance "A4" then reads "A4.Modules".
    CString listName = L"Page.Modules";
    if (CResourceList(sea, listName).NrElements() == 0)
      listName.Format(L"%s.Modules", instanceName.GetString());
    CModuleMaker::MakeModules(sea, listName, this, nullptr);
  }
  SetUserName(CString(m_layoutName));
}

// A null sea keeps the present one. A new sea has to be set first, since LookupData fetches it
// through TheSea().
void CGOutputWndContainer::LoadSettings(CResourceSea* sea) {
  if (sea)
    TheSea(sea);
  LookupData(1);
  CGraphMod::LoadSettings(sea);
}

// Mode 1 reads the values from the sea and mode 2 stores them; the same calls serve both, so key
// names and positions cannot drift apart. "PageFormat" holds width, height, borders, multi-page
// and print scale at positions 0 to 4, and changing that order would misread stored layouts. The
// carbon copy list is handled in mode 2 only.
void CGOutputWndContainer::LookupData(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  sea->LookupText(how, L"LayoutName", m_layoutName, 80, 0);
  m_layoutName[79] = L'\0';
  sea->LookupInt(how, L"LayoutUnitMode", m_unitMode, 0);
  // The lookup works on a 64-bit value, so the colour passes through a local and its low 32 bits
  // are taken back.
  std::int64_t colour = m_paperColor;
  sea->LookupHex(how, L"PageBackground_RGB", colour, 0);
  m_paperColor = static_cast<COLORREF>(colour & 0xFFFFFFFF);
  sea->LookupFloat(how, L"PageFormat", m_pageWidth, 0);
  sea->LookupFloat(how, L"PageFormat", m_pageHeight, 1);
  sea->LookupInt(how, L"PageFormat", m_showBorders, 2);
  sea->LookupInt(how, L"PageFormat", m_multiPage, 3);
  sea->LookupInt(how, L"PageFormat", m_printScale, 4);
  if (mode != 2)
    return;
  // The list in memory decides what is stored, and reading in mode 1 does not fill it. Stored
  // copies therefore have to be loaded by command before mode 2 runs, or their names are removed
  // here.
  if (m_carbonCopies.IsEmpty()) {
    sea->Delete(kCarbonCopyList);
    return;
  }
  // A plain entry under this name has to go before the name can serve as a list.
  if (sea->FindEntry(kCarbonCopyList) && !sea->IsListEntry(kCarbonCopyList))
    sea->Delete(kCarbonCopyList);
  CResourceList list(sea, kCarbonCopyList);
  // Old lines are cleared first; otherwise each save would add the same names again.
  list.RemoveAll();
  for (POSITION position = m_carbonCopies.GetHeadPosition(); position;) {
    auto* page = static_cast<CGOutputWndContainer*>(m_carbonCopies.GetNext(position));
    sea->AddListLine(kCarbonCopyList, page->InstanceName());
  }
}

// The tree is written under the fixed name "Page", whatever this page is
// called, so a layout file always starts from "Page.Modules".
void CGOutputWndContainer::Save() {
  CGraphMod::Save();
  CResourceSea* sea = TheSea();
  // Below another graphic module the outer page writes the tree and the
  // page keys; writing them here would replace the outer page's.
  if (!sea || TopGraphModule() != this)
    return;
  sea->AppendCommentLine(L" ");
  sea->AppendCommentLine(L" ---------------- Graphics Module Tree ---------------");
  sea->AppendCommentLine(L" ");
  WriteModuleTree();
  const CString realName = InstanceName();
  // The entries under the page's own name are now replaced by those under "Page". For a page
  // really called "Page" the deletion must be skipped, as it would remove the tree just written.
  if (realName != L"Page") {
    CString oldList;
    oldList.Format(L"%s.Modules", realName.GetString());
    sea->Delete(oldList);
    sea->Delete(realName);
  }
  LookupData(2);
}

// The page bears the name "Page" only while WriteBack runs. The real name is put back on failure
// too, before the exception travels on, because sibling lookups and carbon copy lists go by the
// instance name.
void CGOutputWndContainer::WriteModuleTree() {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const CString realName = InstanceName();
  SetName(L"Page");
  try {
    CModuleMaker::WriteBack(sea, L"Page", this);
  } catch (...) {
    SetName(realName);
    throw;
  }
  SetName(realName);
}

void CGOutputWndContainer::RemoveParams() {
  CGraphMod::RemoveParams();
  if (CResourceSea* sea = TheSea()) {
    sea->Delete(L"LayoutUnitMode");
    sea->Delete(L"PageBackground_RGB");
    sea->Delete(L"PageFormat");
    sea->Delete(kCarbonCopyList);
  }
}

// Both property pages are null until Create has run.
void CGOutputWndContainer::SetDialogData() {
  CGraphMod::SetDialogData();
  if (m_pageFormatPage)
    m_pageFormatPage->RefreshFromPage();
  if (m_carbonCopyPage)
    m_carbonCopyPage->RefreshFromPage();
}

void CGOutputWndContainer::OnPopupDialog() { CGraphMod::OnPopupDialog(); }
// The qualified call goes straight to CGraphMod, so an override of OnPopupDialog in a derived
// class is not reached this way.
void CGOutputWndContainer::OnUserIfCommand(int /*id*/) { CGraphMod::OnPopupDialog(); }

int CGOutputWndContainer::BuildContextMenu(CMenu* menu) {
  if (!menu)
    return 0;
  // The id of the first item is the base and must be read before that item is changed. With a base
  // of 100 the items become 101 and 102; the offsets 1 and 2 are the numbers ProcessContextMenu
  // tests.
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, LoadZandrelString(IDS_GM_SETTINGS));
  menu->AppendMenu(MF_STRING, base + 2, LoadZandrelString(IDS_GM_NEW_SUBMODULE));
  return 2;
}

void CGOutputWndContainer::ProcessContextMenu(int item) {
  if (item == 1)
    OnPopupDialog();
  else if (item == 2)
    NeuesSubmodul2();
}

// ---------------------------------------------------------------------------
// Windows

int CGOutputWndContainer::WaitCursor(int /*on*/) { return 0; }

// A window is listed once however often it registers, so a single UnRegisterOutputWnd removes it.
// The result is 1 even for null or a window already listed.
int CGOutputWndContainer::RegisterOutputWnd(CWnd* wnd) {
  if (wnd && !m_outputWindows.Find(wnd))
    m_outputWindows.AddTail(wnd);
  return 1;
}

int CGOutputWndContainer::UnRegisterOutputWnd(CWnd* wnd) {
  POSITION position = wnd ? m_outputWindows.Find(wnd) : nullptr;
  if (!position)
    return 0;
  m_outputWindows.RemoveAt(position);
  return 1;
}

void CGOutputWndContainer::SetupDC(CDC* dc, CRect rect) {
  if (!dc)
    return;
  // In isotropic mode the window extent must be set before the viewport extent, because Windows
  // adjusts the viewport to keep the proportions. The minimum of 10 pixels keeps a collapsed
  // window from giving a zero extent.
  dc->SetMapMode(MM_ISOTROPIC);
  dc->SetWindowExt(P(m_pageWidth), P(m_pageHeight));
  dc->SetViewportOrg(rect.left, rect.top);
  dc->SetViewportExt(rect.Width() < 10 ? 10 : rect.Width(), rect.Height() < 10 ? 10 : rect.Height());
}

void CGOutputWndContainer::SetPaperColor(COLORREF colour) {
  m_paperColor = colour;
  Invalidate(TRUE);
}

void CGOutputWndContainer::DrawOnWindow(CDC* /*dc*/, CWnd* /*wnd*/) {}

// The walk runs over a copy, so a visit may register or unregister windows without upsetting the
// list position. The window objects themselves must live until the walk ends; those without a
// window handle are passed over.
template <class Visit>
void CGOutputWndContainer::ForEachOutputWindow(Visit visit) {
  std::vector<CWnd*> windows;
  for (POSITION position = m_outputWindows.GetHeadPosition(); position;)
    windows.push_back(static_cast<CWnd*>(m_outputWindows.GetNext(position)));
  for (CWnd* wnd : windows)
    if (wnd && wnd->GetSafeHwnd())
      visit(wnd);
}

// The window's DC is prepared as its drawing prepares it, so logical units
// land on the pixels the modules occupy at every zoom.
void CGOutputWndContainer::PrepareWindowDC(CWnd* wnd, CDC* dc) {
  if (wnd->IsKindOf(RUNTIME_CLASS(CView))) {
    // The null print info marks this as screen work rather than printing.
    static_cast<CView*>(wnd)->OnPrepareDC(dc, nullptr);
  } else {
    CRect client;
    wnd->GetClientRect(&client);
    SetupDC(dc, client);
  }
}

void CGOutputWndContainer::Invalidate(int erase) {
  ForEachOutputWindow([erase](CWnd* wnd) { wnd->InvalidateRect(nullptr, erase); });
}

// The rectangle is in logical units and is converted anew for each window, since each can have its
// own origin and zoom.
void CGOutputWndContainer::InvalidateRect(const RECT* rect, int erase) {
  if (!rect)
    return;
  ForEachOutputWindow([this, rect, erase](CWnd* wnd) {
    CClientDC dc(wnd);
    PrepareWindowDC(wnd, &dc);
    CRect device(*rect);
    dc.LPtoDP(&device);
    // A mapping with an upward axis can swap top and bottom: (10, 80, 60, 20) becomes (10, 20, 60,
    // 80), which Windows can invalidate.
    device.NormalizeRect();
    wnd->InvalidateRect(&device, erase);
  });
}

// The module draws at once through a client DC, without waiting for a paint message.
void CGOutputWndContainer::UpdateGraphMod(CGraphMod* module) {
  if (!module)
    return;
  ForEachOutputWindow([this, module](CWnd* wnd) {
    CClientDC dc(wnd);
    PrepareWindowDC(wnd, &dc);
    module->DrawUpdate(&dc);
  });
}

// ---------------------------------------------------------------------------
// Drawing

void CGOutputWndContainer::OnDraw(CDC* dc) {
  // The copies are drawn first and so lie beneath the page's own modules. If A and B show each
  // other, A sets its flag and draws B, B calls A again, and A, finding its flag set, draws just
  // its own modules; the recursion ends there.
  if (m_editMode == 0 && m_hideCarbonCopies == 0 && !m_drawingCopies) {
    m_drawingCopies = true;
    for (POSITION position = m_carbonCopies.GetHeadPosition(); position;)
      static_cast<CGOutputWndContainer*>(m_carbonCopies.GetNext(position))->OnDraw(dc);
    m_drawingCopies = false;
  }
  CGraphMod::OnDraw(dc);
}

void CGOutputWndContainer::OnDrawPlus(Gdiplus::Graphics* graphics, float scale) {
  if (m_editMode == 0 && m_hideCarbonCopies == 0 && !m_drawingCopies) {
    m_drawingCopies = true;
    for (POSITION position = m_carbonCopies.GetHeadPosition(); position;)
      static_cast<CGOutputWndContainer*>(m_carbonCopies.GetNext(position))->OnDrawPlus(graphics, scale);
    m_drawingCopies = false;
  }
  CGraphMod::OnDrawPlus(graphics, scale);
}

// ---------------------------------------------------------------------------
// Carbon copies

long CGOutputWndContainer::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  // Both carbon copy commands return the number of copies held afterwards.
  if (command && command->Is(kLoadCarbonCopies))
    return LoadCarbonCopies();
  if (command && command->Is(kRemoveCarbonCopy)) {
    auto* page = static_cast<CGOutputWndContainer*>(command->Data);
    // The pointer is looked up by address and used only if it is in the list.
    POSITION position = page ? m_carbonCopies.Find(page) : nullptr;
    if (position) {
      m_carbonCopies.RemoveAt(position);
      page->UnRegisterGraphModUser(this);
      Invalidate(TRUE);
    }
    return static_cast<long>(m_carbonCopies.GetCount());
  }
  return CGraphMod::ProcessGMCommand(command, text);
}

// Every page taken into the list is told that this page uses it, so its
// destruction takes it out of the list before the next paint.
long CGOutputWndContainer::LoadCarbonCopies() {
  // Starting from an empty list makes a reload replace the copies and keeps registrations from
  // piling up.
  ForgetCarbonCopies();
  CResourceSea* sea = TheSea();
  if (sea && sea->IsListEntry(kCarbonCopyList)) {
    CResourceList list(sea, kCarbonCopyList);
    for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
      const CString name = list.GetCurrentLine()->GetString(0);
      CGOutputWndContainer* page = FindSiblingPage(name);
      // Unknown names, the page itself and repeats are skipped: on page B the stored names A, B, A
      // give one copy.
      if (page && page != this && !m_carbonCopies.Find(page)) {
        m_carbonCopies.AddTail(page);
        page->RegisterGraphModUser(this);
      }
    }
  }
  return static_cast<long>(m_carbonCopies.GetCount());
}

// Find compares addresses, which works with a CGraphMod pointer because CGraphMod is the first
// base of the page class. The module is already being destroyed, so it is neither cast to a page
// nor asked to unregister this user.
void CGOutputWndContainer::OnGraphModDestruction(CGraphMod* module) {
  if (POSITION position = module ? m_carbonCopies.Find(module) : nullptr)
    m_carbonCopies.RemoveAt(position);
  Invalidate(TRUE);
}

// Covers the direct sub-modules that are CGRectangle objects, and is all zero if there are none.
// The first rectangle is taken as it is and later ones are joined: (10, 10, 30, 20) and (25, 5,
// 40, 15) give (10, 5, 40, 20).
CRect CGOutputWndContainer::BoundingRect() {
  CRect bounds(0, 0, 0, 0);
  bool any = false;
  for (POSITION position = SubModules().GetHeadPosition(); position;) {
    CObject* object = SubModules().GetNext(position);
    if (!object || !object->IsKindOf(RUNTIME_CLASS(CGRectangle)))
      continue;
    const CRect rect = static_cast<CGRectangle*>(object)->BoundingRect(true);
    if (!any)
      bounds = rect;
    else
      bounds.UnionRect(&bounds, &rect);
    any = true;
  }
  return bounds;
}

CGOutputWndContainer* CGOutputWndContainer::FindSiblingPage(const wchar_t* instanceName) {
  CModule* parent = ContainerModule();
  // A page that is its own container has no siblings to search.
  if (!parent || parent == this)
    return nullptr;
  return static_cast<CGOutputWndContainer*>(
      parent->FindModule(instanceName, RUNTIME_CLASS(CGOutputWndContainer), -1));
}

// Pages are appended to what the caller's list already holds, and remain owned by their container.
// With null only the count is returned.
int CGOutputWndContainer::FindSiblingPages(CObList* out) {
  CModule* parent = ContainerModule();
  if (!parent || parent == this)
    return 0;
  CObList pages;
  for (POSITION position = parent->SubModules().GetHeadPosition(); position;) {
    CObject* object = parent->SubModules().GetNext(position);
    if (object && object != this && object->IsKindOf(RUNTIME_CLASS(CGOutputWndContainer)))
      pages.AddTail(object);
  }
  if (out)
    out->AddTail(&pages);
  return static_cast<int>(pages.GetCount());
}

// List entry and registration change together, so the other page reports its destruction for as
// long as it is listed. Binding twice, or releasing a page not listed, changes nothing and causes
// no repaint.
void CGOutputWndContainer::DurchschlagLayoutAnbinden(CGOutputWndContainer* page, bool bind) {
  if (!page || page == this)
    return;
  POSITION position = m_carbonCopies.Find(page);
  if (bind) {
    if (position)
      return;
    m_carbonCopies.AddTail(page);
    page->RegisterGraphModUser(this);
  } else {
    if (!position)
      return;
    m_carbonCopies.RemoveAt(position);
    page->UnRegisterGraphModUser(this);
  }
  Invalidate(TRUE);
}
