/*
 * Defines the two separate static time shifts, both starting at 0.
 */
#include "ambrosk/measurements/ResultDbTableInfo.h"

int CResultDbTableInfo::TimeShift = 0;
int COstrelTaleInfo::TimeShift = 0;
