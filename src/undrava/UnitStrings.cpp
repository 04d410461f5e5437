// The process-wide list of unit texts.
#include "undrava/MeasuringUnit.h"

#include <cwchar>
#include <stdexcept>

#include <dovrane/LibMgr.h>
#include <dovrane/LifetimeAction.h>
#include <fannulo/PrWin.h>

#include "undrava/UndravaModule.h"
#include "undrava/UnitTable.h"

namespace {

// Exact and length-aware, so a name read from a file with a zero byte inside
// matches only itself.
bool UnitStringsSameText(const CString& a, const wchar_t* b, std::size_t bLength) {
  return static_cast<std::size_t>(a.GetLength()) == bLength &&
         std::wmemcmp(a.GetString(), b, bLength) == 0;
}

// The whole text, zero bytes inside included, as the key of the index.
std::wstring UnitStringsKey(const CString& text) {
  return std::wstring(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

// String-table ids of the texts of units 9, 10 and 11.
constexpr UINT kFirstUnitTextId = 20;

}  // namespace

CMeasuringUnit::CUnitStrings::CUnitStrings() {
  for (const UnitTable::Row& row : UnitTable::kRows)
    m_texts.emplace_back(row.text);
  const CLibMgr texts(UndravaDLL.hModule);
  for (std::uint32_t id = cuRpm; id <= cuOrder; ++id) {
    try {
      m_texts[id] = texts.LoadStringW(kFirstUnitTextId + (id - cuRpm));
    } catch (const std::invalid_argument&) {
      // Without the text the table's stays.
    }
  }
  // A text listed twice keeps its first id, as a search from the front finds.
  for (std::size_t i = 0; i < m_texts.size(); ++i)
    m_ids.emplace(UnitStringsKey(m_texts[i]), static_cast<int>(i));
}

CMeasuringUnit::CUnitStrings& CMeasuringUnit::UnitStrings() {
  static CUnitStrings list;
  return list;
}

int CMeasuringUnit::CUnitStrings::findLocked(const CString& name) const {
  const auto listed = m_ids.find(UnitStringsKey(name));
  if (listed != m_ids.end())
    return listed->second;
  for (int i = 0; i < UnitTable::kAliasCount; ++i) {
    const wchar_t* alias = UnitTable::kAliases[i].text;
    if (UnitStringsSameText(name, alias, std::wcslen(alias)))
      return static_cast<int>(UnitTable::kAliases[i].id);
  }
  return -1;
}

int CMeasuringUnit::CUnitStrings::Find(const CString& name) const {
  std::lock_guard<std::mutex> guard(m_lock);
  return findLocked(name);
}

int CMeasuringUnit::CUnitStrings::Lookup(const CString& name) { return Lookup(name, m_registering, m_warnings); }

// The warnings go out after the lock is released: an output handler may well
// show units itself.
int CMeasuringUnit::CUnitStrings::Lookup(const CString& name, bool allowRegistering, bool warn) {
  int id = -1;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    id = findLocked(name);
    if (id >= 0)
      return id;
    if (allowRegistering) {
      m_texts.push_back(name);
      id = static_cast<int>(m_texts.size() - 1);
      m_ids.emplace(UnitStringsKey(name), id);
    }
  }
  if (id >= 0) {
    if (warn)
      PrWin::Output(PrWin::Configuration, PrWin::Warning,
                    L"CMeasuringUnit::UnitStrings: Uncommon measuring unit \u2018%s\u2019 registered as #%d. This may "
                    L"cause compatibility issues. Please check for a newer version of the Lumetra app.\n",
                    name, id);
    return id;
  }
  PrWin::Output(PrWin::Configuration, PrWin::Warning,
                L"CMeasuringUnit::UnitStrings: Unknown measuring unit \u2018%s\u2019 rejected!\n", name);
  return 0;
}

const CString& CMeasuringUnit::CUnitStrings::Text(std::uint32_t id) const {
  std::lock_guard<std::mutex> guard(m_lock);
  return id < m_texts.size() ? m_texts[id] : m_texts[0];
}

std::size_t CMeasuringUnit::CUnitStrings::Count() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_texts.size();
}
