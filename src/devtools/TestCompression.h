#pragma once
// TestCompression: an empty component the test scene carries; it does nothing when it starts or in
// any frame.
#include "engine/core/Component.h"

class TestCompression : public engine::Component {};
