// Tools > Sidecalc starts the built calculators program from the program
// folder as a process of its own, and returns once that program's window
// takes input; the program then runs on by itself.
#include <signal.h>

#include <QElapsedTimer>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "front_end_harness.h"
#include "scripted_engine.h"
#include "sidecalc/ready_handshake.h"

namespace talvera::testing {
namespace {

namespace fs = std::filesystem;

// The ids of the running processes whose program file is program.
std::set<int> ProcessesOf(const fs::path& program) {
    std::set<int> ids;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ignored;
        if (fs::equivalent(fs::read_symlink(entry.path() / "exe", ignored), program, ignored)) {
            ids.insert(std::stoi(name));
        }
    }
    return ids;
}

TEST(CalculatorsStart, ToolsMenuStartsTheBuiltProgramAndReturnsOnceItIsReady) {
    const fs::path program = fs::path(TALVERA_PROGRAM_DIR) / "sidecalc";
    ASSERT_TRUE(fs::exists(program));
    ScriptedEngine engine;
    Harness<ScriptedEngine> h(engine);
    ProcessStarter real;
    h.starts.forward_to = &real;
    h.front_end.program_dir = TALVERA_PROGRAM_DIR;
    h.start();

    const std::set<int> before = ProcessesOf(program);
    QElapsedTimer clock;
    clock.start();
    h.window->mnuSidecalc->trigger();
    const qint64 waited = clock.elapsed();
    std::set<int> started;
    for (int id : ProcessesOf(program)) {
        if (!before.contains(id)) started.insert(id);
    }
    for (int id : started) ::kill(id, SIGTERM);  // the processes this test started

    EXPECT_EQ(started.size(), 1u);
    // Running on after the menu returned, and well before the wait's bound:
    // the program signalled that its window was up.
    EXPECT_LT(waited, sidecalc::handshake::kReadyTimeoutMs - 1000);
    EXPECT_TRUE(h.messages.shown.empty());
}

}  // namespace
}  // namespace talvera::testing
