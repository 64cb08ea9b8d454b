#pragma once
// An event list of hits, wired by templates: each listener receives the DamageResult.

#include "battle/live/DamageInfo.h"
#include "platform/core/Event.h"

class DamageResultEvent : public platform::Event<const DamageResult&> {};
