// The "Contents" page of a table: two sliders choose a cell, whose text,
// alignment, marks and column width are shown and set by "Apply".
#pragma once

#include <framework/FrameworkWindows.h>

class CGTabelle;

class ZANDREL_API CGTabelleInhaltPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGTabelleInhaltPP)

public:
  CGTabelleInhaltPP();
  ~CGTabelleInhaltPP() override;
  CGTabelleInhaltPP(const CGTabelleInhaltPP&) = delete;
  CGTabelleInhaltPP& operator=(const CGTabelleInhaltPP&) = delete;

  void Connect(CGTabelle* table) { m_table = table; }
  int CurrentRow() const { return m_row; }
  int CurrentColumn() const { return m_column; }
  // Chooses the cell as the sliders do and shows it.
  void GotoCell(int row, int column);
  // The cell's values into the controls, and "Apply" (1111).
  void ShowCell();
  void ApplyCell();

  BOOL OnSetActive() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
  void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
  void SetSliders();
  DECLARE_MESSAGE_MAP()

private:
  CGTabelle* m_table = nullptr;
  int m_row = 0;
  int m_column = 0;
  CString m_contents;
  int m_fieldWidth = 0;
  int m_alignment = 0;
  int m_heading = 0;
  int m_marked = 0;
  int m_store = 0;
};
