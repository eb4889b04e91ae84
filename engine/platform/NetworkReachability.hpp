/*
 * Names three network states; nothing here measures or updates them.
 */
#pragma once

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

}  // namespace Engine
