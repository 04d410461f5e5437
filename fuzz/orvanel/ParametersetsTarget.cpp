// The evaluation parameters from a sea: the input is read as a sea file and
// its "AuswertungLinearkobiParametersätze" lines and "AuswerteParamsMwStdabw"
// values are loaded as the two dialogs load them. No name exceeds 79
// characters, there is always a set, and load, save and load again give the
// same sets (compared as the lines they save).
#include <framework/FrameworkCore.h>

#include <string>
#include <vector>

#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "orvanel/wizards/AuswParameterSpeicher.h"
#include "support/ScratchStream.h"

namespace FuzzParametersets {

std::vector<std::wstring> Zeilen(CResourceSea& sea) {
  std::vector<std::wstring> lines;
  CResourceList list(&sea, AuswParameterSpeicher::kSaetzeSchluessel);
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CString line;
    list.GetCurrentLine()->GetLineValuePart(line);
    lines.emplace_back(line.GetString());
  }
  lines.emplace_back(sea.LookupGetString(AuswParameterSpeicher::kAuswahlSchluessel, 0, L"").GetString());
  return lines;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".parametersets.sea");
  CResourceSea sea;
  CUnicodeFile file;
  sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)));

  AuswParameterSpeicher::SatzListe sets;
  CAuswLinearkombiParametersatz chosen;
  AuswParameterSpeicher::SaetzeLaden(&sea, sets, chosen);
  Fuzz::Check(!sets.empty(), "no set loaded");
  for (const CAuswLinearkombiParametersatz& set : sets)
    Fuzz::Check(wcslen(set.Name()) <= 79, "a name of more than 79 characters");
  Fuzz::Check(wcslen(chosen.Name()) <= 79, "a chosen name of more than 79 characters");

  AuswParameterSpeicher::MwParameter mw;
  AuswParameterSpeicher::MwParameterLesen(&sea, mw);
  Fuzz::Check(mw.farbeMw == 4 && mw.farbeSa == 5, "colour numbers read from the sea");
  if (const CResourceEntry* entry = sea.FindEntry(AuswParameterSpeicher::kMwSchluessel))
    Fuzz::Check(entry->NValues() >= 2 || entry->IsListEntry(), "a mean entry left with fewer than two values");

  // Saved once the sets are in the stored form; saved again they stay so.
  CResourceSea first;
  first.Create();
  AuswParameterSpeicher::SaetzeSpeichern(&first, sets, chosen);
  AuswParameterSpeicher::SatzListe again;
  CAuswLinearkombiParametersatz chosenAgain;
  AuswParameterSpeicher::SaetzeLaden(&first, again, chosenAgain);
  Fuzz::Check(again.size() == sets.size(), "a different number of sets after saving");
  CResourceSea second;
  second.Create();
  AuswParameterSpeicher::SaetzeSpeichern(&second, again, chosenAgain);
  Fuzz::Check(Zeilen(first) == Zeilen(second), "load, save and load gave other sets");
  AuswParameterSpeicher::SatzListe third;
  CAuswLinearkombiParametersatz chosenThird;
  AuswParameterSpeicher::SaetzeLaden(&second, third, chosenThird);
  Fuzz::Check(third.size() == again.size(), "a different number of sets after saving twice");
  auto a = again.begin();
  for (auto b = third.begin(); b != third.end(); ++a, ++b)
    Fuzz::Check(wcscmp(a->Name(), b->Name()) == 0 && a->m_aufweitung == b->m_aufweitung,
                "a name or widening changed by saving");
  Fuzz::Check(wcscmp(chosenAgain.Name(), chosenThird.Name()) == 0, "the chosen name changed by saving");
  return 0;
}

const Fuzz::CRegistration registration(
    "parametersets", FuzzOne,
    {"AuswertungLinearkobiParametersätze: {", "AuswertungLinearkobiParameterAuswahl: ", "AuswerteParamsMwStdabw: ",
     "}", "\"", "\t", "\n", "Standard 5 1 3 0 0 0 0 0 0 0", "-1", "1e38", "nan", "2147483647", "0.5"});

}  // namespace FuzzParametersets
