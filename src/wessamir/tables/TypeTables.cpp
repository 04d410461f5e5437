#include "wessamir/tables/TypeTables.h"

#include "wessamir/access/FixedSqlBuffer.h"

namespace {

// The id tables keep an apostrophe as U+2019; the rows written here take the
// same form, so the id tables find them again.
CString TypeStoredForm(const CString& text) {
  CString stored = text;
  stored.Replace(L'\'', L'\x2019');
  return stored;
}

}  // namespace

CBaseTypeIdTable::CBaseTypeIdTable(const CDatabaseConnectionData& settings)
    : CIdentityTableAccessor(settings, L"BaseTypeId"), m_id(L"Id"), m_text(L"Text"), m_typeClass(L"TypeClass"),
      m_typeClasses(settings, L"TypeClassId"), m_baseTypes(settings, L"BaseTypeId") {}

CBaseTypeIdTable::~CBaseTypeIdTable() = default;

void CBaseTypeIdTable::AddNewRow() { CIdentityTableAccessor::AddNewRow({&m_text, &m_typeClass}, m_id); }

int CBaseTypeIdTable::GetOrAddBaseType(const CString& name, const CString& typeClassText) {
  int id = -1;
  if (m_baseTypes.GetID(name, id, false))
    return id;
  int typeClass = -1;
  m_typeClasses.GetID(typeClassText, typeClass, true);
  m_text = TypeStoredForm(name);
  m_typeClass = typeClass;
  AddNewRow();
  id = -1;
  if (!m_baseTypes.GetID(name, id, false))
    id = -1;
  return id;
}

CTypeIdTable::CTypeIdTable(const CDatabaseConnectionData& settings)
    : CIdentityTableAccessor(settings, L"TypeId"), m_id(L"Id"), m_name(L"Name"), m_longName(L"LongName"),
      m_baseType(L"BaseType"), m_typeClass(L"TypeClass"), m_typeClasses(settings, L"TypeClassId"),
      m_baseTypeTable(settings), m_names(settings, L"TypeId"), m_longNames(settings, L"TypeId", L"LongName", false) {}

CTypeIdTable::~CTypeIdTable() = default;

void CTypeIdTable::AddNewRow() {
  CIdentityTableAccessor::AddNewRow({&m_name, &m_longName, &m_baseType, &m_typeClass}, m_id);
}

bool CTypeIdTable::GetTypeId(const CString& name, int& id) { return m_names.GetID(name, id, false); }

CString CTypeIdTable::TypeClassText(int typeClassId) {
  CString text;
  if (!m_typeClasses.GetName(typeClassId, text)) {
    CString message;
    message.Format(L"TypeClass of Id %d doesn't exist in table '%s'\n", typeClassId,
                   m_typeClasses.TableName().GetString());
    throw CDatabaseAccessorException(message);
  }
  return text;
}

void CTypeIdTable::AddType(const CString& name, const CString& longName, const CString& baseTypeName,
                           int typeClassId) {
  const CString classText = TypeClassText(typeClassId);
  m_name = TypeStoredForm(name);
  m_longName = TypeStoredForm(longName);
  const int baseType = baseTypeName.IsEmpty() ? 1 : m_baseTypeTable.GetOrAddBaseType(baseTypeName, classText);
  int typeClass = -1;
  m_typeClasses.GetID(classText, typeClass, true);
  m_baseType = baseType;
  m_typeClass = typeClass;
  AddNewRow();
}

void CTypeIdTable::AddTypeWithBaseTypeId(const CString& name, const CString& longName, int baseTypeId,
                                         int typeClassId) {
  CString baseTypeName;
  if (!m_baseTypeTable.m_baseTypes.GetName(baseTypeId, baseTypeName)) {
    CString message;
    message.Format(L"BaseType of Id %d doesn't exist in table '%s'\n", baseTypeId,
                   m_baseTypeTable.TableName().GetString());
    throw CDatabaseAccessorException(message);
  }
  AddType(name, longName, baseTypeName, typeClassId);
}

void CTypeIdTable::SetBaseType(int typeId, const CString& baseTypeName) {
  int current = -1;
  ReadBaseType(typeId, current);
  int baseType = 1;
  if (!baseTypeName.IsEmpty() && !m_baseTypeTable.m_baseTypes.GetID(baseTypeName, baseType, false))
    baseType = m_baseTypeTable.GetOrAddBaseType(baseTypeName, TypeClassText(1));
  if (baseType == current)
    return;
  m_id = typeId;
  m_baseType = baseType;
  CFixedSqlBuffer<1023> sql;
  sql += L"UPDATE ";
  sql += TableName();
  sql += L" SET ";
  sql += m_baseType.WhereExpression();
  sql += L" WHERE ";
  sql += m_id.WhereExpression();
  ExecuteSqlCommand(sql.Statement());
}

bool CTypeIdTable::ReadOne(int typeId, CDatabaseColumnLong& column, int& out) {
  m_id = typeId;
  CDatabaseReader reader = GetTableReader(m_id.WhereExpression(), {&column});
  if (reader->Empty())
    return false;
  out = static_cast<int>(column.m_value);
  return true;
}

bool CTypeIdTable::ReadBaseType(int typeId, int& baseTypeId) { return ReadOne(typeId, m_baseType, baseTypeId); }

bool CTypeIdTable::ReadTypeClass(int typeId, int& typeClassId) { return ReadOne(typeId, m_typeClass, typeClassId); }
