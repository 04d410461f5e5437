#include "zandrel/curves/SigCurveList.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr INT_PTR kCurveListBlock = 10;

bool CurveListSameName(const wchar_t* a, const wchar_t* b) {
  // msvcrt's wcscmp walks byte by byte; names are short, but this is as plain.
  for (;; ++a, ++b) {
    if (*a != *b)
      return false;
    if (*a == L'\0')
      return true;
  }
}

constexpr std::size_t kIndexMinSlots = 64;
constexpr std::size_t kIndexKeptSlots = 4096;

}  // namespace

// ---- Index -------------------------------------------------------------------------

// Fibonacci hashing: the upper bits of the key times 2^64 / phi, so that
// pointers a fixed stride apart spread over the table.
std::size_t CSigCurveIndex::Platz(Schluessel key) const {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> m_shift);
}

std::size_t CSigCurveIndex::Suchen(Schluessel key) const {
  const std::size_t mask = m_tabelle.size() - 1;
  std::size_t slot = Platz(key);
  while (m_tabelle[slot].key != 0 && m_tabelle[slot].key != key)
    slot = (slot + 1) & mask;
  return slot;
}

CSigCurveExt* CSigCurveIndex::Finde(Schluessel key) const {
  if (key == 0 || m_anzahl == 0)
    return nullptr;
  const Eintrag& e = m_tabelle[Suchen(key)];
  return e.key == key ? e.curve : nullptr;
}

void CSigCurveIndex::Setzen(Schluessel key, CSigCurveExt* curve) {
  if (key == 0)
    return;
  // At most half full, so that probes stay short.
  if (2 * (m_anzahl + 1) > m_tabelle.size())
    Neu(std::max(kIndexMinSlots, 2 * m_tabelle.size()));
  Eintrag& e = m_tabelle[Suchen(key)];
  if (e.key == 0) {
    e.key = key;
    ++m_anzahl;
  }
  e.curve = curve;
}

// Moves later entries of the run back into the freed slot where their own
// probe passes it, so that no probe meets a hole before its key.
void CSigCurveIndex::LueckeSchliessen(std::size_t hole) {
  const std::size_t mask = m_tabelle.size() - 1;
  for (std::size_t next = (hole + 1) & mask; m_tabelle[next].key != 0; next = (next + 1) & mask) {
    const std::size_t home = Platz(m_tabelle[next].key);
    // The entry stays when its place lies cyclically in (hole, next].
    const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (!stays) {
      m_tabelle[hole] = m_tabelle[next];
      hole = next;
    }
  }
  m_tabelle[hole] = Eintrag{0, nullptr};
  --m_anzahl;
}

void CSigCurveIndex::Entfernen(Schluessel key) {
  if (key == 0 || m_anzahl == 0)
    return;
  const std::size_t slot = Suchen(key);
  if (m_tabelle[slot].key == key)
    LueckeSchliessen(slot);
}

void CSigCurveIndex::EntfernenFalls(Schluessel key, const CSigCurveExt* curve) {
  if (key == 0 || m_anzahl == 0)
    return;
  const std::size_t slot = Suchen(key);
  if (m_tabelle[slot].key == key && m_tabelle[slot].curve == curve)
    LueckeSchliessen(slot);
}

// A large table far larger than the entries it last held is given up, so
// that emptying does not keep clearing the room of a load long past; small
// ones stay whatever they held.
void CSigCurveIndex::Leeren() {
  if (m_tabelle.size() > kIndexKeptSlots && m_tabelle.size() > 16 * m_anzahl) {
    std::vector<Eintrag>().swap(m_tabelle);
    m_anzahl = 0;
    m_shift = 64;
    return;
  }
  if (m_anzahl != 0)
    std::fill(m_tabelle.begin(), m_tabelle.end(), Eintrag{0, nullptr});
  m_anzahl = 0;
}

void CSigCurveIndex::Neu(std::size_t slots) {
  std::vector<Eintrag> old(slots, Eintrag{0, nullptr});
  old.swap(m_tabelle);
  int shift = 64;
  for (std::size_t n = slots; n > 1; n >>= 1)
    --shift;
  m_shift = shift;
  for (const Eintrag& e : old)
    if (e.key != 0)
      m_tabelle[Suchen(e.key)] = e;
}

// ---- Construction ------------------------------------------------------------------

CSigCurveList::CSigCurveList() : CObList(kCurveListBlock), m_Vorrat(kCurveListBlock), m_NichtMeineDaten(0) {}

CSigCurveList::~CSigCurveList() {
  if (!m_NichtMeineDaten)
    AllesLoeschen();
  m_Index.Leeren();
}

// ---- Iteration -------------------------------------------------------------------

CSigCurveExt* CSigCurveList::GetNext(POSITION& position) {
  if (!position)
    AfxThrowInvalidArgException();
  return static_cast<CSigCurveExt*>(CObList::GetNext(position));
}

const CSigCurveExt* CSigCurveList::GetNext(POSITION& position) const {
  if (!position)
    AfxThrowInvalidArgException();
  return static_cast<const CSigCurveExt*>(CObList::GetNext(position));
}

CSigCurveExt* CSigCurveList::GetPrev(POSITION& position) {
  if (!position)
    AfxThrowInvalidArgException();
  return static_cast<CSigCurveExt*>(CObList::GetPrev(position));
}

const CSigCurveExt* CSigCurveList::GetPrev(POSITION& position) const {
  if (!position)
    AfxThrowInvalidArgException();
  return static_cast<const CSigCurveExt*>(CObList::GetPrev(position));
}

CSigCurveExt* CSigCurveList::GetAt(POSITION position) {
  if (!position)
    AfxThrowInvalidArgException();
  return static_cast<CSigCurveExt*>(CObList::GetAt(position));
}

const CSigCurveExt* CSigCurveList::GetAt(POSITION position) const {
  if (!position)
    AfxThrowInvalidArgException();
  return static_cast<const CSigCurveExt*>(CObList::GetAt(position));
}

// ---- New curves ----------------------------------------------------------------------

// The last curve stored is the first reused: its sample buffer is the one
// most likely still in the cache.
CSigCurveExt* CSigCurveList::AusDemVorrat(size_t n) {
  if (m_Vorrat.IsEmpty())
    return new CSigCurveExt(n);
  return static_cast<CSigCurveExt*>(m_Vorrat.RemoveTail());
}

CSigCurveExt* CSigCurveList::NeueKurve(int n) {
  CSigCurveExt* curve;
  if (m_Vorrat.IsEmpty()) {
    curve = n > 0 ? new CSigCurveExt(static_cast<size_t>(n)) : new CSigCurveExt();
  } else {
    curve = static_cast<CSigCurveExt*>(m_Vorrat.RemoveTail());
    curve->Reset();
    // A reused curve must not answer for the measurement it showed before:
    // a list search by external data would find it.
    curve->SetExtData(nullptr);
    curve->SetExtName(CString());
    if (n > 0) {
      curve->Malloc(static_cast<size_t>(n));  // keeps a buffer that is large enough
      curve->ResetVMinMax();
    }
  }
  AddTail(curve);
  return curve;
}

CSigCurveExt* CSigCurveList::NeueKopie(const CSigCurve* source) {
  CSigCurveExt* curve = AusDemVorrat(source->DLen());
  // An extended source keeps its valid range, date and id; a plain one is
  // valid as a whole.
  if (const auto* ext = dynamic_cast<const CSigCurveExt*>(source))
    *curve = *ext;
  else
    *curve = *source;
  AddTail(curve);
  return curve;
}

void CSigCurveList::InsIndex(CSigCurveExt* curve) {
  if (!curve->ExtData())
    return;
  m_Index.Setzen(KeyOf(curve->ExtData()), curve);  // a later curve of the key replaces the earlier
}

CSigCurveExt* CSigCurveList::NeueKurve(const CSigCurve* source, void* extData) {
  if (!source)
    return nullptr;
  CSigCurveExt* curve = NeueKopie(source);
  if (extData) {
    curve->SetExtData(extData);
    InsIndex(curve);
  }
  return curve;
}

CSigCurveExt* CSigCurveList::NeueKurve(const CSigCurveExt* source, void* extData) {
  return NeueKurve(static_cast<const CSigCurve*>(source), extData);
}

CSigCurveExt* CSigCurveList::NeueKurve(const CSigCurve* source, float t, void* extData) {
  CSigCurveExt* curve = NeueKurve(source, extData);
  if (curve)
    curve->Date(t);
  return curve;
}

// The header is copied while the samples wait aside, so that the
// assignment copies none; then the curve takes them and source gets the
// curve's former block (a reserve curve's, large enough for the next read of
// a curve of the same kind). source is left empty, valid nowhere: nothing
// may read the samples of an earlier curve through it.
CSigCurveExt* CSigCurveList::NeueKurveTauschen(CSigCurveExt* source, void* extData) {
  if (!source)
    return nullptr;
  CSigCurveExt* curve = m_Vorrat.IsEmpty() ? new CSigCurveExt() : static_cast<CSigCurveExt*>(m_Vorrat.RemoveTail());
  AddTail(curve);
  CSigRaw samples;
  samples.BloeckeTauschen(*source);
  *curve = *source;
  curve->BloeckeTauschen(samples);
  source->BloeckeTauschen(samples);
  source->Resize(0);
  // The x length of a copy is its sample count; the valid range came with the header.
  curve->CSignal::Resize(curve->DLen());
  if (extData) {
    curve->SetExtData(extData);
    InsIndex(curve);
  }
  return curve;
}

CSigCurveList& CSigCurveList::operator+=(CSigCurve* curve) {
  NeueKurve(curve, nullptr);
  return *this;
}

CSigCurveList& CSigCurveList::operator+=(CSigCurveArray* array) { return Append(array); }

CSigCurveList& CSigCurveList::Append(CSigCurveArray* array) {
  if (!array)
    return *this;
  for (size_t i = 0; i < array->ALen(); ++i)
    if (const CSigCurveExt* curve = array->Kurve(i))
      NeueKopie(curve);
  return *this;
}

// ---- Index and searches ------------------------------------------------------------------

void CSigCurveList::ExtDataSetzen(CSigCurveExt* curve, void* extData) {
  if (!curve)
    return;
  // Only the curve's own entry goes: another curve of the same key keeps its.
  m_Index.EntfernenFalls(KeyOf(curve->ExtData()), curve);
  curve->SetExtData(extData);
  InsIndex(curve);
}

CSigCurveExt* CSigCurveList::IndexKurve(void* extData) const {
  return m_Index.Finde(KeyOf(extData));
}

CSigCurveExt* CSigCurveList::FindeKurveZuExtData(void* extData) {
  if (CSigCurveExt* curve = IndexKurve(extData))
    return curve;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSigCurveExt* curve = GetNext(pos);
    if (curve->ExtData() == extData)
      return curve;
  }
  return nullptr;
}

CSigCurveExt* CSigCurveList::FindeKurveZuExtData(void* extData, const CString& extName) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSigCurveExt* curve = GetNext(pos);
    if (curve->ExtData() == extData && curve->ExtName() == extName)
      return curve;
  }
  return nullptr;
}

CSigCurveExt* CSigCurveList::FindeKurveZuExtData(void* extData, CSigCurveExt* after) {
  POSITION pos = Find(after);
  if (!pos)
    return nullptr;
  CObList::GetNext(pos);
  while (pos) {
    CSigCurveExt* curve = GetNext(pos);
    if (curve->ExtData() == extData)
      return curve;
  }
  return nullptr;
}

CSigCurveExt* CSigCurveList::FindeKurve(int id) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSigCurveExt* curve = GetNext(pos);
    if (curve->CurveId() == id)
      return curve;
  }
  return nullptr;
}

CSigCurveExt* CSigCurveList::FindeKurve(const wchar_t* name) {
  if (!name)
    return nullptr;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSigCurveExt* curve = GetNext(pos);
    if (CurveListSameName(curve->Name(), name))
      return curve;
  }
  return nullptr;
}

// Exact comparison: a NaN date or t matches nothing.
CSigCurveExt* CSigCurveList::FindeKurveZu(float t) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSigCurveExt* curve = GetNext(pos);
    if (curve->Date() == t)
      return curve;
  }
  return nullptr;
}

CSigCurveExt* CSigCurveList::FindeKurveUngefaehr(float t) {
  CSigCurveExt* best = nullptr;
  float bestDistance = 0.0f;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSigCurveExt* curve = GetNext(pos);
    if (curve->Date() == t)
      return curve;
    const float distance = std::fabs(t - curve->Date());
    if (!best || distance < bestDistance) {
      best = curve;
      bestDistance = distance;
    }
  }
  return best;
}

// ---- Order, store, deletion -------------------------------------------------------------

void CSigCurveList::AnsEndeSetzen(const CSigCurveExt* curve) {
  const POSITION pos = Find(const_cast<CSigCurveExt*>(curve));
  if (!pos)
    return;
  RemoveAt(pos);
  AddTail(const_cast<CSigCurveExt*>(curve));
}

void CSigCurveList::InDenVorrat(POSITION position) {
  CSigCurveExt* curve = GetAt(position);
  m_Index.Entfernen(KeyOf(curve->ExtData()));
  RemoveAt(position);
  m_Vorrat.AddTail(curve);
}

bool CSigCurveList::KurveEntfernen(void* extData) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const POSITION at = pos;
    CSigCurveExt* curve = GetNext(pos);
    if (curve->ExtData() == extData) {
      RemoveAt(at);
      m_Vorrat.AddTail(curve);
      m_Index.Entfernen(KeyOf(extData));
      return true;
    }
  }
  return false;
}

// Node by node, not RemoveAll: RemoveAll frees the list's node blocks, and
// the next refresh would allocate them again.
void CSigCurveList::AllesInDenVorrat() {
  while (!IsEmpty())
    m_Vorrat.AddTail(RemoveHead());
  m_Index.Leeren();
}

void CSigCurveList::DeleteAll(CObList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;)
    delete static_cast<CSigCurveExt*>(list.CObList::GetNext(pos));
  list.RemoveAll();
}

void CSigCurveList::AllesLoeschen() {
  m_Index.Leeren();
  DeleteAll(m_Vorrat);
  DeleteAll(*this);
}

// ---- Over all curves ------------------------------------------------------------------------

void CSigCurveList::Maximum(CSigCurveExt* result, int mode) {
  if (!result || IsEmpty())
    return;
  POSITION pos = GetHeadPosition();
  *result = *GetNext(pos);
  while (pos) {
    const CSigCurveExt* curve = GetNext(pos);
    result->Maximize(curve, mode);
    *result ^= *curve;
  }
}

void CSigCurveList::Mittelwert(CSigCurveExt* result) {
  if (!result || IsEmpty())
    return;
  POSITION pos = GetHeadPosition();
  *result = *GetNext(pos);
  while (pos) {
    const CSigCurveExt* curve = GetNext(pos);
    result->Schrumpfen(curve->VMin(), curve->VMax());
    *result += *curve;
  }
  if (GetCount() > 1)
    *result *= 1.0f / static_cast<float>(GetCount());
}
