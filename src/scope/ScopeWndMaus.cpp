// What a pane does with the mouse: dragging the data cursors and the
// horizontal cursor, Ctrl+right-click on cursors, the popup menus and their
// commands, and the graphic editing of curve points in the edit mode.
#include <cmath>
#include <cstdlib>

#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScopeMessages.h"
#include "scope/ScopeModule.h"
#include "scope/ScopeStrings.h"
#include "scope/ScopeWnd.h"
#include "undrava/VisDataHelper.h"
#include "undrava/VisDataPolygon.h"
#include "undrava/VisDataVector.h"

namespace {

// Indices into m_zeiger. The names give the direction of the movement, so dragging the horizontal
// cursor uses kZeigerSenkrecht and dragging a data cursor kZeigerWaagerecht.
constexpr int kZeigerPunkt = 0;
constexpr int kZeigerSenkrecht = 1;
constexpr int kZeigerWaagerecht = 2;
// Cursor number of the horizontal cursor, next to 0 and 1 for the data cursors. It is used both in
// m_gegriffen and in CursorbewegungMelden, so it must differ from those two.
constexpr unsigned kHorizontal = 77;

// A cursor or point is under the mouse when it lies at most 2 pixels away.
bool Nahe(int a, int b) {
  // Widening before the subtraction keeps the difference from overflowing int. A distance of 2
  // gives 4 and passes, 3 gives 9 and fails.
  const long long d = static_cast<long long>(a) - b;
  return d * d < 5;
}

// The edit grid: for a step > 0 the value snaps to a multiple of it.
float Fangen(float wert, float schritt) {
  // A step of zero, a negative one or NaN turns the grid off, and the value passes unchanged.
  if (!(schritt > 0.0f))
    return wert;
  return static_cast<float>(std::trunc(wert / schritt + 0.5f)) * schritt;
}

// ModifyMenu replaces the state of the entry too, so a check mark or greying has to be set after
// the renaming. The id stays the same, which keeps the entry tied to its handler in the message
// map.
void Umbenennen(CMenu& menue, UINT id, const CString& text) {
  menue.ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text);
}

}  // namespace

// The menu commands arrive here because OnRButtonDown names this window as the owner of the popup
// menu. They carry no position; the handlers take it from m_rechtsPunkt.
BEGIN_MESSAGE_MAP(CnScopeWndBase, CWnd)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_COMMAND(ID_SCOPE_PANE_ERSTER, OnPopupErsterPunkt)
  ON_COMMAND(ID_SCOPE_PANE_WELCHE_KURVE, OnWelcheKurve)
  ON_COMMAND(ID_SCOPE_PANE_CURSOR1, OnCursor1Hier)
  ON_COMMAND(ID_SCOPE_PANE_CURSOR2, OnCursor2Hier)
  ON_COMMAND(ID_SCOPE_PANE_GRAFIK_ABLAGE, OnGrafikInZwischenablage)
  ON_COMMAND(ID_SCOPE_PANE_GRAFIK_DATEI, OnGrafikInDatei)
  ON_COMMAND(ID_SCOPE_PANE_EXCEL, OnExcelExport)
  ON_COMMAND(ID_SCOPE_PUNKT_HIER, OnPunktHierSetzen)
  ON_COMMAND(ID_SCOPE_PUNKT_LOESCHEN, OnPunktLoeschen)
  ON_COMMAND(ID_SCOPE_PUNKT_POSITION, OnPunktPositionEditieren)
  ON_COMMAND(ID_SCOPE_PUNKT_NEU, OnNeuenPunktPlatzieren)
  ON_MESSAGE(WM_TOUCH, OnTouch)
END_MESSAGE_MAP()

// ---- hit test and nearness

CnScopeCurve* CnScopeWndBase::TrefferSuchen(float x, float y, float& abstand, std::int64_t* index,
                                            bool ohneToleranz) {
  if (!m_kurven)
    return nullptr;
  // With index given, the search measures to the points and returns the number of the nearest one.
  // abstand and index are written as soon as a curve is found, even if the tolerance then rejects
  // it, so callers must go by the returned pointer.
  CnScopeCurve* treffer = nullptr;
  float bester = 0.0f;
  std::uint64_t besterIndex = 0;
  POSITION pos = nullptr;
  for (CnScopeCurve* k = m_kurven->ErsteInPane(m_index, pos); k; k = m_kurven->NaechsteInPane(m_index, pos)) {
    const CVisDataItem* d = k->m_pDaten;
    if (!d || d->HasDisplayMode(CVisDataItem::dmBackground))
      continue;
    std::uint64_t i = 0;
    // Without an index wanted the distance is to the curve's line, not its points.
    const float a = CVisDataHelper::PointDistance(d, x, y, index ? &i : nullptr);
    // A negative distance rules the curve out. At equal distance the curve met first stays the
    // hit.
    if (a < 0.0f || (treffer && !(a < bester)))
      continue;
    treffer = k;
    bester = a;
    besterIndex = i;
  }
  if (!treffer)
    return nullptr;
  abstand = bester;
  if (index)
    *index = static_cast<std::int64_t>(besterIndex);
  if (ohneToleranz)
    return treffer;
  const double breite = m_xMax - m_xMin;
  const double hoehe = m_yMax - m_yMin;
  const CVisDataItem* d = treffer->m_pDaten;
  // A hit on the line must lie within 5 % of the pane's diagonal in data units: a pane 4 wide and
  // 3 high has the diagonal 5 and accepts distances below 0.25.
  if (!index)
    return bester < 0.05 * std::sqrt(breite * breite + hoehe * hoehe) ? treffer : nullptr;
  if (d->DtIsVector()) {
    const auto* v = static_cast<const CVisDataVector*>(d);
    // For a vector the mouse may be up to a full pane height away from the sample, so a curve can
    // be redrawn far from its present course.
    return besterIndex < v->DLen() && std::fabs(y - (*v)[besterIndex]) <= hoehe ? treffer : nullptr;
  }
  if (d->DtIsPolygon()) {
    const auto* p = static_cast<const CVisDataPolygon*>(d);
    // A polygon point must lie within a tenth of the pane height of y. The index test comes first
    // because Value would otherwise be called with an index beyond the points.
    if (besterIndex >= p->NPoints() || std::fabs(y - p->Value(besterIndex)) > 0.1 * hoehe)
      return nullptr;
    // Between crowded points the tolerance shrinks: the distance may be at most a quarter of the x
    // gap from the mouse to the neighbour, so a neighbour 4 away allows 1. The first and last
    // point are tested on one side only.
    if (besterIndex > 0 && bester > 0.25 * std::fabs(p->Point(besterIndex - 1) - x))
      return nullptr;
    if (besterIndex + 1 < p->NPoints() && bester > 0.25 * std::fabs(p->Point(besterIndex + 1) - x))
      return nullptr;
  }
  return treffer;
}

bool CnScopeWndBase::CursorUnterMaus(unsigned cursor, CPoint punkt) const {
  const CnCursorVerwalter* cv = m_scope ? m_scope->m_cursorVerwalter : nullptr;
  // punkt must already be in client coordinates of this pane, as Pos2PixelX gives such. A cursor
  // that is switched off is never hit, whatever position it still holds.
  return cv && cv->CursorAn(cursor) && Nahe(Pos2PixelX(cv->CursorX(cursor)), punkt.x);
}

bool CnScopeWndBase::HorizontalUnterMaus(CPoint punkt) const {
  const CnCursorVerwalter* cv = m_scope ? m_scope->m_cursorVerwalter : nullptr;
  // The horizontal cursor belongs to a single pane, so its pane number is compared before its
  // position.
  return cv && cv->HorizontalPane() == static_cast<int>(m_index) && Nahe(Pos2PixelY(cv->HorizontalY()), punkt.y);
}

void CnScopeWndBase::ZeigerSetzen(int art) {
  const HCURSOR vorher = ::SetCursor(m_zeiger[art]);
  // A drag that is already running keeps the cursor from before it began.
  if (!m_ziehen && m_gegriffen < 0)
    m_zeigerVorher = vorher;
}

void CnScopeWndBase::ZeigerZurueck() { ::SetCursor(m_zeigerVorher); }

void CnScopeWndBase::GitterFangen(float& x, float& y) const {
  if (!m_scope)
    return;
  x = Fangen(x, m_scope->m_editGitterX);
  y = Fangen(y, m_scope->m_editGitterY);
}

// ---- left button and moves (screen coordinates from the host)

void CnScopeWndBase::OnLButtonDown(UINT flags, CPoint punkt) {
  if (!m_gezeigt || !m_scope || !GetSafeHwnd())
    return;
  ScreenToClient(&punkt);
  CRect client;
  GetClientRect(&client);
  // PtInRect counts the left and top edge as inside, the right and bottom edge as outside.
  m_mausDrin = client.PtInRect(punkt) != FALSE;
  if (!m_mausDrin)
    return;
  m_mausWarDrin = true;
  m_linksPunkt = punkt;
  PixelZuWert(punkt, m_mausX, m_mausY);
  // Start of the first drag step: PunktZiehen works with the way from m_vorher to m_maus.
  m_vorherX = m_mausX;
  m_vorherY = m_mausY;

  // Ctrl skips the editing, so the cursors can still be dragged in the edit mode. Without Ctrl
  // they are reached when no curve point is hit.
  if (m_scope->m_editMode && !(flags & MK_CONTROL)) {
    float abstand = 0.0f;
    std::int64_t index = -1;
    if (CnScopeCurve* k = TrefferSuchen(m_mausX, m_mausY, abstand, &index, false)) {
      // The drag works on the edit grid from its first point on.
      GitterFangen(m_vorherX, m_vorherY);
      m_editPunkt = index;
      m_editKurve = k->m_id;
      // The pointer must be set before m_ziehen, because ZeigerSetzen saves the previous pointer
      // only while no drag is marked as running. Shift gets the vertical pointer, as PunktZiehen
      // then shifts the whole curve in y.
      ZeigerSetzen((flags & MK_SHIFT) ? kZeigerSenkrecht : kZeigerPunkt);
      m_ziehen = true;
      return;
    }
  }
  // Where cursors lie on top of each other, cursor 0 wins over cursor 1, and both win over the
  // horizontal one.
  int gegriffen = -1;
  if (CursorUnterMaus(0, punkt))
    gegriffen = 0;
  else if (CursorUnterMaus(1, punkt))
    gegriffen = 1;
  else if (HorizontalUnterMaus(punkt))
    gegriffen = static_cast<int>(kHorizontal);
  if (gegriffen < 0) {
    Default();
    return;
  }
  // As with m_ziehen above, m_gegriffen may be set only after the pointer has been saved.
  ZeigerSetzen(gegriffen == static_cast<int>(kHorizontal) ? kZeigerSenkrecht : kZeigerWaagerecht);
  m_gegriffen = gegriffen;
}

void CnScopeWndBase::OnMouseMove(UINT flags, CPoint punkt) {
  if (!m_gezeigt || !m_scope || !GetSafeHwnd())
    return;
  ScreenToClient(&punkt);
  CRect client;
  GetClientRect(&client);
  m_mausDrin = client.PtInRect(punkt) != FALSE;
  const bool mausZeigen = m_scope->m_mausMarkieren && m_scope->m_statisch;
  if (m_mausDrin) {
    m_mausWarDrin = true;
    PixelZuWert(punkt, m_mausX, m_mausY);
    if (m_ziehen) {
      PunktZiehen(flags);
    } else if (m_gegriffen >= 0) {
      if (m_gegriffen == static_cast<int>(kHorizontal))
        m_scope->CursorbewegungMelden(kHorizontal, m_mausY, true, static_cast<int>(m_index));
      else
        m_scope->CursorbewegungMelden(static_cast<unsigned>(m_gegriffen), m_mausX, true, -1);
      ::SetCursor(m_zeiger[m_gegriffen == static_cast<int>(kHorizontal) ? kZeigerSenkrecht : kZeigerWaagerecht]);
    } else if (mausZeigen) {
      Invalidate(FALSE);  // the cross-hair follows
    }
    // This has to follow PunktZiehen, which needs the old position. PunktZiehen also snaps m_mausX
    // and m_mausY in place, so during a drag the next step starts on the grid.
    m_vorherX = m_mausX;
    m_vorherY = m_mausY;
    return;
  }
  // Leaving is handled once, on the first move outside; later moves outside end here until the
  // mouse comes back in.
  if (!m_mausWarDrin)
    return;
  m_mausWarDrin = false;
  PixelZuWert(punkt, m_vorherX, m_vorherY);
  if (m_ziehen)
    ZiehenBeenden(false);
  if (m_gegriffen >= 0) {
    // Left without a release: the cursor stays where the mouse left, unreported.
    const bool horizontal = m_gegriffen == static_cast<int>(kHorizontal);
    m_scope->SetCursorPos(static_cast<unsigned>(m_gegriffen), horizontal ? m_vorherY : m_vorherX, true, -1);
    m_gegriffen = -1;
    ZeigerZurueck();
  }
  if (mausZeigen)
    Invalidate(FALSE);
}

void CnScopeWndBase::PunktZiehen(UINT flags) {
  // The curve is looked up by its id on each move instead of keeping a pointer through the drag.
  // If it is gone, the drag ends as not accepted.
  CnScopeCurve* k = m_kurven ? m_kurven->Finde(m_editKurve) : nullptr;
  if (!k || !k->m_pDaten) {
    ZiehenBeenden(false);
    return;
  }
  GitterFangen(m_mausX, m_mausY);
  // The display edits the items it shows in place.
  auto* item = const_cast<CVisDataItem*>(k->m_pDaten);
  if (flags & MK_SHIFT) {
    // The offset is just the way since the last move, because the earlier ones are already in the
    // data.
    item->AddOffset(m_mausY - m_vorherY, CVisDataItem::daY);
  } else if (item->DtIsVector()) {
    // A whole segment from the last to the present position is written, so a fast mouse movement
    // leaves no samples untouched in between.
    CVisDataHelper::BuildLineSegment(static_cast<CVisDataVector*>(item), m_vorherX, m_mausX, m_vorherY, m_mausY,
                                     CVisDataHelper::coOverwrite);
    item->CalcRange(CVisDataItem::daY);
  } else if (item->DtIsPolygon()) {
    auto* p = static_cast<CVisDataPolygon*>(item);
    if (m_editPunkt >= 0 && static_cast<std::uint64_t>(m_editPunkt) < p->NPoints()) {
      // Moving a point can upset the order of the points. If PolygonTidy returns true, the index
      // is taken again from x, so that the next move grabs the point under the mouse. Both ranges
      // are recalculated, as x has changed too.
      p->MovePoint(static_cast<std::uint64_t>(m_editPunkt), m_mausX, m_mausY);
      if (p->PolygonTidy(0.0f, 1))
        m_editPunkt = static_cast<std::int64_t>(p->GetIndex(m_mausX));
      p->CalcRange(CVisDataItem::daXY);
    }
  }
  // The samples changed behind the same curve id, so what is cached for that id must go before the
  // pane is painted again.
  KurvenCacheVerwerfen(m_editKurve);
  Invalidate(TRUE);
}

void CnScopeWndBase::ZiehenBeenden(bool uebernehmen) {
  // uebernehmen is just passed on to the parent view in the message; the samples keep the values
  // the drag has written.
  m_ziehen = false;
  ZeigerZurueck();
  if (m_scope)
    m_scope->PostMessageToParentView(WM_SCOPE_KURVE_BEARBEITET, static_cast<WPARAM>(m_editKurve),
                                     uebernehmen ? 1 : 0);
  // The drag changed the samples in place.
  KurvenCacheVerwerfen(m_editKurve);
  // Cleared last, since the message and the cache call both need the id.
  m_editKurve = -1;
}

void CnScopeWndBase::EditierenBeenden(bool uebernehmen) {
  if (m_ziehen)
    ZiehenBeenden(uebernehmen);
}

void CnScopeWndBase::OnLButtonUp(UINT flags, CPoint /*punkt*/) {
  if (!m_gezeigt || !m_scope)
    return;
  if (m_ziehen) {
    // Ctrl held at the release ends the drag as not accepted and also skips the snapping below.
    const bool strg = (flags & MK_CONTROL) != 0;
    CnScopeCurve* k = m_kurven ? m_kurven->Finde(m_editKurve) : nullptr;
    // After a Shift drag of a polygon all its values are put on the y grid, since shifting by grid
    // steps leaves values that were off the grid still off it. This comes before ZiehenBeenden,
    // which discards the cache.
    if (!strg && (flags & MK_SHIFT) && m_scope->m_editGitterY > 0.0f && k && k->m_pDaten &&
        k->m_pDaten->DtIsPolygon()) {
      auto* p = const_cast<CVisDataPolygon*>(static_cast<const CVisDataPolygon*>(k->m_pDaten));
      for (std::uint64_t i = 0; i < p->NPoints(); ++i)
        p->SetValue(i, Fangen(p->Value(i), m_scope->m_editGitterY));
      p->CalcRange(CVisDataItem::daY);
    }
    ZiehenBeenden(!strg);
  }
  if (m_gegriffen >= 0) {
    // The position passed to the handler is not used; the cursor is reported at m_mausX or m_mausY
    // from the last press or move inside the pane.
    ZeigerZurueck();
    if (m_gegriffen == static_cast<int>(kHorizontal))
      m_scope->CursorbewegungMelden(kHorizontal, m_mausY, true, static_cast<int>(m_index));
    else
      m_scope->CursorbewegungMelden(static_cast<unsigned>(m_gegriffen), m_mausX, true, -1);
    m_gegriffen = -1;
  }
  Default();
}

void CnScopeWndBase::OnLButtonDblClk(UINT /*flags*/, CPoint punkt) {
  if (!m_gezeigt || !m_mausDrin || !m_scope || !GetSafeHwnd()) {
    Default();
    return;
  }
  if (!m_scope->m_editMode)
    return;
  ScreenToClient(&punkt);
  // The position dialog reads m_rechtsPunkt, so the double click is stored there as if it were a
  // right click.
  m_rechtsPunkt = punkt;
  OnPunktPositionEditieren();
}

// ---- right button (host client coordinates): menus and Ctrl+click

void CnScopeWndBase::OnRButtonDown(UINT flags, CPoint punkt) {
  if (!m_gezeigt || !m_scope || !GetSafeHwnd() || !m_scope->PunktImFenster(punkt, this))
    return;
  // The point goes from host client to screen to pane client coordinates. The screen form is kept
  // for TrackPopupMenu, the pane form for the hit tests.
  CPoint bildschirm = punkt;
  m_scope->m_parent->ClientToScreen(&bildschirm);
  CPoint client = bildschirm;
  ScreenToClient(&client);
  // Kept in a member because the menu commands run later, after this handler's locals are gone.
  m_rechtsPunkt = client;
  float x = 0.0f;
  float y = 0.0f;
  PixelZuWert(client, x, y);
  const bool strg = (flags & MK_CONTROL) != 0;
  const bool umschalt = (flags & MK_SHIFT) != 0;
  CnCursorVerwalter& cv = *m_scope->m_cursorVerwalter;

  if (!strg) {
    CSwitchResourceDefault ressourcen(ScopeDLL.hResource);
    CMenu menue;
    CMenu* popup = nullptr;
    float abstand = 0.0f;
    // In the edit mode the edit menu appears near a curve; Shift brings up the normal pane menu
    // instead. Away from a curve popup stays null and no menu opens.
    if (!m_scope->m_editMode || umschalt) {
      popup = PopupMenueAufbauen(menue);
    } else if (CnScopeCurve* k = TrefferSuchen(x, y, abstand, nullptr, false)) {
      if (menue.LoadMenu(IDR_SCOPE_EDIT_MENUE))
        popup = menue.GetSubMenu(0);
      if (popup) {
        // Renaming precedes the greying here. A vector has a fixed set of samples, so the entry
        // for deleting a point is disabled.
        if (k->m_pDaten && k->m_pDaten->DtIsVector()) {
          Umbenennen(*popup, ID_SCOPE_PUNKT_HIER, ScopeStringLaden(IDS_SCOPE_PUNKT_HIERHER));
          popup->EnableMenuItem(ID_SCOPE_PUNKT_LOESCHEN, MF_BYCOMMAND | MF_GRAYED);
        }
        std::int64_t index = -1;
        // The first search measured to the curve's line. This one asks for a point, and without
        // one close enough the commands that need an existing point are greyed.
        if (!TrefferSuchen(x, y, abstand, &index, false)) {
          popup->EnableMenuItem(ID_SCOPE_PUNKT_LOESCHEN, MF_BYCOMMAND | MF_GRAYED);
          popup->EnableMenuItem(ID_SCOPE_PUNKT_POSITION, MF_BYCOMMAND | MF_GRAYED);
        }
      }
    }
    if (popup)
      popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, bildschirm.x, bildschirm.y, this);
    Default();
    return;
  }
  if (!umschalt) {
    // Ctrl+right-click sets cursor 0 first. Once it is on, a click on either cursor removes that
    // one, and a click elsewhere puts cursor 1 there, moving it if it was already on.
    if (cv.CursorAn(0)) {
      if (CursorUnterMaus(0, client))
        m_scope->CursorbewegungMelden(0, cv.CursorX(0), false, -1);
      else if (cv.CursorAn(1) && CursorUnterMaus(1, client))
        m_scope->CursorbewegungMelden(1, cv.CursorX(1), false, -1);
      else
        m_scope->CursorbewegungMelden(1, x, true, -1);
    } else {
      m_scope->CursorbewegungMelden(0, x, true, -1);
    }
    return;
  }
  // Ctrl+Shift switches off all cursors that are on, wherever the click was.
  for (unsigned c = 0; c < 2; ++c)
    if (cv.CursorAn(c))
      m_scope->CursorbewegungMelden(c, cv.CursorX(c), false, -1);
  if (cv.HorizontalPane() >= 0)
    m_scope->CursorbewegungMelden(kHorizontal, cv.HorizontalY(), false, -1);
}

CMenu* CnScopeWndBase::PopupMenueAufbauen(CMenu& menue) {
  CSwitchResourceDefault ressourcen(ScopeDLL.hResource);
  // The caller's menue owns the submenu returned here and must outlive its use; OnRButtonDown
  // keeps it until TrackPopupMenu is done.
  if (!menue.LoadMenu(IDR_SCOPE_PANE_MENUE))
    return nullptr;
  CMenu* p = menue.GetSubMenu(0);
  if (!p || !m_scope)
    return p;
  // The meaning of the first entry depends on the variant, and OnPopupErsterPunkt must branch on
  // the same numbers.
  switch (m_popupVariante) {
  case 0:
    Umbenennen(*p, ID_SCOPE_PANE_ERSTER, ScopeStringLaden(IDS_SCOPE_AUTOSKALA_Y));
    p->CheckMenuItem(ID_SCOPE_PANE_ERSTER, MF_BYCOMMAND | MF_UNCHECKED);
    break;
  case 1:
    if (m_spektrogramm || m_scope->m_statisch)
      p->EnableMenuItem(ID_SCOPE_PANE_ERSTER, MF_BYCOMMAND | MF_GRAYED);
    if (m_durchlauf)
      p->CheckMenuItem(ID_SCOPE_PANE_ERSTER, MF_BYCOMMAND | MF_CHECKED);
    break;
  case 2:
    Umbenennen(*p, ID_SCOPE_PANE_ERSTER, m_besitzerText);
    if (m_besitzerCheck == 1)
      p->CheckMenuItem(ID_SCOPE_PANE_ERSTER, MF_BYCOMMAND | MF_CHECKED);
    break;
  case 3:
    // In variant 3 the two entries swap roles: the one for the curve question sets or removes the
    // horizontal cursor, and the first one asks for the curve. OnWelcheKurve repeats this hit test
    // with the same point, so the command matches the label.
    if (HorizontalUnterMaus(m_rechtsPunkt)) {
      Umbenennen(*p, ID_SCOPE_PANE_WELCHE_KURVE, ScopeStringLaden(IDS_SCOPE_HCURSOR_ENTFERNEN));
      p->CheckMenuItem(ID_SCOPE_PANE_WELCHE_KURVE, MF_BYCOMMAND | MF_CHECKED);
    } else {
      Umbenennen(*p, ID_SCOPE_PANE_WELCHE_KURVE, ScopeStringLaden(IDS_SCOPE_HCURSOR_SETZEN));
    }
    Umbenennen(*p, ID_SCOPE_PANE_ERSTER,
               m_welcheKurveText.IsEmpty() ? ScopeStringLaden(IDS_SCOPE_WELCHE_KURVE) : m_welcheKurveText);
    break;
  default:
    break;
  }
  const UINT ids[2] = {ID_SCOPE_PANE_CURSOR1, ID_SCOPE_PANE_CURSOR2};
  const UINT texte[2] = {IDS_SCOPE_CURSOR1_ENTFERNEN, IDS_SCOPE_CURSOR2_ENTFERNEN};
  for (unsigned c = 0; c < 2; ++c)
    if (CursorUnterMaus(c, m_rechtsPunkt)) {
      Umbenennen(*p, ids[c], ScopeStringLaden(texte[c]));
      p->CheckMenuItem(ids[c], MF_BYCOMMAND | MF_CHECKED);
    }
  // Variant 3 has already put this text on the first entry, and the second one must keep its label
  // for the horizontal cursor.
  if (m_popupVariante != 3 && !m_welcheKurveText.IsEmpty())
    Umbenennen(*p, ID_SCOPE_PANE_WELCHE_KURVE, m_welcheKurveText);
  return p;
}

// ---- pane menu commands

void CnScopeWndBase::DurchlaufUmschalten() {
  DurchlaufSpektrogrammSetzen(!m_durchlauf);
  if (m_scope)
    m_scope->m_ySkala->BeschriftungAktualisieren();
  if (GetSafeHwnd())
    Invalidate(FALSE);
}

void CnScopeWndBase::OnPopupErsterPunkt() {
  if (!m_scope)
    return;
  switch (m_popupVariante) {
  case 0:
    m_scope->AutoscaleAusfuehren(CVisDataItem::daY, static_cast<int>(m_index));
    break;
  case 1:
    DurchlaufUmschalten();
    break;
  case 2:
    // −1 marks an item without a check mark: it stays so.
    if (m_besitzerCheck == 1)
      m_besitzerCheck = 0;
    else if (m_besitzerCheck == 0)
      m_besitzerCheck = 1;
    // Sent after the toggling, so the receiver gets the new state: 1 has become 0 and 0 has become
    // 1.
    m_scope->CustomPanePopupCommand(m_besitzerCheck, static_cast<int>(m_index));
    break;
  case 3:
    WelcheKurveFragen();
    break;
  default:
    break;
  }
}

void CnScopeWndBase::WelcheKurveFragen() {
  float x = 0.0f;
  float y = 0.0f;
  // Uses m_scope without a test; both callers have checked it before.
  PixelZuWert(m_rechtsPunkt, x, y);
  float abstand = 0.0f;
  if (CnScopeCurve* k = TrefferSuchen(x, y, abstand, nullptr, false))
    m_scope->KurvenInfoZeigen(k, x);
}

void CnScopeWndBase::OnWelcheKurve() {
  if (!m_scope)
    return;
  if (m_popupVariante != 3) {
    WelcheKurveFragen();
    return;
  }
  const CnCursorVerwalter& cv = *m_scope->m_cursorVerwalter;
  // A click on the horizontal cursor removes it, one elsewhere sets it in this pane at the height
  // of the click.
  if (HorizontalUnterMaus(m_rechtsPunkt)) {
    m_scope->CursorbewegungMelden(kHorizontal, cv.HorizontalY(), false, -1);
    return;
  }
  float x = 0.0f;
  float y = 0.0f;
  PixelZuWert(m_rechtsPunkt, x, y);
  m_scope->CursorbewegungMelden(kHorizontal, y, true, static_cast<int>(m_index));
}

void CnScopeWndBase::CursorHierUmschalten(unsigned cursor) {
  if (!m_scope)
    return;
  const CnCursorVerwalter& cv = *m_scope->m_cursorVerwalter;
  // The same test and point as in PopupMenueAufbauen, so an entry labelled as removing does remove
  // the cursor.
  if (CursorUnterMaus(cursor, m_rechtsPunkt)) {
    m_scope->CursorbewegungMelden(cursor, cv.CursorX(cursor), false, -1);
    return;
  }
  float x = 0.0f;
  float y = 0.0f;
  PixelZuWert(m_rechtsPunkt, x, y);
  m_scope->CursorbewegungMelden(cursor, x, true, -1);
}

void CnScopeWndBase::OnCursor1Hier() { CursorHierUmschalten(0); }

void CnScopeWndBase::OnCursor2Hier() { CursorHierUmschalten(1); }

void CnScopeWndBase::OnGrafikInZwischenablage() {
  // Clears the name an earlier OnGrafikInDatei may have left behind.
  m_exportName.Empty();
  GrafikExportieren(CString());
}

void CnScopeWndBase::OnGrafikInDatei() {
  if (!m_scope || !ExportBasisNameBilden(m_exportName))
    return;
  CString pfad;
  // The dialog works on a copy, so when it returns false m_exportName keeps the name built above.
  CString titel = m_exportName;
  if (!m_scope->GrafikDateiDialog(pfad, titel))
    return;
  // The dialog lets the user edit the title the picture carries.
  m_exportName = titel;
  GrafikExportieren(pfad);
}

void CnScopeWndBase::OnExcelExport() { ExcelExportieren(); }

// ---- edit commands at the right-button position

CnScopeCurve* CnScopeWndBase::EditTreffer(float& x, float& y, std::int64_t* index) {
  if (!m_scope)
    return nullptr;
  // x and y receive the click position even when no curve is hit, but not without a scope; the
  // callers therefore start them at zero.
  PixelZuWert(m_rechtsPunkt, x, y);
  float abstand = 0.0f;
  CnScopeCurve* k = TrefferSuchen(x, y, abstand, index, false);
  if (!k || !k->m_pDaten)
    return nullptr;
  m_editKurve = k->m_id;
  return k;
}

void CnScopeWndBase::KurveBearbeitet(std::int64_t id) {
  // The cache goes first so that the repaint builds on the new samples. m_scope needs no test
  // here, since the callers got their curve from EditTreffer, which returns none without a scope.
  // The final 1 marks the change as accepted.
  KurvenCacheVerwerfen(id);
  if (GetSafeHwnd())
    Invalidate(FALSE);
  m_scope->PostMessageToParentView(WM_SCOPE_KURVE_BEARBEITET, static_cast<WPARAM>(id), 1);
}

void CnScopeWndBase::OnPunktHierSetzen() {
  float x = 0.0f;
  float y = 0.0f;
  CnScopeCurve* k = EditTreffer(x, y, nullptr);
  if (!k)
    return;
  auto* item = const_cast<CVisDataItem*>(k->m_pDaten);
  if (item->DtIsVector()) {
    auto* v = static_cast<CVisDataVector*>(item);
    std::int64_t i = -1;
    // A click beside the vector's samples has no sample to take the value.
    if (!v->GetIndexValidate(x, i))
      return;
    v->SetAt(static_cast<std::uint64_t>(i), y);
    v->CalcRange(CVisDataItem::daY);
  } else if (item->DtIsPolygon()) {
    // Polygon points are free in x and are snapped on both axes; a vector sample above keeps its
    // place and takes y unsnapped.
    GitterFangen(x, y);
    auto* p = static_cast<CVisDataPolygon*>(item);
    p->AddPoint(x, y);
    p->PolygonCompleted(1);
  } else {
    return;
  }
  KurveBearbeitet(k->m_id);
}

void CnScopeWndBase::OnPunktLoeschen() {
  float x = 0.0f;
  float y = 0.0f;
  std::int64_t index = -1;
  CnScopeCurve* k = EditTreffer(x, y, &index);
  if (!k || index < 0)
    return;
  auto* item = const_cast<CVisDataItem*>(k->m_pDaten);
  const auto i = static_cast<std::uint64_t>(index);
  if (item->DtIsVector()) {
    auto* v = static_cast<CVisDataVector*>(item);
    const std::uint64_t n = v->DLen();
    // Two samples have no neighbour to replace one by: nothing changes.
    if (n < 3 || i >= n)
      return;
    // Removing a sample would shift all later ones in x, so its value is replaced instead: by its
    // one neighbour at the ends, otherwise by the mean of both. Neighbours 2 and 4 give 3.
    if (i == 0)
      v->SetAt(0, (*v)[1]);
    else if (i == n - 1)
      v->SetAt(i, (*v)[i - 1]);
    else
      v->SetAt(i, ((*v)[i - 1] + (*v)[i + 1]) * 0.5f);
    v->CalcRange(CVisDataItem::daY);
  } else if (item->DtIsPolygon()) {
    auto* p = static_cast<CVisDataPolygon*>(item);
    if (i >= p->NPoints())
      return;
    // Unlike a vector, a polygon really loses the point, so its x range can shrink as well.
    p->DeletePoint(i);
    p->CalcRange(CVisDataItem::daXY);
  } else {
    return;
  }
  KurveBearbeitet(k->m_id);
}

void CnScopeWndBase::OnPunktPositionEditieren() {
  float x = 0.0f;
  float y = 0.0f;
  std::int64_t index = -1;
  CnScopeCurve* k = EditTreffer(x, y, &index);
  // A hit without a point index opens no dialog, since -1 would mean a new point there.
  if (k && index >= 0)
    PunktDialog(k, index);
}

void CnScopeWndBase::OnNeuenPunktPlatzieren() {
  float x = 0.0f;
  float y = 0.0f;
  CnScopeCurve* k = EditTreffer(x, y, nullptr);
  if (k)
    PunktDialog(k, -1);
}

// Index ≥ 0: that point is moved; −1: a new point is placed at the click.
void CnScopeWndBase::PunktDialog(CnScopeCurve* kurve, std::int64_t index) {
  auto* item = const_cast<CVisDataItem*>(kurve->m_pDaten);
  auto* v = item->DtIsVector() ? static_cast<CVisDataVector*>(item) : nullptr;
  auto* p = item->DtIsPolygon() ? static_cast<CVisDataPolygon*>(item) : nullptr;
  if (!v && !p)
    return;
  // For -1 this wraps to a huge number, so i may be used only where index >= 0 has been tested.
  const auto i = static_cast<std::uint64_t>(index);
  if (index >= 0 && (v ? i >= v->DLen() : i >= p->NPoints()))
    return;
  CSwitchResourceDefault ressourcen(ScopeDLL.hResource);
  CnPunktKoordinatenDialog dialog(this);
  if (index >= 0) {
    dialog.m_x = v ? v->GetPoint(index) : p->Point(i);
    dialog.m_y = v ? (*v)[i] : p->Value(i);
  } else {
    // A new point starts from the click position on the edit grid; an existing one shows its own
    // coordinates unsnapped.
    PixelZuWert(m_rechtsPunkt, dialog.m_x, dialog.m_y);
    GitterFangen(dialog.m_x, dialog.m_y);
  }
  if (v && index >= 0 && v->DLen() > 0)
    dialog.XGrenzenSetzen(v->GetPoint(0), v->GetPoint(static_cast<std::int64_t>(v->DLen() - 1)), v->XDelta());
  // Up to this point nothing in the curve has changed, so cancelling needs no undoing.
  if (dialog.DoModal() != IDOK)
    return;
  if (v) {
    std::uint64_t ziel = i;
    if (index < 0) {
      std::int64_t neu = -1;
      // A typed x beside the samples names no sample.
      if (!v->GetIndexValidate(dialog.m_x, neu))
        return;
      ziel = static_cast<std::uint64_t>(neu);
    }
    v->SetAt(ziel, dialog.m_y);
    v->CalcRange(CVisDataItem::daY);
  } else if (index >= 0) {
    // MovePoint and AddPoint are followed by PolygonCompleted before KurveBearbeitet repaints and
    // reports the curve.
    p->MovePoint(i, dialog.m_x, dialog.m_y);
    p->PolygonCompleted(1);
  } else {
    p->AddPoint(dialog.m_x, dialog.m_y);
    p->PolygonCompleted(1);
  }
  KurveBearbeitet(kurve->m_id);
}
