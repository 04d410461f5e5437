/*
 * Passes each query of a client to a transport and turns what the transport throws into a
 * QevraClient::Exception. The constructor settles the transport once: what the installed factory
 * makes, or else the HTTP transport, which builds a target with QevraProtocol, fetches it with
 * CRest and has QevraProtocol read the body. Guarded wraps each query, so a transport from a
 * factory may throw other types. The factory is the state that clients share, and a change of it
 * affects only clients made later.
 */
#include "irvesko/QevraClient.h"

#include <framework/FrameworkCore.h>

#include <yrvenne/Rest.h>

#include <windows.h>

#include <mutex>

#include "irvesko/QevraProtocol.h"

namespace {

// Held just to copy or replace g_factory, not while the factory runs, so a factory may itself make
// a client or call SetQevraTransportFactory without a deadlock.
std::mutex g_factoryLock;
QevraTransportFactory g_factory;

// One REST client on the base address; a failed request, a status other than
// 200 or an answer that cannot be read throws with the operation, the address
// and the cause.
class CHttpTransport : public IQevraTransport {
public:
  CHttpTransport(const std::wstring& baseUrl, const std::wstring& secondText)
      : m_address(baseUrl), m_secondText(secondText) {
    try {
      m_rest = std::make_unique<CRest>(baseUrl);
    } catch (const std::exception& e) {
      // A refused address is remembered, not thrown: m_rest stays null and each later Get throws
      // with this text.
      m_refusal = QevraProtocol::Utf16(e.what());
      if (m_refusal.empty())
        m_refusal = L"the address is refused";
    }
  }

  QevraClient::OstrelVersion QueryApiVersion() override {
    // Built once and used by both Get and the reader, so a failed request and a malformed answer
    // start with the same words, "QueryApiVersion at" and the address.
    const std::wstring where = Where(L"QueryApiVersion");
    return QevraProtocol::ReadApiVersion(Get(QevraProtocol::ApiVersionTarget(m_secondText), where), where);
  }
  QevraClient::SimpleTopology QuerySimpleTopology() override {
    const std::wstring where = Where(L"QuerySimpleTopology");
    return QevraProtocol::ReadSimpleTopology(Get(QevraProtocol::SimpleTopologyTarget(m_secondText), where), where);
  }
  QevraClient::IdNameTableStore QueryResultDbIdNameTables(const std::wstring& factory,
                                                          const std::wstring& line) override {
    const std::wstring where = Where(L"QueryResultDbIdNameTables");
    return QevraProtocol::ReadIdNameTables(
        Get(QevraProtocol::IdNameTablesTarget(factory, line, m_secondText), where), where);
  }
  QevraClient::GeneralInformationContainer QueryGeneralInformation(
      const QevraClient::GeneralInformationQuery& query) override {
    const std::wstring where = Where(L"QueryGeneralInformation");
    return QevraProtocol::ReadGeneralInformation(
        Get(QevraProtocol::GeneralInformationTarget(query, m_secondText), where), where);
  }

private:
  std::wstring Where(const wchar_t* operation) const { return std::wstring(operation) + L" at " + m_address; }

  // The checks run in the order things can fail: address, request, status, body. A body that
  // arrives without a recorded failure is returned as it is, even when empty; its content is for
  // the QevraProtocol reader to judge.
  std::wstring Get(const std::wstring& target, const std::wstring& where) {
    if (!m_rest)
      throw QevraClient::Exception(where + L": " + m_refusal);
    if (!m_rest->get(target.c_str()))
      throw QevraClient::Exception(where + L": the request failed: " + Cause());
    const unsigned status = m_rest->response();
    if (status != CRest::OK)
      throw QevraClient::Exception(where + L": the server answered with status " + std::to_wstring(status));
    std::wstring body = m_rest->process_string();
    if (!m_rest->last_failure().empty())
      throw QevraClient::Exception(where + L": the answer cannot be read: " + m_rest->last_failure());
    return body;
  }
  std::wstring Cause() const {
    const std::wstring& failure = m_rest->last_failure();
    return failure.empty() ? std::wstring(L"no answer") : failure;
  }

  std::wstring m_address;
  std::wstring m_secondText;
  std::unique_ptr<CRest> m_rest;
  std::wstring m_refusal;
};

}  // namespace

// m_utf8 is converted from the member, as the parameter has been moved from by then; this relies
// on m_message being declared first.
QevraClient::Exception::Exception(std::wstring message)
    : m_message(std::move(message)), m_utf8(QevraProtocol::Utf8(m_message)) {}

IQevraTransport::~IQevraTransport() = default;

void SetQevraTransportFactory(QevraTransportFactory factory) {
  std::lock_guard<std::mutex> lock(g_factoryLock);
  g_factory = std::move(factory);
}

std::unique_ptr<IQevraTransport> MakeQevraHttpTransport(const std::wstring& baseUrl,
                                                        const std::wstring& secondText) {
  return std::make_unique<CHttpTransport>(baseUrl, secondText);
}

QevraClient::QevraClient(const std::wstring& baseUrl, const std::wstring& secondText) {
  QevraTransportFactory factory;
  {
    std::lock_guard<std::mutex> lock(g_factoryLock);
    factory = g_factory;
  }
  if (factory) {
    // A factory that throws or returns null does not fail the constructor: the client falls back
    // to HTTP.
    try {
      m_transport = factory(baseUrl, secondText);
    } catch (...) {
      m_transport.reset();
    }
  }
  // From here on m_transport is never null, which the queries rely on.
  if (!m_transport)
    m_transport = MakeQevraHttpTransport(baseUrl, secondText);
}

QevraClient::~QevraClient() = default;

std::pair<bool, QevraClient::Exception> QevraClient::CheckVersion() {
  try {
    // Goes through the guarded query, so a transport failure arrives as an Exception and the one
    // catch is enough.
    const OstrelVersion version = QueryApiVersion();
    // Minor and patch are reported but not compared: 2.5.1 and 2.0.0 pass, while 3.0.0 is refused
    // with both sides' versions in the text.
    if (version.major != kProtocolMajor)
      return {false, Exception(L"CheckVersion: the server speaks version " + std::to_wstring(version.major) + L"." +
                               std::to_wstring(version.minor) + L"." + std::to_wstring(version.patch) +
                               L", this client version " + std::to_wstring(kProtocolMajor))};
    return {true, Exception()};
  } catch (const Exception& e) {
    return {false, e};
  }
}

namespace {

// Callers guard against the client's exception alone: whatever else a
// transport throws arrives as one.
template <class Call>
auto Guarded(const wchar_t* operation, Call call) -> decltype(call()) {
  try {
    return call();
  } catch (const QevraClient::Exception&) {
    // Passes unchanged, as the HTTP transport's text already names the operation and the address.
    throw;
  } catch (const std::exception& e) {
    throw QevraClient::Exception(std::wstring(operation) + L": " + QevraProtocol::Utf16(e.what()));
  } catch (...) {
    throw QevraClient::Exception(std::wstring(operation) + L": the transport failed");
  }
}

}  // namespace

QevraClient::OstrelVersion QevraClient::QueryApiVersion() {
  return Guarded(L"QueryApiVersion", [&] { return m_transport->QueryApiVersion(); });
}

QevraClient::SimpleTopology QevraClient::QuerySimpleTopology() {
  return Guarded(L"QuerySimpleTopology", [&] { return m_transport->QuerySimpleTopology(); });
}

QevraClient::IdNameTableStore QevraClient::QueryResultDbIdNameTables(const std::wstring& factory,
                                                                     const std::wstring& line) {
  return Guarded(L"QueryResultDbIdNameTables", [&] { return m_transport->QueryResultDbIdNameTables(factory, line); });
}

QevraClient::GeneralInformationContainer QevraClient::QueryGeneralInformation(
    const std::wstring& factory, const std::wstring& line, const TimeTopNFilter& time,
    const TestRepetitionFilter& repetition, const IdFilter& baseTypes, const IdFilter& types,
    const IdFilter& benches, const NameFilter& names, const IdFilter& testKinds, const NameFilter& moreNames,
    const ReferenceUnitFilter& referenceUnit, const AdditionalInfoFilter& additionalInfo) {
  // Four arguments are IdFilter and two are NameFilter, so the compiler does not notice two of
  // them swapped; the named members keep them apart from here to the target.
  GeneralInformationQuery query;
  query.factory = factory;
  query.line = line;
  query.time = time;
  query.repetition = repetition;
  query.baseTypes = baseTypes;
  query.types = types;
  query.benches = benches;
  query.names = names;
  query.testKinds = testKinds;
  query.moreNames = moreNames;
  query.referenceUnit = referenceUnit;
  query.additionalInfo = additionalInfo;
  return Guarded(L"QueryGeneralInformation", [&] { return m_transport->QueryGeneralInformation(query); });
}
