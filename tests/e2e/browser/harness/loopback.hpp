// What the harness's clients and its web host share on the loopback.
#pragma once

#include <netinet/in.h>

#include <string_view>

// The loopback's address at port (0: any free port, as bind picks it).
sockaddr_in loopback(int port);

// Sends all of bytes, however the kernel splits them; false when the peer
// is gone.
bool send_all(int fd, std::string_view bytes);
