// Synchronous REST client for one service address: GET and PUT requests
// relative to it, the last response and the last JSON value read from one,
// and a trace line for every request.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class YRVENNE_API CRest {
public:
  // The HTTP status numbers; NoResponse until a response has arrived.
  enum status_codes : unsigned short {
    Continue = 100, SwitchingProtocols = 101,
    OK = 200, Created = 201, Accepted = 202, NonAuthInfo = 203, NoContent = 204, ResetContent = 205,
    PartialContent = 206, MultiStatus = 207, AlreadyReported = 208, IMUsed = 226,
    MultipleChoices = 300, MovedPermanently = 301, Found = 302, SeeOther = 303, NotModified = 304,
    UseProxy = 305, TemporaryRedirect = 307, PermanentRedirect = 308,
    BadRequest = 400, Unauthorized = 401, PaymentRequired = 402, Forbidden = 403, NotFound = 404,
    MethodNotAllowed = 405, NotAcceptable = 406, ProxyAuthRequired = 407, RequestTimeout = 408,
    Conflict = 409, Gone = 410, LengthRequired = 411, PreconditionFailed = 412,
    RequestEntityTooLarge = 413, RequestUriTooLarge = 414, UnsupportedMediaType = 415,
    RangeNotSatisfiable = 416, ExpectationFailed = 417, MisdirectedRequest = 421,
    UnprocessableEntity = 422, Locked = 423, FailedDependency = 424, UpgradeRequired = 426,
    PreconditionRequired = 428, TooManyRequests = 429, RequestHeaderFieldsTooLarge = 431,
    UnavailableForLegalReasons = 451,
    InternalError = 500, NotImplemented = 501, BadGateway = 502, ServiceUnavailable = 503,
    GatewayTimeout = 504, HttpVersionNotSupported = 505, VariantAlsoNegotiates = 506,
    InsufficientStorage = 507, LoopDetected = 508, NotExtended = 510, NetworkAuthenticationRequired = 511,
    NoResponse = 65535,
  };

  // Throws std::exception when the address is no http or https address.
  explicit CRest(std::wstring url);
  ~CRest();
  CRest(const CRest&) = delete;
  CRest& operator=(const CRest&) = delete;

  void set_url(const wchar_t* url);
  std::wstring host() const;

  bool get(const wchar_t* relative);
  bool put(const wchar_t* relative, const wchar_t* value);
  bool put(std::wstring relative, std::wstring value);
  bool put(const wchar_t* relative, std::uint32_t value);
  bool put(const std::vector<std::pair<std::wstring, std::wstring>>& values);

  status_codes response() const;
  // The text of the last failure (the transport's or the parser's), empty
  // after a request or read that succeeded.
  const std::wstring& last_failure() const { return m_lastFailure; }
  std::wstring process_string();
  std::wstring process_json();
  bool exists(const wchar_t* key) const;
  std::wstring json(const wchar_t* key) const;

private:
  class CImpl;
  CImpl& Impl() const;
  void ReportException(const wchar_t* operation, const std::exception& e) const;

  std::unique_ptr<CImpl> m_impl;
  mutable std::wstring m_lastFailure;
};
