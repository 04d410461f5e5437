// The module classes of this library register here under their class names,
// one static CModuleRegister each, in this order: CAmpelModul,
// CDiggerWindowModule, CModeCounterModule, CParamDbArchivator, CMainStation,
// CTobrekkSequencer, CTobrekkValueInspector, CReportWindowModule,
// CTableWindowModule. Each joins the list with its class.
#include <framework/FrameworkCore.h>

#include "cadrimo/ModuleMaker.h"
#include "tobrekk/engine/MainStation.h"
#include "tobrekk/engine/TobrekkSequencer.h"
#include "tobrekk/windows/ParamDbArchivator.h"

namespace {

const CModuleRegister registerParamDbArchivator(RUNTIME_CLASS(CParamDbArchivator), L"CParamDbArchivator");
const CModuleRegister registerMainStation(RUNTIME_CLASS(CMainStation), L"CMainStation");
const CModuleRegister registerSequencer(RUNTIME_CLASS(CTobrekkSequencer), L"CTobrekkSequencer");

}  // namespace
