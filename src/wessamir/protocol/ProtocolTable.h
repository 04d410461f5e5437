// The protocol values (single values) of the production database: one row
// of "ProtocolData" per value of a measurement, keyed by the measurement's
// ident and the five member ids of its channel key. The collectors replace a
// measurement's rows from its single-value or protocol store; the data page
// and the query pages read them back as protocol items, and ask questions
// across many measurements (channel keys, member values, value readers).
#pragma once

#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/access/DatabaseTableAccessor.h"
#include "wessamir/tables/IdNamePair.h"
#include "wessamir/tables/IdStringTable.h"

#include <dovrane/IdNameDoubleMap.h>
#include <varnholt/format/Palvorn.h>
#include <varnholt/format/ProtocolItem.h>

#include <memory>
#include <vector>

class CEzakeweStore;
class CGtrProtocolStore;
class CTemporaryTable;
class CProtocolTable;

// The value of a protocol row: NULL, how a value that is not finite is
// stored, reads as NaN instead of ending the reading.
class WESSAMIR_API CProtocolValueColumn : public CDatabaseColumnFloat {
public:
  using CDatabaseColumnFloat::CDatabaseColumnFloat;
  void ReadValue(db::ado::RecordsetPtr* recordset) override;
};

// The values of one channel key over a set of measurements, with each
// measurement's type, bench and time.
class WESSAMIR_API CProtocolReader_Obj {
public:
  ~CProtocolReader_Obj();
  CProtocolReader_Obj(const CProtocolReader_Obj&) = delete;
  CProtocolReader_Obj& operator=(const CProtocolReader_Obj&) = delete;

  long Ident() const { return m_ident.m_value; }
  long Type() const { return m_type.m_value; }
  long Bench() const { return m_bench.m_value; }
  CTime Time() const { return m_time.m_value; }
  float Value() const { return m_value.m_value; }
  const CString& Unit() const { return m_unit.m_value; }
  float UpperLimit() const { return m_upperLimit.m_value; }
  float LowerLimit() const { return m_lowerLimit.m_value; }
  float Position() const { return m_position.m_value; }

  bool Empty() const { return !m_reader || m_reader->Empty(); }
  bool MoveNext() { return m_reader && m_reader->MoveNext(); }
  long Rows() const { return m_reader ? m_reader->Rows() : 0; }

private:
  friend class CProtocolTable;
  CProtocolReader_Obj();
  CDatabaseColumnList Columns();

  CDatabaseReader m_reader;
  CDatabaseColumnLong m_ident;
  CDatabaseColumnLong m_type;
  CDatabaseColumnLong m_bench;
  CDatabaseColumnTime m_time;
  CProtocolValueColumn m_value;
  CDatabaseColumnString m_unit;
  CDatabaseColumnFloat m_upperLimit;
  CDatabaseColumnFloat m_lowerLimit;
  CDatabaseColumnFloat m_position;
};

class WESSAMIR_API CProtocolTable : public CDatabaseTableAccessor {
public:
  // The distinct modes of one measurement.
  class WESSAMIR_API CModeReader_Obj {
  public:
    ~CModeReader_Obj();
    CModeReader_Obj(const CModeReader_Obj&) = delete;
    CModeReader_Obj& operator=(const CModeReader_Obj&) = delete;

    long FkMode() const { return m_mode.m_value; }
    bool Empty() const { return !m_reader || m_reader->Empty(); }
    bool MoveNext() { return m_reader && m_reader->MoveNext(); }
    long Rows() const { return m_reader ? m_reader->Rows() : 0; }

  private:
    friend class CProtocolTable;
    CModeReader_Obj();

    CDatabaseReader m_reader;
    CDatabaseColumnLong m_mode;
  };

  explicit CProtocolTable(const CDatabaseConnectionData& settings);
  ~CProtocolTable() override;

  // The current values of the twelve columns as one row (collected while a
  // batch scope of this table is open).
  void AddNewRow() override;
  void AddNewRow(long ident, long mode, long channel, long location, long instrument, long parameter, float value,
                 float upperLimit, float lowerLimit, float position, long unit, long extra);
  // Replace every row of the measurement by the store's values; an empty
  // store leaves the rows as they are.
  void AddNewRows(long ident, CEzakeweStore* store);
  void AddNewRows(long ident, CGtrProtocolStore* store);
  void ClearTable(long ident);
  bool HasEntries(long ident);

  // The current row as ident and item (after a reader moved to it).
  void ReadCurrent(long& ident, CProtocolItem& item);
  int ReadTable(long ident, std::vector<CProtocolItem>& items);
  bool ReadTable(long ident, CProtocolItem& item);

  // The names of the current row's ids; empty when an id is unknown.
  CString Mode();
  CString Channel();
  CString Sensor();
  CString Location();
  CString Instrument();
  CString Parameter();
  CString Unit();
  CString Extra();
  CDatabaseColumnLong& FkIdent() { return m_fkIdent; }
  float Value() const { return m_value.m_value; }
  float UpperLimit() const { return m_upperLimit.m_value; }
  float LowerLimit() const { return m_lowerLimit.m_value; }
  float Position() const { return m_position.m_value; }

  // Queries across measurements; a temporary table names the measurements.
  std::shared_ptr<CModeReader_Obj> GetModeReader(long ident);
  // Every row of the listed measurements, read into this accessor's columns.
  CDatabaseReader GetDatabaseReader(const CString table, const CString column);
  std::shared_ptr<CProtocolReader_Obj> GetProtocolReader(const CPalvornMFC& key, CTemporaryTable& table);
  // Appends; the list is not cleared.
  void GetPalvornList(CIdNamePalvornList& list, const CTemporaryTable* table);
  // Replaces the result by the member's pairs in the rows matching every
  // restriction (by id: -1 matches no row).
  void GetPalvornMemberValues(CIdNamePairList& result, CMember member, const CIdNamePairList& restrictions,
                              bool withWildcard, const CTemporaryTable* table);
  // Looked up without creating; -1 when unknown.
  CIdNamePair GetModeId(const CString& name);
  CIdNamePair GetChannelId(const CString& name);
  CIdNamePair GetLocationId(const CString& name);
  CIdNamePair GetInstrumentId(const CString& name);
  CIdNamePair GetParameterId(const CString& name);
  // "channel,sensor", or the channel alone without a sensor.
  CIdNamePair GetChanPlusSensorId(const CString& channel, const CString& sensor);

private:
  // The five key tables in member order, then units and specifications.
  enum IdTable { kModes, kChannels, kLocations, kInstruments, kParameters, kUnits, kExtras, kIdTables };

  CString NameOf(IdTable table, long id);
  int IdOf(IdTable table, const CString& name, bool add);
  CIdNamePair PairOf(IdTable table, const CString& name, CMember member);
  CIdStringTable& TableOf(CMember member);
  void SetValues(CProtocolItem& item, const CPalvornMFC& key);
  void ReportInvalidEntry(const CEzakeweStore& store, std::uint64_t i);

  CDatabaseColumnLong m_fkIdent;
  CDatabaseColumnLong m_fkMode;
  CDatabaseColumnLong m_fkChannel;
  CDatabaseColumnLong m_fkLocation;
  CDatabaseColumnLong m_fkInstrument;
  CDatabaseColumnLong m_fkParameter;
  CDatabaseColumnFloat m_value;
  CDatabaseColumnFloat m_upperLimit;
  CDatabaseColumnFloat m_lowerLimit;
  CDatabaseColumnFloat m_position;
  CDatabaseColumnLong m_fkUnit;
  CDatabaseColumnLong m_fkExtra;
  // The single-value store sorts by five tables and keeps pointing at them:
  // the mode map first, the others stay empty.
  CIdNameDoubleMap m_sortTables[5];
  std::unique_ptr<CIdTextTable> m_idTables[kIdTables];
  CDatabaseColumnList m_columns;
};
