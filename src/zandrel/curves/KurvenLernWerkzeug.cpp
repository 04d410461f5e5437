#include "zandrel/curves/KurvenLernWerkzeug.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr long kLernDefaultTimeScale = 10000;
// The widening looks at most this many samples to the left (the ring of
// unwidened values holds one more).
constexpr size_t kLernMaxWidening = 31;
constexpr size_t kLernRing = 32;

// The x extent of a curve: its valid range, or all of a plain curve.
void LernExtent(const CSigCurve* curve, float& start, float& end) {
  if (const auto* ext = dynamic_cast<const CSigCurveExt*>(curve)) {
    start = ext->VMin();
    end = ext->VMax();
  } else {
    start = curve->XMin();
    end = curve->XMax();
  }
}

// The common x range of c and the reference r (from the larger to the
// smaller of the ends) and r's indices of its ends; false when either curve
// is missing or empty, or the index range is empty.
struct SLernBereich {
  float lower = 0.0f;
  float upper = 0.0f;
  size_t i1 = 0;
  size_t i2 = 0;
};

bool LernBereich(const CSigCurve* c, const CSigCurveExt* r, SLernBereich& range) {
  if (!c || !r || c->DLen() == 0 || r->DLen() == 0)
    return false;
  float cStart, cEnd;
  LernExtent(c, cStart, cEnd);
  range.lower = std::max(r->VMin(), cStart);
  range.upper = std::min(r->VMax(), cEnd);
  range.i1 = r->GetIndex(range.lower);
  range.i2 = r->GetIndex(range.upper);
  return range.i1 <= range.i2;
}

// Walks the reference's indices i1 .. i2 with the index of c at the same x:
// by offset when both curves share the step, else by position.
template <class Visit>
void LernWalk(const CSigCurve* c, const CSigCurveExt* r, float lower, size_t i1, size_t i2, Visit visit) {
  const bool sameStep = c->XDelta() == r->XDelta();
  const size_t base = c->GetIndex(lower);
  const size_t n = c->DLen();
  const float* cv = c->FData();
  const float* rv = r->FData();
  for (size_t i = i1; i <= i2; ++i) {
    const size_t j = sameStep ? base + (i - i1) : c->GetIndex(r->GetPoint(static_cast<std::int64_t>(i)));
    if (j >= n)
      break;  // c ends before the reference
    visit(i, cv[j], rv[i]);
  }
}

}  // namespace

CKurvenLernWerkzeug::CKurvenLernWerkzeug()
    : m_pMittelwert(nullptr), m_pQuadratMW(nullptr), m_pStandardAbw(nullptr), m_pGrenzkurve(nullptr),
      m_Name(L"Limes"), m_pFaktor(new CExpAverFacGenerator(1, kLernDefaultTimeScale)), m_Gelernt(0),
      m_NeueDaten(0), m_FesterFaktorAn(0), m_FesterFaktor(0.0f), m_Offset(0.0f), m_Faktor(1.0f),
      m_Breite(0.0f) {}

CKurvenLernWerkzeug::~CKurvenLernWerkzeug() {
  delete m_pMittelwert;
  delete m_pQuadratMW;
  delete m_pStandardAbw;
  delete m_pGrenzkurve;
  delete m_pFaktor;
}

void CKurvenLernWerkzeug::Benennen() {
  m_pMittelwert->SetName(m_Name + L"-avg");
  m_pQuadratMW->SetName(m_Name + L"-sqa");
  m_pStandardAbw->SetName(m_Name + L"-stdv");
  m_pGrenzkurve->SetName(m_Name + L"-lim");
}

void CKurvenLernWerkzeug::Vorlage(CSigCurve* vorlage) {
  if (!vorlage)
    return;
  m_Name = vorlage->Name();
  const auto* ext = dynamic_cast<const CSigCurveExt*>(vorlage);
  for (CSigCurveExt** curve : {&m_pMittelwert, &m_pQuadratMW, &m_pStandardAbw, &m_pGrenzkurve}) {
    if (!*curve)
      *curve = new CSigCurveExt(vorlage->DLen());
    if (ext)
      **curve = *ext;
    else
      **curve = *vorlage;
  }
  Benennen();
}

void CKurvenLernWerkzeug::Vorlage(int n, float xmin, float xmax, const wchar_t* name) {
  if (name)
    m_Name = name;
  for (CSigCurveExt** curve : {&m_pMittelwert, &m_pQuadratMW, &m_pStandardAbw, &m_pGrenzkurve}) {
    if (!*curve)
      *curve = new CSigCurveExt(n > 0 ? static_cast<size_t>(n) : 0);
    (*curve)->SetXMinMax(xmin, xmax);
    (*curve)->ResetVMinMax();
  }
  Benennen();
}

void CKurvenLernWerkzeug::Neustart(long timeScale) {
  if (m_pMittelwert) {
    m_pMittelwert->Nullsetzen();
    if (m_pQuadratMW)
      m_pQuadratMW->Nullsetzen();
  }
  if (m_pStandardAbw)
    m_pStandardAbw->Nullsetzen();
  if (m_pGrenzkurve)
    m_pGrenzkurve->Nullsetzen();
  m_Gelernt = 0;
  m_pFaktor->ResetTime();
  m_pFaktor->SetTimeScale(timeScale < 1 ? kLernDefaultTimeScale : timeScale);
}

void CKurvenLernWerkzeug::Zeitskala(long timeScale) { m_pFaktor->SetTimeScale(timeScale); }

void CKurvenLernWerkzeug::ExternerLernFaktor(float f) {
  if (f >= 0.0f) {
    m_FesterFaktorAn = 1;
    m_FesterFaktor = f;
  } else {
    m_FesterFaktorAn = 0;  // also for NaN
  }
}

void CKurvenLernWerkzeug::ExterneLernzahl(int n) {
  if (m_pMittelwert)
    m_Gelernt = n;
}

void CKurvenLernWerkzeug::NeueMessung(CSigCurve* curve) {
  // Without a template there is nothing to average into.
  if (!curve || !m_pMittelwert || !m_pQuadratMW)
    return;
  m_pFaktor->TimeStep();
  ++m_Gelernt;
  m_NeueDaten = 1;
  const float q = m_FesterFaktorAn ? m_FesterFaktor : m_pFaktor->CurrentFactor();
  *m_pMittelwert *= q;
  *m_pQuadratMW *= q;
  CSigCurveAssistent::AddierenMitQuadrat(m_pMittelwert, m_pQuadratMW, curve, 1.0f - q);
}

void CKurvenLernWerkzeug::StreuungIn(CSigCurveExt* target) {
  target->CopyData(*m_pQuadratMW);
  target->SubtractSquared(*m_pMittelwert);
  target->SquareRoot();  // negative differences (rounding) give 0
  // The deviation has the unit of the mean, not the root of it.
  target->SetXUnit(m_pMittelwert->XUnit());
  target->SetYUnit(m_pMittelwert->YUnit());
}

int CKurvenLernWerkzeug::StandardAbwBilden() {
  if (m_Gelernt == 0 || !m_pMittelwert || !m_pQuadratMW)
    return 0;
  if (!m_pStandardAbw) {
    m_pStandardAbw = new CSigCurveExt;
    m_pStandardAbw->SetName(m_Name + L"-stdv");
  }
  m_pStandardAbw->MakeSameSize(*m_pMittelwert);
  if (m_Gelernt == 1)
    m_pStandardAbw->Nullsetzen();
  else
    StreuungIn(m_pStandardAbw);
  return 1;
}

void CKurvenLernWerkzeug::Bildungsregel(float a, float s, float w) {
  m_Offset = a;
  m_Faktor = s;
  m_Breite = w;
}

CString CKurvenLernWerkzeug::GrenzParameterText() const {
  CString text;
  text.Format(L"%5.2f + M + %5.2f * S", m_Offset, m_Faktor);
  return text;
}

int CKurvenLernWerkzeug::GrenzeBilden() {
  if (m_Gelernt == 0 || !m_pMittelwert || !m_pQuadratMW)
    return 0;
  if (!m_pGrenzkurve)
    m_pGrenzkurve = new CSigCurveExt;
  m_pGrenzkurve->MakeSameSize(*m_pMittelwert);
  m_pGrenzkurve->SetName(m_Name + L"-lim");
  if (m_Gelernt > 1 && m_Faktor > 0.0f) {
    StreuungIn(m_pGrenzkurve);
    *m_pGrenzkurve *= m_Faktor;
  } else {
    m_pGrenzkurve->Nullsetzen();
    m_pGrenzkurve->SetYUnit(m_pMittelwert->YUnit());
  }
  *m_pGrenzkurve += static_cast<const CSigCurve&>(*m_pMittelwert);
  static_cast<CSigCurve&>(*m_pGrenzkurve) += m_Offset;  // every sample, not only the valid range
  if (m_Breite > 0.0f)
    Verbreitern(m_pGrenzkurve);
  return 1;
}

// Each sample of the valid range but the last becomes the maximum of the
// unwidened values from k samples before it to k - 1 after it. The samples
// are replaced in place from left to right; the ring keeps the unwidened
// values of the k samples behind.
void CKurvenLernWerkzeug::Verbreitern(CSigCurveExt* limit) const {
  const size_t k0 = limit->GetIndex(m_Breite);
  if (k0 == 0 || limit->DLen() == 0)
    return;
  const size_t k = std::min(k0, kLernMaxWidening);
  const std::int64_t lo = std::max<std::int64_t>(limit->IMin(), 0);
  const std::int64_t hi = std::min<std::int64_t>(limit->IMax(), static_cast<std::int64_t>(limit->DLen()) - 1);
  if (lo >= hi)
    return;
  float* v = limit->FData();
  float ring[kLernRing];
  const size_t first = static_cast<size_t>(lo), last = static_cast<size_t>(hi);
  for (size_t i = first; i < last; ++i) {
    const float own = v[i];
    float m = own;
    for (size_t j = i > first + k ? i - k : first; j < i; ++j)
      m = std::max(m, ring[j % kLernRing]);
    const size_t ahead = std::min(last, i + k - 1);
    for (size_t j = i + 1; j <= ahead; ++j)
      m = std::max(m, v[j]);
    ring[i % kLernRing] = own;
    v[i] = m;
  }
}

float CKurvenLernWerkzeug::MaxAbweichung(CSigCurve* curve, float* where, int useLimit) {
  const CSigCurveExt* r = useLimit ? m_pGrenzkurve : m_pMittelwert;
  SLernBereich range;
  if (m_Gelernt == 0 || !LernBereich(curve, r, range) || range.lower > range.upper)
    return 0.0f;
  const float lower = range.lower;
  const size_t i1 = range.i1, i2 = range.i2;
  bool any = false;
  float best = 0.0f, bx = 0.0f, bc = 0.0f, br = 0.0f;
  LernWalk(curve, r, lower, i1, i2, [&](size_t i, float c, float ref) {
    const float d = c - ref;
    if (!any || d > best) {
      any = true;
      best = d;
      bx = r->GetPoint(static_cast<std::int64_t>(i));
      bc = c;
      br = ref;
    }
  });
  if (any && where) {
    where[0] = bx;
    where[1] = bc;
    where[2] = br;
  }
  return best;
}

float CKurvenLernWerkzeug::RmsAbweichung(CSigCurve* curve, int useLimit) {
  const CSigCurveExt* r = useLimit == 1 ? m_pGrenzkurve : m_pMittelwert;
  SLernBereich range;
  if (m_Gelernt == 0 || !LernBereich(curve, r, range))
    return 0.0f;
  const float lower = range.lower;
  const size_t i1 = range.i1, i2 = range.i2;
  double sum = 0.0;
  bool any = false;
  LernWalk(curve, r, lower, i1, i2, [&](size_t, float c, float ref) {
    if (c > ref) {
      const double d = static_cast<double>(c) - ref;
      sum += d * d;
      any = true;
    }
  });
  if (!any)
    return 0.0f;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(i2 - i1 + 1)));
}
