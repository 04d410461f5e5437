// The process-wide table of colour names from which the framework's colour
// pickers take the names they show. Only the table is built here: the
// colour bar window itself is not part of this framework.
#pragma once

#include <windows.h>

#include "framework/CString.h"

class FRAMEWORK_API CMFCColorBar {
public:
  CMFCColorBar() = delete;

  // Names a colour (a later name replaces an earlier one).
  static void SetColorName(COLORREF color, const CString& strName);
  // The colour's name; FALSE, with the text left as it was, for a colour
  // without one.
  static BOOL GetColorName(COLORREF color, CString& strName);
};
