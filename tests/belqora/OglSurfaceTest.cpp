// The OpenGL surfaces: their colour maps, the vertex rows built from a curve
// array, the strips and lists they draw, the list names they take and give
// back, their settings and their page; and the palette arithmetic of the
// window. Rendered headless into DIB contexts.
#include "OglFixture.h"

#include <GL/glu.h>

#include <cmath>

#include "BelqoraTestSupport.h"
#include "resource.h"
#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "support/gl/GlDisplayLists.h"
#include "support/gl/GlFeedback.h"

using namespace ogltest;

namespace {

// One expected colour: the map, the height from 0 to 1 and the red, green and blue it has to give.
struct SColourCase {
  int map;
  float v;
  int r, g, b;
};

// Samples the maps at their ends and at some points between. A map number outside the known ones,
// such as 6 or -1, gives black.
TEST(OglColorMaps, ValuesOfEveryMap) {
  const SColourCase cases[] = {
      {OglColorMaps::Standard, 0.0f, 0, 5, 0},          {OglColorMaps::Standard, 0.25f, 0, 47, 127},
      {OglColorMaps::Standard, 0.5f, 0, 127, 0},        {OglColorMaps::Standard, 0.75f, 63, 207, 0},
      {OglColorMaps::Standard, 1.0f, 255, 5, 40},       {OglColorMaps::StandardHell, 0.0f, 50, 0, 130},
      {OglColorMaps::StandardHell, 0.5f, 25, 230, 60},  {OglColorMaps::StandardHell, 1.0f, 255, 150, 130},
      {OglColorMaps::Gold, 1.0f, 255, 255, 200},        {OglColorMaps::Ocean, 1.0f, 60, 230, 120},
      {OglColorMaps::Temperature, 1.0f, 255, 255, 255}, {OglColorMaps::Temperature, 0.0f, 100, 0, 0},
      {OglColorMaps::Grayscale, 0.5f, 127, 127, 127},   {OglColorMaps::Grayscale, 1.0f, 255, 255, 255},
      {6, 0.5f, 0, 0, 0},                               {-1, 0.5f, 0, 0, 0},
  };
  for (const SColourCase& c : cases) {
    // Filled with values other than 0, so that black for an unknown map has to be written and
    // cannot be left over from the start.
    unsigned char rgb[3] = {1, 2, 3};
    OglColorMaps::SurfaceColour(c.map, c.v, rgb);
    EXPECT_EQ(rgb[0], c.r) << "map " << c.map << " at " << c.v;
    EXPECT_EQ(rgb[1], c.g) << "map " << c.map << " at " << c.v;
    EXPECT_EQ(rgb[2], c.b) << "map " << c.map << " at " << c.v;
  }
}

// An 8-bit pixel splits into 3 bits of red, 3 of green and 2 of blue, and each part is stretched
// to 0 ... 255. Red 5 of at most 7 gives 5 * 255 / 7 = 182. The return value is the number of
// entries filled, 0 when the format needs no palette.
TEST(OglColorMaps, ColourCubeOfAnEightBitFormat) {
  OglColorMaps::CubeFormat format;
  format.colourBits = 8;
  format.redBits = 3;
  format.redShift = 0;
  format.greenBits = 3;
  format.greenShift = 3;
  format.blueBits = 2;
  format.blueShift = 6;
  PALETTEENTRY entries[256] = {};
  ASSERT_EQ(OglColorMaps::ColourCube(format, entries), 256);
  EXPECT_EQ(entries[45].peRed, 182);  // 45 = red 5, green 5, blue 0
  EXPECT_EQ(entries[45].peGreen, 182);
  EXPECT_EQ(entries[45].peBlue, 0);
  EXPECT_EQ(entries[255].peRed, 255);
  EXPECT_EQ(entries[255].peGreen, 255);
  EXPECT_EQ(entries[255].peBlue, 255);
  EXPECT_EQ(entries[0].peRed + entries[0].peGreen + entries[0].peBlue, 0);
  format.colourBits = 24;
  EXPECT_EQ(OglColorMaps::ColourCube(format, entries), 0) << "no cube for a true-colour format";
}

// A surface of the fake owner over an offscreen scene.
class OglSurfaceTest : public ::testing::Test {
protected:
  // Message boxes are suppressed because a modal one would stop the run; their text can still be
  // read afterwards. The owner hands out the in-memory layout, where the tests store and look up
  // settings.
  void SetUp() override {
    AfxSetMessageBoxSuppressed(true);
    owner.sea = &seas.Layout();
    owner.view = TopView;
  }
  void TearDown() override { AfxSetMessageBoxSuppressed(false); }

  // A new surface of the owner holding the array, rows built and compiled.
  std::unique_ptr<COglSurface> Show(CSigCurveArray* array, bool limit = false) {
    // The limit surface gets a key prefix of its own. A test that wants stored settings writes
    // them under the prefix before calling this. The first Render builds the rows and leaves the
    // surface no longer dirty.
    auto surface = std::make_unique<COglSurface>(limit);
    surface->SetKeyPrefix(limit ? L"M1Limits" : L"M1Surface");
    surface->SetOwner(&owner);
    EXPECT_EQ(surface->SetData(array), 1);
    surface->Render(0);
    return surface;
  }
  // Sets the view and then collects the primitives that Draw sends, so tests can count triangles,
  // lines and points instead of comparing pixels. With direct 0 the compiled lists are drawn, with
  // 1 the vertices are sent directly.
  gltest::GlFeedback Feedback(COglSurface& surface, int direct = 0) {
    owner.view();
    return gltest::CaptureFeedback([&] { surface.Draw(direct); });
  }

  graphmodtest::CMemoryLayoutSeas seas;
  CFakeOwner owner;
  // The context exists for the whole test, so a surface local to a test body can still delete its
  // lists when it goes out of scope.
  COglScene scene;
};

// A height is the value's place in the y window, limited to 0 ... 1. With the owner's window of 0
// to 10, 5 gives 0.5, -1 gives 0 and 12 gives 1.
TEST_F(OglSurfaceTest, HeightsAreValuesInTheYWindow) {
  auto array = ArrayOf({{5, -1, 12, 4}, {0, 0, 0, 0}, {10, 10, 10, 10}});
  auto surface = Show(array.get());
  ASSERT_EQ(surface->RowCount(), 3);
  ASSERT_NE(surface->Row(1), nullptr);
  // Rows count from 1, so row 1 holds curve 0. Row 0 is an extra row that exists in special cases.
  const CGridVertex* row = surface->Row(1);
  EXPECT_FLOAT_EQ(row[0].y, 0.5f) << "5 of 0 ... 10";
  EXPECT_FLOAT_EQ(row[1].y, 0.0f) << "below the window";
  EXPECT_FLOAT_EQ(row[2].y, 1.0f) << "above the window";
  EXPECT_FLOAT_EQ(row[3].y, 0.4f);
  // x along the curve in cube units, rows spaced over z.
  EXPECT_FLOAT_EQ(row[1].x, 0.25f);
  EXPECT_FLOAT_EQ(surface->Row(2)[0].z, 0.5f);
  EXPECT_FLOAT_EQ(surface->Row(3)[0].z, 1.0f);
  EXPECT_FLOAT_EQ(row[0].z, 0.0f);
  // The neighbours and the normal: left of the first column repeats it.
  EXPECT_FLOAT_EQ(row[0].left, 0.5f);
  EXPECT_FLOAT_EQ(row[0].right, 0.0f);
  // No curve lies in front of the first row, and the missing neighbour counts as -0.1, a little
  // below the floor.
  EXPECT_FLOAT_EQ(row[0].front, -0.1f);
  // Before scaling to length 1 the normal has the x part -2 * (0 - 0.5) = 1, the y part 4 and a z
  // part of size 2 * 0.6 = 1.2. The length is the root of 1 + 16 + 1.44, about 4.29.
  const float length = std::sqrt(1.0f + 16.0f + 4 * (-0.1f - 0.5f) * (-0.1f - 0.5f));
  EXPECT_NEAR(row[0].normal[0], 1.0f / length, 1e-5f);  // -2 (0 - 0.5)
  EXPECT_NEAR(row[0].normal[1], 4.0f / length, 1e-5f);
  // Colours of the Standard map, opaque.
  EXPECT_EQ(row[0].colour[1], 127);
  EXPECT_EQ(row[0].colour[3], 255);
  EXPECT_EQ(surface->Row(0), nullptr) << "three curves need no row 0";
  // Render has taken in all changes, so nothing is left to rebuild.
  EXPECT_EQ(surface->Dirty(), 0);
}

// In flat mode all heights are 0 and the colour alone carries the value. Row 0 exists here as
// well, unlike for a raised surface of three curves.
TEST_F(OglSurfaceTest, AFlatSurfaceHasNoHeights) {
  auto array = ArrayOf({{5, 7, 12, 4}, {3, 3, 3, 3}, {10, 10, 10, 10}});
  auto surface = std::make_unique<COglSurface>();
  surface->m_flat = 1;
  surface->SetOwner(&owner);
  surface->SetData(array.get());
  surface->Render(0);
  for (int i = 0; i <= 3; ++i) {
    ASSERT_NE(surface->Row(i), nullptr) << i;
    for (int j = 0; j < 4; ++j)
      EXPECT_EQ(surface->Row(i)[j].y, 0.0f) << i << "," << j;
  }
  EXPECT_EQ(surface->FirstRow(), 0);
  // The first samples are 5 and 3, so their heights in the window, 0.5 and 0.3, give different
  // greens although both vertices lie at 0.
  EXPECT_NE(surface->Row(1)[0].colour[1], surface->Row(2)[0].colour[1]) << "colours still follow the values";
}

// A strip needs two rows, so a single curve gets row 0 as its partner, set in front of it by one z
// tick. With two ticks to the cube that is -0.5.
TEST_F(OglSurfaceTest, OneCurveDrawsOneStripFromRowZero) {
  owner.curves = 1;
  auto array = ArrayOf({{2, 4, 6, 8}});
  auto surface = Show(array.get());
  ASSERT_NE(surface->Row(0), nullptr);
  ASSERT_NE(surface->Row(1), nullptr);
  EXPECT_FLOAT_EQ(surface->Row(1)[0].z, 0.0f);
  EXPECT_FLOAT_EQ(surface->Row(0)[0].z, -0.5f) << "one z tick (of 2) before row 1";
  const gltest::GlFeedback drawn = Feedback(*surface);
  // Four columns with two vertices each make 8 vertices, and a triangle strip of n vertices has n
  // - 2 triangles.
  EXPECT_EQ(drawn.polygons.size(), 6u) << "one strip of 4 columns: 6 triangles";
  EXPECT_TRUE(drawn.lines.empty());
  EXPECT_TRUE(drawn.points.empty());
  const gltest::GlFeedback direct = Feedback(*surface, 1);
  EXPECT_EQ(direct.polygons.size(), 6u) << "the direct path draws the same strip";
}

// Two curves form one strip of 8 vertices. The mode decides whether it comes out as lines or as
// points, and no triangles may appear in either case.
TEST_F(OglSurfaceTest, LinesAndPointsModes) {
  auto array = ArrayOf({{2, 4, 6, 8}, {1, 3, 5, 7}});
  owner.curves = 2;
  auto lines = std::make_unique<COglSurface>();
  lines->SetOwner(&owner);
  lines->m_surfaceMode = COglSurface::LinesMode;
  lines->SetData(array.get());
  lines->Render(0);
  gltest::GlFeedback drawn = Feedback(*lines);
  EXPECT_EQ(drawn.lines.size(), 7u) << "a line strip through 8 vertices";
  EXPECT_TRUE(drawn.polygons.empty());

  auto points = std::make_unique<COglSurface>();
  points->SetOwner(&owner);
  points->m_surfaceMode = COglSurface::PointsMode;
  points->SetData(array.get());
  points->Render(0);
  drawn = Feedback(*points);
  EXPECT_EQ(drawn.points.size(), 8u);
  EXPECT_TRUE(drawn.polygons.empty());
  EXPECT_TRUE(drawn.lines.empty());
}

// The step says how many columns to move on at a time. It is brought into 1 ... 15 and the
// corrected value is written back to m_step.
TEST_F(OglSurfaceTest, StepIsLimitedAndThinsTheColumns) {
  owner.pointsPerCurve = 40;
  owner.xEnd = 4;
  std::vector<float> values(40, 3.0f);
  auto array = ArrayOf({values, values}, 4.0f);
  owner.curves = 2;
  seas.Layout().SetLine(L"M1Surface_Genauigkeit", L"20");
  auto surface = Show(array.get());
  EXPECT_EQ(surface->m_step, 15) << "stored back within 1 ... 15";
  // Columns 0, 15, 30: a strip of 6 vertices.
  EXPECT_EQ(Feedback(*surface).polygons.size(), 4u);
  surface->m_step = 0;
  // Setting the member does not announce the change, so the surface is marked by hand and the next
  // Render builds it anew. A step of 0 becomes 1, and all 40 columns give 80 - 2 = 78 triangles.
  surface->MarkDirty();
  surface->Render(0);
  EXPECT_EQ(surface->m_step, 1);
  EXPECT_EQ(Feedback(*surface).polygons.size(), 78u);
}

// Transparency is a percentage. At 50 the alpha is half of 255, cut to 127, and goes into every
// vertex colour as its fourth part.
TEST_F(OglSurfaceTest, TransparencyBlendsAndLeavesTheBlendFunction) {
  auto array = ArrayOf({{2, 4, 6, 8}, {1, 3, 5, 7}, {0, 1, 2, 3}});
  seas.Layout().SetLine(L"M1Surface_Transparency", L"50");
  auto surface = Show(array.get());
  EXPECT_EQ(surface->Alpha(), 127);
  EXPECT_EQ(surface->Row(1)[0].colour[3], 127);
  GLint source = 0, destination = 0;
  // Read right after Show, so the state is what Render itself left behind: the blend function
  // stays set, blending is switched off again.
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  EXPECT_EQ(source, GL_SRC_ALPHA);
  EXPECT_EQ(destination, GL_ONE) << "left set after transparent drawing";
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

}

TEST_F(OglSurfaceTest, BlendStateDuringDrawing) {
  auto array = ArrayOf({{2, 4, 6, 8}, {1, 3, 5, 7}});
  owner.curves = 2;
  auto surface = Show(array.get());
  // Only a transparent drawing blends, and it leaves (GL_SRC_ALPHA, GL_ONE).
  for (float transparency : {0.1f, 0.0f, 0.2f}) {
    surface->m_transparency = transparency;
    glDisable(GL_BLEND);
    // A blend function that drawing never sets itself, so a changed source factor proves that this
    // pass went through the transparent path.
    glBlendFunc(GL_ZERO, GL_ZERO);
    surface->Draw(0);
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    EXPECT_EQ(source == GL_SRC_ALPHA, transparency > 0.1f) << transparency;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << transparency;
  }
}

// The surface takes one list name for each curve and frees exactly those when it is destroyed. The
// list made beforehand stands for another user of the same context and has to survive.
TEST_F(OglSurfaceTest, EveryStripIsOneListAndTheSurfaceGivesItsNamesBack) {
  auto array = ArrayOf({{2, 4, 6, 8}, {1, 3, 5, 7}, {0, 1, 2, 3}});
  const GLuint foreign = glGenLists(1);  // someone else's list
  glNewList(foreign, GL_COMPILE);
  glEndList();
  std::vector<unsigned> names;
  {
    auto surface = Show(array.get());
    ASSERT_EQ(surface->ListNameCount(), 3);
    for (int k = 0; k < 3; ++k) {
      names.push_back(surface->ListName(k));
      EXPECT_NE(names.back(), 0u);
      EXPECT_TRUE(glIsList(names.back()));
      EXPECT_NE(names.back(), foreign);
    }
    // Three rows leave two gaps between them, so two of the three lists hold a strip: 2 * 6 = 12
    // triangles.
    EXPECT_EQ(Feedback(*surface).polygons.size(), 12u) << "strips 1 and 2, 6 triangles each";
  }
  for (unsigned name : names)
    EXPECT_FALSE(glIsList(name)) << name;
  EXPECT_TRUE(glIsList(foreign));
  glDeleteLists(foreign, 1);
}

// When no list name is free, SetData answers 0 and reports it in a message box. The surface then
// has no names and no rows, yet marking, rendering and drawing it must still work and draw
// nothing.
TEST_F(OglSurfaceTest, ExhaustedListNames) {
  const GLuint first = glGenLists(100000);  // 300 ... 100000 in use
  ASSERT_NE(first, 0u);
  ASSERT_LE(first, 300u);
  auto array = ArrayOf({{2, 4, 6, 8}, {1, 3, 5, 7}, {0, 1, 2, 3}});
  {
    auto surface = std::make_unique<COglSurface>();
    surface->SetOwner(&owner);
    EXPECT_EQ(surface->SetData(array.get()), 0);
    EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText().GetString()), L"Alle OpenGl CallLists belegt!");
    EXPECT_EQ(AfxGetLastMessageBoxType() & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(surface->ListNameCount(), 0);
    surface->MarkDirty();
    surface->Render(0);
    const gltest::GlFeedback drawn = Feedback(*surface);
    EXPECT_TRUE(drawn.polygons.empty() && drawn.lines.empty() && drawn.points.empty());
    EXPECT_EQ(surface->Row(1), nullptr);
  }
  // Counted after the surface is gone. A destructor that freed names it never got would leave a
  // gap among the 100000.
  EXPECT_EQ(gltest::DisplayListsInUse(first, 100000).size(), 100000u) << "none freed that it did not take";
  glDeleteLists(first, 100000);
}

// Three curves allow the rows 0 to 3, and a strip joins a row with the one after it, so strip 3
// would need a row 4. As usual in MFC the exception is thrown as a pointer, hence the type in the
// checks.
TEST_F(OglSurfaceTest, RowIndexOutsideTheRowsIsAnInvalidArgument) {
  auto array = ArrayOf({{2, 4, 6, 8}, {1, 3, 5, 7}, {0, 1, 2, 3}});
  auto surface = Show(array.get());
  EXPECT_THROW(surface->BuildRow(4), CInvalidArgException*);
  EXPECT_THROW(surface->BuildRow(-1), CInvalidArgException*);
  EXPECT_THROW(surface->CompileStrip(3, 0), CInvalidArgException*);
  EXPECT_NO_THROW(surface->BuildRow(3));
}

// An empty curve gets no vertices and its row stays null. Strips 1-2 and 2-3 both need row 2, so
// nothing is drawn, although rows 1 and 3 have data.
TEST_F(OglSurfaceTest, EmptyCurvesLeaveTheirRowsOut) {
  auto array = ArrayOf({{2, 4, 6, 8}, {}, {0, 1, 2, 3}});
  auto surface = Show(array.get());
  EXPECT_NE(surface->Row(1), nullptr);
  EXPECT_EQ(surface->Row(2), nullptr);
  EXPECT_TRUE(Feedback(*surface).polygons.empty()) << "both strips touch the empty row";
}

// Nothing was stored before, so the lines found are the defaults written while the surfaces were
// set up. The step is where the two kinds differ: 1 for data, 9 for limits.
TEST_F(OglSurfaceTest, SettingsKeys) {
  auto array = ArrayOf({{2, 4, 6, 8}});
  auto data = Show(array.get());
  auto limits = Show(array.get(), true);
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"M1Surface_SurfaceMode"), L"0");
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"M1Surface_Transparency").substr(0, 1), L"0");
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"M1Surface_ColorMap"), L"0");
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"M1Surface_Genauigkeit"), L"1");
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"M1Limits_Genauigkeit"), L"9");
}

// Loading keeps an unknown map number as it is, and the colours come out black. Opening the page
// is what sets it back to 0.
TEST_F(OglSurfaceTest, StoredColourMapOfSixDrawsBlack) {
  seas.Layout().SetLine(L"M1Surface_ColorMap", L"6");
  auto array = ArrayOf({{2, 4, 6, 8}, {1, 3, 5, 7}, {0, 1, 2, 3}});
  auto surface = Show(array.get());
  EXPECT_EQ(surface->m_colorMap, 6);
  const CGridVertex* row = surface->Row(2);
  for (int j = 0; j < 4; ++j)
    EXPECT_EQ(row[j].colour[0] + row[j].colour[1] + row[j].colour[2], 0) << j;
}

// The page in a modeless sheet.
class OglSurfacePageTest : public OglSurfaceTest {
protected:
  // The sheet goes first and its pending messages are handled while the fixture is still whole.
  // The language is put back to English for the tests that follow.
  void TearDown() override {
    if (sheet.GetSafeHwnd())
      sheet.DestroyWindow();
    uitest::PumpPending();
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
    OglSurfaceTest::TearDown();
  }
  // The sheet is modeless, so the test keeps running while it is open. Pumping the messages lets
  // the page finish its setup before its window is used.
  HWND Open(COglSurface& surface) {
    sheet.AddPage(&surface);
    sheet.Create();
    uitest::PumpPending();
    return surface.GetSafeHwnd();
  }
  // Pumping afterwards lets everything the button sets off finish before the test looks at the
  // surface.
  void Apply() {
    sheet.PressButton(PSBTN_APPLYNOW);
    uitest::PumpPending();
  }
  CPropertySheet sheet{L"Surface"};
};

// The list offers six maps in the order of their numbers, so an entry's position is the map
// number. 6 is one past the end, and both the selection and m_colorMap fall back to 0.
TEST_F(OglSurfacePageTest, OpeningResetsAnUnknownColourMap) {
  seas.Layout().SetLine(L"M1Surface_ColorMap", L"6");
  auto array = ArrayOf({{2, 4, 6, 8}, {1, 3, 5, 7}, {0, 1, 2, 3}});
  auto surface = Show(array.get());
  HWND page = Open(*surface);
  ASSERT_NE(page, nullptr);
  HWND combo = ::GetDlgItem(page, IDC_OS_COLOR_MAP);
  EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 6);
  EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(surface->m_colorMap, 0);
  wchar_t text[32] = {};
  ::SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"StandardHell");
}

// Selecting by CB_SETCURSEL sends no notification, so the test sends CBN_SELCHANGE itself, as a
// click by the user would. Apply then stores the map, marks the surface dirty and asks the owner
// to redraw.
TEST_F(OglSurfacePageTest, ApplyWithAnotherColourMapMarksDirty) {
  auto array = ArrayOf({{2, 4, 6, 8}, {1, 3, 5, 7}, {0, 1, 2, 3}});
  auto surface = Show(array.get());
  HWND page = Open(*surface);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(surface->Dirty(), 0);
  ::SendMessageW(::GetDlgItem(page, IDC_OS_COLOR_MAP), CB_SETCURSEL, 5, 0);
  ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_OS_COLOR_MAP, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_OS_COLOR_MAP)));
  uitest::PumpPending();
  Apply();
  EXPECT_EQ(surface->m_colorMap, 5);
  EXPECT_EQ(surface->Dirty(), 1);
  EXPECT_GE(owner.invalidations, 1);
  EXPECT_EQ(graphmodtest::CMemoryLayoutSeas::Line(seas.Layout(), L"M1Surface_ColorMap"), L"5");
  // The vertices keep their old colours until they are built again. Map 5 is the grey one, so red
  // and green are equal afterwards.
  surface->Render(0);
  EXPECT_EQ(surface->Row(2)[0].colour[0], surface->Row(2)[0].colour[1]) << "now grey";
}

// The page accepts a transparency up to 100 and a step up to 15. UpdateData answers false beyond
// that, with a message that names the limit.
TEST_F(OglSurfacePageTest, RangesOfTransparencyAndStep) {
  auto array = ArrayOf({{2, 4, 6, 8}});
  auto surface = Show(array.get());
  HWND page = Open(*surface);
  ASSERT_NE(page, nullptr);
  ::SetDlgItemTextW(page, IDC_OS_TRANSPARENCY, L"101");
  uitest::PumpPending();
  EXPECT_FALSE(surface->UpdateData(TRUE));
  EXPECT_NE(std::wstring(AfxGetLastMessageBoxText().GetString()).find(L"100"), std::wstring::npos)
      << std::wstring(AfxGetLastMessageBoxText().GetString());
  ::SetDlgItemTextW(page, IDC_OS_TRANSPARENCY, L"30");
  ::SetDlgItemTextW(page, IDC_OS_STEP, L"16");
  uitest::PumpPending();
  EXPECT_FALSE(surface->UpdateData(TRUE));
  EXPECT_NE(std::wstring(AfxGetLastMessageBoxText().GetString()).find(L"15"), std::wstring::npos)
      << std::wstring(AfxGetLastMessageBoxText().GetString());
  ::SetDlgItemTextW(page, IDC_OS_STEP, L"3");
  uitest::PumpPending();
  EXPECT_TRUE(surface->UpdateData(TRUE));
  EXPECT_EQ(surface->m_step, 3);
  EXPECT_FLOAT_EQ(surface->m_transparency, 30.0f);
}

// A changed text in the step field marks the surface dirty at once, without Apply.
TEST_F(OglSurfacePageTest, EditingTheStepMarksDirty) {
  auto array = ArrayOf({{2, 4, 6, 8}});
  auto surface = Show(array.get());
  HWND page = Open(*surface);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(surface->Dirty(), 0);
  ::SetDlgItemTextW(page, IDC_OS_STEP, L"2");
  uitest::PumpPending();
  EXPECT_EQ(surface->Dirty(), 1);
}

// Opens one page in a language, saves its picture and checks the caption on its tab. It brings its
// own owner and layout and attaches no data, so no OpenGL context is needed.
void SavePage(const wchar_t* caption, bool limit, const wchar_t* file, LANGID language) {
  CFakeOwner owner;
  graphmodtest::CMemoryLayoutSeas seas;
  owner.sea = &seas.Layout();
  // Set before the surface and the sheet are made, so that their texts and dialog are loaded in
  // this language.
  AfxSetResourceLanguage(language);
  COglSurface surface(limit);
  surface.SetKeyPrefix(L"M1Surface");
  surface.SetOwner(&owner);
  CPropertySheet sheet(caption);
  sheet.AddPage(&surface);
  sheet.Create();
  uitest::PumpPending();
  HWND window = sheet.GetSafeHwnd();
  ASSERT_NE(window, nullptr);
  RECT outer;
  ::GetWindowRect(window, &outer);
  DibCanvas picture(outer.right - outer.left, outer.bottom - outer.top, RGB(255, 255, 255));
  PrintWindowWithChildren(window, picture.dc.GetSafeHdc());
  EXPECT_TRUE(SaveTestPicture(picture.Bitmap(), file));
  wchar_t title[64] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  // The control copies the caption into a buffer of the caller, so both the buffer and its size
  // have to be given. It is read while the sheet still exists and compared after the sheet is
  // gone.
  item.pszText = title;
  item.cchTextMax = 64;
  TabCtrl_GetItem(sheet.GetTabControl()->GetSafeHwnd(), 0, &item);
  sheet.DestroyWindow();
  uitest::PumpPending();
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
  if (language == MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL))
    EXPECT_STREQ(title, limit ? L"Limit Surface" : L"Plotting");
  else
    EXPECT_STREQ(title, limit ? L"Grenzfläche" : L"Darstellung");
}

TEST(OglSurfacePages, PicturesAndCaptionsInBothLanguages) {
  SavePage(L"Plotting", false, L"belqora-ogl-plotting-page.png", MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
  SavePage(L"Limit Surface", true, L"belqora-ogl-limit-page.png", MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
  SavePage(L"Darstellung", false, L"belqora-ogl-plotting-page-de.png", MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  SavePage(L"Grenzfläche", true, L"belqora-ogl-limit-page-de.png", MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
}

}  // namespace
