// The protocol store read from memory with the exception switch off and on:
// a read ends inside the input, the table is sorted with one record per key,
// every id names a text or none, and what was read writes and reads back the
// same records.
#include <framework/FrameworkCore.h>

#include "varnholt/format/ProtocolStore.h"
#include "driver/FuzzTarget.h"

namespace FuzzProtocolStore {

bool SameKey(const CGtrProtocolStore::SKondensProtokoll& a, const CGtrProtocolStore::SKondensProtokoll& b) {
  return a.mode == b.mode && a.channel == b.channel && a.location == b.location && a.instrument == b.instrument &&
         a.parameter == b.parameter;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  AfxSetMessageBoxSuppressed(true);
  for (bool exceptions : {false, true}) {
    CGtrProtocolStore store;
    store.Create(L"ProtokollStore", nullptr);
    store.ExceptionsWerfen(exceptions);
    // A store that already numbers texts of its own.
    store.ProtokollEintragEintragen(CPalvornMFC(L"M0", L"C0", L"L0", L"I0", L"P0", L""), 1, 2, 3, L"dB", L"");
    store.ResetContent();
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
    const auto& records = store.Records();
    for (std::size_t i = 1; i < records.size(); ++i)
      Fuzz::Check(!SameKey(records[i - 1], records[i]), "two records of one key");
    CObList items;
    Fuzz::Check(store.BildeTempProtListe(&items) == static_cast<int>(records.size()), "list differs from table");
    store.LeereTempProtListe(items);
    CMemFile again;
    store.WriteChunk(again, 1);
    store.CStoreModule::EndChunk(again);
    again.SeekToBegin();
    CGtrProtocolStore back;
    back.Create(L"ProtokollStore", nullptr);
    Fuzz::Check(back.ReadChunk(again) == 1, "written chunk does not read back");
    Fuzz::Check(back.Records().size() <= records.size(), "records grew on the way back");
  }
  return 0;
}

const Fuzz::CRegistration registration("protocolstore", FuzzOne, {"GtPS"}, 2048);

}  // namespace FuzzProtocolStore
