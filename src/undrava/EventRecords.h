// Two small records that travel in trains beside the results: how a signal
// was resampled (tag "RsaI") and one event of a sound-file replay (tag
// "WplE"). Both are owners whose accessors work on their own record.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

#include "yrvenne/MarshalingYard.h"
#include "yrvenne/Serializable.h"

struct SResampInfoPOD {
  // 0 fixed rate, else bits.
  enum resamp_type : std::uint32_t {
    fixed_rate = 0,
    synchronous = 1,
    angular = 2,
    zero_degree_aligned = 4,
  };

  resamp_type ResampType;
  std::uint32_t pad1;
  double Ratio;
  float RevPerBlock;
  float AdvanceSamples;
  std::int32_t RefRotLocId;
  std::uint32_t pad2;
  double RefRotRatio;
  std::int32_t RefSpeedId;
  std::int32_t Channel;
  std::int32_t Location;
  std::uint32_t reserved;
};
static_assert(sizeof(SResampInfoPOD) == 56, "the resampling record has 56 bytes");
static_assert(offsetof(SResampInfoPOD, Ratio) == 8 && offsetof(SResampInfoPOD, RefRotLocId) == 24 &&
                  offsetof(SResampInfoPOD, AdvanceSamples) == 20 && offsetof(SResampInfoPOD, RefRotRatio) == 32 &&
                  offsetof(SResampInfoPOD, RefSpeedId) == 40 && offsetof(SResampInfoPOD, Channel) == 44 &&
                  offsetof(SResampInfoPOD, Location) == 48 && offsetof(SResampInfoPOD, reserved) == 52,
              "resampling record layout");

struct SWavPlaybackEventPOD {
  // The replay names the kinds of event; this library only stores them.
  enum event_type : std::uint32_t {};

  event_type EventType;
  float SpeedFactor;
};
static_assert(sizeof(SWavPlaybackEventPOD) == 8 && offsetof(SWavPlaybackEventPOD, SpeedFactor) == 4,
              "the playback-event record has 8 bytes");

extern template class UNDRAVA_API CPODOwner<SResampInfoPOD>;
extern template class UNDRAVA_API CPODOwner<SWavPlaybackEventPOD>;

class UNDRAVA_API CResampInfo : public CPODOwner<SResampInfoPOD> {
public:
  // Fixed rate, ratios 0, every id -1.
  CResampInfo();
  CResampInfo(SResampInfoPOD& pod);
  CResampInfo(const SResampInfoPOD& pod);
  CResampInfo(const CResampInfo& other);
  CResampInfo(CResampInfo&& other) noexcept;
  ~CResampInfo() override;

  CResampInfo& operator=(const CResampInfo& other);
  CResampInfo& operator=(CResampInfo&& other) noexcept;

  SResampInfoPOD::resamp_type ResampType() const { return m_pod.ResampType; }
  void ResampType(SResampInfoPOD::resamp_type type) { m_pod.ResampType = type; }
  double Ratio() const { return m_pod.Ratio; }
  void Ratio(double ratio) { m_pod.Ratio = ratio; }
  float RevPerBlock() const { return m_pod.RevPerBlock; }
  void RevPerBlock(float revolutions) { m_pod.RevPerBlock = revolutions; }
  float AdvanceSamples() const { return m_pod.AdvanceSamples; }
  void AdvanceSamples(float samples) { m_pod.AdvanceSamples = samples; }
  std::int32_t RefRotLocId() const { return m_pod.RefRotLocId; }
  void RefRotLocId(std::int32_t id) { m_pod.RefRotLocId = id; }
  double RefRotRatio() const { return m_pod.RefRotRatio; }
  void RefRotRatio(double ratio) { m_pod.RefRotRatio = ratio; }
  std::int32_t RefSpeedId() const { return m_pod.RefSpeedId; }
  void RefSpeedId(std::int32_t id) { m_pod.RefSpeedId = id; }
  std::int32_t Channel() const { return m_pod.Channel; }
  void Channel(std::int32_t channel) { m_pod.Channel = channel; }
  std::int32_t Location() const { return m_pod.Location; }
  void Location(std::int32_t id) { m_pod.Location = id; }

  bool IsFxResamp() const { return m_pod.ResampType == SResampInfoPOD::fixed_rate; }
  bool IsSyncResamp() const { return (m_pod.ResampType & SResampInfoPOD::synchronous) != 0; }
  bool IsAngularResamp() const { return (m_pod.ResampType & SResampInfoPOD::angular) != 0; }
  bool IsZeroDegreeAligned() const { return (m_pod.ResampType & SResampInfoPOD::zero_degree_aligned) != 0; }

private:
  void _construct(bool keep);
};

class UNDRAVA_API CWavPlaybackEventInfo : public CPODOwner<SWavPlaybackEventPOD> {
public:
  // Both fields 0.
  CWavPlaybackEventInfo();
  CWavPlaybackEventInfo(const SWavPlaybackEventPOD& pod);
  CWavPlaybackEventInfo(const CWavPlaybackEventInfo& other);
  CWavPlaybackEventInfo(CWavPlaybackEventInfo&& other) noexcept;
  ~CWavPlaybackEventInfo() override;

  CWavPlaybackEventInfo& operator=(const CWavPlaybackEventInfo& other);
  CWavPlaybackEventInfo& operator=(CWavPlaybackEventInfo&& other) noexcept;

  SWavPlaybackEventPOD::event_type EventType() const { return m_pod.EventType; }
  void EventType(SWavPlaybackEventPOD::event_type type) { m_pod.EventType = type; }
  float SpeedFactor() const { return m_pod.SpeedFactor; }
  void SpeedFactor(float factor) { m_pod.SpeedFactor = factor; }

private:
  void _construct(bool keep);
};

template <>
inline char MarshalingYard::ID<CResampInfo>::m_id[4] = {'R', 's', 'a', 'I'};
template <>
inline char MarshalingYard::ID<CWavPlaybackEventInfo>::m_id[4] = {'W', 'p', 'l', 'E'};
