/*
 * Keeps the curve records of a scope, each with its data item and marks, and finds them by id, by
 * data or by pane. The list holds the drawing order, a map holds the ids, and two pools own the
 * records and marks; registering and removing a curve must keep all of them in step. A record
 * either borrows the caller's item or owns a clone, and m_eigeneDaten decides who deletes it.
 * Marks come from the list's pool, so the pool must outlive the records that hold them.
 */
#include "scope/ScopeCurve.h"

#include <cwchar>

#include "undrava/VisDataHelper.h"

// ---- marks

void CnScopeMarke::TextSetzen(const wchar_t* source) {
  // A null source gives an empty text. Of 40 characters the first 31 are stored and the terminator
  // lands in the last element, text[31].
  std::size_t n = 0;
  if (source)
    for (; n < 31 && source[n]; ++n)
      text[n] = source[n];
  text[n] = L'\0';
}

// ---- curve record

IMPLEMENT_DYNAMIC(CnScopeCurve, CObject)

CnScopeCurve::~CnScopeCurve() {
  DatenFreigeben();
  MarkenLoeschen();
}

void CnScopeCurve::DatenFreigeben() {
  // A borrowed item is only forgotten; it belongs to the caller and must stay alive as long as the
  // record points to it.
  if (m_eigeneDaten)
    delete m_pDaten;
  m_pDaten = nullptr;
  m_eigeneDaten = false;
}

void CnScopeCurve::DatenSetzen(const CVisDataItem* item, bool kopie) {
  if (!item)
    throw 1;
  // The clone is made before the old copy goes, so a failed copy leaves the
  // record as it was.
  const CVisDataItem* neu = item;
  if (kopie) {
    neu = CVisDataHelper::Clone(item);
    if (!neu)
      throw 2;
  }
  DatenFreigeben();
  m_pDaten = neu;
  m_eigeneDaten = kopie;
}

// The comparisons run against the old item before it is replaced, and the differences do not stop
// the replacement. A new name together with a new data type gives 1 | 4 = 5.
unsigned CnScopeCurve::DatenErsetzen(const CVisDataItem* item, bool pruefen) {
  if (!item || !m_pDaten)
    throw 1;
  unsigned bits = 0;
  if (pruefen) {
    if (std::wcscmp(item->Name(), m_pDaten->Name()) != 0)
      bits |= 1;
    // The z unit counts only for arrays and grids, judged by the old item.
    const bool raeumlich = m_pDaten->DtIsArray() || m_pDaten->DtIsGrid();
    if (!(item->XUnit() == m_pDaten->XUnit()) || !(item->YUnit() == m_pDaten->YUnit()) ||
        (raeumlich && !(item->ZUnit() == m_pDaten->ZUnit())))
      bits |= 2;
  }
  if (!item->DtSameAs(*m_pDaten)) {
    bits |= 4;
    if (m_eigeneDaten) {
      CVisDataItem* kopie = CVisDataHelper::Clone(item);
      if (!kopie)
        throw 2;
      delete m_pDaten;
      m_pDaten = kopie;
    } else {
      m_pDaten = item;
    }
  } else if (m_eigeneDaten) {
    // With the same data type the clone is refilled in place, so m_pDaten keeps its address.
    if (!CVisDataHelper::Copy(const_cast<CVisDataItem*>(m_pDaten), item))
      throw 2;
  } else {
    m_pDaten = item;
  }
  return bits;
}

// The pointer to the mark pool stays, as MarkenLoeschen needs it to give the marks back.
void CnScopeCurve::Zuruecksetzen() {
  DatenFreigeben();
  m_zusatzName.Empty();
  m_ersatzText.Empty();
  m_id = 0;
  m_farbe = 0;
  m_farbIndex = 0;
  m_pane = 0;
  m_sichtbar = true;
  MarkenLoeschen();
}

// Renames the item itself, so with borrowed data the caller's item changes its name too.
void CnScopeCurve::NamenSetzen(const wchar_t* text) {
  if (!m_pDaten)
    throw 1;
  // The record shows the item; its name is the legend text the caller sets.
  const_cast<CVisDataItem*>(m_pDaten)->SetName(text);
}

CnScopeMarke* CnScopeCurve::MarkeAnhaengen(float x1, float x2, int art, const wchar_t* text, int stil) {
  if (!m_markenPool)
    return nullptr;
  CnScopeMarke* marke = m_markenPool->Nehmen();
  // Every field is set, because a mark from the pool may still carry the values of its last use.
  marke->x1 = x1;
  marke->x2 = x2;
  marke->art = art;
  marke->farbe = m_farbe;
  // A COLORREF holds red in the lowest byte, ARGB holds blue there, so the channels are swapped
  // one by one. Red 10, green 80 and blue FF (hex) give 0xC81080FF.
  marke->farbeArgb = 0xC8000000u | (GetRValue(m_farbe) << 16) | (GetGValue(m_farbe) << 8) | GetBValue(m_farbe);
  marke->TextSetzen(text);
  marke->stil = stil;
  m_marken.push_back(marke);
  return marke;
}

CnScopeMarke* CnScopeCurve::PositionsMarkeSetzen(float x, const wchar_t* text, int stil) {
  return MarkeAnhaengen(x, x, 1, text, stil);
}

CnScopeMarke* CnScopeCurve::BereichsMarkeSetzen(float x1, float x2, const wchar_t* text, int stil) {
  return MarkeAnhaengen(x1, x2, 2, text, stil);
}

CnScopeMarke* CnScopeCurve::FindeMarke(float x) const {
  for (CnScopeMarke* marke : m_marken)
    if (marke->x1 == x)
      return marke;
  return nullptr;
}

CnScopeMarke* CnScopeCurve::MarkeNr(std::size_t n) const { return n < m_marken.size() ? m_marken[n] : nullptr; }

// Removes only the first mark that starts at x; further marks at the same x stay, and a range mark
// is found by its start.
bool CnScopeCurve::MarkeLoeschen(float x) {
  for (auto it = m_marken.begin(); it != m_marken.end(); ++it) {
    if ((*it)->x1 == x) {
      if (m_markenPool)
        m_markenPool->Zurueckgeben(*it);
      m_marken.erase(it);
      return true;
    }
  }
  return false;
}

void CnScopeCurve::MarkenLoeschen() {
  // Returned newest first, because the pool searches from its last used slot and then usually
  // finds the mark early.
  if (m_markenPool)
    for (auto it = m_marken.rbegin(); it != m_marken.rend(); ++it)
      m_markenPool->Zurueckgeben(*it);
  m_marken.clear();
}

// ---- curve list

CnScopeCurveList::~CnScopeCurveList() {
  // Records return their marks into the mark pool, so they go first.
  RemoveAll();
  m_idMap.clear();
  m_kurvenPool.AlleZerstoeren();
  m_markenPool.AlleZerstoeren();
}

// A wished id is granted if it is positive and free. With 1, 2 and 4 taken, a wish for 7 gives 7,
// while a wish for 4 or 0 gives 3.
int CnScopeCurveList::IdWaehlen(int wunschId) {
  if (wunschId > 0 && m_idMap.find(wunschId) == m_idMap.end())
    return wunschId;
  // The lowest free id; with count records it lies in 1 … count + 1. 0
  // counts as "any".
  while (m_idMap.find(m_kleinsteFreie) != m_idMap.end())
    ++m_kleinsteFreie;
  return m_kleinsteFreie;
}

void CnScopeCurveList::MapEintragen(std::int64_t id, CnScopeCurve* kurve) {
  if (m_freieKnoten.empty()) {
    m_idMap.emplace(id, kurve);
    return;
  }
  IdMap::node_type knoten = std::move(m_freieKnoten.back());
  m_freieKnoten.pop_back();
  // A map key can be changed only while its node is outside the map. The id must not be in use
  // yet, which IdWaehlen ensures.
  knoten.key() = id;
  knoten.mapped() = kurve;
  m_idMap.insert(std::move(knoten));
}

void CnScopeCurveList::MapAustragen(std::int64_t id) {
  IdMap::node_type knoten = m_idMap.extract(id);
  if (knoten)
    m_freieKnoten.push_back(std::move(knoten));
  // Keeps every id below m_kleinsteFreie taken: if it stands at 5 and id 2 goes, it drops to 2.
  if (id > 0 && id < m_kleinsteFreie)
    m_kleinsteFreie = static_cast<int>(id);
}

CnScopeCurve* CnScopeCurveList::KurveAnlegen(int wunschId, bool vorne) {
  CnScopeCurve* kurve = m_kurvenPool.Nehmen();
  // Needed for recycled records, since AlleEntfernen hands them back with their old data and
  // marks. It also clears m_id, so it must run before the new id is set.
  kurve->Zuruecksetzen();
  kurve->MarkenPoolSetzen(&m_markenPool);
  kurve->m_id = IdWaehlen(wunschId);
  if (vorne)
    AddHead(kurve);
  else
    AddTail(kurve);
  MapEintragen(kurve->m_id, kurve);
  return kurve;
}

POSITION CnScopeCurveList::PositionVon(const CnScopeCurve* kurve) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    POSITION hier = pos;
    if (GetNext(pos) == kurve)
      return hier;
  }
  return nullptr;
}

CnScopeCurve* CnScopeCurveList::KurveEntfernen(std::int64_t id) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    POSITION hier = pos;
    auto* kurve = static_cast<CnScopeCurve*>(GetNext(pos));
    if (kurve->m_id == id) {
      kurve->Zuruecksetzen();
      m_kurvenPool.Zurueckgeben(kurve);
      RemoveAt(hier);
      MapAustragen(id);
      return kurve;
    }
  }
  return nullptr;
}

CnScopeCurve* CnScopeCurveList::Finde(std::int64_t id) const {
  auto it = m_idMap.find(id);
  return it == m_idMap.end() ? nullptr : it->second;
}

// Compares addresses, not contents, so a curve that owns a clone is not found by the item it was
// cloned from.
int CnScopeCurveList::IdZuDaten(const CVisDataItem* item) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* kurve = static_cast<const CnScopeCurve*>(GetNext(pos));
    if (kurve->m_pDaten == item)
      return kurve->m_id;
  }
  return -1;
}

CnScopeCurve* CnScopeCurveList::ErsteInPane(unsigned pane, POSITION& pos) const {
  pos = GetHeadPosition();
  return NaechsteInPane(pane, pos);
}

// Leaves pos behind the returned curve, ready for the next call. Hidden curves are skipped, and
// null means the end of the list.
CnScopeCurve* CnScopeCurveList::NaechsteInPane(unsigned pane, POSITION& pos) const {
  while (pos) {
    auto* kurve = static_cast<CnScopeCurve*>(GetNext(pos));
    if (kurve->m_pane == pane && kurve->m_sichtbar)
      return kurve;
  }
  return nullptr;
}

void CnScopeCurveList::Verschieben(CnScopeCurve* kurve, int wohin) {
  POSITION pos = PositionVon(kurve);
  if (!pos)
    return;
  RemoveAt(pos);
  if (wohin == -1)
    AddHead(kurve);
  else
    AddTail(kurve);
}

void CnScopeCurveList::AlleEntfernen() {
  // The records are only marked as free; their clones and marks stay until KurveAnlegen reuses the
  // record or AllesLoeschen destroys it.
  m_kurvenPool.AlleFrei();
  // One by one, so that the list keeps its nodes for the next registrations.
  while (!IsEmpty())
    RemoveHead();
  while (!m_idMap.empty())
    MapAustragen(m_idMap.begin()->first);
}

void CnScopeCurveList::AllesLoeschen() {
  AlleEntfernen();
  RemoveAll();  // releases the kept nodes too
  // The destroyed records give their marks back to the mark pool, which itself keeps its marks for
  // reuse.
  m_kurvenPool.AlleZerstoeren();
}
