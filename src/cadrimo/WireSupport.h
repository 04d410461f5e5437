// What the module wires and the train wires share inside the library: their
// texts, the warning about a wrong tree image and the context-menu entries
// (made in WireSupport.cpp, so the wires themselves stay windowless).
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

#include <initializer_list>

class CMenu;
class CModule;

namespace wires {

// A text of this library's string table.
CString Text(UINT id);
// The text of a "%1 needs a wire %2" entry with both names put in.
CString MissingWireText(UINT id, const wchar_t* moduleName, const wchar_t* wireName);
// "Achtung!\nKabel <name>[ in '<parent>']" followed by the tail.
CString IconWarning(const CModule& wire, const wchar_t* tail);
// Replaces the popup's first entry (which carries the base id) with
// "Print connections" under base + 1 and appends the further texts under
// base + 2, base + 3, ...; the number of entries the wire added.
int BuildContextMenu(CMenu* menu, std::initializer_list<UINT> furtherTexts);

}  // namespace wires
