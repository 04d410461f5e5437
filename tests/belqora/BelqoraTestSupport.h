// Helpers of Belqora's tests: the project's seas in memory with the sea
// default folder in a temporary folder of its own, the user table reset, and
// the bytes of an image's colour table and bitmap header.
#pragma once

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <fannulo/fannulo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace belqoratest {

// In-memory seas whose default folder (the folder the process works in when
// they are made) is a fresh temporary folder; the user table starts as the
// Standard colours and the user-table key as not yet consulted.
class CSeasInTempFolder {
public:
  CSeasInTempFolder() {
    GetCurrentDirectoryW(MAX_PATH, m_previous);
    SetCurrentDirectoryW(m_folder.Path().c_str());
    CSeaBase::Cleanup();
    CSeaBase::InitMemoryOnly();
    m_path = CSeaBase::DefaultPath().GetString();
    if (m_path.empty() || m_path.back() != L'\\')
      m_path += L'\\';
    ColorTables::ResetUserTableForTests();
    CFileDialogSeam::Reset();
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
  }
  ~CSeasInTempFolder() {
    CFileDialogSeam::Reset();
    ColorTables::ResetUserTableForTests();
    CSeaBase::Cleanup();
    SetCurrentDirectoryW(m_previous);
  }
  CSeasInTempFolder(const CSeasInTempFolder&) = delete;
  CSeasInTempFolder& operator=(const CSeasInTempFolder&) = delete;

  // The sea default folder (the temporary folder) with its trailing backslash.
  const std::wstring& Folder() const { return m_path; }
  CResourceSea& Application() const { return *CSeaBase::ApplicationSea(); }

  // Writes the bytes as a file of the folder; its absolute path.
  std::wstring Write(const std::wstring& relative, const std::string& bytes) const {
    const std::wstring path = m_path + relative;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return path;
  }

private:
  testsupport::TempFolder m_folder;
  std::wstring m_path;
  wchar_t m_previous[MAX_PATH] = {};
};

// The four bytes of an RGBQUAD as they lie in memory: blue, green, red, 0.
inline std::vector<std::uint8_t> QuadBytes(const RGBQUAD& quad) {
  return {quad.rgbBlue, quad.rgbGreen, quad.rgbRed, quad.rgbReserved};
}

inline std::vector<std::uint8_t> Bytes(const void* data, std::size_t size) {
  const auto* at = static_cast<const std::uint8_t*>(data);
  return std::vector<std::uint8_t>(at, at + size);
}

// The bytes of the file ("" when it cannot be read).
inline std::string FileBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
    bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

}  // namespace belqoratest
