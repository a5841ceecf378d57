#pragma once
// Progress of an asynchronous scene load. The scene is built at the end of the frame in which
// progress reaches 0.9 and activation is allowed; then progress is 1 and isDone is true.

namespace sf {

struct AsyncOperation {
    float progress = 0.0f;            // 0..1
    bool isDone = false;
    bool allowSceneActivation = true; // false holds the load at 0.9
};

} // namespace sf
