// The group properties as a window: the name check against the
// collection's groups, the three colour indices kept, chosen and written
// into the group, the combos of the colour table drawn in its colours.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <orvanel/orvanel.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <string>
#include <vector>

#include "DialogRunner.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace messunggruppedialogtest {

using orvaneltest::CDialogRunner;
using orvaneltest::SuppressedBoxes;

// Control ids the tests use to reach into the open dialog. kFarbe and kReferenz are read as the
// text of an index, while the ids ending in Combo are driven as combo boxes; a control renumbered
// in the dialog has to be renumbered here too.
constexpr int kName = 1052;
constexpr int kFarbe = 1256;
constexpr int kGrenze = 1257;
constexpr int kReferenz = 1258;
constexpr int kFarbCombo = 1260;
constexpr int kGrenzCombo = 1261;
constexpr int kReferenzCombo = 1262;
constexpr int kAnzahl = 1266;

std::wstring Text(HWND dialog, int id) { return uitest::WindowText(GetDlgItem(dialog, id)); }

// Gives CB_ERR (-1) when the combo has no selection, which the tests use as the sign of an index
// outside the table.
int Auswahl(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }

void Waehlen(HWND dialog, int id, int index) {
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice would raise
  // is sent by hand; without it the dialog would not learn of the new index.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// OK pressed and answered inside the dialog's own loop: a refused name
// leaves the window standing.
bool OkLaesstOffen(HWND dialog) {
  // SendMessageW returns only after the dialog has handled OK, so the state tested next is already
  // its answer.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  // Ending a modal dialog hides its window at once but destroys it only when its loop returns;
  // IsWindow alone would still be true for an accepted name.
  return IsWindow(dialog) && IsWindowVisible(dialog);
}

class MessungGruppeDialogTest : public testing::Test {
protected:
  MessungGruppeDialogTest() {
    // Gives each index its own colour, so a pixel identifies the entry: index 12 is RGB(120, 135,
    // 40).
    for (int i = 0; i < 20; ++i)
      farben.push_back(RGB(10 * i, 255 - 10 * i, 40));
    g1 = sammlung.GruppeAnlegen();
    g1->NameSetzen(L"G1");
    g2 = sammlung.GruppeAnlegen();
    g2->NameSetzen(L"G2");
    // The three indices 2, 3 and 7 differ, so a dialog that mixed up two of them would fail the
    // tests.
    g2->FarbenSetzen(2, 3);
    g2->StilSetzen(7);
  }
  // Fills the dialog's inputs and has to run before DoModal. A null group stands for a new one,
  // and count may be smaller than the real table to put an index out of range.
  void Vorbereiten(CMessungGruppeDialog& dialog, CMessungGruppenInfo* group, unsigned count = 20) {
    dialog.m_pGruppe = group;
    dialog.m_pSammlung = &sammlung;
    dialog.m_pFarbtabelle = farben.data();
    dialog.m_FarbAnzahl = count;
  }

  CWinApp app{L"OrvanelGruppeDialog"};
  // The dialog gets this vector's data() as a raw pointer, so it must not grow once Vorbereiten
  // has run.
  std::vector<COLORREF> farben;
  CMessungReferenzSammlung sammlung;
  CMessungGruppenInfo* g1 = nullptr;
  CMessungGruppenInfo* g2 = nullptr;
};

TEST_F(MessungGruppeDialogTest, ANewGroupNamedLikeAnExistingOneIsRefusedAndTheDialogStaysOpen) {
  SuppressedBoxes boxes;
  bool offenLeer = false, offenDoppelt = false;
  CDialogRunner runner;
  // The steps are queued before DoModal because that call blocks until the dialog closes; what
  // they capture by reference must live until then.
  runner.Then([&](HWND dialog) {
    // Nothing has been typed and there is no group to take a name from, so this first OK meets the
    // empty name.
    offenLeer = OkLaesstOffen(dialog);
    SetDlgItemTextW(dialog, kName, L"G2");
    offenDoppelt = OkLaesstOffen(dialog);
    SetDlgItemTextW(dialog, kName, L"G3");
    uitest::PressButton(dialog, IDOK);
  });
  CMessungGruppeDialog dialog;
  Vorbereiten(dialog, nullptr);
  dialog.m_FarbIndex = 5;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(offenLeer);
  EXPECT_TRUE(offenDoppelt);
  const std::vector<AFX_MESSAGEBOX_RECORD> record = AfxGetMessageBoxRecord();
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[0].text, L"Please enter a name.");
  EXPECT_EQ(record[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(record[1].text, L"A group of this name already exists;\nplease choose a different name.");
  EXPECT_EQ(record[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(dialog.m_Name, L"G3");
  EXPECT_EQ(dialog.m_FarbIndex, 5);
  // This test sets only m_FarbIndex; 1 and 4 are the values the dialog itself starts with.
  EXPECT_EQ(dialog.m_GrenzFarbIndex, 1);
  EXPECT_EQ(dialog.m_ReferenzFarbIndex, 4);
  EXPECT_FALSE(dialog.m_Modified);
  EXPECT_EQ(sammlung.GruppenAnzahl(), 2u) << "the caller makes the new group";
}

TEST_F(MessungGruppeDialogTest, AGroupKeepsItsOwnNameAndIsRefusedAnother) {
  // Covers both dialog runs, so the single box expected at the end also shows that the first run
  // raised none.
  SuppressedBoxes boxes;
  {
    CDialogRunner runner;
    runner.Press(IDOK);
    CMessungGruppeDialog dialog;
    Vorbereiten(dialog, g1);
    ASSERT_EQ(dialog.DoModal(), IDOK) << "its own name is no clash";
    EXPECT_FALSE(dialog.m_Modified);
    EXPECT_EQ(g1->Name(), L"G1");
  }
  bool offen = false;
  CDialogRunner runner;
  runner.Then([&offen](HWND dialog) {
    SetDlgItemTextW(dialog, kName, L"G2");
    offen = OkLaesstOffen(dialog);
    SetDlgItemTextW(dialog, kName, L"G1 new");
    uitest::PressButton(dialog, IDOK);
  });
  CMessungGruppeDialog dialog;
  Vorbereiten(dialog, g1);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(offen);
  EXPECT_EQ(AfxGetMessageBoxRecord().size(), 1u);
  EXPECT_EQ(g1->Name(), L"G1 new");
  EXPECT_TRUE(dialog.m_Modified);
}

// Index 7 lies beyond a table of five: the combo selects nothing, the index stays.
TEST_F(MessungGruppeDialogTest, AnUnchangedGroupKeepsAnIndexBeyondTheTable) {
  int auswahl = 0;
  std::wstring gezeigt;
  CDialogRunner runner;
  runner.Then([&](HWND dialog) {
    auswahl = Auswahl(dialog, kReferenzCombo);
    gezeigt = Text(dialog, kReferenz);
    uitest::PressButton(dialog, IDOK);
  });
  CMessungGruppeDialog dialog;
  // With a count of 5 the valid indices are 0 to 4: 2 and 3 can be selected, 7 cannot.
  Vorbereiten(dialog, g2, 5);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(auswahl, CB_ERR);
  EXPECT_EQ(gezeigt, L"7");
  EXPECT_EQ(g2->Stil(), 7);
  EXPECT_EQ(g2->Farbe(), 2);
  EXPECT_EQ(g2->Farbe2(), 3);
  // OK must not take the combo's CB_ERR for a choice, or the group would lose its 7 and count as
  // changed.
  EXPECT_FALSE(dialog.m_Modified);
}

TEST_F(MessungGruppeDialogTest, TheCombosOfferTheTableAndAChoiceIsShownAndWritten) {
  // Collected while the window exists, since its controls can no longer be asked after DoModal
  // returns.
  struct Gesehen {
    int anzahl = 0;
    std::wstring erster, letzter;
    int farbe = -1, grenze = -1, referenz = -1;
    std::wstring farbeNachher, enthaelt;
    COLORREF gesicht = 0;
  } g;
  CDialogRunner runner;
  runner.Then([&g, this](HWND dialog) {
    HWND combo = GetDlgItem(dialog, kFarbCombo);
    g.anzahl = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    wchar_t text[16] = {};
    SendMessageW(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    g.erster = text;
    SendMessageW(combo, CB_GETLBTEXT, 19, reinterpret_cast<LPARAM>(text));
    g.letzter = text;
    g.farbe = Auswahl(dialog, kFarbCombo);
    g.grenze = Auswahl(dialog, kGrenzCombo);
    g.referenz = Auswahl(dialog, kReferenzCombo);
    g.enthaelt = Text(dialog, kAnzahl);
    Waehlen(dialog, kFarbCombo, 12);
    Waehlen(dialog, kGrenzCombo, 3);  // as it was: no change
    g.farbeNachher = Text(dialog, kFarbe);
    RECT outer, face;
    GetWindowRect(dialog, &outer);
    GetWindowRect(combo, &face);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
    PrintWindowWithChildren(dialog, picture.dc.GetSafeHdc());
    // Screen coordinates become picture coordinates by subtracting the dialog's corner; the sample
    // lies 6 pixels inside the combo's left edge at half its height.
    g.gesicht = picture.Pixel(face.left - outer.left + 6, (face.top + face.bottom) / 2 - outer.top);
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), L"orvanel-group-properties.png"));
    uitest::PressButton(dialog, IDOK);
  });
  CMessungGruppeDialog dialog;
  Vorbereiten(dialog, g2);
  dialog.m_Anzahl = 17;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(g.anzahl, 20);
  EXPECT_EQ(g.erster, L"000");
  EXPECT_EQ(g.letzter, L"019");
  EXPECT_EQ(g.farbe, 2);
  EXPECT_EQ(g.grenze, 3);
  EXPECT_EQ(g.referenz, 7);
  EXPECT_EQ(g.enthaelt, L"17");
  EXPECT_EQ(g.farbeNachher, L"12");
  EXPECT_EQ(g.gesicht, farben[12]) << "the combo shows the chosen colour";
  EXPECT_TRUE(dialog.m_Modified);
  EXPECT_EQ(g2->Farbe(), 12);
  EXPECT_EQ(g2->Farbe2(), 3);
  EXPECT_EQ(g2->Stil(), 7);
}

TEST_F(MessungGruppeDialogTest, AnEmptyTableOffersNothing) {
  // Both start at values the expectations reject, so the test fails if the step never runs.
  int anzahl = -1, auswahl = 0;
  CDialogRunner runner;
  runner.Then([&](HWND dialog) {
    anzahl = static_cast<int>(SendDlgItemMessageW(dialog, kFarbCombo, CB_GETCOUNT, 0, 0));
    auswahl = Auswahl(dialog, kFarbCombo);
    uitest::PressButton(dialog, IDCANCEL);
  });
  CMessungGruppeDialog dialog;
  Vorbereiten(dialog, g1, 0);
  // Replaces what Vorbereiten has just set, so it has to come after that call.
  dialog.m_pFarbtabelle = nullptr;
  dialog.m_FarbAnzahl = 3;  // no table: the count alone offers nothing
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(anzahl, 0);
  EXPECT_EQ(auswahl, CB_ERR);
  EXPECT_EQ(g1->Name(), L"G1");
}

}  // namespace messunggruppedialogtest
