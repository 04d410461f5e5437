/*
 * Shows and edits the settings of a storage module in a modeless dialog. The members are a working
 * copy: CopyFromModule fills them from the module, the data exchange moves them to and from the
 * controls, and Apply writes them to the module, has it store them and reads them back. Open
 * starts this cycle, and OnOK and OnCancel end it by destroying the window, while the object lives
 * on and can be opened again. The chosen error code travels outside the data exchange, as the
 * combo box's item data.
 */
#include "varnholt/modules/StorageDialog3.h"

#include <elsket/FilePaths.h>

#include "StorageDialogsResource.h"
#include "varnholt/format/StoreModule.h"
#include "varnholt/modules/ArchivInhaltDialog.h"

extern AFX_EXTENSION_MODULE VarnholtDLL;

namespace {

// The check boxes of the name parts, their controls and the bits they set.
struct StorageDialogNamePart {
  CStorageDialog3::Check check;
  int control;
  std::uint32_t bit;
};
// The data exchange, the enabling, CopyFromModule and Apply all loop over this table, so a row
// added here is handled in all four places.
const StorageDialogNamePart kStorageDialogNameParts[] = {
    {CStorageDialog3::kBaseName, IDC_STORAGEDLG_BASENAME_CHECK, CStorageModule::kNameBase},
    {CStorageDialog3::kBaseType, IDC_STORAGEDLG_BASETYPE_CHECK, CStorageModule::kNameBaseType},
    {CStorageDialog3::kType, IDC_STORAGEDLG_TYPE_CHECK, CStorageModule::kNameType},
    {CStorageDialog3::kTestBench, IDC_STORAGEDLG_BENCH_CHECK, CStorageModule::kNameBench},
    {CStorageDialog3::kSerial, IDC_STORAGEDLG_SERIAL_CHECK, CStorageModule::kNameSerial},
    {CStorageDialog3::kTimeStamp, IDC_STORAGEDLG_TIME_CHECK, CStorageModule::kNameTime},
    {CStorageDialog3::kMode, IDC_STORAGEDLG_MODE_CHECK, CStorageModule::kNameModes},
    {CStorageDialog3::kTestResult, IDC_STORAGEDLG_RESULT_CHECK, CStorageModule::kNameResult},
};

// The data exchange pairs these with m_display by index, so the order must follow the kShow
// indexes. An entry left out at the end would become control id 0 without a compile error.
const int kStorageDialogDisplayControls[CStorageDialog3::kDisplayCount] = {
    IDC_STORAGEDLG_BASENAME_EDIT, IDC_STORAGEDLG_BENCH_EDIT, IDC_STORAGEDLG_BASETYPE_EDIT,
    IDC_STORAGEDLG_TYPE_EDIT,     IDC_STORAGEDLG_SERIAL_EDIT, IDC_STORAGEDLG_TIME_EDIT,
    IDC_STORAGEDLG_MODE_EDIT,     IDC_STORAGEDLG_RESULT_EDIT,
};

// The storage module gets its two dialogs from here.
CStorageContentLink* StorageDialogsMakeContent(CStorageModule& module) { return new CArchivInhaltDialog(module); }
CStorageSettingsLink* StorageDialogsMakeSettings(CStorageModule& module, const CString& title) {
  return new CStorageDialog3(module, title);
}
// The comma expression registers the makers during static initialisation, before any dialog object
// is needed; the value true itself decides nothing.
const bool storageDialogsRegistered =
    (CStorageModule::SetDialogMakers(&StorageDialogsMakeContent, &StorageDialogsMakeSettings), true);

}  // namespace

BEGIN_MESSAGE_MAP(CStorageDialog3, CDialog3d)
ON_BN_CLICKED(IDC_STORAGEDLG_WRITE_FILES, OnWriteFiles)
ON_BN_CLICKED(IDC_STORAGEDLG_VERBOSE, OnVerbose)
ON_BN_CLICKED(IDC_STORAGEDLG_BASENAME_CHECK, OnBaseName)
ON_BN_CLICKED(IDC_STORAGEDLG_APPLY, Apply)
ON_BN_CLICKED(IDC_STORAGEDLG_OPTIONS, OnOptions)
END_MESSAGE_MAP()

CStorageDialog3::CStorageDialog3(CStorageModule& module, const CString& title)
    : CDialog3d(VarnholtDLL, IDD_STORAGEDLG, nullptr), m_module(&module) {
  (void)storageDialogsRegistered;
  SetDialogTitle(title);
}

// The window goes while the control members still exist, as they are destroyed only after this
// body.
CStorageDialog3::~CStorageDialog3() {
  if (::IsWindow(m_hWnd))
    DestroyWindow();
}

// The error code combo is only attached here. Its selection is set in FillErrorCodes and
// CopyFromModule and read in Apply.
void CStorageDialog3::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_STORAGEDLG_DIRECTORY, m_directoryEdit);
  DDX_Control(pDX, IDC_STORAGEDLG_ERROR_CODE, m_errorCodeCombo);
  DDX_Control(pDX, IDC_STORAGEDLG_VERBOSE, m_verboseButton);
  DDX_Control(pDX, IDC_STORAGEDLG_BASENAME_EDIT, m_baseNameEdit);
  DDX_Text(pDX, IDC_STORAGEDLG_DIRECTORY, m_directory);
  DDX_Text(pDX, IDC_STORAGEDLG_MAX_SIZE, m_maxDirSize);
  DDX_Check(pDX, IDC_STORAGEDLG_REPORT_SIZE, m_reportSizeError);
  DDX_Check(pDX, IDC_STORAGEDLG_DELETE_OLDEST, m_deleteOldestFiles);
  DDX_Check(pDX, IDC_STORAGEDLG_WRITE_FILES, m_checks[kWriteFiles]);
  DDX_Check(pDX, IDC_STORAGEDLG_VERBOSE, m_checks[kVerbose]);
  for (const StorageDialogNamePart& part : kStorageDialogNameParts)
    DDX_Check(pDX, part.control, m_checks[part.check]);
  for (unsigned text = 0; text < kDisplayCount; ++text)
    DDX_Text(pDX, kStorageDialogDisplayControls[text], m_display[text]);
}

BOOL CStorageDialog3::OnInitDialog() {
  // The controls used below are attached by the first data exchange, so the base has to run before
  // them.
  CDialog3d::OnInitDialog();
  {
    CSwitchResourceDefault source(VarnholtDLL.hModule);
    if (HICON icon = static_cast<HICON>(
            ::LoadImageW(VarnholtDLL.hModule, MAKEINTRESOURCEW(IDI_STORAGEDLG_VERBOSE), IMAGE_ICON, 16, 16, 0)))
      m_verboseButton.SetIcon(icon);
  }
  if (m_tooltip.Create(this)) {
    m_tooltip.AddTool(&m_verboseButton, LoadStorageString(IDS_STORAGEDLG_VERBOSE_TIP));
    m_tooltip.Activate(TRUE);
  }
  m_directoryEdit.EnableFolderBrowseButton();
  FillErrorCodes();
  UpdateEnabledStates();
  return TRUE;
}

BOOL CStorageDialog3::PreTranslateMessage(MSG* pMsg) {
  // Messages can arrive before the tooltip is created, or its creation may have failed, hence the
  // test for a window.
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.RelayEvent(pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

// Each item carries its code as item data, and 0 stands for no error code. A code the parameters
// do not know gets an entry of its own, for example "77: (?)", so that opening the dialog and
// applying it does not silently change the setting.
void CStorageDialog3::FillErrorCodes() {
  m_errorCodeCombo.ResetContent();
  m_errorCodeCombo.AddItem(L"0: \u2014", 0);
  bool known = m_sizeErrorCode == 0;
  CString text;
  for (const auto& [code, record] : m_module->ParamInstance().ErrorCode()) {
    text.Format(L"%d: %s", code.idx[0], record.text);
    m_errorCodeCombo.AddItem(text, code.idx[0]);
    known = known || code.idx[0] == m_sizeErrorCode;
  }
  if (!known) {
    text.Format(L"%d: (?)", m_sizeErrorCode);
    m_errorCodeCombo.AddItem(text, m_sizeErrorCode);
  }
  m_errorCodeCombo.SelectItemData(m_sizeErrorCode);
}

// Works from m_checks and not from the controls, so a click handler has to run UpdateData(TRUE)
// first. The base name field needs both boxes, writing and base name.
void CStorageDialog3::UpdateEnabledStates() {
  if (!IsOpen())
    return;
  const BOOL writing = m_checks[kWriteFiles] != 0;
  for (const int id : {IDC_STORAGEDLG_DIRECTORY, IDC_STORAGEDLG_MAX_SIZE, IDC_STORAGEDLG_REPORT_SIZE,
                       IDC_STORAGEDLG_ERROR_CODE, IDC_STORAGEDLG_DELETE_OLDEST})
    ::EnableWindow(::GetDlgItem(m_hWnd, id), writing);
  for (const StorageDialogNamePart& part : kStorageDialogNameParts)
    ::EnableWindow(::GetDlgItem(m_hWnd, part.control), writing);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_STORAGEDLG_BASENAME_EDIT), writing && m_checks[kBaseName] != 0);
}

// Without a window only the members are filled, and the exchange at creation shows them later.
// With the window open the controls are overwritten, including input that has not been applied
// yet.
void CStorageDialog3::CopyFromModule() {
  CStorageModule& module = *m_module;
  m_checks[kWriteFiles] = module.Aktiv() ? 1 : 0;
  m_directory = module.Directory();
  m_maxDirSize = module.MaxDirSize();
  m_reportSizeError = module.ReportSizeError() ? 1 : 0;
  m_deleteOldestFiles = module.DeleteOldestFiles() ? 1 : 0;
  m_sizeErrorCode = module.SizeErrorCode();
  m_nameConstruction = module.NameConstruction();
  // The boxes are derived from the bits, while m_nameConstruction keeps the whole value for Apply
  // to start from.
  for (const StorageDialogNamePart& part : kStorageDialogNameParts)
    m_checks[part.check] = (m_nameConstruction & part.bit) ? 1 : 0;
  m_display[kShowBaseName] = module.BaseName();
  m_display[kShowTestBench] = module.TestBench();
  m_display[kShowBaseType] = module.BaseType();
  m_display[kShowType] = module.Type();
  m_display[kShowSerial] = module.Anzeige().serial;
  m_display[kShowTime] = module.Anzeige().insertionTime;
  m_display[kShowResult] = module.Anzeige().resultText;
  m_checks[kVerbose] = module.Verbose() ? 1 : 0;
  if (IsOpen()) {
    UpdateData(FALSE);
    m_errorCodeCombo.SelectItemData(m_sizeErrorCode);
    UpdateEnabledStates();
  }
}

void CStorageDialog3::Open() {
  // The copy comes before the window is created because OnInitDialog already uses the members,
  // among them the error code and the check boxes. For a window that is already open it also
  // refreshes the controls.
  CopyFromModule();
  if (!m_created || !IsOpen()) {
    if (!DisplayDialog())
      return;
    m_created = true;
    UpdateData(FALSE);
    UpdateEnabledStates();
    ShowWindow(SW_SHOW);
  } else {
    BringWindowToTop();
  }
}

void CStorageDialog3::Refresh() { CopyFromModule(); }

void CStorageDialog3::Apply() {
  if (IsOpen()) {
    // Input that fails the exchange ends Apply before anything reaches the module. With no window
    // the members are applied as they stand.
    if (!UpdateData(TRUE))
      return;
    m_sizeErrorCode = m_errorCodeCombo.GetSelectedItemData(m_sizeErrorCode);
  }
  CStorageModule& module = *m_module;
  module.Aktiv(m_checks[kWriteFiles] != 0);
  // The path is adjusted on a copy; the user sees the outcome through the CopyFromModule at the
  // end.
  CString folder = m_directory;
  FileIO::ensureLimitedPath(folder);
  module.Directory(folder);
  module.MaxDirSize(m_maxDirSize);
  module.ReportSizeError(m_reportSizeError == 1);
  module.SizeErrorCode(m_sizeErrorCode);
  module.DeleteOldestFiles(m_deleteOldestFiles == 1);
  // Starting from the old value keeps bits that have no check box. With only base name and type
  // ticked, the time stamp bit is added below, and its box appears ticked after the final copy.
  std::uint32_t bits = m_nameConstruction;
  for (const StorageDialogNamePart& part : kStorageDialogNameParts)
    bits = m_checks[part.check] ? (bits | part.bit) : (bits & ~part.bit);
  // Without serial number and time stamp every name would be the same.
  if (!(bits & (CStorageModule::kNameSerial | CStorageModule::kNameTime)))
    bits |= CStorageModule::kNameTime;
  m_nameConstruction = bits;
  module.NameConstruction(bits);
  // Of the display texts only the base name is written back; the others are there to be shown.
  module.BaseName(m_display[kShowBaseName]);
  module.CreationFailedBefore(false);
  // Has to follow the setters, since the module stores the values it holds at this point.
  module.LookupData(lookup::write);
  CopyFromModule();
}

// The base OnOK is not called: EndDialog would merely hide a modeless window, so it is destroyed
// here and Open creates a new one next time.
void CStorageDialog3::OnOK() {
  Apply();
  m_created = false;
  DestroyWindow();
}

// Drops input not yet applied, as the next Open copies from the module again. What OnWriteFiles or
// OnVerbose has already passed on stays in force.
void CStorageDialog3::OnCancel() {
  m_created = false;
  DestroyWindow();
}

// This box takes effect at once, and Apply carries all other pending input of the dialog along
// with it.
void CStorageDialog3::OnWriteFiles() {
  UpdateData(TRUE);
  UpdateEnabledStates();
  Apply();
}

// Passes only the verbose flag to the module, right away. Other input is read into the members but
// waits for Apply, and so does the LookupData call.
void CStorageDialog3::OnVerbose() {
  UpdateData(TRUE);
  m_module->Verbose(m_checks[kVerbose] != 0);
}

// Only enables or disables the base name field; the name bit itself reaches the module with Apply.
void CStorageDialog3::OnBaseName() {
  UpdateData(TRUE);
  UpdateEnabledStates();
}

void CStorageDialog3::OnOptions() {
  // A module without a content dialog returns null here, and the button then does nothing.
  if (CStorageContentLink* content = m_module->ContentDialog())
    content->Show();
}
