/*
 * Starts the log capture and supplies shortcuts for placing recorders and searching the captured
 * lines.
 */
#include "tests/support/engine_fixture.hpp"

#include <algorithm>

namespace testing_support {

EngineFixture::EngineFixture() : log(std::make_shared<platform::CapturingLogSink>()) {
    engine.GetLog().AddSink(log);
}

RecordingBehaviour& EngineFixture::MakeRecorder(std::string_view label, platform::SceneObject* parent) {
    return engine.CreateObject(std::string(label), parent)
        .AddBehaviour<RecordingBehaviour>(events, std::string(label));
}

// The label is the object's name at this moment; the recorder keeps its own copy, so renaming the
// object later leaves it unchanged.
RecordingBehaviour& EngineFixture::RecorderOn(platform::SceneObject& object) {
    return object.AddBehaviour<RecordingBehaviour>(events, object.Name());
}

// A case-sensitive substring match; an empty `part` matches whenever the level has a line.
bool EngineFixture::Logged(platform::LogLevel level, std::string_view part) const {
    const auto lines = log->Texts(level);
    return std::any_of(lines.begin(), lines.end(), [part](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

}  // namespace testing_support
