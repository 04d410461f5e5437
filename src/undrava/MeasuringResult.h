// Measuring results: the set point of 16 tagged values, the result header
// (key, set point, process-wide result id and the routing words of the
// evaluation), the interfaces every result shares and the scalar result.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "undrava/Clavis.h"
#include "undrava/MeasuringUnit.h"
#include "yrvenne/MarshalingYard.h"
#include "yrvenne/Serializable.h"

constexpr int kSetPointSlots = 16;

struct SSetPointPOD {
  float Values[kSetPointSlots];
  std::int32_t Ids[kSetPointSlots];  // negative: a free slot
};
static_assert(sizeof(SSetPointPOD) == 128, "the set-point record has 128 bytes");
static_assert(offsetof(SSetPointPOD, Ids) == 64, "set-point record layout");

namespace SignalBase {
// When a result expires; the evaluation gives the values their meaning.
using measuring_expire_t = std::uint32_t;
}  // namespace SignalBase

struct SMeasuringResultBasePOD {
  SClavis Clavis;
  SSetPointPOD SetPoint;
  std::uint32_t Id;  // unique per process while the counter does not wrap; 0 none
  std::uint32_t pad1;
  std::uint64_t BlockCounter;  // blocks accumulated into the result
  std::uint64_t Context;       // bits matched against sequencer events
  SignalBase::measuring_expire_t Expire;
  std::int32_t Trigger;  // -1 none
  std::int64_t Cell;
};
static_assert(sizeof(SMeasuringResultBasePOD) == 192, "the result header has 192 bytes");
static_assert(offsetof(SMeasuringResultBasePOD, SetPoint) == 24 && offsetof(SMeasuringResultBasePOD, Id) == 152 &&
                  offsetof(SMeasuringResultBasePOD, BlockCounter) == 160 &&
                  offsetof(SMeasuringResultBasePOD, Context) == 168 &&
                  offsetof(SMeasuringResultBasePOD, Expire) == 176 &&
                  offsetof(SMeasuringResultBasePOD, Trigger) == 180 && offsetof(SMeasuringResultBasePOD, Cell) == 184,
              "result header layout");

struct SMeasuringResultScalarPOD {
  SMeasuringResultBasePOD Base;
  float Value;
  SMeasuringUnitPOD Unit;
  std::uint32_t pad1;
};
static_assert(sizeof(SMeasuringResultScalarPOD) == 216, "the scalar record has 216 bytes");
static_assert(offsetof(SMeasuringResultScalarPOD, Value) == 192 && offsetof(SMeasuringResultScalarPOD, Unit) == 196,
              "scalar record layout");

extern template class UNDRAVA_API CPODHolder<SSetPointPOD>;
extern template class UNDRAVA_API CPODOwner<SSetPointPOD>;
extern template class UNDRAVA_API CPODOwner<SMeasuringResultBasePOD>;
extern template class UNDRAVA_API CPODOwner<SMeasuringResultScalarPOD>;

// The view of a set point; slot indices (0..15) are not checked.
class UNDRAVA_API CSetPointInterface : public CPODHolder<SSetPointPOD> {
public:
  explicit CSetPointInterface(SSetPointPOD& pod) : CPODHolder(pod) {}
  CSetPointInterface(CSetPointInterface&& other) noexcept : CPODHolder(std::move(other)) {}
  ~CSetPointInterface() override;

  // keep false: all bytes zero, every slot free.
  void _construct(bool keep) override;

  // Both copy the 128 bytes into the viewed record.
  CSetPointInterface& operator=(const CSetPointInterface& other);
  CSetPointInterface& operator=(const SSetPointPOD& pod);

  float& operator[](int slot) { return m_podptr->Values[slot]; }
  float operator[](int slot) const { return m_podptr->Values[slot]; }
  std::int32_t idx2id(int slot) const { return m_podptr->Ids[slot]; }
  void def(int slot, std::int32_t id) { m_podptr->Ids[slot] = id; }
  int id2idx(std::int32_t id) const;
  bool is_def(int slot) const { return m_podptr->Ids[slot] >= 0; }
  int first_free() const;
  int size() const;
  bool empty() const { return size() == 0; }
  void clear();
  void fill(float value);
};

class UNDRAVA_API CSetPoint : public CPODOwner<SSetPointPOD>, public CSetPointInterface {
public:
  CSetPoint();
  CSetPoint(const SSetPointPOD& pod);
  CSetPoint(const CSetPoint& other);
  CSetPoint(const CSetPointInterface& view);
  ~CSetPoint() override;

  CSetPoint& operator=(const CSetPoint& other);
};

// The view of a result header, shared by every kind of result.
class UNDRAVA_API CMeasuringResultBaseInterface {
public:
  explicit CMeasuringResultBaseInterface(SMeasuringResultBasePOD& pod);
  CMeasuringResultBaseInterface(CMeasuringResultBaseInterface&& other) noexcept;
  virtual ~CMeasuringResultBaseInterface();

  // ---- virtual operations, in slot order
  virtual std::uint64_t elements() const = 0;
  // keep false: set-point and key defaults, the routing defaults and a new id.
  virtual void _construct(bool keep);
  // Compares descriptions, not values; here: the same kind of result.
  virtual bool _description_eq(const CMeasuringResultBaseInterface& other) const = 0;

  // Both copy the 192 bytes into the viewed header.
  CMeasuringResultBaseInterface& operator=(const CMeasuringResultBaseInterface& other);
  CMeasuringResultBaseInterface& operator=(const SMeasuringResultBasePOD& pod);

  std::uint32_t id() const { return m_resultptr->Id; }
  void set_id(std::uint32_t id) { m_resultptr->Id = id; }
  void reset_id() { m_resultptr->Id = 0; }
  // A new id; the block counter starts again.
  void touch() { new_id(); }

  std::uint64_t block_counter() const { return m_resultptr->BlockCounter; }
  void reset_block_counter() { m_resultptr->BlockCounter = 0; }
  void increment_block_counter() { ++m_resultptr->BlockCounter; }

  std::uint64_t context() const { return m_resultptr->Context; }
  std::uint64_t& context() { return m_resultptr->Context; }
  SignalBase::measuring_expire_t expire() const { return m_resultptr->Expire; }
  SignalBase::measuring_expire_t& expire() { return m_resultptr->Expire; }
  std::int32_t trigger() const { return m_resultptr->Trigger; }
  std::int32_t& trigger() { return m_resultptr->Trigger; }
  std::int64_t cell() const { return m_resultptr->Cell; }
  std::int64_t& cell() { return m_resultptr->Cell; }

  CClavisPODOwnerInterface& clavis() { return m_clavis; }
  const CClavisPODOwnerInterface& clavis() const { return m_clavis; }
  CSetPointInterface& set_point() { return m_setPoint; }
  const CSetPointInterface& set_point() const { return m_setPoint; }

  SMeasuringResultBasePOD* pod_ptr() { return m_resultptr; }
  const SMeasuringResultBasePOD* pod_ptr() const { return m_resultptr; }

protected:
  void new_id();

  SMeasuringResultBasePOD* m_resultptr;
  CSetPointInterface m_setPoint;
  CClavisPODOwnerInterface m_clavis;
};

// Owns a header; a base of complete results only (it has no elements).
class UNDRAVA_API CMeasuringResultBase : public CPODOwner<SMeasuringResultBasePOD>,
                                         public CMeasuringResultBaseInterface {
public:
  CMeasuringResultBase();
  CMeasuringResultBase(const SMeasuringResultBasePOD& pod);
  CMeasuringResultBase(const CMeasuringResultBase& other);
  ~CMeasuringResultBase() override;

  CMeasuringResultBase& operator=(const CMeasuringResultBase& other);
};

// Results of many elements (the signals).
class UNDRAVA_API CMeasuringResultAggregateInterface : public CMeasuringResultBaseInterface {
public:
  explicit CMeasuringResultAggregateInterface(SMeasuringResultBasePOD& pod) : CMeasuringResultBaseInterface(pod) {}
  CMeasuringResultAggregateInterface(CMeasuringResultAggregateInterface&& other) noexcept
      : CMeasuringResultBaseInterface(std::move(other)) {}
  ~CMeasuringResultAggregateInterface() override;

  // The same kind of result with as many elements.
  bool _description_eq(const CMeasuringResultBaseInterface& other) const override;

  using CMeasuringResultBaseInterface::operator=;
};

// The view of a scalar result.
class UNDRAVA_API CMeasuringResultScalarInterface : public CMeasuringResultBaseInterface {
public:
  explicit CMeasuringResultScalarInterface(SMeasuringResultScalarPOD& pod);
  CMeasuringResultScalarInterface(CMeasuringResultScalarInterface&& other) noexcept;
  ~CMeasuringResultScalarInterface() override;

  // keep false: the header's defaults and the unit's; the value is left.
  void _construct(bool keep) override;
  // The same kind of result with equal units.
  bool _description_eq(const CMeasuringResultBaseInterface& other) const override;

  // Both copy the 216 bytes into the viewed record.
  CMeasuringResultScalarInterface& operator=(const CMeasuringResultScalarInterface& other);
  CMeasuringResultScalarInterface& operator=(const SMeasuringResultScalarPOD& pod);

  float Value() const { return m_scalarptr->Value; }
  float& Value() { return m_scalarptr->Value; }
  CMeasuringUnitInterface& Unit() { return m_unit; }
  const CMeasuringUnitInterface& Unit() const { return m_unit; }

  SMeasuringResultScalarPOD* pod_ptr() { return m_scalarptr; }
  const SMeasuringResultScalarPOD* pod_ptr() const { return m_scalarptr; }

protected:
  SMeasuringResultScalarPOD* m_scalarptr;
  CMeasuringUnitInterface m_unit;
};

class UNDRAVA_API CMeasuringResultScalar : public CPODOwner<SMeasuringResultScalarPOD>,
                                           public CMeasuringResultScalarInterface {
public:
  CMeasuringResultScalar();
  CMeasuringResultScalar(const SMeasuringResultScalarPOD& pod);
  CMeasuringResultScalar(const CMeasuringResultScalar& other);
  ~CMeasuringResultScalar() override;

  CMeasuringResultScalar& operator=(const CMeasuringResultScalar& other);

  std::uint64_t elements() const override { return 1; }
};

template <>
inline char MarshalingYard::ID<CMeasuringResultScalar>::m_id[4] = {'M', 'R', 'S', 'W'};
