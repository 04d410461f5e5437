#include "yrvenne/Rest.h"

#include <framework/FrameworkCore.h>
#include <fannulo/fannulo.h>

#include <restclient/restclient.h>

#include <chrono>
#include <exception>
#include <stdexcept>

using web::http::http_response;
using web::http::methods;

// The client of one service address with the last response and JSON value.
class CRest::CImpl {
public:
  explicit CImpl(const std::wstring& address)
      : m_address(address), m_client(web::uri(address), Config()) {}

  static web::http::client::http_client_config Config() {
    web::http::client::http_client_config config;
    config.set_timeout(std::chrono::seconds(5));
    return config;
  }

  std::wstring m_address;
  web::http::client::http_client m_client;
  http_response m_response;  // 65535 until a response arrived
  web::json::value m_json;
};

namespace {

// The exception's text is UTF-8.
std::wstring WhatText(const std::exception& e) {
  const char* what = e.what();
  std::wstring text;
  if (what && *what) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, what, -1, nullptr, 0);
    if (size > 1) {
      text.resize(static_cast<size_t>(size - 1));
      MultiByteToWideChar(CP_UTF8, 0, what, -1, text.data(), size);
    }
  }
  return text;
}

// The relative address passes through the URI parser and builder, which
// reject what is no valid reference.
std::wstring RequestUri(const wchar_t* relative) {
  return web::uri_builder(web::uri(relative ? relative : L"")).to_string();
}

const wchar_t* Text(const wchar_t* text) { return text ? text : L""; }

}  // namespace

CRest::CRest(std::wstring url) : m_impl(std::make_unique<CImpl>(url)) {}

// Every failure is reported as an output line and kept as the last failure.
void CRest::ReportException(const wchar_t* operation, const std::exception& e) const {
  m_lastFailure = WhatText(e);
  PrWin::Output(PrWin::Communication, PrWin::Warning, L"CRest::%s(): exception caught:\n\t%s", operation,
                m_lastFailure.c_str());
}

CRest::~CRest() = default;

// The same address keeps the current client with its last response.
void CRest::set_url(const wchar_t* url) {
  if (m_impl && (!url || m_impl->m_address != url))
    m_impl.reset();
  if (url && !m_impl)
    m_impl = std::make_unique<CImpl>(url);
}

CRest::CImpl& CRest::Impl() const {
  if (!m_impl)
    throw std::logic_error("no service address set");
  return *m_impl;
}

std::wstring CRest::host() const {
  try {
    return Impl().m_client.base_uri().host();
  } catch (const std::exception& e) {
    ReportException(L"host", e);
    return {};
  }
}

// Any answer counts, whatever its status.
bool CRest::get(const wchar_t* relative) {
  m_lastFailure.clear();
  try {
    CImpl& impl = Impl();
    impl.m_response = impl.m_client.request(methods::GET, RequestUri(relative)).get();
    PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%u - GET %s/%s -> %u\n", GetTickCount(),
                  impl.m_address.c_str(), Text(relative), static_cast<unsigned>(impl.m_response.status_code()));
    return true;
  } catch (const std::exception& e) {
    ReportException(L"get", e);
    return false;
  }
}

bool CRest::put(const wchar_t* relative, const wchar_t* value) {
  m_lastFailure.clear();
  try {
    CImpl& impl = Impl();
    impl.m_response = impl.m_client.request(methods::PUT, RequestUri(relative), Text(value), L"text/plain").get();
    PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%u - PUT %s/%s: %s -> %u\n", GetTickCount(),
                  impl.m_address.c_str(), Text(relative), Text(value),
                  static_cast<unsigned>(impl.m_response.status_code()));
    return impl.m_response.status_code() == web::http::status_codes::OK;
  } catch (const std::exception& e) {
    ReportException(L"put", e);
    return false;
  }
}

bool CRest::put(std::wstring relative, std::wstring value) { return put(relative.c_str(), value.c_str()); }

bool CRest::put(const wchar_t* relative, std::uint32_t value) {
  m_lastFailure.clear();
  try {
    CImpl& impl = Impl();
    impl.m_response =
        impl.m_client.request(methods::PUT, RequestUri(relative), web::json::value::number(value)).get();
    PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%u - PUT %s/%s: %u -> %u\n", GetTickCount(),
                  impl.m_address.c_str(), Text(relative), value,
                  static_cast<unsigned>(impl.m_response.status_code()));
    return impl.m_response.status_code() == web::http::status_codes::OK;
  } catch (const std::exception& e) {
    ReportException(L"put", e);
    return false;
  }
}

// Each PUT follows the response to the one before, whatever its status; only
// the last response is kept and decides the result.
bool CRest::put(const std::vector<std::pair<std::wstring, std::wstring>>& values) {
  m_lastFailure.clear();
  if (values.empty())
    return false;
  if (values.size() == 1)
    return put(values[0].first.c_str(), values[0].second.c_str());
  try {
    CImpl& impl = Impl();
    web::uri_builder builder{web::uri(values[0].first)};
    PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%u - PUT %s/%s: %s\n", GetTickCount(),
                  impl.m_address.c_str(), values[0].first.c_str(), values[0].second.c_str());
    pplx::task<http_response> chain =
        impl.m_client.request(methods::PUT, builder.to_string(), values[0].second, L"text/plain");
    for (size_t i = 1; i < values.size(); ++i) {
      chain = chain.then([&impl, &builder, &pair = values[i]](http_response previous) {
        PrWin::Output(PrWin::Configuration, PrWin::Plain, L"PUT  %s -> %u\n", impl.m_address.c_str(),
                      static_cast<unsigned>(previous.status_code()));
        PrWin::Output(PrWin::Configuration, PrWin::Plain, L"%u - PUT %s/%s: %s\n", GetTickCount(),
                      impl.m_address.c_str(), pair.first.c_str(), pair.second.c_str());
        builder.set_path(pair.first);
        return impl.m_client.request(methods::PUT, builder.to_string(), pair.second, L"text/plain");
      });
    }
    impl.m_response = chain.get();
    PrWin::Output(PrWin::Configuration, PrWin::Plain, L"PUT %s -> %u\n", impl.m_address.c_str(),
                  static_cast<unsigned>(impl.m_response.status_code()));
    return impl.m_response.status_code() == web::http::status_codes::OK;
  } catch (const std::exception& e) {
    ReportException(L"put", e);
    return false;
  }
}

CRest::status_codes CRest::response() const {
  try {
    return static_cast<status_codes>(Impl().m_response.status_code());
  } catch (const std::exception& e) {
    ReportException(L"response", e);
    return NoResponse;
  }
}

std::wstring CRest::process_string() {
  m_lastFailure.clear();
  try {
    return Impl().m_response.extract_string().get();
  } catch (const std::exception& e) {
    ReportException(L"process_string", e);
    return {};
  }
}

// A body that is no JSON leaves the last JSON value as it was.
std::wstring CRest::process_json() {
  try {
    CImpl& impl = Impl();
    impl.m_json = impl.m_response.extract_json().get();
    return impl.m_json.serialize();
  } catch (const std::exception& e) {
    ReportException(L"process_json", e);
    return {};
  }
}

bool CRest::exists(const wchar_t* key) const {
  try {
    return Impl().m_json.has_field(Text(key));
  } catch (const std::exception& e) {
    ReportException(L"exists", e);
    return false;
  }
}

std::wstring CRest::json(const wchar_t* key) const {
  try {
    return Impl().m_json.at(Text(key)).serialize();
  } catch (const std::exception& e) {
    ReportException(L"json", e);
    return {};
  }
}
