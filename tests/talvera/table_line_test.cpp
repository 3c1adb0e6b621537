// The data lines of a table run built field by field in one reused buffer
// give the same bytes as the line of separately made value texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/table_file.h"

namespace talvera::testing {
namespace {

TEST(TableDataLineBuilder, GivesTheLineOfTheValueTexts) {
    const std::vector<std::vector<double>> points = {
        {48, -9999.99, 0.5, -1e198, 3.3862943611198906},
        {1e-200, 2.675, -0.0001, 1234.5, 123456789.123456789},
        {-100, 1.7976931348623157e308, 0, 5e-324, 999.99},
    };
    TableDataLineBuilder line;
    for (bool limit : {false, true}) {
        for (const auto& point : points) {
            std::vector<std::string> texts;
            line.start();
            for (double value : point) {
                texts.push_back(TableNumericValueText(value, limit));
                line.add_numeric(value, limit);
            }
            line.add_text("ITEM TEXT");
            texts.push_back("ITEM TEXT");
            EXPECT_EQ(line.finish(), TableDataLine(texts));
        }
    }
}

TEST(TableDataLineBuilder, LimitsDecimalsByEachValuesSize) {
    TableDataLineBuilder line;
    line.start();
    for (double value : {999.99, 1500.0, -0.0001, 2.5}) line.add_numeric(value, true);
    EXPECT_EQ(line.finish(), "\t1000.0\t1500\t-0.0001\t2.5\t\r\n");
}

}  // namespace
}  // namespace talvera::testing
