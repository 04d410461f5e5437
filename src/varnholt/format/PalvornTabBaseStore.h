// The id/name tables of the parameter set that a measurement's values refer
// to, kept inside its main chunk so that an archive shows the names even on a
// machine with another parameter set.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dovrane/IdNameDoubleMap.h"

class CQtParamDistillery;

class VARNHOLT_API CPalvornTabBaseStore {
public:
  CPalvornTabBaseStore();
  CPalvornTabBaseStore(const CPalvornTabBaseStore& other) = default;
  CPalvornTabBaseStore& operator=(const CPalvornTabBaseStore& other) = default;
  virtual ~CPalvornTabBaseStore();

#define VARNHOLT_BASE_TABLE(Word, MapName, NamesName, member)                                 \
  int Word##Id(const CString& name) const { return member.get_id(name); }                   \
  CString Word##Name(int id) const { return member.get_name(id); }                           \
  int Find##Word##Id(const CString& name) {                                                   \
    const int id = member.get_id(name);                                                       \
    return id >= 0 ? id : member.insert(name);                                                \
  }                                                                                           \
  CIdNameDoubleMap& MapName() { return member; }                                              \
  const CIdNameDoubleMap& NamesName() const { return member; }
  VARNHOLT_BASE_TABLE(Mode, ModeMap, ModeNames, m_modes)
  VARNHOLT_BASE_TABLE(Instrument, InstrumentMap, InstrumentNames, m_instruments)
  VARNHOLT_BASE_TABLE(Channel, ChannelMap, ChannelNames, m_channels)
  VARNHOLT_BASE_TABLE(Location, LocationMap, LocationNames, m_locations)
  VARNHOLT_BASE_TABLE(Parameter, ParameterMap, ParameterNames, m_parameters)
  VARNHOLT_BASE_TABLE(Sensor, SensorMap, SensorNames, m_sensors)
  VARNHOLT_BASE_TABLE(Einheit, UnitNameMap, UnitNames, m_units)
#undef VARNHOLT_BASE_TABLE

  // The id of the name in the table, entered when new. An empty name (an id
  // the parameter set cannot name) stays "none" rather than an entry.
  static int EnterName(CIdNameDoubleMap& table, const CString& name) {
    if (name.IsEmpty())
      return -1;
    const int id = table.get_id(name);
    return id >= 0 ? id : table.insert(name);
  }

  // The name of an id of a key element (0 mode to 5 sensor, then 6 unit);
  // empty when the id is not in the table.
  CString ElementName(int element, int id) const;

  bool ContainsData() const { return m_containsData; }
  std::uint32_t Version() const { return m_version; }
  void Create() {}
  // Clears the flag only; the tables keep their entries.
  void ResetContent() { m_containsData = false; }

  // The parameter set the copy reads, through its facade; null (the
  // default) is the process-wide one.
  void BindParamSet(CQtParamDistillery* paramSet) { m_paramSet = paramSet; }
  CQtParamDistillery* ParamSet() const { return m_paramSet; }
  // Refills the first six tables from the parameter set: afterwards each
  // holds exactly its source's names, ids of names that stayed keep their
  // place; the units stay as they were. Sets the flag.
  void CopyBaseTables();

  // Throws code 7 for a block version of 3 or more, and the file exception of
  // the id/name maps for a short or broken table. Bytes equal to the last
  // block read, into tables unchanged since, are passed over.
  int ReadData(CFile& file);
  int WriteData(CFile& file);
  void DumpStdout() const;

private:
  // The last block read and, once it was read twice in a row, the tables it
  // gave; shared by copies, never changed once made.
  struct SGelesen {
    std::vector<std::uint8_t> bytes;
    std::uint32_t version = 0;
    bool tablesKept = false;
    CIdNameDoubleMap tables[7];
  };
  static constexpr int kTables = 7;
  CIdNameDoubleMap* Table(int i);
  void ReadBlock(CFile& file);
  // Whether the bytes at the position are the last block's (the file stays
  // there when they are, else it is back at the position).
  bool GleicheBytes(CFile& file, std::uint64_t start) const;
  void GelesenesMerken(CFile& file, std::uint64_t start, bool again);

  std::shared_ptr<const SGelesen> m_gelesen;
  std::uint32_t m_version = 2;
  bool m_containsData = false;
  CIdNameDoubleMap m_modes;
  CIdNameDoubleMap m_instruments;
  CIdNameDoubleMap m_channels;
  CIdNameDoubleMap m_locations;
  CIdNameDoubleMap m_parameters;
  CIdNameDoubleMap m_sensors;
  CIdNameDoubleMap m_units;
  CQtParamDistillery* m_paramSet = nullptr;
};
