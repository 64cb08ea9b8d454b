/*
 * Turns the three texts compiled into the build into strings, created at the first call of their
 * function and kept, so returned references stay valid.
 */
#include "storage/security/BuildSecrets.h"

#include "BuildSecretValues.h"

namespace Kovalt::BuildSecrets {

const std::string& TemplatePassword() {
    static const std::string value = detail::kTemplatePassword;
    return value;
}

const std::string& PreferenceKey() {
    static const std::string value = detail::kPreferenceKey;
    return value;
}

const std::string& PreferenceIV() {
    static const std::string value = detail::kPreferenceIV;
    return value;
}

}  // namespace Kovalt::BuildSecrets
