/*
 * Numbers objects and creates the life flag their handles share.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : life_(std::make_shared<detail::Life>()), id_(g_nextId++) {}

Object::~Object() {
    // Refs may still read this flag afterwards.
    life_->alive = false;
}

}  // namespace platform
