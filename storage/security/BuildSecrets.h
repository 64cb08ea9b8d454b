#pragma once
// The storage library's settings of the build: the template password of the packaged databases, and
// the key and initialisation vector of the encrypted preference entries. They never go to a log, a
// message or a file in the clear.

#include <string>

namespace Kovalt::BuildSecrets {

// Password of every packaged database copy and of the save-game template (4 ASCII characters).
const std::string& TemplatePassword();
// Key text of the preference entries that hold the per-install passwords (18 ASCII characters).
const std::string& PreferenceKey();
// Initialisation vector text of the preference-entry encryption (16 ASCII characters).
const std::string& PreferenceIV();

}  // namespace Kovalt::BuildSecrets
