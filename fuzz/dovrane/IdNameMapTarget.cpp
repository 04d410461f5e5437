// The id/name map's file form, read from memory into a map that already
// holds entries: a refused form leaves them as they were, an accepted one
// is written and read back to the same pairs.
#include <framework/FrameworkCore.h>

#include "dovrane/IdNameDoubleMap.h"
#include "driver/FuzzTarget.h"

namespace FuzzIdNameMap {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  CIdNameDoubleMap map;
  map.insert(1, L"one");
  map.insert(7, L"seven");
  const CIdNameDoubleMap before(map);
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  try {
    map.from_file(file);
  } catch (CFileException* error) {
    error->Delete();
    Fuzz::Check(map.TheIdNameMap() == before.TheIdNameMap() && map.TheNameIdMap() == before.TheNameIdMap(),
                "a refused form changed the map");
    return 0;
  }
  for (const auto& [name, id] : map.TheNameIdMap())
    Fuzz::Check(map.knows_id(id) && map.get_name(id) == name, "a name looks up an id that does not carry it");

  CMemFile written;
  map.to_file(written);
  written.SeekToBegin();
  CIdNameDoubleMap again;
  again.from_file(written);
  Fuzz::Check(again.TheIdNameMap() == map.TheIdNameMap(), "the map written does not read back to the same pairs");
  return 0;
}

const Fuzz::CRegistration registration("idnamemap", FuzzOne);

}  // namespace FuzzIdNameMap
