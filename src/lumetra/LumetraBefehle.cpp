// The commands the ribbon and the accelerators send to the application
// object: saving, project switching and favourites, write protection, the
// emergency exit, project settings, clean-up, language, monitor and window
// options, and the forwarding of the root's own commands.
#include "lumetra/LumetraApp.h"

#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleTree.h>
#include <cadrimo/SpecialModeClient.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <sivrane/FensterManager.h>
#include <sivrane/SprachauswahlDlg.h>
#include <varnholt/format/GtrExtraktor.h>

#include "lumetra/AboutDlg.h"
#include "lumetra/LumetraSupport.h"
#include "lumetra/MainFrm.h"
#include "lumetra/ProjektAnlegenDialog.h"
#include "lumetra/ProjektFavoriten.h"
#include "lumetra/ProjektOptionenDialog.h"
#include "lumetra/ProjektPfadDialog.h"
#include "lumetra/RegisterFileTypesDlg.h"
#include "lumetra/RibbonAccessor.h"
#include "lumetra/SchreibschutzDlg.h"
#include "lumetra/WaveFilenameSettings.h"
#include "resource.h"

namespace {

// Carries out ribbon and accelerator commands on the application object, partly on its own flags
// and the resource seas, partly by passing calls to the root through AnWurzel. Dialogs of the
// handlers run through ModalZeigen, so an installed answerer can reply in place of the user.
// Update handlers work out enable and check state afresh from the root, the protection flags and
// the options. Commands that change project go through SwitchProject, which may refuse, so the
// favourites are brought into line with its result.
const wchar_t* const kBefehlEinstellungen = L"ApplicationSettings";
// The root's answer when the user keeps a running Rapport.
const int kRapportWeiter = 6;

// A function-local static gives the whole process one answerer, built on first use. It starts out
// empty, which ModalZeigen takes as "show the real dialog".
CLumetraApp::DialogBeantworter& Beantworter() {
  static CLumetraApp::DialogBeantworter answerer;
  return answerer;
}

}  // namespace

// Replaces the answerer for all later dialogs. Passing an empty one brings back the normal DoModal
// path.
void CLumetraApp::SetDialogBeantworter(DialogBeantworter answerer) {
  Beantworter() = std::move(answerer);
}

// The answerer's result takes the place of DoModal's, so callers compare with IDOK in both cases.
// AfxMessageBox questions in this file do not pass through here and still appear.
INT_PTR CLumetraApp::ModalZeigen(CDialog& dialog) {
  if (Beantworter())
    return Beantworter()(dialog);
  return dialog.DoModal();
}

// One of three causes is enough: protection from the start, a read-only base file, or protection
// of the project. Only the last can be switched in OnWriteProtection.
bool CLumetraApp::SchreibschutzGesetzt() const {
  return m_startedWriteProtected || m_baseFileReadOnly || m_projectWriteProtected;
}

// Sends the save through the module tree's dispatcher, so it does nothing while no project is
// open.
void CLumetraApp::SpecialModeFileSave() {
  if (m_moduleTree && m_moduleTree->CommandDispatcher())
    m_moduleTree->CommandDispatcher()->ProcessCommand(mcSetSpecialMode, CSpecialModeClient::modeFileSave, nullptr,
                                                      mcFileSave);
}

// Single gateway for calls on the root; without a root the call is dropped silently. What code
// means depends on ruf: a command number for ExternesKommando, a menu entry for Kontextmenue, a
// yes/no for YmbraBevorzugen. The other cases ignore it, and text and extra reach the root only
// with ExternesKommando.
void CLumetraApp::AnWurzel(WurzelRuf ruf, int code, const wchar_t* text, const void* extra) {
  if (!m_root)
    return;
  switch (ruf) {
    case WurzelRuf::ExternesKommando:
      m_root->OnExternesKommando(static_cast<std::uint32_t>(code), nullptr, text, extra);
      break;
    case WurzelRuf::PopupDialog:
      m_root->OnPopupDialog();
      break;
    case WurzelRuf::ArchivLaden:
      m_root->ArchivLadenInteraktiv();
      break;
    case WurzelRuf::ArchivOrdnerLaden:
      m_root->ArchivOrdnerLadenInteraktiv();
      break;
    case WurzelRuf::DialogZeigen:
      m_root->DialogZeigen();
      break;
    case WurzelRuf::Kontextmenue:
      m_root->ProcessContextMenu(code);
      break;
    case WurzelRuf::DatenbankAssistent:
      m_root->DatenbankAssistentRufen();
      break;
    case WurzelRuf::DatenbankVerzeichnisse:
      m_root->DatenbankVerzeichnisseOrganisieren();
      break;
    case WurzelRuf::ArchivVergleich:
      m_root->ArchivVergleichRufen();
      break;
    case WurzelRuf::DbSchnellabfrage:
      m_root->DbSchnellabfrageStarten();
      break;
    case WurzelRuf::OstrelVerbindungen:
      m_root->ShowOstrelConnectionList();
      break;
    case WurzelRuf::Farbverwaltung:
      m_root->FarbverwaltungOeffnen();
      break;
    case WurzelRuf::YmbraBevorzugen:
      m_root->SetPreferYmbraConnection(code != 0);
      break;
    case WurzelRuf::ProjektGeaendert:
      m_root->SetProjectModified();
      break;
    case WurzelRuf::NeueProjektEinstellungen:
      m_root->NeueProjektEinstellungen();
      break;
  }
}

// ---- saving

void CLumetraApp::OnFileSave() {
  // Protection from the start or from a read-only base file ends the save without a question.
  // Project protection can be overruled for this one save, and its flag stays set afterwards.
  if (m_startedWriteProtected || m_baseFileReadOnly)
    return;
  if (m_projectWriteProtected &&
      AfxMessageBox(IDS_SCHREIBSCHUTZ_UEBERGEHEN, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CResourceSea* application = CSeaBase::ApplicationSea();
  CResourceSea* preference = CSeaBase::PreferenceSea();
  const CResourceSea* base = CSeaBase::BaseSea();
  // Both seas follow the encoding of the base file. It has to be set before the UpdateIfPossible
  // calls below, which do the writing. Without a base sea the choice is not Unicode.
  const bool unicode = base && base->IsUnicodeFile();
  if (application)
    application->SaveAsUnicode(unicode);
  if (preference)
    preference->SaveAsUnicode(unicode);
  // The modules and the frame put their state in first; the application sea is written after that,
  // so that what they leave in it goes out with the same save.
  SpecialModeFileSave();
  if (m_mainFrame && application)
    m_mainFrame->SaveProjectSettings(application);
  if (application) {
    application->UpdateIfPossible();
    // The preference sea is written only if there is an application sea to ask, and true is the
    // fallback when SavePreferences is missing.
    if (preference && application->LookupGetBool(L"SavePreferences", 0, true))
      preference->UpdateIfPossible();
  }
  // Clears the application's own flag only. HasUnsavedChanges also asks the root for its modified
  // flag.
  m_projectDirty = false;
}

void CLumetraApp::OnUpdateFileSave(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!SchreibschutzGesetzt());
}

void CLumetraApp::OnCleanUp() {
  if (!m_root)
    return;
  // The root gets command 7 with "1" before the save and with "0" after it, so the save runs
  // between the two. Keep the three calls together and in this order.
  AnWurzel(WurzelRuf::ExternesKommando, 7, L"1");
  SpecialModeFileSave();
  AnWurzel(WurzelRuf::ExternesKommando, 7, L"0");
  if (CResourceSea* application = CSeaBase::ApplicationSea()) {
    application->UpdateIfPossible();
    // Here a missing key counts as false.
    bool preferences = false;
    application->LookupBool(lookup::read_only, L"SavePreferences", preferences, 0);
    if (preferences)
      if (CResourceSea* preference = CSeaBase::PreferenceSea())
        preference->UpdateIfPossible();
  }
  // Language id 1031 gets the German text, every other resource language the English one.
  AfxMessageBox(AfxGetResourceLanguage() == 1031 ? L"Projekt aufgeräumt und gespeichert."
                                                 : L"Project files cleaned up and saved.",
                MB_OK | MB_ICONINFORMATION);
}

void CLumetraApp::OnUpdateCleanUp(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_root && !SchreibschutzGesetzt());
}

// ---- the about box and the root's own commands

void CLumetraApp::OnAppAbout() {
  CAboutDlg dialog;
  ModalZeigen(dialog);
}

void CLumetraApp::OnFileOpen() {
  if (!m_root)
    return;
  // The root's popup call comes before the load here, in OnSwitchArchive and in OnLoadFolder.
  AnWurzel(WurzelRuf::PopupDialog);
  AnWurzel(WurzelRuf::ArchivLaden);
}

void CLumetraApp::OnRootDialog() {
  if (m_root)
    AnWurzel(WurzelRuf::DialogZeigen);
}

void CLumetraApp::OnUpdateRootDialogVisible(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_root && m_root->DialogIstSichtbar());
}

void CLumetraApp::OnUpdateRootDialogOpen(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_root && m_root->DialogIstOffen());
}

void CLumetraApp::OnArchiveStructure() {
  if (m_root)
    AnWurzel(WurzelRuf::Kontextmenue, 3);
}

void CLumetraApp::OnGraphicModuleTree() {
  if (m_root)
    AnWurzel(WurzelRuf::Kontextmenue, 2);
}

void CLumetraApp::OnSwitchArchive() {
  if (!m_root)
    return;
  AnWurzel(WurzelRuf::PopupDialog);
  AnWurzel(WurzelRuf::ExternesKommando, 12);
  AnWurzel(WurzelRuf::ArchivLaden);
}

void CLumetraApp::OnDatabaseAssistant() {
  if (m_root)
    AnWurzel(WurzelRuf::DatenbankAssistent);
}

// Shared update handler for commands that need nothing but an open project.
void CLumetraApp::OnUpdateWithRoot(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_root != nullptr);
}

void CLumetraApp::OnLoadFolder() {
  if (!m_root)
    return;
  AnWurzel(WurzelRuf::PopupDialog);
  AnWurzel(WurzelRuf::ArchivOrdnerLaden);
}

void CLumetraApp::OnDatabaseConnection() {
  if (m_root)
    AnWurzel(WurzelRuf::Kontextmenue, 4);
}

// Counterpart of OnUpdateDataServer: with a root exactly one of the two commands is enabled,
// depending on the preferred connection. Without a root both are grey.
void CLumetraApp::OnUpdateSqlServer(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_root && !m_root->PreferYmbraConnection());
}

void CLumetraApp::OnPrintAllPages() {
  if (m_root)
    AnWurzel(WurzelRuf::ExternesKommando, 44);
}

void CLumetraApp::OnDatabaseFolders() {
  if (m_root)
    AnWurzel(WurzelRuf::DatenbankVerzeichnisse);
}

void CLumetraApp::OnArchiveComparison() {
  if (m_root)
    AnWurzel(WurzelRuf::ArchivVergleich);
}

void CLumetraApp::OnQuickQuery() {
  if (m_root)
    AnWurzel(WurzelRuf::DbSchnellabfrage);
}

void CLumetraApp::OnOstrelConnection() {
  if (m_root)
    AnWurzel(WurzelRuf::OstrelVerbindungen);
}

void CLumetraApp::OnUpdateDataServer(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_root && m_root->PreferYmbraConnection());
}

void CLumetraApp::OnColourTable() {
  if (m_root)
    AnWurzel(WurzelRuf::Farbverwaltung);
}

void CLumetraApp::OnPreferDataServer() {
  if (!m_root)
    return;
  AnWurzel(WurzelRuf::YmbraBevorzugen, 1);
  // Marks the project as changed, since the preference belongs to the root. HasUnsavedChanges
  // reads the root's modified flag when the project is closed.
  AnWurzel(WurzelRuf::ProjektGeaendert);
}

void CLumetraApp::OnUpdatePreferDataServer(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_root != nullptr);
  // Works with OnUpdatePreferSql like a pair of radio buttons: both read the same root flag, one
  // of them negated, so one is checked while a root exists and neither without one.
  pCmdUI->SetCheck(m_root && m_root->PreferYmbraConnection());
}

void CLumetraApp::OnPreferSql() {
  if (!m_root)
    return;
  AnWurzel(WurzelRuf::YmbraBevorzugen, 0);
  AnWurzel(WurzelRuf::ProjektGeaendert);
}

void CLumetraApp::OnUpdatePreferSql(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_root != nullptr);
  pCmdUI->SetCheck(m_root && !m_root->PreferYmbraConnection());
}

void CLumetraApp::OnUpdateDisabled(CCmdUI* pCmdUI) {
  pCmdUI->Enable(FALSE);
}

// MFC greys out commands that have no handler, so a command mapped to this empty body stays
// enabled although it does nothing.
void CLumetraApp::OnNothing() {}

// ---- projects

void CLumetraApp::OnUpdateProjectSwitch(CCmdUI* pCmdUI) {
  // Switching is greyed out while a Rapport runs; SwitchProject checks this again for the ways
  // that do not come through the ribbon.
  pCmdUI->Enable(m_root && !RapportRuns());
}

void CLumetraApp::OnSwitchProjectDialog() {
  // Taken before the switch, because afterwards CurrentBaseFile may already give another project
  // or an empty string.
  const CString previous = CurrentBaseFile();
  const CString title = LumetraSupport::Text(IDS_CHOOSE_PROJECT_BASE);
  CFileDialog dialog(TRUE, L".bse", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     LumetraSupport::Text(IDS_BASE_FILE_FILTER), m_mainFrame);
  // The dialog structure keeps a bare pointer to the text, so the title string has to live until
  // the dialog has closed.
  dialog.m_ofn.lpstrTitle = title.GetString();
  dialog.m_ofn.lpstrInitialDir = m_defaultProjectLocation.GetString();
  if (ModalZeigen(dialog) != IDOK)
    return;
  // A refused or failed switch sets the favourites back to the earlier project. Cancelling the
  // file dialog leaves them untouched.
  if (!SwitchProject(dialog.GetPathName()) && m_favourites)
    m_favourites->SetCurrentProject(previous);
}

void CLumetraApp::OnProjectFavourites() {
  if (!m_favourites)
    return;
  // The root is asked only while a Rapport runs. With the answer 6 the command ends; with another
  // answer it goes on, and SwitchProject still refuses if the Rapport has not stopped by then.
  if (RapportRuns() && m_root && m_root->RapportLaeuftAbbruchFragen() == kRapportWeiter)
    return;
  ModalZeigen(*m_favourites);
  // Runs however the dialog ended, since the list may have been edited without a project being
  // chosen.
  RefreshFavouritesBox();
  if (m_favourites->ProjectChanged() && !m_favourites->CurrentPath().IsEmpty())
    SwitchProject(m_favourites->CurrentPath());
}

void CLumetraApp::OnSwitchToFavourite() {
  if (!m_favourites || !m_mainFrame)
    return;
  CMFCRibbonComboBox* box = m_mainFrame->RibbonAccessor().FindComboBox(ID_PROJEKT_FAVORITEN_COMBO);
  if (!box || box->GetCurSel() < 0)
    return;
  // The item data is the one-based position that RefreshFavouritesBox gave the entry. With 2 the
  // loop passes over the first favourite and takes the path of the second. Both walks must
  // therefore use the same order and start at 1.
  const int wanted = static_cast<int>(box->GetItemData(box->GetCurSel()));
  CString title, path, target;
  int position = 1;
  for (POSITION pos = m_favourites->Sammlung().GetStartPosition(); pos; ++position) {
    m_favourites->Sammlung().GetNext(pos, title, path);
    if (position == wanted) {
      target = path;
      break;
    }
  }
  // No favourite stands at that position, or its path is empty; the project stays as it is.
  if (target.IsEmpty())
    return;
  if (SwitchProject(target))
    m_favourites->SetCurrentProject(target);
}

void CLumetraApp::OnNewProject() {
  CProjektAnlegenDialog dialog(m_mainFrame);
  if (ModalZeigen(dialog) == IDOK && !dialog.m_basisPfad.IsEmpty())
    SwitchProject(dialog.m_basisPfad);
}

void CLumetraApp::OnProjectFolder() {
  CProjektPfadDialog dialog(m_mainFrame);
  // The dialog has to be prepared before it is shown.
  dialog.Vorbereiten();
  ModalZeigen(dialog);
}

// ---- write protection and the emergency exit

void CLumetraApp::OnWriteProtection() {
  CResourceSea* application = CSeaBase::ApplicationSea();
  CSchreibschutzDlg dialog(m_mainFrame);
  // Protection that cannot be lifted here is handed over apart from the project's own, so the
  // dialog can tell them apart.
  dialog.globalVorgabe = m_startedWriteProtected || m_baseFileReadOnly;
  dialog.aktuellerSchutz = m_projectWriteProtected ? 1 : 0;
  // fensterGesperrt is the reverse of SavePreferences: a stored false shows as 1. It is turned
  // round again when written back below.
  dialog.fensterGesperrt = application && !application->LookupGetBool(L"SavePreferences", 0, true) ? 1 : 0;
  dialog.autoSpeichern = m_autoSaveOnExit ? 1 : 0;
  // With a read-only base file the input is dropped even after OK, and neither flags nor profile
  // change.
  if (ModalZeigen(dialog) != IDOK || m_baseFileReadOnly)
    return;
  if ((dialog.aktuellerSchutz != 0) != m_projectWriteProtected) {
    m_projectWriteProtected = dialog.aktuellerSchutz != 0;
    UpdateWindowTitle();
  }
  m_autoSaveOnExit = dialog.autoSpeichern != 0;
  // Worked out after both flags have their new values, since the sea and the frame's picture are
  // fed from it.
  m_writeProtectionStatus = WriteProtectionStatusOf(m_startedWriteProtected, m_baseFileReadOnly,
                                                    m_projectWriteProtected, m_autoSaveOnExit);
  if (application) {
    CSeaBase::SetGlobalWriteProtectionStatus(m_writeProtectionStatus);
    application->LookupSetBool(L"SavePreferences", dialog.fensterGesperrt == 0, 0);
  }
  // The picture is shown from status 2 upwards, the same limit as in OpenProject.
  if (m_mainFrame)
    m_mainFrame->SetWriteProtectionPicture(m_writeProtectionStatus >= 2);
  WriteProfileInt(kBefehlEinstellungen, L"AutoSaveOnExit", m_autoSaveOnExit ? 1 : 0);
}

void CLumetraApp::OnEmergencyExit() {
  // After OK the process ends without a call to CloseProject or a save, so there is no question
  // about unsaved changes. Cancel changes nothing.
  if (AfxMessageBox(IDS_NOT_AUS_FRAGE, MB_OKCANCEL | MB_ICONWARNING, 32) == IDOK)
    AfxExitProcess(0);
}

void CLumetraApp::OnAutoSave() {
  if (SchreibschutzGesetzt())
    return;
  // With this flag set CloseProject saves without asking. The value goes to the profile at once,
  // and the protection status is renewed because it depends on the flag.
  m_autoSaveOnExit = !m_autoSaveOnExit;
  WriteProfileInt(kBefehlEinstellungen, L"AutoSaveOnExit", m_autoSaveOnExit ? 1 : 0);
  UpdateWriteProtectionStatus();
}

void CLumetraApp::OnUpdateAutoSave(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!SchreibschutzGesetzt());
  // Under write protection the check mark disappears, but the flag keeps its value and shows again
  // once protection is lifted.
  pCmdUI->SetCheck(!SchreibschutzGesetzt() && m_autoSaveOnExit);
}

// ---- project settings

void CLumetraApp::OnProjectSettings() {
  // BaseSea hands out a const pointer, while changing the encoding and writing need a mutable one.
  CResourceSea* base = const_cast<CResourceSea*>(CSeaBase::BaseSea());
  CProjektOptionenDialog dialog(m_mainFrame);
  // The fields are filled from the present state first, because they are written back below
  // whatever the dialog returns. An unfilled field would replace the setting with the dialog's
  // default.
  dialog.m_unicode = base && base->IsUnicodeFile() ? 1 : 0;
  if (m_root) {
    dialog.m_extraktorFehler = m_root->ExtraktorExceptions() ? 1 : 0;
    dialog.m_autoRefresh = m_root->AutoRefreshMessungen() ? 1 : 0;
  }
  ModalZeigen(dialog);
  // However the dialog ended.
  if (base) {
    base->SaveAsUnicode(dialog.m_unicode != 0);
    base->UpdateIfPossible();
  }
  if (m_root) {
    // The new values are set before the root is told about new project settings, so it finds them
    // in place.
    m_root->ExtraktorExceptions(dialog.m_extraktorFehler != 0);
    m_root->AutoRefreshMessungen(dialog.m_autoRefresh != 0);
    AnWurzel(WurzelRuf::NeueProjektEinstellungen);
  }
  // 0x8003 is the message that LumetraProjekt.cpp calls kMarkenNeu. It is posted, so the frame
  // handles it after this command has returned.
  if (dialog.m_zeitzoneGeaendert && m_mainFrame)
    m_mainFrame->PostMessage(0x8003, 0, 3);
}

void CLumetraApp::OnWaveSettings() {
  CWaveFilenameSettings dialog(m_mainFrame);
  ModalZeigen(dialog);
  // The root gets command 60 after Cancel as well, since the result of the dialog is not looked
  // at.
  if (m_root)
    AnWurzel(WurzelRuf::ExternesKommando, 60);
}

void CLumetraApp::OnRegisterFileTypes() {
  CRegisterFileTypesDlg dialog(m_mainFrame);
  ModalZeigen(dialog);
}

// ---- language, windows and tools

void CLumetraApp::OnLanguage() {
  CSprachauswahlDlg dialog(m_uiLanguageId, m_mainFrame);
  ModalZeigen(dialog);
  if (!dialog.SpracheGeaendert())
    return;
  m_uiLanguageId = dialog.SprachId();
  // Stored as hex because OpenProject reads the value back with base 16.
  if (CResourceSea* application = CSeaBase::ApplicationSea())
    application->LookupSetHex(L"UserInterfaceLanguageId", m_uiLanguageId, 0);
  if (m_mainFrame)
    m_mainFrame->ReloadElementNames();
  if (m_root) {
    // The language id travels as a number inside the pointer argument: 1031 becomes the pointer
    // value 0x407. It is no address and must not be dereferenced.
    AnWurzel(WurzelRuf::ExternesKommando, 8, L"", reinterpret_cast<const void*>(static_cast<std::uintptr_t>(m_uiLanguageId)));
    AnWurzel(WurzelRuf::ProjektGeaendert);
  }
}

void CLumetraApp::OnOutputWindow() {
  if (!m_mainFrame)
    return;
  if (m_mainFrame->IsOutputWindowOpen())
    m_mainFrame->HideOutputWindow();
  else
    m_mainFrame->ShowOutputWindow();
}

void CLumetraApp::OnUpdateOutputWindow(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_mainFrame && m_mainFrame->IsOutputWindowOpen());
}

void CLumetraApp::OnStorageDebug() {
  const bool on = !CGtrExtraktor::StorageDebugVerbose();
  CGtrExtraktor::SetStorageDebugVerbose(on);
  // The switch itself lives in CGtrExtraktor; the messages sea only gets a copy when it exists.
  if (CResourceSea* messages = CSeaBase::MessagesSea())
    messages->LookupSetBool(L"gStorageDebugVerobse", on, 0);
}

void CLumetraApp::OnUpdateStorageDebug(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(CGtrExtraktor::StorageDebugVerbose());
}

void CLumetraApp::OnMainMonitorOnly() {
  // Flips the window manager's process-wide flag and stores it. The sheet's stored key is deleted
  // only when the option is turned on.
  const bool on = !CFensterManager::NurEinMonitor();
  CFensterManager::SetNurEinMonitor(on);
  WriteProfileInt(kBefehlEinstellungen, L"UseOnlyMainMontior", on ? 1 : 0);
  // The root's property sheet is placed anew.
  if (on)
    ProgrammSchluesselLoeschen(L"CGtrArchivLumetraPSheet");
}

void CLumetraApp::OnUpdateMainMonitorOnly(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(CFensterManager::NurEinMonitor());
}

void CLumetraApp::OnTabbedWindows() {
  // Every value other than 1 turns into 1, and 1 turns into 0, so an odd stored value is put right
  // by the first click.
  m_useTabbedWindows = m_useTabbedWindows != 1 ? 1 : 0;
  WriteProfileInt(kBefehlEinstellungen, L"UseTabbedWindows", m_useTabbedWindows);
  // Only the member and the profile value have changed; the open windows are not rearranged here,
  // hence the notice.
  AfxMessageBox(IDS_TABBED_NAECHSTER_START, MB_OK | MB_ICONINFORMATION);
}

void CLumetraApp::OnUpdateTabbedWindows(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_useTabbedWindows == 1);
}
