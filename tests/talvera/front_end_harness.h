// The program's windows over seams that tests answer and record: scripted or
// real engine, recorded messages, help displays and program starts, a fixed
// clock, and settings and folders in a temporary directory.
#pragma once

#include <QApplication>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <ostream>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QListWidget>

#include "shell/aircraft_selection_dialog.h"
#include "calculation/calc_window.h"
#include "shell/clock.h"
#include "shell/front_end.h"
#include "shell/html_help.h"
#include "shell/main_window.h"
#include "shell/program_starter.h"
#include "temp_path.h"
#include "shell/user_messages.h"
#include "window_waits.h"

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace talvera::testing {

// Where the run under a virtual display saves its pictures; none offscreen.
#ifdef TALVERA_SCREENSHOT_DIR
inline constexpr const char* kPictureFolder = TALVERA_SCREENSHOT_DIR;
#else
inline constexpr const char* kPictureFolder = nullptr;
#endif

// A folder of its own for one test, removed with everything in it.
class TempFolder {
  public:
    explicit TempFolder(const std::string& stem)
        : path_(test_support::unique_temp_path(stem, "")) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class RecordedMessages final : public UserMessages {
  public:
    std::vector<Message> shown;
    std::deque<MessageAnswer> answers;  // answers to give, in order; then Yes/Ok
    int beeps = 0;
    // Runs while a message is shown, as events the modal box lets through.
    std::function<void()> while_shown;
    MessageAnswer show(const Message& message) override {
        shown.push_back(message);
        if (while_shown) while_shown();
        if (!answers.empty()) {
            MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return message.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    void beep() override { ++beeps; }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const auto& m : shown) all.push_back(m.text);
        return all;
    }
};

class RecordedHelp final : public HelpDisplay {
  public:
    std::vector<std::string> shown;
    void show_topic(const std::string& file, long id) override {
        shown.push_back("topic " + std::to_string(id) + " " + file);
    }
    void show_contents(const std::string& file) override { shown.push_back("contents " + file); }
    void show_search(const std::string& file) override { shown.push_back("search " + file); }
    void close_all() override { shown.push_back("close"); }
};

class RecordedWorkbook final : public WorkbookExport {
  public:
    std::vector<std::string> built;
    WrittenWorkbook written;  // what every build answers
    std::string refusal;      // why the workbook folder cannot be written; empty: it can
    WrittenWorkbook BuildWorkbook(const std::string& path, const Progress& progress) override {
        built.push_back(path);
        progress(50, "Building Workbook");
        progress(100, "Done");
        return written;
    }
    std::string WorkbookFolderRefusal() override { return refusal; }
};

class FixedClock final : public Clock {
  public:
    ClockReading reading;
    FixedClock() {
        // 14:05:09.5 on 9 December 2026
        reading.local.tm_year = 126;
        reading.local.tm_mon = 11;
        reading.local.tm_mday = 9;
        reading.local.tm_hour = 14;
        reading.local.tm_min = 5;
        reading.local.tm_sec = 9;
        reading.seconds_since_midnight = 14 * 3600 + 5 * 60 + 9.5;
    }
    ClockReading now() override { return reading; }
};

class RecordedStarts final : public ProgramStarter {
  public:
    std::vector<std::string> started;
    ProgramStarter* forward_to = nullptr;  // starts the programs for real when set
    bool ExecuteApplication(const std::string& application, const std::string& command_line,
                            bool wait) override {
        started.push_back(application + "|" + command_line + "|" + (wait ? "wait" : "nowait"));
        return forward_to != nullptr && forward_to->ExecuteApplication(application, command_line, wait);
    }
};

// Runs action on the modal dialog that the next call opens, once it shows.
inline void OnNextModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    auto seen = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, seen, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (++*seen < 3) return;  // let it finish showing and filling
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start(5);
}

// Selects the model listed as name, where it is listed, and clicks Open.
inline void OpenFromDialog(frmAcOpen& dialog, const QString& name) {
    auto found = dialog.lstAircraft->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty()) dialog.lstAircraft->setCurrentItem(found.front());
    dialog.cmdAcOpen_Click();
}

// Opens the model listed as name through File > Open Aircraft, in a window
// whose selection dialog starts in the saved folder.
inline void OpenListedModel(mdiTalvera& window, const QString& name) {
    OnNextModal([name](QWidget* modal) { OpenFromDialog(*static_cast<frmAcOpen*>(modal), name); });
    window.mnuOpenAircraft_Click();
    QApplication::processEvents();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// Whether the selection dialog's folder tree comes to show its current
// folder in its visible part: the folder model reads folders as it goes.
inline bool WaitForCurrentFolderInView(const frmAcOpen& dialog) {
    const QTreeView& tree = *dialog.lstDirectory;
    return test_support::WaitFor([&tree] {
        const QRect item = tree.visualRect(tree.currentIndex());
        return item.isValid() && tree.viewport()->rect().contains(item);
    });
}

template <typename Engine>
class Harness {
  public:
    explicit Harness(Engine& engine, bool write_help_file = true)
        : engine_(engine), front_end(engine, messages, clock, help, starts) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString((folder.path() / "user").string()));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           QString::fromStdString((folder.path() / "system").string()));
        std::filesystem::create_directories(folder.path() / "program");
        std::filesystem::create_directories(folder.path() / "tables");
        front_end.program_dir = (folder.path() / "program").string();
        front_end.table_dir = (folder.path() / "tables").string();
        if (write_help_file) std::ofstream(folder.path() / "program" / "Talvera.chm") << "<html/>";
        front_end.workbook = &workbook;
    }

    // Writes an INI file of a settings scope: "user" or "system".
    void writeSettings(const std::string& scope, const std::string& file, const std::string& text) {
        auto path = folder.path() / scope / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string readFile(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Starts with the selection dialog in folder.
    mdiTalvera& startIn(const std::string& folder_path) {
        writeSettings("user", "Wendra/Talvera.ini", "[Settings]\nDefaultPath=" + folder_path + "\n");
        return start();
    }

    mdiTalvera& start() {
        window = std::make_unique<mdiTalvera>(front_end);
        window->MDIForm_Load();
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        return *window;
    }
    frmMain& calc() { return window->calcWindow(); }

    TempFolder folder{"talvera"};
    RecordedMessages messages;
    FixedClock clock;
    RecordedHelp help;
    RecordedStarts starts;
    RecordedWorkbook workbook;
    Engine& engine_;
    FrontEnd front_end;
    std::unique_ptr<mdiTalvera> window;
};

}  // namespace talvera::testing
