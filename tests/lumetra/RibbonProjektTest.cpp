// The frame's ribbon commands against the real root of the sample project:
// the layout and Rapport boxes, the Rapport button and its question, the
// limit buttons and the commands of the measurement list. The panes are
// still the program's stand-ins and are observed through their records.
#include <gtest/gtest.h>

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <orvanel/archive/GtrArchivLumetraPSheet.h>
#include <orvanel/layouts/GtrArLuLayouts.h>
#include <orvanel/rapport/GtrArLuRapport.h>
#include <orvanel/rapport/Rapport.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "LumetraTestSupport.h"
#include "lumetra/MesslistenExport.h"
#include "resource.h"

namespace lumetratest {

namespace {

struct RootCall {
  std::wstring call;
  int number;
  std::intptr_t data;  // an external command's data: the value or the pointed-to number
};

}  // namespace

class LumetraRibbonProjectTest : public testing::Test {
protected:
  void SetUp() override {
    run = std::make_unique<CAppRun<>>(Quoted(copy.Base()) + L" " + Quoted(copy.Archive()));
    ASSERT_TRUE(run->started);
    ASSERT_NE(Root(), nullptr);
    CMainFrame::SetWurzelBeobachter([this](const wchar_t* call, std::uint32_t code, const void* data, const wchar_t*) {
      const int number = static_cast<int>(code);
      std::intptr_t value = reinterpret_cast<std::intptr_t>(data);
      if (std::wstring(call) == L"OnExternesKommando" && number == 51 && data)
        value = *static_cast<const int*>(data);
      calls.push_back({call, number, value});
    });
  }
  void TearDown() override {
    CMainFrame::SetWurzelBeobachter(nullptr);
    CMainFrame::SetAbbruchFrage(nullptr);
    run.reset();
  }
  CMainFrame* Frame() { return run->app.MainFrame(); }
  CGtrArchivLumetra* Root() { return run->app.Root(); }
  CMFCRibbonComboBox* Box(UINT id) { return Frame()->RibbonAccessor().FindComboBox(id); }
  void Command(UINT id) {
    Frame()->SendMessage(WM_COMMAND, id);
    uitest::PumpPending();
  }
  void Update() { Frame()->RibbonBar().OnUpdateCmdUI(Frame(), FALSE); }
  CLayoutViewContainer* Layout(const wchar_t* name) {
    auto* sea = new CResourceSea;
    sea->LookupSetString(L"LayoutName", name);
    return Root()->LayoutSeite()->SeiteAusSeeAnlegen(sea);
  }
  static bool Open(CLayoutViewContainer* page) { return page->Frame() && page->View(); }
  std::vector<std::wstring> Items(UINT id) {
    std::vector<std::wstring> items;
    CMFCRibbonComboBox* box = Box(id);
    for (int i = 0; i < static_cast<int>(box->GetCount()); ++i)
      items.push_back(std::wstring(box->GetItem(i)) + L"(" +
                      std::to_wstring(static_cast<int>(static_cast<std::intptr_t>(box->GetItemData(i)))) + L")");
    return items;
  }
  std::wstring SelectedText(UINT id) {
    CMFCRibbonComboBox* box = Box(id);
    return box->GetCurSel() < 0 ? L"<none>" : box->GetItem(box->GetCurSel());
  }
  bool Called(const wchar_t* call, int number) const {
    for (const RootCall& c : calls)
      if (c.call == call && c.number == number)
        return true;
    return false;
  }

  CProfileGuard profile;
  CSampleCopy copy;
  std::unique_ptr<CAppRun<>> run;
  std::vector<RootCall> calls;
};

TEST_F(LumetraRibbonProjectTest, TheLayoutBoxListsThePagesWithAllPagesAndOpensTheSelectedOne) {
  // The sample has no layouts: the box stays empty, without the all-pages
  // item, and "Open selected page" opens all pages.
  EXPECT_TRUE(Items(3077).empty());
  EXPECT_EQ(Frame()->SelectedLayout(), -1);
  Command(1001);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].call, L"AlleLayoutsOeffnen");

  CLayoutViewContainer* a = Layout(L"A");
  CLayoutViewContainer* b = Layout(L"B");
  ASSERT_TRUE(a && b);
  CGtrArchivLumetra::NamenListe listed;
  ASSERT_TRUE(Root()->LayoutsAuflisten(listed));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1].second, 2);
  Frame()->UpdateRibbonLists();
  EXPECT_EQ(Items(3077), (std::vector<std::wstring>{L"A(1)", L"B(2)", L"(\u2013 all pages \u2013)(-1)"}));
  EXPECT_EQ(Frame()->SelectedLayout(), 1);
  EXPECT_EQ(SelectedText(3077), L"A");

  calls.clear();
  Command(1001);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].call, L"LayoutOeffnen");
  EXPECT_EQ(calls[0].number, 1);
  EXPECT_TRUE(Open(a));
  EXPECT_FALSE(Open(b));

  // The user picks "all pages": the command stores -1; cleaning the
  // selected page then cleans them all.
  Box(3077)->SelectItem(2);
  Command(3077);
  EXPECT_EQ(Frame()->SelectedLayout(), -1);
  calls.clear();
  Command(1004);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].call, L"AlleSeitenWischen");
  Box(3077)->SelectItem(1);
  Command(3077);
  calls.clear();
  Command(1004);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].call, L"LayoutWischen");
  EXPECT_EQ(calls[0].number, 2);

  // A stored number that no item carries: no selection, and the page
  // command reads the box again and opens all pages.
  Frame()->SetSelectedLayout(7);
  Frame()->UpdateRibbonLists();
  EXPECT_EQ(SelectedText(3077), L"<none>");
  calls.clear();
  Command(1001);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].call, L"AlleLayoutsOeffnen");
  EXPECT_TRUE(Open(b));
  EXPECT_EQ(Frame()->SelectedLayout(), -1);

  // "Close all pages" closes them and the data views.
  calls.clear();
  Command(1006);
  EXPECT_TRUE(Called(L"AlleLayoutsSchliessen", -1));
  EXPECT_FALSE(Open(a));
  EXPECT_FALSE(Open(b));
  calls.clear();
  Command(1005);
  EXPECT_TRUE(Called(L"AlleSeitenWischen", -1));
}

TEST_F(LumetraRibbonProjectTest, TheRapportButtonAsksFirstAndStartsTheSelectedRapport) {
  CRapportListe& store = Root()->RapportSeite()->Speicher().m_Liste;
  store.NeuerRapport(L"Daily");
  const int nightly = store.NeuerRapport(L"Nightly")->m_Nummer;
  Frame()->UpdateRibbonLists();
  ASSERT_EQ(Items(3082).size(), 2u);  // no all-Rapports item
  EXPECT_EQ(SelectedText(3082), L"Daily");
  Box(3082)->SelectItem(1);
  Command(3082);
  EXPECT_EQ(Frame()->SelectedRapport(), nightly);

  int asked = 0;
  CMainFrame::SetAbbruchFrage([&](CGtrArchivLumetra&) {
    ++asked;
    return IDYES;  // a Rapport runs and shall go on
  });
  Command(1003);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(Called(L"OnExternesKommando", 51));

  CMainFrame::SetAbbruchFrage([&](CGtrArchivLumetra&) {
    ++asked;
    return IDNO;  // none runs
  });
  Command(1003);
  EXPECT_EQ(asked, 2);
  ASSERT_TRUE(Called(L"OnExternesKommando", 51));
  for (const RootCall& c : calls) {
    if (c.number == 51) {
      EXPECT_EQ(c.data, nightly);
    }
  }

  // The root's run notifications turn the button into its cancel form and back.
  CMFCRibbonButton* start = Frame()->RibbonAccessor().FindButton(1003);
  run->app.NotifyRapportStarted();
  EXPECT_EQ(std::wstring(start->GetText()), L"Cancel Rapport");
  EXPECT_EQ(start->GetImageIndex(TRUE), 20);
  run->app.NotifyRapportFinished();
  EXPECT_EQ(std::wstring(start->GetText()), L"Start Rapport");
  EXPECT_EQ(start->GetImageIndex(TRUE), 18);
}

TEST_F(LumetraRibbonProjectTest, TheLimitButtonsSetTheModeAndTickWhatTheRootAnswers) {
  EXPECT_EQ(run->app.m_viewSettings.showLimits, 1);
  const struct {
    UINT command;
    int mode;
  } cases[] = {{3069, 2}, {3067, 0}, {3071, 1}};
  for (const auto& c : cases) {
    calls.clear();
    Command(c.command);
    EXPECT_EQ(run->app.m_viewSettings.showLimits, c.mode);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].number, 31);
    EXPECT_EQ(calls[0].data, c.mode);
    EXPECT_EQ(Root()->OnExternesKommando(31, nullptr, L"Get", nullptr), c.mode);
    Update();
    for (UINT id : {3067u, 3069u, 3071u})
      EXPECT_EQ(Frame()->RibbonBar().FindByID(id)->IsChecked() != FALSE, id == c.command) << c.command << " " << id;
  }
  // The ticks follow the root's answer, not the stored mode.
  Root()->OnExternesKommando(31, reinterpret_cast<const void*>(std::intptr_t{2}), L"Set", nullptr);
  Update();
  EXPECT_TRUE(Frame()->RibbonBar().FindByID(3069)->IsChecked());
  EXPECT_FALSE(Frame()->RibbonBar().FindByID(3071)->IsChecked());
  EXPECT_FALSE(Frame()->RibbonBar().FindByID(3071)->IsDisabled());

  calls.clear();
  Command(3076);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].number, 32);
}

TEST_F(LumetraRibbonProjectTest, TheListCommandsNeedTheVisibleListAndMeasurements) {
  ASSERT_EQ(Root()->Messungen().Anzahl(), 3u);
  CMessungenListePane& list = Frame()->MessungenListe();
  for (UINT id : {3140u, 3155u, 3171u, 3177u, 3180u, 3163u})
    EXPECT_TRUE(UpdateOf(Frame(), id).enabled) << id;
  // The copy says so in a box; the save asks for its file (cancelled here).
  AfxSetMessageBoxSuppressed(true);
  Command(3140);
  const std::vector<AFX_MESSAGEBOX_RECORD> copied = AfxGetMessageBoxRecord();
  AfxSetMessageBoxSuppressed(false);
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_EQ(copied[0].text, L"List of measurement copied to Clipboard.");
  EXPECT_EQ(copied[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  {
    uitest::WhenShown cancel(uitest::kDialogClass, [](HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    Command(3171);
    EXPECT_TRUE(cancel.Fired());
  }
  EXPECT_EQ(list.Kopiert(), 1);
  EXPECT_EQ(list.Gespeichert(), 1);
  ASSERT_NE(list.Export(), nullptr);
  EXPECT_EQ(list.Export()->Spalten(), (std::set<int>{0, 1, 2, 4, 9}));

  // Marked to the top: the collection sorts its marked ones first and the
  // list is filled again.
  CMessungReferenz* third = Root()->Messungen().Messung(2);
  third->Markieren(true);
  const int fillings = list.Fuellungen();
  Command(3177);
  EXPECT_EQ(Root()->Messungen().Messung(0), third);
  EXPECT_EQ(list.Fuellungen(), fillings + 1);

  Command(3180);
  EXPECT_EQ(Frame()->FilterDialog().Messungen(), &Root()->Messungen());
  EXPECT_TRUE(Frame()->FilterDialog().Gezeigt());
  Frame()->FilterDialog().Schliessen();

  // The group manager: shown by 3178, and the update ticks it.
  Command(3178);
  EXPECT_TRUE(Root()->GruppenVerwalterSichtbar());
  EXPECT_TRUE(UpdateOf(Frame(), 3178).checked);
  Root()->ZeigeGruppenVerwalter(false);

  // The quick data view asks the content tree pane.
  Update();
  EXPECT_TRUE(Frame()->RibbonBar().FindByID(3085)->IsDisabled());
  {
    // A data leaf of the sample's tree: its box holds the references.
    CPaneTreeCtrl& tree = Frame()->Inhaltsbaum().Baum();
    std::list<HTREEITEM> items;
    tree.CollectAllItems(items, tree.GetRootItem());
    for (HTREEITEM item : items)
      if (tree.GetItemType(item) >= 2 && !tree.ItemHasChildren(item)) {
        tree.SelectItem(item);
        break;
      }
    ASSERT_NE(Frame()->Inhaltsbaum().SelektierteBox(), nullptr);
  }
  Update();  // 3085 stands under "Start", which is shown
  EXPECT_FALSE(Frame()->RibbonBar().FindByID(3085)->IsDisabled());
  Command(3085);
  EXPECT_EQ(Frame()->Inhaltsbaum().Schnellansichten(), 1);

  // Hidden list: its commands are disabled, and the export does nothing.
  list.ShowPane(FALSE, FALSE, FALSE);
  for (UINT id : {3140u, 3155u, 3171u, 3177u, 3180u})
    EXPECT_FALSE(UpdateOf(Frame(), id).enabled) << id;
  EXPECT_TRUE(UpdateOf(Frame(), 3163).enabled);
  AfxSetMessageBoxAnswers({IDCANCEL});
  list.SelektionSetzen({third->MRefId()});
  const size_t boxes = AfxGetMessageBoxRecord().size();
  Command(3155);
  EXPECT_EQ(AfxGetMessageBoxRecord().size(), boxes);

  // Without measurements the workspace cannot be saved.
  list.ShowPane(TRUE, FALSE, FALSE);
  Root()->AlleArchiveEntfernen();
  uitest::PumpPending();
  EXPECT_EQ(Root()->Messungen().Anzahl(), 0u);
  EXPECT_TRUE(list.IsVisible());
  for (UINT id : {3140u, 3163u, 3177u})
    EXPECT_FALSE(UpdateOf(Frame(), id).enabled) << id;
}

TEST_F(LumetraRibbonProjectTest, TheRapportEditorOpensTheSheetOnItsRapportPage) {
  Root()->DialogSchliessen();
  uitest::PumpPending();
  EXPECT_FALSE(UpdateOf(Frame(), 3073).checked);
  Command(3073);
  ASSERT_TRUE(Root()->DialogIstOffen());
  EXPECT_EQ(Root()->Sheet()->GetActivePage(), static_cast<CPropertyPage*>(Root()->RapportSeite()));
  EXPECT_TRUE(UpdateOf(Frame(), 3073).checked);
}

// Saving the project's settings shows on "Save project" whether the root
// still holds changes.
TEST_F(LumetraRibbonProjectTest, SavingTheSettingsSetsTheSavePictures) {
  CMFCRibbonButton* save = Frame()->RibbonAccessor().FindButton(57603);
  ASSERT_NE(save, nullptr);
  Root()->SetProjectModified();
  ASSERT_TRUE(Root()->GetProjectModified());
  Frame()->SaveProjectSettings(Root()->ApplicationSea());
  EXPECT_EQ(save->GetImageIndex(TRUE), 23);
  EXPECT_EQ(save->GetImageIndex(FALSE), 29);
}

}  // namespace lumetratest
