#include "ambrosk/services/ResultDbAdditionalInfoService.h"

#include "ambrosk/connection/WunekDbConnection.h"

std::uint64_t CResultDbAdditionalInfoService::CollectAiValues(CWunekDbConnection* connection, const std::wstring& text,
                                                              std::set<int>& ids) {
  ids.clear();
  if (!connection || !connection->StartSession())
    return 0;
  CWunekDbCommand command;
  const CWunekDbParameters pattern{db::CDbParameter::Text(L"%" + text + L"%")};
  // ExecuteCommand writes the provider's error records itself.
  if (!connection->ExecuteCommand(command, L"SELECT Id FROM dbo.AdditionalValues WHERE Name LIKE ?", pattern)) {
    connection->EndSession();  // its own start
    connection->EndSession();
    return 0;
  }
  for (HRESULT hr = command.MoveFirst(); hr == S_OK; hr = command.MoveNext()) {
    DBSTATUS status = DBSTATUS_S_OK;
    int id = 0;
    if (command.GetStatus(1, &status) && status != DBSTATUS_S_ISNULL && command.GetValue(1, &id))
      ids.insert(id);
  }
  command.Close();
  connection->EndSession();
  connection->EndSession();
  return ids.size();
}
