// QevraClient: the client of the measurement data server, the system's
// second source of measurements besides the result databases.
//
// A client is made for one server address, used by one thread for a few
// calls and destroyed again. CheckVersion never throws; the other calls throw
// QevraClient::Exception, whose text names the operation, the address and
// the cause. The constructor never throws either: an address the transport
// refuses makes every call fail.
//
// The protocol (the server must speak it): one HTTP GET per operation,
// relative to the base address "<scheme>://<server>/<gateway path>":
//
//   ApiVersion                      {"major": 2, "minor": 5, "patch": 1}
//   SimpleTopology                  {"factories": [{"name": "F1",
//                                     "lines": [{"name": "L1"}, ...]}, ...]}
//   ResultDbIdNameTables            {"tables": [{"name": "TypeId",
//     ?factory=F&line=L               "rows": [{"id": 1, "name": "T1"}, ...]}, ...]}
//   GeneralInformation              {"measurements": [{"ident": 7, "serial": "S",
//     ?factory=F&line=L&from=T&to=T   "type": "T", "baseType": "B",
//     &count=N&repetition=N           "bench": "P"}, ...]}
//     &baseTypes=1,2&types=..&benches=..&names=a,b&testKinds=..
//     &moreNames=..&referenceUnit=N&infoKeys=..&infoValues=..
//
// Every request carries "client=<second text>" when that text is not empty.
// Parameter values are UTF-8, percent-encoded; ids are comma-separated
// decimals, times unsigned decimals (all bits set: open), texts of a name
// filter each encoded and joined by commas. An empty id or name list sends no
// parameter. Answers are JSON objects in UTF-8 (application/json) with status
// 200; members other than these are ignored. The client speaks major version
// kProtocolMajor: CheckVersion fails for a server of another.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class IQevraTransport;

class IRVESKO_API QevraClient {
public:
  static constexpr int kProtocolMajor = 2;

  class IRVESKO_API Exception : public std::exception {
  public:
    Exception() = default;
    explicit Exception(std::wstring message);
    const std::wstring& Message() const noexcept { return m_message; }
    // The message as UTF-8.
    const char* what() const noexcept override { return m_utf8.c_str(); }

  private:
    std::wstring m_message;
    std::string m_utf8;
  };

  struct OstrelVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
  };
  struct Line {
    std::wstring name;
  };
  struct Factory {
    std::wstring name;
    std::vector<Line> lines;
  };
  struct SimpleTopology {
    std::vector<Factory> factories;
  };
  struct IdNameRow {
    int id = 0;
    std::wstring name;
  };
  struct IdNameTable {
    std::wstring name;
    std::vector<IdNameRow> rows;
  };
  struct IdNameTableStore {
    std::vector<IdNameTable> tables;
  };

  static constexpr std::uint64_t kOpen = ~std::uint64_t{0};
  struct TimeTopNFilter {
    std::uint64_t from = kOpen;
    std::uint64_t to = kOpen;
    std::uint32_t count = 0;  // 0: no limit
  };
  struct TestRepetitionFilter {
    int value = 0;
  };
  struct ReferenceUnitFilter {
    int value = 0;
  };
  struct IdFilter {
    std::vector<int> ids;  // empty: no restriction
  };
  struct NameFilter {
    std::vector<std::wstring> names;  // empty: no restriction
  };
  struct AdditionalInfoFilter {
    std::vector<int> keys;  // empty: none
    std::vector<int> values;
  };
  struct GeneralInformation {
    int ident = 0;
    std::wstring serial;
    std::wstring type;
    std::wstring baseType;
    std::wstring bench;
  };
  struct GeneralInformationContainer {
    std::vector<GeneralInformation> measurements;  // newest first when a count was given
  };
  // Every argument of a general-information query, as the transport gets it.
  struct GeneralInformationQuery {
    std::wstring factory;
    std::wstring line;
    TimeTopNFilter time;
    TestRepetitionFilter repetition;
    IdFilter baseTypes;
    IdFilter types;
    IdFilter benches;
    NameFilter names;
    IdFilter testKinds;
    NameFilter moreNames;
    ReferenceUnitFilter referenceUnit;
    AdditionalInfoFilter additionalInfo;
  };

  QevraClient(const std::wstring& baseUrl, const std::wstring& secondText);
  ~QevraClient();
  QevraClient(const QevraClient&) = delete;
  QevraClient& operator=(const QevraClient&) = delete;

  // True when the server answers and speaks the client's major version;
  // otherwise false with the reason.
  std::pair<bool, Exception> CheckVersion();
  OstrelVersion QueryApiVersion();
  SimpleTopology QuerySimpleTopology();
  IdNameTableStore QueryResultDbIdNameTables(const std::wstring& factory, const std::wstring& line);
  GeneralInformationContainer QueryGeneralInformation(
      const std::wstring& factory, const std::wstring& line, const TimeTopNFilter& time,
      const TestRepetitionFilter& repetition, const IdFilter& baseTypes, const IdFilter& types,
      const IdFilter& benches, const NameFilter& names, const IdFilter& testKinds, const NameFilter& moreNames,
      const ReferenceUnitFilter& referenceUnit, const AdditionalInfoFilter& additionalInfo);

private:
  std::unique_ptr<IQevraTransport> m_transport;
};

// What carries a client's calls: by default HTTP with the protocol above.
// Each call throws QevraClient::Exception on any failure.
class IRVESKO_API IQevraTransport {
public:
  virtual ~IQevraTransport();
  virtual QevraClient::OstrelVersion QueryApiVersion() = 0;
  virtual QevraClient::SimpleTopology QuerySimpleTopology() = 0;
  virtual QevraClient::IdNameTableStore QueryResultDbIdNameTables(const std::wstring& factory,
                                                                  const std::wstring& line) = 0;
  virtual QevraClient::GeneralInformationContainer QueryGeneralInformation(
      const QevraClient::GeneralInformationQuery& query) = 0;
};

// Makes the transport of each new client (base address, second text). For
// tests: an empty factory restores the HTTP transport. Process-wide; set it
// while no client is being made.
using QevraTransportFactory =
    std::function<std::unique_ptr<IQevraTransport>(const std::wstring& baseUrl, const std::wstring& secondText)>;
IRVESKO_API void SetQevraTransportFactory(QevraTransportFactory factory);

// The HTTP transport of the protocol above.
IRVESKO_API std::unique_ptr<IQevraTransport> MakeQevraHttpTransport(const std::wstring& baseUrl,
                                                                     const std::wstring& secondText);
