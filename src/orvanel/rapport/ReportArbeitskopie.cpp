#include "orvanel/rapport/ReportArbeitskopie.h"

#include <elsket/AtomicFile.h>
#include <fannulo/PrWin.h>

#include <cwchar>
#include <memory>
#include <vector>

namespace ReportArbeitskopie {

namespace {

// Where the file name of a path begins.
int NamensAnfang(const CString& path) {
  const int slash = path.ReverseFind(L'\\');
  const int other = path.ReverseFind(L'/');
  return (slash > other ? slash : other) + 1;
}

// An archive is read in pieces this large; archives of a test run reach
// hundreds of megabytes.
constexpr DWORD kKopierStueck = 1u << 20;

bool EndetAufArbeitskopie(const wchar_t* name) {
  const std::size_t length = std::wcslen(name);
  const std::size_t endung = std::wcslen(kEndung);
  return length > endung && _wcsicmp(name + length - endung, kEndung) == 0;
}

}  // namespace

CString Pfad(const CString& archive) {
  const int name = NamensAnfang(archive);
  const int dot = archive.ReverseFind(L'.');
  if (dot >= name)
    return archive.Left(dot) + kEndung;
  return archive + kEndung;
}

CString ReportName(const CString& workCopy) {
  const int name = NamensAnfang(workCopy);
  CString base = workCopy.Mid(name);
  const int dot = base.ReverseFind(L'.');
  if (dot >= 0)
    base = base.Left(dot);
  base.Replace(L'.', L'_');
  return base;
}

CString Ordner(const CString& path) { return path.Left(NamensAnfang(path)); }

bool BedingungErfuellt(int premise, int globalResult) {
  switch (premise) {
    case 1:
      return globalResult != 1 && globalResult != 2;
    case 2:
      return globalResult == 1;
    default:
      return true;
  }
}

DWORD Kopieren(const wchar_t* source, const wchar_t* target) {
  // Others may still be writing beside us (the storage module, a collector).
  HANDLE in = ::CreateFileW(source, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (in == INVALID_HANDLE_VALUE)
    return ::GetLastError();
  FileIO::CAtomicFile out;
  if (!out.Open(target)) {
    const DWORD error = out.Error() ? out.Error() : ERROR_CANNOT_MAKE;
    ::CloseHandle(in);
    return error;
  }
  std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[kKopierStueck]);
  DWORD error = 0;
  try {
    for (;;) {
      DWORD got = 0;
      if (!::ReadFile(in, buffer.get(), kKopierStueck, &got, nullptr)) {
        error = ::GetLastError();
        break;
      }
      if (got == 0)
        break;
      out.Write(buffer.get(), got);
    }
  } catch (CFileException* failure) {
    error = failure->m_lOsError > 0 ? static_cast<DWORD>(failure->m_lOsError) : ERROR_WRITE_FAULT;
    failure->Delete();
  }
  ::CloseHandle(in);
  if (error) {
    out.Discard();
    return error;
  }
  if (!out.Commit())
    return out.Error() ? out.Error() : ERROR_WRITE_FAULT;
  return 0;
}

CString FehlerText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  CString result;
  if (length > 0 && text)
    result = text;
  if (text)
    ::LocalFree(text);
  result.TrimRight(L"\r\n .");
  if (result.IsEmpty())
    result.Format(L"system error code %d", static_cast<int>(code));
  return result;
}

int AlleLoeschen(const CString& folder, const CString& who) {
  CString ordner = folder;
  if (!ordner.IsEmpty() && ordner[ordner.GetLength() - 1] != L'\\' && ordner[ordner.GetLength() - 1] != L'/')
    ordner += L'\\';
  wchar_t muster[kMusterPuffer] = {};
  // The pattern must fit whole, or the search would run on a cut folder.
  const int length = ordner.GetLength() + 1 + static_cast<int>(std::wcslen(kEndung));
  if (length >= kMusterPuffer) {
    PrWin::Output(PrWin::General, PrWin::Warning, L"%s: folder '%s' is too long to clean up its work copies.\n",
                  who.GetString(), ordner.GetString());
    return 0;
  }
  std::wcscpy(muster, ordner.GetString());
  std::wcscat(muster, L"*");
  std::wcscat(muster, kEndung);

  // The names first: deleting while the search runs may skip entries.
  std::vector<CString> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(muster, &found);
  if (search == INVALID_HANDLE_VALUE)
    return 0;
  do {
    // Folders, links and devices of that name are not work copies; short
    // names let a search for "*.rd$" also find longer extensions.
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
      continue;
    if (!EndetAufArbeitskopie(found.cFileName))
      continue;
    names.emplace_back(found.cFileName);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);

  int deleted = 0;
  for (const CString& name : names) {
    const CString path = ordner + name;
    if (::DeleteFileW(path)) {
      ++deleted;
      continue;
    }
    const DWORD error = ::GetLastError();
    PrWin::Output(PrWin::General, PrWin::Plain, L"%s: failed to delete '%s' (%s).\n", who.GetString(),
                  path.GetString(), FehlerText(error).GetString());
  }
  return deleted;
}

}  // namespace ReportArbeitskopie
