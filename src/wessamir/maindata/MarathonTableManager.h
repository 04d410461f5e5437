// The test programme of every stored measurement: the six marathon tables
// (mode names, dimensions and mode layout per marathon, the modes each
// measurement ran), made when a database lacks them, filled from a test
// run's information chunk and reset or cleaned up on deletion. Works on the
// result-database connection, one call at a time on the GUI thread.
#pragma once

#include <framework/FrameworkCore.h>

#include <ambrosk/connection/WunekDbConnection.h>
#include <ambrosk/settings/ResultDbConnectionInfo.h>
#include <dovrane/IdNameDoubleMap.h>

#include <map>
#include <set>
#include <utility>

class CPrueflaufInfoChunk;

class WESSAMIR_API CMarathonTableManager {
public:
  using CStoredPairs = std::set<std::pair<int, int>>;

  // The creating statements, in the order they are run.
  static const wchar_t* const kCreateMarathonId;
  static const wchar_t* const kCreatePhysModeNames;
  static const wchar_t* const kCreateParamModeNames;
  static const wchar_t* const kCreateDimensions;
  static const wchar_t* const kCreateModeInfo;
  static const wchar_t* const kCreateModeCounter;
  static const wchar_t* const kSeedDefaultMarathon;
  static const wchar_t* const kMarathonIdProbe;

  CMarathonTableManager();
  CMarathonTableManager(const CMarathonTableManager& other);
  CMarathonTableManager& operator=(const CMarathonTableManager& other);
  ~CMarathonTableManager();

  void DbVerbindungsUpdate(const CResultDbConnectionInfo& info);
  bool StoreMarathonInfos(const CPrueflaufInfoChunk* chunk, int ident, const std::map<int, int>& modes);
  int MarathonIdHolen(const wchar_t* name);
  void ResetMarathonTables(int marathonId, bool withCountersAndIds);
  void ResetIdNameCaches();

  static bool MarathonTabellenVorhanden(CWunekResultDbConnection& connection);
  static bool DeleteMeasurementRefs(const std::set<int>& idents, CWunekResultDbConnection& connection);

  int CurrentMarathonId() const { return m_currentMarathonId; }
  const CIdNameDoubleMap& MarathonCache() const { return m_marathons; }
  const CIdNameDoubleMap& ModeCache() const { return m_modes; }
  CWunekResultDbConnection& Connection() { return m_connection; }

protected:
  bool TabellenErstellen();
  bool ModeIdCacheLaden();
  int GetModeId(const wchar_t* modeText);
  bool StoreModeNames(int physModeId, const wchar_t* physName, int paramModeId, const wchar_t* paramName);

private:
  bool Open();

  CResultDbConnectionInfo m_info;
  CWunekResultDbConnection m_connection;
  int m_currentMarathonId = 0;
  CIdNameDoubleMap m_marathons;
  CIdNameDoubleMap m_modes;
  CStoredPairs m_physModes;
  CStoredPairs m_paramModes;
  CStoredPairs m_dimensions;
  CStoredPairs m_modeInfos;
};
