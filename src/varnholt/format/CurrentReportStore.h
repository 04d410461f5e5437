// The defect report of a measurement in current archives: one entry per
// defect with its codes, key ids into the main chunk's base tables, numbers,
// unit and text; the defect groups with their results; the result of every
// test step. Chunk "RpSt".
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <vector>

#include "varnholt/format/StoreModule.h"

class CPalvornTabBaseStore;

class VARNHOLT_API CReportStore : public CStoreModule {
  DECLARE_DYNCREATE(CReportStore)

public:
  static constexpr std::uint32_t kTextBytes = 80;

  struct CEintrag {
    std::int32_t code = 0;
    std::int32_t extCode = 0;
    // Mode, instrument, channel, location, parameter, sensor.
    std::int32_t ids[6] = {-1, -1, -1, -1, -1, -1};
    float value = 0.0f;
    float limit = 0.0f;
    float position = 0.0f;
    float learnedMean = 0.0f;
    // A stored 80-byte text without a zero is kept whole.
    wchar_t text[kTextBytes + 1] = {};
    std::int32_t unit = -1;
    std::int32_t group = -1;
  };

  struct FGEintrag {
    std::int32_t id = -1;
    wchar_t name[80] = {};
    std::int32_t result = 2;
    std::int32_t colour = 0;
    wchar_t description[80] = {};
  };

  CReportStore();

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  // At the end of a test, from the default value store and result shop of
  // the evaluation; call it on their (the GUI) thread.
  void FillDataContent();
  void StartFillData() { ResetContent(); }

  void AddEntry(const CEintrag& entry);
  void AddGroup(const FGEintrag& group) { m_groups.push_back(group); }
  void SetModeResult(int modeId, int result) { m_modeResults[modeId] = result; }

  void BerichtstextBilden(const wchar_t* format = nullptr);
  void FehlerberichtErstellen(CString& out) const;
  void FehlerberichtFormatieren(CString& out, const wchar_t* format) const;
  bool GenerateModeResultMap(std::map<int, int>& out) const;
  const CEintrag* ErsterFehlerInMode(int modeId) const;

  int Anzahl() const { return static_cast<int>(m_entries.size()); }
  const CEintrag& Eintrag(int i) const { return m_entries[i]; }
  int EintragCode(int i) const { return m_entries[i].code; }
  int EintragExtCode(int i) const { return m_entries[i].extCode; }
  float EintragWert(int i) const { return m_entries[i].value; }
  float EintragGrenze(int i) const { return m_entries[i].limit; }
  float EintragPosition(int i) const { return m_entries[i].position; }
  float EintragLernmittel(int i) const { return m_entries[i].learnedMean; }
  const wchar_t* EintragText(int i) const { return m_entries[i].text; }
  int EintragGruppe(int i) const { return m_entries[i].group; }
  CString EintragMode(int i) const;
  CString EintragInstrument(int i) const;
  CString EintragChannel(int i) const;
  CString EintragLocation(int i) const;
  CString EintragParameter(int i) const;
  CString EintragSensor(int i) const;
  CString EintragEinheit(int i) const;
  const wchar_t* EintragChanPlusSensor(int i) const;
  int EintragGruppenId(int i) const;
  int EintragErgebniscode(int i) const;

  int NumFGruppen() const { return static_cast<int>(m_groups.size()); }
  bool HatFGruppenInfo() const { return !m_groups.empty(); }
  const FGEintrag& FehlerGruppe(int i) const { return m_groups[i]; }
  int FGruppenId(int i) const { return m_groups[i].id; }
  const wchar_t* FGruppenName(int i) const { return m_groups[i].name; }
  const CString& Berichtstext() const { return m_reportText; }
  std::uint32_t Version() const { return m_version; }
  const std::map<int, int>& ModeResults() const { return m_modeResults; }

private:
  CString Name(int table, std::int32_t id) const;
  // Reports a NaN among the entry's numbers and sets those to 0.
  static void NaNsMelden(CEintrag& entry);
  const FGEintrag* GroupOf(const CEintrag& entry) const;

  std::uint32_t m_version = 0;
  std::vector<CEintrag> m_entries;
  std::vector<FGEintrag> m_groups;
  std::map<int, int> m_modeResults;
  CModule* m_main = nullptr;
  CPalvornTabBaseStore* m_baseTables = nullptr;
  CString m_reportText;
  CString m_emptyUnit;
};
