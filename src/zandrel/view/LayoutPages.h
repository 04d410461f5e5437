// The layout's own property pages: the view page (zoom, grid, margins, edit
// mode, layout name) and the colours page (the global curve colour table
// with the line-width numbers, the three line widths for all curve plots,
// the graphic export format). Each holds its own copy of the values.
#pragma once

#include <framework/FrameworkWindows.h>

#include <sivrane/ColorButton.h>

class CLayoutViewContainer;

class ZANDREL_API CLayoutViewPP : public CPropertyPage {
  DECLARE_DYNAMIC(CLayoutViewPP)

public:
  CLayoutViewPP();
  ~CLayoutViewPP() override;
  CLayoutViewPP(const CLayoutViewPP&) = delete;
  CLayoutViewPP& operator=(const CLayoutViewPP&) = delete;

  // Binds the layout and copies its values.
  void Connect(CLayoutViewContainer* layout);
  void RefreshFromLayout();
  // The layout's zoom changed elsewhere.
  void ShowZoom(int zoom);
  // The grid-snapped mouse position while edit mode is on.
  void ShowPosition(float x, float y);

  int Zoom() const { return m_zoom; }
  float GridWidth() const { return m_gridWidth; }
  const CString& PositionText() const { return m_positionText; }
  const CString& TooltipText() const { return m_tooltipText; }

  BOOL OnApply() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* message) override;

protected:
  BOOL OnInitDialog() override;
  void OnZoomButton(UINT id);
  void OnEditMode();
  void OnChanged();
  DECLARE_MESSAGE_MAP()

private:
  void ShowValues();
  void ReadValues();

  CLayoutViewContainer* m_layout = nullptr;
  CToolTipCtrl m_tooltip;
  CString m_tooltipText;
  CString m_layoutName;
  int m_zoom = 100;
  float m_gridWidth = 0.1f;
  int m_marginX = 0;
  int m_marginY = 0;
  int m_editMode = 0;
  CString m_positionText = L"x/y";
  CColorButton m_autoButton;
  bool m_filling = false;
};

class ZANDREL_API CLayoutFarbenPP : public CPropertyPage {
  DECLARE_DYNAMIC(CLayoutFarbenPP)

public:
  static constexpr int kMaxColours = 100;

  CLayoutFarbenPP();
  ~CLayoutFarbenPP() override;
  CLayoutFarbenPP(const CLayoutFarbenPP&) = delete;
  CLayoutFarbenPP& operator=(const CLayoutFarbenPP&) = delete;

  void Connect(CLayoutViewContainer* layout);
  void RefreshFromLayout();

  UINT ColourCount() const { return m_count; }
  COLORREF Colour(int index) const { return m_colours[index]; }
  int LineWidthNumber(int index) const { return m_widthNumbers[index]; }
  int SelectedIndex() const { return m_selected; }
  int WidthChoice() const { return m_widthChoice; }
  bool TableChanged() const { return m_changed; }
  // The colour item's picture: its three bands within the rectangle made
  // one pixel smaller on every side.
  static void DrawColourItem(CDC* dc, CRect rect, COLORREF colour, int widthNumber);

  BOOL OnApply() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* message) override;

protected:
  BOOL OnInitDialog() override;
  void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
  void OnColourSelected();
  void OnSpin(NMHDR* header, LRESULT* result);
  void OnWidthRadio(UINT id);
  void OnSetAll();
  void OnNew();
  void OnChange();
  void OnDelete();
  void OnStandard();
  void OnChanged();
  DECLARE_MESSAGE_MAP()

private:
  void ShowWidths();
  void FillCombo();
  void Select(int index);
  void ApplyToPage();
  bool ChooseColour(int index);

  CLayoutViewContainer* m_layout = nullptr;
  int m_selected = 0;
  int m_widthChoice = 0;
  float m_widths[3] = {0.03f, 0.07f, 0.15f};
  int m_pointLimit = 4100;
  int m_exportFormat = 1;
  UINT m_count = 0;
  COLORREF m_colours[kMaxColours] = {};
  int m_widthNumbers[kMaxColours] = {};
  float m_writtenWidths[3] = {0.03f, 0.07f, 0.15f};
  bool m_changed = false;
  CToolTipCtrl m_tooltip;
  bool m_filling = false;
};
