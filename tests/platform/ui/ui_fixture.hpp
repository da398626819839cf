/*
 * Builds the world that UI tests share, then lets them check it through the trace the engine
 * wrote. The constructor adds the UI system and attaches the trace before the test body runs, so
 * objects made by the helpers come after both. MakeButton builds on MakeBox, which needs a parent,
 * such as the object MakeCanvas returns. The record readers open the trace file afresh on each
 * call.
 */
#pragma once
// An engine with a UiSystem on the default phone screen, a trace in a temporary file, and helpers
// that build widgets the way a scene would.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/trace_writer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/ui/widget.hpp"
#include "tests/support/engine_fixture.hpp"

namespace ui_testing {

class UiFixture : public testing_support::EngineFixture {
  protected:
    UiFixture() : ui(engine.AddSystem<platform::UiSystem>(engine)) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests carry slashes in their names, which would read as directories in the
        // path: "Sizes/Fit/0" must become "Sizes_Fit_0".
        for (char& c : name)
            if (c == '/')
                c = '_';
        tracePath = std::filesystem::path(::testing::TempDir()) / (name + ".trace.jsonl");
        engine.SetTrace(std::make_shared<platform::TraceWriter>(tracePath.string()));
    }
    ~UiFixture() override {
        // Detach the writer first, so that the engine no longer holds it when its file is removed.
        engine.SetTrace(nullptr);
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove(tracePath, ignored);
    }

    // The trace records of `kind`, in order.
    std::vector<nlohmann::json> Records(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) {
            auto record = nlohmann::json::parse(line);
            // A record without this key gains a null here, which equals no string, so it is left
            // out.
            if (record["kind"] == kind)
                out.push_back(std::move(record));
        }
        return out;
    }
    std::vector<nlohmann::json> AllRecords() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));
        return out;
    }

    platform::SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        auto& object = engine.CreateObject(name);
        object.AddBehaviour<platform::Canvas>().sortOrder = sortOrder;
        return object;
    }
    // A fixed-size widget anchored at the bottom-left corner of its parent, so that `position` is
    // its bottom-left corner in the parent's rectangle.
    platform::SceneObject& MakeBox(const std::string& name, platform::SceneObject& parent,
                                   glm::vec2 position, glm::vec2 size) {
        auto& object = engine.CreateObject(name, &parent);
        auto& widget = object.AddBehaviour<platform::Widget>();
        widget.Place({0.0f, 0.0f}, position, size);
        return object;
    }
    platform::Button& MakeButton(const std::string& name, platform::SceneObject& parent,
                                 glm::vec2 position = {0.0f, 0.0f},
                                 glm::vec2 size = {100.0f, 100.0f}) {
        auto& object = MakeBox(name, parent, position, size);
        // The image supplies what is drawn; the button's colours tint it.
        object.AddBehaviour<platform::Image>();
        return object.AddBehaviour<platform::Button>();
    }

    platform::UiSystem& ui;
    std::filesystem::path tracePath;
};

}  // namespace ui_testing
