#pragma once
// The smallest world a test needs: an engine stepped on its virtual clock, a capture of its log,
// and a shared list of events for recording behaviours (see recording_behaviour.hpp).

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "tests/support/recording_behaviour.hpp"

namespace testing_support {

class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture();

    // Frames of the engine's frame time until `seconds` of real time have passed.
    void Run(double seconds) { engine.RunFor(seconds); }
    void Frames(int n) { engine.RunFrames(n); }

    // A new object (under `parent`, if any) with a recording behaviour labelled `label`.
    RecordingBehaviour& MakeRecorder(std::string_view label, platform::SceneObject* parent = nullptr);
    // A recording behaviour labelled like its object, added to `object`.
    RecordingBehaviour& RecorderOn(platform::SceneObject& object);

    // Whether any line at `level` contains `part`.
    bool Logged(platform::LogLevel level, std::string_view part) const;
    std::size_t Errors() const { return log->Texts(platform::LogLevel::Error).size(); }

    // Declared before the engine: teardown hooks still record into it.
    EventLog events;
    platform::Engine engine;
    std::shared_ptr<platform::CapturingLogSink> log;
};

}  // namespace testing_support
