// The single characteristic values of one measurement: per value its key as
// ids into the main chunk's base tables, the value, its limit and position,
// the learned mean, the unit and the limit type.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "pellarin/store/ParamInstance.h"

#include "varnholt/format/StoreModule.h"
#include "varnholt/format/StoreQueries.h"

class CIdNameDoubleMap;
class CPalvornTabBaseStore;
class CTobrekkValueStore;
class TobrekkStoreSValue;

class VARNHOLT_API CEzakeweStore : public CStoreModule, public CModeDataSource {
  DECLARE_DYNCREATE(CEzakeweStore)

public:
  static constexpr std::uint32_t kVersion = 2;
  static constexpr std::uint32_t kRecordBytes = 52;
  static constexpr std::uint32_t kOldRecordBytes = 48;

  struct CEintrag {
    std::int32_t mode = -1;
    std::int32_t instrument = -1;
    std::int32_t channel = -1;
    std::int32_t location = -1;
    std::int32_t parameter = -1;
    std::int32_t sensor = -1;
    std::int32_t historyIndex = 0;
    float value = 0.0f;
    float limit = 0.0f;
    float position = 0.0f;
    float learnedMean = 0.0f;
    std::int32_t unit = 0;
    std::int32_t limitType = 0;
    std::int32_t sortKeys[5] = {-1, -1, -1, -1, -1};
  };

  CEzakeweStore();

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;

  std::uint64_t Anzahl() const { return m_entries.size(); }
  const CEintrag& Eintrag(std::uint64_t i) const { return m_entries[i]; }
  CString EintragMode(std::uint64_t i) const;
  CString EintragInstrument(std::uint64_t i) const;
  CString EintragChannel(std::uint64_t i) const;
  CString EintragLocation(std::uint64_t i) const;
  CString EintragParameter(std::uint64_t i) const;
  CString EintragSensor(std::uint64_t i) const;
  CString EintragEinheit(std::uint64_t i) const;
  float EintragWert(std::uint64_t i) const { return m_entries[i].value; }
  float EintragGrenze(std::uint64_t i) const { return m_entries[i].limit; }
  float EintragPosition(std::uint64_t i) const { return m_entries[i].position; }
  float EintragLernmittel(std::uint64_t i) const { return m_entries[i].learnedMean; }
  const wchar_t* EintragChanPlusSensor(std::uint64_t i) const;
  const wchar_t* EintragChanPlusSensor(const CEintrag& entry) const;
  bool ModeHatWerte(int modeId) const;
  void ModeListeFiltern(std::map<int, int>& states) const;
  bool HatDatenFuerMode(int modeId, const CString& modeName) const override;

  // For the production database export: the sort keys against the five
  // tables (modes, channel-with-sensor texts, locations, instruments,
  // parameters; an array of five that must outlive the sorting), then the
  // entries sorted by them. The sort is not stable.
  void EintraegeSortieren(const CIdNameDoubleMap* tables);
  // Sort keys in order, ascending; every pair is equal while no tables are
  // remembered.
  int EintragSortierVergleich(const CEintrag& a, const CEintrag& b) const;
  // Up to 50 entries to the output window, the base tables first when asked.
  void DumpContent(bool withTables) const;
  // One-line descriptions of an entry, each in a buffer of its own.
  const wchar_t* DumpEintrag(const CEintrag& entry) const;
  const wchar_t* DumpEintragRDb(const CEintrag& entry) const;

  bool WarnFlag() const { return m_warn; }
  void SetWarnFlag(bool warn) { m_warn = warn; }
  std::uint32_t Version() const { return m_version; }
  CPalvornTabBaseStore* BaseTables() const { return m_baseTables; }
  // Appends a copy of the entry and marks the store as holding data.
  void AddEntry(const CEintrag& entry);

  // At the end of a test: the stored single values of the value store (null:
  // the default one) with up to `historyDepth` history sections each; a null
  // mode set takes every mode. Call it on the value store's (the GUI) thread.
  // Without a strategy the test state's current storage strategy decides
  // which values are stored.
  void FillDataContent(const CTobrekkValueStore* values, int historyDepth, const std::set<int>* modes);
  void FillDataContent(const CTobrekkValueStore* values, int historyDepth, const std::set<int>* modes,
                       unsigned strategy);

private:
  // The name of a key element's id (0 mode to 5 sensor, 6 unit); empty
  // without base tables.
  CString KeyName(int element, std::int32_t id) const;
  struct CGespeichert;
  class CNamenGedaechtnis;
  void WertEintragen(CNamenGedaechtnis& names, const CTobrekkValueStore& values, const QClavis& key,
                     const CGespeichert& value, int historyIndex);

  CQtParamInstance m_params;
  std::uint32_t m_version = 0;
  bool m_warn = true;
  std::vector<CEintrag> m_entries;
  CPalvornTabBaseStore* m_baseTables = nullptr;
  const CIdNameDoubleMap* m_sortTables = nullptr;
};
