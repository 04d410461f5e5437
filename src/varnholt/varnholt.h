// Varnholt: the archive file format: so far the chunk header, the exception
// of the chunk readers and the chunk store base classes.
// Umbrella header: includes every public header of the library.
#pragma once

#include "framework/FrameworkCore.h"

#include "varnholt/format/ChunkHeader.h"
#include "varnholt/format/StorageException.h"
#include "varnholt/format/StoreModule.h"
