/*
 * Gives an abstract module base its run-time class record and its defaulted constructor and
 * destructor.
 */
#include "tobrekk/windows/CalibratorInterface.h"

IMPLEMENT_DYNAMIC(CCalibratorInterface, CSpecialModeClient)

CCalibratorInterface::CCalibratorInterface() = default;
CCalibratorInterface::~CCalibratorInterface() = default;
