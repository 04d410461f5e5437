// The dialog pictures are saved as PNG through GDI+, which runs for the
// whole test program.
#include "support/GdiplusEnvironment.h"

LUMETRA_TEST_GDIPLUS();
