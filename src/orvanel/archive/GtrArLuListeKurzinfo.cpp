// The list page's part of the measurement short-info dialog: made when the
// page is bound to the module, told of focus changes, shown on request and
// deleted with the page.
#include <framework/framework.h>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuListe.h"
#include "resource.h"

#if __has_include("orvanel/archive/MessungKurzinfoDialog.h")
#include "orvanel/archive/MessungKurzinfoDialog.h"
#define ORVANEL_LISTE_KURZINFO 1
#endif

void CGtrArLuListe::KurzinfoAnlegen() {
#ifdef ORVANEL_LISTE_KURZINFO
  KurzinfoLoeschen();
  if (!m_pModul)
    return;
  m_pKurzinfo = new CMessungKurzinfoDialog(m_pModul, nullptr);
  m_pKurzinfo->SetDialogTitle(LoadDllString(IDS_KURZINFO_TITEL));
#endif
}

void CGtrArLuListe::KurzinfoLoeschen() {
#ifdef ORVANEL_LISTE_KURZINFO
  delete m_pKurzinfo;
#endif
  m_pKurzinfo = nullptr;
}

void CGtrArLuListe::KurzinfoMessung(CMessungReferenz* measurement) {
#ifdef ORVANEL_LISTE_KURZINFO
  if (m_pKurzinfo)
    m_pKurzinfo->MessungSetzen(measurement);
#else
  (void)measurement;
#endif
}

void CGtrArLuListe::KurzinfoAnzeigen(CMessungReferenz* measurement) {
#ifdef ORVANEL_LISTE_KURZINFO
  if (m_pKurzinfo)
    m_pKurzinfo->Anzeigen(measurement);
#else
  (void)measurement;
#endif
}
