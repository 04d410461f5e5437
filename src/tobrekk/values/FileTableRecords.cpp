/*
 * Turns table keys and values into packed binary records and back, and into text with blanks
 * between the fields. The records carry no field tags, so each reader must take the fields in the
 * order and width its writer gave them. For values, the version in the read context decides which
 * layout is expected, and an unknown one is refused before anything is read. Learned curves and
 * matrices have two ways in: ReadValue goes through a temporary item, ReadFresh reads straight
 * into the target. After a false the reader is not set back here.
 */
#include "tobrekk/values/FileTableRecords.h"

#include <cstring>
#include <tuple>

namespace TobrekkTableRecords {

namespace {

// The parameter is a reference to the array, so sizeof covers all N numbers, 24 bytes for N = 6; a
// pointer parameter would give the pointer's size.
template <std::size_t N>
void WriteInts(CValueFileWriter& writer, const int (&idx)[N]) {
  writer.Write(idx, sizeof idx);
}

// All or nothing: a short group leaves the key as it was.
template <std::size_t N>
bool ReadInts(CValueFileReader& reader, int (&idx)[N]) {
  const unsigned char* bytes = reader.Next(sizeof idx);
  if (!bytes)
    return false;
  // Copied rather than cast, as the bytes in the buffer need not be aligned for int.
  std::memcpy(idx, bytes, sizeof idx);
  return true;
}

template <std::size_t N>
void TextInts(std::wostream& out, const int (&idx)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (i)
      out << L' ';
    out << idx[i];
  }
}

}  // namespace

void Write(CValueFileWriter& writer, const QIdx1& key) { WriteInts(writer, key.idx); }
void Write(CValueFileWriter& writer, const QClavis& key) { WriteInts(writer, key.idx); }
void Write(CValueFileWriter& writer, const QIdx7& key) { WriteInts(writer, key.idx); }

// Written field by field, as the struct as a whole could carry padding between the 4-byte and the
// 8-byte number. The record is 12 bytes.
void Write(CValueFileWriter& writer, const S1int1int64& key) {
  writer.Value(key.i1);
  writer.Value(key.l1);
}

bool Read(CValueFileReader& reader, QIdx1& key) { return ReadInts(reader, key.idx); }
bool Read(CValueFileReader& reader, QClavis& key) { return ReadInts(reader, key.idx); }
bool Read(CValueFileReader& reader, QIdx7& key) { return ReadInts(reader, key.idx); }

bool Read(CValueFileReader& reader, S1int1int64& key) {
  // Both fields are asked for in one piece, so a short record leaves the key as it was, never with
  // a new i1 and an old l1.
  const unsigned char* bytes = reader.Next(sizeof(std::int32_t) + sizeof(std::int64_t));
  if (!bytes)
    return false;
  std::memcpy(&key.i1, bytes, sizeof key.i1);
  std::memcpy(&key.l1, bytes + sizeof key.i1, sizeof key.l1);
  return true;
}

void WriteValue(CValueFileWriter& writer, const QIdx1& value) { WriteInts(writer, value.idx); }

bool ReadValue(CValueFileReader& reader, QIdx1& value, const SReadContext& context) {
  return context.valueVersion == Version<QIdx1>::value && ReadInts(reader, value.idx);
}

void WriteValue(CValueFileWriter& writer, const TobrekkStoreSValue& value) {
  writer.Value(value.Value());
  writer.Value(value.Position());
  // The cast fixes the width in the file at 4 bytes, whatever type the enum has.
  writer.Value(static_cast<std::int32_t>(value.LimitType()));
  writer.Value(value.Reserved());
  writer.Value(value.Limit());
  writer.Value(value.Average());
}

// The reserved field is read past: the stored value keeps it 0.
bool ReadValue(CValueFileReader& reader, TobrekkStoreSValue& value, const SReadContext& context) {
  if (context.valueVersion != Version<TobrekkStoreSValue>::value)
    return false;
  float v = 0.0f;
  float position = 0.0f;
  std::int32_t type = 0;
  std::int32_t reserved = 0;
  float limit = 0.0f;
  float average = 0.0f;
  // The reads run in file order and stop at the first that fails. They fill locals, so the value
  // changes only once all six fields are there.
  if (!reader.Value(v) || !reader.Value(position) || !reader.Value(type) || !reader.Value(reserved) ||
      !reader.Value(limit) || !reader.Value(average))
    return false;
  value.Value() = v;
  value.Position() = position;
  value.LimitType() = static_cast<TobrekkStoreSValue::limit_type_t>(type);
  value.Limit() = limit;
  value.Average() = average;
  return true;
}

void WriteValue(CValueFileWriter& writer, const TobrekkLearnSValue& value) {
  // The comma fold runs from left to right, so the order of tuple() is the order in the file. It
  // must stay the order in which ReadValue takes the fields.
  std::apply([&](const auto&... field) { (writer.Value(field), ...); }, value.tuple());
}

namespace {

// Takes the next field from packed little-endian bytes.
template <class T>
void Take(const unsigned char*& bytes, T& field) {
  // The type of the field sets how far the position moves, so the types of the caller's locals are
  // part of the record's layout.
  std::memcpy(&field, bytes, sizeof(T));
  bytes += sizeof(T);
}

}  // namespace

// Version 2 is the seven fields; version 1 had no learn times, which then
// become the moment the table began to be read. Other versions are unknown.
// Each record is taken from the reader's buffer in one piece (tables hold
// tens of thousands of them).
bool ReadValue(CValueFileReader& reader, TobrekkLearnSValue& value, const SReadContext& context) {
  if (context.valueVersion != 1 && context.valueVersion != 2)
    return false;
  const bool times = context.valueVersion == 2;
  // Three 4-byte counters, two 8-byte times and two floats make 12 + 16 + 8 = 36 bytes; without
  // the times it is 20. The Take calls below check no bounds, so these sizes must equal what they
  // consume.
  const unsigned char* at = reader.Next(times ? 36 : 20);
  if (!at)
    return false;
  std::int32_t toLearn = 0;
  std::uint32_t count = 0;
  std::int32_t learning = 0;
  // Preset for version 1, where the two Take calls for the times are skipped.
  std::int64_t first = context.started;
  std::int64_t last = context.started;
  float mean = 0.0f;
  float squareMean = 0.0f;
  Take(at, toLearn);
  Take(at, count);
  Take(at, learning);
  if (times) {
    Take(at, first);
    Take(at, last);
  }
  Take(at, mean);
  Take(at, squareMean);
  value.ToLearn() = toLearn;
  value.Count() = count;
  value.Learning() = learning;
  value.FirstLearnTime() = first;
  value.LastLearnTime() = last;
  value.Mean() = mean;
  value.SquareMean() = squareMean;
  return true;
}

namespace {

// The counters of a learned curve or matrix: five fields from version 2
// on, three before (the learn times then become the reading's start).
bool ReadCounters(CValueFileReader& reader, TobrekkLearnItemBaseKernel& item, const SReadContext& context) {
  if (context.valueVersion != 1 && context.valueVersion != 2)
    return false;
  if (!reader.Value(item.ToLearn()) || !reader.Value(item.Count()) || !reader.Value(item.Learning()))
    return false;
  // A version 1 record goes straight from the learning field to what follows the counters, so no
  // bytes may be read for the times here.
  if (context.valueVersion == 1) {
    item.FirstLearnTime() = context.started;
    item.LastLearnTime() = context.started;
    return true;
  }
  return reader.Value(item.FirstLearnTime()) && reader.Value(item.LastLearnTime());
}

// Writes the five-field form, which is the layout of version 2.
void WriteCounters(CValueFileWriter& writer, const TobrekkLearnItemBaseKernel& item) {
  writer.Value(item.ToLearn());
  writer.Value(item.Count());
  writer.Value(item.Learning());
  writer.Value(item.FirstLearnTime());
  writer.Value(item.LastLearnTime());
}

// The counters, the flag (1 when the item holds its mean and mean square)
// and then both blocks.
template <class Item>
void WriteAggregate(CValueFileWriter& writer, const Item& item, bool present) {
  WriteCounters(writer, item);
  writer.Value(std::uint32_t{present ? 1u : 0u});
  if (present) {
    item.Average().WriteBlock(writer);
    item.SqAverage().WriteBlock(writer);
  }
}

// A flag other than 0 and 1 was never written; two blocks that do not go
// together (fit) fail the record. Reads straight into the item, which a
// failure leaves partly read.
template <class Item, class Fit>
bool ReadAggregateInto(CValueFileReader& reader, Item& item, const SReadContext& context, Fit fit) {
  std::uint32_t flag = 0;
  if (!ReadCounters(reader, item, context) || !reader.Value(flag) || flag > 1)
    return false;
  // Mean first, then mean square, as WriteAggregate puts them; the fit is tested only when both
  // blocks were read. With flag 0 the item's averages are not touched, so the item has to come in
  // blank or it keeps its old ones.
  return flag == 0 || (item.Average().ReadBlock(reader) && item.SqAverage().ReadBlock(reader) &&
                       fit(item.Average(), item.SqAverage()));
}

template <class Item, class Fit>
bool ReadAggregate(CValueFileReader& reader, Item& item, const SReadContext& context, Fit fit) {
  // Reading into a blank item keeps the caller's item whole on failure. On success with flag 0 it
  // also replaces the old averages by those of the blank.
  Item read = Blank<Item>::Make(context);
  if (!ReadAggregateInto(reader, read, context, fit))
    return false;
  item = std::move(read);
  return true;
}

// Two empty curves do not fit, although their sizes are equal: the writer sets the flag only when
// both hold samples.
bool CurvesFit(const TobrekkSigCurve& mean, const TobrekkSigCurve& square) {
  return mean.size() == square.size() && mean.size() != 0;
}

bool MatricesFit(const QMatrix& mean, const QMatrix& square) { return mean.FitTogether(square); }

}  // namespace

void WriteValue(CValueFileWriter& writer, const TobrekkLearnCurve& value) {
  // If one curve is empty, neither is written: a mean of 512 samples beside an empty square gives
  // flag 0, and only the counters are kept.
  WriteAggregate(writer, value, value.Average().size() && value.SqAverage().size());
}

// Both curves hold as many samples, at least one.
bool ReadValue(CValueFileReader& reader, TobrekkLearnCurve& value, const SReadContext& context) {
  return ReadAggregate(reader, value, context, CurvesFit);
}

// The target must be blank and must be dropped on false, as the counters or the first curve may
// already have been overwritten. In return it saves the temporary item and the move.
bool ReadFresh(CValueFileReader& reader, TobrekkLearnCurve& value, const SReadContext& context) {
  return ReadAggregateInto(reader, value, context, CurvesFit);
}

void WriteValue(CValueFileWriter& writer, const QLearnMatrix& value) {
  // The mean alone decides the flag, and the square is written along with it, so both have to be
  // filled together; reading accepts the pair only if FitTogether agrees.
  WriteAggregate(writer, value, value.Average().elements() != 0);
}

bool ReadValue(CValueFileReader& reader, QLearnMatrix& value, const SReadContext& context) {
  return ReadAggregate(reader, value, context, MatricesFit);
}

bool ReadFresh(CValueFileReader& reader, QLearnMatrix& value, const SReadContext& context) {
  return ReadAggregateInto(reader, value, context, MatricesFit);
}

// Takes the common base, so a learned curve or matrix passed here shows its five counters and none
// of its samples.
void Text(std::wostream& out, const TobrekkLearnItemBaseKernel& value) {
  out << value.ToLearn() << L' ' << value.Count() << L' ' << value.Learning() << L' ' << value.FirstLearnTime()
      << L' ' << value.LastLearnTime();
}

void Text(std::wostream& out, const QIdx1& key) { TextInts(out, key.idx); }
void Text(std::wostream& out, const QClavis& key) { TextInts(out, key.idx); }
void Text(std::wostream& out, const QIdx7& key) { TextInts(out, key.idx); }
void Text(std::wostream& out, const S1int1int64& key) { out << key.i1 << L' ' << key.l1; }

// Gives the six fields in the order of the binary record, the limit type as its number.
void Text(std::wostream& out, const TobrekkStoreSValue& value) {
  out << value.Value() << L' ' << value.Position() << L' ' << static_cast<std::int32_t>(value.LimitType()) << L' '
      << value.Reserved() << L' ' << value.Limit() << L' ' << value.Average();
}

// The same order as the version 2 record: counters, times, then mean and mean square.
void Text(std::wostream& out, const TobrekkLearnSValue& value) {
  out << value.ToLearn() << L' ' << value.Count() << L' ' << value.Learning() << L' ' << value.FirstLearnTime()
      << L' ' << value.LastLearnTime() << L' ' << value.Mean() << L' ' << value.SquareMean();
}

}  // namespace TobrekkTableRecords
