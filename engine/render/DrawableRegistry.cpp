/*
 * Reaches the current Runtime's registry; Find tests for a Runtime first and may return nullptr,
 * which Current's reference cannot.
 */
#include "engine/render/DrawableRegistry.hpp"

namespace Engine {

DrawableRegistry& DrawableRegistry::Current() {
    return Runtime::Current().GetSubsystem<DrawableRegistry>();
}

DrawableRegistry* DrawableRegistry::Find() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime != nullptr ? runtime->FindSubsystem<DrawableRegistry>() : nullptr;
}

}  // namespace Engine
