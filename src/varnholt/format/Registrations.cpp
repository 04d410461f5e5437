// The module classes of this library, creatable by name, registered at load
// in this order; the other stores and modules join as they are built.
#include <framework/FrameworkCore.h>

#include "cadrimo/ModuleMaker.h"
#include "varnholt/format/MainChunkStore.h"

namespace {

const CModuleRegister registerGtrChunkStore(RUNTIME_CLASS(CGtrChunkStore), L"CGtrChunkStore");

}  // namespace
