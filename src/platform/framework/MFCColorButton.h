// CMFCColorButton: a button that shows a colour and, when clicked, opens a
// grid of colours below itself: the colours of a palette in a number of
// columns, optionally an automatic choice above them and a choice of any
// other colour (the system's colour dialog) below. A pick sets the button's
// colour and tells its parent with BN_CLICKED; the click that opens the
// grid does not. The cells show the colours' names (CMFCColorBar) as tips.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/CString.h"
#include "framework/Gdi.h"
#include "framework/MFCButton.h"

class CMFCColorButton;

// The open grid of a colour button: a popup window that closes when a
// colour is picked, on Escape, or when another window is activated.
class FRAMEWORK_API CMFCColorPopupMenu : public CWnd {
  DECLARE_DYNAMIC(CMFCColorPopupMenu)
public:
  int GetColorCount() const { return static_cast<int>(m_colors.size()); }
  int GetColumns() const { return m_columns; }
  int GetRows() const;
  // Client rectangles of the cell of colour i, of the automatic choice and
  // of the other-colour choice (empty when the grid has none).
  CRect GetCellRect(int index) const;
  CRect GetAutomaticRect() const { return m_rectAutomatic; }
  CRect GetOtherRect() const { return m_rectOther; }

  INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const override;

protected:
  friend class CMFCColorButton;
  explicit CMFCColorPopupMenu(CMFCColorButton* pButton);
  BOOL Open(CPoint topLeft);
  void PostNcDestroy() override;

  void OnPaint();
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

private:
  // What lies at a point: a colour index, kAutomatic, kOther or kNothing.
  enum : int { kNothing = -3, kAutomatic = -2, kOther = -1 };
  int HitTest(CPoint point) const;
  void Layout();
  void Pick(int choice);

  CMFCColorButton* m_pButton;
  std::vector<COLORREF> m_colors;
  int m_columns;
  CRect m_rectAutomatic;
  CRect m_rectOther;
  CRect m_rectCells;
  int m_hot = kNothing;
  mutable CString m_tipText;
  bool m_bClosing = false;
};

class FRAMEWORK_API CMFCColorButton : public CMFCButton {
  DECLARE_DYNAMIC(CMFCColorButton)
public:
  CMFCColorButton();
  ~CMFCColorButton() override;

  // The grid's colours: those of the palette, in its order.
  void SetPalette(CPalette* pPalette);
  void SetColumnsNumber(int nColumns);
  // (COLORREF)-1 chooses the automatic colour.
  void SetColor(COLORREF color);
  // The chosen colour; (COLORREF)-1 while the automatic choice is active.
  COLORREF GetColor() const { return m_bAutomatic ? static_cast<COLORREF>(-1) : m_color; }
  void EnableAutomaticButton(LPCWSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable = TRUE);
  COLORREF GetAutomaticColor() const { return m_colorAutomatic; }
  // The other-colour choice opens the system's colour dialog
  // (bAltColorDlg is accepted for callers and means the same).
  void EnableOtherButton(LPCWSTR lpszLabel, BOOL bAltColorDlg = TRUE, BOOL bEnable = TRUE);

  // The grid while it is open, else null.
  CMFCColorPopupMenu* GetPopup() const { return m_pPopup; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
  friend class CMFCColorPopupMenu;
  BOOL OnClicked();
  void OnDestroy();
  // A choice of the grid: a colour, the automatic one or another colour.
  void OnPicked(bool automatic, bool other, COLORREF color);

  DECLARE_MESSAGE_MAP()

private:
  std::vector<COLORREF> m_colors;
  int m_columns = 8;
  COLORREF m_color = static_cast<COLORREF>(-1);
  COLORREF m_colorAutomatic = RGB(0, 0, 0);
  BOOL m_bAutomatic = FALSE;
  BOOL m_bAutomaticEnabled = FALSE;
  BOOL m_bOtherEnabled = FALSE;
  CString m_strAutomatic;
  CString m_strOther;
  CMFCColorPopupMenu* m_pPopup = nullptr;
  bool m_bNotifying = false;
};
