// The pictures the tests save are PNG files written through GDI+, which runs
// for the whole test program as it does in the application.
#include "support/GdiplusEnvironment.h"

LUMETRA_TEST_GDIPLUS();
