#pragma once
// Where a guided step stands against the last completed one.

enum class TutorialStatus { Complete = 0, Next = 1, Future = 2 };
