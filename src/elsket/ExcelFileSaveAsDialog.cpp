#include "elsket/ExcelFileSaveAsDialog.h"

#include <framework/framework.h>

#include "elsket/elsket.h"

#include <shobjidl.h>

#include <clocale>
#include <cwchar>
#include <string>
#include <vector>

#include "elsket/ExcelFileHelper.h"
#include "elsket/FileDialogSupport.h"
#include "resource.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

const wchar_t kExportFilter[] = L"Html files|*.htm|Text files|*.txt|CSV files|*.csv|All files|*.*||";
const wchar_t kDefaultFolder[] = L"C:\\tmp";
const wchar_t* const kExtensions[] = {L"htm", L"txt", L"csv"};

CString ElsketText(UINT id) {
  return CLibMgr(reinterpret_cast<HINSTANCE>(&__ImageBase)).LoadStringW(id);
}

bool Given(const wchar_t* text) { return text && *text; }

IShellItem* FolderItem(const wchar_t* path) {
  IShellItem* item = nullptr;
  if (FAILED(SHCreateItemFromParsingName(path, nullptr, IID_IShellItem, reinterpret_cast<void**>(&item))))
    return nullptr;
  return item;
}

struct SaveDialogSetup {
  CString filter;
  const wchar_t* defaultExtension = nullptr;
  CString fileName;
  CString title;
  CString folder;
};

}  // namespace

// Passes the dialog's events to the export dialog object.
class CExcelFileSaveAsEvents : public IFileDialogEvents, public IFileDialogControlEvents {
public:
  explicit CExcelFileSaveAsEvents(CExcelFileSaveAsDialog& owner) : m_owner(owner) {}
  virtual ~CExcelFileSaveAsEvents() = default;

  // The export dialog asks the shown dialog for its controls' values.
  void Attach(IFileDialog* dialog) { m_owner.m_dialog = dialog; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object)
      return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IFileDialogEvents)
      *object = static_cast<IFileDialogEvents*>(this);
    else if (riid == IID_IFileDialogControlEvents)
      *object = static_cast<IFileDialogControlEvents*>(this);
    else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  // Lives on the stack of DoModal, which outlasts the dialog's references.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog*) override { return m_owner.OnFileNameOK() ? S_FALSE : S_OK; }
  HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*, FDE_SHAREVIOLATION_RESPONSE*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog*) override {
    m_owner.OnTypeChange();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE OnItemSelected(IFileDialogCustomize*, DWORD controlId, DWORD itemId) override {
    m_owner.OnItemSelected(controlId, itemId);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnButtonClicked(IFileDialogCustomize*, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCheckButtonToggled(IFileDialogCustomize*, DWORD, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnControlActivating(IFileDialogCustomize*, DWORD) override { return S_OK; }

private:
  CExcelFileSaveAsDialog& m_owner;
};

namespace {

// Shows a new-style save dialog (with the export dialog's controls and
// events when one is given); true with the chosen path on OK. The C
// runtime's numeric locale is set back to "C" afterwards, since the dialog
// may change it.
bool RunSaveDialog(const SaveDialogSetup& setup, CExcelFileSaveAsDialog* exportDialog, CString& path) {
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IFileSaveDialog* dialog = nullptr;
  bool confirmed = false;
  if (SUCCEEDED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileSaveDialog,
                                 reinterpret_cast<void**>(&dialog))) &&
      dialog) {
    dialog->SetOptions(FOS_OVERWRITEPROMPT | FOS_NOCHANGEDIR | FOS_NOREADONLYRETURN | FOS_FORCEFILESYSTEM);
    const std::vector<std::wstring> parts = FileDialogSupport::SplitFilter(setup.filter);
    std::vector<COMDLG_FILTERSPEC> specs;
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
      specs.push_back({parts[i].c_str(), parts[i + 1].c_str()});
    if (!specs.empty())
      dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
    if (setup.defaultExtension)
      dialog->SetDefaultExtension(setup.defaultExtension);
    dialog->SetFileName(setup.fileName);
    dialog->SetTitle(setup.title);
    if (IShellItem* folder = FolderItem(setup.folder)) {
      dialog->SetFolder(folder);
      folder->Release();
    }

    CExcelFileSaveAsEvents* events = nullptr;
    DWORD cookie = 0;
    if (exportDialog) {
      for (const wchar_t* place : {L"C:\\tmp", L"C:\\temp", L"C:\\Outbox"}) {
        if (!FileIO::FolderExists(place))
          continue;
        if (IShellItem* item = FolderItem(place)) {
          dialog->AddPlace(item, FDAP_TOP);
          item->Release();
        }
      }
      IFileDialogCustomize* customize = nullptr;
      if (SUCCEEDED(dialog->QueryInterface(IID_IFileDialogCustomize, reinterpret_cast<void**>(&customize))) &&
          customize) {
        customize->AddCheckButton(CExcelFileSaveAsDialog::IdColumnHeaders, ElsketText(IDS_EXPORT_COLUMN_HEADERS),
                                  exportDialog->IncludeColumnHeaders());
        customize->AddText(CExcelFileSaveAsDialog::IdSeparatorLabel, ElsketText(IDS_EXPORT_CSV_SEPARATOR));
        customize->AddEditBox(CExcelFileSaveAsDialog::IdSeparator, exportDialog->CsvSeparator());
        customize->Release();
      }
      events = new CExcelFileSaveAsEvents(*exportDialog);
      if (FAILED(dialog->Advise(static_cast<IFileDialogEvents*>(events), &cookie)))
        cookie = 0;
      events->Attach(dialog);
    }

    confirmed = FileDialogSupport::ShowForPath(dialog, path);
    if (events)
      events->Attach(nullptr);
    if (cookie)
      dialog->Unadvise(cookie);
    dialog->Release();
    delete events;
  }
  if (SUCCEEDED(init))
    CoUninitialize();
  setlocale(LC_NUMERIC, "C");
  return confirmed;
}

}  // namespace

// ------------------------------------------------- CExcelFileSaveAsDialog

CExcelFileSaveAsDialog::CExcelFileSaveAsDialog(const CString& defaultName, const wchar_t* initialFolder,
                                               const wchar_t* fileName, const wchar_t* title)
    : m_defaultName(defaultName),
      m_fileName(Given(fileName) ? CString(fileName) : defaultName),
      m_title(Given(title) ? CString(title) : ElsketText(IDS_EXPORT_TITLE)),
      m_initialFolder(Given(initialFolder) ? initialFolder : kDefaultFolder) {
  FileIO::sanitizeFileName(m_fileName);
}

CExcelFileSaveAsDialog::~CExcelFileSaveAsDialog() = default;

INT_PTR CExcelFileSaveAsDialog::DoModal() {
  SaveDialogSetup setup;
  setup.filter = kExportFilter;
  setup.defaultExtension = m_defaultExtension;
  setup.fileName = m_fileName;
  setup.title = m_title;
  setup.folder = m_initialFolder;
  CString path;
  if (!RunSaveDialog(setup, this, path))
    return IDCANCEL;
  m_pathName = path;
  return IDOK;
}

// The final name decides the format as well, so that a name typed with
// another extension than the chosen type's gets the content it names.
BOOL CExcelFileSaveAsDialog::OnFileNameOK() {
  if (!m_dialog)
    return FALSE;
  IFileDialogCustomize* customize = nullptr;
  if (SUCCEEDED(m_dialog->QueryInterface(IID_IFileDialogCustomize, reinterpret_cast<void**>(&customize))) &&
      customize) {
    BOOL checked = IncludeColumnHeaders();
    customize->GetCheckButtonState(IdColumnHeaders, &checked);
    WCHAR* separator = nullptr;
    customize->GetEditBoxText(IdSeparator, &separator);
    TakeControlValues(checked != FALSE, separator);
    CoTaskMemFree(separator);
    customize->Release();
  }
  IShellItem* item = nullptr;
  if (SUCCEEDED(m_dialog->GetResult(&item)) && item) {
    PWSTR chosen = nullptr;
    if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &chosen)) && chosen)
      TakeFileName(chosen);
    CoTaskMemFree(chosen);
    item->Release();
  }
  return FALSE;
}

void CExcelFileSaveAsDialog::OnTypeChange() {
  if (!m_dialog)
    return;
  PWSTR name = nullptr;
  if (SUCCEEDED(m_dialog->GetFileName(&name)) && name)
    TakeFileName(name);
  CoTaskMemFree(name);
}

void CExcelFileSaveAsDialog::OnItemSelected(DWORD controlId, DWORD itemId) {
  if (controlId != IdFormatChoice || itemId < 1002 || itemId > 1004)
    return;
  m_exportFormat = static_cast<int>(itemId - 1002);
  m_defaultExtension = kExtensions[m_exportFormat];
  if (m_dialog)
    m_dialog->SetDefaultExtension(m_defaultExtension);
}

void CExcelFileSaveAsDialog::TakeControlValues(bool includeColumnHeaders, const wchar_t* separator) {
  m_includeColumnHeaders = includeColumnHeaders ? 1 : 0;
  m_csvSeparator = Given(separator) ? separator : L"; ";
}

void CExcelFileSaveAsDialog::TakeFileName(const wchar_t* fileName) { m_exportFormat = FormatOfFileName(fileName); }

int CExcelFileSaveAsDialog::FormatOfFileName(const wchar_t* fileName) {
  if (!fileName)
    return FormatHtml;
  const wchar_t* dot = wcsrchr(fileName, L'.');
  if (!dot || wcspbrk(dot, L"\\/"))
    return FormatHtml;
  if (_wcsicmp(dot + 1, L"csv") == 0)
    return FormatCsv;
  if (_wcsicmp(dot + 1, L"txt") == 0)
    return FormatText;
  return FormatHtml;
}

// ------------------------------------------------- CExcelFileHelper dialog

bool CExcelFileHelper::AskForHtmlFilename(CString& result, const wchar_t* defaultName, const wchar_t* title,
                                          const wchar_t* initialFolder) {
  SaveDialogSetup setup;
  setup.filter = ElsketText(IDS_EXPORT_HTML_FILTER);
  setup.fileName = Given(defaultName) ? defaultName : L"Export.htm";
  FileIO::sanitizeFileName(setup.fileName);
  setup.title = Given(title) ? CString(title) : ElsketText(IDS_EXPORT_HTML_TITLE);
  setup.folder = Given(initialFolder) ? initialFolder : kDefaultFolder;
  CString path;
  if (!RunSaveDialog(setup, nullptr, path))
    return false;
  result = path;
  return true;
}
