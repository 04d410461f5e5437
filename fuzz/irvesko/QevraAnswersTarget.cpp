// Answers of the data server as the client reads them: any body gives the
// operation's result or the client's exception, and never more entries than
// the body has bytes.
#include <framework/FrameworkCore.h>

#include <windows.h>

#include <string>

#include "irvesko/QevraProtocol.h"
#include "driver/FuzzTarget.h"

namespace FuzzQevraAnswers {

// Runs one reader and bounds its result: count turns what read returns into a number of entries,
// which may not exceed size, the input's length in bytes. Only QevraClient::Exception is an
// accepted refusal; an exception of another type leaves this function.
template <class Read, class Count>
void Try(Read read, Count count, std::size_t size) {
  try {
    Fuzz::Check(count(read()) <= size, "more entries than the answer has bytes");
  } catch (const QevraClient::Exception& e) {
    Fuzz::Check(!e.Message().empty(), "an exception without a text");
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  // The body as the REST client hands it on: UTF-8 decoded.
  std::wstring body(size, L'\0');
  // Size serves as the buffer length because UTF-8 never decodes to more UTF-16 units than it has
  // bytes: three bytes give one unit, four give two. An empty input skips the call, which fails on
  // a length of 0.
  const int length = size ? MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(data),
                                                static_cast<int>(size), body.data(), static_cast<int>(size))
                          : 0;
  body.resize(static_cast<std::size_t>(length));
  const std::wstring where = L"fuzz at http://h/g";

  // A version holds no entries, so the count is 0 and only the exception path can fail the check.
  Try([&] { return QevraProtocol::ReadApiVersion(body, where); },
      [](const QevraClient::OstrelVersion&) { return std::size_t{0}; }, size);
  Try([&] { return QevraProtocol::ReadSimpleTopology(body, where); },
      [](const QevraClient::SimpleTopology& t) {
        // Factories and their lines both count: two factories with 3 and 1 lines make 6, so the
        // input needs at least 6 bytes.
        std::size_t n = t.factories.size();
        for (const auto& f : t.factories)
          n += f.lines.size();
        return n;
      },
      size);
  Try([&] { return QevraProtocol::ReadIdNameTables(body, where); },
      [](const QevraClient::IdNameTableStore& s) {
        // A table without rows still counts as one entry.
        std::size_t n = s.tables.size();
        for (const auto& t : s.tables)
          n += t.rows.size();
        return n;
      },
      size);
  Try([&] { return QevraProtocol::ReadGeneralInformation(body, where); },
      [](const QevraClient::GeneralInformationContainer& c) { return c.measurements.size(); }, size);
  return 0;
}

const Fuzz::CRegistration registration("qevraanswers", FuzzOne,
                                       {"{", "}", "[", "]", "\"", ":", ",", "\"major\"", "\"factories\"",
                                        "\"lines\"", "\"name\"", "\"tables\"", "\"rows\"", "\"id\"",
                                        "\"measurements\"", "\"ident\"", "\"serial\"", "\"baseType\""});

}  // namespace FuzzQevraAnswers
