#include "restclient/http_msg.h"

#include "restclient/conversions.h"

namespace web::http {

const method methods::GET = L"GET";
const method methods::PUT = L"PUT";

void http_request::set_body(const utility::string_t& text, const utility::string_t& contentType) {
  m_body = utility::conversions::to_utf8string(text);
  m_contentType = contentType;
}

void http_request::set_body(const json::value& value) {
  m_body = utility::conversions::to_utf8string(value.serialize());
  m_contentType = L"application/json";
}

namespace {

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'A' && c <= L'Z')
      c = static_cast<wchar_t>(c - L'A' + L'a');
  return text;
}

std::wstring Trim(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos)
    return {};
  const size_t last = text.find_last_not_of(L" \t");
  return text.substr(first, last - first + 1);
}

// "type/subtype; charset=x" as lower-case media type and character set.
void SplitContentType(const std::wstring& contentType, std::wstring& media, std::wstring& charset) {
  const size_t semicolon = contentType.find(L';');
  media = Lower(Trim(contentType.substr(0, semicolon)));
  charset.clear();
  size_t pos = semicolon;
  while (pos != std::wstring::npos) {
    const size_t next = contentType.find(L';', pos + 1);
    const std::wstring parameter = Trim(contentType.substr(pos + 1, next == std::wstring::npos ? next : next - pos - 1));
    const size_t equals = parameter.find(L'=');
    if (equals != std::wstring::npos && Lower(Trim(parameter.substr(0, equals))) == L"charset") {
      charset = Lower(Trim(parameter.substr(equals + 1)));
      if (charset.size() >= 2 && charset.front() == L'"' && charset.back() == L'"')
        charset = charset.substr(1, charset.size() - 2);
    }
    pos = next;
  }
}

bool IsJson(const std::wstring& media) {
  return media == L"application/json" || media == L"application/x-json" || media == L"text/json" ||
         media == L"text/x-json" || media == L"text/javascript" || media == L"text/x-javascript" ||
         media == L"application/javascript" || media == L"application/x-javascript";
}

bool IsText(const std::wstring& media) {
  return media.compare(0, 5, L"text/") == 0 || IsJson(media) || media == L"application/xml" ||
         media == L"application/atom+xml" || media == L"application/http" ||
         media == L"application/x-www-form-urlencoded";
}

std::wstring Decode(const std::string& body, const std::wstring& charset) {
  if (charset.empty() || charset == L"utf-8" || charset == L"utf8")
    return utility::conversions::utf8_to_utf16(body);
  if (charset == L"iso-8859-1" || charset == L"latin1" || charset == L"us-ascii")
    return utility::conversions::latin1_to_utf16(body);
  throw http_exception("Characterset is not supported");
}

}  // namespace

pplx::task<utility::string_t> http_response::extract_string() const {
  std::wstring media, charset;
  SplitContentType(m_contentType, media, charset);
  if (media.empty() || m_body.empty())
    return pplx::task_from_result(utility::string_t());
  if (!IsText(media))
    return pplx::task_from_exception<utility::string_t>(std::make_exception_ptr(
        http_exception("Incorrect Content-Type: must be textual to extract_string, JSON to extract_json.")));
  try {
    return pplx::task_from_result(Decode(m_body, charset));
  } catch (...) {
    return pplx::task_from_exception<utility::string_t>(std::current_exception());
  }
}

pplx::task<json::value> http_response::extract_json() const {
  std::wstring media, charset;
  SplitContentType(m_contentType, media, charset);
  if (media.empty() || m_body.empty())
    return pplx::task_from_result(json::value());
  if (!IsJson(media))
    return pplx::task_from_exception<json::value>(std::make_exception_ptr(
        http_exception("Incorrect Content-Type: must be textual to extract_string, JSON to extract_json.")));
  try {
    return pplx::task_from_result(json::value::parse(Decode(m_body, charset)));
  } catch (...) {
    return pplx::task_from_exception<json::value>(std::current_exception());
  }
}

}  // namespace web::http
