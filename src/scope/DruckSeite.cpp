/*
 * Computes a page's margins and font unit first, then splits the space below the header into one
 * band per pane.
 */
#include "scope/DruckSeite.h"

#include <algorithm>

DruckSeitenMasse DruckSeiteBerechnen(const CRect& seite, bool druckt, int schriftGroesse) {
  DruckSeitenMasse m;
  m.hoch = seite.Width() < seite.Height();
  m.rand = seite;
  if (druckt) {
    m.rand.bottom -= 100;
    if (m.hoch) {
      m.rand.left += 200;
      m.rand.top += 100;
      m.rand.right -= 50;
    } else {
      m.rand.left += 100;
      m.rand.top += 200;
      m.rand.right -= 100;
    }
  }
  m.basis = (m.hoch ? m.rand.Height() : m.rand.Width()) / 100;
  const float faktor = static_cast<float>(schriftGroesse) * 0.01f + 0.2f;
  // A printed portrait page 3000 high keeps 2800, so the base is 28. Font size 100 gives the
  // factor 1.2 and a unit of 33 + 28 = 61.
  m.u = static_cast<int>(faktor * static_cast<float>(m.basis)) + m.basis;
  m.titelHoehe = 2 * m.u;
  m.textHoehe = 3 * m.u / 2;
  return m;
}

std::vector<DruckBand> DruckBaenderBerechnen(const DruckSeitenMasse& m, int kopfEnde, int n, bool zweiSpalten) {
  std::vector<DruckBand> baender;
  if (n <= 0)
    return baender;
  const CRect& r = m.rand;
  if (!m.hoch && n >= 4 && zweiSpalten) {
    // Rounded up, so with five panes the left column takes three and the right one two, all of
    // equal height.
    const int k = (n + 1) / 2;
    const int hoehe = (r.bottom - kopfEnde) / k;
    const int linksEnde = r.right - r.Width() / 2;
    // The right column starts a unit right of the left one; it ends at the
    // page's edge rather than a unit beyond it.
    const int rechtsAnfang = linksEnde + m.u;
    const int rechtsEnde = std::min<int>(rechtsAnfang + (linksEnde - r.left), r.right);
    for (int i = 0; i < n; ++i) {
      const int zeile = i < k ? i : i - k;
      const int links = i < k ? r.left : rechtsAnfang;
      const int rechts = i < k ? linksEnde : rechtsEnde;
      baender.push_back({CRect(links, kopfEnde + zeile * hoehe, rechts, kopfEnde + (zeile + 1) * hoehe - m.u), false});
    }
    return baender;
  }
  const int hoehe = (r.bottom - kopfEnde) / n;
  // From four panes on the gaps are halved, and only the lowest band keeps its x labels, giving
  // the curves more room.
  const int luecke = n <= 3 ? m.u : m.u / 2;
  for (int i = 0; i < n; ++i)
    baender.push_back(
        {CRect(r.left, kopfEnde + i * hoehe, r.right, kopfEnde + (i + 1) * hoehe - luecke), n >= 4 && i < n - 1});
  return baender;
}
