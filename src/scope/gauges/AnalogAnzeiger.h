// The gauge manager: a set of gauges in one parent window, each with a
// stable id under which a data source feeds it, the occupied ones laid out
// in a grid, reordered by dragging and kept in the Preference sea (which
// ids exist at which place) and in a sea of the caller's (each gauge's
// settings).
#pragma once

#include <framework/framework.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "scope/gauges/AnalogAnzeigePane.h"
#include "scope/gauges/AnzeigerLayout.h"
#include "scope/gauges/DataSource.h"

class CMeasuringUnit;
class CResourceSea;

class SCOPE_API CAnalogAnzeiger {
public:
  using DragCallback = std::function<void(CAnalogAnzeigePane* gezogen, CWnd* ziel, const CPoint& punkt)>;
  using IdListe = std::vector<std::pair<int, std::size_t>>;

  CAnalogAnzeiger();
  // Copies share the gauges: each gauge goes with the last manager holding it.
  CAnalogAnzeiger(const CAnalogAnzeiger& andere);
  CAnalogAnzeiger& operator=(const CAnalogAnzeiger& andere);
  ~CAnalogAnzeiger();

  // ---- set-up and layout
  void Create(CWnd* parent, const CRect& bereich);
  void OnSize(CRect& bereich);
  void DestroyWindows();
  void SetDraggable(bool ziehbar, DragCallback callback);
  void LayoutBerechnen();
  void SpreadPanes();

  // ---- sources
  int QuelleAnmelden(CAnalogAnzeigePane::displaytype_e stil, bool nameZeigen, bool einheitZeigen, bool wertZeigen);
  int QuelleAnmelden(const CAnalogAnzeigePane& vorlage, int vorId);
  bool QuelleAnmelden(int id);
  bool QuelleAbmelden(int id);

  // ---- per id: false (-1, dtKeine) for an unknown or unoccupied id
  bool NeueDaten(float wert, int id);
  bool KeineDaten(int id);
  bool NameSetzen(const CString& name, int id);
  bool EinheitSetzen(const CMeasuringUnit& einheit, int id);
  bool EinheitSetzen(const wchar_t* einheit, int id);
  bool ZahlenformatSetzen(int stellen, int nachkomma, int id);
  bool SimulationSetzen(bool an, int id);
  bool EinstellDialogZeigen(bool zeigen, int id);
  bool IsInstantDisplay(int id) const;
  bool WertOK(int id) const;
  CAnalogAnzeigePane::displaytype_e DisplayType(int id) const;
  int ValidPlane(int id) const;

  int get_id(const CAnalogAnzeigePane* pane) const;
  void PaneDrag(CAnalogAnzeigePane* gezogen, CWnd* ziel, const CPoint& punkt);

  bool ReadSettings(CResourceSea* sea, const wchar_t* prefix);
  bool WriteSettings(CResourceSea* sea, const wchar_t* prefix);

  // ---- state, for hosts and tests
  std::size_t Anzahl() const { return m_panes.size(); }
  // The gauge at a place of the grid order (null past the end or for an empty place).
  CAnalogAnzeigePane* PaneAn(std::size_t position) const;
  // The gauge of an id, occupied or not.
  CAnalogAnzeigePane* PaneVon(int id) const;
  int IdAn(std::size_t position) const;
  const std::map<int, std::size_t>& IdMap() const { return m_idMap; }
  const AnzeigerLayout::Raster& Raster() const { return m_raster; }
  const CRect& Bereich() const { return m_bereich; }

private:
  using PanePtr = std::shared_ptr<CAnalogAnzeigePane>;

  // An existing, occupied gauge of the id, else null.
  CAnalogAnzeigePane* Belegter(int id) const;
  // Runs the operation on the occupied gauge of the id; false without one.
  template <class Operation>
  bool MitBelegtem(int id, Operation operation) {
    CAnalogAnzeigePane* pane = Belegter(id);
    if (pane)
      operation(pane);
    return pane != nullptr;
  }
  int new_id() const;
  std::set<std::size_t> index_set() const;
  std::size_t next_free() const;
  void AddPane(PanePtr pane, std::size_t position, int id);
  PanePtr NewPane(CAnalogAnzeigePane::displaytype_e stil, bool nameZeigen, bool einheitZeigen, bool wertZeigen);
  PanePtr NewPane(const CAnalogAnzeigePane& vorlage);
  void FensterAnlegen(CAnalogAnzeigePane& pane);
  // Occupied, laid out and shown.
  int Anmelden(std::size_t position);
  void IdMapNeuAufbauen();

  std::vector<std::pair<PanePtr, int>> m_panes;
  std::map<int, std::size_t> m_idMap;
  CWnd* m_pParent = nullptr;
  CRect m_bereich;
  AnzeigerLayout::Raster m_raster;
  bool m_bZiehbar = true;
  DragCallback m_dragCallback;
  DataSource::CPreferenceSeaContainerDataSource<IdListe> m_idQuelle;
};
