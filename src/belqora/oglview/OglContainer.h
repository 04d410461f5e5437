// The 3-D OpenGL view module, "Open-GL 3D": the curve array as a lit,
// colour-mapped surface whose height is the value, a second surface for the
// limit curves and a box of grid planes with tick labels, axis names and a
// title. The user turns, moves, stretches and zooms it with the mouse; the
// view page keeps the view in the layout.
#pragma once

#include <framework/FrameworkWindows.h>

#include "belqora/oglview/OglManager.h"

class CGOglViewPP;
class COglAxis;
class COglFont;

class BELQORA_API COglContainer : public COglManager {
  DECLARE_DYNCREATE(COglContainer)

public:
  COglContainer();
  ~COglContainer() override;
  COglContainer(const COglContainer&) = delete;
  COglContainer& operator=(const COglContainer&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void LoadSettings(CResourceSea* sea) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  int OnMouseWheel(UINT flags, short delta, CPoint point) override;
  bool OnArrowKey(UINT key, UINT flags) override;
  using CGArraySectionExporter::NeueSchnitte;
  void NeueSchnitte(unsigned what) override;
  void AfterSchnittUpdate(unsigned what) override;
  using COglManager::Ausschnitt;
  void Ausschnitt(int changed) override;
  void OrientLiRe(int orientation) override;

  void PlotSCA(CSigCurveArray* data, CSigCurveArray* limits) override;
  void EnterCrv(std::size_t index, CSigCurveExt* curve, CSigCurveExt* limit) override;
  bool MouseMove(UINT flags, CPoint point) override;
  int LButtonDown(UINT flags, CPoint point) override;
  int LButtonUp(UINT flags, CPoint point) override;
  int RButtonDown(UINT flags, CPoint point) override;
  int RButtonUp(UINT flags, CPoint point) override;
  void Viewpoint() override;
  void Render(int direct) override;
  void SetDefaultFonts(CDC* dc, const wchar_t* outlineFace, const wchar_t* bitmapFace) override;
  void TextOutW(const wchar_t* text, float scale) override;

  int LabelPlaneX() override { return m_labelPlaneX; }
  int LabelPlaneY() override { return m_labelPlaneY; }
  int LabelPlaneZ() override { return m_labelPlaneZ; }
  CString Title() override { return m_title3d; }

  // The view page shows (and stores) the module's view.
  void UpdateView();

  // ---- Values -----------------------------------------------------------------------
  COglAxis* Axis() const { return m_axis; }
  COglFont* Font() const { return m_font; }
  COglSurface* LimitSurface() const { return m_limitSurface; }
  CGOglViewPP* ViewPage() const { return m_viewPage; }
  int Dragging() const { return m_dragging; }
  int RightDrag() const { return m_rightDrag; }

  int m_labelPlaneX = 0;
  int m_labelPlaneY = 0;
  int m_labelPlaneZ = 0;

protected:
  // The drag since the last frame, by button and keys.
  void ApplyDrag();
  void StartDrag(bool right);
  void EndDrag();

  COglAxis* m_axis;
  CGOglViewPP* m_viewPage;
  COglFont* m_font;
  COglSurface* m_limitSurface;
  CPoint m_point;
  CPoint m_previousPoint;
  UINT m_mouseFlags = 0;
  int m_dragging = 0;
  int m_released = 0;
  int m_rightDrag = 0;
  CString m_title3d;
};
