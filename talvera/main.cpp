// Talvera: the desktop program. Its main window starts and ends it.
#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QDir>
#include <memory>
#include <string>

#include "shell/about_dialogs.h"
#include "shell/clock.h"
#include "binding/engine_binding.h"
#include "shell/front_end.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/program_starter.h"
#include "binding/sheetwright_export.h"
#include "shell/user_messages.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Talvera");
    QApplication::setOrganizationName("Wendra");
    QApplication::setWindowIcon(talvera::ProgramIcon());

    // Loaded by their full paths in the program's own folder, where the
    // build links them.
    const std::string program_dir = QApplication::applicationDirPath().toLocal8Bit().toStdString();
    talvera::EngineBinding engine(program_dir + "/liborvan32.so", program_dir + "/libchart.so");
    talvera::MessageBoxes messages;
    talvera::SystemClock clock;
    talvera::HelpWindows help;
    talvera::ProcessStarter starter;
    talvera::FrontEnd front_end(engine, messages, clock, help, starter);
    // Workbooks open with the desktop's default application.
    talvera::SheetwrightExport workbook;
    front_end.workbook = &workbook;
    const std::unique_ptr<talvera::LockKeySource> lock_keys = talvera::PlatformLockKeys();
    front_end.lock_keys = lock_keys.get();
    front_end.program_dir = program_dir;
    const QString tables = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(tables);
    front_end.table_dir = tables.toLocal8Bit().toStdString();

    talvera::mdiTalvera window(front_end);
    try {
        window.MDIForm_Load();
    } catch (const talvera::LibraryUnavailable& missing) {
        // Without the engine library the program cannot run.
        QMessageBox::critical(nullptr, "Talvera", QString::fromLocal8Bit(missing.what()));
        return 1;
    }
    window.show();
    return application.exec();
}
