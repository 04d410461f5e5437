// The info children of curve stores: how the curves relate to the gearbox,
// so that a viewer places order cursors and wheel marks without the
// parameter set of the bench. The channel info of an end spectrum holds the
// speed ratio of its rotor and the wheels on it; the track info of a track or
// spectrogram its base order, order definition and trigger settings.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

#include "varnholt/format/StoreModule.h"

class CQtParamInstance;
class CSigPairs;
class CSigCurveArray;

class VARNHOLT_API CChannelInfoChunk : public CStoreModule {
  DECLARE_DYNCREATE(CChannelInfoChunk)

public:
  struct RadInfo {
    wchar_t name[128];
    float order;
    std::int32_t locationId;
  };

  CChannelInfoChunk();

  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  void OnPopupDialog() override;
  void FillDataContent();

  float Ratio() const { return m_ratio; }
  float InvRatio() const { return m_invRatio; }
  char RotorTyp() const { return m_kind; }
  bool IsFx() const { return m_kind == 'F'; }
  bool IsMix() const { return m_kind == 'M'; }
  bool IsSync() const { return m_kind == 'S'; }
  const CString& RotorName() const { return m_rotorName; }
  int LocationId() const { return m_rotorLocationId; }
  unsigned NumRaeder() const { return m_wheels.size() < m_count ? 0 : m_count; }
  const wchar_t* RadName(unsigned i) const { return m_wheels[i].name; }
  float RadOrdnung(unsigned i) const { return m_wheels[i].order; }
  int RadLocationId(unsigned i) const { return m_wheels[i].locationId; }
  std::uint16_t Version() const { return m_version; }

  void RadInfosVorbereiten(unsigned n);
  void RadInfosSortieren();
  // Set directly, for writers that know the kinematics.
  void SetRotor(char kind, float ratio, const CString& name, int locationId);
  void SetRad(unsigned i, const wchar_t* name, float order, int locationId);

protected:
  void KanalInfosBeschaffen(const wchar_t* channel, const wchar_t* mode, const wchar_t* location);

private:
  std::uint16_t m_version = 1;
  float m_ratio = 1.0f;
  float m_invRatio = 1.0f;
  char m_kind = '?';
  CString m_rotorName;
  std::int32_t m_rotorLocationId = -1;
  unsigned m_count = 0;
  std::vector<RadInfo> m_wheels;
};

class VARNHOLT_API CTrackInfoChunk : public CStoreModule {
  DECLARE_DYNCREATE(CTrackInfoChunk)

public:
  // Items of an order definition taken.
  static constexpr int kMaxItems = 24;

  CTrackInfoChunk();

  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  void OnPopupDialog() override;
  void FillDataContent();
  void FillTriggerContent();
  // After reading data whose info names no trigger: the range and the step
  // from the data.
  void CheckTriggerInfos(const CSigPairs* polygon);
  void CheckTriggerInfos(CSigCurveArray* curves);

  // The order values and their centres from an order definition such as
  // "H1-F2;H1+F2" over the base order value.
  static void OrdnungsWerteBilden(const CString& definition, float baseOrder, CString& values, CString& valuesIk);

  const CString& BaseOrderName() const { return m_baseOrderName; }
  int BaseOrderLocationId() const { return m_baseOrderLocationId; }
  float BaseOderValue() const { return m_baseOrderValue; }
  float BaseOderAbsolute() const { return m_baseOrderAbsolute; }
  const CString& RefRotor() const { return m_refRotor; }
  const CString& OrderDef() const { return m_orderDef; }
  const CString& OrderValues() const { return m_orderValues; }
  const CString& OrderValuesIK() const { return m_orderValuesIk; }
  bool AlsIntervalle() const { return m_asIntervals != 0; }
  const CString& DataName() const { return m_dataName; }
  int TriggerId() const { return m_triggerId; }
  const CString& TriggerName() const { return m_triggerName; }
  float TriggerStart() const { return m_triggerStart; }
  float TriggerEnd() const { return m_triggerEnd; }
  float TriggerStep() const { return m_triggerStep; }
  int TriggerSignal() const { return m_triggerSignal; }
  std::uint16_t Version() const { return m_version; }

  // Set directly, for writers that know the orders and the trigger.
  void SetBaseOrder(const CString& name, int locationId, float value, float absolute, const CString& refRotor);
  void SetOrders(const CString& definition, bool asIntervals, const CString& values, const CString& valuesIk);
  void SetDataName(const CString& name) { m_dataName = name; }
  void SetTrigger(int id, const CString& name, float start, float end, float step, int signal);

private:
  void SetDefaults();
  // The trigger of the parameter in the mode from the trigger table; id -1
  // without an entry.
  void TriggerNachschlagen(const CQtParamInstance& params, int modeId, int parameterId);

  std::uint16_t m_version = 1;
  CString m_baseOrderName = L"-";
  std::int32_t m_baseOrderLocationId = -1;
  float m_baseOrderValue = 1.0f;
  float m_baseOrderAbsolute = 0.0f;
  CString m_refRotor;
  CString m_orderDef;
  CString m_orderValues;
  CString m_orderValuesIk;
  std::int32_t m_asIntervals = 0;
  CString m_dataName;
  std::int32_t m_triggerId = -1;
  CString m_triggerName;
  float m_triggerStart = 0.0f;
  float m_triggerEnd = 0.0f;
  float m_triggerStep = 1.0f;
  std::int32_t m_triggerSignal = -1;
};
