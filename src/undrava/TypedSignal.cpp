#include "undrava/TypedSignal.h"

#include <cstring>

#include "undrava/SignalCopy.h"

template <class T>
CTypedSignal<T>::CTypedSignal() : CSignalBase(), m_block(0, nullptr, 32) {}

template <class T>
CTypedSignal<T>::CTypedSignal(const CDescriptionInterface& description)
    : CSignalBase(description), m_block(m_description.elements(), nullptr, 32) {}

template <class T>
CTypedSignal<T>::CTypedSignal(const CTypedSignal& other, std::uint32_t mask)
    : CSignalBase(other, mask), m_block(0, nullptr, 32) {
  reshape_array();
  other.transmux(mask, *this, 0, false);
}

template <class T>
CTypedSignal<T>::~CTypedSignal() = default;

// Samples the block does not own (taken by read or given by assign_buffer)
// are never written: the copy goes into samples of the signal's own.
template <class T>
CTypedSignal<T>& CTypedSignal<T>::operator=(const CTypedSignal& other) {
  if (this == &other)
    return *this;
  CSignalBaseInterface::operator=(other);
  if (m_block.capacity() == 0)
    m_block.free();
  if (!reshape_array() || m_block.size() == 0)
    return *this;
  const std::uint64_t n = SignalCopy::Least(m_block.size(), other.m_block.size());
  if (n)
    std::memcpy(m_block.data(), other.m_block.data(), n * sizeof(T));
  return *this;
}

template <class T>
unsigned __int64 CTypedSignal<T>::length() const {
  return HeaderLength + m_block.size() * sizeof(T);
}

template <class T>
unsigned __int64 CTypedSignal<T>::write(void* destination) const {
  unsigned char* out = static_cast<unsigned char*>(destination);
  std::memcpy(out, &m_pod, sizeof(SSignalBasePOD));
  return sizeof(SSignalBasePOD) + m_block.write(out + sizeof(SSignalBasePOD));
}

template <class T>
unsigned __int64 CTypedSignal<T>::read(const void* source) {
  const unsigned char* in = static_cast<const unsigned char*>(source);
  std::memcpy(&m_pod, in, sizeof(SSignalBasePOD));
  return sizeof(SSignalBasePOD) + m_block.read(in + sizeof(SSignalBasePOD));
}

template <class T>
unsigned __int64 CTypedSignal<T>::read(const void* source, unsigned __int64 size) {
  if (size < HeaderLength)
    return 0;
  std::uint64_t n;
  std::memcpy(&n, static_cast<const unsigned char*>(source) + sizeof(SSignalBasePOD), sizeof n);
  if (n > (size - HeaderLength) / sizeof(T))
    return 0;
  return read(source);
}

template <class T>
std::uint64_t CTypedSignal<T>::elements() const {
  return m_block.size() ? m_block.size() : m_description.elements();
}

template <class T>
bool CTypedSignal<T>::writable() {
  if (m_block.size() == 0)
    return false;
  return m_block.data() != nullptr || (m_block.unhitch() && m_block.data() != nullptr);
}

// The end index is the first multiple of the step from first on that is not
// below the channel's last sample + 1 (multiplexed: the block's end; blocked:
// the end of the channel's block, at most the block's end). So a range from
// begin to end only visits samples of the block, also for a description that
// claims more samples than the block holds.
template <class T>
typename CTypedSignal<T>::Walk CTypedSignal<T>::walk(std::uint32_t axis, std::uint32_t channel) const {
  const std::uint64_t size = m_block.size();
  const std::uint32_t step = m_description.stride(axis);
  std::uint64_t first;
  std::uint64_t limit;
  switch (m_description.SignalCoding()) {
    case CDescriptionInterface::scMultiplexed:
      first = channel;
      limit = size;
      break;
    case CDescriptionInterface::scBlocked: {
      const std::uint64_t block = m_description.stride(m_description.XSlots());
      first = channel * block;
      limit = first < size && block < size - first ? first + block : size;
      break;
    }
    default:
      return {0, 0, 1, false};
  }
  if (first > limit)
    first = limit;
  const std::uint64_t count = step ? (limit - first + step - 1) / step : 0;
  return {first, first + count * step, step, true};
}

template <class T>
typename CTypedSignal<T>::iterator CTypedSignal<T>::position(std::uint32_t axis, std::uint32_t channel, bool atEnd) {
  const Walk w = walk(axis, channel);
  if (!w.laidOut || !writable())
    return iterator(nullptr, w.step, 0);
  return iterator(m_block.data(), w.step, atEnd ? w.end : w.first);
}

template <class T>
typename CTypedSignal<T>::const_iterator CTypedSignal<T>::position(std::uint32_t axis, std::uint32_t channel,
                                                                   bool atEnd) const {
  const Walk w = walk(axis, channel);
  const T* base = m_block.data();
  if (!w.laidOut || !base)
    return const_iterator(nullptr, w.step, 0);
  return const_iterator(base, w.step, atEnd ? w.end : w.first);
}

template <class T>
bool CTypedSignal<T>::reshape(const CSignalBaseInterface& other, std::uint32_t mask) {
  reshape_description(other.description(), mask);
  return reshape_array();
}

template <class T>
bool CTypedSignal<T>::reshape_array() {
  const std::uint64_t n = m_description.elements();
  return m_block.size() == n || m_block.alloc(n);
}

template <class T>
void CTypedSignal<T>::assign_buffer(T* samples) {
  m_block.assign(m_description.elements(), samples);
}

// Every copy is bounded by the sizes of both blocks: the description of a
// received signal may claim more samples than its block holds.
template <class T>
bool CTypedSignal<T>::demux(std::uint32_t channel, CTypedSignal& target, bool reshape) const {
  using namespace SignalCopy;
  if (reshape) {
    target.reshape_description(m_description, channel < 32 ? 1u << channel : 0u);
    target.reshape_array();
  }
  const T* source = m_block.data();
  const std::uint64_t size = m_block.size();
  std::uint64_t first;
  std::uint64_t stride;
  std::uint64_t count;
  switch (m_description.SignalCoding()) {
    case CDescriptionInterface::scMultiplexed:
      // Without channels there is no sample count per channel.
      stride = m_description.YDims();
      if (stride == 0)
        return false;
      first = channel;
      count = Fitting(elements() / stride, first, stride, size);
      break;
    case CDescriptionInterface::scBlocked: {
      const std::uint64_t block = m_description.stride(m_description.XSlots());
      first = channel * block;
      stride = 1;
      count = Fitting(block, first, 1, size);
      break;
    }
    default:
      return false;
  }
  count = Least(count, target.m_block.size());
  if (count && target.writable())
    Strided(target.m_block.data(), 1, source + first, stride, count);
  return true;
}

template <class T>
bool CTypedSignal<T>::transmux(std::uint32_t mask, CTypedSignal& target, std::uint32_t offset, bool reshape) const {
  using namespace SignalCopy;
  if (reshape)
    target.reshape(*this, mask);
  const std::uint32_t targetChannels = target.m_description.YDims();
  if (mask == 0 || targetChannels == 0)
    return true;
  const T* source = m_block.data();
  const std::uint64_t size = m_block.size();
  const std::uint64_t targetSize = target.m_block.size();
  if (mask == AllChannels && targetChannels == m_description.YDims()) {
    const std::uint64_t n = Least(m_description.elements(), Least(size, targetSize));
    if (n && target.writable())
      std::memcpy(target.m_block.data(), source, n * sizeof(T));
    return true;
  }
  const std::uint32_t coding = m_description.SignalCoding();
  if (coding != CDescriptionInterface::scMultiplexed && coding != CDescriptionInterface::scBlocked)
    return false;
  const std::uint64_t channels = m_description.YDims();
  if (channels == 0 || !target.writable())
    return true;
  T* out = target.m_block.data();
  const bool blocked = coding == CDescriptionInterface::scBlocked;
  const std::uint64_t block = blocked ? m_description.stride(m_description.XSlots()) : 0;
  const std::uint64_t perChannel = blocked ? block : elements() / channels;
  std::uint64_t slot = offset;
  for (std::uint32_t j = 0, n = m_description.YSlots(); j < n && slot < targetChannels; ++j) {
    if (!(mask & (1u << j)))
      continue;
    if (blocked) {
      const std::uint64_t count = Fitting(Fitting(block, j * block, 1, size), slot * block, 1, targetSize);
      Strided(out + slot * block, 1, source + j * block, 1, count);
    } else {
      const std::uint64_t count =
          Fitting(Fitting(perChannel, j, channels, size), slot, targetChannels, targetSize);
      Strided(out + slot, targetChannels, source + j, channels, count);
    }
    ++slot;
  }
  return true;
}

template class CTypedSignal<float>;
template class CTypedSignal<int>;
template class CTypedSignal<unsigned long>;
template class CTypedSignal<short>;
