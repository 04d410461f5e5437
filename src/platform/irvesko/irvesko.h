// The Irvesko client: the measurement data server's client QevraClient.
#pragma once

#include "irvesko/QevraClient.h"
