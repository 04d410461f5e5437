// Cadrimo: Module framework: modules created by class name from sea lists, the module tree, named commands and phases, module and train wires, thread heads, timers and the process-wide test state.
// Umbrella header: includes every public header of the library.
#pragma once

#include "dovrane/dovrane.h"
#include "elsket/elsket.h"
#include "fannulo/fannulo.h"

// Process-wide test state, command names and file names.
#include "cadrimo/CommandNames.h"
#include "cadrimo/TestState.h"
#include "cadrimo/FileNameBuilder.h"
#include "cadrimo/FileMachine.h"
