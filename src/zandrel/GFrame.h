// The frame element: a rectangle with a drawn frame line and an inner
// border, base of nearly every further graphic module. Derived modules draw
// their content into its usable rectangle after the frame has drawn
// background and line.
#pragma once

#include <framework/FrameworkWindows.h>

#include "zandrel/GRectangle.h"

class CGFramePP;

class ZANDREL_API CGFrame : public CGRectangle {
  DECLARE_DYNCREATE(CGFrame)

public:
  CGFrame();
  ~CGFrame() override;
  CGFrame(const CGFrame&) = delete;
  CGFrame& operator=(const CGFrame&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  CString ModuleName() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  CRect GetUsableRect() override;
  CRect BoundingRect(bool withChildren) override;

  void LookupParams(int mode);

  // Layout units; the setters mark the layout modified and do not redraw.
  float FrameWidth() const { return m_frameWidth; }
  float Border() const { return m_border; }
  COLORREF FrameColor() const { return m_frameColor; }
  void SetFrameWidth(float width);
  void SetBorder(float border);
  void SetFrameColor(COLORREF color);
  // The page's three values, taken as they are.
  void TakePageValues(float width, float border, COLORREF color) {
    m_frameWidth = width;
    m_border = border;
    m_frameColor = color;
  }

  CGFramePP* FramePage() const { return m_framePage; }

private:
  float m_frameWidth = 0;
  float m_border = 0;
  COLORREF m_frameColor = 0;
  CGFramePP* m_framePage;
};
