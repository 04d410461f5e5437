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

  // The tables by key element: 0 mode, 1 instrument, 2 channel, 3 location,
  // 4 parameter, 5 sensor, 6 unit (any other number is the unit table too).
  enum Element : int { kMode, kInstrument, kChannel, kLocation, kParameter, kSensor, kUnit };
  CIdNameDoubleMap& ElementMap(int element) { return *Table(element); }
  const CIdNameDoubleMap& ElementNames(int element) const { return *Table(element); }
  // The id of a name, -1 when absent.
  int ElementId(int element, const CString& name) const { return ElementNames(element).get_id(name); }
  // The name of an id, empty when absent.
  CString ElementName(int element, int id) const { return ElementNames(element).get_name(id); }
  // The id of a name, entered under the smallest free id when absent.
  int FindElementId(int element, const CString& name) {
    const int id = ElementId(element, name);
    return id >= 0 ? id : ElementMap(element).insert(name);
  }

  // The same per table, under the table's own names.
  int ModeId(const CString& name) const { return ElementId(kMode, name); }
  CString ModeName(int id) const { return ElementName(kMode, id); }
  int FindModeId(const CString& name) { return FindElementId(kMode, name); }
  CIdNameDoubleMap& ModeMap() { return m_modes; }
  const CIdNameDoubleMap& ModeNames() const { return m_modes; }

  int InstrumentId(const CString& name) const { return ElementId(kInstrument, name); }
  CString InstrumentName(int id) const { return ElementName(kInstrument, id); }
  int FindInstrumentId(const CString& name) { return FindElementId(kInstrument, name); }
  CIdNameDoubleMap& InstrumentMap() { return m_instruments; }
  const CIdNameDoubleMap& InstrumentNames() const { return m_instruments; }

  int ChannelId(const CString& name) const { return ElementId(kChannel, name); }
  CString ChannelName(int id) const { return ElementName(kChannel, id); }
  int FindChannelId(const CString& name) { return FindElementId(kChannel, name); }
  CIdNameDoubleMap& ChannelMap() { return m_channels; }
  const CIdNameDoubleMap& ChannelNames() const { return m_channels; }

  int LocationId(const CString& name) const { return ElementId(kLocation, name); }
  CString LocationName(int id) const { return ElementName(kLocation, id); }
  int FindLocationId(const CString& name) { return FindElementId(kLocation, name); }
  CIdNameDoubleMap& LocationMap() { return m_locations; }
  const CIdNameDoubleMap& LocationNames() const { return m_locations; }

  int ParameterId(const CString& name) const { return ElementId(kParameter, name); }
  CString ParameterName(int id) const { return ElementName(kParameter, id); }
  int FindParameterId(const CString& name) { return FindElementId(kParameter, name); }
  CIdNameDoubleMap& ParameterMap() { return m_parameters; }
  const CIdNameDoubleMap& ParameterNames() const { return m_parameters; }

  int SensorId(const CString& name) const { return ElementId(kSensor, name); }
  CString SensorName(int id) const { return ElementName(kSensor, id); }
  int FindSensorId(const CString& name) { return FindElementId(kSensor, name); }
  CIdNameDoubleMap& SensorMap() { return m_sensors; }
  const CIdNameDoubleMap& SensorNames() const { return m_sensors; }

  int EinheitId(const CString& name) const { return ElementId(kUnit, name); }
  CString EinheitName(int id) const { return ElementName(kUnit, id); }
  int FindEinheitId(const CString& name) { return FindElementId(kUnit, name); }
  CIdNameDoubleMap& UnitNameMap() { return m_units; }
  const CIdNameDoubleMap& UnitNames() const { return m_units; }

  // The id of the name in the table, entered when new. An empty name (an id
  // the parameter set cannot name) stays "none" rather than an entry.
  static int EnterName(CIdNameDoubleMap& table, const CString& name) {
    if (name.IsEmpty())
      return -1;
    const int id = table.get_id(name);
    return id >= 0 ? id : table.insert(name);
  }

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
  const CIdNameDoubleMap* Table(int i) const;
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
