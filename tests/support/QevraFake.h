// A measurement data server for tests: a store of factories, lines, id/name
// tables and measurements that answers the client's calls itself (the fake
// transport, installed for a scope) or over HTTP in the client's protocol
// (QevraStubServer on the loopback responder), so that both transports are
// tested against the same data. The fake logs every construction,
// destruction and call with all its arguments and can make calls throw.
#pragma once

#include <irvesko/QevraClient.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace testsupport {

// Keeps test measurements in memory and answers the client's four operations from them over two
// routes that meet in the same store methods. In process, an installed factory hands out
// transports, each of which passes through Enter, where calls are logged and failures thrown,
// before it reads the store. Over HTTP, the stub parses the request target back into a query, asks
// the store and writes the result as JSON; it holds the store as const, so this route neither logs
// there nor triggers the armed failures. The store must outlive the transports and the stub, which
// keep references to it.
struct FakeQevraMeasurement {
  int ident = 0;
  std::uint64_t time = 0;  // seconds since 1970; newest first means largest first
  std::wstring factory;
  std::wstring line;
  std::wstring serial;
  int typeId = 0;
  std::wstring type;
  int baseTypeId = 0;
  std::wstring baseType;
  int benchId = 0;
  std::wstring bench;
  int testKindId = 0;
};

// Ids 3 and 7 become "[3,7]" and an empty list becomes "[]", so an unused filter still shows in
// the log.
inline std::wstring QevraIdList(const std::vector<int>& ids) {
  std::wstring text = L"[";
  for (size_t i = 0; i < ids.size(); ++i)
    text += (i ? L"," : L"") + std::to_wstring(ids[i]);
  return text + L"]";
}

// Names go in without quotes or escapes, so one name "a,b" and two names "a" and "b" both read
// "[a,b]".
inline std::wstring QevraNameList(const std::vector<std::wstring>& names) {
  std::wstring text = L"[";
  for (size_t i = 0; i < names.size(); ++i)
    text += (i ? L"," : L"") + names[i];
  return text + L"]";
}

// Every field of a query, as the log writes it.
inline std::wstring DescribeQevraQuery(const QevraClient::GeneralInformationQuery& q) {
  return q.factory + L" " + q.line + L" from=" + std::to_wstring(q.time.from) + L" to=" +
         std::to_wstring(q.time.to) + L" count=" + std::to_wstring(q.time.count) + L" repetition=" +
         std::to_wstring(q.repetition.value) + L" baseTypes=" + QevraIdList(q.baseTypes.ids) + L" types=" +
         QevraIdList(q.types.ids) + L" benches=" + QevraIdList(q.benches.ids) + L" names=" +
         QevraNameList(q.names.names) + L" testKinds=" + QevraIdList(q.testKinds.ids) + L" moreNames=" +
         QevraNameList(q.moreNames.names) + L" referenceUnit=" + std::to_wstring(q.referenceUnit.value) +
         L" infoKeys=" + QevraIdList(q.additionalInfo.keys) + L" infoValues=" +
         QevraIdList(q.additionalInfo.values);
}

class FakeQevraStore {
public:
  QevraClient::OstrelVersion version{2, 5, 1};
  QevraClient::SimpleTopology topology;
  std::vector<QevraClient::IdNameTable> tables;  // the same for every line of the topology
  std::vector<FakeQevraMeasurement> measurements;

  // The store's own answers.
  bool HasLine(const std::wstring& factory, const std::wstring& line) const {
    // The line has to belong to the named factory; a line of the same name under another factory
    // doesn't count.
    for (const auto& f : topology.factories)
      if (f.name == factory)
        for (const auto& l : f.lines)
          if (l.name == line)
            return true;
    return false;
  }
  // An unknown factory or line gives an empty result, not an exception.
  QevraClient::IdNameTableStore IdNameTables(const std::wstring& factory, const std::wstring& line) const {
    QevraClient::IdNameTableStore store;
    if (HasLine(factory, line))
      store.tables = tables;
    return store;
  }
  // The measurements of the factory and line that pass the id filters, the
  // first name filter (serial numbers) and the time bounds; with a count the
  // newest that many, newest first. The other filters are recorded only.
  QevraClient::GeneralInformationContainer GeneralInformation(const QevraClient::GeneralInformationQuery& q) const {
    // An empty id list means no filter, so a query with all lists empty passes every measurement
    // of its line.
    const auto passes = [](const std::vector<int>& ids, int id) {
      return ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    // Pointers into measurements avoid copying while filtering and sorting. They stay valid
    // because nothing here changes that vector, and the container receives its own copies at the
    // end.
    std::vector<const FakeQevraMeasurement*> found;
    for (const auto& m : measurements) {
      // Only the measurement's own names are compared; the topology isn't asked, so a measurement
      // can be found although HasLine is false for its line.
      if (m.factory != q.factory || m.line != q.line)
        continue;
      if (!passes(q.types.ids, m.typeId) || !passes(q.baseTypes.ids, m.baseTypeId) ||
          !passes(q.benches.ids, m.benchId) || !passes(q.testKinds.ids, m.testKindId))
        continue;
      if (!q.names.names.empty() &&
          std::find(q.names.names.begin(), q.names.names.end(), m.serial) == q.names.names.end())
        continue;
      // Both bounds are inclusive: from=100 and to=200 keep measurements at exactly 100 and 200.
      // kOpen turns a bound off.
      if (q.time.from != QevraClient::kOpen && m.time < q.time.from)
        continue;
      if (q.time.to != QevraClient::kOpen && m.time > q.time.to)
        continue;
      found.push_back(&m);
    }
    // A count of 0 means no limit and leaves the result in the order of the store. With count=2,
    // times 10, 30, 20 give 30, 20. The stable sort keeps equal times in store order, so it is
    // predictable which of them the cut drops.
    if (q.time.count) {
      std::stable_sort(found.begin(), found.end(),
                       [](const FakeQevraMeasurement* a, const FakeQevraMeasurement* b) { return a->time > b->time; });
      // The size is checked first because resize on a shorter list would append null pointers,
      // which the loop below would dereference.
      if (found.size() > q.time.count)
        found.resize(q.time.count);
    }
    QevraClient::GeneralInformationContainer container;
    for (const FakeQevraMeasurement* m : found)
      container.measurements.push_back({m->ident, m->serial, m->type, m->baseType, m->bench});
    return container;
  }

  // The log of the fake transport: "construct <url> '<second>'", one line
  // per call with its arguments, "destroy".
  std::vector<std::wstring> Log() const {
    // The copy is made under the lock, so a test can read the log while another thread is still
    // adding to it.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
  }
  void ClearLog() {
    // Only the text goes; the call counter and any armed failure stay as they are.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.clear();
  }
  // The n-th call from now (1 for the next) throws the text.
  void FailCall(int n, std::wstring text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The target is an absolute call number: after 3 calls, FailCall(1) stores 4 and the next
    // Enter, counting up to 4, throws. It fires once, since the counter only grows, and a second
    // FailCall replaces the first.
    m_failAt = m_calls + n;
    m_failText = std::move(text);
  }
  // Every call of the operation throws the text (an empty text ends it).
  void FailOperation(std::wstring operation, std::wstring text) {
    // The key must be spelled as the transport passes it to Enter, such as "QueryApiVersion";
    // another spelling never matches.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (text.empty())
      m_failingOperations.erase(operation);
    else
      m_failingOperations[operation] = std::move(text);
  }

  // Adds a line without counting a call, so constructing or destroying a transport doesn't shift
  // the number set by FailCall.
  void Record(std::wstring line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.push_back(std::move(line));
  }
  // Logs a call and throws when the switch says so.
  void Enter(const std::wstring& operation, const std::wstring& arguments) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Logging and counting come before the checks, so a call that throws still appears in the log
    // and still counts.
    m_log.push_back(arguments.empty() ? operation : operation + L" " + arguments);
    ++m_calls;
    // The single armed failure is tested first, so its text wins when the operation is set to fail
    // as well.
    if (m_calls == m_failAt)
      throw QevraClient::Exception(m_failText);
    const auto failing = m_failingOperations.find(operation);
    if (failing != m_failingOperations.end())
      throw QevraClient::Exception(failing->second);
  }

private:
  // Guards the log, the counter and the failure settings, and is mutable so that the const Log can
  // lock it. The version, topology, tables and measurements are public and not covered: set them
  // up before calls run on other threads.
  mutable std::mutex m_mutex;
  std::vector<std::wstring> m_log;
  int m_calls = 0;
  // Calls are numbered from 1, so -1 matches none and means that no failure is armed.
  int m_failAt = -1;
  std::wstring m_failText;
  std::map<std::wstring, std::wstring> m_failingOperations;
};

class FakeQevraTransport : public IQevraTransport {
public:
  FakeQevraTransport(FakeQevraStore& store, const std::wstring& baseUrl, const std::wstring& secondText)
      : m_store(store) {
    m_store.Record(L"construct " + baseUrl + L" '" + secondText + L"'");
  }
  ~FakeQevraTransport() override { m_store.Record(L"destroy"); }

  QevraClient::OstrelVersion QueryApiVersion() override {
    // Enter goes first in each operation, so an armed failure throws before any answer is built.
    m_store.Enter(L"QueryApiVersion", L"");
    return m_store.version;
  }
  QevraClient::SimpleTopology QuerySimpleTopology() override {
    m_store.Enter(L"QuerySimpleTopology", L"");
    return m_store.topology;
  }
  QevraClient::IdNameTableStore QueryResultDbIdNameTables(const std::wstring& factory,
                                                          const std::wstring& line) override {
    m_store.Enter(L"QueryResultDbIdNameTables", factory + L" " + line);
    return m_store.IdNameTables(factory, line);
  }
  QevraClient::GeneralInformationContainer QueryGeneralInformation(
      const QevraClient::GeneralInformationQuery& query) override {
    m_store.Enter(L"QueryGeneralInformation", DescribeQevraQuery(query));
    return m_store.GeneralInformation(query);
  }

private:
  FakeQevraStore& m_store;
};

// Every client made while it lives talks to the store.
class FakeQevraInstalled {
public:
  explicit FakeQevraInstalled(FakeQevraStore& store) {
    // The store is captured by reference, so all transports made here share its data, log and call
    // counter.
    SetQevraTransportFactory([&store](const std::wstring& url, const std::wstring& second) {
      return std::make_unique<FakeQevraTransport>(store, url, second);
    });
  }
  // Sets an empty factory and doesn't bring back an earlier one, so two installations must not
  // overlap.
  ~FakeQevraInstalled() { SetQevraTransportFactory({}); }
  // A copy would clear the factory in its destructor while the original is still in scope.
  FakeQevraInstalled(const FakeQevraInstalled&) = delete;
  FakeQevraInstalled& operator=(const FakeQevraInstalled&) = delete;
};

// The server side of the protocol over the loopback responder: it serves the
// store's answers at "/<gateway path>/<operation>?...". A hook may answer a
// request itself (a status, a broken body, a delay) instead.
class QevraStubServer {
public:
  using Hook = std::function<std::optional<testing_support::HttpAnswer>(const testing_support::HttpRequest&)>;

  // The handler captures this and uses the other members, so it relies on m_server being declared,
  // and therefore built, after them.
  explicit QevraStubServer(const FakeQevraStore& store, std::wstring gatewayPath = L"Korvan.Ostrel.Gateway.v4")
      : m_store(store),
        m_gateway("/" + Narrow(gatewayPath) + "/"),
        m_server([this](const testing_support::HttpRequest& request) { return Answer(request); }) {}

  // The hook can be replaced between requests; an empty one brings back the store's own answers.
  void SetHook(Hook hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hook = std::move(hook);
  }
  // The path must equal the one given to the constructor to reach the store. With another path the
  // requests get a 404, unless the hook answers them.
  std::wstring BaseUrl(const std::wstring& gatewayPath = L"Korvan.Ostrel.Gateway.v4") const {
    return m_server.Address() + L"/" + gatewayPath;
  }
  std::vector<testing_support::HttpRequest> Requests() const { return m_server.Requests(); }

  // The query parameters of a target, decoded.
  static std::map<std::string, std::wstring> Parameters(const std::string& target) {
    std::map<std::string, std::wstring> parameters;
    const size_t question = target.find('?');
    if (question == std::string::npos)
      return parameters;
    size_t pos = question + 1;
    // Splitting comes before decoding, so an escaped "&" stays in its value: "?a=1&b=x%26y" gives
    // a = "1" and b = "x&y". Parts without "=" are dropped, and a repeated key keeps its last
    // value.
    while (pos <= target.size()) {
      size_t end = target.find('&', pos);
      if (end == std::string::npos)
        end = target.size();
      const std::string pair = target.substr(pos, end - pos);
      const size_t equal = pair.find('=');
      if (equal != std::string::npos)
        parameters[pair.substr(0, equal)] = Decode(pair.substr(equal + 1));
      pos = end + 1;
    }
    return parameters;
  }
  static std::wstring Decode(const std::string& encoded) {
    // Bytes are gathered first and converted together, because one character may span several
    // escapes: "%C3%A9" is two bytes but a single letter. A "+" stays a plus, and an escape cut
    // off at the end is kept literally.
    std::string bytes;
    for (size_t i = 0; i < encoded.size(); ++i) {
      if (encoded[i] == '%' && i + 2 < encoded.size()) {
        bytes += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        bytes += encoded[i];
      }
    }
    return Wide(bytes);
  }

private:
  static std::wstring Wide(const std::string& utf8) {
    // UTF-16 never needs more units than UTF-8 needs bytes, so this size is enough; the result is
    // then cut to the converted length.
    std::wstring wide(utf8.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                      static_cast<int>(wide.size()));
    wide.resize(static_cast<size_t>(n > 0 ? n : 0));
    return wide;
  }
  static std::string Narrow(const std::wstring& text) {
    // A UTF-16 unit takes at most three bytes in UTF-8, and a surrogate pair four for its two
    // units. The extra byte keeps the buffer from being empty for an empty text.
    std::string bytes(text.size() * 3 + 1, '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                                      static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.resize(static_cast<size_t>(n > 0 ? n : 0));
    return bytes;
  }
  static std::string Json(const std::wstring& text) {
    std::string quoted = "\"";
    for (char c : Narrow(text)) {
      if (c == '"' || c == '\\') {
        quoted += '\\';
        quoted += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escape[8];
        snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
        quoted += escape;
      } else {
        quoted += c;
      }
    }
    return quoted + "\"";
  }
  static std::vector<int> Ids(const std::wstring& text) {
    std::vector<int> ids;
    size_t pos = 0;
    // An empty text, which is also what a missing parameter gives, yields no ids and so no filter;
    // "3,7" yields 3 and 7. Text that isn't a number makes stoi throw.
    while (pos < text.size()) {
      size_t end = text.find(L',', pos);
      if (end == std::wstring::npos)
        end = text.size();
      ids.push_back(std::stoi(text.substr(pos, end - pos)));
      pos = end + 1;
    }
    return ids;
  }
  // Names are encoded one by one and joined by commas.
  static std::vector<std::wstring> Names(const std::string& target, const std::string& name) {
    std::vector<std::wstring> names;
    // Reads the raw target, because after decoding a comma within a name would look like a
    // separator: "names=a%2Cb,c" must give "a,b" and "c". The "?" or "&" in front makes sure that
    // a whole key matches and not the end of a longer one.
    const std::string key = name + "=";
    size_t at = target.find("?" + key);
    if (at == std::string::npos)
      at = target.find("&" + key);
    if (at == std::string::npos)
      return names;
    at += key.size() + 1;
    const size_t end = std::min(target.find('&', at), target.size());
    const std::string list = target.substr(at, end - at);
    size_t pos = 0;
    // With "<=" an empty value still gives one empty name, while an absent parameter gives none.
    // In the store the first matches only empty serials, the second is no filter.
    while (pos <= list.size()) {
      size_t comma = list.find(',', pos);
      if (comma == std::string::npos)
        comma = list.size();
      names.push_back(Decode(list.substr(pos, comma - pos)));
      pos = comma + 1;
    }
    return names;
  }
  static testing_support::HttpAnswer Ok(std::string body) {
    testing_support::HttpAnswer answer;
    answer.contentType = "application/json; charset=utf-8";
    answer.body = std::move(body);
    return answer;
  }

  testing_support::HttpAnswer Answer(const testing_support::HttpRequest& request) {
    {
      // The hook runs under the lock, so it must not call SetHook, and a hook that waits also
      // holds up other requests at this point.
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_hook)
        if (auto answer = m_hook(request))
          return *answer;
    }
    if (request.method != "GET" || request.target.rfind(m_gateway, 0) != 0)
      return {404, "Not Found", "text/plain", "no such operation"};
    const std::string rest = request.target.substr(m_gateway.size());
    // Without a "?" find returns npos, and substr then takes the whole rest as the operation.
    const std::string operation = rest.substr(0, rest.find('?'));
    // Not const, because the lookups below use [], which adds an empty text for a missing
    // parameter.
    auto p = Parameters(request.target);
    if (operation == "ApiVersion")
      return Ok("{\"major\": " + std::to_string(m_store.version.major) + ", \"minor\": " +
                std::to_string(m_store.version.minor) + ", \"patch\": " + std::to_string(m_store.version.patch) +
                "}");
    if (operation == "SimpleTopology") {
      std::string body = "{\"factories\": [";
      for (size_t i = 0; i < m_store.topology.factories.size(); ++i) {
        const auto& f = m_store.topology.factories[i];
        // The explicit std::string is needed since two character pointers can't be added with "+".
        body += (i ? ", " : "") + std::string("{\"name\": ") + Json(f.name) + ", \"lines\": [";
        for (size_t j = 0; j < f.lines.size(); ++j)
          body += (j ? ", " : "") + std::string("{\"name\": ") + Json(f.lines[j].name) + "}";
        body += "]}";
      }
      return Ok(body + "]}");
    }
    if (operation == "ResultDbIdNameTables") {
      // An unknown line is answered with status 200 and an empty table list, as on the in-process
      // route.
      const auto store = m_store.IdNameTables(p["factory"], p["line"]);
      std::string body = "{\"tables\": [";
      for (size_t i = 0; i < store.tables.size(); ++i) {
        const auto& t = store.tables[i];
        body += (i ? ", " : "") + std::string("{\"name\": ") + Json(t.name) + ", \"rows\": [";
        for (size_t j = 0; j < t.rows.size(); ++j)
          body += (j ? ", " : "") + std::string("{\"id\": ") + std::to_string(t.rows[j].id) +
                  ", \"name\": " + Json(t.rows[j].name) + "}";
        body += "]}";
      }
      return Ok(body + "]}");
    }
    if (operation == "GeneralInformation") {
      QevraClient::GeneralInformationQuery q;
      q.factory = p["factory"];
      q.line = p["line"];
      // The plain numbers are required: a missing one is an empty text, on which stoull, stoul and
      // stoi throw. The id and name lists may be left out.
      q.time.from = std::stoull(p["from"]);
      q.time.to = std::stoull(p["to"]);
      q.time.count = static_cast<std::uint32_t>(std::stoul(p["count"]));
      q.repetition.value = std::stoi(p["repetition"]);
      q.baseTypes.ids = Ids(p["baseTypes"]);
      q.types.ids = Ids(p["types"]);
      q.benches.ids = Ids(p["benches"]);
      q.names.names = Names(request.target, "names");
      q.testKinds.ids = Ids(p["testKinds"]);
      q.moreNames.names = Names(request.target, "moreNames");
      q.referenceUnit.value = std::stoi(p["referenceUnit"]);
      q.additionalInfo.keys = Ids(p["infoKeys"]);
      q.additionalInfo.values = Ids(p["infoValues"]);
      // The same filter code as for the fake transport, so equal queries find the same
      // measurements in the same order.
      const auto found = m_store.GeneralInformation(q);
      std::string body = "{\"measurements\": [";
      for (size_t i = 0; i < found.measurements.size(); ++i) {
        const auto& m = found.measurements[i];
        body += (i ? ", " : "") + std::string("{\"ident\": ") + std::to_string(m.ident) +
                ", \"serial\": " + Json(m.serial) + ", \"type\": " + Json(m.type) +
                ", \"baseType\": " + Json(m.baseType) + ", \"bench\": " + Json(m.bench) + "}";
      }
      return Ok(body + "]}");
    }
    return {404, "Not Found", "text/plain", "no such operation"};
  }

  const FakeQevraStore& m_store;
  std::string m_gateway;
  std::mutex m_mutex;
  Hook m_hook;
  testing_support::LoopbackHttpServer m_server;  // last: it stops before the rest goes
};

}  // namespace testsupport
