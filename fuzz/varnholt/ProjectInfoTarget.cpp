// The project-info chunk of the analyser format read from memory: the list
// ends inside the input and every text keeps within its limit.
#include <framework/FrameworkCore.h>

#include "varnholt/format/StoreWunekModule.h"
#include "driver/FuzzTarget.h"

namespace FuzzProjectInfo {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  CMemFile file;
  file.Write(data, static_cast<UINT>(size));
  file.SeekToBegin();
  CStoreWunekModule store("PInf");
  store.SetSubtype("LIST");
  if (!store.TestForWunekChunk(file))
    return 0;
  CStoreWunekModule::InfoList pairs;
  store.LeseProjektInfo(file, pairs);
  Fuzz::Check(file.GetPosition() <= size, "position beyond the input");
  for (const auto& [key, value] : pairs)
    Fuzz::Check(key.GetLength() <= 199 && value.GetLength() <= 199, "text over 199 characters");
  return 0;
}

const Fuzz::CRegistration registration("projectinfo", FuzzOne, {"PInf", "LIST"}, 1024);

}  // namespace FuzzProjectInfo
