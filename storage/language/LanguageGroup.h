#pragma once
// The five groups of texts, one table of the language database each.

namespace Kovalt::Language {

enum class LanguageGroup { UI = 0, Name = 1, Description = 2, Conversation = 3, Language = 4 };

}  // namespace Kovalt::Language
