// A tree pane whose items each carry a type, an id and a key of six
// integers. The item records are recycled through a reservoir; a change of
// the selection goes to the user of the result browser's frame.
#pragma once

#include <framework/framework.h>

#include <vector>

#include "gervanti/Reservoir.h"

class CDiggerFrameWnd;

class GERVANTI_API CXTreeView : public CTreeView {
  DECLARE_DYNCREATE(CXTreeView)
public:
  struct ItemData {
    int Typ = -1;
    int Id = -1;
    int Clavis[6] = {-1, -1, -1, -1, -1, -1};
  };

  CXTreeView();
  ~CXTreeView() override;

  HTREEITEM CreateTreeItem(const wchar_t* text, HTREEITEM parent, int image, int selectedImage);
  void DeleteTreeItem(HTREEITEM item);
  void ResetTreeView();
  ItemData* GetItemData(HTREEITEM item) const;
  void SetItemData(HTREEITEM item, int typ, int id, const int* clavis);
  const int* GetItemClavis(HTREEITEM item, int& typ, int& id) const;

  void FrameSetzen(CDiggerFrameWnd* frame) { m_frame = frame; }
  CDiggerFrameWnd* Frame() const { return m_frame; }

  // The records in use and the spare ones (the next handed out last).
  const std::vector<ItemData*>& AktiveItemData() const { return m_daten.Aktiv(); }
  const std::vector<ItemData*>& ItemDataVorrat() const { return m_daten.Frei(); }

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);

  DECLARE_MESSAGE_MAP()

private:
  ItemData* NeuesItemData();

  CReservoir<ItemData> m_daten;
  CDiggerFrameWnd* m_frame = nullptr;
};
