// Helpers of the table tests: a limit record whose members lie in another
// order than its line holds them, the lines of a list as a sea gives them and
// the rows of a table as text.
#pragma once

#include <pellarin/pellarin.h>

#include <fannulo/fannulo.h>

#include <string>
#include <tuple>
#include <vector>

struct PtLimit : QValueBase {
  enum eval_mode_t { off, on, reference };
  eval_mode_t eval_on = off;
  int limit_type = 0;
  float lower = 0.0f;
  float upper = 0.0f;
};

template <>
struct TableType::Fields<PtLimit> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&PtLimit::eval_on), TableType::field<'f'>(&PtLimit::lower),
                      TableType::field<'f'>(&PtLimit::upper), TableType::field<'i'>(&PtLimit::limit_type));
};

namespace pellarintest {

// The lines of a list of the sea, trimmed, as the readers take them.
inline std::vector<std::wstring> ListLines(const CResourceSea& sea, const wchar_t* name) {
  std::vector<std::wstring> lines;
  CResourceList list(&sea, name);
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CString line;
    list.GetCurrentLine()->GetLine(line);
    lines.push_back(line.GetString());
  }
  return lines;
}

// Each row of a table as "key | record".
template <class Table>
std::vector<std::wstring> Rows(const Table& table) {
  std::vector<std::wstring> rows;
  for (const auto& row : table) {
    std::wstring text;
    TableType::AppendFields(text, row.first);
    text += L" | ";
    TableType::AppendFields(text, row.second);
    rows.push_back(text);
  }
  return rows;
}

}  // namespace pellarintest
