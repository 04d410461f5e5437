// The older report store read from memory with the exception switch off and
// on: a read ends inside the input, every defect text keeps within 79 bytes,
// and what was read writes and reads back the same texts and defects.
#include <framework/FrameworkCore.h>

#include <cstring>

#include "varnholt/format/ReportStore.h"
#include "driver/FuzzTarget.h"

namespace FuzzReportStore {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  AfxSetMessageBoxSuppressed(true);
  for (bool exceptions : {false, true}) {
    CGtrReportStore store;
    store.Create(L"BerichtsStore", nullptr);
    store.ExceptionsWerfen(exceptions);
    CMemFile file;
    file.Write(data, static_cast<UINT>(size));
    file.SeekToBegin();
    int result = 0;
    try {
      result = store.ReadChunk(file);
    } catch (const CStorageException& e) {
      Fuzz::Check(exceptions || e.Code() == CStorageException::UnknownVersion, "exception with the switch off");
      continue;
    }
    Fuzz::Check(file.GetPosition() <= size, "position beyond the input");
    if (result != 1)
      continue;
    for (int i = 0; i < store.FehlerAnzahl(); ++i)
      Fuzz::Check(std::wcslen(store.FehlerText(i)) <= 79 && std::wcslen(store.FehlerGang(i)) <= 79,
                  "defect text over 79 characters");
    store.FehlerBerichtErstellen();
    CMemFile again;
    store.WriteChunk(again, 1);
    store.CStoreModule::EndChunk(again);
    again.SeekToBegin();
    CGtrReportStore back;
    back.Create(L"BerichtsStore", nullptr);
    Fuzz::Check(back.ReadChunk(again) == 1, "written chunk does not read back");
    Fuzz::Check(std::strcmp(back.KurzBericht(), store.KurzBericht()) == 0, "short text differs after writing");
    Fuzz::Check(std::strcmp(back.LangBericht(), store.LangBericht()) == 0, "long text differs after writing");
    Fuzz::Check(back.FehlerAnzahl() == store.FehlerAnzahl(), "defect count differs after writing");
  }
  return 0;
}

const Fuzz::CRegistration registration("reportstore", FuzzOne, {"GtRS"}, 2048);

}  // namespace FuzzReportStore
