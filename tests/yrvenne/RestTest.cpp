/*
 * Runs CRest against a small HTTP service inside the test process and checks three views of each
 * operation: the returned value, the requests the server recorded and the messages sent to the
 * PrWin output. The fixture swaps in its own output handler for the length of a test, so messages
 * gather in m_messages; Traces() and Warnings() pick their kinds out of that one list. Messages
 * accumulate over a whole test, so warning counts grow from step to step unless the test clears
 * the list. The later tests remove the server, let a request run out of time, or take the address
 * away, to see what CRest keeps.
 */
#include <gtest/gtest.h>

#include "support/LoopbackHttpServer.h"
#include "support/Ports.h"

#include <yrvenne/yrvenne.h>
#include <fannulo/fannulo.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::HttpAnswer;
using testing_support::HttpRequest;
using testing_support::LoopbackHttpServer;

namespace {

// The text is held as a wide string, so a record stays readable after the handler's pointer has
// gone.
struct Message {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

// Collects the messages of the test and replaces the tick counts at the
// start of trace lines by "T", so traces compare as texts.
class RestTest : public testing::Test {
protected:
  void SetUp() override {
    // The handler captures the fixture itself, so it must not stay installed longer than the
    // fixture lives; TearDown puts the earlier handler back for that reason.
    m_previous = PrWin::InstallOutputHandler([this](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
      m_messages.push_back({category, style, text});
    });
  }
  void TearDown() override { PrWin::InstallOutputHandler(m_previous); }

  std::vector<std::wstring> Traces() const {
    std::vector<std::wstring> lines;
    for (const Message& m : m_messages) {
      if (m.category != PrWin::Configuration || m.style != PrWin::Plain)
        continue;
      std::wstring text = m.text;
      // A text "48211 - GET x" gives digits 5, and " - " at position 5 matches, so it becomes "T -
      // GET x". A line that starts with "PUT" gives 0 and stays as it is. The npos test has to
      // come before compare, which throws for a position beyond the end.
      const size_t digits = text.find_first_not_of(L"0123456789");
      if (digits > 0 && digits != std::wstring::npos && text.compare(digits, 3, L" - ") == 0)
        text.replace(0, digits, L"T");
      lines.push_back(text);
    }
    return lines;
  }

  // Builds a new list on each call, so a list stored earlier does not show warnings that arrive
  // later.
  std::vector<std::wstring> Warnings() const {
    std::vector<std::wstring> texts;
    for (const Message& m : m_messages)
      if (m.category == PrWin::Communication && m.style == PrWin::Warning)
        texts.push_back(m.text);
    return texts;
  }

  // Both kinds of message in order of arrival; tests clear it midway when they want to count from
  // zero.
  std::vector<Message> m_messages;
  PrWin::OutputHandler m_previous;
};

// A small service: "/text" answers a text, "/json" an object, "/missing"
// 404, "/empty" 204, "/slow" after 8 s, and every PUT is accepted with 200
// unless its path begins with "/refuse".
HttpAnswer Service(const HttpRequest& request) {
  // Accepted PUTs and unnamed targets return this default answer unchanged; the tests count on its
  // status being 200.
  HttpAnswer answer;
  if (request.method == "PUT") {
    // rfind with start 0 can match only at the front, which makes it a prefix test: "/refuse/b"
    // matches, "/a" does not. The 204 is itself a success status, so these paths show that put()
    // wants exactly 200.
    if (request.target.rfind("/refuse", 0) == 0) {
      answer.status = 204;
      answer.reason = "No Content";
    }
  } else if (request.target == "/text") {
    answer.contentType = "text/plain; charset=utf-8";
    answer.body = "Drehzahl 1500";
  } else if (request.target == "/json") {
    answer.contentType = "application/json";
    answer.body = "{\"speed\": 1500, \"name\": \"pump\", \"limits\": [1, 2.5]}";
  } else if (request.target == "/missing") {
    answer.status = 404;
    answer.reason = "Not Found";
  } else if (request.target == "/empty") {
    answer.status = 204;
    answer.reason = "No Content";
  } else if (request.target == "/slow") {
    // Longer than the client waits, so get() has to give up before this answer is sent.
    answer.delayMs = 8000;
    answer.contentType = "text/plain";
    answer.body = "late";
  }
  return answer;
}

TEST_F(RestTest, GetKeepsAnyAnswerAndTracesIt) {
  LoopbackHttpServer server(Service);
  const std::wstring address = server.Address();
  CRest rest(address);
  // Stands for "no response yet"; reading it here causes no warning, as the check for empty
  // Warnings() below shows.
  EXPECT_EQ(rest.response(), 65535);

  EXPECT_TRUE(rest.get(L"text"));
  EXPECT_EQ(rest.response(), CRest::OK);
  EXPECT_EQ(rest.process_string(), L"Drehzahl 1500");

  // True means that an answer arrived, not that it was a good one. Callers who care about the
  // status must ask response().
  EXPECT_TRUE(rest.get(L"missing"));
  EXPECT_EQ(rest.response(), 404);
  EXPECT_TRUE(rest.get(L"empty"));
  EXPECT_EQ(rest.response(), CRest::NoContent);
  EXPECT_EQ(rest.process_string(), L"");

  const std::vector<std::wstring> expected = {
      L"T - GET " + address + L"/text -> 200\n",
      L"T - GET " + address + L"/missing -> 404\n",
      L"T - GET " + address + L"/empty -> 204\n",
  };
  EXPECT_EQ(Traces(), expected);
  EXPECT_TRUE(Warnings().empty());
  const auto requests = server.Requests();
  // An ASSERT, because the next lines index the list and would read past its end if requests were
  // lacking.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].method, "GET");
  EXPECT_EQ(requests[1].target, "/missing");
}

TEST_F(RestTest, JsonValueOfTheLastResponse) {
  LoopbackHttpServer server(Service);
  CRest rest(server.Address());
  EXPECT_TRUE(rest.get(L"json"));
  // The value is written out anew rather than echoed: the service sends speed, name, limits with
  // blanks, and the text comes back without blanks and with the keys in sorted order.
  EXPECT_EQ(rest.process_json(), L"{\"limits\":[1,2.5],\"name\":\"pump\",\"speed\":1500}");
  EXPECT_TRUE(rest.exists(L"speed"));
  EXPECT_EQ(rest.json(L"speed"), L"1500");
  // json() gives the field as JSON text, so a string keeps its quotes while a number has none.
  EXPECT_EQ(rest.json(L"name"), L"\"pump\"");
  EXPECT_EQ(rest.json(L"limits"), L"[1,2.5]");
  EXPECT_TRUE(Warnings().empty());

  // A missing field: the message names the operation, the text is empty.
  EXPECT_FALSE(rest.exists(L"torque"));
  // exists() answers the same question silently; only json() reports, hence one warning and not
  // two.
  EXPECT_EQ(rest.json(L"torque"), L"");
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0], L"CRest::json(): exception caught:\n\tKey not found");

  // A body that is no JSON leaves the last JSON value as it was.
  EXPECT_TRUE(rest.get(L"text"));
  // The refusal comes from the content type text/plain, before the body matters, and the same
  // response can still be read as a string afterwards.
  EXPECT_EQ(rest.process_json(), L"");
  ASSERT_EQ(Warnings().size(), 2u);
  EXPECT_EQ(Warnings()[1],
            L"CRest::process_json(): exception caught:\n\t"
            L"Incorrect Content-Type: must be textual to extract_string, JSON to extract_json.");
  EXPECT_EQ(rest.json(L"speed"), L"1500");
  EXPECT_EQ(rest.process_string(), L"Drehzahl 1500");

  // Before any JSON was read the value is null: no fields at all.
  CRest fresh(server.Address());
  EXPECT_FALSE(fresh.exists(L"speed"));
  EXPECT_EQ(fresh.json(L"speed"), L"");
}

TEST_F(RestTest, PutOfTextAndNumberSucceedsOnlyWith200) {
  LoopbackHttpServer server(Service);
  const std::wstring address = server.Address();
  CRest rest(address);
  EXPECT_TRUE(rest.put(L"setpoint", L"12.5 \u00b0C"));
  EXPECT_TRUE(rest.put(std::wstring(L"mode"), std::wstring(L"auto")));
  // Above 2147483647, the largest signed 32-bit number, so a signed conversion on the way would
  // show up as a negative value in the trace and the body.
  EXPECT_TRUE(rest.put(L"count", 4000000000u));
  EXPECT_FALSE(rest.put(L"refuse/text", L"x"));
  EXPECT_EQ(rest.response(), 204);
  EXPECT_FALSE(rest.put(L"refuse/number", 7u));

  const std::vector<std::wstring> expected = {
      L"T - PUT " + address + L"/setpoint: 12.5 \u00b0C -> 200\n",
      L"T - PUT " + address + L"/mode: auto -> 200\n",
      L"T - PUT " + address + L"/count: 4000000000 -> 200\n",
      L"T - PUT " + address + L"/refuse/text: x -> 204\n",
      L"T - PUT " + address + L"/refuse/number: 7 -> 204\n",
  };
  EXPECT_EQ(Traces(), expected);

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[0].target, "/setpoint");
  EXPECT_EQ(requests[0].contentType, "text/plain");
  // The degree sign travels as the two UTF-8 bytes C2 B0. The literal is split because a hex
  // escape takes in every hex digit that follows, and "C" is one.
  EXPECT_EQ(requests[0].body, "12.5 \xC2\xB0" "C");
  EXPECT_EQ(requests[2].contentType, "application/json");
  EXPECT_EQ(requests[2].body, "4000000000");
}

TEST_F(RestTest, PutOfAListChainsTheRequestsInOrder) {
  LoopbackHttpServer server(Service);
  const std::wstring address = server.Address();
  CRest rest(address);

  // An empty list has no last status to judge by: the result is false, with no request and no
  // trace.
  EXPECT_FALSE(rest.put(std::vector<std::pair<std::wstring, std::wstring>>{}));
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(Traces().empty());

  // The middle status does not stop the chain; the last one decides.
  EXPECT_TRUE(rest.put({{L"a", L"1"}, {L"refuse/b", L"2"}, {L"c", L"3"}}));
  // In a chain each request writes two lines, one before sending and one with the status. The
  // status lines carry no tick count, so Traces() leaves them alone, and only the final one has a
  // single blank after PUT.
  const std::vector<std::wstring> expected = {
      L"T - PUT " + address + L"/a: 1\n",
      L"PUT  " + address + L" -> 200\n",
      L"T - PUT " + address + L"/refuse/b: 2\n",
      L"PUT  " + address + L" -> 204\n",
      L"T - PUT " + address + L"/c: 3\n",
      L"PUT " + address + L" -> 200\n",
  };
  EXPECT_EQ(Traces(), expected);
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].target, "/a");
  EXPECT_EQ(requests[0].body, "1");
  EXPECT_EQ(requests[1].target, "/refuse/b");
  EXPECT_EQ(requests[1].body, "2");
  EXPECT_EQ(requests[2].target, "/c");
  EXPECT_EQ(requests[2].body, "3");

  // The same rule from the other side: "a" is accepted, but the last status is 204, so the whole
  // call gives false.
  EXPECT_FALSE(rest.put({{L"a", L"1"}, {L"refuse/z", L"2"}}));
  EXPECT_EQ(rest.response(), 204);

  // One pair is a plain put of a text.
  m_messages.clear();
  EXPECT_TRUE(rest.put({{L"single", L"v"}}));
  EXPECT_EQ(Traces(), std::vector<std::wstring>{L"T - PUT " + address + L"/single: v -> 200\n"});
}

TEST_F(RestTest, RefusedConnectionReportsAndKeepsTheLastResponse) {
  // Held by pointer so that the test can destroy the server midway, while the copied address stays
  // usable.
  auto server = std::make_unique<LoopbackHttpServer>(Service);
  const std::wstring address = server->Address();
  CRest rest(address);
  ASSERT_TRUE(rest.get(L"json"));
  EXPECT_TRUE(rest.last_failure().empty());
  // Has to run while the response is there: it stores the JSON value that is read again after the
  // failures below.
  rest.process_json();
  server.reset();  // nothing listens on the port any more
  // Drops what came before, so that index 0 is the warning of the first failed call.
  m_messages.clear();

  EXPECT_FALSE(rest.get(L"json"));
  // The failure's text is kept for the caller, as the output line shows it.
  EXPECT_FALSE(rest.last_failure().empty());
  EXPECT_NE(Warnings()[0].find(rest.last_failure()), std::wstring::npos);
  EXPECT_FALSE(rest.put(L"x", L"1"));
  EXPECT_FALSE(rest.put(L"x", 1u));
  EXPECT_FALSE(rest.put({{L"x", L"1"}, {L"y", L"2"}}));
  const auto warnings = Warnings();
  // One warning for each of the four failed calls. The list adds one, not two, because its chain
  // ends at the first failure and "y" is never traced.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_EQ(warnings[0].rfind(L"CRest::get(): exception caught:\n\t", 0), 0u) << warnings[0];
  // Only some text after the prefix is required, as the wording of a connection error is not fixed
  // here.
  EXPECT_GT(warnings[0].size(), wcslen(L"CRest::get(): exception caught:\n\t"));
  for (size_t i = 1; i < 4; ++i)
    EXPECT_EQ(warnings[i].rfind(L"CRest::put(): exception caught:\n\t", 0), 0u) << warnings[i];
  // The list's first trace line was written before its request failed.
  EXPECT_EQ(Traces(), std::vector<std::wstring>{L"T - PUT " + address + L"/x: 1\n"});

  EXPECT_EQ(rest.response(), 200);
  EXPECT_EQ(rest.json(L"speed"), L"1500");

  // A new address starts with no response.
  const std::wstring closed = L"http://127.0.0.1:" + std::to_wstring(testsupport::ClosedPort());
  // A different address drops both the response and the stored JSON value, unlike a failed
  // request, which leaves both in place.
  rest.set_url(closed.c_str());
  EXPECT_EQ(rest.response(), 65535);
  EXPECT_FALSE(rest.exists(L"speed"));
  EXPECT_FALSE(rest.get(L"json"));
}

TEST_F(RestTest, TimeOutAnswersWithinLimitsAndKeepsTheEarlierResponse) {
  LoopbackHttpServer server(Service);
  CRest rest(server.Address());
  ASSERT_TRUE(rest.get(L"text"));

  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(rest.get(L"slow"));
  const ULONGLONG elapsed = GetTickCount64() - start;
  EXPECT_GE(elapsed, 4000u);  // five seconds, with room for timer granularity
  EXPECT_LT(elapsed, 7500u);  // before the service would have answered
  // A time-out is reported in the same form as a refused connection.
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0].rfind(L"CRest::get(): exception caught:\n\t", 0), 0u);

  EXPECT_EQ(rest.response(), 200);
  EXPECT_EQ(rest.process_string(), L"Drehzahl 1500");
  // The object stays usable after a time-out, without setting the address again.
  EXPECT_TRUE(rest.get(L"json"));
}

TEST_F(RestTest, AddressesAndHosts) {
  LoopbackHttpServer server(Service);
  // Constructing needs no reachable server: host() takes the name out of the address and leaves
  // off scheme, port and path.
  CRest rest(L"http://measurement-server:8080/api/v2");
  EXPECT_EQ(rest.host(), L"measurement-server");

  rest.set_url(server.Address().c_str());
  EXPECT_EQ(rest.host(), L"127.0.0.1");
  ASSERT_TRUE(rest.get(L"text"));
  // The same address keeps the client and its last response.
  rest.set_url(server.Address().c_str());
  EXPECT_EQ(rest.response(), 200);

  // Without an address every operation reports and gives nothing.
  rest.set_url(nullptr);
  EXPECT_FALSE(rest.get(L"text"));
  EXPECT_EQ(rest.host(), L"");
  EXPECT_EQ(rest.response(), 65535);
  EXPECT_EQ(rest.process_string(), L"");
  EXPECT_FALSE(rest.exists(L"x"));
  const auto warnings = Warnings();
  // One warning per operation, in call order. Even response() reports here, whereas with an
  // address and no answer yet it gives 65535 silently.
  ASSERT_EQ(warnings.size(), 5u);
  EXPECT_EQ(warnings[0], L"CRest::get(): exception caught:\n\tno service address set");
  EXPECT_EQ(warnings[1], L"CRest::host(): exception caught:\n\tno service address set");
  EXPECT_EQ(warnings[2], L"CRest::response(): exception caught:\n\tno service address set");
  EXPECT_EQ(warnings[3], L"CRest::process_string(): exception caught:\n\tno service address set");
  EXPECT_EQ(warnings[4], L"CRest::exists(): exception caught:\n\tno service address set");

  rest.set_url(server.Address().c_str());
  EXPECT_TRUE(rest.get(L"text"));

  // A relative address that is no valid reference fails before sending.
  EXPECT_FALSE(rest.get(L"a b"));
  EXPECT_EQ(Warnings().back(), L"CRest::get(): exception caught:\n\tprovided uri is invalid: a b");
  // Nothing was sent, so the 200 of the request before still stands.
  EXPECT_EQ(rest.response(), 200);

  // The constructor does not catch: an address that is no http address throws.
  EXPECT_THROW(CRest(L"ftp://host/"), std::exception);
}

}  // namespace
