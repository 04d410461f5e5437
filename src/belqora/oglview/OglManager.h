// The OpenGL view modules' base, "Open-GL 2D": the curve array as a flat,
// colour-mapped surface seen face-on in a fixed view inside the visualizer's
// 2-D scale grid. It owns the OpenGL child window and the data surface and
// answers their owner calls; the 3-D module (COglContainer) adds the box,
// the limit surface, the mouse and the view page.
#pragma once

#include <framework/FrameworkWindows.h>

#include <cstddef>

#include "belqora/array/GArrayVisualizer.h"
#include "belqora/gl/OglOwner.h"

class COglSurface;
class COglWindow;
class CSigCurveArray;
class CSigCurveExt;

class BELQORA_API COglManager : public CGArrayVisualizer, public IOglOwner {
  DECLARE_DYNCREATE(COglManager)

public:
  // Grows with every construction and never shrinks: the windows' control
  // ids stay unique on a page whatever was deleted before.
  static unsigned InstanceCount;

  COglManager();
  ~COglManager() override;
  COglManager(const COglManager&) = delete;
  COglManager& operator=(const COglManager&) = delete;

  // ---- Graphic module ------------------------------------------------------------
  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CString ModuleName() override;
  void LoadSettings(CResourceSea* sea) override;
  void DrawMe(CDC* dc) override;
  void InitialUpdate() override;
  void PlotSigCurveArray(CSigCurveArray* data, CSigCurveArray* limits) override;
  using CGArrayVisualizer::Ausschnitt;
  void Ausschnitt(int changed) override;
  float XMaxWnd() override;
  float YMaxWnd() override;
  float ZMaxWnd() override;
  void EnterCurves(std::size_t index, CSigCurveExt* curve, CSigCurveExt* limit) override;
  void Invalidate(int erase) override;

  // ---- The view module's own operations --------------------------------------------
  virtual void PlotSCA(CSigCurveArray* data, CSigCurveArray* limits);
  // Rebuilds the surface row of the slot written; nothing when the surface
  // holds no such row yet.
  virtual void EnterCrv(std::size_t index, CSigCurveExt* curve, CSigCurveExt* limit);

  // ---- Owner of the window and the surfaces -----------------------------------------
  void Viewpoint() override;
  void Render(int direct) override;
  COLORREF GetBackcolor() override;
  void SetDefaultFonts(CDC* dc, const wchar_t* outlineFace, const wchar_t* bitmapFace) override;
  bool MouseMove(UINT flags, CPoint point) override;
  int LButtonDown(UINT flags, CPoint point) override;
  int LButtonUp(UINT flags, CPoint point) override;
  int RButtonDown(UINT flags, CPoint point) override;
  int RButtonUp(UINT flags, CPoint point) override;
  void MoveGraphMod(UINT flags, CPoint screenPoint) override { CGArrayManager::MoveGraphMod(flags, screenPoint); }
  void ContextMenu(UINT flags, CPoint screenPoint) override { CGArrayManager::ContextMenu(flags, screenPoint); }
  CResourceSea* Sea() override { return TheSea(); }
  int PointsPerCurve() override { return static_cast<int>(CurveLength()); }
  int Kurvenzahl() override { return static_cast<int>(CGArrayManager::Kurvenzahl()); }
  float XStart() override { return XMin(); }
  float XEnd() override { return XMax(); }
  float TStart() override { return TMin(); }
  float TEnd() override { return TMax(); }
  float DZ() override { return CGArrayManager::DZ(); }
  float XMinWnd() override { return m_xWndMin; }
  float YMinWnd() override { return m_yWndMin; }
  float ZMinWnd() override { return m_zWndMin; }
  float XStep() override { return m_xStep; }
  float YStep() override { return m_yStep; }
  float ZStep() override { return m_zStep; }
  int XTicks() override { return m_xTicks; }
  int YTicks() override { return m_yTicks; }
  int ZTicks() override { return m_zTicks; }
  int Orientation() override { return m_orientation; }
  int LabelPlaneX() override { return 0; }
  int LabelPlaneY() override { return 0; }
  int LabelPlaneZ() override { return 0; }
  CString Title() override { return CGArrayManager::Title(); }
  CString XUnitText() override { return CGArrayManager::XUnitText(); }
  CString TUnitText() override { return CGArrayManager::TUnitText(); }
  CString ValueUnitText() override { return CGArrayManager::ValueUnitText(); }
  bool ShowSchnittZ() override { return CGArraySectionExporter::ShowSchnittZ(); }
  float SchnittZPos() override { return ZPosition(); }
  bool SchnittZPlotExists() override { return ExportZ(); }
  bool ShowSchnittX() override { return CGArraySectionExporter::ShowSchnittX(); }
  float SchnittXPos() override { return XPosition(); }
  bool SchnittXPlotExists() override { return ExportX(); }
  void TextOutW(const wchar_t* text, float scale) override;

  // ---- Ticks ------------------------------------------------------------------------
  // Intervals of step s between a and b: a remainder adds one, and so does
  // the pair (0, 0).
  static int GetTicks(float from, float to, float step);
  void GetAllTicks();

  void CreateOglWnd(const CString& name);
  void PaintWindow();

  // ---- Values -----------------------------------------------------------------------
  COglSurface* Surface() const { return m_surface; }
  COglWindow* Window() const { return m_window; }
  unsigned InstanceNumber() const { return m_instanceNumber; }
  COLORREF BackgroundColour() const { return m_background; }

  float m_scaleX = 4.93f;
  float m_scaleY = 0.0001f;
  float m_scaleZ = 4.93f;
  float m_translationX = -2.465f;
  float m_translationY = -2.465f;
  float m_translationZ = 4.0f;
  int m_rotationX = 90;
  int m_rotationY = 90;
  int m_rotationZ = 0;

protected:
  // The model-view transformation of the view parameters.
  void ApplyView();
  // The window's context current (the frame's own, or made current now).
  void MakeWindowCurrent();
  // Rebuilds the row that shows curve index, when the surface has it.
  static void RebuildRowOfCurve(COglSurface* surface, std::size_t index);

  COglSurface* m_surface;
  COglWindow* m_window;
  unsigned m_instanceNumber;
  COLORREF m_background = 0;
  int m_xTicks = 0;
  int m_yTicks = 0;
  int m_zTicks = 0;
};
