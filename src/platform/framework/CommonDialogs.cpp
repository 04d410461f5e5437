/*
 * Shows the system's file, folder, colour and font dialogs and brings their results back into
 * plain structures. For files, DoModal takes one of three routes: an answer queued in the test
 * seam, the shell dialog if the constructor could create it, or the classic one. All three leave
 * their result in m_ofn, in the classic buffer format, and the path getters read only from there.
 * The customisation calls go to the shell dialog's object, so they are meant to come before
 * DoModal. The colour and font dialogs hand the system a copy of their structure and take the
 * choice back on OK.
 */
#include "framework/CommonDialogs.h"

#include "framework/framework.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// A default extension as the dialogs take it: no leading "*" or ".".
CString PlainExtension(LPCWSTR ext) {
  if (!ext)
    return CString();
  // Strips a whole run of the two characters, so "*.txt", ".txt" and "txt" all give "txt". The
  // closing zero ends the loop, so "*." gives an empty string.
  while (*ext == L'*' || *ext == L'.')
    ++ext;
  return CString(ext);
}

// The filter's pairs, split at "|" (or at the zeros of a filter that has
// them already); an odd last piece is dropped.
std::vector<std::pair<CString, CString>> FilterPairs(const CString& zeroSeparated) {
  std::vector<CString> pieces;
  const wchar_t* p = zeroSeparated.GetString();
  const wchar_t* end = p + zeroSeparated.GetLength();
  // The bounds test must come first: after a last piece without a zero of its own inside the
  // length, p stands one past end. For "A", zero, "*.a" the length is 5 and p goes 0, 2, 6. An
  // empty piece ends the list as well.
  while (p < end && *p) {
    pieces.emplace_back(p);
    p += wcslen(p) + 1;
  }
  std::vector<std::pair<CString, CString>> pairs;
  for (size_t i = 0; i + 1 < pieces.size(); i += 2)
    pairs.emplace_back(pieces[i], pieces[i + 1]);
  return pairs;
}

// The folder of a path without its last separator; empty for a bare name.
CString FolderOf(const CString& path) {
  // The cut of one character relies on the helper's folder ending in its separator:
  // "C:\docs\a.txt" gives "C:\docs". The empty case is kept apart because there is nothing to cut.
  const CString folder = AfxGetFolderOfPath(path);
  return folder.IsEmpty() ? folder : folder.Left(folder.GetLength() - 1);
}

// Gives an empty string for an item without a file system path; the callers skip such items. The
// shell allocates the name, so it is copied first and then freed here.
CString ItemPath(IShellItem* item) {
  CString path;
  PWSTR name = nullptr;
  if (item && SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &name)) && name) {
    path = name;
    CoTaskMemFree(name);
  }
  return path;
}

}  // namespace

// ---- CCommonDialog ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<UINT>(0), pParentWnd) {}

// ---- the shell dialog's events ---------------------------------------------------

// Relays the shell dialog's events to the CFileDialog that shows it.
class CFileDialogEvents : public IFileDialogEvents, public IFileDialogControlEvents {
public:
  // Holds a plain reference to the dialog object, so it must not be called after that object is
  // gone. RunShellDialog ends the connection before it returns.
  explicit CFileDialogEvents(CFileDialog& owner) : m_owner(owner) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv)
      return E_POINTER;
    // Both bases derive from IUnknown, so a request for IUnknown has to pick one. It is the same
    // one each time, because COM compares objects by that pointer.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IFileDialogEvents)) {
      *ppv = static_cast<IFileDialogEvents*>(this);
    } else if (IsEqualIID(riid, IID_IFileDialogControlEvents)) {
      *ppv = static_cast<IFileDialogControlEvents*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0)
      delete this;
    return static_cast<ULONG>(refs);
  }

  // IFileDialogEvents
  HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog* pfd) override {
    // The window is stored first, so that an OnFileNameOK override can already use it. A TRUE from
    // the override becomes S_FALSE, which keeps the shell dialog open.
    RememberWindow(pfd);
    return m_owner.OnFileNameOK() ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog* pfd) override {
    RememberWindow(pfd);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*,
                                             FDE_SHAREVIOLATION_RESPONSE*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog* pfd) override {
    UINT index = 0;
    // The new index (counted from 1) is in m_ofn before the override runs. If the query fails, the
    // old index stays.
    if (SUCCEEDED(pfd->GetFileTypeIndex(&index)))
      m_owner.m_ofn.nFilterIndex = index;
    m_owner.OnTypeChange();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*,
                                        FDE_OVERWRITE_RESPONSE*) override {
    return E_NOTIMPL;
  }

  // IFileDialogControlEvents
  HRESULT STDMETHODCALLTYPE OnItemSelected(IFileDialogCustomize*, DWORD dwIDCtl,
                                           DWORD dwIDItem) override {
    m_owner.OnItemSelected(dwIDCtl, dwIDItem);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnButtonClicked(IFileDialogCustomize*, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCheckButtonToggled(IFileDialogCustomize*, DWORD, BOOL) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnControlActivating(IFileDialogCustomize*, DWORD) override {
    return S_OK;
  }

private:
  // Private, so that the object can be neither placed on the stack nor deleted directly; Release
  // is the way to end it.
  virtual ~CFileDialogEvents() = default;

  // The dialog's window, for the framework's window of the dialog object.
  void RememberWindow(IFileDialog* pfd) {
    IOleWindow* window = nullptr;
    if (SUCCEEDED(pfd->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
      // Writes straight into the owner's m_hWndShell, which RunShellDialog clears once the dialog
      // has closed.
      window->GetWindow(&m_owner.m_hWndShell);
      window->Release();
    }
  }

  CFileDialog& m_owner;
  // Starts at one for the creator, whose reference RunShellDialog gives up with its own Release.
  LONG m_refs = 1;
};

// ---- the test seam --------------------------------------------------------------

namespace {

// Three states are told apart: not armed (a real dialog is shown), armed with a path, and armed
// without one (Cancel). The field answered says whether last holds a request at all. The lock
// covers every other field.
struct FileDialogSeamState {
  std::mutex lock;
  bool armed = false;
  std::optional<CString> answer;  // none: Cancel
  std::vector<std::pair<DWORD, BOOL>> checks;
  bool answered = false;
  CFileDialogSeam::Request last;
};

FileDialogSeamState& FileDialogSeam() {
  // A local static is built on first use, and the language makes that first use thread-safe.
  static FileDialogSeamState state;
  return state;
}

}  // namespace

// Queues an answer for one dialog only, replacing one that has not been used yet. A null path arms
// the seam for Cancel. The last recorded request is left alone.
void CFileDialogSeam::AnswerNext(LPCWSTR lpszPath, std::vector<std::pair<DWORD, BOOL>> checks) {
  FileDialogSeamState& seam = FileDialogSeam();
  std::lock_guard<std::mutex> guard(seam.lock);
  seam.armed = true;
  seam.answer = lpszPath ? std::optional<CString>(CString(lpszPath)) : std::nullopt;
  seam.checks = std::move(checks);
}

void CFileDialogSeam::CancelNext() { AnswerNext(nullptr); }

BOOL CFileDialogSeam::IsArmed() {
  FileDialogSeamState& seam = FileDialogSeam();
  std::lock_guard<std::mutex> guard(seam.lock);
  return seam.armed;
}

BOOL CFileDialogSeam::GetLastRequest(Request& request) {
  FileDialogSeamState& seam = FileDialogSeam();
  std::lock_guard<std::mutex> guard(seam.lock);
  // Without a recorded request the caller's structure stays untouched.
  if (!seam.answered)
    return FALSE;
  request = seam.last;
  return TRUE;
}

void CFileDialogSeam::Reset() {
  FileDialogSeamState& seam = FileDialogSeam();
  std::lock_guard<std::mutex> guard(seam.lock);
  seam.armed = false;
  seam.answer.reset();
  seam.checks.clear();
  seam.answered = false;
  seam.last = Request();
}

// The answer is taken (and the seam disarmed) before anything of the dialog
// runs, so that a dialog opened from OnFileNameOK is not answered twice.
bool CFileDialog::AnswerFromSeam(INT_PTR& result) {
  FileDialogSeamState& seam = FileDialogSeam();
  std::optional<CString> answer;
  std::vector<std::pair<DWORD, BOOL>> checks;
  {
    // The lock covers only the taking of the answer. It must be free before OnFileNameOK runs: a
    // dialog opened there comes through this function too, and std::mutex cannot be locked twice
    // by one thread.
    std::lock_guard<std::mutex> guard(seam.lock);
    if (!seam.armed)
      return false;
    seam.armed = false;
    answer = std::move(seam.answer);
    checks = std::move(seam.checks);
  }
  // The queued states go onto boxes registered with AddCheckButton; an id that was not registered
  // has no effect. This happens before OnFileNameOK, so an override reads the new states.
  for (const auto& [id, checked] : checks)
    for (CFileDialogSeam::Check& check : m_checks)
      if (check.nID == id)
        check.bChecked = checked;
  // From here on GetCheckButtonState reads the recorded boxes, and UpdateOFNFromShellDialog leaves
  // m_ofn alone.
  m_bSeamAnswered = true;

  CFileDialogSeam::Request request;
  request.bOpenFileDialog = m_bOpenFileDialog;
  request.bFolderPicker = IsKindOf(RUNTIME_CLASS(CFolderPickerDialog));
  request.strTitle = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : L"";
  CString filter = m_strFilter;
  // Runs by length and not to the first zero, since the zeros are what it replaces: "A", zero,
  // "*.a" is recorded as "A|*.a".
  for (int i = 0; i < filter.GetLength(); ++i)
    if (filter[i] == 0)
      filter.SetAt(i, L'|');
  request.strFilter = filter;
  request.strInitialDir = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : L"";
  request.strDefExt = m_strDefExt;
  request.strFileName = m_ofn.lpstrFile;
  request.dwFlags = m_ofn.Flags;
  request.checks = m_checks;
  {
    // Recorded before the outcome is settled, so a cancelled or refused dialog can be examined as
    // well.
    std::lock_guard<std::mutex> guard(seam.lock);
    seam.last = request;
    seam.answered = true;
  }

  // The return value says that the seam has handled the call; result says how it ended. It stays
  // IDCANCEL on every path but the last.
  result = IDCANCEL;
  if (!answer)
    return true;
  // The caller's buffer comes back as it was when the answer is refused.
  const std::vector<wchar_t> before(m_ofn.lpstrFile, m_ofn.lpstrFile + m_ofn.nMaxFile);
  // Kept for the two offsets, which StoreResult overwrites together with the buffer. They must go
  // back with the old text, as the getters use nFileOffset to interpret it.
  const OPENFILENAMEW ofnBefore = m_ofn;
  std::vector<wchar_t> titleBefore;
  if (m_ofn.lpstrFileTitle)
    titleBefore.assign(m_ofn.lpstrFileTitle, m_ofn.lpstrFileTitle + m_ofn.nMaxFileTitle);
  // An answer that does not fit the buffer counts as Cancel. StoreResult checks the size before it
  // writes, so nothing has to be restored here.
  if (!StoreResult({*answer}))
    return true;
  // The result is stored first so that the override can read it through GetPathName and the other
  // getters. A real dialog would stay open on a refusal; with no dialog to return to, this one
  // ends as cancelled.
  if (OnFileNameOK()) {
    std::copy(before.begin(), before.end(), m_ofn.lpstrFile);
    m_ofn.nFileOffset = ofnBefore.nFileOffset;
    m_ofn.nFileExtension = ofnBefore.nFileExtension;
    std::copy(titleBefore.begin(), titleBefore.end(), m_ofn.lpstrFileTitle);
    return true;
  }
  result = IDOK;
  return true;
}

// ---- CFileDialog -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName,
                         DWORD dwFlags, LPCWSTR lpszFilter, CWnd* pParentWnd, DWORD /*dwSize*/,
                         BOOL bVistaStyle)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog) {
  m_ofn.lStructSize = sizeof(OPENFILENAMEW);
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
  // Points at the object's own buffers of MAX_PATH characters. A caller who expects many files can
  // set lpstrFile and nMaxFile to a larger buffer before DoModal; the code goes by these two
  // fields and not by m_szFileName.
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = MAX_PATH;
  m_ofn.hInstance = AfxGetResourceHandle();
  if (lpszFileName)
    lstrcpynW(m_szFileName, lpszFileName, MAX_PATH);
  SetDefExt(lpszDefExt);
  if (lpszFilter) {
    m_strFilter = lpszFilter;
    LPWSTR filter = m_strFilter.GetBuffer();
    for (wchar_t* p = filter; *p; ++p)
      if (*p == L'|')
        *p = 0;
    // The length is given explicitly because ReleaseBuffer would otherwise measure up to the first
    // zero and keep only the first piece.
    m_strFilter.ReleaseBuffer(m_strFilter.GetLength());
    // Points into m_strFilter, so that string must stay unchanged as long as m_ofn is in use.
    m_ofn.lpstrFilter = m_strFilter.GetString();
  }
  if (bVistaStyle) {
    const CLSID& clsid = bOpenFileDialog ? CLSID_FileOpenDialog : CLSID_FileSaveDialog;
    // Failure is not an error here: with COM not initialised on the thread, for example, the
    // pointer stays null and DoModal takes the classic route.
    if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IFileDialog,
                                   reinterpret_cast<void**>(&m_pIFileDialog)))) {
      // Each interface is asked for: the shell may serve them from separate tables.
      if (bOpenFileDialog)
        m_pIFileDialog->QueryInterface(IID_IFileOpenDialog,
                                       reinterpret_cast<void**>(&m_pIFileOpenDialog));
      else
        m_pIFileDialog->QueryInterface(IID_IFileSaveDialog,
                                       reinterpret_cast<void**>(&m_pIFileSaveDialog));
      m_pIFileDialog->QueryInterface(IID_IFileDialogCustomize,
                                     reinterpret_cast<void**>(&m_pIFileDialogCustomize));
      // The starting options are the baseline from which ApplyToShellDialog later tells what the
      // caller has changed on the dialog itself.
      m_pIFileDialog->GetOptions(&m_fosApplied);
    } else {
      m_pIFileDialog = nullptr;
    }
  }
}

CFileDialog::~CFileDialog() {
  // Each pointer from QueryInterface holds a reference of its own, so each is released besides the
  // one from CoCreateInstance.
  if (m_pIFileDialogCustomize)
    m_pIFileDialogCustomize->Release();
  if (m_pIFileOpenDialog)
    m_pIFileOpenDialog->Release();
  if (m_pIFileSaveDialog)
    m_pIFileSaveDialog->Release();
  if (m_pIFileDialog)
    m_pIFileDialog->Release();
}

// The extension is kept for both styles; the shell dialog gets it at once.
void CFileDialog::SetDefExt(LPCWSTR lpszExt) {
  m_strDefExt = PlainExtension(lpszExt);
  // Points into m_strDefExt, so it has to be set again whenever that string changes. A null
  // extension is passed on as null and not as an empty string.
  m_ofn.lpstrDefExt = lpszExt ? m_strDefExt.GetString() : nullptr;
  if (m_pIFileDialog)
    m_pIFileDialog->SetDefaultExtension(lpszExt ? m_strDefExt.GetString() : nullptr);
}

// The pointer is lent without an added reference: the caller must not release it, and it must not
// be used after this object is gone. It is null for a save dialog and in the classic style.
IFileOpenDialog* CFileDialog::GetIFileOpenDialog() { return m_pIFileOpenDialog; }
IFileSaveDialog* CFileDialog::GetIFileSaveDialog() { return m_pIFileSaveDialog; }

IFileDialogCustomize* CFileDialog::GetIFileDialogCustomize() { return m_pIFileDialogCustomize; }

INT_PTR CFileDialog::DoModal() {
  // The routes below write at least one character to the buffer, and RunClassicDialog takes the
  // last element of a copy of it, so a missing or empty buffer ends here.
  if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0)
    return IDCANCEL;
  INT_PTR answered = IDCANCEL;
  // Asked before an owner window is looked up, so an answered dialog needs no window at all.
  if (AnswerFromSeam(answered))
    return answered;
  if (!m_ofn.hwndOwner)
    m_ofn.hwndOwner = AfxGetSafeOwner(m_pParentWnd);
  return m_pIFileDialog ? RunShellDialog() : RunClassicDialog();
}

// The classic flags turned into the shell dialog's options; the shell
// dialog has no read-only box, so its flags have no counterpart.
void CFileDialog::ApplyToShellDialog() {
  const DWORD flags = m_ofn.Flags;
  FILEOPENDIALOGOPTIONS options = 0;
  m_pIFileDialog->GetOptions(&options);
  // What the caller set or cleared on the dialog itself since the options
  // were last applied (FOS_NOCHANGEDIR, the folder mode) stays as it is.
  const FILEOPENDIALOGOPTIONS callerSet = options & ~m_fosApplied;
  // With applied bits 0110 and present bits 0101, callerSet is 0001 and callerCleared is 0010.
  // Whatever the table below decides, the lowest bit ends up on and the second one off.
  const FILEOPENDIALOGOPTIONS callerCleared = m_fosApplied & ~options;
  options |= FOS_FORCEFILESYSTEM;
  const struct {
    DWORD ofn;
    FILEOPENDIALOGOPTIONS fos;
  } map[] = {{OFN_ALLOWMULTISELECT, FOS_ALLOWMULTISELECT}, {OFN_FILEMUSTEXIST, FOS_FILEMUSTEXIST},
             {OFN_PATHMUSTEXIST, FOS_PATHMUSTEXIST},       {OFN_OVERWRITEPROMPT, FOS_OVERWRITEPROMPT},
             {OFN_NOCHANGEDIR, FOS_NOCHANGEDIR},           {OFN_NOREADONLYRETURN, FOS_NOREADONLYRETURN},
             {OFN_NOVALIDATE, FOS_NOVALIDATE},             {OFN_DONTADDTORECENT, FOS_DONTADDTORECENT},
             {OFN_FORCESHOWHIDDEN, FOS_FORCESHOWHIDDEN},   {OFN_NODEREFERENCELINKS, FOS_NODEREFERENCELINKS},
             {OFN_CREATEPROMPT, FOS_CREATEPROMPT},         {OFN_SHAREAWARE, FOS_SHAREAWARE},
             {OFN_NOTESTFILECREATE, FOS_NOTESTFILECREATE}};
  // Clearing counts as much as setting: the shell's open dialog starts with options such as
  // FOS_FILEMUSTEXIST switched on, and a flag left out of m_ofn.Flags has to switch its option
  // off.
  for (const auto& m : map) {
    if (flags & m.ofn)
      options |= m.fos;
    else if (m.fos != FOS_NOCHANGEDIR)  // the shell's dialog leaves the working folder by default; it stays so
      options &= ~m.fos;
  }
  // Must follow the table, so that the caller's direct changes win over the classic flags.
  options = (options | callerSet) & ~callerCleared;
  m_pIFileDialog->SetOptions(options);
  // The baseline for the next run; changes are then measured from these options.
  m_fosApplied = options;

  const auto pairs = FilterPairs(m_strFilter);
  if (!pairs.empty()) {
    // The specs hold bare pointers into the strings of pairs, which therefore has to outlive the
    // SetFileTypes call. The loop binds by reference for the same reason: pointers into copies
    // would dangle.
    std::vector<COMDLG_FILTERSPEC> specs;
    for (const auto& [name, pattern] : pairs)
      specs.push_back({name.GetString(), pattern.GetString()});
    m_pIFileDialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
    // The index counts from 1, and 0 in m_ofn means that none was chosen, so it becomes the first
    // type.
    m_pIFileDialog->SetFileTypeIndex(m_ofn.nFilterIndex ? m_ofn.nFilterIndex : 1);
  }
  if (m_ofn.lpstrTitle)
    m_pIFileDialog->SetTitle(m_ofn.lpstrTitle);

  // A name with a folder starts in that folder; otherwise the start folder
  // is the given one.
  CString name(m_ofn.lpstrFile);
  CString folder = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : CString();
  const CString nameFolder = FolderOf(name);
  const DWORD attributes = nameFolder.IsEmpty() ? INVALID_FILE_ATTRIBUTES
                                                : GetFileAttributesW(nameFolder);
  // For "C:\docs\a.txt" with an existing "C:\docs", the dialog starts in "C:\docs" with the name
  // "a.txt". If that folder does not exist, the text stays whole and the initial directory is
  // used.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    folder = nameFolder;
    name = name.Mid(nameFolder.GetLength() + 1);
  }
  if (!folder.IsEmpty()) {
    IShellItem* item = nullptr;
    // A folder the shell cannot parse is skipped, and the dialog then chooses its own starting
    // place.
    if (SUCCEEDED(SHCreateItemFromParsingName(folder, nullptr, IID_IShellItem,
                                              reinterpret_cast<void**>(&item)))) {
      m_pIFileDialog->SetFolder(item);
      item->Release();
    }
  }
  // A pattern such as "*.txt" is no file name and is not offered as one.
  if (!name.IsEmpty() && name.FindOneOf(L"*?") < 0)
    m_pIFileDialog->SetFileName(name);
}

INT_PTR CFileDialog::RunShellDialog() {
  ApplyToShellDialog();
  // Born with one reference, ours. Advise takes its own and Unadvise drops it, so the Release
  // below normally ends the object.
  auto* events = new CFileDialogEvents(*this);
  DWORD cookie = 0;
  const bool advised = SUCCEEDED(m_pIFileDialog->Advise(events, &cookie));
  // Blocks until the dialog closes; the events arrive during this call. Cancelling comes back as a
  // failure code, so it needs no case of its own.
  const HRESULT shown = m_pIFileDialog->Show(m_ofn.hwndOwner);
  if (advised)
    m_pIFileDialog->Unadvise(cookie);
  events->Release();
  // The window is gone, and its handle must not be used any longer.
  m_hWndShell = nullptr;
  if (FAILED(shown))
    return IDCANCEL;
  std::vector<CString> paths;
  if (!CollectShellResult(paths, false))
    return IDCANCEL;
  // A name typed without extension gets the default one, as the system's
  // open dialog does (Wine's shell dialog adds it only when saving), unless
  // a file of that very name exists.
  if (m_bOpenFileDialog && !m_strDefExt.IsEmpty() && paths.size() == 1 && !(m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
    CString& path = paths[0];
    // Only the part after the last separator is searched for a dot, so "C:\a.b\note" still counts
    // as having no extension and with "txt" becomes "C:\a.b\note.txt". Without a separator
    // ReverseFind gives -1, and the name starts at 0.
    const int name = path.ReverseFind(L'\\') + 1;
    if (path.Mid(name).Find(L'.') < 0 && GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
      path += L"." + m_strDefExt;
  }
  // A result too long for the caller's buffer ends as IDCANCEL, with the buffer as it was.
  if (!StoreResult(paths))
    return IDCANCEL;
  UINT index = 0;
  if (SUCCEEDED(m_pIFileDialog->GetFileTypeIndex(&index)))
    m_ofn.nFilterIndex = index;
  return IDOK;
}

// After Show the results are final; while the dialog is open the current
// selection counts.
bool CFileDialog::CollectShellResult(std::vector<CString>& paths, bool whileOpen) const {
  paths.clear();
  // The list is asked for only when several files are allowed and this is an open dialog; the save
  // interface has no such call.
  if (m_pIFileOpenDialog && (m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
    IShellItemArray* items = nullptr;
    IFileOpenDialog* open = m_pIFileOpenDialog;
    const HRESULT hr = whileOpen ? open->GetSelectedItems(&items) : open->GetResults(&items);
    if (SUCCEEDED(hr) && items) {
      DWORD count = 0;
      items->GetCount(&count);
      for (DWORD i = 0; i < count; ++i) {
        IShellItem* item = nullptr;
        if (SUCCEEDED(items->GetItemAt(i, &item))) {
          const CString path = ItemPath(item);
          // Items without a file system path are left out, so the list can be shorter than the
          // selection.
          if (!path.IsEmpty())
            paths.push_back(path);
          item->Release();
        }
      }
      items->Release();
    }
  }
  // The route for a save dialog or a single selection, and also the fallback when the list gave no
  // usable path.
  if (paths.empty()) {
    IShellItem* item = nullptr;
    if (SUCCEEDED(m_pIFileDialog->GetResult(&item)) && item) {
      const CString path = ItemPath(item);
      if (!path.IsEmpty())
        paths.push_back(path);
      item->Release();
    }
  }
  return !paths.empty();
}

// Writes the paths in the classic format and sets the offsets. One file is stored as its full
// path; several as the folder, a zero, the names with a zero after each, and one more zero. False
// means that m_ofn is unchanged.
bool CFileDialog::StoreResult(const std::vector<CString>& paths) {
  if (paths.empty())
    return false;
  std::vector<wchar_t> text;
  WORD fileOffset = 0;
  if (paths.size() == 1) {
    text.assign(paths[0].GetString(), paths[0].GetString() + paths[0].GetLength());
    text.push_back(0);
    const int slash = paths[0].ReverseFind(L'\\');
    // For "C:\docs\a.txt" the last separator is at 7, so the name starts at 8. A bare name gives
    // -1 + 1 = 0.
    fileOffset = static_cast<WORD>(slash + 1);
  } else {
    // Only the first path's folder is stored, and GetNextPathName joins every name to it, so the
    // format serves files of one folder.
    const CString folder = FolderOf(paths[0]);
    text.assign(folder.GetString(), folder.GetString() + folder.GetLength());
    text.push_back(0);
    // Taken after the zero has been added: "C:\docs" is 7 characters, so the first name starts at
    // 8. The character before that offset is a zero here but a separator for a single path; the
    // getters tell the two forms apart by it.
    fileOffset = static_cast<WORD>(text.size());
    for (const CString& path : paths) {
      const CString name = path.Mid(FolderOf(path).GetLength() + 1);
      text.insert(text.end(), name.GetString(), name.GetString() + name.GetLength());
      text.push_back(0);
    }
    text.push_back(0);
  }
  // The size includes the closing zeros: "C:\docs" with "a.txt" and "b.txt" needs 8 + 6 + 6 + 1 =
  // 21 characters. The test stands before the first write so that a failure changes nothing.
  if (text.size() > m_ofn.nMaxFile)
    return false;
  std::copy(text.begin(), text.end(), m_ofn.lpstrFile);
  m_ofn.nFileOffset = fileOffset;
  // Zero stands for no extension, and it stays so for several files.
  m_ofn.nFileExtension = 0;
  if (paths.size() == 1) {
    const CString name = paths[0].Mid(fileOffset);
    // Searched in the name alone, so a dot in a folder does not count. In "C:\docs\a.txt" the name
    // starts at 8 and its dot is at 1, so the extension starts at 10.
    const int dot = name.ReverseFind(L'.');
    if (dot >= 0)
      m_ofn.nFileExtension = static_cast<WORD>(fileOffset + dot + 1);
    if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle)
      lstrcpynW(m_ofn.lpstrFileTitle, name, static_cast<int>(m_ofn.nMaxFileTitle));
  }
  return true;
}

void CFileDialog::UpdateOFNFromShellDialog() {
  // An answer of the test seam is in m_ofn already; no dialog was shown.
  if (!m_pIFileDialog || m_bSeamAnswered)
    return;
  // Lets an override, such as one of OnFileNameOK, read the present selection through the getters
  // while the dialog is still open. If there is no usable path or it does not fit, m_ofn keeps its
  // former text.
  std::vector<CString> paths;
  if (CollectShellResult(paths, true))
    StoreResult(paths);
  UINT index = 0;
  if (SUCCEEDED(m_pIFileDialog->GetFileTypeIndex(&index)))
    m_ofn.nFilterIndex = index;
}

// The classic dialog asks its hook when a name is confirmed.
UINT_PTR CALLBACK AfxFileDialogHook(HWND hWnd, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // The structure arrives only with this message, so the CFileDialog that RunClassicDialog put
    // into lCustData is kept in the window for later ones. Until then the stored pointer is null,
    // which the tests below allow for.
    auto* ofn = reinterpret_cast<OPENFILENAMEW*>(lParam);
    SetWindowLongPtrW(hWnd, DWLP_USER, static_cast<LONG_PTR>(ofn->lCustData));
    return 0;
  }
  if (message == WM_NOTIFY) {
    auto* notify = reinterpret_cast<OFNOTIFYW*>(lParam);
    auto* dialog = reinterpret_cast<CFileDialog*>(GetWindowLongPtrW(hWnd, DWLP_USER));
    if (dialog && notify->hdr.code == CDN_FILEOK && dialog->OnFileNameOK()) {
      // A dialog procedure passes its real answer through DWLP_MSGRESULT; together with the
      // non-zero return it keeps the dialog open.
      SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, 1);
      return 1;
    }
    if (dialog && notify->hdr.code == CDN_TYPECHANGE) {
      dialog->m_ofn.nFilterIndex = notify->lpOFN->nFilterIndex;
      dialog->OnTypeChange();
    }
  }
  return 0;
}

// The classic dialog works on a copy of the buffer, which goes back to the
// caller's buffer only on OK.
INT_PTR CFileDialog::RunClassicDialog() {
  // Copies the full capacity, since the buffer also carries the name to start with. The last
  // character is then forced to zero so that the text surely ends.
  std::vector<wchar_t> buffer(m_ofn.lpstrFile, m_ofn.lpstrFile + m_ofn.nMaxFile);
  buffer.back() = 0;
  OPENFILENAMEW ofn = m_ofn;
  ofn.lpstrFile = buffer.data();
  // The hook is set in the copy only, so m_ofn never carries the flag, the function or the pointer
  // to this object.
  ofn.Flags |= OFN_ENABLEHOOK;
  ofn.lpfnHook = &AfxFileDialogHook;
  ofn.lCustData = reinterpret_cast<LPARAM>(this);
  const BOOL ok = m_bOpenFileDialog ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  if (!ok)
    return IDCANCEL;
  std::copy(buffer.begin(), buffer.end(), m_ofn.lpstrFile);
  m_ofn.nFileOffset = ofn.nFileOffset;
  m_ofn.nFileExtension = ofn.nFileExtension;
  m_ofn.nFilterIndex = ofn.nFilterIndex;
  // OFN_READONLY is the one flag taken back, as it reports the user's choice in the read-only box.
  // The others stay as the caller set them.
  m_ofn.Flags = (m_ofn.Flags & ~OFN_READONLY) | (ofn.Flags & OFN_READONLY);
  return IDOK;
}

// FALSE accepts the name; an override returns TRUE to refuse it.
BOOL CFileDialog::OnFileNameOK() { return FALSE; }
void CFileDialog::OnTypeChange() {}
void CFileDialog::OnItemSelected(DWORD, DWORD) {}

CString CFileDialog::GetPathName() const {
  // The character before the first name decides: a zero means a list of files, a separator one
  // full path. The flag alone is not enough, because a dialog that allows several files can still
  // return one.
  if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 &&
      m_ofn.lpstrFile[m_ofn.nFileOffset - 1] == 0) {
    // several files: the first one's full path
    POSITION pos = GetStartPosition();
    return pos ? GetNextPathName(pos) : CString();
  }
  return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
  // Built on GetPathName, so with several files it speaks of the first, and so do the extension
  // and the title.
  const CString path = GetPathName();
  const int slash = path.ReverseFind(L'\\');
  return slash < 0 ? path : path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
  const CString name = GetFileName();
  // The last dot counts: "a.tar.gz" gives "gz" here and "a.tar" in GetFileTitle.
  const int dot = name.ReverseFind(L'.');
  return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  const CString name = GetFileName();
  const int dot = name.ReverseFind(L'.');
  return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
  // In a list the buffer begins with the folder alone, so reading up to the first zero gives it.
  if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 &&
      m_ofn.lpstrFile[m_ofn.nFileOffset - 1] == 0)
    return CString(m_ofn.lpstrFile);
  return FolderOf(CString(m_ofn.lpstrFile));
}

// The position is the offset of the next name in the buffer, plus one.
POSITION CFileDialog::GetStartPosition() const {
  if (!m_ofn.lpstrFile || !m_ofn.lpstrFile[0])
    return nullptr;
  // The added one keeps offset 0 apart from null, which means the end.
  return reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
  const wchar_t* buffer = m_ofn.lpstrFile;
  // The position must not be null; the subtraction would wrap around to a huge offset.
  const size_t offset = static_cast<size_t>(reinterpret_cast<INT_PTR>(pos)) - 1;
  const bool several = (m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > 0 &&
                       buffer[m_ofn.nFileOffset - 1] == 0;
  if (!several) {
    pos = nullptr;
    return CString(buffer);
  }
  // Offset 0 stands for the first name, which begins after the folder. With "C:\docs", "a.txt" and
  // "b.txt", the first call starts at 8 and finds next = 8 + 5 + 1 = 14, so the position becomes
  // 15.
  const size_t start = offset == 0 ? m_ofn.nFileOffset : offset;
  const CString name(buffer + start);
  const size_t next = start + static_cast<size_t>(name.GetLength()) + 1;
  // A zero where the next name would begin is the list's closing one. In that example the second
  // call starts at 14 and finds it at 20, so the position becomes null.
  pos = buffer[next] ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1)) : nullptr;
  return CString(buffer) + L"\\" + name;
}

// ---- customisation ---------------------------------------------------------------

HRESULT CFileDialog::AddText(DWORD id, LPCWSTR text) {
  // Like the other customisation calls, this gives E_NOTIMPL when there is no shell dialog to
  // extend.
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->AddText(id, text) : E_NOTIMPL;
}
HRESULT CFileDialog::AddEditBox(DWORD id, LPCWSTR text) {
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->AddEditBox(id, text) : E_NOTIMPL;
}
HRESULT CFileDialog::AddCheckButton(DWORD id, LPCWSTR label, BOOL checked) {
  // Recorded even without a shell dialog, so that the test seam can set the box and report it
  // whichever style is in use.
  m_checks.push_back({id, CString(label), checked});
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->AddCheckButton(id, label, checked) : E_NOTIMPL;
}
HRESULT CFileDialog::AddComboBox(DWORD id) {
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->AddComboBox(id) : E_NOTIMPL;
}
HRESULT CFileDialog::AddRadioButtonList(DWORD id) {
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->AddRadioButtonList(id) : E_NOTIMPL;
}
HRESULT CFileDialog::AddControlItem(DWORD id, DWORD item, LPCWSTR label) {
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->AddControlItem(id, item, label) : E_NOTIMPL;
}
HRESULT CFileDialog::StartVisualGroup(DWORD id, LPCWSTR label) {
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->StartVisualGroup(id, label) : E_NOTIMPL;
}
HRESULT CFileDialog::EndVisualGroup() {
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->EndVisualGroup() : E_NOTIMPL;
}
HRESULT CFileDialog::SetControlLabel(DWORD id, LPCWSTR label) {
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->SetControlLabel(id, label) : E_NOTIMPL;
}
HRESULT CFileDialog::SetControlState(DWORD id, CDCONTROLSTATEF state) {
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->SetControlState(id, state) : E_NOTIMPL;
}
// After an answer of the test seam the boxes' states are the recorded ones.
HRESULT CFileDialog::GetCheckButtonState(DWORD id, BOOL& checked) const {
  if (m_bSeamAnswered)
    for (const CFileDialogSeam::Check& check : m_checks)
      if (check.nID == id) {
        checked = check.bChecked;
        return S_OK;
      }
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->GetCheckButtonState(id, &checked) : E_NOTIMPL;
}
HRESULT CFileDialog::SetCheckButtonState(DWORD id, BOOL checked) {
  // The record is kept in step with the dialog. It is updated even when the call then returns
  // E_NOTIMPL.
  for (CFileDialogSeam::Check& check : m_checks)
    if (check.nID == id)
      check.bChecked = checked;
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->SetCheckButtonState(id, checked) : E_NOTIMPL;
}

HRESULT CFileDialog::GetEditBoxText(DWORD id, CString& text) const {
  if (!m_pIFileDialogCustomize)
    return E_NOTIMPL;
  WCHAR* value = nullptr;
  const HRESULT hr = m_pIFileDialogCustomize->GetEditBoxText(id, &value);
  // The shell allocates the text, so it is copied and then freed; freeing null is allowed. On
  // failure the caller's string stays as it was.
  if (SUCCEEDED(hr)) {
    text = value ? value : L"";
    CoTaskMemFree(value);
  }
  return hr;
}

HRESULT CFileDialog::SetEditBoxText(DWORD id, LPCWSTR text) {
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->SetEditBoxText(id, text) : E_NOTIMPL;
}
HRESULT CFileDialog::GetSelectedControlItem(DWORD id, DWORD& item) const {
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->GetSelectedControlItem(id, &item) : E_NOTIMPL;
}
HRESULT CFileDialog::SetSelectedControlItem(DWORD id, DWORD item) {
  return m_pIFileDialogCustomize ? m_pIFileDialogCustomize->SetSelectedControlItem(id, item) : E_NOTIMPL;
}

HRESULT CFileDialog::AddPlace(LPCWSTR lpszFolder, FDAP fdap) {
  if (!m_pIFileDialog)
    return E_NOTIMPL;
  IShellItem* item = nullptr;
  HRESULT hr = SHCreateItemFromParsingName(lpszFolder, nullptr, IID_IShellItem,
                                           reinterpret_cast<void**>(&item));
  if (SUCCEEDED(hr)) {
    hr = m_pIFileDialog->AddPlace(item, fdap);
    // Drops the reference from the creation call, whether or not the place was accepted.
    item->Release();
  }
  return hr;
}

// ---- CFolderPickerDialog -------------------------------------------------------

IMPLEMENT_DYNAMIC(CFolderPickerDialog, CFileDialog)

// The dialog opens on the folder's parent with the folder's name filled in,
// so that OK alone gives the folder back.
CFolderPickerDialog::CFolderPickerDialog(LPCWSTR lpszFolder, DWORD dwFlags, CWnd* pParentWnd,
                                         DWORD dwSize, BOOL fNonFileSystemFolders)
    : CFileDialog(TRUE, nullptr, nullptr, dwFlags, nullptr, pParentWnd, dwSize, TRUE),
      m_bNonFileSystemFolders(fNonFileSystemFolders) {
  // The folder mode at once: the shell's dialog gives it its own title when
  // it is switched on, which must not replace a title the caller sets.
  if (IFileDialog* dialog = GetIFileOpenDialog()) {
    // The present options are read first, because SetOptions replaces the whole set. The bit is
    // added after the base constructor took its baseline, so ApplyToShellDialog sees it as the
    // caller's and keeps it.
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS);
  }
  CString folder(lpszFolder);
  // With a trailing separator, "C:\docs\" would be split into the folder "C:\docs" and an empty
  // name, and the dialog would open inside the folder. The limit of 3 keeps a root such as "C:\"
  // whole.
  while (folder.GetLength() > 3 && folder[folder.GetLength() - 1] == L'\\')
    folder = folder.Left(folder.GetLength() - 1);
  lstrcpynW(m_ofn.lpstrFile, folder, static_cast<int>(m_ofn.nMaxFile));
}

// Without the shell dialog there is no folder mode: the answer is IDCANCEL.
INT_PTR CFolderPickerDialog::DoModal() {
  INT_PTR answered = IDCANCEL;
  // The seam comes before the test for the shell dialog, so a queued answer works where that
  // dialog cannot be created.
  if (m_ofn.lpstrFile && m_ofn.nMaxFile && AnswerFromSeam(answered))
    return answered;
  IFileDialog* dialog = GetIFileOpenDialog();
  if (!dialog)
    return IDCANCEL;
  // A folder is chosen, not a file, so the file must not be required to exist. Without the
  // multiple selection flag, the result is stored as a single path.
  m_ofn.Flags &= ~(OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT);
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  options |= FOS_PICKFOLDERS;
  if (m_bNonFileSystemFolders)
    options &= ~FOS_FORCEFILESYSTEM;
  dialog->SetOptions(options);
  return CFileDialog::DoModal();
}

// ---- CColorDialog ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

COLORREF* CColorDialog::GetSavedCustomColors() {
  // One array for all colour dialogs of the program, so custom colours mixed in one are there in
  // the next. ChooseColorW expects exactly 16 entries.
  static COLORREF colours[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                 RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                 RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                 RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                 RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                 RGB(255, 255, 255)};
  return colours;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
  m_cc.lStructSize = sizeof(CHOOSECOLORW);
  m_cc.rgbResult = clrInit;
  // Without CC_RGBINIT the dialog would ignore the initial colour in rgbResult.
  m_cc.Flags = dwFlags | CC_RGBINIT;
  m_cc.lpCustColors = GetSavedCustomColors();
}

// The colour is taken over only on OK.
INT_PTR CColorDialog::DoModal() {
  if (!m_cc.hwndOwner)
    m_cc.hwndOwner = AfxGetSafeOwner(m_pParentWnd);
  // The copy still points to the same array of custom colours; only the chosen colour is held back
  // until OK.
  CHOOSECOLORW cc = m_cc;
  if (!ChooseColorW(&cc))
    return IDCANCEL;
  m_cc.rgbResult = cc.rgbResult;
  return IDOK;
}

// ---- CFontDialog -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(LPLOGFONTW lplfInitial, DWORD dwFlags, CDC* pdcPrinter,
                         CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pCallerFont(lplfInitial) {
  m_cf.lStructSize = sizeof(CHOOSEFONTW);
  m_cf.lpLogFont = &m_lf;
  m_cf.Flags = dwFlags;
  // The caller's structure is copied to start with and written again on OK, so it has to live
  // until DoModal returns. Without one the flag stays as given, and m_lf is not offered as the
  // initial font unless the caller's flags ask for it.
  if (lplfInitial) {
    m_lf = *lplfInitial;
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
  }
  if (pdcPrinter)
    m_cf.hDC = pdcPrinter->GetSafeHdc();
}

namespace {

struct FontDialogSearch {
  const wchar_t* face;
  bool found;
};

int CALLBACK FontDialogFaceFound(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM data) {
  auto* search = reinterpret_cast<FontDialogSearch*>(data);
  // Compared without regard to case. Returning 0 stops the enumeration at the first match, so a
  // later family cannot overwrite the result.
  search->found = lstrcmpiW(lf->lfFaceName, search->face) == 0;
  return search->found ? 0 : 1;
}

// The dialog lists installed families only. A face that is none (Wine
// stands Liberation Sans in for "Arial") becomes the family the system draws
// it with, so that the dialog opens on the font the caller sees.
void FontDialogInstalledFace(LOGFONTW& lf) {
  if (!lf.lfFaceName[0])
    return;
  HDC screen = ::GetDC(nullptr);
  // Every family, as the dialog lists them: asked for by name, the system
  // enumerates a replaced face too.
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  FontDialogSearch search{lf.lfFaceName, false};
  ::EnumFontFamiliesExW(screen, &all, FontDialogFaceFound, reinterpret_cast<LPARAM>(&search), 0);
  const bool found = search.found;
  // The family name of the font's own tables: the text face would repeat
  // the name asked for.
  if (HFONT font = found ? nullptr : ::CreateFontIndirectW(&lf)) {
    // The metrics describe the font selected into the context, which is the one the system really
    // uses. The old font has to go back before the new one is deleted.
    HGDIOBJ old = ::SelectObject(screen, font);
    // A first call without a buffer gives the size needed, since the names follow the structure. A
    // font that is not an outline font gives 0, and the face then stays as it was.
    const UINT size = ::GetOutlineTextMetricsW(screen, 0, nullptr);
    if (size >= sizeof(OUTLINETEXTMETRICW)) {
      std::vector<BYTE> buffer(size);
      auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
      if (::GetOutlineTextMetricsW(screen, size, metrics)) {
        // The name lies in the buffer at this offset from its start.
        const auto offset = reinterpret_cast<UINT_PTR>(metrics->otmpFamilyName);
        // The offset must lie behind the fixed part and inside the buffer. The copy is limited by
        // the face field and by what is left: with size 300 and offset 280, 20 bytes remain, so at
        // most 10 characters including the zero.
        if (offset >= sizeof(OUTLINETEXTMETRICW) && offset < size)
          lstrcpynW(lf.lfFaceName, reinterpret_cast<const wchar_t*>(buffer.data() + offset),
                    static_cast<int>(std::min<UINT_PTR>(LF_FACESIZE, (size - offset) / sizeof(wchar_t))));
      }
    }
    ::SelectObject(screen, old);
    ::DeleteObject(font);
  }
  ::ReleaseDC(nullptr, screen);
}

}  // namespace

// Asked for printer fonts without a printer context (there may be no
// printer at all), the dialog lists the screen fonts, so that it still
// opens. The dialog works on copies: a cancelled one changes nothing.
INT_PTR CFontDialog::DoModal() {
  CHOOSEFONTW cf = m_cf;
  LOGFONTW lf = m_lf;
  // Without this the copied structure would still point at m_lf, and the dialog would write there
  // even when cancelled.
  cf.lpLogFont = &lf;
  if (!cf.hwndOwner)
    cf.hwndOwner = AfxGetSafeOwner(m_pParentWnd);
  // Only the copy's flags change, so a printer context set later is used by the next call.
  if ((cf.Flags & CF_PRINTERFONTS) && !cf.hDC)
    cf.Flags = (cf.Flags & ~static_cast<DWORD>(CF_PRINTERFONTS)) | CF_SCREENFONTS;
  // Done on the copy, so a replaced face reaches m_lf and the caller only after OK.
  if (cf.Flags & CF_INITTOLOGFONTSTRUCT)
    FontDialogInstalledFace(lf);
  if (!ChooseFontW(&cf))
    return IDCANCEL;
  m_lf = lf;
  m_cf.iPointSize = cf.iPointSize;
  m_cf.rgbColors = cf.rgbColors;
  m_cf.nFontType = cf.nFontType;
  if (m_pCallerFont)
    *m_pCallerFont = lf;
  return IDOK;
}

// While the dialog is open it is asked for the font it shows.
void CFontDialog::GetCurrentFont(LPLOGFONTW lplf) {
  if (!lplf)
    return;
  // Without a window the answer is m_lf: the font of the last OK, or before that the initial one.
  if (m_hWnd)
    ::SendMessageW(m_hWnd, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(lplf));
  else
    *lplf = m_lf;
}
