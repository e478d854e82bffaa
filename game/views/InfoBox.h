#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// A note for authors on an object; nothing shows it at run time.
class InfoBox : public engine::Cloneable<InfoBox> {
public:
    void SetText(std::string txt) { _TextInfo = std::move(txt); }

    std::string _TextInfo = "Type your message here and press enter to send";
};

} // namespace game
