#include <gtest/gtest.h>

#include "support/Ports.h"

#include <yrvenne/yrvenne.h>
#include <dovrane/dovrane.h>
#include <fannulo/fannulo.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

using IPCom::CClientTcpReceiver;
using IPCom::CReceiver;
using IPCom::CReceiverPortal;
using IPCom::CTranceiver;
using IPCom::connection_state_t;

namespace {

// Winsock for the test's own sockets (the transceivers start it for themselves).
class Winsock {
public:
  Winsock() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~Winsock() { WSACleanup(); }
};

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
  const ULONGLONG start = GetTickCount64();
  while (!done()) {
    if (GetTickCount64() - start > timeoutMs)
      return false;
    Sleep(5);
  }
  return true;
}

sockaddr_in Loopback(unsigned short port) {
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

const sockaddr& AsSockaddr(const sockaddr_in& address) { return reinterpret_cast<const sockaddr&>(address); }

sockaddr_in LocalAddress(SOCKET s) {
  sockaddr_in address = {};
  int length = sizeof(address);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  return address;
}

// Bytes 0..255 repeated from a start value, so pieces can't be mistaken for each other.
std::string Pattern(size_t length, unsigned char start) {
  std::string bytes(length, '\0');
  for (size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<char>(static_cast<unsigned char>(start + i * 7));
  return bytes;
}

// Records what the worker hands over.
class RecordingPortal : public CReceiverPortal {
public:
  connection_state_t ReceiveData(const char* data, int count) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pieces.emplace_back(data, static_cast<size_t>(count));
    return IPCom::ConnectionGoesOn;
  }
  void ConnectionClosed(connection_state_t state) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closed.push_back(state);
    if (m_onClosed)
      m_onClosed();
  }
  bool Accept(const sockaddr_in& peer) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_accepts;
    return CReceiverPortal::Accept(peer);
  }

  std::vector<std::string> Pieces() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pieces;
  }
  std::string Stream() const {
    std::string all;
    for (const std::string& piece : Pieces())
      all += piece;
    return all;
  }
  std::vector<connection_state_t> Closed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closed;
  }
  int Accepts() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accepts;
  }

  std::function<void()> m_onClosed;

private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_pieces;
  std::vector<connection_state_t> m_closed;
  int m_accepts = 0;
};

// Collects the communication messages written during a test.
class TransceiverTest : public testing::Test {
protected:
  void SetUp() override {
    m_previous = PrWin::InstallOutputHandler([this](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (category == PrWin::Communication)
        m_messages.push_back({style, text});
    });
  }
  void TearDown() override { PrWin::InstallOutputHandler(m_previous); }

  std::vector<std::pair<PrWin::Style, std::wstring>> Messages() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages;
  }
  size_t CountStartingWith(const std::wstring& prefix) {
    size_t count = 0;
    for (const auto& m : Messages())
      if (m.second.rfind(prefix, 0) == 0)
        ++count;
    return count;
  }

  Winsock m_winsock;
  std::mutex m_mutex;
  std::vector<std::pair<PrWin::Style, std::wstring>> m_messages;
  PrWin::OutputHandler m_previous;
};

TEST_F(TransceiverTest, UdpReceiverBindsAnyAddressAndDeliversWholeDatagramsInOrder) {
  RecordingPortal portal;
  CReceiver receiver(portal, IPCom::UDP);
  const unsigned short port = testsupport::ClosedPort(SOCK_DGRAM);
  const SOCKET s = receiver.Open(AsSockaddr(Loopback(port)));
  ASSERT_NE(s, INVALID_SOCKET);
  ASSERT_EQ(receiver.Sockets(), std::vector<SOCKET>{s});
  const sockaddr_in bound = LocalAddress(s);
  EXPECT_EQ(bound.sin_addr.s_addr, htonl(INADDR_ANY));
  EXPECT_EQ(ntohs(bound.sin_port), port);
  ASSERT_TRUE(receiver.Start());

  // The largest datagram IPv4 carries, the smallest, and a few between.
  const std::vector<std::string> sent = {Pattern(65507, 1), Pattern(1, 2), Pattern(1472, 3), Pattern(65506, 4),
                                         Pattern(9000, 5)};
  SOCKET sender = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  const sockaddr_in target = Loopback(port);
  for (const std::string& datagram : sent) {
    ASSERT_EQ(sendto(sender, datagram.data(), static_cast<int>(datagram.size()), 0,
                     reinterpret_cast<const sockaddr*>(&target), sizeof(target)),
              static_cast<int>(datagram.size()));
    // One at a time: the system may drop datagrams the reader has no room for yet.
    ASSERT_TRUE(WaitUntil([&] { return portal.Pieces().size() == static_cast<size_t>(&datagram - &sent[0] + 1); }));
  }
  closesocket(sender);
  EXPECT_TRUE(receiver.Stop());
  EXPECT_EQ(portal.Pieces(), sent);
  EXPECT_TRUE(portal.Closed().empty());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TransceiverTest, TcpServerAcceptsOneClientAndDeliversItsStream) {
  RecordingPortal portal;
  CReceiver receiver(portal, IPCom::TCP);
  const unsigned short port = testsupport::ClosedPort(SOCK_STREAM);
  const SOCKET listening = receiver.Open(AsSockaddr(Loopback(port)));
  ASSERT_NE(listening, INVALID_SOCKET);
  ASSERT_TRUE(receiver.Start());

  SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  const sockaddr_in target = Loopback(port);
  ASSERT_EQ(connect(client, reinterpret_cast<const sockaddr*>(&target), sizeof(target)), 0);
  ASSERT_TRUE(WaitUntil([&] { return portal.Accepts() == 1; }));

  // The connection's socket has taken the listening socket's place.
  const std::vector<SOCKET> sockets = receiver.Sockets();
  ASSERT_EQ(sockets.size(), 1u);
  EXPECT_NE(sockets[0], listening);
  EXPECT_EQ(portal.Socket().sin_family, AF_INET);
  EXPECT_EQ(portal.Socket().sin_port, LocalAddress(client).sin_port);
  EXPECT_EQ(portal.Socket().sin_addr.s_addr, htonl(INADDR_LOOPBACK));

  // Pieces as recv returns them, but the stream is byte-identical.
  std::string sent;
  for (int i = 0; i < 40; ++i) {
    const std::string chunk = Pattern(static_cast<size_t>(1 + i * 3001), static_cast<unsigned char>(i));
    ASSERT_EQ(send(client, chunk.data(), static_cast<int>(chunk.size()), 0), static_cast<int>(chunk.size()));
    sent += chunk;
  }
  ASSERT_TRUE(WaitUntil([&] { return portal.Stream().size() >= sent.size(); }));
  EXPECT_EQ(portal.Stream(), sent);
  for (const std::string& piece : portal.Pieces())
    EXPECT_LE(piece.size(), 65535u);

  // The peer closes: the ended connection is reported after every select
  // until the owner closes its socket.
  closesocket(client);
  ASSERT_TRUE(WaitUntil([&] { return portal.Closed().size() >= 3; }));
  for (connection_state_t state : portal.Closed())
    EXPECT_EQ(state, IPCom::ConnectionEnded);
  EXPECT_TRUE(receiver.Close(sockets[0]));
  Sleep(100);
  const size_t reported = portal.Closed().size();
  Sleep(300);
  EXPECT_EQ(portal.Closed().size(), reported);
  EXPECT_TRUE(receiver.Stop());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TransceiverTest, ClosingTheSocketsEndsTheWaitForAClient) {
  RecordingPortal portal;
  CReceiver receiver(portal, IPCom::TCP);
  ASSERT_NE(receiver.Open(AsSockaddr(Loopback(testsupport::ClosedPort(SOCK_STREAM)))), INVALID_SOCKET);
  ASSERT_TRUE(receiver.Start());
  Sleep(100);  // the worker waits in accept
  EXPECT_TRUE(receiver.Close());
  EXPECT_TRUE(receiver.WaitForThreadToExit(2000));
  EXPECT_TRUE(receiver.Stop());
  EXPECT_EQ(portal.Accepts(), 0);
  EXPECT_TRUE(receiver.Sockets().empty());
  // The interrupted accept is no failure worth a message.
  EXPECT_EQ(CountStartingWith(L"IPCom::CReceiver::Open(): accept() failed"), 0u);
}

TEST_F(TransceiverTest, BindingATakenPortReportsTheSystemError) {
  RecordingPortal portal;
  CReceiver first(portal, IPCom::TCP);
  const sockaddr_in address = Loopback(testsupport::ClosedPort(SOCK_STREAM));
  ASSERT_NE(first.Open(AsSockaddr(address)), INVALID_SOCKET);

  CReceiver second(portal, IPCom::TCP);
  EXPECT_EQ(second.Open(AsSockaddr(address)), INVALID_SOCKET);
  const std::wstring expected =
      L"IPCom::CReceiver::Open(): bind() failed: '" + std::wstring(FormatWinError(WSAEADDRINUSE).GetString()) + L"'\n";
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, PrWin::Warning);
  EXPECT_EQ(messages[0].second, expected);
  EXPECT_EQ(second.Sockets().size(), 1u);  // the unbound socket stays until Close
  EXPECT_TRUE(second.Close());
  EXPECT_TRUE(second.Sockets().empty());
}

TEST_F(TransceiverTest, TcpClientGivesEachConnectionItsPortal) {
  // A plain listening socket of the test plays the server.
  SOCKET server = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = Loopback(0);
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(listen(server, SOMAXCONN), 0);
  address = LocalAddress(server);

  RecordingPortal first, second, spare;
  std::vector<CReceiverPortal*> portals = {&first, &second};
  CClientTcpReceiver client(portals, IPCom::TCP);
  EXPECT_EQ(client.Open(AsSockaddr(address)), 1u);
  SOCKET peer1 = accept(server, nullptr, nullptr);
  EXPECT_EQ(client.Open(AsSockaddr(address)), 1u);
  SOCKET peer2 = accept(server, nullptr, nullptr);
  ASSERT_NE(peer1, INVALID_SOCKET);
  ASSERT_NE(peer2, INVALID_SOCKET);
  EXPECT_EQ(client.Sockets().size(), 2u);
  EXPECT_EQ(first.Socket().sin_port, address.sin_port);
  EXPECT_EQ(second.Socket().sin_port, address.sin_port);

  // No free portal left: nothing is opened.
  EXPECT_EQ(client.Open(AsSockaddr(address)), 0u);
  EXPECT_EQ(client.Sockets().size(), 2u);
  EXPECT_EQ(CountStartingWith(L"IPCom::CClientTcpReceiver::Open(): no free portal"), 1u);

  ASSERT_TRUE(client.Start());
  const std::string one = Pattern(200000, 11), two = Pattern(70000, 99);
  ASSERT_EQ(send(peer1, one.data(), static_cast<int>(one.size()), 0), static_cast<int>(one.size()));
  ASSERT_EQ(send(peer2, two.data(), static_cast<int>(two.size()), 0), static_cast<int>(two.size()));
  ASSERT_TRUE(WaitUntil([&] { return first.Stream().size() >= one.size() && second.Stream().size() >= two.size(); }));
  EXPECT_EQ(first.Stream(), one);
  EXPECT_EQ(second.Stream(), two);

  // The first peer closes: its portal hears of it after every select.
  closesocket(peer1);
  ASSERT_TRUE(WaitUntil([&] { return first.Closed().size() >= 3; }));
  for (connection_state_t state : first.Closed())
    EXPECT_EQ(state, IPCom::ConnectionEnded);
  EXPECT_TRUE(second.Closed().empty());

  // Once the owner has closed that socket, the second connection still
  // reaches its own portal, though it has moved up in the list.
  EXPECT_TRUE(client.Close(client.Sockets()[0]));
  const std::string more = Pattern(5000, 42);
  ASSERT_EQ(send(peer2, more.data(), static_cast<int>(more.size()), 0), static_cast<int>(more.size()));
  ASSERT_TRUE(WaitUntil([&] { return second.Stream().size() >= two.size() + more.size(); }));
  EXPECT_EQ(second.Stream(), two + more);
  EXPECT_EQ(first.Stream(), one);

  EXPECT_TRUE(client.Stop());
  closesocket(peer2);
  closesocket(server);
}

TEST_F(TransceiverTest, RefusedConnectionReportsAndKeepsTheSocket) {
  RecordingPortal portal;
  std::vector<CReceiverPortal*> portals = {&portal};
  CClientTcpReceiver client(portals, IPCom::TCP);
  const sockaddr_in closed = Loopback(testsupport::ClosedPort(SOCK_STREAM));
  EXPECT_EQ(client.Open(AsSockaddr(closed)), 0u);
  const auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, PrWin::Warning);
  EXPECT_EQ(messages[0].second, L"IPCom::CClientTcpReceiver::Open(): connect() failed: '" +
                                    std::wstring(FormatWinError(WSAECONNREFUSED).GetString()) + L"'\n");
  EXPECT_EQ(client.Sockets().size(), 1u);  // stays until Close
  EXPECT_EQ(portal.Socket().sin_port, closed.sin_port);

  // The unconnected socket never becomes readable: the worker runs quietly.
  ASSERT_TRUE(client.Start());
  Sleep(1200);
  EXPECT_TRUE(client.Stop());
  EXPECT_TRUE(portal.Closed().empty());
  EXPECT_TRUE(portal.Pieces().empty());
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(TransceiverTest, WorkerWithoutSocketsStopsQuietly) {
  RecordingPortal portal;
  CReceiver receiver(portal, IPCom::UDP);
  ASSERT_TRUE(receiver.Start());
  Sleep(300);
  EXPECT_TRUE(receiver.Stop());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TransceiverTest, SocketListOperations) {
  RecordingPortal portal;
  CReceiver udp(portal, IPCom::UDP), tcp(portal, IPCom::TCP), otherTcp(portal, IPCom::TCP);
  const sockaddr_in any = Loopback(0);
  const SOCKET u = udp.CTranceiver::Open(AsSockaddr(any));
  const SOCKET t1 = tcp.CTranceiver::Open(AsSockaddr(any));
  const SOCKET t2 = tcp.CTranceiver::Open(AsSockaddr(any));
  const SOCKET o = otherTcp.CTranceiver::Open(AsSockaddr(any));
  ASSERT_EQ(tcp.Sockets(), (std::vector<SOCKET>{t1, t2}));

  EXPECT_TRUE(tcp.Close(INVALID_SOCKET));
  EXPECT_FALSE(tcp.Close(u));  // not in this list: nothing is closed
  int type = 0, length = sizeof(type);
  EXPECT_EQ(getsockopt(u, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &length), 0);
  EXPECT_EQ(type, SOCK_DGRAM);

  // Different protocols don't tie; nothing changes.
  EXPECT_FALSE(tcp.Tie(udp, u, t1));
  EXPECT_FALSE(tcp.Tie(otherTcp, INVALID_SOCKET, t1));
  EXPECT_EQ(tcp.Sockets(), (std::vector<SOCKET>{t1, t2}));

  // Tying adopts the socket and closes the replaced one; both lists hold it.
  EXPECT_TRUE(tcp.Tie(otherTcp, o, t1));
  EXPECT_EQ(tcp.Sockets(), (std::vector<SOCKET>{t2, o}));
  EXPECT_EQ(otherTcp.Sockets(), std::vector<SOCKET>{o});
  otherTcp.Sockets().clear();  // the socket now belongs to tcp alone

  EXPECT_TRUE(tcp.Close(t2));
  EXPECT_EQ(tcp.Sockets(), std::vector<SOCKET>{o});
  EXPECT_TRUE(tcp.Close());
  EXPECT_TRUE(tcp.Sockets().empty());
  EXPECT_TRUE(Messages().empty());
}

TEST(ReceiverPortal, KeepsFamilyPortAndAddressOnly) {
  class Portal : public CReceiverPortal {
  public:
    connection_state_t ReceiveData(const char*, int) override { return IPCom::ConnectionGoesOn; }
  };
  Portal portal;
  EXPECT_EQ(portal.Socket().sin_family, 0);
  sockaddr_in peer;
  std::memset(&peer, 0xAB, sizeof(peer));
  peer.sin_family = AF_INET;
  peer.sin_port = htons(4711);
  peer.sin_addr.s_addr = htonl(0x0A000001);
  EXPECT_TRUE(portal.Accept(peer));
  EXPECT_EQ(portal.Socket().sin_family, AF_INET);
  EXPECT_EQ(ntohs(portal.Socket().sin_port), 4711);
  EXPECT_EQ(ntohl(portal.Socket().sin_addr.s_addr), 0x0A000001u);
  for (char c : portal.Socket().sin_zero)
    EXPECT_EQ(c, 0);
  const Portal copy = portal;
  EXPECT_EQ(copy.Socket().sin_port, portal.Socket().sin_port);
}

TEST(IPAddress, AsText) {
  Winsock winsock;
  const sockaddr_in address = Loopback(5000);
  wchar_t text[64];
  ASSERT_TRUE(IPCom::GetIPAddress(reinterpret_cast<const sockaddr*>(&address), sizeof(address), text, 64));
  EXPECT_STREQ(text, L"127.0.0.1:5000");
  EXPECT_FALSE(IPCom::GetIPAddress(reinterpret_cast<const sockaddr*>(&address), sizeof(address), text, 4));
}

TEST(AdapterAddressCollection, FindsIPv4AddressesByFriendlyName) {
  Winsock winsock;
  IPCom::CAdapterAddressCollection adapters;
  EXPECT_EQ(adapters.Addresses(), nullptr);
  EXPECT_FALSE(adapters.CollectAdapters());  // no buffer yet
  ASSERT_TRUE(adapters.Create());
  ASSERT_NE(adapters.Addresses(), nullptr);
  ASSERT_TRUE(adapters.CollectAdapters());

  // Only IPv4 addresses, and among them the loopback address.
  CString loopbackName;
  for (const auto& adapter : adapters.Adapters()) {
    ASSERT_EQ(adapter.first.Address.lpSockaddr->sa_family, AF_INET);
    const auto* address = reinterpret_cast<const sockaddr_in*>(adapter.first.Address.lpSockaddr);
    if (address->sin_addr.s_addr == htonl(INADDR_LOOPBACK))
      loopbackName = adapter.second;
  }
  ASSERT_FALSE(loopbackName.IsEmpty());

  // A copy and a fresh buffer leave the collected addresses valid.
  IPCom::CAdapterAddressCollection copy = adapters;
  ASSERT_TRUE(adapters.Create());
  const sockaddr* found = copy.SocketByName(loopbackName);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->sa_family, AF_INET);
  const sockaddr* again = adapters.SocketByName(loopbackName);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(found->sa_family, again->sa_family);

  EXPECT_EQ(adapters.SocketByName(L"no such adapter"), nullptr);
  CString otherCase = loopbackName;
  otherCase.MakeUpper();
  if (otherCase != loopbackName) {
    EXPECT_EQ(adapters.SocketByName(otherCase), nullptr);  // names compare case-sensitively
  }
}

}  // namespace
