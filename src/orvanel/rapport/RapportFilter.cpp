#include "orvanel/rapport/RapportFilter.h"

#include <string>
#include <unordered_set>

#include "orvanel/rapport/Rapport.h"

namespace {

using TextMenge = std::unordered_set<std::wstring>;

// One parameter to narrow: its values as plain texts and, per value, whether
// a combination with it hit data or missed, in the order first seen.
struct CKandidat {
  CParameter* parameter;
  std::wstring platzhalter;
  std::vector<std::wstring> werte;
  std::vector<char> moeglich, unmoeglich;
  std::vector<int> moeglichFolge, unmoeglichFolge;
};

// The key text cut at the noted placeholders: the literal pieces and, for
// each gap between them, the candidate that fills it.
struct CZerlegung {
  std::vector<std::wstring> stuecke;
  std::vector<int> luecken;
};

void Zerlegen(const std::wstring& text, const std::vector<CKandidat>& kandidaten, const std::vector<int>& notiert,
              CZerlegung& z) {
  z.stuecke.clear();
  z.luecken.clear();
  std::wstring stueck;
  std::size_t pos = 0;
  while (pos < text.size()) {
    int gefunden = -1;
    if (text[pos] == L'[') {
      for (int k : notiert) {
        const std::wstring& p = kandidaten[k].platzhalter;
        if (text.compare(pos, p.size(), p) == 0) {
          gefunden = k;
          break;
        }
      }
    }
    if (gefunden < 0) {
      stueck += text[pos++];
      continue;
    }
    z.stuecke.push_back(stueck);
    stueck.clear();
    z.luecken.push_back(gefunden);
    pos += kandidaten[gefunden].platzhalter.size();
  }
  z.stuecke.push_back(stueck);
}

void Vermerken(CKandidat& k, int index, bool treffer) {
  std::vector<char>& flags = treffer ? k.moeglich : k.unmoeglich;
  if (!flags[index]) {
    flags[index] = 1;
    (treffer ? k.moeglichFolge : k.unmoeglichFolge).push_back(index);
  }
}

// Every combination of the noted candidates' values, the first changing
// fastest; the text of each is built from the pieces, never searched.
void Durchlaufen(std::vector<CKandidat>& kandidaten, const std::vector<int>& notiert, const CZerlegung& z,
                 const TextMenge& vergleich, std::wstring& puffer) {
  std::vector<int> stand(notiert.size(), 0);
  // Where each candidate sits in the odometer.
  std::vector<int> platz(kandidaten.size(), -1);
  for (std::size_t i = 0; i < notiert.size(); ++i)
    platz[notiert[i]] = static_cast<int>(i);
  for (;;) {
    puffer.clear();
    for (std::size_t i = 0; i < z.luecken.size(); ++i) {
      puffer += z.stuecke[i];
      const int k = z.luecken[i];
      puffer += kandidaten[k].werte[stand[platz[k]]];
    }
    puffer += z.stuecke.back();
    const bool treffer = vergleich.find(puffer) != vergleich.end();
    for (std::size_t i = 0; i < notiert.size(); ++i)
      Vermerken(kandidaten[notiert[i]], stand[i], treffer);
    std::size_t i = 0;
    for (; i < notiert.size(); ++i) {
      if (++stand[i] < static_cast<int>(kandidaten[notiert[i]].werte.size()))
        break;
      stand[i] = 0;
    }
    if (i == notiert.size())
      return;
  }
}

}  // namespace

// Only the parameters a key text names are combined: the others gain no
// values either way, so the product over all of them would only repeat the
// same texts.
void RapportWerteFiltern(CParameterListe& ask, const CParameterListe& run, const CRapport& rapport,
                         const std::vector<CString>& modes, const std::vector<CString>& names) {
  std::vector<CKandidat> kandidaten;
  bool leer = false;
  for (CParameter& parameter : ask) {
    if (parameter.m_Art == CParameter::Freitext)
      continue;
    CKandidat k{&parameter, parameter.m_WertPlatzhalter.GetString(), {}, {}, {}, {}, {}};
    for (const CParameterWert& wert : parameter.m_Werte)
      k.werte.emplace_back(wert.m_Wert.GetString());
    k.moeglich.assign(k.werte.size(), 0);
    k.unmoeglich.assign(k.werte.size(), 0);
    leer = leer || k.werte.empty();
    kandidaten.push_back(std::move(k));
  }
  if (kandidaten.empty())
    return;
  TextMenge modeMenge, namenMenge;
  for (const CString& m : modes)
    modeMenge.emplace(m.GetString());
  for (const CString& n : names)
    namenMenge.emplace(n.GetString());

  std::vector<int> notiert;
  CZerlegung zerlegung;
  std::wstring puffer;
  // A key without any value list to combine decides nothing.
  if (!leer) {
    for (const CRapportBefehl* befehl : rapport.m_Befehle) {
      const CString* schluessel[2] = {&befehl->m_EffClavis.m_Mode, &befehl->m_EffClavis.m_Channel};
      const TextMenge* vergleich[2] = {&modeMenge, &namenMenge};
      for (int s = 0; s < 2; ++s) {
        if (schluessel[s]->Find(L'[') < 0)
          continue;
        CString text = *schluessel[s];
        for (const CParameter& r : run)
          text.Replace(r.m_WertPlatzhalter, r.Ersatzwert());
        notiert.clear();
        for (std::size_t k = 0; k < kandidaten.size(); ++k)
          if (text.Find(kandidaten[k].parameter->m_WertPlatzhalter) >= 0)
            notiert.push_back(static_cast<int>(k));
        if (notiert.empty())
          continue;
        Zerlegen(text.GetString(), kandidaten, notiert, zerlegung);
        Durchlaufen(kandidaten, notiert, zerlegung, *vergleich[s], puffer);
      }
    }
  }

  for (CKandidat& k : kandidaten) {
    CParameter unmoeglich(k.parameter->m_Name), moeglich(k.parameter->m_Name);
    for (int i : k.unmoeglichFolge)
      unmoeglich.WertHinzufuegen(k.parameter->m_Werte[i]);
    for (int i : k.moeglichFolge)
      moeglich.WertHinzufuegen(k.parameter->m_Werte[i]);
    // Copies: the parameter's own list changes under the first step.
    k.parameter->WerteAbziehen(unmoeglich);
    k.parameter->WerteUebernehmen(moeglich);
  }
}
