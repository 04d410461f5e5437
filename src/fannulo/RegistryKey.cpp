#include "fannulo/RegistryKey.h"

#include "fannulo/fannulo.h"

#include <vector>

namespace {

constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;

// A second handle to an open key (opening the key itself by an empty path);
// null when there is none or the system refuses.
HKEY Duplicate(HKEY key) {
  HKEY copy = nullptr;
  if (key && RegOpenKeyExW(key, nullptr, 0, kAccess, &copy) != ERROR_SUCCESS)
    copy = nullptr;
  return copy;
}

}  // namespace

CRegistryKey::CRegistryKey(const CRegistryKey& other) : m_key(Duplicate(other.m_key)) {}

CRegistryKey& CRegistryKey::operator=(const CRegistryKey& other) {
  if (this != &other) {
    HKEY copy = Duplicate(other.m_key);
    Close();
    m_key = copy;
  }
  return *this;
}

CRegistryKey::~CRegistryKey() { Close(); }

void CRegistryKey::Close() {
  if (m_key)
    RegCloseKey(m_key);
  m_key = nullptr;
}

// An earlier key of the object is closed first, whatever the outcome.
bool CRegistryKey::Open(const wchar_t* subKey) {
  Close();
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, subKey, 0, kAccess, &key) != ERROR_SUCCESS)
    return false;
  m_key = key;
  return true;
}

bool CRegistryKey::Create(const wchar_t* subKey) {
  Close();
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  m_key = key;
  return true;
}

bool CRegistryKey::OpenFallback(const wchar_t* subKey) {
  if (Open(subKey))
    return true;
  return Create(subKey);
}

bool CRegistryKey::VerifyValue(const wchar_t* valueName) {
  return m_key &&
         RegQueryValueExW(m_key, valueName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// Only the first four bytes are asked for: a longer value of another type
// still counts as read, with the number as the system left it.
bool CRegistryKey::GetIntValue(std::uint32_t& value, const wchar_t* valueName) {
  if (!VerifyValue(valueName))
    return false;
  DWORD size = sizeof value;
  RegQueryValueExW(m_key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
  return true;
}

bool CRegistryKey::GetIntValueFallback(std::uint32_t& value, const wchar_t* valueName) {
  if (GetIntValue(value, valueName))
    return true;
  return SetIntValue(value, valueName);
}

// The stored bytes need not end in a zero; the text ends at the first one.
bool CRegistryKey::GetStringValue(CString& value, const wchar_t* valueName) {
  if (!m_key)
    return false;
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = 0;
    if (RegQueryValueExW(m_key, valueName, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
      return false;
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    const LSTATUS status = RegQueryValueExW(m_key, valueName, nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(buffer.data()), &got);
    if (status == ERROR_MORE_DATA)
      continue;  // the value grew between the two calls
    if (status != ERROR_SUCCESS)
      return false;
    buffer.back() = L'\0';
    value = buffer.data();
    return true;
  }
  return false;
}

bool CRegistryKey::GetStringValueFallback(CString& value, const wchar_t* valueName) {
  if (GetStringValue(value, valueName))
    return true;
  return SetStringValue(value, valueName);
}

bool CRegistryKey::SetIntValue(std::uint32_t value, const wchar_t* valueName) {
  const DWORD number = value;
  return m_key && RegSetValueExW(m_key, valueName, 0, REG_DWORD,
                                 reinterpret_cast<const BYTE*>(&number),
                                 sizeof number) == ERROR_SUCCESS;
}

bool CRegistryKey::SetStringValue(const wchar_t* value, const wchar_t* valueName) {
  if (!m_key || !value)
    return false;
  const DWORD bytes = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
  return RegSetValueExW(m_key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                        bytes) == ERROR_SUCCESS;
}
