// The test-step counter: what counts and what is stored as a measured value,
// the counts in the Status sea (loading keeps the first line of a mode,
// saving writes one line per mode, a reset reaches the sea at the next
// save), and the settings dialog as a real window.
#include <gtest/gtest.h>

#include <cadrimo/CommandNames.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>

#include <cstdint>
#include <map>

#include "WindowsTestSupport.h"
#include "support/DibCanvas.h"

namespace modecountertest {

using windowstest::WindowsFrameTest;

// Two parameter pairs for mcRefreshReport that differ in the second value alone. The tests expect
// the pair ending in 5 to raise the count and the pair ending in 4 to leave it alone.
const std::int32_t kMeasured[2] = {0, 5};
const std::int32_t kOther[2] = {0, 4};

// The counter under test is reached through instance(), so its state outlives a single test. SetUp
// and TearDown therefore both switch counting off, and each test that needs it switches it on
// itself.
class ModeCounter : public WindowsFrameTest {
protected:
  void SetUp() override {
    WindowsFrameTest::SetUp();
    counter().SetCounting(false);
    // The mode position stays -1 here because the counter fills in the step of the event: an event
    // for step 3 stores under (3, 20000, ...). The last four positions are -1 as well, which makes
    // this key incomplete until a test sets another.
    counter().SetResultKey(CClavis(-1, 20000, -1, -1, -1, -1));
  }
  void TearDown() override {
    // Closed before the base fixture tears down, because the shared counter would otherwise carry
    // an open dialog into the next test.
    counter().DialogFensterSchliessen();
    counter().SetCounting(false);
    WindowsFrameTest::TearDown();
  }

  static CModeCounter& counter() { return CModeCounter::instance(); }

  // The module is handed to the tree under m_root and is not deleted by the tests. Creating it
  // also loads the counts from the Status sea, so whatever a test wants loaded must be in the sea
  // before this call.
  CModeCounterModule* Make() {
    auto* module = new CModeCounterModule;
    module->SetUserIfName(L"Counter");
    Add(&m_root, L"Counter", module);
    return module;
  }

  // The stored single value of a key, or -1.
  float Stored(const QClavis& key) const {
    // A dynamic_cast of a null pointer yields null, so a missing key and a result of another type
    // both end as -1. A stored count cannot be confused with that, since counting begins at 1.
    const auto* value = dynamic_cast<const CMeasuringResultScalarInterface*>(m_store->find(key));
    return value ? value->Value() : -1.0f;
  }

  // Column 0 is the mode and column 1 its count. A second line of the same mode would overwrite
  // the first in this map, so the size tells the number of different modes, not of lines.
  std::map<int, int> StatusLines() const {
    std::map<int, int> lines;
    CResourceList list(static_cast<const CResourceSea*>(CSeaBase::StatusSea()), L"ModeCounterValues");
    for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
      CResourceEntry* line = list.GetCurrentLine();
      lines[_wtoi(line->EintragText(0))] = _wtoi(line->EintragText(1));
    }
    return lines;
  }
};

TEST_F(ModeCounter, CountsMeasuredStepsAndStoresCompleteKeysOnly) {
  Make();
  Send(mcRefreshReport, 3, kMeasured);
  EXPECT_TRUE(counter().ModeZaehlerMap().empty()) << "counting is off";
  counter().SetCounting(true);
  // The cast gives the unsigned form of step -1, which stands for no step and must not be counted.
  // The next two events fail for other reasons: the wrong second value and no parameters at all.
  Send(mcRefreshReport, static_cast<std::uint32_t>(-1), kMeasured);
  Send(mcRefreshReport, 3, kOther);
  Send(mcRefreshReport, 3, nullptr);
  EXPECT_TRUE(counter().ModeZaehlerMap().empty());

  // The default key is incomplete: counted, not stored.
  Send(mcRefreshReport, 3, kMeasured);
  EXPECT_EQ(counter().ModeZaehlerStand(3), 1);
  EXPECT_EQ(Stored(QClavis(3, 20000, -1, -1, -1, -1)), -1.0f);

  // With the last four positions filled the key is complete, so the next event is stored too. The
  // stored value is the whole count, 2, and includes the earlier event that was counted without
  // being stored.
  counter().SetResultKey(CClavis(-1, 20000, 1, 2, 3, 4));
  Send(mcRefreshReport, 3, kMeasured);
  EXPECT_EQ(counter().ModeZaehlerStand(3), 2);
  const QClavis key(3, 20000, 1, 2, 3, 4);
  EXPECT_EQ(Stored(key), 2.0f);
  EXPECT_EQ(m_store->GetMeasuringUnit(key).unit(), 1u);
  EXPECT_EQ(counter().ModeZaehlerStand(4), 0);
}

TEST_F(ModeCounter, StartsWithAFreshCountAtTheFirstMeasurement) {
  Make();
  counter().SetCounting(true);
  counter().SetResultKey(CClavis(-1, 20000, 1, 2, 3, 4));
  Send(mcRefreshReport, 3, kMeasured);
  EXPECT_EQ(Stored(QClavis(3, 20000, 1, 2, 3, 4)), 1.0f);
  // Without a value store the count goes on and nothing is stored.
  CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
  Send(mcRefreshReport, 3, kMeasured);
  EXPECT_EQ(counter().ModeZaehlerStand(3), 2);
}

TEST_F(ModeCounter, StatusSeaKeepsTheCounts) {
  CResourceList list(CSeaBase::StatusSea(), L"ModeCounterValues");
  // Mode 2 appears twice, with 7 and then 9, and loading must keep the 7. Mode 1 comes last to
  // show that the order of the lines does not matter.
  const wchar_t* rows[3][3] = {{L"2", L"7", L"Beta"}, {L"2", L"9", L"Beta"}, {L"1", L"3", L"x"}};
  for (const auto& row : rows) {
    CResourceEntry* line = list.AddLineTail();
    for (std::size_t i = 0; i < 3; ++i)
      line->WertNeuSetzen(row[i], i);
  }
  CSeaBase::StatusSea()->LookupSetString(L"ModeCounter-LastResetAt", L"2024-01-02.03:04:05", 0);
  Make();
  EXPECT_EQ(counter().ModeZaehlerMap(), (std::map<int, int>{{1, 3}, {2, 7}}));
  EXPECT_EQ(counter().LastReset(), L"2024-01-02.03:04:05");

  Send(mcRemoveCandidate);
  // StatusLines lets the last line of a mode win, so a 7 for mode 2 shows that the old line with 9
  // is gone. The line count below confirms that the save replaced the three rows by two.
  EXPECT_EQ(StatusLines(), (std::map<int, int>{{1, 3}, {2, 7}}));
  CResourceList saved(CSeaBase::StatusSea(), L"ModeCounterValues");
  EXPECT_EQ(saved.NrElements(), 2u);
  ASSERT_TRUE(saved.GotoHead());
  // The counts are saved in order of mode, so the head line is mode 1. Its name was loaded as x
  // and is written as Alpha, so the save takes the name from the current mode, not from the old
  // line.
  EXPECT_STREQ(saved.GetCurrentLine()->EintragText(2), L"Alpha");
}

TEST_F(ModeCounter, ResetClearsTheCountsAndTheSeaAtTheNextSave) {
  CModeCounterModule* module = Make();
  counter().SetCounting(true);
  Send(mcRefreshReport, 1, kMeasured);
  Send(mcMilestone);
  ASSERT_EQ(StatusLines().size(), 1u);
  CSeaBase::ApplicationSea()->LookupSetInt(L"CurrentUserLevel", 1);
  module->OnPopupDialog();
  CAmpelModeCountDlg* dialog = counter().Dialog();
  ASSERT_NE(dialog->GetSafeHwnd(), nullptr);
  // The literal is split after \x00FC because a hex escape takes in each hex digit that follows,
  // and the f of the next part would become part of the character.
  EXPECT_EQ(uitest::WindowText(dialog->m_hWnd), L"Pr\x00FC" L"fzust\x00E4" L"nde z\x00E4hlen");
  EXPECT_EQ(dialog->m_list.GetItemCount(), 1);
  EXPECT_EQ(dialog->m_list.GetItemText(0, 0), L"Alpha");
  EXPECT_EQ(dialog->m_list.GetItemText(0, 1), L"1");
  EXPECT_EQ(IsDlgButtonChecked(dialog->m_hWnd, 10076), BST_CHECKED);

  // The helper has to wait before the button is pressed: the question box appears during the press
  // and needs its answer for the press to finish.
  uitest::WhenShown yes(uitest::kDialogClass, [](HWND box) { ::PostMessageW(box, WM_COMMAND, IDYES, 0); });
  windowstest::Press(dialog->m_hWnd, 10056);
  EXPECT_TRUE(yes.Fired());
  EXPECT_TRUE(counter().ModeZaehlerMap().empty());
  EXPECT_EQ(dialog->m_list.GetItemCount(), 0);
  EXPECT_FALSE(counter().LastReset().IsEmpty());
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(dialog->m_hWnd, 10111)), std::wstring(counter().LastReset()));
  EXPECT_EQ(StatusLines().size(), 1u) << "the old counts stay until the next save";
  module->OnSpecialFileSave();
  EXPECT_TRUE(StatusLines().empty());

  // Apply takes the check box; Cancel closes.
  CheckDlgButton(dialog->m_hWnd, 10076, BST_UNCHECKED);
  // CheckDlgButton changes the box without sending a click, so counting changes through this
  // button press.
  windowstest::Press(dialog->m_hWnd, 10009);
  EXPECT_FALSE(counter().ModesZaehlen());
  CRect outer;
  dialog->GetWindowRect(&outer);
  // The canvas takes the outer size, frame included. The picture must be taken before Cancel,
  // which destroys the window.
  DibCanvas canvas(outer.Width(), outer.Height());
  PrintWindowWithChildren(dialog->m_hWnd, canvas.dc.m_hDC);
  EXPECT_TRUE(Save(canvas.Bitmap(), L"tobrekk-mode-counter.png"));
  windowstest::Press(dialog->m_hWnd, IDCANCEL);
  EXPECT_EQ(dialog->GetSafeHwnd(), nullptr);
  EXPECT_FALSE(dialog->m_open);
}

}  // namespace modecountertest
