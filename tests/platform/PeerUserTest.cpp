// Who is at the other end of a local socket.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include "PeerUser.h"

// The client end and the accepted end both belong to this process, so IsSameUser must hold for
// either descriptor.
TEST(PeerUser, BothEndsOfOneProcessAreTheSameUser) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QLocalServer server;
  // The socket lives in the temporary folder, so its name is fresh each run and goes away with the
  // folder.
  ASSERT_TRUE(server.listen(dir.filePath("peer")));
  QLocalSocket client;
  client.connectToServer(dir.filePath("peer"));
  ASSERT_TRUE(client.waitForConnected(5000));
  // The server must see the connection before nextPendingConnection can return it.
  ASSERT_TRUE(server.waitForNewConnection(5000));
  QLocalSocket* accepted = server.nextPendingConnection();
  ASSERT_NE(accepted, nullptr);
  EXPECT_TRUE(PeerUser::IsSameUser(client.socketDescriptor()));
  EXPECT_TRUE(PeerUser::IsSameUser(accepted->socketDescriptor()));
}

// -1 names no socket, so the answer must be false.
TEST(PeerUser, NoSocketIsNobodyKnown) { EXPECT_FALSE(PeerUser::IsSameUser(-1)); }
