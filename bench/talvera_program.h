// The desktop program's windows for a benchmark: the real main window over
// the real engine, with seams that answer every message with OK or Yes and
// show no help and start no program, an aircraft of the sample model
// directory opened through its selection dialog, and a folder of its own
// for table files and workbooks; and what a run reads of each point, asked
// of the engine alone.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <orvan32.h>

#include "binding/engine_binding.h"
#include "shell/aircraft_selection_dialog.h"
#include "shell/front_end.h"
#include "shell/help_window.h"
#include "shell/main_window.h"

namespace bench {

class Answers final : public talvera::UserMessages {
  public:
    talvera::MessageAnswer show(const talvera::Message& message) override {
        return message.buttons == talvera::MessageButtons::YesNo ? talvera::MessageAnswer::Yes
                                                                 : talvera::MessageAnswer::Ok;
    }
    void beep() override {}
};
class NoHelp final : public talvera::HelpDisplay {
    void show_topic(const std::string&, long) override {}
    void show_contents(const std::string&) override {}
    void show_search(const std::string&) override {}
    void close_all() override {}
};
class NoStarts final : public talvera::ProgramStarter {
    bool ExecuteApplication(const std::string&, const std::string&, bool) override { return false; }
};

// What a table run asks of the engine after each point, the engine alone:
// every output's value and type.
template <std::size_t N>
void ReadOutputs(const short (&outputs)[N]) {
    for (short id : outputs) {
        double value = 0;
        int16_t type = 0;
        char name[ORVAN_NAME_SIZE], units[ORVAN_UNITS_SIZE];
        ORVAN_get_output(id, &value);
        ORVAN_get_output_info(id, &type, name, units);
        benchmark::DoNotOptimize(value);
    }
}

// The process's application on platform ("offscreen", "xcb") and the main
// window, with aircraft opened from the sample model directory.
struct TalveraProgram {
    TalveraProgram(const char* platform, const QString& aircraft) {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", platform);
        folder = std::filesystem::temp_directory_path() / ("talvera_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "config");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder / "config").string()));
        qputenv("XDG_DOCUMENTS_DIR", QByteArray::fromStdString(folder.string()));
        application = std::make_unique<QApplication>(argc, argv);
        front_end.program_dir = TALVERA_PROGRAM_DIR;
        front_end.table_dir = folder.string();
        front_end.state.AcftDir = TALVERA_SAMPLE_MODELS;
        window = std::make_unique<talvera::mdiTalvera>(front_end);
        window->MDIForm_Load();
        front_end.state.AcftDir = TALVERA_SAMPLE_MODELS;
        // The selection dialog takes the aircraft once it is up.
        auto* pick = new QTimer;
        QObject::connect(pick, &QTimer::timeout, [this, pick, aircraft] {
            if (QApplication::activeModalWidget() == nullptr) return;
            pick->stop();
            pick->deleteLater();
            auto& dialog = window->acOpen();
            auto found = dialog.lstAircraft->findItems(aircraft, Qt::MatchExactly);
            if (found.isEmpty()) {
                std::fprintf(stderr, "No %s in %s\n", aircraft.toLatin1().constData(),
                             front_end.state.AcftDir.c_str());
                dialog.cmdAcCancel_Click();
                return;
            }
            dialog.lstAircraft->setCurrentItem(found.front());
            dialog.cmdAcOpen_Click();
        });
        pick->start(5);
        window->calcWindow().OpenAcft();
    }
    ~TalveraProgram() {
        window->close();
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    TalveraProgram(const TalveraProgram&) = delete;
    TalveraProgram& operator=(const TalveraProgram&) = delete;

    std::filesystem::path folder;
    std::unique_ptr<QApplication> application;
    talvera::EngineBinding engine{TALVERA_PROGRAM_DIR "/liborvan32.so", TALVERA_PROGRAM_DIR "/libchart.so"};
    Answers messages;
    talvera::SystemClock clock;
    NoHelp help;
    NoStarts starts;
    talvera::FrontEnd front_end{engine, messages, clock, help, starts};
    std::unique_ptr<talvera::mdiTalvera> window;
};

}  // namespace bench
