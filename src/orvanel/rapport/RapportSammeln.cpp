// Collecting, before a run, the parameters a Rapport and the Rapports it
// calls need: automatic definitions filled from the data page, and the
// declared parameters of called Rapports that the calling lines leave open.
#include <framework/FrameworkCore.h>

#include <algorithm>

#include "fannulo/SeaBase.h"
#include "fannulo/ResourceSea.h"
#include "orvanel/rapport/Rapport.h"
#include "orvanel/rapport/RapportDatenSeite.h"
#include "orvanel/rapport/RapportListe.h"

namespace {

// Reads a leading number: "12ab" gives 12. Empty text and text without a number give 0, so callers
// cannot tell them from a real 0.
int ZahlOderNull(const CString& text) {
  int value = 0;
  if (text.IsEmpty() || std::swscanf(text.GetString(), L"%d", &value) != 1)
    return 0;
  return value;
}

// The chain holds only the Rapports between the start and the current one, not all those visited.
bool InKette(const std::vector<const CRapport*>& chain, const CRapport* rapport) {
  return std::find(chain.begin(), chain.end(), rapport) != chain.end();
}

// The choice the parameter dialog remembered, under argument #1 as written.
CString GemerkteAuswahl(const CString& argument) {
  CResourceSea* messages = CSeaBase::MessagesSea();
  // An empty result means that nothing is remembered, and the caller then leaves the parameter's
  // choice alone.
  if (!messages)
    return CString();
  CString key;
  key.Format(L"AutoParam_%s_Selektion", argument);
  return messages->LookupGetString(key.GetString(), 0, CString());
}

}  // namespace

void CRapport::AutoParameterSammeln(CParameterListe& list) const {
  std::vector<const CRapport*> chain;
  AutoSammeln(list, chain, m_DatenSeite);
}

// Walks the commands in order and goes into called Rapports at the place of the call. The page is
// handed down, so called Rapports take their values from the data page of the Rapport where
// collecting began, not from their own.
void CRapport::AutoSammeln(CParameterListe& list, std::vector<const CRapport*>& chain,
                           const IRapportDatenSeite* page) const {
  chain.push_back(this);
  for (const CRapportBefehl* line : m_Befehle) {
    if (line->m_Art == CRapportBefehl::Definition && line->m_Ziel == L"Auto") {
      const FernbedienArgumente& arguments = line->m_Argumente;
      CParameter parameter(arguments.m_Arg1, arguments.m_Arg2);
      std::vector<CString> texts;
      // A first argument without a leading $ asks the page for box values. Of those with $, only
      // $Mode and $Channel bring values; another one still yields a parameter, with an empty value
      // list.
      if (arguments.m_Arg1.GetLength() == 0 || arguments.m_Arg1[0] != L'$') {
        if (page && page->DatenBoxWerte(ZahlOderNull(arguments.m_Arg4), ZahlOderNull(arguments.m_Arg5),
                                        arguments.m_Arg1, line->m_EffClavis, texts))
          for (const CString& text : texts)
            parameter.WertHinzufuegen(CParameterWert(text, text));
      } else if (page && arguments.m_Arg1 == L"$Mode") {
        page->ModiMitDaten(texts);
        for (const CString& mode : texts)
          if (!mode.IsEmpty() && mode[0] != L'.')
            parameter.WertHinzufuegen(CParameterWert(mode, mode));
      } else if (page && arguments.m_Arg1 == L"$Channel") {
        page->DatenNamen(texts);
        for (const CString& name : texts)
          if (!name.IsEmpty())
            parameter.WertHinzufuegen(CParameterWert(name, name));
      }
      // Must follow the filling above, because the remembered choice is applied by value to the
      // parameter's list.
      const CString remembered = GemerkteAuswahl(arguments.m_Arg1);
      if (!remembered.IsEmpty())
        parameter.WaehlenNachWert(remembered);
      ParameterAufnehmen(list, parameter, true);
    } else if (line->m_Art == CRapportBefehl::Aufruf && m_Liste) {
      const CRapport* called = m_Liste->RapportFinden(line->m_Ziel);
      // Stops calls in a circle: if A calls B and B calls A, the chain is A, B at that point and A
      // is not entered again.
      if (called && !InKette(chain, called))
        called->AutoSammeln(list, chain, page);
    }
  }
  // Taking the Rapport off again lets a later call from another branch walk it once more.
  chain.pop_back();
}

void CRapport::AufrufParameterSammeln(CParameterListe& list) const {
  std::vector<const CRapport*> chain;
  AufrufSammeln(list, chain);
}

void CRapport::AufrufSammeln(CParameterListe& list, std::vector<const CRapport*>& chain) const {
  chain.push_back(this);
  for (const CRapportBefehl* line : m_Befehle) {
    if (line->m_Art != CRapportBefehl::Aufruf || !m_Liste)
      continue;
    const CRapport* called = m_Liste->RapportFinden(line->m_Ziel);
    if (!called)
      continue;
    // A copy, as the parameters the line supplies are taken out of it and the called Rapport must
    // keep its declarations.
    CParameterListe open = called->m_Parameter;
    ParameterListeEntfernen(open, line->m_AufrufParameter);
    ParameterListeAufnehmen(list, open, true);
    // Only the descent depends on the chain; the open parameters of a Rapport calling back into it
    // are still collected above.
    if (!InKette(chain, called))
      called->AufrufSammeln(list, chain);
  }
  chain.pop_back();
}
