#include "elsket/SafeStdioFile.h"

#include "dovrane/dovrane.h"

namespace FileIO {

CSafeStdioFile::CSafeStdioFile() : m_openException(CFileException::none, -1, nullptr) {
  m_openException.m_bAutoDelete = FALSE;
}

CSafeStdioFile::~CSafeStdioFile() = default;

// Copies the failure into the object and frees the exception.
void CSafeStdioFile::Keep(CFileException* e) {
  m_errorText[0] = L'\0';
  e->GetErrorMessage(m_errorText, ErrorTextSize);
  m_errorCode = static_cast<std::int32_t>(e->m_lOsError);
  e->Delete();
}

// The stream functions of the base need an open stream; without one the
// call fails as the system would for a closed handle.
bool CSafeStdioFile::RefuseWithoutFile() {
  if (m_pStream)
    return false;
  CFileException e(CFileException::invalidFile, ERROR_INVALID_HANDLE, nullptr);
  e.m_bAutoDelete = FALSE;
  Keep(&e);
  return true;
}

BOOL CSafeStdioFile::Open(const wchar_t* path, UINT openFlags) {
  m_openException.m_cause = CFileException::none;
  m_openException.m_lOsError = -1;
  m_openException.m_strFileName.Empty();
  try {
    if (CStdioFile::Open(path, openFlags, &m_openException))
      return TRUE;
    Keep(&m_openException);
  } catch (CFileException* e) {
    Keep(e);
  }
  return FALSE;
}

BOOL CSafeStdioFile::CloseFile() {
  if (!m_pStream)
    return TRUE;
  try {
    CStdioFile::Close();
    return TRUE;
  } catch (CFileException* e) {
    Keep(e);
    return FALSE;
  }
}

void CSafeStdioFile::Close() { CloseFile(); }

std::int32_t CSafeStdioFile::Read(char* buffer, UINT count) {
  if (RefuseWithoutFile())
    return -1;
  try {
    return static_cast<std::int32_t>(CStdioFile::Read(buffer, count));
  } catch (CFileException* e) {
    Keep(e);
    return -1;
  }
}

std::int32_t CSafeStdioFile::Write(const char* data, UINT count) {
  if (RefuseWithoutFile())
    return -1;
  try {
    CStdioFile::Write(data, count);
    return static_cast<std::int32_t>(count);
  } catch (CFileException* e) {
    Keep(e);
    return -1;
  }
}

// A failed read gives no byte count, so the untyped form reports nothing read.
UINT CSafeStdioFile::Read(void* buffer, UINT count) {
  const std::int32_t read = Read(static_cast<char*>(buffer), count);
  return read < 0 ? 0 : static_cast<UINT>(read);
}

void CSafeStdioFile::Write(const void* data, UINT count) {
  Write(static_cast<const char*>(data), count);
}

int CSafeStdioFile::ReadLine(CString& line) {
  if (RefuseWithoutFile())
    return -1;
  try {
    if (!ReadString(line))
      return -1;
    return line.GetLength();
  } catch (CFileException* e) {
    Keep(e);
    return -1;
  }
}

int CSafeStdioFile::WriteLine(const CString& line) {
  if (RefuseWithoutFile())
    return -1;
  CString text = line;
  if (text.IsEmpty() || text[text.GetLength() - 1] != L'\n')
    text += L'\n';
  try {
    WriteString(text);
    return text.GetLength();
  } catch (CFileException* e) {
    Keep(e);
    return -1;
  }
}

BOOL CSafeStdioFile::Remove(const wchar_t* path) {
  if (m_pStream)
    return FALSE;
  try {
    CFile::Remove(path);
    return TRUE;
  } catch (CFileException* e) {
    Keep(e);
    return FALSE;
  }
}

BOOL CSafeStdioFile::Rename(const wchar_t* oldPath, const wchar_t* newPath) {
  if (m_pStream)
    return FALSE;
  try {
    CFile::Rename(oldPath, newPath);
    return TRUE;
  } catch (CFileException* e) {
    Keep(e);
    return FALSE;
  }
}

}  // namespace FileIO
