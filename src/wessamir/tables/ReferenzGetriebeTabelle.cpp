#include "wessamir/tables/ReferenzGetriebeTabelle.h"

CReferenzGetriebeTabelle::CReferenzGetriebeTabelle(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, L"Referenzgetriebe"), m_type(L"Type"), m_testKind(L"TestKind"),
      m_columns{&m_type, &m_testKind} {}

CReferenzGetriebeTabelle::~CReferenzGetriebeTabelle() = default;

void CReferenzGetriebeTabelle::AddNewRow() { CDatabaseTableAccessor::AddNewRow(m_columns, true); }

int CReferenzGetriebeTabelle::GetTestKind(int typeId) {
  if (auto it = m_testKinds.find(typeId); it != m_testKinds.end())
    return it->second;
  m_testKinds.clear();
  int result = -1;
  CDatabaseReader reader = GetTableReader(L"", m_columns);
  for (bool row = !reader->Empty(); row; row = reader->MoveNext()) {
    const int type = static_cast<int>(m_type.m_value);
    m_testKinds[type] = static_cast<int>(m_testKind.m_value);
    if (type == typeId)
      result = static_cast<int>(m_testKind.m_value);
  }
  return result;
}
