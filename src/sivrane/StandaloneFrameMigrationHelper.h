// How a library module opens its view in a dockable pane of the main frame
// instead of a stand-alone frame, takes over the position its former frame
// had stored, and brings frame or pane to the top.
#pragma once

#include <framework/framework.h>

#include "sivrane/DockableViewPane.h"
#include "sivrane/StandaloneFrame.h"

class SIVRANE_API CStandaloneFrameMigrationHelper {
public:
  CStandaloneFrameMigrationHelper() = default;
  CStandaloneFrameMigrationHelper(const CStandaloneFrameMigrationHelper&) = default;
  CStandaloneFrameMigrationHelper& operator=(const CStandaloneFrameMigrationHelper&) { return *this; }
  CStandaloneFrameMigrationHelper& operator=(CStandaloneFrameMigrationHelper&&) { return *this; }

  static CRect SeaPosition(const CString& name);
  static void BringWindowToTop(CStandaloneFrameWnd* frame, CDockablePane* pane);

protected:
  // For the modules that derive from the helper, with their own view class.
  static CView* CreatePane(const wchar_t* name, int& id, CDockableViewPane*& pane,
                           CRuntimeClass* viewClass);
};
