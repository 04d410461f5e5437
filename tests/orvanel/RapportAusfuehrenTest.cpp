// Running Rapports: conditions that skip one line, jumps and their limit,
// calls with their depth limit and the values they pass back, the messages
// of the result codes, output lines and the abort request.
#include <gtest/gtest.h>

#include <string>

#include "RapportLaufHelpers.h"

namespace rapportausfuehrentest {

using rapporttest::CAusgabe;
using rapporttest::CMinimalListe;
using rapporttest::CSkriptSeiten;
using rapporttest::CTestTicks;
using rapporttest::Zeile;
using rapporttest::Zeilen;

namespace {

struct Lauf {
  // Members are built in the order of their declaration, so the dispatcher exists before the pages
  // are attached to it and is destroyed after them. Moving pages above dispatcher would break
  // both.
  Lauf() : pages(dispatcher) {}
  // Starts at top level unless told otherwise. The same parameter list is used for each run of one
  // Lauf, so tests that need a clean state create a new one.
  bool Run(CRapport& r, CRapport::Ebene ebene = CRapport::Ebene::Oben) {
    return r.Ausfuehren(&dispatcher, run, 0, ebene);
  }
  CCommandDispatcher dispatcher;
  CSkriptSeiten pages;
  CParameterListe run;
  CMinimalListe store;
  // The trace tests compare the closing line with a fixed time, 42 ticks, so the time must be
  // under control while the Rapport runs.
  CTestTicks ticks;
};

}  // namespace

TEST(RapportAusfuehren, ConditionsControlExactlyOneLine) {
  struct Case {
    std::vector<Zeile> lines;
    std::vector<std::wstring> sent;
  };
  // First case: 1 > 2 is false and skips the next line, which is itself a condition; that one is
  // never evaluated, so P:L1 is sent. An Else: skips its next line unless the line before it was
  // skipped itself, so an Else: in first place drops P:L1. Sonst: acts like Else:. A condition in
  // last place has nothing to skip and does no harm.
  const Case cases[] = {
      {{{L"If:is>", L"1", L"2"}, {L"If:is>", L"1", L"2"}, {L"P:L1"}}, {L"P:L1"}},
      {{{L"If:is>", L"1", L"2"}, {L"P:L1"}, {L"P:L2"}}, {L"P:L2"}},
      {{{L"If:is>", L"3", L"2"}, {L"P:L1"}, {L"P:L2"}}, {L"P:L1", L"P:L2"}},
      {{{L"Else:"}, {L"P:L1"}, {L"P:L2"}}, {L"P:L2"}},
      {{{L"If:is>", L"1", L"2"}, {L"P:L1"}, {L"Else:"}, {L"P:L2"}, {L"P:L3"}}, {L"P:L2", L"P:L3"}},
      {{{L"If:is>", L"3", L"2"}, {L"P:L1"}, {L"Sonst:"}, {L"P:L2"}, {L"P:L3"}}, {L"P:L1", L"P:L3"}},
      {{{L"P:L1"}, {L"If:is>", L"1", L"2"}}, {L"P:L1"}},
      {{{L"P:L1"}, {L"Else:"}}, {L"P:L1"}},
  };
  for (const Case& c : cases) {
    Lauf l;
    CRapport& r = l.store.Neu(L"R");
    Zeilen(r, c.lines);
    // A false condition is no error: the run still reports success.
    EXPECT_TRUE(l.Run(r));
    EXPECT_EQ(l.pages.sent, c.sent) << c.lines.size();
  }
}

TEST(RapportAusfuehren, JumpsAndTheirLimit) {
  Lauf l;
  CRapport& r = l.store.Neu(L"R");
  Zeilen(r, {{L"Label:L"}, {L"P:X"}, {L"Goto:L"}, {L"P:After"}});
  CAusgabe out;
  EXPECT_FALSE(l.Run(r));
  // The first pass sends P:X once and each of 122 jumps sends it again, which makes 123. The next
  // Goto is refused with the nesting message, ends the run and leaves the abort request set.
  EXPECT_EQ(l.pages.sent.size(), 123u);
  EXPECT_EQ(out.Text(), L"Goto:L: macro too deeply nested\n");
  EXPECT_TRUE(CRapport::AbbruchAngefordert());

  // Forwards, letter case counts, and a missing label is a jump too.
  Lauf m;
  CRapport& s = m.store.Neu(L"S");
  // A missing target doesn't stop the run: P:Next is still sent, but the result is false. Goto:end
  // passes over Label:End because of its capital letter and lands on Label:end, so P:Skipped is
  // never sent.
  Zeilen(s, {{L"Goto:Missing"}, {L"P:Next"}, {L"Goto:end"}, {L"P:Skipped"}, {L"Label:End"}, {L"Label:end"}, {L"P:Last"}});
  out.Leeren();
  EXPECT_FALSE(m.Run(s));
  EXPECT_EQ(m.pages.sent, (std::vector<std::wstring>{L"P:Next", L"P:Last"}));
  EXPECT_EQ(out.Text(), L"Goto:Missing: 'Missing' not found.\n");
  // The first run left the request set, so false here also shows that starting a Rapport clears
  // it.
  EXPECT_FALSE(CRapport::AbbruchAngefordert());

  // The missing label counts: 121 more jumps are allowed, not 122.
  Lauf n;
  CRapport& t = n.store.Neu(L"T");
  Zeilen(t, {{L"Goto:Missing"}, {L"Label:L"}, {L"P:X"}, {L"Goto:L"}});
  out.Leeren();
  EXPECT_FALSE(n.Run(t));
  // One pass plus 121 jumps: the failed jump used up one of the 122.
  EXPECT_EQ(n.pages.sent.size(), 122u);
}

TEST(RapportAusfuehren, TracesJumpsCommentsAndTheClosingLine) {
  Lauf l;
  CRapport& r = l.store.Neu(L"R");
  r.m_TraceLevel = 1;
  Zeilen(r, {{L"// note"}, {L"Goto:L"}, {L"Label:L"}, {L"Goto:None"}});
  CAusgabe out;
  EXPECT_FALSE(l.Run(r));
  // The failed jump appears twice: once as a trace of the Goto and once as the message of its
  // result code. The closing line then gives the time in seconds, while a run without errors gives
  // it in ticks.
  EXPECT_EQ(out.Text(),
            L">>> 'R' ...\n// note\nGoto: L\nLabel:L\nGoto: None -- Target not found!\n"
            L"Goto:None: 'None' not found.\n"
            L"Rapport 'R' produced errors -- see above. Processing time:   0.0 s.\n");

  Lauf m;
  CRapport& s = m.store.Neu(L"R");
  s.m_TraceLevel = 1;
  Zeilen(s, {{L"// only a comment"}});
  out.Leeren();
  EXPECT_TRUE(m.Run(s));
  EXPECT_EQ(out.Text(), L">>> 'R' ...\n// only a comment\nRapport 'R' processed without errors in 42 ticks.\n");
}

TEST(RapportAusfuehren, OutputLinesAtEveryLevelAndTheLinesAtLevelTwo) {
  Lauf l;
  CRapport& r = l.store.Neu(L"R");
  ParameterSetzen(l.run, L"p", L"V");
  Zeilen(r, {{L"Stdout:", L"[p]", L"b", L"", L"", L"", L"M", L"C\u00B7S", L"L"}});
  CAusgabe out;
  EXPECT_TRUE(l.Run(r));
  EXPECT_EQ(out.Text(), L"Stdout: \tV \tb \t \t \t \tM \tC \tL \t \t\n");

  Lauf m;
  CRapport& s = m.store.Neu(L"S");
  s.m_TraceLevel = 2;
  ParameterSetzen(m.run, L"p", L"V");
  Zeilen(s, {{L"P:X", L"[p]"}});
  out.Leeren();
  EXPECT_TRUE(m.Run(s));
  // Level two prints each line twice: as stored, with [p], and as executed, with V.
  EXPECT_EQ(out.Text(),
            L">>> 'S' ...\nP:X \t[p] \t \t \t \t \t \t \t \t \t\nP:X \tV \t \t \t \t \t \t \t \t \t\n"
            L"Rapport 'S' processed without errors in 42 ticks.\n");
  // The stored line keeps its placeholder.
  EXPECT_EQ(s.m_Befehle[0]->m_EffArgumente.m_Arg1, L"[p]");
  // The pages get a copy with the value filled in, so a second run can replace the placeholder
  // anew with whatever p holds then.
  EXPECT_EQ(m.pages.arguments[0].m_Arg1, L"V");
}

TEST(RapportAusfuehren, MessagesOfTheResultCodes) {
  struct Case {
    long answer;
    const wchar_t* message;
  };
  // Each code is a single bit with a message of its own; anything else, such as 5 = 4 + 1 or -1,
  // is reported as impossible. How much of the line is quoted depends on the code: 4 and 8 name
  // the first argument and the keys, 16 and 32 three arguments and the keys.
  const Case cases[] = {
      {0, L"Test:X: unknown command!\n"},
      {2, L"Test:X: unable to execute.\n"},
      {4, L"Test:X: target not found (obj >> M C L I P)\n"},
      {8, L"Test:X: no data (obj >> M C L I P).\n"},
      {16, L"Test:X: execution error (obj two three >> M C L I P)\n"},
      {32, L"Test:X: user interruption (obj two three >> M C L I P)\n"},
      {64, L"Test:X: layout page not found (obj two ...)\n"},
      {128, L"Test:X: graphic object not found (obj two three)\n"},
      {256, L"Test:X: macro too deeply nested\n"},
      {512, L"Test:X: 'X' not found.\n"},
      {1024, L"Test:X:X illegal argument in #1: \u2018obj\u2019 #2: \u2018two\u2019 #3: \u2018three\u2019\n"},
      {5, L"Impossible return code! Command 'Test:X' processed twice?\n"},
      {-1, L"Impossible return code! Command 'Test:X' processed twice?\n"},
  };
  for (const Case& c : cases) {
    CRapportBefehl line;
    line.Setzen(L"Test:X", L"obj", L"two", L"three", L"", L"", L"M", L"C", L"L", L"I", L"P", L"S");
    CAusgabe out;
    CRapport::BefehlMelden(line, c.answer);
    EXPECT_EQ(out.Text(), c.message) << c.answer;
    // One message is one piece of output with one style, so a message may not be written in
    // several parts.
    ASSERT_EQ(out.Stile().size(), 1u);
    EXPECT_EQ(out.Stile()[0], 1001);
  }
  CAusgabe out;
  CRapportBefehl done;
  done.Setzen(L"Test:X", L"");
  // Answer 1 means done and prints nothing, which is why it is missing from the table above.
  CRapport::BefehlMelden(done, 1);
  EXPECT_EQ(out.Text(), L"");
}

TEST(RapportAusfuehren, PageCommandsAsThePagesAnswer) {
  CAusgabe out;
  {
    // No client at all, and no dispatcher.
    CCommandDispatcher dispatcher;
    CMinimalListe store;
    CRapport& r = store.Neu(L"R");
    Zeilen(r, {{L"Test:X"}});
    CParameterListe run;
    // A dispatcher without clients answers 0, the unknown command. A null dispatcher ends in the
    // message for an impossible code instead, so the two cases can be told apart in the output.
    EXPECT_FALSE(r.Ausfuehren(&dispatcher, run, 0));
    EXPECT_FALSE(r.Ausfuehren(nullptr, run, 0));
    EXPECT_EQ(out.Text(),
              L"Test:X: unknown command!\nImpossible return code! Command 'Test:X' processed twice?\n");
  }
  // Two pages answering 1 and 4.
  Lauf l;
  // The answers of all pages are combined into one code: 1 from the first and 4 from the second
  // make 5, which no message stands for. Once the first page answers 0, the 4 comes through
  // unchanged.
  CSkriptSeiten second(l.dispatcher, L"second");
  second.standard = 4;
  CRapport& r = l.store.Neu(L"R");
  Zeilen(r, {{L"Test:X", L"obj", L"", L"", L"", L"", L"M", L"C", L"L"}});
  out.Leeren();
  EXPECT_FALSE(l.Run(r));
  EXPECT_EQ(out.Text(), L"Impossible return code! Command 'Test:X' processed twice?\n");
  // Answer 4 alone: the keys after the Channel is split.
  l.pages.standard = 0;
  out.Leeren();
  EXPECT_FALSE(l.Run(r));
  EXPECT_EQ(out.Text(), L"Test:X: target not found (obj >> M C L  )\n");
}

TEST(RapportAusfuehren, CallsPassParametersAndTakeBackDefinitions) {
  Lauf l;
  CRapport& caller = l.store.Neu(L"Caller");
  CRapport& callee = l.store.Neu(L"Callee");
  ParameterSetzen(l.run, L"p", L"5");
  ParameterSetzen(l.run, L"u", L"U");
  // The argument is worked out before the call: [p] gives the value 5 and {u} just the name u, so
  // x arrives as "5-u". Inside the callee, [u] still finds the caller's value U.
  Zeilen(caller, {{L"Call:Callee", L"[x]=[p]-{u}"}, {L"P:after", L"[p]", L"[q]"}});
  Zeilen(callee, {{L"P:in", L"[x]", L"[u]"}, {L"Def:Const", L"p", L"6"}, {L"Def:Const", L"q", L"7"}, {L"Return"},
                  {L"P:never"}});
  EXPECT_TRUE(l.Run(caller));
  EXPECT_EQ(l.pages.sent, (std::vector<std::wstring>{L"P:in", L"P:after"}));
  EXPECT_EQ(l.pages.arguments[0].m_Arg1, L"5-u");
  EXPECT_EQ(l.pages.arguments[0].m_Arg2, L"U");
  // The callee changed p, which the caller already had, and the caller now sees 6. The callee's
  // new parameter q isn't handed back, so [q] stays as it is written.
  EXPECT_EQ(l.pages.arguments[1].m_Arg1, L"6");
  EXPECT_EQ(l.pages.arguments[1].m_Arg2, L"[q]");
  EXPECT_EQ(ParameterFinden(l.run, L"q"), nullptr);
  EXPECT_EQ(callee.m_Aufruftiefe, 1);

  // Missing Rapport, no store.
  Lauf m;
  CRapport& lonely = m.store.Neu(L"Lonely");
  Zeilen(lonely, {{L"Call:Nobody"}});
  CAusgabe out;
  EXPECT_FALSE(m.Run(lonely));
  EXPECT_EQ(out.Text(), L"Call:Nobody: 'Nobody' not found.\n");
  // Made without a store, so there is nowhere to look for the name: the call can't be executed,
  // whereas a store without that name reports "not found".
  CRapport outside;
  Zeilen(outside, {{L"Call:Nobody"}});
  out.Leeren();
  CParameterListe run;
  EXPECT_FALSE(outside.Ausfuehren(nullptr, run, 0));
  EXPECT_EQ(out.Text(), L"Call:Nobody: unable to execute.\n");
}

TEST(RapportAusfuehren, SelfCallsStopAtDepthTwentyAndStartAgainAtTopLevel) {
  Lauf l;
  CRapport& r = l.store.Neu(L"Self");
  Zeilen(r, {{L"P:in"}, {L"Call:Self"}});
  CAusgabe out;
  EXPECT_FALSE(l.Run(r));
  // The top-level run and 20 nested ones each send P:in once; the call from the deepest run is
  // refused.
  EXPECT_EQ(l.pages.sent.size(), 21u);
  // Just the deepest call reports the nesting. Its run fails, so each of the 20 calls above it
  // reports an execution error in turn, from the inside out.
  std::wstring expected = L"Call:Self: macro too deeply nested\n";
  for (int i = 0; i < 20; ++i)
    expected += L"Call:Self: execution error (   >>     )\n";
  EXPECT_EQ(out.Text(), expected);
  // The depth isn't counted back down when the calls return; a top-level start resets it.
  EXPECT_EQ(r.m_Aufruftiefe, 20);

  // Started again by the Rapport page: as deep as the first time.
  l.pages.sent.clear();
  EXPECT_FALSE(l.Run(r));
  EXPECT_EQ(l.pages.sent.size(), 21u);
  // A nested start keeps the depth it was called with.
  l.pages.sent.clear();
  // Starts at the depth of 20 left by the last run, so P:in is sent once and the first call is
  // refused.
  EXPECT_FALSE(l.Run(r, CRapport::Ebene::Aufruf));
  EXPECT_EQ(l.pages.sent.size(), 1u);
}

TEST(RapportAusfuehren, AbortStopsTheRunBeforeItsNextLine) {
  Lauf l;
  CRapport& r = l.store.Neu(L"R");
  Zeilen(r, {{L"P:1"}, {L"P:2"}, {L"P:3"}, {L"P:4"}, {L"P:5"}});
  // The request comes while P:2 is being sent. That line is finished, P:3 isn't started, and an
  // abort alone doesn't turn the result into false.
  l.pages.beimSenden = [](const std::wstring& text) {
    if (text == L"P:2")
      CRapport::Abbrechen();
  };
  EXPECT_TRUE(l.Run(r));
  EXPECT_EQ(l.pages.sent, (std::vector<std::wstring>{L"P:1", L"P:2"}));
  EXPECT_TRUE(CRapport::AbbruchAngefordert());

  // Lines before the abort decide the result.
  l.pages.sent.clear();
  // The callback is still in place, so this run also stops after two lines; the false result comes
  // from the 16 of P:1.
  l.pages.answers[L"P:1"] = 16;
  EXPECT_FALSE(l.Run(r));
  EXPECT_EQ(l.pages.sent.size(), 2u);

  // Every start clears the request; nested runs share it.
  Lauf m;
  CRapport& outer = m.store.Neu(L"Outer");
  CRapport& inner = m.store.Neu(L"Inner");
  Zeilen(outer, {{L"Call:Inner"}, {L"P:after"}});
  Zeilen(inner, {{L"P:stop"}, {L"P:inner"}});
  // Set before the start on purpose: if the start didn't clear it, not even P:stop would be sent.
  CRapport::Abbrechen();
  m.pages.beimSenden = [](const std::wstring& text) {
    if (text == L"P:stop")
      CRapport::Abbrechen();
  };
  EXPECT_TRUE(m.Run(outer));
  // The request made in the inner run also ends the outer one, so P:after is missing. It must
  // therefore outlast the return from a nested run.
  EXPECT_EQ(m.pages.sent, (std::vector<std::wstring>{L"P:stop"}));
}

TEST(RapportAusfuehren, DefinitionsAndCalculationsInARun) {
  Lauf l;
  CRapport& r = l.store.Neu(L"R");
  // The lines build on each other: n starts at 1, Calc:Add makes it 3, and c takes that value, so
  // both arguments read 3. The unknown Def:Foo gives two messages, one from the definition itself
  // and one for its result code 16.
  Zeilen(r, {{L"Def:Num", L"n", L"1"},
             {L"Calc:Add", L"n", L"2"},
             {L"Def:Const", L"c", L"[n]"},
             {L"P:X", L"[n]", L"[c]"},
             {L"Def:Foo"}});
  CAusgabe out;
  EXPECT_FALSE(l.Run(r));
  EXPECT_EQ(l.pages.arguments[0].m_Arg1, L"3");
  EXPECT_EQ(l.pages.arguments[0].m_Arg2, L"3");
  EXPECT_EQ(out.Text(), L"Unknown 'define' expression: Def:Foo\nDef:Foo: execution error (   >>     )\n");
}

}  // namespace rapportausfuehrentest
