// Resource ids of Wessamir (the production-database access and its tables
// and collectors).
#pragma once

// Texts of the connection settings.
#define IDS_WESSAMIR_CONNECTION_STRING_TOO_LONG 1024
#define IDS_WESSAMIR_USER_NAME_TOO_LONG 1025
#define IDS_WESSAMIR_PASSWORD_TOO_LONG 1026

// Texts of the ADO writers.
#define IDS_WESSAMIR_ADO_TABLE_ERROR 7
