// Keys in sea entries ("Name: 1 2 3 4 5 6", masked keys "Name: mask ids"),
// read from a sea file (a stream kept open for the run) into the Application
// sea: plain keys by name and by lookup mode, masked keys from the entry and
// by name. A masked key keeps a mask of its six elements and says how many
// fields it used.
#include <framework/FrameworkCore.h>

#include <vector>

#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "fannulo/SeaLookup.h"
#include "undrava/Clavis.h"
#include "undrava/MaskedClavis.h"
#include "driver/FuzzTarget.h"
#include "support/ScratchStream.h"

namespace FuzzClavisSea {

void CheckMasked(const CMaskedClavis& key, int fields) {
  Fuzz::Check((key.Mask() & ~static_cast<unsigned>(CMaskedClavis::default_mask)) == 0,
              "a masked key took a mask beyond its elements");
  Fuzz::Check(fields >= 1 && fields <= 1 + static_cast<int>(CMaskedClavis::N), "a masked key used too many fields");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  static const bool ready = CSeaBase::ApplicationSea() != nullptr || CSeaBase::InitMemoryOnly();
  Fuzz::Check(ready, "no Application sea");
  CResourceSea& sea = *CSeaBase::ApplicationSea();
  CUnicodeFile file;
  sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)));

  std::vector<CString> names{L"Key", L"Missing-Key"};
  CString identifier;
  for (POSITION position = sea.GetEntriesStartPosition(); position && names.size() < 64;) {
    sea.GetNextEntry(identifier, position);
    names.push_back(identifier);
  }
  for (const CString& name : names) {
    CClavis plain(9, 9, 9, 9, 9, 9);
    plain.ReadSea(name);
    CClavis looked(1, 2, 3, 4, 5, 6);
    looked.SeaLookup(lookup::read_only, name);

    CMaskedClavis masked;
    CheckMasked(masked, masked.Read(name, sea));
    if (CResourceEntry* entry = sea.FindEntry(name)) {
      CMaskedClavis fromEntry(0);
      CheckMasked(fromEntry, fromEntry.Read(*entry));
    }
    // Reading with a created entry writes the key's values.
    CClavis created(7, -1, 7, -1, 7, -1);
    created.SeaLookup(lookup::read, name);
  }
  return 0;
}

const Fuzz::CRegistration registration("clavissea", FuzzOne, {":\t", " ", "-1", "63", "2147483647", "\r\n", "{", "}"});

}  // namespace FuzzClavisSea
