#include "scope/CnScope.h"

#include <fannulo/ResourceSea.h>

void CnScope::EinstellungenLaden(CResourceSea* sea, const wchar_t* praefix) {
  if (!sea || !praefix)
    return;
  // Keys are formatted into 100 characters; a longer prefix is cut.
  CString key;
  key.Format(L"%s-DarstellOptionen", praefix);
  const CString schluessel = key.Left(99);
  bool beiseite = false;
  bool absX = m_absX;
  bool grau = m_graustufen;
  bool gitterVorne = m_gitterVorSpektrogramm;
  bool doppeltipp = m_autoscaleDoppeltipp;
  bool groesser = m_groessereSchrift;
  sea->LookupBool(lookup::read, schluessel, beiseite, 0);
  sea->LookupInt(lookup::read, schluessel, m_treppe, 1);
  sea->LookupBool(lookup::read, schluessel, absX, 2);
  sea->LookupBool(lookup::read, schluessel, grau, 3);
  sea->LookupInt(lookup::read, schluessel, m_durchlaufRichtung, 4);
  sea->LookupInt(lookup::read, schluessel, m_pixelProSpektrum, 5);
  sea->LookupBool(lookup::read, schluessel, gitterVorne, 6);
  sea->LookupBool(lookup::read, schluessel, doppeltipp, 7);
  sea->LookupBool(lookup::read, schluessel, groesser, 8);
  m_legendeBeiseite = beiseite;
  m_legendeInPanes = !beiseite;
  m_absX = absX;
  m_graustufen = grau;
  m_gitterVorSpektrogramm = gitterVorne;
  m_autoscaleDoppeltipp = doppeltipp;
  m_groessereSchrift = groesser;
  if (!m_panesWindow.GetSafeHwnd())
    return;
  m_xSkala->BeschriftungAktualisieren();
  m_ySkala->BeschriftungAktualisieren();
  if (m_zAchse)
    m_zSkala->BeschriftungAktualisieren();
  PanesSkalierungGeaendert();
  OnSize(m_rScope);
}
