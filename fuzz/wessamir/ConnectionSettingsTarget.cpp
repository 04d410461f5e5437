// Connection settings in the Application sea: a sea text read into a named
// settings object and into a list. What was read, written and read again
// gives equal settings; no login is ever stored in plain text.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "support/ScratchStream.h"
#include "wessamir/access/DatabaseConnectionData.h"

namespace FuzzConnectionSettings {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  static const bool ready = CSeaBase::ApplicationSea() != nullptr || CSeaBase::InitMemoryOnly();
  Fuzz::Check(ready, "no Application sea");
  CResourceSea& sea = *CSeaBase::ApplicationSea();
  CUnicodeFile file;
  sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)));

  CDatabaseConnectionData settings(L"Db");
  Fuzz::Check(settings.Authentification() == 0 || settings.Authentification() == 1,
              "the authentication kind is not the one the connection string says");
  settings.LookupSave();
  Fuzz::Check(!sea.HasEntry(L"Db_ConnectionString") && !sea.HasEntry(L"Db_UserName") &&
                  !sea.HasEntry(L"Db_Password"),
              "a legacy plain key survived the write");
  CDatabaseConnectionData again(L"Db");
  Fuzz::Check(again == settings, "settings written read back to others");

  CDatabaseConnectionDataList list(L"DbList");
  for (const auto& entry : list)
    Fuzz::Check(entry.settings != nullptr, "a list entry without settings");
  CDatabaseConnectionData* added = list.AddNewEntry(L"fuzz-new-entry");
  Fuzz::Check(added != nullptr || list.GetEntry(L"fuzz-new-entry") != nullptr, "a new entry was not added");
  list.SetCurrent(L"fuzz-new-entry");
  CDatabaseConnectionDataList reread(L"DbList");
  // An entry of that name that is not a list takes no lines.
  Fuzz::Check(!sea.IsListEntry(L"DbList") || reread.GetCurrent() != nullptr,
              "the list read back lost its active entry");
  return 0;
}

const Fuzz::CRegistration registration("connectionsettings", FuzzOne,
                                       {"Db_HashtagInfo:", "Db_Authentification:", "Db_ConnectionString:",
                                        "Db_UserName:", "Db_Password:", "Db_ConnectionAndCommandTimeout:",
                                        "DbList: {", "}", "DbList_Current:", "DbList_0_HashtagInfo:", "\"", "\t",
                                        "Data Source=", "Initial Catalog=", "Integrated Security", ";", "="});

}  // namespace FuzzConnectionSettings
