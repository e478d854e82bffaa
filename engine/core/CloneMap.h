#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <concepts>
#include <ranges>
#include <tuple>
#include <unordered_map>

namespace engine {

/// Originals to their clones, for one `Instantiate`; lets a clone point into its own tree.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// A type that lists its references into its template, in a public
/// `auto Refs() { return std::tie(_A, _B); }`. Each entry is a `Ref`, a range of entries (a vector or array
/// of `Ref`s) or a record that lists its own. The types the `Ref`s point at must be complete wherever a
/// clone of the lister is made: include their headers, a declaration does not do.
template <typename T>
concept ListsRefs = requires(T& value) {
    value.Refs();
};

/// The class that declares the member `M`.
template <typename M> struct MemberOwner;
template <typename C, typename M> struct MemberOwner<M C::*> { using Type = C; };

/// `T` declares `Refs` itself, rather than inheriting it from a base that lists its own.
template <typename T>
concept ListsOwnRefs = ListsRefs<T> && std::same_as<typename MemberOwner<decltype(&T::Refs)>::Type, T>;

/// Points `ioRef` at the clone of its target when the target was cloned in the same tree; a reference to
/// anything outside the tree (or to nothing) stays as it is.
template <typename T> void RemapRef(Ref<T>& ioRef, const CloneMap& map) {
    T* target = ioRef.Get();
    if (target == nullptr) {
        return;
    }
    auto found = map.find(static_cast<const Object*>(target));
    if (found != map.end()) {
        ioRef = dynamic_cast<T*>(found->second);
    }
}

/// Remaps each reference a record lists, or each entry of a range.
template <typename T>
requires ListsRefs<T> || std::ranges::range<T>
void RemapRef(T& refs, const CloneMap& map) {
    if constexpr (ListsRefs<T>) {
        std::apply([&map](auto&... ref) { (RemapRef(ref, map), ...); }, refs.Refs());
    } else {
        for (auto& ref : refs) {
            RemapRef(ref, map);
        }
    }
}

} // namespace engine
