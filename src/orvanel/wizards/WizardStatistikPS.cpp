// The statistics wizard's sheet: its accessors, items, boxes and life cycle.
#include "orvanel/wizards/WizardStatistikPS.h"

#include <sivrane/FensterManager.h>
#include <wessamir/maindata/MainDataTable.h>
#include <wessamir/protocol/ProtocolTable.h>
#include <wessamir/tables/TemporaryTable.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "orvanel/wizards/WizardStatistikPpDarstellung.h"
#include "orvanel/wizards/WizardStatistikPpDaten.h"
#include "orvanel/wizards/WizardStatistikPpGrafik.h"
#include "orvanel/wizards/WizardStatistikPpTabelle.h"
#include "orvanel/wizards/WizardStatistikPpWerte.h"
#include "resource.h"

CStatistikBox::CStatistikBox(UINT nameId, int sourceKind) : m_quellArt(sourceKind) {
  Init(3, 0);
  m_name = LoadDllString(nameId);
}

IMPLEMENT_DYNAMIC(CWizardStatistikPS, CPropertySheet)

BEGIN_MESSAGE_MAP(CWizardStatistikPS, CPropertySheet)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CWizardStatistikPS::CWizardStatistikPS(CGtrArchivLumetra* module, CGtrArLuSQL* page, const wchar_t* caption,
                                       CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage), m_pModul(module), m_pDatenbank(page) {
  SeitenAnlegen();
}

CWizardStatistikPS::CWizardStatistikPS(CGtrArchivLumetra* module, CGtrArLuSQL* page, UINT caption, CWnd* parent,
                                       UINT firstPage)
    : CPropertySheet(caption, parent, firstPage), m_pModul(module), m_pDatenbank(page) {
  SeitenAnlegen();
}

void CWizardStatistikPS::SeitenAnlegen() {
  m_pFenster = std::make_unique<CFensterManager>(L"WizardStatistik", CFensterManager::FixedSizeWindow);
  m_pDaten = std::make_unique<CWizardStatistikPpDaten>(this);
  m_pWerte = std::make_unique<CWizardStatistikPpWerte>(this);
  m_pDarstellung = std::make_unique<CWizardStatistikPpDarstellung>(this);
  m_pGrafik = std::make_unique<CWizardStatistikPpGrafik>(this);
  m_pTabelle = std::make_unique<CWizardStatistikPpTabelle>(this);
  AddPage(m_pDaten.get());
  AddPage(m_pWerte.get());
  AddPage(m_pDarstellung.get());
  m_boxen[0] = std::make_unique<CStatistikBox>(IDS_STATISTIK_BOX_ZEITREIHE, 8);
  m_boxen[1] = std::make_unique<CStatistikBox>(IDS_STATISTIK_BOX_VERTEILUNG, 8);
  m_boxen[2] = std::make_unique<CStatistikBox>(IDS_STATISTIK_BOX_VERTEILUNG, 8);
  m_boxen[3] = std::make_unique<CStatistikBox>(IDS_STATISTIK_BOX_TABELLE, 1);
  m_boxen[4] = std::make_unique<CStatistikBox>(IDS_STATISTIK_BOX_LEGENDE, 1);
}

CWizardStatistikPS::~CWizardStatistikPS() {
  if (GetSafeHwnd())
    DestroyWindow();
  m_pFenster.reset();
  ZugriffeFreigeben();
  for (auto& box : m_boxen)
    if (box)
      box->AlleGraphZuordnungenLoesen();
}

BOOL CWizardStatistikPS::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  m_fensterExistiert = true;
  m_pFenster->PreferedPosition(this);
  m_pFenster->ReadMyPosition(this);
  return result;
}

void CWizardStatistikPS::OnDestroy() {
  m_pFenster->CalcMyPosition(this);
  m_pFenster->SaveMyPosition(true);
  m_fensterExistiert = false;
  CPropertySheet::OnDestroy();
}

BOOL CWizardStatistikPS::OnCommand(WPARAM wParam, LPARAM lParam) {
  return CPropertySheet::OnCommand(wParam, lParam);
}

void CWizardStatistikPS::ZugriffeFreigeben() {
  m_pTemporaer.reset();
  m_pProtokoll.reset();
  m_pHauptdaten.reset();
}

void CWizardStatistikPS::DatenbankAnbinden(const CDatabaseConnectionData& connection) { m_verbindung = connection; }

void CWizardStatistikPS::Neustart() {}

void CWizardStatistikPS::StatistikBerechnen() {}

int CWizardStatistikPS::WerteAbfragen(CStatistikEintrag&) { return 0; }

float CWizardStatistikPS::KlassenEinteilen(unsigned) { return 1.0f; }

bool CWizardStatistikPS::KlassenAnlegen(float, float, float) { return false; }

void CWizardStatistikPS::VerteilungenBerechnen(float&) {}

void CWizardStatistikPS::VerteilungFuellen(const CSigPairsTm&, CSigCurveExt&, CSigCurveExt*) {}

void CWizardStatistikPS::GrafikenWischen() {}

bool CWizardStatistikPS::ZeitreiheAktiv() const { return false; }
bool CWizardStatistikPS::VerteilungAktiv() const { return false; }
bool CWizardStatistikPS::SummenhaeufigkeitAktiv() const { return false; }
bool CWizardStatistikPS::TabelleAktiv() const { return false; }
bool CWizardStatistikPS::LegendeAktiv() const { return false; }

void CWizardStatistikPS::Schliessen() { ZugriffeFreigeben(); }

CStatistikEintrag* CWizardStatistikPS::EintragAnhaengen(std::unique_ptr<CStatistikEintrag> item) {
  m_eintraege.push_back(std::move(item));
  return m_eintraege.back().get();
}

void CWizardStatistikPS::EintragLoeschen(const CStatistikEintrag* item) {
  for (auto it = m_eintraege.begin(); it != m_eintraege.end(); ++it)
    if (it->get() == item) {
      m_eintraege.erase(it);
      return;
    }
}

void CWizardStatistikPS::AlleEintraegeLoeschen() { m_eintraege.clear(); }
