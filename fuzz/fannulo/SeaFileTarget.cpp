// Sea files: a whole file read into a sea (plainly, as a named section, and
// merged into a sea that holds entries), its entries looked up, and the sea
// written back: the file it writes reads back and writes the same bytes.
// A list with a bad line is the exception the form allows: the lines behind
// the bad one are read as comments, so a continuation of the list further
// down, joined to it and written behind the bad line, reads back as comments.
// The reads are from a stream kept open for the run; one input in 16 is also
// written back and merged from a file.
#include <framework/FrameworkCore.h>

#include <string>
#include <vector>

#include "dovrane/LifetimeAction.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceSea.h"
#include "driver/FuzzTarget.h"
#include "support/FileBytes.h"
#include "support/FileRound.h"
#include "support/ScratchStream.h"

namespace FuzzSeaFile {

void LookUp(CResourceSea& sea) {
  CString identifier;
  POSITION position = sea.GetEntriesStartPosition();
  std::size_t named = 0;
  while (position) {
    CResourceEntry* entry = sea.GetNextEntry(identifier, position);
    Fuzz::Check(entry != nullptr && sea.FindEntry(identifier) != nullptr, "a listed entry is not found");
    Fuzz::Check(++named <= sea.NrLines(), "more named entries than lines");
    int number = 0;
    double real = 0;
    CString text;
    sea.LookupInt(lookup::read_only, identifier, number);
    sea.LookupDouble(lookup::read_only, identifier, real, 1);
    sea.LookupString(lookup::read_only, identifier, text, 2);
    wchar_t buffer[5];
    sea.LookupText(lookup::read_only, identifier, buffer, 5);
    int values[3] = {};
    std::size_t count = 3;
    sea.LookupIntVector(lookup::read_only, identifier, values, count);
    Fuzz::Check(count <= 3, "more integers than room for them");
  }
  Fuzz::Check(named == sea.NrEntries(), "the named entries do not match their count");
}

bool Read(CResourceSea& sea, FILE* stream, bool readOnly = false) {
  CUnicodeFile file;
  return sea.Create(&FuzzSupport::AttachForRead(file, stream), readOnly);
}

// Written back and read again: the second write gives the bytes of the first.
void WrittenBack(CResourceSea& sea, bool unicode, bool exact, FuzzSupport::CScratchStream& stream) {
  static Fuzz::CScratchFile scratch;
  static const std::wstring output = std::wstring(scratch.Path()) + L".sea";
  sea.SaveAsUnicode(unicode);
  if (!sea.SaveAs(output.c_str()))
    Fuzz::Fail("a sea that was read cannot be written");
  const std::vector<std::uint8_t> first = FuzzSupport::FileBytes(output.c_str());
  CResourceSea again(64);
  Fuzz::Check(Read(again, stream.Fill(first.data(), first.size())), "a sea written does not read back");
  again.SaveAsUnicode(sea.IsUnicodeFile());
  Fuzz::Check(again.SaveAs(output.c_str()), "a sea read back cannot be written");
  // A file of fewer than 4 bytes is an empty sea by the format (a lone ";"
  // line written as 3 bytes reads back as nothing).
  Fuzz::Check(!exact || first.size() < 4 || FuzzSupport::FileBytes(output.c_str()) == first,
              "a sea written reads back to other bytes");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream stream(L".in.sea");
  const bool fileRound = FuzzSupport::TakesFileRound(data, size);

  // Read plainly (and written back).
  {
    static bool damagedList = false;
    static const bool installed = [] {
      PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t* text) {
        if (wcsstr(text, L"Syntax error in resource list"))
          damagedList = true;
      });
      return true;
    }();
    (void)installed;
    damagedList = false;
    CResourceSea sea(64);
    if (!Read(sea, stream.Fill(data, size)))
      return 0;
    const bool exact = !damagedList;
    LookUp(sea);
    if (fileRound)
      WrittenBack(sea, !(size && data[0] == ';'), exact, stream);
  }
  // One section of the file.
  {
    CResourceSea section(64);
    section.SetSeaName(L"Zwei");
    section.SetFileSection(true);
    if (Read(section, stream.Fill(data, size), true))
      LookUp(section);
  }
  // Merged into a sea that holds entries of its own.
  if (fileRound) {
    static Fuzz::CScratchFile input;
    CResourceSea merged(64);
    merged.Create();
    merged.SetLine(L"Zahl", L"17");
    merged.SetLine(L"Module", L"{");
    merged.MergeFile(input.Write(data, size), size % 2 == 0);
    LookUp(merged);
  }
  return 0;
}

const Fuzz::CRegistration registration("seafile", FuzzOne,
                                       {"\r\n", ":\t", "\"", ": {\r\n", "}\t;-- ", "; ", "::::: Zwei\r\n",
                                        "::::: ", "\xEF\xBB\xBF", "Zahl:\t", "Module: {"});

}  // namespace FuzzSeaFile
