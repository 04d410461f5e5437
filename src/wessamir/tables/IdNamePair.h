// The member kinds of the production database's attributes, with the column
// and id/name table of each; the id/name pair with its wildcard and pattern
// forms; the built-in value tables of the kinds without a database table;
// and the five pairs of one channel key with a list that the Application
// sea keeps.
#pragma once

#include <framework/FrameworkCore.h>

#include <list>

class CFakeTable;

class WESSAMIR_API CMember {
public:
  static CMember Type();
  static CMember BaseType();
  static CMember Bench();
  static CMember StoreModule();
  static CMember AdditionalKey();
  static CMember AdditionalValue();
  static CMember Result();
  static CMember TestKind();
  static CMember Mode();
  static CMember Any();
  static CMember Channel();
  static CMember Location();
  static CMember Instrument();
  static CMember Parameter();
  static CMember ThisLast();
  static CMember Ordinal();
  static CMember Factory();

  static const CMember TYPE, BASE_TYPE, BENCH, STORE_MODULE, ADDITIONAL_KEY, ADDITIONAL_VALUE, RESULT, TEST_KIND,
      MODE, ANY, CHANNEL, LOCATION, INSTRUMENT, PARAMETER, THIS_LAST, ORDINAL, FACTORY;

  int Int() const { return m_value; }
  bool operator==(const CMember& other) const { return m_value == other.m_value; }
  bool operator!=(const CMember& other) const { return m_value != other.m_value; }
  bool operator<(const CMember& other) const { return m_value < other.m_value; }

  // The main-data or protocol-value column and the id/name table of the
  // kind; empty texts (after an assertion) for the kinds without them.
  const CString& GetColumnName() const;
  const CString& GetTableName() const;
  bool HasFakeTable() const;
  const CFakeTable& GetFakeTable() const;

private:
  explicit constexpr CMember(int value) : m_value(value) {}
  int m_value;
};

class WESSAMIR_API CIdNamePair {
public:
  static const int WILDCARD_ID;
  static const wchar_t WILDCARD_NAME[];
  static const int PATTERN_ID;

  CIdNamePair(int id, const CString& name, CMember member) : m_id(id), m_name(name), m_member(member) {}
  CIdNamePair(const CIdNamePair& other) = default;
  static CIdNamePair CreateWildcard(CMember member) { return CIdNamePair(WILDCARD_ID, WILDCARD_NAME, member); }
  static CIdNamePair CreatePattern(CMember member, const CString& pattern) {
    return CIdNamePair(PATTERN_ID, pattern, member);
  }

  int ID() const { return m_id; }
  const CString& Name() const { return m_name; }
  CMember Member() const { return m_member; }
  bool IsWildcard() const { return m_id == WILDCARD_ID; }
  bool IsPattern() const { return m_id == PATTERN_ID; }

  // Pairs of different kinds are never assigned or compared.
  CIdNamePair& operator=(const CIdNamePair& other);
  bool operator==(const CIdNamePair& other) const;
  bool operator!=(const CIdNamePair& other) const { return !(*this == other); }
  bool operator<(const CIdNamePair& other) const;
  void TrimSpaces() { m_name.Trim(); }

  class HasId {
  public:
    explicit HasId(int id) : m_id(id) {}
    bool operator()(const CIdNamePair& pair) const { return pair.ID() == m_id; }

  private:
    int m_id;
  };
  class HasIdAndName {
  public:
    HasIdAndName(int id, const CString& name) : m_id(id), m_name(name) {}
    bool operator()(const CIdNamePair& pair) const { return pair.ID() == m_id && pair.Name() == m_name; }

  private:
    int m_id;
    CString m_name;
  };

private:
  int m_id;
  CString m_name;
  CMember m_member;
};

using CIdNamePairList = std::list<CIdNamePair>;

// The built-in value table of a kind without a database table.
class CFakeTable : public CIdNamePairList {};

// Replaces the target by the source, with the kind's wildcard in front when
// asked.
WESSAMIR_API void CopyIdNamePairList(const CIdNamePairList& source, CIdNamePairList& target, CMember member,
                                     bool withWildcard);

// One channel key as pairs: mode, channel, location, instrument, parameter.
class WESSAMIR_API CIdNamePalvorn {
public:
  CIdNamePalvorn();
  CIdNamePalvorn(const CIdNamePair& mode, const CIdNamePair& channel, const CIdNamePair& location,
                 const CIdNamePair& instrument, const CIdNamePair& parameter);
  CIdNamePalvorn(const CIdNamePalvorn&) = default;
  CIdNamePalvorn(CIdNamePalvorn&&) = default;
  CIdNamePalvorn& operator=(const CIdNamePalvorn& other);
  CIdNamePalvorn& operator=(CIdNamePalvorn&& other);

  CIdNamePair GetMember(CMember member) const;
  bool operator==(const CIdNamePalvorn& other) const;
  bool operator<(const CIdNamePalvorn& other) const;

  // The pairs in tuple order, 0 (mode) to 4 (parameter).
  static constexpr int kPairs = 5;
  const CIdNamePair& Pair(int index) const;

private:
  CIdNamePair m_mode, m_channel, m_location, m_instrument, m_parameter;
};

// The standard list's whole interface, and the sea and filter operations.
class CIdNamePalvornList : public std::list<CIdNamePalvorn> {
public:
  using std::list<CIdNamePalvorn>::list;

  // Replaces the list by the lines of the Application-sea list entry.
  WESSAMIR_API void ReadFromSea(const wchar_t* listName);
  // Replaces the lines of the list entry (in memory; saving is the store's).
  WESSAMIR_API void WriteToSea(const wchar_t* listName) const;
  // The distinct pairs of the kind from the tuples that match every pair of
  // the filter by id, ascending; the kind's wildcard first when asked.
  WESSAMIR_API void GetMemberList(CIdNamePairList& output, CMember member, const CIdNamePairList& filter,
                     bool withWildcard) const;
};
