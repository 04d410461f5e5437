// The main frame's ribbon as the program builds it: its categories, panels
// and elements, the application menu, the quick-access toolbar, the
// accelerators, the strings of its commands, the accessor of its elements
// and pictures of every category and of the application menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LumetraTestSupport.h"
#include "lumetra/RibbonAccessor.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace lumetratest {

namespace ribbontest {

// One element as the checks spell it: a kind, the id and the text.
std::wstring Described(CMFCRibbonBaseElement* e) {
  // The order of these checks matters. In MFC the label, edit, combo box and check box classes
  // derive from CMFCRibbonButton, and the combo box derives from the edit. If the button or edit
  // check stood earlier, it would catch the more special kinds and describe them wrongly.
  if (e->IsKindOf(RUNTIME_CLASS(CMFCRibbonSeparator)))
    return L"|";
  if (e->IsKindOf(RUNTIME_CLASS(CMFCRibbonLabel)))
    return std::wstring(L"label ") + e->GetText();
  const std::wstring id = std::to_wstring(e->GetID());
  // The width is part of the description, so a changed column width fails the layout test. An
  // empty text leaves two blanks: the layout box reads "combo 3077  w115", while a box that can be
  // typed into reads "combo+edit 3167 Favorites: w108".
  if (auto* combo = dynamic_cast<CMFCRibbonComboBox*>(e))
    return (combo->HasEditBox() ? L"combo+edit " : L"combo ") + id + L" " + e->GetText() + L" w" +
           std::to_wstring(combo->GetWidth());
  if (auto* edit = dynamic_cast<CMFCRibbonEdit*>(e)) {
    std::wstring text = L"edit " + id + L" " + e->GetText() + L" w" + std::to_wstring(edit->GetWidth());
    // The range is added just for edits with spin buttons, as in "edit 3152 Max. number of
    // windows: w70 spin 1-100". An edit without them ends after its width, as in "edit 3157 x min:
    // w71".
    if (edit->HasSpinButtons())
      text += L" spin " + std::to_wstring(edit->GetRangeMin()) + L"-" + std::to_wstring(edit->GetRangeMax());
    return text;
  }
  if (e->IsKindOf(RUNTIME_CLASS(CMFCRibbonCheckBox)))
    return L"check " + id + L" " + e->GetText();
  if (auto* button = dynamic_cast<CMFCRibbonButton*>(e)) {
    // A menu wins over the large form: a button that has both is described as "menu", and its
    // large picture does not show in the text.
    std::wstring text = button->HasMenu() ? L"menu " : button->IsAlwaysLargeImage() ? L"large " : L"button ";
    text += id + L" " + e->GetText();
    if (e->GetParentGroup())
      text += L" (group)";
    return text;
  }
  // No expected list contains this text, so an element of an unforeseen kind fails the comparison
  // instead of being passed over.
  return L"?";
}

// GetElements puts a button group into the array as an element of its own, next to the buttons it
// holds. The group object is dropped here. Its buttons stay in their places and are marked
// "(group)" by Described(), so membership is still compared.
std::vector<std::wstring> PanelContent(CMFCRibbonPanel* panel) {
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> elements;
  panel->GetElements(elements);
  std::vector<std::wstring> content;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i)
    if (!elements[i]->IsKindOf(RUNTIME_CLASS(CMFCRibbonButtonsGroup)))
      content.push_back(Described(elements[i]));
  return content;
}

// The strings must match the output of Described() exactly, including blanks, widths and the
// "(group)" suffix.
struct PanelExpected {
  const wchar_t* name;
  std::vector<std::wstring> content;
};

struct CategoryExpected {
  const wchar_t* name;
  std::vector<PanelExpected> panels;
};

// The order is part of the expectation, because the test walks this table and the ribbon with the
// same indices. The last entry, index 3, is the context category of the data view; it exists from
// the start but is hidden.
const std::vector<CategoryExpected>& Expected() {
  static const std::vector<CategoryExpected> expected = {
      {L"Start",
       {{L"Measurements",
         {L"large 3001 Extended Controls", L"button 57601 Load Archives", L"button 3007 Load Folder",
          L"button 3006 Load from Server", L"button 3037 Simple Query", L"large 57600 Unload all"}},
        {L"Display",
         {L"button 3076 Refresh Display", L"label Show limit curves:", L"button 3067 No limits (group)",
          L"button 3069 Last limit (group)", L"button 3071 All limits (group)", L"button 3085 Quick Data View",
          L"button 57650 Arrange Windows", L"button 57651 Tile Windows", L"menu 3094 Tool Windows"}},
        {L"Layout Pages",
         {L"label Layout Pages:", L"combo 3077  w115", L"button 1001 Open selected page",
          L"button 1005 Clean all pages", L"button 1004 Clean selected page", L"button 1006 Close all pages", L"|",
          L"button 3164 Zoom in", L"button 3165 Zoom auto", L"button 3166 Zoom out"}},
        {L"Rapports",
         {L"label Select Rapport:", L"combo 3082  w108", L"button 3073 Rapport Editor",
          L"large 1003 Start Rapport"}}}},
      {L"Tools",
       {{L"Toolbox",
         {L"button 3003 Show Archive Structure", L"button 3004 Graphics Module Tree",
          L"button 3024 Archive Content Comparison", L"button 3093 Manage curve colors",
          L"button 3019 Project file cleanup"}},
        {L"List of Measurements",
         {L"button 3140 Copy to clipboard", L"button 3171 Save list to file", L"|", L"button 3155 Export rdt file",
          L"button 3163 Save Workspace", L"button 3182 Load Workspace", L"|", L"button 3177 Marked to top of list",
          L"button 3180 Filter and mark", L"button 3178 Group administration"}}}},
      {L"Setup",
       {{L"Project Settings",
         {L"button 3014 Project Settings", L"button 3032 Project Folder", L"button 3012 Write protection",
          L"button 3043 Wave File Settings", L"button 3026 Change language"}},
        {L"Server Setup",
         {L"label Connect to server using:", L"button 3136 Ostrel (group)", L"button 3137 SQL Server (group)", L"|",
          L"button 3090 Korvan Ostrel", L"button 3008 SQL Server Connection", L"button 3010 Archive Search Paths"}},
        {L"Features",
         {L"check 3142 Use tabbed window style", L"check 3035 Use only main monitor",
          L"check 3030 Archive Reader debug mode", L"check 3033 (currently unused)"}},
        {L"Project Switching",
         {L"combo+edit 3167 Favorites: w108", L"button 3168 Switch to selected project",
          L"button 3011 Project Favorites Admin"}}}},
      {L"Data Window Options",
       {{L"General",
         {L"check 3143 Reuse Data View Windows", L"edit 3152 Max. number of windows: w70 spin 1-100",
          L"button 3153 Close all data views"}},
        {L"Single Value Statistics",
         {L"check 3173 Show limits in graphs", L"check 3154 Use groups in evaluation",
          L"check 3161 Mark values above limit", L"|", L"check 3156 Distribution: auto interval",
          L"edit 3157 x min: w71", L"edit 3158 x max: w70", L"check 3159 Distribution: auto resolution",
          L"edit 3160 x bin width: w70", L"button 3162 Recalculate Distribution"}},
        {L"Curve Display",
         {L"check 3176 Show limit curves", L"check 3174 Draw Focus in bold", L"check 3175 Draw marked in bold",
          L"button 3186 Store scaling", L"button 3184 Transfer scaling", L"check 3183 Use stored scaling"}}}},
  };
  return expected;
}

// Every command of the ribbon: its elements, the items of menu buttons and
// of the application menu.
std::vector<UINT> RibbonCommands(CMFCRibbonBar& ribbon) {
  // An id is pushed once for each place where it stands, so the result holds duplicates: 57601,
  // for example, comes from the "Measurements" panel and again from the application menu. Callers
  // must not take the size as the number of different commands.
  std::vector<UINT> ids;
  // Goes exactly one level down: the element itself, then its direct sub items. The "Tool Windows"
  // button 3094 thereby contributes its pane commands as well. Elements and sub items without a
  // command are left out, since they need no description string.
  auto add = [&](CMFCRibbonBaseElement* e) {
    if (e->HasCommand())
      ids.push_back(e->GetID());
    if (auto* button = dynamic_cast<CMFCRibbonButton*>(e))
      for (int i = 0; i < button->GetSubItemsCount(); ++i)
        if (button->GetSubItem(i)->HasCommand())
          ids.push_back(button->GetSubItem(i)->GetID());
  };
  for (int c = 0; c < ribbon.GetCategoryCount(); ++c)
    for (int p = 0; p < ribbon.GetCategory(c)->GetPanelCount(); ++p) {
      CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> elements;
      ribbon.GetCategory(c)->GetPanel(p)->GetElements(elements);
      for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        add(elements[i]);
    }
  CMFCRibbonMainPanel* menu = ribbon.GetMainPanel();
  for (int i = 0; i < menu->GetCount(); ++i)
    add(menu->GetElement(i));
  // The main panel keeps its bottom row apart from its entries, so without this second loop
  // "Close" (57665) would be missing.
  for (int i = 0; i < menu->GetBottomCount(); ++i)
    add(menu->GetBottomElement(i));
  return ids;
}

// CountOther() gives the pixels that differ from the colour, so the area minus that number is the
// count of exact matches. In a rectangle of 30 x 20 pixels with 380 others, the result is 600 -
// 380 = 220. Blended edge pixels of a picture do not count, which is why callers compare against a
// lower bound.
int CountColour(const DibCanvas& canvas, const CRect& r, COLORREF colour) {
  return r.Width() * r.Height() - canvas.CountOther(r.left, r.top, r.right, r.bottom, colour);
}

// The items of an open popup menu.
struct MenuItem {
  UINT id;
  std::wstring text;
  UINT type;
};

// Takes the window of the popup, not a menu handle: MN_GETHMENU asks the menu window for the menu
// it shows. The items are copied out, so the result stays usable after the menu has closed.
std::vector<MenuItem> ItemsOf(HWND menuWindow) {
  HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
  std::vector<MenuItem> items;
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    wchar_t text[200] = L"";
    MENUITEMINFOW info{};
    // GetMenuItemInfoW fails unless the structure's size is filled in first. Items are addressed
    // by position, because a separator has no id by which it could be found.
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_FTYPE;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    ::GetMenuStringW(menu, static_cast<UINT>(i), text, 200, MF_BYPOSITION);
    items.push_back({info.wID, text, info.fType});
  }
  return items;
}

// A window that records the commands an accelerator table gives it.
class CCommandRecorder {
public:
  // The window stays hidden and exists just to receive WM_COMMAND. The object's address is stored
  // after CreateWindowW has returned, so messages sent during creation find no object; Proc()
  // checks for that.
  CCommandRecorder() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &CCommandRecorder::Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LumetraAcceleratorRecorder";
    ::RegisterClassW(&wc);
    m_hwnd = ::CreateWindowW(wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~CCommandRecorder() { ::DestroyWindow(m_hwnd); }
  // The command of the key with the modifiers held, 0 for none.
  UINT Press(HACCEL table, UINT key, bool control, bool shift, bool alt) {
    // TranslateAcceleratorW takes the modifiers from the thread's key state, not from the message.
    // The present state is saved here and put back after the call, so that a simulated Ctrl does
    // not stay held for later keys or tests.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // Starts from the real state and overwrites just the three modifiers. 0x80 is the bit that
    // marks a key as down. Modifiers that are not asked for are cleared explicitly, so a key held
    // on the real keyboard cannot change the result.
    BYTE pressed[256] = {};
    std::copy(std::begin(keys), std::end(keys), std::begin(pressed));
    pressed[VK_CONTROL] = control ? 0x80 : 0;
    pressed[VK_SHIFT] = shift ? 0x80 : 0;
    pressed[VK_MENU] = alt ? 0x80 : 0;
    ::SetKeyboardState(pressed);
    // Without this reset, a key that has no binding would return the command of the key pressed
    // before it instead of 0.
    m_last = 0;
    // A key pressed with Alt arrives as WM_SYSKEYDOWN with bit 29 of lParam set; other keys arrive
    // as WM_KEYDOWN. The low part of lParam is a repeat count of 1. TranslateAcceleratorW sends
    // WM_COMMAND and waits for it, so m_last is already set when the call returns.
    MSG msg{m_hwnd, static_cast<UINT>(alt ? WM_SYSKEYDOWN : WM_KEYDOWN), key, alt ? (1 | (1 << 29)) : 1, 0, {}};
    ::TranslateAcceleratorW(m_hwnd, table, &msg);
    ::SetKeyboardState(keys);
    return m_last;
  }

private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until the constructor has stored the object, and messages already arrive before that.
    // The low word of wParam is the command id; the high word just tells that an accelerator sent
    // it.
    auto* self = reinterpret_cast<CCommandRecorder*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == WM_COMMAND)
      self->m_last = LOWORD(wParam);
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
  }
  HWND m_hwnd = nullptr;
  UINT m_last = 0;
};

}  // namespace ribbontest

using namespace ribbontest;

// The frame alone, wider than the test's screen, so that no panel collapses.
class CWideMainFrame : public CMainFrame {
protected:
  // Windows limits a sizable window to roughly the screen's size, so the 1300 pixels asked for in
  // SetUp() could be cut down. The base class runs first, because otherwise it could overwrite the
  // larger limit set here.
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CMainFrame::OnGetMinMaxInfo(lpMMI);
    lpMMI->ptMaxTrackSize = CPoint(4000, 4000);
  }
  DECLARE_MESSAGE_MAP()
};

// OnGetMinMaxInfo is not virtual. Without this map entry WM_GETMINMAXINFO would go to the handler
// of the base class, and the larger limit would have no effect.
BEGIN_MESSAGE_MAP(CWideMainFrame, CMainFrame)
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

class LumetraRibbonTest : public testing::Test {
protected:
  // Googletest builds a new fixture for each TEST_F, so every one of these tests starts with its
  // own application object and a newly loaded frame. The frame is sized and shown before the
  // messages are pumped, so the ribbon has its layout when a test asks for rectangles.
  void SetUp() override {
    frame = new CWideMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    app.m_pMainWnd = frame;
    frame->MoveWindow(0, 0, 1300, 600);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    uitest::PumpPending();
  }
  void TearDown() override {
    // Must come before DestroyWindow(). MFC posts a quit message when the window registered as the
    // main window is destroyed, and that message could reach the loop of a later test. The frame
    // is not deleted here, because an MFC frame window deletes itself at the end of its
    // destruction.
    app.m_pMainWnd = nullptr;
    if (frame)
      frame->DestroyWindow();
    uitest::PumpPending();
  }
  CMFCRibbonBar& Ribbon() { return frame->RibbonBar(); }
  CRibbonAccessor& Accessor() { return frame->RibbonAccessor(); }
  // FALSE means that elements whose command has no handler are not disabled for that reason. What
  // is disabled after this call was disabled by an update handler.
  void Update() { Ribbon().OnUpdateCmdUI(frame, FALSE); }
  // The ribbon's picture with the controls drawn in.
  void Print(DibCanvas& canvas) {
    // RDW_UPDATENOW paints before the call returns, and RDW_ALLCHILDREN includes the child windows
    // of the edit fields. Without the forced redraw the picture could show a state from before the
    // last change of a text or picture index.
    Ribbon().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    uitest::PumpPending();
    PrintWindowWithChildren(Ribbon().m_hWnd, canvas.dc.m_hDC);
  }
  // The canvases are made in the size of the client area, so a rectangle from an element's
  // GetRect() can be used directly as a pixel range in the printed picture.
  CSize RibbonSize() {
    CRect client;
    Ribbon().GetClientRect(&client);
    return client.Size();
  }

  CWinApp app{L"LumetraRibbon"};
  CMainFrame* frame = nullptr;
};

TEST_F(LumetraRibbonTest, EveryPanelHoldsItsElementsInOrder) {
  const auto& expected = Expected();
  // The counts are asserted, not just expected, because the loops below index the table with the
  // ribbon's numbers. With a category or panel too many, they would read past the end of the
  // vectors.
  ASSERT_EQ(Ribbon().GetCategoryCount(), static_cast<int>(expected.size()));
  for (int c = 0; c < Ribbon().GetCategoryCount(); ++c) {
    CMFCRibbonCategory* category = Ribbon().GetCategory(c);
    EXPECT_EQ(std::wstring(category->GetName()), expected[c].name);
    ASSERT_EQ(category->GetPanelCount(), static_cast<int>(expected[c].panels.size())) << expected[c].name;
    for (int p = 0; p < category->GetPanelCount(); ++p) {
      EXPECT_EQ(std::wstring(category->GetPanel(p)->GetName()), expected[c].panels[p].name);
      EXPECT_EQ(PanelContent(category->GetPanel(p)), expected[c].panels[p].content) << expected[c].panels[p].name;
    }
  }
  // The data view's category is the context 3151 in blue, hidden until a
  // data view is active.
  CMFCRibbonCategory* context = Ribbon().GetCategory(3);
  EXPECT_EQ(context->GetContextID(), 3151u);
  EXPECT_EQ(std::wstring(context->GetContextName()), L"Data View");
  EXPECT_EQ(context->GetTabColor(), AFX_CategoryColor_Blue);
  EXPECT_FALSE(context->IsVisible());

  // The menu of "Tool Windows".
  auto* tools = dynamic_cast<CMFCRibbonButton*>(Ribbon().FindByID(3094));
  ASSERT_NE(tools, nullptr);
  const std::vector<std::wstring> items = {L"button 110 List of Measurements", L"button 3100 Data content tree",
                                           L"button 3102 Measurement info", L"|", L"button 3046 Message Bar",
                                           L"button 3018 Output window"};
  ASSERT_EQ(tools->GetSubItemsCount(), 6);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Described(tools->GetSubItem(i)), items[i]);
  // The limit buttons form one group, the two server buttons another.
  EXPECT_EQ(Ribbon().FindByID(3067)->GetParentGroup(), Ribbon().FindByID(3071)->GetParentGroup());
  // Two buttons without any group would also compare equal, since both parents would be null. The
  // "(group)" marks in the expected panel contents rule that out, and the next line makes sure
  // that the two pairs are not in one common group.
  EXPECT_EQ(Ribbon().FindByID(3136)->GetParentGroup(), Ribbon().FindByID(3137)->GetParentGroup());
  EXPECT_NE(Ribbon().FindByID(3067)->GetParentGroup(), Ribbon().FindByID(3136)->GetParentGroup());
}

TEST_F(LumetraRibbonTest, TheApplicationMenuTheQuickAccessToolbarAndTheTabsButton) {
  CMFCRibbonApplicationButton* button = Ribbon().GetApplicationButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetID(), 3047u);
  EXPECT_NE(button->GetImage(), nullptr);

  CMFCRibbonMainPanel* menu = Ribbon().GetMainPanel();
  ASSERT_NE(menu, nullptr);
  const std::vector<std::pair<UINT, std::wstring>> entries = {
      {3002, L"Open Project"},      {57601, L"Load Archive"},     {3006, L"Load from server"},
      {57600, L"Unload all"},       {3182, L"Load Workspace"},    {3001, L"Extended Controls"},
      {57607, L"Print active page"}, {3009, L"Print all pages"},  {57609, L"Print preview"},
      {57606, L"Print setup"},      {57664, L"Version Info"},     {57603, L"Save project"},
      {3045, L"Autosave at exit"},  {3013, L"Emergency Exit"}};
  // Stops the test on a wrong count, so that the loop does not ask the menu for entries that do
  // not exist.
  ASSERT_EQ(menu->GetCount(), 14);
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(menu->GetElement(i)->GetID(), entries[i].first) << i;
    EXPECT_EQ(std::wstring(menu->GetElement(i)->GetText()), entries[i].second);
  }
  // "Version Info" shows its large picture.
  EXPECT_GE(static_cast<CMFCRibbonButton*>(menu->GetElement(10))->GetImageIndex(TRUE), 0);
  ASSERT_EQ(menu->GetBottomCount(), 1);
  EXPECT_EQ(menu->GetBottomElement(0)->GetID(), 57665u);
  EXPECT_EQ(std::wstring(menu->GetBottomElement(0)->GetText()), L"Close");
  EXPECT_TRUE(menu->HasRecentFilesList());
  EXPECT_EQ(std::wstring(menu->GetRecentFilesTitle()), L"Recent Documents");
  EXPECT_EQ(menu->GetRecentFilesWidth(), 300);

  ASSERT_EQ(Ribbon().GetQuickAccessCount(), 4);
  // Other code relies on these positions: the test of the button pictures looks for "Save project"
  // at index 0 and for the write protection at index 2 of this toolbar.
  const UINT quick[] = {57603, 3011, 3012, 57664};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Ribbon().GetQuickAccessButton(i)->GetID(), quick[i]);
  ASSERT_NE(Ribbon().GetTabsElement(), nullptr);
  EXPECT_EQ(Ribbon().GetTabsElement()->GetID(), 57664u);
}

TEST_F(LumetraRibbonTest, EveryCommandHasADescriptionAndATooltip) {
  std::vector<UINT> ids = RibbonCommands(Ribbon());
  // The commands of the menus' picture toolbar.
  for (UINT id : {57651u, 3018u, 3001u, 3003u, 3100u, 3004u, 110u, 3024u, 3112u})
    ids.push_back(id);
  // Guards the check itself: if RibbonCommands() skipped whole panels or the menu, the loop below
  // would pass with little to look at. Duplicates count here too.
  EXPECT_GT(ids.size(), 90u);
  for (UINT id : ids) {
    const std::wstring text = Text(id);
    // A command's string is the description, a line break and the tooltip, and both parts must
    // have text. For 3001 the break stands at 35 and the string has 53 characters, so 35 > 0 and
    // 36 < 53 hold. A string ending in the break would fail the second check.
    const size_t cut = text.find(L'\n');
    ASSERT_NE(cut, std::wstring::npos) << id << " \"" << text << "\"";
    EXPECT_GT(cut, 0u) << id;
    EXPECT_LT(cut + 1, text.size()) << id;
  }
  EXPECT_EQ(Text(3001), L"Opens the extended controls window.\nExtended Controls");
  // This string is the text of a list item, not of a command, so it has no line break and its id
  // must stay out of the loop above.
  EXPECT_EQ(Text(66), L"(\u2013 all pages \u2013)");
  // The elements' texts stay English; the tooltip comes from the string.
  CMFCRibbonBaseElement* start = Ribbon().FindByID(1003);
  EXPECT_EQ(std::wstring(start->GetToolTipText()), L"Start Rapport");
  EXPECT_EQ(std::wstring(start->GetDescription()), L"Starts the selected Rapport, or cancels the running one.");
}

TEST_F(LumetraRibbonTest, TheAcceleratorsGiveTheirCommands) {
  HACCEL table = frame->GetDefaultAccelerator();
  ASSERT_NE(table, nullptr);
  // With a null buffer the function returns the number of entries. The table below also has 22
  // rows, so an accelerator added to the resource without a row here is noticed.
  EXPECT_EQ(::CopyAcceleratorTableW(table, nullptr, 0), 22);
  struct Binding {
    UINT key;
    bool control, shift, alt;
    UINT command;
  };
  // Several commands have two keys, for example 3006 with Ctrl+D and F5, or 57634 with Ctrl+C and
  // Ctrl+Insert. F6 gives 57680 alone and 57681 with Shift, so the modifiers must match exactly.
  // Alt+Backspace is the one row that takes the WM_SYSKEYDOWN path of Press().
  const Binding bindings[] = {
      {'C', true, false, false, 57634},         {VK_INSERT, true, false, false, 57634},
      {'X', true, false, false, 57635},         {VK_DELETE, false, true, false, 57635},
      {'V', true, false, false, 57637},         {VK_INSERT, false, true, false, 57637},
      {'Z', true, false, false, 57643},         {VK_BACK, false, false, true, 57643},
      {'N', true, false, false, 57600},         {'O', true, false, false, 57601},
      {'P', true, false, false, 57607},         {'S', true, false, false, 57603},
      {VK_F6, false, false, false, 57680},      {VK_F6, false, true, false, 57681},
      {'W', true, false, false, 3005},          {'D', true, false, false, 3006},
      {VK_F5, false, false, false, 3006},       {VK_F2, false, false, false, 3001},
      {VK_F8, false, false, false, 3011},       {'K', true, false, false, 3002},
      {'L', true, false, false, 3037},          {VK_F4, false, false, false, 3037},
  };
  CCommandRecorder recorder;
  for (const Binding& b : bindings)
    EXPECT_EQ(recorder.Press(table, b.key, b.control, b.shift, b.alt), b.command)
        << "key " << b.key << (b.control ? " ctrl" : "") << (b.shift ? " shift" : "") << (b.alt ? " alt" : "");
  // Without its modifier a key gives nothing.
  EXPECT_EQ(recorder.Press(table, 'W', false, false, false), 0u);
}

// Menus show the pictures of the toolbar 210 for its nine commands, in its order.
TEST_F(LumetraRibbonTest, TheMenusPictureToolbarGivesItsCommandsPictures) {
  const UINT commands[] = {57651, 3018, 3001, 3003, 3100, 3004, 110, 3024, 3112};
  // A command without a picture gives -1, and the sequence below would then be counted from a
  // meaningless start. The pictures must follow each other without a gap: if the first is 40,
  // command 110 at index 6 must have 46.
  const int first = CMFCToolBar::GetCommandImage(commands[0]);
  ASSERT_GE(first, 0);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(CMFCToolBar::GetCommandImage(commands[i]), first + i) << commands[i];
}

TEST_F(LumetraRibbonTest, TheAccessorReadsAndWritesEditsAndCountsCategoriesFromTheMenu) {
  CRibbonAccessor& a = Accessor();
  EXPECT_EQ(a.Ribbon(), &Ribbon());
  // "Tools" (index 1 of the bar) lacks 3001: callers count the menu as 0.
  EXPECT_EQ(a.CategoryOffset(), -1);
  // The offset is added to the caller's category number. With -1, number 1 reaches index 0 of the
  // bar, and (3, 3) reaches the fourth and last panel of "Setup". Panel 4 does not exist there;
  // category 5 becomes index 4, one past the last, and category 0 becomes -1. These three give
  // null.
  EXPECT_EQ(a.GetPanel(1, 0), Ribbon().GetCategory(0)->GetPanel(0));
  EXPECT_EQ(a.GetPanel(3, 3), Ribbon().GetCategory(2)->GetPanel(3));
  EXPECT_EQ(a.GetPanel(3, 4), nullptr);
  EXPECT_EQ(a.GetPanel(5, 0), nullptr);
  EXPECT_EQ(a.GetPanel(0, 0), nullptr);

  CMFCRibbonEdit* xmin = a.FindEdit(3157);
  ASSERT_NE(xmin, nullptr);
  // The id exists, but as a plain edit: the search checks the element's type as well as its id.
  // 4711 below stands for an id that no element has.
  EXPECT_EQ(a.FindComboBox(3157), nullptr);
  EXPECT_NE(a.FindComboBox(3077), nullptr);
  EXPECT_EQ(a.FindEdit(4711), nullptr);
  // Shows how text becomes a number: a comma counts as the decimal point, an exponent is read, and
  // trailing characters are ignored, so "3x" gives 3. Where no number can be read at all, as with
  // "abc" or an empty field, the caller's default of 2 comes back.
  const struct {
    const wchar_t* text;
    float value;
  } reads[] = {{L"1,5", 1.5f}, {L"abc", 2.0f}, {L"", 2.0f}, {L"-0.25e1", -2.5f}, {L"3x", 3.0f}};
  for (const auto& r : reads) {
    xmin->SetEditText(r.text);
    EXPECT_FLOAT_EQ(a.GetEditValue(3157, 2.0f), r.value) << r.text;
  }
  EXPECT_FLOAT_EQ(a.GetEditValue(4711, 2.0f), 2.0f);
  EXPECT_TRUE(a.SetEditValue(3157, 1234567));
  // Values are written with six significant digits, so the edit does not keep every number
  // exactly: 1234567 is read back further down as 1234570.
  EXPECT_EQ(std::wstring(xmin->GetEditText()), L"1.23457e+06");
  EXPECT_FALSE(a.SetEditValue(4711, 1));

  // The distribution's three edits by selector.
  EXPECT_TRUE(a.SetDistributionValue(1, 0.5));
  EXPECT_TRUE(a.SetDistributionValue(2, 0.125));
  // Selector 1 stands for edit 3158 and selector 2 for 3160; selector 0 is 3157, whose value was
  // written by id above. The ids are not consecutive, because 3159 is a check box between them. A
  // selector outside this range writes nothing and reads as the default.
  EXPECT_EQ(std::wstring(a.FindEdit(3158)->GetEditText()), L"0.5");
  EXPECT_EQ(std::wstring(a.FindEdit(3160)->GetEditText()), L"0.125");
  EXPECT_FLOAT_EQ(a.GetDistributionValue(0, 9.0f), 1234570.0f);  // as written
  EXPECT_FLOAT_EQ(a.GetDistributionValue(2, 9.0f), 0.125f);
  EXPECT_FALSE(a.SetDistributionValue(5, 1.0));
  EXPECT_FLOAT_EQ(a.GetDistributionValue(5, 9.0f), 9.0f);

  CMFCRibbonComboBox* layouts = a.FindComboBox(3077);
  // The result is the data of the selected item, not its index: index 1 gives -1 and index 0 gives
  // 1 below. An empty box and an unknown id also give -1, so a caller cannot tell them from the
  // selected item "all".
  EXPECT_EQ(a.GetComboSelection(3077), -1);
  layouts->AddItem(L"A", 1);
  layouts->AddItem(L"all", static_cast<DWORD_PTR>(-1));
  layouts->SelectItem(1);
  EXPECT_EQ(a.GetComboSelection(3077), -1);
  layouts->SelectItem(0);
  EXPECT_EQ(a.GetComboSelection(3077), 1);
  EXPECT_EQ(a.GetComboSelection(4711), -1);
}

// A ribbon of two categories, with 3001 in the second or not.
class CTwoCategoryFrame : public CFrameWndEx {
public:
  explicit CTwoCategoryFrame(bool secondHas3001) : m_second(secondHas3001) {}
  CMFCRibbonBar ribbon;

protected:
  // Creates the ribbon while the frame handles WM_CREATE. Returning -1 makes the creation of the
  // window fail, so a description that cannot be loaded shows up in the test as a failed Create().
  int OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWndEx::OnCreate(lpCreateStruct) == -1)
      return -1;
    // The descriptions refer to each other's arrays, from the category to its panels and from the
    // panel to its elements. Static storage gives these arrays addresses usable in constant
    // expressions and keeps them valid after OnCreate() has returned.
    static constexpr RibbonElementDesc kFirst[] = {{.kind = RibbonElementKind::Button, .id = 3076, .text = L"A"}};
    static constexpr RibbonElementDesc kWith[] = {{.kind = RibbonElementKind::Button, .id = 3001, .text = L"B"}};
    static constexpr RibbonElementDesc kWithout[] = {{.kind = RibbonElementKind::Button, .id = 3002, .text = L"C"}};
    static constexpr RibbonPanelDesc kPanelFirst[] = {{L"One", kFirst}};
    static constexpr RibbonPanelDesc kPanelWith[] = {{L"Two", kWith}};
    static constexpr RibbonPanelDesc kPanelWithout[] = {{L"Two", kWithout}};
    static constexpr RibbonCategoryDesc kWithCategories[] = {{L"First", 0, 0, RGB(255, 0, 255), kPanelFirst},
                                                             {L"Second", 0, 0, RGB(255, 0, 255), kPanelWith}};
    static constexpr RibbonCategoryDesc kWithoutCategories[] = {
        {L"First", 0, 0, RGB(255, 0, 255), kPanelFirst}, {L"Second", 0, 0, RGB(255, 0, 255), kPanelWithout}};
    RibbonBarDesc description;
    if (m_second)
      description.categories = kWithCategories;
    else
      description.categories = kWithoutCategories;
    // The bar must exist before the description can be loaded into it; the short circuit skips the
    // loading if the creation failed.
    if (!ribbon.Create(this) || !ribbon.LoadFromDescription(description))
      return -1;
    return 0;
  }
  DECLARE_MESSAGE_MAP()

private:
  bool m_second;
};

BEGIN_MESSAGE_MAP(CTwoCategoryFrame, CFrameWndEx)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(LumetraRibbonAccessorTest, TheCategoryOffsetFollowsWhereElement3001Stands) {
  CWinApp app{L"LumetraRibbonOffset"};
  for (bool secondHas3001 : {true, false}) {
    auto* frame = new CTwoCategoryFrame(secondHas3001);
    ASSERT_TRUE(frame->Create(nullptr, L"Offset", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300)));
    CRibbonAccessor accessor;
    EXPECT_EQ(accessor.GetPanel(0, 0), nullptr);  // not bound
    accessor.Attach(&frame->ribbon);
    // The accessor looks for 3001 in the bar's category at index 1. If it is there, callers'
    // numbers are used as they are and 1 reaches "Two". If not, they are moved down by one and the
    // same 1 reaches "One".
    EXPECT_EQ(accessor.CategoryOffset(), secondHas3001 ? 0 : -1);
    CMFCRibbonPanel* reached = accessor.GetPanel(1, 0);
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(std::wstring(reached->GetName()), secondHas3001 ? L"Two" : L"One");
    EXPECT_EQ(accessor.FindButton(3001) != nullptr, secondHas3001);
    frame->DestroyWindow();
    uitest::PumpPending();
    // Without the ribbon's window there is no panel to reach.
    EXPECT_EQ(accessor.GetPanel(1, 0), nullptr);
  }
}

TEST_F(LumetraRibbonTest, TheButtonsPicturesFollowTheRapportTheWriteProtectionAndTheSavedState) {
  CRibbonAccessor& a = Accessor();
  auto* start = a.FindButton(1003);
  auto* protection = a.FindButton(3012);
  auto* save = a.FindButton(57603);
  ASSERT_TRUE(start && protection && save);
  // TRUE asks for the index of the large picture, FALSE for that of the small one. The two can
  // differ, as they do for "Save project" once the project is modified: 23 and 29.
  EXPECT_EQ(start->GetImageIndex(TRUE), 18);
  EXPECT_EQ(protection->GetImageIndex(FALSE), 22);
  EXPECT_EQ(save->GetImageIndex(FALSE), 2);

  const CSize size = RibbonSize();
  DibCanvas before(size.cx, size.cy);
  Print(before);
  const CRect startRect = start->GetRect();
  // An empty rectangle has no pixels, so the check for "no red" below would pass without having
  // looked at anything.
  ASSERT_FALSE(startRect.IsRectEmpty());
  // The start picture is green, the cancel picture red.
  EXPECT_GT(CountColour(before, startRect, RGB(40, 160, 60)), 200);
  EXPECT_EQ(CountColour(before, startRect, RGB(210, 40, 40)), 0);

  frame->RapportStarted();
  EXPECT_EQ(std::wstring(start->GetText()), L"Cancel Rapport");
  EXPECT_EQ(start->GetImageIndex(TRUE), 20);
  DibCanvas running(size.cx, size.cy);
  Print(running);
  // The rectangle is read again instead of using startRect, because the button has a new text by
  // now and may have been laid out anew.
  EXPECT_GT(CountColour(running, start->GetRect(), RGB(210, 40, 40)), 200);
  EXPECT_EQ(CountColour(running, start->GetRect(), RGB(40, 160, 60)), 0);
  frame->RapportEnded();
  EXPECT_EQ(std::wstring(start->GetText()), L"Start Rapport");
  EXPECT_EQ(start->GetImageIndex(TRUE), 18);

  // Write protection: the closed lock's yellow body, also on the
  // quick-access toolbar.
  frame->SetWriteProtectionPicture(true);
  EXPECT_EQ(protection->GetImageIndex(FALSE), 26);
  // The button stands in "Setup", which is not the active category at the start. It has to be
  // activated and laid out before the button's rectangle can be used to look into the picture.
  Ribbon().SetActiveCategory(Ribbon().GetCategory(2));
  Ribbon().RecalcLayout();
  DibCanvas locked(size.cx, size.cy);
  Print(locked);
  EXPECT_GT(CountColour(locked, protection->GetRect(), RGB(240, 190, 30)), 20);
  EXPECT_GT(CountColour(locked, Ribbon().GetQuickAccessButton(2)->GetRect(), RGB(240, 190, 30)), 20);
  frame->SetWriteProtectionPicture(false);
  EXPECT_EQ(protection->GetImageIndex(FALSE), 22);
  DibCanvas open(size.cx, size.cy);
  Print(open);
  EXPECT_EQ(CountColour(open, protection->GetRect(), RGB(240, 190, 30)), 0);

  EXPECT_TRUE(a.SetProjectModified(true));
  EXPECT_EQ(save->GetImageIndex(TRUE), 23);
  EXPECT_EQ(save->GetImageIndex(FALSE), 29);
  // The quick-access copy of "Save project" shows the modified star.
  DibCanvas modified(size.cx, size.cy);
  Print(modified);
  EXPECT_GT(CountColour(modified, Ribbon().GetQuickAccessButton(0)->GetRect(), RGB(240, 130, 30)), 3);
  // Back in the saved state, both sizes use picture 2 again, so the large and the small index are
  // reset together.
  EXPECT_TRUE(a.SetProjectModified(false));
  EXPECT_EQ(save->GetImageIndex(TRUE), 2);
  EXPECT_EQ(save->GetImageIndex(FALSE), 2);
}

TEST_F(LumetraRibbonTest, WithoutAProjectTheCommandsOfTheRootAreDisabledOrDoNothing) {
  std::vector<std::wstring> calls;
  // The observer is static and holds a reference to the local vector. It is removed right after
  // the commands, because otherwise it would outlive this test and write into a vector that no
  // longer exists.
  CMainFrame::SetWurzelBeobachter(
      [&](const wchar_t* call, std::uint32_t, const void*, const wchar_t*) { calls.emplace_back(call); });
  for (UINT id : {1001u, 1003u, 1004u, 1005u, 3069u, 3076u, 3177u})
    frame->SendMessage(WM_COMMAND, id);
  CMainFrame::SetWurzelBeobachter(nullptr);
  EXPECT_TRUE(calls.empty());
  // The ribbon's own update of its shown elements.
  Update();
  EXPECT_TRUE(Ribbon().FindByID(3071)->IsDisabled());
  // The limit buttons do not behave alike without a root: 3071 is disabled, while 3069 stays
  // enabled, although its command was among those above that made no call.
  EXPECT_FALSE(Ribbon().FindByID(3069)->IsDisabled());
  for (UINT id : {3140u, 3155u, 3171u, 3177u, 3180u, 3163u, 3178u, 3085u})
    EXPECT_FALSE(UpdateOf(frame, id).enabled) << id;
  // Tool windows stay enabled and are ticked while shown.
  EXPECT_TRUE(UpdateOf(frame, 110).enabled);
  EXPECT_TRUE(UpdateOf(frame, 110).checked);
  // Hidden first, so that the command has something to change: 3102 must bring the pane back, and
  // its tick must follow the pane's visibility while the command stays enabled throughout.
  frame->MessungsInfo().ShowPane(FALSE, FALSE, FALSE);
  EXPECT_FALSE(UpdateOf(frame, 3102).checked);
  EXPECT_TRUE(UpdateOf(frame, 3102).enabled);
  frame->SendMessage(WM_COMMAND, 3102);
  EXPECT_TRUE(frame->MessungsInfo().IsVisible());
  EXPECT_TRUE(UpdateOf(frame, 3102).checked);
  // "Tool Windows" has its (empty) handler, so the ribbon keeps it enabled.
  Ribbon().OnUpdateCmdUI(frame, TRUE);
  EXPECT_FALSE(Ribbon().FindByID(3094)->IsDisabled());

  // The message bar follows 3046 both ways.
  EXPECT_FALSE(frame->MessageBar().IsWindowVisible());
  // The same command shows and hides the bar. SendMessage returns after the command has been
  // handled, so the visibility can be checked at once without pumping messages.
  frame->SendMessage(WM_COMMAND, 3046);
  EXPECT_TRUE(frame->MessageBar().IsWindowVisible());
  EXPECT_TRUE(UpdateOf(frame, 3046).checked);
  frame->SendMessage(WM_COMMAND, 3046);
  EXPECT_FALSE(frame->MessageBar().IsWindowVisible());
  EXPECT_FALSE(UpdateOf(frame, 3046).checked);
  // No active layout page: the zoom buttons are disabled.
  for (UINT id : {3164u, 3165u, 3166u})
    EXPECT_FALSE(UpdateOf(frame, id).enabled) << id;
}

TEST_F(LumetraRibbonTest, PicturesOfTheCategoriesAndTheDataViewContext) {
  const CSize size = RibbonSize();
  const struct {
    int category;
    const wchar_t* picture;
  } shown[] = {{0, L"lumetra-ribbon-start.png"}, {1, L"lumetra-ribbon-tools.png"}, {2, L"lumetra-ribbon-setup.png"}};
  for (const auto& s : shown) {
    Ribbon().SetActiveCategory(Ribbon().GetCategory(s.category));
    Ribbon().RecalcLayout();
    DibCanvas canvas(size.cx, size.cy);
    Print(canvas);
    // No panel collapsed at this width; each panel's caption has its name.
    CMFCRibbonCategory* category = Ribbon().GetCategory(s.category);
    // A collapsed panel shows a single button in place of its elements, and the saved picture
    // would be of little use. The wide frame from SetUp() provides the room.
    for (int p = 0; p < category->GetPanelCount(); ++p)
      EXPECT_FALSE(category->GetPanel(p)->IsCollapsed()) << s.picture << " " << p;
    EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), s.picture));
  }

  frame->ShowDataViewContext(true);  // as the data view document asks for it
  uitest::PumpPending();
  CMFCRibbonCategory* context = Ribbon().GetCategory(3);
  EXPECT_TRUE(context->IsVisible());
  EXPECT_EQ(Ribbon().GetActiveCategory(), context);
  const CRect caption = Ribbon().GetContextCaptionRect(3151);
  ASSERT_FALSE(caption.IsRectEmpty());
  // Fills the fields before printing, so that the picture shows values in them: x min, x max and
  // the number of windows.
  Accessor().SetDistributionValue(0, 0.5);
  Accessor().SetDistributionValue(1, 2.5);
  Accessor().FindEdit(3152)->SetEditText(L"5");
  DibCanvas canvas(size.cx, size.cy);
  Print(canvas);
  // The caption's band in the context's blue.
  EXPECT_EQ(canvas.Pixel(caption.CenterPoint().x, caption.top + 1), RGB(80, 140, 215));
  for (int p = 0; p < context->GetPanelCount(); ++p)
    EXPECT_FALSE(context->GetPanel(p)->IsCollapsed()) << p;
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"lumetra-ribbon-data-view.png"));

  frame->ShowDataViewContext(false);
  EXPECT_FALSE(context->IsVisible());
  // Hiding the context must also move the selection, since the hidden category was the active one.
  // The caption's rectangle becomes empty along with it.
  EXPECT_NE(Ribbon().GetActiveCategory(), context);
  EXPECT_TRUE(Ribbon().GetContextCaptionRect(3151).IsRectEmpty());
}

TEST_F(LumetraRibbonTest, TheApplicationMenuOpensWithItsEntriesCloseAndTheRecentDocuments) {
  CMFCRibbonApplicationButton* button = Ribbon().GetApplicationButton();
  ASSERT_FALSE(button->GetRect().IsRectEmpty());
  const CSize size = RibbonSize();
  // The menu drops down over the frame's area below the ribbon, so the picture gets 240 extra
  // pixels in height. The width is capped at 700, because the menu opens at the left and the rest
  // of the bar adds nothing here.
  DibCanvas picture(size.cx > 700 ? 700 : size.cx, size.cy + 240);
  std::vector<MenuItem> items;
  // Must be set up before the click. An open popup menu runs its own message loop and holds up the
  // code that opened it, so everything that needs the open menu happens in this callback. Its last
  // step posts Escape, which closes the menu and lets the test go on.
  uitest::WhenShown capture(uitest::kMenuClass, [&](HWND menu) {
    items = ItemsOf(menu);
    CRect menuRect;
    ::GetWindowRect(menu, &menuRect);
    // The menu's rectangle is in screen coordinates, the picture starts at the corner of the
    // ribbon's client area. With the ribbon at (8, 31) and the menu at (8, 80), the menu is drawn
    // at (0, 49).
    POINT origin{0, 0};
    ::ClientToScreen(Ribbon().m_hWnd, &origin);
    picture.Fill(RGB(128, 128, 128));
    DibCanvas bar(size.cx, size.cy);
    ::SendMessageW(Ribbon().m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bar.dc.m_hDC), PRF_CLIENT);
    ::BitBlt(picture.dc.m_hDC, 0, 0, bar.Width(), bar.Height(), bar.dc.m_hDC, 0, 0, SRCCOPY);
    // The menu is a window of its own and not part of the ribbon's picture. It is drawn separately
    // with its border and then copied over the bar.
    DibCanvas own(menuRect.Width(), menuRect.Height(), GetSysColor(COLOR_MENU));
    ::SendMessageW(menu, WM_PRINT, reinterpret_cast<WPARAM>(own.dc.m_hDC), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    ::BitBlt(picture.dc.m_hDC, menuRect.left - origin.x, menuRect.top - origin.y, own.Width(), own.Height(),
             own.dc.m_hDC, 0, 0, SRCCOPY);
    ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 1);
  });
  // Mouse messages carry client coordinates in lParam, and GetRect() is relative to the ribbon's
  // client area too, so no conversion is needed.
  const LPARAM at = MAKELPARAM(button->GetRect().CenterPoint().x, button->GetRect().CenterPoint().y);
  ::SendMessageW(Ribbon().m_hWnd, WM_MOUSEMOVE, 0, at);
  ::SendMessageW(Ribbon().m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(Ribbon().m_hWnd, WM_LBUTTONUP, 0, at);
  uitest::PumpPending();
  ASSERT_TRUE(capture.Fired());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"lumetra-application-menu.png"));

  // The 14 entries, a line, "Close" at the bottom, then the title of the
  // recent documents in a column of their own (no file was opened yet).
  const UINT ids[] = {3002, 57601, 3006, 57600, 3182, 3001, 57607, 3009, 57609, 57606, 57664, 57603, 3045, 3013};
  // 14 entries, the line, "Close" and the title make 17, and the checks below read up to index 16.
  // More items are allowed, since recent documents would follow the title.
  ASSERT_GE(items.size(), 17u);
  for (size_t i = 0; i < 14; ++i)
    EXPECT_EQ(items[i].id, ids[i]) << i;
  EXPECT_TRUE(items[14].type & MFT_SEPARATOR);
  EXPECT_EQ(items[15].id, 57665u);
  EXPECT_EQ(items[15].text, L"Close");
  // This flag starts a new column in the popup, set off by a vertical line, so it proves that the
  // title does not stand below "Close".
  EXPECT_TRUE(items[16].type & MFT_MENUBARBREAK);
}

}  // namespace lumetratest
