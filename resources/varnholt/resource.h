// Resource ids of Varnholt.
#pragma once

// Messages of the chunk readers.
#define IDS_FILE_CORRUPTED_LENGTH 100
#define IDS_NEWER_ARCHIVE_VERSION 101

// Result texts of a measurement: 0 to 3, then the one for any other code.
#define IDS_RESULT_FIRST 200
#define IDS_RESULT_OTHER 204

// Texts of the older report store.
#define IDS_NO_DEFECT_REPORTS 1063
#define IDS_DEFECT_REPORT_COUNT 1064

// The key of the measurement comment among the additional infos.
#define IDS_COMMENT_NAME 1115

// Default names of the curve stores.
#define IDS_END_SPECTRA 1080
#define IDS_TRACKING_CURVES 1081
#define IDS_SPECTRA 1083

// Names of the archive reader's store tree.
#define IDS_ARCHIVE_STRUCTURE 300
#define IDS_ALL_MEASUREMENTS 301
#define IDS_ADDITIONAL_DATA 302
#define IDS_REPORT_TEXTS 303
#define IDS_SINGLE_VALUES 304
#define IDS_PROTOCOL_VALUES 305
#define IDS_SPECTROGRAMS 306

// The dialog that edits the properties of index entries.
#define IDD_CHUNKINFO 170
#define IDC_CHUNKINFO_TIME_FLAG 1010
#define IDC_CHUNKINFO_SERIAL_FLAG 1011
#define IDC_CHUNKINFO_TYPE_FLAG 1012
#define IDC_CHUNKINFO_BENCH_FLAG 1013
#define IDC_CHUNKINFO_RESULT_FLAG 1014
#define IDC_CHUNKINFO_KIND_FLAG 1015
#define IDC_CHUNKINFO_BASETYPE_FLAG 1016
#define IDC_CHUNKINFO_DATE 1107
#define IDC_CHUNKINFO_TIME 1108
#define IDC_CHUNKINFO_SERIAL 1109
#define IDC_CHUNKINFO_TYPE 1110
#define IDC_CHUNKINFO_BENCH 1111
#define IDC_CHUNKINFO_RESULT 1112
#define IDC_CHUNKINFO_KIND 1113
#define IDC_CHUNKINFO_BASETYPE 1114

// Texts of the archive file dialogs.
#define IDS_ARCHIVE_FILTER 1048
#define IDS_LOCATE_ARCHIVE 1049
