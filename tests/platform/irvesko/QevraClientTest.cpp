#include <gtest/gtest.h>

#include <framework/FrameworkCore.h>

#include <irvesko/irvesko.h>

#include <chrono>
#include <string>

#include "support/Ports.h"
#include "support/QevraFake.h"

namespace {

using testsupport::FakeQevraStore;
using testsupport::QevraStubServer;
using Client = QevraClient;

const std::wstring kGateway = L"Korvan.Ostrel.Gateway.v4";

// Two factories of three lines, version 2.5.1, two id/name tables and twelve
// measurements of line F1/L1, made one an hour with types 1 and 2 in turn.
void Fill(FakeQevraStore& store) {
  store.topology.factories = {{L"F1", {{L"L1"}, {L"L2"}, {L"L3"}}}, {L"F2", {{L"M1"}, {L"M2"}, {L"M3"}}}};
  store.tables = {{L"TypeId", {{1, L"T1"}, {2, L"Typ \u00DF"}}}, {L"AdditionalKeys", {{3, L"Kx"}}}};
  for (int i = 0; i < 12; ++i) {
    testsupport::FakeQevraMeasurement m;
    m.ident = 100 + i;
    m.time = 1700000000ull + 3600ull * static_cast<unsigned>(i);
    m.factory = L"F1";
    m.line = L"L1";
    m.serial = L"SN" + std::to_wstring(i);
    m.typeId = 1 + i % 2;
    m.type = m.typeId == 1 ? L"T1" : L"Typ \u00DF";
    m.baseTypeId = 7;
    m.baseType = L"B";
    m.benchId = 4;
    m.bench = L"Bench 4";
    store.measurements.push_back(m);
  }
}

Client::GeneralInformationContainer Query(Client& client, const Client::TimeTopNFilter& time,
                                          const Client::IdFilter& types = {}) {
  return client.QueryGeneralInformation(L"F1", L"L1", time, {}, {}, types, {}, {}, {}, {}, {}, {});
}

std::vector<int> Idents(const Client::GeneralInformationContainer& c) {
  std::vector<int> idents;
  for (const auto& m : c.measurements)
    idents.push_back(m.ident);
  return idents;
}

bool SameMeasurements(const Client::GeneralInformationContainer& a, const Client::GeneralInformationContainer& b) {
  if (a.measurements.size() != b.measurements.size())
    return false;
  for (size_t i = 0; i < a.measurements.size(); ++i) {
    const auto& x = a.measurements[i];
    const auto& y = b.measurements[i];
    if (x.ident != y.ident || x.serial != y.serial || x.type != y.type || x.baseType != y.baseType ||
        x.bench != y.bench)
      return false;
  }
  return true;
}

std::wstring Closed() { return L"http://127.0.0.1:" + std::to_wstring(testsupport::ClosedPort()) + L"/" + kGateway; }

template <class Call>
std::wstring ThrownText(Call call) {
  try {
    call();
  } catch (const Client::Exception& e) {
    return e.Message();
  }
  return L"(nothing thrown)";
}

}  // namespace

// Over HTTP against the stub, each answer is the fake's own for the same
// arguments.
TEST(QevraClientHttp, RoundTripThroughTheStubGivesTheStoresAnswers) {
  FakeQevraStore store;
  Fill(store);
  QevraStubServer server(store);
  Client client(server.BaseUrl(), L"");

  const auto [ok, why] = client.CheckVersion();
  EXPECT_TRUE(ok) << why.Message();
  const Client::OstrelVersion version = client.QueryApiVersion();
  EXPECT_EQ(version.major, 2);
  EXPECT_EQ(version.minor, 5);
  EXPECT_EQ(version.patch, 1);

  const Client::SimpleTopology topology = client.QuerySimpleTopology();
  ASSERT_EQ(topology.factories.size(), 2u);
  EXPECT_EQ(topology.factories[0].name, L"F1");
  EXPECT_EQ(topology.factories[1].name, L"F2");
  std::vector<std::wstring> lines;
  for (const auto& f : topology.factories)
    for (const auto& l : f.lines)
      lines.push_back(f.name + L"/" + l.name);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"F1/L1", L"F1/L2", L"F1/L3", L"F2/M1", L"F2/M2", L"F2/M3"}));

  const Client::IdNameTableStore tables = client.QueryResultDbIdNameTables(L"F1", L"L1");
  ASSERT_EQ(tables.tables.size(), 2u);
  EXPECT_EQ(tables.tables[0].name, L"TypeId");
  ASSERT_EQ(tables.tables[0].rows.size(), 2u);
  EXPECT_EQ(tables.tables[0].rows[1].id, 2);
  EXPECT_EQ(tables.tables[0].rows[1].name, L"Typ \u00DF");
  EXPECT_EQ(tables.tables[1].name, L"AdditionalKeys");
  EXPECT_EQ(tables.tables[1].rows[0].id, 3);
  EXPECT_TRUE(client.QueryResultDbIdNameTables(L"F9", L"L1").tables.empty());

  const struct {
    Client::TimeTopNFilter time;
    Client::IdFilter types;
    std::vector<int> expected;
  } cases[] = {
      {{Client::kOpen, Client::kOpen, 5}, {}, {111, 110, 109, 108, 107}},
      {{Client::kOpen, Client::kOpen, 0}, {{2}}, {101, 103, 105, 107, 109, 111}},
      {{Client::kOpen, Client::kOpen, 0}, {}, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}},
      {{1700000000ull + 3600 * 2, 1700000000ull + 3600 * 4, 0}, {}, {102, 103, 104}},
  };
  for (const auto& c : cases) {
    const auto found = Query(client, c.time, c.types);
    EXPECT_EQ(Idents(found), c.expected);
    Client::GeneralInformationQuery q;
    q.factory = L"F1";
    q.line = L"L1";
    q.time = c.time;
    q.types = c.types;
    EXPECT_TRUE(SameMeasurements(found, store.GeneralInformation(q)));
  }
  const auto newest = Query(client, {Client::kOpen, Client::kOpen, 1});
  ASSERT_EQ(newest.measurements.size(), 1u);
  EXPECT_EQ(newest.measurements[0].serial, L"SN11");
  EXPECT_EQ(newest.measurements[0].type, L"Typ \u00DF");
  EXPECT_EQ(newest.measurements[0].bench, L"Bench 4");
}

TEST(QevraClientHttp, RequestsCarryTheirArgumentsEncoded) {
  FakeQevraStore store;
  Fill(store);
  QevraStubServer server(store);
  {
    Client client(server.BaseUrl(), L"Korvan");
    client.QueryResultDbIdNameTables(L"Werk S\u00FCd", L"L1");
    client.QueryGeneralInformation(L"F1", L"L1", {Client::kOpen, Client::kOpen, 3}, {2}, {{7, 8}}, {{1}}, {},
                                   {{L"a,b", L"c"}}, {{5}}, {}, {9}, {{11}, {12}});
  }
  {
    Client client(server.BaseUrl(), L"");
    client.QueryApiVersion();
  }
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  for (const auto& r : requests)
    EXPECT_EQ(r.target.rfind("/Korvan.Ostrel.Gateway.v4/", 0), 0u) << r.target;
  EXPECT_NE(requests[0].target.find("factory=Werk%20S%C3%BCd"), std::string::npos) << requests[0].target;
  EXPECT_NE(requests[0].target.find("client=Korvan"), std::string::npos) << requests[0].target;

  const auto p = QevraStubServer::Parameters(requests[1].target);
  EXPECT_EQ(p.at("from"), std::to_wstring(Client::kOpen));
  EXPECT_EQ(p.at("to"), L"18446744073709551615");
  EXPECT_EQ(p.at("count"), L"3");
  EXPECT_EQ(p.at("repetition"), L"2");
  EXPECT_EQ(p.at("baseTypes"), L"7,8");
  EXPECT_EQ(p.at("types"), L"1");
  EXPECT_EQ(p.count("benches"), 0u) << "an empty id list sends nothing";
  EXPECT_NE(requests[1].target.find("names=a%2Cb,c"), std::string::npos) << requests[1].target;
  EXPECT_EQ(p.at("testKinds"), L"5");
  EXPECT_EQ(p.count("moreNames"), 0u);
  EXPECT_EQ(p.at("referenceUnit"), L"9");
  EXPECT_EQ(p.at("infoKeys"), L"11");
  EXPECT_EQ(p.at("infoValues"), L"12");
  EXPECT_EQ(requests[2].target, "/Korvan.Ostrel.Gateway.v4/ApiVersion") << "an empty second text sends nothing";
}

TEST(QevraClientHttp, FailuresThrowTheirCauseAndTheClientStaysUsable) {
  // Nothing listens: the version check fails at once and names the address.
  {
    const std::wstring address = Closed();
    Client client(address, L"");
    const auto started = std::chrono::steady_clock::now();
    const auto [ok, why] = client.CheckVersion();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_FALSE(ok);
    EXPECT_NE(why.Message().find(address), std::wstring::npos) << why.Message();
    EXPECT_NE(why.Message().find(L"request failed"), std::wstring::npos) << why.Message();
    EXPECT_THROW(client.QuerySimpleTopology(), Client::Exception);
  }

  FakeQevraStore store;
  Fill(store);
  QevraStubServer server(store);
  Client client(server.BaseUrl(), L"");
  server.SetHook([](const testing_support::HttpRequest& r) -> std::optional<testing_support::HttpAnswer> {
    if (r.target.find("/SimpleTopology") != std::string::npos)
      return testing_support::HttpAnswer{500, "Internal Server Error", "text/plain", "broken"};
    if (r.target.find("/ResultDbIdNameTables") != std::string::npos)
      return testing_support::HttpAnswer{200, "OK", "application/json", "{"};
    if (r.target.find("/GeneralInformation") != std::string::npos)
      return testing_support::HttpAnswer{200, "OK", "application/json", "{\"measurements\": {\"ident\": 1}}"};
    if (r.target.find("client=slow") != std::string::npos)
      return testing_support::HttpAnswer{200, "OK", "application/json", "{}", 30000};
    return std::nullopt;
  });
  const std::wstring status = ThrownText([&] { client.QuerySimpleTopology(); });
  EXPECT_NE(status.find(L"500"), std::wstring::npos) << status;
  EXPECT_EQ(status.rfind(L"QuerySimpleTopology at " + server.BaseUrl(), 0), 0u) << status;
  const std::wstring brace = ThrownText([&] { client.QueryResultDbIdNameTables(L"F1", L"L1"); });
  EXPECT_NE(brace.find(L"no JSON object"), std::wstring::npos) << brace;
  const std::wstring kind = ThrownText([&] { Query(client, {}); });
  EXPECT_NE(kind.find(L"\"measurements\" is not an array"), std::wstring::npos) << kind;
  EXPECT_EQ(client.QueryApiVersion().minor, 5) << "usable after each failure";

  // A server that takes the request and never answers: the REST client's
  // five seconds, then the failure.
  Client slow(server.BaseUrl(), L"slow");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(slow.QueryApiVersion(), Client::Exception);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6));
  server.SetHook({});
  EXPECT_EQ(client.QueryApiVersion().patch, 1);

  // A server of another major version is refused by the check alone.
  FakeQevraStore other;
  Fill(other);
  other.version = {3, 0, 0};
  QevraStubServer newer(other);
  Client third(newer.BaseUrl(), L"");
  const auto [ok, why] = third.CheckVersion();
  EXPECT_FALSE(ok);
  EXPECT_NE(why.Message().find(L"3.0.0"), std::wstring::npos) << why.Message();
}

TEST(QevraClientHttp, AnAddressTheTransportRefusesFailsEveryCall) {
  Client client(L"ftp://nowhere/x", L"");
  EXPECT_FALSE(client.CheckVersion().first);
  EXPECT_THROW(client.QuerySimpleTopology(), Client::Exception);
}

TEST(QevraClientFake, LogsConstructionCallsAndDestructionAndFailsOnRequest) {
  FakeQevraStore store;
  Fill(store);
  testsupport::FakeQevraInstalled installed(store);
  {
    Client client(L"http://h/Korvan.Ostrel.Gateway.v4", L"");
    store.FailCall(2, L"second call fails");
    EXPECT_EQ(client.QueryApiVersion().major, 2);
    EXPECT_EQ(ThrownText([&] { client.QuerySimpleTopology(); }), L"second call fails");
    EXPECT_EQ(client.QuerySimpleTopology().factories.size(), 2u);
    Query(client, {Client::kOpen, Client::kOpen, 5}, {{2}});
  }
  const auto log = store.Log();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], L"construct http://h/Korvan.Ostrel.Gateway.v4 ''");
  EXPECT_EQ(log[1], L"QueryApiVersion");
  EXPECT_EQ(log[2], L"QuerySimpleTopology");
  EXPECT_EQ(log[3], L"QuerySimpleTopology");
  EXPECT_EQ(log[4], L"QueryGeneralInformation F1 L1 from=18446744073709551615 to=18446744073709551615 count=5 "
                    L"repetition=0 baseTypes=[] types=[2] benches=[] names=[] testKinds=[] moreNames=[] "
                    L"referenceUnit=0 infoKeys=[] infoValues=[]");
  EXPECT_EQ(log[5], L"destroy");

  // Every call of one operation; the version check reports instead of throwing.
  store.FailOperation(L"QueryApiVersion", L"down");
  Client client(L"http://h/x", L"Korvan");
  const auto [ok, why] = client.CheckVersion();
  EXPECT_FALSE(ok);
  EXPECT_EQ(why.Message(), L"down");
  EXPECT_THROW(client.QueryApiVersion(), Client::Exception);
  EXPECT_NO_THROW(client.QuerySimpleTopology());
}
