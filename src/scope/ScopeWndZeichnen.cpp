// What a pane draws besides the curves: background, grid, cursors, cursor
// tasks, marks, texts and the mouse read-out, on the screen and, with its
// scales, frame and legend, into any device context for print and export.
#include <sivrane/Farbtabellen.h>

#include <algorithm>
#include <cmath>

#include "scope/CnScope.h"
#include "scope/ScopeWnd.h"

namespace {

// Brings a grid start into [0, d]: steps of 100 d first, then of d.
template <class T>
T GitterStart(T s, T d) {
  // A zero, negative or NaN step, or a start that is not finite, would keep the loops from ending
  // or give useless positions.
  if (!(d > 0) || !std::isfinite(s))
    return 0;
  if (std::fabs(s) > 1e6 * d)  // far away: the loops would take long
    s = std::fmod(s, d);
  // With d = 10, s = -2530 rises by 1000 three times to 470, then falls by 10 down to 10. The
  // result may equal d, as the last loop stops there. fmod keeps the sign, so a negative start
  // still passes through here.
  while (s < 0)
    s += 100 * d;
  while (s > 100 * d)
    s -= 100 * d;
  while (s < 0)
    s += d;
  while (s > d)
    s -= d;
  return s;
}

// The caller owns the font and must keep it alive while it is selected in a device context or
// m_schrift points to it.
CFont* SchriftErzeugen(CFont& schrift, int hoehe, int gewicht) {
  schrift.CreateFont(hoehe, 0, 0, 0, gewicht, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Calibri");
  return &schrift;
}

}  // namespace

COLORREF CnScopeWndBase::Farbe(int palettenIndex) const { return Farbtabellen::ScopeFarbe(palettenIndex); }

// 0 is x, 1 is y, any other number z. The result can be null, so callers test it and fall back to
// plain number formats.
CnScaleArea* CnScopeWndBase::Skala(int achse) const {
  if (!m_scope)
    return nullptr;
  return achse == 0 ? m_scope->m_xSkala : achse == 1 ? m_scope->m_ySkala : m_scope->m_zSkala;
}

// Puts font, background mode and text colour back, so callers need not save them. A font without a
// handle is skipped and the one already selected is used. DT_NOPREFIX keeps an ampersand in a name
// as it is, and DT_NOCLIP lets text run past r up to the clip region.
void CnScopeWndBase::TextZeichnen(CDC* dc, const wchar_t* text, CRect r, UINT format, COLORREF farbe,
                                  CFont* schrift) {
  CFont* alt = schrift && schrift->GetSafeHandle() ? dc->SelectObject(schrift) : nullptr;
  const int modus = dc->SetBkMode(TRANSPARENT);
  const COLORREF altFarbe = dc->SetTextColor(farbe);
  dc->DrawText(text, -1, &r, format | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  dc->SetTextColor(altFarbe);
  dc->SetBkMode(modus);
  if (alt)
    dc->SelectObject(alt);
}

// Also used at the end of DruckZeichnen, where m_schrift still points to a font local to that
// method.
void CnScopeWndBase::SchriftZuruecksetzen() {
  const bool gross = m_scope && m_scope->m_groessereSchrift;
  m_schrift = gross ? &m_grosseSchrift : &m_kleineSchrift;
  m_zeilenHoehe = gross ? 13 : 12;
}

// The order of the calls is the stacking order: areas and background curves first, then grid,
// cursor lines and mouse read-out, and the normal curves last.
void CnScopeWndBase::Zeichnen(CDC* dc, const CRect& rect) {
  if (!dc)
    return;
  dc->FillSolidRect(&rect, m_scope ? m_scope->Hintergrundfarbe() : RGB(0, 0, 0));
  if (!m_scope || !m_kurven)
    return;
  // RestoreDC at the end takes back the clipping and the font in one go.
  const int gesichert = dc->SaveDC();
  dc->IntersectClipRect(&rect);
  SchriftZuruecksetzen();
  if (m_schrift && m_schrift->GetSafeHandle())
    dc->SelectObject(m_schrift);
  const bool bild = m_spektrogramm || m_durchlauf;
  // A new colour of the spectrogram curve changes only the colour table.
  if (m_spektrogramm && m_spektrogrammKurve && m_spektrogrammKurve->m_farbIndex != m_farbKarte) {
    // The pixels are indices, so the image needs no new rendering.
    m_farbKarte = m_spektrogrammKurve->m_farbIndex;
    m_bild.SetColorTable(Farbtabellen::SpektrogrammFarbtabelleSopeFarbe(m_farbKarte), 33);
  }
  if (bild) {
    // What is drawn later covers the earlier: with the setting on, the image goes first and the
    // grid lines stay visible on it.
    if (m_scope->m_gitterVorSpektrogramm) {
      m_bild.CopyToDevice(dc);
      GitterZeichnen(dc, 0);
    } else {
      GitterZeichnen(dc, 0);
      m_bild.CopyToDevice(dc);
    }
  }
  // Bit 2 of art selects the areas, which go behind the curves; bit 1 selects the lines and is
  // drawn further down.
  CursorZeichnen(dc, rect, 2);
  MarkenAllerKurvenZeichnen(dc, 2);
  int zeile = 0;
  POSITION pos = nullptr;
  // At 50 or less, background curves are left out entirely; KurvenNamenZeichnen drops their names
  // at the same limit.
  if (m_scope->m_alphaHintergrund > 50)
    for (CnScopeCurve* k = m_kurven->ErsteInPane(m_index, pos); k; k = m_kurven->NaechsteInPane(m_index, pos))
      if (k->m_pDaten && k->m_pDaten->HasDisplayMode(CVisDataItem::dmBackground))
        KurveZeichnen(dc, k->m_pDaten, k->m_farbIndex, zeile++, 1);
  // Without an image the grid comes after the background curves, so its lines lie over them.
  if (!bild)
    GitterZeichnen(dc, 0);
  if (m_scope->m_legendeInPanes)
    KurvenNamenZeichnen(dc);
  CursorZeichnen(dc, rect, 1);
  MarkenAllerKurvenZeichnen(dc, 1);
  if (m_mausDrin && (m_scope->m_mausMarkieren || m_editKurve >= 0)) {
    const COLORREF farbe = m_scope->m_mausFarbe;
    FadenkreuzZeichnen(dc, m_mausX, m_mausY, farbe, PS_DOT);
    const auto* objekt = m_spektrogramm && m_spektrogrammKurve
                             ? dynamic_cast<const CVisData3dObject*>(m_spektrogrammKurve->m_pDaten)
                             : nullptr;
    float z = 0.0f;
    // The third value appears when the mouse is over the spectrogram's data and a value can be
    // read there; otherwise the read-out shows x and y.
    if (objekt && objekt->IsInside(m_mausX, m_mausY) && objekt->GetValueAt(m_mausX, m_mausY, z))
      MausPositionZeichnen(dc, m_mausX, m_mausY, z, farbe);
    else
      MausPositionZeichnen(dc, m_mausX, m_mausY, farbe);
  }
  // In running mode the image stands for the curves. Otherwise two passes put those with
  // dmForeground on top, and zeile counts on from the background curves.
  if (!m_durchlauf) {
    for (int vordergrund = 0; vordergrund < 2; ++vordergrund)
      for (CnScopeCurve* k = m_kurven->ErsteInPane(m_index, pos); k; k = m_kurven->NaechsteInPane(m_index, pos)) {
        const CVisDataItem* d = k->m_pDaten;
        if (!d || d->HasDisplayMode(CVisDataItem::dmBackground) ||
            d->HasDisplayMode(CVisDataItem::dmForeground) != (vordergrund == 1))
          continue;
        KurveZeichnen(dc, d, k->m_farbIndex, zeile++, 1);
      }
  }
  dc->RestoreDC(gesichert);
}

// Uses m_kurven and m_scope without a test, so callers must have checked both. The carrier of
// marks that belong to no curve of the pane goes last; MarkenZeichnen accepts null for it.
void CnScopeWndBase::MarkenAllerKurvenZeichnen(CDC* dc, int art) {
  POSITION pos = nullptr;
  for (CnScopeCurve* k = m_kurven->ErsteInPane(m_index, pos); k; k = m_kurven->NaechsteInPane(m_index, pos))
    MarkenZeichnen(dc, k, art);
  MarkenZeichnen(dc, m_scope->m_markenTraeger, art);
}

void CnScopeWndBase::CursorUndMarkenZeichnen(CDC* dc, const CRect& rect, int art) {
  if (!dc || !m_scope || !m_kurven)
    return;
  CursorZeichnen(dc, rect, art);
  MarkenAllerKurvenZeichnen(dc, art);
}

// Borrows the pane for another device: plot size, transformation, font, line height and m_druckt
// are changed and put back at the end. A return added in between would leave the pane in print
// geometry with a pointer to a destroyed font.
void CnScopeWndBase::DruckZeichnen(CDC* dc, const CRect& rect, bool farbig, int schriftHoehe, bool ohneXSkala) {
  if (!dc || !m_scope || !m_kurven)
    return;
  const int gesichert = dc->SaveDC();
  m_druckt = true;
  // Moves the origin to the corner of rect, so everything below can count from 0 as on the screen.
  dc->SetWindowOrg(-rect.left, -rect.top);
  CRect r(0, 0, rect.Width(), rect.Height());
  // Without a given height a plot of 1500 units gets 1500 / 30 = 50.
  const int h = schriftHoehe != 0 ? schriftHoehe : r.Height() / 30;
  // The scale labels are printed before the clipping is set, since they may lie outside the plot.
  if (!ohneXSkala && m_scope->m_xSkala)
    m_scope->m_xSkala->BeschriftungDrucken(dc, static_cast<int>(m_index), r, h);
  if (m_scope->m_ySkala)
    m_scope->m_ySkala->BeschriftungDrucken(dc, static_cast<int>(m_index), r, h);
  dc->IntersectClipRect(&r);

  const int breiteVorher = m_plotBreite;
  const int hoeheVorher = m_plotHoehe;
  m_plotBreite = r.Width();
  m_plotHoehe = r.Height();
  // Pos2PixelX and Pos2PixelY must follow the new size before anything is placed with them.
  TransformationBerechnen();

  const int f = DruckSchriftHoehe(h, m_scope->m_druckt || m_scope->m_exportFormat == 0, m_scope->m_groessereSchrift);
  CFont textSchrift;
  CFont kleineSchrift;
  SchriftErzeugen(textSchrift, f, m_scope->m_groessereSchrift ? FW_BOLD : FW_NORMAL);
  // For f = 40 the small font is 80 / 3 + 1 = 27 high.
  SchriftErzeugen(kleineSchrift, 2 * f / 3 + 1, FW_NORMAL);
  m_schrift = &textSchrift;
  m_zeilenHoehe = f - 1;
  dc->SelectObject(&textSchrift);

  CursorZeichnen(dc, r, 2);
  MarkenAllerKurvenZeichnen(dc, 2);
  GitterZeichnen(dc, 0);

  {
    LOGBRUSH schwarz{BS_SOLID, RGB(0, 0, 0), 0};
    CPen rahmen;
    // Square end caps close the corners of the two units wide frame.
    rahmen.Attach(::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, 2, &schwarz, 0, nullptr));
    CPen* alt = dc->SelectObject(&rahmen);
    // r stays smaller by one on each side from here on, so the spectrogram and the legend are
    // placed inside it.
    r.DeflateRect(1, 1);
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.left, r.bottom);
    dc->LineTo(r.right, r.bottom);
    dc->LineTo(r.right, r.top);
    dc->LineTo(r.left, r.top);
    // The pen must leave the device context before rahmen is destroyed.
    dc->SelectObject(alt);
  }

  if (m_spektrogramm && m_spektrogrammKurve) {
    if (const auto* objekt = dynamic_cast<const CVisData3dObject*>(m_spektrogrammKurve->m_pDaten)) {
      const int innen = dc->SaveDC();
      // An image of its own at the size of the target keeps m_bild, and with it the screen,
      // untouched.
      CDib256 druckBild;
      if (druckBild.Resize(static_cast<unsigned>(std::max<LONG>(r.Width(), 1)),
                           static_cast<unsigned>(std::max<LONG>(r.Height(), 1)))) {
        // The table must be set before rendering, because SpektrogrammRendern derives background
        // and levels from the colour count.
        druckBild.SetColorTable(Farbtabellen::SpektrogrammFarbtabelleSopeFarbe(m_spektrogrammKurve->m_farbIndex), 33);
        SpektrogrammRendern(objekt, druckBild);
        druckBild.PaintToDevice(dc, r);
      }
      dc->RestoreDC(innen);
    }
  }

  CursorZeichnen(dc, r, 1);
  MarkenAllerKurvenZeichnen(dc, 1);

  int zeile = 0;
  auto zeichnen = [&](const CnScopeCurve* k) {
    if (farbig)
      KurveZeichnen(dc, k->m_pDaten, k->m_farbIndex, zeile++, m_scope->m_druckLinie);
    else
      KurveSchwarzWeissZeichnen(dc, k->m_pDaten, k->m_farbIndex);
  };
  POSITION pos = nullptr;
  if (m_scope->m_alphaHintergrund > 50)
    for (CnScopeCurve* k = m_kurven->ErsteInPane(m_index, pos); k; k = m_kurven->NaechsteInPane(m_index, pos))
      if (k->m_pDaten && k->m_pDaten->HasDisplayMode(CVisDataItem::dmBackground))
        zeichnen(k);
  for (CnScopeCurve* k = m_kurven->ErsteInPane(m_index, pos); k; k = m_kurven->NaechsteInPane(m_index, pos)) {
    MarkenZeichnen(dc, k, 3);
    if (k->m_pDaten && !k->m_pDaten->HasDisplayMode(CVisDataItem::dmBackground))
      zeichnen(k);
  }

  // The index test has to come before the array access.
  if (m_index < static_cast<unsigned>(CnScope::kPanes) && m_scope->m_legenden[m_index])
    m_scope->m_legenden[m_index]->PaneZeichnen(dc, r, farbig, f);

  // PaneTextZeichnen uses m_schrift, so the small font has to be set there and not just in the
  // device context.
  m_schrift = &kleineSchrift;
  dc->SelectObject(&kleineSchrift);
  // A negative colour index switches the text off.
  if (m_farbeLinks >= 0 && !m_textLinks.IsEmpty())
    PaneTextZeichnen(dc, 0, m_textLinks, Farbe(m_farbeLinks), DT_LEFT | DT_BOTTOM);
  if (m_farbeRechts >= 0 && !m_textRechts.IsEmpty())
    PaneTextZeichnen(dc, 0, m_textRechts, Farbe(m_farbeRechts), DT_RIGHT | DT_BOTTOM);

  if (!m_exportName.IsEmpty()) {
    CFont titel;
    SchriftErzeugen(titel, 2 * f, FW_BOLD);
    dc->SelectObject(&titel);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    CRect titelRect = r;
    titelRect.DeflateRect(5, 5);
    dc->DrawText(m_exportName, &titelRect, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    // Takes the title font out of the device context before it is destroyed at the end of the
    // block.
    dc->SelectObject(&kleineSchrift);
  }

  m_plotBreite = breiteVorher;
  m_plotHoehe = hoeheVorher;
  TransformationBerechnen();
  // Runs while the local fonts still exist, so none of them is destroyed while selected.
  dc->RestoreDC(gesichert);
  m_druckt = false;
  SchriftZuruecksetzen();
}

// A basis of 50 gives 40 for print and metafiles and 60 for pictures; the larger font raises these
// to 50 and 70. Adding 0.5 rounds positive heights.
int CnScopeWndBase::DruckSchriftHoehe(int basis, bool kleiner, bool gross) {
  // Paper and metafiles are seen closer than pictures.
  const double faktor = (kleiner ? 0.8 : 1.2) + (gross ? 0.2 : 0.0);
  return static_cast<int>(basis * faktor + 0.5);
}

// The offset o moves the ends of the lines along their own direction, not their spacing.
void CnScopeWndBase::GitterZeichnen(CDC* dc, int o) {
  if (!dc || !m_scope)
    return;
  const bool druckFarben = m_druckt && m_scope->m_farbenFuerWeiss;
  CPen stift(PS_INSIDEFRAME, 1, druckFarben ? Farbe(26) : m_scope->Gitterfarbe());
  CPen* alt = dc->SelectObject(&stift);
  // A division count of 0 or less is taken as 1, which avoids dividing by zero.
  const double d = static_cast<double>(m_plotBreite) / std::max(1, m_scope->m_teilungX);
  const float e = static_cast<float>(m_plotHoehe) / static_cast<float>(std::max(1, m_scope->m_teilungY));
  // Reduces the axis offset to the first division, so the grid moves along with the scale.
  const double xStart = GitterStart(m_xOffset, d);
  const float yStart = GitterStart(static_cast<float>(m_yOffset), e);
  auto linien = [&](double xs, float ys) {
    if (d > 0)
      for (double x = xs; x < m_plotBreite; x += d) {
        // The position stays fractional and is cut only for drawing, so errors do not add up: 500
        // pixels in 7 divisions give 0, 71, 142 and 214.
        const int xi = static_cast<int>(x);
        dc->MoveTo(xi, o);
        dc->LineTo(xi, m_plotHoehe + o);
      }
    if (e > 0)
      for (float y = ys; y < static_cast<float>(m_plotHoehe); y += e) {
        // Values grow upwards but device rows downwards, hence the subtraction.
        const int zeile = static_cast<int>(static_cast<float>(m_plotHoehe) - y);
        dc->MoveTo(o, zeile);
        dc->LineTo(m_plotBreite + o, zeile);
      }
  };
  linien(xStart, yStart);
  if (m_druckt) {
    // Print gets a second set of lines, shifted by half a division in both directions.
    CPen fein(PS_INSIDEFRAME, 1, Farbe(1));
    dc->SelectObject(&fein);
    linien(xStart + d / 2, yStart + e / 2);
    // Selects the main pen again before fein is destroyed.
    dc->SelectObject(&stift);
  }
  // The limit keeps the conversion to int in range, and NaN fails the test as well.
  if (m_scope->m_nullLinie && std::fabs(m_yOffset) < 1e9) {
    const int r = m_plotHoehe - static_cast<int>(m_yOffset);
    if (r >= 0 && r < m_plotHoehe)
      for (int zeile : {r - 1, r + 1}) {
        dc->MoveTo(0, zeile);
        dc->LineTo(m_plotBreite, zeile);
      }
  }
  dc->SelectObject(alt);
}

// Called twice per picture: bit 2 of art draws what lies behind the curves, namely shading and
// intervals, bit 1 the cursor lines and the tasks drawn as a line.
void CnScopeWndBase::CursorZeichnen(CDC* dc, const CRect& rect, int art) {
  if (!dc || !m_scope || !m_scope->m_cursorVerwalter)
    return;
  const CnCursorVerwalter& cv = *m_scope->m_cursorVerwalter;
  if ((art & 2) && cv.CursorAn(0) && cv.CursorAn(1) && m_scope->m_cursorBereichSchattieren) {
    const float c1 = cv.CursorX(0);
    const float c2 = cv.CursorX(1);
    auto innen = [this](float c) { return c > m_xMin && c < m_xMax; };
    // The shading needs at least one of the two cursors inside the visible x range.
    if (innen(c1) || innen(c2)) {
      const int a = Pos2PixelX(c1);
      const int b = Pos2PixelX(c2);
      CBrush schraffur(HS_FDIAGONAL, Farbe(m_druckt ? 1 : 17));
      const int modus = dc->SetBkMode(TRANSPARENT);
      CBrush* alt = dc->SelectObject(&schraffur);
      CPen* altStift = static_cast<CPen*>(dc->SelectStockObject(NULL_PEN));
      // With no pen a rectangle leaves its right and bottom edge: one more each way.
      dc->Rectangle(std::min(a, b), rect.top, std::max(a, b) + 2, rect.bottom + 1);
      dc->SelectObject(altStift);
      dc->SelectObject(alt);
      dc->SetBkMode(modus);
    }
  }
  if (art & 1) {
    for (unsigned c = 0; c < 2; ++c)
      if (cv.CursorAn(c))
        SenkrechteZeichnen(dc, cv.CursorX(c), cv.CursorFarbe(c), PS_DASH);
    // Vertical cursors cross all panes, the horizontal one belongs to a single pane.
    if (cv.HorizontalPane() == static_cast<int>(m_index)) {
      WaagerechteZeichnen(dc, cv.HorizontalY(), cv.HorizontalFarbe(), PS_DASH);
      WertTextZeichnen(dc, cv.HorizontalY(), cv.HorizontalFarbe());
    }
  }
  int intervalle = 0;
  for (std::size_t i = 0; i < cv.AnzahlAufgaben(); ++i) {
    const CursorAufgabe* a = cv.Aufgabe(i);
    if (!a)
      continue;
    // Tasks with a methode other than P cover x1 to x2, the others are one line at x1. Both
    // branches compare art with the exact opposite bit, so a call with 3 draws both kinds.
    if (a->methode != CursorAufgabe::P) {
      if (art == 1)
        continue;
      IntervallZeichnen(dc, a->x1, a->x2, a->farbe);
      // The name is written in pane 0 alone, so it does not repeat in the panes below.
      if (m_index == 0)
        MarkenTextZeichnen(dc, a->x2, a->name, a->farbe, 0);
      ++intervalle;
    } else {
      if (art == 2)
        continue;
      CPen stift(PS_INSIDEFRAME, 1, a->farbe);
      CPen* alt = dc->SelectObject(&stift);
      const int x = Pos2PixelX(a->x1);
      dc->MoveTo(x, rect.top);
      dc->LineTo(x, rect.bottom);
      dc->SelectObject(alt);
      if (m_index == 0)
        MarkenTextZeichnen(dc, a->x1, a->name, a->farbe, 0);
    }
  }
  // With two or more intervals a later filling can cover earlier edges, so the outlines are drawn
  // again, each one pixel higher than the last. For three intervals the tops are rect.top + 17, +
  // 16 and + 15.
  if (art != 1 && intervalle >= 2) {
    CRect umriss = rect;
    umriss.DeflateRect(0, 4);
    umriss.OffsetRect(0, 1);
    umriss.top += (intervalle - 1) * 6;
    // Without the empty brush each outline would fill its inside and cover the others.
    CBrush* alterPinsel = static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH));
    for (std::size_t i = 0; i < cv.AnzahlAufgaben(); ++i) {
      const CursorAufgabe* a = cv.Aufgabe(i);
      if (!a || a->methode == CursorAufgabe::P)
        continue;
      CPen stift(PS_INSIDEFRAME, 1, a->farbe);
      CPen* alt = dc->SelectObject(&stift);
      dc->Rectangle(Pos2PixelX(a->x1), umriss.top, Pos2PixelX(a->x2) + 1, umriss.bottom);
      dc->SelectObject(alt);
      umriss.OffsetRect(0, -1);
    }
    dc->SelectObject(alterPinsel);
  }
}

// The colours are mixed with the background beforehand, as GDI rectangles are opaque; in print the
// partner is white.
void CnScopeWndBase::IntervallZeichnen(CDC* dc, float x1, float x2, COLORREF farbe) {
  if (!dc || !m_scope)
    return;
  const COLORREF partner = m_druckt ? RGB(255, 255, 255) : m_scope->Hintergrundfarbe();
  CPen stift(PS_INSIDEFRAME, 1, Mischen(partner, farbe, m_scope->m_alphaMarken));
  CBrush fuellung(Mischen(partner, farbe, m_scope->m_alphaBereich));
  CPen* alterStift = dc->SelectObject(&stift);
  // Over a colour image just the outline is drawn, since a filling would hide the data.
  CBrush* alterPinsel = m_spektrogramm || m_durchlauf ? static_cast<CBrush*>(dc->SelectStockObject(NULL_BRUSH))
                                                      : dc->SelectObject(&fuellung);
  dc->SetTextColor(farbe);
  // Rectangle leaves out the right edge, hence one more.
  dc->Rectangle(Pos2PixelX(x1), 0, Pos2PixelX(x2) + 1, m_plotHoehe);
  dc->SelectObject(alterPinsel);
  dc->SelectObject(alterStift);
}

// Positions outside the plot are skipped, both edges still count as inside.
void CnScopeWndBase::SenkrechteZeichnen(CDC* dc, float x, COLORREF farbe, int stil) {
  const int px = Pos2PixelX(x);
  if (!dc || px < 0 || px > m_plotBreite)
    return;
  // GDI shows dashes only at width 1, so with thick marks a dashed cursor comes out solid.
  CPen stift(stil, m_scope && m_scope->m_dickeMarken ? 3 : 1, farbe);
  CPen* alt = dc->SelectObject(&stift);
  dc->MoveTo(px, 0);
  dc->LineTo(px, m_plotHoehe);
  dc->SelectObject(alt);
}

void CnScopeWndBase::WaagerechteZeichnen(CDC* dc, float y, COLORREF farbe, int stil) {
  const int py = Pos2PixelY(y);
  if (!dc || py < 0 || py > m_plotHoehe)
    return;
  CPen stift(stil, 1, farbe);
  CPen* alt = dc->SelectObject(&stift);
  dc->MoveTo(0, py);
  dc->LineTo(m_plotBreite, py);
  dc->SelectObject(alt);
}

void CnScopeWndBase::FadenkreuzZeichnen(CDC* dc, float x, float y, COLORREF farbe, int stil) {
  if (!dc)
    return;
  CPen stift(stil, 1, farbe);
  CPen* alt = dc->SelectObject(&stift);
  const int px = Pos2PixelX(x);
  const int py = Pos2PixelY(y);
  dc->MoveTo(px, 0);
  dc->LineTo(px, m_plotHoehe);
  dc->MoveTo(0, py);
  dc->LineTo(m_plotBreite, py);
  dc->SelectObject(alt);
}

// The text sits right aligned just above its line, in a box of 22 pixels that ends at the line.
// Without a y scale it is shown with two decimals.
void CnScopeWndBase::WertTextZeichnen(CDC* dc, float y, COLORREF farbe) {
  if (!dc)
    return;
  wchar_t text[CnScaleArea::kTextPuffer];
  if (CnScaleArea* skala = Skala(1))
    skala->CursorWertText(y, text, false);
  else
    swprintf(text, CnScaleArea::kTextPuffer, L"%5.2f", static_cast<double>(y));
  const int py = Pos2PixelY(y);
  CRect r(0, py - 22, m_plotBreite, py);
  r.DeflateRect(3, 1);
  TextZeichnen(dc, text, r, DT_BOTTOM | DT_RIGHT, farbe, m_plotHoehe >= 401 ? &m_grosseSchrift : m_schrift);
}

// A mark with art 1 is a line and needs bit 1 of the parameter; any other is an area and needs bit
// 2. Bit 16 draws lines in their full colour, even when m_alphaMarken is 0.
void CnScopeWndBase::MarkenZeichnen(CDC* dc, const CnScopeCurve* kurve, int art) {
  if (!dc || !kurve || !m_scope)
    return;
  const bool druckFarben = m_druckt && m_scope->m_farbenFuerWeiss;
  for (std::size_t i = 0; i < kurve->AnzahlMarken(); ++i) {
    const CnScopeMarke* marke = kurve->MarkeNr(i);
    if (!marke)
      continue;
    COLORREF farbe = marke->farbe;
    COLORREF partner = m_scope->Hintergrundfarbe();
    if (druckFarben) {
      // Halves each channel for white paper: 200, 100, 40 becomes 100, 50, 20. The partner colour
      // is then mixed from this darker one.
      farbe = RGB(GetRValue(farbe) * 50 / 100, GetGValue(farbe) * 50 / 100, GetBValue(farbe) * 50 / 100);
      partner = Mischen(RGB(255, 255, 255), farbe, m_scope->m_alphaHintergrund);
    }
    if (marke->art == 1) {
      if (!(art & 1))
        continue;
      if (!(art & 16)) {
        if (m_scope->m_alphaMarken == 0)
          continue;
        farbe = Mischen(partner, farbe, m_scope->m_alphaMarken);
      }
      SenkrechteZeichnen(dc, marke->x1, farbe, PS_SOLID);
      MarkenTextZeichnen(dc, marke->x1, marke->text, farbe, marke->stil);
    } else if (art & 2) {
      IntervallZeichnen(dc, marke->x1, marke->x2, farbe);
      MarkenTextZeichnen(dc, marke->x2, marke->text, farbe, marke->stil);
    }
  }
}

// The text starts one pixel right of its position. A start up to 10 pixels left of the plot is
// still drawn, so a text does not vanish as soon as its mark leaves the pane.
void CnScopeWndBase::MarkenTextZeichnen(CDC* dc, float x, const wchar_t* text, COLORREF farbe, int zeile) {
  if (!dc || !text || !*text)
    return;
  const int spalte = Pos2PixelX(x);
  if (spalte < -10 || spalte > m_plotBreite)
    return;
  // Negative lines count from the bottom of the pane.
  const int oben = zeile >= 0 ? zeile * m_zeilenHoehe + 1 : m_plotHoehe + zeile * m_zeilenHoehe;
  CRect r(spalte + 1, oben, m_plotBreite, m_plotHoehe - 1);
  TextZeichnen(dc, text, r, DT_LEFT | DT_TOP, farbe, m_schrift);
}

void CnScopeWndBase::PaneTextZeichnen(CDC* dc, int zeile, const wchar_t* text, COLORREF farbe, UINT format) {
  if (!dc || !text || !*text)
    return;
  CRect r(0, 0, m_plotBreite, m_plotHoehe);
  r.DeflateRect(5, 1);
  // Moving both edges inwards lets the same line number work for either alignment: with DT_TOP
  // lines stack downwards, with DT_BOTTOM upwards.
  r.top += zeile * m_zeilenHoehe;
  r.bottom -= zeile * m_zeilenHoehe;
  TextZeichnen(dc, text, r, format, farbe, m_schrift);
}

// Two counters stack the names separately on the left and right, so a skipped curve leaves no gap.
void CnScopeWndBase::KurvenNamenZeichnen(CDC* dc) {
  if (!dc || !m_scope || !m_kurven)
    return;
  int links = 0;
  int rechts = 0;
  POSITION pos = nullptr;
  for (CnScopeCurve* k = m_kurven->ErsteInPane(m_index, pos); k; k = m_kurven->NaechsteInPane(m_index, pos)) {
    const CVisDataItem* d = k->m_pDaten;
    if (!d || !d->Name() || !*d->Name() || d->HasDisplayMode(CVisDataItem::dmNoLegendName))
      continue;
    if (d->HasDisplayMode(CVisDataItem::dmBackground) && m_scope->m_alphaHintergrund < 51)
      continue;
    // Data that begins below zero and does not reach beyond it is named on the left, all other
    // data on the right.
    if (d->XRange().first < 0.0f && !(d->XRange().second > 0.0f))
      PaneTextZeichnen(dc, links++, d->Name(), k->m_farbe, DT_LEFT | DT_TOP);
    else
      PaneTextZeichnen(dc, rechts++, d->Name(), k->m_farbe, DT_RIGHT | DT_TOP);
  }
  // Takes the next free line on the right, after the names of the pane's curves.
  if (m_spektrogrammKurve && m_spektrogrammKurve->m_pDaten && m_spektrogrammKurve->m_pDaten->Name())
    PaneTextZeichnen(dc, rechts++, m_spektrogrammKurve->m_pDaten->Name(), m_spektrogrammKurve->m_farbe,
                     DT_RIGHT | DT_TOP);
  if (m_farbeLinks >= 0)
    PaneTextZeichnen(dc, 0, m_textLinks, Farbe(m_farbeLinks), DT_LEFT | DT_BOTTOM);
  if (m_farbeRechts >= 0)
    PaneTextZeichnen(dc, 0, m_textRechts, Farbe(m_farbeRechts), DT_RIGHT | DT_BOTTOM);
}

// The scales format the numbers if both exist, otherwise two decimals are used. The buffers have
// to live until Format has read the texts.
void CnScopeWndBase::MausPositionZeichnen(CDC* dc, float x, float y, COLORREF farbe) {
  wchar_t xs[CnScaleArea::kTextPuffer] = {};
  wchar_t ys[CnScaleArea::kTextPuffer] = {};
  CString text;
  if (Skala(0) && Skala(1))
    text.Format(L"%s / %s", Skala(0)->KurzWertText(x, xs), Skala(1)->KurzWertText(y, ys));
  else
    text.Format(L"%5.2f / %5.2f", static_cast<double>(x), static_cast<double>(y));
  if (dc)
    LesungZeichnen(dc, text, farbe);
}

// The read-out is centred in a strip of 20 pixels at the top; panes wider than 500 pixels use the
// large font.
void CnScopeWndBase::LesungZeichnen(CDC* dc, const CString& text, COLORREF farbe) {
  CRect r(0, 0, m_plotBreite, 20);
  r.DeflateRect(5, 1, 5, 0);
  TextZeichnen(dc, text, r, DT_CENTER | DT_VCENTER, farbe, m_plotBreite > 500 ? &m_grosseSchrift : m_schrift);
}

void CnScopeWndBase::MausPositionZeichnen(CDC* dc, float x, float y, float z, COLORREF farbe) {
  wchar_t xs[CnScaleArea::kTextPuffer] = {};
  wchar_t ys[CnScaleArea::kTextPuffer] = {};
  wchar_t zs[CnScaleArea::kTextPuffer] = {};
  // All three scales are needed for this form. If one is missing, the shorter overload takes over
  // and also deals with a null device context.
  if (!dc || !Skala(0) || !Skala(1) || !Skala(2)) {
    MausPositionZeichnen(dc, x, y, farbe);
    return;
  }
  CString text;
  text.Format(L"%s / %s / %s", Skala(0)->KurzWertText(x, xs), Skala(1)->KurzWertText(y, ys),
              Skala(2)->KurzWertText(z, zs));
  LesungZeichnen(dc, text, farbe);
}
