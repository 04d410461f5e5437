#include "zandrel/CommandNames.h"

// Made before any other static object of the library, so that a
// registration or table built during the library's start may use them.
namespace GraphModCommands {

__attribute__((init_priority(1000))) const CString GetXPosWidth(L"GetXPosWidth");
__attribute__((init_priority(1000))) const CString GetYPosHeight(L"GetYPosHeight");
__attribute__((init_priority(1000))) const CString GetXScale(L"GetXScale");
__attribute__((init_priority(1000))) const CString GetYScale(L"GetYScale");
__attribute__((init_priority(1000))) const CString GetZScale(L"GetZScale");
__attribute__((init_priority(1000))) const CString SetXBounds(L"SetXBounds");
__attribute__((init_priority(1000))) const CString SetYBounds(L"SetYBounds");
__attribute__((init_priority(1000))) const CString SetZBounds(L"SetZBounds");

}  // namespace GraphModCommands
