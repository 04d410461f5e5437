#include "ambrosk/settings/OstrelConnectionInfo.h"

#include "ambrosk/AmbroskModule.h"
#include "resource.h"

#include <irvesko/QevraClient.h>

#include <algorithm>
#include <iterator>

COstrelConnectionInfo::COstrelConnectionInfo()
    : Label(L"Local YMBRA"), ServerName(kLoopbackHost), Factory(L"Factory"), Line(L"KorvanData"), User(L"Korvan") {
  m_utf8User = "Korvan";
  BuildServerUrl();
  RefreshUtf8Names();
}

COstrelConnectionInfo& COstrelConnectionInfo::operator=(const COstrelConnectionInfo& other) {
  if (this == &other)
    return *this;
  // The user and its UTF-8 copy are fixed and never differ.
  Label = other.Label;
  ServerName = other.ServerName;
  ServerUrl = other.ServerUrl;
  Factory = other.Factory;
  Line = other.Line;
  UseHttps = other.UseHttps;
  for (int i = 0; i < 3; ++i)
    BackEndVersion[i] = other.BackEndVersion[i];
  m_status = other.m_status;
  std::copy(std::begin(other.m_utf8Scratch), std::end(other.m_utf8Scratch), std::begin(m_utf8Scratch));
  std::copy(std::begin(other.m_wideScratch), std::end(other.m_wideScratch), std::begin(m_wideScratch));
  m_utf8Url = other.m_utf8Url;
  m_utf8Factory = other.m_utf8Factory;
  m_utf8Line = other.m_utf8Line;
  return *this;
}

bool COstrelConnectionInfo::operator==(const COstrelConnectionInfo& other) const {
  return ServerName == other.ServerName && Factory == other.Factory && Line == other.Line &&
         UseHttps == other.UseHttps;
}

void COstrelConnectionInfo::SetBackEndVersion(int major, int minor, int patch) {
  BackEndVersion[0] = major;
  BackEndVersion[1] = minor;
  BackEndVersion[2] = patch;
}

CString COstrelConnectionInfo::BackEndVersionText() const {
  CString text;
  text.Format(L"%d.%02d.%d", BackEndVersion[0], BackEndVersion[1], BackEndVersion[2]);
  return text;
}

// Another server, factory or line has not been tested yet, whatever the
// last test of the earlier one said.
void COstrelConnectionInfo::Set(const wchar_t* serverName, const wchar_t* factory, const wchar_t* line) {
  ServerName = serverName ? serverName : L"";
  Factory = factory ? factory : L"";
  Line = line ? line : L"";
  m_status = CnNotTested;
  SetLabel(L"");
  BuildServerUrl();
  RefreshUtf8Names();
}

bool COstrelConnectionInfo::CheckServer(const wchar_t* serverName, std::vector<std::pair<CString, CString>>& factoryLines,
                                        int& factoryCount) {
  factoryLines.clear();
  factoryCount = 0;
  if (!serverName || !*serverName)
    return false;
  ServerName = serverName;
  BuildServerUrl();
  // The client lives in this scope only: it goes on every path out.
  QevraClient client(std::wstring(ServerUrl.GetString()), std::wstring());
  if (!client.CheckVersion().first)
    return false;
  try {
    const QevraClient::OstrelVersion version = client.QueryApiVersion();
    SetBackEndVersion(version.major, version.minor, version.patch);
    const QevraClient::SimpleTopology topology = client.QuerySimpleTopology();
    std::vector<std::pair<CString, CString>> pairs;
    for (const QevraClient::Factory& factory : topology.factories)
      for (const QevraClient::Line& line : factory.lines)
        pairs.emplace_back(CString(factory.name.c_str()), CString(line.name.c_str()));
    factoryLines = std::move(pairs);
    factoryCount = static_cast<int>(topology.factories.size());
  } catch (const std::exception&) {  // the client's exception and what a transport let through
    return false;
  }
  return true;
}

bool COstrelConnectionInfo::TestConnection(bool interactive) {
  m_status = CnNotTested;
  if (ServerName.IsEmpty() || Factory.IsEmpty() || Line.IsEmpty()) {
    if (interactive)
      AfxMessageBox(L"Server name is missing.", MB_OK | MB_ICONERROR);
    m_status = CnIncomplete;
    return false;
  }
  const auto serverFailed = [this, interactive] {
    m_status = CnServerFailed;
    if (interactive)
      AfxMessageBox(AmbroskString(IDS_AMBROSK_SERVER_CONNECTION_FAILED), MB_OK | MB_ICONERROR);
    return false;
  };
  QevraClient client(std::wstring(ServerUrl.GetString()), std::wstring());
  if (!client.CheckVersion().first)
    return serverFailed();
  try {
    const QevraClient::OstrelVersion version = client.QueryApiVersion();
    SetBackEndVersion(version.major, version.minor, version.patch);
    const std::wstring factory(Factory.GetString());
    const std::wstring line(Line.GetString());
    // The newest measurement of the factory and line, nothing filtered.
    QevraClient::TimeTopNFilter newest;
    newest.from = QevraClient::kOpen;
    newest.to = QevraClient::kOpen;
    newest.count = 1;
    const QevraClient::GeneralInformationContainer found = client.QueryGeneralInformation(
        factory, line, newest, QevraClient::TestRepetitionFilter{0}, QevraClient::IdFilter{}, QevraClient::IdFilter{},
        QevraClient::IdFilter{}, QevraClient::NameFilter{}, QevraClient::IdFilter{}, QevraClient::NameFilter{},
        QevraClient::ReferenceUnitFilter{0}, QevraClient::AdditionalInfoFilter{});
    if (found.measurements.empty()) {
      // These two are told whether or not the test is interactive: a
      // line without data is worth knowing in every case.
      if (client.QueryResultDbIdNameTables(factory, line).tables.empty()) {
        AfxMessageBox(L"Keine IdNameTables in der Datenbank.", MB_OK);
        m_status = CnFailed;
        return false;
      }
      AfxMessageBox(L"Keine Messungen in der Datenbank, aber IdNameTables vorhanden.", MB_OK | MB_ICONINFORMATION);
    }
  } catch (const std::exception&) {  // the client's exception and what a transport let through
    return serverFailed();
  }
  m_status = CnOk;
  return true;
}
