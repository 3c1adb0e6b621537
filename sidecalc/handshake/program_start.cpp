/*
 * Starts a program detached and waits, within a time bound, for its ready message on a local
 * socket. The server listens under a fresh name before the process starts, and the name travels in
 * the child's environment. The wait then alternates between looking for a connection and checking
 * that the process still exists. The server is local to the call, so a program that answers after
 * the bound finds nobody listening.
 */
#include "sidecalc/program_start.h"

#include <sys/types.h>

#include <signal.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUuid>

#include "sidecalc/ready_handshake.h"

namespace sidecalc {

namespace {

using namespace handshake;

// A slice of the wait, so that a program that ends before signalling is
// noticed without waiting out the whole bound.
constexpr int kWaitSliceMs = 50;

QString FreshServerName() {
    return QString::fromLatin1(kReadyServerPrefix) +
           QString::number(QCoreApplication::applicationPid()) + '-' +
           QUuid::createUuid().toString(QUuid::Id128);
}

bool ProcessExists(qint64 pid) {
    // Signal 0 delivers nothing and only tests for the process. The pid > 0 guard matters because
    // kill treats zero and negative ids as process groups.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// Reads from the connection until the whole ready message arrived.
bool ReadReadyMessage(QLocalSocket& socket, const QDeadlineTimer& deadline) {
    const QByteArray expected(kReadyMessage);
    QByteArray received;
    // The message may arrive in pieces, so reading goes on until its length is reached. A timeout
    // or disconnection leaves a shorter text, which fails the comparison.
    while (received.size() < expected.size()) {
        if (socket.bytesAvailable() == 0) {
            const qint64 left = deadline.remainingTime();
            if (left == 0 || !socket.waitForReadyRead(static_cast<int>(left))) break;
        }
        received += socket.read(expected.size() - received.size());
    }
    return received == expected;
}

}  // namespace

QString CalculatorsProgramPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/sidecalc");
}

StartOutcome StartAndWaitUntilReady(const QString& program, const QStringList& arguments,
                                    int timeout_ms, qint64* pid) {
    QLocalServer server;
    const QString name = FreshServerName();
    QLocalServer::removeServer(name);
    // Listening must precede the start, or a quick child could try to connect before the socket
    // exists.
    const bool listening = server.listen(name);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (listening) environment.insert(QString::fromLatin1(kReadyServerVariable), name);
    process.setProcessEnvironment(environment);
    qint64 started = 0;
    if (!process.startDetached(&started)) return StartOutcome::NotStarted;
    if (pid != nullptr) *pid = started;
    // Without a server no signal can arrive, so waiting would be pointless; the program keeps
    // running.
    if (!listening) return StartOutcome::NoSignal;

    const QDeadlineTimer deadline(timeout_ms);
    while (!deadline.hasExpired()) {
        const int slice =
            static_cast<int>(std::min<qint64>(kWaitSliceMs, deadline.remainingTime()));
        if (server.waitForNewConnection(slice)) {
            QLocalSocket* socket = server.nextPendingConnection();
            if (socket != nullptr && ReadReadyMessage(*socket, deadline))
                return StartOutcome::Ready;
            // A connection without the full message does not end the wait; the next one gets the
            // time that is left.
            continue;
        }
        if (!ProcessExists(started)) break;
    }
    return StartOutcome::NoSignal;
}

StartOutcome StartCalculators() {
    return StartAndWaitUntilReady(CalculatorsProgramPath(), {}, kReadyTimeoutMs);
}

}  // namespace sidecalc
