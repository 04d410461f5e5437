#include "sivrane/FreeIconButton.h"

#include <dovrane/dovrane.h>

#include "sivrane/SivraneModule.h"

IMPLEMENT_DYNAMIC(CFreeIconButton, CButton)

BEGIN_MESSAGE_MAP(CFreeIconButton, CButton)
END_MESSAGE_MAP()

namespace {

constexpr UINT kIdiFreeIconButton = 124;

}  // namespace

CFreeIconButton::CFreeIconButton() {
  CSwitchResourceDefault resources(SivraneDLL.hResource);
  m_hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdiFreeIconButton));
}

// Icons loaded from a resource are shared by the system: nothing to free.
CFreeIconButton::~CFreeIconButton() = default;

// Owner-drawn, flat, image only.
void CFreeIconButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  ModifyStyle(0, BS_OWNERDRAW | BS_BITMAP | BS_FLAT);
}

void CFreeIconButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  const int oldMode = ::SetBkMode(lpDrawItemStruct->hDC, TRANSPARENT);
  if (m_hIcon)
    ::DrawIcon(lpDrawItemStruct->hDC, 0, 0, m_hIcon);
  ::SetBkMode(lpDrawItemStruct->hDC, oldMode);
}
