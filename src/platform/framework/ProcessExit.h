// The one way library code ends the process (a start-up that cannot go on,
// settings that cannot be found): through the layer, so that a test can put
// a handler of its own in place and see the exit code instead.
#pragma once

#include <windows.h>

// What ends the process; it receives the exit code.
using AfxExitProcessHandler = void (*)(UINT nExitCode);

// Ends the process with the code. With a handler set, calls it instead and
// returns (a test's handler): the caller returns at once after the call and
// does nothing that needs the process to go on.
FRAMEWORK_API void AfxExitProcess(UINT nExitCode);
// Puts a handler in place of ending the process (null: end it again) and
// returns the one before.
FRAMEWORK_API AfxExitProcessHandler AfxSetExitProcessHandler(AfxExitProcessHandler handler);
