// The classic "C" locale for the calling thread while a scope lasts, for
// code that formats numbers through the C library (a desktop toolkit sets the
// process locale from the environment, which would turn decimal points into
// commas); the thread's own locale is back when the scope ends.
#pragma once

#include <locale.h>

class ClassicLocaleScope {
  public:
    ClassicLocaleScope() noexcept;
    ~ClassicLocaleScope();
    ClassicLocaleScope(const ClassicLocaleScope&) = delete;
    ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;

  private:
    locale_t previous_;
};
