/*
 * Turns a model description into five files, building each file's bytes completely in memory
 * before the disk is touched. The byte builders write the head and leave the field layout to the
 * record emitters, while the naming functions take table names from the model information and the
 * model file's name from the model itself. write_model joins the two sides, so the names
 * file_names returns are the names the files are written under.
 */
#include "modelkit/model_writer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "modelkit/record_emitter.h"

namespace modelkit {

namespace {

// Which ModelInfo prefix names each table file.
std::size_t prefix_slot(TableFile file) {
    // The slots do not follow the order of TableFile: equations is its first enumerator but takes
    // slot 1, so a cast to an index would exchange the ".pyf" and ".pxf" prefixes.
    switch (file) {
        case TableFile::polyindexes:
            return 0;
        case TableFile::equations:
            return 1;
        case TableFile::indexes:
            return 2;
        case TableFile::limits:
            return 3;
    }
    return 0;
}

std::string trimmed_lower(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Only spaces at the ends go. In "  AB C " first is 2 and the last non-blank is 5, so 4
    // characters are kept and the result is "ab c".
    std::string result = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Emit must append exactly stride bytes, because nothing here realigns the records: with a stride
// of 122, record 2 has to start at 35 + 2 x 122 = 279.
template <typename Record, typename Emit>
void emit_records(ByteEmitter& out, const std::vector<Record>& records, std::size_t stride,
                  Emit emit) {
    out.put_zeros(stride);  // the place of record 0, which no file supplies
    for (const Record& record : records) emit(out, record);
}

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    // One check after close covers all three steps: a failed open or write leaves the stream in a
    // failed state, and close flushes the bytes still buffered.
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

const char* table_extension(TableFile file) {
    switch (file) {
        case TableFile::equations:
            return ".pyf";
        case TableFile::polyindexes:
            return ".pxf";
        case TableFile::indexes:
            return ".pnx";
        case TableFile::limits:
            return ".plm";
    }
    return "";
}

std::string table_file_name(const ModelInfo& info, TableFile file) {
    return trimmed_lower(info.prefixes[prefix_slot(file)]) + table_extension(file);
}

std::string model_file_name(const Model& model) {
    return model.file_name + model.extension;
}

std::vector<std::string> file_names(const Model& model) {
    std::vector<std::string> names{model_file_name(model)};
    for (TableFile file : kTableFiles) names.push_back(table_file_name(model.info, file));
    return names;
}

std::vector<std::uint8_t> model_file_bytes(const Model& model, ByteOrder order) {
    ByteEmitter out(order);
    emit_file_header(out, model.header);
    emit_model_body(out, model);
    return out.bytes();
}

std::vector<std::uint8_t> table_file_bytes(const Tables& tables, TableFile file, ByteOrder order) {
    ByteEmitter out(order);
    emit_file_header(out, tables.header);
    switch (file) {
        case TableFile::equations:
            emit_records(out, tables.equations, kEquationStride, emit_equation);
            break;
        case TableFile::polyindexes:
            emit_records(out, tables.polyindexes, kPolyindexStride, emit_polyindex);
            break;
        case TableFile::indexes:
            emit_records(out, tables.indexes, kIndexStride, emit_index);
            break;
        case TableFile::limits:
            emit_records(out, tables.limits, kLimitStride, emit_limit);
            break;
    }
    return out.bytes();
}

void write_model(const Model& model, const std::filesystem::path& directory, ByteOrder order) {
    std::filesystem::create_directories(directory);
    write_file(directory / model_file_name(model), model_file_bytes(model, order));
    for (TableFile file : kTableFiles) {
        // A refused record throws before its own file is opened, but the files earlier in the
        // order have been written by then.
        write_file(directory / table_file_name(model.info, file),
                   table_file_bytes(model.tables, file, order));
    }
}

}  // namespace modelkit
