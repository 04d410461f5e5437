// The store of all Rapports of one Rapport sea: finds them by name or
// number, creates them with numbers never given twice, and keeps removed
// ones for reuse. It owns every Rapport in both of its lists.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

class CRapport;

class ORVANEL_API CRapportListe {
public:
  CRapportListe() = default;
  CRapportListe(const CRapportListe&) = delete;
  CRapportListe& operator=(const CRapportListe&) = delete;
  virtual ~CRapportListe();

  // The first Rapport of exactly that name, or null.
  CRapport* RapportFinden(const CString& name) const;
  CRapport* RapportZuNummer(int number) const;
  // A Rapport at the end of the list, a spare one when there is one.
  CRapport* NeuerRapport();
  CRapport* NeuerRapport(const CString& name);
  // Every Rapport of that name goes to the spare ones.
  void RapportEntfernen(const CString& name);
  void Leeren();

  const std::vector<CRapport*>& Rapports() const { return m_Rapports; }
  std::size_t ReserveAnzahl() const { return m_Reserve.size(); }
  int NaechsteNummer() const { return m_NaechsteNummer; }

private:
  std::vector<CRapport*> m_Rapports;
  std::vector<CRapport*> m_Reserve;
  int m_NaechsteNummer = 1;
};
