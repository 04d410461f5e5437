// What the facade's files share. Internal: only this library's own files include it.
#pragma once

#include "db/ado/Ado.h"

namespace db::ado {

// Raises the layer's failure (its error object set) as ADO does: the
// HRESULT, the driver's text as description, the driver as source.
[[noreturn]] void ThrowLayerError(HRESULT failure);
void CheckLayer(HRESULT hr);
// A name the facade puts into SQL text itself (a table, a procedure):
// letters, digits, "_", "." and brackets only.
bool PlainName(const std::wstring& name);
// A recordset on a result with columns, else a closed one.
RecordsetPtr ResultRecordset(const std::shared_ptr<CConnection>& connection, CResultSet result);
void PutAffected(VARIANT* recordsAffected, std::int64_t affected);

}  // namespace db::ado
