// The table of a layout page: rows of equal height and columns of relative
// widths, filled with text entries that may be headings, highlighted,
// multi-line and aligned. Entries marked for storing live in the layout's
// sea; its form, colours and fonts are set on the "Table" page, its cells
// typed in on the "Contents" page.
#pragma once

#include <framework/FrameworkWindows.h>

#include "zandrel/GFrame.h"
#include "zandrel/tables/GTabellenEintrag.h"

class CGTabellenPP;
class CGTabelleInhaltPP;

class ZANDREL_API CGTabelle : public CGFrame {
  DECLARE_DYNCREATE(CGTabelle)

public:
  // Relative widths are kept for this many columns; every further column
  // has the width of the last one.
  static constexpr int kWidths = 21;
  enum : int { kInnerLines = 1, kHeadingLine = 2, kFirstColumnLine = 4 };

  CGTabelle();
  ~CGTabelle() override;
  CGTabelle(const CGTabelle&) = delete;
  CGTabelle& operator=(const CGTabelle&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void LoadSettings(CResourceSea* sea) override;
  void Save() override;
  void RemoveParams() override;
  void DrawMe(CDC* dc) override;

  virtual void LookupParams(int mode);

  int NrZeilen() const { return m_rows; }
  int NrSpalten() const { return m_columns; }
  int* Breiten() { return m_widths; }
  const float* NormierteBreiten() const { return m_normalised; }
  CObList& Inhalt() { return m_entries; }

  CGTabellenEintrag* NeuerEintrag();
  CGTabellenEintrag* TabellenEintrag(int row, int column, int create);
  CGTabellenEintrag* FindeEintrag(int row, int column);
  void ZeileLeeren(int row, int fromColumn);
  void SpalteLeeren(int column, int fromRow);
  void InhaltLeeren();
  void BreitenNormalisieren();

  // The stored width of a column: columns from the 22nd on take the 21st.
  int SpaltenBreite(int column) const { return m_widths[WidthIndex(column)]; }
  void SetSpaltenBreite(int column, int width) { m_widths[WidthIndex(column)] = width; }
  // The sum of the normalised widths of the columns before the column.
  double NormierteSpaltenPosition(long long column) const;

  // The table page's values.
  int GridFlags() const { return m_gridFlags; }
  const LOGFONTW& NormalFont() const { return m_normalFont; }
  const LOGFONTW& HeaderFont() const { return m_headerFont; }
  COLORREF TextColor() const { return m_textColor; }
  COLORREF GridColor() const { return m_gridColor; }
  COLORREF MarkColor() const { return m_markColor; }
  float GridLineWidth() const { return m_gridLineWidth; }
  void SetForm(int rows, int columns) {
    m_rows = rows;
    m_columns = columns;
  }
  void SetGridFlags(int flags) { m_gridFlags = flags; }
  void SetFonts(const LOGFONTW& normal, const LOGFONTW& heading) {
    m_normalFont = normal;
    m_headerFont = heading;
  }
  void SetColors(COLORREF text, COLORREF grid, COLORREF mark) {
    m_textColor = text;
    m_gridColor = grid;
    m_markColor = mark;
  }
  void SetGridLineWidth(float width) { m_gridLineWidth = width; }

  CGTabellenPP* TablePage() const { return m_tablePage; }
  CGTabelleInhaltPP* ContentsPage() const { return m_contentsPage; }

private:
  static int WidthIndex(int column) { return column < 0 ? 0 : (column >= kWidths ? kWidths - 1 : column); }
  void LookupContents(int mode);
  void DrawContents(CDC* dc);
  void DrawGrid(CDC* dc);

  int m_columns = 4;
  int m_rows = 4;
  int m_gridFlags = 7;
  LOGFONTW m_normalFont{};
  LOGFONTW m_headerFont{};
  COLORREF m_textColor = 0;
  COLORREF m_gridColor = 0x808080;
  COLORREF m_markColor = 0xFF00FF;
  float m_gridLineWidth = 0.05f;
  int m_widths[kWidths] = {};
  float m_normalised[kWidths] = {};
  CObList m_entries;
  CGTabellenPP* m_tablePage;
  CGTabelleInhaltPP* m_contentsPage;
  float m_columnUnit = 0;
  float m_rowUnit = 0;
  int m_rowHeight = 0;
  int m_lineWidth = 0;
};
