/*
 * Runs a tree of graphic modules: drawing, saving, graphic commands and page counting go down from
 * a module to its sub-modules, while repaints and requests for the page window go up to
 * m_topGraphModule. Create fixes that top and the two seas from the parent, and builds the
 * property sheet the page methods work on, so it has to run before them. CGraphModUser objects
 * register in a list the module does not own and are told by PreDestroy when the module goes. The
 * picture export draws the same tree once more, into a metafile device context, and sends the
 * result to a file or to the clipboard.
 */
#include "zandrel/GraphMod.h"

#include <cwchar>
#include <vector>

#include "cadrimo/ModuleWire.h"
#include "dovrane/LibMgr.h"
#include "elsket/AtomicFile.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "framework/MetaFileDC.h"
#include "framework/Picture.h"
#include "resource.h"
#include "sivrane/Clipboard.h"
#include "zandrel/GModPropSheet.h"
#include "zandrel/GRectangle.h"
#include "zandrel/LibResources.h"
#include "zandrel/OutputWndContainer.h"
#include "zandrel/view/LayoutViewContainer.h"

// ---------------------------------------------------------------------------
// CGraphModUser

CGraphModUser::CGraphModUser() : m_userName(L"?") {}
CGraphModUser::CGraphModUser(const CString& name) : m_userName(name) {}
CGraphModUser::CGraphModUser(const CGraphModUser& other) = default;
CGraphModUser::~CGraphModUser() = default;
CGraphModUser& CGraphModUser::operator=(const CGraphModUser& other) {
  m_userName = other.m_userName;
  return *this;
}
void CGraphModUser::OnGraphModDestruction(CGraphMod* /*module*/) {}
long CGraphModUser::OnMessageFromGraphMod(unsigned long /*code*/, void* /*data*/, const wchar_t* /*text*/,
                                          CGraphMod* /*sender*/) {
  return 0;
}

// ---------------------------------------------------------------------------
// CGraphMod

IMPLEMENT_DYNAMIC(CGraphMod, CModule)

float CGraphMod::s_globalScaleFactor = 100.0f;

// Both seas start as the application sea, so they are usable before Create; Create replaces them
// when the parent is a graphic module.
CGraphMod::CGraphMod()
    : CModule(L"", 12), m_users(10), m_sea(CSeaBase::ApplicationSea()), m_projectSea(CSeaBase::ApplicationSea()) {}

// The module owns its sheet, but the user list holds plain pointers: emptying it deletes no user
// and tells none, since that is the work of PreDestroy.
CGraphMod::~CGraphMod() {
  delete m_propSheet;
  m_users.RemoveAll();
}

// Places the module in the tree. Below a graphic parent it takes over that parent's top module and
// seas; below any other parent, or none, it is its own top and keeps the seas it has.
void CGraphMod::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  if (auto* graphParent = dynamic_cast<CGraphMod*>(parent)) {
    // A parent that has no top of its own is itself taken as the top.
    m_topGraphModule = graphParent->TopGraphModule() ? graphParent->TopGraphModule() : graphParent;
    m_sea = graphParent->TheSea();
    m_projectSea = graphParent->TheProjectSea();
  } else {
    m_topGraphModule = this;
  }
  // A second Create replaces the sheet, and pages added to the earlier one are not carried over.
  // The new sheet takes its title from UserIfName, hence after the base Create.
  delete m_propSheet;
  m_propSheet = new CGModPropSheet(UserIfName(), nullptr, 0);
}

// A wire named after the user-interface name carries graphic commands from
// other modules; a page without one is normal, so nothing is reported.
void CGraphMod::PostCreate() {
  CModule::PostCreate();
  CModuleInputWire::FindAndConnectInWire(this, &CGraphMod::OnGraphModCmd, UserIfName(), nullptr, true);
}

// The wire's entry into ProcessGMCommand. Codes other than 136 are refused with -1. The const is
// cast away because answers are written back into the sender's record, so the sender must pass a
// writable CGraphModCommand.
long CGraphMod::OnGraphModCmd(std::uint32_t code, const void* data, const wchar_t* text, const void* /*extra*/) {
  if (code != 136)
    return -1;
  return ProcessGMCommand(static_cast<CGraphModCommand*>(const_cast<void*>(data)), text);
}


// Asks the top module for its window. A top that doesn't override this gets null, and the
// comparison with itself keeps it from calling itself without end.
CWnd* CGraphMod::PageWindow() {
  if (!m_topGraphModule || m_topGraphModule == this)
    return nullptr;
  return m_topGraphModule->PageWindow();
}

CString CGraphMod::ModuleName() { return L"CGraphMod"; }
unsigned int CGraphMod::SupportedDataSource() { return 0; }

// Children first, then the users in the order they registered; a user may
// unregister itself while it is told.
void CGraphMod::PreDestroy() {
  ForEachGraphSubModule([](CGraphMod* module) { module->PreDestroy(); });
  // The list is copied before anyone is told, because a user that unregisters in its callback
  // removes the very node the loop would stand on. Each user must stay alive until its own turn.
  std::vector<CGraphModUser*> users;
  for (POSITION position = m_users.GetHeadPosition(); position;)
    users.push_back(static_cast<CGraphModUser*>(m_users.GetNext(position)));
  for (CGraphModUser* user : users)
    user->OnGraphModDestruction(this);
}

// Writes only a comment header with the instance name, and that only when SaveAll has switched
// comments on and a sea is set.
void CGraphMod::Save() {
  if (!m_withComments || !m_sea)
    return;
  m_sea->AppendCommentLine(L" ");
  CString header;
  header.Format(L" ---------------- %s ----------------", Name().GetString());
  m_sea->AppendCommentLine(header);
}

void CGraphMod::RemoveParams() {}

// Hands a given sea to each graphic sub-module before that one loads, so that it reads from the
// new sea. With null the sub-modules keep their seas and still load. This module's own m_sea is
// not touched.
void CGraphMod::LoadSettings(CResourceSea* sea) {
  ForEachGraphSubModule([sea](CGraphMod* module) {
    if (sea)
      module->TheSea(sea);
    module->LoadSettings(sea);
  });
}

void CGraphMod::SetDialogData() {}

void CGraphMod::Invalidate(int erase) {
  if (!m_drawing && m_topGraphModule && m_topGraphModule != this)
    m_topGraphModule->Invalidate(erase);
}

// The rectangle is not used: the top module is invalidated as a whole, just as by Invalidate.
void CGraphMod::InvalidateRect(const RECT* /*rect*/, int erase) {
  if (!m_drawing && m_topGraphModule && m_topGraphModule != this)
    m_topGraphModule->Invalidate(erase);
}

// A module is initialised before its sub-modules, so they can rely on their parent's InitialUpdate
// having run.
void CGraphMod::OnInitialUpdate() {
  InitialUpdate();
  ForEachGraphSubModule([](CGraphMod* module) { module->OnInitialUpdate(); });
}

// Parents before children, later siblings over earlier ones; while the tree
// is drawn, invalidations of the base are dropped, so that drawing code may
// change properties without causing repaints.
void CGraphMod::OnDraw(CDC* dc) {
  m_drawing = true;
  dc->SaveDC();
  // The sub-modules may prepare the device context for their parent here. This lies inside the
  // SaveDC/RestoreDC pair, so what they select holds for DrawMe and is undone before they draw
  // themselves.
  ForEachGraphSubModule([dc](CGraphMod* module) { module->ParentWillBeDrawn(dc); });
  DrawMe(dc);
  dc->RestoreDC(-1);
  // Drawn after RestoreDC, so each sub-module starts from the state this module was given and not
  // from pens, fonts or clipping left by DrawMe.
  ForEachGraphSubModule([dc](CGraphMod* module) { module->OnDraw(dc); });
  m_drawing = false;
}

void CGraphMod::OnDrawPlus(Gdiplus::Graphics* graphics, float scale) {
  DrawMePlus(graphics, scale);
  ForEachGraphSubModule([graphics, scale](CGraphMod* module) { module->OnDrawPlus(graphics, scale); });
}

void CGraphMod::DrawUpdate(CDC* /*dc*/) {}
std::size_t CGraphMod::PrintCountPages() { return 1; }
void CGraphMod::PrintGotoPage(std::size_t /*page*/) {}

// The base's own names are answered and then, like every other name, passed
// on to all graphic sub-modules: the last one's answer is the result.
long CGraphMod::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  // A null record ends here with 0 and does not reach the sub-modules.
  if (!command)
    return 0;
  if (command->Is(L"GetSupportedDataSource")) {
    command->IntValue = static_cast<int>(SupportedDataSource());
  } else if (command->Is(L"TestSupportedDataSource")) {
    // IntValue carries the question in and the answer out. Mask 0 asks for nothing special and is
    // answered 1, as in SupportsDataSource; mask 6 against a supported value of 4 gives 6 & 4 = 4,
    // hence 1.
    if (command->IntValue == 0)
      command->IntValue = 1;
    else
      command->IntValue = (static_cast<unsigned int>(command->IntValue) & SupportedDataSource()) ? 1 : 0;
  } else if (command->Is(L"SaveParams")) {
    Save();
  } else if (command->Is(L"RemoveParams")) {
    RemoveParams();
  }
  long result = 0;
  // Every sub-module gets the same record, so a later one sees what earlier ones wrote into it.
  // Without graphic sub-modules the result stays 0.
  ForEachGraphSubModule([&](CGraphMod* module) { result = module->ProcessGMCommand(command, text); });
  return result;
}

void CGraphMod::ParentWillBeDrawn(CDC* /*dc*/) {}
void CGraphMod::DrawMe(CDC* /*dc*/) {}
void CGraphMod::DrawMePlus(Gdiplus::Graphics* /*graphics*/, float /*scale*/) {}

// Passes the changed module up to the top, which has to override this to react; a base module that
// is its own top does nothing.
void CGraphMod::UpdateGraphMod(CGraphMod* source) {
  if (m_topGraphModule && m_topGraphModule != this)
    m_topGraphModule->UpdateGraphMod(source);
}

void CGraphMod::InitialUpdate() {}

void CGraphMod::SaveAll(bool withComments) {
  // Set before Save, which reads it, and left set afterwards, so a later single Save follows the
  // last SaveAll.
  m_withComments = withComments;
  Save();
  ForEachGraphSubModule([withComments](CGraphMod* module) { module->SaveAll(withComments); });
}

// Saves this module's parameters under another instance name by renaming it for the length of one
// Save. The sub-modules are not saved, and the own name is put back at the end.
void CGraphMod::SaveAltName(CString name) {
  const CString own = Name();
  SetName(name);
  Save();
  SetName(own);
}

void CGraphMod::RemoveAllParams() {
  RemoveParams();
  ForEachGraphSubModule([](CGraphMod* module) { module->RemoveParams(); });
}

CPropertySheet* CGraphMod::ExportPropSheetBase() const { return m_propSheet; }

// Before Create there is no sheet, and the page is then silently not added.
void CGraphMod::AddPropPage(CPropertyPage* page) {
  if (m_propSheet && page)
    m_propSheet->AddPage(page);
}

// AddPage can only append, so the present pages are taken out, the new one is added and the others
// follow in their old order: A, B becomes N, A, B.
void CGraphMod::AddPropPageFront(CPropertyPage* page) {
  if (!m_propSheet || !page)
    return;
  std::vector<CPropertyPage*> pages;
  while (m_propSheet->GetPageCount() > 0) {
    // The pointer is fetched before the page is removed; RemovePage takes the page off the sheet
    // without deleting the object.
    pages.push_back(m_propSheet->GetPage(0));
    m_propSheet->RemovePage(0);
  }
  m_propSheet->AddPage(page);
  for (CPropertyPage* other : pages)
    m_propSheet->AddPage(other);
}

void CGraphMod::RemovePropPage(CPropertyPage* page) {
  // The index is negative for a page that is not on this sheet, so removing it twice does no harm.
  if (m_propSheet && page && m_propSheet->GetPageIndex(page) >= 0)
    m_propSheet->RemovePage(page);
}

// Opens the sheet without blocking: the first call creates the window, and while it exists a
// further call only brings it to the front.
void CGraphMod::OnPopupDialog() {
  if (!m_propSheet)
    return;
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  // Clearing PSH_NOAPPLYNOW gives the sheet its Apply button. The flags are read when the window
  // is created, so this has to come before Create.
  m_propSheet->m_psh.dwFlags &= ~(PSH_NOAPPLYNOW | PSH_HASHELP);
  if (!m_propSheet->GetSafeHwnd())
    m_propSheet->Create(AfxGetMainWnd());
  else
    m_propSheet->BringWindowToTop();
}

bool CGraphMod::SupportsDataSource(unsigned int mask) { return mask == 0 || (SupportedDataSource() & mask) != 0; }

// Adds the user once; registering again changes nothing and also returns 1, so 0 means only a null
// pointer. The list does not own the user, which must unregister before it is destroyed, or
// PreDestroy would call a dead object.
int CGraphMod::RegisterGraphModUser(CGraphModUser* user) {
  if (!user)
    return 0;
  if (!m_users.Find(user))
    m_users.AddTail(user);
  return 1;
}

// Returns 1 only when the user was in the list and has been taken out; null or an unknown user
// gives 0.
int CGraphMod::UnRegisterGraphModUser(CGraphModUser* user) {
  POSITION position = user ? m_users.Find(user) : nullptr;
  if (!position)
    return 0;
  m_users.RemoveAt(position);
  return 1;
}

// Truncated toward zero in single precision; the limits are tested on the
// layout value, so a logical coordinate always fits into 16 bits.
int CGraphMod::P(float v) {
  if (v > 0 && v > 327.67f)
    return 32767;
  if (v <= 0 && v < -327.68f)
    return -32768;
  const float product = v * s_globalScaleFactor;
  return static_cast<int>(product);
}

// A font size in points on a centimetre or inch page; without a page
// container above (or in another unit mode) it is taken as a layout length.
int CGraphMod::Pt(int points) const {
  float value = static_cast<float>(points);
  if (m_topGraphModule && m_topGraphModule->IsKindOf(RUNTIME_CLASS(CGOutputWndContainer))) {
    const int mode = static_cast<const CGOutputWndContainer*>(m_topGraphModule)->TheUnitMode();
    if (mode == 4)
      value = static_cast<float>(points) / 72.0f;
    else if (mode == 2)
      value = static_cast<float>(points) * 2.54f / 72.0f;
  }
  return P(value);
}

// The page with its own window sets its modified flag here; a top that is
// no such page has none.
void CGraphMod::SetLayoutModified() {
  if (m_topGraphModule && m_topGraphModule->IsKindOf(RUNTIME_CLASS(CLayoutViewContainer)))
    static_cast<CLayoutViewContainer*>(m_topGraphModule)->SetLayoutModified(true);
}

// The largest count in the tree, not the sum, because PrintGotoPageAll turns all modules to the
// same page together: an own count of 1 with sub-modules of 3 and 2 gives 3.
std::size_t CGraphMod::PrintCountPagesAll() {
  std::size_t pages = PrintCountPages();
  ForEachGraphSubModule([&pages](CGraphMod* module) {
    const std::size_t sub = module->PrintCountPagesAll();
    if (sub > pages)
      pages = sub;
  });
  return pages;
}

void CGraphMod::PrintGotoPageAll(std::size_t page) {
  PrintGotoPage(page);
  ForEachGraphSubModule([page](CGraphMod* module) { module->PrintGotoPageAll(page); });
}

// Appends to the list without emptying it first, so the caller decides whether results add up. A
// nonzero fromTop searches the whole tree from the top module, otherwise only this module and what
// lies below it.
void CGraphMod::FindGraphMods(unsigned int mask, CObList* out, int fromTop, CGraphMod* exclude) {
  if (!out)
    return;
  CGraphMod* root = (fromTop && m_topGraphModule) ? m_topGraphModule : this;
  root->CollectGraphMods(mask, out, exclude);
}

// Post-order: a module's graphic sub-modules before the module itself; an
// excluded module's sub-modules are still visited.
void CGraphMod::CollectGraphMods(unsigned int mask, CObList* out, CGraphMod* exclude) {
  ForEachGraphSubModule([&](CGraphMod* module) { module->CollectGraphMods(mask, out, exclude); });
  // Mask 0 takes every module; otherwise one shared bit is enough. For a module A with sub-modules
  // B and C the list becomes B, C, A.
  if (this != exclude && (mask == 0 || (SupportedDataSource() & mask) != 0))
    out->AddTail(this);
}

// Fills the combo with user-interface names and keeps each module's pointer as item data, so the
// choice can be read back without comparing names. The result is the index to select; it is 0 when
// current is not in the list.
int CGraphMod::FillCombo(CComboBox& combo, CObList* modules, CGraphMod* current) {
  int found = 0;
  if (!modules)
    return 0;
  for (POSITION position = modules->GetHeadPosition(); position;) {
    auto* module = dynamic_cast<CGraphMod*>(modules->GetNext(position));
    if (!module)
      continue;
    const int index = combo.AddString(module->UserIfName());
    // A negative index is the combo's error value, and such an entry has no item to attach the
    // pointer to.
    if (index < 0)
      continue;
    combo.SetItemDataPtr(index, module);
    if (module == current)
      found = index;
  }
  return found;
}

// Tells whether the candidate is still in the tree and fits the mask. It is only compared by
// address and not dereferenced, so a remembered pointer can be tested before it is used again.
int CGraphMod::VerifyGraphMod(unsigned int mask, CGraphMod* candidate, int fromTop) {
  if (!candidate)
    return 0;
  CObList modules;
  FindGraphMods(mask, &modules, fromTop, nullptr);
  return modules.Find(candidate) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Context menu

int CGraphMod::BuildContextMenu(CMenu* menu) {
  if (!menu)
    return 0;
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, LoadZandrelString(IDS_GM_SETTINGS));
  menu->AppendMenu(MF_STRING, base + 2, LoadZandrelString(IDS_GM_NEW_SUBMODULE));
  menu->AppendMenu(MF_STRING, base + 3, LoadZandrelString(IDS_GM_DELETE_SUBMODULE));
  // A module is copied only from a sibling page of the same layout.
  auto* page = dynamic_cast<CGOutputWndContainer*>(m_topGraphModule);
  if (page && page->FindSiblingPages(nullptr) > 0)
    menu->AppendMenu(MF_STRING, base + 4, LoadZandrelString(IDS_GM_COPY_MODULE));
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, base + 5, LoadZandrelString(IDS_GM_SHOW_DATA_SOURCES));
  // The result is 5 even when the copy entry is left out, because the last entry keeps offset 5
  // either way.
  return 5;
}

void CGraphMod::ProcessContextMenu(int item) {
  switch (item) {
  case 1:
    OnPopupDialog();
    break;
  case 2:
    NeuesSubmodul2();
    break;
  case 3:
    NeuesSubmodul();
    break;
  case 4:
    // Null means nothing was copied, for example after a cancel, and the tree then needs no
    // repaint.
    if (CGraphMod* created = GraphmodUebernehmen()) {
      if (CCommandDispatcher* dispatcher = CommandDispatcher())
        dispatcher->ProcessCommand(L"RepaintTree", 0, created);
    }
    break;
  case 5:
    ShowRegisteredUsers();
    break;
  default:
    break;
  }
}

// The module's name, then one registered user per line. The closing note about the output appears
// only with users present, since ShowRegisteredUsers prints nothing for an empty list.
CString CGraphMod::RegisteredUsersText() const {
  CString text = UserIfName();
  if (m_users.IsEmpty()) {
    text += L"\n";
    text += LoadZandrelString(IDS_GM_NO_DATA_SOURCES);
    return text;
  }
  for (POSITION position = m_users.GetHeadPosition(); position;) {
    text += L"\n";
    text += static_cast<const CGraphModUser*>(m_users.GetNext(position))->UserName();
  }
  text += L"\r\n\r\n(--> Stdout)";
  return text;
}

void CGraphMod::ShowRegisteredUsers() {
  if (!m_users.IsEmpty()) {
    PrWin::Output(PrWin::General, L"\n%s: %s\n", UserIfName().GetString(),
                  LoadZandrelString(IDS_GM_SHOW_DATA_SOURCES).GetString());
    for (POSITION position = m_users.GetHeadPosition(); position;)
      PrWin::Output(PrWin::General, L"\t%s\n",
                    static_cast<const CGraphModUser*>(m_users.GetNext(position))->UserName().GetString());
    PrWin::Output(PrWin::General, L"\n");
  }
  AfxMessageBox(RegisteredUsersText(), MB_ICONINFORMATION);
}

// ---------------------------------------------------------------------------
// Picture export

CString CGraphMod::MetafileDescription(const CString& text) const {
  CString description = text.Left(200);
  CString top = m_topGraphModule ? m_topGraphModule->Name() : Name();
  top = top.Left(100);
  const int textLength = description.GetLength();
  const int topLength = top.GetLength();
  std::vector<wchar_t> buffer(static_cast<std::size_t>(textLength + topLength + 3), L'\0');
  wmemcpy(buffer.data(), description.GetString(), static_cast<std::size_t>(textLength));
  wmemcpy(buffer.data() + textLength + 1, top.GetString(), static_cast<std::size_t>(topLength));
  // The length is given explicitly, as otherwise the string would end at the first zero and lose
  // the top module's name.
  return CString(buffer.data(), static_cast<int>(buffer.size()));
}

namespace {

// The bytes through an atomic file: the old file stays when a step fails.
bool WritePictureBytes(const CString& path, const void* bytes, std::size_t count) {
  FileIO::CAtomicFile file;
  if (!file.Open(path))
    return false;
  try {
    file.Write(bytes, static_cast<UINT>(count));
  } catch (CFileException* error) {
    // An MFC exception caught by pointer has to be released with Delete. Discard then drops the
    // unfinished file, so Commit is not reached.
    error->Delete();
    file.Discard();
    return false;
  }
  return file.Commit();
}

// The first call, without a buffer, only asks for the size; the second fetches the bytes. An empty
// result means failure. The handle still belongs to the caller.
std::vector<BYTE> MetafileBytes(HENHMETAFILE metafile) {
  std::vector<BYTE> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  if (!bytes.empty())
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}

}  // namespace

// The metafile is recorded in memory and written through an atomic file, so
// a failed export never leaves a torn picture in place of an older one.
bool CGraphMod::ExportAlsGrafikDatei(int format, bool toFile, const wchar_t* fileName) {
  const CString metafileError = LoadZandrelString(IDS_GM_METAFILE_ERROR);
  CWnd* page = PageWindow();
  // The window supplies the reference device context, so a module without an existing page window
  // can't be exported, not even to the clipboard.
  if (!page || !page->GetSafeHwnd()) {
    AfxMessageBox(metafileError, MB_ICONEXCLAMATION);
    return false;
  }
  // The page container names the picture after its layout; it comes with
  // the page, until then every module uses its user-interface name.
  const CString description = UserIfName().Left(200);
  CString path = fileName ? fileName : L"";
  // The file name is asked for before anything is recorded; a cancel returns false without a
  // message.
  if (toFile && path.IsEmpty() && !AskForPictureFilename(format, description, path))
    return false;

  CClientDC reference(page);
  CMetaFileDC metafileDc;
  if (!reference.GetSafeHdc() ||
      !metafileDc.CreateEnhanced(&reference, nullptr, nullptr, MetafileDescription(description))) {
    AfxMessageBox(metafileError, MB_ICONEXCLAMATION);
    return false;
  }
  // A metafile context has no attribute context of its own, so queries such as text sizes made
  // while drawing are answered by the window's context.
  metafileDc.SetAttribDC(reference.GetSafeHdc());

  CRect bounds(0, 0, 0, 0);
  // Only a CGRectangle has bounds here; for other modules they stay empty, and the margin dot
  // below is left out.
  if (auto* rectangle = dynamic_cast<CGRectangle*>(this))
    bounds = rectangle->BoundingRect(true);

  // The window's context is switched to tenths of a millimetre only to read the matching extents,
  // and then put back.
  const int oldMode = reference.SetMapMode(MM_LOMETRIC);
  const CSize windowExtent = reference.GetWindowExt();
  const CSize viewportExtent = reference.GetViewportExt();
  reference.SetMapMode(oldMode);
  // Must come before the two extent calls, because GDI ignores them in the fixed mapping modes.
  metafileDc.SetMapMode(MM_ANISOTROPIC);
  // Format 0 keeps the metric scale read above; the other format stretches the element's own
  // bounds over the same viewport extent. The signs of both vertical extents are turned, which
  // leaves the direction of the y axis as it was.
  if (format == 0)
    metafileDc.SetWindowExt(windowExtent.cx, -windowExtent.cy);
  else
    metafileDc.SetWindowExt(bounds.Width(), -bounds.Height());
  metafileDc.SetViewportExt(viewportExtent.cx, -viewportExtent.cy);

  // A nearly white dot just outside the picture keeps its margin when the
  // picture is cut to its content.
  if (!bounds.IsRectEmpty())
    metafileDc.FillSolidRect(bounds.right + 10, bounds.bottom + 5, 3, 3, RGB(0xFE, 0xFE, 0xFE));
  OnDraw(&metafileDc);
  // The reference context is detached before the recording is closed; from CloseEnhanced on, this
  // method owns the metafile handle.
  metafileDc.SetAttribDC(nullptr);
  HENHMETAFILE metafile = metafileDc.CloseEnhanced();
  if (!metafile) {
    AfxMessageBox(metafileError, MB_ICONEXCLAMATION);
    return false;
  }

  bool done = false;
  if (format == 0) {
    if (toFile) {
      const std::vector<BYTE> bytes = MetafileBytes(metafile);
      done = !bytes.empty() && WritePictureBytes(path, bytes.data(), bytes.size());
      if (!done)
        AfxMessageBox(metafileError, MB_ICONEXCLAMATION);
      DeleteEnhMetaFile(metafile);
    } else {
      // After success the clipboard owns the metafile and it must not be deleted here; only a
      // failed transfer leaves it with this method.
      done = Clipboard::WmfToClipboard(metafile);
      if (!done)
        DeleteEnhMetaFile(metafile);
    }
    return done;
  }

  CLSID encoder;
  // Only tests that a PNG encoder is present; the identifier is not passed on to the conversion.
  if (!AfxGetPngEncoder(&encoder)) {
    AfxMessageBox(L"Conversion from wmf to png not available", MB_ICONEXCLAMATION);
    DeleteEnhMetaFile(metafile);
    return false;
  }
  std::vector<BYTE> png;
  const bool converted = AfxMetafileToPng(metafile, &reference, png) == AfxPngResult::Ok;
  // The PNG bytes stand on their own, so the metafile is released here whether or not the
  // conversion succeeded.
  DeleteEnhMetaFile(metafile);
  if (toFile) {
    done = converted && WritePictureBytes(path, png.data(), png.size());
    if (!done) {
      CString message;
      message.Format(L"Saving png picture to '%s' failed.", path.GetString());
      AfxMessageBox(message, MB_ICONEXCLAMATION);
    }
  } else if (converted) {
    HGLOBAL block = AfxBytesToGlobal(png);
    done = block && Clipboard::HandleToClipboard(L"PNG", block);
  }
  return done;
}

// Keeps the part before the last backslash: "C:\pics\a.png" gives "C:\pics". A path without a
// folder part, or a null sea, leaves the stored value alone.
void CGraphMod::RememberExportFolder(CResourceSea* projectSea, const CString& path) {
  const int lastBackslash = path.ReverseFind(L'\\');
  if (!projectSea || lastBackslash < 1)
    return;
  projectSea->LookupSetString(L"WmfExportDirectory", path.Left(lastBackslash));
}

// Returns false on cancel and leaves path as it was; on OK it sets path and remembers the folder
// for next time. Format 1 proposes a .png name, every other format a .wmf name.
bool CGraphMod::AskForPictureFilename(int format, const wchar_t* defaultName, CString& path) {
  CString folder = L"C:\\tmp";
  if (m_projectSea)
    folder = m_projectSea->LookupGetString(L"WmfExportDirectory", 0, folder);
  CString proposed = defaultName ? defaultName : L"";
  proposed += format == 1 ? L".png" : L".wmf";
  const wchar_t* filter = format == 1 ? L"Png picture (*.png)|*.png|All files (*.*)|*.*||"
                                      : L"Windows Metafile (*.wmf)|*.wmf|All files (*.*)|*.*||";
  CFileDialog dialog(FALSE, nullptr, proposed,
                     OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_NOREADONLYRETURN | OFN_EXPLORER,
                     filter);
  // The dialog structure stores only pointers to the title and the folder, so both strings have to
  // live until DoModal returns.
  const CString title = LoadZandrelString(IDS_GM_SAVE_GRAPHICS);
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = folder;
  if (dialog.DoModal() != IDOK)
    return false;
  path = dialog.GetPathName();
  RememberExportFolder(m_projectSea, path);
  return true;
}
