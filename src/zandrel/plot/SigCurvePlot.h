// The curve plot: a scale grid that shows curves, extended curves and pair
// curves of up to 63 callers ("sources"), each with its own markers and
// special points, as lines, point symbols, both or histogram bars, with an
// optional band between two curves, a legend, a title and a cursor readout
// in text boxes of the page, autoscaling, an HTML export of the data and a
// rubber-band selection for registered users.
//
// Ownership: the plot keeps pointers to its callers' curves, pair curves,
// area curves and special points and never copies or frees them. A caller
// removes its curves with ResetContent or CancelSource before it frees
// them. The text boxes are not owned either; they are looked up again
// before every use.
#pragma once

#include <framework/FrameworkWindows.h>

#include <cstdint>
#include <vector>

#include "zandrel/scale/ScaleGrid.h"

class CGLegendePP;
class CGPlotCursorPP;
class CGSigCurvePlotPP;
class CGTextBox;
class CSigCurve;
class CSigCurveArray;
class CSigPairs;
class CSigPairsList;
class CSignal;

class ZANDREL_API CGSigCurvePlot : public CGScaleGrid {
  DECLARE_DYNCREATE(CGSigCurvePlot)

public:
  static constexpr int kSources = 64;
  static constexpr unsigned int kCurvePlotSources = 0x80002008;
  enum PlotStyle { kLines = 0, kPoints = 1, kLinesAndPoints = 2, kHistogram = 3 };

  CGSigCurvePlot();
  ~CGSigCurvePlot() override;
  CGSigCurvePlot(const CGSigCurvePlot&) = delete;
  CGSigCurvePlot& operator=(const CGSigCurvePlot&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  void DrawUpdate(CDC* dc) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* sender) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  int RedrawNeeded(CDC* dc) override;
  void OnBtnDown(UINT flags, CPoint point) override;
  void OnBtnUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave(UINT flags) override;
  bool OnArrowKey(UINT key, UINT flags) override;
  void OnSpecial(CPoint point) override;
  bool ExportDatenAlsHtmlAusfuehren() override;
  bool ExportDatenAlsHtmlVerfuegbar() override;
  // The export into the given file, below the file dialog; false when
  // nothing was written.
  bool ExportHtmlTo(const CString& path);

  // Sources, curves and markers.
  int RegisterSource();
  void CancelSource(int& source);
  void ResetContent(int source);
  void EnterCurve(CSignal* curve, int source);
  void EnterCurveDirect(CSignal* curve, int source);
  void EnterCurveArray(CSigCurveArray* array, int source);
  void EnterCurveList(CSigPairsList* list, int source);
  void EnterAreaCurves(CSigCurve* first, CSigCurve* second);
  void EnterMarker(int source, double x, const CString& text, int colourIndex);
  void EnterOrderMarker(int source, double x, double order, const CString& text, int colourIndex);
  void EnterSpecialPoints(CSigPairs* points, int source);
  void RemoveMarkers(int source);
  void DrawLast(int& source);
  void PerformAutoscale() { m_autoscale = 1; }
  void LegendeAktualisieren();
  void SetPlotTitle(CString title, bool force);
  void SetLegendenBox(CGTextBox* box);
  void SetCursorBox(CGTextBox* box);
  COLORREF ColourForIndex(unsigned index) const;

  // The merged curve list: in-use sources 0 … 63, each in list order.
  const std::vector<CSignal*>& GetMergedCurveList();
  // The colour and line width (layout units) of a curve.
  void GetCurveColor(const CSignal* curve, COLORREF& colour, float& width) const;
  bool FindeXBereich(float& min, float& max);
  bool FindeYBereich(float& min, float& max);
  void LookupParams(int mode);

  // State read by the pages and the tests.
  bool SourceInUse(int source) const { return source >= 0 && source < kSources && m_inUse[source] != 0; }
  const std::vector<CSignal*>& Curves(int source) const { return m_curves[source]; }
  const std::vector<CUserLabel*>& Markers(int source) const { return m_markers[source]; }
  CSigPairs* SpecialPoints(int source) const { return m_specialPoints[source]; }
  std::uint64_t TotalCurveCount() const { return m_totalCurves; }
  unsigned ColourCount() const { return m_colourCount; }
  int PointThreshold() const { return m_pointThreshold; }
  float LineWidth(int i) const { return m_lineWidths[i]; }
  int Autoscaling() const { return m_autoscale; }
  bool Selecting() const { return m_selecting != 0; }
  CGTextBox* TitleBox() const { return m_titleBox; }
  CGTextBox* LegendBox() const { return m_legendBox; }
  const wchar_t* TitleBoxName() const { return m_titleBoxName; }
  const wchar_t* LegendBoxName() const { return m_legendBoxName; }
  const wchar_t* CursorBoxName() const { return m_cursorBoxName; }
  CGSigCurvePlotPP* CurvePage() const { return m_curvePage; }
  CGLegendePP* LegendPage() const { return m_legendPage; }
  CGPlotCursorPP* CursorPage() const { return m_cursorPage; }
  // The plot area's corner in the module at the last drawing.
  CPoint PlotCorner() const { return m_plotCorner; }
  // Called by the cursor page when it is left: the cursor lines go.
  void RemoveCursorMarks();

  // Settings (the pages' values).
  int m_plotStyle = kLines;
  int m_pointSymbol = 0;
  float m_pointSize = 0.15f;
  int m_titleEnabled = 1;
  int m_legendEnabled = 0;
  int m_condensedLegend = 1;
  int m_cursorReadout = 0;

protected:
  friend class CGLegendePP;
  friend class CGPlotCursorPP;
  CGTextBox* CursorTextBox() const { return m_cursorBox; }
  void SetTitleBox(CGTextBox* box) { m_titleBox = box; }

  // Drawing (SigCurvePlotDrawing.cpp).
  void DoAutomaticScale();
  bool DrawPreparation(const CSigCurve* curve, std::int64_t& first, std::int64_t& last, double& dx);
  void DrawXYPlot(CDC* dc, const CSigCurve* curve);
  void DrawCurvePoints(CDC* dc, const CSigCurve* curve);
  void DrawXatPoint(CDC* dc, CPoint point);
  void DrawXYPairs(CDC* dc, const CSigPairs* pairs, bool lines, bool full);
  void DrawHistogramm(CDC* dc, const CSignal* curve, std::uint64_t number);
  void DrawBarAtPoint(CDC* dc, CPoint point, int baseLine, int width, int shift);
  void DrawArea(CDC* dc, const CSigCurve* first, const CSigCurve* second, COLORREF outline, COLORREF fill);
  void DrawCursorMarks(CDC* dc, CGScaleGrid* area);
  void DrawByStyle(CDC* dc, CSignal* signal, std::uint64_t number, bool full);

  // Interaction (SigCurvePlotInteraction.cpp).
  void SelektionAbgebrochen();
  void SelektionAusgefuehrt();
  bool KurveIstSelektiert(const CSignal* curve, float xlo, float xhi, float ylo, float yhi) const;

private:
  struct Mapping;
  void ResetFieldOfCurveLists();
  void DestroyFieldOfCurveLists();
  void CurvesChanged();
  void ReadColoursAndWidths();
  bool BoxOfPage(CGTextBox* box, unsigned mask);
  bool BoxOfPlot(CGTextBox* box, unsigned mask);
  void SetUpMapping(Mapping& mapping, CGScaleGrid* area);
  // The grid into whose plot area the curves go: this plot or a partner.
  CGScaleGrid* AreaGrid();
  int PenWidth(const CSignal* curve, std::size_t points, COLORREF& colour) const;
  // One Polyline through the mapped points in m_points; on screen runs in
  // one pixel column are cut to their first, lowest, highest and last point.
  void PolylineOfPoints(CDC* dc, std::size_t count);
  void DrawBand(CDC* dc);
  void InvalidateOwnRect();
  bool PlotValues(CPoint modulePoint, float& x, float& y);
  template <class Range>
  bool MergedRange(float& min, float& max, Range range);

  std::vector<CSignal*> m_curves[kSources];
  std::vector<CUserLabel*> m_markers[kSources];
  CGTextBox* m_titleBox = nullptr;
  CGTextBox* m_legendBox = nullptr;
  CGTextBox* m_cursorBox = nullptr;
  unsigned char m_inUse[kSources] = {};
  std::uint64_t m_totalCurves = 0;
  COLORREF m_colours[64] = {};
  unsigned m_colourCount = 0;
  int m_widthIndices[64] = {};
  int m_pointThreshold = 4100;
  CSigCurve* m_areaFirst = nullptr;
  CSigCurve* m_areaSecond = nullptr;
  CSigPairs* m_specialPoints[kSources] = {};
  unsigned char m_autoscale = 0;
  float m_lineWidths[3] = {0.01f, 0.05f, 0.1f};
  wchar_t m_titleBoxName[121] = L"-";
  wchar_t m_legendBoxName[121] = L"-";
  wchar_t m_cursorBoxName[121] = L"-";
  CGSigCurvePlotPP* m_curvePage = nullptr;
  CGLegendePP* m_legendPage = nullptr;
  CGPlotCursorPP* m_cursorPage = nullptr;
  unsigned char m_selecting = 0;
  CPoint m_selectionStart;
  CPoint m_selectionCurrent;
  // The plot area's corner in the module, found at the last drawing: mouse
  // points are converted from the module's coordinates into the plot's.
  CPoint m_plotCorner;

  // Scratch space of the drawing, kept between drawings so that long
  // curves are drawn without allocations.
  std::vector<CSignal*> m_merged;
  std::vector<POINT> m_points;
};
