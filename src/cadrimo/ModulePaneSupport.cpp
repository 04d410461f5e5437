#include "cadrimo/ModulePaneSupport.h"

#include <cwchar>

#include "cadrimo/Module.h"

namespace ModulePanes {

void PaintControlFrame(CWnd& pane, CWnd& control) {
  CPaintDC dc(&pane);
  if (!control.m_hWnd)
    return;
  CRect rect;
  control.GetWindowRect(&rect);
  pane.ScreenToClient(&rect);
  rect.InflateRect(1, 1);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  dc.Draw3dRect(&rect, shadow, shadow);
}

void FillModuleText(NMTVDISPINFOW& info, bool neutral) {
  if (!(info.item.mask & TVIF_TEXT) || !info.item.pszText || info.item.cchTextMax <= 0)
    return;
  const auto* module = reinterpret_cast<const CModule*>(info.item.lParam);
  if (!module)
    return;
  const CString& name = neutral ? module->UserIfNameNL() : module->UserIfName();
  wcsncpy(info.item.pszText, name, static_cast<size_t>(info.item.cchTextMax) - 1);
  info.item.pszText[info.item.cchTextMax - 1] = L'\0';
}

}  // namespace ModulePanes
