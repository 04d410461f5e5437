// A tiny HTTP/1.1 responder on 127.0.0.1 for tests of HTTP clients: it runs in
// threads of the test program, answers one request per connection through a
// handler, records every request and stops by itself when destroyed.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct HttpRequest {
  std::string method;
  std::string target;
  // Value of the Content-Type header without its leading spaces, empty when the request has none.
  std::string contentType;
  std::string body;
};

struct HttpAnswer {
  int status = 200;
  std::string reason = "OK";
  std::string contentType;  // no header when empty
  std::string body;
  DWORD delayMs = 0;  // wait before answering (cut short when the server stops)
};

class LoopbackHttpServer {
public:
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;

  // The socket is already listening when the constructor returns, so a client may connect at once,
  // even before the accept thread runs. The handler is called on the connection threads, possibly
  // several at a time, so state it shares needs its own guard.
  explicit LoopbackHttpServer(Handler handler) : m_handler(std::move(handler)) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    // Manual reset: once set, the event stays set and ends the delay of every connection,
    // including one that starts waiting later.
    m_stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(m_listener, SOMAXCONN);
    int length = sizeof(address);
    // Replaces the port 0 in address with the one the system chose.
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Run(); });
  }

  // The accept thread is joined first because it alone adds to m_connections; after that the list
  // can be walked without a lock. The listener, the event and Winsock go last, since the threads
  // use them. A handler still running is waited for.
  ~LoopbackHttpServer() {
    m_stop = true;
    SetEvent(m_stopEvent);
    m_thread.join();
    for (std::thread& connection : m_connections)
      connection.join();
    closesocket(m_listener);
    CloseHandle(m_stopEvent);
    WSACleanup();
  }

  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  unsigned short Port() const { return m_port; }
  std::wstring Address() const { return L"http://127.0.0.1:" + std::to_wstring(m_port); }

  std::vector<HttpRequest> Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
  }

private:
  void Run() {
    while (!m_stop) {
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(m_listener, &readable);
      // 50 ms, so that m_stop is looked at again even when nobody connects. select changes the
      // set, which is why it is rebuilt on each pass.
      timeval wait = {0, 50000};
      if (select(0, &readable, nullptr, nullptr, &wait) <= 0)
        continue;
      SOCKET peer = accept(m_listener, nullptr, nullptr);
      if (peer == INVALID_SOCKET)
        continue;
      // Each connection has its own thread, so a slow answer holds up no other.
      m_connections.emplace_back([this, peer] {
        Serve(peer);
        shutdown(peer, SD_SEND);
        closesocket(peer);
      });
    }
  }

  // Reads the head up to the blank line, then the body by its length.
  void Serve(SOCKET peer) {
    // Each recv gives up after 5 seconds, so a silent client can't block the join in the
    // destructor forever.
    DWORD timeout = 5000;
    setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
    std::string data;
    size_t headEnd = std::string::npos;
    char buffer[4096];
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
      const int n = recv(peer, buffer, sizeof(buffer), 0);
      if (n <= 0)
        return;
      data.append(buffer, static_cast<size_t>(n));
    }
    HttpRequest request;
    const std::string head = data.substr(0, headEnd);
    const size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const size_t space1 = line.find(' ');
    const size_t space2 = line.find(' ', space1 + 1);
    request.method = line.substr(0, space1);
    // For "POST /a HTTP/1.1" the spaces are at 4 and 7, so the target is the 2 characters from 5,
    // "/a".
    request.target = line.substr(space1 + 1, space2 - space1 - 1);
    size_t contentLength = 0;
    size_t pos = lineEnd;
    // pos stands on the line break before a header, hence the + 2. The last header has no break
    // after it, so next is npos and ends the loop.
    while (pos != std::string::npos && pos < head.size()) {
      const size_t next = head.find("\r\n", pos + 2);
      const std::string header = head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
      const size_t colon = header.find(':');
      if (colon != std::string::npos) {
        std::string name = header.substr(0, colon);
        for (char& c : name)
          c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        std::string value = header.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        if (name == "content-length")
          contentLength = std::stoul(value);
        else if (name == "content-type")
          request.contentType = value;
      }
      pos = next;
    }
    // The reads for the head may already have brought part of the body; the loop below fetches
    // only the rest.
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < contentLength) {
      const int n = recv(peer, buffer, sizeof(buffer), 0);
      if (n <= 0)
        return;
      request.body.append(buffer, static_cast<size_t>(n));
    }
    {
      // Recorded before the handler runs, so a client that has its answer finds its request in
      // Requests(). The lock is released first, so the handler may call Requests() itself.
      std::lock_guard<std::mutex> lock(m_mutex);
      m_requests.push_back(request);
    }
    const HttpAnswer answer = m_handler(request);
    // When the server stops during the delay, the connection is closed without an answer.
    if (answer.delayMs && WaitForSingleObject(m_stopEvent, answer.delayMs) == WAIT_OBJECT_0)
      return;
    std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n";
    if (!answer.contentType.empty())
      response += "Content-Type: " + answer.contentType + "\r\n";
    // Answers 204 and 304 have no body in HTTP, so both the length and the body are left out.
    if (answer.status != 204 && answer.status != 304)
      response += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    if (answer.status != 204 && answer.status != 304)
      response += answer.body;
    send(peer, response.data(), static_cast<int>(response.size()), 0);
  }

  Handler m_handler;
  SOCKET m_listener = INVALID_SOCKET;
  unsigned short m_port = 0;
  HANDLE m_stopEvent = nullptr;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  // Finished threads stay here until the destructor joins them.
  std::vector<std::thread> m_connections;
  mutable std::mutex m_mutex;
  std::vector<HttpRequest> m_requests;
};

}  // namespace testing_support
