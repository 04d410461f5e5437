// The seas of the open project: the base file (".bse") and the seas it names
// (Application, Preference, Messages, Configuration, Status), seas added by
// name, and the machine's locals, held for the whole process and reached
// through static accessors. Also the register of documented sea keys.
#pragma once

#include <framework/FrameworkCore.h>

#include <set>
#include <string>
#include <tuple>

#include "fannulo/SeaLookup.h"

class CResourceSea;

class FANNULO_API CSeaBase : public CObject {
  DECLARE_DYNAMIC(CSeaBase)
public:
  // The fixed slots of the set.
  enum seaIdx : unsigned {
    Application = 0,
    Preference = 1,
    Messages = 2,
    Configuration = 3,
    Status = 4,
  };
  enum : unsigned {
    MaxSeas = 110,
    // What SeaIndex returns for a name that is not in the set.
    NoSea = 109,
  };

  // The object holds nothing: all state belongs to the process.
  CSeaBase() = default;
  ~CSeaBase() override;

  static CResourceSea* ApplicationSea();
  static CResourceSea* PreferenceSea();
  static CResourceSea* MessagesSea();
  static CResourceSea* ConfigurationSea();
  static CResourceSea* StatusSea();
  static CResourceSea* Sea(seaIdx index);
  static const CResourceSea* BaseSea();
  // Made empty and in memory when there is none yet.
  static CResourceSea* LocalsSea();

  // Ends in a path separator.
  static const CString& DefaultPath();
  static const CString& DefaultLocalsPath();
  static const CString& ProjectName();
  static void SetProjectName(const wchar_t* name);
  static void SetLocalsRegistryKey(const wchar_t* section);
  static bool GetSyncLocals();
  static void SetSyncLocals(bool sync);
  // True when the Application sea has no file.
  static bool InMemoryOnly();
  static bool SeaExists(const wchar_t* name);

  // Opening and closing a project. Every Init returns false while a project
  // is open.
  static bool Init(const wchar_t* baseFile);
  static bool InitAppDirect(const wchar_t* file);
  static bool InitMemoryOnly();
  static bool InitStatusSea(const wchar_t* file);
  static void Cleanup();
  // The file exists, reads as a sea and names an Application file.
  static bool CheckBaseSea(const CString& path);
  static bool ReReadParamSeas();
  static bool LoadApplicationAs(const wchar_t* appFile, const wchar_t* prefFile);
  static bool SaveApplicationAs(const wchar_t* appFile, const wchar_t* prefFile,
                                bool setDefaultPath);

  // The sea of that name, made when missing (with a file, absolute against
  // baseFolder, created when missing). Throws CResourceSeaException when the
  // sea cannot be made.
  static CResourceSea* CreateNewSea(const wchar_t* name, const wchar_t* file,
                                    const wchar_t* baseFolder, bool reloadWhenExisting);
  static CResourceSea* GetOrCreateSea(const wchar_t* name, const wchar_t* file,
                                      const wchar_t* baseFolder, bool reloadWhenExisting);
  static CString SeaFileName(unsigned index);

  // File names kept in the Application sea under "<name>File" and
  // "<name>Path". The buffers hold 260 characters.
  static bool ReadFilename(const wchar_t* name, const wchar_t* altPathKey, wchar_t* out);
  static bool WriteFilename(const wchar_t* name, const wchar_t* altPathKey,
                            const wchar_t* fullPath);
  static bool LookupFilename(lookup::mode mode, const wchar_t* name, const wchar_t* altPathKey,
                             wchar_t* buffer);

  static void SynchronizeLocals(bool force);
  static void UpdateStatusSea(lookup::mode mode);

  // 0 or 1 writable, 2 and above write-protected.
  static int GlobalWriteProtectionStatus();
  static bool SetGlobalWriteProtectionStatus(int status);
  static bool CheckBaseSeaWriteProtection();

  static bool PrWinDump(size_t index);

protected:
  static bool SeaExists(unsigned index);
  static const CString& SeaName(unsigned index);
  static unsigned SeaIndex(const wchar_t* name);

  CResourceSea* operator[](const wchar_t* name) const;
  CResourceSea* operator[](unsigned index) const;
};

// The sea keys that modules read, with their descriptions, as the modules
// document them: (module, key, value index or -1, description).
class FANNULO_API CDeepSeaRegistry {
public:
  using Entry = std::tuple<std::wstring, std::wstring, int, std::wstring>;

  static CDeepSeaRegistry& Object();

  CDeepSeaRegistry() = default;
  CDeepSeaRegistry(const CDeepSeaRegistry& other) = default;
  CDeepSeaRegistry& operator=(const CDeepSeaRegistry& other) = default;
  ~CDeepSeaRegistry() = default;

  // An entry equal to one already there is ignored.
  void subscribe(const Entry& entry);
  void clear();
  const std::set<Entry>& entries() const { return m_entries; }

private:
  std::set<Entry> m_entries;
};
