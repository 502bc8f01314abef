#pragma once
// A reference to a scene object or component that knows when its target is
// gone. Scene files and scripts hold these instead of raw pointers: a target
// that has been destroyed reads as null at once, and dereferencing a null
// reference throws a Fault, which stops the handler that needed it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fault.hpp"

namespace engine {

template <class T>
class Ref {
public:
    using element_type_tag = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : weak_(p), raw_(p.get()) {}
    template <class U>
    Ref(const Ref<U>& other) : weak_(other.weak()), raw_(other.get()) {}

    // Null when unset, destroyed, or already freed.
    T* get() const {
        if (raw_ == nullptr || weak_.expired() || raw_->destroyed()) return nullptr;
        return raw_;
    }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    const std::weak_ptr<T>& weak() const { return weak_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& checked() const {
        T* p = get();
        if (p == nullptr) throw Fault("reference to a missing object");
        return *p;
    }

    std::weak_ptr<T> weak_;
    T* raw_ = nullptr;
};

// The target of one element of a list of references. A list too short for the
// index is a missing object like a destroyed target: both throw a Fault.
template <class T>
T& element(const std::vector<Ref<T>>& list, std::size_t index) {
    if (index >= list.size())
        throw Fault("no element " + std::to_string(index) + " in a list of " + std::to_string(list.size()));
    return *list[index];
}

}  // namespace engine
