// The collector that enters the manual defect reports of repair stations
// (".xml" files in its inbox) into the production database: each report
// becomes a measurement with its defects, and the file itself is kept as a
// blob of that measurement. A pass runs wholly inside the timer tick on the
// GUI thread, guarded by the busy flag; nothing locks.
#pragma once

#include <framework/FrameworkCore.h>

#include <cadrimo/CommandDispatcher.h>

#include <cstdint>
#include <memory>

#include "wessamir/collector/CollectorBase.h"
#include "wessamir/collector/XmlDefectReport.h"

class CAdoDataBlobInfoTable;
class CAdoDataBlobTable;
class CErrorDataTable;

class WESSAMIR_API CProdDbXmlCollector : public CCollectorBase, public CCommandDispatcherClient {
  DECLARE_DYNCREATE(CProdDbXmlCollector)

public:
  // The blob kind of a defect report's file.
  static constexpr int kBlobKind = 77;

  CProdDbXmlCollector();
  ~CProdDbXmlCollector() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  void OnUserIfCommand(int id) override;
  void OnUpdateUserIfCommand(int id, CCmdUI* commandUi) override;
  // The phases "$Create" and "$Shutdown"; always 0.
  virtual long OnSpecialMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  // One pass over the inbox unless one runs; always 0.
  long OnTimerInput(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  // mode 1 reads (creating missing keys), 2 writes, 3 reads only.
  void LookupParams(int mode);
  // Returns the number of reports processed.
  int ScanInbox();
  // 0 processed, 1 not processed (left or filed as damaged), 2 the pass ends.
  int ProcessFile(const CString& path);
  bool ParseReport(const CString& path);
  static bool ExtractTagValue(const wchar_t* line, const wchar_t* name, wchar_t* buffer, int size);
  void ResetReport();
  // The ident, or -2 when the measurement got none.
  int RegisterReport();
  void EnterDefectReports(int ident);

  bool Busy() const { return m_busy; }
  bool Connected() const { return m_connected; }
  CErrorDataTable* ErrorTable() const { return m_errorData.get(); }
  const CXmlDefectReport& Report() const { return m_report; }

  bool m_testProperties = true;

private:
  // Connects and makes the three tables; false (and no tables) when the
  // database cannot be prepared.
  bool InitDatabase();
  bool ReadFileBytes(const CString& path, std::unique_ptr<unsigned char[]>& bytes, int& length) const;

  bool m_connected = false;
  bool m_busy = false;
  std::unique_ptr<CErrorDataTable> m_errorData;
  std::unique_ptr<CAdoDataBlobTable> m_blobs;
  std::unique_ptr<CAdoDataBlobInfoTable> m_blobInfo;
  CXmlDefectReport m_report;
};
