// A table of text fields on a layout page: every cell is an ordinary text
// box, and the grid finds its rows and columns anew from the cells'
// positions (cells within a tolerance of one line form a row or column
// group). It inserts and deletes rows and columns with their cells,
// arranges the cells of chosen rows or columns and passes text, font,
// colour and alignment on to all cells. Below it lie three containers: the
// column groups, the row groups and the cells, drawn in that order.
#pragma once

#include <framework/FrameworkWindows.h>

#include "zandrel/tables/GTextBoxGridGroup.h"

class CGTextBoxGridPP;
class CGTextBoxGridOrdnenPP;
class CGTextBoxGridStylePP;

class ZANDREL_API CGTextBoxGrid : public CGTextBox {
  DECLARE_DYNCREATE(CGTextBoxGrid)

public:
  enum : int { kLines = 1, kHeaderLine = 2, kFirstColumnLine = 4 };

  CGTextBoxGrid();
  ~CGTextBoxGrid() override;
  CGTextBoxGrid(const CGTextBoxGrid&) = delete;
  CGTextBoxGrid& operator=(const CGTextBoxGrid&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CString ModuleName() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void DrawMe(CDC* dc) override;
  void SetTextStr(CString text) override;
  void SetTextColor(COLORREF colour) override;
  void SetTextFont(LOGFONTW font) override;
  void SetAlignment(unsigned int horizontal, unsigned int vertical) override;

  void Informieren(int mode);
  void AssertContainer();
  void UnterboxenNeuSortieren();
  void NeuAufbauen() { UnterboxenNeuSortieren(); }

  int NrZeilen();
  int NrSpalten();
  CGTextBoxGridGroup* ZeileNr(int n);
  CGTextBoxGridGroup* SpalteNr(int n);
  // Insert a row or column of new cells named after the group; false when
  // the name is taken ("Group already exists").
  bool NeueZeile(int pos, const CString& name);
  bool NeueSpalte(int pos, const CString& name);
  void ZeileLoeschen(int pos);
  void SpalteLoeschen(int pos);
  void Ausrichten(bool spalten);
  void GleicheGroesse(bool spalten);
  void MaxGroesse(bool spalten);
  void Verteilen(bool spalten);
  // Left without behaviour: the grid-line settings are kept, not drawn.
  void DrawGrid(CDC* /*dc*/) {}
  void EigenschaftenUebertragen(int /*kind*/) {}

  CGTextBoxGridPP* GridPage() const { return m_gridPage; }
  CGTextBoxGridOrdnenPP* ArrangePage() const { return m_arrangePage; }
  CGTextBoxGridStylePP* StylePage() const { return m_stylePage; }
  CGRectangle* BoxesContainer() const { return m_boxes; }
  CGRectangle* RowsContainer() const { return m_rows; }
  CGRectangle* ColumnsContainer() const { return m_columns; }

  float RowTolerance() const { return m_rowTolerance; }
  float ColumnTolerance() const { return m_columnTolerance; }
  void SetTolerances(float rows, float columns) {
    m_rowTolerance = rows;
    m_columnTolerance = columns;
  }
  int LineFlags() const { return m_lineFlags; }
  float LineWidth() const { return m_lineWidth; }
  COLORREF LineColor() const { return m_lineColor; }
  void SetLines(int flags, float width, COLORREF colour) {
    m_lineFlags = flags;
    m_lineWidth = width;
    m_lineColor = colour;
  }
  // The arrange range over the groups' list positions; to = -1 is the end.
  void SetArrangeRange(int from, int to) {
    m_arrangeFrom = from;
    m_arrangeTo = to;
  }

  // Group-list operations on a container's module list.
  static CGTextBoxGridGroup* GridGroupList_FindeGruppeNr(int nr, CModuleList& list);
  static int GridGroupList_MaxPosition(CModuleList& list);
  static void GridGroupList_Leeren(CModuleList& list);
  static void GridGroupList_Ordnen(bool byY, CModuleList& list);
  static void GridGroupList_OrdnenNr(CModuleList& list);
  void GridGroupList_Eingruppieren(CGRectangle* container, CGTextBoxGridGroup::BoxList& boxes,
                                   const wchar_t* baseName, float tolerance, int orientation);
  CGTextBoxGridGroup* GridGroupList_CreateGroup(CGRectangle* container, int counter, const CString& baseName,
                                                float tolerance);
  void GridGroupList_RemoveEmptyGroups(CGRectangle* container);
  bool GridGroupList_NeueGruppe(int pos, CGRectangle* container, float tolerance, const CString& name);
  void GridGroupList_GruppeLoeschen(int nr, CGRectangle* container);

private:
  CGRectangle* FindOrCreateContainer(const CString& instance, const wchar_t* userName);
  void AdaptSizeAndPosition();
  template <class Apply>
  void ForRange(bool spalten, Apply apply);

  CGTextBoxGridPP* m_gridPage;
  CGTextBoxGridOrdnenPP* m_arrangePage;
  CGTextBoxGridStylePP* m_stylePage;
  CGRectangle* m_boxes = nullptr;
  CGRectangle* m_rows = nullptr;
  CGRectangle* m_columns = nullptr;
  COLORREF m_lineColor = 0x808080;
  float m_lineWidth = 0.05f;
  int m_lineFlags = 0;
  float m_rowTolerance = 0.2f;
  float m_columnTolerance = 0.2f;
  int m_rowCount = 0;
  int m_columnCount = 0;
  int m_arrangeFrom = 0;
  int m_arrangeTo = -1;
};
