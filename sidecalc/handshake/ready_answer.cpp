#include "sidecalc/ready_answer.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QTimer>
#include <QtGlobal>

#include "sidecalc/ready_handshake.h"

namespace sidecalc {

namespace {

void SendReadySignal(const QString& server) {
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(handshake::kAnswerTimeoutMs)) return;
    socket.write(handshake::kReadyMessage);
    socket.waitForBytesWritten(handshake::kAnswerTimeoutMs);
    socket.disconnectFromServer();
}

}  // namespace

void AnswerReadyHandshakeAfterFirstTurn() {
    const QString server = qEnvironmentVariable(handshake::kReadyServerVariable);
    if (server.isEmpty()) return;
    // A zero timer fires once the events already queued (showing and drawing
    // the window) have been handled.
    QTimer::singleShot(0, [server] { SendReadySignal(server); });
}

}  // namespace sidecalc
