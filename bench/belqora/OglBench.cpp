// The 3-D view's surface, headless (Wine's DIB contexts through Mesa's
// off-screen library), each part against the plainest honest baseline:
//   rebuild: the rows, normals, colours and display lists of a dirty surface
//            of 500 curves x 2,048 points against a plain loop that computes
//            the same vertices and emits them with the same calls into one
//            list per strip;
//   frame:   a frame from the compiled lists against the same frame with
//            Render(1) (every vertex sent again);
//   print:   RenderToDC at 2,400 x 1,800 against rendering the same scene
//            into an already made DIB context of that size plus one memcpy
//            of its 17 MB.
// bench_belqora_ogl.exe [rebuild|frame|print] runs one part.
#include "BenchHarness.h"
#include "MemoryCanvas.h"

#include <GL/gl.h>

#include <belqora/belqora.h>
#include <fannulo/fannulo.h>
#include <undrava/undrava.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kCurves = 500;
constexpr int kPoints = 2048;

// The view module as far as the surface and the axis box ask it: the whole
// array in the window, 8 x ticks of 256, 5 value ticks of 2, 10 T ticks.
class CBenchOwner : public IOglOwner {
public:
  void Viewpoint() override {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(35.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(-30.0f, 0.0f, 1.0f, 0.0f);
    glScalef(4.0f, 4.0f, 4.0f);
    glTranslatef(-0.5f, -0.5f, -0.5f);
  }
  void Render(int direct) override {
    if (surface)
      surface->Render(direct);
    if (axis)
      axis->Draw();
  }
  COLORREF GetBackcolor() override { return RGB(255, 255, 255); }
  void SetDefaultFonts(CDC* dc, const wchar_t* outlineFace, const wchar_t* bitmapFace) override {
    if (!font)
      return;
    font->SetDC(dc);
    font->CreateFonts(outlineFace, bitmapFace);
  }
  bool MouseMove(UINT, CPoint) override { return false; }
  int LButtonDown(UINT, CPoint) override { return 0; }
  int LButtonUp(UINT, CPoint) override { return 0; }
  int RButtonDown(UINT, CPoint) override { return 0; }
  int RButtonUp(UINT, CPoint) override { return 0; }
  void MoveGraphMod(UINT, CPoint) override {}
  void ContextMenu(UINT, CPoint) override {}

  CResourceSea* Sea() override { return nullptr; }
  int PointsPerCurve() override { return kPoints; }
  int Kurvenzahl() override { return kCurves; }
  float XStart() override { return 0.0f; }
  float XEnd() override { return static_cast<float>(kPoints); }
  float TStart() override { return 0.0f; }
  float TEnd() override { return static_cast<float>(kCurves); }
  float DZ() override { return 1.0f; }
  float XMinWnd() override { return 0.0f; }
  float YMinWnd() override { return 0.0f; }
  float ZMinWnd() override { return 0.0f; }
  float XStep() override { return 256.0f; }
  float YStep() override { return 2.0f; }
  float ZStep() override { return 50.0f; }
  float XMaxWnd() override { return static_cast<float>(kPoints); }
  float YMaxWnd() override { return 10.0f; }
  float ZMaxWnd() override { return static_cast<float>(kCurves); }
  int XTicks() override { return 8; }
  int YTicks() override { return 5; }
  int ZTicks() override { return 10; }
  void Invalidate(int) override {}
  int Orientation() override { return 1; }
  int LabelPlaneX() override { return 0; }
  int LabelPlaneY() override { return 0; }
  int LabelPlaneZ() override { return 0; }
  CString Title() override { return L"Order spectrum"; }
  CString XUnitText() override { return L"Hz"; }
  CString TUnitText() override { return L"s"; }
  CString ValueUnitText() override { return L"g"; }
  bool ShowSchnittZ() override { return false; }
  float SchnittZPos() override { return 0.0f; }
  bool SchnittZPlotExists() override { return false; }
  bool ShowSchnittX() override { return false; }
  float SchnittXPos() override { return 0.0f; }
  bool SchnittXPlotExists() override { return false; }
  void TextOutW(const wchar_t* text, float scale) override {
    if (font)
      COglFont::DrawListText(font->OutlineBase(), text, scale);
  }

  COglSurface* surface = nullptr;
  COglAxis* axis = nullptr;
  COglFont* font = nullptr;
};

// Curve i: waves along x whose height grows with i, within 0 ... 10.
float SampleValue(int curve, int point) {
  const float along = static_cast<float>(point) / kPoints;
  return 5.0f + 4.5f * std::sin(along * 40.0f + static_cast<float>(curve) * 0.05f) *
                    (0.2f + 0.8f * static_cast<float>(curve) / kCurves);
}

std::unique_ptr<CSigCurveArray> MakeArray() {
  auto array = std::make_unique<CSigCurveArray>(kCurves);
  for (int i = 0; i < kCurves; ++i) {
    CSigCurveExt curve(kPoints);
    curve.SetXMinMax(0.0f, static_cast<float>(kPoints));
    for (int j = 0; j < kPoints; ++j)
      curve.SetAt(static_cast<std::size_t>(j), SampleValue(i, j));
    curve.ResetVMinMax();
    curve.Date(static_cast<float>(i));
    array->KurveSetzen(static_cast<std::size_t>(i), &curve);
  }
  return array;
}

// A DIB context of the offscreen format the window prints with, current
// while it lives, set up as the window sets up its context.
class CDibContext {
public:
  CDibContext(int width, int height) : m_width(width), m_height(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    m_dc = ::CreateCompatibleDC(nullptr);
    m_section = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    if (!m_dc || !m_section)
      throw std::runtime_error("no DIB section");
    m_old = ::SelectObject(m_dc, m_section);
    PIXELFORMATDESCRIPTOR format = COglWindow::OffscreenPixelFormat(32);
    const int index = ::ChoosePixelFormat(m_dc, &format);
    if (!index || !::SetPixelFormat(m_dc, index, &format) || !(m_context = ::wglCreateContext(m_dc)) ||
        !::wglMakeCurrent(m_dc, m_context))
      throw std::runtime_error("no OpenGL context for a DIB section (Mesa's off-screen library missing?)");
    glViewport(0, 0, width, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    COglWindow setup;
    setup.InitView();
    glShadeModel(GL_SMOOTH);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
  }
  ~CDibContext() {
    ::wglMakeCurrent(nullptr, nullptr);
    ::wglDeleteContext(m_context);
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_section);
    ::DeleteDC(m_dc);
  }
  CDibContext(const CDibContext&) = delete;
  CDibContext& operator=(const CDibContext&) = delete;

  HDC Dc() const { return m_dc; }
  HGLRC Context() const { return m_context; }
  void MakeCurrent() const { ::wglMakeCurrent(m_dc, m_context); }
  const void* Bits() const { return m_bits; }
  std::size_t Bytes() const { return static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4; }

private:
  int m_width;
  int m_height;
  HDC m_dc = nullptr;
  HBITMAP m_section = nullptr;
  HGDIOBJ m_old = nullptr;
  void* m_bits = nullptr;
  HGLRC m_context = nullptr;
};

// The frame as the window draws it: clear, view, scene, finish.
void Frame(CBenchOwner& owner, int direct) {
  glClearColor(255.0f / 256, 255.0f / 256, 255.0f / 256, 0.0f);  // white, each byte / 256 as the window does
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  owner.Viewpoint();
  glPushMatrix();
  owner.Render(direct);
  glPopMatrix();
  glFinish();
}

// The surface of the benchmark's array with its owner, its list names taken
// in the current context.
struct SSurfaceScene {
  SSurfaceScene() {
    owner.surface = &surface;
    surface.SetOwner(&owner);
    if (!surface.SetData(array.get()))
      throw std::runtime_error("no list names");
  }
  std::unique_ptr<CSigCurveArray> array = MakeArray();
  CBenchOwner owner;
  COglSurface surface;
};

// ---- rebuild --------------------------------------------------------------------

struct SPlainVertex {
  float position[3];
  float normal[3];
  unsigned char colour[4];
};

// The baseline: each curve's row computed once into a plain buffer (heights
// from the window's minimum and scale, the neighbours' heights for the
// normal, the colour of the surface's map) and emitted with the previous
// row as one strip per list.
class CPlainSurface {
public:
  CPlainSurface(const CSigCurveArray& array, const std::vector<GLuint>& lists) : m_array(array), m_lists(lists) {}

  void Rebuild() {
    const float scaleX = 1.0f / (8 * 256.0f);
    const float scaleY = 1.0f / (5 * 2.0f);
    const float scaleZ = 1.0f / (10 * 50.0f);
    const float columnStep = static_cast<float>(kPoints) / kPoints * scaleX;
    const float rowStep = static_cast<float>(kCurves) * scaleZ / (kCurves - 1);
    const int n = kPoints;
    m_lower.resize(n);
    m_upper.resize(n);
    m_heights.assign(n + 2, 0.0f);
    m_behind.assign(n + 2, 0.0f);
    glNewList(m_lists[0], GL_COMPILE);  // row 0 is left empty with more than one curve
    glBegin(GL_TRIANGLE_STRIP);
    glEnd();
    glEndList();
    for (int i = 1; i <= kCurves; ++i) {
      const float* samples = m_array.Kurve(static_cast<std::size_t>(i - 1))->FData();
      m_behind.swap(m_heights);
      for (int j = 0; j < n; ++j)
        m_heights[j + 1] = std::fmin(1.0f, std::fmax(0.0f, samples[j]) * scaleY);
      m_heights[0] = m_heights[1];
      m_heights[n + 1] = m_heights[n];
      if (i == 1)
        m_behind = m_heights;  // the first curve is its own neighbour behind
      const float z = static_cast<float>(i - 1) * rowStep;
      for (int j = 1; j <= n; ++j) {
        SPlainVertex& v = m_upper[j - 1];
        v.position[0] = static_cast<float>(j - 1) * columnStep;
        v.position[1] = m_heights[j];
        v.position[2] = z;
        const float nx = -2.0f * (m_heights[j + 1] - m_heights[j - 1]);
        const float ny = 4.0f;
        const float nz = -2.0f * (-0.1f - m_behind[j]);
        const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
        v.normal[0] = nx / length;
        v.normal[1] = ny / length;
        v.normal[2] = nz / length;
        OglColorMaps::SurfaceColour(0, m_heights[j], v.colour);
        v.colour[3] = 255;
      }
      if (i >= 2) {
        glNewList(m_lists[static_cast<std::size_t>(i - 1)], GL_COMPILE);
        glBegin(GL_TRIANGLE_STRIP);
        for (int c = 0; c < n; ++c) {
          glColor4ubv(m_upper[c].colour);
          glNormal3fv(m_upper[c].normal);
          glVertex3fv(m_upper[c].position);
          glColor4ubv(m_lower[c].colour);
          glNormal3fv(m_lower[c].normal);
          glVertex3fv(m_lower[c].position);
        }
        glEnd();
        glEndList();
      }
      m_lower.swap(m_upper);
    }
  }

  // The vertices of the last curve's row.
  const std::vector<SPlainVertex>& LastRow() const { return m_lower; }

private:
  const CSigCurveArray& m_array;
  const std::vector<GLuint>& m_lists;
  std::vector<SPlainVertex> m_lower;
  std::vector<SPlainVertex> m_upper;
  std::vector<float> m_heights;
  std::vector<float> m_behind;
};

void RunRebuild(bench::Goals& goals) {
  CDibContext gl(64, 64);
  SSurfaceScene scene;
  COglSurface& surface = scene.surface;
  Frame(scene.owner, 0);  // the window, scales and rows of the first frame
  std::vector<GLuint> lists(kCurves);
  const GLuint base = glGenLists(kCurves);
  for (int k = 0; k < kCurves; ++k)
    lists[static_cast<std::size_t>(k)] = base + static_cast<GLuint>(k);
  CPlainSurface plain(*scene.array, lists);

  // What a dirty surface's Render does before it draws: every row built, and
  // every strip compiled as soon as its upper row is.
  bench::Harness harness(7, 1);
  const auto results = harness.RunInTurn({
      {"plain loop into one list per strip", [&] {
         plain.Rebuild();
         glFinish();
       }},
      {"COglSurface rows and lists", [&] {
         for (int i = 1; i <= kCurves; ++i)
           surface.BuildRow(i);
         glFinish();
       }},
  });
  harness.Print();
  // Both computed the same vertices: the last row of each, field by field.
  const CGridVertex* row = surface.Row(kCurves);
  const std::vector<SPlainVertex>& last = plain.LastRow();
  int differing = row ? 0 : kPoints;
  for (int c = 0; row && c < kPoints; ++c)
    differing += std::memcmp(row[c].Position(), last[c].position, sizeof last[c].position) != 0 ||
                 std::memcmp(row[c].normal, last[c].normal, sizeof last[c].normal) != 0 ||
                 std::memcmp(row[c].colour, last[c].colour, sizeof last[c].colour) != 0;
  if (differing > 0)
    goals.Fail("the plain loop's vertices differ from the surface's in " + std::to_string(differing) + " columns");
  goals.AtMost("rebuild of 500 x 2,048 (rows, normals, colours, lists) / plain loop",
               results[1].medianNs / results[0].medianNs, 1.5);
  glDeleteLists(base, kCurves);
}

// ---- frame ---------------------------------------------------------------------

void RunFrame(bench::Goals& goals) {
  CDibContext gl(640, 480);
  SSurfaceScene scene;
  CBenchOwner& owner = scene.owner;
  const COglSurface& surface = scene.surface;
  Frame(owner, 0);  // compiles the lists
  if (surface.Dirty())
    goals.Fail("the first frame left the surface dirty");
  // What drawing these vertices costs at the least: the strips' vertices,
  // as the surface holds them, drawn straight from arrays (no list, no
  // call per vertex): the pipeline's own work on 2 million vertices.
  std::vector<SPlainVertex> strips;
  strips.reserve(static_cast<std::size_t>(kCurves - 1) * kPoints * 2);
  const auto copied = [](const CGridVertex& v) {
    SPlainVertex plain{{v.x, v.y, v.z}, {v.normal[0], v.normal[1], v.normal[2]}, {}};
    std::memcpy(plain.colour, v.colour, 4);
    return plain;
  };
  for (int k = 1; k < kCurves; ++k)
    for (int c = 0; c < kPoints; ++c) {
      strips.push_back(copied(surface.Row(k + 1)[c]));
      strips.push_back(copied(surface.Row(k)[c]));
    }
  const auto arraysFrame = [&] {
    glClearColor(255.0f / 256, 255.0f / 256, 255.0f / 256, 0.0f);  // white, each byte / 256 as the window does
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    owner.Viewpoint();
    glPushMatrix();
    glShadeModel(GL_SMOOTH);
    glVertexPointer(3, GL_FLOAT, sizeof(SPlainVertex), strips[0].position);
    glNormalPointer(GL_FLOAT, sizeof(SPlainVertex), strips[0].normal);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(SPlainVertex), strips[0].colour);
    for (int k = 0; k < kCurves - 1; ++k)
      glDrawArrays(GL_TRIANGLE_STRIP, k * kPoints * 2, kPoints * 2);
    glPopMatrix();
    glFinish();
  };

  bench::Harness harness(9, 1);
  const auto results = harness.RunInTurn({
      {"frame with Render(1)", [&] { Frame(owner, 1); }},
      {"frame from the compiled lists", [&] { Frame(owner, 0); }},
      {"the same vertices from arrays", arraysFrame},
  });
  harness.Print();
  goals.AtMost("frame of 500 x 2,048 from the lists / with Render(1)", results[1].medianNs / results[0].medianNs,
               0.5);
  goals.Report("frame drawn from arrays (the pipeline alone) / with Render(1)",
               results[2].medianNs / results[0].medianNs);
}

// ---- print ---------------------------------------------------------------------

void RunPrint(bench::Goals& goals) {
  constexpr int kWidth = 2400;
  constexpr int kHeight = 1800;
  // The window: under the null driver it has no context of its own, so a
  // DIB context stands in for its list names, as in the view's tests.
  CDibContext names(1, 1);
  SSurfaceScene scene;
  CBenchOwner& owner = scene.owner;
  COglAxis axis;
  COglFont font;
  owner.axis = &axis;
  owner.font = &font;
  axis.SetOwner(&owner);
  COglWindow window;
  window.SetOwner(&owner);
  if (!window.CreateEx(0, AfxRegisterWndClass(0), L"OglBench", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr))
    throw std::runtime_error("no window");
  bench::MemoryCanvas target(kWidth, kHeight);
  const RECT r = {0, 0, kWidth, kHeight};

  Frame(owner, 0);  // the window's frames before: rows built, lists compiled

  // The baseline: a context of that size already made, fonts and all.
  CDibContext made(kWidth, kHeight);
  owner.SetDefaultFonts(window.ClientDC(), L"Arial", nullptr);
  std::vector<unsigned char> copy(made.Bytes());

  const auto timed = [&] {
    bench::Harness harness(5, 1);
    const auto results = harness.RunInTurn({
        {"render into a made context + memcpy", [&] {
           made.MakeCurrent();
           Frame(owner, 1);
           std::memcpy(copy.data(), made.Bits(), copy.size());
           bench::DoNotOptimize(copy.data());
         }},
        {"RenderToDC", [&] {
           names.MakeCurrent();  // the window's context, current before a print
           window.RenderToDC(&target.dc, &r);
           ::GdiFlush();
         }},
    });
    harness.Print();
    if (::wglGetCurrentContext() != names.Context())
      goals.Fail("RenderToDC left another context current");
    // The same picture both ways (the copy is bottom-up, the target top-down).
    int differing = 0;
    for (int y = 5; y < kHeight; y += 180)
      for (int x = 5; x < kWidth; x += 240) {
        const unsigned char* bgra = &copy[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4];
        differing += target.dc.GetPixel(x, y) != RGB(bgra[2], bgra[1], bgra[0]);
      }
    if (differing > 0)
      goals.Fail("RenderToDC's picture differs from the made context's at " + std::to_string(differing) + " of 100 points");
    return results[1].medianNs / results[0].medianNs;
  };
  goals.AtMost("RenderToDC at 2,400 x 1,800 / render into a made context + memcpy", timed(), 2.0);
  // The fixed cost of a print (section, context, fonts) shows without the
  // surface: the axis box with its labels alone.
  owner.surface = nullptr;
  goals.Report("the same for the axis box alone", timed());
  window.DestroyWindow();
}

}  // namespace

int main(int argc, char** argv) {
  CSeaBase::InitMemoryOnly();
  const std::string part = argc > 1 ? argv[1] : "";
  bench::Goals goals("belqora_ogl");
  try {
    if (part.empty() || part == "rebuild")
      RunRebuild(goals);
    if (part.empty() || part == "frame")
      RunFrame(goals);
    if (part.empty() || part == "print")
      RunPrint(goals);
  } catch (const std::exception& e) {
    goals.Fail(e.what());
  }
  CSeaBase::Cleanup();
  return goals.Finish();
}
