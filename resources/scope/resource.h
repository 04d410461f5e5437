// Resource ids of Scope.
#pragma once

#define IDS_SCOPE_OPTIONEN 19
#define IDS_SCOPE_FEHLER_OEFFNEN 34
#define IDS_SCOPE_NEU_OEFFNEN 89
