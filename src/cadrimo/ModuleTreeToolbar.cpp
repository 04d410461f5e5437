#include "cadrimo/ModuleTreeToolbar.h"

#include <framework/framework.h>

#include "cadrimo/cadrimo.h"
#include "cadrimo/CadrimoModule.h"

namespace {

// A button's state as the pane's update handlers set it.
class CPaneButtonCmdUI : public CCmdUI {
public:
  explicit CPaneButtonCmdUI(CMFCToolBar& toolbar) : m_toolbar(toolbar) {}
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    UINT style = m_toolbar.GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
    if (!bOn)
      style |= TBBS_DISABLED;
    m_toolbar.SetButtonStyle(static_cast<int>(m_nIndex), style);
  }
  void SetCheck(int nCheck) override {
    UINT style = m_toolbar.GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_CHECKED;
    if (nCheck)
      style |= TBBS_CHECKED;
    m_toolbar.SetButtonStyle(static_cast<int>(m_nIndex), style);
  }
  void SetText(LPCWSTR) override {}

private:
  CMFCToolBar& m_toolbar;
};

}  // namespace

CModuleTreeToolbar::~CModuleTreeToolbar() = default;

// The pane, not the frame, serves the buttons: it owns the toolbar.
void CModuleTreeToolbar::OnUpdateCmdUI(CFrameWnd*, BOOL bDisableIfNoHndler) {
  CWnd* target = GetOwner();
  if (!target)
    target = GetParent();
  if (!target)
    return;
  for (int i = 0; i < GetCount(); ++i) {
    CMFCToolBarButton* button = GetButton(i);
    if (!button || button->IsSeparator() || button->m_nID == 0 || button->m_nID == static_cast<UINT>(-1))
      continue;
    CPaneButtonCmdUI state(*this);
    state.m_nID = button->m_nID;
    state.m_nIndex = static_cast<UINT>(i);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.m_pOther = this;
    state.DoUpdate(target, bDisableIfNoHndler);
  }
}

BOOL CModuleTreeToolbar::OnUserToolTip(CMFCToolBarButton* pButton, CString& strTTText) const {
  if (!pButton)
    return FALSE;
  CLibMgr texts(CadrimoDLL.hModule);
  strTTText = texts.HasString(pButton->m_nID) ? texts.LoadStringW(pButton->m_nID) : CString();
  return TRUE;
}

BOOL CModuleTreeToolbar::CreateInPane(CWnd* pane, UINT toolbarId, UINT coldImages, UINT hotImages,
                                      UINT controlId) {
  if (!Create(pane, AFX_DEFAULT_TOOLBAR_STYLE, controlId))
    return FALSE;
  {
    CSwitchResourceDefault resources(CadrimoDLL.hModule);
    if (!LoadToolBar(toolbarId, coldImages, 0, TRUE, 0, 0, hotImages))
      return FALSE;
  }
  SetPaneStyle(GetPaneStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  SetPaneStyle(GetPaneStyle() & ~(CBRS_GRIPPER | CBRS_SIZE_DYNAMIC | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM |
                                  CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT));
  SetOwner(pane);
  return TRUE;
}

IMPLEMENT_SERIAL(CModuleTreeMenuButton, CMFCToolBarMenuButton, 1)

CModuleTreeMenuButton::CModuleTreeMenuButton() = default;
CModuleTreeMenuButton::~CModuleTreeMenuButton() = default;

// Drawn with the images every toolbar shares.
void CModuleTreeMenuButton::OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHorz,
                                   BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                   BOOL bGrayDisabledButtons) {
  CMFCToolBarImages* images = CMFCToolBar::GetImages();
  CAfxDrawState state;
  const bool prepared = images && images->PrepareDrawImage(state);
  CMFCToolBarMenuButton::OnDraw(pDC, rect, images ? images : pImages, bHorz, bCustomizeMode, bHighlight,
                                bDrawBorder, bGrayDisabledButtons);
  if (prepared)
    images->EndDrawImage(state);
}
