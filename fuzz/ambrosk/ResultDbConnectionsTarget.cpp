// A connection list in a sea: a sea text with list lines and the old keys,
// read only through the list's lookup. The list ends with an active entry,
// and the list written and read again holds equal connections.
#include <framework/FrameworkCore.h>

#include <cwchar>

#include "ambrosk/settings/ResultDbConnectionInfo.h"
#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceSea.h"
#include "support/ConnectionLists.h"
#include "support/ScratchStream.h"

namespace FuzzResultDbConnections {

bool SameResultDbConnection(const CResultDbConnectionInfo& x, const CResultDbConnectionInfo& y) {
  return x == y && x.Label == y.Label && std::wcscmp(x.Provider, y.Provider) == 0;
}

// A user name holding "*" does not survive a list line: the joined login
// splits at its first "*".
bool UserNamesJoinable(const CResultDbConnectionInfoList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;)
    if (list.GetNext(pos)->UserName.Find(L'*') >= 0)
      return false;
  return true;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  CResourceSea sea;
  {
    CUnicodeFile file;
    if (!sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)), true))
      return 0;
  }
  CResultDbConnectionInfoList list;
  list.SeaLookup(&sea, L"ResultDb", lookup::read_only);
  Fuzz::Check(ActiveInConnectionList(list), "the list read has no active entry of its own");

  CResourceSea written;
  written.Create();
  list.SeaLookup(&written, L"ResultDb", lookup::write);
  CResultDbConnectionInfoList again;
  again.SeaLookup(&written, L"ResultDb", lookup::read_only);
  Fuzz::Check(ActiveInConnectionList(again), "the list read back has no active entry of its own");
  Fuzz::Check(!UserNamesJoinable(list) || SameConnectionLists(list, again, SameResultDbConnection),
              "a list written reads back to other connections");
  return 0;
}

const Fuzz::CRegistration registration("resultdbconnections", FuzzOne,
                                       {"ResultDbList: {", "}", "\"", "\t", "SQL-DbConnection_HashtagInfo:",
                                        "SQL-DbConnection_ConnectionString:", "Data Source=", "Initial Catalog=",
                                        "Integrated Security", ";", "*"});

}  // namespace FuzzResultDbConnections
