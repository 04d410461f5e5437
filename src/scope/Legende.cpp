/*
 * Lists up to kZeilen named curves of one pane, each in its own colour, on screen and in print.
 * Aktualisieren collects the curve pointers from the scope's list into m_kurven, and the drawing,
 * the tooltips and the double click all work by row number on that array. The pointers are
 * borrowed, so Aktualisieren has to run again whenever the scope's curve list changes. Screen
 * painting and WM_PRINTCLIENT share Zeichnen, while PaneZeichnen lays out the printed form with
 * its own font and line samples.
 */
#include "scope/Legende.h"

#include <sivrane/Farbtabellen.h>

#include "scope/CnScope.h"
#include "scope/ScaleArea.h"

IMPLEMENT_DYNAMIC(CnLegende, CnScopeTeilWnd)

BEGIN_MESSAGE_MAP(CnLegende, CnScopeTeilWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

BOOL CnLegende::Create(CnScope* scope, CnScaleArea* ySkala) {
  m_scope = scope;
  m_ySkala = ySkala;
  // Lower edge of the topmost pane. The window starts only five pixels high;
  // CnScaleArea::LegendenAnordnen gives it its real place and height.
  const int unten = scope->PanePosition(0) + scope->m_paneHoehe - scope->m_paneLuecke;
  if (!Erzeugen(scope->m_parent, CRect(21, unten - 5, scope->m_legendenBand + 19, unten), kFensterId))
    return FALSE;
  SetWindowText(L"Legende");
  // Siblings created earlier lie above; the y band under the legend would
  // hide it.
  SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!m_schrift.GetSafeHandle())
    m_schrift.CreateFont(11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial Narrow");
  m_zeilenHoehe = 14;
  m_tooltip.Create(this);
  m_tooltip.Activate(TRUE);
  // One tool per possible row is registered up front under the id row + 1. Aktualisieren later
  // changes only the texts under these ids.
  for (int i = 0; i < kZeilen; ++i) {
    CString text;
    text.Format(L"Kurve %d", i + 1);
    const CRect zeile = ZeilenRechteck(i);
    m_tooltip.AddTool(this, text, &zeile, static_cast<UINT_PTR>(i + 1));
  }
  if (m_pane == 0 && !scope->m_reduziert)
    ShowWindow(SW_SHOWNA);
  return TRUE;
}

// Row 2 at a height of 14 spans y 30 to 44. The tooltips and the drawn text share this rectangle,
// so the tip appears over the name it belongs to.
CRect CnLegende::ZeilenRechteck(int zeile) const {
  // Inside the etched edge, a pixel from each side.
  const int breite = m_scope ? m_scope->m_legendenBand - 2 : 53;
  return CRect(3, 2 + zeile * m_zeilenHoehe, breite - 3, 2 + (zeile + 1) * m_zeilenHoehe);
}

void CnLegende::Zeigen(bool an) {
  m_gezeigt = an;
  CnScopeTeilWnd::Zeigen(an);
}

LRESULT CnLegende::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The tooltip control gets to see the message before the normal handling.
  TooltipWeitergeben(m_tooltip, message, wParam, lParam);
  return CnScopeTeilWnd::WindowProc(message, wParam, lParam);
}

void CnLegende::Aktualisieren() {
  if (!GetSafeHwnd() || !m_tooltip.GetSafeHwnd() || !m_scope)
    return;
  // Rows are counted anew from zero; a curve that is skipped below takes no row, so the rows stay
  // without gaps.
  m_anzahl = 0;
  const CnScopeCurveList& liste = m_scope->DieKurvenListe();
  for (POSITION pos = liste.GetHeadPosition(); pos && m_anzahl < kZeilen;) {
    auto* kurve = static_cast<CnScopeCurve*>(liste.GetNext(pos));
    const CVisDataItem* d = kurve->m_pDaten;
    if (kurve->m_pane != static_cast<unsigned>(m_pane) || !d || !d->Name() || !*d->Name())
      continue;
    if (d->HasDisplayMode(CVisDataItem::dmBackground | CVisDataItem::dmNoLegendName))
      continue;
    CString tip = d->Name();
    if (!d->ExtName().IsEmpty())
      tip += L", " + d->ExtName();
    // Must come before the increment, because the tool id of the row being filled is m_anzahl + 1.
    m_tooltip.UpdateTipText(tip, this, static_cast<UINT_PTR>(m_anzahl + 1));
    m_kurven[m_anzahl++] = kurve;
  }
  if (m_anzahl < kZeilen)
    m_tooltip.UpdateTipText(L"", this, static_cast<UINT_PTR>(m_anzahl + 1));
}

// Reports the background as erased: Zeichnen covers the client area itself, and erasing first
// would flicker.
BOOL CnLegende::OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }

void CnLegende::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  Zeichnen(&dc, client);
}

LRESULT CnLegende::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/) {
  CRect client;
  GetClientRect(&client);
  Zeichnen(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), client);
  return 0;
}

void CnLegende::Zeichnen(CDC* dc, const CRect& client) {
  if (!dc || !m_scope)
    return;
  CRect innen = client;
  // BF_ADJUST shrinks the rectangle to the inside of the edge, so the fill that follows does not
  // paint over it.
  dc->DrawEdge(&innen, EDGE_ETCHED, BF_RECT | BF_ADJUST);
  dc->FillSolidRect(&innen, m_scope->Hintergrundfarbe());
  CFont* alt = m_schrift.GetSafeHandle() ? dc->SelectObject(&m_schrift) : nullptr;
  const int altModus = dc->SetBkMode(TRANSPARENT);
  for (int i = 0; i < m_anzahl; ++i) {
    const CnScopeCurve* kurve = m_kurven[i];
    CString text;
    if (!kurve->m_pDaten)
      text = kurve->m_ersatzText;
    else if (kurve->m_sichtbar)
      text = kurve->m_pDaten->Name();
    else
      text.Format(L"{- %s -}", kurve->m_pDaten->Name());
    CRect zeile = ZeilenRechteck(i);
    // The text may run up to the real window edge, whatever width the band gave the row.
    zeile.right = client.right - 3;
    dc->SetTextColor(kurve->m_farbe);
    dc->DrawText(text, &zeile, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SetBkMode(altModus);
  if (alt)
    dc->SelectObject(alt);
}

void CnLegende::OnLButtonDblClk(UINT /*flags*/, CPoint punkt) {
  // Without this test a small negative y such as -5 would divide to row 0. A y below the last row
  // gives a null curve.
  if (punkt.y < 0 || !m_scope)
    return;
  const CnScopeCurve* kurve = Kurve(punkt.y / m_zeilenHoehe);
  if (!kurve || !kurve->m_pDaten)
    return;
  m_scope->m_infoDialog->KurveZeigen(kurve->m_id, kurve->m_pDaten, CString(kurve->m_ersatzText));
}

// In colour, all curves get the same solid pen and differ by colour alone. Without colour, the
// index selects a dash pattern, mostly in black, so that curves can still be told apart; indices
// without a case of their own share one solid pen.
CnLegende::Stift CnLegende::DruckStift(int farbIndex, COLORREF farbe, bool farbig, bool fuerWeiss) {
  if (farbig)
    return {PS_INSIDEFRAME, 4, fuerWeiss ? Farbtabellen::DruckFarbe(farbIndex) : farbe};
  const COLORREF schwarz = RGB(0, 0, 0);
  switch (farbIndex) {
    case 2:
    case 10:
      return {PS_DASH, 2, schwarz};
    case 3:
    case 11:
      return {PS_SOLID, 2, schwarz};
    case 4:
    case 12:
      return {PS_DOT, 2, schwarz};
    case 5:
      return {PS_DASHDOT, 2, schwarz};
    case 6:
      return {PS_DASHDOTDOT, 2, schwarz};
    case 19:
      return {PS_DASHDOTDOT, 2, RGB(0xB4, 0xB4, 0xB4)};
    default:
      return {PS_SOLID, 2, CnScope::RgbFarbe(26)};
  }
}

// Writes the names right-aligned in a column and puts a line sample to the right of each. Rows are
// placed by the measured text height, not by m_zeilenHoehe, since the printer font has its own
// size.
void CnLegende::PaneZeichnen(CDC* dc, const CRect& rect, bool farbig, int schriftHoehe) {
  if (!dc || !m_scope)
    return;
  CFont schrift;
  schrift.CreateFont(schriftHoehe > 0 ? schriftHoehe : 12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Calibri");
  CFont* altSchrift = dc->SelectObject(&schrift);
  const COLORREF altText = dc->SetTextColor(RGB(0, 0, 0));
  const COLORREF altGrund = dc->SetBkColor(RGB(255, 255, 255));
  CPen schwarz(PS_INSIDEFRAME, 4, RGB(0, 0, 0));
  CPen* altStift = dc->SelectObject(&schwarz);
  const int altModus = dc->SetBkMode(OPAQUE);

  CRect innen = rect;
  innen.DeflateRect(10, 10);
  // An inset width of 180 gives a sample of 26 pixels; anything narrower gets 10.
  const int laenge = ProbenLaenge(innen.Width());
  const int x1 = innen.right - laenge;
  CRect text(innen.left, innen.top, x1 - 4, innen.bottom);
  for (int i = 0; i < m_anzahl; ++i) {
    const CnScopeCurve* kurve = m_kurven[i];
    const CVisDataItem* d = kurve->m_pDaten;
    if (!kurve->m_sichtbar || !d || !d->Name() || !*d->Name() || d->HasDisplayMode(CVisDataItem::dmNoLegendName))
      continue;
    // Background curves print only where they are opaque enough to be seen.
    if (d->HasDisplayMode(CVisDataItem::dmBackground) && m_scope->m_alphaHintergrund < 51)
      continue;
    const int oben = text.top;
    const int hoehe = dc->DrawText(CString(d->Name()), &text, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // text.top carries the position to the next row; rows overlap by one pixel. Skipped curves
    // leave it alone and so take no space.
    text.top += hoehe - 1;
    // Arrays and grids keep their name but get no line sample.
    if (d->DtIsArray() || d->DtIsGrid())
      continue;
    const Stift stift = DruckStift(kurve->m_farbIndex, kurve->m_farbe, farbig, m_scope->m_farbenFuerWeiss);
    // A geometric pen: only it keeps its dashes at a width of two.
    LOGBRUSH pinsel{BS_SOLID, stift.farbe, 0};
    HPEN probe = ::ExtCreatePen(PS_GEOMETRIC | stift.stil | PS_ENDCAP_FLAT, static_cast<DWORD>(stift.breite), &pinsel,
                                0, nullptr);
    HGDIOBJ vorher = dc->SelectObject(probe);
    const int mitte = oben + hoehe / 2;
    dc->MoveTo(x1, mitte);
    dc->LineTo(x1 + laenge, mitte);
    // The pen has to leave the device context before it is deleted, as GDI does not delete a
    // selected object properly.
    dc->SelectObject(vorher);
    ::DeleteObject(probe);
  }
  // The old objects go back before schrift and schwarz are destroyed at the end of the function.
  dc->SetBkMode(altModus);
  dc->SelectObject(altStift);
  dc->SetBkColor(altGrund);
  dc->SetTextColor(altText);
  dc->SelectObject(altSchrift);
}
