// The two kinds of connection behind OpenConnection.
// Internal: only this library's own files include it.
#pragma once

#include "db/core/Connection.h"

namespace db {

DB_API HRESULT ConnectOdbc(const std::wstring& connectionString, Dialect dialect, long loginTimeout,
                    std::shared_ptr<CConnection>* connection);
HRESULT ConnectRecording(const std::wstring& scriptName, std::shared_ptr<CConnection>* connection);

// The source named in the layer's own error objects.
inline constexpr wchar_t kLayerSource[] = L"Lumetra database layer";

}  // namespace db
