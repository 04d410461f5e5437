// The main data of measurements (one row of dbo.MainData per test run of a
// unit), read for every ident of an ident table or for one ident into
// records the provider fills directly; the records are reused from read to
// read.
#pragma once

#include <framework/FrameworkCore.h>

#include <db/db.h>

#include <dovrane/SimpleReservoir.h>

#include <cstdint>

class CIdentCollectionTable;
class CWunekDbConnection;

// One row of dbo.MainData, and the record its columns are bound to by
// ordinal. Copies copy the time variant with the variant's own copy, so a
// text the provider handed over belongs to one record only.
class AMBROSK_API CResultDbMainTableEntry {
public:
  static constexpr unsigned kSerialLength = 200;

  CResultDbMainTableEntry();
  CResultDbMainTableEntry(const CResultDbMainTableEntry& other);
  CResultDbMainTableEntry& operator=(const CResultDbMainTableEntry& other);
  ~CResultDbMainTableEntry();

  // Every field -1 and the serial empty; Property, the variant and Time stay.
  void Reset();
  // Time from the variant (seconds since 1970 UTC of the local test time),
  // 0 when it is no date after 1970.
  static __time64_t TimeOf(const VARIANT& time);

  LONG PkIdent;
  wchar_t Serial[kSerialLength + 1];
  VARIANT TimeVariant;
  __time64_t Time;
  LONG Ordinal;
  LONG Type;
  LONG BaseType;
  LONG TestBench;
  LONG Factory;
  LONG Result;
  LONG TestKind;
  LONG Property;
  LONG ThisLast;

  // The column map in the consumer's static form: one accessor, the twelve
  // columns bound by ordinal (value part only), and the same twelve fields
  // as output parameters.
  static ULONG _GetNumAccessors() { return 1; }
  static bool HasOutputColumns() { return true; }
  static bool HasParameters() { return true; }
  static HRESULT _GetBindEntries(DBORDINAL* count, DBBINDING* bindings, ULONG accessor = 0,
                                 bool* automatic = nullptr);
  static HRESULT _GetParamEntries(DBORDINAL* count, DBBINDING* bindings);
};

class AMBROSK_API CResultDbMainTable {
public:
  // SELECT texts are built in this many characters with the terminator.
  static constexpr unsigned kSelectBufferSize = 2048;

  CResultDbMainTable();
  CResultDbMainTable(const CResultDbMainTable& other) = default;
  CResultDbMainTable& operator=(const CResultDbMainTable& other) = default;
  ~CResultDbMainTable();

  // Every ident of the table, over the table's own connection; true when a
  // row was read.
  bool ReadData(CIdentCollectionTable& idents);
  bool ReadData(CWunekDbConnection* connection, int ident);

  std::uint64_t Count() const { return m_entries.Count(); }
  std::uint64_t Capacity() const { return m_entries.Capacity(); }
  // i below Count.
  CResultDbMainTableEntry* Entry(unsigned i) { return m_entries[i]; }
  const CResultDbMainTableEntry* Entry(unsigned i) const { return m_entries[i]; }
  const CResultDbMainTableEntry* operator[](unsigned i) const { return m_entries[i]; }

protected:
  // Runs one SELECT of the entry's columns and appends an entry per row;
  // needs the session started.
  bool ReadDataContent(CWunekDbConnection* connection, const wchar_t* select);

private:
  bool Read(CWunekDbConnection* connection, const CString* identTable, int ident);

  CSimpleReservoir<CResultDbMainTableEntry> m_entries;
};
