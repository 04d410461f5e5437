// The ".rdci" connection-info file: any bytes through the import's reading of
// an open file. A connection read writes a file that reads back to it.
#include <framework/FrameworkCore.h>

#include <cwchar>

#include "ambrosk/settings/ResultDbConnectionInfo.h"
#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "support/ScratchStream.h"

namespace FuzzRdci {

bool SameConnection(const CResultDbConnectionInfo& a, const CResultDbConnectionInfo& b) {
  return a == b && a.Label == b.Label && std::wcscmp(a.Provider, b.Provider) == 0;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.rdci");
  static FuzzSupport::CScratchStream output(L".out.rdci");
  AfxSetMessageBoxSuppressed(true);
  CResultDbConnectionInfo info;
  bool read = false;
  {
    CUnicodeFile file;
    read = info.JsonImport(FuzzSupport::AttachForRead(file, input.Fill(data, size)));
  }
  Fuzz::Check(std::wmemchr(info.Provider, L'\0', 40) != nullptr, "the provider ran past its buffer");
  if (!read)
    return 0;
  {
    CUnicodeFile file;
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
                                        "\"AllowedProviders\"", "\"ConnectionTimeout\"", "\"Encryption\""});

}  // namespace FuzzRdci
