// Modal message boxes and the beep, behind one seam so that tests answer and
// record them instead of waiting on a modal loop.
#pragma once

#include <string>

class QWidget;

namespace talvera {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct Message {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// The program's title, the caption of most of its messages.
inline constexpr const char* kProgramTitle = "Talvera";

class UserMessages {
  public:
    virtual ~UserMessages() = default;
    virtual MessageAnswer show(const Message& message) = 0;
    virtual void beep() = 0;
};

// Real message boxes over the active window, centred on it.
class MessageBoxes final : public UserMessages {
  public:
    MessageAnswer show(const Message& message) override;
    void beep() override;
};

}  // namespace talvera
