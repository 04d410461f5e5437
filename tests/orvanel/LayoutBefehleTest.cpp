// The layout page's "Layouts:" page commands and its window: the buttons
// with the words they announce, the name dialog of new and cloned pages,
// the colour rows, and pictures of the page and the name dialog.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <zandrel/GFrame.h>
#include <zandrel/GRectangle.h>
#include <zandrel/multivalue/MultiValueDisplay.h>
#include <zandrel/scale/ScaleGrid.h>
#include <zandrel/text/GTextBox.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>

#include <orvanel/data/DatenBox.h>
#include <orvanel/data/GtrArLuDaten.h>

#include <string>
#include <vector>

// The ids of the page's controls and of the name dialog's.
#include "../../resources/orvanel/resource.h"
#include "DialogRunner.h"
#include "FernbedienRecorder.h"
#include "LayoutsFixture.h"
#include "RapportLaufHelpers.h"
#include "support/DibCanvas.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TestPicture.h"

namespace {

using orvaneltest::CDialogRunner;
using orvaneltest::CFernbedienRecorder;
using orvaneltest::LayoutsFixture;

// The buttons pick the word they announce by the user's default language, so the tests hand these
// two values to AfxSetUserDefaultLanguage to switch between German and English words.
constexpr LANGID kDeutsch = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
constexpr LANGID kEnglisch = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// A click handled before the call returns.
void Klicken(HWND dialog, int id) {
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Puts a module of type T on the page under a name that commands can later give as their second
// argument. The module comes from the heap and is passed to the page by AddModule; the tests use
// the returned pointer only for settings and checks and do not delete it.
template <class T>
T* Modul(CLayoutViewContainer* page, const wchar_t* name) {
  auto* module = new T;
  module->SetUserIfName(name);
  module->Create(name, page);
  page->AddModule(module);
  return module;
}

// Fixture for the tests of the page's commands and window. Its helpers work on the page window by
// control id, so apart from DreiSeiten they need that window to exist; DreiSeiten(false) leaves it
// out for tests that must act before it is there.
class LayoutBefehleTest : public LayoutsFixture {
protected:
  // Three pages "P1" to "P3" of the module, its page window shown.
  std::vector<CLayoutViewContainer*> DreiSeiten(bool fenster = true) {
    // The order is set up, load, then show. A page loaded later by a direct LayoutLaden call needs
    // SeitenListeFuellen before its list row can be selected, as the cloning test does.
    Anlegen();
    std::vector<CLayoutViewContainer*> pages;
    for (const wchar_t* name : {L"P1", L"P2", L"P3"}) {
      // File and page share the short name, for example "P2.sea" with the layout name "P2". The
      // page's module is then found as "Layout-P2", and commands accept either form.
      LayoutDatei(std::wstring(name) + L".sea", name);
      pages.push_back(Seite().LayoutLaden((std::wstring(name) + L".sea").c_str()));
    }
    if (fenster)
      FensterZeigen();
    return pages;
  }
  HWND Fenster() { return Seite().GetSafeHwnd(); }
  // The item is zero-based and -1 removes the selection. LB_SETCURSEL sends no LBN_SELCHANGE to
  // the parent, so a test that depends on the page's reaction to a selection must send that
  // notification itself.
  void Auswaehlen(int item) {
    ::SendDlgItemMessageW(Fenster(), IDC_LAYOUT_LISTE, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
  }
  // The pump handles what the press left in the message queue, so that checks on the next line see
  // the finished result.
  void Druecken(int id) {
    uitest::PressButton(Fenster(), id);
    uitest::PumpPending();
  }
  // Turns the recorded kTutEtwas commands into "text|argument 1" and skips the others. A "-" after
  // the bar means that no argument object was sent, while nothing after the bar means that
  // argument 1 was sent empty: "Layouts:WipeAll|-" against "Layouts:OnRemoveAssoc|".
  std::vector<std::wstring> Gemeldet(const CFernbedienRecorder& recorder) {
    std::vector<std::wstring> words;
    for (const orvaneltest::RecordedCommand& c : recorder.Commands())
      if (c.name == CFernbedienung::kTutEtwas)
        words.push_back(c.text + L"|" + (c.arguments ? std::wstring(c.arguments->m_Arg1.GetString()) : L"-"));
    return words;
  }
  void Bild(HWND window, const wchar_t* name) {
    CRect outer;
    ::GetWindowRect(window, &outer);
    // The canvas has the size of the whole window rectangle, so title bar and borders fit into the
    // picture as well as the client area.
    DibCanvas picture(outer.Width(), outer.Height());
    PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
  }
};

// ---------------------------------------------------------------------------
// Page commands

TEST_F(LayoutBefehleTest, OnlyExactLayoutWordsAreAnsweredAndOnlyWithTheWindow) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten(false);
  // Without a window the answer is 2, even for a word that does not exist, such as "Frobnicate".
  // The lower case prefix gives 0 at the same moment, so the prefix is judged before the window
  // is.
  EXPECT_EQ(Befehl(L"Layouts:OnWipe", FernbedienArgumente(L"P1")), 2) << "the page's window does not exist yet";
  EXPECT_EQ(Befehl(L"Layouts:Frobnicate"), 2);
  EXPECT_EQ(Befehl(L"layouts:OnWipe", FernbedienArgumente(L"P1")), 0);
  FensterZeigen();
  ASSERT_TRUE(Seite().FensterExistiert());
  // With the window there, 0 means that the word is not one of the page's (letter case counts, and
  // the bare prefix is no word), 64 that no page has the given name, and 1 that the command was
  // carried out. The commands for all pages succeed with an empty page name.
  const struct {
    const wchar_t* text;
    const wchar_t* page;
    long result;
  } cases[] = {
      {L"Layouts:", L"P1", 0},
      {L"layouts:OnWipe", L"P1", 0},
      {L"Layouts:onwipe", L"P1", 0},
      {L"Layouts:OnWipe", L"Unknown", 64},
      {L"Layouts:OnWipe", L"P1", 1},
      {L"Layouts:OnWischen", L"Layout-P2", 1},
      {L"Layouts:AlleWischen", L"", 1},
      {L"Layouts:WipeAll", L"", 1},
      {L"Layouts:OnForeground", L"nowhere", 64},
      {L"Layouts:Close", L"nowhere", 64},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Befehl(c.text, FernbedienArgumente(c.page)), c.result) << testsupport::W(CString(c.text));

  // These steps build on each other: bringing P2 to the front creates its frame, and each later
  // command starts from the state the one before left. Minimising is checked a second time from
  // the maximised state, and closing ends the frame.
  EXPECT_EQ(Befehl(L"Layouts:OnVordergrund", FernbedienArgumente(L"P2")), 1);
  EXPECT_TRUE(pages[1]->FrameLebt());
  // "Minmieren" and "Maxmieren" are sent in just this spelling. Words are compared exactly, so
  // changing a letter here would test a different word.
  EXPECT_EQ(Befehl(L"Layouts:Minmieren", FernbedienArgumente(L"P2")), 1);
  EXPECT_TRUE(::IsIconic(pages[1]->Frame()->GetSafeHwnd()));
  EXPECT_EQ(Befehl(L"Layouts:Maxmieren", FernbedienArgumente(L"P2")), 1);
  EXPECT_TRUE(::IsZoomed(pages[1]->Frame()->GetSafeHwnd()));
  EXPECT_EQ(Befehl(L"Layouts:Minimize", FernbedienArgumente(L"P2")), 1);
  EXPECT_TRUE(::IsIconic(pages[1]->Frame()->GetSafeHwnd()));
  EXPECT_EQ(Befehl(L"Layouts:Schliessen", FernbedienArgumente(L"P2")), 1);
  EXPECT_FALSE(pages[1]->FrameLebt());
  for (const wchar_t* word : {L"Layouts:AlleSchliessen", L"Layouts:AlleSchlie\u00dfen", L"Layouts:CloseAll"}) {
    Befehl(L"Layouts:OnForeground", FernbedienArgumente(L"P1"));
    EXPECT_EQ(Befehl(word), 1);
    EXPECT_FALSE(pages[0]->FrameLebt());
  }
}

TEST_F(LayoutBefehleTest, AWipeClearsThePagesTextBoxes) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  auto* box = Modul<CGTextBox>(pages[0], L"Box");
  box->SetMayBeCleared(true);
  box->SetTextStr(L"old");
  EXPECT_EQ(Befehl(L"Layouts:OnWipe", FernbedienArgumente(L"P1")), 1);
  EXPECT_EQ(box->GetTextStr(), L"-") << "a wipe sends the text \"-\"";
}

// The data tree's release of its assignments is a stand-in still; what the
// page itself does is seen: the selection, the wipe and the announcement.
TEST_F(LayoutBefehleTest, RemoveAssocSelectsThePageAndWipesOnlyIt) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  // Both boxes have the same name on different pages, so only the page can decide which of them is
  // wiped or released.
  auto* first = Modul<CGTextBox>(pages[0], L"Box");
  auto* second = Modul<CGTextBox>(pages[1], L"Box");
  for (CGTextBox* box : {first, second}) {
    box->SetMayBeCleared(true);
    box->SetTextStr(L"old");
  }
  CDatenBox* curves = &root->DatenSeite()->KurvenContainer();
  // Both boxes are assigned beforehand; the one on P1 shows later that releasing P2 left its
  // neighbour alone.
  for (CGTextBox* box : {first, second})
    ASSERT_TRUE(curves->GraphModZuordnen(box));
  CFernbedienRecorder recorder(dispatcher);
  AfxSetUserDefaultLanguage(kEnglisch);
  EXPECT_EQ(Befehl(L"Layouts:OnRemoveAssoc", FernbedienArgumente(L"P2")), 1);
  // Row 1 is P2. Nothing was selected before, so the command itself moved the selection.
  EXPECT_EQ(::SendDlgItemMessageW(Fenster(), IDC_LAYOUT_LISTE, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(first->GetTextStr(), L"old");
  EXPECT_EQ(second->GetTextStr(), L"-");
  EXPECT_TRUE(curves->IstZugeordnet(first));
  EXPECT_FALSE(curves->IstZugeordnet(second)) << "only the selected page's modules are released";
  // With the selection gone, the unknown page name is not refused with 64 as in OnWipe: the
  // command falls back to all pages and answers 1.
  Auswaehlen(-1);
  EXPECT_EQ(Befehl(L"Layouts:OnZuordnL\u00f6sen", FernbedienArgumente(L"nowhere")), 1);
  EXPECT_EQ(first->GetTextStr(), L"-") << "without a selection every page is wiped";
  EXPECT_FALSE(curves->IstZugeordnet(first));
  // The second command came in as the German word but is announced in English, because the
  // announcement follows the user's language and not the incoming text. Its empty argument stands
  // for "no page selected".
  EXPECT_EQ(Gemeldet(recorder), (std::vector<std::wstring>{L"Layouts:OnRemoveAssoc|P2", L"Layouts:OnRemoveAssoc|"}));
}

TEST_F(LayoutBefehleTest, IgnorePrintReadsArgumentFourAndPrintCommandsStillAnswerOne) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  pages[0]->ShowView();
  // Automatic printing is switched on first, since a page without it would not print anyway and a
  // count of 0 would then say nothing about the ignore switch.
  pages[0]->AutoDrucken(1);
  EXPECT_EQ(Befehl(L"Layouts:DruckenIgnorieren", FernbedienArgumente(L"", L"", L"", L"1")), 1);
  EXPECT_TRUE(Seite().DruckenIgnorieren());
  EXPECT_EQ(Befehl(L"Layouts:OnPrint", FernbedienArgumente(L"P1")), 1);
  EXPECT_EQ(Befehl(L"Layouts:OnPrintAll", FernbedienArgumente(L"Job")), 1);
  EXPECT_EQ(printer.Count("StartDoc"), 0);
  EXPECT_EQ(Befehl(L"Layouts:IgnorePrint", FernbedienArgumente(L"1")), 1);
  EXPECT_FALSE(Seite().DruckenIgnorieren()) << "argument 1 is not read; an empty 4 clears";
  // Printing is allowed again here, yet an unknown page still gives 1 and starts no document,
  // unlike the 64 that other commands return.
  EXPECT_EQ(Befehl(L"Layouts:OnPrint", FernbedienArgumente(L"P9")), 1);
  EXPECT_EQ(printer.Count("StartDoc"), 0);
  // The counter-check: the same page does print once the switch is cleared, so the zeros above
  // came from the switch and the unknown name.
  EXPECT_EQ(Befehl(L"Layouts:OnDrucken", FernbedienArgumente(L"P1")), 1);
  EXPECT_EQ(printer.Count("StartDoc"), 1);
}

TEST_F(LayoutBefehleTest, PrintAllNeverShowsThePrinterDialogAndFillsTheAutoTitle) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  // The measurement in focus gives MessungTitel something to build a title from, which the
  // "[AutoTitle]" argument is later replaced by.
  testsupport::CMessungSammlungBuilder(root->Messungen())
      .Messung(1700000000, L"S1", L"Gear", L"Bench1", 0)
      .Fokus();
  Seite().Druckoption(1);
  // Only P3 gets a view. Three pages are loaded but one StartPage is expected, so pages that are
  // not shown are left out of the print job.
  pages[2]->ShowView();
  uitest::PumpPending();
  // The watch has to exist before the command runs in order to count dialogs that the command
  // opens.
  DialogWatch watch;
  EXPECT_EQ(Befehl(L"Layouts:OnPrintAll", FernbedienArgumente(L"[AutoTitle]")), 1);
  EXPECT_EQ(watch.Dialogs(), 0);
  EXPECT_EQ(printer.Count("StartPage"), 1);
  EXPECT_EQ(printer.docName, std::wstring(root->MessungTitel(nullptr).GetString()));
  // Guards the comparison above, which would also hold if both titles were empty.
  EXPECT_FALSE(printer.docName.empty());
}

TEST_F(LayoutBefehleTest, ChangeVariantAnswersSixteenOnAWrongFile) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  // A variant must carry the same layout name as the page it replaces. P1b.sea names itself "P1"
  // and is accepted, while P2.sea names itself "P2" and gives 16.
  LayoutDatei(L"P1b.sea", L"P1");
  EXPECT_EQ(Befehl(L"Layouts:ChangeVariant", FernbedienArgumente(L"P1", L"P2.sea")), 16);
  EXPECT_TRUE(Boxen().empty()) << "not interactive";
  EXPECT_EQ(Befehl(L"Layouts:VarianteWechseln", FernbedienArgumente(L"P1", L"P1b.sea")), 1);
  // The old page pointer is looked up on purpose: the change keeps the page object and only its
  // entry in the list gets the new file name.
  EXPECT_EQ(Seite().SeitenListe().NameVon(pages[0]), L"P1b.sea");
  EXPECT_EQ(Befehl(L"Layouts:ChangeVariant", FernbedienArgumente(L"P7", L"P1b.sea")), 64);
}

TEST_F(LayoutBefehleTest, DisplayTextCountsMeasurementsOrSetsTextAndColour) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  auto* box = Modul<CGTextBox>(pages[0], L"Text");
  // The rectangle is there to be the wrong kind of module. Text sent to it gives 128, the same
  // answer as for a name that is not on the page.
  Modul<CGRectangle>(pages[0], L"Rect");
  testsupport::CMessungSammlungBuilder(root->Messungen())
      .Messung(1700000000, L"S1")
      .Messung(1700000060, L"S2")
      .Messung(1700000120, L"S3");
  ASSERT_EQ(root->AnzahlMessungen(), 3);
  // The placeholder is replaced by the number of measurements in the collection, three here, so
  // the box shows "3". "$Anzahl$" below gives the same result.
  EXPECT_EQ(Befehl(L"Layouts:DisplayText", FernbedienArgumente(L"P1", L"Text", L"$Count$", L"4")), 1);
  EXPECT_EQ(box->GetTextStr(), L"3");
  EXPECT_EQ(Befehl(L"Layouts:TextAnzeigen", FernbedienArgumente(L"P1", L"Text", L"$Anzahl$")), 1);
  EXPECT_EQ(box->GetTextStr(), L"3");
  EXPECT_EQ(Befehl(L"Layouts:TextAusgeben", FernbedienArgumente(L"P1", L"Text", L"Hello")), 1);
  EXPECT_EQ(box->GetTextStr(), L"Hello");
  EXPECT_EQ(Befehl(L"Layouts:DisplayText", FernbedienArgumente(L"P1", L"Rect", L"x")), 128);
  EXPECT_EQ(Befehl(L"Layouts:DisplayText", FernbedienArgumente(L"P1", L"None", L"x")), 128);
  // The module name is valid on P1 but the page is unknown, and that is answered with 64 and not
  // 128.
  EXPECT_EQ(Befehl(L"Layouts:DisplayText", FernbedienArgumente(L"P5", L"Text", L"x")), 64);
}

TEST_F(LayoutBefehleTest, RectStyleTakesEachColourPartModulo256) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  auto* rect = Modul<CGRectangle>(pages[0], L"Rect");
  Modul<CGTextBox>(pages[0], L"Text");
  // The cases run in order on one rectangle. Arguments 3 to 5 are red, green and blue, and an
  // omitted part counts as 0: 300 becomes 300 - 256 = 44, giving RGB(44, 0, 0), and 258 becomes 2.
  // The colour is taken only when the first key is filled, so the last case keeps RGB(1, 2, 2)
  // despite its nines. The second key sets the transparency; -1 in the table means that it is not
  // checked.
  const struct {
    FernbedienArgumente args;
    FernbedienClavis keys;
    COLORREF colour;
    int transparent;
  } cases[] = {
      {FernbedienArgumente(L"P1", L"Rect", L"300"), FernbedienClavis(L"0", L"", L"", L"", L"", L""), RGB(44, 0, 0), -1},
      {FernbedienArgumente(L"P1", L"Rect", L"1", L"2", L"258"), FernbedienClavis(L"0", L"1", L"", L"", L"", L""),
       RGB(1, 2, 2), 1},
      {FernbedienArgumente(L"P1", L"Rect", L"9", L"9", L"9"), FernbedienClavis(L"", L"0", L"", L"", L"", L""),
       RGB(1, 2, 2), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Befehl(L"Layouts:SetRectStyle", c.args, c.keys), 1);
    EXPECT_EQ(rect->Color(), c.colour);
    if (c.transparent >= 0)
      EXPECT_EQ(rect->Transparent() != 0, c.transparent != 0);
  }
  EXPECT_EQ(Befehl(L"Layouts:SetRectStyle", FernbedienArgumente(L"P1", L"Missing")), 128);
}

TEST_F(LayoutBefehleTest, PlotStyleWantsAScaleGridForAttachedValuesAndSetsTheBackground) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  auto* rect = Modul<CGRectangle>(pages[0], L"Rect");
  Modul<CGScaleGrid>(pages[0], L"Grid");
  // Selectors 3 and 1 in argument 4 are refused for a rectangle with 128, while the scale grid
  // accepts both.
  EXPECT_EQ(Befehl(L"Layouts:SetPlotStyle", FernbedienArgumente(L"P1", L"Rect", L",", L"3", L"1")), 128);
  EXPECT_EQ(Befehl(L"Layouts:SetPlotStyle", FernbedienArgumente(L"P1", L"Rect", L",", L"1")), 128);
  EXPECT_EQ(Befehl(L"Layouts:SetPlotStyle", FernbedienArgumente(L"P1", L"Grid", L",", L"3", L"1")), 1);
  EXPECT_EQ(Befehl(L"Layouts:SetPlotStyle", FernbedienArgumente(L"P1", L"Grid", L"", L"1", L"1")), 1);
  // Selector 4 works on a plain rectangle as well. The three keys are the red, green and blue of
  // its background, and the rectangle is left transparent, which is checked below.
  EXPECT_EQ(Befehl(L"Layouts:SetPlotStyle", FernbedienArgumente(L"P1", L"Rect", L",", L"4", L"0"),
                   FernbedienClavis(L"10", L"20", L"30", L"", L"", L"")),
            1);
  EXPECT_EQ(rect->Color(), RGB(10, 20, 30));
  EXPECT_NE(rect->Transparent(), 0);
  EXPECT_EQ(Befehl(L"Layouts:SetPlotStyle", FernbedienArgumente(L"P1", L"Rect", L"", L"9")), 1) << "no such selector";
  // The bar graph command looks for a multi-value display. The rectangle exists but has the wrong
  // type, so the answer is 128 again.
  EXPECT_EQ(Befehl(L"Layouts:SetBarGraphStyle", FernbedienArgumente(L"P1", L"Rect", L"0")), 128);
  Modul<CGMultiValueDisplay>(pages[0], L"Bars");
  EXPECT_EQ(Befehl(L"Layouts:SetBarGraphStyle", FernbedienArgumente(L"P1", L"Bars", L"0", L"1", L"5"),
                   FernbedienClavis(L"3", L"", L"", L"", L"", L"")),
            1);
}

TEST_F(LayoutBefehleTest, ARapportLineWipesThePageAndSucceeds) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  auto* box = Modul<CGTextBox>(pages[1], L"Box");
  box->SetMayBeCleared(true);
  box->SetTextStr(L"old");
  rapporttest::CMinimalListe store;
  CRapport& rapport = store.Neu(L"R");
  // The report's single line holds a command word and its first argument. It reaches the page
  // through the dispatcher when the report runs and not through Befehl, so this covers the whole
  // way from report to text box.
  rapporttest::Zeilen(rapport, {{L"Layouts:OnWischen", L"P2"}});
  CParameterListe run;
  EXPECT_TRUE(rapport.Ausfuehren(&dispatcher, run, 0, CRapport::Ebene::Oben));
  EXPECT_EQ(box->GetTextStr(), L"-") << "a wipe sends the text \"-\"";
}

// ---------------------------------------------------------------------------
// The window

TEST_F(LayoutBefehleTest, WipeAnnouncesTheWordOfTheUsersLanguage) {
  DreiSeiten();
  CFernbedienRecorder recorder(dispatcher);
  // The language is changed while the window is open, which shows that it is read at each press
  // and not once when the window is made. Without a selection the button announces the word for
  // all pages and no arguments; with row 1 selected it announces the single-page word and "P2".
  AfxSetUserDefaultLanguage(kEnglisch);
  Druecken(IDC_LAYOUT_WISCHEN);
  AfxSetUserDefaultLanguage(kDeutsch);
  Druecken(IDC_LAYOUT_WISCHEN);
  Auswaehlen(1);
  Druecken(IDC_LAYOUT_WISCHEN);
  AfxSetUserDefaultLanguage(kEnglisch);
  Druecken(IDC_LAYOUT_WISCHEN);
  Druecken(IDC_LAYOUT_VORDERGRUND);
  Druecken(IDC_LAYOUT_ZUORDNUNGEN);
  EXPECT_EQ(Gemeldet(recorder), (std::vector<std::wstring>{
                                    L"Layouts:WipeAll|-", L"Layouts:AlleWischen|-", L"Layouts:OnWischen|P2",
                                    L"Layouts:OnWipe|P2", L"Layouts:OnForeground|P2", L"Layouts:OnRemoveAssoc|P2"}));
}

TEST_F(LayoutBefehleTest, PrintButtonsAnnounceTheirGermanWords) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  CFernbedienRecorder recorder(dispatcher);
  AfxSetUserDefaultLanguage(kDeutsch);
  Seite().Druckoption(0);
  pages[0]->ShowView();
  Auswaehlen(2);
  Druecken(IDC_LAYOUT_DRUCKEN);
  // Printing all is announced without arguments although P3 is selected; the wipe button, in
  // contrast, changes its word with the selection.
  Druecken(IDC_LAYOUT_ALLE_DRUCKEN);
  Druecken(IDC_LAYOUT_ZUORDNUNGEN);
  EXPECT_EQ(Gemeldet(recorder), (std::vector<std::wstring>{L"Layouts:OnDrucken|P3", L"Layouts:OnAlleDrucken|-",
                                                           L"Layouts:OnZuordnL\u00f6sen|P3"}));
}

TEST_F(LayoutBefehleTest, SaveAsWritesTheNewFileAndListsIt) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  Auswaehlen(0);
  // The answer is queued before the press, because the press asks for the file name while it is
  // still running.
  CFileDialogSeam::AnswerNext((projekt / L"copies\\P1-b.sea").c_str());
  ::CreateDirectoryW((projekt / L"copies").c_str(), nullptr);
  Druecken(IDC_LAYOUT_SPEICHERN_ALS);
  // The list holds the name relative to the project folder, subfolder included, and not the full
  // path that was chosen.
  EXPECT_EQ(Seite().SeitenListe().NameVon(pages[0]), L"copies\\P1-b.sea");
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(Fenster(), IDC_LAYOUT_DATEI)), L"copies\\P1-b.sea");
  // The file is opened afresh from disk, so the check does not depend on what the page holds in
  // memory.
  CResourceSea written(4001);
  ASSERT_TRUE(written.Create((projekt / L"copies\\P1-b.sea").c_str(), true));
  EXPECT_EQ(written.LookupGetString(L"LayoutName", 0, L""), L"P1");
  // After saving, the page works on the new file, so later changes no longer go to P1.sea.
  EXPECT_EQ(pages[0]->TheSea()->Filename(), (projekt / L"copies\\P1-b.sea").c_str());
}

TEST_F(LayoutBefehleTest, PageButtonsWithoutSelectionAskForOne) {
  DreiSeiten();
  for (const int id : {IDC_LAYOUT_VARIANTE, IDC_LAYOUT_SPEICHERN_ALS, IDC_LAYOUT_KLONEN, IDC_LAYOUT_ENTFERNEN,
                       IDC_LAYOUT_VORDERGRUND, IDC_LAYOUT_DRUCKEN})
    Druecken(id);
  // One box for each of the six buttons. Each press ends with the message, and the page count
  // below shows that nothing was cloned or removed.
  EXPECT_EQ(Boxen(), std::vector<std::wstring>(6, L"Please select a list item."));
  EXPECT_EQ(Seite().AnzahlSeiten(), 3u);
}

TEST_F(LayoutBefehleTest, PrintButtonsFollowChoosePrinterAndTheMainWindowsTitle) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  Seite().Druckoption(0);
  Auswaehlen(0);
  Druecken(IDC_LAYOUT_DRUCKEN);
  // The page had no view before the press. The button opens it in any case, but a document is
  // started only after automatic printing is on.
  EXPECT_TRUE(pages[0]->FrameLebt()) << "brought to the front";
  EXPECT_EQ(printer.Count("StartDoc"), 0) << "its automatic printing is off";
  pages[0]->AutoDrucken(1);
  Druecken(IDC_LAYOUT_DRUCKEN);
  EXPECT_EQ(printer.Count("StartDoc"), 1);

  // Button 1136 prints even while the page commands ignore printing.
  Befehl(L"Layouts:IgnorePrint", FernbedienArgumente(L"", L"", L"", L"1"));
  frame->SetWindowText(L"Lumetra - Line 2");
  Druecken(IDC_LAYOUT_ALLE_DRUCKEN);
  // The count runs on from the press before, so 2 means that this button added exactly one
  // document.
  EXPECT_EQ(printer.Count("StartDoc"), 2);
  EXPECT_EQ(printer.docName, L"Lumetra - Line 2");
}

TEST_F(LayoutBefehleTest, WriteProtectionDisablesNewCloneAndSaveAs) {
  // The protection is set before the window is made, so the buttons are already disabled when it
  // first appears. Loading stays enabled.
  CSeaBase::SetGlobalWriteProtectionStatus(2);
  DreiSeiten();
  for (const int id : {IDC_LAYOUT_KLONEN, IDC_LAYOUT_NEU, IDC_LAYOUT_SPEICHERN_ALS})
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Fenster(), id))) << id;
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Fenster(), IDC_LAYOUT_LADEN)));
}

TEST_F(LayoutBefehleTest, RemovingAPageRemovesItsEntryAndCallsTheListChanged) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  int geaendert = 0;
  struct CZaehler {
    int* n;
    void Ruf() { ++*n; }
  } zaehler{&geaendert};
  // The delegate calls a counter that lives on this test's stack, so it must be taken off the root
  // again before the test ends; the last line does that.
  root->LayoutsRapportsGeaendert = CVoidDelegate(new CClientVoidDelegate_Imp<CZaehler>(&zaehler, &CZaehler::Ruf));
  Auswaehlen(1);
  Druecken(IDC_LAYOUT_ENTFERNEN);
  EXPECT_EQ(Seite().AnzahlSeiten(), 2u);
  // NummerVon gives -1 for a file that is not in the list.
  EXPECT_EQ(Seite().SeitenListe().NummerVon(L"P2.sea"), -1);
  EXPECT_EQ(root->LayoutWurzel()->FindModuleByName(L"Layout-P2"), nullptr);
  EXPECT_EQ(::SendDlgItemMessageW(Fenster(), IDC_LAYOUT_LISTE, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(geaendert, 1);
  EXPECT_TRUE(Seite().GetProjectModified());
  CResourceSea written(4001);
  ASSERT_TRUE(written.Create((projekt / L"P2.sea").c_str(), true));
  EXPECT_TRUE(written.HasEntry(L"Zoom")) << "the removed page was written to its file";
  root->LayoutsRapportsGeaendert = CVoidDelegate();
}

TEST_F(LayoutBefehleTest, LoadingAFileThroughTheButtonShowsTheNewPage) {
  DreiSeiten();
  LayoutDatei(L"more\\Q.sea", L"Q");
  CFileDialogSeam::AnswerNext((projekt / L"more\\Q.sea").c_str());
  Druecken(IDC_LAYOUT_LADEN);
  ASSERT_EQ(Seite().AnzahlSeiten(), 4u);
  EXPECT_EQ(Seite().SeitenListe().NameVon(Seite().Seite(3)), L"more\\Q.sea");
  // Loading through the button also opens the page's frame, with no foreground command needed.
  EXPECT_TRUE(Seite().Seite(3)->FrameLebt());
  EXPECT_EQ(::SendDlgItemMessageW(Fenster(), IDC_LAYOUT_LISTE, LB_GETCOUNT, 0, 0), 4);
  // Selecting the row by message does not notify the page, so LBN_SELCHANGE is sent by hand
  // afterwards; the file field follows that notification.
  Auswaehlen(3);
  ::SendMessageW(Fenster(), WM_COMMAND, MAKEWPARAM(IDC_LAYOUT_LISTE, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(::GetDlgItem(Fenster(), IDC_LAYOUT_LISTE)));
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(Fenster(), IDC_LAYOUT_DATEI)), L"more\\Q.sea");
}

// ---------------------------------------------------------------------------
// The name dialog

TEST(NamenFragenDialogTest, TheIdentifierReplacesBlanksColonsAndEquals) {
  // Blanks and tabs become underscores, colons and equals signs become hyphens, so "A B:C=D" turns
  // into "A_B-C-D". The result is cut to 199 characters, and MitEndung adds ".sea" only when it is
  // not there yet.
  EXPECT_EQ(CNamenFragenDialog::BezeichnerZu(L"A B:C=D"), L"A_B-C-D");
  EXPECT_EQ(CNamenFragenDialog::BezeichnerZu(L"a\tb"), L"a_b");
  EXPECT_EQ(CNamenFragenDialog::BezeichnerZu(CString(L'x', 300)).GetLength(), 199);
  EXPECT_EQ(CNamenFragenDialog::MitEndung(L"Layout-A"), L"Layout-A.sea");
  EXPECT_EQ(CNamenFragenDialog::MitEndung(L"b.sea"), L"b.sea");
}

TEST_F(LayoutBefehleTest, CloningProposesTheSecondTitleAndAChosenFileKeepsIt) {
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  LayoutDatei(L"Motor.sea", L"Motor");
  const std::wstring other = LayoutDatei(L"Other.sea", L"Getriebe");
  ASSERT_NE(Seite().LayoutLaden(L"Motor.sea"), nullptr);
  // The page was loaded directly and not through the button, so the list is refilled before row 3,
  // the Motor page, is selected.
  Seite().SeitenListeFuellen();
  Auswaehlen(3);
  std::wstring proposed, afterChoice;
  CDialogRunner runner;
  // The step is registered before the button is pressed, because the press returns only after the
  // dialog has closed. The step runs in the meantime and stores what it reads in the captured
  // strings for the checks below.
  runner.Then([&](HWND dialog) {
    proposed = uitest::WindowText(::GetDlgItem(dialog, IDC_NAME_TITEL));
    CFileDialogSeam::AnswerNext(other.c_str());
    // Klicken sends the click and waits, so the title can be read on the next line with the chosen
    // file already taken in.
    Klicken(dialog, IDC_NAME_AUSWAHL);
    afterChoice = uitest::WindowText(::GetDlgItem(dialog, IDC_NAME_TITEL));
    ::SetDlgItemTextW(dialog, IDC_NAME_DATEI, (projekt / L"Motor2").c_str());
    uitest::PressButton(dialog, IDOK);
  });
  Druecken(IDC_LAYOUT_KLONEN);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(proposed, L"Motor (2)");
  // The chosen file calls itself "Getriebe", but when cloning the proposed title stays. For a new
  // page the title of the chosen file is taken over instead.
  EXPECT_EQ(afterChoice, L"Motor (2)");
  ASSERT_EQ(Seite().AnzahlSeiten(), 5u);
  CLayoutViewContainer* clone = Seite().Seite(4);
  EXPECT_STREQ(clone->LayoutName(), L"Motor (2)");
  // The identifier is derived from the title: the blank becomes an underscore and the brackets
  // stay. The file name typed without an extension gets ".sea" in the same way.
  EXPECT_EQ(clone->InstanceName(), L"Motor_(2)");
  EXPECT_EQ(Seite().SeitenListe().NameVon(clone), L"Motor2.sea");
  CResourceSea written(4001);
  ASSERT_TRUE(written.Create((projekt / L"Motor2.sea").c_str(), true));
  EXPECT_EQ(written.LookupGetString(L"LayoutName", 0, L""), L"Motor (2)");
}

TEST_F(LayoutBefehleTest, ANewPageTakesAChosenFilesTitleAndRefusesAUsedOne) {
  DreiSeiten();
  // The file carries the title "P1", which a loaded page already uses, so accepting it must end in
  // a refusal.
  const std::wstring other = LayoutDatei(L"Other.sea", L"P1");
  std::wstring afterChoice;
  CDialogRunner runner;
  // Two steps are needed because the refusal brings the name dialog up again: the first uses the
  // taken title, the second enters a free one.
  runner
      .Then([&](HWND dialog) {
        CFileDialogSeam::AnswerNext(other.c_str());
        Klicken(dialog, IDC_NAME_AUSWAHL);
        afterChoice = uitest::WindowText(::GetDlgItem(dialog, IDC_NAME_TITEL));
        uitest::PressButton(dialog, IDOK);
      })
      .Then([&](HWND dialog) {
        ::SetDlgItemTextW(dialog, IDC_NAME_TITEL, L"Fresh A:B");
        ::SetDlgItemTextW(dialog, IDC_NAME_DATEI, (projekt / L"fresh").c_str());
        uitest::PressButton(dialog, IDOK);
      });
  Druecken(IDC_LAYOUT_NEU);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(afterChoice, L"P1");
  EXPECT_EQ(Boxen(), (std::vector<std::wstring>{
                         L"A layout of this name is already in use.\nPlease select a different name."}));
  ASSERT_EQ(Seite().AnzahlSeiten(), 4u);
  // The title keeps the blank and colon as typed; only the instance name is converted, to
  // "Fresh_A-B".
  EXPECT_STREQ(Seite().Seite(3)->LayoutName(), L"Fresh A:B");
  EXPECT_EQ(Seite().Seite(3)->InstanceName(), L"Fresh_A-B");
  EXPECT_EQ(Seite().SeitenListe().NameVon(Seite().Seite(3)), L"fresh.sea");
  // The new page's file is on disk as soon as the dialog has been accepted.
  EXPECT_NE(::GetFileAttributesW((projekt / L"fresh.sea").c_str()), INVALID_FILE_ATTRIBUTES);
}

// ---------------------------------------------------------------------------
// Colours and pictures

TEST_F(LayoutBefehleTest, ColourRowsShowTheirColoursAndAnIndexBeyondTheTableStaysEmpty) {
  {
    // The colour table is filled before the pages and the window are made. Each line holds red,
    // green and blue in columns 0 to 2, and the six lines give the valid indexes 0 to 5.
    CResourceList list(&seas.Application(), L"CurveColors");
    const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220), RGB(220, 200, 0), RGB(160, 0, 160),
                                RGB(0, 180, 180)};
    for (int i = 0; i < 6; ++i) {
      CResourceEntry* line = list.AddLineTail();
      line->SetInt(GetRValue(colours[i]), 0);
      line->SetInt(GetGValue(colours[i]), 1);
      line->SetInt(GetBValue(colours[i]), 2);
    }
  }
  std::vector<CLayoutViewContainer*> pages = DreiSeiten(false);
  // Index 50 lies far beyond the table. The number is kept and shown in the edit field, while the
  // combo has no matching entry and reports CB_ERR.
  Seite().StandardFarbeSetzen(CGtrArLuLayouts::kFokusReferenz, 50);
  FensterZeigen();
  Auswaehlen(1);
  // Lets the window finish painting, since pixels of its picture are compared below.
  uitest::PumpPending();
  EXPECT_EQ(Seite().StandardFarbe(CGtrArLuLayouts::kFokusReferenz), 50) << "stored though beyond the table";
  EXPECT_EQ(::GetDlgItemInt(Fenster(), IDC_FARBE_FOKUS_REFERENZ, nullptr, FALSE), 50u);
  EXPECT_EQ(::SendDlgItemMessageW(Fenster(), IDC_FARBE_COMBO_FOKUS_REFERENZ, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(::SendDlgItemMessageW(Fenster(), IDC_FARBE_COMBO_MARKIERT, CB_GETCOUNT, 0, 0), 6);

  HWND sheet = ::GetParent(Fenster());
  CRect outer;
  ::GetWindowRect(sheet, &outer);
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(sheet, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-layout-page.png"));
  // The middle of a combo's face: marked is index 3, the reference row is empty.
  auto mitte = [&](int id) {
    CRect r;
    ::GetWindowRect(::GetDlgItem(Fenster(), id), &r);
    // Converts the combo's screen position to the picture by taking off the sheet's corner, then
    // reads 6 pixels in from the left edge at half height. With the sheet at x = 100 and a combo
    // at x = 300, that is x = 206.
    return picture.Pixel(r.left - outer.left + 6, r.top - outer.top + r.Height() / 2);
  };
  EXPECT_EQ(mitte(IDC_FARBE_COMBO_MARKIERT), Seite().FarbeZuIndex(3));
  EXPECT_EQ(mitte(IDC_FARBE_COMBO_NORMAL), Seite().FarbeZuIndex(0));
  EXPECT_EQ(mitte(IDC_FARBE_COMBO_FOKUS_REFERENZ), ::GetSysColor(COLOR_WINDOW));

  // Choosing a colour in the combo stores it as the row's index.
  ::SendDlgItemMessageW(Fenster(), IDC_FARBE_COMBO_NORMAL, CB_SETCURSEL, 4, 0);
  ::SendMessageW(Fenster(), WM_COMMAND, MAKEWPARAM(IDC_FARBE_COMBO_NORMAL, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(::GetDlgItem(Fenster(), IDC_FARBE_COMBO_NORMAL)));
  // The notification had to be sent by hand, as CB_SETCURSEL raises none. The page then stores the
  // index and writes the same number into the row's edit field.
  EXPECT_EQ(Seite().StandardFarbe(CGtrArLuLayouts::kNormal), 4);
  EXPECT_EQ(::GetDlgItemInt(Fenster(), IDC_FARBE_NORMAL, nullptr, FALSE), 4u);
}

TEST_F(LayoutBefehleTest, PictureOfTheNameDialog) {
  DreiSeiten();
  Auswaehlen(0);
  CDialogRunner runner;
  // The picture is taken inside the step, because the dialog exists only while the press is
  // running. Cancel then closes it, and the page count shows that no clone was made.
  runner.Then([&](HWND dialog) {
    ::SetDlgItemTextW(dialog, IDC_NAME_DATEI, L"Layout-P1 (2)");
    Bild(dialog, L"orvanel-layout-name-dialog.png");
    uitest::PressButton(dialog, IDCANCEL);
  });
  Druecken(IDC_LAYOUT_KLONEN);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_EQ(Seite().AnzahlSeiten(), 3u);
}

}  // namespace
