// Failures of the layer as HRESULTs with a COM error object (description with
// SQLSTATE and driver text, source naming the driver), and the parameters a
// statement binds to its "?" marks.
#pragma once

#include "db/core/DbBase.h"

namespace db {

// The HRESULT a driver's SQLSTATE and text stand for.
DB_API HRESULT HResultOfSqlState(const std::wstring& sqlState, const std::wstring& text);

// Sets the calling thread's error object (replacing any earlier one) and
// returns the failure.
DB_API HRESULT RaiseError(HRESULT failure, const std::wstring& description, const std::wstring& source);

// One value bound to a "?" of a statement, in the types callers bind.
struct DB_API CDbParameter {
  enum class Kind { Int32, Int64, Float, Text, Timestamp, Binary };
  Kind kind = Kind::Int32;
  bool output = false;  // the driver writes the value back after execution
  bool input = true;    // false for an output-only value (a function's result)
  bool null = false;
  std::int32_t int32 = 0;
  std::int64_t int64 = 0;
  double real = 0;
  std::wstring text;
  DBTIMESTAMP timestamp{};
  std::vector<std::uint8_t> bytes;
  // What the statement log shows before the value: the name, type, direction
  // and size a caller of the ADO road gave the parameter (empty otherwise).
  std::wstring signature;

  static CDbParameter Int(std::int32_t value);
  static CDbParameter BigInt(std::int64_t value);
  static CDbParameter Null(Kind kind);
  // A value only the statement gives (such as "?" in "{? = call f(?)}").
  static CDbParameter Output(Kind kind);
  static CDbParameter Float(double value);
  static CDbParameter Text(const std::wstring& value);
  static CDbParameter Timestamp(const DBTIMESTAMP& value);
  static CDbParameter Binary(const void* data, std::size_t size);

  // "int 5", "text 'a''b'" and so on, for the statement log.
  std::wstring Describe() const;
};

}  // namespace db
