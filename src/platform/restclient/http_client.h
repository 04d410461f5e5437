// An HTTP client for one service address: requests relative to that address
// go out over WinHTTP and come back as responses with status and body. Every
// request runs to its end on the calling thread; its task is complete when
// returned. HTTPS servers are checked by the system's certificate rules.
#pragma once

#include <chrono>
#include <memory>

#include "restclient/http_msg.h"

namespace web::http::client {

class http_client_config {
public:
  // Each phase of a request (connect, send, wait for the answer, receive)
  // may take this long; 30 seconds unless set.
  std::chrono::microseconds timeout() const { return m_timeout; }
  template <class Duration>
  void set_timeout(const Duration& timeout) {
    m_timeout = std::chrono::duration_cast<std::chrono::microseconds>(timeout);
  }

private:
  std::chrono::microseconds m_timeout = std::chrono::seconds(30);
};

class http_client {
public:
  // Throws std::invalid_argument for an address that is no http or https
  // address with a host, http_exception when WinHTTP can't be set up.
  explicit http_client(const uri& base, const http_client_config& config = http_client_config());
  ~http_client();

  const uri& base_uri() const;
  const http_client_config& client_config() const;

  // The request's URI is taken relative to the base address. A failed
  // transfer gives a task that throws http_exception.
  pplx::task<http_response> request(const http_request& request);
  pplx::task<http_response> request(const method& mtd, const utility::string_t& pathQueryFragment = L"");
  pplx::task<http_response> request(const method& mtd, const utility::string_t& pathQueryFragment,
                                    const json::value& body);
  pplx::task<http_response> request(const method& mtd, const utility::string_t& pathQueryFragment,
                                    const utility::string_t& body,
                                    const utility::string_t& contentType = L"text/plain; charset=utf-8");

private:
  class connection;
  std::shared_ptr<connection> m_connection;
};

}  // namespace web::http::client
