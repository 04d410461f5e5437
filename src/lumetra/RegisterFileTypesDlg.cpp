#include "lumetra/RegisterFileTypesDlg.h"

#include "lumetra/LumetraSupport.h"
#include "resource.h"

namespace {

const size_t kPfadGrenze = 519;
const size_t kBefehlGrenze = 359;

bool TokenErhoeht() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
    return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const bool read = ::GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size) != FALSE;
  ::CloseHandle(token);
  return read && elevation.TokenIsElevated != 0;
}

CString EigenerPfad() {
  std::wstring path(kPfadGrenze + 2, L'\0');
  const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(n);
  return path.c_str();
}

CRegisterFileTypesDlg::Elevation g_elevation = &TokenErhoeht;
CRegisterFileTypesDlg::ProgrammPfad g_programmPfad = &EigenerPfad;

CString SystemText(LSTATUS code) {
  wchar_t* text = nullptr;
  ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  CString result = text ? text : L"";
  if (text)
    ::LocalFree(text);
  result.TrimRight();
  return result;
}

bool SchluesselErstellen(const wchar_t* keyPath, HKEY& key) {
  const LSTATUS status = ::RegCreateKeyExW(HKEY_CLASSES_ROOT, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS)
    return true;
  CString message;
  message.Format(L"Registering application: creation of registry key denied\n%s\n%s", keyPath,
                 SystemText(status).GetString());
  AfxMessageBox(message, MB_OK | MB_ICONERROR);
  return false;
}

}  // namespace

bool IstAdministrator() {
  return g_elevation();
}

bool SchluesselOeffnen(const wchar_t* keyPath) {
  HKEY key = nullptr;
  if (!SchluesselErstellen(keyPath, key))
    return false;
  ::RegCloseKey(key);
  return true;
}

bool WertSetzen(const wchar_t* keyPath, const wchar_t* text, const wchar_t* valueName) {
  HKEY key = nullptr;
  if (!SchluesselErstellen(keyPath, key))
    return false;
  bool done = true;
  if (text) {
    const LSTATUS status = ::RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                            static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) {
      CString message;
      message.Format(L"Registering application: setting value of registry key denied\n%s\n%s\n%s", keyPath, text,
                     SystemText(status).GetString());
      AfxMessageBox(message, MB_OK | MB_ICONERROR);
      done = false;
    }
  }
  ::RegCloseKey(key);
  return done;
}

bool ProgrammSchluesselLoeschen(const wchar_t* subkey) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Korvan\\Lumetra", 0, KEY_READ | KEY_WRITE, &key) !=
      ERROR_SUCCESS)
    return true;
  const bool deleted = ::RegDeleteKeyW(key, subkey) == ERROR_SUCCESS;
  ::RegCloseKey(key);
  return deleted;
}

CRegisterFileTypesDlg::CRegisterFileTypesDlg(CWnd* parent) : CDialogEx(IDD_REGISTER_FILETYPES, parent) {}

void CRegisterFileTypesDlg::SetElevation(Elevation elevation) {
  g_elevation = elevation ? elevation : &TokenErhoeht;
}

void CRegisterFileTypesDlg::SetProgrammPfad(ProgrammPfad path) {
  g_programmPfad = path ? path : &EigenerPfad;
}

BOOL CRegisterFileTypesDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (!IstAdministrator())
    if (CWnd* button = GetDlgItem(IDOK))
      button->EnableWindow(FALSE);
  return TRUE;
}

void CRegisterFileTypesDlg::OnOK() {
  if (!IstAdministrator())
    return;
  if (Registrieren())
    CDialogEx::OnOK();
}

bool CRegisterFileTypesDlg::Registrieren() {
  const CString program = g_programmPfad();
  CString command;
  command.Format(L"\"%s\" \"%%1\"", program.GetString());
  // A cut path would register a program that does not exist.
  if (static_cast<size_t>(program.GetLength()) > kPfadGrenze ||
      static_cast<size_t>(command.GetLength()) > kBefehlGrenze) {
    CString message;
    message.Format(L"Registering application: the program path is too long to be registered\n%s",
                   program.GetString());
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
    return false;
  }
  const CString archive = LumetraSupport::Text(IDS_TYP_MESSARCHIV);
  const CString base = LumetraSupport::Text(IDS_TYP_PROJEKTBASIS);
  CString icon1, icon2, icon49;
  icon1.Format(L"%s,1", program.GetString());
  icon2.Format(L"%s,2", program.GetString());
  icon49.Format(L"%s,49", program.GetString());
  const struct {
    const wchar_t* key;
    const wchar_t* text;
    bool stop;
  } steps[] = {
      {L"Applications\\Lumetra.exe\\shell\\open\\command", command, true},
      {L".rdt", L"Korvan.MeasurementArchive", true},
      {L".bse", L"Korvan.Lumetra.BaseSea", true},
      {L".rdc", L"Korvan.Persolt.CommandFile", true},
      {L".rdt\\OpenWithList\\Lumetra.exe", nullptr, true},
      {L".bse\\OpenWithList\\Lumetra.exe", nullptr, true},
      {L".rdc\\OpenWithList\\Lumetra.exe", nullptr, true},
      {L"Korvan.MeasurementArchive", archive, true},
      {L"Korvan.Lumetra.BaseSea", base, true},
      {L"Korvan.Persolt.CommandFile", L"Korvan Persolt command file", false},
      {L"Korvan.MeasurementArchive\\shell\\open\\command", command, true},
      {L"Korvan.Lumetra.BaseSea\\shell\\open\\command", command, true},
      {L"Korvan.Persolt.CommandFile\\shell\\open\\command", command, false},
      {L"Korvan.MeasurementArchive\\DefaultIcon", icon1, false},
      {L"Korvan.Lumetra.BaseSea\\DefaultIcon", icon2, false},
      {L"Korvan.Persolt.CommandFile\\DefaultIcon", icon49, false},
  };
  for (const auto& step : steps)
    if (!WertSetzen(step.key, step.text) && step.stop)
      return false;
  // The older program identifier; a key that still has subkeys stays.
  ::RegDeleteKeyW(HKEY_CLASSES_ROOT, L"Korvan.Lumetra.Document");

  const int word = program.Find(L"Korvan", 1);
  if (word > 0) {
    const CString folder = program.Left(word + 6);
    CString question;
    AfxFormatString1(question, IDS_SOFTWARE_ORDNER_FRAGE, folder);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      const wchar_t* environment = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
      const LSTATUS status = ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, environment, L"KorvanSoftwareRoot", REG_SZ,
                                               folder.GetString(),
                                               static_cast<DWORD>((folder.GetLength() + 1) * sizeof(wchar_t)));
      if (status != ERROR_SUCCESS) {
        CString message;
        message.Format(L"Registering application: setting value of registry key denied\n%s\n%s\n%s", environment,
                       folder.GetString(), SystemText(status).GetString());
        AfxMessageBox(message, MB_OK | MB_ICONERROR);
      }
    }
  }
  AfxMessageBox(IDS_DATEITYPEN_REGISTRIERT, MB_OK | MB_ICONINFORMATION);
  return true;
}
