// Step-programmed models written by the model kit and read back as the engine
// opens an aircraft, for the engine's module tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <gtest/gtest.h>

#include "aircraft_list.h"
#include "aircraft_record.h"
#include "model_file.h"
#include "modelkit/model_writer.h"
#include "record_stream.h"
#include "records.h"

namespace test_support {

// The registry's information record of a model described in the kit.
inline orvan::ModelInfo info_from(const modelkit::ModelInfo& described) {
    orvan::ModelInfo info;
    info.title.assign(described.title);
    for (std::size_t i = 0; i < info.prefixes.size(); ++i) {
        info.prefixes[i].assign(described.prefixes[i]);
    }
    for (std::size_t i = 0; i < info.descriptions.size(); ++i) {
        info.descriptions[i].assign(described.descriptions[i]);
    }
    info.value = described.value;
    return info;
}

// Header and body of the model file at path, as an aircraft is opened; the
// record borrows info, which must outlive it.
inline orvan::BodyReadResult read_model_file(const std::filesystem::path& path,
                                             const std::filesystem::path& directory,
                                             const orvan::ModelInfo* info) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return orvan::BodyReadResult{nullptr, orvan::kBodyDamaged, {}, 0.0f};
    const auto header = orvan::read_model_file_header(file);
    if (!header) {
        std::fclose(file);
        return orvan::BodyReadResult{nullptr, orvan::kBodyDamaged, {}, 0.0f};
    }
    orvan::RecordReader reader(file, header->creator);
    orvan::BodyReadResult body =
        orvan::ACFT_read_body(reader, directory, header->version, 's', info);
    std::fclose(file);
    return body;
}

// Writes the model into directory, reads it back and adds it to the aircraft
// list under aircraft_id; info is filled and borrowed by the record.
inline void open_model_aircraft(const modelkit::Model& model,
                                const std::filesystem::path& directory, std::int16_t aircraft_id,
                                orvan::ModelInfo& info) {
    modelkit::write_model(model, directory);
    info = info_from(model.info);
    orvan::BodyReadResult body =
        read_model_file(directory / modelkit::model_file_name(model), directory, &info);
    ASSERT_NE(body.record, nullptr);
    ASSERT_EQ(body.status, 0);
    orvan::AircraftList::instance().add(aircraft_id, std::move(body.record));
}

}  // namespace test_support
