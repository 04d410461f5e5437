// Show lines: recorded select, add, apply and display lines folded into one
// line, repeated option lines dropped, and the line expanded into its four
// page commands against pages that answer as scripted.
#include <gtest/gtest.h>

#include <cadrimo/CommandDispatcher.h>

#include <map>
#include <string>

#include "FernbedienRecorder.h"
#include "RapportLaufHelpers.h"

namespace rapportzeigentest {

namespace {

// Records a line as the recorder would, through BefehlAnfuegen. The mode is the one key that can
// be given; the other five stay empty.
CRapportBefehl* Add(CRapport& r, const wchar_t* command, const wchar_t* a1 = L"", const wchar_t* a2 = L"",
                    const wchar_t* a3 = L"", const wchar_t* a4 = L"", const wchar_t* a5 = L"",
                    const wchar_t* mode = L"") {
  return r.BefehlAnfuegen(command, FernbedienArgumente(a1, a2, a3, a4, a5),
                          FernbedienClavis(mode, L"", L"", L"", L"", L""));
}

// Gives the command texts in list order, so a folded list can be compared with one line of the
// expected table.
std::vector<std::wstring> Commands(const CRapport& r) {
  std::vector<std::wstring> texts;
  for (const CRapportBefehl* line : r.m_Befehle)
    texts.emplace_back(line->m_Befehl.GetString());
  return texts;
}

// A page that answers each page command as scripted (1 when not scripted).
using CScriptedPages = rapporttest::CSkriptSeiten;

}  // namespace

TEST(RapportVerdichten, FourRecordedLinesBecomeOneShowLine) {
  CRapport r;
  // The select line gives its first argument as the target. The add line gives arguments 1 and 2,
  // the apply line argument 4 as the third, and the display line arguments 4 and 5 and the mode.
  // What is called "ignored" must not show up anywhere.
  Add(r, L"Daten:OnGraphAuswahl", L"Speed", L"ignored");
  Add(r, L"GraphMod:OnHinzunehmen", L"Page1", L"Plot1", L"ignored");
  Add(r, L"GraphMod:OnApply", L"", L"", L"", L"3");
  Add(r, L"Daten:OnDatenAnzeigen", L"", L"", L"", L"x", L"y", L"M");
  r.Verdichten();
  ASSERT_EQ(r.m_Befehle.size(), 1u);
  const CRapportBefehl& show = *r.m_Befehle[0];
  EXPECT_EQ(show.m_Befehl, L"Show:Speed");
  EXPECT_EQ(show.m_Art, CRapportBefehl::Zeigen);
  EXPECT_EQ(show.m_Ziel, L"Speed");
  const wchar_t* expected[] = {L"Page1", L"Plot1", L"3", L"x", L"y"};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(show.m_EffArgumente.Text(n), expected[n - 1]) << n;
    // Folding fills the effective and the stored arguments alike. The mode goes into the effective
    // keys alone, so the stored mode stays empty.
    EXPECT_EQ(show.m_Argumente.Text(n), expected[n - 1]) << n;
  }
  EXPECT_EQ(show.m_EffClavis.m_Mode, L"M");
  EXPECT_EQ(show.m_Clavis.m_Mode, L"");
  // Four lines went in and one came out, so three commands are spare.
  EXPECT_EQ(r.m_Reserve.size(), 3u);
}

TEST(RapportVerdichten, IncompleteAndInterruptedSequences) {
  struct Case {
    std::vector<std::wstring> recorded;
    std::vector<std::wstring> folded;
  };
  const std::wstring A = L"Daten:OnGraphAuswahl", B = L"GraphMod:OnHinzunehmen", C = L"GraphMod:OnApply",
                     D = L"Daten:OnDatenAnzeigen", X = L"Layouts:OnPrint";
  const std::wstring a = L"Data:OnGraphSelect", b = L"GraphMod:OnShowIn", c = L"GraphMod:OnOK",
                     d = L"Data:OnDisplayData";
  // Some cases traced: in A, B, X, C, D the foreign X does not break the sequence, and the Show
  // line takes the place of D, behind X. In A, A, B, C, D the second select starts anew and the
  // first stays. A second add breaks a sequence, a second apply does not. Names are compared with
  // their case, so "daten:" does not match.
  const Case cases[] = {
      {{A, B, C}, {A, B, C}},
      {{A, B, X, C, D}, {X, L"Show:Speed"}},
      {{A, A, B, C, D}, {A, L"Show:Speed"}},
      {{a, b, c, d}, {L"Show:Speed"}},
      {{B, C, D}, {B, C, D}},
      {{A, C, D}, {A, C, D}},
      {{A, B, C, C, D}, {L"Show:Speed"}},
      {{A, B, B, C, D}, {A, B, B, C, D}},
      {{D}, {D}},
      {{A, B, C, D, A, B, C, D}, {L"Show:Speed", L"Show:Speed"}},
      {{L"daten:OnGraphAuswahl", B, C, D}, {L"daten:OnGraphAuswahl", B, C, D}},
      // Incomplete sequences keep their places.
      {{A, X}, {A, X}},
      {{A, B, X}, {A, B, X}},
      {{A, X, B, C}, {A, X, B, C}},
      // A Show line ends a pending sequence as a select line does.
      {{A, B, L"Show:Alt", C, D}, {A, B, L"Show:Alt", C, D}},
      {{A, B, A, B, C, D, C, D}, {A, B, L"Show:Speed", C, D}},
  };
  for (const Case& k : cases) {
    CRapport r;
    // Each line gets the same first argument, so any completed sequence folds to "Show:Speed",
    // whichever select line it started from.
    for (const std::wstring& command : k.recorded)
      Add(r, command.c_str(), L"Speed");
    r.Verdichten();
    EXPECT_EQ(Commands(r), k.folded) << k.recorded.size();
    // No command may get lost: what leaves the list must be among the spares.
    EXPECT_EQ(r.m_Befehle.size() + r.m_Reserve.size(), k.recorded.size());
    // Folding again, as saving and reading do, changes nothing.
    const std::vector<CRapportBefehl*> once = r.m_Befehle;
    r.Verdichten();
    // The pointers are compared, not the texts, so a second folding must leave the same objects in
    // the same order.
    EXPECT_EQ(r.m_Befehle, once) << k.recorded.size();
  }
}

TEST(RapportVerdichten, RepeatedOptionLinesAreDropped) {
  CRapport r;
  Add(r, L"Daten:OnOptionen", L"1", L"2");
  Add(r, L"Layouts:OnPrint");
  Add(r, L"Data:OnOptions", L"1", L"2");  // the same under its other name
  Add(r, L"Daten:OnOptionen", L"1", L"3");
  Add(r, L"Daten:OnOptionen", L"1", L"2");  // equal to an earlier one, not the last
  Add(r, L"Daten:OnOptionen", L"1", L"2");
  r.Verdichten();
  // The third line equals the first one and goes, although a print line stands between them. The
  // line with 1, 3 differs and stays, the next 1, 2 differs from that one and stays, and the last
  // repeats it and goes. Six lines become four.
  EXPECT_EQ(Commands(r), (std::vector<std::wstring>{L"Daten:OnOptionen", L"Layouts:OnPrint", L"Daten:OnOptionen",
                                                    L"Daten:OnOptionen"}));
  EXPECT_EQ(r.m_Befehle[2]->m_EffArgumente.m_Arg2, L"3");
  EXPECT_EQ(r.m_Reserve.size(), 2u);
}

TEST(RapportVerdichten, ALongDataNameFoldsWhole) {
  CRapport r;
  const CString name(L'd', 120);
  Add(r, L"Daten:OnGraphAuswahl", name);
  Add(r, L"GraphMod:OnHinzunehmen", L"P", L"G");
  Add(r, L"GraphMod:OnApply");
  Add(r, L"Daten:OnDatenAnzeigen");
  r.Verdichten();
  ASSERT_EQ(r.m_Befehle.size(), 1u);
  // The folded command is "Show:" with the 120 characters behind it, 125 in all. A fixed buffer
  // shorter than that would show here or in the target.
  EXPECT_EQ(r.m_Befehle[0]->m_Befehl, L"Show:" + name);
  EXPECT_EQ(r.m_Befehle[0]->m_Ziel, name);
}

TEST(RapportVerdichten, SavingFoldsAndTheShowLineReadsBack) {
  rapporttest::CRapportSee sea;
  CRapport r;
  r.Umbenennen(L"R");
  Add(r, L"Daten:OnGraphAuswahl", L"Speed");
  Add(r, L"GraphMod:OnHinzunehmen", L"Page1", L"Plot1");
  Add(r, L"GraphMod:OnApply", L"", L"", L"", L"3");
  Add(r, L"Daten:OnDatenAnzeigen", L"", L"", L"", L"x", L"y", L"M");
  // Verdichten is not called here: saving folds the four lines itself, so one line reaches the
  // sea. Its seven fields are the command, the five arguments and the mode; the empty keys after
  // the mode are not written.
  r.Speichern(*sea);
  EXPECT_EQ(rapporttest::Lines(*sea, L"R"),
            (std::vector<rapporttest::Fields>{{L"Show:Speed", L"Page1", L"Plot1", L"3", L"x", L"y", L"M"}}));
}

TEST(RapportZeigen, SendsTheFourPageCommands) {
  CCommandDispatcher dispatcher;
  CScriptedPages pages(dispatcher);
  CRapportBefehl show;
  show.Setzen(L"Show:Speed", L"Page1", L"Plot1", L"3", L"x", L"y", FernbedienClavis(L"M", L"K", L"", L"", L"", L"S"));
  const CRapport r;
  // The third parameter, 7, comes out as the second argument of the last command. With 0 that
  // argument is left empty, as the second call shows.
  EXPECT_EQ(r.Zeigen(&dispatcher, show, 7), 1);
  ASSERT_EQ(pages.sent, (std::vector<std::wstring>{L"Daten:OnGraphAuswahl", L"GraphMod:OnHinzunehmen",
                                                   L"GraphMod:OnApply", L"Daten:OnDatenAnzeigen"}));
  struct Expected {
    const wchar_t* a[5];
  };
  // Zeigen undoes the folding: the third argument of the Show line goes back to argument 4 of the
  // apply command, and 4 and 5 go to both the select and the display command. The target "Speed"
  // is the first argument of both.
  const Expected expected[] = {{{L"Speed", L"", L"", L"x", L"y"}},
                               {{L"Page1", L"Plot1", L"", L"", L""}},
                               {{L"", L"", L"", L"3", L""}},
                               {{L"Speed", L"7", L"", L"x", L"y"}}};
  for (std::size_t i = 0; i < 4; ++i) {
    for (int n = 1; n <= 5; ++n)
      EXPECT_EQ(pages.arguments[i].Text(n), expected[i].a[n - 1]) << i << " #" << n;
    EXPECT_EQ(pages.keys[i].m_Mode, L"M") << i;
    EXPECT_EQ(pages.keys[i].m_Sensor, L"S") << i;
  }

  // The recorded lists grow with each command sent, so they are emptied before the second call is
  // counted.
  pages.sent.clear();
  pages.arguments.clear();
  EXPECT_EQ(r.Zeigen(&dispatcher, show, 0), 1);
  ASSERT_EQ(pages.arguments.size(), 4u);
  EXPECT_EQ(pages.arguments[3].m_Arg2, L"");
}

TEST(RapportZeigen, FailuresEndTheLine) {
  struct Case {
    const wchar_t* command;
    const wchar_t* failing;
    long answer;
    long result;
    std::size_t sent;
  };
  // An answer other than 1 ends the line and is its result, so nothing more is sent. The exception
  // is ShowIfData with a refused selection: the 8 becomes 1, since missing data is no error there.
  // A later refusal such as 64 comes through for ShowIfData too.
  const Case cases[] = {
      {L"ShowIfData:Speed", L"Daten:OnGraphAuswahl", 8, 1, 1},
      {L"Show:Speed", L"Daten:OnGraphAuswahl", 8, 8, 1},
      {L"ShowIfData:Speed", L"GraphMod:OnHinzunehmen", 64, 64, 2},
      {L"Show:Speed", L"GraphMod:OnApply", 128, 128, 3},
      {L"Show:Speed", L"Daten:OnDatenAnzeigen", 16, 16, 4},
  };
  for (const Case& c : cases) {
    CCommandDispatcher dispatcher;
    // Declared after the dispatcher it listens to, so it is destroyed before it.
    CScriptedPages pages(dispatcher);
    pages.answers[c.failing] = c.answer;
    CRapportBefehl show;
    show.Setzen(c.command, L"Page1", L"Plot1", L"");
    const CRapport r;
    EXPECT_EQ(r.Zeigen(&dispatcher, show, 0), c.result) << c.command << " " << c.failing;
    EXPECT_EQ(pages.sent.size(), c.sent) << c.command << " " << c.failing;
  }
  // Without a dispatcher nothing answers: the selection's -1 ends the line.
  CRapportBefehl show;
  show.Setzen(L"Show:Speed", L"");
  EXPECT_EQ(CRapport().Zeigen(nullptr, show, 0), -1);
}

}  // namespace rapportzeigentest
