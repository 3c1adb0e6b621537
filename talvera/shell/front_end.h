// What every window of the program reaches: the shared state, the engine, and
// the seams for messages, the clock, help display and program starts.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "binding/engine_api.h"
#include "binding/workbook_export.h"
#include "shell/clock.h"
#include "shell/html_help.h"
#include "shell/lock_keys.h"
#include "shell/program_starter.h"
#include "shell/shared_state.h"
#include "shell/user_messages.h"

namespace talvera {

struct FrontEnd {
    FrontEnd(EngineApi& engine_api, UserMessages& user_messages, Clock& local_clock,
             HelpDisplay& help, ProgramStarter& programs)
        : engine(engine_api), messages(user_messages), clock(local_clock), help_display(help),
          starter(programs) {}

    TypeDef state;
    EngineApi& engine;
    UserMessages& messages;
    Clock& clock;
    HelpDisplay& help_display;
    ProgramStarter& starter;
    // The hand-over of table files to the workbook library.
    WorkbookExport* workbook = nullptr;
    // Caps Lock and Num Lock for the status bar; none where the platform
    // cannot tell, and the two panels are hidden.
    LockKeySource* lock_keys = nullptr;

    // The one help object; created by start-up, released by shut-down.
    std::unique_ptr<HTMLHelp> HelpObject;

    // The program's own folder (help file, calculators program) and the
    // folder of the table files a table run writes.
    std::string program_dir;
    std::string table_dir;
    // Table files in table_dir whose table could not be kept elsewhere:
    // shut-down leaves them, since the message said that they are there.
    std::set<std::string> tables_left;

    // Sets the help topic when the help object exists.
    void topic(long id) {
        if (HelpObject) HelpObject->HHTopicID = id;
    }
    // F1 in a window: help window "Main", then the current topic.
    void show_topic() {
        if (!HelpObject) return;
        HelpObject->HHWindow = "Main";
        HelpObject->HHDisplayTopicID();
    }
};

}  // namespace talvera
