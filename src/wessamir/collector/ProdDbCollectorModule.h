// The collector that fills the production database from the ".rdt"
// archives dropped into its inbox. Each timer tick probes the database and
// takes a package of archives; the package is worked off in small steps (one
// archive opened or one measurement entered), which the worker thread paces
// and hands to the GUI thread through the synchroniser: every database and
// archive operation runs on the GUI thread, nothing locks.
#pragma once

#include <framework/FrameworkCore.h>

#include <cadrimo/CommandDispatcher.h>
#include <yrvenne/ThreadController.h>

#include <ambrosk/settings/ResultDbConnectionInfo.h>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>

#include "wessamir/collector/CollectorBase.h"
#include "wessamir/collector/SelfSynch.h"

class CAdditionalInfoTable;
class CArchiveDataTable;
class CDatabaseTableAccessor;
class CErrorDataTable;
class CGtrExtraktor;
class CMarathonTableManager;
class CModesPerMeasurementTable;
class CProtocolCrossReferenceTable;
class CProtocolTable;

class WESSAMIR_API CProdDbCollectorModule : public CCollectorBase,
                                            public CCommandDispatcherClient,
                                            public CSelfSynch,
                                            public CThreadController {
  DECLARE_DYNCREATE(CProdDbCollectorModule)

public:
  // Consecutive failed attempts to open or rename the archive in work after
  // which it is left in the inbox (ten seconds at the 50 ms pace).
  static constexpr int kMaxOpenAttempts = 200;

  CProdDbCollectorModule();
  ~CProdDbCollectorModule() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  void OnUserIfCommand(int id) override;
  void OnUpdateUserIfCommand(int id, CCmdUI* commandUi) override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int code) override;
  // The phases "$Create", "$FileSave" and "$Shutdown"; always 0.
  virtual long OnSpecialMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  // One timer tick: the probe, then a package when the inbox has archives.
  long OnTimerInput(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  // Enters the measurement the reader holds: 1 stored, 0 not glued (nothing
  // written), -1 not connected or a database failure.
  int StoreMeasurement(CGtrExtraktor& reader);
  // Whether the accessor's table has a row whose FkIdent is the ident.
  static bool HasRowsForIdent(CDatabaseTableAccessor& table, long ident);

  // mode 1 reads (creating missing keys), 2 writes, 3 reads only.
  void LookupParams(int mode);
  bool InitDatabase();
  void ReadGeneralSea();

  // Seams of the tests: the tick count, the worker's sleep.
  void SetTickCount(std::function<DWORD()> tickCount) { m_tickCount = std::move(tickCount); }
  void SetSleeper(std::function<void(DWORD)> sleeper) { m_sleeper = std::move(sleeper); }

  bool Busy() const { return m_busy != 0; }
  bool Connected() const { return m_connected; }
  const std::list<CString>& Package() const { return m_package; }
  CGtrExtraktor* Reader() const { return m_reader.get(); }
  CErrorDataTable* ErrorTable() const { return m_errorData.get(); }

  bool m_testProperties = true;
  bool m_recycle = true;
  bool m_noSingleValues = false;
  bool m_verbose = false;

protected:
  std::int32_t OnSynchronized(std::int64_t a, std::uint32_t code, std::int64_t b, std::int64_t c) override;
  unsigned int Thread() override;

private:
  using Step = void (CProdDbCollectorModule::*)();

  int ScanInbox();
  void NextArchive();
  // 1 opened; 0 not opened or renamed (tried again); -1 refused by the
  // reader and filed as damaged, the next step scheduled.
  int OpenArchive();
  void NextMeasurement();
  void FinishArchive(bool ok);
  // The front of the package could not be opened or renamed: tried again
  // after 50 ms, or left in the inbox after too many attempts.
  void RetryArchive();
  void Schedule(Step step, DWORD delay);
  void UpdateConnectionInfo();
  void StatusBool(const wchar_t* key, bool value);

  std::unique_ptr<CGtrExtraktor> m_reader;
  POSITION m_nextEntry = nullptr;
  int m_busy = 0;
  std::unique_ptr<CProtocolCrossReferenceTable> m_crossReference;
  std::unique_ptr<CArchiveDataTable> m_archiveData;
  std::unique_ptr<CErrorDataTable> m_errorData;
  std::unique_ptr<CModesPerMeasurementTable> m_modesPerMeasurement;
  std::unique_ptr<CAdditionalInfoTable> m_additionalInfo;
  std::unique_ptr<CProtocolTable> m_protocol;
  std::unique_ptr<CMarathonTableManager> m_marathon;
  CResultDbConnectionInfo m_connectionInfo;
  bool m_connected = false;
  std::list<CString> m_package;
  Step m_nextStep = nullptr;
  DWORD m_delay = 0;
  int m_openAttempts = 0;
  // A measurement of the archive in work failed in the database.
  bool m_archiveHadFailure = false;
  bool m_threadRunning = false;
  std::function<DWORD()> m_tickCount;
  std::function<void(DWORD)> m_sleeper;
};
