#include "orvanel/archive/OrvanelUhr.h"

#include <atomic>
#include <ctime>

namespace {
std::atomic<OrvanelUhr::Quelle> g_orvanelUhrQuelle{nullptr};
}  // namespace

std::int64_t OrvanelUhr::Jetzt() {
  const Quelle source = g_orvanelUhrQuelle.load();
  return source ? source() : static_cast<std::int64_t>(_time64(nullptr));
}

void OrvanelUhr::QuelleSetzen(Quelle source) { g_orvanelUhrQuelle.store(source); }
