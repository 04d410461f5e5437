// The measurement list's column selection as a window: the check boxes
// set from the visible-columns bits and read back, the bits without a box,
// the additional-info names that empty their column, the edits that follow
// their check boxes and the content tree's hidden-infos option.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <fannulo/ResourceSea.h>
#include <orvanel/orvanel.h>

#include "DialogRunner.h"
#include "MemorySeas.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace spaltenauswahldialogtest {

using orvaneltest::CDialogRunner;

// Control ids of the dialog. The boxes 1216 and 1217 enable the name edits 1218 and 1219, and 1583
// enables the two edits 1584 and 1585.
constexpr int kZeitpunkt = 1011;
constexpr int kSeriennummer = 1012;
constexpr int kZusatz1 = 1216;
constexpr int kZusatz2 = 1217;
constexpr int kZusatz1Name = 1218;
constexpr int kZusatz2Name = 1219;
constexpr int kVerborgene = 1595;
constexpr int kTeilSerie = 1583;
constexpr int kTeilSerieStart = 1584;
constexpr int kTeilSerieAnzahl = 1585;

// GetDlgItem gives null for an id the dialog lacks, and IsWindowEnabled(null) is FALSE, so false
// means disabled or absent.
bool Aktiv(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
bool Gesetzt(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// A check box clicked as the user does: its state toggled, then the click.
void Klicken(HWND dialog, int id) {
  // CheckDlgButton changes the state without notifying the dialog, so the WM_COMMAND is sent by
  // hand. The state has to change first, because the click handler reads it; SendMessageW returns
  // only after the handler has run.
  CheckDlgButton(dialog, id, Gesetzt(dialog, id) ? BST_UNCHECKED : BST_CHECKED);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

class SpaltenauswahlDialogTest : public testing::Test {
protected:
  // The default -1 tells a missing entry apart from a stored 0 or 1.
  int AlleInfos() { return seas.Application().LookupGetInt(L"ZeigeAlleInfosImBaum", 0, -1); }

  CWinApp app{L"OrvanelSpaltenauswahl"};
  orvaneltest::CMemorySeas seas;
};

TEST_F(SpaltenauswahlDialogTest, EveryBitComesBackButThoseWithoutABoxAndTheHiddenInfosOptionIsWritten) {
  // Preset before the dialog object exists: the option is already in m_VerborgeneInfos before
  // DoModal runs.
  seas.Preset(seas.Application(), L"ZeigeAlleInfosImBaum", L"1");
  // Each flag starts as the opposite of what is expected below, so an action that did not run
  // fails the test instead of passing it.
  struct Gesehen {
    bool zeitSichtbar = true;
    bool zeitAktiv = true;
    bool verborgene = false;
    bool name1Aktiv = false;
    bool name2Aktiv = false;
    bool teilAktiv = true;
    std::wstring name1;
  } gesehen;
  CDialogRunner runner;
  runner.Then([&gesehen](HWND dialog) {
    gesehen.zeitSichtbar = IsWindowVisible(GetDlgItem(dialog, kZeitpunkt)) != FALSE;
    gesehen.zeitAktiv = Aktiv(dialog, kZeitpunkt);
    gesehen.verborgene = Gesetzt(dialog, kVerborgene);
    gesehen.name1Aktiv = Aktiv(dialog, kZusatz1Name);
    gesehen.name2Aktiv = Aktiv(dialog, kZusatz2Name);
    // Joined with or, so a single enabled edit of the pair is enough to fail the expectation.
    gesehen.teilAktiv = Aktiv(dialog, kTeilSerieStart) || Aktiv(dialog, kTeilSerieAnzahl);
    gesehen.name1 = uitest::WindowText(GetDlgItem(dialog, kZusatz1Name));
    RECT outer;
    GetWindowRect(dialog, &outer);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
    PrintWindowWithChildren(dialog, picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-column-selection.png"));
    // No click is sent here, so the change can reach the option only when OK reads the box.
    CheckDlgButton(dialog, kVerborgene, BST_UNCHECKED);
    uitest::PressButton(dialog, IDOK);
  });
  CListenSpaltenauswahlDlg dialog;
  // Without a name the second info would lose bit 16 on OK. The first name is left alone and shows
  // its default, WaveFileName.
  dialog.m_ZusatzInfoName2 = L"Operator";
  // All 18 bits, 0 to 17, are given. Taking out bits 5, 8, 10, 12 and 13 (0x03520) leaves 0x3CADF.
  dialog.SpaltenSetzen(0x3FFFF);
  EXPECT_EQ(dialog.m_VerborgeneInfos, 1) << "read from the Application sea";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.SpaltenLesen(), 0x3CADFu) << "bit 17 kept; 5, 8, 10, 12 and 13 clear";
  EXPECT_FALSE(gesehen.zeitSichtbar);
  EXPECT_FALSE(gesehen.zeitAktiv);
  EXPECT_TRUE(gesehen.verborgene);
  EXPECT_TRUE(gesehen.name1Aktiv);
  EXPECT_TRUE(gesehen.name2Aktiv);
  EXPECT_FALSE(gesehen.teilAktiv) << "the partial serial is off";
  EXPECT_EQ(gesehen.name1, L"WaveFileName");
  EXPECT_EQ(AlleInfos(), 0) << "OK writes the unchecked option";
  EXPECT_TRUE(runner.AllAnswered());
}

// The time column has no visible box: whatever it was given comes back.
TEST_F(SpaltenauswahlDialogTest, TheTimeColumnAndTheThirdInfoKeepTheirBits) {
  struct Fall {
    unsigned gegeben;
    unsigned zurueck;
  };
  // 0x20000 is bit 17 alone, the third info. 0x03520 holds exactly the five bits that are dropped,
  // so nothing is left; 0x00242 holds bits 1, 6 and 9, which all have a box.
  const Fall faelle[] = {
      {0x00000, 0x00000}, {0x00001, 0x00001}, {0x20000, 0x20000}, {0x03520, 0x00000}, {0x00242, 0x00242}};
  for (const Fall& fall : faelle) {
    CDialogRunner runner;
    runner.Press(IDOK);
    // A new dialog for each case, so no bits carry over from the case before.
    CListenSpaltenauswahlDlg dialog;
    dialog.SpaltenSetzen(fall.gegeben);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.SpaltenLesen(), fall.zurueck) << std::hex << fall.gegeben;
  }
}

TEST_F(SpaltenauswahlDialogTest, AnInfoWithoutANameLosesItsColumn) {
  struct Fall {
    const wchar_t* name1;
    const wchar_t* name2;
    unsigned zurueck;
  };
  // The start value 0x18000 is bit 15 for the first info and bit 16 for the second. An empty first
  // name leaves 0x10000, an empty second one 0x08000.
  const Fall faelle[] = {
      {L"", L"Operator", 0x10000},
      {L"WaveFileName", L"", 0x08000},
      {L"", L"", 0x00000},
  };
  for (const Fall& fall : faelle) {
    CDialogRunner runner;
    runner.Then([&fall](HWND dialog) {
      // The boxes stay checked; only the names change, so a cleared bit comes from the empty name
      // alone.
      SetDlgItemTextW(dialog, kZusatz1Name, fall.name1);
      SetDlgItemTextW(dialog, kZusatz2Name, fall.name2);
      uitest::PressButton(dialog, IDOK);
    });
    CListenSpaltenauswahlDlg dialog;
    dialog.SpaltenSetzen(0x18000);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.SpaltenLesen(), fall.zurueck) << fall.name1 << "/" << fall.name2;
    // The typed name is taken over even when empty; the default does not come back in its place.
    EXPECT_EQ(dialog.m_ZusatzInfoName1, fall.name1);
  }
}

TEST_F(SpaltenauswahlDialogTest, TheEditsFollowTheirCheckBoxesAndCancelWritesNothing) {
  struct Gesehen {
    bool name1Vorher = true;
    bool name1Nachher = false;
    bool name2Nachher = true;
    bool startNachher = false;
    bool anzahlNachher = false;
    bool serieGelesen = false;
  } gesehen;
  CDialogRunner runner;
  CListenSpaltenauswahlDlg dialog;
  // The dialog object is captured as well as its window, so its members can be read while DoModal
  // is still running.
  runner.Then([&gesehen, &dialog](HWND window) {
    gesehen.name1Vorher = Aktiv(window, kZusatz1Name);
    // Bit 16 alone was given, so these clicks turn the first info on and the second off, and turn
    // the partial serial on.
    Klicken(window, kZusatz1);
    Klicken(window, kZusatz2);
    Klicken(window, kTeilSerie);
    gesehen.name1Nachher = Aktiv(window, kZusatz1Name);
    gesehen.name2Nachher = Aktiv(window, kZusatz2Name);
    gesehen.startNachher = Aktiv(window, kTeilSerieStart);
    gesehen.anzahlNachher = Aktiv(window, kTeilSerieAnzahl);
    Klicken(window, kSeriennummer);
    // Read before any OK: bit 1, the serial number, has already followed the click.
    gesehen.serieGelesen = (dialog.SpaltenLesen() & 0x2) != 0;
    uitest::PressButton(window, IDCANCEL);
  });
  dialog.SpaltenSetzen(0x10000);
  dialog.m_TeilSerieStart = 3;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(gesehen.name1Vorher);
  EXPECT_TRUE(gesehen.name1Nachher);
  EXPECT_FALSE(gesehen.name2Nachher);
  EXPECT_TRUE(gesehen.startNachher);
  EXPECT_TRUE(gesehen.anzahlNachher);
  EXPECT_TRUE(gesehen.serieGelesen) << "a column's box is read when clicked";
  // The click had stored this value before Cancel, and Cancel does not take it back. The two
  // numbers from the edits stay as they were before the dialog.
  EXPECT_EQ(dialog.m_TeilSerieSortieren, 1);
  EXPECT_EQ(dialog.m_TeilSerieStart, 3);
  EXPECT_EQ(dialog.m_TeilSerieAnzahl, 1000);
  // A null entry shows that Cancel did not even create the option, which is stricter than
  // comparing its value.
  EXPECT_EQ(seas.Application().FindEntry(L"ZeigeAlleInfosImBaum"), nullptr);
}

}  // namespace spaltenauswahldialogtest
