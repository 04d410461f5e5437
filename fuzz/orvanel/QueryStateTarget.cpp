// The query dialog's stored state from a sea: the input is read as a sea
// file, every list in it is read as the measurement-list columns and every
// entry as an id/name selection over a fixed set of pairs. The column count
// never changes, the selected pairs are available ones, and what was read
// writes back and reads the same.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "orvanel/db/IdNamePairSelection.h"
#include "orvanel/db/TirrelColumnConfig.h"
#include "support/ScratchStream.h"

#include <algorithm>
#include <vector>

namespace FuzzQueryState {

const wchar_t kAgain[] = L"QueryState-Again";

// Names as the result database may hold them: blanks, quotes, the
// wildcard, an empty name, one id twice.
const CIdNamePairList& Available() {
  static const CIdNamePairList pairs = [] {
    CIdNamePairList list;
    const std::pair<int, const wchar_t*> items[] = {
        {1, L"A"}, {2, L"B b"}, {3, L"\"q\""}, {-1, L"*"}, {7, L""}, {2, L"B"}, {-2147483647 - 1, L"min"}};
    for (const auto& [id, name] : items)
      list.emplace_back(id, name, CMember::Bench());
    return list;
  }();
  return pairs;
}

bool SamePairs(const CIdNamePairList& a, const CIdNamePairList& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const CIdNamePair& x, const CIdNamePair& y) {
           return x.ID() == y.ID() && x.Name() == y.Name() && x.Member() == y.Member();
         });
}

void CheckColumns(CResourceSea& sea, const CString& key, unsigned count) {
  CTirrelColumnConfig config(count);
  CResourceList list(&sea, key);
  config.ReadFromList(list);
  Fuzz::Check(config.Count() == count, "reading changed the column count");
  Fuzz::Check(config.CountAdditional() <= count, "more additional columns than columns");
  CResourceList again(&sea, kAgain);
  config.WriteToList(again);
  Fuzz::Check(again.NrElements() == count, "not one line per column written");
  CTirrelColumnConfig reread(count);
  CResourceList readAgain(&sea, kAgain);
  reread.ReadFromList(readAgain);
  Fuzz::Check(reread == config, "the columns written and read again differ");
  sea.Delete(kAgain);
}

void CheckSelection(CResourceSea& sea, const CString& key) {
  CIdNamePairSelection selection(Available(), key);
  for (const CIdNamePair& pair : selection.Selected())
    Fuzz::Check(std::any_of(Available().begin(), Available().end(),
                            [&](const CIdNamePair& a) { return a.ID() == pair.ID() && a.Name() == pair.Name(); }),
                "a selected pair is not available");
  Fuzz::Check(selection.GetSummaryText().GetLength() <= CIdNamePairSelection::kMaxSummary, "the summary is too long");
  sea.Delete(kAgain);
  {
    CIdNamePairSelection writer(Available(), kAgain);
    writer.SetSelected(selection.Selected());
  }
  // As many selected as available is stored as "all".
  CIdNamePairSelection reread(Available(), kAgain);
  Fuzz::Check(SamePairs(reread.Selected(), selection.AllSelected() ? Available() : selection.Selected()),
              "the selection written and read again differs");
  reread.SetSelected(Available());
  // Leave the input's entry as it was read.
  selection.SetSelected(Available());
  selection.SetAvailable(Available());
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".query.sea");
  static const bool ready = CSeaBase::ApplicationSea() != nullptr || CSeaBase::InitMemoryOnly();
  Fuzz::Check(ready, "no Application sea");
  CResourceSea& sea = *CSeaBase::ApplicationSea();
  CUnicodeFile file;
  sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)));

  std::vector<CString> keys;
  CString identifier;
  for (POSITION position = sea.GetEntriesStartPosition(); position && keys.size() < 64;) {
    sea.GetNextEntry(identifier, position);
    if (!identifier.IsEmpty() && identifier != kAgain)
      keys.push_back(identifier);
  }
  for (const CString& key : keys) {
    if (sea.IsListEntry(key)) {
      CheckColumns(sea, key, 8);
      CheckColumns(sea, key, 3);
    }
    CheckSelection(sea, key);
  }
  return 0;
}

const Fuzz::CRegistration registration("querystate", FuzzOne,
                                       {"Standard_TirrDlg_Columns: {", "}", "\"", "\t", "\n", "12368", "12369",
                                        "12370", "-1", "*", "2147483648", "B b", "\"q\""});

}  // namespace FuzzQueryState
