#include "gervanti/XTreeView.h"

#include "gervanti/DiggerFrame.h"
#include "gervanti/GervantiModule.h"

IMPLEMENT_DYNCREATE(CXTreeView, CTreeView)

BEGIN_MESSAGE_MAP(CXTreeView, CTreeView)
  ON_WM_CREATE()
  ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
END_MESSAGE_MAP()

CXTreeView::CXTreeView() = default;
CXTreeView::~CXTreeView() = default;

BOOL CXTreeView::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_SINGLEEXPAND;
  return CTreeView::PreCreateWindow(cs);
}

int CXTreeView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  CSwitchResourceDefault quelle(GervantiDLL.hResource);
  return CTreeView::OnCreate(lpCreateStruct);
}

// A spare record comes from the end of the reservoir; every field starts at -1.
CXTreeView::ItemData* CXTreeView::NeuesItemData() {
  ItemData* data = m_daten.Nehmen();
  *data = ItemData{};
  return data;
}

HTREEITEM CXTreeView::CreateTreeItem(const wchar_t* text, HTREEITEM parent, int image, int selectedImage) {
  ItemData* data = NeuesItemData();
  HTREEITEM item = GetTreeCtrl().InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                            text ? text : L"", image, selectedImage, 0, 0,
                                            reinterpret_cast<LPARAM>(data), parent ? parent : TVI_ROOT, TVI_LAST);
  if (!item)
    m_daten.Zurueck(data);  // nothing holds the record
  return item;
}

// Only a record still in use goes back: one recycled already (or never
// ours) leaves both lists as they are. The records of deleted children stay
// in use until the next reset.
void CXTreeView::DeleteTreeItem(HTREEITEM item) {
  if (!item)
    return;
  ItemData* data = GetItemData(item);
  GetTreeCtrl().DeleteItem(item);
  m_daten.Zurueck(data);
}

void CXTreeView::ResetTreeView() {
  GetTreeCtrl().DeleteAllItems();
  m_daten.AlleZurueck();
}

CXTreeView::ItemData* CXTreeView::GetItemData(HTREEITEM item) const {
  if (!item)
    return nullptr;
  return reinterpret_cast<ItemData*>(GetTreeCtrl().GetItemData(item));
}

void CXTreeView::SetItemData(HTREEITEM item, int typ, int id, const int* clavis) {
  ItemData* data = GetItemData(item);
  if (!data)
    return;
  data->Typ = typ;
  data->Id = id;
  for (int i = 0; i < 6; ++i)
    data->Clavis[i] = clavis ? clavis[i] : -1;
}

const int* CXTreeView::GetItemClavis(HTREEITEM item, int& typ, int& id) const {
  const ItemData* data = GetItemData(item);
  if (!data) {
    typ = -1;
    id = -1;
    return nullptr;
  }
  typ = data->Typ;
  id = data->Id;
  return data->Clavis;
}

void CXTreeView::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* info = reinterpret_cast<const NMTREEVIEWW*>(pNMHDR);
  if (m_frame)
    m_frame->OnTreeItemChanged(info->itemNew.hItem);
  *pResult = 1;
}
