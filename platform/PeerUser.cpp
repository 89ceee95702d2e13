/*
 * Compares the user owning the process at the other end of a connected local socket with this
 * process's effective user, through the socket's peer credentials on Linux and getpeereid on other
 * Unix systems.
 */
#include "PeerUser.h"

#if defined(Q_OS_LINUX)
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#elif defined(Q_OS_UNIX)
#include <sys/types.h>
#include <unistd.h>
#endif

namespace PeerUser {

bool IsSameUser(qintptr socketDescriptor) {
  if (socketDescriptor < 0) return false;
#if defined(Q_OS_LINUX)
  struct ucred credentials {};
  socklen_t length = sizeof(credentials);
  // A reply shorter than the credential structure counts as a failure, so a partly filled uid is
  // never compared.
  if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
      length != sizeof(credentials))
    return false;
  return credentials.uid == ::geteuid();
#elif defined(Q_OS_UNIX)
  uid_t uid = 0;
  gid_t gid = 0;
  if (::getpeereid(static_cast<int>(socketDescriptor), &uid, &gid) != 0) return false;
  return uid == ::geteuid();
#else
  // Other systems make no check here and accept every peer.
  return true;
#endif
}

}  // namespace PeerUser
