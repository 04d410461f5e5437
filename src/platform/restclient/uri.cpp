#include "restclient/uri.h"

#include <string_view>

#include "restclient/conversions.h"

namespace web {
namespace {

bool IsAlpha(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsHex(wchar_t c) { return IsDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }
bool IsUnreserved(wchar_t c) { return IsAlpha(c) || IsDigit(c) || c == L'-' || c == L'.' || c == L'_' || c == L'~'; }
bool IsSubDelim(wchar_t c) { return c != 0 && std::wstring_view(L"!$&'()*+,;=").find(c) != std::wstring_view::npos; }

// Whether every character of the part is allowed there, with percent signs
// only as the start of an escape of two hex digits.
bool IsValidPart(const std::wstring& part, const wchar_t* extra) {
  const std::wstring_view allowed(extra);
  for (size_t i = 0; i < part.size(); ++i) {
    const wchar_t c = part[i];
    if (c == L'%') {
      if (i + 2 >= part.size() || !IsHex(part[i + 1]) || !IsHex(part[i + 2]))
        return false;
      i += 2;
    } else if (!IsUnreserved(c) && !IsSubDelim(c) && allowed.find(c) == std::wstring_view::npos) {
      return false;
    }
  }
  return true;
}

[[noreturn]] void Invalid(const std::wstring& text) {
  throw uri_exception("provided uri is invalid: " + utility::conversions::to_utf8string(text));
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'A' && c <= L'Z')
      c = static_cast<wchar_t>(c - L'A' + L'a');
  return text;
}

}  // namespace

uri::uri() : m_path(L"/") {}

uri::uri(const wchar_t* text) : uri(utility::string_t(text ? text : L"")) {}

// Splits the reference as scheme ":" "//" authority path "?" query "#"
// fragment, each part optional; scheme and host are kept in lower case. An
// absolute reference without a path gets the path "/".
uri::uri(const utility::string_t& text) {
  std::wstring rest = text;

  const size_t hash = rest.find(L'#');
  if (hash != std::wstring::npos) {
    m_fragment = rest.substr(hash + 1);
    rest.erase(hash);
  }
  const size_t question = rest.find(L'?');
  if (question != std::wstring::npos) {
    m_query = rest.substr(question + 1);
    rest.erase(question);
  }

  // A scheme is letters, digits, '+', '-', '.' after a first letter, ended by ':'.
  const size_t colon = rest.find(L':');
  if (colon != std::wstring::npos && colon > 0 && IsAlpha(rest[0])) {
    bool scheme = true;
    for (size_t i = 1; i < colon; ++i)
      if (!IsAlpha(rest[i]) && !IsDigit(rest[i]) && rest[i] != L'+' && rest[i] != L'-' && rest[i] != L'.')
        scheme = false;
    const size_t slash = rest.find(L'/');
    if (scheme && (slash == std::wstring::npos || colon < slash)) {
      m_scheme = Lower(rest.substr(0, colon));
      rest.erase(0, colon + 1);
    }
  }

  if (rest.compare(0, 2, L"//") == 0) {
    const size_t end = rest.find(L'/', 2);
    std::wstring authority = rest.substr(2, end == std::wstring::npos ? std::wstring::npos : end - 2);
    rest = end == std::wstring::npos ? std::wstring() : rest.substr(end);

    const size_t at = authority.rfind(L'@');
    if (at != std::wstring::npos) {
      m_userInfo = authority.substr(0, at);
      authority.erase(0, at + 1);
      if (!IsValidPart(m_userInfo, L":"))
        Invalid(text);
    }
    std::wstring port;
    if (!authority.empty() && authority[0] == L'[') {
      const size_t close = authority.find(L']');
      if (close == std::wstring::npos)
        Invalid(text);
      m_host = authority.substr(0, close + 1);
      for (size_t i = 1; i < close; ++i)
        if (!IsHex(authority[i]) && authority[i] != L':' && authority[i] != L'.')
          Invalid(text);
      authority.erase(0, close + 1);
      if (!authority.empty()) {
        if (authority[0] != L':')
          Invalid(text);
        port = authority.substr(1);
      }
    } else {
      const size_t portColon = authority.find(L':');
      m_host = authority.substr(0, portColon);
      if (portColon != std::wstring::npos)
        port = authority.substr(portColon + 1);
      if (!IsValidPart(m_host, L""))
        Invalid(text);
    }
    m_host = Lower(m_host);
    if (!port.empty()) {
      if (port.size() > 5)
        Invalid(text);
      for (wchar_t c : port)
        if (!IsDigit(c))
          Invalid(text);
      m_port = std::stoi(port);
      if (m_port > 65535)
        Invalid(text);
    }
  }

  m_path = rest;
  if (!IsValidPart(m_path, L":@/") || !IsValidPart(m_query, L":@/?") || !IsValidPart(m_fragment, L":@/?"))
    Invalid(text);
  if (m_path.empty() && (!m_host.empty() || !m_scheme.empty() || text.empty()))
    m_path = L"/";
}

bool uri::is_empty() const {
  return m_scheme.empty() && m_userInfo.empty() && m_host.empty() && m_port == 0 &&
         (m_path.empty() || m_path == L"/") && m_query.empty() && m_fragment.empty();
}

utility::string_t uri::resource() const {
  std::wstring text = m_path;
  if (!m_query.empty())
    text += L'?' + m_query;
  if (!m_fragment.empty())
    text += L'#' + m_fragment;
  return text;
}

utility::string_t uri::to_string() const {
  std::wstring text;
  if (!m_scheme.empty())
    text = m_scheme + L':';
  if (!m_host.empty()) {
    text += L"//";
    if (!m_userInfo.empty())
      text += m_userInfo + L'@';
    text += m_host;
    if (m_port > 0)
      text += L':' + std::to_wstring(m_port);
  }
  // A path right after the authority needs its leading '/'.
  if (!m_host.empty() && !m_path.empty() && m_path[0] != L'/')
    text += L'/';
  return text + resource();
}

uri_builder& uri_builder::set_path(const utility::string_t& path) {
  m_uri.m_path = path;
  return *this;
}

uri_builder& uri_builder::set_query(const utility::string_t& query) {
  m_uri.m_query = query;
  return *this;
}

uri_builder& uri_builder::set_fragment(const utility::string_t& fragment) {
  m_uri.m_fragment = fragment;
  return *this;
}

uri_builder& uri_builder::append_path(const utility::string_t& path) {
  if (path.empty() || path == L"/")
    return *this;
  std::wstring current = m_uri.m_path;
  if (current.empty() || current == L"/")
    m_uri.m_path = path[0] == L'/' ? path : L'/' + path;
  else if (current.back() == L'/' && path[0] == L'/')
    m_uri.m_path = current + path.substr(1);
  else if (current.back() != L'/' && path[0] != L'/')
    m_uri.m_path = current + L'/' + path;
  else
    m_uri.m_path = current + path;
  return *this;
}

uri_builder& uri_builder::append_query(const utility::string_t& query) {
  if (query.empty())
    return *this;
  std::wstring current = m_uri.m_query;
  if (current.empty())
    m_uri.m_query = query;
  else if (current.back() == L'&' && query[0] == L'&')
    m_uri.m_query = current + query.substr(1);
  else if (current.back() != L'&' && query[0] != L'&')
    m_uri.m_query = current + L'&' + query;
  else
    m_uri.m_query = current + query;
  return *this;
}

uri_builder& uri_builder::append(const uri& relative) {
  append_path(relative.path());
  append_query(relative.query());
  m_uri.m_fragment += relative.fragment();
  return *this;
}

}  // namespace web
