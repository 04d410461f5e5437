// The module classes of this library, creatable by name, registered at load
// in this order; the other stores and modules join as they are built.
#include <framework/FrameworkCore.h>

#include "cadrimo/ModuleMaker.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/ProtocolStore.h"
#include "varnholt/format/ReportStore.h"

namespace {

const CModuleRegister registerGtrChunkStore(RUNTIME_CLASS(CGtrChunkStore), L"CGtrChunkStore");
const CModuleRegister registerGtrProtocolStore(RUNTIME_CLASS(CGtrProtocolStore), L"CGtrProtocolStore");
const CModuleRegister registerGtrReportStore(RUNTIME_CLASS(CGtrReportStore), L"CGtrReportStore");

}  // namespace
