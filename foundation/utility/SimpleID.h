#pragma once
// Marks a scene object with a text id set in its template (a language code, a quality id).

#include <string>

#include "platform/core/Component.h"

class SimpleID : public platform::Component {
public:
    std::string id;
};
