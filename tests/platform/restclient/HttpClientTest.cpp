#include <gtest/gtest.h>

#include <restclient/restclient.h>

#include "support/LoopbackHttpServer.h"
#include "support/Ports.h"

#include <chrono>

using testing_support::HttpAnswer;
using testing_support::HttpRequest;
using testing_support::LoopbackHttpServer;
using web::http::client::http_client;
using web::http::client::http_client_config;
using web::http::http_exception;
using web::http::http_response;
using web::http::methods;

namespace {

TEST(HttpClient, SendsRequestsRelativeToTheBaseAddress) {
  LoopbackHttpServer server([](const HttpRequest& request) {
    HttpAnswer answer;
    answer.contentType = "text/plain; charset=utf-8";
    answer.body = request.method + " " + request.target;
    return answer;
  });
  http_client client(web::uri(server.Address() + L"/api/"));
  const http_response response = client.request(methods::GET, L"/items/5?full=1").get();
  EXPECT_EQ(response.status_code(), 200);
  EXPECT_EQ(response.extract_string().get(), L"GET /api/items/5?full=1");

  http_client root{web::uri(server.Address())};
  EXPECT_EQ(root.request(methods::GET).get().extract_string().get(), L"GET /");
  EXPECT_EQ(root.request(methods::GET, L"a%20b").get().extract_string().get(), L"GET /a%20b");
}

TEST(HttpClient, PutsTextAndJsonBodiesWithTheirContentTypes) {
  LoopbackHttpServer server([](const HttpRequest&) { return HttpAnswer{}; });
  http_client client{web::uri(server.Address())};
  EXPECT_EQ(client.request(methods::PUT, L"text", L"Dreh\u00adzahl \u00e4", L"text/plain").get().status_code(), 200);
  EXPECT_EQ(client.request(methods::PUT, L"json", web::json::value::number(42u)).get().status_code(), 200);
  EXPECT_EQ(client.request(methods::PUT, L"plain", L"x").get().status_code(), 200);

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].method, "PUT");
  EXPECT_EQ(requests[0].target, "/text");
  EXPECT_EQ(requests[0].contentType, "text/plain");
  EXPECT_EQ(requests[0].body, "Dreh\xC2\xADzahl \xC3\xA4");  // UTF-8 on the wire
  EXPECT_EQ(requests[1].contentType, "application/json");
  EXPECT_EQ(requests[1].body, "42");
  EXPECT_EQ(requests[2].contentType, "text/plain; charset=utf-8");
}

TEST(HttpClient, ExtractsBodiesByTheirContentType) {
  struct Case {
    const char* contentType;
    const char* body;
    const wchar_t* text;       // nullptr: extract_string fails
    const wchar_t* json;       // nullptr: extract_json fails
  };
  const Case cases[] = {
      {"application/json", "{\"b\":2,\"a\":1}", L"{\"b\":2,\"a\":1}", L"{\"a\":1,\"b\":2}"},
      {"application/json; charset=utf-8", "\"\xC3\xA4\"", L"\"\u00e4\"", L"\"\u00e4\""},
      {"text/json", "[1]", L"[1]", L"[1]"},
      {"text/plain", "[1]", L"[1]", nullptr},
      {"text/plain; charset=ISO-8859-1", "\xE4", L"\u00e4", nullptr},
      {"text/plain; charset=koi8-r", "x", nullptr, nullptr},
      {"application/octet-stream", "x", nullptr, nullptr},
      {"", "{\"a\":1}", L"", L"null"},
      {"application/json", "", L"", L"null"},
      {"application/json", "{bad", L"{bad", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "content type '" << c.contentType << "' body '" << c.body << "'");
    LoopbackHttpServer server([&c](const HttpRequest&) {
      HttpAnswer answer;
      answer.contentType = c.contentType;
      answer.body = c.body;
      return answer;
    });
    http_client client{web::uri(server.Address())};
    const http_response response = client.request(methods::GET, L"x").get();
    if (c.text)
      EXPECT_EQ(response.extract_string().get(), c.text);
    else
      EXPECT_THROW(response.extract_string().get(), http_exception);
    if (c.json)
      EXPECT_EQ(response.extract_json().get().serialize(), c.json);
    else
      EXPECT_THROW(response.extract_json().get(), std::exception);
  }
  try {
    http_response(200, L"image/png", "x").extract_json().get();
    FAIL();
  } catch (const http_exception& e) {
    EXPECT_STREQ(e.what(), "Incorrect Content-Type: must be textual to extract_string, JSON to extract_json.");
  }
  // A response that never came from a server.
  EXPECT_EQ(http_response().status_code(), 65535);
  EXPECT_EQ(http_response().extract_string().get(), L"");
  EXPECT_TRUE(http_response().extract_json().get().is_null());
}

TEST(HttpClient, StatusCodesOfAnswersWithoutBody) {
  LoopbackHttpServer server([](const HttpRequest& request) {
    HttpAnswer answer;
    if (request.target == "/none") {
      answer.status = 204;
      answer.reason = "No Content";
    } else {
      answer.status = 404;
      answer.reason = "Not Found";
    }
    return answer;
  });
  http_client client{web::uri(server.Address())};
  EXPECT_EQ(client.request(methods::PUT, L"none", L"1").get().status_code(), web::http::status_codes::NoContent);
  EXPECT_EQ(client.request(methods::GET, L"other").get().status_code(), web::http::status_codes::NotFound);
}

TEST(HttpClient, FailedTransfersFailTheTask) {
  http_client client{web::uri(L"http://127.0.0.1:" + std::to_wstring(testsupport::ClosedPort()))};
  const auto refused = client.request(methods::GET, L"x");
  try {
    refused.get();
    FAIL();
  } catch (const http_exception& e) {
    EXPECT_NE(e.error_code().value(), 0);
    EXPECT_NE(std::string(e.what()), "");
  }
  // A faulty relative address fails before anything is sent.
  EXPECT_THROW(client.request(methods::GET, L"a b"), web::uri_exception);
}

TEST(HttpClient, TimeOutWhileWaitingForTheAnswer) {
  LoopbackHttpServer server([](const HttpRequest& request) {
    HttpAnswer answer;
    if (request.target == "/slow")
      answer.delayMs = 10000;
    return answer;
  });
  http_client_config config;
  config.set_timeout(std::chrono::milliseconds(500));
  EXPECT_EQ(config.timeout(), std::chrono::microseconds(500000));
  http_client client(web::uri(server.Address()), config);
  const ULONGLONG start = GetTickCount64();
  try {
    client.request(methods::GET, L"slow").get();
    FAIL();
  } catch (const http_exception& e) {
    // WinHTTP's own time-out code, or the socket's under some systems.
    EXPECT_TRUE(e.error_code().value() == 12002 || e.error_code().value() == 10060) << e.what();
  }
  EXPECT_LT(GetTickCount64() - start, 5000u);
  // The client goes on working after a time-out.
  EXPECT_EQ(client.request(methods::GET, L"quick").get().status_code(), 200);
}

TEST(HttpClient, RefusesAddressesThatAreNoHttpAddresses) {
  EXPECT_THROW(http_client{web::uri(L"ftp://host/")}, std::invalid_argument);
  EXPECT_THROW(http_client{web::uri(L"relative/path")}, std::invalid_argument);
  EXPECT_EQ(http_client{web::uri(L"https://host:8443/x")}.base_uri().host(), L"host");
}

}  // namespace
