// Rapports from a rapport sea: the input is read as a sea file, every list
// in it is read as the command list of a Rapport (with its options and
// declared parameters), written into a sea of its own and read again. Both
// reads must give the same Rapport: a line read or written wrongly would
// change what a stored Rapport does.
#include <framework/FrameworkCore.h>

#include "elsket/UnicodeFile.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceSea.h"
#include "orvanel/rapport/Rapport.h"
#include "driver/FuzzTarget.h"
#include "support/ScratchStream.h"

namespace FuzzRapportLines {

void CompareLines(const CRapport& first, const CRapport& second) {
  Fuzz::Check(first.m_Befehle.size() == second.m_Befehle.size(), "the lines read again are more or fewer");
  for (std::size_t i = 0; i < first.m_Befehle.size(); ++i) {
    const CRapportBefehl& x = *first.m_Befehle[i];
    const CRapportBefehl& y = *second.m_Befehle[i];
    Fuzz::Check(x.m_Befehl == y.m_Befehl, "a command text differs when read again");
    Fuzz::Check(x.m_Art == y.m_Art && x.m_Bedingung == y.m_Bedingung, "a line classifies apart when read again");
    Fuzz::Check(x.m_Ziel == y.m_Ziel, "a target differs when read again");
    for (int n = 1; n <= 5; ++n) {
      Fuzz::Check(x.m_Argumente.Text(n) == y.m_Argumente.Text(n), "an argument differs when read again");
      Fuzz::Check(x.m_EffArgumente.Text(n) == y.m_EffArgumente.Text(n), "an argument differs when read again");
    }
    // A folded Show line has keys only in its effective copy until read again.
    // A Channel of exactly "," or a blank, split from its dot with no Sensor
    // behind, is stored alone and so reads back empty, as such arguments do.
    const CString& channel = x.m_EffClavis.m_Channel;
    const bool unstorable = (channel == L"," || channel == L" ") && x.m_EffClavis.m_Sensor.IsEmpty();
    for (int k = 0; k < 6; ++k)
      Fuzz::Check(x.m_EffClavis.Text(k) == y.m_EffClavis.Text(k) ||
                      (k == 1 && unstorable && y.m_EffClavis.m_Channel.IsEmpty()),
                  "a key differs when read again");
    Fuzz::Check(x.m_AufrufParameter.size() == y.m_AufrufParameter.size(), "call parameters differ");
  }
}

void CompareParameters(const CParameterListe& first, const CParameterListe& second) {
  Fuzz::Check(first.size() == second.size(), "declared parameters are more or fewer when read again");
  for (std::size_t i = 0; i < first.size(); ++i) {
    const CParameter& x = first[i];
    const CParameter& y = second[i];
    Fuzz::Check(x.m_Name == y.m_Name && x.m_Label == y.m_Label, "a parameter's name differs when read again");
    Fuzz::Check(x.m_Art == y.m_Art, "a parameter's kind differs when read again");
    Fuzz::Check(x.m_Werte == y.m_Werte, "a value list differs when read again");
    Fuzz::Check(x.m_Aktuell == y.m_Aktuell, "a current value differs when read again");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream stream(L".rapport.sea");
  // Bad call definitions show the syntax box; nothing is to appear.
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
  CString identifier;
  POSITION position = sea.GetEntriesStartPosition();
  int lists = 0;
  while (position && lists < 8) {
    const CResourceEntry* entry = sea.GetNextEntry(identifier, position);
    if (!entry || !entry->IsListEntry())
      continue;
    ++lists;
    CRapport first;
    first.m_SeeName = identifier;
    const int count = first.Lesen(sea, nullptr);
    Fuzz::Check(count >= static_cast<int>(first.m_Befehle.size()), "folding made lines");
    Fuzz::Check(!first.m_Geaendert, "a Rapport just read counts as changed");

    CResourceSea written(64);
    written.Create();
    first.Speichern(written);
    CRapport second;
    second.m_SeeName = identifier;
    second.Lesen(written, nullptr);
    Fuzz::Check(first.m_Optionen == second.m_Optionen && first.m_Flags == second.m_Flags,
                "the option entry differs when read again");
    CompareLines(first, second);
    CompareParameters(first.m_Parameter, second.m_Parameter);
  }
  return 0;
}

const Fuzz::CRegistration registration("rapportlines", FuzzOne,
                                       {"\r\n", ": {\r\n", "}\r\n", "\t", " ", "\"", ",", "0", "\xC2\xB7",
                                        "-Optionen", "_Params", "_Param_", "Call:", "Show:", "Else",
                                        "Daten:OnGraphAuswahl", "GraphMod:OnHinzunehmen", "GraphMod:OnApply",
                                        "Daten:OnDatenAnzeigen", "Daten:OnOptionen", "[a]=", "Wenn:!"});

}  // namespace FuzzRapportLines
