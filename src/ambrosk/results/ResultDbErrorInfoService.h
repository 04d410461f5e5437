// The errors of measurements in the result database: the catalogues of error
// texts and of categories, external codes and result codes, read once per
// connection, and per measurement its defect report lines and the result of
// each of its test modes.
#pragma once

#include <framework/FrameworkCore.h>

#include <dovrane/SimpleReservoir.h>

#include <map>

#include "ambrosk/results/RdbFehlerBerichtEintrag.h"

class CWunekDbConnection;
class CResultDbIdNameService;

class AMBROSK_API CResultDbErrorInfoService {
public:
  // One row of the category mapping; the result code in the result
  // database's coding.
  struct ErrorCategoryInfo_t {
    int Category = 0;
    int ExternalCode = 0;
    int ResultCode = 0;
  };
  using FehlerList = CTypedPtrList<CObList, CRdbFehlerBerichtEintrag*>;
  using FehlerReservoir = CSimpleReservoir<CRdbFehlerBerichtEintrag>;

  CResultDbErrorInfoService();
  // A copy's category table points into the copy's own records.
  CResultDbErrorInfoService(const CResultDbErrorInfoService& other);
  CResultDbErrorInfoService& operator=(const CResultDbErrorInfoService& other);
  ~CResultDbErrorInfoService();

  bool ReadInfoTables(CWunekDbConnection* connection, bool reread);
  bool IsRead() const { return m_read; }
  bool ModesHaveResults() const { return m_modesHaveResults; }

  // A code without text gives "(Error code n)", valid until the next such call.
  const CString& GetTextForError(int code) const;
  int DbResultCodeforError(int code) const;
  int ExtErrorCodeForError(int code) const;
  const ErrorCategoryInfo_t* ExtInfoForError(int code) const;
  const std::map<int, ErrorCategoryInfo_t*>& ErrorCategoryTable() const { return m_categoryTable; }

  static int DbResult2AlmerikResult(int result);
  static int AlmerikResult2DbResult(int result);

  // Mode -> result in the system's coding.
  bool GenerateModeResultMap(CWunekDbConnection* connection, int ident, std::map<int, int>& results);
  // The lines are the reservoir's, taken afresh from its first slot; the
  // number of lines.
  int GenerateErrorList(CWunekDbConnection* connection, int ident, FehlerList& list, FehlerReservoir& reservoir,
                        const CResultDbIdNameService& names);

private:
  void CopyFrom(const CResultDbErrorInfoService& other);

  CSimpleReservoir<ErrorCategoryInfo_t> m_categoryRecords;
  std::map<int, ErrorCategoryInfo_t*> m_categoryTable;
  std::map<int, CString> m_errorTexts;
  mutable CString m_fallbackText;
  bool m_read = false;
  bool m_modesHaveResults = false;
};
