#include "sidecalc/program_start.h"

#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

const QString kAnswerer = QStringLiteral(SIDECALC_READY_ANSWERER);

struct TimedStart {
    sidecalc::StartOutcome outcome;
    qint64 waited_ms;
    qint64 pid;
};

// Starts the stand-in with args, then ends the process this test started.
TimedStart StartAnswerer(const QStringList& args, int timeout_ms) {
    TimedStart start{sidecalc::StartOutcome::NotStarted, 0, 0};
    QElapsedTimer clock;
    clock.start();
    start.outcome = sidecalc::StartAndWaitUntilReady(kAnswerer, args, timeout_ms, &start.pid);
    start.waited_ms = clock.elapsed();
    // The guard matters: kill with a pid of 0 would signal the test's own process group.
    if (start.pid > 0) ::kill(static_cast<pid_t>(start.pid), SIGTERM);
    return start;
}

TEST(ProgramStart, ReadyWhenTheProgramSignalsWithoutWaitingForItsEnd) {
    const TimedStart start = StartAnswerer({QStringLiteral("20000")}, 10000);
    EXPECT_EQ(start.outcome, sidecalc::StartOutcome::Ready);
    EXPECT_GT(start.pid, 0);
    EXPECT_LT(start.waited_ms, 9000);
}

TEST(ProgramStart, SilentProgramEndsTheWaitAtItsBound) {
    const TimedStart start =
        StartAnswerer({QStringLiteral("--silent"), QStringLiteral("20000")}, 400);
    EXPECT_EQ(start.outcome, sidecalc::StartOutcome::NoSignal);
    // Slightly under the 400 ms bound, to allow for coarse timers.
    EXPECT_GE(start.waited_ms, 350);
    EXPECT_LT(start.waited_ms, 5000);
}

TEST(ProgramStart, CalculatorsProgramAnswersOnceItsWindowIsUp) {
    qint64 pid = 0;
    const auto outcome =
        sidecalc::StartAndWaitUntilReady(QStringLiteral(SIDECALC_PROGRAM), {}, 30000, &pid);
    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
    EXPECT_EQ(outcome, sidecalc::StartOutcome::Ready);
}

TEST(ProgramStart, MissingProgramIsNotStarted) {
    // No process has this id, so finding it unchanged shows that a failed start leaves the
    // caller's variable alone.
    qint64 pid = -7;
    EXPECT_EQ(
        sidecalc::StartAndWaitUntilReady(QStringLiteral("/nonexistent/sidecalc"), {}, 1000, &pid),
        sidecalc::StartOutcome::NotStarted);
    EXPECT_EQ(pid, -7);
}

TEST(ProgramStart, CalculatorsProgramIsLookedForBesideTheExecutable) {
    EXPECT_TRUE(sidecalc::CalculatorsProgramPath().endsWith(QStringLiteral("/sidecalc")));
}

}  // namespace

int main(int argc, char** argv) {
    // The started programs inherit it: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
