// The key-edit list and its dialog in real windows, filled from the
// process-wide store: rows and drop-down lists of a key, unknown ids, the nil
// texts, masks, virtual modes, a user's choice in a cell and the messages it
// posts, and the dialog's opening and closing in three languages.

#include "pellarin/KeyControlsFixture.h"

#include <gtest/gtest.h>

#include <framework/framework.h>
#include <listcells/listcells.h>

#include "support/UiTestHelpers.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace palvorncontrolstest {

namespace {

using pellarintest::ClavisControls;
using pellarintest::kCcVirtualMode;
using Entries = std::map<int, std::wstring>;

// Lies in the WM_APP range, below 0xC000 where registered messages begin, so it cannot coincide
// with WM_PALVORNCTRL_SELCHANGED.
constexpr UINT kChangeMessage = WM_APP + 7;

struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // Lets whole vectors be compared, so a test checks the number, the order and the parameters of
  // the messages in one step.
  bool operator==(const Posted& other) const {
    return message == other.message && wParam == other.wParam && lParam == other.lParam;
  }
};

// Records the key-edit list's messages and the extra change message.
class CRecordingHost : public pellarintest::CControlHostWnd {
public:
  // Grows until a test clears it, so a test with several steps clears it before each new choice.
  std::vector<Posted> posted;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // A registered message gets its number at run time and cannot be a case label, hence the plain
    // comparison.
    if (message == WM_PALVORNCTRL_SELCHANGED || message == kChangeMessage) {
      posted.push_back({message, wParam, lParam});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class PalvornList : public ClavisControls {
protected:
  // Only the parent is made here. The list gets its window in Create, so a test can first set the
  // language or the id column.
  void SetUp() override {
    ClavisControls::SetUp();
    ASSERT_TRUE(m_parent.Make(500, 400));
  }
  void TearDown() override {
    // A test may never have created the list or may have destroyed it already. It goes before its
    // parent, which would otherwise take the window down with it.
    if (m_list.m_hWnd)
      m_list.DestroyWindow();
    m_parent.DestroyWindow();
    ClavisControls::TearDown();
  }
  // As a dialog's data exchange does: a list view of the window, subclassed.
  static bool Attach(CPalvornCtrl& list, HWND parent, DWORD style, UINT id) {
    // For a child window the menu argument carries the control id. The orphan test passes 0 with
    // WS_POPUP, where the same argument means no menu.
    const HWND view = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"SysListView32", L"", style | LVS_REPORT, 0, 0, 400, 300,
                                        parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    return view && list.SubclassWindow(view);
  }
  // A failed assertion leaves only this helper, not the calling test. The id 3000 is also the one
  // under which the dialog's list is found.
  void Create() { ASSERT_TRUE(Attach(m_list, m_parent.m_hWnd, WS_CHILD | WS_VISIBLE, 3000)); }
  // The drop-down entries of a row's value cell.
  Entries List(int row) {
    // Copied into an ordered map, so comparisons do not depend on the order of the list's own
    // container. A row without cell data gives an empty map.
    Entries entries;
    const XLISTCTRLDATA* cell = m_list.GetRowItemDataDirect(row, 1);
    if (cell) {
      for (const auto& [id, text] : cell->mapComboStrings)
        entries.emplace(id, text);
    }
    return entries;
  }
  std::wstring Text(int row, int column) { return m_list.GetItemText(row, column).GetString(); }
  // A user opens the value cell of the row and picks the entry.
  void Choose(int row, const wchar_t* entry) {
    CRect rect;
    ASSERT_TRUE(m_list.GetSubItemRect(row, 1, LVIR_BOUNDS, rect));
    const CPoint p = rect.CenterPoint();
    // Sent and not posted, so the click has been handled and the drop-down exists by the time it
    // is asked for.
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    XListCtrl::CXCombo* combo = m_list.GetComboControl();
    ASSERT_NE(combo, nullptr);
    const int index = combo->FindStringExact(-1, entry);
    ASSERT_GE(index, 0) << entry;
    // SetCurSel does not notify the combo's parent, so the completion message below is what makes
    // the list take the choice.
    combo->SetCurSel(index);
    m_list.PostMessage(WM_XCOMBOLIST_COMPLETE);
    // The completion message was posted, so the choice counts as made only once the drop-down is
    // gone. The pump after it delivers what is still queued, such as messages to the parent.
    ASSERT_TRUE(uitest::PumpUntil([&] { return m_list.GetComboControl() == nullptr; }));
    uitest::PumpPending();
  }

  CRecordingHost m_parent;
  CPalvornCtrl m_list;
};

// The text of the nil entry, id -1, as long as no other nil text is chosen.
const wchar_t kDash[] = L"\u2014";

TEST_F(PalvornList, TheMessageIsRegisteredUnderItsName) {
  // Windows gives registered messages numbers from 0xC000 up and returns 0 on failure, so this
  // also catches a failed registration.
  EXPECT_GE(WM_PALVORNCTRL_SELCHANGED, 0xC000u);
  EXPECT_EQ(WM_PALVORNCTRL_SELCHANGED, ::RegisterWindowMessageW(L"WM_PALVORNCTRL_SELCHANGED"));
}

TEST_F(PalvornList, RunTimeClassAndColumns) {
  EXPECT_STREQ(m_list.GetRuntimeClass()->m_lpszClassName, "CPalvornCtrl");
  EXPECT_EQ(m_list.GetRuntimeClass()->m_pfnGetBaseClass(), RUNTIME_CLASS(CXListCtrl));
  // CreateObject builds the list from its run-time class alone. The object belongs to the caller,
  // hence the delete below.
  CObject* made = RUNTIME_CLASS(CPalvornCtrl)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CPalvornCtrl)));
  delete made;

  Create();
  EXPECT_EQ(m_list.GetColumnCount(), 2);
  EXPECT_NE(m_list.GetExtendedStyle() & LVS_EX_FULLROWSELECT, 0u);
  EXPECT_EQ(pellarintest::ColumnHeading(m_list, 0), L"Section");
  EXPECT_EQ(pellarintest::ColumnHeading(m_list, 1), L"Value");
}

TEST_F(PalvornList, HeadersInGermanAndTheIdColumn) {
  // The switch is static and the columns are made while the list is attached, so it goes on before
  // Create. It goes off again before the first assertion of this body, which could otherwise leave
  // it on for later tests.
  CQtParamInstance::ShowIdsInDialogs(true);
  {
    // The German resources are needed only while the headings are loaded; the list keeps the texts
    // after the scope ends.
    pellarintest::CResourceLanguage german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    Create();
  }
  CQtParamInstance::ShowIdsInDialogs(false);
  ASSERT_EQ(m_list.GetColumnCount(), 3);
  const wchar_t* expected[] = {L"Abteilung", L"Wert", L"Id"};
  for (int c = 0; c < 3; ++c) {
    int format = 0;
    EXPECT_EQ(pellarintest::ColumnHeading(m_list, c, &format), expected[c]);
    EXPECT_EQ(format & LVCFMT_JUSTIFYMASK, c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT) << c;
  }
  m_list.fill(CClavis(1, 2001, 3, -1, 100, 4711));
  EXPECT_EQ(Text(1, 2), L"2001");
  EXPECT_EQ(Text(3, 2), L"-1");
  EXPECT_EQ(Text(5, 2), L"4711");
}

TEST_F(PalvornList, FillShowsEveryElementWithItsList) {
  Create();
  const CClavis key(7, 2001, 3, -1, 101, 10);
  m_list.fill(key);
  ASSERT_EQ(m_list.GetItemCount(), 6);
  // These names only label failures. The expected text comes from ElementName.
  const wchar_t* names[] = {L"Test step", L"Instrument", L"Channel", L"Location", L"Parameter", L"Sensor"};
  for (int row = 0; row < 6; ++row)
    EXPECT_EQ(Text(row, 0), Clavis::ElementName(static_cast<Clavis::qOrder>(row), 1).GetString()) << names[row];
  EXPECT_EQ(List(0), (Entries{{-1, kDash}, {1, L"Run"}, {7, L"Last"}})) << "hidden and virtual modes left out";
  EXPECT_EQ(List(1), (Entries{{-1, kDash}, {1001, L"SpecValue"}, {2001, L"Spectral track"}}));
  EXPECT_EQ(List(3), (Entries{{-1, kDash}, {4, L"Loc4"}, {5, L"Loc5"}}));
  // Instrument 2001 has the parameters 100 and 101. Parameter 102 belongs to 1001 and must not
  // show up here.
  EXPECT_EQ(List(4), (Entries{{-1, kDash}, {100, L"Order 2"}, {101, L"Order3"}})) << "the instrument's parameters";
  EXPECT_EQ(Text(1, 1), L"Spectral track");
  EXPECT_EQ(Text(3, 1), kDash);
  EXPECT_EQ(Text(4, 1), L"Order3");
  EXPECT_EQ(m_list.retrieve(), key);
  EXPECT_TRUE(m_parent.posted.empty()) << "filling is no change of the user";
}

TEST_F(PalvornList, UnknownIdsAreShownAndKept) {
  Create();
  const CClavis key(99, 4711, 3, 4, 555, 10);
  m_list.fill(key);
  EXPECT_EQ(Text(0, 1), L"(" + std::wstring(Clavis::ElementName(Clavis::qMode, 1)) + L" 99)");
  EXPECT_EQ(Text(1, 1), L"(Instrument 4711)");
  // The unknown id gets an entry of its own in the list, so the cell can hold it and retrieve can
  // give it back.
  EXPECT_EQ(List(1).at(4711), L"(Instrument 4711)");
  // An instrument without parameters still keeps the key's parameter.
  EXPECT_EQ(List(4), (Entries{{-1, kDash}, {555, L"(Parameter 555)"}}));
  EXPECT_EQ(m_list.retrieve(), key);

  // A hidden mode and a virtual mode while they are hidden count as unknown.
  m_list.fill(CClavis(kCcVirtualMode, -1, -1, -1, -1, -1));
  EXPECT_EQ(m_list.retrieve().Mode(), kCcVirtualMode);
  // The nil entry, modes 1 and 7, and the added entry for the virtual mode's id.
  EXPECT_EQ(List(0).size(), 4u);
}

TEST_F(PalvornList, NoInstrumentGivesOnlyTheNilParameter) {
  Create();
  m_list.fill(CClavis(1, -1, -1, -1, -1, -1));
  EXPECT_EQ(List(4), (Entries{{-1, kDash}}));
  // The -1 is the nil entry's id. The text check below makes sure that the cell really shows that
  // entry.
  EXPECT_EQ(m_list.GetComboCurSel(4, 1), -1);
  EXPECT_EQ(Text(4, 1), kDash);
  EXPECT_EQ(m_list.retrieve(), CClavis(1, -1, -1, -1, -1, -1));
}

TEST_F(PalvornList, NilTexts) {
  Create();
  m_list.set_none_is_any(true);
  m_list.fill(CClavis());
  EXPECT_EQ(List(2).at(-1), L"(*)");
  EXPECT_EQ(std::wstring(m_list.TtNilText()), L"(*)");

  CPalvornCtrl own;
  // A text set by hand wins over the one for any, even though set_none_is_any is called after it.
  own.set_ttnil_text(L"(none)");
  own.set_none_is_any(true);
  ASSERT_TRUE(Attach(own, m_parent.m_hWnd, WS_CHILD, 3001));
  own.fill(CClavis());
  EXPECT_EQ(own.GetRowItemDataDirect(5, 1)->mapComboStrings.at(-1), std::wstring(L"(none)"));
  EXPECT_EQ(own.GetItemText(5, 1), L"(none)");
  own.DestroyWindow();
}

TEST_F(PalvornList, AHiddenChannelMovesTheRowsUp) {
  Create();
  // 0x3B is 111011 in binary: bit 2, the channel, is clear, and the other five elements stay
  // visible.
  m_list.set_visible_mask(std::bitset<6>(0x3B));
  m_list.fill(CClavis(1, 1001, 3, 5, 102, 11));
  ASSERT_EQ(m_list.GetItemCount(), 5);
  EXPECT_EQ(Text(2, 0), Clavis::ElementName(Clavis::qLocation, 1).GetString());
  EXPECT_EQ(Text(2, 1), L"Loc5");
  // The channel 3 given to fill is not kept for a hidden row; it comes back as -1.
  EXPECT_EQ(m_list.retrieve(), CClavis(1, 1001, -1, 5, 102, 11));

  // Row -1 is a valid question and gives -1. With five rows shown, row 5 is the first that throws.
  EXPECT_EQ(m_list.get_qEntry_from_row(-1), -1);
  EXPECT_EQ(m_list.get_qEntry_from_row(2), Clavis::qLocation);
  EXPECT_EQ(m_list.get_qEntry_from_row(4), Clavis::qSensor);
  EXPECT_EQ(m_list.get_row_from_qEntry(Clavis::qChannel), -1);
  EXPECT_EQ(m_list.get_row_from_qEntry(Clavis::qSensor), 4);
  for (int bad : {5, 100}) {
    try {
      m_list.get_qEntry_from_row(bad);
      ADD_FAILURE() << bad;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "invalid bitset position");
    }
  }
  // A hidden element gives -1, but a number outside 0 to 5 is no element at all and throws.
  EXPECT_THROW(m_list.get_row_from_qEntry(6), std::out_of_range);
  EXPECT_THROW(m_list.get_row_from_qEntry(-1), std::out_of_range);
}

TEST_F(PalvornList, ReadOnlyRowsAndExtraRows) {
  Create();
  // 0x02 sets bit 1 only, the instrument's row.
  m_list.set_readonly_mask(std::bitset<6>(0x02));
  m_list.add_extra_row(L"Unit", L"Nm", 0, 42);
  m_list.add_extra_row(L"Late", L"x", 3, 43);
  m_list.add_extra_row(L"Lost", L"y", 6, 44);
  m_list.fill(CClavis(1, 1001, -1, -1, -1, -1));
  EXPECT_FALSE(m_list.GetEnabled(1));
  EXPECT_TRUE(m_list.GetEnabled(0));
  EXPECT_EQ(List(1).size(), 3u) << "a read-only row keeps its list";
  // Six elements and two extra rows: the row added with index 6 is not shown. The item data is 100
  // plus the index, so 0 gives 100 and 3 gives 103.
  ASSERT_EQ(m_list.GetItemCount(), 8);
  EXPECT_EQ(Text(6, 0), L"Unit");
  EXPECT_EQ(Text(6, 1), L"Nm");
  EXPECT_EQ(m_list.GetItemData64(6), 100);
  EXPECT_EQ(Text(7, 0), L"Late");
  EXPECT_EQ(m_list.GetItemData64(7), 103);
  COLORREF text = 0, back = 0;
  ASSERT_TRUE(m_list.GetItemColors(6, 0, text, back));
  EXPECT_EQ(text, RGB(100, 100, 100));
  EXPECT_EQ(back, RGB(230, 234, 255));

  // A click on the read-only row opens no list.
  CRect rect;
  ASSERT_TRUE(m_list.GetSubItemRect(1, 1, LVIR_BOUNDS, rect));
  // The same click opens the drop-down in Choose, so its absence here is due to the read-only
  // mask.
  m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
  m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
  EXPECT_EQ(m_list.GetComboControl(), nullptr);
}

TEST_F(PalvornList, VirtualModesOnRequest) {
  Create();
  // The id that was shown as unknown while virtual modes were hidden now appears under its own
  // name.
  m_list.hide_virtual_modes(false);
  m_list.fill(CClavis(kCcVirtualMode, -1, -1, -1, -1, -1));
  EXPECT_EQ(List(0), (Entries{{-1, kDash}, {1, L"Run"}, {7, L"Last"}, {kCcVirtualMode, L"Run up"}}));
  EXPECT_EQ(Text(0, 1), L"Run up");
}

TEST_F(PalvornList, ChoosingAnInstrumentRebuildsTheParametersAndPosts) {
  Create();
  m_list.set_on_change_message(kChangeMessage);
  m_list.fill(CClavis(1, 2001, -1, -1, 100, -1));
  Choose(1, L"SpecValue");
  // Parameter 100 is not among those of instrument 1001, so the choice drops it to nil. Fill, in
  // contrast, keeps a parameter that the instrument does not have.
  EXPECT_EQ(List(4), (Entries{{-1, kDash}, {102, L"Band"}}));
  EXPECT_EQ(m_list.GetComboCurSel(4, 1), -1);
  EXPECT_EQ(m_list.retrieve(), CClavis(1, 1001, -1, -1, -1, -1));
  // wParam is 1 for the instrument and lParam the new id, with the registered message ahead of the
  // extra one. All six rows are shown, so row and element number are the same here.
  const std::vector<Posted> expected = {{WM_PALVORNCTRL_SELCHANGED, 1, 1001}, {kChangeMessage, 1, 1001}};
  EXPECT_EQ(m_parent.posted, expected);

  // A sensor change, without the extra message.
  m_parent.posted.clear();
  // Zero switches the extra message off; the registered one is still posted.
  m_list.set_on_change_message(0);
  m_list.fill(m_list.retrieve());
  Choose(5, L"Speed");
  EXPECT_EQ(m_parent.posted, (std::vector<Posted>{{WM_PALVORNCTRL_SELCHANGED, 5, 11}}));
  EXPECT_EQ(m_list.retrieve().Sensor(), 11);

  // Back to no instrument: the parameter list holds the nil entry only.
  m_parent.posted.clear();
  Choose(1, kDash);
  EXPECT_EQ(List(4), (Entries{{-1, kDash}}));
  // The nil id arrives as -1 widened to LPARAM, not as 65535 or 4294967295.
  EXPECT_EQ(m_parent.posted, (std::vector<Posted>{{WM_PALVORNCTRL_SELCHANGED, 1, static_cast<LPARAM>(-1)}}));
}

TEST_F(PalvornList, AChangeWithoutParentPostsNothing) {
  CPalvornCtrl orphan;
  // A child window cannot be created without a parent, so this one is a popup.
  ASSERT_TRUE(Attach(orphan, nullptr, WS_POPUP, 0));
  orphan.fill(CClavis(1, 2001, -1, -1, -1, -1));
  orphan.SetComboSelection(1, 1, 1001);
  // The selection is set by code, so the handler that a user's choice would reach is called
  // directly.
  EXPECT_NO_THROW(orphan.OnItemStateChange(1, 1, WM_XLISTCTRL_COMBO_SELECTION));
  EXPECT_EQ(orphan.retrieve().Instrument(), 1001);
  orphan.DestroyWindow();

  // The parent went away while the list lived on in another.
  Create();
  m_list.fill(CClavis(1, 2001, -1, -1, -1, -1));
  pellarintest::CControlHostWnd other;
  ASSERT_TRUE(other.Make());
  // Once moved, the list is no longer a child of m_parent and survives its destruction.
  m_list.SetParent(&other);
  m_parent.DestroyWindow();
  Choose(1, L"SpecValue");
  EXPECT_TRUE(m_parent.posted.empty());
  // Destroyed here, while its new parent is still there; TearDown then finds no window and skips
  // it.
  m_list.DestroyWindow();
  other.DestroyWindow();
}

// ----------------------------------------------------------- the dialog

class PalvornDialogTest : public ClavisControls {
protected:
  void TearDown() override {
    // Lets queued messages of closing dialogs run before the base fixture is torn down.
    uitest::PumpPending();
    ClavisControls::TearDown();
  }
  static std::wstring Title(CWnd& dialog) { return uitest::WindowText(dialog.m_hWnd); }
};

TEST_F(PalvornDialogTest, OkHandsTheKeyOverAndCloses) {
  CPalvornDialog dialog;
  EXPECT_STREQ(dialog.GetRuntimeClass()->m_lpszClassName, "CPalvornDialog");
  EXPECT_EQ(dialog.GetRuntimeClass()->m_pfnGetBaseClass(), RUNTIME_CLASS(CDialogEx));
  EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CDialogEx)));

  std::vector<CClavis> handed;
  dialog.on_ok = [&](const CClavis& key) { handed.push_back(key); };
  dialog.set_visible_mask(std::bitset<6>(0x3B));
  dialog.set_readonly_mask(std::bitset<6>(0x01));
  // Display returns while the dialog is open, so the test can go on to look at it and press its
  // buttons.
  dialog.Display(CClavis(1, 1001, 3, 4, 102, 10));
  ASSERT_TRUE(dialog.IsOpen());
  EXPECT_EQ(Title(dialog), L"Key Specification");
  CWnd* list = dialog.GetDlgItem(3000);
  ASSERT_NE(list, nullptr);
  // Five rows, because the mask 0x3B set before Display hides the channel.
  EXPECT_EQ(list->SendMessage(LVM_GETITEMCOUNT), 5);
  EXPECT_EQ(dialog.retrieve(), CClavis(1, 1001, -1, 4, 102, 10));

  // A second Display while open leaves the key alone.
  dialog.Display(CClavis());
  EXPECT_EQ(dialog.retrieve(), CClavis(1, 1001, -1, 4, 102, 10));

  uitest::PressButton(dialog.m_hWnd, IDOK);
  uitest::PumpPending();
  EXPECT_FALSE(dialog.IsOpen());
  // One press calls on_ok once, with the key as the list gives it: the hidden channel is -1 and
  // not the 3 passed in.
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], CClavis(1, 1001, -1, 4, 102, 10));

  // Opens again with a fresh key.
  dialog.Display(CClavis(7, -1, -1, -1, -1, -1));
  ASSERT_TRUE(dialog.IsOpen());
  EXPECT_EQ(dialog.retrieve(), CClavis(7, -1, -1, -1, -1, -1));
  uitest::PressButton(dialog.m_hWnd, IDOK);
  uitest::PumpPending();
  // The callback stays set when the dialog closes, so the second OK reaches it too.
  EXPECT_EQ(handed.size(), 2u);
}

TEST_F(PalvornDialogTest, CancelAndAnEmptyCallbackClose) {
  CPalvornDialog dialog;
  bool called = false;
  dialog.on_ok = [&](const CClavis&) { called = true; };
  dialog.Display(CClavis(1, -1, -1, -1, -1, -1));
  ASSERT_TRUE(dialog.IsOpen());
  uitest::PressButton(dialog.m_hWnd, IDCANCEL);
  uitest::PumpPending();
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_FALSE(called);

  // Calling an empty std::function throws, so OK has to close the dialog without calling it.
  dialog.on_ok = nullptr;
  dialog.Display(CClavis(1, -1, -1, -1, -1, -1));
  ASSERT_TRUE(dialog.IsOpen());
  uitest::PressButton(dialog.m_hWnd, IDOK);
  uitest::PumpPending();
  EXPECT_FALSE(dialog.IsOpen());
  dialog.Display(CClavis());
  EXPECT_TRUE(dialog.IsOpen()) << "the shown flag was cleared";
}

TEST_F(PalvornDialogTest, TitlesInGermanAndFrench) {
  const struct {
    LANGID language;
    const wchar_t* title;
    const wchar_t* cancel;
  } cases[] = {
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"Schl\u00FCssel-Spezifikation", L"Abbruch"},
      {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), L"Sp\u00E9cification de la cl\u00E9", L"Annuler"},
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Key Specification", L"Cancel"},
  };
  for (const auto& c : cases) {
    // A new dialog for each language, since Display on an open one changes nothing.
    CPalvornDialog dialog;
    {
      // The language applies only while Display builds the dialog; the texts are read after it has
      // been set back.
      pellarintest::CResourceLanguage language(c.language);
      dialog.Display(CClavis());
    }
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_EQ(Title(dialog), c.title);
    EXPECT_EQ(uitest::WindowText(::GetDlgItem(dialog.m_hWnd, IDCANCEL)), c.cancel);
    EXPECT_EQ(uitest::WindowText(::GetDlgItem(dialog.m_hWnd, IDOK)), L"OK");
  }
}

}  // namespace

}  // namespace palvorncontrolstest
