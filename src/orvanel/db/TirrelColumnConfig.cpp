#include "orvanel/db/TirrelColumnConfig.h"

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>

#include <algorithm>

CTirrelColumnConfig::CTirrelColumnConfig(unsigned count) : m_config(count, {STANDARD, 1}), m_active(count, false) {
  // Standard column ids of the measurement reader: Time, Serial Number,
  // Type, Test Bench, Result, Test Kind.
  const int shown[] = {1, 0, 2, 3, 4, 5};
  for (unsigned i = 0; i < count && i < 6; ++i) {
    m_config[i].second = shown[i];
    m_active[i] = true;
  }
}

unsigned CTirrelColumnConfig::CountAdditional() const {
  return static_cast<unsigned>(std::count_if(m_config.begin(), m_config.end(),
                                             [](const std::pair<int, int>& c) { return c.first == ADDITIONAL; }));
}

void CTirrelColumnConfig::ReadFromList(CResourceList& list) {
  unsigned column = 0;
  for (bool valid = list.GotoHead(); valid && column < Count(); valid = list.GotoNext(), ++column) {
    CResourceEntry* line = list.GetCurrentLine();
    if (!line)
      continue;
    m_config[column] = {line->GetInt(0), line->GetInt(1)};
    m_active[column] = line->GetBool(2);
  }
}

void CTirrelColumnConfig::WriteToList(CResourceList& list) const {
  list.RemoveAll();
  for (unsigned column = 0; column < Count(); ++column) {
    CResourceEntry* line = list.AddLineTail();
    if (!line)
      continue;
    line->SetInt(m_config[column].first, 0);
    line->SetInt(m_config[column].second, 1);
    line->SetBool(m_active[column], 2);
  }
}
