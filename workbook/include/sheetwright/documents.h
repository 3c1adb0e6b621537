// Where the desktop programs put the files they write for the user: a
// folder of their own in the user's documents folder, and a name made from a
// caption and the time that no other file carries, taken only once the file
// is complete. Workbooks go the same way. Nothing is thrown.
#pragma once

#include <memory>
#include <string>

#include "sheetwright/export.h"
#include "sheetwright/status.h"

namespace sheetwright {

// The folder name in the user's documents folder (XDG_DOCUMENTS_DIR, else
// the user-dirs.dirs setting, else ~/Documents), or in the temporary folder
// when there is no home; made when missing. folder receives its path; error
// 75 naming the folder or the setting, and why, when it cannot be had.
SHEETWRIGHT_API Status DocumentsSubfolder(const std::string& name, std::string& folder);

// The caption as a file name holds it: as typed (UTF-8, else Latin-1),
// with "_" for "/", control characters and a leading point, cut to 64 bytes
// at a whole character; "Table" when nothing is left.
SHEETWRIGHT_API std::string FileNameStem(const std::string& caption);

// A file being written for the user: a new, empty, hidden file in folder
// that belongs to this document alone (created exclusively, named for the
// process, the thread and an unpredictable part). Write the document into
// Path(), truncating it in place; then Publish it. A document never
// published has its file removed when it ends; nothing else is removed.
class SHEETWRIGHT_API PartialDocument {
  public:
    // The file is to be named FileNameStem(caption), a blank, the local
    // time now as yyyymmdd-hhnnss, a point and extension.
    PartialDocument(const std::string& folder, const std::string& caption,
                    const std::string& extension);
    ~PartialDocument();
    PartialDocument(const PartialDocument&) = delete;
    PartialDocument& operator=(const PartialDocument&) = delete;

    // Success, or error 75 naming the file and why it could not be made.
    const Status& Created() const;
    // The hidden file to write into.
    const std::string& Path() const;
    // Moves the complete file to its name or, when a file (even one
    // appearing meanwhile) holds that name, to the first free of
    // "<name> (2).<extension>", "<name> (3).<extension>", ... beside it; no
    // file is ever replaced. published receives the name taken; error 75
    // naming the file and why when it cannot be moved.
    Status Publish(std::string& published);

  private:
    struct File;
    std::unique_ptr<File> file_;
};

}  // namespace sheetwright
