#include <gtest/gtest.h>

#include <restclient/restclient.h>

#include <string>

using web::uri;
using web::uri_builder;
using web::json::value;

namespace {

struct UriCase {
  const wchar_t* text;
  const wchar_t* scheme;
  const wchar_t* host;
  int port;
  const wchar_t* path;
  const wchar_t* query;
  const wchar_t* fragment;
};

TEST(Uri, SplitsReferencesIntoTheirParts) {
  const UriCase cases[] = {
      {L"http://127.0.0.1:8080/api/v1", L"http", L"127.0.0.1", 8080, L"/api/v1", L"", L""},
      {L"HTTP://Server.Example", L"http", L"server.example", 0, L"/", L"", L""},
      {L"https://user:pw@host:443/a?b=1&c=2#top", L"https", L"host", 443, L"/a", L"b=1&c=2", L"top"},
      {L"http://[::1]:81/x", L"http", L"[::1]", 81, L"/x", L"", L""},
      {L"items/5", L"", L"", 0, L"items/5", L"", L""},
      {L"/items?filter=a%20b", L"", L"", 0, L"/items", L"filter=a%20b", L""},
      {L"", L"", L"", 0, L"/", L"", L""},
  };
  for (const UriCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "uri " << std::string(c.text, c.text + wcslen(c.text)));
    const uri u(c.text);
    EXPECT_EQ(u.scheme(), c.scheme);
    EXPECT_EQ(u.host(), c.host);
    EXPECT_EQ(u.port(), c.port);
    EXPECT_EQ(u.path(), c.path);
    EXPECT_EQ(u.query(), c.query);
    EXPECT_EQ(u.fragment(), c.fragment);
  }
  EXPECT_EQ(uri(L"https://user:pw@host:443/a?b=1#top").to_string(), L"https://user:pw@host:443/a?b=1#top");
  EXPECT_EQ(uri(L"items/5?x=1").to_string(), L"items/5?x=1");
}

TEST(Uri, RejectsTextThatIsNoReference) {
  for (const wchar_t* text : {L"a b", L"http://host:99999/", L"http://host:8x/", L"/x%2", L"/x%zz", L"/\u00e4",
                              L"http://[::1/"}) {
    SCOPED_TRACE(testing::Message() << "text " << std::string(text, text + wcslen(text)));
    EXPECT_THROW(uri{text}, web::uri_exception);
  }
  try {
    uri u(L"a b");
    FAIL();
  } catch (const web::uri_exception& e) {
    EXPECT_STREQ(e.what(), "provided uri is invalid: a b");
  }
}

TEST(UriBuilder, JoinsPathsWithOneSlashAndQueriesWithOneAmpersand) {
  struct Case {
    const wchar_t* base;
    const wchar_t* relative;
    const wchar_t* joined;
  };
  const Case cases[] = {
      {L"http://h", L"items", L"http://h/items"},
      {L"http://h/", L"/items", L"http://h/items"},
      {L"http://h/api", L"items", L"http://h/api/items"},
      {L"http://h/api/", L"/items", L"http://h/api/items"},
      {L"http://h/api/", L"items", L"http://h/api/items"},
      {L"http://h/api", L"/items", L"http://h/api/items"},
      {L"http://h/api?a=1", L"items?b=2", L"http://h/api/items?a=1&b=2"},
      {L"http://h/api", L"", L"http://h/api"},
  };
  for (const Case& c : cases) {
    uri_builder builder{uri(c.base)};
    builder.append(uri(c.relative));
    EXPECT_EQ(builder.to_string(), c.joined);
  }
  uri_builder builder{uri(L"first?x=1")};
  builder.set_path(L"second");
  EXPECT_EQ(builder.to_string(), L"second?x=1");
}

TEST(Json, ParsesAndSerializesCompactly) {
  struct Case {
    const wchar_t* text;
    const wchar_t* serialized;
  };
  const Case cases[] = {
      {L"null", L"null"},
      {L" true ", L"true"},
      {L"false", L"false"},
      {L"0", L"0"},
      {L"-17", L"-17"},
      {L"18446744073709551615", L"18446744073709551615"},
      {L"-9223372036854775808", L"-9223372036854775808"},
      {L"1.5", L"1.5"},
      {L"2.5e3", L"2500"},
      {L"\"a\\\"b\\\\c\\/d\\n\\u00e4\"", L"\"a\\\"b\\\\c/d\\n\u00e4\""},
      {L"\"\\u0001\"", L"\"\\u0001\""},
      {L"[1, [2, []], {}]", L"[1,[2,[]],{}]"},
      {L"{ \"b\" : 1, \"a\" : [true, null], \"c\": {\"x\": \"y\"} }", L"{\"a\":[true,null],\"b\":1,\"c\":{\"x\":\"y\"}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "json " << std::string(c.text, c.text + wcslen(c.text)));
    EXPECT_EQ(value::parse(c.text).serialize(), c.serialized);
  }
  EXPECT_EQ(value::number(4294967295u).serialize(), L"4294967295");
  EXPECT_EQ(value::number(0.1).serialize(), L"0.10000000000000001");
  EXPECT_TRUE(value().is_null());
}

TEST(Json, ReportsTheFirstFaultWithLineAndColumn) {
  for (const wchar_t* text : {L"", L"{", L"[1,]", L"{\"a\" 1}", L"{a:1}", L"01", L"1.", L"-", L"tru", L"\"x",
                              L"\"\\q\"", L"\"\\u12\"", L"1 2", L"\"a\nb\""}) {
    SCOPED_TRACE(testing::Message() << "json " << std::string(text, text + wcslen(text)));
    EXPECT_THROW(value::parse(text), web::json::json_exception);
  }
  try {
    value::parse(L"{\n  \"a\": ?}");
    FAIL();
  } catch (const web::json::json_exception& e) {
    EXPECT_STREQ(e.what(), "Line 2, Column 8 Syntax error: Malformed literal");
  }
  // Nesting beyond the limit is refused instead of running out of stack.
  EXPECT_THROW(value::parse(std::wstring(100000, L'[')), web::json::json_exception);
  EXPECT_NO_THROW(value::parse(std::wstring(100, L'[') + std::wstring(100, L']')));
}

TEST(Json, FieldsOfObjectsOnly) {
  const value object = value::parse(L"{\"name\": \"pump\", \"speed\": 1500, \"name\": \"second\"}");
  EXPECT_TRUE(object.has_field(L"speed"));
  EXPECT_FALSE(object.has_field(L"Speed"));
  EXPECT_EQ(object.at(L"speed").serialize(), L"1500");
  EXPECT_EQ(object.at(L"name").serialize(), L"\"pump\"");  // the first of equal names
  try {
    object.at(L"missing");
    FAIL();
  } catch (const web::json::json_exception& e) {
    EXPECT_STREQ(e.what(), "Key not found");
  }
  const value array = value::parse(L"[1]");
  EXPECT_FALSE(array.has_field(L"0"));
  EXPECT_THROW(array.at(L"0"), web::json::json_exception);
  EXPECT_FALSE(value().has_field(L"x"));
}

TEST(Tasks, ContinuationsPassResultsAndFailuresOn) {
  const auto seven = pplx::task_from_result(7);
  EXPECT_EQ(seven.get(), 7);
  EXPECT_EQ(seven.wait(), pplx::completed);

  // Continuations that return values or tasks chain alike.
  const auto chained = seven.then([](int v) { return v * 2; }).then([](int v) {
    return pplx::task_from_result(std::to_wstring(v));
  });
  EXPECT_EQ(chained.get(), L"14");

  // A throwing continuation fails the chain; later value continuations are skipped.
  int calls = 0;
  const auto failed = seven.then([](int) -> int { throw std::runtime_error("broken"); }).then([&](int v) {
    ++calls;
    return v;
  });
  EXPECT_THROW(failed.get(), std::runtime_error);
  EXPECT_THROW(failed.wait(), std::runtime_error);
  EXPECT_EQ(calls, 0);

  // A continuation that takes the task sees the failure and may recover.
  const auto recovered = failed.then([](pplx::task<int> t) {
    try {
      return t.get();
    } catch (const std::runtime_error&) {
      return -1;
    }
  });
  EXPECT_EQ(recovered.get(), -1);
}

}  // namespace
