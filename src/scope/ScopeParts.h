// The windows and objects a scope owns besides its panes: the scale areas,
// the button row, the legends, the settings sheet, the curve info dialog and
// the cursor manager. So far they hold their place in the layout and their
// state; their drawing and dialogs come later.
#pragma once

#include <framework/framework.h>

#include <cstdint>

class CnScope;

// A child window of the scope's parent that the scope moves and shows.
class SCOPE_API CnScopeTeilWnd : public CWnd {
  DECLARE_DYNAMIC(CnScopeTeilWnd)

public:
  ~CnScopeTeilWnd() override;
  BOOL Erzeugen(CWnd* parent, const CRect& rect, UINT id);
  void Bewegen(const CRect& rect);
  void Zeigen(bool an);
};

class SCOPE_API CnScaleArea : public CnScopeTeilWnd {
  DECLARE_DYNAMIC(CnScaleArea)

public:
  // Axis kinds: 0 x, 1 y, 2 z.
  CnScaleArea(CnScope* scope, int achse) : m_scope(scope), m_achse(achse) {}
  int Achse() const { return m_achse; }
  void BeschriftungAktualisieren() { ++m_aktualisiert; }
  int Aktualisierungen() const { return m_aktualisiert; }

private:
  CnScope* m_scope;
  int m_achse;
  int m_aktualisiert = 0;
};

class SCOPE_API CnScaleButtonArea : public CnScopeTeilWnd {
  DECLARE_DYNAMIC(CnScaleButtonArea)

public:
  explicit CnScaleButtonArea(CnScope* scope) : m_scope(scope) {}
  // Arranges the buttons in the rectangle and refreshes their states.
  void Anordnen(const CRect& rect) { Bewegen(rect); }
  void MerkenAnzeigen(bool gemerkt) { m_gemerkt = gemerkt; }
  bool Gemerkt() const { return m_gemerkt; }
  void ButtonsAktualisieren() {}

private:
  CnScope* m_scope;
  bool m_gemerkt = false;
};

class SCOPE_API CnLegende : public CnScopeTeilWnd {
  DECLARE_DYNAMIC(CnLegende)

public:
  CnLegende(CnScope* scope, int pane) : m_scope(scope), m_pane(pane) {}
  BOOL Create(CWnd* parent, const CRect& rect) { return Erzeugen(parent, rect, 400 + m_pane); }
  // Re-reads the curves of its pane.
  void Aktualisieren() {}
  int BenoetigteHoehe() const { return 0; }
  int Pane() const { return m_pane; }

private:
  CnScope* m_scope;
  int m_pane;
};

class SCOPE_API CnScopePropertySheet {
public:
  CnScopePropertySheet(CnScope* scope, const CString& caption) : m_scope(scope), m_caption(caption) {}
  const CString& Caption() const { return m_caption; }
  bool IstOffen() const { return m_offen; }
  // Re-reads the scope into every page when the sheet is open.
  void Auffrischen() {
    if (m_offen)
      ++m_auffrischungen;
  }
  int Auffrischungen() const { return m_auffrischungen; }
  void Oeffnen(CWnd* /*parent*/) {}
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

private:
  CnScope* m_scope;
};

class SCOPE_API CnCursorVerwalter {
public:
  explicit CnCursorVerwalter(CnScope* scope);
  // Refreshes the readouts after curves changed (−1: all curves).
  void KurveMelden(std::int64_t id) {
    m_gemeldet = id;
    ++m_meldungen;
  }
  std::int64_t ZuletztGemeldet() const { return m_gemeldet; }
  int Meldungen() const { return m_meldungen; }
  void DatenDialogZeigen() {}
  bool DialogSichtbar() const { return false; }
  void FensterZerstoeren() {}

private:
  CnScope* m_scope;
  std::int64_t m_gemeldet = 0;
  int m_meldungen = 0;
};
