// JSON values: null, booleans, numbers, strings, arrays and objects, parsed
// from and serialized to compact text. Object fields are kept sorted by name.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace utility {
using string_t = std::wstring;
}

namespace web::json {

class json_exception : public std::exception {
public:
  explicit json_exception(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }

private:
  std::string m_message;
};

class value {
public:
  enum value_type { Number, Boolean, String, Object, Array, Null };

  value() = default;  // null

  static value null() { return value(); }
  static value number(double number);
  static value number(std::int32_t number);
  static value number(std::uint32_t number);
  static value number(std::int64_t number);
  static value number(std::uint64_t number);

  // Throws json_exception with line and column of the first fault.
  static value parse(const utility::string_t& text);
  utility::string_t serialize() const;

  value_type type() const { return m_type; }
  bool is_null() const { return m_type == Null; }
  bool is_boolean() const { return m_type == Boolean; }
  bool is_number() const { return m_type == Number; }
  bool is_string() const { return m_type == String; }
  bool is_array() const { return m_type == Array; }
  bool is_object() const { return m_type == Object; }

  // False for every value that is not an object.
  bool has_field(const utility::string_t& key) const;
  // Throws json_exception when this is no object or has no such field.
  value& at(const utility::string_t& key);
  const value& at(const utility::string_t& key) const;

private:
  enum number_kind { Signed, Unsigned, Double };
  class parser;

  void serialize(utility::string_t& out) const;
  size_t field_index(const utility::string_t& key) const;

  value_type m_type = Null;
  number_kind m_numberKind = Signed;
  std::int64_t m_signed = 0;
  std::uint64_t m_unsigned = 0;
  double m_double = 0.0;
  bool m_boolean = false;
  utility::string_t m_string;
  // Elements of an array, or the field values of an object (names alongside).
  std::vector<value> m_elements;
  std::vector<utility::string_t> m_names;
};

}  // namespace web::json
