// The key and value groups of the evaluation's file tables: each record type
// written and read field by field as raw little-endian bytes, its value
// record version, and its text in a table dump.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <ostream>
#include <tuple>
#include <type_traits>

#include "pellarin/tables/ParamKeys.h"
#include "pellarin/tables/TableFields.h"
#include "tobrekk/learn/LearnItems.h"
#include "tobrekk/stores/HistoryKeys.h"
#include "tobrekk/values/Matrix.h"
#include "tobrekk/values/StoreSValue.h"
#include "tobrekk/values/TrackItem.h"
#include "tobrekk/values/ValueFile.h"

// The key of a learned track point: the track key and the position (the
// 64-bit cell of the point).
class S1int1int64 : public QValueBase {
public:
  S1int1int64() = default;
  S1int1int64(std::int32_t trackKey, std::int64_t position) : i1(trackKey), l1(position) {}

  bool operator<(const S1int1int64& other) const { return i1 < other.i1 || (i1 == other.i1 && l1 < other.l1); }
  bool operator==(const S1int1int64& other) const { return i1 == other.i1 && l1 == other.l1; }

  std::int32_t i1 = 0;
  std::int64_t l1 = 0;
};

namespace TobrekkTableRecords {

// What a value reader needs of the table: the header's value record version
// and when reading began (the learn time of records that carry none).
struct SReadContext {
  std::uint32_t valueVersion;
  std::int64_t started;
};

// An empty value for a reader to fill: learned items take the reading's
// start as their learn times rather than asking the clock each.
template <class V>
struct Blank {
  static V Make(const SReadContext&) { return V(); }
};
template <class V>
  requires std::is_base_of_v<TobrekkLearnItemBaseKernel, V>
struct Blank<V> {
  static V Make(const SReadContext& context) { return V(TobrekkLearnItemBaseKernel::SAt{context.started}); }
};

// The value record version each value type is written with.
template <class V>
struct Version;
template <>
struct Version<QIdx1> {
  static constexpr std::uint32_t value = 1;
};
template <>
struct Version<TobrekkStoreSValue> {
  static constexpr std::uint32_t value = 1;
};
template <>
struct Version<TobrekkLearnSValue> {
  static constexpr std::uint32_t value = 2;
};
template <>
struct Version<TobrekkLearnCurve> {
  static constexpr std::uint32_t value = 2;
};
template <>
struct Version<QLearnMatrix> {
  static constexpr std::uint32_t value = 2;
};

// Key groups.
TOBREKK_API void Write(CValueFileWriter& writer, const QIdx1& key);
TOBREKK_API void Write(CValueFileWriter& writer, const QClavis& key);
TOBREKK_API void Write(CValueFileWriter& writer, const QIdx7& key);
TOBREKK_API void Write(CValueFileWriter& writer, const S1int1int64& key);
TOBREKK_API bool Read(CValueFileReader& reader, QIdx1& key);
TOBREKK_API bool Read(CValueFileReader& reader, QClavis& key);
TOBREKK_API bool Read(CValueFileReader& reader, QIdx7& key);
TOBREKK_API bool Read(CValueFileReader& reader, S1int1int64& key);

// Value groups. A reader refuses a version it does not know before it
// reads a byte.
TOBREKK_API void WriteValue(CValueFileWriter& writer, const QIdx1& value);
TOBREKK_API void WriteValue(CValueFileWriter& writer, const TobrekkStoreSValue& value);
TOBREKK_API void WriteValue(CValueFileWriter& writer, const TobrekkLearnSValue& value);
// The counters, a flag, and when it is 1 the blocks of the mean and of the
// mean square.
TOBREKK_API void WriteValue(CValueFileWriter& writer, const TobrekkLearnCurve& value);
TOBREKK_API void WriteValue(CValueFileWriter& writer, const QLearnMatrix& value);
TOBREKK_API bool ReadValue(CValueFileReader& reader, QIdx1& value, const SReadContext& context);
TOBREKK_API bool ReadValue(CValueFileReader& reader, TobrekkStoreSValue& value, const SReadContext& context);
TOBREKK_API bool ReadValue(CValueFileReader& reader, TobrekkLearnSValue& value, const SReadContext& context);
TOBREKK_API bool ReadValue(CValueFileReader& reader, TobrekkLearnCurve& value, const SReadContext& context);
TOBREKK_API bool ReadValue(CValueFileReader& reader, QLearnMatrix& value, const SReadContext& context);

// Reads into a value that Blank just made and that the caller drops when the
// read fails: the learned curves and matrices may then be left partly read,
// which spares them a second blank value per record.
template <class V>
bool ReadFresh(CValueFileReader& reader, V& value, const SReadContext& context) {
  return ReadValue(reader, value, context);
}
TOBREKK_API bool ReadFresh(CValueFileReader& reader, TobrekkLearnCurve& value, const SReadContext& context);
TOBREKK_API bool ReadFresh(CValueFileReader& reader, QLearnMatrix& value, const SReadContext& context);

// Dump texts: the fields separated by single blanks, numbers as a wide
// stream writes them by default.
TOBREKK_API void Text(std::wostream& out, const QIdx1& key);
TOBREKK_API void Text(std::wostream& out, const QClavis& key);
TOBREKK_API void Text(std::wostream& out, const QIdx7& key);
TOBREKK_API void Text(std::wostream& out, const S1int1int64& key);
TOBREKK_API void Text(std::wostream& out, const TobrekkStoreSValue& value);
TOBREKK_API void Text(std::wostream& out, const TobrekkLearnSValue& value);
// The five counters of a learned curve or matrix.
TOBREKK_API void Text(std::wostream& out, const TobrekkLearnItemBaseKernel& value);

}  // namespace TobrekkTableRecords

// The same fields as lines of the parameter tables (the framework's own
// dump and sea lines).
template <>
struct TableType::Fields<QIdx7> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QIdx7::idx, 0), TableType::field<'i'>(&QIdx7::idx, 1),
                      TableType::field<'i'>(&QIdx7::idx, 2), TableType::field<'i'>(&QIdx7::idx, 3),
                      TableType::field<'i'>(&QIdx7::idx, 4), TableType::field<'i'>(&QIdx7::idx, 5),
                      TableType::field<'i'>(&QIdx7::idx, 6));
};

template <>
struct TableType::Fields<TobrekkTrackHistoryKey> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&TobrekkTrackHistoryKey::idx, 0),
                                               TableType::field<'i'>(&TobrekkTrackHistoryKey::idx, 1));
};

template <>
struct TableType::Fields<S1int1int64> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&S1int1int64::i1), TableType::field<'L'>(&S1int1int64::l1));
};

template <>
struct TableType::Fields<TobrekkStoreSValue> {
  using S = TobrekkStoreSValue;
  static constexpr auto list =
      std::make_tuple(TableType::field<'f'>(&S::m_value), TableType::field<'f'>(&S::m_position),
                      TableType::field<'i'>(&S::m_limitType), TableType::field<'i'>(&S::m_reserved),
                      TableType::field<'f'>(&S::m_limit), TableType::field<'f'>(&S::m_average));
};

// The learned curves and matrices by their five counters.
template <class V>
struct TableType::Fields<TobrekkLearnAggregatBase<V>> {
  using S = TobrekkLearnAggregatBase<V>;
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&S::m_toLearn), TableType::field<'u'>(&S::m_count), TableType::field<'i'>(&S::m_learning),
      TableType::field<'L'>(&S::m_firstLearnTime), TableType::field<'L'>(&S::m_lastLearnTime));
};
template <>
struct TableType::Fields<TobrekkLearnCurve> : TableType::Fields<TobrekkLearnAggregatBase<TobrekkSigCurve>> {};
template <>
struct TableType::Fields<QLearnMatrix> : TableType::Fields<TobrekkLearnAggregatBase<QMatrix>> {};

// The tables without a file form show a limit matrix by its limit state and
// a track by its reserved field.
template <>
struct TableType::Fields<QLimitMatrix> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QLimitMatrix::m_state));
};

template <class T>
struct TableType::Fields<QValueStoreTrackItem<T>> {
  static constexpr auto list = std::make_tuple(TableType::field<'u'>(&QValueStoreTrackItem<T>::m_reserved));
};

template <>
struct TableType::Fields<TobrekkLearnSValue> {
  using S = TobrekkLearnSValue;
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&S::m_toLearn), TableType::field<'u'>(&S::m_count), TableType::field<'i'>(&S::m_learning),
      TableType::field<'L'>(&S::m_firstLearnTime), TableType::field<'L'>(&S::m_lastLearnTime),
      TableType::field<'f'>(&S::m_mean), TableType::field<'f'>(&S::m_squareMean));
};
