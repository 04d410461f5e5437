// Filtering the values offered before a run: six parameters of twenty values
// and 200 lines whose Mode and Channel keys name two parameters each, against
// a plain loop over the 400 combinations of each key's two parameters with
// one CString::Replace per combination and a look-up in a set of texts.
#include "BenchHarness.h"

#include <orvanel/orvanel.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kParameter = 6;
constexpr int kWerte = 20;
constexpr int kZeilen = 200;

CString Name(int p) {
  CString name;
  name.Format(L"p%d", p);
  return name;
}

CString Wert(int p, int v) {
  CString value;
  value.Format(L"W%d_%d", p, v);
  return value;
}

CParameterListe Fragen() {
  CParameterListe list;
  for (int p = 0; p < kParameter; ++p) {
    CParameter parameter{Name(p)};
    for (int v = 0; v < kWerte; ++v)
      parameter.WertHinzufuegen(CParameterWert(Wert(p, v), Wert(p, v)));
    list.push_back(parameter);
  }
  return list;
}

// Line i uses parameters i % 6 and (i + 1) % 6 in its Mode key and the two
// after them in its Channel key.
void Zeilen(CRapport& rapport) {
  for (int i = 0; i < kZeilen; ++i) {
    const int a = i % kParameter, b = (i + 1) % kParameter, c = (i + 2) % kParameter, d = (i + 3) % kParameter;
    const CString mode = L"Mode [" + Name(a) + L"]-[" + Name(b) + L"]";
    const CString channel = L"Kanal [" + Name(c) + L"]/[" + Name(d) + L"]";
    rapport.NeuerBefehl()->Setzen(L"Daten:OnGraphAuswahl", L"x", L"", L"", L"", L"", mode, channel, L"", L"", L"",
                                  L"");
  }
}

// Some of the combinations name data: the first ten values of each pair.
void Daten(std::vector<CString>& modes, std::vector<CString>& names) {
  for (int a = 0; a < kParameter; ++a) {
    const int b = (a + 1) % kParameter;
    for (int v = 0; v < 10; ++v) {
      modes.push_back(L"Mode " + Wert(a, v) + L"-" + Wert(b, v));
      names.push_back(L"Kanal " + Wert(a, v) + L"/" + Wert(b, v));
    }
  }
}

void Gefiltert(const CRapport& rapport, const std::vector<CString>& modes, const std::vector<CString>& names) {
  CParameterListe ask = Fragen();
  RapportWerteFiltern(ask, CParameterListe(), rapport, modes, names);
  bench::DoNotOptimize(&ask);
}

// The plain loop: per key, every value pair, one replace and a look-up.
void Schlicht(const CRapport& rapport, const CParameterListe& fragen, const std::unordered_set<std::wstring>& modes,
              const std::unordered_set<std::wstring>& names) {
  CParameterListe ask = fragen;  // the same copy the filtered case makes
  bench::DoNotOptimize(&ask);
  long hits = 0;
  for (int i = 0; i < kZeilen; ++i) {
    const CRapportBefehl& line = *rapport.m_Befehle[static_cast<std::size_t>(i)];
    const CString* keys[2] = {&line.m_EffClavis.m_Mode, &line.m_EffClavis.m_Channel};
    const std::unordered_set<std::wstring>* sets[2] = {&modes, &names};
    for (int k = 0; k < 2; ++k) {
      const CParameter& first = fragen[static_cast<std::size_t>((i + 2 * k) % kParameter)];
      const CParameter& second = fragen[static_cast<std::size_t>((i + 2 * k + 1) % kParameter)];
      for (const CParameterWert& v : second.m_Werte) {
        CString base = *keys[k];
        base.Replace(second.m_WertPlatzhalter, v.m_Wert);
        for (const CParameterWert& w : first.m_Werte) {
          CString text = base;
          text.Replace(first.m_WertPlatzhalter, w.m_Wert);
          hits += sets[k]->count(text.GetString()) != 0;
        }
      }
    }
  }
  bench::DoNotOptimize(&hits);
}

}  // namespace

int main() {
  CRapport rapport;
  Zeilen(rapport);
  std::vector<CString> modes, names;
  Daten(modes, names);
  const CParameterListe fragen = Fragen();
  std::unordered_set<std::wstring> modeSet, nameSet;
  for (const CString& m : modes)
    modeSet.emplace(m.GetString());
  for (const CString& n : names)
    nameSet.emplace(n.GetString());

  bench::Goals goals("orvanel_rapport_filter");
  {
    CParameterListe ask = Fragen();
    RapportWerteFiltern(ask, CParameterListe(), rapport, modes, names);
    for (const CParameter& p : ask)
      if (p.m_Werte.size() != 10)
        goals.Fail("the filter does not keep the ten values that name data");
  }

  bench::Harness harness(15, 1);
  const auto results = harness.RunInTurn({
      {"plain loop: 400 combinations, one Replace, set look-up",
       [&] { Schlicht(rapport, fragen, modeSet, nameSet); }},
      {"RapportWerteFiltern", [&] { Gefiltert(rapport, modes, names); }},
  });
  harness.Print();
  goals.AtMost("filter / plain loop", results[1].medianNs / results[0].medianNs, 2.0);
  return goals.Finish();
}
