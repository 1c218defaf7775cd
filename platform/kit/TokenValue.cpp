#include "kit/TokenValue.h"

#include <cstddef>

// The engines copy records whole; keep the field order fixed.
static_assert(offsetof(TokenValue, token) == 0);
static_assert(offsetof(TokenValue, value) == sizeof(std::intptr_t));
static_assert(sizeof(TokenLocation) == 12);
