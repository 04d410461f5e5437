// The id/name service's nine sea lists read from a sea text into a service
// that knows a small data base: every id bound is a real id, parameter keys
// keep their instrument mark, and what was read, written into a sea and read
// again into a copy changes nothing.
#include <framework/FrameworkCore.h>

#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceSea.h"
#include "varnholt/index/ArchivIdNameService.h"
#include "driver/FuzzTarget.h"
#include "support/ScratchStream.h"

namespace FuzzIdNameSea {

using Service = CArchivIdNameService;

// Built once, on the first call, and handed out as const. FuzzOne copies it for each input, so the
// ids here are the known starting point of every run.
const Service& DataBase() {
  static const Service base = [] {
    Service s;
    s.InitIdNameMap(Service::catMode, {{0, L"Any"}, {1, L"Run-up"}});
    s.InitIdNameMap(Service::catInstrument, {{2001, L"Order"}, {2500, L"FFT"}});
    s.InitIdNameMap(Service::catChannel, {{10, L"K1"}});
    s.InitIdNameMap(Service::catLocation, {{20, L"Input"}});
    s.InitIdNameMap(Service::catParameter, {{30, L"Level"}, {31, L"Peak"}});
    s.InitIdNameMap(Service::catSensor, {{40, L"S1"}});
    s.InitIdNameMap(Service::catType, {{50, L"Gear"}});
    s.InitIdNameMap(Service::catBench, {{60, L"Bench"}});
    // Ties parameter 30 to instrument 2001 and parameter 31 to 2500. These ids have to match the
    // catParameter and catInstrument lists above.
    s.InitInstParamMap({{30, {2001, L"Level"}}, {31, {2500, L"Peak"}}});
    return s;
  }();
  return base;
}

bool SameTables(const Service& a, const Service& b) {
  for (int c = 0; c < Service::kCategories; ++c)
    if (a.IdNameMap(c) != b.IdNameMap(c) || a.NameIdMap(c) != b.NameIdMap(c))
      return false;
  if (a.TamrelMap().size() != b.TamrelMap().size())
    return false;
  // The sizes are equal here, so j cannot run past its end while i walks. The mapped values are
  // pointers, so the texts behind them are compared element by element.
  for (auto i = a.TamrelMap().begin(), j = b.TamrelMap().begin(); i != a.TamrelMap().end(); ++i, ++j)
    for (int e = 0; e < CStringClavis::kElements; ++e)
      if (!(i->first == j->first) || (*i->second)[e] != (*j->second)[e])
        return false;
  return true;
}

void CheckTables(const Service& service) {
  for (int c = 0; c < Service::kCategories; ++c) {
    for (const auto& [id, name] : service.IdNameMap(c))
      Fuzz::Check(id != -1, "a main name of id -1");
    for (const auto& [name, id] : service.NameIdMap(c)) {
      Fuzz::Check(id != -1, "a name bound to id -1");
      // The search starts at index 1, so at least one character must stand before the mark:
      // "Order»Level" gives 5, while "»Level" gives -1 and fails.
      if (c == Service::catParameter)
        Fuzz::Check(name.Find(L'\x00BB', 1) >= 1, "a parameter key without its instrument");
    }
  }
  for (const auto& [key, texts] : service.TamrelMap()) {
    Fuzz::Check(key.Mode() == -1 && texts->Mode().IsEmpty(), "an assignment keyed with a mode");
    CStringClavis names;
    // Only the success of the lookup counts; the texts it puts into names are not compared.
    Fuzz::Check(service.GetTamrelNames(key, names), "an assignment not found by its key");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream stream(L".in.sea");
  CResourceSea sea(64);
  CUnicodeFile file;
  if (!sea.Create(&FuzzSupport::AttachForRead(file, stream.Fill(data, size)), true))
    return 0;

  Service service(DataBase());
  service.ResSeaImport(&sea, L"Arc");
  CheckTables(service);
  // With an empty input the limit is 0, so this also requires that the data base brings no
  // assignments of its own.
  Fuzz::Check(service.TamrelMap().size() <= size, "more assignments than bytes");

  // Written and read back into a copy: nothing changes.
  CResourceSea out(64);
  out.Create();
  service.ResSeaExport(&out, L"Arc");
  Service again(service);
  // The copy already holds the tables of service, so this import must neither add an entry nor
  // alter one.
  again.ResSeaImport(&out, L"Arc");
  Fuzz::Check(SameTables(service, again), "the lists written read back to other tables");
  return 0;
}

// The list names begin with "Arc-" to go with the name given to the import. 2001 and 2500 are the
// instrument ids of DataBase, and "\xC2\xBB" is the UTF-8 form of the mark that CheckTables looks
// for.
const Fuzz::CRegistration registration("idnamesea", FuzzOne,
                                       {"\r\n", ": {\r\n", "}\r\n", "\t", "\"", "\xC2\xBB", "Arc-Modes",
                                        "Arc-Instruments", "Arc-Locations", "Arc-Channels", "Arc-Parameters",
                                        "Arc-Sensors", "Arc-Types", "Arc-Benches", "Arc-TamrelPalvorn", "2001",
                                        "2500", "-1", "\xEF\xBB\xBF"});

}  // namespace FuzzIdNameSea
