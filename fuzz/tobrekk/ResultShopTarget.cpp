// The result shop's settings read from the seas: the first line of the input
// is the value part of "RetestProhibitionSettings" in the Application sea,
// the second that of "GlobalDebugVerbose" in the Messages sea. Reading the
// settings keeps every field it found and fills in only the missing ones.
#include <framework/FrameworkCore.h>

#include <string>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "tobrekk/engine/ResultShop.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"

namespace FuzzResultShop {

const wchar_t kEntry[] = L"RetestProhibitionSettings";

CResourceEntry& Entry(CResourceSea& sea, const wchar_t* name) {
  CResourceEntry* entry = sea.FindEntry(name);
  if (!entry)
    entry = sea.CreateEntry(name);
  Fuzz::Check(entry != nullptr, "no entry made");
  return *entry;
}

std::wstring Field(CResourceEntry& entry, std::size_t index) {
  const wchar_t* text = entry.EintragText(index);
  return text ? text : L"";
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static const bool ready = CSeaBase::ApplicationSea() != nullptr || CSeaBase::InitMemoryOnly();
  Fuzz::Check(ready, "no seas");
  const CString text = FuzzSupport::Latin1Text(data, size);
  const int feed = text.Find(L'\n');
  const CString settings = feed < 0 ? text : text.Left(feed);
  const CString verbose = feed < 0 ? CString() : text.Mid(feed + 1);

  CResourceEntry& entry = Entry(*CSeaBase::ApplicationSea(), kEntry);
  try {
    entry.SetSeaLine(settings);
    Entry(*CSeaBase::MessagesSea(), L"GlobalDebugVerbose").SetSeaLine(verbose);
  } catch (const CResourceSeaException&) {  // a line the sea refuses: nothing for the shop to read
    return 0;
  }
  const std::size_t fields = entry.NValues();
  const std::wstring limit = Field(entry, 0);
  const std::wstring name = Field(entry, 1);

  CResultShop shop;
  shop.GetParams();
  shop.OnInsertCandidate();
  Fuzz::Check(CSeaBase::ApplicationSea()->FindEntry(kEntry) == &entry, "the settings entry was replaced");
  Fuzz::Check(entry.NValues() == (fields < 2 ? 2 : fields), "fields were lost or added beyond the two");
  Fuzz::Check(Field(entry, 0) == (fields == 0 ? L"7" : limit), "the severity limit was changed");
  Fuzz::Check(Field(entry, 1) == (fields < 2 ? L"Test repetition prohibited" : name), "the retest text was changed");
  return 0;
}

const Fuzz::CRegistration registration("resultshop", FuzzOne, {"\n", " ", "\"", "7", "-1", "4294967296", ";", "1"});

}  // namespace FuzzResultShop
