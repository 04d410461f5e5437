// The defect report of the running test: the header and result line, the
// rows the report view draws (a row per test step and per error), the keys
// behind the error rows and the same report as plain text. Also the
// process-wide registry through which other modules read the report text
// by the handles published in the Messages sea.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <list>
#include <vector>

#include "gervanti/BerichtsView.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/tables/ParamKeys.h"
#include "tobrekk/engine/ResultDefs.h"
#include "tobrekk/values/LimitResults.h"

class CResultShop;
class TobrekkStoreError;

class TOBREKK_API CReportContent {
public:
  using row_t = CBerichtsView::Tabellenzeile_t;

  // What the report shows; the options dialog edits them.
  struct options_t {
    bool allModes = false;
    bool sensorInfo = false;
    bool severityGroup = false;
    bool internalCodes = false;
    bool sortByPriority = false;
  };

  static constexpr int kHyphens = 58;
  static constexpr int kMaxDescription = 499;

  CReportContent();
  ~CReportContent();
  CReportContent(const CReportContent&) = delete;
  CReportContent& operator=(const CReportContent&) = delete;

  // The header texts, the result line and the header text; the platform is
  // the caller's.
  void BuildHeader(bool withResult);
  // Rows, keys and both texts from the result shop.
  void Rebuild();
  void AddModeSection(int mode);
  void AddErrorLine(const QClavis& key, const TobrekkStoreError& error, bool allModes);
  static CString PositionText(const MetricData::positions_t& positions);

  // The name of a result code; "Result code?" beyond 0 to 3.
  const CString& ResultName(int result) const;

  options_t options;
  CResultShop* shop = nullptr;  // not owned; null: header only
  bool mixedLocations = false;

  // Header texts: platform, type, base type, serial, insertion time.
  CString platform, type, baseType, serial, insertTime;
  CString resultNames[5];
  CString resultText;
  TamrelDefs::result_t result = TamrelDefs::result_not_evaluated;
  TamrelDefs::result_color_t color = TamrelDefs::color_neutral;
  CString columnHeader;
  CString headerText;
  CString lineText;

  std::list<row_t*> rows;     // bound to the view
  std::vector<QClavis> keys;  // one per error row, in row order

  // Rows made so far (the pool grows by doubling, rows are reused).
  std::size_t PoolSize() const { return m_poolUsed; }
  std::size_t PoolCapacity() const { return m_pool.size(); }

private:
  row_t* NextRow();

  CQtParamInstance m_params;
  std::vector<row_t*> m_pool;
  std::size_t m_poolMade = 0;
  std::size_t m_poolUsed = 0;
};

// Handles of report texts for the Messages sea: a handle names a text of a
// living report of this run only; one of another run or of a report that
// has gone resolves to nothing.
namespace ReportTexts {
TOBREKK_API std::int64_t Register(const CString* text);
TOBREKK_API void Forget(std::int64_t handle);
// False for an unknown handle; the text is copied on the calling thread.
TOBREKK_API bool Read(std::int64_t handle, CString& text);
}  // namespace ReportTexts
