// What the OpenGL window, the surfaces and the axis box ask of the view
// module that owns them: the frame callbacks, the mouse operations and the
// visualizer's values. The view modules implement it; tests use a fake.
#pragma once

#include <framework/FrameworkWindows.h>

class CResourceSea;

class BELQORA_API IOglOwner {
public:
  virtual ~IOglOwner() = default;

  // ---- The frame -------------------------------------------------------------
  virtual void Viewpoint() = 0;
  virtual void Render(int direct) = 0;
  virtual COLORREF GetBackcolor() = 0;
  virtual void SetDefaultFonts(CDC* dc, const wchar_t* outlineFace, const wchar_t* bitmapFace) = 0;

  // ---- Mouse: the button operations return nonzero when the window is to
  // pass the message on to its default handling. --------------------------------
  virtual bool MouseMove(UINT flags, CPoint point) = 0;
  virtual int LButtonDown(UINT flags, CPoint point) = 0;
  virtual int LButtonUp(UINT flags, CPoint point) = 0;
  virtual int RButtonDown(UINT flags, CPoint point) = 0;
  virtual int RButtonUp(UINT flags, CPoint point) = 0;
  // Screen coordinates, as the array manager takes them.
  virtual void MoveGraphMod(UINT flags, CPoint screenPoint) = 0;
  virtual void ContextMenu(UINT flags, CPoint screenPoint) = 0;

  // ---- The visualizer's values -------------------------------------------------
  virtual CResourceSea* Sea() = 0;
  virtual int PointsPerCurve() = 0;
  virtual int Kurvenzahl() = 0;
  // The first curve's x range.
  virtual float XStart() = 0;
  virtual float XEnd() = 0;
  // The T range and its step per curve.
  virtual float TStart() = 0;
  virtual float TEnd() = 0;
  virtual float DZ() = 0;
  // The zoom window ("Ausschnitt"): minima, steps per tick and maxima.
  virtual float XMinWnd() = 0;
  virtual float YMinWnd() = 0;
  virtual float ZMinWnd() = 0;
  virtual float XStep() = 0;
  virtual float YStep() = 0;
  virtual float ZStep() = 0;
  virtual float XMaxWnd() = 0;
  virtual float YMaxWnd() = 0;
  virtual float ZMaxWnd() = 0;
  virtual int XTicks() = 0;
  virtual int YTicks() = 0;
  virtual int ZTicks() = 0;
  virtual void Invalidate(int erase) = 0;

  // ---- What the axis box shows ---------------------------------------------------
  virtual int Orientation() = 0;
  // Nonzero: that axis's label plane is at the top end of the cube.
  virtual int LabelPlaneX() = 0;
  virtual int LabelPlaneY() = 0;
  virtual int LabelPlaneZ() = 0;
  virtual CString Title() = 0;
  virtual CString XUnitText() = 0;
  virtual CString TUnitText() = 0;
  virtual CString ValueUnitText() = 0;
  // The sections: shown flag, position and whether the section plot exists.
  virtual bool ShowSchnittZ() = 0;
  virtual float SchnittZPos() = 0;
  virtual bool SchnittZPlotExists() = 0;
  virtual bool ShowSchnittX() = 0;
  virtual float SchnittXPos() = 0;
  virtual bool SchnittXPlotExists() = 0;
  // Outline text at the current model position.
  virtual void TextOutW(const wchar_t* text, float scale) = 0;
};
