#pragma once
// A part of the platform that takes a turn in the frame loop (physics, animation, input, the ad
// SDK's delivery barrier...). Systems are owned by the engine and called on the main thread in
// the order they were added; the phases are described in engine.hpp.

namespace platform {

class Engine;
class SceneObject;
class Behaviour;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;

    // Start of a frame, after the clocks advanced and before the dispatcher is drained.
    virtual void BeforeFrame() {}
    // One fixed step of `seconds`, after every behaviour's OnPhysicsStep.
    virtual void PhysicsStep(double /*seconds*/) {}
    // After routines and scheduled operations: advance animation by the frame's scaled time.
    virtual void Animate(double /*seconds*/) {}
    // After the behaviours' interface pass.
    virtual void InterfacePass() {}
    // Last thing in a frame, after destroys and scene loads.
    virtual void EndFrame() {}
    // A behaviour is about to be freed; drop anything that points at it. Called after its
    // OnDestroy.
    virtual void BehaviourDestroyed(Behaviour& /*behaviour*/) {}
};

}  // namespace platform
