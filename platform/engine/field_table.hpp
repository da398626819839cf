#pragma once
// The public fields a behaviour registers to be read by name, each as text (see field_text.hpp).
// An entry points into its behaviour, so a table lives and dies with the behaviour that holds it.

#include <string>
#include <vector>

#include "platform/engine/field_text.hpp"

namespace platform {

class FieldTable {
  public:
    struct Entry {
        std::string name;
        const void* address;
        std::string (*read)(const void* address);

        std::string Text() const { return read(address); }
    };

    // A second field of the same name replaces the first, in its place.
    template <class T>
    void Add(std::string name, const T* field) {
        Add(Entry{std::move(name), field, &ReadAs<T>});
    }
    // In the order registered.
    const std::vector<Entry>& Entries() const { return entries_; }

  private:
    template <class T>
    static std::string ReadAs(const void* address) {
        return FieldText(*static_cast<const T*>(address));
    }
    void Add(Entry entry);

    std::vector<Entry> entries_;
};

}  // namespace platform
