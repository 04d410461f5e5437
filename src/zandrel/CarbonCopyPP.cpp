#include "zandrel/CarbonCopyPP.h"

#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/LibResources.h"
#include "zandrel/OutputWndContainer.h"
#include "ZandrelModule.h"

IMPLEMENT_DYNAMIC(CCarbonCopyPP, CPropertyPage3d)

BEGIN_MESSAGE_MAP(CCarbonCopyPP, CPropertyPage3d)
  ON_BN_CLICKED(IDC_CC_ADD, OnAdd)
  ON_BN_CLICKED(IDC_CC_REMOVE, OnRemove)
  ON_LBN_DBLCLK(IDC_CC_AVAILABLE, OnAdd)
  ON_LBN_DBLCLK(IDC_CC_COPIES, OnRemove)
  ON_BN_CLICKED(IDC_CC_HIDE, OnHide)
END_MESSAGE_MAP()

namespace {
const int kCarbonCopyControls[] = {IDC_CC_COPIES, IDC_CC_AVAILABLE, IDC_CC_ADD, IDC_CC_REMOVE, IDC_CC_HIDE};
}  // namespace

CCarbonCopyPP::CCarbonCopyPP() : CPropertyPage3d(ZandrelDLL, IDD_CARBON_COPY_PP) {}

CCarbonCopyPP::~CCarbonCopyPP() {
  if (m_addIcon)
    DestroyIcon(m_addIcon);
  if (m_removeIcon)
    DestroyIcon(m_removeIcon);
}

void CCarbonCopyPP::Connect(CGOutputWndContainer* page) {
  m_page = page;
  RefreshFromPage();
}

void CCarbonCopyPP::RefreshFromPage() {
  if (!m_page)
    return;
  m_hide = m_page->HideCarbonCopies();
  if (GetSafeHwnd()) {
    CheckDlgButton(IDC_CC_HIDE, m_hide ? BST_CHECKED : BST_UNCHECKED);
    FillLists();
  }
}

BOOL CCarbonCopyPP::OnInitDialog() {
  CPropertyPage3d::OnInitDialog();
  const HINSTANCE library = ZandrelInstanceHandle();
  m_addIcon = static_cast<HICON>(LoadImageW(library, MAKEINTRESOURCEW(IDI_CC_ADD), IMAGE_ICON, 16, 16, 0));
  m_removeIcon = static_cast<HICON>(LoadImageW(library, MAKEINTRESOURCEW(IDI_CC_REMOVE), IMAGE_ICON, 16, 16, 0));
  SendDlgItemMessageW(IDC_CC_ADD, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_addIcon));
  SendDlgItemMessageW(IDC_CC_REMOVE, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_removeIcon));
  CheckDlgButton(IDC_CC_HIDE, m_hide ? BST_CHECKED : BST_UNCHECKED);
  FillLists();
  return TRUE;
}

// The copies in drawing order; beside them the sibling pages not shown yet.
void CCarbonCopyPP::FillLists() {
  auto* copies = static_cast<CListBox*>(GetDlgItem(IDC_CC_COPIES));
  auto* available = static_cast<CListBox*>(GetDlgItem(IDC_CC_AVAILABLE));
  copies->ResetContent();
  available->ResetContent();
  if (!m_page)
    return;
  for (POSITION position = m_page->CarbonCopies().GetHeadPosition(); position;) {
    auto* copy = static_cast<CGOutputWndContainer*>(m_page->CarbonCopies().GetNext(position));
    copies->SetItemDataPtr(copies->AddString(copy->LayoutName()), copy);
  }
  CObList siblings;
  m_page->FindSiblingPages(&siblings);
  for (POSITION position = siblings.GetHeadPosition(); position;) {
    auto* sibling = static_cast<CGOutputWndContainer*>(siblings.GetNext(position));
    if (!m_page->CarbonCopies().Find(sibling))
      available->SetItemDataPtr(available->AddString(sibling->LayoutName()), sibling);
  }
}

CGOutputWndContainer* CCarbonCopyPP::SelectedPage(int listId) {
  auto* list = static_cast<CListBox*>(GetDlgItem(listId));
  const int index = list->GetCurSel();
  return index < 0 ? nullptr : static_cast<CGOutputWndContainer*>(list->GetItemDataPtr(index));
}

// Editing the page's layout leaves no room for copies: the page is edited
// alone.
BOOL CCarbonCopyPP::OnSetActive() {
  const BOOL enable = !m_page || m_page->EditMode() != 1;
  for (int id : kCarbonCopyControls)
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(enable);
  return CPropertyPage3d::OnSetActive();
}

// The page registers as user of every page it shows (the binding does
// that), so a copy deleted later leaves the list before the next paint.
void CCarbonCopyPP::OnAdd() {
  CGOutputWndContainer* page = SelectedPage(IDC_CC_AVAILABLE);
  if (!page || !m_page)
    return;
  m_page->DurchschlagLayoutAnbinden(page, true);
  m_page->SetLayoutModified();
  FillLists();
}

void CCarbonCopyPP::OnRemove() {
  CGOutputWndContainer* page = SelectedPage(IDC_CC_COPIES);
  if (!page || !m_page)
    return;
  m_page->DurchschlagLayoutAnbinden(page, false);
  m_page->SetLayoutModified();
  FillLists();
}

void CCarbonCopyPP::OnHide() {
  m_hide = IsDlgButtonChecked(IDC_CC_HIDE) == BST_CHECKED ? 1 : 0;
  if (!m_page)
    return;
  m_page->HideCarbonCopies(m_hide);
  m_page->Invalidate(TRUE);
  SetModified(TRUE);
}

BOOL CCarbonCopyPP::OnApply() {
  if (GetSafeHwnd())
    m_hide = IsDlgButtonChecked(IDC_CC_HIDE) == BST_CHECKED ? 1 : 0;
  return CPropertyPage3d::OnApply();
}

void CCarbonCopyPP::OnCancel() {
  if (m_page)
    m_hide = m_page->HideCarbonCopies();
  if (GetSafeHwnd())
    CheckDlgButton(IDC_CC_HIDE, m_hide ? BST_CHECKED : BST_UNCHECKED);
  CPropertyPage3d::OnCancel();
}
