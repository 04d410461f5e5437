// Yrvenne: Thread and message services: worker threads, message service, trains, state machines, transceiver, REST client.
// Umbrella header: includes every public header of the library.
#pragma once

#include <framework/FrameworkCore.h>

#include "yrvenne/DataPackets.h"
#include "yrvenne/ThreadPipes.h"
#include "yrvenne/ThreadPaternoster.h"
#include "yrvenne/ThreadController.h"
#include "yrvenne/CentralMessageService.h"
#include "yrvenne/Serializable.h"
#include "yrvenne/MarshalingYard.h"
#include "yrvenne/FastVector.h"
#include "yrvenne/Train.h"
#include "yrvenne/SequencerCommand.h"
#include "yrvenne/SCSManager.h"
#include "yrvenne/StateMachines.h"
#include "yrvenne/ThreadSynch.h"
#include "yrvenne/ThreadMessageServer.h"
#include "yrvenne/Rest.h"
#include "yrvenne/Transceiver.h"
