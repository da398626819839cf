/*
 * Sums seconds and calls for each pair of type and hook or pass name, then prints them as
 * per-frame averages. Behaviours and systems keep separate maps, and a table's shares are of its
 * own sum. Type names are demangled only when printing, not while recording.
 */
#include "platform/engine/frame_profile.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <cxxabi.h>
#include <fmt/format.h>

namespace platform {

namespace {

// The class name without its namespaces, as Behaviour::TypeName gives it.
std::string ShortName(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace

void FrameProfile::AddBehaviour(std::type_index type, const char* what, double seconds) {
    // A new key starts from zero. The key holds `what` as a std::string, so equal names at
    // different addresses share one total.
    Total& total = behaviours_[{type, what}];
    total.seconds += seconds;
    ++total.calls;
}

void FrameProfile::AddSystem(std::type_index type, const char* what, double seconds) {
    Total& total = systems_[{type, what}];
    total.seconds += seconds;
    ++total.calls;
}

void FrameProfile::Print(std::ostream& out, std::size_t top) const {
    out << fmt::format("Profile: {} frames, real time per frame\n", frames_);
    PrintTable(out, "behaviours", behaviours_, top);
    PrintTable(out, "systems", systems_, top);
}

void FrameProfile::PrintTable(std::ostream& out, const char* title,
                              const std::map<Key, Total>& totals, std::size_t top) const {
    std::vector<std::pair<std::string, Total>> rows;
    double all = 0.0;
    for (const auto& [key, total] : totals) {
        rows.emplace_back(ShortName(key.first) + "." + key.second, total);
        // Taken over all rows, so the shares and the closing "all" line include rows that `top`
        // cuts off.
        all += total.seconds;
    }
    // Largest first; equal times by name, so that the order does not depend on addresses.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.second.seconds != b.second.seconds ? a.second.seconds > b.second.seconds
                                                    : a.first < b.first;
    });
    // With no frames counted the divisor is 1, which avoids dividing by zero. For example, 0.03 s
    // over 60 frames prints as 500.00 us/frame.
    const double frames = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    out << fmt::format("  {:<48} {:>10} {:>8} {:>12}\n", title, "us/frame", "share", "calls/frame");
    for (std::size_t i = 0; i < rows.size() && i < top; ++i) {
        const auto& [name, total] = rows[i];
        out << fmt::format("  {:<48} {:>10.2f} {:>7.1f}% {:>12.2f}\n", name,
                           total.seconds / frames * 1e6,
                           all > 0.0 ? total.seconds / all * 100.0 : 0.0,
                           static_cast<double>(total.calls) / frames);
    }
    out << fmt::format("  {:<48} {:>10.2f}\n", "all", all / frames * 1e6);
}

}  // namespace platform
