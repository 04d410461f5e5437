// The notifications a scope posts to its owner view (never sent: the owner
// handles them after the scope's call has returned).
#pragma once

#include <framework/FrameworkCore.h>

constexpr UINT WM_SCOPE_DRUCKEN = WM_APP + 0x1F4;           // wParam non-zero: print preview
constexpr UINT WM_SCOPE_SKALIERT = WM_APP + 0x1F5;          // axis bits
constexpr UINT WM_SCOPE_BILDLAUF_START = WM_APP + 0x1F6;    // axis bits
constexpr UINT WM_SCOPE_BILDLAUF = WM_APP + 0x1F7;          // axis bits
constexpr UINT WM_SCOPE_SCHIEBER = WM_APP + 0x1F8;          // axis bits
constexpr UINT WM_SCOPE_KURVE_BEARBEITET = WM_APP + 0x1F9;  // curve id, 0 or 1
constexpr UINT WM_SCOPE_CURSOR = WM_APP + 0x1FA;            // cursor index, moved flag
constexpr UINT WM_SCOPE_KURVE_PANE = WM_APP + 0x1FB;        // curve id, new pane
constexpr UINT WM_SCOPE_KURVE_FARBE = WM_APP + 0x1FC;       // curve id, colour index
constexpr UINT WM_SCOPE_KURVENINFO = WM_APP + 0x1FD;        // curve id, x truncated
// A pane posts this to itself when a touch of three or more points ends.
constexpr UINT WM_SCOPE_TOUCH_DIALOG = WM_APP + 0x1F3;
