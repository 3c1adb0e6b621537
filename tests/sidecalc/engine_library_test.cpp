/*
 * Checks how the engine library is located, loaded and called. An EngineLibrary takes a path and
 * loads nothing until a calculator is called, so a bad library shows up as EngineUnavailable from
 * that call. The path itself comes from EngineLibraryPath, tested on its own.
 */
#include "engine_library.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "common/temp_path.h"

namespace {

using namespace sidecalc;

TEST(EngineLibrary, BindsTheCalculatorsByNameAtTheirFirstCall) {
    EngineLibrary engine(SIDECALC_ENGINE_LIBRARY);
    EXPECT_NEAR(engine.NauticalToStatuteMiles(1), 1.15077945054, 1e-15);
    EXPECT_NEAR(engine.StatuteToNauticalMiles(1.15077945054), 1, 1e-15);
    EXPECT_NEAR(engine.DensityRatio(0, 15), 1, 1e-12);
}

TEST(EngineLibrary, MissingLibraryIsReportedAtTheFirstCallWithTheLoadersText) {
    // Built outside the try block, so a constructor that threw would fail the test.
    EngineLibrary engine("/nonexistent/liborvan32.so");  // nothing is bound yet
    try {
        engine.DensityRatio(0, 15);
        FAIL() << "no failure";
    } catch (const EngineUnavailable& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/liborvan32.so"), std::string::npos)
            << e.what();
    }
}

TEST(EngineLibrary, MissingEntryPointIsReportedByName) {
    EngineLibrary engine(SIDECALC_OTHER_LIBRARY);
    try {
        engine.DensityAltitude(0, 5);
        FAIL() << "no failure";
    } catch (const EngineUnavailable& e) {
        EXPECT_NE(std::string(e.what()).find("ORVAN_calc_density_alt"), std::string::npos)
            << e.what();
    }
}

TEST(EngineLibrary, IsLookedForInTheProgramsFolderFirst) {
    const std::filesystem::path folder = test_support::unique_temp_path("program", "");
    std::filesystem::create_directories(folder);
    // While the folder is empty the bare file name comes back, without a directory.
    EXPECT_EQ(EngineLibraryPath(folder.string()), "liborvan32.so");
    // One byte is enough, since the path is only compared and never loaded.
    std::ofstream(folder / "liborvan32.so").put('x');
    EXPECT_EQ(EngineLibraryPath(folder.string()), (folder / "liborvan32.so").string());
    std::filesystem::remove_all(folder);
}

}  // namespace
