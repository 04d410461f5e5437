/*
 * Runs the browse action of an edit field in one of two modes, file dialog or id/name pop-up; the
 * Prepare method called last decides which. The button and BrowseNow both end in OnBrowse, which
 * branches on that mode. A confirmed choice is first written into the field and then announced by
 * a posted message. In id/name mode the text is derived from selection and map, so a caller that
 * changes either must call UpdateSelectionText afterwards.
 */
#include "sivrane/XEditBrowseCtrl.h"

#include "sivrane/sivrane.h"

#include <clocale>

#include <dovrane/dovrane.h>

#include "resource.h"
#include "sivrane/SivraneModule.h"

// Windows gives the same number for the same string throughout a session, but only at run time, so
// a receiver's message map needs ON_REGISTERED_MESSAGE instead of ON_MESSAGE.
UINT WM_XEDITBROWSE_COMPLETED = ::RegisterWindowMessageW(L"WM_XEDITBROWSE_COMPLETED");

namespace {

constexpr UINT kBrowseNowMessage = WM_USER + 29;
constexpr int kFileBufferChars = 64000;

// The file-name buffer of every edit-browse control's file dialog: a dialog
// without a default file name starts with the path chosen last.
wchar_t g_fileBuffer[kFileBufferChars] = {};

// A null text keeps the field, an empty one clears it, and a long one is cut to 259 characters
// plus the terminator.
void CopyField(wchar_t (&field)[MAX_PATH], const wchar_t* text) {
  if (text)
    lstrcpynW(field, text, MAX_PATH);
}

// The text of an all-entries selection, loaded once per process.
const CString& AllEntriesText() {
  static const CString text = [] {
    CSwitchResourceDefault resources(SivraneDLL.hResource);
    return resources.HasString(IDS_EDITBROWSE_ALL) ? resources.LoadStringW(IDS_EDITBROWSE_ALL)
                                                   : CString(L"(all)");
  }();
  return text;
}

int TextWidth(HDC dc, const CString& text) {
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
  return size.cx;
}

}  // namespace

IMPLEMENT_DYNAMIC(CXEditBrowseCtrl, CMFCEditBrowseCtrl)

BEGIN_MESSAGE_MAP(CXEditBrowseCtrl, CMFCEditBrowseCtrl)
  ON_WM_SIZE()
  ON_MESSAGE(kBrowseNowMessage, OnInterneNachricht)
END_MESSAGE_MAP()

CXEditBrowseCtrl::~CXEditBrowseCtrl() = default;

// ---- Preparing ---------------------------------------------------------------------------

void CXEditBrowseCtrl::EnableButtonWithIcon() {
  EnableBrowseButton(TRUE);
  // A shared icon of the library: the control must not destroy it.
  auto icon = static_cast<HICON>(::LoadImageW(SivraneDLL.hResource, MAKEINTRESOURCEW(IDI_EDITBROWSE_FILE),
                                              IMAGE_ICON, 16, 16, LR_SHARED));
  if (icon)
    SetBrowseButtonImage(icon, FALSE);
}

void CXEditBrowseCtrl::PrepareFileOpenBrowser(const CString& filter, const wchar_t* defaultExtension,
                                              const wchar_t* initialFolder) {
  m_bIdNameMode = false;
  m_bOpenMode = 1;
  m_filter = filter;
  CopyField(m_defaultExtension, defaultExtension);
  CopyField(m_initialFolder, initialFolder);
  EnableButtonWithIcon();
}

void CXEditBrowseCtrl::PrepareFileSaveAsBrowser(const CString& filter, const wchar_t* defaultExtension,
                                                const wchar_t* initialFolder) {
  m_bIdNameMode = false;
  m_bOpenMode = 0;
  m_filter = filter;
  CopyField(m_defaultExtension, defaultExtension);
  CopyField(m_initialFolder, initialFolder);
  EnableButtonWithIcon();
}

void CXEditBrowseCtrl::SetDefaultFilename(const wchar_t* fileName) {
  // Emptied first so that null removes the default name; a null extension or folder in the Prepare
  // methods keeps the old value.
  m_defaultFileName[0] = 0;
  CopyField(m_defaultFileName, fileName);
}

void CXEditBrowseCtrl::PrepareIdNameBrowser() {
  m_bIdNameMode = true;
  EnableBrowseButton(TRUE);
  UpdateSelectionText();
}

void CXEditBrowseCtrl::PrepareLongIdNameBrowser() {
  // Set before the pop-up is sized in BrowseIdName: a control 200 pixels wide gets a list about
  // 420 high instead of 220. PrepareIdNameBrowser does not set the factor back.
  m_heightFactor = 2.1f;
  PrepareIdNameBrowser();
}

// ---- Browsing ---------------------------------------------------------------------------

void CXEditBrowseCtrl::BrowseNow() { PostMessage(kBrowseNowMessage); }

LRESULT CXEditBrowseCtrl::OnInterneNachricht(WPARAM, LPARAM) {
  OnBrowse();
  return 0;
}

void CXEditBrowseCtrl::OnBrowse() {
  if (m_bIdNameMode)
    BrowseIdName();
  else
    BrowseFile();
}

// Open: path and file must exist; save: no read-only return, and a prompt
// before overwriting. Never a change of directory or an entry in the recent
// documents.
void CXEditBrowseCtrl::ComputeDialogFlags() {
  if (m_bOpenMode)
    m_dialogFlags = m_bFileMustExist ? (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST) : OFN_HIDEREADONLY;
  else
    m_dialogFlags = OFN_NOREADONLYRETURN | OFN_HIDEREADONLY | (m_bOverwritePrompt ? OFN_OVERWRITEPROMPT : 0);
  m_dialogFlags |= m_additionalFlags | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
}

void CXEditBrowseCtrl::BrowseFile() {
  ComputeDialogFlags();
  // The dialog's own name buffer is replaced by the shared one below, so the default name has to
  // be copied there to be shown.
  if (m_defaultFileName[0])
    lstrcpynW(g_fileBuffer, m_defaultFileName, kFileBufferChars);
  CFileDialog dialog(m_bOpenMode != 0, m_defaultExtension[0] ? m_defaultExtension : nullptr,
                     m_defaultFileName[0] ? m_defaultFileName : nullptr, m_dialogFlags,
                     m_filter.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_filter), this, 0, TRUE);
  dialog.m_ofn.lpstrTitle = m_dialogTitle.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_dialogTitle);
  dialog.m_ofn.lpstrInitialDir = m_initialFolder[0] ? m_initialFolder : nullptr;
  dialog.m_ofn.lpstrFile = g_fileBuffer;
  dialog.m_ofn.nMaxFile = kFileBufferChars;
  const INT_PTR result = dialog.DoModal();
  // Shell extensions of the dialog may have changed the number format.
  _wsetlocale(LC_NUMERIC, L"C");
  if (result != IDOK)
    return;
  SetWindowText(dialog.GetPathName());
  PostCompleted();
}

// The pop-up opens just below the control, as wide as it.
void CXEditBrowseCtrl::BrowseIdName() {
  CRect rect;
  GetWindowRect(&rect);
  const int height = static_cast<int>(static_cast<float>(rect.Width()) * m_heightFactor);
  rect.top = rect.bottom;
  rect.bottom = rect.top + height;
  m_selectionDialog.m_initialRect = rect;
  // The pop-up works on the selection handed to it here; m_selection is replaced only after OK, so
  // a cancel leaves it as it was.
  m_selectionDialog.m_ctrl.SetSelection(m_selection);
  const bool confirmed = m_selectionDialog.DoModal() == IDOK;
  // Tells that the last pop-up was confirmed, even if the same ids were picked again; a cancel
  // clears it.
  m_bSelectionChanged = confirmed;
  if (!confirmed)
    return;
  m_selection = m_selectionDialog.m_ctrl.TheSelection();
  UpdateSelectionText();
  PostCompleted();
}

// Posted, not sent, so the receiver runs after the browse call has finished and finds the new text
// and selection in place.
void CXEditBrowseCtrl::PostCompleted() {
  HWND target = ::GetParent(m_hWnd);
  if (!target)
    target = ::GetWindow(m_hWnd, GW_OWNER);
  if (target && ::IsWindow(target))
    ::PostMessageW(target, WM_XEDITBROWSE_COMPLETED, m_notifyTag, 0);
}

// ---- The shown text ---------------------------------------------------------------------

// The names of the selected ids as far as they fit, else "…" after the last
// separator; "(all)" for a selection with -1, two bars for none.
void CXEditBrowseCtrl::UpdateSelectionText() {
  if (!m_hWnd)
    return;
  const CIdNameMultiselectCtrl& ctrl = m_selectionDialog.m_ctrl;
  CString text;
  // An empty map is tested before -1, so even a selection of all shows the bars while there is
  // nothing to select.
  if (m_selection.empty() || ctrl.TheMap().empty()) {
    text = L"\u2015\u2015";
  } else if (m_selection.count(-1)) {
    text = AllEntriesText();
  } else {
    CRect window;
    GetWindowRect(&window);
    const int limit = window.Width() - 50;
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    bool first = true;
    for (int id : m_selection) {
      const CString& name = ctrl.GetName(id);
      if (first) {
        text = name;
        first = false;
        continue;
      }
      text += L", ";
      // The text already ends in the separator here. In a window of 200 pixels the limit is 150:
      // with 66 used so far, a name of 80 is added, while one of 90 gives 156 and ends the list
      // with the ellipsis. The first name is taken without measuring.
      if (TextWidth(dc, text) + TextWidth(dc, name) > limit) {
        text += L"\u2026";
        break;
      }
      text += name;
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
  }
  CString shown;
  GetWindowText(shown);
  // Setting the text only on a difference spares a repaint and a change notification when a resize
  // alters nothing.
  if (shown != text)
    SetWindowText(text);
}

void CXEditBrowseCtrl::OnSize(UINT nType, int cx, int cy) {
  CMFCEditBrowseCtrl::OnSize(nType, cx, cy);
  if (m_bIdNameMode)
    UpdateSelectionText();
}
