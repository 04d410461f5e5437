// Answers of the measurement data server as the connection's check and test
// receive them from the client: the bytes make a server (its version, its
// factories and lines, id/name tables, measurements, and the call that
// fails), which every client made meanwhile talks to. The check lists
// exactly the delivered pairs and changes neither factory, line nor status;
// the test ends in the status the answers call for; every client made is
// destroyed.
#include <framework/FrameworkCore.h>

#include <irvesko/QevraClient.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ambrosk/settings/OstrelConnectionInfo.h"
#include "driver/FuzzTarget.h"

namespace FuzzOstrelAnswers {

struct Server {
  QevraClient::OstrelVersion version;
  QevraClient::SimpleTopology topology;
  QevraClient::IdNameTableStore tables;
  QevraClient::GeneralInformationContainer measurements;
  int failingCall = 0;  // 1 for the first call of a client; 0: none fails
  bool failsOther = false;  // the failing call throws another exception than the client's
  int made = 0;
  int destroyed = 0;
};

class CAnswerBytes {
public:
  CAnswerBytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  int Int() {
    int value = 0;
    for (int i = 0; i < 4; ++i)
      value = static_cast<int>((static_cast<unsigned>(value) << 8) | Byte());
    return value;
  }
  // Up to 300 units, two bytes each: zeros, half pairs and texts longer than
  // any buffer included.
  std::wstring Text() {
    const std::size_t length = Byte() % 8 == 7 ? 256 + Byte() % 45 : Byte() % 12;
    std::wstring text;
    for (std::size_t i = 0; i < length && m_pos < m_size; ++i) {
      const unsigned low = Byte();
      text.push_back(static_cast<wchar_t>(low | (static_cast<unsigned>(Byte()) << 8)));
    }
    return text;
  }

private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

Server* g_server = nullptr;

class CAnswerTransport : public IQevraTransport {
public:
  CAnswerTransport() { ++g_server->made; }
  ~CAnswerTransport() override { ++g_server->destroyed; }
  QevraClient::OstrelVersion QueryApiVersion() override {
    Enter();
    return g_server->version;
  }
  QevraClient::SimpleTopology QuerySimpleTopology() override {
    Enter();
    return g_server->topology;
  }
  QevraClient::IdNameTableStore QueryResultDbIdNameTables(const std::wstring&, const std::wstring&) override {
    Enter();
    return g_server->tables;
  }
  QevraClient::GeneralInformationContainer QueryGeneralInformation(
      const QevraClient::GeneralInformationQuery&) override {
    Enter();
    return g_server->measurements;
  }

private:
  void Enter() {
    if (++m_calls != g_server->failingCall)
      return;
    if (g_server->failsOther)
      throw std::runtime_error("the line went down");
    throw QevraClient::Exception(L"the answer cannot be read");
  }
  int m_calls = 0;
};

Server Decode(const std::uint8_t* data, std::size_t size) {
  CAnswerBytes bytes(data, size);
  Server server;
  server.version = {bytes.Byte() % 4, bytes.Int(), bytes.Int()};
  const std::uint8_t failing = bytes.Byte();
  server.failingCall = failing % 6;
  server.failsOther = (failing & 0x80) != 0;
  for (int f = bytes.Byte() % 4; f > 0; --f) {
    QevraClient::Factory factory{bytes.Text(), {}};
    for (int l = bytes.Byte() % 4; l > 0; --l)
      factory.lines.push_back({bytes.Text()});
    server.topology.factories.push_back(std::move(factory));
  }
  for (int t = bytes.Byte() % 3; t > 0; --t) {
    QevraClient::IdNameTable table{bytes.Text(), {}};
    for (int r = bytes.Byte() % 3; r > 0; --r)
      table.rows.push_back({bytes.Int(), bytes.Text()});
    server.tables.tables.push_back(std::move(table));
  }
  for (int m = bytes.Byte() % 3; m > 0; --m)
    server.measurements.measurements.push_back({bytes.Int(), bytes.Text(), bytes.Text(), bytes.Text(), bytes.Text()});
  return server;
}

// What the test must end in, from the order of its calls: the version check,
// the version, the newest measurement, then the id/name tables when there is
// none.
COstrelConnectionInfo::CnStatus_e ExpectedStatus(const Server& server, const COstrelConnectionInfo& info) {
  if (info.ServerName.IsEmpty() || info.Factory.IsEmpty() || info.Line.IsEmpty())
    return COstrelConnectionInfo::CnIncomplete;
  if (server.failingCall == 1 || server.version.major != QevraClient::kProtocolMajor)
    return COstrelConnectionInfo::CnServerFailed;
  if (server.failingCall == 2 || server.failingCall == 3)
    return COstrelConnectionInfo::CnServerFailed;
  if (!server.measurements.measurements.empty())
    return COstrelConnectionInfo::CnOk;
  if (server.failingCall == 4)
    return COstrelConnectionInfo::CnServerFailed;
  return server.tables.tables.empty() ? COstrelConnectionInfo::CnFailed : COstrelConnectionInfo::CnOk;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static const bool installed = [] {
    AfxSetMessageBoxSuppressed(true);
    SetQevraTransportFactory(
        [](const std::wstring&, const std::wstring&) { return std::make_unique<CAnswerTransport>(); });
    return true;
  }();
  (void)installed;
  Server server = Decode(data, size);
  g_server = &server;

  // The check: pairs in the order delivered, nothing else changed.
  COstrelConnectionInfo info;
  const std::wstring factory = server.topology.factories.empty() ? std::wstring(L"F")
                                                                 : server.topology.factories.back().name;
  const std::wstring line = server.topology.factories.empty() || server.topology.factories.back().lines.empty()
                                ? std::wstring(L"L")
                                : server.topology.factories.back().lines.back().name;
  info.Set(L"srv", factory.c_str(), line.c_str());
  const COstrelConnectionInfo before = info;
  std::vector<std::pair<CString, CString>> pairs;
  int factories = -1;
  const bool checked = info.CheckServer(L"srv", pairs, factories);
  Fuzz::Check(info.Factory == before.Factory && info.Line == before.Line &&
                  info.ConnectionStatus() == before.ConnectionStatus(),
              "the check changed factory, line or status");
  const bool answers = server.failingCall == 0 || server.failingCall > 3;
  Fuzz::Check(checked == (server.version.major == QevraClient::kProtocolMajor && answers),
              "the check's result does not follow the answers");
  if (checked) {
    std::vector<std::pair<CString, CString>> expected;
    for (const auto& f : server.topology.factories)
      for (const auto& l : f.lines)
        expected.emplace_back(CString(f.name.c_str()), CString(l.name.c_str()));
    Fuzz::Check(pairs == expected, "the check lists other pairs than delivered");
    Fuzz::Check(factories == static_cast<int>(server.topology.factories.size()), "the factory count is wrong");
  } else {
    Fuzz::Check(pairs.empty() && factories == 0, "a failed check left pairs behind");
  }
  Fuzz::Check(server.made == 1 && server.destroyed == 1, "the check did not make and destroy one client");

  // The test.
  server.made = server.destroyed = 0;
  const bool ok = info.TestConnection(false);
  const COstrelConnectionInfo::CnStatus_e expected = ExpectedStatus(server, info);
  Fuzz::Check(info.ConnectionStatus() == expected, "the test ends in another status than the answers call for");
  Fuzz::Check(ok == (expected == COstrelConnectionInfo::CnOk), "the test's result and status disagree");
  Fuzz::Check(server.made == server.destroyed && server.made <= 1, "a client of the test was not destroyed");
  g_server = nullptr;
  return 0;
}

const Fuzz::CRegistration registration("ostrelanswers", FuzzOne, {"\x02", "\x07", "\xff\xff\xff\xff"});

}  // namespace FuzzOstrelAnswers
