/*
 * Runs calls meant for Android's Java objects on the desktop, against a table of classes whose
 * members are lambdas. An object is a class name with a map of fields, and the lambdas keep their
 * data in those fields. The object and class wrappers pass construction, calls and static reads to
 * the bridge, which logs the access, finds the class by name and runs or reads the member; an
 * unknown class or member throws `AndroidJavaException`. Class table, call log and started intents
 * share one state, built on first use and dropped by a static reset.
 */
#include "engine/platform/AndroidBridge.h"

#include "engine/core/StaticResets.h"

#include <algorithm>

#include <SDL.h>

namespace engine {

namespace {

constexpr const char* ActivityClass = "android.app.Activity";
constexpr const char* VibratorClass = "android.os.Vibrator";
constexpr const char* IntentClass = "android.content.Intent";
// Room made for each entry of the recent-call log.
constexpr std::size_t EntryRoom = 64;

struct BridgeState {
    // `FindClass` returns references into this map. Adding other classes leaves them valid, so a
    // running method may register one.
    std::map<std::string, JavaClassDefinition> classes;
    std::size_t callCount = 0;
    std::vector<std::string> recentCalls;
    // Entries for the log until it is full, made with the state with room for a usual "class.member":
    // filling the log allocates nothing either.
    std::vector<std::string> spareEntries;
    // Holds each recorded intent until the state is reset.
    std::vector<AndroidJavaObject> started;
};

void RegisterDesktopClasses(BridgeState& state);

BridgeState& State() {
    static std::unique_ptr<BridgeState> state;
    if (!state) {
        state = std::make_unique<BridgeState>();
        // The log and the spares together hold `RecentCallLimit` strings: `Count` moves one across
        // per call until the log is full, so the spares cannot run out early and the log's vector
        // never regrows.
        state->recentCalls.reserve(AndroidBridge::RecentCallLimit);
        state->spareEntries.resize(AndroidBridge::RecentCallLimit);
        for (std::string& entry : state->spareEntries) {
            entry.reserve(EntryRoom);
        }
        RegisterDesktopClasses(*state);
        StaticResets::Register([] { state.reset(); });
    }
    return *state;
}

const JavaValue& Arg(JavaArgs args, std::size_t index, const char* method) {
    if (index >= args.size()) {
        throw AndroidJavaException(std::string("Too few arguments for ") + method);
    }
    return args[index];
}

// The type must match exactly, as nothing is converted: a number where a string is wanted throws.
// The result refers into `args`, so copy it if it must outlive the call.
template <typename T> const T& ArgAs(JavaArgs args, std::size_t index, const char* method) {
    const JavaValue& value = Arg(args, index, method);
    if (const auto* result = std::get_if<T>(&value)) {
        return *result;
    }
    throw AndroidJavaException(std::string("Wrong argument type for ") + method);
}

// Neither looks up the class nor runs a constructor, so built-in code can make objects whose class
// has none. The shared pointer is also what lets methods return `shared_from_this()`.
std::shared_ptr<JavaInstance> NewInstance(const std::string& className) {
    auto instance = std::make_shared<JavaInstance>();
    instance->className = className;
    return instance;
}

// Desktop vibration: a rumble on every open gamepad; nothing when none is open.
void Rumble(std::uint32_t milliseconds) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // SDL gives null for a device that has not been opened as a game controller, and the loop
        // skips it.
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
            SDL_GameControllerRumble(pad, 0xC000, 0xC000, milliseconds);
        }
    }
}

// Clamping first keeps the cast to 32 bits from wrapping: -5 becomes 0 and 90000 becomes 60000.
std::uint32_t RumbleLength(std::int64_t milliseconds) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(milliseconds, 0, 60000));
}

JavaClassDefinition VibratorDefinition() {
    JavaClassDefinition vibrator;
    vibrator.methods["vibrate"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
        std::int64_t length = 0;
        // The argument count picks the overload: two or more mean a pattern comes first, one means
        // a plain length. The second argument is not read.
        if (args.size() >= 2) {
            // A pattern alternates waits and vibrations; the desktop rumbles once for the vibrations' total.
            const auto& pattern = ArgAs<std::vector<std::int64_t>>(args, 0, "vibrate");
            // Odd indexes are the vibrations: {0, 100, 50, 200} gives 100 + 200 = 300, leaving out
            // the waits of 0 and 50.
            for (std::size_t i = 1; i < pattern.size(); i += 2) {
                length += pattern[i];
            }
        } else {
            length = AndroidJavaObject::Convert<std::int64_t>(Arg(args, 0, "vibrate"));
        }
        // Keeps the requested length before clamping, so it can be longer than the rumble itself.
        self.fields["lastVibration"] = length;
        Rumble(RumbleLength(length));
        return {};
    };
    vibrator.methods["cancel"] = [](JavaInstance& self, JavaArgs) -> JavaValue {
        self.fields["lastVibration"] = std::int64_t{0};
        Rumble(0);
        return {};
    };
    return vibrator;
}

JavaClassDefinition ActivityDefinition() {
    JavaClassDefinition activity;
    activity.methods["getSystemService"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
        const auto name = ArgAs<std::string>(args, 0, "getSystemService");
        if (name != "vibrator") {
            return {};
        }
        // The first request creates the entry and later ones find it, so callers share one
        // vibrator and its `lastVibration` persists.
        JavaValue& service = self.fields["vibrator"];
        if (!std::holds_alternative<std::shared_ptr<JavaInstance>>(service)) {
            service = NewInstance(VibratorClass);
        }
        return service;
    };
    activity.methods["startActivity"] = [](JavaInstance&, JavaArgs args) -> JavaValue {
        const AndroidJavaObject intent(ArgAs<std::shared_ptr<JavaInstance>>(args, 0, "startActivity"));
        // Recorded before any clipboard work, so the intent is listed even when there is no
        // window.
        AndroidBridge::RecordStartedActivity(intent);
        // The desktop's share sheet is the clipboard, which needs the video subsystem (a window).
        AndroidJavaObject shared = intent;
        // A chooser carries the real intent as an extra, and the text to share is in that inner
        // intent.
        if (intent.Call<std::string>("getAction") == "android.intent.action.CHOOSER") {
            shared = intent.Call<AndroidJavaObject>("getParcelableExtra", "android.intent.extra.INTENT");
        }
        if (!shared.IsNull() && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            SDL_SetClipboardText(
                shared.Call<std::string>("getStringExtra", "android.intent.extra.TEXT").c_str());
        }
        return {};
    };
    return activity;
}

JavaClassDefinition IntentDefinition() {
    JavaClassDefinition intent;
    intent.constructor = [](JavaInstance& self, JavaArgs args) {
        // Without arguments the action stays unset, and `getAction` then returns an empty string.
        if (!args.empty()) {
            self.fields["action"] = ArgAs<std::string>(args, 0, "Intent");
        }
    };
    intent.staticFields = {{"ACTION_SEND", std::string("android.intent.action.SEND")},
                           {"ACTION_CHOOSER", std::string("android.intent.action.CHOOSER")},
                           {"EXTRA_TEXT", std::string("android.intent.extra.TEXT")},
                           {"EXTRA_SUBJECT", std::string("android.intent.extra.SUBJECT")},
                           {"EXTRA_INTENT", std::string("android.intent.extra.INTENT")},
                           {"EXTRA_TITLE", std::string("android.intent.extra.TITLE")}};
    // The returned lambda keeps only the pointer to the field name, so pass string literals, which
    // live as long as the program. Returning the object itself lets calls be chained.
    auto setter = [](const char* field) {
        return [field](JavaInstance& self, JavaArgs args) -> JavaValue {
            self.fields[field] = ArgAs<std::string>(args, 0, field);
            return self.shared_from_this();
        };
    };
    auto getter = [](const char* field) {
        return [field](JavaInstance& self, JavaArgs) -> JavaValue {
            auto found = self.fields.find(field);
            return found == self.fields.end() ? JavaValue(std::string()) : found->second;
        };
    };
    // One lambda serves both the string and the parcelable getter, because the stored value
    // carries its own type. Unlike `getter`, a missing entry gives an empty value, not an empty
    // string.
    auto extra = [](JavaInstance& self, JavaArgs args) -> JavaValue {
        auto found = self.fields.find("extra:" + ArgAs<std::string>(args, 0, "getExtra"));
        return found == self.fields.end() ? JavaValue() : found->second;
    };
    intent.methods["setAction"] = setter("action");
    intent.methods["setType"] = setter("type");
    intent.methods["getAction"] = getter("action");
    intent.methods["getType"] = getter("type");
    intent.methods["putExtra"] = [](JavaInstance& self, JavaArgs args) -> JavaValue {
        // The prefix keeps extras apart from the intent's own fields: an extra named "action" is
        // stored as "extra:action" and leaves the action alone. The value may be of any type.
        self.fields["extra:" + ArgAs<std::string>(args, 0, "putExtra")] = Arg(args, 1, "putExtra");
        return self.shared_from_this();
    };
    intent.methods["getStringExtra"] = extra;
    intent.methods["getParcelableExtra"] = extra;
    intent.staticMethods["createChooser"] = [](JavaArgs args) -> JavaValue {
        // Made without the constructor, so the chooser adds no "<init>" entry to the call log.
        // Both the intent and a string title are required; leaving one out throws.
        auto chooser = NewInstance(IntentClass);
        chooser->fields["action"] = std::string("android.intent.action.CHOOSER");
        chooser->fields["extra:android.intent.extra.INTENT"] =
            ArgAs<std::shared_ptr<JavaInstance>>(args, 0, "createChooser");
        chooser->fields["extra:android.intent.extra.TITLE"] = ArgAs<std::string>(args, 1, "createChooser");
        return chooser;
    };
    return intent;
}

void RegisterDesktopClasses(BridgeState& state) {
    JavaClassDefinition player;
    // One activity is made per state, and each read of the field yields that same object, along
    // with the vibrator stored in it.
    player.staticFields["currentActivity"] = NewInstance(ActivityClass);
    state.classes[AndroidBridge::PlayerClassName] = std::move(player);
    state.classes[ActivityClass] = ActivityDefinition();
    state.classes[VibratorClass] = VibratorDefinition();
    state.classes[IntentClass] = IntentDefinition();
}

const JavaClassDefinition& FindClass(const std::string& name) {
    BridgeState& state = State();
    auto found = state.classes.find(name);
    if (found == state.classes.end()) {
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + name);
    }
    return found->second;
}

// Callers count before they look anything up, so failed calls are counted and logged too.
void Count(const std::string& className, const std::string& member) {
    BridgeState& state = State();
    ++state.callCount;
    std::vector<std::string>& recent = state.recentCalls;
    if (recent.size() < AndroidBridge::RecentCallLimit) {
        recent.push_back(std::move(state.spareEntries.back()));
        state.spareEntries.pop_back();
    } else {
        // The oldest entry moves to the end and is rewritten there, keeping its buffer.
        std::rotate(recent.begin(), recent.begin() + 1, recent.end());
    }
    std::string& entry = recent.back();
    entry.assign(className);
    entry += '.';
    entry += member;
}

} // namespace

// Replaces a class of the same name, built-in ones included, until the state is reset. Objects
// store only their class name, so existing ones use the new definition from their next call.
void AndroidBridge::RegisterClass(const std::string& name, JavaClassDefinition definition) {
    State().classes[name] = std::move(definition);
}

bool AndroidBridge::HasClass(const std::string& name) {
    return State().classes.count(name) > 0;
}

std::size_t AndroidBridge::CallCount() {
    return State().callCount;
}

// Oldest first. This is the live log, which later calls rewrite, so copy it to compare before and
// after.
const std::vector<std::string>& AndroidBridge::RecentCalls() {
    return State().recentCalls;
}

const std::vector<AndroidJavaObject>& AndroidBridge::StartedActivities() {
    return State().started;
}

void AndroidBridge::RecordStartedActivity(const AndroidJavaObject& intent) {
    State().started.push_back(intent);
}

void AndroidBridge::Construct(JavaInstance& self, JavaArgs args) {
    Count(self.className, "<init>");
    const JavaClassDefinition& definition = FindClass(self.className);
    // The built-in activity and vibrator have no constructor, so creating one by name throws here.
    if (!definition.constructor) {
        throw AndroidJavaException("java.lang.NoSuchMethodException: " + self.className + ".<init>");
    }
    definition.constructor(self, args);
}

JavaValue AndroidBridge::Invoke(const std::string& className, JavaInstance* self, const std::string& method,
                                JavaArgs args) {
    Count(className, method);
    const JavaClassDefinition& definition = FindClass(className);
    // A null `self` selects the static methods. Neither table falls back to the other, so
    // `createChooser` called on an intent object throws.
    if (self == nullptr) {
        auto found = definition.staticMethods.find(method);
        if (found == definition.staticMethods.end()) {
            throw AndroidJavaException("java.lang.NoSuchMethodError: static " + className + "." + method);
        }
        return found->second(args);
    }
    auto found = definition.methods.find(method);
    if (found == definition.methods.end()) {
        throw AndroidJavaException("java.lang.NoSuchMethodError: " + className + "." + method);
    }
    return found->second(*self, args);
}

JavaValue AndroidBridge::ReadStatic(const std::string& className, const std::string& field) {
    Count(className, field);
    const JavaClassDefinition& definition = FindClass(className);
    auto found = definition.staticFields.find(field);
    if (found == definition.staticFields.end()) {
        throw AndroidJavaException("java.lang.NoSuchFieldError: " + className + "." + field);
    }
    return found->second;
}

AndroidJavaObject::AndroidJavaObject(const std::string& className, std::vector<JavaValue> args)
    : instance(NewInstance(className)) {
    // The instance must exist first, since the constructor lambda writes its fields. If it throws,
    // no object results.
    AndroidBridge::Construct(*instance, args);
}

JavaValue AndroidJavaObject::Invoke(bool isStatic, const std::string& method,
                                    std::initializer_list<JavaValue> args) const {
    // Only instance calls need an object; a static call needs just the class name.
    if (!isStatic && !instance) {
        throw NullReferenceError("Call of " + method + " on a null Android object");
    }
    // The arguments are passed as a view of the caller's list, valid for this call only; a method
    // that keeps one must copy it, as `putExtra` does.
    return AndroidBridge::Invoke(ClassName(), isStatic ? nullptr : instance.get(), method,
                                 JavaArgs(args.begin(), args.size()));
}

JavaValue AndroidJavaObject::ReadStatic(const std::string& field) const {
    return AndroidBridge::ReadStatic(ClassName(), field);
}

AndroidJavaClass::AndroidJavaClass(const std::string& className) : AndroidJavaObject(ClassTag{}, className) {
    // An unknown name fails here and not at the first call. The check itself is not counted as a
    // call.
    if (!AndroidBridge::HasClass(className)) {
        throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
    }
}

} // namespace engine
