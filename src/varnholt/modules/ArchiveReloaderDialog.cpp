/*
 * Drives the reloader dialog between the user and the CArchiveReloader it refers to. Handlers that
 * need the current input first bring the check boxes and the file name into members, then hand
 * them to the module and start the work there. The module reports back through the setters for
 * texts, rows and progress. Those setters store into members first and touch the controls only
 * when a window exists, so OnInitDialog can rebuild the display after the dialog was closed.
 * Writes to the file edit made by SetFileName are bracketed by m_filling, which keeps
 * OnFileChanged from taking them for typing.
 */
#include "varnholt/modules/ArchiveReloaderDialog.h"

#include <undrava/ClavisNames.h>

#include "ReloaderResource.h"
#include "resource.h"
#include "IndexResource.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/StoreModule.h"
#include "varnholt/modules/ArchiveReloader.h"

extern AFX_EXTENSION_MODULE VarnholtDLL;

namespace {

// Time between two marquee steps in milliseconds, as CProgressCtrl::SetMarquee takes it.
constexpr int kReloaderMarqueeMs = 50;

// The list's columns in key order, and where each finds its text in an
// unresolved row (mode, instrument, location, channel, parameter, sensor).
constexpr Clavis::qOrder kReloaderColumns[6] = {Clavis::qMode,     Clavis::qInstrument, Clavis::qChannel,
                                                Clavis::qLocation, Clavis::qParameter,  Clavis::qSensor};
// Entry c belongs to kReloaderColumns[c]: column 2 is headed channel and reads kRowChannel.
// Reordering one array without the other puts texts under the wrong heading.
constexpr int kReloaderRowOfColumn[6] = {CArchiveReloader::kRowMode,     CArchiveReloader::kRowInstrument,
                                         CArchiveReloader::kRowChannel,  CArchiveReloader::kRowLocation,
                                         CArchiveReloader::kRowParameter, CArchiveReloader::kRowSensor};

}  // namespace

BEGIN_MESSAGE_MAP(CArchiveReloaderDialog, CDialog3d)
  ON_BN_CLICKED(IDC_RELOADER_LOAD, OnLoadData)
  ON_BN_CLICKED(IDC_RELOADER_CANCEL, OnCancelProcessing)
  ON_BN_CLICKED(IDC_RELOADER_START_BATCH, OnStartBatch)
  ON_BN_CLICKED(IDC_RELOADER_APPLY, OnApply)
  ON_BN_CLICKED(IDC_RELOADER_BATCH_MODE, OnBatchMode)
  ON_BN_CLICKED(IDC_RELOADER_BATCH_ADD, OnAddFiles)
  ON_BN_CLICKED(IDC_RELOADER_BATCH_REMOVE, OnRemoveFiles)
  ON_EN_CHANGE(IDC_RELOADER_FILE, OnFileChanged)
END_MESSAGE_MAP()

CArchiveReloaderDialog::CArchiveReloaderDialog(CArchiveReloader& reloader)
    : CDialog3d(VarnholtDLL, IDD_ARCHIVE_RELOADER, nullptr), m_reloader(reloader) {}

void CArchiveReloaderDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RELOADER_FILE, m_fileCtrl);
  DDX_Control(pDX, IDC_RELOADER_UNRESOLVED, m_listCtrl);
  DDX_Control(pDX, IDC_RELOADER_BATCH_LIST, m_batchList);
  DDX_Control(pDX, IDC_RELOADER_PROGRESS, m_progressCtrl);
  // Because the file name is exchanged together with the check boxes, CheckedOptions also brings
  // m_fileName up to date; OnLoadData relies on that.
  DDX_Text(pDX, IDC_RELOADER_FILE, m_fileName);
  // The index in m_options must match the position in the bits arrays of CheckedOptions and
  // ShowOptions: 0 remove, 1 archive, 2 learn, 3 Wunek.
  DDX_Check(pDX, IDC_RELOADER_OPTION_REMOVE, m_options[0]);
  DDX_Check(pDX, IDC_RELOADER_OPTION_ARCHIVE, m_options[1]);
  DDX_Check(pDX, IDC_RELOADER_OPTION_LEARN, m_options[2]);
  DDX_Check(pDX, IDC_RELOADER_OPTION_WUNEK, m_options[3]);
  DDX_Check(pDX, IDC_RELOADER_BATCH_MODE, m_batchMode);
}

BOOL CArchiveReloaderDialog::OnInitDialog() {
  // Taken from the module on opening, so the boxes show its current options and not those left
  // from an earlier window.
  ShowOptions(m_reloader.Options());
  // The base class call may fill the file edit, which reports a change; the flag keeps that from
  // starting a scan of the file.
  m_filling = true;
  CDialog3d::OnInitDialog();
  m_filling = false;
  m_fileCtrl.PrepareFileOpenBrowser(LoadStorageString(IDS_ARCHIVE_FILTER), L"*.rdt", nullptr);
  m_fileCtrl.SetDlgTitle(LoadStorageString(IDS_LOCATE_ARCHIVE));
  // The columns must exist before ShowRows below, which writes into columns 1 to 5 of each row.
  for (const Clavis::qOrder element : kReloaderColumns)
    m_listCtrl.AddColumn(Clavis::ElementName(element, 2), LVCFMT_LEFT, 90);
  m_progressCtrl.SetRange32(0, 100);
  // The members kept their values while there was no window; from here on they are put back into
  // the fresh controls.
  m_progressCtrl.SetPos(m_progressPos);
  ShowTexts();
  ShowRows();
  RefillBatchList();
  EnableBatchControls();
  return TRUE;
}

void CArchiveReloaderDialog::OnOK() {
  if (HasWindow())
    UpdateData(TRUE);
  m_reloader.SetOptions(CheckedOptions());
  CDialog3d::OnOK();
}

// ---------------------------------------------------------------------------
// Texts and lists

void CArchiveReloaderDialog::RefreshEntryDescription() {
  m_entryText.Empty();
  const std::uint32_t count = m_reloader.EntryCount();
  if (count > 0) {
    CString part;
    part.Format(LoadStorageString(IDS_RELOADER_MEASUREMENTS), static_cast<int>(count));
    m_entryText = part;
    if (count >= 2) {
      // The number is shown counting from 1 and only when there are several entries: with 3
      // entries and index 0 the text goes on with " (#1): ", with a single entry just with ": ".
      part.Format(L" (#%d): ", static_cast<int>(m_reloader.EntryIndex() + 1));
      m_entryText += part;
    } else {
      m_entryText += L": ";
    }
    part.Format(L"%s: %s, ", LoadStorageString(IDS_MREF_TYPE).GetString(), m_reloader.EntryType().GetString());
    m_entryText += part;
    part.Format(L"%s: %s, %s", LoadStorageString(IDS_MREF_SERIAL).GetString(),
                m_reloader.EntrySerial().GetString(), m_reloader.EntryBench().GetString());
    m_entryText += part;
  }
  ShowTexts();
}

void CArchiveReloaderDialog::SetResultLines(bool success, const CString& detail) {
  if (!success) {
    m_statusText = LoadStorageString(IDS_RELOADER_LOAD_ERRORS);
    m_detailText = detail;
  } else {
    m_statusText.Format(L"%u %s", static_cast<unsigned>(m_reloader.LoadedCount()),
                        LoadStorageString(IDS_RELOADER_LOADED).GetString());
    if (m_reloader.UnresolvedCount() == 0)
      m_detailText = LoadStorageString(IDS_RELOADER_NO_UNKNOWN_KEYS);
    else
      m_detailText.Format(L"%u %s:", m_reloader.UnresolvedCount(),
                          LoadStorageString(IDS_RELOADER_UNKNOWN_KEYS).GetString());
  }
  ShowTexts();
}

std::vector<CArchiveReloaderDialog::ListRow> CArchiveReloaderDialog::UnresolvedRows(const CArchiveReloader& reloader) {
  std::vector<ListRow> rows;
  // A load without unknown keys gives one row of "OK" in the six columns. With nothing loaded and
  // nothing unresolved neither branch adds a row, so the list stays empty.
  if (reloader.LoadedCount() > 0 && reloader.UnresolvedCount() == 0) {
    ListRow ok;
    for (CString& cell : ok.cells)
      cell = L"OK";
    ok.background = ReloaderColours::kOkRow;
    rows.push_back(ok);
    return rows;
  }
  for (unsigned i = 0; i < reloader.UnresolvedCount(); ++i) {
    ListRow row;
    for (int c = 0; c < 6; ++c) {
      // The module's row has its own element order, so the column number is translated first;
      // column 3, the location, is read at kRowLocation.
      const CString& text = reloader.Unresolved(i)[kReloaderRowOfColumn[c]];
      row.cells[c] = text.IsEmpty() ? CString(L" ") : text;
    }
    row.background = (i % 2 == 0) ? ReloaderColours::kEvenRow : ReloaderColours::kOddRow;
    rows.push_back(row);
  }
  return rows;
}

void CArchiveReloaderDialog::FillUnresolvedList() {
  m_rows = UnresolvedRows(m_reloader);
  ShowRows();
}

void CArchiveReloaderDialog::ClearUnresolvedList() {
  m_rows.clear();
  ShowRows();
}

void CArchiveReloaderDialog::ShowRows() {
  if (!HasWindow())
    return;
  // The list is rebuilt completely from m_rows, which is why the callers change m_rows first and
  // the same rows reappear when the window is opened again.
  m_listCtrl.DeleteAllItems();
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    const ListRow& row = m_rows[r];
    const int item = m_listCtrl.InsertItem(static_cast<int>(r), row.cells[0], ::GetSysColor(COLOR_WINDOWTEXT),
                                           row.background);
    for (int c = 1; c < 6; ++c)
      m_listCtrl.SetItemText(item, c, row.cells[c], ::GetSysColor(COLOR_WINDOWTEXT), row.background);
  }
}

void CArchiveReloaderDialog::ShowTexts() {
  if (!HasWindow())
    return;
  SetDlgItemTextW(IDC_RELOADER_ENTRY, m_entryText);
  SetDlgItemTextW(IDC_RELOADER_STATUS, m_statusText);
  SetDlgItemTextW(IDC_RELOADER_DETAIL, m_detailText);
}

void CArchiveReloaderDialog::SetProgress(int percent) {
  m_progressPos = percent;
  if (HasWindow())
    m_progressCtrl.SetPos(percent);
}

void CArchiveReloaderDialog::SetMarquee(bool on) {
  m_marquee = on;
  if (HasWindow())
    m_progressCtrl.SetMarquee(on ? TRUE : FALSE, kReloaderMarqueeMs);
}

void CArchiveReloaderDialog::SetFileName(const CString& file) {
  m_fileName = file;
  if (HasWindow()) {
    // Setting the text sends EN_CHANGE before the call returns. With the flag set OnFileChanged
    // ignores it, so a name given by the module does not make CheckFile open the archive.
    m_filling = true;
    SetDlgItemTextW(IDC_RELOADER_FILE, file);
    m_filling = false;
  }
}

// Refilling starts the batch over.
void CArchiveReloaderDialog::RefillBatchList() {
  // Done even without a window, so the module's position in the batch is reset whether or not the
  // list can be shown.
  m_reloader.RewindBatch();
  if (!HasWindow())
    return;
  m_batchList.ResetContent();
  for (const auto& [time, file] : m_reloader.Batch())
    m_batchList.AddString(file);
}

void CArchiveReloaderDialog::SetBatchMode(bool on) {
  m_batchMode = on ? 1 : 0;
  if (HasWindow()) {
    // CheckDlgButton does not raise BN_CLICKED, so OnBatchMode does not run and the dependent
    // controls have to be enabled or disabled here.
    CheckDlgButton(IDC_RELOADER_BATCH_MODE, m_batchMode);
    EnableBatchControls();
  }
}

void CArchiveReloaderDialog::EnableBatchControls() {
  if (!HasWindow())
    return;
  const UINT ids[] = {IDC_RELOADER_START_BATCH, IDC_RELOADER_PROGRESS,     IDC_RELOADER_BATCH_LABEL,
                      IDC_RELOADER_BATCH_ADD,   IDC_RELOADER_BATCH_REMOVE, IDC_RELOADER_BATCH_LIST};
  for (const UINT id : ids)
    if (CWnd* control = GetDlgItem(static_cast<int>(id)))
      control->EnableWindow(m_batchMode != 0);
}

std::uint32_t CArchiveReloaderDialog::CheckedOptions() {
  if (HasWindow())
    UpdateData(TRUE);
  // Bit 0 is carried over from the module's present options, and the four boxes are then added to
  // it. Other bits the module had set are dropped here.
  std::uint32_t options = m_reloader.Options() & 1u;
  const std::uint32_t bits[4] = {CArchiveReloader::kOptionAutoRemove, CArchiveReloader::kOptionNewArchive,
                                 CArchiveReloader::kOptionLearn, CArchiveReloader::kOptionWunek};
  for (int i = 0; i < 4; ++i)
    if (m_options[i])
      options |= bits[i];
  return options;
}

void CArchiveReloaderDialog::ShowOptions(std::uint32_t options) {
  const std::uint32_t bits[4] = {CArchiveReloader::kOptionAutoRemove, CArchiveReloader::kOptionNewArchive,
                                 CArchiveReloader::kOptionLearn, CArchiveReloader::kOptionWunek};
  for (int i = 0; i < 4; ++i)
    m_options[i] = (options & bits[i]) ? 1 : 0;
  if (HasWindow())
    UpdateData(FALSE);
}

void CArchiveReloaderDialog::CheckFile() {
  // The texts of the file before must go in every case, since the branches below fill only one of
  // the entry and status lines.
  m_entryText.Empty();
  m_statusText.Empty();
  m_detailText.Empty();
  if (!m_fileName.IsEmpty() && GetFileAttributesW(m_fileName) != INVALID_FILE_ATTRIBUTES) {
    CGtrChunkInfo first;
    if (m_reloader.OpenAndCountArchive(m_fileName, &first)) {
      const CString file = m_reloader.ArchiveFile();
      m_entryText.Format(LoadStorageString(IDS_RELOADER_MEASUREMENTS),
                         static_cast<int>(m_reloader.Extraktor().AnzahlEintraege()));
      m_entryText.AppendFormat(L": %s: %s, %s: %s, %s", LoadStorageString(IDS_MREF_TYPE).GetString(),
                               first.type.GetString(), LoadStorageString(IDS_MREF_SERIAL).GetString(),
                               first.serial.GetString(), first.bench.GetString());
      // The rows of an earlier load belong to another file and go once this one could be opened;
      // after a scan error they stay.
      ClearUnresolvedList();
    } else {
      m_statusText = LoadStorageString(IDS_RELOADER_SCAN_ERROR);
    }
  } else {
    m_statusText = LoadStorageString(IDS_RELOADER_FILE_NOT_FOUND);
  }
  ShowTexts();
}

// ---------------------------------------------------------------------------
// Buttons

void CArchiveReloaderDialog::OnFileChanged() {
  if (m_filling || !HasWindow())
    return;
  // The control also reports texts it was given, not typed.
  CString text;
  GetDlgItemTextW(IDC_RELOADER_FILE, text);
  if (text == m_fileName)
    return;
  // Stored before the check, because CheckFile reads m_fileName and not the control.
  m_fileName = text;
  CheckFile();
}

void CArchiveReloaderDialog::OnLoadData() {
  // CheckedOptions must come first: its data exchange also refreshes the m_fileName passed on in
  // the next statement. Options and file are both set before the machine is reset and the
  // reloading started.
  m_reloader.SetOptions(CheckedOptions());
  m_reloader.SetArchiveFile(m_fileName);
  m_reloader.ResetMachine();
  const bool started = m_reloader.ArchiveReloading();
  m_statusText = LoadStorageString(started ? IDS_RELOADER_CHECKED : IDS_RELOADER_CHECK_ERRORS);
  ShowTexts();
}

void CArchiveReloaderDialog::OnCancelProcessing() { m_reloader.AbortReloading(); }

void CArchiveReloaderDialog::OnStartBatch() {
  // Reads the batch check box into m_batchMode, which the next test depends on.
  if (HasWindow())
    UpdateData(TRUE);
  if (!m_batchMode)
    return;
  // One button serves for start and stop, and this flag decides which it is. The module can change
  // it too, through SetBatchRunning.
  if (m_batchRunning) {
    m_reloader.AbortReloading();
    SetMarquee(true);
    m_batchRunning = false;
  } else {
    SetMarquee(false);
    m_reloader.RewindBatch();
    m_reloader.StartNextFile();
    m_batchRunning = true;
  }
}

void CArchiveReloaderDialog::OnApply() {
  m_reloader.SetOptions(CheckedOptions());
  m_reloader.Lookup(lookup::write);
}

void CArchiveReloaderDialog::OnBatchMode() {
  if (HasWindow())
    UpdateData(TRUE);
  EnableBatchControls();
}

void CArchiveReloaderDialog::OnAddFiles() {
  CStringList files;
  if (!CGtrExtraktor::ArchivDateinamenFragenMultiselect(files, nullptr))
    return;
  for (POSITION p = files.GetHeadPosition(); p;)
    m_reloader.AddBatchFile(files.GetNext(p));
  RefillBatchList();
}

void CArchiveReloaderDialog::OnRemoveFiles() {
  if (!HasWindow())
    return;
  // GetSelCount gives LB_ERR, a negative value, for a list box with single selection; the test
  // below treats that like an empty selection.
  const int count = m_batchList.GetSelCount();
  if (count <= 0)
    return;
  std::vector<int> selected(static_cast<std::size_t>(count));
  m_batchList.GetSelItems(count, selected.data());
  // The texts are copied out before anything is removed, because RefillBatchList empties the list
  // box and the indices then mean nothing.
  std::vector<CString> files;
  for (const int index : selected) {
    CString file;
    m_batchList.GetText(index, file);
    files.push_back(file);
  }
  m_reloader.RemoveBatchFiles(files);
  RefillBatchList();
}
