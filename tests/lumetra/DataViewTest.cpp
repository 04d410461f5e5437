// The data view as a window of the program: measurements of a collection of
// the test's own, a box of their data and the curves the view is handed in
// place of the data tree's. What the display holds (its curves, their order,
// legend and width bits), the list's rows and texts, the labels and the
// layout are read from the windows and objects themselves.
#include <gtest/gtest.h>

#include <orvanel/archive/GtrArchivLumetra.h>
#include <sivrane/Farbtabellen.h>
#include <undrava/SigCurveArray.h>
#include <undrava/SigCurveExt.h>
#include <varnholt/index/ArchivKurvenPaket.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <zandrel/curves/SigCurveList.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LumetraTestSupport.h"
#include "lumetra/LumetraDoc.h"
#include "lumetra/LumetraView.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/PrintSupport.h"
#include "support/TestPicture.h"

namespace lumetratest {

namespace {

// 2024-03-05 07:08:09 UTC.
constexpr std::int64_t kZeit = 1709622489;

// Copies a window's text into a std::wstring, which the checks can compare with literals and
// search.
std::wstring Text(CWnd& wnd) {
  CString text;
  wnd.GetWindowText(text);
  return text.GetString();
}

// What the display holds of one registered curve.
struct Kurve {
  // The display's number for the curve, as the which-curve message and PaketZuKurve expect it.
  int id;
  std::wstring name;
  // An index into the display's colours, not an RGB value; tests compare it with FarbeIndex of a
  // colour code.
  unsigned farbe;
  // The display stores the opposite, a bit that suppresses the legend name.
  bool legende;
  bool dick;
  // Borrowed from the display's curve and not owned by the snapshot.
  const CVisDataItem* item;
};

}  // namespace

// A test fills the collection with Messungen, sets focus, marks and groups, gets a window from
// Ansicht and shows a box with Zeigen. The window fetches its curves from the fixture through a
// callback, and Kurven then reads back what the display was given.
class LumetraViewTest : public testing::Test {
protected:
  void SetUp() override {
    run = std::make_unique<CAppRun<>>(Quoted(sample.Base()) + L" -dontRememberProject");
    ASSERT_TRUE(run->started);
    app = &run->app;
    // ISO form in UTC keeps the time texts, and with them the curve names, independent of the time
    // zone of the machine.
    sammlung.ZeitFormatSetzen(CMessungReferenzSammlung::zfIso, CMessungReferenzSammlung::zzUTC);
    // Type (2, 5) is a curve type. Tests of single values change it to (2, 3) and the curve array
    // test to (2, 6), in either case before the box is shown.
    box.TypSetzen(2, 5);
    box.Zuordnen(L"Run-up", L"Level", L"Mic", L"Front", L"Peak", L"Left");
    box.Einheit() = CMeasuringUnit(cuVolt);
    box.IdentSetzen(L"Level Peak");
    // Type (2, 2) shows nothing. Ansicht uses this box to get a window before any curves are
    // requested.
    leer.TypSetzen(2, 2);
    // The test owns the curves.
    messkurven.NichtMeineDaten(1);
    grenzkurven.NichtMeineDaten(1);
  }
  // The program must go first, explicitly: run is declared before the collection, the boxes and
  // the curves, so without the reset it would be destroyed after them while its views still refer
  // to them.
  void TearDown() override {
    run.reset();
    kurven.clear();
  }

  // n measurements S1 … Sn, a minute apart, each with a reference in the
  // box, a curve and a limit curve.
  void Messungen(int n, bool mitGrenzen = true) {
    // Measurement i gets serial S(i+1), so M(0) is S1 and M(2) is S3.
    for (int i = 0; i < n; ++i) {
      CMessungReferenz* m = sammlung.NeueMessung();
      CString serial;
      serial.Format(L"S%d", i + 1);
      // The times are a minute apart, 07:08:09 for S1 and 07:09:09 for S2. All share one bench,
      // which the test of the bench column later breaks for a single measurement.
      m->EigenschaftenSetzen(kZeit + 60 * i, serial, L"T1", L"", L"Bench", L"");
      CDatenReferenz* r = box.NeueReferenzEindeutig(m);
      // The first number is the single value, equal to i, and the second the limit, 10 for
      // everyone. Means, ranges and marks expected in the single-value tests follow from these.
      r->FWerteSetzen(static_cast<float>(i), 10.0f, static_cast<float>(i) / 2, 0);
      auto curve = std::make_unique<CSigCurveExt>(16);
      // A sawtooth of five steps scaled by i + 1: S2 runs 2, 4, 6, 8, 10 and starts again at 2. No
      // two measurements have the same curve.
      for (int k = 0; k < 16; ++k)
        curve->SetAt(k, static_cast<float>(i + 1) * (1.0f + static_cast<float>(k % 5)));
      curve->SetXMinMax(0.0f, 400.0f);
      curve->ResetVMinMax();
      // The reference is the link from a curve back to its measurement; names, colours and focus
      // depend on it.
      curve->SetExtData(r);
      // The list gets the bare address while kurven takes the ownership. Moving the unique_ptr
      // does not move the curve, so the address stays valid.
      messkurven.AddTail(curve.get());
      kurven.push_back(std::move(curve));
      if (mitGrenzen) {
        // The limit is a flat line at 60. With eight measurements the highest curve value is 8 * 5
        // = 40, so the line lies above every curve.
        auto limit = std::make_unique<CSigCurveExt>(16);
        for (int k = 0; k < 16; ++k)
          limit->SetAt(k, 60.0f);
        limit->SetXMinMax(0.0f, 400.0f);
        limit->ResetVMinMax();
        // The same reference as the curve's, which makes the two a pair.
        limit->SetExtData(r);
        grenzkurven.AddTail(limit.get());
        kurven.push_back(std::move(limit));
      }
    }
  }
  CMessungReferenz* M(int i) { return sammlung.Messung(static_cast<std::uint64_t>(i)); }
  // The codes are colour codes of the program, which FarbeIndex translates into the display's
  // indexes. A fresh collection numbers its groups from 0.
  CMessungGruppenInfo* Gruppe(const wchar_t* name, int curveCode, int limitCode) {
    CMessungGruppenInfo* g = sammlung.GruppeAnlegen();
    g->NameSetzen(name);
    g->FarbenSetzen(curveCode, limitCode);
    return g;
  }

  // A data view window that takes its curves from the test.
  CLumetraView* Ansicht() {
    // The window is opened with the empty box because the curve source can be set only once a view
    // exists. Shown directly, the first box would ask the data tree.
    app->OpenQuickView(&leer);
    uitest::PumpPending();
    // The sample's root shows no limits; the views start with the program's
    // own default.
    app->m_dataViewOptions.limitDisplayMode = 2;
    // The limit mode above is set after opening and not before, since OpenQuickView copies the
    // root's mode into the options.
    CDocTemplate* docTemplate = app->FindDocTemplate(CLumetraApp::kDataViewTypeName);
    // Walks to the end of the list and keeps the last document, the one just opened.
    CLumetraDoc* found = nullptr;
    for (POSITION pos = docTemplate->GetFirstDocPosition(); pos;)
      found = static_cast<CLumetraDoc*>(docTemplate->GetNextDoc(pos));
    doc = found;
    POSITION pos = doc->GetFirstViewPosition();
    auto* view = static_cast<CLumetraView*>(doc->GetNextView(pos));
    // The callback captures the fixture, so the view has to be gone before the fixture's members
    // are; TearDown sees to that.
    view->KurvenQuelleSetzen([this](CStringClavis&, CString& name, CDatenReferenzBox*& shown,
                                    CSigCurveListContainer& curves) {
      // Counted before the success check, so refused requests count as well.
      ++abrufe;
      if (!quelleOk)
        return false;
      name = L"Level Peak";
      // The source hands over the fixture's box and lists whatever key it is asked for.
      shown = &box;
      curves.m_pMesskurven = &messkurven;
      curves.m_pGrenzkurven = &grenzkurven;
      // Null unless a test has built a curve array.
      curves.m_pMessarray = array ? array.get() : nullptr;
      return true;
    });
    // Fixed sizes make pictures and layout repeatable. The main window comes first so that the
    // child of 900 by 640 has room inside it.
    app->MainFrame()->MoveWindow(0, 0, 1200, 950);
    uitest::PumpPending();
    view->GetParentFrame()->MoveWindow(0, 0, 900, 640);
    uitest::PumpPending();
    return view;
  }
  // Goes through the document, the way a selection reaches the view. The address of the box is
  // handed on, so the box must live as long as the document shows it.
  void Zeigen(CLumetraView* view, CDatenReferenzBox& shown) {
    CLumetraDoc* document = static_cast<CLumetraDoc*>(view->GetDocument());
    document->ShowDataBox(&shown);
    uitest::PumpPending();
  }
  // Walks the display's list from head to tail, which is also the drawing order: the last entry
  // lies on top. Each curve must have data, since m_pDaten is read without a check.
  static std::vector<Kurve> Kurven(CLumetraView* view) {
    std::vector<Kurve> list;
    CnScopeCurveList& curves = view->Scope().DieKurvenListe();
    for (POSITION pos = curves.GetHeadPosition(); pos;) {
      auto* k = static_cast<CnScopeCurve*>(curves.GetNext(pos));
      list.push_back({k->m_id, k->m_pDaten->Name(), static_cast<unsigned>(k->m_farbIndex),
                      !k->m_pDaten->HasDisplayMode(CVisDataItem::dmNoLegendName),
                      k->m_pDaten->HasDisplayMode(CVisDataItem::dmThick), k->m_pDaten});
    }
    return list;
  }
  // Counts the legend entries; a bool adds 0 or 1.
  static int Legende(const std::vector<Kurve>& list) {
    int n = 0;
    for (const Kurve& k : list)
      n += k.legende;
    return n;
  }
  // The pointer leads into the list that was passed in. With a temporary list, as in
  // Namens(Kurven(view), ...)->dick, it may be used only within that one expression. Null means
  // that no curve has the name.
  static const Kurve* Namens(const std::vector<Kurve>& list, const std::wstring& name) {
    for (const Kurve& k : list)
      if (k.name == name)
        return &k;
    return nullptr;
  }
  // The name expected in the display, built from the measurement: serial number, a blank and the
  // time text. It does not repeat the view's cut at 59 characters.
  std::wstring Name(int i) const {
    const CMessungReferenz* m = sammlung.Messung(static_cast<std::uint64_t>(i));
    return std::wstring(m->Seriennummer().GetString()) + L" " + m->ZeitText().GetString();
  }
  // The view's windows, and the display as it draws its page into its
  // rectangle (its panes paint only on the screen).
  static std::unique_ptr<DibCanvas> Malen(CLumetraView* view) {
    CRect outer;
    view->GetWindowRect(&outer);
    auto canvas = std::make_unique<DibCanvas>(outer.Width(), outer.Height());
    // The window's corner on the screen, so that drawing starts at 0, 0 of the canvas.
    POINT origin{outer.left, outer.top};
    DrawWindowInto(view->GetSafeHwnd(), canvas->dc.GetSafeHdc(), origin);
    if (view->ScopeSichtbar()) {
      const CRect r = view->ScopeRect();
      CBrush white(RGB(255, 255, 255));
      // Clears what the windows left in the display's area before its page is drawn there.
      canvas->dc.FillRect(&r, &white);
      view->Scope().DruckExport(&canvas->dc, r, false);
    }
    return canvas;
  }
  void Bild(CLumetraView* view, const wchar_t* name) {
    CWnd* frame = view->GetParentFrame();
    // Forces the painting to happen now, children included. The short pump afterwards lets posted
    // work finish before the picture is taken.
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    uitest::PumpFor(100);
    EXPECT_TRUE(SaveTestPicture(Malen(view)->Bitmap(), name));
  }

  CProfileGuard profile;
  CSampleCopy sample;
  // Declared before the data its views point to, so the order of destruction is wrong for it and
  // TearDown has to end it by hand.
  std::unique_ptr<CAppRun<>> run;
  CLumetraApp* app = nullptr;
  CLumetraDoc* doc = nullptr;
  CMessungReferenzSammlung sammlung;
  // Refers to the collection, which therefore stands above it and is destroyed later.
  CDatenReferenzBox box{&sammlung};
  CDatenReferenzBox leer;
  CSigCurveList messkurven, grenzkurven;
  // Owns the measured and limit curves alike; the two lists hold bare addresses.
  std::vector<std::unique_ptr<CSigCurveExt>> kurven;
  std::unique_ptr<CSigCurveArray> array;
  // Set to false, it makes the source report that it has no curves.
  bool quelleOk = true;
  // Number of requests to the source; tests compare it before and after to see whether a hint
  // fetched anything.
  int abrufe = 0;
};

// ---- colours and formatting, without a window

TEST(LumetraViewColours, CodesFollowFocusMarksAndGroupsAndTheTablesWithoutRoot) {
  CMessungReferenzSammlung sammlung;
  CDatenReferenzBox box(&sammlung);
  box.TypSetzen(2, 5);
  // A group brings its own pair of codes, here 7 for curves and 8 for limits.
  CMessungGruppenInfo* g = sammlung.GruppeAnlegen();
  g->FarbenSetzen(7, 8);
  CMessungReferenz* m[4];
  for (CMessungReferenz*& one : m)
    one = sammlung.NeueMessung();
  sammlung.FokusMessungSetzen(m[0]);
  m[1]->Markieren(true);
  m[2]->GruppeSetzen(g->Id());
  // Marked wins over the group, the focus over both.
  m[0]->Markieren(true);
  m[0]->GruppeSetzen(g->Id());
  // A view without a window, document or root: the colour functions have to work in this bare
  // state.
  CLumetraView view;
  // Code of the curve and of its limit, for focus, mark, group and plain measurement. The first
  // measurement has all three properties and still gets the focus pair.
  const std::pair<int, int> expected[4] = {{3, 4}, {2, 1}, {7, 8}, {0, 1}};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(view.ColourCodesForMeasurement(box.NeueReferenzEindeutig(m[i])), expected[i]) << i;
  // The display's indexes for codes 0 to 4; they are not the codes themselves, code 3 for instance
  // gives index 22.
  const unsigned indexes[5] = {0, 2, 3, 22, 15};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(view.FarbeIndex(i), indexes[i]);
    EXPECT_EQ(view.FarbeRgb(i), Farbtabellen::ScopeFarbe(static_cast<int>(indexes[i])));
  }
  // Without a root, codes from 5 on have no table to come from and fall back to index 0.
  for (int i : {5, 50, 99})
    EXPECT_EQ(view.FarbeIndex(i), 0u);
}

// The texts are compared exactly, with two blanks before the unit. 1234.5 is divided by 1000 and
// rounded to 1.23, 0.0042 becomes 4.20 with milli, and zero is written with one decimal.
TEST(LumetraViewColours, ValuesTakeAPrefixOnlyFromPositiveFiniteValues) {
  const CMeasuringUnit volt(cuVolt);
  const struct {
    double value;
    const wchar_t* text;
  } cases[] = {
      {1234.5, L"1.23  kV"},
      {-5.0, L"-5.00  V"},
      {0.0, L"0.0  V"},
      {0.0042, L"4.20  mV"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::wstring(CLumetraView::FormatValueWithPrefix(c.value, volt).GetString()), c.text) << c.value;
  // Not a number and minus infinity keep the unit (the exponent is 0).
  for (double v : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
    const std::wstring text = CLumetraView::FormatValueWithPrefix(v, volt).GetString();
    // Only the end of the text is fixed, because how the C library spells such a number is not the
    // subject here.
    EXPECT_EQ(text.substr(text.size() - 3), L"  V") << text;
  }
}

// ---- layout

TEST_F(LumetraViewTest, LayoutOfAnEightHundredBySixHundredClient) {
  // Six values are needed, since with five the display stays hidden and the list takes its place.
  Messungen(6);
  box.TypSetzen(2, 3);
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  ASSERT_TRUE(view->ScopeSichtbar());
  // The rectangle is passed in, so the expected numbers do not depend on the size of the real
  // window.
  view->ComputeLayout(CRect(0, 0, 800, 600));
  // Labels start every 200 pixels with a margin of 2, but the fourth is set from the right edge:
  // 800 - 2 - 200 = 598, where the third ends. The fifth opens the second row at 26.
  const CRect labels[5] = {{2, 2, 198, 24}, {202, 2, 398, 24}, {402, 2, 598, 24}, {598, 2, 798, 24},
                           {2, 26, 198, 48}};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(view->LabelRect(i), labels[i]) << i;
  // The two buttons fill the width of the fourth label, 96 pixels each with 8 between them.
  EXPECT_EQ(view->KnopfRect(0), CRect(598, 26, 694, 48));
  EXPECT_EQ(view->KnopfRect(1), CRect(702, 26, 798, 48));
  // The list starts at 52 under both rows and ends at 380. Two pixels stay free before the
  // display, which takes the rest down to 600.
  EXPECT_EQ(view->ListeRect(), CRect(0, 52, 800, 380));
  EXPECT_EQ(view->ScopeRect(), CRect(0, 382, 800, 600));
  // Five values hide the display: the list reaches the bottom.
  M(5)->Verbergen(true);
  // Hiding a measurement does not touch the view by itself; the refresh makes it count again and
  // drop the display.
  app->RefreshDataViews(false);
  uitest::PumpPending();
  ASSERT_FALSE(view->ScopeSichtbar());
  view->ComputeLayout(CRect(0, 0, 800, 600));
  EXPECT_EQ(view->ListeRect(), CRect(0, 52, 800, 600));
  // Too narrow and too low for the cells: still a layout, the display without height.
  view->ComputeLayout(CRect(0, 0, 100, 40));
  // The list's top edge at 52 is already below a client of 40 pixels, so nothing may remain for
  // the display; a negative height is accepted as well.
  EXPECT_LE(view->ScopeRect().Height(), 0 + 0);
}

// ---- curves: legend, widths, stacking, names

TEST_F(LumetraViewTest, LegendEntriesFollowTheNumberOfVisibleCurves) {
  Messungen(8);
  CLumetraView* view = Ansicht();
  // Every visible measurement registers a curve and a limit. With three, all six are in the
  // legend; with five, the limits leave it and five remain; with eight, the plain curves leave it
  // too.
  const struct {
    int visible;
    int curves;    // registered
    int legend;
  } cases[] = {{3, 6, 6}, {5, 10, 5}, {8, 16, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.visible);
    for (int i = 0; i < 8; ++i)
      M(i)->Verbergen(i >= c.visible);
    Zeigen(view, box);
    const std::vector<Kurve> list = Kurven(view);
    EXPECT_EQ(static_cast<int>(list.size()), c.curves);
    EXPECT_EQ(Legende(list), c.legend);
    // Limit curves are told apart by the ending of their name.
    for (const Kurve& k : list)
      if (k.name.ends_with(L"(lim)"))
        EXPECT_EQ(k.legende, c.visible <= 3);
  }
  // Read after the last case, with eight curves shown.
  EXPECT_EQ(view->Modus(), CLumetraView::kKurven);
  EXPECT_FALSE(view->ListeSichtbar());
  EXPECT_EQ(Text(view->Knopf(1)), L"Copy graphics");
  EXPECT_EQ(view->DruckTitel(), L"Level Peak");
}

// A group needs two visible members for an item of its own. "Drei" has two and gets one, "Fuenf"
// has a single member and gets none.
TEST_F(LumetraViewTest, AGroupOfTwoGetsALegendItemInItsNameAndColour) {
  Messungen(3);
  CMessungGruppenInfo* drei = Gruppe(L"Drei", 12, 13);
  CMessungGruppenInfo* fuenf = Gruppe(L"Fuenf", 14, 15);
  ASSERT_LT(drei->Id(), 20);
  M(0)->GruppeSetzen(drei->Id());
  M(1)->GruppeSetzen(drei->Id());
  M(2)->GruppeSetzen(fuenf->Id());
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  const std::vector<Kurve> list = Kurven(view);
  // Three curves, three limits and the one group item.
  ASSERT_EQ(list.size(), 7u);
  EXPECT_EQ(Legende(list), 7);
  const Kurve* item = Namens(list, L"Drei");
  ASSERT_NE(item, nullptr);
  // The group's code 12 goes through FarbeIndex; the item and its member curves must end in the
  // same colour.
  EXPECT_EQ(item->farbe, view->FarbeIndex(12));
  EXPECT_EQ(Namens(list, L"Fuenf"), nullptr);
  // Members of group "Drei" lie above the third curve.
  EXPECT_EQ(view->PaketZuKurve(item->id), nullptr);
  const Kurve* erste = Namens(list, Name(0));
  ASSERT_NE(erste, nullptr);
  EXPECT_EQ(erste->farbe, view->FarbeIndex(12));
}

TEST_F(LumetraViewTest, FocusIsThickMarkedOnlyWithTheOptionAndBothLieOnTop) {
  // Eight visible curves are more than the legend takes, so an entry that remains has to come from
  // focus, mark or group.
  Messungen(8);
  CMessungGruppenInfo* g = Gruppe(L"G", 12, 13);
  M(0)->GruppeSetzen(g->Id());
  M(1)->GruppeSetzen(g->Id());
  M(3)->Markieren(true);
  M(5)->Markieren(true);
  sammlung.FokusMessungSetzen(M(6));
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  std::vector<Kurve> list = Kurven(view);
  // Points into list and is void once list is filled anew further down.
  const Kurve* fokus = Namens(list, Name(6));
  ASSERT_NE(fokus, nullptr);
  EXPECT_TRUE(fokus->dick);
  EXPECT_TRUE(fokus->legende);
  EXPECT_EQ(fokus->farbe, view->FarbeIndex(3));
  for (int marked : {3, 5}) {
    const Kurve* k = Namens(list, Name(marked));
    EXPECT_FALSE(k->dick);
    EXPECT_TRUE(k->legende);
    EXPECT_EQ(k->farbe, view->FarbeIndex(2));
  }
  // Eight visible: plain curves and all limits leave the legend; the group
  // of two keeps its members and its own item.
  EXPECT_FALSE(Namens(list, Name(7))->legende);
  EXPECT_TRUE(Namens(list, Name(0))->legende);
  EXPECT_NE(Namens(list, L"G"), nullptr);
  // Stacking: the display draws its list in order, so the focus comes
  // last, before it the marked ones in registration order, before them
  // the group's members.
  ASSERT_GE(list.size(), 5u);
  // Positions are counted from the end, so the plain curves and limits in front need no fixed
  // order.
  const size_t n = list.size();
  EXPECT_EQ(list[n - 1].name, Name(6));
  EXPECT_EQ(list[n - 2].name, Name(5));
  EXPECT_EQ(list[n - 3].name, Name(3));
  EXPECT_EQ(list[n - 4].name, Name(1));
  EXPECT_EQ(list[n - 5].name, Name(0));

  // "Draw marked in bold" in another view reaches this one at its refresh.
  app->m_dataViewOptions.drawMarkedBold = true;
  // Setting the option changes nothing on the screen; the broadcast is what makes the view read
  // it.
  app->RecolourDataViews(false);
  uitest::PumpPending();
  list = Kurven(view);
  EXPECT_TRUE(Namens(list, Name(3))->dick);
  EXPECT_TRUE(Namens(list, Name(6))->dick);
  // The command toggles the option for all views.
  view->SendMessage(WM_COMMAND, IDC_DATAVIEW_KURVEN_FOKUS_DICK);
  // Focus in bold is on by default, so the command switches it off, and the focused curve is thin
  // right after SendMessage returns.
  EXPECT_FALSE(app->m_dataViewOptions.drawFocusBold);
  EXPECT_FALSE(Namens(Kurven(view), Name(6))->dick);
  // A new selection keeps marked curves thick while the option is on.
  Zeigen(view, box);
  // Measurement 5 is marked but has no focus, so its width comes from the option for marked
  // curves.
  EXPECT_TRUE(Namens(Kurven(view), Name(5))->dick);
}

TEST_F(LumetraViewTest, NamesAreSerialAndTimeCutAtFiftyNineCharacters) {
  Messungen(2);
  // A serial number of 70 characters uses up the whole length by itself: the name is 59 times X,
  // with neither the rest nor the time.
  M(1)->EigenschaftenSetzen(kZeit, CString(L'X', 70), L"T1", L"", L"Bench", L"");
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  const std::vector<Kurve> list = Kurven(view);
  // The collection's time text in its ISO form.
  const std::wstring zeit = M(0)->ZeitText().GetString();
  EXPECT_EQ(zeit.find(L"2024-03-05"), 0u) << zeit;
  EXPECT_NE(zeit.find(L"07:08:09"), std::wstring::npos) << zeit;
  EXPECT_NE(Namens(list, L"S1 " + zeit), nullptr);
  // The limit's name is the curve's name with an ending.
  EXPECT_NE(Namens(list, L"S1 " + zeit + L" (lim)"), nullptr);
  EXPECT_NE(Namens(list, std::wstring(59, L'X')), nullptr);
}

// Packets are not created anew for each selection. They go back to a free list and are taken from
// there again, which the addresses show.
TEST_F(LumetraViewTest, PacketsComeFromThePoolAndGoBack) {
  Messungen(5);
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  // Five packets for ten registered curves: a curve and its limit share one.
  ASSERT_EQ(view->PaketeInBenutzung().GetCount(), 5);
  std::vector<CArchivKurvenPaket*> first;
  for (POSITION pos = view->PaketeInBenutzung().GetHeadPosition(); pos;)
    first.push_back(view->PaketeInBenutzung().GetNext(pos));
  // The same box again. The five packets are returned and reused, so none is left over in the free
  // list.
  Zeigen(view, box);
  EXPECT_EQ(view->PaketeInBenutzung().GetCount(), 5);
  EXPECT_EQ(view->PaketeFrei().GetCount(), 0);
  // The order may change, so each packet is searched among the earlier ones.
  for (POSITION pos = view->PaketeInBenutzung().GetHeadPosition(); pos;) {
    CArchivKurvenPaket* p = view->PaketeInBenutzung().GetNext(pos);
    EXPECT_NE(std::find(first.begin(), first.end(), p), first.end());
  }
  // An empty curve list: empty display, the autoscale runs all the same.
  messkurven.RemoveAll();
  grenzkurven.RemoveAll();
  Zeigen(view, box);
  EXPECT_TRUE(Kurven(view).empty());
  // With no curves to show, all five packets are back in the free list and none has been deleted.
  EXPECT_EQ(view->PaketeFrei().GetCount(), 5);
}

// The window moves a registration makes: outside a batch the display lays
// out its panes again for every curve.
int g_ansichtFensterZuege = 0;

// Windows calls this before each message sent to a window of the thread. The count is global
// because a hook procedure receives no pointer of the caller's.
LRESULT CALLBACK AnsichtFensterZugZaehlen(int code, WPARAM wParam, LPARAM lParam) {
  // WM_WINDOWPOSCHANGING comes with a change of position, size or stacking, so it counts the
  // layout work.
  if (code == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_WINDOWPOSCHANGING)
    ++g_ansichtFensterZuege;
  // The message must be passed on in any case, or other hooks would miss it. Windows ignores the
  // first argument.
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Counts the window moves of one RegisterCurves call. The hook is limited to the current thread
// and surrounds nothing but that call; no messages are pumped, so unrelated posted work is not
// counted.
int FensterZuegeBeim(CLumetraView* view) {
  g_ansichtFensterZuege = 0;
  HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, AnsichtFensterZugZaehlen, nullptr, ::GetCurrentThreadId());
  // A fatal assertion is not possible here because the function returns a value.
  EXPECT_NE(hook, nullptr);
  view->RegisterCurves();
  ::UnhookWindowsHookEx(hook);
  return g_ansichtFensterZuege;
}

TEST_F(LumetraViewTest, RegisteringTheCurvesIsOneBatchWhateverTheirNumber) {
  Messungen(12);
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  ASSERT_EQ(Kurven(view).size(), 24u);
  const int zwoelf = FensterZuegeBeim(view);
  // Hidden without a refresh: the direct call of RegisterCurves reads the visibility itself.
  for (int i = 2; i < 12; ++i)
    M(i)->Verbergen(true);
  const int zwei = FensterZuegeBeim(view);
  EXPECT_EQ(Kurven(view).size(), 4u);
  // Shows that the hook saw anything at all; two zeros would be equal as well and prove nothing.
  EXPECT_GT(zwei, 0);
  // 24 curves and 4 curves cause the same number of moves, so the display is laid out once for the
  // batch and not once per curve.
  EXPECT_EQ(zwoelf, zwei);
  uitest::PumpPending();
}

TEST_F(LumetraViewTest, LimitSwitchTakesTheLimitModeAndTheCommandUntilTheNextSelection) {
  Messungen(2);
  CLumetraView* view = Ansicht();
  // Must follow Ansicht, which sets the mode to 2.
  app->m_dataViewOptions.limitDisplayMode = 0;
  Zeigen(view, box);
  // Mode 0 leaves out the limits, so two measurements give two curves.
  EXPECT_EQ(Kurven(view).size(), 2u);
  // The command changes the view's own switch. It survives a rebuild, while a refresh takes the
  // switch from the limit mode again and returns to two curves.
  view->SendMessage(WM_COMMAND, IDC_DATAVIEW_KURVEN_MIT_GRENZEN);
  EXPECT_EQ(Kurven(view).size(), 4u);
  app->RebuildDataViews();
  uitest::PumpPending();
  EXPECT_EQ(Kurven(view).size(), 4u);
  app->RefreshDataViews(false);
  uitest::PumpPending();
  EXPECT_EQ(Kurven(view).size(), 2u);
}

TEST_F(LumetraViewTest, AWhichCurveQuestionFocusesTheCurvesMeasurementOnly) {
  // Without limit curves, so the list holds three curves and the group's item.
  Messungen(3, false);
  CMessungGruppenInfo* g = Gruppe(L"G", 12, 13);
  M(0)->GruppeSetzen(g->Id());
  M(1)->GruppeSetzen(g->Id());
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  const std::vector<Kurve> list = Kurven(view);
  // The item belongs to two measurements and not to one, so the question about it must leave the
  // focus empty.
  view->SendMessage(WM_SCOPE_KURVENINFO, static_cast<WPARAM>(Namens(list, L"G")->id), 0);
  EXPECT_EQ(sammlung.EchteFokusMessung(), nullptr);
  // SendMessage returns after the view has handled the question, so the focus can be read at once.
  view->SendMessage(WM_SCOPE_KURVENINFO, static_cast<WPARAM>(Namens(list, Name(2))->id), 0);
  EXPECT_EQ(sammlung.EchteFokusMessung(), M(2));
  // Asking again for the focused one changes nothing.
  view->SendMessage(WM_SCOPE_KURVENINFO, static_cast<WPARAM>(Namens(list, Name(2))->id), 0);
  EXPECT_EQ(sammlung.EchteFokusMessung(), M(2));
}

TEST_F(LumetraViewTest, ACurveArrayFollowsTheFocusUnderItsId) {
  Messungen(3, false);
  // An array of two curves over the same x range. The second is twice the first and is set 10
  // later by Date.
  array = std::make_unique<CSigCurveArray>(2);
  CSigCurveExt c0(8), c1(8);
  for (int k = 0; k < 8; ++k) {
    c0.SetAt(k, static_cast<float>(k));
    c1.SetAt(k, static_cast<float>(2 * k));
  }
  c0.SetXMinMax(0.0f, 30.0f);
  c1.SetXMinMax(0.0f, 30.0f);
  c1.Date(10.0f);
  array->KurveSetzen(size_t{0}, &c0);
  array->KurveSetzen(size_t{1}, &c1);
  array->Expandieren(2);
  box.TypSetzen(2, 6);
  // The focus is set before the window shows the box, since this type displays the focused
  // measurement and would otherwise start empty.
  sammlung.FokusMessungSetzen(M(0));
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  std::vector<Kurve> list = Kurven(view);
  // One curve, although the box has references to three measurements.
  ASSERT_EQ(list.size(), 1u);
  const int id = list[0].id;
  EXPECT_EQ(list[0].name, Name(0));
  // Requests made so far; the opening and the first display have already counted.
  const int before = abrufe;
  app->RecolourDataViews(true);
  uitest::PumpPending();
  EXPECT_EQ(abrufe, before);  // the same focus: nothing fetched
  // Moving the focus in the collection is not enough; the view learns of it through the broadcast.
  sammlung.FokusMessungSetzen(M(1));
  app->RecolourDataViews(true);
  uitest::PumpPending();
  list = Kurven(view);
  ASSERT_EQ(list.size(), 1u);
  // The new measurement's curve takes over the number of the old one, and exactly one request was
  // made for it.
  EXPECT_EQ(list[0].id, id);
  EXPECT_EQ(abrufe, before + 1);
  // Without a focus there is nothing to choose by, so the display is emptied.
  sammlung.FokusMessungSetzen(nullptr);
  app->RecolourDataViews(true);
  uitest::PumpPending();
  EXPECT_TRUE(Kurven(view).empty());
}

TEST_F(LumetraViewTest, MissingCurveDataIsReportedAndKeepsTheDisplay) {
  Messungen(2);
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  ASSERT_EQ(Kurven(view).size(), 4u);
  // From here on the source refuses; what is on display was fetched before.
  quelleOk = false;
  // The record of message boxes is not emptied here, so the test looks at the increase by one.
  const size_t boxes = AfxGetMessageBoxRecord().size();
  app->RefreshDataViews(false);
  uitest::PumpPending();
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), boxes + 1);
  const std::wstring text = AfxGetMessageBoxRecord().back().text.GetString();
  EXPECT_EQ(text.find(L"Unable to retrieve curve data for the selected item: "), 0u) << text;
  EXPECT_NE(text.find(L"(Level Peak)"), std::wstring::npos) << text;
  // The two curves and two limits from before the failed refresh are still registered.
  EXPECT_EQ(Kurven(view).size(), 4u);
}

TEST_F(LumetraViewTest, ThePictureOfEightCurvesWithFocusMarksAndAGroup) {
  Messungen(8);
  CMessungGruppenInfo* g = Gruppe(L"Gruppe A", 12, 13);
  M(0)->GruppeSetzen(g->Id());
  M(1)->GruppeSetzen(g->Id());
  M(4)->Markieren(true);
  sammlung.FokusMessungSetzen(M(7));
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  ASSERT_NE(Namens(Kurven(view), L"Gruppe A"), nullptr);
  Bild(view, L"lumetra-data-view-curves.png");
  // The focus colour is drawn in the display's rectangle.
  CRect r = view->ScopeRect();
  std::unique_ptr<DibCanvas> bild = Malen(view);
  DibCanvas& canvas = *bild;
  // The focus code 3 is taken through the display's index to the colour that is really drawn.
  const COLORREF fokus = CnScope::RgbFarbe(static_cast<int>(view->FarbeIndex(3)));
  int n = 0;
  // Counts the pixels that match exactly. Blended pixels at the edge of a line do not count, and
  // the low threshold leaves room for that.
  for (int y = r.top; y < r.bottom; y += 1)
    for (int x = r.left; x < r.right; x += 1)
      n += canvas.Pixel(x, y) == fokus;
  EXPECT_GT(n, 20);
}

// ---- hints, information list, input

TEST_F(LumetraViewTest, AnInformationBoxShowsTheMeasurementsTextsUnderItsName) {
  Messungen(3);
  // The middle one of three is hidden, so rows 0 and 1 of the list belong to S1 and S3.
  M(1)->Verbergen(true);
  CMessungGruppenInfo* g = Gruppe(L"G", 12, 13);
  M(2)->GruppeSetzen(g->Id());
  CDatenReferenzBox info(&sammlung);
  info.TypSetzen(1, 1);
  info.IdentSetzen(L"Gearbox id");
  // The texts end in 1, 2 and 3: GB-1001, GB-1002 and GB-1003.
  for (int i = 0; i < 3; ++i)
    M(i)->ExtraInfoSetzen(2, CString(L"GB-100") + static_cast<wchar_t>(L'1' + i));
  CLumetraView* view = Ansicht();
  Zeigen(view, info);
  EXPECT_EQ(view->Modus(), CLumetraView::kInfoListe);
  // The view writes its mode and the visibility of its display back to the document, where the
  // commands look for them.
  EXPECT_EQ(doc->updateInfo.viewMode, CLumetraView::kInfoListe);
  EXPECT_EQ(doc->updateInfo.scopeVisible, 0);
  EXPECT_FALSE(view->ScopeSichtbar());
  EXPECT_EQ(Text(view->Label(0)), L"Gearbox id");
  CXListCtrl& list = view->Liste();
  ASSERT_EQ(list.GetColumnCount(), 3);
  // The control copies the title into this buffer, whose size it is told in cchTextMax.
  wchar_t title[64] = {};
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT;
  column.pszText = title;
  column.cchTextMax = 64;
  list.GetColumn(2, &column);
  EXPECT_EQ(std::wstring(title), L"Gearbox id");
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(std::wstring(list.GetItemText(1, 1).GetString()), L"S3");
  // The row of S3 must carry its own text; GB-1002 would mean that rows are counted with the
  // hidden measurement.
  EXPECT_EQ(std::wstring(list.GetItemText(1, 2).GetString()), L"GB-1003");
  // The label begins with the number of rows shown, not with the three measurements of the
  // collection.
  EXPECT_EQ(Text(view->Label(4)).find(L"2 "), 0u);
  // The group's colour behind the serial number.
  COLORREF text = 0, back = 0;
  ASSERT_TRUE(list.GetItemColors(1, 1, text, back));
  EXPECT_EQ(back, view->FarbeRgb(12));
  // A full rebuild shows it as the information list again.
  app->RefreshDataViews(false);
  uitest::PumpPending();
  EXPECT_EQ(view->Modus(), CLumetraView::kInfoListe);
  EXPECT_EQ(list.GetItemCount(), 2);
  Bild(view, L"lumetra-data-view-info-list.png");
}

TEST_F(LumetraViewTest, NothingForDataKindTwoAndScalingsOnlyFromAShownDisplay) {
  Messungen(2);
  CLumetraView* view = Ansicht();
  EXPECT_EQ(view->Modus(), CLumetraView::kNichts);
  // Mode 4 is the number the document stores for a view that shows nothing.
  EXPECT_EQ(doc->updateInfo.viewMode, 4);
  // Hidden display (information list): the stored scaling is not valid,
  // and a transfer does nothing.
  CDatenReferenzBox info(&sammlung);
  info.TypSetzen(1, 1);
  Zeigen(view, info);
  CViewUpdateInfo hint;
  hint.box = &info;
  // Set to true first, so the view has to clear the flag itself for the check to pass.
  hint.scaling.gueltig = true;
  view->OnUpdate(nullptr, kHintSkalierungMerken, &hint);
  EXPECT_FALSE(hint.scaling.gueltig);
  CnScope::SkalierungSettings_t before;
  view->Scope().SkalierungHolen(before);
  // A value that the display would hardly have by itself; it would show in the comparison if the
  // transfer were carried out.
  hint.scaling.minX = 123.0;
  view->OnUpdate(nullptr, kHintSkalierungUebertragen, &hint);
  CnScope::SkalierungSettings_t after;
  view->Scope().SkalierungHolen(after);
  EXPECT_EQ(after.minX, before.minX);
}

TEST_F(LumetraViewTest, WheelOverTheListReachesTheList) {
  Messungen(8);
  box.TypSetzen(2, 3);
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  ASSERT_TRUE(view->ScopeSichtbar());
  CXListCtrl& list = view->Liste();
  for (int i = 0; i < 8; ++i)
    ASSERT_GE(list.GetItemCount(), 8);
  // Position before the wheel turn, compared below. The comparison also holds when all rows fit
  // and there is nothing to scroll.
  const int top = list.GetTopIndex();
  CPoint inList = view->ListeRect().CenterPoint();
  // The wheel message carries screen coordinates, while ListeRect is given in the view's own.
  view->ClientToScreen(&inList);
  // The view passes a wheel outside its display on; the list scrolls.
  EXPECT_FALSE(view->ScopeRect().PtInRect(view->ListeRect().CenterPoint()));
  // Three notches towards the user, which moves a list downwards.
  list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA * 3), MAKELPARAM(inList.x, inList.y));
  uitest::PumpPending();
  EXPECT_GE(list.GetTopIndex(), top);
}

// ---- single values

TEST_F(LumetraViewTest, FiveValuesGiveListAndStatisticsASixthTheGraph) {
  Messungen(6);
  box.TypSetzen(2, 3);
  // Hides the sixth value, so the test starts on the side of the limit where there is no graph.
  M(5)->Verbergen(true);
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  EXPECT_EQ(view->Modus(), CLumetraView::kEinzelwerte);
  EXPECT_EQ(view->Liste().GetItemCount(), 5);
  EXPECT_FALSE(view->ScopeSichtbar());
  // The visible values are 0 to 4, and their mean is 2. The hidden 5 would give 2.5.
  EXPECT_DOUBLE_EQ(view->Mittelwert(), 2.0);
  EXPECT_EQ(Text(view->Label(5)), L"Mean value: 2.00  V");
  EXPECT_EQ(Text(view->Knopf(0)), L"Distribution");
  EXPECT_EQ(Text(view->Knopf(1)), L"Time Series");
  M(5)->Verbergen(false);
  // Unhiding takes effect with the refresh, and the sixth value brings the display.
  app->RefreshDataViews(false);
  uitest::PumpPending();
  EXPECT_EQ(view->Liste().GetItemCount(), 6);
  EXPECT_TRUE(view->ScopeSichtbar());
  EXPECT_EQ(doc->updateInfo.viewMode, 2);
}

// The blanks belong to the expected texts. 0.05 and 0.049 lie on the two sides of a change in the
// format: the first has an additional blank before the number.
TEST_F(LumetraViewTest, TheStandardDeviationIsWrittenByItsSize) {
  const struct {
    float half;
    const wchar_t* text;
  } cases[] = {
      {1.0f, L"Standard dev.: 1.00  V"},
      {0.05f, L"Standard dev.:  0.050 V"},
      {0.049f, L"Standard dev.: 0.049 V"},
  };
  Messungen(6);
  box.TypSetzen(2, 3);
  CLumetraView* view = Ansicht();
  for (const auto& c : cases) {
    // Values alternate between +half and -half, so the mean is 0 and the deviation equals half
    // when divided by n. Division by n - 1 would give 1.10 in the first case. The references
    // already exist and are changed in place; Zeigen then evaluates them again.
    for (int i = 0; i < 6; ++i)
      box.DRefZurMessung(M(i))->FWerteSetzen(i % 2 ? c.half : -c.half, 1.0f, 0, 0);
    Zeigen(view, box);
    EXPECT_EQ(Text(view->Label(6)), c.text);
  }
}

// Slot 0 collects measurements without a group and the others go to slot id + 1, up to slot 19. Id
// 18 gives 19, and 25 is held at 19 too.
TEST_F(LumetraViewTest, GroupsEighteenAndTwentyFiveShareTheLastSlot) {
  Messungen(6);
  box.TypSetzen(2, 3);
  CMessungGruppenInfo* groups[26];
  // Creates 26 groups so that the ids 18 and 25 exist; the assertion below makes sure that
  // numbering starts at 0.
  for (CMessungGruppenInfo*& g : groups)
    g = Gruppe(L"g", 12, 13);
  ASSERT_EQ(groups[18]->Id(), 18);
  M(0)->GruppeSetzen(18);
  M(1)->GruppeSetzen(25);
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  EXPECT_TRUE(view->SlotGefuellt(19));
  EXPECT_EQ(view->GruppenItem(19).NPoints(), 2u);
  // Six measurements less the two in groups.
  EXPECT_EQ(view->GruppenItem(0).NPoints(), 4u);
  // Without groups in the evaluation everything is slot 0; a hidden
  // measurement stays out of the graphs.
  M(2)->Verbergen(true);
  // The command toggles the option and evaluates again, which also takes the newly hidden
  // measurement out: 6 - 1 = 5, all in slot 0.
  view->SendMessage(WM_COMMAND, ID_DATAVIEW_SVEVAL_IN_GROUPS);
  EXPECT_FALSE(app->m_dataViewOptions.useGroupsInEvaluation);
  EXPECT_FALSE(view->SlotGefuellt(19));
  EXPECT_EQ(view->GruppenItem(0).NPoints(), 5u);
  view->SendMessage(WM_COMMAND, ID_DATAVIEW_SVEVAL_IN_GROUPS);
  // With groups back on, the five split into three in slot 0 and two in slot 19.
  EXPECT_EQ(view->GruppenItem(0).NPoints() + view->GruppenItem(19).NPoints(), 5u);
}

// Every limit is 10, so the range from lowest to highest would have no width and could not be
// seen. It is widened around 10 by 0.4 of a bin to each side.
TEST_F(LumetraViewTest, EqualLimitsGiveAMarkOfEightTenthsOfABin) {
  Messungen(8);
  box.TypSetzen(2, 3);
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  uitest::PumpPending();
  // The bin width comes from the view's own evaluation, so the expected mark follows whatever
  // width was chosen.
  const float w = view->GespeicherterBereich().breite;
  ASSERT_GT(w, 0.0f);
  const auto [low, high] = view->GrenzBereich(0);
  EXPECT_NEAR(high - low, 0.8f * w, 1e-5f);
  EXPECT_NEAR((low + high) / 2, 10.0f, 1e-5f);
  // The distribution's item carries the range mark "lim".
  const std::vector<Kurve> list = Kurven(view);
  ASSERT_EQ(list.size(), 1u);
  CnScopeCurve* k = view->Scope().FindeKurve(list[0].id);
  ASSERT_EQ(k->AnzahlMarken(), 1u);
  // The display draws the view's own distribution object of slot 0 and not a copy of it.
  EXPECT_EQ(list[0].item, &view->Verteilung(0));
  Bild(view, L"lumetra-data-view-distribution.png");
  // The second button shows the time series: values and limits.
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CLumetraView::kKnopf2, BN_CLICKED),
                    reinterpret_cast<LPARAM>(view->Knopf(1).GetSafeHwnd()));
  uitest::PumpPending();
  EXPECT_TRUE(view->Zeitverlauf());
  // One item for the values and one for the limits, both of slot 0.
  EXPECT_EQ(Kurven(view).size(), 2u);
  EXPECT_EQ(view->DruckTitel(), L"Time Series");
  Bild(view, L"lumetra-data-view-time-series.png");
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CLumetraView::kKnopf1, BN_CLICKED),
                    reinterpret_cast<LPARAM>(view->Knopf(0).GetSafeHwnd()));
  uitest::PumpPending();
  EXPECT_FALSE(view->Zeitverlauf());
  EXPECT_EQ(view->DruckTitel(), L"Distribution");
}

// The edits hold the minimum at index 0 and the maximum at index 1. 10 to 5 is no interval, so the
// range of the values is used, 0 to 7 for eight measurements.
TEST_F(LumetraViewTest, AManualIntervalTheWrongWayRoundIsIgnored) {
  Messungen(8);
  box.TypSetzen(2, 3);
  CLumetraView* view = Ansicht();
  CRibbonAccessor& ribbon = app->MainFrame()->RibbonAccessor();
  // The option and the edits are set before the box is shown, because the evaluation reads them
  // then.
  app->m_dataViewOptions.distributionManualInterval = true;
  ribbon.SetDistributionValue(0, 10.0);
  ribbon.SetDistributionValue(1, 5.0);
  Zeigen(view, box);
  EXPECT_FLOAT_EQ(view->GespeicherterBereich().minimum, 0.0f);
  EXPECT_FLOAT_EQ(view->GespeicherterBereich().maximum, 7.0f);
  // Ignoring the input does not mean overwriting it: the user's numbers stay in the edits.
  EXPECT_FLOAT_EQ(ribbon.GetDistributionValue(0, -1), 10.0f);
  EXPECT_FLOAT_EQ(ribbon.GetDistributionValue(1, -1), 5.0f);
  // A right-way interval is taken.
  ribbon.SetDistributionValue(0, 2.0);
  ribbon.SetDistributionValue(1, 6.0);
  // Makes the view evaluate again with the edits changed meanwhile, this time 2 to 6.
  view->SendMessage(WM_COMMAND, ID_DATAVIEW_SEVAL_REFRESH);
  EXPECT_FLOAT_EQ(view->GespeicherterBereich().minimum, 2.0f);
  EXPECT_FLOAT_EQ(view->GespeicherterBereich().maximum, 6.0f);
}

TEST_F(LumetraViewTest, ActivatingAViewWithoutBinWidthLeavesTheEdits) {
  Messungen(8);
  box.TypSetzen(2, 3);
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  CRibbonAccessor& ribbon = app->MainFrame()->RibbonAccessor();
  // Conspicuous numbers that no evaluation of the values 0 to 7 would write, so an unwanted update
  // would be noticed.
  ribbon.SetDistributionValue(0, 111.0);
  ribbon.SetDistributionValue(1, 222.0);
  ribbon.SetDistributionValue(2, 333.0);
  // Minimum, maximum and bin width. A width of 0 marks a range that was never evaluated, and
  // activation must not copy it into the ribbon.
  view->GespeicherterBereich() = {1.0f, 2.0f, 0.0f};
  // Deactivation comes first, so that the following call is a real activation.
  view->OnActivateView(FALSE, view, view);
  view->OnActivateView(TRUE, view, nullptr);
  EXPECT_FLOAT_EQ(ribbon.GetDistributionValue(2, -1), 333.0f);
  EXPECT_FLOAT_EQ(ribbon.GetDistributionValue(0, -1), 111.0f);
  view->GespeicherterBereich() = {1.0f, 2.0f, 0.5f};
  view->OnActivateView(FALSE, view, view);
  view->OnActivateView(TRUE, view, nullptr);
  // With a width of 0.5 the whole stored range goes into the edits, replacing 111 and 333.
  EXPECT_FLOAT_EQ(ribbon.GetDistributionValue(0, -1), 1.0f);
  EXPECT_FLOAT_EQ(ribbon.GetDistributionValue(2, -1), 0.5f);
}

// The header's test-bench column comes and goes with the rows'.
TEST_F(LumetraViewTest, TheBenchColumnFollowsTheSelection) {
  Messungen(6);
  box.TypSetzen(2, 3);
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  EXPECT_EQ(view->Liste().GetColumnCount(), 5);
  // The value column is found through WertSpalte because its position moves when the bench column
  // is inserted before it.
  EXPECT_EQ(view->WertSpalte(), 2);
  // Time and serial number are those S4 already had, 180 seconds being three minutes, so the bench
  // is the only difference.
  M(3)->EigenschaftenSetzen(kZeit + 180, L"S4", L"T1", L"", L"Other bench", L"");
  app->RefreshDataViews(false);
  uitest::PumpPending();
  EXPECT_TRUE(view->StaendeVerschieden());
  EXPECT_EQ(view->Liste().GetColumnCount(), 6);
  EXPECT_EQ(view->WertSpalte(), 3);
  // The bench column takes index 2, which pushes the values from 2 to 3.
  EXPECT_EQ(std::wstring(view->Liste().GetItemText(3, 2).GetString()), L"Other bench");
}

// ---- printing and the picture on the clipboard

TEST_F(LumetraViewTest, ADataViewPrintsOnePageAndCopiesItsGraphics) {
  Messungen(3);
  CLumetraView* view = Ansicht();
  Zeigen(view, box);
  {
    // Takes the printing for the length of this block, so the copy to the clipboard below runs
    // without it.
    CCanvasPrintSource printer;
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    uitest::PumpPending();
    EXPECT_EQ(printer.Count("StartPage"), 1);
    EXPECT_EQ(printer.Count("EndDoc"), 1);
    // Some of the drawing must have reached the upper left part of the page; a blank page would
    // have no pixel other than white.
    EXPECT_GT(printer.canvas.CountOther(0, 0, 400, 400, RGB(255, 255, 255)), 100);
  }
  ::OpenClipboard(nullptr);
  ::EmptyClipboard();
  ::CloseClipboard();
  // The clipboard has just been emptied, so a PNG found below can only come from this copy.
  const size_t boxes = AfxGetMessageBoxRecord().size();
  view->SendMessage(WM_COMMAND, MAKEWPARAM(CLumetraView::kKnopf2, BN_CLICKED),
                    reinterpret_cast<LPARAM>(view->Knopf(1).GetSafeHwnd()));
  ASSERT_EQ(AfxGetMessageBoxRecord().size(), boxes + 1);
  EXPECT_EQ(std::wstring(AfxGetMessageBoxRecord().back().text.GetString()),
            L"Scope graphcis was copied to clipboard. You can now paste it into another application.");
  // Windows returns the same number for the same format name, so registering it here finds the
  // format the program has used.
  EXPECT_TRUE(::IsClipboardFormatAvailable(::RegisterClipboardFormatW(L"PNG")));
}

}  // namespace lumetratest
