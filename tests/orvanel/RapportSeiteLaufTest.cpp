// The Rapport page of a real root module at work: starting by name, the
// refusals before a run, the run list, the parameter choice and repetition,
// the abort question, choosing, creating, deleting, renaming and recording
// Rapports, and its stored options.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "RapportLaufHelpers.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace rapportseitelauftest {

using orvaneltest::ArchivLumetraFixture;
using orvaneltest::CDialogRunner;
using rapporttest::CAusgabe;
using rapporttest::CSkriptSeiten;
using rapporttest::Zeile;
using rapporttest::Zeilen;

// Control ids of the page and of the parameter dialog.
constexpr UINT kRapportBox = 1113;
constexpr UINT kNeu = 1114;
constexpr UINT kLoeschen = 1115;
constexpr UINT kAufnehmen = 1127;
constexpr UINT kStopp = 1129;
constexpr UINT kBearbeiten = 1133;
constexpr UINT kStartParameter = 1167;
constexpr UINT kZusatz1 = 1186;
constexpr UINT kZusatz1Text = 1187;
constexpr UINT kGruppe = 1183;
// This id and the next are looked up on the dialog handle that a CDialogRunner step receives, not
// on the page.
constexpr int kErsteAuswahl = 1342;
constexpr int kNeustart = 1533;

// Sent near the end of a run and of a recording: the checks below expect it second to last, just
// before the message that clears the print flag.
const wchar_t* const kUebertragen = L"Daten:OnAlleZuordnungen\u00dcbertragen";

// Counts the module's "Rapport begins" and "Rapport ended" calls.
struct CLaufZaehler {
  // 1 is appended at the start of a run and 2 at its end, so {1, 2} means exactly one run that was
  // also closed, and an empty list means that no run was announced.
  std::vector<int> folge;
  // Both receivers point at folge of this same object. A copied CLaufZaehler would still write
  // into the list of its source, so create it in place and do not copy it. folge also has to stay
  // declared before the receivers that take its address.
  struct CRuf {
    std::vector<int>* folge;
    int code;
    void Ruf() { folge->push_back(code); }
  } beginnt{&folge, 1}, beendet{&folge, 2};
  // The delegates are built on the addresses of beginnt and beendet, so the counter has to live
  // for as long as the module can raise either event.
  void Binden(CGtrArchivLumetra& m) {
    m.RapportBeginnt = CVoidDelegate(new CClientVoidDelegate_Imp<CRuf>(&beginnt, &CRuf::Ruf));
    m.RapportBeendet = CVoidDelegate(new CClientVoidDelegate_Imp<CRuf>(&beendet, &CRuf::Ruf));
  }
};

// Gives the texts of the recorded message boxes in their order. Comparing the whole list with
// EXPECT_EQ therefore also checks that no further box appeared.
std::vector<std::wstring> Texte() {
  std::vector<std::wstring> texts;
  for (const AFX_MESSAGEBOX_RECORD& box : AfxGetMessageBoxRecord())
    texts.emplace_back(box.text.GetString());
  return texts;
}

// Each string is passed for both arguments of CParameterWert. An empty list would give a parameter
// without values, one of the cases a run refuses.
CParameter Parameter(const wchar_t* name, std::initializer_list<const wchar_t*> values) {
  CParameter p{CString(name)};
  for (const wchar_t* v : values)
    p.WertHinzufuegen(CParameterWert(v, v));
  return p;
}

// Seite() has to come first in a test, or Anlegen() where no sheet is wanted, because the other
// helpers rely on the module in root.
class RapportSeiteLaufTest : public ArchivLumetraFixture {
protected:
  // The module with its sheet open on the Rapport page.
  CGtrArLuRapport& Seite(int measurements = 1) {
    CGtrArchivLumetra& m = Anlegen();
    // The measurements are in the collection before the sheet opens. With 0 it stays empty, which
    // the "no measurements" refusal needs.
    for (int i = 0; i < measurements; ++i)
      m.Messungen().NeueMessung();
    m.DialogZeigen();
    Pumpen();
    // The page is activated explicitly because a start by name through the page is refused while
    // another page is in front. Pumping afterwards lets posted messages run before the test
    // begins.
    m.Sheet()->SetActivePage(m.RapportSeite());
    Pumpen();
    return *m.RapportSeite();
  }
  // Adds the Rapport straight to the store's list, without the New button. It is not selected by
  // this, so tests go on with RapportAuswaehlen or a start by name. The returned reference is to
  // the object in that list, so it must not be used after the Rapport is deleted or the list
  // emptied.
  CRapport& Neu(CGtrArLuRapport& page, const wchar_t* name, const std::vector<Zeile>& lines) {
    CRapport* r = page.Speicher().m_Liste.NeuerRapport(name);
    // Set by hand because the New button, which links a Rapport to its module, is bypassed here.
    r->m_Wurzel = root.get();
    Zeilen(*r, lines);
    return *r;
  }
  // SendMessage returns only after the page has handled the click, so results can be checked on
  // the next line. The id must belong to a control of the page, as the pointer from GetDlgItem is
  // used unchecked.
  void Klick(CGtrArLuRapport& page, UINT id) {
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
  }
  // Takes the size from the outer window rectangle, so frame and caption are part of the picture.
  // A picture that cannot be saved fails the test.
  void Bild(CWnd& window, const wchar_t* name) {
    CRect outer;
    window.GetWindowRect(&outer);
    DibCanvas picture(outer.Width(), outer.Height());
    PrintWindowWithChildren(window.m_hWnd, picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
  }
};

// ---------------------------------------------------------------------------
// Starting

TEST_F(RapportSeiteLaufTest, StartByNameSplitsAtTheFirstBlankAndOnlyWhileThePageIsActive) {
  CGtrArLuRapport& page = Seite();
  Neu(page, L"Report1", {{L"Probe:Zeile"}});
  CSkriptSeiten pages(dispatcher);
  CLaufZaehler zaehler;
  zaehler.Binden(*root);

  // The text is cut at the first blank: "Report1" is looked up as the name and the rest,
  // "[Typ]=A12", ends up in the start parameter field.
  EXPECT_TRUE(page.StarteRapport(L"Report1 [Typ]=A12", true, true, 0));
  ASSERT_NE(page.SelektierterRapport(), nullptr);
  EXPECT_EQ(page.SelektierterRapport()->m_Name, L"Report1");
  CString text;
  page.GetDlgItemText(kStartParameter, text);
  EXPECT_EQ(text, L"[Typ]=A12");
  EXPECT_EQ(zaehler.folge, (std::vector<int>{1, 2}));

  EXPECT_FALSE(page.StarteRapport(L" Report1", true, true, 0)) << "a leading blank makes it part of the name";
  // A start that finds no Rapport also drops the earlier selection, so Report1 is no longer
  // chosen.
  EXPECT_EQ(page.SelektierterRapport(), nullptr);

  root->Sheet()->SetActivePage(root->ListenSeite());
  Pumpen();
  EXPECT_FALSE(page.StarteRapport(L"Report1", true, true, 0)) << "the page is not active";
  // Still the two entries of the first start: neither refused start announced a run.
  EXPECT_EQ(zaehler.folge.size(), 2u);
}

TEST_F(RapportSeiteLaufTest, TheModuleActivatesThePageForAStartAndPutsThePreviousOneBack) {
  CGtrArLuRapport& page = Seite();
  Neu(page, L"R", {{L"Probe:Zeile"}});
  CSkriptSeiten pages(dispatcher);
  // Another page is brought to the front first. The page itself would refuse to start in this
  // state, whereas the module's StarteRapport switches pages around the run.
  root->Sheet()->SetActivePage(root->ListenSeite());
  Pumpen();
  EXPECT_TRUE(root->StarteRapport(L"R", false, false, 0));
  EXPECT_EQ(pages.sent.size(), 4u) << "print flag, the line, assignments back, print flag cleared";
  EXPECT_EQ(root->Sheet()->GetActivePage(), root->ListenSeite());
  EXPECT_FALSE(root->RapportLaeuft());
  // 7 is the answer while nothing runs. During a run the same call shows the question and gives 6
  // or 2 instead.
  EXPECT_EQ(root->RapportLaeuftAbbruchFragen(), 7);
}

TEST_F(RapportSeiteLaufTest, TheMainProgramStartsByNumberWithoutTheExtraReplacements) {
  CGtrArLuRapport& page = Seite();
  CRapport& r = Neu(page, L"R", {{L"Probe:Zeile", L"[x]"}});
  // The replacement is switched on, yet the line below still receives "[x]" literally, which shows
  // that a start by number leaves it out.
  page.ZusatzErsetzungSetzen(1, true, L"[x]=1");
  CSkriptSeiten pages(dispatcher);
  int number = r.m_Nummer;
  // Command 51 takes a pointer to the Rapport's number and gives 1 when a Rapport was started.
  EXPECT_EQ(dispatcher.ProcessCommand(L"ArchivLumetraControl", 51, &number), 1);
  ASSERT_EQ(pages.sent.size(), 4u);
  // Index 1 is the Rapport's own line; index 0 is the message that sets the print flag.
  EXPECT_EQ(pages.arguments[1].m_Arg1, L"[x]");
  number = 999;
  EXPECT_EQ(root->OnExternesKommando(51, &number, L"R", nullptr), 1) << "an unknown number falls back to the name";
  // Without a number only the name is left, and a name that matches nothing gives 0.
  EXPECT_EQ(root->OnExternesKommando(51, nullptr, L"Missing", nullptr), 0);
}

// Each refusal gives its message; the last three still close the run.
TEST_F(RapportSeiteLaufTest, RefusalsNameTheirReasonAndTheLaterOnesStillCloseTheRun) {
  struct Fall {
    const char* name;
    int measurements;
    std::function<void(CRapportSpeicher&, CRapport&)> setup;
    std::wstring text;
    // True where the refusal comes after the run was announced. The end sequence then still has to
    // be sent, and RapportAusfuehren returns true although no line ran, so this field serves as
    // the expected result too.
    bool closes;
  };
  // The first two cases stop before anything is announced or sent. The other three depend on
  // parameter values and stop after the begin call.
  const std::vector<Fall> faelle = {
      {"no commands", 1, [](CRapportSpeicher&, CRapport& r) { r.BefehleLeeren(); },
       L"The current macro does not contain any commands!", false},
      {"no measurements", 0, [](CRapportSpeicher&, CRapport&) {}, L"There are no measurements loaded.", false},
      {"called without values", 1,
       [](CRapportSpeicher& s, CRapport& r) {
         // The parameter without values belongs to Sub, which R reaches only through its Call
         // line. The message nevertheless names R, the macro that was started.
         CRapport* sub = s.m_Liste.NeuerRapport(L"Sub");
         Zeilen(*sub, {{L"Probe:Zeile"}});
         sub->m_Parameter.emplace_back(CString(L"X"));
         Zeilen(r, {{L"Call:Sub"}});
       },
       L"One of the sub-macros of macro \"R\" contains the parameter \"X\". You have not configured any values for "
       L"this parameter. The macro will not be run.",
       true},
      {"declared without values", 1, [](CRapportSpeicher&, CRapport& r) { r.m_Parameter.emplace_back(CString(L"Y")); },
       L"You have not configured any values for parameter \"Y\" of macro \"R\". The macro will not be run.", true},
      {"filter leaves nothing", 1,
       [](CRapportSpeicher&, CRapport& r) {
         // The line's mode is the placeholder [Typ], so A and B are checked against the modes of
         // the data page. The fake page is given no modes here, both values drop out and nothing
         // is left to run.
         r.m_Parameter.push_back(Parameter(L"Typ", {L"A", L"B"}));
         r.m_Befehle[0]->m_EffClavis.m_Mode = L"[Typ]";
       },
       L"None of the values configured for macro-parameter \"Typ\" matches any of the measurements loaded. The macro "
       L"will not be run.",
       true},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    CGtrArLuRapport& page = Seite(fall.measurements);
    page.Speicher().m_Liste.Leeren();  // the last case's module wrote its store
    CRapport& r = Neu(page, L"R", {{L"Probe:Zeile"}});
    fall.setup(page.Speicher(), r);
    rapporttest::CFakeDatenSeite daten;
    // Has to be in place before the run, since the filter takes the modes with data from this
    // page.
    page.DatenSeiteSetzen(&daten);
    CSkriptSeiten pages(dispatcher);
    CLaufZaehler zaehler;
    zaehler.Binden(*root);
    page.RapportAuswaehlen(L"R");
    orvaneltest::SuppressedBoxes boxes;
    const bool result = page.RapportAusfuehren(true, true, 0);
    EXPECT_EQ(Texte(), std::vector<std::wstring>{fall.text});
    EXPECT_EQ(result, fall.closes);
    // Sub holds the same line text as R, so a count of 0 covers the called macro as well.
    EXPECT_EQ(std::count(pages.sent.begin(), pages.sent.end(), std::wstring(L"Probe:Zeile")), 0)
        << "nothing of the Rapport ran";
    if (fall.closes) {
      EXPECT_EQ(zaehler.folge, (std::vector<int>{1, 2}));
      // Guards the index size() - 2 below, which would wrap around with fewer than two messages.
      ASSERT_GE(pages.sent.size(), 2u);
      EXPECT_EQ(pages.sent[pages.sent.size() - 2], kUebertragen);
      EXPECT_EQ(pages.sent.back(), L"Layouts:DruckenIgnorieren");
      // At the start of a run this argument is "0" or "1"; an empty text marks the closing
      // message.
      EXPECT_EQ(pages.arguments.back().m_Arg4, L"") << "the print flag is cleared";
    } else {
      EXPECT_TRUE(pages.sent.empty());
      EXPECT_TRUE(zaehler.folge.empty());
    }
    // The module goes away inside the loop body, while the fake data page and the counter it
    // refers to still exist. The next case then starts with a new module.
    root.reset();
    Pumpen();
  }
}

TEST_F(RapportSeiteLaufTest, TheRunListStartsWithTheGlobalsTheCountAndTheName) {
  CGtrArLuRapport& page = Seite(3);
  // A global definition comes first in the run list, ahead of the count [#M], the name and the
  // start parameters. With 3 measurements and "[Typ]=A12" this gives the line expected below.
  page.Speicher().m_GlobaleDefinitionen.push_back(Parameter(L"g", {L"1"}));
  Neu(page, L"R", {{L"Probe:Zeile", L"[Typ]"}});
  CSkriptSeiten pages(dispatcher);
  CAusgabe ausgabe;
  EXPECT_TRUE(page.StarteRapport(L"R [Typ]=A12", true, true, 0));
  EXPECT_TRUE(ausgabe.Enthaelt(L"Start R with: [g]=1, [#M]=3, [$RapportName]=R, [Typ]=A12\n")) << ausgabe.Text();
  ASSERT_EQ(pages.sent.size(), 4u);
  EXPECT_EQ(pages.sent[0], L"Layouts:DruckenIgnorieren");
  EXPECT_EQ(pages.arguments[0].m_Arg4, L"0");
  EXPECT_EQ(pages.arguments[1].m_Arg1, L"A12") << "the start parameter reached the line";
}

TEST_F(RapportSeiteLaufTest, TheMeasurementCountIsLabelledAndTheExtraReplacementsJoinWhenOn) {
  CGtrArLuRapport& page = Seite(2);
  Neu(page, L"R", {{L"Probe:Zeile", L"[x]", L"[y]"}});
  page.ZusatzErsetzungSetzen(1, true, L"[x]=1");
  // Stored but switched off, so "[y]" has to reach the line unreplaced while "[x]" becomes "1".
  page.ZusatzErsetzungSetzen(2, false, L"[y]=2");
  CSkriptSeiten pages(dispatcher);
  EXPECT_TRUE(page.StarteRapport(L"R", true, true, 0));
  EXPECT_EQ(pages.arguments[1].m_Arg1, L"1");
  EXPECT_EQ(pages.arguments[1].m_Arg2, L"[y]") << "switched off";
  // Both lists are emptied together because they are read by the same index; index 1 is then again
  // the Rapport's line.
  pages.sent.clear();
  pages.arguments.clear();
  // The second argument decides whether the extra replacements take part. With false even the one
  // that is switched on is ignored.
  EXPECT_TRUE(page.StarteRapport(L"R", false, true, 0));
  EXPECT_EQ(pages.arguments[1].m_Arg1, L"[x]") << "without the extra replacements";
  EXPECT_EQ(LoadDllString(261), L"measurement count");
}

// The assignments are reset at the start only with the option on and the
// Rapport's option bit 0 clear; "Verbose" gives trace level 1.
TEST_F(RapportSeiteLaufTest, TheStartOptionsDecideTheResetOfAssignmentsTheTraceAndThePrintFlag) {
  struct Fall {
    int loeschen;
    int bit;
    int verbose;
    int nichtDrucken;
    bool reset;
  };
  // Only the second row has the option on and the Rapport's bit clear, so only there the reset
  // comes first. The third row has the option on as well, but the bit suppresses it.
  const Fall faelle[] = {{0, 0, 0, 0, false}, {1, 0, 1, 1, true}, {1, 1, 0, 0, false}, {0, 1, 1, 0, false}};
  CGtrArLuRapport& page = Seite();
  CRapport& r = Neu(page, L"R", {{L"Probe:Zeile"}});
  CSkriptSeiten pages(dispatcher);
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(testing::Message() << fall.loeschen << fall.bit << fall.verbose);
    page.OptionSetzen(CGtrArLuRapport::kZuordnungenLoeschen, fall.loeschen);
    page.OptionSetzen(CGtrArLuRapport::kAusfuehrlich, fall.verbose);
    page.OptionSetzen(CGtrArLuRapport::kNichtDrucken, fall.nichtDrucken);
    r.m_Optionen = fall.bit;
    pages.sent.clear();
    pages.arguments.clear();
    page.RapportAuswaehlen(L"R");
    page.RapportAusfuehren(true, true, 0);
    const bool reset = !pages.sent.empty() && pages.sent[0] == L"Daten:OnAlleZuordnungenAufAnfang";
    EXPECT_EQ(reset, fall.reset);
    // The reset message pushes the print flag back by one place: with a reset the flag is at index
    // 1, otherwise at 0.
    const std::size_t print = reset ? 1 : 0;
    ASSERT_GT(pages.sent.size(), print);
    EXPECT_EQ(pages.sent[print], L"Layouts:DruckenIgnorieren");
    EXPECT_EQ(pages.arguments[print].m_Arg4, fall.nichtDrucken ? L"1" : L"0");
    EXPECT_EQ(r.m_TraceLevel, fall.verbose);
  }
}

// ---------------------------------------------------------------------------
// The parameter choice

TEST_F(RapportSeiteLaufTest, SingleValuesRunWithoutTheDialogAndOnlyOnceEvenWithRepeatOn) {
  CGtrArLuRapport& page = Seite();
  CRapport& r = Neu(page, L"R", {{L"Probe:Zeile", L"[p]"}});
  r.m_Parameter.push_back(Parameter(L"p", {L"only"}));
  CSkriptSeiten pages(dispatcher);
  page.WiederholenSetzen(true);
  page.RapportAuswaehlen(L"R");
  // The result tells whether a dialog was confirmed, not whether the Rapport ran: the line was
  // sent here all the same.
  EXPECT_FALSE(page.RapportDurchfuehren(true, 0)) << "no dialog was shown";
  EXPECT_TRUE(page.RapportAusfuehren(true, true, 0));
  // One run from each of the two calls above. Repeat is on but adds none, as there is nothing to
  // ask for.
  EXPECT_EQ(std::count(pages.sent.begin(), pages.sent.end(), std::wstring(L"Probe:Zeile")), 2);
  EXPECT_EQ(pages.arguments[1].m_Arg1, L"only");
}

TEST_F(RapportSeiteLaufTest, TwoValuesAskAndRepeatRunsAgainUntilCancel) {
  CGtrArLuRapport& page = Seite();
  CRapport& r = Neu(page, L"R", {{L"Probe:Zeile", L"[p]"}});
  r.m_Parameter.push_back(Parameter(L"p", {L"a", L"b"}));
  CSkriptSeiten pages(dispatcher);
  page.WiederholenSetzen(true);
  page.RapportAuswaehlen(L"R");
  std::vector<bool> neustart;
  CDialogRunner runner;
  // Builds one answer step. index is captured by value because the step runs long after waehlen
  // has returned; neustart is captured by reference and has to outlive the runner's steps.
  auto waehlen = [&neustart](int index) {
    return [&neustart, index](HWND dialog) {
      neustart.push_back(IsDlgButtonChecked(dialog, kNeustart) == BST_CHECKED);
      // CB_SETCURSEL raises no selection notification, so the choice counts only because the
      // dialog reads the box when OK is pressed.
      SendDlgItemMessageW(dialog, kErsteAuswahl, CB_SETCURSEL, index, 0);
      uitest::PressButton(dialog, IDOK);
    };
  };
  // The first dialog picks index 1, "b", the second index 0, "a", and the third is cancelled,
  // which ends the repetition. The values sent are therefore b, then a.
  runner.Then(waehlen(1)).Then(waehlen(0)).Cancel();
  EXPECT_TRUE(page.RapportAusfuehren(true, true, 0));
  EXPECT_TRUE(runner.AllAnswered());
  // Two entries for three dialogs, since the Cancel step records nothing.
  EXPECT_EQ(neustart, (std::vector<bool>{true, true}));
  std::vector<std::wstring> values;
  for (std::size_t i = 0; i < pages.sent.size(); ++i)
    if (pages.sent[i] == L"Probe:Zeile")
      values.emplace_back(pages.arguments[i].m_Arg1.GetString());
  EXPECT_EQ(values, (std::vector<std::wstring>{L"b", L"a"}));
  EXPECT_EQ(r.m_Parameter[0].m_Aktuell.m_Wert, L"a") << "the next run proposes the last choice";
  EXPECT_EQ(runner.Captions().front(), L"Parameter for Rapport R");
  // The closing sequence is sent even though the last dialog was cancelled.
  EXPECT_EQ(pages.sent.back(), L"Layouts:DruckenIgnorieren");
}

TEST_F(RapportSeiteLaufTest, TheFilterKeepsValuesOfModesWithDataAndAFreeTextParameterGoesToTheDialog) {
  CGtrArLuRapport& page = Seite();
  CRapport& r = Neu(page, L"R", {{L"Probe:Zeile", L"[Typ]", L"[frei]"}});
  // The placeholder as the line's mode ties the values of Typ to the modes of the data page; this
  // is what makes them subject to the filter.
  r.m_Befehle[0]->m_EffClavis.m_Mode = L"[Typ]";
  r.m_Parameter.push_back(Parameter(L"Typ", {L"A", L"B", L"C"}));
  CParameter frei{CString(L"frei")};
  frei.m_Art = CParameter::Freitext;
  r.m_Parameter.push_back(frei);
  rapporttest::CFakeDatenSeite daten;
  // A and C have data and B has none, so the first box must offer exactly A and C.
  daten.modes = {L"A", L"C"};
  page.DatenSeiteSetzen(&daten);
  CSkriptSeiten pages(dispatcher);
  page.RapportAuswaehlen(L"R");
  std::vector<std::wstring> angeboten;
  CDialogRunner runner;
  runner.Then([&angeboten](HWND dialog) {
    HWND box = GetDlgItem(dialog, kErsteAuswahl);
    for (int i = 0; i < static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0)); ++i) {
      // CB_GETLBTEXT copies without a length limit, so the offered values must stay below 32
      // characters.
      wchar_t text[32] = {};
      SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      angeboten.emplace_back(text);
    }
    // The text typed into this field becomes the value of [frei], which the line carries as its
    // second argument.
    SetDlgItemTextW(dialog, 1523, L"typed");
    uitest::PressButton(dialog, IDOK);
  });
  orvaneltest::SuppressedBoxes boxes;
  EXPECT_TRUE(page.RapportDurchfuehren(true, 0));
  EXPECT_TRUE(Texte().empty());
  EXPECT_EQ(angeboten, (std::vector<std::wstring>{L"A", L"C"}));
  // Only the print flag and the line: RapportDurchfuehren does not send the closing sequence that
  // follows a run through RapportAusfuehren.
  ASSERT_EQ(pages.sent.size(), 2u);
  // The selection was left alone, so the first remaining value is taken.
  EXPECT_EQ(pages.arguments[1].m_Arg1, L"A");
  EXPECT_EQ(pages.arguments[1].m_Arg2, L"typed");

  // With the filter off every value is offered again.
  page.OptionSetzen(CGtrArLuRapport::kFiltern, 0);
  angeboten.clear();
  CDialogRunner second;
  second.Then([&angeboten](HWND dialog) {
    // The count is enough here: 3 means that B is offered again.
    angeboten.push_back(std::to_wstring(SendDlgItemMessageW(dialog, kErsteAuswahl, CB_GETCOUNT, 0, 0)));
    uitest::PressButton(dialog, IDCANCEL);
  });
  EXPECT_FALSE(page.RapportDurchfuehren(true, 0)) << "Cancel runs nothing";
  EXPECT_EQ(angeboten, (std::vector<std::wstring>{L"3"}));
  // Two messages from the first call and one from the cancelled one. The print flag is set before
  // the dialog opens and is not taken back by this call.
  EXPECT_EQ(pages.sent.size(), 3u) << "only the print flag before the dialog";
}

// ---------------------------------------------------------------------------
// Aborting

TEST_F(RapportSeiteLaufTest, TheAbortQuestionDuringARunKeepsItOrEndsItAtTheNextLine) {
  CGtrArLuRapport& page = Seite();
  Neu(page, L"R", {{L"Probe:Zeile", L"1"}, {L"Probe:Zeile", L"2"}, {L"Probe:Zeile", L"3"}});
  EXPECT_EQ(page.RapportLaeuftAbbruchFragen(), 7);
  CSkriptSeiten pages(dispatcher);
  std::vector<int> antworten;
  std::vector<bool> laeuft;
  // Called while a line is being sent, so the question is asked from inside the run, at a known
  // line.
  pages.beimSenden = [&](const std::wstring& text) {
    if (text == L"Probe:Zeile") {
      laeuft.push_back(root->RapportLaeuft());
      antworten.push_back(root->RapportLaeuftAbbruchFragen());
    }
  };
  orvaneltest::SuppressedBoxes boxes;
  // The answers are used in order: No at the first line, Yes at the second.
  AfxSetMessageBoxAnswers({IDNO, IDYES});
  EXPECT_TRUE(page.StarteRapport(L"R", true, true, 0));
  // No gives 6 and the run goes on; Yes gives 2. The line being sent is still completed and the
  // third never starts, hence the count of 2 below.
  EXPECT_EQ(antworten, (std::vector<int>{6, 2}));
  EXPECT_EQ(laeuft, (std::vector<bool>{true, true}));
  EXPECT_EQ(Texte(), (std::vector<std::wstring>{L"Terminate execution of the currently running macro?",
                                                L"Terminate execution of the currently running macro?"}));
  EXPECT_EQ(std::count(pages.sent.begin(), pages.sent.end(), std::wstring(L"Probe:Zeile")), 2);
  EXPECT_EQ(pages.sent.back(), L"Layouts:DruckenIgnorieren") << "the run sequence completed";
  EXPECT_FALSE(page.RapportLaeuft());
}

// "Unload all" of the main program, posted while the run waits.
class CEntlader : public CWnd {
public:
  static constexpr UINT kEntladen = WM_APP + 77;
  // Has to be set before the message arrives, as the handler uses it unchecked.
  CGtrArchivLumetra* modul = nullptr;
  int entladen = 0;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kEntladen) {
      // What "Unload all" leaves: an empty collection.
      modul->AlleArchiveEntfernen();
      // Takes the first measurement until none is left, because an index counted upwards would
      // skip entries while the collection shrinks.
      while (!modul->Messungen().IsEmpty())
        modul->MessungEntfernen(modul->Messungen().Messung(0));
      ++entladen;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(RapportSeiteLaufTest, UnloadingEverythingDuringARunLetsItEndWithoutAFault) {
  CGtrArLuRapport& page = Seite(2);
  Neu(page, L"R", {{L"Probe:Zeile"}, {L"Probe:Zeile"}, {L"Probe:Zeile"}});
  CEntlader entlader;
  entlader.modul = root.get();
  // A real window is needed to receive a posted message. It has no WS_VISIBLE style and is not
  // shown.
  ASSERT_TRUE(entlader.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
  CSkriptSeiten pages(dispatcher);
  bool posted = false;
  pages.beimSenden = [&](const std::wstring& text) {
    // The flag limits the unloading to the first of the three lines, so the other two run with an
    // empty collection.
    if (text == L"Probe:Zeile" && !posted) {
      posted = true;
      // Posting returns at once, so the measurements do not vanish inside the sending of the line
      // but when the run next handles messages.
      entlader.PostMessage(CEntlader::kEntladen);
    }
  };
  orvaneltest::SuppressedBoxes boxes;
  EXPECT_TRUE(page.StarteRapport(L"R", true, true, 0));
  // No messages are pumped after StarteRapport, so a count of 1 proves that the unloading happened
  // during the run.
  EXPECT_EQ(entlader.entladen, 1);
  EXPECT_TRUE(root->Messungen().IsEmpty());
  // An emptied collection does not shorten the run: the check for measurements belongs to the
  // start, and all three lines are sent.
  EXPECT_EQ(std::count(pages.sent.begin(), pages.sent.end(), std::wstring(L"Probe:Zeile")), 3);
  EXPECT_FALSE(page.RapportLaeuft());
  entlader.DestroyWindow();
}

// ---------------------------------------------------------------------------
// The page

TEST_F(RapportSeiteLaufTest, NewRefusesBlanksColonsAndTakenNames) {
  CGtrArLuRapport& page = Seite();
  Neu(page, L"Da", {});
  int changed = 0;
  struct CZaehler {
    int* count;
    void Ruf() { ++*count; }
  } zaehler{&changed};
  // The receiver points at the local counter, so changed must stay 0 through the refusals and
  // reach 1 with the first accepted name.
  root->LayoutsRapportsGeaendert = CVoidDelegate(new CClientVoidDelegate_Imp<CZaehler>(&zaehler, &CZaehler::Ruf));
  orvaneltest::SuppressedBoxes boxes;
  for (const wchar_t* name : {L"a b", L"a:b"}) {
    page.SetDlgItemText(kRapportBox, name);
    Klick(page, kNeu);
  }
  page.SetDlgItemText(kRapportBox, L"Da");
  Klick(page, kNeu);
  const std::wstring invalid = L"Please choose a name that does \nnot contain spaces or colons.";
  EXPECT_EQ(Texte(), (std::vector<std::wstring>{invalid, invalid, L"A macro named \"Da\" exists already."}));
  EXPECT_EQ(page.Speicher().m_Liste.Rapports().size(), 1u);
  EXPECT_EQ(changed, 0);

  // Cleared because "Da" was added to the store above; the flag checked later can then only come
  // from New.
  page.Speicher().m_Geaendert = false;
  page.SetDlgItemText(kRapportBox, L"Neu1");
  Klick(page, kNeu);
  ASSERT_NE(page.SelektierterRapport(), nullptr);
  EXPECT_EQ(page.SelektierterRapport()->m_Name, L"Neu1");
  // New has to make the link to the module that the Neu helper sets by hand.
  EXPECT_EQ(page.SelektierterRapport()->m_Wurzel, root.get());
  EXPECT_TRUE(page.Speicher().Geaendert());
  EXPECT_EQ(changed, 1);
  CString caption;
  page.GetDlgItemText(kGruppe, caption);
  EXPECT_EQ(caption, L"Macro \"Neu1\":");
  EXPECT_TRUE(page.GetDlgItem(kLoeschen)->IsWindowEnabled());
  EXPECT_FALSE(page.GetDlgItem(kStopp)->IsWindowEnabled());
  EXPECT_FALSE(page.GetDlgItem(kNeu)->IsWindowEnabled());
  Bild(*root->Sheet(), L"orvanel-rapport-page.png");
}

TEST_F(RapportSeiteLaufTest, DeleteRemovesTheRapportButLeavesItsValueLists) {
  CGtrArLuRapport& page = Seite();
  CRapport& s = Neu(page, L"S", {{L"Probe:Zeile"}});
  s.m_Parameter.push_back(Parameter(L"p", {L"1", L"2"}));
  // Writes the entries into the sea first; without this there would be nothing to delete and the
  // checks on them would mean nothing.
  ASSERT_TRUE(page.RapportSeeSpeichern());
  CResourceSea& sea = *page.Speicher().m_See;
  // A copy, since s refers to the Rapport that the click deletes and must not be read afterwards.
  const CString see = s.m_SeeName;
  ASSERT_NE(sea.FindEntry(see + L"_Param_p"), nullptr);
  ASSERT_NE(sea.FindEntry(see + L"_Params"), nullptr);
  page.RapportAuswaehlen(L"S");
  orvaneltest::SuppressedBoxes boxes;
  Klick(page, kLoeschen);
  EXPECT_TRUE(Texte().empty()) << "no question";
  EXPECT_EQ(page.SelektierterRapport(), nullptr);
  EXPECT_EQ(page.Speicher().m_Liste.RapportFinden(L"S"), nullptr);
  EXPECT_TRUE(page.Speicher().Geaendert());
  // The values of p outlive the Rapport, while its parameter list and its own entry are gone.
  EXPECT_NE(sea.FindEntry(see + L"_Param_p"), nullptr);
  EXPECT_EQ(sea.FindEntry(see + L"_Params"), nullptr);
  EXPECT_EQ(sea.FindEntry(see), nullptr);
}

TEST_F(RapportSeiteLaufTest, RenamingToItsOwnNameChangesNothingAndATakenNameIsRefused) {
  CGtrArLuRapport& page = Seite();
  Neu(page, L"A", {});
  Neu(page, L"B", {});
  page.RapportAuswaehlen(L"A");
  page.Speicher().m_Geaendert = false;
  // The Rapports carry change flags of their own. Clearing them along with the store's flag leaves
  // the renaming as the only possible source of a change.
  for (CRapport* r : page.Speicher().m_Liste.Rapports())
    r->m_Geaendert = false;
  orvaneltest::SuppressedBoxes boxes;
  // Renaming to the present name counts as success but must not mark anything as changed.
  EXPECT_TRUE(page.RapportUmbenennen(L"A"));
  EXPECT_FALSE(page.Speicher().Geaendert());
  EXPECT_FALSE(page.RapportUmbenennen(L"B"));
  EXPECT_EQ(Texte(), std::vector<std::wstring>{L"A macro named \"B\" exists already."});
  EXPECT_TRUE(page.RapportUmbenennen(L"A b:c")) << "blanks and colons are allowed here";
  EXPECT_EQ(page.SelektierterRapport()->m_Name, L"A b:c");
  EXPECT_TRUE(page.Speicher().Geaendert());
  auto* combo = static_cast<CComboBox*>(page.GetDlgItem(kRapportBox));
  // The box has to follow the renaming: the new name is found and the old one is not left behind.
  EXPECT_NE(combo->FindStringExact(-1, L"A b:c"), CB_ERR);
  EXPECT_EQ(combo->FindStringExact(-1, L"A"), CB_ERR);
}

TEST_F(RapportSeiteLaufTest, RecordingAppendsTheAnnouncedActionsAndStopEndsIt) {
  CGtrArLuRapport& page = Seite();
  CRapport& r = Neu(page, L"R", {{L"Layouts:OnPrintAll"}});
  page.RapportAuswaehlen(L"R");
  CSkriptSeiten pages(dispatcher);
  {
    // Cancel is the answer to the warning, so the recording must not begin and the existing line
    // stays.
    orvaneltest::SuppressedBoxes boxes(IDCANCEL);
    Klick(page, kAufnehmen);
    EXPECT_EQ(Texte(), std::vector<std::wstring>{L"Attention: The macro \"R\" exists already and consists of 1 "
                                                 L"instructions. Proceeding will delete these instructions."});
  }
  EXPECT_FALSE(page.NimmtAuf());
  EXPECT_EQ(r.m_Befehle.size(), 1u);
  {
    // A new scope with OK as the answer. Now the old line is deleted before recording starts.
    orvaneltest::SuppressedBoxes boxes(IDOK);
    Klick(page, kAufnehmen);
  }
  ASSERT_TRUE(page.NimmtAuf());
  EXPECT_TRUE(r.m_Befehle.empty());
  // Recording begins like a run with the reset option on: assignments to their start state, then
  // the print flag.
  EXPECT_EQ(pages.sent, (std::vector<std::wstring>{L"Daten:OnAlleZuordnungenAufAnfang", L"Layouts:DruckenIgnorieren"}));
  EXPECT_TRUE(page.GetDlgItem(kStopp)->IsWindowEnabled());
  EXPECT_FALSE(page.GetDlgItem(kRapportBox)->IsWindowEnabled());
  EXPECT_EQ(page.IsDlgButtonChecked(kAufnehmen), static_cast<UINT>(BST_CHECKED));

  FernbedienArgumente args;
  args.m_Arg1 = L"P";
  // Announces an action the way a page does. The page under test listens while it records and
  // appends it as a line with its arguments.
  CFernbedienung::TutEtwasMelden(&dispatcher, L"Probe:Zeile", &args, nullptr);
  ASSERT_EQ(r.m_Befehle.size(), 1u);
  EXPECT_EQ(r.m_Befehle[0]->m_EffArgumente.m_Arg1, L"P");

  Klick(page, kStopp);
  EXPECT_FALSE(page.NimmtAuf());
  EXPECT_EQ(pages.sent.back(), L"Layouts:DruckenIgnorieren");
  // Stop closes with the same two messages as a run, so assignments and print flag are put back.
  EXPECT_EQ(pages.sent[pages.sent.size() - 2], kUebertragen);
  EXPECT_FALSE(page.GetDlgItem(kStopp)->IsWindowEnabled());
  EXPECT_TRUE(page.GetDlgItem(kRapportBox)->IsWindowEnabled());
  CFernbedienung::TutEtwasMelden(&dispatcher, L"Probe:Zeile", &args, nullptr);
  EXPECT_EQ(r.m_Befehle.size(), 1u) << "no longer recording";

  // Writing to a sea and reading into a fresh Rapport shows that the recorded line is kept with
  // its kind, command and argument, and not just in memory.
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  r.Speichern(sea);
  CRapport gelesen;
  gelesen.Lesen(sea, L"R");
  ASSERT_EQ(gelesen.m_Befehle.size(), 1u);
  EXPECT_EQ(gelesen.m_Befehle[0]->m_Art, CRapportBefehl::Seitenbefehl);
  EXPECT_EQ(gelesen.m_Befehle[0]->m_Befehl, L"Probe:Zeile");
  EXPECT_EQ(gelesen.m_Befehle[0]->m_Argumente.m_Arg1, L"P");
}

TEST_F(RapportSeiteLaufTest, StopWithoutLinesMarksTheStoreAndClosingWhileRecordingSaysSoOnce) {
  CGtrArLuRapport& page = Seite();
  CRapport& r = Neu(page, L"R", {});
  // Chosen in the box, as Stop takes the box's selection again.
  auto* combo = static_cast<CComboBox*>(page.GetDlgItem(kRapportBox));
  // Neu fills only the store, so the box entry is added by hand, with the Rapport's pointer as its
  // item data.
  const int index = combo->AddString(L"R");
  combo->SetItemDataPtr(index, &r);
  combo->SetCurSel(index);
  // SetCurSel sends no notification, so the page learns of the choice only through this message.
  page.SendMessage(WM_COMMAND, MAKEWPARAM(kRapportBox, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->m_hWnd));
  ASSERT_EQ(page.SelektierterRapport(), &r);
  CSkriptSeiten pages(dispatcher);
  Klick(page, kAufnehmen);
  // Cleared after recording has begun, so that the flag can only come from Stop.
  page.Speicher().m_Geaendert = false;
  Klick(page, kStopp);
  EXPECT_TRUE(page.Speicher().Geaendert());

  // The button that continues a recording. It puts the page into the same recording state as the
  // record button.
  Klick(page, 1134);
  ASSERT_TRUE(page.NimmtAuf()) << "continue records too";
  EXPECT_EQ(pages.sent.back(), L"Layouts:DruckenIgnorieren");
  // Created only now, so that the list checked below holds just the message from closing.
  orvaneltest::SuppressedBoxes boxes;
  root->DialogSchliessen();
  Pumpen();
  // Only the window is gone; the page object still exists and can be asked whether it is
  // recording.
  EXPECT_EQ(page.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(page.NimmtAuf());
  EXPECT_EQ(Texte(), std::vector<std::wstring>{L"Recording of macro has been aborted."});
}

TEST_F(RapportSeiteLaufTest, EditFoldsTheRecordedLinesFirst) {
  CGtrArLuRapport& page = Seite();
  CRapport& r = Neu(page, L"R", {});
  FernbedienClavis keys;
  // A recorded assignment: four lines the editor shows as one Show line.
  r.BefehlAnfuegen(L"Daten:OnGraphAuswahl", FernbedienArgumente(L"Speed", L""), keys);
  r.BefehlAnfuegen(L"GraphMod:OnHinzunehmen", FernbedienArgumente(L"Page1", L"Plot1"), keys);
  r.BefehlAnfuegen(L"GraphMod:OnApply", FernbedienArgumente(), keys);
  r.BefehlAnfuegen(L"Daten:OnDatenAnzeigen", FernbedienArgumente(), keys);
  page.RapportAuswaehlen(L"R");
  // The four lines become one before the editor sees them, and "Speed", the argument of the first,
  // becomes part of the command "Show:Speed".
  Klick(page, kBearbeiten);
  ASSERT_EQ(r.m_Befehle.size(), 1u);
  EXPECT_EQ(r.m_Befehle[0]->m_Befehl, L"Show:Speed");
  EXPECT_EQ(page.EditorRapport(), &r);
  EXPECT_EQ(page.EditorOeffnenAnzahl(), 1);
}

TEST_F(RapportSeiteLaufTest, TheOptionsAreStoredAsSevenIntsAndTheExtraReplacementsAsSwitchAndText) {
  CGtrArchivLumetra& m = Anlegen();
  CGtrArLuRapport& page = *m.RapportSeite();
  // The 5 must not turn up among the stored values below, where just the last two of the seven are
  // 1.
  page.OptionSetzen(CGtrArLuRapport::kReserviert, 5);
  page.OptionSetzen(CGtrArLuRapport::kAusfuehrlich, 1);
  page.Speicher().m_Liste.NeuerRapport(L"Neu");
  ASSERT_TRUE(m.GetProjectModified());
  // With 2 the page writes its options, and the changed store is written along with them, which
  // clears the project's modified state. The call with 1 further down reads them back.
  page.OptionenLookup(2, L"ArchivLumetra", &Application());
  EXPECT_FALSE(m.GetProjectModified()) << "the store followed the options";
  std::vector<int> stored;
  for (std::size_t i = 0; i < 7; ++i) {
    // Starts at -1, a value the expected list does not contain, so an entry that was not stored
    // shows up in the comparison.
    int value = -1;
    Application().LookupInt(lookup::read_only, L"ArchivLumetra-RapportOptionen", value, i);
    stored.push_back(value);
  }
  EXPECT_EQ(stored, (std::vector<int>{0, 0, 0, 0, 0, 1, 1}));

  int on = 1;
  CString text = L"[x]=1";
  // Index 0 holds the switch and index 1 the text, both under the same key.
  Application().LookupInt(lookup::write, L"ArchivLumetra-ZusatzErsetzung1", on, 0);
  Application().LookupString(lookup::write, L"ArchivLumetra-ZusatzErsetzung1", text, 1);
  // Read while the page has no window yet, so the values have to be kept and put into the controls
  // once the sheet opens.
  page.OptionenLookup(1, L"ArchivLumetra", &Application());
  m.DialogZeigen();
  Pumpen();
  m.Sheet()->SetActivePage(&page);
  Pumpen();
  EXPECT_EQ(page.IsDlgButtonChecked(kZusatz1), static_cast<UINT>(BST_CHECKED));
  CString shown;
  page.GetDlgItemText(kZusatz1Text, shown);
  EXPECT_EQ(shown, L"[x]=1");
  EXPECT_TRUE(page.GetDlgItem(kZusatz1Text)->IsWindowEnabled());
  EXPECT_FALSE(page.GetDlgItem(1189)->IsWindowEnabled());
}

TEST_F(RapportSeiteLaufTest, AnotherCollectionIsChosenInTheFileDialogAndTheNumberLocaleStaysC) {
  CGtrArLuRapport& page = Seite();
  const std::wstring path = rapportOrdner / L"RAndere.sea";
  {
    // The block ends the life of this sea before the page opens the same file.
    CResourceSea sea;
    ASSERT_TRUE(sea.Create(path.c_str()));
    // A single line in the "Rapports" list is enough for the page to know a Rapport of that name.
    CResourceList list(&sea, L"Rapports");
    list.AddLineTail()->SetText(L"Anders", 0);
    ASSERT_TRUE(sea.UpdateFile());
  }
  CFileDialogSeam::Reset();
  // The answer has to be queued before the click, because the file dialog is opened and answered
  // inside it.
  CFileDialogSeam::AnswerNext(path.c_str());
  Klick(page, 1135);
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_EQ(request.strTitle, L"Rapport-Datei laden");
  EXPECT_EQ(request.strFilter, L"Rapport Files (R*.sea)|R*.sea|All Seas (*.sea)|*.sea|All Files (*.*)|*.*||");
  EXPECT_TRUE(request.dwFlags & OFN_FILEMUSTEXIST);
  EXPECT_NE(page.Speicher().m_Liste.RapportFinden(L"Anders"), nullptr);
  // Passing a null pointer only asks for the current locale. "C" means that numbers still use a
  // decimal point after the file was loaded.
  EXPECT_EQ(std::wstring(_wsetlocale(LC_NUMERIC, nullptr)), L"C");
  CFileDialogSeam::Reset();
}

}  // namespace rapportseitelauftest
