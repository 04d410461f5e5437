#include "zandrel/GModPropSheet.h"

#include "sivrane/FensterManager.h"

namespace {
const wchar_t* const kDefaultWindowName = L"GModPropSheet";
}

IMPLEMENT_DYNAMIC(CGModPropSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CGModPropSheet, CPropertySheet)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CGModPropSheet::CGModPropSheet(const wchar_t* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage),
      m_windowManager(new CFensterManager(kDefaultWindowName, CFensterManager::FixedSizeWindow)),
      m_windowName(kDefaultWindowName) {}

CGModPropSheet::~CGModPropSheet() { delete m_windowManager; }

// The framework hides the standard buttons of a modeless sheet that is no
// wizard; the flag around its initialisation keeps OK, Cancel and Apply.
BOOL CGModPropSheet::OnInitDialog() {
  m_open = 1;
  const DWORD flags = m_psh.dwFlags;
  m_psh.dwFlags |= PSH_WIZARD;
  const BOOL result = CPropertySheet::OnInitDialog();
  m_psh.dwFlags = flags;
  // The first opening takes the caption (the module's user-interface name)
  // as the window's name; later openings set the title from it again.
  if (m_windowName != kDefaultWindowName)
    SetTitle(m_windowName);
  else
    GetWindowText(m_windowName);
  m_windowManager->WhoAmI(m_windowName);
  m_windowManager->PreferedPosition(this);
  m_windowManager->ReadMyPosition(this);
  return result;
}

BOOL CGModPropSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL handled = CPropertySheet::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  if ((id == IDOK || id == IDCANCEL) && m_hWnd)
    PostMessage(WM_CLOSE);
  return handled;
}

void CGModPropSheet::OnDestroy() {
  m_windowManager->CalcMyPosition(this);
  m_windowManager->SaveMyPosition(false);
  CPropertySheet::OnDestroy();
  m_open = 0;
}
