// The toolbar of the module tree pane and the favourites pane: its buttons
// ask the pane that owns it for their state, it is never listed among the
// frame's toolbars, and its tooltips are the library's strings of the
// commands. CModuleTreeMenuButton is a menu button for such toolbars.
#pragma once

#include <framework/framework.h>

class CADRIMO_API CModuleTreeToolbar : public CMFCToolBar {
public:
  CModuleTreeToolbar() = default;
  ~CModuleTreeToolbar() override;

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  BOOL AllowShowOnList() const override { return FALSE; }
  BOOL OnUserToolTip(CMFCToolBarButton* pButton, CString& strTTText) const override;

  // Creates the toolbar in the pane and loads the toolbar resource with its
  // cold and hot images from this library; the pane gets its commands.
  BOOL CreateInPane(CWnd* pane, UINT toolbarId, UINT coldImages, UINT hotImages, UINT controlId);
};

class CADRIMO_API CModuleTreeMenuButton : public CMFCToolBarMenuButton {
  DECLARE_SERIAL(CModuleTreeMenuButton)
public:
  CModuleTreeMenuButton();
  ~CModuleTreeMenuButton() override;

  void OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHorz = TRUE,
              BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
              BOOL bGrayDisabledButtons = TRUE) override;
};
