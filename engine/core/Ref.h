#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <type_traits>

namespace engine {

/// A checked weak handle to a scene object, transform or component: it reads empty once the target
/// is destroyed, instead of dangling. Main thread only.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Attach(target); }
    Ref(T& target) { Attach(&target); }

    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Attach(other.Get());
    }

    Ref(const Ref& other) : block(other.block), pointer(other.pointer) { Retain(); }
    Ref(Ref&& other) noexcept : block(other.block), pointer(other.pointer) {
        other.block = nullptr;
        other.pointer = nullptr;
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Release();
            block = other.block;
            pointer = other.pointer;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            block = other.block;
            pointer = other.pointer;
            other.block = nullptr;
            other.pointer = nullptr;
        }
        return *this;
    }
    ~Ref() { Release(); }

    /// The target, or null once it is destroyed (or when never set).
    T* Get() const { return block != nullptr && block->target != nullptr ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Empties the handle.
    void Reset() {
        Release();
        block = nullptr;
        pointer = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    void Attach(T* target) {
        if (target == nullptr) {
            return;
        }
        block = static_cast<Object*>(target)->AcquireRefBlock();
        pointer = target;
        Retain();
    }
    void Retain() {
        if (block != nullptr) {
            ++block->refs;
        }
    }
    void Release() {
        if (block == nullptr) {
            return;
        }
        // The object frees the block only while no ref holds it, so this is never a use after free;
        // GCC cannot see that through the inlined destructors.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
        if (--block->refs == 0 && block->target == nullptr) {
            delete block;
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }

    RefBlock* block = nullptr;
    T* pointer = nullptr;
};

} // namespace engine
