// A Rapport in its rapport sea: saved and read back equal, its entries
// deleted, and its command list edited with the spare commands reused.
#include <gtest/gtest.h>

#include <string>

#include "RapportTestHelpers.h"

namespace rapporttestsea {

using rapporttest::Fields;
using rapporttest::Lines;

namespace {

// ASSERT_EQ on the two counts returns from this helper alone, so the loop cannot index past the
// shorter list, while the calling test goes on. The effective arguments and keys and m_Bedingung
// are not compared here. Argument texts are numbered from 1 to 5, key texts from 0 to 5.
void ExpectSameLines(const CRapport& a, const CRapport& b) {
  ASSERT_EQ(a.m_Befehle.size(), b.m_Befehle.size());
  for (std::size_t i = 0; i < a.m_Befehle.size(); ++i) {
    const CRapportBefehl& x = *a.m_Befehle[i];
    const CRapportBefehl& y = *b.m_Befehle[i];
    EXPECT_EQ(x.m_Befehl, y.m_Befehl) << i;
    EXPECT_EQ(x.m_Art, y.m_Art) << i;
    EXPECT_EQ(x.m_Ziel, y.m_Ziel) << i;
    for (int n = 1; n <= 5; ++n)
      EXPECT_EQ(x.m_Argumente.Text(n), y.m_Argumente.Text(n)) << i << " #" << n;
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(x.m_Clavis.Text(k), y.m_Clavis.Text(k)) << i << " key " << k;
  }
}

// Fills a Rapport with three command lines and one parameter. The three lines differ in how many
// arguments and keys they carry, so trailing and inner empty fields both take part in a round
// trip.
void FillExample(CRapport& r) {
  r.Umbenennen(L"Mein Rapport");
  r.m_Optionen = 1;
  r.m_Flags = 6;
  r.NeuerBefehl()->Setzen(L"Layouts:OnPrint", L"P1");
  r.NeuerBefehl()->Setzen(L"Wenn:!Daten", L"Drehzahl", L"", L"", L"", L"", L"M", L"K", L"L", L"I", L"P", L"S");
  r.NeuerBefehl()->Setzen(L"Stdout:", L"Typ [Typ]", L"", L"", L"", L"e");
  CParameter typ(L"Typ", L"");
  typ.WertHinzufuegen(CParameterWert(L"A12", L"Type A12"));
  typ.WertHinzufuegen(CParameterWert(L"B7", L"Type B7"));
  // B7 is the second value of the list, so a reader that fell back to the first value A12 would be
  // caught by the check of m_Aktuell.
  typ.Waehlen(CParameterWert(L"B7", L"Type B7"), false);
  r.m_Parameter.push_back(typ);
}

}  // namespace

TEST(Rapport, SavesAndReadsBackEqual) {
  rapporttest::CRapportSee sea;
  CRapport saved;
  FillExample(saved);
  // Saving also clears the change mark that the edits in FillExample set. The entry names come
  // from the sea name, in which the space of "Mein Rapport" is an underscore.
  saved.Speichern(*sea);
  EXPECT_FALSE(saved.m_Geaendert);
  const wchar_t* entries[] = {L"Mein_Rapport-Optionen", L"Mein_Rapport", L"Mein_Rapport_Params",
                              L"Mein_Rapport_Param_Typ"};
  for (const wchar_t* entry : entries)
    EXPECT_TRUE(sea->HasEntry(entry)) << entry;
  // Options and flags are fields 0 and 1 of one entry. The default of -1 differs from both stored
  // values, so a missing field cannot pass for a stored one.
  EXPECT_EQ(sea->LookupGetInt(L"Mein_Rapport-Optionen", 0, -1), 1);
  EXPECT_EQ(sea->LookupGetInt(L"Mein_Rapport-Optionen", 1, -1), 6);
  // The fields are name, label and current value. The label was given empty and is stored as the
  // text the parameter was made with, here "Typ".
  EXPECT_EQ(Lines(*sea, L"Mein_Rapport_Params"), (std::vector<Fields>{{L"Typ", L"Typ", L"B7"}}));
  EXPECT_EQ(Lines(*sea, L"Mein_Rapport_Param_Typ"),
            (std::vector<Fields>{{L"A12", L"Type A12"}, {L"B7", L"Type B7"}}));

  CRapport read;
  // Set by hand so that the check after Lesen proves that reading clears the mark, not that it was
  // clear from the start.
  read.m_Geaendert = true;
  // The result is the number of command lines read: 3 here, and 0 for an entry that does not
  // exist.
  EXPECT_EQ(read.Lesen(*sea, L"Mein Rapport"), 3);
  EXPECT_FALSE(read.m_Geaendert);
  EXPECT_EQ(read.m_SeeName, L"Mein_Rapport");
  EXPECT_EQ(read.m_Optionen, 1);
  EXPECT_EQ(read.m_Flags, 6);
  ExpectSameLines(saved, read);
  EXPECT_EQ(read.m_Befehle[1]->m_Bedingung, 258);
  ASSERT_EQ(read.m_Parameter.size(), 1u);
  EXPECT_EQ(rapporttest::Werte(read.m_Parameter[0]), rapporttest::Werte(saved.m_Parameter[0]));
  EXPECT_EQ(read.m_Parameter[0].m_Aktuell, CParameterWert(L"B7", L"Type B7"));

  // Read again under its name kept: the lines are replaced, not added.
  EXPECT_EQ(read.Lesen(*sea, nullptr), 3);
  // An empty name works like a null one: the Rapport reads the entry of the name it already has.
  EXPECT_EQ(read.Lesen(*sea, L""), 3);
  EXPECT_EQ(read.m_Befehle.size(), 3u);
  EXPECT_EQ(read.m_Name, L"Mein Rapport");
}

TEST(Rapport, ANameInBracketsReadsBackAsItIs) {
  rapporttest::CRapportSee sea;
  CRapport r;
  r.Umbenennen(L"R");
  // One pair of brackets is taken off for the name. The label is empty, so it keeps the text as
  // given with both pairs, and the name must come back as "[a]" and not be stripped a second time
  // to "a".
  CParameter bracketed(L"[[a]]", L"");  // the name is "[a]"
  bracketed.WertHinzufuegen(CParameterWert(L"1", L"eins"));
  r.m_Parameter.push_back(bracketed);
  r.m_Parameter.push_back(CParameter(L"b", L"B"));
  r.Speichern(*sea);
  CRapport back;
  back.Lesen(*sea, L"R");
  ASSERT_EQ(back.m_Parameter.size(), 2u);
  EXPECT_EQ(back.m_Parameter[0].m_Name, L"[a]");
  EXPECT_EQ(back.m_Parameter[0].m_Label, L"[[a]]");
  EXPECT_EQ(rapporttest::Werte(back.m_Parameter[0]), rapporttest::Werte(bracketed));
  EXPECT_EQ(back.m_Parameter[1].m_Name, L"b");
  EXPECT_EQ(rapporttest::Lines(*sea, L"R_Params")[1][0], L"b");
}

TEST(Rapport, DeletingLeavesTheValueLists) {
  rapporttest::CRapportSee sea;
  CRapport r;
  FillExample(r);
  r.Speichern(*sea);
  // Removes the command lines, the options and the parameter list. The values of each parameter
  // lie in an entry of their own, which stays.
  r.AusSeeLoeschen(*sea);
  EXPECT_FALSE(sea->HasEntry(L"Mein_Rapport"));
  EXPECT_FALSE(sea->HasEntry(L"Mein_Rapport-Optionen"));
  EXPECT_FALSE(sea->HasEntry(L"Mein_Rapport_Params"));
  EXPECT_TRUE(sea->HasEntry(L"Mein_Rapport_Param_Typ"));
}

TEST(Rapport, HiddenRapportWithoutParametersDropsItsParameterEntry) {
  rapporttest::CRapportSee sea;
  CRapport r;
  FillExample(r);
  r.Speichern(*sea);
  r.m_Parameter.clear();
  r.m_Flags = 6;  // bit 0 clear: the entry is rewritten empty
  r.Speichern(*sea);
  EXPECT_TRUE(sea->HasEntry(L"Mein_Rapport_Params"));
  EXPECT_TRUE(Lines(*sea, L"Mein_Rapport_Params").empty());
  // 7 is 6 with bit 0 set. With that bit set and no parameters left, saving deletes the entry
  // instead of writing it empty.
  r.m_Flags = 7;
  r.Speichern(*sea);
  EXPECT_FALSE(sea->HasEntry(L"Mein_Rapport_Params"));
}

TEST(Rapport, ReadingWhatIsMissing) {
  rapporttest::CRapportSee sea;
  CRapport r;
  r.m_Optionen = 5;
  r.m_Flags = 2;
  // One command is in the list beforehand. Reading a missing entry still empties the list and
  // moves this command to the spares, while options and flags keep their values.
  r.NeuerBefehl()->Setzen(L"X:Y", L"");
  EXPECT_EQ(r.Lesen(*sea, L"Fehlt"), 0);
  EXPECT_TRUE(r.m_Befehle.empty());
  EXPECT_EQ(r.m_Reserve.size(), 1u);
  EXPECT_EQ(r.m_Optionen, 5);
  EXPECT_EQ(r.m_Flags, 2);
  // A missing second field keeps the flag word.
  sea->SetLine(L"Fehlt-Optionen", L"3");
  // The entry now holds the single field 3, so m_Optionen changes from 5 to 3 and m_Flags stays at
  // 2.
  r.Lesen(*sea, L"Fehlt");
  EXPECT_EQ(r.m_Optionen, 3);
  EXPECT_EQ(r.m_Flags, 2);
}

TEST(Rapport, LongNamesKeepTheirWholeSeaName) {
  rapporttest::CRapportSee sea;
  // With "-Optionen" the key is 120 + 9 = 129 characters long. If writing cut it, the search under
  // the full key would fail; if reading cut it, the flag 4 would not come back.
  const CString name(L'r', 120);
  CRapport r;
  r.Umbenennen(name);
  r.m_Flags = 4;
  r.NeuerBefehl()->Setzen(L"X:Y", L"1");
  r.Speichern(*sea);
  EXPECT_TRUE(sea->HasEntry((name + L"-Optionen").GetString()));
  CRapport back;
  EXPECT_EQ(back.Lesen(*sea, name), 1);
  EXPECT_EQ(back.m_Flags, 4);
}

TEST(Rapport, RecordedLinesStayUnclassifiedUntilReadAgain) {
  rapporttest::CRapportSee sea;
  CRapport r;
  r.Umbenennen(L"Aufnahme");
  r.m_Geaendert = false;
  // A recorded line gets its values in the effective fields. The stored arguments and keys stay
  // empty and the kind stays Seitenbefehl, although the text begins with "Call:".
  CRapportBefehl* line = r.BefehlAnfuegen(L"Call:Sub", FernbedienArgumente(L"[a]=1"),
                                          FernbedienClavis(L"M", L"", L"", L"", L"", L""));
  EXPECT_TRUE(r.m_Geaendert);
  EXPECT_EQ(line->m_Art, CRapportBefehl::Seitenbefehl);
  EXPECT_EQ(line->m_Argumente.m_Arg1, L"");
  EXPECT_EQ(line->m_Clavis.m_Mode, L"");
  EXPECT_EQ(line->m_EffClavis.m_Mode, L"M");
  // Saving writes the effective values, so after reading they stand in the stored fields, and it
  // is reading that sorts the line as Aufruf.
  r.Speichern(*sea);
  CRapport back;
  back.Lesen(*sea, L"Aufnahme");
  ASSERT_EQ(back.m_Befehle.size(), 1u);
  EXPECT_EQ(back.m_Befehle[0]->m_Art, CRapportBefehl::Aufruf);
  EXPECT_EQ(back.m_Befehle[0]->m_Argumente.m_Arg1, L"[a]=1");
  EXPECT_EQ(back.m_Befehle[0]->m_Clavis.m_Mode, L"M");
}

TEST(Rapport, EditsTheCommandListAndReusesSpareCommands) {
  CRapport r;
  EXPECT_EQ(r.m_Nummer, -1);
  CRapportBefehl* a = r.NeuerBefehl();
  a->Setzen(L"A:a", L"1");
  CRapportBefehl* c = r.NeuerBefehl();
  c->Setzen(L"C:c", L"");
  // Inserted after a, b lands before c although it was made last, which gives a, b, c.
  CRapportBefehl* b = r.BefehlEinfuegenNach(a);
  b->Setzen(L"B:b", L"");
  EXPECT_EQ(r.m_Befehle, (std::vector<CRapportBefehl*>{a, b, c}));
  CRapportBefehl stranger;
  // A command that is not in the list gives no place to insert after, so the new one goes to the
  // end.
  CRapportBefehl* d = r.BefehlEinfuegenNach(&stranger);
  EXPECT_EQ(r.m_Befehle.back(), d);

  r.m_Geaendert = false;
  // d is last and a is first, so neither can move further, and the stranger is not in the list. A
  // refused move returns false and must leave the change mark alone.
  EXPECT_FALSE(r.BefehlAbwaerts(d));
  EXPECT_FALSE(r.BefehlAufwaerts(a));
  EXPECT_FALSE(r.BefehlAnsEnde(&stranger));
  EXPECT_FALSE(r.BefehlAnDenAnfang(&stranger));
  EXPECT_FALSE(r.m_Geaendert);
  EXPECT_TRUE(r.BefehlAbwaerts(a));
  EXPECT_EQ(r.m_Befehle, (std::vector<CRapportBefehl*>{b, a, c, d}));
  EXPECT_TRUE(r.m_Geaendert);
  EXPECT_TRUE(r.BefehlAufwaerts(d));
  EXPECT_EQ(r.m_Befehle, (std::vector<CRapportBefehl*>{b, a, d, c}));
  // Moving to an end shifts the others without changing their order: b, a, d, c becomes a, d, c,
  // b, and then c goes to the front.
  EXPECT_TRUE(r.BefehlAnsEnde(b));
  EXPECT_EQ(r.m_Befehle, (std::vector<CRapportBefehl*>{a, d, c, b}));
  EXPECT_TRUE(r.BefehlAnDenAnfang(c));
  EXPECT_EQ(r.m_Befehle, (std::vector<CRapportBefehl*>{c, a, d, b}));

  // Removing does not destroy the command: the pointer moves to m_Reserve, and the next
  // NeuerBefehl hands the same object out again. A pointer kept by a caller may therefore later
  // stand for another line.
  r.BefehlEntfernen(a);
  EXPECT_EQ(r.m_Befehle, (std::vector<CRapportBefehl*>{c, d, b}));
  EXPECT_EQ(r.m_Reserve, (std::vector<CRapportBefehl*>{a}));
  // The spare command comes back reset.
  CRapportBefehl* again = r.NeuerBefehl();
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->m_Befehl, L"");
  EXPECT_EQ(again->m_EffArgumente.m_Arg1, L"");

  r.m_Geaendert = false;
  r.BefehleLeeren();
  EXPECT_TRUE(r.m_Befehle.empty());
  // The four are c, d, b and the reused a. Emptying the list does not set the change mark, whereas
  // renaming does.
  EXPECT_EQ(r.m_Reserve.size(), 4u);
  EXPECT_FALSE(r.m_Geaendert);
  r.Umbenennen(L"Neu: 1");
  EXPECT_TRUE(r.m_Geaendert);
  // The colon becomes a hyphen and the space an underscore, so "Neu: 1" gives "Neu-_1".
  EXPECT_EQ(r.m_SeeName, L"Neu-_1");
  EXPECT_TRUE(r.IsKindOf(RUNTIME_CLASS(CRapport)));
}

}  // namespace rapporttestsea
