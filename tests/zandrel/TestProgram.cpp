// Picture export and the PNG conversion use GDI+, which runs for the whole
// test program as it does in the application.
#include "support/GdiplusEnvironment.h"

LUMETRA_TEST_GDIPLUS();
