#include "cadrimo/ModuleDialog.h"

#include <framework/framework.h>

#include "cadrimo/cadrimo.h"

IMPLEMENT_DYNCREATE(CModuleDialog, CDialog3d)
IMPLEMENT_DYNCREATE(CDialogModule, CModule)

static CModuleRegister s_registerDialogModule(RUNTIME_CLASS(CDialogModule), L"CDialogModule");

namespace {

// The module maker recognises this message and creates the module as the
// class named in the exception instead.
constexpr char kNotAModuleDialog[] = "not a ModuleDialog";

constexpr UINT kDefaultTemplate = 129;

}  // namespace

// ------------------------------------------------------------ module dialog

CModuleDialog::CModuleDialog(const AFX_EXTENSION_MODULE& module, UINT templateId, CWnd* parent, bool setTitle)
    : CDialog3d(module, templateId, parent), m_setTitle(setTitle) {}

CModuleDialog::CModuleDialog() : CDialog3d(CDialog3d::NO_DLL, kDefaultTemplate, nullptr) {}

CModuleDialog::~CModuleDialog() { CloseWindow(); }

void CModuleDialog::Create(CModule* module) {
  m_boundModule = module;
  if (!module)
    return;
  if (m_setTitle)
    SetDialogTitle(module->UserIfName());
  m_displayStateFormat = L"%s.DisplayState";
  if (::CCommandDispatcher* dispatcher = module->CommandDispatcher()) {
    const CString info = module->UserIfName() + L" (Module Dialog)";
    dispatcher->AddClient(mcSetSpecialMode, this, &CModuleDialog::OnSpecialMode, info);
    dispatcher->AddClient(mcPreferencesChanging, this, &CModuleDialog::OnPrefsChangePrivate, info);
  }
}

void CModuleDialog::OpenDialog() { DisplayDialog(); }

long CModuleDialog::OnSpecialMode(std::uint32_t code, const void* /*data*/, const wchar_t* /*text*/,
                                  const void* /*parameter*/) {
  switch (code) {
  case CSpecialModeClient::modeCreate:
    OnSpecialCreate();
    OnPrefsChange(true);
    break;
  case CSpecialModeClient::modePostCreate:
    OnSpecialPostCreate();
    break;
  case CSpecialModeClient::modeShutdown:
    OnPrefsChange(false);
    OnSpecialFileSave();
    OnSpecialShutdown();
    break;
  case CSpecialModeClient::modeFileSave:
    OnPrefsChange(false);
    OnSpecialFileSave();
    break;
  case CSpecialModeClient::modeIdle:
    OnSpecialIdle();
    break;
  default:
    break;
  }
  return 0;
}

// Code 1: the preferences have just been read anew; any other code: they
// are about to be saved.
long CModuleDialog::OnPrefsChangePrivate(std::uint32_t code, const void* /*data*/, const wchar_t* /*text*/,
                                         const void* /*parameter*/) {
  OnPrefsChange(code == 1);
  return 0;
}

void CModuleDialog::OnPrefsChange(bool read) {
  if (read) {
    // A missing key leaves the dialog as it is.
    const bool wasOpen = m_open;
    if (LookupDisplayState(lookup::read_only)) {
      if (!wasOpen)
        OpenDialog();
      else
        FensterpositionLaden();
    } else if (wasOpen) {
      CloseWindow();
    }
    return;
  }
  LookupDisplayState(lookup::write);
  if (m_open)
    FensterpositionSpeichern();
}

// The stored state, or the current open flag when nothing is stored (or it
// was just written); the caller opens or closes the window to match.
bool CModuleDialog::LookupDisplayState(lookup::mode mode) {
  CResourceSea* preference = CSeaBase::PreferenceSea();
  if (!preference || !m_boundModule)
    return m_open;
  CString key;
  key.Format(m_displayStateFormat, m_boundModule->InstanceName());
  bool open = m_open;
  preference->LookupBool(mode, key, open, 0);
  return open;
}

int CModuleDialog::DisplayDialog() {
  if (IsOpen()) {
    BringWindowToTop();
    return 1;
  }
  const int result = CDialog3d::DisplayDialog();
  m_open = result != 0;
  return result;
}

int CModuleDialog::DisplayDialog(const AFX_EXTENSION_MODULE& module, UINT templateId) {
  m_module = module;
  m_templateId = templateId;
  return DisplayDialog();
}

INT_PTR CModuleDialog::DoModal() {
  if (m_open)
    return IDCANCEL;
  m_open = true;
  m_modal = true;
  const INT_PTR result = CDialog3d::DoModal();
  m_modal = false;
  m_open = false;
  return result;
}

void CModuleDialog::OnOK() { CloseWindow(); }

void CModuleDialog::OnCancel() { CloseWindow(); }

// A modal run ends as cancelled; a modeless window goes away.
void CModuleDialog::CloseWindow() {
  if (!m_open)
    return;
  if (m_modal) {
    CDialog3d::OnCancel();
    return;
  }
  if (IsOpen())
    DestroyWindow();
  m_open = false;
}

BOOL CModuleDialog::UpdateData(int save) { return m_open ? CDialog3d::UpdateData(save) : 0; }

void CModuleDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

// ------------------------------------------------------------ dialog module

CDialogModule::~CDialogModule() {
  delete m_dialog;
  m_dialog = nullptr;
}

void CDialogModule::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);

  CString dialogClass;
  if (CResourceSea* configuration = CSeaBase::ConfigurationSea())
    dialogClass = configuration->LookupGetString(instanceName + L".Dialog", 0, L"");
  SetClassName(dialogClass);

  if (dialogClass.IsEmpty()) {
    const int equals = instanceName.Find(L'=');
    if (equals <= 0) {
      PrWin::Output(PrWin::Configuration, PrWin::Error,
                    L"Interner Fehler: Keine Dialog-Klasse f\x00FCr '%s' spezifiziert!\n", UserIfName());
      return;
    }
    dialogClass = instanceName.Left(equals);
    SetClassName(dialogClass);
    SetName(instanceName.Mid(equals + 1));
  }

  CRuntimeClass* runtimeClass = CModuleRegister().SearchModule(dialogClass);
  if (!runtimeClass) {
    PrWin::Output(PrWin::Configuration, PrWin::Error,
                  L"Interner Fehler:  Die Dialog-Klasse '%s' konnte nicht im CModuleRegister gefunden werden!  (%s)\n",
                  dialogClass, UserIfName());
    return;
  }
  if (!runtimeClass->IsDerivedFrom(RUNTIME_CLASS(CModuleDialog)))
    throw CModuleMakerException(kNotAModuleDialog, dialogClass, runtimeClass);

  auto* dialog = static_cast<CModuleDialog*>(runtimeClass->CreateObject());
  if (!dialog) {
    PrWin::Output(PrWin::Configuration, PrWin::Error,
                  L"Interner Fehler:  Ein Dialog der Klasse '%s' (%s) konnte nicht erzeugt werden! "
                  L"(DECLARE_DYNCREATE korrekt?)\n",
                  dialogClass, UserIfName());
    return;
  }
  m_dialog = dialog;
  m_dialog->Create(this);
}

void CDialogModule::PostCreate() {
  CModule::PostCreate();
  if (m_dialog)
    m_dialog->PostCreate();
}

const CString& CDialogModule::InfoText() const {
  if (UserIfName() != UserIfNameNL())
    m_infoText.Format(L"%s (%s):\n\nDialog-Module using:\nClass: %s\nInstance: %s\nmin. user level: %d",
                      UserIfName(), UserIfNameNL(), ClassName(), InstanceName(), MinUserLevel());
  else
    m_infoText.Format(L"%s:\n\nDialog-Module using:\nClass: %s\nInstance: %s\nmin. user level: %d", UserIfName(),
                      ClassName(), InstanceName(), MinUserLevel());
  return m_infoText;
}

void CDialogModule::OnPopupDialog() {
  if (m_dialog)
    m_dialog->OpenDialog();
}

// Id 0 toggles the dialog.
void CDialogModule::OnUserIfCommand(int id) {
  if (!m_dialog)
    return;
  if (id != 0) {
    m_dialog->OnUserIfCommand(id);
    return;
  }
  if (m_dialog->IsModuleDialogOpen())
    m_dialog->CloseWindow();
  else
    m_dialog->OpenDialog();
}

void CDialogModule::OnUpdateUserIfCommand(int id, CCmdUI* commandUi) {
  if (!m_dialog)
    return;
  if (id != 0) {
    m_dialog->OnUpdateUserIfCommand(id, commandUi);
    return;
  }
  if (commandUi)
    commandUi->SetCheck(m_dialog->IsModuleDialogOpen() ? 1 : 0);
}

void CDialogModule::OnUpdateUserInterface(int hint, CObject* object) {
  if (m_dialog)
    m_dialog->OnUpdateUserInterface(hint, object);
}

int CDialogModule::BuildContextMenu(CMenu* menu) { return m_dialog ? m_dialog->BuildContextMenu(menu) : 0; }

void CDialogModule::ProcessContextMenu(int id) {
  if (m_dialog)
    m_dialog->ProcessContextMenu(id);
}
