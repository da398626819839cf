#pragma once
// Operations registered by name on a behaviour. One registry serves scheduled operations, bound
// events configured in scenes, animation events and the console's `call`.

#include <charconv>
#include <cmath>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

using OperationArgs = std::span<const std::string>;
using Operation = std::function<void(OperationArgs)>;

// Thrown when arguments do not fit an operation; callers report it, the operation does not run.
class BadOperationArgs : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

namespace detail {

// By value whatever the parameter's form, so that a `const int&` parameter binds to a live value.
template <class T, class U = std::remove_cvref_t<T>>
U ParseArg(const std::string& text) {
    if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
        return text;
    } else if constexpr (std::is_same_v<U, bool>) {
        if (text == "true" || text == "1" || text == "on")
            return true;
        if (text == "false" || text == "0" || text == "off")
            return false;
        throw BadOperationArgs("expected true or false, got '" + text + "'");
    } else if constexpr (std::is_integral_v<U> || std::is_floating_point_v<U>) {
        U value{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size())
            throw BadOperationArgs("expected a number, got '" + text + "'");
        if constexpr (std::is_floating_point_v<U>) {
            // "nan" and "inf" parse, but no operation wants them from outside.
            if (!std::isfinite(value))
                throw BadOperationArgs("expected a finite number, got '" + text + "'");
        }
        return value;
    } else if constexpr (std::is_enum_v<U>) {
        return static_cast<U>(ParseArg<std::underlying_type_t<U>>(text));
    } else {
        static_assert(sizeof(U) == 0, "operation argument type not supported by name");
    }
}

// The word `ops` shows for a parameter of type T: int, number, bool, text, or an enumeration's
// own name (written as its number).
std::string EnumName(const std::type_info& type);
template <class T, class U = std::remove_cvref_t<T>>
std::string ParameterWord() {
    if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>)
        return "text";
    else if constexpr (std::is_same_v<U, bool>)
        return "bool";
    else if constexpr (std::is_integral_v<U>)
        return "int";
    else if constexpr (std::is_floating_point_v<U>)
        return "number";
    else if constexpr (std::is_enum_v<U>)
        return EnumName(typeid(U));
    else
        static_assert(sizeof(U) == 0, "operation argument type not supported by name");
}

template <class Object, class... Params, std::size_t... I>
void CallWithArgs(Object* self, void (Object::*method)(Params...),
                  [[maybe_unused]] OperationArgs args, std::index_sequence<I...>) {
    (self->*method)(ParseArg<Params>(args[I])...);
}

}  // namespace detail

// Wraps a member function taking plain parameters (numbers, bool, text, enums) so that it can be
// called with text arguments: integers and decimal numbers in plain notation (no leading '+', no
// spaces, no hex; decimals must be finite), bool as true/false, 1/0 or on/off, enums by their
// number. Throws BadOperationArgs, before calling, when the count or a value does not fit.
template <class Object, class... Params>
Operation BindOperation(Object* self, void (Object::*method)(Params...)) {
    return [self, method](OperationArgs args) {
        if (args.size() != sizeof...(Params))
            throw BadOperationArgs("expected " + std::to_string(sizeof...(Params)) +
                                   " argument(s), got " + std::to_string(args.size()));
        detail::CallWithArgs(self, method, args, std::index_sequence_for<Params...>{});
    };
}

// The parameter words of a member function bound by BindOperation, in order.
template <class Object, class... Params>
std::vector<std::string> ParameterWords(void (Object::*)(Params...)) {
    return {detail::ParameterWord<Params>()...};
}

// An operation's arguments as a reader sees them: one word a parameter ("int", "number",
// "bool", "text", an enumeration's name, or a form of its own such as "[BannerAdTypes]").
// An operation registered as a bare function leaves `described` false: it did not say.
struct OperationParameters {
    bool described = false;
    std::vector<std::string> words;

    static OperationParameters Of(std::vector<std::string> words) {
        return {true, std::move(words)};
    }
};

class OperationTable {
  public:
    struct Entry {
        std::string name;
        Operation operation;
        OperationParameters parameters;
    };

    // A second operation of the same name replaces the first, in its place.
    void Add(std::string name, Operation operation, OperationParameters parameters = {});
    const Operation* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    // In the order added.
    const std::vector<Entry>& Entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

}  // namespace platform
