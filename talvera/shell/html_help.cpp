/*
 * Each display call first builds the file text from the help file's path and the window type, and
 * hands it to the HelpDisplay only if that file exists. Otherwise the user gets a message and
 * nothing opens.
 */
#include "shell/html_help.h"

#include <filesystem>
#include <system_error>

#include <textconv/text_conversions.h>

#include "shell/user_messages.h"

namespace talvera {

HTMLHelp::HTMLHelp(HelpDisplay& display, UserMessages& messages)
    : display_(display), messages_(messages) {}

std::string HTMLHelp::display_file_text() {
    std::error_code error;
    // With the error code a failing check does not throw; it counts as a missing file.
    if (!std::filesystem::exists(CHMFile, error)) {
        messages_.show({"The file " + CHMFile + " does not exist.\n" +
                            "Please make sure that you have installed the Help files",
                        "Talvera Error", MessageIcon::Critical, MessageButtons::Ok});
        return {};
    }
    // A blank window type leaves out the ">" as well, so the display receives the bare path.
    if (textconv::Trimmed(HHWindow).empty()) return CHMFile;
    return CHMFile + ">" + HHWindow;
}

void HTMLHelp::HHDisplayTopicID() {
    std::string file_text = display_file_text();
    if (!file_text.empty()) display_.show_topic(file_text, HHTopicID);
}

void HTMLHelp::HHDisplayContents() {
    std::string file_text = display_file_text();
    if (!file_text.empty()) display_.show_contents(file_text);
}

void HTMLHelp::HHDisplaySearch() {
    std::string file_text = display_file_text();
    if (!file_text.empty()) display_.show_search(file_text);
}

void HTMLHelp::HHClose() { display_.close_all(); }

}  // namespace talvera
