#include "pellarin/tables/RecordContainers.h"

// Made on the first call, which the first tree table makes while it is
// constructed; so every table of this library or of a library loaded after
// it ends before the pool does.
std::pmr::memory_resource* heap_pool() {
  static std::pmr::synchronized_pool_resource pool{std::pmr::pool_options{}, std::pmr::new_delete_resource()};
  return &pool;
}
