#include "sheetwright/documents.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "guarded.h"
#include "leftovers.h"
#include "local_clock.h"
#include "own_folder.h"
#include "partial_file.h"
#include "workbook_location.h"

namespace sheetwright {

namespace {

// Room for the " (n)" a taken name gets.
constexpr std::size_t kSerialRoom = 16;

Status FileError(const std::filesystem::path& file, int error) {
    return ErrorStatus(ErrorNumber::kPathFileAccessError,
                       "The file " + file.string() + " cannot be written: " + SystemReason(error));
}

// TMPDIR (a relative one would lead wherever the program was started), else
// /tmp, when it is a folder.
Status TemporaryFolder(std::filesystem::path& folder) {
    const char* setting = std::getenv("TMPDIR");
    folder = setting != nullptr && *setting == '/' ? setting : "/tmp";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return ErrorStatus(ErrorNumber::kPathFileAccessError,
                           "The temporary folder " + folder.string() + " cannot be used: " +
                               SystemReason(error ? error.value() : ENOTDIR));
    }
    return {};
}

}  // namespace

struct PartialDocument::File {
    Status created;
    std::filesystem::path wanted;
    PartialFile partial;
    std::string path;
    Status written;
    bool published = false;
};

Status DocumentsSubfolder(const std::string& name, std::string& folder) {
    return Guarded([&] {
        std::filesystem::path documents;
        Status status = DocumentsFolder(CurrentDesktopEnvironment(), documents);
        const bool temporary = status.Succeeded() && documents.empty();
        if (temporary) {
            status = TemporaryFolder(documents);
        }
        if (status.Failed()) {
            return status;
        }
        const std::filesystem::path own = documents / name;
        status = MakeFolder(own);
        FileDescriptor checked;
        if (status.Succeeded()) {
            status = OpenOwnFolder(own, checked);
        }
        // In a temporary folder shared with other users the documents are
        // the user's alone, also in a folder an earlier version made open.
        if (status.Succeeded() && temporary) {
            if (const int failure = KeepToOwner(checked)) {
                status = ErrorStatus(ErrorNumber::kPathFileAccessError,
                                     "The folder " + own.string() +
                                         " cannot be used: " + SystemReason(failure));
            }
        }
        if (status.Succeeded()) {
            folder = own.string();
        }
        return status;
    });
}

Status WritableWorkbookFolder(std::string& folder) {
    return Guarded([&] {
        std::filesystem::path made;
        Status status = WorkbookFolder(made);
        FileDescriptor own;
        if (status.Succeeded()) {
            status = OpenOwnFolder(made, own);
        }
        if (status.Succeeded()) {
            // A build's file, made as a build makes it, then removed; its
            // failure is the folder's: the file had no name yet to speak of.
            PartialFile trial;
            const int failure = trial.Create(own, "Table" + std::string(".") + kWorkbookExtension);
            if (failure != 0) {
                status = ErrorStatus(
                    ErrorNumber::kPathFileAccessError,
                    "The folder " + made.string() + " cannot be written: " + SystemReason(failure));
            }
            trial.Remove();
        }
        if (status.Succeeded()) {
            folder = made.string();
        }
        return status;
    });
}

PartialDocument::PartialDocument(const std::string& folder, const std::string& caption,
                                 const std::string& extension)
    : file_(new (std::nothrow) File) {
    if (!file_) {
        return;
    }
    file_->created = Guarded([&] {
        File& file = *file_;
        FileDescriptor own;
        if (Status status = OpenOwnFolder(folder, own); status.Failed()) {
            return status;
        }
        // Builds killed before they ended leave their hidden files here.
        RemoveLeftovers(own);
        file.wanted = NewDocumentPath(folder, caption, extension, LocalNow());
        int failure = file.partial.Create(own, file.wanted.filename().string());
        // A file system made for Windows refuses some characters a caption
        // may hold: they are replaced as "/" is, and the file made again.
        const std::string portable = PortableFileName(file.wanted.filename().string());
        if (failure != 0 && portable != file.wanted.filename().string()) {
            const std::filesystem::path retried = file.wanted.parent_path() / portable;
            failure = file.partial.Create(own, portable);
            if (failure == 0) {
                file.wanted = retried;
            }
        }
        if (failure != 0) {
            return FileError(file.wanted, failure);
        }
        file.path = file.partial.OpenName(folder);
        return Status{};
    });
}

PartialDocument::~PartialDocument() {
    // Also when making the document failed after its file was made.
    if (file_ && !file_->published) {
        file_->partial.Remove();
    }
}

const Status& PartialDocument::Created() const {
    static const Status outOfMemory = OutOfMemory();
    return file_ ? file_->created : outOfMemory;
}

const std::string& PartialDocument::Path() const {
    static const std::string none;
    return file_ ? file_->path : none;
}

Status PartialDocument::Write(const std::string& bytes) {
    return Guarded([&] {
        if (Created().Succeeded() && file_->written.Succeeded()) {
            if (const int failure = file_->partial.Write(bytes.data(), bytes.size())) {
                file_->written = FileError(file_->wanted, failure);
            }
        }
        return Created().Failed() ? Created() : file_->written;
    });
}

Status PartialDocument::Publish(std::string& published) {
    return Guarded([&] {
        if (Created().Failed()) {
            return Created();
        }
        if (file_->written.Failed()) {
            return file_->written;
        }
        // The name given is the folder's path and the file's: when that path
        // no longer leads to the folder the file is in, the file would be
        // published where the user is not told, so it is not published.
        const std::filesystem::path folder = file_->wanted.parent_path();
        FileDescriptor now;
        if (Status status = OpenOwnFolder(folder, now); status.Failed()) {
            return status;
        }
        if (!SameFile(now, file_->partial.Folder())) {
            return ErrorStatus(ErrorNumber::kPathFileAccessError,
                               "The folder " + folder.string() +
                                   " was moved or replaced while the file " +
                                   file_->wanted.filename().string() + " was written");
        }
        // Everything the published name needs is had before the file takes
        // it: once it has, the build has succeeded and nothing may fail.
        const std::string wanted_name = file_->wanted.filename().string();
        std::string path = folder.string();
        path.reserve(path.size() + 1 + wanted_name.size() + kSerialRoom);
        std::string name;
        if (const int failure = file_->partial.Publish(wanted_name, name)) {
            return FileError(file_->wanted, failure);
        }
        file_->published = true;
        if (!path.empty() && path.back() != '/') path += '/';
        path += name;
        published.swap(path);
        return Status{};
    });
}

}  // namespace sheetwright
