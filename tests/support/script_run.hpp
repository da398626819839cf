#pragma once
// A whole run driven by a console script inside the test process: the App with a data folder and
// a trace in a fresh temporary folder, the console with every standard command, and the trace's
// records to read once the script has run. For the tests that link app_lib.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app.hpp"
#include "app/app_config.hpp"
#include "app/console/console.hpp"
#include "app/console/standard_commands.hpp"
#include "platform/engine/engine.hpp"
#include "tests/support/temp_folder.hpp"

namespace testing_support {

class ScriptRun {
  public:
    ScriptRun() {
        app::AppOptions options;
        options.dataDir = folder_ / "data";
        options.traceFile = tracePath_;
        app_ = std::make_unique<app::App>(std::move(options), app::AppConfig(), narrative_);
        console_ = std::make_unique<app::Console>(*app_);
        app::AddStandardCommands(*console_);
    }

    app::App& App() { return *app_; }
    app::Console& Console() { return *console_; }
    platform::Engine& Engine() { return app_->GetEngine(); }
    // Opens the first scene, as a run does; or `scene` alone, without the splash before it.
    void Start() { app_->Start(); }
    void Open(std::string_view scene) { app_->GetEngine().LoadSceneNow(scene); }

    // Runs `script`; the run goes on afterwards, so its state can be looked at. The trace is
    // written out record by record. Returns the exit status.
    int Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        const int status = console_->Run(in, out, errors_, false);
        output_ = out.str();
        return status;
    }

    std::vector<nlohmann::json> TraceRecords() const {
        std::vector<nlohmann::json> records;
        std::ifstream in(tracePath_);
        std::string line;
        while (std::getline(in, line))
            records.push_back(nlohmann::json::parse(line));
        return records;
    }
    const std::string& Output() const { return output_; }
    std::string Errors() const { return errors_.str(); }

  private:
    TempFolder folder_;
    std::filesystem::path tracePath_ = folder_ / "trace.jsonl";
    std::ostringstream narrative_;
    std::ostringstream errors_;
    std::string output_;
    std::unique_ptr<app::App> app_;
    std::unique_ptr<app::Console> console_;
};

}  // namespace testing_support
