// Rapport parameters: definition texts, the value list operations, the sea
// form of declared parameters, substitution of placeholders and the
// collection of automatic and call parameters over calling Rapports.
#include <gtest/gtest.h>

#include <string>

#include "DialogRunner.h"
#include "MemorySeas.h"
#include "RapportTestHelpers.h"

namespace rapportparametertest {

using rapporttest::Werte;
using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

namespace {

// Gives a list as one string, such as a=1|b=2, in list order and with each Ersatzwert behind its
// name; an empty list gives an empty string.
std::wstring Names(const CParameterListe& list) {
  std::wstring names;
  for (const CParameter& p : list)
    names += std::wstring(names.empty() ? L"" : L"|") + p.m_Name.GetString() + L"=" + p.Ersatzwert().GetString();
  return names;
}

}  // namespace

TEST(RapportParameter, ParsesDefinitionTexts) {
  struct Case {
    const wchar_t* text;
    const wchar_t* parsed;  // name=value|...
    bool syntaxError;
  };
  // An empty value passes before a comma but is an error at the end of the text, and what was read
  // before the error stays in the list. Text without any definition, such as abc, gives no error.
  // Blanks are not trimmed: "[a] = 1" gives the name "a]" and the value " 1". A repeated name
  // leaves one entry with the last value.
  const Case cases[] = {
      {L"[a]=1,[b]=2", L"a=1|b=2", false},
      {L"[a]=,[b]=2", L"a=|b=2", false},
      {L"[a]=", L"", true},
      {L"[a]=1,[b]=", L"a=1", true},
      {L"[a]=1,[b]", L"a=1", true},
      {L"[a] = 1", L"a]= 1", false},
      {L"{x}=1", L"{x}=1", false},
      {L"abc", L"", false},
      {L"", L"", false},
      {L"vorne [Typ]=A12, dann [Seite]=[Nr]", L"Typ=A12|Seite=[Nr]", false},
      {L"[a]=1,[a]=2", L"a=2", false},
  };
  for (const Case& c : cases) {
    const orvaneltest::SuppressedBoxes boxes;
    AfxMessageBox(L"-", MB_OK);  // a known last text
    CParameterListe list;
    const int count = ParameterDefinitionLesen(c.text, list, false);
    EXPECT_EQ(Names(list), c.parsed) << c.text;
    // The count is that of the entries, not of the definitions read: [a]=1,[a]=2 returns 1.
    EXPECT_EQ(count, static_cast<int>(list.size())) << c.text;
    const CString expectedBox = c.syntaxError
                                    ? CString(L"Syntax-Fehler in Rapport-Parameter-Definition:\n") + c.text
                                    : CString(L"-");
    EXPECT_EQ(AfxGetLastMessageBoxText(), expectedBox) << c.text;
  }
}

TEST(RapportParameter, DefinedParametersCarryTheirSingleValue) {
  CParameterListe list;
  ParameterDefinitionLesen(L"[a]=1,{x}=2", list, false);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].m_Art, CParameter::Werteliste);
  EXPECT_EQ(Werte(list[0]), (Pairs{{L"1", L"1"}}));
  // Braces are not taken off as square brackets are: the name stays {x}, and a line has to write
  // [{x}] to get its value.
  EXPECT_EQ(list[1].m_WertPlatzhalter, L"[{x}]");
  // Appending keeps what was there; without append the list starts empty.
  ParameterDefinitionLesen(L"[c]=3", list, true);
  EXPECT_EQ(list.size(), 3u);
  ParameterDefinitionLesen(L"[c]=3", list, false);
  EXPECT_EQ(list.size(), 1u);
}

TEST(RapportParameter, ConstructorFormsNameLabelAndPlaceholders) {
  // Just the name loses its brackets. The empty label is filled from the text as passed, so it
  // reads [Typ].
  const CParameter bracketed(L"[Typ]", L"");
  EXPECT_EQ(bracketed.m_Name, L"Typ");
  EXPECT_EQ(bracketed.m_Label, L"[Typ]");
  EXPECT_EQ(bracketed.m_WertPlatzhalter, L"[Typ]");
  EXPECT_EQ(bracketed.m_LabelPlatzhalter, L"{Typ}");
  EXPECT_EQ(bracketed.m_TextPlatzhalter, L"{:Typ}");
  const CParameter labelled(CString(L"n"), CString(L"Nummer"));
  EXPECT_EQ(labelled.m_Label, L"Nummer");
  EXPECT_EQ(labelled.m_Art, CParameter::Werteliste);
  EXPECT_EQ(labelled.m_Zahl, 0.0f);
  CParameter renamed(L"a", L"");
  // Unlike the constructor, Umbenennen keeps the brackets, and the placeholder becomes [[b]]. A
  // caller that holds a bracketed name has to strip it first.
  renamed.Umbenennen(L"[b]", L"");
  EXPECT_EQ(renamed.m_Name, L"[b]");
  EXPECT_EQ(renamed.m_WertPlatzhalter, L"[[b]]");
}

TEST(RapportParameter, ValueListOperations) {
  CParameter p(L"p", L"");
  const CParameterWert a(L"A", L"Type A"), b(L"B", L"Type B"), c(L"C", L"C");
  p.WertHinzufuegen(a);
  EXPECT_EQ(p.m_Aktuell, a);
  p.WertHinzufuegen(b);
  p.WertHinzufuegen(a);
  EXPECT_EQ(Werte(p), (Pairs{{L"A", L"Type A"}, {L"B", L"Type B"}}));
  EXPECT_EQ(p.m_Aktuell, a);

  // With false, a value outside the list is refused and the current one stays; with true it is
  // added and chosen. WaehlenNachWert compares the value with its case, so "b" does not find B.
  EXPECT_FALSE(p.Waehlen(c, false));
  EXPECT_EQ(p.m_Aktuell, a);
  EXPECT_TRUE(p.Waehlen(c, true));
  EXPECT_EQ(p.m_Werte.size(), 3u);
  EXPECT_TRUE(p.WaehlenNachWert(L"B"));
  EXPECT_EQ(p.m_Aktuell, b);
  EXPECT_FALSE(p.WaehlenNachWert(L"b"));

  // From here the current value B is no longer in the list. WerteAbziehen below finds it missing
  // and falls back to the first entry, A.
  p.WertErsetzen(b, CParameterWert(L"B2", L"Type B2"));
  EXPECT_EQ(p.m_Aktuell, b);  // the current value stays
  CParameter other(L"o", L"");
  other.WertHinzufuegen(CParameterWert(L"B2", L"Type B2"));
  p.WerteAbziehen(other);
  EXPECT_EQ(Werte(p), (Pairs{{L"A", L"Type A"}, {L"C", L"C"}}));
  EXPECT_EQ(p.m_Aktuell, a);  // b is gone: the first entry
  // The argument is the parameter itself, so the list being emptied is also the one being read,
  // and no entry may be skipped on the way. With nothing left, the current value becomes an empty
  // one.
  p.WerteAbziehen(p);
  EXPECT_TRUE(p.m_Werte.empty());
  EXPECT_EQ(p.m_Aktuell, CParameterWert());

  CParameter free(L"f", L"");
  free.m_Art = CParameter::Freitext;
  // Free text accepts what a value list would refuse. The string becomes both value and text of
  // the current value and is not added to m_Werte.
  EXPECT_TRUE(free.Waehlen(c, false));
  EXPECT_TRUE(free.WaehlenNachWert(L"x"));
  EXPECT_EQ(free.m_Aktuell, CParameterWert(L"x", L"x"));
  free.WertHinzufuegen(a);
  free.WerteAbziehen(free);  // nothing for free text
  EXPECT_EQ(free.m_Werte.size(), 1u);

  CParameter empty(L"e", L"");
  empty.WerteUebernehmen(other);
  EXPECT_EQ(empty.m_Aktuell, other.m_Werte[0]);
}

TEST(RapportParameter, NumbersReadWithPointAndWriteShort) {
  CParameter n(L"n", L"");
  n.ZahlAusText(L"2.5");
  EXPECT_EQ(n.m_Art, CParameter::Zahl);
  EXPECT_EQ(n.m_ZahlText, L"2.5");
  n.ZahlAusText(L"abc");
  EXPECT_EQ(n.m_ZahlText, L"0");
  // The text has six significant digits, as %g writes them: 1 times a third gives 0.333333, and
  // adding -1 to that gives -0.666667.
  n.ZahlSetzen(1e10f);
  EXPECT_EQ(n.m_ZahlText, L"1e+10");
  n.ZahlSetzen(1.0f);
  n.ZahlMultiplizieren(1.0f / 3.0f);
  EXPECT_EQ(n.m_ZahlText, L"0.333333");
  n.ZahlAddieren(-1.0f);
  EXPECT_EQ(n.m_ZahlText, L"-0.666667");
  CParameter notNumber(L"m", L"");
  notNumber.ZahlAddieren(2.0f);
  EXPECT_EQ(notNumber.m_Art, CParameter::Werteliste);
}

TEST(RapportParameter, ListFunctions) {
  CParameterListe list;
  ParameterSetzen(list, L"a", L"1");
  ParameterSetzen(list, L"a", L"2");
  ASSERT_EQ(list.size(), 1u);
  // The second value is not in the first's list before it is taken over.
  EXPECT_EQ(Werte(list[0]), (Pairs{{L"1", L"1"}, {L"2", L"2"}}));
  EXPECT_EQ(list[0].Ersatzwert(), L"2");
  ParameterSetzen(list, L"free", L"t", CParameter::Freitext);
  EXPECT_TRUE(ParameterFinden(list, L"free")->m_Werte.empty());
  EXPECT_EQ(ParameterFinden(list, L"free")->Ersatzwert(), L"t");
  EXPECT_EQ(ParameterFinden(list, L"A"), nullptr);

  CParameter number(L"n", L"Zahl");
  number.ZahlSetzen(1.0f);
  ParameterAufnehmen(list, number, true);
  number.ZahlSetzen(4.0f);
  ParameterAufnehmen(list, number, true);
  EXPECT_EQ(ParameterFinden(list, L"n")->m_ZahlText, L"4");

  CParameter noValues(L"leer", L"");
  ParameterAufnehmen(list, noValues, false);
  // The list's order is a, free, n, leer. The entry free has no values either but is passed over,
  // being free text; n counts as one without values and comes before leer.
  EXPECT_EQ(ParameterOhneWerte(list), ParameterFinden(list, L"n"));  // a number without a value list
  ParameterEntfernen(list, L"n");
  EXPECT_EQ(ParameterOhneWerte(list), ParameterFinden(list, L"leer"));

  CParameterListe source;
  ParameterSetzen(source, L"leer", L"neu");
  // Values go back by name: leer in the list takes neu from the source. The source's names then
  // tell ParameterListeEntfernen what to take out, which leaves a and free.
  ParameterWerteZurueckgeben(list, source);
  EXPECT_EQ(ParameterFinden(list, L"leer")->Ersatzwert(), L"neu");
  ParameterListeEntfernen(list, source);
  EXPECT_EQ(ParameterFinden(list, L"leer"), nullptr);
  EXPECT_EQ(list.size(), 2u);
}

TEST(RapportParameter, ListsItsValuesToTheOutput) {
  std::wstring out;
  // The handler holds a reference to out, so it has to be uninstalled before out goes out of
  // scope.
  PrWin::InstallOutputHandler([&](PrWin::Category, PrWin::Style, const wchar_t* text) { out += text; });
  CParameterListe list;
  ParameterSetzen(list, L"a", L"1");
  CParameter n(L"n", L"");
  n.ZahlSetzen(2.5f);
  ParameterAufnehmen(list, n, true);
  ParameterAusgeben(list, L"gesucht in: ", L"\n");
  PrWin::UninstallOutputHandler();
  EXPECT_EQ(out, L"gesucht in: [a]=1, [n]=2.5\n");
}

TEST(RapportParameter, ValueListsInTheSea) {
  rapporttest::CRapportSee sea;
  // A lone comma in the first field stands for the empty value, on reading and on writing. A line
  // with one field uses it as value and text.
  rapporttest::AddLine(*sea, L"V", {L",", L"leer"});
  rapporttest::AddLine(*sea, L"V", {L"A12"});
  rapporttest::AddLine(*sea, L"V", {L"B7", L"Type B7"});
  CParameter p(L"p", L"");
  CResourceList list(&*sea, L"V");
  p.WerteLesen(list);
  EXPECT_EQ(Werte(p), (Pairs{{L"", L"leer"}, {L"A12", L"A12"}, {L"B7", L"Type B7"}}));
  EXPECT_EQ(p.m_Art, CParameter::Werteliste);
  EXPECT_EQ(p.m_Aktuell, p.m_Werte[0]);

  CResourceList out(&*sea, L"W");
  // Of these 1200 characters 998 are written, in the fourth line, behind the three values read
  // above.
  p.WertHinzufuegen(CParameterWert(CString(L'x', 1200), L"lang"));
  p.WerteSchreiben(out);
  const auto lines = rapporttest::Lines(*sea, L"W");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0][0], L",");
  EXPECT_EQ(lines[3][0].size(), 998u);

  CParameter none(L"none", L"");
  // The cast picks the constructor that takes a const sea. Reading a list that does not exist
  // turns the parameter into free text.
  CResourceList missing(static_cast<const CResourceSea*>(&*sea), L"Nichts");
  none.WerteLesen(missing);
  EXPECT_EQ(none.m_Art, CParameter::Freitext);
}

// ------------------------------------------------------------ substitution

namespace {

// Value, text and label are three different strings, so the results of [a], {:a} and {a} cannot be
// mistaken for one another.
CParameterListe SubstitutionList() {
  CParameterListe list;
  CParameter a(L"a", L"Typ");
  a.WertHinzufuegen(CParameterWert(L"A12", L"Type A12"));
  ParameterAufnehmen(list, a, true);
  return list;
}

CParameterListe OwnNumber() {
  CParameterListe own;
  CParameter n(L"n", L"");
  n.ZahlSetzen(2.5f);
  own.push_back(n);
  return own;
}

}  // namespace

TEST(RapportSubstitution, ReplacesPlaceholdersInArgumentsTargetAndKeys) {
  CRapportBefehl line;
  line.Setzen(L"Layouts:[a]", L"[a]", L"{a}", L"{:a}", L"[n]", L"{:n}", L"[a]", L"K[a]", L"", L"", L"", L"{a}");
  line.ParameterEinsetzen(SubstitutionList());
  // The second call goes on from the effective copies that the first one left. If it started again
  // from the written ones, [a] would be back in argument one and just the number would be filled
  // in.
  line.ParameterEinsetzen(OwnNumber());
  const FernbedienArgumente& e = line.m_EffArgumente;
  EXPECT_EQ(e.m_Arg1, L"A12");
  EXPECT_EQ(e.m_Arg2, L"Typ");
  EXPECT_EQ(e.m_Arg3, L"Type A12");
  EXPECT_EQ(e.m_Arg4, L"2.5");
  EXPECT_EQ(e.m_Arg5, L"n");
  EXPECT_EQ(line.m_EffClavis.m_Mode, L"A12");
  EXPECT_EQ(line.m_EffClavis.m_Channel, L"KA12");
  EXPECT_EQ(line.m_EffClavis.m_Sensor, L"Typ");
  EXPECT_EQ(line.m_Ziel, L"A12");
  // The command text and the written copies stay.
  EXPECT_EQ(line.m_Befehl, L"Layouts:[a]");
  EXPECT_EQ(line.m_Argumente.m_Arg1, L"[a]");
  EXPECT_EQ(line.m_Clavis.m_Mode, L"[a]");
}

TEST(RapportSubstitution, KeepsArgumentOneOfDefinitionCallAndCalculation) {
  const orvaneltest::SuppressedBoxes boxes;  // "[a]" is no definition for the call
  // Argument one of these commands keeps its placeholders as names: replacing them would turn a
  // call's definition [a]=1 into A12=1, which no longer defines a. The arguments behind it are
  // replaced as usual.
  const wchar_t* kept[] = {L"Def:Const", L"Call:Sub", L"Calc:Add"};
  for (const wchar_t* command : kept) {
    CRapportBefehl line;
    line.Setzen(command, L"[a]", L"[a]", L"");
    line.ParameterEinsetzen(SubstitutionList());
    EXPECT_EQ(line.m_EffArgumente.m_Arg1, L"[a]") << command;
    EXPECT_EQ(line.m_EffArgumente.m_Arg2, L"A12") << command;
  }
}

TEST(RapportSubstitution, OnePassPerPlaceholder) {
  // The list is gone through once, in order: <[a]> becomes <[a][b]> with a's value, then <[a]B>
  // with b's. A value that holds its own placeholder therefore cannot loop.
  CParameterListe list;
  ParameterSetzen(list, L"a", L"[a][b]");
  ParameterSetzen(list, L"b", L"B");
  CRapportBefehl line;
  line.Setzen(L"X:Y", L"<[a]>");
  line.ParameterEinsetzen(list);
  // a's own placeholder is not replaced again; b's, later in the list, is.
  EXPECT_EQ(line.m_EffArgumente.m_Arg1, L"<[a]B>");
}

TEST(RapportSubstitution, SplitsLocationChannelAndSensor) {
  struct Case {
    const wchar_t* channel;
    const wchar_t* location;
    const wchar_t* expectedChannel;
    const wchar_t* sensor;
  };
  // The split needs a location before the bracket, a comma inside and the closing bracket; if one
  // is missing, the channel stays whole. Location and channel lose their outer blanks, the sensor
  // keeps its own, as in " S 3". A middle dot (U+00B7) parts channel and sensor as well and wins
  // over the comma: H(K·S,T) gives the sensor S, not T. With nothing before the dot there is no
  // split.
  const Case cases[] = {
      {L"Halle 2(Kanal 5,S3)", L"Halle 2", L"Kanal 5", L"S3"},
      {L" Halle ( Kanal , S 3)", L"Halle", L"Kanal", L" S 3"},
      {L"(x,y)", L"", L"(x,y)", L""},
      {L"Halle(Kanal)", L"", L"Halle(Kanal)", L""},
      {L"Halle(Kanal,S", L"", L"Halle(Kanal,S", L""},
      {L"K\u00B7S", L"", L"K", L"S"},
      {L"H(K\u00B7S,T)", L"H", L"K", L"S"},
      {L"\u00B7S", L"", L"\u00B7S", L""},
  };
  for (const Case& c : cases) {
    CRapportBefehl line;
    line.Setzen(L"X:Y", L"", L"", L"", L"", L"", L"", c.channel, L"", L"", L"", L"");
    line.OrtAufloesen();
    EXPECT_EQ(line.m_EffClavis.m_Location, c.location) << c.channel;
    EXPECT_EQ(line.m_EffClavis.m_Channel, c.expectedChannel) << c.channel;
    EXPECT_EQ(line.m_EffClavis.m_Sensor, c.sensor) << c.channel;
  }
}

TEST(RapportSubstitution, ReplacesEverywhereButTheCommandText) {
  CRapportBefehl line;
  line.Setzen(L"Show:Alt", L"Alt", L"x", L"", L"", L"Alt", L"Alt", L"", L"", L"", L"Alt", L"");
  line.UeberallErsetzen(L"Alt", L"Neu");
  EXPECT_EQ(line.m_Befehl, L"Show:Alt");
  EXPECT_EQ(line.m_Ziel, L"Neu");
  EXPECT_EQ(line.m_EffArgumente.m_Arg1, L"Neu");
  EXPECT_EQ(line.m_EffArgumente.m_Arg5, L"Neu");
  EXPECT_EQ(line.m_EffClavis.m_Mode, L"Neu");
  EXPECT_EQ(line.m_EffClavis.m_Parameter, L"Neu");
  // An empty search text changes nothing, so a caller need not test for it.
  line.UeberallErsetzen(L"", L"z");
  EXPECT_EQ(line.m_EffArgumente.m_Arg2, L"x");
}

// ------------------------------------------------------------ collection

TEST(RapportSammeln, AutomaticParametersFromTheDataPage) {
  orvaneltest::CMemorySeas seas;
  rapporttest::CFakeDatenSeite page;
  // The entry with the leading dot and the empty one must not show up among the values of $Mode,
  // nor the empty name among those of $Channel.
  page.modes = {L"Hochlauf", L".intern", L"", L"Auslauf"};
  page.names = {L"Drehzahl", L"", L"Moment"};
  page.boxes[{3, 7, L"Typ"}] = {L"A12", L"B7"};
  rapporttest::CMinimalListe store;
  CRapport& r = store.Neu(L"R");
  r.m_DatenSeite = &page;
  r.NeuerBefehl()->Setzen(L"Def:Auto", L"$Mode", L"Betrieb", L"");
  r.NeuerBefehl()->Setzen(L"Def:Auto", L"$Channel", L"Kanal", L"");
  // Argument one with arguments four and five forms the box key {3, 7, Typ}. The line's keys go to
  // the page with the question, and as the $ lines ask for no box, one question with mode M is
  // recorded.
  r.NeuerBefehl()->Setzen(L"Def:Auto", L"Typ", L"Typ", L"", L"3", L"7", L"M", L"", L"", L"", L"", L"");
  // An unknown $ name still gives a parameter, just without values. The next line gives none, as
  // Def:auto differs in case, so five lines make four parameters.
  r.NeuerBefehl()->Setzen(L"Def:Auto", L"$Other", L"", L"");
  r.NeuerBefehl()->Setzen(L"Def:auto", L"NotAuto", L"", L"");
  seas.Preset(seas.Messages(), L"AutoParam_Typ_Selektion", L"B7");
  CParameterListe list;
  r.AutoParameterSammeln(list);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(Werte(list[0]), (Pairs{{L"Hochlauf", L"Hochlauf"}, {L"Auslauf", L"Auslauf"}}));
  EXPECT_EQ(list[0].m_Label, L"Betrieb");
  EXPECT_EQ(Werte(list[1]), (Pairs{{L"Drehzahl", L"Drehzahl"}, {L"Moment", L"Moment"}}));
  EXPECT_EQ(Werte(list[2]), (Pairs{{L"A12", L"A12"}, {L"B7", L"B7"}}));
  EXPECT_EQ(list[2].Ersatzwert(), L"B7");
  EXPECT_TRUE(list[3].m_Werte.empty());
  ASSERT_EQ(page.m_askedKeys.size(), 1u);
  EXPECT_EQ(page.m_askedKeys[0].m_Mode, L"M");
}

TEST(RapportSammeln, RememberedSelectionOnlyForArgumentOneWithoutBrackets) {
  orvaneltest::CMemorySeas seas;
  rapporttest::CFakeDatenSeite page;
  page.boxes[{0, 0, L"Typ"}] = {L"A12", L"B7"};
  // The page is asked with argument one as written, so the bracketed spelling needs a box of its
  // own; without it that parameter would have no values at all.
  page.boxes[{0, 0, L"[Typ]"}] = {L"A12", L"B7"};
  // Where the parameter dialog keeps the choice: under the parameter's name.
  seas.Preset(seas.Messages(), L"AutoParam_Typ_Selektion", L"B7");
  for (const wchar_t* written : {L"Typ", L"[Typ]"}) {
    CRapport r;
    r.m_DatenSeite = &page;
    r.NeuerBefehl()->Setzen(L"Def:Auto", written, L"", L"");
    CParameterListe list;
    r.AutoParameterSammeln(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].m_Name, L"Typ");
    EXPECT_EQ(list[0].Ersatzwert(), std::wstring(written) == L"Typ" ? L"B7" : L"A12") << written;
  }
}

TEST(RapportSammeln, LongNamesFormTheirKeysWhole) {
  orvaneltest::CMemorySeas seas;
  const CString name(L'n', 120);
  rapporttest::CFakeDatenSeite page;
  page.boxes[{0, 0, name.GetString()}] = {L"erst", L"frei"};
  // The key is 140 characters long. If it were cut on reading, the entry would be missed and the
  // first value, erst, would stay.
  seas.Preset(seas.Messages(), (L"AutoParam_" + name + L"_Selektion").GetString(), L"frei");
  CRapport r;
  r.m_DatenSeite = &page;
  r.NeuerBefehl()->Setzen(L"Def:Auto", name, L"", L"");
  CParameterListe list;
  r.AutoParameterSammeln(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Ersatzwert(), L"frei");
}

TEST(RapportSammeln, CallsInACircleAreCollectedOncePerChain) {
  orvaneltest::CMemorySeas seas;
  rapporttest::CMinimalListe store;
  CRapport& a = store.Neu(L"A");
  CRapport& b = store.Neu(L"B");
  a.NeuerBefehl()->Setzen(L"Def:Auto", L"pa", L"", L"");
  a.NeuerBefehl()->Setzen(L"Call:B", L"");
  b.NeuerBefehl()->Setzen(L"Def:Auto", L"pb", L"", L"");
  b.NeuerBefehl()->Setzen(L"Call:A", L"");
  // The store has no Rapport of this name; the line adds nothing and does not stop the collection.
  b.NeuerBefehl()->Setzen(L"Call:Fehlt", L"");
  CParameterListe list;
  a.AutoParameterSammeln(list);
  EXPECT_EQ(Names(list), L"pa=|pb=");

  // Declared parameters of called Rapports that the call lines leave open.
  a.BefehleLeeren();
  b.BefehleLeeren();
  {
    const orvaneltest::SuppressedBoxes boxes;
    a.NeuerBefehl()->Setzen(L"Call:B", L"[x]=1");
    a.NeuerBefehl()->Setzen(L"Call:B", L"[y]=2");
    b.NeuerBefehl()->Setzen(L"Call:A", L"");
  }
  ParameterSetzen(b.m_Parameter, L"x", L"bx");
  ParameterSetzen(b.m_Parameter, L"y", L"by");
  ParameterSetzen(b.m_Parameter, L"z", L"bz");
  ParameterSetzen(a.m_Parameter, L"w", L"aw");
  CParameterListe open;
  // B's lines are followed before A's second call is looked at, so w comes ahead of x. The z that
  // the second call leaves open is already in the list and is not added again. A's own w is
  // collected because B calls A, not because the collection starts there.
  a.AufrufParameterSammeln(open);
  // The first call leaves y and z, the second x and z; B's call of A adds w.
  EXPECT_EQ(Names(open), L"y=by|z=bz|w=aw|x=bx");
}

}  // namespace rapportparametertest
