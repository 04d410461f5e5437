// The screenshots of the progress dialog and the output window are saved
// through GDI+, which runs for the whole test program.
#include "support/GdiplusEnvironment.h"

LUMETRA_TEST_GDIPLUS();
