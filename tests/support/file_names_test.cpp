/*
 * Exercises the file name helpers and the small wrappers around stdio. The string routines run
 * from tables of inputs and expected results, several of them in heap buffers of exactly the
 * stated size so that a memory checker sees a write too far. The extension setter is tested in a
 * buffer form and a string form, which have to agree. Open, exists and close work on a real
 * scratch file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/file_names.h"

#include "common/temp_path.h"

namespace {

struct SetExtensionCase {
    const char* name;
    const char* extension;
    const char* expected;
};

// Runs FIL_set_extension in a buffer of exactly capacity bytes, so that any
// write past it is an AddressSanitizer finding.
std::string set_extension_in(const char* name, std::size_t capacity, const char* extension,
                             bool* accepted) {
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::strncpy(buffer.get(), name, capacity);
    // strncpy leaves no terminator when the name fills the buffer, so the last byte is set by
    // hand. This needs a capacity of at least 1.
    buffer[capacity - 1] = '\0';
    *accepted = FIL_set_extension(buffer.get(), capacity, extension);
    return buffer.get();
}

std::filesystem::path scratch_file(const char* tag) {
    return test_support::unique_temp_path(std::string("file_names_test_") + tag, "");
}

}  // namespace

// Blanks around the name are trimmed, the extension is replaced or appended, and the result is
// padded with blanks to the length the name came in with. The 13 characters of "  model.fpx  "
// become model.pyf and four blanks. A longer result, such as model.fpu from model, is kept whole.
TEST(FileNames, SetExtensionReplacesOrAppendsAndPadsToTheEntryLength) {
    const SetExtensionCase cases[] = {
        {"model.fpx", ".fpu", "model.fpu"},
        {"a.b.longname", ".x", "a.b.longname.x"},  // last dot before the last four characters
        {"model     ", ".fpu", "model.fpu "},      // padded back to 10
        {"  model.fpx  ", ".pyf", "model.pyf    "},
        {"model", ".fpu", "model.fpu"},
        {"abc.de", ".fpu", "abc.fpu"},       // dot inside the last four
        {"abcd.efgh", ".x", "abcd.efgh.x"},  // dot just before the last four
        {"a.b", ".fpu", "a.fpu"},
        {".profile", ".x", ".profile.x"},  // a dot at index 0 is no extension
        {"model.", ".fpu", "model.fpu"},
        {"", ".fpu", ".fpu"},
        {"    ", ".fpu", ".fpu"},
        {"model.fpx", "", "model    "},  // still padded to the entry length
        {"a_name_well_beyond_sixty_characters_which_once_was_the_limit_x.fpx", ".fpu",
         "a_name_well_beyond_sixty_characters_which_once_was_the_limit_x.fpu"},
    };
    for (const auto& c : cases) {
        bool accepted = false;
        // Room for the longer of input and result plus the terminator, and not a byte more: model
        // to model.fpu gets 10.
        const std::size_t capacity = std::max(std::strlen(c.name), std::strlen(c.expected)) + 1;
        EXPECT_EQ(set_extension_in(c.name, capacity, c.extension, &accepted), c.expected)
            << '"' << c.name << "\" " << c.extension;
        EXPECT_TRUE(accepted) << c.name;
        EXPECT_EQ(orvan::set_extension(c.name, c.extension), c.expected) << c.name;
    }
}

// Refusal is all or nothing: the name stays as it was instead of being cut. Nine characters plus
// the terminator make 10 the smallest capacity that works.
TEST(FileNames, SetExtensionRefusesWhenTheResultDoesNotFit) {
    bool accepted = true;
    EXPECT_EQ(set_extension_in("model", 9, ".fpu", &accepted), "model");  // needs 10 bytes
    EXPECT_FALSE(accepted);
    EXPECT_EQ(set_extension_in("model", 10, ".fpu", &accepted), "model.fpu");
    EXPECT_TRUE(accepted);
}

TEST(FileNames, SetExtensionRefusesUnterminatedAndNullArguments) {
    // There is no zero within the capacity of 4, so the call has to refuse without looking further
    // and leave the bytes alone.
    char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_FALSE(FIL_set_extension(unterminated, sizeof unterminated, ".x"));
    EXPECT_EQ(std::string(unterminated, 4), "abcd");
    char name[16] = "model";
    EXPECT_FALSE(FIL_set_extension(nullptr, 16, ".x"));
    EXPECT_FALSE(FIL_set_extension(name, sizeof name, nullptr));
    EXPECT_STREQ(name, "model");
}

// The count returned includes the terminator, so the 7 characters of abc.fpu give 8. Pattern and
// name advance together: in x?y the question mark takes b, the second letter of ab, and the star
// in ab* copies xyz from index 2.
TEST(FileNames, MergeWildcardFillsPatternFromName) {
    const struct {
        const char* pattern;
        const char* name;
        std::int16_t n;
        const char* expected;
        std::int16_t count;
    } cases[] = {
        {"???.fpu", "abcdef", 80, "abc.fpu", 8},
        {"*.fpu", "abcdef", 80, "abcdef", 7},  // the star ends the pattern
        {"x?y", "ab", 80, "xby", 4},           // a question mark takes the same position
        {"ab*", "xyz", 80, "abz", 4},          // the rest of the name from the star's position
        {"??????", "ab", 80, "ab", 3},         // the name's end ends the output
        {"a?c??", "a", 80, "a", 2},            // ... also well past it
        {"abc*", "ab", 80, "abc", 4},          // a star past the name's end adds nothing
        {"", "abc", 80, "", 1},
        {"*", "abcdef", 4, "abc", 4},  // cut: n characters without a terminator
        {"*", "abc", 4, "abc", 4},     // just fits
        {"abcd", "", 2, "a", 2},
        {"abc", "", 1, "", 1},
    };
    for (const auto& c : cases) {
        // Exactly n bytes: with n = 4, three characters and the terminator are all that fits.
        std::unique_ptr<char[]> output(new char[static_cast<std::size_t>(c.n)]);
        EXPECT_EQ(FIL_merge_wildcard(output.get(), c.pattern, c.name, c.n), c.count)
            << c.pattern << " " << c.name;
        EXPECT_STREQ(output.get(), c.expected) << c.pattern << " " << c.name;
    }
}

TEST(FileNames, MergeWildcardWritesNothingWithoutRoom) {
    // With n at zero or below not even a terminator may be stored, so the old text has to survive.
    char output[4] = "xyz";
    EXPECT_EQ(FIL_merge_wildcard(output, "*", "abc", 0), 0);
    EXPECT_EQ(FIL_merge_wildcard(output, "*", "abc", -5), 0);
    EXPECT_STREQ(output, "xyz");
}

TEST(FileNames, GetExtensionSplitsPathIntoParts) {
    const struct {
        const char* path;
        const char* directory;
        const char* base_name;
        const char* extension;
    } cases[] = {
        {"/data/models/Model.FPX", "/data/models/", "Model", ".fpx"},
        {"rel/dir/a.b.c", "rel/dir/", "a.b", ".c"},
        {"noext", "", "noext", ""},
        {".profile", "", ".profile", ""},  // a leading dot names a hidden file
        {"dir/", "dir/", "", ""},
        {"name.TXT  ", "", "name", ".txt"},  // the extension is trimmed and lower-cased
        {"name.", "", "name", "."},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        // drive starts as a question mark, so that finding it empty proves it was written.
        char drive[8] = "?", directory[64], base_name[64], extension[16];
        FIL_get_extension(c.path, drive, sizeof drive, directory, sizeof directory, base_name,
                          sizeof base_name, extension, sizeof extension);
        EXPECT_STREQ(drive, "") << c.path;
        EXPECT_STREQ(directory, c.directory) << c.path;
        EXPECT_STREQ(base_name, c.base_name) << c.path;
        EXPECT_STREQ(extension, c.extension) << c.path;
    }
}

// Each size includes the terminator, so 5 bytes keep the four characters /lon. A part that is not
// wanted can be passed as a null pointer with size 0, as drive is here.
TEST(FileNames, GetExtensionCutsEachPartToItsBuffer) {
    char directory[5], base_name[3], extension[2];
    FIL_get_extension("/long/dir/basename.ext", nullptr, 0, directory, sizeof directory, base_name,
                      sizeof base_name, extension, sizeof extension);
    EXPECT_STREQ(directory, "/lon");
    EXPECT_STREQ(base_name, "ba");
    EXPECT_STREQ(extension, ".");
}

TEST(FileNames, OpenExistsAndCloseWorkOnRealFiles) {
    const auto path = scratch_file("open");
    std::FILE* out = FIL_open(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::fputs("PX", out), 1);
    // Closing flushes the two bytes; until then a second stream could find the file empty.
    FIL_close(out);

    EXPECT_TRUE(FIL_exists(path.c_str()));
    std::FILE* in = FIL_open(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    char text[3] = {};
    EXPECT_EQ(std::fread(text, 1, 2, in), 2u);
    EXPECT_STREQ(text, "PX");
    FIL_close(in);

    std::filesystem::remove(path);
    EXPECT_FALSE(FIL_exists(path.c_str()));
    EXPECT_EQ(FIL_open(path.c_str(), "rb"), nullptr);
    // A failed open returns null, and handing that to FIL_close must not crash.
    FIL_close(nullptr);
}

TEST(FileNames, DiskExistsSaysItIsUnsupported) {
    testing::internal::CaptureStdout();
    const bool exists = FIL_disk_exists("c:");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "FIL_disk_exists is NOT supported for this operating system");
    EXPECT_FALSE(exists);
}
