// The docking pane of the data content tree: the data boxes of the loaded measurements.
// So far it has its window, caption, id and icon and keeps a record of what
// the frame asked of it; its content comes later.
#pragma once

#include <framework/framework.h>

#include <fannulo/SeaLookup.h>
#include <undrava/Clavis.h>

class CResourceSea;

class CInhaltsbaumPane : public CDockablePane {
  DECLARE_DYNAMIC(CInhaltsbaumPane)
public:
  CInhaltsbaumPane() = default;

  // The pane's settings in the sea (read or write).
  void Einstellungen(CResourceSea* sea, lookup::mode mode);
  // Lets go of every measurement of the closed project.
  void Leeren();
  // Whether the selected node can be shown in a quick data view, and the view.
  bool SchnellansichtMoeglich() const { return m_schnellansichtMoeglich; }
  void Schnellansicht();
  void InhaltAktualisieren() { ++m_aktualisierungen; }
  void EinstellungenZurueckholen() { ++m_zurueckgeholt; }
  // Shows the data of a key.
  void ClavisAnzeigen(const CClavis& key) {
    ++m_clavisAnzeigen;
    m_letzterClavis = key;
  }
  int Aktualisierungen() const { return m_aktualisierungen; }
  int Zurueckgeholt() const { return m_zurueckgeholt; }
  int ClavisAnzeigenZahl() const { return m_clavisAnzeigen; }
  const CClavis& LetzterClavis() const { return m_letzterClavis; }

  // What the frame asked of the pane so far.
  int Leerungen() const { return m_leerungen; }
  int EinstellungenGelesen() const { return m_gelesen; }
  int EinstellungenGeschrieben() const { return m_geschrieben; }
  int Schnellansichten() const { return m_schnellansichten; }
  // Until the tree exists: whether its selection allows a quick view.
  void SchnellansichtMoeglichSetzen(bool possible) { m_schnellansichtMoeglich = possible; }

protected:
  int m_leerungen = 0;
  int m_gelesen = 0;
  int m_geschrieben = 0;
  int m_schnellansichten = 0;
  bool m_schnellansichtMoeglich = false;
  int m_aktualisierungen = 0;
  int m_zurueckgeholt = 0;
  int m_clavisAnzeigen = 0;
  CClavis m_letzterClavis;
};
