// The layout view: the scroll view in a layout's frame. It maps the page to
// the screen at the layout's zoom (or fitted), to the printer at the print
// scale, draws the page with its paper shadow, prints one or several
// sheets, and turns mouse, keys and the context menu into calls on the
// modules under the mouse. In edit mode a tracker moves and resizes one
// module at a time on the layout's grid.
#pragma once

#include <framework/FrameworkWindows.h>

class CGRectangle;
class CGraphMod;
class CLayoutViewContainer;

// The printer's mapping of a page at a print scale: the viewport's extent
// and origin from the device's viewport extent.
struct CLayoutPrintMapping {
  CSize extent;
  CPoint origin;
  bool shifted = false;  // whether the origin is set (scale not 100 %)
};

class ZANDREL_API CLayoutView : public CScrollView {
  DECLARE_DYNCREATE(CLayoutView)

public:
  // The context menu's commands.
  enum : UINT {
    kProperties = 32771,
    kPrintView = 32772,
    kLayout = 32773,
    kSpecial = 32774,
    kAutoPrint = 32775,
    kNewModule = 32777,
    kDeleteModule = 32778,
    kMoveResize = 32779,
    kDuplicate = 32781,
    kChangeOrder = 32782,
    kUndoMove = 32787,
    kExportFile = 32789,
    kExportClipboard = 32790,
    kExportHtml = 32792,
  };

  CLayoutView();
  ~CLayoutView() override;

  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC* dc) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

  virtual void InvalidateRect(const RECT* logicalRect, BOOL erase);
  virtual void Invalidate(BOOL erase);

  void ConnectToContainer(CLayoutViewContainer* layout) { m_layout = layout; }
  CLayoutViewContainer* Layout() const { return m_layout; }
  void UpdateView() { OnUpdate(nullptr, 0, nullptr); }
  void ZoomInOut(int direction);
  bool CanZoomInOut(int direction) const;
  void DirektDrucken(int direct);
  CPoint PunktUmrechnen(CPoint point, bool toLogical);
  float Point2cm(int logical) const;
  // The grid rule alone: round(logical / (grid · 100)) · grid, rounding
  // half away from zero for values of 1 and more and of 0 and less.
  static float SnapToGrid(int logical, float grid);
  void GraphmodMarkieren(const CGRectangle* module, bool withChildren);
  void TrackerLoeschen();
  void TrackerNeuePosition(CRect& oldArea, CGRectangle* module);
  bool ObjectLeaves(const CGRectangle* module);
  void OnMouseMove(UINT flags, CPoint point);

  // The printer's mapping of a viewport extent (device units, y negative)
  // at a print scale in percent.
  static CLayoutPrintMapping PrinterMapping(CSize viewportExtent, int printScalePercent);
  // 300 / q, q the print quality in dots per inch: the settings' print
  // quality when positive, else their y resolution when positive, else the
  // printer context's LOGPIXELSY, else 300.
  static float PrintResolutionScale(const DEVMODEW* settings, HDC printer);

  // The context menu made ready for the module under the context point
  // (null: the page's menu); the caller owns the menu.
  bool PrepareContextMenu(CMenu& menu, CGRectangle* module);
  CMenu* ContextPopup(CMenu& menu) { return menu.GetSubMenu(0); }
  // Runs a command of the context menu on the module under the context point.
  void OnContextCommand(UINT id);

  // State, for the frame's users and the tests.
  const CRectTracker& Tracker() const { return m_tracker; }
  CGRectangle* TrackedModule() const { return m_tracked; }
  CGRectangle* ModuleUnderMouse() const { return m_underMouse; }
  CPoint ContextPoint() const { return m_contextPoint; }
  float PrintResolution() const { return m_printResolutionScale; }
  bool IsPreview() const { return m_bPreview; }
  // The resource id of the cursor the view set last (0: none of its own).
  UINT LastCursorId() const { return m_lastCursorId; }
  // The scroll sizes OnUpdate set last, in logical units (zero when fitted).
  CSize ScrollTotal() const { return m_scrollTotal; }
  CSize ScrollPage() const { return m_scrollPage; }
  CSize ScrollLine() const { return m_scrollLine; }
  // Whether the last drawing gave the GDI+ part a page unit and scale.
  bool LastDrawScaled() const { return m_lastDrawScaled; }

protected:
  int OnCreate(LPCREATESTRUCT createStruct);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  void OnFilePrintWithDialog();
  void OnFilePrintPreviewCommand();

  DECLARE_MESSAGE_MAP()

private:
  CPoint ToLogical(CPoint device);
  // The module's bounding rectangle in device units of the view.
  CRect DeviceBounds(CGRectangle* module, bool withChildren);
  HCURSOR ShowCursorFromResource(UINT id);
  void ModulesAt(CPoint logical, CObList& out);
  void ChangeOrder();
  void ApplyOrder(int operation, CGraphMod* a, CGraphMod* b);

  CLayoutViewContainer* m_layout = nullptr;
  CPoint m_contextPoint;
  CRectTracker m_tracker;
  CGRectangle* m_tracked = nullptr;
  CGRectangle* m_underMouse = nullptr;
  int m_directPrinting = 0;
  HCURSOR m_savedCursor = nullptr;
  float m_printResolutionScale = 1.0f;
  float m_printPageScale = 1.0f;
  bool m_bPreview = false;
  UINT m_lastCursorId = 0;
  CSize m_scrollTotal;
  CSize m_scrollPage;
  CSize m_scrollLine;
  bool m_lastDrawScaled = false;
};
