// Resource ids of Wessamir (the production-database access and its tables
// and collectors).
#pragma once

// Texts of the connection settings.
#define IDS_WESSAMIR_CONNECTION_STRING_TOO_LONG 1024
#define IDS_WESSAMIR_USER_NAME_TOO_LONG 1025
#define IDS_WESSAMIR_PASSWORD_TOO_LONG 1026

// Texts of the ADO writers.
#define IDS_WESSAMIR_ADO_TABLE_ERROR 7

// Texts of the id/name tables and of the built-in value tables; their ids are
// fixed, other libraries' resources name them.
#define IDS_WESSAMIR_STRING_TRUNCATED 43
#define IDS_WESSAMIR_THIS_LAST_LATEST 44
#define IDS_WESSAMIR_THIS_LAST_PREVIOUS 45
#define IDS_WESSAMIR_ORDINAL_FIRST 51
#define IDS_WESSAMIR_ORDINAL_SECOND 52
#define IDS_WESSAMIR_ORDINAL_THIRD 53
