// The data page: its fixed tree and the tree control filled from it, the
// association sea, the display flags and settings, the queries of the
// module and the Rapports, the context menu, the listing list, and the
// module's data requests answered from the tree.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/PrWin.h>
#include <fannulo/SeaBase.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <varnholt/index/StringClavis.h>
#include <zandrel/curves/SigCurveListContainer.h>

#include <orvanel/data/DatenBoxZKT.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DatenSeiteSonde.h"
#include "DialogRunner.h"
#include "FernbedienRecorder.h"
#include "support/DibCanvas.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TestPicture.h"
#include "support/TextBytes.h"

namespace {

using orvaneltest::ArchivLumetraFixture;
using orvaneltest::CDatenBoxSonde;
using orvaneltest::SuppressedBoxes;

// Control id of the page's tree. Oeffnen resolves it to a window handle, so it finds something
// only once the page has a window.
constexpr int kBaum = 1002;

// Works on the page inside the root module. Seite dereferences root, so a test calls Anlegen
// first, and whatever the page is to read while it is being made has to be in place before that
// call. Boxes hung by hand before Oeffnen are in the tree when it is first filled.
class DatenSeiteTest : public ArchivLumetraFixture {
protected:
  // The handler installed by AusgabenSammeln captures this fixture, so it is taken out before the
  // base tears down the module; otherwise a late output line could reach a half-destroyed object.
  void TearDown() override {
    PrWin::UninstallOutputHandler();
    ArchivLumetraFixture::TearDown();
  }

  CGtrArLuDaten& Seite() { return *root->DatenSeite(); }
  // The sheet open on the data page.
  HWND Oeffnen() {
    // The sheet has to exist before a page in it can be activated, and the messages are pumped
    // after both steps so that the page's window and its controls are there when the tree handle
    // is fetched.
    root->DialogZeigen();
    Pumpen();
    EXPECT_TRUE(root->Sheet()->SetActivePage(root->DatenSeite()));
    Pumpen();
    return ::GetDlgItem(Seite().m_hWnd, kBaum);
  }
  // A box of the kind the tests hang by hand, with its name and key.
  CDatenBoxSonde& Sonde(CDatenBox& parent, const wchar_t* name, const CPalvornMFC& key = CPalvornMFC()) {
    // Hanging takes two steps: KindEinfuegen puts the box below its parent, BoxAnmelden makes it
    // known to the root. The constructor has already set type 7, subtype 0 and a default name,
    // which is replaced here. The tree owns the box afterwards, so the reference ends with the
    // page.
    auto* box = new CDatenBoxSonde;
    box->NameSetzen(name);
    box->SchluesselSetzen(key);
    parent.KindEinfuegen(box);
    Seite().Wurzel().BoxAnmelden(box);
    return *box;
  }
  CMessungReferenz* Messung(const wchar_t* serial) {
    // The counter puts the measurements 60 seconds apart: the first gets 1700000000, the second
    // 1700000060. The builder appends, so the last element of the collection is the one just made.
    testsupport::CMessungSammlungBuilder(root->Messungen()).Messung(1700000000 + 60 * zaehler++, serial);
    return root->Messungen()[root->Messungen().Anzahl() - 1];
  }
  std::vector<std::wstring> Ausgaben() const { return ausgaben; }
  // Each output becomes one string of category number, blank and text, so a message of category 1
  // begins with "1 ". Lines are appended; a test that collects in several rounds clears the vector
  // itself.
  void AusgabenSammeln() {
    PrWin::InstallOutputHandler(
        [this](PrWin::Category category, PrWin::Style, const wchar_t* text) {
          ausgaben.push_back(std::to_wstring(category) + L" " + text);
        });
  }

  static std::wstring Text(HWND tree, HTREEITEM item) {
    // The zeroed buffer makes a failed query come back as an empty text. Texts longer than 255
    // characters would be cut by the size given below.
    wchar_t buffer[256] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer;
    tv.cchTextMax = 256;
    ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
    return buffer;
  }
  // A null parent stands for the top level, whose first item comes from the root query and not
  // from the child query. The items come in the order in which the tree shows them.
  static std::vector<HTREEITEM> Kinder(HTREEITEM parent, HWND tree) {
    std::vector<HTREEITEM> items;
    for (HTREEITEM i = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree); i;
         i = TreeView_GetNextSibling(tree, i))
      items.push_back(i);
    return items;
  }
  static std::vector<std::wstring> Texte(HWND tree, HTREEITEM parent) {
    std::vector<std::wstring> texts;
    for (HTREEITEM i : Kinder(parent, tree))
      texts.push_back(Text(tree, i));
    return texts;
  }
  // Every item's text, depth first, indented by level.
  static void Alle(HWND tree, HTREEITEM parent, int level, std::vector<std::wstring>& out) {
    // The depth is written as two blanks per level, so an item at level 2 gets four of them.
    // Results are appended to out, which lets the recursion share one vector and obliges a caller
    // to clear it before a second walk.
    for (HTREEITEM i : Kinder(parent, tree)) {
      out.push_back(std::wstring(2 * level, L' ') + Text(tree, i));
      Alle(tree, i, level + 1, out);
    }
  }
  // The tree control keeps the state image index in bits 12 to 15 of the item state. A state of
  // 0x1000 therefore gives 1, and 0 means that the item has no state image.
  static UINT Zustandsbild(HWND tree, HTREEITEM item) {
    return (TreeView_GetItemState(tree, item, TVIS_STATEIMAGEMASK) & TVIS_STATEIMAGEMASK) >> 12;
  }

  std::vector<std::wstring> ausgaben;
  // Number of measurements made so far by Messung; it spaces their times.
  int zaehler = 0;
};

TEST_F(DatenSeiteTest, AFreshPageShowsTheGeneralInformationWithItsFiveInfosAndNothingElse) {
  Anlegen();
  HWND tree = Oeffnen();
  ASSERT_NE(tree, nullptr);
  std::vector<std::wstring> all;
  // Starting at a null parent with level 0 takes in the whole tree, so a surplus item anywhere
  // fails the comparison just as a lacking one does.
  Alle(tree, nullptr, 0, all);
  EXPECT_EQ(all, (std::vector<std::wstring>{L"Contents", L"  General Information", L"    Time",
                                             L"    Serial number", L"    Type", L"    Test result",
                                             L"    Test bench"}));
  // The skeleton is there all the same.
  EXPECT_EQ(Seite().WeitereInfos()->NameText(), L"Further information");
  // These boxes exist although the tree above did not show them: being part of the skeleton and
  // being displayed are separate things, and the queries work on the skeleton.
  EXPECT_EQ(Seite().KomponentenInfos()->NameText(), L"Component Infos");
  EXPECT_EQ(Seite().EinzelwertContainer().Kinder().GetCount(), 1);
  EXPECT_EQ(Seite().ParameterNameText(CGtrArLuDaten::NameBasisordnungAbs), L"Base order (abs.)");
  EXPECT_TRUE(Seite().Messbericht()->IstTyp(6, 12));
  // Both kinds of report point to the same sum box, which the next two checks compare by address.
  EXPECT_EQ(Seite().Messbericht()->SummenBox(), Seite().AlleBerichte());
  EXPECT_EQ(Seite().Fehlerberichte()->SummenBox(), Seite().AlleBerichte());
  EXPECT_EQ(Seite().ArbeitsClavis(), CPalvornMFC::TheAsterisks());
}

// The first five infos are in the summary unless their line says no; the
// five further ones only when their line says yes. German and English
// words count, the first one found.
TEST_F(DatenSeiteTest, TheInSummaryFlagsComeFromTheAdditionalInfoOrder) {
  // The lines go into the Application's list before Anlegen, because the page made there takes its
  // flags from them.
  CResourceList list(&Application(), L"AdditionalInfoOrder");
  const std::pair<const wchar_t*, const wchar_t*> lines[] = {
      {L"$Serial", L"0"}, {L"$Prüfstand", L"0"}, {L"$Line", L"1"}, {L"$FileName", L"1"}, {L"$Projekt", L"0"}};
  for (const auto& [word, on] : lines) {
    CResourceEntry* line = list.AddLineTail();
    // Column 0 carries the word that names the info, column 1 its flag.
    line->SetText(word, 0);
    line->SetText(on, 1);
  }
  Anlegen();
  // InfoZeitpunkt has no line and stays true, while InfoMessArt has none and stays false, which
  // shows the two different defaults. The serial number is switched off and the file name switched
  // on by their lines.
  const std::pair<CGtrArLuDaten::FesteInfo, bool> expected[] = {
      {CGtrArLuDaten::InfoZeitpunkt, true},  {CGtrArLuDaten::InfoSeriennummer, false},
      {CGtrArLuDaten::InfoTyp, true},        {CGtrArLuDaten::InfoPruefstand, false},
      {CGtrArLuDaten::InfoBewertung, true},  {CGtrArLuDaten::InfoDateiname, true},
      {CGtrArLuDaten::InfoProjekt, false},   {CGtrArLuDaten::InfoBasistyp, false},
      {CGtrArLuDaten::InfoMessArt, false},   {CGtrArLuDaten::InfoMessEigenschaften, false}};
  for (const auto& [which, on] : expected)
    EXPECT_EQ(Seite().FesteInfoBox(which)->InZusammenfassung(), on) << which;
}

// ---------------------------------------------------------------- the seas

TEST_F(DatenSeiteTest, AMissingAssociationFileIsCreatedInTheProjectFolder) {
  // Collecting starts before Anlegen, since a complaint about the association file would be put
  // out while the page is being made.
  AusgabenSammeln();
  Anlegen();
  const std::wstring file = projektOrdner / L"Associate.sea";
  EXPECT_NE(::GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
  // A page with an association file of its own must not fall back to the Application sea, and the
  // sea in use has to be that same object.
  EXPECT_NE(Seite().ZuordnungsSee(), &Application());
  EXPECT_EQ(Seite().SeeInBenutzung(), Seite().ZuordnungsSee());
  EXPECT_NE(Seite().StartZustandSee(), nullptr);
  // The search is for the name of the setting alone, so a complaint about it fails the test
  // whatever its wording.
  for (const std::wstring& line : Ausgaben())
    EXPECT_EQ(line.find(L"GraphAssociateSeaFile"), std::wstring::npos) << line;
}

TEST_F(DatenSeiteTest, AnAssociationFileThatCannotBeMadeLeavesTheApplicationSeaInItsPlace) {
  // Two ways for the file to fail: a folder that does not exist, and a name of 300 characters plus
  // ".sea", 304 in all, which is beyond the 255 that Windows file systems allow for one name.
  const struct {
    const char* name;
    std::wstring file;
  } cases[] = {
      {"folder missing", L"fehlt\\Associate.sea"},
      {"path too long", std::wstring(300, L'a') + L".sea"},
  };
  // Each pass builds a module of its own. Output, preset and Anlegen have to come in this order,
  // because the message under test arises while the page is being made.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ausgaben.clear();
    AusgabenSammeln();
    // The setting is stored as a line of text, hence the quotation marks around the file name.
    seas.Preset(Application(), L"GraphAssociateSeaFile", (L"\"" + c.file + L"\"").c_str());
    Anlegen();
    EXPECT_EQ(Seite().ZuordnungsSee(), &Application());
    EXPECT_EQ(Seite().SeeInBenutzung(), &Application());
    // The messages are counted and not just looked for, so reporting the same defect twice would
    // fail too. The leading 1 in the compared text is the category added by the collecting
    // handler.
    int messages = 0;
    for (const std::wstring& line : Ausgaben())
      if (line == L"1 Eintrag 'GraphAssociateSeaFile' im Applikationssee ungültig oder defekt!\n")
        ++messages;
    EXPECT_EQ(messages, 1);
    // Saving with the Application sea in its place is the project's saving.
    Seite().DarstellungsOptionenLookup(lookup::write, L"ArchivLumetra", &Application());
    // The module goes before the next pass presets another file, and its handler goes after it, so
    // that the next AusgabenSammeln starts afresh.
    root.reset();
    PrWin::UninstallOutputHandler();
  }
}

TEST_F(DatenSeiteTest, SavingWritesTheAssignmentsOnlyBelowWriteProtectionThree) {
  // The box hung below has type 7 and subtype 0, from which its entry in the sea takes the name
  // 7-0-GraphZuordnungen. It counts as assigned, so there is something to save.
  CGtrArchivLumetra& m = Anlegen();
  CDatenBoxSonde& sonde = CDatenBoxSonde::Einhaengen(Seite());
  (void)sonde;
  const std::wstring file = projektOrdner / L"Associate.sea";
  // The write protection is global to the process; the old value is kept so that it can be put
  // back for the tests that follow.
  const int before = CSeaBase::GlobalWriteProtectionStatus();
  CSeaBase::SetGlobalWriteProtectionStatus(3);
  ASSERT_EQ(CSeaBase::GlobalWriteProtectionStatus(), 3);
  // Mode 4 is what makes the module save here. The protected attempt has to come first: after a
  // successful save the entry would already be in the file and its absence could no longer be
  // checked.
  m.OnSpecialMode(4, nullptr, nullptr, nullptr);
  EXPECT_EQ(testsupport::ReadFileString(file).find("GraphZuordnungen"), std::string::npos) << "status 3 writes no file";
  CSeaBase::SetGlobalWriteProtectionStatus(0);
  m.OnSpecialMode(4, nullptr, nullptr, nullptr);
  const std::string written = testsupport::ReadFileString(file);
  EXPECT_NE(written.find("7-0-GraphZuordnungen"), std::string::npos) << written;
  // Searching backwards from position 0 can match only at the very start, so the result 0 means
  // that the file begins with the UTF-8 byte order mark.
  EXPECT_EQ(written.rfind("\xEF\xBB\xBF", 0), 0u) << "the module saves its seas as Unicode";
  CSeaBase::SetGlobalWriteProtectionStatus(before);
}

// ---------------------------------------------------------------- options

TEST_F(DatenSeiteTest, TheFlagWordAndTheLimitChoiceFollowTheOptions) {
  Anlegen();
  // Choice 1 or 2 gives bit 0x1 or 0x2, limits give 0x4. Only last adds 0x100 when limits are on
  // as well: the first row has both and yields 0x305 and limit choice 2, the second has no limits
  // and gets neither bit, leaving 0x200 and limit choice 0. The last row makes 0x200 + 0x4 + 0x2 =
  // 0x206.
  const struct {
    const wchar_t* stored;  // choice, limits, recursive, only last, references
    std::uint32_t flags;
    int limits;
  } cases[] = {
      {L"1, 1, 1, 1, 1", 0x305, 2},
      {L"0, 0, 1, 1, 1", 0x200, 0},
      {L"0, 1, 0, 0, 0", 0x4, 1},
      {L"2, 1, 1, 0, 1", 0x206, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.stored)));
    // A new sea for each row keeps the values of the previous one out. The entry's name is the
    // prefix passed to the lookup followed by -DarstellungsOptionen.
    CResourceSea sea;
    sea.SetLine(L"X-DarstellungsOptionen", c.stored);
    Seite().DarstellungsOptionenLookup(lookup::read, L"X", &sea);
    EXPECT_EQ(Seite().DarstellungsFlags(), c.flags);
    EXPECT_EQ(Seite().GrenzenZeigen(), c.limits);
  }
  // The setter goes the other way, from the limit choice to the flags: 2 sets 0x100 and 0x4
  // together, 0 clears both. The mask leaves aside the bits still set from the last row.
  Seite().GrenzenZeigen(2);
  EXPECT_EQ(Seite().DarstellungsFlags() & 0x104, 0x104u);
  Seite().GrenzenZeigen(0);
  EXPECT_EQ(Seite().DarstellungsFlags() & 0x104, 0u);
}

// A read is not free of side effects: options that the sea lacks are written into it with their
// defaults.
TEST_F(DatenSeiteTest, ReadingFromAnEmptySeaLeavesTheDefaultsThere) {
  Anlegen();
  CResourceSea sea;
  Seite().DarstellungsOptionenLookup(lookup::read, L"ArchivLumetra", &sea);
  std::vector<int> values;
  // The fallback -9 is none of the defaults, so a column that was not written shows up. The order
  // is choice, limits, recursive, only last, references.
  for (int i = 0; i < 5; ++i)
    values.push_back(sea.LookupGetInt(L"ArchivLumetra-DarstellungsOptionen", i, -9));
  EXPECT_EQ(values, (std::vector<int>{0, 0, 1, 0, 1}));
}

// ---------------------------------------------------------------- queries

TEST_F(DatenSeiteTest, TheMeasurementQueriesAnswerWithoutData) {
  Anlegen();
  CMessungReferenz* m = Messung(L"S1");
  // An empty mode name asks for nothing in particular and is answered with yes even without data,
  // as is an empty property name below. A named mode or property needs something that matches.
  EXPECT_TRUE(Seite().MessungHatDatenInMode(m, L"", 0));
  EXPECT_TRUE(Seite().MessungHatDatenInMode(m, L"", 3));
  EXPECT_FALSE(Seite().MessungHatDatenInMode(m, L"M1", 3));
  EXPECT_FALSE(Seite().MessungHatDatenInMode(m, L"M1", 2));
  EXPECT_TRUE(Seite().MessungHatEigenschaft(m, L"", L""));
  EXPECT_FALSE(Seite().MessungHatEigenschaft(m, L"Operator", L""));
}

TEST_F(DatenSeiteTest, AnAdditionalInfoIsFoundByNameForEachMeasurement) {
  Anlegen();
  CMessungReferenz* a = Messung(L"S1");
  CMessungReferenz* b = Messung(L"S2");
  // InfoBoxAnlegen hands back a more general box type; the cast is needed for TextSetzen.
  auto* info = static_cast<CDatenBoxInfo*>(Seite().WeitereInfos()->InfoBoxAnlegen(L"Operator", 6, nullptr));
  // The box is tied to the measurement collection before a reference is made. Only the first
  // measurement gets a reference, so the second one stands for a measurement without this info.
  info->DatenReferenzBoxZuordnen(&root->Messungen(), true);
  info->TextSetzen(info->NeueReferenz(a, 0), L"Smith");
  EXPECT_TRUE(Seite().MessungHatEigenschaft(a, L"Operator", L"Smith"));
  EXPECT_FALSE(Seite().MessungHatEigenschaft(a, L"Operator", L"Jones"));
  EXPECT_FALSE(Seite().MessungHatEigenschaft(b, L"Operator", L"")) << "no reference there";
  SuppressedBoxes boxes;
  // The text starts filled, so an implementation that left it alone and returned it would give
  // "old" and not the empty answer expected for the second measurement.
  CString text = L"old";
  EXPECT_EQ(Seite().ZusatzInfoText(text, a, L"Operator"), L"Smith");
  EXPECT_EQ(Seite().ZusatzInfoText(text, b, L"Operator"), L"");
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
  // An existing name with the value 1 is accepted. An unknown name is refused, and so is the value
  // 4 with the existing name.
  EXPECT_TRUE(Seite().MessungenZusatzInfosSetzen(L"Operator", 1));
  EXPECT_FALSE(Seite().MessungenZusatzInfosSetzen(L"Shift", 1));
  EXPECT_FALSE(Seite().MessungenZusatzInfosSetzen(L"Operator", 4));
}

TEST_F(DatenSeiteTest, AnUnknownAdditionalInfoIsReportedInGerman) {
  Anlegen();
  CMessungReferenz* m = Messung(L"S1");
  // The resource language is process-wide. It is set just for the one query and put back before
  // the first ASSERT, which could leave the test early.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  SuppressedBoxes boxes;
  CString text = L"old";
  EXPECT_EQ(Seite().ZusatzInfoText(text, m, L"X"), L"");
  AfxSetResourceLanguage(0);
  const std::vector<AFX_MESSAGEBOX_RECORD> shown = AfxGetMessageBoxRecord();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(std::wstring(shown[0].text), L"Zusatzinformation 'X' nicht vorhanden.");
  // The mask separates the icon from the button bits, which are not compared here.
  EXPECT_EQ(shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
}

TEST_F(DatenSeiteTest, ModesAndNamesWithDataAreListedOnce) {
  Anlegen();
  // Sonde returns the box it hung, so the inner call makes the mode box and the outer one hangs a
  // channel below it.
  Sonde(Sonde(Seite().SpektrenContainer(), L"M1"), L"C1");
  Sonde(Sonde(Seite().KurvenContainer(), L"M1"), L"C2");
  Sonde(Seite().SpektrogrammContainer(), L"M2");
  CStringList modes, names;
  Seite().ModesUndDatenAuflisten(modes, names);
  std::vector<std::wstring> m, n;
  // GetNext moves the position on by itself, so the loop header has no step; a null position ends
  // it, at once for an empty list.
  for (POSITION p = modes.GetHeadPosition(); p;)
    m.push_back(modes.GetNext(p).GetString());
  for (POSITION p = names.GetHeadPosition(); p;)
    n.push_back(names.GetNext(p).GetString());
  // M1 hangs below the spectra and below the curves but is listed once. M2 has no child and still
  // counts as a mode.
  EXPECT_EQ(m, (std::vector<std::wstring>{L"M1", L"M2"}));
  EXPECT_EQ(n, (std::vector<std::wstring>{L"C2", L"C1"})) << "curves before spectra";
}

// ---------------------------------------------------------------- the tree

TEST_F(DatenSeiteTest, OnlyBoxesWithDataEnterTheTreeAndTechnicalInfosOnlyWhenAsked) {
  Anlegen();
  CMessungReferenz* m = Messung(L"S1");
  // All three infos get a reference with a text, so they all have data; what keeps two of them out
  // of the first tree is their name, not a lack of content.
  for (const wchar_t* name : {L"{SoftwareVersion}", L"Operator", L"GeneralDbVersion"}) {
    auto* info = static_cast<CDatenBoxInfo*>(Seite().WeitereInfos()->InfoBoxAnlegen(name, 6, nullptr));
    info->DatenReferenzBoxZuordnen(&root->Messungen(), true);
    info->TextSetzen(info->NeueReferenz(m, 0), L"v");
  }
  // A folder made from a key holds no data itself and gets into the tree through the child with
  // data below it. The M9 folder, which has no such child, stays out together with its container.
  CDatenBox* folder = Seite().SpektrenContainer().KurvenBoxAnlegen(CPalvornMFC(L"M1", L"*", L"*", L"*", L"*", L"*"),
                                                                    0, nullptr);
  Sonde(*folder, L"C1");
  Seite().KurvenContainer().KurvenBoxAnlegen(CPalvornMFC(L"M9", L"*", L"*", L"*", L"*", L"*"), 0, nullptr);
  HWND tree = Oeffnen();
  std::vector<std::wstring> all;
  Alle(tree, nullptr, 0, all);
  EXPECT_EQ(all, (std::vector<std::wstring>{L"Contents", L"  General Information", L"    Time",
                                             L"    Serial number", L"    Type", L"    Test result",
                                             L"    Test bench", L"    Further information",
                                             L"      Operator:  v", L"  Spectra", L"    M1", L"      C1"}));
  // The setting takes effect with the next rebuild. The two technical infos come on top of the 12
  // items, which makes 14, and they stand at 8 and 10 on either side of Operator.
  seas.Preset(Application(), L"ZeigeAlleInfosImBaum", L"1");
  Seite().BaumAufbauen();
  all.clear();
  Alle(tree, nullptr, 0, all);
  EXPECT_EQ(all.size(), 14u);
  EXPECT_EQ(all[8], L"      {SoftwareVersion}:  v");
  EXPECT_EQ(all[10], L"      GeneralDbVersion:  v");
}

TEST_F(DatenSeiteTest, SelectingABoxMakesItCurrentAndTheRebuildSelectsItAgain) {
  Anlegen();
  // Both boxes are hung before the sheet opens, so that filling the tree gives them the items
  // which TreeItem returns later.
  CDatenBoxSonde& a = Sonde(Seite().KurvenContainer(), L"A");
  CDatenBoxSonde& b = Sonde(Seite().KurvenContainer(), L"B");
  HWND tree = Oeffnen();
  // Opening the page makes no box current; that takes a selection.
  EXPECT_EQ(Seite().AktuelleBox(), nullptr);
  ASSERT_TRUE(Seite().BoxSelektieren(&a));
  EXPECT_EQ(Seite().AktuelleBox(), &a);
  // State image 1 marks the current box, and the mark has to move along: after the second
  // selection the first box is back to 0.
  EXPECT_EQ(Zustandsbild(tree, static_cast<HTREEITEM>(a.TreeItem())), 1u);
  ASSERT_TRUE(Seite().BoxSelektieren(&b));
  EXPECT_EQ(Zustandsbild(tree, static_cast<HTREEITEM>(a.TreeItem())), 0u);
  EXPECT_EQ(Zustandsbild(tree, static_cast<HTREEITEM>(b.TreeItem())), 1u);
  // The show button names the box.
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(Seite().m_hWnd, 1055)), L"Show 'B'");
  ASSERT_TRUE(Seite().BoxSelektieren(&Seite().Wurzel()));
  EXPECT_EQ(Seite().AktuelleBox(), &b) << "the root is never current";

  // The root was selected last, yet the rebuild returns to the current box. The item handles are
  // asked for again afterwards, since a rebuilt tree need not keep the old ones.
  Seite().BaumAufbauen();
  EXPECT_EQ(Seite().SelektierteBox(), &b);
  EXPECT_EQ(Zustandsbild(tree, static_cast<HTREEITEM>(b.TreeItem())), 1u);
  EXPECT_EQ(TreeView_GetSelection(tree), static_cast<HTREEITEM>(b.TreeItem()));

  // The canvas has the size of the whole sheet including its frame, as the window with its
  // children is painted into it. The picture is for the eye; the test checks only that it was
  // saved.
  CRect outer;
  root->Sheet()->GetWindowRect(&outer);
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(root->Sheet()->m_hWnd, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-data-page-boxes.png"));
  // The tree fills the left of the page, the buttons stand right of it.
  CRect treeRect, button;
  ::GetWindowRect(tree, &treeRect);
  ::GetWindowRect(::GetDlgItem(Seite().m_hWnd, 1055), &button);
  // Both rectangles are in screen coordinates, so their edges can be compared directly.
  EXPECT_LT(treeRect.right, button.left);
}

TEST_F(DatenSeiteTest, ARedrawWithoutTheChangeFlagsGoesOnlyToTheCurrentBox) {
  Anlegen();
  // Three places to watch: the box that will be current, one in another container, and one below
  // the general data.
  CDatenBoxSonde& kurve = Sonde(Seite().KurvenContainer(), L"K");
  CDatenBoxSonde& spektrum = Sonde(Seite().SpektrenContainer(), L"S");
  CDatenBoxSonde& allgemein = CDatenBoxSonde::Einhaengen(Seite());
  Oeffnen();
  ASSERT_TRUE(Seite().BoxSelektieren(&kurve));
  // The page adds its own display flags to those of the call, so the expected values are built on
  // this base.
  const std::uint32_t basis = Seite().DarstellungsFlags();
  Seite().DarstellungAktualisieren(0);
  EXPECT_EQ(kurve.flags_, std::vector<std::uint32_t>{basis});
  EXPECT_TRUE(spektrum.flags_.empty());
  EXPECT_EQ(allgemein.flags_, std::vector<std::uint32_t>{basis}) << "general data always";
  // Either of the two bits alone is enough to send the redraw to the box that is not current. The
  // extra 0x1000 has to arrive unchanged with them.
  for (std::uint32_t change : {0x20u, 0x80u}) {
    // Without forgetting the earlier preparations, the exact comparison would also see those of
    // the previous redraw.
    kurve.Vergessen();
    spektrum.Vergessen();
    Seite().DarstellungAktualisieren(change | 0x1000);
    EXPECT_EQ(kurve.flags_, std::vector<std::uint32_t>{basis | change | 0x1000});
    EXPECT_EQ(spektrum.flags_, std::vector<std::uint32_t>{basis | change | 0x1000});
  }
}

TEST_F(DatenSeiteTest, TheContextMenuGreysShowAndEraseForABoxWithoutAssignments) {
  Anlegen();
  CDatenBox* folder = Seite().SpektrenContainer().KurvenBoxAnlegen(CPalvornMFC(L"M1", L"*", L"*", L"*", L"*", L"*"),
                                                                    0, nullptr);
  CDatenBoxSonde& assigned = Sonde(Seite().SpektrenContainer(), L"A");
  // The folder has no assignments, whereas the test box pretends to have one; beyond that the same
  // expectations hold for both.
  const struct {
    const char* name;
    CDatenBox* box;
    bool grey;
  } cases[] = {{"without assignments", folder, true}, {"assigned", &assigned, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMenu menu;
    ASSERT_TRUE(Seite().KontextMenueBilden(c.box, menu));
    // The commands sit in the first popup of the menu that is built, so this is the one to ask.
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    const UINT grey = c.grey ? MF_GRAYED : 0;
    // For a command that is not in the menu GetMenuState returns -1, in which the grey bit is set.
    // The assigned box, where the bit must be clear, thus also proves that the commands exist.
    EXPECT_EQ(popup->GetMenuState(32771, MF_BYCOMMAND) & MF_GRAYED, grey);
    EXPECT_EQ(popup->GetMenuState(32784, MF_BYCOMMAND) & MF_GRAYED, grey);
    // This command is open to both boxes, and the entry with id 6000 closes the menu in both
    // cases.
    EXPECT_EQ(popup->GetMenuState(32783, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(popup->GetMenuItemID(popup->GetMenuItemCount() - 1), 6000u);
  }
}

TEST_F(DatenSeiteTest, TheListingListHoldsTheBoxAndItsDescendantsWithData) {
  Anlegen();
  // Below the listed box hang one child with data and one folder without; a box with data in
  // another container checks that the listing does not leave the branch.
  CDatenBoxSonde& mode = Sonde(Seite().KurvenContainer(), L"M1");
  CDatenBoxSonde& channel = Sonde(mode, L"C1");
  CDatenBox* folder =
      mode.KurvenBoxAnlegen(CPalvornMFC(L"M1", L"C2", L"*", L"*", L"*", L"*"), 0, nullptr);
  Sonde(Seite().SpektrenContainer(), L"elsewhere");
  Seite().AuflistungFuellen(&mode, false);
  std::vector<CDatenBox*> listed;
  for (POSITION p = Seite().AuflistungsListe().GetHeadPosition(); p;)
    listed.push_back(static_cast<CDatenBox*>(Seite().AuflistungsListe().GetNext(p)));
  EXPECT_EQ(listed, (std::vector<CDatenBox*>{&mode, &channel}));
  // Filling again replaces the list: the count stays at 2 and does not grow to 4.
  Seite().AuflistungFuellen(&mode, true);
  EXPECT_EQ(Seite().AuflistungsListe().GetCount(), 2) << "key folders are never listed";
  (void)folder;
}

TEST_F(DatenSeiteTest, TheDataInfoCommandOpensTheListingOrTellsTheInfoText) {
  Anlegen();
  CDatenBoxSonde& a = Sonde(Seite().KurvenContainer(), L"A");
  Oeffnen();
  ASSERT_TRUE(Seite().BoxSelektieren(&a));
  // 6000 is the id at the end of the context menu. For a box that can be listed it opens the
  // dialog on that box.
  Seite().KontextBefehl(6000);
  CGtrArLuDatenAuflistung* listing = Seite().AuflistungsDialog();
  ASSERT_NE(listing, nullptr);
  EXPECT_TRUE(listing->Gezeigt());
  EXPECT_EQ(listing->SelektierteBox(), &a);
  EXPECT_FALSE(listing->VergleichsModus());
  // This counts the listings made, not the boxes in them, so one update raises it by exactly one.
  const int listed = listing->AuflistungsAnzahl();
  listing->Aktualisieren();
  EXPECT_EQ(listing->AuflistungsAnzahl(), listed + 1);
  // Closing destroys the window but leaves the dialog object, which is why the pointer may still
  // be used below. An update without a window leaves the count as it was.
  listing->Schliessen();
  EXPECT_FALSE(listing->Gezeigt());
  EXPECT_EQ(listing->GetSafeHwnd(), nullptr);
  listing->Aktualisieren();
  EXPECT_EQ(listing->AuflistungsAnzahl(), listed + 1) << "closed, it lists nothing";

  // A fixed info has a text to tell and nothing to list, so the same command ends in one
  // information box and the dialog stays closed.
  ASSERT_TRUE(Seite().BoxSelektieren(Seite().FesteInfoBox(CGtrArLuDaten::InfoZeitpunkt)));
  SuppressedBoxes boxes;
  Seite().KontextBefehl(6000);
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_FALSE(listing->Gezeigt());
}

TEST_F(DatenSeiteTest, ShowingABoxWithoutDataSaysSo) {
  Anlegen();
  Oeffnen();
  ASSERT_TRUE(Seite().BoxSelektieren(Seite().FesteInfoBox(CGtrArLuDaten::InfoTyp)));
  SuppressedBoxes boxes;
  // The call reports success although nothing could be shown; the user learns of it from the
  // single message. No measurement was loaded, so the type has no data.
  EXPECT_TRUE(Seite().SelektionDarstellen(0));
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  const std::wstring text = AfxGetMessageBoxRecord()[0].text.GetString();
  EXPECT_NE(text.find(L"Type: no data found."), std::wstring::npos) << text;
}

// A show the user asked for is announced for recording with the box: its
// key (a spectrum without its location), type and subtype, and the name of
// its container; in the words of the user's language.
TEST_F(DatenSeiteTest, ShowingAndWipingAreAnnouncedForRecording) {
  Anlegen();
  // Six different letters make up the key, so a part that ended up in the wrong place would be
  // noticed.
  CDatenBoxSonde& box = Sonde(Seite().SpektrenContainer(), L"A", CPalvornMFC(L"M", L"C", L"L", L"I", L"P", L"S"));
  box.antwort = 0;
  Oeffnen();
  ASSERT_TRUE(Seite().BoxSelektieren(&box));
  // Recording starts after the selection, so the display command is the first one in the record.
  orvaneltest::CFernbedienRecorder recorder(dispatcher);
  // The language of the user decides the words announced. It is switched between the two commands,
  // to see one of them in English and one in German, and put back at the end.
  const LANGID before = AfxGetUserDefaultLanguage();
  AfxSetUserDefaultLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  {
    SuppressedBoxes boxes;
    Seite().OnDatenAnzeigen();
  }
  AfxSetUserDefaultLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  Seite().OnTafelWischen();
  AfxSetUserDefaultLanguage(before);
  std::vector<std::wstring> texts;
  // Other kinds of command may be recorded as well; just the texts of this one are compared.
  for (const orvaneltest::RecordedCommand& c : recorder.Commands())
    if (c.name == CFernbedienung::kTutEtwas)
      texts.push_back(c.text);
  ASSERT_EQ(texts, (std::vector<std::wstring>{L"Data:OnDisplayData", L"Daten:OnTafelWischen"}));
  const orvaneltest::RecordedCommand& shown = recorder.Commands().front();
  ASSERT_TRUE(shown.keys && shown.arguments);
  EXPECT_EQ(shown.keys->m_Mode, L"M");
  EXPECT_EQ(shown.keys->m_Location, L"L") << "type 7 is no spectrum box";
  // The first argument is the container's name, the fourth and fifth are type and subtype, here
  // the 7 and 0 of the test box.
  EXPECT_EQ(shown.arguments->m_Arg1, L"Spectra");
  EXPECT_EQ(shown.arguments->m_Arg4, L"7");
  EXPECT_EQ(shown.arguments->m_Arg5, L"0");

  FernbedienClavis keys;
  FernbedienArgumente arguments;
  // A box of type 4 loses its location in the announcement while the other parts stay. It lives on
  // the stack and hangs nowhere, so there is no container to name.
  CDatenBoxZKT spectrum;
  spectrum.Init(4, 7);
  spectrum.SchluesselSetzen(CPalvornMFC(L"M", L"C", L"L", L"I", L"P", L"S"));
  Seite().BoxAlsFernbedienung(&spectrum, keys, arguments);
  EXPECT_EQ(keys.m_Location, L"");
  EXPECT_EQ(keys.m_Sensor, L"S");
  EXPECT_EQ(arguments.m_Arg1, L"") << "no container above";
}

// OK or Apply in the assignment dialog stores the whole tree's assignments
// and selects the box; other codes change nothing.
TEST_F(DatenSeiteTest, TheAssignmentDialogsOkStoresTheAssignmentsAndSelectsTheBox) {
  Anlegen();
  CDatenBoxSonde& a = Sonde(Seite().KurvenContainer(), L"A");
  CDatenBoxSonde& b = Sonde(Seite().KurvenContainer(), L"B");
  Oeffnen();
  ASSERT_TRUE(Seite().BoxSelektieren(&a));
  // The assignments go into the sea in use, so looking for the entry there shows whether the
  // callback stored anything.
  CResourceSea* sea = Seite().SeeInBenutzung();
  ASSERT_NE(sea, nullptr);
  // The callback gets the dialog's closing code first. 2 is IDCANCEL and must leave both the sea
  // and the selection alone.
  CGtrArLuDaten::GraphikDialogRueckruf(2, &b, &Seite());
  EXPECT_FALSE(sea->HasEntry(L"7-0-GraphZuordnungen"));
  EXPECT_EQ(Seite().SelektierteBox(), &a);
  // 1 is IDOK. The entry carries type and subtype of the boxes, 7 and 0, and the selection moves
  // to the box the dialog was working on.
  CGtrArLuDaten::GraphikDialogRueckruf(1, &b, &Seite());
  EXPECT_TRUE(sea->HasEntry(L"7-0-GraphZuordnungen"));
  EXPECT_EQ(Seite().SelektierteBox(), &b);
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(Seite().m_hWnd, 1055)));
}

TEST_F(DatenSeiteTest, DestroyingThePageLeavesNoBoxWithTheAssignmentDialog) {
  Anlegen();
  CGraphikZuordnenDialog* dialog = Seite().GraphikDialog();
  ASSERT_NE(dialog, nullptr);
  // After creation the dialog already points to the root box of the tree, so it refers to
  // something the page is about to delete.
  EXPECT_EQ(dialog->Box(), &Seite().Wurzel());
  Sonde(Seite().KurvenContainer(), L"A");
  const std::size_t boxes = Seite().Wurzel().BoxAnzahl();
  EXPECT_GE(boxes, 14u);
  // Nothing is compared after this; what the test demands is that the destruction runs through
  // with the dialog made and boxes still hung.
  root.reset();
}

// ---------------------------------------------------------------- requests

struct Teile {
  // The parts stand in the order in which CPalvornMFC takes them. The texts are not owned; the
  // tests fill them with literals.
  const wchar_t* mode;
  const wchar_t* channel;
  const wchar_t* location;
  const wchar_t* instrument;
  const wchar_t* parameter;
  const wchar_t* sensor;
};

CStringClavis Clavis(const Teile& t) {
  CStringClavis key;
  // Assign wants the instrument in second place, ahead of channel and location, unlike the struct.
  // The key M, C, L, I, P, S is therefore passed as M, I, C, L, P, S.
  key.Assign(t.mode, t.instrument, t.channel, t.location, t.parameter, t.sensor);
  return key;
}

TEST_F(DatenSeiteTest, ACurveBoxIsFoundByEveryPartOfTheKeyByName) {
  CGtrArchivLumetra& m = Anlegen();
  // Each case differs from this key in exactly one part. The box with the basic key is hung first,
  // so a search that ignored that part would stop at it and return the wrong box.
  const Teile basis{L"M", L"C", L"L", L"I", L"P", L"S"};
  const struct {
    const char* part;
    Teile key;
  } cases[] = {
      {"mode", {L"M2", L"C", L"L", L"I", L"P", L"S"}},       {"channel", {L"M", L"C2", L"L", L"I", L"P", L"S"}},
      {"location", {L"M", L"C", L"L2", L"I", L"P", L"S"}},   {"instrument", {L"M", L"C", L"L", L"I2", L"P", L"S"}},
      {"parameter", {L"M", L"C", L"L", L"I", L"P2", L"S"}},  {"sensor", {L"M", L"C", L"L", L"I", L"P", L"S2"}},
  };
  // Hung side by side below the spectra, as a reading leaves instrument nodes.
  const auto anlegen = [&](const Teile& t) {
    auto* box = new CDatenBoxZKT;
    box->Init(4, 7);
    box->SchluesselSetzen(CPalvornMFC(t.mode, t.channel, t.location, t.instrument, t.parameter, t.sensor));
    Seite().SpektrenContainer().KindEinfuegen(box);
    Seite().Wurzel().BoxAnmelden(box);
    // This gives each box a reference box of its own, by whose address the test tells the boxes
    // apart.
    box->DatenReferenzBoxZuordnen(&root->Messungen(), true);
    return box;
  };
  anlegen(basis);
  std::vector<CDatenBoxZKT*> boxes;
  for (const auto& c : cases)
    boxes.push_back(anlegen(c.key));
  // For each key the name, the reference box and the curve list must come from the box with the
  // same index. The cross-check takes the next box and wraps around, so index 5 is compared with
  // 0.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].part);
    CStringClavis key = Clavis(cases[i].key);
    CString name;
    CDatenReferenzBox* references = nullptr;
    CSigCurveListContainer curves;
    ASSERT_TRUE(m.GetCurveDataForBox(key, name, references, curves));
    CString expected;
    boxes[i]->Name(expected);
    EXPECT_EQ(name, expected);
    EXPECT_EQ(references, boxes[i]->DatenReferenzBox());
    EXPECT_NE(references, nullptr);
    EXPECT_NE(references, boxes[(i + 1) % boxes.size()]->DatenReferenzBox()) << "each key its own";
    EXPECT_EQ(curves.m_pMesskurven, boxes[i]->KurvenListen().m_pMesskurven);
  }
}

TEST_F(DatenSeiteTest, AKeyNoBoxHasLeavesTheOutputsAsTheyWere) {
  CGtrArchivLumetra& m = Anlegen();
  Seite().SpektrenContainer().KurvenBoxAnlegen(CPalvornMFC(L"M", L"C", L"L", L"I", L"P", L"S"), 7, nullptr);
  // The key differs from the existing box in the sensor alone, the closest miss possible.
  CStringClavis key = Clavis({L"M", L"C", L"L", L"I", L"P", L"X"});
  CString name = L"before";
  // A made-up address that is compared and never followed. It shows that the call did not even set
  // the pointer to null.
  auto* references = reinterpret_cast<CDatenReferenzBox*>(0x10);
  CSigCurveListContainer curves;
  CSigCurveList list;
  curves.m_pMesskurven = &list;
  EXPECT_FALSE(m.GetCurveDataForBox(key, name, references, curves));
  EXPECT_EQ(name, L"before");
  EXPECT_EQ(references, reinterpret_cast<CDatenReferenzBox*>(0x10));
  EXPECT_EQ(curves.m_pMesskurven, &list);
}

TEST_F(DatenSeiteTest, TheSelectedBoxIsStillAnsweredAfterTheSheetWasClosed) {
  CGtrArchivLumetra& m = Anlegen();
  CDatenBoxSonde& box = Sonde(Seite().SpektrenContainer(), L"Ordnung 2", CPalvornMFC(L"M", L"C", L"L", L"I", L"P", L"S"));
  Sonde(Seite().SpektrenContainer(), L"other", CPalvornMFC(L"X", L"X", L"X", L"X", L"X", L"X"));
  Oeffnen();
  ASSERT_TRUE(Seite().BoxSelektieren(&box));
  // Bundles the five outputs, because the same question is put before and after closing.
  const auto ask = [&](CStringClavis& key, CString& name, int& type, int& subtype, CDatenReferenzBox*& refs) {
    return m.GetSelektiertenClavis(key, name, type, subtype, refs);
  };
  CStringClavis key;
  CString name;
  // The subtype starts at -1, since the expected 0 would otherwise prove nothing.
  int type = 0, subtype = -1;
  CDatenReferenzBox* refs = nullptr;
  ASSERT_TRUE(ask(key, name, type, subtype, refs));
  m.DialogSchliessen();
  Pumpen();
  // The window is gone but the page object lives on; the answer has to come from the box the page
  // remembers and not from the tree control.
  ASSERT_FALSE(Seite().FensterExistiert());
  // Key and name are emptied so that the second call has to fill them again.
  key.clear();
  name.Empty();
  ASSERT_TRUE(ask(key, name, type, subtype, refs));
  EXPECT_EQ(name, L"Ordnung 2");
  EXPECT_EQ(type, 7);
  EXPECT_EQ(subtype, 0);
  EXPECT_EQ(refs, box.DatenReferenzBox());
  // The parts are read back one by one, and each goes with its name so that a failure tells which
  // one is wrong.
  const std::pair<const char*, std::pair<CString, CString>> parts[] = {
      {"mode", {key.Mode(), L"M"}},           {"channel", {key.Channel(), L"C"}},
      {"location", {key.Location(), L"L"}},   {"instrument", {key.Instrument(), L"I"}},
      {"parameter", {key.Parameter(), L"P"}}, {"sensor", {key.Sensor(), L"S"}},
  };
  for (const auto& [part, texts] : parts)
    EXPECT_EQ(texts.first, texts.second) << part;
}

}  // namespace
