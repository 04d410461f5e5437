// Starting a Rapport from the page: the checks, the commands that prepare
// the pages, the run list with the user's parameter choice, the run, its
// repetition and the abort question.
#include <framework/framework.h>

#include <fannulo/PrWin.h>
#include <gervanti/Progress.h>
#include <sivrane/Dialog3d.h>
#include <varnholt/index/DatenReferenz.h>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxEzakewe.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/rapport/GtrArLuRapport.h"
#include "orvanel/rapport/Rapport.h"
#include "orvanel/rapport/RapportDatenSeite.h"
#include "orvanel/rapport/RapportFilter.h"
#include "orvanel/rapport/RapportParameterDialog.h"
#include "resource.h"

namespace {

std::vector<CString> Liste(const CStringList& list) {
  std::vector<CString> out;
  out.reserve(static_cast<std::size_t>(list.GetCount()));
  for (POSITION pos = list.GetHeadPosition(); pos;)
    out.push_back(list.GetNext(pos));
  return out;
}

// The module's data page as a Rapport reads it: its boxes by name or key,
// the result values of the tree of results, the modes and names with data
// and the root's measurements.
class CModulDatenSeite : public IRapportDatenSeite {
public:
  explicit CModulDatenSeite(CGtrArchivLumetra* module) : m_modul(module) {}
  bool DatenBoxWerte(int type, int subtype, const CString& name, const FernbedienClavis& keys,
                     std::vector<CString>& texts) const override {
    texts.clear();
    CDatenBox* box = Seite() ? Seite()->BoxFinden(type, subtype, name, keys) : nullptr;
    if (!box || box->AnzahlSichtbare(false) == 0)
      return false;
    // Only info boxes keep a list of their values: each text once, in the
    // order the listed measurements give.
    if (auto* info = dynamic_cast<CDatenBoxInfo*>(box)) {
      if (!info->DatenAufbereitet())
        info->DatenAufbereiten(m_modul->Extraktor(), 0);
      const CStringList& distinct = info->VerschiedeneTexte();
      for (POSITION pos = distinct.GetHeadPosition(); pos;)
        texts.push_back(distinct.GetNext(pos));
    }
    return true;
  }
  void ModiMitDaten(std::vector<CString>& modes) const override {
    CStringList m, n;
    if (Seite())
      Seite()->ModesUndDatenAuflisten(m, n);
    modes = Liste(m);
  }
  void DatenNamen(std::vector<CString>& names) const override {
    CStringList m, n;
    if (Seite())
      Seite()->ModesUndDatenAuflisten(m, n);
    names = Liste(n);
  }
  bool BoxFinden(int type, int subtype, const CString& name, const FernbedienClavis& keys,
                 CRapportBoxWerte& out) const override {
    CDatenBox* box = Seite() ? Seite()->BoxFinden(type, subtype, name, keys) : nullptr;
    if (!box)
      return false;
    out = CRapportBoxWerte();
    if (auto* value = dynamic_cast<CDatenBoxEzakewe*>(box)) {
      // The parts read the values of their main box.
      CDatenBoxEzakewe* main = value->Hauptbox();
      if (!main->DatenAufbereitet())
        main->DatenAufbereiten(m_modul->Extraktor(), 0);
      out.m_Wert = main->AktuellerWert(0);
      out.m_Wert2 = main->AktuellerWert(2);
      out.m_Text1 = main->EinheitText();
      out.m_Text2 = main->SpezifikText();
    } else {
      box->ZusatzText(out.m_ZusatzText);
    }
    return true;
  }
  bool ErgebnisWert(const CString& name, const CMessungReferenz& measurement, float& value) const override {
    if (!Seite())
      return false;
    CDatenBox* box = Seite()->ErgebnisBox().BoxZuNameUndSchluessel(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                                   nullptr, name, 3, 55);
    const CDatenReferenz* reference = box ? box->DRefZurMessung(&measurement) : nullptr;
    if (!reference)
      return false;
    value = reference->FWert();
    return true;
  }
  const CMessungReferenzSammlung* Messungen() const override { return m_modul ? &m_modul->Messungen() : nullptr; }

private:
  CGtrArLuDaten* Seite() const { return m_modul ? m_modul->DatenSeite() : nullptr; }

  CGtrArchivLumetra* m_modul;
};

// The running flag lasts exactly as long as the interpreter runs.
struct CLaufFlag {
  explicit CLaufFlag(bool& flag) : m_flag(flag) { m_flag = true; }
  CLaufFlag(const CLaufFlag&) = delete;
  CLaufFlag& operator=(const CLaufFlag&) = delete;
  ~CLaufFlag() { m_flag = false; }
  bool& m_flag;
};

}  // namespace

const IRapportDatenSeite* CGtrArLuRapport::DatenSeite() const {
  if (m_datenSeite)
    return m_datenSeite;
  if (!m_eigeneDatenSeite)
    const_cast<CGtrArLuRapport*>(this)->m_eigeneDatenSeite = std::make_unique<CModulDatenSeite>(m_pModul);
  return m_eigeneDatenSeite.get();
}

bool CGtrArLuRapport::StarteRapport(const wchar_t* text, bool extra, bool restoreVisibility, std::uint32_t startNumber) {
  if (!IstAktiv() || !GetSafeHwnd())
    return false;
  const CString ganz = text ? text : L"";
  CString name = ganz, parameter;
  const int blank = ganz.Find(L' ');
  if (blank >= 1) {
    name = ganz.Left(blank);
    parameter = ganz.Mid(blank + 1);
  }
  UpdateData(TRUE);
  m_startParameter = parameter;
  UpdateData(FALSE);
  RapportAuswaehlen(name);
  return RapportAusfuehren(extra, restoreVisibility, startNumber);
}

bool CGtrArLuRapport::RapportAusfuehren(bool extra, bool restoreVisibility, std::uint32_t startNumber) {
  if (!m_pRapport)
    return false;
  if (m_pRapport->m_Befehle.empty()) {
    AfxMessageBox(LoadDllString(IDS_RAPPORT_LEER), MB_ICONINFORMATION);
    return false;
  }
  if (!m_pModul || m_pModul->Messungen().IsEmpty()) {
    AfxMessageBox(LoadDllString(IDS_RAPPORT_KEINE_MESSUNGEN), MB_ICONINFORMATION);
    return false;
  }
  if (GetSafeHwnd())
    UpdateData(TRUE);
  EditorZeigen(nullptr);
  RapportEditorSchliessen();
  const bool offen = m_pModul->DialogIstOffen();
  const bool unsichtbar = m_optionen[kUnsichtbar] != 0;
  if (unsichtbar)
    m_pModul->UnsichtbarMachen(true);
  m_pModul->RapportBeginnt();
  try {
    while (RapportDurchfuehren(extra, startNumber) && m_wiederholen) {
    }
  } catch (const CUserInterruption&) {
    // Refused after its message; the pages are put back all the same.
  }
  Senden(L"Daten:OnAlleZuordnungen\u00dcbertragen");
  Senden(L"Layouts:DruckenIgnorieren");
  m_pModul->RapportBeendet();
  m_pModul->ZeigeRapportSeite(false);
  if (restoreVisibility && unsichtbar && offen)
    m_pModul->UnsichtbarMachen(false);
  return true;
}

bool CGtrArLuRapport::RapportDurchfuehren(bool extra, std::uint32_t startNumber) {
  CRapport& rapport = *m_pRapport;
  const CString name = rapport.m_Name;
  if (m_optionen[kZuordnungenLoeschen] && !(rapport.m_Optionen & 1))
    Senden(L"Daten:OnAlleZuordnungenAufAnfang");
  CString drucken;
  drucken.Format(L"%d", m_optionen[kNichtDrucken]);
  Senden(L"Layouts:DruckenIgnorieren", drucken);

  CParameterListe run = m_Speicher.m_GlobaleDefinitionen;
  {
    CString anzahl;
    anzahl.Format(L"%d", m_pModul ? m_pModul->AnzahlMessungen() : 0);
    CParameter messungen(CString(L"#M"), LoadDllString(IDS_RAPPORT_MESSUNGSANZAHL));
    messungen.WertHinzufuegen(CParameterWert(anzahl, anzahl));
    run.push_back(messungen);
    CParameter rapportName(L"$RapportName", L"Rapport-Name");
    rapportName.WertHinzufuegen(CParameterWert(name, name));
    run.push_back(rapportName);
  }
  ParameterDefinitionLesen(m_startParameter, run, true);
  if (extra) {
    if (m_zusatz1 && !m_zusatzText1.IsEmpty())
      ParameterDefinitionLesen(m_zusatzText1, run, true);
    if (m_zusatz2 && !m_zusatzText2.IsEmpty())
      ParameterDefinitionLesen(m_zusatzText2, run, true);
  }

  const IRapportDatenSeite* daten = DatenSeite();
  for (CRapport* r : m_Speicher.m_Liste.Rapports())
    if (!r->m_DatenSeite)
      r->m_DatenSeite = daten;
  CParameterListe automatisch, aufgerufen;
  rapport.AutoParameterSammeln(automatisch);
  rapport.AufrufParameterSammeln(aufgerufen);
  ParameterListeEntfernen(aufgerufen, run);
  ParameterListeEntfernen(aufgerufen, automatisch);
  if (const CParameter* ohne = ParameterOhneWerte(aufgerufen)) {
    AfxMessageBox(FormatDllString2(IDS_RAPPORT_UNTERPARAMETER_OHNE_WERTE, name.GetString(), ohne->m_Name.GetString()),
                  MB_OK);
    throw CUserInterruption();
  }
  CParameterListe fragen = rapport.m_Parameter;
  ParameterListeEntfernen(fragen, run);
  ParameterListeEntfernen(fragen, automatisch);
  if (const CParameter* ohne = ParameterOhneWerte(fragen)) {
    AfxMessageBox(FormatDllString2(IDS_RAPPORT_PARAMETER_OHNE_WERTE, name.GetString(), ohne->m_Name.GetString()),
                  MB_OK);
    throw CUserInterruption();
  }
  ParameterListeAufnehmen(fragen, aufgerufen, true);
  ParameterListeAufnehmen(fragen, automatisch, true);

  bool gezeigt = false;
  if (!fragen.empty()) {
    UnmoeglicheWerteFiltern(fragen, run, rapport);
    for (auto it = fragen.begin(); it != fragen.end();) {
      if (it->m_Werte.empty() && it->m_Art != CParameter::Freitext) {
        AfxMessageBox(FormatDllString1(IDS_RAPPORT_KEIN_WERT_PASST, it->m_Name.GetString()), MB_OK);
        throw CUserInterruption();
      }
      if (it->m_Werte.size() == 1) {
        run.push_back(*it);
        it = fragen.erase(it);
      } else {
        ++it;
      }
    }
    if (!fragen.empty()) {
      CDialog3d::PumpWindowsMessages(0);
      CRapportParameterDialog dialog(name, fragen, L"RapportParamDialog", this);
      dialog.m_Neustart = m_wiederholen ? 1 : 0;
      const INT_PTR answer = dialog.DoModal();
      m_wiederholen = dialog.m_Neustart != 0;
      if (answer != IDOK)
        return false;
      gezeigt = true;
      ParameterListeAufnehmen(run, fragen, true);
    }
  }

  ParameterWerteZurueckgeben(rapport.m_Parameter, run);
  rapport.m_TraceLevel = m_optionen[kAusfuehrlich] ? 1 : 0;
  PrWin::Output(PrWin::General, L"Start %s", name);
  ParameterAusgeben(run, L" with: ", L"\n");

  const bool leise = m_optionen[kKeineFehlerboxen] != 0;
  CGtrArLuDaten* datenSeite = m_pModul ? m_pModul->DatenSeite() : nullptr;
  bool fehlerfrei = true;
  int graphikFehler = 0;
  {
    const CLaufFlag laeuft(m_laeuft);
    if (datenSeite)
      datenSeite->LeiseFehlermeldungen(leise);
    fehlerfrei = rapport.Ausfuehren(m_dispatcher, run, static_cast<int>(startNumber), CRapport::Ebene::Oben);
    graphikFehler = datenSeite ? datenSeite->GraphikFehlerAnzahl() : 0;
    if ((!fehlerfrei || graphikFehler != 0) && !leise) {
      if (m_optionen[kUnsichtbar] && m_pModul)
        m_pModul->UnsichtbarMachen(false);
      AfxMessageBox(FormatDllString1(IDS_RAPPORT_FEHLER, name.GetString()), MB_OK);
    }
  }
  return gezeigt;
}

void CGtrArLuRapport::UnmoeglicheWerteFiltern(CParameterListe& ask, const CParameterListe& run,
                                              const CRapport& rapport) {
  if (!m_optionen[kFiltern])
    return;
  std::vector<CString> modes, names;
  if (const IRapportDatenSeite* daten = DatenSeite()) {
    daten->ModiMitDaten(modes);
    daten->DatenNamen(names);
  }
  RapportWerteFiltern(ask, run, rapport, modes, names);
}

int CGtrArLuRapport::RapportLaeuftAbbruchFragen() {
  if (!m_laeuft || !m_pRapport)
    return 7;
  if (AfxMessageBox(LoadDllString(IDS_RAPPORT_ABBRECHEN), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 6;
  CRapport::Abbrechen();
  return 2;
}
