// What a Rapport needs of the store that created it: finding the Rapports
// its call lines name.
#pragma once

#include <framework/FrameworkCore.h>

class CRapport;

class ORVANEL_API CRapportListe {
public:
  CRapportListe() = default;
  CRapportListe(const CRapportListe&) = delete;
  CRapportListe& operator=(const CRapportListe&) = delete;
  virtual ~CRapportListe();

  // The Rapport of that name, or null.
  virtual CRapport* RapportFinden(const CString& name) const = 0;
};
