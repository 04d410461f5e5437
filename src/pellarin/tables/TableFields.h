// The field lists of keys and records: for each type, its values in the order
// of a table line, each with its letter (i u l L f d S) and the member it is
// bound to; the dump, the writer and the readers walk these lists. Also the
// texts of the values, the same in every locale.
#pragma once

#include "pellarin/tables/ParamKeys.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

namespace TableType {

// Whether a member of type M can carry a value of the letter: i a 32-bit int
// (or an enumeration of that size), l a long (32 bits here), u a 32-bit
// unsigned, L a 64-bit int, f a float, d a double, S a wide-text buffer.
template <char Letter, class M>
constexpr bool FieldFits() {
  if constexpr (Letter == 'i')
    return (std::is_same_v<M, int> || std::is_enum_v<M>) && sizeof(M) == 4;
  else if constexpr (Letter == 'l')
    return (std::is_same_v<M, long> || std::is_same_v<M, int>) && sizeof(M) == 4;
  else if constexpr (Letter == 'u')
    return std::is_integral_v<M> && std::is_unsigned_v<M> && sizeof(M) == 4;
  else if constexpr (Letter == 'L')
    return std::is_integral_v<M> && std::is_signed_v<M> && sizeof(M) == 8;
  else if constexpr (Letter == 'f')
    return std::is_same_v<M, float>;
  else if constexpr (Letter == 'd')
    return std::is_same_v<M, double>;
  else if constexpr (Letter == 'S')
    return std::is_array_v<M> && std::rank_v<M> == 1 && std::is_same_v<std::remove_extent_t<M>, wchar_t>;
  else
    return false;
}

// A member of the record.
template <char Letter, class C, class M>
struct MemberField {
  static constexpr char letter = Letter;
  M C::*member;

  template <class R>
  constexpr M& of(R& record) const { return record.*member; }
  template <class R>
  constexpr const M& of(const R& record) const { return record.*member; }
};

// One element of an array member, as the integer keys hold their elements.
template <char Letter, class C, class E, std::size_t N>
struct ElementField {
  static constexpr char letter = Letter;
  E (C::*member)[N];
  std::size_t index;

  template <class R>
  constexpr E& of(R& record) const { return (record.*member)[index]; }
  template <class R>
  constexpr const E& of(const R& record) const { return (record.*member)[index]; }
};

template <char Letter, class C, class M>
constexpr MemberField<Letter, C, M> field(M C::*member) {
  static_assert(FieldFits<Letter, M>(), "the member cannot hold a value of this letter");
  return {member};
}

template <char Letter, class C, class E, std::size_t N>
constexpr ElementField<Letter, C, E, N> field(E (C::*member)[N], std::size_t index) {
  static_assert(FieldFits<Letter, E>(), "the element cannot hold a value of this letter");
  if (index >= N)
    throw "field index beyond the array";  // the lists are constants: this stops the build
  return {member, index};
}

// The field list of a key or record type, in line order:
//   template <> struct TableType::Fields<QVExample> {
//     static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVExample::id),
//                                                  TableType::field<'S'>(&QVExample::text));
//   };
// Members that no line holds are left out of the list.
template <class T>
struct Fields;

// Calls visit(field, value) for every field of the list of T, in line order.
template <class T, class Visit>
constexpr void ForEachField(T& value, Visit&& visit) {
  std::apply([&](const auto&... fields) { (visit(fields, fields.of(value)), ...); },
             Fields<std::remove_const_t<T>>::list);
}

// Six significant digits in general notation, trailing zeros removed, a
// two-digit exponent at least, "-0" for negative zero, always '.'.
PELLARIN_API void AppendNumber(std::wstring& text, double value);

template <class Integer>
void AppendInteger(std::wstring& text, Integer value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

template <class M>
constexpr auto IntegerOf(M value) {
  if constexpr (std::is_enum_v<M>)
    return static_cast<std::underlying_type_t<M>>(value);
  else
    return value;
}

// One value in the form its letter gives; a text up to its terminator.
template <char Letter, class M>
void AppendValue(std::wstring& text, const M& value) {
  if constexpr (Letter == 'S') {
    std::size_t length = 0;
    while (length < std::extent_v<M> && value[length] != L'\0')
      ++length;
    text.append(value, length);
  } else if constexpr (Letter == 'f' || Letter == 'd') {
    AppendNumber(text, static_cast<double>(value));
  } else if constexpr (Letter == 'u') {
    AppendInteger(text, static_cast<std::uint32_t>(IntegerOf(value)));
  } else if constexpr (Letter == 'L') {
    AppendInteger(text, static_cast<std::int64_t>(value));
  } else {
    AppendInteger(text, static_cast<std::int32_t>(IntegerOf(value)));
  }
}

// The values of the list, separated by single blanks; an empty text adds
// nothing, so its neighbours are then two blanks apart.
template <class T>
void AppendFields(std::wstring& text, const T& value) {
  bool first = true;
  ForEachField(value, [&](const auto& field, const auto& member) {
    if (!first)
      text += L' ';
    first = false;
    AppendValue<std::decay_t<decltype(field)>::letter>(text, member);
  });
}

}  // namespace TableType

// The keys: every element in its order.
template <>
struct TableType::Fields<QIdx1> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QIdx1::idx, 0));
};

template <>
struct TableType::Fields<QIdx2> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QIdx2::idx, 0), TableType::field<'i'>(&QIdx2::idx, 1));
};

template <>
struct TableType::Fields<QIdx3> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QIdx3::idx, 0), TableType::field<'i'>(&QIdx3::idx, 1),
                      TableType::field<'i'>(&QIdx3::idx, 2));
};

template <>
struct TableType::Fields<QIdx4> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QIdx4::idx, 0), TableType::field<'i'>(&QIdx4::idx, 1),
                      TableType::field<'i'>(&QIdx4::idx, 2), TableType::field<'i'>(&QIdx4::idx, 3));
};

template <>
struct TableType::Fields<QIdx5> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QIdx5::idx, 0), TableType::field<'i'>(&QIdx5::idx, 1),
                      TableType::field<'i'>(&QIdx5::idx, 2), TableType::field<'i'>(&QIdx5::idx, 3),
                      TableType::field<'i'>(&QIdx5::idx, 4));
};

template <>
struct TableType::Fields<QIdx6> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QIdx6::idx, 0), TableType::field<'i'>(&QIdx6::idx, 1),
                      TableType::field<'i'>(&QIdx6::idx, 2), TableType::field<'i'>(&QIdx6::idx, 3),
                      TableType::field<'i'>(&QIdx6::idx, 4), TableType::field<'i'>(&QIdx6::idx, 5));
};

// Mode, instrument, channel, location, parameter, application signal.
template <>
struct TableType::Fields<QClavis> {
  static constexpr auto list = TableType::Fields<QIdx6>::list;
};

template <>
struct TableType::Fields<QIdxIF> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QIdxIF::idx), TableType::field<'f'>(&QIdxIF::value));
};

template <>
struct TableType::Fields<QIdxName> {
  static constexpr auto list = std::make_tuple(TableType::field<'S'>(&QIdxName::name));
};
