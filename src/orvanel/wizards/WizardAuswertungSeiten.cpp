/*
 * Takes the user through data selection, method, descriptive details and saving, and passes each
 * page's entries to the sheet. The method page's m_berechnet links the steps: changing the filter,
 * the kinds of data or the method lowers it, and Berechnen evaluates again only while it is down.
 * The details page writes its entries into the sheet's info boxes whenever it is left, and the
 * saving page then builds the file name from them.
 */
#include "orvanel/wizards/WizardAuswertungSeiten.h"

#include <dovrane/LibMgr.h>
#include <elsket/FilePaths.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <gervanti/Progress.h>
#include <wessamir/access/DatabaseAccessor.h>
#include <wessamir/tables/IdNamePair.h>

#include <set>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuArchive.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "orvanel/wizards/AuswLinearkombiParameterDialog.h"
#include "orvanel/wizards/WizardAuswertungPS.h"
#include "resource.h"

namespace {

// Pages of this wizard have no Help button.
void OhneHilfe(CPropertyPage& page) { page.m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP); }

}  // namespace

// The templates are this library's own: other libraries use the same ids.
template <class Page>
void SeiteAnlegen(Page& page, UINT templateId) {
  // Construct records which module holds the template, so the switch has to be in force during
  // that call; it ends with this function.
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  page.Construct(templateId);
}

namespace {

void KnoepfeSetzen(CPropertyPage& page, DWORD buttons) {
  if (CPropertySheet* sheet = page.GetParentSheet())
    sheet->SetWizardButtons(buttons);
}

// The box texts in file names: "*" for an empty one, every "*" an "x".
CString DateinamenTeil(CString text) {
  // The star put in for an empty text is itself replaced in the next step, so "" ends as "x" and
  // "T*4" as "Tx4". A file name may not contain a star.
  if (text.IsEmpty())
    text = L"*";
  text.Replace(L"*", L"x");
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Data selection

IMPLEMENT_DYNAMIC(CWizardAuswertungPpDaten, CPropertyPage)

CWizardAuswertungPpDaten::CWizardAuswertungPpDaten(CWizardAuswertungPS* sheet)
    : m_pSheet(sheet), m_filter(CPalvornMFC::TheAsterisks()) {
  SeiteAnlegen(*this, IDD_WIZARD_AUSW_DATEN);
  OhneHilfe(*this);
  m_kanal = m_filter.Channel();
  m_parameter = m_filter.Parameter();
}

int CWizardAuswertungPpDaten::FlagsAusKnoepfen() const {
  // One bit for each check box: report values and spectra together give 1 + 4 = 5, all four give
  // 15.
  return (m_berichtswerte ? 1 : 0) | (m_spuren ? 2 : 0) | (m_spektren ? 4 : 0) | (m_spektrogramme ? 8 : 0);
}

void CWizardAuswertungPpDaten::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_WA_PRUEFSCHRITT, m_pruefschritt);
  DDX_Check(dx, IDC_WA_BERICHTSWERTE, m_berichtswerte);
  DDX_Check(dx, IDC_WA_SPUREN, m_spuren);
  DDX_Check(dx, IDC_WA_SPEKTREN, m_spektren);
  DDX_Check(dx, IDC_WA_SPEKTROGRAMME, m_spektrogramme);
  DDX_Text(dx, IDC_WA_KANAL, m_kanal);
  DDX_Text(dx, IDC_WA_PARAMETER, m_parameter);
}

BOOL CWizardAuswertungPpDaten::OnInitDialog() {
  // Has to precede the base class call, which moves the members into the controls. A window
  // created again thus shows the filter in force.
  m_kanal = m_filter.Channel();
  m_parameter = m_filter.Parameter();
  CPropertyPage::OnInitDialog();
  m_pruefschritt.ResetContent();
  // This entry must keep index 0, because OnWizardNext takes only a selection above 0 as a mode.
  m_pruefschritt.AddString(LoadDllString(IDS_ALLE));
  CGtrArchivLumetra* module = m_pSheet->Modul();
  if (module && module->DatenSeite()) {
    CStringList modes, names;
    module->DatenSeite()->ModesUndDatenAuflisten(modes, names);
    for (POSITION pos = modes.GetHeadPosition(); pos;)
      m_pruefschritt.AddString(modes.GetNext(pos));
  }
  // Two entries mean "all" plus a single mode, which leaves nothing to choose: the mode is
  // selected and the list locked. With no mode or several, "all" is selected.
  if (m_pruefschritt.GetCount() == 2) {
    m_pruefschritt.SetCurSel(1);
    m_pruefschritt.EnableWindow(FALSE);
  } else {
    m_pruefschritt.SetCurSel(0);
  }
  return TRUE;
}

BOOL CWizardAuswertungPpDaten::OnSetActive() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  // Records the check marks as they are on arrival, and OnWizardNext compares against this value
  // to see whether the user changed them.
  m_flags = FlagsAusKnoepfen();
  KnoepfeSetzen(*this, PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

LRESULT CWizardAuswertungPpDaten::OnWizardNext() {
  if (!UpdateData(TRUE))
    return -1;
  // Starts from asterisks, so an empty field or the "all" entry leaves its part of the key
  // unrestricted. With only a channel entered, only the channel is narrowed.
  CPalvornMFC filter = CPalvornMFC::TheAsterisks();
  const int selection = m_pruefschritt.GetCurSel();
  if (selection > 0) {
    CString mode;
    m_pruefschritt.GetLBText(selection, mode);
    filter.Mode(mode);
  }
  if (!m_kanal.IsEmpty())
    filter.Channel(m_kanal);
  if (!m_parameter.IsEmpty())
    filter.Parameter(m_parameter);
  // Only a real difference discards the calculation; paging back and forward without a change
  // costs no new one.
  if (filter != m_filter) {
    m_filter = filter;
    m_pSheet->VerfahrenSeite().BerechnetLoeschen();
  }
  const int flags = FlagsAusKnoepfen();
  if (flags != m_flags) {
    m_flags = flags;
    m_pSheet->VerfahrenSeite().BerechnetLoeschen();
  }
  return CPropertyPage::OnWizardNext();
}

// ---------------------------------------------------------------------------
// Method and calculation

IMPLEMENT_DYNAMIC(CWizardAuswertungPpVerfahren, CPropertyPage)

BEGIN_MESSAGE_MAP(CWizardAuswertungPpVerfahren, CPropertyPage)
  ON_CBN_SELCHANGE(IDC_WA_FARBE, OnFarbeGewaehlt)
  ON_CBN_SELCHANGE(IDC_WA_RAPPORT, OnRapportGewaehlt)
  ON_BN_CLICKED(IDC_WA_WAEHLEN, OnWaehlen)
  ON_BN_CLICKED(IDC_WA_NEU_BERECHNEN, OnNeuBerechnen)
  ON_BN_CLICKED(IDC_WA_ANZEIGEN, OnAnzeigen)
END_MESSAGE_MAP()

void CWizardAuswertungPpVerfahren::CFarbCombo::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = 14; }

void CWizardAuswertungPpVerfahren::CFarbCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  const int index = static_cast<int>(item->itemID);
  // An empty list is drawn with an item number of -1, which the check for negative values catches.
  // The upper bound protects against a list longer than the colours.
  if (!m_pFarben || index < 0 || static_cast<std::size_t>(index) >= m_pFarben->size())
    return;
  CDC* dc = CDC::FromHandle(item->hDC);
  const CRect rect(item->rcItem);
  CRect inner = rect;
  // The colour leaves a border one pixel wide, on which the focus rectangle is drawn.
  inner.DeflateRect(1, 1);
  dc->FillSolidRect(inner, (*m_pFarben)[static_cast<std::size_t>(index)]);
  if (item->itemState & ODS_FOCUS)
    dc->DrawFocusRect(rect);
}

CWizardAuswertungPpVerfahren::CWizardAuswertungPpVerfahren(CWizardAuswertungPS* sheet)
    : m_pSheet(sheet) {
  SeiteAnlegen(*this, IDD_WIZARD_AUSW_VERFAHREN);
  OhneHilfe(*this);
}

BOOL CWizardAuswertungPpVerfahren::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_farbCombo.SubclassDlgItem(IDC_WA_FARBE, this);
  m_rapport.SubclassDlgItem(IDC_WA_RAPPORT, this);
  m_farben.clear();
  CGtrArchivLumetra* module = m_pSheet->Modul();
  if (const CResourceSea* sea = module ? module->ApplicationSea() : CSeaBase::ApplicationSea()) {
    CResourceList list(sea, L"CurveColors");
    // The loop ends at kMaxFarben colours even if the list goes on; an empty list gives no colours
    // and an empty combo box.
    for (bool more = list.GotoHead(); more && m_farben.size() < kMaxFarben; more = list.GotoNext())
      m_farben.push_back(list.GetCurrentLine()->GetRgbColor(0));
  }
  // Points at the vector itself rather than its elements, so refilling it does not leave the combo
  // box with a stale address.
  m_farbCombo.m_pFarben = &m_farben;
  m_farbCombo.ResetContent();
  for (std::size_t i = 0; i < m_farben.size(); ++i) {
    CString text;
    // The text is not what gets drawn. Three digits keep text order equal to number order up to
    // 999 ("002" before "010"), so an entry's index remains its colour's index even if the list
    // sorts.
    text.Format(L"%03d", static_cast<int>(i));
    m_farbCombo.AddString(text);
  }
  // The index comes from the settings and may lie beyond the colours available here. In that case
  // nothing is selected, while m_farbIndex keeps its value.
  m_farbCombo.SetCurSel(m_farbIndex >= 0 && m_farbIndex < m_farbCombo.GetCount() ? m_farbIndex : -1);
  if (m_pSheet->Modal())
    if (CWnd* recalculate = GetDlgItem(IDC_WA_NEU_BERECHNEN))
      recalculate->ShowWindow(SW_HIDE);
  return TRUE;
}

void CWizardAuswertungPpVerfahren::VerfahrenZeigen() {
  const CAuswLinearkombiParametersatz& method = m_pSheet->Verfahren();
  CString description;
  method.Beschreibung(description, false);
  SetDlgItemText(IDC_WA_VERFAHREN_NAME, method.Name());
  SetDlgItemText(IDC_WA_VERFAHREN_TEXT, description);
}

BOOL CWizardAuswertungPpVerfahren::OnSetActive() {
  VerfahrenZeigen();
  if (CGtrArchivLumetra* module = m_pSheet->Modul()) {
    // Asked anew on each visit, because StandardRapport evaluates its box with the filter and
    // flags of the data page, which may have changed in the meantime.
    const CString name = m_pSheet->StandardRapport();
    // The last argument is the number 4 carried in a pointer's place, not an address.
    module->OnExternesKommando(59, &m_rapport, name, reinterpret_cast<const void*>(std::uintptr_t{4}));
  }
  KnoepfeSetzen(*this, PSWIZB_BACK | PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

void CWizardAuswertungPpVerfahren::OnFarbeGewaehlt() {
  // The choice reaches the boxes with the next calculation, when the sheet sets it at the root.
  m_farbIndex = m_farbCombo.GetCurSel();
  m_farbCombo.Invalidate();
}

void CWizardAuswertungPpVerfahren::OnRapportGewaehlt() {
  const int selection = m_rapport.GetCurSel();
  if (selection < 0)
    return;
  CString name;
  m_rapport.GetLBText(selection, name);
  // This name is what StandardRapport falls back on when the box supplies no text, and
  // SeaLookup(2) stores it with the settings.
  m_pSheet->StandardRapportNameSetzen(name);
}

void CWizardAuswertungPpVerfahren::OnWaehlen() {
  CAuswLinearkombiParameterDialog& dialog = m_pSheet->VerfahrenDialog();
  dialog.m_vorauswahl = m_pSheet->Verfahren().Name();
  dialog.DoModal();
  VerfahrenZeigen();
  // Lowered whatever the dialog returned, so the next step calculates again even if the same
  // method was kept.
  m_berechnet = false;
}

void CWizardAuswertungPpVerfahren::OnNeuBerechnen() {
  // Berechnen evaluates only while the flag is down; lowering it first is what forces a new run.
  m_berechnet = false;
  Berechnen();
}

void CWizardAuswertungPpVerfahren::OnAnzeigen() {
  const int selection = m_rapport.GetCurSel();
  CGtrArchivLumetra* module = m_pSheet->Modul();
  if (selection < 0 || !module)
    return;
  CString rapport, description;
  m_rapport.GetLBText(selection, rapport);
  m_pSheet->Verfahren().Beschreibung(description, false);
  // The evaluation settings are appended to the name as one start text: report "R" with
  // description "D" becomes "R [Auswertung]=true, [Auswerte-Verfahren]=D".
  const CString start = rapport + L" [Auswertung]=true, [Auswerte-Verfahren]=" + description;
  module->GruppenAlleLoesen();
  {
    CWaitCursor wait;
    const bool database = m_pSheet->Datenbank();
    module->StarteRapport(start, !database, database, 0);
    module->UnsichtbarMachen(true);
  }
  // The Rapport changed the boxes' contents: the results are made again.
  if (m_berechnet) {
    // Only results that existed are made again here. If nothing had been calculated yet, Next will
    // do it.
    m_berechnet = false;
    Berechnen();
  }
}

void CWizardAuswertungPpVerfahren::Berechnen() {
  CWaitCursor wait;
  if (!m_berechnet) {
    try {
      CInterruptibleProgressBar bar;
      bar.Display();
      m_pSheet->AuswertungBerechnen(&bar.Progress());
      // Set only after the calculation has returned. An interruption jumps past this line to the
      // empty handler, so the flag stays down and the next call calculates again.
      m_berechnet = true;
      bar.Close();
    } catch (const CUserInterruption&) {
    }
  }
  if (CGtrArchivLumetra* module = m_pSheet->Modul())
    module->DarstellungAktualisierenNurMarken(64, 64);
  // Report and results are entered on every call, also when the calculation was skipped because it
  // was still valid.
  m_pSheet->AuswerteBerichtEintragen();
  m_pSheet->ErgebnisseEintragen();
}

LRESULT CWizardAuswertungPpVerfahren::OnWizardNext() {
  Berechnen();
  return CPropertyPage::OnWizardNext();
}

// ---------------------------------------------------------------------------
// Additional information

IMPLEMENT_DYNAMIC(CWizardAuswertungPpInfos, CPropertyPage)

BEGIN_MESSAGE_MAP(CWizardAuswertungPpInfos, CPropertyPage)
  ON_BN_CLICKED(IDC_WA_TYP_ALLE, OnTypenAlle)
  ON_BN_CLICKED(IDC_WA_PRUEFSTAND_ALLE, OnPruefstaendeAlle)
  ON_BN_CLICKED(IDC_WA_BEARBEITEN, OnBearbeiten)
END_MESSAGE_MAP()

CWizardAuswertungPpInfos::CWizardAuswertungPpInfos(CWizardAuswertungPS* sheet)
    : m_pSheet(sheet) {
  SeiteAnlegen(*this, IDD_WIZARD_AUSW_INFOS);
  OhneHilfe(*this);
  // The page's template contains date and time controls, whose window class has to be registered
  // before the page's window is created.
  CDateTimeCtrl::RegisterClass();
  // A default that stands until the sheet reads the settings, where a stored name replaces it.
  m_zusatzInfoName = LoadDllString(IDS_AUSWERTUNG);
}

// The base type has no control on this page; OnSetActive fetches it from its info box and
// DatenUebernehmen hands it back unchanged.
void CWizardAuswertungPpInfos::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_WA_TYP, m_typen);
  DDX_Control(dx, IDC_WA_PRUEFSTAND, m_pruefstaende);
  DDX_Control(dx, IDC_WA_DATUM, m_datum);
  DDX_Control(dx, IDC_WA_ZEIT, m_zeit);
  DDX_Text(dx, IDC_WA_SERIE, m_serie);
  DDX_CBString(dx, IDC_WA_TYP, m_typ);
  DDX_CBString(dx, IDC_WA_PRUEFSTAND, m_pruefstand);
  DDX_Text(dx, IDC_WA_ZUSATZINFO_NAME, m_zusatzInfoName);
}

BOOL CWizardAuswertungPpInfos::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The sets drop duplicates, so a type shared by several measurements appears once in the list.
  std::set<CString> types, benches;
  CGtrArchivLumetra* module = m_pSheet->Modul();
  if (module && module->DatenSeite()) {
    module->DatenSeite()->TypenAuflisten(types);
    module->DatenSeite()->PruefstaendeAuflisten(benches);
  }
  auto fuellen = [](CComboBox& combo, const std::set<CString>& texts) {
    combo.ResetContent();
    for (const CString& text : texts)
      combo.AddString(text);
    // A single text is selected at once, with "*" offered beside it; none or several select "*".
    // One bench "P1" is thus preselected, while "P1" and "P2" leave the star. AddString returns
    // the entry's index, so the selection is right wherever the star is inserted.
    if (combo.GetCount() == 1) {
      combo.SetCurSel(0);
      combo.AddString(L"*");
    } else {
      combo.SetCurSel(combo.AddString(L"*"));
    }
  };
  fuellen(m_typen, types);
  fuellen(m_pruefstaende, benches);
  const bool database = m_pSheet->HatDatenbankMessungen();
  GetDlgItem(IDC_WA_TYP_ALLE)->EnableWindow(database);
  GetDlgItem(IDC_WA_PRUEFSTAND_ALLE)->EnableWindow(database);
  return TRUE;
}

BOOL CWizardAuswertungPpInfos::OnSetActive() {
  UpdateData(TRUE);
  const CTime stamp(m_pSheet->Zeitstempel());
  m_datum.SetTime(&stamp);
  m_zeit.SetTime(&stamp);
  m_basistyp = m_pSheet->InfoText(44);
  // The star stands for an unknown value and keeps the base type from being passed on empty.
  if (m_basistyp.IsEmpty())
    m_basistyp = L"*";
  m_serie = m_pSheet->InfoText(2);
  // A placeholder from the boxes is no usable serial number, so the label for an evaluation takes
  // its place. A real number such as "4711" stays.
  if (m_serie.IsEmpty() || m_serie == L"*" || m_serie == L"xxx")
    m_serie = LoadDllString(IDS_AUSWERTUNG);
  SetDlgItemText(IDC_WA_SERIE, m_serie);
  KnoepfeSetzen(*this, PSWIZB_BACK | PSWIZB_NEXT);
  return CPropertyPage::OnSetActive();
}

void CWizardAuswertungPpInfos::AlleHinzu(CComboBox& combo, UINT button, bool types) {
  CGtrArchivLumetra* module = m_pSheet->Modul();
  CGtrArLuSQL* page = module ? module->SQLSeite() : nullptr;
  if (page) {
    CIdNamePairList list;
    try {
      if (types)
        page->TypListe(list);
      else
        page->PruefstandListe(list);
    } catch (const CDatabaseAccessorException& error) {
      // After a failed query the message is shown and the method carries on with whatever the list
      // contains, possibly nothing.
      AfxMessageBox(error.ErrorMessage(), MB_OK);
    }
    for (const CIdNamePair& pair : list)
      if (combo.FindStringExact(-1, pair.Name()) == CB_ERR)
        combo.AddString(pair.Name());
  }
  combo.SetFocus();
  if (CWnd* control = GetDlgItem(button))
    control->EnableWindow(FALSE);
}

void CWizardAuswertungPpInfos::OnTypenAlle() { AlleHinzu(m_typen, IDC_WA_TYP_ALLE, true); }

void CWizardAuswertungPpInfos::OnPruefstaendeAlle() { AlleHinzu(m_pruefstaende, IDC_WA_PRUEFSTAND_ALLE, false); }

void CWizardAuswertungPpInfos::OnBearbeiten() {
  // The current entries go into the result first, since the dialog edits the result's own
  // information store and would otherwise show an older state.
  DatenUebernehmen();
  m_pSheet->ZusatzInfoBearbeiten();
}

// A date before 1970 (or one the conversion refuses) makes no time stamp:
// the previous one stays and is shown again.
void CWizardAuswertungPpInfos::DatenUebernehmen() {
  UpdateData(TRUE);
  SYSTEMTIME date{}, time{};
  if (m_datum.GetTime(&date) == GDT_VALID && m_zeit.GetTime(&time) == GDT_VALID) {
    std::tm local{};
    // The structure counts years from 1900 and months from 0, so 5 March 2024 is stored as 124, 2
    // and 5.
    local.tm_year = date.wYear - 1900;
    local.tm_mon = date.wMonth - 1;
    local.tm_mday = date.wDay;
    local.tm_hour = time.wHour;
    local.tm_min = time.wMinute;
    local.tm_sec = time.wSecond;
    // Leaves it to mktime to work out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    const std::time_t stamp = date.wYear >= 1970 ? std::mktime(&local) : static_cast<std::time_t>(-1);
    // Besides a failed conversion, this refuses the first hours of 1970 in time zones ahead of
    // UTC, where the result would be negative.
    if (stamp >= 0)
      m_pSheet->ZeitstempelSetzen(static_cast<std::int64_t>(stamp));
  }
  const CTime shown(m_pSheet->Zeitstempel());
  m_datum.SetTime(&shown);
  m_zeit.SetTime(&shown);
  m_typen.GetWindowText(m_typ);
  m_pruefstaende.GetWindowText(m_pruefstand);
  m_pSheet->MessungDatenSetzen(m_serie, m_typ, m_basistyp, m_pruefstand);
}

LRESULT CWizardAuswertungPpInfos::OnWizardBack() {
  // Going back stores the entries too. Without this the serial number would be lost, because
  // OnSetActive reads it from the info box again.
  DatenUebernehmen();
  return CPropertyPage::OnWizardBack();
}

LRESULT CWizardAuswertungPpInfos::OnWizardNext() {
  // The data are handed over before the check, so the boxes are updated even if the page then
  // refuses to go on.
  DatenUebernehmen();
  if (CGtrArchivLumetra* module = m_pSheet->Modul())
    module->DarstellungAktualisierenNurMarken(64, 64);
  // Only an empty text blocks the way; "*" passes as a valid entry. Returning -1 keeps the wizard
  // on this page.
  if (m_typ.IsEmpty() || m_pruefstand.IsEmpty()) {
    AfxMessageBox(LoadDllString(IDS_AUSW_TYP_PRUEFSTAND_LEER), MB_ICONINFORMATION);
    return -1;
  }
  return CPropertyPage::OnWizardNext();
}

// ---------------------------------------------------------------------------
// Saving

IMPLEMENT_DYNAMIC(CWizardAuswertungPpArchiv, CPropertyPage)

BEGIN_MESSAGE_MAP(CWizardAuswertungPpArchiv, CPropertyPage)
  ON_BN_CLICKED(IDC_WA_DURCHSUCHEN, OnDurchsuchen)
  ON_BN_CLICKED(IDC_WA_JETZT_SPEICHERN, OnJetztSpeichern)
END_MESSAGE_MAP()

CWizardAuswertungPpArchiv::CWizardAuswertungPpArchiv(CWizardAuswertungPS* sheet)
    : m_pSheet(sheet) {
  SeiteAnlegen(*this, IDD_WIZARD_AUSW_ARCHIV);
  OhneHilfe(*this);
}

void CWizardAuswertungPpArchiv::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Text(dx, IDC_WA_ORDNER, m_ordner);
  DDX_Text(dx, IDC_WA_DATEINAME, m_dateiname);
}

CString CWizardAuswertungPpArchiv::DateinameBilden() const {
  CString name = LoadDllString(IDS_AUSWERTUNG);
  // Subtype 5 is the bench and 3 the type, both written by the information page. Bench "P1", an
  // empty type and mode "M" add "_P1_x_M" to the label; a mode of "*" is left out altogether.
  name += L"_" + DateinamenTeil(m_pSheet->InfoText(5));
  name += L"_" + DateinamenTeil(m_pSheet->InfoText(3));
  const CString& mode = m_pSheet->DatenSeite().Filter().Mode();
  if (!mode.IsEmpty() && mode != L"*")
    name += L"_" + mode;
  name += L".rdt";
  // Comes last so that it covers the label and the mode as well, which do not pass through
  // DateinamenTeil.
  FileIO::sanitizeFileName(name);
  return name;
}

BOOL CWizardAuswertungPpArchiv::OnSetActive() {
  CGtrArchivLumetra* module = m_pSheet->Modul();
  if (module && module->ArchivSeite())
    m_ordner = module->ArchivSeite()->Arbeitsverzeichnis();
  // Formed anew on each visit, since type, bench or mode may have changed; a name typed on an
  // earlier visit is replaced.
  m_dateiname = DateinameBilden();
  SetDlgItemText(IDC_WA_ORDNER, m_ordner);
  SetDlgItemText(IDC_WA_DATEINAME, m_dateiname);
  KnoepfeSetzen(*this, PSWIZB_BACK | PSWIZB_FINISH);
  return CPropertyPage::OnSetActive();
}

CString CWizardAuswertungPpArchiv::Pfad() const {
  CString folder = m_ordner;
  // Adds the separator only where it is missing. An empty folder gets none, so the result is then
  // the bare file name.
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'\\')
    folder += L'\\';
  return folder + m_dateiname;
}

void CWizardAuswertungPpArchiv::OnDurchsuchen() {
  UpdateData(TRUE);
  CGtrArchivLumetra* module = m_pSheet->Modul();
  CString path = Pfad();
  if (!module || !module->ArchivSpeichernDateinamenFragen(44, path, DateinameBilden()))
    return;
  // The folder keeps its trailing backslash, so Pfad puts the same path together again:
  // "C:\A\b.rdt" splits into "C:\A\" and "b.rdt". A path without a backslash leaves the folder
  // empty.
  const int slash = path.ReverseFind(L'\\');
  m_ordner = slash >= 0 ? path.Left(slash + 1) : CString();
  m_dateiname = slash >= 0 ? path.Mid(slash + 1) : path;
  UpdateData(FALSE);
}

void CWizardAuswertungPpArchiv::OnJetztSpeichern() {
  UpdateData(TRUE);
  if (m_dateiname.IsEmpty()) {
    AfxMessageBox(LoadDllString(IDS_AUSW_DATEI_WAEHLEN), MB_ICONINFORMATION);
    return;
  }
  // The result is not needed here, because ArchivSpeichern reports a failure itself and the wizard
  // stays open either way. Finishing later saves once more.
  m_pSheet->ArchivSpeichern(Pfad());
}

BOOL CWizardAuswertungPpArchiv::OnWizardFinish() {
  if (GetSafeHwnd())
    UpdateData(TRUE);
  // Without a name the user may finish and save nothing: Yes returns TRUE and ends the wizard
  // without a file, No keeps it open.
  if (m_dateiname.IsEmpty())
    return AfxMessageBox(LoadDllString(IDS_AUSW_SPEICHERN_UEBERSPRINGEN), MB_YESNO | MB_ICONQUESTION) == IDYES;
  // A failed save keeps the wizard open.
  return m_pSheet->ArchivSpeichern(Pfad()) ? TRUE : FALSE;
}
