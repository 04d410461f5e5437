// The take-over dialog: the user picks a graphic module on another page of
// the same layout, to duplicate it below the current module.
#pragma once

#include <framework/framework.h>

#include "sivrane/Dialog3d.h"

class CGraphMod;

class ZANDREL_API CGraphmodUebernehmenDialog : public CDialog3d {
public:
  explicit CGraphmodUebernehmenDialog(CWnd* parent = nullptr);
  ~CGraphmodUebernehmenDialog() override;
  CGraphmodUebernehmenDialog(const CGraphmodUebernehmenDialog&) = delete;
  CGraphmodUebernehmenDialog& operator=(const CGraphmodUebernehmenDialog&) = delete;

  // The pages to offer (page containers, not owned), set before DoModal.
  CObList* m_pages = nullptr;
  // The module chosen, after OK.
  CGraphMod* m_chosen = nullptr;

  // The tree image of a module (the selected image is 9 more).
  static int ImageOf(CGraphMod* module);

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  void AddModules(CGraphMod* module, HTREEITEM parent);

  CBitmap m_bitmap;
  CImageList m_images;
  CTreeCtrl m_tree;
};
