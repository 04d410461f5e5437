// The children of the info store: the test-run set-up in force when the
// measurement was taken (modes, triggers and their settings, and the
// dimensions and virtual modes of an automated multi-dimensional run), and
// the bill of material of the tested unit.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "dovrane/SimpleReservoir.h"
#include "varnholt/format/StoreModule.h"

struct IdNameEntry_s {
  std::int32_t id = -1;
  CString name;
};

struct ParamModeInfo_s {
  std::int32_t modeId = -1;
  wchar_t name[128] = {};
  std::int32_t physModeId = -1;
};

// 56 bytes in the file.
struct TriggerSettings_s {
  static constexpr std::uint16_t kSize = 56;
  std::int32_t triggerId = -1;
  std::int32_t baseModeId = -1;
  std::int32_t dimension = 0;
  std::int32_t reserved12 = -1;
  std::int32_t triggerValue = 0;
  std::int32_t reserved20 = 0;
  float values[4] = {};
  std::int32_t ints[4] = {};
};

// 24 bytes in the file.
struct MarathonDimension_s {
  static constexpr std::uint32_t kSize = 24;
  std::int32_t signalId = -1;
  float start = 0.0f;
  float end = 10.0f;
  float step = 1.0f;
  std::uint8_t canRamp = 0;
  std::uint32_t cellBits = 0;
};

// 300 bytes in the file.
struct MarathonModeInfo_s {
  static constexpr std::uint16_t kSize = 300;
  static constexpr unsigned kDimensions = 6;
  std::int32_t modeId = -1;
  wchar_t name[128] = {};
  std::int32_t baseModeId = -1;
  std::int32_t physModeId = -1;
  std::int32_t cells[kDimensions] = {-1, -1, -1, -1, -1, -1};
  std::uint8_t ramps[kDimensions] = {};
};

class VARNHOLT_API CPrueflaufInfoChunk : public CStoreModule {
  DECLARE_DYNCREATE(CPrueflaufInfoChunk)

public:
  static constexpr unsigned kMaxDimensions = 6;
  static constexpr unsigned kMaxNameChars = 127;

  CPrueflaufInfoChunk();

  void OnPopupDialog() override;
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  // Rebuilds the whole content from the process-wide parameter set; the run
  // name of an automated run comes from the parent info store's infos.
  void FillDataContent();
  // Adds to the process-wide parameter set every recorded virtual mode it
  // does not know, under its recorded name, when its physical and base modes
  // are known there; returns the number of recorded modes already known.
  int RestoreVirtualModes() const;

  const wchar_t* GetPhysModeName(int id) const;
  const wchar_t* GetParamModeName(int id) const;
  const wchar_t* GetTriggerName(int id) const;
  CString MarathonName() const { return m_runName; }
  const CSimpleReservoir<MarathonModeInfo_s>& MarathonModeInfos() const { return m_modeInfos; }
  std::uint32_t AutoModeFlag() const { return m_autoMode; }
  unsigned DimensionCount() const { return m_dimensionCount; }
  const MarathonDimension_s& Dimension(unsigned d) const { return m_dimensions[d]; }

  // The lists as filled from a parameter set, for writers and tests.
  CSimpleReservoir<IdNameEntry_s>& PhysModes() { return m_physModes; }
  CSimpleReservoir<ParamModeInfo_s>& ParamModes() { return m_paramModes; }
  CSimpleReservoir<IdNameEntry_s>& Triggers() { return m_triggers; }
  CSimpleReservoir<TriggerSettings_s>& TriggerSettings() { return m_triggerSettings; }
  CSimpleReservoir<MarathonModeInfo_s>& MarathonModeInfosM() { return m_modeInfos; }
  const CSimpleReservoir<TriggerSettings_s>& TriggerSettings() const { return m_triggerSettings; }
  void SetMarathon(const CString& runName, const MarathonDimension_s* dimensions, unsigned count);

  // Decodes a virtual mode's extension number into its cells and ramps over
  // the given dimensions.
  static void DecodeExtension(std::uint32_t extension, const MarathonDimension_s* dimensions, unsigned count,
                              MarathonModeInfo_s& info);

private:
  int Short();
  bool ReadIdNames(CFile& file, std::uint64_t end, CSimpleReservoir<IdNameEntry_s>& list);

  std::uint16_t m_version = 1;
  CSimpleReservoir<IdNameEntry_s> m_physModes;
  CSimpleReservoir<ParamModeInfo_s> m_paramModes;
  CSimpleReservoir<TriggerSettings_s> m_triggerSettings;
  CSimpleReservoir<IdNameEntry_s> m_triggers;
  std::uint32_t m_autoMode = 0;
  CString m_runName;
  MarathonDimension_s m_dimensions[kMaxDimensions];
  std::uint32_t m_dimensionCount = 0;
  CSimpleReservoir<MarathonModeInfo_s> m_modeInfos;
};

struct ComponentEntry_s {
  wchar_t name[128] = {};
  wchar_t serial[128] = {};
  wchar_t description[128] = {};
};

class VARNHOLT_API CComponentInfoChunk : public CStoreModule {
  DECLARE_DYNCREATE(CComponentInfoChunk)

public:
  static constexpr unsigned kMaxChars = 127;

  CComponentInfoChunk();

  void OnPopupDialog() override;
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override { m_entries.Empty(); }
  // The lines of the Messages-sea list "ComponentInfos": name, serial
  // number, description.
  void FillDataContent();

  unsigned Count() const { return static_cast<unsigned>(m_entries.Count()); }
  const ComponentEntry_s& Entry(unsigned i) const { return *m_entries[i]; }
  void AddEntry(const wchar_t* name, const wchar_t* serial, const wchar_t* description);
  std::uint32_t Reserved() const { return m_reserved; }

private:
  std::uint32_t m_version = 1;
  std::uint32_t m_reserved = 0;
  CSimpleReservoir<ComponentEntry_s> m_entries;
};
