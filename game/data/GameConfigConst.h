/*
 * Gives configuration keys as shared text constants, so code that names a section or field uses
 * one spelling; the text, not the constant's name, is what has to match the data.
 */
#pragma once

#include <string>

namespace game {

/// Names of the sections and fields of the remote configuration.
class GameConfigConst {
public:
    // Being inline, each constant is one object shared by the source files that include this
    // header.
    static inline const std::string USER = "user";
    static inline const std::string USER_DATA = "user_data";
    static inline const std::string CONFIG = "config";
    static inline const std::string BANNER_CONFIG = "banner_config";
    static inline const std::string SWITCH_CONFIG = "switch_config";
    static inline const std::string VIDEO_CONFIG = "video_config";
    static inline const std::string INTERSTITAL_CONFIG = "interstitial_config";
    static inline const std::string CUSTOM_CONFIG = "custom_config";
    static inline const std::string Num_Of_Day = "num_of_day";
    static inline const std::string Interstitial_Switch = "interstitial_switch";
    static inline const std::string TIMESTAMP_MILLI = "timestamp_milli";
};

} // namespace game
