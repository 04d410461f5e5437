// The graphic assignment dialog as the data page owns it, over layout
// pages with real graphic modules: the module tree with its pictures and
// marks, the list of the box's modules, adding and removing (single-source
// modules move between boxes), the colour options and their codes, Rapport
// mode with its error output, the "GraphMod:" page commands and a picture.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/array/GArrayVisualizer.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <sivrane/Farbtabellen.h>
#include <zandrel/GFrame.h>
#include <zandrel/multivalue/MultiValueDisplay.h>
#include <zandrel/tables/GTabelle.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../../resources/orvanel/resource.h"
#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "FernbedienRecorder.h"
#include "support/DibCanvas.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"

namespace graphikzuordnentest {

using orvaneltest::ArchivLumetraFixture;
using orvaneltest::CFernbedienRecorder;

constexpr LANGID kDeutsch = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
constexpr LANGID kEnglisch = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

struct Meldung {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

int g_toene = 0;
void TonZaehlen() { ++g_toene; }

struct Rueckruf {
  int code;
  CDatenBox* box;
};
std::vector<Rueckruf> g_rueckrufe;
void RueckrufMerken(int code, CDatenBox* box, void*) { g_rueckrufe.push_back({code, box}); }

// Item texts, pictures and marks of the tree, depth first, indented.
struct Knoten {
  std::wstring text;
  int image;
  int selected;
  int mark;
  bool operator==(const Knoten&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Knoten& k) {
  return out << std::string(k.text.begin(), k.text.end()) << " " << k.image << "/" << k.selected << " mark " << k.mark;
}

class GraphikZuordnenTest : public ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    Anlegen();
    PrWin::InstallOutputHandler([this](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
      meldungen.push_back({c, s, text ? text : L""});
    });
    vorherTon = CGraphikZuordnenDialog::FehlerTonSetzen(&TonZaehlen);
    g_toene = 0;
    g_rueckrufe.clear();
    sprache = AfxGetUserDefaultLanguage();
    AfxSetUserDefaultLanguage(kDeutsch);
  }
  void TearDown() override {
    if (CGraphikZuordnenDialog* d = Dialog())
      d->FensterSchliessen();
    Pumpen();
    AfxSetUserDefaultLanguage(sprache);
    CGraphikZuordnenDialog::FehlerTonSetzen(vorherTon);
    PrWin::UninstallOutputHandler();
    ArchivLumetraFixture::TearDown();
  }

  CGraphikZuordnenDialog* Dialog() { return root ? root->DatenSeite()->GraphikDialog() : nullptr; }
  CLayoutViewContainer* Seite(const wchar_t* layoutName) {
    auto* sea = new CResourceSea;
    sea->LookupSetString(L"LayoutName", layoutName);
    CLayoutViewContainer* page = root->LayoutSeite()->SeiteAusSeeAnlegen(sea);
    EXPECT_NE(page, nullptr);
    return page;
  }
  template <class T>
  T* Modul(CModule* parent, const wchar_t* name) {
    auto* module = new T;
    module->SetUserIfName(name);
    module->Create(name, parent);
    parent->AddModule(module);
    return module;
  }
  CDatenBox* Box(const wchar_t* name, std::uint32_t sources, int type = 7, int subtype = 0) {
    auto* box = new CDatenBox;
    box->Init(type, subtype);
    box->NameSetzen(name);
    box->DarstellOptionenSetzen(sources);
    root->DatenSeite()->ExtraktionsContainer().KindEinfuegen(box);
    root->DatenSeite()->Wurzel().BoxAnmelden(box);
    return box;
  }
  CString Code(CModule* module) { return root->LayoutWurzel()->SubModules().ModulePositionCode(module); }
  void Halten(CDatenBox* box, CGraphMod* module) {
    box->GraphModsZumAendern().SetAt(Code(module), module);
    module->RegisterGraphModUser(box);
  }
  bool Haelt(const CDatenBox* box, CGraphMod* module) {
    void* value = nullptr;
    return box->GraphMods().Lookup(Code(module), value) && value == module;
  }
  // The dialog shown modeless for the box, its window's handle.
  HWND Zeigen(CDatenBox* box, CResourceSea* sea) {
    CGraphikZuordnenDialog* d = Dialog();
    d->AufDenSchirm(sea, box, true);
    Pumpen();
    return d->GetSafeHwnd();
  }
  HWND Fenster() { return Dialog()->GetSafeHwnd(); }
  HWND Baum() { return ::GetDlgItem(Fenster(), IDC_GZ_BAUM); }
  HWND Liste() { return ::GetDlgItem(Fenster(), IDC_GZ_LISTE); }

  void Alle(HTREEITEM parent, int level, std::vector<Knoten>& out) {
    HWND tree = Baum();
    for (HTREEITEM i = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree); i;
         i = TreeView_GetNextSibling(tree, i)) {
      wchar_t buffer[128] = {};
      TVITEMW tv{};
      tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
      tv.stateMask = TVIS_STATEIMAGEMASK;
      tv.hItem = i;
      tv.pszText = buffer;
      tv.cchTextMax = 128;
      ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
      out.push_back({std::wstring(2 * level, L' ') + buffer, tv.iImage, tv.iSelectedImage,
                     static_cast<int>((tv.state & TVIS_STATEIMAGEMASK) >> 12)});
      Alle(i, level + 1, out);
    }
  }
  std::vector<Knoten> BaumInhalt() {
    std::vector<Knoten> all;
    Alle(nullptr, 0, all);
    return all;
  }
  HTREEITEM ItemZu(const wchar_t* text, HTREEITEM parent = nullptr) {
    HWND tree = Baum();
    for (HTREEITEM i = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree); i;
         i = TreeView_GetNextSibling(tree, i)) {
      wchar_t buffer[128] = {};
      TVITEMW tv{};
      tv.mask = TVIF_TEXT;
      tv.hItem = i;
      tv.pszText = buffer;
      tv.cchTextMax = 128;
      ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
      if (std::wstring(buffer) == text)
        return i;
      if (HTREEITEM found = ItemZu(text, i))
        return found;
    }
    return nullptr;
  }
  std::vector<std::wstring> Zeilen() {
    std::vector<std::wstring> lines;
    const int count = static_cast<int>(::SendMessageW(Liste(), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t buffer[128] = {};
      ::SendMessageW(Liste(), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
      lines.push_back(buffer);
    }
    return lines;
  }
  // The user adds the tree's item with the ">>" button.
  void Hinzunehmen(const wchar_t* text) {
    HTREEITEM item = ItemZu(text);
    ASSERT_NE(item, nullptr) << testsupport::W(CString(text));
    TreeView_SelectItem(Baum(), item);
    Klicken(IDC_GZ_HINZU);
  }
  void Klicken(int id) {
    ::SendMessageW(Fenster(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(Fenster(), id)));
    Pumpen();
  }
  long Befehl(const wchar_t* text, const FernbedienArgumente& args = {}) {
    long result = -1;
    CFernbedienung::Senden(&dispatcher, text, args, FernbedienClavis(), &result);
    Pumpen();
    return result;
  }
  static FernbedienArgumente Arg4(const wchar_t* text) {
    FernbedienArgumente a;
    a.m_Arg4 = text;
    return a;
  }
  std::vector<std::wstring> Gemeldet(const CFernbedienRecorder& recorder) {
    std::vector<std::wstring> out;
    for (const orvaneltest::RecordedCommand& c : recorder.Commands())
      if (c.name == std::wstring(CFernbedienung::kTutEtwas)) {
        std::wstring line = c.text;
        if (c.arguments)
          for (int n = 1; n <= 5; ++n)
            if (!c.arguments->Text(n).IsEmpty())
              line += L"|" + std::to_wstring(n) + L"=" + c.arguments->Text(n).GetString();
        out.push_back(line);
      }
    return out;
  }
  int EditZahl(int id) { return static_cast<int>(::GetDlgItemInt(Fenster(), id, nullptr, TRUE)); }

  // Page "Eins": text box T1, keys text box K, multi-value display MV, a
  // table and, in a frame "Gruppe", text box T2; in a frame "Leer" only a
  // table. Page "Zwei": text box T3 and an array visualizer.
  void ZweiSeiten() {
    eins = Seite(L"Eins");
    t1 = Modul<CGTextBox>(eins, L"T1");
    k = Modul<CGKeysTextBox>(eins, L"K");
    mv = Modul<CGMultiValueDisplay>(eins, L"MV");
    tabelle = Modul<CGTabelle>(eins, L"Tab");
    CGFrame* gruppe = Modul<CGFrame>(eins, L"Gruppe");
    t2 = Modul<CGTextBox>(gruppe, L"T2");
    CGFrame* leer = Modul<CGFrame>(eins, L"Leer");
    Modul<CGTabelle>(leer, L"Tab2");
    zwei = Seite(L"Zwei");
    t3 = Modul<CGTextBox>(zwei, L"T3");
    array = Modul<CGArrayVisualizer>(zwei, L"Array");
  }

  std::vector<Meldung> meldungen;
  CGraphikZuordnenDialog::FehlerTon vorherTon = nullptr;
  LANGID sprache = 0;
  CLayoutViewContainer* eins = nullptr;
  CLayoutViewContainer* zwei = nullptr;
  CGTextBox* t1 = nullptr;
  CGKeysTextBox* k = nullptr;
  CGMultiValueDisplay* mv = nullptr;
  CGTabelle* tabelle = nullptr;
  CGTextBox* t2 = nullptr;
  CGTextBox* t3 = nullptr;
  CGArrayVisualizer* array = nullptr;
};

// Every page with the modules that can show the box's data; frames that
// hold such a module are grouping nodes, frames without one are left out.
// The marks tell whose the modules are.
TEST_F(GraphikZuordnenTest, TheTreeShowsThePagesModulesThatFitWithTheirMarks) {
  ZweiSeiten();
  CDatenBox* x = Box(L"X", 1 | 1024);
  CDatenBox* y = Box(L"Y", 1 | 1024);
  Halten(x, k);
  Halten(y, t2);
  Halten(y, mv);
  ASSERT_NE(Zeigen(x, &Application()), nullptr);
  const std::vector<Knoten> expected = {
      {L"[1]: Eins", 1, 1, 0}, {L"  T1", 3, 12, 1},     {L"  K", 3, 12, 2},   {L"  MV", 7, 16, 4},
      {L"  Gruppe", 2, 2, 0},  {L"    T2", 3, 12, 3},   {L"[2]: Zwei", 1, 1, 0}, {L"  T3", 3, 12, 1},
  };
  EXPECT_EQ(BaumInhalt(), expected);
  EXPECT_EQ(Zeilen(), std::vector<std::wstring>{L"[1] K"});
  wchar_t title[128] = {};
  ::GetDlgItemTextW(Fenster(), IDC_GZ_TITEL, title, 128);
  CString path;
  x->PfadName(path);
  EXPECT_EQ(std::wstring(title), std::wstring(path.GetString()));

  // Data no module of the pages shows: only the pages.
  CDatenBox* z = Box(L"Z", 0x40000000);
  Zeigen(z, &Application());
  EXPECT_EQ(BaumInhalt(), (std::vector<Knoten>{{L"[1]: Eins", 1, 1, 0}, {L"[2]: Zwei", 1, 1, 0}}));

  // Built in Rapport mode: one picture for every module, no marks.
  Dialog()->FensterSchliessen();
  Dialog()->RapportModus(true);
  Zeigen(x, &Application());
  Dialog()->RapportModus(false);
  const std::vector<Knoten> inRapport = BaumInhalt();
  ASSERT_EQ(inRapport.size(), expected.size());
  EXPECT_EQ(inRapport[1], (Knoten{L"  T1", 2, 11, 0}));
  EXPECT_EQ(inRapport[3], (Knoten{L"  MV", 2, 11, 0}));
}

// The list shows the box's modules by position code; entries whose module
// is gone or no longer shows the box's data leave the map as it is built.
TEST_F(GraphikZuordnenTest, TheListGoesByPositionCodeAndDropsWhatDoesNotFit) {
  ZweiSeiten();
  CDatenBox* x = Box(L"X", 1);
  Halten(x, t3);
  Halten(x, t1);
  Halten(x, tabelle);
  x->GraphModsZumAendern().SetAt(L"ZZ", nullptr);
  Zeigen(x, &Application());
  EXPECT_EQ(Zeilen(), (std::vector<std::wstring>{L"[1] T1", L"[2] T3"}));
  EXPECT_EQ(x->GraphMods().GetCount(), 2);
  EXPECT_FALSE(Haelt(x, tabelle));
  EXPECT_FALSE(tabelle->UnRegisterGraphModUser(x)) << "no module keeps a box it no longer shows as its user";
  // Choosing a line shows its module in the tree.
  ::SendMessageW(Liste(), LB_SETCURSEL, 1, 0);
  ::SendMessageW(Fenster(), WM_COMMAND, MAKEWPARAM(IDC_GZ_LISTE, LBN_SELCHANGE), reinterpret_cast<LPARAM>(Liste()));
  EXPECT_EQ(TreeView_GetSelection(Baum()), ItemZu(L"T3"));
}

// A text box (one source) moves from the box that held it; adding it again
// changes nothing; a multi-source module is shared.
TEST_F(GraphikZuordnenTest, AddingMovesSingleSourceModulesAndSharesTheOthers) {
  ZweiSeiten();
  CDatenBox* x = Box(L"X", 1 | 1024);
  CDatenBox* y = Box(L"Y", 1 | 1024);
  Halten(y, t2);
  Halten(y, mv);
  t2->SetTextStr(L"von Y");
  Zeigen(x, &Application());
  CFernbedienRecorder recorder(dispatcher);
  Hinzunehmen(L"T2");
  EXPECT_TRUE(Haelt(x, t2));
  EXPECT_FALSE(Haelt(y, t2));
  EXPECT_EQ(std::wstring(t2->GetTextStr().GetString()), L"") << "withdrawn from Y";
  EXPECT_FALSE(t2->UnRegisterGraphModUser(y)) << "Y is no longer its user";
  EXPECT_EQ(TreeView_GetItemState(Baum(), ItemZu(L"T2"), TVIS_STATEIMAGEMASK) >> 12, 2u);
  Hinzunehmen(L"T2");
  Hinzunehmen(L"MV");
  EXPECT_TRUE(Haelt(x, mv));
  EXPECT_TRUE(Haelt(y, mv));
  EXPECT_EQ(Zeilen(), (std::vector<std::wstring>{L"[1] T2", L"[1] MV"}));
  EXPECT_EQ(x->GraphMods().GetCount(), 2);
  // Announced in the user's language with the page's layout name and the
  // module's instance name; the second add of T2 changed nothing.
  EXPECT_EQ(Gemeldet(recorder), (std::vector<std::wstring>{L"GraphMod:OnHinzunehmen|1=Eins|2=T2",
                                                            L"GraphMod:OnHinzunehmen|1=Eins|2=MV"}));
  AfxSetUserDefaultLanguage(kEnglisch);
  recorder.Clear();
  Hinzunehmen(L"T1");
  EXPECT_EQ(Gemeldet(recorder), std::vector<std::wstring>{L"GraphMod:OnShowIn|1=Eins|2=T1"});
  EXPECT_EQ(g_toene, 0);
  EXPECT_EQ(Dialog()->FehlerAnzahl(), 0u);
}

// An order source's box may feed an array visualizer beside other boxes;
// any other box takes it for itself.
TEST_F(GraphikZuordnenTest, AnArrayVisualizerStaysSharedOnlyForAnOrderSource) {
  ZweiSeiten();
  const std::uint32_t sources = array->SupportedDataSource();
  CDatenBox* kurve = Box(L"Kurve", sources);
  CDatenBox* ordnung = Box(L"Ordnung", sources, 3, 35);
  CDatenBox* andere = Box(L"Andere", sources, 3, 36);
  Halten(kurve, array);
  Zeigen(ordnung, &Application());
  EXPECT_EQ(TreeView_GetItemState(Baum(), ItemZu(L"Array"), TVIS_STATEIMAGEMASK) >> 12, 3u);
  Hinzunehmen(L"Array");
  EXPECT_TRUE(Haelt(ordnung, array));
  EXPECT_TRUE(Haelt(kurve, array));
  Zeigen(andere, &Application());
  Hinzunehmen(L"Array");
  EXPECT_TRUE(Haelt(andere, array));
  EXPECT_FALSE(Haelt(kurve, array));
  EXPECT_FALSE(Haelt(ordnung, array));
}

TEST_F(GraphikZuordnenTest, RapportModeNestsAndNeverGoesBelowZero) {
  CGraphikZuordnenDialog* d = Dialog();
  d->RapportModus(false);
  EXPECT_EQ(d->RapportModus(), 0u);
  d->RapportModus(true);
  d->RapportModus(true);
  d->RapportModus(false);
  EXPECT_EQ(d->RapportModus(), 1u);
  d->RapportModus(false);
  EXPECT_EQ(d->RapportModus(), 0u);
}

// Removing through the list withdraws the box's data and forgets the
// module; a remove without a line fails: a beep for the user, the output
// in Rapport mode (a warning, plain when quiet), counted either way.
TEST_F(GraphikZuordnenTest, RemovingAndItsFailures) {
  ZweiSeiten();
  CDatenBox* x = Box(L"X", 1);
  Halten(x, t1);
  Halten(x, t3);
  t1->SetTextStr(L"X");
  Zeigen(x, &Application());
  CFernbedienRecorder recorder(dispatcher);

  EXPECT_EQ(Befehl(L"GraphMod:OnEntfernen", Arg4(L"9")), 1);
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0].text, L"GraphMod-Entfernen gescheitert: kein Grafikmodul selektiert\n");
  EXPECT_EQ(meldungen[0].category, PrWin::General);
  EXPECT_EQ(meldungen[0].style, PrWin::Warning);
  EXPECT_EQ(Dialog()->FehlerAnzahl(), 1u);
  EXPECT_EQ(Dialog()->RapportModus(), 0u);
  root->DatenSeite()->LeiseFehlermeldungen(true);
  EXPECT_EQ(Dialog()->FehlerAnzahl(), 0u) << "quiet restarts the count";
  EXPECT_EQ(Befehl(L"GraphMod:OnRemove", Arg4(L"-1")), 1);
  ASSERT_EQ(meldungen.size(), 2u);
  EXPECT_EQ(meldungen[1].style, PrWin::Plain);
  EXPECT_EQ(root->DatenSeite()->GraphikFehlerAnzahl(), 1u);
  EXPECT_EQ(g_toene, 0);

  EXPECT_EQ(Befehl(L"GraphMod:OnEntfernen", Arg4(L"0")), 1);
  EXPECT_FALSE(Haelt(x, t1));
  EXPECT_FALSE(t1->UnRegisterGraphModUser(x));
  EXPECT_EQ(std::wstring(t1->GetTextStr().GetString()), L"");
  EXPECT_EQ(Zeilen(), std::vector<std::wstring>{L"[2] T3"});
  EXPECT_TRUE(Gemeldet(recorder).empty()) << "nothing is announced in Rapport mode";

  // The user's remove is announced with the line's index.
  AfxSetUserDefaultLanguage(kEnglisch);
  ::SendMessageW(Liste(), LB_SETCURSEL, 0, 0);
  Klicken(IDC_GZ_ENTFERNEN);
  EXPECT_TRUE(Zeilen().empty());
  EXPECT_EQ(x->GraphMods().GetCount(), 0);
  EXPECT_EQ(Gemeldet(recorder), std::vector<std::wstring>{L"GraphMod:OnRemove|4=0"});
  const std::size_t written = meldungen.size();
  Klicken(IDC_GZ_ENTFERNEN);
  EXPECT_EQ(g_toene, 1);
  EXPECT_EQ(meldungen.size(), written) << "outside Rapport mode the user only hears it";
  EXPECT_EQ(Dialog()->FehlerAnzahl(), 2u);
}

// The page by instance or layout name, else "Layout-" and the name; the
// module by its instance name on that page and then in the tree.
TEST_F(GraphikZuordnenTest, TheAddCommandFindsPageAndModule) {
  ZweiSeiten();
  CLayoutViewContainer* drei = Seite(L"Drei");
  drei->SetName(L"Layout-3");
  Modul<CGTextBox>(drei, L"T4");
  CDatenBox* x = Box(L"X", 1);
  Zeigen(x, &Application());
  CFernbedienRecorder recorder(dispatcher);
  EXPECT_EQ(Befehl(L"GraphMod:OnHinzunehmen", FernbedienArgumente(L"3", L"T4")), 1);
  EXPECT_EQ(Zeilen(), std::vector<std::wstring>{L"[3] T4"});
  EXPECT_EQ(Befehl(L"GraphMod:OnShowIn", FernbedienArgumente(L"Eins", L"T1")), 1);
  EXPECT_TRUE(Haelt(x, t1));
  EXPECT_EQ(Befehl(L"GraphMod:OnShowIn", FernbedienArgumente(L"Layout-Zwei", L"T3")), 1);
  EXPECT_TRUE(Haelt(x, t3));
  EXPECT_TRUE(Gemeldet(recorder).empty());
  EXPECT_EQ(Befehl(L"GraphMod:OnHinzunehmen", FernbedienArgumente(L"Vier", L"T1")), 64);
  EXPECT_EQ(Befehl(L"GraphMod:OnHinzunehmen", FernbedienArgumente(L"Eins", L"Tab")), 128)
      << "the table cannot show the data: it is not in the tree";
  EXPECT_TRUE(meldungen.empty());
  // A name the page does not hold fails as a selection without a module.
  EXPECT_EQ(Befehl(L"GraphMod:OnHinzunehmen", FernbedienArgumente(L"Eins", L"Fehlt")), 1);
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0].text, L"GraphMod-Hinzunehmen gescheitert: kein Grafikmodul selektiert Fehlt\n");
  EXPECT_EQ(Dialog()->FehlerAnzahl(), 1u);
  EXPECT_EQ(Dialog()->RapportModus(), 0u);
  EXPECT_EQ(Befehl(L"GraphMod:Frobnicate"), 0);
  EXPECT_EQ(Befehl(L"graphmod:OnOK"), 0);
}

// Without the window every command but Cancel answers 2; Cancel still
// tells the owner.
TEST_F(GraphikZuordnenTest, WithoutTheWindowOnlyCancelRuns) {
  ZweiSeiten();
  CDatenBox* x = Box(L"X", 1);
  Dialog()->RueckrufSetzen(&RueckrufMerken, nullptr);
  Dialog()->Vorgabe(x);
  ASSERT_EQ(Fenster(), nullptr);
  CFernbedienRecorder recorder(dispatcher);
  EXPECT_EQ(Befehl(L"GraphMod:OnHinzunehmen", FernbedienArgumente(L"Eins", L"T1")), 2);
  EXPECT_EQ(Befehl(L"GraphMod:OnOK", Arg4(L"7")), 2);
  EXPECT_EQ(Befehl(L"GraphMod:Close"), 2);
  EXPECT_TRUE(g_rueckrufe.empty());
  EXPECT_EQ(Befehl(L"GraphMod:OnCancel"), 1);
  ASSERT_EQ(g_rueckrufe.size(), 1u);
  EXPECT_EQ(g_rueckrufe[0].code, 2);
  EXPECT_EQ(g_rueckrufe[0].box, x);
  EXPECT_EQ(Dialog()->Box(), nullptr);
  EXPECT_EQ(Gemeldet(recorder), std::vector<std::wstring>{L"GraphMod:OnCancel"});
}

struct CodeFall {
  const wchar_t* text;
  int curve;
  int limit;
};

// OK and Apply from a Rapport carry both colour options in one code.
TEST_F(GraphikZuordnenTest, TheColourCodeOfOkIsReadIntoTheBox) {
  const CodeFall faelle[] = {{L"65539", 3, 1}, {L"2500", 500, 2}, {L"2003", 3, 2}, {L"1001", 1, 1},
                             {L"7", 7, 1},     {L"", 0, 1},       {L"1000", 1000, 1}, {L"196607", -1, 2}};
  ZweiSeiten();
  for (const CodeFall& f : faelle) {
    CDatenBox* x = Box(L"X", 1);
    Dialog()->RueckrufSetzen(&RueckrufMerken, nullptr);
    g_rueckrufe.clear();
    Zeigen(x, &Application());
    EXPECT_EQ(Befehl(L"GraphMod:OnOK", Arg4(f.text)), 1) << f.text;
    EXPECT_EQ(x->KurvenFarbOption(), f.curve) << f.text;
    EXPECT_EQ(x->GrenzFarbOption(), f.limit) << f.text;
    EXPECT_EQ(Fenster(), nullptr) << "OK closes the window";
    EXPECT_FALSE(Dialog()->AufDemSchirm());
    EXPECT_EQ(Dialog()->Box(), nullptr);
    ASSERT_EQ(g_rueckrufe.size(), 1u);
    EXPECT_EQ(g_rueckrufe[0].code, 1);
    EXPECT_EQ(g_rueckrufe[0].box, x);
  }
}

// Every pair the dialog offers comes back from its code as it was.
TEST_F(GraphikZuordnenTest, EveryPairOfOptionsSurvivesItsCode) {
  const std::pair<int, int> pairs[] = {{5, 2}, {-1, 2}, {1500, 1}, {-1, 1}, {0, 1}, {999, 33}, {1000, 2}, {7, 100}};
  for (const auto& [curve, limit] : pairs) {
    int c = 0;
    int l = 0;
    CGraphikZuordnenDialog::FarbCodeLesen(CGraphikZuordnenDialog::FarbCode(curve, limit), c, l);
    EXPECT_EQ(c, curve) << curve << " " << limit;
    EXPECT_EQ(l, limit) << curve << " " << limit;
  }
  EXPECT_EQ(CGraphikZuordnenDialog::FarbCode(5, 2), 2005);
  EXPECT_EQ(CGraphikZuordnenDialog::FarbCode(7, 1), 7);
}

// Apply writes the edits into the box and announces their code; the edits
// keep what they show.
TEST_F(GraphikZuordnenTest, ApplyAnnouncesTheCodeAndKeepsTheEdits) {
  ZweiSeiten();
  CDatenBox* x = Box(L"X", 1);
  Zeigen(x, &Application());
  CFernbedienRecorder recorder(dispatcher);
  ::SetDlgItemInt(Fenster(), IDC_GZ_FARBE, 5, TRUE);
  ::SetDlgItemInt(Fenster(), IDC_GZ_GFARBE, 2, TRUE);
  Klicken(IDC_GZ_ANWENDEN);
  EXPECT_EQ(x->KurvenFarbOption(), 5);
  EXPECT_EQ(x->GrenzFarbOption(), 2);
  EXPECT_EQ(EditZahl(IDC_GZ_FARBE), 5);
  EXPECT_EQ(EditZahl(IDC_GZ_GFARBE), 2);
  ::SetDlgItemInt(Fenster(), IDC_GZ_FARBE, static_cast<UINT>(-1), TRUE);
  Klicken(IDC_GZ_ANWENDEN);
  ::SetDlgItemInt(Fenster(), IDC_GZ_FARBE, 1500, TRUE);
  ::SetDlgItemInt(Fenster(), IDC_GZ_GFARBE, 1, TRUE);
  Klicken(IDC_GZ_ANWENDEN);
  const std::vector<std::wstring> announced = Gemeldet(recorder);
  ASSERT_EQ(announced.size(), 3u);
  EXPECT_EQ(announced[0], L"GraphMod:OnApply|4=2005");
  const std::pair<int, int> expected[] = {{-1, 2}, {1500, 1}};
  for (int i = 0; i < 2; ++i) {
    const std::wstring code = announced[static_cast<std::size_t>(i + 1)].substr(announced[0].find(L"=") + 1);
    int c = 0;
    int l = 0;
    CGraphikZuordnenDialog::FarbCodeLesen(std::stoi(code), c, l);
    EXPECT_EQ(std::make_pair(c, l), expected[i]) << testsupport::W(CString(code.c_str()));
  }
  EXPECT_TRUE(Fenster() != nullptr) << "Apply leaves the window open";
  // From a Rapport Apply is not announced, and the box is forgotten.
  recorder.Clear();
  EXPECT_EQ(Befehl(L"GraphMod:OnApply", Arg4(L"3004")), 1);
  EXPECT_EQ(x->KurvenFarbOption(), 4);
  EXPECT_EQ(x->GrenzFarbOption(), 3);
  EXPECT_TRUE(Gemeldet(recorder).empty());
  EXPECT_EQ(Dialog()->Box(), nullptr);
  Klicken(IDC_GZ_ANWENDEN);
  EXPECT_EQ(x->KurvenFarbOption(), 4) << "a later Apply changes no box";
}

// The swatches and spins offer the colour table: the sea's list, or the
// 33 palette colours without a sea.
TEST_F(GraphikZuordnenTest, TheColourTableComesFromTheSeaOrThePalette) {
  CDatenBox* x = Box(L"X", 1);
  Zeigen(x, nullptr);
  EXPECT_EQ(Dialog()->FarbAnzahl(), 33u);
  EXPECT_EQ(Dialog()->Farbe(5), Farbtabellen::PersoltFarbe(5));
  int low = 0;
  int high = 0;
  ::SendDlgItemMessageW(Fenster(), IDC_GZ_FARBE_SPIN, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                        reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, -1);
  EXPECT_EQ(high, 33);
  ::SendDlgItemMessageW(Fenster(), IDC_GZ_GFARBE_SPIN, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                        reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 33);
  EXPECT_EQ(::SendDlgItemMessageW(Fenster(), IDC_GZ_FARB_COMBO, CB_GETCOUNT, 0, 0), 33);
  EXPECT_EQ(::SendDlgItemMessageW(Fenster(), IDC_GZ_FARB_COMBO, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(::SendDlgItemMessageW(Fenster(), IDC_GZ_GFARB_COMBO, CB_GETCURSEL, 0, 0), 1);
  wchar_t text[16] = {};
  ::SendDlgItemMessageW(Fenster(), IDC_GZ_FARB_COMBO, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::wstring(text), L"007");
  Dialog()->FensterSchliessen();

  CResourceList list(&Application(), L"CurveColors");
  for (int i = 0; i < 6; ++i) {
    CResourceEntry* line = list.AddLineTail();
    line->SetInt(10 * i, 0);
    line->SetInt(20, 1);
    line->SetInt(30, 2);
    line->SetInt(1, 3);
  }
  Zeigen(x, &Application());
  EXPECT_EQ(Dialog()->FarbAnzahl(), 6u);
  EXPECT_EQ(Dialog()->Farbe(5), RGB(50, 20, 30));
  EXPECT_EQ(Dialog()->Farbe(0), Farbtabellen::PersoltFarbe(0)) << "the first four are the system's";
  ::SendDlgItemMessageW(Fenster(), IDC_GZ_GFARBE_SPIN, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                        reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(high, 6);

  // Choosing a swatch sets its option; a spin step moves the swatch along.
  ::SendDlgItemMessageW(Fenster(), IDC_GZ_FARB_COMBO, CB_SETCURSEL, 4, 0);
  ::SendMessageW(Fenster(), WM_COMMAND, MAKEWPARAM(IDC_GZ_FARB_COMBO, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(::GetDlgItem(Fenster(), IDC_GZ_FARB_COMBO)));
  EXPECT_EQ(EditZahl(IDC_GZ_FARBE), 4);
  NMUPDOWN step{};
  step.hdr.hwndFrom = ::GetDlgItem(Fenster(), IDC_GZ_GFARBE_SPIN);
  step.hdr.idFrom = IDC_GZ_GFARBE_SPIN;
  step.hdr.code = UDN_DELTAPOS;
  step.iPos = 1;
  step.iDelta = 1;
  ::SendMessageW(Fenster(), WM_NOTIFY, IDC_GZ_GFARBE_SPIN, reinterpret_cast<LPARAM>(&step));
  EXPECT_EQ(::SendDlgItemMessageW(Fenster(), IDC_GZ_GFARB_COMBO, CB_GETCURSEL, 0, 0), 2);
}

// Modal, as the wizards use it: no dispatcher, no callback; adding in the
// window assigns at once, OK writes the colours and ends with 1.
TEST_F(GraphikZuordnenTest, ModalForOneBox) {
  ZweiSeiten();
  CDatenBox* x = Box(L"X", 1);
  CGraphikZuordnenDialog modal;
  modal.LayoutWurzelSetzen(root->LayoutWurzel());
  modal.Vorgabe(x);
  orvaneltest::CDialogRunner runner;
  bool wasModal = false;
  runner.Then([&](HWND dialog) {
    wasModal = modal.Modal();
    HWND tree = ::GetDlgItem(dialog, IDC_GZ_BAUM);
    TreeView_SelectItem(tree, TreeView_GetNextSibling(tree, TreeView_GetChild(tree, TreeView_GetRoot(tree))));
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_GZ_HINZU, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_GZ_HINZU)));
    ::SetDlgItemInt(dialog, IDC_GZ_FARBE, 6, TRUE);
    uitest::PressButton(dialog, IDOK);
  });
  EXPECT_EQ(modal.DoModal(), IDOK);
  EXPECT_TRUE(runner.AllAnswered());
  EXPECT_TRUE(wasModal);
  EXPECT_FALSE(modal.Modal());
  EXPECT_TRUE(Haelt(x, k)) << "the second module of the first page";
  EXPECT_EQ(x->KurvenFarbOption(), 6);
  EXPECT_EQ(x->GrenzFarbOption(), 1);
  EXPECT_FALSE(modal.AufDemSchirm());
}

// Two layout pages with all four marks, the swatches of options 5 and 2.
TEST_F(GraphikZuordnenTest, PictureOfTheDialog) {
  ZweiSeiten();
  CDatenBox* x = Box(L"Spektrum X", 1 | 1024);
  CDatenBox* y = Box(L"Y", 1 | 1024);
  x->KurvenFarbOptionSetzen(5);
  x->GrenzFarbOptionSetzen(2);
  Halten(x, k);
  Halten(x, t3);
  Halten(y, t2);
  Halten(y, mv);
  HWND window = Zeigen(x, nullptr);
  ASSERT_NE(window, nullptr);
  TreeView_Expand(Baum(), ItemZu(L"Gruppe"), TVE_EXPAND);
  Pumpen();
  CRect outer;
  ::GetWindowRect(window, &outer);
  DibCanvas picture(outer.Width(), outer.Height());
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-graphic-assignment.png"));
  // The middle of each swatch shows its table colour.
  const std::pair<int, COLORREF> swatches[] = {{IDC_GZ_FARB_COMBO, Farbtabellen::PersoltFarbe(5)},
                                               {IDC_GZ_GFARB_COMBO, Farbtabellen::PersoltFarbe(2)}};
  for (const auto& [id, colour] : swatches) {
    CRect combo;
    ::GetWindowRect(::GetDlgItem(window, id), &combo);
    combo.OffsetRect(-outer.left, -outer.top);
    EXPECT_EQ(picture.Pixel(combo.left + 8, combo.CenterPoint().y), colour) << id;
  }
  std::vector<int> marks;
  for (const Knoten& n : BaumInhalt())
    if (n.mark)
      marks.push_back(n.mark);
  EXPECT_EQ(marks, (std::vector<int>{1, 2, 4, 3, 2}));
}

}  // namespace graphikzuordnentest
