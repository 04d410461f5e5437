// The database layer's common ground: the OLE DB and ODBC headers of the
// toolchain, the export macro and the engines a connection can speak to.
#pragma once

#include <framework/FrameworkCore.h>

// The OLE DB constants (property sets, schema row sets) are defined in every
// unit that includes this header, folded by the linker, so that callers need
// no import library for them.
#ifndef DBINITCONSTANTS
#define DBINITCONSTANTS
#endif
#include <oledb.h>
#include <oledberr.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#ifndef DB_API
#define DB_API
#endif

namespace db {

// The SQL an engine speaks. None is a real SQL Server or Access driver (and
// the recording connection): the statements pass unchanged.
enum class Dialect { None, SQLite, PostgreSQL };

}  // namespace db
