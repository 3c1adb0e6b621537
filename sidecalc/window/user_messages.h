// The message boxes of the calculators program behind a small seam, so that
// tests can read them without a modal loop. Every box carries the title
// "Sidecalc" and a single OK button.
#pragma once

#include <QString>

class QWidget;

namespace sidecalc {

enum class MessageIcon { None, Information, Critical };

class UserMessages {
  public:
    virtual ~UserMessages() = default;
    virtual void Show(const QString& text, MessageIcon icon = MessageIcon::None) = 0;
};

// Modal message boxes centred on the given window.
class MessageBoxes final : public UserMessages {
  public:
    explicit MessageBoxes(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    void Show(const QString& text, MessageIcon icon = MessageIcon::None) override;

  private:
    QWidget* owner_;
};

}  // namespace sidecalc
