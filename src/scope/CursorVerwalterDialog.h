// The modeless "Data Cursor Management" window on a scope's cursor manager:
// per cursor every curve with its value there, the cursors switched on and
// off and their positions typed.
#pragma once

#include <framework/framework.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/XListCtrl.h>

class CnCursorVerwalter;
class CnScope;

class SCOPE_API CnCursorVerwalterDialog : public CDialog3d {
  DECLARE_DYNAMIC(CnCursorVerwalterDialog)

public:
  // Row data of the rows that are no curves.
  static constexpr LPARAM kPositionsZeile = 0;
  static constexpr LPARAM kSummenZeile = -5;

  CnCursorVerwalterDialog(CnScope* scope, CnCursorVerwalter* cursors, CWnd* parent);
  ~CnCursorVerwalterDialog() override;

  // Opens the window, or refreshes and raises it when it is open.
  void Show();
  void ReadCursorData();
  void RefreshLists();
  void FillList(CXListCtrl& list, const unsigned* states, const float* values, bool recolour);
  void ApplyCursorData();
  bool IstOffen() const { return m_offen; }
  // Destroys the window when it exists and clears the open flag.
  void FensterZerstoeren();

  CXListCtrl& Liste1() { return m_liste1; }
  CXListCtrl& Liste2() { return m_liste2; }
  CXListCtrl& DifferenzListe() { return m_differenz; }
  // Text colour of a curve row on the curve's colour.
  static COLORREF TextFarbe(COLORREF hintergrund);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  void OnCursorKlick();
  void OnPositionVerlassen();
  void OnFarbenAktualisieren();
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  void Freigeben();
  void SteuerelementeFreigeben();
  void SpaltenAnpassen(CXListCtrl& list);

  bool m_offen = false;
  CnCursorVerwalter* m_cursors;
  CnScope* m_scope;
  int m_cursor1 = 0;
  int m_cursor2 = 0;
  float m_x1 = 0.0f;
  float m_x2 = 0.0f;
  CXListCtrl m_liste1;
  CXListCtrl m_liste2;
  CXListCtrl m_differenz;
  CEdit m_edit1;
  CEdit m_edit2;
  CToolTipCtrl m_tooltip;
};
