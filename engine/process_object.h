// One of the engine's process-wide objects (the engine state, the model
// registry, the aircraft list, the aircraft manager): made with the library
// and destroyed with it, at process exit or when the library is unloaded.
// Except in a child forked while another thread was inside an engine call
// (engine_lock.h): that thread is gone from the child, and what it was
// changing (an aircraft half closed, its plug-in's record already freed) is
// left half changed. Destroying it there would close or free things twice,
// so in such a child the object is left as it is for the process's end.
#pragma once

#include "engine_lock.h"

namespace orvan {

template <typename T>
class ProcessObject {
  public:
    constexpr ProcessObject() : value_() {}
    ~ProcessObject() {
        if (!engine_lock().forked_mid_call()) value_.~T();
    }
    ProcessObject(const ProcessObject&) = delete;
    ProcessObject& operator=(const ProcessObject&) = delete;

    T& operator*() { return value_; }

  private:
    // A union member, so that only the destructor above destroys it.
    union {
        T value_;
    };
};

}  // namespace orvan
