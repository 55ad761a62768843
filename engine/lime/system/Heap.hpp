#pragma once
// How the process's heap gives memory back. The GL driver takes megabytes for a big batch
// every frame and frees them after the draw; given back each time, that memory is faulted in
// again the next frame. So the heap keeps what it has while the game runs, and gives back what
// is free when a state switch has just made its own transients anyway.
namespace lime {

class Heap {
public:
    // Once, at start-up.
    static void keepFrameMemory();
    // Returns the free memory to the system; a few milliseconds, at a moment a hitch is not seen.
    static void releaseFree();
};

} // namespace lime
