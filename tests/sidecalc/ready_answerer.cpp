// A stand-in for a started program: answers the readiness handshake after
// its first event-loop turn ("--silent": never), then stays up for the number
// of milliseconds given as its last argument.
#include <QCoreApplication>
#include <QTimer>

#include "sidecalc/ready_answer.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (!args.contains(QStringLiteral("--silent"))) sidecalc::AnswerReadyHandshakeAfterFirstTurn();
    const int stay_ms = args.size() > 1 ? args.last().toInt() : 0;
    QTimer::singleShot(stay_ms, &app, &QCoreApplication::quit);
    return app.exec();
}
