// The statistics wizard's graphic-module dialog.
#include "orvanel/wizards/WizardStatistikPpGrafik.h"

#include <zandrel/GraphMod.h>

#include <algorithm>
#include <vector>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "orvanel/wizards/WizardStatistikPS.h"
#include "resource.h"

namespace {

const UINT kTexte[5] = {IDC_STA_G_ZEITREIHE_TEXT, IDC_STA_G_VERTEILUNG_TEXT, IDC_STA_G_SUMME_TEXT,
                        IDC_STA_G_TABELLE_TEXT, IDC_STA_G_LEGENDE_TEXT};
const UINT kAuswahl[5] = {IDC_STA_G_ZEITREIHE_WAEHLEN, IDC_STA_G_VERTEILUNG_WAEHLEN, IDC_STA_G_SUMME_WAEHLEN,
                          IDC_STA_G_TABELLE_WAEHLEN, IDC_STA_G_LEGENDE_WAEHLEN};

}  // namespace

BEGIN_MESSAGE_MAP(CWizardStatistikPpGrafik, CDialog3d)
ON_CONTROL_RANGE(BN_CLICKED, IDC_STA_G_ZEITREIHE, IDC_STA_G_LEGENDE, OnSchalter)
ON_CONTROL_RANGE(BN_CLICKED, IDC_STA_G_ZEITREIHE_WAEHLEN, IDC_STA_G_SUMME_WAEHLEN, OnAuswahl)
END_MESSAGE_MAP()

CWizardStatistikPpGrafik::CWizardStatistikPpGrafik(CWizardStatistikPS* sheet)
    : CDialog3d(OrvanelDLL, IDD_WIZARD_STATISTIK_GRAFIK), m_pSheet(sheet) {}

CWizardStatistikPpGrafik::~CWizardStatistikPpGrafik() = default;

void CWizardStatistikPpGrafik::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Check(dx, IDC_STA_G_ZEITREIHE, m_zeitreihe);
  DDX_Check(dx, IDC_STA_G_VERTEILUNG, m_verteilung);
  DDX_Check(dx, IDC_STA_G_TABELLE, m_tabelle);
  DDX_Check(dx, IDC_STA_G_LEGENDE, m_legende);
  for (int i = 0; i < 5; ++i)
    DDX_Text(dx, static_cast<int>(kTexte[i]), m_texte[i]);
}

BOOL CWizardStatistikPpGrafik::OnInitDialog() {
  const BOOL result = CDialog3d::OnInitDialog();
  Freigeben();
  TexteAktualisieren();
  return result;
}

// Each output's edit, button (and the label of the cumulative frequency)
// follow its switch.
void CWizardStatistikPpGrafik::Freigeben() {
  if (!GetSafeHwnd())
    return;
  const int on[5] = {m_zeitreihe, m_verteilung, m_verteilung, m_tabelle, m_legende};
  for (int i = 0; i < 5; ++i) {
    for (UINT id : {kTexte[i], kAuswahl[i]})
      if (CWnd* control = GetDlgItem(static_cast<int>(id)))
        control->EnableWindow(on[i] != 0);
  }
  if (CWnd* label = GetDlgItem(IDC_STA_G_SUMME_LABEL))
    label->EnableWindow(m_verteilung != 0);
}

void CWizardStatistikPpGrafik::OnSchalter(UINT) {
  UpdateData(TRUE);
  Freigeben();
}

void CWizardStatistikPpGrafik::OnAuswahl(UINT id) {
  UpdateData(TRUE);
  for (int i = 0; i < 5; ++i)
    if (kAuswahl[i] == id)
      GrafikAuswaehlen(m_pSheet->Box(i));
}

void CWizardStatistikPpGrafik::GrafikAuswaehlen(CDatenBox& box) {
  CGtrArchivLumetra* module = m_pSheet->Modul();
  CGraphikZuordnenDialog dialog(nullptr, nullptr, nullptr, nullptr);
  if (module) {
    dialog.LayoutWurzelSetzen(module->LayoutWurzel());
    dialog.AttachAppSea(module->ApplicationSea());
  }
  dialog.Vorgabe(&box);
  dialog.DoModal();
  TexteAktualisieren();
}

CString CWizardStatistikPpGrafik::ModulText(const CDatenBox& box) {
  // By the modules' names, so that the text is the same each time.
  std::vector<std::pair<CString, CGraphMod*>> modules = box.Zuordnungen();
  std::sort(modules.begin(), modules.end(), [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
  CString text;
  for (const auto& [code, module] : modules) {
    if (!module)
      continue;
    if (!text.IsEmpty())
      text += L", ";
    const CGraphMod* top = module->TopGraphModule();
    text += (top ? top->UserIfName() : CString()) + L" / " + module->UserIfName();
  }
  return text;
}

void CWizardStatistikPpGrafik::TexteAktualisieren() {
  for (int i = 0; i < 5; ++i)
    m_texte[i] = ModulText(m_pSheet->Box(i));
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

bool CWizardStatistikPpGrafik::IrgendeineGrafik() const {
  int n = 0;
  if (m_zeitreihe)
    n += m_pSheet->BoxZeitreihe().ModulAnzahl();
  if (m_verteilung)
    n += m_pSheet->BoxVerteilung().ModulAnzahl() + m_pSheet->BoxSummenhaeufigkeit().ModulAnzahl();
  if (m_tabelle)
    n += m_pSheet->BoxTabelle().ModulAnzahl();
  return n > 0;
}

void CWizardStatistikPpGrafik::OnOK() {
  UpdateData(TRUE);
  CDialog3d::OnOK();
}
