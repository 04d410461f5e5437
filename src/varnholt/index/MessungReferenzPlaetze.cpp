#include "varnholt/index/MessungReferenzPlaetze.h"

#include <mutex>

namespace {

struct MrpBehalten {
  std::mutex lock;
  void* data = nullptr;
  std::size_t bytes = 0;
  ~MrpBehalten() { ::operator delete(data); }
};

MrpBehalten& MrpBlock() {
  static MrpBehalten block;
  return block;
}

}  // namespace

CSortierPuffer::CSortierPuffer(std::size_t bytes) {
  MrpBehalten& block = MrpBlock();
  if (bytes <= kBehalten && block.lock.try_lock()) {
    if (block.bytes < bytes) {
      ::operator delete(block.data);
      block.data = nullptr;
      block.bytes = 0;
      try {
        block.data = ::operator new(bytes);
      } catch (...) {
        block.lock.unlock();
        throw;
      }
      block.bytes = bytes;
    }
    m_data = block.data;
    m_kept = true;
    return;
  }
  m_data = ::operator new(bytes);
}

CSortierPuffer::~CSortierPuffer() {
  if (m_kept)
    MrpBlock().lock.unlock();
  else
    ::operator delete(m_data);
}
