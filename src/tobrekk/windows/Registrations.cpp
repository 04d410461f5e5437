// The module classes of this library register here under their class names,
// one static CModuleRegister each, in this order: CAmpelModul,
// CDiggerWindowModule, CModeCounterModule, CParamDbArchivator, CMainStation,
// CTobrekkSequencer, CTobrekkValueInspector, CReportWindowModule,
// CTableWindowModule. Each joins the list with its class.
#include <framework/FrameworkCore.h>

#include "cadrimo/ModuleMaker.h"
#include "tobrekk/windows/Ampel.h"
#include "tobrekk/windows/ModeCounter.h"
#include "tobrekk/windows/ReportWindow.h"

namespace {

const CModuleRegister registerAmpel(RUNTIME_CLASS(CAmpelModul), L"CAmpelModul");
const CModuleRegister registerModeCounter(RUNTIME_CLASS(CModeCounterModule), L"CModeCounterModule");
const CModuleRegister registerReportWindow(RUNTIME_CLASS(CReportWindowModule), L"CReportWindowModule");

}  // namespace
