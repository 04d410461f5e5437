// The OpenGL classes' tests: an owner with settable values standing for the
// view modules, curve arrays to show, and an offscreen context set up as the
// window sets up its own.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <undrava/undrava.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/gl/OffscreenGl.h"

namespace ogltest {

// Records the calls it gets and answers with its public values. The
// defaults: 3 curves of 4 points, x 0 ... 4 in steps of 1 (4 ticks), y
// 0 ... 10 in steps of 2 (5 ticks), z 0 ... 2 in steps of 1 (2 ticks).
class CFakeOwner : public IOglOwner {
public:
  // ---- The frame ---------------------------------------------------------------
  void Viewpoint() override {
    ++viewpoints;
    if (view)
      view();
  }
  void Render(int direct) override {
    renders.push_back(direct);
    if (render)
      render(direct);
  }
  COLORREF GetBackcolor() override { return background; }
  void SetDefaultFonts(CDC* dc, const wchar_t* outlineFace, const wchar_t* bitmapFace) override {
    ++fontCalls;
    fontFace = outlineFace ? outlineFace : L"";
    fontBitmapFaceNull = bitmapFace == nullptr;
    if (font) {
      font->SetDC(dc);
      font->CreateFonts(outlineFace, bitmapFace);
    }
  }
  bool MouseMove(UINT, CPoint) override { return mouseAnswer != 0; }
  int LButtonDown(UINT flags, CPoint) override {
    calls.push_back(L"LButtonDown");
    lastFlags = flags;
    return mouseAnswer;
  }
  int LButtonUp(UINT, CPoint) override { return mouseAnswer; }
  int RButtonDown(UINT, CPoint) override {
    calls.push_back(L"RButtonDown");
    return mouseAnswer;
  }
  int RButtonUp(UINT, CPoint) override { return mouseAnswer; }
  void MoveGraphMod(UINT, CPoint screenPoint) override {
    calls.push_back(L"MoveGraphMod");
    lastScreenPoint = screenPoint;
  }
  void ContextMenu(UINT, CPoint screenPoint) override {
    calls.push_back(L"ContextMenu");
    lastScreenPoint = screenPoint;
  }

  // ---- The visualizer's values ---------------------------------------------------
  CResourceSea* Sea() override { return sea; }
  int PointsPerCurve() override { return pointsPerCurve; }
  int Kurvenzahl() override { return curves; }
  float XStart() override { return xStart; }
  float XEnd() override { return xEnd; }
  float TStart() override { return tStart; }
  float TEnd() override { return tEnd; }
  float DZ() override { return curves > 0 ? (tEnd - tStart) / static_cast<float>(curves) : 0.0f; }
  float XMinWnd() override { return xMin; }
  float YMinWnd() override { return yMin; }
  float ZMinWnd() override { return zMin; }
  float XStep() override { return xStep; }
  float YStep() override { return yStep; }
  float ZStep() override { return zStep; }
  float XMaxWnd() override { return xMin + xStep * static_cast<float>(xTicks); }
  float YMaxWnd() override { return yMin + yStep * static_cast<float>(yTicks); }
  float ZMaxWnd() override { return zMin + zStep * static_cast<float>(zTicks); }
  int XTicks() override { return xTicks; }
  int YTicks() override { return yTicks; }
  int ZTicks() override { return zTicks; }
  void Invalidate(int) override { ++invalidations; }
  int Orientation() override { return orientation; }
  int LabelPlaneX() override { return planeX; }
  int LabelPlaneY() override { return planeY; }
  int LabelPlaneZ() override { return planeZ; }
  CString Title() override { return title; }
  CString XUnitText() override { return xUnit; }
  CString TUnitText() override { return tUnit; }
  CString ValueUnitText() override { return valueUnit; }
  bool ShowSchnittZ() override { return showZSection; }
  float SchnittZPos() override { return zSection; }
  bool SchnittZPlotExists() override { return zSectionPlot; }
  bool ShowSchnittX() override { return showXSection; }
  float SchnittXPos() override { return xSection; }
  bool SchnittXPlotExists() override { return xSectionPlot; }
  void TextOutW(const wchar_t* text, float scale) override {
    texts.push_back(text ? text : L"");
    if (font)
      COglFont::DrawListText(font->OutlineBase(), text, scale);
  }

  CResourceSea* sea = nullptr;
  COglFont* font = nullptr;
  std::function<void()> view;
  std::function<void(int)> render;
  COLORREF background = RGB(255, 255, 255);
  int pointsPerCurve = 4;
  int curves = 3;
  float xStart = 0, xEnd = 4;
  float tStart = 0, tEnd = 2;
  float xMin = 0, yMin = 0, zMin = 0;
  float xStep = 1, yStep = 2, zStep = 1;
  int xTicks = 4, yTicks = 5, zTicks = 2;
  int orientation = 1;
  int planeX = 0, planeY = 0, planeZ = 0;
  CString title, xUnit = L"Hz", tUnit = L"s", valueUnit = L"g";
  bool showZSection = false, zSectionPlot = false, showXSection = false, xSectionPlot = false;
  float zSection = 0, xSection = 0;
  int mouseAnswer = 0;

  int viewpoints = 0;
  std::vector<int> renders;
  int fontCalls = 0;
  std::wstring fontFace;
  bool fontBitmapFaceNull = false;
  std::vector<std::wstring> calls;
  UINT lastFlags = 0;
  CPoint lastScreenPoint;
  int invalidations = 0;
  std::vector<std::wstring> texts;
};

// An array of curves of the given values, x 0 ... xEnd, at T 0, 1, 2, ...
inline std::unique_ptr<CSigCurveArray> ArrayOf(const std::vector<std::vector<float>>& curves, float xEnd = 4.0f) {
  auto array = std::make_unique<CSigCurveArray>(static_cast<int>(curves.size()));
  for (std::size_t i = 0; i < curves.size(); ++i) {
    CSigCurveExt curve(curves[i].size());
    curve.SetXMinMax(0.0f, xEnd);
    for (std::size_t j = 0; j < curves[i].size(); ++j)
      curve.SetAt(j, curves[i][j]);
    curve.ResetVMinMax();
    curve.Date(static_cast<float>(i));
    array->KurveSetzen(i, &curve);
  }
  return array;
}

// The view the tests look at the cube with: turned a little, scaled to fill
// most of the picture and centred.
inline void TiltedView() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(35.0f, 1.0f, 0.0f, 0.0f);
  glRotatef(-30.0f, 0.0f, 1.0f, 0.0f);
  glScalef(4.0f, 4.0f, 4.0f);
  glTranslatef(-0.5f, -0.5f, -0.5f);
}

// From above: x to the right, z downwards in the picture, heights towards
// the viewer; the unit square fills the middle of the picture with room for
// a row before it.
inline void TopView() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
  glScalef(3.0f, 3.0f, 3.0f);
  glTranslatef(-0.5f, 0.0f, -0.5f);
}

// An offscreen context of the given size set up as the window sets up its
// own (viewport, fixed light, material and camera, depth test).
class COglScene {
public:
  COglScene(int width = 256, int height = 256) : gl(width, height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    COglWindow setup;
    setup.InitView();
    glShadeModel(GL_SMOOTH);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
  }
  // Clears to the colour and runs draw with the view.
  void Frame(COLORREF background, const std::function<void()>& view, const std::function<void()>& draw) {
    glClearColor(GetRValue(background) / 256.0f, GetGValue(background) / 256.0f, GetBValue(background) / 256.0f, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    view();
    glPushMatrix();
    draw();
    glPopMatrix();
    glFinish();
  }
  gltest::COffscreenGl gl;
};

}  // namespace ogltest
