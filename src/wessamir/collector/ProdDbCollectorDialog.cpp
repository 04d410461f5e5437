#include "wessamir/collector/ProdDbCollectorDialog.h"

#include <dovrane/LibMgr.h>
#include <elsket/FilePaths.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/MessageBox.h>
#include <sivrane/FolderDialog.h>
#include <varnholt/format/ArchivAnhaengen.h>

#include <windows.h>

#include <ctime>
#include <string>

#include "resource.h"
#include "wessamir/WessamirClock.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/module/DatabaseSettingsModule.h"

BEGIN_MESSAGE_MAP(CProdDbCollectorDialog, CDialog3d)
  ON_BN_CLICKED(IDC_WESSAMIR_COLLECTOR_VERBOSE, ToggleVerbose)
  ON_BN_CLICKED(IDC_WESSAMIR_COLLECTOR_BACKUP, OnOptionClicked)
  ON_BN_CLICKED(IDC_WESSAMIR_COLLECTOR_GARBAGE, OnOptionClicked)
  ON_BN_CLICKED(IDC_WESSAMIR_COLLECTOR_PAUSE, OnOptionClicked)
  ON_BN_CLICKED(IDC_WESSAMIR_COLLECTOR_DB_SETTINGS, OnDatabaseSettings)
  ON_BN_CLICKED(IDC_WESSAMIR_COLLECTOR_WRITE_LOG, OnLogFilesClicked)
  ON_BN_CLICKED(IDC_WESSAMIR_COLLECTOR_BROWSE_LOG, OnBrowseLogFolder)
  ON_BN_CLICKED(IDC_WESSAMIR_COLLECTOR_BROWSE_INBOX, OnBrowseInbox)
END_MESSAGE_MAP()

namespace {

constexpr std::int64_t kSecondsPerLogFile = 86400;

// The local time of t, false when the conversion rejects it.
bool DialogLocalTime(std::int64_t t, std::tm& local) {
  const __time64_t value = t;
  return _localtime64_s(&local, &value) == 0;
}

// The logbook's bytes: UTF-8 with CR LF line ends.
std::string LogBytes(const CString& text) {
  CString lines;
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    const wchar_t c = text[i];
    if (c == L'\n' && (i == 0 || text[i - 1] != L'\r'))
      lines += L'\r';
    lines += c;
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, lines.GetString(), lines.GetLength(), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, lines.GetString(), lines.GetLength(), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

}  // namespace

CProdDbCollectorDialog::CProdDbCollectorDialog(CCollectorBase* owner, CDatabaseSettingsModule* settingsModule,
                                               CString* collectorInbox, CWnd* parent)
    : CDialog3d(WessamirDLL, IDD_WESSAMIR_COLLECTOR, parent),
      m_owner(owner),
      m_settingsModule(settingsModule),
      m_collectorInbox(collectorInbox) {}

CProdDbCollectorDialog::~CProdDbCollectorDialog() {
  if (GetSafeHwnd())
    DestroyWindow();
}

void CProdDbCollectorDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WESSAMIR_COLLECTOR_BATCH_BAR, m_batchBar);
  DDX_Control(pDX, IDC_WESSAMIR_COLLECTOR_ARCHIVE_BAR, m_archiveBar);
  DDX_Control(pDX, IDC_WESSAMIR_COLLECTOR_VERBOSE, m_verboseButton);
  DDX_Control(pDX, IDC_WESSAMIR_COLLECTOR_BROWSE_INBOX, m_browseInboxButton);
  DDX_Control(pDX, IDC_WESSAMIR_COLLECTOR_BROWSE_LOG, m_browseLogButton);
  DDX_Control(pDX, IDC_WESSAMIR_COLLECTOR_LOG_FOLDER, m_logFolderEdit);
  DDX_Text(pDX, IDC_WESSAMIR_COLLECTOR_RESULT, m_resultText);
  DDX_Text(pDX, IDC_WESSAMIR_COLLECTOR_INBOX, m_inboxText);
  DDX_Text(pDX, IDC_WESSAMIR_COLLECTOR_LAST_FILE, m_lastFileText);
  DDX_Text(pDX, IDC_WESSAMIR_COLLECTOR_BENCH, m_benchText);
  DDX_Text(pDX, IDC_WESSAMIR_COLLECTOR_SERIAL, m_serialText);
  DDX_Text(pDX, IDC_WESSAMIR_COLLECTOR_TYPE, m_typeText);
  DDX_Text(pDX, IDC_WESSAMIR_COLLECTOR_TIME, m_timeText);
  DDX_Text(pDX, IDC_WESSAMIR_COLLECTOR_LOG_FOLDER, m_logFolder);
  DDX_Text(pDX, IDC_WESSAMIR_COLLECTOR_ORDINAL, m_ordinal);
  DDX_Text(pDX, IDC_WESSAMIR_COLLECTOR_PER_BATCH, m_archivesPerBatch);
  DDX_Text(pDX, IDC_WESSAMIR_COLLECTOR_CODE_PAGE, m_codePage);
  DDX_Check(pDX, IDC_WESSAMIR_COLLECTOR_BACKUP, m_moveToBackup);
  DDX_Check(pDX, IDC_WESSAMIR_COLLECTOR_WRITE_LOG, m_writeLogFiles);
  DDX_Check(pDX, IDC_WESSAMIR_COLLECTOR_GARBAGE, m_moveToGarbage);
  DDX_Check(pDX, IDC_WESSAMIR_COLLECTOR_PAUSE, m_pause);
}

BOOL CProdDbCollectorDialog::OnInitDialog() {
  CSwitchResourceDefault resources(WessamirDLL.hResource);
  CDialog3d::OnInitDialog();
  m_verboseButton.SetIcon(static_cast<HICON>(LoadImageW(WessamirDLL.hResource,
                                                        MAKEINTRESOURCEW(IDI_WESSAMIR_COLLECTOR_VERBOSE), IMAGE_ICON,
                                                        16, 16, LR_DEFAULTCOLOR)));
  m_logFolderEdit.EnableWindow(m_writeLogFiles != 0);
  m_browseLogButton.EnableWindow(m_writeLogFiles != 0);
  m_batchBar.SetRange(0, static_cast<short>(m_batchMax));
  m_batchBar.SetStep(1);
  m_batchBar.SetPos(m_batchPos);
  m_archiveBar.SetRange(0, static_cast<short>(m_archiveMax));
  m_archiveBar.SetStep(1);
  m_archiveBar.SetPos(m_archivePos);
  if (CWnd* codePage = GetDlgItem(IDC_WESSAMIR_COLLECTOR_CODE_PAGE))
    codePage->EnableWindow(FALSE);
  if (m_toolTip.Create(this)) {
    m_toolTip.Activate(TRUE);
    const struct {
      int control;
      UINT text;
    } tips[] = {
        {IDC_WESSAMIR_COLLECTOR_ORDINAL, IDS_WESSAMIR_TIP_ORDINAL}, {IDC_WESSAMIR_COLLECTOR_BENCH, IDS_WESSAMIR_TIP_BENCH},
        {IDC_WESSAMIR_COLLECTOR_SERIAL, IDS_WESSAMIR_TIP_SERIAL},   {IDC_WESSAMIR_COLLECTOR_TYPE, IDS_WESSAMIR_TIP_TYPE},
        {IDC_WESSAMIR_COLLECTOR_TIME, IDS_WESSAMIR_TIP_TIME},       {IDC_WESSAMIR_COLLECTOR_RESULT, IDS_WESSAMIR_TIP_RESULT},
    };
    for (const auto& tip : tips)
      if (CWnd* control = GetDlgItem(tip.control))
        m_toolTip.AddTool(control, WessamirString(tip.text).GetString());
  }
  m_newSettings = false;
  return TRUE;
}

BOOL CProdDbCollectorDialog::PreTranslateMessage(MSG* pMsg) {
  if (m_toolTip.GetSafeHwnd())
    m_toolTip.RelayEvent(pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

void CProdDbCollectorDialog::ShowDialog() {
  if (m_collectorInbox)
    m_inboxText = *m_collectorInbox;
  m_codePage = 0;
  if (!WindowExists()) {
    m_isOpen = DisplayDialog();
  } else {
    UpdateData(FALSE);
    BringWindowToTop();
  }
}

// A value the data exchange rejects keeps the dialog open with its message,
// as for every dialog; the members keep their last values.
void CProdDbCollectorDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  m_newSettings = true;
  if (m_collectorInbox)
    *m_collectorInbox = m_inboxText;
  m_isOpen = 0;
  DestroyWindow();
}

void CProdDbCollectorDialog::OnCancel() {
  m_isOpen = 0;
  DestroyWindow();
}

void CProdDbCollectorDialog::ToggleVerbose() {
  m_verbose = !m_verbose;
  if (CResourceSea* sea = CSeaBase::MessagesSea())
    sea->LookupSetBool(L"CollectorVerbose", m_verbose == 1);
  AfxMessageBox(m_verbose ? L"Verbose switched ON" : L"Verbose switched OFF", MB_OK | MB_ICONINFORMATION);
}

void CProdDbCollectorDialog::OnOptionClicked() { UpdateData(TRUE); }

void CProdDbCollectorDialog::OnDatabaseSettings() {
  if (m_settingsModule)
    m_settingsModule->OnPopupDialog();
}

void CProdDbCollectorDialog::OnLogFilesClicked() {
  UpdateData(TRUE);
  m_logFolderEdit.EnableWindow(m_writeLogFiles != 0);
  m_browseLogButton.EnableWindow(m_writeLogFiles != 0);
}

void CProdDbCollectorDialog::OnBrowseLogFolder() {
  BrowseFolder(m_logFolder, IDS_WESSAMIR_SELECT_LOG_FOLDER);
  NewLogFile();
}

void CProdDbCollectorDialog::OnBrowseInbox() { BrowseFolder(m_inboxText, IDS_WESSAMIR_SELECT_INBOX); }

bool CProdDbCollectorDialog::ChooseFolder(const CString& initialFolder, const CString& title, CString& chosen) {
  CFolderDialog folders(GetSafeHwnd());
  CFolderDialog::SetInitialDir(initialFolder.GetString());
  folders.SetTitleMessage(title.GetString());
  if (folders.DoModal() != IDOK)
    return false;
  chosen = folders.GetPathName();
  return true;
}

void CProdDbCollectorDialog::BrowseFolder(CString& folder, UINT titleId) {
  UpdateData(TRUE);
  FileIO::makePathAbsolute(folder, CSeaBase::DefaultPath().GetString());
  CString chosen;
  if (ChooseFolder(folder, WessamirString(titleId) + L":", chosen))
    folder = chosen + L"\\";
  FileIO::makePathRelative(folder, CSeaBase::DefaultPath().GetString());
  UpdateData(FALSE);
}

// A time the local-time conversion rejects (a damaged archive time) shows
// as an empty text: the row is already written when this runs.
void CProdDbCollectorDialog::SetLastMeasurement(const CString& type, const CString& serial, int ordinal,
                                                const CString& bench, std::int64_t time, const CString& result) {
  CString timeText;
  std::tm local{};
  if (DialogLocalTime(time, local)) {
    wchar_t yearAndTime[80] = {};
    if (wcsftime(yearAndTime, 80, L"%Y %X", &local) == 0)
      yearAndTime[0] = L'\0';
    timeText.Format(L"%d.%d.%s", local.tm_mday, local.tm_mon + 1, yearAndTime);
    if (timeText.GetLength() > 80)
      timeText = timeText.Left(80);
  }
  m_typeText = type;
  m_serialText = serial;
  m_ordinal = ordinal;
  m_benchText = bench;
  m_timeText = timeText;
  m_resultText = result;
  if (WindowExists())
    UpdateData(FALSE);
}

void CProdDbCollectorDialog::SetBatchSize(std::uint16_t n) {
  m_batchMax = n;
  m_batchPos = 0;
  if (WindowExists()) {
    m_batchBar.SetRange(0, static_cast<short>(n));
    m_batchBar.SetPos(0);
  }
}

void CProdDbCollectorDialog::SetArchiveSize(std::uint16_t n) {
  m_archiveMax = n;
  m_archivePos = 0;
  if (WindowExists()) {
    m_archiveBar.SetRange(0, static_cast<short>(n));
    m_archiveBar.SetPos(0);
  }
}

void CProdDbCollectorDialog::StepBatch() {
  ++m_batchPos;
  if (WindowExists())
    m_batchBar.StepIt();
}

void CProdDbCollectorDialog::StepArchive() {
  ++m_archivePos;
  if (WindowExists())
    m_archiveBar.StepIt();
}

void CProdDbCollectorDialog::ResetProgress() {
  m_batchPos = 0;
  m_archivePos = 0;
  if (WindowExists()) {
    m_batchBar.SetPos(0);
    m_archiveBar.SetPos(0);
  }
}

void CProdDbCollectorDialog::NewLogFile() {
  CString path = m_logFolder;
  FileIO::makePathAbsolute(path, CSeaBase::DefaultPath().GetString());
  const CTime now = Wessamir::Now();
  CString name;
  name.Format(L"Log_%02d-%02d-%02d.txt", now.GetYear(), now.GetMonth(), now.GetDay());
  m_logFilePath = path + name;
  m_logFileCreated = now.GetTime();
}

// The logbook is appended in place: held exclusively while it appends, a
// failed append is cut back, and what it held before never changes.
void CProdDbCollectorDialog::WriteLog(const CString& text) {
  if (!m_writeLogFiles)
    return;
  if (m_logFilePath.IsEmpty() || Wessamir::Now().GetTime() - m_logFileCreated >= kSecondsPerLogFile)
    NewLogFile();
  CArchivAnhaengen log;
  bool written = false;
  if (log.Oeffnen(m_logFilePath, CArchivAnhaengen::Unbesehen)) {
    try {
      std::string bytes = LogBytes(text);
      if (log.Ende() == 0)
        bytes.insert(0, "\xEF\xBB\xBF");
      if (!bytes.empty())
        log.Anhaengen(bytes.data(), static_cast<UINT>(bytes.size()));
      written = log.Festschreiben();
    } catch (CException* e) {
      e->Delete();
    }
    log.Schliessen();
  }
  if (!written)
    PrWin::Output(PrWin::General, PrWin::Notice, L"Öffnen der Logbuch-Datei in '%s' gescheitert!\n",
                  m_logFolder.GetString());
}
