// The older report store read from memory with the exception switch off and
// on: a read ends inside the input, every defect text keeps within 79 bytes,
// and what was read writes and reads back the same texts and defects.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <cwchar>

#include "StoreFuzzing.h"
#include "varnholt/format/ReportStore.h"

namespace FuzzReportStore {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzStores::ReadWriteBack<CGtrReportStore>(
      data, size, L"BerichtsStore", [](CGtrReportStore&) {},
      [](CGtrReportStore& store) {
        for (int i = 0; i < store.FehlerAnzahl(); ++i)
          Fuzz::Check(std::wcslen(store.FehlerText(i)) <= 79 && std::wcslen(store.FehlerGang(i)) <= 79,
                      "defect text over 79 characters");
        store.FehlerBerichtErstellen();
      },
      [](CGtrReportStore& back, CGtrReportStore& store) {
        Fuzz::Check(std::strcmp(back.KurzBericht(), store.KurzBericht()) == 0, "short text differs after writing");
        Fuzz::Check(std::strcmp(back.LangBericht(), store.LangBericht()) == 0, "long text differs after writing");
        Fuzz::Check(back.FehlerAnzahl() == store.FehlerAnzahl(), "defect count differs after writing");
      });
  return 0;
}

const Fuzz::CRegistration registration("reportstore", FuzzOne, {"GtRS"}, 2048);

}  // namespace FuzzReportStore
