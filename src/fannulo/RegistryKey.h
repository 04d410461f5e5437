// CRegistryKey: owner of one open key below HKEY_CURRENT_USER with typed
// access to its values (32-bit numbers and strings), each also in a form
// that writes the caller's default when the value is missing.
#pragma once

#include <framework/FrameworkCore.h>

#include <windows.h>

#include <cstdint>

class FANNULO_API CRegistryKey {
public:
  CRegistryKey() = default;
  // A copy opens its own handle to the same key, so each object closes
  // only what it opened.
  CRegistryKey(const CRegistryKey& other);
  CRegistryKey& operator=(const CRegistryKey& other);
  virtual ~CRegistryKey();

  void Close();

  // Sub-key paths are relative to the current user's hive.
  bool Open(const wchar_t* subKey);
  bool Create(const wchar_t* subKey);
  bool OpenFallback(const wchar_t* subKey);

  bool VerifyValue(const wchar_t* valueName);

  bool GetIntValue(std::uint32_t& value, const wchar_t* valueName);
  bool GetIntValueFallback(std::uint32_t& value, const wchar_t* valueName);
  bool GetStringValue(CString& value, const wchar_t* valueName);
  bool GetStringValueFallback(CString& value, const wchar_t* valueName);

  bool SetIntValue(std::uint32_t value, const wchar_t* valueName);
  bool SetStringValue(const wchar_t* value, const wchar_t* valueName);

private:
  HKEY m_key = nullptr;
};
