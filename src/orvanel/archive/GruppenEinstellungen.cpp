#include "orvanel/archive/GruppenEinstellungen.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

namespace GruppenEinstellungen {

void GruppenLookup(int mode, const CString& instance, CResourceSea* sea, CMessungReferenzSammlung& sammlung,
                   const NeueGruppe& neueGruppe) {
  if (!sea)
    return;
  CResourceList list(sea, instance + L"-Gruppen");
  if (mode == 2) {
    list.RemoveAll();
    for (unsigned i = 0; i < sammlung.GruppenAnzahl(); ++i) {
      const CMessungGruppenInfo* group = sammlung.GruppeNr(i);
      if (!group || group->IstGruppeDerMarkierten())
        continue;
      CResourceEntry* line = list.AddLineTail();
      line->SetText(group->Name(), 0);
      line->SetText(L"-", 1);
      line->SetInt(group->Farbe(), 2);
      line->SetInt(group->Farbe2(), 3);
      line->SetInt(group->Stil(), 4);
    }
    return;
  }
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    neueGruppe(line->GetString(0), line->GetInt(2), line->GetInt(3), line->GetInt(4));
  }
}

void FarbtabelleLesen(CResourceSea* sea, COLORREF* farben, unsigned& anzahl) {
  anzahl = 0;
  if (!sea)
    return;
  const CResourceSea* readOnly = sea;
  CResourceList list(readOnly, L"CurveColors");
  for (bool more = list.GotoHead(); more && anzahl < kMaxFarben; more = list.GotoNext())
    farben[anzahl++] = list.GetCurrentLine()->GetRgbColor(0);
}

CMessungGruppenInfo* GruppeNeuAnlegen(CMessungReferenzSammlung& sammlung, const CString& name, int colour,
                                      int limit, int reference) {
  CMessungGruppenInfo* group = sammlung.GruppeZu(name);
  if (group) {
    for (std::uint64_t i = 0; i < sammlung.Anzahl(); ++i) {
      CMessungReferenz* m = sammlung.Messung(i);
      if (m->GruppenId() == group->Id())
        m->GruppeSetzen(-1);
    }
  } else {
    group = sammlung.GruppeAnlegen();
    group->NameSetzen(name);
  }
  group->FarbenSetzen(colour, limit);
  group->StilSetzen(reference);
  return group;
}

}  // namespace GruppenEinstellungen
