#include "orvanel/archive/GruppenVerwalterDlg.h"

#include <fannulo/ResourceSea.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/GruppenEinstellungen.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGruppenVerwalterDlg, CDialog3d)

CGruppenVerwalterDlg::CGruppenVerwalterDlg(CWnd* parent) : CDialog3d(OrvanelDLL, IDD_GRUPPEN_VERWALTER, parent) {}

CGruppenVerwalterDlg::~CGruppenVerwalterDlg() {
  if (GetSafeHwnd())
    DestroyWindow();
}

void CGruppenVerwalterDlg::OptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea || !m_pModul)
    return;
  CMessungReferenzSammlung& sammlung = m_pModul->Messungen();
  GruppenEinstellungen::GruppenLookup(mode, instance, sea, sammlung,
                                      [&sammlung](const CString& name, int colour, int limit, int reference) {
                                        GruppenEinstellungen::GruppeNeuAnlegen(sammlung, name, colour, limit,
                                                                               reference);
                                      });
  if (mode == lookup::read || mode == lookup::read_only)
    FarbtabelleLesen(sea);
  m_modified = false;
}

void CGruppenVerwalterDlg::FarbtabelleLesen(CResourceSea* sea) {
  GruppenEinstellungen::FarbtabelleLesen(sea, m_farben, m_farbAnzahl);
}

bool CGruppenVerwalterDlg::Sichtbar() const { return GetSafeHwnd() && IsWindowVisible(); }

void CGruppenVerwalterDlg::Zeigen(bool show) {
  if (show) {
    if (!GetSafeHwnd())
      DisplayDialog();
    else
      ShowWindow(SW_SHOW);
  } else if (GetSafeHwnd()) {
    ShowWindow(SW_HIDE);
  }
}

void CGruppenVerwalterDlg::ZeilenAktualisieren() {}
void CGruppenVerwalterDlg::ListeAktualisieren() {}
CMessungGruppenInfo* CGruppenVerwalterDlg::GruppeFuerMarkierteMessungen() { return nullptr; }
CMessungGruppenInfo* CGruppenVerwalterDlg::NeueGruppe() { return nullptr; }

// OK and Cancel of the modeless window hide it.
void CGruppenVerwalterDlg::OnOK() { Zeigen(false); }
void CGruppenVerwalterDlg::OnCancel() { Zeigen(false); }
