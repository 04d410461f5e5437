/*
 * Keeps an ordered list of gauges beside a map from gauge id to place in that list, and lays the
 * occupied gauges out in a grid over the parent's area. A source registers and gets an id; values,
 * names and settings then reach the gauge through that id. Registering and unregistering change
 * the number of occupied gauges, so both recompute the grid before they place the windows. The
 * list and the map must agree after every insertion, drag or load, because lookups by id go
 * through the map. Create has to run before gauges are made, or they get no window.
 */
#include "scope/gauges/AnalogAnzeiger.h"

#include <fannulo/ResourceSea.h>
#include <undrava/MeasuringUnit.h>

#include <algorithm>

CAnalogAnzeiger::CAnalogAnzeiger() = default;

// Copies share the gauges (shared pointers): each gauge is deleted once,
// with the last manager that holds it.
CAnalogAnzeiger::CAnalogAnzeiger(const CAnalogAnzeiger& andere) = default;
// Only the gauges are shared: each manager has its own list and id map, so a gauge added to one
// later does not appear in the other.
CAnalogAnzeiger& CAnalogAnzeiger::operator=(const CAnalogAnzeiger& andere) = default;

CAnalogAnzeiger::~CAnalogAnzeiger() = default;

// ---------------------------------------------------------------- set-up

void CAnalogAnzeiger::Create(CWnd* parent, const CRect& bereich) {
  // Only stores the parent and the area; the gauge windows are made later, in FensterAnlegen.
  m_pParent = parent;
  m_bereich = bereich;
}

void CAnalogAnzeiger::OnSize(CRect& bereich) {
  m_bereich = bereich;
  // The grid comes first, since SpreadPanes places the windows from m_raster.
  LayoutBerechnen();
  SpreadPanes();
}

void CAnalogAnzeiger::DestroyWindows() {
  // Only the windows go. The gauge objects, their ids and places stay, and managers that share
  // these gauges lose the windows too.
  for (auto& [pane, id] : m_panes)
    if (pane && pane->GetSafeHwnd())
      pane->DestroyWindow();
}

void CAnalogAnzeiger::SetDraggable(bool ziehbar, DragCallback callback) {
  m_bZiehbar = ziehbar;
  m_dragCallback = std::move(callback);
  // Covers the gauges that exist now; the NewPane overload that takes a style passes the stored
  // flag to later ones.
  for (auto& [pane, id] : m_panes)
    if (pane)
      pane->SetDraggable(ziehbar);
}

void CAnalogAnzeiger::LayoutBerechnen() {
  // Only occupied gauges count: with three gauges, one of them free, the grid is computed for n =
  // 2.
  const std::size_t n = static_cast<std::size_t>(
      std::count_if(m_panes.begin(), m_panes.end(), [](const auto& p) { return p.first && p.first->Belegt(); }));
  m_raster = AnzeigerLayout::RasterBerechnen(n, m_bereich, m_raster);
}

// Gauges that are not occupied take no cell.
void CAnalogAnzeiger::SpreadPanes() {
  // Counts cells, not list places. If the gauge at place 0 is free, the one at place 1 gets cell
  // 0.
  std::size_t zelle = 0;
  for (auto& [pane, id] : m_panes) {
    if (!pane || !pane->Belegt())
      continue;
    const CRect rect = AnzeigerLayout::ZelleAn(m_raster, m_bereich, zelle++);
    if (pane->GetSafeHwnd()) {
      // Moves without repainting; the Invalidate that follows queues one paint without erasing the
      // background.
      pane->MoveWindow(&rect, FALSE);
      pane->Invalidate(FALSE);
    }
    // Runs for a gauge without a window as well, so it still learns its size.
    pane->Resize(rect.Width(), rect.Height());
  }
}

// ---------------------------------------------------------------- ids

int CAnalogAnzeiger::new_id() const {
  int id = 0;
  // Finds the smallest id not in use: with ids 0, 1 and 3 taken, it returns 2. Ids of unregistered
  // gauges stay in the map and count as taken.
  while (m_idMap.count(id))
    ++id;
  return id;
}

std::set<std::size_t> CAnalogAnzeiger::index_set() const {
  std::set<std::size_t> belegt;
  for (const auto& [id, position] : m_idMap)
    belegt.insert(position);
  return belegt;
}

std::size_t CAnalogAnzeiger::next_free() const {
  const std::set<std::size_t> belegt = index_set();
  std::size_t position = 0;
  while (belegt.count(position))
    ++position;
  return position;
}

void CAnalogAnzeiger::AddPane(PanePtr pane, std::size_t position, int id) {
  // A place past the end becomes an append, which keeps the insert iterator valid.
  position = std::min(position, m_panes.size());
  m_panes.insert(m_panes.begin() + static_cast<std::ptrdiff_t>(position), {std::move(pane), id});
  for (auto& [andereId, stelle] : m_idMap)
    if (stelle >= position)
      ++stelle;
  // Entered after the shift, or the new gauge would be moved along too. Inserting id 2 at place 1
  // into {0:0, 1:1} gives {0:0, 1:2, 2:1}.
  m_idMap[id] = position;
}

void CAnalogAnzeiger::FensterAnlegen(CAnalogAnzeigePane& pane) {
  // Without a parent window the gauge stays a plain object with no window.
  if (!m_pParent || !m_pParent->GetSafeHwnd())
    return;
  // Until a grid has been computed its cell is all zeros, so the whole area serves as the first
  // size.
  const CRect& rect = m_raster.zelle.IsRectNull() ? m_bereich : m_raster.zelle;
  pane.Create(rect, m_pParent);
}

CAnalogAnzeiger::PanePtr CAnalogAnzeiger::NewPane(CAnalogAnzeigePane::displaytype_e stil, bool nameZeigen,
                                                  bool einheitZeigen, bool wertZeigen) {
  auto pane = std::make_shared<CAnalogAnzeigePane>(stil, nameZeigen, einheitZeigen, wertZeigen);
  pane->SetDraggable(m_bZiehbar);
  FensterAnlegen(*pane);
  return pane;
}

CAnalogAnzeiger::PanePtr CAnalogAnzeiger::NewPane(const CAnalogAnzeigePane& vorlage) {
  auto pane = std::make_shared<CAnalogAnzeigePane>(vorlage);
  FensterAnlegen(*pane);
  return pane;
}

CAnalogAnzeigePane* CAnalogAnzeiger::PaneAn(std::size_t position) const {
  return position < m_panes.size() ? m_panes[position].first.get() : nullptr;
}

int CAnalogAnzeiger::IdAn(std::size_t position) const {
  return position < m_panes.size() ? m_panes[position].second : -1;
}

CAnalogAnzeigePane* CAnalogAnzeiger::PaneVon(int id) const {
  const auto it = m_idMap.find(id);
  return it == m_idMap.end() ? nullptr : PaneAn(it->second);
}

// Returns null for an unknown id and also for a known gauge that has no source, so callers need
// only one test.
CAnalogAnzeigePane* CAnalogAnzeiger::Belegter(int id) const {
  CAnalogAnzeigePane* pane = PaneVon(id);
  return pane && pane->Belegt() ? pane : nullptr;
}

int CAnalogAnzeiger::get_id(const CAnalogAnzeigePane* pane) const {
  if (!pane)
    return -1;
  for (const auto& [p, id] : m_panes)
    if (p.get() == pane)
      return id;
  return -1;
}

// The list is the authority here: the map is derived again from the ids stored beside the gauges.
void CAnalogAnzeiger::IdMapNeuAufbauen() {
  m_idMap.clear();
  for (std::size_t i = 0; i < m_panes.size(); ++i)
    m_idMap[m_panes[i].second] = i;
}

// ---------------------------------------------------------------- sources

int CAnalogAnzeiger::Anmelden(std::size_t position) {
  // The place must exist and hold a gauge; the callers see to that.
  CAnalogAnzeigePane& pane = *m_panes[position].first;
  // Must come before the layout, which counts and places only occupied gauges. The gauge is shown
  // last, when it already sits in its cell.
  pane.Belegen(true);
  LayoutBerechnen();
  SpreadPanes();
  pane.AufDenSchirm(true);
  return m_panes[position].second;
}

// A free gauge keeps its settings: the arguments only shape a new one.
int CAnalogAnzeiger::QuelleAnmelden(CAnalogAnzeigePane::displaytype_e stil, bool nameZeigen, bool einheitZeigen,
                                    bool wertZeigen) {
  // The first free gauge is taken with its id and place, so the returned id may have belonged to
  // an earlier source.
  for (std::size_t i = 0; i < m_panes.size(); ++i)
    if (m_panes[i].first && !m_panes[i].first->Belegt())
      return Anmelden(i);
  const int id = new_id();
  AddPane(NewPane(stil, nameZeigen, einheitZeigen, wertZeigen), m_panes.size(), id);
  return Anmelden(m_panes.size() - 1);
}

int CAnalogAnzeiger::QuelleAnmelden(const CAnalogAnzeigePane& vorlage, int vorId) {
  // A negative or unknown id means the new gauge goes to the end; otherwise it takes that gauge's
  // place and pushes it back by one.
  const auto vor = vorId < 0 ? m_idMap.end() : m_idMap.find(vorId);
  const std::size_t position = vor == m_idMap.end() ? m_panes.size() : vor->second;
  const int id = new_id();
  AddPane(NewPane(vorlage), position, id);
  return Anmelden(m_idMap[id]);
}

bool CAnalogAnzeiger::QuelleAnmelden(int id) {
  const auto it = m_idMap.find(id);
  if (it == m_idMap.end() || !PaneAn(it->second))
    return false;
  Anmelden(it->second);
  return true;
}

bool CAnalogAnzeiger::QuelleAbmelden(int id) {
  CAnalogAnzeigePane* pane = Belegter(id);
  if (!pane)
    return false;
  // The gauge stays in the list with its id, ready for reuse, while the others close up over its
  // cell. A second call for the same id returns false.
  pane->Belegen(false);
  pane->AufDenSchirm(false);
  LayoutBerechnen();
  SpreadPanes();
  return true;
}

// ---------------------------------------------------------------- per id

bool CAnalogAnzeiger::NeueDaten(float wert, int id) {
  return MitBelegtem(id, [&](CAnalogAnzeigePane* pane) { pane->NeuerWert(wert); });
}

bool CAnalogAnzeiger::KeineDaten(int id) {
  return MitBelegtem(id, [&](CAnalogAnzeigePane* pane) { pane->KeinWert(); });
}

bool CAnalogAnzeiger::NameSetzen(const CString& name, int id) {
  return MitBelegtem(id, [&](CAnalogAnzeigePane* pane) { pane->NamenSetzen(name); });
}

bool CAnalogAnzeiger::EinheitSetzen(const CMeasuringUnit& einheit, int id) {
  return MitBelegtem(id, [&](CAnalogAnzeigePane* pane) { pane->EinheitSetzen(einheit); });
}

bool CAnalogAnzeiger::EinheitSetzen(const wchar_t* einheit, int id) {
  // A null pointer becomes an empty text.
  return MitBelegtem(id, [&](CAnalogAnzeigePane* pane) { pane->EinheitSetzen(CString(einheit ? einheit : L"")); });
}

bool CAnalogAnzeiger::ZahlenformatSetzen(int stellen, int nachkomma, int id) {
  return MitBelegtem(id, [&](CAnalogAnzeigePane* pane) {
    // Negative counts are raised to 0 first, since -1 cast to size_t would be a huge number.
    pane->WertFormatSetzen(static_cast<std::size_t>(std::max(stellen, 0)),
                           static_cast<std::size_t>(std::max(nachkomma, 0)));
  });
}

bool CAnalogAnzeiger::SimulationSetzen(bool an, int id) {
  return MitBelegtem(id, [&](CAnalogAnzeigePane* pane) { pane->SimulationSetzen(an); });
}

bool CAnalogAnzeiger::EinstellDialogZeigen(bool zeigen, int id) {
  return MitBelegtem(id, [&](CAnalogAnzeigePane* pane) { pane->EinstellDialogZeigen(zeigen); });
}

bool CAnalogAnzeiger::IsInstantDisplay(int id) const {
  const CAnalogAnzeigePane* pane = Belegter(id);
  return pane && pane->IsInstantDisplay();
}

bool CAnalogAnzeiger::WertOK(int id) const {
  const CAnalogAnzeigePane* pane = Belegter(id);
  return pane && pane->WertOK();
}

CAnalogAnzeigePane::displaytype_e CAnalogAnzeiger::DisplayType(int id) const {
  const CAnalogAnzeigePane* pane = Belegter(id);
  return pane ? pane->AnzeigeTyp() : CAnalogAnzeigePane::dtKeine;
}

int CAnalogAnzeiger::ValidPlane(int id) const {
  if (!Belegter(id))
    return -1;
  // This is the place in the whole list, free gauges included, so it can differ from the grid
  // cell. The lookup cannot fail, as Belegter has just found the id.
  return static_cast<int>(m_idMap.at(id));
}

// ---------------------------------------------------------------- dragging

// A drop on another gauge of this manager rotates the sequence between the
// two places; any other drop is the host's to handle.
void CAnalogAnzeiger::PaneDrag(CAnalogAnzeigePane* gezogen, CWnd* ziel, const CPoint& punkt) {
  // Handles are compared as well as pointers, because MFC can wrap one window in different CWnd
  // objects. The null check stops gauges without a window from matching.
  const HWND zielFenster = ziel ? ziel->GetSafeHwnd() : nullptr;
  if (gezogen && ((zielFenster && zielFenster == gezogen->GetSafeHwnd()) || ziel == gezogen))
    return;
  std::size_t von = m_panes.size(), nach = m_panes.size();
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    CAnalogAnzeigePane* pane = m_panes[i].first.get();
    if (!pane)
      continue;
    if (pane == gezogen)
      von = i;
    if (pane == ziel || (zielFenster && pane->GetSafeHwnd() == zielFenster))
      nach = i;
  }
  if (von < m_panes.size() && nach < m_panes.size()) {
    const auto anfang = m_panes.begin();
    // The gauges between the two places move up by one. With A B C, dragging A onto C gives B C A,
    // and dragging C onto A gives C A B.
    if (von < nach)
      std::rotate(anfang + static_cast<std::ptrdiff_t>(von), anfang + static_cast<std::ptrdiff_t>(von + 1),
                  anfang + static_cast<std::ptrdiff_t>(nach + 1));
    else
      std::rotate(anfang + static_cast<std::ptrdiff_t>(nach), anfang + static_cast<std::ptrdiff_t>(von),
                  anfang + static_cast<std::ptrdiff_t>(von + 1));
    // The number of occupied gauges is unchanged, so the old grid still fits. The map, however,
    // holds outdated places until it is rebuilt.
    SpreadPanes();
    IdMapNeuAufbauen();
    return;
  }
  // The host may take this manager down in its callback (the frame of the
  // last gauge goes): the call runs on a copy.
  if (m_dragCallback) {
    const DragCallback callback = m_dragCallback;
    callback(gezogen, ziel, punkt);
  }
}

// ---------------------------------------------------------------- persistence

bool CAnalogAnzeiger::ReadSettings(CResourceSea* sea, const wchar_t* prefix) {
  const CString name(prefix ? prefix : L"");
  m_idQuelle.ListenNameSetzen(name);
  IdListe liste;
  if (!m_idQuelle.Read(liste))
    return true;

  m_idMap.clear();
  for (const auto& [id, position] : liste)
    m_idMap.emplace(id, position);  // a repeated id keeps its first place
  const std::size_t n = m_idMap.size();
  // Gauges already at the remaining places are kept and loaded with the new settings; surplus ones
  // leave this list.
  m_panes.resize(n);

  std::set<std::size_t> vergeben;
  // Runs in id order, so of two ids stored with the same place the lower one keeps it. A repeated
  // place or one outside the list is replaced by the smallest free one, which is below n because n
  // entries then cover at most n - 1 valid places. Stored places 0, 5, 7 become 0, 1, 2.
  for (auto& [id, position] : m_idMap) {
    if (vergeben.count(position) || position >= n)
      position = next_free();
    vergeben.insert(position);
    auto& platz = m_panes[position];
    if (!platz.first)
      platz.first = NewPane(CAnalogAnzeigePane::dtDigital, true, true, true);
    platz.second = id;
    // Prefix and id form the entry name, for example "Scope-3"; WriteSettings must build it the
    // same way.
    CString eintrag;
    eintrag.Format(L"%s-%d", name.GetString(), id);
    platz.first->EinstellungenLaden(sea, eintrag.GetString());
  }
  return true;
}

// Places of gauges without a source are dropped, so that the stored places
// stay dense.
bool CAnalogAnzeiger::WriteSettings(CResourceSea* sea, const wchar_t* prefix) {
  const CString name(prefix ? prefix : L"");
  // Places are closed up in a copy, so the running manager keeps its free gauges and their ids.
  std::map<int, std::size_t> kopie = m_idMap;
  for (const auto& [pane, id] : m_panes) {
    if (pane && pane->Belegt()) {
      CString eintrag;
      eintrag.Format(L"%s-%d", name.GetString(), id);
      pane->EinstellungenSpeichern(sea, eintrag.GetString());
      continue;
    }
    const auto it = kopie.find(id);
    if (it == kopie.end())
      continue;
    // Taken from the copy, where earlier removals have already shifted it. With {0:0, 1:1, 2:2}
    // and gauge 0 free, {1:0, 2:1} is stored.
    const std::size_t frei = it->second;
    kopie.erase(it);
    for (auto& [andereId, position] : kopie)
      if (position > frei)
        --position;
  }
  m_idQuelle.ListenNameSetzen(name);
  m_idQuelle.Write(IdListe(kopie.begin(), kopie.end()));
  return true;
}
