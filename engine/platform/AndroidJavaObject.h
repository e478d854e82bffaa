#pragma once

#include "engine/core/Errors.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

struct JavaInstance;
class AndroidJavaObject;

/// A value crossing the bridge: nothing (void or null), a boolean, an int, a long, a string, a long array,
/// or an object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string,
                               std::vector<std::int64_t>, std::shared_ptr<JavaInstance>>;
/// The arguments of one call across the bridge, which the caller keeps alive for the call.
using JavaArgs = std::span<const JavaValue>;

/// An error raised on the Android side of the bridge (missing class, method or field, wrong arguments).
class AndroidJavaException : public Error {
public:
    using Error::Error;
};

/// An object on the Android side: its class and its fields. Android objects are shared references, so
/// every wrapper of the same object sees the same instance.
struct JavaInstance : std::enable_shared_from_this<JavaInstance> {
    std::string className;
    std::map<std::string, JavaValue> fields;
};

/// Wrapper of an Android object reference; a default-made wrapper is null.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    /// Creates a new object of `className` through its constructor.
    explicit AndroidJavaObject(const std::string& className, std::vector<JavaValue> args = {});
    /// Wraps an existing object (null when `instance` is null).
    explicit AndroidJavaObject(std::shared_ptr<JavaInstance> instance) : instance(std::move(instance)) {}
    virtual ~AndroidJavaObject() = default;

    bool IsNull() const { return instance == nullptr; }
    /// Name of the object's class (for a class wrapper, the class itself).
    const std::string& ClassName() const {
        return className.empty() && instance ? instance->className : className;
    }
    const std::shared_ptr<JavaInstance>& Instance() const { return instance; }

    /// Calls an instance method; R is void, bool, int32_t, int64_t, std::string or AndroidJavaObject.
    template <typename R = void, typename... Args> R Call(const std::string& method, Args&&... args) const {
        return Convert<R>(Invoke(false, method, {ToJava(std::forward<Args>(args))...}));
    }
    /// Calls a static method of the object's class.
    template <typename R = void, typename... Args>
    R CallStatic(const std::string& method, Args&&... args) const {
        return Convert<R>(Invoke(true, method, {ToJava(std::forward<Args>(args))...}));
    }
    /// Reads a static field of the object's class.
    template <typename R> R GetStatic(const std::string& field) const {
        return Convert<R>(ReadStatic(field));
    }

    /// A bridge value from a C++ value.
    static JavaValue ToJava(const char* text) { return std::string(text); }
    static JavaValue ToJava(std::string text) { return text; }
    static JavaValue ToJava(bool value) { return value; }
    static JavaValue ToJava(std::int32_t value) { return value; }
    static JavaValue ToJava(std::int64_t value) { return value; }
    // The integer type std::int64_t is not (long long on 64-bit Linux, long where int64_t is long long).
    static JavaValue
    ToJava(std::conditional_t<std::is_same_v<std::int64_t, long long>, long, long long> value) {
        return static_cast<std::int64_t>(value);
    }
    static JavaValue ToJava(std::vector<std::int64_t> values) { return values; }
    static JavaValue ToJava(const AndroidJavaObject& object) { return object.instance; }
    static JavaValue ToJava(JavaValue value) { return value; }

    /// A C++ value from a bridge value; a value of another kind is an `AndroidJavaException`.
    template <typename R> static R Convert(const JavaValue& value);

protected:
    /// Class wrappers name their class without holding an instance.
    struct ClassTag {};
    AndroidJavaObject(ClassTag, std::string className) : className(std::move(className)) {}

private:
    // The arguments stay in the caller's braced list: a call builds no vector.
    JavaValue Invoke(bool isStatic, const std::string& method, std::initializer_list<JavaValue> args) const;
    JavaValue ReadStatic(const std::string& field) const;

    std::string className;
    std::shared_ptr<JavaInstance> instance;
};

/// Wrapper of an Android class, for its static fields and methods.
class AndroidJavaClass : public AndroidJavaObject {
public:
    /// Fails with `AndroidJavaException` when no such class exists.
    explicit AndroidJavaClass(const std::string& className);
};

template <typename R> R AndroidJavaObject::Convert(const JavaValue& value) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, AndroidJavaObject>) {
        if (std::holds_alternative<std::monostate>(value)) {
            return AndroidJavaObject();
        }
        if (const auto* object = std::get_if<std::shared_ptr<JavaInstance>>(&value)) {
            return AndroidJavaObject(*object);
        }
        throw AndroidJavaException("The Android side returned a value where an object was expected");
    } else if constexpr (std::is_same_v<R, std::int64_t>) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            return *number;
        }
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            return *number;
        }
        throw AndroidJavaException("The Android side returned no long where one was expected");
    } else {
        if (const auto* result = std::get_if<R>(&value)) {
            return *result;
        }
        throw AndroidJavaException("The Android side returned a value of another type than expected");
    }
}

} // namespace engine
