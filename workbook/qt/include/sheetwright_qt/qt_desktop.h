// The desktop of a Qt client: the header and footer dialog, and opening a
// written workbook with the desktop's default application.
#pragma once

#include <chrono>
#include <string>

#include "sheetwright/desktop.h"

namespace sheetwright {

// How long the desktop's answer whether an application opens workbooks is
// waited for: a desktop's tools may take seconds on their first use.
inline constexpr std::chrono::milliseconds kDesktopAnswerWait{3000};

class QtDesktop final : public Desktop {
  public:
    explicit QtDesktop(std::chrono::milliseconds answer_wait = kDesktopAnswerWait)
        : answer_wait_(answer_wait) {}

    void ShowTableDialog(CTable& table, const std::string& caption) override;
    // Opens the file only when the application runs on a display (not on
    // the offscreen or minimal platform); false there, where the desktop
    // names no application for workbooks, and where its answer did not come
    // within the wait (the asking tools are then ended with all they
    // started, never left running behind a destroyed process).
    bool ShowWorkbook(const std::string& path) override;

  private:
    std::chrono::milliseconds answer_wait_;
};

// Installs a QtDesktop for the process.
void InstallQtDesktop();

}  // namespace sheetwright
