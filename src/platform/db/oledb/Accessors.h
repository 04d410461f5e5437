// The OLE DB consumer's accessors over a buffered result: the dynamic
// accessor (every column in its own type), the all-text dynamic accessor and
// fixed accessors bound by ordinal from a column map (value, length, status).
#pragma once

#include "db/core/ResultSet.h"

#include <cstddef>
#include <type_traits>

namespace db {

constexpr DBBYTEOFFSET kNoPart = static_cast<DBBYTEOFFSET>(-1);

// Fills one binding of a column map (a part at kNoPart is left out).
DB_API void FillBinding(DBBINDING& binding, DBORDINAL ordinal, DBTYPE type, DBLENGTH size, DBBYTEOFFSET value,
                        DBBYTEOFFSET length, DBBYTEOFFSET status);

// The OLE DB type of a field of a column map.
template <class T> constexpr DBTYPE DbTypeOf() {
  using U = std::remove_cv_t<std::remove_all_extents_t<T>>;
  if constexpr (std::is_same_v<U, wchar_t>) return DBTYPE_WSTR;
  else if constexpr (std::is_same_v<U, char>) return DBTYPE_STR;
  else if constexpr (std::is_same_v<U, BYTE>) return std::is_array_v<T> ? DBTYPE_BYTES : DBTYPE_UI1;
  else if constexpr (std::is_same_v<U, short>) return DBTYPE_I2;
  else if constexpr (std::is_same_v<U, int> || std::is_same_v<U, long>) return DBTYPE_I4;
  else if constexpr (std::is_same_v<U, unsigned> || std::is_same_v<U, unsigned long>) return DBTYPE_UI4;
  else if constexpr (std::is_same_v<U, long long>) return DBTYPE_I8;
  else if constexpr (std::is_same_v<U, float>) return DBTYPE_R4;
  else if constexpr (std::is_same_v<U, double>) return DBTYPE_R8;
  else if constexpr (std::is_same_v<U, DBTIMESTAMP>) return DBTYPE_DBTIMESTAMP;
  else if constexpr (std::is_same_v<U, DBDATE>) return DBTYPE_DBDATE;
  else if constexpr (std::is_same_v<U, VARIANT>) return DBTYPE_VARIANT;
  else return DBTYPE_BYTES;
}

// Writes a cell into a binding of a buffer (value converted to the binding's
// type, length and status when bound) and returns the status. A NULL, or a
// value that cannot be converted, leaves 0 or an empty text, never the last
// row's value. Texts bound by reference are kept in *byref.
DB_API DBSTATUS StoreCell(const CResultSet& result, const Cell& cell, const DBBINDING& binding, BYTE* buffer,
                          std::wstring* byref);
// Reads a binding back as a cell (texts and bytes into *text and *bytes).
DB_API void LoadCell(const DBBINDING& binding, const BYTE* buffer, Cell* cell, std::wstring* text,
                     std::vector<std::uint8_t>* bytes);

// What every accessor shares: its bindings over a buffer, filled per row.
class DB_API CAccessorBase {
public:
  CAccessorBase();
  virtual ~CAccessorBase();
  CAccessorBase(const CAccessorBase&) = delete;
  CAccessorBase& operator=(const CAccessorBase&) = delete;

  // Called by the row set: binds to a result, fills a row, clears the buffer
  // when no row is current.
  virtual HRESULT BindColumns(const CResultSet& result);
  HRESULT FillRow(const CResultSet& result, std::size_t row);
  void ClearRow();
  void ReleaseAccessor();
  bool IsBound() const { return m_bound; }

  const std::vector<DBBINDING>& Bindings() const { return m_bindings; }
  BYTE* Buffer() const { return m_buffer; }

protected:
  void SetBuffer(BYTE* buffer) { m_buffer = buffer; }
  std::vector<DBBINDING> m_bindings;
  std::vector<std::wstring> m_byref;  // texts bound by reference, one per binding
  const CResultSet* m_result = nullptr;
  bool m_bound = false;

private:
  BYTE* m_buffer = nullptr;
};

// Binds nothing: for statements whose rows nobody reads.
class DB_API CNoAccessor : public CAccessorBase {};

// Every column in its own type (texts above 8,000 characters by reference).
class DB_API CDynamicAccessor : public CAccessorBase {
public:
  HRESULT BindColumns(const CResultSet& result) override;

  DBORDINAL GetColumnCount() const { return m_bindings.size(); }
  LPOLESTR GetColumnName(DBORDINAL ordinal) const;
  bool GetColumnType(DBORDINAL ordinal, DBTYPE* type) const;
  bool GetColumnInfo(DBORDINAL ordinal, const ColumnInfo** info) const;
  bool GetOrdinal(const wchar_t* name, DBORDINAL* ordinal) const;

  void* GetValue(DBORDINAL ordinal) const;
  void* GetValue(const wchar_t* name) const;
  // The value converted to T's type (false for a bad ordinal or a value
  // that does not convert).
  template <class T> bool GetValue(DBORDINAL ordinal, T* value) const {
    return Convert(ordinal, DbTypeOf<T>(), value, sizeof(T));
  }
  bool GetLength(DBORDINAL ordinal, DBLENGTH* length) const;
  bool SetLength(DBORDINAL ordinal, DBLENGTH length);
  bool GetStatus(DBORDINAL ordinal, DBSTATUS* status) const;
  bool SetStatus(DBORDINAL ordinal, DBSTATUS status);
  // Sets a value for writing back, converted to the column's type.
  template <class T> bool SetValue(DBORDINAL ordinal, const T& value) {
    return Assign(ordinal, DbTypeOf<T>(), &value);
  }
  bool SetValue(DBORDINAL ordinal, const wchar_t* text);

protected:
  bool Convert(DBORDINAL ordinal, DBTYPE type, void* target, std::size_t size) const;
  bool Assign(DBORDINAL ordinal, DBTYPE type, const void* value);
  bool BindAll(const CResultSet& result, bool asText);
  std::vector<std::uint64_t> m_storage;  // 8-byte aligned
  std::vector<ColumnInfo> m_columns;
  std::size_t m_row = 0;
};

// Every column as text: in place up to 8,000 characters, by reference above.
class DB_API CDynamicStringAccessor : public CDynamicAccessor {
public:
  HRESULT BindColumns(const CResultSet& result) override;
  wchar_t* GetString(DBORDINAL ordinal) const;
  wchar_t* GetString(const wchar_t* name) const;
  // Cut to the column's length when longer.
  HRESULT SetString(DBORDINAL ordinal, const wchar_t* text);
};

// A fixed accessor: T's column map binds T's own fields by ordinal.
template <class T> class CAccessor : public T, public CAccessorBase {
public:
  CAccessor() { SetBuffer(reinterpret_cast<BYTE*>(static_cast<T*>(this))); }
  HRESULT BindColumns(const CResultSet& result) override {
    ReleaseAccessor();
    DBORDINAL count = 0;
    HRESULT hr = T::_GetBindEntries(&count, nullptr, 0, nullptr);
    if (FAILED(hr))
      return hr;
    m_bindings.assign(count, DBBINDING{});
    hr = T::_GetBindEntries(&count, m_bindings.data(), 0, nullptr);
    if (FAILED(hr))
      return hr;
    return CAccessorBase::BindColumns(result);
  }
};

}  // namespace db

// The column map of a fixed accessor's record, in the consumer templates'
// static form: one accessor, bindings by ordinal.
#define BEGIN_COLUMN_MAP(x)                                                                          \
  typedef x _DbColumnMapClass;                                                                       \
  static ULONG _GetNumAccessors() { return 1; }                                                      \
  static bool HasOutputColumns() { return true; }                                                    \
  static bool HasParameters() { return false; }                                                      \
  static HRESULT _GetParamEntries(DBORDINAL* count, DBBINDING*) {                                    \
    *count = 0;                                                                                      \
    return S_OK;                                                                                     \
  }                                                                                                  \
  static HRESULT _GetBindEntries(DBORDINAL* count, DBBINDING* bindings, ULONG = 0, bool* automatic = nullptr) { \
    if (automatic)                                                                                   \
      *automatic = true;                                                                             \
    DBORDINAL n = 0;

#define DB_COLUMN_BINDING(ordinal, type, size, value, length, status)                      \
  if (bindings)                                                                            \
    ::db::FillBinding(bindings[n], ordinal, type, size, value, length, status);            \
  ++n;

#define COLUMN_ENTRY_TYPE_SIZE(ordinal, type, size, field) \
  DB_COLUMN_BINDING(ordinal, type, size, offsetof(_DbColumnMapClass, field), ::db::kNoPart, ::db::kNoPart)
#define COLUMN_ENTRY_TYPE(ordinal, type, field) \
  COLUMN_ENTRY_TYPE_SIZE(ordinal, type, sizeof(_DbColumnMapClass::field), field)
#define COLUMN_ENTRY(ordinal, field) \
  COLUMN_ENTRY_TYPE(ordinal, ::db::DbTypeOf<decltype(_DbColumnMapClass::field)>(), field)
#define COLUMN_ENTRY_STATUS(ordinal, field, status)                                                   \
  DB_COLUMN_BINDING(ordinal, ::db::DbTypeOf<decltype(_DbColumnMapClass::field)>(),                    \
                    sizeof(_DbColumnMapClass::field), offsetof(_DbColumnMapClass, field), ::db::kNoPart, \
                    offsetof(_DbColumnMapClass, status))
#define COLUMN_ENTRY_LENGTH_STATUS(ordinal, field, length, status)                                    \
  DB_COLUMN_BINDING(ordinal, ::db::DbTypeOf<decltype(_DbColumnMapClass::field)>(),                    \
                    sizeof(_DbColumnMapClass::field), offsetof(_DbColumnMapClass, field),              \
                    offsetof(_DbColumnMapClass, length), offsetof(_DbColumnMapClass, status))

#define END_COLUMN_MAP() \
  *count = n;            \
  return S_OK;           \
  }
