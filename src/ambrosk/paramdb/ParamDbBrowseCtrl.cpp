/*
 * Lets the user pick a file with the browse button and tells the surrounding window about it.
 * PrepareParamDbBrowser sets the start folder and the button; OnBrowse passes that folder to the
 * dialog, which fills m_fileName, and on success calls NotifyParent.
 */
#include "ambrosk/paramdb/ParamDbBrowseCtrl.h"

#include "ambrosk/AmbroskModule.h"
#include "ambrosk/paramdb/WunekParamDbConnection.h"
#include "resource.h"

#include <cwchar>

UINT WM_PARAMDB_BROWSE_COMPLETED = ::RegisterWindowMessageW(L"WM_PARAMDB_BROWSE_COMPLETED");

namespace {

constexpr wchar_t kParamDbDefaultFolder[] = L"C:\\Korvan\\Measurement\\Dessoly\\";

}  // namespace

IMPLEMENT_DYNAMIC(CParamDbBrowseCtrl, CMFCEditBrowseCtrl)

BEGIN_MESSAGE_MAP(CParamDbBrowseCtrl, CMFCEditBrowseCtrl)
END_MESSAGE_MAP()

CParamDbBrowseCtrl::CParamDbBrowseCtrl() { wcscpy_s(m_defaultFolder, kParamDbDefaultFolder); }

CParamDbBrowseCtrl::~CParamDbBrowseCtrl() = default;

void CParamDbBrowseCtrl::PrepareParamDbBrowser(const wchar_t* defaultFolder) {
  // The length is tested first because wcscpy_s treats a text that does not fit as an invalid
  // parameter; 259 characters and the terminator just fill the buffer.
  if (defaultFolder && *defaultFolder && wcslen(defaultFolder) < static_cast<std::size_t>(kFolderCapacity))
    wcscpy_s(m_defaultFolder, defaultFolder);
  EnableBrowseButton(TRUE);
  // The library's own picture, whichever module's resources are current;
  // the control destroys it with itself.
  auto icon = static_cast<HICON>(::LoadImageW(AmbroskResourceModule(), MAKEINTRESOURCEW(IDI_AMBROSK_PARAMDB_BROWSE),
                                              IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  if (icon)
    SetBrowseButtonImage(icon, TRUE);
}

void CParamDbBrowseCtrl::SetDefaultFilename(const wchar_t* fileName) { m_fileName = fileName ? fileName : L""; }

void CParamDbBrowseCtrl::OnBrowse() {
  m_fileName.Empty();
  if (CWunekParamDbConnection::QueryParamDbPath(m_fileName, m_defaultFolder))
    NotifyParent(0, 0);
}

// Posted, not sent: OnBrowse returns without waiting, and the receiver fetches the path with
// GetFileName. GetParent gives no owner for an overlapped window, hence the second look-up.
void CParamDbBrowseCtrl::NotifyParent(std::uint32_t wParam, std::int32_t lParam) {
  HWND receiver = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  if (!receiver && m_hWnd)
    receiver = ::GetWindow(m_hWnd, GW_OWNER);
  if (receiver && ::IsWindow(receiver))
    ::PostMessageW(receiver, WM_PARAMDB_BROWSE_COMPLETED, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
}
