/*
 * Carries a layout from its settings to its window, its printouts and its file. LookupData moves
 * the view settings between the members and the sea, in the direction its mode gives; Create reads
 * them and builds the property pages, and PostCreate then opens the window if it is due. The view
 * lives inside the frame, so m_view and m_frame are borrowed pointers that BeiFrameAbleben clears
 * when the frame goes, and the window calls test for them before use. Printing is passed to the
 * view, and a command that meets a closed layout opens it for the job.
 */
#include "zandrel/view/LayoutViewContainer.h"

#include <framework/framework.h>

#include <cwchar>

#include "cadrimo/CommandDispatcher.h"
#include "elsket/FilePaths.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "dovrane/LibMgr.h"
#include "resource.h"
#include "sivrane/FensterManager.h"
#include "zandrel/CarbonCopyPP.h"
#include "zandrel/GModPropSheet.h"
#include "zandrel/GRectangle.h"
#include "zandrel/LibResources.h"
#include "zandrel/PageFormatPP.h"
#include "zandrel/ZandrelModule.h"
#include "zandrel/view/LayoutPages.h"
#include "zandrel/view/LayoutView.h"

IMPLEMENT_DYNCREATE(CLayoutViewContainer, CGOutputWndContainer)

namespace {
const wchar_t kPrintLayoutView[] = L"PrintLayoutView";

// The reader is a function-local static, so it exists from the first call on, whatever the order
// of static initialisation. While it is empty, ReadStatus asks the file system.
CLayoutViewContainer::StatusReader& StatusReaderSeam() {
  static CLayoutViewContainer::StatusReader reader;
  return reader;
}

BOOL ReadStatus(const wchar_t* path, CFileStatus& status) {
  if (StatusReaderSeam())
    return StatusReaderSeam()(path, status);
  return CFile::GetStatus(path, status);
}

// False when the system refused the change.
bool WriteStatus(const wchar_t* path, const CFileStatus& status) {
  // CFile::SetStatus reports a refusal by throwing a CFileException pointer, which the catcher
  // must release with Delete.
  try {
    CFile::SetStatus(path, status);
    return true;
  } catch (CFileException* error) {
    error->Delete();
    return false;
  }
}
}  // namespace

void CLayoutViewContainer::SetStatusReaderForTests(StatusReader reader) { StatusReaderSeam() = std::move(reader); }

CLayoutViewContainer::CLayoutViewContainer() = default;

CLayoutViewContainer::~CLayoutViewContainer() {
  // The dispatcher holds a pointer to this object, so the registration made in Create has to end
  // before the object does.
  if (m_printDispatcher)
    m_printDispatcher->RemoveClient(kPrintLayoutView, this);
  // Both pages leave the sheet before they are deleted, otherwise it would be left with pointers
  // to dead pages.
  RemovePropPage(m_viewPage);
  RemovePropPage(m_coloursPage);
  delete m_viewPage;
  delete m_coloursPage;
  m_viewPage = nullptr;
  m_coloursPage = nullptr;
  // The frame's farewell arrives in BeiFrameAbleben, so the frame must go while this object's
  // members still exist.
  CloseView();
}

void CLayoutViewContainer::Create(const CString& instanceName, CModule* parent) {
  CGOutputWndContainer::Create(instanceName, parent);
  LookupData(1);
  // The null tests here and at the dispatcher keep a second call from making further pages or a
  // second registration.
  if (!m_coloursPage) {
    m_coloursPage = new CLayoutFarbenPP;
    m_coloursPage->Connect(this);
  }
  if (!m_viewPage) {
    m_viewPage = new CLayoutViewPP;
    m_viewPage->Connect(this);
  }
  // The layout's pages come first, the page's own after them.
  if (CGModPropSheet* sheet = ExportPropSheet()) {
    // Page 0 is removed until none is left, since the remaining pages move up each time. The page
    // format and carbon copy pages come back below, behind the layout's own two.
    while (sheet->GetPageCount() > 0)
      RemovePropPage(sheet->GetPage(0));
  }
  AddPropPage(m_viewPage);
  AddPropPage(m_coloursPage);
  AddPropPage(m_pageFormatPage);
  AddPropPage(m_carbonCopyPage);
  // The dispatcher is kept: the tree above may be gone when the layout is.
  if (CCommandDispatcher* dispatcher = CommandDispatcher(); dispatcher && !m_printDispatcher) {
    dispatcher->AddClient(kPrintLayoutView, this, &CLayoutViewContainer::OnPrintLayoutView, UserIfName());
    m_printDispatcher = dispatcher;
  }
}

void CLayoutViewContainer::PostCreate() {
  CGraphMod::PostCreate();
  OpenIfWasOpen();
  // Reset last, so that nothing marked while the window opened leaves a freshly created layout
  // modified.
  m_layoutModified = false;
}

void CLayoutViewContainer::LoadSettings(CResourceSea* sea) {
  // A given sea is put in place before the lookups, so that they read from it; with null the
  // present one stays in use.
  if (sea)
    TheSea(sea);
  LookupData(1);
  CGraphMod::LoadSettings(sea);
  m_layoutModified = false;
}

// One routine serves both directions: the mode goes unchanged to each lookup, and callers that
// want to write pass 2. Without a sea the view settings keep their values.
void CLayoutViewContainer::LookupData(int mode) {
  CGOutputWndContainer::LookupData(mode);
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  sea->LookupBool(how, L"BeimStartOffen", m_openAtStart, 0);
  sea->LookupInt(how, L"Zoom", m_zoom, 0);
  sea->LookupInt(how, L"AutoDrucken", m_autoPrint, 0);
  sea->LookupFloat(how, L"Gitterweite", m_gridWidth, 0);
  // Both margins share one entry, X in field 0 and Y in field 1.
  sea->LookupInt(how, L"Druckrand", m_marginX, 0);
  sea->LookupInt(how, L"Druckrand", m_marginY, 1);
  sea->LookupInt(how, L"EditMode", m_editMode, 0);
}

// Unlike the plain page it deletes no older lists: a layout file has kept
// its tree under "Page" from the start.
void CLayoutViewContainer::Save() {
  CResourceSea* sea = TheSea();
  // Below another graphic module the outer page writes the tree and the
  // page and view keys; writing them here would replace the outer page's.
  if (!sea || TopGraphModule() != this)
    return;
  if (WritesComments()) {
    CString header;
    // The precision caps the name at 99 characters, which bounds the length of the comment line.
    header.Format(L" Layout %.99s ----------------", LayoutName());
    sea->AppendCommentLine(header);
    sea->AppendCommentLine(L" ");
  }
  CGOutputWndContainer::LookupData(2);
  LookupData(2);
  if (WritesComments()) {
    sea->AppendCommentLine(L" ");
    sea->AppendCommentLine(L" ---------------- Graphics Module Tree ---------------");
    sea->AppendCommentLine(L" ");
  }
  WriteModuleTree();
}

void CLayoutViewContainer::RemoveParams() {
  CGOutputWndContainer::RemoveParams();
  if (CResourceSea* sea = TheSea()) {
    for (const wchar_t* key : {L"Zoom", L"AutoDrucken", L"Gitterweite", L"Druckrand", L"EditMode",
                               L"SigCurvePlotDefaultPenWidths"})
      sea->Delete(key);
  }
}

// The two pages exist only from Create on, so an earlier call refreshes the base alone.
void CLayoutViewContainer::SetDialogData() {
  CGOutputWndContainer::SetDialogData();
  if (m_coloursPage)
    m_coloursPage->RefreshFromLayout();
  if (m_viewPage)
    m_viewPage->RefreshFromLayout();
}

// A layout nested below another graphic module leaves the answer to the base. Otherwise it answers
// with its own view, or null while the frame is closed.
CWnd* CLayoutViewContainer::PageWindow() {
  if (TopGraphModule() && TopGraphModule() != this)
    return CGraphMod::PageWindow();
  return FrameLebt() ? m_view : nullptr;
}

void CLayoutViewContainer::OnPopupDialog() {
  if (!FrameLebt())
    ShowView();
  else
    CGraphMod::OnPopupDialog();
}

// Command 0 toggles the window and 1 shows or raises it. Other commands go through OnPopupDialog,
// which opens a closed window first and brings the dialog only when the window is already there.
void CLayoutViewContainer::OnUserIfCommand(int command) {
  if (command == 0) {
    if (FrameLebt())
      CloseView();
    else
      ShowView();
  } else if (command == 1) {
    ShowView();
  } else {
    OnPopupDialog();
  }
}

void CLayoutViewContainer::OnUpdateUserIfCommand(int command, CCmdUI* commandUi) {
  if (command == 0 && commandUi)
    commandUi->SetCheck(FrameLebt() ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Window

// Each view erases its own background in its layout's paper colour, so the
// window class's brush, which all layout views share, is left alone.
void CLayoutViewContainer::ShowView() {
  // An existing window is reused. It must be restored first when minimised, because
  // BringWindowToTop does not do that.
  if (FrameLebt() && m_frame) {
    if (m_frame->IsIconic())
      m_frame->ShowWindow(SW_RESTORE);
    m_frame->BringWindowToTop();
    Invalidate(TRUE);
    return;
  }
  auto* frame = new CStandaloneFrameWnd;
  // The container registers before the window is made, so that it can hear of the frame's end from
  // the start.
  frame->BitteUmNachricht(this);
  bool made = false;
  {
    CSwitchResourceDefault resources(ZandrelInstanceHandle());
    made = frame->Erzeugen(UserIfName(), RUNTIME_CLASS(CLayoutView), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
  }
  if (!made) {
    // A failed frame has deleted itself.
    FrameLebtSetzen(false);
    m_frame = nullptr;
    return;
  }
  m_frame = frame;
  // The frame creates the view from the runtime class, so the view is fetched back here and its
  // type checked before the cast.
  CView* active = frame->GetActiveView();
  m_view = active && active->IsKindOf(RUNTIME_CLASS(CLayoutView)) ? static_cast<CLayoutView*>(active) : nullptr;
  if (!m_view)
    return;
  // Connecting comes before the first update, because a new view has no layout to show until then.
  m_view->ConnectToContainer(this);
  m_view->UpdateView();
  RegisterOutputWnd(m_view);
  OnInitialUpdate();
  // Updated again, because OnInitialUpdate may have changed what the first update was based on.
  m_view->UpdateView();
}

// The pointers are not reset here: destroying the frame leads to BeiFrameAbleben, which does it.
void CLayoutViewContainer::CloseView() {
  if (FrameLebt() && m_frame && m_frame->GetSafeHwnd())
    m_frame->DestroyWindow();
}

void CLayoutViewContainer::BeiFrameAbleben() {
  CStandaloneFrameUser::BeiFrameAbleben();
  // A window that goes down with the program counts as open for the next start; one closed earlier
  // does not.
  m_openAtStart = CFensterManager::NowExit();
  if (m_view)
    UnRegisterOutputWnd(m_view);
  m_view = nullptr;
  m_frame = nullptr;
}

void CLayoutViewContainer::OpenIfWasOpen() {
  CResourceSea* sea = TheSea();
  if (sea) {
    CString older;
    older.Format(L"%s-BeimStartOffen", InstanceName().GetString());
    // An entry that carries the instance name, such as "Main-BeimStartOffen", takes precedence.
    // Its value moves to the common key and the entry is deleted, so the next call takes the other
    // branch.
    if (sea->HasEntry(older)) {
      m_openAtStart = false;
      sea->LookupBool(lookup::read_only, older, m_openAtStart, 0);
      sea->Delete(older);
      sea->LookupBool(lookup::write, L"BeimStartOffen", m_openAtStart, 0);
    } else {
      // Set to false first, so that a missing key means closed and not whatever the member held
      // before.
      m_openAtStart = false;
      sea->LookupBool(lookup::read, L"BeimStartOffen", m_openAtStart, 0);
    }
  }
  if (m_openAtStart)
    ShowView();
}

void CLayoutViewContainer::MaximizeView() {
  if (FrameLebt() && m_frame)
    m_frame->ShowWindow(SW_MAXIMIZE);
}

void CLayoutViewContainer::MinimizeView() {
  if (FrameLebt() && m_frame)
    m_frame->ShowWindow(SW_MINIMIZE);
}

void CLayoutViewContainer::UpdateView() {
  if (FrameLebt() && m_view)
    m_view->UpdateView();
}

// Returns 1 when the frame took the call and 0 without a window. MFC counts the wait cursor calls,
// so each switching on needs its switching off.
int CLayoutViewContainer::WaitCursor(int on) {
  if (!FrameLebt() || !m_frame)
    return 0;
  if (on)
    m_frame->BeginWaitCursor();
  else
    m_frame->EndWaitCursor();
  return 1;
}

void CLayoutViewContainer::SetPaperColor(COLORREF colour) {
  CGOutputWndContainer::SetPaperColor(colour);
  if (FrameLebt() && m_view)
    m_view->Invalidate(TRUE);
}

void CLayoutViewContainer::ChangeLayoutName(const CString& name) {
  if (name == LayoutName())
    return;
  SetLayoutName(name);
  // The name is read back from LayoutName, so the user name and the window text follow what was
  // stored.
  SetUserName(CString(LayoutName()));
  if (FrameLebt() && m_view)
    m_view->SetWindowText(LayoutName());
}

void CLayoutViewContainer::Mausbewegung(UINT flags, CPoint screenPoint) {
  if (!FrameLebt() || !m_view)
    return;
  m_view->ScreenToClient(&screenPoint);
  m_view->OnMouseMove(flags, screenPoint);
}

bool CLayoutViewContainer::ObjectLeaves(const CGRectangle* module) {
  if (!m_view)
    return false;
  return m_view->ObjectLeaves(module);
}

CGRectangle* CLayoutViewContainer::HitTest(CPoint logicalPoint) {
  // Logical units are hundredths of the modules' units: x 1250 becomes 12.5. The first module with
  // a hit wins; the walk goes on, but the test on hit skips the rest.
  const float x = static_cast<float>(logicalPoint.x) / 100.0f;
  const float y = static_cast<float>(logicalPoint.y) / 100.0f;
  CGRectangle* hit = nullptr;
  ForEachGraphSubModule([&](CGraphMod* module) {
    if (!hit && module->IsKindOf(RUNTIME_CLASS(CGRectangle)))
      hit = static_cast<CGRectangle*>(module)->HitTest(x, y);
  });
  return hit;
}

int CLayoutViewContainer::HitTestFindAll(CPoint logicalPoint, CObList* out) {
  const float x = static_cast<float>(logicalPoint.x) / 100.0f;
  const float y = static_cast<float>(logicalPoint.y) / 100.0f;
  int count = 0;
  // Each module adds its finds to the same list, which is not emptied here, and the counts are
  // summed.
  ForEachGraphSubModule([&](CGraphMod* module) {
    if (module->IsKindOf(RUNTIME_CLASS(CGRectangle)))
      count += static_cast<CGRectangle*>(module)->HitTestFindAll(x, y, out);
  });
  return count;
}

// ---------------------------------------------------------------------------
// Zoom and edit mode

int CLayoutViewContainer::NextZoomStep(int zoom, int direction) {
  // Zoom 0 means fitted to the window, and direction 0 returns to it. From fitted, the first step
  // is 150 up or 75 down.
  if (direction == 0)
    return 0;
  if (direction > 0) {
    if (zoom == 0)
      return 150;
    // Takes the first step above the zoom, so 120 goes to 150 and 150 to 200. From 700 on the
    // result is 1000, which is the upper end.
    for (int step : {25, 50, 75, 100, 150, 200, 300, 500, 700})
      if (step > zoom)
        return step;
    return 1000;
  }
  if (zoom == 0)
    return 75;
  // Takes the first step below the zoom, so 120 goes to 100. At 75 or less no step fits and the
  // last line decides: 75 and 60 give 50, while 50 and 25 give 25.
  for (int step : {1000, 700, 500, 300, 200, 150, 100, 75})
    if (step < zoom)
      return step;
  return zoom >= 51 ? 50 : 25;
}

void CLayoutViewContainer::ZoomInOut(int direction) {
  m_zoom = NextZoomStep(m_zoom, direction);
  UpdateView();
  if (m_viewPage)
    m_viewPage->ShowZoom(m_zoom);
  LookupData(2);
}

bool CLayoutViewContainer::CanZoomInOut(int direction) const {
  // A fitted page can be zoomed either way but not fitted again. The limits below match the ends
  // of NextZoomStep, 25 and 1000.
  if (m_zoom == 0)
    return direction != 0;
  if (direction > 0)
    return m_zoom < 1000;
  if (direction == 0)
    return true;
  return m_zoom > 25;
}

void CLayoutViewContainer::SetEditMode(int mode) {
  m_editMode = mode ? 1 : 0;
  if (m_viewPage)
    m_viewPage->RefreshFromLayout();
  UpdateView();
}

// ---------------------------------------------------------------------------
// Printing and saving

void CLayoutViewContainer::DirektDrucken(bool showDialog) {
  if (!FrameLebt() || !m_view)
    return;
  // Without the dialog nothing is printed unless automatic printing is switched on.
  if (showDialog)
    m_view->DirektDrucken(0);
  else if (m_autoPrint != 0)
    m_view->DirektDrucken(1);
}

// The sender names the layout in the command's text (the dispatcher passes
// it) or in the extra argument; without a name every layout prints.
long CLayoutViewContainer::OnPrintLayoutView(std::uint32_t /*code*/, const void* /*data*/, const wchar_t* text,
                                             const void* extra) {
  // The extra argument wins over the text. The comparison is exact, including case, and a layout
  // that is not meant returns without printing.
  const wchar_t* name = extra ? static_cast<const wchar_t*>(extra) : text;
  if (name && std::wcscmp(name, InstanceName().GetString()) != 0)
    return 0;
  if (FrameLebt() && m_view) {
    m_view->DirektDrucken(0);
    return 0;
  }
  // A closed layout is opened just for the job and closed again; one that was open has returned
  // above and keeps its window.
  ShowView();
  if (m_view)
    m_view->DirektDrucken(0);
  CloseView();
  return 0;
}

void CLayoutViewContainer::SaveCompletePage(bool purge, bool takeOpenState) {
  CResourceSea* sea = TheSea();
  // The purge has to come before SaveAll, which writes the contents anew. The open state is also
  // taken beforehand, so that it is saved with them.
  if (purge && sea)
    sea->PurgeDataBase();
  if (takeOpenState)
    m_openAtStart = FrameLebt();
  SaveAll(purge);
}

// The sea writes through the atomic file: a failed write leaves the old
// file as it was, so the layout stays modified.
bool CLayoutViewContainer::WriteSea() { return TheSea()->UpdateIfPossible(); }

// Protection 3 refuses every save, and 2 refuses a read-only file. Below 2 the attribute is lifted
// for the write and put back. A file that does not exist, or whose attribute stays, leads to the
// file dialog.
bool CLayoutViewContainer::SaveSeaFileToDisk() {
  CResourceSea* sea = TheSea();
  const int protection = CSeaBase::GlobalWriteProtectionStatus();
  if (!sea || !TheProjectSea() || protection == 3)
    return false;
  const CString path = sea->Filename();
  CFileStatus status;
  const bool exists = !path.IsEmpty() && ReadStatus(path, status);
  if (exists && !(status.m_attribute & CFile::readOnly))
    return WriteSea();
  if (exists) {
    if (protection >= 2)
      return false;
    CFileStatus writable = status;
    // Clears the read-only bit alone: 0x21, read-only and archive, becomes 0x20.
    writable.m_attribute = static_cast<BYTE>(writable.m_attribute & ~CFile::readOnly);
    writable.m_mtime = CTime::GetCurrentTime();
    WriteStatus(path, writable);
    // The status is read again, so the attribute the file really has decides, not the outcome of
    // the change.
    CFileStatus after;
    if (ReadStatus(path, after) && !(after.m_attribute & CFile::readOnly)) {
      const bool written = WriteSea();
      CFileStatus readOnly;
      // Read-only is restored whether or not the write succeeded. The status is fetched afresh, so
      // the file keeps the times of this write and not the earlier ones.
      if (CFile::GetStatus(path, readOnly)) {
        readOnly.m_attribute = static_cast<BYTE>(readOnly.m_attribute | CFile::readOnly);
        WriteStatus(path, readOnly);
      }
      return written;
    }
    CSwitchResourceDefault resources(ZandrelInstanceHandle());
    AfxMessageBox(LoadZandrelString(IDS_LV_READONLY_REMAINS), MB_OK | MB_ICONINFORMATION);
  }
  CString title;
  CString filter;
  {
    CSwitchResourceDefault resources(ZandrelInstanceHandle());
    title = LoadZandrelString(IDS_LV_SAVE_AS_TITLE);
    filter = LoadZandrelString(IDS_LV_SAVE_AS_FILTER);
  }
  const CString folder = FileIO::stripFileName(path, 1 | 2);
  const CString fileName = FileIO::stripFileName(path, 4 | 8);
  // OFN_NOREADONLYRETURN keeps the user from picking another write-protected file.
  CFileDialog dialog(FALSE, L"sea", fileName, OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN | OFN_HIDEREADONLY, filter);
  // The dialog structure holds bare pointers, so title and folder must live until DoModal returns.
  dialog.m_ofn.lpstrTitle = title;
  if (!folder.IsEmpty())
    dialog.m_ofn.lpstrInitialDir = folder;
  if (dialog.DoModal() != IDOK)
    return false;
  if (!sea->SaveAs(dialog.GetPathName()))
    return false;
  m_layoutModified = false;
  return true;
}

void CLayoutViewContainer::CreateDefaultPaperSizeList(CResourceSea* sea) {
  if (!sea)
    return;
  const wchar_t kList[] = L"GOutputWnd_PaperSizes";
  // An entry of this name that is not a list would be in the way of the list, so it goes first.
  if (sea->FindEntry(kList) && !sea->IsListEntry(kList))
    sea->Delete(kList);
  CResourceList list(sea, kList);
  // Emptied first, so that repeated calls do not double the sizes.
  list.RemoveAll();
  CString portrait;
  CString landscape;
  CString widescreen;
  {
    CSwitchResourceDefault resources(ZandrelInstanceHandle());
    portrait = LoadZandrelString(IDS_LV_PORTRAIT);
    landscape = LoadZandrelString(IDS_LV_LANDSCAPE);
    widescreen = LoadZandrelString(IDS_LV_WIDESCREEN);
  }
  struct Size {
    CString name;
    float width;
    float height;
  };
  CString names[4];
  // The precisions keep each name within the 79 characters used below: "A4 " and 76 make 79,
  // "Letter, " and 70 make 78.
  names[0].Format(L"A4 %.76s", portrait.GetString());
  names[1].Format(L"A4 %.76s", landscape.GetString());
  names[2].Format(L"Letter, %.70s", portrait.GetString());
  names[3].Format(L"Letter, %.70s", landscape.GetString());
  // Width and height are in centimetres, so a landscape size is the portrait one with its sides
  // swapped.
  const Size sizes[] = {{names[0], 21.0f, 29.7f},
                        {names[1], 29.7f, 21.0f},
                        {names[2], 21.59f, 27.94f},
                        {names[3], 27.94f, 21.59f},
                        {widescreen.Left(79), 38.4f, 20.16f}};
  for (const Size& size : sizes) {
    CResourceEntry* line = list.AddLineTail();
    if (!line)
      return;
    line->SetString(size.name.Left(79), 0);
    line->SetFloat(size.width, 1);
    line->SetFloat(size.height, 2);
  }
}
