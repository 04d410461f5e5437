// The "Table" page of a table: rows, columns, colours, the two fonts and the
// grid lines. It holds its own copy; Apply hands it to the table when rows
// and columns are at least 1.
#pragma once

#include <framework/FrameworkWindows.h>

class CGTabelle;

class ZANDREL_API CGTabellenPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGTabellenPP)

public:
  CGTabellenPP();
  ~CGTabellenPP() override;
  CGTabellenPP(const CGTabellenPP&) = delete;
  CGTabellenPP& operator=(const CGTabellenPP&) = delete;

  void Connect(CGTabelle* table) { m_table = table; }
  void RefreshFromTable();

  int PageRows() const { return m_rows; }
  int PageColumns() const { return m_columns; }
  COLORREF PageGridColor() const { return m_gridColor; }
  COLORREF PageTextColor() const { return m_textColor; }
  COLORREF PageMarkColor() const { return m_markColor; }

  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnTextColor();
  void OnGridColor();
  void OnMarkColor();
  void OnNormalFont();
  void OnHeadingFont();
  void ChooseFont(LOGFONTW& font);
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  CGTabelle* m_table = nullptr;
  int m_rows = 4;
  int m_columns = 4;
  int m_drawGrid = 0;
  int m_separateHeadline = 0;
  int m_separateFirstColumn = 0;
  float m_lineWidth = 0;
  COLORREF m_gridColor = 0;
  COLORREF m_textColor = 0;
  COLORREF m_markColor = 0;
  LOGFONTW m_normalFont{};
  LOGFONTW m_headingFont{};
  CBrush m_gridBrush;
  CBrush m_textBrush;
  CBrush m_markBrush;
};
