// Uniform resource identifiers: parsing of absolute and relative references
// into their parts, and a builder that changes parts and joins a relative
// reference to a base. Texts are wide and expected percent-encoded.
#pragma once

#include <stdexcept>
#include <string>

namespace utility {
using string_t = std::wstring;
}

namespace web {

class uri_exception : public std::exception {
public:
  explicit uri_exception(std::string message) : m_message(std::move(message)) {}
  const char* what() const noexcept override { return m_message.c_str(); }

private:
  std::string m_message;
};

class uri {
public:
  uri();
  // Throws uri_exception when the text is no valid reference.
  uri(const utility::string_t& text);
  uri(const wchar_t* text);

  const utility::string_t& scheme() const { return m_scheme; }
  const utility::string_t& user_info() const { return m_userInfo; }
  const utility::string_t& host() const { return m_host; }
  int port() const { return m_port; }  // 0: none given
  const utility::string_t& path() const { return m_path; }
  const utility::string_t& query() const { return m_query; }
  const utility::string_t& fragment() const { return m_fragment; }

  bool is_empty() const;
  // Path, query and fragment: what a request names on its server.
  utility::string_t resource() const;
  utility::string_t to_string() const;

  bool operator==(const uri& other) const { return to_string() == other.to_string(); }

private:
  friend class uri_builder;

  utility::string_t m_scheme;
  utility::string_t m_userInfo;
  utility::string_t m_host;
  int m_port = 0;
  utility::string_t m_path;
  utility::string_t m_query;
  utility::string_t m_fragment;
};

class uri_builder {
public:
  uri_builder() = default;
  uri_builder(const uri& base) : m_uri(base) {}

  const utility::string_t& path() const { return m_uri.m_path; }
  const utility::string_t& query() const { return m_uri.m_query; }

  uri_builder& set_path(const utility::string_t& path);
  uri_builder& set_query(const utility::string_t& query);
  uri_builder& set_fragment(const utility::string_t& fragment);
  // Adds a path below the current one with exactly one '/' between them.
  uri_builder& append_path(const utility::string_t& path);
  // Adds query parameters after the current ones with one '&' between them.
  uri_builder& append_query(const utility::string_t& query);
  // Path, query and fragment of a relative reference added to this one.
  uri_builder& append(const uri& relative);

  utility::string_t to_string() const { return m_uri.to_string(); }
  // Throws uri_exception when the parts no longer form a valid reference.
  uri to_uri() const { return uri(to_string()); }

private:
  uri m_uri;
};

}  // namespace web
