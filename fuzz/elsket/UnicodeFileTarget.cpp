// The text-file reader in its three encodings (UTF-16 and UTF-8 by their
// marks, 1252 without; once more forced to UTF-8), read to the end with every
// way of reading in turn and small buffers: texts stay inside the buffers
// and the reading ends.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <cwchar>

#include "elsket/UnicodeFile.h"
#include "driver/FuzzTarget.h"

namespace FuzzUnicodeFile {

constexpr size_t kSmall = 8;  // room for any character plus the zero, in either width

bool ReadOnce(CUnicodeFile& file, unsigned step) {
  wchar_t wide[kSmall];
  char narrow[kSmall];
  CString line;
  bool more = false;
  switch (step % 7) {
    case 0:
      more = file.ReadNextLine(wide, kSmall);
      Fuzz::Check(wmemchr(wide, L'\0', kSmall) != nullptr, "a wide line ran past its buffer");
      break;
    case 1:
      more = file.ReadNextLine(line);
      break;
    case 2:
      more = file.ReadNextLine(narrow, kSmall);
      Fuzz::Check(std::memchr(narrow, '\0', kSmall) != nullptr, "a narrow line ran past its buffer");
      break;
    case 3:
      more = file.ReadNextJsonItem(wide, kSmall);
      Fuzz::Check(wmemchr(wide, L'\0', kSmall) != nullptr, "a JSON item ran past its buffer");
      break;
    case 4:
      more = file.ReadUntilNext(L'"', wide, kSmall, true, step % 2 == 0);
      Fuzz::Check(wmemchr(wide, L'\0', kSmall) != nullptr, "a delimited text ran past its buffer");
      break;
    case 5:
      more = file.AdvanceUntilNext(step % 2 ? L'\x20AC' : L':', true);  // several bytes in UTF-8
      break;
    default: {
      wchar_t found = 0;
      more = file.AdvanceUntilNextNonSpace(&found);
      break;
    }
  }
  return more;
}

void ReadAll(const wchar_t* path, bool forceUtf8, std::size_t size) {
  CUnicodeFile file;
  Fuzz::Check(file.OpenForRead(path, false, forceUtf8), "the scratch file does not open");
  const unsigned coding = file.Coding();
  Fuzz::Check(coding == CUnicodeFile::CodePageUtf16 || coding == CUnicodeFile::CodePageUtf8 ||
                  coding == CUnicodeFile::CodePage1252 || coding == CUnicodeFile::CodePageAnsi,
              "the marks gave an unknown code page");
  // Every way of reading takes at least one unit or finds the end, except the
  // JSON item before a structure character: seven calls in turn move on.
  unsigned idle = 0;
  for (unsigned step = 0; idle < 7; ++step) {
    Fuzz::Check(step < 7 * (size + 4), "reading the file never ends");
    idle = ReadOnce(file, step) ? 0 : idle + 1;
  }
  file.Close();
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static Fuzz::CScratchFile scratch;
  const wchar_t* path = scratch.Write(data, size);
  ReadAll(path, false, size);
  ReadAll(path, true, size);
  return 0;
}

const Fuzz::CRegistration registration("unicodefile", FuzzOne, {"\xEF\xBB\xBF", "\xFF\xFE", "\r\n", "\xE2\x82\xAC"});

}  // namespace FuzzUnicodeFile
