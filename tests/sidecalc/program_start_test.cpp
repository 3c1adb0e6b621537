#include "sidecalc/program_start.h"

#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

const QString kAnswerer = QStringLiteral(SIDECALC_READY_ANSWERER);

// Ends a process this test started.
void End(qint64 pid) {
    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
}

TEST(ProgramStart, ReadyWhenTheProgramSignalsWithoutWaitingForItsEnd) {
    qint64 pid = 0;
    QElapsedTimer clock;
    clock.start();
    const auto outcome =
        sidecalc::StartAndWaitUntilReady(kAnswerer, {QStringLiteral("20000")}, 10000, &pid);
    const qint64 waited = clock.elapsed();
    End(pid);
    EXPECT_EQ(outcome, sidecalc::StartOutcome::Ready);
    EXPECT_GT(pid, 0);
    EXPECT_LT(waited, 9000);
}

TEST(ProgramStart, SilentProgramEndsTheWaitAtItsBound) {
    qint64 pid = 0;
    QElapsedTimer clock;
    clock.start();
    const auto outcome = sidecalc::StartAndWaitUntilReady(
        kAnswerer, {QStringLiteral("--silent"), QStringLiteral("20000")}, 400, &pid);
    const qint64 waited = clock.elapsed();
    End(pid);
    EXPECT_EQ(outcome, sidecalc::StartOutcome::NoSignal);
    EXPECT_GE(waited, 350);
    EXPECT_LT(waited, 5000);
}

TEST(ProgramStart, MissingProgramIsNotStarted) {
    qint64 pid = -7;
    EXPECT_EQ(sidecalc::StartAndWaitUntilReady(QStringLiteral("/nonexistent/sidecalc"), {}, 1000,
                                               &pid),
              sidecalc::StartOutcome::NotStarted);
    EXPECT_EQ(pid, -7);
}

TEST(ProgramStart, CalculatorsProgramIsLookedForBesideTheExecutable) {
    EXPECT_TRUE(sidecalc::CalculatorsProgramPath().endsWith(QStringLiteral("/sidecalc")));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
