// The colour image of a pane: the spectrogram of a vector array or grid, or
// a running spectrogram that grows a line per new vector. Painting only
// copies the image; it is rendered when data, size, scaling or colours change.
#include <hovrandi/Resampling.h>
#include <hovrandi/VectorKernels.h>
#include <sivrane/Farbtabellen.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "scope/CnScope.h"
#include "scope/PixelRoutinen.h"
#include "scope/ScopeWnd.h"
#include "undrava/VisDataHelper.h"

namespace {

// Index of a pixel without data. The colour tables are set with 33 entries, 0 to 32, and the
// running rows are rendered with kDurchlaufStufen = 32 levels, so the last entry stays free for
// the background.
constexpr BYTE kBildOhneDaten = 32;
constexpr unsigned kDurchlaufStufen = 32;

}  // namespace

// Picks the resampling mode along x in BildZeileSchreiben and, in SpektrogrammRendern, whether
// rows between two lines repeat a neighbour or blend both. False without a scope.
bool CnScopeWndBase::Treppenmodus() const { return m_scope && m_scope->m_treppe == 1; }

// At least 1, because the result is the distance the running image moves per vector. The same
// number has to go to ShiftImage and DuplicateFirstRow, or old rows would show between the lines.
unsigned CnScopeWndBase::ZeilenProLinie() const {
  return m_scope ? static_cast<unsigned>(std::max(1, m_scope->m_pixelProSpektrum)) : 1u;
}

// The colour index comes from the spectrogram curve, else from the first curve of the pane, else
// the last one used stays.
void CnScopeWndBase::SpektrogrammBildVorbereiten() {
  SpektrogrammBildAnpassen();
  int index = m_farbKarte;
  if (m_spektrogrammKurve) {
    index = m_spektrogrammKurve->m_farbIndex;
  } else if (m_kurven) {
    POSITION pos = nullptr;
    if (const CnScopeCurve* erste = m_kurven->ErsteInPane(m_index, pos))
      index = erste->m_farbIndex;
  }
  m_bild.SetColorTable(Farbtabellen::SpektrogrammFarbtabelleSopeFarbe(index), 33);
  // Remembers which table is loaded; later calls compare against it and reload just on a change.
  m_farbKarte = index;
}

// Accepts an array or grid and ends the running mode, since both modes draw into m_bild. Null, a
// curve without data or another data type switches the spectrogram off. With rendern false the
// image is sized and coloured but its pixels wait for SpektrogrammAktualisieren.
void CnScopeWndBase::SpektrogrammKurveSetzen(CnScopeCurve* kurve, bool rendern) {
  if (kurve && kurve->m_pDaten && (kurve->m_pDaten->DtIsArray() || kurve->m_pDaten->DtIsGrid())) {
    m_spektrogrammKurve = kurve;
    m_spektrogramm = true;
    m_durchlauf = false;
    SpektrogrammBildVorbereiten();
    if (rendern)
      SpektrogrammAktualisieren();
  } else {
    m_spektrogrammKurve = nullptr;
    m_spektrogramm = false;
  }
}

void CnScopeWndBase::SpektrogrammAktualisieren() {
  if (!m_spektrogramm || !m_spektrogrammKurve)
    return;
  // A null data pointer also gives null here, so a curve that has lost its data leaves the image
  // as it was.
  const auto* objekt = dynamic_cast<const CVisData3dObject*>(m_spektrogrammKurve->m_pDaten);
  if (!objekt)
    return;
  // Size first: the renderer takes its width and height from the image.
  SpektrogrammBildAnpassen();
  if (m_spektrogrammKurve->m_farbIndex != m_farbKarte) {
    m_farbKarte = m_spektrogrammKurve->m_farbIndex;
    m_bild.SetColorTable(Farbtabellen::SpektrogrammFarbtabelleSopeFarbe(m_farbKarte), 33);
  }
  SpektrogrammRendern(objekt, m_bild);
}

// An unchanged size returns early and keeps the pixels, which the running mode needs because each
// new vector only shifts them. A new size clears the image, and the caller has to render again. A
// pane of zero size keeps the old image.
void CnScopeWndBase::SpektrogrammBildAnpassen() {
  if (m_plotBreite <= 0 || m_plotHoehe <= 0)
    return;
  const unsigned b = static_cast<unsigned>(m_plotBreite);
  const unsigned h = static_cast<unsigned>(m_plotHoehe);
  if (m_bild.Width() == b && m_bild.Height() == h && m_bild.PixelRow(0))
    return;
  if (!m_bild.Resize(b, h))
    return;
  m_bild.ColorFill(kBildOhneDaten);
  m_bild.ResetRelevantRect();
  m_zeile[0].Prepare(b);
  m_zeile[1].Prepare(b);
}

// Stretches or shrinks quellAnzahl values to zielAnzahl pixels and turns them into colour indices;
// the rest of the row is left alone. Nothing here checks the limits, so callers must clip
// zielErster + zielAnzahl to the image width and the source span to the vector.
void CnScopeWndBase::BildZeileSchreiben(CDib256& bild, unsigned zeile, const float* werte, std::uint32_t quellErster,
                                        std::uint32_t quellAnzahl, std::uint32_t zielErster,
                                        std::uint32_t zielAnzahl, float zMin, float zMax, unsigned stufen) {
  BYTE* pixel = bild.PixelRow(zeile);
  if (!pixel || zielAnzahl == 0)
    return;
  pixel += zielErster;
  // Written as a negation so that a NaN limit also lands here: without a usable range the pixels
  // get index 0.
  if (!(zMax > zMin) || stufen <= 1) {
    std::memset(pixel, 0, zielAnzahl);
    return;
  }
  // The buffer grows but does not shrink, so rows of one image reuse it; its size may exceed
  // zielAnzahl.
  if (m_bildZeile.size() < zielAnzahl)
    m_bildZeile.resize(zielAnzahl);
  float* spalten = m_bildZeile.data();
  DVL::Resamling(Treppenmodus() ? 9u : 5u, werte + quellErster, quellAnzahl, 1, spalten, zielAnzahl, 1.0f);
  WerteZuFarbIndizes(spalten, zielAnzahl, zMin, zMax, pixel, stufen, 1, 1);
}

// Serves the screen image and the print image of DruckZeichnen, so size and colour count come from
// bild, not from m_bild. Each early return leaves a cleared image with a reset relevant rectangle.
void CnScopeWndBase::SpektrogrammRendern(const CVisData3dObject* objekt, CDib256& bild) {
  const unsigned farben = bild.NumColors();
  bild.ColorFill(static_cast<BYTE>(farben - 1));
  bild.ResetRelevantRect();
  if (!objekt || !bild.PixelRow(0))
    return;
  const std::uint64_t linien = objekt->VYLen();
  const std::uint64_t laenge = objekt->VXLen();
  // The resampling counts in 32 bits, so longer lines are not drawn.
  if (linien == 0 || laenge == 0 || laenge > 0xFFFFFFFFu)
    return;
  CVisDataItem::Range_t xBereich = objekt->VXRange();
  if (m_scope && m_scope->m_absX) {
    xBereich.first *= objekt->ScaleFactor();
    xBereich.second *= objekt->ScaleFactor();
  }
  const unsigned breite = bild.Width();
  const unsigned hoehe = bild.Height();
  std::uint32_t quellErster = 0;
  std::uint32_t quellLetzter = 0;
  std::uint32_t zielErster = 0;
  const std::uint32_t spalten = CVisDataHelper::ResampleBereichFinden(
      xBereich, laenge, {static_cast<float>(m_xMin), static_cast<float>(m_xMax)}, breite, quellErster, quellLetzter,
      zielErster);
  CVisDataItem::Range_t yBereich{static_cast<float>(m_yMin), static_cast<float>(m_yMax)};
  // The intersection serves as an overlap test; the rows below are computed from m_yMin and
  // m_yMax.
  if (spalten == 0 || zielErster >= breite || !objekt->IntersectRange(yBereich, objekt->VYAxis()))
    return;
  const std::uint32_t anzahl = std::min<std::uint32_t>(spalten, breite - zielErster);
  quellLetzter = std::min<std::uint32_t>(quellLetzter, static_cast<std::uint32_t>(laenge));
  // An empty source span still yields one value: 7 to 7 becomes 6 to 7, and 0 to 0 becomes 0 to 1.
  if (quellErster >= quellLetzter)
    quellErster = quellLetzter > 0 ? quellLetzter - 1 : 0, quellLetzter = quellErster + 1;
  const std::uint32_t quellAnzahl = quellLetzter - quellErster;
  const float zMin = m_scope ? static_cast<float>(m_scope->m_z.min) : 0.0f;
  const float zMax = m_scope ? static_cast<float>(m_scope->m_z.max) : 1.0f;
  // The last colour is the background, so 33 colours leave 32 levels for values.
  const unsigned stufen = farben > 0 ? farben - 1 : 0;
  const double yMin = m_yMin;
  const double spanne = m_yMax - m_yMin;
  if (!(spanne > 0))
    return;
  // The row a y value falls into, clamped so that far values stay numbers.
  auto zeileVon = [&](float y) -> std::int64_t {
    // With 200 rows over y from 0 to 50, y = 12.6 gives 50.4 and so row 50. Values far below and
    // NaN give -1, values beyond the upper limit give hoehe, which ends the row loop.
    const double r = std::trunc((y - yMin) * hoehe / spanne);
    if (!(r > -1.0))
      return -1;
    return r > hoehe ? static_cast<std::int64_t>(hoehe) : static_cast<std::int64_t>(r);
  };
  const float ersteY = std::max(static_cast<float>(yMin), objekt->VYRange().first);
  std::uint64_t i = 0;
  if (!objekt->GetYIndex(ersteY, i))
    return;
  // The two line buffers swap roles by pointer, so a line that becomes the current one is not
  // copied; the third holds the blend.
  CVisDataVector* jetzt = &m_zeile[0];
  CVisDataVector* naechste = &m_zeile[1];
  CVisDataVector& mischung = m_zeile[2];
  objekt->GetVector(i, *jetzt, true);
  // The row writer reads up to laenge values, so a shorter line must not get through.
  if (jetzt->DLen() < laenge || !mischung.Prepare(laenge))
    return;
  const bool treppe = Treppenmodus();
  std::int64_t zeile = std::max<std::int64_t>(zeileVon(ersteY), 0);
  const std::int64_t ersteZeile = zeile;
  auto schreiben = [&](std::int64_t r, const CVisDataVector& v) {
    BildZeileSchreiben(bild, static_cast<unsigned>(r), v.FData(), quellErster, quellAnzahl, zielErster, anzahl, zMin,
                       zMax, stufen);
  };
  // The current line is held back until a line of a higher row arrives, as denser lines may still
  // raise it. With lines at rows 3, 3 and 7, the second is merged by maximum, the third writes row
  // 3, fills rows 4 to 6 and then waits as the line of row 7.
  for (std::uint64_t k = i + 1; k < linien && zeile < hoehe; ++k) {
    const std::int64_t r = zeileVon(objekt->Position(k));
    if (r <= zeile) {
      objekt->MaxVector(k, *jetzt);  // lines denser than rows: the maximum
      continue;
    }
    schreiben(zeile, *jetzt);
    objekt->GetVector(k, *naechste, true);
    if (naechste->DLen() < laenge)
      break;
    const std::int64_t n = r - zeile - 1;
    // The second condition stops the filling at the image edge when the next line lies beyond it.
    for (std::int64_t q = 0; q < n && zeile + 1 + q < hoehe; ++q) {
      if (treppe) {
        // Nearest line: with n = 3 gap rows, the first two repeat the current line and the last
        // takes the next one.
        schreiben(zeile + 1 + q, q < (n + 1) / 2 ? *jetzt : *naechste);
      } else {
        // The loop body runs only for n of at least 1, so there is no division by zero.
        const float t = static_cast<float>(q) / static_cast<float>(n);
        DVL::VectorWeightedSum(mischung.FDataA(), 1, jetzt->FData(), 1, naechste->FData(), 1, laenge, 1.0f - t, t);
        schreiben(zeile + 1 + q, mischung);
      }
    }
    std::swap(jetzt, naechste);
    zeile = r;
  }
  const std::int64_t letzte = std::min<std::int64_t>(zeile, static_cast<std::int64_t>(hoehe) - 1);
  // The last line held back has not been written yet, unless it lies beyond the image.
  if (zeile < hoehe)
    schreiben(zeile, *jetzt);
  // Right and bottom are exclusive, hence letzte + 1.
  bild.SetRelevantRect(static_cast<int>(zielErster), static_cast<int>(ersteZeile),
                       static_cast<int>(zielErster + anzahl), static_cast<int>(letzte + 1));
}

// Renders a vector into row 0 alone; shifting before and duplicating after is up to the caller.
// The colours span the pane's y range, not the z range that SpektrogrammRendern uses.
void CnScopeWndBase::ZeileInBildRendern(const float* werte, std::uint64_t n, CVisDataItem::Range_t bereich,
                                        bool ersteZeile) {
  BYTE* zeile0 = m_bild.PixelRow(0);
  if (!zeile0 || !werte || n == 0 || n > 0xFFFFFFFFu)
    return;
  // After a shift row 0 still holds old pixels, and columns outside the vector's range are not
  // written below.
  std::memset(zeile0, kBildOhneDaten, m_bild.Width());
  std::uint32_t quellErster = 0;
  std::uint32_t quellLetzter = 0;
  std::uint32_t zielErster = 0;
  const std::uint32_t spalten = CVisDataHelper::ResampleBereichFinden(
      bereich, n, {static_cast<float>(m_xMin), static_cast<float>(m_xMax)}, m_bild.Width(), quellErster, quellLetzter,
      zielErster);
  if (spalten == 0 || zielErster >= m_bild.Width())
    return;
  const std::uint32_t anzahl = std::min<std::uint32_t>(spalten, m_bild.Width() - zielErster);
  quellLetzter = std::min<std::uint32_t>(quellLetzter, static_cast<std::uint32_t>(n));
  if (quellErster >= quellLetzter)
    quellErster = quellLetzter > 0 ? quellLetzter - 1 : 0, quellLetzter = quellErster + 1;
  BildZeileSchreiben(m_bild, 0, werte, quellErster, quellLetzter - quellErster, zielErster, anzahl,
                     static_cast<float>(m_yMin), static_cast<float>(m_yMax), kDurchlaufStufen);
  // The first line sets the columns for the full height; later lines leave the rectangle as it is.
  if (ersteZeile)
    m_bild.SetRelevantRect(static_cast<int>(zielErster), 0, static_cast<int>(zielErster + anzahl),
                           static_cast<int>(m_bild.Height()));
}

void CnScopeWndBase::SpektrogrammZeileRendern(const CVisDataVector& vektor, bool ersteZeile) {
  CVisDataItem::Range_t bereich = vektor.XRange();
  if (m_scope && m_scope->m_absX) {
    bereich.first *= vektor.ScaleFactor();
    bereich.second *= vektor.ScaleFactor();
  }
  ZeileInBildRendern(vektor.FData(), vektor.DLen(), bereich, ersteZeile);
}

// Index 0 is the newest line, m_verlaufZeilen - 1 the oldest. In a ring of 100, start 98 and i = 3
// would give slot 1.
const float* CnScopeWndBase::VerlaufZeile(int i) const {
  if (i < 0 || i >= m_verlaufZeilen)
    return nullptr;
  return m_verlauf.Vector((m_verlaufAnfang + static_cast<std::uint64_t>(i)) % kVerlaufMax);
}

void CnScopeWndBase::DurchlaufZeileAnfuegen(const CnScopeCurve* kurve) {
  if (!kurve || !kurve->m_pDaten || !kurve->m_pDaten->DtIsVector())
    return;
  const auto& v = *static_cast<const CVisDataVector*>(kurve->m_pDaten);
  const std::uint64_t n = v.DLen();
  if (n == 0 || !v.FData())
    return;
  SpektrogrammBildAnpassen();
  if (m_verlaufZeilen > 0 && n == m_verlauf.XLen()) {
    // The start steps backwards; adding kVerlaufMax - 1 avoids going below zero, so slot 0 is
    // followed by the last slot. Once the ring is full the oldest line is overwritten.
    m_verlaufAnfang = (m_verlaufAnfang + kVerlaufMax - 1) % kVerlaufMax;
    m_verlaufZeilen = std::min<int>(m_verlaufZeilen + 1, static_cast<int>(kVerlaufMax));
  } else {
    // A vector of another length cannot share the array, so the history starts again with this
    // line. If that fails, the history counts as empty and nothing is drawn.
    if (!m_verlauf.Prepare(v, kVerlaufMax)) {
      m_verlaufZeilen = 0;
      return;
    }
    m_verlaufAnfang = 0;
    m_verlaufZeilen = 1;
  }
  std::memcpy(m_verlauf.Vector(m_verlaufAnfang), v.FData(), static_cast<std::size_t>(n) * sizeof(float));
  if (kurve->m_farbIndex != m_farbKarte) {
    m_farbKarte = kurve->m_farbIndex;
    m_bild.SetColorTable(Farbtabellen::SpektrogrammFarbtabelleSopeFarbe(m_farbKarte), 33);
  }
  const unsigned zeilen = ZeilenProLinie();
  // The order matters: shift the old lines away, render row 0, then copy it over the other rows of
  // this line.
  m_bild.ShiftImage(zeilen);
  SpektrogrammZeileRendern(v, m_verlaufZeilen == 1);
  m_bild.DuplicateFirstRow(zeilen);
}

// The running image is redrawn from the stored history, because the pixels cannot be rescaled; the
// other mode renders its object again.
void CnScopeWndBase::SpektrogrammNeuAufbauen() {
  if (m_durchlauf) {
    SpektrogrammBildAnpassen();
    m_bild.ColorFill(kBildOhneDaten);
    const unsigned zeilen = ZeilenProLinie();
    CVisDataItem::Range_t bereich = m_verlauf.XRange();
    if (m_scope && m_scope->m_absX) {
      bereich.first *= m_verlauf.ScaleFactor();
      bereich.second *= m_verlauf.ScaleFactor();
    }
    // Oldest first: each further line pushes the earlier ones up, as appending did.
    for (int i = m_verlaufZeilen - 1; i >= 0; --i) {
      // The oldest line goes into a freshly cleared image and needs no shift.
      if (i != m_verlaufZeilen - 1)
        m_bild.ShiftImage(zeilen);
      ZeileInBildRendern(VerlaufZeile(i), m_verlauf.XLen(), bereich, i == m_verlaufZeilen - 1);
      m_bild.DuplicateFirstRow(zeilen);
    }
  } else if (m_spektrogramm) {
    SpektrogrammAktualisieren();
  }
}
