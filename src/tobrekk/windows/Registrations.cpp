// The module classes of this library register here under their class names,
// one static CModuleRegister each, in this order: CAmpelModul,
// CDiggerWindowModule, CModeCounterModule, CParamDbArchivator, CMainStation,
// CTobrekkSequencer, CTobrekkValueInspector, CReportWindowModule,
// CTableWindowModule. Each joins the list with its class.
#include <framework/FrameworkCore.h>

#include "cadrimo/ModuleMaker.h"
#include "tobrekk/windows/DiggerWindow.h"

namespace {

const CModuleRegister registerDiggerWindow(RUNTIME_CLASS(CDiggerWindowModule), L"CDiggerWindowModule");

}  // namespace
