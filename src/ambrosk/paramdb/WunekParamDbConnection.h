// The connection to a parameter database file: opened with a check of its
// tables and messages to the user, its file chosen in the open-file dialog,
// and flags for the optional tables the file holds.
#pragma once

#include <framework/FrameworkCore.h>

#include "ambrosk/connection/WunekDbConnection.h"

class AMBROSK_API CWunekParamDbConnection : public CWunekDbConnection {
public:
  CWunekParamDbConnection();
  CWunekParamDbConnection(const CWunekParamDbConnection& other);
  CWunekParamDbConnection& operator=(const CWunekParamDbConnection& other);
  ~CWunekParamDbConnection() override;

  // Open and recognised as a parameter database; otherwise closed, and the
  // user was told why.
  bool OpenParameterDb(const wchar_t* path);
  // The user chose a file (path receives it); a cancel leaves path alone.
  // initialFolder may be null.
  static bool QueryParamDbPath(CString& path, const wchar_t* initialFolder);

  bool HasIpParamAndStore() const { return m_hasIpParamAndStore; }
  bool HasIpLearnParams() const { return m_hasIpLearnParams; }

private:
  // Closes the connection and shows the text in an error box.
  void RefuseOpen(const CString& text);

  bool m_hasIpParamAndStore = false;
  bool m_hasIpLearnParams = true;
};
