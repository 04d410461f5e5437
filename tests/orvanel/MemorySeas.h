// The project's seas in memory for a test: Base, Application, Messages and
// Preference (and the others CSeaBase makes) without files, with every read
// and write of the four logged in order, so that a test sees in which order
// a module reads and writes its settings.
#pragma once

#include <fannulo/fannulo.h>

#include <string>
#include <vector>

namespace orvaneltest {

struct SeaAccess {
  std::wstring sea;  // "Base", "Application", "Messages" or "Preference"
  SeaAccessLog::Access access;
  std::wstring identifier;
};

class CMemorySeas : public SeaAccessLog::IObserver {
public:
  // Any seas of an earlier test are closed first.
  CMemorySeas() {
    CSeaBase::Cleanup();
    CSeaBase::InitMemoryOnly();
    SeaAccessLog::SetObserver(this);
  }
  CMemorySeas(const CMemorySeas&) = delete;
  CMemorySeas& operator=(const CMemorySeas&) = delete;
  ~CMemorySeas() override {
    SeaAccessLog::SetObserver(nullptr);
    CSeaBase::Cleanup();
  }

  CResourceSea& Application() const { return *CSeaBase::ApplicationSea(); }
  CResourceSea& Preference() const { return *CSeaBase::PreferenceSea(); }
  CResourceSea& Messages() const { return *CSeaBase::MessagesSea(); }
  CResourceSea& Base() const { return *const_cast<CResourceSea*>(CSeaBase::BaseSea()); }

  // Sets an entry's line (its values as the file holds them) before the
  // code under test runs; not logged.
  void Preset(CResourceSea& sea, const wchar_t* identifier, const wchar_t* line) {
    SeaAccessLog::SetObserver(nullptr);
    sea.SetLine(identifier, line);
    SeaAccessLog::SetObserver(this);
  }

  const std::vector<SeaAccess>& Log() const { return m_log; }
  // The log as lines "Application read Name-Suffix", for comparisons.
  std::vector<std::wstring> LogLines() const {
    std::vector<std::wstring> lines;
    const wchar_t* kinds[] = {L" read ", L" write ", L" erase "};
    for (const SeaAccess& a : m_log)
      lines.push_back(a.sea + kinds[static_cast<int>(a.access)] + a.identifier);
    return lines;
  }
  void ClearLog() { m_log.clear(); }

  void OnSeaAccess(const CResourceSea& sea, SeaAccessLog::Access access, const wchar_t* identifier) override {
    const wchar_t* name = nullptr;
    if (&sea == CSeaBase::ApplicationSea())
      name = L"Application";
    else if (&sea == CSeaBase::PreferenceSea())
      name = L"Preference";
    else if (&sea == CSeaBase::MessagesSea())
      name = L"Messages";
    else if (&sea == CSeaBase::BaseSea())
      name = L"Base";
    if (name)
      m_log.push_back({name, access, identifier});
  }

private:
  std::vector<SeaAccess> m_log;
};

}  // namespace orvaneltest
