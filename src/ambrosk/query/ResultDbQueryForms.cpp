// The query's sea form: one entry per part of the selection under the
// caller's prefix.
#include "ambrosk/query/ResultDbQueryInfo.h"

#include <fannulo/ResourceSea.h>

#include <cwchar>

namespace {

// The prefix and the suffix, cut to 199 characters together as the keys
// have always been.
struct QueryKey {
  QueryKey(const wchar_t* prefix, const wchar_t* suffix) {
    std::size_t at = 0;
    for (const wchar_t* part : {prefix, L"-", suffix})
      for (; *part && at < 199; ++part)
        text[at++] = *part;
    text[at] = 0;
  }
  wchar_t text[200];
};

}  // namespace

void CResultDbQueryInfo::SeaLookup(CResourceSea* sea, const wchar_t* prefix, int mode) {
  if (!sea)
    return;
  if (!prefix)
    prefix = L"";
  const auto how = static_cast<lookup::mode>(mode);
  const QueryKey time(prefix, L"ZeitAuswahl");
  sea->LookupInt(how, time.text, m_timeMode, 0);
  sea->LookupInt(how, time.text, m_count, 1);
  std::int64_t from = m_fromTime, to = m_toTime;
  sea->LookupHex(how, time.text, from, 2);
  sea->LookupHex(how, time.text, to, 3);
  m_fromTime = from;
  m_toTime = to;
  sea->LookupIntSet(how, QueryKey(prefix, L"TypAuswahl").text, m_types);
  sea->LookupIntSet(how, QueryKey(prefix, L"BasistypAuswahl").text, m_baseTypes);
  sea->LookupIntSet(how, QueryKey(prefix, L"PrfstdAuswahl").text, m_benches);
  sea->LookupString(how, QueryKey(prefix, L"SernrFilter").text, m_serial, 0);
  sea->LookupIntSet(how, QueryKey(prefix, L"ResultAuswahl").text, m_results);
  sea->LookupIntSet(how, QueryKey(prefix, L"ModeAuswahl").text, m_modes);
  sea->LookupIntSet(how, QueryKey(prefix, L"MessartAuswahl").text, m_testKinds);
  sea->LookupIntSet(how, QueryKey(prefix, L"TestPropsAuswahl").text, m_propertyBits);
  sea->LookupInt(how, QueryKey(prefix, L"OrdinalAuswahl").text, m_repetition, 0);
  const QueryKey filters(prefix, L"ZusatzFilter");
  for (int i = 0; i < kSlotCount; ++i) {
    sea->LookupInt(how, filters.text, m_slots[i].key, 2 * i);
    sea->LookupString(how, filters.text, m_slots[i].text, 2 * i + 1);
  }
  sea->LookupString(how, QueryKey(prefix, L"QueryFilter").text, m_sqlCondition, 0);
  if (how != lookup::write)
    for (AdditionalInfoSlot& slot : m_slots)
      slot.valueIds.clear();
}
