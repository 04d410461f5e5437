// The data cursors of a scope: two vertical cursors and a horizontal one,
// the readings of every curve at them (value, difference, minimum and
// maximum between the cursors) and the cursor tasks, named positions or
// intervals read from the configuration whose values the panes print.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <vector>

class CnCursorVerwalterDialog;
class CnScope;
class CResourceSea;
class CVisDataItem;

// One cursor task. Plain value: assigning copies every field.
struct SCOPE_API CursorAufgabe {
  // Index in "PXSRA": position, maximum, sum, root mean square, average.
  enum Methode : unsigned { P = 0, X = 1, S = 2, R = 3, A = 4 };

  CString name;
  float x1 = 0.0f;
  float x2 = 0.0f;  // equals x1 for a position task
  unsigned methode = P;
  COLORREF farbe = 0xFF00FF;
  CString ausschluss;  // curves whose name contains it get no label
};

class SCOPE_API CnCursorVerwalter {
public:
  static constexpr int kKurvenIds = 120;

  explicit CnCursorVerwalter(CnScope* scope);
  ~CnCursorVerwalter();
  CnCursorVerwalter(const CnCursorVerwalter&) = delete;
  CnCursorVerwalter& operator=(const CnCursorVerwalter&) = delete;

  // ---- evaluation
  unsigned AktiveCursorZaehlen();
  // Reads the curves at the cursors (id below 1: all curves), then the
  // difference part, then refreshes the dialog. Nothing while no cursor is on.
  void CursorAuswerten(std::int64_t id);
  void DifferenzAuswerten(std::int64_t id);
  void MinMaxZwischenCursorn(std::int64_t id, const CVisDataItem* item, float unten, float oben);
  void CursorSetzen(unsigned cursor, float x, bool an);
  // Takes both cursors at once, without evaluating (the dialog's apply).
  void CursorenUebernehmen(bool an1, float x1, bool an2, float x2);
  void HorizontalCursorSetzen(float y, bool an);

  // ---- tasks
  static bool AufgabeWert(const CursorAufgabe& aufgabe, const CVisDataItem* item, float& wert);
  static bool AufgabeAusgeschlossen(const CursorAufgabe& aufgabe, const wchar_t* kurvenName);
  // Number of cursors on plus the number of tasks read.
  int AufgabenLesen(CResourceSea* sea, const wchar_t* praefix);
  // Tasks and cursor defaults are only ever read: writes nothing.
  void AufgabenSchreiben(CResourceSea* /*sea*/, const wchar_t* /*praefix*/) {}
  static bool AufgabeAusText(CursorAufgabe& aufgabe, const wchar_t* text);
  static bool AufgabeAusKurztext(CursorAufgabe& aufgabe, const wchar_t* text);
  static CString AufgabeAlsText(const CursorAufgabe& aufgabe);
  static CString AufgabeAnzeigetext(const CursorAufgabe& aufgabe);
  CursorAufgabe* AufgabeNeu();
  static void AufgabeLeeren(CursorAufgabe& aufgabe) { aufgabe = CursorAufgabe(); }
  void AufgabeEntfernen(const CursorAufgabe* aufgabe);
  std::size_t AnzahlAufgaben() const { return m_anzahlAufgaben; }
  CursorAufgabe* Aufgabe(std::size_t i) const { return i < m_anzahlAufgaben ? m_aufgaben[i] : nullptr; }

  // ---- dialog
  void DatenDialogZeigen();
  bool DialogSichtbar() const;
  // Destroys the dialog's window when it exists and clears its open flag.
  void FensterZerstoeren();
  CnCursorVerwalterDialog* Dialog() const { return m_dialog; }

  // ---- state
  bool CursorAn(unsigned cursor) const { return cursor < 2 && m_an[cursor]; }
  float CursorX(unsigned cursor) const { return cursor < 2 ? m_x[cursor] : 0.0f; }
  COLORREF CursorFarbe(unsigned cursor) const { return cursor < 2 ? m_farbe[cursor] : 0; }
  unsigned AktiveCursor() const { return m_aktiv; }
  float HorizontalY() const { return m_horizontalY; }
  int HorizontalPane() const { return m_horizontalPane; }
  void HorizontalPaneSetzen(int pane) { m_horizontalPane = pane; }
  COLORREF HorizontalFarbe() const { return m_horizontalFarbe; }
  // Arrays 0 cursor 1, 1 cursor 2, 2 difference, 3 minimum, 4 maximum.
  const float* Werte(int array) const { return m_werte[array]; }
  const unsigned* Zustaende(int array) const { return m_zustaende[array]; }

private:
  // Reads one curve at one cursor: state 2 with a value, 1 outside its range.
  void KurveLesen(int cursor, int id, const CVisDataItem* item);
  void KurveDifferenz(int id, const CVisDataItem* item, float unten, float oben);
  void DialogAuffrischen(bool lesen);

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
  CnCursorVerwalterDialog* m_dialog = nullptr;
  // Records behind the used part stay allocated for reuse.
  std::vector<CursorAufgabe*> m_aufgaben;
  std::size_t m_anzahlAufgaben = 0;
};
