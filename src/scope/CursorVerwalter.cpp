/*
 * Evaluates a scope's curves at two vertical cursors and keeps the results in tables indexed by
 * curve id, which the scope reads through pointers set in the constructor. A state of 0 means no
 * reading, 1 a curve without a value there, and 2 a valid value; slot 0 holds the x of the cursor
 * itself. Setting a cursor first updates the count of active cursors, then reads the curves, then
 * derives difference, minimum and maximum from both readings, and finally refreshes the dialog.
 * The tasks are kept apart from this as a pool of reusable records filled from the configuration.
 */
#include "scope/CursorVerwalter.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <hovrandi/VectorStatistics.h>
#include <undrava/VisDataPolygon.h>
#include <undrava/VisDataVector.h>

#include <algorithm>

#include "scope/CnScope.h"
#include "scope/CursorVerwalterDialog.h"

namespace {

// Ids index the tables directly, so 1 to 119 are usable; 0 is taken by the x of the cursor.
bool IdLesbar(std::int64_t id) { return id >= 1 && id < CnCursorVerwalter::kKurvenIds; }

// Vector arrays and grids (spectrograms) have no value at one x.
bool ItemLesbar(const CVisDataItem* item) { return item && !item->DtIsArray() && !item->DtIsGrid(); }

// A field of a configuration line, or null when the line lacks it. Reading
// this way never appends fallbacks to a hand-edited list.
const wchar_t* Feld(CResourceEntry* zeile, std::size_t i) { return zeile ? zeile->EintragText(i) : nullptr; }

}  // namespace

CnCursorVerwalter::CnCursorVerwalter(CnScope* scope) : m_scope(scope) {
  CnScope::CursorData_t* daten = scope->GetCursorData();
  daten->anzahlCursor = 2;
  daten->anzahlKurvenIds = kKurvenIds;
  daten->aktiveCursor = 0;
  for (int i = 0; i < 5; ++i) {
    // The scope gets pointers into this object, not copies. They are valid only as long as this
    // object lives.
    daten->werte[i] = m_werte[i];
    daten->zustaende[i] = m_zustaende[i];
  }
  m_aufgaben.reserve(16);
  m_dialog = new CnCursorVerwalterDialog(scope, this, nullptr);
}

CnCursorVerwalter::~CnCursorVerwalter() {
  delete m_dialog;
  // Runs over the whole vector, not just the used part, because the spare records behind it are
  // owned here as well.
  for (CursorAufgabe* a : m_aufgaben)
    delete a;
}

// ---- evaluation

unsigned CnCursorVerwalter::AktiveCursorZaehlen() {
  // Has to run after each change of m_an: CursorAuswerten relies on the count, and the scope keeps
  // its own copy of it.
  m_aktiv = (m_an[0] ? 1u : 0u) + (m_an[1] ? 1u : 0u);
  if (m_scope)
    m_scope->GetCursorData()->aktiveCursor = m_aktiv;
  return m_aktiv;
}

void CnCursorVerwalter::KurveLesen(int cursor, int id, const CVisDataItem* item) {
  const float x = m_x[cursor];
  if (item->PosInXRange(x)) {
    m_werte[cursor][id] = item->GetValue(x);
    m_zustaende[cursor][id] = 2;
  } else {
    // Only the state changes and the old number stays in m_werte, so a reader has to check the
    // state before using a value.
    m_zustaende[cursor][id] = 1;
  }
}

void CnCursorVerwalter::CursorAuswerten(std::int64_t id) {
  if (m_aktiv == 0)
    return;
  for (int c = 0; c < 2; ++c) {
    if (id < 1) {
      // A full pass starts by clearing all states, so that curves which were removed or hidden
      // since the last pass lose their reading. For a cursor that is off it ends there.
      std::fill(m_zustaende[c], m_zustaende[c] + kKurvenIds, 0u);
      if (!m_an[c])
        continue;
      m_werte[c][0] = m_x[c];
      m_zustaende[c][0] = 2;
      CnScopeCurveList& liste = m_scope->DieKurvenListe();
      for (POSITION pos = liste.GetHeadPosition(); pos;) {
        const auto* k = static_cast<const CnScopeCurve*>(liste.GetNext(pos));
        if (k->m_sichtbar && ItemLesbar(k->m_pDaten) && IdLesbar(k->m_id))
          KurveLesen(c, k->m_id, k->m_pDaten);
      }
    } else if (m_an[c] && IdLesbar(id)) {
      const CnScopeCurve* k = m_scope->FindeKurve(static_cast<int>(id));
      if (k && k->m_sichtbar && ItemLesbar(k->m_pDaten))
        KurveLesen(c, static_cast<int>(id), k->m_pDaten);
      else
        m_zustaende[c][id] = 0;
    }
  }
  // Must follow the loop, since the difference is built from the fresh states and values of both
  // cursors.
  DifferenzAuswerten(id);
  DialogAuffrischen(false);
}

void CnCursorVerwalter::KurveDifferenz(int id, const CVisDataItem* item, float unten, float oben) {
  // Stays at 1 unless both cursors have a value on this curve.
  m_zustaende[2][id] = 1;
  if (m_zustaende[0][id] != 2 || m_zustaende[1][id] != 2)
    return;
  // The sign follows the cursor numbers, not their positions: 3 at the first and 5 at the second
  // gives 2, even if the second stands further left.
  m_differenz[id] = m_werte[1][id] - m_werte[0][id];
  m_zustaende[2][id] = 2;
  MinMaxZwischenCursorn(id, item, unten, oben);
}

void CnCursorVerwalter::DifferenzAuswerten(std::int64_t id) {
  if (!m_an[0] || !m_an[1] || m_x[0] == m_x[1])
    return;
  // The first cursor may stand to the right of the second, but the search for minimum and maximum
  // needs an ascending interval.
  const float unten = std::min(m_x[0], m_x[1]);
  const float oben = std::max(m_x[0], m_x[1]);
  if (id < 1) {
    std::fill(m_zustaende[2], m_zustaende[2] + kKurvenIds, 0u);
    CnScopeCurveList& liste = m_scope->DieKurvenListe();
    for (POSITION pos = liste.GetHeadPosition(); pos;) {
      const auto* k = static_cast<const CnScopeCurve*>(liste.GetNext(pos));
      if (k->m_sichtbar && ItemLesbar(k->m_pDaten) && IdLesbar(k->m_id))
        KurveDifferenz(k->m_id, k->m_pDaten, unten, oben);
    }
    return;
  }
  if (!IdLesbar(id))
    return;
  const CnScopeCurve* k = m_scope->FindeKurve(static_cast<int>(id));
  if (k && k->m_sichtbar && ItemLesbar(k->m_pDaten))
    KurveDifferenz(static_cast<int>(id), k->m_pDaten, unten, oben);
}

void CnCursorVerwalter::MinMaxZwischenCursorn(std::int64_t id, const CVisDataItem* item, float unten, float oben) {
  if (!IdLesbar(id))
    return;
  // These zeros remain for a null item or an empty vector.
  float mini = 0.0f;
  float maxi = 0.0f;
  if (item && item->DtIsVector()) {
    const auto* v = static_cast<const CVisDataVector*>(item);
    const std::int64_t n = static_cast<std::int64_t>(v->DLen());
    if (n > 0) {
      // A cursor at the very end of the range gives the index one past it.
      const std::int64_t i1 = std::clamp<std::int64_t>(v->GetIndexA(unten), 0, n - 1);
      // With i1 as the lower limit the count below is at least 1. With 100 samples, a cursor at
      // the very end gives index 100, which is cut to 99.
      const std::int64_t i2 = std::clamp<std::int64_t>(v->GetIndexA(oben), i1, n - 1);
      mini = maxi = v->FData()[i1];
      DVL::VectorMinMax(v->FData() + i1, static_cast<std::uint64_t>(i2 - i1 + 1), 1, mini, maxi);
    }
  } else if (item && item->DtIsPolygon()) {
    const auto* p = static_cast<const CVisDataPolygon*>(item);
    std::uint64_t erster = 0;
    std::uint64_t letzter = 0;
    if (p->GetIndexInterval(unten, oben, erster, letzter) > 0) {
      mini = maxi = p->Value(erster);
      // Points lie as x and y in turn, so the first y is at 2 * erster + 1 and the stride is 2.
      // Points 3 to 5 start at offset 7 and give three values.
      DVL::VectorMinMax(p->FData() + 2 * erster + 1, letzter - erster + 1, 2, mini, maxi);
    } else {
      // No point lies between the cursors, so the values at the two cursors themselves are
      // compared.
      mini = std::min(p->GetValue(unten), p->GetValue(oben));
      maxi = std::max(p->GetValue(unten), p->GetValue(oben));
    }
  } else if (item) {
    // For other kinds of item only the two ends are compared; an extreme in between is not seen.
    mini = std::min(item->GetValue(unten), item->GetValue(oben));
    maxi = std::max(item->GetValue(unten), item->GetValue(oben));
  }
  m_minimum[id] = mini;
  m_maximum[id] = maxi;
}

void CnCursorVerwalter::CursorSetzen(unsigned cursor, float x, bool an) {
  if (cursor > 1)
    return;
  m_an[cursor] = an;
  m_x[cursor] = x;
  m_werte[cursor][0] = x;
  m_zustaende[cursor][0] = an ? 2u : 0u;
  AktiveCursorZaehlen();
  CursorAuswerten(-1);
  // CursorAuswerten returns early once no cursor is on, so this call is the one that also shows a
  // cursor being switched off.
  DialogAuffrischen(true);
}

void CnCursorVerwalter::CursorenUebernehmen(bool an1, float x1, bool an2, float x2) {
  // m_aktiv and the curve readings keep their old state until AktiveCursorZaehlen and
  // CursorAuswerten are called.
  m_an[0] = an1;
  m_an[1] = an2;
  m_x[0] = x1;
  m_x[1] = x2;
  for (int c = 0; c < 2; ++c) {
    m_werte[c][0] = m_x[c];
    m_zustaende[c][0] = m_an[c] ? 2u : 0u;
  }
}

void CnCursorVerwalter::HorizontalCursorSetzen(float y, bool an) {
  m_horizontalY = y;
  // A pane of -1 means that no pane has the horizontal cursor. Switching it on does not choose
  // one; HorizontalPaneSetzen does that.
  if (!an)
    m_horizontalPane = -1;
  DialogAuffrischen(true);
}

// ---- tasks

CursorAufgabe* CnCursorVerwalter::AufgabeNeu() {
  // Takes a spare record before allocating a new one, and clears it because it may still hold an
  // earlier task. The manager keeps ownership. The pointer survives growth of the vector, which
  // holds only pointers.
  if (m_anzahlAufgaben == m_aufgaben.size())
    m_aufgaben.push_back(new CursorAufgabe);
  CursorAufgabe* a = m_aufgaben[m_anzahlAufgaben++];
  AufgabeLeeren(*a);
  return a;
}

void CnCursorVerwalter::AufgabeEntfernen(const CursorAufgabe* aufgabe) {
  for (std::size_t i = 0; i < m_anzahlAufgaben; ++i) {
    if (m_aufgaben[i] != aufgabe)
      continue;
    // The last task moves into the gap, so the order changes: removing A from A, B, C leaves C, B.
    // The removed record goes behind the used part and may be handed out again by AufgabeNeu. An
    // unknown pointer changes nothing.
    std::swap(m_aufgaben[i], m_aufgaben[m_anzahlAufgaben - 1]);
    --m_anzahlAufgaben;
    return;
  }
}

int CnCursorVerwalter::AufgabenLesen(CResourceSea* sea, const wchar_t* praefix) {
  // Earlier tasks are dropped even when there is nothing to read from.
  m_anzahlAufgaben = 0;
  if (sea && praefix) {
    CString name;
    name.Format(L"%s-CursorAufgaben", praefix);
    // Read only: the list is neither created nor touched.
    CResourceList liste(static_cast<const CResourceSea*>(sea), name.GetString());
    if (liste.Status() == 1)
      for (bool weiter = liste.GotoHead(); weiter; weiter = liste.GotoNext()) {
        CResourceEntry* zeile = liste.GetCurrentLine();
        // Parsed into a local first, so a line that is rejected uses up no record. Missing colour
        // or exclusion fields keep the defaults of a new task.
        CursorAufgabe gelesen;
        if (!Feld(zeile, 0) || !AufgabeAusText(gelesen, zeile->GetString(0).GetString()))
          continue;
        if (Feld(zeile, 1))
          gelesen.farbe = static_cast<COLORREF>(zeile->GetHex(1));
        if (Feld(zeile, 2))
          gelesen.ausschluss = zeile->GetString(2);
        *AufgabeNeu() = gelesen;
      }

    name.Format(L"%s-StandardCursor", praefix);
    // If the entry exists, a missing switch turns its cursor off and a missing position becomes 0,
    // whereas missing colours keep their present value. Without the entry both cursors stay as
    // they are.
    if (CResourceEntry* e = sea->FindEntry(name.GetString())) {
      m_an[0] = Feld(e, 0) ? e->GetBool(0) : false;
      m_x[0] = Feld(e, 1) ? e->GetFloat(1) : 0.0f;
      m_an[1] = Feld(e, 2) ? e->GetBool(2) : false;
      m_x[1] = Feld(e, 3) ? e->GetFloat(3) : 0.0f;
      if (Feld(e, 4))
        m_farbe[0] = static_cast<COLORREF>(e->GetHex(4));
      if (Feld(e, 5))
        m_farbe[1] = static_cast<COLORREF>(e->GetHex(5));
      for (int c = 0; c < 2; ++c) {
        m_werte[c][0] = m_x[c];
        m_zustaende[c][0] = m_an[c] ? 2u : 0u;
      }
    }
  }
  // The curves are not read here; only the count is refreshed and passed to the scope.
  return static_cast<int>(AktiveCursorZaehlen() + m_anzahlAufgaben);
}

// ---- dialog

void CnCursorVerwalter::DialogAuffrischen(bool lesen) {
  // The dialog takes over the cursor data before its lists are redrawn.
  if (lesen)
    m_dialog->ReadCursorData();
  m_dialog->RefreshLists();
}

void CnCursorVerwalter::DatenDialogZeigen() { m_dialog->Show(); }

bool CnCursorVerwalter::DialogSichtbar() const { return m_dialog->IstOffen(); }

void CnCursorVerwalter::FensterZerstoeren() { m_dialog->FensterZerstoeren(); }
