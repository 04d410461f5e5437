// The pages of the text-box grid (grid, arrange, style), the group page and
// the dialog naming a new row or column. Their templates are German only;
// captions and tooltips come from the string table.
#pragma once

#include <framework/FrameworkWindows.h>

#include <functional>

#include "sivrane/Dialog3d.h"

// These two names are only used in pointers and in a member-pointer type here, so forward
// declarations are enough; a source that calls through the pointers needs the full classes.
class CGTextBoxGrid;
class CGTextBoxGridGroup;

// The tooltips of a page: activated when it opens, every message relayed.
class ZANDREL_API CGridPageTips {
public:
  // An array of pairs arrives as a plain pointer and loses its length, so count must be the number
  // of pairs, not of single values.
  void Make(CWnd& page, const UINT (*tools)[2], int count);
  void Relay(MSG* message);

private:
  // The destructor of CToolTipCtrl destroys its window, so the control has to be a member that
  // lives as long as the page, not a local of Make.
  CToolTipCtrl m_tips;
};

class ZANDREL_API CGTextBoxGridPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGTextBoxGridPP)

public:
  CGTextBoxGridPP();
  ~CGTextBoxGridPP() override;
  CGTextBoxGridPP(const CGTextBoxGridPP&) = delete;
  CGTextBoxGridPP& operator=(const CGTextBoxGridPP&) = delete;

  // Stores a bare pointer without taking ownership: the grid has to outlive its use by the page.
  void Connect(CGTextBoxGrid* grid) { m_grid = grid; }
  // The counts of the grid's last re-sort.
  void ShowCounts(int rows, int columns);
  // Asks for the new cells' name; empty when cancelled. Replaceable for
  // tests.
  std::function<CString()> m_askName;

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  // This hook sees messages before they are dispatched, including mouse messages meant for child
  // controls, which the page's own handlers do not receive.
  BOOL PreTranslateMessage(MSG* message) override;
  void OnResort();
  void OnNewColumn();
  void OnDeleteColumn();
  void OnNewRow();
  void OnDeleteRow();

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  // Anything callable without arguments fits, so a lambda can carry a position or a name in its
  // captures.
  void Run(const std::function<void()>& action);
  DECLARE_MESSAGE_MAP()

private:
  CGTextBoxGrid* m_grid = nullptr;
  int m_rows = 0;
  int m_columns = 0;
  float m_rowTolerance = 0.2f;
  float m_columnTolerance = 0.2f;
  int m_columnPosition = -1;
  int m_rowPosition = -1;
  CGridPageTips m_tips;
  // A bare HICON releases nothing by itself, so an icon that is not shared has to be destroyed
  // explicitly. The deleted copy operations keep two pages from holding the same handles.
  HICON m_newIcon = nullptr;
  HICON m_deleteIcon = nullptr;
};

class ZANDREL_API CGTextBoxGridOrdnenPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGTextBoxGridOrdnenPP)

public:
  CGTextBoxGridOrdnenPP();
  ~CGTextBoxGridOrdnenPP() override;
  CGTextBoxGridOrdnenPP(const CGTextBoxGridOrdnenPP&) = delete;
  CGTextBoxGridOrdnenPP& operator=(const CGTextBoxGridOrdnenPP&) = delete;

  void Connect(CGTextBoxGrid* grid) { m_grid = grid; }
  int Kind() const { return m_kind; }
  int From() const { return m_from; }
  int To() const { return m_to; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL PreTranslateMessage(MSG* message) override;
  void OnAlign();
  void OnEqualSize();
  void OnDistribute();
  void OnMaxSize();

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  // The operation must be a member of the grid that takes one bool and returns nothing; calling it
  // through the pointer needs a connected grid.
  void Run(bool distribute, void (CGTextBoxGrid::*operation)(bool));
  DECLARE_MESSAGE_MAP()

private:
  CGTextBoxGrid* m_grid = nullptr;
  int m_kind = -1;
  // The initial pair is 0 and -1, so the end lies before the start until other values are set;
  // readers of From() and To() have to expect that.
  int m_from = 0;
  int m_to = -1;
  CGridPageTips m_tips;
};

class ZANDREL_API CGTextBoxGridStylePP : public CPropertyPage {
  DECLARE_DYNAMIC(CGTextBoxGridStylePP)

public:
  CGTextBoxGridStylePP();
  ~CGTextBoxGridStylePP() override;
  CGTextBoxGridStylePP(const CGTextBoxGridStylePP&) = delete;
  CGTextBoxGridStylePP& operator=(const CGTextBoxGridStylePP&) = delete;

  void Connect(CGTextBoxGrid* grid);
  void RefreshFromGrid();
  COLORREF PageColor() const { return m_color; }
  // Changes the member alone: neither the swatch brush nor the grid is touched by this call.
  void SetPageColor(COLORREF colour) { m_color = colour; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* message) override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  // The handlers pass 1, 2, 4 and 8, one bit each, so the kinds remain distinct even when
  // combined: 5 could only be font and text colour.
  void Transfer(int kind);
  void OnFont() { Transfer(1); }
  void OnAlignment() { Transfer(2); }
  void OnTextColour() { Transfer(4); }
  void OnBackColour() { Transfer(8); }
  void OnChanged();
  void OnColour();
  // Windows paints with the returned brush after the handler has ended, so it must belong to
  // something longer lived than a local CBrush.
  HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
  DECLARE_MESSAGE_MAP()

private:
  CGTextBoxGrid* m_grid = nullptr;
  COLORREF m_color = 0x808080;
  float m_width = 0.05f;
  int m_lines = 0;
  int m_headerLine = 0;
  int m_firstColumnLine = 0;
  CBrush m_swatch;
  CGridPageTips m_tips;
};

class ZANDREL_API CGTextBoxGridGroupPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGTextBoxGridGroupPP)

public:
  CGTextBoxGridGroupPP();
  ~CGTextBoxGridGroupPP() override;
  CGTextBoxGridGroupPP(const CGTextBoxGridGroupPP&) = delete;
  CGTextBoxGridGroupPP& operator=(const CGTextBoxGridGroupPP&) = delete;

  // Only stores the pointer; the fields keep their old values until Refresh is called.
  void Connect(CGTextBoxGridGroup* group) { m_group = group; }
  // The fields from the group, into the controls when the window exists.
  void Refresh();

  BOOL OnSetActive() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void Run(const std::function<void()>& action);
  void OnRebuild();
  void OnAlign();
  void OnEqualSize();
  void OnDistribute();
  void OnMaxSize();
  void OnFirstHalf();
  void OnSecondHalf();
  DECLARE_MESSAGE_MAP()

private:
  CGTextBoxGridGroup* m_group = nullptr;
  int m_orientation = 1;
  int m_number = 0;
  int m_count = 0;
  float m_tolerance = 0;
  int m_from = 0;
  int m_to = -1;
};

class ZANDREL_API CTextGridGruppeNeuDialog : public CDialog3d {
public:
  explicit CTextGridGruppeNeuDialog(CWnd* parent = nullptr);
  // The reference points into the dialog, so a caller that needs the name after the dialog is gone
  // has to copy it.
  const CString& Name() const { return m_name; }

  BOOL OnInitDialog() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;

private:
  CString m_name = L"NewGroup";
};
