// The report store of current archives read from memory with the exception
// switch off and on: a read ends inside the input, group texts keep within 79
// characters, the report texts build, and what was read writes and reads
// back the same entries and groups.
#include <framework/FrameworkCore.h>

#include <cwchar>
#include <map>

#include "StoreFuzzing.h"
#include "varnholt/format/CurrentReportStore.h"

namespace FuzzCurrentReport {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzStores::ReadWriteBack<CReportStore>(
      data, size, L"ReportStore", [](CReportStore&) {},
      [](CReportStore& store) {
        for (int i = 0; i < store.NumFGruppen(); ++i)
          Fuzz::Check(std::wcslen(store.FGruppenName(i)) <= 79, "group name over 79 characters");
        for (int i = 0; i < store.Anzahl(); ++i) {
          Fuzz::Check(std::wcslen(store.EintragText(i)) <= 80, "defect text over 80 characters");
          store.EintragGruppenId(i);
        }
        CString out;
        store.FehlerberichtFormatieren(out, L"|NCDELMPSTV?");
        std::map<int, int> results;
        store.GenerateModeResultMap(results);
      },
      [](CReportStore& back, CReportStore& store) {
        Fuzz::Check(back.Anzahl() == store.Anzahl(), "entry count differs after writing");
        Fuzz::Check(back.NumFGruppen() == store.NumFGruppen(), "group count differs after writing");
      },
      true, true);
  return 0;
}

const Fuzz::CRegistration registration("currentreport", FuzzOne, {"RpSt"}, 2048);

}  // namespace FuzzCurrentReport
