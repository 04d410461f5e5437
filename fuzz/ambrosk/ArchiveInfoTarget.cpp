// The archive record of a measurement as the database hands it over, and the
// archive search folders of a sea list. The first byte picks the ident and
// the key, the next two the lengths of the ArchiveData rows and of the Files
// rows (fuzz/support/RecordingResult.h), the rest is a sea text. The name
// read stays within 259 characters, a failed read leaves no name, the
// offset fits 32 bits, no session is left begun, and the folders read write
// and read back alike.
#include <framework/FrameworkCore.h>

#include <algorithm>
#include <cwchar>

#include "ambrosk/connection/WunekDbConnection.h"
#include "ambrosk/services/ResultDbArchiveFileService.h"
#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "support/RecordingResult.h"
#include "support/ScratchStream.h"

namespace FuzzArchiveInfo {

struct Scripted {
  std::shared_ptr<db::CRecordingScript> script = std::make_shared<db::CRecordingScript>();
  CWunekDbConnection connection;
  Scripted() {
    db::CRecordingScript::Register(L"archiveinfo", script);
    db::CDriverTable::Set(L"MSOLEDBSQL", {{db::Dialect::None, true, L"Script=archiveinfo;"}});
    connection.OpenSqlServerDb(L"SRV", L"fuzz", L"sa", L"pw", false, 5, 30, CWunekDbConnection::ProviderMsOleDbSql,
                               nullptr, nullptr);
  }
};

Scripted& Database() {
  // Opened once for the whole run, never closed.
  static Scripted* scripted = new Scripted;
  return *scripted;
}

void FuzzRecord(const std::uint8_t* data, std::size_t size, std::size_t recordBytes, std::size_t fileBytes,
                std::uint8_t pick) {
  Scripted& database = Database();
  Fuzz::Check(database.connection.Connected(), "the scripted connection did not open");
  FuzzSupport::CResultBytes record(data, recordBytes);
  FuzzSupport::CResultBytes file(data + recordBytes, fileBytes);
  database.script->rules.clear();
  database.script->Answer(L"[dbo].[ArchiveData]", record.Result());
  database.script->Answer(L"dbo.Files", file.Result());

  CResultDbArchiveFileService service;
  const int ident = pick & 0x0F;
  const int key = (pick & 0x80) ? -1 : (pick >> 4);
  const bool found = service.GetArchiveInfo(&database.connection, ident, key);
  Fuzz::Check(std::wcslen(service.ArchivName()) <= 259, "the archive name ran past 259 characters");
  Fuzz::Check(service.StartImFile() <= 0xFFFFFFFFull, "the offset is wider than its 32 bits");
  Fuzz::Check(found || service.ArchivName()[0] == 0, "a failed read left a name");
  Fuzz::Check(!database.connection.SessionOpen(), "a session was left begun");
}

void FuzzFolders(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.sea");
  CResourceSea sea;
  {
    CUnicodeFile file;
    if (!sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)), true))
      return;
  }
  CResourceList list(static_cast<const CResourceSea*>(&sea), L"ArchivSuchpfade");
  CResultDbArchiveFileService service;
  service.ArchivSuchpfadHinzunehmen(L"C:\\before");
  const std::int64_t count = service.ArchivSuchpfadeLookup(list, 1);
  Fuzz::Check(count == static_cast<std::int64_t>(list.NrElements()), "not one folder per line");
  Fuzz::Check(!service.IsModified(), "reading left the list modified");

  CResourceSea written;
  written.Create();
  CResourceList out(&written, L"ArchivSuchpfade");
  Fuzz::Check(service.ArchivSuchpfadeLookup(out, 2) == count, "writing changed the count");
  CResultDbArchiveFileService again;
  Fuzz::Check(again.ArchivSuchpfadeLookup(out, 1) == count, "the folders written read back to another count");
  POSITION a = service.ArchivSuchpfade().GetHeadPosition();
  POSITION b = again.ArchivSuchpfade().GetHeadPosition();
  while (a && b)
    Fuzz::Check(service.ArchivSuchpfade().GetNext(a) == again.ArchivSuchpfade().GetNext(b),
                "a folder written reads back as another");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size < 3)
    return 0;
  const std::uint8_t pick = data[0];
  std::size_t recordBytes = std::min<std::size_t>(data[1], size - 3);
  std::size_t fileBytes = std::min<std::size_t>(data[2], size - 3 - recordBytes);
  const std::uint8_t* rest = data + 3;
  FuzzRecord(rest, size - 3, recordBytes, fileBytes, pick);
  FuzzFolders(rest + recordBytes + fileBytes, size - 3 - recordBytes - fileBytes);
  return 0;
}

const Fuzz::CRegistration registration("archiveinfo", FuzzOne, {"ArchivSuchpfade:", "{", "}", "\"", ",", "\\"});

}  // namespace FuzzArchiveInfo
