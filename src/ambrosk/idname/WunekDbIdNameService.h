// The sixteen id/name tables of the parameter database with the property
// words of channels and of application signals (sensors): display names of
// channel keys, combo boxes of names, and the table a column of a parameter
// table names its ids from. Table indexes 0-5 follow Clavis::qOrder.
#pragma once

#include <framework/FrameworkCore.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "ambrosk/idname/WunekDbIdNameTable.h"

class CComboBox;

class AMBROSK_API CWunekDbIdNameService {
public:
  static constexpr unsigned kTableCount = 16;
  // The indexes past the key elements.
  enum TableIndex : unsigned {
    Type = 6, TestBench = 7, AliasType = 8, AliasBench = 9, PhysMode = 10, SensorGroup = 11, ResampGroup = 12,
    Trigger = 13, IpPolygon = 14, LearnProcedure = 15
  };

  CWunekDbIdNameService();
  // Copies share the sixteen tables with their source; the property maps
  // are their own.
  CWunekDbIdNameService(const CWunekDbIdNameService& other) = default;
  CWunekDbIdNameService& operator=(const CWunekDbIdNameService& other) = default;
  ~CWunekDbIdNameService();

  // 0 success, 1 no session could be begun, else the first failing step's
  // result (the session it began then stays begun).
  int ReadData(CWunekDbConnection* connection);
  // One table again: 2 for 11, 12 and above 15; the property words stay.
  int RefreshData(unsigned table, CWunekDbConnection* connection);

  // Every index below must be under 16 (the callers' duty).
  const CString& GetName(unsigned table, int id) const { return IdNameTable(table).GetName(id); }
  // The table of a parameter table's column, -1 for other names.
  int GetNameMatch(const CString& column) const;
  CWunekDbIdNameTable& IdNameTable(unsigned table) { return (*m_tables)[table]; }
  const CWunekDbIdNameTable& IdNameTable(unsigned table) const { return (*m_tables)[table]; }
  const std::map<std::int32_t, CString>& GetIdNameMap(unsigned table) const { return IdNameTable(table).TheMap(); }
  const std::map<std::int32_t, std::pair<std::int32_t, CString>>& GetIdNamePMap(unsigned table) const {
    return IdNameTable(table).ThePlusMap();
  }
  const CStringArray& AllNames(unsigned table) const { return IdNameTable(table).AllNames(); }
  const std::int32_t* AllNameIds(unsigned table) const { return IdNameTable(table).AllNameIds(); }
  std::int64_t GetIdCount(unsigned table) const { return IdNameTable(table).AllNames().GetSize(); }

  bool ChannelIsSync(int channel) const { return (ChannelWord(channel) & 1) != 0; }
  bool ChannelIsMix(int channel) const { return (ChannelWord(channel) & 2) != 0; }
  bool ChannelIsFix(int channel) const { return (ChannelWord(channel) & 4) != 0; }
  bool ChannelIs0Deg(int channel) const { return (ChannelWord(channel) & 8) != 0; }
  int ChannelResampType(int channel) const { return ChannelWord(channel); }
  bool SensorIsResamp(int sensor) const { return (SensorWord(sensor) & 16) != 0; }
  int SensorType(int sensor) const { return SensorWord(sensor); }

  // False, the text unchanged, when an id is unknown.
  bool BuildInstrParName(const std::pair<int, int>& instrumentParameter, CString& text) const;
  bool BuildLocaChanName(const std::pair<int, int>& locationChannel, CString& text) const;
  // Six ids in Clavis::qOrder.
  void FormatClavisText(const int* ids, CString& text) const;
  // Type, bench, then six ids in Clavis::qOrder.
  void FormatQIdx8Text(const int* ids, CString& text) const;
  void FillComboBox(CComboBox& box, unsigned table, int selectId) const;
  // The parameters of one instrument; their number.
  unsigned FillIpIdNameMap(int instrument, std::map<int, CString>& names) const;

  const std::map<std::int32_t, std::int32_t>& ChannelProps() const { return m_channelProps; }
  const std::map<std::int32_t, std::int32_t>& SensorProps() const { return m_sensorProps; }

protected:
  int ReadChanTypeTable(CWunekDbConnection* connection);

private:
  int ChannelWord(int channel) const;
  int SensorWord(int sensor) const;
  // Reads one table by its index; 2 for the two never read.
  int ReadTable(unsigned table, CWunekDbConnection* connection);

  std::shared_ptr<std::array<CWunekDbIdNameTable, kTableCount>> m_tables;
  std::map<std::int32_t, std::int32_t> m_channelProps;
  std::map<std::int32_t, std::int32_t> m_sensorProps;
};
