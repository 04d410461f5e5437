// The protocol entry record read from memory in both forms: a read ends
// inside the input, and a record that reads writes back to the bytes read
// (reserved fields aside).
#include <framework/FrameworkCore.h>

#include "varnholt/format/ProtocolItem.h"
#include "varnholt/format/StoreModule.h"
#include "driver/FuzzTarget.h"

namespace FuzzEntryRecord {

// Texts that do not fit the record once written (invalid bytes read as
// replacement characters take three bytes each) come back cut.
bool Fits(const CString& text) { return EncodeUtf8(text).size() <= CProtocolItem::kMaxRecordText; }

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  for (int form : {0, 1}) {
    CMemFile file;
    file.Write(data, static_cast<UINT>(size));
    file.SeekToBegin();
    CProtocolItem item;
    if (!item.AusDateiLesen(file, form))
      continue;
    Fuzz::Check(file.GetPosition() <= size, "position beyond the input");
    CMemFile again;
    item.InDateiSchreiben(again, form);
    again.SeekToBegin();
    CProtocolItem back;
    Fuzz::Check(back.AusDateiLesen(again, form), "written record does not read back");
    Fuzz::Check(back.DefCode() == item.DefCode() && back.Priority() == item.Priority(),
                "numbers differ after writing");
    Fuzz::Check(!Fits(item.Label()) || back.Label() == item.Label(), "label differs after writing");
    Fuzz::Check(!Fits(item.Palvorn().Mode()) || back.Palvorn().Mode() == item.Palvorn().Mode(),
                "mode differs after writing");
  }
  return 0;
}

const Fuzz::CRegistration registration("entryrecord", FuzzOne, {}, 1024);

}  // namespace FuzzEntryRecord
