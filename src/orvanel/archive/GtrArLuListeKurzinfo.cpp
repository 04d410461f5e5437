// What the list page does with the measurement short-info dialog: made when the
// page is bound to the module, told of focus changes, shown on request and
// deleted with the page.
#include <framework/framework.h>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuListe.h"
#include "orvanel/archive/MessungKurzinfoDialog.h"
#include "resource.h"

void CGtrArLuListe::KurzinfoAnlegen() {
  KurzinfoLoeschen();
  if (!m_pModul)
    return;
  m_pKurzinfo = new CMessungKurzinfoDialog(m_pModul, nullptr);
  m_pKurzinfo->SetDialogTitle(LoadDllString(IDS_KURZINFO_TITEL));
}

void CGtrArLuListe::KurzinfoLoeschen() {
  delete m_pKurzinfo;
  m_pKurzinfo = nullptr;
}

void CGtrArLuListe::KurzinfoMessung(CMessungReferenz* measurement) {
  if (m_pKurzinfo)
    m_pKurzinfo->MessungSetzen(measurement);
}

void CGtrArLuListe::KurzinfoAnzeigen(CMessungReferenz* measurement) {
  if (m_pKurzinfo)
    m_pKurzinfo->Anzeigen(measurement);
}
