// The module classes of this library register here under their names, one
// static CModuleRegister each, in the order of the library's class table;
// the framework creates a class by its exact registered name.
#include <framework/FrameworkCore.h>

#include "cadrimo/ModuleMaker.h"
#include "zandrel/GFrame.h"
#include "zandrel/GRectangle.h"
#include "zandrel/OutputWndContainer.h"
#include "zandrel/multivalue/MultiValueDisplay.h"
#include "zandrel/scale/ScaleGrid.h"

static CModuleRegister s_registerFrame(RUNTIME_CLASS(CGFrame), L"CGFrame");
static CModuleRegister s_registerPage(RUNTIME_CLASS(CGOutputWndContainer), L"CGOutputWndContainer");
static CModuleRegister s_registerRectangle(RUNTIME_CLASS(CGRectangle), L"CGRectangle");
static CModuleRegister s_registerScaleGrid(RUNTIME_CLASS(CGScaleGrid), L"CGScaleGrid");
static CModuleRegister s_registerMultiValue(RUNTIME_CLASS(CGMultiValueDisplay), L"CGMultiValueDisplay");
