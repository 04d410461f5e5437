// The limit steps of scalar tracks, final curves and curve tracks. They
// generate nothing yet: those values keep the limits they arrived with.
#include "tobrekk/engine/LimitShop.h"

void CTobrekkLimitShop::GenerateValueTrackLimits() {}

void CTobrekkLimitShop::GenerateSigCurveLimits() {}

void CTobrekkLimitShop::GenerateCurveTrackLimits() {}
