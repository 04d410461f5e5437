#include "pellarin/store/SpecIntervalStore.h"

#include <limits>

template class CQParamTypedTable<std::map<QIdx2, QVSpecIntervalEntry>>;

CQtSpecIntervalStore::CQtSpecIntervalStore(const CQtParamStore& store)
    : m_store(&store), m_table(L"<PiSpecIntervalStore>") {}

void CQtSpecIntervalStore::Build() { m_table.Clear(); }

CQtSpecIntervalStore::range_t CQtSpecIntervalStore::IntervalRange(unsigned id) const {
  const int key = static_cast<int>(id);
  return {m_table.lower_bound(QIdx2(key, std::numeric_limits<int>::min())),
          m_table.upper_bound(QIdx2(key, std::numeric_limits<int>::max()))};
}

const wchar_t* CQtSpecIntervalStore::DefinitionText(unsigned id) const {
  for (const int instrument : {1001, 2001}) {
    const auto table = m_store->m_IpSvOfSpec.find(QIdx1(instrument));
    if (table == m_store->m_IpSvOfSpec.end())
      continue;
    const auto row = table->second.find(QIdx1(static_cast<int>(id)));
    if (row != table->second.end())
      return row->second.definition;
  }
  return nullptr;
}

void CQtSpecIntervalStore::Dump(int level) const { m_table.Dump(static_cast<unsigned>(level)); }
