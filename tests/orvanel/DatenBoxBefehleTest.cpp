// The data box's remaining base operations: connecting its data-reference
// box, the key searches, its context commands, info and question boxes, the
// measurement list's focus and marks, and dissolving the assignments to the
// modules of one layout page.
#include <gtest/gtest.h>

#include <fannulo/ResourceSea.h>
#include <orvanel/archive/Fernbedienung.h>
#include <orvanel/archive/GtrArLuListe.h>
#include <orvanel/data/DatenBox.h>
#include <orvanel/data/EzakeweClavisFilter.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <orvanel/layouts/GtrArLuLayouts.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <zandrel/plot/SigCurvePlot.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <memory>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"

namespace {

// Only mode and parameter vary; the other four parts are fixed. Key(L"A") and Key(L"B") therefore
// differ in the mode alone, and a search that tells them apart must have compared it.
CPalvornMFC Key(const wchar_t* mode, const wchar_t* parameter = L"P1") {
  return CPalvornMFC(mode, L"C1", L"L1", L"I1", parameter, L"S1");
}

// A root and boxes owned through its list.
class DatenBoxBaum : public testing::Test {
protected:
  // Builds a box completely (type, name, key) before the parent is asked for its insert position,
  // so that the parent judges the finished box. The box goes below the given parent but is
  // registered at the root, whatever its depth. It belongs to the tree afterwards; the tests never
  // delete it.
  CDatenBox* Neu(CDatenBox* parent, int typ, int subtyp, const wchar_t* name, const CPalvornMFC& key = {}) {
    auto* box = new CDatenBox;
    box->Init(typ, subtyp);
    box->NameSetzen(name);
    box->SchluesselSetzen(key);
    parent->KindEinfuegen(box, parent->EinfuegePosition(box));
    wurzel.BoxAnmelden(box);
    return box;
  }
  CDatenBoxWurzel wurzel;
};

TEST_F(DatenBoxBaum, DataReferenceBoxesByKindKeyAndName) {
  CMessungReferenzSammlung sammlung;
  // The boxes are pairs that differ in one respect at a time: spektrum and gleich share type,
  // subtype and key but not the name, while track has spektrum's key and name but subtype 8.
  CDatenBox* spektrum = Neu(&wurzel, 4, 7, L"M1", Key(L"M1"));
  CDatenBox* gleich = Neu(&wurzel, 4, 7, L"other name", Key(L"M1"));
  CDatenBox* track = Neu(&wurzel, 4, 8, L"M1", Key(L"M1"));
  CDatenBox* info1 = Neu(&wurzel, 3, 1, L"Time", Key(L"M1"));
  CDatenBox* info2 = Neu(&wurzel, 3, 2, L"Serial", Key(L"M1"));
  CDatenBox* ohneSchluessel = Neu(&wurzel, 2, 20, L"Spectra");
  CDatenBox* container = Neu(&wurzel, 2, 21, L"Tracks");

  for (CDatenBox* box : {spektrum, gleich, track, info1, info2, ohneSchluessel})
    box->DatenReferenzBoxZuordnen(&sammlung, true);
  // With false the box gets no reference box of its own but the collection's shared dummy, which
  // is why the last check of the group compares addresses.
  container->DatenReferenzBoxZuordnen(&sammlung, false);

  ASSERT_NE(spektrum->DatenReferenzBox(), nullptr);
  EXPECT_EQ(spektrum->DatenReferenzBox()->BoxTyp(), 3);
  // The data type follows from the subtype: a curve of subtype 7 leads to data type 5, one of
  // subtype 8 to data type 4. This is why equal keys still end in two different reference boxes.
  EXPECT_EQ(spektrum->DatenReferenzBox()->DatenTyp(), 5);
  EXPECT_TRUE(spektrum->DatenReferenzBox()->Clavis().IsValid());
  EXPECT_EQ(spektrum->DatenReferenzBox()->Mode(), L"M1");
  EXPECT_EQ(spektrum->DatenReferenzBox()->Parameter(), L"P1");
  // Curves find their data by key alone: the name does not count.
  EXPECT_EQ(gleich->DatenReferenzBox(), spektrum->DatenReferenzBox());
  EXPECT_NE(track->DatenReferenzBox(), spektrum->DatenReferenzBox());
  EXPECT_EQ(track->DatenReferenzBox()->DatenTyp(), 4);
  // Texts (kind 1) are told apart by their names.
  EXPECT_EQ(info1->DatenReferenzBox()->BoxTyp(), 1);
  EXPECT_EQ(info1->DatenReferenzBox()->IdentName(), L"Time");
  EXPECT_NE(info1->DatenReferenzBox(), info2->DatenReferenzBox());
  // Without a complete key the name is what finds the box.
  EXPECT_TRUE(ohneSchluessel->DatenReferenzBox()->Clavis().IsEmpty());
  EXPECT_EQ(ohneSchluessel->DatenReferenzBox()->IdentName(), L"Spectra");
  EXPECT_EQ(container->DatenReferenzBox(), &sammlung.DRefBoxenContainer().DummyBox());

  // Connected again: the same box, not a new one.
  CDatenReferenzBox* vorher = spektrum->DatenReferenzBox();
  // The count is taken before connecting again, because an equal pointer alone would not show that
  // a surplus box had been added to the container.
  const auto anzahl = sammlung.DRefBoxenContainer().Anzahl();
  spektrum->DatenReferenzBoxZuordnen(&sammlung, true);
  EXPECT_EQ(spektrum->DatenReferenzBox(), vorher);
  EXPECT_EQ(sammlung.DRefBoxenContainer().Anzahl(), anzahl);
  // Without a collection nothing changes.
  spektrum->DatenReferenzBoxZuordnen(nullptr, true);
  EXPECT_EQ(spektrum->DatenReferenzBox(), vorher);
  // The collection is a local of this test, while the root with its boxes is a fixture member and
  // lives longer. The boxes must let go of the reference boxes here, or they would keep pointers
  // into a destroyed collection.
  for (CDatenBox* box : {spektrum, gleich, track, info1, info2, ohneSchluessel, container})
    box->DatenReferenzBoxSetzen(nullptr);
}

TEST_F(DatenBoxBaum, KeySearchesWithAndWithoutTheName) {
  CDatenBox* spectra = Neu(&wurzel, 2, 20, L"Spectra");
  CDatenBox* a = Neu(spectra, 4, 7, L"A", Key(L"A"));
  CDatenBox* b = Neu(spectra, 4, 8, L"B", Key(L"B"));
  // Shares the mode A with box a but has an empty name and an empty third key part. It is the box
  // that shows whether a search takes an empty argument as a wildcard or literally.
  CDatenBox* leer = Neu(spectra, 4, 7, L"", CPalvornMFC(L"A", L"C1", L"", L"I1", L"P1", L"S1"));

  // One search with its result and the box it must find; the label only serves the failure
  // message.
  struct Fall {
    const char* was;
    CDatenBox* gefunden;
    CDatenBox* erwartet;
  };
  // The searches run while the table is being filled, all from the root, and the root itself is a
  // candidate: with nothing but wildcards it is the first hit. The two functions differ in their
  // wildcard. For mode A with the name L"", BoxZuNameUndSchluessel passes over a and finds leer,
  // whereas for mode B BoxZuClavis finds b although the name given is empty.
  const Fall faelle[] = {
      // Empty parts and names match any; subtype 0 and type -1 too.
      {"clavis exact", wurzel.BoxZuClavis(Key(L"B"), L"B", 4, 8), b},
      {"clavis empty parts", wurzel.BoxZuClavis(CPalvornMFC(L"B", L"", L"", L"", L"", L""), L"", -1, 0), b},
      {"clavis other name", wurzel.BoxZuClavis(Key(L"B"), L"X", -1, 0), nullptr},
      {"clavis all empty", wurzel.BoxZuClavis(CPalvornMFC(), nullptr, -1, 0), &wurzel},
      {"clavis wrong subtype", wurzel.BoxZuClavis(Key(L"A"), nullptr, 4, 8), nullptr},
      // Null parts and names match any; empty ones only empty ones.
      {"name and key", wurzel.BoxZuNameUndSchluessel(L"A", L"C1", L"L1", L"I1", L"P1", L"S1", L"A", 4, 7), a},
      {"name null", wurzel.BoxZuNameUndSchluessel(L"B", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -1, 0),
       b},
      {"other name", wurzel.BoxZuNameUndSchluessel(L"A", nullptr, nullptr, nullptr, nullptr, nullptr, L"B", -1, 0),
       nullptr},
      {"empty name only empty",
       wurzel.BoxZuNameUndSchluessel(L"A", nullptr, nullptr, nullptr, nullptr, nullptr, L"", 4, 0), leer},
      {"empty location only empty",
       wurzel.BoxZuNameUndSchluessel(nullptr, nullptr, L"", nullptr, nullptr, nullptr, nullptr, 4, 0), leer},
      {"type -1 first box", wurzel.BoxZuNameUndSchluessel(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                          nullptr, -1, 0),
       &wurzel},
  };
  for (const Fall& fall : faelle)
    EXPECT_EQ(fall.gefunden, fall.erwartet) << fall.was;
}

TEST_F(DatenBoxBaum, TypeSetsKeyBlockKeyTextAndTreeItems) {
  // Six different letters in the key parts, so that two swapped parts cannot go unnoticed when the
  // key is read back.
  CDatenBox* info = Neu(&wurzel, 3, 33, L"Ratio", CPalvornMFC(L"M", L"C", L"L", L"I", L"P", L"S"));
  // The set may be a named array or a braced list. The type must be equal and the subtype
  // contained: 33 lies between 32 and 34 but is not in {32, 34}, and an empty set contains
  // nothing.
  const int orders[] = {32, 33, 34};
  EXPECT_TRUE(info->IstTypInMenge(3, orders));
  EXPECT_TRUE(info->IstTypInMenge(3, {1, 33}));
  EXPECT_FALSE(info->IstTypInMenge(3, {32, 34}));
  EXPECT_FALSE(info->IstTypInMenge(4, {33}));
  EXPECT_FALSE(info->IstTypInMenge(3, {}));

  FernbedienClavis keys;
  info->SchluesselAlsFernbedienClavis(keys);
  // The index runs through the parts in constructor order, so part 0 must be M and part 5 must be
  // S.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(keys.Text(i), CString(L"MCLIPS"[i])) << i;

  // The base key text is type and subtype whatever the mode.
  CDatenBox* container = Neu(&wurzel, 2, 19, L"Single values");
  // The flag is true for mode 2 only, so both of its values are covered. The expected 4 equals the
  // length of 2-19.
  for (int mode : {1, 2, 3}) {
    CString text;
    EXPECT_EQ(container->SchluesselText(text, mode, mode == 2), 4);
    EXPECT_EQ(text, L"2-19");
  }

  // Only the addresses matter, as three distinct non-null item handles; the integers themselves
  // are never given a value. The reset is called on the root alone and has to reach both children.
  int items[3];
  wurzel.TreeItemSetzen(&items[0]);
  container->TreeItemSetzen(&items[1]);
  info->TreeItemSetzen(&items[2]);
  wurzel.TreeItemsZuruecksetzen();
  EXPECT_EQ(wurzel.TreeItem(), nullptr);
  EXPECT_EQ(container->TreeItem(), nullptr);
  EXPECT_EQ(info->TreeItem(), nullptr);

  // Filled beforehand, so that the check proves the call empties the text and does not merely
  // leave it alone.
  CString extra = L"x";
  info->ZusatzText(extra);
  EXPECT_TRUE(extra.IsEmpty());
  EXPECT_FALSE(info->FokusVerletztGrenze());
}

// Boxes below a module: the commands of its context menu, its message
// boxes and the measurement list.
class DatenBoxBefehle : public orvaneltest::ArchivLumetraFixture {
protected:
  // The base class is set up first, then the module is created, and only then the root, which
  // takes the module and its layout root. The container is inserted and registered like the boxes
  // of the other fixture, but without asking for a position.
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    modul = &Anlegen();
    wurzel = std::make_unique<CDatenBoxWurzel>(modul, modul->LayoutWurzel());
    container = new CDatenBox;
    container->Init(2, 20);
    container->NameSetzen(L"Spectra");
    wurzel->KindEinfuegen(container);
    wurzel->BoxAnmelden(container);
  }
  void TearDown() override {
    // The root was built on the module and its layout root, so it goes before the base class tears
    // down.
    wurzel.reset();
    ArchivLumetraFixture::TearDown();
  }

  CGtrArchivLumetra* modul = nullptr;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  // Points into the root's tree and is not deleted here; it is invalid once the root has been
  // reset.
  CDatenBox* container = nullptr;
};

TEST_F(DatenBoxBefehle, ContextCommandsOfTheBase) {
  // Collects each code passed to the callback. The same single entry is expected again further
  // down, which shows that the commands in between did not trigger the quick view.
  std::vector<int> schnellansicht;
  modul->InstallDatenSchnellansichtCallback([&](int code) { schnellansicht.push_back(code); });
  CMessungReferenzSammlung& sammlung = modul->Messungen();
  EXPECT_TRUE(container->KontextBefehl(8, &sammlung));
  EXPECT_EQ(schnellansicht, std::vector<int>{1});
  {
    // The display options sheet opens modally on the box's page.
    bool shown = false;
    // The watcher has to exist before the command is called, because the command does not return
    // until the modal sheet is closed. Cancel closes it, and the flag proves that it really
    // appeared.
    uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND dialog) {
      shown = true;
      uitest::PressButton(dialog, IDCANCEL);
    }, 20000);
    EXPECT_TRUE(container->KontextBefehl(3, &sammlung));
    EXPECT_TRUE(shown);
  }

  // Load all data: the box and its children are prepared.
  CDatenReferenzBox daten;
  CMessungReferenz messung;
  // Gives the reference box one reference, so that the child has something to prepare.
  daten.NeueReferenzEindeutig(&messung);
  auto* kind = new CDatenBox;
  kind->Init(4, 7);
  kind->DatenReferenzBoxSetzen(&daten);
  container->KindEinfuegen(kind);
  wurzel->BoxAnmelden(kind);
  EXPECT_TRUE(container->KontextBefehl(4, &sammlung));
  // The command went to the container but the check is made on the child, which shows that loading
  // descends the tree.
  EXPECT_TRUE(kind->DatenAufbereitet());
  // The reference box is a local and ends before the tree does, so the child must drop its pointer
  // first.
  kind->DatenReferenzBoxSetzen(nullptr);

  // Unknown codes are not handled here (code 2, the export dialog, has
  // tests of its own).
  for (int code : {0, 1, 5, 6, 9})
    EXPECT_FALSE(container->KontextBefehl(code, &sammlung)) << code;
  // The key filter of the data page comes up.
  EXPECT_TRUE(container->KontextBefehl(7, &sammlung));
  EXPECT_TRUE(modul->DatenSeite()->ClavisFilter()->GetSafeHwnd());
  EXPECT_EQ(schnellansicht, std::vector<int>{1});

  // A box outside a module handles neither the options nor the quick view.
  CDatenBox allein;
  // Never inserted into a tree and built without a module. The container answered true to the same
  // two codes, so the module makes the difference.
  allein.Init(2, 20);
  EXPECT_FALSE(allein.KontextBefehl(3, &sammlung));
  EXPECT_FALSE(allein.KontextBefehl(8, &sammlung));
}

TEST_F(DatenBoxBefehle, InfoAndQuestionShowTheInfoText) {
  // Every box is answered with No unless an answer is queued. The first question therefore gives
  // false, and the queued Yes turns the second one into true.
  orvaneltest::SuppressedBoxes boxes(IDNO);
  container->InfoZeigen();
  EXPECT_FALSE(container->DatenAnzeigenFragen());
  AfxSetMessageBoxAnswers({IDYES});
  EXPECT_TRUE(container->DatenAnzeigenFragen());
  const auto record = AfxGetMessageBoxRecord();
  // One information box and two questions. The count is asserted because the records are indexed
  // below.
  ASSERT_EQ(record.size(), 3u);
  CString info;
  container->InfoText(info);
  EXPECT_EQ(record[0].text, info);
  EXPECT_TRUE(record[0].type & MB_ICONINFORMATION);
  // The question consists of the info text, an empty line and the prompt. Type 2, subtype 20 and
  // the name come from SetUp.
  EXPECT_EQ(record[1].text, L"Container (2) Spektren (20)\r\nSpectra: no data found.\n\nShow data?");
  // The mask keeps only the button bits, so an icon flag in the type does not disturb the
  // comparison.
  EXPECT_EQ(record[1].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
}

TEST_F(DatenBoxBefehle, MarkingBringsTheListToTheFrontOfAnOpenSheetOnly) {
  CMessungReferenz messung;
  // Marking works while the sheet is closed, and it must not open the sheet as a side effect.
  EXPECT_TRUE(container->MessungMarkieren(&messung, true));
  EXPECT_TRUE(messung.IstMarkiert());
  EXPECT_FALSE(modul->DialogIstOffen());

  modul->DialogZeigen();
  Pumpen();
  // Another page is put in front first; otherwise the switch to the list page could not be seen.
  // The same is done again before the focus call.
  modul->Sheet()->SetActivePage(modul->GruppenSeite());
  EXPECT_TRUE(container->MessungMarkieren(&messung, false));
  EXPECT_FALSE(messung.IstMarkiert());
  EXPECT_EQ(modul->Sheet()->GetActivePage(), modul->ListenSeite());

  modul->Sheet()->SetActivePage(modul->GruppenSeite());
  EXPECT_EQ(container->MessungFokussieren(&messung), modul->ListenSeite()->FokusSetzen(&messung));
  EXPECT_EQ(modul->Sheet()->GetActivePage(), modul->ListenSeite());

  CDatenBox allein;
  EXPECT_FALSE(allein.MessungMarkieren(&messung, true));
  // The mark was taken off above, so it still being off shows that the refused call changed
  // nothing.
  EXPECT_FALSE(messung.IstMarkiert());
}

// Pages "A" and "B" of the layout root with real modules, and a text box
// that lies on no page.
TEST_F(DatenBoxBefehle, AssignmentsAreDissolvedByLayoutName) {
  CGtrArLuLayouts* layouts = modul->LayoutSeite();
  // Creates a layout page from a resource sea that holds nothing but the layout name; the name is
  // what the assignments are dissolved by later.
  auto seite = [&](const wchar_t* name) {
    auto* sea = new CResourceSea;
    sea->LookupSetString(L"LayoutName", name);
    return layouts->SeiteAusSeeAnlegen(sea);
  };
  CLayoutViewContainer* a = seite(L"A");
  CLayoutViewContainer* b = seite(L"B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(a->LayoutName(), L"A");
  // Creates the module below its parent and also adds it there. Both plots are called Plot, so
  // only the name of their page can tell them apart.
  auto modulAuf = [](CModule* parent, CGraphMod* module, const wchar_t* name) {
    module->Create(name, parent);
    parent->AddModule(module);
    return module;
  };
  CGraphMod* plotA = modulAuf(a, new CGSigCurvePlot, L"Plot");
  CGraphMod* keysA = modulAuf(a, new CGKeysTextBox, L"Keys");
  CGraphMod* plotB = modulAuf(b, new CGSigCurvePlot, L"Plot");
  CGraphMod* ohneSeite = modulAuf(modul->LayoutWurzel(), new CGTextBox, L"Loose");

  auto* kind = new CDatenBox;
  kind->Init(4, 7);
  container->KindEinfuegen(kind);
  wurzel->BoxAnmelden(kind);
  // The container gets plotA and plotB, the child keysA, plotB and ohneSeite; plotB thus has two
  // users. A failed ASSERT leaves only this lambda, not the test.
  auto zuordnen = [&] {
    for (CGraphMod* m : {plotA, plotB})
      ASSERT_TRUE(container->GraphModZuordnen(m));
    for (CGraphMod* m : {keysA, plotB, ohneSeite})
      ASSERT_TRUE(kind->GraphModZuordnen(m));
  };
  zuordnen();
  EXPECT_EQ(container->GraphMods().GetCount(), 2);

  // Another name takes only the module on no page.
  wurzel->GraphZuordnungLoesen(L"C");
  EXPECT_EQ(container->GraphMods().GetCount(), 2);
  // The child falls from three modules to two because ohneSeite is dropped, although no page is
  // called C.
  EXPECT_EQ(kind->GraphMods().GetCount(), 2);
  EXPECT_FALSE(wurzel->IstZugeordnet(ohneSeite));

  // Called on the root, this removes plotB from the container and from the child. One module of
  // page A stays with each of them.
  wurzel->GraphZuordnungLoesen(L"B");
  EXPECT_FALSE(wurzel->IstZugeordnet(plotB));
  EXPECT_TRUE(container->IstZugeordnet(plotA));
  EXPECT_TRUE(kind->IstZugeordnet(keysA));
  // Unregistered: a destroyed module no longer tells the boxes.
  EXPECT_FALSE(plotB->UnRegisterGraphModUser(container));
  EXPECT_FALSE(plotB->UnRegisterGraphModUser(kind));

  // An empty name stands for every page, so plotA and keysA go as well. Null must do the same,
  // which is why everything is assigned afresh before that call.
  wurzel->GraphZuordnungLoesen(L"");
  EXPECT_TRUE(container->GraphMods().IsEmpty());
  EXPECT_TRUE(kind->GraphMods().IsEmpty());
  zuordnen();
  wurzel->GraphZuordnungLoesen(nullptr);
  EXPECT_FALSE(wurzel->IstZugeordnet(plotA));
  EXPECT_FALSE(wurzel->IstZugeordnet(keysA));
  EXPECT_FALSE(keysA->UnRegisterGraphModUser(kind));
}

}  // namespace
