#include "yrvenne/Transceiver.h"

#include <framework/FrameworkCore.h>
#include <dovrane/dovrane.h>
#include <fannulo/fannulo.h>

#include <algorithm>
#include <cstring>

namespace IPCom {
namespace {

// "<prefix>'<error text>'\n" as a communication message.
void Report(const wchar_t* prefix, int error, PrWin::Style style) {
  const CString text = FormatWinError(static_cast<std::uint32_t>(error));
  PrWin::Output(PrWin::Communication, style, L"%s'%s'\n", prefix, text.GetString());
}

class CLock {
public:
  explicit CLock(CRITICAL_SECTION& lock) : m_lock(lock) { EnterCriticalSection(&m_lock); }
  ~CLock() { LeaveCriticalSection(&m_lock); }
  CLock(const CLock&) = delete;
  CLock& operator=(const CLock&) = delete;

private:
  CRITICAL_SECTION& m_lock;
};

}  // namespace

// ---------------------------------------------------------------------------
// CReceiverPortal

CReceiverPortal::CReceiverPortal() { std::memset(&m_peer, 0, sizeof(m_peer)); }

CReceiverPortal::~CReceiverPortal() = default;

CReceiverPortal::CReceiverPortal(const CReceiverPortal& other) = default;

CReceiverPortal& CReceiverPortal::operator=(const CReceiverPortal& other) = default;

// Only family, port and address are kept; the rest stays zero.
bool CReceiverPortal::Accept(const sockaddr_in& peer) {
  std::memset(&m_peer, 0, sizeof(m_peer));
  m_peer.sin_family = peer.sin_family;
  m_peer.sin_port = peer.sin_port;
  m_peer.sin_addr = peer.sin_addr;
  return true;
}

void CReceiverPortal::ConnectionClosed(connection_state_t) {}

// ---------------------------------------------------------------------------
// CTranceiver

const int CTranceiver::max_datagram_length;

// A failed start is only reported: later socket calls fail with their own
// messages, and the destructor still releases Winsock.
CTranceiver::CTranceiver(ip_t ip)
    : m_type(ip == UDP ? SOCK_DGRAM : SOCK_STREAM), m_protocol(ip == UDP ? IPPROTO_UDP : IPPROTO_TCP) {
  InitializeCriticalSection(&m_lock);
  WSADATA data;
  const int error = WSAStartup(MAKEWORD(2, 2), &data);
  if (error != 0)
    Report(L"IPCom::CTranceiver::CTranceiver(): WSAStartup failed: ", error, PrWin::Warning);
  else if (LOBYTE(data.wVersion) != 2 || HIBYTE(data.wVersion) != 2)
    PrWin::Output(PrWin::Communication, PrWin::Warning,
                  L"IPCom::CTranceiver::CTranceiver(): WSAStartup failed: 'Could not find a usable version of "
                  L"Winsock.dll'\n");
}

CTranceiver::~CTranceiver() {
  Close();
  WSACleanup();
  DeleteCriticalSection(&m_lock);
}

// The address is for the derived classes; the base only makes the socket.
SOCKET CTranceiver::Open(const sockaddr& /*address*/) {
  const SOCKET s = socket(AF_INET, m_type, m_protocol);
  if (s == INVALID_SOCKET) {
    Report(L"IPCom::CTranceiver::Open(): socket() failed: ", WSAGetLastError(), PrWin::Warning);
    return INVALID_SOCKET;
  }
  CLock lock(m_lock);
  m_sockets.push_back(s);
  return s;
}

bool CTranceiver::Close() {
  std::vector<SOCKET> sockets;
  {
    CLock lock(m_lock);
    sockets.swap(m_sockets);
  }
  bool closed = true;
  for (SOCKET s : sockets) {
    if (closesocket(s) == SOCKET_ERROR) {
      Report(L"IPCom::CTranceiver::Close(): closesocket() failed: ", WSAGetLastError(), PrWin::Plain);
      closed = false;
    }
  }
  return closed;
}

// Only sockets of the list are closed.
bool CTranceiver::Close(SOCKET socket) {
  if (socket == INVALID_SOCKET)
    return true;
  {
    CLock lock(m_lock);
    const auto it = std::find(m_sockets.begin(), m_sockets.end(), socket);
    if (it == m_sockets.end())
      return false;
    m_sockets.erase(it);
  }
  if (closesocket(socket) == SOCKET_ERROR) {
    Report(L"IPCom::CTranceiver::Close(): closesocket() failed: ", WSAGetLastError(), PrWin::Plain);
    return false;
  }
  return true;
}

bool CTranceiver::Tie(const CTranceiver& other, SOCKET adopted, SOCKET replaced) {
  if (other.m_type != m_type || other.m_protocol != m_protocol || adopted == INVALID_SOCKET)
    return false;
  {
    CLock lock(m_lock);
    m_sockets.push_back(adopted);
  }
  return Close(replaced);
}

bool CTranceiver::Start() { return Launch(L"IPCom::CTranceiver"); }

bool CTranceiver::Stop() { return Terminate(); }

std::vector<SOCKET> CTranceiver::SocketsCopy() const {
  CLock lock(m_lock);
  return m_sockets;
}

// False when the old socket is no longer in the list (the owner closed it).
bool CTranceiver::Replace(SOCKET old, SOCKET replacement) {
  CLock lock(m_lock);
  const auto it = std::find(m_sockets.begin(), m_sockets.end(), old);
  if (it == m_sockets.end())
    return false;
  *it = replacement;
  return true;
}

// An empty list is not given to select (which refuses it at once, so the
// worker would spin writing messages); the worker then just waits for the
// exit request for one time-out.
bool CTranceiver::WaitReadable(const wchar_t* selectFailed, std::vector<SOCKET>& sockets,
                               std::vector<std::pair<size_t, SOCKET>>& readable) {
  readable.clear();
  if (CheckEvent(PleaseExitEvent()))
    return false;
  {
    CLock lock(m_lock);
    sockets.assign(m_sockets.begin(), m_sockets.end());  // reuses the worker's vector
  }
  if (sockets.empty())
    return WaitForSingleObject(PleaseExitEvent().m_hObject, 1000) == WAIT_TIMEOUT;

  fd_set set;
  FD_ZERO(&set);
  for (SOCKET s : sockets)
    FD_SET(s, &set);  // the set takes at most FD_SETSIZE sockets
  timeval timeout = {1, 0};
  if (select(0, &set, nullptr, nullptr, &timeout) == SOCKET_ERROR) {
    Report(selectFailed, WSAGetLastError(), PrWin::Warning);
    return true;
  }
  for (size_t i = 0; i < sockets.size(); ++i)
    if (FD_ISSET(sockets[i], &set))
      readable.emplace_back(i, sockets[i]);
  return true;
}

// ---------------------------------------------------------------------------
// CReceiver

CReceiver::CReceiver(CReceiverPortal& portal, ip_t ip) : CTranceiver(ip), m_portal(portal) {}

// UDP listens on every address of the machine at the given port. A socket
// whose bind fails stays in the list; one whose listen fails is closed.
SOCKET CReceiver::Open(const sockaddr& address) {
  sockaddr_in local;
  std::memcpy(&local, &address, sizeof(local));
  if (m_protocol == IPPROTO_UDP)
    local.sin_addr.s_addr = htonl(INADDR_ANY);
  const SOCKET s = CTranceiver::Open(address);
  if (s == INVALID_SOCKET)
    return INVALID_SOCKET;
  if (bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) == SOCKET_ERROR) {
    Report(L"IPCom::CReceiver::Open(): bind() failed: ", WSAGetLastError(), PrWin::Warning);
    return INVALID_SOCKET;
  }
  if (m_protocol == IPPROTO_TCP && listen(s, SOMAXCONN) == SOCKET_ERROR) {
    Report(L"IPCom::CReceiver::Open(): listen() failed: ", WSAGetLastError(), PrWin::Warning);
    Close(s);
    return INVALID_SOCKET;
  }
  return s;
}

// One client per listening socket, in list order; the connection's socket
// takes the listening socket's place. Closing the sockets ends the wait.
bool CReceiver::AcceptClients() {
  sockaddr_in peer;
  std::memset(&peer, 0, sizeof(peer));
  const std::vector<SOCKET> listening = SocketsCopy();
  for (SOCKET s : listening) {
    int length = sizeof(peer);
    const SOCKET client = accept(s, reinterpret_cast<sockaddr*>(&peer), &length);
    if (client == INVALID_SOCKET) {
      // A socket closed to end the wait interrupts the call (WSAEINTR) or,
      // under some systems, aborts it.
      const int error = WSAGetLastError();
      if (error != WSAEINTR && error != WSA_OPERATION_ABORTED)
        Report(L"IPCom::CReceiver::Open(): accept() failed: ", error, PrWin::Warning);
      Close(s);
      return false;
    }
    wchar_t host[NI_MAXHOST];
    wchar_t service[NI_MAXSERV];
    const int lookup = GetNameInfoW(reinterpret_cast<const sockaddr*>(&peer), length, host, NI_MAXHOST, service,
                                    NI_MAXSERV, NI_NUMERICHOST | NI_NUMERICSERV);
    if (lookup != 0)
      Report(L"IPCom::CReceiver::Open(): getnameinfo() failed: ", lookup, PrWin::Warning);
    if (!Replace(s, client)) {  // the owner closed the listening socket meanwhile
      closesocket(client);
      return false;
    }
    if (closesocket(s) == SOCKET_ERROR)
      return false;  // the connection is in the list now; the thread closes it
  }
  return m_portal.Accept(peer);
}

unsigned int CReceiver::Thread() {
  if (m_protocol == IPPROTO_TCP && !AcceptClients()) {
    Close();
    return 0;
  }
  std::vector<SOCKET> sockets;
  std::vector<std::pair<size_t, SOCKET>> readable;
  while (WaitReadable(L"IPCom::CReceiver::Thread(): select() failed: ", sockets, readable)) {
    for (const auto& entry : readable) {
      const connection_state_t state = Receive(entry.second);
      if (state != ConnectionGoesOn)
        m_portal.ConnectionClosed(state);
    }
  }
  return 0;
}

// The buffer lives on the worker's stack; the portal gets it as it is.
connection_state_t CReceiver::Receive(SOCKET socket) {
  char buffer[max_datagram_length];
  int count = 0;
  if (m_protocol == IPPROTO_TCP)
    count = recv(socket, buffer, max_datagram_length, 0);
  else if (m_protocol == IPPROTO_UDP)
    count = recvfrom(socket, buffer, max_datagram_length, 0, nullptr, nullptr);
  if (count > 0)
    return m_portal.ReceiveData(buffer, count);
  if (count == 0)
    return ConnectionEnded;
  const int error = WSAGetLastError();
  switch (error) {
    case WSAEINTR:
    case WSAECONNABORTED:
    case WSAENOTSOCK:
      return ConnectionEnded;
    case WSAENOTCONN:
      PrWin::Output(PrWin::Communication, PrWin::Plain, L"IPCom::CReceiver::receive: waiting for connection\n");
      Sleep(500);
      return ConnectionGoesOn;
    default:
      Report(L"IPCom::CReceiver::receive: recvfrom() failed: ", error, PrWin::Plain);
      return ReadFailed;
  }
}

// ---------------------------------------------------------------------------
// CClientTcpReceiver

CClientTcpReceiver::CClientTcpReceiver(std::vector<CReceiverPortal*>& portals, ip_t ip)
    : CTranceiver(ip), m_portals(portals) {}

// The first free portal takes the address and the new socket, which is then
// connected. Without a free portal nothing is opened.
SOCKET CClientTcpReceiver::Open(const sockaddr& address) {
  size_t position = 0;
  while (position < m_portals.size() && (!m_portals[position] || m_portals[position]->Socket().sin_family != 0))
    ++position;
  if (position == m_portals.size()) {
    PrWin::Output(PrWin::Communication, PrWin::Warning, L"IPCom::CClientTcpReceiver::Open(): no free portal\n");
    return 0;
  }
  sockaddr_in peer;
  std::memcpy(&peer, &address, sizeof(peer));
  m_portals[position]->Accept(peer);
  const SOCKET s = CTranceiver::Open(address);
  if (s == INVALID_SOCKET)
    return 0;
  {
    // A handle value of a socket closed before may come back.
    CLock lock(m_lock);
    std::erase_if(m_portalOfSocket, [s](const auto& entry) { return entry.first == s; });
    m_portalOfSocket.emplace_back(s, position);
  }
  if (connect(s, &address, sizeof(sockaddr_in)) == SOCKET_ERROR) {
    Report(L"IPCom::CClientTcpReceiver::Open(): connect() failed: ", WSAGetLastError(), PrWin::Warning);
    return 0;
  }
  return 1;
}

// A socket that came in by Tie has no portal of its own: the portal at its
// position in the list takes it.
CReceiverPortal* CClientTcpReceiver::PortalOf(SOCKET socket, size_t position) const {
  CLock lock(m_lock);
  for (const auto& entry : m_portalOfSocket)
    if (entry.first == socket)
      return entry.second < m_portals.size() ? m_portals[entry.second] : nullptr;
  return position < m_portals.size() ? m_portals[position] : nullptr;
}

// The first readable socket whose connection ended is reported; the other
// readable sockets of that round wait for the next one.
unsigned int CClientTcpReceiver::Thread() {
  std::vector<SOCKET> sockets;
  std::vector<std::pair<size_t, SOCKET>> readable;
  while (WaitReadable(L"IPCom::CClientTcpReceiver::Thread(): select() failed: ", sockets, readable)) {
    for (const auto& entry : readable) {
      CReceiverPortal* portal = PortalOf(entry.second, entry.first);
      const connection_state_t state = Receive(entry.second, portal);
      if (state != ConnectionGoesOn) {
        if (portal)
          portal->ConnectionClosed(state);
        break;
      }
    }
  }
  return 0;
}

connection_state_t CClientTcpReceiver::Receive(SOCKET socket, CReceiverPortal* portal) {
  if (m_protocol != IPPROTO_TCP || !portal)
    return ConnectionEnded;
  char buffer[max_datagram_length];
  const int count = recv(socket, buffer, max_datagram_length, 0);
  if (count > 0)
    return portal->ReceiveData(buffer, count);
  if (count == 0)
    return ConnectionEnded;
  const int error = WSAGetLastError();
  switch (error) {
    case WSAEINTR:
    case WSAECONNABORTED:
      return ConnectionEnded;
    case WSAENOTCONN:
      PrWin::Output(PrWin::Communication, PrWin::Plain,
                    L"IPCom::CClientTcpReceiver::receive: waiting for connection\n");
      Sleep(500);
      return ConnectionGoesOn;
    default:
      Report(L"IPCom::CClientTcpReceiver::receive: recvfrom() failed: ", error, PrWin::Plain);
      return ReadFailed;
  }
}

// ---------------------------------------------------------------------------
// GetIPAddress

bool GetIPAddress(const sockaddr* address, int length, wchar_t* buffer, DWORD bufferLength) {
  if (!address || !buffer)
    return false;
  DWORD size = bufferLength;
  return WSAAddressToStringW(const_cast<sockaddr*>(address), static_cast<DWORD>(length), nullptr, buffer, &size) ==
         0;
}

// ---------------------------------------------------------------------------
// CAdapterAddressCollection

CAdapterAddressCollection::CAdapterAddressCollection() = default;

CAdapterAddressCollection::~CAdapterAddressCollection() = default;

// Copies share the address buffer, which lives as long as any of them uses it.
CAdapterAddressCollection::CAdapterAddressCollection(const CAdapterAddressCollection& other) = default;

CAdapterAddressCollection& CAdapterAddressCollection::operator=(const CAdapterAddressCollection& other) = default;

// The first call asks for the size, the second fills the buffer.
bool CAdapterAddressCollection::Create() {
  m_addresses.reset();
  ULONG size = 0;
  const ULONG flags = GAA_FLAG_INCLUDE_PREFIX;
  if (GetAdaptersAddresses(AF_UNSPEC, flags, nullptr, nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0)
    return false;
  std::shared_ptr<IP_ADAPTER_ADDRESSES> buffer(static_cast<PIP_ADAPTER_ADDRESSES>(malloc(size)), free);
  if (!buffer)
    return false;
  if (GetAdaptersAddresses(AF_UNSPEC, flags, nullptr, buffer.get(), &size) != ERROR_SUCCESS)
    return false;
  m_addresses = std::move(buffer);
  return true;
}

bool CAdapterAddressCollection::CollectAdapters() {
  m_adapters.clear();
  m_listBuffer = m_addresses;
  for (PIP_ADAPTER_ADDRESSES adapter = m_addresses.get(); adapter; adapter = adapter->Next) {
    for (PIP_ADAPTER_UNICAST_ADDRESS_LH unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
      if (unicast->Address.lpSockaddr && unicast->Address.lpSockaddr->sa_family == AF_INET)
        m_adapters.emplace_back(*unicast, CString(adapter->FriendlyName ? adapter->FriendlyName : L""));
    }
  }
  return m_addresses != nullptr;
}

const sockaddr* CAdapterAddressCollection::SocketByName(const CString& name) const {
  for (const adapter_t& adapter : m_adapters)
    if (adapter.second == name)
      return adapter.first.Address.lpSockaddr;
  return nullptr;
}

}  // namespace IPCom
