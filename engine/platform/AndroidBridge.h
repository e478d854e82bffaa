#pragma once

#include "engine/platform/AndroidJavaObject.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// One class of the desktop's Android object model: constructor, static fields and methods.
struct JavaClassDefinition {
    using Constructor = std::function<void(JavaInstance& self, JavaArgs args)>;
    using Method = std::function<JavaValue(JavaInstance& self, JavaArgs args)>;
    using StaticMethod = std::function<JavaValue(JavaArgs args)>;

    /// Empty: the class cannot be instantiated from the game.
    Constructor constructor;
    std::map<std::string, JavaValue> staticFields;
    std::map<std::string, Method> methods;
    std::map<std::string, StaticMethod> staticMethods;
};

/// The host's bridge to Android objects. On the desktop it is an object model of the few Android classes
/// the game calls: the player class with the running activity, the vibrator (rumbles an open gamepad),
/// intents and the share chooser (its text goes to the clipboard when a window exists). The application
/// registers its own classes with `RegisterClass`; tests can replace any class the same way.
class AndroidBridge {
public:
    /// The host's player class, whose static "currentActivity" is the running activity.
    static constexpr const char* PlayerClassName = "engine.player.PlayerActivity";
    /// How many recent calls `RecentCalls` keeps.
    static constexpr std::size_t RecentCallLimit = 64;

    /// Adds or replaces a class.
    static void RegisterClass(const std::string& name, JavaClassDefinition definition);
    /// Whether a class of that name exists.
    static bool HasClass(const std::string& name);

    /// Number of calls into the Android side (constructors, methods, static fields) since the last reset.
    static std::size_t CallCount();
    /// The latest calls as "class.member", oldest first. Once full, each call rewrites the oldest entry in
    /// place, so a steady stream of calls allocates nothing.
    static const std::vector<std::string>& RecentCalls();
    /// Intents handed to the activity's "startActivity", oldest first.
    static const std::vector<AndroidJavaObject>& StartedActivities();

    /// Bridge side: runs a constructor, method or static field read on behalf of a wrapper.
    static void Construct(JavaInstance& self, JavaArgs args);
    static JavaValue Invoke(const std::string& className, JavaInstance* self, const std::string& method,
                            JavaArgs args);
    static JavaValue ReadStatic(const std::string& className, const std::string& field);
    /// Desktop activity side: records an intent it was asked to start.
    static void RecordStartedActivity(const AndroidJavaObject& intent);
};

} // namespace engine
