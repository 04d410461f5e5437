// The registration of the program's file types in the Windows registry
// (archives ".rdt", project bases ".bse", workspace files ".rdc"), which
// needs administrative rights, and the deletion of a subkey of the
// program's own registry key.
#pragma once

#include <framework/framework.h>

// True when the process token says the process runs elevated.
bool IstAdministrator();
// Opens (creating) a key under HKEY_CLASSES_ROOT; false after the message.
bool SchluesselOeffnen(const wchar_t* keyPath);
// Writes the text as the value of that name (the default value without a
// name); without a text only the key is made. False after the message.
bool WertSetzen(const wchar_t* keyPath, const wchar_t* text, const wchar_t* valueName = nullptr);
// Deletes a subkey (without subkeys of its own) of
// HKEY_CURRENT_USER\Software\Korvan\Lumetra; true when that key is missing.
bool ProgrammSchluesselLoeschen(const wchar_t* subkey);

class CRegisterFileTypesDlg : public CDialogEx {
public:
  explicit CRegisterFileTypesDlg(CWnd* parent = nullptr);

  // Tests replace the elevation and the program path (null: the system's).
  using Elevation = bool (*)();
  using ProgrammPfad = CString (*)();
  static void SetElevation(Elevation elevation);
  static void SetProgrammPfad(ProgrammPfad path);

  // The registration as "Register" runs it; false when it stopped.
  bool Registrieren();

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
