// The result browser: its frame in the MDI main frame with the splitter
// sizes kept under its title, the buttons of its tool pane, the tree and
// list events that reach the frame's user, and the list and tree panes on
// their own (the information line's colour, the button, cell events, the
// reservoir of item records).
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>
#include <framework/framework.h>
#include <sivrane/StandaloneFrame.h>
#include <sivrane/XListCtrl.h>

#include <string>
#include <utility>
#include <vector>

#include "gervanti/gervanti.h"
#include "support/DibCanvas.h"
#include "support/TestMainFrame.h"
#include "support/TestPicture.h"
#include "support/ViewHost.h"
#include "GervantiTestSupport.h"

namespace {

// What reached the frame's user, in order.
class BrowserUser : public CStandaloneFrameUser {
public:
  // One call of FrameEreignis; the meaning of daten depends on code.
  struct Ereignis {
    int code;
    unsigned long wert;
    const void* daten;
    std::vector<int> zelle;  // the two integers behind the data of code 1
  };
  void MenueKommando(int a, int b) override { kommandos.emplace_back(a, b); }
  void FrameEreignis(int code, unsigned long wert, const void* daten, const wchar_t* text) override {
    Ereignis e{code, wert, daten, {}};
    // The integers are copied during the call, so the checks need not read through the pointer
    // later. The test for code 1 matters: with code 0 the pointer is a tree item handle and must
    // not be read through.
    if (code == 1 && daten)
      e.zelle = {static_cast<const int*>(daten)[0], static_cast<const int*>(daten)[1]};
    ereignisse.push_back(e);
    // Notes whether a text was passed, not what it says.
    texte.push_back(text != nullptr);
  }
  void MausLDoppelKlick(UINT flags, CPoint punkt, int extra) override {
    doppelklicks.push_back({static_cast<int>(flags), punkt.x, punkt.y, extra});
  }
  std::vector<std::pair<int, int>> kommandos;
  std::vector<Ereignis> ereignisse;
  std::vector<bool> texte;
  std::vector<std::vector<int>> doppelklicks;
};

// Each test gets a fresh store and a real main frame, in which the browser frames open as MDI
// children.
class DiggerFrameTest : public testing::Test {
protected:
  void SetUp() override {
    // The store comes first, since the frames read their splitter sizes from it when they open.
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    main = new uitest::CTestMainFrame;
    ASSERT_TRUE(main->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 1000, 760)));
    uitest::PumpPending();
  }
  void TearDown() override {
    // The application lets go of the main window before it is destroyed, so that it never holds a
    // pointer to a dead window.
    app.m_pMainWnd = nullptr;
    // TearDown also runs after a failed assertion in SetUp, and then main may still be null.
    if (main)
      main->DestroyWindow();
    uitest::PumpPending();
    // The store goes last, because frames write their sizes to it when they end.
    CSeaBase::Cleanup();
  }
  static CResourceSea& Preference() { return *CSeaBase::PreferenceSea(); }
  // A width or height of 0 leaves that size to the store. The result is null when the frame cannot
  // be created.
  CDiggerFrameWnd* Oeffnen(const wchar_t* titel, int breite, int hoehe, CStandaloneFrameUser* user = nullptr) {
    auto* frame = new CDiggerFrameWnd;
    // The user is bound before the window exists, so events during creation can reach it too.
    if (user)
      frame->BitteUmNachricht(user);
    if (!frame->Erzeugen(titel, breite, hoehe))
      return nullptr;
    // A fixed outer size keeps the panes large enough for the splitter sizes used in the tests.
    frame->MoveWindow(10, 10, 900, 640);
    uitest::PumpPending();
    return frame;
  }
  static std::pair<int, int> Groessen(CDiggerFrameWnd* frame) {
    // Starting at -1 shows whether GetSplitterSize really filled in both values.
    std::pair<int, int> g{-1, -1};
    frame->GetSplitterSize(g.first, g.second);
    return g;
  }

  CWinApp app{L"GervantiBrowser"};
  uitest::CTestMainFrame* main = nullptr;
};

// The four openings build on each other. The store is empty, so 100 and 100 apply; then 180 and
// 130 are stored and the caller's 250 replaces just the first; the third frame finds 250 and 130;
// the fourth takes 250 from the store and 160 from the caller.
TEST_F(DiggerFrameTest, SplitterSizesComeFromTheCallerElseFromTheStoreAndAreWrittenAtTheEnd) {
  CDiggerFrameWnd* frame = Oeffnen(L"Results", 0, 0);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Groessen(frame), std::make_pair(100, 100)) << "nothing stored";
  EXPECT_NE(frame->GetListView(), nullptr);
  EXPECT_NE(frame->GetTreeView(), nullptr);
  EXPECT_NE(frame->GetMoasicView(), nullptr);
  EXPECT_TRUE(frame->GetSplitPane(0, 0)->IsKindOf(RUNTIME_CLASS(CDiggerToolView)));
  EXPECT_EQ(uitest::WindowText(frame->m_hWnd), L"Results");
  frame->MDIDestroy();
  // The closing has to be worked through before the store is read.
  uitest::PumpPending();
  // The default -1 tells a missing entry from a stored 100.
  EXPECT_EQ(Preference().LookupGetInt(L"Results-SplitterSizes", 0, -1), 100);
  EXPECT_EQ(Preference().LookupGetInt(L"Results-SplitterSizes", 1, -1), 100);

  // Mind the order of the arguments: here the value stands before the index, while LookupGetInt
  // takes the index before the default.
  Preference().LookupSetInt(L"Results-SplitterSizes", 180, 0);
  Preference().LookupSetInt(L"Results-SplitterSizes", 130, 1);
  frame = Oeffnen(L"Results", 250, 0);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Groessen(frame), std::make_pair(250, 130));
  frame->MDIDestroy();
  uitest::PumpPending();
  EXPECT_EQ(Preference().LookupGetInt(L"Results-SplitterSizes", 0, -1), 250);
  EXPECT_EQ(Preference().LookupGetInt(L"Results-SplitterSizes", 1, -1), 130);

  frame = Oeffnen(L"Results", 0, 0);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Groessen(frame), std::make_pair(250, 130));
  frame->MDIDestroy();
  frame = Oeffnen(L"Results", 0, 160);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(Groessen(frame), std::make_pair(250, 160));
  frame->MDIDestroy();
  uitest::PumpPending();
}

TEST_F(DiggerFrameTest, TheListPaneIsPreparedForTheBrowser) {
  CDiggerFrameWnd* frame = Oeffnen(L"Prepared", 300, 200);
  ASSERT_NE(frame, nullptr);
  CXListView* liste = frame->GetListView();
  EXPECT_EQ(liste->TextFieldHeight(), 20);
  HWND text = ::GetDlgItem(liste->m_hWnd, CXListView::kTextFeldId);
  HWND button = ::GetDlgItem(liste->m_hWnd, CXListView::kButtonId);
  // The style bit is the button's own state; IsWindowVisible would also depend on the windows
  // above it.
  EXPECT_FALSE(::GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) << "no button";
  CRect feld, client;
  ::GetClientRect(text, &feld);
  liste->GetClientRect(&client);
  // Without the button the text field reaches across the whole pane.
  EXPECT_EQ(feld.Width(), client.Width());
  LOGFONTW schrift{};
  // If the field had no font of its own, WM_GETFONT would return null, GetObject would fail and
  // the test would stop here.
  ASSERT_TRUE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(text, WM_GETFONT, 0, 0)), sizeof(schrift), &schrift));
  EXPECT_STREQ(schrift.lfFaceName, L"Times New Roman");
  // The height is positive, so it means the cell height of the font, not the character height.
  EXPECT_EQ(schrift.lfHeight, 18);
  EXPECT_TRUE(schrift.lfItalic);
  EXPECT_EQ(schrift.lfWeight, FW_BOLD);
  frame->MDIDestroy();
  uitest::PumpPending();
}

TEST_F(DiggerFrameTest, PaneActionsReachTheUserAsCommandsAndEvents) {
  BrowserUser user;
  CDiggerFrameWnd* frame = Oeffnen(L"Browser", 250, 150, &user);
  ASSERT_NE(frame, nullptr);

  // The tool pane's two buttons.
  CWnd* werkzeug = frame->GetSplitPane(0, 0);
  for (UINT id : {CDiggerToolView::kHomeId, CDiggerToolView::kSettingsId}) {
    HWND knopf = ::GetDlgItem(werkzeug->m_hWnd, static_cast<int>(id));
    ASSERT_NE(knopf, nullptr);
    // This is the message a clicked button sends to its parent: its id in the low word, the
    // notification in the high word and its window in lParam.
    werkzeug->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(knopf));
  }
  EXPECT_EQ(user.kommandos, (std::vector<std::pair<int, int>>{{0, -1}, {1, -1}}));
  CRect home, settings, pane;
  ::GetWindowRect(::GetDlgItem(werkzeug->m_hWnd, CDiggerToolView::kHomeId), &home);
  ::GetWindowRect(::GetDlgItem(werkzeug->m_hWnd, CDiggerToolView::kSettingsId), &settings);
  werkzeug->GetClientRect(&pane);
  // GetWindowRect gives screen coordinates; the expected rectangles are relative to the pane.
  werkzeug->ScreenToClient(&home);
  werkzeug->ScreenToClient(&settings);
  const int halb = pane.Width() / 2;
  // Each button keeps one pixel of margin inside its half. The first is as high as it is wide
  // unless the pane is lower: a pane of 250 x 150 would give halb = 125 and the rectangle (1, 1,
  // 124, 124).
  EXPECT_EQ(home, CRect(1, 1, halb - 1, std::min(halb, pane.Height()) - 1));
  EXPECT_EQ(settings.left, halb + 1);

  // A change of the tree's selection.
  CXTreeView* baum = frame->GetTreeView();
  HTREEITEM modus = baum->CreateTreeItem(L"Noise forward", nullptr, 4, 5);
  HTREEITEM instrument = baum->CreateTreeItem(L"Order 12", modus, 16, 17);
  baum->GetTreeCtrl().SelectItem(instrument);
  uitest::PumpPending();
  // One event for the selection; creating the two items reported nothing.
  ASSERT_EQ(user.ereignisse.size(), 1u);
  EXPECT_EQ(user.ereignisse[0].code, 0);
  EXPECT_EQ(user.ereignisse[0].wert, 0u);
  // The item handle itself travels as the data pointer.
  EXPECT_EQ(user.ereignisse[0].daten, instrument);
  EXPECT_FALSE(user.texte[0]);
  // The same notification built by hand, to see the value returned for it. It goes to the tree's
  // parent, as a control's notifications do, with the tree's window and id as its sender.
  NMTREEVIEWW meldung{};
  meldung.hdr.hwndFrom = baum->m_hWnd;
  meldung.hdr.idFrom = static_cast<UINT_PTR>(baum->GetDlgCtrlID());
  meldung.hdr.code = TVN_SELCHANGEDW;
  meldung.itemNew.hItem = modus;
  EXPECT_EQ(::SendMessageW(::GetParent(baum->m_hWnd), WM_NOTIFY, meldung.hdr.idFrom, reinterpret_cast<LPARAM>(&meldung)),
            1) << "the notification's result";
  EXPECT_EQ(user.ereignisse.back().daten, modus);

  // A double click on a row of the list.
  CXListCtrl& liste = frame->GetListView()->GetListCtrl();
  liste.InsertColumn(0, L"Defect code", LVCFMT_LEFT, 60);
  liste.InsertColumn(1, L"Description", LVCFMT_LEFT, 120);
  for (int i = 0; i < 3; ++i) {
    liste.InsertItem(i, (L"E" + std::to_wstring(i)).c_str());
    liste.SetItemText(i, 1, L"Noise above limit");
  }
  // The click is aimed at the middle of row 2, column 1, so the expected pair {1, 2} shows that
  // the column comes first.
  CRect zelle;
  ASSERT_TRUE(liste.GetSubItemRect(2, 1, LVIR_BOUNDS, zelle));
  // The tree events are dropped, so the count below covers the double click alone.
  user.ereignisse.clear();
  liste.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(zelle.CenterPoint().x, zelle.CenterPoint().y));
  uitest::PumpPending();
  ASSERT_EQ(user.ereignisse.size(), 1u);
  EXPECT_EQ(user.ereignisse[0].code, 1);
  EXPECT_EQ(user.ereignisse[0].wert, 2u);
  EXPECT_EQ(user.ereignisse[0].zelle, (std::vector<int>{1, 2})) << "{column, row}";
  EXPECT_TRUE(user.doppelklicks.empty()) << "the frame binds no user to the list pane";

  // A picture of the browser with an error list and a mosaic.
  CXListView* listenPane = frame->GetListView();
  listenPane->SetInfoText(L"Gearbox 7 - serial 20261217-0042: n.OK");
  listenPane->SetTextFieldColor(4);
  listenPane->SetAutosizeColumns(true);
  CMosaicView* mosaik = frame->GetMoasicView();
  const wchar_t* modes[] = {L"Run-in", L"Noise fwd", L"Noise rev"};
  // One row of colours for each measured quantity, one entry for each mode.
  const int farben[2][3] = {{3, 23, 27}, {0, 12, 34}};
  // The first two arguments are column and row: row 0 holds the modes, column 0 the quantities,
  // and the stone at (0, 0) is the corner between them.
  mosaik->NeuenSteinSetzen(0, 0, L"Gearbox 7", nullptr, 0, 0, nullptr)->Farbe = 35;
  for (int i = 0; i < 3; ++i)
    mosaik->NeuenSteinSetzen(i + 1, 0, modes[i], nullptr, 4, i, nullptr)->Farbe = 32;
  for (int j = 0; j < 2; ++j) {
    mosaik->NeuenSteinSetzen(0, j + 1, j ? L"RMS" : L"Order 12", nullptr, 16, j, nullptr)->Farbe = 32;
    for (int i = 0; i < 3; ++i)
      mosaik->NeuenSteinSetzen(i + 1, j + 1, L"Rotor 1", L"0.82 mm/s", 14, 0, nullptr)->Farbe = farben[j][i];
  }
  mosaik->ErsteSpalteFixieren(true);
  mosaik->ErsteZeileFixieren(true);
  // The layout is renewed once all stones are set, before the mosaic is painted.
  mosaik->LayoutErneuern();
  uitest::PumpPending();
  CRect fenster;
  frame->GetWindowRect(&fenster);
  // The canvas covers the whole window with its border, so the window's top left corner is the
  // origin for the mosaic too.
  DibCanvas bild(fenster.Width(), fenster.Height());
  PrintWindowWithChildren(frame->m_hWnd, bild.dc.m_hDC);
  // The mosaic is painted into the picture separately, after the windows, so that it lies on top
  // of what they left in its place.
  gvt::MosaikMalen(*mosaik, bild.dc, fenster.TopLeft());
  EXPECT_TRUE(gvt::SavePicture(bild.Bitmap(), L"gervanti-result-browser.png"));

  frame->MDIDestroy();
  uitest::PumpPending();
  // The user outlives the frame and must have been told that it is gone.
  EXPECT_FALSE(user.FrameLebt());
}

// There is nothing to compare: the three handlers must return without a user to call, the tree
// handler even with a null item.
TEST_F(DiggerFrameTest, WithoutUserThePaneActionsGoNowhere) {
  CDiggerFrameWnd* frame = Oeffnen(L"Alone", 200, 120);
  ASSERT_NE(frame, nullptr);
  frame->OnToolPaneButton(0);
  frame->OnTreeItemChanged(nullptr);
  frame->ListViewDblcClickHandler(1, 2);
  frame->MDIDestroy();
  uitest::PumpPending();
}

class XTreeViewTest : public gvt::ViewTest<CXTreeView> {};

TEST_F(XTreeViewTest, ItemsCarryTypeIdAndKeyAndTheirRecordsAreRecycled) {
  const DWORD stil = static_cast<DWORD>(::GetWindowLongW(view->m_hWnd, GWL_STYLE));
  for (DWORD s : {TVS_HASBUTTONS, TVS_HASLINES, TVS_LINESATROOT, TVS_SHOWSELALWAYS, TVS_SINGLEEXPAND})
    EXPECT_EQ(stil & s, s) << std::hex << s;
  HTREEITEM a = view->CreateTreeItem(L"Run-in", nullptr, 4, 5);
  HTREEITEM b = view->CreateTreeItem(L"Order 12", a, 16, 17);
  HTREEITEM c = view->CreateTreeItem(L"Rotor 1", b, 14, 15);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(view->GetTreeCtrl().GetParentItem(c), b);
  int bild = 0, gewaehlt = 0;
  view->GetTreeCtrl().GetItemImage(b, bild, gewaehlt);
  EXPECT_EQ(std::make_pair(bild, gewaehlt), std::make_pair(16, 17));
  EXPECT_EQ(view->GetTreeCtrl().GetItemText(c), CString(L"Rotor 1"));
  EXPECT_EQ(view->AktiveItemData().size(), 3u);

  int typ = 0, id = 0;
  // Type and id come back through the references, the key as a pointer to six integers. Both
  // variables start at 0, so a -1 shows that they were written.
  const int* clavis = view->GetItemClavis(b, typ, id);
  ASSERT_NE(clavis, nullptr);
  EXPECT_EQ(std::make_pair(typ, id), std::make_pair(-1, -1)) << "fresh records are -1";
  EXPECT_EQ(clavis[5], -1);
  const int schluessel[6] = {3, 12, -1, -1, 7, -1};
  view->SetItemData(b, 16, 458764, schluessel);
  clavis = view->GetItemClavis(b, typ, id);
  EXPECT_EQ(std::make_pair(typ, id), std::make_pair(16, 458764));
  EXPECT_EQ(std::vector<int>(clavis, clavis + 6), std::vector<int>(schluessel, schluessel + 6));

  // Deleting b takes c with it; c's record stays in use until the reset.
  CXTreeView::ItemData* datenB = view->GetItemData(b);
  view->DeleteTreeItem(b);
  // Of the three records those of a and c remain in use; b's is the one spare.
  EXPECT_EQ(view->AktiveItemData().size(), 2u);
  EXPECT_EQ(view->ItemDataVorrat(), (std::vector<CXTreeView::ItemData*>{datenB}));
  // This is a copy, so the comparison below is with the state before the second deletion.
  const auto aktiv = view->AktiveItemData();
  view->DeleteTreeItem(b);  // its record went back already
  EXPECT_EQ(view->AktiveItemData(), aktiv);
  // If the record went back twice, two later items could be given the same one.
  EXPECT_EQ(view->ItemDataVorrat().size(), 1u);

  HTREEITEM d = view->CreateTreeItem(L"Noise", nullptr, 4, 5);
  EXPECT_EQ(view->GetItemData(d), datenB) << "the spare record is used again";
  // The record last held type 16 and a key beginning with 3; it must be cleared before it is used
  // again, or the new item would start with b's data.
  EXPECT_EQ(view->GetItemData(d)->Typ, -1);
  EXPECT_EQ(view->GetItemData(d)->Clavis[0], -1);

  view->ResetTreeView();
  EXPECT_EQ(view->GetTreeCtrl().GetCount(), 0u);
  EXPECT_TRUE(view->AktiveItemData().empty());
  // Four items were created but the fourth reused b's record, so three records come back: those of
  // a, c and d.
  EXPECT_EQ(view->ItemDataVorrat().size(), 3u);
}

// A list pane whose hook keeps the check-box clicks of column 2 for itself.
class CHookListView : public CXListView {
  // Lets the framework create the pane from its runtime class, as it does with views.
  DECLARE_DYNCREATE(CHookListView)
public:
  std::vector<std::vector<int>> gefragt;

protected:
  bool OnListFieldEvent(int row, int column, int kind) override {
    // Recorded before the decision, so that events the hook keeps are seen as well.
    gefragt.push_back({row, column, kind});
    // True means the event is dealt with and its handler is not called.
    return kind == Checkbox && column == 2;
  }
};
IMPLEMENT_DYNCREATE(CHookListView, CXListView)

class XListViewTest : public gvt::ViewTest<CHookListView> {
protected:
  HWND TextFeld() const { return ::GetDlgItem(view->m_hWnd, CXListView::kTextFeldId); }
  HWND Knopf() const { return ::GetDlgItem(view->m_hWnd, CXListView::kButtonId); }
  int TextFeldBreite() const {
    CRect r;
    ::GetClientRect(TextFeld(), &r);
    return r.Width();
  }
};

TEST_F(XListViewTest, TheInformationLineShowsTheResultColour) {
  view->SetInfoText(L"Gearbox 7: 2 defects");
  EXPECT_EQ(uitest::WindowText(TextFeld()), L"Gearbox 7: 2 defects");
  view->SetTextFieldColor(9);
  // The index 9 is limited to 6, the highest colour.
  EXPECT_EQ(view->TextFieldColor(), 6u);
  CRect feld;
  ::GetWindowRect(TextFeld(), &feld);
  // The background is none of the expected colours, so a pixel the field did not paint cannot
  // pass.
  DibCanvas bild(feld.Width(), feld.Height(), RGB(255, 0, 255));
  DrawWindowInto(TextFeld(), bild.dc.m_hDC, feld.TopLeft());
  // Read close to the right edge, where the short text does not reach.
  EXPECT_EQ(bild.Pixel(feld.Width() - 3, feld.Height() / 2), RGB(130, 130, 255));
  // All pixels less those of another colour are the ones in the result colour; they must fill more
  // than half of the field.
  EXPECT_GT(feld.Width() * feld.Height() - bild.CountOther(0, 0, feld.Width(), feld.Height(), RGB(130, 130, 255)),
            feld.Width() * feld.Height() / 2);
  view->SetTextFieldColor(1);
  // Without the new background a drawing that did nothing would leave the previous colour to be
  // read.
  bild.Fill(RGB(255, 0, 255));
  DrawWindowInto(TextFeld(), bild.dc.m_hDC, feld.TopLeft());
  EXPECT_EQ(bild.Pixel(feld.Width() - 3, feld.Height() / 2), RGB(130, 255, 130));
  view->SetTextFieldColor(0);
  bild.Fill(RGB(255, 0, 255));
  DrawWindowInto(TextFeld(), bild.dc.m_hDC, feld.TopLeft());
  // Index 0 shows no result colour but the system's button face, which depends on the machine's
  // settings and so is asked for here.
  EXPECT_EQ(bild.Pixel(feld.Width() - 3, feld.Height() / 2), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(XListViewTest, TheButtonSharesTheTopLineUntilItIsRemoved) {
  CRect client;
  view->GetClientRect(&client);
  EXPECT_EQ(view->TextFieldHeight(), 22);
  EXPECT_TRUE(::GetWindowLongW(Knopf(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(uitest::WindowText(Knopf()), L"Settings...");
  // The visible button takes 80 pixels of the top line.
  EXPECT_EQ(TextFeldBreite(), client.Width() - 80);
  view->RemoveButton(true);
  EXPECT_FALSE(::GetWindowLongW(Knopf(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(TextFeldBreite(), client.Width()) << "the text field takes the full width";
  view->RemoveButton(false);
  EXPECT_EQ(TextFeldBreite(), client.Width() - 80);
  view->SetTextFieldHeight(30);
  CRect liste;
  view->GetListCtrl().GetWindowRect(&liste);
  view->ScreenToClient(&liste);
  // The list begins where the text field ends and fills the rest of the pane, so a new field
  // height must also move the list.
  EXPECT_EQ(liste, CRect(0, 30, client.Width(), client.Height()));

  gvt::FrameUser user;
  view->BenutzerAnbinden(&user);
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CXListView::kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(Knopf()));
  // The button arrives as the same command pair as the settings entry of the report view.
  EXPECT_EQ(user.kommandos, (std::vector<std::pair<int, int>>{{-1, -1}}));
}

TEST_F(XListViewTest, CellEventsAskTheHookFirstThenTheirHandler) {
  std::vector<std::vector<int>> gerufen;
  auto handler = [&](int kind) {
    // kind is captured by value because it is a parameter that ends with this call, while the
    // returned handler is kept; gerufen lives for the whole test and is shared.
    return [&gerufen, kind](int row, int column) { gerufen.push_back({kind, row, column}); };
  };
  view->DoppelklickHandler = handler(0);
  view->CheckboxHandler = handler(1);
  view->ComboboxHandler = handler(2);
  view->EditHandler = handler(3);
  view->HyperlinkHandler = handler(4);
  gvt::FrameUser user;
  view->BenutzerAnbinden(&user);

  // In the order of the kinds 1 to 4 that the hook is told.
  const UINT meldungen[] = {WM_XLISTCTRL_CHECKBOX_CLICKED, WM_XLISTCTRL_COMBO_SELECTION, WM_XLISTCTRL_EDIT_END,
                            WM_XLISTCTRL_LINK_CLICKED};
  // The row travels in wParam and the column in lParam.
  for (UINT m : meldungen)
    EXPECT_EQ(view->SendMessage(m, 4, 1), 1) << "always handled";
  // Column 2 is the one the hook keeps; the message still returns 1, but no handler may run.
  EXPECT_EQ(view->SendMessage(WM_XLISTCTRL_CHECKBOX_CLICKED, 5, 2), 1);
  view->SendMessage(WM_XLISTCTRL_ITEM_DBLCLICKED, 6, 3);
  // Six events ask the hook and five reach a handler: {5, 2, 1} is missing from the second list.
  // The hook is told row, column, kind; the handlers' entries put the kind first.
  EXPECT_EQ(view->gefragt, (std::vector<std::vector<int>>{{4, 1, 1}, {4, 1, 2}, {4, 1, 3}, {4, 1, 4}, {5, 2, 1}, {6, 3, 0}}));
  EXPECT_EQ(gerufen, (std::vector<std::vector<int>>{{1, 4, 1}, {2, 4, 1}, {3, 4, 1}, {4, 4, 1}, {0, 6, 3}}))
      << "the hook kept the click in column 2";
  // Of all the messages sent, just the double click is passed on to the user as well.
  ASSERT_EQ(user.punkte.size(), 1u);
  EXPECT_EQ(user.punkte[0], CPoint(3, 6)) << "(column, row)";
  EXPECT_EQ(user.indizes[0], -1);

  // A real click on a check box cell of the list.
  CXListCtrl& liste = view->GetListCtrl();
  liste.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
  liste.InsertColumn(1, L"On", LVCFMT_LEFT, 60);
  liste.InsertItem(0, L"Torque");
  // The check box sits in column 1, which the hook lets through.
  liste.SetCheckbox(0, 1, 0);
  CRect zelle;
  ASSERT_TRUE(liste.GetSubItemRect(0, 1, LVIR_BOUNDS, zelle));
  // Drops the entries of the messages sent by hand, so that the real click stands alone.
  gerufen.clear();
  liste.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(zelle.CenterPoint().x, zelle.CenterPoint().y));
  liste.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(zelle.CenterPoint().x, zelle.CenterPoint().y));
  uitest::PumpPending();
  EXPECT_EQ(gerufen, (std::vector<std::vector<int>>{{1, 0, 1}}));

  // The columns are fitted at once and after every size change.
  const auto breiten = [&] { return liste.GetColumnWidth(0) + liste.GetColumnWidth(1); };
  // Still the widths the columns were inserted with, 100 + 60.
  EXPECT_EQ(breiten(), 160);
  view->SetAutosizeColumns(true);
  CRect vorher, nachher;
  liste.GetClientRect(&vorher);
  const int erst = breiten();
  EXPECT_GT(erst, 300);
  host.SetClientSize(500, 260);
  liste.GetClientRect(&nachher);
  // The differences are compared, not the widths themselves, so the check holds whatever fixed
  // margin the fitting leaves beside the columns.
  EXPECT_EQ(breiten() - erst, nachher.Width() - vorher.Width());
}

}  // namespace
