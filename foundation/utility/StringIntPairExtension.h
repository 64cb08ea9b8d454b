#pragma once
// Pairs read from game-data JSON whose members have other names ({"id": "coin", "amount": 5}).
// Malformed JSON, a missing member or a member of the wrong kind throws the JSON reader's error.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/utility/StringIntPair.h"

namespace StringIntPairExtension {

// One JSON object.
StringIntPair FromJson(std::string_view json, const std::string& nameOfKeyInJson,
                       const std::string& nameOfValueInJson);
// A JSON array of such objects, in array order.
std::vector<StringIntPair> FromJsonToList(std::string_view json, const std::string& nameOfKeyInJson,
                                          const std::string& nameOfValueInJson);

}  // namespace StringIntPairExtension
