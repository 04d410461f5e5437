// The frame page: frame width, inner border and frame colour of a frame
// module. It holds its own copy; Apply hands changed values to the module.
#pragma once

#include <framework/FrameworkWindows.h>

class CGFrame;

class ZANDREL_API CGFramePP : public CPropertyPage {
  DECLARE_DYNAMIC(CGFramePP)

public:
  CGFramePP();
  ~CGFramePP() override;
  CGFramePP(const CGFramePP&) = delete;
  CGFramePP& operator=(const CGFramePP&) = delete;

  void Connect(CGFrame* frame) { m_frame = frame; }
  CGFrame* Frame() const { return m_frame; }
  void RefreshFromFrame();

  // The module's changes that the page shows.
  void SetFrameWidthValue(float width);
  void SetBorderValue(float border);
  void SetColorValue(COLORREF color);

  COLORREF PageColor() const { return m_color; }
  const CString& WidthText() const { return m_widthText; }
  const CString& BorderText() const { return m_borderText; }

  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnChangeColor();
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  CGFrame* m_frame = nullptr;
  float m_width = 0;
  CString m_widthText;
  float m_border = 0;
  CString m_borderText;
  COLORREF m_color = 0;
  CBrush m_swatchBrush;
};
