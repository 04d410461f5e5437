// The three docking panes as the program's main frame makes them: the
// measurement list at the right, the content tree at the left and the
// information pane at the bottom, in that order, each able to float with
// the others.
#pragma once

#include <framework/framework.h>

namespace programpanes {

inline constexpr UINT kList = 110;
inline constexpr UINT kTree = 3100;
inline constexpr UINT kInfo = 3102;

inline bool Create(CFrameWnd* frame, CDockablePane& list, CDockablePane& tree, CDockablePane& info) {
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_FLOAT_MULTI;
  return list.Create(L"List of Measurements", frame, CRect(0, 0, 300, 500), TRUE, kList, style | CBRS_RIGHT) &&
         tree.Create(L"Data content", frame, CRect(0, 0, 200, 500), TRUE, kTree, style | CBRS_LEFT) &&
         info.Create(L"Measurement Information", frame, CRect(0, 0, 500, 150), TRUE, kInfo, style | CBRS_BOTTOM);
}

}  // namespace programpanes
