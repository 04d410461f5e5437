// The ids of the additional-information value texts of the result database
// that contain a piece of text the user typed, for the query's
// additional-information filters.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <set>
#include <string>

class CWunekDbConnection;

class AMBROSK_API CResultDbAdditionalInfoService {
public:
  // The text is bound, never spliced; "%" and "_" typed by the user keep
  // their LIKE meaning. The number of ids found; 0 also on any failure.
  static std::uint64_t CollectAiValues(CWunekDbConnection* connection, const std::wstring& text, std::set<int>& ids);
};
