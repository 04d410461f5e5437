// The children of the info store: the test-run set-up in force when the
// measurement was taken (modes, triggers and their settings, and the
// dimensions and virtual modes of an automated multi-dimensional run), and
// the bill of material of the tested unit.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "varnholt/format/StoreModule.h"

// A list whose elements stay allocated when it is emptied, so that reading
// the next archive reuses them. Starts with 16 slots and doubles when full.
template <class T>
class CPrueflaufReservoir {
public:
  CPrueflaufReservoir() : m_slots(16) {}

  unsigned Count() const { return m_count; }
  unsigned Capacity() const { return static_cast<unsigned>(m_slots.size()); }
  void SetCountZero() { m_count = 0; }
  // The next element: the one already allocated at that slot (as it was
  // left), or a new one.
  T& Append() {
    if (m_count == m_slots.size())
      m_slots.resize(m_slots.size() * 2);
    auto& slot = m_slots[m_count++];
    if (!slot)
      slot = std::make_unique<T>();
    return *slot;
  }
  // Drops the last element appended (it stays allocated).
  void DropLast() {
    if (m_count)
      --m_count;
  }
  const T& operator[](unsigned i) const { return *m_slots[i]; }
  T& operator[](unsigned i) { return *m_slots[i]; }

private:
  std::vector<std::unique_ptr<T>> m_slots;
  unsigned m_count = 0;
};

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
  const CPrueflaufReservoir<MarathonModeInfo_s>& MarathonModeInfos() const { return m_modeInfos; }
  std::uint32_t AutoModeFlag() const { return m_autoMode; }
  unsigned DimensionCount() const { return m_dimensionCount; }
  const MarathonDimension_s& Dimension(unsigned d) const { return m_dimensions[d]; }

  // The lists as filled from a parameter set, for writers and tests.
  CPrueflaufReservoir<IdNameEntry_s>& PhysModes() { return m_physModes; }
  CPrueflaufReservoir<ParamModeInfo_s>& ParamModes() { return m_paramModes; }
  CPrueflaufReservoir<IdNameEntry_s>& Triggers() { return m_triggers; }
  CPrueflaufReservoir<TriggerSettings_s>& TriggerSettings() { return m_triggerSettings; }
  CPrueflaufReservoir<MarathonModeInfo_s>& MarathonModeInfosM() { return m_modeInfos; }
  const CPrueflaufReservoir<TriggerSettings_s>& TriggerSettings() const { return m_triggerSettings; }
  void SetMarathon(const CString& runName, const MarathonDimension_s* dimensions, unsigned count);

  // Decodes a virtual mode's extension number into its cells and ramps over
  // the given dimensions.
  static void DecodeExtension(std::uint32_t extension, const MarathonDimension_s* dimensions, unsigned count,
                              MarathonModeInfo_s& info);

private:
  int Short();
  bool ReadIdNames(CFile& file, std::uint64_t end, CPrueflaufReservoir<IdNameEntry_s>& list);

  std::uint16_t m_version = 1;
  CPrueflaufReservoir<IdNameEntry_s> m_physModes;
  CPrueflaufReservoir<ParamModeInfo_s> m_paramModes;
  CPrueflaufReservoir<TriggerSettings_s> m_triggerSettings;
  CPrueflaufReservoir<IdNameEntry_s> m_triggers;
  std::uint32_t m_autoMode = 0;
  CString m_runName;
  MarathonDimension_s m_dimensions[kMaxDimensions];
  std::uint32_t m_dimensionCount = 0;
  CPrueflaufReservoir<MarathonModeInfo_s> m_modeInfos;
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
  void ResetContent() override { m_entries.SetCountZero(); }
  // The lines of the Messages-sea list "ComponentInfos": name, serial
  // number, description.
  void FillDataContent();

  unsigned Count() const { return m_entries.Count(); }
  const ComponentEntry_s& Entry(unsigned i) const { return m_entries[i]; }
  void AddEntry(const wchar_t* name, const wchar_t* serial, const wchar_t* description);
  std::uint32_t Reserved() const { return m_reserved; }

private:
  std::uint32_t m_version = 1;
  std::uint32_t m_reserved = 0;
  CPrueflaufReservoir<ComponentEntry_s> m_entries;
};
