// The production database's ".rdci" connection-info file: any bytes through
// the import's reading into a scratch settings object, with and without the
// time-outs. A refused file leaves the object as it was; what was read
// writes a file that reads back to the same settings.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "support/ScratchStream.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/connectioninfo/ConnectionInfoFile.h"

namespace FuzzRdciImport {

using ConnectionInfoFile::Result;

// Compares in groups, because not every field counts in every case: user and password only for
// login kind 0, the time-outs only when the file was asked to carry them. Differences in a skipped
// group are accepted.
void CheckSame(const CDatabaseConnectionData& a, const CDatabaseConnectionData& b, bool withTimeouts) {
  Fuzz::Check(a.ServerName() == b.ServerName() && a.DatabaseName() == b.DatabaseName(),
              "a file written reads back to another server or catalog");
  Fuzz::Check(a.Authentification() == b.Authentification(), "a file written reads back to another login kind");
  if (a.Authentification() == 0)
    Fuzz::Check(a.UserName() == b.UserName() && a.Password() == b.Password(),
                "a file written reads back to another login");
  if (withTimeouts)
    Fuzz::Check(a.ConnectionTimeout() == b.ConnectionTimeout() && a.CommandTimeout() == b.CommandTimeout(),
                "a file written reads back to other time-outs");
}

// One round trip: read into scratch, write what was read, read that into a second object and
// compare. It ends early when the input is refused or its login is too long to be written.
void FuzzMode(FuzzSupport::CScratchStream& input, FuzzSupport::CScratchStream& output, bool withTimeouts) {
  CDatabaseConnectionData scratch;
  // Both marks are taken before the reading, since a refusal is judged by comparing against them.
  const int version = scratch.Version();
  const CString connection = scratch.ConnectionString();
  ConnectionInfoFile::ReadOutcome outcome;
  // Starts as a value the check below rejects.
  Result result = Result::CannotOpen;
  {
    // The block ends the file object's life before its stream is used again; the two blocks
    // further down do the same.
    CUnicodeFile file;
    result = ConnectionInfoFile::Read(FuzzSupport::AttachForRead(file, input.Rewind()), withTimeouts, scratch, outcome);
  }
  Fuzz::Check(result == Result::Done || result == Result::NotJson || result == Result::NoSettings,
              "a reading gave a result it never names");
  if (result != Result::Done) {
    Fuzz::Check(scratch.Version() == version && scratch.ConnectionString() == connection,
                "a refused file changed the settings");
    return;
  }
  Fuzz::Check(scratch.Authentification() == 0 || scratch.Authentification() == 1, "an unknown login kind");
  // The flag is the one the first reading used, so writing and both readings agree on whether
  // time-outs belong to the file.
  ConnectionInfoFile::WriteRequest request{outcome.name, withTimeouts, scratch.ConnectionTimeout(),
                                           scratch.CommandTimeout()};
  Result written = Result::CannotWrite;
  {
    CUnicodeFile file;
    // The output stream is shared by both modes and all inputs. Emptying it keeps a short file
    // from being followed by the tail of a longer one.
    written = ConnectionInfoFile::Write(FuzzSupport::AttachForWrite(file, output.Empty()), scratch, request);
  }
  if (written == Result::LoginTooLong)
    return;
  Fuzz::Check(written == Result::Done, "settings read do not write");
  // A new object, so values from scratch can reach the comparison only through the file. The name
  // in the second outcome is not compared.
  CDatabaseConnectionData again;
  ConnectionInfoFile::ReadOutcome second;
  {
    CUnicodeFile file;
    Fuzz::Check(ConnectionInfoFile::Read(FuzzSupport::AttachForRead(file, output.Rewind()), withTimeouts, again,
                                         second) == Result::Done,
                "a file written does not read");
  }
  CheckSame(scratch, again, withTimeouts);
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.rdci");
  static FuzzSupport::CScratchStream output(L".out.rdci");
  // Filled once for both modes: FuzzMode rewinds the input itself before reading.
  input.Fill(data, size);
  FuzzMode(input, output, true);
  FuzzMode(input, output, false);
  return 0;
}

// The words keep their quotation marks, so a mutation can insert a whole JSON string at once.
const Fuzz::CRegistration registration("rdciimport", FuzzOne,
                                       {"ResultDbConnectionSettings", "\"Name\"", "\"Database\"", "\"Server\"",
                                        "\"Authentication\"", "\"Windows\"", "\"SQL Server\"", "\"Login1\"",
                                        "\"Login2\"", "\"ConnectionTimeout\"", "\"CommandTimeout\"", "{", "}",
                                        "\xEF\xBB\xBF"});

}  // namespace FuzzRdciImport
