// Starting a program that answers the readiness handshake (ready_handshake.h)
// and waiting, bounded, until it is ready for input. The waiting handles no
// events of the caller. Both programs then run independently.
#pragma once

#include <QString>
#include <QStringList>

namespace sidecalc {

enum class StartOutcome {
    NotStarted,  // the program file is missing or cannot be run
    Ready,       // it started and signalled that its window takes input
    NoSignal,    // it started but gave no signal in time, or ended first
};

// The calculators program beside the running executable.
QString CalculatorsProgramPath();

// Starts program as a detached process with the caller's environment and
// working folder (plus the handshake variable), and waits at most timeout_ms
// for its ready signal. pid, when given, receives the new process's id.
StartOutcome StartAndWaitUntilReady(const QString& program, const QStringList& arguments,
                                    int timeout_ms, qint64* pid = nullptr);

// The calculators program, started without arguments, waited for with the
// default bound.
StartOutcome StartCalculators();

}  // namespace sidecalc
