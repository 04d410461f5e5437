// Resource ids of Sivrane.
#pragma once

// ---- Extended list control (strings keep the numbers the list uses) ----
#define IDS_XLIST_EMPTY_LIST 8
