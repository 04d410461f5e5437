// Typed column objects of the production database's tables: a column's
// name, its comparison operator and one value, which renders itself as SQL
// text and as a condition and reads itself from the current row of a query
// result.
#pragma once

#include <framework/FrameworkCore.h>

#include <db/ado/Ado.h>

class CDatabaseTableAccessor;

class WESSAMIR_API CDatabaseColumn {
public:
  static const wchar_t EQUALS[];

  CDatabaseColumn(const CString& name, const CString& op) : m_name(name), m_operator(op) {}
  virtual ~CDatabaseColumn() = default;

  // The value of the current row; a value that cannot be converted raises
  // _com_error (the time column keeps its value instead).
  virtual void ReadValue(db::ado::RecordsetPtr* recordset) = 0;
  // "[name] op value".
  virtual CString WhereExpression(const CString& op) const;
  virtual CString ValueAsSql() const = 0;

  CString WhereExpression() const { return WhereExpression(m_operator); }
  const CString& ColumnName() const { return m_name; }
  // "[table].[name]".
  CString FullColumnName(const CDatabaseTableAccessor& table) const;

protected:
  // The field of this column's name in the current row.
  _variant_t FieldValue(db::ado::RecordsetPtr* recordset) const;

private:
  CString m_name;
  CString m_operator;
};

template <class T>
class CDatabaseColumnWithValue : public CDatabaseColumn {
public:
  using CDatabaseColumn::CDatabaseColumn;
  T m_value{};
};

class WESSAMIR_API CDatabaseColumnLong : public CDatabaseColumnWithValue<long> {
public:
  CDatabaseColumnLong(const CString& name, const CString& op = EQUALS) : CDatabaseColumnWithValue(name, op) {}
  void ReadValue(db::ado::RecordsetPtr* recordset) override;
  CString ValueAsSql() const override;
  long operator=(long value) { return m_value = value; }
};

class WESSAMIR_API CDatabaseColumnFloat : public CDatabaseColumnWithValue<float> {
public:
  CDatabaseColumnFloat(const CString& name, const CString& op = EQUALS) : CDatabaseColumnWithValue(name, op) {}
  void ReadValue(db::ado::RecordsetPtr* recordset) override;
  // Six significant digits ("%g"); a value that is not finite is NULL, so a
  // statement carrying it still runs and a condition on it matches nothing.
  CString ValueAsSql() const override;
  // ±infinity is stored as the largest finite float of its sign.
  float operator=(float value);
};

class WESSAMIR_API CDatabaseColumnString : public CDatabaseColumnWithValue<CString> {
public:
  static constexpr int kBufferLength = 255;

  CDatabaseColumnString(const CString& name, const CString& op = EQUALS) : CDatabaseColumnWithValue(name, op) {}
  // Values read are cut to the buffer's 255 characters.
  void ReadValue(db::ado::RecordsetPtr* recordset) override;
  CString WhereExpression(const CString& op) const override;
  using CDatabaseColumn::WhereExpression;
  // N'…' with every quote doubled.
  CString ValueAsSql() const override;
  // m_value keeps the whole text, the buffer its first 255 characters.
  const CString& operator=(const CString& value);
  const CString& operator=(const wchar_t* value);
  const wchar_t* Buffer() const { return m_buffer; }

private:
  void Fill(const wchar_t* text);

  wchar_t m_buffer[kBufferLength + 1] = {};
};

class WESSAMIR_API CDatabaseColumnTime : public CDatabaseColumnWithValue<CTime> {
public:
  CDatabaseColumnTime(const CString& name, const CString& op = EQUALS) : CDatabaseColumnWithValue(name, op) {}
  // A value that is no date (NULL included) keeps the old one; a date
  // before 1970 or after 3000 gives time 0.
  void ReadValue(db::ado::RecordsetPtr* recordset) override;
  // '2024-05-15T10:15:00' in local time.
  CString ValueAsSql() const override;
  const CTime& operator=(const CTime& value) { return m_value = value; }
};
