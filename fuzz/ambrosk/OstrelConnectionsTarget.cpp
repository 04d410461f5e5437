// Data-server connections in a sea: a sea text read through the list's lookup
// and through the single-connection lookup, scrambled and plain. The list
// ends with an active entry of its own, every connection read has its URL
// built from what was read, and what was read writes and reads back alike.
#include <framework/FrameworkCore.h>

#include "ambrosk/settings/OstrelConnectionInfo.h"
#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceSea.h"
#include "support/ConnectionLists.h"
#include "support/ScratchStream.h"

namespace FuzzOstrelConnections {

bool SameOstrelConnection(const COstrelConnectionInfo& a, const COstrelConnectionInfo& b) {
  return a == b && a.Label == b.Label && a.ServerUrl == b.ServerUrl;
}

bool UrlBuilt(const COstrelConnectionInfo& info) {
  COstrelConnectionInfo rebuilt = info;
  rebuilt.BuildServerUrl();
  return rebuilt.ServerUrl == info.ServerUrl && info.ConnectionStatus() == COstrelConnectionInfo::CnNotTested;
}

// A text that a sea value keeps whole: values of a list line are split at
// blanks unless quoted, and the sea's writer quotes them.
void CheckSingle(CResourceSea& sea, bool scrambled) {
  COstrelConnectionInfo info;
  info.SeaLookup(&sea, L"Ostrel", lookup::read_only, scrambled);
  Fuzz::Check(UrlBuilt(info), "a connection read has not its own URL");
  CResourceSea written;
  written.Create();
  info.SeaLookup(&written, L"Ostrel", lookup::write, scrambled);
  COstrelConnectionInfo again;
  again.SeaLookup(&written, L"Ostrel", lookup::read_only, scrambled);
  Fuzz::Check(SameOstrelConnection(info, again), "a connection written reads back to another one");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  CResourceSea sea;
  {
    CUnicodeFile file;
    if (!sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)), true))
      return 0;
  }
  COstrelConnectionInfoList list;
  list.SeaLookup(&sea, L"Ostrel", lookup::read_only);
  Fuzz::Check(list.GetCount() >= 1, "the list read is empty");
  Fuzz::Check(ActiveInConnectionList(list), "the list read has no active entry of its own");
  for (POSITION pos = list.GetHeadPosition(); pos;)
    Fuzz::Check(UrlBuilt(*list.GetNext(pos)), "a connection read has not its own URL");

  CResourceSea written;
  written.Create();
  list.SeaLookup(&written, L"Ostrel", lookup::write);
  COstrelConnectionInfoList again;
  again.SeaLookup(&written, L"Ostrel", lookup::read_only);
  Fuzz::Check(SameConnectionLists(list, again, SameOstrelConnection),
              "a list written reads back to other connections");
  Fuzz::Check(again.ActiveConnection() && list.ActiveConnection() &&
                  SameOstrelConnection(*again.ActiveConnection(), *list.ActiveConnection()),
              "the list read back has another active entry");

  CheckSingle(sea, true);
  CheckSingle(sea, false);
  return 0;
}

const Fuzz::CRegistration registration("ostrelconnections", FuzzOne,
                                       {"OstrelList: {", "}", "\"", "\t", ";", "OstrelExt:", "Ostrel:", " 1", " 0",
                                        "Factory", "localhost"});

}  // namespace FuzzOstrelConnections
