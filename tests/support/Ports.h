// Test helper for network tests: a port of 127.0.0.1 on which nothing
// listens (it was free a moment ago), for connections that must fail and for
// servers a test starts itself.
#pragma once

#include <winsock2.h>

namespace testsupport {

// type is SOCK_STREAM or SOCK_DGRAM.
inline unsigned short ClosedPort(int type = SOCK_STREAM) {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  SOCKET s = socket(AF_INET, type, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  int length = sizeof(address);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  closesocket(s);
  WSACleanup();
  return ntohs(address.sin_port);
}

}  // namespace testsupport
