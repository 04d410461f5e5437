// The Rapport store from a Rapport sea: the input is read as a sea file and
// then through the store's reading (version check with its box answered,
// the "Rapports" list, every Rapport, "GlobalDefs"), twice into one store
// as a second load does. Numbers must stay unique, one Rapport must come of
// each listed line, and the global definitions must have names of their own.
#include <framework/FrameworkCore.h>

#include <set>

#include "elsket/UnicodeFile.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "orvanel/rapport/Rapport.h"
#include "orvanel/rapport/RapportSpeicher.h"
#include "driver/FuzzTarget.h"
#include "support/ScratchStream.h"

namespace FuzzRapportStore {

void CheckStore(const CRapportListe& store, std::size_t listed, std::set<int>& numbers) {
  Fuzz::Check(store.Rapports().size() == listed, "not one Rapport for each listed line");
  for (const CRapport* rapport : store.Rapports()) {
    Fuzz::Check(numbers.insert(rapport->m_Nummer).second, "a number was given twice");
    Fuzz::Check(rapport->m_Liste == &store, "a Rapport does not know its store");
    Fuzz::Check(!rapport->m_Geaendert, "a Rapport just read counts as changed");
    Fuzz::Check(store.RapportFinden(rapport->m_Name) != nullptr, "a Rapport is not found by its name");
  }
}

void CheckGlobals(const CParameterListe& globals) {
  for (std::size_t i = 0; i < globals.size(); ++i)
    for (std::size_t j = i + 1; j < globals.size(); ++j)
      Fuzz::Check(globals[i].m_Name != globals[j].m_Name, "a global definition is there twice");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream stream(L".rapportstore.sea");
  // The version warning and bad call definitions show boxes: none is to
  // appear.
  static const bool quiet = [] {
    AfxSetMessageBoxSuppressed(true, IDOK);
    PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t*) {});
    return true;
  }();
  (void)quiet;

  CResourceSea sea(64);
  CUnicodeFile file;
  if (!sea.Create(&FuzzSupport::AttachForRead(file, stream.Fill(data, size)), true))
    return 0;
  std::size_t listed = 0;
  {
    const CResourceSea& reading = sea;
    CResourceList list(&reading, L"Rapports");
    for (bool more = list.GotoHead(); more; more = list.GotoNext())
      ++listed;
  }
  // Bounded: every Rapport reads its own entries.
  if (listed > 200)
    return 0;

  CRapportListe store;
  CParameterListe globals;
  std::set<int> numbers;
  CRapportSpeicher::VersionPruefen(sea, L"address");
  CRapportSpeicher::Lesen(sea, store, globals, nullptr);
  CheckStore(store, listed, numbers);
  CheckGlobals(globals);
  const CRapport* fresh = store.NeuerRapport(L"fresh");
  Fuzz::Check(numbers.insert(fresh->m_Nummer).second, "a new Rapport took a number given before");

  // A second load into the same store reuses the Rapports and numbers on.
  CRapportSpeicher::Lesen(sea, store, globals, nullptr);
  CheckStore(store, listed, numbers);
  Fuzz::Check(store.ReserveAnzahl() + store.Rapports().size() == listed + 1, "Rapports were lost or made twice");

  // Written into a sea of its own and read again: the same names.
  CResourceSea written(64);
  written.Create();
  CRapportSpeicher::Schreiben(written, store, globals);
  CRapportListe again;
  CParameterListe globalsAgain;
  CRapportSpeicher::Lesen(written, again, globalsAgain, nullptr);
  Fuzz::Check(again.Rapports().size() == store.Rapports().size(), "the written list holds more or fewer Rapports");
  for (std::size_t i = 0; i < again.Rapports().size(); ++i)
    Fuzz::Check(again.Rapports()[i]->m_Name == store.Rapports()[i]->m_Name, "a name differs when read again");
  // A Rapport named "GlobalDefs" keeps its lines there while there are no
  // global definitions to write over them.
  if (!store.RapportFinden(L"GlobalDefs"))
    Fuzz::Check(globalsAgain.size() == globals.size(), "global definitions are more or fewer when read again");
  return 0;
}

const Fuzz::CRegistration registration("rapportstore", FuzzOne,
                                       {"\r\n", ": {\r\n", "}\r\n", "\t", " ", "\"", ",", "Rapports",
                                        "GlobalDefs", "RequiresRapportVersion", "-Optionen", "_Params",
                                        "_Param_", "Call:", "Show:", "Wenn:", "Def:"});

}  // namespace FuzzRapportStore
