#include "shell/program_starter.h"

#include <QProcess>
#include <QString>

#include <sidecalc/program_start.h>
#include <sidecalc/ready_handshake.h>

namespace talvera {

bool ProcessStarter::ExecuteApplication(const std::string& application,
                                        const std::string& command_line, bool wait) {
    const QString program = QString::fromLocal8Bit(application);
    const QStringList arguments = QProcess::splitCommand(QString::fromLocal8Bit(command_line));
    if (!wait) return QProcess::startDetached(program, arguments);
    // The wait is bounded: a program that never signals does not hang this one.
    return sidecalc::StartAndWaitUntilReady(program, arguments,
                                            sidecalc::handshake::kReadyTimeoutMs) !=
           sidecalc::StartOutcome::NotStarted;
}

}  // namespace talvera
