// The help object: the help file's path, the help window type's name and the
// current topic, which each window sets while the user works in it. Display
// goes through a HelpDisplay, our own help window in the program and a
// recorder in the tests.
#pragma once

#include <string>

namespace talvera {

class UserMessages;

class HelpDisplay {
  public:
    virtual ~HelpDisplay() = default;
    // file_text is the help file's path, followed by ">" and the window type's
    // name when one is given.
    virtual void show_topic(const std::string& file_text, long topic_id) = 0;
    virtual void show_contents(const std::string& file_text) = 0;
    virtual void show_search(const std::string& file_text) = 0;
    virtual void close_all() = 0;
};

class HTMLHelp {
  public:
    HTMLHelp(HelpDisplay& display, UserMessages& messages);

    std::string CHMFile;
    std::string HHWindow;
    long HHTopicID = 0;
    bool HHShowOnTop = false;

    void HHDisplayTopicID();
    void HHDisplayContents();
    void HHDisplaySearch();
    void HHClose();

  private:
    // The file text for a display, or "" (after the not-found message) when
    // the help file is missing.
    std::string display_file_text();

    HelpDisplay& display_;
    UserMessages& messages_;
};

}  // namespace talvera
