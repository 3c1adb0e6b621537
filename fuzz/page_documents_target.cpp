// The page set-up texts and the documents folder, from hostile texts and a
// hostile user-dirs.dirs. The input's pieces, split at each 0x1E byte, are
// the consumer, banner, caption and producer; what follows the fourth is the
// user-dirs.dirs file of a desktop whose home, configuration and temporary
// folders all lie in the run's scratch folder, so that nothing is made
// outside it. What must hold: every header and footer is valid UTF-8 of at
// most 255 of the format's characters, taken by the writer, and prints a
// whole-character beginning of each text as typed; the folder lookup
// answers a folder free of control characters or error 75 with words free
// of them; a document published there appears once under its name and no
// partial file is left.
#include <xlsxwriter.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/scoped_variable.h"
#include "fuzz_scratch.h"
#include "fuzz_targets.h"
#include "page_setup.h"
#include "printed_header.h"
#include "sheetwright/documents.h"
#include "text_encoding.h"
#include "workbook_location.h"

namespace orvan_fuzz {

namespace {

namespace fs = std::filesystem;
using sheetwright::PageTexts;
using sheetwright::Status;
using test_support::ScopedVariable;

constexpr char kSeparator = '\x1E';

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "page and documents target: %s\n", what.c_str());
    std::abort();
}

bool IsPrintable(char32_t c) {
    return sheetwright::IsXmlCharacter(c) && c != U'\r';
}

// A text as a header prints it whole: UTF-8, what a file cannot hold blank.
std::string AsPrinted(const std::string& typed) {
    return sheetwright::ReplacedCharacters(sheetwright::AsUtf8(typed), IsPrintable, " ");
}

bool HoldsControlByte(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20u) return true;
    }
    return false;
}

void CheckSpelled(const std::string& spelled, const std::array<std::string, 3>& typed,
                  lxw_worksheet* sheet) {
    if (!sheetwright::IsValidUtf8(spelled)) Fail("not UTF-8: " + spelled);
    if (workbook_test::FormatLength(spelled) > sheetwright::kMaximumHeaderFooterLength) {
        Fail("longer than the format takes: " + spelled);
    }
    if (worksheet_set_header(sheet, spelled.c_str()) != LXW_NO_ERROR) {
        Fail("refused by the writer: " + spelled);
    }
    const std::array<std::string, 3> printed = workbook_test::Printed(spelled);
    for (std::size_t s = 0; s < printed.size(); ++s) {
        if (typed[s].compare(0, printed[s].size(), printed[s]) != 0) {
            Fail("section " + std::to_string(s) + " prints \"" + printed[s] + "\" for \"" +
                 typed[s] + "\"");
        }
        if (printed[s].size() < typed[s].size() &&
            sheetwright::IsUtf8Continuation(typed[s][printed[s].size()])) {
            Fail("section " + std::to_string(s) + " cut inside a character");
        }
    }
}

// A line break and text, built by appending: g++ 12 warns falsely
// (-Wrestrict) on a literal prepended to a temporary string.
std::string OnNewLine(const std::string& text) {
    return std::string("\n").append(text);
}

void CheckPageTexts(const PageTexts& texts) {
    lxw_workbook* workbook = workbook_new("unwritten.xlsx");
    lxw_worksheet* sheet =
        workbook == nullptr ? nullptr : workbook_add_worksheet(workbook, nullptr);
    if (sheet == nullptr) Fail("no worksheet to set up");
    CheckSpelled(sheetwright::PageHeader(texts),
                 {OnNewLine(AsPrinted(texts.consumer)), AsPrinted(texts.banner),
                  OnNewLine(AsPrinted(texts.caption))},
                 sheet);
    CheckSpelled(sheetwright::PageFooter(texts),
                 {"{date} {time}", OnNewLine(AsPrinted(texts.banner)), AsPrinted(texts.producer)},
                 sheet);
    lxw_workbook_free(workbook);  // never closed: nothing is written
}

bool Inside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_normal().lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// A document published into the folder found appears once, under its name.
void CheckPublishing(const std::string& caption) {
    std::string folder;
    const Status found = sheetwright::DocumentsSubfolder("Talvera", folder);
    if (found.Failed()) {
        if (found.Number != 75 || HoldsControlByte(found.Description)) {
            Fail("folder refused with " + std::to_string(found.Number) + " " + found.Description);
        }
        return;
    }
    std::string published;
    {
        sheetwright::PartialDocument document(folder, caption, "pdf");
        if (document.Created().Failed()) return;  // a folder of another's files, say
        if (document.Write("%PDF").Failed() || document.Publish(published).Failed()) return;
    }
    const std::string name = fs::path(published).filename().string();
    if (fs::path(published).parent_path() != fs::path(folder) ||
        name.rfind(sheetwright::FileNameStem(caption) + " ", 0) != 0 ||
        !fs::is_regular_file(published)) {
        Fail("published as " + published);
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != name) Fail("left " + entry.path().string());
    }
    std::error_code ignored;
    fs::remove(published, ignored);
}

void CheckDocumentsFolder(const std::string& userDirs, bool ownConfig, const std::string& caption) {
    const fs::path desktop = ScratchDirectory() / "desktop";
    fs::remove_all(desktop);
    const fs::path home = desktop / "home";
    const fs::path config = ownConfig ? desktop / "config" : home / ".config";
    fs::create_directories(home);  // a home that does not exist is none
    fs::create_directories(config);
    const fs::path temporary = desktop / "tmp";
    fs::create_directories(temporary);
    WriteFile(config / "user-dirs.dirs", reinterpret_cast<const std::uint8_t*>(userDirs.data()),
              userDirs.size());
    const ScopedVariable documents("XDG_DOCUMENTS_DIR", nullptr);
    const ScopedVariable configHome("XDG_CONFIG_HOME", ownConfig ? config.c_str() : nullptr);
    const ScopedVariable homeVariable("HOME", home.c_str());
    const ScopedVariable temp("TMPDIR", temporary.c_str());

    fs::path found;
    const Status status =
        sheetwright::DocumentsFolder(sheetwright::CurrentDesktopEnvironment(), found);
    if (status.Failed()) {
        if (status.Number != 75 || HoldsControlByte(status.Description)) {
            Fail("lookup refused with " + std::to_string(status.Number) + " " + status.Description);
        }
        return;
    }
    if (HoldsControlByte(found.string()))
        Fail("a folder with a control character: " + found.string());
    // Folders are made only inside the scratch folder.
    if (Inside(found, desktop)) {
        CheckPublishing(caption);
    }
}

std::vector<std::string> Pieces(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == kSeparator && pieces.size() < 5) {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(static_cast<char>(data[i]));
        }
    }
    pieces.resize(5);
    return pieces;
}

}  // namespace

int PageTextsAndDocuments(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> pieces = Pieces(data, size);
    CheckPageTexts({pieces[0], pieces[1], pieces[2], pieces[3]});
    CheckDocumentsFolder(pieces[4], size % 2 == 1, pieces[2]);
    return 0;
}

}  // namespace orvan_fuzz
