/*
 * Carries out a behaviour's requests by passing them to its scene object and, through that, to the
 * engine, which keeps the routines and scheduled operations; only the enabled flag and the
 * operation table are handled here. GetEngine goes through object_ without a null test, so
 * scheduling, routines, logging and faults need a behaviour that is already attached. Registering
 * an operation touches only book_, which exists from construction, and so works in a constructor.
 */
#include "platform/engine/behaviour.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/engine.hpp"

namespace platform {

Transform& Behaviour::GetTransform() const {
    return object_->GetTransform();
}

Engine& Behaviour::GetEngine() const {
    return object_->GetEngine();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // A behaviour not yet attached just records the flag; there is no engine to tell.
    if (object_)
        object_->GetEngine().ActivityChanged();
    // While the object's batch is open no hook may run yet; EndBatch syncs its behaviours later
    // and reads the flag then.
    if (object_ && !object_->awaitingBatch_ && !destroyed_)
        GetEngine().Sync(*this);
}

bool Behaviour::IsBeingDestroyed() const {
    return destroyRequested_ || destroyed_ || (object_ && object_->IsBeingDestroyed());
}

std::string Behaviour::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "game::Door" gives "Door". If demangling failed, this
    // works on the mangled name.
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

void Behaviour::Schedule(std::string_view name, double seconds) {
    GetEngine().ScheduleFor(*this, name, seconds);
}

void Behaviour::CancelScheduled(std::string_view name) {
    GetEngine().CancelScheduledFor(*this, name);
}

void Behaviour::CancelAllScheduled() {
    GetEngine().CancelScheduledFor(*this, std::nullopt);
}

bool Behaviour::IsScheduled(std::string_view name) const {
    return GetEngine().IsScheduledFor(*this, name);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return GetEngine().StartRoutineFor(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    GetEngine().StopRoutineFor(*this, handle);
}

void Behaviour::StopAllRoutines() {
    GetEngine().StopRoutinesOf(*this);
}

bool Behaviour::Invoke(std::string_view name, OperationArgs args) {
    const Operation* operation = book_->operations.Find(name);
    if (!operation) {
        GetEngine().ReportFault("no operation '" + std::string(name) + "' on " + TypeName() +
                                " of '" + object_->Path() + "'");
        return false;
    }
    (*operation)(args);
    return true;
}

void Behaviour::RegisterOperation(std::string name, Operation operation) {
    book_->operations.Add(std::move(name), std::move(operation));
}

void Behaviour::RegisterOperation(std::string name, std::vector<std::string> parameters,
                                  Operation operation) {
    book_->operations.Add(std::move(name), std::move(operation),
                    OperationParameters::Of(std::move(parameters)));
}

void Behaviour::LogInfo(std::string_view text) const {
    GetEngine().GetLog().Info(text);
}
void Behaviour::LogWarning(std::string_view text) const {
    GetEngine().GetLog().Warning(text);
}
void Behaviour::LogError(std::string_view text) const {
    GetEngine().GetLog().Error(text);
}
void Behaviour::ReportFault(std::string_view text) const {
    GetEngine().ReportFault(text);
}

}  // namespace platform
