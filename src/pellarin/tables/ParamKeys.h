// The keys of the parameter database and the root of its records. Every table
// of the parameter store is sorted by one of these keys; the evaluation,
// archive and database libraries compile these same definitions into
// themselves, so the header holds everything and exports nothing.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>

// Root of every parameter key and record: keys and records are plain values
// that can be destroyed through a pointer to this base.
class QValueBase {
public:
  QValueBase() = default;
  QValueBase(const QValueBase&) = default;
  QValueBase& operator=(const QValueBase&) = default;
  virtual ~QValueBase() = default;
};

namespace QIdxOrder {

// Element by element as signed numbers; the first element that differs decides.
template <std::size_t N>
constexpr bool Less(const int (&a)[N], const int (&b)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (a[i] != b[i])
      return a[i] < b[i];
  }
  return false;
}

template <std::size_t N>
constexpr bool Equal(const int (&a)[N], const int (&b)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (a[i] != b[i])
      return false;
  }
  return true;
}

}  // namespace QIdxOrder

// In every integer element -1 means "not set"; the orderings treat it as an
// ordinary number, so it sorts before 0.
class QIdx1 : public QValueBase {
public:
  QIdx1() = default;
  explicit QIdx1(int id) : idx{id} {}

  bool operator<(const QIdx1& other) const { return QIdxOrder::Less(idx, other.idx); }
  bool operator==(const QIdx1& other) const { return QIdxOrder::Equal(idx, other.idx); }

  int idx[1] = {-1};
};

class QIdx2 : public QValueBase {
public:
  QIdx2() = default;
  QIdx2(int a, int b) : idx{a, b} {}

  bool operator<(const QIdx2& other) const { return QIdxOrder::Less(idx, other.idx); }
  bool operator==(const QIdx2& other) const { return QIdxOrder::Equal(idx, other.idx); }

  int idx[2] = {-1, -1};
};

class QIdx3 : public QValueBase {
public:
  QIdx3() = default;
  QIdx3(int a, int b, int c) : idx{a, b, c} {}

  bool operator<(const QIdx3& other) const { return QIdxOrder::Less(idx, other.idx); }
  bool operator==(const QIdx3& other) const { return QIdxOrder::Equal(idx, other.idx); }

  int idx[3] = {-1, -1, -1};
};

class QIdx4 : public QValueBase {
public:
  QIdx4() = default;
  QIdx4(int a, int b, int c, int d) : idx{a, b, c, d} {}

  bool operator<(const QIdx4& other) const { return QIdxOrder::Less(idx, other.idx); }
  bool operator==(const QIdx4& other) const { return QIdxOrder::Equal(idx, other.idx); }

  int idx[4] = {-1, -1, -1, -1};
};

class QIdx5 : public QValueBase {
public:
  QIdx5() = default;
  QIdx5(int a, int b, int c, int d, int e) : idx{a, b, c, d, e} {}

  bool operator<(const QIdx5& other) const { return QIdxOrder::Less(idx, other.idx); }
  bool operator==(const QIdx5& other) const { return QIdxOrder::Equal(idx, other.idx); }

  int idx[5] = {-1, -1, -1, -1, -1};
};

class QIdx6 : public QValueBase {
public:
  QIdx6() = default;
  QIdx6(int a, int b, int c, int d, int e, int f) : idx{a, b, c, d, e, f} {}

  bool operator<(const QIdx6& other) const { return QIdxOrder::Less(idx, other.idx); }
  bool operator==(const QIdx6& other) const { return QIdxOrder::Equal(idx, other.idx); }

  int idx[6] = {-1, -1, -1, -1, -1, -1};
};

// The parameter key of limits, learn and store parameters and evaluation
// values: the six elements of a measured-quantity key, named.
class QClavis : public QIdx6 {
public:
  QClavis() = default;
  QClavis(int mode, int instrument, int channel, int location, int parameter, int applicationSignal)
      : QIdx6(mode, instrument, channel, location, parameter, applicationSignal) {}

  int Mode() const { return idx[0]; }
  void Mode(int value) { idx[0] = value; }
  int Instrument() const { return idx[1]; }
  void Instrument(int value) { idx[1] = value; }
  int Channel() const { return idx[2]; }
  void Channel(int value) { idx[2] = value; }
  int Location() const { return idx[3]; }
  void Location(int value) { idx[3] = value; }
  int Parameter() const { return idx[4]; }
  void Parameter(int value) { idx[4] = value; }
  int ApplicationSignal() const { return idx[5]; }
  void ApplicationSignal(int value) { idx[5] = value; }
};

// The six elements in their order, separated by one blank.
inline std::wostream& operator<<(std::wostream& stream, const QClavis& key) {
  for (int i = 0; i < 6; ++i) {
    if (i > 0)
      stream << L' ';
    stream << key.idx[i];
  }
  return stream;
}

// An integer and a float (polygon id and x of the polygon values).
class QIdxIF : public QValueBase {
public:
  QIdxIF() = default;
  QIdxIF(int id, float x) : idx(id), value(x) {}

  // A float that is not a number sorts after every number and equals every
  // other such float, so the ordering stays a strict weak ordering.
  bool operator<(const QIdxIF& other) const {
    if (idx != other.idx)
      return idx < other.idx;
    if (std::isnan(value))
      return false;
    return std::isnan(other.value) || value < other.value;
  }
  bool operator==(const QIdxIF& other) const {
    return idx == other.idx &&
           (value == other.value || (std::isnan(value) && std::isnan(other.value)));
  }

  int idx = -1;
  float value = 0.0f;
};

// A name of at most 199 characters in a buffer of 200 with its terminator.
class QIdxName : public QValueBase {
public:
  static constexpr std::size_t capacity = 200;

  QIdxName() = default;
  // Longer texts are cut to 199 characters.
  explicit QIdxName(const wchar_t* text) {
    std::size_t i = 0;
    if (text) {
      for (; i + 1 < capacity && text[i]; ++i)
        name[i] = text[i];
    }
    name[i] = L'\0';
  }

  // Code unit by code unit as unsigned 16-bit numbers up to the terminator,
  // whatever the locale: upper case before lower case, a prefix first.
  bool operator<(const QIdxName& other) const {
    for (std::size_t i = 0; i < capacity; ++i) {
      const auto a = static_cast<std::uint16_t>(name[i]);
      const auto b = static_cast<std::uint16_t>(other.name[i]);
      if (a != b)
        return a < b;
      if (a == 0)
        return false;
    }
    return false;
  }
  bool operator==(const QIdxName& other) const {
    for (std::size_t i = 0; i < capacity; ++i) {
      if (name[i] != other.name[i])
        return false;
      if (name[i] == L'\0')
        return true;
    }
    return true;
  }

  wchar_t name[capacity] = {};
};

// Type, bench, then the six elements of a QClavis in their order.
class QIdx8 : public QValueBase {
public:
  QIdx8() = default;
  QIdx8(int type, int bench, int mode, int instrument, int channel, int location, int parameter,
        int applicationSignal)
      : idx{type, bench, mode, instrument, channel, location, parameter, applicationSignal} {}

  bool operator<(const QIdx8& other) const { return QIdxOrder::Less(idx, other.idx); }
  bool operator==(const QIdx8& other) const { return QIdxOrder::Equal(idx, other.idx); }

  int Type() const { return idx[0]; }
  void Type(int value) { idx[0] = value; }
  int Bench() const { return idx[1]; }
  void Bench(int value) { idx[1] = value; }
  // The six clavis elements as one array, in clavis order.
  const int* Clavis() const { return idx + 2; }
  int* Clavis() { return idx + 2; }

  int idx[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
