// A process that forks while another of its threads is inside an engine
// call: the child has only the thread that forked, so a lock held by the
// other one would never be released there. The fork waits for the call, and
// the child's engine answers.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "common/engine_release.h"
#include "common/temp_dir.h"
#include "engine_state.h"
#include "models/sample_model.h"
#include "models/sample_models.h"
#include "orvan32.h"

namespace {

using namespace std::chrono_literals;

// Set by a fork handler registered after the engine's, so run before it: the
// fork has begun.
std::atomic<bool> forking{false};

void note_forking() {
    forking = true;
}

// What the child does: its first calls into the engine, then its status.
int child_calls(std::int16_t models) {
    if (ORVAN_get_number_of_models() != models) return 1;
    const std::int16_t aircraft = ORVAN_open_aircraft(sample_models::kSampleModelId, 0);
    if (aircraft <= 0 || ORVAN_set_current_aircraft(aircraft) != ORVAN_OK) return 2;
    if (ORVAN_close_aircraft(aircraft) != ORVAN_OK) return 3;
    return 0;
}

TEST(EngineAcrossFork, ForkBesideACallWaitsForItAndTheChildsCallsReturn) {
    test_support::TempDir temp{"engine_fork"};
    sample_models::write_all(temp.path());
    ASSERT_EQ(ORVAN_init((temp.path().string() + "/").c_str()), ORVAN_OK);
    const std::int16_t models = ORVAN_get_number_of_models();
    ASSERT_GT(models, 0);
    static const int registered = pthread_atfork(note_forking, nullptr, nullptr);
    ASSERT_EQ(registered, 0);
    forking = false;

    // Another thread holds the engine as a running call does, and lets go a
    // while after the fork has begun: time enough for a fork that does not
    // wait to copy the lock held.
    std::atomic<bool> held{false};
    std::thread holder([&held] {
        const std::lock_guard<std::recursive_mutex> call(orvan::engine().calls);
        held = true;
        const auto give_up = std::chrono::steady_clock::now() + 10s;
        while (!forking && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(300ms);
    });
    while (!held) std::this_thread::sleep_for(1ms);

    const pid_t child = fork();
    if (child == 0) {
        alarm(10);  // a hang ends the child with SIGALRM
        _exit(child_calls(models));
    }
    holder.join();
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "the child hung";
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The parent's engine is free again.
    EXPECT_EQ(ORVAN_get_number_of_models(), models);
    test_support::release_engine();
}

}  // namespace
