// The property sheet every graphic module owns: each class of the module's
// inheritance chain adds its page, and the module opens it modeless. The
// sheet keeps its placement under the module's user-interface name.
#pragma once

#include <framework/FrameworkWindows.h>

class CFensterManager;

class ZANDREL_API CGModPropSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CGModPropSheet)

public:
  CGModPropSheet(const wchar_t* caption, CWnd* parent, UINT firstPage);
  ~CGModPropSheet() override;
  CGModPropSheet(const CGModPropSheet&) = delete;
  CGModPropSheet& operator=(const CGModPropSheet&) = delete;

  BOOL OnInitDialog() override;

  int IsOpen() const { return m_open; }
  const CString& WindowName() const { return m_windowName; }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  int m_open = 0;
  CFensterManager* m_windowManager;
  CString m_windowName;
};
