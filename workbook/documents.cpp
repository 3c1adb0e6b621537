#include "sheetwright/documents.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <system_error>

#include "guarded.h"
#include "local_clock.h"
#include "workbook_location.h"

namespace sheetwright {

namespace {

Status FileError(const std::string& what, const std::error_code& error) {
    return ErrorStatus(ErrorNumber::kPathFileAccessError, what + ": " + error.message());
}

// TMPDIR, else /tmp, when it is a folder.
Status TemporaryFolder(std::filesystem::path& folder) {
    const char* setting = std::getenv("TMPDIR");
    folder = setting != nullptr && *setting != '\0' ? setting : "/tmp";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return FileError("The temporary folder " + folder.string() + " cannot be used",
                         error ? error : std::make_error_code(std::errc::not_a_directory));
    }
    return {};
}

}  // namespace

struct PartialDocument::File {
    Status created;
    std::filesystem::path wanted;
    PartialFile partial;
    std::string path;
    bool published = false;
};

Status DocumentsSubfolder(const std::string& name, std::string& folder) {
    return Guarded([&] {
        std::filesystem::path documents;
        Status status = DocumentsFolder(CurrentDesktopEnvironment(), documents);
        if (status.Succeeded() && documents.empty()) {
            status = TemporaryFolder(documents);
        }
        if (status.Failed()) {
            return status;
        }
        const std::filesystem::path own = documents / name;
        status = MakeFolder(own);
        if (status.Succeeded()) {
            folder = own.string();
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
        file.wanted = NewDocumentPath(folder, caption, extension, LocalNow());
        if (const int failure = file.partial.Create(file.wanted)) {
            return FileError("The file " + file.wanted.string() + " cannot be written",
                             {failure, std::generic_category()});
        }
        file.path = file.partial.Path().string();
        return Status{};
    });
}

PartialDocument::~PartialDocument() {
    if (file_ && file_->created.Succeeded() && !file_->published) {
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

Status PartialDocument::Publish(std::string& published) {
    if (Created().Failed()) {
        return Created();
    }
    return Guarded([&] {
        std::filesystem::path name;
        if (const std::error_code error = PublishFile(file_->partial.Path(), file_->wanted, name)) {
            return FileError("The file " + file_->wanted.string() + " cannot be written", error);
        }
        file_->published = true;
        published = name.string();
        return Status{};
    });
}

}  // namespace sheetwright
