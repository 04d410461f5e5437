/*
 * Splits a long vector into blocks of kBlock samples and keeps the lowest and highest value of
 * each, so that a range query reads block results and scans only the ragged ends.
 * CnKurvenUebersichten owns one summary per curve id; Holen finds or creates it and rebuilds it
 * when Passt no longer matches. The pointer it returns, which may be null, goes into Extreme,
 * which then falls back to a plain scan.
 */
#include "scope/KurvenUebersicht.h"

#include <hovrandi/VectorStatistics.h>

#include <algorithm>
#include <limits>
#include <new>

#include "undrava/VisDataVector.h"

bool CnKurvenUebersicht::Aufbauen(const CVisDataVector& vektor) {
  // Cleared first, so that a build that runs out of memory leaves a summary that Passt rejects and
  // Holen builds again next time.
  m_vektor = nullptr;
  const float* werte = vektor.FData();
  const std::uint64_t n = vektor.DLen();
  // Rounds down: 5000 samples give 19 blocks, and the last 136 samples have no entry; Extreme
  // scans them itself.
  const std::uint64_t bloecke = n / kBlock;
  try {
    m_min.resize(bloecke);
    m_max.resize(bloecke);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::uint64_t j = 0; j < bloecke; ++j) {
    const float* block = werte + j * kBlock;
    float lo = block[0];
    float hi = block[0];
    DVL::VectorMinMax(block, kBlock, 1, lo, hi);
    m_min[j] = lo;
    m_max[j] = hi;
  }
  m_vektor = &vektor;
  m_werte = werte;
  m_anzahl = n;
  return true;
}

// Compares addresses and length, not sample values. Samples overwritten in place still match, so
// such a change needs Verwerfen.
bool CnKurvenUebersicht::Passt(const CVisDataVector& vektor) const {
  return m_vektor == &vektor && m_werte == vektor.FData() && m_anzahl == vektor.DLen();
}

void CnKurvenUebersicht::Extreme(const CnKurvenUebersicht* u, const float* werte, std::uint64_t a, std::uint64_t b,
                                 float& lo, float& hi, bool& loZuerst) {
  lo = std::numeric_limits<float>::infinity();
  hi = -std::numeric_limits<float>::infinity();
  // The part (a run of samples) in which each extreme is first reached.
  std::uint64_t loA = a, loE = b + 1, hiA = a, hiE = b + 1;
  // The strict comparisons keep the earliest part on a tie, which the order test at the end relies
  // on.
  auto teil = [&](std::uint64_t s, std::uint64_t e, float tlo, float thi) {
    if (tlo < lo) {
      lo = tlo;
      loA = s;
      loE = e;
    }
    if (thi > hi) {
      hi = thi;
      hiA = s;
      hiE = e;
    }
  };
  auto scannen = [&](std::uint64_t s, std::uint64_t e) {
    if (e <= s)
      return;
    float tlo = werte[s];
    float thi = werte[s];
    DVL::VectorMinMax(werte + s, e - s, 1, tlo, thi);
    teil(s, e, tlo, thi);
  };
  const std::uint64_t ende = b + 1;
  if (u && ende - a >= 2 * kBlock && ende <= u->m_anzahl) {
    // First block starting at or after a, and the end of the last complete block. For a = 100 and
    // b = 1099 these are 1 and 4: samples 100 to 255 are scanned, blocks 1 to 3 looked up, 1024 to
    // 1099 scanned.
    const std::uint64_t j0 = (a + kBlock - 1) / kBlock;
    const std::uint64_t j1 = ende / kBlock;
    scannen(a, j0 * kBlock);
    for (std::uint64_t j = j0; j < j1; ++j)
      teil(j * kBlock, (j + 1) * kBlock, u->m_min[j], u->m_max[j]);
    scannen(j1 * kBlock, ende);
  } else {
    scannen(a, ende);
  }
  loZuerst = true;
  // A flat run, or one where no value compared, has no order to find and reports true.
  if (!(lo <= hi) || lo == hi)
    return;
  if (loE <= hiA) {
    loZuerst = true;
  } else if (hiE <= loA) {
    loZuerst = false;
  } else {
    // Both in one part: whichever its samples reach first.
    for (std::uint64_t i = loA; i < loE; ++i) {
      if (werte[i] == lo)
        return;
      if (werte[i] == hi) {
        loZuerst = false;
        return;
      }
    }
  }
}

CnKurvenUebersichten::~CnKurvenUebersichten() { AlleVerwerfen(); }

const CnKurvenUebersicht* CnKurvenUebersichten::Holen(std::int64_t id, const CVisDataVector& vektor) {
  if (vektor.DLen() < CnKurvenUebersicht::kMindestLaenge || !vektor.FData())
    return nullptr;
  CnKurvenUebersicht* eintrag = nullptr;
  for (CnKurvenUebersicht* e : m_eintraege)
    if (e->id == id) {
      eintrag = e;
      break;
    }
  if (eintrag && eintrag->Passt(vektor))
    return eintrag;
  if (!eintrag) {
    eintrag = new (std::nothrow) CnKurvenUebersicht;
    if (!eintrag)
      return nullptr;
    eintrag->id = id;
    try {
      m_eintraege.push_back(eintrag);
    } catch (const std::bad_alloc&) {
      delete eintrag;
      return nullptr;
    }
  }
  return eintrag->Aufbauen(vektor) ? eintrag : nullptr;
}

void CnKurvenUebersichten::Verwerfen(std::int64_t id) {
  for (std::size_t i = 0; i < m_eintraege.size(); ++i)
    if (m_eintraege[i]->id == id) {
      delete m_eintraege[i];
      m_eintraege.erase(m_eintraege.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void CnKurvenUebersichten::AlleVerwerfen() {
  for (CnKurvenUebersicht* e : m_eintraege)
    delete e;
  m_eintraege.clear();
}
