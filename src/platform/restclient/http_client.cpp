#include "restclient/http_client.h"

#include <windows.h>
#include <winhttp.h>

#include <climits>

#include "restclient/conversions.h"

namespace web::http::client {
namespace {

// The system's text of an error code; WinHTTP's own codes may be in its module.
std::string ErrorText(DWORD code) {
  std::wstring text;
  for (const bool fromModule : {true, false}) {
    wchar_t* buffer = nullptr;
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
                        (fromModule ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM);
    const DWORD length = FormatMessageW(flags, fromModule ? GetModuleHandleW(L"winhttp.dll") : nullptr, code, 0,
                                        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length > 0 && buffer)
      text.assign(buffer, length);
    if (buffer)
      LocalFree(buffer);
    if (!text.empty())
      break;
  }
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
    text.pop_back();
  return utility::conversions::to_utf8string(text);
}

[[noreturn]] void ThrowLastError(const char* call) {
  const DWORD code = GetLastError();
  std::string message = std::string(call) + ": " + std::to_string(code);
  const std::string text = ErrorText(code);
  if (!text.empty())
    message += ": " + text;
  throw http_exception(static_cast<int>(code), message);
}

class handle {
public:
  explicit handle(HINTERNET h = nullptr) : m_h(h) {}
  ~handle() {
    if (m_h)
      WinHttpCloseHandle(m_h);
  }
  handle(const handle&) = delete;
  handle& operator=(const handle&) = delete;
  HINTERNET get() const { return m_h; }

private:
  HINTERNET m_h;
};

DWORD Milliseconds(std::chrono::microseconds timeout) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
  return static_cast<DWORD>(ms < 0 ? 0 : ms > INT_MAX ? INT_MAX : ms);
}

}  // namespace

// One WinHTTP session and connection to the base address's server.
class http_client::connection {
public:
  connection(const uri& base, const http_client_config& config) : m_base(base), m_config(config) {
    const std::wstring& scheme = base.scheme();
    if (!scheme.empty() && scheme != L"http" && scheme != L"https")
      throw std::invalid_argument("URI scheme must be 'http' or 'https'");
    if (base.host().empty())
      throw std::invalid_argument("URI must contain a hostname.");
    m_secure = scheme == L"https";

    m_session.reset(new handle(WinHttpOpen(L"Lumetra", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                           WINHTTP_NO_PROXY_BYPASS, 0)));
    if (!m_session->get())
      ThrowLastError("WinHttpOpen");
    const int ms = static_cast<int>(Milliseconds(config.timeout()));
    if (!WinHttpSetTimeouts(m_session->get(), ms, ms, ms, ms))
      ThrowLastError("WinHttpSetTimeouts");

    std::wstring host = base.host();
    if (host.size() > 2 && host.front() == L'[' && host.back() == L']')
      host = host.substr(1, host.size() - 2);
    m_connect.reset(new handle(WinHttpConnect(m_session->get(), host.c_str(),
                                              static_cast<INTERNET_PORT>(base.port()), 0)));
    if (!m_connect->get())
      ThrowLastError("WinHttpConnect");
  }

  http_response send(const http_request& request) {
    uri_builder target(m_base);
    target.append(request.request_uri());
    std::wstring resource = target.path();
    if (!target.query().empty())
      resource += L'?' + target.query();

    // The URI is already percent-encoded: WinHTTP must not encode it again.
    DWORD flags = WINHTTP_FLAG_ESCAPE_DISABLE | WINHTTP_FLAG_ESCAPE_DISABLE_QUERY;
    if (m_secure)
      flags |= WINHTTP_FLAG_SECURE;
    handle hRequest(WinHttpOpenRequest(m_connect->get(), request.get_method().c_str(), resource.c_str(), nullptr,
                                       WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
    if (!hRequest.get())
      ThrowLastError("WinHttpOpenRequest");

    // The session's time-outs don't limit the wait for the response headers.
    DWORD waitMs = Milliseconds(m_config.timeout());
    WinHttpSetOption(hRequest.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &waitMs, sizeof(waitMs));

    std::wstring headers;
    if (!request.content_type().empty())
      headers = L"Content-Type: " + request.content_type() + L"\r\n";
    const std::string& body = request.body();
    if (!WinHttpSendRequest(hRequest.get(), headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                            headers.empty() ? 0 : static_cast<DWORD>(-1L),
                            body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(body.data()),
                            static_cast<DWORD>(body.size()), static_cast<DWORD>(body.size()), 0))
      ThrowLastError("WinHttpSendRequest");
    if (!WinHttpReceiveResponse(hRequest.get(), nullptr))
      ThrowLastError("WinHttpReceiveResponse");

    DWORD status = 0, size = sizeof(status);
    if (!WinHttpQueryHeaders(hRequest.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
      ThrowLastError("WinHttpQueryHeaders");

    std::wstring contentType;
    size = 0;
    WinHttpQueryHeaders(hRequest.get(), WINHTTP_QUERY_CONTENT_TYPE, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                        WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() == ERROR_INSUFFICIENT_BUFFER && size > 0) {
      contentType.resize(size / sizeof(wchar_t) + 1);
      if (WinHttpQueryHeaders(hRequest.get(), WINHTTP_QUERY_CONTENT_TYPE, WINHTTP_HEADER_NAME_BY_INDEX,
                              contentType.data(), &size, WINHTTP_NO_HEADER_INDEX))
        contentType.resize(size / sizeof(wchar_t));
      else
        contentType.clear();
    }

    std::string received;
    for (;;) {
      DWORD available = 0;
      if (!WinHttpQueryDataAvailable(hRequest.get(), &available))
        ThrowLastError("WinHttpQueryDataAvailable");
      if (available == 0)
        break;
      const size_t offset = received.size();
      received.resize(offset + available);
      DWORD read = 0;
      if (!WinHttpReadData(hRequest.get(), received.data() + offset, available, &read))
        ThrowLastError("WinHttpReadData");
      received.resize(offset + read);
      if (read == 0)
        break;
    }
    return http_response(static_cast<status_code>(status), contentType, std::move(received));
  }

  uri m_base;
  http_client_config m_config;
  bool m_secure = false;
  std::unique_ptr<handle> m_session;
  std::unique_ptr<handle> m_connect;
};

http_client::http_client(const uri& base, const http_client_config& config)
    : m_connection(std::make_shared<connection>(base, config)) {}

http_client::~http_client() = default;

const uri& http_client::base_uri() const { return m_connection->m_base; }

const http_client_config& http_client::client_config() const { return m_connection->m_config; }

pplx::task<http_response> http_client::request(const http_request& request) {
  try {
    return pplx::task_from_result(m_connection->send(request));
  } catch (...) {
    return pplx::task_from_exception<http_response>(std::current_exception());
  }
}

pplx::task<http_response> http_client::request(const method& mtd, const utility::string_t& pathQueryFragment) {
  http_request message(mtd);
  message.set_request_uri(uri(pathQueryFragment));
  return request(message);
}

pplx::task<http_response> http_client::request(const method& mtd, const utility::string_t& pathQueryFragment,
                                               const json::value& body) {
  http_request message(mtd);
  message.set_request_uri(uri(pathQueryFragment));
  message.set_body(body);
  return request(message);
}

pplx::task<http_response> http_client::request(const method& mtd, const utility::string_t& pathQueryFragment,
                                               const utility::string_t& body,
                                               const utility::string_t& contentType) {
  http_request message(mtd);
  message.set_request_uri(uri(pathQueryFragment));
  message.set_body(body, contentType);
  return request(message);
}

}  // namespace web::http::client
