// The main-frame interface: pane ids from the pool, views connected to
// panes, module views opened in panes at the position their former frame
// stored, and menu commands registered at run time with accelerators.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <set>

#include "FramesTestSupport.h"

namespace {

using frt::CCountingView;

// SetRegistryKey takes the bare name and MFC keeps the settings under Software and that name, so
// both strings must agree or the tests would delete the wrong key.
const wchar_t kMaker[] = L"LumetraSivranePanesTest";
const wchar_t kMakerPath[] = L"Software\\LumetraSivranePanesTest";
constexpr unsigned kBase = CMainFrmInterface::id_base;

// The main frame implements the interface and serves its menu range.
class CServiceFrame : public uitest::CTestMainFrameWith<CMainFrmInterface> {
public:
  using CMainFrmInterface::add_menu_lookup_item;
  using CMainFrmInterface::assign_panes;
  using CMainFrmInterface::dismiss_menu_callbacks;
  using CMainFrmInterface::lookup_item;
  using CMainFrmInterface::menu_elements;
  using CMainFrmInterface::release_orphan_panes;
  // Both ranges must be set alike: the interface hands out ids from first up to but not including
  // end, and the frame passes commands in its own range to OnDynamicCommand. If they differed, a
  // registered id might never reach its callback.
  void SetMenuRange(unsigned first, unsigned end) {
    menu_range(first, end);
    SetDynamicRange(first, end);
  }

protected:
  void OnDynamicCommand(UINT nID) override { menu(nID); }
};

// A library module opens its view the way the modules do.
class CPaneModule : public CStandaloneFrameMigrationHelper {
public:
  // Passes on to the inherited CreatePane. id goes in as the wanted pane id, or -1 for none, and
  // comes out as the one given; pane comes out as the pane that hosts the view. Null means that no
  // view was opened.
  static CView* Open(const wchar_t* name, int& id, CDockableViewPane*& pane,
                     CRuntimeClass* viewClass = RUNTIME_CLASS(CCountingView)) {
    return CreatePane(name, id, pane, viewClass);
  }
};

class DockableViewPane : public frt::MainFrameTest<CServiceFrame> {
protected:
  // Removes what an interrupted run may have left, and selects the test key before the base class
  // sets up the frame, so that the frame starts without stored settings.
  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kMakerPath);
    app.SetRegistryKey(kMaker);
    frt::MainFrameTest<CServiceFrame>::SetUp();
  }
  // The base class goes first, so that settings written while the frame closes are removed too.
  void TearDown() override {
    frt::MainFrameTest<CServiceFrame>::TearDown();
    RegDeleteTreeW(HKEY_CURRENT_USER, kMakerPath);
  }
  // Makes a key without values, along with missing parents; its existence is enough for a pane to
  // count as stored. The handle from GetAppRegistryKey is the caller's to close.
  void MakeKey(const CString& path) {
    HKEY appKey = app.GetAppRegistryKey();
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(appKey, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
    RegCloseKey(appKey);
  }
  bool HasKey(const CString& path) {
    HKEY appKey = app.GetAppRegistryKey();
    HKEY key = nullptr;
    const bool found = RegOpenKeyExW(appKey, path, 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (key)
      RegCloseKey(key);
    RegCloseKey(appKey);
    return found;
  }
  static CString Workspace(const wchar_t* entry, unsigned id) {
    CString path;
    path.Format(L"Workspace\\%s%u", entry, id);
    return path;
  }
  // The MDI client's top-left corner on the screen.
  CPoint ClientOrigin() const {
    // Stored frame positions count from this corner while window rectangles are in screen
    // coordinates, so the floating test adds it to convert.
    POINT origin{0, 0};
    ::ClientToScreen(frame->m_hWndMDIClient, &origin);
    return CPoint(origin);
  }
  int AcceleratorCount() const {
    return frame->m_hAccelTable ? CopyAcceleratorTableW(frame->m_hAccelTable, nullptr, 0) : 0;
  }
};

// assign_panes makes a pane for each stored key within the pool, here offsets 0, 1 and 3, and
// skips 100. A request with -1 then gets the lowest free id, offset 2. A wanted id whose pane
// hosts no view gives back that same pane.
TEST_F(DockableViewPane, PaneIdsRunOnFromTheBaseAndTheStoredPanesKeepTheirs) {
  frame->base_id(kBase);
  for (unsigned id : {kBase, kBase + 1, kBase + 3, kBase + 100})
    MakeKey(Workspace(CMainFrmInterface::reg_entry_basepanes, id));
  frame->assign_panes();
  std::set<unsigned> stored;
  for (const auto& entry : frame->panes())
    stored.insert(entry.first);
  EXPECT_EQ(stored, (std::set<unsigned>{kBase, kBase + 1, kBase + 3})) << "only ids of the pool's range";

  CDockableViewPane* pane = nullptr;
  EXPECT_EQ(frame->register_pane(pane, -1), static_cast<int>(kBase + 2)) << "the first gap";
  EXPECT_EQ(pane, frame->panes().at(kBase + 2));
  std::set<CDockableViewPane*> distinct;
  for (const auto& entry : frame->panes())
    distinct.insert(entry.second);
  EXPECT_EQ(distinct.size(), 4u);

  CDockableViewPane* again = nullptr;
  EXPECT_EQ(frame->register_pane(again, kBase + 3), static_cast<int>(kBase + 3)) << "its pane hosts no view";
  EXPECT_EQ(again, frame->panes().at(kBase + 3));

  // Offsets 0 to 3 are taken by now, so each call has to return the next one, up to max_panes - 1.
  // With the pool full, register_pane returns -1 and leaves its pane argument alone.
  for (unsigned n = 4; n < CMainFrmInterface::max_panes; ++n) {
    CDockableViewPane* next = nullptr;
    ASSERT_EQ(frame->register_pane(next, -1), static_cast<int>(kBase + n));
  }
  CDockableViewPane* full = nullptr;
  EXPECT_EQ(frame->register_pane(full, -1), -1);
  EXPECT_EQ(frame->register_pane(full, static_cast<int>(kBase)), -1) << "even a known id when all are taken";
  EXPECT_EQ(full, nullptr);
}

TEST_F(DockableViewPane, OnlyARegisteredPaneGetsAWindowOfItsOwn) {
  CDockableViewPane loose;
  // Counted before the two failing connections; the same number afterwards shows that neither left
  // a window behind.
  const size_t windows = uitest::CountThreadWindows();
  EXPECT_FALSE(loose.Connect(*new CCountingView, L"Loose")) << "no pane window, no view";
  EXPECT_EQ(loose.m_hWnd, nullptr);
  EXPECT_EQ(loose.View(), nullptr);

  CDockableViewPane* pane = nullptr;
  ASSERT_EQ(frame->register_pane(pane, -1), 0) << "before the base id is set, ids start at 0";
  EXPECT_FALSE(pane->Connect(*new CCountingView, L"Early")) << "no window before the base id is set";
  EXPECT_EQ(pane->m_hWnd, nullptr);
  EXPECT_EQ(uitest::CountThreadWindows(), windows);

  // A pane with a window of its own takes the view into that window.
  ASSERT_TRUE(loose.Create(L"Own", frame, CRect(0, 0, 200, 120), TRUE, 4711,
                           WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
  // On the heap, because a CView deletes itself once its window is destroyed. That happens here
  // through loose.DestroyWindow(), which takes the child window along.
  auto* view = new CCountingView;
  ASSERT_TRUE(loose.Connect(*view, L"Own view"));
  EXPECT_EQ(loose.View(), view);
  EXPECT_EQ(::GetParent(view->m_hWnd), loose.m_hWnd);
  EXPECT_EQ(uitest::WindowText(loose.m_hWnd), L"Own view");
  loose.DestroyWindow();
}

TEST_F(DockableViewPane, AConnectedPaneIsDockedAtTheBottomAndKeepsItsViewSized) {
  frame->base_id(kBase);
  CDockableViewPane* first = nullptr;
  CDockableViewPane* pane = nullptr;
  frame->register_pane(first, -1);
  ASSERT_EQ(frame->register_pane(pane, -1), static_cast<int>(kBase + 1));
  auto* view = new CCountingView;
  ASSERT_TRUE(pane->Connect(*view, L"Spectrum"));
  ASSERT_NE(pane->m_hWnd, nullptr);
  EXPECT_EQ(pane->GetParent(), frame);
  EXPECT_EQ(pane->GetDlgCtrlID(), static_cast<int>(kBase + 1));
  EXPECT_EQ(uitest::WindowText(pane->m_hWnd), L"Spectrum");
  EXPECT_EQ(pane->GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM));
  EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
  EXPECT_EQ(GetWindowLongW(view->m_hWnd, GWL_STYLE) & WS_BORDER, WS_BORDER);

  pane->SetWindowPos(nullptr, 0, 0, 320, 140, SWP_NOZORDER | SWP_NOMOVE);
  CRect client;
  pane->GetClientRect(&client);
  CRect viewRect;
  ::GetWindowRect(view->m_hWnd, &viewRect);
  EXPECT_EQ(viewRect.Size(), client.Size());

  // Offsets 0 and 1 are in use and the wanted pane already has a view, so the lowest free id is
  // given instead.
  CDockableViewPane* other = nullptr;
  EXPECT_EQ(frame->register_pane(other, kBase + 1), static_cast<int>(kBase + 2)) << "its pane hosts a view";
}

TEST_F(DockableViewPane, AModuleViewOpensFloatingWhereItsFrameWasAndOnlyOnce) {
  frame->base_id(kBase);
  // The four numbers are top, left, bottom and right, so they describe the rectangle (10, 20, 210,
  // 120) within the MDI client. The space in the name becomes an underscore in the entry names.
  Store(L"Scope_A-Fensterpos", {20, 10, 120, 210});
  Store(L"Scope_A-FensterposMM", {-1, -1, 0, 0});
  Store(L"Scope_A-Gestalt", {0});
  Preference().LookupSetBool(L"Scope_A-IstOffen", true, 0);

  int id = -1;
  CDockableViewPane* pane = nullptr;
  auto* view = dynamic_cast<CCountingView*>(CPaneModule::Open(L"Scope A", id, pane));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(id, static_cast<int>(kBase));
  EXPECT_EQ(pane, frame->panes().at(kBase));
  EXPECT_EQ(pane->View(), view);
  EXPECT_EQ(view->initialUpdates, 1);
  ASSERT_TRUE(pane->IsFloating());
  CRect floating;
  pane->GetParentMiniFrame()->GetWindowRect(&floating);
  const CPoint origin = ClientOrigin();
  EXPECT_EQ(floating, CRect(10 + origin.x, 20 + origin.y, 210 + origin.x, 120 + origin.y));
  EXPECT_TRUE(pane->IsVisible()) << "its frame was open";
  EXPECT_EQ(Preference().FindEntry(L"Scope_A-Fensterpos"), nullptr) << "taken over";
  EXPECT_TRUE(CStandaloneFrameMigrationHelper::SeaPosition(L"Scope A").IsRectEmpty()) << "taken over once";

  // Nothing is stored under this name, so the pane floats at a default 200 x 100 rectangle and
  // stays hidden until BringWindowToTop shows it.
  int hiddenId = -1;
  CDockableViewPane* hidden = nullptr;
  ASSERT_NE(CPaneModule::Open(L"Scope B", hiddenId, hidden), nullptr);
  EXPECT_EQ(hiddenId, static_cast<int>(kBase + 1));
  ASSERT_TRUE(hidden->IsFloating());
  hidden->GetParentMiniFrame()->GetWindowRect(&floating);
  EXPECT_EQ(floating, CRect(0, 0, 200, 100)) << "no stored position";
  EXPECT_FALSE(hidden->IsVisible()) << "not stored as open";
  CStandaloneFrameMigrationHelper::BringWindowToTop(nullptr, hidden);
  EXPECT_TRUE(hidden->IsVisible());

  EXPECT_TRUE(hidden->Float(CRect(40, 50, 340, 250)));
  hidden->GetParentMiniFrame()->GetWindowRect(&floating);
  EXPECT_EQ(floating, CRect(40, 50, 340, 250));

  int sameId = static_cast<int>(kBase);
  CDockableViewPane* next = nullptr;
  ASSERT_NE(CPaneModule::Open(L"Scope A", sameId, next), nullptr);
  EXPECT_EQ(sameId, static_cast<int>(kBase + 2)) << "the old pane hosts a view already";

  int noView = -1;
  CDockableViewPane* unused = nullptr;
  EXPECT_EQ(CPaneModule::Open(L"Scope C", noView, unused, RUNTIME_CLASS(CMDIChildWnd)), nullptr);
  CDockableViewPane unconnected;
  EXPECT_FALSE(unconnected.Float(CRect()));
}

// Partial lacks its FensterposMM entry, so the rectangle comes back empty although the position
// itself was stored.
TEST_F(DockableViewPane, StoredPositionsAreTakenOverOnlyWhenAllFourKeysWereThere) {
  EXPECT_TRUE(CStandaloneFrameMigrationHelper::SeaPosition(L"Nothing").IsRectEmpty());
  Store(L"Partial-Fensterpos", {20, 10, 120, 210});
  Store(L"Partial-Gestalt", {0});
  Preference().LookupSetBool(L"Partial-IstOffen", true, 0);
  EXPECT_TRUE(CStandaloneFrameMigrationHelper::SeaPosition(L"Partial").IsRectEmpty());
}

// A pane that hosts no view counts as an orphan, so release_orphan_panes has to run after the
// modules have claimed their stored ids. Claiming kBase + 1 leaves kBase as the orphan, and both
// of its keys go.
TEST_F(DockableViewPane, OrphanPanesAreForgottenAndClaimedOnesKept) {
  frame->base_id(kBase);
  for (unsigned id : {kBase, kBase + 1}) {
    MakeKey(Workspace(CMainFrmInterface::reg_entry_basepanes, id));
    // RegDeleteKey refuses a key that has subkeys, so with Inner in place the removal has to
    // delete the whole tree.
    MakeKey(Workspace(CMainFrmInterface::reg_entry_panes, id) + L"\\Inner");
  }
  frame->assign_panes();
  int id = static_cast<int>(kBase + 1);
  CDockableViewPane* pane = nullptr;
  ASSERT_NE(CPaneModule::Open(L"Claimed", id, pane), nullptr);
  EXPECT_EQ(id, static_cast<int>(kBase + 1)) << "the stored pane's id";
  frame->release_orphan_panes();
  EXPECT_FALSE(HasKey(Workspace(CMainFrmInterface::reg_entry_basepanes, kBase)));
  EXPECT_FALSE(HasKey(Workspace(CMainFrmInterface::reg_entry_panes, kBase)));
  EXPECT_TRUE(HasKey(Workspace(CMainFrmInterface::reg_entry_basepanes, kBase + 1)));
  EXPECT_TRUE(HasKey(Workspace(CMainFrmInterface::reg_entry_panes, kBase + 1) + L"\\Inner"));
}

TEST_F(DockableViewPane, MenuCommandsTakeTheLowestFreeIdsAndTheirAccelerators) {
  std::vector<int> ran;
  // Makes a callback that appends n to ran. It holds ran by reference, so the frame must not run
  // it after this test body has ended.
  auto note = [&ran](int n) { return [&ran, n] { ran.push_back(n); }; };
  EXPECT_EQ(frame->register_menu(1, L"Before", note(0), VK_F8, FVIRTKEY), -1) << "no range yet";

  frame->SetMenuRange(50000, 50003);
  // The frame may have accelerators of its own, so the checks count changes from here and not
  // totals.
  const int before = AcceleratorCount();
  EXPECT_EQ(frame->register_menu(1, L"Scope", note(1), VK_F9, FVIRTKEY), 50000);
  EXPECT_EQ(AcceleratorCount(), before + 1);
  EXPECT_EQ(frame->register_menu(1, L"Spectrum", note(2), 0, 0), 50001);
  EXPECT_EQ(AcceleratorCount(), before + 1) << "key 0: no accelerator";
  EXPECT_EQ(frame->register_menu(2, L"Lamp", note(3), 0, 0), 50002);
  EXPECT_EQ(frame->register_menu(2, L"Full", note(4), 0, 0), -1) << "the range is used up";
  EXPECT_EQ(frame->menu_elements().count(1), 2u);
  EXPECT_EQ(frame->menu_elements().count(2), 1u);

  // A high word of 0 marks the command as coming from a menu. It passes through OnDynamicCommand
  // to the callback registered as 50001, which records 2.
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(50001, 0), 0);
  EXPECT_EQ(ran, (std::vector<int>{2}));

  EXPECT_TRUE(frame->release_menu(50001));
  EXPECT_EQ(AcceleratorCount(), before + 1) << "it had no accelerator";
  EXPECT_FALSE(frame->release_menu(50001));
  EXPECT_FALSE(frame->release_menu(12345));
  EXPECT_FALSE(frame->release_menu(-1));
  EXPECT_EQ(frame->menu_elements().count(1), 1u);
  EXPECT_EQ(frame->register_menu(3, L"Again", note(5), 0, 0), 50001) << "the lowest free id";

  EXPECT_TRUE(frame->release_menu(50000));
  EXPECT_EQ(AcceleratorCount(), before);
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(50000, 0), 0);
  EXPECT_EQ(ran, (std::vector<int>{2})) << "released";

  // 50002 is still registered up to here, so sending it below shows that its callback is gone, and
  // with it the reference to the local ran.
  frame->dismiss_menu_callbacks();
  EXPECT_TRUE(frame->menu_elements().empty());
  frame->SendMessage(WM_COMMAND, MAKEWPARAM(50002, 0), 0);
  EXPECT_EQ(ran, (std::vector<int>{2}));
  EXPECT_EQ(frame->lookup_item(nullptr), -1);
}

class WithoutInterface : public frt::MainFrameTest<uitest::CTestMainFrame> {};

// This main frame doesn't implement CMainFrmInterface, so there is nothing to ask for a pane: the
// call returns null and leaves id and pane as passed in.
TEST_F(WithoutInterface, NoPaneCanBeOpened) {
  int id = -1;
  CDockableViewPane* pane = nullptr;
  EXPECT_EQ(CPaneModule::Open(L"Scope", id, pane), nullptr);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(pane, nullptr);
}

}  // namespace
