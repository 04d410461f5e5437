// The ".rdci" connection-info file: any bytes through the reading of an open
// file by both importers, the result database's and the data server's. A
// connection read writes a file that reads back to it; a refused file leaves
// a data-server connection as it was.
#include <framework/FrameworkCore.h>

#include <cwchar>

#include "ambrosk/settings/OstrelConnectionInfo.h"
#include "ambrosk/settings/ResultDbConnectionInfo.h"
#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "support/ScratchStream.h"

namespace FuzzRdci {

// The provider is a character buffer compared up to its terminator, so both buffers must hold one;
// FuzzOne checks the read connection's before it calls this. Label and provider are compared
// besides operator==, so a difference in either counts whatever the operator covers.
bool SameConnection(const CResultDbConnectionInfo& a, const CResultDbConnectionInfo& b) {
  return a == b && a.Label == b.Label && std::wcscmp(a.Provider, b.Provider) == 0;
}

bool SameOstrel(const COstrelConnectionInfo& a, const COstrelConnectionInfo& b) {
  return a == b && a.Label == b.Label && a.ServerUrl == b.ServerUrl && a.StrFactory() == b.StrFactory() &&
         a.StrLine() == b.StrLine();
}

void FuzzOstrel(FuzzSupport::CScratchStream& input, FuzzSupport::CScratchStream& output) {
  COstrelConnectionInfo info;
  // Known values go in first, so a refused import that had already overwritten a field shows up
  // against the copy taken next.
  info.Set(L"before", L"F0", L"L0");
  const COstrelConnectionInfo before = info;
  bool read = false;
  {
    CUnicodeFile file;
    read = info.JsonImport(FuzzSupport::AttachForRead(file, input.Rewind()));
  }
  if (!read) {
    Fuzz::Check(SameOstrel(info, before), "a refused file changed the connection");
    return;
  }
  // The URL is rebuilt on a copy, so info keeps what the import produced and can still be written
  // and compared below.
  COstrelConnectionInfo rebuilt = info;
  rebuilt.BuildServerUrl();
  Fuzz::Check(rebuilt.ServerUrl == info.ServerUrl, "the URL was not rebuilt from what was read");
  // An empty label passes only together with an empty line: label "" with line "L1" fails, both
  // empty passes.
  Fuzz::Check(!info.Label.IsEmpty() || info.Line.IsEmpty(), "an empty label was not derived");
  {
    CUnicodeFile file;
    Fuzz::Check(info.JsonWrite(FuzzSupport::AttachForWrite(file, output.Empty())), "a connection read does not write");
  }
  COstrelConnectionInfo again;
  {
    // The writing file object has gone out of scope by now; the same output stream is rewound and
    // read through a fresh one.
    CUnicodeFile file;
    Fuzz::Check(again.JsonImport(FuzzSupport::AttachForRead(file, output.Rewind())), "a file written does not read");
  }
  Fuzz::Check(SameOstrel(info, again), "a file written reads back to another connection");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  // Both streams are static and serve every call, so each use starts with Fill, Empty or Rewind to
  // drop the state the last one left.
  static FuzzSupport::CScratchStream input(L".in.rdci");
  static FuzzSupport::CScratchStream output(L".out.rdci");
  AfxSetMessageBoxSuppressed(true);
  // The bytes are stored once; each importer rewinds the stream and reads the same input from its
  // start.
  input.Fill(data, size);
  FuzzOstrel(input, output);
  CResultDbConnectionInfo info;
  bool read = false;
  {
    CUnicodeFile file;
    read = info.JsonImport(FuzzSupport::AttachForRead(file, input.Rewind()));
  }
  // This stands before the test of read, so it holds for refused files too. The terminator must be
  // among the first 40 characters, at index 39 at the latest.
  Fuzz::Check(std::wmemchr(info.Provider, L'\0', 40) != nullptr, "the provider ran past its buffer");
  if (!read)
    return 0;
  {
    CUnicodeFile file;
    // From here the output stream is used a second time; Empty comes first so that nothing
    // FuzzOstrel wrote is read back as part of this connection.
    Fuzz::Check(info.JsonWrite(FuzzSupport::AttachForWrite(file, output.Empty())), "a connection read does not write");
  }
  CResultDbConnectionInfo again;
  {
    CUnicodeFile file;
    Fuzz::Check(again.JsonImport(FuzzSupport::AttachForRead(file, output.Rewind())), "a file written does not read");
  }
  Fuzz::Check(SameConnection(info, again), "a file written reads back to another connection");
  return 0;
}

const Fuzz::CRegistration registration("rdci", FuzzOne,
                                       {"{", "}", "\"", ":", ",", "true", "false", "\"ResultDbConnectionSettings\"",
                                        "\"OstrelConnectionSettings\"", "\"Authentication\"", "\"Windows\"",
                                        "\"SQL Server\"", "\"Login1\"", "\"Login2\"", "\"Label\"", "\"Provider\"",
                                        "\"AllowedProviders\"", "\"ConnectionTimeout\"", "\"Encryption\"",
                                        "\"ServerName\"", "\"Factory\"", "\"Line\"", "\"UseHttps\""});

}  // namespace FuzzRdci
