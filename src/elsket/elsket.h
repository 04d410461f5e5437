// Elsket: File I/O: text files, paths and file operations, JSON and XML documents, export filters.
// Umbrella header: includes every public header of the library.
#pragma once

#include "dovrane/dovrane.h"

#include "elsket/FilePaths.h"
#include "elsket/FileErrorText.h"
#include "elsket/FileOperations.h"
#include "elsket/CommandLine.h"
#include "elsket/StdioFile64.h"
#include "elsket/SafeStdioFile.h"
#include "elsket/Storable.h"
#include "elsket/UnicodeFile.h"
#include "elsket/AtomicFile.h"
#include "elsket/XmlDocument.h"
#include "elsket/JsonData.h"
#include "elsket/ExcelFileHelper.h"
#include "elsket/ExcelFileSaveAsDialog.h"
