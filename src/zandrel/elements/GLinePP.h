// The line page: width, colour and which of the six lines a line element
// draws. It holds its own copy; Apply hands the values to the module.
#pragma once

#include <framework/FrameworkWindows.h>

class CGLine;

class ZANDREL_API CGLinePP : public CPropertyPage {
  DECLARE_DYNAMIC(CGLinePP)

public:
  CGLinePP();
  ~CGLinePP() override;
  CGLinePP(const CGLinePP&) = delete;
  CGLinePP& operator=(const CGLinePP&) = delete;

  void Connect(CGLine* line) { m_line = line; }
  void RefreshFromLine();

  // The module's changes that the page shows.
  void SetWidthValue(float width);
  void SetColorValue(COLORREF color);

  float PageWidth() const { return m_width; }
  COLORREF PageColor() const { return m_color; }
  // The line set the six checks stand for.
  unsigned int CheckedLines() const;

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnChangeColor();
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  CGLine* m_line = nullptr;
  float m_width = 0.03f;
  COLORREF m_color = 0;
  // Diagonal top left to bottom right, diagonal bottom left to top right,
  // left, top, right, bottom.
  int m_checks[6] = {};
  HICON m_icons[6] = {};
  CBrush m_swatchBrush;
};
