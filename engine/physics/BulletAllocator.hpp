#pragma once

namespace Engine {

// Bullet's memory, from free lists by size class: Bullet allocates and frees small blocks in
// its step (each sweep of continuous collision takes a traversal stack), and recycled blocks
// keep steady-state frames free of heap allocations. Blocks come from operator new and go back
// to their list, never to the heap. Installed for the whole process before Bullet allocates
// anything (the physics types install it when they are first built); single-threaded, as the
// engine steps physics on the main thread only.
class BulletAllocator {
public:
    static void Install();
};

}  // namespace Engine
