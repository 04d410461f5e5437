// The type tables of the production database: "TypeId" names the tested
// unit's type of every measurement (name, long name, base type, class) and
// "BaseTypeId" its base types; the classes are the id/text table
// "TypeClassId". The collectors find type ids here, add unknown types and
// keep a type's base type up to date.
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/tables/IdStringTable.h"
#include "wessamir/tables/IdentityTable.h"

class WESSAMIR_API CBaseTypeIdTable : public CIdentityTableAccessor {
public:
  explicit CBaseTypeIdTable(const CDatabaseConnectionData& settings);
  ~CBaseTypeIdTable() override;

  // Inserts "Text" and "TypeClass"; the id comes from the table's numbering.
  void AddNewRow() override;

  // The id of a base type name, created with the class of the given text
  // when it is missing; -1 when it cannot be found even after that.
  int GetOrAddBaseType(const CString& name, const CString& typeClassText);

  CDatabaseColumnLong m_id;
  CDatabaseColumnString m_text;
  CDatabaseColumnLong m_typeClass;
  CIdTextTable m_typeClasses;
  CIdTextTable m_baseTypes;
};

class WESSAMIR_API CTypeIdTable : public CIdentityTableAccessor {
public:
  explicit CTypeIdTable(const CDatabaseConnectionData& settings);
  ~CTypeIdTable() override;

  void AddNewRow() override;

  // Without creating the type.
  bool GetTypeId(const CString& name, int& id);
  // An empty base type name gives base type 1; an unknown one is added with
  // the type's class first. An unknown class raises CDatabaseAccessorException.
  void AddType(const CString& name, const CString& longName, const CString& baseTypeName, int typeClassId);
  void AddTypeWithBaseTypeId(const CString& name, const CString& longName, int baseTypeId, int typeClassId);
  // Runs an UPDATE only when the base type changes.
  void SetBaseType(int typeId, const CString& baseTypeName);
  // False, the output unchanged, when the type has no row.
  bool ReadBaseType(int typeId, int& baseTypeId);
  bool ReadTypeClass(int typeId, int& typeClassId);

private:
  // The class's text, or the exception naming the missing id.
  CString TypeClassText(int typeClassId);
  bool ReadOne(int typeId, CDatabaseColumnLong& column, int& out);

  CDatabaseColumnLong m_id;
  CDatabaseColumnString m_name;
  CDatabaseColumnString m_longName;
  CDatabaseColumnLong m_baseType;
  CDatabaseColumnLong m_typeClass;
  CIdTextTable m_typeClasses;
  CBaseTypeIdTable m_baseTypeTable;
  CIdNameTable m_names;
  CIdStringTable m_longNames;
};
