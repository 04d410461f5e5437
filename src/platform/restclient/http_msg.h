// HTTP messages: methods, status codes, the request a client sends and the
// response it gets back with the extraction of its body as text or JSON.
#pragma once

#include <string>
#include <system_error>

#include "restclient/json.h"
#include "restclient/tasks.h"
#include "restclient/uri.h"

namespace web::http {

using method = utility::string_t;

struct methods {
  static const method GET;
  static const method PUT;
};

using status_code = unsigned short;

struct status_codes {
  static constexpr status_code OK = 200;
  static constexpr status_code NoContent = 204;
  static constexpr status_code NotFound = 404;
};

// A failed transfer (the system's error code, zero for faults of the message)
// or a body that can't be extracted as asked.
class http_exception : public std::exception {
public:
  explicit http_exception(std::string message) : m_message(std::move(message)) {}
  http_exception(int errorCode, std::string message)
      : m_code(errorCode, std::system_category()), m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }
  const std::error_code& error_code() const { return m_code; }

private:
  std::error_code m_code;
  std::string m_message;
};

class http_request {
public:
  explicit http_request(method mtd = methods::GET) : m_method(std::move(mtd)) {}

  const method& get_method() const { return m_method; }
  const uri& request_uri() const { return m_uri; }
  void set_request_uri(const uri& relative) { m_uri = relative; }

  // The text goes out as UTF-8 under the given content type.
  void set_body(const utility::string_t& text, const utility::string_t& contentType);
  // The serialized value under the content type "application/json".
  void set_body(const json::value& value);

  const utility::string_t& content_type() const { return m_contentType; }
  const std::string& body() const { return m_body; }

private:
  method m_method;
  uri m_uri;
  utility::string_t m_contentType;
  std::string m_body;
};

class http_response {
public:
  // A response that has not come from a server has the status 65535.
  http_response() = default;
  http_response(http::status_code status, utility::string_t contentType, std::string body)
      : m_status(status), m_contentType(std::move(contentType)), m_body(std::move(body)) {}

  http::status_code status_code() const { return m_status; }
  const utility::string_t& content_type() const { return m_contentType; }

  // The body as text in its character set. A response without content type
  // or body gives an empty text; a content type that is no text fails.
  pplx::task<utility::string_t> extract_string() const;
  // The body parsed as JSON. A response without content type or body gives
  // the null value; a content type that is not JSON fails.
  pplx::task<json::value> extract_json() const;

private:
  http::status_code m_status = 65535;
  utility::string_t m_contentType;
  std::string m_body;
};

}  // namespace web::http
