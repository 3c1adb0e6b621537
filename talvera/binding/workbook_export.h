// The hand-over of a table file to the workbook library: import the file,
// build the workbook, report its progress. Behind a seam so that tests can
// record the hand-over.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace talvera {

// A run-time failure with its number and description.
class RunError : public std::runtime_error {
  public:
    RunError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

  private:
    int number_;
};

// The run-time errors a table run raises itself.
inline RunError OverflowError() { return RunError(6, "Overflow"); }
inline RunError SubscriptError() { return RunError(9, "Subscript out of range"); }
inline RunError DivisionByZeroError() { return RunError(11, "Division by zero"); }
inline RunError FileAccessError() { return RunError(75, "Path/File access error"); }

// The workbook a build wrote: its full path (empty when the table gave
// none) and whether the desktop showed it to the user.
struct WrittenWorkbook {
    std::string path;
    bool shown = false;
};

class WorkbookExport {
  public:
    using Progress = std::function<void(short value, const std::string& information)>;
    virtual ~WorkbookExport() = default;
    // Creates a table object, imports the table file at path, builds and
    // shows the workbook, reporting progress; throws RunError on failure.
    virtual WrittenWorkbook BuildWorkbook(const std::string& path, const Progress& progress) = 0;
    // Why a workbook could not be written where the next build writes it,
    // as its failure would say; empty when it can.
    virtual std::string WorkbookFolderRefusal() = 0;
};

}  // namespace talvera
