// The settings of one connection to the measurement data server (server,
// factory, line, HTTPS, label and the URL built from them, the server's
// version and the outcome of the last test), and the user's list of them.
// The server is reached only through the Irvesko client.
#pragma once

#include <framework/FrameworkCore.h>

#include <fannulo/SeaLookup.h>

#include "ambrosk/settings/ConnectionInfoList.h"

#include <string>
#include <utility>
#include <vector>

class CResourceSea;
class CResourceEntry;
class CUnicodeFile;

class AMBROSK_API COstrelConnectionInfo {
public:
  enum CnStatus_e { CnIncomplete = 0, CnNotTested = 1, CnServerFailed = 2, CnFailed = 3, CnOk = 4 };
  // The host name an empty server name stands for.
  static const wchar_t* const kLoopbackHost;
  static constexpr std::size_t kScratchSize = 256;

  COstrelConnectionInfo();
  COstrelConnectionInfo(const COstrelConnectionInfo& other) = default;
  COstrelConnectionInfo& operator=(const COstrelConnectionInfo& other);
  ~COstrelConnectionInfo() = default;

  // Server, factory, line and HTTPS; the label is not compared.
  bool operator==(const COstrelConnectionInfo& other) const;
  bool operator!=(const COstrelConnectionInfo& other) const { return !(*this == other); }
  bool IsEmpty() const { return ServerName.IsEmpty() || Factory.IsEmpty() || Line.IsEmpty(); }
  bool IsValid() const { return !IsEmpty(); }
  void SetEmpty() { ServerName.Empty(); }
  // Takes effect on the URL with its next rebuild.
  void SetHttps(bool https) { UseHttps = https; }
  void SetBackEndVersion(int major, int minor, int patch);
  // The back-end version as shown, "1.00.0".
  CString BackEndVersionText() const;
  CnStatus_e ConnectionStatus() const { return m_status; }
  bool ConnectionOK() const { return m_status == CnOk; }

  void Set(const wchar_t* serverName, const wchar_t* factory, const wchar_t* line);
  // Empty: derived from line and factory ("Factory" counts as none chosen).
  void SetLabel(const wchar_t* label);
  void BuildServerUrl();
  static const wchar_t* YmbraServiceUrl() { return L"Korvan.Ostrel.Gateway.v4"; }

  // The UTF-8 forms handed to the client.
  std::string StrServerUrl() const { return m_utf8Url; }
  std::string StrFactory() const { return m_utf8Factory; }
  std::string StrLine() const { return m_utf8Line; }
  std::string StrUser() const { return m_utf8User; }
  // Into the object's scratch buffer, valid until the next call; a text that
  // does not fit is cut before the first character that would not.
  const char* Wchar2Utf8(const wchar_t* text);
  const wchar_t* Utf82Wchar(const char* text);

  // Asks the server for its version and its factories and lines; the
  // factory, line and status stay as they are.
  bool CheckServer(const wchar_t* serverName, std::vector<std::pair<CString, CString>>& factoryLines,
                   int& factoryCount);
  // Tests the server, factory and line with a client of its own. Sets the
  // status.
  bool TestConnection(bool interactive);
  // Edits the connection in its dialog (taken over after OK with a change),
  // then tests it quietly; whether the test succeeded.
  bool ShowConnectionSettings();

  // One line of a connection list (six columns).
  void SeaListLookup(CResourceEntry* line, lookup::mode mode, bool& active);
  // One connection under a key: scrambled under key + "Ext", else plain.
  void SeaLookup(CResourceSea* sea, const wchar_t* key, lookup::mode mode, bool scrambled);

  // The ".rdci" connection-info file, written atomically. Import: false with
  // a message box when the file holds no data-server connection.
  void JsonExport(const wchar_t* path) const;
  bool JsonImport(const wchar_t* path);
  // The export's writing into a file open for writing (after its mark).
  bool JsonWrite(CUnicodeFile& file) const;
  // The import's reading of a file open for reading.
  bool JsonImport(CUnicodeFile& file);
  // The label and " YmbraConnectionInfo.rdci", cut to 99 characters.
  CString ProposedFileName() const;

  CString Label;
  CString ServerName;
  CString ServerUrl;
  CString Factory;
  CString Line;
  CString User;
  bool UseHttps = false;
  int BackEndVersion[3] = {1, 0, 0};

protected:
  // The settings dialog keeps the status of its copy across OK.
  friend class CYmbraConnectionSettingsDlg;
  CnStatus_e m_status = CnNotTested;

private:
  // After a read of stored settings: label, URL and the UTF-8 copies.
  void AfterRead(const wchar_t* label);
  void RefreshUtf8Names();

  char m_utf8Scratch[kScratchSize] = {};
  wchar_t m_wideScratch[kScratchSize] = {};
  std::string m_utf8Url;
  std::string m_utf8Factory;
  std::string m_utf8Line;
  std::string m_utf8User;
};

// The user's list of data-server connections with one active entry. The
// list owns its entries.
class AMBROSK_API COstrelConnectionInfoList : public CConnectionInfoListOf<COstrelConnectionInfo> {
public:
  // The sea list prefix + "List" under a comment line naming the columns;
  // reading replaces the entries, and finds at least one.
  void SeaLookup(CResourceSea* sea, const wchar_t* prefix, lookup::mode mode);
  // The list dialog on this list; afterwards the active entry and the
  // changed flag are those the dialog left, after OK and after Escape.
  void ShowSelectionDialog(const wchar_t* importFile);
};
