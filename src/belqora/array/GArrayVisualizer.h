// The array visualizer: the section exporter with a display window per axis
// (X the curves' own x axis, Y their values, Z the array's T axis), a child
// scale grid drawing the axes around the module, markers, zoom and scroll by
// wheel and arrow keys, and the scaling of any axis taken from another
// module of the page. It draws no data: the spectrogram and the OpenGL
// modules derive from it and draw the array inside its windows. With
// orientation 1 (the default) Z runs horizontally and X vertically.
#pragma once

#include <framework/FrameworkWindows.h>

#include "belqora/array/GArraySectionExporter.h"

class CGArrayAreaPP;
class CGScaleGrid;
class CGTicksNLabelsPP;
namespace Belqora {
class CGScaleAttachPP;
}

class BELQORA_API CGArrayVisualizer : public CGArraySectionExporter {
  DECLARE_DYNCREATE(CGArrayVisualizer)

public:
  // A marker line drawn by the derived modules.
  struct SMarker {
    bool vertical = false;
    float value = 0;
    DWORD colour = 0;
  };
  enum Axis { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

  // The prefix characters of the SI prefix index: micro, milli, none, kilo,
  // mega.
  static const wchar_t m_siEinheitPraefix[6];

  CGArrayVisualizer();
  ~CGArrayVisualizer() override;
  CGArrayVisualizer(const CGArrayVisualizer&) = delete;
  CGArrayVisualizer& operator=(const CGArrayVisualizer&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CGraphMod* Klonen(CGraphMod* target) override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  int OnMouseWheel(UINT flags, short delta, CPoint point) override;
  bool OnArrowKey(UINT key, UINT flags) override;
  void PlotSigCurveArray(CSigCurveArray* data, CSigCurveArray* limits) override;
  using CGArraySectionExporter::NeueSchnitte;
  void NeueSchnitte(unsigned what) override;

  virtual void Ausschnitt(int unused);
  virtual float XMaxWnd() { return m_xWndMax; }
  virtual float YMaxWnd() { return m_yWndMax; }
  virtual float ZMaxWnd() { return m_zWndMax; }
  virtual void OrientLiRe(int orientation);

  void Ausschnitt(float xMin, float xMax, float yMin, float yMax, float zMin, float zMax);
  int Orientation() const { return m_orientation; }
  void SetScaleParams();

  void SetMarker(float value, bool vertical, DWORD colour);
  void ResetMarkers() { m_markerCount = 0; }
  unsigned MarkerCount() const { return m_markerCount; }
  unsigned MarkerCapacity() const { return m_markerCapacity; }
  const SMarker* Marker(unsigned i) const { return i < m_markerCount ? m_markers[i] : nullptr; }

  // Needs the scale grid; callers use it only on modules that have one.
  void GetXYScaling(double* xMin, double* xMax, double* xStep, double* yMin, double* yMax, double* yStep);
  void SetXYScaling(double xMin, double xMax, double xStep, double yMin, double yMax, double yStep);

  float SiInvFaktorY() const { return SiInvFaktor(m_siPrefix); }
  // The display factor of a prefix index: 1e6, 1000, 1, 0.001, 1e-6 for 0 to
  // 4, 1 for any other index.
  static float SiInvFaktor(int index);
  wchar_t SiPraefixY() const;
  int SiPrefixIndex() const { return m_siPrefix; }
  void SetSiPrefixIndex(int index) { m_siPrefix = index; }

  // Windows and steps.
  float XWndMin() const { return m_xWndMin; }
  float XWndMax() const { return m_xWndMax; }
  float XStep() const { return m_xStep; }
  float YWndMin() const { return m_yWndMin; }
  float YWndMax() const { return m_yWndMax; }
  float YStep() const { return m_yStep; }
  float ZWndMin() const { return m_zWndMin; }
  float ZWndMax() const { return m_zWndMax; }
  float ZStep() const { return m_zStep; }
  void SetSteps(float x, float y, float z) {
    m_xStep = x;
    m_yStep = y;
    m_zStep = z;
  }
  // Lock flags by axis: window and step.
  int WindowLocked(int axis) const { return *WindowLock(axis); }
  int StepLocked(int axis) const { return *StepLock(axis); }
  void SetLocks(int axis, int window, int step) {
    *WindowLock(axis) = window;
    *StepLock(axis) = step;
  }
  void SetUnitTexts(const CString& x, const CString& value, const CString& t) {
    m_xUnitText = x;
    m_valueUnitText = value;
    m_tUnitText = t;
  }

  // Value window: mode 0 the whole range, 1 the part above a percentage,
  // 2 a span below the maximum.
  void SetValueWindow(int mode, float span, int percent) {
    m_valueWindowMode = mode;
    m_valueSpan = span;
    m_cutPercent = percent;
  }
  void SetArrowKeysMoveSections(int on) { m_arrowKeysMoveSections = on; }
  void SetCreateScaleGrid(int on) { m_createScaleGrid = on; }

  // Scaling sources: the module whose axis scaling an axis takes.
  CGraphMod* ScalingSource(int axis) const { return m_sources[axis]; }
  int ScalingSourceAxis(int axis) const { return m_sourceAxis[axis]; }
  float ScalingOffset(int axis) const { return m_sourceOffset[axis]; }
  float ScalingFactor(int axis) const { return m_sourceFactor[axis]; }
  void SetScalingSource(int axis, CGraphMod* module, int sourceAxis, float offset, float factor);
  void LookupVisualizerParams(int mode);

  CGScaleGrid* ScaleGrid() const { return m_scaleGrid; }
  CGArrayAreaPP* AreaPage() const { return m_areaPage; }
  Belqora::CGScaleAttachPP* ScaleAttachPage() const { return m_attachPage; }
  CGTicksNLabelsPP* LabellingPage() const { return m_ticksPage; }

protected:
  int* WindowLock(int axis) const;
  int* StepLock(int axis) const;
  void CreateScaleGrid();
  void ExportGridPages();
  void FixGridAppearance();
  bool FollowSource(int axis);
  void WindowsFromGrid(float& xMin, float& xMax, float& zMin, float& zMax) const;
  void RefillAreaPage();

  int m_xLocked = 0;
  int m_xStepLocked = 0;
  int m_yLocked = 0;
  int m_yStepLocked = 0;
  int m_zLocked = 0;
  int m_zStepLocked = 0;
  float m_zWndMin = 0;
  float m_zWndMax = 0;
  float m_zStep = 0;
  float m_yWndMin = 0;
  float m_yWndMax = 0;
  float m_yStep = 0;
  float m_xWndMin = 0;
  float m_xWndMax = 0;
  float m_xStep = 0;
  int m_siPrefix = 2;
  int m_valueWindowMode = 0;
  float m_valueSpan = 20;
  int m_cutPercent = 70;
  CGScaleGrid* m_scaleGrid = nullptr;
  CGArrayAreaPP* m_areaPage;
  Belqora::CGScaleAttachPP* m_attachPage;
  CGTicksNLabelsPP* m_ticksPage = nullptr;
  int m_orientation = 1;
  int m_gridPagesExported = 0;
  int m_createScaleGrid = 1;
  int m_arrowKeysMoveSections = 0;
  unsigned m_markerCapacity = 16;
  unsigned m_markerCount = 0;
  SMarker** m_markers;
  int m_cloning = 0;
  CGraphMod* m_sources[3] = {nullptr, nullptr, nullptr};
  int m_sourceAxis[3] = {0, 1, 2};
  float m_sourceOffset[3] = {0, 0, 0};
  float m_sourceFactor[3] = {1.0f, 1.0f, 1.0f};
};
