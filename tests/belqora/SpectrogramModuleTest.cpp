// The spectrogram module on a page: its class and registration, settings
// and their removal, the elements page applied into it, the data-point
// text, order and frequency lines, the scale labels, the window's calls,
// drawing on screen and into a metafile, mode-array labels, and its picture.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <cadrimo/cadrimo.h>
#include <undrava/undrava.h>
#include <zandrel/zandrel.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "SheetPageSupport.h"
#include "resource.h"
#include "VisualizerFixture.h"
#include "fannulo/ResourceSea.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "zandrel/scale/ScaleGrid.h"
#include "zandrel/text/GTextBox.h"

namespace spectrogrammoduletest {

using namespace visualizertest;

// Copies what a data-point message carries while the record lives.
class CDatapointUser : public CGraphModUser {
public:
  // Owns its strings, so an entry can still be compared after the call that delivered it has
  // returned. For other messages the numbers stay 0 and the text empty.
  struct Got {
    unsigned long number;
    std::wstring message;
    float a, b;
    unsigned index;
    std::wstring text;
  };
  long OnMessageFromGraphMod(unsigned long number, void* data, const wchar_t* text, CGraphMod*) override {
    Got got{number, text ? text : L"", 0, 0, 0, L""};
    // The type of data depends on the message, so the cast may be made only after the name has
    // matched and the pointer has proved not to be null.
    if (got.message == L"SpektrogrammDatenpunktInfo" && data) {
      const auto* info = static_cast<const CGSpektrogramm::SDatenpunktInfo*>(data);
      got.a = info->a;
      got.b = info->b;
      got.index = info->index;
      got.text = info->text ? info->text : L"";
    }
    // Several users can write into one log. The user's name after the bar shows who received the
    // entry, and the order of the entries shows who was told first.
    log->push_back({got.number, got.message, got.a, got.b, got.index, got.text + L"|" + name});
    return 0;
  }
  // Not owned, and used without a check: it must be set before the user is registered.
  std::vector<Got>* log = nullptr;
  std::wstring name;
};

// Keeps the section update away, as while sections are being computed.
class CPendingSpektrogramm : public CGSpektrogramm {
public:
  // Since the base's work isn't called here, SectionsPending() stays true after an array is
  // plotted, and a test can look at that state for as long as it likes.
  void AfterSchnittUpdate(unsigned) override {}
};

// Curves at the speeds given over 0 ... 200 Hz with 21 points.
std::unique_ptr<CSigCurveArray> RunUp(const std::vector<float>& speeds) {
  // Each curve carries its speed as its date, which is its place on the T axis. The samples are 10
  // Hz apart, because 21 points span 200 Hz, and sample i holds the value i.
  auto array = std::make_unique<CSigCurveArray>(static_cast<int>(speeds.size()));
  for (std::size_t k = 0; k < speeds.size(); ++k) {
    CSigCurveExt curve(21);
    curve.SetXMinMax(0, 200);
    for (std::size_t i = 0; i < 21; ++i)
      curve.SetAt(i, static_cast<float>(i));
    curve.ResetVMinMax();
    curve.Date(speeds[k]);
    array->KurveSetzen(k, &curve);
  }
  return array;
}

class SpectrogramModuleTest : public VisualizerFixture {
protected:
  // Place and Add must use the same name. One layout unit is 100 pixels on the test page: a module
  // at x = 1.5 starts at 150, which is why the tests shift the module's rectangles before they
  // look at the page. The result is null if the module couldn't be added.
  CGSpektrogramm* Make(const wchar_t* name = L"Spek", float x = 1, float y = 1, float w = 4, float h = 3) {
    Place(name, x, y, w, h);
    auto* module = top.Add<CGSpektrogramm>(L"CGSpektrogramm", name);
    if (module)
      module->PostCreate();
    return module;
  }
  bool Has(const CString& key) { return seas.Layout().FindEntry(key) != nullptr; }
  // The odd default marks a missing entry, so a setting that was never written can't pass for a
  // stored 0.
  int Int(const CString& key, std::size_t index) { return seas.Layout().LookupGetInt(key, index, -12345); }
  float Float(const CString& key, std::size_t index) {
    return seas.Layout().LookupGetFloat(key, index, -12345.0f);
  }
  static void DownUp(CGSpektrogramm* m) {
    // Sets the window first and then tells the module, as the window's own call would. Afterwards
    // the module no longer swaps the two coordinates of a data point.
    m->Window()->SetOrientation(0);
    m->NeueOrientierung(0);
  }
  // The module drawn into a metafile, played 1:1 into the canvas.
  static void PlayedMetafile(CGraphMod* m, DibCanvas& canvas, bool wholeTree) {
    // The screen is the reference device, so the record has the screen's resolution. A failed
    // ASSERT leaves just this helper: the caller goes on with an empty canvas and fails at its own
    // checks.
    CClientDC screen(nullptr);
    HDC emf = ::CreateEnhMetaFileW(screen.GetSafeHdc(), nullptr, nullptr, nullptr);
    ASSERT_NE(emf, nullptr);
    CDC dc;
    dc.Attach(emf);
    if (wholeTree)
      m->OnDraw(&dc);
    else
      m->DrawMe(&dc);
    // The handle has to leave the CDC first. CloseEnhMetaFile ends it, and the CDC's destructor
    // must not delete it a second time.
    dc.Detach();
    HENHMETAFILE picture = ::CloseEnhMetaFile(emf);
    ASSERT_NE(picture, nullptr);
    ENHMETAHEADER header{};
    ::GetEnhMetaFileHeader(picture, sizeof header, &header);
    // The header's bounds include their last row and column, while a RECT ends one past them,
    // hence the + 1. Playing the record into its own bounds keeps every pixel where it was drawn.
    const RECT at = {header.rclBounds.left, header.rclBounds.top, header.rclBounds.right + 1,
                     header.rclBounds.bottom + 1};
    ::PlayEnhMetaFile(canvas.dc.GetSafeHdc(), picture, &at);
    ::DeleteEnhMetaFile(picture);
  }
  // Counts pixels with a clear hue, so that white paper, black text and grey frames don't count as
  // image.
  static int Coloured(const DibCanvas& canvas, const CRect& area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const COLORREF c = canvas.Pixel(x, y);
        const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        // The comparison binds last before the assignment, so each pixel adds 0 or 1. Grey (200,
        // 200, 200) has a spread of 0 and adds nothing; (200, 0, 0) has 200 and adds 1.
        n += std::max({r, g, b}) - std::min({r, g, b}) > 40;
      }
    return n;
  }
};

TEST_F(SpectrogramModuleTest, RegisteredByNameAKindOfItsClassAndItsWindowSetUp) {
  CModuleRegister search;
  EXPECT_EQ(search.SearchModule(L"CGSpektrogramm"), RUNTIME_CLASS(CGSpektrogramm));
  CGSpektrogramm* m = Make();
  ASSERT_NE(m, nullptr);
  // Made inside the library, tested with the class seen from outside it.
  const CObject* object = m;
  EXPECT_TRUE(object->IsKindOf(CGSpektrogramm::GetThisClass()));
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CGArrayVisualizer)));
  // The opposite direction: a plain visualizer must not pass as a spectrogram, which would happen
  // if the two shared one runtime class.
  CGArrayVisualizer visualizer;
  EXPECT_FALSE(visualizer.IsKindOf(CGSpektrogramm::GetThisClass()));
  EXPECT_EQ(m->ModuleName(), L"CGSpektrogramm");
  EXPECT_TRUE(m->Transparent());
  EXPECT_NE(m->ScaleGrid(), nullptr);

  CSpectrogramWnd* window = m->Window();
  ASSERT_NE(window->GetSafeHwnd(), nullptr);
  EXPECT_EQ(::GetParent(window->GetSafeHwnd()), top.PageWindow()->GetSafeHwnd());
  EXPECT_EQ(::GetDlgCtrlID(window->GetSafeHwnd()), 42);
  EXPECT_FALSE(::IsWindowVisible(window->GetSafeHwnd())) << "hidden until drawn";
  // The cast matters because the module has more than one base. The address of its
  // CSpectrogramWndUser part can differ from that of the module itself.
  EXPECT_EQ(window->m_user, static_cast<CSpectrogramWndUser*>(m));
  // Window and module point to the same strip and the same two section areas, so a change made
  // through one is seen by the other with nothing copied between them.
  EXPECT_EQ(window->m_scaleArea, m->ScaleArea());
  EXPECT_TRUE(m->ScaleArea()->IsColorScale());
  EXPECT_EQ(window->m_horizontalArea, &m->HorizontalArea());
  EXPECT_EQ(window->m_verticalArea, &m->VerticalArea());
  EXPECT_EQ(m->HorizontalArea().m_orientation, 0);
  EXPECT_EQ(m->VerticalArea().m_orientation, 1);
  EXPECT_EQ(m->VerticalArea().m_divisionsAlong, 10);
  EXPECT_EQ(m->VerticalArea().m_divisionsAcross, 4);
  EXPECT_EQ(window->HoldRange(), 1);
  EXPECT_EQ(window->RangeHeldActive(), 1);
  EXPECT_EQ(m->ElementsPage()->Module(), m);
  EXPECT_EQ(m->LinesPage()->Module(), m);
  EXPECT_EQ(m->LinesPage()->m_kind, CGSpektroLinienPP::kOrders) << "orders on the abscissa by default";
}

TEST_F(SpectrogramModuleTest, SettingsAreCreatedWrittenAndPartlyRemoved) {
  CGSpektrogramm* m = Make(L"M");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Int(L"M_SkalaAnAus", 0), 1);
  EXPECT_FLOAT_EQ(Float(L"M_SkalaAnAus", 1), 0.3f);
  EXPECT_EQ(Int(L"M_SchnitteAnAus", 0), 0);
  EXPECT_EQ(Int(L"M_SchnitteAnAus", 1), 0);
  EXPECT_FLOAT_EQ(Float(L"M_SchnitteAnAus", 2), 0.3f);
  EXPECT_FLOAT_EQ(Float(L"M_SchnitteAnAus", 3), -0.3f);
  EXPECT_FLOAT_EQ(Float(L"M_TickMarks", 0), 0.1f);
  EXPECT_FLOAT_EQ(Float(L"M_TickMarks", 1), 0.04f);
  EXPECT_TRUE(seas.Layout().LookupGetBool(L"M_IstOrdnungen", 0, false));
  EXPECT_EQ(Int(L"M_Farbindex", 0), m->ScaleArea()->ColorMode());
  EXPECT_EQ(Int(L"M_Farbindex", 1), 1);
  EXPECT_EQ(Int(L"M_Farbindex", 2), 0xFFFFFF);
  EXPECT_TRUE(Has(L"M-S-BereichFesthalten"));
  EXPECT_TRUE(Has(L"M-S-Orientierung"));
  EXPECT_TRUE(Has(L"M_OrdnungslinienOptionen"));

  // Written and read back; a stored map reaches the strip and the window.
  m->SetSectionLine(3, RGB(10, 20, 30));
  int on = 0;
  m->SkalaAnAus(on, 1);
  m->Informieren(2);
  EXPECT_EQ(Int(L"M_SkalaAnAus", 0), 0);
  EXPECT_EQ(Int(L"M_Farbindex", 1), 3);
  EXPECT_EQ(static_cast<COLORREF>(Int(L"M_Farbindex", 2)), RGB(10, 20, 30));
  // The stored map is changed behind the module's back. The line is then reset to width 1 and
  // black, so the checks below can hold only if Informieren(3) has really read width, colour and
  // map from the settings.
  seas.Layout().LookupSetInt(L"M_Farbindex", 4, 0);
  m->SetSectionLine(1, 0);
  m->Informieren(3);
  EXPECT_EQ(m->SectionLineWidth(), 3);
  EXPECT_EQ(m->SectionLineColour(), RGB(10, 20, 30));
  EXPECT_EQ(m->ScaleArea()->ColorMode(), 4);
  EXPECT_EQ(m->Window()->ColorMode(), 4);

  // One line is entered before saving, so that there is a list entry whose removal can be
  // observed.
  m->LinesPage()->Linien().FromText(L"O 2 255 0 0");
  m->Save();
  EXPECT_TRUE(seas.Layout().IsListEntry(L"M_Ordnungslinien"));
  m->RemoveParams();
  for (const wchar_t* gone : {L"M_SkalaAnAus", L"M_SchnitteAnAus", L"M_TickMarks", L"M_Farbindex",
                              L"M_OrdnungslinienOptionen", L"M_Ordnungslinien"})
    EXPECT_FALSE(Has(gone)) << gone;
  // RemoveParams leaves these in place: the kind of abscissa, the held range, the orientation and
  // the T range.
  for (const wchar_t* kept : {L"M_IstOrdnungen", L"M-S-BereichFesthalten", L"M-S-Orientierung", L"M-S-TBereich"})
    EXPECT_TRUE(Has(kept)) << kept;
}

TEST_F(SpectrogramModuleTest, TheElementsPageAppliesIntoTheModuleAndItsSettings) {
  CGSpektrogramm* m = Make(L"E");
  ASSERT_NE(m, nullptr);
  CPropertySheet sheet(L"Spectrogram");
  HWND hwnd = sheetpagesupport::OpenInSheet(sheet, *m->ElementsPage());
  ASSERT_TRUE(hwnd);
  EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_SE_SCALE), BST_CHECKED) << "filled from the module";
  // These changes send no click to the page, so the edit of the horizontal distance is filled
  // while it may still be disabled. Apply reads its text all the same.
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(hwnd, IDC_SE_SCALE_DISTANCE)), L"0.3");
  ::CheckDlgButton(hwnd, IDC_SE_H_SECTION, BST_CHECKED);
  ::SetDlgItemTextW(hwnd, IDC_SE_H_DISTANCE, L"-0.5");
  ::SetDlgItemTextW(hwnd, IDC_SE_LINE_WIDTH, L"0");
  ::SetDlgItemTextW(hwnd, IDC_SE_TICK_LENGTH, L"0.2");
  m->ElementsPage()->SetLineColour(RGB(200, 0, 0));
  EXPECT_TRUE(m->ElementsPage()->OnApply());
  // With the sheet closed, the checks below read what has reached the module and the settings, not
  // what the controls still show.
  sheetpagesupport::CloseSheet(sheet);
  EXPECT_EQ(m->HorizontalSectionShown(), 1);
  EXPECT_EQ(m->SectionLineWidth(), 1) << "a width of 0 is stored as 1";
  EXPECT_EQ(m->SectionLineColour(), RGB(200, 0, 0));
  EXPECT_FLOAT_EQ(m->TickLength(), 0.2f);
  // The values went two ways: into the module, checked above, and into the layout settings,
  // checked here. Applying needs no separate saving.
  EXPECT_EQ(Int(L"E_SchnitteAnAus", 0), 1);
  EXPECT_FLOAT_EQ(Float(L"E_SchnitteAnAus", 2), -0.5f);
  EXPECT_EQ(Int(L"E_Farbindex", 1), 1);
  EXPECT_EQ(static_cast<COLORREF>(Int(L"E_Farbindex", 2)), RGB(200, 0, 0));
  EXPECT_FLOAT_EQ(Float(L"E_TickMarks", 0), 0.2f);
  // Apply also passes the colours to the scale grid: the axes take the module's own colour, the
  // grid a light grey.
  EXPECT_EQ(m->ScaleGrid()->AxisColour(), m->Color());
  EXPECT_EQ(m->ScaleGrid()->GridColour(), RGB(0xC0, 0xC0, 0xC0));
}

TEST_F(SpectrogramModuleTest, TheDataPointTextGoesIntoTheChosenTextBox) {
  CGSpektrogramm* m = Make(L"D");
  CGTextBox* box = AddTextBox(L"Info");
  ASSERT_TRUE(m && box);
  m->NeuerDatenpunkt(1, 2, 3, 0);  // no box chosen: nothing happens
  m->SetWertTextBox(box);
  const auto text = [&] { return std::wstring(box->GetTextStr().GetString()); };

  // An index of 65535 stands for no data point: the text is then just a dash, and the three
  // numbers are ignored.
  m->NeuerDatenpunkt(1, 2, 3, 65535);
  EXPECT_EQ(text(), L"\x2014");
  // Left-right, the default: the two coordinates change places.
  m->NeuerDatenpunkt(1.24f, 300, 0.5f, 0);
  EXPECT_EQ(text(), L"(300.0,     1):   0.5");
  // Without the swap the same call keeps its order. Left-right gave 300 first, with one decimal,
  // and 1.24 second, rounded to 1; now 1.24 comes first and reads 1.2.
  DownUp(m);
  EXPECT_FALSE(m->WindowLeftRight());
  m->NeuerDatenpunkt(1.24f, 300, 0.5f, 0);
  EXPECT_EQ(text(), L"( 1.2,   300):   0.5") << "no array";

  auto speeds = Array(3, 11, 110);  // 10 Hz a point
  m->PlotSigCurveArray(speeds.get(), nullptr);
  // With a T step this large the first coordinate needs no decimals, so 3000 is shown whole.
  speeds->TDelta() = 1000;
  m->NeuerDatenpunkt(3000, 120, 0.25f, 1);
  EXPECT_EQ(text(), L"( 3000,   120):  0.25");
  // There are just three curves, so index 7 belongs to none of them. The first coordinate falls
  // back to one decimal, as it does without an array.
  m->NeuerDatenpunkt(3000, 120, 0.25f, 7);
  EXPECT_EQ(text(), L"(3000.0,   120):  0.25") << "an index past the curves";

  // A time axis shows the curve's time stamp.
  const CTime when(2024, 5, 15, 10, 15, 0);
  auto times = std::make_unique<CSigCurveArray>(2);
  times->Expandieren(1);
  CSigCurveExt curve(11);
  curve.SetXMinMax(0, 110);
  curve.ResetVMinMax();
  // The curve's time is given in seconds, and the array then counts as a time series. The T
  // coordinate passed below is 0, so the date in the text can come only from the curve.
  times->ErsteKurve(&curve, when.GetTime(), when.GetTime(), when.GetTime() + 100);
  ASSERT_TRUE(times->IstZeitreihe());
  m->PlotSigCurveArray(times.get(), nullptr);
  m->NeuerDatenpunkt(0, 20, 1, 0);
  // The comparison stops after the comma, since 21 characters hold just the bracket and the time
  // stamp; the other two numbers aren't checked here.
  EXPECT_EQ(text().substr(0, 21), L"(2024-05-15.10:15:00,");
}

TEST_F(SpectrogramModuleTest, AModeArrayTellsItsUsersInOrderAndADeletedBoxIsDropped) {
  CGSpektrogramm* m = Make(L"Modes");
  CGTextBox* box = AddTextBox(L"Info");
  ASSERT_TRUE(m && box);
  m->SetWertTextBox(box);
  DownUp(m);
  auto modes = Array(2, 11, 110);
  CMeasuringUnit unit;
  // The unit of the T axis is what makes a mode array. It is set before plotting, and IsModeArray
  // confirms it before the text is tested.
  unit.set(static_cast<std::uint32_t>(CMeasuringUnit::UnitStrings().Lookup(CString(L"Mode"), true, false)), 0, 1,
           1.0f, ufNone);
  modes->SetTUnit(unit);
  modes->Kurve(0)->SetName(L"M1");
  modes->Kurve(1)->SetName(L"M2");
  std::vector<CDatapointUser::Got> log;
  CDatapointUser first, second;
  first.log = second.log = &log;
  first.name = L"first";
  second.name = L"second";
  m->RegisterGraphModUser(&first);
  m->RegisterGraphModUser(&second);
  m->PlotSigCurveArray(modes.get(), nullptr);
  ASSERT_TRUE(m->IsModeArray());
  // Messages sent while the array was being plotted are dropped, so the log holds the answer to
  // one data point only.
  log.clear();
  m->NeuerDatenpunkt(1, 20, 2, 1);
  const std::wstring shown = box->GetTextStr().GetString();
  // Index 1 picks the second curve, whose name takes the place of the T coordinate 1.
  EXPECT_EQ(shown, L"(M2,    20):     2");
  ASSERT_EQ(log.size(), 2u);
  // Users are told in the order of their registration and get a running number from 0. Each
  // receives the same text as the box, together with the unformatted coordinates.
  EXPECT_EQ(log[0].number, 0u);
  EXPECT_EQ(log[1].number, 1u);
  EXPECT_EQ(log[0].message, L"SpektrogrammDatenpunktInfo");
  EXPECT_EQ(log[0].text, shown + L"|first");
  EXPECT_EQ(log[1].text, shown + L"|second");
  EXPECT_FLOAT_EQ(log[0].a, 1);
  EXPECT_FLOAT_EQ(log[0].b, 20);
  EXPECT_EQ(log[0].index, 1u);

  // The x axis of a mode array is labelled with the curves' names.
  EXPECT_EQ(std::wstring(m->ScaleGrid()->TheXLabelStr(0).GetString()), L"M1");
  EXPECT_EQ(std::wstring(m->ScaleGrid()->TheXLabelStr(1).GetString()), L"M2");
  // The users live on this test's stack, while the module belongs to the page and lives longer. It
  // must not keep pointers to them.
  m->UnRegisterGraphModUser(&first);
  m->UnRegisterGraphModUser(&second);

  // The box is taken off the page before it is deleted, while the spectrogram still has it as its
  // chosen box. The next data point must notice that the box is gone and forget it instead of
  // writing into it.
  box->PreDestroy();
  top.RemoveModule(box);
  delete box;
  m->NeuerDatenpunkt(1, 20, 2, 1);
  EXPECT_EQ(m->WertTextBox(), nullptr) << "dropped silently";
}

TEST_F(SpectrogramModuleTest, OrderAndFrequencyLinesCrossEachCurveWhereTheySay) {
  CGSpektrogramm* m = Make(L"Lines");
  ASSERT_NE(m, nullptr);
  auto curves = RunUp({3000, 1500});
  auto standing = RunUp({0, 1500});
  // speed and y name the data point the line must pass through, worked out by hand. Order 2 at
  // 3000 rpm lies at 100 Hz, 50 Hz at 3000 rpm is order 1, and at speed 0 the line goes to the end
  // of the x range, 200.
  struct Case {
    bool orders, isOrder;
    float value;
    CSigCurveArray* array;
    float speed, y;
  };
  for (const Case& c : {Case{false, true, 2, curves.get(), 3000, 100}, Case{true, false, 50, curves.get(), 3000, 1},
                        Case{true, true, 2.5f, curves.get(), 3000, 2.5f},
                        Case{true, false, 50, standing.get(), 0, 200}}) {
    m->PlotSigCurveArray(c.array, nullptr);
    CSpectrogramWnd* w = m->Window();
    // Plotting comes first and the ranges after it, so that the fixed window of 0 ... 4000 rpm and
    // 0 ... 200 is the one in force while the line is drawn.
    w->TBereichSetzen(0, 4000);
    w->XBereichSetzen(0, 200);
    m->SetOrdersOnAbscissa(c.orders);
    const CSize size = w->ImageSize();
    DibCanvas canvas(size.cx, size.cy);
    m->HilfslinieEinzeichnen(&canvas.dc, c.value, RGB(255, 0, 0), c.isOrder);
    CPoint at;
    ASSERT_TRUE(w->PunktAusDaten(c.speed, c.y, at));
    // A point at the end of a range, such as x = 200, can map to one past the last pixel, so it is
    // pulled back into the image before the pixel is read.
    at.x = std::min<int>(at.x, size.cx - 1);
    at.y = std::min<int>(at.y, size.cy - 1);
    EXPECT_EQ(canvas.Pixel(at.x, at.y), RGB(255, 0, 0)) << c.value << " at " << c.speed;
  }

  // An empty T window puts every point at (0, 0).
  m->PlotSigCurveArray(curves.get(), nullptr);
  m->Window()->TBereichSetzen(5, 5);
  const CSize size = m->Window()->ImageSize();
  DibCanvas empty(size.cx, size.cy);
  m->HilfslinieEinzeichnen(&empty.dc, 2, RGB(255, 0, 0), true);
  // The count starts at (1, 1) because the points collapsed into the corner may leave a mark
  // there. Anywhere else, a changed pixel would mean that a line had been drawn.
  EXPECT_EQ(empty.CountOther(1, 1, size.cx, size.cy, RGB(255, 255, 255)), 0);

  // No curves, no lines.
  CSigCurveArray none(0);
  m->PlotSigCurveArray(&none, nullptr);
  DibCanvas nothing(size.cx, size.cy);
  m->Window()->TBereichSetzen(0, 4000);
  m->HilfslinieEinzeichnen(&nothing.dc, 2, RGB(255, 0, 0), true);
  EXPECT_EQ(nothing.CountOther(0, 0, size.cx, size.cy, RGB(255, 255, 255)), 0);
}

TEST_F(SpectrogramModuleTest, TheScaleLabelsAreTheValueWindowAndWidenTheirRectangle) {
  CGSpektrogramm* m = Make(L"Scale");
  ASSERT_NE(m, nullptr);
  auto data = Array(3, 11, 110);
  m->PlotSigCurveArray(data.get(), nullptr);
  ASSERT_EQ(std::wstring(m->Window()->ZUnitText().GetString()), L"V");
  // Index 1 selects milli, so the window of 0.0123 ... 0.5 V is labelled 12.3 mV and 500 mV.
  m->SetSiPrefixIndex(1);
  m->Window()->ZBereichSetzen(0.0123f, 0.5f);
  m->LayoutBerechnen(CRect(100, 100, 500, 400));
  // Copied before the labels are drawn. The strip's own rectangle is the measure from which the
  // widened label rectangle is checked below.
  const CRect strip = m->ScaleRect();
  DibCanvas canvas(700, 500);
  m->SkalaBeschriften(&canvas.dc);

  // The same font, measured.
  LOGFONTW logical = m->ScaleGrid()->GetLabelFont();
  // The height is stored in points and has to be converted by the module's own function. Otherwise
  // the measured texts would differ in size from the drawn ones.
  logical.lfHeight = m->Pt(logical.lfHeight);
  CFont font;
  font.CreateFontIndirect(&logical);
  CFont* old = canvas.dc.SelectObject(&font);
  const CSize lower = canvas.dc.GetTextExtent(L"12.3 mV");
  const CSize upper = canvas.dc.GetTextExtent(L"500 mV");
  // The old font goes back in before the new one is destroyed, as a GDI object must not be deleted
  // while it is selected into a DC.
  canvas.dc.SelectObject(old);
  const CRect labels = m->ScaleLabelRect();
  // Each label needs its own text height plus one pixel of gap to the strip. In width the
  // rectangle must hold the wider of the two texts.
  EXPECT_EQ(labels.top, strip.top - upper.cy - 1);
  EXPECT_EQ(labels.bottom, strip.bottom + lower.cy + 1);
  EXPECT_GE(labels.Width(), std::max(lower.cx, upper.cx));
  const int centre = strip.CenterPoint().x;
  // Looks for ink in a box as wide as the lower text and centred under the strip, so a label drawn
  // to one side would leave it empty.
  EXPECT_GT(canvas.CountOther(centre - lower.cx / 2, strip.bottom + 1, centre + lower.cx / 2 + 1,
                              strip.bottom + 1 + lower.cy, RGB(255, 255, 255)),
            0)
      << "the lower text under the strip";
  EXPECT_GT(canvas.CountOther(centre - upper.cx / 2, strip.top - 1 - upper.cy, centre + upper.cx / 2 + 1,
                              strip.top - 1, RGB(255, 255, 255)),
            0)
      << "the upper text above it";
  EXPECT_EQ(canvas.CountOther(0, 0, 700, strip.top - upper.cy - 2, RGB(255, 255, 255)), 0);
}

TEST_F(SpectrogramModuleTest, TheWindowsCallsReachTheBases) {
  CGSpektrogramm* m = Make(L"Calls");
  ASSERT_NE(m, nullptr);
  auto data = Array(5, 101, 100);
  m->PlotSigCurveArray(data.get(), nullptr);
  struct Case {
    unsigned mode;
    bool x, z;
  };
  for (const Case& c : {Case{3, true, true}, Case{1, true, false}, Case{2, false, true}, Case{0, false, false}}) {
    // Bit 1 of the mode shows the section at an x position, bit 2 the one at a T position, and 3
    // shows both. The positions are compared only for a section that is shown.
    m->NeuerSchnitt(2, 30, 0, c.mode);
    EXPECT_EQ(m->XShown(), c.x) << c.mode;
    EXPECT_EQ(m->ZShown(), c.z) << c.mode;
    EXPECT_FALSE(m->SectionsPending());
    if (c.x) {
      EXPECT_FLOAT_EQ(m->XPosition(), 30);
      EXPECT_FLOAT_EQ(m->Window()->SectionX(), 30);
    }
    if (c.z) {
      // What the window calls T is Z in the visualizer, so the first argument, 2, arrives as the Z
      // position.
      EXPECT_FLOAT_EQ(m->ZPosition(), 2);
      EXPECT_FLOAT_EQ(m->Window()->SectionT(), 2);
    }
  }

  // A new range from the window becomes the visualizer's window.
  CSpectrogramWnd* w = m->Window();
  w->XBereichSetzen(10, 50);
  w->TBereichSetzen(1, 3);
  w->ZBereichSetzen(2, 40);
  // The window's axes change names on the way: X stays X, T becomes Z, and the window's values,
  // its Z, become the visualizer's Y. So 2 ... 40 is looked for in YWndMin and YWndMax.
  m->NeuerBereich(0);
  EXPECT_FLOAT_EQ(m->XWndMin(), 10);
  EXPECT_FLOAT_EQ(m->XWndMax(), 50);
  EXPECT_FLOAT_EQ(m->ZWndMin(), 1);
  EXPECT_FLOAT_EQ(m->ZWndMax(), 3);
  EXPECT_FLOAT_EQ(m->YWndMin(), 2);
  EXPECT_FLOAT_EQ(m->YWndMax(), 40);
  EXPECT_GT(m->XStep(), 0);
  // The module counts its prefixes from 0, with 2 for none; the window counts from none as 0. The
  // two differ by 2.
  EXPECT_EQ(w->m_siIndex, m->SiPrefixIndex() - 2);

  EXPECT_EQ(m->Mausbewegung(0, 5, 5), 1);

  // Arrow keys move the sections when the visualizer lets them.
  m->NeuerSchnitt(2, 30, 0, 3);
  m->SetArrowKeysMoveSections(1);
  const float before = m->ZPosition();
  EXPECT_TRUE(m->OnArrowKey(VK_RIGHT, 0));
  EXPECT_GT(m->ZPosition(), before);
  // A key that isn't an arrow is reported as not handled, even while the arrows move the sections.
  EXPECT_FALSE(m->OnArrowKey('A', 0));

  // The picture goes to the clipboard in the application's format.
  seas.Application().LookupSetInt(L"GraphicsExportFormat", 0, 0);
  // Emptied first, so that a metafile left there earlier can't satisfy the check.
  if (::OpenClipboard(nullptr)) {
    ::EmptyClipboard();
    ::CloseClipboard();
  }
  m->GrafikExportAufruf();
  EXPECT_TRUE(::IsClipboardFormatAvailable(CF_ENHMETAFILE));
}

TEST_F(SpectrogramModuleTest, WhileSectionsArePendingAWindowChangeDoesNotRepaint) {
  Place(L"Pending", 1, 1, 4, 3);
  // Make() creates the plain module, so its steps are done by hand for the derived one. The name
  // is set before Create, and PostCreate comes last, once the page knows the module.
  auto* m = new CPendingSpektrogramm;
  m->SetUserIfName(L"Pending");
  m->Create(L"Pending", &top);
  top.AddModule(m);
  m->PostCreate();
  ASSERT_NE(m->Window()->GetSafeHwnd(), nullptr);
  auto data = Array(5, 101, 100);
  m->PlotSigCurveArray(data.get(), nullptr);
  EXPECT_TRUE(m->SectionsPending());
  // Taken after plotting, so that the image computed for the new array isn't counted against the
  // change of range.
  const auto computed = m->Window()->RecomputeCount();
  m->Ausschnitt(0);
  EXPECT_EQ(m->Window()->RecomputeCount(), computed);
  EXPECT_FLOAT_EQ(m->Window()->XMax(), m->XMaxWnd()) << "the window's ranges follow all the same";
}

TEST_F(SpectrogramModuleTest, OnScreenTheWindowMovesOverTheImageIntoAMetafileItsImageIsDrawn) {
  CGSpektrogramm* m = Make(L"Screen", 1, 1, 4, 3);
  ASSERT_NE(m, nullptr);
  auto data = Array(8, 64, 100);
  m->PlotSigCurveArray(data.get(), nullptr);

  DibCanvas canvas(700, 500);
  // Draws this module alone. No window can appear inside a metafile, so the image itself has to be
  // drawn into the record.
  PlayedMetafile(m, canvas, false);
  EXPECT_FALSE(::IsWindowVisible(m->Window()->GetSafeHwnd())) << "a metafile leaves the window hidden";
  CRect image = m->ImageRect();
  // The image rectangle is relative to the module. At (1, 1) the module begins at pixel (100, 100)
  // of the page.
  image.OffsetRect(100, 100);
  EXPECT_GT(Coloured(canvas, image), image.Width() * image.Height() / 2) << "the window's image";
  // The sunken frame two pixels around the image.
  EXPECT_NE(canvas.Pixel(image.left - 2, image.CenterPoint().y), RGB(255, 255, 255));

  CClientDC screen(top.PageWindow());
  // The same call on a screen DC takes the other way: the window is shown and placed over the
  // image area.
  m->DrawMe(&screen);
  HWND window = m->Window()->GetSafeHwnd();
  EXPECT_TRUE(::IsWindowVisible(window));
  CRect placed;
  ::GetWindowRect(window, &placed);
  ::MapWindowPoints(HWND_DESKTOP, top.PageWindow()->GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
  // Mapped from screen to page coordinates, with both corners passed as two points, the window
  // must cover the image exactly, with no frame added.
  EXPECT_EQ(placed, image) << "in device units of the page";
  EXPECT_EQ(m->Window()->ImageSize(), image.Size());
  // Other modules draw with the same DC afterwards, so an origin that stayed shifted would move
  // everything they paint.
  EXPECT_EQ(screen.GetWindowOrg(), CPoint(0, 0)) << "the origin is given back";
}

TEST_F(SpectrogramModuleTest, TheStripWidensTheBoundsAndTheWheelRepaintsItsLabels) {
  CGSpektrogramm* m = Make(L"Bounds", 1, 1, 4, 3);
  ASSERT_NE(m, nullptr);
  auto data = Array(5, 101, 100);
  m->PlotSigCurveArray(data.get(), nullptr);
  DibCanvas canvas(700, 500);
  // The canvas counts as a printer for this one drawing only, and the mark is taken away again
  // straight after it.
  canvas.dc.m_bPrinting = TRUE;
  m->DrawMe(&canvas.dc);
  canvas.dc.m_bPrinting = FALSE;
  const CRect withStrip = m->BoundingRect(false);
  int off = 0;
  m->SkalaAnAus(off, 1);
  const CRect without = m->BoundingRect(false);
  // The default distance of 0.3 is 30 pixels at 100 pixels a unit. A strip on the right adds its
  // width and that distance to the right edge and leaves the left one alone.
  EXPECT_EQ(withStrip.right, without.right + m->ScaleRect().Width() + 30);
  EXPECT_EQ(withStrip.left, without.left);

  int on = 1;
  m->SkalaAnAus(on, 1);
  // Switching the strip on has its own repaints; clearing the list leaves only those the wheel
  // causes.
  top.invalidations.clear();
  EXPECT_EQ(m->OnMouseWheel(0, 120, CPoint(0, 0)), 1);
  CRect labels = m->ScaleLabelRect();
  labels.OffsetRect(100, 100);
  bool found = false;
  // The wheel may cause further repaints, so one entry equal to the labels' rectangle is enough.
  // Entries without a rectangle are skipped.
  for (const auto& invalidation : top.invalidations)
    found = found || (invalidation.withRect && invalidation.rect == labels);
  EXPECT_TRUE(found) << "the labels' rectangle on the page";
  EXPECT_GT(labels.Height(), m->ScaleRect().Height()) << "widened by the labels";
}

TEST_F(SpectrogramModuleTest, SectionMarkerLinesFollowTheShownSections) {
  CGSpektrogramm* m = Make(L"Marks", 1, 1, 4, 3);
  ASSERT_NE(m, nullptr);
  auto data = Array(5, 101, 100);
  m->PlotSigCurveArray(data.get(), nullptr);
  DibCanvas page(700, 500);
  page.dc.m_bPrinting = TRUE;
  m->OnDraw(&page.dc);  // the scale grid learns its plot area
  page.dc.m_bPrinting = FALSE;
  m->SetSectionLine(3, RGB(255, 0, 0));
  // Counts only exact matches of the line colour, so anything else on the canvas, smoothed edges
  // included, stays out of the number.
  const auto red = [](const DibCanvas& canvas) {
    int n = 0;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x)
        n += canvas.Pixel(x, y) == RGB(255, 0, 0);
    return n;
  };
  // With mode 0 neither section is shown, so no marker line may appear, even though width and
  // colour are set. Every step draws on a fresh canvas, so the counts don't add up.
  m->NeuerSchnitt(0, 0, 0, 0);
  DibCanvas none(700, 500);
  m->SchnittLinienEinzeichnen(&none.dc);
  EXPECT_EQ(red(none), 0) << "no section shown";
  m->NeuerSchnitt(2, 30, 0, 1);
  DibCanvas one(700, 500);
  m->SchnittLinienEinzeichnen(&one.dc);
  m->NeuerSchnitt(2, 30, 0, 3);
  DibCanvas both(700, 500);
  m->SchnittLinienEinzeichnen(&both.dc);
  EXPECT_GT(red(one), 0);
  // Compares the counts only with each other, as the number of pixels depends on the size of the
  // plot area and the width of the lines.
  EXPECT_GT(red(both), red(one)) << "the second line";
}

TEST_F(SpectrogramModuleTest, ThePicture) {
  CGSpektrogramm* m = Make(L"Picture", 1.5f, 1.2f, 5, 3.5f);
  ASSERT_NE(m, nullptr);
  // A run-up over 1000 ... 4000 rpm with its first and second order and a
  // resonance at 150 Hz.
  auto data = std::make_unique<CSigCurveArray>(61);
  for (std::size_t k = 0; k < 61; ++k) {
    // 61 curves, 50 rpm apart, reach from 1000 to 1000 + 60 * 50 = 4000 rpm.
    const float speed = 1000 + 50.0f * static_cast<float>(k);
    CSigCurveExt curve(201);
    curve.SetXMinMax(0, 200);
    for (std::size_t i = 0; i < 201; ++i) {
      const float f = static_cast<float>(i);
      // A bell curve around at, which has fallen to about 37 percent of its height at a distance
      // of width.
      const auto peak = [f](float at, float height, float width) {
        return height * std::exp(-(f - at) * (f - at) / (width * width));
      };
      // speed / 60 is the first order in Hz and speed / 30 the second: 50 and 100 Hz at 3000 rpm.
      // The base of 10 keeps every value above 0, and the resonance stays at 150 Hz for all
      // speeds.
      curve.SetAt(i, 10 + peak(speed / 60, 50, 3) + peak(speed / 30, 30, 3) + peak(150, 20, 8));
    }
    curve.ResetVMinMax();
    curve.Date(speed);
    curve.SetXUnit(CString(L"Hz"));
    curve.SetYUnit(CString(L"V"));
    data->KurveSetzen(k, &curve);
  }
  data->SetTUnit(CString(L"rpm"));
  int on = 1;
  int vertical = 1;
  m->SchnitteAnAus(on, vertical, 1);
  m->SetSectionLine(1, RGB(255, 255, 255));
  // The abscissa of these curves is in Hz, so the lines are drawn as frequencies: orders come out
  // slanted and the 150 Hz line straight.
  m->SetOrdersOnAbscissa(false);
  m->LinesPage()->m_showLines = 1;
  m->LinesPage()->m_kind = CGSpektroLinienPP::kFrequencies;
  m->LinesPage()->m_lineWidth = 2;
  // Each row gives the kind, O for an order or F for a frequency, then the value and the three
  // colour parts. Magenta belongs to the second order, which is what the count at the end looks
  // for.
  m->LinesPage()->Linien().FromText(L"O 1 255 255 255\nO 2 255 0 255\nF 150 0 255 255");
  m->PlotSigCurveArray(data.get(), nullptr);
  // Both sections on, at 2500 rpm and 100 Hz, so that both side areas have a curve to draw.
  m->NeuerSchnitt(2500, 100, 0, 3);
  m->Window()->SetColorMap(1);
  // The test page has no unit mode, so point sizes would count as layout
  // units: the labels take the font's standard height.
  LOGFONTW font = m->ScaleGrid()->GetLabelFont();
  font.lfHeight = 0;
  m->ScaleGrid()->SetLabelFont(font);

  DibCanvas canvas(800, 600);
  PlayedMetafile(m, canvas, true);
  // The module stands at (1.5, 1.2), which is (150, 120) in pixels; all the areas below are
  // shifted by the same amount.
  CRect image = m->ImageRect();
  image.OffsetRect(150, 120);
  EXPECT_GT(Coloured(canvas, image), image.Width() * image.Height() / 2);
  CRect strip = m->ScaleRect();
  strip.OffsetRect(150, 120);
  EXPECT_GT(Coloured(canvas, strip), strip.Width() * strip.Height() / 2) << "the colour scale";
  CRect hArea = m->HSectionRect();
  hArea.OffsetRect(150, 120);
  // The side areas hold thin curves on white, so any ink at all is enough; image and strip are
  // filled areas and must be coloured over more than half.
  EXPECT_GT(canvas.CountOther(hArea.left, hArea.top, hArea.right, hArea.bottom, RGB(255, 255, 255)), 0);
  CRect vArea = m->VSectionRect();
  vArea.OffsetRect(150, 120);
  EXPECT_GT(canvas.CountOther(vArea.left, vArea.top, vArea.right, vArea.bottom, RGB(255, 255, 255)), 0);
  int magenta = 0;
  for (int y = image.top; y < image.bottom; ++y)
    for (int x = image.left; x < image.right; ++x)
      magenta += canvas.Pixel(x, y) == RGB(255, 0, 255);
  EXPECT_GT(magenta, 50) << "the second order over the image";
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"belqora-spectrogram.png"));

}

}  // namespace spectrogrammoduletest
