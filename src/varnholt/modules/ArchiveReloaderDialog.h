// The modeless dialog of the archive reloader: the archive file, the
// options, the batch of files with its progress, the result lines and the
// list of value keys the parameter set does not know. It keeps its texts
// also while its window is closed; the module calls it on the GUI thread.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <vector>

#include "sivrane/Dialog3d.h"
#include "sivrane/XEditBrowseCtrl.h"
#include "sivrane/XListCtrl.h"

class CArchiveReloader;

// The backgrounds of the unresolved-keys list.
namespace ReloaderColours {
inline constexpr COLORREF kOkRow = RGB(200, 255, 200);
inline constexpr COLORREF kEvenRow = RGB(255, 255, 255);
inline constexpr COLORREF kOddRow = RGB(240, 240, 240);
}  // namespace ReloaderColours

class VARNHOLT_API CArchiveReloaderDialog : public CDialog3d {
public:

  // One row of the unresolved-keys list in column order (mode, instrument,
  // channel, location, parameter, sensor) with its background.
  struct ListRow {
    CString cells[6];
    COLORREF background = ReloaderColours::kEvenRow;
  };

  explicit CArchiveReloaderDialog(CArchiveReloader& reloader);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // ---- set by the module
  void RefreshEntryDescription();
  void SetResultLines(bool success, const CString& detail);
  // The rows from the module's unresolved keys and loaded count.
  void FillUnresolvedList();
  void ClearUnresolvedList();
  void SetProgress(int percent);
  void SetFileName(const CString& file);
  void RefillBatchList();
  void SetBatchMode(bool on);
  bool BatchMode() const { return m_batchMode != 0; }
  bool BatchRunning() const { return m_batchRunning; }
  void SetBatchRunning(bool on) { m_batchRunning = on; }
  // Options from the check boxes; the check boxes from options.
  std::uint32_t CheckedOptions();
  void ShowOptions(std::uint32_t options);
  // Empties the three text lines and shows what the file holds.
  void CheckFile();

  // The rows the list shows after a load.
  static std::vector<ListRow> UnresolvedRows(const CArchiveReloader& reloader);

  const CString& FileName() const { return m_fileName; }
  const CString& EntryText() const { return m_entryText; }
  const CString& StatusText() const { return m_statusText; }
  const CString& DetailText() const { return m_detailText; }
  const std::vector<ListRow>& ShownRows() const { return m_rows; }
  int Progress() const { return m_progressPos; }
  bool Marquee() const { return m_marquee; }

  // The button handlers, also for tests.
  void OnLoadData();
  void OnCancelProcessing();
  void OnStartBatch();
  void OnApply();
  void OnBatchMode();
  void OnAddFiles();
  void OnRemoveFiles();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnFileChanged();
  DECLARE_MESSAGE_MAP()

private:
  bool HasWindow() const { return GetSafeHwnd() != nullptr; }
  void ShowTexts();
  void ShowRows();
  void EnableBatchControls();
  void SetMarquee(bool on);

  CArchiveReloader& m_reloader;
  CXEditBrowseCtrl m_fileCtrl;
  CXListCtrl m_listCtrl;
  CListBox m_batchList;
  CProgressCtrl m_progressCtrl;
  CString m_fileName;
  int m_options[4] = {};
  int m_batchMode = 0;
  CString m_entryText;
  CString m_statusText;
  CString m_detailText;
  bool m_batchRunning = false;
  bool m_marquee = false;
  int m_progressPos = 0;
  bool m_filling = false;
  std::vector<ListRow> m_rows;
};
