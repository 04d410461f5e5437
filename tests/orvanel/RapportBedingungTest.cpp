// Condition and definition lines: what each condition word tests against
// the run list, the pages and the measurements, and which parameters the
// definition kinds create, with their traces.
#include <gtest/gtest.h>

#include <string>

#include "RapportLaufHelpers.h"
#include "undrava/TamrelStrings.h"

namespace rapportbedingungtest {

using rapporttest::CAusgabe;
using rapporttest::CFakeDatenSeite;
using rapporttest::CSkriptSeiten;

namespace {

// The root module only has to be there: what the Rapport asks of it goes
// through the page.
CGtrArchivLumetra* Wurzel() {
  // The buffer is static so that the pointer stays valid after the return. It serves as a non-null
  // value: no object was ever constructed there, so using a member through it would be undefined
  // behaviour.
  alignas(16) static char stellvertreter[16];
  return reinterpret_cast<CGtrArchivLumetra*>(stellvertreter);
}

// Builds a line without a Rapport around it. The arguments go by position, so a test that needs
// the mode must also spell out #2 to #5.
CRapportBefehl Linie(const wchar_t* command, const wchar_t* a1 = L"", const wchar_t* a2 = L"", const wchar_t* a3 = L"",
                     const wchar_t* a4 = L"", const wchar_t* a5 = L"", const wchar_t* mode = L"",
                     const wchar_t* channel = L"", const wchar_t* location = L"") {
  CRapportBefehl line;
  line.Setzen(command, a1, a2, a3, a4, a5, mode, channel, location, L"", L"", L"");
  return line;
}

// Every named parameter gets the value 1. The conditions on definitions look only at the names;
// the value shows up in the trace.
CParameterListe Lauf(std::initializer_list<const wchar_t*> names) {
  CParameterListe run;
  for (const wchar_t* name : names)
    ParameterSetzen(run, name, L"1");
  return run;
}

// One measurement collection with results; the focus is chosen by a test.
struct Messungen {
  explicit Messungen(std::initializer_list<int> results) {
    // Measurements are added in the order of the results, so {1, 0} puts result 1 at Messung(0)
    // and result 0 at Messung(1). No focus is set, which leaves the first measurement in charge
    // until a test chooses another.
    for (int result : results)
      collection.NeueMessung()->ErgebnisSetzen(result, 0, 0);
  }
  CMessungReferenzSammlung collection;
};

}  // namespace

TEST(RapportBedingung, DefinedParameters) {
  CRapport r;
  struct Case {
    CParameterListe run;
    CRapportBefehl line;
    bool expected;
  };
  // Brackets around the name are optional, and ! turns the result round. With three names the
  // missing z makes the whole chain false. The last case has a joining word that isn't recognised,
  // so the evaluation ends with x and the missing y isn't looked at.
  const Case cases[] = {
      {Lauf({L"x"}), Linie(L"Wenn:Definiert", L"x", L"&&", L"y"), false},
      {Lauf({L"x", L"y"}), Linie(L"Wenn:Definiert", L"x", L"&&", L"y"), true},
      {Lauf({L"y"}), Linie(L"Wenn:Definiert", L"x", L"||", L"y"), true},
      {Lauf({L"x"}), Linie(L"If:Def", L"[x]"), true},
      {Lauf({}), Linie(L"If:!Def", L"x"), true},
      {Lauf({L"x", L"y"}), Linie(L"If:Def", L"x", L"&&", L"y", L"&&", L"z"), false},
      {Lauf({L"x"}), Linie(L"If:Def", L"x", L"und", L"y"), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(r.BedingungPruefen(nullptr, c.line, c.run), c.expected) << c.line.m_EffArgumente.m_Arg3.GetString();

  // A number parameter lives in the own parameters: not defined.
  CParameterListe run = Lauf({L"x"});
  // Def:Num writes to the list passed last and not to run. The condition searches run alone, so y
  // counts as undefined right after its definition.
  r.Definieren(Linie(L"Def:Num", L"y", L"5"), run, r.m_EigeneParameter);
  EXPECT_FALSE(r.BedingungPruefen(nullptr, Linie(L"Wenn:Definiert", L"x", L"&&", L"y"), run));
}

TEST(RapportBedingung, EqualTextsAndSets) {
  CRapport r;
  const CParameterListe run;
  struct Case {
    const wchar_t* a1;
    const wchar_t* a2;
    bool expected;
  };
  // Braces make the second text a set, split at commas. Nothing is trimmed: "{A12, B7}" holds "
  // B7" with its blank, so B7 isn't found. Quotes around an element are removed, and letter case
  // counts both in sets and in plain comparisons.
  const Case cases[] = {
      {L"A12", L"{A12,B7,C}", true},   {L"a12", L"{A12,B7,C}", false}, {L"A12", L"{\"A12\"}", true},
      {L" A12", L"{A12}", false},      {L"C", L"{A12,,C}", true},     {L"", L"{A12,,C}", false},
      {L"B7", L"{A12, B7}", false},    {L"A12", L"A12", true},        {L"A12", L"a12", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(r.BedingungPruefen(nullptr, Linie(L"If:IsEqual", c.a1, c.a2), run), c.expected) << c.a1 << " " << c.a2;

  // Further terms in #3-#5, then in the keys.
  EXPECT_FALSE(r.BedingungPruefen(nullptr, Linie(L"If:==", L"a", L"a", L"&&", L"b", L"c"), run));
  // The first comparison fails, but #3 to #5 hold a joining word and a second pair, b and b, which
  // saves the result.
  EXPECT_TRUE(r.BedingungPruefen(nullptr, Linie(L"If:==", L"a", L"x", L"||", L"b", L"b"), run));
  // The mode, channel and location take the same three roles once more: joining word, left text
  // and right text. This term is evaluated although #3 to #5 hold none. The spelling = works like
  // ==.
  EXPECT_TRUE(r.BedingungPruefen(nullptr, Linie(L"If:=", L"a", L"x", L"", L"", L"", L"||", L"k", L"k"), run));
  EXPECT_FALSE(r.BedingungPruefen(nullptr, Linie(L"If:=", L"a", L"a", L"", L"", L"", L"&&", L"k", L"l"), run));
}

TEST(RapportBedingung, OrderingOfNumbersAndTexts) {
  CRapport r;
  const CParameterListe run;
  struct Case {
    const wchar_t* word;
    const wchar_t* a1;
    const wchar_t* a2;
    bool expected;
  };
  // Two numbers are compared by value: as text, "10" would come before "9" and the first case
  // would be false. When one side is no number, as with 10 and b, the texts are compared. The word
  // may be written with or without "is" and in any letter case.
  const Case cases[] = {
      {L"is>", L"10", L"9", true},  {L"is>", L"b", L"a", true},   {L"is>", L"10", L"b", false},
      {L"IS<=", L"2", L"2.0", true}, {L"<", L"-1", L"0.5", true},  {L"!>=", L"3", L"4", true},
      {L">=", L"abc", L"abd", false}, {L"is<", L"", L"a", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(r.BedingungPruefen(nullptr, Linie((std::wstring(L"If:") + c.word).c_str(), c.a1, c.a2), run),
              c.expected)
        << c.word << " " << c.a1 << " " << c.a2;
}

TEST(RapportBedingung, PageCommandsDecideByTheirAnswer) {
  CCommandDispatcher dispatcher;
  CSkriptSeiten pages(dispatcher);
  CRapport r;
  const CParameterListe run;
  // The condition word is translated into the page command Daten:DatenVorhanden, while the
  // arguments and keys of the line go along unchanged.
  const CRapportBefehl line = Linie(L"Wenn:!Daten", L"Speed", L"", L"", L"", L"", L"M1");
  pages.standard = 8;
  // Only answer 1 counts as "holds". The pages answer 8, so the plain condition is false and the !
  // makes it true; with answer 1 it is the other way round.
  EXPECT_TRUE(r.BedingungPruefen(&dispatcher, line, run));
  ASSERT_EQ(pages.sent.size(), 1u);
  EXPECT_EQ(pages.sent[0], L"Daten:DatenVorhanden");
  EXPECT_EQ(pages.arguments[0].m_Arg1, L"Speed");
  EXPECT_EQ(pages.keys[0].m_Mode, L"M1");
  pages.standard = 1;
  EXPECT_FALSE(r.BedingungPruefen(&dispatcher, line, run));

  struct Case {
    const wchar_t* word;
    const wchar_t* command;
  };
  // German and English words lead to the same page commands, and those carry German names. The
  // last row uses a small letter, so case doesn't matter here either.
  const Case cases[] = {{L"IsWunekMeasurement", L"Daten:IstWunekMessung"},
                        {L"DataTextEquals", L"Daten:DatenTextGleich"},
                        {L"DatenWertGleich", L"Daten:DatenWertGleich"},
                        {L"DataLimitNok", L"Daten:DatenGrenzeNio"},
                        {L"data", L"Daten:DatenVorhanden"}};
  for (const Case& c : cases) {
    // The pages are shared by all rows, so the list must be emptied for the count of two below to
    // mean one command for each evaluation.
    pages.sent.clear();
    pages.standard = 1;
    const CRapportBefehl l = Linie((std::wstring(L"If:") + c.word).c_str(), L"x", L"y");
    EXPECT_TRUE(r.BedingungPruefen(&dispatcher, l, run)) << c.word;
    pages.standard = 4;
    EXPECT_FALSE(r.BedingungPruefen(&dispatcher, l, run)) << c.word;
    ASSERT_EQ(pages.sent.size(), 2u);
    EXPECT_EQ(pages.sent[0], c.command);
  }
  // No dispatcher: no answer of 1.
  EXPECT_FALSE(r.BedingungPruefen(nullptr, Linie(L"If:Daten", L"x"), run));
}

TEST(RapportBedingung, TracesAtLevelOne) {
  CCommandDispatcher dispatcher;
  CSkriptSeiten pages(dispatcher);
  CRapport r;
  r.m_TraceLevel = 1;
  // x is defined and y isn't, so the trace shows a true and a false term. The run list is printed
  // after the first term and the second term gets a line of its own.
  CParameterListe run = Lauf({L"x"});
  CAusgabe out;
  r.BedingungPruefen(nullptr, Linie(L"Wenn:Definiert", L"x", L"&&", L"y"), run);
  EXPECT_EQ(out.Text(),
            L"Bedingung Parameter \"x\" definiert: true\ngesucht in: [x]=1\n"
            L"       && Parameter \"y\" definiert: false\n");
  out.Leeren();
  // An answer that is neither 1 nor 8 leaves the place after the colon blank, whereas 8 is spelled
  // out as "keine Daten".
  pages.standard = 16;
  r.BedingungPruefen(&dispatcher, Linie(L"If:DatenTextGleich", L"Box", L"abc"), run);
  EXPECT_EQ(out.Text(), L"Bedingung Daten:DatenTextGleich Box = abc: \n");
  out.Leeren();
  pages.standard = 8;
  r.BedingungPruefen(&dispatcher, Linie(L"If:DataValueEquals", L"Box", L"3"), run);
  EXPECT_EQ(out.Text(), L"Bedingung Daten:DatenWertGleich Box = 3: keine Daten\n");
  out.Leeren();
  // The trace shows the bare comparison sign, so is> appears as >. A comparison with a set is
  // written with "in".
  r.BedingungPruefen(nullptr, Linie(L"If:is>", L"10", L"b"), run);
  EXPECT_EQ(out.Text(), L"Bedingung 10 > b: false\n");
  out.Leeren();
  r.BedingungPruefen(nullptr, Linie(L"If:IsEqual", L"A", L"{A,B}"), run);
  EXPECT_EQ(out.Text(), L"Bedingung A in {A,B}: true\n");
}

TEST(RapportBedingung, UnknownWordIsReportedAndCountsAsTrue) {
  CRapport r;
  const CParameterListe run;
  CAusgabe out;
  EXPECT_TRUE(r.BedingungPruefen(nullptr, Linie(L"Wenn:Foo"), run));
  // The negation isn't applied to an unknown word: both spellings count as true, so the line that
  // follows is executed in a Rapport.
  EXPECT_TRUE(r.BedingungPruefen(nullptr, Linie(L"Wenn:!Foo"), run));
  EXPECT_EQ(out.Text(), L"Unknown conditional expression: Wenn:Foo\nUnknown conditional expression: Wenn:!Foo\n");
}

TEST(RapportBedingung, TestResultOfTheFocusedOrFirstMeasurement) {
  CRapport r;
  const CParameterListe run;
  CFakeDatenSeite page;
  r.m_DatenSeite = &page;

  // Without root or measurements: false, negated or not.
  EXPECT_FALSE(r.BedingungPruefen(nullptr, Linie(L"If:BewertungIO"), run));
  // With nothing to judge, the negated condition is false as well, so neither spelling lets its
  // next line run.
  EXPECT_FALSE(r.BedingungPruefen(nullptr, Linie(L"If:!BewertungIO"), run));
  r.m_Wurzel = Wurzel();
  // With the root in place, the missing measurement is the sole reason left for the false result.
  Messungen none({});
  page.sammlung = &none.collection;
  EXPECT_FALSE(r.BedingungPruefen(nullptr, Linie(L"If:!TestResultOK"), run));

  // No focus is set, so the first measurement with result 1 decides. Once the focus moves to the
  // second one, with result 0, the same condition turns false.
  Messungen m({1, 0});
  page.sammlung = &m.collection;
  EXPECT_TRUE(r.BedingungPruefen(nullptr, Linie(L"If:BewertungIO"), run));
  EXPECT_FALSE(r.BedingungPruefen(nullptr, Linie(L"If:!BewertungIO"), run));
  m.collection.FokusMessungSetzen(m.collection.Messung(1));
  EXPECT_FALSE(r.BedingungPruefen(nullptr, Linie(L"If:BewertungIO"), run));

  // A named result value decides when it exists for the measurement.
  page.ergebnisse[{L"Noise", m.collection.Messung(1)}] = 1.0f;
  // The focused measurement itself has result 0, so true can only come from the named value 1.
  EXPECT_TRUE(r.BedingungPruefen(nullptr, Linie(L"If:BewertungIO", L"Noise"), run));
  page.ergebnisse[{L"Noise", m.collection.Messung(1)}] = 0.0f;
  EXPECT_FALSE(r.BedingungPruefen(nullptr, Linie(L"If:BewertungIO", L"Noise"), run));
  // There is no value of that name, and the focused measurement has result 0.
  EXPECT_FALSE(r.BedingungPruefen(nullptr, Linie(L"If:BewertungIO", L"Missing"), run));

  r.m_TraceLevel = 1;
  CAusgabe out;
  r.BedingungPruefen(nullptr, Linie(L"If:BewertungIO", L"Noise"), run);
  r.BedingungPruefen(nullptr, Linie(L"If:BewertungIO"), run);
  EXPECT_EQ(out.Text(), L"Bedingung If:BewertungIO BewertungIO: 0\nBedingung If:BewertungIO: 0\n");
}

TEST(RapportDefinieren, ConstantsAndNumbers) {
  CRapport r;
  r.m_TraceLevel = 1;
  CParameterListe run;
  CAusgabe out;
  // The word is accepted in small letters, and the brackets are taken off the name before it is
  // stored.
  EXPECT_EQ(r.Definieren(Linie(L"def:const", L"[p]", L"5", L"Pressure"), run, r.m_EigeneParameter), 1);
  ASSERT_EQ(run.size(), 1u);
  EXPECT_EQ(run[0].m_Name, L"p");
  EXPECT_EQ(run[0].m_Label, L"Pressure");
  EXPECT_EQ(run[0].Ersatzwert(), L"5");
  EXPECT_EQ(r.Definieren(Linie(L"Def:Const", L"p", L"7"), run, r.m_EigeneParameter), 1);
  // The second definition replaces the first, so the list still has one element. As it gives no
  // label, the trace shows the name in its place: "p (p) = 7".
  ASSERT_EQ(run.size(), 1u);
  EXPECT_EQ(run[0].Ersatzwert(), L"7");
  EXPECT_EQ(r.Definieren(Linie(L"Def:Num", L"n", L"2.5"), run, r.m_EigeneParameter), 1);
  EXPECT_EQ(r.Definieren(Linie(L"Def:NUM", L"n", L"3"), run, r.m_EigeneParameter), 1);
  // Numbers are kept in the Rapport's own parameters, where a repeated definition replaces the old
  // one too. The run list isn't touched by them.
  ASSERT_EQ(r.m_EigeneParameter.size(), 1u);
  EXPECT_EQ(r.m_EigeneParameter[0].m_ZahlText, L"3");
  // Accepted with result 1 but leaves no trace, as the expected text below shows.
  EXPECT_EQ(r.Definieren(Linie(L"Def:auto", L"a"), run, r.m_EigeneParameter), 1);
  EXPECT_EQ(out.Text(),
            L"New definition: p (Pressure) = 5\nNew definition: p (p) = 7\n"
            L"New numeric parameter: n = 2.5\nNew numeric parameter: n = 3\n");
  out.Leeren();
  // The same code as for an execution error, so a run containing such a line fails.
  EXPECT_EQ(r.Definieren(Linie(L"Def:Foo", L"x"), run, r.m_EigeneParameter), 16);
  EXPECT_EQ(out.Text(), L"Unknown 'define' expression: Def:Foo\n");
}

TEST(RapportDefinieren, ValuesOfTheDataPage) {
  CRapport r;
  CFakeDatenSeite page;
  r.m_DatenSeite = &page;
  CParameterListe run;
  // Without root the kind is not recognised.
  EXPECT_EQ(r.Definieren(Linie(L"Def:Var", L"p", L"", L"abc", L"5", L"1"), run, r.m_EigeneParameter), 16);
  r.m_Wurzel = Wurzel();

  // One box carries four different values so that the subtype can be seen to pick among them: 1
  // takes m_Wert, 27 m_Wert2, 28 m_Text1 and 29 m_Text2.
  CRapportBoxWerte single;
  single.m_Wert = 3.14159f;
  single.m_Wert2 = 2.5f;
  single.m_Text1 = L"first";
  // Longer than what gets through: of the 120 characters, 99 arrive in the parameter.
  single.m_Text2 = CString(L'x', 120);
  for (int subtype : {1, 27, 28, 29})
    page.werteBoxen[{5, subtype, L""}] = single;
  // For type 3 the second argument names the text to take, here "Serial 7".
  CRapportBoxWerte info;
  info.m_ZusatzText = L"Serial 7";
  page.werteBoxen[{3, 2, L"Serial"}] = info;
  page.werteBoxen[{3, 2, L"Empty"}] = CRapportBoxWerte();

  struct Case {
    const wchar_t* a2;
    const wchar_t* a3;
    const wchar_t* type;
    const wchar_t* subtype;
    long result;
    const wchar_t* value;  // null: p stays undefined
  };
  const std::wstring longText(99, L'x');
  // #3 has two roles. When the box has a value it is the format, accepted only with one plain
  // floating-point conversion; with %s, %n, two conversions or a width of 999 the value is written
  // as if no format were given. When the box has none, #3 is the default text, but %g isn't taken
  // as one: the result is 4 and p stays undefined. For type 4 even "x" isn't used.
  const Case cases[] = {
      {L"", L"%.2f", L"5", L"1", 1, L"3.14"},
      {L"", L"", L"5", L"1", 1, L"3.14159"},
      {L"", L"%s", L"5", L"1", 1, L"3.14159"},
      {L"", L"%n", L"5", L"1", 1, L"3.14159"},
      {L"", L"%f%f", L"5", L"1", 1, L"3.14159"},
      {L"", L"%999f", L"5", L"1", 1, L"3.14159"},
      {L"", L"%+08.3e V", L"5", L"1", 1, L"+3.142e+00 V"},
      {L"", L"%.1f", L"5", L"27", 1, L"2.5"},
      {L"", L"", L"5", L"28", 1, L"first"},
      {L"", L"", L"5", L"29", 1, longText.c_str()},
      {L"", L"abc", L"5", L"2", 1, L"abc"},
      {L"", L"%g", L"5", L"2", 4, nullptr},
      {L"", L"", L"5", L"2", 4, nullptr},
      {L"Serial", L"", L"3", L"2", 1, L"Serial 7"},
      {L"Empty", L"dflt", L"3", L"2", 1, L"dflt"},
      {L"Empty", L"", L"3", L"2", 4, nullptr},
      {L"Serial", L"x", L"4", L"2", 4, nullptr},
  };
  for (const Case& c : cases) {
    // Without this, p from the case before would still be there and the rows that expect no
    // definition would fail.
    run.clear();
    EXPECT_EQ(r.Definieren(Linie(L"Def:Var", L"[p]", c.a2, c.a3, c.type, c.subtype), run, r.m_EigeneParameter),
              c.result)
        << c.a3 << " " << c.type << "/" << c.subtype;
    const CParameter* p = ParameterFinden(run, L"p");
    if (!c.value) {
      EXPECT_EQ(p, nullptr) << c.a3;
      continue;
    }
    // Stops the test here, because the next line uses the pointer.
    ASSERT_NE(p, nullptr) << c.a3;
    EXPECT_EQ(p->Ersatzwert(), c.value) << c.a3;
  }

  r.m_TraceLevel = 1;
  CAusgabe out;
  run.clear();
  r.Definieren(Linie(L"Def:Var", L"p", L"", L"abc", L"5", L"2"), run, r.m_EigeneParameter);
  r.Definieren(Linie(L"Def:Var", L"q", L"", L"%.2f", L"5", L"1"), run, r.m_EigeneParameter);
  // Just a value taken from #3 as a default is marked as such; the formatted one isn't.
  EXPECT_EQ(out.Text(), L"New definition: p = abc (default)\nNew definition: q = 3.14\n");
}

TEST(RapportDefinieren, TestResultOfTheMeasurement) {
  CRapport r;
  CFakeDatenSeite page;
  r.m_DatenSeite = &page;
  CParameterListe run;
  EXPECT_EQ(r.Definieren(Linie(L"Def:EvalResult", L"e"), run, r.m_EigeneParameter), 16);
  r.m_Wurzel = Wurzel();
  Messungen empty({});
  page.sammlung = &empty.collection;
  // Even with the root set, a collection without measurements gives the same code as an unknown
  // kind.
  EXPECT_EQ(r.Definieren(Linie(L"Def:EvalResult", L"e"), run, r.m_EigeneParameter), 16);

  Messungen m({0, 1});
  page.sammlung = &m.collection;
  // The results are 0 and 1 and the focus is on the second, so the value 1 shows that the focused
  // measurement counts and not the first.
  m.collection.FokusMessungSetzen(m.collection.Messung(1));
  EXPECT_EQ(r.Definieren(Linie(L"Def:EvalResult", L"e"), run, r.m_EigeneParameter), 1);
  ASSERT_EQ(run.size(), 1u);
  EXPECT_EQ(run[0].Ersatzwert(), L"1");
  // The number is the replacement value, while the readable name of the result is kept as the
  // current text. The label is preset, since the line gives none.
  EXPECT_EQ(run[0].m_Aktuell.m_Text, TamrelStrings::ResultName(1));
  EXPECT_EQ(run[0].m_Label, L"Test result");

  EXPECT_EQ(r.Definieren(Linie(L"Def:EvalResult", L"e", L"NoSuchBox"), run, r.m_EigeneParameter), 1);
  // A named value that doesn't exist gives 2 and doesn't fall back to the focused measurement's 1.
  EXPECT_EQ(run[0].Ersatzwert(), L"2");
  page.ergebnisse[{L"Noise", m.collection.Messung(1)}] = 3.9f;
  EXPECT_EQ(r.Definieren(Linie(L"Def:EvalResult", L"e", L"Noise"), run, r.m_EigeneParameter), 1);
  // The fraction is cut off, not rounded: 3.9 becomes 3.
  EXPECT_EQ(run[0].Ersatzwert(), L"3");
  // Far beyond the range of a 32-bit int, where converting a float directly is undefined in C++.
  // The test fixes only that the definition reports success, not which value comes out.
  page.ergebnisse[{L"Noise", m.collection.Messung(1)}] = 1e30f;
  EXPECT_EQ(r.Definieren(Linie(L"Def:EvalResult", L"e", L"Noise"), run, r.m_EigeneParameter), 1);
}

}  // namespace rapportbedingungtest
