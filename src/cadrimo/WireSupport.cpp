#include "cadrimo/WireSupport.h"

#include <framework/framework.h>

#include "cadrimo/cadrimo.h"
#include "cadrimo/CadrimoModule.h"

#include "resource.h"

namespace wires {

CString Text(UINT id) { return CLibMgr(CadrimoDLL.hModule).LoadStringW(id); }

// The names are inserted into the loaded pattern; the result is written out
// as it stands, so a '%' in a name never acts as a format.
CString MissingWireText(UINT id, const wchar_t* moduleName, const wchar_t* wireName) {
  const LPCWSTR names[] = {moduleName ? moduleName : L"", wireName ? wireName : L""};
  CString text;
  AfxFormatStrings(text, Text(id), names, 2);
  return text;
}

CString IconWarning(const CModule& wire, const wchar_t* tail) {
  CString text = L"Achtung!\nKabel " + wire.UserIfName();
  if (const CModule* parent = wire.ContainerModule())
    text += L" in '" + parent->UserIfName() + L"'";
  return text + tail;
}

int BuildContextMenu(CMenu* menu, std::initializer_list<UINT> furtherTexts) {
  if (!menu)
    return 0;
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, Text(IDS_WIRE_PRINT_CONNECTIONS));
  UINT next = base + 2;
  for (UINT id : furtherTexts)
    menu->AppendMenu(MF_STRING, next++, Text(id));
  return static_cast<int>(next - base - 1);
}

}  // namespace wires
