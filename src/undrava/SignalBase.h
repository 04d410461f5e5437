// The header of every signal: the result header and the description of the
// samples in one 2640-byte record, its view and its owner, which the typed
// signals extend by a sample block.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

#include "undrava/Description.h"
#include "undrava/MeasuringResult.h"
#include "yrvenne/Serializable.h"

struct SSignalBasePOD {
  SMeasuringResultBasePOD Base;
  SDescriptionPOD Description;
  std::uint32_t pad1;
};
static_assert(sizeof(SSignalBasePOD) == 2640, "the signal header has 2640 bytes");
static_assert(offsetof(SSignalBasePOD, Description) == 192 && offsetof(SSignalBasePOD, pad1) == 2636,
              "signal header layout");

extern template class UNDRAVA_API CPODOwner<SSignalBasePOD>;

// The view of a signal header.
class UNDRAVA_API CSignalBaseInterface : public CMeasuringResultAggregateInterface {
public:
  explicit CSignalBaseInterface(SSignalBasePOD& pod);
  CSignalBaseInterface(CSignalBaseInterface&& other) noexcept;
  ~CSignalBaseInterface() override;

  // ---- virtual operations, in slot order after the result header's
  std::uint64_t elements() const override;
  // keep false: the header's defaults with a new id, then the description's.
  void _construct(bool keep) override;
  virtual std::uint32_t element_size() const = 0;
  virtual const void* data() const = 0;

  // Both copy the 2640 bytes into the viewed header.
  CSignalBaseInterface& operator=(const CSignalBaseInterface& other);
  CSignalBaseInterface& operator=(const SSignalBasePOD& pod);

  CDescriptionInterface& description() { return m_description; }
  const CDescriptionInterface& description() const { return m_description; }
  std::uint32_t channels() const { return m_description.YDims(); }
  std::uint32_t stride(std::uint32_t axis) const { return m_description.stride(axis); }
  // At least one channel in use is a coordinate channel.
  bool parametric() const;
  std::int32_t FindAppSigId(std::int32_t id, std::int32_t start = 0) const {
    return m_description.FindAppSigId(id, start);
  }

  SSignalBasePOD* pod_ptr() { return m_signalptr; }
  const SSignalBasePOD* pod_ptr() const { return m_signalptr; }

protected:
  SSignalBasePOD* m_signalptr;
  CDescriptionInterface m_description;
};

// Owns a signal header; the typed signals add the samples.
class UNDRAVA_API CSignalBase : public CPODOwner<SSignalBasePOD>, public CSignalBaseInterface {
public:
  static constexpr std::uint32_t AllChannels = 0xFFFFFFFFu;

  // Defaults with a new id.
  CSignalBase();
  CSignalBase(const SSignalBasePOD& pod);
  // Defaults with a new id, then a copy of the description.
  explicit CSignalBase(const CDescriptionInterface& description);
  // The other's header, id included, with only the channels of the mask.
  CSignalBase(const CSignalBase& other, std::uint32_t mask = AllChannels);
  ~CSignalBase() override;

  CSignalBase& operator=(const CSignalBase& other);

  // This description becomes the source's with only the channels whose mask
  // bit is set; all ones copies it whole.
  void reshape_description(const CDescriptionInterface& source, std::uint32_t mask);
};
