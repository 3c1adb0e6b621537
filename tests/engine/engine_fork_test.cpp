// A process that forks while a thread may be inside an engine call. A fork
// never waits for the engine: the child, which has only the thread that
// forked, finds its engine whole where no other thread was inside a call,
// and refusing every call at once, from any thread, where one was. A fork
// waits only for another thread's short change of the C library's list of
// exit functions. Each child runs under an alarm, so that a hang fails the
// test instead of stopping it.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "aircraft_manager.h"
#include "common/engine_release.h"
#include "common/temp_dir.h"
#include "engine_lock.h"
#include "models/sample_model.h"
#include "models/sample_models.h"
#include "orvan32.h"
#include "orvan_plugin.h"
#include "plugin_host.h"

namespace {

using namespace std::chrono_literals;

constexpr unsigned kHangSeconds = 10;

// How the child process ended: its exit status, or why it has none.
struct ChildEnd {
    bool hung = false;
    int signal = 0;
    int status = -1;
};

ChildEnd wait_for(pid_t child) {
    ChildEnd end;
    int status = 0;
    if (child <= 0 || waitpid(child, &status, 0) != child) return end;
    if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
        end.hung = end.signal == SIGALRM;
    } else if (WIFEXITED(status)) {
        end.status = WEXITSTATUS(status);
    }
    return end;
}

void expect_clean(const ChildEnd& end) {
    EXPECT_FALSE(end.hung) << "the child hung";
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.status, 0);
}

// Forks and runs what in the child under the alarm; the child ends with its
// answer, by _exit, or by exit when ends_by_exit.
pid_t fork_running(const std::function<int()>& what, bool ends_by_exit = false) {
    std::fflush(nullptr);  // nothing of the parent's written twice
    const pid_t child = fork();
    if (child != 0) return child;
    alarm(kHangSeconds);
    const int answer = what();
    if (ends_by_exit) std::exit(answer);
    _exit(answer);
}

// The child of a fork beside no call, or from inside one: its engine is the
// parent's, whole, and takes its calls.
int calls_answer(std::int16_t models) {
    if (ORVAN_get_number_of_models() != models) return 1;
    const std::int16_t aircraft = ORVAN_open_aircraft(sample_models::kSampleModelId, 0);
    if (aircraft <= 0 || ORVAN_set_current_aircraft(aircraft) != ORVAN_OK) return 2;
    if (ORVAN_close_aircraft(aircraft) != ORVAN_OK) return 3;
    return 0;
}

// The child of a fork beside another thread's call: every call that needs
// the engine is refused at once with its own status; a calculator that
// touches no state still answers.
int calls_refused() {
    if (ORVAN_get_number_of_models() != ORVAN_FORKED_MID_CALL) return 1;
    if (ORVAN_is_initialized() != ORVAN_FORKED_MID_CALL) return 2;
    if (ORVAN_open_aircraft(sample_models::kSampleModelId, 0) != ORVAN_FORKED_MID_CALL) return 3;
    if (ORVAN_get_nth_input_enum_double_item_id(1, 0) != double{ORVAN_FORKED_MID_CALL}) return 4;
    double result = 0.0;
    if (ORVAN_convert_airspeed(ORVAN_CALIBRATED_AIRSPEED, 250.0, ORVAN_TRUE_AIRSPEED, &result,
                               10000.0, 0.0) != ORVAN_FORKED_MID_CALL) {
        return 5;
    }
    if (ORVAN_F_to_C(212.0, &result) != ORVAN_OK || result != 100.0) return 6;
    return 0;
}

// Another thread inside a call: it holds the engine, as a running call does,
// until told to end (or for a long while, should anything wait for it).
class AnotherThreadsCall {
  public:
    AnotherThreadsCall() {
        while (!started_) std::this_thread::sleep_for(1ms);
    }
    ~AnotherThreadsCall() {
        end();
        thread_.join();
    }
    AnotherThreadsCall(const AnotherThreadsCall&) = delete;
    AnotherThreadsCall& operator=(const AnotherThreadsCall&) = delete;

    bool holds() const { return entered_; }
    // Whether the call ended before it was told to.
    bool ended() const { return ended_; }
    pthread_t thread_name() { return thread_.native_handle(); }
    void end() { end_ = true; }

  private:
    void run() {
        entered_ = orvan::engine_lock().enter() == orvan::Entry::entered;
        started_ = true;
        const auto give_up = std::chrono::steady_clock::now() + 5s;
        while (!end_ && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(1ms);
        }
        ended_ = true;
        if (entered_) orvan::engine_lock().leave();
    }

    std::atomic<bool> started_{false};
    std::atomic<bool> entered_{false};
    std::atomic<bool> end_{false};
    std::atomic<bool> ended_{false};
    std::thread thread_{[this] { run(); }};
};

class EngineAcrossFork : public ::testing::Test {
  protected:
    void SetUp() override {
        sample_models::write_all(temp_.path());
        ASSERT_EQ(ORVAN_init((temp_.path().string() + "/").c_str()), ORVAN_OK);
        models_ = ORVAN_get_number_of_models();
        ASSERT_GT(models_, 0);
    }
    void TearDown() override {
        // The parent's engine is free again.
        EXPECT_EQ(ORVAN_get_number_of_models(), models_);
        test_support::release_engine();
    }

    test_support::TempDir temp_{"engine_fork"};
    std::int16_t models_ = 0;
};

TEST_F(EngineAcrossFork, ForkWithTheEngineFreeGivesAChildWhoseCallsAnswer) {
    expect_clean(wait_for(fork_running([this] { return calls_answer(models_); })));
}

// A plug-in's calculation that forks on the calculating thread.
TEST_F(EngineAcrossFork, ForkFromInsideACallGivesAChildWhoseCallsAnswer) {
    ASSERT_EQ(orvan::engine_lock().enter(), orvan::Entry::entered);
    const pid_t child = fork_running([this] { return calls_answer(models_); });
    orvan::engine_lock().leave();
    expect_clean(wait_for(child));
}

TEST_F(EngineAcrossFork, ForkBesideAnotherThreadsCallNeitherWaitsNorLetsTheChildWait) {
    AnotherThreadsCall call;
    ASSERT_TRUE(call.holds()) << "the other thread could not hold the engine";

    // The child's exit does not wait for the engine either.
    const pid_t child = fork_running(calls_refused, true);
    const bool fork_waited = call.ended();
    call.end();
    EXPECT_FALSE(fork_waited) << "the fork waited for the other thread's call";
    expect_clean(wait_for(child));
}

// The C library gives the child's first new thread the stack, and so the
// name, of a thread that vanished in the fork: it is refused all the same.
TEST_F(EngineAcrossFork, ANewThreadOfAChildForkedBesideAnotherThreadsCallIsRefused) {
    AnotherThreadsCall call;
    ASSERT_TRUE(call.holds()) << "the other thread could not hold the engine";
    const pthread_t holder = call.thread_name();
    const pid_t child = fork_running([holder] {
        if (ORVAN_get_number_of_models() != ORVAN_FORKED_MID_CALL) return 1;
        std::int16_t answer = 0;
        std::thread late([&answer] { answer = ORVAN_get_number_of_models(); });
        const bool holders_name = pthread_equal(late.native_handle(), holder) != 0;
        late.join();
        if (answer != ORVAN_FORKED_MID_CALL) return holders_name ? 2 : 3;
        return 0;
    });
    call.end();
    expect_clean(wait_for(child));
}

// Another thread registers or drops exit functions (a plug-in library loads
// or unloads) under the C library's lock, which a child forked meanwhile
// would inherit held: the fork waits until the change is over.
TEST_F(EngineAcrossFork, ForkWaitsForAnotherThreadsChangeOfTheExitFunctions) {
    std::atomic<bool> changing{false};
    std::atomic<bool> changed{false};
    std::thread changer([&] {
        const orvan::ExitListChange change;
        changing = true;
        std::this_thread::sleep_for(200ms);
        changed = true;
    });
    while (!changing) std::this_thread::sleep_for(1ms);
    const pid_t child = fork_running([this] { return calls_answer(models_); }, true);
    const bool fork_waited = changed;
    changer.join();
    EXPECT_TRUE(fork_waited) << "the fork went on during the other thread's change";
    expect_clean(wait_for(child));
}

// A plug-in whose calculation runs an outside tool, forked and execed on a
// thread of its own that the calculation waits for.
TEST(PluginAcrossFork, ACalculationThatRunsAToolFromAThreadOfItsOwnAnswers) {
    test_support::TempDir temp{"plugin_fork"};
    std::filesystem::copy_file(ORVAN_TEST_PLUGIN_RUNS_TOOL, temp.path() / "toolplugin.so");
    const std::string directory = temp.path().string() + "/";
    // In a child of its own: a calculation that hangs would keep the engine.
    const pid_t child = fork_running([&directory] {
        constexpr std::int16_t kPluginModel = 901;
        constexpr std::int16_t kAnswerMode = 3003;
        constexpr std::int16_t kModeAnswer = 3;
        if (ORVAN_init(directory.c_str()) != ORVAN_OK) return 1;
        const std::int16_t aircraft = ORVAN_open_aircraft(kPluginModel, 0);
        if (aircraft <= 0 || ORVAN_set_current_aircraft(aircraft) != ORVAN_OK) return 2;
        if (ORVAN_set_flight_mode(kAnswerMode) != ORVAN_OK) return 3;
        // The mode answers as it always does only when the tool ran.
        if (ORVAN_calc() != kModeAnswer) return 4;
        if (ORVAN_close_aircraft(aircraft) != ORVAN_OK) return 5;
        return 0;
    });
    expect_clean(wait_for(child));
}

// Another thread halfway through closing a plug-in aircraft, as the fork
// lands: the plug-in has freed the aircraft's record, and the engine still
// holds it. The child's exit must neither wait nor close it again.
TEST(PluginAcrossFork, AChildForkedHalfwayThroughAnotherThreadsCloseEndsWithoutClosingAgain) {
    test_support::TempDir temp{"plugin_fork_close"};
    const std::filesystem::path library_path = temp.path() / "testplugin.so";
    std::filesystem::copy_file(ORVAN_TEST_PLUGIN, library_path);
    ASSERT_EQ(ORVAN_init((temp.path().string() + "/").c_str()), ORVAN_OK);
    constexpr std::int16_t kPluginModel = 901;
    const std::int16_t aircraft = ORVAN_open_aircraft(kPluginModel, 0);
    ASSERT_GT(aircraft, 0);
    orvan::PluginAircraft* plugin = orvan::AircraftManager::instance().plugin(aircraft);
    void* library = dlopen(library_path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    const auto close_entry = reinterpret_cast<ORVAN_close_fn>(dlsym(library, "ORVAN_close"));
    ASSERT_NE(close_entry, nullptr);

    std::atomic<bool> halfway{false};
    std::atomic<bool> forked{false};
    std::thread closer([&] {
        const bool entered = orvan::engine_lock().enter() == orvan::Entry::entered;
        PluginBlock* block = plugin->block();
        close_entry(&block);
        halfway = true;
        while (!forked) std::this_thread::sleep_for(1ms);
        plugin->forget();
        if (entered) orvan::engine_lock().leave();
    });
    while (!halfway) std::this_thread::sleep_for(1ms);
    const pid_t child = fork_running(
        [] { return ORVAN_get_number_of_models() == ORVAN_FORKED_MID_CALL ? 0 : 1; }, true);
    forked = true;
    closer.join();
    dlclose(library);
    EXPECT_EQ(ORVAN_close_aircraft(aircraft), ORVAN_OK);
    expect_clean(wait_for(child));
    test_support::release_engine();
}

}  // namespace
