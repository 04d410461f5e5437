// The info store with its test-run and component info children read from
// memory with the exception switch off and on: a read ends inside the input,
// keys, values and widths keep their limits, and what was read writes and
// reads back the same infos, components and records.
#include <framework/FrameworkCore.h>

#include <cwchar>

#include "StoreFuzzing.h"
#include "varnholt/format/InfoStore.h"

namespace FuzzInfoStore {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FuzzStores::ReadWriteBack<CGtrInfoStore>(
      data, size, L"InfoStore", [](CGtrInfoStore& store) { store.ZusatzInfoSetzen(L"Earlier", L"x"); },
      [](CGtrInfoStore& store) {
        CString key, value;
        const CMapStringToString& infos = store.ZusatzInfos();
        for (POSITION p = infos.GetStartPosition(); p;) {
          infos.GetNextAssoc(p, key, value);
          Fuzz::Check(key.GetLength() <= 199 && value.GetLength() <= 499, "info over its limits");
          Fuzz::Check(store.ZusatzInfoLen(key) <= 500, "width over 500");
        }
        const CPrueflaufInfoChunk& run = *store.PrueflaufInfoChunk();
        Fuzz::Check(run.DimensionCount() <= 6, "more than six dimensions");
        for (unsigned i = 0; i < run.MarathonModeInfos().Count(); ++i)
          Fuzz::Check(std::wcslen(run.MarathonModeInfos()[i]->name) <= 127, "mode name over 127");
        const CComponentInfoChunk& parts = *store.ComponentInfoChunk();
        for (unsigned i = 0; i < parts.Count(); ++i)
          Fuzz::Check(std::wcslen(parts.Entry(i).description) <= 127, "component text over 127");
      },
      [](CGtrInfoStore& back, CGtrInfoStore& store) {
        // A key read as "a::" comes back as "a:", then as "a": keys may merge.
        Fuzz::Check(back.ZusatzInfos().GetCount() <= store.ZusatzInfos().GetCount(), "infos grew on the way back");
        Fuzz::Check(back.Serial() == store.Serial(), "serial differs");
        Fuzz::Check(back.KommentarName() == store.KommentarName(), "comment name differs");
        Fuzz::Check(back.ComponentInfoChunk()->Count() == store.ComponentInfoChunk()->Count(),
                    "component count differs");
        Fuzz::Check(back.PrueflaufInfoChunk()->MarathonModeInfos().Count() ==
                        store.PrueflaufInfoChunk()->MarathonModeInfos().Count(),
                    "mode info count differs");
      },
      true, true);
  return 0;
}

const Fuzz::CRegistration registration("infostore", FuzzOne, {"GtIS", "PrlI", "CmpI"}, 2048);

}  // namespace FuzzInfoStore
