// The sample parametric models: a twin-engine rotorcraft authored from
// textbook rotor formulas and a single-engine variant (another power model
// and fuel-flow model, shorter lists), their powers in per cent of one
// engine's rated power; and, for the tests' model directory only, two small
// models under the ids that open with defaults of their own (the other
// configuration layout). Each is a ".apx" model file, its ".xpt" data and
// ".cfg" configuration, and the four table files discovery asks for. Each
// mode lists the outputs its aircraft computes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "modelkit/model_description.h"
#include "paramkit/rotor_fit.h"
#include "paramkit/xpt_description.h"

namespace sample_models {

inline constexpr std::int16_t kTwinRotorcraftId = 150;
inline constexpr std::int16_t kSingleRotorcraftId = 151;
inline constexpr std::int16_t kLightDefaultsId = 101;  // opens with the light-model defaults
inline constexpr std::int16_t kHeavyDefaultsId = 105;  // opens with the heavy-model defaults

// Mode ids of the parametric model.
inline constexpr std::int16_t kHoverTakeoffMode = 5048;
inline constexpr std::int16_t kHoverLandingMode = 6007;
inline constexpr std::int16_t kCruiseMode3158 = 3158;
inline constexpr std::int16_t kCruiseMode7176 = 7176;
inline constexpr std::int16_t kCruiseTableMode = 7023;
inline constexpr std::int16_t kHoverTableMode = 7024;

struct ParametricSample {
    modelkit::Model model;
    paramkit::XptData xpt;
    paramkit::CfgData cfg;
    paramkit::RotorCoefficients rotor;  // what the fitted series stand for
};

ParametricSample twin_rotorcraft();
ParametricSample single_rotorcraft();
// The sample as the engine's tests want it: every result requested and
// every output the engine writes listed (those the sample leaves out under
// plain names), so that what the engine does with them shows.
ParametricSample listing_every_output(ParametricSample sample);
// The rotorcraft of the sample model directory.
std::vector<ParametricSample> parametric_samples();
// The models that exist to exercise the opening defaults: not aircraft a user
// would pick, so they go into the tests' model directory.
std::vector<ParametricSample> defaults_models();

// The file names: <prefix>.apx, .xpt, .cfg and the four table files.
std::vector<std::string> parametric_file_names(const ParametricSample& sample);
// Writes the sample's seven files into the directory (created when missing).
void write_parametric_sample(const ParametricSample& sample, const std::filesystem::path& directory);
void write_parametric_samples(const std::filesystem::path& directory);
void write_defaults_models(const std::filesystem::path& directory);

}  // namespace sample_models
