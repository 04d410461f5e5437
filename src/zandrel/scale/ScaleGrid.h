// The scale grid: a graphic module with a pair of linear axes inside a
// frame. It maps values to points of its plot area, draws ticks or grid
// lines, labels, axis names, a title, user labels and marker lines, scales
// itself from the data bounds its derived plots enter, and can take either
// axis from a partner module on the same page. Base of the curve plots.
#pragma once

#include <framework/FrameworkWindows.h>

#include "dovrane/TimeScaling.h"
#include "zandrel/GFrame.h"

class CGGridPP;
class CGScaleAttachPP;
class CGScalePP;
class CGTicksNLabelsPP;

class ZANDREL_API CGScaleGrid : public CGFrame {
  DECLARE_DYNCREATE(CGScaleGrid)

public:
  // A text at an axis value: user and alternate labels, and the marks
  // (marker lines; a limit above 0 makes a harmonic series).
  class ZANDREL_API CUserLabel : public CObject {
  public:
    // Used for fresh slots of the mark pool, whose fields SetNewMark fills afterwards.
    CUserLabel() = default;
    CUserLabel(const CString& text, double value, int drawLine = 0, double limit = 0, COLORREF colour = 0)
        : m_text(text), m_value(value), m_drawLine(drawLine), m_limit(limit), m_colour(colour) {}

    CString m_text;
    // An axis value in the units of the range, not a coordinate, so a label keeps its place on the
    // axis when the range moves.
    double m_value = 0;
    int m_drawLine = 0;
    double m_limit = 0;
    // Also groups the marks: CountMarkerSets takes labelled marks of one colour as one set.
    COLORREF m_colour = 0;
  };

  // The bit of SupportedDataSource that marks a scale grid.
  static constexpr unsigned int kScaleGridSource = 0x2000;

  // Create has to follow before the pages are used, and PostCreate once the sibling modules exist.
  CGScaleGrid();
  ~CGScaleGrid() override;
  // The grid owns its pages, labels and marks through plain pointers, so a copy would delete them
  // a second time.
  CGScaleGrid(const CGScaleGrid&) = delete;
  CGScaleGrid& operator=(const CGScaleGrid&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  void Invalidate(int erase) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* sender) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  bool IsInside(float x, float y) const override;
  CRect BoundingRect(bool withChildren) override;
  int OnMouseWheel(UINT flags, short delta, CPoint point) override;
  bool OnArrowKey(UINT key, UINT flags) override;
  // Runs at the end of LookupParams, and so for the first time within Create before the pages are
  // connected. An override must not rely on connected pages.
  virtual void UpdatePropPages();

  // Parameters.
  void LookupParams(int mode);
  // Called from LookupParams in the same mode; it also converts an old size class on the way.
  void LookupFontParams(int mode);

  // Axes and scaling.
  void SetXScaling(double from, double to, double step);
  void SetYScaling(double min, double max, double step);
  void SetXYScaling(double x1, double x2, double xStep, double yMin, double yMax, double yStep);
  // A null pointer skips that value. The X limits come back in ascending order even for a reversed
  // axis, so a caller that needs the direction has to ask for it separately.
  void GetXYScaling(double* xMin, double* xMax, double* xStep, double* yMin, double* yMax, double* yStep) const;
  void SetXAutoscale(int on);
  void SetYAutoscale(int on);
  // Unlike SetXAutoscale and SetYAutoscale it does not start a computation.
  void SetAutoscale(int boxesEnabled, int xOn, int yOn);
  void EnableAutoscaleCheckboxes(bool enable);
  int XAutoscale() const { return m_xAutoscale; }
  int YAutoscale() const { return m_yAutoscale; }
  // Changes the direction only, without touching the limits or redrawing. SetXScaling and
  // SetXYScaling set the flag anew from the order of their arguments.
  void SetMirrorX(bool on) { m_xReversed = on ? 1 : 0; }
  bool MirrorX() const { return m_xReversed == 1; }
  void SetZweidimensional(int on) { m_twoDimensional = on; }
  int Zweidimensional() const { return m_twoDimensional; }
  // Returns the member itself, so changes made through the reference take effect on the grid.
  CTimeFloatScaling& GetXZeitskala() { return m_xTimeScaling; }
  void SetXZeitskala(const CTimeFloatScaling& scaling) { m_xTimeScaling = scaling; }
  void ResetXZeitskala() { m_xTimeScaling.Reset(); }
  void SetLabelTimeScale(CTime origin, double secondsPerUnit);
  void SetLabelTimeFormat(const CString& format) { m_timeFormat = format; }
  bool IsXDisabled() const { return !m_xAxisVisible; }
  bool IsYDisabled() const { return !m_yAxisVisible; }
  void SetAxesVisible(int x, int y);
  // Refers to the same string that SetXYName sets as the axis name; writing to it renames the
  // axis.
  CString& XUnit() { return m_xName; }
  CString& YUnit() { return m_yName; }
  void SetXYName(CString xName, CString yName);
  COLORREF GetLabelColor() const { return m_labelColour; }
  // Returns a copy whose height is in points, so it must be converted before a font is made from
  // it.
  LOGFONTW GetLabelFont() const { return m_labelFont; }
  void SetColors(COLORREF axis, COLORREF grid);
  void SetAxisProperties(float axisLineWidth, float tickLength);
  void SetGridProperties(int showGrid, int gridInFront, float gridLineWidth);
  void SetMarksProperties(int extraXOn, float extraXValue, int extraYOn, float extraYValue);
  void SetAxisLabelStyle(int axes, int style);
  // The rest of the labelling as one call (the labelling page's values).
  void SetLabelFormat(int xStyle, int xDecimals, int yStyle, int yDecimals);
  void SetLabelPositions(int xBelow, int xAbove, int yLeft, int yRight);
  void SetLabelThinning(int x, int y);
  void SetUnitPrefixes(int x, int y);
  void SetTitle(const CString& title, int flags);
  // Stores the colour alone; the caller asks for the redraw.
  void SetLabelColor(COLORREF colour) { m_labelColour = colour; }
  void SetLabelFont(const LOGFONTW& font) { m_labelFont = font; }

  // Labels and marks.
  void SetUserXLabel(double value, CString text);
  void SetUserYLabel(double value, CString text);
  void SetAlternateXLabel(double value, CString text);
  void SetAlternateYLabel(double value, CString text);
  void ClearAllUserLabels(int axes);
  // SetAxisLabelStyle calls this too, so set the style before entering alternate labels.
  void ClearAlternateLabels(int axes);

  // Geometry, in the plot's logical coordinates.
  const CSize& PlotAreaSize();
  // Pass false for honourReversal to get the position as if the axis ran from left to right.
  CPoint ScalePoint(double x, double y, bool honourReversal);
  CSize ScaleSize(double dx, double dy);
  int GetPosition(CPoint point, float& x, float& y);
  // Calls come in pairs with LeavePlotArea and do not nest: the first leave ends the state,
  // however many enters came before it.
  void EnterPlotArea(CDC* dc);
  void LeavePlotArea(CDC* dc);
  void InvalidateMore();

  // Property pages: handed out to callers that show them elsewhere; the
  // grid keeps them.
  CGScalePP* ExportScalePP();
  CGTicksNLabelsPP* ExportTicksNLabelsPP();
  void RemoveProps();
  CGScalePP* ScalePage() const { return m_scalePage; }
  CGGridPP* GridPage() const { return m_gridPage; }
  CGTicksNLabelsPP* TicksNLabelsPage() const { return m_ticksPage; }

  // Drawing (the derived plots call them between EnterPlotArea and
  // LeavePlotArea).
  void DrawGridlines(CDC* dc);
  void DrawTickmarks(CDC* dc);
  void DrawFrame(CDC* dc);
  void DrawLabels(CDC* dc);
  void DrawUserLabels(CDC* dc);
  void DrawMarks(CDC* dc, double a, double b);
  void DrawMultiMarks(CDC* dc, double a, double b);
  void DrawMarkerLine(CDC* dc, const CUserLabel& mark, unsigned offset, double a, double b);
  void DrawMarkerLine(CDC* dc, double x, COLORREF colour);
  void DrawMarkerLineY(CDC* dc, double y, COLORREF colour);
  void DrawExtraGridlines(CDC* dc);
  void DrawExtraGridlineX(CDC* dc, double x, COLORREF colour, float width);
  void DrawExtraGridlineY(CDC* dc, double y, COLORREF colour, float width);
  void DrawTickmarkAtX(CDC* dc, double x);
  void DrawTickmarkAtY(CDC* dc, double y);
  void ResizePlotArea(CDC* dc);
  CString ConstructFormatString(int style, int decimals) const;
  CString FormatLabelStr(double value, CString format, int style) const;
  CString FindAlternateLabel(double value, CObList& list, double tolerance) const;
  CString TheXLabelStr(double value);
  CString TheYLabelStr(double value);

  // Static and free of redraws: it works on the three values passed in, and the caller announces
  // the change.
  static void ZoomAxis(double& min, double& max, double& step, int zoomIn);
  // Computes a range only for an axis with autoscaling on, valid bounds and a pending change; it
  // does not redraw.
  void DoAutoscale();

  // Attached scaling.
  void SetXAttachValues(float factor, float offset, const wchar_t* partnerName);
  void SetYAttachValues(float factor, float offset, const wchar_t* partnerName);
  int MyPlotArea(CGScaleGrid*& owner);
  void CalculateTransformation(CGScaleGrid*& other, double& ax, double& bx, double& ay, double& by);
  void SetScaleAndBoundCmd(int axis, CGraphModCommand& get, CGraphModCommand& set) const;
  CGraphMod* XPartner() const { return m_xPartner; }
  CGraphMod* YPartner() const { return m_yPartner; }
  float XFactor() const { return m_xFactor; }
  float XOffset() const { return m_xOffset; }
  float YFactor() const { return m_yFactor; }
  float YOffset() const { return m_yOffset; }
  // The attach page's values, taken as they are.
  void TakeAttachValues(CGraphMod* xPartner, int xAxis, float xFactor, float xOffset, int xAutoPos,
                        CGraphMod* yPartner, int yAxis, float yFactor, float yOffset, int yAutoPos);

  // Read access for the pages and the derived plots.
  double XMin() const { return m_xMin; }
  double XMax() const { return m_xMax; }
  double XStep() const { return m_xStep; }
  double YMin() const { return m_yMin; }
  double YMax() const { return m_yMax; }
  double YStep() const { return m_yStep; }
  int XReversed() const { return m_xReversed; }
  int XPrefix() const { return m_xPrefix; }
  int YPrefix() const { return m_yPrefix; }
  bool XBoundsValid() const { return m_xBoundsValid != 0; }
  bool YBoundsValid() const { return m_yBoundsValid != 0; }
  double XDataMin() const { return m_xDataMin; }
  double XDataMax() const { return m_xDataMax; }
  double YDataMin() const { return m_yDataMin; }
  double YDataMax() const { return m_yDataMax; }
  // Empty until bounds have been cached, and relative to the module between EnterPlotArea and
  // LeavePlotArea.
  const CRect& CachedBounds() const { return m_bounds; }
  unsigned MarkCount() const { return m_markCount; }
  unsigned MarkCapacity() const { return m_markCapacity; }
  // Null for an index beyond the used marks, even if the pool still keeps an object there.
  const CUserLabel* Mark(unsigned i) const { return i < m_markCount ? m_marks[i] : nullptr; }
  int MaxOrderMarkerLines() const { return m_maxOrderMarkerLines; }
  COLORREF AxisColour() const { return m_axisColour; }
  COLORREF GridColour() const { return m_gridColour; }
  float AxisLineWidth() const { return m_axisLineWidth; }
  int ShowGrid() const { return m_showGrid; }
  int GridInFront() const { return m_gridInFront; }
  int ExtraXOn() const { return m_extraXOn; }
  int ExtraYOn() const { return m_extraYOn; }
  double ExtraX() const { return m_extraX; }
  double ExtraY() const { return m_extraY; }

protected:
  // Successive calls accumulate, so several curves can each enter their extent. Call
  // InvalidateXBounds first to start over.
  void SetXBounds(double lo, double hi);
  void SetYBounds(double lo, double hi);
  void InvalidateXBounds();
  void InvalidateYBounds();
  // The grid keeps ownership. Once the mark is removed, the pointer refers to an object that a
  // later mark may reuse.
  CUserLabel* SetNewMark(double value, const CString& text, int colour, double limit);
  void RemoveMark(CUserLabel* mark);
  // Resets the used count and keeps the objects for the next markers, so pointers obtained earlier
  // no longer stand for their marks.
  void RemoveAllMarks() { m_markCount = 0; }
  void LookupScaleAttachParams(int mode);
  void CallUpdateAttachedScales();
  void AutoposBelow(CGraphMod* partner);
  void AutoposRight(CGraphMod* partner);

  friend class CGScalePP;
  friend class CGScaleAttachPP;
  friend class CGGridPP;
  friend class CGTicksNLabelsPP;

private:
  // Points at the members of one axis, so that X and Y share the code of WidenBounds. The
  // autoscale flag is a plain value because it is only read.
  struct AxisBounds {
    double* dataMin;
    double* dataMax;
    int* valid;
    int* pending;
    int autoscale;
  };
  void WidenBounds(AxisBounds bounds, double lo, double hi);
  void FollowPartner(CGraphMod*& partner, int axis, int partnerAxis, float factor, float offset, int autoPos,
                     bool xSide);
  bool LivePartner(CGraphMod*& partner);
  void RefreshScalePage();
  void AfterRangeMove();
  void ClearLabelList(CObList& list);
  unsigned CountMarkerSets(const CUserLabel* mark) const;
  CString Key(const wchar_t* suffix) const;
  CRect PlotRect();
  void WidenCache(const CRect& textRect, bool left, bool top, bool right, bool bottom);
  void ClipToPlot(CDC* dc, bool plotRectOnly);

  // Plot area and cached geometry.
  int m_leftMargin = 0;
  int m_rightMargin = 0;
  int m_topMargin = 0;
  int m_bottomMargin = 0;
  // The cached area of the module, used for hit tests and repainting. Empty means not known, and
  // the users then fall back on the plain rectangle.
  CRect m_bounds;
  CSize m_plotSize;
  // True at the start, so the first request computes the size.
  bool m_plotSizeStale = true;
  bool m_inPlotArea = false;
  CPoint m_plotOrigin;  // the usable rectangle's corner, in the module

  CString m_xFormat;
  CString m_yFormat;

  CObList m_userXLabels{10};
  CObList m_userYLabels{10};
  CObList m_alternateXLabels{10};
  CObList m_alternateYLabels{10};
  // Must equal the size of the array allocated in the constructor and must not be 0, since growing
  // doubles it.
  unsigned m_markCapacity = 16;
  // The slots below this index are in use; those from here up to the capacity hold reusable
  // objects or null.
  unsigned m_markCount = 0;
  CUserLabel** m_marks;

  int m_twoDimensional = 0;
  // The setters keep the X minimum at or below the maximum; a falling axis is expressed by
  // m_xReversed instead.
  double m_xMin = 0;
  double m_xMax = 10;
  double m_xStep = 1;
  double m_extraX = 0;
  int m_xPrefix = 0;
  int m_xReversed = 0;
  CTimeFloatScaling m_xTimeScaling;
  double m_yMin = 0;
  double m_yMax = 10;
  double m_yStep = 1;
  double m_extraY = 0;
  int m_yPrefix = 0;
  int m_xAutoscale = 0;
  int m_yAutoscale = 0;
  int m_yLabelsLeft = 1;
  int m_yLabelsRight = 0;
  int m_xLabelsAbove = 0;
  int m_xLabelsBelow = 1;
  int m_showGrid = 1;
  int m_gridInFront = 0;
  int m_extraXOn = 0;
  int m_extraYOn = 0;
  int m_ticksOutward = 0;
  int m_xAxisVisible = 1;
  int m_yAxisVisible = 1;
  int m_titleFlags = 0;
  COLORREF m_axisColour = 0x808080;
  COLORREF m_labelColour = 0;
  COLORREF m_gridColour = 0xB4B4B4;
  float m_gridLineWidth = 0.03f;
  float m_axisLineWidth = 0.04f;
  // A negative length stands for ticks that point outward, see SetAxisProperties.
  float m_tickLength = 0.04f;
  CString m_xName;
  CString m_yName;
  CString m_title = L"ThePlot";
  int m_legacyFontSize = 0;
  // Zeroed here and given its face and height by the constructor; loading can replace it.
  LOGFONTW m_labelFont{};
  int m_xLabelStyle = 0;
  int m_xDecimals = 0;
  int m_yLabelStyle = 0;
  int m_yDecimals = 0;
  int m_xThinning = 0;
  int m_yThinning = 0;
  CTime m_timeOrigin;
  double m_secondsPerUnit = 3600.0;
  CString m_timeFormat = L"%H:%M";
  // Create replaces this with the project's setting if there is one.
  int m_maxOrderMarkerLines = 10;

  // The four pages exist from constructor to destructor, whether or not they are on a sheet, so
  // the methods use them without a null test.
  CGScalePP* m_scalePage = nullptr;
  CGScaleAttachPP* m_attachPage = nullptr;
  CGGridPP* m_gridPage = nullptr;
  CGTicksNLabelsPP* m_ticksPage = nullptr;

  CGraphMod* m_xPartner = nullptr;
  CGraphMod* m_yPartner = nullptr;
  float m_xOffset = 0.0f;
  float m_xFactor = 1.0f;
  float m_yOffset = 0.0f;
  float m_yFactor = 1.0f;
  int m_xPartnerAxis = 0;
  int m_yPartnerAxis = 1;
  int m_xAutoPosition = 0;
  int m_yAutoPosition = 0;

  double m_xDataMin = 0;
  double m_xDataMax = 0;
  double m_yDataMin = 0;
  double m_yDataMax = 0;
  // Zero means that m_xDataMin and m_xDataMax hold no usable range, either because nothing was
  // entered or because both are equal.
  int m_xBoundsValid = 0;
  // Set when the X bounds change or autoscaling is switched on, and cleared once DoAutoscale has
  // used the bounds.
  int m_xAutoscalePending = 0;
  int m_yBoundsValid = 0;
  int m_yAutoscalePending = 0;

  // These three start at 1 and are cleared in Create, so an export or RemoveProps before that
  // leaves the sheet alone.
  int m_ticksPageOut = 1;
  int m_scalePageOut = 1;
  int m_pagesNotSetUp = 1;
};
