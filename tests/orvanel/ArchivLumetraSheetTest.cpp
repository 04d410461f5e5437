// The module's sheet as a window: seven tabs, closing refused while it is
// forbidden, function keys through to the main window, Cancel reading
// "Close", the checkerboard while projects are borrowed, and one OK press
// running the active page's OK once.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "ArchivLumetraFixture.h"
#include "DatenSeiteSonde.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace {

using orvaneltest::ArchivLumetraFixture;

// Adds the shared opening step and the picture helper to the base fixture, which supplies root,
// hauptfenster and Pumpen.
class ArchivLumetraSheetTest : public ArchivLumetraFixture {
protected:
  // Creates the module only when root is still null, so a test can call Anlegen first, prepare the
  // module and then open that same object. The messages queued by opening are pumped before the
  // reference is returned. The reference is to the sheet object, not its window: tests keep using
  // it after closing, when GetSafeHwnd gives null.
  CGtrArchivLumetraPSheet& Oeffnen() {
    CGtrArchivLumetra& m = root ? *root : Anlegen();
    m.DialogZeigen();
    Pumpen();
    return *m.Sheet();
  }

  // Captures the window at its full outer size, frame included. Only the saving is checked; the
  // picture is not compared with anything, so the layout has to be judged by eye.
  void Bild(CWnd& window, const wchar_t* name) {
    CRect outer;
    window.GetWindowRect(&outer);
    DibCanvas picture(outer.Width(), outer.Height());
    PrintWindowWithChildren(window.m_hWnd, picture.dc.GetSafeHdc());
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
  }
};

TEST_F(ArchivLumetraSheetTest, TheSheetShowsSevenTabsAndCancelReadsClose) {
  CGtrArchivLumetraPSheet& sheet = Oeffnen();
  ASSERT_NE(sheet.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(sheet.IstOffen());
  EXPECT_TRUE(root->DialogIstSichtbar());
  CString caption;
  sheet.GetWindowText(caption);
  EXPECT_EQ(caption, L"Extended Controls");
  // The main window must be the owner, which keeps the sheet above it without making it a child
  // clipped to its client area.
  EXPECT_EQ(::GetWindow(sheet.m_hWnd, GW_OWNER), hauptfenster.m_hWnd);
  CTabCtrl* tabs = sheet.GetTabControl();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetItemCount(), 7);
  const wchar_t* titles[] = {L"Measurements", L"Groups", L"Data", L"Archive", L"Graphics", L"Macro", L"Database"};
  for (int i = 0; i < 7; ++i) {
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    // The tab control copies the text into the buffer given in item, at most 64 characters with
    // the terminator.
    ASSERT_TRUE(::SendMessageW(tabs->m_hWnd, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, titles[i]);
  }
  CWnd* cancel = sheet.GetDlgItem(IDCANCEL);
  ASSERT_NE(cancel, nullptr);
  CString text;
  cancel->GetWindowText(text);
  EXPECT_EQ(text, L"Close");
  EXPECT_TRUE(root->ListenSeite()->FensterExistiert());
  Bild(sheet, L"orvanel-sheet.png");
}

TEST_F(ArchivLumetraSheetTest, WhileClosingIsForbiddenCloseChangesNothing) {
  CGtrArchivLumetraPSheet& sheet = Oeffnen();
  root->DialogSchliessenVerboten(true);
  // SendMessage returns only after the close handler has run; the pump then handles whatever that
  // handler posted.
  sheet.SendMessage(WM_CLOSE);
  Pumpen();
  EXPECT_NE(sheet.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(root->ListenSeite()->FensterExistiert()) << "the module was not told";
  root->DialogSchliessenVerboten(false);
  sheet.SendMessage(WM_CLOSE);
  Pumpen();
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(root->ListenSeite()->FensterExistiert());
  EXPECT_FALSE(root->DialogIstSichtbar());
}

TEST_F(ArchivLumetraSheetTest, FunctionKeysInAPageReachTheMainWindowButF1StaysWithTheSheet) {
  CGtrArchivLumetraPSheet& sheet = Oeffnen();
  CWnd* list = root->ListenSeite()->GetDlgItem(1024);
  ASSERT_NE(list, nullptr);
  list->SetFocus();
  uitest::PressKey(list->m_hWnd, VK_F5);
  Pumpen();
  EXPECT_EQ(hauptfenster.tasten, std::vector<UINT>{VK_F5});
  // Drops the recorded F5 so that the empty check below speaks for F1 alone.
  hauptfenster.tasten.clear();
  uitest::PressKey(list->m_hWnd, VK_F1);
  Pumpen();
  EXPECT_TRUE(hauptfenster.tasten.empty());
  EXPECT_NE(sheet.GetSafeHwnd(), nullptr);
}

TEST_F(ArchivLumetraSheetTest, BorrowedProjectsPaintTheBackgroundAsACheckerboard) {
  // Set before Oeffnen so that the value is already there when the module is created.
  Application().LookupSetInt(L"BorrowedProjects", 1, 0);
  CGtrArchivLumetraPSheet& sheet = Oeffnen();
  ASSERT_EQ(root->BorrowedProjects(), 1);
  CRect client;
  sheet.GetClientRect(&client);
  DibCanvas canvas(client.Width(), client.Height(), RGB(0, 0, 0));
  // The erase message carries the device context to paint on, so the background lands in the
  // canvas and nothing on the screen can cover it.
  sheet.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc.GetSafeHdc()));
  // A corner of the dialog's own background, away from the tab and buttons.
  const int y = client.Height() - 3;
  int warnfarbe = 0;
  // Columns 2 to 9 are eight pixels, of which a checkerboard colours four.
  for (int x = 2; x < 10; ++x)
    warnfarbe += canvas.Pixel(x, y) == CGtrArchivLumetraPSheet::kLeihFarbe;
  EXPECT_EQ(warnfarbe, 4) << "every other pixel of a row";
  // Four of eight would also fit a solid block or vertical stripes. Differing neighbours rule out
  // the block at this spot, and the equal diagonal rules out stripes.
  EXPECT_NE(canvas.Pixel(2, y), canvas.Pixel(3, y));
  EXPECT_EQ(canvas.Pixel(2, y), canvas.Pixel(3, y - 1));
  Bild(sheet, L"orvanel-sheet-borrowed.png");
}

TEST_F(ArchivLumetraSheetTest, WithoutBorrowedProjectsTheBackgroundIsTheNormalOne) {
  CGtrArchivLumetraPSheet& sheet = Oeffnen();
  CRect client;
  sheet.GetClientRect(&client);
  // Starts black, so pixels the handler leaves unpainted do not pass for the button face colour
  // unless that is black too.
  DibCanvas canvas(client.Width(), client.Height(), RGB(0, 0, 0));
  sheet.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc.GetSafeHdc()));
  const int y = client.Height() - 3;
  for (int x = 2; x < 10; ++x)
    EXPECT_EQ(canvas.Pixel(x, y), ::GetSysColor(COLOR_BTNFACE)) << x;
}

TEST_F(ArchivLumetraSheetTest, OneOkPressShowsTheSelectedBoxOnceAndTheSheetStays) {
  CGtrArchivLumetra& m = Anlegen();
  // A box with data and an assignment in the tree, which prepares one entry.
  orvaneltest::CDatenBoxSonde* sonde = new orvaneltest::CDatenBoxSonde;
  sonde->antwort = 1;
  m.DatenSeite()->KurvenContainer().KindEinfuegen(sonde);
  m.DatenSeite()->Wurzel().BoxAnmelden(sonde);
  CGtrArchivLumetraPSheet& sheet = Oeffnen();
  ASSERT_TRUE(sheet.SetActivePage(root->DatenSeite()));
  Pumpen();
  ASSERT_TRUE(root->DatenSeite()->BoxSelektieren(sonde));
  // Discards what the probe recorded during setup and selection, so the count below covers the OK
  // press only.
  sonde->Vergessen();
  // PressButton posts its message, so nothing has happened until Pumpen runs.
  sheet.PressButton(PSBTN_OK);
  Pumpen();
  EXPECT_NE(sheet.GetSafeHwnd(), nullptr);
  EXPECT_EQ(sheet.GetActivePage(), root->DatenSeite());
  EXPECT_EQ(sonde->flags_.size(), 1u) << "the selected box is shown once";
  EXPECT_EQ(root->DatenSeite()->OkAnzahl(), 1);
  // A property sheet normally sends its apply notification to every page already created, and the
  // list page was created on opening. A count of 0 shows that only the active page ran its OK.
  EXPECT_EQ(root->ListenSeite()->OkAnzahl(), 0) << "a page shown before is not asked";
  // The casts give the three different page classes one element type, which the braced list needs.
  for (CGtrArLuSeite* page : {static_cast<CGtrArLuSeite*>(root->GruppenSeite()),
                              static_cast<CGtrArLuSeite*>(root->ArchivSeite()),
                              static_cast<CGtrArLuSeite*>(root->LayoutSeite())})
    EXPECT_EQ(page->OkAnzahl(), 0);
}

TEST_F(ArchivLumetraSheetTest, ThePagesControlsGrowWithTheSheet) {
  CGtrArchivLumetraPSheet& sheet = Oeffnen();
  CWnd* list = root->ListenSeite()->GetDlgItem(1024);
  ASSERT_NE(list, nullptr);
  CRect before, window;
  list->GetWindowRect(&before);
  sheet.GetWindowRect(&window);
  // The flags make the call ignore the zero position and the null insert-after window, so only the
  // size changes. The list must take up the whole gain: one 300 pixels wide has to end between 399
  // and 401.
  sheet.SetWindowPos(nullptr, 0, 0, window.Width() + 100, window.Height() + 80, SWP_NOMOVE | SWP_NOZORDER);
  Pumpen();
  CRect after;
  list->GetWindowRect(&after);
  // Within a pixel: the first layout rounds the template's dialog units.
  EXPECT_NEAR(after.Width(), before.Width() + 100, 1);
  EXPECT_NEAR(after.Height(), before.Height() + 80, 1);
}

TEST_F(ArchivLumetraSheetTest, CancelClosesTheSheet) {
  CGtrArchivLumetraPSheet& sheet = Oeffnen();
  sheet.PressButton(PSBTN_CANCEL);
  Pumpen();
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(root->DialogIstOffen());
  // It opens again on the same object.
  root->DialogZeigen();
  Pumpen();
  EXPECT_TRUE(root->DialogIstSichtbar());
}

}  // namespace
