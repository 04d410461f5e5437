/*
 * Edits the module's settings, which remain in this object's members when the window is destroyed.
 * Edits reach the members when they are applied with Apply or OK, and also when ArchivNameSetzen
 * refreshes an open window; a project picked in the browser takes effect immediately. Every change
 * of project path runs through ProjektPfadBehandeln, which has the module build a new core and
 * then refills the macro box from it. The trial start bypasses the test sequence and sends its
 * commands straight to the core.
 */
#include "orvanel/rapport/PersoltReportGeneratorDlg.h"

#include <dovrane/LibMgr.h>
#include <elsket/FilePaths.h>
#include <fannulo/SeaBase.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/rapport/PersoltReportGenerator.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CPersoltReportGeneratorDlg, CDialog3d)

BEGIN_MESSAGE_MAP(CPersoltReportGeneratorDlg, CDialog3d)
  ON_BN_CLICKED(IDC_RG_REPORT_SETUP, OnReportSetup)
  ON_BN_CLICKED(IDC_RG_JETZT_STARTEN, OnJetztStarten)
  ON_BN_CLICKED(IDC_RG_ANWENDEN, OnAnwenden)
  ON_BN_CLICKED(IDC_RG_AKTIV, OnAktivGeklickt)
  ON_REGISTERED_MESSAGE(WM_XEDITBROWSE_COMPLETED, OnBrowseFertig)
END_MESSAGE_MAP()

namespace {

bool ReportDlgDateiDa(const CString& path) {
  if (path.IsEmpty())
    return false;
  const DWORD attributes = ::GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder one level above the default sea folder, where both browsers
// start.
CString ReportDlgStartOrdner() {
  CString folder = CSeaBase::DefaultPath();
  folder.TrimRight(L"\\/");
  const int slash = folder.ReverseFind(L'\\');
  return slash > 0 ? folder.Left(slash + 1) : folder;
}

}  // namespace

CPersoltReportGeneratorDlg::CPersoltReportGeneratorDlg(CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_REPORT_GENERATOR, parent) {}

CPersoltReportGeneratorDlg::~CPersoltReportGeneratorDlg() {
  // Done here while the members that wrap the controls still exist.
  if (GetSafeHwnd())
    DestroyWindow();
}

void CPersoltReportGeneratorDlg::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  // The condition and macro boxes are only attached here. Their selections are not exchanged, so
  // OnInitDialog and MakroBoxFuellen set them and Uebernehmen reads them.
  DDX_Control(dx, IDC_RG_BEDINGUNG, m_bedingungBox);
  DDX_Control(dx, IDC_RG_PROJEKT, m_projektBrowser);
  DDX_Control(dx, IDC_RG_MAKRO, m_makroBox);
  DDX_Control(dx, IDC_RG_ARCHIV, m_archivBrowser);
  DDX_Check(dx, IDC_RG_AKTIV, m_aktiv);
  DDX_Text(dx, IDC_RG_PROJEKT, m_projektPfad);
  DDX_Check(dx, IDC_RG_ALLE_DRUCKEN, m_alleDrucken);
  DDX_Check(dx, IDC_RG_SOFORT, m_sofort);
  DDX_Check(dx, IDC_RG_KEIN_REPORT_WIEDERGABE, m_keinReportBeiWiedergabe);
  DDX_Check(dx, IDC_RG_SEITEN_BEHALTEN, m_seitenBehalten);
  DDX_Text(dx, IDC_RG_ARCHIV, m_archivFeld);
}

BOOL CPersoltReportGeneratorDlg::OnInitDialog() {
  CDialog3d::OnInitDialog();
  CSwitchResourceDefault source(OrvanelDLL.hModule);
  m_bedingungBox.ResetContent();
  // The item data, not the position, is what m_bedingung stores and what the module later compares
  // with the test result. These numbers are also saved, so they must keep their meaning.
  m_bedingungBox.AddItem(LoadDllString(IDS_RG_JEDER_LAUF), 0);
  m_bedingungBox.AddItem(LoadDllString(IDS_RG_NUR_NIO), 1);
  m_bedingungBox.AddItem(LoadDllString(IDS_RG_NUR_IO), 2);
  m_bedingungBox.SelectItemData(m_bedingung);

  const CString start = ReportDlgStartOrdner();
  m_projektBrowser.PrepareFileOpenBrowser(LoadDllString(IDS_RG_PROJEKT_FILTER), L".sea", start);
  m_projektBrowser.SetDlgTitle(L"Load Report Project Base File");
  m_projektBrowser.SetNotifyTag(IDC_RG_PROJEKT);
  m_archivBrowser.PrepareFileOpenBrowser(LoadDllString(IDS_RG_ARCHIV_FILTER), L".rdt", start);
  m_archivBrowser.SetDlgTitle(L"Load Measurement Archive File");
  m_archivBrowser.SetNotifyTag(IDC_RG_ARCHIV);

  // Each opened window starts without a chosen archive, so a trial start needs a new pick in the
  // browser.
  m_gewaehltesArchiv.Empty();
  MakroBoxFuellen();
  FreigabenSetzen();
  return TRUE;
}

// With a core, the core fills the box itself and gets the current macro name along with it.
// Without one the setting becomes kKeinMakro, which OnJetztStarten recognises and refuses.
void CPersoltReportGeneratorDlg::MakroBoxFuellen() {
  CGtrArchivLumetra* kern = m_pModul ? m_pModul->Kern() : nullptr;
  if (kern) {
    m_pModul->KernKommando(CPersoltReportGenerator::kRapportsInComboBox, m_makroName,
                           static_cast<CComboBox*>(&m_makroBox));
    return;
  }
  m_makroName = kKeinMakro;
  m_makroBox.ResetContent();
  m_makroBox.SetCurSel(m_makroBox.AddString(kKeinMakro));
}

void CPersoltReportGeneratorDlg::FreigabenSetzen() {
  if (!GetSafeHwnd())
    return;
  const BOOL kern = m_pModul && m_pModul->Kern() ? TRUE : FALSE;
  for (const int id : {IDC_RG_REPORT_SETUP, IDC_RG_MAKRO, IDC_RG_JETZT_STARTEN})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(kern);
  // Reads the check box rather than m_aktiv, which still has the old value when a click has not
  // been applied.
  if (CWnd* control = GetDlgItem(IDC_RG_BEDINGUNG))
    control->EnableWindow(IsDlgButtonChecked(IDC_RG_AKTIV) == BST_CHECKED);
}

void CPersoltReportGeneratorDlg::OnAktivGeklickt() { FreigabenSetzen(); }

void CPersoltReportGeneratorDlg::ArchivNameSetzen(const CString& name) {
  if (name != m_gewaehltesArchiv)
    m_gewaehltesArchiv.Empty();
  // Fetches pending edits first; otherwise the UpdateData(FALSE) below would overwrite them with
  // the older member values.
  if (GetSafeHwnd())
    UpdateData(TRUE);
  m_archivFeld = name;
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

// A path to a file that exists loads the project when it is a new one; a
// path to nothing goes back to the previous one when that exists.
void CPersoltReportGeneratorDlg::ProjektPfadBehandeln(const CString& previous) {
  if (ReportDlgDateiDa(m_projektPfad)) {
    // Compared without case, so the same file typed in other letters does not tear down and
    // rebuild the core.
    if (m_projektPfad.CompareNoCase(previous) != 0 && m_pModul) {
      CWaitCursor wait;
      m_pModul->ProjektLaden(m_projektPfad);
      // The macros belong to the project, so the list is read again from the core that is now in
      // place.
      if (GetSafeHwnd())
        MakroBoxFuellen();
      FreigabenSetzen();
    }
    return;
  }
  if (ReportDlgDateiDa(previous)) {
    m_projektPfad = previous;
    if (GetSafeHwnd())
      SetDlgItemText(IDC_RG_PROJEKT, m_projektPfad);
  }
}

LRESULT CPersoltReportGeneratorDlg::OnBrowseFertig(WPARAM control, LPARAM) {
  // The control value is the tag given to SetNotifyTag. Only a pick in the browser sets
  // m_gewaehltesArchiv; text typed into the field does not count as a choice.
  if (control == IDC_RG_ARCHIV) {
    GetDlgItemText(IDC_RG_ARCHIV, m_archivFeld);
    m_gewaehltesArchiv = m_archivFeld;
  } else if (control == IDC_RG_PROJEKT) {
    const CString previous = m_projektPfad;
    GetDlgItemText(IDC_RG_PROJEKT, m_projektPfad);
    ProjektPfadBehandeln(previous);
  }
  return 0;
}

bool CPersoltReportGeneratorDlg::Uebernehmen() {
  // Saved before UpdateData overwrites it, because ProjektPfadBehandeln needs the old path to
  // detect a change and to go back.
  const CString previous = m_projektPfad;
  if (!UpdateData(TRUE))
    return false;
  m_bedingung = m_bedingungBox.GetSelectedItemData(m_bedingung);
  // The selection must be read before the project is handled, since a new project refills this
  // box.
  const int selected = m_makroBox.GetCurSel();
  if (selected != CB_ERR)
    m_makroBox.GetLBText(selected, m_makroName);
  ProjektPfadBehandeln(previous);
  return true;
}

void CPersoltReportGeneratorDlg::OnAnwenden() { Uebernehmen(); }

// If the data exchange fails, the window stays open with the user's input.
void CPersoltReportGeneratorDlg::OnOK() {
  if (Uebernehmen())
    Schliessen();
}

void CPersoltReportGeneratorDlg::OnCancel() { Schliessen(); }

// The window is modeless, so it is destroyed rather than ended with a result. The object and its
// settings live on until the module deletes them.
void CPersoltReportGeneratorDlg::Schliessen() {
  m_shown = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

void CPersoltReportGeneratorDlg::OnReportSetup() {
  if (m_pModul)
    m_pModul->ReportSetupOeffnen();
}

void CPersoltReportGeneratorDlg::OnJetztStarten() {
  if (!m_pModul || !m_pModul->Kern() || m_gewaehltesArchiv.IsEmpty() || !GetSafeHwnd())
    return;
  const int selected = m_makroBox.GetCurSel();
  if (selected == CB_ERR)
    return;
  m_makroBox.GetLBText(selected, m_makroName);
  if (m_makroName == kKeinMakro)
    return;
  // Loads the chosen archive itself, without a working copy, and neither prints nor closes pages,
  // so the result stays open to look at.
  m_pModul->KernKommando(CPersoltReportGenerator::kAlleArchiveEntfernen);
  m_pModul->KernKommando(CPersoltReportGenerator::kArchivLaden, m_gewaehltesArchiv);
  m_pModul->KernKommando(CPersoltReportGenerator::kRapportStarten, m_makroName);
}
