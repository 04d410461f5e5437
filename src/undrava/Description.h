// Descriptions of signals: the records of an axis (X channel), a data channel
// (Y channel) and a whole description of up to 32 of each with the layout of
// the sample block, their views and their owners.
#pragma once

#include <framework/FrameworkCore.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "undrava/MeasuringUnit.h"
#include "yrvenne/Serializable.h"

// Common part of every axis and data channel.
struct SChannelDescriptionPOD {
  std::int32_t AppSigId;  // application signal id; -1 none
  SMeasuringUnitPOD Unit;
};
static_assert(sizeof(SChannelDescriptionPOD) == 20, "the channel record has 20 bytes");
static_assert(offsetof(SChannelDescriptionPOD, Unit) == 4, "channel record layout");

// One axis.
struct SXChannelDescriptionPOD {
  std::uint32_t Length;    // samples along the whole axis
  std::uint32_t BeginIdx;  // first valid index
  std::uint32_t EndIdx;    // one past the last valid index
  float X0;                // axis value at index 0 (not at BeginIdx)
  float Delta;             // step between neighbouring indices
  SChannelDescriptionPOD Channel;
};
static_assert(sizeof(SXChannelDescriptionPOD) == 40, "the axis record has 40 bytes");
static_assert(offsetof(SXChannelDescriptionPOD, X0) == 12 && offsetof(SXChannelDescriptionPOD, Channel) == 20,
              "axis record layout");

// One data channel.
struct SYChannelDescriptionPOD {
  std::uint8_t Coordinate;  // nonzero: a coordinate channel
  std::uint8_t pad1[3];
  std::uint32_t ChannelCoding;
  std::uint32_t CodingFlags;
  float Gauge;  // stored and copied, not applied here
  SChannelDescriptionPOD Channel;
};
static_assert(sizeof(SYChannelDescriptionPOD) == 36, "the data-channel record has 36 bytes");
static_assert(offsetof(SYChannelDescriptionPOD, ChannelCoding) == 4 &&
                  offsetof(SYChannelDescriptionPOD, Gauge) == 12 && offsetof(SYChannelDescriptionPOD, Channel) == 16,
              "data-channel record layout");

constexpr std::uint32_t kDescriptionSlots = 32;

struct SDescriptionPOD {
  std::uint32_t SignalCoding;  // CDescriptionInterface::ESignalCoding
  std::uint32_t XDims;         // axes in use
  std::uint32_t YDims;         // data channels in use
  SXChannelDescriptionPOD X[kDescriptionSlots];
  SYChannelDescriptionPOD Y[kDescriptionSlots];
};
static_assert(sizeof(SDescriptionPOD) == 2444, "the description record has 2444 bytes");
static_assert(offsetof(SDescriptionPOD, X) == 12 && offsetof(SDescriptionPOD, Y) == 1292, "description record layout");

extern template class UNDRAVA_API CPODHolder<SDescriptionPOD>;
extern template class UNDRAVA_API CPODOwner<SChannelDescriptionPOD>;
extern template class UNDRAVA_API CPODOwner<SXChannelDescriptionPOD>;
extern template class UNDRAVA_API CPODOwner<SYChannelDescriptionPOD>;
extern template class UNDRAVA_API CPODOwner<SDescriptionPOD>;

// The view of an axis's or channel's common part.
class UNDRAVA_API CChannelDescriptionInterface {
public:
  explicit CChannelDescriptionInterface(SChannelDescriptionPOD& pod);
  CChannelDescriptionInterface(CChannelDescriptionInterface&& other) noexcept;
  virtual ~CChannelDescriptionInterface();

  // keep false: unit defaults, AppSigId -1.
  virtual void _construct(bool keep);

  // Both copy the 20 bytes into the viewed record.
  CChannelDescriptionInterface& operator=(const CChannelDescriptionInterface& other);
  CChannelDescriptionInterface& operator=(const SChannelDescriptionPOD& pod);

  std::int32_t AppSigId() const { return m_channelptr->AppSigId; }
  void AppSigId(std::int32_t id) { m_channelptr->AppSigId = id; }
  CMeasuringUnitInterface& Unit() { return m_unit; }
  const CMeasuringUnitInterface& Unit() const { return m_unit; }

  // Units only; AppSigId is not compared.
  bool operator==(const CChannelDescriptionInterface& other) const { return m_unit == other.m_unit; }
  bool operator!=(const CChannelDescriptionInterface& other) const { return !(*this == other); }

  SChannelDescriptionPOD* pod_ptr() { return m_channelptr; }
  const SChannelDescriptionPOD* pod_ptr() const { return m_channelptr; }

protected:
  SChannelDescriptionPOD* m_channelptr;
  CMeasuringUnitInterface m_unit;
};

// The view of an axis.
class UNDRAVA_API CXChannelDescriptionInterface : public CChannelDescriptionInterface {
public:
  explicit CXChannelDescriptionInterface(SXChannelDescriptionPOD& pod);
  CXChannelDescriptionInterface(CXChannelDescriptionInterface&& other) noexcept;
  ~CXChannelDescriptionInterface() override;

  // keep false: channel defaults, no samples, X0 0, Delta 1.
  void _construct(bool keep) override;

  // Both copy the 40 bytes into the viewed record.
  CXChannelDescriptionInterface& operator=(const CXChannelDescriptionInterface& other);
  CXChannelDescriptionInterface& operator=(const SXChannelDescriptionPOD& pod);

  // EndIdx - BeginIdx; setting n makes the whole axis of n samples valid.
  std::uint32_t Len() const { return m_xptr->EndIdx - m_xptr->BeginIdx; }
  void Len(std::uint32_t n);
  std::uint32_t BeginIdx() const { return m_xptr->BeginIdx; }
  void BeginIdx(std::uint32_t index) { m_xptr->BeginIdx = index; }
  std::uint32_t EndIdx() const { return m_xptr->EndIdx; }
  void EndIdx(std::uint32_t index) { m_xptr->EndIdx = index; }
  // The axis value of the first valid sample.
  float Start() const;
  void Start(float start);
  float Delta() const { return m_xptr->Delta; }
  void Delta(float delta) { m_xptr->Delta = delta; }
  float XLen() const;
  // The index of an axis value, counted from index 0 of the whole axis.
  float Idx(float x) const;

  SXChannelDescriptionPOD* pod_ptr() { return m_xptr; }
  const SXChannelDescriptionPOD* pod_ptr() const { return m_xptr; }

  // Length, X0, Delta and units; valid ranges and ids are not compared.
  bool operator==(const CXChannelDescriptionInterface& other) const;
  bool operator!=(const CXChannelDescriptionInterface& other) const { return !(*this == other); }

protected:
  SXChannelDescriptionPOD* m_xptr;
};

// The view of a data channel.
class UNDRAVA_API CYChannelDescriptionInterface : public CChannelDescriptionInterface {
public:
  enum EChannelCoding : std::uint32_t {
    ccNone = 0,
    ccInt = 1,
    ccFloat = 2,
    ccTis24 = 3,
    ccUInt = 4,
    ccInt16 = 5,
    ccInt16x2 = 6,
    ccRaw = 8,
    ccRIE = 12,
  };

  enum ECodingFlags : std::uint32_t {
    cfSubChans = 1,  // two sub-channel ids packed into AppSigId
    cfCanbus = 8,
    cfOption32 = 32,
    cfOption64 = 64,
  };

  enum ETisMode : std::int32_t {
    tmNone = 0,
    tmTis24 = 1,
    tmRieOption32 = 2,
    tmRie = 3,
    tmTis24Option64 = 4,
    tmRieBothOptions = 5,
    tmRieOption64 = 6,
  };

  explicit CYChannelDescriptionInterface(SYChannelDescriptionPOD& pod);
  CYChannelDescriptionInterface(CYChannelDescriptionInterface&& other) noexcept;
  ~CYChannelDescriptionInterface() override;

  // keep false: channel defaults, no coding, no flags, gauge 1.
  void _construct(bool keep) override;

  // Both copy the 36 bytes into the viewed record.
  CYChannelDescriptionInterface& operator=(const CYChannelDescriptionInterface& other);
  CYChannelDescriptionInterface& operator=(const SYChannelDescriptionPOD& pod);

  bool Coordinate() const { return m_yptr->Coordinate != 0; }
  void Coordinate(bool on) { m_yptr->Coordinate = on ? 1 : 0; }
  std::uint32_t ChannelCoding() const { return m_yptr->ChannelCoding; }
  void ChannelCoding(std::uint32_t coding) { m_yptr->ChannelCoding = coding; }
  std::uint32_t CodingFlags() const { return m_yptr->CodingFlags; }
  void CodingFlags(std::uint32_t flags) { m_yptr->CodingFlags = flags; }
  float Gauge() const { return m_yptr->Gauge; }
  void Gauge(float gauge) { m_yptr->Gauge = gauge; }

  // All bits of the mask set.
  bool HasCoding(std::uint32_t mask) const { return (m_yptr->CodingFlags & mask) == mask; }
  void SetCodingFlag(std::uint32_t mask, bool on);
  bool HasSubChans() const { return (m_yptr->CodingFlags & cfSubChans) != 0; }
  bool IsCanbusData() const { return (m_yptr->CodingFlags & cfCanbus) != 0; }

  bool IsIntChannel() const { return m_yptr->ChannelCoding == ccInt; }
  bool IsFloatChannel() const { return m_yptr->ChannelCoding == ccFloat; }
  bool IsTis24Channel() const { return m_yptr->ChannelCoding == ccTis24; }
  bool IsUIntChannel() const { return m_yptr->ChannelCoding == ccUInt; }
  bool IsInt16Channel() const { return m_yptr->ChannelCoding == ccInt16; }
  bool IsInt16x2Channel() const { return m_yptr->ChannelCoding == ccInt16x2; }
  bool IsRawChannel() const { return m_yptr->ChannelCoding == ccRaw; }

  void SetFloatChannel(std::int32_t id);
  void SetTisChannels(std::int32_t lowId, std::int32_t highId, bool option);
  void SetRIEChannel(std::int32_t id, bool option32, bool option64);

  // The two sub-channel ids packed into AppSigId; a half of 0xFFFF reads -1.
  std::int16_t AppSigIdHwChan() const;
  void AppSigIdHwChan(std::int32_t id);
  std::int32_t AppSigIdLwChan() const;
  void AppSigIdLwChan(std::int32_t id);

  ETisMode TisMode() const { return TisMode(m_yptr->ChannelCoding, m_yptr->CodingFlags); }
  static ETisMode TisMode(std::uint32_t coding, std::uint32_t flags);

  SYChannelDescriptionPOD* pod_ptr() { return m_yptr; }
  const SYChannelDescriptionPOD* pod_ptr() const { return m_yptr; }

protected:
  SYChannelDescriptionPOD* m_yptr;

private:
  void set_tis_channel(bool option);
};

// The view of a description: the record and one view for each of its 32 axis
// and 32 channel slots, bound once to the slots of the record.
class UNDRAVA_API CDescriptionInterface : public CPODHolder<SDescriptionPOD> {
public:
  enum ESignalCoding : std::uint32_t {
    scMultiplexed = 1,  // the channel index varies fastest
    scBlocked = 2,      // one contiguous block per channel
  };

  explicit CDescriptionInterface(SDescriptionPOD& pod);
  CDescriptionInterface(CDescriptionInterface&& other) noexcept;
  ~CDescriptionInterface() override;

  // keep false: every slot's defaults, multiplexed, no axes, no channels.
  void _construct(bool keep) override;

  // Both copy the 2444 bytes into the viewed record (the source may overlap it).
  CDescriptionInterface& operator=(const CDescriptionInterface& other);
  CDescriptionInterface& operator=(const SDescriptionPOD& pod);

  std::uint32_t SignalCoding() const { return m_podptr->SignalCoding; }
  void SignalCoding(std::uint32_t coding) { m_podptr->SignalCoding = coding; }
  std::uint32_t XDims() const { return m_podptr->XDims; }
  void XDims(std::uint32_t count) { m_podptr->XDims = count; }
  std::uint32_t YDims() const { return m_podptr->YDims; }
  void YDims(std::uint32_t count) { m_podptr->YDims = count; }
  // The counts as far as slots exist: a record from elsewhere may claim more.
  std::uint32_t XSlots() const { return m_podptr->XDims < kDescriptionSlots ? m_podptr->XDims : kDescriptionSlots; }
  std::uint32_t YSlots() const { return m_podptr->YDims < kDescriptionSlots ? m_podptr->YDims : kDescriptionSlots; }

  // Slots 0..31 whatever the counts; the index is not checked.
  CXChannelDescriptionInterface& X(std::uint32_t i) { return m_x[i]; }
  const CXChannelDescriptionInterface& X(std::uint32_t i) const { return m_x[i]; }
  CYChannelDescriptionInterface& Y(std::uint32_t i) { return m_y[i]; }
  const CYChannelDescriptionInterface& Y(std::uint32_t i) const { return m_y[i]; }

  std::uint32_t elements() const;
  std::uint32_t stride(std::uint32_t axis) const;
  std::int32_t FindAppSigId(std::int32_t id, std::int32_t start = 0) const;

  void XInsert(std::uint32_t pos, std::uint32_t n);
  void XRemove(std::uint32_t pos, std::uint32_t n);
  void YInsert(std::uint32_t pos, std::uint32_t n);
  void YRemove(std::uint32_t pos, std::uint32_t n);

  // Coding, counts, the axes in use and the units of the channels in use.
  bool operator==(const CDescriptionInterface& other) const;
  bool operator!=(const CDescriptionInterface& other) const { return !(*this == other); }

private:
  bool size_eq(const CDescriptionInterface& other) const;

  std::array<CXChannelDescriptionInterface, kDescriptionSlots> m_x;
  std::array<CYChannelDescriptionInterface, kDescriptionSlots> m_y;
};

class UNDRAVA_API CChannelDescription : public CPODOwner<SChannelDescriptionPOD>, public CChannelDescriptionInterface {
public:
  CChannelDescription();
  CChannelDescription(const SChannelDescriptionPOD& pod);
  CChannelDescription(const CChannelDescription& other);
  CChannelDescription(const CChannelDescriptionInterface& view);
  ~CChannelDescription() override;

  CChannelDescription& operator=(const CChannelDescription& other);
};

class UNDRAVA_API CXChannelDescription : public CPODOwner<SXChannelDescriptionPOD>,
                                         public CXChannelDescriptionInterface {
public:
  CXChannelDescription();
  CXChannelDescription(const SXChannelDescriptionPOD& pod);
  CXChannelDescription(const CXChannelDescription& other);
  CXChannelDescription(const CXChannelDescriptionInterface& view);
  ~CXChannelDescription() override;

  CXChannelDescription& operator=(const CXChannelDescription& other);
};

class UNDRAVA_API CYChannelDescription : public CPODOwner<SYChannelDescriptionPOD>,
                                         public CYChannelDescriptionInterface {
public:
  CYChannelDescription();
  CYChannelDescription(const SYChannelDescriptionPOD& pod);
  CYChannelDescription(const CYChannelDescription& other);
  CYChannelDescription(const CYChannelDescriptionInterface& view);
  ~CYChannelDescription() override;

  CYChannelDescription& operator=(const CYChannelDescription& other);
};

class UNDRAVA_API CDescription : public CPODOwner<SDescriptionPOD>, public CDescriptionInterface {
public:
  CDescription();
  CDescription(const SDescriptionPOD& pod);
  CDescription(const CDescription& other);
  CDescription(const CDescriptionInterface& view);
  ~CDescription() override;

  CDescription& operator=(const CDescription& other);
  CDescription& operator=(const CDescriptionInterface& view);
};
