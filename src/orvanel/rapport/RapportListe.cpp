/*
 * Moves Rapports between the list in use and the spares; objects are freed only in the destructor.
 * A pointer to a removed Rapport therefore still points to an object, but NeuerRapport may hand
 * that object out again under another name and number. Searches see the list in use only.
 */
#include "orvanel/rapport/RapportListe.h"

#include <framework/FrameworkCore.h>

#include <algorithm>

#include "orvanel/rapport/Rapport.h"

CRapportListe::~CRapportListe() {
  for (CRapport* rapport : m_Rapports)
    delete rapport;
  for (CRapport* rapport : m_Reserve)
    delete rapport;
}

CRapport* CRapportListe::RapportFinden(const CString& name) const {
  for (CRapport* rapport : m_Rapports)
    if (rapport->m_Name == name)
      return rapport;
  return nullptr;
}

CRapport* CRapportListe::RapportZuNummer(int number) const {
  for (CRapport* rapport : m_Rapports)
    if (rapport->m_Nummer == number)
      return rapport;
  return nullptr;
}

// A reused Rapport loses its commands (into its own spare commands, so that
// reading it again allocates none) and keeps its words, levels and
// parameters.
CRapport* CRapportListe::NeuerRapport() {
  CRapport* rapport = nullptr;
  if (m_Reserve.empty()) {
    rapport = new CRapport;
  } else {
    rapport = m_Reserve.back();
    m_Reserve.pop_back();
    rapport->BefehleLeeren();
    rapport->m_Name.Empty();
    rapport->m_SeeName.Empty();
  }
  // Taken anew for a reused Rapport too, so a number kept from before its removal no longer
  // matches it.
  rapport->m_Nummer = m_NaechsteNummer++;
  rapport->m_Liste = this;
  m_Rapports.push_back(rapport);
  return rapport;
}

CRapport* CRapportListe::NeuerRapport(const CString& name) {
  CRapport* rapport = NeuerRapport();
  rapport->Umbenennen(name);
  return rapport;
}

void CRapportListe::RapportEntfernen(const CString& name) {
  // Unlike remove_if, stable_partition leaves the matching pointers intact behind the boundary, so
  // they can pass to the spares, and it keeps the order of the rest.
  auto removed = std::stable_partition(m_Rapports.begin(), m_Rapports.end(),
                                       [&](const CRapport* rapport) { return rapport->m_Name != name; });
  m_Reserve.insert(m_Reserve.end(), removed, m_Rapports.end());
  m_Rapports.erase(removed, m_Rapports.end());
}

void CRapportListe::Leeren() {
  m_Reserve.insert(m_Reserve.end(), m_Rapports.begin(), m_Rapports.end());
  m_Rapports.clear();
}
