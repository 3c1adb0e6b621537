// The test plug-in's call log: a temporary file named in the environment for
// as long as the object lives, so a test can count the plug-in's loads,
// unloads, opens, closes and calculations and see the inputs of each.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

class PluginCallLog {
  public:
    PluginCallLog() {
        char pattern[] = "/tmp/orvan_plugin_log_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) throw std::runtime_error("no temporary log file");
        close(fd);
        path_ = pattern;
        setenv(kVariable, path_.c_str(), 1);
    }
    ~PluginCallLog() {
        unsetenv(kVariable);
        std::remove(path_.c_str());
    }
    PluginCallLog(const PluginCallLog&) = delete;
    PluginCallLog& operator=(const PluginCallLog&) = delete;

    std::vector<std::string> lines() const {
        std::ifstream in(path_);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }

    // The number of calls of one kind ("load", "unload", "info", "open",
    // "close", "calc").
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& line : lines()) {
            if (line == call || line.rfind(call + " ", 0) == 0) ++n;
        }
        return n;
    }

    // The input values of every calculation, in call order.
    std::vector<std::vector<double>> calc_inputs() const {
        std::vector<std::vector<double>> result;
        for (const std::string& line : lines()) {
            if (line.rfind("calc ", 0) != 0) continue;
            std::istringstream in(line);
            in.imbue(std::locale::classic());
            std::string word;
            int mode = 0;
            in >> word >> mode;
            std::vector<double> values;
            for (double value = 0.0; in >> value;) values.push_back(value);
            result.push_back(values);
        }
        return result;
    }

  private:
    static constexpr const char* kVariable = "ORVAN_TEST_PLUGIN_LOG";
    std::string path_;
};

}  // namespace test_support
