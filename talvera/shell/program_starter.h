// Starting another program as a separate process and waiting, bounded, until
// it is ready for input; behind a seam so that tests record the starts.
#pragma once

#include <string>

namespace talvera {

class ProgramStarter {
  public:
    virtual ~ProgramStarter() = default;
    // Starts the program file `application` with the command line (none when
    // empty); when wait is true, waits until it is ready for input. True when
    // the process was created.
    virtual bool ExecuteApplication(const std::string& application,
                                    const std::string& command_line, bool wait) = 0;
};

class ProcessStarter final : public ProgramStarter {
  public:
    bool ExecuteApplication(const std::string& application, const std::string& command_line,
                            bool wait) override;
};

}  // namespace talvera
