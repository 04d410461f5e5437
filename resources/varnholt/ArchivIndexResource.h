// String ids of the archive index assistant and the archive content manager:
// the captions of their progress indicators and the re-load question.
#pragma once

#define IDS_ARCHIVINDEX_BUILDING 4200
#define IDS_ARCHIVINDEX_READING 4201
#define IDS_ARCHIVINDEX_RELOAD_QUESTION 4202
