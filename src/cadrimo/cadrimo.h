// Cadrimo: Module framework: modules created by class name from sea lists, the module tree, named commands and phases, module and train wires, thread heads, timers and the process-wide test state.
// Umbrella header: includes every public header of the library.
#pragma once

#include <framework/FrameworkCore.h>

#include "dovrane/dovrane.h"
#include "elsket/elsket.h"
#include "fannulo/fannulo.h"

// Modules, their lists, creation by class name, commands and phases.
#include "cadrimo/SequencerEvents.h"
#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/Module.h"
#include "cadrimo/ModuleMaker.h"
#include "cadrimo/SpecialModeClient.h"

// Process-wide test state, command names and file names.
#include "cadrimo/CommandNames.h"
#include "cadrimo/TestState.h"
#include "cadrimo/FileNameBuilder.h"
#include "cadrimo/FileMachine.h"

// Sequencer events, the measure-course control and the little message and
// timer windows.
#include "cadrimo/SequencerCommandServer.h"
#include "cadrimo/MeasureCourseControl.h"
#include "cadrimo/CommandCenterInterface.h"
#include "cadrimo/LittleWindows.h"

// Wires: module wires, train wires, buffered wires, and the modules that
// declare and connect them.
#include "cadrimo/ModuleWire.h"
#include "cadrimo/WiredModule.h"
#include "cadrimo/ThreadHead.h"
#include "cadrimo/TrainWire.h"
#include "cadrimo/BufferWire.h"
#include "cadrimo/WireBox.h"
#include "cadrimo/RailwayStation.h"

// Thread heads with their statistics window, and the timer module.
#include "cadrimo/ThreadHeadDialog.h"
#include "cadrimo/TimerModule.h"

// The module tree with its manager, and the dialogs of modules.
#include "cadrimo/ModuleTree.h"
#include "cadrimo/ModuleDialog.h"
// Module tree panes, the module-tree view and the favourites pane.
#include "cadrimo/ModuleTreeToolbar.h"
#include "cadrimo/ModuleTreePane.h"
#include "cadrimo/ModuleFavoritesPane.h"
#include "cadrimo/ModuleTreeView.h"
