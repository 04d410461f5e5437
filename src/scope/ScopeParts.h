// The windows and objects a scope owns besides its panes, scale areas and
// legends: the button row, the settings sheet, the curve info dialog and the
// cursor manager. So far they hold their place in the layout and their
// state; their drawing and dialogs come later.
#pragma once

#include <framework/framework.h>

#include <cstdint>

class CnLegende;
class CnScope;
class CResourceSea;
class CVisDataItem;

// A child window of the scope's parent that the scope moves and shows.
class SCOPE_API CnScopeTeilWnd : public CWnd {
  DECLARE_DYNAMIC(CnScopeTeilWnd)

public:
  ~CnScopeTeilWnd() override;
  // A "STATIC" child: it lets the mouse through to the host (hit test
  // transparent), which forwards it.
  BOOL StaticErzeugen(CWnd* parent, const CRect& rect, UINT id, bool sichtbar);
  BOOL Erzeugen(CWnd* parent, const CRect& rect, UINT id);
  void Bewegen(const CRect& rect);
  void Zeigen(bool an);

protected:
  // Hands a message of this window to its tooltip control, when it exists.
  void TooltipWeitergeben(CToolTipCtrl& tooltip, UINT message, WPARAM wParam, LPARAM lParam);
};

class SCOPE_API CnScaleButtonArea : public CnScopeTeilWnd {
  DECLARE_DYNAMIC(CnScaleButtonArea)

public:
  explicit CnScaleButtonArea(CnScope* scope) : m_scope(scope) {}
  BOOL Create(CWnd* parent, const CRect& rect) { return StaticErzeugen(parent, rect, 400, true); }
  // Arranges the buttons in the rectangle and refreshes their states.
  void Anordnen(const CRect& rect) { Bewegen(rect); }
  // Enables the recall button when the scope holds a remembered scaling.
  void MerkenAnzeigen();
  bool Gemerkt() const { return m_gemerkt; }
  void ButtonsAktualisieren() {}

private:
  CnScope* m_scope;
  bool m_gemerkt = false;
};

class SCOPE_API CnScopePropertySheet {
public:
  CnScopePropertySheet(CnScope* scope, const CString& caption) : m_scope(scope), m_caption(caption) {}
  const CString& Caption() const { return m_caption; }
  bool IstOffen() const { return m_offen; }
  // Re-reads the scope into every page when the sheet is open.
  void UpdatePages() {
    if (m_offen)
      ++m_auffrischungen;
  }
  int Auffrischungen() const { return m_auffrischungen; }
  // Brings an open sheet to the top or opens it.
  void Display(CWnd* /*parent*/) {}
  void Schliessen() { m_offen = false; }

private:
  CnScope* m_scope;
  CString m_caption;
  bool m_offen = false;
  int m_auffrischungen = 0;
};

class SCOPE_API CnKurvenInfoDialog {
public:
  explicit CnKurvenInfoDialog(CnScope* scope) : m_scope(scope) {}
  // Takes the curve and shows the dialog.
  void KurveZeigen(int id, const CVisDataItem* item, const CString& name) {
    m_id = id;
    m_item = item;
    m_name = name;
    m_gezeigt = true;
  }
  bool Gezeigt() const { return m_gezeigt; }
  int KurvenId() const { return m_id; }
  const CVisDataItem* Item() const { return m_item; }

private:
  CnScope* m_scope;
  int m_id = -1;
  const CVisDataItem* m_item = nullptr;
  CString m_name;
  bool m_gezeigt = false;
};

// The data cursors, the horizontal cursor and the readings of every curve at
// them; the scope's cursor data record points into its arrays.
class SCOPE_API CnCursorVerwalter {
public:
  static constexpr int kKurvenIds = 120;

  explicit CnCursorVerwalter(CnScope* scope);
  CnCursorVerwalter(const CnCursorVerwalter&) = delete;
  CnCursorVerwalter& operator=(const CnCursorVerwalter&) = delete;

  // Evaluates the curves at the cursors (−1 or any id below 1: all).
  void CursorAuswerten(std::int64_t id) {
    m_ausgewertet = id;
    ++m_auswertungen;
  }
  void CursorSetzen(unsigned cursor, float x, bool an);
  void HorizontalCursorSetzen(float y, bool an);
  unsigned AktiveCursorZaehlen();
  // Number of cursors on plus the number of tasks read.
  int AufgabenLesen(CResourceSea* /*sea*/, const wchar_t* /*praefix*/) { return 0; }
  void AufgabenSchreiben(CResourceSea* /*sea*/, const wchar_t* /*praefix*/) {}
  void DatenDialogZeigen() {}
  bool DialogSichtbar() const { return false; }
  void FensterZerstoeren() {}

  bool CursorAn(unsigned cursor) const { return cursor < 2 && m_an[cursor]; }
  float CursorX(unsigned cursor) const { return cursor < 2 ? m_x[cursor] : 0.0f; }
  float HorizontalY() const { return m_horizontalY; }
  int HorizontalPane() const { return m_horizontalPane; }
  void HorizontalPaneSetzen(int pane) { m_horizontalPane = pane; }
  std::int64_t ZuletztAusgewertet() const { return m_ausgewertet; }
  int Auswertungen() const { return m_auswertungen; }

private:
  bool m_an[2] = {false, false};
  float m_x[2] = {0.0f, 0.0f};
  COLORREF m_farbe[2] = {RGB(255, 200, 100), RGB(200, 255, 100)};
  unsigned m_aktiv = 0;
  float m_horizontalY = 0.0f;
  int m_horizontalPane = -1;
  COLORREF m_horizontalFarbe = RGB(100, 220, 230);
  float m_werte[5][kKurvenIds] = {};
  unsigned m_zustaende[5][kKurvenIds] = {};
  float* m_differenz = m_werte[2];
  float* m_minimum = m_werte[3];
  float* m_maximum = m_werte[4];
  CnScope* m_scope;
  std::int64_t m_ausgewertet = 0;
  int m_auswertungen = 0;
};
