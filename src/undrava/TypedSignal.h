// Typed signals: a signal header and one 32-byte aligned block of samples of
// one type (float, int, 32-bit unsigned long, short), with the flat form
// that travels in trains, strided iterators along an axis of a channel, and
// the copies of channels between layouts.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include <dovrane/AlignedMem.h>

#include "undrava/SignalBase.h"
#include "yrvenne/MarshalingYard.h"

template <class T>
class CTypedSignal : public CSignalBase {
public:
  static constexpr std::uint64_t HeaderLength = sizeof(SSignalBasePOD) + sizeof(std::uint64_t);

  // A position in the sample block that moves by a step of samples.
  template <class TPtr>
  class strided {
  public:
    strided() = default;
    strided(TPtr base, std::uint32_t step, std::uint64_t offset) : m_ptr(base + offset), m_step(step) {}
    template <class TOther>
    strided(const strided<TOther>& other) : m_ptr(other.get()), m_step(other.step()) {}

    decltype(auto) operator*() const { return *m_ptr; }
    strided& operator++() {
      m_ptr += m_step;
      return *this;
    }
    strided operator++(int) {
      strided before = *this;
      m_ptr += m_step;
      return before;
    }
    strided& operator+=(std::int64_t n) {
      m_ptr += n * static_cast<std::int64_t>(m_step);
      return *this;
    }
    strided& operator-=(std::int64_t n) {
      m_ptr -= n * static_cast<std::int64_t>(m_step);
      return *this;
    }
    strided operator+(std::int64_t n) const { return strided(*this) += n; }
    strided operator-(std::int64_t n) const { return strided(*this) -= n; }

    bool operator==(const strided& other) const { return m_ptr == other.m_ptr; }
    bool operator!=(const strided& other) const { return m_ptr != other.m_ptr; }
    bool operator<(const strided& other) const { return m_ptr < other.m_ptr; }
    bool operator<=(const strided& other) const { return m_ptr <= other.m_ptr; }
    bool operator>(const strided& other) const { return m_ptr > other.m_ptr; }
    bool operator>=(const strided& other) const { return m_ptr >= other.m_ptr; }

    TPtr get() const { return m_ptr; }
    std::uint32_t step() const { return m_step; }

  private:
    TPtr m_ptr = nullptr;
    std::uint32_t m_step = 0;
  };
  using iterator = strided<T*>;
  using const_iterator = strided<const T*>;

  // Defaults with a new id; no samples.
  CTypedSignal();
  // A block of the description's elements, not initialised; a new id.
  explicit CTypedSignal(const CDescriptionInterface& description);
  // The other's header and the samples of the channels of the mask.
  CTypedSignal(const CTypedSignal& other, std::uint32_t mask = AllChannels);
  ~CTypedSignal() override;

  CTypedSignal& operator=(const CTypedSignal& other);

  // ---- the flat form: header, sample count, samples
  unsigned __int64 length() const override;
  unsigned __int64 write(void* destination) const override;
  // Takes the header and refers to the samples in the source, which must
  // outlive the block or be copied first (memory().unhitch()).
  unsigned __int64 read(const void* source) override;
  // As read, for a source of size bytes: 0 and nothing changed when the
  // flat form it announces does not fit.
  unsigned __int64 read(const void* source, unsigned __int64 size);

  // The block's size, or the description's elements while it is empty.
  std::uint64_t elements() const override;
  std::uint32_t element_size() const override { return sizeof(T); }
  const void* data() const override { return m_block.data(); }

  // The write pointer is null while the block refers to samples taken by read.
  T* begin() { return m_block.data(); }
  const T* begin() const { return m_block.data(); }
  CAlignedMem<T>& memory() { return m_block; }
  const CAlignedMem<T>& memory() const { return m_block; }

  // The samples of a channel along an axis. The plain forms give the signal
  // its own samples first, as they may be written through.
  iterator begin(std::uint32_t axis, std::uint32_t channel) { return position(axis, channel, false); }
  iterator end(std::uint32_t axis, std::uint32_t channel) { return position(axis, channel, true); }
  const_iterator begin(std::uint32_t axis, std::uint32_t channel) const { return position(axis, channel, false); }
  const_iterator end(std::uint32_t axis, std::uint32_t channel) const { return position(axis, channel, true); }

  // The other's description with only the channels of the mask, and a block
  // to match.
  bool reshape(const CSignalBaseInterface& other, std::uint32_t mask);
  // Sizes the block to the description's elements; false when that fails.
  bool reshape_array();
  // Refers to external samples (the description's elements), not owning them.
  void assign_buffer(T* samples);

  // Copies channel k into the target; false for a layout other than
  // multiplexed or blocked, and for a multiplexed signal without channels.
  bool demux(std::uint32_t channel, CTypedSignal& target, bool reshape) const;
  // Copies the channels of the mask into the target's channels from offset
  // on; false only for a layout other than multiplexed or blocked.
  bool transmux(std::uint32_t mask, CTypedSignal& target, std::uint32_t offset, bool reshape) const;

protected:
  // Makes samples taken by read the signal's own before they are written;
  // false when there is no writable block of the current size.
  bool writable();

  CAlignedMem<T> m_block;

private:
  struct Walk {
    std::uint64_t first;
    std::uint64_t end;  // index of the end iterator
    std::uint32_t step;
    bool laidOut;  // false: a layout other than multiplexed or blocked
  };
  Walk walk(std::uint32_t axis, std::uint32_t channel) const;
  iterator position(std::uint32_t axis, std::uint32_t channel, bool atEnd);
  const_iterator position(std::uint32_t axis, std::uint32_t channel, bool atEnd) const;
};

extern template class UNDRAVA_API CTypedSignal<float>;
extern template class UNDRAVA_API CTypedSignal<int>;
extern template class UNDRAVA_API CTypedSignal<unsigned long>;
extern template class UNDRAVA_API CTypedSignal<short>;

// Float signals travel as CSignalieee32 ("Sf32").
template <>
inline char MarshalingYard::ID<CTypedSignal<int>>::m_id[4] = {'S', 'i', '3', '2'};
template <>
inline char MarshalingYard::ID<CTypedSignal<unsigned long>>::m_id[4] = {'S', 'x', '3', '2'};
template <>
inline char MarshalingYard::ID<CTypedSignal<short>>::m_id[4] = {'S', 'f', '1', '6'};
