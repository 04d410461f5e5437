// The layout page's list of pages and its operations: the page list's
// numbers, loading layout files with their messages, finding pages by
// title and name, the stored list and colours, switching variants, and
// printing pages alone and as one job.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <zandrel/view/LayoutView.h>

#include <string>
#include <vector>

#include "LayoutsFixture.h"
#include "support/TextBytes.h"

namespace {

using orvaneltest::LayoutsFixture;

// Returns column 0 of every line in list order. A list whose status is not positive gives an empty
// result, the same as a list without lines.
std::vector<std::wstring> ListenZeilen(CResourceSea& sea, const wchar_t* id) {
  std::vector<std::wstring> lines;
  CResourceList list(static_cast<const CResourceSea*>(&sea), id);
  for (std::size_t i = 0; list.Status() > 0 && i < list.NrElements(); ++i)
    lines.push_back(std::wstring(list.GetLineByIndex(i)->GetString(0).GetString()));
  return lines;
}

// ---------------------------------------------------------------------------
// The page list

TEST(NamedPointerListTest, NumbersAreNeverGivenTwiceUntilTheListIsEmptied) {
  CNamedPointerList list;
  // The addresses are made up, so the list may store and compare these pointers but must not
  // follow them.
  auto* a = reinterpret_cast<CLayoutViewContainer*>(0x10);
  auto* b = reinterpret_cast<CLayoutViewContainer*>(0x20);
  EXPECT_EQ(list.Hinzufuegen(L"a", a), 1);
  EXPECT_EQ(list.Hinzufuegen(L"b", b), 2);
  // The same page may be entered again under another name; it then has two entries, numbers 1 and
  // 3.
  EXPECT_EQ(list.Hinzufuegen(L"c", a), 3);
  list.EntfernenNachName(L"b");
  // Number 2 became free with "b" but is not given again; the count goes on at 4.
  EXPECT_EQ(list.Hinzufuegen(L"d", b), 4);
  EXPECT_EQ(list.NummerVon(L"x"), -1);
  EXPECT_EQ(list.NummerVon(L"d"), 4);
  EXPECT_EQ(list.NummerVon(L"A"), -1) << "names are compared with their case";
  EXPECT_EQ(list.ZeigerNachNummer(3), a);
  EXPECT_EQ(list.NameVon(b), L"d");
  int number = 0;
  EXPECT_EQ(list.ZeigerVon(L"c", &number), a);
  EXPECT_EQ(number, 3);
  EXPECT_FALSE(list.Umbenennen(reinterpret_cast<CLayoutViewContainer*>(0x30), L"z"));
  // Renaming works by pointer and reaches both entries of a, so number 1 and number 3 are now
  // called "z". A pointer that is not in the list gives false.
  EXPECT_TRUE(list.Umbenennen(a, L"z"));
  EXPECT_EQ(list.NummerVon(L"z"), 1);
  EXPECT_EQ(list.FindenNachNummer(3)->m_name, L"z");
  // Both "z" entries now point to b, as "d" already does. That is why removing b on the next line
  // empties the list.
  EXPECT_TRUE(list.ZeigerSetzen(L"z", b));
  list.EntfernenNachZeiger(b);
  EXPECT_EQ(list.GetCount(), 0);
  // A list that became empty by removing entries keeps its count, so the next number is 5. Only
  // AlleLoeschen below starts again at 1.
  list.Hinzufuegen(L"e", a);
  EXPECT_EQ(list.NummerVon(L"e"), 5);
  list.AlleLoeschen();
  EXPECT_EQ(list.Hinzufuegen(L"f", a), 1);
  // Every entry of a name goes, and every entry of a page.
  list.Hinzufuegen(L"g", b);
  list.Hinzufuegen(L"f", b);
  // The list holds f, g, f with the pages a, b, b. Removing by name takes both "f" entries
  // although their pages differ, and "g" moves up to position 0.
  list.EntfernenNachName(L"f");
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.AnPosition(0)->m_name, L"g");
  EXPECT_EQ(list.AnPosition(1), nullptr);
}

// ---------------------------------------------------------------------------
// Loading

class LayoutLadenTest : public LayoutsFixture {};

TEST_F(LayoutLadenTest, ALoadedPageIsNamedByItsTitleAndListedRelativeToTheProject) {
  LayoutDatei(L"sub\\my.sea", L"My Page:1");
  // Anlegen has to run first, because Seite dereferences the root that Anlegen creates. The comma
  // keeps that order in one expression.
  CGtrArLuLayouts& page = (Anlegen(), Seite());
  CLayoutViewContainer* layout = page.LayoutLaden(L"sub\\my.sea");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->InstanceName(), L"Layout-My_Page.1");
  EXPECT_STREQ(layout->LayoutName(), L"My Page:1");
  EXPECT_EQ(layout->UserIfName(), L"My Page:1");
  EXPECT_EQ(layout->BitmapId(), 63);
  EXPECT_TRUE(layout->AutoDruckMoeglich());
  EXPECT_EQ(layout->TheProjectSea(), &seas.Application());
  EXPECT_EQ(root->LayoutWurzel()->FindModuleByName(L"Layout-My_Page.1"), layout);
  // The page list keeps the file name relative to the project folder, while the module tree knows
  // the page by its instance name.
  EXPECT_EQ(page.SeitenListe().NameVon(layout), L"sub\\my.sea");

  std::vector<std::pair<CString, int>> listed;
  EXPECT_TRUE(page.LayoutsAuflisten(listed));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].first, L"My Page:1");
  // The second value is the page's number in the list, which starts at 1, not its position.
  EXPECT_EQ(listed[0].second, 1);
  EXPECT_TRUE(meldungen.empty());
}

TEST_F(LayoutLadenTest, RefusedFilesAreReportedAndNothingIsAdded) {
  // The null title leaves out "LayoutName", so the file opens but does not count as a layout.
  LayoutDatei(L"leer.sea", nullptr, {{L"Other", L"1"}});
  LayoutDatei(L"a.sea", L"A");
  LayoutDatei(L"a2.sea", L"A", {{L"Variant", L"2"}});
  CGtrArLuLayouts& page = (Anlegen(), Seite());
  ASSERT_NE(page.LayoutLaden(L"a.sea"), nullptr);
  // Drops anything reported so far, so that the four messages below belong to the four refused
  // calls in their order.
  meldungen.clear();

  EXPECT_EQ(page.LayoutLaden(L"missing.sea"), nullptr);
  EXPECT_EQ(page.LayoutLaden(L"leer.sea"), nullptr);
  EXPECT_EQ(page.LayoutLaden(L"a2.sea"), nullptr) << "another variant of a loaded page";
  EXPECT_EQ(page.LayoutLaden(L"a.sea"), nullptr);
  ASSERT_EQ(meldungen.size(), 4u);
  EXPECT_EQ(meldungen[0].text, L"Error opening missing.sea\n");
  EXPECT_EQ(meldungen[0].category, PrWin::General);
  EXPECT_EQ(meldungen[0].style, PrWin::Warning);
  // This message names the full path, while the one for a file that cannot be opened repeats the
  // name as it was passed in.
  EXPECT_EQ(meldungen[1].text, L"File '" + projekt / L"leer.sea" + L"' \ndoes not contain a layout definition.\n");
  const std::wstring twice = L"A layout named 'A' is already loaded.\nChange variant with that one, and/or \"clone\" it.\n";
  // The title decides, not the file: a2.sea with the same title and a.sea itself get the same
  // message.
  EXPECT_EQ(meldungen[2].text, twice);
  EXPECT_EQ(meldungen[3].text, twice);
  EXPECT_EQ(page.AnzahlSeiten(), 1u);
  // The module tree is checked as well as the list, so a refused file must not leave a half-made
  // page below the layout root.
  EXPECT_EQ(root->LayoutWurzel()->SubModules().GetCount(), 1);
}

TEST_F(LayoutLadenTest, ALongNameGivesA79CharacterTitleAndTheWholeNameAsInstance) {
  // The title has 4 + 100 = 104 characters. The page keeps 79 of them, but the instance name is
  // built from all 104, so the two cannot be turned into each other for long names.
  const std::wstring name(100, L'x');
  LayoutDatei(L"long.sea", (L"a b:" + name).c_str());
  CLayoutViewContainer* layout = (Anlegen(), Seite().LayoutLaden(L"long.sea"));
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(std::wcslen(layout->LayoutName()), 79u);
  EXPECT_EQ(layout->InstanceName(), (L"Layout-a_b." + name).c_str());
}

TEST_F(LayoutLadenTest, PagesAreFoundByTitleThenInstanceNameThenLayoutPrefix) {
  LayoutDatei(L"a.sea", L"Gear box");
  LayoutDatei(L"b.sea", L"Layout-Gear_box");  // its instance "Layout-Layout-Gear_box"
  CGtrArLuLayouts& page = (Anlegen(), Seite());
  CLayoutViewContainer* a = page.LayoutLaden(L"a.sea");
  CLayoutViewContainer* b = page.LayoutLaden(L"b.sea");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(page.SeiteFinden(L"Gear box"), a);
  // "Layout-Gear_box" fits both pages: it is the title of b and the instance name of a.
  EXPECT_EQ(page.SeiteFinden(L"Layout-Gear_box"), b) << "the title comes before the instance name";
  // "Gear_box" is neither a title nor an instance name. Only the last step, with "Layout-" put in
  // front, finds a.
  EXPECT_EQ(page.SeiteFinden(L"Gear_box"), a) << "found as Layout-Gear_box";
  EXPECT_EQ(page.SeiteFinden(L"Layout-Layout-Gear_box"), b);
  EXPECT_EQ(page.SeiteFinden(L"gear box"), nullptr);
  EXPECT_EQ(page.SeiteFinden(L"Unknown"), nullptr);
}

TEST_F(LayoutLadenTest, PositionsToggleAndNumbersOpen) {
  for (const wchar_t* name : {L"P1", L"P2", L"P3"})
    LayoutDatei(std::wstring(name) + L".sea", name);
  CGtrArLuLayouts& page = (Anlegen(), Seite());
  std::vector<CLayoutViewContainer*> pages;
  for (const wchar_t* file : {L"P1.sea", L"P2.sea", L"P3.sea"})
    pages.push_back(page.LayoutLaden(file));
  EXPECT_FALSE(page.LayoutIstOffen(-1));
  EXPECT_FALSE(page.LayoutIstOffen(2));
  // A position past the end stands for the last page, so 99 opens the third one. LayoutIstOffen
  // reads 99 in the same way.
  page.LayoutBefehl(99);
  // Frames open and close through window messages, so the queue is emptied before their state is
  // checked.
  uitest::PumpPending();
  EXPECT_TRUE(pages[2]->FrameLebt());
  EXPECT_TRUE(page.LayoutIstOffen(2));
  EXPECT_TRUE(page.LayoutIstOffen(99));
  EXPECT_FALSE(page.LayoutIstOffen(0));
  // -1 asks about the pages as a whole, and one open page out of three is not enough for true.
  EXPECT_FALSE(page.LayoutIstOffen(-1));
  // The same command on an open page closes it; 2 and 99 both mean the third page here.
  page.LayoutBefehl(2);
  uitest::PumpPending();
  EXPECT_FALSE(pages[2]->FrameLebt());

  // This call takes the number from the page list, which starts at 1, so 2 is pages[1].
  // LayoutBefehl above counts positions from 0. An unknown number gives false.
  EXPECT_TRUE(page.LayoutOeffnenNachIndex(2, true));
  EXPECT_TRUE(pages[1]->FrameLebt());
  EXPECT_FALSE(page.LayoutOeffnenNachIndex(7, true));
  EXPECT_TRUE(page.LayoutOeffnen(L"Layout-P1", true));
  EXPECT_TRUE(page.LayoutOeffnen(L"P3", true));
  EXPECT_TRUE(pages[0]->FrameLebt() && pages[2]->FrameLebt());
  EXPECT_FALSE(page.LayoutOeffnen(L"P4", true));
  page.AlleLayoutsSchliessen();
  uitest::PumpPending();
  EXPECT_FALSE(pages[0]->FrameLebt() || pages[1]->FrameLebt() || pages[2]->FrameLebt());
  // All three pages are closed at this point, and -1 opens every one of them.
  page.LayoutBefehl(-1);
  uitest::PumpPending();
  EXPECT_TRUE(pages[0]->FrameLebt() && pages[1]->FrameLebt() && pages[2]->FrameLebt());
  EXPECT_TRUE(page.LayoutWischen(L"P2", 0));
  // With an empty name the number picks the page: 3 exists, 9 does not and gives false.
  EXPECT_TRUE(page.LayoutWischen(L"", 3));
  EXPECT_FALSE(page.LayoutWischen(L"", 9));
}

// ---------------------------------------------------------------------------
// Stored options

class LayoutOptionenTest : public LayoutsFixture {};

TEST_F(LayoutOptionenTest, ListedFilesResolveAgainstTheListingSeasFolder) {
  LayoutDatei(L"sub\\x.sea", L"X");
  LayoutDatei(L"y.sea", L"Y");
  LayoutDatei(L"y2.sea", L"Y");
  CGtrArLuLayouts& page = (Anlegen(), Seite());
  meldungen.clear();
  // A sea of another project whose file lies in the project folder.
  CResourceSea other(4001);
  ASSERT_TRUE(other.Create((projekt / L"Other.sea").c_str(), false));
  {
    // The list object lives in a block of its own, so it is gone before OptionenLookup reads the
    // same sea.
    CResourceList list(&other, L"Fremd-LayoutListe");
    list.AddLineTail()->SetString(L"sub\\x.sea", 0);
    list.AddLineTail()->SetString(L"y.sea", 0);
    list.AddLineTail()->SetString(L"y2.sea", 0);
    list.AddLineTail()->SetString(L"gone.sea", 0);
  }
  // The name passed in is the prefix of the entry, so "Fremd" leads to "Fremd-LayoutListe" in the
  // other sea.
  page.OptionenLookup(lookup::read_only, L"Fremd", &other);
  // Two of the four lines fail, y2.sea by its title and gone.sea because it is missing. A failed
  // line does not stop the reading of the rest.
  ASSERT_EQ(page.AnzahlSeiten(), 2u);
  EXPECT_STREQ(page.Seite(0)->LayoutName(), L"X");
  EXPECT_EQ(page.SeitenListe().NameVon(page.Seite(0)), L"sub\\x.sea");
  ASSERT_EQ(meldungen.size(), 2u) << "the second Y and the missing file";
  EXPECT_NE(meldungen[0].text.find(L"'Y' is already loaded"), std::wstring::npos);
  EXPECT_EQ(meldungen[1].text, L"Error opening gone.sea\n");
}

TEST_F(LayoutOptionenTest, FileSaveWritesTheListInOrderAndTheColoursButNotNormalLimits) {
  LayoutDatei(L"b.sea", L"B");
  LayoutDatei(L"a.sea", L"A");
  // Six values for seven roles: NormalGrenzen has no place, so the second value, 3, belongs to
  // Markiert.
  seas.Preset(seas.Application(), L"ArchivLumetra-Farben", L"0, 3, 2, 5, 4, 5");
  CGtrArLuLayouts& page = (Anlegen(), Seite());
  page.LayoutLaden(L"b.sea");
  page.LayoutLaden(L"a.sea");
  page.StandardFarbeSetzen(CGtrArLuLayouts::kNormalGrenzen, 7);
  page.StandardFarbeSetzen(CGtrArLuLayouts::kFokusReferenz, 8);
  dispatcher.ProcessCommand(L"SetSpecialMode", 4);
  // The files are written in the order of loading, not by name. That order also decides which page
  // is at position 0 after the next start.
  EXPECT_EQ(ListenZeilen(seas.Application(), L"ArchivLumetra-LayoutListe"),
            (std::vector<std::wstring>{L"b.sea", L"a.sea"}));
  // The save also clears the mark for unsaved project changes.
  EXPECT_FALSE(page.GetProjectModified());

  root.reset();
  CGtrArLuLayouts& again = (Anlegen(), Seite());
  ASSERT_EQ(again.AnzahlSeiten(), 2u);
  EXPECT_STREQ(again.Seite(0)->LayoutName(), L"B");
  // The 7 set above was never stored, so the default 1 is back, while the 8 for FokusReferenz
  // survived.
  EXPECT_EQ(again.StandardFarbe(CGtrArLuLayouts::kNormalGrenzen), 1);
  EXPECT_EQ(again.StandardFarbe(CGtrArLuLayouts::kFokusReferenz), 8);
  EXPECT_EQ(again.StandardFarbe(CGtrArLuLayouts::kMarkiert), 3);
  EXPECT_EQ(again.StandardFarbe(CGtrArLuLayouts::kFokusGrenzen), 5);
  // A reset also overrides colours read from the project: the stored 8 becomes 9.
  again.FarbtabelleAktualisiert(true);
  std::vector<int> roles;
  for (int r = 0; r < CGtrArLuLayouts::kAnzahlRollen; ++r)
    roles.push_back(again.StandardFarbe(static_cast<CGtrArLuLayouts::Farbrolle>(r)));
  EXPECT_EQ(roles, (std::vector<int>{0, 1, 2, 3, 5, 4, 9}));
}

TEST_F(LayoutOptionenTest, ABorrowingProjectLeavesListColoursPrintOptionAndLayoutFiles) {
  const std::wstring file = LayoutDatei(L"a.sea", L"A");
  seas.Preset(seas.Application(), L"BorrowedProjects", L"1");
  seas.Preset(seas.Application(), L"ArchivLumetra-LayoutListe", L"");
  CGtrArLuLayouts& page = (Anlegen(), Seite());
  ASSERT_NE(page.LayoutLaden(L"a.sea"), nullptr);
  // Zoom, colour and print option are all changed, so each of them would have a reason to be
  // written by the save.
  page.Seite(0)->SetZoom(50);
  page.StandardFarbeSetzen(CGtrArLuLayouts::kNormal, 9);
  page.Druckoption(0);
  const std::string before = testsupport::ReadFileString(file);
  seas.ClearLog();
  dispatcher.ProcessCommand(L"SetSpecialMode", 4);
  for (const orvaneltest::SeaAccess& a : seas.Log())
    if (a.access == SeaAccessLog::Access::Write)
      for (const wchar_t* key : {L"ArchivLumetra-LayoutListe", L"ArchivLumetra-Farben", L"ArchivLumetra-Druckoption"})
        EXPECT_NE(a.identifier, key);
  // The log covers only the seas in memory, so the layout file on disk is compared by its bytes.
  EXPECT_EQ(testsupport::ReadFileString(file), before);
}

TEST_F(LayoutOptionenTest, FileSaveWritesTheLayoutFiles) {
  const std::wstring file = LayoutDatei(L"a.sea", L"A");
  CGtrArLuLayouts& page = (Anlegen(), Seite());
  ASSERT_NE(page.LayoutLaden(L"a.sea"), nullptr);
  page.Seite(0)->SetZoom(50);
  const std::string before = testsupport::ReadFileString(file);
  dispatcher.ProcessCommand(L"SetSpecialMode", 4);
  EXPECT_NE(testsupport::ReadFileString(file), before);
  // A second sea reads the file from disk, so the 50 cannot come from the page's own sea.
  CResourceSea written(4001);
  ASSERT_TRUE(written.Create(file.c_str(), true));
  EXPECT_EQ(written.LookupGetInt(L"Zoom", 0, 0), 50);
}

TEST_F(LayoutOptionenTest, TheModuleGoingWritesItsPagesOnlyWithoutWriteProtection) {
  // The order matters: the protection is set only after LayoutDatei has written the file, and the
  // unprotected round comes first. Otherwise the second round could not put the zoom back to 100.
  for (const int status : {0, 1}) {
    const std::wstring file = LayoutDatei(L"a.sea", L"A", {{L"Zoom", L"100"}});
    CSeaBase::SetGlobalWriteProtectionStatus(status);
    CGtrArLuLayouts& page = (Anlegen(), Seite());
    ASSERT_NE(page.LayoutLaden(L"a.sea"), nullptr);
    page.Seite(0)->SetZoom(70);
    // No save command is sent; destroying the module is what writes the pages. The changed zoom 70
    // reaches the file with status 0, and with status 1 the file keeps 100.
    root.reset();
    CResourceSea written(4001);
    ASSERT_TRUE(written.Create(file.c_str(), true));
    EXPECT_EQ(written.LookupGetInt(L"Zoom", 0, 0), status == 0 ? 70 : 100) << status;
  }
}

TEST_F(LayoutOptionenTest, SavingAllClosesWritesAndRemovesEveryPage) {
  const std::wstring file = LayoutDatei(L"a.sea", L"A", {{L"Zoom", L"100"}});
  LayoutDatei(L"b.sea", L"B");
  CGtrArLuLayouts& page = (Anlegen(), Seite());
  CLayoutViewContainer* a = page.LayoutLaden(L"a.sea");
  ASSERT_TRUE(a && page.LayoutLaden(L"b.sea"));
  // The page must be open here, or the check of "BeimStartOffen" below would prove nothing about
  // closing before writing.
  a->ShowView();
  a->SetZoom(60);
  uitest::PumpPending();
  page.AlleLayoutSeasSpeichern();
  uitest::PumpPending();
  EXPECT_EQ(page.AnzahlSeiten(), 0u);
  EXPECT_TRUE(root->LayoutWurzel()->SubModules().IsEmpty());
  CResourceSea written(4001);
  ASSERT_TRUE(written.Create(file.c_str(), true));
  EXPECT_EQ(written.LookupGetInt(L"Zoom", 0, 0), 60);
  // The lookup's default is true, so the false must really be in the file.
  EXPECT_FALSE(written.LookupGetBool(L"BeimStartOffen", 0, true)) << "closed before it is written";
  ASSERT_NE(page.LayoutLaden(L"a.sea"), nullptr) << "the title is free again";
  // Number 1 shows that the list was emptied as a whole. Removing the two pages one by one would
  // have continued with 3.
  EXPECT_EQ(page.SeitenListe().NummerVon(L"a.sea"), 1);
}

// ---------------------------------------------------------------------------
// Variants

class LayoutVarianteTest : public LayoutsFixture {};

TEST_F(LayoutVarianteTest, AnotherVariantIsLoadedAndListedUnderItsRelativeName) {
  LayoutDatei(L"a.sea", L"A");
  LayoutDatei(L"v\\a2.sea", L"A", {{L"Zoom", L"40"}});
  LayoutDatei(L"b.sea", L"B");
  CGtrArLuLayouts& page = (Anlegen(), Seite());
  CLayoutViewContainer* layout = page.LayoutLaden(L"a.sea");
  ASSERT_NE(layout, nullptr);
  // Kept only to compare addresses; after a successful switch this sea may no longer be used.
  CResourceSea* old = layout->TheSea();

  // A file with another title is refused with a box, and so is one that does not open. Both leave
  // the page on its old sea.
  EXPECT_FALSE(page.VarianteWechseln(layout, (projekt / L"b.sea").c_str(), true));
  EXPECT_EQ(Boxen(), (std::vector<std::wstring>{
                         L"The selected file does not contain a variant \nof layout 'A' (but instead 'B')."}));
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_FALSE(page.VarianteWechseln(layout, (projekt / L"none.sea").c_str(), true));
  EXPECT_EQ(Boxen().back(), L"Failed to open layout " + projekt / L"none.sea" + L"!");
  EXPECT_EQ(layout->TheSea(), old);

  // A variant with the same title needs no question, so the switch also works when it is not
  // interactive.
  EXPECT_TRUE(page.VarianteWechseln(layout, (projekt / L"v\\a2.sea").c_str(), false));
  EXPECT_NE(layout->TheSea(), old);
  EXPECT_EQ(page.SeitenListe().NameVon(layout), L"v\\a2.sea");
  EXPECT_EQ(layout->Zoom(), 40);
  // The page was never shown in this test, so the switch itself opens the window.
  EXPECT_TRUE(layout->FrameLebt());
}

TEST_F(LayoutVarianteTest, ThePagesOwnFileAsksAndYesReloadsWithoutSaving) {
  const std::wstring file = LayoutDatei(L"a.sea", L"A", {{L"Zoom", L"100"}});
  CGtrArLuLayouts& page = (Anlegen(), Seite());
  CLayoutViewContainer* layout = page.LayoutLaden(L"a.sea");
  ASSERT_NE(layout, nullptr);
  // This change exists only in memory. It tells a reload, which gives 100, from a page left alone,
  // which stays at 50.
  layout->SetZoom(50);
  const std::string before = testsupport::ReadFileString(file);

  EXPECT_FALSE(page.VarianteWechseln(layout, file.c_str(), false)) << "not interactive: no question, no change";
  // The answer has to be set before the call, because the box is answered at once and not shown.
  AfxSetMessageBoxAnswers({IDNO});
  EXPECT_FALSE(page.VarianteWechseln(layout, file.c_str(), true));
  EXPECT_EQ(layout->Zoom(), 50);
  AfxSetMessageBoxAnswers({IDYES});
  EXPECT_TRUE(page.VarianteWechseln(layout, file.c_str(), true));
  const std::wstring question =
      L"The file you selected holds the currently loaded \nversion of 'A'. Do you want to revert \nto the saved "
      L"version and discard your last changes?";
  // Three calls but two questions: the call that was not interactive asked nothing.
  EXPECT_EQ(Boxen(), (std::vector<std::wstring>{question, question}));
  EXPECT_EQ(testsupport::ReadFileString(file), before) << "reloaded without saving first";
  EXPECT_EQ(layout->Zoom(), 100);
}

// ---------------------------------------------------------------------------
// Printing

class LayoutDruckenTest : public LayoutsFixture {
protected:
  // Needs Anlegen first, because Seite uses the root. The pages come back loaded in the order P1,
  // P2, P3 but not yet shown, so a test opens just the ones it wants to print.
  std::vector<CLayoutViewContainer*> DreiSeiten() {
    std::vector<CLayoutViewContainer*> pages;
    for (const wchar_t* name : {L"P1", L"P2", L"P3"}) {
      LayoutDatei(std::wstring(name) + L".sea", name);
      pages.push_back(Seite().LayoutLaden((std::wstring(name) + L".sea").c_str()));
    }
    return pages;
  }
};

TEST_F(LayoutDruckenTest, AJobPrintsTheOpenPagesOnly) {
  Anlegen();
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  // With no page open the job ends with a notice and false before any document is started.
  EXPECT_FALSE(Seite().AlleOffenenDrucken(L"Job", true));
  EXPECT_EQ(Boxen(), (std::vector<std::wstring>{L"Die zu druckenden Seiten m\u00fcssen ge\u00f6ffnet sein."}));
  EXPECT_EQ(AfxGetMessageBoxRecord()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(printer.Count("StartDoc"), 0);

  pages[1]->ShowView();
  uitest::PumpPending();
  EXPECT_TRUE(Seite().AlleOffenenDrucken(L"Job", true));
  EXPECT_EQ(printer.Count("StartDoc"), 1);
  // Three pages are loaded and one is open, so the job is one document with a single page.
  EXPECT_EQ(printer.Count("StartPage"), 1);
  EXPECT_EQ(printer.docName, L"Job");
}

TEST_F(LayoutDruckenTest, AnEmptyTitleIsTheMainWindowsText) {
  Anlegen();
  // One page has to be open, or the job would stop before it needs a title.
  DreiSeiten()[0]->ShowView();
  frame->SetWindowText(L"Lumetra - Bench 4");
  EXPECT_TRUE(Seite().AlleOffenenDrucken(L"", true));
  EXPECT_EQ(printer.docName, L"Lumetra - Bench 4");
}

TEST_F(LayoutDruckenTest, ASinglePagePrintsWithoutDialogOnlyWhenItPrintsAutomatically) {
  Anlegen();
  std::vector<CLayoutViewContainer*> pages = DreiSeiten();
  EXPECT_FALSE(Seite().LayoutDrucken(L"P9"));
  pages[0]->ShowView();
  // True does not mean that something was printed: the page was found, but without automatic
  // printing no document starts. Only an unknown name such as "P9" gives false here.
  EXPECT_TRUE(Seite().LayoutDrucken(L"P1"));
  EXPECT_EQ(printer.Count("StartDoc"), 0);
  pages[0]->AutoDrucken(1);
  EXPECT_TRUE(Seite().LayoutDrucken(L"P1"));
  EXPECT_EQ(printer.Count("StartDoc"), 1);
}

}  // namespace
