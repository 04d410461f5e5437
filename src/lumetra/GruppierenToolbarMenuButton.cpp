/*
 * Adds a collection's groups to the popup of a toolbar menu button. The constructors prepare a
 * fixed set of entries; each opening inserts as many of them as the group count asks for and then
 * runs the command updates over the popup's menu. The collection is held by a plain pointer that
 * the button does not own and that CopyFrom hands on to copies.
 */
#include "lumetra/GruppierenToolbarMenuButton.h"

#include <algorithm>

#include <varnholt/index/MessungReferenzSammlung.h>

IMPLEMENT_SERIAL(CGruppierenToolbarMenuButton, CMFCToolBarMenuButton, 1)

CGruppierenToolbarMenuButton::CGruppierenToolbarMenuButton() { EintraegeAnlegen(); }

CGruppierenToolbarMenuButton::CGruppierenToolbarMenuButton(HMENU hMenu)
    : CMFCToolBarMenuButton(static_cast<UINT>(-1), hMenu, 8) {
  EintraegeAnlegen();
}

CGruppierenToolbarMenuButton::~CGruppierenToolbarMenuButton() = default;

void CGruppierenToolbarMenuButton::EintraegeAnlegen() {
  for (int i = 0; i < kAnzahlEintraege; ++i) {
    CString text;
    text.Format(L"(Gruppe %d)", i);
    // Ids run from 201 for entry 0 to 226 for entry 25.
    m_eintraege[i].m_nID = kErsterEintrag + i;
    m_eintraege[i].m_strText = text;
  }
}

void CGruppierenToolbarMenuButton::CopyFrom(const CMFCToolBarButton& src) {
  CMFCToolBarMenuButton::CopyFrom(src);
  if (const auto* other = dynamic_cast<const CGruppierenToolbarMenuButton*>(&src))
    m_pSammlung = other->m_pSammlung;
}

void CGruppierenToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHorz,
                                          BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                          BOOL bGrayDisabledButtons) {
  // The picture comes from the shared collection, not the toolbar's own.
  CMFCToolBarImages* shared = CMFCToolBar::GetImages();
  CAfxDrawState state;
  // EndDrawImage below may follow only a successful PrepareDrawImage; otherwise the button draws
  // with the images it was given.
  const bool prepared = shared && shared->IsValid() && shared->PrepareDrawImage(state);
  CMFCToolBarMenuButton::OnDraw(pDC, rect, prepared ? shared : pImages, bHorz, bCustomizeMode, bHighlight,
                                bDrawBorder, bGrayDisabledButtons);
  if (prepared)
    shared->EndDrawImage(state);
}

int CGruppierenToolbarMenuButton::EinzufuegendeEintraege(std::uint64_t groups) {
  // Also keeps 0 groups from wrapping around in the unsigned subtraction below.
  if (groups < 2)
    return 0;
  // Entry 0 is not inserted: 5 groups give 4 entries, 26 or more give 25. The minimum is taken in
  // 64 bits, before the narrowing to int.
  return static_cast<int>(std::min<std::uint64_t>(groups - 1, kAnzahlEintraege - 1));
}

BOOL CGruppierenToolbarMenuButton::OpenPopupMenu(CWnd* pWnd) {
  if (!CMFCToolBarMenuButton::OpenPopupMenu(pWnd))
    return FALSE;
  CMFCPopupMenu* popup = GetPopupMenu();
  if (popup && m_pSammlung) {
    const int count = std::min(EinzufuegendeEintraege(m_pSammlung->GruppenAnzahl()), m_anzahlEintraege - 1);
    for (int i = 1; i <= count; ++i)
      popup->InsertItem(m_eintraege[i], i);
    popup->RecalcLayout();
  }
  // The popup is tracked without notifications, so the pane's update
  // handlers name the group entries and enable the commands here.
  CWnd* target = pWnd ? pWnd : m_pToolBar;
  if (target && target->GetOwner())
    target = target->GetOwner();
  if (popup && target) {
    CMenu* menu = CMenu::FromHandle(popup->GetHMenu());
    const int count = ::GetMenuItemCount(popup->GetHMenu());
    for (int i = 0; menu && i < count; ++i) {
      const UINT id = ::GetMenuItemID(popup->GetHMenu(), i);
      // Separators report id 0 and submenus -1; neither is a command.
      if (id == 0 || id == static_cast<UINT>(-1))
        continue;
      CCmdUI state;
      state.m_pMenu = menu;
      state.m_nIndex = static_cast<UINT>(i);
      state.m_nIndexMax = static_cast<UINT>(count);
      state.m_nID = id;
      // FALSE leaves items without a handler as they are instead of disabling them.
      state.DoUpdate(target, FALSE);
    }
  }
  return TRUE;
}
