// A sea's bytes read as the list of channel-key tuples: every tuple carries
// the five kinds in order; written back and read again it gives the same
// list; the member lists it gives are sorted, distinct and of the kind asked,
// the wildcard where its id sorts.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "support/ScratchStream.h"
#include "wessamir/tables/IdNamePair.h"

#include <iterator>

namespace FuzzPalvornList {

void CheckMemberList(const CIdNamePalvornList& list, CMember member, const CIdNamePairList& filter, bool wildcard) {
  CIdNamePairList output{CIdNamePair(12345, L"stale", member)};
  list.GetMemberList(output, member, filter, wildcard);
  for (const CIdNamePair& pair : output)
    Fuzz::Check(pair.Member() == member, "a member list holds a pair of another kind");
  for (auto it = output.begin(); it != output.end() && std::next(it) != output.end(); ++it)
    Fuzz::Check(*it < *std::next(it), "a member list is not sorted and distinct");
  // In pair order the wildcard follows only pairs that order before it.
  if (wildcard) {
    const CIdNamePair any = CIdNamePair::CreateWildcard(member);
    bool found = false;
    for (const CIdNamePair& pair : output) {
      if (pair == any) {
        found = true;
        break;
      }
      Fuzz::Check(pair < any, "a pair that orders after the wildcard precedes it");
    }
    Fuzz::Check(found, "the asked wildcard is missing");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  // Another target of the program may have made the seas already.
  static const bool ready = CSeaBase::ApplicationSea() != nullptr || CSeaBase::InitMemoryOnly();
  Fuzz::Check(ready, "no Application sea");
  CResourceSea& sea = *CSeaBase::ApplicationSea();
  CUnicodeFile file;
  sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)));

  CIdNamePalvornList list;
  list.ReadFromSea(L"ChannelKeys");
  const CMember kinds[] = {CMember::Mode(), CMember::Channel(), CMember::Location(), CMember::Instrument(),
                           CMember::Parameter()};
  for (const CIdNamePalvorn& tuple : list)
    for (int i = 0; i < CIdNamePalvorn::kPairs; ++i)
      Fuzz::Check(tuple.Pair(i).Member() == kinds[i], "a tuple's pair has the wrong kind");

  list.WriteToSea(L"ChannelKeysAgain");
  CIdNamePalvornList again;
  again.ReadFromSea(L"ChannelKeysAgain");
  Fuzz::Check(again == list, "the tuples written and read again differ");

  CheckMemberList(list, CMember::Channel(), {}, true);
  if (!list.empty()) {
    const CIdNamePair mode = list.front().GetMember(CMember::Mode());
    CheckMemberList(list, CMember::Parameter(), {mode}, false);
    CIdNamePairList channels;
    list.GetMemberList(channels, CMember::Channel(), {mode}, false);
    Fuzz::Check(!channels.empty(), "the first tuple does not match its own mode");
  }
  return 0;
}

const Fuzz::CRegistration registration("palvornlist", FuzzOne,
                                       {"ChannelKeys: {", "}", "\"", "\t", "\n", "-1", "*", "2147483648", "0x"});

}  // namespace FuzzPalvornList
