// The ribbon bar built from a description shaped like the program's: its
// structure and look-ups, commands posted to the frame, idle updates,
// tooltips, its place above panes and the MDI client, narrow frames, and
// repaints that leave nothing behind.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/FixtureIds.h"
#include "support/DibCanvas.h"
#include "support/Printers.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

using RK = RibbonElementKind;

// The program's ribbon in small: three tabs, the panels of "Start" with
// their elements, and 3001 once more under "Tools".
constexpr RibbonElementDesc kRibbonMeasurements[] = {
    {.kind = RK::LargeButton, .id = 3001, .text = L"Extended Controls", .largeImage = 0},
    {.kind = RK::Button, .id = 57601, .text = L"Load Archives", .smallImage = 1},
    {.kind = RK::Button, .id = 3007, .text = L"Load Folder", .smallImage = 2},
    {.kind = RK::Button, .id = 3006, .text = L"Load from Server", .smallImage = 3},
    {.kind = RK::Button, .id = 3037, .text = L"Simple Query", .smallImage = 4},
    {.kind = RK::LargeButton, .id = 57600, .text = L"Unload all", .largeImage = 5},
};
// Neighbours with the same group number become one group element. The three limit buttons count as
// one, so these eight entries give six top-level elements, with the group at index 2.
constexpr RibbonElementDesc kRibbonDisplay[] = {
    {.kind = RK::Button, .id = 3076, .text = L"Refresh Display"},
    {.kind = RK::Label, .text = L"Show limit curves:"},
    {.kind = RK::Button, .id = 3067, .text = L"No limits", .smallImage = 6, .group = 1},
    {.kind = RK::Button, .id = 3069, .text = L"Last limit", .smallImage = 7, .group = 1},
    {.kind = RK::Button, .id = 3071, .text = L"All limits", .smallImage = 8, .group = 1},
    {.kind = RK::Button, .id = 3085, .text = L"Quick Data View", .smallImage = 9},
    {.kind = RK::Button, .id = 57650, .text = L"Arrange Windows", .smallImage = 10},
    {.kind = RK::Button, .id = 57651, .text = L"Tile Windows", .smallImage = 11},
};
// separatorBefore adds an element of its own before 3164. The seven buttons become eight elements,
// with the separator at index 4.
constexpr RibbonElementDesc kRibbonLayoutPages[] = {
    {.kind = RK::Button, .id = 1001, .text = L"Open selected page", .smallImage = 12},
    {.kind = RK::Button, .id = 1005, .text = L"Clean all pages", .smallImage = 13},
    {.kind = RK::Button, .id = 1004, .text = L"Clean selected page", .smallImage = 14},
    {.kind = RK::Button, .id = 1006, .text = L"Close all pages", .smallImage = 15},
    {.kind = RK::Button, .id = 3164, .text = L"Zoom in", .smallImage = 16, .separatorBefore = true},
    {.kind = RK::Button, .id = 3165, .text = L"Zoom auto", .smallImage = 17},
    {.kind = RK::Button, .id = 3166, .text = L"Zoom out", .smallImage = 18},
};
// The keyTip is what GetKeys must answer for 1003. Its large picture 18 is the starting value in
// the test that changes pictures at run time.
constexpr RibbonElementDesc kRibbonRapports[] = {
    {.kind = RK::Button, .id = 3073, .text = L"Rapport Editor", .smallImage = 19},
    {.kind = RK::LargeButton, .id = 1003, .text = L"Start Rapport", .largeImage = 18, .keyTip = L"R"},
};
constexpr RibbonPanelDesc kRibbonStart[] = {
    {L"Measurements", kRibbonMeasurements},
    {L"Display", kRibbonDisplay},
    {L"Layout Pages", kRibbonLayoutPages},
    {L"Rapports", kRibbonRapports},
};
// 3001 repeats the button under "Start", so a search by id finds two elements and has to keep the
// order of the categories.
constexpr RibbonElementDesc kRibbonToolbox[] = {
    {.kind = RK::Button, .id = 3003, .text = L"Show Archive Structure", .smallImage = 0},
    {.kind = RK::Button, .id = 3004, .text = L"Graphics Module Tree", .smallImage = 1},
    {.kind = RK::Button, .id = 3024, .text = L"Archive Content Comparison", .smallImage = 2},
    {.kind = RK::LargeButton, .id = 3001, .text = L"Extended Controls", .largeImage = 0},
};
constexpr RibbonElementDesc kRibbonList[] = {
    {.kind = RK::Button, .id = 3140, .text = L"Copy to clipboard", .smallImage = 3},
    {.kind = RK::Button, .id = 3171, .text = L"Save list to file", .smallImage = 4},
    {.kind = RK::Button, .id = 3155, .text = L"Export rdt file", .smallImage = 5, .separatorBefore = true},
};
constexpr RibbonPanelDesc kRibbonTools[] = {
    {L"Toolbox", kRibbonToolbox},
    {L"List of Measurements", kRibbonList},
};
// The label is element 0, the two buttons of group 2 are element 1, and the separator before 3090
// is element 2.
constexpr RibbonElementDesc kRibbonServer[] = {
    {.kind = RK::Label, .text = L"Connect to server using:"},
    {.kind = RK::Button, .id = 3136, .text = L"Ostrel", .group = 2},
    {.kind = RK::Button, .id = 3137, .text = L"SQL Server", .group = 2},
    {.kind = RK::Button, .id = 3090, .text = L"Korvan Ostrel", .separatorBefore = true},
};
// 3142 has an update handler of its own in the frame, so its check can be switched from a test
// through tabbedChecked.
constexpr RibbonElementDesc kRibbonFeatures[] = {
    {.kind = RK::CheckBox, .id = 3142, .text = L"Use tabbed window style"},
    {.kind = RK::CheckBox, .id = 3035, .text = L"Use only main monitor"},
};
constexpr RibbonPanelDesc kRibbonSetup[] = {
    {L"Server Setup", kRibbonServer},
    {L"Features", kRibbonFeatures},
};
// "Setup" names no picture strips, and accordingly its elements give no image index. It covers a
// category that shows text alone.
constexpr RibbonCategoryDesc kRibbonCategories[] = {
    {L"Start", IDB_FX_RIBBON_SMALL, IDB_FX_RIBBON_LARGE, RGB(255, 0, 255), kRibbonStart},
    {L"Tools", IDB_FX_RIBBON_SMALL, IDB_FX_RIBBON_LARGE, RGB(255, 0, 255), kRibbonTools},
    {L"Setup", 0, 0, RGB(255, 0, 255), kRibbonSetup},
};
constexpr RibbonBarDesc kRibbonDescription{kRibbonCategories};

const UINT kRibbonToolBarPane = 0xE801;
const UINT kRibbonLeftPane = 0x7100;

// A main frame with a toolbar and a docked pane made before its ribbon;
// every command is counted, 3076 and 3142 have update handlers.
class CRibbonFrame : public CMDIFrameWndEx {
public:
  CMFCRibbonBar m_wndRibbonBar;
  CMFCToolBar m_toolBar;
  CDockablePane m_pane;
  std::vector<UINT> commands;
  // Both flags are read by the update handlers, so a change shows in the ribbon after the next
  // Idle(). refreshEnabled also decides whether a 3076 that is already on its way to the frame
  // still runs.
  BOOL refreshEnabled = TRUE;
  BOOL tabbedChecked = FALSE;

protected:
  // The ribbon is made last here although it must end up on top, so the test of its place shows
  // that the order of creation does not decide it. A failure at any step returns -1, which makes
  // Create fail and leaves RibbonApp::created false.
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWndEx::OnCreate(lpCreateStruct) == -1)
      return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, AFX_DEFAULT_TOOLBAR_STYLE, CRect(1, 1, 1, 1), kRibbonToolBarPane) ||
        !m_toolBar.LoadToolBar(IDR_FX_TOOLBAR, 0, 0, TRUE, 0, 0, IDB_FX_TOOLBAR_HOT))
      return -1;
    if (!m_pane.Create(L"Content", this, CRect(0, 0, 160, 200), TRUE, kRibbonLeftPane,
                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT))
      return -1;
    if (!m_wndRibbonBar.Create(this) || !m_wndRibbonBar.LoadFromDescription(kRibbonDescription))
      return -1;
    return 0;
  }
  // The range ends at 0xEFFF, so 0xF000 is the first id without a handler; the test of elements
  // without a handler uses exactly that one.
  void OnCommandRange(UINT id) { commands.push_back(id); }
  // Wider than the null driver's screen, as the pictures ask.
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CMDIFrameWndEx::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMaxTrackSize = CPoint(4000, 4000);
    lpMMI->ptMaxSize = CPoint(4000, 4000);
  }
  void OnUpdateRefresh(CCmdUI* pCmdUI) { pCmdUI->Enable(refreshEnabled); }
  void OnUpdateTabbed(CCmdUI* pCmdUI) { pCmdUI->SetCheck(tabbedChecked); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRibbonFrame, CMDIFrameWndEx)
  ON_WM_CREATE()
  ON_WM_GETMINMAXINFO()
  ON_COMMAND_RANGE(1000, 0xEFFF, OnCommandRange)
  ON_UPDATE_COMMAND_UI(3076, OnUpdateRefresh)
  ON_UPDATE_COMMAND_UI(3142, OnUpdateTabbed)
END_MESSAGE_MAP()

struct RibbonApp {
  // Members are built in the order of their declaration, so the application object exists before
  // the frame is made. It is also destroyed after the destructor below has taken the window down.
  CWinApp app{L"FxRibbon"};
  CRibbonFrame* frame = new CRibbonFrame;
  // Tests assert this before they touch the ribbon: after a failed Create the frame pointer is
  // null, and Ribbon() would dereference it.
  bool created = false;
  explicit RibbonApp(int width = 1200, int height = 500) {
    created = frame->Create(nullptr, L"Lumetra", WS_OVERLAPPEDWINDOW, CRect(0, 0, width, height)) != FALSE;
    if (created) {
      app.m_pMainWnd = frame;
      frame->ShowWindow(SW_SHOW);
      frame->UpdateWindow();
      uitest::PumpPending();
    } else {
      delete frame;
      frame = nullptr;
    }
  }
  // The main window is cleared before the frame is destroyed, so the application does not point at
  // a window that is gone. The pump then reads what is left in the queue, so it does not reach the
  // next test.
  ~RibbonApp() {
    if (created) {
      app.m_pMainWnd = nullptr;
      frame->DestroyWindow();
    }
    uitest::PumpPending();
  }
  CMFCRibbonBar& Ribbon() { return frame->m_wndRibbonBar; }
  void Idle() { app.OnIdle(0); }
  // Sets the outer size of the frame; the client area, and with it the bar, is narrower by the
  // borders. The pump lets posted layout work finish before a test measures anything.
  void Resize(int width, int height = 500) {
    frame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    uitest::PumpPending();
  }
};

// Goes through screen coordinates, so the child may be a direct child or lie deeper, as a pane in
// a dock bar does. With the same window as both arguments it gives that window's own rectangle in
// its client coordinates.
CRect RibbonRectIn(CWnd& parent, HWND child) {
  CRect rect;
  ::GetWindowRect(child, &rect);
  parent.ScreenToClient(&rect);
  return rect;
}

// A click in the middle of the rectangle of the window (client coordinates).
void RibbonClick(HWND window, const CRect& rect) {
  // This overload sends the messages and does not pump, so it works for a popup's window too, and
  // posted commands are still waiting when it returns.
  const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
  ::SendMessageW(window, WM_MOUSEMOVE, 0, at);
  ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(window, WM_LBUTTONUP, 0, at);
}

// Clicks the first element with the id and then pumps, so the command has reached the frame when
// it returns. The element needs a place in the layout, as the click goes to the middle of its
// rectangle. The ASSERT ends this helper alone; the calling test goes on with the failure
// recorded.
void RibbonClick(CMFCRibbonBar& ribbon, UINT id) {
  CMFCRibbonBaseElement* element = ribbon.FindByID(id);
  ASSERT_NE(element, nullptr) << id;
  RibbonClick(ribbon.m_hWnd, element->GetRect());
  uitest::PumpPending();
}

// The bar's client area as PrintWindow draws it into a 32-bit DIB.
struct RibbonPicture {
  // The canvas must have its size when it is constructed, so the static helper measures the window
  // in the initialiser list, before PrintWindow draws into it.
  explicit RibbonPicture(CWnd& window) : canvas(ClientSize(window).cx, ClientSize(window).cy) {
    ::PrintWindow(window.m_hWnd, canvas.dc.m_hDC, PW_CLIENTONLY);
  }
  // At least 1 by 1, so that a window with an empty client area still gives a bitmap that can be
  // made.
  static CSize ClientSize(CWnd& window) {
    CRect client;
    window.GetClientRect(&client);
    return CSize(std::max(1, client.Width()), std::max(1, client.Height()));
  }
  // Counts the pixels that differ; the comparison adds 1 or 0. Both pictures have to cover the
  // rectangle, and its right and bottom edges are not included.
  int Differences(const RibbonPicture& other, const CRect& rect) const {
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x)
        n += canvas.Pixel(x, y) != other.canvas.Pixel(x, y);
    return n;
  }
  // The darkest grey value (the smallest of red, green and blue) in the rectangle.
  int Darkest(const CRect& rect) const {
    // The start value 255 is also the answer for an empty rectangle. As the smallest channel
    // counts, RGB(214, 219, 226) gives 214, and a strong colour such as RGB(255, 0, 0) gives 0
    // like black.
    int darkest = 255;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) {
        const COLORREF c = canvas.Pixel(x, y);
        darkest = std::min({darkest, static_cast<int>(GetRValue(c)), static_cast<int>(GetGValue(c)),
                            static_cast<int>(GetBValue(c))});
      }
    return darkest;
  }
  DibCanvas canvas;
};

// Every element in ribbon order with those inside groups.
std::vector<CMFCRibbonBaseElement*> RibbonAllElements(CMFCRibbonBar& ribbon, int category = -1) {
  // Runs through categories, then panels, then elements, so the result has the order of the
  // description. With the default -1 no category is left out; a number of 0 or more picks that
  // one.
  std::vector<CMFCRibbonBaseElement*> all;
  for (int i = 0; i < ribbon.GetCategoryCount(); ++i) {
    if (category >= 0 && i != category)
      continue;
    for (int j = 0; j < ribbon.GetCategory(i)->GetPanelCount(); ++j) {
      CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> elements;
      ribbon.GetCategory(i)->GetPanel(j)->GetElements(elements);
      for (INT_PTR k = 0; k < elements.GetSize(); ++k)
        all.push_back(elements[k]);
    }
  }
  return all;
}

// Leaves out labels, separators and the groups themselves, which have no command. The buttons
// inside a group appear at the group's place, so the list can be compared directly with the ids of
// a table.
std::vector<UINT> RibbonCommandIds(const CMFCRibbonPanel* panel) {
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> elements;
  panel->GetElements(elements);
  std::vector<UINT> ids;
  for (INT_PTR k = 0; k < elements.GetSize(); ++k)
    if (elements[k]->HasCommand())
      ids.push_back(elements[k]->GetID());
  return ids;
}

// No two shown elements overlap (a group with its own buttons aside), and
// each lies inside the window's client area.
void ExpectNoOverlap(const std::vector<CMFCRibbonBaseElement*>& elements, const CRect& client) {
  // Compares each pair once. An empty rectangle means that the element has no place now, for
  // example in a category not shown, and is passed over.
  for (size_t i = 0; i < elements.size(); ++i) {
    const CRect a = elements[i]->GetRect();
    if (a.IsRectEmpty())
      continue;
    EXPECT_TRUE(a.left >= client.left && a.top >= client.top && a.right <= client.right && a.bottom <= client.bottom)
        << elements[i]->GetID() << " lies outside";
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const CRect b = elements[j]->GetRect();
      // The rectangle of a group covers its own buttons, so that pair is left out whichever of the
      // two comes first in the list.
      if (b.IsRectEmpty() || elements[j]->GetParentGroup() == elements[i] || elements[i]->GetParentGroup() == elements[j])
        continue;
      // Rectangles exclude their right and bottom edges: a button from 0 to 10 and one from 10 to
      // 20 touch but have no intersection, and pass.
      CRect both;
      EXPECT_FALSE(both.IntersectRect(&a, &b))
          << elements[i]->GetID() << " (" << elements[i]->GetText() << ") overlaps " << elements[j]->GetID() << " ("
          << elements[j]->GetText() << ")";
    }
  }
}

}  // namespace

TEST(RibbonBar, IsBuiltFromItsDescription) {
  RibbonApp main;
  ASSERT_TRUE(main.created);
  CMFCRibbonBar& ribbon = main.Ribbon();

  ASSERT_EQ(ribbon.GetCategoryCount(), 3);
  EXPECT_STREQ(ribbon.GetCategory(0)->GetName(), L"Start");
  EXPECT_STREQ(ribbon.GetCategory(1)->GetName(), L"Tools");
  EXPECT_STREQ(ribbon.GetCategory(2)->GetName(), L"Setup");
  // An index outside the range on either side must give null, not the nearest category; the panels
  // below are held to the same rule.
  EXPECT_EQ(ribbon.GetCategory(3), nullptr);
  EXPECT_EQ(ribbon.GetCategory(-1), nullptr);
  EXPECT_EQ(ribbon.GetActiveCategory(), ribbon.GetCategory(0));

  CMFCRibbonCategory* start = ribbon.GetCategory(0);
  ASSERT_EQ(start->GetPanelCount(), 4);
  EXPECT_EQ(start->GetPanel(4), nullptr);
  EXPECT_EQ(start->GetPanel(-1), nullptr);
  EXPECT_EQ(ribbon.GetCategory(1)->GetPanelCount(), 2);
  EXPECT_EQ(ribbon.GetCategory(1)->GetPanel(2), nullptr);
  struct PanelCase {
    const wchar_t* name;
    std::vector<UINT> ids;
    int count;  // top-level elements: a group, a label and a separator count once
  };
  // Display has seven commands but six elements: its group counts once for three buttons, and its
  // label has no command. Layout Pages has seven commands and eight elements because of the
  // separator.
  const PanelCase panels[] = {
      {L"Measurements", {3001, 57601, 3007, 3006, 3037, 57600}, 6},
      {L"Display", {3076, 3067, 3069, 3071, 3085, 57650, 57651}, 6},
      {L"Layout Pages", {1001, 1005, 1004, 1006, 3164, 3165, 3166}, 8},
      {L"Rapports", {3073, 1003}, 2},
  };
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    CMFCRibbonPanel* panel = start->GetPanel(j);
    EXPECT_STREQ(panel->GetName(), panels[j].name);
    EXPECT_EQ(panel->GetParentCategory(), start);
    EXPECT_EQ(RibbonCommandIds(panel), panels[j].ids);
    EXPECT_EQ(panel->GetCount(), panels[j].count);
    // The count is one past the last index, so this must give null.
    EXPECT_EQ(panel->GetElement(panel->GetCount()), nullptr);
  }

  // The kinds, each answered by its run-time class.
  CMFCRibbonPanel* display = start->GetPanel(1);
  EXPECT_TRUE(display->GetElement(0)->IsKindOf(RUNTIME_CLASS(CMFCRibbonButton)));
  EXPECT_TRUE(display->GetElement(1)->IsKindOf(RUNTIME_CLASS(CMFCRibbonLabel)));
  EXPECT_STREQ(display->GetElement(1)->GetText(), L"Show limit curves:");
  // The group is reached by its place, since it has no command to look it up by. Its buttons must
  // answer the group, the panel and the bar as their parents, not the group alone.
  auto* group = dynamic_cast<CMFCRibbonButtonsGroup*>(display->GetElement(2));
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->IsKindOf(RUNTIME_CLASS(CMFCRibbonBaseElement)));
  EXPECT_EQ(group->GetCount(), 3);
  EXPECT_EQ(group->GetButton(1)->GetID(), 3069u);
  EXPECT_EQ(group->GetButton(3), nullptr);
  EXPECT_EQ(group->GetButton(0)->GetParentGroup(), group);
  EXPECT_EQ(group->GetButton(0)->GetParentPanel(), display);
  EXPECT_EQ(group->GetButton(0)->GetParentRibbonBar(), &ribbon);
  EXPECT_TRUE(start->GetPanel(2)->GetElement(4)->IsKindOf(RUNTIME_CLASS(CMFCRibbonSeparator)));
  EXPECT_TRUE(ribbon.FindByID(3001)->IsKindOf(RUNTIME_CLASS(CMFCRibbonButton)));
  EXPECT_TRUE(ribbon.FindByID(3001)->IsLarge());
  EXPECT_FALSE(ribbon.FindByID(57601)->IsLarge());
  EXPECT_STREQ(ribbon.FindByID(1003)->GetKeys(), L"R");
  EXPECT_TRUE(ribbon.GetCategory(2)->GetPanel(0)->GetElement(2)->IsKindOf(RUNTIME_CLASS(CMFCRibbonSeparator)));

  // Large buttons and separators take a column each, the rest three rows to
  // a column: Layout Pages has 1001, 1005, 1004 over each other, 1006
  // beside them, the separator, then the zoom buttons.
  const CRect r1001 = ribbon.FindByID(1001)->GetRect();
  const CRect r1004 = ribbon.FindByID(1004)->GetRect();
  const CRect r1006 = ribbon.FindByID(1006)->GetRect();
  const CRect r3164 = ribbon.FindByID(3164)->GetRect();
  const CRect separator = start->GetPanel(2)->GetElement(4)->GetRect();
  EXPECT_EQ(r1004.left, r1001.left);
  EXPECT_GT(r1004.top, r1001.top);
  EXPECT_GT(r1006.left, r1001.left);
  EXPECT_EQ(r1006.top, r1001.top);
  EXPECT_GT(separator.left, r1006.left);
  EXPECT_GE(r3164.left, separator.right);
  // A large button fills the height of the column, where three small rows fit, so it must be
  // taller than two of them.
  EXPECT_GT(ribbon.FindByID(3001)->GetRect().Height(), 2 * r1001.Height());
  // The group is one row, its buttons side by side.
  EXPECT_EQ(group->GetButton(1)->GetRect().top, group->GetButton(0)->GetRect().top);
  EXPECT_EQ(group->GetButton(1)->GetRect().left, group->GetButton(0)->GetRect().right);
  // Elements of the categories not shown have no place.
  EXPECT_FALSE(ribbon.FindByID(3140)->IsVisible());
  // The area of 2000 by 2000 is larger than the frame on purpose; the check here is about
  // overlaps. The narrow frame is measured against the real client area in its own test.
  ExpectNoOverlap(RibbonAllElements(ribbon), CRect(0, 0, 2000, 2000));
}

TEST(RibbonBar, FindsElementsByTheirIds) {
  RibbonApp main;
  ASSERT_TRUE(main.created);
  CMFCRibbonBar& ribbon = main.Ribbon();

  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> found;
  found.Add(nullptr);  // a reused array is emptied first
  ribbon.GetElementsByID(3001, found);
  // Both buttons come back in the order of the categories, although "Tools" is not shown at the
  // moment.
  ASSERT_EQ(found.GetSize(), 2);
  EXPECT_EQ(found[0]->GetParentCategory(), ribbon.GetCategory(0));
  EXPECT_EQ(found[1]->GetParentCategory(), ribbon.GetCategory(1));
  EXPECT_EQ(ribbon.FindByID(3001), found[0]);
  // A search within a category does not see the one under "Start", so the same id gives the second
  // element here.
  EXPECT_EQ(ribbon.GetCategory(1)->FindByID(3001), found[1]);

  struct KindCase {
    UINT id;
    CRuntimeClass* kind;
  };
  const KindCase kinds[] = {
      {1003, RUNTIME_CLASS(CMFCRibbonButton)},
      {3142, RUNTIME_CLASS(CMFCRibbonCheckBox)},
      {3069, RUNTIME_CLASS(CMFCRibbonButton)},  // inside a group
  };
  for (const KindCase& c : kinds) {
    CMFCRibbonBaseElement* element = ribbon.FindByID(c.id);
    ASSERT_NE(element, nullptr) << c.id;
    EXPECT_TRUE(element->IsKindOf(c.kind)) << c.id;
    EXPECT_EQ(element->GetID(), c.id);
  }
  EXPECT_FALSE(ribbon.FindByID(1003)->IsKindOf(RUNTIME_CLASS(CMFCRibbonCheckBox)));
  EXPECT_EQ(ribbon.FindByID(9999), nullptr);
  EXPECT_EQ(ribbon.FindByID(0), nullptr);  // labels and separators have no command
  ribbon.GetElementsByID(9999, found);
  EXPECT_EQ(found.GetSize(), 0);
  ribbon.GetElementsByID(3069, found);
  // The button inside a group is reported once, not a second time through its group.
  EXPECT_EQ(found.GetSize(), 1);
}

TEST(RibbonBar, AClickPostsTheCommandToTheFrameAndUpdatesEnableAndCheck) {
  RibbonApp main;
  ASSERT_TRUE(main.created);
  CMFCRibbonBar& ribbon = main.Ribbon();
  CMFCRibbonBaseElement* refresh = ribbon.FindByID(3076);

  // The first idle gives the elements the state their handlers ask for. The picture taken next is
  // the enabled look that the disabled one is compared with.
  main.Idle();
  EXPECT_FALSE(refresh->IsDisabled());
  const RibbonPicture enabled(ribbon);
  RibbonClick(ribbon, 3076);
  EXPECT_EQ(main.frame->commands, (std::vector<UINT>{3076}));
  RibbonClick(ribbon, 3069);  // a button of a group
  RibbonClick(ribbon, 3001);  // a large button
  EXPECT_EQ(main.frame->commands, (std::vector<UINT>{3076, 3069, 3001}));

  // Posted, not sent: nothing runs before the frame's queue is read.
  main.frame->commands.clear();
  // The messages are sent by hand from here because RibbonClick pumps the queue, which would hide
  // the difference between posting and sending.
  const CRect rect = refresh->GetRect();
  const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
  ribbon.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  ribbon.SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_TRUE(main.frame->commands.empty());
  uitest::PumpPending();
  EXPECT_EQ(main.frame->commands, (std::vector<UINT>{3076}));

  // A press that ends outside the element sends nothing.
  main.frame->commands.clear();
  ribbon.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  ribbon.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.right + 300, rect.CenterPoint().y));
  uitest::PumpPending();
  EXPECT_TRUE(main.frame->commands.empty());

  // Disabled at the next idle: drawn grey and silent.
  main.frame->refreshEnabled = FALSE;
  main.Idle();
  EXPECT_TRUE(refresh->IsDisabled());
  const RibbonPicture disabled(ribbon);
  // Enabled text has pixels darker than 80, and grey text none at or below 120. The gap between
  // the two limits leaves room for smoothing of the letters.
  EXPECT_LT(enabled.Darkest(rect), 80);
  EXPECT_GT(disabled.Darkest(rect), 120);
  RibbonClick(ribbon, 3076);
  EXPECT_TRUE(main.frame->commands.empty());
  // A command that reaches the frame while its handler disables it does not run.
  main.frame->PostMessage(WM_COMMAND, MAKEWPARAM(3076, 0), 0);
  uitest::PumpPending();
  EXPECT_TRUE(main.frame->commands.empty());
  main.frame->refreshEnabled = TRUE;
  main.Idle();
  EXPECT_FALSE(refresh->IsDisabled());

  // The check box follows its handler once its category is shown.
  CMFCRibbonBaseElement* tabbed = ribbon.FindByID(3142);
  // The category has to be shown before the pictures below, as the check box has no place to be
  // drawn in until then.
  ASSERT_TRUE(ribbon.SetActiveCategory(ribbon.GetCategory(2)));
  main.Idle();
  EXPECT_FALSE(tabbed->IsChecked());
  const RibbonPicture unchecked(ribbon);
  main.frame->tabbedChecked = TRUE;
  main.Idle();
  EXPECT_TRUE(tabbed->IsChecked());
  const RibbonPicture checked(ribbon);
  // The left 20 pixels of the element, where the box with its check is drawn. This keeps most of
  // the text, which is dark in both states, out of the comparison.
  const CRect box(tabbed->GetRect().left, tabbed->GetRect().top, tabbed->GetRect().left + 20, tabbed->GetRect().bottom);
  EXPECT_GT(checked.Differences(unchecked, box), 8);
  EXPECT_LT(checked.Darkest(box), 80);
  RibbonClick(ribbon, 3142);
  EXPECT_EQ(main.frame->commands, (std::vector<UINT>{3142}));
  // Its check stays as the handler says, not as the click would toggle it.
  main.Idle();
  EXPECT_TRUE(tabbed->IsChecked());
}

TEST(RibbonBar, ElementsWithoutHandlerAreDisabledAtIdle) {
  RibbonApp main;
  ASSERT_TRUE(main.created);
  CMFCRibbonBar& ribbon = main.Ribbon();
  ASSERT_TRUE(ribbon.SetActiveCategory(ribbon.GetCategory(2)));
  main.Idle();
  // 3136 lies in the frame's command range, 3090 too; both stay enabled.
  EXPECT_FALSE(ribbon.FindByID(3136)->IsDisabled());
  // TRUE asks the bar to disable elements for which no handler is found. 3090 lies in the frame's
  // command range and so must stay enabled under this rule.
  ribbon.OnUpdateCmdUI(main.frame, TRUE);
  EXPECT_FALSE(ribbon.FindByID(3090)->IsDisabled());

  // A frame without a handler for a command disables its element.
  CMFCRibbonButton* extra = new CMFCRibbonButton(0xF000, L"Nobody's");
  // The panel takes the new button into its elements, and the test does not delete it. The layout
  // afterwards gives it the rectangle that the click below needs.
  ribbon.GetCategory(2)->GetPanel(1)->Add(extra);
  ribbon.RecalcLayout();
  ribbon.OnUpdateCmdUI(main.frame, TRUE);
  EXPECT_TRUE(extra->IsDisabled());
  RibbonClick(ribbon, 0xF000);
  EXPECT_TRUE(main.frame->commands.empty());
}

TEST(RibbonBar, TextAndPictureChangeAtRunTime) {
  RibbonApp main;
  ASSERT_TRUE(main.created);
  CMFCRibbonBar& ribbon = main.Ribbon();
  auto* start = dynamic_cast<CMFCRibbonButton*>(ribbon.FindByID(1003));
  ASSERT_NE(start, nullptr);
  EXPECT_STREQ(start->GetText(), L"Start Rapport");
  // TRUE asks for the large picture, FALSE for the small one. 1003 has no small picture, so the
  // small index stays -1 when the large one changes.
  EXPECT_EQ(start->GetImageIndex(TRUE), 18);
  const RibbonPicture before(ribbon);
  const CRect rectBefore = start->GetRect();

  start->SetText(L"Cancel Rapport");
  start->SetImageIndex(20, TRUE);
  start->Redraw();
  EXPECT_STREQ(start->GetText(), L"Cancel Rapport");
  EXPECT_EQ(start->GetImageIndex(TRUE), 20);
  EXPECT_EQ(start->GetImageIndex(FALSE), -1);
  const RibbonPicture after(ribbon);
  CRect both;
  // The new text can change the width of the button, so the comparison covers its place before and
  // after.
  both.UnionRect(&rectBefore, &start->GetRect());
  EXPECT_GT(after.Differences(before, both), 100);
  // The picture alone changes it too, and back again.
  const RibbonPicture cancel(ribbon);
  start->SetImageIndex(18, TRUE);
  start->Redraw();
  const RibbonPicture picture(ribbon);
  // Text and size stay the same between these two pictures, so the differences come from the
  // picture of the button. The limit is therefore lower than the one above.
  EXPECT_GT(picture.Differences(cancel, start->GetRect()), 50);

  // A small button shows its picture at the index given.
  auto* zoom = dynamic_cast<CMFCRibbonButton*>(ribbon.FindByID(3164));
  ASSERT_NE(zoom, nullptr);
  const RibbonPicture zoomBefore(ribbon);
  // The index goes from 16 in the table to 2, this time in the strip of small pictures.
  zoom->SetImageIndex(2, FALSE);
  zoom->Redraw();
  const RibbonPicture zoomAfter(ribbon);
  EXPECT_GT(zoomAfter.Differences(zoomBefore, zoom->GetRect()), 20);
}

TEST(RibbonBar, HoveringShowsTitleAndDescription) {
  RibbonApp main;
  ASSERT_TRUE(main.created);
  CMFCRibbonBar& ribbon = main.Ribbon();
  struct TipCase {
    UINT id;
    const wchar_t* title;
    const wchar_t* description;
  };
  // Each case is a different source of the tip: a title and a description, a description with the
  // element's own text as title, and the element's text alone.
  const TipCase cases[] = {
      {3001, L"Extended Controls", L"Opens the extended controls window."},
      {3085, L"Quick Data View", L"Shows the selected data at once"},  // no line break: the text is the title
      {3076, L"Refresh Display", L""},                                   // no string at all
  };
  // The heights are collected in the order of the cases and compared after the loop, as a single
  // tip says nothing about having a title line.
  std::vector<int> tipHeights;
  for (const TipCase& c : cases) {
    SCOPED_TRACE(c.id);
    CMFCRibbonBaseElement* element = ribbon.FindByID(c.id);
    EXPECT_EQ(element->GetToolTipText(), CString(c.title));
    EXPECT_EQ(element->GetDescription(), CString(c.description));
    CPoint at = element->GetRect().CenterPoint();
    CPoint screen = at;
    ribbon.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);  // so that the bar does not see the mouse leave
    ribbon.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(element->IsHighlighted());
    // The tooltip comes after a delay, so the test reads messages until it belongs to this element
    // and gives up after 3 seconds.
    ASSERT_TRUE(uitest::PumpUntil([&] { return ribbon.GetToolTipElement() == element; }, 3000));
    EXPECT_EQ(ribbon.GetToolTipTitle(), CString(c.title));
    EXPECT_EQ(ribbon.GetToolTipDescription(), CString(c.description));
    CToolTipCtrl& tip = ribbon.GetToolTipCtrl();
    EXPECT_TRUE(tip.IsWindowVisible());
    // The system's tooltip shows the description with the title above it,
    // or the title alone.
    wchar_t text[256] = {};
    // A tool is known to the tooltip by its window and its id together. The text is copied into
    // the buffer given here, at most the 256 characters passed with the message.
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = ribbon.m_hWnd;
    tool.uId = 1;
    tool.lpszText = text;
    tip.SendMessage(TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    // With an empty description the title takes the place of the text: for 3076 this is "Refresh
    // Display".
    EXPECT_STREQ(text, *c.description ? c.description : c.title);
    // Wine's tooltip does not answer TTM_GETTITLE; a title shows as a line
    // of its own above the description, so the tip is taller with one.
    CRect tipRect;
    tip.GetWindowRect(&tipRect);
    tipHeights.push_back(tipRect.Height());
  }
  ASSERT_EQ(tipHeights.size(), 3u);
  // The tips 0 and 1 show a title line above a description, tip 2 has one line alone, so both must
  // be taller than it.
  EXPECT_GT(tipHeights[0], tipHeights[2]);
  EXPECT_GT(tipHeights[1], tipHeights[2]);
  // Away from every element it goes.
  ribbon.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(ribbon.GetToolTipElement(), nullptr);
  EXPECT_FALSE(ribbon.GetToolTipCtrl().IsWindowVisible());
  EXPECT_EQ(ribbon.FindByID(3076)->IsHighlighted(), FALSE);
}

TEST(RibbonBar, SitsAboveToolBarsPanesAndTheMdiClientAndFollowsTheFrame) {
  RibbonApp main;
  ASSERT_TRUE(main.created);
  CMFCRibbonBar& ribbon = main.Ribbon();
  CRect client;
  main.frame->GetClientRect(&client);
  const CRect bar = RibbonRectIn(*main.frame, ribbon.m_hWnd);
  EXPECT_EQ(bar.top, 0);
  EXPECT_EQ(bar.left, 0);
  EXPECT_EQ(bar.Width(), client.Width());
  // The tabs and at least three rows of 22 pixels, 66 in all, the rows of one column of small
  // buttons.
  EXPECT_GE(bar.Height(), ribbon.GetTabsHeight() + 3 * 22);
  EXPECT_TRUE(ribbon.IsDocked());
  EXPECT_EQ(ribbon.GetDockEdge(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
  const CRect toolBar = RibbonRectIn(*main.frame, main.frame->m_toolBar.m_hWnd);
  const CRect pane = RibbonRectIn(*main.frame, main.frame->m_pane.m_hWnd);
  const CRect mdi = RibbonRectIn(*main.frame, main.frame->m_hWndMDIClient);
  // The toolbar touches the bar without a gap. The pane and the MDI client come further down, so
  // for them it is enough not to lie higher than its lower edge.
  EXPECT_EQ(toolBar.top, bar.bottom);
  EXPECT_GE(pane.top, bar.bottom);
  EXPECT_GE(mdi.top, bar.bottom);
  EXPECT_EQ(main.frame->GetDockingManager()->FindPaneByID(AFX_IDW_RIBBON_BAR), &ribbon);

  // Tabs switch the category shown.
  const CRect toolsTab = ribbon.GetCategory(1)->GetTabRect();
  EXPECT_GT(toolsTab.left, ribbon.GetCategory(0)->GetTabRect().left);
  // No pump follows, so the switch of the category has to happen while the sent mouse messages are
  // handled, unlike a command, which is posted.
  RibbonClick(ribbon.m_hWnd, toolsTab);
  EXPECT_EQ(ribbon.GetActiveCategory(), ribbon.GetCategory(1));
  EXPECT_TRUE(ribbon.FindByID(3140)->IsVisible());
  EXPECT_FALSE(ribbon.FindByID(3076)->IsVisible());
  EXPECT_TRUE(ribbon.GetCategory(1)->IsActive());
  ExpectNoOverlap(RibbonAllElements(ribbon), RibbonRectIn(ribbon, ribbon.m_hWnd));

  // A resize lays the bar out again for the new width.
  main.Resize(800);
  main.frame->GetClientRect(&client);
  EXPECT_EQ(RibbonRectIn(*main.frame, ribbon.m_hWnd).Width(), client.Width());
  // After the resize the MDI client still begins directly below the toolbar, so the new layout
  // leaves neither a gap nor an overlap.
  EXPECT_EQ(RibbonRectIn(*main.frame, main.frame->m_hWndMDIClient).top, RibbonRectIn(*main.frame, main.frame->m_toolBar.m_hWnd).bottom);
}

TEST(RibbonBar, ANarrowFrameCollapsesPanelsWhoseElementsStayReachable) {
  RibbonApp main(1200);
  ASSERT_TRUE(main.created);
  CMFCRibbonBar& ribbon = main.Ribbon();
  CMFCRibbonCategory* start = ribbon.GetCategory(0);
  for (int j = 0; j < start->GetPanelCount(); ++j)
    EXPECT_FALSE(start->GetPanel(j)->IsCollapsed()) << j;

  main.Resize(400);
  CRect client;
  ribbon.GetClientRect(&client);
  EXPECT_LE(client.Width(), 400);
  // The pointers stay the same when a panel collapses; what changes are their rectangles. Elements
  // in a collapsed panel have an empty one and are passed over by the check.
  const std::vector<CMFCRibbonBaseElement*> elements = RibbonAllElements(ribbon, 0);
  ExpectNoOverlap(elements, client);
  int collapsed = 0;
  for (int j = 0; j < start->GetPanelCount(); ++j) {
    CMFCRibbonPanel* panel = start->GetPanel(j);
    SCOPED_TRACE(panel->GetName());
    EXPECT_FALSE(panel->GetRect().IsRectEmpty());
    EXPECT_LE(panel->GetRect().right, client.right);
    if (!panel->IsCollapsed())
      continue;
    ++collapsed;
    // The panel's button opens it in a popup, where every element has a place.
    main.frame->commands.clear();
    // A collapsed panel is drawn as one button, and its rectangle is that button's place in the
    // bar.
    RibbonClick(ribbon.m_hWnd, panel->GetRect());
    ASSERT_TRUE(panel->IsPopupOpen());
    HWND popup = panel->GetPopupWindow();
    ASSERT_TRUE(::IsWindowVisible(popup));
    CRect popupClient;
    ::GetClientRect(popup, &popupClient);
    // With the popup open the elements have their places in the popup's client coordinates. They
    // are therefore checked against its client area and clicked through its window.
    CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> inside;
    panel->GetElements(inside);
    std::vector<CMFCRibbonBaseElement*> shown;
    for (INT_PTR k = 0; k < inside.GetSize(); ++k) {
      shown.push_back(inside[k]);
      // Labels, separators and groups have no command and are not asked for a place; a button
      // without one could not be reached by the user.
      if (!inside[k]->GetRect().IsRectEmpty() || !inside[k]->HasCommand())
        continue;
      ADD_FAILURE() << inside[k]->GetID() << " has no place in the popup";
    }
    ExpectNoOverlap(shown, popupClient);
    // A click on its first command closes the popup and sends the command.
    CMFCRibbonBaseElement* first = nullptr;
    for (CMFCRibbonBaseElement* e : shown)
      if (e->HasCommand() && !first)
        first = e;
    ASSERT_NE(first, nullptr);
    // The rectangle is read before the click closes the popup. Afterwards the element has no place
    // any more, which the last check of the loop confirms.
    RibbonClick(popup, first->GetRect());
    uitest::PumpPending();
    EXPECT_FALSE(panel->IsPopupOpen());
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_EQ(main.frame->commands, (std::vector<UINT>{first->GetID()}));
    EXPECT_FALSE(first->IsVisible());
  }
  // Without this the loop could pass with no panel collapsed and nothing in it tested.
  EXPECT_GE(collapsed, 1);
  // Escape and a click outside close a popup without a command.
  for (int j = 0; j < start->GetPanelCount(); ++j) {
    CMFCRibbonPanel* panel = start->GetPanel(j);
    if (!panel->IsCollapsed())
      continue;
    main.frame->commands.clear();
    // Opened directly here, as the loop above has already covered the click on the panel's button.
    ASSERT_TRUE(panel->ShowPopup());
    ::SendMessageW(panel->GetPopupWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(panel->IsPopupOpen());
    // The second opening also shows that a popup closed with Escape can be opened again. The point
    // -5, -5 lies above and to the left of its client area.
    ASSERT_TRUE(panel->ShowPopup());
    ::SendMessageW(panel->GetPopupWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, -5));
    EXPECT_FALSE(panel->IsPopupOpen());
    uitest::PumpPending();
    EXPECT_TRUE(main.frame->commands.empty());
    // One collapsed panel is enough for the two ways of closing.
    break;
  }

  // Wide again, nothing is collapsed.
  main.Resize(1200);
  for (int j = 0; j < start->GetPanelCount(); ++j)
    EXPECT_FALSE(start->GetPanel(j)->IsCollapsed()) << j;
  ribbon.GetClientRect(&client);
  ExpectNoOverlap(RibbonAllElements(ribbon, 0), client);
  // Elements without a command, such as labels and separators, are not required to be visible
  // here.
  for (CMFCRibbonBaseElement* e : RibbonAllElements(ribbon, 0))
    EXPECT_TRUE(e->IsVisible() || !e->HasCommand()) << e->GetID();
}

TEST(RibbonBar, RelayoutsAndRepaintsLeaveNoPaintPendingAndNoGdiObjects) {
  RibbonApp main;
  ASSERT_TRUE(main.created);
  CMFCRibbonBar& ribbon = main.Ribbon();
  // RDW_UPDATENOW paints before the call returns. An update region found afterwards means that
  // painting or layout invalidated the bar again, which would make it repaint without end.
  auto relayout = [&] {
    ribbon.RecalcLayout();
    ribbon.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  };
  relayout();
  EXPECT_FALSE(::GetUpdateRect(ribbon.m_hWnd, nullptr, FALSE));
  // One round of each width first: caches of the system fill once.
  main.Resize(400);
  relayout();
  main.Resize(1200);
  relayout();
  main.Idle();
  uitest::PumpPending();
  // Counted at the width 1200, after the idle updates, so that the count at the end is taken in
  // the same state.
  const long before = CountGdiObjects();
  // The width changes at every tenth round: 400 at 0, 20, 40, 60 and 80, and 1200 at 10, 30, 50,
  // 70 and 90. The rounds between repaint at an unchanged width.
  for (int i = 0; i < 100; ++i) {
    if (i % 10 == 0)
      main.Resize(i % 20 == 0 ? 400 : 1200);
    relayout();
    EXPECT_FALSE(::GetUpdateRect(ribbon.m_hWnd, nullptr, FALSE)) << i;
  }
  main.Resize(1200);
  relayout();
  uitest::PumpPending();
  // An exact match: a single object lost in each round would already add 100.
  EXPECT_EQ(CountGdiObjects(), before);
}

TEST(RibbonBar, PicturesOfTheBarWideAndNarrow) {
  RibbonApp main(1200, 420);
  ASSERT_TRUE(main.created);
  CMFCRibbonBar& ribbon = main.Ribbon();
  main.Idle();
  // Draws the whole frame with its children and returns the window's width. The caller compares it
  // with the width asked for, so a frame cut down to the size of the screen is noticed.
  auto save = [&](const wchar_t* name) {
    CRect window;
    main.frame->GetWindowRect(&window);
    DibCanvas picture(window.Width(), window.Height());
    PrintWindowWithChildren(main.frame->m_hWnd, picture.dc.m_hDC);
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
    return window.Width();
  };
  ASSERT_EQ(ribbon.GetActiveCategory(), ribbon.GetCategory(0));
  EXPECT_EQ(save(L"framework-ribbon.png"), 1200);
  // The bar's own pixels: the tab row's grey above the panels' lighter one.
  const RibbonPicture bar(ribbon);
  // Both points lie 5 pixels from the right edge, beyond the tabs and panels of the wide frame, so
  // they show the plain background: 5 down in the row of the tabs, 60 down in the area of the
  // panels.
  EXPECT_EQ(bar.canvas.Pixel(bar.canvas.Width() - 5, 5), RGB(214, 219, 226));
  EXPECT_EQ(bar.canvas.Pixel(bar.canvas.Width() - 5, 60), RGB(240, 242, 245));
  // The large picture of 3001 is drawn at the top of its button.
  const CRect extended = ribbon.FindByID(3001)->GetRect();
  // The 36 rows at the top take in the picture and leave the text below it out. More than 300
  // pixels unlike the given colour show that a picture was drawn, without fixing which one.
  EXPECT_GT(bar.canvas.CountOther(extended.left, extended.top, extended.right, extended.top + 36, RGB(232, 235, 240)), 300);
  main.Resize(400, 420);
  EXPECT_EQ(save(L"framework-ribbon-narrow.png"), 400);
}
