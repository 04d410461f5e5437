/*
 * Keeps one process-wide set of resource seas, opened together from a base file, from a single
 * project file or purely in memory. The static functions share one SeaSet object, which owns the
 * seas, their names and the folders that relative file names are joined to. An Init function has
 * to run first and is refused while a base sea exists, so Cleanup must come before another one.
 * Keys of the base sea lead to the Application sea, local settings from the registry and a file
 * are merged into that, and its keys then lead to the Preference sea. Cleanup can write the locals
 * back before it frees everything.
 */
#include "fannulo/SeaBase.h"

#include "fannulo/fannulo.h"
#include "elsket/FilePaths.h"
#include "dovrane/Formatting.h"
#include "elsket/FileOperations.h"

#include <cwchar>
#include <vector>

IMPLEMENT_DYNAMIC(CSeaBase, CObject)

namespace {

constexpr unsigned kSeaHash = 4001;
constexpr unsigned kSmallHash = 107;
constexpr unsigned kSingleFileBaseHash = 17;
// Added seas take the slots after the fixed ones; the last slot stays free,
// since its number is what SeaIndex answers for a missing name.
constexpr unsigned kFirstAddedSlot = CSeaBase::Status + 1;
constexpr unsigned kLastAddedSlot = CSeaBase::NoSea - 1;

// Indexed by the slot constants of CSeaBase, so the order here must follow theirs. The names also
// serve as key stems: "Preference" leads to the keys "PreferenceFile" and "PreferencePath".
const wchar_t* const kFixedNames[] = {L"Application", L"Preference", L"Messages",
                                      L"Configuration", L"Status"};
// A registry string equal to this text is passed over when the locals are read, so a locals entry
// of that name keeps what it had.
const wchar_t kPlaceholder[] = L"$$<<<<<$$";

// The process-wide state of the set. It has no lock: the seas are made on
// the GUI thread before any library uses them.
struct SeaSet {
  // Owned by the set. A slot counts as taken when its pointer is not null; the name at the same
  // index belongs to it and must be set and emptied together with it.
  CResourceSea* seas[CSeaBase::MaxSeas] = {};
  CString names[CSeaBase::MaxSeas];
  CResourceSea* base = nullptr;
  CString baseName;
  CResourceSea* locals = nullptr;
  CString localsRegistryKey;
  CString projectName;
  CString defaultPath;
  CString defaultLocalsPath;
  // From 2 upwards the project counts as protected, and the set stops its own write-backs; lower
  // values do not hold them back.
  int writeProtection = 0;
  // Decides whether Cleanup, and SynchronizeLocals without force, carry the locals back to their
  // file and the registry.
  bool syncLocals = false;

  // Runs at process exit and just frees what is left. The write-back of the locals happens in
  // Cleanup, so a program that wants it must call that before.
  ~SeaSet() {
    for (CResourceSea*& sea : seas) {
      delete sea;
      sea = nullptr;
    }
    delete locals;
    delete base;
  }
};

// The set is built on the first call, so code that runs during static initialisation elsewhere can
// already use it.
SeaSet& Set() {
  static SeaSet set;
  return set;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// An empty folder stays empty; a lone backslash would turn a relative name into one at the root of
// the drive. "C:\proj" becomes "C:\proj\", while "C:/proj/" stays as it is.
CString WithSeparator(CString folder) {
  if (!folder.IsEmpty() && !IsSeparator(folder[folder.GetLength() - 1]))
    folder += L'\\';
  return folder;
}

CString CurrentFolder() {
  // Asked with no buffer, the function answers the size it needs. Should it fail with 0, the
  // buffer still holds one zero character and the result is an empty string.
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  std::vector<wchar_t> buffer(length + 1, L'\0');
  GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  return WithSeparator(CString(buffer.data()));
}

// Resolves against the current directory at the time of the call, so the base file is still found
// if the program changes directory later. The file need not exist, and a path that cannot be
// resolved comes back unchanged.
CString FullPath(const wchar_t* path) {
  const DWORD length = GetFullPathNameW(path, 0, nullptr, nullptr);
  if (length == 0)
    return CString(path);
  std::vector<wchar_t> buffer(length + 1, L'\0');
  GetFullPathNameW(path, static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  return CString(buffer.data());
}

// A relative path joined to the folder; an absolute one stays as it is.
CString Absolute(const CString& path, const wchar_t* folder) {
  CString result = path;
  if (!FileIO::isAbsolutePath(result) && folder && *folder)
    FileIO::makePathAbsolute(result, folder);
  return result;
}

bool IsReadOnlyFile(const CString& path) {
  const DWORD attributes = GetFileAttributesW(path);
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing file would pass
  // for a read-only one.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool IsNoFile(const CString& name) { return name == L"$Nil" || name == L"$None"; }

// A value of a sea that is only read: nothing is created.
CString Value(CResourceSea* sea, const wchar_t* key, const wchar_t* fallback = L"") {
  if (!sea)
    return CString(fallback);
  return sea->LookupGetString(key, 0, CString(fallback));
}

// The file of a sea of the set from the keys "<name>File" and "<name>Path"
// of the sea that names it.
CString SeaFileFromKeys(CResourceSea* keys, const wchar_t* name, CString& fileName) {
  // For the name "Preference" with PreferenceFile "p.sea", no PreferencePath and the default path
  // "C:\proj\", the result is "C:\proj\p.sea". Without PreferenceFile it is
  // "C:\proj\Preference.sea". The bare file name goes back through fileName, since CreateSea must
  // recognise "$Nil" and "$None" before a folder is put in front.
  const CString fileKey = CString(name) + L"File";
  const CString folderKey = CString(name) + L"Path";
  fileName = Value(keys, fileKey);
  if (fileName.IsEmpty())
    fileName = CString(name) + L".sea";
  CString folder = Value(keys, folderKey);
  if (folder.IsEmpty())
    folder = Set().defaultPath;
  return WithSeparator(folder) + fileName;
}

CResourceSea* NewSea(unsigned hashSize, const wchar_t* name) {
  auto* sea = new CResourceSea(hashSize);
  sea->SetSeaName(name);
  return sea;
}

void Report(PrWin::Style style, const wchar_t* text) {
  PrWin::Output(text, PrWin::Configuration, style);
}

// Fills the slot with a sea named by the keys of another sea: in memory for
// the file names "$Nil" and "$None", else on its file (made when missing).
bool CreateSea(unsigned slot, CResourceSea* keys, const wchar_t* name) {
  // Expects an empty slot, unlike CreateInMemory, which deletes what it replaces. The slot and its
  // name are set after the sea has been created, so a failure leaves the set as it was.
  SeaSet& set = Set();
  CString fileName;
  const CString path = SeaFileFromKeys(keys, name, fileName);
  auto* sea = NewSea(kSeaHash, name);
  const bool ok = IsNoFile(fileName) ? sea->Create() : sea->Create(path, false);
  if (!ok) {
    delete sea;
    return false;
  }
  set.seas[slot] = sea;
  set.names[slot] = name;
  return true;
}

void CreateInMemory(unsigned slot, const wchar_t* name) {
  SeaSet& set = Set();
  auto* sea = NewSea(kSeaHash, name);
  sea->Create();
  delete set.seas[slot];
  set.seas[slot] = sea;
  set.names[slot] = name;
}

// The registry section of the locals below the program's profile key.
// Reading opens it only for reading, so a missing section stays missing.
CString LocalsSectionPath() {
  // An empty result tells the reader that there is nothing to open: no application object, no
  // section name, or no registry or profile name in the application object.
  CWinApp* app = AfxGetApp();
  const CString& section = Set().localsRegistryKey;
  if (!app || section.IsEmpty() || !app->m_pszRegistryKey || !*app->m_pszRegistryKey ||
      !app->m_pszProfileName || !*app->m_pszProfileName)
    return CString();
  return CString(L"Software\\") + app->m_pszRegistryKey + L"\\" + app->m_pszProfileName + L"\\" +
         section;
}

// The lines of a "{" text, one a line feed, until an empty line or one that
// begins with "}".
void ReadListText(CResourceSea* locals, const CString& name, const CString& text) {
  // The old entry goes first, so that the lines read now do not join those of an earlier read.
  locals->Delete(name);
  locals->CreateEntry(name, CResourceEntry::flagList);
  // Whatever stands on the line of the "{" is ignored. "{\na\nb\n}" gives the lines "a" and "b"; a
  // text without a line feed gives an empty list.
  int start = text.Find(L'\n');
  while (start >= 0) {
    const int next = text.Find(L'\n', start + 1);
    CString line = next < 0 ? text.Mid(start + 1) : text.Mid(start + 1, next - start - 1);
    // Lines may end in CR LF. The CR has to go before the test for an empty line, or a blank line
    // would not end the list.
    line.TrimRight(L"\r");
    if (line.IsEmpty() || line[0] == L'}')
      break;
    locals->AddListLine(name, line);
    start = next;
  }
}

void ReadMultiString(CResourceSea* locals, const CString& name, const wchar_t* strings) {
  locals->Delete(name);
  locals->CreateEntry(name, CResourceEntry::flagList);
  // A REG_MULTI_SZ value is a row of zero-terminated strings closed by an empty one. Strings that
  // begin with a brace are skipped but do not end the list: "{", "a", "}", "b" gives "a" and "b".
  for (const wchar_t* s = strings; *s; s += wcslen(s) + 1) {
    if (*s == L'{' || *s == L'}')
      continue;
    locals->AddListLine(name, s);
  }
}

void ReadLocalsFromRegistry() {
  const CString path = LocalsSectionPath();
  if (path.IsEmpty())
    return;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return;
  DWORD maxName = 0;
  DWORD maxData = 0;
  // The longest name is counted in characters without its terminator, the longest data in bytes;
  // both buffers are sized from this once and reused for each value.
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName,
                   &maxData, nullptr, nullptr);
  std::vector<wchar_t> name(maxName + 2);
  // Room for a terminator even when the stored data has none.
  std::vector<wchar_t> data(maxData / sizeof(wchar_t) + 3);
  CResourceSea* locals = CSeaBase::LocalsSea();
  for (DWORD index = 0;; ++index) {
    // RegEnumValueW replaces both lengths with what it wrote, so the full capacities must be set
    // again in each round.
    DWORD nameLength = static_cast<DWORD>(name.size());
    // The call is not offered the last two characters, so they stay zero and end both a plain
    // string and a string list. With 10 bytes as the longest data the buffer has 8 characters, of
    // which 6, or 12 bytes, are offered.
    DWORD dataBytes = static_cast<DWORD>((data.size() - 2) * sizeof(wchar_t));
    DWORD type = 0;
    // Without clearing, a value stored without a terminator would run on into the rest of a longer
    // one read before it.
    std::fill(data.begin(), data.end(), L'\0');
    const LSTATUS status = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type,
                                         reinterpret_cast<BYTE*>(data.data()), &dataBytes);
    if (status == ERROR_NO_MORE_ITEMS)
      break;
    if (status != ERROR_SUCCESS) {
      CString text;
      text.Format(L"Reading 'locals': error in RegEnumValue() of registry key\n%s\n%s",
                  CString(name.data(), static_cast<int>(nameLength)),
                  FormatWinError(static_cast<std::uint32_t>(status)));
      AfxMessageBox(text);
      continue;
    }
    const CString valueName(name.data(), static_cast<int>(nameLength));
    // Strings and string lists are taken over; values of other registry types are ignored.
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      const CString value(data.data());
      if (value == kPlaceholder)
        continue;
      if (!value.IsEmpty() && value[0] == L'{')
        ReadListText(locals, valueName, value);
      else
        locals->SetLine(valueName, value);
    } else if (type == REG_MULTI_SZ) {
      ReadMultiString(locals, valueName, data.data());
    }
  }
  RegCloseKey(key);
}

// Every named entry as a string value holding its value part (a list as
// "{", its lines and its end line, each behind a line feed).
void WriteLocalsToRegistry() {
  // Goes through the entries of the locals and writes each under its identifier. A registry value
  // whose entry is no longer among the locals is not removed here.
  SeaSet& set = Set();
  CWinApp* app = AfxGetApp();
  if (!app || set.localsRegistryKey.IsEmpty() || !set.locals || set.locals->IsEmpty())
    return;
  CString identifier;
  POSITION position = set.locals->GetEntriesStartPosition();
  while (position) {
    set.locals->GetNextEntry(identifier, position);
    CString valuePart;
    if (set.locals->GetLine(identifier, valuePart))
      app->WriteProfileString(set.localsRegistryKey, identifier, valuePart);
  }
}

// Fills the locals from the registry, then from the LocalsFile of the base sea, and merges the
// outcome into the Application sea. The default path and the Application sea must be set before,
// or the file name has no folder to join and the merge is left out.
void InsertLocals() {
  SeaSet& set = Set();
  CResourceSea* locals = CSeaBase::LocalsSea();
  // A section set through SetLocalsRegistryKey takes precedence; the base sea is asked when none
  // has been set.
  if (set.localsRegistryKey.IsEmpty())
    set.localsRegistryKey = Value(set.base, L"LocalsRegKey");
  ReadLocalsFromRegistry();

  CResourceEntry* fileEntry = set.base ? set.base->FindEntry(L"LocalsFile") : nullptr;
  const CString fileName = fileEntry ? Value(set.base, L"LocalsFile") : CString();
  if (!fileName.IsEmpty()) {
    const CString path = Absolute(fileName, set.defaultPath);
    // Locals that already have entries, from the registry or an earlier call, get the file merged
    // in. Empty ones are opened on the file itself.
    if (!locals->IsEmpty())
      locals->MergeFile(path, true);
    else
      locals->OpenFileBase(path, false);
    set.defaultLocalsPath = AfxGetFolderOfPath(path);
    // The switch stands in the same entry as the file name. Without a LocalsFile this line is not
    // reached, and a value given to SetSyncLocals stays.
    set.syncLocals = fileEntry->GetBoolFb(1, false);
  }
  if (CResourceSea* application = set.seas[CSeaBase::Application])
    application->MergeContent(locals);
}

// The write-backs of the set itself stop while the project is protected.
bool WriteProtected() { return Set().writeProtection >= 2; }

// The base file's modification time becomes now, as for any change of it.
void TouchFile(const CString& path) {
  // The right to write attributes is enough to set the time, and OPEN_EXISTING keeps a missing
  // file from being created.
  HANDLE file = CreateFileW(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  SetFileTime(file, nullptr, nullptr, &now);
  CloseHandle(file);
}

// The caller's buffer needs room for FileIO::MaxPathLength characters and the terminator. A longer
// path gives false and an empty string rather than a shortened path that names another file.
bool CopyOut(const CString& text, wchar_t* out) {
  if (text.GetLength() > FileIO::MaxPathLength) {
    out[0] = L'\0';
    return false;
  }
  wcscpy(out, text);
  return true;
}

// The folder a file name of the Application sea has now: its folder key,
// else the folder named by altPathKey, else the default path.
CString CurrentFolderOf(CResourceSea* application, const wchar_t* name,
                        const wchar_t* altPathKey) {
  CString folder = Value(application, CString(name) + L"Path");
  if (folder.IsEmpty() && altPathKey && *altPathKey)
    folder = Value(application, altPathKey);
  if (folder.IsEmpty())
    folder = Set().defaultPath;
  return WithSeparator(folder);
}

// Messages and Status start empty and in memory in every kind of project.
void CreateMessagesAndStatus() {
  CreateInMemory(CSeaBase::Messages, kFixedNames[CSeaBase::Messages]);
  CreateInMemory(CSeaBase::Status, kFixedNames[CSeaBase::Status]);
}

// "C:\work\alpha\" gives "alpha". The trailing separators must go first, or the search from the
// end would stop at once with an empty name. A text without separators comes back whole.
CString LastFolderName(const CString& folder) {
  CString trimmed = folder;
  while (!trimmed.IsEmpty() && IsSeparator(trimmed[trimmed.GetLength() - 1]))
    trimmed.Delete(trimmed.GetLength() - 1);
  for (int i = trimmed.GetLength(); i-- > 0;)
    if (IsSeparator(trimmed[i]))
      return trimmed.Mid(i + 1);
  return trimmed;
}

}  // namespace

CSeaBase::~CSeaBase() = default;

// This and the accessors below give null until the slot is filled. The set keeps ownership, and
// Cleanup makes pointers obtained earlier invalid.
CResourceSea* CSeaBase::ApplicationSea() { return Set().seas[Application]; }
CResourceSea* CSeaBase::PreferenceSea() { return Set().seas[Preference]; }
CResourceSea* CSeaBase::MessagesSea() { return Set().seas[Messages]; }
CResourceSea* CSeaBase::ConfigurationSea() { return Set().seas[Configuration]; }
CResourceSea* CSeaBase::StatusSea() { return Set().seas[Status]; }

CResourceSea* CSeaBase::Sea(seaIdx index) {
  // As an unsigned number a negative index becomes very large, so one comparison covers both ends
  // of the range.
  const auto slot = static_cast<unsigned>(index);
  return slot < MaxSeas ? Set().seas[slot] : nullptr;
}

const CResourceSea* CSeaBase::BaseSea() { return Set().base; }

// Made on demand, so locals can be used before an Init function has run. After Cleanup the next
// call makes a new, empty sea.
CResourceSea* CSeaBase::LocalsSea() {
  SeaSet& set = Set();
  if (!set.locals) {
    set.locals = NewSea(kSmallHash, L"Locals");
    set.locals->Create();
  }
  return set.locals;
}

const CString& CSeaBase::DefaultPath() { return Set().defaultPath; }
const CString& CSeaBase::DefaultLocalsPath() { return Set().defaultLocalsPath; }
const CString& CSeaBase::ProjectName() { return Set().projectName; }
void CSeaBase::SetProjectName(const wchar_t* name) { Set().projectName = name; }
// Has to be called before the Init function to take effect on its reading of the locals. Cleanup
// leaves the section in place.
void CSeaBase::SetLocalsRegistryKey(const wchar_t* section) { Set().localsRegistryKey = section; }
bool CSeaBase::GetSyncLocals() { return Set().syncLocals; }
void CSeaBase::SetSyncLocals(bool sync) { Set().syncLocals = sync; }

bool CSeaBase::InMemoryOnly() {
  const CResourceSea* application = Set().seas[Application];
  // A set without an Application sea counts as in memory too, which keeps the functions that work
  // on project files from running before Init.
  return !application || !application->IsFilebased();
}

bool CSeaBase::SeaExists(const wchar_t* name) { return SeaIndex(name) != NoSea; }

bool CSeaBase::SeaExists(unsigned index) { return index < MaxSeas && Set().seas[index]; }

const CString& CSeaBase::SeaName(unsigned index) {
  // A bad index still needs something that outlives the call to refer to. For a good one the
  // reference points into the set, so its text changes when the slot does.
  static const CString none;
  return index < MaxSeas ? Set().names[index] : none;
}

// Compares the whole name with case and answers the first filled slot that has it. NoSea stands
// for a null, empty or unknown name.
unsigned CSeaBase::SeaIndex(const wchar_t* name) {
  if (!name || !*name)
    return NoSea;
  const SeaSet& set = Set();
  for (unsigned i = 0; i < MaxSeas; ++i)
    if (set.seas[i] && set.names[i] == name)
      return i;
  return NoSea;
}

CResourceSea* CSeaBase::operator[](const wchar_t* name) const {
  const unsigned index = SeaIndex(name);
  return index == NoSea ? nullptr : Set().seas[index];
}

CResourceSea* CSeaBase::operator[](unsigned index) const {
  return index < MaxSeas ? Set().seas[index] : nullptr;
}

// Base sea, default path, Application sea, locals, Configuration sea,
// Preference sea, Messages and Status, project name. Any failure leaves
// the set empty again.
bool CSeaBase::Init(const wchar_t* baseFile) {
  SeaSet& set = Set();
  if (set.base || !baseFile || !*baseFile)
    return false;

  set.base = NewSea(kSmallHash, L"Base");
  if (!set.base->Create(baseFile, false)) {
    Cleanup();
    return false;
  }
  set.baseName = FullPath(baseFile);
  // A read-only base file protects the project from the start.
  if (IsReadOnlyFile(set.baseName))
    set.writeProtection = 2;

  // The folder comes from DefaultSeaPath, else from an absolute base file path, else from the
  // current directory. It must be settled before the first CreateSea, which falls back on it.
  CString folder = Value(set.base, L"DefaultSeaPath");
  if (folder.IsEmpty()) {
    if (FileIO::isAbsolutePath(baseFile)) {
      folder = AfxGetFolderOfPath(CString(baseFile));
      if (folder.IsEmpty()) {
        Cleanup();
        return false;
      }
    } else {
      folder = CurrentFolder();
    }
  }
  set.defaultPath = WithSeparator(folder);
  set.defaultLocalsPath = set.defaultPath;

  if (!CreateSea(Application, set.base, kFixedNames[Application])) {
    Cleanup();
    Report(PrWin::Fatal, L"Fatal Error:\nCould not create Application sea");
    return false;
  }

  // Must stand between the Application and the Preference sea: the locals are merged into
  // Application, so they can still supply the PreferenceFile and PreferencePath read below.
  InsertLocals();

  // With ConfigurationFile the sea lives on that file, and failing to create it ends Init.
  // Otherwise it starts in memory and ConfigFile, if named, is opened into it; the result of that
  // opening does not stop Init.
  const CString configurationFile = Value(set.base, L"ConfigurationFile");
  if (configurationFile.IsEmpty()) {
    CreateInMemory(Configuration, kFixedNames[Configuration]);
    const CString configFile = Value(set.base, L"ConfigFile");
    if (!configFile.IsEmpty())
      set.seas[Configuration]->OpenFileBase(Absolute(configFile, set.defaultPath), false);
  } else if (!CreateSea(Configuration, set.base, kFixedNames[Configuration])) {
    Cleanup();
    Report(PrWin::Error, L"Fatal Error:\nCould not create Configuration sea!");
    return false;
  }

  if (!CreateSea(Preference, set.seas[Application], kFixedNames[Preference])) {
    Cleanup();
    Report(PrWin::Error, L"Fatal Error:\nCould not create Preference sea!");
    return false;
  }

  CreateMessagesAndStatus();

  // The base sea is asked first, then the locals, and last the folder gives the name: with the
  // default path "C:\work\alpha\" the project is called "alpha".
  set.projectName = Value(set.base, L"ProjectName");
  if (set.projectName.IsEmpty())
    set.projectName = Value(set.locals, L"ProjectName");
  if (set.projectName.IsEmpty())
    set.projectName = LastFolderName(set.defaultPath);
  return true;
}

// One sea file is the whole project: it is the Application sea, and its
// section "Preference" the Preference sea.
bool CSeaBase::InitAppDirect(const wchar_t* file) {
  SeaSet& set = Set();
  if (set.base || !file || !*file)
    return false;
  // The base sea stays empty here. It marks the set as initialised, and since it has no
  // LocalsFile, InsertLocals takes nothing from a file.
  set.base = NewSea(kSingleFileBaseHash, L"Base");
  set.base->Create();
  set.baseName = FullPath(file);
  set.defaultPath =
      FileIO::isAbsolutePath(file) ? WithSeparator(AfxGetFolderOfPath(CString(file))) : CurrentFolder();
  set.defaultLocalsPath = set.defaultPath;

  auto* application = NewSea(kSeaHash, kFixedNames[Application]);
  if (!application->Create(file, false)) {
    // The sea is not in its slot yet, so Cleanup would not free it.
    delete application;
    Cleanup();
    Report(PrWin::Fatal, L"Fatal Error:\nCould not create Application sea");
    return false;
  }
  set.seas[Application] = application;
  set.names[Application] = kFixedNames[Application];

  InsertLocals();

  auto* preference = NewSea(kSeaHash, kFixedNames[Preference]);
  // Has to be set before Create, which then opens the same file as the Application sea but for the
  // section.
  preference->SetFileSection(true);
  if (!preference->Create(file, false)) {
    delete preference;
    Cleanup();
    Report(PrWin::Error, L"Fatal Error:\nCould not create Preference sea!");
    return false;
  }
  set.seas[Preference] = preference;
  set.names[Preference] = kFixedNames[Preference];

  CreateInMemory(Configuration, kFixedNames[Configuration]);
  CreateMessagesAndStatus();

  set.projectName = Value(application, L"ProjectName");
  if (set.projectName.IsEmpty())
    set.projectName = LastFolderName(set.defaultPath);
  return true;
}

bool CSeaBase::InitMemoryOnly() {
  SeaSet& set = Set();
  if (set.base)
    return false;
  set.base = NewSea(kSmallHash, L"Base");
  set.base->Create();
  // A label rather than a path. SetGlobalWriteProtectionStatus and CheckBaseSeaWriteProtection ask
  // InMemoryOnly first, so they do not look for a file of this name.
  set.baseName = L"InMemory";
  set.projectName = L"Default";
  set.defaultPath = CurrentFolder();
  set.defaultLocalsPath = set.defaultPath;
  CreateInMemory(Application, kFixedNames[Application]);
  InsertLocals();
  CreateInMemory(Configuration, kFixedNames[Configuration]);
  CreateInMemory(Preference, kFixedNames[Preference]);
  CreateMessagesAndStatus();
  return true;
}

bool CSeaBase::InitStatusSea(const wchar_t* file) {
  SeaSet& set = Set();
  if (InMemoryOnly())
    return false;
  CString path;
  // A file passed in is relative to the default path, while one from StatusFile, or "Status.sea"
  // without that key, is relative to the folder of the locals.
  if (file && *file)
    path = Absolute(CString(file), set.defaultPath);
  else
    path = Absolute(Value(set.base, L"StatusFile", L"Status.sea"), set.defaultLocalsPath);
  CResourceSea* status = set.seas[Status];
  if (!status) {
    status = NewSea(kSeaHash, kFixedNames[Status]);
    set.seas[Status] = status;
    set.names[Status] = kFixedNames[Status];
  } else if (!WriteProtected()) {
    // The sea gets the chance to update its present file before Create below turns to the new one.
    status->UpdateIfPossible();
  }
  return status->Create(path, false);
}

void CSeaBase::Cleanup() {
  SeaSet& set = Set();
  // The write-back comes first because it needs the Application sea and the locals, which are both
  // deleted further down.
  if (set.syncLocals && set.locals && !WriteProtected()) {
    if (CResourceSea* application = set.seas[Application])
      set.locals->SynchContent(application);
    if (set.locals->IsFilebased())
      set.locals->UpdateFile();
    WriteLocalsToRegistry();
  }
  // Emptied while the seas still exist.
  CDeepSeaRegistry::Object().clear();
  for (unsigned i = 0; i < MaxSeas; ++i) {
    delete set.seas[i];
    set.seas[i] = nullptr;
    set.names[i].Empty();
  }
  delete set.locals;
  set.locals = nullptr;
  delete set.base;
  set.base = nullptr;
  set.baseName.Empty();
  set.defaultPath.Empty();
  set.projectName.Empty();
}

// Tests a file with a sea of its own on the stack, so the set is not touched and may be in use. A
// non-empty ApplicationFile entry is what makes it a base sea.
bool CSeaBase::CheckBaseSea(const CString& path) {
  if (!FileIO::FileExists(path))
    return false;
  CResourceSea probe(kSmallHash);
  if (!probe.Create(path, true))
    return false;
  return !probe.LookupGetString(L"ApplicationFile", 0, CString()).IsEmpty();
}

bool CSeaBase::ReReadParamSeas() {
  SeaSet& set = Set();
  for (unsigned slot : {static_cast<unsigned>(Application), static_cast<unsigned>(Preference)}) {
    CResourceSea* sea = set.seas[slot];
    // A failed reload ends the work at once: if it is Application, Preference is not re-read and
    // the locals are not merged again. Empty slots are passed over.
    if (sea && !sea->ReloadFileBase(true)) {
      Report(PrWin::Fatal, CString(L"Could not re-read sea '") + set.names[slot] + L"'\n");
      return false;
    }
  }
  InsertLocals();
  return true;
}

bool CSeaBase::LoadApplicationAs(const wchar_t* appFile, const wchar_t* prefFile) {
  SeaSet& set = Set();
  CResourceSea* application = set.seas[Application];
  CResourceSea* preference = set.seas[Preference];
  if (!application || !preference || !appFile || !*appFile)
    return false;
  const CString appPath(appFile);
  bool ok = FileIO::FileExists(appPath) ? application->MergeFile(appPath, true)
                                : application->Create(appPath, false);
  // Must come before the preference file is resolved, since a relative prefFile is joined to the
  // new default path. With a relative appFile the old path stays.
  if (FileIO::isAbsolutePath(appPath)) {
    set.defaultPath = WithSeparator(AfxGetFolderOfPath(appPath));
    set.defaultLocalsPath = set.defaultPath;
  }
  if (prefFile && *prefFile) {
    const CString prefPath = Absolute(CString(prefFile), set.defaultPath);
    preference->SetFileSection(false);
    // The call stands before "&& ok" so that the preferences are loaded even if the application
    // file failed; the result still reports that failure.
    ok = (FileIO::FileExists(prefPath) ? preference->MergeFile(prefPath, true)
                               : preference->OpenFileBase(prefPath, false)) &&
         ok;
  } else {
    preference->SetFileSection(true);
    ok = preference->MergeFile(appPath, true) && ok;
  }
  return ok;
}

// The Application sea goes first: it truncates the file, and a Preference
// section is then appended behind it.
bool CSeaBase::SaveApplicationAs(const wchar_t* appFile, const wchar_t* prefFile,
                                 bool setDefaultPath) {
  SeaSet& set = Set();
  CResourceSea* application = set.seas[Application];
  CResourceSea* preference = set.seas[Preference];
  if (!application || !preference || !appFile || !*appFile)
    return false;
  const CString appPath(appFile);
  // Refuses a read-only target before either sea or the default path has been changed.
  if (FileIO::FileExists(appPath) && IsReadOnlyFile(appPath))
    return false;
  bool ok = application->SaveAs(appPath);
  if (setDefaultPath && FileIO::isAbsolutePath(appPath)) {
    set.defaultPath = WithSeparator(AfxGetFolderOfPath(appPath));
    set.defaultLocalsPath = set.defaultPath;
  }
  if (prefFile && *prefFile) {
    preference->SetFileSection(false);
    ok = preference->SaveAs(Absolute(CString(prefFile), set.defaultPath)) && ok;
  } else {
    // Without a preference file both seas share one file, and the section mode must be on before
    // SaveAs for that.
    preference->SetFileSection(true);
    ok = preference->SaveAs(appPath) && ok;
  }
  return ok;
}

CResourceSea* CSeaBase::CreateNewSea(const wchar_t* name, const wchar_t* file,
                                     const wchar_t* baseFolder, bool reloadWhenExisting) {
  SeaSet& set = Set();
  const unsigned existing = SeaIndex(name);
  // A known name returns its sea whatever file is passed; the file and folder arguments count for
  // new seas.
  if (existing != NoSea) {
    CResourceSea* sea = set.seas[existing];
    if (reloadWhenExisting)
      sea->ReloadFileBase(false);
    return sea;
  }
  const CString path = file && *file ? Absolute(CString(file), baseFolder) : CString();
  unsigned slot = kFirstAddedSlot;
  while (slot <= kLastAddedSlot && set.seas[slot])
    ++slot;
  auto* sea = NewSea(kSeaHash, name ? name : L"");
  // The order of the tests matters: with no free slot or no name, Create is not reached and no
  // file is made. An empty path means a sea in memory.
  const bool ok = slot <= kLastAddedSlot && name && *name &&
                  (path.IsEmpty() ? sea->Create() : sea->Create(path, false));
  if (!ok) {
    delete sea;
    CString text;
    text.Format(L"CSeaBase::CreateNewSea() failed for sea '%s', file %s.", name ? name : L"",
                path.GetString());
    // Failure is reported by this exception and not by a null result, after the unused sea has
    // been freed.
    throw CResourceSeaException(text, 0);
  }
  set.seas[slot] = sea;
  set.names[slot] = name;
  return sea;
}

CResourceSea* CSeaBase::GetOrCreateSea(const wchar_t* name, const wchar_t* file,
                                       const wchar_t* baseFolder, bool reloadWhenExisting) {
  return CreateNewSea(name, file, baseFolder, reloadWhenExisting);
}

// Works the path out from the keys of the base sea without asking the sea itself, so a sea in
// memory gets a path as well.
CString CSeaBase::SeaFileName(unsigned index) {
  SeaSet& set = Set();
  if (!SeaExists(index) || !set.base)
    return CString();
  const CString& name = set.names[index];
  CString fileName = name + L".sea";
  set.base->LookupString(lookup::read, name + L"File", fileName, 0);
  CString folder = Value(set.base, name + L"Path");
  if (folder.IsEmpty())
    folder = set.defaultPath;
  return WithSeparator(folder) + fileName;
}

bool CSeaBase::ReadFilename(const wchar_t* name, const wchar_t* altPathKey, wchar_t* out) {
  CResourceSea* application = Set().seas[Application];
  if (!out)
    return false;
  out[0] = L'\0';
  if (!application || !name)
    return false;
  const CString fileKey = CString(name) + L"File";
  // There is no fallback to "<name>.sea" here: without the file key the read fails and leaves an
  // empty string in out.
  if (!application->HasEntry(fileKey))
    return false;
  const CString fileName = Value(application, fileKey);
  if (FileIO::isAbsolutePath(fileName))
    return CopyOut(fileName, out);
  // With LogFile "a.txt", no LogPath and the alternative key naming "D:\data", the name "Log"
  // gives "D:\data\a.txt".
  return CopyOut(CurrentFolderOf(application, name, altPathKey) + fileName, out);
}

bool CSeaBase::WriteFilename(const wchar_t* name, const wchar_t* altPathKey,
                             const wchar_t* fullPath) {
  CResourceSea* application = Set().seas[Application];
  if (!application || !name || !fullPath)
    return false;
  const CString path(fullPath);
  const CString folder = AfxGetFolderOfPath(path);
  // Taken before anything is written, so it is the folder a later read would use if the folder key
  // were left alone.
  const CString now = CurrentFolderOf(application, name, altPathKey);
  application->LookupSetString(CString(name) + L"File", path.Mid(folder.GetLength()), 0);
  // The folder key is written when the folder really differs. Otherwise the name goes on following
  // the alternative key or the default path, and a bare file name leaves the folder as it is.
  if (!folder.IsEmpty() && WithSeparator(folder) != now)
    application->LookupSetString(CString(name) + L"Path", folder, 0);
  return true;
}

bool CSeaBase::LookupFilename(lookup::mode mode, const wchar_t* name, const wchar_t* altPathKey,
                              wchar_t* buffer) {
  if (mode == lookup::read_only)
    return ReadFilename(name, altPathKey, buffer);
  if (mode == lookup::write)
    return WriteFilename(name, altPathKey, buffer);
  // Reading keeps the caller's default in the buffer when it fails.
  std::vector<wchar_t> read(FileIO::PathBufferSize, L'\0');
  if (ReadFilename(name, altPathKey, read.data())) {
    wcscpy(buffer, read.data());
    return true;
  }
  // A read that finds nothing stores the caller's default in the Application sea, so the next read
  // finds it.
  return WriteFilename(name, altPathKey, buffer);
}

void CSeaBase::SynchronizeLocals(bool force) {
  SeaSet& set = Set();
  // Force overrides the switch for syncing but not the write protection.
  if ((!force && !set.syncLocals) || WriteProtected())
    return;
  CResourceSea* locals = LocalsSea();
  if (CResourceSea* application = set.seas[Application])
    locals->SynchContent(application);
  if (locals->IsFilebased())
    locals->UpdateFile();
  WriteLocalsToRegistry();
}

void CSeaBase::UpdateStatusSea(lookup::mode mode) {
  CResourceSea* status = Set().seas[Status];
  if (!status || !status->IsFilebased())
    return;
  // In the two reading modes the file is loaded again if the sea has one; writing is held back by
  // the protection, and other modes do nothing.
  if (mode == lookup::read || mode == lookup::read_only)
    status->ReloadFileBase(false);
  else if (mode == lookup::write && !WriteProtected())
    status->UpdateIfPossible();
}

int CSeaBase::GlobalWriteProtectionStatus() { return Set().writeProtection; }

bool CSeaBase::SetGlobalWriteProtectionStatus(int status) {
  SeaSet& set = Set();
  // Recorded before the checks, so the status holds for a set in memory too, although false is
  // returned for it.
  set.writeProtection = status;
  if (InMemoryOnly())
    return false;
  const DWORD attributes = GetFileAttributesW(set.baseName);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return true;
  const bool protect = status >= 2;
  // When the file already has the wanted attribute, neither it nor the modification time is
  // changed.
  if (protect == ((attributes & FILE_ATTRIBUTE_READONLY) != 0))
    return true;
  // The time is set while the file is writable.
  if (protect) {
    TouchFile(set.baseName);
    SetFileAttributesW(set.baseName, attributes | FILE_ATTRIBUTE_READONLY);
  } else {
    // Only the read-only bit changes: attributes 0x21 become 0x20, and protecting the file again
    // gives 0x21.
    SetFileAttributesW(set.baseName, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    TouchFile(set.baseName);
  }
  return true;
}

bool CSeaBase::CheckBaseSeaWriteProtection() {
  SeaSet& set = Set();
  // Works in one direction: a read-only base file raises the status to 2, but a writable one does
  // not lower a status set by hand.
  if (!InMemoryOnly() && IsReadOnlyFile(set.baseName) && set.writeProtection < 2)
    set.writeProtection = 2;
  return set.writeProtection >= 2;
}

// Writes a heading with the name from the set and lets the sea print its own entries; a bad index
// or an empty slot prints nothing and gives false.
bool CSeaBase::PrWinDump(size_t index) {
  if (index >= MaxSeas || !Set().seas[index])
    return false;
  PrWin::OutputFormat(PrWin::Configuration, PrWin::Plain,
                      L"==================== Content of sea `%s': ====================\n",
                      Set().names[index].GetString());
  Set().seas[index]->PrintEntries();
  return true;
}

// ------------------------------------------------------------ CDeepSeaRegistry

// Made on first use; the language makes that first use safe from any thread.
CDeepSeaRegistry& CDeepSeaRegistry::Object() {
  static CDeepSeaRegistry registry;
  return registry;
}

void CDeepSeaRegistry::subscribe(const Entry& entry) { m_entries.insert(entry); }

void CDeepSeaRegistry::clear() { m_entries.clear(); }
