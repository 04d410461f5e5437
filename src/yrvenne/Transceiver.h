// A small IPv4 socket layer over Winsock 2: a transceiver base that owns its
// sockets, a receiving server (UDP bind, or TCP listen and accept) and a TCP
// client, each reading its sockets in a worker thread and handing the bytes
// to portals, and the machine's adapter addresses found by friendly name.
#pragma once

// The framework includes windows.h, and with it the old winsock.h, first;
// mingw-w64's winsock2.h supersedes that header and only its guard objects.
#ifndef _WINSOCK2API_
#undef _WINSOCKAPI_
#include <winsock2.h>
#endif
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include <memory>
#include <utility>
#include <vector>

#include "yrvenne/ThreadController.h"

namespace IPCom {

// 0: UDP datagram sockets; any other value: TCP stream sockets.
enum ip_t { UDP = 0, TCP = 1 };

// Result of a read and argument of ConnectionClosed. Portals may return other
// values; every value but 1 counts as an ended connection.
enum connection_state_t { ConnectionEnded = 0, ConnectionGoesOn = 1, ReadFailed = 3 };

// The caller's receiver of the bytes and connection events of one peer. Its
// handlers run on the worker thread; the data handler gets the read buffer
// itself and copies what it keeps.
class YRVENNE_API CReceiverPortal {
public:
  CReceiverPortal();
  virtual ~CReceiverPortal();
  CReceiverPortal(const CReceiverPortal& other);
  CReceiverPortal& operator=(const CReceiverPortal& other);

  // Stores family, port and address of the peer; true.
  virtual bool Accept(const sockaddr_in& peer);
  virtual connection_state_t ReceiveData(const char* data, int count) = 0;
  virtual void ConnectionClosed(connection_state_t state);

  // The peer's address; family 0 while the portal is free.
  const sockaddr_in& Socket() const { return m_peer; }

private:
  sockaddr_in m_peer;
};

class YRVENNE_API CTranceiver : public CThreadController {
public:
  static const int max_datagram_length = 65535;  // bytes per read

  explicit CTranceiver(ip_t ip);
  ~CTranceiver() override;

  // Creates an IPv4 socket of the transceiver's kind and adds it to the list.
  virtual SOCKET Open(const sockaddr& address);

  bool Close();
  bool Close(SOCKET socket);
  // Adds a socket of another transceiver of the same kind to this list and
  // closes the replaced one; the other transceiver keeps the socket too.
  bool Tie(const CTranceiver& other, SOCKET adopted, SOCKET replaced);

  std::vector<SOCKET>& Sockets() { return m_sockets; }

  bool Start();
  bool Stop();

protected:
  unsigned int Thread() override = 0;

  // The list under its lock, for the worker's reads and replacements.
  std::vector<SOCKET> SocketsCopy() const;
  bool Replace(SOCKET old, SOCKET replacement);
  // Waits up to one select time-out for readable sockets of the list and
  // gives them with their positions; false when the thread is to end. The
  // vectors are the worker's, kept across calls.
  bool WaitReadable(const wchar_t* selectFailed, std::vector<SOCKET>& sockets,
                    std::vector<std::pair<size_t, SOCKET>>& readable);

  int m_type;
  int m_protocol;
  // Guards the socket list, which the owner may change while the worker
  // runs (closing sockets ends a pending accept), and what derived classes
  // keep per socket.
  mutable CRITICAL_SECTION m_lock;

private:
  std::vector<SOCKET> m_sockets;
};

// Server side: binds (UDP) or listens and accepts one client per listening
// socket (TCP), then reads every socket for one portal.
class YRVENNE_API CReceiver : public CTranceiver {
public:
  CReceiver(CReceiverPortal& portal, ip_t ip);

  SOCKET Open(const sockaddr& address) override;

protected:
  unsigned int Thread() override;

private:
  bool AcceptClients();
  connection_state_t Receive(SOCKET socket);

  CReceiverPortal& m_portal;
};

// Client side: connects several TCP sockets, each for the first free portal
// of the list; a socket keeps its portal when sockets before it are closed.
class YRVENNE_API CClientTcpReceiver : public CTranceiver {
public:
  CClientTcpReceiver(std::vector<CReceiverPortal*>& portals, ip_t ip);

  // 1 when connected, 0 otherwise.
  SOCKET Open(const sockaddr& address) override;

protected:
  unsigned int Thread() override;

private:
  connection_state_t Receive(SOCKET socket, CReceiverPortal* portal);
  CReceiverPortal* PortalOf(SOCKET socket, size_t position) const;

  std::vector<CReceiverPortal*>& m_portals;
  std::vector<std::pair<SOCKET, size_t>> m_portalOfSocket;  // socket, portal position
};

// The address as text (address and port); true on success.
YRVENNE_API bool GetIPAddress(const sockaddr* address, int length, wchar_t* buffer, DWORD bufferLength);

// The IPv4 unicast addresses of the machine's adapters with their friendly names.
class YRVENNE_API CAdapterAddressCollection {
public:
  using adapter_t = std::pair<IP_ADAPTER_UNICAST_ADDRESS_LH, CString>;

  CAdapterAddressCollection();
  ~CAdapterAddressCollection();
  CAdapterAddressCollection(const CAdapterAddressCollection& other);
  CAdapterAddressCollection& operator=(const CAdapterAddressCollection& other);

  bool Create();
  bool CollectAdapters();

  const std::vector<adapter_t>& Adapters() const { return m_adapters; }
  PIP_ADAPTER_ADDRESSES Addresses() const { return m_addresses.get(); }
  const sockaddr* SocketByName(const CString& name) const;

private:
  std::shared_ptr<IP_ADAPTER_ADDRESSES> m_addresses;
  // The buffer the list's records point into; it lives as long as the list.
  std::shared_ptr<IP_ADAPTER_ADDRESSES> m_listBuffer;
  std::vector<adapter_t> m_adapters;
};

}  // namespace IPCom
