// Resource ids of Varnholt.
#pragma once

// Messages of the chunk readers.
#define IDS_FILE_CORRUPTED_LENGTH 100
