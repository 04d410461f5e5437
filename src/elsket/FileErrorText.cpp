#include "elsket/FileErrorText.h"

#include "dovrane/dovrane.h"

#include "resource.h"

// The image base of this library: its texts are read from its own table
// whatever module the framework treats as current.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace FileIO {

// Text numbers of Elsket's string table, indexed by FileErrorId.
const UINT CFileErrorText::m_errorTextIndex[] = {
    IDS_FILE_ERROR_OPEN,         IDS_FILE_ERROR_READ,     IDS_FILE_ERROR_WRITE,
    IDS_FILE_ERROR_CREATE,       IDS_FILE_ERROR_DELETE,   IDS_FILE_ERROR_RENAME,
    IDS_FILE_ERROR_MOVE,         IDS_FILE_ERROR_COPY,     IDS_FILE_ERROR_CREATE_DIRECTORY,
    IDS_FILE_ERROR_REMOVE_DIRECTORY, IDS_FILE_ERROR_NOT_EXISTING, IDS_FILE_ERROR_ZERO_LENGTH,
    IDS_FILE_ERROR_FORMAT,
};

namespace {

HINSTANCE ElsketInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

}  // namespace

CString CFileErrorText::GetText(FileErrorId id) {
  if (id >= sizeof m_errorTextIndex / sizeof m_errorTextIndex[0])
    return CString();
  return CLibMgr(ElsketInstance()).LoadStringW(m_errorTextIndex[id]);
}

// The last error code is taken first: loading the texts may change it.
CString FormatFileErrorMessage(CFileErrorText::FileErrorId id, const wchar_t* name,
                               bool withSystemText) {
  const DWORD code = GetLastError();
  CString text = CFileErrorText::GetText(id);
  if (name && *name) {
    text += L" '";
    text += name;
    text += L"'";
  }
  if (withSystemText && code != 0) {
    text += L": ";
    text += GetLastErrorMessage(code);
  }
  SetLastError(code);
  return text;
}

CString FormatFileErrorMessage(CFileErrorText::FileErrorId id, const wchar_t* firstName,
                               const wchar_t* secondName, bool withSystemText) {
  const DWORD code = GetLastError();
  CString text = CFileErrorText::GetText(id);
  const CString pattern = CLibMgr(ElsketInstance()).LoadStringW(IDS_FILE_ERROR_TWO_NAMES);
  const LPCWSTR names[] = {firstName ? firstName : L"", secondName ? secondName : L""};
  CString inserted;
  AfxFormatStrings(inserted, pattern, names, 2);
  text += L"\r\n";
  text += inserted;
  if (withSystemText && code != 0) {
    text += L"\r\n";
    text += GetLastErrorMessage(code);
  } else {
    text += L".";
  }
  SetLastError(code);
  return text;
}

CString GetLastErrorMessage(std::uint32_t code) { return FormatWinError(code); }

}  // namespace FileIO
