#include "cadrimo/FileMachine.h"

#include "elsket/FilePaths.h"
#include "fannulo/fannulo.h"
#include "elsket/FileOperations.h"

namespace FileIO {

namespace {

const wchar_t kMassStorage[] = L"MassStorage";  // Application sea
const wchar_t kDriveD[] = L"D:\\";

// The root of the current drive; a process that works in a network folder
// has no current drive letter and takes the drive of Windows.
CString CurrentDriveRoot() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, folder);
  if (length < 2 || length > MAX_PATH || folder[1] != L':')
    GetSystemWindowsDirectoryW(folder, MAX_PATH + 1);
  CString root;
  root.Format(L"%c:\\", folder[0]);
  return root;
}

bool DriveExists(const wchar_t* root) { return GetDriveTypeW(root) != DRIVE_NO_ROOT_DIR; }

}  // namespace

// ---------------------------------------------------------------------------
// CFileMachine

CFileMachine::CFileMachine()
    : CFileMachine(CSeaBase::DefaultPath(), mask_t(), L"", L"", L"", L"", L"", L"", L"", L"", 0, 0, 0,
                   0) {}

CFileMachine::CFileMachine(const wchar_t* folder, const mask_t& mask, const wchar_t* extension,
                           const wchar_t* basename, const wchar_t* bench, const wchar_t* basetype,
                           const wchar_t* type, const wchar_t* serial, const wchar_t* resultname,
                           const wchar_t* teststeps, std::uint32_t count, std::uint32_t max_count,
                           std::uint32_t max_size, std::uint32_t max_file_size)
    : m_builder(mask, extension, basename, bench, basetype, type, serial, resultname, teststeps, count,
                max_count),
      m_folder(folder),
      m_maxSize(max_size),
      m_written(0),
      m_maxFileSize(max_file_size) {}

CFileMachine::CFileMachine(const CFileMachine& other) = default;
CFileMachine& CFileMachine::operator=(const CFileMachine& other) = default;
CFileMachine::~CFileMachine() = default;

void CFileMachine::serial(const wchar_t* serial) { m_builder.serial(serial); }

// A folder inside the project's default folder is kept relative to it, so
// that the names stay valid when the project moves.
void CFileMachine::build_name(const wchar_t* timestamp) {
  m_builder.process(timestamp ? timestamp : L"");
  ensureLimitedPath(m_folder);
  const CString& defaultPath = CSeaBase::DefaultPath();
  if (!defaultPath.IsEmpty() && isContent(defaultPath, m_folder))
    makePathRelative(m_folder, defaultPath);
  m_fullName = m_folder + m_builder.name();
  m_fullPattern = m_folder + m_builder.pattern();
}

std::uint32_t CFileMachine::operator++() {
  ++m_builder;  // does nothing while the counter is not selected
  build_name(L"");
  handle_limits();
  return m_builder.count();
}

// The sum is compared before it is formed, so that a large amount cannot
// wrap it around below the limit.
bool CFileMachine::wrote(std::uint32_t amount) {
  if (m_maxFileSize == 0)
    return true;
  if (m_written <= m_maxFileSize && amount <= m_maxFileSize - m_written) {
    m_written += amount;
    return true;
  }
  m_written = 0;
  return false;
}

// Keeps room for the file about to be written: fewer than max_count files of
// the pattern remain, and their sizes stay within max_size megabytes. A
// relative pattern lies below the project's default folder (build_name made
// it so), and is searched there rather than in the current folder, so that
// only this machine's own files are ever removed.
bool CFileMachine::handle_limits() {
  if (m_builder.max_count() == 0 && m_maxSize == 0)
    return true;
  CString pattern = m_fullPattern;
  if (!isAbsolutePath(pattern)) {
    const CString& defaultPath = CSeaBase::DefaultPath();
    if (defaultPath.IsEmpty())
      return true;
    makePathAbsolute(pattern, defaultPath);
  }
  if (m_builder.max_count() != 0)
    DeleteOldFilesCount(pattern, m_builder.max_count());
  if (m_maxSize != 0)
    DeleteOldFilesSize(pattern, m_maxSize);
  return true;
}

// ---------------------------------------------------------------------------
// Mass-storage folders

CString GetLocalMassStoragePath() {
  if (CResourceSea* application = CSeaBase::ApplicationSea()) {
    const CString configured = application->LookupGetString(kMassStorage, 0, CString());
    if (!configured.IsEmpty())
      return configured;
  }
  CString path = DriveExists(kDriveD) ? CString(kDriveD) : CurrentDriveRoot();
  substitutePath(path);
  return path;
}

CString GetProjectMassStoragePath(const wchar_t* subfolder, const wchar_t* base) {
  CString path = (base && *base) ? CString(base) : GetLocalMassStoragePath();
  ensureLimitedPath(path);
  path += subfolder ? subfolder : L"";
  ensureLimitedPath(path);
  path += CSeaBase::ProjectName();
  sanitizeFilePath(path);
  ensureLimitedPath(path);
  return path;
}

}  // namespace FileIO
