// The docking pane of the measurement list: the loaded measurements of the root's collection with their columns, marks, focus and groups.
// So far it has its window, caption, id and icon; its content comes later.
#pragma once

#include <set>

#include <framework/framework.h>

#include <fannulo/SeaLookup.h>

class CResourceSea;

class CMessungenListePane : public CDockablePane {
  DECLARE_DYNAMIC(CMessungenListePane)
public:
  CMessungenListePane() = default;

  // The pane's settings in the sea (read or write).
  void Einstellungen(CResourceSea* sea, lookup::mode mode);
  // Lets go of every measurement of the closed project.
  void Leeren();
  void SpaltenAufbauen() { ++m_spaltenAufbauten; }
  // The full refill: the count text follows the collection.
  void ListeFuellen();
  void FarbenAktualisieren() { ++m_umfaerbungen; }
  void EinstellungenZurueckholen() { ++m_zurueckgeholt; }
  int SortierSpalte() const { return m_sortierSpalte; }
  bool SortierAufsteigend() const { return m_sortierAufsteigend; }
  void SortierungSetzen(int column, bool ascending) {
    m_sortierSpalte = column;
    m_sortierAufsteigend = ascending;
  }
  // The ids "Remove from list" collected.
  const std::set<int>& EntfernenIds() const { return m_entfernenIds; }
  void EntfernenIdsSetzen(const std::set<int>& ids) { m_entfernenIds = ids; }
  const CString& AnzahlText() const { return m_anzahlText; }
  // Copies the list to the clipboard or saves it to a file.
  void ListeKopieren();
  void ListeSpeichern();
  // Adds the reference ids of the selected rows; how many were added.
  int SelektierteMessungsIds(std::set<int>& ids);

  // What the frame asked of the pane so far.
  int Leerungen() const { return m_leerungen; }
  int EinstellungenGelesen() const { return m_gelesen; }
  int EinstellungenGeschrieben() const { return m_geschrieben; }
  int Fuellungen() const { return m_fuellungen; }
  int Umfaerbungen() const { return m_umfaerbungen; }
  int SpaltenAufbauten() const { return m_spaltenAufbauten; }
  int Zurueckgeholt() const { return m_zurueckgeholt; }
  int Kopiert() const { return m_kopiert; }
  int Gespeichert() const { return m_gespeichert; }
  // Until the rows exist: what the selection holds.
  void SelektionSetzen(std::set<int> ids) { m_selektion = std::move(ids); }

protected:
  int m_leerungen = 0;
  int m_gelesen = 0;
  int m_geschrieben = 0;
  int m_fuellungen = 0;
  int m_umfaerbungen = 0;
  int m_spaltenAufbauten = 0;
  int m_zurueckgeholt = 0;
  int m_sortierSpalte = 0;
  bool m_sortierAufsteigend = true;
  std::set<int> m_entfernenIds;
  CString m_anzahlText = L"0 Measurements";
  int m_kopiert = 0;
  int m_gespeichert = 0;
  std::set<int> m_selektion;
};
