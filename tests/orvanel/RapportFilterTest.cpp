// Narrowing the asked values to those that can reach loaded data, through
// the substituted Mode and Channel keys of a Rapport's lines.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <orvanel/orvanel.h>

#include "RapportLaufHelpers.h"

namespace rapportfiltertest {

using rapporttest::Zeile;

CParameter Werteliste(const wchar_t* name, std::initializer_list<const wchar_t*> values) {
  CParameter p{CString(name)};
  for (const wchar_t* v : values)
    p.WertHinzufuegen(CParameterWert(v, v));
  return p;
}

std::vector<std::wstring> Werte(const CParameter& p) {
  std::vector<std::wstring> out;
  for (const CParameterWert& v : p.m_Werte)
    out.emplace_back(v.m_Wert.GetString());
  return out;
}

struct Fall {
  const char* name;
  std::vector<Zeile> lines;
  std::vector<const wchar_t*> modes;
  std::vector<const wchar_t*> names;
  std::vector<std::wstring> typ;   // what stays of Typ (A, B, C)
  std::vector<std::wstring> kanal; // what stays of Kanal (x, y)
};

TEST(RapportWerteFiltern, ValuesStayWhenSomeCombinationNamesData) {
  const std::vector<Fall> faelle = {
      {"a mode key", {{L"P:x", L"", L"", L"", L"", L"", L"[Typ]"}}, {L"A", L"C"}, {}, {L"A", L"C"}, {L"x", L"y"}},
      {"no mode with data", {{L"P:x", L"", L"", L"", L"", L"", L"[Typ]"}}, {}, {}, {}, {L"x", L"y"}},
      {"in no key", {{L"P:x", L"[Typ]"}}, {}, {}, {L"A", L"B", L"C"}, {L"x", L"y"}},
      {"keys without brackets", {{L"P:x", L"", L"", L"", L"", L"", L"Typ"}}, {}, {}, {L"A", L"B", L"C"}, {L"x", L"y"}},
      // Only B-y names data: A, C and x were tried and always missed.
      {"two in one key",
       {{L"P:x", L"", L"", L"", L"", L"", L"", L"[Typ]-[Kanal]"}},
       {},
       {L"B-y"},
       {L"B"},
       {L"y"}},
      // A run value is put in before the combinations are tried.
      {"run values first", {{L"P:x", L"", L"", L"", L"", L"", L"[Typ]_[g]"}}, {L"C_7"}, {}, {L"C"}, {L"x", L"y"}},
      // The channel is compared with the names, never with the modes.
      {"channel against names", {{L"P:x", L"", L"", L"", L"", L"", L"", L"[Typ]"}}, {L"A"}, {L"B"}, {L"B"}, {L"x", L"y"}},
      // A value hit once stays though it missed with another line.
      {"one hit is enough",
       {{L"P:x", L"", L"", L"", L"", L"", L"[Typ]"}, {L"P:y", L"", L"", L"", L"", L"", L"M[Typ]"}},
       {L"A", L"MB"},
       {},
       {L"A", L"B"},
       {L"x", L"y"}},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    CRapport r;
    rapporttest::Zeilen(r, fall.lines);
    CParameterListe ask = {Werteliste(L"Typ", {L"A", L"B", L"C"}), Werteliste(L"Kanal", {L"x", L"y"})};
    CParameterListe run = {Werteliste(L"g", {L"7"})};
    std::vector<CString> modes(fall.modes.begin(), fall.modes.end());
    std::vector<CString> names(fall.names.begin(), fall.names.end());
    RapportWerteFiltern(ask, run, r, modes, names);
    EXPECT_EQ(Werte(ask[0]), fall.typ);
    EXPECT_EQ(Werte(ask[1]), fall.kanal);
    if (!ask[0].m_Werte.empty()) {
      EXPECT_TRUE(ask[0].HatWert(ask[0].m_Aktuell)) << "the current value is one that stays";
    }
  }
}

TEST(RapportWerteFiltern, FreeTextAndEmptyListsAreLeftAlone) {
  CRapport r;
  rapporttest::Zeilen(r, {{L"P:x", L"", L"", L"", L"", L"", L"[Typ][frei]"}});
  CParameter frei{CString(L"frei")};
  frei.m_Art = CParameter::Freitext;
  CParameterListe ask = {Werteliste(L"Typ", {L"A", L"B"}), frei, CParameter(CString(L"leer"))};
  RapportWerteFiltern(ask, {}, r, {}, {});
  EXPECT_EQ(Werte(ask[0]), (std::vector<std::wstring>{L"A", L"B"})) << "an empty list decides nothing";
  EXPECT_TRUE(ask[1].m_Werte.empty());
}

}  // namespace rapportfiltertest
