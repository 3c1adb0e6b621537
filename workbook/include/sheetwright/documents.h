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
// (TMPDIR, else /tmp) when there is no home; made for the user alone when
// missing, and closed to others in the temporary folder. Relative paths in
// these settings are not used, and a HOME that is no existing folder is no
// home (it is never made). folder receives its path, its bytes as the
// settings give them; error 75 naming the folder or the setting, and why,
// when it cannot be had or is not the user's own (a symbolic link, owned by
// another user, or writable by others).
SHEETWRIGHT_API Status DocumentsSubfolder(const std::string& name, std::string& folder);

// The folder workbooks are written to (Sheetwright in the documents
// folder), made as a build makes it, and whether a workbook can be begun
// there now: its file is made as a build makes it, then removed. folder
// receives its path; error 75 naming the folder (or the setting) and why
// where a build would fail for it.
SHEETWRIGHT_API Status WritableWorkbookFolder(std::string& folder);

// The caption as a file name holds it: as typed (UTF-8, else Latin-1),
// with "_" for "/", control characters and a leading point, cut to 64 bytes
// at a whole character; "Table" when nothing is left; the empty text when
// memory runs out.
SHEETWRIGHT_API std::string FileNameStem(const std::string& caption);

// A file being written for the user: a new, empty, hidden file in folder
// that belongs to this document alone (created exclusively, named for the
// process, the thread and an unpredictable part), held open and written
// only through that: whatever takes its hidden name meanwhile is neither
// written nor published. Write the document, then Publish it. A document
// never published has its file removed when it ends. A document holds its
// file while it lives, and as it is made removes from folder the hidden
// files (and workbook scratch folders) of documents that no living one
// holds, left by programs killed while they wrote; nothing else is removed.
class SHEETWRIGHT_API PartialDocument {
  public:
    // The file is to be named FileNameStem(caption), a blank, the local
    // time now as yyyymmdd-hhnnss, a point and extension, in folder, which
    // must be the user's own as DocumentsSubfolder makes it; where the file
    // system refuses that name, with "_" for each of \ : * ? " < > | (those
    // FAT and exFAT refuse).
    PartialDocument(const std::string& folder, const std::string& caption,
                    const std::string& extension);
    ~PartialDocument();
    PartialDocument(const PartialDocument&) = delete;
    PartialDocument& operator=(const PartialDocument&) = delete;

    // Success, or error 75 naming the folder or the file and why it could
    // not be made.
    const Status& Created() const;
    // A name that opens this document's own file, for writers that take a
    // name: whatever becomes of its hidden name, writing there reaches this
    // file alone. Where /proc is missing, its hidden name in folder, which
    // only the user can change.
    const std::string& Path() const;
    // Appends bytes to the file (after whatever was written through
    // Path()); error 75 naming the file and why when not all of them could
    // be written. After a failed Write the document is never published.
    Status Write(const std::string& bytes);
    // Brings the file to the disk and gives it its name or, when a file
    // (even one appearing meanwhile) holds that name, the first free of
    // "<name> (2).<extension>", "<name> (3).<extension>", ... beside it; no
    // file is ever replaced. published receives the name taken; error 75
    // naming the file and why when it cannot be had, also after a failed
    // Write: only a whole document is published. Error 75 naming the
    // folder when its path no longer leads to the folder the file was made
    // in (moved, or replaced by a link): the document is then not
    // published, and its file goes when it ends.
    Status Publish(std::string& published);

  private:
    struct File;
    std::unique_ptr<File> file_;
};

}  // namespace sheetwright
