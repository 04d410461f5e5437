// The text view as a real window: read-only text in its font, the
// auto-print option in a sea and on the context menu, the comment command,
// and printing into a memory printer.
#include <gtest/gtest.h>

#include <fannulo/fannulo.h>
#include <framework/framework.h>
#include <sivrane/StandaloneFrame.h>

#include <string>
#include <vector>

#include "GervantiTestSupport.h"
#include "gervanti/gervanti.h"
#include "support/DibCanvas.h"
#include "support/PrintSupport.h"
#include "support/ViewHost.h"

namespace {

// The key under which the view keeps its auto-print flag in a sea. The tests preset and read the
// flag through the same key.
const wchar_t kTextSchluessel[] = L"TextViewSollDrucken";

using MenueEintrag = gvt::MenuItem;

// The inherited view and host supply the window under test. Kontextmenue also accepts another
// view, for tests that create one of their own.
class TextViewTest : public gvt::ViewTest<CTextView> {
protected:
  // Opens the context menu, reads its items and picks the one at the
  // position (-1: closes it without a choice).
  std::vector<MenueEintrag> Kontextmenue(int position) { return Kontextmenue(view, position); }
  // The watcher has to exist before the message is sent: a popup menu runs its own message loop,
  // so the choice must be made from inside the callback while SendMessage is still waiting. The
  // items are read before the choice, so they show the state from before the command took effect.
  std::vector<MenueEintrag> Kontextmenue(CTextView* ansicht, int position) {
    std::vector<MenueEintrag> eintraege;
    uitest::WhenShown waehlen(uitest::kMenuClass, [&](HWND menu) {
      eintraege = gvt::MenuItems(menu);
      uitest::ChooseMenuItem(menu, position);
    });
    // WM_CONTEXTMENU carries screen coordinates, hence the conversion from the client point.
    CPoint punkt(30, 30);
    ansicht->ClientToScreen(&punkt);
    ansicht->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ansicht->m_hWnd), MAKELPARAM(punkt.x, punkt.y));
    // Handles messages still queued after the choice, so that callers can check its effect
    // directly.
    uitest::PumpPending();
    EXPECT_TRUE(waehlen.Fired());
    return eintraege;
  }
};

TEST_F(TextViewTest, ShowsItsTextReadOnlyInCourierNew) {
  EXPECT_TRUE(view->GetStyle() & ES_READONLY);
  view->SetText(L"Mode 3   71.2 dB\r\nMode 4   0.42 g");
  EXPECT_EQ(uitest::WindowText(view->m_hWnd), L"Mode 3   71.2 dB\r\nMode 4   0.42 g");
  EXPECT_TRUE(view->GetEditCtrl().GetModify());
  LOGFONTW schrift{};
  ASSERT_NE(view->GetFont(), nullptr);
  view->GetFont()->GetLogFont(&schrift);
  EXPECT_STREQ(schrift.lfFaceName, L"Courier New");
  const LONG hoehe = schrift.lfHeight;
  // A size of 0 selects 90, and the unchanged height shows that 90 was already the size in use.
  // Doubling it to 180 must double lfHeight with its sign kept; the tolerance of 2 absorbs
  // rounding to whole units.
  view->SetFontSize(0);
  EXPECT_EQ(view->FontSize(), 90);
  view->GetFont()->GetLogFont(&schrift);
  EXPECT_EQ(schrift.lfHeight, hoehe);
  view->SetFontSize(180);
  view->GetFont()->GetLogFont(&schrift);
  EXPECT_NEAR(static_cast<double>(schrift.lfHeight), 2.0 * hoehe, 2.0);
}

TEST_F(TextViewTest, AutoPrintLivesInTheSeaAndOnTheMenu) {
  CResourceSea see;
  view->ParamSeeAnbinden(&see);
  EXPECT_TRUE(view->AutoDrucken());
  EXPECT_TRUE(see.LookupGetBool(kTextSchluessel, 0, false));  // created with the current value

  const std::vector<MenueEintrag> erwartet{{L"Print...", false}, {L"Auto-Print", true}, {L"Comment...", false}};
  // The list shows Auto-Print checked although this same call switches it off, since it is read
  // before the choice.
  EXPECT_EQ(Kontextmenue(1), erwartet);
  EXPECT_FALSE(view->AutoDrucken());
  // The last argument is the opposite of the expected value, so a missing entry cannot pass as a
  // stored one.
  EXPECT_FALSE(see.LookupGetBool(kTextSchluessel, 0, true));
  // This check also acts: it sees the item unchecked and then picks it, which turns the option on
  // again for the lines below.
  EXPECT_FALSE(Kontextmenue(1)[1].checked);
  EXPECT_TRUE(view->AutoDrucken());
  EXPECT_TRUE(see.LookupGetBool(kTextSchluessel, 0, false));
  EXPECT_TRUE(Kontextmenue(-1)[1].checked);

  // A sea that holds the option off.
  CResourceSea aus;
  // An existing entry wins over the view's current value, which is on at this point; only the
  // empty sea above took its value from the view.
  aus.LookupSetBool(kTextSchluessel, false);
  view->ParamSeeAnbinden(&aus);
  EXPECT_FALSE(view->AutoDrucken());
}

TEST_F(TextViewTest, CommentGoesToTheFrameUser) {
  gvt::FrameUser benutzer;
  view->BenutzerAnbinden(&benutzer);
  Kontextmenue(2);
  EXPECT_EQ(benutzer.kommandos, (std::vector<std::pair<int, int>>{{1, -1}}));
}

TEST_F(TextViewTest, MenuTextsFollowTheInterfaceLanguage) {
  // The scope must open before the second view is created, as the fixture's own view was built
  // before the switch.
  gvt::LanguageScope deutsch(gvt::German());
  ViewHost<CTextView> zweiter;
  ASSERT_NE(zweiter.view, nullptr);
  const std::vector<MenueEintrag> eintraege = Kontextmenue(zweiter.view, -1);
  ASSERT_EQ(eintraege.size(), 3u);
  EXPECT_EQ(eintraege[0].text, L"Drucken...");
  EXPECT_EQ(eintraege[1].text, L"autom. Drucken");
  EXPECT_EQ(eintraege[2].text, L"Kommentar...");
}

TEST_F(TextViewTest, DirectPrintingFollowsTheOption) {
  view->SetText(L"Result of run 17\r\nTorque within limits.");
  CResourceSea see;
  see.LookupSetBool(kTextSchluessel, false);
  view->ParamSeeAnbinden(&see);
  CCanvasPrintSource drucker;
  DialogWatch dialoge;
  view->DirektDrucken();
  EXPECT_TRUE(drucker.calls.empty());

  // The sea is changed behind the view's back, so it is bound again to make the view take the new
  // value.
  see.LookupSetBool(kTextSchluessel, true);
  view->ParamSeeAnbinden(&see);
  view->DirektDrucken();
  EXPECT_EQ(dialoge.Dialogs(), 0);
  EXPECT_EQ(drucker.calls, (std::vector<std::string>{"StartDoc", "StartPage", "EndPage", "EndDoc"}));
  // The text starts 250 right and 220 down of the page's corner.
  DibCanvas& seite = drucker.canvas;
  const COLORREF weiss = RGB(255, 255, 255);
  EXPECT_EQ(seite.CountOther(0, 0, 250, seite.Height(), weiss), 0);
  EXPECT_EQ(seite.CountOther(0, 0, seite.Width(), 220, weiss), 0);
  // A blank page would pass both margin checks, so this one demands ink inside the text area.
  EXPECT_GT(seite.CountOther(250, 220, 600, 300, weiss), 0);
  EXPECT_TRUE(gvt::SavePicture(seite.Bitmap(), L"gervanti-text-printed.png"));

  // "Print..." of the menu prints at once whatever the option.
  see.LookupSetBool(kTextSchluessel, false);
  view->ParamSeeAnbinden(&see);
  drucker.calls.clear();
  Kontextmenue(0);
  EXPECT_EQ(drucker.Count("EndDoc"), 1);
  EXPECT_EQ(dialoge.Dialogs(), 0);
}

TEST_F(TextViewTest, PictureOfAText) {
  host.SetClientSize(420, 120);
  view->SetText(L"Mode            Value    Limit\r\nNoise forward    71.2     80.0\r\nOrder 12          1.87     1.20");
  uitest::PumpPending();
  DibCanvas canvas(420, 120);
  PrintWindowWithChildren(view->m_hWnd, canvas.dc.m_hDC);
  // The pixel near the lower right corner lies clear of the three short lines and serves as the
  // background colour to compare with.
  EXPECT_GT(canvas.CountOther(0, 0, 420, 120, canvas.Pixel(400, 110)), 100);
  EXPECT_TRUE(gvt::SavePicture(canvas.Bitmap(), L"gervanti-text.png"));
}

}  // namespace
