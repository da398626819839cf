#include "tests/support/engine_fixture.hpp"

namespace testing_support {

EngineFixture::EngineFixture() : log(std::make_shared<platform::CapturingLogSink>()) {
    engine.GetLog().AddSink(log);
}

}  // namespace testing_support
