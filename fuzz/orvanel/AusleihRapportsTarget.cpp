// The Rapports a project borrows from another project's Rapport store: the
// input is read as a sea file and listed twice. Every listed name must be
// in the borrowed form (no blank, no colon), carry the project, keep the
// store's order, and the two listings must agree; no more can be listed
// than the store has lines.
#include <framework/FrameworkCore.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <utility>

#include "elsket/UnicodeFile.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "orvanel/archive/ProjektAusleihen.h"
#include "driver/FuzzTarget.h"
#include "support/ScratchStream.h"

namespace FuzzAusleihRapports {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream stream(L".ausleihrapports.sea");
  static const bool quiet = [] {
    PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t*) {});
    return true;
  }();
  (void)quiet;

  CResourceSea sea(64);
  CUnicodeFile file;
  if (!sea.Create(&FuzzSupport::AttachForRead(file, stream.Fill(data, size)), true))
    return 0;
  std::size_t lines = 0;
  {
    const CResourceSea& reading = sea;
    CResourceList list(&reading, L"Rapports");
    for (bool more = list.GotoHead(); more; more = list.GotoNext())
      ++lines;
  }

  const CString project = L"C:\\Projekte\\B.bse";
  std::list<std::pair<CString, CString>> first{{L"earlier", L"other"}};
  const int count = Ausleihen::RapportsAuflisten(sea, project, first);
  Fuzz::Check(count >= 0 && static_cast<std::size_t>(count) <= lines, "more Rapports listed than the store has");
  Fuzz::Check(first.size() == static_cast<std::size_t>(count) + 1, "the count is not what was appended");
  Fuzz::Check(first.front().first == L"earlier", "an earlier entry was changed");
  for (auto it = std::next(first.begin()); it != first.end(); ++it) {
    Fuzz::Check(it->second == project, "a Rapport without its project");
    Fuzz::Check(it->first.Find(L' ') < 0 && it->first.Find(L':') < 0, "a name not in the borrowed form");
  }

  // Reading leaves the store as it was: a second listing is the same.
  std::list<std::pair<CString, CString>> second;
  Fuzz::Check(Ausleihen::RapportsAuflisten(sea, project, second) == count, "a second listing counts otherwise");
  Fuzz::Check(std::equal(second.begin(), second.end(), std::next(first.begin())),
              "a second listing differs");
  return 0;
}

const Fuzz::CRegistration registration("ausleihrapports", FuzzOne,
                                       {"\r\n", ": {\r\n", "}\r\n", "\t", " ", ":", "\"", "Rapports", "-Optionen",
                                        ">", "_"});

}  // namespace FuzzAusleihRapports
