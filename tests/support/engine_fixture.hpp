#pragma once
// The smallest world a test needs: an engine stepped on its virtual clock and a capture of its log.

#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();

    // Frames of the engine's frame time until `seconds` of real time have passed.
    void Run(double seconds) { engine.RunFor(seconds); }
    void Frames(int n) { engine.RunFrames(n); }

    platform::Engine engine;
    std::shared_ptr<platform::CapturingLogSink> log;
};

}  // namespace testing_support
