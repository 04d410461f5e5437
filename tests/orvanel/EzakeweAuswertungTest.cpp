// The quick statistics of a single-value box (list, summary rows, sorting,
// marks, groups, curves in the display), its options with their settings,
// and the data page's single-value key filter, all as real windows.
#include <gtest/gtest.h>

#include <dovrane/Formatting.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <framework/MessageBox.h>
#include <orvanel/archive/GtrArLuGruppen.h>
#include <orvanel/archive/GtrArLuListe.h>
#include <orvanel/data/DatenBox.h>
#include <orvanel/data/DatenBoxEzakewe.h>
#include <orvanel/data/EzakeweAuswertungDlg.h>
#include <orvanel/data/EzakeweClavisFilter.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <scope/CnScope.h>
#include <undrava/MeasuringUnit.h>
#include <varnholt/format/Palvorn.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

namespace ezakeweauswertungtest {

// Base of all measurement times. Measurement n gets kSchnellT0 + 60 * n, so the third one (n = 2)
// has 1790000120 in every run, whatever the clock says.
constexpr std::int64_t kSchnellT0 = 1790000000;

// One value with its limit. The bench has a default, so a test that writes only {1.0f, 2.0f} stays
// on one bench and gets the list without the bench column.
struct Wert {
  float wert;
  float grenze;
  const wchar_t* pruefstand = L"Bench 2";
};

// Sets up a module with a root box and one container, in which the tests make single-value boxes.
// Box() enters values for new measurements, Zeigen() opens the statistics of such a box and
// handles the messages this posts, and Klick() and Befehl() work the dialogs through WM_COMMAND.
// Spalte(), Werte() and Text() read back what the windows show. The measurements stay in messungen
// in the order they were made, so a test can mark, group or focus one by its index.
class EzakeweAuswertung : public orvaneltest::ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    modul = &Anlegen();
    wurzel = std::make_unique<CDatenBoxWurzel>(modul, modul->LayoutWurzel());
    container = new CDatenBox;
    container->Init(2, 19);
    container->NameSetzen(L"Single values");
    wurzel->KindEinfuegen(container);
    wurzel->BoxAnmelden(container);
  }
  // The root was made with pointers from the module, so it goes before the base fixture is torn
  // down. Message boxes are allowed again here, because a failed ASSERT may leave a test before
  // its own end.
  void TearDown() override {
    wurzel.reset();
    AfxSetMessageBoxSuppressed(false);
    ArchivLumetraFixture::TearDown();
  }
  // The counter runs on over all boxes of a test, so serial numbers and times do not repeat. The
  // measurement at messungen[2] is SN0002 with the third time, which makes the serial order the
  // order of creation.
  CMessungReferenz* Messung(const wchar_t* bench) {
    CMessungReferenz* m = modul->Messungen().NeueMessung();
    CString serial;
    serial.Format(L"SN%04d", zaehler);
    m->EigenschaftenSetzen(kSchnellT0 + 60 * zaehler, serial, L"GX7", L"GX", bench, L"L1");
    ++zaehler;
    messungen.push_back(m);
    return m;
  }
  // A box of new measurements, position i for the i-th.
  CDatenBoxEzakewe* Box(std::initializer_list<Wert> values, const wchar_t* instrument = L"Torque") {
    // The instrument is a part of the key. A test that needs several boxes in the one container
    // gives each a different instrument.
    CDatenBoxEzakewe* box = container->EzakeweBoxAnlegen(CPalvornMFC(L"Run", L"C", L"L", instrument, L"Max", L"S"), 0);
    float position = 0.0f;
    for (const Wert& v : values) {
      CMessungReferenz* m = Messung(v.pruefstand);
      // The position doubles as the row number, 0, 1, 2 and so on. The fixed 0.5 after it is the
      // number that the one-bench test expects behind "Learned avg.:".
      box->WertEintragen(box->NeueReferenz(m, 0), v.wert, v.grenze, position, 0.5f, L"mm", L"");
      position += 1.0f;
    }
    return box;
  }
  CEzakeweAuswertungDlg* Zeigen(CDatenBoxEzakewe* box) {
    CEzakeweAuswertungDlg* dlg = box->AuswertungZeigen();
    // The curves are registered by messages that are posted while the dialog opens. Without
    // pumping, WertKurvenId() would still be negative.
    Pumpen();
    return dlg;
  }
  // Reads all rows, the empty one and the summary rows included. Werte() below leaves those out.
  static std::vector<std::wstring> Spalte(CEzakeweAuswertungDlg* dlg, int column) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < dlg->Liste().GetItemCount(); ++i)
      texts.emplace_back(dlg->Liste().GetItemText(i, column).GetString());
    return texts;
  }
  // The values of the measurement rows in list order.
  static std::vector<float> Werte(CEzakeweAuswertungDlg* dlg) {
    std::vector<float> values;
    // Only measurement rows carry a data pointer. The empty row and the summary rows give null and
    // are skipped, so the result has one value for each measurement.
    for (int i = 0; i < dlg->Liste().GetItemCount(); ++i)
      if (const CDatenReferenz* r = dlg->Liste().GetItemDataPtr(i))
        values.push_back(r->FWert());
    return values;
  }
  // Sends the command straight to the dialog and returns once it is handled. The state of the
  // button is not asked, so a disabled one can be worked as well. A missing button ends this
  // helper, not the calling test, which then runs on with a recorded failure.
  static void Klick(CWnd* dlg, int id) {
    CWnd* button = dlg->GetDlgItem(id);
    ASSERT_NE(button, nullptr) << id;
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
  }
  // A command of a window without a button of its own (Cancel of a dialog).
  static void Befehl(CWnd* dlg, int id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static CString Text(CWnd* dlg, int id) {
    CString text;
    dlg->GetDlgItemText(id, text);
    return text;
  }
  // Expected texts come from the dialog's own formatter. The list tests thus check which number
  // stands in a cell, while the form of the text is checked by the tests of WertText().
  static CString MmText(float value) { return CEzakeweAuswertungDlg::WertText(value, CMeasuringUnit(CString(L"mm"))); }
  // Paints a window into a bitmap and saves it under the name. A width of 0 keeps the window's
  // present size, and keep receives a copy of the pixels for tests that count colours.
  static void Bild(CWnd* window, const wchar_t* name, int width, int height, DibCanvas* keep = nullptr) {
    if (width > 0)
      window->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    // Paints the window and all its children at once, so that the picture does not depend on paint
    // messages still waiting.
    window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT outer;
    window->GetWindowRect(&outer);
    DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top);
    PrintWindowWithChildren(window->GetSafeHwnd(), picture.dc.GetSafeHdc());
    // The display's panes draw themselves only on request.
    if (auto* dlg = dynamic_cast<CEzakeweAuswertungDlg*>(window))
      if (CnScope* scope = dlg->Anzeige().DasScope())
        for (HWND child = ::GetWindow(scope->PanesWindow()->GetSafeHwnd(), GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT))
          if (auto* pane = dynamic_cast<CnScopeWndBase*>(CWnd::FromHandlePermanent(child))) {
            // Only windows with a permanent CWnd object get here, as FromHandlePermanent gives
            // null for others and the cast then fails too.
            CRect r;
            pane->GetWindowRect(&r);
            // A pane draws from its own 0, 0. Moving the origin by its distance from the outer
            // window's corner puts it in its place: a pane at screen x 130 in a window at 100
            // starts at x 30. The old origin is set back before the next pane.
            const POINT alt = picture.dc.SetViewportOrg(r.left - outer.left, r.top - outer.top);
            pane->Zeichnen(&picture.dc, CRect(0, 0, r.Width(), r.Height()));
            picture.dc.SetViewportOrg(alt.x, alt.y);
          }
    EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), name));
    if (keep) {
      // Copied at full window size, so keep has to be at least as large as the window. What lies
      // beyond its edge is lost.
      keep->dc.BitBlt(0, 0, outer.right - outer.left, outer.bottom - outer.top, &picture.dc, 0, 0, SRCCOPY);
    }
  }

  CGtrArchivLumetra* modul = nullptr;
  std::unique_ptr<CDatenBoxWurzel> wurzel;
  CDatenBox* container = nullptr;
  std::vector<CMessungReferenz*> messungen;
  int zaehler = 0;
};

// The amount picks the prefix: 0.005 m becomes 5 mm and 5000 m becomes 5 km. Zero and negative
// numbers have no logarithm to take a power from, so both are among the cases.
TEST(EzakeweAuswertungTexte, ValuesTakeThePrefixOfTheirPowerOfAThousand) {
  const CMeasuringUnit metre(CString(L"m"));
  const struct {
    float value;
    double shown;
    const wchar_t* unit;
  } cases[] = {
      {0.005f, 5.0, L"mm"}, {5000.0f, 5.0, L"km"}, {2.5f, 2.5, L"m"}, {0.0f, 0.0, L"m"}, {-3.0f, -3.0, L"m"},
  };
  for (const auto& c : cases) {
    const CString expected = Formatting::format(c.shown, 3, 6) + L" " + c.unit;
    EXPECT_EQ(CEzakeweAuswertungDlg::WertText(c.value, metre), expected) << c.value;
  }
}

// Three forms by size: 0.01 appears as a bare number without a unit, 0.5 with three decimals and
// the unit, and 2.0 in the form of WertText(). The second form has two spaces after the colon.
// Where one form passes into the next is not fixed by these three values.
TEST(EzakeweAuswertungTexte, TheDeviationTextFollowsItsSize) {
  const CMeasuringUnit mm(CString(L"mm"));
  EXPECT_EQ(CEzakeweAuswertungDlg::StreuungsText(0.01, mm), CString(L"Std. deviation: 0.01"));
  EXPECT_EQ(CEzakeweAuswertungDlg::StreuungsText(0.5, mm), CString(L"Std. deviation:  0.500 mm"));
  EXPECT_EQ(CEzakeweAuswertungDlg::StreuungsText(2.0, mm),
            CString(L"Std. deviation: ") + CEzakeweAuswertungDlg::WertText(2.0f, mm));
}

TEST(EzakeweAuswertungTexte, TheNearestPaletteColourIsNeverThree) {
  EXPECT_NE(CEzakeweAuswertungDlg::NaechsteFarbe(CnScope::RgbFarbe(3)), 3);
  for (int i = 1; i <= 32; ++i) {
    if (i == 3)
      continue;
    // The palette may hold the same colour twice, and the lowest index is then expected. The
    // search passes over 3 and ends at i at the latest, since i always matches itself.
    int first = 1;
    while (first == 3 || CnScope::RgbFarbe(first) != CnScope::RgbFarbe(i))
      ++first;
    EXPECT_EQ(CEzakeweAuswertungDlg::NaechsteFarbe(CnScope::RgbFarbe(i)), first) << i;
  }
}

TEST_F(EzakeweAuswertung, OneBenchGivesSixColumnsAndSummaryRowsAtTheEnd) {
  CDatenBoxEzakewe* box = Box({{1.0f, 2.0f}, {2.0f, 2.0f}});
  CEzakeweAuswertungDlg* dlg = Zeigen(box);
  ASSERT_TRUE(dlg->GetSafeHwnd());
  EXPECT_TRUE(dlg->AufSchirm());
  EXPECT_FALSE(dlg->PruefstaendeVerschieden());
  // Six columns are the layout for a single bench: the value is column 2, the limit 3 and the
  // position 4. A bench column would move these by one.
  ASSERT_EQ(dlg->Liste().GetColumnCount(), 6);
  ASSERT_EQ(dlg->Liste().GetItemCount(), 5) << "two measurements, an empty row and two summary rows";
  EXPECT_EQ(Spalte(dlg, 1), (std::vector<std::wstring>{L"SN0000", L"SN0001", L"", L"Std. deviation:  0.500 mm", L""}));
  EXPECT_EQ(dlg->Liste().GetItemText(0, 2), MmText(1.0f));
  EXPECT_EQ(dlg->Liste().GetItemText(1, 3), MmText(2.0f));
  EXPECT_EQ(dlg->Liste().GetItemText(1, 4), CEzakeweAuswertungDlg::WertText(1.0f, CMeasuringUnit(cuX)));
  // Values 1 and 2: mean 1.5, deviation 0.5.
  EXPECT_EQ(dlg->Liste().GetItemText(3, 0), CString(L"Mean value: ") + MmText(1.5f));
  // The deviation divides by the number of values: the root of (0.25 + 0.25) / 2 is 0.5. Dividing
  // by one less would give about 0.707.
  EXPECT_EQ(dlg->Liste().GetItemText(3, 1), CString(L"Std. deviation:  0.500 mm"));
  EXPECT_EQ(dlg->Liste().GetItemText(4, 0), CString(L"Learned avg.: ") + MmText(0.5f));
  COLORREF text, background;
  ASSERT_TRUE(dlg->Liste().GetItemColors(3, 0, text, background));
  EXPECT_EQ(background, RGB(200, 255, 190));
  ASSERT_TRUE(dlg->Liste().GetItemColors(4, 0, text, background));
  EXPECT_EQ(background, RGB(255, 230, 190));
  // Counts the measurements, not the five rows of the list.
  EXPECT_EQ(Text(dlg, 1567), CString(L"2"));
  CString path;
  EXPECT_EQ(Text(dlg, 1029), box->PfadName(path));
  CString caption;
  dlg->GetWindowText(caption);
  EXPECT_EQ(caption, CString(L"Single Value Evaluation"));
}

TEST_F(EzakeweAuswertung, TwoBenchesGiveSevenColumnsAndTheBenchColumnSortsDescending) {
  CDatenBoxEzakewe* box = Box({{1.0f, 9.0f, L"Bench A"}, {3.0f, 7.0f, L"Bench B"}, {2.0f, 8.0f, L"Bench A"}});
  CEzakeweAuswertungDlg* dlg = Zeigen(box);
  EXPECT_TRUE(dlg->PruefstaendeVerschieden());
  ASSERT_EQ(dlg->Liste().GetColumnCount(), 7);
  // The bench column goes in at 2, so the value moves from column 2 to 3. Code that needs the
  // value column asks WertSpalte() instead of using a fixed number.
  EXPECT_EQ(dlg->WertSpalte(), 3);
  EXPECT_EQ(dlg->Liste().GetItemText(1, 2), CString(L"Bench B"));
  EXPECT_EQ(dlg->Liste().GetItemText(1, 3), MmText(3.0f));
  // Only the value 3 belongs to bench B and comes first. The values 1 and 2 share bench A and stay
  // as they were entered, so the sort has to be stable.
  dlg->SpalteGeklickt(2);
  EXPECT_EQ(Werte(dlg), (std::vector<float>{3.0f, 1.0f, 2.0f})) << "bench B first, equal benches keep their order";
  dlg->SpalteGeklickt(3);
  EXPECT_EQ(Werte(dlg), (std::vector<float>{3.0f, 2.0f, 1.0f}));
  // The limit is column 4 here: ascending.
  dlg->SpalteGeklickt(4);
  // The limits 7, 8 and 9 belong to the values 3, 2 and 1.
  EXPECT_EQ(Werte(dlg), (std::vector<float>{3.0f, 2.0f, 1.0f}));
  EXPECT_EQ(dlg->Liste().GetItemText(4, 0).Left(11), CString(L"Mean value:")) << "summary rows stay last";
}

TEST_F(EzakeweAuswertung, TheValueColumnSortsOnceDescendingAndAgainAfterAnotherColumn) {
  CDatenBoxEzakewe* box = Box({{1.0f, 5.0f}, {3.0f, 5.0f}, {2.0f, 5.0f}});
  CEzakeweAuswertungDlg* dlg = Zeigen(box);
  // A new dialog counts column 0 as its sort column, so this click changes nothing.
  dlg->SpalteGeklickt(0);
  EXPECT_EQ(dlg->Sortierspalte(), 0) << "the current sort column does nothing";
  dlg->SpalteGeklickt(2);
  EXPECT_EQ(Werte(dlg), (std::vector<float>{3.0f, 2.0f, 1.0f}));
  dlg->SpalteGeklickt(2);
  EXPECT_EQ(Werte(dlg), (std::vector<float>{3.0f, 2.0f, 1.0f})) << "a second click does not turn the order";
  // The series follow the rows.
  const CSigCurveExt& series = dlg->WertReihe(0);
  // Three values, without entries for the summary rows. The series is read after the sort and has
  // to begin with the 3 that is now in the first row.
  ASSERT_EQ(series.DLen(), 3u);
  EXPECT_EQ(series[0], 3.0f);
  EXPECT_EQ(series[2], 1.0f);
  dlg->SpalteGeklickt(1);
  // Serial numbers sort ascending, which brings back the order of creation and so the values 1, 3,
  // 2.
  EXPECT_EQ(Spalte(dlg, 1)[2], L"SN0002");
  EXPECT_EQ(Werte(dlg), (std::vector<float>{1.0f, 3.0f, 2.0f}));
  // Row 3 is the empty row. If it took part in the ascending sort, its empty text would move it to
  // the top.
  EXPECT_EQ(dlg->Liste().GetItemText(3, 0), CString()) << "the summary rows keep their own order";
  // Through the header as a user clicks it.
  NMLISTVIEW click{};
  click.hdr.hwndFrom = dlg->Liste().GetSafeHwnd();
  click.hdr.idFrom = 1024;
  // The list sends this notification to its parent when a header is clicked. It has no row, hence
  // -1 in iItem, and the column stands in iSubItem. Column 2 sorts again here because column 1 was
  // the sort column before.
  click.hdr.code = LVN_COLUMNCLICK;
  click.iItem = -1;
  click.iSubItem = 2;
  dlg->SendMessage(WM_NOTIFY, 1024, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(Werte(dlg), (std::vector<float>{3.0f, 2.0f, 1.0f}));
  // Three measurements, the empty row and the mean row come before it, which makes the learned
  // average row 5.
  EXPECT_EQ(dlg->Liste().GetItemText(5, 0).Left(13), CString(L"Learned avg.:"));
}

TEST_F(EzakeweAuswertung, MarkingMarksExactlyTheValuesAboveTheirLimit) {
  CDatenBoxEzakewe* box = Box({{1.0f, 2.0f}, {3.0f, 2.0f}, {2.0f, 2.0f}, {2.5f, 2.4f}});
  // Marked beforehand, to show that the button also takes marks away from values that do not
  // exceed their limit.
  modul->ListenSeite()->MarkeSetzen(messungen[2], true);
  CEzakeweAuswertungDlg* dlg = Zeigen(box);
  Klick(dlg, 1061);
  EXPECT_FALSE(messungen[0]->IstMarkiert());
  EXPECT_TRUE(messungen[1]->IstMarkiert());
  EXPECT_FALSE(messungen[2]->IstMarkiert()) << "equal to the limit is no violation";
  EXPECT_TRUE(messungen[3]->IstMarkiert());
}

TEST_F(EzakeweAuswertung, GroupsFillTheirSlotsAndGroupTwelveFallsIntoSlotZero) {
  CGtrArLuGruppen* page = modul->GruppenSeite();
  std::vector<CMessungGruppenInfo*> groups;
  for (int i = 0; i < 12; ++i) {
    CString name;
    name.Format(L"G%d", i + 1);
    groups.push_back(page->GruppeNeuAnlegen(name, 5 + i, 1, 4));
  }
  // The order counts from 1, so the group at index 11 has order 12.
  ASSERT_EQ(groups[11]->Ordnung(), 12u);
  CDatenBoxEzakewe* box = Box({{1.0f, 4.0f}, {2.0f, 4.0f}, {3.0f, 4.0f}});
  messungen[0]->GruppeSetzen(groups[0]->Id());
  // The third measurement stays without a group. It falls into slot 0 just like the one of group
  // 12.
  messungen[1]->GruppeSetzen(groups[11]->Id());
  CEzakeweAuswertungDlg* dlg = Zeigen(box);
  EXPECT_TRUE(dlg->Gruppierung());
  EXPECT_TRUE(dlg->SlotBenutzt(0));
  EXPECT_TRUE(dlg->SlotBenutzt(1));
  for (int slot = 2; slot < CEzakeweAuswertungDlg::kSlots; ++slot)
    EXPECT_FALSE(dlg->SlotBenutzt(slot)) << slot;
  EXPECT_EQ(dlg->WertReihe(1)[0], 1.0f);
  // A slot's series keeps one entry for every row, and rows of other slots read 0. Slot 1 holds 1
  // in row 0 and 0 in row 1, while slot 0 holds the 2 in row 1 and the 3 in row 2.
  EXPECT_EQ(dlg->WertReihe(1)[1], 0.0f);
  EXPECT_EQ(dlg->WertReihe(0)[1], 2.0f) << "order 12 shares slot 0";
  EXPECT_EQ(dlg->WertReihe(0)[2], 3.0f);
  // Colour 3 belongs to slot 0. NaechsteFarbe() does not return it, so a group's curve cannot take
  // the colour of the ungrouped values.
  EXPECT_EQ(dlg->WertReihe(0).Color(), 3);
  const COLORREF g1 = box->KurvenfarbeRgb(groups[0]->Farbe());
  EXPECT_EQ(dlg->WertReihe(1).Color(), CEzakeweAuswertungDlg::NaechsteFarbe(g1));
  EXPECT_STREQ(dlg->WertReihe(1).Name(), L"G1");
  EXPECT_STREQ(dlg->GrenzReihe(1).Name(), L"G1 (lim)");
  EXPECT_STREQ(dlg->WertVerteilung(1).Name(), L"G1");
  EXPECT_STREQ(dlg->GrenzVerteilung(1).Name(), L"G1 (lim)");
  COLORREF text, background;
  ASSERT_TRUE(dlg->Liste().GetItemColors(0, 1, text, background));
  EXPECT_EQ(background, g1);
  ASSERT_TRUE(dlg->Liste().GetItemColors(1, 1, text, background));
  EXPECT_EQ(background, box->KurvenfarbeRgb(groups[11]->Farbe())) << "a new list shows every group's colour";
  // Recolouring keeps the colour only where the group has a slot.
  dlg->FarbenAktualisieren(nullptr);
  ASSERT_TRUE(dlg->Liste().GetItemColors(1, 1, text, background));
  // Group 12 has no slot of its own, so its row turns white.
  EXPECT_EQ(background, RGB(255, 255, 255));
  ASSERT_TRUE(dlg->Liste().GetItemColors(0, 1, text, background));
  EXPECT_EQ(background, g1);

  // Grouping off through the options: everything in slot 0, colour 3.
  dlg->Optionen().Setzen(0.0f, true, true, 0.0f, 0.0f, true, false, false, 0);
  // Anwenden() takes the values over without closing the options. The curves follow by posted
  // messages, so the ids are read after pumping.
  dlg->Optionen().Anwenden();
  Pumpen();
  EXPECT_FALSE(dlg->Gruppierung());
  EXPECT_FALSE(dlg->SlotBenutzt(1));
  EXPECT_EQ(dlg->WertReihe(0)[0], 1.0f);
  EXPECT_EQ(dlg->WertReihe(0).Color(), 3);
  // A negative id means that no curve is registered. Code that uses an id has to test for this
  // first.
  EXPECT_LT(dlg->WertKurvenId(1), 0) << "the unused slot has no curve";
  EXPECT_GE(dlg->WertKurvenId(0), 0);
}

TEST_F(EzakeweAuswertung, ThePostedCodesRegisterTheCurvesOfTheView) {
  CDatenBoxEzakewe* box = Box({{1.0f, 4.0f}, {2.0f, 4.0f}, {2.5f, 4.0f}, {3.0f, 4.0f}});
  // Opened without Zeigen(), which would pump the messages and hide the state before them.
  CEzakeweAuswertungDlg* dlg = box->AuswertungZeigen();
  EXPECT_LT(dlg->WertKurvenId(0), 0) << "nothing registered before the message comes";
  Pumpen();
  CnScope* scope = dlg->Anzeige().DasScope();
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->Gitterfarbe(), static_cast<COLORREF>(16384));
  EXPECT_FALSE(dlg->ZeitreihenAnsicht()) << "a new dialog shows the distribution";
  ASSERT_GE(dlg->WertKurvenId(0), 0);
  ASSERT_GE(dlg->GrenzKurvenId(0), 0) << "the limit distribution is shown by default";
  // Display mode 2 goes with the distribution. The time series further down has to be without it.
  EXPECT_TRUE(scope->FindeKurvenDaten(dlg->WertKurvenId(0))->HasDisplayMode(2));
  EXPECT_EQ(scope->KurvenFarbe(static_cast<std::uint64_t>(dlg->GrenzKurvenId(0))), 2u);
  // The histogram counts every value: the classes sum to 100 %.
  const CSigCurveExt& histogram = dlg->WertVerteilung(0);
  float sum = 0.0f;
  for (std::size_t i = 0; i < histogram.DLen(); ++i)
    sum += histogram[static_cast<std::int64_t>(i)];
  // Each of the four values adds 25 %, so one that fell out of the classes would leave 75. The
  // tolerance covers the rounding of the float sum.
  EXPECT_NEAR(sum, 100.0f, 0.01f);

  // 1285 switches to the time series and 1286 back to the distribution. Both register the curves
  // anew, so the ids are read again after pumping.
  Klick(dlg, 1285);
  Pumpen();
  EXPECT_TRUE(dlg->ZeitreihenAnsicht());
  ASSERT_GE(dlg->WertKurvenId(0), 0);
  EXPECT_FALSE(scope->FindeKurvenDaten(dlg->WertKurvenId(0))->HasDisplayMode(2));
  EXPECT_EQ(scope->KurvenFarbe(static_cast<std::uint64_t>(dlg->WertKurvenId(0))), 3u);

  Klick(dlg, 1286);
  Pumpen();
  // The sixth argument switches the limit distribution. The second call below differs from this
  // one in that argument alone.
  dlg->Optionen().Setzen(0.0f, true, true, 0.0f, 0.0f, false, false, true, 0);
  dlg->Optionen().Anwenden();
  Pumpen();
  EXPECT_LT(dlg->GrenzKurvenId(0), 0) << "limit distribution switched off";
  EXPECT_GE(dlg->WertKurvenId(0), 0);
  dlg->Optionen().Setzen(0.0f, true, true, 0.0f, 0.0f, true, false, true, 0);
  dlg->Optionen().Anwenden();
  Pumpen();
  ASSERT_GE(dlg->GrenzKurvenId(0), 0);
  // A smaller id means registered earlier. Switching the limit on again must not put it behind the
  // value curve, so both have to be registered anew.
  EXPECT_LT(dlg->GrenzKurvenId(0), dlg->WertKurvenId(0)) << "the limit is registered first again";

  // The box's refresh rebuilds and updates in place.
  box->WertEintragen(box->NeueReferenz(Messung(L"Bench 2"), 0), 5.0f, 4.0f, 4.0f, 0.5f, L"mm", L"");
  box->Aktualisieren(8);
  Pumpen();
  // Five measurements, the empty row and two summary rows.
  EXPECT_EQ(dlg->Liste().GetItemCount(), 8);
  EXPECT_EQ(Text(dlg, 1567), CString(L"5"));
}

TEST_F(EzakeweAuswertung, FocusAndMarksRecolourTheRowsAndPlaceTheCursor) {
  CDatenBoxEzakewe* box = Box({{1.0f, 4.0f}, {2.0f, 4.0f}});
  CEzakeweAuswertungDlg* dlg = Zeigen(box);
  // The focus is on the second measurement and the mark on the first, so each row shows one colour
  // without the other getting in its way.
  modul->Messungen().FokusMessungSetzen(messungen[1]);
  modul->ListenSeite()->MarkeSetzen(messungen[0], true);
  box->Aktualisieren(1);
  Pumpen();
  COLORREF text, background;
  ASSERT_TRUE(dlg->Liste().GetItemColors(1, 0, text, background));
  EXPECT_EQ(background, RGB(130, 180, 255));
  ASSERT_TRUE(dlg->Liste().GetItemColors(0, 0, text, background));
  EXPECT_EQ(background, RGB(100, 255, 100));
  // Starts at -1, a place the cursor does not take here. The focused value is 2 and its row
  // position 1, so the result tells the two apart.
  float position = -1.0f;
  ASSERT_TRUE(dlg->Anzeige().DasScope()->GetCursorPos(0, position));
  EXPECT_FLOAT_EQ(position, 2.0f) << "the distribution view places the cursor at the value";
}

TEST_F(EzakeweAuswertung, ContextCommandOneAndTheInfoShowTheOneDialog) {
  CDatenBoxEzakewe* box = Box({{1.0f, 4.0f}});
  // The dialog does not exist until it is asked for.
  EXPECT_EQ(box->AuswertungDlg(), nullptr);
  EXPECT_TRUE(box->KontextBefehl(1, &modul->Messungen()));
  CEzakeweAuswertungDlg* dlg = box->AuswertungDlg();
  ASSERT_NE(dlg, nullptr);
  const HWND window = dlg->GetSafeHwnd();
  // A part of the box leads to the same dialog as the box itself.
  EXPECT_TRUE(box->Teilbox(CDatenBoxEzakewe::kWert)->KontextBefehl(1, &modul->Messungen()));
  EXPECT_EQ(box->AuswertungDlg(), dlg);
  EXPECT_EQ(dlg->GetSafeHwnd(), window) << "shown again, not made again";
  Befehl(dlg, IDCANCEL);
  EXPECT_FALSE(dlg->AufSchirm());
  // Closing destroys the window, but the dialog object lives on. The pointer stays usable, and the
  // same object makes a new window later.
  EXPECT_EQ(dlg->GetSafeHwnd(), nullptr);

  // The boxes are answered without being shown. With No the info leaves the statistics closed,
  // with Yes it opens them.
  orvaneltest::SuppressedBoxes boxes(IDNO);
  box->InfoZeigen();
  EXPECT_EQ(dlg->GetSafeHwnd(), nullptr);
  AfxSetMessageBoxAnswers({IDYES});
  box->InfoZeigen();
  EXPECT_TRUE(dlg->AufSchirm());
  const auto record = AfxGetMessageBoxRecord();
  ASSERT_FALSE(record.empty());
  EXPECT_NE(record.back().text.Find(L"Show data?"), -1);
  // Handles what the opening posted while the dialog still exists.
  Pumpen();
}

TEST_F(EzakeweAuswertung, OptionsAreReadBackOnlyWhenSaved) {
  CDatenBoxEzakewe* first = Box({{3.0f, 2.0f}, {1.0f, 2.0f}}, L"A");
  CEzakeweAuswertungDlg* dlg = Zeigen(first);
  Klick(dlg, 1008);
  CEzakeweAuswerteOptnDlg& options = dlg->Optionen();
  ASSERT_TRUE(options.GetSafeHwnd());
  EXPECT_TRUE(options.AufSchirm());
  EXPECT_EQ(options.Gruppierung(), dlg->Gruppierung()) << "the owner's values are shown";
  // In order: resolution, automatic resolution, automatic range, lower and upper end, limit
  // distribution, saving, grouping and the choice of marks. Saving is off here.
  options.Setzen(0.5f, false, false, 0.0f, 4.0f, true, false, true, 1);
  Klick(&options, IDOK);
  EXPECT_FALSE(options.AufSchirm());
  EXPECT_EQ(options.GetSafeHwnd(), nullptr);
  EXPECT_EQ(Application().LookupGetInt(L"EzakeweAuswertOptionen-EinstellungenSpeichern", 0, -1), 0);
  // The default of -1 differs from what is expected, so a missing entry fails instead of passing
  // as a value.
  EXPECT_EQ(Application().LookupGetInt(L"EzakeweAuswertOptionen-Allgemein", 1, -1), 1) << "written all the same";
  EXPECT_FLOAT_EQ(Application().LookupGetFloat(L"EzakeweAuswertOptionen-Verteilung", 5, -1.0f), 0.5f);
  // The given range and resolution shape the distribution.
  EXPECT_FLOAT_EQ(dlg->BereichMin(), 0.0f);
  EXPECT_FLOAT_EQ(dlg->BereichMax(), 4.0f);
  EXPECT_FLOAT_EQ(dlg->Aufloesung(), 0.5f);
  // The range from 0 to 4 in steps of 0.5 gives 8 classes.
  EXPECT_EQ(dlg->WertVerteilung(0).DLen(), 8u);

  // Another instrument makes another box with a dialog of its own. Its options start fresh, which
  // shows whether the stored entries are read.
  CEzakeweAuswertungDlg* second = Zeigen(Box({{3.0f, 2.0f}}, L"B"));
  EXPECT_EQ(second->Optionen().MarkenWahl(), 0) << "unsaved settings are not read";
  EXPECT_TRUE(second->Optionen().BereichAutomatisch());

  Klick(second, 1008);
  // Saving is on now, so the next dialog takes over these settings. The automatic resolution is
  // off although the resolution is 0.
  second->Optionen().Setzen(0.0f, false, true, 0.0f, 0.0f, true, true, true, 1);
  Klick(&second->Optionen(), IDOK);
  CDatenBoxEzakewe* thirdBox = Box({{3.0f, 2.0f}, {1.0f, 2.0f}}, L"C");
  CEzakeweAuswertungDlg* third = Zeigen(thirdBox);
  EXPECT_EQ(third->Optionen().MarkenWahl(), 1);
  EXPECT_EQ(third->MarkenModus(), 1);
  EXPECT_FALSE(third->Optionen().AufloesungAutomatisch());
  EXPECT_GT(third->Aufloesung(), 0.0f) << "a resolution of 0 stays automatic";
  COLORREF text, background;
  ASSERT_TRUE(third->Liste().GetItemColors(0, 2, text, background));
  EXPECT_EQ(background, RGB(255, 150, 150)) << "3 above 2 with upper limits marked";
  ASSERT_TRUE(third->Liste().GetItemColors(1, 2, text, background));
  // The value 1 is below its limit of 2 and stays white.
  EXPECT_EQ(background, RGB(255, 255, 255));
}

TEST_F(EzakeweAuswertung, OptionsEnableTheirEditsByTheAutomaticChecks) {
  CEzakeweAuswertungDlg* dlg = Zeigen(Box({{1.0f, 2.0f}}));
  dlg->OptionenZeigen();
  CEzakeweAuswerteOptnDlg& options = dlg->Optionen();
  EXPECT_FALSE(options.GetDlgItem(1586)->IsWindowEnabled());
  EXPECT_FALSE(options.GetDlgItem(1589)->IsWindowEnabled());
  // The sent command does not flip the check box as a mouse click would. Its new state is
  // therefore set first, and the click makes the dialog act on it.
  options.CheckDlgButton(1588, BST_UNCHECKED);
  Klick(&options, 1588);
  EXPECT_TRUE(options.GetDlgItem(1586)->IsWindowEnabled());
  EXPECT_TRUE(options.GetDlgItem(1587)->IsWindowEnabled());
  EXPECT_FALSE(options.GetDlgItem(1589)->IsWindowEnabled());
  // Cancel shows the owner's values again and closes.
  options.SetDlgItemText(1587, L"77");
  Klick(&options, IDCANCEL);
  EXPECT_EQ(options.GetSafeHwnd(), nullptr);
  // The 77 typed above is dropped, and the options hold the maximum of the statistics again.
  EXPECT_FLOAT_EQ(options.BereichMax(), dlg->BereichMax());
  // Closing the statistics closes its options.
  dlg->OptionenZeigen();
  ASSERT_TRUE(options.GetSafeHwnd());
  // OK closes the statistics and, with them, the options window that is still open.
  Befehl(dlg, IDOK);
  EXPECT_EQ(options.GetSafeHwnd(), nullptr);
  EXPECT_EQ(dlg->GetSafeHwnd(), nullptr);
}

TEST_F(EzakeweAuswertung, KeyFilterWritesWildcardsAndResetWithCancelKeepsTheKey) {
  CGtrArLuDaten* page = modul->DatenSeite();
  // ArbeitsClavis() gives a reference, so this changes the page's own key before the filter shows
  // it.
  page->ArbeitsClavis() = CPalvornMFC(L"Run", L"C", L"L", L"I", L"P", L"S");
  EXPECT_TRUE(container->KontextBefehl(7, &modul->Messungen()));
  CEzakeweClavisFilter* filter = page->ClavisFilter();
  ASSERT_NE(filter, nullptr);
  ASSERT_TRUE(filter->GetSafeHwnd());
  EXPECT_TRUE(filter->AufSchirm());
  EXPECT_EQ(Text(filter, 1596), CString(L"Run"));
  EXPECT_EQ(Text(filter, 1597), CString(L"I"));
  // The ids do not follow the order of the key: 1597 is the fourth part and 1600 the second.
  EXPECT_EQ(Text(filter, 1600), CString(L"C"));
  EXPECT_FALSE(filter->GetDlgItem(1198)->IsWindowEnabled()) << "\"Check\" is created disabled";

  // All six fields are emptied, so that every part except the instrument has to turn into an
  // asterisk when the key is taken over.
  for (int id = 1596; id <= 1601; ++id)
    filter->SetDlgItemText(id, L"");
  filter->SetDlgItemText(1597, L"Torque");
  Klick(filter, 1154);
  EXPECT_EQ(page->ArbeitsClavis(), CPalvornMFC(L"*", L"*", L"*", L"Torque", L"*", L"*"));
  EXPECT_EQ(Text(filter, 1596), CString(L"*")) << "the parts are shown again";

  // "Check" is disabled, yet the command reaches the window through Klick(). The key must stay as
  // it is.
  Klick(filter, 1198);
  EXPECT_EQ(page->ArbeitsClavis(), CPalvornMFC(L"*", L"*", L"*", L"Torque", L"*", L"*"));
  Klick(filter, 1285);
  EXPECT_EQ(Text(filter, 1597), CString(L"*"));
  // The reset changes the key held by the filter. The page has its own, which Cancel leaves alone.
  EXPECT_EQ(filter->ArbeitsClavis(), CPalvornMFC::TheAsterisks());
  Klick(filter, IDCANCEL);
  EXPECT_EQ(filter->GetSafeHwnd(), nullptr);
  EXPECT_EQ(page->ArbeitsClavis(), CPalvornMFC(L"*", L"*", L"*", L"Torque", L"*", L"*"));

  // Shown again: the page's key; OK writes it.
  EXPECT_TRUE(container->KontextBefehl(7, &modul->Messungen()));
  // The filter object is the same, but it takes the page's key anew. The reset that was cancelled
  // is gone.
  EXPECT_EQ(Text(filter, 1597), CString(L"Torque"));
  filter->SetDlgItemText(1598, L"Max");
  Klick(filter, IDOK);
  EXPECT_EQ(filter->GetSafeHwnd(), nullptr);
  EXPECT_EQ(page->ArbeitsClavis(), CPalvornMFC(L"*", L"*", L"*", L"Torque", L"Max", L"*"));
}

TEST_F(EzakeweAuswertung, Pictures) {
  {
    CResourceList list(&Application(), L"CurveColors");
    const COLORREF colours[] = {RGB(0, 0, 0),     RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 160, 0),
                                RGB(0, 0, 255),   RGB(255, 160, 0),   RGB(0, 200, 255), RGB(160, 0, 160),
                                RGB(120, 120, 0), RGB(255, 120, 200), RGB(0, 120, 120), RGB(90, 60, 30)};
    for (COLORREF c : colours) {
      CResourceEntry* line = list.AddLineTail();
      line->SetInt(GetRValue(c), 0);
      line->SetInt(GetGValue(c), 1);
      line->SetInt(GetBValue(c), 2);
    }
  }
  // The colour table has to be filled before this call reads it, and read before the groups below
  // take their colours by index.
  modul->GruppenSeite()->FarbtabelleLesen(&Application());
  CGtrArLuGruppen* page = modul->GruppenSeite();
  CMessungGruppenInfo* g1 = page->GruppeNeuAnlegen(L"Line 1", 6, 1, 4);
  CMessungGruppenInfo* g2 = page->GruppeNeuAnlegen(L"Line 2", 9, 1, 4);
  std::vector<Wert> values;
  // With a limit of 3, the values 3.3 at index 4 and 3.1 at index 9 are too high. Index 4 belongs
  // to the first group and index 9 to the second.
  const float series[] = {2.1f, 2.4f, 1.9f, 2.8f, 3.3f, 2.2f, 2.6f, 2.0f, 2.5f, 3.1f, 2.3f, 2.7f, 1.8f, 2.9f, 2.4f, 2.2f};
  CDatenBoxEzakewe* box = container->EzakeweBoxAnlegen(CPalvornMFC(L"Run", L"C", L"L", L"Torque", L"Max", L"S"), 0);
  int i = 0;
  for (float v : series) {
    // Every third measurement is on bench 1, the others on bench 2, so the picture includes the
    // bench column.
    CMessungReferenz* m = Messung(i % 3 == 0 ? L"Bench 1" : L"Bench 2");
    m->GruppeSetzen((i % 2 == 0 ? g1 : g2)->Id());
    box->WertEintragen(box->NeueReferenz(m, 0), v, 3.0f, static_cast<float>(i), 2.5f, L"Nm", L"");
    ++i;
  }
  // Written before the dialog is made, because its options read the stored settings then, and only
  // if this entry is set.
  Application().LookupSetInt(L"EzakeweAuswertOptionen-EinstellungenSpeichern", 1, 0);
  Application().LookupSetInt(L"EzakeweAuswertOptionen-Allgemein", 1, 0);
  Application().LookupSetInt(L"EzakeweAuswertOptionen-Allgemein", 1, 1);
  CEzakeweAuswertungDlg* dlg = Zeigen(box);
  Klick(dlg, 1285);
  Pumpen();
  RECT outer;
  // As large as the window is made for the picture, so the copy loses nothing.
  DibCanvas canvas(900, 700);
  Bild(dlg, L"orvanel-quick-statistics-series.png", 900, 700, &canvas);
  dlg->GetWindowRect(&outer);
  const int w = outer.right - outer.left, h = outer.bottom - outer.top;
  // CountOther() counts the pixels of other colours. Taken from all pixels of the window, this
  // leaves those that have exactly the given colour.
  EXPECT_GT(w * h - canvas.CountOther(0, 0, w, h, RGB(255, 150, 150)), 50) << "the values above the limit are red";
  const COLORREF curve = CnScope::RgbFarbe(dlg->WertReihe(1).Color());
  EXPECT_GT(w * h - canvas.CountOther(0, 0, w, h, curve), 20) << "the first group's series is drawn";
  Klick(dlg, 1286);
  Pumpen();
  Bild(dlg, L"orvanel-quick-statistics-distribution.png", 900, 700);
  dlg->OptionenZeigen();
  Bild(&dlg->Optionen(), L"orvanel-quick-statistics-options.png", 0, 0);
  // Closed before the key filter opens, so the options window is not left over for the last
  // picture.
  dlg->Optionen().FensterSchliessen();

  EXPECT_TRUE(container->KontextBefehl(7, &modul->Messungen()));
  CEzakeweClavisFilter* filter = modul->DatenSeite()->ClavisFilter();
  filter->SetDlgItemText(1597, L"Torque");
  Klick(filter, 1154);
  Bild(filter, L"orvanel-key-filter.png", 0, 0);
  Klick(filter, IDCANCEL);
}

}  // namespace ezakeweauswertungtest
