// The line element: up to six straight lines along the edges and diagonals
// of its rectangle (a ruler, a box outline, a cross). Its two keys carry no
// instance name: every line of a layout shares them, as the layout files
// already store them.
#pragma once

#include <framework/FrameworkWindows.h>

#include "zandrel/GRectangle.h"

class CGLinePP;

class ZANDREL_API CGLine : public CGRectangle {
  DECLARE_DYNCREATE(CGLine)

public:
  // The bits of the line set, in drawing order.
  enum : unsigned int {
    TopEdge = 1,
    BottomEdge = 2,
    LeftEdge = 4,
    RightEdge = 8,
    FallingDiagonal = 16,  // top left to bottom right
    RisingDiagonal = 32,   // bottom left to top right
  };

  CGLine();
  ~CGLine() override;
  CGLine(const CGLine&) = delete;
  CGLine& operator=(const CGLine&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  CString ModuleName() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  void Invalidate(int erase) override;
  void DrawMe(CDC* dc) override;

  void LookupParams(int mode);

  COLORREF LineColor() const { return m_lineColor; }
  float LineWidth() const { return m_lineWidth; }
  unsigned int LineSet() const { return m_lineSet; }
  // Neither redraws nor marks the layout modified: the report code sets
  // both before it draws.
  void SetLineColor(COLORREF color);
  void SetLineWidth(float width);
  void SetLineSet(unsigned int lines) { m_lineSet = lines; }
  // The page's values, taken as they are.
  void TakePageValues(float width, COLORREF color, unsigned int lines) {
    m_lineWidth = width;
    m_lineColor = color;
    m_lineSet = lines;
  }

  CGLinePP* LinePage() const { return m_linePage; }

private:
  CGLinePP* m_linePage;
  COLORREF m_lineColor = 0;
  float m_lineWidth = 0.03f;
  unsigned int m_lineSet = FallingDiagonal;
};
