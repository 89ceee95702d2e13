#pragma once
// Who is at the other end of a connected local socket: the single-instance
// channel answers, and asks, only copies of the program that run as the same
// user as this one.
#include <QtGlobal>

namespace PeerUser {

// True when the process at the other end of the connected local socket runs
// as the same user as this process. False when the system says otherwise or
// cannot tell on a system where it should. On Windows the channel's name
// already belongs to the user, and true is returned.
bool IsSameUser(qintptr socketDescriptor);

}  // namespace PeerUser
