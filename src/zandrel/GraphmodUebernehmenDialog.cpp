/*
 * Shows the graphic modules of the given pages as a tree and hands back the one the user picks.
 * The constructor prepares the images, OnInitDialog fills the tree through the recursive
 * AddModules, and OnOK reads the chosen module from the item data. That data is a plain pointer,
 * so the modules must outlive the open dialog.
 */
#include "zandrel/GraphmodUebernehmenDialog.h"

#include <cstring>

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/GraphMod.h"
#include "zandrel/LibResources.h"
#include "zandrel/OutputWndContainer.h"
#include "ZandrelModule.h"

namespace {
constexpr int kPageImage = 1;
// Added to a module's normal image to get its selected one: images 2 to 10 become 11 to 19.
constexpr int kSelectedOffset = 9;

// Text boxes, plots, tables and value displays live in libraries and issues
// of their own: they are recognised by the names of their run-time classes
// along the base chain, so this dialog needs none of their headers.
bool DerivesFromClassNamed(const CObject* object, const char* className) {
  // The walk ends at the root class, which has no base function or returns null from it.
  for (const CRuntimeClass* cls = object->GetRuntimeClass(); cls; cls = cls->m_pfnGetBaseClass ? cls->m_pfnGetBaseClass() : nullptr)
    if (cls->m_lpszClassName && std::strcmp(cls->m_lpszClassName, className) == 0)
      return true;
  return false;
}
}  // namespace

CGraphmodUebernehmenDialog::CGraphmodUebernehmenDialog(CWnd* parent)
    : CDialog3d(ZandrelDLL, IDD_GRAPHMOD_UEBERNEHMEN, parent) {
  // The bitmap lies in this library's resources, so they are made the default before loading. If
  // it can't be loaded, the image list stays uncreated and OnInitDialog leaves the tree without
  // images.
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  if (m_bitmap.LoadBitmap(IDB_GM_TREE_IMAGES)) {
    m_images.Create(15, 15, ILC_COLOR8 | ILC_MASK, 21, 5);
    m_images.SetBkColor(GetSysColor(COLOR_WINDOW));
    m_images.Add(&m_bitmap, RGB(255, 0, 255));
  }
}

CGraphmodUebernehmenDialog::~CGraphmodUebernehmenDialog() {
  // The tree is detached from the list first, so that it never refers to deleted images.
  if (m_tree.GetSafeHwnd())
    m_tree.SetImageList(nullptr, TVSIL_NORMAL);
  m_images.DeleteImageList();
  m_bitmap.DeleteObject();
}

// The first match wins. The class tests also catch derived classes, whereas ModuleName must match
// exactly; the data source bit is asked only after both, and 2 is the image for all the rest.
int CGraphmodUebernehmenDialog::ImageOf(CGraphMod* module) {
  if (DerivesFromClassNamed(module, "CGTextBox"))
    return 3;
  if (DerivesFromClassNamed(module, "CGSigCurvePlot"))
    return 4;
  if (DerivesFromClassNamed(module, "CGTabelle"))
    return 6;
  if (DerivesFromClassNamed(module, "CGMultiValueDisplay"))
    return 7;
  const CString kind = module->ModuleName();
  if (kind == L"CGBmp" || kind == L"CGWmf")
    return 10;
  if (kind == L"CGSpektrogramm")
    return 5;
  if (kind == L"CGSigNDPlot")
    return 9;
  if (module->SupportedDataSource() & 0x4)
    return 8;
  return 2;
}

void CGraphmodUebernehmenDialog::DoDataExchange(CDataExchange* exchange) {
  CDialog3d::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_GU_TREE, m_tree);
}

void CGraphmodUebernehmenDialog::AddModules(CGraphMod* module, HTREEITEM parent) {
  for (POSITION position = module->SubModules().GetHeadPosition(); position;) {
    CObject* object = module->SubModules().GetNext(position);
    // A sub-module that is not graphic is passed over together with everything below it.
    if (!object || !object->IsKindOf(RUNTIME_CLASS(CGraphMod)))
      continue;
    auto* sub = static_cast<CGraphMod*>(object);
    const int image = ImageOf(sub);
    HTREEITEM item = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, sub->UserIfName(),
                                       image, image + kSelectedOffset, 0, 0, reinterpret_cast<LPARAM>(sub), parent,
                                       TVI_LAST);
    AddModules(sub, item);
  }
}

BOOL CGraphmodUebernehmenDialog::OnInitDialog() {
  const CSwitchResourceDefault switched(ZandrelInstanceHandle());
  // Must run before the tree is used, because its data exchange attaches m_tree to the control.
  CDialog3d::OnInitDialog();
  if (m_images.GetSafeHandle())
    m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  if (m_pages) {
    for (POSITION position = m_pages->GetHeadPosition(); position;) {
      CObject* object = m_pages->GetNext(position);
      if (!object || !object->IsKindOf(RUNTIME_CLASS(CGOutputWndContainer)))
        continue;
      auto* page = static_cast<CGOutputWndContainer*>(object);
      // Page items carry 0 as item data, and by that OnOK tells them from modules.
      HTREEITEM root = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                         page->LayoutName(), kPageImage, kPageImage, 0, 0, 0, TVI_ROOT, TVI_LAST);
      AddModules(page, root);
    }
  }
  return TRUE;
}

// A page is no module to take over: OK on it, or on nothing, only beeps.
void CGraphmodUebernehmenDialog::OnOK() {
  HTREEITEM item = m_tree.GetSelectedItem();
  CGraphMod* module = item ? reinterpret_cast<CGraphMod*>(m_tree.GetItemData(item)) : nullptr;
  if (!module) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  // Stored before the dialog closes, so the caller can read it once DoModal has returned IDOK.
  m_chosen = module;
  EndDialog(IDOK);
}
