/*
 * Connects three commands of the test sequence to a second module tree, the core, which evaluates
 * archives and makes the reports. The post-processing command copies the finished archive and
 * remembers the copy; a report is made from that copy at once or when the candidate is removed,
 * and the next insert command empties the core and has the copies deleted. The settings live in
 * the dialog object, which exists without a window from Create on, so Lookup and the handlers read
 * them there. ProjektLaden and KernBeenden build and tear down the core, and they set and clear
 * its tree, top module and project sea together.
 */
#include "orvanel/rapport/PersoltReportGenerator.h"

#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleMaker.h>
#include <cadrimo/ModuleTree.h>
#include <cadrimo/TestState.h>
#include <elsket/FilePaths.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <sivrane/Dialog3d.h>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/rapport/PersoltReportGeneratorDlg.h"
#include "orvanel/rapport/ReportArbeitskopie.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CPersoltReportGenerator, CSpecialModeClient)

static CModuleRegister s_registerPersoltReportGenerator(RUNTIME_CLASS(CPersoltReportGenerator),
                                                        L"CPersoltReportGenerator");

namespace {

constexpr int kReportSchluesselLaenge = 99;
constexpr unsigned kReportSeeHash = 4001;
// The tree picture of the core.
constexpr int kKernBitmap = 55;

// A folder counts as missing, because the callers go on to load or copy the path as a file.
bool ReportDateiDa(const CString& path) {
  if (path.IsEmpty())
    return false;
  const DWORD attributes = ::GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The cut takes characters from the end of the suffix first. Changing the limit would change the
// keys of long instance names, and settings stored under the old keys would no longer be found.
CString ReportSchluessel(const CString& instance, const wchar_t* suffix) {
  return (instance + suffix).Left(kReportSchluesselLaenge);
}

// The project path as stored: below the default sea folder relative to it,
// anywhere else absolute.
CString ReportPfadGespeichert(const CString& path) {
  CString folder = CSeaBase::DefaultPath();
  if (folder.IsEmpty() || path.IsEmpty())
    return path;
  // The closing backslash keeps a sibling folder from matching. With the default folder C:\Seas
  // the prefix is C:\Seas\, so C:\Seas\rep\a.sea is stored as rep\a.sea, while C:\Seas2\a.sea
  // stays absolute.
  if (folder[folder.GetLength() - 1] != L'\\')
    folder += L'\\';
  // The length test keeps the folder itself from being stored as an empty string.
  if (path.GetLength() > folder.GetLength() && path.Left(folder.GetLength()).CompareNoCase(folder) == 0)
    return path.Mid(folder.GetLength());
  return path;
}

// Inverse of ReportPfadGespeichert: rep\a.sea is completed with the default sea folder. Absolute
// and empty paths come back unchanged, and so does a relative one when there is no default folder.
CString ReportPfadAbsolut(const CString& stored) {
  CString path = stored;
  const CString folder = CSeaBase::DefaultPath();
  if (!path.IsEmpty() && !FileIO::isAbsolutePath(path) && !folder.IsEmpty())
    FileIO::makePathAbsolute(path, folder);
  return path;
}

}  // namespace

CPersoltReportGenerator::CPersoltReportGenerator() : CSpecialModeClient(L"", 12) {}

CPersoltReportGenerator::~CPersoltReportGenerator() {
  KernBeenden();
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    dispatcher->RemoveClient(mcInsertCandidate, this);
    dispatcher->RemoveClient(mcPostRemoveCandidate, this);
    // The command text is built from m_schritt, so the number must still be the one Create
    // registered with; otherwise the client would not be found under this text.
    dispatcher->RemoveClient(mcArchivePostProcessing::CommandText(static_cast<unsigned>(m_schritt)), this);
    dispatcher->RemoveClient(mcSetSpecialMode, this);
  }
  if (m_pDialog && m_pDialog->GetSafeHwnd())
    m_pDialog->DestroyWindow();
  delete m_pDialog;
}

void CPersoltReportGenerator::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  // The dialog comes first because it holds the settings: Lookup does nothing without it, and the
  // post-processing handler returns at once.
  m_pDialog = new CPersoltReportGeneratorDlg(nullptr);
  m_pDialog->SetDialogTitle(UserIfName());
  m_pDialog->ModulSetzen(this);
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    dispatcher->AddClient(mcInsertCandidate, this, &CPersoltReportGenerator::OnInsertCandidate, UserIfName());
    dispatcher->AddClient(mcPostRemoveCandidate, this, &CPersoltReportGenerator::OnPostRemoveCandidate,
                          UserIfName());
    dispatcher->AddClient(mcArchivePostProcessing::CommandText(static_cast<unsigned>(m_schritt)), this,
                          &CPersoltReportGenerator::OnArchivePostProcessing, UserIfName());
  }
}

// ---------------------------------------------------------------------------
// Settings and phases

void CPersoltReportGenerator::Lookup(lookup::mode mode) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea || !m_pDialog)
    return;
  CPersoltReportGeneratorDlg& d = *m_pDialog;
  // Six numbers share this entry and are told apart only by their index. An index must keep its
  // meaning, or stored entries would load into the wrong setting.
  const CString aktiv = ReportSchluessel(InstanceName(), L"-ModulAktiv");
  sea->LookupInt(mode, aktiv, d.m_aktiv, 0);
  sea->LookupInt(mode, aktiv, d.m_alleDrucken, 1);
  sea->LookupInt(mode, aktiv, d.m_seitenBehalten, 2);
  sea->LookupInt(mode, aktiv, d.m_sofort, 3);
  sea->LookupInt(mode, aktiv, d.m_keinReportBeiWiedergabe, 4);
  sea->LookupInt(mode, aktiv, d.m_bedingung, 5);
  const CString vorlage = ReportSchluessel(InstanceName(), L"-ReportTemplate");
  // A local copy carries the stored form, so that writing does not turn the absolute path in the
  // dialog into a relative one. Only the modes other than write and erase bring a path back.
  CString gespeichert = ReportPfadGespeichert(d.m_projektPfad);
  sea->LookupString(mode, vorlage, gespeichert, 0);
  if (mode != lookup::write && mode != lookup::erase)
    d.m_projektPfad = ReportPfadAbsolut(gespeichert);
  sea->LookupString(mode, vorlage, d.m_makroName, 1);
}

long CPersoltReportGenerator::OnSpecialCreate() {
  CSpecialModeClient::OnSpecialCreate();
  // Uses the path the dialog holds at this moment. An empty path or one without a file leaves the
  // module without a core, and a project can still be chosen later in the dialog.
  if (m_pDialog && ReportDateiDa(m_pDialog->m_projektPfad))
    ProjektLaden(m_pDialog->m_projektPfad);
  return 0;
}

long CPersoltReportGenerator::OnSpecialFileSave() {
  if (m_pKern && CSeaBase::GlobalWriteProtectionStatus() < 3) {
    // The save command goes through the core's own tree first, so that its modules can write their
    // settings into the project sea before UpdateFile puts the sea on disk.
    m_pKernBaum->DoCommand(mcSetSpecialMode, CSpecialModeClient::modeFileSave, nullptr, mcFileSave);
    if (m_pProjektSea)
      m_pProjektSea->UpdateFile();
  }
  return CSpecialModeClient::OnSpecialFileSave();
}

long CPersoltReportGenerator::OnSpecialShutdown() {
  KernBeenden();
  return CSpecialModeClient::OnSpecialShutdown();
}

// ---------------------------------------------------------------------------
// The core

bool CPersoltReportGenerator::ProjektLaden(const CString& path) {
  // The new sea is opened before the old core is touched. A file that cannot be read therefore
  // costs only this object, and the running core stays in use.
  auto* sea = new CResourceSea(kReportSeeHash);
  if (!sea->Create(path, false)) {
    AfxMessageBox(CString(L"Failed to load Report Generation Project from ") + path + L"!", MB_OK | MB_ICONERROR);
    delete sea;
    return false;
  }
  KernBeenden();
  m_pProjektSea = sea;
  m_projektPfad = path;
  m_pKernBaum = new CModuleTree;
  m_pKern = new CGtrArchivLumetra;
  // The order matters: the core gets its sea and dispatcher before Create, and it is the top
  // module of an initialised tree before the second and third creation steps run.
  m_pKern->AttachApplicationSea(sea, ReportArbeitskopie::Ordner(path));
  m_pKern->ConnectCommandDispatcher(m_pKernBaum->CommandDispatcher());
  m_pKern->SetBitmapId(kKernBitmap);
  m_pKern->SetUserIfName(kKernName);
  m_pKern->Create(kKernInstanz, nullptr);
  m_pKern->SetTopModule(m_pKern);
  m_pKernBaum->Init(m_pKern);
  m_pKernBaum->CreateStep2();
  m_pKernBaum->CreateStep3();
  return true;
}

// Does nothing without a core, so ProjektLaden, the shutdown phase and the destructor may all call
// it, in any order and repeatedly.
void CPersoltReportGenerator::KernBeenden() {
  if (!m_pKern)
    return;
  m_pKern->DialogSchliessen();
  m_pKern->AlleLayoutsSchliessen();
  CDialog3d::PumpWindowsMessages(0);
  // Stricter than OnSpecialFileSave, which saves at any status below 3: here only status 0 saves,
  // and the file is updated only when the sea reports a change.
  if (CSeaBase::GlobalWriteProtectionStatus() == 0) {
    m_pKernBaum->DoCommand(mcSetSpecialMode, CSpecialModeClient::modeFileSave, nullptr, mcFileSave);
    if (m_pProjektSea && m_pProjektSea->Modified())
      m_pProjektSea->UpdateIfPossible();
  }
  // The modules go first, then the tree, and the sea they were attached to last. m_pKern gets no
  // delete of its own, because it was handed to the tree as top module in ProjektLaden.
  m_pKernBaum->DeleteModules();
  delete m_pKernBaum;
  delete m_pProjektSea;
  m_pKernBaum = nullptr;
  m_pKern = nullptr;
  m_pProjektSea = nullptr;
}

long CPersoltReportGenerator::KernKommando(std::uint32_t code, const wchar_t* text, const void* data) {
  return m_pKern ? m_pKern->OnExternesKommando(code, data, text, nullptr) : 0;
}

void CPersoltReportGenerator::ReportSetupOeffnen() {
  if (!m_pKern) {
    AfxMessageBox(L"Specify a valid project first.", MB_OK | MB_ICONERROR);
    return;
  }
  m_pKern->DialogZeigen();
  m_pKern->ZeigeLayoutSeite(false);
}

// ---------------------------------------------------------------------------
// The test sequence

long CPersoltReportGenerator::OnInsertCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  // The core lets go of the previous run's pages and archives before the copies are deleted below.
  // This happens even when reports are switched off.
  if (m_pKern) {
    KernKommando(kAlleSchliessen);
    KernKommando(kAlleArchiveEntfernen);
    KernKommando(kSheetVerbergen);
  }
  // Forgetting the copy makes OnPostRemoveCandidate do nothing until an archive of the new run has
  // been copied.
  m_arbeitskopie.Empty();
  if (!m_archivOrdner.IsEmpty() && FileIO::isAbsolutePath(m_archivOrdner))
    ReportArbeitskopie::AlleLoeschen(m_archivOrdner, UserIfName());
  return 0;
}

long CPersoltReportGenerator::OnArchivePostProcessing(std::uint32_t, const void*, const wchar_t* text, const void*) {
  if (!text || !*text || !m_pDialog)
    return 0;
  const CString archiv = text;
  // Noted before the settings are tested, so that the next insert command cleans this folder even
  // if this run makes no report.
  m_archivOrdner = ReportArbeitskopie::Ordner(archiv);
  const CPersoltReportGeneratorDlg& d = *m_pDialog;
  if (!d.m_aktiv || !m_pKern || d.m_makroName.IsEmpty())
    return 0;
  if (!ReportArbeitskopie::BedingungErfuellt(d.m_bedingung, McGetGlobalResult()))
    return 0;
  if (d.m_keinReportBeiWiedergabe && McGetPlaybackStatus(wpWavPlaybackRunning))
    return 0;
  if (!ReportDateiDa(archiv)) {
    PrWin::Output(PrWin::General, PrWin::Warning, L"%s: target file '%s' not found! (Already moved to outbox?)\n",
                  UserIfName().GetString(), archiv.GetString());
    return 0;
  }
  m_arbeitskopie = ReportArbeitskopie::Pfad(archiv);
  // Kopieren returns 0 for success and otherwise an error code, which FehlerText turns into words.
  // After a failure the name is emptied, so that no later step takes a missing copy for a report
  // source.
  if (const DWORD error = ReportArbeitskopie::Kopieren(archiv, m_arbeitskopie)) {
    PrWin::Output(PrWin::General, PrWin::Plain, L"%s: failed to copy '%s' to '%s' (%s).\n", UserIfName().GetString(),
                  archiv.GetString(), m_arbeitskopie.GetString(), ReportArbeitskopie::FehlerText(error).GetString());
    m_arbeitskopie.Empty();
    return 0;
  }
  if (d.m_sofort)
    ReportErzeugen();
  return 0;
}

// A non-empty m_arbeitskopie is the sign that the settings admitted this run and that its archive
// was copied, so they are not tested again here.
long CPersoltReportGenerator::OnPostRemoveCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  if (!m_pKern || m_arbeitskopie.IsEmpty())
    return 0;
  if (ReportDateiDa(m_arbeitskopie)) {
    ReportErzeugen();
    return 0;
  }
  PrWin::Output(PrWin::General, PrWin::Plain, L"%s: '%s' was lost after 'Remove'. (Accidentally moved to outbox?)\n",
                UserIfName().GetString(), m_arbeitskopie.GetString());
  m_arbeitskopie.Empty();
  return 0;
}

// Needs a dialog and a copy. The old archives are removed before the new one is loaded, so that
// the Rapport sees only this run, and the Rapport starts only after the load.
void CPersoltReportGenerator::ReportErzeugen() {
  // Copied: the commands below may end in a new test run that forgets it.
  const CString kopie = m_arbeitskopie;
  const CString name = ReportArbeitskopie::ReportName(kopie);
  // Read before ArchivNameSetzen, which exchanges data with an open window.
  const CString makro = m_pDialog->m_makroName;
  m_pDialog->ArchivNameSetzen(name);
  KernKommando(kAlleArchiveEntfernen);
  KernKommando(kArchivLaden, kopie);
  KernKommando(kRapportStarten, makro);
  KernKommando(kSheetVerbergen);
  // Printing has to come before closing, since kAlleSchliessen takes away the pages that
  // kAlleDrucken needs.
  if (m_pDialog->m_alleDrucken)
    KernKommando(kAlleDrucken, name);
  if (!m_pDialog->m_seitenBehalten)
    KernKommando(kAlleSchliessen);
}

// ---------------------------------------------------------------------------
// User interface

void CPersoltReportGenerator::DialogAufrufen() {
  if (!m_pDialog)
    return;
  // Both are tested, since the flag alone does not prove that a window exists. An open window is
  // only brought to the front.
  if (m_pDialog->m_shown && m_pDialog->GetSafeHwnd()) {
    m_pDialog->BringWindowToTop();
    return;
  }
  m_pDialog->m_shown = true;
  m_pDialog->DisplayDialog();
}

void CPersoltReportGenerator::OnPopupDialog() { DialogAufrufen(); }

void CPersoltReportGenerator::OnUserIfCommand(int) { DialogAufrufen(); }

void CPersoltReportGenerator::OnUpdateUserIfCommand(int, CCmdUI* commandUi) {
  if (commandUi)
    commandUi->SetCheck(m_pDialog && m_pDialog->m_shown ? 1 : 0);
}

// The menu comes with one item whose id is the base of the module's ids.
int CPersoltReportGenerator::BuildContextMenu(CMenu* menu) {
  if (!menu || menu->GetMenuItemCount() < 1)
    return 0;
  // Must be read before ModifyMenu gives this item a new id. With a base of 500 the two items get
  // 501 and 502, which ProcessContextMenu handles as 1 and 2.
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, LoadDllString(IDS_RG_EINSTELLUNGEN));
  menu->AppendMenu(MF_STRING, base + 2, LoadDllString(IDS_RG_ANZEIGEN));
  return 2;
}

void CPersoltReportGenerator::ProcessContextMenu(int item) {
  if (item == 1)
    OnPopupDialog();
  else if (item == 2)
    ReportSetupOeffnen();
}
