// Helpers of the module framework tests: a dispatcher client that records
// its calls, trees of plain modules built by hand, an in-memory project sea
// set, and a sea read from a text written in a test folder.
#pragma once

#include <gtest/gtest.h>

#include <cadrimo/cadrimo.h>

#include "support/SeaTestSupport.h"

#include <string>
#include <vector>

namespace cadtest {

// Records every call (its name and arguments) in a shared log and answers
// with a fixed result.
class CRecordingClient : public CCommandDispatcherClient {
public:
  struct Call {
    std::wstring client;
    std::uint32_t code;
    const void* data;
    std::wstring text;  // "<null>" for a null text
    const void* parameter;
  };

  CRecordingClient(std::vector<Call>& log, const wchar_t* name, long result = 0)
      : m_log(log), m_name(name), m_result(result) {}

  long OnCommand(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter) {
    m_log.push_back({m_name, code, data, text ? text : L"<null>", parameter});
    return m_result;
  }

  std::vector<Call>& m_log;
  std::wstring m_name;
  long m_result;
};

inline std::wstring Names(const std::vector<CRecordingClient::Call>& calls) {
  std::wstring names;
  for (const auto& call : calls)
    names += call.client + L" ";
  return names;
}

// A module created under a parent and appended to it, as the module maker
// does.
inline CModule* AddChild(CModule* parent, const wchar_t* instanceName, CModule* child = nullptr) {
  if (!child)
    child = new CModule;
  child->Create(instanceName, parent);
  if (parent)
    parent->AddModule(child);
  return child;
}

// Instance names of a module list, blank-separated.
inline std::wstring InstanceNames(const CModuleList& list) {
  std::wstring names;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    names += std::wstring(list.GetNextModule(pos)->InstanceName().GetString()) + L" ";
  return names;
}

// The project's seas in memory for the length of a test.
class CMemoryProject {
public:
  CMemoryProject() {
    CSeaBase::Cleanup();
    CSeaBase::SetLocalsRegistryKey(L"");
    ok = CSeaBase::InitMemoryOnly();
  }
  ~CMemoryProject() { CSeaBase::Cleanup(); }
  CMemoryProject(const CMemoryProject&) = delete;
  CMemoryProject& operator=(const CMemoryProject&) = delete;
  bool ok;
};

// A test folder and the messages of the output API (from the sea tests),
// with a sea read from a text.
class CadrimoTest : public seatest::SeaTest {
protected:
  // The sea of the text, saved as a file of the test folder first.
  void LoadSea(CResourceSea& sea, const std::wstring& text, const wchar_t* name = L"modules.sea") {
    const std::wstring path = Path(name);
    WriteBytes(path, seatest::Utf8(text));
    ASSERT_TRUE(sea.Create(path.c_str()));
  }

  std::vector<seatest::Message> ErrorsWith(const wchar_t* part) const {
    std::vector<seatest::Message> found;
    for (const auto& m : MessagesWith(part))
      if ((m.style & PrWin::LevelMask) == PrWin::Error && m.category == PrWin::Configuration)
        found.push_back(m);
    return found;
  }
};

}  // namespace cadtest
