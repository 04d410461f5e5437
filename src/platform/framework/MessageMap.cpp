#include "framework/MessageMap.h"

#include "framework/framework.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// The root table: it handles nothing and has no base.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
  static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
  return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Walks the class's own table before its base's, so an entry of a derived
// class hides the base's entry for the same message. Registered messages
// compare the number held in their variable; a variable still 0 (message not
// registered) matches nothing.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT nMessage, UINT nCode,
                                            UINT nID) {
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nSig != AfxSig_end; ++e) {
      if (e->pnRegisteredMessage) {
        if (*e->pnRegisteredMessage != 0 && *e->pnRegisteredMessage == nMessage)
          return e;
        continue;
      }
      if (e->nMessage == nMessage && e->nCode == nCode && e->nID <= nID && nID <= e->nLastID)
        return e;
    }
  }
  return nullptr;
}

namespace {

// Calls a command or notification handler in the shape its tag names.
// Handlers that answer with a BOOL decide whether the message counts as
// handled; the others always handle it.
BOOL DispatchCommand(CCmdTarget* target, UINT nID, const AFX_MSGMAP_ENTRY* entry, void* pExtra) {
  auto* notify = static_cast<AFX_NOTIFY*>(pExtra);
  switch (entry->nSig) {
    case AfxSig_cmd_v:
      (target->*AfxFromPmsg<void (CCmdTarget::*)()>(entry->pfn))();
      return TRUE;
    case AfxSig_cmd_b:
      return (target->*AfxFromPmsg<BOOL (CCmdTarget::*)()>(entry->pfn))();
    case AfxSig_cmd_u:
      (target->*AfxFromPmsg<void (CCmdTarget::*)(UINT)>(entry->pfn))(nID);
      return TRUE;
    case AfxSig_cmd_b_u:
      return (target->*AfxFromPmsg<BOOL (CCmdTarget::*)(UINT)>(entry->pfn))(nID);
    case AfxSig_cmd_ui: {
      auto* cmdUI = static_cast<CCmdUI*>(pExtra);
      cmdUI->m_bContinueRouting = FALSE;
      (target->*AfxFromPmsg<void (CCmdTarget::*)(CCmdUI*)>(entry->pfn))(cmdUI);
      return !cmdUI->m_bContinueRouting;
    }
    case AfxSig_ntf_v:
      (target->*AfxFromPmsg<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(entry->pfn))(
          notify->pNMHDR, notify->pResult);
      return TRUE;
    case AfxSig_ntf_b:
      return (target->*AfxFromPmsg<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(entry->pfn))(
          notify->pNMHDR, notify->pResult);
    case AfxSig_ntf_u_v:
      (target->*AfxFromPmsg<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(entry->pfn))(
          nID, notify->pNMHDR, notify->pResult);
      return TRUE;
    case AfxSig_ntf_u_b:
      return (target->*AfxFromPmsg<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(entry->pfn))(
          nID, notify->pNMHDR, notify->pResult);
    default:
      return FALSE;
  }
}

bool IsNotifySignature(UINT_PTR sig) {
  return sig == AfxSig_ntf_v || sig == AfxSig_ntf_b || sig == AfxSig_ntf_u_v ||
         sig == AfxSig_ntf_u_b;
}

}  // namespace

// nCode carries the message kind in its high word (0 for WM_COMMAND) and the
// notification code in its low word; CN_UPDATE_COMMAND_UI is kept whole.
// Table entries of WM_NOTIFY hold the low word of their code, so the two
// compare alike.
void CCmdTarget::BeginWaitCursor() {
  if (CWinApp* app = AfxGetApp())
    app->DoWaitCursor(1);
}

void CCmdTarget::EndWaitCursor() {
  if (CWinApp* app = AfxGetApp())
    app->DoWaitCursor(-1);
}

void CCmdTarget::RestoreWaitCursor() {
  if (CWinApp* app = AfxGetApp())
    app->DoWaitCursor(0);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT message = WM_COMMAND;
  UINT code = static_cast<UINT>(nCode);
  if (code != CN_UPDATE_COMMAND_UI) {
    message = HIWORD(code) ? HIWORD(code) : WM_COMMAND;
    code = LOWORD(code);
  }
  const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, code, nID);
  if (!entry)
    return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pmf = entry->pfn;
    return TRUE;
  }
  // A notification entry needs the notification's data; a command routed
  // with the same code (an id clash) has none.
  if (IsNotifySignature(entry->nSig) && !pExtra)
    return FALSE;
  if (entry->nSig == AfxSig_cmd_ui && !pExtra)
    return FALSE;
  return DispatchCommand(this, nID, entry, pExtra);
}

// ---------------------------------------------------------------------------
// CCmdUI

void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) {
    if (!m_pSubMenu)  // a popup's own item follows its contents, not a command
      m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther) {
    // A control that loses the focus by being disabled hands it on first.
    if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
      HWND parent = ::GetParent(m_pOther->m_hWnd);
      if (parent)
        ::SendMessageW(parent, WM_NEXTDLGCTL, 0, FALSE);
    }
    m_pOther->EnableWindow(bOn);
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) {
    if (!m_pSubMenu)
      m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther) {
    // Only buttons know a check state.
    if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
      m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
  }
}

void CCmdUI::SetRadio(BOOL bOn) {
  if (m_pMenu) {
    if (m_pSubMenu)
      return;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    if (m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE)) {
      if (bOn) {
        info.fType |= MFT_RADIOCHECK;
        info.fState |= MFS_CHECKED;
      } else {
        info.fState &= ~MFS_CHECKED;
      }
      m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
    }
  } else {
    SetCheck(bOn ? 1 : 0);
  }
}

void CCmdUI::SetText(LPCWSTR lpszText) {
  if (!lpszText)
    lpszText = L"";
  if (m_pMenu) {
    if (m_pSubMenu)
      return;
    const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    m_pMenu->ModifyMenu(m_nIndex,
                        MF_BYPOSITION | MF_STRING | (state & ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP)),
                        m_nID, lpszText);
  } else if (m_pOther) {
    m_pOther->SetWindowText(lpszText);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
    return TRUE;  // separators and popups are not commands
  m_bEnableChanged = FALSE;
  const BOOL answered = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{};
    if (!pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info))
      Enable(FALSE);
  }
  return answered;
}
