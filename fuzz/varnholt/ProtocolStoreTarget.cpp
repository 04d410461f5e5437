// The protocol store read from memory with the exception switch off and on:
// a read ends inside the input, the table is sorted with one record per key,
// and what was read writes and reads back with no more records.
#include <framework/FrameworkCore.h>

#include "StoreFuzzing.h"
#include "varnholt/format/ProtocolStore.h"

namespace FuzzProtocolStore {

bool SameKey(const CGtrProtocolStore::SKondensProtokoll& a, const CGtrProtocolStore::SKondensProtokoll& b) {
  return a.mode == b.mode && a.channel == b.channel && a.location == b.location && a.instrument == b.instrument &&
         a.parameter == b.parameter;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzStores::ReadWriteBack<CGtrProtocolStore>(
      data, size, L"ProtokollStore",
      [](CGtrProtocolStore& store) {
        // A store that already numbers texts of its own.
        store.ProtokollEintragEintragen(CPalvornMFC(L"M0", L"C0", L"L0", L"I0", L"P0", L""), 1, 2, 3, L"dB", L"");
        store.ResetContent();
      },
      [](CGtrProtocolStore& store) {
        const auto& records = store.Records();
        for (std::size_t i = 1; i < records.size(); ++i)
          Fuzz::Check(!SameKey(records[i - 1], records[i]), "two records of one key");
        CObList items;
        Fuzz::Check(store.BildeTempProtListe(&items) == static_cast<int>(records.size()), "list differs from table");
        store.LeereTempProtListe(items);
      },
      [](CGtrProtocolStore& back, CGtrProtocolStore& store) {
        Fuzz::Check(back.Records().size() <= store.Records().size(), "records grew on the way back");
      });
  return 0;
}

const Fuzz::CRegistration registration("protocolstore", FuzzOne, {"GtPS"}, 2048);

}  // namespace FuzzProtocolStore
